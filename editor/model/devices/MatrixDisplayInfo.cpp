/*
 * Keeps one matrix row: its counts and formats, parallel lists with a port, a board and sometimes
 * a kind per input or output, and the components those entries are dealt out to. Board edits work
 * on runs, which are neighbouring entries with the same board number, and most input and output
 * methods are thin wrappers over shared run helpers. A board update changes the runs first, then
 * takes the port count from the list's size, and last hands the lists to the components according
 * to the partition type. That order matters, because the components are filled from the lists as
 * they stand.
 */
#include "editor/model/devices/MatrixDisplayInfo.h"

#include <algorithm>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "platform/core/Collections.h"

IMPLEMENT_DYNAMIC(CMatrixDisplayInfo, CItemInfo)

namespace {

// The position of a name is its format code, so reordering the table would change the meaning of
// codes held in m_nFormat.
const char* const kMatrixFormatNames[] = {"Analog Video", "Audio",        "AES",  "3G-SDI", "SD-SDI",    "Optical",
                                          "Analog Audio", "Undetermined", "Data", "HD-SDI", "Stereo NBA"};
constexpr int kMatrixFormatCount = static_cast<int>(sizeof(kMatrixFormatNames) / sizeof(kMatrixFormatNames[0]));

// The formats a user chooses among, in the order offered.
const int kChosenFormats[] = {kFormatHDSDI, kFormatSDSDI, kFormatAnalogVideo, kFormatAES, kFormatAnalogAudio,
                              kFormatOptical};

// The first port number of an input board of nCount ports.
int InputBoardBase(int nCount) {
  // The ports of a 7-port board run from 1 to 7 and those of a 112-port board from 16 to 127.
  // Boards of another size start at 0.
  if (nCount == 7) return 1;
  if (nCount == 112) return 16;
  return 0;
}

void AddFormatNames(CStringArray& names, std::initializer_list<int> formats) {
  for (int f : formats) names.Add(CMatrixDisplayInfo::FormatNameOf(f));
}

}  // namespace

CMatrixDisplayInfo::CMatrixDisplayInfo() : m_pComponents(std::make_unique<CNX_ComponentManager>()) {}

// The component manager is created before the assignment runs, because operator= copies into the
// object the pointer refers to.
CMatrixDisplayInfo::CMatrixDisplayInfo(const CMatrixDisplayInfo& other)
    : CItemInfo(other), m_pComponents(std::make_unique<CNX_ComponentManager>()) {
  *this = other;
}

CMatrixDisplayInfo::~CMatrixDisplayInfo() = default;

// Copies the content of the component manager and not its pointer, so two rows do not share
// components. A member added to the class has to be added here and in operator== too.
CMatrixDisplayInfo& CMatrixDisplayInfo::operator=(const CMatrixDisplayInfo& other) {
  if (this == &other) return *this;
  m_nID = other.m_nID;
  m_nRowID = other.m_nRowID;
  m_strName = other.m_strName;
  m_color = other.m_color;
  m_nLevel = other.m_nLevel;
  m_nInputCount = other.m_nInputCount;
  m_nOutputCount = other.m_nOutputCount;
  m_nFirstInput = other.m_nFirstInput;
  m_nFirstOutput = other.m_nFirstOutput;
  m_nMixedFormat = other.m_nMixedFormat;
  m_nFormat = other.m_nFormat;
  m_nSignal = other.m_nSignal;
  m_nKind = other.m_nKind;
  m_inSlots = other.m_inSlots;
  m_outSlots = other.m_outSlots;
  m_nPartitionType = other.m_nPartitionType;
  *m_pComponents = *other.m_pComponents;
  m_nSlot = other.m_nSlot;
  m_nPortInSlot = other.m_nPortInSlot;
  m_nPhysicalPort = other.m_nPhysicalPort;
  m_nPhysicalPortKind = other.m_nPhysicalPortKind;
  m_nCardIndex = other.m_nCardIndex;
  m_nMarker = other.m_nMarker;
  m_nAux1 = other.m_nAux1;
  m_nAux2 = other.m_nAux2;
  m_nError = other.m_nError;
  m_inBoards = other.m_inBoards;
  m_inPorts = other.m_inPorts;
  m_inKinds = other.m_inKinds;
  m_outBoards = other.m_outBoards;
  m_outPorts = other.m_outPorts;
  m_outKinds = other.m_outKinds;
  m_strAddress = other.m_strAddress;
  return *this;
}

BOOL CMatrixDisplayInfo::operator==(const CMatrixDisplayInfo& o) const {
  return m_nID == o.m_nID && m_nRowID == o.m_nRowID && m_strName == o.m_strName && m_color == o.m_color &&
         m_nLevel == o.m_nLevel && m_nInputCount == o.m_nInputCount && m_nOutputCount == o.m_nOutputCount &&
         m_nFirstInput == o.m_nFirstInput && m_nFirstOutput == o.m_nFirstOutput &&
         m_nMixedFormat == o.m_nMixedFormat && m_nFormat == o.m_nFormat && m_nSignal == o.m_nSignal &&
         m_nKind == o.m_nKind && m_inSlots == o.m_inSlots && m_outSlots == o.m_outSlots &&
         m_inBoards == o.m_inBoards && m_inPorts == o.m_inPorts && m_inKinds == o.m_inKinds &&
         m_outBoards == o.m_outBoards && m_outPorts == o.m_outPorts && m_outKinds == o.m_outKinds &&
         m_nPartitionType == o.m_nPartitionType && *m_pComponents == *o.m_pComponents && m_nSlot == o.m_nSlot &&
         m_nPortInSlot == o.m_nPortInSlot && m_nPhysicalPort == o.m_nPhysicalPort &&
         m_nPhysicalPortKind == o.m_nPhysicalPortKind && m_nCardIndex == o.m_nCardIndex &&
         m_nMarker == o.m_nMarker && m_nAux1 == o.m_nAux1 && m_nAux2 == o.m_nAux2 && m_nError == o.m_nError &&
         m_strAddress == o.m_strAddress;
}

