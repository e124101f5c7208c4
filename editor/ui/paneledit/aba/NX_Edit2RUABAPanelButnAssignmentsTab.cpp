/*
 * Lays out 48 assignment keys in two blocks, places the destination group and cuts one model's
 * destinations to a single entry, as overrides of the shared assignments page.
 */
#include "editor/ui/paneledit/aba/NX_Edit2RUABAPanelButnAssignmentsTab.h"

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/ui/paneledit/aba/NX_Edit2RUABAPanel.h"
#include "editor/ui/paneledit/aba/TwoUnitABATemplates.h"

IMPLEMENT_DYNAMIC(CNX_Edit2RUABAPanelButnAssignmentsTab, CNX_EditABAPanelButnAssignmentsTab)

namespace {
constexpr int k2RUKeySize = 40;
constexpr int kSingleBusModel = 38;
}  // namespace

CNX_Edit2RUABAPanelButnAssignmentsTab::CNX_Edit2RUABAPanelButnAssignmentsTab(CNX_Edit2RUABAPanel* pSheet)
    : CNX_EditABAPanelButnAssignmentsTab(pSheet, aba2rutemplates::AssignmentsTemplate(pSheet->IsSmallSet()), kKeys) {}

// Key 40 is index 4 of block B, so row 1, column 1: its corner is (440, 55) on a large screen and
// (423, 45) on a small one.
CRect CNX_Edit2RUABAPanelButnAssignmentsTab::KeyRect(int nKey) const {
  const bool bSmall = GetScreenSizeClass() == 0;
  // Block A: keys 0-35, nine a row; block B: keys 36-47, three a row.
  const bool bBlockA = nKey < 36;
  const int nIndex = bBlockA ? nKey : nKey - 36;
  const int nPerRow = bBlockA ? 9 : 3;
  const CPoint origin = bBlockA ? (bSmall ? CPoint(10, 5) : CPoint(15, 15)) : (bSmall ? CPoint(383, 5) : CPoint(400, 15));
  const int x = origin.x + (nIndex % nPerRow) * k2RUKeySize, y = origin.y + (nIndex / nPerRow) * k2RUKeySize;
  return CRect(x, y, x + k2RUKeySize, y + k2RUKeySize);
}

// The deflation and the upward shift cancel at the top edge, so the top stays and the bottom rises
// by 80 pixels, or 60 on a small screen.
CRect CNX_Edit2RUABAPanelButnAssignmentsTab::DestinationGroupRect(CRect rc) const {
  const int nShrink = GetScreenSizeClass() == 0 ? 30 : 40;
  rc.DeflateRect(10, nShrink);
  rc.OffsetRect(0, -nShrink);
  return rc;
}

// Destinations 3, 7 and 9 become 3 alone; with a database of three or fewer destinations the set
// ends up empty. The result is true when the set was rewritten.
bool CNX_Edit2RUABAPanelButnAssignmentsTab::TrimDestinations() {
  CNX_ABAPanel* pPanel = GetABAPanel();
  if (pPanel->GetPanelModel() != kSingleBusModel) return false;
  CNXTag& destinations = pPanel->GetDestinationSet();
  if (destinations.CountSet() <= 1) return false;
  const int nLowest = destinations.TestBit(0) ? 0 : destinations.FindNextSet(0);
  destinations.ClearAll();
  if (nLowest >= 0 && nLowest < GetEditorContext().GetDestinationCount()) destinations.SetBit(nLowest);
  return true;
}
