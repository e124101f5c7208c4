// The headless test harness of the user interface. Tests run on Qt's
// offscreen platform; with these helpers they make windows and dialogs,
// find controls by id, click, type, pick items and tick boxes the way a user
// does (real input events, so the same notifications follow), read texts and
// states, answer modal dialogs, message boxes, common dialogs and pop-up
// menus from a script, drain posted messages and timers, and save any
// window as a PNG picture.
//
// No test hangs on a modal loop: a modal that nothing answers fails the test
// and is closed after a short time-out (InitUi installs that guard; a
// ModalScript replaces it while it lives).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/String.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/UiTypes.h"

class CWnd;
class CDialog;
class CTreeCtrl;
class QImage;
class QWidget;

namespace uitest {

// Makes the program's QApplication (offscreen unless a display is set) and
// installs the guard against unanswered modals.
void InitUi();

// Runs the event loop for about ms milliseconds of program time (the
// clock's scale applies): Qt events, posted messages, timers and deferred
// deletions. 0 runs what is waiting.
void Drain(int ms = 0);
// Runs the loop until pred() holds or timeoutMs of program time pass; true
// when it held. The default is generous: it only ends a wait for what never
// comes, and a loaded machine may be slow to bring what does.
bool WaitFor(const std::function<bool()>& pred, int timeoutMs = 30000);

// ---- finding things
// The control of an id (the test fails when there is none).
CWnd* Item(CWnd& parent, int id);
// The widget that receives input for a window (inner edit of a combo box,
// viewport of a list).
QWidget* InputWidget(CWnd* wnd);

// ---- mouse (points are in the window's client coordinates; default: centre)
enum class Button { Left, Right, Middle };
void MouseDown(CWnd* wnd, CPoint at, Button b = Button::Left, UINT mkFlags = 0);
void MouseUp(CWnd* wnd, CPoint at, Button b = Button::Left, UINT mkFlags = 0);
void MouseMove(CWnd* wnd, CPoint at, UINT mkFlags = 0);
void Click(CWnd* wnd, Button b = Button::Left);
void ClickAt(CWnd* wnd, CPoint at, Button b = Button::Left, UINT mkFlags = 0);
void DoubleClickAt(CWnd* wnd, CPoint at);
void Click(CWnd& parent, int id);
// Presses in one window, moves in steps and releases over another (the
// moves go where a captured mouse would send them).
void Drag(CWnd* from, CPoint a, CWnd* to, CPoint b, int steps = 4);

// ---- keyboard
// The control of a window that has the keyboard while the window is
// active (the one its last focus change chose), null for none.
CWnd* FocusIn(CWnd& window);
// A key press and release (virtual key; MK_SHIFT / MK_CONTROL in mods, and
// 0x100 for Alt).
void Key(CWnd* wnd, UINT vk, UINT mods = 0);
// A key press and release where the keyboard is now (the focused widget,
// which may be a part of a control: a field of an address).
void KeyHere(UINT vk, UINT mods = 0);
// Types characters into a window as key presses (it gets the focus first).
void Type(CWnd* wnd, const char* text);
void Type(CWnd& parent, int id, const char* text);
// Replaces an edit's text as a user would: select all, then type.
void Retype(CWnd& parent, int id, const char* text);
// Types UTF-8 text (a path such as "/home/u/Studio \xc3\x9c") as the
// keyboard sends it, one character a key press; Retype's form replaces the
// text.
void TypeUtf8(CWnd* wnd, const char* utf8);
void RetypeUtf8(CWnd& parent, int id, const char* utf8);
// Tabs into a control and types UTF-8 text as a user does: the control
// takes the focus as Tab gives it (an edit's text selected, so the typing
// replaces it; an address's first field), and each key goes to whichever
// widget has the keyboard by then, so a control that moves the focus
// between its parts gets the rest of the keys where it moved them.
void TypeOver(CWnd* wnd, const char* utf8);
void TypeOver(CWnd& parent, int id, const char* utf8);
// Types an address into an IP address control: a whole one ("10.0.0.5")
// as a user types it over what it holds (TypeOver: the dots move on); one
// with an empty part ("10..0.5") field by field, the empty one left blank.
void TypeAddress(CWnd& parent, int id, const char* dotted);

// ---- choices
// The user picks an item of a combo box (CBN_SELCHANGE follows).
void PickCombo(CWnd& parent, int id, int index);
void PickCombo(CWnd& parent, int id, const char* text);
// The user clicks (or double-clicks) an item of a list box.
void PickList(CWnd& parent, int id, int index);
void DoubleClickList(CWnd& parent, int id, int index);
// The user sets a check box to a state by clicking it as often as needed.
void Tick(CWnd& parent, int id, bool on);

// ---- reading
CString Text(CWnd& parent, int id);
CString Text(CWnd* wnd);
bool Checked(CWnd& parent, int id);
bool Enabled(CWnd& parent, int id);
bool Visible(CWnd& parent, int id);
// Whether a control is wide enough for its whole text as drawn (the text
// and, for a check box or radio button, its box): false when it is cut.
bool ShowsWholeText(CWnd* wnd);

// ---- menus and tool bars
// An item of a window's menu bar as the user sees it once the menus down to
// it are opened (so the update handlers have run).
struct MenuItemState {
  bool found = false;
  bool enabled = false;
  bool checked = false;
  CString text;  // without the accelerator text after a tab
};
MenuItemState MenuItem(CWnd& frame, UINT id);
// Chooses a command of the menu bar as the user does (open, click) and runs
// the posted command; false when the item is missing or grey.
bool ChooseMenu(CWnd& frame, UINT id);
// Points at a command of the menu bar as the user does: its menu opens and
// the item is highlighted; false when the item is missing. CloseMenus
// closes every open menu again (a click elsewhere).
bool HighlightMenu(CWnd& frame, UINT id);
void CloseMenus();
// The button of a command on one of a frame's tool bars.
struct ToolButtonState {
  bool found = false;
  bool enabled = false;
  bool checked = false;
  CString tip;  // the tool tip shown over it
};
ToolButtonState ToolButton(CWnd& frame, UINT id);
// Clicks the button with the mouse and runs the posted command; false when
// it is missing or grey.
bool ClickToolButton(CWnd& frame, UINT id);

// The captions of the top-level windows shown now (a test that closed
// everything it opened sees none of its own).
std::vector<CString> VisibleWindows();
// ---- tree controls
// The middle of an item's cell in a column (the label for column 0), in the
// tree's client coordinates; the item is scrolled into view first.
CPoint TreeItemPoint(CTreeCtrl& tree, HTREEITEM item, int column = 0);
// The same without a failure: false when there is no such item or when it
// went away while it was scrolled into view (a program that rebuilds its
// tree on what arrives may do so in the events handled meanwhile).
bool TryTreeItemPoint(CTreeCtrl& tree, HTREEITEM item, int column, CPoint* point);
// A point of the tree's client area below its last item (empty space).
CPoint TreeEmptyPoint(CTreeCtrl& tree);
// Renames an item as a user does: a click on it (unless it is selected
// already), F2, the text typed over the label, then Enter (commit) or
// Escape.
void EditTreeLabel(CTreeCtrl& tree, HTREEITEM item, const char* text, bool commit = true);

// ---- pop-up menus
// A menu as text: items separated by "|", a separator "-", a greyed item
// with "~" before its text, a checked one with "*", a sub-menu as its
// text followed by its items in braces ("&Add Device{Add &Pindral|...}").
CString DescribeMenu(HMENU menu);

// ---- layout
// What is out of place in a top-level window: the window reaching past
// the screen's edges, and every visible child window (at any depth) that
// reaches past its parent's client area; one text per fault, none when all
// fits.
std::vector<CString> LayoutFaults(CWnd& topLevel);
// The column headings of the window's lists and trees that their columns
// cut: "'text' needs N has M" for each shown item whose text, in the
// header's font with the style's margins on both sides (and the sort mark's
// room where the header shows one), is wider than its column. Items the
// program draws itself lay themselves out and are left to it.
std::vector<CString> CutHeadings(CWnd& window);

// ---- pictures
// The window as drawn now: a top-level window with its bars, without the
// frame and caption the window system draws around it.
QImage Grab(CWnd& wnd);
// Saves the picture as PNG; false when it could not be written.
bool Screenshot(CWnd& wnd, const char* pngPath);
// Saves the pop-up menu shown now (from a ModalScript action); false when
// none is shown.
bool ScreenshotPopup(const char* pngPath);

// ---- modal scripting
// A list of the modals a test expects, in order, and how to answer each.
// While it lives it answers every modal the layer announces; a modal that
// does not match the next entry, or comes when the list is used up, fails
// the test and is closed. A modal that its entry does not end within the
// time-out fails the test and is closed too. Destroying the script fails
// the test for entries that never came.
class ModalScript {
 public:
  // timeoutMs: program time a modal may stay up before the test fails; the
  // answer's own work counts, so the default leaves a loaded machine room.
  explicit ModalScript(int timeoutMs = 30000);
  ~ModalScript();
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  // A message box; empty caption or text match any. The answer is the id of
  // the button to press (IDOK, IDYES, ...).
  ModalScript& MessageBox(const char* caption, const char* text, int answer);
  // A message box whose text contains a fragment.
  ModalScript& MessageBoxContaining(const char* fragment, int answer);
  // A dialog (template id, 0 for any) handed to an action that ends it (a
  // click on a button, EndDialog...).
  ModalScript& Dialog(UINT templateId, std::function<void(CDialog&)> action);
  // A property sheet with the caption (empty for any), handed to an action.
  ModalScript& Sheet(const char* caption, std::function<void(CWnd&)> action);
  // A common dialog answered with a value (a path, the paths of a multiple
  // selection one a line, "RRGGBB", a face name); null cancels it.
  ModalScript& FileDialog(const char* answer);
  ModalScript& ColorDialog(const char* rrggbb);
  ModalScript& PrintDialog(bool ok);
  // A pop-up menu answered with a command id (0 dismisses it).
  ModalScript& Menu(UINT commandId);
  // A rectangle tracker: the mouse moves to the point (client coordinates
  // of the tracker's window) with the button held, and the button comes up.
  ModalScript& Track(CPoint to);
  // Anything, handed to a free-form action.
  ModalScript& Any(std::function<void(ModalInfo&)> action);

