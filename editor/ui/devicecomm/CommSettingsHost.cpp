/*
 * Holds the installed host in one pointer and supplies the default getters that answer through a
 * reference. These clear their output before returning FALSE, so a caller that ignores the result
 * still reads 0 or an empty text.
 */
#include "editor/ui/devicecomm/CommSettingsHost.h"

namespace {

CCommSettingsHost* g_pInstalledCommSettingsHost = nullptr;

}  // namespace

BOOL CCommSettingsHost::GetPhoneNumber(CString& strNumber) const {
  strNumber.Empty();
  return FALSE;
}

BOOL CCommSettingsHost::GetModemInitString(CString& strText) const {
  strText.Empty();
  return FALSE;
}

BOOL CCommSettingsHost::GetIpFailover(int& nFailover) const {
  nFailover = 0;
  return FALSE;
}

BOOL CCommSettingsHost::GetIpRetries(int& nRetries) const {
  nRetries = 0;
  return FALSE;
}

BOOL CCommSettingsHost::GetIpAddressCount(int& nCount) const {
  nCount = 0;
  return FALSE;
}

BOOL CCommSettingsHost::GetIpAddress(CString& strAddress, int) const {
  strAddress.Empty();
  return FALSE;
}

CCommSettingsHost& GetCommSettingsHost() {
  static CCommSettingsHost detached;
  // Chosen anew on each call, so a reference kept across a later install still names the former
  // host.
  return g_pInstalledCommSettingsHost ? *g_pInstalledCommSettingsHost : detached;
}

CCommSettingsHost* SetCommSettingsHost(CCommSettingsHost* pHost) {
  CCommSettingsHost* previous = g_pInstalledCommSettingsHost;
  g_pInstalledCommSettingsHost = pHost;
  return previous;
}
