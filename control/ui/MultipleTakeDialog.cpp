/*
 * Fills two list boxes, destinations and sources, from name and number vectors that must be set
 * before the dialog opens. Each row carries its number as item data, so later steps read names and
 * numbers back from the lists, not from the vectors. Picking a source updates the source fields
 * and the title at once, while the destinations are collected only at OK.
 */
#include "control/ui/MultipleTakeDialog.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CMultipleTakeDialog, CDialog)

namespace {

const DialogTemplate& MultipleTakeTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      CMultipleTakeDialog::IDD,
      "Multiple Take",
      303,
      149,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          GROUPBOX("Destinations", IDC_STATIC, 7, 7, 140, 114),
          LISTBOX(CMultipleTakeDialog::IDC_DEST_LIST, 13, 18, 128, 98,
                  LBS_EXTENDEDSEL | WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOINTEGRALHEIGHT),
          GROUPBOX("Sources", IDC_STATIC, 156, 7, 140, 114),
          LISTBOX(CMultipleTakeDialog::IDC_SOURCE_LIST, 162, 18, 128, 98,
                  LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOINTEGRALHEIGHT),
          DEFPUSHBUTTON("OK", IDOK, 190, 128, 50, 14),
          PUSHBUTTON("Cancel", IDCANCEL, 246, 128, 50, 14),
      }};
  return t;
}

}  // namespace

CMultipleTakeDialog::CMultipleTakeDialog(CWnd* pParent) : CDialog(MultipleTakeTemplate(), pParent) {
  MapControl(LBN_SELCHANGE, IDC_SOURCE_LIST, &CMultipleTakeDialog::OnSourceChanged);
}

void CMultipleTakeDialog::FormatTitle() {
  m_title.Format("Take Multiple Destinations to %s", m_sourceName.GetString());
  SetWindowText(m_title);
}

BOOL CMultipleTakeDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  FormatTitle();
  auto* dests = static_cast<CListBox*>(GetDlgItem(IDC_DEST_LIST));
  auto* sources = static_cast<CListBox*>(GetDlgItem(IDC_SOURCE_LIST));
  for (size_t i = 0; i < m_destinationNames.size(); ++i) {
    const int row = dests->AddString(m_destinationNames[i]);
    // The names decide how many rows there are, and a name without a matching number gets -1.
    // Three names with the numbers 4 and 7 give rows carrying 4, 7 and -1.
    dests->SetItemData(row, static_cast<DWORD_PTR>(i < m_destinationNumbers.size() ? m_destinationNumbers[i] : -1));
  }
  for (size_t i = 0; i < m_sourceNames.size(); ++i) {
    const int row = sources->AddString(m_sourceNames[i]);
    sources->SetItemData(row, static_cast<DWORD_PTR>(i < m_sourceNumbers.size() ? m_sourceNumbers[i] : -1));
  }
  // SelectString answers a negative value when no row matches, so an empty or unknown name falls
  // back to the first row.
  if (m_sourceName.IsEmpty() || sources->SelectString(-1, m_sourceName) < 0) sources->SetCurSel(0);
  return TRUE;
}

void CMultipleTakeDialog::OnSourceChanged() {
  auto* sources = static_cast<CListBox*>(GetDlgItem(IDC_SOURCE_LIST));
  const int row = sources->GetCurSel();
  if (row < 0) return;
  sources->GetText(row, m_sourceName);
  m_sourceNumber = static_cast<int>(sources->GetItemData(row));
  FormatTitle();
}

void CMultipleTakeDialog::OnOK() {
  auto* dests = static_cast<CListBox*>(GetDlgItem(IDC_DEST_LIST));
  // Cleared first so that a second run does not add to the choices of the first. Both vectors then
  // grow in step, and stay empty when no row is selected.
  m_chosenNames.clear();
  m_chosenNumbers.clear();
  for (int i = 0; i < dests->GetCount(); ++i) {
    // GetSel is 0 for an unselected row and negative (LB_ERR) on failure; both are skipped.
    if (dests->GetSel(i) <= 0) continue;
    CString name;
    dests->GetText(i, name);
    m_chosenNames.push_back(name);
    m_chosenNumbers.push_back(static_cast<int>(dests->GetItemData(i)));
  }
  EndDialog(IDOK);
}

BOOL CMultipleTakeDialog::OnHelpInfo(HELPINFO*) {
  CWnd* main = AfxGetMainWnd();
  HtmlHelp(main ? main->GetSafeHwnd() : 0, "Pellum.chm", HH_HELP_CONTEXT, 153);
  return TRUE;
}
