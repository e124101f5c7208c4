// CCommSettingsHost: what the communication dialogs ask of the open
// document and of the main frame around it, without knowing either: the
// engine's link settings and host address table through the document's
// forwarders, the document's modified mark, the key the document gives the
// engine, the workstation launch and the main frame's connection panes.
//
// The editor's shell installs its host while the main frame exists
// (SetCommSettingsHost). Without one, and for every call a host does not
// override, the answers are those of a document that is not attached to
// the engine: getters 0 or empty (FALSE), setters do nothing (FALSE).
//
// Setters follow the document's rule: they pass the value to the engine
// with the document's key and mark the document modified; TRUE when done.
#pragma once

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CCommSettingsHost {
 public:
  virtual ~CCommSettingsHost() = default;

  // ---- reading the engine's settings
  virtual BOOL IsDemoMode() const { return FALSE; }
  // 0 serial, 1 modem, 2 IP.
  virtual int GetConnectionType() const { return 0; }
  virtual int GetBaudRateCode() const { return 0; }
  // The port number minus 1 (0 for COM1).
  virtual int GetCommPort() const { return 0; }
  virtual BOOL GetPhoneNumber(CString& strNumber) const;
  virtual BOOL GetModemInitString(CString& strText) const;
  // TRUE for pulse dialling.
  virtual BOOL GetDialMode() const { return FALSE; }
  virtual int GetMaxRetries() const { return 0; }
  virtual int GetWaitPeriod() const { return 0; }
  virtual int GetPausePeriod() const { return 0; }
  virtual int GetWaitAfterConnect() const { return 0; }
  virtual BOOL GetIpFailover(int& nFailover) const;
  virtual BOOL GetIpRetries(int& nRetries) const;
  virtual BOOL GetIpAddressCount(int& nCount) const;
  virtual BOOL GetIpAddress(CString& strAddress, int nEntry) const;

  // ---- writing them
  virtual BOOL SetConnectionType(int /*nType*/) { return FALSE; }
  virtual BOOL SetDemoMode(BOOL /*bDemo*/) { return FALSE; }
  // Zero-based: the engine gets the index plus 1.
  virtual BOOL SetCommPort(int /*nPortIndex*/) { return FALSE; }
  virtual BOOL SetBaudRateCode(int /*nCode*/) { return FALSE; }
  virtual BOOL SetPhoneNumber(LPCSTR /*lpszNumber*/) { return FALSE; }
  virtual BOOL SetModemInitString(LPCSTR /*lpszText*/) { return FALSE; }
  virtual BOOL SetDialMode(BOOL /*bPulse*/) { return FALSE; }
  virtual BOOL SetMaxRetries(int /*n*/) { return FALSE; }
  virtual BOOL SetWaitPeriod(int /*n*/) { return FALSE; }
  virtual BOOL SetPausePeriod(int /*n*/) { return FALSE; }
  virtual BOOL SetWaitAfterConnect(int /*n*/) { return FALSE; }
  virtual BOOL SetIpFailover(BOOL /*bFailover*/) { return FALSE; }
  virtual BOOL SetIpRetries(int /*nRetries*/) { return FALSE; }
  virtual BOOL ClearIpAddresses() { return FALSE; }
  virtual BOOL AddIpAddress(LPCSTR /*lpszAddress*/) { return FALSE; }
  // The same two settings for the length of an operation that puts them
  // back itself: the document is not marked modified.
  virtual BOOL ApplyIpFailover(BOOL /*bFailover*/) { return FALSE; }
  virtual BOOL ApplyIpRetries(int /*nRetries*/) { return FALSE; }

  // ---- the document and the program around it
  virtual void SetModifiedFlag(BOOL /*bModified*/) {}
  // The key the document gives every engine setter (the main window).
  virtual HWND GetEngineKey() const { return 0; }
  // The operation of a workstation launch; 0 for an ordinary start.
  virtual int GetWorkstationOperation() const { return 0; }
  // Refreshes the main frame's two connection panes.
  virtual void UpdateConnectionPanes() {}
  // The window the main frame forwards the engine's router-link notices to
  // (message 1091 with the notice's parameters); 0: none.
  virtual void SetLinkNoticeReceiver(HWND /*hWnd*/) {}
};

// The host of the running program: the installed one, else one that
// answers as a document without an engine.
CCommSettingsHost& GetCommSettingsHost();
// Installs pHost (null: none); returns the one installed before. The
// installer keeps ownership.
CCommSettingsHost* SetCommSettingsHost(CCommSettingsHost* pHost);
