// The family operations the device poll relies on: what each router family
// reads from its frames over its own channel. One interface per family,
// registered under the family's code by the family's library; the poll
// finds it by that code. Until a family registers its operations the poll
// skips that family's steps with a line on the "devicecomm" trace channel,
// and the family's devices keep the status their comparison gave.
//
// The family codes are the interface kinds of the channel factory
// (CNX_DownloadableDeviceInterface::CreateInterface): the poll opens the
// family's channel through the factory and hands it to the operations.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/WinTypes.h"

class CObject;
class CNX_AltrivonFrame;
class CNX_DownloadableDevice;
class CNX_DownloadableDeviceInterface;
class CNX_MorvessaRouter;

class CNX_PollFamily {
 public:
  enum Code { kAltrivon = 1, kMasterControl = 2, kMorvessa = 3, kPindral = 4, kStravel = 5 };

  virtual ~CNX_PollFamily() = default;

  // Registers a family's operations under its code (not owned; nullptr
  // takes them away). Codes outside 1-5 are ignored.
  static void Register(int nCode, CNX_PollFamily* pOperations);
  // The operations registered under the code; nullptr when none are.
  static CNX_PollFamily* Find(int nCode);
};

// Altrivon frames. nFrameID is the frame's answering number (its poll ID),
// which the channel addresses.
class CNX_AltrivonPollFamily : public CNX_PollFamily {
 public:
  // 1 when a CRC the frame reports for its detected matrices, control cards
  // or matrix cards differs from the stored one.
  virtual int CheckDetectedConfiguration(CNX_AltrivonFrame& frame, CNX_DownloadableDeviceInterface& channel,
                                         int nFrameID) = 0;
  // The frame's state word; 6 when it cannot be read.
  virtual int QueryFrameState(CNX_DownloadableDeviceInterface& channel, int nFrameID) = 0;
  virtual void ClearFrameState(CNX_DownloadableDeviceInterface& channel, int nFrameID, WORD wValue) = 0;
  // Reads the detected parts that differ; non-zero on failure.
  virtual int UploadDetectedConfiguration(CNX_AltrivonFrame& frame, CNX_DownloadableDeviceInterface& channel,
                                          int nFrameID) = 0;
  // Reads the frame's whole detected configuration; non-zero on failure.
  virtual int PollFrame(CNX_AltrivonFrame& frame, CNX_DownloadableDeviceInterface& channel, int nFrameID) = 0;
  // Reads the frame's programmed configuration.
  virtual int RetrieveProgrammedConfiguration(CNX_AltrivonFrame& frame, CNX_DownloadableDeviceInterface& channel,
                                              int nFrameID) = 0;
  // Asks the frame for its combiner-system ID and stores it; 1 when the
  // frame gave one, else 0.
  virtual int QueryCombinerSystemID(CNX_AltrivonFrame& frame, CNX_DownloadableDeviceInterface& channel,
                                    int nFrameID) = 0;
};

// Morvessa frames: reads the frame's configuration (only what changed when
// bChangedOnly) and returns the poll status code the frame gets. Objects it
// hands back go into owned, which the poll keeps until it ends.
class CNX_MorvessaPollFamily : public CNX_PollFamily {
 public:
  virtual int Poll(CNX_MorvessaRouter& frame, CNX_DownloadableDeviceInterface& channel,
                   std::vector<std::unique_ptr<CObject>>& owned, BOOL bChangedOnly) = 0;
};

// Stravel frames (device type 0x4B): as the Morvessa poll, without handed
// back objects.
class CNX_StravelPollFamily : public CNX_PollFamily {
 public:
  virtual int Upload(CNX_DownloadableDevice& frame, CNX_DownloadableDeviceInterface& channel, BOOL bChangedOnly) = 0;
};

// Pindral gateways (device type 0x4A). The operations address the channel to
// the gateway's frame ID themselves.
class CNX_PindralPollFamily : public CNX_PollFamily {
 public:
  virtual int Upload(CNX_DownloadableDevice& gateway, CNX_DownloadableDeviceInterface& channel,
                     BOOL bChangedOnly) = 0;
};

// Master-control frames (device type 0x33): reads the frame's configuration
// over its socket channel, telling the progress window (may be 0) its
// stages. 0 success, -4 the frame is not reachable, any other value a
// failure.
class CNX_MasterControlPollFamily : public CNX_PollFamily {
 public:
  virtual int QueryConfiguration(CNX_DownloadableDevice& frame, CNX_DownloadableDeviceInterface& channel,
                                 HWND hProgress) = 0;
};
