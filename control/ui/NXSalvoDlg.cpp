/*
 * Hosts a salvo control in a modal dialog and turns its buttons into a result that the caller
 * reads after DoModal. OnInitDialog loads a salvo map from the panel file, builds the control on
 * top of it and sizes it. OnCommand keeps m_salvoId in step with the list and sends Execute, Edit
 * and Add through Choose, which records the action and posts IDOK. Id and action are plain
 * members, so they stay readable after the control and the map are destroyed.
 */
#include "control/ui/NXSalvoDlg.h"

#include "control/Preferences.h"
#include "control/ui/NXSalvoControl.h"
#include "control/ui/RouterControlApp.h"
#include "editor/base/utilities/NXSalvoMap.h"
#include "platform/ui/Button.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CNXSalvoDlg, CDialog)

namespace {

const DialogTemplate& SalvoTemplate() {
  using namespace dlg;
  static const DialogTemplate t{CNXSalvoDlg::IDD,
                                "Salvos",
                                88,
                                113,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CONTEXTHELP,
                                {
                                    // Execute, Edit and Add of the salvo group end the dialog instead.
                                    DEFPUSHBUTTON("OK", IDOK, 19, 74, 50, 14),
                                    PUSHBUTTON("Cancel", IDCANCEL, 19, 94, 50, 14),
                                }};
  return t;
}

}  // namespace

CNXSalvoDlg::CNXSalvoDlg(CWnd* pParent) : CDialog(SalvoTemplate(), pParent) {}

CNXSalvoDlg::~CNXSalvoDlg() { DestroySalvoChildren(); }

BOOL CNXSalvoDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // An IDOK that does not come through Choose ends the dialog with the action still at
  // kActionNone.
  if (CWnd* ok = GetDlgItem(IDOK)) ok->ShowWindow(SW_HIDE);
  m_cancel = std::make_unique<CButton>();
  m_cancel->SubclassDlgItem(IDCANCEL, this);

  // A path given through SetPanelFile wins; the program's own is asked for only when that is
  // empty.
  if (m_panelFile.IsEmpty())
    if (auto* app = dynamic_cast<CRouterControlApp*>(AfxGetApp())) m_panelFile = app->GetPanelFilePath();
  CPreferences prefs;
  if (!m_panelFile.IsEmpty()) prefs.Read(m_panelFile);

  m_pMap = std::make_unique<CNXSalvoMap>(GetSafeHwnd());
  m_pMap->SetPanelFile(m_panelFile);
  m_pMap->Load();

  // The control gets a raw pointer to the map, so the map must exist first and be destroyed last.
  m_pControl = std::make_unique<CNXSalvoControl>(this, m_pMap.get());
  CRect client;
  GetClientRect(&client);
  m_pControl->Create(CRect(5, 5, 25, 25), this, IDC_SALVO_CONTROL);
  m_pControl->SetAllowEdit(prefs.m_Preferences.allowEditingSalvos);
  m_pControl->SetAllowExecute(prefs.m_Preferences.allowFiringSalvos);

  CRect cancel;
  m_cancel->GetWindowRect(&cancel);
  ScreenToClient(&cancel);
  CRect normal = client;
  normal.DeflateRect(10, 10);
  normal.bottom = cancel.top - 5;
  CRect edit = normal;
  edit.bottom = edit.top + prefs.m_Preferences.salvEditModeHeight;
  m_pControl->SetNormalRect(normal);
  m_pControl->SetEditRect(edit);
  m_pControl->LockLayout(FALSE);
  m_pControl->MoveWindow(&edit);
  m_pControl->LockLayout(TRUE);

  m_pControl->SelectSalvo(m_salvoId);
  // Read back rather than assumed, so that m_salvoId names what the control really selected.
  m_salvoId = m_pControl->GetCurrentSalvoID();
  m_pMap->SetLastSelected(m_salvoId);
  m_pControl->ShowWindow(SW_SHOW);
  CenterWindow();
  return TRUE;
}

BOOL CNXSalvoDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case CNXSalvoControl::ID_EXECUTE:
      Choose(kActionExecute);
      return TRUE;
    case CNXSalvoControl::ID_EDIT:
      Choose(kActionEdit);
      return TRUE;
    case CNXSalvoControl::ID_ADD:
      Choose(kActionAdd);
      return TRUE;
    case CNXSalvoControl::IDC_SALVO_LIST:
      if (HIWORD(wParam) == CBN_SELCHANGE) {
        if (m_pControl) m_salvoId = m_pControl->GetCurrentSalvoID();
        return TRUE;
      }
      break;
    default:
      break;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CNXSalvoDlg::Choose(int action) {
  m_action = action;
  // Posted, not called: the click is still being handled when this runs, and OnOK destroys the
  // control.
  PostMessage(WM_COMMAND, IDOK, 0);
}

void CNXSalvoDlg::DestroySalvoChildren() {
  // Control before map, because it points into the map. Resetting an empty pointer does nothing,
  // so OnOK, OnClose and the destructor can each come through here.
  m_pControl.reset();
  m_pMap.reset();
}

void CNXSalvoDlg::OnOK() {
  DestroySalvoChildren();
  EndDialog(IDOK);
}

void CNXSalvoDlg::OnClose() {
  DestroySalvoChildren();
  CDialog::OnClose();
}

BOOL CNXSalvoDlg::OnHelpInfo(HELPINFO*) {
  HtmlHelp(GetSafeHwnd(), "Pellum.chm", HH_HELP_CONTEXT, static_cast<DWORD_PTR>(m_helpTopic));
  return TRUE;
}
