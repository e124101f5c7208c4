/*
 * Lets the user choose a key's function and edit its details, without touching the caller's
 * definition before OK. OnInitDialog lists the allowed kinds and opens the key's own;
 * OnSelchangeFunction then replaces the editor in the Properties area each time a kind is chosen.
 * Every kind visited gets its own working definition, while the alarm list and the parametric
 * rules are single objects handed to whichever editor is built. The allowed codes and the
 * definition must be set before the dialog runs, because OnInitDialog reads them. OnOK copies the
 * current working definition back.
 */
#include "editor/ui/paneledit/buttons/NXEditButtonFunction.h"

#include <filesystem>
#include <system_error>

#include "common/NXBitFlag.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/utilities/NX_IniFile.h"
#include "editor/model/alarms/NX_Alarm.h"
#include "editor/model/alarms/NX_AlarmInfoList.h"
#include "editor/model/alarms/NX_Parametric.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/ui/paneledit/buttons/ButtonFunctionKinds.h"
#include "editor/ui/paneledit/buttons/NX_EditButtonFuncWnd.h"
#include "editor/ui/paneledit/buttons/NX_EditPageButn.h"
#include "platform/core/Paths.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CNXEditButtonFunction, CDialog)

namespace {

using Kinds = CButtonFunctionKinds;
// Bits 0 to 39, enough for the highest code in the kind table, 39.
constexpr int kDialogFunctionCodes = 40;
constexpr const char* kLayoutFile = "editbutn.ini";
constexpr const char* kAlarmRefusal = "No configuration is defined for this alarm button.";
constexpr const char* kParametricRefusal = "No configuration is defined for this parametric button.";

DialogTemplate EditButtonFunctionTemplate() {
  using namespace dlg;
  return DialogTemplate{CNXEditButtonFunction::IDD,
                        "Edit Button Function",
                        211,
                        210,
                        DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                        {
                            LTEXT("Button Function:", IDC_STATIC, 6, 12, 62, 8),
                            COMBOBOX(CNXEditButtonFunction::IDC_FUNCTION, 71, 10, 129, 150,
                                     CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                            GROUPBOX("Properties", CNXEditButtonFunction::IDC_PROPERTIES, 7, 33, 193, 152),
                            DEFPUSHBUTTON("OK", IDOK, 45, 191, 50, 14, WS_TABSTOP),
                            PUSHBUTTON("Cancel", IDCANCEL, 101, 191, 50, 14, WS_TABSTOP),
                            PUSHBUTTON("Help", CNXEditButtonFunction::IDC_HELP_BUTTON, 157, 191, 50, 14,
                                       WS_TABSTOP),
                        }};
}

}  // namespace

CNXEditButtonFunction::CNXEditButtonFunction(CWnd* pParent)
    : CDialog(EditButtonFunctionTemplate(), pParent),
      m_pAlarms(std::make_unique<CNX_AlarmInfoList>()),
      m_pRules(std::make_unique<CNX_Parametric>()) {
  m_allowed.Create(kDialogFunctionCodes);
  // Every code is allowed until SetTagSet narrows the set.
  m_allowed.SetAll();
  const int nDestinations = GetEditorContext().GetDestinationCount();
  // A negative count is taken as no destinations.
  m_destinations.Create(nDestinations < 0 ? 0 : nDestinations);
  m_pRules->SetId(-1);
  m_pRules->SetName("New Param");
  MapControl(CBN_SELCHANGE, IDC_FUNCTION, [this] { OnSelchangeFunction(); });
  // Posts the message handled just below, so the button and a help command share one path.
  MapCommand(IDC_HELP_BUTTON, [this] { PostMessage(WM_COMMANDHELP, 0, 0); });
  MapMessage(WM_COMMANDHELP, [this](WPARAM, LPARAM) -> LRESULT {
    OnCommandHelp();
    return TRUE;
  });
}

CNXEditButtonFunction::~CNXEditButtonFunction() {
  // The editor's controls are children of this dialog: they go first.
  m_pEditor.reset();
}

CString CNXEditButtonFunction::GetEditButtonIniPath() {
  const CString shipped = FindProgramFile(kLayoutFile);
  const CString data = GetUserDataFile(kLayoutFile);
  std::error_code error;
  // The shipped file is copied only when the user has none, so an existing copy is not
  // overwritten. If the copying fails, the shipped file itself is used.
  if (!std::filesystem::exists(data.GetString(), error)) {
    std::filesystem::copy_file(shipped.GetString(), data.GetString(), error);
    if (error) return shipped;
  }
  return data;
}

void CNXEditButtonFunction::SetTagSet(const CNXTag& allowed) { m_allowed.CopyBits(allowed); }

void CNXEditButtonFunction::SetDestinationTagSet(const CNXTag& destinations) {
  // Bits are only added, and only up to the shorter set: 4 bits given to a set of 10 can reach
  // bits 0 to 3.
  for (int n = 0; n < m_destinations.GetBitCount() && n < destinations.GetBitCount(); ++n)
    if (destinations.TestBit(n)) m_destinations.SetBit(n);
}

void CNXEditButtonFunction::SetIniFilePath(LPCTSTR lpszPath) { m_strIniPath = lpszPath ? lpszPath : ""; }

void CNXEditButtonFunction::SetAlarm(const CNX_Alarm* pAlarm) {
  // Null is treated as a fresh alarm, so it replaces the earlier entries instead of keeping them.
  CNX_Alarm empty;
  m_pAlarms->RemoveAllInfos();
  m_pAlarms->SetFromAlarm(pAlarm ? pAlarm : &empty);
}

void CNXEditButtonFunction::GetAlarm(CNX_Alarm* pAlarm) const {
  if (pAlarm) m_pAlarms->CopyToAlarm(pAlarm);
}

void CNXEditButtonFunction::SetParametric(const CNX_Parametric* pRules) {
  if (pRules) {
    *m_pRules = *pRules;
  } else {
    *m_pRules = CNX_Parametric();
    // The same id and name as in the constructor, so null brings back the starting state.
    m_pRules->SetId(-1);
    m_pRules->SetName("New Param");
  }
}

void CNXEditButtonFunction::GetParametric(CNX_Parametric* pRules) const {
  if (pRules) *pRules = *m_pRules;
}

BOOL CNXEditButtonFunction::OnInitDialog() {
  CDialog::OnInitDialog();
  CWnd* pBox = GetDlgItem(IDC_PROPERTIES);
  pBox->GetClientRect(&m_editorRect);
  // The editor becomes a child of the dialog, not of the group box, so the rectangle must be in
  // the dialog's coordinates.
  pBox->MapWindowPoints(this, &m_editorRect);

  auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_FUNCTION));
  for (int nKind = 0; nKind < Kinds::kKindCount; ++nKind) {
    // Skipped kinds make an item's index differ from its kind: without Source, Destination moves
    // up to index 1. The kind is therefore kept as item data, and other methods read it from
    // there.
    if (!Kinds::IsOffered(nKind, m_allowed)) continue;
    const int nItem = pList->AddString(Kinds::GetName(nKind));
    pList->SetItemData(nItem, static_cast<DWORD_PTR>(nKind));
  }

  // A key whose kind is not offered opens without a selection.
  pList->SetCurSel(-1);
  if (m_pDefinition) {
    const int nKind = Kinds::KindOfCode(m_pDefinition->GetFunctionCode());
    for (int i = 0; i < pList->GetCount(); ++i) {
      if (static_cast<int>(pList->GetItemData(i)) != nKind) continue;
      pList->SetCurSel(i);
      // Stored before the editor is built; otherwise OnSelchangeFunction would find no working
      // copy and start a new definition. The call is made by hand because SetCurSel sends no
      // CBN_SELCHANGE.
      m_working[nKind] = std::make_unique<CNX_ButtonDefinition>(*m_pDefinition);
      OnSelchangeFunction();
      break;
    }
  }
  // Runs after the key's own kind is opened, so Page wins. If Page is not offered, SelectKind
  // finds no item and the selection stays.
  if (m_bPreselectPage) SelectKind(Kinds::kPage);
  pList->SetFocus();
  CenterWindow();
  // FALSE keeps the focus on the list, where it was just set.
  return FALSE;
}

