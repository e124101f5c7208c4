// The Morvessa channel's primitives, the readers of the frame's answers and
// the channel's registration; the operations built on the primitives are in
// NX_MorvessaOperations.cpp.
#include "editor/model/families/morvessa/NX_MorvessaInterface.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "editor/base/parser/NX_NorvexPacketParser.h"
#include "editor/model/families/morvessa/NX_MorvessaComponent.h"
#include "editor/model/families/morvessa/NX_MorvessaMatrix.h"
#include "editor/model/families/pindral/PindralInterface.h"
#include "platform/core/Collections.h"

namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One hexadecimal number of one to eight digits up to the end or the next
// ','; the position after it (at the ',' or the end), or null.
const char* ReadHexField(const char* p, int& nValue) {
  unsigned long v = 0;
  int digits = 0;
  for (; *p && *p != ','; ++p) {
    const int d = HexDigitValue(*p);
    if (d < 0 || ++digits > 8) return nullptr;
    v = v * 16 + static_cast<unsigned long>(d);
  }
  if (digits == 0) return nullptr;
  nValue = static_cast<int>(static_cast<unsigned>(v));
  return p;
}

// The comma-separated hexadecimal numbers of the text, exactly nCount.
bool ReadHexFields(const char* p, int* pFields, int nCount) {
  for (int i = 0; i < nCount; ++i) {
    p = ReadHexField(p, pFields[i]);
    if (!p) return false;
    if (i + 1 < nCount) {
      if (*p != ',') return false;
      ++p;
    }
  }
  return *p == '\0';
}

bool Begins(const char* line, const char* prefix) { return std::strncmp(line, prefix, std::strlen(prefix)) == 0; }

}  // namespace

CNX_MorvessaInterface::CNX_MorvessaInterface(CWnd* pParent) : CNX_DownloadableDeviceInterface(pParent) {}

CNX_MorvessaInterface::~CNX_MorvessaInterface() = default;

void RegisterMorvessaInterface() {
  CNX_DownloadableDeviceInterface::RegisterInterfaceCreator(
      CNX_MorvessaInterface::kInterfaceKind,
      [](CWnd* pParent) -> CNX_DownloadableDeviceInterface* { return new CNX_MorvessaInterface(pParent); });
}

// ---- readers

bool CNX_MorvessaInterface::ContainsEcho(LPCTSTR lpszLine, LPCTSTR lpszEcho, LPCTSTR* ppEnd) {
  if (!lpszLine || !lpszEcho || !*lpszEcho) return false;
  const std::size_t len = std::strlen(lpszEcho);
  for (const char* p = std::strstr(lpszLine, lpszEcho); p; p = std::strstr(p + 1, lpszEcho)) {
    const char* end = p + len;
    if (*end == '\0' || *end == ',') {
      if (ppEnd) *ppEnd = end;
      return true;
    }
  }
  return false;
}

bool CNX_MorvessaInterface::ParseValueAfter(LPCTSTR pEnd, int& nValue) {
  if (!pEnd || *pEnd != ',') return false;
  return ReadHexField(pEnd + 1, nValue) != nullptr;
}

bool CNX_MorvessaInterface::ParseParameterAnswer(LPCTSTR lpszLine, char cClass, bool bIndex, bool bSub,
                                                 ParameterAnswer& answer) {
  if (!lpszLine || lpszLine[0] != 'E' || lpszLine[1] != '!' || lpszLine[2] != cClass || lpszLine[3] != ',')
    return false;
  int f[6] = {};
  const int n = 4 + (bIndex ? 1 : 0) + (bSub ? 1 : 0);
  if (!ReadHexFields(lpszLine + 4, f, n)) return false;
  int i = 0;
  answer.nFrame = f[i++];
  answer.nObject = f[i++];
  answer.nIndex = bIndex ? f[i++] : -1;
  answer.nParam = f[i++];
  answer.nSubIndex = bSub ? f[i++] : -1;
  answer.nValue = f[i];
  return true;
}

