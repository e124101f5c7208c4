// A shown top-level window that records what its child controls tell it,
// for the widget tests.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/ui/Wnd.h"

// Plain colours that the drawing tests paint with and look for.
namespace testcolor {
inline constexpr COLORREF WHITE = RGB(255, 255, 255);
inline constexpr COLORREF GREY = RGB(128, 128, 128);
inline constexpr COLORREF BLACK = RGB(0, 0, 0);
inline constexpr COLORREF RED = RGB(255, 0, 0);
inline constexpr COLORREF GREEN = RGB(0, 255, 0);
inline constexpr COLORREF BLUE = RGB(0, 0, 255);
inline constexpr COLORREF MAGENTA = RGB(255, 0, 255);
}  // namespace testcolor

// One message the host received.
struct HostMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class CTestHost : public CWnd {
 public:
  CTestHost();
  ~CTestHost() override;

  // Creates and shows the window (client size cx x cy) and makes it active.
  BOOL Open(int cx, int cy);

  // Records a message (registered or WM_USER range) and answers it.
  void Record(UINT message, LRESULT answer = 0);

  // Records a message and answers it through a handler.
  void Handle(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler);
  // The messages of the log with this number.
  std::vector<HostMessage> Messages(UINT message) const;
  void Clear() {
    m_log.clear();
    m_commands.clear();
  }

  std::vector<HostMessage> m_log;
  // Commands (WM_COMMAND) as they arrive: identifier and code.
  std::vector<std::pair<UINT, UINT>> m_commands;
  // Called for every command before it is routed.
  std::function<void(UINT id, UINT code)> m_onCommand;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// The colour of a pixel of a window as it is drawn now (repainted first).
COLORREF PixelOf(CWnd& wnd, int x, int y);
