// CStatusControl: a flat box with one line of status text, such as the
// name of the source routed to a destination, on every panel style.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Wnd.h"

class CDC;
class CFont;
class CStatic;

class CStatusControl : public CWnd {
  DECLARE_DYNAMIC(CStatusControl)
 public:
  // Blanks added beyond the old text's length when a text replaces it.
  static constexpr int PAD_BEYOND_OLD = 10;
  // Space left and right of the text.
  static constexpr int TEXT_MARGIN = 5;
  // The smallest font height a text too wide for the box is drawn with.
  static constexpr int kMinFittedFontHeight = 6;

  CStatusControl();
  ~CStatusControl() override;

  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
              void* pContext = nullptr) override;

  // Draws the new text at once, then keeps it and sets the window text.
  void SetText(LPCSTR lpszText);
  const CString& GetText() const { return m_strText; }
  // The caller keeps the font alive.
  void SetFont(CFont* pFont);
  COLORREF GetBackgroundColor() const { return m_crBackground; }
  BOOL HasFrame() const { return m_bFrame; }
  CStatic* GetFrame() const { return m_pFrame; }

  // Paints a text as the control shows it.
  void Draw(CDC* pDC, const CString& text);
  // The height of the font a text is drawn with: the control's font, or
  // one made smaller so that the text fits the box (0: no font set).
  int DrawnFontHeight(const CString& text);
  // Read as a status text whose value is the text shown.
  BOOL GetAccessibleItem(int child, ACCITEM* item) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnDestroy() override;

 private:
  CString m_strText;
  COLORREF m_crBackground;
  BOOL m_bFrame = TRUE;
  CFont* m_pFont = nullptr;
  CStatic* m_pFrame = nullptr;

  // Fills `smaller` with the control's font shrunk to fit the text into
  // `room` pixels when it does not fit; false when the font fits as it is.
  bool FitFont(CDC* pDC, const CString& text, int room, CFont& smaller) const;
};
