// The window manager's frame around a top-level window. A window's rectangle
// is its outer one, frame included, from the moment it is made, as the code
// above is written; on X11 the frame only exists once the window manager has
// framed the shown window, so before that the frame a window of its kind will
// get is asked of the window manager (or taken from a window of the kind that
// has been framed since).
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace uiqt {

// The room the frame takes around a top-level window's own area: the frame it
// has; before it has one, the frame the window manager gives a window of its
// kind; none for a child, a popup or a frameless window, and none where the
// window manager does not say.
QMargins WindowFrame(const QWidget* w);

// The frame the window manager has put around the window: none until the
// window is shown and framed.
QMargins FrameGiven(const QWidget* w);

// A top-level window's outer rectangle. Before it is framed the frame goes
// where the window was placed (its own area is there until then) and takes
// the room WindowFrame says.
QRect OuterRect(const QWidget* w);
// The same for a rectangle of the window's own area, at a place asked
// (a restore's rectangle).
QRect OuterRect(const QWidget* w, const QRect& inner);

}  // namespace uiqt
