/*
 * Edits a Stravel frame's ID, name, automation flag and TDM starting slot, and opens the dialogs
 * for its network, sync, SNMP, advanced and protocol settings. Name, ID and automation stay in the
 * controls until StoreToFrame runs, whereas the TDM slot is written at each change and accepted
 * sub-dialogs take effect at once. OnOK and OnWizardFinish both begin with UpdateData, which
 * reaches ValidatePage through DoDataExchange, and both end with the warning about blank
 * communication settings. Hooks from GetStravelFrameEditAccess supply the device list and the
 * advanced and protocol sheets, and each is tested before use.
 */
#include "editor/ui/families/stravel/StravelControlPage.h"

#include <memory>
#include <vector>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/link/DevicePortSettingsList.h"
#include "editor/link/FtpTransfer.h"
#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/link/SNMPData.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/stravel/StravelInterface.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "editor/ui/devicecomm/DevicePortSettingsEditSheet.h"
#include "editor/ui/devicecomm/SNMPDialog.h"
#include "editor/ui/families/stravel/StravelEditSheet.h"
#include "editor/ui/families/stravel/StravelFrameEditing.h"
#include "editor/ui/families/stravel/StravelSyncConfigDlg.h"
#include "editor/widgets/ColorStaticST.h"
#include "editor/widgets/ComboBoxSuper.h"
#include "editor/widgets/WarningDlg.h"
#include "platform/core/FilePath.h"
#include "platform/ui/Button.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

IMPLEMENT_DYNAMIC(CStravelControlPage, CPropertyPage)

namespace {

using Page = CStravelControlPage;

// A COLORREF is laid out as 0x00BBGGRR, so the high byte of these three is blue and not red.
constexpr COLORREF kBlue = 0xFF0000;
constexpr LPCTSTR kInvalidData = "Control Edit - Invalid Data";
constexpr LPCTSTR kRestartCaption = "Restart SNMP Agent";

const DialogTemplate& ControlTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      Page::IDD,
      "Control Settings",
      320,
      246,
      WS_CHILD | WS_CAPTION,
      {
          GROUPBOX("Stravel Frame Identification", IDC_STATIC, 7, 4, 306, 62),
          LTEXT("Frame ID:", Page::IDC_FRAME_ID_LABEL, 14, 18, 50, 9),
          COMBOBOX(Page::IDC_FRAME_ID, 70, 16, 60, 120,
                   CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP),
          LTEXT("Frame Name:", Page::IDC_NAME_LABEL, 140, 18, 50, 9),
          EDITTEXT(Page::IDC_NAME, 192, 16, 112, 12, ES_AUTOHSCROLL | WS_TABSTOP),
          LTEXT("The selected ID is used by another device.  Tolvan recommends using an ID not in use unless this "
                "device is used with an LCP panel.",
                Page::IDC_ID_NOTE, 14, 34, 292, 18),
          AUTOCHECKBOX("Allow this frame to automate the Logical Database Synchronization", Page::IDC_AUTOMATION, 14, 52,
                       292, 10, WS_TABSTOP),
          GROUPBOX("Stravel Communication Settings", IDC_STATIC, 7, 70, 306, 26),
          LTEXT("Change Network and FTP Login Settings:", Page::IDC_SETTINGS_LABEL, 14, 81, 200, 9),
          PUSHBUTTON("Settings...", Page::IDC_SETTINGS, 240, 79, 64, 14, WS_TABSTOP),
          GROUPBOX("Stravel Frame I/O Sync && References", IDC_STATIC, 7, 100, 306, 26),
          LTEXT("Change Sync settings:", IDC_STATIC, 14, 111, 200, 9),
          PUSHBUTTON("Sync...", Page::IDC_SYNC, 240, 109, 64, 14, WS_TABSTOP),
          GROUPBOX("Stravel Frame Agents and Gateway", Page::IDC_AGENT_GROUP, 7, 130, 306, 64),
          LTEXT("Change SNMP settings:", Page::IDC_SNMP_LABEL, 14, 141, 120, 9),
          PUSHBUTTON("Restart Agent", Page::IDC_RESTART_AGENT, 170, 139, 64, 14, WS_TABSTOP),
          PUSHBUTTON("SNMP...", Page::IDC_SNMP, 240, 139, 64, 14, WS_TABSTOP),
          LTEXT("Change advanced settings:", Page::IDC_ADVANCED_LABEL, 14, 159, 200, 9),
          PUSHBUTTON("Advanced...", Page::IDC_ADVANCED, 240, 157, 64, 14, WS_TABSTOP),
          LTEXT("Change protocol settings:", Page::IDC_PROTOCOLS_LABEL, 14, 177, 200, 9),
          PUSHBUTTON("Protocols...", Page::IDC_PROTOCOLS, 240, 175, 64, 14, WS_TABSTOP),
          GROUPBOX("TDM Options", Page::IDC_TDM_GROUP, 7, 198, 306, 28),
          LTEXT("TDM Starting Slot:", Page::IDC_TDM_LABEL, 14, 210, 70, 9),
          COMBOBOX(Page::IDC_TDM_SLOT, 90, 208, 50, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
      }};
  return t;
}

