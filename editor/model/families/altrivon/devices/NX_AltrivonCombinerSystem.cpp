/*
 * Holds the settings of one combiner system, derives its frame layout from the source and
 * destination counts, and reads and writes its record. The layout methods set the row, column and
 * frame counts, which in turn limit how many entries of the two frame-ID arrays are copied,
 * compared, searched and stored. Counts therefore have to be set before the IDs that depend on
 * them. Size codes and board counts are worked out from the same fields for each member frame.
 * Poll status is gathered from the member devices through a lookup and written back under the
 * system's own device ID.
 */
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"

#include "editor/model/families/altrivon/devices/NX_CombinerDeviceLookup.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/model/tielines/NX_TieLineSysErrorMember.h"
#include "editor/model/tielines/TieLineWords.h"
#include "platform/core/Archive.h"

// The 1 is the class schema of the archive; the record's own version is kVersion, written in
// SerializeDevice.
IMPLEMENT_SERIAL(CNX_AltrivonCombinerSystem, CNX_DownloadableDevice, 1)

using tieline::LoadWord;
using tieline::StoreWord;

namespace {

constexpr LPCTSTR kAltrivonCombinerSystemClass = "CNX_AltrivonCombinerSystem";

// Rounds up for counts of zero or more: 130 over 128 gives 2, 128 gives 1 and 0 gives 0.
int CeilDiv(int x, int n) { return x / n + (x % n > 0 ? 1 : 0); }

}  // namespace

CNX_AltrivonCombinerSystem::CNX_AltrivonCombinerSystem() { InitDefaults(); }

// Defaults come first because the assignment copies only the frame IDs in use; the rest must
// already be -1.
CNX_AltrivonCombinerSystem::CNX_AltrivonCombinerSystem(const CNX_AltrivonCombinerSystem& other)
    : CNX_AltrivonCombinerSystem() {
  *this = other;
}

CNX_AltrivonCombinerSystem::~CNX_AltrivonCombinerSystem() { RemoveAllSysErrors(); }

void CNX_AltrivonCombinerSystem::InitDefaults() {
  SetDeviceType(kTypeCode);
  // -1 stands for no frame, the same value the getters return for an index out of range.
  m_primFrameIDs.fill(-1);
  m_combFrameIDs.fill(-1);
  RemoveAllSysErrors();
}

// Clears the list before reading the other one, so it must not be called with the system itself;
// both callers return early in that case.
void CNX_AltrivonCombinerSystem::CopyErrorMembers(const CNX_AltrivonCombinerSystem& other) {
  m_sysErrors.clear();
  for (std::size_t i = 0; i < other.m_sysErrors.size(); ++i) {
    auto pMember = std::make_unique<CNX_TieLineSysErrorMember>();
    pMember->SetID(static_cast<int>(i));
    pMember->Copy(*other.m_sysErrors[i]);
    m_sysErrors.push_back(std::move(pMember));
  }
}

CNX_DownloadableDevice& CNX_AltrivonCombinerSystem::operator=(const CNX_DownloadableDevice& other) {
  // A device of another class changes nothing, and no error is reported.
  if (const auto* pSystem = dynamic_cast<const CNX_AltrivonCombinerSystem*>(&other)) *this = *pSystem;
  return *this;
}

BOOL CNX_AltrivonCombinerSystem::operator==(const CNX_DownloadableDevice& other) const {
  const auto* pSystem = dynamic_cast<const CNX_AltrivonCombinerSystem*>(&other);
  return pSystem != nullptr && operator==(*pSystem);
}

