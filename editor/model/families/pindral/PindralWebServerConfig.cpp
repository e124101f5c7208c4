// The gateway's network address update: the runner the windows install,
// and the web server configuration that must follow the new address.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "editor/link/FtpTransfer.h"
#include "editor/model/families/pindral/NX_WebUserService.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "platform/core/FilePath.h"
#include "platform/core/InstanceFolder.h"

namespace {

CPindralGateway::NetworkSettingsRunner g_fnNetworkSettings = nullptr;

constexpr LPCTSTR kConfigFolder = "devfs:/apache/conf";
constexpr LPCTSTR kConfigName = "httpd.conf";
constexpr LPCTSTR kOldConfigName = "oldhttpd.conf";

// A line that names the address the web server listens on.
bool IsAddressLine(const std::string& line) {
  if (line.empty() || (line[0] != 'S' && line[0] != 'L')) return false;
  return line.find("Listen") != std::string::npos || line.find("ServerName") != std::string::npos;
}

// Its first word, a blank, the address and the port part from the first
// colon on. A line without a colon keeps no more than its first word: the
// address alone replaces whatever followed it, unless that was a bare port
// ("Listen 80"), which stays as the address's port: the web server refuses
// an address without one and would not start after the reboot.
std::string RewriteLine(const std::string& line, const std::string& address) {
  std::string body = line;
  std::string end;
  if (!body.empty() && body.back() == '\r') {
    body.pop_back();
    end = '\r';
  }
  const std::size_t blank = body.find(' ');
  const std::size_t colon = body.find(':');
  std::string out = body.substr(0, blank);
  out += ' ';
  out += address;
  if (colon != std::string::npos) {
    out += body.substr(colon);
  } else if (blank != std::string::npos) {
    const std::size_t first = body.find_first_not_of(' ', blank);
    const std::size_t last = body.find_last_not_of(' ');
    const std::string argument = first == std::string::npos ? std::string() : body.substr(first, last - first + 1);
    if (!argument.empty() && argument.find_first_not_of("0123456789") == std::string::npos) out += ':' + argument;
  }
  return out + end;
}

}  // namespace

std::string CPindralGateway::RewriteWebServerLine(const std::string& line, const std::string& address) {
  return IsAddressLine(line) ? RewriteLine(line, address) : line;
}

void CPindralGateway::SetNetworkSettingsRunner(NetworkSettingsRunner fnRun) { g_fnNetworkSettings = fnRun; }

int CPindralGateway::ApplyNetworkSettings(CWnd* pPage, DWORD dwIpAddress, DWORD dwGateway, DWORD dwSubnetMask) {
  if (g_fnNetworkSettings) g_fnNetworkSettings(pPage, *this, dwIpAddress, dwGateway, dwSubnetMask);
  return 0;
}

BOOL CPindralGateway::RewriteWebServerConfig(const char* lpszIpText, const char* lpszOldFilePath) {
  if (lpszIpText == nullptr || lpszOldFilePath == nullptr) return FALSE;
  // A configuration that cannot be read is not replaced by an empty one.
  std::ifstream in(lpszOldFilePath, std::ios::binary);
  if (!in) return FALSE;
  const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const CString newPath = PathJoin(PathFolder(lpszOldFilePath), kConfigName);
  std::ofstream out(static_cast<LPCTSTR>(newPath), std::ios::binary | std::ios::trunc);
  if (!out) return FALSE;
  const std::string address(lpszIpText);
  // Every piece between line feeds is a line, the empty one after a final
  // line feed included; lines of any length are taken whole.
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = old.find('\n', at);
    const std::string line = old.substr(at, end == std::string::npos ? std::string::npos : end - at);
    out << RewriteWebServerLine(line, address) << '\n';
    if (end == std::string::npos) break;
    at = end + 1;
  }
  out.close();
  return out ? TRUE : FALSE;
}

BOOL CPindralGateway::UpdateWebServerConfig(LPCTSTR lpszHost, LPCTSTR lpszUser, LPCTSTR lpszPassword) const {
  // The copies are staged in this editor's own temporary folder: under fixed
  // names in one that other editors and users share, another update could
  // swap them between the fetch and the send, and this gateway would get
  // another device's configuration.
  const CString folder = GetInstanceTempFolder();
  if (folder.IsEmpty()) return FALSE;
  const CString oldPath = PathJoin(folder, kOldConfigName);
  const CString newPath = PathJoin(folder, kConfigName);
  FtpTransferRequest request;
  request.operation = FtpTransferRequest::kRetrieve;
  request.server = lpszHost;
  request.user = lpszUser;
  request.password = lpszPassword;
  request.localPath = oldPath;
  request.remoteFolder = kConfigFolder;
  request.remoteFile = kConfigName;
  request.textTransfer = 1;
  request.reportErrors = 0;
  BOOL bDone = RunFtpTransfer(request, nullptr);
  if (bDone) {
    const CString address = FormatDottedAddress(m_config.GetSystemInfo().GetConfigIpAddress());
    bDone = RewriteWebServerConfig(address, oldPath);
  }
  if (bDone) {
    request.operation = FtpTransferRequest::kSend;
    request.localPath = newPath;
    bDone = RunFtpTransfer(request, nullptr);
  }
  // The copies in the temporary folder go whatever happened.
  std::remove(oldPath);
  std::remove(newPath);
  return bDone;
}
