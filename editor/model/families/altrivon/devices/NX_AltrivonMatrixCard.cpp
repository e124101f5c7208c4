/*
 * Holds the state of one router card and gives it copying, comparison, a checksum and two stream
 * layouts. Daughter cards live in a fixed array of owned pointers beside a counter, and only the
 * daughter card methods change the two, which keeps them in step. Assignment and comparison cover
 * the same fields and leave out the spare word, the I/O start position and the mixed state, so
 * Reset sets those by hand. Comparison is split around the module parameters, which lets a caller
 * learn of a difference there without it deciding the result.
 */
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"

#include <algorithm>

#include "comms/Crc16.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/model/families/altrivon/devices/NX_PluginOptionDescriptions.h"
#include "editor/model/tielines/TieLineWords.h"
#include "platform/core/Archive.h"
#include "platform/core/Collections.h"

IMPLEMENT_SERIAL(CNX_AltrivonMatrixCard, CObject, 1)

using tieline::LoadWord;
using tieline::StoreWord;

namespace {

constexpr LPCTSTR kAltrivonMatrixCardClass = "CNX_AltrivonMatrixCard";

}  // namespace

CNX_AltrivonMatrixCard::CNX_AltrivonMatrixCard() = default;

// The member initializers run before the assignment, so the fields that operator= skips start at
// their defaults in the copy (spare word 1, I/O start 0, mixed state -1), whatever the source
// holds.
CNX_AltrivonMatrixCard::CNX_AltrivonMatrixCard(const CNX_AltrivonMatrixCard& other) : CObject() { *this = other; }

CNX_AltrivonMatrixCard::~CNX_AltrivonMatrixCard() = default;

void CNX_AltrivonMatrixCard::Reset() {
  // Resetting through operator= means that a field added there is reset too. The lines after the
  // assignment are needed because operator= does not carry those three fields over.
  const CNX_AltrivonMatrixCard fresh;
  *this = fresh;
  m_nSpareWord = 1;
  m_nIOStartPos = 0;
  m_nMixedState = -1;
}

CNX_AltrivonMatrixCard& CNX_AltrivonMatrixCard::operator=(const CNX_AltrivonMatrixCard& other) {
  // Without this test, assigning a card to itself would free its daughter cards in
  // RemoveAllDaughterCards before the loop could copy them.
  if (this == &other) return *this;
  m_nSlot = other.m_nSlot;
  m_nSlotWidth = other.m_nSlotWidth;
  m_nNumPhysIns = other.m_nNumPhysIns;
  m_nNumPhysOuts = other.m_nNumPhysOuts;
  m_nElevatorType = other.m_nElevatorType;
  m_nElevatorFlags = other.m_nElevatorFlags;
  m_strElevatorDescr = other.m_strElevatorDescr;
  m_nBackPanelType = other.m_nBackPanelType;
  m_nBackPanelFlags = other.m_nBackPanelFlags;
  m_strBackPanelDescr = other.m_strBackPanelDescr;
  m_nCardClass = other.m_nCardClass;
  m_nCardClassFlags = other.m_nCardClassFlags;
  m_strCardClassDescr = other.m_strCardClassDescr;
  m_nCardType = other.m_nCardType;
  m_nCardTypeFlags = other.m_nCardTypeFlags;
  m_strCardTypeDescr = other.m_strCardTypeDescr;
  m_nCardOptionFlags = other.m_nCardOptionFlags;
  m_nAudioRef = other.m_nAudioRef;
  m_nVersion = other.m_nVersion;
  // The target is emptied first; SetDaughterCard then makes a new object for each occupied
  // position and counts it. The counter is thus rebuilt rather than copied, and the two cards
  // share no pointers.
  RemoveAllDaughterCards();
  for (int i = 0; i < kDaughterCards; ++i) {
    if (const DaughterCard* p = other.GetDaughterCard(i)) SetDaughterCard(i, p->nPresent, p->nFlags, p->strDescr);
  }
  m_nOutputMonPresent = other.m_nOutputMonPresent;
  m_nOutputMonPrimary = other.m_nOutputMonPrimary;
  m_nOutputMonSecondary = other.m_nOutputMonSecondary;
  m_serviceIDs = other.m_serviceIDs;
  m_nCardClassID = other.m_nCardClassID;
  m_nCardGroupID = other.m_nCardGroupID;
  m_parameters = other.m_parameters;
  m_pluginOptions = other.m_pluginOptions;
  m_byRestricted = other.m_byRestricted;
  m_byIncompatible = other.m_byIncompatible;
  m_strXmlName = other.m_strXmlName;
  return *this;
}

