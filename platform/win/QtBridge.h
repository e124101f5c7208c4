// Ties the message layer to Qt's event loop when the program has made a
// QCoreApplication (or QApplication): one socket notifier on the layer's
// poll descriptor, a zero-timer for posted messages and one timer for
// WM_TIMER. Qt stays out of this header.
#pragma once

// The Qt side of the message layer (message thread only).
class CQtBridge {
 public:
  // Attaches to the current Q*Application (or notices it went away).
  // Returns true while attached.
  static bool Sync();
  static bool Attached();

  // Asks Qt to dispatch posted messages soon.
  static void SchedulePosted();
  // Arms the timer for the next WM_TIMER (-1: none).
  static void ArmTimer(int realMs);

  // Qt's exec(), exit() and processEvents().
  static int Exec();
  static void Exit(int code);
  static void ProcessEvents();
};
