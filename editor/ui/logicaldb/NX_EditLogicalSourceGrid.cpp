/*
 * Specialises the logical grid for sources: the overrides hand the base class the counts, texts,
 * error marks and menu commands, and pass changes on to the router image. Whether level cells
 * stand for status names or physical indexes is a flag in the sources preferences, read afresh
 * wherever it matters, so the menu, the mouse handlers and the drawing follow one setting.
 * Commands offered by AddStatusItems come back through OnOwnCommand. Changes that can alter
 * warnings, from the warning dialog or the preferences dialog, go into the preferences first and
 * are followed by a recheck.
 */
#include "editor/ui/logicaldb/NX_EditLogicalSourceGrid.h"

#include "common/LogicalSource.h"
#include "common/RouterImage.h"
#include "editor/model/logicaldb/NX_EditSourcesPreferences.h"
#include "editor/model/logicaldb/NX_LogicalDatabaseErrors.h"
#include "editor/ui/logicaldb/LogicalDatabaseSheet.h"
#include "editor/ui/logicaldb/LogicalGridTexts.h"
#include "editor/ui/logicaldb/NX_EditSourcePreferences.h"
#include "editor/ui/logicaldb/NX_LogicalDatabaseDataSource.h"
#include "editor/ui/logicaldb/NX_PromptOnDoubleClickStatusName.h"
#include "editor/ui/logicaldb/NX_ResuedSourceWarning.h"
#include "platform/ui/UGDefs.h"

IMPLEMENT_DYNAMIC(CNX_EditLogicalSourceGrid, CNX_EditLogicalGrid)

CNX_EditLogicalSourceGrid::CNX_EditLogicalSourceGrid() : CNX_EditLogicalGrid(kSources, kHelpTopic) {}

CNX_EditLogicalSourceGrid::~CNX_EditLogicalSourceGrid() = default;

// The cast yields null when there are no preferences or they are of another kind; the grid then
// counts as showing indexes.
BOOL CNX_EditLogicalSourceGrid::ShowsStatusNames() const {
  const auto* prefs = dynamic_cast<const CNX_EditSourcesPreferences*>(m_pPreferences);
  return prefs && prefs->GetShowStatusNames();
}

// The flag is written straight into the live preferences, and the full redraw follows because the
// mode affects every level cell, not just the current one.
void CNX_EditLogicalSourceGrid::SetStatusNamesShown(BOOL bShown) {
  if (auto* prefs = dynamic_cast<CNX_EditSourcesPreferences*>(m_pPreferences)) prefs->SetShowStatusNames(bShown);
  RedrawAll();
}

int CNX_EditLogicalSourceGrid::ItemCount() const { return Image() ? Image()->GetSourceCount() : 0; }

const char* CNX_EditLogicalSourceGrid::MaxItemsText() const { return logicalgrid::kMaxSources; }

const char* CNX_EditLogicalSourceGrid::MinItemsText() const { return logicalgrid::kMinSources; }

const char* CNX_EditLogicalSourceGrid::HowManyText() const { return logicalgrid::kHowManySources; }

const char* CNX_EditLogicalSourceGrid::ConfirmDeleteText() const { return logicalgrid::kConfirmDeleteSource; }

void CNX_EditLogicalSourceGrid::AddItems(int nCount) { Image()->AddSources(nCount); }

void CNX_EditLogicalSourceGrid::DeleteItem(int nItem) { Image()->DeleteSource(nItem); }

int CNX_EditLogicalSourceGrid::PhysicalCount(int nLevel) const { return Image()->GetPhysicalSourceCount(nLevel); }

const char* CNX_EditLogicalSourceGrid::AddText() const { return logicalgrid::kAddSources; }

const char* CNX_EditLogicalSourceGrid::DeleteText() const { return logicalgrid::kDeleteSource; }

CString CNX_EditLogicalSourceGrid::DescribeError(int nItem, int nLevel) const {
  return m_pSource->GetErrors()->DescribeSourceError(nItem, nLevel);
}

// Any nonzero error code marks the cell. Without a data source there is no mark, so this can be
// asked before one is attached.
BOOL CNX_EditLogicalSourceGrid::HasErrorMark(int nItem, int nLevel) const {
  const CNX_LogicalDatabaseErrors* errors = m_pSource ? m_pSource->GetErrors() : nullptr;
  return errors && errors->GetSourceError(nItem, nLevel) != 0;
}

BOOL CNX_EditLogicalSourceGrid::HasWarningMark(int nItem, int nLevel) const {
  const CNX_LogicalDatabaseErrors* errors = m_pSource ? m_pSource->GetErrors() : nullptr;
  return errors && errors->GetSourceWarning(nItem, nLevel) != 0;
}

// The warning dialog doubles as the switch that turns reuse warnings off. Closing it without that
// choice changes nothing.
void CNX_EditLogicalSourceGrid::DescribeWarning(int nItem, int nLevel) {
  CNX_LogicalDatabaseErrors* errors = m_pSource->GetErrors();
  CNX_ResuedSourceWarning dlg(this);
  dlg.SetMessage(errors->DescribeSourceWarning(nItem, nLevel));
  dlg.DoModal();
  if (!dlg.GetDisable()) return;
  // The user no longer wants reused physical sources flagged.
  if (auto* prefs = dynamic_cast<CNX_EditSourcesPreferences*>(m_pPreferences))
    prefs->SetDuplicateLevelInputsAsWarnings(FALSE);
  // The errors object has its own switch besides the preference, so both are cleared. This must
  // precede the recheck, which would otherwise still run with reuse warnings on.
  errors->SetReusedSourceWarning(FALSE);
  RecheckErrorsAndTellCounts();
  RedrawAll();
}

