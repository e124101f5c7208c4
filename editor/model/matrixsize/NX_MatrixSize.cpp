/*
 * Holds the size of a matrix twice, as a plain and as a logical one, with the slots of its boards
 * and its port maps. A size code picks the port and board counts from a fixed table, while code
 * 434 takes the port counts from the caller. SetSizeCode also rebuilds the port maps, so maps of
 * one's own must be set after it. A slot list is a fixed array whose used length is the board
 * count, and a port map is three parallel vectors of port, board and side. Copy, IsEqual and
 * Serialize name the fields one by one, so a new stored field has to be added to all three.
 */
#include "editor/model/matrixsize/NX_MatrixSize.h"

#include <algorithm>

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_MatrixSize, CObject, 9)

namespace {

// An entry's position in the table below is its code, and the code is what Serialize stores.
// Inserting or reordering entries would therefore give stored files another size.
struct CatalogueSize {
  short nInputs;
  short nOutputs;
};

// Inputs x outputs of codes 0-433, in code order.
constexpr CatalogueSize kCatalogue[CNX_MatrixSize::kCatalogueSize] = {
    {2, 1}, {4, 1}, {4, 4}, {4, 16}, {4, 32}, {4, 48}, {4, 64}, {4, 96}, {4, 128}, {8, 8},
    {12, 1}, {12, 2}, {16, 1}, {16, 2}, {16, 4}, {16, 8}, {16, 16}, {16, 32}, {16, 48}, {16, 64},
    {16, 96}, {16, 128}, {32, 1}, {32, 4}, {32, 16}, {32, 32}, {32, 48}, {32, 64}, {32, 96}, {32, 128},
    {48, 1}, {48, 4}, {48, 16}, {48, 32}, {48, 48}, {48, 64}, {48, 96}, {48, 128}, {64, 1}, {64, 4},
    {64, 16}, {64, 32}, {64, 48}, {64, 64}, {64, 96}, {64, 128}, {96, 1}, {96, 4}, {96, 16}, {96, 32},
    {96, 48}, {96, 64}, {96, 96}, {96, 128}, {128, 1}, {128, 4}, {128, 16}, {128, 32}, {128, 48}, {128, 64},
    {128, 96}, {128, 128}, {4, 8}, {4, 12}, {4, 20}, {4, 24}, {4, 28}, {8, 1}, {8, 2}, {8, 4},
    {8, 12}, {8, 16}, {8, 20}, {8, 24}, {8, 28}, {8, 32}, {12, 4}, {12, 8}, {12, 12}, {12, 16},
    {12, 20}, {12, 24}, {12, 28}, {12, 32}, {16, 12}, {16, 20}, {16, 24}, {16, 28}, {20, 4}, {20, 8},
    {20, 12}, {20, 16}, {20, 20}, {20, 24}, {20, 28}, {20, 32}, {24, 4}, {24, 8}, {24, 12}, {24, 16},
    {24, 20}, {24, 24}, {24, 28}, {24, 32}, {28, 4}, {28, 8}, {28, 12}, {28, 16}, {28, 20}, {28, 24},
    {28, 28}, {28, 32}, {32, 2}, {32, 8}, {32, 12}, {32, 20}, {32, 24}, {32, 28}, {48, 2}, {48, 6},
    {48, 8}, {64, 2}, {64, 6}, {64, 8}, {96, 2}, {96, 8}, {128, 2}, {128, 8}, {256, 1}, {256, 2},
    {512, 1}, {512, 2}, {16, 21}, {8, 40}, {8, 48}, {8, 56}, {8, 64}, {8, 72}, {8, 80}, {8, 88},
    {8, 96}, {8, 104}, {8, 112}, {8, 120}, {8, 128}, {16, 40}, {16, 56}, {16, 72}, {16, 80}, {16, 88},
    {16, 104}, {16, 112}, {16, 120}, {24, 40}, {24, 48}, {24, 56}, {24, 64}, {24, 72}, {24, 80}, {24, 88},
    {24, 96}, {24, 104}, {24, 112}, {24, 120}, {24, 128}, {32, 40}, {32, 56}, {32, 72}, {32, 80}, {32, 88},
    {32, 104}, {32, 112}, {32, 120}, {40, 8}, {40, 16}, {40, 24}, {40, 32}, {40, 40}, {40, 48}, {40, 56},
    {40, 64}, {40, 72}, {40, 80}, {40, 88}, {40, 96}, {40, 104}, {40, 112}, {40, 120}, {40, 128}, {48, 24},
    {48, 40}, {48, 56}, {48, 72}, {48, 80}, {48, 88}, {48, 104}, {48, 112}, {48, 120}, {56, 8}, {56, 16},
    {56, 24}, {56, 32}, {56, 40}, {56, 48}, {56, 56}, {56, 64}, {56, 72}, {56, 80}, {56, 88}, {56, 96},
    {56, 104}, {56, 112}, {56, 120}, {56, 128}, {64, 24}, {64, 40}, {64, 56}, {64, 72}, {64, 80}, {64, 88},
    {64, 104}, {64, 112}, {64, 120}, {72, 8}, {72, 16}, {72, 24}, {72, 32}, {72, 40}, {72, 48}, {72, 56},
    {72, 64}, {72, 72}, {72, 80}, {72, 88}, {72, 96}, {72, 104}, {72, 112}, {72, 120}, {72, 128}, {80, 8},
    {80, 16}, {80, 24}, {80, 32}, {80, 40}, {80, 48}, {80, 56}, {80, 64}, {80, 72}, {80, 80}, {80, 88},
    {80, 96}, {80, 104}, {80, 112}, {80, 120}, {80, 128}, {88, 8}, {88, 16}, {88, 24}, {88, 32}, {88, 40},
    {88, 48}, {88, 56}, {88, 64}, {88, 72}, {88, 80}, {88, 88}, {88, 96}, {88, 104}, {88, 112}, {88, 120},
    {88, 128}, {96, 24}, {96, 40}, {96, 56}, {96, 72}, {96, 80}, {96, 88}, {96, 104}, {96, 112}, {96, 120},
    {104, 8}, {104, 16}, {104, 24}, {104, 32}, {104, 40}, {104, 48}, {104, 56}, {104, 64}, {104, 72}, {104, 80},
    {104, 88}, {104, 96}, {104, 104}, {104, 112}, {104, 120}, {104, 128}, {112, 8}, {112, 16}, {112, 24}, {112, 32},
    {112, 40}, {112, 48}, {112, 56}, {112, 64}, {112, 72}, {112, 80}, {112, 88}, {112, 96}, {112, 104}, {112, 112},
    {112, 120}, {112, 128}, {120, 8}, {120, 16}, {120, 24}, {120, 32}, {120, 40}, {120, 48}, {120, 56}, {120, 64},
    {120, 72}, {120, 80}, {120, 88}, {120, 96}, {120, 104}, {120, 112}, {120, 120}, {120, 128}, {128, 24}, {128, 40},
    {128, 56}, {128, 72}, {128, 80}, {128, 88}, {128, 104}, {128, 112}, {128, 120}, {5, 5}, {5, 10}, {5, 15},
    {5, 20}, {5, 25}, {5, 30}, {10, 5}, {10, 10}, {10, 15}, {10, 20}, {10, 25}, {10, 30}, {15, 5},
    {15, 10}, {15, 15}, {15, 20}, {15, 25}, {15, 30}, {20, 5}, {20, 10}, {20, 15}, {20, 25}, {20, 30},
    {25, 5}, {25, 10}, {25, 15}, {25, 20}, {25, 25}, {25, 30}, {30, 5}, {30, 10}, {30, 15}, {30, 20},
    {30, 25}, {30, 30}, {7, 2}, {512, 16}, {640, 16}, {768, 16}, {896, 16}, {1024, 16}, {1152, 16}, {1280, 16},
    {1408, 16}, {1536, 16}, {1664, 16}, {1792, 16}, {1920, 16}, {2048, 16}, {128, 256}, {128, 512}, {128, 1024}, {256, 4},
    {256, 8}, {256, 16}, {256, 32}, {256, 48}, {256, 64}, {256, 96}, {256, 128}, {256, 256}, {256, 512}, {256, 1024},
    {512, 4}, {512, 8}, {512, 32}, {512, 48}, {512, 64}, {512, 96}, {512, 128}, {512, 256}, {512, 512}, {512, 1024},
    {1024, 1}, {1024, 2}, {1024, 4}, {1024, 8}, {1024, 32}, {1024, 48}, {1024, 64}, {1024, 96}, {1024, 128}, {1024, 256},
    {1024, 512}, {1024, 1024}, {2, 2}, {4, 2}, {6, 3}, {6, 6}, {12, 3}, {12, 6}, {14, 7}, {14, 14},
    {24, 3}, {24, 6}, {28, 7}, {28, 14},
};

constexpr LPCTSTR kClass = "CNX_MatrixSize";

// One board carries 32 ports, rounded up: 33 ports give (33 + 31) / 32 = 2 boards and 128 give 4.
// Anything above 128 counts as a single board, and zero or a negative number as none.
int BoardsFor(int nPorts) {
  if (nPorts > 128) return 1;
  if (nPorts <= 0) return 0;
  return (nPorts + 31) / 32;
}

// Board counts can be set without touching the slot lists, so a count may be negative or larger
// than the array. Code that walks a slot array takes its limit from here.
int UsedSlots(int nCount) { return std::clamp(nCount, 0, CNX_MatrixSize::kMaxSlots); }

// The whole target is set to -1 first, so no old slot is left behind the copied ones. The two
// arrays must be different, or the source would be wiped before it is read.
void CopySlots(int* pTo, const int* pFrom, int nCount) {
  std::fill(pTo, pTo + CNX_MatrixSize::kMaxSlots, -1);
  const int used = UsedSlots(nCount);
  std::copy(pFrom, pFrom + used, pTo);
}

// One count serves for both lists. The caller has to compare the two board counts first.
BOOL SameSlots(const int* pA, const int* pB, int nCount) {
  const int used = UsedSlots(nCount);
  return std::equal(pA, pA + used, pB);
}

// The count is read with kMaxSlots as its limit, so the loop stays inside the array. Entries past
// the count keep what they had, and the board count is not changed here.
void ReadSlots(CArchive& ar, int* pSlots, LPCTSTR lpszField) {
  const int n = ReadCount32(ar, CNX_MatrixSize::kMaxSlots, kClass, lpszField, sizeof(LONG));
  for (int i = 0; i < n; ++i) {
    LONG v = 0;
    ar >> v;
    pSlots[i] = v;
  }
}

// The count written is the clamped one, so it can be smaller than the board count stored earlier
// in the same record.
void WriteSlots(CArchive& ar, const int* pSlots, int nCount) {
  const int used = UsedSlots(nCount);
  ar << static_cast<LONG>(used);
  for (int i = 0; i < used; ++i) ar << static_cast<LONG>(pSlots[i]);
}

// Port maps hold a word per port; a count that cannot fit the rest of the
// file is refused by the reader.
constexpr UINT kMaxMapWords = 0x7FFFFFFF;
// The largest custom input or output count a stored entry may give.
constexpr LONGLONG kMaxPortCount = 65536;

BOOL SameWords(const std::vector<WORD>& a, const std::vector<WORD>& b) { return a == b; }

}  // namespace

