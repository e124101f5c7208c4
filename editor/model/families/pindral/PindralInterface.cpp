#include "editor/model/families/pindral/PindralInterface.h"

#include <cstdio>
#include <cstring>

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One to eight hexadecimal digits up to the end or the next ','; where it
// stopped, or null.
const char* ReadHex(const char* p, int& nValue) {
  unsigned long v = 0;
  int digits = 0;
  for (; *p && *p != ','; ++p) {
    const int d = HexDigit(*p);
    if (d < 0 || ++digits > 8) return nullptr;
    v = v * 16 + static_cast<unsigned long>(d);
  }
  if (digits == 0) return nullptr;
  nValue = static_cast<int>(static_cast<unsigned>(v));
  return p;
}

constexpr int kSnapshotRequest = 0;
constexpr int kWebQuery = 0xD;

}  // namespace

CPindralInterface::CPindralInterface(CWnd* pParent) : CNX_DownloadableDeviceInterface(pParent) {}

CPindralInterface::~CPindralInterface() = default;

void RegisterPindralInterface() {
  CNX_DownloadableDeviceInterface::RegisterInterfaceCreator(
      CPindralInterface::kInterfaceKind,
      [](CWnd* pParent) -> CNX_DownloadableDeviceInterface* { return new CPindralInterface(pParent); });
}

void CPindralInterface::NotifyCommandSent() {
  if (CWnd* pWnd = GetNotifyWindow(); pWnd && pWnd->GetSafeHwnd()) pWnd->SendMessage(WM_DEVICE_COMMAND_SENT);
}

bool CPindralInterface::ParseAnswer(LPCTSTR lpszLine, int* pFields, int nMax, int& nCount) {
  nCount = 0;
  if (!lpszLine || std::strncmp(lpszLine, "J:", 2) != 0) return false;
  const char* p = lpszLine + 2;
  for (int field = 0;; ++field) {
    if (field == 2) {
      if (p[0] != '!' || (p[1] != ',' && p[1] != '\0')) return false;
      ++p;
    } else {
      if (nCount >= nMax) return false;
      p = ReadHex(p, pFields[nCount]);
      if (!p) return false;
      ++nCount;
    }
    if (*p == '\0') return field >= 2;
    ++p;
  }
}

int CPindralInterface::RequestSnapshot() {
  char szCommand[64];
  std::snprintf(szCommand, sizeof szCommand, "J:%X,%X,?,%X,4,0", GetDeviceAddress(), m_nFrameId, kSnapshotRequest);
  const int nSent = SendAndClear(szCommand);
  if (nSent < 0) return nSent;
  bool bAccepted = false;
  long deadline = GetReplyDeadline(1);
  const int nWait = WaitForLines(deadline, [&](const char* line, long&) {
    if (std::strncmp(line, "J:", 2) != 0) return false;
    // The first "J:" line decides, whatever it says.
    int f[6] = {};
    int n = 0;
    bAccepted = ParseAnswer(line, f, 6, n) && n == 5 && f[0] == GetDeviceAddress() && f[1] == m_nFrameId &&
                f[2] == 0 && f[3] == 4 && f[4] == 0;
    return true;
  });
  if (nWait == -2) return -2;
  return bAccepted ? 0 : -6;
}

int CPindralInterface::QueryWebSupport(int* pFirst, int* pSecond) {
  int nFirst = 0, nSecond = 0;
  if (pFirst) *pFirst = 0;
  if (pSecond) *pSecond = 0;
  char szCommand[64];
  std::snprintf(szCommand, sizeof szCommand, "J:%X,%X,?,%X", GetDeviceAddress(), m_nFrameId, kWebQuery);
  const int nSent = SendAndClear(szCommand);
  if (nSent < 0) return nSent;
  long deadline = GetMaxWaitDeadline(1);
  const int nWait = WaitForLines(deadline, [&](const char* line, long&) {
    int f[5] = {};
    int n = 0;
    if (!ParseAnswer(line, f, 5, n) || n != 5 || f[0] != GetDeviceAddress() || f[1] != m_nFrameId ||
        f[2] != kWebQuery)
      return false;
    nFirst = f[3] != 0 ? 1 : 0;
    nSecond = f[4] != 0 ? 1 : 0;
    return true;
  });
  if (nWait == -2) return -2;
  if (nWait != 1) return -6;
  if (pFirst) *pFirst = nFirst;
  if (pSecond) *pSecond = nSecond;
  return 0;
}