// Covers everything that comes ahead of the module parameters. A field added to operator= belongs
// here or in CompareAfterParameters as well, or two cards that differ in it will compare equal.
BOOL CNX_AltrivonMatrixCard::CompareBeforeParameters(const CNX_AltrivonMatrixCard& other) const {
  if (m_nSlot != other.m_nSlot || m_nSlotWidth != other.m_nSlotWidth || m_nNumPhysIns != other.m_nNumPhysIns ||
      m_nNumPhysOuts != other.m_nNumPhysOuts || m_nElevatorType != other.m_nElevatorType ||
      m_nElevatorFlags != other.m_nElevatorFlags || m_strElevatorDescr != other.m_strElevatorDescr ||
      m_nBackPanelType != other.m_nBackPanelType || m_nBackPanelFlags != other.m_nBackPanelFlags ||
      m_strBackPanelDescr != other.m_strBackPanelDescr || m_nCardClass != other.m_nCardClass ||
      m_nCardClassFlags != other.m_nCardClassFlags || m_strCardClassDescr != other.m_strCardClassDescr ||
      m_nCardType != other.m_nCardType || m_nCardTypeFlags != other.m_nCardTypeFlags ||
      m_strCardTypeDescr != other.m_strCardTypeDescr || m_nCardOptionFlags != other.m_nCardOptionFlags ||
      m_nAudioRef != other.m_nAudioRef || m_nVersion != other.m_nVersion ||
      m_nNumDaughterCards != other.m_nNumDaughterCards) {
    return FALSE;
  }
  for (int i = 0; i < kDaughterCards; ++i) {
    const DaughterCard* a = GetDaughterCard(i);
    const DaughterCard* b = other.GetDaughterCard(i);
    // Equal counts do not mean equal positions: a single card at position 0 and a single card at
    // position 1 both count 1, and this test tells them apart. It also guarantees that b is set
    // wherever a is, which the next test relies on.
    if ((a == nullptr) != (b == nullptr)) return FALSE;
    if (a != nullptr && (a->nPresent != b->nPresent || a->nFlags != b->nFlags || a->strDescr != b->strDescr)) {
      return FALSE;
    }
  }
  return m_nOutputMonPresent == other.m_nOutputMonPresent && m_nOutputMonPrimary == other.m_nOutputMonPrimary &&
         m_nOutputMonSecondary == other.m_nOutputMonSecondary && m_serviceIDs == other.m_serviceIDs &&
         m_nCardClassID == other.m_nCardClassID && m_nCardGroupID == other.m_nCardGroupID;
}

BOOL CNX_AltrivonMatrixCard::CompareAfterParameters(const CNX_AltrivonMatrixCard& other) const {
  return m_pluginOptions == other.m_pluginOptions && m_byRestricted == other.m_byRestricted &&
         m_byIncompatible == other.m_byIncompatible && m_strXmlName == other.m_strXmlName;
}

// The three parts run in order and stop at the first difference, so the parameter managers are
// compared only when everything ahead of them matches.
BOOL CNX_AltrivonMatrixCard::operator==(const CNX_AltrivonMatrixCard& other) const {
  return CompareBeforeParameters(other) && m_parameters == other.m_parameters && CompareAfterParameters(other);
}