CNX_MatrixSize::CNX_MatrixSize() {
  // The slots are emptied first, since setting a size does not touch them. Code 43 is 64 x 64 in
  // the table, which gives 2 input and 2 output boards.
  std::fill(std::begin(m_inSlots), std::end(m_inSlots), -1);
  std::fill(std::begin(m_outSlots), std::end(m_outSlots), -1);
  SetSizeCode(43, 0, 0);
  SetLogicalSizeCode(43, 0, 0);
}

// The default constructor runs first, so Copy starts from a fully set object.
CNX_MatrixSize::CNX_MatrixSize(const CNX_MatrixSize& other) : CNX_MatrixSize() { Copy(other); }
CNX_MatrixSize::~CNX_MatrixSize() = default;

// ------------------------------------------------------------ catalogue

BOOL CNX_MatrixSize::LookupCatalogue(int nCode, int& nInputs, int& nOutputs) {
  // The custom code 434 is outside the table too, so it gives FALSE and zero counts here.
  // ApplyCode deals with it before it comes to this lookup.
  if (nCode < 0 || nCode >= kCatalogueSize) {
    nInputs = nOutputs = 0;
    return FALSE;
  }
  nInputs = kCatalogue[nCode].nInputs;
  nOutputs = kCatalogue[nCode].nOutputs;
  return TRUE;
}