CNX_AltrivonCombinerSystem& CNX_AltrivonCombinerSystem::operator=(const CNX_AltrivonCombinerSystem& other) {
  if (this == &other) return *this;
  // The qualified name picks the base version. A plain call would choose this same overload again
  // and never end.
  CNX_DownloadableDevice::operator=(other);
  SetSystemID(other.GetSystemID());
  SetMinCost(other.GetMinCost());
  SetCombLevel(other.GetCombLevel());
  SetCombNumSources(other.GetCombNumSources());
  SetCombFirstSource(other.GetCombFirstSource());
  SetCombNumDests(other.GetCombNumDests());
  SetCombFirstDest(other.GetCombFirstDest());
  SetCombFrameType(other.GetCombFrameType());
  SetCombSignalType(other.GetCombSignalType());
  // Takes the effective type rather than the stored one, which is also what CompareSettings holds
  // this field against.
  SetCombInputSignalType(other.GetEffectiveSignalType());
  SetCombHasDualOutput(other.GetCombHasDualOutput());
  SetCombHasOutputMon(other.GetCombHasOutputMon());
  SetCombNumPrimRows(other.GetCombNumPrimRows());
  SetCombNumPrimCols(other.GetCombNumPrimCols());
  SetCombNumPrimFrames(other.GetCombNumPrimFrames());
  SetCombNumCombFrames(other.GetCombNumCombFrames());
  SetCombStartingSourceOffset(other.GetCombStartingSourceOffset());
  SetCombStartingDestOffset(other.GetCombStartingDestOffset());
  SetCombStartingFrameID(other.GetCombStartingFrameID());
  // Runs after the counts are set, since they limit the loop. Entries beyond the count keep what
  // this system had.
  for (int i = 0; i < m_nNumPrimFrames && i < kMaxFrames; ++i) SetPrimFrameID(i, other.GetPrimFrameID(i));
  for (int i = 0; i < m_nNumCombFrames && i < kMaxFrames; ++i) SetCombFrameID(i, other.GetCombFrameID(i));
  m_strName = other.m_strName;
  CopyErrorMembers(other);
  m_nSysErrorStatus = other.m_nSysErrorStatus;
  m_nFirmwareSupported = other.m_nFirmwareSupported;
  m_nHasGoldComb = other.m_nHasGoldComb;
  return *this;
}

// Unlike the assignment, copies the fields as they are: the stored input type without resolving
// it, and both ID arrays in full, including entries beyond the counts.
CNX_AltrivonCombinerSystem& CNX_AltrivonCombinerSystem::Copy(const CNX_AltrivonCombinerSystem& other) {
  if (this == &other) return *this;
  CNX_DownloadableDevice::operator=(other);
  m_nSystemID = other.m_nSystemID;
  m_nMinCost = other.m_nMinCost;
  m_nLevel = other.m_nLevel;
  m_nNumSources = other.m_nNumSources;
  m_nFirstSource = other.m_nFirstSource;
  m_nNumDests = other.m_nNumDests;
  m_nFirstDest = other.m_nFirstDest;
  m_nFrameType = other.m_nFrameType;
  m_nSignalType = other.m_nSignalType;
  m_nInputSignalType = other.m_nInputSignalType;
  m_nHasDualOutput = other.m_nHasDualOutput;
  m_nHasGoldComb = other.m_nHasGoldComb;
  m_nHasOutputMon = other.m_nHasOutputMon;
  m_nNumPrimRows = other.m_nNumPrimRows;
  m_nNumPrimCols = other.m_nNumPrimCols;
  m_nNumPrimFrames = other.m_nNumPrimFrames;
  m_nNumCombFrames = other.m_nNumCombFrames;
  m_nStartingSourceOffset = other.m_nStartingSourceOffset;
  m_nStartingDestOffset = other.m_nStartingDestOffset;
  m_nStartingFrameID = other.m_nStartingFrameID;
  m_primFrameIDs = other.m_primFrameIDs;
  m_combFrameIDs = other.m_combFrameIDs;
  m_strName = other.m_strName;
  CopyErrorMembers(other);
  m_nSysErrorStatus = other.m_nSysErrorStatus;
  m_nFirmwareSupported = other.m_nFirmwareSupported;
  return *this;
}

