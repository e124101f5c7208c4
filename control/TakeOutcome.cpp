/*
 * Turns an engine result into an outcome code, and that code into the text of the box, where null
 * means no box; TakeOutcomeAsksToConnect then singles out the box that is a question.
 */
#include "control/TakeOutcome.h"

const char* const kTakeNoResponseText =
    "The Router Failed to Respond to the Take Command! Check your Cables and Try Again.";
const char* const kTakeNotConnectedText = "The Router is not Connected! Do you want to connect it?";
const char* const kTakeUnknownErrorText = "An unknown error has occurred, the router failed to respond!";
const char* const kTakeNoSharedLevelText =
    "The Source and the Destination share no Level of this Take! The Take was not sent.";
const char* const kTakeNotSentText = "The Router could not be Connected! The take was not sent.";

int TakeOutcomeFromResult(int rc, int reportSuccess, int* accepted) {
  // Cleared ahead of the returns, so a failed take leaves 0 even where the caller's variable held
  // 1. The pointer may be null.
  if (accepted) *accepted = 0;
  if (rc == -73) return TAKE_NO_RESPONSE;
  if (rc == -6) return TAKE_NOT_CONNECTED;
  if (rc != 0) return TAKE_FAILED;
  // With rc 0, a nonzero reportSuccess gives TAKE_DONE_REPORTED and leaves *accepted at 0; zero
  // gives TAKE_DONE and sets it to 1.
  if (reportSuccess) return TAKE_DONE_REPORTED;
  if (accepted) *accepted = 1;
  return TAKE_DONE;
}

const char* TakeOutcomeText(int outcome) {
  switch (outcome) {
    case TAKE_NO_RESPONSE:
      return kTakeNoResponseText;
    case TAKE_NOT_CONNECTED:
      return kTakeNotConnectedText;
    case TAKE_NO_SHARED_LEVEL:
      return kTakeNoSharedLevelText;
    case TAKE_DONE:
    case TAKE_LOCKED:
    case TAKE_PROTECTED_BY_OTHER:
    case TAKE_DONE_REPORTED:
      return nullptr;
    default:
      // TAKE_FAILED and any outcome the panel does not know.
      return kTakeUnknownErrorText;
  }
}

bool TakeOutcomeAsksToConnect(int outcome) { return outcome == TAKE_NOT_CONNECTED; }