void CNX_MatrixSize::CatalogueBoards(int nCode, int nInputs, int nOutputs, int& nInBoards, int& nOutBoards) {
  // Some codes have boards that do not follow from their port counts: 373 to 421 and the custom
  // code have 1 + 1, and 190 and 191 have 2 + 1. The test is on the code, so it goes before the
  // calculation from the ports.
  if ((nCode >= 373 && nCode <= 421) || nCode == CUSTOM_MATRIX_SIZE) {
    nInBoards = nOutBoards = 1;
  } else if (nCode == 190 || nCode == 191) {
    nInBoards = 2;
    nOutBoards = 1;
  } else {
    // The usual case with 32 ports to a board: 48 x 16 gives 2 input boards and 1 output board.
    nInBoards = BoardsFor(nInputs);
    nOutBoards = BoardsFor(nOutputs);
  }
}

int CNX_MatrixSize::FindCatalogueCode(int nInputs, int nOutputs) {
  // The table is searched from the start and the lowest matching code wins, so 64 x 64 gives 43. A
  // size that is not listed gets the custom code.
  for (int code = 0; code < kCatalogueSize; ++code) {
    if (kCatalogue[code].nInputs == nInputs && kCatalogue[code].nOutputs == nOutputs) return code;
  }
  return CUSTOM_MATRIX_SIZE;
}

// ------------------------------------------------------------ codes and counts

void CNX_MatrixSize::Totals() {
  // Both totals are derived values. A method that changes a board count has to call this
  // afterwards, because IsEqual compares the stored total and not a fresh sum.
  m_nBoardTotal = m_nInputBoards + m_nOutputBoards;
  m_nLogicalBoardTotal = m_nLogicalInputBoards + m_nLogicalOutputBoards;
}

// Port i is mapped to itself, with side 1 for inputs and side 2 for outputs. Three inputs give
// ports 0, 1, 2 and sides 1, 1, 1. A negative count gives empty maps, and the board maps are not
// touched.
void CNX_MatrixSize::RebuildPortMaps() {
  const int in = std::max(m_nInputs, 0);
  const int out = std::max(m_nOutputs, 0);
  m_inPorts.resize(static_cast<std::size_t>(in));
  m_outPorts.resize(static_cast<std::size_t>(out));
  for (int i = 0; i < in; ++i) m_inPorts[i] = static_cast<WORD>(i);
  for (int i = 0; i < out; ++i) m_outPorts[i] = static_cast<WORD>(i);
  m_inSides.assign(static_cast<std::size_t>(in), 1);
  m_outSides.assign(static_cast<std::size_t>(out), 2);
}

namespace {
// The counts and boards of a code: catalogue codes from the table, code 434
// from the arguments with 1 + 1 boards; any other code keeps what it had.
void ApplyCode(int nCode, int nInputs, int nOutputs, int& nIn, int& nOut, int& nInBoards, int& nOutBoards) {
  // The custom code lies outside the table and must be caught before the range test, which would
  // pass over it.
  if (nCode == CUSTOM_MATRIX_SIZE) {
    nIn = nInputs;
    nOut = nOutputs;
    nInBoards = nOutBoards = 1;
  } else if (nCode >= 0 && nCode < CNX_MatrixSize::kCatalogueSize) {
    // The lookup writes the port counts that CatalogueBoards needs, so the two calls cannot change
    // places.
    CNX_MatrixSize::LookupCatalogue(nCode, nIn, nOut);
    CNX_MatrixSize::CatalogueBoards(nCode, nIn, nOut, nInBoards, nOutBoards);
  }
}
}  // namespace

// The two counts matter for the custom code and are ignored for any other. Every call replaces the
// port and side maps, even when the code stays the same.
void CNX_MatrixSize::SetSizeCode(int nCode, int nInputs, int nOutputs) {
  m_nSizeCode = nCode;
  ApplyCode(nCode, nInputs, nOutputs, m_nInputs, m_nOutputs, m_nInputBoards, m_nOutputBoards);
  Totals();
  RebuildPortMaps();
}

// Works like SetSizeCode on the logical values but leaves the port maps alone, since they belong
// to the plain size.
void CNX_MatrixSize::SetLogicalSizeCode(int nCode, int nInputs, int nOutputs) {
  m_nLogicalSizeCode = nCode;
  ApplyCode(nCode, nInputs, nOutputs, m_nLogicalInputs, m_nLogicalOutputs, m_nLogicalInputBoards,
            m_nLogicalOutputBoards);
  // The table gives the boards of a single output set, and in stereo the count held is twice that.
  if (m_nStereo) m_nLogicalOutputBoards *= 2;
  Totals();
}

void CNX_MatrixSize::SetCustomSize(int nInputs, int nOutputs, bool bClearMaps) {
  SetCustomInputs(nInputs, bClearMaps);
  SetCustomOutputs(nOutputs, bClearMaps);
}

// This sets the codes and port counts of both sizes and leaves the board counts as they are,
// unlike SetSizeCode with the custom code, which makes them 1 + 1. The maps are not fitted to the
// new count: they are either emptied or kept at their old length.
void CNX_MatrixSize::SetCustomInputs(int nInputs, bool bClearMaps) {
  m_nSizeCode = m_nLogicalSizeCode = CUSTOM_MATRIX_SIZE;
  m_nInputs = m_nLogicalInputs = nInputs;
  if (bClearMaps) {
    m_inPorts.clear();
    m_inSides.clear();
  }
}

