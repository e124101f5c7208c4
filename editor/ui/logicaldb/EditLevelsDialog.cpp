/*
 * Runs the level editor's dialog: its template, its two count edits with range checks and its
 * buttons. The list control holds the level records from construction on, while rows, columns and
 * spin ranges are set in OnInitDialog, once the windows exist. Typing updates the count members
 * through EN_CHANGE, leaving an edit checks its range, and OnOK checks both counts again before it
 * closes the dialog. Two flags steer these handlers: m_bReady holds back changes made during
 * setup, and m_bChecking stops a check's own message box from starting another check.
 */
#include "editor/ui/logicaldb/EditLevelsDialog.h"

#include <cstdlib>

#include "editor/ui/logicaldb/LogicalGridTexts.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CEditLevelsDialog, CDialog)

namespace {

using D = CEditLevelsDialog;

const DialogTemplate& EditLevelsTemplate() {
  using namespace dlg;
  // UDS_AUTOBUDDY attaches a spin to the window that comes just before it, so each spin must
  // directly follow its edit in the template.
  constexpr DWORD kSpin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
  static const DialogTemplate t{
      D::IDD, "Edit Levels", 640, 226, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          GROUPBOX("Logical System Size", IDC_STATIC, 7, 5, 626, 34),
          LTEXT("Sources", IDC_STATIC, 16, 20, 32, 8),
          EDITTEXT(D::IDC_SOURCES, 50, 18, 50, 13, ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP),
          CONTROL("", D::IDC_SOURCES_SPIN, UPDOWN_CLASS, kSpin, 100, 18, 10, 13),
          LTEXT("Destinations", IDC_STATIC, 130, 20, 44, 8),
          EDITTEXT(D::IDC_DESTINATIONS, 176, 18, 50, 13, ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP),
          CONTROL("", D::IDC_DESTINATIONS_SPIN, UPDOWN_CLASS, kSpin, 226, 18, 10, 13),
          GROUPBOX("Levels", IDC_STATIC, 7, 44, 626, 156),
          CONTROL("", D::IDC_LEVELS, WC_LISTVIEW,
                  LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 14, 56, 556, 138),
          PUSHBUTTON("Add", D::IDC_ADD, 576, 56, 50, 14, WS_TABSTOP),
          PUSHBUTTON("Delete", D::IDC_DELETE, 576, 74, 50, 14, WS_TABSTOP),
          DEFPUSHBUTTON("OK", IDOK, 522, 206, 50, 14, WS_TABSTOP),
          PUSHBUTTON("Cancel", IDCANCEL, 583, 206, 50, 14, WS_TABSTOP),
      }};
  return t;
}

}  // namespace

CEditLevelsDialog::CEditLevelsDialog(const CLevelInfoArray& levels, int nSources, int nDestinations, int nMaxSources,
                                     int nMaxDestinations, BOOL bAddDelete, CWnd* pParent)
    : CDialog(EditLevelsTemplate(), pParent),
      m_nSources(nSources),
      m_nDestinations(nDestinations),
      m_nMaxSources(nMaxSources),
      m_nMaxDestinations(nMaxDestinations),
      m_bAddDelete(bAddDelete) {
  // No window exists yet, so this only stores the records; FillRows shows them later.
  m_list.SetLevels(levels);
  MapControl(EN_CHANGE, IDC_SOURCES, [this] { OnCountChange(IDC_SOURCES); });
  MapControl(EN_CHANGE, IDC_DESTINATIONS, [this] { OnCountChange(IDC_DESTINATIONS); });
  MapControl(EN_KILLFOCUS, IDC_SOURCES, [this] { OnCountKillFocus(IDC_SOURCES); });
  MapControl(EN_KILLFOCUS, IDC_DESTINATIONS, [this] { OnCountKillFocus(IDC_DESTINATIONS); });
  MapControl(BN_CLICKED, IDC_ADD, [this] { OnAdd(); });
  MapControl(BN_CLICKED, IDC_DELETE, [this] { OnDelete(); });
}

CEditLevelsDialog::~CEditLevelsDialog() = default;

INT_PTR CEditLevelsDialog::DoModal() {
  // The note comes first, every time, before the dialog shows.
  ShowMessageBox(GetParent(), logicalgrid::kLevelSizeNote, logicalgrid::kEditLevelsTitle, MB_ICONINFORMATION);
  return CDialog::DoModal();
}