// Holds a text line and no buttons: OnProtocols creates and destroys the window itself around its
// access check.
const DialogTemplate& WaitTemplate() {
  using namespace dlg;
  static const DialogTemplate t{Page::IDD_WAIT,
                                "Change Protocol Settings",
                                200,
                                40,
                                WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                                {LTEXT("", Page::IDC_WAIT_TEXT, 10, 14, 180, 12)}};
  return t;
}

bool AddressSet(const CString& address) { return !address.IsEmpty() && address != "0.0.0.0"; }

// The folder of the open database, with its separator.
CString DatabaseFolder() {
  CString path = GetEditorContext().GetDatabasePath();
  const int slash = path.ReverseFind('/');
  // A path without a slash gives an empty folder, and OnProtocols then works with the bare file
  // names.
  return slash >= 0 ? path.Left(slash + 1) : CString();
}

}  // namespace

CStravelControlPage::CStravelControlPage(CStravelEditSheet* pSheet)
    : CPropertyPage(ControlTemplate()),
      m_pSheet(pSheet),
      m_pFrameIds(std::make_unique<CComboBoxSuper>()),
      m_pNote(std::make_unique<CColorStaticST>()) {
  MapControl(EN_CHANGE, IDC_NAME, [this] { OnFrameNameChanged(); });
  MapControl(CBN_SELCHANGE, IDC_FRAME_ID, [this] { OnFrameIdChanged(); });
  MapControl(CBN_SELCHANGE, IDC_TDM_SLOT, [this] { OnTdmSlotChanged(); });
  MapControl(BN_CLICKED, IDC_SETTINGS, [this] { OnNetworkSettings(); });
  MapControl(BN_CLICKED, IDC_SYNC, [this] { OnSync(); });
  MapControl(BN_CLICKED, IDC_SNMP, [this] { OnSnmp(); });
  MapControl(BN_CLICKED, IDC_RESTART_AGENT, [this] { OnRestartAgent(); });
  MapControl(BN_CLICKED, IDC_ADVANCED, [this] { OnAdvanced(); });
  MapControl(BN_CLICKED, IDC_PROTOCOLS, [this] { OnProtocols(); });
  // Help requests are handed on to the sheet by posting, and only while it has a window. TRUE
  // marks the message as handled in either case.
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM w, LPARAM l) -> LRESULT {
               if (m_pSheet && m_pSheet->GetSafeHwnd()) m_pSheet->PostMessage(WM_COMMANDHELP, w, l);
               return TRUE;
             }));
}

CStravelControlPage::~CStravelControlPage() = default;

// True when a panel address or a combiner system ID uses the same number. Without a device list no
// ID counts as shared.
BOOL CStravelControlPage::IsIdShared(int nId) const {
  return m_pDeviceList && (m_pDeviceList->IsPanelAddressUsed(nId) || m_pDeviceList->IsCombinerSystemIDUsed(nId));
}