// The output counterpart. It sets both codes as well, so a call for one direction is enough to
// make the whole size custom.
void CNX_MatrixSize::SetCustomOutputs(int nOutputs, bool bClearMaps) {
  m_nSizeCode = m_nLogicalSizeCode = CUSTOM_MATRIX_SIZE;
  m_nOutputs = m_nLogicalOutputs = nOutputs;
  if (bClearMaps) {
    m_outPorts.clear();
    m_outSides.clear();
  }
}

// ------------------------------------------------------------ stereo and boards

void CNX_MatrixSize::SetStereo(int nOn) {
  // Just the change between off and on doubles or halves the output boards. Switching on with 2
  // boards gives 4, switching on again leaves 4, and switching off gives 2. The value itself is
  // kept as given, and IsEqual compares it so.
  const bool on = nOn != 0;
  const bool was = m_nStereo != 0;
  if (on && !was) {
    m_nOutputBoards *= 2;
    m_nLogicalOutputBoards *= 2;
  } else if (!on && was) {
    m_nOutputBoards /= 2;
    m_nLogicalOutputBoards /= 2;
  }
  m_nStereo = nOn;
  Totals();
}

int CNX_MatrixSize::SetInputBoardCount(int n) {
  m_nInputBoards = n;
  Totals();
  return m_nInputBoards;
}

int CNX_MatrixSize::SetOutputBoardCount(int n) {
  // The argument is the count for a single output set, while the stored and returned count is
  // doubled in stereo: 2 gives 4. A caller must not pass the returned value in again.
  m_nOutputBoards = m_nStereo ? 2 * n : n;
  Totals();
  return m_nOutputBoards;
}

void CNX_MatrixSize::SetLogicalInputBoardCount(int n) {
  m_nLogicalInputBoards = n;
  Totals();
}

void CNX_MatrixSize::SetLogicalOutputBoardCount(int n) {
  // Takes the single count too and doubles it in stereo, as SetOutputBoardCount does.
  m_nLogicalOutputBoards = m_nStereo ? 2 * n : n;
  Totals();
}

// ------------------------------------------------------------ slot lists

int CNX_MatrixSize::AddSlot(int* pSlots, int& nCount, int nSlot) {
  // Keeps the list in ascending order without duplicates, provided it was ascending before. Adding
  // 7 to 2, 5, 9 gives 2, 5, 7, 9 and returns index 2. A slot already present gives its index with
  // the count unchanged, which is how the callers tell the two cases apart.
  const int used = UsedSlots(nCount);
  for (int i = 0; i < used; ++i) {
    if (pSlots[i] == nSlot) return i;
  }
  // A full list takes nothing more. The duplicate search comes first, so a slot already in a full
  // list is still found.
  if (used >= kMaxSlots) return -1;
  int at = used;
  for (int i = 0; i < used; ++i) {
    if (pSlots[i] > nSlot) {
      at = i;
      break;
    }
  }
  // The entries move one place up inside the same array, so they are copied from the back. Going
  // forwards would overwrite an entry before it had been moved.
  std::copy_backward(pSlots + at, pSlots + used, pSlots + used + 1);
  pSlots[at] = nSlot;
  nCount = used + 1;
  return at;
}

int CNX_MatrixSize::RemoveSlot(int* pSlots, int& nCount, int nSlot) {
  // Takes out the first match and closes the gap: removing 5 from 2, 5, 9 leaves 2, 9, -1 and
  // returns 2. If the slot is not there, the list stays as it is and the count comes back
  // unchanged.
  const int used = UsedSlots(nCount);
  for (int i = 0; i < used; ++i) {
    if (pSlots[i] == nSlot) {
      std::copy(pSlots + i + 1, pSlots + used, pSlots + i);
      pSlots[used - 1] = -1;
      nCount = used - 1;
      return nCount;
    }
  }
  return nCount;
}

void CNX_MatrixSize::SetSlots(int* pSlots, int& nCount, const std::vector<int>& slots) {
  // Slots beyond kMaxSlots are dropped, and the count becomes the number really stored. The order
  // is taken as given and not sorted, so a list meant for AddSlot should come in ascending.
  const int n = std::min<int>(static_cast<int>(slots.size()), kMaxSlots);
  std::fill(pSlots, pSlots + kMaxSlots, -1);
  std::copy(slots.begin(), slots.begin() + n, pSlots);
  nCount = n;
}

namespace {
std::vector<int> WordsToInts(const std::vector<WORD>& words) { return {words.begin(), words.end()}; }
}  // namespace

void CNX_MatrixSize::GetInputBoardSlots(std::vector<WORD>& slots) const {
  const int used = UsedSlots(m_nInputBoards);
  // The result has one entry for each board, also when there are more boards than slots can be
  // held. Entries without a stored slot are 0xFFFF, which is -1 as a word.
  slots.assign(static_cast<std::size_t>(std::max(m_nInputBoards, 0)), static_cast<WORD>(-1));
  for (int i = 0; i < used; ++i) slots[i] = static_cast<WORD>(m_inSlots[i]);
}

int CNX_MatrixSize::GetOutputBoardSlots(std::vector<WORD>& slots) const {
  const int used = UsedSlots(m_nOutputBoards);
  slots.assign(static_cast<std::size_t>(std::max(m_nOutputBoards, 0)), static_cast<WORD>(-1));
  for (int i = 0; i < used; ++i) slots[i] = static_cast<WORD>(m_outSlots[i]);
  // The board count is returned as it is stored, without the clamping used for the loop.
  return m_nOutputBoards;
}

void CNX_MatrixSize::SetInputBoardSlots(const std::vector<WORD>& slots) { SetInputBoardSlotList(WordsToInts(slots)); }
void CNX_MatrixSize::SetOutputBoardSlots(const std::vector<WORD>& slots) {
  SetOutputBoardSlotList(WordsToInts(slots));
}

void CNX_MatrixSize::GetInputBoardSlotList(std::vector<int>& slots) const {
  // This form is cut at kMaxSlots, so it can be shorter than the board count, where the word form
  // above fills up with 0xFFFF.
  slots.assign(m_inSlots, m_inSlots + UsedSlots(m_nInputBoards));
}

