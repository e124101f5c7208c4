// CNX_TieLineProgress: the owner window of a tie-line connections manager,
// as the manager sees it. The document or the main window implements it:
// it shows "Optimizing thread %d of %d..." (message 1341 with a step and
// a total), "Updating Meshline..." (1341 with both 0) and "Saving Meshline
// Database..." (1342), and pumps the message queue between the passes of
// a long rebuild so that the progress window stays painted.
#pragma once

class CNX_TieLineProgress {
 public:
  static constexpr unsigned kProgressMessage = 1341;
  static constexpr unsigned kSavingMessage = 1342;

  virtual ~CNX_TieLineProgress() = default;
  // Message 1341: step nStep of nTotal; both 0 while tie lines are written
  // back into the frames.
  virtual void OnTieLineProgress(int nStep, int nTotal) = 0;
  // Message 1342: the tie-line connections file is being saved.
  virtual void OnTieLineSaving() = 0;
  // Removes and dispatches the messages waiting in the queue.
  virtual void PumpMessages() = 0;
};