// Compares the base part, the settings and the frame IDs in use. Name, gold combiner flag, error
// members and firmware flag are left out, so each caller adds what it needs.
BOOL CNX_AltrivonCombinerSystem::CompareSettings(const CNX_AltrivonCombinerSystem& other) const {
  if (!CNX_DownloadableDevice::operator==(other)) return FALSE;
  if (m_nSystemID != other.m_nSystemID || m_nMinCost != other.m_nMinCost || m_nLevel != other.m_nLevel ||
      m_nNumSources != other.m_nNumSources || m_nFirstSource != other.m_nFirstSource ||
      m_nNumDests != other.m_nNumDests || m_nFirstDest != other.m_nFirstDest ||
      m_nFrameType != other.m_nFrameType || m_nSignalType != other.m_nSignalType ||
      // Kept as the system has it: this system's own input type against the
      // other's effective type.
      m_nInputSignalType != other.GetEffectiveSignalType() || m_nHasDualOutput != other.m_nHasDualOutput ||
      m_nHasOutputMon != other.m_nHasOutputMon || m_nNumPrimRows != other.m_nNumPrimRows ||
      m_nNumPrimCols != other.m_nNumPrimCols || m_nNumPrimFrames != other.m_nNumPrimFrames ||
      m_nNumCombFrames != other.m_nNumCombFrames || m_nStartingSourceOffset != other.m_nStartingSourceOffset ||
      m_nStartingDestOffset != other.m_nStartingDestOffset || m_nStartingFrameID != other.m_nStartingFrameID) {
    return FALSE;
  }
  for (int i = 0; i < m_nNumPrimFrames && i < kMaxFrames; ++i) {
    if (GetPrimFrameID(i) != other.GetPrimFrameID(i)) return FALSE;
  }
  for (int i = 0; i < m_nNumCombFrames && i < kMaxFrames; ++i) {
    if (GetCombFrameID(i) != other.GetCombFrameID(i)) return FALSE;
  }
  return TRUE;
}

// Adds the name and the gold flag to the settings; error members and their status still do not
// count.
BOOL CNX_AltrivonCombinerSystem::operator==(const CNX_AltrivonCombinerSystem& other) const {
  return CompareSettings(other) && m_strName == other.m_strName && m_nHasGoldComb == other.m_nHasGoldComb;
}

// Two systems that differ only in name or gold flag count as the same layout.
BOOL CNX_AltrivonCombinerSystem::IsSameLayout(const CNX_AltrivonCombinerSystem& other) const {
  return CompareSettings(other);
}

int CNX_AltrivonCombinerSystem::Download(CNX_DownloadableDeviceInterface* /*pInterface*/) { return 1; }

DeviceInfo& CNX_AltrivonCombinerSystem::GetDeviceInfo(DeviceInfo& info) const {
  // Shows the placeholder without storing it, unlike GetSystemName.
  info.strType = m_strName.IsEmpty() ? CString("New System") : m_strName;
  info.strSummary.Format("L%d: %dx%d", m_nLevel, m_nNumSources, m_nNumDests);
  info.strNumber.Format("%3d", m_nSystemID);
  info.nKind = 31;
  return info;
}

// ---- frame IDs and names

void CNX_AltrivonCombinerSystem::SetPrimFrameID(int nIndex, int nFrameID) {
  // An index out of range is ignored, and the frame count is not changed by setting an ID.
  if (nIndex >= 0 && nIndex < kMaxFrames) m_primFrameIDs[static_cast<std::size_t>(nIndex)] = nFrameID;
}

int CNX_AltrivonCombinerSystem::GetPrimFrameID(int nIndex) const {
  if (nIndex < 0 || nIndex >= kMaxFrames) return -1;
  return m_primFrameIDs[static_cast<std::size_t>(nIndex)];
}

void CNX_AltrivonCombinerSystem::SetCombFrameID(int nIndex, int nFrameID) {
  if (nIndex >= 0 && nIndex < kMaxFrames) m_combFrameIDs[static_cast<std::size_t>(nIndex)] = nFrameID;
}

int CNX_AltrivonCombinerSystem::GetCombFrameID(int nIndex) const {
  if (nIndex < 0 || nIndex >= kMaxFrames) return -1;
  return m_combFrameIDs[static_cast<std::size_t>(nIndex)];
}