void CNX_MatrixSize::GetOutputBoardSlotList(std::vector<int>& slots) const {
  slots.assign(m_outSlots, m_outSlots + UsedSlots(m_nOutputBoards));
}

void CNX_MatrixSize::SetInputBoardSlotList(const std::vector<int>& slots) {
  // SetSlots writes the board count through its reference parameter, so the length of the list
  // becomes the number of input boards. The logical count is then made equal to it.
  SetSlots(m_inSlots, m_nInputBoards, slots);
  m_nLogicalInputBoards = m_nInputBoards;
  Totals();
}

void CNX_MatrixSize::SetOutputBoardSlotList(const std::vector<int>& slots) {
  // The length of the list is taken as the output board count as it stands, with no doubling in
  // stereo.
  SetSlots(m_outSlots, m_nOutputBoards, slots);
  m_nLogicalOutputBoards = m_nOutputBoards;
  Totals();
}

BOOL CNX_MatrixSize::IsSameInputBoardSlots(const std::vector<WORD>& slots) const {
  return IsSameInputBoardSlotList(WordsToInts(slots));
}
BOOL CNX_MatrixSize::IsSameOutputBoardSlots(const std::vector<WORD>& slots) const {
  return IsSameOutputBoardSlotList(WordsToInts(slots));
}

BOOL CNX_MatrixSize::IsSameInputBoardSlotList(const std::vector<int>& slots) const {
  // Both tests come before the comparison because it runs over the whole given list and would read
  // past the array with more than kMaxSlots entries. The order counts: 1, 2 and 2, 1 are different
  // lists.
  if (static_cast<int>(slots.size()) != m_nInputBoards || m_nInputBoards > kMaxSlots) return FALSE;
  return std::equal(slots.begin(), slots.end(), m_inSlots);
}

BOOL CNX_MatrixSize::IsSameOutputBoardSlotList(const std::vector<int>& slots) const {
  if (static_cast<int>(slots.size()) != m_nOutputBoards || m_nOutputBoards > kMaxSlots) return FALSE;
  return std::equal(slots.begin(), slots.end(), m_outSlots);
}

int CNX_MatrixSize::FindInputBoardSlot(int nSlot) const {
  // Only the used part is searched, so the -1 entries behind it are not found as slots.
  const int used = UsedSlots(m_nInputBoards);
  for (int i = 0; i < used; ++i) {
    if (m_inSlots[i] == nSlot) return i;
  }
  return -1;
}

int CNX_MatrixSize::FindOutputBoardSlot(int nSlot) const {
  const int used = UsedSlots(m_nOutputBoards);
  for (int i = 0; i < used; ++i) {
    if (m_outSlots[i] == nSlot) return i;
  }
  return -1;
}

int CNX_MatrixSize::AddInputBoardSlot(int nSlot) {
  const int before = m_nInputBoards;
  const int at = AddSlot(m_inSlots, m_nInputBoards, nSlot);
  // The count grows only if the slot was really inserted, so a duplicate or a full list leaves the
  // logical count alone. That count moves by one and is not set equal, which keeps any difference
  // between the two.
  if (m_nInputBoards != before) ++m_nLogicalInputBoards;
  Totals();
  return at;
}

int CNX_MatrixSize::AddOutputBoardSlot(int nSlot) {
  const int before = m_nOutputBoards;
  const int at = AddSlot(m_outSlots, m_nOutputBoards, nSlot);
  if (m_nOutputBoards != before) ++m_nLogicalOutputBoards;
  Totals();
  return at;
}

int CNX_MatrixSize::RemoveInputBoardSlot(int nSlot) {
  const int before = m_nInputBoards;
  // The index of the removed slot is not given back. The result is the number of boards that
  // remain, and the logical count goes down only if a slot was found.
  RemoveSlot(m_inSlots, m_nInputBoards, nSlot);
  if (m_nInputBoards != before) --m_nLogicalInputBoards;
  Totals();
  return m_nInputBoards;
}

int CNX_MatrixSize::RemoveOutputBoardSlot(int nSlot) {
  const int before = m_nOutputBoards;
  RemoveSlot(m_outSlots, m_nOutputBoards, nSlot);
  if (m_nOutputBoards != before) --m_nLogicalOutputBoards;
  Totals();
  return m_nOutputBoards;
}

int CNX_MatrixSize::GetInputBoardSlot(int nIndex) const {
  // The index is checked against the array and not against the board count, so an index behind the
  // used part is allowed and gives what is stored there, -1 where nothing was set.
  return nIndex >= 0 && nIndex < kMaxSlots ? m_inSlots[nIndex] : -1;
}

int CNX_MatrixSize::GetOutputBoardSlot(int nIndex) const {
  return nIndex >= 0 && nIndex < kMaxSlots ? m_outSlots[nIndex] : -1;
}

// ------------------------------------------------------------ port maps

int CNX_MatrixSize::SetInputPortMap(const std::vector<WORD>& ports, const std::vector<WORD>& boards) {
  m_inPorts = ports;
  m_inBoards = boards;
  // Callers that know no sides get the default, 1 for all inputs. The output version uses 2. The
  // port count of the size is not changed by setting a map.
  m_inSides.assign(ports.size(), 1);
  return static_cast<int>(ports.size());
}

int CNX_MatrixSize::SetOutputPortMap(const std::vector<WORD>& ports, const std::vector<WORD>& boards) {
  m_outPorts = ports;
  m_outBoards = boards;
  m_outSides.assign(ports.size(), 2);
  return static_cast<int>(ports.size());
}

void CNX_MatrixSize::GetInputPortMap(std::vector<WORD>& ports, std::vector<WORD>& boards) const {
  ports = m_inPorts;
  boards = m_inBoards;
}

void CNX_MatrixSize::GetOutputPortMap(std::vector<WORD>& ports, std::vector<WORD>& boards) const {
  ports = m_outPorts;
  boards = m_outBoards;
}

// The three maps are taken as they come, also with different lengths. AddPort and RemoveBoardPorts
// cope with such maps.
void CNX_MatrixSize::SetInputPortMaps(const std::vector<WORD>& ports, const std::vector<WORD>& boards,
                                      const std::vector<WORD>& sides) {
  m_inPorts = ports;
  m_inBoards = boards;
  m_inSides = sides;
}

