// CButtonST: the editor's owner-drawn push button. It draws its own face,
// flat (the default) or raised, shows an icon or a transparent bitmap
// beside, above or under its caption, changes colours while the mouse is
// over it, and can act as a check box, open a pop-up menu, open a link,
// show a tool tip and paint over a copy of its parent's background.
// Derived buttons replace the background and border painting.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/String.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Button.h"
#include "platform/ui/DC.h"

class CButtonSTTip;

class CButtonST : public CButton {
  DECLARE_DYNAMIC(CButtonST)
 public:
  // Results of the setters.
  enum Result {
    BTNST_OK = 0,
    BTNST_INVALIDRESOURCE = 1,
    BTNST_FAILEDMASK = 2,
    BTNST_INVALIDINDEX = 3,
    BTNST_INVALIDALIGN = 4,
    BTNST_BADPARAM = 5,
    BTNST_INVALIDPRESSEDSTYLE = 6,
  };
  // Colour slots.
  enum ColorIndex {
    BTNST_COLOR_BK_IN = 0,    // background while hovered or pressed
    BTNST_COLOR_FG_IN = 1,    // caption while hovered or pressed
    BTNST_COLOR_BK_OUT = 2,   // background otherwise
    BTNST_COLOR_FG_OUT = 3,   // caption otherwise
    BTNST_COLOR_BK_FOCUS = 4, // background while focused
    BTNST_COLOR_FG_FOCUS = 5, // caption while focused (kept, not drawn)
    BTNST_MAX_COLORS = 6,
  };
  // Image placement against the caption.
  enum Align {
    ST_ALIGN_HORIZ = 0,
    ST_ALIGN_VERT = 1,
    ST_ALIGN_HORIZ_RIGHT = 2,
    ST_ALIGN_OVERLAP = 3,
    ST_ALIGN_HORIZ_LINE = 4,
    ST_ALIGN_VERT_NEAR = 5,
    ST_ALIGN_HORIZ_RIGHT_LINE = 6,
    ST_ALIGN_OVERLAP_LINE = 7,
  };
  // The out icon that stands for a grey copy of the in icon.
  static HICON GrayIconRequest() { return reinterpret_cast<HICON>(static_cast<intptr_t>(-2)); }
  static constexpr int GRAY_ICON_ID = -2;
  // Longest link target kept.
  static constexpr int MAX_LINK_LENGTH = 259;

  CButtonST();
  ~CButtonST() override;

  // Creates the button in code; it is made owner-drawn as an attached one.
  BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // Images. The button owns the handles it is given.
  DWORD SetIcons(HICON hIconIn, HICON hIconOut);
  DWORD SetIcons(int nIconIn, int nIconOut);
  DWORD SetBitmapImages(HBITMAP hBitmapIn, COLORREF crTransIn, HBITMAP hBitmapOut, COLORREF crTransOut);
  DWORD SetBitmapImages(int nBitmapIn, COLORREF crTransIn, int nBitmapOut, COLORREF crTransOut);

