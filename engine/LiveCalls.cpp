// Client stubs of the live calls: status registration, takes, queries and
// polls, locks and protects, text forwarding and free router commands. Each
// packs its arguments into a request to the host. Without a host a call
// answers -6 (codes), 0 (flags) or -2 (owners).

#include <cstring>
#include <string>
#include <vector>

#include "engine/EngineCodes.h"
#include "engine/HostWatch.h"
#include "engine/MandatedWaits.h"
#include "engine/RequestChannel.h"
#include "engine/RequestCodes.h"
#include "engine/RouterEngine.h"
#include "engine/server/EngineServer.h"
#include "engine/server/LiveRouter.h"
#include "platform/core/Clock.h"

namespace {

// Both calls share one payload: kLevels level values, then destination, on and allOwners, in that
// order; the code alone tells the host which call is meant. Null levels are refused before
// anything is sent.
int LockOrProtect(int code, HWND hwnd, const int levels[16], int destination, int on, int allOwners) {
  if (!levels) return engine::kOutOfRange;
  return engine::ReplyCode(engine::EngineCall(
      code, hwnd, engine::RequestArgs().Ints(levels, engine::kLevels).Int(destination).Int(on).Int(allOwners).bytes));
}

}  // namespace

// ---- live status, takes and router status

int EnableStatusNotify(HWND hwnd, int ownerId, const char* ownerName) {
  // A null name passes this test and goes out as an empty text; one over 1024 bytes ends the call
  // before an attach is tried.
  if (engine::SentTextTooLong(ownerName)) return 0;
  // A window whose host died attaches again first (a new host starts with
  // the same database and posts "RTTE_DBChanged", so the window redraws).
  std::string path;
  // IsLost fills path only when it returns true, and the attach runs only then. A failed attach
  // answers 0 without sending the registration.
  if (engine::CHostWatch::IsLost(hwnd, &path) && !OpenEngineSession(path.c_str(), hwnd)) return 0;
  return engine::ReplyOrZero(engine::EngineCall(engine::kReqEnableStatusNotify, hwnd,
                                                engine::RequestArgs().Int(ownerId).Text(ownerName).bytes));
}

// The reply is dropped, so the caller cannot tell whether a host took the request.
void DisableStatusNotify(HWND hwnd) { engine::EngineCall(engine::kReqDisableStatusNotify, hwnd); }

int LogicalTake(const int levels[16], int destination, int source, HWND hwnd, int override) {
  if (!levels) return engine::kOutOfRange;
  // Levels go first, then destination, source and override; the host must read them in this same
  // order.
  return engine::ReplyCode(engine::EngineCall(
      engine::kReqLogicalTake, hwnd,
      engine::RequestArgs().Ints(levels, engine::kLevels).Int(destination).Int(source).Int(override).bytes));
}

int QueryDestination(HWND hwnd, int level, int destination) {
  const engine::Reply r =
      engine::EngineCall(engine::kReqQueryDestination, hwnd, engine::RequestArgs().Int(level).Int(destination).bytes);
  // An undelivered request reads as kNotFound here, not as the kNotConnected that ReplyCode would
  // give.
  return r.delivered ? r.result : engine::kNotFound;
}

int PollRouter(HWND hwnd) { return engine::ReplyOrZero(engine::EngineCall(engine::kReqPollRouter, hwnd)); }
int RepollRouter(HWND hwnd) { return engine::ReplyOrZero(engine::EngineCall(engine::kReqRepollRouter, hwnd)); }
int RequestAllRouterStatus(HWND hwnd) {
  return engine::ReplyOrZero(engine::EngineCall(engine::kReqRequestAllRouterStatus, hwnd));
}
void DisconnectAllClients() { engine::EngineCall(engine::kReqDisconnectAllClients, 0); }