void CNX_MatrixSize::SetOutputPortMaps(const std::vector<WORD>& ports, const std::vector<WORD>& boards,
                                       const std::vector<WORD>& sides) {
  m_outPorts = ports;
  m_outBoards = boards;
  m_outSides = sides;
}

void CNX_MatrixSize::GetInputPortMaps(std::vector<WORD>& ports, std::vector<WORD>& boards,
                                      std::vector<WORD>& sides) const {
  ports = m_inPorts;
  boards = m_inBoards;
  sides = m_inSides;
}

void CNX_MatrixSize::GetOutputPortMaps(std::vector<WORD>& ports, std::vector<WORD>& boards,
                                       std::vector<WORD>& sides) const {
  ports = m_outPorts;
  boards = m_outBoards;
  sides = m_outSides;
}

namespace {
// All four lengths must agree. An object whose board map is shorter than its port map, as after a
// fresh SetSizeCode with no board map, therefore matches nothing, not even its own maps.
BOOL SameMap(const std::vector<WORD>& ports, const std::vector<WORD>& boards, const std::vector<WORD>& myPorts,
             const std::vector<WORD>& myBoards) {
  return ports.size() == boards.size() && ports.size() == myPorts.size() && ports.size() == myBoards.size() &&
         ports == myPorts && boards == myBoards;
}
}  // namespace

BOOL CNX_MatrixSize::IsSameInputPortMap(const std::vector<WORD>& ports, const std::vector<WORD>& boards) const {
  return SameMap(ports, boards, m_inPorts, m_inBoards);
}

BOOL CNX_MatrixSize::IsSameOutputPortMap(const std::vector<WORD>& ports, const std::vector<WORD>& boards) const {
  return SameMap(ports, boards, m_outPorts, m_outBoards);
}

BOOL CNX_MatrixSize::IsSameInputPortMaps(const std::vector<WORD>& ports, const std::vector<WORD>& boards,
                                         const std::vector<WORD>& sides) const {
  return SameMap(ports, boards, m_inPorts, m_inBoards) && sides == m_inSides;
}

BOOL CNX_MatrixSize::IsSameOutputPortMaps(const std::vector<WORD>& ports, const std::vector<WORD>& boards,
                                          const std::vector<WORD>& sides) const {
  return SameMap(ports, boards, m_outPorts, m_outBoards) && sides == m_outSides;
}

int CNX_MatrixSize::AddPort(std::vector<WORD>& ports, std::vector<WORD>& boards, std::vector<WORD>& sides, int nPort,
                            int nBoard, int nSide) {
  // The three maps are walked together; maps of unequal length are first
  // brought to the port map's length so no entry is read beyond its map.
  boards.resize(ports.size());
  // New entries are 0, so ports without a known board or side are treated as board 0 and side 0
  // from here on.
  sides.resize(ports.size());
  const WORD port = static_cast<WORD>(nPort);
  const WORD board = static_cast<WORD>(nBoard);
  const WORD side = static_cast<WORD>(nSide);
  auto insertAt = [&](std::size_t i) {
    ports.insert(ports.begin() + static_cast<std::ptrdiff_t>(i), port);
    boards.insert(boards.begin() + static_cast<std::ptrdiff_t>(i), board);
    sides.insert(sides.begin() + static_cast<std::ptrdiff_t>(i), side);
    return static_cast<int>(i);
  };
  // The order is by side, then board, then port. With port 3 on board 0 and port 0 on board 2,
  // both on side 1, adding port 5 on board 0 passes the first entry and goes in at index 1, before
  // the higher board. An exact duplicate gives its index and adds nothing.
  for (std::size_t i = 0; i < ports.size(); ++i) {
    if (sides[i] != side) continue;
    if (boards[i] == board) {
      if (ports[i] == port) return static_cast<int>(i);
      if (ports[i] > port) return insertAt(i);
    } else if (boards[i] > board) {
      return insertAt(i);
    }
  }
  // No entry of the same side comes after the new one, so it goes to the end of its side, which is
  // just before the first higher side.
  for (std::size_t i = 0; i < ports.size(); ++i) {
    if (sides[i] > side) return insertAt(i);
  }
  // A port added behind all others is reported with -1 and not with its index. The entry is in the
  // maps all the same.
  insertAt(ports.size());
  return -1;
}

int CNX_MatrixSize::AddInputPort(int nPort, int nBoard, int nSide) {
  return AddPort(m_inPorts, m_inBoards, m_inSides, nPort, nBoard, nSide);
}

int CNX_MatrixSize::AddOutputPort(int nPort, int nBoard, int nSide) {
  return AddPort(m_outPorts, m_outBoards, m_outSides, nPort, nBoard, nSide);
}

namespace {
// Removes the entries whose board and side match; TRUE when any went.
BOOL RemoveBoardPorts(std::vector<WORD>& ports, std::vector<WORD>& boards, std::vector<WORD>& sides, WORD board,
                      WORD side) {
  // The entries to keep are gathered in new vectors, and missing board or side entries count as 0.
  // The swapped-in maps therefore have equal lengths.
  std::vector<WORD> p, b, s;
  const std::size_t n = ports.size();
  for (std::size_t i = 0; i < n; ++i) {
    const WORD bi = i < boards.size() ? boards[i] : 0;
    const WORD si = i < sides.size() ? sides[i] : 0;
    if (bi == board && si == side) continue;
    p.push_back(ports[i]);
    b.push_back(bi);
    s.push_back(si);
  }
  // When nothing matched, the original maps stay untouched, with their lengths as they were.
  if (p.size() == n) return FALSE;
  ports.swap(p);
  boards.swap(b);
  sides.swap(s);
  return TRUE;
}
}  // namespace

BOOL CNX_MatrixSize::RemoveInputBoardPorts(int nBoard, int nSide) {
  if (!RemoveBoardPorts(m_inPorts, m_inBoards, m_inSides, static_cast<WORD>(nBoard), static_cast<WORD>(nSide)))
    return FALSE;
  // Both input counts follow the shortened map. The size codes and the board counts stay as they
  // are.
  m_nInputs = m_nLogicalInputs = static_cast<int>(m_inPorts.size());
  return TRUE;
}

