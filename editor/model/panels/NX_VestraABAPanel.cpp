/*
 * Builds, copies, compares and stores the keys, windows and used sets of an ABA panel.
 * Construction runs through InitPanel, which creates the sets before the default windows, because
 * those mark their destinations in them. The key methods check their range and then work on the
 * key arrays; a keypad entry is first turned into a main key position. Category and index names
 * are looked up in the editor context by the numbers a key holds. CopyFrom, IsEqual and
 * SerializeDevice each go through the lasting members on their own, so a new member has to be
 * added to all three.
 */
#include "editor/model/panels/NX_VestraABAPanel.h"

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "common/NXBitFlag.h"
#include "editor/model/panels/KeypadNames.h"
#include "editor/model/panels/NX_WindowDefinition.h"
#include "editor/model/panels/PanelKeyBank.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_VestraABAPanel, CHardControlPanel, 1)

namespace {

// Main key position of each keypad entry. Entries 0-8 form three rows whose starts lie 9 keys
// apart, entry 9 sits below them, and entries 10-13 are the letter keys: entry 4 is main key 10,
// entry 10 is main key 3.
constexpr int kKeypadPositions[CNX_VestraABAPanel::kKeypadKeys] = {0, 1, 2, 9, 10, 11, 18, 19, 20, 28, 3, 12, 21, 29};
// This order is not that of the keypad entries: position 3 is "1", while keypad entry 3 is "4".
const char* const kPositionNames[16] = {"A", "B", "C", "1", "2", "3", "4", "5",
                                        "D", "E", "F", "6", "7", "8", "9", "0"};

ButtonFunctionTriple TripleOf(const CNX_ButtonDefinition& key) {
  return {key.GetFunctionCode(), key.GetArg1(), key.GetArg2()};
}

}  // namespace

CNX_VestraABAPanel::CNX_VestraABAPanel() { InitPanel(); }

// The default constructor has to run first: it creates the name, salvo and command string sets,
// which CopyFrom does not touch.
CNX_VestraABAPanel::CNX_VestraABAPanel(const CNX_VestraABAPanel& other) : CNX_VestraABAPanel() { CopyFrom(other); }

CNX_VestraABAPanel::~CNX_VestraABAPanel() = default;

void CNX_VestraABAPanel::InitPanel() {
  const CNX_EditorContext& ctx = GetEditorContext();
  SetPanelModel(47);
  // The 14 characters and the end zero fit the 20-byte field.
  std::strcpy(m_szComment, "New Vestra ABA");
  SetPanelName("Vestra Rtr map");
  SetVersionWordA(257);
  SetFirmwareVersion(0);
  const DWORD dwEnables = ctx.GetLevelEnables();
  // Bit l stands for level l: enables of 0x05 make levels 0 and 2 valid and the other six not.
  for (int l = 0; l < 8; ++l) SetValidLevel(l, (dwEnables >> l) & 1);
  m_nWindowCount = kWindowCount;
  m_windowIds = CNX_IDManager(32, 32);
  m_sources.Create(ctx.GetSourceCount());
  // A new panel uses every source, while destinations are marked only as CreateDefaultWindows
  // gives them to windows.
  m_sources.SetAll();
  m_destinations.Create(ctx.GetDestinationCount());
  m_names.Create(6200);
  m_salvos.Create(255);
  m_commandStrings.Create(100);
  CreateDefaultKeys();
  CreateDefaultWindows();
  SetNewDeviceFlag(1);
  // A version 1 record has no such value, so loading one leaves this setting in place.
  m_nAlphabetical = ctx.GetPreferenceInt("PanelAlphaScrollView", 1);
}

void CNX_VestraABAPanel::SetPanelModel(int nModel) {
  SetPanelModelNumber(nModel);
  // The device type is set whatever the model is, so a model read from a record cannot change it.
  SetDeviceType(0x38);
}

