#include "editor/model/families/stravel/StravelInterface.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "editor/base/parser/NX_NorvexPacketParser.h"
#include "editor/link/DevicePortSettings.h"
#include "platform/core/Profile.h"
#include "platform/core/Trace.h"

CStravelInterface::CStravelInterface(CWnd* pParent) : CNX_DownloadableDeviceInterface(pParent) {}

void RegisterStravelInterface() {
  CNX_DownloadableDeviceInterface::RegisterInterfaceCreator(
      CStravelInterface::kInterfaceKind,
      [](CWnd* pParent) -> CNX_DownloadableDeviceInterface* { return new CStravelInterface(pParent); });
}

bool CStravelInterface::ParseVersionInfo(LPCTSTR lpszText, int& nWord) {
  if (lpszText == nullptr) return false;
  CNX_NorvexPacketParser parser(CNX_NorvexPacketParser::kComma);
  LPCTSTR p = lpszText;
  int nValue = 0;
  for (int i = 0; i < 4; ++i) {
    if (p == nullptr || *p == '\0') return false;
    p = parser.GetHexToken(p, nValue);
  }
  nWord = nValue & 0xFFFF;
  return true;
}

int CStravelInterface::QueryVersionInfo(int& nMajor, int& nMinor) {
  nMajor = nMinor = 0;
  char szCommand[64];
  char szExpected[32];
  std::snprintf(szCommand, sizeof szCommand, "I?V,B:%X,E:%X,T:%X", m_nFrameId, m_nFrameId, kVersionType);
  std::snprintf(szExpected, sizeof szExpected, "I!V,%X,%X,", m_nFrameId, kVersionType);
  ClearReplies();
  const int nSent = SendCommand(szCommand);
  if (nSent < 0) return nSent;
  long deadline = GetReplyDeadline(2);
  int nWord = 0;
  const int nWait = WaitForLines(deadline, [&](const char* line, long&) {
    if (std::strncmp(line, "I!", 2) != 0) return false;
    const char* p = std::strstr(line, szExpected);
    return p != nullptr && ParseVersionInfo(p + std::strlen(szExpected), nWord);
  });
  if (nWait == -2) return -2;
  if (nWait != 1) return -6;
  nMajor = (nWord >> 8) & 0xFF;
  nMinor = nWord & 0xFF;
  return 0;
}

// ---- the "J" and "E" commands

namespace {

// The comma-separated fields of a text (at most nMax, each shorter than
// 64 characters); false when the text holds more or a longer field.
bool SplitFields(const char* text, std::vector<std::string>& out, std::size_t nMax) {
  out.clear();
  std::string field;
  for (const char* p = text;; ++p) {
    if (*p == ',' || *p == '\0') {
      if (out.size() == nMax) return false;
      out.push_back(field);
      field.clear();
      if (*p == '\0') return true;
    } else {
      if (field.size() >= 63) return false;
      field += *p;
    }
  }
}

// One to eight hexadecimal digits.
bool ParseHex(const std::string& text, int& value) {
  if (text.empty() || text.size() > 8) return false;
  unsigned v = 0;
  for (char c : text) {
    const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (d < 0) return false;
    v = v * 16 + static_cast<unsigned>(d);
  }
  value = static_cast<int>(v);
  return true;
}

// The line holds the text ending at a field boundary (the end or a comma).
bool HoldsField(const char* line, const CString& text) {
  for (const char* p = std::strstr(line, text); p != nullptr; p = std::strstr(p + 1, text)) {
    const char end = p[text.GetLength()];
    if (end == '\0' || end == ',') return true;
  }
  return false;
}

// The fields after the prefix when the line begins "J:" and holds it.
bool FieldsAfter(const char* line, const CString& prefix, std::vector<std::string>& fields, std::size_t nMax) {
  if (std::strncmp(line, "J:", 2) != 0) return false;
  const char* p = std::strstr(line, prefix);
  return p != nullptr && SplitFields(p + prefix.GetLength(), fields, nMax);
}

void Malformed(const char* line) { TraceChannel("devicecomm", "stravel: a malformed answer dropped: %s\n", line); }

// The three results of a wait as the channel's.
int WaitResult(int nWait) { return nWait == 1 ? 0 : (nWait == -2 ? -2 : -6); }

}  // namespace