// ---------------------------------------------------------------------------
// Format names

CString CMatrixDisplayInfo::FormatNameOf(int nFormat) {
  // A code outside the table gives an empty name, which callers can pass on without a check of
  // their own.
  if (nFormat < 0 || nFormat >= kMatrixFormatCount) return CString();
  return CString(kMatrixFormatNames[nFormat]);
}

// The first matching name sets its index as the format. A name the table lacks leaves the format
// unchanged and is not reported.
void CMatrixDisplayInfo::SetFormatByName(LPCTSTR lpszName) {
  const CString name(lpszName);
  for (int f = 0; f < kMatrixFormatCount; ++f) {
    if (name == kMatrixFormatNames[f]) {
      m_nFormat = f;
      return;
    }
  }
}

void CMatrixDisplayInfo::GetAllFormatNames(CStringArray& names) {
  for (int f : kChosenFormats) names.Add(FormatNameOf(f));
}

// Both arrays are appended to and not emptied first, so a name and its code share an index only if
// the arrays came in with equal lengths.
void CMatrixDisplayInfo::GetFormatChoices(CStringArray& names, CWordArray& codes) {
  for (int f : kChosenFormats) {
    names.Add(FormatNameOf(f));
    codes.Add(static_cast<WORD>(f));
  }
}

void CMatrixDisplayInfo::GetFormatChoicesForKind(int nKind, CStringArray& names) {
  // Kind 1 gets the full choice, since its format decides whether it carries video or audio. Kinds
  // without a case of their own get the three digital video and optical formats.
  switch (nKind) {
    case 1: GetAllFormatNames(names); break;
    case 2: AddFormatNames(names, {kFormatAES, kFormatAnalogAudio}); break;
    case 5: AddFormatNames(names, {kFormatAES}); break;
    default: AddFormatNames(names, {kFormatHDSDI, kFormatSDSDI, kFormatOptical}); break;
  }
}

// ---------------------------------------------------------------------------
// Classification

BOOL CMatrixDisplayInfo::IsWidebandAudio() const {
  // Kind 1 is split by format: with AES or Analog Audio it counts as audio here, and with another
  // format IsVideoKind claims it instead. The two tests must stay opposite for kind 1.
  return m_nKind == 1 && (m_nFormat == kFormatAES || m_nFormat == kFormatAnalogAudio);
}

// Decides the factor between board number and base port in the run lists (128 or 8) and is passed
// on to the interleaved distributions.
BOOL CMatrixDisplayInfo::Uses128PortSlots() const { return m_nKind == 2 || m_nKind == 5; }

BOOL CMatrixDisplayInfo::IsVideoKind() const {
  return m_nKind == 4 || m_nKind == 6 || m_nKind == 8 ||
         (m_nKind == 1 && m_nFormat != kFormatAES && m_nFormat != kFormatAnalogAudio);
}

int CMatrixDisplayInfo::GetComponentCount() const { return m_pComponents->GetCount(); }

int CMatrixDisplayInfo::CountInputsFromInputBoards() const {
  return static_cast<int>(std::count(m_inKinds.begin(), m_inKinds.end(), kPortFromInputBoard));
}

int CMatrixDisplayInfo::CountInputsFromOutputBoards() const {
  return static_cast<int>(std::count(m_inKinds.begin(), m_inKinds.end(), kPortFromOutputBoard));
}

// Partition types 0 to 3 take the components' total and types 4 to 6 their maximum, because in the
// latter DistributeInputs uses the shared or alternating layouts. Other types use the row's own
// count, and so does a result of 0, as before the components have inputs.
int CMatrixDisplayInfo::GetTotalInputCount() const {
  int total = m_nInputCount;
  if (m_nPartitionType >= 0 && m_nPartitionType <= 3) total = m_pComponents->GetTotalInputCount();
  else if (m_nPartitionType >= 4 && m_nPartitionType <= 6) total = m_pComponents->GetMaxInputCount();
  return total == 0 ? m_nInputCount : total;
}

int CMatrixDisplayInfo::GetTotalOutputCount() const {
  const int total = m_pComponents->GetTotalOutputCount();
  return total == 0 ? m_nOutputCount : total;
}

// ---------------------------------------------------------------------------
// Board slot lists

int CMatrixDisplayInfo::AddSlot(std::vector<WORD>& slots, int nSlot) {
  // The size is checked before the search, so a full list answers -1 even for a slot it already
  // holds.
  if (static_cast<int>(slots.size()) >= kMaxBoardSlots) return -1;
  const WORD w = static_cast<WORD>(nSlot);
  // The binary search needs an ascending list, and inserting at its result keeps the list
  // ascending and free of duplicates. Adding 4 to {2, 5} gives {2, 4, 5} and returns 1; adding 5
  // to {2, 5} changes nothing and also returns 1.
  auto at = std::lower_bound(slots.begin(), slots.end(), w);
  if (at == slots.end() || *at != w) at = slots.insert(at, w);
  return static_cast<int>(at - slots.begin());
}

void CMatrixDisplayInfo::RemoveSlot(std::vector<WORD>& slots, int nSlot) {
  const int i = FindSlot(slots, nSlot);
  if (i >= 0) slots.erase(slots.begin() + i);
}

int CMatrixDisplayInfo::FindSlot(const std::vector<WORD>& slots, int nSlot) {
  // The number is narrowed to a WORD just as AddSlot narrowed it, so both see the same value.
  const auto at = std::find(slots.begin(), slots.end(), static_cast<WORD>(nSlot));
  return at == slots.end() ? -1 : static_cast<int>(at - slots.begin());
}

int CMatrixDisplayInfo::AddInputBoardSlot(int nSlot) { return AddSlot(m_inSlots, nSlot); }
int CMatrixDisplayInfo::AddOutputBoardSlot(int nSlot) { return AddSlot(m_outSlots, nSlot); }
void CMatrixDisplayInfo::RemoveInputBoardSlot(int nSlot) { RemoveSlot(m_inSlots, nSlot); }
void CMatrixDisplayInfo::RemoveOutputBoardSlot(int nSlot) { RemoveSlot(m_outSlots, nSlot); }
int CMatrixDisplayInfo::FindInputBoardSlot(int nSlot) const { return FindSlot(m_inSlots, nSlot); }
int CMatrixDisplayInfo::FindOutputBoardSlot(int nSlot) const { return FindSlot(m_outSlots, nSlot); }