void CNX_VestraABAPanel::CreateDefaultKeys() {
  const CNX_EditorContext& ctx = GetEditorContext();
  m_fixed[0] = CNX_ButtonDefinition(0);
  m_fixed[1] = CNX_ButtonDefinition(0);
  m_fixed[2] = CNX_ButtonDefinition(7);
  m_fixed[3] = CNX_ButtonDefinition(12);
  for (auto& w : m_windowKeys) {
    w[0] = CNX_ButtonDefinition(22);
    w[1] = CNX_ButtonDefinition(23);
  }
  for (auto& key : m_main) key = CNX_ButtonDefinition(0);
  // The index names go in first and the categories after them, so one key can carry both.
  AssignKeypadIndexNames();
  int nEntry = 0;
  for (int c = 0; c < ctx.GetCategoryCount() && nEntry < 10; ++c) {
    CString name;
    // A category without a name takes up no entry: with 0 "CAM", 1 empty and 2 "VTR", main key 0
    // gets category 0 and main key 1 gets category 2.
    if (!ctx.GetCategoryName(c, name) || name.IsEmpty()) continue;
    CNX_ButtonDefinition& key = m_main[kKeypadPositions[nEntry++]];
    if (key.GetFunctionCode() != CNX_ButtonDefinition::kCategoryIndex) key.SetFunctionCode(CNX_ButtonDefinition::kCategoryIndex);
    key.SetCategory(c);
  }
  // Positions 17 and 26 are not in kKeypadPositions, so these two replace no keypad key.
  m_main[17] = CNX_ButtonDefinition(24);
  m_main[26] = CNX_ButtonDefinition(25);
}

void CNX_VestraABAPanel::AssignKeypadIndexNames() {
  const CNX_EditorContext& ctx = GetEditorContext();
  int e = 0;
  for (int j = 0; j < kKeypadKeys; ++j) {
    char szText[4];
    // Hexadecimal gives "0" to "9" and then "A" to "D" for 10 to 13, the texts looked for among
    // the document's index names.
    std::snprintf(szText, sizeof szText, "%X", j);
    int nFound = -1;
    for (int n = 0; n < ctx.GetIndexCount() && nFound < 0 && e <= 13; ++n) {
      CString name;
      if (ctx.GetIndexName(n, name) && name == szText) nFound = n;
    }
    if (nFound < 0) continue;
    // "0" comes first in the loop but belongs to entry 9, below the other digits, so it is placed
    // apart and leaves e at 0.
    CNX_ButtonDefinition& key = m_main[kKeypadPositions[j == 0 ? 9 : e]];
    key.SetFunctionCode(CNX_ButtonDefinition::kCategoryIndex);
    key.SetIndex(nFound);
    // Entry 9 is stepped over because "0" has it: when all names exist, "9" takes entry 8 and "A"
    // takes entry 10.
    if (j != 0) e = (e == 8) ? 10 : e + 1;
  }
}

void CNX_VestraABAPanel::CreateDefaultWindows() {
  const CNX_EditorContext& ctx = GetEditorContext();
  // All IDs are freed before the windows are made again, or the old ones would stay taken.
  m_windowIds.ReleaseAll();
  for (auto& w : m_windows) w.reset();
  for (int j = 0; j < kWindowCount; ++j) {
    auto pWindow = std::make_unique<CNX_SingleBusWindowDefinition>();
    pWindow->SetValue(m_windowIds.AllocateID(-1));
    // With 10 destinations, windows 0-9 control destinations 0-9 and windows 10-15 get -1, for
    // none.
    if (j < ctx.GetDestinationCount()) {
      pWindow->SetDestination(j);
      m_destinations.SetBit(j);
      // The destination's own valid levels that the router system enables,
      // of the first four.
      CNXBitFlag valid;
      ctx.GetDestinationValidLevels(j, valid);
      const DWORD dwLevels = valid.Value() & 0x0F;
      pWindow->SetControlledLevels(CNXBitFlag(dwLevels));
      // The lowest controlled level gives the status: levels 0x06 set status level 1. With no
      // level among the first four, no status level is set here.
      for (int l = 0; l < 4; ++l) {
        if ((dwLevels >> l) & 1) {
          pWindow->SetStatusLevel(l);
          break;
        }
      }
      pWindow->SetFollowLowest(1);
    } else {
      pWindow->SetDestination(-1);
    }
    m_windows[j] = std::move(pWindow);
  }
}

