// PingAddress: asks a device whether it answers before FTP or telnet are
// tried with it, so that an unreachable device is reported at once. One
// ICMP echo of "TestBuffer" and its zero byte goes out over an unprivileged
// ICMP datagram socket where the system allows it, else over a raw ICMP
// socket; where neither is allowed a TCP connection to the device's FTP port
// stands in (connected or refused both count as an answer). The way chosen
// is logged once.
#pragma once

#include "platform/core/WinTypes.h"

struct in_addr;

// One way to ask a device whether it answers.
class CPingProbe {
 public:
  virtual ~CPingProbe() = default;
  // The way's name for the log.
  virtual const char* Name() const = 0;
  // Sends the question; a descriptor that turns readable (or writable) when
  // something came back, or -1. The caller closes it.
  virtual int Send(const in_addr& to) = 0;
  // Looks at what came back on the descriptor; TRUE when it is the answer.
  virtual BOOL IsAnswer(int fd) = 0;
  // TRUE when the descriptor is watched for writing rather than reading.
  virtual BOOL WatchesWrite() const { return FALSE; }
};

// TRUE when the device at the dotted IPv4 address answered within the
// time-out (program time; callers use 1000 ms).
BOOL PingAddress(const char* address, DWORD timeoutMs);

// Puts a probe in place of the built-in choice (nullptr restores it); the
// caller keeps the probe alive while it is set.
void SetPingProbe(CPingProbe* probe);