BOOL CNX_AltrivonCombinerSystem::IsPrimaryFrameID(int nFrameID) const {
  // Looks only at entries within the count, so IDs left over from a larger layout are not found.
  for (int i = 0; i < m_nNumPrimFrames && i < kMaxFrames; ++i) {
    if (m_primFrameIDs[static_cast<std::size_t>(i)] == nFrameID) return TRUE;
  }
  return FALSE;
}

BOOL CNX_AltrivonCombinerSystem::IsCombinerFrameID(int nFrameID) const {
  for (int i = 0; i < m_nNumCombFrames && i < kMaxFrames; ++i) {
    if (m_combFrameIDs[static_cast<std::size_t>(i)] == nFrameID) return TRUE;
  }
  return FALSE;
}

int CNX_AltrivonCombinerSystem::GetSystemName(CString& strName) {
  // Writes the placeholder into the system itself, so asking a nameless system for its name also
  // changes what is later compared and stored.
  if (m_strName.IsEmpty()) m_strName = "New System";
  strName = m_strName;
  return 1;
}

int CNX_AltrivonCombinerSystem::SetSystemName(LPCTSTR lpszName) {
  if (lpszName == nullptr) return 0;
  m_strName = lpszName;
  // The same limit is passed to ReadText32, so a name cut here fits when the record is read back.
  if (m_strName.GetLength() > kMaxName) m_strName = m_strName.Left(kMaxName);
  return 1;
}

// ---- error members

void CNX_AltrivonCombinerSystem::AddSysError(const CNX_TieLineSysErrorMember& member) {
  // A full list drops the new member without notice.
  if (GetSysErrorCount() >= kMaxSysErrors) return;
  auto pMember = std::make_unique<CNX_TieLineSysErrorMember>(member);
  // Must be read before the push, so that the ID equals the member's index.
  pMember->SetID(GetSysErrorCount());
  m_sysErrors.push_back(std::move(pMember));
}

CNX_TieLineSysErrorMember* CNX_AltrivonCombinerSystem::GetSysError(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetSysErrorCount()) return nullptr;
  return m_sysErrors[static_cast<std::size_t>(nIndex)].get();
}

void CNX_AltrivonCombinerSystem::RemoveSysError(int nIndex) {
  if (nIndex < 0 || nIndex >= GetSysErrorCount()) return;
  // Members behind it move down one index and keep the IDs they had.
  m_sysErrors.erase(m_sysErrors.begin() + nIndex);
}

void CNX_AltrivonCombinerSystem::RemoveAllSysErrors() {
  m_sysErrors.clear();
  m_nSysErrorStatus = 0;
}

// ---- layout

int CNX_AltrivonCombinerSystem::CalculateRows() const {
  // With minimum cost on, a small remainder gets no row of its own: 160 sources take 1 row instead
  // of 2, and 416 take 3 instead of 4. Other counts round up as usual.
  if (m_nMinCost != 0) {
    switch (m_nNumSources) {
      case 160:
      case 192:
        return 1;
      case 288:
      case 320:
        return 2;
      case 416:
        return 3;
      default:
        break;
    }
  }
  return CeilDiv(m_nNumSources, 128);
}

// Sets rows and columns only; the frame counts stay as they were until CalculateLayoutAndCounts
// runs.
void CNX_AltrivonCombinerSystem::CalculateLayout() {
  m_nNumPrimRows = CalculateRows();
  m_nNumPrimCols = (m_nFrameType == 1 || m_nFrameType == 2) ? CeilDiv(m_nNumDests, 128) : CeilDiv(m_nNumDests, 64);
}

// Example for a wide column group without minimum cost: 320 sources and 96 destinations give 3
// rows, 1 column, 3 primaries and 96 / 32 = 3 combiners.
void CNX_AltrivonCombinerSystem::CalculateLayoutAndCounts() {
  m_nNumPrimRows = CalculateRows();
  m_nNumPrimCols = IsWideColumnGroup() ? CeilDiv(m_nNumDests, 128) : CeilDiv(m_nNumDests, 64);
  m_nNumPrimFrames = m_nNumPrimRows * m_nNumPrimCols;
  // Below 160 sources the primaries reach the destinations directly.
  if (m_nNumSources < 160) {
    m_nNumCombFrames = 0;
  } else if (m_nNumSources > 256) {
    // This division rounds down, so a remainder below 32 destinations adds no combiner.
    m_nNumCombFrames = m_nNumDests / 32;
  } else {
    m_nNumCombFrames = CeilDiv(m_nNumDests, 64);
  }
}

