#include "editor/model/families/stravel/StravelInterface.h"

#include <cstdio>
#include <cstring>

#include "editor/base/parser/NX_NorvexPacketParser.h"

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
