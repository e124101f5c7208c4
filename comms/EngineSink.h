// What the router link tells the engine. The link knows nothing of windows
// or of the router image: it hands each report to this interface, and the
// engine turns it into its notifications. Calls come on the thread that
// drives the link (Open, Pump, the sends), possibly from inside a send that
// waits for its answer.
#pragma once

namespace norvex {

// Codes passed to IEngineSink::LinkEvent. The progress codes are the
// engine's "RTTE_InitError" status codes and go out unchanged; the others
// are link events the engine turns into its own messages.
enum LinkCode : int {
  kLinkNotOpened = 2,       // communications not opened (or a modem's line is gone for good)
  kLinkNoAnswer = 7,        // the devices did not answer the first probe
  kLinkHangingUp = 11,      // the modem is being hung up
  kLinkReady = 100,         // the devices answered the first probe (also at once in demo mode)
  kLinkOpening = 200,       // opening the port; lParam = one-based IP index, 0 when not IP
  kLinkPortOpen = 201,      // the port is open
  kLinkConnecting = 210,    // waiting for the devices' first answer
  kLinkReconnected = 211,   // lParam = zero-based index of the entry reached (0 when not IP)
  kLinkReconnecting = 212,  // lParam = zero-based index of the entry lost (0 when not IP)
  kLinkDialing = 1000,      // the modem dials; lParam = attempt, counted from 1 ("RTTE_Dialing")
  kLinkConnection = 1001,   // connection state changed; lParam = 1 up, 0 down ("RTTE_ConnectionChanged")
};

// The engine side of the link.
class IEngineSink {
 public:
  virtual ~IEngineSink() = default;
  // The router reports a physical crosspoint (source -1 = disconnected).
  virtual void ReportCrosspoint(int level, int physDst, int physSrc) = 0;
  // The router reports a lock or protect change of one destination.
  virtual void ReportLock(int level, int dst, int owner, int on) = 0;
  virtual void ReportProtect(int level, int dst, int owner, int on) = 0;
  // Signal presence of a source ("SrcParamStatusChanged").
  virtual void ReportSourceParam(int level, int src, int value) = 0;
  // A parameter of a destination ("DestParamStatusChanged").
  virtual void ReportDestinationParam(int /*level*/, int /*dst*/, int /*value*/) {}
  // A device restarted ("DeviceReboot"); kind 2: back within a second.
  virtual void ReportReboot(int /*unit*/, int /*kind*/) {}
  // The router's name for a control point (lock owner names).
  virtual void ReportOwnerName(int /*owner*/, const char* /*name*/) {}
  // Every sound line received, before it is parsed (text forwarding).
  virtual void ForwardText(const char* line) = 0;
  // Progress, dialling and connection events; see LinkCode.
  virtual void LinkEvent(int code, long lParam) = 0;
  // Any sound line arrived: the router is alive (the engine's watchdog).
  virtual void ReplySeen() {}
  // The router answered a keep-alive ("? n").
  virtual void KeepAliveAnswered(int /*number*/) {}
  // The router refused one level of a take ("F!"): the reason (see
  // RefusalReason in Dialect.h) and the owner of the hold (0xFFFF none).
  virtual void ReportTakeRefused(int /*level*/, int /*dst*/, int /*reason*/, int /*holder*/) {}
  // The router answered "Q?": the answers to the queries before it are in.
  virtual void QueryAnswered() {}
  // A send waits for the router's answer; called between short reads, so
  // the engine can serve its other clients meanwhile. A call made here may
  // use the link again (its sends then nest inside the waiting one).
  virtual void WaitingForRouter() {}
  // The line's descriptor was opened, and is about to be closed: the engine
  // watches it so that what the router sends is read (Pump) as soon as it
  // arrives rather than on the next tick of the timer.
  virtual void LineOpened(int /*fd*/) {}
  virtual void LineClosing(int /*fd*/) {}
};

}  // namespace norvex