// *pParamsEqual is written only after the first part has matched. If that part fails, the caller's
// value stays as it was, so the caller should initialize it. If the last part fails, the value has
// been written although the result is FALSE.
BOOL CNX_AltrivonMatrixCard::CompareIgnoringParameters(const CNX_AltrivonMatrixCard& other, int* pParamsEqual) const {
  if (!CompareBeforeParameters(other)) return FALSE;
  if (pParamsEqual != nullptr) *pParamsEqual = m_parameters == other.m_parameters ? 1 : 0;
  return CompareAfterParameters(other);
}

// A null text becomes an empty one, and a longer text is cut to its first 51 characters, the same
// limit that the stream readers pass to ReadWideText.
void CNX_AltrivonMatrixCard::SetDescr(CString& field, LPCTSTR lpsz) {
  field = lpsz != nullptr ? CString(lpsz) : CString();
  if (field.GetLength() > kMaxDescr) field = field.Left(kMaxDescr);
}

void CNX_AltrivonMatrixCard::SetElevatorType(int n) {
  if (n < 256) m_nElevatorType = n;
}

void CNX_AltrivonMatrixCard::SetBackPanelType(int n) {
  if (n < 256) m_nBackPanelType = n;
}

// kNoCard (15) is the highest value taken, so a card can be set back to none. Only the upper end
// is tested; a negative class is stored, and GetCardClassName checks for that itself.
int CNX_AltrivonMatrixCard::SetCardClass(int n) {
  if (n <= kNoCard) m_nCardClass = n;
  return n;
}

void CNX_AltrivonMatrixCard::SetCardType(int n) {
  if (n <= kNoCard) m_nCardType = n;
}

int CNX_AltrivonMatrixCard::SetCardClassIDSyncParameters(int n) {
  m_nCardClassID = n;
  // Parameters are dropped only when the module type really changes, so setting the same ID again
  // keeps them.
  if (m_parameters.GetModuleType() != n) {
    m_parameters.RemoveAll();
    m_parameters.SetModuleType(n);
  }
  return m_parameters.GetModuleType();
}

// Folds the values of several items into one state. The first value is taken as it is; after that,
// 0 meeting 1 gives 2, and 2 stays through further 0s and 1s. A value of -1 puts a state of 0 to 2
// back to -1, so the next value counts as the first again. For example 0, 0, 1, 0 ends as 2.
void CNX_AltrivonMatrixCard::MergeState(int nValue) {
  if (m_nMixedState == -1) {
    m_nMixedState = nValue;
  } else if (nValue == -1) {
    if (m_nMixedState >= 0 && m_nMixedState <= 2) m_nMixedState = -1;
  } else if ((m_nMixedState == 0 && nValue == 1) || (m_nMixedState == 1 && nValue == 0)) {
    m_nMixedState = 2;
  }
}

void CNX_AltrivonMatrixCard::SetOutputMonCard(int nPresent, int nPrimary, int nSecondary) {
  m_nOutputMonPresent = nPresent;
  m_nOutputMonPrimary = nPrimary;
  m_nOutputMonSecondary = nSecondary;
}

int CNX_AltrivonMatrixCard::GetServiceID(int nIndex) const {
  // An index outside 0 to 4 reads the same as an ID that was never set, since the IDs start at -1.
  if (nIndex < 0 || nIndex >= kServiceIDs) return -1;
  return m_serviceIDs[static_cast<std::size_t>(nIndex)];
}

void CNX_AltrivonMatrixCard::SetServiceID(int nIndex, int nID) {
  if (nIndex >= 0 && nIndex < kServiceIDs) m_serviceIDs[static_cast<std::size_t>(nIndex)] = nID;
}

// ---- daughter cards