// ---------------------------------------------------------------------------
// Single entries

int CMatrixDisplayInfo::AppendInput(int nPort, int nBoard, BOOL bSync) {
  m_inPorts.push_back(static_cast<WORD>(nPort));
  m_inBoards.push_back(static_cast<WORD>(nBoard));
  // Without bSync the row's count stays behind the list until SyncInputCount is called, which lets
  // a caller append many entries and adjust the count once.
  if (bSync) SyncInputCount();
  return static_cast<int>(m_inPorts.size()) - 1;
}

int CMatrixDisplayInfo::AppendOutput(int nPort, int nBoard, BOOL bSync) {
  m_outPorts.push_back(static_cast<WORD>(nPort));
  m_outBoards.push_back(static_cast<WORD>(nBoard));
  if (bSync) SyncOutputCount();
  return static_cast<int>(m_outPorts.size()) - 1;
}

void CMatrixDisplayInfo::PrependInput(int nPort, int nBoard, BOOL bSync) {
  // A single entry is inserted as a run of length one: position 0, board nBoard, first port nPort.
  InsertEntries(InputEntries(false), 0, nBoard, 1, nPort, 0);
  if (bSync) SyncInputCount();
}

void CMatrixDisplayInfo::PrependOutput(int nPort, int nBoard, BOOL bSync) {
  InsertEntries(OutputEntries(), 0, nBoard, 1, nPort, 0);
  if (bSync) SyncOutputCount();
}

// Gives the port and board of the first or last entry and then erases it. On an empty list both
// results are -1 and the return is false, so the callers skip their count update.
bool CMatrixDisplayInfo::PopEntry(Entries e, bool bLast, int& nPort, int& nBoard) {
  nPort = nBoard = -1;
  if (e.ports.empty() || e.boards.empty()) return false;
  // The last entry is the last one that has both a port and a board: with five ports and four
  // boards it is index 3.
  const int at = bLast ? static_cast<int>(std::min(e.ports.size(), e.boards.size())) - 1 : 0;
  nPort = e.ports[static_cast<std::size_t>(at)];
  nBoard = e.boards[static_cast<std::size_t>(at)];
  EraseEntries(e, at, 1);
  return true;
}

void CMatrixDisplayInfo::PopLastInput(int& nPort, int& nBoard, BOOL bSync) {
  if (PopEntry(InputEntries(false), true, nPort, nBoard) && bSync) SyncInputCount();
}

void CMatrixDisplayInfo::PopLastOutput(int& nPort, int& nBoard, BOOL bSync) {
  if (PopEntry(OutputEntries(), true, nPort, nBoard) && bSync) SyncOutputCount();
}

void CMatrixDisplayInfo::PopFirstInput(int& nPort, int& nBoard, BOOL bSync) {
  if (PopEntry(InputEntries(false), false, nPort, nBoard) && bSync) SyncInputCount();
}

void CMatrixDisplayInfo::PopFirstOutput(int& nPort, int& nBoard, BOOL bSync) {
  if (PopEntry(OutputEntries(), false, nPort, nBoard) && bSync) SyncOutputCount();
}

// Fills the gap with the last entry and drops the last place, so the order is not kept. Removing
// index 1 from ports 10, 11, 12, 13 leaves 10, 13, 12. An index outside the paired entries does
// nothing.
void CMatrixDisplayInfo::RemoveInputAtByLast(int nIndex, BOOL bSync) {
  const int last = static_cast<int>(std::min(m_inPorts.size(), m_inBoards.size())) - 1;
  if (nIndex < 0 || nIndex > last) return;
  m_inPorts[nIndex] = m_inPorts[last];
  m_inBoards[nIndex] = m_inBoards[last];
  EraseEntries(InputEntries(false), last, 1);
  if (bSync) SyncInputCount();
}

// Fills the gap with the first entry and drops the first place, so the entries behind it move down
// by one. Removing index 2 from ports 10, 11, 12, 13 leaves 11, 10, 13.
void CMatrixDisplayInfo::RemoveInputAtByFirst(int nIndex, BOOL bSync) {
  const int size = static_cast<int>(std::min(m_inPorts.size(), m_inBoards.size()));
  if (nIndex < 0 || nIndex >= size) return;
  m_inPorts[nIndex] = m_inPorts[0];
  m_inBoards[nIndex] = m_inBoards[0];
  EraseEntries(InputEntries(false), 0, 1);
  if (bSync) SyncInputCount();
}

// Looks for the first entry where port and board both match, among the entries present in both
// lists. The arguments are compared as 16-bit values, so -1 matches a stored 65535.
int CMatrixDisplayInfo::FindEntry(const std::vector<WORD>& ports, const std::vector<WORD>& boards, int nPort,
                                  int nBoard) {
  const std::size_t n = std::min(ports.size(), boards.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (ports[i] == static_cast<WORD>(nPort) && boards[i] == static_cast<WORD>(nBoard)) return static_cast<int>(i);
  }
  return -1;
}

int CMatrixDisplayInfo::FindInput(int nPort, int nBoard) const { return FindEntry(m_inPorts, m_inBoards, nPort, nBoard); }
int CMatrixDisplayInfo::FindOutput(int nPort, int nBoard) const {
  return FindEntry(m_outPorts, m_outBoards, nPort, nBoard);
}

// Erases the first match only and leaves m_nInputCount alone; a caller that needs the count right
// must call SyncInputCount afterwards.
void CMatrixDisplayInfo::RemoveInput(int nPort, int nBoard) {
  const int i = FindInput(nPort, nBoard);
  if (i >= 0) EraseEntries(InputEntries(false), i, 1);
}

