// The Qt side of dialogs and property sheets, for the layer's own sources.
#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

#include "platform/ui/ModalHook.h"
#include "platform/ui/qt/QtWnd.h"

namespace uiqt {

// The window of dialogs and sheets: Escape and the close box become
// IDCANCEL; Enter without a default button becomes the default id (IDOK).
// A modal one is made modal before anything can show it: Qt reads a
// window's modality only as it is shown, and a dialog may show itself as it
// starts (in its OnInitDialog), before its modal loop shows it.
class VtDialog : public QDialog {
 public:
  VtDialog(WndHook* hook, QWidget* parent, bool child, bool modal);
  void reject() override;
  void accept() override {}

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  WndHook* m_hook;
};

// Announces a modal, runs its nested loop until ExitModalLoop (unless it
// has already ended), and retires it. *loopSlot holds the loop meanwhile.
void RunModalLoop(void** loopSlot, ModalInfo& info, const std::function<bool()>& ended);
void ExitModalLoop(void* loop);
// Shows a window application-modal and active.
void ShowModal(QWidget* w);

// Remembers which window had the focus before a modal came up, and gives
// the focus back to it when the modal has gone (the owner's control that
// had it, as users expect).
class FocusKeeper {
 public:
  FocusKeeper();
  void Restore();

 private:
  QPointer<QWidget> m_focus;
};

}  // namespace uiqt