  DWORD SetFlat(BOOL bFlat, BOOL bRepaint = TRUE);
  DWORD SetDrawBorder(BOOL bDraw, BOOL bRepaint = TRUE);
  DWORD SetFlatFocus(BOOL bDraw, BOOL bRepaint = TRUE);
  DWORD SetAlign(BYTE byAlign, BOOL bRepaint = TRUE);
  DWORD SetPressShift(int nStyle, BOOL bRepaint = TRUE);
  DWORD SetColor(BYTE byIndex, COLORREF crColor, BOOL bRepaint = TRUE);
  DWORD GetColor(BYTE byIndex, COLORREF* crpColor) const;
  // One background in every state (hovered or pressed, otherwise, focused):
  // a button that shows a colour shows it whatever the mouse does.
  DWORD SetBackColor(COLORREF crColor, BOOL bRepaint = TRUE);
  // Takes over a dialog's push button as a raised, bordered button whose
  // face is the colour it stands for (a "Color..." button).
  BOOL AttachColorButton(CWnd* pParent, UINT nID, COLORREF crColor);
  DWORD SetDefaultColors(BOOL bRepaint = TRUE);
  DWORD ShiftColor(BYTE byIndex, short shOffset, BOOL bRepaint = TRUE);
  // Only for check-box buttons.
  DWORD SetCheck(int nCheck, BOOL bRepaint = TRUE);
  int GetCheck() const { return m_nCheck; }
  DWORD SetHoverWhenInactive(BOOL bAlwaysTrack);
  DWORD SetHoverCursor(int nCursorId, BOOL bRepaint = TRUE);
  DWORD SetMenu(UINT nMenu, CWnd* pParentWnd, BOOL bRepaint = TRUE);
  DWORD SetMenuNotify(CWnd* pWnd, UINT nMessage, LPARAM lParam);
  DWORD SetLinkTarget(LPCSTR lpszTarget);
  void SetTipText(LPCSTR lpszText, BOOL bActivate = TRUE);
  void SetTipText(int nText, BOOL bActivate = TRUE);
  void EnableTip(BOOL bActivate = TRUE);
  BOOL IsDefaultButton() const { return m_bIsDefault; }
  DWORD EnableTransparency(BOOL bRepaint = TRUE);
  DWORD SetTransparent(BOOL bTransparent, BOOL bRepaint = TRUE);
  DWORD CaptureParentBackground(CDC* pDC);
  DWORD FitToImage();

  // ---- reading the state (for derived buttons and tests)
  BOOL IsFlat() const { return m_bIsFlat; }
  BOOL IsHovered() const { return m_bMouseOnButton; }
  BOOL IsCheckBox() const { return m_bIsCheckBox; }
  BOOL IsMenuShown() const { return m_bMenuDisplayed; }
  BYTE GetAlign() const { return m_byAlign; }
  CPoint GetImageOrigin() const { return m_ptImageOrg; }
  CPoint GetPressShift() const { return m_ptPressedOffset; }
  UINT GetTypeStyle() const { return m_nTypeStyle; }
  const CString& GetLinkTarget() const { return m_strLink; }
  HICON GetIconIn() const { return m_images[0].hIcon; }
  HICON GetIconOut() const { return m_images[1].hIcon; }
  HBITMAP GetBitmapIn() const { return m_images[0].hBitmap; }
  HBITMAP GetMaskIn() const { return m_images[0].hMask; }
  BOOL HasBackgroundCopy() const { return m_bmpBk.m_hObject != nullptr; }
  // The tool tip's text and whether it is active (empty / FALSE without one).
  CString GetTipText() const;
  BOOL IsTipActive() const;
  BOOL IsTipShown() const;

  // Opens link targets; the default hands them to the desktop's opener.
  // Replaceable so that a program (or a test) decides how links open.
  static void SetLinkOpener(std::function<BOOL(const char*)> opener);

  // A grey copy of an icon (null when it cannot be read).
  static HICON CreateGrayIcon(HICON hIcon);
  // A monochrome mask: white where the bitmap has the transparent colour,
  // black elsewhere; the bitmap's transparent pixels become black.
  static HBITMAP CreateBitmapMask(HBITMAP hSource, DWORD dwWidth, DWORD dwHeight, COLORREF crTransColor);

  // Where the image and caption go for an image of w x h.
  void PlaceImage(BOOL bHasCaption, const CRect& rcItem, CRect* rcCaption, BOOL bPressed, DWORD dwWidth,
                  DWORD dwHeight, CRect* rcImage) const;

  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void PreSubclassWindow() override;
  // Read as a button (a check box when it is one) named by its reader name
  // (SetAccessibleName), else its text, or by its tool tip when it shows
  // only a picture.
  BOOL GetAccessibleItem(int child, ACCITEM* item) override;
  // A reader's press is a click of the button.
  BOOL DoAccessibleDefaultAction(int child) override;
  // What an owner that shows a state in the button's colours tells a
  // reader in place of the button's own check: the states (checked,
  // selected, lit, unavailable) and a value that puts them in words. A
  // change is announced.
  void SetAccessibleState(DWORD dwState, LPCSTR lpszValue);
  // What a reader hears in place of the drawn text, for a button whose text
  // alone does not say what it is (a module name without its slot); empty
  // goes back to the text. A change is announced.
  void SetAccessibleName(LPCSTR lpszName);
  const CString& GetAccessibleName() const { return m_strAccessibleName; }