BOOL CNX_MatrixSize::RemoveOutputBoardPorts(int nBoard) {
  // Output ports are looked for on side 2 only, so an output entry with another side is not
  // removed.
  if (!RemoveBoardPorts(m_outPorts, m_outBoards, m_outSides, static_cast<WORD>(nBoard), 2)) return FALSE;
  m_nOutputs = m_nLogicalOutputs = static_cast<int>(m_outPorts.size());
  return TRUE;
}

void CNX_MatrixSize::UnpackPortMaps() {
  auto unpack = [](std::vector<WORD>& ports, std::vector<WORD>& boards) {
    // Splits a port number that runs through all boards, with 8 ports to a board: 19 becomes board
    // 2 and port 3. It must run just once on a map, because a second pass would find all ports
    // below 8 and set every board to 0.
    boards.resize(ports.size());
    for (std::size_t i = 0; i < ports.size(); ++i) {
      // The board has to be worked out before the next line overwrites the port it is taken from.
      boards[i] = static_cast<WORD>(ports[i] / 8);
      ports[i] = static_cast<WORD>(ports[i] % 8);
    }
  };
  unpack(m_inPorts, m_inBoards);
  unpack(m_outPorts, m_outBoards);
}

void CNX_MatrixSize::BuildAbsolutePortMaps(const std::vector<WORD>& inputBase, const std::vector<WORD>& outputBase) {
  // Adds the first port number of a board to the port on that board: with bases 0, 16, 32, port 3
  // on board 2 becomes 35. A port with no board entry or with a board beyond the bases is passed
  // over. Copy, IsEqual and Serialize leave the results out, so they have to be built again after
  // a copy, a load or a change of the maps.
  auto build = [](std::vector<WORD>& abs, const std::vector<WORD>& ports, const std::vector<WORD>& boards,
                  const std::vector<WORD>& base) {
    abs.resize(ports.size(), 0);
    for (std::size_t i = 0; i < ports.size(); ++i) {
      if (i >= boards.size()) continue;
      const WORD b = boards[i];
      if (b < base.size()) abs[i] = static_cast<WORD>(base[b] + ports[i]);
    }
  };
  build(m_absIn, m_inPorts, m_inBoards, inputBase);
  build(m_absOut, m_outPorts, m_outBoards, outputBase);
}

// ------------------------------------------------------------ copy, compare, store

CNX_MatrixSize& CNX_MatrixSize::Copy(const CNX_MatrixSize& other) {
  // Needed for more than speed: CopySlots clears its target before it reads, so copying an object
  // to itself would lose the slots.
  if (this == &other) return *this;
  // The codes go first, because setting them resets counts, boards and maps. The assignments that
  // follow then put in the other object's own values.
  SetSizeCode(other.m_nSizeCode, 0, 0);
  if (other.m_nSizeCode == CUSTOM_MATRIX_SIZE) SetSizeCode(CUSTOM_MATRIX_SIZE, other.m_nInputs, other.m_nOutputs);
  SetLogicalSizeCode(other.m_nLogicalSizeCode, 0, 0);
  if (other.m_nLogicalSizeCode == CUSTOM_MATRIX_SIZE)
    SetLogicalSizeCode(CUSTOM_MATRIX_SIZE, other.m_nLogicalInputs, other.m_nLogicalOutputs);
  // Codes outside the catalogue keep the counts they were given.
  m_nInputs = other.m_nInputs;
  m_nOutputs = other.m_nOutputs;
  m_nLogicalInputs = other.m_nLogicalInputs;
  m_nLogicalOutputs = other.m_nLogicalOutputs;
  // Set directly and not through SetStereo, which would double or halve board counts that are
  // copied in their final form just below.
  m_nStereo = other.m_nStereo;
  m_nInputBoards = other.m_nInputBoards;
  m_nOutputBoards = other.m_nOutputBoards;
  m_nLogicalInputBoards = other.m_nLogicalInputBoards;
  m_nLogicalOutputBoards = other.m_nLogicalOutputBoards;
  Totals();
  // Slots are copied up to the other object's board count, and the rest of the array becomes -1.
  CopySlots(m_inSlots, other.m_inSlots, other.m_nInputBoards);
  CopySlots(m_outSlots, other.m_outSlots, other.m_nOutputBoards);
  m_inPorts = other.m_inPorts;
  m_inBoards = other.m_inBoards;
  m_inSides = other.m_inSides;
  m_outPorts = other.m_outPorts;
  m_outBoards = other.m_outBoards;
  m_outSides = other.m_outSides;
  m_nMatrixKind = other.m_nMatrixKind;
  return *this;
}

BOOL CNX_MatrixSize::IsEqual(const CNX_MatrixSize& other) const {
  // The board counts are compared before the slot lists, so a single count is right for both.
  // Slots behind the used part do not matter. All three maps in both directions must match entry
  // for entry.
  return m_nSizeCode == other.m_nSizeCode && m_nLogicalSizeCode == other.m_nLogicalSizeCode &&
         m_nStereo == other.m_nStereo && m_nInputs == other.m_nInputs && m_nOutputs == other.m_nOutputs &&
         m_nLogicalInputs == other.m_nLogicalInputs && m_nLogicalOutputs == other.m_nLogicalOutputs &&
         m_nBoardTotal == other.m_nInputBoards + other.m_nOutputBoards && m_nInputBoards == other.m_nInputBoards &&
         m_nOutputBoards == other.m_nOutputBoards && m_nLogicalInputBoards == other.m_nLogicalInputBoards &&
         m_nLogicalOutputBoards == other.m_nLogicalOutputBoards &&
         SameSlots(m_inSlots, other.m_inSlots, m_nInputBoards) &&
         SameSlots(m_outSlots, other.m_outSlots, m_nOutputBoards) && SameWords(m_inPorts, other.m_inPorts) &&
         SameWords(m_outPorts, other.m_outPorts) && SameWords(m_inSides, other.m_inSides) &&
         SameWords(m_outSides, other.m_outSides) && SameWords(m_inBoards, other.m_inBoards) &&
         SameWords(m_outBoards, other.m_outBoards) && m_nMatrixKind == other.m_nMatrixKind;
}

