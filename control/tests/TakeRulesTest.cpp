// The rules a take goes by without any window: how engine results become
// outcomes and boxes, the lock error texts of every case, and the undo
// history's depth.
#include <gtest/gtest.h>

#include <string>

#include "control/LockErrorPrompt.h"
#include "control/TakeOutcome.h"
#include "control/TakeUndoHistory.h"

namespace {

// ---- outcomes

TEST(TakeOutcomeTest, EngineResultsBecomeOutcomesAndEveryFailureShowsABox) {
  struct Case {
    int rc;
    int reportSuccess;
    int outcome;
    int accepted;
    const char* text;  // null: no box
  };
  // A result of 0 splits on reportSuccess: with 0 it is TAKE_DONE and accepted, with 1 it is
  // TAKE_DONE_REPORTED and accepted is 0. The -72 row sets reportSuccess to 1 to show that the
  // flag cannot turn a failure into a reported success.
  const Case cases[] = {
      {0, 0, TAKE_DONE, 1, nullptr},
      {0, 1, TAKE_DONE_REPORTED, 0, nullptr},
      {-73, 0, TAKE_NO_RESPONSE, 0,
       "The Router Failed to Respond to the Take Command! Check your Cables and Try Again."},
      {-6, 0, TAKE_NOT_CONNECTED, 0, "The Router is not Connected! Do you want to connect it?"},
      // Any other result is a failure and must never pass for success.
      {-2, 0, TAKE_FAILED, 0, "An unknown error has occurred, the router failed to respond!"},
      {-72, 1, TAKE_FAILED, 0, "An unknown error has occurred, the router failed to respond!"},
      {5, 0, TAKE_FAILED, 0, "An unknown error has occurred, the router failed to respond!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rc);
    // No row expects -1, so a call that left accepted unwritten would fail the check.
    int accepted = -1;
    const int outcome = TakeOutcomeFromResult(c.rc, c.reportSuccess, &accepted);
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(accepted, c.accepted);
    const char* text = TakeOutcomeText(outcome);
    // The null rows compare the pointer itself, so an empty string would fail there.
    if (c.text)
      EXPECT_STREQ(text, c.text);
    else
      EXPECT_EQ(text, nullptr);
  }
  // No row of the table leads to these two outcomes, and they have no fixed text of their own.
  EXPECT_EQ(TakeOutcomeText(TAKE_LOCKED), nullptr);
  EXPECT_EQ(TakeOutcomeText(TAKE_PROTECTED_BY_OTHER), nullptr);
  // Outcome 9 gets the same text as TAKE_FAILED. A null here would mean no box, and the failure
  // would go unseen.
  EXPECT_STREQ(TakeOutcomeText(9), "An unknown error has occurred, the router failed to respond!");
  EXPECT_TRUE(TakeOutcomeAsksToConnect(TAKE_NOT_CONNECTED));
  EXPECT_FALSE(TakeOutcomeAsksToConnect(TAKE_NO_RESPONSE));
}

// ---- lock error prompts

constexpr const char* kIgnoreLock =
    "\r\n\nIf you press the Ignore Lock button, the pending operation will be performed and the destination will "
    "remain locked. Press the UnLock button to remove the lock permanently.";
// Differs from kIgnoreLock in the button it names and in the state that outlasts the operation, so
// a prompt that joined the wrong tail would fail the comparison.
constexpr const char* kOverRide =
    "\r\n\nIf you press the OverRide button, the pending operation will be performed and the destination will "
    "remain protected. Press the UnLock button to leave the destination unprotected.";

struct PromptCase {
  const char* what;
  LockErrorPrompt prompt;
  std::string text;
  unsigned icon;
  int overrideEnabled;
  int unlockEnabled;
};

TEST(LockErrorPromptTest, TextsAndButtonsOfEveryCase) {
  // Icon 152 goes with the LOCKED texts and 36 with the PROTECTED ones. In the take prompts both
  // buttons go on and off together, and one's own lock switches them on even when override is
  // false. The held prompts keep the override button off and let the last argument decide the
  // unlock button; a null owner drops the "by" part.
  const PromptCase cases[] = {
      {"own lock, even without override", TakeLockedPrompt(true, "Desk", false),
       std::string("You have this destination LOCKED. ") + kIgnoreLock, 152, 1, 1},
      {"another's lock", TakeLockedPrompt(false, "Bravo", false), "This destination has been LOCKED by Bravo.", 152, 0,
       0},
      {"another's lock with override", TakeLockedPrompt(false, "Bravo", true),
       std::string("This destination has been LOCKED by Bravo.") + kIgnoreLock, 152, 1, 1},
      {"another's protect", TakeProtectedPrompt("Bravo", false), "This destination has been PROTECTED by Bravo.", 36,
       0, 0},
      {"another's protect with override", TakeProtectedPrompt("Bravo", true),
       std::string("This destination has been PROTECTED by Bravo.") + kOverRide, 36, 1, 1},
      {"locking a held destination", LockHeldPrompt("VTR 1", "Bravo", false),
       "Destination VTR 1 has been LOCKED by Bravo. That panel is the only one that can change this Lock!", 152, 0, 0},
      {"locking a held destination, owner unknown", LockHeldPrompt("VTR 1", nullptr, true),
       "Destination VTR 1 has been LOCKED. \r\n\nIf you press the UnLock button, you will override the other panel "
       "and remove the lock.",
       152, 0, 1},
      {"protecting a locked destination", ProtectHeldPrompt(true, "VTR 2", "Bravo", false),
       "Destination VTR 2 has been LOCKED by Bravo. That panel is the only one that can remove this lock!", 152, 0, 0},
      {"protecting a locked destination with override", ProtectHeldPrompt(true, "VTR 2", "Bravo", true),
       "Destination VTR 2 has been LOCKED by Bravo. \r\n\nPress the UnLock button to remove its lock.", 152, 0, 1},
      {"protecting another's protect", ProtectHeldPrompt(false, "VTR 3", nullptr, false),
       "Destination VTR 3 has been PROTECTED. That panel is the only one that can remove this protect!", 36, 0, 0},
      {"protecting another's protect with override", ProtectHeldPrompt(false, "VTR 3", "Bravo", true),
       "Destination VTR 3 has been PROTECTED by Bravo. \r\n\nPress the UnLock button to remove its protect.", 36, 0, 1},
  };
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(std::string(c.prompt.text.GetString()), c.text);
    EXPECT_EQ(c.prompt.icon, c.icon);
    EXPECT_EQ(c.prompt.overrideEnabled, c.overrideEnabled);
    EXPECT_EQ(c.prompt.unlockEnabled, c.unlockEnabled);
  }
}

// ---- undo history

TEST(TakeUndoHistoryTest, KeepsTheEightNewestTakes) {
  CTakeUndoHistory h;
  EXPECT_FALSE(h.HasEntries());
  for (int take = 0; take < 9; ++take) {
    // Only level 0 has a source, and it equals the take's number, so sources[0] tells below which
    // take is on top.
    const int before[8] = {take, -1, -1, -1, -1, -1, -1, -1};
    h.Remember(CNXBitFlag(1), 100 + take, before);
  }
  // Takes 0 to 8 went in, nine in all; takes 8 down to 1 must come out, which is eight.
  EXPECT_EQ(h.GetCount(), CTakeUndoHistory::kDepth);
  // Newest first; the first take fell off the bottom.
  for (int take = 8; take >= 1; --take) {
    ASSERT_TRUE(h.HasEntries());
    EXPECT_EQ(h.Top().destination, 100 + take);
    EXPECT_EQ(h.Top().sources[0], take);
    // Top leaves the entry in place; without DropTop the next round would read the same take
    // again.
    h.DropTop();
  }
  EXPECT_FALSE(h.HasEntries());
}

TEST(TakeUndoHistoryTest, LevelsWithoutASourceAndNegativeDestinationsAreNotRemembered) {
  CTakeUndoHistory h;
  const int before[8] = {4, -1, 6, -1, -1, -1, -1, 2};
  h.Remember(CNXBitFlag(0x87), -1, before);
  EXPECT_FALSE(h.HasEntries());
  // 0x87 has bits 0, 1, 2 and 7 set. before[1] is -1, so bit 1 (0x02) is dropped and 0x85 is left.
  h.Remember(CNXBitFlag(0x87), 3, before);
  ASSERT_TRUE(h.HasEntries());
  // Levels 0, 1, 2 and 7 were taken; level 1 had no source to put back.
  EXPECT_EQ(h.Top().levels.Value(), 0x85u);
  // Sources stay under their own level index and are not packed together when a level is dropped.
  EXPECT_EQ(h.Top().sources[7], 2);
  h.Clear();
  EXPECT_FALSE(h.HasEntries());
}

}  // namespace