void CNX_AltrivonMatrixCard::SetDaughterCard(int nIndex, int nPresent, int nFlags, LPCTSTR lpszDescr) {
  if (nIndex < 0 || nIndex >= kDaughterCards) return;
  auto& slot = m_daughters[static_cast<std::size_t>(nIndex)];
  // Replacing a card first takes the old one off the counter, so the increment at the end leaves
  // the count unchanged; filling an empty position raises it by one.
  if (slot) {
    slot.reset();
    if (m_nNumDaughterCards > 0) --m_nNumDaughterCards;
  }
  slot = std::make_unique<DaughterCard>();
  slot->nPresent = nPresent;
  slot->nFlags = nFlags;
  SetDescr(slot->strDescr, lpszDescr);
  ++m_nNumDaughterCards;
}

void CNX_AltrivonMatrixCard::RemoveDaughterCard(int nIndex) {
  if (nIndex < 0 || nIndex >= kDaughterCards || !m_daughters[static_cast<std::size_t>(nIndex)]) return;
  m_daughters[static_cast<std::size_t>(nIndex)].reset();
  if (m_nNumDaughterCards > 0) --m_nNumDaughterCards;
}

void CNX_AltrivonMatrixCard::RemoveAllDaughterCards() {
  for (auto& p : m_daughters) p.reset();
  m_nNumDaughterCards = 0;
}

const CNX_AltrivonMatrixCard::DaughterCard* CNX_AltrivonMatrixCard::GetDaughterCard(int nIndex) const {
  if (nIndex < 0 || nIndex >= kDaughterCards) return nullptr;
  return m_daughters[static_cast<std::size_t>(nIndex)].get();
}

// 0 means either that the position is empty or that its card has a present word of 0. Use
// GetDaughterCard to tell the two apart.
int CNX_AltrivonMatrixCard::IsDaughterCardPresent(int nIndex) const {
  const DaughterCard* p = GetDaughterCard(nIndex);
  return p != nullptr ? p->nPresent : 0;
}

int CNX_AltrivonMatrixCard::GetDaughterCardFlags(int nIndex) const {
  const DaughterCard* p = GetDaughterCard(nIndex);
  return p != nullptr ? p->nFlags : 0;
}

// The pointer leads into the held card's own text and ends with that card, so it must not be kept
// across a set, a removal or an assignment. An empty position gives null, not an empty text.
LPCTSTR CNX_AltrivonMatrixCard::GetDaughterCardDescr(int nIndex) const {
  const DaughterCard* p = GetDaughterCard(nIndex);
  return p != nullptr ? static_cast<LPCTSTR>(p->strDescr) : nullptr;
}

int CNX_AltrivonMatrixCard::GetDaughterCardName(int nIndex, CString& strName) const {
  static constexpr LPCTSTR kNames[] = {
      "8-Input HD/SDI Card with cable EQ", "8-Output HD/SDI Card with Re-clocking", "8-Input SDI Card",
      "8-Output SDI Card with Re-clocking", "8-Output HD/SD Card", "8-Output SD Card", "8-Input Decoder",
      "8-Output Encoder"};
  const DaughterCard* p = GetDaughterCard(nIndex);
  // An empty position leaves strName untouched. The other -1, for a type above 8, comes with a
  // name filled in.
  if (p == nullptr) return -1;
  // The type is the low byte of the flags: flags of 0x0203 give type 3, hence kNames[2], "8-Input
  // SDI Card", and a return value of 3.
  const int nType = p->nFlags & 0xFF;
  if (nType >= 1 && nType <= 8) {
    strName = kNames[nType - 1];
    return nType;
  }
  // With no known type, the direction is taken from the slot of the carrying card: slots above 3
  // give "Unknown Output Card", the others "Unknown Input Card".
  strName.Format("Unknown %s Card", m_nSlot > 3 ? "Output" : "Input");
  return nType == 0 ? 0 : -1;
}

// ---- plug-in options

void CNX_AltrivonMatrixCard::GetPluginOptions(CWordArray& options) const {
  options.RemoveAll();
  for (WORD w : m_pluginOptions) options.Add(w);
}