void CStravelControlPage::ShowIdNote(int nId) {
  if (CWnd* pNote = GetDlgItem(IDC_ID_NOTE)) pNote->ShowWindow(IsIdShared(nId) ? SW_SHOW : SW_HIDE);
}

BOOL CStravelControlPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_pFrameIds->SubclassDlgItem(IDC_FRAME_ID, this);
  m_pFrameIds->SetColumnCount(1);
  m_pNote->SubclassDlgItem(IDC_ID_NOTE, this);
  m_pNote->SetTextColor(kBlue);
  // The controls are attached before this test, so a page without a frame still has working list
  // and note objects but shows no data.
  if (!m_pFrame) return TRUE;
  const StravelFrameEditAccess& access = GetStravelFrameEditAccess();
  // The hook may be unset. With a null list, FillFrameIds treats each ID as free and IsIdShared
  // reports none as shared.
  m_pDeviceList = access.getDeviceList ? access.getDeviceList() : nullptr;
  FillFrameIds();
  ShowIdNote(m_pFrame->GetFrameID());
  static_cast<CEdit*>(GetDlgItem(IDC_NAME))->SetLimitText(kNameLimit);
  // Holds the last accepted name, which OnFrameNameChanged puts back after a refused edit. It
  // needs a value before the user can type.
  m_strLastName = m_pFrame->GetStoredFrameName().Left(kNameLimit);
  // Setting the text of an edit control sends EN_CHANGE during the call. The flag makes
  // OnFrameNameChanged ignore this change, which the user did not make.
  m_bRestoring = true;
  SetDlgItemText(IDC_NAME, m_strLastName);
  m_bRestoring = false;
  CheckDlgButton(IDC_AUTOMATION, m_pFrame->GetAutomation() ? BST_CHECKED : BST_UNCHECKED);
  FillTdmList();
  // The stored "don't show again" choice; WarnIncompleteCommSettings reads it and writes it back.
  if (CWinApp* app = AfxGetApp()) m_nDisableIPWarn = app->GetProfileInt(CStravelEditSheet::kProfileSection, kWarnKey, 0);
  return TRUE;
}

void CStravelControlPage::FillFrameIds() {
  CComboBoxSuper& list = *m_pFrameIds;
  list.ResetContent();
  const int own = m_pFrame->GetFrameID();
  for (int i = 0; i < kFrameIdCount; ++i) {
    // An ID counts as free when asking for a free ID from i on gives i itself.
    const bool free = m_pDeviceList ? m_pDeviceList->GetFreeFrameID(i) == i : true;
    // The frame's own ID is kept even when it is taken. Otherwise no row would be selected and the
    // current ID would not be shown.
    if (!free && i != own) continue;
    CString text;
    text.Format("%d", i);
    const int item = list.AddString(text);
    // Taken IDs are left out, so row and ID drift apart: if 0 and 1 are taken by others, row 0 is
    // ID 2. The ID is therefore stored with the row and read back from there.
    list.SetItemUserData(item, static_cast<DWORD_PTR>(i));
    // The same test as for the note, so a blue row and the visible note mean the same thing.
    list.SetItemTextColor(item, IsIdShared(i) ? kBlue : 0);
    if (i == own) list.SetCurSel(item);
  }
}

// Runs at start and again at each activation of the page, reading the frame anew each time.
// Choices survive this because OnTdmSlotChanged stores them at once.
void CStravelControlPage::FillTdmList() {
  auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_TDM_SLOT));
  if (!pList || !m_pFrame) return;
  pList->ResetContent();
  const int size = m_pFrame->GetFrameSize();
  // Size 7 offers slots 1 to 17 and size 8 slots 1 to 33. Other sizes leave the list empty, and
  // the list, its label and its group are disabled.
  const int count = size == 7 ? 17 : (size == 8 ? 33 : 0);
  for (int i = 1; i <= count; ++i) {
    CString text;
    text.Format("%d", i);
    pList->AddString(text);
  }
  const BOOL enable = count > 0 ? TRUE : FALSE;
  for (int id : {IDC_TDM_SLOT, IDC_TDM_LABEL, IDC_TDM_GROUP})
    if (CWnd* p = GetDlgItem(id)) p->EnableWindow(enable);
  // The frame keeps the zero-based row and not the number shown: a stored 0 appears as slot 1.
  if (count > 0) pList->SetCurSel(m_pFrame->GetTdmStartingSlot());
}

