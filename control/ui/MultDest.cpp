/*
 * Lets the operator pick several salvos and destinations at once, with a check box that applies to
 * the whole choice. The caller adds entries before showing the dialog; OnInitDialog puts them in
 * the two lists, OnOK copies the selection into members, and the getters hand out those copies
 * once the window is gone. Results are positions in the order the entries were added, not list
 * rows.
 */
#include "control/ui/MultDest.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CMultDest, CDialog)

namespace {

const DialogTemplate& MultDestTemplate() {
  using namespace dlg;
  // Extended selection allows several rows at once, which SelItemRange also depends on.
  constexpr DWORD kList = LBS_EXTENDEDSEL | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_TABSTOP;
  static const DialogTemplate t{
      CMultDest::IDD,
      "Lock Multiple Destinations",
      148,
      161,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("Salvos", CMultDest::IDC_SALVOS_LABEL, 7, 7, 64, 8),
          LISTBOX(CMultDest::IDC_SALVO_LIST, 7, 17, 64, 100, kList),
          LTEXT("Destinations", CMultDest::IDC_DESTS_LABEL, 77, 7, 64, 8),
          LISTBOX(CMultDest::IDC_DEST_LIST, 77, 17, 64, 100, kList),
          AUTOCHECKBOX("Unlock Selected Items", CMultDest::IDC_CHECK, 7, 122, 134, 10),
          AUTORADIOBUTTON("All Destinations", CMultDest::IDC_ALL_DESTINATIONS, 7, 122, 64, 10).Hidden().Disabled(),
          AUTORADIOBUTTON("Salvo Destinations", CMultDest::IDC_SALVO_DESTINATIONS, 77, 122, 64, 10)
              .Hidden()
              .Disabled(),
          DEFPUSHBUTTON("OK", IDOK, 7, 140, 64, 14),
          PUSHBUTTON("Cancel", IDCANCEL, 77, 140, 64, 14),
      }};
  return t;
}

void ReadChosen(CWnd* list, std::vector<unsigned>& out) {
  auto* box = static_cast<CListBox*>(list);
  out.clear();
  if (!box) return;
  // GetSel gives a negative value on an error, so only a positive one counts as selected. The
  // numbers come out in row order.
  for (int i = 0; i < box->GetCount(); ++i)
    if (box->GetSel(i) > 0) out.push_back(static_cast<unsigned>(box->GetItemData(i)));
}

}  // namespace

CMultDest::CMultDest(CWnd* pParent) : CDialog(MultDestTemplate(), pParent) {}

void CMultDest::AddEntries(const char* salvoEntry, const std::vector<CString>& destinationEntries) {
  // A null salvo is stored as an empty entry, so each call takes exactly one salvo position, while
  // destinations are numbered on across calls.
  m_salvoEntries.emplace_back(salvoEntry ? salvoEntry : "");
  for (const CString& d : destinationEntries) m_destinationEntries.push_back(d);
}

int CMultDest::GetChosenSalvos(std::vector<unsigned>& out) const {
  out = m_chosenSalvos;
  return static_cast<int>(out.size());
}

int CMultDest::GetChosenDestinations(std::vector<unsigned>& out) const {
  out = m_chosenDestinations;
  return static_cast<int>(out.size());
}

BOOL CMultDest::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* salvos = static_cast<CListBox*>(GetDlgItem(IDC_SALVO_LIST));
  auto* dests = static_cast<CListBox*>(GetDlgItem(IDC_DEST_LIST));
  for (size_t i = 0; i < m_salvoEntries.size(); ++i) {
    // Empty entries get no row but keep their number. With the entries "A", "" and "C", rows 0 and
    // 1 carry the item data 0 and 2.
    if (m_salvoEntries[i].IsEmpty()) continue;
    const int row = salvos->AddString(m_salvoEntries[i]);
    salvos->SetItemData(row, static_cast<DWORD_PTR>(i));
  }
  for (size_t i = 0; i < m_destinationEntries.size(); ++i) {
    if (m_destinationEntries[i].IsEmpty()) continue;
    const int row = dests->AddString(m_destinationEntries[i]);
    dests->SetItemData(row, static_cast<DWORD_PTR>(i));
  }
  // The two radio buttons of the template are not used.
  for (int id : {IDC_ALL_DESTINATIONS, IDC_SALVO_DESTINATIONS}) {
    if (CWnd* w = GetDlgItem(id)) {
      w->ShowWindow(SW_HIDE);
      w->EnableWindow(FALSE);
    }
  }
  // Both lists open with nothing chosen, so only rows the operator picks are reported.
  salvos->SelItemRange(FALSE, 0, salvos->GetCount() - 1);
  dests->SelItemRange(FALSE, 0, dests->GetCount() - 1);
  SetWindowText(m_title);
  SetDlgItemText(IDC_CHECK, m_checkCaption);
  CheckDlgButton(IDC_CHECK, BST_UNCHECKED);
  return TRUE;
}

void CMultDest::OnOK() {
  // The lists and the check box have to be read before the dialog ends, because their contents go
  // with the window.
  ReadChosen(GetDlgItem(IDC_SALVO_LIST), m_chosenSalvos);
  ReadChosen(GetDlgItem(IDC_DEST_LIST), m_chosenDestinations);
  m_checked = IsDlgButtonChecked(IDC_CHECK) == BST_CHECKED ? 1 : 0;
  EndDialog(IDOK);
}

UINT CMultDest::HelpTopic() const {
  // While the window exists the topic follows the box as it stands now; otherwise it follows the
  // state stored by OnOK. In lock mode a checked box gives topic 124 and a clear one 123.
  const bool checked = GetSafeHwnd() ? IsDlgButtonChecked(IDC_CHECK) == BST_CHECKED : m_checked != 0;
  if (m_lockMode) return checked ? 124 : 123;
  return checked ? 1 : 125;
}

BOOL CMultDest::OnHelpInfo(HELPINFO*) {
  CWnd* main = AfxGetMainWnd();
  HtmlHelp(main ? main->GetSafeHwnd() : 0, "Pellum.chm", HH_HELP_CONTEXT, HelpTopic());
  return TRUE;
}
