// The key pages of the XY panel editor sheet and the keys they edit.
#include <algorithm>

#include "editor/model/panels/PanelModelInfo.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/ui/paneledit/base/Edit32Sizes.h"
#include "editor/ui/paneledit/xylcd/EditXYPages.h"
#include "editor/ui/paneledit/xylcd/EditXYPanel.h"
#include "editor/widgets/CustomButton.h"
#include "platform/ui/UiStyles.h"

namespace {

using Def = CNX_ButtonDefinition;
// A page shows at most this many keys: a panel that reports more is cut to 32, and one that
// reports less than 0 gets none. The second sources page starts at key 32 of its bank, so the two
// numbers belong together.
constexpr int kPageKeys = 32;
constexpr int kDeleteId = 753;
constexpr int kDestBBox = 401;

// What a key refers to: an alarm (true) or a rule set, and its ID; false
// when it refers to nothing.
bool ReferenceOf(const ButtonFunctionTriple& t, bool& bAlarm, int& nId) {
  // The ID's place depends on the code: a destination alarm has its destination in argument 1, so
  // its alarm ID sits in argument 2, while the other three codes have their ID in argument 1. On
  // false neither output is written, so callers set them beforehand.
  switch (t.code) {
    case Def::kAlarm:
    case Def::kSourceAlarm: bAlarm = true; nId = t.arg1; return true;
    case Def::kDestinationAlarm: bAlarm = true; nId = t.arg2; return true;
    case Def::kParametric: bAlarm = false; nId = t.arg1; return true;
    default: return false;
  }
}

// The keys of one page: nCount keys of a bank from nOffset on, holding
// sources (Source and Source Alarm, argument 2) or destinations
// (Destination and Destination Alarm, argument 1).
class XYKeyRow : public keyassign::KeyRow {
 public:
  // The key store is held by reference, not copied, so it has to outlive the row.
  XYKeyRow(KeyPanelKeys& keys, int nBank, int nOffset, int nCount, bool bSources)
      : m_keys(keys), m_nBank(nBank), m_nOffset(nOffset), m_nCount(nCount), m_bSources(bSources) {}
  int GetKeyCount() const override { return m_nCount; }
  // Key numbers are those of the page; the offset turns them into bank keys. With an offset of 32,
  // page key 5 is bank key 37. SetKey has to use the same sum.
  CNX_ButtonDefinition GetKey(int nKey) const override { return m_keys.GetKey(m_nBank, m_nOffset + nKey); }
  void SetKey(int nKey, const CNX_ButtonDefinition& key) override { m_keys.SetKey(m_nBank, m_nOffset + nKey, key); }
  // Gives the source or destination on the key, or -1 if the key holds something else. Any
  // negative argument also comes out as -1, so callers have one value for "nothing" to test.
  int HeldEntry(int nKey) const override {
    const CNX_ButtonDefinition key = GetKey(nKey);
    const int nCode = key.GetFunctionCode();
    if (m_bSources) return nCode == Def::kSource || nCode == Def::kSourceAlarm ? std::max(-1, key.GetArg2()) : -1;
    return nCode == Def::kDestination || nCode == Def::kDestinationAlarm ? std::max(-1, key.GetArg1()) : -1;
  }
  // Builds a plain source or destination key, with the unused argument 0. A key that held a source
  // alarm therefore loses the alarm when this assignment is written over it.
  CNX_ButtonDefinition Assignment(int nEntry) const override {
    return m_bSources ? CNX_ButtonDefinition(Def::kSource, 0, nEntry) : CNX_ButtonDefinition(Def::kDestination, nEntry, 0);
  }

