// The Qt side of windows: the state behind a CWnd, the window classes (one
// per kind of control, each with its widget factory and default window
// procedure), and the event hook that turns Qt events into window messages.
// For the layer's own sources.
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Wnd.h"

class WndHook;
class CMenu;

// A window class: built-in controls have a widget factory and a default
// procedure; plain classes only their attributes.
struct WndClass {
  CString name;
  UINT style = CS_DBLCLKS;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  HICON icon = nullptr;
  // Builds the control's widget and connects its signals to notifications
  // (through the hook, whose window may change when subclassed). Null for
  // plain windows.
  QWidget* (*create)(WndHook* hook, const CREATESTRUCT& cs, QWidget* parent) = nullptr;
  // Default processing of the class (BM_SETCHECK on buttons, owner drawing,
  // ...). Returns true when it handled the message.
  bool (*proc)(CWnd* wnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) = nullptr;
  // Text of the control (WM_GETTEXT / WM_SETTEXT); null: stored text.
  CString (*getText)(CWnd* wnd) = nullptr;
  void (*setText)(CWnd* wnd, const CString& text) = nullptr;
  // Qt paints the control (WM_PAINT's default is Qt's painting, and
  // drawing of OnPaint overrides goes on a transparent overlay).
  bool qtPaints = false;
  // Qt handles the mouse (the default of mouse messages is Qt's handling).
  bool qtMouse = false;
  // The window is an item of a dialog ("#32770") and fills its background
  // through WM_CTLCOLORDLG.
  bool dialog = false;
  // The C++ object a dialog template makes for a control of this class.
  CWnd* (*makeObject)() = nullptr;
  // After the widget has its geometry (combo heights, spin buddies, icon
  // sizes).
  void (*afterCreate)(CWnd* wnd, const CREATESTRUCT& cs) = nullptr;
};

// A Qt event being turned into a message: Default() runs Qt's handling.
struct EventCtx {
  HWND hwnd;
  UINT msg;
  QObject* receiver;
  QEvent* event;
  bool deferred = false;   // a key-down whose default waits for WM_CHAR
  bool requested = false;  // Default() was called for a deferred event
  bool done = false;       // Qt's handling ran
  bool result = false;
};

struct WndState {
  QPointer<QWidget> widget;  // the outer widget
  QPointer<QWidget> client;  // the client area: children, painting, mouse
  WndHook* hook = nullptr;
  const WndClass* cls = nullptr;
  // Painting and mouse of this window (from its class; controls of one
  // class may differ, e.g. owner-drawn buttons).
  bool qtPaints = false;
  bool qtMouse = false;
  DWORD style = 0;
  DWORD exStyle = 0;
  UINT id = 0;
  CString text;
  HFONT font = nullptr;
  CWnd* owner = nullptr;
  HICON iconBig = nullptr;
  HICON iconSmall = nullptr;
  CMenu* menu = nullptr;
  mutable std::unique_ptr<CMenu> sysMenu;
  bool destroying = false;
  bool created = false;
  QSize lastSize{-1, -1};
  QPoint lastPos{INT32_MIN, INT32_MIN};

  // Painting of plain windows: the stored picture, what needs WM_PAINT and
  // what only needs showing.
  QImage buffer;
  QRegion invalid;
  QRegion present;
  bool erase = true;
  bool inPaint = false;
  QRegion paintRegion;
  std::unique_ptr<QImage> overlay;  // drawing over a Qt-painted control
  int redrawOff = 0;

  bool trackLeave = false;
  bool focused = false;
  SCROLLINFO scroll[2] = {};
  // Control-specific data, owned (list data, spin buddy, ...).
  std::shared_ptr<void> data;
};

// Event filter of the widgets of one window.
class WndHook : public QObject {
 public:
  explicit WndHook(CWnd* wnd) : wnd(wnd) {}
  ~WndHook() override;
  bool eventFilter(QObject* obj, QEvent* e) override;

  CWnd* wnd;
  QEvent* passing = nullptr;  // an event being re-sent for its default
};

namespace uiqt {

// Window classes.
void RegisterWndClass(const WndClass& cls);
const WndClass* FindWndClass(const char* name);
void EnsureBuiltinClasses();

// The window of a widget (the nearest registered widget up the parents).
CWnd* WndOf(const QObject* widget, bool walkUp = true);
void MapWidget(QWidget* w, CWnd* wnd);
void UnmapWidget(QWidget* w);
// Also routes a sub-widget's (viewport, inner edit) events to the window.
void HookSubWidget(CWnd* wnd, QWidget* sub);

// Makes an existing widget (a part of a composite control, such as the
// header of a list view) the window of obj: a child of parent with an id.
BOOL AdoptWidget(CWnd* obj, QWidget* widget, QWidget* client, const char* className, CWnd* parent, UINT id,
                 DWORD style);

// Sends WM_COMMAND with a notification code to the control's parent.
void NotifyParent(CWnd* ctl, UINT code);
// Sends WM_NOTIFY with a record that starts with NMHDR (filled here).
LRESULT NotifyParent(CWnd* ctl, UINT code, NMHDR* hdr);
// Runs Qt's own handling of the event behind the current message; false
// when no event is pending for this window and message.
bool RunQtDefault(CWnd* wnd, UINT msg, LRESULT* result);
// The event being turned into a message, if any.
EventCtx* CurrentEvent();

// Painting support.
void AttachWindowDC(CWnd* wnd, CDC* dc, bool paint, PAINTSTRUCT* ps);
// Fills a plain window's background as WM_ERASEBKGND does by default.
void EraseBackground(CWnd* wnd, CDC* dc);
QImage& EnsureBuffer(WndState* st, QWidget* w);

// Dialog geometry of a window (the dialog's font base units).
CSize BaseUnitsOf(CWnd* dialog);

// The font of a window as Qt uses it.
void ApplyFont(CWnd* wnd, HFONT font);

}  // namespace uiqt
