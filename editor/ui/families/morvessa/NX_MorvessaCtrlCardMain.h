// CNX_MorvessaCtrlCardMain: the "Control Card" sheet that the "Advanced..."
// button of a Morvessa frame's firmware page opens on the frame's first
// control card: its time-server page and the map-name page it shares with
// the Pindral gateways. On OK the time server values are in the control
// card and GetMapName gives the text the caller keeps as the frame's FTP
// login.
#pragma once

#include <memory>

#include "platform/core/String.h"
#include "platform/ui/PropertySheet.h"

class CNX_ControlCard;
class CNX_MorvessaCtrlCardWeb;
class CPindralAdvMapNamePage;

class CNX_MorvessaCtrlCardMain : public CPropertySheet {
  DECLARE_DYNAMIC(CNX_MorvessaCtrlCardMain)
 public:
  CNX_MorvessaCtrlCardMain(LPCTSTR lpszCaption, CNX_ControlCard* pCard, int nFrameID, LPCTSTR lpszMapName,
                           CWnd* pParent = nullptr, UINT iSelectPage = 0);
  ~CNX_MorvessaCtrlCardMain() override;

  // After OK: the map name text of the map-name page.
  CString GetMapName() const;
  // The help topic of the active page: 930 time server, 929 map names.
  UINT GetHelpTopic() const;
  CNX_MorvessaCtrlCardWeb& GetTimeServerPage() { return *m_pWeb; }
  CPindralAdvMapNamePage& GetMapNamePage() { return *m_pNames; }

  BOOL OnInitDialog() override;

 private:
  std::unique_ptr<CNX_MorvessaCtrlCardWeb> m_pWeb;
  std::unique_ptr<CPindralAdvMapNamePage> m_pNames;
};