bool CNX_MorvessaInterface::ParseMatrixAnswer(LPCTSTR lpszLine, int& nCard, int& nFrame, int& nZero,
                                              CNX_MorvessaMatrix& matrix) {
  int f[9] = {};
  if (!lpszLine || !Begins(lpszLine, "E!m,") || !ReadHexFields(lpszLine + 4, f, 9)) return false;
  nCard = f[0];
  nFrame = f[1];
  matrix.SetID(f[2]);
  nZero = f[3];
  matrix.m_nModuleType = f[4];
  matrix.m_nValue1 = f[5];
  matrix.m_nValue2 = f[6];
  matrix.m_nValue3 = f[7];
  matrix.m_nComponentCount = f[8];
  return true;
}

bool CNX_MorvessaInterface::ParsePartitionAnswer(LPCTSTR lpszLine, int fields[10]) {
  return lpszLine && Begins(lpszLine, "E!p,") && ReadHexFields(lpszLine + 4, fields, 10);
}

bool CNX_MorvessaInterface::ParseJAnswer(LPCTSTR lpszLine, int* pFields, int nMax, int& nCount) {
  // The frame answers its "J:" requests in the gateways' form.
  return CPindralInterface::ParseAnswer(lpszLine, pFields, nMax, nCount);
}

// ---- helpers

LPCTSTR CNX_MorvessaInterface::CardText(int nCardSelector) { return nCardSelector == 2 ? "10B" : "10A"; }

unsigned CNX_MorvessaInterface::RegisterAddress(int nModule, int nRegister, int nSubIndex) {
  return static_cast<unsigned>(nRegister) | static_cast<unsigned>(nSubIndex) << 16 |
         (static_cast<unsigned>(nModule) & 0xFFu) << 24;
}

long CNX_MorvessaInterface::GetExecuteDeadline() const {
  const WaitSettings& s = GetWaitSettings();
  return Clock() + 2L * (m_nConnectionKind ? s.maxWaitRemote : s.maxWaitLocal) * 1000L;
}

int CNX_MorvessaInterface::SendAndWaitEcho(LPCTSTR lpszCommand, LPCTSTR lpszEcho, long deadline) {
  const int nSent = SendAndClear(lpszCommand);
  if (nSent < 0) return nSent;
  const int nWait =
      WaitForLines(deadline, [&](const char* line, long&) { return ContainsEcho(line, lpszEcho); });
  if (nWait == -2) return -2;
  return nWait == 1 ? 0 : -6;
}

CString CNX_MorvessaInterface::ParameterFields(char cClass, int nObject, int nIndex, int nParam, int nSubIndex,
                                               int nValue) const {
  CString text;
  text.Format("%c,%X,%X", cClass, m_nFrameID, nObject);
  CString field;
  if (nIndex != -1) {
    field.Format(",%X", nIndex);
    text += field;
  }
  if (nSubIndex != -1)
    field.Format(",%X,%X,%X", nParam, nSubIndex, nValue);
  else
    field.Format(",%X,%X", nParam, nValue);
  return text + field;
}

// ---- primitives

int CNX_MorvessaInterface::ReadCardRegister(int nCardSelector, int nModule, int nRegister, int& nValue,
                                            int nSubIndex) {
  const unsigned address = RegisterAddress(nModule, nRegister, nSubIndex);
  char szCommand[64];
  std::snprintf(szCommand, sizeof szCommand, "g?R,0,%s,%X,1,%X", CardText(nCardSelector), m_nFrameID, address);
  const int nSent = SendAndClear(szCommand);
  if (nSent < 0) return nSent;
  const char* echo = szCommand;
  char szEcho[64];
  std::snprintf(szEcho, sizeof szEcho, "g!R%s", echo + 3);
  long deadline = GetMaxWaitDeadline(1);
  const int nWait = WaitForLines(deadline, [&](const char* line, long&) {
    const char* end = nullptr;
    return ContainsEcho(line, szEcho, &end) && ParseValueAfter(end, nValue);
  });
  if (nWait == -2) return -2;
  return nWait == 1 ? 0 : -6;
}