 private:
  KeyPanelKeys& m_keys;
  int m_nBank, m_nOffset, m_nCount;
  bool m_bSources;
};

const KeyPageValues kAuxiliary{"Auxiliary Keys", CEditXYPanel::kAuxiliaryLarge, CEditXYPanel::kAuxiliarySmall, 0,
                               {1000, 1001}, {keypage::IDC_PLACE_ENABLE, keypage::IDC_PLACE_LOCK}, {"Lock", "Shift"},
                               336, "Auxiliary Keys", nullptr, KeyKind::Auxiliary, false, false};

bool IsDual(int nModel) { return CPanelModelInfo().IsDualBusPanelModel(nModel); }

// A page's own template ids in place of the XY page's.
AssignPageValues WithTemplates(AssignPageValues v, UINT nLarge, UINT nSmall) {
  // An ID of 0 means that the caller has no template of its own and the XY page's stays.
  if (nLarge != 0) v.largeTemplate = nLarge;
  if (nSmall != 0) v.smallTemplate = nSmall;
  return v;
}

AssignPageValues DestinationValues(const CXYControlPanel& panel) {
  AssignPageValues v{"Destinations", CEditXYPanel::kDestinationsLarge, CEditXYPanel::kDestinationsSmall,
                     KeyKind::Destination, 0, 600, 234, "Destination Select Keys", nullptr, kDeleteId, true, 850, true,
                     Def::kDestination, {}, false, false, true};
  // The constructor clamps the count for its key row in the same way; if the two differed, the
  // page would have buttons without keys or keys without buttons.
  v.keyCount = std::clamp(panel.GetDestinationKeyCount(), 0, kPageKeys);
  v.markerProfile = "AssignedToDest";
  v.markerDefault = RGB(0, 255, 0);
  // The dual-bus panels' Dest-B box comes with the stacked layout.
  v.destinationLayout = IsDual(panel.GetPanelModel()) && v.keyCount >= 2;
  return v;
}

AssignPageValues SourceValues(const CXYControlPanel& panel) {
  AssignPageValues v{"Sources", CEditXYPanel::kSourcesLarge, CEditXYPanel::kSourcesSmall, KeyKind::Source, 0, 500,
                     1157, "Source Select Keys", nullptr, kDeleteId, true, 750, false, Def::kSource, {}, false, false,
                     true};
  v.keyCount = std::clamp(panel.GetSourceKeyCount(), 0, kPageKeys);
  v.markerProfile = "AssignedToSource";
  v.markerDefault = RGB(0, 128, 0);
  return v;
}

}  // namespace

// ---------------------------------------------------------------- keys

CNX_ButtonDefinition XYPanelKeys::GetKey(int nBank, int nKey) const {
  const ButtonFunctionTriple t = m_pPanel->GetButtonFunction(nBank, nKey);
  return CNX_ButtonDefinition(t.code, t.arg1, t.arg2);
}

// The code only selects the kind of ID, and everything but a rule set counts as an alarm, so pass
// it the code of a key that does refer to something. Alarm 5 and rule set 5 are different things
// and do not match.
bool XYPanelKeys::IsReferencedElsewhere(int nBank, int nKey, int nCode, int nId) const {
  const bool bAlarm = nCode != Def::kParametric;
  for (int b = CControlPanel::kAncillaryBank; b <= CControlPanel::kSourceBank; ++b) {
    for (int k = 0; k < CControlPanel::kKeyCount; ++k) {
      // The key itself is left out, so the answer is the same before and after SetKey writes it.
      if (b == nBank && k == nKey) continue;
      bool bOtherAlarm = false;
      int nOther = -1;
      if (ReferenceOf(m_pPanel->GetButtonFunction(b, k), bOtherAlarm, nOther) && bOtherAlarm == bAlarm && nOther == nId)
        return true;
    }
  }
  return false;
}

void XYPanelKeys::SetKey(int nBank, int nKey, const CNX_ButtonDefinition& key) {
  // Read before the write, because the old reference is needed at the end to decide on its
  // release.
  const ButtonFunctionTriple old = m_pPanel->GetButtonFunction(nBank, nKey);
  ButtonFunctionTriple t{key.GetFunctionCode(), key.GetArg1(), key.GetArg2()};
  bool bAlarm = false, bOldAlarm = false;
  int nId = -1, nOldId = -1;
  const bool bRefers = ReferenceOf(t, bAlarm, nId);
  // A key given another key's alarm or rule set gets a copy of its own.
  if (bRefers && IsReferencedElsewhere(nBank, nKey, t.code, nId)) m_pPanel->CopyKeyReference(*m_pPanel, t);
  m_pPanel->SetButtonFunction(nBank, nKey, t);
  if (!ReferenceOf(old, bOldAlarm, nOldId)) return;
  bool bNewAlarm = false;
  int nNewId = -1;
  // The reference is read from t again, since the copy above may have given it another ID.
  const bool bNewRefers = ReferenceOf(t, bNewAlarm, nNewId);
  // A key written back with the same alarm or rule set still uses it, so nothing may be released.
  if (bNewRefers && bNewAlarm == bOldAlarm && nNewId == nOldId) return;
  // The old alarm or rule set goes only with its last key. If two keys refer to alarm 7,
  // overwriting the first leaves the alarm in place, and overwriting the second releases it.
  if (!IsReferencedElsewhere(nBank, nKey, old.code, nOldId)) m_pPanel->ReleaseKeyReference(old);
}

