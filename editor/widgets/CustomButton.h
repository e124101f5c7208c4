// CCustomButton: the owner-painted key of the drawn control panels and of
// the panel editors. Every click toggles its checked state, shown by the
// face colour; it draws a sinking 3-D bevel, and any mix of a stretched
// bitmap, an icon and a caption laid out to fit. Being a drag-and-drop
// control, a key can be dragged onto another key.
#pragma once

#include "editor/widgets/DragDropControl.h"
#include "platform/core/String.h"

class CBitmap;
class CDC;
class CFont;

// Sent to the parent after a right click (wParam the button's identifier,
// lParam the release point on the screen, x low and y high).
constexpr UINT WM_CUSTOMBUTTON_RCLICK = WM_USER + 11;  // 1035
// Sent to the parent before each caption is drawn (wParam the identifier,
// lParam a CustomButtonCaption); a non-zero answer means the parent drew it.
constexpr UINT WM_CUSTOMBUTTON_DRAWCAPTION = WM_USER + 350;  // 1374

// The caption-drawing offer: valid only while the message is handled.
struct CustomButtonCaption {
  RECT* pRect;
  const char* pszText;
  CDC* pDC;
};

class CCustomButton : public CDragDropControl {
  DECLARE_DYNAMIC(CCustomButton)
 public:
  // Bits of the button's own state word.
  static constexpr DWORD CBS_CHECKED = 0x01;
  static constexpr DWORD CBS_PRESSED = 0x02;
  static constexpr DWORD CBS_CAPTURED = 0x04;
  static constexpr DWORD CBS_FOCUS = 0x08;
  static constexpr DWORD CBS_DISABLED = 0x10;

  // The layouts of the content.
  enum Layout { LAYOUT_ICON = 0, LAYOUT_ICON_CAPTION = 1, LAYOUT_LINE = 2, LAYOUT_LINES = 3, LAYOUT_NOFIT = 4 };

  // The largest font height (pixels) that still keeps a caption without its
  // icon on several lines.
  static constexpr int MAX_WRAP_FONT_HEIGHT = 20;

  CCustomButton();
  ~CCustomButton() override;

  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, void* pContext = nullptr) override;

  void SetText(LPCSTR lpszCaption);
  const CString& GetText() const { return m_strCaption; }
  void SetIcon(HICON hIcon);
  // The caller keeps the bitmap alive while the button shows it.
  void SetBitmap(CBitmap* pBitmap, int nWidth, int nHeight, DWORD dwRop);
  // Ignored unless all four are between 0 and 100.
  void SetBitmapPlacement(int nX, int nY, int nWidth, int nHeight);
  int SetBitmapFitMode(int nMode);
  BOOL SetBitmapCentred(BOOL bCentred);
  // The caller keeps the font alive; null means the context's font.
  void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
  void SetSizeSlack(int nExtraWidth, int nExtraHeight);

  void EnableButton(BOOL bEnable);
  BOOL IsButtonEnabled() const { return !(m_dwState & CBS_DISABLED); }
  BOOL GetCheck() const { return (m_dwState & CBS_CHECKED) ? TRUE : FALSE; }
  void SetCheck(BOOL bCheck);
  // An owner that lights its keys by their colours (both faces alike, the
  // check toggled by every press and never shown) says which key it lit:
  // the key reads checked while lit, as it looks.
  void SetLit(BOOL bLit);
  BOOL IsLit() const { return m_bLit; }

  COLORREF SetCheckedFaceColor(COLORREF cr);
  COLORREF SetFaceColor(COLORREF cr);
  void SetFaceColors(COLORREF cr);
  COLORREF SetTextColor(COLORREF cr);
  BOOL SetDrawBevel(BOOL bDraw);
  void SetSunkenWhenDisabled(BOOL bSunken) { m_bSunkenWhenDisabled = bSunken; }
  void SetWrapAtBlank(BOOL bWrap) { m_bWrapAtBlank = bWrap; }
  void SetMultiLine(BOOL bMultiLine) { m_bMultiLine = bMultiLine; }

  // 1 when the caption fits the button, 0 when it does not.
  int MeasureCaption();

  DWORD GetButtonState() const { return m_dwState; }
  COLORREF GetCurrentFaceColor() const;
  // The layout the content would take in a content rectangle, measured in
  // pDC's current font.
  int ChooseLayout(CDC* pDC, const CRect& rcContent) const;
  // Paints the whole button as its paint message does.
  void Paint(CDC* pDC);

  // The caption as wrap at blank draws it: its first blank becomes a line
  // feed and a carriage return; captions over 253 characters stay whole.
  static CString BreakAtFirstBlank(const CString& strCaption);

  virtual void FillFace(CDC* pDC, const CRect& rc);
  virtual void DrawContent(CDC* pDC, const CRect& rcContent);
  virtual void DrawCaption(CDC* pDC, const CRect& rc, int nMode);
  // Read as a button named by its caption, checked (lit) when checked.
  BOOL GetAccessibleItem(int child, ACCITEM* item) override;

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnRButtonUp(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  LRESULT OnSetCheckMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetCheckMessage(WPARAM wParam, LPARAM lParam);

  // Toggles the checked state and tells the parent.
  void Click();
  void Repaint();
  // Press handling shared by both mouse buttons.
  void BeginPress();
  // Release handling shared by both mouse buttons; TRUE when it clicked.
  BOOL EndPress(CPoint point);
  // The caption's measured extents in the context's current font.
  CSize SingleLineExtent(CDC* pDC) const;
  CSize MultiLineExtent(CDC* pDC, const CRect& rc) const;
  BOOL Fits(CSize extent, const CRect& rc) const;

  int m_nFitMode = 1;
  BOOL m_bCentred = FALSE;
  COLORREF m_crCheckedFace;
  COLORREF m_crFace;
  CString m_strCaption;
  HICON m_hIcon = nullptr;
  BOOL m_bDrawBevel = TRUE;
  COLORREF m_crText;
  BOOL m_bSunkenWhenDisabled = TRUE;
  BOOL m_bWrapAtBlank = FALSE;
  CFont* m_pFont = nullptr;
  CBitmap* m_pBitmap = nullptr;
  int m_nBitmapWidth = 0;
  int m_nBitmapHeight = 0;
  DWORD m_dwRop = 0;
  int m_nXPercent = 0;
  int m_nYPercent = 0;
  int m_nWidthPercent = 100;
  int m_nHeightPercent = 100;
  DWORD m_dwState = 0;
  BOOL m_bLit = FALSE;
  int m_nSlackWidth = 0;
  int m_nSlackHeight = 0;
  CWnd* m_pParent = nullptr;
  BOOL m_bMultiLine = FALSE;
};