int CNX_MorvessaInterface::WriteCardRegister(int nCardSelector, int nModule, int nSubIndex, int nRegister,
                                             int nByteCount, LPCTSTR lpszData) {
  // The data goes into the line as it is: only hexadecimal digits.
  if (!lpszData || !*lpszData || std::strlen(lpszData) > 32 || !CNX_NorvexPacketParser::IsHexString(lpszData))
    return -1;
  char szTail[96];
  std::snprintf(szTail, sizeof szTail, "R,0,%s,%X,%X,%X,%s", CardText(nCardSelector), m_nFrameID, nByteCount,
                RegisterAddress(nModule, nRegister, nSubIndex), lpszData);
  const CString command = CString("g:") + szTail;
  const CString echo = CString("g!") + szTail;
  return SendAndWaitEcho(command, echo, GetMaxWaitDeadline(1));
}

int CNX_MorvessaInterface::SetParameter(char cClass, int nObject, int nIndex, int nSubIndex, int nParam,
                                        int nValue) {
  const CString fields = ParameterFields(cClass, nObject, nIndex, nParam, nSubIndex, nValue);
  return SendAndWaitEcho("E:" + fields, "E!" + fields, GetMaxWaitDeadline(1));
}

int CNX_MorvessaInterface::ExecuteAndWait(char cClass, int nObject, int nParam, int nValue) {
  const CString fields = ParameterFields(cClass, nObject, -1, nParam, -1, nValue);
  if (nParam != 0x14) return SendAndWaitEcho("E:" + fields, "E!" + fields, GetExecuteDeadline());
  const int nSent = SendAndClear("E:" + fields);
  if (nSent < 0) return nSent;
  // The frame echoes value 1 while it is busy; the echo with another value
  // (or none) says it is done.
  CString head;
  head.Format("E!%c,%X,%X,14", cClass, m_nFrameID, nObject);
  long deadline = GetExecuteDeadline();
  const int nWait = WaitForLines(deadline, [&](const char* line, long&) {
    const char* end = nullptr;
    if (!ContainsEcho(line, head, &end)) return false;
    int nState = 0;
    return *end == '\0' || (ParseValueAfter(end, nState) && nState != 1);
  });
  if (nWait == -2) return -2;
  return nWait == 1 ? 0 : -6;
}

int CNX_MorvessaInterface::Query(char cClass, int nObject, int nIndex, bool bSub, int nSubIndex, int nParam,
                                 int& nValue) {
  CString command;
  command.Format("E?%c,%X", cClass, nObject);
  CString field;
  if (nIndex != -1) {
    field.Format(",%X", nIndex);
    command += field;
  }
  field.Format(",%X", nParam);
  command += field;
  if (bSub) {
    field.Format(",%X", nSubIndex);
    command += field;
  }
  field.Format(":I%X", m_nFrameID);
  command += field;
  const int nSent = SendAndClear(command);
  if (nSent < 0) return nSent;
  // Class x answers carry no index.
  const bool bIndex = cClass != 'x';
  const long overall = GetMaxWaitDeadline(1);
  long deadline = std::min(GetReplyDeadline(1), overall);
  const int nWait = WaitForLines(deadline, [&](const char* line, long& dl) {
    ParameterAnswer a;
    if (!ParseParameterAnswer(line, cClass, bIndex, bSub, a)) return false;
    if (a.nFrame == m_nFrameID && a.nObject == nObject && a.nParam == nParam && a.nIndex == nIndex &&
        (!bSub || a.nSubIndex == nSubIndex) && (bIndex || nIndex == -1)) {
      nValue = a.nValue;
      return true;
    }
    dl = std::min(GetReplyDeadline(1), overall);
    return false;
  });
  if (nWait == -2) return -2;
  return nWait == 1 ? 0 : -6;
}

