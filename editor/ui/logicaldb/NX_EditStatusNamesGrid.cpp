/*
 * Shows and edits names in a grid whose cells come from a data source, with the column as level
 * and the row as physical input. A dirty flag for each name, held by the router image, decides
 * whether it is linked (flag clear) or the user's own. An edit passes through OnEditStart,
 * OnEditVerify and OnEditFinish, while the cell menu leads to linking, defaults and search. The
 * sizing hooks limit what the user drags, and SaveLayout copies the resulting sizes into the
 * preferences for the page to write. Source, preferences and sheet are raw pointers set from
 * outside and are tested before use.
 */
#include "editor/ui/logicaldb/NX_EditStatusNamesGrid.h"

#include <algorithm>
#include <cstdlib>

#include "common/RouterImage.h"
#include "editor/model/logicaldb/NX_EditStatusNamesPreferences.h"
#include "editor/ui/logicaldb/LogicalDatabaseSheet.h"
#include "editor/ui/logicaldb/LogicalGridTexts.h"
#include "editor/ui/logicaldb/NX_SearchLogGridDlg.h"
#include "editor/ui/logicaldb/NX_StatusNamesDataSource.h"
#include "platform/ui/Edit.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_EditStatusNamesGrid, CNX_EditGridBase)

CNX_EditStatusNamesGrid::CNX_EditStatusNamesGrid() : CNX_EditGridBase(kHelpTopic) {
  // The editor's completion request: nothing to complete here.
  MapMessage(WM_QUICKEN_COMPLETE, [](WPARAM, LPARAM) -> LRESULT { return 1; });
}

CNX_EditStatusNamesGrid::~CNX_EditStatusNamesGrid() = default;

void CNX_EditStatusNamesGrid::OnSetup() {
  CNX_EditGridBase::OnSetup();
  SetUniformRowHeight(TRUE);
  EnableCellOverLap(TRUE);
}

void CNX_EditStatusNamesGrid::SaveLayout() {
  if (!m_pPreferences) return;
  m_pPreferences->SetSideHeadingColumnWidth(GetSH_ColWidth(-1));
  m_pPreferences->SetTopHeadingHeight(GetTH_Height());
  m_pPreferences->SetSideHeadingWidth(GetSH_Width());
  // Row 0 can stand for all rows because OnSetup makes the row height uniform.
  m_pPreferences->SetDefaultRowHeight(GetRowHeight(0));
  for (int c = 0; c < m_pPreferences->GetColumnCount(); ++c) m_pPreferences->SetColumnWidth(c, GetColWidth(c));
}

void CNX_EditStatusNamesGrid::RestoreGridDefaults() {
  // The defaults must be in the preferences before the source applies them to the grid.
  if (m_pPreferences) m_pPreferences->SetDefaults();
  if (m_pSource) m_pSource->ApplyPreferences();
  if (m_pSheet) m_pSheet->ShowStatusNamesNote();
  RedrawAll();
}

void CNX_EditStatusNamesGrid::ToggleLink(int nLevel, long nPhysical) {
  CRouterImage* image = m_pSource ? m_pSource->GetRouterImage() : nullptr;
  if (!image) return;
  CNX_StatusNames& names = image->GetStatusNames();
  if (names.IsDirty(nLevel, nPhysical)) {
    // The flag is cleared before the refresh so that the refresh already counts this name as
    // linked.
    names.SetDirty(nLevel, nPhysical, 0);
    image->RefreshLinkedStatusNames();
  } else {
    names.SetDirty(nLevel, nPhysical, 1);
  }
}

void CNX_EditStatusNamesGrid::OpenFindDialog() {
  // Row -1 is the top heading, so the dialog receives the title of the current column.
  CNX_EditGridBase::OpenFindDialog(CNX_SearchLogGridDlg::kStatusNamesGrid, QuickGetText(CUGCtrl::GetCurrentCol(), -1));
}

