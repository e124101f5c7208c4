/*
 * Holds the base part of a device poll result and the factory that turns a device type code into a
 * result object. A code goes through GetKindForDeviceType to a kind, and CreateForKind looks that
 * kind up in g_creators, a table shared by the whole process that RegisterKindClass can change. A
 * kind whose entry is still null yields no object until a creator is registered for it. Copying,
 * comparing and storing the seven fields sit in protected helpers, which derived classes can
 * combine with the handling of their own data.
 */
#include "editor/model/pollresults/NX_DevicePollResult.h"

#include <cstring>

#include "editor/model/pollresults/NX_KMTPollResult.h"
#include "editor/model/pollresults/NX_OldPollResult.h"
#include "editor/model/pollresults/NX_RouterFramePollResult.h"
#include "editor/model/pollresults/NX_RouterPanelPollResult.h"
#include "editor/model/pollresults/NX_UnknownPollResult.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_DevicePollResult, CObject, 1)

namespace {

// The display texts of the status codes 0-28.
constexpr LPCTSTR kStatusTexts[CNX_DevicePollResult::kMaxStatus + 1] = {
    "Unknown",
    "Not Found",
    "OK",
    "New",
    "Needs Download",
    "Multiple Devices",
    "Needs Download",
    "Device Type Mismatch",
    "Configuration Errors",
    "Hardware Changed",
    "Flash Not Installed",
    "Out of Memory",
    "Partial Found",
    "System Errors",
    "OK",
    "Thread Upload Failed",
    "Needs Download",
    "OK",
    "Thread Build Failed",
    "External Thread Failed",
    "Thread Download Failed",
    "Not A Unique Member",
    "Invalid Config Member",
    "Invalid Config Matrix",
    "Old Firmware",
    "File Transfer Error",
    "Parse Error",
    "Multiple Different Devices",
    "Discovered",
};

// Wraps new in one signature, so that different classes fit the same Creator table.
template <class T>
CNX_DevicePollResult* Make() {
  return new T;
}

// Indexed by kind, so the order must follow the kind numbers. The null at 5 makes CreateForKind(5)
// return nullptr until RegisterKindClass fills it.
CNX_DevicePollResult::Creator g_creators[CNX_DevicePollResult::kMaxKind + 1] = {
    &Make<CNX_RouterFramePollResult>, &Make<CNX_RouterPanelPollResult>, &Make<CNX_OldPollResult>,
    &Make<CNX_UnknownPollResult>,     &Make<CNX_KMTPollResult>,         nullptr,
};

}  // namespace

CNX_DevicePollResult::CNX_DevicePollResult() = default;

CNX_DevicePollResult::CNX_DevicePollResult(const CNX_DevicePollResult& other) : CObject() { CopyBase(other); }

CNX_DevicePollResult::~CNX_DevicePollResult() = default;

CNX_DevicePollResult& CNX_DevicePollResult::operator=(const CNX_DevicePollResult& other) {
  CopyBase(other);
  return *this;
}

// The class check comes first: a base object with the same seven values as a derived one is still
// unequal.
BOOL CNX_DevicePollResult::operator==(const CNX_DevicePollResult& other) const {
  return IsSameClass(other) && IsEqualBase(other);
}

void CNX_DevicePollResult::CopyBase(const CNX_DevicePollResult& other) {
  if (this == &other) return;
  m_nDeviceID = other.m_nDeviceID;
  m_nKind = other.m_nKind;
  m_nStatus = other.m_nStatus;
  m_nPollID = other.m_nPollID;
  m_nMode = other.m_nMode;
  m_wCRC = other.m_wCRC;
  m_nCount = other.m_nCount;
}

BOOL CNX_DevicePollResult::IsEqualBase(const CNX_DevicePollResult& other) const {
  return m_nDeviceID == other.m_nDeviceID && m_nKind == other.m_nKind && m_nStatus == other.m_nStatus &&
         m_nPollID == other.m_nPollID && m_nMode == other.m_nMode && m_wCRC == other.m_wCRC &&
         m_nCount == other.m_nCount;
}

BOOL CNX_DevicePollResult::IsSameClass(const CNX_DevicePollResult& other) const {
  return std::strcmp(GetRuntimeClass()->m_lpszClassName, other.GetRuntimeClass()->m_lpszClassName) == 0;
}

// The return value does not tell whether the kind was taken: SetKind(6) returns 6 and leaves
// m_nKind as it was.
int CNX_DevicePollResult::SetKind(int nKind) {
  if (nKind >= 0 && nKind <= kMaxKind) m_nKind = nKind;
  return nKind;
}

