#include "editor/ui/logicaldb/NX_StatusNamesDataSource.h"

#include <algorithm>

#include "common/RouterImage.h"
#include "editor/model/logicaldb/NX_EditStatusNamesPreferences.h"
#include "editor/ui/logicaldb/LogicalGridResources.h"
#include "editor/ui/logicaldb/LogicalGridTexts.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UGCell.h"
#include "platform/ui/UGCtrl.h"
#include "platform/ui/UiStyles.h"

CNX_StatusNamesDataSource::CNX_StatusNamesDataSource(CUGCtrl* pGrid, CRouterImage* pImage)
    : m_pImage(pImage), m_pGrid(pGrid), m_pNames(pImage ? &pImage->GetStatusNames() : nullptr) {}

CNX_StatusNamesDataSource::~CNX_StatusNamesDataSource() = default;

void CNX_StatusNamesDataSource::SetupGrid(CUGCtrl* pGrid) {
  m_pGrid = pGrid;
  m_pGrid->SetUniformRowHeight(TRUE);
  ApplyPreferences();
  m_pGrid->EnableCellOverLap(TRUE);
  m_unlinked = std::make_unique<CBitmap>();
  if (!m_unlinked->LoadBitmap(logicalgrid::kStatusNameChangedBitmap)) m_unlinked.reset();
}

void CNX_StatusNamesDataSource::ApplyPreferences() {
  if (!m_pGrid || !m_pPreferences) return;
  m_pGrid->SetTH_Height(m_pPreferences->GetTopHeadingHeight());
  m_pGrid->SetSH_ColWidth(-1, m_pPreferences->GetSideHeadingColumnWidth());
  m_pGrid->SetSH_Width(m_pPreferences->GetSideHeadingWidth());
  m_pGrid->SetDefRowHeight(m_pPreferences->GetDefaultRowHeight());
  for (int c = 0; c < kColumns; ++c) m_pGrid->SetColWidth(c, m_pPreferences->GetColumnWidth(c));
  m_pGrid->RedrawAll();
}

int CNX_StatusNamesDataSource::IsEditable(int nLevel, long nPhysical) const {
  if (!m_pImage || nLevel < 0 || nLevel >= kColumns) return 0;
  return m_pImage->GetLevelEnableFlags().TestBit(nLevel) && nPhysical >= 0 && nPhysical < m_pNames->GetCount(nLevel);
}

long CNX_StatusNamesDataSource::GetNumRows() {
  if (!m_pNames) return 0;
  int counts[kColumns] = {};
  m_pNames->GetCounts(counts);
  return *std::max_element(counts, counts + kColumns);
}

int CNX_StatusNamesDataSource::GetNumCols() { return kColumns; }

int CNX_StatusNamesDataSource::GetCell(int col, long row, CUGCell* cell) {
  if (!m_pImage || !cell || col >= kColumns || row >= GetNumRows()) return 1;
  const COLORREF inactive = GetSysColor(COLOR_INACTIVECAPTION);
  if (row < 0) {
    if (col < 0) return 0;
    cell->SetText(m_pImage->GetLevelName(col));
    cell->SetBackColor(m_pImage->GetLevelEnableFlags().TestBit(col) ? m_pImage->GetLevelColor(col) : inactive);
    return 0;
  }
  if (col < 0) {
    CString number;
    number.Format("%3d", static_cast<int>(row + 1));
    cell->SetText(number);
    // The kit's mark of the current row.
    if (m_pGrid && row == m_pGrid->GetCurrentRow()) cell->SetCellTypeEx(UGCT_HEADINGCURRENT);
    return 0;
  }
  cell->SetAlignment(UG_ALIGNLEFT | UG_ALIGNVCENTER);
  if (IsEditable(col, row)) {
    cell->SetText(m_pNames->GetName(col, row));
    if (m_unlinked && m_pNames->IsDirty(col, row)) cell->SetBitmap(m_unlinked.get());
  } else {
    cell->SetText(logicalgrid::kUnassigned);
    cell->SetBackColor(inactive);
  }
  return 0;
}

int CNX_StatusNamesDataSource::SetCell(int col, long row, CUGCell* cell) {
  if (!m_pImage || !cell || col < 0 || row < 0) return 1;
  if (cell->GetTextString().IsEmpty()) {
    ShowMessageBox(m_pGrid, logicalgrid::kEmptyStatusName, logicalgrid::kInvalidNameTitle, MB_ICONWARNING);
    return 1;
  }
  if (!IsEditable(col, row) || cell->GetTextString() == m_pNames->GetName(col, row)) return 0;
  m_pNames->SetDirty(col, row, 1);
  m_pNames->SetName(col, row, cell->GetText());
  return 0;
}