BOOL CStravelControlPage::OnSetActive() {
  FillTdmList();
  // The buttons are set only in wizard use, when the sheet is not editing an existing frame.
  if (m_pSheet && !m_pSheet->IsEditing()) m_pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  return CPropertyPage::OnSetActive();
}

// Falls back to the frame's stored ID while the list has no window or no selection, and to -1 when
// there is no frame either.
int CStravelControlPage::GetChosenFrameId() const {
  const int sel = m_pFrameIds->GetSafeHwnd() ? m_pFrameIds->GetCurSel() : CB_ERR;
  if (sel == CB_ERR) return m_pFrame ? m_pFrame->GetFrameID() : -1;
  return static_cast<int>(m_pFrameIds->GetItemUserData(sel));
}

void CStravelControlPage::OnFrameIdChanged() {
  const int sel = m_pFrameIds->GetCurSel();
  if (sel != CB_ERR) ShowIdNote(static_cast<int>(m_pFrameIds->GetItemUserData(sel)));
}

void CStravelControlPage::OnTdmSlotChanged() {
  auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_TDM_SLOT));
  if (m_pFrame && pList && pList->GetCurSel() != CB_ERR) m_pFrame->SetTdmStartingSlot(pList->GetCurSel());
}

void CStravelControlPage::OnFrameNameChanged() {
  // Text set by the page itself must not be checked again or replace the last accepted name.
  if (m_bRestoring) return;
  CString text;
  GetDlgItemText(IDC_NAME, text);
  // Only the part that StoreToFrame would keep is checked and remembered.
  text = text.Left(kNameLimit);
  bool bad = false;
  for (int i = 0; i < text.GetLength(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Control characters are refused too, as the message says.
    if (c == '~' || c == '\\' || c > 128 || c < 32 || c == 127) bad = true;
  }
  if (!bad) {
    m_strLastName = text;
    return;
  }
  // The whole edit is undone, not just the bad character: pasting "a~b" over "Main" brings back
  // "Main".
  ShowMessageBox(this, "Frame name cannot contain ~, \\, or any non-printable ASCII characters.", "Invalid Name",
                 MB_OK | MB_ICONWARNING);
  m_bRestoring = true;
  SetDlgItemText(IDC_NAME, m_strLastName);
  m_bRestoring = false;
}

void CStravelControlPage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  // Fail breaks off the exchange and makes UpdateData return FALSE, which stops OnOK and
  // OnWizardFinish before anything is stored. Loading data into the controls is not validated.
  if (pDX->m_bSaveAndValidate && !ValidatePage()) pDX->Fail();
}

BOOL CStravelControlPage::ValidatePage() {
  // A page hidden behind another tab passes unchecked, so no message refers to a field the user
  // cannot see.
  if (!IsWindowVisible()) return TRUE;
  CString name;
  GetDlgItemText(IDC_NAME, name);
  if (name.IsEmpty()) {
    // The OK click ends with this refusal. If the flag stayed set, a later validation would be
    // taken for an OK and would check the matrix rows too.
    if (m_pSheet) m_pSheet->ClearOkPressed();
    ShowMessageBox(this, "Please enter a name for this frame.", kInvalidData, MB_OK | MB_ICONWARNING);
    GetDlgItem(IDC_NAME)->SetFocus();
    return FALSE;
  }
  // The matrix rows are checked only for an OK on an existing frame. The flag is cleared before
  // the check, so it is spent whether the rows pass or fail.
  if (m_pSheet && m_pSheet->IsEditing() && m_pSheet->IsOkPressed()) {
    m_pSheet->ClearOkPressed();
    CString message;
    if (!m_pSheet->ValidateMatrixRows(message)) {
      ShowMessageBox(this, message, kInvalidData, MB_OK | MB_ICONWARNING);
      GetDlgItem(IDC_NAME)->SetFocus();
      return FALSE;
    }
  }
  return TRUE;
}

