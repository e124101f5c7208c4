// CProtocolXMLGUIEditSheet: "Change Protocol Settings", the sheet through
// which a user changes a Stravel frame's protocol gateway configuration
// ("protocols.xml" on the frame). It edits in place the records its opener
// read from the frame (the protocols, and the connections, servers and
// ports of the reader), on four pages: Protocols, Connections, Servers and
// Ports. At OK it asks whether to send the changes to the frame; the
// editor keeps none of them. After DoModal WasFrameUpdated tells whether
// the frame has the new file.
#pragma once

#include <memory>
#include <vector>

#include "editor/model/families/stravel/StravelProtocolEntries.h"
#include "platform/core/Collections.h"
#include "platform/ui/PropertySheet.h"

class CStravelRouter;
class CStravelXML;
struct ProtocolDefinitions;
struct StravelProtocolSheetRequest;
class CProtocolXMLGUIPropertyPage;
class CProtocolXMLGUIPortsPage;
class CProtocolXMLGUIConnection;
class CProtocolXMLGUIServer;

class CProtocolXMLGUIEditSheet : public CPropertySheet {
  DECLARE_DYNAMIC(CProtocolXMLGUIEditSheet)
 public:
  static constexpr LPCTSTR kCaption = "Change Protocol Settings";
  static constexpr LPCTSTR kQuestionCaption = "Protocol Configuration";
  static constexpr LPCTSTR kDownloadQuestion =
      "The protocol settings are not retained by Tessaline.  If you continue \nwithout downloading the changes to "
      "the frame, all changes will be lost.  Would \nyou like to download your changes to the frame?";
  static constexpr LPCTSTR kNoFtpLogin =
      "Unable to establish connection.  Please verify if frame's FTP Settings are correct.";
  static constexpr LPCTSTR kNoChannel =
      "Unable to establish connection.  Please verify if main communication settings are correct.";
  static constexpr LPCTSTR kNoAccess =
      "Unable to establish connection to the frame. Please verify that\nTE's main communication are pointing to "
      "this frame's settings.";
  static constexpr LPCTSTR kUpdated = "Successfully updated frame's protocols.";
  static constexpr LPCTSTR kNotUpdated = "Unable to update frame's protocols.";
  // Help topics of the pages.
  static constexpr UINT kProtocolsTopic = 89;
  static constexpr UINT kConnectionsTopic = 88;
  static constexpr UINT kServersTopic = 86;
  static constexpr UINT kPortsTopic = 84;

  CProtocolXMLGUIEditSheet(CStravelRouter* pFrame, LPCTSTR lpszLocalPath, CStravelXML* pXml,
                           std::vector<ProtocolEntry>* pProtocols, ProtocolDefinitions* pDefinitions,
                           CWnd* pParent = nullptr, UINT iSelectPage = 0);
  ~CProtocolXMLGUIEditSheet() override;

  // The frame id the link commands carry; -1 until the opener sets it.
  int m_nFrameId = -1;

  int WasFrameUpdated() const { return m_nUpdated; }
  std::vector<ProtocolEntry>& GetProtocols() { return *m_pProtocols; }
  std::vector<ConnectionEntry>& GetConnections();
  std::vector<ServerEntry>& GetServers();
  std::vector<StravelPortEntry>& GetPorts();
  const ProtocolDefinitions* GetDefinitions() const { return m_pDefinitions; }
  // The name of the first device of the database with the id; empty when
  // none has it.
  CString GetDeviceName(int nId) const;

  CProtocolXMLGUIPropertyPage& GetProtocolsPage() { return *m_pProtocolsPage; }
  CProtocolXMLGUIConnection& GetConnectionsPage() { return *m_pConnectionsPage; }
  CProtocolXMLGUIServer& GetServersPage() { return *m_pServersPage; }
  CProtocolXMLGUIPortsPage& GetPortsPage() { return *m_pPortsPage; }

  // The OK path, run by the ports page once every page stored its data:
  // asks, checks the frame, writes the document, sends it into "vflash:"
  // and tells the frame.
  void DownloadToFrame();

  UINT GetHelpTopic() const;
  // True while the sheet makes its pages: leaving a page then checks nothing.
  bool IsMakingPages() const { return m_bMakingPages; }
  BOOL OnInitDialog() override;

 private:
  LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);

  std::unique_ptr<CProtocolXMLGUIPropertyPage> m_pProtocolsPage;
  std::unique_ptr<CProtocolXMLGUIPortsPage> m_pPortsPage;
  std::unique_ptr<CProtocolXMLGUIConnection> m_pConnectionsPage;
  std::unique_ptr<CProtocolXMLGUIServer> m_pServersPage;
  std::vector<ProtocolEntry>* m_pProtocols;
  CStravelXML* m_pXml;
  CString m_strLocalPath;
  CString m_strRemoteFolder = "vflash:";
  CString m_strRemoteFile = "protocols.xml";
  CStravelRouter* m_pFrame;
  ProtocolDefinitions* m_pDefinitions;
  CWordArray m_deviceIds;
  CStringArray m_deviceNames;
  int m_nUpdated = 0;
  bool m_bMakingPages = false;
};

// What the Stravel control page runs (installed at start-up): the
// definitions read from the fetched file, or the built-in ones, then the
// sheet on the request's records; 1 when the frame took the new file.
int RunProtocolSettingsSheet(StravelProtocolSheetRequest& request);
