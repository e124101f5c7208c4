/*
 * Expands level ranges into one list row per number and shows inputs and outputs side by side. The
 * constructors copy what they are given and Init creates the two list objects, but rows appear
 * only in OnInitDialog, once the list controls exist. Fill builds the label texts and hands a heap
 * record for each row to the list. Sorting compares those records through the item data, not the
 * texts in the control.
 */
#include "editor/ui/families/stravel/ProtocolXMLViewIO.h"

#include "editor/base/support/NX_EditorContext.h"
#include "editor/widgets/SortHelper.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CProtocolXMLSortedAllowList, CSortedListCtrl)
IMPLEMENT_DYNAMIC(CProtocolXMLViewIO, CDialog)

namespace {

using ViewIODlg = CProtocolXMLViewIO;

const DialogTemplate& ViewTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      ViewIODlg::IDD,
      "Input & Output Ranges",
      330,
      200,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          GROUPBOX("Inputs", ViewIODlg::IDC_INPUTS_GROUP, 7, 7, 154, 166),
          CONTROL("", ViewIODlg::IDC_INPUTS, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 14, 19,
                  140, 148),
          GROUPBOX("Outputs", ViewIODlg::IDC_OUTPUTS_GROUP, 169, 7, 154, 166),
          CONTROL("", ViewIODlg::IDC_OUTPUTS, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 176,
                  19, 140, 148),
          DEFPUSHBUTTON("OK", IDOK, 273, 179, 50, 14, WS_TABSTOP),
      }};
  return t;
}

}  // namespace

int CProtocolXMLSortedAllowList::AddRow(CProtocolXMLItemInfo* pInfo) {
  const int nItem = InsertItem(GetItemCount(), pInfo->m_strLevel);
  SetItemText(nItem, 1, pInfo->m_strObject);
  // CompareItems gets this pointer back, so the record must live as long as its row.
  SetItemData(nItem, reinterpret_cast<DWORD_PTR>(pInfo));
  return nItem;
}

int CProtocolXMLSortedAllowList::CompareItems(LPARAM lParam1, LPARAM lParam2) {
  const auto* a = reinterpret_cast<const CProtocolXMLItemInfo*>(lParam1);
  const auto* b = reinterpret_cast<const CProtocolXMLItemInfo*>(lParam2);
  if (!a || !b) return 0;
  // Natural order compares digit runs as numbers, so "2 - [IN 3]" comes before "10 - [IN 11]". The
  // helper is built once, at the first comparison.
  static const CSortHelper natural(CSortHelper::kNatural);
  int n = 0;
  if (GetSortColumn() == 0) n = natural.CompareText(a->m_strLevel, b->m_strLevel);
  else if (GetSortColumn() == 1) n = natural.CompareText(a->m_strObject, b->m_strObject);
  // Reduced to -1, 0 or 1 first, so that the negation for descending order is exact. A column
  // other than 0 and 1 leaves 0, so its rows count as equal.
  n = n < 0 ? -1 : (n > 0 ? 1 : 0);
  return IsSortAscending() ? n : -n;
}

CProtocolXMLViewIO::CProtocolXMLViewIO(CWnd* pParent) : CDialog(ViewTemplate(), pParent) { Init(); }

CProtocolXMLViewIO::CProtocolXMLViewIO(const std::vector<LevelRange>& inputs, const std::vector<LevelRange>& outputs,
                                       CWnd* pParent)
    : CDialog(ViewTemplate(), pParent), m_inputRanges(inputs), m_outputRanges(outputs) {
  Init();
}

CProtocolXMLViewIO::CProtocolXMLViewIO(const ConnectionEntry& entry, CWnd* pParent)
    : CDialog(ViewTemplate(), pParent), m_entry(entry) {
  Init();
}

CProtocolXMLViewIO::~CProtocolXMLViewIO() = default;

void CProtocolXMLViewIO::Init() {
  m_pInputs = std::make_unique<CProtocolXMLSortedAllowList>();
  m_pOutputs = std::make_unique<CProtocolXMLSortedAllowList>();
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT {
               // The topic is opened directly from the application object; without one the message
               // still counts as handled.
               if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpTopic, HH_HELP_CONTEXT);
               return TRUE;
             }));
}

int CProtocolXMLViewIO::Fill(CProtocolXMLSortedAllowList& list, const std::vector<LevelRange>& ranges, bool bInputs) {
  const CNX_EditorContext& ctx = GetEditorContext();
  int nRows = 0;
  for (const LevelRange& range : ranges) {
    CString levelName, levelText;
    // The level text is built once and shared by all rows of the range. Without a name it is the
    // bare number.
    if (ctx.GetLevelName(range.nLevel, levelName) && !levelName.IsEmpty())
      levelText.Format("%d - [%s]", range.nLevel, levelName.GetString());
    else levelText.Format("%d", range.nLevel);
    // Both ends belong to the range: 3 to 5 gives three rows, and a start above the end gives
    // none.
    for (int j = range.nStart; j <= range.nEnd; ++j) {
      CString name, text;
      const BOOL bNamed = bInputs ? ctx.GetSourceName(j, name) : ctx.GetDestinationName(j, name);
      // A named number 3 reads "3 - [name]". Without a name the bracket holds the number counted
      // from one, so input 3 reads "3 - [IN 4]" and output 3 "3 - [OUT 4]".
      if (bNamed && !name.IsEmpty()) text.Format("%d - [%s]", j, name.GetString());
      else text.Format(bInputs ? "%d - [IN %d]" : "%d - [OUT %d]", j, j + 1);
      list.AddRow(new CProtocolXMLItemInfo(levelText, text));
      ++nRows;
    }
  }
  return nRows;
}

BOOL CProtocolXMLViewIO::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pInputs->SubclassDlgItem(IDC_INPUTS, this);
  m_pOutputs->SubclassDlgItem(IDC_OUTPUTS, this);
  CRect client;
  m_pInputs->GetClientRect(&client);
  // Measured on the input list and used for both, which works because the template gives them the
  // same size.
  const int nWidth = client.Width() / 2;
  m_pInputs->InsertColumn(0, "Level", LVCFMT_LEFT, nWidth);
  m_pInputs->InsertColumn(1, "Input", LVCFMT_LEFT, nWidth);
  m_pOutputs->InsertColumn(0, "Level", LVCFMT_LEFT, nWidth);
  m_pOutputs->InsertColumn(1, "Output", LVCFMT_LEFT, nWidth);
  m_nInputRows = Fill(*m_pInputs, m_inputRanges, true);
  m_nOutputRows = Fill(*m_pOutputs, m_outputRanges, false);
  // Sorted after filling, as AddRow appends its rows in range order.
  m_pInputs->SortByColumn(0, TRUE);
  m_pOutputs->SortByColumn(0, TRUE);
  return TRUE;
}