void CMatrixDisplayInfo::RemoveOutput(int nPort, int nBoard) {
  const int i = FindOutput(nPort, nBoard);
  if (i >= 0) EraseEntries(OutputEntries(), i, 1);
}

void CMatrixDisplayInfo::SetInputMap(const std::vector<WORD>& ports, const std::vector<WORD>& boards) {
  // The surplus of the longer vector is dropped, so that the stored ports and boards pair up. The
  // row's count is not adjusted here.
  const std::size_t n = std::min(ports.size(), boards.size());
  m_inPorts.assign(ports.begin(), ports.begin() + static_cast<std::ptrdiff_t>(n));
  m_inBoards.assign(boards.begin(), boards.begin() + static_cast<std::ptrdiff_t>(n));
}

void CMatrixDisplayInfo::SetOutputMap(const std::vector<WORD>& ports, const std::vector<WORD>& boards) {
  const std::size_t n = std::min(ports.size(), boards.size());
  m_outPorts.assign(ports.begin(), ports.begin() + static_cast<std::ptrdiff_t>(n));
  m_outBoards.assign(boards.begin(), boards.begin() + static_cast<std::ptrdiff_t>(n));
}

void CMatrixDisplayInfo::SetInputMapWithKinds(const std::vector<WORD>& ports, const std::vector<WORD>& boards,
                                              const std::vector<WORD>& kinds) {
  // The shortest of the three decides: 8 ports, 8 boards and 6 kinds store 6 entries.
  const std::size_t n = std::min({ports.size(), boards.size(), kinds.size()});
  m_inPorts.assign(ports.begin(), ports.begin() + static_cast<std::ptrdiff_t>(n));
  m_inBoards.assign(boards.begin(), boards.begin() + static_cast<std::ptrdiff_t>(n));
  m_inKinds.assign(kinds.begin(), kinds.begin() + static_cast<std::ptrdiff_t>(n));
}

void CMatrixDisplayInfo::SetOutputMapWithKinds(const std::vector<WORD>& ports, const std::vector<WORD>& boards,
                                               const std::vector<WORD>& kinds) {
  const std::size_t n = std::min({ports.size(), boards.size(), kinds.size()});
  m_outPorts.assign(ports.begin(), ports.begin() + static_cast<std::ptrdiff_t>(n));
  m_outBoards.assign(boards.begin(), boards.begin() + static_cast<std::ptrdiff_t>(n));
  m_outKinds.assign(kinds.begin(), kinds.begin() + static_cast<std::ptrdiff_t>(n));
}

// Returns 1 when the count had to change and 0 when it already matched the port list.
int CMatrixDisplayInfo::SyncInputCount() {
  const int n = static_cast<int>(m_inPorts.size());
  if (n == m_nInputCount) return 0;
  m_nInputCount = n;
  return 1;
}

int CMatrixDisplayInfo::SyncOutputCount() {
  const int n = static_cast<int>(m_outPorts.size());
  if (n == m_nOutputCount) return 0;
  m_nOutputCount = n;
  return 1;
}

// ---------------------------------------------------------------------------
// Entry runs

void CMatrixDisplayInfo::InsertEntries(Entries e, int nAt, int nSlot, int nCount, int nFirstPort, int nKind) {
  if (nCount <= 0) return;
  // A negative position becomes 0 and one past the end appends. The board list is the measure,
  // since runs are found by board.
  const std::size_t at = std::min(static_cast<std::size_t>(std::max(nAt, 0)), e.boards.size());
  std::vector<WORD> ports(static_cast<std::size_t>(nCount));
  // Ports count upward from the first one: nFirstPort 16 with nCount 3 gives 16, 17, 18.
  for (int k = 0; k < nCount; ++k) ports[static_cast<std::size_t>(k)] = static_cast<WORD>(nFirstPort + k);
  e.boards.insert(e.boards.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::size_t>(nCount),
                  static_cast<WORD>(nSlot));
  // The position is limited again for this list, as it can be shorter than the board list and an
  // iterator past its end would be invalid.
  e.ports.insert(e.ports.begin() + static_cast<std::ptrdiff_t>(std::min(at, e.ports.size())), ports.begin(),
                 ports.end());
  // A null kinds pointer means the caller leaves the kinds out of the edit; otherwise the whole
  // run gets the same kind.
  if (e.kinds) {
    const std::size_t k = std::min(at, e.kinds->size());
    e.kinds->insert(e.kinds->begin() + static_cast<std::ptrdiff_t>(k), static_cast<std::size_t>(nCount),
                    static_cast<WORD>(nKind));
  }
}

void CMatrixDisplayInfo::EraseEntries(Entries e, int nAt, int nCount) {
  // Each list is clipped to its own length, so a shorter one loses fewer entries or none. Position
  // 6 with count 4 on a list of 8 erases indexes 6 and 7.
  auto erase = [nAt, nCount](std::vector<WORD>& list) {
    const int size = static_cast<int>(list.size());
    if (nAt < 0 || nAt >= size || nCount <= 0) return;
    list.erase(list.begin() + nAt, list.begin() + std::min(nAt + nCount, size));
  };
  erase(e.boards);
  erase(e.ports);
  if (e.kinds) erase(*e.kinds);
}

// Counts the entries from nStart on that carry the slot's number. The result is 0 when nStart lies
// past the end or on another board; nStart must not be negative.
int CMatrixDisplayInfo::RunLength(const std::vector<WORD>& boards, int nSlot, int nStart) {
  int n = 0;
  while (nStart + n < static_cast<int>(boards.size()) && boards[static_cast<std::size_t>(nStart + n)] ==
                                                             static_cast<WORD>(nSlot))
    ++n;
  return n;
}

// Expects the boards in ascending order and stops at the first larger one. In {1, 1, 3, 3, 3, 6}
// slot 3 gives index 2 and length 3, while slot 4 gives -1 and length 0. A slot placed behind a
// larger board is therefore not found.
int CMatrixDisplayInfo::FindRun(const std::vector<WORD>& boards, int nSlot, int& nLength) {
  nLength = 0;
  const WORD slot = static_cast<WORD>(nSlot);
  int first = -1;
  for (std::size_t i = 0; i < boards.size(); ++i) {
    if (boards[i] > slot) break;
    if (boards[i] != slot) continue;
    if (first < 0) first = static_cast<int>(i);
    ++nLength;
  }
  return first;
}