// ---------------------------------------------------------------- pages

CEditXYAncillaryKeys::CEditXYAncillaryKeys(CKeyPanelSheet* pSheet, bool bSmall)
    : CKeyPanelKeyPage(pSheet, kAuxiliary, bSmall) {}

CEditXYPanelDestinations::CEditXYPanelDestinations(CEditXYPanel* pSheet, bool bSmall, UINT nLarge, UINT nSmall)
    : CKeyPanelAssignPage(pSheet, WithTemplates(DestinationValues(*pSheet->GetXYPanel()), nLarge, nSmall), bSmall,
                          std::make_unique<XYKeyRow>(pSheet->Keys(), CControlPanel::kDestinationBank, 0,
                                                     std::clamp(pSheet->GetXYPanel()->GetDestinationKeyCount(), 0, kPageKeys),
                                                     false)) {}

// The column count for PlaceGrid, which divides by it, so no model may return 0. With 5 in a row,
// 12 keys stand in rows of 5, 5 and 2.
int CEditXYPanelDestinations::GetKeysPerRow(int nModel) {
  switch (nModel) {
    case 4: case 9: case 16: case 48: case 49: case 50: case 51: case 52: return 4;
    case 5: case 10: case 12: case 17: case 55: case 57: return 1;
    case 6: case 56: return 16;
    case 14: return 5;
    default: return 8;
  }
}

// Places nCount keys of the page in rows of nPerRow from the key rectangle
// (made smaller where a row would not fit the page).
static void PlaceGrid(CKeyPanelAssignPage& page, int nCount, int nPerRow, const CEdit32Sizes& sizes, CRect& last) {
  // Fitted to the longest row there really is, so that 3 keys on a panel with rows of 8 are not
  // shrunk to make room for 8.
  const CRect K = page.FitKeyRect(sizes, std::min(nCount, nPerRow));
  const CPoint offset = sizes.GetButtonOffset();
  last = K;
  for (int k = 0; k < nCount; ++k) {
    CRect rc = K;
    // The remainder is the column, the quotient the row: with 8 in a row, key 10 stands two
    // columns right and one row down. The button offset is the gap between keys, as the key's own
    // size is added to it.
    rc.OffsetRect((k % nPerRow) * (K.Width() + offset.x), (k / nPerRow) * (K.Height() + offset.y));
    if (CCustomButton* pKey = page.GetKeyButton(k)) pKey->MoveWindow(&rc);
    last = rc;
  }
}