void CStravelControlPage::StoreToFrame() {
  // A page that was not opened has no window. Returning here keeps the frame's values, which blank
  // control contents would otherwise overwrite.
  if (!m_pFrame || !GetSafeHwnd()) return;
  CString name;
  GetDlgItemText(IDC_NAME, name);
  m_pFrame->SetFrameName(name.Left(kNameLimit));
  // Without a selected row the frame keeps its ID.
  if (m_pFrameIds->GetCurSel() != CB_ERR) m_pFrame->SetFrameID(GetChosenFrameId());
  m_pFrame->SetAutomation(IsDlgButtonChecked(IDC_AUTOMATION) == BST_CHECKED ? 1 : 0);
  auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_TDM_SLOT));
  if (pList && pList->GetCurSel() != CB_ERR) m_pFrame->SetTdmStartingSlot(pList->GetCurSel());
}

void CStravelControlPage::OnOK() {
  if (!GetSafeHwnd()) return;
  // A failed validation returns before storing, so the frame is not left with half of the page's
  // values.
  if (!UpdateData(TRUE)) return;
  StoreToFrame();
  WarnIncompleteCommSettings();
}

BOOL CStravelControlPage::OnWizardFinish() {
  if (!UpdateData(TRUE)) return FALSE;
  // In the wizard the sheet applies the pages, where OnOK calls StoreToFrame directly. Returning
  // FALSE above keeps the wizard open.
  if (m_pSheet) m_pSheet->ApplyWizardPages();
  WarnIncompleteCommSettings();
  return CPropertyPage::OnWizardFinish();
}

// Only the first port is looked at, and either its current or its configured address is enough.
// The FTP user name and password must both be filled in; a missing frame or an empty port list
// counts as incomplete.
BOOL CStravelControlPage::AreCommSettingsComplete() const {
  if (!m_pFrame) return FALSE;
  const CDevicePortSettingsList* pPorts = m_pFrame->GetNetworkPorts();
  if (!pPorts || pPorts->GetPorts().empty()) return FALSE;
  const CDevicePortSettings& first = pPorts->GetPorts().front();
  if (!AddressSet(first.GetCurrentIPAddress()) && !AddressSet(first.GetConfigedIPAddress())) return FALSE;
  return !m_pFrame->GetFtpPassword().IsEmpty() && !m_pFrame->GetFtpUserName().IsEmpty();
}

void CStravelControlPage::WarnIncompleteCommSettings() {
  if (AreCommSettingsComplete() || m_nDisableIPWarn) return;
  CString text = "\nOne or more communication settings for this Stravel frame were left blank.\n\n";
  text += "Please note that incompleted entry will prevent Tessaline from";
  text += " sending matrix configurations to the Stravel frame.";
  CWarningDlg dlg("Control Settings", text, this);
  dlg.m_bYesNo = 0;
  dlg.DoModal();
  // The answer is kept in the member for this page and in the profile for later ones. An unticked
  // box is written as 0, so the warning appears again next time.
  m_nDisableIPWarn = dlg.GetDontShowAgain() ? 1 : 0;
  if (CWinApp* app = AfxGetApp())
    app->WriteProfileInt(CStravelEditSheet::kProfileSection, kWarnKey, m_nDisableIPWarn);
}

void CStravelControlPage::OnNetworkSettings() {
  if (!m_pFrame || !m_pFrame->GetNetworkPorts()) return;
  // The sheet edits a copy, so Cancel leaves the frame's ports alone.
  CDevicePortSettingsList copy;
  copy = *m_pFrame->GetNetworkPorts();
  // Taken before the sheet opens, because the Cancel branch needs the earlier login to write it
  // back.
  const CString user = m_pFrame->GetFtpUserName();
  const CString password = m_pFrame->GetFtpPassword();
  CDevicePortSettingsEditSheet sheet(m_pFrame, m_pSheet ? m_pSheet->IsEditing() : 1, &copy, this);
  if (sheet.DoModal() == IDOK) {
    // The comparison has to come before the assignment: pressing OK without a change must not mark
    // the port settings as changed.
    if (copy != *m_pFrame->GetNetworkPorts()) {
      if (m_pSheet) m_pSheet->MarkPortSettingsChanged();
      *m_pFrame->GetNetworkPorts() = copy;
    }
  } else {
    // The FTP page edits the frame's login directly.
    m_pFrame->SetFtpUserName(user);
    m_pFrame->SetFtpPassword(password);
  }
}