// ---- copy and compare

void CNX_VestraABAPanel::CopyFrom(const CNX_VestraABAPanel& o) {
  if (this == &o) return;
  // The cast selects the base overload that takes any downloadable device.
  CHardControlPanel::operator=(static_cast<const CNX_DownloadableDevice&>(o));
  for (int i = 0; i < kMainKeys; ++i) m_main[i] = o.m_main[i];
  for (int i = 0; i < kFixedKeys; ++i) m_fixed[i] = o.m_fixed[i];
  for (int w = 0; w < kWindowKeyWindows; ++w) {
    m_windowKeys[w][0] = o.m_windowKeys[w][0];
    m_windowKeys[w][1] = o.m_windowKeys[w][1];
  }
  m_nWindowCount = o.m_nWindowCount;
  for (int w = 0; w < m_nWindowCount; ++w) {
    if (!o.m_windows[w]) {
      m_windows[w].reset();
    } else {
      // A window is assigned only from one of its own kind, so a place holding another kind, or
      // nothing, first gets a new object of the source's kind.
      if (!m_windows[w] || m_windows[w]->GetKind() != o.m_windows[w]->GetKind())
        m_windows[w].reset(CNX_WindowDefinition::CreateWindowDefinition(o.m_windows[w]->GetKind()));
      if (m_windows[w]) *m_windows[w] = *o.m_windows[w];
    }
  }
  m_windowIds = o.m_windowIds;
  std::memcpy(m_szComment, o.m_szComment, sizeof m_szComment);
  // The used sets whole: they may have been grown to a larger database than
  // a new panel's.
  m_destinations = o.m_destinations;
  m_sources = o.m_sources;
  // The saved main keys, the refused name and the name, salvo and command string sets are not
  // copied, nor does IsEqual look at them.
  m_nAlphabetical = o.m_nAlphabetical;
}

BOOL CNX_VestraABAPanel::IsEqual(const CNX_VestraABAPanel& o) const {
  if (!IsSamePanel(o)) return FALSE;
  for (int i = 0; i < kMainKeys; ++i) {
    if (m_main[i] != o.m_main[i]) return FALSE;
  }
  for (int i = 0; i < kFixedKeys; ++i) {
    if (m_fixed[i] != o.m_fixed[i]) return FALSE;
  }
  for (int w = 0; w < kWindowKeyWindows; ++w) {
    if (m_windowKeys[w][0] != o.m_windowKeys[w][0] || m_windowKeys[w][1] != o.m_windowKeys[w][1]) return FALSE;
  }
  if (m_nWindowCount != o.m_nWindowCount) return FALSE;
  for (int w = 0; w < m_nWindowCount; ++w) {
    // Two empty places are equal; an empty one and a filled one are not.
    if (!m_windows[w] || !o.m_windows[w]) {
      if (m_windows[w] || o.m_windows[w]) return FALSE;
      continue;
    }
    if (*m_windows[w] != *o.m_windows[w]) return FALSE;
  }
  // The comment is compared up to its end zero, so leftover bytes behind it make no difference
  // although CopyFrom copies them.
  return m_windowIds == o.m_windowIds && std::strncmp(m_szComment, o.m_szComment, kCommentSize) == 0 &&
         m_destinations == o.m_destinations && m_sources == o.m_sources && m_nAlphabetical == o.m_nAlphabetical;
}