int CEditXYPanelDestinations::PlaceKeys(const CEdit32Sizes& sizes, CRect& last) {
  const int nModel = m_pSheet->GetPanel()->GetPanelModel();
  const CPoint margins = sizes.GetMargins();
  const int mx = margins.x, my = margins.y;
  const CRect R = sizes.GetButtonRect();
  // The stacked layout uses buttons 0 and 1 without testing them, so it needs at least two keys.
  const bool bDual = IsDual(nModel) && GetValues().keyCount >= 2;
  const bool bOne = nModel == 3 || nModel == 5 || nModel == 10 || nModel == 12 || nModel == 17 || nModel == 54 ||
                    nModel == 55 || nModel == 57;
  CWnd* pBox = GetDlgItem(234);
  if (pBox != nullptr) pBox->SetWindowText(bDual || bOne ? "Dest" : "Destination Select Keys");
  // The first key loses its bevel on the models listed above, the first two on a dual-bus panel;
  // the rest keep theirs.
  for (int k = 0; k < GetValues().keyCount; ++k)
    if (CCustomButton* pKey = GetKeyButton(k)) pKey->SetDrawBevel(bOne ? k > 0 : bDual ? k > 1 : TRUE);
  if (!bDual) {
    PlaceGrid(*this, GetValues().keyCount, GetKeysPerRow(nModel), sizes, last);
    // The last two arguments are width and height: a box that starts at the margin and is
    // last.right wide ends one margin beyond the last key.
    if (pBox != nullptr) pBox->MoveWindow(mx, my, last.right, last.bottom);
    if (CWnd* pB = GetDlgItem(kDestBBox)) pB->ShowWindow(SW_HIDE);
    return last.bottom + mx + my;
  }
  // One key height plus the gap, used as the step in both directions. With a height of 40 and a
  // gap of 8 it is 48, so the second key goes 96 to the right on model 2 and 84 down on the
  // others.
  const int H = R.Height() + sizes.GetButtonOffset().y;
  GetKeyButton(0)->MoveWindow(&R);
  if (pBox != nullptr) {
    pBox->SetWindowText("Dest-A");
    pBox->MoveWindow(mx, my, R.right, R.bottom);
  }
  CRect b = R;
  if (nModel == 2) b.OffsetRect(2 * H, 0);
  else b.OffsetRect(0, static_cast<int>(1.75 * H));
  GetKeyButton(1)->MoveWindow(&b);
  last = b;
  // The Dest-B box around key 2 as Dest-A is around key 1: as high as
  // Dest-A, its bottom a margin below key 2.
  const int nBottom = b.bottom + my;
  // With a margin of 10 and a first key from 20 to 60, Dest-A runs from 10 to 70. A second key 84
  // lower ends at 144, so Dest-B runs from 94 to 154.
  const int nTop = nBottom - R.bottom;
  if (CWnd* pB = GetDlgItem(kDestBBox)) {
    pB->MoveWindow(mx + b.left - R.left, nTop, R.right, nBottom - nTop);
    pB->SetWindowText("Dest-B");
    pB->ShowWindow(SW_SHOW);
  }
  return std::max(nBottom, my + R.bottom) + mx;
}

// Kinds 1 and 3 show the bank from key 32 on, the others from key 0. The base class is built
// before m_nKind is set, so the row's offset has to come from the parameter.
CEditXYPanelSources::CEditXYPanelSources(CEditXYPanel* pSheet, bool bSmall, int nKind, UINT nLarge, UINT nSmall)
    : CKeyPanelAssignPage(pSheet, WithTemplates(SourceValues(*pSheet->GetXYPanel()), nLarge, nSmall), bSmall,
                          std::make_unique<XYKeyRow>(pSheet->Keys(), CControlPanel::kSourceBank,
                                                     nKind == 1 || nKind == 3 ? 32 : 0,
                                                     std::clamp(pSheet->GetXYPanel()->GetSourceKeyCount(), 0, kPageKeys),
                                                     true)),
      m_nKind(nKind) {}

int CEditXYPanelSources::GetKeysPerRow(int nModel) {
  if ((nModel >= 4 && nModel <= 10) || (nModel >= 48 && nModel <= 52) || (nModel >= 55 && nModel <= 57)) return 16;
  if (nModel == 14 || nModel == 15) return 5;
  if (nModel >= 16 && nModel <= 18) return 4;
  return 8;
}

int CEditXYPanelSources::PlaceKeys(const CEdit32Sizes& sizes, CRect& last) {
  const CPoint margins = sizes.GetMargins();
  PlaceGrid(*this, GetValues().keyCount, GetKeysPerRow(m_pSheet->GetPanel()->GetPanelModel()), sizes, last);
  if (CWnd* pBox = GetDlgItem(1157)) pBox->MoveWindow(margins.x, margins.y, last.right, last.bottom);
  return last.bottom + margins.x + margins.y;
}

CString CEditXYPanelSources::KeyCaption(int nKey) const {
  CString caption;
  // The 64x1 panels' second page counts on from 33; the Dest-B keys start at 1.
  const int nModel = m_pSheet->GetPanel()->GetPanelModel();
  // Outside models 3 and 54 the caption is the key's place on the page, not in the bank: with an
  // offset of 32, bank key 32 reads "1".
  caption.Format("%d", nModel == 3 || nModel == 54 ? nKey + GetFirstKeyOffset() + 1 : nKey + 1);
  return caption;
}

// On a dual-bus panel both pages use the same marker numbers, elsewhere the number is that of the
// bank key. With an offset of 32, page key 4 gives 4 on a dual-bus panel and 36 on another.
int CEditXYPanelSources::MarkerKey(int nKey) const {
  return IsDual(m_pSheet->GetPanel()->GetPanelModel()) ? nKey : nKey + GetFirstKeyOffset();
}
