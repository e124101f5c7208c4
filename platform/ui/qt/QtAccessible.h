// What assistive technology (screen readers over AT-SPI) is told about the
// layer's controls: the kind of each control and the text it shows, kept in
// step with the text, and the text an owner draws into a list row. For the
// layer's own sources.
#pragma once

#include <QAccessible>
#include <QSize>
#include <QString>

#include "platform/core/String.h"
#include "platform/ui/UiTypes.h"

class CUGCtrl;
class CWnd;
class QAccessibleEvent;
class QAccessibleInterface;
class QWidget;

namespace uiqt {

// Makes assistive technology see the widget as a control of this kind
// (static text, picture, group, alert...) instead of a bare filler. Call it
// when the widget is made.
void SetAccessibleRole(QWidget* w, QAccessible::Role role);
// Names the widget with the text it shows; a '&' marks the next letter as a
// mnemonic unless noPrefix ("&&" is a plain '&'). Assistive technology hears
// of the change.
void SetAccessibleText(QWidget* w, const CString& text, bool noPrefix);
// Sets the longer text assistive technology reads after the name (a message
// box's message).
void SetAccessibleDescription(QWidget* w, const CString& text);
// The text of a control as read aloud: mnemonic markers removed.
QString AccessibleText(const CString& text, bool noPrefix);

// The label laid out just before a control (a static text, shown with
// it), which names a control that has no text of its own; null for none.
// LabelledWidgetOf is the other way: the control a label names.
// A group box around a control names it when it is the group's one
// control that a label names.
QWidget* LabelWidgetOf(QWidget* control);
QWidget* LabelledWidgetOf(QWidget* label);
// The kinds of control a label names: those without a text of their own
// (fields, combo boxes, lists, trees, sliders, spins, addresses).
bool NamedByLabelOf(QWidget* w);
// The property that carries a plain widget's kind (SetAccessibleRole).
extern const char kAccessibleRoleProperty[];

// The interface of a window that describes itself (CWnd::GetAccessibleItem)
// or of a grid of the kit; null for the others (Qt's own or the role
// property's). Made when the widget is first read.
QAccessibleInterface* WndAccessible(QWidget* w);
// The grid kit's table: its cells as the grid shows them.
QAccessibleInterface* GridAccessible(QWidget* w, CUGCtrl* grid);
// The interface of a grid's cell area (the window's own widget), read as
// its grid's table; null for any other window.
QAccessibleInterface* GridAreaAccessibleOf(QWidget* w, CWnd* wnd);
// A window's widget now belongs to another object (subclassing): what was
// made for the old one is dropped.
void ForgetAccessible(QWidget* w);
// The reading of roles and states that windows give (Accessibility.h).
QAccessible::Role AccessibleRoleOf(int role);
void AddAccessibleState(QAccessible::State& s, DWORD state);

// What a grid tells assistive technology: the current cell moved (focus
// and selection), a cell's text was edited, the rows, columns or source
// changed, other rows or columns came into view.
void GridCurrentChanged(CUGCtrl* grid);
void GridCellEdited(CUGCtrl* grid, int col, long row);
void GridReset(CUGCtrl* grid);
void GridScrolled(CUGCtrl* grid);

// Installs the layer's accessibility factory (once; the window classes do
// it when they are registered).
void InstallAccessibleFactory();

// Collects, while it lives, the text that device contexts of this thread
// draw (owner-drawn rows have no stored text; what they draw is what a user
// reads). Captures nest: the innermost one collects.
class DrawnTextCapture {
 public:
  DrawnTextCapture();
  ~DrawnTextCapture();
  DrawnTextCapture(const DrawnTextCapture&) = delete;
  DrawnTextCapture& operator=(const DrawnTextCapture&) = delete;
  // The pieces drawn so far, in order, separated by single spaces.
  QString Text() const { return m_text; }

 private:
  friend void NoteDrawnText(const QString& text);
  DrawnTextCapture* m_outer;
  QString m_text;
};

// Called by the text drawing of device contexts.
void NoteDrawnText(const QString& text);
// Whether a capture collects now (drawing that makes its text only for
// the capture asks first).
bool CapturingDrawnText();

// Whether anything listens to what the windows announce: a reader on the
// accessibility bus, or a test's hook.
bool AccessibilityListening();
// Sends an announcement to the bus and to the test's hook (null: none;
// the hook before is returned).
void Announce(QAccessibleEvent* event);
using AnnounceHook = void (*)(QAccessibleEvent* event);
AnnounceHook SetAnnounceHook(AnnounceHook hook);

// The text an owner draws for one item of an owner-drawn list or combo box
// (WM_DRAWITEM into a scratch picture of the item's size).
QString OwnerDrawnItemText(CWnd* ctl, UINT ctlType, int itemID, ULONG_PTR itemData, QSize size);

}  // namespace uiqt
