#include "editor/ui/families/stravel/StravelSyncConfigDlg.h"

#include <cstdlib>

#include "editor/model/families/stravel/StravelSyncCard.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CStravelSyncConfigDlg, CDialog)

namespace {

using Dlg = CStravelSyncConfigDlg;

constexpr const char* kBuiltInNames[] = {
    "None",          "Analog 525/60",         "Analog 525/60/1.001",   "Analog 625/50",   "1920x1080/60I",
    "1920x1080/60I/1.001", "1920x1080/50I",   "1920x1080/30P",         "1920x1080/30P/1.001", "1920x1080/25P",
    "1920x1080/24P", "1920x1080/24PsF",       "1920x1080/24P/1.001",   "1920x1080/24PsF/1.001", "1280x720/60P",
    "1280x720/60P/1.001", "1280x720/50P"};

const DialogTemplate& SyncTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      Dlg::IDD,
      "Configure I/O Sync",
      230,
      150,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("Sync:", IDC_STATIC, 10, 10, 30, 9),
          COMBOBOX(Dlg::IDC_SYNC, 45, 8, 40, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          LTEXT("Name:", IDC_STATIC, 95, 10, 25, 9),
          EDITTEXT(Dlg::IDC_NAME, 122, 8, 98, 12, ES_AUTOHSCROLL | WS_TABSTOP),
          GROUPBOX("Configure", IDC_STATIC, 7, 26, 216, 62),
          AUTORADIOBUTTON("Auto", Dlg::IDC_AUTO, 14, 38, 50, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("Standard", Dlg::IDC_STANDARD, 74, 38, 60, 10),
          AUTORADIOBUTTON("Advanced", Dlg::IDC_ADVANCED, 144, 38, 60, 10),
          LTEXT("Sync Pulse Delay:", Dlg::IDC_MODE_LABEL, 14, 58, 70, 9),
          COMBOBOX(Dlg::IDC_TYPE, 88, 56, 128, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          EDITTEXT(Dlg::IDC_DELAY, 88, 56, 50, 12, ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP),
          LTEXT("(usec):", Dlg::IDC_DELAY_UNIT, 142, 58, 40, 9),
          GROUPBOX("Detected", IDC_STATIC, 7, 92, 216, 30),
          LTEXT("Sync Type:", IDC_STATIC, 14, 105, 50, 9),
          EDITTEXT(Dlg::IDC_DETECTED, 70, 103, 146, 12, ES_READONLY | ES_AUTOHSCROLL),
          DEFPUSHBUTTON("OK", IDOK, 112, 128, 50, 14, WS_TABSTOP),
          PUSHBUTTON("Cancel", IDCANCEL, 170, 128, 50, 14, WS_TABSTOP),
      }};
  return t;
}

}  // namespace

CStravelSyncConfigDlg::CStravelSyncConfigDlg(int nStartPort, CStravelSyncCard* pCard, CWnd* pParent)
    : CDialog(SyncTemplate(), pParent), m_pCard(pCard), m_nStartPort(nStartPort) {
  for (const char* name : kBuiltInNames) m_names.Add(name);
  MapControl(CBN_SELCHANGE, IDC_SYNC, [this] { OnSyncChange(); });
  MapControl(EN_CHANGE, IDC_NAME, [this] { OnNameChange(); });
  MapControl(BN_CLICKED, IDC_AUTO, [this] { OnAuto(); });
  MapControl(BN_CLICKED, IDC_STANDARD, [this] { OnStandard(); });
  MapControl(BN_CLICKED, IDC_ADVANCED, [this] { OnAdvanced(); });
  MapControl(CBN_SELCHANGE, IDC_TYPE, [this] { OnIOTypeChange(); });
  MapControl(EN_CHANGE, IDC_DELAY, [this] { OnDelayChange(); });
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT {
               if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpTopic, HH_HELP_CONTEXT);
               return TRUE;
             }));
}

