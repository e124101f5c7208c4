#include "editor/link/NX_XYFTP.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "editor/base/parser/NX_NorvexPacketParser.h"
#include "platform/core/Trace.h"

namespace {

constexpr char kNameRefused[] = "File name not allowed on the router link";

bool AllDigits(const char* text, bool hex) {
  if (!*text || std::strlen(text) > 8) return false;
  for (const char* p = text; *p; ++p) {
    const bool digit = *p >= '0' && *p <= '9';
    const bool letter = (*p >= 'A' && *p <= 'F') || (*p >= 'a' && *p <= 'f');
    if (!digit && !(hex && letter)) return false;
  }
  return true;
}

// A field of a line goes into its message whole or the line is refused: a
// cut name or data field would be a different one.
template <size_t N>
bool CopyField(char (&to)[N], const char* from) {
  const size_t n = std::strlen(from);
  if (n >= N) return false;
  std::memcpy(to, from, n + 1);
  return true;
}

}  // namespace

CNX_XYFTP::CNX_XYFTP() = default;

CNX_XYFTP::~CNX_XYFTP() { CloseFile(); }

void CNX_XYFTP::SetLocalPath(LPCTSTR lpszPath) {
  // The whole path, however long: only the name sent to the panel is short.
  m_strLocalPath = lpszPath ? lpszPath : "";
  const char* slash = std::strrchr(m_strLocalPath, '/');
  std::snprintf(m_szFileName, sizeof(m_szFileName), "%s", slash ? slash + 1 : "");
}

void CNX_XYFTP::SetRemotePrefix(LPCTSTR lpszPrefix) {
  std::snprintf(m_szRemotePrefix, sizeof(m_szRemotePrefix), "%s", lpszPrefix ? lpszPrefix : "");
}

void CNX_XYFTP::GetFileName(char* pszBuffer, size_t nSize) const {
  if (pszBuffer && nSize) std::snprintf(pszBuffer, nSize, "%s", m_szFileName);
}

void CNX_XYFTP::GetErrorText(char* pszBuffer, size_t nSize) const {
  if (pszBuffer && nSize) std::snprintf(pszBuffer, nSize, "%s", m_szError);
}

void CNX_XYFTP::GetRemoteName(char* pszBuffer, size_t nSize) const {
  if (!pszBuffer || !nSize) return;
  const size_t len = std::strlen(m_szRemotePrefix);
  char name[300];
  if (len == 0 || m_szRemotePrefix[len - 1] == '/')
    std::snprintf(name, sizeof(name), "%s%s", m_szRemotePrefix, m_szFileName);
  else
    std::snprintf(name, sizeof(name), "%s", m_szRemotePrefix);
  std::snprintf(pszBuffer, nSize, "%.20s", name);
}

bool CNX_XYFTP::IsSafeName(LPCTSTR lpszName) {
  if (!lpszName) return false;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(lpszName); *p; ++p)
    if (*p == ',' || *p < 0x20 || *p >= 0x7F) return false;
  return true;
}

int CNX_XYFTP::OpenFile() {
  if (m_nMode != 0) {
    std::snprintf(m_szError, sizeof(m_szError), "Unsupported file transfer mode");
    return -2;
  }
  char remote[32];
  GetRemoteName(remote, sizeof(remote));
  if (!IsSafeName(remote)) {
    std::snprintf(m_szError, sizeof(m_szError), "%s", kNameRefused);
    return -2;
  }
  CloseFile();
  m_pFile = std::fopen(m_strLocalPath, "rb");
  if (!m_pFile) {
    std::snprintf(m_szError, sizeof(m_szError), "%s: %s\n", m_strLocalPath.GetString(), std::strerror(errno));
    return -2;
  }
  std::fseek(m_pFile, 0, SEEK_END);
  const long size = std::ftell(m_pFile);
  std::fseek(m_pFile, 0, SEEK_SET);
  m_nFileSize = size > 0 ? static_cast<int>(size) : 0;
  m_nBytesRead = 0;
  m_crc.Reset();
  m_dwCrc = 0;
  return 0;
}

