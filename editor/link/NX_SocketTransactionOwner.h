// What a socket transaction needs of its owner (the master-control socket
// download interface): the window told when a reply arrives in post mode,
// and the transfer mode that sets the block size and the reply frames.
#pragma once

class CWnd;

class CNX_SocketTransactionOwner {
 public:
  virtual ~CNX_SocketTransactionOwner() = default;
  // The window that receives message 1474 (may be null).
  virtual CWnd* GetTransactionWindow() = 0;
  // 1: panels (32-byte blocks); anything else: frames (64-byte blocks).
  virtual int GetTransferMode() = 0;
};