BOOL CStravelSyncConfigDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_pCard) return TRUE;
  // The sync type names of the module definitions, when they list any.
  CStringArray documentNames;
  {
    CStravelXML xml;
    xml.LoadHelperDefinitions();
    const CStravelModuleHelper& helper = xml.GetModuleHelper();
    for (int i = 0; i < helper.GetSyncTypeCount(); ++i)
      if (const CStravelSyncType* p = helper.GetSyncTypeAt(i)) documentNames.Add(p->GetName());
  }
  static_cast<CEdit*>(GetDlgItem(IDC_NAME))->SetLimitText(20);
  static_cast<CEdit*>(GetDlgItem(IDC_DELAY))->SetLimitText(6);
  auto* pTypes = static_cast<CComboBox*>(GetDlgItem(IDC_TYPE));
  pTypes->ResetContent();
  if (documentNames.GetSize() > 0) m_names.Copy(documentNames);
  for (INT_PTR i = 0; i < m_names.GetSize(); ++i) {
    if (documentNames.GetSize() > 0 && m_names[i] == "Unknown") continue;
    const int item = pTypes->AddString(m_names[i]);
    pTypes->SetItemData(item, static_cast<DWORD_PTR>(i));
  }
  auto* pSync = static_cast<CComboBox*>(GetDlgItem(IDC_SYNC));
  pSync->ResetContent();
  for (int i = 0; i < m_pCard->GetSyncPortCount(); ++i) {
    const StravelSyncPort* pPort = m_pCard->GetSyncPort(i);
    CString text;
    text.Format("%d", pPort->nPort + 1);
    const int item = pSync->AddString(text);
    pSync->SetItemData(item, static_cast<DWORD_PTR>(pPort->nPort));
    if (pPort->nPort == m_nStartPort) pSync->SetCurSel(item);
  }
  if (pSync->GetCurSel() != CB_ERR) ShowSyncPort(m_nStartPort);
  return TRUE;
}

StravelSyncPort* CStravelSyncConfigDlg::SelectedPort() {
  auto* pSync = static_cast<CComboBox*>(GetDlgItem(IDC_SYNC));
  if (!m_pCard || !pSync || pSync->GetCurSel() == CB_ERR) return nullptr;
  return m_pCard->FindSyncPort(static_cast<int>(pSync->GetItemData(pSync->GetCurSel())));
}

void CStravelSyncConfigDlg::ShowSyncPort(int nPort) {
  StravelSyncPort* pPort = m_pCard ? m_pCard->FindSyncPort(nPort) : nullptr;
  if (!pPort) return;
  m_bShowing = true;
  SetDlgItemText(IDC_NAME, pPort->strName);
  const int count = static_cast<int>(m_names.GetSize());
  const bool detectedKnown = pPort->nDetectedSyncType >= 0 && pPort->nDetectedSyncType < count;
  SetDlgItemText(IDC_DETECTED, detectedKnown ? m_names[pPort->nDetectedSyncType] : CString("N/A"));
  ShowPortDelay(*pPort);
  ShowPortType(*pPort);
  m_bShowing = false;
  const int mode = pPort->nSwitchMode;
  if (mode < 0 || mode > 2) return;
  CheckRadioButton(IDC_AUTO, IDC_ADVANCED, mode == 0 ? IDC_AUTO : (mode == 1 ? IDC_STANDARD : IDC_ADVANCED));
  CheckDlgButton(IDC_AUTO, mode == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_STANDARD, mode == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_ADVANCED, mode == 2 ? BST_CHECKED : BST_UNCHECKED);
  if (mode == 0) OnAuto();
  else if (mode == 1) OnStandard();
  else OnAdvanced();
}

void CStravelSyncConfigDlg::ShowPortType(const StravelSyncPort& port) {
  const int count = static_cast<int>(m_names.GetSize());
  auto* pTypes = static_cast<CComboBox*>(GetDlgItem(IDC_TYPE));
  int item = CB_ERR;
  if (port.nIOSyncType >= 0 && port.nIOSyncType < count) item = pTypes->FindStringExact(-1, m_names[port.nIOSyncType]);
  if (item == CB_ERR && count > 0) item = pTypes->FindStringExact(-1, m_names[0]);
  pTypes->SetCurSel(item);
}