int CNX_MorvessaInterface::QueryParameter(char cClass, int nObject, int nIndex, int nParam, int& nValue) {
  return Query(cClass, nObject, nIndex, false, -1, nParam, nValue);
}

int CNX_MorvessaInterface::QueryParameterSub(char cClass, int nObject, int nIndex, int nSubIndex, int nParam,
                                             int& nValue) {
  return Query(cClass, nObject, nIndex, true, nSubIndex, nParam, nValue);
}

int CNX_MorvessaInterface::QueryParameterList(char cClass, int nObject, int nParam, CUIntArray& list) {
  CString command;
  command.Format("E?%c,%X,,%X:I%X", cClass, nObject, nParam, m_nFrameID);
  const int nSent = SendAndClear(command);
  if (nSent < 0) return nSent;
  const int nSize = static_cast<int>(list.GetSize());
  if (nSize == 0) {
    // Nothing to wait for: the query is over once sent.
    m_bBusy = FALSE;
    return -6;
  }
  int nStored = 0;
  long deadline = GetReplyDeadline(1);
  const int nWait = WaitForLines(deadline, [&](const char* line, long& dl) {
    ParameterAnswer a;
    if (!ParseParameterAnswer(line, cClass, true, false, a)) return false;
    dl = GetReplyDeadline(1);
    if (a.nFrame != m_nFrameID || a.nObject != nObject || a.nParam != nParam || a.nIndex < 0 || a.nIndex >= nSize)
      return false;
    list[a.nIndex] = static_cast<UINT>(a.nValue);
    return ++nStored >= nSize;
  });
  if (nWait == -2) return -2;
  return nStored > 0 ? 0 : -6;
}

int CNX_MorvessaInterface::Discover(LPCTSTR lpszCommand, LPCTSTR lpszPrefix,
                                    const std::function<bool(const char*)>& take) {
  const int nSent = SendAndClear(lpszCommand);
  if (nSent < 0) return nSent;
  const long overall = GetMaxWaitDeadline(1);
  long deadline = std::min(GetReplyDeadline(1), overall);
  return WaitForLines(deadline, [&](const char* line, long& dl) {
    if (!Begins(line, lpszPrefix)) return false;
    dl = std::min(GetReplyDeadline(1), overall);
    return take(line);
  });
}

int CNX_MorvessaInterface::QueryMatrixList(int nCardAddress,
                                           std::vector<std::unique_ptr<CNX_MorvessaMatrix>>& matrices) {
  char szCommand[64];
  std::snprintf(szCommand, sizeof szCommand, "E?m,%X,%X,,%X", nCardAddress, m_nFrameID, 0);
  int nAdded = 0;
  const int nWait = Discover(szCommand, "E!m", [&](const char* line) {
    auto matrix = std::make_unique<CNX_MorvessaMatrix>();
    int nCard = 0, nFrame = 0, nZero = 0;
    if (ParseMatrixAnswer(line, nCard, nFrame, nZero, *matrix) && nCard == nCardAddress && nFrame == m_nFrameID &&
        nZero == 0) {
      matrices.push_back(std::move(matrix));
      ++nAdded;
    }
    return false;
  });
  if (nWait < 0) return nWait;
  return nAdded > 0 ? 0 : -6;
}

