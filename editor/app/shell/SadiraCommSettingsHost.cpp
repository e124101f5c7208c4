/*
 * Passes the communication dialogs' reads and changes on to the open document, and their display
 * requests to the main frame. No setting is cached here, so a read after a change is answered by
 * the document itself. The document pointer comes from a reference and is used unchecked; the
 * frame pointer may be null and is tested before use. Neither is owned, so both must outlive this
 * object.
 */
#include "editor/app/shell/SadiraCommSettingsHost.h"

#include "editor/app/shell/MainFrame.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"

BOOL CSadiraCommSettingsHost::IsDemoMode() const { return m_pDoc->IsDemoMode(); }
int CSadiraCommSettingsHost::GetConnectionType() const { return m_pDoc->GetConnectionType(); }
int CSadiraCommSettingsHost::GetBaudRateCode() const { return m_pDoc->GetBaudRateCode(); }
int CSadiraCommSettingsHost::GetCommPort() const { return m_pDoc->GetCommPort(); }
// The caller's variable goes straight to the document and is not cleared here, so the BOOL result
// has to be checked before the text is used.
BOOL CSadiraCommSettingsHost::GetPhoneNumber(CString& s) const { return m_pDoc->GetPhoneNumber(s); }
BOOL CSadiraCommSettingsHost::GetModemInitString(CString& s) const { return m_pDoc->GetModemInitString(s); }
BOOL CSadiraCommSettingsHost::GetDialMode() const { return m_pDoc->GetDialMode(); }
int CSadiraCommSettingsHost::GetMaxRetries() const { return m_pDoc->GetMaxRetries(); }
int CSadiraCommSettingsHost::GetWaitPeriod() const { return m_pDoc->GetWaitPeriod(); }
int CSadiraCommSettingsHost::GetPausePeriod() const { return m_pDoc->GetPausePeriod(); }
int CSadiraCommSettingsHost::GetWaitAfterConnect() const { return m_pDoc->GetWaitAfterConnect(); }
BOOL CSadiraCommSettingsHost::GetIpFailover(int& n) const { return m_pDoc->GetIpFailover(n); }
BOOL CSadiraCommSettingsHost::GetIpRetries(int& n) const { return m_pDoc->GetIpRetries(n); }
BOOL CSadiraCommSettingsHost::GetIpAddressCount(int& n) const { return m_pDoc->GetIpAddressCount(n); }
// nEntry is passed on without a range check.
BOOL CSadiraCommSettingsHost::GetIpAddress(CString& s, int nEntry) const { return m_pDoc->GetIpAddress(s, nEntry); }

BOOL CSadiraCommSettingsHost::SetConnectionType(int n) { return m_pDoc->SetConnectionType(n); }
BOOL CSadiraCommSettingsHost::SetDemoMode(BOOL b) { return m_pDoc->SetDemoMode(b); }
BOOL CSadiraCommSettingsHost::SetCommPort(int n) { return m_pDoc->SetCommPort(n); }
BOOL CSadiraCommSettingsHost::SetBaudRateCode(int n) { return m_pDoc->SetBaudRateCode(n); }
BOOL CSadiraCommSettingsHost::SetPhoneNumber(LPCSTR s) { return m_pDoc->SetPhoneNumber(s); }
BOOL CSadiraCommSettingsHost::SetModemInitString(LPCSTR s) { return m_pDoc->SetModemInitString(s); }
BOOL CSadiraCommSettingsHost::SetDialMode(BOOL b) { return m_pDoc->SetDialMode(b); }
BOOL CSadiraCommSettingsHost::SetMaxRetries(int n) { return m_pDoc->SetMaxRetries(n); }
BOOL CSadiraCommSettingsHost::SetWaitPeriod(int n) { return m_pDoc->SetWaitPeriod(n); }
BOOL CSadiraCommSettingsHost::SetPausePeriod(int n) { return m_pDoc->SetPausePeriod(n); }
BOOL CSadiraCommSettingsHost::SetWaitAfterConnect(int n) { return m_pDoc->SetWaitAfterConnect(n); }
BOOL CSadiraCommSettingsHost::SetIpFailover(BOOL b) { return m_pDoc->SetIpFailover(b); }
BOOL CSadiraCommSettingsHost::SetIpRetries(int n) { return m_pDoc->SetIpRetries(n); }
BOOL CSadiraCommSettingsHost::ClearIpAddresses() { return m_pDoc->ClearIpAddresses(); }
BOOL CSadiraCommSettingsHost::AddIpAddress(LPCSTR s) { return m_pDoc->AddIpAddress(s); }

// The document's version also moves its dirty-state event: reset while there are unsaved changes,
// set once there are none.
void CSadiraCommSettingsHost::SetModifiedFlag(BOOL b) { m_pDoc->SetModifiedFlag(b); }

HWND CSadiraCommSettingsHost::GetEngineKey() const { return m_pDoc->GetMainWindowHandle(); }

// Returns the raw operation number, or 0 without an application object.
// CSadiraApp::IsWorkstationMode accepts only 1 to 4, so a 5 would come back as 5 here although
// that test says FALSE.
int CSadiraCommSettingsHost::GetWorkstationOperation() const {
  const CSadiraApp* app = GetSadiraApp();
  return app ? app->m_nTrvOperation : 0;
}

void CSadiraCommSettingsHost::UpdateConnectionPanes() {
  // A frame object can exist without its window, so the handle is tested as well as the pointer.
  if (m_pFrame && m_pFrame->GetSafeHwnd()) m_pFrame->UpdateConnectionPanes();
}

BOOL CSadiraCommSettingsHost::ApplyIpFailover(BOOL bFailover) { return m_pDoc->ApplyIpFailover(bFailover); }
BOOL CSadiraCommSettingsHost::ApplyIpRetries(int nRetries) { return m_pDoc->ApplyIpRetries(nRetries); }

void CSadiraCommSettingsHost::SetLinkNoticeReceiver(HWND hWnd) {
  // The frame holds one handle: a later call replaces the earlier receiver, and a null handle is
  // stored like any other. Only a field is written, so the frame needs no window yet.
  if (m_pFrame) m_pFrame->m_hInitErrorListener = hWnd;
}
