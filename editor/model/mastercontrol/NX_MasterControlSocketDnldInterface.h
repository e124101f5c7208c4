// CNX_MasterControlSocketDnldInterface: the socket channel to one
// master-control frame or panel. It carries fixed packets through a socket
// transaction: mode 0 (frames) sends 64-byte packets and waits for each
// reply (at most 128 bytes); mode 1 (panels) sends 32-byte packets without
// waiting, and the replies arrive on their own as message 0x5C2, which the
// channel hands to its receiver (without one they are dropped).
//
// A transfer makes at most three attempts: an attempt without a reply
// closes the socket and the next one connects afresh; a peer that cannot
// be connected to ends the transfer after the first attempt. Every
// successful exchange tells the notify window (WM_DEVICE_COMMAND_SENT).
// Failures are only reported as 0; the channel shows nothing itself.
//
// The frames and panels listen on TCP port 5002; the profile's
// "DeviceNetwork" "MasterControlPort" points the channel elsewhere (tests,
// the demo). Registered as the channel of interface kind 2 by
// RegisterMasterControlInterface.
#pragma once

#include <memory>

#include "editor/model/mastercontrol/NX_MasterControlDownloadInterface.h"

class CNX_SocketTransaction;
class CNX_MasterControlReplyReceiver;

class CNX_MasterControlSocketDnldInterface : public CNX_MasterControlDownloadInterface {
 public:
  static constexpr int kInterfaceKind = 2;
  static constexpr int kDefaultPort = 5002;
  static constexpr int kAttempts = 3;
  // Posted by the transaction in mode 1 when a reply arrived (0x5C2).
  static constexpr UINT WM_ASYNC_REPLY = 0x5C2;

  explicit CNX_MasterControlSocketDnldInterface(CWnd* pParent);
  ~CNX_MasterControlSocketDnldInterface() override;

  // The port of the frames and panels: the profile's "DeviceNetwork"
  // "MasterControlPort", 5002 when unset or not a port.
  static int GetMasterControlPort();

  // Aims the channel at an address (first octet in the lowest byte) and
  // port, dropping the current socket; mode 0 or 1 is taken, other values
  // leave it. No connection is made yet.
  void Open(DWORD dwAddress, int nPort, int nMode);
  int Transfer(BYTE* pBuffer, int nLength) override;
  int Transfer(BYTE* pBuffer, int nLength, int nBufferSize, int* pReplyLength) override;
  // Connects; true when connected.
  BOOL Reconnect();
  void Close();
  // 0 or 1 into the channel only (the transaction keeps the mode Open gave
  // it); other values are ignored.
  virtual void SetTransferMode(int nMode);
  virtual BOOL IsTransferAborted() const { return IsAborted(); }
  int GetTransferMode() const { return m_nTransferMode; }
  void SetReceiver(CNX_MasterControlReplyReceiver* pReceiver) { m_pReceiver = pReceiver; }
  // The address set by Open (0 before).
  DWORD GetAddress() const;
  // Attempts made by the last transfer.
  int GetRetryCount() const { return m_nRetryCount; }
  // The handler of message 0x5C2: passes the transaction's last reply to the
  // receiver; 1 when there was one to tell, else 0.
  int OnAsyncReply();

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  class Owner;
  std::unique_ptr<Owner> m_pOwner;
  std::unique_ptr<CNX_SocketTransaction> m_pTransaction;
  int m_nRetryCount = 0;
  int m_nTransferMode = 0;
  CNX_MasterControlReplyReceiver* m_pReceiver = nullptr;
};

// Registers the socket channel as the creator of interface kind 2. Calling
// it again does nothing more.
void RegisterMasterControlInterface();