CNX_DownloadableDevice& CNX_VestraABAPanel::operator=(const CNX_DownloadableDevice& other) {
  // A device of another class gives a null pointer here, and the panel stays unchanged without any
  // report.
  if (const auto* pVestra = dynamic_cast<const CNX_VestraABAPanel*>(&other)) CopyFrom(*pVestra);
  return *this;
}

CNX_VestraABAPanel& CNX_VestraABAPanel::operator=(const CNX_VestraABAPanel& other) {
  CopyFrom(other);
  return *this;
}

BOOL CNX_VestraABAPanel::operator==(const CNX_DownloadableDevice& other) const {
  const auto* pVestra = dynamic_cast<const CNX_VestraABAPanel*>(&other);
  return pVestra != nullptr && IsEqual(*pVestra);
}

// ---- keys

int CNX_VestraABAPanel::GetKeypadKeyPosition(int nEntry) {
  // The -1 for an entry outside the keypad is what GetKeypadKey and GetKeypadKeyFunction test
  // before they touch m_main.
  return (nEntry >= 0 && nEntry < kKeypadKeys) ? kKeypadPositions[nEntry] : -1;
}

// The two groups cover the 14 entries: ten digits in three columns, the last row holding one key,
// and four letters in one column.
int CNX_VestraABAPanel::GetKeypadGroupSize(int nGroup) { return nGroup == 0 ? 10 : (nGroup == 1 ? 4 : 0); }

int CNX_VestraABAPanel::GetKeypadGroupColumns(int nGroup) { return nGroup == 0 ? 3 : (nGroup == 1 ? 1 : 0); }

// The pointer leads into m_main itself, so changes through it take effect at once and
// RestoreMainKeys overwrites them.
CNX_ButtonDefinition* CNX_VestraABAPanel::GetKeypadKey(int nEntry) {
  const int nKey = GetKeypadKeyPosition(nEntry);
  return nKey < 0 ? nullptr : &m_main[nKey];
}

ButtonFunctionTriple CNX_VestraABAPanel::GetKeypadKeyFunction(int nEntry) const {
  const int nKey = GetKeypadKeyPosition(nEntry);
  return nKey < 0 ? ButtonFunctionTriple{0, 0, 0} : TripleOf(m_main[nKey]);
}

int CNX_VestraABAPanel::GetKeypadKeyCategory(int nEntry) const {
  const ButtonFunctionTriple t = GetKeypadKeyFunction(nEntry);
  if (t.code != CNX_ButtonDefinition::kCategoryIndex || t.arg1 < 0) return -1;
  CString name;
  // A category number whose name is missing or empty counts as no category.
  return (GetEditorContext().GetCategoryName(t.arg1, name) && !name.IsEmpty()) ? t.arg1 : -1;
}

void CNX_VestraABAPanel::ClearKeypadKeyCategory(int nEntry) {
  CNX_ButtonDefinition* pKey = GetKeypadKey(nEntry);
  if (pKey == nullptr || pKey->GetFunctionCode() == 0) return;
  // The index in the second argument is kept. A Category Index key with category 3 and index 5
  // stays one with index 5; with category 3 and no index it loses its function in the next step.
  pKey->SetFunction(pKey->GetFunctionCode(), -1, pKey->GetArg2());
  if (pKey->GetIndex() == -1) pKey->SetFunctionCode(0);
}

void CNX_VestraABAPanel::SetMainKeyCategory(int nKey, int nCategory) {
  if (nKey < 0 || nKey >= kMainKeys) return;
  // A key that already is Category Index skips SetFunctionCode and only has its category replaced.
  if (m_main[nKey].GetFunctionCode() != CNX_ButtonDefinition::kCategoryIndex) {
    m_main[nKey].SetFunctionCode(CNX_ButtonDefinition::kCategoryIndex);
  }
  m_main[nKey].SetCategory(nCategory);
}