// For a primary, a is the row within its column; for a combiner it is the combiner's index and
// nColumn is not used. The counts must be calculated first, because the last row, last column and
// last combiner are recognised by them.
int CNX_AltrivonCombinerSystem::GetMemberSizeCode(int a, BOOL bPrimary, int nColumn) const {
  const int S = m_nNumSources;
  const int D = m_nNumDests;
  if (!bPrimary) {
    if (S > 384) return 57;
    if (S == 320 && m_nMinCost != 0) return 57;
    if (S > 256) return 49;
    // The last combiner serves fewer than 64 destinations: with 96, the second one has 32 left.
    if (a == m_nNumCombFrames - 1 && D % 64 > 0) {
      if (S > 160) return 57;
      if (S > 128 && m_nMinCost != 0) return 49;
      return 59;
    }
    if (S > 128 && S <= 160 && m_nMinCost != 0) return 51;
    return 59;
  }
  const int r = S % 128;
  // True for the last row when it holds only the remainder: 320 sources in 3 rows leave 64 for row
  // 2. Under minimum cost the rows do not exceed S / 128, so no row is partial.
  const BOOL bPartial = m_nNumPrimRows > S / 128 && a == m_nNumPrimRows - 1;
  // Only primaries without combiners are cut to the destinations left. With a single row the frame
  // count equals the column count, so this picks the last column.
  const BOOL bTrim = m_nNumCombFrames == 0 && nColumn == m_nNumPrimFrames - 1;
  // Chooses a code by the sources left in the partial row; remainders other than 32, 64 and 96
  // take the last value.
  auto byRest = [r](int n32, int n64, int n96, int nOther) {
    return r == 32 ? n32 : r == 64 ? n64 : r == 96 ? n96 : nOther;
  };
  int nCode = 0;
  if (IsWideColumnGroup()) {
    if (bPartial) {
      if (D == 32) {
        nCode = byRest(25, 41, 49, 61);
      } else if (D == 64) {
        nCode = byRest(27, 43, 51, 61);
      } else {
        nCode = byRest(29, 45, 53, 61);
      }
    } else {
      nCode = D == 32 ? 57 : D == 64 ? 59 : 61;
    }
    if (!bTrim) return nCode;
    if (D % 64 == 32) {
      switch (nCode) {
        case 27: return 25;
        case 43: return 41;
        case 51: return 49;
        case 59: return 57;
        default: break;
      }
    }
    // Cuts the last 128-wide column to what is left: 224 destinations leave 96, so k is 2 and code
    // 61 becomes 60. Codes not in kFrom stay as they are.
    const int nRest = D % 128;
    if (nRest == 32 || nRest == 64 || nRest == 96) {
      const int k = nRest / 32 - 1;  // 0, 1, 2
      static constexpr int kFrom[4] = {29, 45, 53, 61};
      static constexpr int kTo[4][3] = {{25, 27, 28}, {41, 43, 44}, {49, 51, 52}, {57, 59, 60}};
      for (int i = 0; i < 4; ++i) {
        if (nCode == kFrom[i]) return kTo[i][k];
      }
    }
    return nCode;
  }
  if (bPartial) {
    nCode = D == 32 ? byRest(25, 41, 49, 59) : byRest(27, 43, 51, 59);
  } else {
    nCode = D == 32 ? 57 : 59;
  }
  // Narrow columns serve 64 destinations, so with 96 the second column has 32 left and code 59
  // becomes 57.
  if (bTrim && D % 64 == 32) {
    switch (nCode) {
      case 27: return 25;
      case 43: return 41;
      case 51: return 49;
      case 59: return 57;
      default: break;
    }
  }
  return nCode;
}