void CNX_XYFTP::CloseFile() {
  if (m_pFile) std::fclose(m_pFile);
  m_pFile = nullptr;
}

void CNX_XYFTP::BuildOpenRequest(char* pszBuffer, size_t nSize) const {
  char remote[32];
  GetRemoteName(remote, sizeof(remote));
  std::snprintf(pszBuffer, nSize, "%s%X,%X,?,%X,%X,%X,%.20s", "J+", m_nEditorAddress, m_nDeviceId, 0, m_nFileSize,
                m_nEncoding, remote);
}

void CNX_XYFTP::BuildTimeStamp(char* pszBuffer, size_t nSize) const {
  char stamp[32] = "01-01-70,00:00:00";
  struct stat st {};
  if (::stat(m_strLocalPath, &st) == 0) {
    std::tm local {};
    const std::time_t t = st.st_mtime;
    if (localtime_r(&t, &local)) std::strftime(stamp, sizeof(stamp), "%m-%d-%y,%H:%M:%S", &local);
  }
  std::snprintf(pszBuffer, nSize, "%s%X,%X,:,%X,%X,%X,%s", "J+", m_nEditorAddress, m_nDeviceId, 4, 0, m_nHandle,
                stamp);
}

void CNX_XYFTP::BuildCrcRequest(char* pszBuffer, size_t nSize) const {
  std::snprintf(pszBuffer, nSize, "%s%X,%X,?,%X,%X,%X,%X", "J+", m_nEditorAddress, m_nDeviceId, 1,
                static_cast<unsigned>(m_dwCrc & 0xFFFF), m_nHandle, 0);
}

int CNX_XYFTP::ReadPacket(char* pszBuffer, size_t nSize, int nPacketSize) {
  if (nPacketSize < 1) nPacketSize = kDefaultPacketBytes;
  if (nPacketSize > kMaxPacketBytes) nPacketSize = kMaxPacketBytes;
  unsigned char bytes[kMaxPacketBytes];
  const size_t n = m_pFile ? std::fread(bytes, 1, static_cast<size_t>(nPacketSize), m_pFile) : 0;
  if (pszBuffer && nSize) pszBuffer[0] = '\0';
  if (n == 0) return 0;
  m_nBytesRead += static_cast<int>(n);
  m_dwCrc = m_crc.UpdateBuffer(bytes, n);
  char data[kMaxPacketBytes * 2 + 1];
  for (size_t i = 0; i < n; ++i) std::snprintf(data + 2 * i, 3, "%2.2X", bytes[i]);
  const int count = static_cast<int>(2 * n);
  if (pszBuffer && nSize)
    std::snprintf(pszBuffer, nSize, "%s%X,%X,:,%X,%X,%X,%s", "J+", m_nEditorAddress, m_nDeviceId, 2, count, m_nHandle,
                  data);
  return count;
}