// Condenses the list into one board and one length per run without sorting or merging: {2, 2, 5,
// 2} gives boards {2, 5, 2} and lengths {2, 1, 1}.
void CMatrixDisplayInfo::GetRuns(const std::vector<WORD>& boards, std::vector<WORD>& runBoards,
                                 std::vector<WORD>& lengths) {
  runBoards.clear();
  lengths.clear();
  for (std::size_t i = 0; i < boards.size(); ++i) {
    if (i == 0 || boards[i] != boards[i - 1]) {
      runBoards.push_back(boards[i]);
      lengths.push_back(0);
    }
    ++lengths.back();
  }
}

// Inputs renumber the run from the base of the new length, outputs keep
// their ports; new entries follow right after the run.
void CMatrixDisplayInfo::ResizeRun(Entries e, bool bInput, int nSlot, int nCount, int nKind, int nStart) {
  if (nStart < 0 || nStart >= static_cast<int>(e.boards.size())) return;
  nCount = std::max(nCount, 0);
  const int n = RunLength(e.boards, nSlot, nStart);
  // A run that already has the wanted length is left alone, its port numbers included.
  if (n == nCount) return;
  // The base follows from the new length, so the ports that stay must be renumbered too. An input
  // run growing from 7 to 8 changes its ports from 1-7 to 0-6 and gets port 7 added.
  const int base = bInput ? InputBoardBase(nCount) : 0;
  if (bInput) {
    for (int k = 0; k < std::min(n, nCount) && nStart + k < static_cast<int>(e.ports.size()); ++k)
      e.ports[static_cast<std::size_t>(nStart + k)] = static_cast<WORD>(base + k);
  }
  // New entries continue the numbering at base + n, directly behind the old run. When shrinking,
  // the tail goes, and a count of 0 removes the run entirely.
  if (n < nCount) InsertEntries(e, nStart + n, nSlot, nCount - n, base + n, nKind);
  else EraseEntries(e, nStart + nCount, n - nCount);
}

// Relies on ascending boards: it stops at the first board not below the slot, then resizes the run
// found there or inserts a new one before the larger board. Adding slot 2 with two ports to {1, 1,
// 4} gives {1, 1, 2, 2, 4} and returns 2, the start of the run.
int CMatrixDisplayInfo::AddBoard(Entries e, bool bInput, int nSlot, int nCount) {
  const WORD slot = static_cast<WORD>(nSlot);
  int i = 0;
  while (i < static_cast<int>(e.boards.size()) && e.boards[static_cast<std::size_t>(i)] < slot) ++i;
  if (i < static_cast<int>(e.boards.size()) && e.boards[static_cast<std::size_t>(i)] == slot) {
    ResizeRun(e, bInput, nSlot, nCount, 0, i);
    return i;
  }
  InsertEntries(e, i, nSlot, nCount, bInput ? InputBoardBase(nCount) : 0, 0);
  return i;
}

// Erases the first run of the slot. Entries of the same board that stand apart from that run
// remain.
void CMatrixDisplayInfo::RemoveRun(Entries e, int nSlot) {
  const auto at = std::find(e.boards.begin(), e.boards.end(), static_cast<WORD>(nSlot));
  if (at == e.boards.end()) return;
  const int start = static_cast<int>(at - e.boards.begin());
  EraseEntries(e, start, RunLength(e.boards, nSlot, start));
}

int CMatrixDisplayInfo::FindInputBoardRun(int nSlot, int& nLength) const { return FindRun(m_inBoards, nSlot, nLength); }
int CMatrixDisplayInfo::FindOutputBoardRun(int nSlot, int& nLength) const {
  return FindRun(m_outBoards, nSlot, nLength);
}

void CMatrixDisplayInfo::GetInputBoardRuns(std::vector<WORD>& boards, std::vector<WORD>& lengths) const {
  GetRuns(m_inBoards, boards, lengths);
}

void CMatrixDisplayInfo::GetOutputBoardRuns(std::vector<WORD>& boards, std::vector<WORD>& lengths) const {
  GetRuns(m_outBoards, boards, lengths);
}

void CMatrixDisplayInfo::GetInputBoardRunsWithBase(std::vector<WORD>& boards, std::vector<WORD>& lengths,
                                                   std::vector<WORD>& bases) const {
  GetRuns(m_inBoards, boards, lengths);
  bases.clear();
  // The base is the first port number the board would have if every slot had the same size: board
  // 3 gives 384 with 128-port slots and 24 with 8-port slots.
  for (WORD b : boards) bases.push_back(static_cast<WORD>(b * (Uses128PortSlots() ? 128 : 8)));
}

void CMatrixDisplayInfo::GetOutputBoardRunsWithBase(std::vector<WORD>& boards, std::vector<WORD>& lengths,
                                                    std::vector<WORD>& bases) const {
  GetRuns(m_outBoards, boards, lengths);
  bases.clear();
  for (WORD b : boards) bases.push_back(static_cast<WORD>(b * (Uses128PortSlots() ? 128 : 8)));
}

int CMatrixDisplayInfo::AddInputBoard(int nSlot, int nCount) { return AddBoard(InputEntries(false), true, nSlot, nCount); }
int CMatrixDisplayInfo::AddOutputBoard(int nSlot, int nCount) { return AddBoard(OutputEntries(), false, nSlot, nCount); }