int CStravelInterface::SendAndWait(const CString& command, long deadline, const LineTaker& take) {
  const int nSent = SendCommand(command);
  if (nSent < 0) return nSent;
  return WaitResult(WaitForLines(deadline, take));
}

int CStravelInterface::SendFileCommand(int nDirection, int nBits, LPCTSTR lpszName, BOOL bLongWait) {
  ClearReplies();
  const int a = GetDeviceAddress(), f = m_nFrameId;
  CString command, expected;
  command.Format("J:%X,%X,?,%X,%X,%X,%s", a, f, 3, nDirection, nBits, lpszName != nullptr ? lpszName : "");
  expected.Format("J:%X,%X,!,%X,%X,%X,1", a, f, 3, nDirection, nBits);
  const long deadline = bLongWait ? GetReplyDeadline(2) : GetMaxWaitDeadline(1);
  return SendAndWait(command, deadline, [&](const char* line, long&) {
    return std::strncmp(line, "J:", 2) == 0 && HoldsField(line, expected);
  });
}

int CStravelInterface::SendMultiFileCommand(int nDirection, int nMask, LPCTSTR lpszName, BOOL bLongWait) {
  ClearReplies();
  const int a = GetDeviceAddress(), f = m_nFrameId;
  CString command, prefix, refusal;
  command.Format("J:%X,%X,?,%X,%X,%X,%s", a, f, 3, nDirection, nMask, lpszName != nullptr ? lpszName : "");
  prefix.Format("J:%X,%X,!,%X,%X,", a, f, 3, nDirection);
  refusal.Format("J:%X,%X,!,%X,%X,0,2", a, f, 3, nDirection);
  const int nUnits = static_cast<int>(GetProfileInt("Stravel", "DebugLongWait", 30));
  const long deadline = bLongWait ? GetReplyDeadline(nUnits) : GetMaxWaitDeadline(1);
  return SendAndWait(command, deadline, [&](const char* line, long& until) {
    std::vector<std::string> fields;
    if (!FieldsAfter(line, prefix, fields, 2)) return false;
    int nBits = 0, nStatus = 0;
    if (fields.size() != 2 || !ParseHex(fields[0], nBits) || !ParseHex(fields[1], nStatus)) {
      Malformed(line);
      return false;
    }
    if (nStatus == 1 && (nBits & nMask) != 0) return true;
    if (HoldsField(line, refusal)) until = Clock();
    return false;
  });
}

int CStravelInterface::RequestFrameAccess(int nTake) {
  ClearReplies();
  const int a = GetDeviceAddress(), f = m_nFrameId, nCode = nTake != 0 ? 9 : 10;
  CString command, grant, refusal;
  command.Format("J:%X,%X,?,%X,1", a, f, nCode);
  grant.Format("J:%X,%X,!,%X,1", a, f, nCode);
  refusal.Format("J:%X,%X,!,%X,0", a, f, nCode);
  for (int nTry = 0; nTry < 3; ++nTry) {
    bool bRefused = false;
    const int nResult = SendAndWait(command, GetReplyDeadline(2), [&](const char* line, long&) {
      if (std::strncmp(line, "J:", 2) != 0) return false;
      if (HoldsField(line, grant)) return true;
      if (HoldsField(line, refusal)) bRefused = true;
      return false;
    });
    if (nResult != -6 || !bRefused) return nResult;
  }
  return -6;
}

int CStravelInterface::SignalFrameAccess(int nTake) {
  ClearReplies();
  const int a = GetDeviceAddress(), f = m_nFrameId, nCode = nTake != 0 ? 9 : 10;
  CString command, grant, refusal;
  command.Format("J:%X,%X,?,%X,2", a, f, nCode);
  grant.Format("J:%X,%X,!,%X,1", a, f, nCode);
  refusal.Format("J:%X,%X,!,%X,0", a, f, nCode);
  return SendAndWait(command, GetMaxWaitDeadline(1), [&](const char* line, long& until) {
    if (std::strncmp(line, "J:", 2) != 0) return false;
    if (HoldsField(line, grant)) return true;
    if (HoldsField(line, refusal)) until = Clock();
    return false;
  });
}