  // Entries not yet used.
  int Pending() const;
  // One line per modal seen: kind, caption, text.
  const std::vector<CString>& Seen() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// Answers every modal by the first rule that matches it, for as long as it
// lives, and keeps a transcript: for journeys through many windows whose
// order the test does not fix (a download of each device family shows its
// own progress windows and questions). A modal that no rule matches fails
// the test and is closed; so does one that its rule leaves open past the
// time-out (program time, the rule's own work included).
class ModalAnswers {
 public:
  explicit ModalAnswers(int timeoutMs = 120000);
  ~ModalAnswers();
  ModalAnswers(const ModalAnswers&) = delete;
  ModalAnswers& operator=(const ModalAnswers&) = delete;

  // A message box whose text contains the fragment (empty: any), answered
  // with a button id (IDOK, IDYES, ...).
  ModalAnswers& MessageBoxContaining(const char* fragment, int answer);
  // A dialog of a template id (0: any) handed to an action; an empty action
  // leaves it to end by itself (a progress window).
  ModalAnswers& Dialog(UINT templateId, std::function<void(CDialog&)> action = {});
  // A property sheet with the caption (empty: any) handed to an action.
  ModalAnswers& Sheet(const char* caption, std::function<void(CWnd&)> action);
  // A file or folder dialog answered with a path (null cancels it).
  ModalAnswers& FileDialog(const char* answer);
  // A file dialog used as a user does: the folder opened (none: the one it
  // shows), the name typed into its name field as it is, the accept button
  // pressed. When the dialog is still open after that (a question about the
  // name was answered No), its Cancel is pressed.
  ModalAnswers& FileDialogTyped(const char* folder, const char* name);
  // Any modal the predicate takes, handed to an action.
  ModalAnswers& When(std::function<bool(const ModalInfo&)> match, std::function<void(ModalInfo&)> action);

  // One line per modal seen: kind (a dialog with its template id),
  // caption, text.
  const std::vector<CString>& Seen() const;
  // The texts of the message boxes seen, in order.
  std::vector<CString> MessageBoxTexts() const;
  // Forgets what was seen (the rules stay).
  void ClearSeen();

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace uitest