BOOL CEditLevelsDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_list.SubclassDlgItem(IDC_LEVELS, this);
  if (!m_bAddDelete) {
    // The list reaches over the buttons' column.
    CRect list, add;
    // Window rectangles are in screen coordinates and MoveWindow takes the parent's client
    // coordinates, hence the conversions. In template units the list's right edge moves from 570
    // to 626, the right edge of Add.
    m_list.GetWindowRect(&list);
    GetDlgItem(IDC_ADD)->GetWindowRect(&add);
    ScreenToClient(&list);
    ScreenToClient(&add);
    list.right = add.right;
    m_list.MoveWindow(&list);
  }
  GetDlgItem(IDC_ADD)->ShowWindow(m_bAddDelete ? SW_SHOW : SW_HIDE);
  GetDlgItem(IDC_DELETE)->ShowWindow(m_bAddDelete ? SW_SHOW : SW_HIDE);
  m_list.SetupColumns(m_bAddDelete);
  m_list.FillRows();
  const int sources = m_nSources;
  const int destinations = m_nDestinations;
  // m_bReady is still FALSE here, so the EN_CHANGE these calls raise does not write the counts
  // back.
  SetDlgItemInt(IDC_SOURCES, static_cast<UINT>(sources));
  SetDlgItemInt(IDC_DESTINATIONS, static_cast<UINT>(destinations));
  m_bReady = TRUE;
  // Both calls also refresh the rows filled above. TRUE clamps the sizes: with a maximum of 16383,
  // a level of 20000 outputs drops to 16383.
  m_list.SetMaxOutputs(m_nMaxDestinations, TRUE);
  m_list.SetMaxInputs(m_nMaxSources, TRUE);
  // The spin ranges repeat the bounds that CheckCount enforces on typed numbers, at least 2
  // sources and 1 destination; change them together.
  if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_SOURCES_SPIN))) spin->SetRange32(2, m_nMaxSources);
  if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_DESTINATIONS_SPIN)))
    spin->SetRange32(1, m_nMaxDestinations);
  CenterWindow();
  return TRUE;
}

int CEditLevelsDialog::ReadCount(int nID) const {
  CString text;
  GetDlgItemText(nID, text);
  return static_cast<int>(std::strtoul(text, nullptr, 10));
}

void CEditLevelsDialog::OnCountChange(int nID) {
  if (!m_bReady) return;
  (nID == IDC_SOURCES ? m_nSources : m_nDestinations) = ReadCount(nID);
}

BOOL CEditLevelsDialog::CheckCount(int nID) {
  const bool sources = nID == IDC_SOURCES;
  const unsigned low = sources ? 2 : 1;
  const unsigned high = static_cast<unsigned>(sources ? m_nMaxSources : m_nMaxDestinations);
  CString text;
  GetDlgItemText(nID, text);
  const unsigned long value = std::strtoul(text, nullptr, 10);
  // Empty text gives 0, which is below either lower bound, so an empty edit is refused too.
  if (value >= low && value <= high) return TRUE;
  CString message;
  message.Format(sources ? logicalgrid::kSourcesRange : logicalgrid::kDestinationsRange, static_cast<int>(high));
  // The message box takes the focus from the edit, and the resulting EN_KILLFOCUS would start this
  // check again without the flag.
  m_bChecking = TRUE;
  HWND self = m_hWnd;
  ShowMessageBox(this, message, logicalgrid::kEditLogicalLevels, MB_ICONINFORMATION);
  // The box pumps messages, so the dialog can be destroyed while it is open; the handle, copied
  // beforehand, tells whether the object still exists.
  if (!FromHandlePermanent(self)) return FALSE;
  if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(nID))) {
    edit->SetFocus();
    edit->SetSel(0, -1);
  }
  m_bChecking = FALSE;
  return FALSE;
}

void CEditLevelsDialog::OnCountKillFocus(int nID) {
  if (m_bChecking) return;
  // Leaving for Cancel (or out of the program) asks nothing.
  CWnd* focus = CWnd::GetFocus();
  if (!focus || focus == GetDlgItem(IDCANCEL)) return;
  CheckCount(nID);
}

void CEditLevelsDialog::OnAdd() { m_list.AddNewLevel(); }

void CEditLevelsDialog::OnDelete() {
  // The last selected row, one level per click.
  int last = -1;
  POSITION pos = m_list.GetFirstSelectedItemPosition();
  while (pos) last = m_list.GetNextSelectedItem(pos);
  if (last >= 0) m_list.DeleteLevel(last);
}

void CEditLevelsDialog::OnOK() {
  CLevelInfoArray levels;
  m_list.GetLevels(levels);
  bool active = false;
  for (int i = 0; i < levels.GetSize(); ++i) active = active || levels[i].m_nActive;
  if (!active) {
    MessageBox(logicalgrid::kNoActiveLevel, nullptr, MB_OK);
    return;
  }
  // The flag keeps focus changes quiet during both checks. The && stops at the first failure, so
  // the user sees one message at a time.
  m_bChecking = TRUE;
  const BOOL counts = CheckCount(IDC_SOURCES) && CheckCount(IDC_DESTINATIONS);
  m_bChecking = FALSE;
  if (!counts) return;
  m_nSources = ReadCount(IDC_SOURCES);
  m_nDestinations = ReadCount(IDC_DESTINATIONS);
  CDialog::OnOK();
}

BOOL CEditLevelsDialog::OnHelpInfo(HELPINFO*) {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpTopic, HH_HELP_CONTEXT);
  return TRUE;
}
