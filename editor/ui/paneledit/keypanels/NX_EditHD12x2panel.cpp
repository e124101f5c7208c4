/*
 * Implements the 12x2 panel's editor sheet for two models: 46 edits the 24 keys of bank 1 as free
 * crosspoints, while 45 treats them as two rows of 12 sources, each row with one destination. The
 * sheet holds these two destinations, first found from the keys; the Destinations page changes
 * them, and WriteRowDestinations then carries them into the crosspoint keys. Small KeyRow adapters
 * let the shared assignment page work on the crosspoints, a source row or the row destinations.
 * When the model changes, the pages after the first are replaced and the keys reset.
 */
#include "editor/ui/paneledit/keypanels/NX_EditHD12x2panel.h"

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/panels/NX_HD12x2Panel.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"

IMPLEMENT_DYNAMIC(CNX_EditHD12x2panel, CKeyPanelSheet)

namespace {

using Code = CNX_ButtonDefinition;
constexpr int kStatusOnlySource = 19;
constexpr int kStatusOnlyCrosspoint = 20;
constexpr int kHDRowKeys = 12;

// Both codes keep the destination in the first argument and the source in the second, so code that
// deals only with destinations can treat them alike.
bool IsCrosspointCode(int nCode) { return nCode == Code::kCrosspoint || nCode == kStatusOnlyCrosspoint; }

const KeyPageValues kHDAuxiliary{"Auxiliary Keys", 274, 300, 0, {1001, 1002}, {keypage::IDC_PLACE_ENABLE, keypage::IDC_PLACE_LOCK},
                               {"Enable", "Lock"}, keypage::IDC_AUX_GROUP, "Auxiliary Keys", "hd12x2a.bmp",
                               KeyKind::Auxiliary, true, true};
const KeyPageValues kHDBreakaway{"Breakaway Keys", 275, 301, 2, {1101, 1102}, {keypage::IDC_PLACE_VIDEO, keypage::IDC_PLACE_AUDIO},
                               {"Video", "Audio"}, keypage::IDC_BRK_GROUP, "Breakaway Keys", "hd12x2b.bmp",
                               KeyKind::Breakaway, true, true};

AssignPageValues XpointValues() {
  AssignPageValues v{"Crosspoints", 284, 306, KeyKind::Crosspoint, 24, 501, 565, "Crosspoint Select Keys", nullptr,
                     CKeyPanelAssignPage::IDC_DELETE_HD, true, 0, false, Code::kSource, {}, true, false, true};
  return v;
}

AssignPageValues SourceValues(int nRow) {
  AssignPageValues v{nRow == 0 ? "Sources, Dest-A" : "Sources, Dest-B", 288, 305, KeyKind::Source, 12, 502, 1157,
                     "Source Select Keys", nullptr, CKeyPanelAssignPage::IDC_DELETE_HD, true, 752, false, Code::kSource,
                     {}, false, false, true};
  // Both source rows use these values; only the caption depends on nRow. Which keys a page edits
  // is decided by the SourceRow it is given.
  v.rules.keyOntoEntryFreesOwnEntry = true;
  return v;
}

AssignPageValues DestValues() {
  AssignPageValues v{"Destinations", 289, 303, KeyKind::Destination, 2, 602, 400, "Destination Select Keys", nullptr,
                     CKeyPanelAssignPage::IDC_DELETE_HD, false, 852, true, Code::kDestination, {}, false, true, false};
  v.rules.keysMove = false;
  v.rules.exclusive = false;
  return v;
}

// The 24 keys of bank 1, free.
class CrosspointRow : public keyassign::KeyRow {
 public:
  explicit CrosspointRow(KeyPanelKeys& keys) : m_keys(keys) {}
  int GetKeyCount() const override { return 24; }
  CNX_ButtonDefinition GetKey(int nKey) const override { return m_keys.GetKey(1, nKey); }
  void SetKey(int nKey, const CNX_ButtonDefinition& key) override { m_keys.SetKey(1, nKey, key); }
  // No key is reported as holding an entry, and the assignment below is an empty definition,
  // because these keys are not tied to a list of entries.
  int HeldEntry(int) const override { return -1; }
  CNX_ButtonDefinition Assignment(int) const override { return CNX_ButtonDefinition(); }