// The list is taken as given, without sorting or dropping repeats. AddPluginOption finds its place
// by relying on ascending order, so callers must pass the IDs ascending and unique.
void CNX_AltrivonMatrixCard::SetPluginOptions(const CWordArray& options) {
  m_pluginOptions.clear();
  for (INT_PTR i = 0; i < options.GetSize(); ++i) m_pluginOptions.push_back(options.GetAt(i));
}

// Returns the option's index in the list, whether it was there already or has just been inserted.
// With 2 and 5 listed, adding 3 stops at 5, inserts ahead of it and returns 1; adding 3 again also
// returns 1. IDs of 0 and below are refused with -1.
int CNX_AltrivonMatrixCard::AddPluginOption(int nID) {
  if (nID <= 0) return -1;
  for (std::size_t i = 0; i < m_pluginOptions.size(); ++i) {
    if (m_pluginOptions[i] == nID) return static_cast<int>(i);
    if (m_pluginOptions[i] > nID) {
      m_pluginOptions.insert(m_pluginOptions.begin() + static_cast<std::ptrdiff_t>(i), static_cast<WORD>(nID));
      return static_cast<int>(i);
    }
  }
  // Reached when the list is empty or all its IDs are smaller, so appending keeps the order.
  m_pluginOptions.push_back(static_cast<WORD>(nID));
  return GetPluginOptionCount() - 1;
}

void CNX_AltrivonMatrixCard::RemovePluginOption(int nID) {
  auto it = std::find(m_pluginOptions.begin(), m_pluginOptions.end(), static_cast<WORD>(nID));
  if (it != m_pluginOptions.end()) m_pluginOptions.erase(it);
}

void CNX_AltrivonMatrixCard::GetPluginOptionFlags(CWordArray& indexes, CWordArray& flags) const {
  indexes.RemoveAll();
  flags.RemoveAll();
  // The lists get eight entries whatever the card holds. Option 3 shows up at index 2, and options
  // above 8 are not reported.
  for (int nID = 1; nID <= 8; ++nID) {
    indexes.Add(static_cast<WORD>(nID - 1));
    const BOOL bListed = std::find(m_pluginOptions.begin(), m_pluginOptions.end(), nID) != m_pluginOptions.end();
    flags.Add(bListed ? 1 : 0);
  }
}

BOOL CNX_AltrivonMatrixCard::HasPluginOptionDescribed(const CNX_PluginOptionDescriptions* pDefinitions, int nPlainID,
                                                      LPCTSTR lpszDescription) const {
  // Without definitions the fixed ID decides. With them nPlainID plays no part: an option counts
  // only through its description, and one for which no description is found is passed over.
  if (pDefinitions == nullptr) {
    return std::find(m_pluginOptions.begin(), m_pluginOptions.end(), nPlainID) != m_pluginOptions.end();
  }
  for (WORD wID : m_pluginOptions) {
    CString strDescription;
    if (pDefinitions->GetSubmoduleDescription(wID, strDescription) && strDescription == lpszDescription) return TRUE;
  }
  return FALSE;
}

BOOL CNX_AltrivonMatrixCard::HasPluginOptionDX(const CNX_PluginOptionDescriptions* pDefinitions) const {
  return HasPluginOptionDescribed(pDefinitions, 3, "DX");
}

BOOL CNX_AltrivonMatrixCard::HasPluginOptionMX(const CNX_PluginOptionDescriptions* pDefinitions) const {
  // The class ID is tested ahead of the options, so these two classes answer FALSE even when a
  // definition describes one of their options as "MX".
  if (m_nCardClassID == 56 || m_nCardClassID == 57 || m_pluginOptions.empty()) return FALSE;
  return HasPluginOptionDescribed(pDefinitions, 4, "MX");
}

