// CDevicePortSettingsPortPage: "Port Settings", one Ethernet port of a
// Stravel frame's control card (" ENET 1 " or " ENET 2 "). It shows the
// addresses last read from the frame ("Current") or edits the addresses to
// program ("Programmed"); "Download" sends them to the frame at once over
// its command channel (gateway, subnet, then address) and, when the old
// address is one the engine connects to, rewrites the engine's host table.
// The second port has a switch that turns its settings on and off.
//
// The page edits its record of the sheet's port list (the caller's copy).
#pragma once

#include <array>

#include "platform/core/Collections.h"
#include "platform/core/String.h"
#include "platform/ui/PropertyPage.h"

class CDevicePortSettings;
class CNX_DownloadableDevice;
class CStravelRouter;

class CDevicePortSettingsPortPage : public CPropertyPage {
  DECLARE_DYNAMIC(CDevicePortSettingsPortPage)
 public:
  static constexpr UINT IDD = 512;
  static constexpr int IDC_CURRENT = 228;
  static constexpr int IDC_PROGRAMMED = 229;
  static constexpr int IDC_IP_ADDRESS = 1294;
  static constexpr int IDC_GATEWAY = 676;
  static constexpr int IDC_SUBNET = 1283;
  static constexpr int IDC_MAC = 1285;
  static constexpr int IDC_IP_LABEL = 1290;
  static constexpr int IDC_GATEWAY_LABEL = 1291;
  static constexpr int IDC_SUBNET_LABEL = 1292;
  static constexpr int IDC_MAC_LABEL = 1293;
  static constexpr int IDC_DOWNLOAD = 1288;
  static constexpr int IDC_SWITCH = 1289;

  CDevicePortSettingsPortPage();

  // The frame, the tab's caption, the port (0 ENET 1, 1 ENET 2), its
  // record and whether it has the switch; before the sheet shows it.
  void Setup(CNX_DownloadableDevice* pFrame, LPCTSTR lpszCaption, int nPortIndex, CDevicePortSettings* pRecord,
             BOOL bSwitchAvailable);
  int GetPortIndex() const { return m_nPortIndex; }

  // A MAC text with "-" before the characters at positions 10, 8, 6, 4
  // and 2 ("0011AABBCCDD" shows as "00-11-AA-BB-CC-DD").
  static CString FormatMac(const CString& text);

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  void OnOK() override;

  // Shows the current or the programmed values.
  void ShowValues(BOOL bCurrent);
  // Reads the three controls into the configured values; with bMark a
  // change marks the record and the frame changed.
  void StoreProgrammedValues(BOOL bMark);
  // TRUE when all three addresses are filled in and none is 0.0.0.0;
  // otherwise the warning, unless it is turned off.
  BOOL CheckComplete();

 private:
  int GetMode() const;
  CStravelRouter* Frame() const;
  BOOL IsSwitchOn() const;
  // The enable rules of the switch (ENET 2).
  void ApplySwitch();
  void OnCurrent();
  void OnProgrammed();
  void OnSwitch();
  void OnDownload();
  void RewriteHostTable(int nMatched);

  CDevicePortSettings* m_pRecord = nullptr;
  CNX_DownloadableDevice* m_pFrame = nullptr;
  int m_nPortIndex = 0;
  CString m_strTabCaption;
  BOOL m_bSwitchAvailable = FALSE;
  CString m_strOldAddress;
  int m_bWarningOff = 0;
  CStringArray m_hostTexts;
};
