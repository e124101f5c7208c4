#include "platform/ui/NonClientArea.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>

#include "platform/ui/WindowFrame.h"
#include "platform/ui/Wnd.h"

namespace {

// The frame, menu bar and shown bars a main window lays out around its
// central widget, from their own sizes.
QMargins MainWindowBars(QMainWindow* main, int width) {
  // A frame that was never shown has unpolished bars, whose sizes are not
  // yet those of the style.
  main->ensurePolished();
  for (QWidget* child : main->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->ensurePolished();
  QMargins m = main->contentsMargins();
  if (QWidget* bar = main->menuWidget(); bar && bar->isVisibleTo(main)) {
    int h = bar->heightForWidth(std::max(width, bar->minimumWidth()));
    if (h < 0) h = bar->sizeHint().height();
    m.setTop(m.top() + std::clamp(h, bar->minimumSizeHint().height(), bar->maximumHeight()));
  }
  for (QToolBar* tb : main->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
    if (!tb->isVisibleTo(main) || tb->isFloating()) continue;
    const QSize hint = tb->sizeHint();
    switch (main->toolBarArea(tb)) {
      case Qt::TopToolBarArea: m.setTop(m.top() + hint.height()); break;
      case Qt::BottomToolBarArea: m.setBottom(m.bottom() + hint.height()); break;
      case Qt::LeftToolBarArea: m.setLeft(m.left() + hint.width()); break;
      case Qt::RightToolBarArea: m.setRight(m.right() + hint.width()); break;
      default: break;
    }
  }
  for (QStatusBar* sb : main->findChildren<QStatusBar*>(Qt::FindDirectChildrenOnly)) {
    if (!sb->isVisibleTo(main)) continue;
    int h = sb->heightForWidth(width);
    if (h < 0) h = sb->sizeHint().height();
    m.setBottom(m.bottom() + std::max(h, sb->minimumHeight()));
  }
  return m;
}

}  // namespace

BOOL CalcWindowRect(HWND hWnd, LPRECT lpClientRect) {
  CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
  QWidget* w = wnd ? wnd->GetWidget() : nullptr;
  if (!w || !lpClientRect) return FALSE;
  QWidget* c = wnd->GetClientWidget();
  QMargins m;
  if (w->isWindow()) m = uiqt::WindowFrame(w);
  auto* main = qobject_cast<QMainWindow*>(w);
  if (main && c && main->centralWidget() == c) {
    m += MainWindowBars(main, std::max(0, static_cast<int>(lpClientRect->right - lpClientRect->left)));
  } else if (c && c != w && c->parentWidget() == w) {
    // A client that its widget places at once (a scroll view's viewport).
    m += QMargins(c->x(), c->y(), w->width() - c->x() - c->width(), w->height() - c->y() - c->height());
  }
  lpClientRect->left -= m.left();
  lpClientRect->top -= m.top();
  lpClientRect->right += m.right();
  lpClientRect->bottom += m.bottom();
  return TRUE;
}