 private:
  KeyPanelKeys& m_keys;
};

// One row of model 45: its sources as crosspoints to the row destination.
class SourceRow : public keyassign::KeyRow {
 public:
  SourceRow(CNX_EditHD12x2panel& sheet, int nRow) : m_sheet(sheet), m_nRow(nRow) {}
  int GetKeyCount() const override { return kHDRowKeys; }
  // Key numbers count from 0 within the row: key 3 of the second row is key 15 of bank 1.
  CNX_ButtonDefinition GetKey(int nKey) const override { return m_sheet.Keys().GetKey(1, nKey + kHDRowKeys * m_nRow); }
  void SetKey(int nKey, const CNX_ButtonDefinition& key) override {
    m_sheet.Keys().SetKey(1, nKey + kHDRowKeys * m_nRow, key);
  }
  int HeldEntry(int nKey) const override {
    const CNX_ButtonDefinition key = GetKey(nKey);
    // A status-only crosspoint also names a source but yields -1, so it does not count as holding
    // that source.
    return key.GetFunctionCode() == Code::kCrosspoint ? key.GetArg2() : -1;
  }
  CNX_ButtonDefinition Assignment(int nEntry) const override {
    // The destination is taken as it stands at this moment. A later change of the row destination
    // reaches the key only through WriteRowDestinations.
    return CNX_ButtonDefinition(Code::kCrosspoint, m_sheet.GetRowDestination(m_nRow), nEntry);
  }

 private:
  CNX_EditHD12x2panel& m_sheet;
  int m_nRow;
};

// The Dest-A and Dest-B keys: the row destinations themselves.
class DestinationRow : public keyassign::KeyRow {
 public:
  explicit DestinationRow(CNX_EditHD12x2panel& sheet) : m_sheet(sheet) {}
  int GetKeyCount() const override { return 2; }
  CNX_ButtonDefinition GetKey(int nKey) const override {
    // The definition is made up on each call from the sheet's row destination; no key of the panel
    // lies behind it.
    return CNX_ButtonDefinition(Code::kDestination, m_sheet.GetRowDestination(nKey), 0);
  }
  // Only the first argument is kept. The crosspoint keys still have the old destination until
  // AfterChange writes the new one into them.
  void SetKey(int nKey, const CNX_ButtonDefinition& key) override { m_sheet.SetRowDestination(nKey, key.GetArg1()); }
  int HeldEntry(int nKey) const override { return m_sheet.GetRowDestination(nKey); }
  CNX_ButtonDefinition Assignment(int nEntry) const override {
    return CNX_ButtonDefinition(Code::kDestination, nEntry, 0);
  }
  bool IsEmpty(int) const override { return false; }
  // A row has a destination at all times, so there is no empty state to return to; clearing leaves
  // the value as it is.
  void ClearKey(int) override {}

 private:
  CNX_EditHD12x2panel& m_sheet;
};

}  // namespace

CNX_EditHDpanelAuxiliary::CNX_EditHDpanelAuxiliary(CKeyPanelSheet* pSheet, bool bSmall)
    : CKeyPanelKeyPage(pSheet, kHDAuxiliary, bSmall) {}

CNX_EditHDpanelBreakaway::CNX_EditHDpanelBreakaway(CKeyPanelSheet* pSheet, bool bSmall)
    : CKeyPanelKeyPage(pSheet, kHDBreakaway, bSmall) {}

CNX_EditHDpanelXpoint::CNX_EditHDpanelXpoint(CKeyPanelSheet* pSheet, bool bSmall)
    : CKeyPanelAssignPage(pSheet, XpointValues(), bSmall, std::make_unique<CrosspointRow>(pSheet->Keys())) {}

CNX_EditHDpanelSource::CNX_EditHDpanelSource(CNX_EditHD12x2panel* pSheet, bool bSmall, int nRow)
    : CKeyPanelAssignPage(pSheet, SourceValues(nRow), bSmall, std::make_unique<SourceRow>(*pSheet, nRow)),
      m_pHD(pSheet), m_nRow(nRow) {}

// Shows a stored crosspoint as a plain source key, since the row already implies the destination:
// a crosspoint with destination 5 and source 9 appears as source 9. The status-only code is mapped
// the same way, and other functions pass unchanged. StoreDialogResult is the reverse, so a new
// code pair must be added to both.
CNX_ButtonDefinition CNX_EditHDpanelSource::DisplayedKey(int nKey) const {
  const CNX_ButtonDefinition key = Row().GetKey(nKey);
  if (key.GetFunctionCode() == Code::kCrosspoint) return CNX_ButtonDefinition(Code::kSource, 0, key.GetArg2());
  if (key.GetFunctionCode() == kStatusOnlyCrosspoint) return CNX_ButtonDefinition(kStatusOnlySource, 0, key.GetArg2());
  return key;
}