// The dialog edits a copy, so Cancel leaves the live preferences untouched. TRUE means that OK was
// chosen and something really changed; OK without a change returns FALSE and skips the recheck.
BOOL CNX_EditLogicalSourceGrid::EditPreferences() {
  auto* prefs = dynamic_cast<CNX_EditSourcesPreferences*>(m_pPreferences);
  if (!prefs) return FALSE;
  CNX_EditSourcesPreferences copy(prefs->GetDeviceList());
  copy = *prefs;
  CNX_EditSourcePreferences dlg(this);
  dlg.SetPreferences(&copy);
  if (dlg.DoModal() != IDOK || !(copy != *prefs)) return FALSE;
  *prefs = copy;
  // "Treat Duplicate Level Inputs As Warnings" may have changed the warnings.
  RecheckErrorsAndTellCounts();
  return TRUE;
}

// The toggle offers whichever display is not current. The check item for a status level appears
// just for a level column inside the grid area, and just while indexes are shown.
void CNX_EditLogicalSourceGrid::AddStatusItems(int col, long row, int section) {
  AddMenuItem(0, nullptr);
  if (ShowsStatusNames()) AddMenuItem(kEditPhysicalIndexes, logicalgrid::kEditPhysicalIndexes);
  else AddMenuItem(kShowStatusNames, logicalgrid::kShowStatusNames);
  const int level = LevelOf(col);
  if (section == UG_GRID && level >= 0 && !ShowsStatusNames()) {
    // Each source takes two grid rows, so halving the row finds it: rows 6 and 7 both give source
    // 3.
    const CLogicalSource* source = Image()->GetLogicalSource(static_cast<int>(row / 2));
    AddMenuItem(0, nullptr);
    AddMenuItem(kStatus, logicalgrid::kStatus, source && source->GetStatusLevels().TestBit(level));
  }
  AddMenuItem(0, nullptr);
  AddMenuItem(kPrint, logicalgrid::kPrintDatabase);
}

BOOL CNX_EditLogicalSourceGrid::OnOwnCommand(int col, long row, int item) {
  switch (item) {
    case kEditPhysicalIndexes: SetStatusNamesShown(FALSE); return TRUE;
    case kShowStatusNames:
      // Linked names are refreshed before the switch, since SetStatusNamesShown ends with the
      // redraw that displays them.
      Image()->RefreshLinkedStatusNames();
      SetStatusNamesShown(TRUE);
      return TRUE;
    case kStatus: {
      const int level = LevelOf(col);
      CLogicalSource* source = Image()->GetLogicalSource(static_cast<int>(row / 2));
      // TRUE even though nothing was done: the command belongs to this grid and must not be
      // reported as unknown.
      if (level < 0 || !source) return TRUE;
      CNXBitFlag levels = source->GetStatusLevels();
      // Flips one level's bit and leaves the others: a set bit becomes 0, a clear one 1. The
      // changed set is then written back as a whole.
      levels.SetBit(level, levels.TestBit(level) ? 0 : 1);
      source->SetStatusLevels(levels);
      RedrawCell(col, row);
      return TRUE;
    }
    default: return FALSE;
  }
}

void CNX_EditLogicalSourceGrid::OnLClicked(int col, long row, int updn, RECT* rect, POINT* point, int processed) {
  // The press just moves the current cell; the remaining click handling waits for the release.
  if (updn) {
    GotoCell(col, row);
    return;
  }
  // While names are shown, a release on a level cell does not reach the base class. Such cells
  // answer to a double-click instead, in OnDClicked.
  if (ShowsStatusNames() && LevelOf(col) >= 0) return;
  CNX_EditLogicalGrid::OnLClicked(col, row, updn, rect, point, processed);
}

// Reacts just to level cells in use while names are shown; headings have negative rows and are
// ignored.
void CNX_EditLogicalSourceGrid::OnDClicked(int col, long row, RECT*, POINT*, BOOL) {
  const int level = LevelOf(col);
  if (!ShowsStatusNames() || level < 0 || row < 0 || !LevelInUse(level)) return;
  const CLogicalSource* source = Image()->GetLogicalSource(static_cast<int>(row / 2));
  if (!source || !source->IsValidOnLevel(level)) return;
  const int index = source->GetPhysicalIndex(level);
  // The physical index must have a status name on this level: with 4 names, 0 to 3 pass and 4 is
  // ignored.
  if (index < 0 || index >= Image()->GetStatusNames().GetCount(level)) return;
  CNX_PromptOnDoubleClickStatusName dlg(this);
  if (dlg.DoModal() != IDOK) return;
  if (dlg.GetChoice() == CNX_PromptOnDoubleClickStatusName::kEditStatusName) {
    if (ILogicalDatabaseSheet* sheet = m_pSource->GetSheet()) sheet->ShowStatusNameCell(level, index);
  } else {
    // The other choice goes back to indexes, where the cell can be edited again.
    SetStatusNamesShown(FALSE);
  }
}
