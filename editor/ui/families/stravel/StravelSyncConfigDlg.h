// CStravelSyncConfigDlg: "Configure I/O Sync", the sync ports of one sync
// card, port by port: name (at most 20 characters), switch mode ("Auto",
// "Standard" with an I/O sync type, "Advanced" with a sync pulse delay in
// microseconds) and the detected sync type. The edits go straight into the
// card given (the control page gives a copy and keeps it after OK). The
// type names are those of the module definitions ("Unknown" never offered),
// else 17 built-in names. OK stops at the first port without a name.
#pragma once

#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"

class CStravelSyncCard;

class CStravelSyncConfigDlg : public CDialog {
  DECLARE_DYNAMIC(CStravelSyncConfigDlg)
 public:
  static constexpr UINT IDD = 459;
  static constexpr int IDC_SYNC = 1067;
  static constexpr int IDC_NAME = 732;
  static constexpr int IDC_AUTO = 228;
  static constexpr int IDC_STANDARD = 1064;
  static constexpr int IDC_ADVANCED = 1065;
  static constexpr int IDC_MODE_LABEL = 1066;
  static constexpr int IDC_TYPE = 1069;
  static constexpr int IDC_DELAY = 1068;
  static constexpr int IDC_DELAY_UNIT = 1070;
  static constexpr int IDC_DETECTED = 733;
  static constexpr UINT kHelpTopic = 975;

  CStravelSyncConfigDlg(int nStartPort, CStravelSyncCard* pCard, CWnd* pParent = nullptr);

  const CStringArray& GetTypeNames() const { return m_names; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void ShowSyncPort(int nPort);

 private:
  struct StravelSyncPort* SelectedPort();
  void OnSyncChange();
  void OnNameChange();
  void OnAuto();
  void OnStandard();
  void OnAdvanced();
  void OnIOTypeChange();
  void OnDelayChange();
  void ShowModeControls(bool bLabel, const char* lpszLabel, bool bType, bool bDelay);
  // The port's type and delay as the record holds them now.
  void ShowPortType(const struct StravelSyncPort& port);
  void ShowPortDelay(const struct StravelSyncPort& port);

  CStravelSyncCard* m_pCard;
  int m_nStartPort;
  CStringArray m_names;
  bool m_bShowing = false;
};
