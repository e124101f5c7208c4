// CNXRightClickListBox: a list box that tells its parent about right clicks,
// so that the parent can show its context menu there.
#pragma once

#include "platform/ui/ListBox.h"

class CNXRightClickListBox : public CListBox {
  DECLARE_DYNCREATE(CNXRightClickListBox)
 public:
  // Sent to the parent after a right click inside: wParam the control's
  // identifier, lParam the screen point (x low word, y high word).
  static constexpr UINT WM_LIST_RIGHTCLICK = WM_USER + 11;

  CNXRightClickListBox();
  ~CNXRightClickListBox() override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnRButtonUp(UINT nFlags, CPoint point) override;

 private:
  // Set while a right press that started inside is held.
  int m_bRightDown = 0;
};