int ReportCrosspoint(int level, int physicalDestination, int physicalSource) {
  // Works on the server object that Server() gives and sends no request over the channel; without
  // that object the answer is kNotConnected.
  engine::CEngineServer* server = engine::Server();
  if (!server) return engine::kNotConnected;
  const int r = server->Live().ReportPhysicalCrosspoint(level, physicalDestination, physicalSource);
  server->Live().FlushNotifications();
  return r;
}

int GetResponseTime() { return engine::ReplyOrZero(engine::EngineCall(engine::kReqGetResponseTime, 0)); }

// ---- locks and protects

int LockDestination(HWND hwnd, const int levels[16], int destination, int on, int allOwners) {
  return LockOrProtect(engine::kReqLockDestination, hwnd, levels, destination, on, allOwners);
}

int ProtectDestination(HWND hwnd, const int levels[16], int destination, int on, int allOwners) {
  return LockOrProtect(engine::kReqProtectDestination, hwnd, levels, destination, on, allOwners);
}

int IsLogDestLocked2(HWND hwnd, int destination) {
  return engine::ReplyOrZero(
      engine::EngineCall(engine::kReqIsLogDestLocked2, hwnd, engine::RequestArgs().Int(destination).bytes));
}

int IsLogDestProtected2(HWND hwnd, int destination) {
  return engine::ReplyOrZero(
      engine::EngineCall(engine::kReqIsLogDestProtected2, hwnd, engine::RequestArgs().Int(destination).bytes));
}

int GetLockProtOwner2(HWND hwnd, int destination) {
  const engine::Reply r =
      engine::EngineCall(engine::kReqGetLockProtOwner2, hwnd, engine::RequestArgs().Int(destination).bytes);
  return r.delivered ? r.result : -2;
}

int GetLockOwnerName(int ownerId, char* out) {
  if (!out) return 0;
  // Emptied first, so each later failure leaves a terminated empty string in out.
  out[0] = 0;
  const engine::Reply r = engine::EngineCall(engine::kReqGetLockOwnerName, 0, engine::RequestArgs().Int(ownerId).bytes);
  if (!r.delivered || r.result != 1) return 0;
  engine::PayloadReader in = r.Reader();
  // Text refuses more than kOwnerNameChars bytes, so out must have room for that many plus the
  // terminator.
  const std::string name = in.Text(engine::kOwnerNameChars);
  if (!in.Ok()) return 0;
  std::memcpy(out, name.c_str(), name.size() + 1);
  return 1;
}

// ---- router commands and text forwarding

int SendRouterCommand(const char* line, const char* expectedReply, int flags) {
  // A null line is refused, but a null expectedReply is allowed and is sent as an empty text.
  if (!line || engine::SentTextTooLong(line) || engine::SentTextTooLong(expectedReply)) return 0;
  const engine::Reply r = engine::EngineCall(engine::kReqSendRouterCommand, 0,
                                             engine::RequestArgs().Text(line).Text(expectedReply).Int(flags).bytes);
  if (!r.delivered) return 0;
  engine::PayloadReader in = r.Reader();
  // The first out value is the response time. With 900, Sleep gets 300 and 300 is tallied; 0 or
  // 5001 gives no pause. An empty payload makes Int return 0 and Ok false, so nothing is slept and
  // r.result is still returned.
  const int responseTime = in.Int();
  // The router needs a moment before the next line; every caller relies on
  // this pause.
  if (in.Ok() && responseTime > 0 && responseTime <= 5000) {
    Sleep(static_cast<DWORD>(responseTime / 3));
    // The division drops the remainder: a response time of 2 gives 0, which AddMandatedWait
    // ignores.
    AddMandatedWait(responseTime / 3);
  }
  return r.result;
}

int EnableTextForwarding(HWND hwnd) {
  return engine::ReplyCode(engine::EngineCall(engine::kReqEnableTextForwarding, hwnd));
}

int DisableTextForwarding(HWND hwnd) {
  engine::EngineCall(engine::kReqDisableTextForwarding, hwnd);
  // Answers kOk whether or not the request was delivered.
  return engine::kOk;
}