void CNX_EditStatusNamesGrid::FindNext(CNX_SearchLogGridDlg& dlg) {
  const int col = CUGCtrl::GetCurrentCol();
  CString what = dlg.GetFindWhat();
  what.Trim();
  long found = -1;
  if (!dlg.IsSearchByName()) {
    // The user counts rows from 1: "12" finds row 11. Text that does not start with a number gives
    // 0 from atol and ends in the message below, as does a number past the last row.
    const long n = std::atol(what);
    if (n >= 1 && n <= GetNumberRows()) found = n - 1;
  } else {
    found = FindRowByText(col, what, dlg.GetMatchCase(), dlg.GetMatchWholeWord(), dlg.IsSearchDown());
  }
  if (found < 0) {
    MessageBox(logicalgrid::kNoItemsFound);
    return;
  }
  ShowFoundRow(col, found);
}

// A drag to 20 gives 50, and one to 400 gives 300.
void CNX_EditStatusNamesGrid::OnColSizing(int, int* width) { *width = std::clamp(*width, 50, 300); }

// Keeps the columns equally wide: dragging one to 120 sets the others to 120 as well. The dragged
// column is skipped.
void CNX_EditStatusNamesGrid::OnColSized(int col, int* width) {
  for (int c = 0; c < GetNumberCols(); ++c)
    if (c != col) SetColWidth(c, *width);
}

void CNX_EditStatusNamesGrid::OnRowSizing(long, int* height) { *height = std::clamp(*height, 20, 300); }

void CNX_EditStatusNamesGrid::OnTopHdgSizing(int* height) { *height = std::clamp(*height, 25, 70); }

void CNX_EditStatusNamesGrid::OnSideHdgSizing(int* width) { *width = std::clamp(*width, 25, 500); }

// FindNext searches the current column by text, so an open find dialog has its title changed along
// with the column.
void CNX_EditStatusNamesGrid::OnColChange(int, int newcol) {
  if (CNX_SearchLogGridDlg* find = GetFindDialog()) find->SetColumnTitle(QuickGetText(newcol, -1));
}

void CNX_EditStatusNamesGrid::OnLClicked(int col, long row, int updn, RECT*, POINT*, int) {
  // Acts only when updn is zero, so a press and its release start one edit and not two.
  if (!updn && m_pSource && m_pSource->IsEditable(col, row)) StartEdit();
}

void CNX_EditStatusNamesGrid::OnSH_LClicked(int, long row, int updn, RECT*, POINT*, BOOL) {
  if (!updn) GotoRow(row);
}

int CNX_EditStatusNamesGrid::OnEditStart(int col, long row, CWnd** edit) {
  // Tested again here because an edit may begin by another way than the click handled in
  // OnLClicked.
  if (!m_pSource || !m_pSource->IsEditable(col, row)) return FALSE;
  if (auto* e = edit ? dynamic_cast<CEdit*>(*edit) : nullptr) e->SetLimitText(kMaxName);
  return TRUE;
}

int CNX_EditStatusNamesGrid::OnEditVerify(int, long, CWnd* edit, UINT* vcKey) {
  // Without a key there is nothing to check and the edit goes on.
  return vcKey ? AcceptTypedCharacter(edit, *vcKey) : TRUE;
}

int CNX_EditStatusNamesGrid::OnEditFinish(int, long, CWnd* edit, LPCSTR string, BOOL cancelFlag) {
  // A cancelled edit skips the text check, so the user can leave the editor even when the text
  // would be refused.
  return cancelFlag || AcceptFinishedText(edit, string);
}

int CNX_EditStatusNamesGrid::OnMenuStart(int col, long row, int section) {
  // Emptied first, or the items would pile up each time the menu opens.
  EmptyMenu();
  if (section != UG_GRID || col < 0 || row < 0 || !m_pSource) return FALSE;
  CRouterImage* image = m_pSource->GetRouterImage();
  const BOOL linked = image && !image->GetStatusNames().IsDirty(col, row);
  AddMenuItem(kLink, logicalgrid::kLinkStatusName, linked);
  AddMenuItem(0, nullptr);
  AddMenuItem(kRestoreDefaults, logicalgrid::kRestoreGridDefaults);
  AddMenuItem(0, nullptr);
  AddMenuItem(kFind, logicalgrid::kFindPlain);
  return TRUE;
}

void CNX_EditStatusNamesGrid::OnMenuCommand(int col, long row, int section, int item) {
  if (section != UG_GRID) return;
  switch (item) {
    case kRestoreDefaults: RestoreGridDefaults(); break;
    case kLink:
      ToggleLink(col, row);
      RedrawCell(col, row);
      break;
    case kFind: OpenFindDialog(); break;
    default: break;
  }
}
