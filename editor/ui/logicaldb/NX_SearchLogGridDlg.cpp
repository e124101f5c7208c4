#include "editor/ui/logicaldb/NX_SearchLogGridDlg.h"

#include "editor/ui/logicaldb/LogGridSearch.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_SearchLogGridDlg, CDialog)

namespace {

using SearchDlg = CNX_SearchLogGridDlg;

const DialogTemplate& SearchTemplate() {
  using namespace dlg;
  // The first search-type button's resource text; the mode relabels it.
  static const DialogTemplate t{
      SearchDlg::IDD, "Find", 260, 92, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("Find What:", IDC_STATIC, 7, 9, 40, 8),
          EDITTEXT(SearchDlg::IDC_FIND_WHAT, 50, 7, 140, 12, ES_AUTOHSCROLL | WS_TABSTOP),
          GROUPBOX("Search Type", SearchDlg::IDC_SEARCH_TYPE, 7, 25, 90, 38),
          AUTORADIOBUTTON("Logical Destination", SearchDlg::IDC_BY_NUMBER, 12, 36, 82, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("Logical Name", SearchDlg::IDC_BY_NAME, 12, 49, 82, 10),
          GROUPBOX("Direction", SearchDlg::IDC_DIRECTION, 102, 25, 88, 38),
          AUTORADIOBUTTON("Up", SearchDlg::IDC_UP, 107, 36, 40, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("Down", SearchDlg::IDC_DOWN, 107, 49, 40, 10),
          AUTOCHECKBOX("Match Whole Word", SearchDlg::IDC_MATCH_WHOLE_WORD, 7, 68, 90, 10, WS_GROUP | WS_TABSTOP),
          AUTOCHECKBOX("Match Case", SearchDlg::IDC_MATCH_CASE, 7, 79, 90, 10, WS_TABSTOP),
          DEFPUSHBUTTON("Find Next", SearchDlg::IDC_FIND_NEXT, 200, 7, 53, 14, WS_GROUP),
          PUSHBUTTON("Cancel", IDCANCEL, 200, 25, 53, 14),
      }};
  return t;
}

// The items that only the name search uses.
constexpr int kNameSearchItems[] = {SearchDlg::IDC_DIRECTION, SearchDlg::IDC_UP, SearchDlg::IDC_DOWN,
                                    SearchDlg::IDC_MATCH_WHOLE_WORD, SearchDlg::IDC_MATCH_CASE};

}  // namespace

CNX_SearchLogGridDlg::CNX_SearchLogGridDlg(ILogGridSearch* pGrid, int nMode)
    : CDialog(SearchTemplate(), nullptr), m_pGrid(pGrid), m_nMode(nMode) {
  MapCommand(IDC_BY_NUMBER, &CNX_SearchLogGridDlg::ChooseNumberSearch);
  MapCommand(IDC_BY_NAME, &CNX_SearchLogGridDlg::ChooseNameSearch);
  MapCommand(IDC_FIND_NEXT, [this] {
    if (m_pGrid) m_pGrid->FindNext(*this);
  });
  MapMessage(WM_COMMANDHELP, [this](WPARAM, LPARAM) -> LRESULT {
    if (m_pGrid) m_pGrid->ShowSearchHelp();
    return TRUE;
  });
}

CNX_SearchLogGridDlg::~CNX_SearchLogGridDlg() {
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CNX_SearchLogGridDlg::CreateModeless(CWnd* pParentWnd) {
  m_pParentWnd = pParentWnd;
  return CreateIndirect(SearchTemplate(), pParentWnd);
}

void CNX_SearchLogGridDlg::SetColumnTitle(const char* lpszHeading) {
  SetWindowText(CString("Searching the ") + (lpszHeading ? lpszHeading : "") + " column");
}

BOOL CNX_SearchLogGridDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  static const char* const kLabels[] = {"Logical Source", "Logical Destination", "Logical Level"};
  if (m_nMode >= kSourceGrid && m_nMode <= kStatusNamesGrid) SetDlgItemText(IDC_BY_NUMBER, kLabels[m_nMode]);
  CheckDlgButton(IDC_BY_NUMBER, 1);
  ChooseNumberSearch();
  return TRUE;
}

void CNX_SearchLogGridDlg::ChooseNumberSearch() {
  CheckDlgButton(IDC_BY_NAME, 0);
  for (int id : kNameSearchItems) {
    if (id != IDC_DIRECTION) CheckDlgButton(id, 0);
    EnableItem(id, FALSE);
  }
  if (CWnd* edit = GetDlgItem(IDC_FIND_WHAT)) {
    edit->SetWindowText("");
    edit->ModifyStyle(0, ES_NUMBER);
  }
}

void CNX_SearchLogGridDlg::ChooseNameSearch() {
  CheckDlgButton(IDC_BY_NUMBER, 0);
  CheckDlgButton(IDC_DOWN, 1);
  CheckDlgButton(IDC_UP, 0);
  CheckDlgButton(IDC_MATCH_WHOLE_WORD, 0);
  CheckDlgButton(IDC_MATCH_CASE, 0);
  for (int id : kNameSearchItems) EnableItem(id, TRUE);
  if (CWnd* edit = GetDlgItem(IDC_FIND_WHAT)) {
    edit->SetWindowText("");
    edit->ModifyStyle(ES_NUMBER, 0);
  }
}

void CNX_SearchLogGridDlg::EnableItem(int nID, BOOL bEnable) {
  if (CWnd* item = GetDlgItem(nID)) item->EnableWindow(bEnable);
}

CString CNX_SearchLogGridDlg::GetFindWhat() const {
  CString text;
  if (CWnd* edit = GetDlgItem(IDC_FIND_WHAT)) edit->GetWindowText(text);
  return text;
}

BOOL CNX_SearchLogGridDlg::IsSearchByName() const { return IsDlgButtonChecked(IDC_BY_NAME) != 0; }
BOOL CNX_SearchLogGridDlg::IsSearchUp() const { return IsDlgButtonChecked(IDC_UP) != 0; }
BOOL CNX_SearchLogGridDlg::IsSearchDown() const { return IsDlgButtonChecked(IDC_DOWN) != 0; }
BOOL CNX_SearchLogGridDlg::GetMatchWholeWord() const { return IsDlgButtonChecked(IDC_MATCH_WHOLE_WORD) != 0; }
BOOL CNX_SearchLogGridDlg::GetMatchCase() const { return IsDlgButtonChecked(IDC_MATCH_CASE) != 0; }

// Cancel closes the window; the grid that owns the object deletes it.
void CNX_SearchLogGridDlg::OnCancel() { DestroyWindow(); }

// F1 goes to the grid, which opens its own help topic.
BOOL CNX_SearchLogGridDlg::OnHelpInfo(HELPINFO*) {
  if (m_pGrid) m_pGrid->ShowSearchHelp();
  return TRUE;
}
