// Watches a dialog from a platform timer while it runs: keeps every new
// text of one of its controls that it samples, counts the ticks (they show
// that the message loop is served) and lets a test act at a moment of its
// choosing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"

namespace devicecomm_test {

class DialogRecorder {
 public:
  DialogRecorder(CDialog& dlg, int controlId);
  ~DialogRecorder();
  DialogRecorder(const DialogRecorder&) = delete;
  DialogRecorder& operator=(const DialogRecorder&) = delete;

  // Runs on every tick while the dialog is up (it must not replace itself).
  std::function<void(DialogRecorder&)> onTick;
  std::vector<std::string> texts;
  int ticks = 0;
  // The text now (the last one seen).
  std::string Last() const { return texts.empty() ? std::string() : texts.back(); }
  bool Saw(const std::string& text) const;
  bool SawContaining(const std::string& fragment) const;
  CDialog& Dialog() { return m_dlg; }
  // Presses "Cancel" as the user would (posted, so it arrives from the loop).
  void PressCancel();
  // Keeps the control's text now when it is new. The timer does this on
  // every tick; a text set and replaced between two ticks (a dialog that
  // does all its work before the first one) is only seen when the test
  // samples at that moment too: when the dialog is announced, its
  // initialisation is done and its loop has not yet run.
  void Sample();

 private:
  static void Tick(HWND, UINT, UINT_PTR, DWORD);
  CDialog& m_dlg;
  int m_id;
  UINT_PTR m_timer = 0;
};

}  // namespace devicecomm_test
