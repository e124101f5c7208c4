// CPanelLCDFontComboBox: the owner-drawn font list of the LCD Display
// page: "Default Font" (the panel's built-in font) and every installed
// font family, each face name drawn in its own font at 9 points. Each
// family's item keeps a copy of its logical font description; "Default
// Font" has none.
#pragma once

#include "platform/ui/ComboBox.h"

class CPanelLCDFontComboBox : public CComboBox {
  DECLARE_DYNAMIC(CPanelLCDFontComboBox)
 public:
  static constexpr const char* kDefaultFont = "Default Font";

  // bQuiet: the list neither draws its items nor frees their data until
  // it is filled.
  explicit CPanelLCDFontComboBox(BOOL bQuiet = FALSE);
  ~CPanelLCDFontComboBox() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Empties the list, then "Default Font" and the families of the screen
  // (none reporting character set 1).
  void FillFonts();
  BOOL IsFilled() const { return m_bFilled; }

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

 protected:
  void PreSubclassWindow() override;
  void OnDestroy() override;

 private:
  void FreeItemData();

  BOOL m_bQuiet;
  BOOL m_bFilled = FALSE;
  COLORREF m_crHighlight;
  COLORREF m_crWindowText;
  COLORREF m_crHighlightText;
  COLORREF m_crWindow;
};