  virtual DWORD PaintBackground(CDC* pDC, CRect* pRect);
  virtual DWORD PaintBorder(CDC* pDC, CRect* pRect);
  virtual void PaintIcon(CDC* pDC, BOOL bHasCaption, CRect* rpItem, CRect* rpCaption, BOOL bPressed,
                         BOOL bDisabled);
  virtual void PaintBitmap(CDC* pDC, BOOL bHasCaption, CRect* rpItem, CRect* rpCaption, BOOL bPressed,
                           BOOL bDisabled);
  virtual void PaintCaption(CDC* pDC, LPCSTR lpszCaption, CRect* rpItem, CRect* rpCaption, BOOL bPressed,
                            BOOL bDisabled);

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  HBRUSH CtlColor(CDC* pDC, UINT nCtlColor) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnMouseLeave() override;
  void OnKillFocus(CWnd* pNewWnd) override;
  void OnCancelMode() override;
  void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) override;
  void OnEnable(BOOL bEnable) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  UINT OnGetDlgCode() override;
  void OnSysColorChange() override;
  void OnDestroy() override;
  LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetCheckMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetCheckMessage(WPARAM wParam, LPARAM lParam);

  // The click, reflected from the parent's command.
  void OnClicked();
  void CancelHover();
  void Repaint(BOOL bRepaint);
  void FreeImages();
  void FreeBackground();
  void PaintBk(CDC* pDC);
  void InitToolTip();
  // Which of the two images to draw now.
  int ChooseImage(BOOL bPressed) const;

  struct Image {
    HICON hIcon = nullptr;
    DWORD dwIconWidth = 0;
    DWORD dwIconHeight = 0;
    HBITMAP hBitmap = nullptr;
    HBITMAP hMask = nullptr;
    DWORD dwBitmapWidth = 0;
    DWORD dwBitmapHeight = 0;
    COLORREF crTransparent = 0;
  };

  BOOL m_bShowDisabledBitmap = TRUE;
  CPoint m_ptImageOrg{3, 3};
  CPoint m_ptPressedOffset{1, 1};
  BOOL m_bIsFlat = TRUE;
  BOOL m_bMouseOnButton = FALSE;
  BOOL m_bDrawTransparent = FALSE;
  BOOL m_bIsPressed = FALSE;
  BOOL m_bIsFocused = FALSE;
  BOOL m_bIsDisabled = FALSE;
  BOOL m_bIsDefault = FALSE;
  BOOL m_bIsCheckBox = FALSE;
  BYTE m_byAlign = ST_ALIGN_HORIZ;
  BOOL m_bDrawBorder = TRUE;
  BOOL m_bDrawFlatFocus = FALSE;
  COLORREF m_crColors[BTNST_MAX_COLORS];
  CWnd* m_pMenuOwner = nullptr;
  BOOL m_bMenuDisplayed = FALSE;
  class CMenu* m_pMenu = nullptr;
  HCURSOR m_hCursor = nullptr;
  CButtonSTTip* m_pToolTip = nullptr;
  CDC m_dcBk;
  CBitmap m_bmpBk;
  CBitmap* m_pbmpOldBk = nullptr;
  BOOL m_bAlwaysTrack = TRUE;
  int m_nCheck = 0;
  // The owner's states and value for a reader (SetAccessibleState).
  BOOL m_bOwnerState = FALSE;
  DWORD m_dwOwnerState = 0;
  CString m_strOwnerValue;
  CString m_strAccessibleName;
  UINT m_nTypeStyle = 15;
  CString m_strLink;
  Image m_images[2];
  HWND m_hMenuNotifyWnd = 0;
  UINT m_nMenuNotifyMessage = 0;
  LPARAM m_lMenuNotifyParam = 0;
};
