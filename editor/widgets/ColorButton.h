// CColorButton: a push button that shows a colour. A click drops a
// CColorPopup palette below it; the colour chosen there (or in the colour
// dialog behind "More Colors . . .") becomes the button's colour. Pages
// attach it to a dialog button (subclassing) and move its colour with
// DDX_ColorButton.
#pragma once

#include <memory>

#include "platform/core/String.h"
#include "platform/ui/Button.h"

class CColorPopup;
class CDataExchange;

// Sent to the button's parent after the user chose a colour: wParam the
// new colour, lParam the button's id.
constexpr UINT CPN_SELCHANGE = WM_USER + 1001;

class CColorButton : public CButton {
  DECLARE_DYNAMIC(CColorButton)
 public:
  CColorButton();
  ~CColorButton() override;

  COLORREF GetColor() const { return m_crColor; }
  void SetColor(COLORREF crColor, BOOL bRedraw = TRUE);
  // The colour "Automatic" stands for.
  COLORREF GetDefaultColor() const { return m_crDefault; }
  void SetDefaultColor(COLORREF crColor) { m_crDefault = crColor; }
  void SetDefaultText(LPCSTR lpszText) { m_strDefaultText = lpszText ? lpszText : ""; }
  void SetCustomText(LPCSTR lpszText) { m_strCustomText = lpszText ? lpszText : ""; }

  // What a click does: drops the palette (a second call while it is open
  // does nothing).
  void OpenPopup();
  // The open palette, or null.
  CColorPopup* GetPopup() const;

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  // Read as a button whose value is its colour in words (the palette's
  // name for it where it has one), pressed while the palette is open.
  BOOL GetAccessibleItem(int child, ACCITEM* item) override;
  // A reader's press drops the palette, as a click does.
  BOOL DoAccessibleDefaultAction(int child) override;

 protected:
  void PreSubclassWindow() override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnDestroy() override;

 private:
  LRESULT OnSelEndOK(WPARAM wParam, LPARAM lParam);
  LRESULT OnSelEndCancel(WPARAM wParam, LPARAM lParam);
  LRESULT OnMoreColors(WPARAM wParam, LPARAM lParam);
  void ClosePopup();

  COLORREF m_crColor;
  COLORREF m_crDefault;
  CString m_strDefaultText = "Automatic";
  CString m_strCustomText = "More Colors . . .";
  std::unique_ptr<CColorPopup> m_pPopup;
};

// Moves a colour (0x00BBGGRR) between a member and the colour button of a
// control id: saving takes the colour the button shows, loading sets it
// and repaints. A control that is no colour button moves nothing.
void DDX_ColorButton(CDataExchange* pDX, int nIDC, COLORREF& crColor);