// Lists inputs (kind 1) and then outputs (kind 2), each numbered from 0. Two inputs and one output
// give ports 0, 1, 0 and kinds 1, 1, 2, and the result is 3. A count of 0 adds nothing; no default
// count is put in its place here.
int CNX_AltrivonMatrixCard::GetPortList(CWordArray& ports, CWordArray& kinds) const {
  ports.RemoveAll();
  kinds.RemoveAll();
  for (int i = 0; i < m_nNumPhysIns; ++i) {
    ports.Add(static_cast<WORD>(i));
    kinds.Add(1);
  }
  for (int i = 0; i < m_nNumPhysOuts; ++i) {
    ports.Add(static_cast<WORD>(i));
    kinds.Add(2);
  }
  return static_cast<int>(ports.GetSize());
}

// Classes without a name, kNoCard among them, give an empty text, as does a class outside the
// table.
CString CNX_AltrivonMatrixCard::GetCardClassName() const {
  static constexpr LPCTSTR kShort[16] = {"",      "Analog Video", "SD-SDI", "Audio", "AES", "HD",
                                         "MC",    "Data",         "HD-SDI", "Analog Audio", "Optical", "",
                                         "PALLASTO", "", "", ""};
  if (m_nCardClass < 0 || m_nCardClass > 15) return CString();
  return CString(kShort[m_nCardClass]);
}

// Each value goes in as 32 bits, and the order is part of the result, so reordering or adding a
// value changes the checksum of every card. The slot and the descriptions are left out: moving a
// card or renaming its parts does not alter it. The version enters as two separate bytes, so
// 0x0203 contributes 2 and then 3.
WORD CNX_AltrivonMatrixCard::CalculateCRC() const {
  CCrc16 crc;
  for (int n : {m_nElevatorType, m_nBackPanelType, m_nCardClass, m_nCardType, m_nCardOptionFlags, GetVersionMajor(),
                GetVersionMinor(), m_nOutputMonPresent, m_nOutputMonPrimary, m_nOutputMonSecondary}) {
    crc.UpdateDword(static_cast<std::uint32_t>(n));
  }
  for (int i = 0; i < m_nNumDaughterCards; ++i) {
    crc.UpdateDword(static_cast<std::uint32_t>(IsDaughterCardPresent(i)));
    crc.UpdateDword(static_cast<std::uint32_t>(GetDaughterCardFlags(i)));
  }
  return static_cast<WORD>(crc.GetValue());
}

// ---- stored forms

void CNX_AltrivonMatrixCard::WriteDaughterCards(CArchive& ar, BOOL bVersioned) const {
  // The reader loops on this count, so it has to equal the number of occupied positions written
  // below. Empty positions are skipped, which is why each entry carries its own position.
  StoreWord(ar, m_nNumDaughterCards);
  for (int i = 0; i < kDaughterCards; ++i) {
    const DaughterCard* p = GetDaughterCard(i);
    if (p == nullptr) continue;
    StoreWord(ar, i);
    StoreWord(ar, p->nPresent);
    // The two layouts differ here only in the width of the flags, so bVersioned must be the same
    // for writing and reading.
    if (bVersioned) {
      ar << p->nFlags;
    } else {
      StoreWord(ar, p->nFlags);
    }
    WriteWideText(ar, p->strDescr);
  }
}

void CNX_AltrivonMatrixCard::ReadDaughterCards(CArchive& ar, BOOL bVersioned) {
  RemoveAllDaughterCards();
  const int nCount = ReadCount16(ar, kDaughterCards, kAltrivonMatrixCardClass, "daughter card count", 6);
  for (int i = 0; i < nCount; ++i) {
    // Taken before the position is read, so that the check is handed the offset where that word
    // begins.
    const LONGLONG nOffset = ar.GetOffset();
    const int nIndex = LoadWord(ar);
    // SetDaughterCard silently ignores a position out of range; checking here refuses the record
    // instead of losing a card.
    CheckIndexBound(ar, nIndex, kDaughterCards - 1, kAltrivonMatrixCardClass, "daughter card position", nOffset);
    const int nPresent = LoadWord(ar);
    int nFlags = 0;
    if (bVersioned) {
      ar >> nFlags;
    } else {
      nFlags = LoadWord(ar);
    }
    CString descr;
    ReadWideText(ar, descr, kMaxDescr, kAltrivonMatrixCardClass, "daughter card description");
    // If a position is stored twice, the later entry replaces the earlier one and is counted once,
    // so the counter may end below nCount.
    SetDaughterCard(nIndex, nPresent, nFlags, descr);
  }
}