// Keeps the entries grouped by ascending kind and, within a kind, by ascending board. One board
// number can thus appear once per kind, and only entries of the wanted kind are compared with the
// slot.
int CMatrixDisplayInfo::AddInputBoardWithKind(int nSlot, int nCount, int nKind) {
  const WORD slot = static_cast<WORD>(nSlot);
  const int size = static_cast<int>(m_inBoards.size());
  // The kind list can be shorter than the board list; an entry without a kind reads as 0.
  auto kindAt = [this](int i) {
    return i < static_cast<int>(m_inKinds.size()) ? static_cast<int>(m_inKinds[static_cast<std::size_t>(i)]) : 0;
  };
  for (int i = 0; i < size; ++i) {
    if (kindAt(i) != nKind) continue;
    if (m_inBoards[static_cast<std::size_t>(i)] == slot) {
      ResizeInputBoardRunWithKind(nSlot, nCount, nKind, i);
      return i;
    }
    // The first larger board of the same kind marks the place, so the new run goes in front of it.
    if (m_inBoards[static_cast<std::size_t>(i)] > slot) {
      InsertEntries(InputEntries(true), i, nSlot, nCount, InputBoardBase(nCount), nKind);
      return i;
    }
  }
  // No board of this kind is equal or larger, so the run closes its kind's group, ahead of the
  // first entry of a higher kind. With boards {3, 5, 2} of kinds {1, 1, 2}, board 7 of kind 1 goes
  // in at index 2. Without a higher kind it is appended.
  int at = size;
  for (int i = 0; i < size; ++i) {
    if (kindAt(i) > nKind) {
      at = i;
      break;
    }
  }
  InsertEntries(InputEntries(true), at, nSlot, nCount, InputBoardBase(nCount), nKind);
  return at;
}

void CMatrixDisplayInfo::ResizeInputBoardRun(int nSlot, int nCount, int nStart) {
  ResizeRun(InputEntries(false), true, nSlot, nCount, 0, nStart);
}

void CMatrixDisplayInfo::ResizeInputBoardRunWithKind(int nSlot, int nCount, int nKind, int nStart) {
  ResizeRun(InputEntries(true), true, nSlot, nCount, nKind, nStart);
}

void CMatrixDisplayInfo::ResizeOutputBoardRun(int nSlot, int nCount, int nStart) {
  ResizeRun(OutputEntries(), false, nSlot, nCount, 0, nStart);
}

void CMatrixDisplayInfo::RemoveInputBoard(int nSlot) { RemoveRun(InputEntries(false), nSlot); }
void CMatrixDisplayInfo::RemoveOutputBoard(int nSlot) { RemoveRun(OutputEntries(), nSlot); }

// Board and kind must both match, so entries of the same board number under another kind stay.
// Entries that have no kind are not considered.
void CMatrixDisplayInfo::RemoveInputBoardWithKind(int nSlot, int nKind) {
  const WORD slot = static_cast<WORD>(nSlot);
  const WORD kind = static_cast<WORD>(nKind);
  const std::size_t n = std::min(m_inBoards.size(), m_inKinds.size());
  std::size_t start = 0;
  while (start < n && !(m_inBoards[start] == slot && m_inKinds[start] == kind)) ++start;
  if (start == n) return;
  std::size_t end = start;
  while (end < n && m_inBoards[end] == slot && m_inKinds[end] == kind) ++end;
  EraseEntries(InputEntries(true), static_cast<int>(start), static_cast<int>(end - start));
}

bool CMatrixDisplayInfo::ResizeRuns(Entries e, bool bInput, const std::vector<WORD>& slots,
                                    const std::vector<WORD>& counts) {
  bool bChanged = false;
  for (std::size_t i = 0; i < std::min(slots.size(), counts.size()); ++i) {
    int length = 0;
    const int start = FindRun(e.boards, slots[i], length);
    if (start < 0) continue;
    // The old length has to be compared before ResizeRun, which would make the two equal. Slots
    // without a run are skipped and do not count as a change.
    if (RunLength(e.boards, slots[i], start) != counts[i]) bChanged = true;
    ResizeRun(e, bInput, slots[i], counts[i], 0, start);
  }
  return bChanged;
}

void CMatrixDisplayInfo::ResizeInputBoards(const std::vector<WORD>& slots, const std::vector<WORD>& counts,
                                           int nSignalType, const CNX_PortCardOptions* pFrame) {
  // When no run changed length, the count and the components' mappings are left as they are, and
  // nothing is distributed anew.
  if (!ResizeRuns(InputEntries(false), true, slots, counts)) return;
  m_nInputCount = static_cast<int>(m_inPorts.size());
  DistributeInputs(nSignalType, pFrame);
}

void CMatrixDisplayInfo::ResizeOutputBoards(const std::vector<WORD>& slots, const std::vector<WORD>& counts,
                                            int nSignalType, const CNX_PortCardOptions* pFrame) {
  if (!ResizeRuns(OutputEntries(), false, slots, counts)) return;
  m_nOutputCount = static_cast<int>(m_outPorts.size());
  DistributeOutputs(nSignalType, pFrame);
}

void CMatrixDisplayInfo::UpdateInputBoards(const std::vector<WORD>& slots, const std::vector<WORD>& counts,
                                           int nSignalType, BOOL bRemove, const CNX_PortCardOptions* pFrame,
                                           BOOL bDistribute) {
  // Handles as many boards as both vectors cover. The entry runs and the slot list are edited
  // together so that both name the same boards.
  for (std::size_t i = 0; i < std::min(slots.size(), counts.size()); ++i) {
    if (bRemove) {
      RemoveInputBoard(slots[i]);
      RemoveInputBoardSlot(slots[i]);
    } else {
      AddInputBoard(slots[i], counts[i]);
      AddInputBoardSlot(slots[i]);
    }
  }
  // Taken from the list once the loop is done, as adding a board that is already present resizes
  // its run and does not simply add nCount ports.
  m_nInputCount = static_cast<int>(m_inPorts.size());
  // Without bDistribute the components keep their old mapping, and the caller has to distribute
  // later.
  if (bDistribute) DistributeInputs(nSignalType, pFrame);
}

