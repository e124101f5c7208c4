/*
 * Holds the state of an Altrivon frame and turns it into copies, comparisons, checksums and an
 * archive record. The default constructor sets the starting values. The copy constructor runs it
 * first and then goes through Copy, as both assignments do. Frame IDs are collected in two fixed
 * arrays with a used count beside each, kept apart from the counts the frame reports.
 * SerializeDevice reads its fields in the order it writes them, and the record's version decides
 * how far the reading goes.
 */
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"

#include <ctime>

#include "comms/Crc16.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformationManager.h"
#include "editor/model/tielines/NX_GhostFramesList.h"
#include "editor/model/tielines/NX_TieLinesRemoteInputsAccessManager.h"
#include "editor/model/tielines/TieLineWords.h"
#include "platform/core/Archive.h"

// The 1 is the class schema of the serial macro. The layout of the record is governed separately,
// by the kVersion value that SerializeDevice writes first.
IMPLEMENT_SERIAL(CNX_AltrivonFrame, CNX_RouterFrame, 1)

using tieline::LoadWord;
using tieline::StoreWord;

namespace {

constexpr LPCTSTR kAltrivonFrameClass = "CNX_AltrivonFrame";

// Takes calendar values as people write them, while std::tm counts years from 1900 and months from
// 0: year 2001, month 9 goes in as 101 and 8.
std::int64_t MakeLocalTime(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond) {
  std::tm t{};
  t.tm_year = nYear - 1900;
  t.tm_mon = nMonth - 1;
  t.tm_mday = nDay;
  t.tm_hour = nHour;
  t.tm_min = nMinute;
  t.tm_sec = nSecond;
  t.tm_isdst = -1;  // the system decides daylight saving
  const std::time_t v = std::mktime(&t);
  // mktime returns -1 for a failure and also for the last second before 1970 UTC; both end up as
  // kNoTime.
  return v == static_cast<std::time_t>(-1) ? CNX_AltrivonFrame::kNoTime : static_cast<std::int64_t>(v);
}

}  // namespace

CNX_AltrivonFrame::CNX_AltrivonFrame() { InitDefaults(); }

// The defaults must come first: Copy writes only as many list entries as the other frame reports,
// so the remaining ones need their -1 from InitDefaults.
CNX_AltrivonFrame::CNX_AltrivonFrame(const CNX_AltrivonFrame& other) : CNX_AltrivonFrame() { Copy(other); }

CNX_AltrivonFrame::~CNX_AltrivonFrame() = default;

// A fixed local time, so the stored number depends on the time zone of the machine.
std::int64_t CNX_AltrivonFrame::DefaultDownloadTime() { return MakeLocalTime(2001, 9, 11, 8, 45, 0); }

void CNX_AltrivonFrame::InitDefaults() {
  SetDeviceType(kTypeCode);
  // -1 marks an unused entry. The two ID getters rely on it, since they check an index against the
  // capacity and not against the used count.
  m_primaryIDs.fill(-1);
  m_combinerIDs.fill(-1);
  // Created here because the copy, comparison, checksum and record code use m_pCards without a
  // null test.
  m_pCards = std::make_unique<CNX_AltrivonMatrixCardManager>();
  const CNX_EditorContext& context = GetEditorContext();
  // With the preference on, frames made in different seconds differ in download time and so
  // compare unequal in IsEqual; with it off, they share the fixed default.
  m_nDownloadTime = context.GetPreferenceInt("UseDownloadTimeStamp", 0) != 0
                        ? static_cast<std::int64_t>(std::time(nullptr))
                        : DefaultDownloadTime();
  SetDatabaseName(context.GetDatabaseName());
}

CNX_AltrivonFrame& CNX_AltrivonFrame::operator=(const CNX_AltrivonFrame& other) {
  Copy(other);
  return *this;
}

// Assignment through the device base takes effect only if the other object is an Altrivon frame
// with the same device type code; otherwise this frame stays unchanged and the caller gets no sign
// of it.
CNX_DownloadableDevice& CNX_AltrivonFrame::operator=(const CNX_DownloadableDevice& other) {
  if (const auto* pFrame = dynamic_cast<const CNX_AltrivonFrame*>(&other)) {
    if (pFrame->GetDeviceType() == GetDeviceType()) Copy(*pFrame);
  }
  return *this;
}