void CNX_EditHDpanelSource::StoreDialogResult(int nKey, const CNX_ButtonDefinition& result) {
  const CNX_ButtonDefinition old = Row().GetKey(nKey);
  // A key that was already a crosspoint keeps its own destination, even if it differs from the
  // row's; any other key gets the row destination.
  const int nDestination = IsCrosspointCode(old.GetFunctionCode()) ? old.GetArg1() : m_pHD->GetRowDestination(m_nRow);
  if (result.GetFunctionCode() == Code::kSource)
    Row().SetKey(nKey, CNX_ButtonDefinition(Code::kCrosspoint, nDestination, result.GetArg2()));
  else if (result.GetFunctionCode() == kStatusOnlySource)
    Row().SetKey(nKey, CNX_ButtonDefinition(kStatusOnlyCrosspoint, nDestination, result.GetArg2()));
  else
    Row().SetKey(nKey, result);
}

CNX_EditHDpanelDest::CNX_EditHDpanelDest(CNX_EditHD12x2panel* pSheet, bool bSmall)
    : CKeyPanelAssignPage(pSheet, DestValues(), bSmall, std::make_unique<DestinationRow>(*pSheet)), m_pHD(pSheet) {}

// Pushes the new row destination into the crosspoint keys at once, so that the source rows and the
// working copy agree with this page.
void CNX_EditHDpanelDest::AfterChange() { m_pHD->WriteRowDestinations(); }

// ---------------------------------------------------------------- sheet

CNX_EditHD12x2panel::CNX_EditHD12x2panel(CNX_HD12x2Panel* pPanel, bool bSmall, CWnd* pParent)
    : CKeyPanelSheet(pPanel, std::make_unique<KeyPanelKeysOf<CNX_HD12x2Panel>>(pPanel), bSmall, pParent),
      m_pHD(pPanel) {
  // The row destinations are read before the pages are made, because the pages' rows ask the sheet
  // for them.
  ReadRowDestinations();
  AddModelPages();
  MapMessage(WM_REBUILD_PAGES, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM wParam, LPARAM) -> LRESULT {
               RebuildPagesForModel(static_cast<int>(wParam));
               return 0;
             }));
}

// Any model number other than 46 is handled as model 45.
bool CNX_EditHD12x2panel::IsCrosspointModel() const { return m_pHD->GetPanelModel() == 46; }

// The order of the pages is a contract: GetTabTitle and GetHelpTopic look up their tables by page
// index, and CommitActivePage expects Destinations at index 2. Move a page here and those must
// follow.
void CNX_EditHD12x2panel::AddModelPages() {
  const bool bSmall = IsSmallSet();
  // True only on the first call. During a rebuild the auxiliary page is still in place at index 0
  // and must not be added twice.
  if (GetPageCount() == 0) AddOwnedPage(new CNX_EditHDpanelAuxiliary(this, bSmall));
  AddOwnedPage(new CNX_EditHDpanelBreakaway(this, bSmall));
  if (IsCrosspointModel()) {
    AddOwnedPage(new CNX_EditHDpanelXpoint(this, bSmall));
  } else {
    AddOwnedPage(new CNX_EditHDpanelDest(this, bSmall));
    AddOwnedPage(new CNX_EditHDpanelSource(this, bSmall, 0));
    AddOwnedPage(new CNX_EditHDpanelSource(this, bSmall, 1));
  }
  AddOwnedPage(new CKeyPanelLevelsPage(this, bSmall ? 304 : 273, false));
  AddOwnedPage(new CKeyPanelNamePage(this, bSmall ? 298 : 283, 629, {45, 46}, true));
}

void CNX_EditHD12x2panel::SetupFunctionSets() {
  // The sets depend on the model, so they must be built again after it changes: only model 46
  // allows a destination function on auxiliary and breakaway keys.
  const bool b46 = IsCrosspointModel();
  SetFunctionSet(KeyKind::Auxiliary, {0, 4, 6, 7, 8, 9, 10, 11, 12, 14, 15, 27, 28, 29});
  SetFunctionSet(KeyKind::Breakaway, {0, 4, 6, 7, 8, 9, 10, 11, 12, 14, 27, 28, 29});
  if (b46) {
    FunctionSet(KeyKind::Auxiliary).SetBit(Code::kDestination);
    FunctionSet(KeyKind::Breakaway).SetBit(Code::kDestination);
  }
  SetFunctionSet(KeyKind::Crosspoint, {0, 1, 2, 3, 4, 6, 19, 20});
  SetFunctionSet(KeyKind::Destination, {2});
  // Holds the status-only source code 19 but not the crosspoint code 20, because the source pages
  // present crosspoints as sources and turn them back when storing.
  SetFunctionSet(KeyKind::Source, {0, 1, 4, 6, 19});
}