int CNX_VestraABAPanel::GetMainKeyIndex(int nKey) const {
  return (nKey >= 0 && nKey < kMainKeys) ? m_main[nKey].GetIndex() : -1;
}

void CNX_VestraABAPanel::SetMainKey(int nKey, int nCode, int nArg1, int nArg2) {
  if (nKey >= 0 && nKey < kMainKeys) m_main[nKey].SetFunction(nCode, nArg1, nArg2);
}

ButtonFunctionTriple CNX_VestraABAPanel::GetMainKey(int nKey) const {
  return (nKey >= 0 && nKey < kMainKeys) ? TripleOf(m_main[nKey]) : ButtonFunctionTriple{0, 0, 0};
}

ButtonFunctionTriple CNX_VestraABAPanel::GetFixedKey(int nKey) const {
  return (nKey >= 0 && nKey < kFixedKeys) ? TripleOf(m_fixed[nKey]) : ButtonFunctionTriple{0, 0, 0};
}

void CNX_VestraABAPanel::SetFixedKey(int nKey, int nCode, int nArg1, int nArg2) {
  if (nKey >= 0 && nKey < kFixedKeys) m_fixed[nKey].SetFunction(nCode, nArg1, nArg2);
}

ButtonFunctionTriple CNX_VestraABAPanel::GetWindowKey(int w, int h) const {
  if (w < 0 || w >= kWindowKeyWindows || (h != 0 && h != 1)) return {0, 0, 0};
  return TripleOf(m_windowKeys[w][h]);
}

void CNX_VestraABAPanel::SetWindowKey(int w, int h, int nCode, int nArg1, int nArg2) {
  if (w >= 0 && w < kWindowKeyWindows && (h == 0 || h == 1)) m_windowKeys[w][h].SetFunction(nCode, nArg1, nArg2);
}

int CNX_VestraABAPanel::GetKeypadKeyCategoryName(int nEntry, CString& name) const {
  name.Empty();
  const int nCategory = GetKeypadKeyCategory(nEntry);
  if (nCategory < 0 || !GetEditorContext().GetCategoryName(nCategory, name)) {
    // The text is emptied again because the failed lookup was given the caller's string.
    name.Empty();
    return -1;
  }
  return nCategory;
}

// nKey is a main key position and not a keypad entry: keypad entry 10 is asked for as key 3.
int CNX_VestraABAPanel::GetMainKeyIndexName(int nKey, CString& name) const {
  name.Empty();
  const int nIndex = GetMainKeyIndex(nKey);
  if (nIndex < 0 || !GetEditorContext().GetIndexName(nIndex, name)) {
    name.Empty();
    return -1;
  }
  return nIndex;
}

// The order has to match kKeypadPositions, since both are read with the same entry number.
const char* CNX_VestraABAPanel::GetKeypadDefaultIndexName(int nEntry) {
  static const char* const kNames[kKeypadKeys] = {"1", "2", "3", "4", "5", "6", "7",
                                                  "8", "9", "0", "A", "B", "C", "D"};
  return nEntry >= 0 && nEntry < kKeypadKeys ? kNames[nEntry] : nullptr;
}

bool CNX_VestraABAPanel::IsDigitIndexKey(const ButtonFunctionTriple& key) {
  if (key.code != CNX_ButtonDefinition::kCategoryIndex) return false;
  // The name decides and not the index number, so renaming an index in the document changes the
  // answer.
  CString name;
  if (!GetEditorContext().GetIndexName(key.arg2, name)) return false;
  for (int e = 0; e < kKeypadKeys; ++e)
    if (name == GetKeypadDefaultIndexName(e)) return true;
  return false;
}