int CNX_MorvessaInterface::QueryMatrixPartitions(int nCardAddress, CNX_MorvessaMatrix& matrix) {
  char szCommand[64];
  std::snprintf(szCommand, sizeof szCommand, "E?p,%X,%X,%X,,%X", nCardAddress, m_nFrameID, matrix.GetID(), 0);
  int nAdded = 0;
  const int nWait = Discover(szCommand, "E!p", [&](const char* line) {
    int f[10] = {};
    if (!ParsePartitionAnswer(line, f) || f[0] != nCardAddress || f[1] != m_nFrameID || f[2] != matrix.GetID() ||
        f[4] != 0 || matrix.FindComponent(f[3]))
      return false;
    auto* pComponent = new CNX_MorvessaComponent;
    pComponent->m_nComponentID = f[3];
    pComponent->m_nLevel = f[5];
    pComponent->m_nInputs = f[6];
    pComponent->m_nOutputs = f[7];
    pComponent->m_nFirstInput = f[8];
    pComponent->m_nFirstOutput = f[9];
    matrix.AddComponent(pComponent);
    ++nAdded;
    return matrix.GetHeldComponentCount() >= matrix.m_nComponentCount;
  });
  if (nWait < 0) return nWait;
  return nAdded > 0 ? 0 : -6;
}

int CNX_MorvessaInterface::QueryFrameReady() {
  char szCommand[64];
  std::snprintf(szCommand, sizeof szCommand, "J:%X,%X,?,%X,4,0", GetDeviceAddress(), m_nFrameID, 0);
  const int nSent = SendAndClear(szCommand);
  if (nSent < 0) return nSent;
  bool bReady = false;
  long deadline = GetMaxWaitDeadline(1);
  const int nWait = WaitForLines(deadline, [&](const char* line, long&) {
    if (!Begins(line, "J:")) return false;
    // The first "J:" line decides.
    int f[6] = {};
    int n = 0;
    bReady = ParseJAnswer(line, f, 6, n) && n == 5 && f[0] == GetDeviceAddress() && f[1] == m_nFrameID &&
             f[2] == 0 && f[3] == 4 && f[4] == 0;
    return true;
  });
  if (nWait == -2) return -2;
  return bReady ? 0 : -6;
}

int CNX_MorvessaInterface::UpdateHardwareFile() {
  char szCommand[64];
  std::snprintf(szCommand, sizeof szCommand, "J:%X,%X,?,1,0,1", GetDeviceAddress(), m_nFrameID);
  const int nSent = SendAndClear(szCommand);
  if (nSent < 0) return nSent;
  long deadline = GetMaxWaitDeadline(1);
  const int nWait = WaitForLines(deadline, [&](const char* line, long&) {
    int f[6] = {};
    int n = 0;
    return ParseJAnswer(line, f, 6, n) && n == 5 && f[0] == GetDeviceAddress() && f[1] == m_nFrameID && f[2] == 1 &&
           f[3] == 0 && f[4] == 0xA;
  });
  if (nWait == -2) return -2;
  return nWait == 1 ? 0 : -6;
}

int CNX_MorvessaInterface::QueryWebUserSupport(int& nFlag1, int& nFlag2) {
  nFlag1 = nFlag2 = 0;
  char szCommand[64];
  std::snprintf(szCommand, sizeof szCommand, "J:%X,%X,?,%X", GetDeviceAddress(), m_nTargetFrameID, 0xD);
  const int nSent = SendAndClear(szCommand);
  if (nSent < 0) return nSent;
  char szEcho[64];
  std::snprintf(szEcho, sizeof szEcho, "J:%X,%X,!,%X", GetDeviceAddress(), m_nTargetFrameID, 0xD);
  long deadline = GetReplyDeadline(1);
  const int nWait = WaitForLines(deadline, [&](const char* line, long&) {
    const char* end = nullptr;
    int a = 0, b = 0;
    if (!Begins(line, "J:") || !ContainsEcho(line, szEcho, &end) || !ParseValueAfter(end, a)) return false;
    const char* second = std::strchr(end + 1, ',');
    if (!ParseValueAfter(second, b)) return false;
    nFlag1 = a != 0 ? 1 : 0;
    nFlag2 = b != 0 ? 1 : 0;
    return true;
  });
  if (nWait == -2) return -2;
  return nWait == 1 ? 0 : -6;
}
