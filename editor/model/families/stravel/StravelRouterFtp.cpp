// The FTP login of a Stravel frame and the search for an address of the
// frame that takes it, as the download, the upload and the pages that
// fetch the frame's files use them.
#include <algorithm>
#include <vector>

#include "editor/link/DevicePortSettings.h"
#include "editor/link/DevicePortSettingsList.h"
#include "editor/link/FtpClient.h"
#include "editor/link/FtpTransfer.h"
#include "editor/model/families/stravel/StravelInterface.h"
#include "editor/model/families/stravel/StravelRouter.h"

namespace {

bool IsAddressSet(const CString& address) { return !address.IsEmpty() && address != "0.0.0.0"; }

}  // namespace

int CStravelRouter::TransferFile(const FtpLogin& login, bool bSend, LPCTSTR lpszLocal, LPCTSTR lpszFolder,
                                 LPCTSTR lpszName, CString* pFailure) {
  FtpTransferRequest request;
  request.operation = bSend ? FtpTransferRequest::kSend : FtpTransferRequest::kRetrieve;
  request.server = login.host;
  request.user = login.user;
  request.password = login.password;
  request.localPath = lpszLocal != nullptr ? lpszLocal : "";
  request.remoteFolder = lpszFolder != nullptr ? lpszFolder : "";
  request.remoteFile = lpszName != nullptr ? lpszName : "";
  request.textTransfer = 1;
  request.pFailure = pFailure;
  return RunFtpTransfer(request, nullptr) ? 0 : kFailedStep;
}

void CStravelRouter::PrepareChannel(CNX_DownloadableDeviceInterface* pInterface) const {
  if (auto* pStravel = dynamic_cast<CStravelInterface*>(pInterface)) pStravel->SetFrameId(GetFrameID());
  if (pInterface != nullptr) pInterface->SetCommandFlags(4);
}

int CStravelRouter::TestFtpLogin(LPCTSTR lpszAddress, LPCTSTR lpszUser, LPCTSTR lpszPassword, CString* pFailure) {
  CFtpClient ftp;
  ftp.SetServerAddress(lpszAddress != nullptr ? lpszAddress : "");
  ftp.SetUserName(lpszUser != nullptr ? lpszUser : "");
  ftp.SetPassword(lpszPassword != nullptr ? lpszPassword : "");
  const BOOL bConnected = ftp.Connect();
  if (!bConnected && pFailure != nullptr) *pFailure = ftp.DescribeFailure();
  ftp.Disconnect();
  return bConnected ? 0 : kFailedStep;
}

BOOL CStravelRouter::FindFtpLogin(CString& strHost, CString& strUser, CString& strPassword, CString* pFailure) const {
  strHost.Empty();
  strUser.Empty();
  strPassword.Empty();
  if (m_strFTPUser.IsEmpty() || m_strFTPPassword.IsEmpty() || !m_pNetworkPorts) {
    if (pFailure != nullptr) *pFailure = "the frame has no FTP login";
    return FALSE;
  }
  std::vector<CString> candidates;
  for (const CDevicePortSettings& port : m_pNetworkPorts->GetPorts()) candidates.push_back(port.GetCurrentIPAddress());
  for (const CDevicePortSettings& port : m_pNetworkPorts->GetPorts()) candidates.push_back(port.GetConfigedIPAddress());
  // Each address tried once, with what its server did.
  CString tried;
  std::vector<CString> seen;
  for (const CString& address : candidates) {
    if (!IsAddressSet(address)) continue;
    CString failure;
    if (TestFtpLogin(address, m_strFTPUser, m_strFTPPassword, &failure) != 0) {
      if (std::find(seen.begin(), seen.end(), address) == seen.end()) {
        seen.push_back(address);
        tried += (tried.IsEmpty() ? "" : "; ") + address + ": " + failure;
      }
      continue;
    }
    strHost = address;
    strUser = m_strFTPUser;
    strPassword = m_strFTPPassword;
    return TRUE;
  }
  if (pFailure != nullptr)
    *pFailure = tried.IsEmpty() ? CString("the frame has no address")
                                : "no address of the frame took its FTP login (" + tried + ")";
  return FALSE;
}

CString CStravelRouter::FindReachableAddress() const {
  CString host, user, password;
  FindFtpLogin(host, user, password);
  return host;
}