BOOL CNX_AltrivonFrame::operator==(const CNX_DownloadableDevice& other) const {
  const auto* pFrame = dynamic_cast<const CNX_AltrivonFrame*>(&other);
  return pFrame != nullptr && pFrame->GetDeviceType() == GetDeviceType() && IsEqual(*pFrame);
}

void CNX_AltrivonFrame::Copy(const CNX_AltrivonFrame& other) {
  // Without this return, assigning a frame to itself would lose its system text, which is emptied
  // at the end.
  if (this == &other) return;
  CNX_TieLineCapableFrame::Copy(other);
  m_nDownloadTime = other.m_nDownloadTime;
  m_strDatabaseName = other.m_strDatabaseName;
  m_nConfigured = other.m_nConfigured;
  // A deep copy: each frame owns its card manager, so later card edits in one do not show in the
  // other.
  m_pCards = std::make_unique<CNX_AltrivonMatrixCardManager>(*other.m_pCards);
  m_nCombinerSystemID = other.m_nCombinerSystemID;
  m_systemValues = other.m_systemValues;
  m_nCombinerLevel = other.m_nCombinerLevel;
  m_nFourthValue = other.m_nFourthValue;
  // Both reported counts must be set before the loops below, which use this frame's new counts as
  // their limits.
  m_nReportedPrimary = other.m_nReportedPrimary;
  m_nReportedCombiner = other.m_nReportedCombiner;
  // Kept as the frame has always copied: the reported IDs, not their counts.
  for (int i = 0; i < m_nReportedPrimary && i < kMaxFrameIDs; ++i) {
    m_primaryIDs[static_cast<std::size_t>(i)] = other.m_primaryIDs[static_cast<std::size_t>(i)];
  }
  for (int i = 0; i < m_nReportedCombiner && i < kMaxFrameIDs; ++i) {
    m_combinerIDs[static_cast<std::size_t>(i)] = other.m_combinerIDs[static_cast<std::size_t>(i)];
  }
  m_strSystemText.Empty();
}

BOOL CNX_AltrivonFrame::IsEqual(const CNX_AltrivonFrame& other) const {
  // The card managers are compared by content, not by pointer, since each frame owns its own.
  if (!CNX_TieLineCapableFrame::IsEqual(other) || m_nDownloadTime != other.m_nDownloadTime ||
      !(*m_pCards == *other.m_pCards) || m_strDatabaseName != other.m_strDatabaseName ||
      m_nConfigured != other.m_nConfigured || m_nCombinerSystemID != other.m_nCombinerSystemID ||
      m_systemValues != other.m_systemValues || m_nCombinerLevel != other.m_nCombinerLevel ||
      m_nReportedPrimary != other.m_nReportedPrimary || m_nReportedCombiner != other.m_nReportedCombiner ||
      m_nFourthValue != other.m_nFourthValue) {
    return FALSE;
  }
  // The used entries of both lists: a copy, whose counts stay 0, compares
  // unequal to a frame that collected IDs.
  if (m_nPrimaryIDCount != other.m_nPrimaryIDCount || m_nCombinerIDCount != other.m_nCombinerIDCount) return FALSE;
  // The counts are equal here, so one limit serves both frames. No capacity test is needed as in
  // Copy, because AddPrimaryFrameID stops counting at kMaxFrameIDs, while SetReportedCounts takes
  // its values unchecked.
  for (int i = 0; i < m_nPrimaryIDCount; ++i) {
    if (m_primaryIDs[static_cast<std::size_t>(i)] != other.m_primaryIDs[static_cast<std::size_t>(i)]) return FALSE;
  }
  for (int i = 0; i < m_nCombinerIDCount; ++i) {
    if (m_combinerIDs[static_cast<std::size_t>(i)] != other.m_combinerIDs[static_cast<std::size_t>(i)]) return FALSE;
  }
  return TRUE;
}

// ---- fields

void CNX_AltrivonFrame::SetDatabaseName(LPCTSTR lpszName) {
  m_strDatabaseName = lpszName != nullptr ? CString(lpszName) : CString();
  if (m_strDatabaseName.GetLength() > kMaxText) m_strDatabaseName = m_strDatabaseName.Left(kMaxText);
}

// Takes ownership: the manager must come from new and have no other owner, this frame included.
// The previous manager is deleted, so pointers to it or its cards end here. Null is ignored, which
// keeps m_pCards set.
void CNX_AltrivonFrame::SetCardManager(CNX_AltrivonMatrixCardManager* pManager) {
  if (pManager != nullptr) m_pCards.reset(pManager);
}

