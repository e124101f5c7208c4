/*
 * Binds the shared logical grid to destinations: the base runs the menus, dialogs and redraws, and
 * calls these overrides for counts, texts, changes to the image and marks. The image and the error
 * record are reached through the data source, so the counts and marks answer 0 or FALSE while none
 * is set.
 */
#include "editor/ui/logicaldb/NX_EditLogicalDestinationGrid.h"

#include "common/RouterImage.h"
#include "editor/model/logicaldb/NX_EditDestinationsPreferences.h"
#include "editor/model/logicaldb/NX_LogicalDatabaseErrors.h"
#include "editor/ui/logicaldb/LogicalGridTexts.h"
#include "editor/ui/logicaldb/NX_EditDestinationPreferences.h"
#include "editor/ui/logicaldb/NX_LogicalDatabaseDataSource.h"

IMPLEMENT_DYNAMIC(CNX_EditLogicalDestinationGrid, CNX_EditLogicalGrid)

CNX_EditLogicalDestinationGrid::CNX_EditLogicalDestinationGrid() : CNX_EditLogicalGrid(kDestinations, kHelpTopic) {}

CNX_EditLogicalDestinationGrid::~CNX_EditLogicalDestinationGrid() = default;

int CNX_EditLogicalDestinationGrid::ItemCount() const { return Image() ? Image()->GetDestinationCount() : 0; }

const char* CNX_EditLogicalDestinationGrid::MaxItemsText() const { return logicalgrid::kMaxDestinations; }

const char* CNX_EditLogicalDestinationGrid::MinItemsText() const { return logicalgrid::kMinDestinations; }

const char* CNX_EditLogicalDestinationGrid::HowManyText() const { return logicalgrid::kHowManyDestinations; }

const char* CNX_EditLogicalDestinationGrid::ConfirmDeleteText() const { return logicalgrid::kConfirmDeleteDestination; }

void CNX_EditLogicalDestinationGrid::AddItems(int nCount) { Image()->AddDestinations(nCount); }

// nItem is zero-based. The base passes the current row / 2, then sets the row count and rechecks
// the marks, because later items move down by one.
void CNX_EditLogicalDestinationGrid::DeleteItem(int nItem) { Image()->DeleteDestination(nItem); }

// Reads the image without a null test: AddItemCommand asks only for levels that LevelInUse
// accepts, and that already needs an image.
int CNX_EditLogicalDestinationGrid::PhysicalCount(int nLevel) const {
  return Image()->GetPhysicalDestinationCount(nLevel);
}

const char* CNX_EditLogicalDestinationGrid::AddText() const { return logicalgrid::kAddDestinations; }

const char* CNX_EditLogicalDestinationGrid::DeleteText() const { return logicalgrid::kDeleteDestination; }

// Needs a source with an error record; the menu offers the command only where HasErrorMark has
// found one.
CString CNX_EditLogicalDestinationGrid::DescribeError(int nItem, int nLevel) const {
  return m_pSource->GetErrors()->DescribeDestinationError(nItem, nLevel);
}

BOOL CNX_EditLogicalDestinationGrid::HasErrorMark(int nItem, int nLevel) const {
  const CNX_LogicalDatabaseErrors* errors = m_pSource ? m_pSource->GetErrors() : nullptr;
  return errors && errors->GetDestinationError(nItem, nLevel) != 0;
}

// The menu asks this only when the cell has no error mark, so an error hides a warning on the same
// cell.
BOOL CNX_EditLogicalDestinationGrid::HasWarningMark(int nItem, int nLevel) const {
  const CNX_LogicalDatabaseErrors* errors = m_pSource ? m_pSource->GetErrors() : nullptr;
  return errors && errors->GetDestinationWarning(nItem, nLevel) != 0;
}

void CNX_EditLogicalDestinationGrid::DescribeWarning(int, int) { MessageBox(logicalgrid::kUnknownError); }

// The dialog works on a copy, so Cancel leaves the live preferences as they were. TRUE makes the
// base mark them changed, apply them and redraw.
BOOL CNX_EditLogicalDestinationGrid::EditPreferences() {
  auto* prefs = dynamic_cast<CNX_EditDestinationsPreferences*>(m_pPreferences);
  if (!prefs) return FALSE;
  CNX_EditDestinationsPreferences copy(prefs->GetDeviceList());
  copy = *prefs;
  CNX_EditDestinationPreferences dlg(this);
  dlg.SetPreferences(&copy);
  // OK without a difference counts as no edit.
  if (dlg.DoModal() != IDOK || !(copy != *prefs)) return FALSE;
  *prefs = copy;
  return TRUE;
}