void CStravelSyncConfigDlg::ShowPortDelay(const StravelSyncPort& port) {
  const bool showing = m_bShowing;
  m_bShowing = true;
  CString delay;
  delay.Format("%d", port.nDelay);
  SetDlgItemText(IDC_DELAY, delay);
  m_bShowing = showing;
}

void CStravelSyncConfigDlg::ShowModeControls(bool bLabel, const char* lpszLabel, bool bType, bool bDelay) {
  GetDlgItem(IDC_MODE_LABEL)->ShowWindow(bLabel ? SW_SHOW : SW_HIDE);
  if (lpszLabel) SetDlgItemText(IDC_MODE_LABEL, lpszLabel);
  GetDlgItem(IDC_TYPE)->ShowWindow(bType ? SW_SHOW : SW_HIDE);
  GetDlgItem(IDC_DELAY)->ShowWindow(bDelay ? SW_SHOW : SW_HIDE);
  GetDlgItem(IDC_DELAY_UNIT)->ShowWindow(bDelay ? SW_SHOW : SW_HIDE);
}

void CStravelSyncConfigDlg::OnAuto() {
  StravelSyncPort* pPort = SelectedPort();
  if (!pPort) return;
  pPort->nSwitchMode = 0;
  pPort->nIOSyncType = 0;
  pPort->nDelay = 0;
  ShowModeControls(false, nullptr, false, false);
}

void CStravelSyncConfigDlg::OnStandard() {
  StravelSyncPort* pPort = SelectedPort();
  if (!pPort) return;
  pPort->nSwitchMode = 1;
  pPort->nDelay = 0;
  // A mode passed through on the way may have cleared the type: the list
  // shows what OK keeps.
  ShowPortType(*pPort);
  ShowModeControls(true, "I/O Type:", true, false);
}

void CStravelSyncConfigDlg::OnAdvanced() {
  StravelSyncPort* pPort = SelectedPort();
  if (!pPort) return;
  pPort->nSwitchMode = 2;
  pPort->nIOSyncType = 0;
  ShowPortDelay(*pPort);
  ShowModeControls(true, "Sync Pulse Delay", false, true);
}

void CStravelSyncConfigDlg::OnSyncChange() {
  auto* pSync = static_cast<CComboBox*>(GetDlgItem(IDC_SYNC));
  if (pSync->GetCurSel() != CB_ERR) ShowSyncPort(static_cast<int>(pSync->GetItemData(pSync->GetCurSel())));
}

void CStravelSyncConfigDlg::OnNameChange() {
  if (m_bShowing) return;
  StravelSyncPort* pPort = SelectedPort();
  if (!pPort) return;
  CString name;
  GetDlgItemText(IDC_NAME, name);
  pPort->strName = name;
}

void CStravelSyncConfigDlg::OnIOTypeChange() {
  StravelSyncPort* pPort = SelectedPort();
  auto* pTypes = static_cast<CComboBox*>(GetDlgItem(IDC_TYPE));
  if (!pPort || pTypes->GetCurSel() == CB_ERR) return;
  pPort->nIOSyncType = static_cast<int>(pTypes->GetItemData(pTypes->GetCurSel()));
}

void CStravelSyncConfigDlg::OnDelayChange() {
  if (m_bShowing) return;
  StravelSyncPort* pPort = SelectedPort();
  if (!pPort) return;
  CString text;
  GetDlgItemText(IDC_DELAY, text);
  pPort->nDelay = std::atoi(text);
}

void CStravelSyncConfigDlg::OnOK() {
  if (m_pCard) {
    for (int i = 0; i < m_pCard->GetSyncPortCount(); ++i) {
      const StravelSyncPort* pPort = m_pCard->GetSyncPort(i);
      if (!pPort->strName.IsEmpty()) continue;
      CString message;
      message.Format("Please specify a name for Sync %d.", pPort->nPort + 1);
      ShowMessageBox(this, message, "Sync Setting", MB_OK | MB_ICONWARNING);
      CString text;
      text.Format("%d", pPort->nPort + 1);
      auto* pSync = static_cast<CComboBox*>(GetDlgItem(IDC_SYNC));
      pSync->SetCurSel(pSync->FindStringExact(-1, text));
      ShowSyncPort(pPort->nPort);
      return;
    }
  }
  CDialog::OnOK();
}