// Groups the codes by output side; within a group the position of the code gives 1 to 4 input
// boards. Code 51 is third in its group, so it has 3 input boards, with 1 output board for type 1
// and 2 for other types. Codes without a case, such as 336 from the 576 x 120 build, get 4 and 2.
void CNX_AltrivonCombinerSystem::GetBoardCounts(int nSizeCode, int& nInputBoards, int& nOutputBoards) const {
  const int T = m_nFrameType;
  auto inputsOf = [nSizeCode](int a, int b, int c, int d) {
    return nSizeCode == a ? 1 : nSizeCode == b ? 2 : nSizeCode == c ? 3 : nSizeCode == d ? 4 : 4;
  };
  switch (nSizeCode) {
    case 25: case 41: case 49:
      nInputBoards = inputsOf(25, 41, 49, -1);
      nOutputBoards = 1;
      return;
    case 57: case 314:
      nInputBoards = 4;
      nOutputBoards = 1;
      return;
    case 27: case 43: case 51: case 59:
      nInputBoards = inputsOf(27, 43, 51, 59);
      nOutputBoards = T == 1 ? 1 : 2;
      return;
    case 28: case 44: case 52: case 60:
      nInputBoards = inputsOf(28, 44, 52, 60);
      nOutputBoards = (T == 2 || T == 9) ? 3 : 2;
      return;
    case 29: case 45: case 53: case 61:
      nInputBoards = inputsOf(29, 45, 53, 61);
      nOutputBoards = T == 1 ? 2 : 4;
      return;
    default:
      nInputBoards = 4;
      nOutputBoards = 2;
      return;
  }
}

// ---- poll status

int CNX_AltrivonCombinerSystem::UpdateSystemStatus(CNX_CombinerDeviceLookup& devices) const {
  // Counts the members by status and condenses them into one value. The order of the tests sets
  // the priority: a missing member outweighs errors, and errors outweigh a pending download.
  int nMembers = 0, nNotFound = 0, nOk = 0, nNew = 0, nDownload = 0, nErrors = 0, nSecond = 0;
  for (int nDevice : devices.GetSystemMemberDevices(m_nSystemID)) {
    ++nMembers;
    const int nStatus = devices.GetDeviceStatus(nDevice);
    switch (nStatus) {
      case 1: ++nNotFound; break;
      case 2: ++nOk; break;
      case 3: ++nNew; break;
      case 4: case 6: case 9: ++nDownload; break;
      case 5: case 7: case 8: case 10: case 11: ++nErrors; break;
      default: break;
    }
    const int nWord = devices.GetSecondStatusWord(nDevice);
    // These second words make the system count as waiting for a download even when the first
    // status is fine.
    if (nWord == 15 || nWord == 16 || nWord == 18 || nWord == 19) ++nSecond;
  }
  int nSystemStatus = 0;
  // Also true with no members at all, since 0 equals 0, so an empty system gets status 1.
  if (nNotFound == nMembers) {
    nSystemStatus = 1;
  } else if (nNotFound > 0) {
    // Some but not all are missing: members with 2, 2 and 1 give 12.
    nSystemStatus = 12;
  } else if (nErrors > 0) {
    nSystemStatus = 13;
  } else if (nDownload > 0 || nSecond > 0) {
    nSystemStatus = 4;
  } else if (nOk == nMembers) {
    // Needs all members to agree; a mix of 2 and 3 matches no test and stays 0.
    nSystemStatus = 2;
  } else if (nNew == nMembers) {
    nSystemStatus = 3;
  }
  devices.SetDeviceStatus(GetDeviceID(), nSystemStatus, 0);
  return nSystemStatus;
}

// Gives all members and the system itself the same status, with the second word set to 0.
void CNX_AltrivonCombinerSystem::SetMemberStatus(CNX_CombinerDeviceLookup& devices, int nStatus) const {
  for (int nDevice : devices.GetSystemMemberDevices(m_nSystemID)) devices.SetDeviceStatus(nDevice, nStatus, 0);
  devices.SetDeviceStatus(GetDeviceID(), nStatus, 0);
}