void CNX_AltrivonFrame::SetEditSelection(int nMatrix, int nItem, int nOutputLevel) {
  m_nEditMatrix = nMatrix;
  m_nEditItem = nItem;
  m_nEditExtra = nOutputLevel;
}

// The text is assigned in both cases; with a result of 0 the caller's string is empty, not left as
// it was.
int CNX_AltrivonFrame::GetFirmwareText(CString& out) const {
  out = m_strFirmwareText;
  return m_strFirmwareText.IsEmpty() ? 0 : 1;
}

void CNX_AltrivonFrame::SetFirmwareText(LPCTSTR lpsz) {
  m_strFirmwareText = lpsz != nullptr ? CString(lpsz) : CString();
  if (m_strFirmwareText.GetLength() > kMaxText) m_strFirmwareText = m_strFirmwareText.Left(kMaxText);
}

void CNX_AltrivonFrame::SetSystemValues(int nFirst, int nSecond, int nThird, int nFourth) {
  m_systemValues = {nFirst, nSecond, nThird};
  m_nFourthValue = nFourth;
}

// Joins the array of three and the separate fourth value into indexes 0 to 3. Other indexes give
// -1, which cannot be told from a stored -1.
int CNX_AltrivonFrame::GetSystemValue(int nIndex) const {
  if (nIndex >= 0 && nIndex < 3) return m_systemValues[static_cast<std::size_t>(nIndex)];
  return nIndex == 3 ? m_nFourthValue : -1;
}

void CNX_AltrivonFrame::SetReportedCounts(int nPrimary, int nCombiner) {
  m_nReportedPrimary = nPrimary;
  m_nReportedCombiner = nCombiner;
}

// Returns the index the ID was put at, 0 for the first, or -1 when the list is full. Duplicates
// are not looked for.
int CNX_AltrivonFrame::AddPrimaryFrameID(int nFrameID) {
  if (m_nPrimaryIDCount >= kMaxFrameIDs) return -1;
  m_primaryIDs[static_cast<std::size_t>(m_nPrimaryIDCount)] = nFrameID;
  return m_nPrimaryIDCount++;
}

int CNX_AltrivonFrame::AddCombinerFrameID(int nFrameID) {
  if (m_nCombinerIDCount >= kMaxFrameIDs) return -1;
  m_combinerIDs[static_cast<std::size_t>(m_nCombinerIDCount)] = nFrameID;
  return m_nCombinerIDCount++;
}

int CNX_AltrivonFrame::GetPrimaryFrameID(int nIndex) const {
  if (nIndex < 0 || nIndex >= kMaxFrameIDs) return -1;
  return m_primaryIDs[static_cast<std::size_t>(nIndex)];
}

int CNX_AltrivonFrame::GetCombinerFrameID(int nIndex) const {
  if (nIndex < 0 || nIndex >= kMaxFrameIDs) return -1;
  return m_combinerIDs[static_cast<std::size_t>(nIndex)];
}

// One of the two control cards is enough, but the same card must be present, active and in program
// mode.
BOOL CNX_AltrivonFrame::IsInProgramMode() const {
  for (int i = 0; i < 2; ++i) {
    const CNX_ControlCard* pCard = GetControlCardManager()->GetControlCard(i);
    if (pCard != nullptr && pCard->IsPresent() && pCard->IsActive() && pCard->GetProgramMode() != 0) return TRUE;
  }
  return FALSE;
}

// A matrix of type 8 rules the frame out before the control cards are looked at. Otherwise one
// card that is present and active with firmware 830 or higher is enough; 829 is not.
BOOL CNX_AltrivonFrame::IsModelCombinerCapable() const {
  if (HasMatrixType(8, TRUE)) return FALSE;
  for (int i = 0; i < 2; ++i) {
    const CNX_ControlCard* pCard = GetControlCardManager()->GetControlCard(i);
    if (pCard != nullptr && pCard->IsPresent() && pCard->IsActive() && pCard->GetFirmwareVersion() >= 830) {
      return TRUE;
    }
  }
  return FALSE;
}

// ---- display and download

int CNX_AltrivonFrame::GetFrameName(CString& out) {
  // Asking for the name also stores it: an unnamed frame with ID 7 becomes "Altrivon 7", and this
  // method does not renew that name if the ID changes later.
  if (GetStoredFrameName().IsEmpty()) {
    CString name;
    name.Format("Altrivon %d", GetFrameID());
    SetFrameName(name);
  }
  out = GetStoredFrameName();
  return 1;
}