void CNX_MatrixSize::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The order of the fields is the file format. The reader below takes them in the same order
    // and decides by the schema number which ones are present, so a new field goes at the end with
    // a higher schema.
    ar << kSchema << static_cast<WORD>(m_nSizeCode) << static_cast<WORD>(m_nLogicalSizeCode)
       << static_cast<WORD>(m_nStereo);
    ar << static_cast<WORD>(m_nInputBoards) << static_cast<WORD>(m_nOutputBoards)
       << static_cast<WORD>(m_nLogicalInputBoards) << static_cast<WORD>(m_nLogicalOutputBoards);
    ar << static_cast<LONG>(m_nInputs) << static_cast<LONG>(m_nOutputs) << static_cast<LONG>(m_nLogicalInputs)
       << static_cast<LONG>(m_nLogicalOutputs);
    WriteSlots(ar, m_inSlots, m_nInputBoards);
    WriteSlots(ar, m_outSlots, m_nOutputBoards);
    WriteWordArray(ar, m_inPorts);
    WriteWordArray(ar, m_outPorts);
    WriteWordArray(ar, m_inSides);
    WriteWordArray(ar, m_outSides);
    ar << static_cast<LONG>(m_nMatrixKind);
    // The board maps stand apart from the port and side maps because they belong to schema 9, and
    // records of schema 8 end before them.
    WriteWordArray(ar, m_inBoards);
    WriteWordArray(ar, m_outBoards);
    return;
  }
  WORD schema = 0;
  // A record whose schema is not accepted leaves the object as it was.
  if (!ReadSchema16(ar, schema, 1, kSchema, kClass)) return;
  WORD w = 0;
  ar >> w;
  // Setting the code fills in counts, boards and maps from the table. A record of an old schema
  // that lacks those fields keeps these values, and a newer one replaces them further down.
  SetSizeCode(w, 0, 0);
  ar >> w;
  SetLogicalSizeCode(w, 0, 0);
  ar >> w;
  // Assigned directly, since SetStereo would change the board counts.
  m_nStereo = w;
  if (schema >= 2) {
    WORD b[4] = {};
    ar >> b[0] >> b[1] >> b[2] >> b[3];
    m_nInputBoards = b[0];
    m_nOutputBoards = b[1];
    m_nLogicalInputBoards = b[2];
    m_nLogicalOutputBoards = b[3];
    // Schema 2 holds the output boards of a single set, so they are doubled here in stereo: 2
    // becomes 4. From schema 3 on the stored count is already the doubled one and must not be
    // doubled again.
    if (schema == 2 && m_nStereo) {
      m_nOutputBoards *= 2;
      m_nLogicalOutputBoards *= 2;
    }
    Totals();
  }
  if (schema >= 4) {
    // The position before the four counts is kept so that each check can name the place of its own
    // value. Each count takes 4 bytes, hence the steps of 4.
    const LONGLONG at = ar.GetOffset();
    LONG c[4] = {};
    ar >> c[0] >> c[1] >> c[2] >> c[3];
    // Ports are numbered in words: a custom count beyond that cannot be
    // mapped (and would size the side maps rebuilt below).
    if (m_nSizeCode == CUSTOM_MATRIX_SIZE) {
      // The checks come before any of the counts is taken over. The limit of 65536 fits ports
      // numbered 0 to 65535, the range of a word.
      CheckIndexBound(ar, c[0], kMaxPortCount, kClass, "inputs", at);
      CheckIndexBound(ar, c[1], kMaxPortCount, kClass, "outputs", at + 4);
    }
    if (m_nLogicalSizeCode == CUSTOM_MATRIX_SIZE) {
      CheckIndexBound(ar, c[2], kMaxPortCount, kClass, "logical inputs", at + 8);
      CheckIndexBound(ar, c[3], kMaxPortCount, kClass, "logical outputs", at + 12);
    }
    // The four counts are read in any case to keep the place in the file, but they are used just
    // for the custom code. For a catalogue code the table decides.
    if (m_nSizeCode == CUSTOM_MATRIX_SIZE) {
      m_nInputs = c[0];
      m_nOutputs = c[1];
    }
    if (m_nLogicalSizeCode == CUSTOM_MATRIX_SIZE) {
      m_nLogicalInputs = c[2];
      m_nLogicalOutputs = c[3];
    }
  }
  if (schema >= 5) {
    // These lists came with schema 5. The board counts were read earlier and are not adjusted to
    // the slot counts.
    ReadSlots(ar, m_inSlots, "input slot count");
    ReadSlots(ar, m_outSlots, "output slot count");
  }
  if (schema >= 6) {
    // The stored maps replace the ones SetSizeCode built. Records before schema 6 stay with port i
    // mapped to itself.
    ReadWordArray(ar, m_inPorts, kMaxMapWords, kClass, "input port map");
    ReadWordArray(ar, m_outPorts, kMaxMapWords, kClass, "output port map");
  }
  if (schema >= 7) {
    ReadWordArray(ar, m_inSides, kMaxMapWords, kClass, "input side map");
    ReadWordArray(ar, m_outSides, kMaxMapWords, kClass, "output side map");
  } else {
    // Older records have no sides. They get 1 for inputs and 2 for outputs, sized by the final
    // counts, because a custom size had 0 ports when its code was set above.
    m_inSides.assign(static_cast<std::size_t>(std::max(m_nInputs, 0)), 1);
    m_outSides.assign(static_cast<std::size_t>(std::max(m_nOutputs, 0)), 2);
  }
  if (schema >= 8) {
    LONG kind = 0;
    ar >> kind;
    m_nMatrixKind = kind;
  }
  if (schema >= 9) {
    // Before schema 9 no board map is stored, and the object keeps the board maps it had before
    // the load.
    ReadWordArray(ar, m_inBoards, kMaxMapWords, kClass, "input board map");
    ReadWordArray(ar, m_outBoards, kMaxMapWords, kClass, "output board map");
  }
}