int CStravelInterface::QueryAddressList(CStringArray& addresses) {
  addresses.RemoveAll();
  ClearReplies();
  const int a = GetDeviceAddress(), f = m_nFrameId;
  CString command, prefix;
  command.Format("J:%X,%X,?,%X", a, f, 5);
  prefix.Format("J:%X,%X,!,%X,", a, f, 5);
  // The wait goes on until the later of the two deadlines; each address
  // renews the max-wait one, so a frame that reports its addresses slowly
  // is waited for as long as it keeps reporting.
  long maxWait = GetMaxWaitDeadline(1);
  const long reply = GetReplyDeadline(1);
  long deadline = std::max(maxWait, reply);
  int nCollected = 0;
  return SendAndWait(command, deadline, [&](const char* line, long& until) {
    std::vector<std::string> fields;
    if (!FieldsAfter(line, prefix, fields, 3)) return false;
    int nCount = 0, nUnused = 0;
    if (fields.size() != 3 || !ParseHex(fields[0], nCount) || !ParseHex(fields[1], nUnused)) {
      Malformed(line);
      return false;
    }
    if (!fields[2].empty()) {
      addresses.Add(CString(fields[2].c_str()));
      ++nCollected;
      maxWait = GetMaxWaitDeadline(1);
      until = std::max(maxWait, reply);
    }
    return nCollected >= nCount;
  });
}

int CStravelInterface::QueryNetworkPorts(std::vector<CDevicePortSettings>& ports) {
  CStringArray scratch;
  QueryAddressList(scratch);
  const int a = GetDeviceAddress(), f = m_nFrameId;
  for (std::size_t i = 0; i < ports.size(); ++i) {
    CDevicePortSettings& port = ports[i];
    port.ResetCurrent();
    ClearReplies();
    CString command;
    command.Format("J:%X,%X,?,%X,%X,0.0.0.0,%X", a, f, 2, 0xF, static_cast<int>(i));
    if (SendCommand(command) < 0) return 0;
    const long reply = GetReplyDeadline(1);
    long deadline = std::min(GetMaxWaitDeadline(1), reply);
    // The query asks for the four items (mask 0xF), one line each: once
    // each has come the answer is whole and the wait ends.
    int nKindsSeen = 0;
    const int nWait = WaitForLines(deadline, [&](const char* line, long& until) {
      if (std::strncmp(line, "J:", 2) != 0) return false;
      until = std::min(GetMaxWaitDeadline(1), reply);
      std::vector<std::string> fields;
      int nA = 0, nF = 0, nCode = 0, nKind = 0, nUnused = 0, nPortId = 0;
      if (!SplitFields(line + 2, fields, 8) || fields.size() != 8 || !ParseHex(fields[0], nA) ||
          !ParseHex(fields[1], nF) || nA != a || nF != f || fields[2] != "!") {
        return false;
      }
      if (!ParseHex(fields[3], nCode) || nCode != 2 || !ParseHex(fields[4], nKind) || !ParseHex(fields[5], nUnused) ||
          !ParseHex(fields[7], nPortId)) {
        Malformed(line);
        return false;
      }
      const char* text = fields[6].c_str();
      if (nKind == 1) port.SetCurrentIPAddress(text);
      if (nKind == 2) port.SetCurrentGateway(text);
      if (nKind == 4) port.SetCurrentSubnet(text);
      if (nKind == 8) port.SetCurrentMACAddress(text);
      port.SetCurrentPortID(nPortId);
      if (nKind == 1 || nKind == 2 || nKind == 4 || nKind == 8) nKindsSeen |= nKind;
      return nKindsSeen == 0xF;
    });
    if (nWait == -2) return 0;
  }
  return 1;
}

int CStravelInterface::NotifyFirmwareSent(LPCTSTR lpszName, CString& strSent) {
  ClearReplies();
  strSent.Format("J:%X,%X,?,%X,%X,%X,%s", GetDeviceAddress(), m_nFrameId, 3, 1, kStravelFirmware,
                 lpszName != nullptr ? lpszName : "");
  return SendCommand(strSent);
}