CString CNX_EditHD12x2panel::GetTabTitle(int nPage) const {
  static const char* const k45[] = {"Auxiliary Keys",  "Breakaway Keys", "Destinations",   "Sources, Dest-A",
                                    "Sources, Dest-B", "Levels",         "Name, ID, Style"};
  static const char* const k46[] = {"Auxiliary Keys", "Breakaway Keys", "Crosspoints", "Levels", "Name, ID, Style"};
  if (IsCrosspointModel()) return nPage >= 0 && nPage < 5 ? k46[nPage] : "";
  return nPage >= 0 && nPage < 7 ? k45[nPage] : "";
}

UINT CNX_EditHD12x2panel::GetHelpTopic(int nPage) const {
  static const UINT k45[] = {757, 740, 436, 436, 436, 759, 754};
  // Model 46 has five pages; the last two entries repeat kOtherHelpTopic so that one range check
  // of 0 to 6 fits both tables.
  static const UINT k46[] = {757, 740, 718, 759, 754, 722, 722};
  if (nPage < 0 || nPage > 6) return kOtherHelpTopic;
  return IsCrosspointModel() ? k46[nPage] : k45[nPage];
}

CString CNX_EditHD12x2panel::GetIniPath() const { return PanelEditorDataFile(kIniFile); }

void CNX_EditHD12x2panel::ReadRowDestinations() {
  CNX_ButtonDefinition keys[24];
  for (int k = 0; k < 24; ++k) keys[k] = Keys().GetKey(1, k);
  // Keys 0 to 11 form the first row and 12 to 23 the second. The last arguments, 0 and 1, are the
  // same destinations RebuildPagesForModel sets for the rows.
  m_nDestA = keyassign::FindRowDestination(keys, kHDRowKeys, 0);
  m_nDestB = keyassign::FindRowDestination(keys + kHDRowKeys, kHDRowKeys, 1);
}

// Changes only the sheet's value; call WriteRowDestinations afterwards to bring the keys into
// line.
void CNX_EditHD12x2panel::SetRowDestination(int nRow, int nDestination) {
  if (nRow == 0) m_nDestA = nDestination;
  else m_nDestB = nDestination;
}

void CNX_EditHD12x2panel::WriteRowDestinations() {
  for (int k = 0; k < 24; ++k) {
    CNX_ButtonDefinition key = Keys().GetKey(1, k);
    if (!IsCrosspointCode(key.GetFunctionCode())) continue;
    // Replaces just the destination and keeps code and source. With row destinations 4 and 7, key
    // 11 gets 4 and key 12 gets 7. GetKey returned a copy, so the result has to be stored back.
    key.SetFunction(key.GetFunctionCode(), k < kHDRowKeys ? m_nDestA : m_nDestB, key.GetArg2());
    Keys().SetKey(1, k, key);
  }
}

bool CNX_EditHD12x2panel::CollectUsedDestinations(CNXTag& used) const {
  const int nCount = GetEditorContext().GetDestinationCount();
  used.Free();
  // What the caller's tag held is discarded. It gets one bit per destination, and at least one
  // even when the database has none.
  used.Create(nCount > 0 ? nCount : 1);
  used.ClearAll();
  for (int nBank = 0; nBank < 2; ++nBank) {
    for (int k = 0; k < CNX_HD12x2Panel::GetBankKeyCount(nBank); ++k) {
      const CNX_ButtonDefinition key = Keys().GetKey(nBank, k);
      const int nCode = key.GetFunctionCode();
      // Covers both banks, as a destination may stand in a plain destination key or inside either
      // kind of crosspoint.
      if (nCode == Code::kDestination || IsCrosspointCode(nCode)) used.SetBit(key.GetArg1());
    }
  }
  return true;
}

void CNX_EditHD12x2panel::CommitActivePage() {
  // The base class goes first, so a pending choice is settled before the row destinations are
  // copied into the keys. Index 2 is Destinations on model 45 only; on 46 it is Crosspoints, whose
  // keys keep their own destinations.
  CKeyPanelSheet::CommitActivePage();
  if (!IsCrosspointModel() && GetActiveIndex() == 2) WriteRowDestinations();
}

// Ignores its argument and asks the panel for its model, so the panel must already have the new
// model when the message arrives.
void CNX_EditHD12x2panel::RebuildPagesForModel(int) {
  SetupFunctionSets();
  // The auxiliary page stays; it shows while the others are replaced.
  RemovePagesFrom(1);
  // Set directly instead of being read from the keys, which still hold the former model's contents
  // until ResetKeys below.
  m_nDestA = 0;
  m_nDestB = 1;
  AddModelPages();
  SetTabTitles();
  UpdateTitle();
  m_pHD->ResetKeys();
  SetActivePage(GetLevelsPageIndex());
  SetActivePage(GetNamePageIndex());
  // Records the page now on screen, because the same page has a different index per model: the
  // name page is 6 on model 45 and 4 on 46.
  SetActivePageIndex();
}
