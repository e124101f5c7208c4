// CSadiraCommSettingsHost: the communication dialogs' way to the editor's
// document and main frame: the document's engine forwarders, its modified
// mark and engine key, the workstation launch of the application and the
// frame's connection panes. The main frame installs one while it exists.
#pragma once

#include "editor/ui/devicecomm/CommSettingsHost.h"

class CSadiraDoc;
class CMainFrame;

class CSadiraCommSettingsHost : public CCommSettingsHost {
 public:
  // The document is required; the frame may be null (no panes to refresh).
  CSadiraCommSettingsHost(CSadiraDoc& document, CMainFrame* pFrame) : m_pDoc(&document), m_pFrame(pFrame) {}

  BOOL IsDemoMode() const override;
  int GetConnectionType() const override;
  int GetBaudRateCode() const override;
  int GetCommPort() const override;
  BOOL GetPhoneNumber(CString& strNumber) const override;
  BOOL GetModemInitString(CString& strText) const override;
  BOOL GetDialMode() const override;
  int GetMaxRetries() const override;
  int GetWaitPeriod() const override;
  int GetPausePeriod() const override;
  int GetWaitAfterConnect() const override;
  BOOL GetIpFailover(int& nFailover) const override;
  BOOL GetIpRetries(int& nRetries) const override;
  BOOL GetIpAddressCount(int& nCount) const override;
  BOOL GetIpAddress(CString& strAddress, int nEntry) const override;

  BOOL SetConnectionType(int nType) override;
  BOOL SetDemoMode(BOOL bDemo) override;
  BOOL SetCommPort(int nPortIndex) override;
  BOOL SetBaudRateCode(int nCode) override;
  BOOL SetPhoneNumber(LPCSTR lpszNumber) override;
  BOOL SetModemInitString(LPCSTR lpszText) override;
  BOOL SetDialMode(BOOL bPulse) override;
  BOOL SetMaxRetries(int n) override;
  BOOL SetWaitPeriod(int n) override;
  BOOL SetPausePeriod(int n) override;
  BOOL SetWaitAfterConnect(int n) override;
  BOOL SetIpFailover(BOOL bFailover) override;
  BOOL SetIpRetries(int nRetries) override;
  BOOL ClearIpAddresses() override;
  BOOL AddIpAddress(LPCSTR lpszAddress) override;
  BOOL ApplyIpFailover(BOOL bFailover) override;
  BOOL ApplyIpRetries(int nRetries) override;

  void SetModifiedFlag(BOOL bModified) override;
  HWND GetEngineKey() const override;
  int GetWorkstationOperation() const override;
  void UpdateConnectionPanes() override;
  void SetLinkNoticeReceiver(HWND hWnd) override;

 private:
  CSadiraDoc* m_pDoc;
  CMainFrame* m_pFrame;
};