// Writing and reading must list the same fields in the same order, since nothing in the stream
// names them. This layout lacks the slot width, port counts, IDs, parameters and plug-in options;
// reading it leaves those members as they were, so read into a fresh card to get defaults.
void CNX_AltrivonMatrixCard::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // A literal rather than kVersion: this layout stays at 1 while kVersion counts the layouts of
    // SerializeVersioned.
    ar << static_cast<WORD>(1);
    StoreWord(ar, m_nSlot);
    StoreWord(ar, m_nElevatorType);
    StoreWord(ar, m_nElevatorFlags);
    WriteWideText(ar, m_strElevatorDescr);
    StoreWord(ar, m_nBackPanelType);
    StoreWord(ar, m_nBackPanelFlags);
    WriteWideText(ar, m_strBackPanelDescr);
    StoreWord(ar, m_nCardClass);
    StoreWord(ar, m_nCardClassFlags);
    WriteWideText(ar, m_strCardClassDescr);
    StoreWord(ar, m_nCardType);
    StoreWord(ar, m_nCardTypeFlags);
    WriteWideText(ar, m_strCardTypeDescr);
    StoreWord(ar, m_nCardOptionFlags);
    StoreWord(ar, m_nVersion);
    WriteDaughterCards(ar, FALSE);
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, 1, 1, kAltrivonMatrixCardClass, "version")) return;
  m_nSlot = LoadWord(ar);
  m_nElevatorType = LoadWord(ar);
  m_nElevatorFlags = LoadWord(ar);
  ReadWideText(ar, m_strElevatorDescr, kMaxDescr, kAltrivonMatrixCardClass, "elevator description");
  m_nBackPanelType = LoadWord(ar);
  m_nBackPanelFlags = LoadWord(ar);
  ReadWideText(ar, m_strBackPanelDescr, kMaxDescr, kAltrivonMatrixCardClass, "back panel description");
  m_nCardClass = LoadWord(ar);
  m_nCardClassFlags = LoadWord(ar);
  ReadWideText(ar, m_strCardClassDescr, kMaxDescr, kAltrivonMatrixCardClass, "card class description");
  m_nCardType = LoadWord(ar);
  m_nCardTypeFlags = LoadWord(ar);
  ReadWideText(ar, m_strCardTypeDescr, kMaxDescr, kAltrivonMatrixCardClass, "card type description");
  m_nCardOptionFlags = LoadWord(ar);
  m_nVersion = LoadWord(ar);
  ReadDaughterCards(ar, FALSE);
}

