// CPanelLCDColorButton: the owner-drawn push buttons of the LCD Display
// page that stand for the panel's two auxiliary keys, painted in the LED
// colour of the key's brightness. It keeps seven colours: text,
// background, disabled background and the four of its 3-D frame (light,
// highlight, shadow, dark shadow); what is not given comes from the system.
#pragma once

#include "platform/ui/Button.h"

class CPanelLCDColorButton : public CButton {
  DECLARE_DYNAMIC(CPanelLCDColorButton)
 public:
  CPanelLCDColorButton();
  CPanelLCDColorButton(COLORREF crText, COLORREF crBackground);
  CPanelLCDColorButton(COLORREF crText, COLORREF crBackground, COLORREF crDisabled);
  CPanelLCDColorButton(COLORREF crText, COLORREF crBackground, COLORREF crDisabled, COLORREF crLight,
                       COLORREF crHighlight, COLORREF crShadow, COLORREF crDarkShadow);

  // Each setter repaints the button when its window exists.
  void SetColour(COLORREF crText, COLORREF crBackground);
  void SetColour(COLORREF crText, COLORREF crBackground, COLORREF crDisabled);
  void SetColour(COLORREF crText, COLORREF crBackground, COLORREF crDisabled, COLORREF crLight, COLORREF crHighlight,
                 COLORREF crShadow, COLORREF crDarkShadow);
  COLORREF GetTextColour() const { return m_crText; }
  COLORREF GetBackgroundColour() const { return m_crBackground; }

  BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  // Read as a push button by its caption whose value is the brightness
  // its colour shows.
  BOOL GetAccessibleItem(int child, ACCITEM* item) override;

 protected:
  void PreSubclassWindow() override;

 private:
  void Repaint();

  COLORREF m_crText;
  COLORREF m_crBackground;
  COLORREF m_crDisabled;
  COLORREF m_crLight;
  COLORREF m_crHighlight;
  COLORREF m_crShadow;
  COLORREF m_crDarkShadow;
};
