// CStravelControlPage: "Control Settings", the last page of the Stravel edit
// sheet in both modes: frame ID (free IDs 0-511 and the frame's own; IDs a
// panel address or a combiner system also uses in blue, with a note), name
// (at most 20 characters; "~", "\" and non-printable characters refused
// with the previous name put back), the automation flag and the TDM
// starting slot ("1"-"17" on the 15RU frame, "1"-"33" on the 28RU frame,
// disabled and empty on the others). Its buttons open the network ports and
// FTP login sheet, the sync dialog, the SNMP dialog, the advanced settings
// sheet and the protocol gateway settings (fetched by FTP from the frame's
// "vflash:"), and ask the frame to restart its SNMP agents.
//
// Name, ID and automation are stored by OK or Finish; the TDM starting slot
// at once; the sub-dialogs' results after their OK. OK or Finish with
// incomplete communication settings warns until the warning is switched
// off ("Stravel" "DisableIPAddressWarn").
#pragma once

#include <memory>

#include "platform/ui/PropertyPage.h"

class CColorStaticST;
class CComboBoxSuper;
class CNX_DeviceList;
class CStravelEditSheet;
class CStravelRouter;

class CStravelControlPage : public CPropertyPage {
  DECLARE_DYNAMIC(CStravelControlPage)
 public:
  static constexpr UINT IDD = 439;
  static constexpr int IDC_FRAME_ID = 973;
  static constexpr int IDC_FRAME_ID_LABEL = 832;
  static constexpr int IDC_NAME = 977;
  static constexpr int IDC_NAME_LABEL = 833;
  static constexpr int IDC_ID_NOTE = 1334;
  static constexpr int IDC_SETTINGS = 1116;
  static constexpr int IDC_SETTINGS_LABEL = 1281;
  static constexpr int IDC_SYNC = 1115;
  static constexpr int IDC_SNMP = 1112;
  static constexpr int IDC_SNMP_LABEL = 1246;
  static constexpr int IDC_RESTART_AGENT = 1238;
  static constexpr int IDC_ADVANCED = 1113;
  static constexpr int IDC_ADVANCED_LABEL = 1247;
  static constexpr int IDC_PROTOCOLS = 1114;
  static constexpr int IDC_PROTOCOLS_LABEL = 1365;
  static constexpr int IDC_AGENT_GROUP = 1245;
  static constexpr int IDC_AUTOMATION = 1423;
  static constexpr int IDC_TDM_GROUP = 1427;
  static constexpr int IDC_TDM_LABEL = 834;
  static constexpr int IDC_TDM_SLOT = 437;
  static constexpr UINT IDD_WAIT = 513;
  static constexpr int IDC_WAIT_TEXT = 1303;
  static constexpr int kNameLimit = 20;
  static constexpr int kFrameIdCount = 512;
  static constexpr LPCTSTR kWarnKey = "DisableIPAddressWarn";

  explicit CStravelControlPage(CStravelEditSheet* pSheet);
  ~CStravelControlPage() override;

  void SetFrame(CStravelRouter* pFrame) { m_pFrame = pFrame; }
  CComboBoxSuper& GetFrameIdList() { return *m_pFrameIds; }

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  BOOL OnWizardFinish() override;

  void StoreToFrame();
  // The page check of the data exchange; FALSE fails it.
  BOOL ValidatePage();
  void WarnIncompleteCommSettings();
  // Whether the frame's communication settings are complete.
  BOOL AreCommSettingsComplete() const;

 private:
  void FillFrameIds();
  void FillTdmList();
  void OnFrameNameChanged();
  void OnFrameIdChanged();
  void OnTdmSlotChanged();
  void OnNetworkSettings();
  void OnSync();
  void OnSnmp();
  void OnRestartAgent();
  void OnAdvanced();
  void OnProtocols();
  void ShowIdNote(int nId);
  BOOL IsIdShared(int nId) const;
  int GetChosenFrameId() const;

  CStravelEditSheet* m_pSheet;
  CStravelRouter* m_pFrame = nullptr;
  CNX_DeviceList* m_pDeviceList = nullptr;
  CString m_strLastName;
  int m_nDisableIPWarn = 0;
  bool m_bRestoring = false;
  std::unique_ptr<CComboBoxSuper> m_pFrameIds;
  std::unique_ptr<CColorStaticST> m_pNote;
};