void CMatrixDisplayInfo::UpdateOutputBoards(const std::vector<WORD>& slots, const std::vector<BYTE>& changed,
                                            const std::vector<WORD>& counts, int nSignalType, BOOL bRemove,
                                            const CNX_PortCardOptions* pFrame, BOOL bDistribute) {
  const std::size_t n = std::min({slots.size(), changed.size(), counts.size()});
  for (std::size_t i = 0; i < n; ++i) {
    if (bRemove) {
      // The changed flag guards only the entry runs. The slot list follows in either case, so a
      // board whose ports stay the same is still entered or removed there.
      if (changed[i]) RemoveOutputBoard(slots[i]);
      RemoveOutputBoardSlot(slots[i]);
    } else {
      if (changed[i]) AddOutputBoard(slots[i], counts[i]);
      AddOutputBoardSlot(slots[i]);
    }
  }
  m_nOutputCount = static_cast<int>(m_outPorts.size());
  if (bDistribute) DistributeOutputs(nSignalType, pFrame);
}

void CMatrixDisplayInfo::UpdateInputBoardsWithKind(const std::vector<WORD>& slots, const std::vector<BYTE>& changed,
                                                   const std::vector<WORD>& counts, int nKind, BOOL bRemove) {
  const std::size_t n = std::min({slots.size(), changed.size(), counts.size()});
  // The kind tells whose slot list is concerned: inputs can come from input boards or from output
  // boards. For another kind only the entries change.
  std::vector<WORD>* slotList = nKind == kPortFromInputBoard    ? &m_inSlots
                                : nKind == kPortFromOutputBoard ? &m_outSlots
                                                                : nullptr;
  for (std::size_t i = 0; i < n; ++i) {
    if (bRemove) {
      if (changed[i]) RemoveInputBoardWithKind(slots[i], nKind);
      if (slotList) RemoveSlot(*slotList, slots[i]);
    } else {
      if (changed[i]) AddInputBoardWithKind(slots[i], counts[i], nKind);
      if (slotList) AddSlot(*slotList, slots[i]);
    }
  }
  m_nInputCount = static_cast<int>(m_inPorts.size());
  // Uses the division that carries the kinds along, since the layouts in DistributeInputs are
  // given only ports and boards.
  DivideInputsWithKinds();
}

void CMatrixDisplayInfo::ReplaceOutputBoardInputs(int nOldSlot, int nNewSlot, int nCount) {
  // A slot of -1 stands for no board, so the same call can add (old -1), remove (new -1) or swap.
  // The old run goes first, which also lets a board be replaced by itself with a new count.
  if (nOldSlot != -1) RemoveInputBoardWithKind(nOldSlot, kPortFromOutputBoard);
  if (nNewSlot != -1) {
    AddInputBoardWithKind(nNewSlot, nCount, kPortFromOutputBoard);
    AddOutputBoardSlot(nNewSlot);
  }
  m_nInputCount = static_cast<int>(m_inPorts.size());
  DivideInputsWithKinds();
}

void CMatrixDisplayInfo::ReplaceOutputBoard(int nOldSlot, int nNewSlot, int nCount, int nSignalType,
                                            const CNX_PortCardOptions* pFrame) {
  if (nOldSlot != -1) {
    RemoveOutputBoard(nOldSlot);
    m_nOutputCount = static_cast<int>(m_outPorts.size());
  }
  if (nNewSlot != -1) {
    m_nOutputCount += nCount;
    AddOutputBoard(nNewSlot, nCount);
    AddOutputBoardSlot(nNewSlot);
  }
  DistributeOutputs(nSignalType, pFrame);
}

// ---------------------------------------------------------------------------
// Components

void CMatrixDisplayInfo::DistributeInputs(int nSignalType, const CNX_PortCardOptions* pFrame) {
  CNX_ComponentManager& c = *m_pComponents;
  // Picks how the components receive the inputs. Only the interleaved layout takes the frame and
  // the slot size; a type outside 0 to 6 leaves the components untouched.
  switch (m_nPartitionType) {
    case 0:  // None
    case 2:  // Contiguous
    case 3:  // Wild
      c.DistributeInputsContiguous(m_inPorts, m_inBoards, nSignalType);
      break;
    case 1:  // RGB/Stereo
      c.DistributeInputsInterleaved(m_inPorts, m_inBoards, Uses128PortSlots(), pFrame, nSignalType);
      break;
    case 4:  // Shared Inputs
    case 5:  // Mono Breakaway
      c.DistributeInputsShared(m_inPorts, m_inBoards, nSignalType);
      break;
    case 6:  // Stereo Breakaway
      c.DistributeInputsAlternating(m_inPorts, m_inBoards, nSignalType);
      break;
    default: break;
  }
}

void CMatrixDisplayInfo::DistributeOutputs(int nSignalType, const CNX_PortCardOptions* pFrame) {
  CNX_ComponentManager& c = *m_pComponents;
  // The types are grouped differently than for inputs: type 4 shares its inputs but splits its
  // outputs contiguously, while types 5 and 6 interleave their outputs as type 1 does.
  switch (m_nPartitionType) {
    case 0:
    case 2:
    case 3:
    case 4: c.DistributeOutputsContiguous(m_outPorts, m_outBoards, nSignalType); break;
    case 1:
    case 5:
    case 6: c.DistributeOutputsInterleaved(m_outPorts, m_outBoards, Uses128PortSlots(), pFrame, nSignalType); break;
    default: break;
  }
}

void CMatrixDisplayInfo::DivideInputsWithKinds() {
  const int n = m_pComponents->GetCount();
  // Without components there is nothing to fill, and the division below would be by zero.
  if (n == 0) return;
  const int length = static_cast<int>(std::min(m_inPorts.size(), m_inBoards.size()));
  // Components get equal consecutive blocks, and a remainder stays unassigned: 10 entries over 3
  // components make 3 each, the second one taking entries 3 to 5 and entry 9 going to none.
  const int per = length / n;
  for (int k = 0; k < n; ++k) {
    CNX_Component* c = m_pComponents->GetComponent(k);
    c->SetInputCount(per);
    for (int i = 0; i < per; ++i) {
      const std::size_t e = static_cast<std::size_t>(k * per + i);
      // An entry the kind list does not reach is taken as a port of an input board.
      const int kind = e < m_inKinds.size() ? static_cast<int>(m_inKinds[e]) : static_cast<int>(kPortFromInputBoard);
      c->SetInputMappingEntry(i, m_inPorts[e], m_inBoards[e], kind);
    }
  }
}

