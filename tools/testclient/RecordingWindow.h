// CRecordingWindow: a hidden client window for tests. It keeps every message
// it receives (registered name, wParam, lParam, copy-data kind and bytes),
// answers the engine's "PingClientApp" unless told not to, and lets a test
// wait for a message with a time-out while the process keeps serving its
// own messages.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/WindowBase.h"

// One message as the window received it.
struct RecordedMessage {
  UINT message = 0;
  std::string name;  // the registered name; empty for plain messages
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  ULONG_PTR dataKind = 0;      // WM_COPYDATA only
  std::vector<uint8_t> data;   // WM_COPYDATA only
};

class CRecordingWindow : public CWindowBase {
 public:
  // Creates the handle (top-level, so that broadcasts reach it too).
  CRecordingWindow();
  ~CRecordingWindow() override;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Whether "PingClientApp" is answered with AnswerEnginePing (default on).
  void SetAnswerPings(bool on) { m_answerPings = on; }

  const std::vector<RecordedMessage>& Messages() const { return m_messages; }
  void Clear() { m_messages.clear(); }
  // The messages of one registered name, in order of arrival.
  std::vector<RecordedMessage> Named(const std::string& name) const;
  // "name:w:l" of every registered message, joined with commas (the form
  // the test client program prints).
  std::string Summary() const;

  // Serves messages until pred() is true or timeoutMs (program time) ran
  // out; true when pred() held.
  bool WaitFor(const std::function<bool()>& pred, DWORD timeoutMs);
  // Waits until at least count messages of the name have arrived.
  bool WaitForNamed(const std::string& name, size_t count, DWORD timeoutMs);

 private:
  std::vector<RecordedMessage> m_messages;
  bool m_answerPings = true;
};