// Starting texts come from the 14 keypad keys only, index names from all 48 main keys. With
// category "CAM" on the keypad and indexes "1" and "2" on main keys, "CAM12" can be typed.
BOOL CNX_VestraABAPanel::IsNameOnKeypad(const char* pszName) const {
  std::vector<CString> texts, indexes;
  for (int e = 0; e < kKeypadKeys; ++e) {
    const ButtonFunctionTriple key = GetKeypadKeyFunction(e);
    if (key.code == CNX_ButtonDefinition::kCategoryIndex) {
      CString name;
      if (GetKeypadKeyCategoryName(e, name) >= 0) texts.push_back(name);
    } else {
      for (const CString& text : KeyTextsOf(key)) texts.push_back(text);
    }
  }
  for (int k = 0; k < kMainKeys; ++k) {
    CString index;
    if (GetMainKeyIndexName(k, index) >= 0 && !index.IsEmpty()) indexes.push_back(index);
  }
  return IsNameTypedOnKeys(pszName, texts, indexes) ? TRUE : FALSE;
}

int CNX_VestraABAPanel::AddIndexNameForPosition(int nPosition) {
  if (nPosition < 0 || nPosition >= 16) return -1;
  return GetEditorContext().AddIndexName(kPositionNames[nPosition]);
}

// There is one saved copy: a second save replaces the first, and a restore without a save brings
// back default-constructed keys.
void CNX_VestraABAPanel::SaveMainKeys() {
  for (int i = 0; i < kMainKeys; ++i) m_savedMain[i] = m_main[i];
}

void CNX_VestraABAPanel::RestoreMainKeys() {
  for (int i = 0; i < kMainKeys; ++i) m_main[i] = m_savedMain[i];
}

const char* CNX_VestraABAPanel::SetPanelComment(const char* pszComment) {
  return SetTextField(m_szComment, kCommentSize, pszComment);
}

// ---- windows and sets

CNX_WindowDefinition* CNX_VestraABAPanel::GetWindow(int w) const {
  return (w >= 0 && w < m_nWindowCount) ? m_windows[w].get() : nullptr;
}

CNX_SingleBusWindowDefinition* CNX_VestraABAPanel::GetSingleBusWindow(int w) const {
  // The cast of a null pointer is null, so a number out of range and a window of another kind give
  // the same answer.
  return dynamic_cast<CNX_SingleBusWindowDefinition*>(GetWindow(w));
}

std::unique_ptr<CNX_WindowDefinition> CNX_VestraABAPanel::SetWindow(int w, std::unique_ptr<CNX_WindowDefinition> pWindow) {
  // Refusing a null window keeps every counted place filled, which SerializeDevice needs when it
  // stores.
  if (w < 0 || w >= m_nWindowCount || pWindow == nullptr) return nullptr;
  // After the swap pWindow holds the old window, which lives on with the caller, so pointers from
  // GetWindow stay good until the caller drops it.
  std::swap(m_windows[w], pWindow);
  return pWindow;
}

int CNX_VestraABAPanel::GetWindowDestination(int w) const {
  const CNX_SingleBusWindowDefinition* pWindow = GetSingleBusWindow(w);
  return pWindow ? pWindow->GetDestination() : -1;
}

void CNX_VestraABAPanel::SetWindowDestination(int w, int nDestination) {
  CNX_SingleBusWindowDefinition* pWindow = GetSingleBusWindow(w);
  if (pWindow == nullptr || nDestination < 0 || nDestination >= GetEditorContext().GetDestinationCount()) return;
  pWindow->SetDestination(nDestination);
  // The set is built again from all windows because another one may still control the old
  // destination: with windows 0 and 1 on 4, moving window 0 to 7 leaves 4 and 7 marked. Marks from
  // SetDestinationUsed that no window accounts for are lost.
  m_destinations.ClearAll();
  for (int i = 0; i < m_nWindowCount; ++i) {
    const int d = GetWindowDestination(i);
    if (d >= 0) m_destinations.SetBit(d);
  }
}

