// CStatusPushbutton: an owner-drawn push button that can show itself
// highlighted; the source and destination control box uses two of them.
// Its user creates it with the owner-draw button style.
#pragma once

#include "platform/ui/Button.h"

class CStatusPushbutton : public CButton {
  DECLARE_DYNAMIC(CStatusPushbutton)
 public:
  CStatusPushbutton();
  ~CStatusPushbutton() override;

  // Each returns the previous colour; neither repaints.
  COLORREF SetFaceColor(COLORREF cr);
  COLORREF SetTextColor(COLORREF cr);
  // The colours of the highlighted (active) look; each returns the previous.
  COLORREF SetHighlightFaceColor(COLORREF cr);
  COLORREF SetHighlightTextColor(COLORREF cr);
  void SetHighlightAllowed(BOOL bAllowed);
  void SetHighlighted(BOOL bHighlighted);
  BOOL IsHighlightAllowed() const { return m_bHighlightAllowed; }
  BOOL IsHighlighted() const { return m_bHighlighted; }
  // The face and text colours the next drawing uses.
  COLORREF CurrentFaceColor() const;
  COLORREF CurrentTextColor() const;

  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

 private:
  COLORREF m_crFace;
  COLORREF m_crHighlightFace;
  COLORREF m_crText;
  COLORREF m_crHighlightText;
  BOOL m_bHighlightAllowed = FALSE;
  BOOL m_bHighlighted = FALSE;
};
