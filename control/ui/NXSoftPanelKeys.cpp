// The keyboard of every panel style: Tab and Shift+Tab walk the controls
// that take the keyboard (keys, lists, boxes, the matrix grid), the arrows
// walk the keys, Return presses the focused key as Space does, and Escape
// leaves a list or a box for the next control. The panels are frames, not
// dialogs, so nothing else moves the focus between their controls.
#include <algorithm>
#include <vector>

#include "control/ui/NXSoftPanel.h"
#include "control/ui/SourceButtonRow.h"
#include "editor/widgets/CustomButton.h"
#include "editor/widgets/OldDragDropControl.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiStyles.h"

namespace {

// A drawn key (a source key, a destination control) answers Space itself.
bool IsDrawnKey(CWnd* w) { return dynamic_cast<CCustomButton*>(w) || dynamic_cast<COldDragDropControl*>(w); }

// A key: a drawn key or a push or check button, not a group's frame.
bool IsKey(CWnd* w) {
  if (IsDrawnKey(w)) return true;
  return dynamic_cast<CButton*>(w) && (w->GetStyle() & BS_TYPEMASK) != BS_GROUPBOX;
}

bool TakesKeyboard(CWnd* w) { return IsKey(w) || (w->GetStyle() & WS_TABSTOP); }

// The controls in the order they were made, depth first. A key comes
// before the keys it holds (a destination control, then its Lock and
// Protect); another control that holds controls of its own (a row of
// boxes) gives way to them.
void CollectStops(CWnd* parent, std::vector<CWnd*>& stops) {
  for (CWnd* c = parent->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
    if (!c->IsWindowVisible() || !c->IsWindowEnabled()) continue;
    if (IsKey(c)) stops.push_back(c);
    const size_t before = stops.size();
    CollectStops(c, stops);
    if (stops.size() == before && !IsKey(c) && TakesKeyboard(c)) stops.push_back(c);
  }
}

// The stop that holds the focus: the focused control itself, else the
// innermost stop around it (a box's edit field is part of its box).
int FocusedStop(const std::vector<CWnd*>& stops, CWnd* focus) {
  int found = -1;
  for (size_t i = 0; focus && i < stops.size(); ++i) {
    if (stops[i] == focus) return static_cast<int>(i);
    if (stops[i]->IsChild(focus)) found = static_cast<int>(i);
  }
  return found;
}

// The next (or previous) stop from the focused one, among the keys only
// when asked; the walk goes round.
CWnd* NextStop(const std::vector<CWnd*>& stops, int at, bool back, bool keysOnly) {
  const int n = static_cast<int>(stops.size());
  for (int step = 1; step <= n; ++step) {
    const int i = at < 0 ? (back ? n - step : step - 1) : ((at + (back ? -step : step)) % n + n) % n;
    if (!keysOnly || IsKey(stops[static_cast<size_t>(i)])) return stops[static_cast<size_t>(i)];
  }
  return nullptr;
}

}  // namespace

BOOL CNXSoftPanel::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && !m_closing && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0) {
    const UINT vk = static_cast<UINT>(pMsg->wParam);
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    std::vector<CWnd*> stops;
    CollectStops(this, stops);
    const int at = FocusedStop(stops, GetFocus());
    CWnd* focused = at >= 0 ? stops[static_cast<size_t>(at)] : nullptr;
    const bool onKey = focused && IsKey(focused);
    CWnd* next = nullptr;
    bool handled = false;
    switch (vk) {
      case VK_TAB:
        next = NextStop(stops, at, shift, false);
        handled = true;
        break;
      case VK_ESCAPE:
        // A list or a box keeps the arrows for itself; Escape leaves it.
        if (focused && !onKey && !shift) {
          next = NextStop(stops, at, false, false);
          handled = true;
        }
        break;
      case VK_LEFT:
      case VK_UP:
      case VK_RIGHT:
      case VK_DOWN:
        if ((onKey || !focused) && !shift) {
          const bool back = vk == VK_LEFT || vk == VK_UP;
          // Past the row's last key the row moves on, the focus stays; a
          // source the take cannot have leaves its key disabled, and the
          // row moves on to one it can.
          if (CSourceButtonRow* row = onKey ? GetSourceKeyRow() : nullptr; row && row->StepPastEdge(focused, back)) {
            while (!focused->IsWindowEnabled() && row->StepPastEdge(focused, back)) {
            }
            if (focused->IsWindowEnabled()) focused->SetFocus();
            return TRUE;
          }
          next = NextStop(stops, at, back, true);
          handled = true;
        }
        break;
      case VK_RETURN:
        if (onKey && !shift && !(pMsg->lParam & (1 << 30))) {
          // A drawn key answers Return as it answers Space.
          if (IsDrawnKey(focused)) {
            const HWND key = focused->GetSafeHwnd();
            focused->SendMessage(WM_KEYDOWN, VK_SPACE, 1);
            if (CWnd::FromHandlePermanent(key) == focused) focused->SendMessage(WM_KEYUP, VK_SPACE, 1 | (3u << 30));
          } else {
            focused->SendMessage(BM_CLICK);
          }
          return TRUE;
        }
        break;
      default:
        break;
    }
    if (handled) {
      if (next) next->SetFocus();
      return TRUE;
    }
  }
  return CNXRouterPanel::PreTranslateMessage(pMsg);
}
