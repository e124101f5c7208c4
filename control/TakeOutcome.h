// The outcome of a take as the control program reports it, and the fixed
// texts the panel shows for each. An engine result is turned into an
// outcome once so that every panel style reports a take the same way.
#pragma once

// Outcome codes of a take.
enum TakeOutcome : int {
  TAKE_DONE = 0,
  TAKE_NO_RESPONSE = 1,       // the engine answered -73
  TAKE_NOT_CONNECTED = 2,     // the engine answered -6
  TAKE_LOCKED = 3,
  TAKE_PROTECTED_BY_OTHER = 4,
  TAKE_DONE_REPORTED = 5,     // done, and the caller asked to hear of it
  TAKE_FAILED = 6,            // any other engine result
  // Refused before anything was sent: the take makes no crosspoint, as the
  // source and the destination share none of its levels. The engine would
  // answer -73 for it, which the operator must not read as a cable fault.
  TAKE_NO_SHARED_LEVEL = 7,
};

// The outcome of a LogicalTake result; *accepted is 1 only for a take that
// went through and was not to be reported.
int TakeOutcomeFromResult(int rc, int reportSuccess, int* accepted);

// The box that reports an outcome: its text, or null for the outcomes that
// show nothing (done, locked and protected, which have their own dialog).
// Every failure shows a box: a result the panel does not know must never
// pass for a take that went through.
const char* TakeOutcomeText(int outcome);
// Whether that box asks Yes/No (the offer to connect a router).
bool TakeOutcomeAsksToConnect(int outcome);

extern const char* const kTakeNoResponseText;
extern const char* const kTakeNotConnectedText;
extern const char* const kTakeUnknownErrorText;
extern const char* const kTakeNoSharedLevelText;
// After a Yes to connect, the link did not come back in time: the take
// pressed is dropped, and the operator must hear that it never went out.
extern const char* const kTakeNotSentText;