// ---- the record

void CNX_AltrivonCombinerSystem::SerializeDevice(CArchive& ar) {
  // The base part comes first in both directions, ahead of this class's version word.
  CNX_DownloadableDevice::SerializeDevice(ar);
  if (ar.IsStoring()) {
    ar << kVersion;
    // The order is the file format and must match the fields table used for loading.
    for (int n : {m_nSystemID, m_nMinCost, m_nLevel, m_nNumSources, m_nNumDests, m_nFrameType, m_nSignalType,
                  m_nHasDualOutput, m_nHasOutputMon, m_nNumPrimRows, m_nNumPrimCols, m_nNumPrimFrames,
                  m_nNumCombFrames, m_nStartingSourceOffset, m_nStartingFrameID}) {
      StoreWord(ar, n);
    }
    for (int i = 0; i < m_nNumPrimFrames && i < kMaxFrames; ++i) StoreWord(ar, GetPrimFrameID(i));
    for (int i = 0; i < m_nNumCombFrames && i < kMaxFrames; ++i) StoreWord(ar, GetCombFrameID(i));
    // Everything from here on was placed behind the ID lists, in the order of the version checks
    // below. A new field goes at the end, with a higher kVersion and its own check.
    StoreWord(ar, m_nFirstSource);
    StoreWord(ar, m_nFirstDest);
    StoreWord(ar, m_nStartingDestOffset);
    WriteText32(ar, m_strName);
    StoreWord(ar, m_nInputSignalType);
    StoreWord(ar, m_nHasGoldComb);
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, 1, kVersion, kAltrivonCombinerSystemClass, "version")) return;
  // The two null entries, 11 and 12, are the frame counts, which the loop checks before storing.
  int* const fields[] = {&m_nSystemID,     &m_nMinCost,       &m_nLevel,         &m_nNumSources,
                         &m_nNumDests,     &m_nFrameType,     &m_nSignalType,    &m_nHasDualOutput,
                         &m_nHasOutputMon, &m_nNumPrimRows,   &m_nNumPrimCols,   nullptr,
                         nullptr,          &m_nStartingSourceOffset, &m_nStartingFrameID};
  for (int i = 0; i < 15; ++i) {
    // Taken before the read, so a refused count is reported at its own position.
    const LONGLONG nOffset = ar.GetOffset();
    const int n = LoadWord(ar);
    if (i == 11 || i == 12) {
      // The frame-ID lists hold 100 entries each.
      CheckIndexBound(ar, n, kMaxFrames, kAltrivonCombinerSystemClass,
                      i == 11 ? "primary frame count" : "combiner frame count", nOffset);
      (i == 11 ? m_nNumPrimFrames : m_nNumCombFrames) = n;
    } else {
      *fields[i] = n;
    }
  }
  // Older records end earlier. Fields they lack keep the values the object already had, which are
  // the defaults in a new one.
  if (wVersion >= 2) {
    // Needs no limit of its own, because both counts were checked against kMaxFrames above.
    for (int i = 0; i < m_nNumPrimFrames; ++i) SetPrimFrameID(i, LoadWord(ar));
    for (int i = 0; i < m_nNumCombFrames; ++i) SetCombFrameID(i, LoadWord(ar));
  }
  if (wVersion >= 3) {
    m_nFirstSource = LoadWord(ar);
    m_nFirstDest = LoadWord(ar);
  }
  if (wVersion >= 4) m_nStartingDestOffset = LoadWord(ar);
  if (wVersion >= 5) ReadText32(ar, m_strName, kMaxName, kAltrivonCombinerSystemClass, "name");
  if (wVersion >= 6) {
    m_nInputSignalType = LoadWord(ar);
    // A stored 51 becomes 0, so that value is not kept after loading.
    if (m_nInputSignalType == 51) m_nInputSignalType = 0;
  }
  if (wVersion >= 7) m_nHasGoldComb = LoadWord(ar);
}