void CNX_VestraABAPanel::FitSetsToDatabase() {
  const CNX_EditorContext& ctx = GetEditorContext();
  auto fit = [](CNXTag2& set, int nCount) {
    // Sets only grow; one larger than the database keeps its size and its bits.
    if (set.GetBitCount() >= nCount) return;
    CNXTag2 grown;
    grown.Create(nCount);
    grown.CopyBits(set);
    set = grown;
  };
  fit(m_sources, ctx.GetSourceCount());
  fit(m_destinations, ctx.GetDestinationCount());
}

int CNX_VestraABAPanel::SetDestinationUsed(int nDestination, int bOn) {
  const int nCount = GetEditorContext().GetDestinationCount();
  // A number out of range returns the destination count and changes nothing; otherwise the result
  // is that of SetBit.
  if (nDestination < 0 || nDestination >= nCount) return nCount;
  // The set may be smaller than the database, so it has to grow before the bit is set.
  FitSetsToDatabase();
  return m_destinations.SetBit(nDestination, bOn);
}

int CNX_VestraABAPanel::SetSourceUsed(int nSource, int bOn) {
  const int nCount = GetEditorContext().GetSourceCount();
  if (nSource < 0 || nSource >= nCount) return nCount;
  FitSetsToDatabase();
  return m_sources.SetBit(nSource, bOn);
}

// ---- stored form

void CNX_VestraABAPanel::SerializeDevice(CArchive& ar) {
  CHardControlPanel::SerializeDevice(ar);
  if (ar.IsStoring()) {
    ar << kDeviceVersion;
    for (auto& k : m_fixed) k.Serialize(ar);
    for (auto& w : m_windowKeys) {
      w[0].Serialize(ar);
      w[1].Serialize(ar);
    }
    for (auto& k : m_main) k.Serialize(ar);
    ar << static_cast<WORD>(m_nWindowCount);
    // Each counted place must hold a window here, as it is used without a test.
    for (int w = 0; w < m_nWindowCount; ++w) m_windows[w]->Serialize(ar);
    ar.Write(m_szComment, kCommentSize);
    ar << static_cast<WORD>(GetPanelModel());
    m_sources.Serialize(ar);
    m_destinations.Serialize(ar);
    ar << static_cast<WORD>(m_nAlphabetical);
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, 1, kDeviceVersion, "CNX_VestraABAPanel", "version")) return;
  for (auto& k : m_fixed) k.Serialize(ar);
  for (auto& w : m_windowKeys) {
    w[0].Serialize(ar);
    w[1].Serialize(ar);
  }
  for (auto& k : m_main) k.Serialize(ar);
  // The IDs are marked afresh from the windows read below, so the earlier ones have to go first.
  m_windowIds.ReleaseAll();
  const int nWindows = ReadCount16(ar, kWindowCount, "CNX_VestraABAPanel", "window count", 6);
  m_nWindowCount = nWindows;
  for (int w = 0; w < nWindows; ++w) {
    // The offset is taken before the window is read, so that an error names where its record
    // starts.
    const LONGLONG at = ar.GetOffset();
    m_windows[w].reset(CNX_WindowDefinition::LoadWindow(ar));
    if (!m_windows[w]) {
      // The panel keeps a window in every place it counts.
      m_windows[w] = std::make_unique<CNX_SingleBusWindowDefinition>();
      ThrowRecordError(ar, CArchiveException::badIndex, "CNX_VestraABAPanel", "window kind", at);
    }
    m_windowIds.ReserveID(m_windows[w]->GetValue());
  }
  ar.EnsureRead(m_szComment, kCommentSize);
  // A stored comment may fill all 20 bytes; the forced end zero limits it to 19 characters.
  m_szComment[kCommentSize - 1] = 0;
  WORD w = 0;
  ar >> w;
  // This also sets the device type again, which the record's model does not influence.
  SetPanelModel(w);
  m_sources.Serialize(ar);
  m_destinations.Serialize(ar);
  if (wVersion == 2) {
    ar >> w;
    m_nAlphabetical = w;
  }
}
