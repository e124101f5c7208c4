/*
 * Turns the general grid data source into the one for sources, answering from the source and input
 * side of the router image, the error record and the preferences. SetupGrid loads the two cell
 * bitmaps and then runs the check, which first takes over the preference on reused inputs.
 * FillPhysicalCell lets the base fill a cell and then changes it, in one of two ways: as a status
 * name or as a physical index. ShowsStatusNames reads the preferences afresh on each call, so a
 * changed setting applies at the next fill.
 */
#include "editor/ui/logicaldb/NX_LogicalSourceDataSource.h"

#include "common/LogicalSource.h"
#include "common/RouterImage.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/logicaldb/NX_EditSourcesPreferences.h"
#include "editor/model/logicaldb/NX_LogicalDatabaseErrors.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/logicaldb/LogicalGridResources.h"
#include "editor/ui/logicaldb/LogicalGridTexts.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UGCell.h"
#include "platform/ui/UGDefs.h"
#include "platform/ui/UiStyles.h"

namespace {

// Gives null when the bitmap cannot be loaded; the cells then go without that mark, as
// FillPhysicalCell tests the pointer first.
std::unique_ptr<CBitmap> LoadMark(UINT id) {
  auto bitmap = std::make_unique<CBitmap>();
  if (!bitmap->LoadBitmap(id)) bitmap.reset();
  return bitmap;
}

}  // namespace

// The status names are looked up once, here. They are null only for a null image, and
// FillPhysicalCell relies on them without a test.
CNX_LogicalSourceDataSource::CNX_LogicalSourceDataSource(ILogicalDatabaseSheet* pSheet, CRouterImage* pImage,
                                                         CNX_LogicalDatabaseErrors* pErrors)
    : CNX_LogicalDatabaseDataSource(pSheet, pImage, pErrors),
      m_pStatusNames(pImage ? &pImage->GetStatusNames() : nullptr) {}

CNX_LogicalSourceDataSource::~CNX_LogicalSourceDataSource() = default;

void CNX_LogicalSourceDataSource::SetupGrid(CUGCtrl* pGrid) {
  CNX_LogicalDatabaseDataSource::SetupGrid(pGrid);
  m_notStatusLevel = LoadMark(logicalgrid::kNotStatusLevelBitmap);
  m_statusNameChanged = LoadMark(logicalgrid::kStatusNameChangedBitmap);
  // Comes after the marks are loaded, so that cells filled from here on can show them.
  RecheckErrors();
}

void CNX_LogicalSourceDataSource::RecheckErrors() {
  // The cast gives null for absent preferences or those of another kind, and the record then keeps
  // its present setting. The setting must be in place before the base runs the check.
  if (auto* prefs = dynamic_cast<CNX_EditSourcesPreferences*>(m_pPreferences); prefs && m_pErrors)
    m_pErrors->SetReusedSourceWarning(prefs->GetDuplicateLevelInputsAsWarnings());
  CNX_LogicalDatabaseDataSource::RecheckErrors();
}

BOOL CNX_LogicalSourceDataSource::ShowsStatusNames() const {
  const auto* prefs = dynamic_cast<const CNX_EditSourcesPreferences*>(m_pPreferences);
  return prefs && prefs->GetShowStatusNames();
}

int CNX_LogicalSourceDataSource::ItemCount() const { return m_pImage->GetSourceCount(); }

CLogicalRouterObject* CNX_LogicalSourceDataSource::Item(int nItem) const { return m_pImage->GetLogicalSource(nItem); }

int CNX_LogicalSourceDataSource::PhysicalCount(int nLevel) const { return m_pImage->GetPhysicalSourceCount(nLevel); }

int CNX_LogicalSourceDataSource::ErrorMark(int nItem, int nLevel) const {
  return m_pErrors ? m_pErrors->GetSourceError(nItem, nLevel) : 0;
}

int CNX_LogicalSourceDataSource::WarningMark(int nItem, int nLevel) const {
  return m_pErrors ? m_pErrors->GetSourceWarning(nItem, nLevel) : 0;
}