void CStravelControlPage::OnSync() {
  if (!m_pFrame) return;
  CStravelSyncCardMng* pCards = m_pFrame->GetSyncCardManager();
  CStravelSyncCard* pCard = pCards ? pCards->GetCard(0) : nullptr;
  if (!pCard) return;
  // The dialog works on a copy of card 0. Cancel drops the copy, and OK writes it over the frame's
  // card.
  auto copy = std::make_unique<CStravelSyncCard>(*pCard);
  CStravelSyncConfigDlg dlg(0, copy.get(), this);
  if (dlg.DoModal() != IDOK) return;
  *pCard = *copy;
  // Comes after the card has been overwritten, so that the sheet's tool tips are refreshed from
  // the new settings.
  if (m_pSheet) m_pSheet->RefreshSlotToolTips();
}

void CStravelControlPage::OnSnmp() {
  if (!m_pFrame) return;
  CSNMPData copy(*m_pFrame->GetSNMPData());
  CSNMPDialog dlg(&copy, this);
  // Cancel, or OK without a change, leaves the frame's SNMP data unassigned.
  if (dlg.DoModal() == IDOK && copy != *m_pFrame->GetSNMPData()) *m_pFrame->GetSNMPData() = copy;
}

void CStravelControlPage::OnRestartAgent() {
  if (!m_pFrame) return;
  if (ShowMessageBox(this, "You are about to restart all SNMP agents.\nAre you sure you want to continue?",
                     kRestartCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  std::unique_ptr<CNX_DownloadableDeviceInterface> pChannel(
      CNX_DownloadableDeviceInterface::CreateInterfaceForDeviceType(CStravelRouter::kTypeCode, this));
  // Only another view of the same object: pChannel owns it and deletes it on each way out.
  auto* pStravel = dynamic_cast<CStravelInterface*>(pChannel.get());
  // A channel that does not connect, or a frame that does not take the
  // command, is told: the user would otherwise believe the agents restarted.
  if (pChannel) pChannel->SetConnectionKind(GetEditorContext().GetDeviceInterfaceMode());
  // The cast gives null both for a missing channel and for one of another type. Testing it first
  // is what allows the call through pChannel on the right.
  if (!pStravel || pChannel->Connect(nullptr) != 0) {
    ShowMessageBox(this, "Failed to reset the SNMP Agent", kRestartCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  pChannel->SetCommandFlags(4);
  pChannel->SetDeviceAddress(GetEditorContext().GetPreferenceInt("EditorAddress", 0));
  pStravel->SetFrameId(m_pFrame->GetFrameID());
  // The restart is sent only after the frame has been verified with 0. A failure of either step
  // ends in the same message.
  int result = pStravel->VerifyFrame(1);
  if (result == 0) result = pStravel->RestartSnmpAgents("CURRENT");
  if (result != 0) ShowMessageBox(this, "Failed to reset the SNMP Agent", kRestartCaption, MB_OK | MB_ICONWARNING);
  // Reached after a failed command as well as a successful one, and while pChannel still holds the
  // object.
  pChannel->DetachFromEngine();
}

void CStravelControlPage::OnAdvanced() {
  if (!m_pFrame) return;
  const CString address = m_pFrame->FindReachableAddress();
  if (address.IsEmpty()) {
    ShowMessageBox(this, "Please specify this frame IP address before continue.", "Control Settings",
                   MB_OK | MB_ICONWARNING);
    return;
  }
  const StravelFrameEditAccess& access = GetStravelFrameEditAccess();
  // Without the hook nothing opens. The sheet gets the ID chosen in the list, which may not be
  // stored in the frame yet.
  if (access.runAdvancedSheet)
    access.runAdvancedSheet(GetChosenFrameId(), address, m_pFrame->GetFtpUserName(), m_pFrame->GetFtpPassword(),
                            "Advanced setting...", this);
}

// Finds a working login, copies protocols.xml and, if possible, protocol-defs.xml to the database
// folder, reads the protocols and hands them to the protocol sheet. Each required step that fails
// shows its message and returns, so the sheet opens only with protocols that were read.
void CStravelControlPage::OnProtocols() {
  if (!m_pFrame) return;
  CDialog wait;
  // Modeless, so the code runs on while the text is visible. It has to be shown before
  // FindFtpLogin, which is the wait it announces.
  wait.CreateIndirect(WaitTemplate(), this);
  wait.ShowWindow(SW_SHOW);
  wait.CenterWindow();
  wait.SetWindowText("Change Protocol Settings");
  wait.SetDlgItemText(IDC_WAIT_TEXT, "Verifying access to the frame, please wait...");
  CString host, user, password;
  // Fills the host, user and password that both transfers below use.
  if (!m_pFrame->FindFtpLogin(host, user, password)) {
    // Closed before the message box opens, so the "please wait" text does not stay up beside the
    // error.
    wait.DestroyWindow();
    ShowMessageBox(this,
                   "Unable to contact the frame.  Please verify that TE has the\ncorrect username, password and IP "
                   "address for this frame.",
                   "Change Protocol Settings", MB_OK | MB_ICONERROR);
    return;
  }
  const CString folder = DatabaseFolder();
  const CString localProtocols = folder + "protocols.xml";
  const CString localDefinitions = folder + "protocol-defs.xml";
  wait.DestroyWindow();
  const CStravelRouter::FtpLogin login{host, user, password};
  // Zero means success for this call, whereas RunFtpTransfer below reports success with a nonzero
  // value. The two tests are not interchangeable.
  if (CStravelRouter::TransferFile(login, false, localProtocols, "vflash:", "protocols.xml") != 0) {
    ShowMessageBox(this, "Unable to retrieve protocols.xml file from the frame.", "Change Protocol Settings",
                   MB_OK | MB_ICONERROR);
    return;
  }
  // The definitions file is optional: its failure shows no message.
  FtpTransferRequest request;
  request.operation = FtpTransferRequest::kRetrieve;
  request.server = host;
  request.user = user;
  request.password = password;
  request.localPath = localDefinitions;
  request.remoteFolder = "vflash:";
  request.remoteFile = "protocol-defs.xml";
  request.reportErrors = 0;
  const bool bDefinitions = RunFtpTransfer(request, this) != FALSE;
  CStravelXML xml(m_pFrame);
  xml.LoadHelperDefinitions();
  std::vector<ProtocolEntry> protocols;
  if (xml.ReadProtocols(localProtocols, protocols) != 0) {
    ShowMessageBox(this, "Unable to process protocols.xml.", "Change Protocol Settings", MB_OK | MB_ICONERROR);
    return;
  }
  const StravelFrameEditAccess& access = GetStravelFrameEditAccess();
  if (!access.runProtocolSheet) return;
  StravelProtocolSheetRequest sheet;
  sheet.pFrame = m_pFrame;
  sheet.strLocalPath = localProtocols;
  // The request points at local objects, so the sheet must be finished with them when
  // runProtocolSheet returns.
  sheet.pXml = &xml;
  sheet.pProtocols = &protocols;
  // The path is passed on only after a successful transfer. A file of that name may still be in
  // the folder from an earlier run, and the empty path keeps the sheet from being pointed at it.
  sheet.strDefinitionsPath = bDefinitions ? localDefinitions : CString();
  sheet.nFrameId = GetChosenFrameId();
  sheet.pParent = this;
  // Only a result of 1 updates the frame. The connections are listed after the sheet has closed,
  // so changes it made through pXml are included in the name servers.
  if (access.runProtocolSheet(sheet) == 1) {
    CStringArray hosts;
    xml.ListNetworkClientConnections(hosts);
    m_pFrame->SetNameServers(hosts);
  }
}