DeviceInfo& CNX_AltrivonFrame::GetDeviceInfo(DeviceInfo& info) const {
  static constexpr LPCTSTR kSizes[] = {"1RU", "2RU", "4RU", "6RU", "8RU", "Gold"};
  // This method is const and cannot create a name as GetFrameName does, so an unnamed frame shows
  // its type name.
  info.strType = GetStoredFrameName().IsEmpty() ? CString(GetTypeName()) : GetStoredFrameName();
  const int nSize = GetFrameSize();
  info.strSummary = (nSize >= 0 && nSize <= 5) ? kSizes[nSize] : "Unknown";
  // Must follow the size text, which it replaces for a provisional frame.
  if (GetProvisional() == 1) info.strSummary = " ";
  info.strNumber.Format("%3d", GetFrameID());
  info.nKind = 31;
  return info;
}

// Counts 7 steps for the frame, 7 for each configured matrix, and inputs plus outputs plus 2 for
// each component. One matrix with one component of 16 inputs and 8 outputs gives 7 + 7 + 26 = 40.
int CNX_AltrivonFrame::GetDownloadStepCount() const {
  int nSteps = 7;
  const CNX_MatrixManager* pMatrices = GetConfiguredMatrixManager();
  for (int i = 0; i < pMatrices->GetCount(); ++i) {
    const CNX_Matrix* pMatrix = pMatrices->GetMatrix(i);
    if (pMatrix == nullptr) continue;
    nSteps += 7;
    for (int j = 0; j < pMatrix->GetComponentCount(); ++j) {
      const CNX_Component* pComponent = pMatrix->GetComponent(j);
      if (pComponent != nullptr) nSteps += pComponent->GetInputCount() + pComponent->GetOutputCount() + 2;
    }
  }
  return nSteps;
}

// ---- checksums

WORD CNX_AltrivonFrame::CalculateDetectedCRC() const {
  CCrc16 crc;
  const CNX_MatrixManager* pMatrices = GetDetectedMatrixManager();
  for (int i = 0; i < pMatrices->GetCount(); ++i) {
    const CNX_Matrix* pMatrix = pMatrices->GetMatrix(i);
    if (pMatrix == nullptr) continue;
    // Each matrix goes in ahead of its own components. The order is part of the result, so
    // changing it gives another checksum for the same hardware.
    crc.UpdateShort(pMatrix->CalculateCRC());
    for (int j = 0; j < pMatrix->GetComponentCount(); ++j) {
      if (const CNX_Component* pComponent = pMatrix->GetComponent(j)) crc.UpdateShort(pComponent->CalculateCRC());
    }
  }
  return static_cast<WORD>(crc.GetValue());
}

WORD CNX_AltrivonFrame::CalculateCardsCRC() const {
  CCrc16 crc;
  // Values go in as 32 bits, so -1 is fed as 0xFFFFFFFF.
  auto feed = [&crc](int n) { crc.UpdateDword(static_cast<std::uint32_t>(n)); };
  // Feeding the slot count first makes managers of different sizes feed different data even when
  // they hold the same cards.
  feed(m_pCards->GetSlotCount());
  for (int i = 0; i < m_pCards->GetSlotCount(); ++i) {
    const CNX_AltrivonMatrixCard* p = m_pCards->GetCard(i);
    if (p == nullptr) continue;
    // The order and number of these values define the checksum; adding or moving one changes the
    // result for unchanged cards.
    for (int n : {p->GetElevatorType(), p->GetBackPanelType(), p->GetCardClass(), p->GetCardType(),
                  p->GetCardOptionFlags(), p->GetVersionMajor(), p->GetVersionMinor(), p->IsOutputMonCardPresent(),
                  p->GetOutputMonCardPrimaryFormat(), p->GetOutputMonCardSecondaryFormat()}) {
      feed(n);
    }
    for (int d = 0; d < p->GetDaughterCardCount(); ++d) {
      feed(p->IsDaughterCardPresent(d));
      feed(p->GetDaughterCardFlags(d));
    }
  }
  return static_cast<WORD>(crc.GetValue());
}

WORD CNX_AltrivonFrame::CalculateControlCardsCRC() const {
  CCrc16 crc;
  for (int i = 0; i < 2; ++i) {
    const CNX_ControlCard* pCard = GetControlCardManager()->GetControlCard(i);
    // Absent cards add nothing. A present card counts even when it is not active, unlike in
    // IsInProgramMode.
    if (pCard != nullptr && pCard->IsPresent()) crc.UpdateShort(pCard->ComputeStatusCRC());
  }
  return static_cast<WORD>(crc.GetValue());
}