// Later versions only append to the record, so the writer emits everything and the reader stops
// where the stored version ends. A version 5 record ends after the port counts, and the fields of
// versions 6 to 11 keep what the card held before. A new field goes at the very end, with kVersion
// raised and a matching test in the reader.
void CNX_AltrivonMatrixCard::SerializeVersioned(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kVersion;
    StoreWord(ar, m_nSlot);
    StoreWord(ar, m_nElevatorType);
    ar << m_nElevatorFlags;
    WriteWideText(ar, m_strElevatorDescr);
    StoreWord(ar, m_nBackPanelType);
    ar << m_nBackPanelFlags;
    WriteWideText(ar, m_strBackPanelDescr);
    StoreWord(ar, m_nCardClass);
    ar << m_nCardClassFlags;
    WriteWideText(ar, m_strCardClassDescr);
    StoreWord(ar, m_nCardType);
    ar << m_nCardTypeFlags;
    WriteWideText(ar, m_strCardTypeDescr);
    ar << m_nCardOptionFlags << m_nVersion;
    WriteDaughterCards(ar, TRUE);
    StoreWord(ar, m_nOutputMonPresent);
    StoreWord(ar, m_nOutputMonPrimary);
    StoreWord(ar, m_nOutputMonSecondary);
    // The reader takes these six values in five steps, one for each of versions 3 to 7, so their
    // order here is fixed.
    ar << m_nSlotWidth << m_nSpareWord << m_nNumPhysIns << m_nNumPhysOuts << m_nCardClassID << m_nCardGroupID;
    m_parameters.Serialize(ar);
    ar << static_cast<int>(m_pluginOptions.size());
    for (WORD w : m_pluginOptions) ar << w;
    ar << m_nAudioRef << static_cast<BYTE>(m_byRestricted ? 1 : 0) << static_cast<BYTE>(m_byIncompatible ? 1 : 0);
    ar << m_strXmlName;
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, 1, kVersion, kAltrivonMatrixCardClass, "version")) return;
  m_nSlot = LoadWord(ar);
  m_nElevatorType = LoadWord(ar);
  ar >> m_nElevatorFlags;
  ReadWideText(ar, m_strElevatorDescr, kMaxDescr, kAltrivonMatrixCardClass, "elevator description");
  m_nBackPanelType = LoadWord(ar);
  ar >> m_nBackPanelFlags;
  ReadWideText(ar, m_strBackPanelDescr, kMaxDescr, kAltrivonMatrixCardClass, "back panel description");
  m_nCardClass = LoadWord(ar);
  ar >> m_nCardClassFlags;
  ReadWideText(ar, m_strCardClassDescr, kMaxDescr, kAltrivonMatrixCardClass, "card class description");
  m_nCardType = LoadWord(ar);
  ar >> m_nCardTypeFlags;
  ReadWideText(ar, m_strCardTypeDescr, kMaxDescr, kAltrivonMatrixCardClass, "card type description");
  ar >> m_nCardOptionFlags >> m_nVersion;
  ReadDaughterCards(ar, TRUE);
  if (wVersion >= 2) {
    m_nOutputMonPresent = LoadWord(ar);
    m_nOutputMonPrimary = LoadWord(ar);
    m_nOutputMonSecondary = LoadWord(ar);
  }
  if (wVersion >= 3) ar >> m_nSlotWidth;
  if (wVersion >= 4) ar >> m_nSpareWord;
  if (wVersion >= 5) ar >> m_nNumPhysIns >> m_nNumPhysOuts;
  if (wVersion >= 6) ar >> m_nCardClassID;
  if (wVersion >= 7) ar >> m_nCardGroupID;
  if (wVersion >= 8) m_parameters.Serialize(ar);
  if (wVersion >= 9) {
    const int nCount = ReadCount32(ar, 0xFFFF, kAltrivonMatrixCardClass, "plug-in option count", 2);
    // Drops the earlier list and gives it its final size, so the loop can fill the entries in
    // place. They keep their stored order.
    m_pluginOptions.assign(static_cast<std::size_t>(nCount), 0);
    for (WORD& w : m_pluginOptions) ar >> w;
  }
  if (wVersion >= 10) ar >> m_nAudioRef;
  if (wVersion >= 11) {
    // Both marks are read into bytes first and reduced to 0 or 1, just as the writer reduces them.
    BYTE byRestricted = 0;
    BYTE byIncompatible = 0;
    ar >> byRestricted >> byIncompatible >> m_strXmlName;
    m_byRestricted = byRestricted != 0 ? 1 : 0;
    m_byIncompatible = byIncompatible != 0 ? 1 : 0;
  }
}
