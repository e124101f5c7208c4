// CTEEditControl: an edit control that paints its background in one colour
// its dialog chooses. The "Tieline Change" warning gives its read-only text
// box white this way, so the box does not look greyed.
//
// Until a colour is set the control answers the colour question with no
// brush and paints as a plain edit control (read-only ones grey).
#pragma once

#include "platform/ui/Edit.h"
#include "platform/ui/GdiObject.h"

class CTEEditControl : public CEdit {
  DECLARE_DYNAMIC(CTEEditControl)
 public:
  CTEEditControl();
  ~CTEEditControl() override;

  // Stores the colour, replaces the brush by one of that colour (the old
  // brush is deleted) and repaints the whole control.
  void SetBackgroundColour(COLORREF crColour);
  BOOL HasBackgroundColour() const { return m_brush.m_hObject != nullptr; }
  COLORREF GetBackgroundColour() const { return m_crBackground; }

  // The colour question reflected from the parent: the text background
  // becomes the colour; the brush, or none before a colour is set.
  HBRUSH CtlColor(CDC* pDC, UINT nCtlColor) override;

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  COLORREF m_crBackground = 0;
  CBrush m_brush;
};