int CNX_DevicePollResult::SetStatus(int nStatus) {
  if (nStatus >= 0 && nStatus <= kMaxStatus) m_nStatus = nStatus;
  return nStatus;
}

void CNX_DevicePollResult::SetCount(int nCount) {
  if (nCount >= 0) m_nCount = nCount;
}

void CNX_DevicePollResult::Serialize(CArchive& ar) { SerializeBase(ar); }

BOOL CNX_DevicePollResult::SerializeBase(CArchive& ar) {
  if (ar.IsStoring()) {
    // Eight words, 16 bytes, in the order the load branch reads them; CNX_DevicePollResultsList
    // uses that size for the smallest entry it expects.
    ar << kSchema << static_cast<WORD>(m_nDeviceID) << static_cast<WORD>(m_nKind) << static_cast<WORD>(m_nStatus)
       << static_cast<WORD>(m_nPollID) << static_cast<WORD>(m_nMode) << m_wCRC << static_cast<WORD>(m_nCount);
    return TRUE;
  }
  WORD wSchema = 0;
  // A refused schema returns before any field is touched; FALSE tells a derived class not to go on
  // with its own data.
  if (!ReadSchema16(ar, wSchema, 1, 1, "CNX_DevicePollResult")) return FALSE;
  WORD wID = 0, wKind = 0, wStatus = 0, wPollID = 0, wMode = 0, wCount = 0;
  ar >> wID >> wKind >> wStatus >> wPollID >> wMode >> m_wCRC >> wCount;
  m_nDeviceID = wID;
  m_nKind = wKind;
  m_nStatus = wStatus;
  m_nPollID = wPollID;
  m_nMode = wMode;
  m_nCount = wCount;
  return TRUE;
}

LPCTSTR CNX_DevicePollResult::StatusText(int nStatus) {
  // Codes outside the table have to be caught here, because SerializeBase keeps the status word it
  // reads without going through SetStatus.
  if (nStatus < 0 || nStatus > kMaxStatus) return kStatusTexts[0];
  return kStatusTexts[nStatus];
}

void CNX_DevicePollResult::GetStatusText(int nStatus, LPTSTR lpszOut) {
  if (!lpszOut) return;
  // The longest text, "Multiple Different Devices", has 26 characters and takes 27 with its
  // terminator, which is kStatusTextSize. A longer text needs a larger constant.
  std::strcpy(lpszOut, StatusText(nStatus));
}

// The switch lists the exceptions and the range check at the end takes the rest: 0x25 matches no
// case and gives 1, 0x52 lies past the range and gives 3.
int CNX_DevicePollResult::GetKindForDeviceType(int nCode) {
  switch (nCode) {
    case 0x26: case 0x27: case 0x28: case 0x29: case 0x2A: case 0x2B: case 0x31: case 0x36: case 0x37:
    case 0x40: case 0x41: case 0x42: case 0x45: case 0x48: case 0x49: case 0x4B:
      return 0;
    case 0x30:
      return 2;
    case 0x2F: case 0x32: case 0x3A: case 0x3B: case 0x3C: case 0x3D: case 0x3E: case 0x3F:
      return 4;
    case 0x4A:
      return 5;
    case 0x1A: case 0x1C: case 0x1D: case 0x1E: case 0x33: case 0x34: case 0x39:
      return 3;
    default:
      break;
  }
  // The remaining codes up to 0x51 are control panels; every code above
  // (and below 0) is unknown.
  if (nCode >= 0 && nCode <= 0x51) return 1;
  return 3;
}

CNX_DevicePollResult* CNX_DevicePollResult::CreateForKind(int nKind) {
  if (nKind < 0 || nKind > kMaxKind || !g_creators[nKind]) return nullptr;
  CNX_DevicePollResult* pResult = g_creators[nKind]();
  // Set here for each class alike, so a creator need not know the kind it is registered for.
  pResult->SetKind(nKind);
  return pResult;
}

CNX_DevicePollResult* CNX_DevicePollResult::CreateForDeviceType(int nCode) {
  return CreateForKind(GetKindForDeviceType(nCode));
}

void CNX_DevicePollResult::RegisterKindClass(int nKind, Creator pfnCreate) {
  // A null creator is ignored, so a registered kind can be replaced but not taken out again.
  if (nKind < 0 || nKind > kMaxKind || !pfnCreate) return;
  g_creators[nKind] = pfnCreate;
}