int CStravelRouter::ListFrameAddresses(CStringArray& addresses) const {
  addresses.RemoveAll();
  if (!m_pNetworkPorts) return 0;
  for (const bool bCurrent : {true, false}) {
    for (const CDevicePortSettings& port : m_pNetworkPorts->GetPorts()) {
      const CString address = bCurrent ? port.GetCurrentIPAddress() : port.GetConfigedIPAddress();
      if (IsAddressSet(address)) addresses.Add(address);
    }
    if (addresses.GetSize() > 0) break;
  }
  return static_cast<int>(addresses.GetSize());
}

int CStravelRouter::EnsureFtpLogin(CNX_DownloadableDeviceInterface* pInterface, CString& strUser,
                                   CString& strPassword) {
  if (m_strFTPUser.IsEmpty() || m_strFTPPassword.IsEmpty()) {
    if (pInterface == nullptr) return kFailedStep;
    char user[64], password[64];
    const int nResult = pInterface->GetFtpLogin(GetFrameID(), user, password);
    if (nResult < 0) return nResult;
    m_strFTPUser = user;
    m_strFTPPassword = password;
  }
  strUser = m_strFTPUser;
  strPassword = m_strFTPPassword;
  return 0;
}

int CStravelRouter::FindListedAddress(CNX_DownloadableDeviceInterface* pInterface, const CString& strUser,
                                      const CString& strPassword, CString& strAddress) {
  auto* pStravel = dynamic_cast<CStravelInterface*>(pInterface);
  if (pStravel == nullptr) return kFailedStep;
  CStringArray addresses;
  const int nListed = pStravel->QueryAddressList(addresses);
  if (nListed != 0 && addresses.GetSize() == 0) return nListed;
  for (INT_PTR i = 0; i < addresses.GetSize(); ++i) {
    if (TestFtpLogin(addresses[i], strUser, strPassword) != 0) continue;
    strAddress = addresses[i];
    if (m_pNetworkPorts && !m_pNetworkPorts->GetPorts().empty()) {
      m_pNetworkPorts->GetPorts()[0].SetCurrentIPAddress(strAddress);
    }
    return 0;
  }
  return kFailedStep;
}

int CStravelRouter::GetLoginAndAddress(CNX_DownloadableDeviceInterface* pInterface, CString& strAddress,
                                       CString& strUser, CString& strPassword) {
  PrepareChannel(pInterface);
  strAddress.Empty();
  const int nLogin = EnsureFtpLogin(pInterface, strUser, strPassword);
  if (nLogin != 0) return nLogin;
  if (m_pNetworkPorts && !m_pNetworkPorts->GetPorts().empty()) {
    const CString current = m_pNetworkPorts->GetPorts()[0].GetCurrentIPAddress();
    if (IsAddressSet(current)) {
      strAddress = current;
      return TestFtpLogin(current, strUser, strPassword);
    }
  }
  return FindListedAddress(pInterface, strUser, strPassword, strAddress);
}

int CStravelRouter::RefreshLoginAndAddress(CNX_DownloadableDeviceInterface* pInterface, CString& strAddress,
                                           CString& strUser, CString& strPassword) {
  PrepareChannel(pInterface);
  strAddress.Empty();
  const int nLogin = EnsureFtpLogin(pInterface, strUser, strPassword);
  if (nLogin != 0) return nLogin;
  auto* pStravel = dynamic_cast<CStravelInterface*>(pInterface);
  if (pStravel != nullptr && m_pNetworkPorts && pStravel->QueryNetworkPorts(m_pNetworkPorts->GetPorts()) == 1) {
    for (CDevicePortSettings& port : m_pNetworkPorts->GetPorts()) {
      if (!IsAddressSet(port.GetConfigedIPAddress())) port.CopyCurrentToConfigured();
    }
    for (const CDevicePortSettings& port : m_pNetworkPorts->GetPorts()) {
      const CString current = port.GetCurrentIPAddress();
      if (IsAddressSet(current) && TestFtpLogin(current, strUser, strPassword) == 0) {
        strAddress = current;
        return 0;
      }
    }
  }
  return FindListedAddress(pInterface, strUser, strPassword, strAddress);
}

int CStravelRouter::FetchFileByFtp(LPCTSTR lpszLocalPath, LPCTSTR lpszRemoteFolder, LPCTSTR lpszRemoteName) const {
  FtpLogin login;
  if (!FindFtpLogin(login.host, login.user, login.password)) return kFailedStep;
  return TransferFile(login, false, lpszLocalPath, lpszRemoteFolder, lpszRemoteName);
}
