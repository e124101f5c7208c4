// The advanced settings of a device: the time server of a Pindral gateway
// and the map-names update ("names.txt" sent to the device at once, over
// the router link or by FTP). CPindralAdvSettingSheet ("Advance Settings")
// holds both pages for a gateway; CStravelAdvSheet the map-names page
// alone for a Stravel frame; the Morvessa control card places the page in
// its own sheet.
#pragma once

#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"

// "Time Server": NTP server address, connection timeout and time zone.
class CPindralAdvTimeServerPage : public CPropertyPage {
  DECLARE_DYNAMIC(CPindralAdvTimeServerPage)
 public:
  static constexpr UINT IDD = 10250;
  static constexpr int IDC_NTP = 1501;
  static constexpr int IDC_NONE = 1502;
  static constexpr int IDC_ADDRESS = 1503;
  static constexpr int IDC_TIMEOUT = 1504;
  static constexpr int IDC_ZONE = 1505;
  static constexpr int IDC_ADDRESS_LABEL = 1506;
  static constexpr int IDC_TIMEOUT_LABEL = 1507;
  static constexpr int IDC_ZONE_LABEL = 1508;
  static constexpr int kDefaultZone = 8;
  static constexpr int kDefaultTimeout = 5000;
  static constexpr int kMinTimeout = 1000;
  static constexpr int kMaxTimeout = 2147483647;

  CPindralAdvTimeServerPage();

  int m_nTimeZoneId = kDefaultZone;
  int m_nTimeout = kDefaultTimeout;
  DWORD m_dwAddress;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnNtpServer();
  void OnNone();

 private:
  void ShowServerFields(BOOL bShow);
  void SelectZone(int nId);
  void OnAddressChanged();
  void OnZoneChanged();
};

// "Map Names": sends the names file to the device.
class CPindralAdvMapNamePage : public CPropertyPage {
  DECLARE_DYNAMIC(CPindralAdvMapNamePage)
 public:
  static constexpr UINT IDD = 10251;
  static constexpr int IDC_XY = 1511;
  static constexpr int IDC_FTP = 1512;
  static constexpr int IDC_AUTO = 1513;
  static constexpr int IDC_EXISTING = 1514;
  static constexpr int IDC_REBOOT = 1515;
  static constexpr int IDC_UPDATE = 1516;
  enum Mode { kMorvessa = 0, kPindral = 1, kStravel = 2 };
  static constexpr LPCTSTR kTitle = "Map Names File";

  CPindralAdvMapNamePage();

  int m_nTransfer = 0;  // 0 "XY File Transfer", 1 "FTP"
  int m_nSource = 0;    // 0 "Auto Generate", 1 "Use Existing File"
  BOOL m_bReboot = FALSE;
  int m_nDeviceAddress = -1;
  CString m_strAddress;
  CString m_strFtpUser = "norvex";
  int m_nMode = kPindral;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // "Update...".
  void OnUpdate();
  // Where the names file is staged: "names.txt" in the system's temporary
  // folder.
  static CString GetStagingPath();
  // The names file at the staging path: the export with that many levels,
  // or the file the user chose; 0 or -7 (told by a message).
  int PrepareNamesFile(LPCTSTR lpszStaging, int nLevels);
  // Modes 0 and 1: TRUE when the file reached the device.
  BOOL UpdateOverLinkOrFtp(LPCTSTR lpszStaging, int nModelByte);
  // Mode 2.
  BOOL UpdateStravel(LPCTSTR lpszStaging);

 private:
  LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
};

class CPindralAdvSettingSheet : public CPropertySheet {
  DECLARE_DYNAMIC(CPindralAdvSettingSheet)
 public:
  CPindralAdvSettingSheet(UINT nIDCaption, CWnd* pParent = nullptr, UINT iSelectPage = 0);
  CPindralAdvSettingSheet(LPCTSTR lpszCaption, CWnd* pParent = nullptr, UINT iSelectPage = 0);
  CPindralAdvTimeServerPage& GetTimeServerPage() { return m_time; }
  CPindralAdvMapNamePage& GetMapNamePage() { return m_names; }
  UINT GetHelpTopic() const;

 private:
  void Init();
  CPindralAdvTimeServerPage m_time;
  CPindralAdvMapNamePage m_names;
};

class CStravelAdvSheet : public CPropertySheet {
  DECLARE_DYNAMIC(CStravelAdvSheet)
 public:
  CStravelAdvSheet(int nDeviceAddress, LPCTSTR lpszAddress, LPCTSTR lpszFtpUser, UINT nIDCaption,
                   CWnd* pParent = nullptr, UINT iSelectPage = 0);
  CStravelAdvSheet(int nDeviceAddress, LPCTSTR lpszAddress, LPCTSTR lpszFtpUser, LPCTSTR lpszCaption,
                   CWnd* pParent = nullptr, UINT iSelectPage = 0);
  CPindralAdvMapNamePage& GetMapNamePage() { return m_names; }
  UINT GetHelpTopic() const;
  BOOL OnInitDialog() override;

 private:
  void Init(int nDeviceAddress, LPCTSTR lpszAddress, LPCTSTR lpszFtpUser);
  CPindralAdvMapNamePage m_names;
};