int CStravelInterface::ReadUpgradeReply(int* pValue1, int* pValue2, int* pValue3, int* pValue4, CString& strText,
                                        CString& strLine) {
  strLine.Empty();
  if (GetReplies().IsEmpty()) return -1;
  WaitForLine(Clock());
  char line[kMaxLineLength + 28];
  if (!TakeHead(line, sizeof line)) return -1;
  if (std::strncmp(line, "J:", 2) != 0) return 5;
  strLine = line;
  CString prefix;
  prefix.Format("J:%X,%X,!,", GetDeviceAddress(), m_nFrameId);
  std::vector<std::string> fields;
  if (!FieldsAfter(line, prefix, fields, 7) || fields.empty()) return 5;
  int nCode = 0;
  if (!ParseHex(fields[0], nCode)) return 5;
  switch (nCode) {
    case 6: {
      int v[4] = {0, 0, 0, 0};
      if (fields.size() != 6 || !ParseHex(fields[1], v[0]) || !ParseHex(fields[2], v[1]) ||
          !ParseHex(fields[3], v[2]) || !ParseHex(fields[4], v[3])) {
        Malformed(line);
        return 5;
      }
      for (int i = 0; i < 4; ++i) {
        int* out[] = {pValue1, pValue2, pValue3, pValue4};
        if (out[i] != nullptr) *out[i] = v[i];
      }
      strText = fields[5].c_str();
      return 3;
    }
    case 3: {
      int nDirection = 0, nBits = 0, nStatus = 0;
      if (fields.size() != 4 || !ParseHex(fields[1], nDirection) || !ParseHex(fields[2], nBits) ||
          !ParseHex(fields[3], nStatus)) {
        Malformed(line);
        return -1;
      }
      return nBits == kStravelFirmware && nStatus >= 0 && nStatus <= 2 ? nStatus : -1;
    }
    case 7:
      return 4;
    default:
      return 5;
  }
}

int CStravelInterface::SendUpgradeReply(CString& strSent) {
  ClearReplies();
  strSent.Format("J:%X,%X,!,%X,1", GetDeviceAddress(), m_nFrameId, 0xC);
  return SendCommand(strSent);
}

int CStravelInterface::SendAbort(CString& strSent) {
  strSent.Format("J:%X,%X,?,%X,1", GetDeviceAddress(), m_nFrameId, 7);
  return SendCommand(strSent);
}

int CStravelInterface::SetParameterValue(int p1, int p2, int p3, int p4, int nValue) {
  CString command;
  command.Format("E:g,%X,%X,%X,%X,%X,%X,%X", GetDeviceAddress(), m_nFrameId, p1, p2, p3, p4, nValue);
  return SendCommand(command);
}

int CStravelInterface::SetParameterText(int p1, int p2, int p3, int p4, LPCTSTR lpszValue) {
  CString command;
  command.Format("E:g,%X,%X,%X,%X,%X,%X,%s", GetDeviceAddress(), m_nFrameId, p1, p2, p3, p4,
                 lpszValue != nullptr ? lpszValue : "");
  return SendCommand(command);
}

int CStravelInterface::QueryParameter(int p1, int p2, int p3, int p4) {
  CString command;
  command.Format("E?g,%X,%X,%X,%X,%X,%X", GetDeviceAddress(), m_nFrameId, p1, p2, p3, p4);
  return SendCommand(command);
}

int CStravelInterface::ReadParameterReply(int* p1, int* p2, int* p3, int* p4, int* pNumber, CString& strText) {
  char line[kMaxLineLength + 28];
  if (!TakeHead(line, sizeof line)) return -6;
  if (std::strncmp(line, "E!g,", 4) != 0) return -6;
  std::vector<std::string> fields;
  int v[6] = {0, 0, 0, 0, 0, 0};
  if (!SplitFields(line + 4, fields, 7) || fields.size() != 7) {
    Malformed(line);
    return -6;
  }
  for (int i = 0; i < 6; ++i) {
    if (!ParseHex(fields[static_cast<std::size_t>(i)], v[i])) {
      Malformed(line);
      return -6;
    }
  }
  if (v[0] != GetDeviceAddress() || v[1] != m_nFrameId) return -5;
  int* out[] = {p1, p2, p3, p4};
  for (int i = 0; i < 4; ++i) {
    if (out[i] != nullptr) *out[i] = v[i + 2];
  }
  int nNumber = 0;
  if (!ParseHex(fields[6], nNumber)) nNumber = 0;
  if (pNumber != nullptr) *pNumber = nNumber;
  strText = fields[6].c_str();
  return 0;
}