// ---- the record

void CNX_AltrivonFrame::StoreTime(CArchive& ar) const {
  std::tm t{};
  const auto v = static_cast<std::time_t>(m_nDownloadTime);
  // Both branches write six words, so the fields that follow stay in place whether or not there is
  // a time.
  if (m_nDownloadTime == kNoTime || localtime_r(&v, &t) == nullptr) {
    for (int n : {0, 0, 0, -1, -1, -1}) StoreWord(ar, n);
    return;
  }
  // Undoes the offsets of MakeLocalTime, so 101 is stored as 2001. Local clock time is stored
  // without a zone: read in another time zone, the record shows the same clock time but gives a
  // different m_nDownloadTime.
  for (int n : {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec}) StoreWord(ar, n);
}

void CNX_AltrivonFrame::LoadTime(CArchive& ar) {
  int v[6] = {};
  // All six words are read before they are judged, so a bad time does not shift the rest of the
  // record.
  for (int& n : v) n = LoadWord(ar);
  // Words come back unsigned, so a stored -1 reads as 65535 and fails the upper limits; hour,
  // minute and second need no lower test. The day is not checked against its month: 31 February
  // passes, and mktime moves it into March.
  const BOOL bValid = v[0] >= 1900 && v[1] >= 1 && v[1] <= 12 && v[2] >= 1 && v[2] <= 31 && v[3] <= 23 &&
                      v[4] <= 59 && v[5] <= 59;
  // A time the frame could not convert was stored as 0/0/0/-1/-1/-1: it
  // reads back as no time, as does any other value out of range.
  m_nDownloadTime = bValid ? MakeLocalTime(v[0], v[1], v[2], v[3], v[4], v[5]) : kNoTime;
}

void CNX_AltrivonFrame::SerializeDevice(CArchive& ar) {
  // Storing writes the newest layout in full. A new field belongs at the end, with a higher
  // kVersion and its own version test in the loading half, or existing records would be misread.
  if (ar.IsStoring()) {
    ar << kVersion;
    CNX_RouterFrame::SerializeDevice(ar);
    StoreTime(ar);
    m_pCards->Serialize(ar);
    StoreWord(ar, m_nConfigured);
    WriteWideText(ar, m_strDatabaseName);
    StoreWord(ar, GetTieLineMode());
    StoreWord(ar, m_nCombinerSystemID);
    GetTieLineInformationManager()->Serialize(ar);
    GetRemoteInputsAccessManager()->Serialize(ar);
    GetGhostFramesList()->Serialize(ar);
    // Streamed in the type the getter returns, which must stay as wide as the int read on loading.
    ar << GetStartupDelay();
    return;
  }
  WORD wVersion = 0;
  // If the version is refused, loading stops here and the frame keeps the values it had.
  if (!ReadSchema16(ar, wVersion, 1, kVersion, kAltrivonFrameClass, "version")) return;
  CNX_RouterFrame::SerializeDevice(ar);
  // A version 1 record holds only the router frame part, and each test below adds what that
  // version brought. Fields an older record lacks keep their current values: after loading version
  // 3 into a new frame, the database name is still the one from the editor context.
  if (wVersion >= 2) LoadTime(ar);
  if (wVersion >= 3) m_pCards->Serialize(ar);
  if (wVersion >= 4) {
    m_nConfigured = LoadWord(ar);
    ReadWideText(ar, m_strDatabaseName, kMaxText, kAltrivonFrameClass, "database name");
  }
  if (wVersion >= 5) {
    SetTieLineMode(LoadWord(ar));
    const int nID = LoadWord(ar);
    // An ID of -1 was stored as a 16-bit word and reads back as 65535, so it is turned back here;
    // 65535 itself cannot serve as a system ID.
    m_nCombinerSystemID = nID == 0xFFFF ? -1 : nID;
    GetTieLineInformationManager()->Serialize(ar);
  }
  if (wVersion >= 6) {
    GetRemoteInputsAccessManager()->Serialize(ar);
    GetGhostFramesList()->Serialize(ar);
  }
  if (wVersion >= 7) {
    int nDelay = -1;
    ar >> nDelay;
    SetStartupDelay(nDelay);
  }
}