// Affects only the component at index 0, as do ApplyColor and ApplyLevel; further components keep
// their own values.
void CMatrixDisplayInfo::ApplyNameToComponent() {
  if (CNX_Component* c = m_pComponents->GetComponent(0)) c->SetName(m_strName);
}

void CMatrixDisplayInfo::ApplyColor() {
  if (CNX_Component* c = m_pComponents->GetComponent(0)) c->SetColor(m_color);
}

void CMatrixDisplayInfo::ApplyLevel() {
  if (CNX_Component* c = m_pComponents->GetComponent(0)) c->SetLevel(m_nLevel);
}

void CMatrixDisplayInfo::ApplyFirstInput(BOOL bAll) {
  // Without bAll the loop covers index 0 alone, and the null check then handles a row that has no
  // component.
  for (int k = 0; k < (bAll ? m_pComponents->GetCount() : 1); ++k)
    if (CNX_Component* c = m_pComponents->GetComponent(k)) c->SetFirstInput(m_nFirstInput);
}

void CMatrixDisplayInfo::ApplyFirstOutput(BOOL bAll) {
  for (int k = 0; k < (bAll ? m_pComponents->GetCount() : 1); ++k)
    if (CNX_Component* c = m_pComponents->GetComponent(k)) c->SetFirstOutput(m_nFirstOutput);
}

void CMatrixDisplayInfo::SetPortSignalTypes(int nInputType, int nOutputType) {
  for (int k = 0; k < m_pComponents->GetCount(); ++k) {
    CNX_Component* c = m_pComponents->GetComponent(k);
    c->SetAllInputSignalTypes(nInputType);
    c->SetAllOutputSignalTypes(nOutputType);
  }
}

void CMatrixDisplayInfo::SetInputSignalTypes(int nInputType) {
  for (int k = 0; k < m_pComponents->GetCount(); ++k) m_pComponents->GetComponent(k)->SetAllInputSignalTypes(nInputType);
}

// Takes name, colour, first ports and counts from the row as they are now, so the row must be
// filled in before the call; later changes reach the component only through other methods. The
// level starts at 0 whatever m_nLevel holds.
void CMatrixDisplayInfo::AddComponentForRow() {
  auto* c = new CNX_Component;
  c->SetName(m_strName);
  c->SetColor(m_color);
  c->SetLevel(0);
  c->SetFirstInput(m_nFirstInput);
  c->SetFirstOutput(m_nFirstOutput);
  c->SetInputCount(m_nInputCount);
  c->SetOutputCount(m_nOutputCount);
  c->SetSignalTypes(kNewInputSignalType, kNewOutputSignalType);
  m_pComponents->AddComponent(c);
}

// The port counts are not set here, so the component gets the ones the row already has. Components
// added earlier are not removed; a second call adds another.
void CMatrixDisplayInfo::InitSingleComponent(LPCTSTR lpszName) {
  m_strName = lpszName;
  m_nLevel = 0;
  m_nFormat = kFormatHDSDI;
  AddComponentForRow();
}

void CMatrixDisplayInfo::InitMonitorRow(int nIndex, LPCTSTR lpszName) {
  m_strName = lpszName;
  m_nCardIndex = nIndex;
  m_nLevel = 0;
  m_nFormat = kFormatHDSDI;
  m_nMarker = 1;
  m_nInputCount = 1;
  m_nOutputCount = 1;
  // One input and one output, both port 0 of board 0, told apart from board ports by their monitor
  // kinds. The lists match the counts of 1 set above, and those counts must be in place before
  // AddComponentForRow copies them.
  m_inBoards = {0};
  m_inPorts = {0};
  m_inKinds = {kPortMonitorInput};
  m_outBoards = {0};
  m_outPorts = {0};
  m_outKinds = {kPortMonitorOutput};
  AddComponentForRow();
  // Takes the last component, as the row may already have had others. Its mapping is written
  // directly here, without a distribution, so that it agrees with the row's lists.
  if (CNX_Component* c = m_pComponents->GetComponent(m_pComponents->GetCount() - 1)) {
    c->SetInputMappingEntry(0, 0, 0, kPortMonitorInput);
    c->SetOutputMappingEntry(0, 0, 0, kPortMonitorOutput);
  }
}

// ---------------------------------------------------------------------------
// Check

int CMatrixDisplayInfo::Validate(CString& strMessage, int nMinInputs, int nMinOutputs) const {
  // An empty message is the sign of success for the loop and the return value below, so text left
  // over from the caller must go first.
  strMessage.Empty();
  if (m_strName.IsEmpty()) {
    strMessage = "One or more matrices do not have a name.";
  } else if (m_nInputCount < nMinInputs) {
    strMessage.Format("A matrix needs to have %d or more inputs.", nMinInputs);
  } else if (m_nOutputCount < nMinOutputs) {
    strMessage.Format("A matrix needs to have %d or more outputs.", nMinOutputs);
  } else {
    // The loop ends at the first component with a problem, so the message names one fault at a
    // time. The row's own name and counts are checked before the components are looked at.
    for (int k = 0; k < m_pComponents->GetCount() && strMessage.IsEmpty(); ++k) {
      const CNX_Component* c = m_pComponents->GetComponent(k);
      // The minimums hold for each component as well as for the row: with nMinInputs 2, a row of 4
      // inputs split over four components of one input passes the row check but fails here.
      if (c->GetName().IsEmpty()) strMessage = "One or more partitions do not have a name.";
      else if (c->GetInputCount() < nMinInputs)
        strMessage.Format("One or more partitions need to have %d or more inputs.", nMinInputs);
      else if (c->GetOutputCount() < nMinOutputs)
        strMessage.Format("One or more partitions need to have %d or more outputs.", nMinOutputs);
    }
  }
  // Gives 1 when the row passed and 0 when strMessage holds the reason.
  return strMessage.IsEmpty() ? 1 : 0;
}