void CNXEditButtonFunction::SelectKind(int nKind) {
  auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_FUNCTION));
  for (int i = 0; i < pList->GetCount(); ++i) {
    if (static_cast<int>(pList->GetItemData(i)) == nKind) {
      pList->SetCurSel(i);
      OnSelchangeFunction();
      return;
    }
  }
}

void CNXEditButtonFunction::OnSelchangeFunction() {
  auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_FUNCTION));
  const int nSel = pList->GetCurSel();
  if (nSel < 0) return;
  m_nKind = static_cast<int>(pList->GetItemData(nSel));
  BOOL bNew = FALSE;
  // A definition is made only on the first visit to a kind. Going from Source to Salvo and back
  // finds the Source edits again, and bNew stays FALSE.
  if (!m_working[m_nKind]) {
    m_working[m_nKind] = std::make_unique<CNX_ButtonDefinition>(Kinds::NewCode(m_nKind, m_allowed));
    bNew = TRUE;
  }
  // The old editor goes before the new one is made, since both use the same rectangle and the same
  // parent.
  m_pEditor.reset();

  // This local object only carries the settings and creates the editor for the kind; m_pEditor
  // owns the result. The editor receives plain pointers to the working definition, the alarms and
  // the rules, so those must outlive it.
  CNX_EditButtonFuncWnd prototype;
  prototype.SetTagSet(m_allowed);
  prototype.SetDestinationTagSet(m_destinations);
  prototype.SetKind(m_nKind);
  prototype.SetLevelCount(m_nLevelCount);
  CNX_ButtonDefinition* pWorking = m_working[m_nKind].get();
  m_pEditor.reset(prototype.CreateButtonFunctionEditor(this, m_editorRect, pWorking, m_strIniPath, m_pAlarms.get(),
                                                       m_pRules.get(), bNew));

  if (m_nKind == Kinds::kPage) {
    if (auto* pPage = dynamic_cast<CNX_EditPageButn*>(m_pEditor.get())) {
      CNX_IniFile ini(m_strIniPath);
      pPage->SetMaxPageCount(Kinds::ValidMaxPages(ini.GetInt("EditButtonFucntions", "MaxNumPages")));
      int nPage = bNew ? 0 : pWorking->GetPage();
      // Only a new Page definition changes the count, so returning to Page later does not add
      // another page. Starting from 1 page, the first visit gives 2 pages and leaves the key on
      // page 0.
      if (bNew) {
        const Kinds::PageResult result = Kinds::NewPageKey(m_nPageCount, m_nPageKeys,
                                                           ini.GetInt("EditButtonFucntions", "MaxNumPages"), nPage);
        m_nPageCount = result.nPageCount;
        nPage = result.nPage;
      }
      pPage->SetPageCount(m_nPageCount);
      pWorking->SetPage(nPage);
      pWorking->SetPageLevels(CNXBitFlag(0xFFFF));
    }
  }
  if (m_pEditor) {
    m_pEditor->ShowControls();
    // Puts the editor's controls between the function list and OK in the tab order.
    m_pEditor->SetTabOrder(pList, GetDlgItem(IDOK));
  }
  // Tab order follows the window order, so each button is placed behind the one before it: OK,
  // Cancel, Help, then the list. The flags leave position, size and activation alone.
  GetDlgItem(IDCANCEL)->SetWindowPos(GetDlgItem(IDOK), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  GetDlgItem(IDC_HELP_BUTTON)
      ->SetWindowPos(GetDlgItem(IDCANCEL), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  pList->SetWindowPos(GetDlgItem(IDC_HELP_BUTTON), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (m_pEditor) m_pEditor->SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

BOOL CNXEditButtonFunction::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The editor's controls notify the dialog, their parent, so commands are passed on to the
  // editor. It goes first: the base call may run OnSelchangeFunction, which destroys this editor.
  if (m_pEditor && m_pEditor->IsWindowCreated()) m_pEditor->SendMessage(WM_COMMAND, wParam, lParam);
  return CDialog::OnCommand(wParam, lParam);
}

void CNXEditButtonFunction::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  CDialog::OnActivate(nState, pWndOther, bMinimized);
  if (m_pEditor) m_pEditor->UpdateContents(nState, pWndOther, bMinimized);
}

void CNXEditButtonFunction::OnOK() {
  // With no kind selected nothing is committed.
  if (m_nKind < 0 || !m_working[m_nKind]) {
    EndDialog(IDOK);
    return;
  }
  CNX_ButtonDefinition& working = *m_working[m_nKind];
  const int nCode = working.GetFunctionCode();
  CString caption;
  caption.Format("%s Button", working.GetFunctionName().GetString());
  // Codes 30 to 32 are the three alarm kinds. Returning without EndDialog keeps the dialog open,
  // so the user can add an entry or choose another kind.
  if (nCode >= 30 && nCode <= 32 && m_pAlarms->GetEntryCount() <= 0) {
    ShowMessageBox(this, kAlarmRefusal, caption, MB_OK | MB_ICONWARNING);
    return;
  }
  if (nCode == 33 && m_pRules->GetRuleCount() <= 0) {
    ShowMessageBox(this, kParametricRefusal, caption, MB_OK | MB_ICONWARNING);
    return;
  }
  // Stands after both refusals, so a refused OK leaves the caller's definition as it was.
  if (m_pDefinition) *m_pDefinition = working;
  if (nCode == 26) {
    // The page editor can hold a different count by now, so it is read back while the editor still
    // exists.
    if (auto* pPage = dynamic_cast<CNX_EditPageButn*>(m_pEditor.get())) m_nPageCount = pPage->GetPageCount();
  }
  EndDialog(IDOK);
}

BOOL CNXEditButtonFunction::OnHelpInfo(HELPINFO*) {
  OnCommandHelp();
  return TRUE;
}

void CNXEditButtonFunction::OnCommandHelp() {
  // Before a kind is selected m_nKind is negative, and GetHelpContext answers with the general
  // topic, 403.
  if (CWinApp* pApp = AfxGetApp()) pApp->HtmlHelp(Kinds::GetHelpContext(m_nKind), HH_HELP_CONTEXT);
}