int CNX_XYFTP::ParseReply(LPCTSTR lpszLine) {
  m_nReplyKind = kReplyNone;
  m_nReplyError = 0;
  if (!lpszLine || std::strncmp(lpszLine, "J+", 2) != 0) return 0;
  char line[65];
  std::snprintf(line, sizeof(line), "%s", lpszLine);
  CNX_NorvexPacketParser parser(CNX_NorvexPacketParser::kComma);
  char f[6][24] = {};
  const char* p = line + 2;
  for (auto& field : f) p = parser.GetToken(p, field);
  if (!AllDigits(f[0], true) || !AllDigits(f[1], true)) return 0;
  if (CNX_NorvexPacketParser::HexToInt(f[0], static_cast<int>(std::strlen(f[0]))) != m_nEditorAddress ||
      CNX_NorvexPacketParser::HexToInt(f[1], static_cast<int>(std::strlen(f[1]))) != m_nDeviceId)
    return 0;
  if (f[2][0] != '!') return 0;
  if (!AllDigits(f[3], false)) return 0;
  const int op = static_cast<int>(std::strtol(f[3], nullptr, 10));
  if (op != 0 && op != 1) return 0;
  const bool hexValue = op == 1 || std::strcmp(f[4], "1") == 0;
  if (!AllDigits(f[4], false) || !AllDigits(f[5], hexValue)) {
    TraceChannel("devicecomm", "malformed file transfer reply dropped: %s\n", line);
    return 0;
  }
  const int status = static_cast<int>(std::strtol(f[4], nullptr, 10));
  if (op == 0) {
    m_nReplyKind = kReplyOpen;
    if (status == 1)
      m_nHandle = CNX_NorvexPacketParser::HexToInt(f[5], static_cast<int>(std::strlen(f[5])));
    else
      m_nReplyError = static_cast<int>(std::strtol(f[5], nullptr, 10));
    return 1;
  }
  const int handle = CNX_NorvexPacketParser::HexToInt(f[5], static_cast<int>(std::strlen(f[5])));
  // A CRC reply for another transfer is not ours.
  if (handle != m_nHandle) return 0;
  m_nReplyKind = kReplyCrc;
  if (status != 1) m_nReplyError = 5;
  return 1;
}

// ---- the fetch direction

bool CNX_XYFTP::BuildFetchRequest(char* pszBuffer, size_t nSize, int nEditorAddress, int nId, int nOperation, int nA,
                                  int nB, LPCTSTR lpszName) {
  if (!IsSafeName(lpszName)) {
    TraceChannel("devicecomm", "file request not sent: the name holds a comma or unprintable bytes\n");
    return false;
  }
  std::snprintf(pszBuffer, nSize, "%s%X,%X,?,%X,%X,%X,%s\r", "J-", nEditorAddress, nId, nOperation, nA, nB, lpszName);
  return true;
}

bool CNX_XYFTP::ParseFetchLine(LPCTSTR lpszLine, int nEditorAddress, int nId, FetchMessage& message) {
  if (!lpszLine || std::strncmp(lpszLine, "J-", 2) != 0) return false;
  CNX_NorvexPacketParser parser(CNX_NorvexPacketParser::kComma);
  char f[7][80] = {};
  const char* p = lpszLine + 2;
  for (auto& field : f) p = parser.GetToken(p, field);
  if (!AllDigits(f[0], true) || !AllDigits(f[1], true) || !AllDigits(f[3], true)) return false;
  if (CNX_NorvexPacketParser::HexToInt(f[0], static_cast<int>(std::strlen(f[0]))) != nEditorAddress ||
      CNX_NorvexPacketParser::HexToInt(f[1], static_cast<int>(std::strlen(f[1]))) != nId)
    return false;
  if ((f[2][0] != '!' && f[2][0] != ':') || f[2][1]) return false;
  FetchMessage m;
  m.kind = f[2][0];
  m.operation = CNX_NorvexPacketParser::HexToInt(f[3], static_cast<int>(std::strlen(f[3])));
  if (!CopyField(m.first, f[4]) || !CopyField(m.second, f[5]) || !CopyField(m.data, f[6])) {
    TraceChannel("devicecomm", "malformed file transfer line dropped: %.99s\n", lpszLine);
    return false;
  }
  message = m;
  return true;
}

int CNX_XYFTP::DecodeHexData(LPCTSTR lpszData, unsigned char* pOut, size_t nOutSize) {
  if (!lpszData) return -1;
  const size_t len = std::strlen(lpszData);
  if (len % 2 != 0 || !CNX_NorvexPacketParser::IsHexString(lpszData) || len / 2 > nOutSize) {
    TraceChannel("devicecomm", "malformed file data dropped\n");
    return -1;
  }
  for (size_t i = 0; i < len / 2; ++i)
    pOut[i] = static_cast<unsigned char>(CNX_NorvexPacketParser::HexToInt(lpszData + 2 * i, 2));
  return static_cast<int>(len / 2);
}
