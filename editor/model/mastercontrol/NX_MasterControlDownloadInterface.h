// CNX_MasterControlDownloadInterface: the device command channel of the
// master-control frames and panels, which are reached over TCP rather than
// over the router link. Its one concrete form is the socket channel
// (CNX_MasterControlSocketDnldInterface).
#pragma once

#include "editor/link/NX_DownloadableDeviceInterface.h"

class CNX_MasterControlDownloadInterface : public CNX_DownloadableDeviceInterface {
 public:
  explicit CNX_MasterControlDownloadInterface(CWnd* pParent) : CNX_DownloadableDeviceInterface(pParent) {}
  ~CNX_MasterControlDownloadInterface() override = default;

  // Two hooks the channel keeps empty.
  virtual void OnTransferStarting() {}
  virtual void OnTransferEnded() {}
  // One packet out and, in request-and-reply mode, its reply into the same
  // buffer, cut to the buffer's nBufferSize bytes (the first form: to the
  // packet's length): 1 done, 0 failed.
  virtual int Transfer(BYTE* pBuffer, int nLength) = 0;
  virtual int Transfer(BYTE* pBuffer, int nLength, int nBufferSize, int* pReplyLength) = 0;
};
