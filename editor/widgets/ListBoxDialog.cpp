/*
 * Lists the numbers a caller has stored, one formatted line for each. The caller fills the title,
 * the array and the paired flag first, because OnInitDialog reads them once: it sorts the array
 * and then adds the lines. FormatNumber is static and needs no dialog.
 */
#include "editor/widgets/ListBoxDialog.h"

#include "editor/widgets/SortHelper.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CListBoxDialog, CDialog)

namespace {

const DialogTemplate& ListTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      CListBoxDialog::IDD, "Unassign Probel Ports...", 150, 170, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LISTBOX(CListBoxDialog::IDC_LIST, 7, 7, 136, 136,
                  LBS_NOSEL | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
          DEFPUSHBUTTON("OK", IDOK, 50, 149, 50, 14),
      }};
  return t;
}

}  // namespace

CListBoxDialog::CListBoxDialog(CWnd* pParent) : CDialog(ListTemplate(), pParent) {
  MapMessage(WM_COMMANDHELP, &CListBoxDialog::OnCommandHelp);
}

CListBoxDialog::~CListBoxDialog() = default;

CString CListBoxDialog::FormatNumber(WORD wNumber, BOOL bPaired) {
  // Adding in int keeps the largest WORD from wrapping: 65535 becomes 65536, not 0.
  const int n = wNumber + 1;
  CString line;
  // The 1 is added before the split: a stored 4100 gives n = 4101 (0x1005), shown as "1-5".
  if (bPaired)
    line.Format("%d-%d", n >> 12, n & 0xFFF);
  else
    line.Format("%d", n);
  return line;
}

BOOL CListBoxDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(m_strTitle);
  CSortHelper sorter;
  sorter.SortIds(m_arNumbers);
  // A missing control or one of another class yields null, and the list is then left unfilled.
  if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_LIST))) {
    list->ResetContent();
    for (INT_PTR i = 0; i < m_arNumbers.GetSize(); ++i) list->AddString(FormatNumber(m_arNumbers[i], m_bPaired));
  }
  return TRUE;
}

BOOL CListBoxDialog::OnHelpInfo(HELPINFO*) {
  OnCommandHelp(0, 0);
  return TRUE;
}

LRESULT CListBoxDialog::OnCommandHelp(WPARAM, LPARAM) {
  if (CWinApp* app = AfxGetApp()) app->WinHelp(kHelpContext, HELP_CONTEXT);
  return TRUE;
}
