#include "editor/model/mastercontrol/NX_MasterControlSocketDnldInterface.h"

#include "editor/link/NX_SocketTransaction.h"
#include "editor/link/NX_SocketTransactionOwner.h"
#include "editor/model/mastercontrol/NX_MasterControlReplyReceiver.h"
#include "platform/core/Profile.h"

// The transaction's owner: the channel's window, and the mode Open gave the
// transaction (which sets its packet size).
class CNX_MasterControlSocketDnldInterface::Owner : public CNX_SocketTransactionOwner {
 public:
  explicit Owner(CNX_MasterControlSocketDnldInterface& channel) : m_channel(channel) {}
  CWnd* GetTransactionWindow() override { return &m_channel; }
  int GetTransferMode() override {
    return m_channel.m_pTransaction ? m_channel.m_pTransaction->GetPostMode() : 0;
  }

 private:
  CNX_MasterControlSocketDnldInterface& m_channel;
};

CNX_MasterControlSocketDnldInterface::CNX_MasterControlSocketDnldInterface(CWnd* pParent)
    : CNX_MasterControlDownloadInterface(pParent), m_pOwner(std::make_unique<Owner>(*this)) {
  // Replies of the asynchronous mode come as messages to this window: a
  // channel made without a parent gets a hidden window of its own.
  if (!GetSafeHwnd()) {
    CRect rc(0, 0, 1, 1);
    CreateEx(0, nullptr, "master-control channel", WS_OVERLAPPED, rc, nullptr, 0);
  }
}

CNX_MasterControlSocketDnldInterface::~CNX_MasterControlSocketDnldInterface() { m_pTransaction.reset(); }

int CNX_MasterControlSocketDnldInterface::GetMasterControlPort() {
  const int nPort = static_cast<int>(GetProfileInt("DeviceNetwork", "MasterControlPort", kDefaultPort));
  return nPort > 0 && nPort < 65536 ? nPort : kDefaultPort;
}

void CNX_MasterControlSocketDnldInterface::Open(DWORD dwAddress, int nPort, int nMode) {
  if (!m_pTransaction) m_pTransaction = std::make_unique<CNX_SocketTransaction>();
  m_pTransaction->Close();
  m_pTransaction->SetOwner(m_pOwner.get());
  m_pTransaction->SetAddress(dwAddress);
  m_pTransaction->SetPort(nPort);
  if (nMode == 0 || nMode == 1) {
    m_nTransferMode = nMode;
    m_pTransaction->SetPostMode(nMode);
  }
}

DWORD CNX_MasterControlSocketDnldInterface::GetAddress() const {
  return m_pTransaction ? m_pTransaction->GetAddress() : 0;
}

int CNX_MasterControlSocketDnldInterface::Transfer(BYTE* pBuffer, int nLength) {
  int nReply = 0;
  return Transfer(pBuffer, nLength, nLength, &nReply);
}

int CNX_MasterControlSocketDnldInterface::Transfer(BYTE* pBuffer, int nLength, int nBufferSize, int* pReplyLength) {
  m_nRetryCount = 0;
  if (!m_pTransaction) return 0;
  for (;;) {
    ++m_nRetryCount;
    const int nResult = m_pTransaction->Transact(pBuffer, nLength, nBufferSize, pReplyLength);
    if (nResult == CNX_SocketTransaction::kDone) {
      if (CWnd* pNotify = GetNotifyWindow(); pNotify && pNotify->GetSafeHwnd())
        pNotify->SendMessage(WM_DEVICE_COMMAND_SENT);
      return 1;
    }
    if (nResult == CNX_SocketTransaction::kNotConnected) return 0;
    // No reply: a fresh connection for the next attempt.
    m_pTransaction->Close();
    if (m_nRetryCount >= kAttempts || IsAborted()) return 0;
    if (!m_pTransaction->EnsureConnected()) return 0;
  }
}

BOOL CNX_MasterControlSocketDnldInterface::Reconnect() {
  if (!m_pTransaction) return FALSE;
  if (m_pTransaction->GetState() == CNX_SocketTransaction::kConnected) return TRUE;
  m_pTransaction->Close();
  return m_pTransaction->EnsureConnected() ? TRUE : FALSE;
}

void CNX_MasterControlSocketDnldInterface::Close() {
  if (m_pTransaction) m_pTransaction->Close();
}

void CNX_MasterControlSocketDnldInterface::SetTransferMode(int nMode) {
  if (nMode == 0 || nMode == 1) m_nTransferMode = nMode;
}

int CNX_MasterControlSocketDnldInterface::OnAsyncReply() {
  if (!m_pTransaction || !m_pReceiver) return 0;
  BYTE reply[CNX_SocketTransaction::kReplyBufferSize] = {0};
  int nLength = 0;
  m_pTransaction->GetReply(reply, &nLength);
  m_pReceiver->OnReply(reply, nLength);
  return 1;
}

BOOL CNX_MasterControlSocketDnldInterface::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_ASYNC_REPLY) {
    *pResult = OnAsyncReply();
    return TRUE;
  }
  return CNX_MasterControlDownloadInterface::OnWndMsg(message, wParam, lParam, pResult);
}

void RegisterMasterControlInterface() {
  CNX_DownloadableDeviceInterface::RegisterInterfaceCreator(
      CNX_MasterControlSocketDnldInterface::kInterfaceKind,
      [](CWnd* pParent) -> CNX_DownloadableDeviceInterface* { return new CNX_MasterControlSocketDnldInterface(pParent); });
}