void CNX_LogicalSourceDataSource::UpdateErrors(int nItem, const CLogicalRouterObject& previous) {
  if (m_pErrors) m_pErrors->UpdateSource(nItem, &previous);
}

// Reads the input side, as StorePort writes it; the two must change together.
int CNX_LogicalSourceDataSource::MapPort(const CNX_Component& component, int nPhysical) const {
  return component.MapInput(nPhysical);
}

int CNX_LogicalSourceDataSource::LogicalPorts(const CNX_MatrixSize& size) const { return size.GetLogicalInputs(); }

void CNX_LogicalSourceDataSource::StorePort(CNX_Component& component, int nPhysical, int nPort) {
  component.SetMatrixInputPort(nPhysical, nPort);
}

int CNX_LogicalSourceDataSource::FirstUsed(int nLevel) const {
  return m_pPreferences ? m_pPreferences->GetLevelFirstSource(nLevel) : 0;
}

const char* CNX_LogicalSourceDataSource::HeadingText() const { return logicalgrid::kSourcesHeading; }

const char* CNX_LogicalSourceDataSource::EmptyNameText() const { return logicalgrid::kEmptySourceName; }

const char* CNX_LogicalSourceDataSource::DuplicateNameText() const { return logicalgrid::kDuplicateSource; }

// The component count wins when it is positive, else the level's column count is used: 3
// components give 3, while 0 components and 2 columns give 2. The preferences must be set.
int CNX_LogicalSourceDataSource::ExpandedJoinColumns(int nLevel) const {
  return m_pPreferences->GetLevelComponentCount(nLevel) > 0 ? m_pPreferences->GetLevelComponentCount(nLevel)
                                                            : m_pPreferences->GetLevelColumnCount(nLevel);
}

int CNX_LogicalSourceDataSource::ParsePhysical(const CString& text) const {
  // "X" (exactly): routed to nothing.
  if (text == "X") return -2;
  return CNX_LogicalDatabaseDataSource::ParsePhysical(text);
}

void CNX_LogicalSourceDataSource::NameStored() {
  if (ShowsStatusNames()) m_pImage->RefreshLinkedStatusNames();
}

void CNX_LogicalSourceDataSource::FillPhysicalCell(int nItem, int nLevel, CUGCell* cell) {
  // The base goes first, because the code below replaces parts of what it put into the cell.
  CNX_LogicalDatabaseDataSource::FillPhysicalCell(nItem, nLevel, cell);
  const CLogicalSource* source = m_pImage->GetLogicalSource(nItem);
  if (!source) return;
  const int index = source->GetPhysicalIndex(nLevel);
  if (ShowsStatusNames()) {
    cell->SetAlignment(UG_ALIGNLEFT | UG_ALIGNVCENTER);
    // The upper bound keeps GetName and IsDirty within the level's names. Indexes are 0-based and
    // shown 1-based: index 4 appears as "(5) " and the name.
    if (ItemHasLevel(nItem, nLevel) && index >= 0 && index < m_pStatusNames->GetCount(nLevel)) {
      CString text;
      text.Format("(%d) %s", index + 1, m_pStatusNames->GetName(nLevel, index));
      cell->SetText(text);
      if (m_statusNameChanged && m_pStatusNames->IsDirty(nLevel, index)) cell->SetBitmap(m_statusNameChanged.get());
    } else {
      // Also reached by an index beyond the level's names, not just by a source without the level.
      cell->SetText(logicalgrid::kUnassigned);
      cell->SetTextColor(GetSysColor(COLOR_INACTIVECAPTION));
    }
    // Skips the "X" and the status level mark, which belong to the index display alone.
    return;
  }
  if (index == -1) cell->SetText("X");
  if (m_notStatusLevel && LevelInUse(nLevel) && !source->GetStatusLevels().TestBit(nLevel))
    cell->SetBitmap(m_notStatusLevel.get());
}
