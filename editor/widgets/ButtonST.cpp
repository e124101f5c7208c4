/*
 * Implements an owner-drawn push button or check box with images, a hover look, a drop-down menu,
 * a link and its own tool tip. PreSubclassWindow records the original button type and turns the
 * window to owner-draw; after that, state changes invalidate the window and DrawItem repaints it
 * from the stored flags. Background and edge come first, then the image, which narrows the
 * caption's rectangle, then caption and focus. Mouse messages feed the tip through
 * PreTranslateMessage and the hover flag through OnMouseMove, while a click reflected by the
 * parent ends in OnClicked. The button owns its images, cursor, menu, tip and captured background.
 */
#include "editor/widgets/ButtonST.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/ui/Accessibility.h"
#include "platform/core/Process.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CButtonST, CButton)

// The button's tool tip: a small pop-up that shows the tip text after the
// mouse has rested on the button, and hides again after a while or when
// the mouse leaves or presses.
class CButtonSTTip : public CWnd {
 public:
  // Widest text line in pixels before the tip wraps; Show hands it to DrawText as the measuring
  // width.
  static constexpr int MAX_TIP_WIDTH = 400;
  static constexpr UINT AUTOPOP_MS = 4000;
  static constexpr UINT INITIAL_MS = 500;
  static constexpr UINT RESHOW_MS = 0;

  // The window starts hidden and one pixel in size. Show measures the text and gives it its real
  // size and place each time.
  BOOL CreateTip(CWnd* pOwner) {
    m_pOwner = pOwner;
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, nullptr, "", WS_POPUP | WS_BORDER, CRect(0, 0, 1, 1),
                    pOwner, 0);
  }
  BOOL HasTool() const { return m_bHasTool; }
  void AddTool(const CRect& rc) {
    m_rcTool = rc;
    m_bHasTool = TRUE;
  }
  void SetText(const CString& text) { m_strText = text; }
  const CString& GetText() const { return m_strText; }
  // Switching on merely lets the next mouse move arm the tip. Switching off also hides a tip on
  // screen and stops a pending one.
  void Activate(BOOL bActive) {
    m_bActive = bActive;
    if (!bActive) Hide();
  }
  BOOL IsActive() const { return m_bActive; }
  BOOL IsShown() const { return m_bShown; }

  // Mouse input of the owner: rests arm the tip, presses and leaving hide it.
  void Relay(const MSG& msg) {
    switch (msg.message) {
      case WM_MOUSEMOVE:
        if (!m_bActive || !m_bHasTool || m_strText.IsEmpty()) return;
        // The point is in screen coordinates, as Show needs it for placing the window.
        m_ptCursor = msg.pt;
        // Each move sets the same timer again, so the wait starts over and the tip comes up only
        // after 500 ms without movement. Once the tip has been shown and hidden, the wait drops to
        // 1 ms; the added 1 keeps the interval above zero.
        if (!m_bShown) SetTimer(TIMER_SHOW, m_bRecent ? RESHOW_MS + 1 : INITIAL_MS);
        break;
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
      case WM_LBUTTONUP:
      case WM_RBUTTONUP:
      case WM_MOUSELEAVE:
        Hide();
        break;
      default: break;
    }
  }

  // Both timers are stopped even when the tip is not on screen, otherwise a press during the wait
  // would be followed by a tip popping up over it. Only a tip that was really visible counts as
  // recent.
  void Hide() {
    if (!m_hWnd) return;
    KillTimer(TIMER_SHOW);
    KillTimer(TIMER_HIDE);
    if (m_bShown) {
      ShowWindow(SW_HIDE);
      m_bShown = FALSE;
      m_bRecent = TRUE;
    }
  }

 protected:
  void OnTimer(UINT_PTR nIDEvent) override {
    // Windows timers repeat, so the timer is stopped first to make it fire once. This must come
    // before Show, which starts the hide timer anew.
    KillTimer(nIDEvent);
    if (nIDEvent == TIMER_SHOW) Show();
    else if (nIDEvent == TIMER_HIDE) Hide();
  }

  void OnPaint() override {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, GetSysColor(COLOR_INFOBK));
    CFont* old = dc.SelectObject(static_cast<CFont*>(CGdiObject::FromHandle(GetStockObject(DEFAULT_GUI_FONT))));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_INFOTEXT));
    // The inset matches the size chosen in Show. Text of 100 x 13 gives a window of 108 x 17; the
    // border leaves a client area of 106 x 15, and taking off 3 and 1 on each side gives back 100
    // x 13.
    rc.DeflateRect(3, 1);
    dc.DrawText(m_strText, &rc, DT_WORDBREAK | DT_NOPREFIX);
    dc.SelectObject(old);
  }

 private:
  static constexpr UINT_PTR TIMER_SHOW = 1;
  static constexpr UINT_PTR TIMER_HIDE = 2;

  void Show() {
    // Checked again because the text, the activation or the owner's visibility may have changed
    // while the timer ran.
    if (!m_bActive || m_strText.IsEmpty() || !m_pOwner || !m_pOwner->IsWindowVisible()) return;
    CDC dc;
    dc.CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    CFont* old = dc.SelectObject(static_cast<CFont*>(CGdiObject::FromHandle(GetStockObject(DEFAULT_GUI_FONT))));
    CRect calc(0, 0, MAX_TIP_WIDTH, 0);
    // Font and wrapping flags must stay the same as in OnPaint, or the measured rectangle would
    // not fit the text that is drawn.
    dc.DrawText(m_strText, &calc, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    dc.SelectObject(old);
    // Half the cursor height plus 4 puts the tip below the pointer: 20 pixels lower for a 32-pixel
    // cursor. SWP_NOACTIVATE leaves activation and keyboard focus where they are.
    SetWindowPos(&wndTopMost, m_ptCursor.x, m_ptCursor.y + GetSystemMetrics(SM_CYCURSOR) / 2 + 4,
                 calc.Width() + 8, calc.Height() + 4, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_bShown = TRUE;
    Invalidate();
    SetTimer(TIMER_HIDE, AUTOPOP_MS);
  }

  CWnd* m_pOwner = nullptr;
  CString m_strText;
  CRect m_rcTool;
  CPoint m_ptCursor;
  BOOL m_bHasTool = FALSE;
  BOOL m_bActive = FALSE;
  BOOL m_bShown = FALSE;
  BOOL m_bRecent = FALSE;
};

namespace {

// One opener is shared by all buttons of the program. It is returned by reference so that
// SetLinkOpener can replace it, and the function-local static is built at first use.
std::function<BOOL(const char*)>& LinkOpener() {
  static std::function<BOOL(const char*)> opener = [](const char* target) -> BOOL {
    return StartDetachedProcess({CString("xdg-open"), CString(target)});
  };
  return opener;
}

// Returns FALSE without touching the outputs for a null handle, a handle that is no bitmap, or an
// empty picture.
BOOL ReadBitmapSize(HBITMAP h, DWORD* w, DWORD* hgt) {
  BITMAP bm{};
  if (!h || !GetObject(h, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return FALSE;
  *w = static_cast<DWORD>(bm.bmWidth);
  *hgt = static_cast<DWORD>(bm.bmHeight);
  return TRUE;
}

}  // namespace

CButtonST::CButtonST() {
  SetDefaultColors(FALSE);
  MapMessage(BM_SETSTYLE, &CButtonST::OnSetStyle);
  MapMessage(BM_SETCHECK, &CButtonST::OnSetCheckMessage);
  MapMessage(BM_GETCHECK, &CButtonST::OnGetCheckMessage);
}

// The tip's window may already be gone through OnDestroy, so the window is tested separately from
// the object. The object itself lives until here.
CButtonST::~CButtonST() {
  FreeBackground();
  FreeImages();
  if (m_hCursor) DestroyCursor(m_hCursor);
  delete m_pMenu;
  if (m_pToolTip) {
    if (m_pToolTip->m_hWnd) m_pToolTip->DestroyWindow();
    delete m_pToolTip;
  }
}

void CButtonST::SetLinkOpener(std::function<BOOL(const char*)> opener) {
  // An empty function is replaced by one that answers FALSE, because calling an empty
  // std::function in OnClicked would throw.
  LinkOpener() = opener ? std::move(opener) : [](const char*) -> BOOL { return FALSE; };
}

BOOL CButtonST::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!CButton::Create(lpszCaption, dwStyle, rect, pParentWnd, nID)) return FALSE;
  // A created button gets its setup here, a dialog control through subclassing. The setup has to
  // see the original style: run again on the same window it would find BS_OWNERDRAW (0x0B), whose
  // bit 0x2 would make a plain button a check box.
  PreSubclassWindow();
  return TRUE;
}

void CButtonST::PreSubclassWindow() {
  UINT type = GetStyle() & BS_TYPEMASK;
  // Bit 0x2 is set in BS_CHECKBOX (2), BS_AUTOCHECKBOX (3) and BS_3STATE (6), and clear in the two
  // push button types 0 and 1.
  if (type & 0x2) m_bIsCheckBox = TRUE;
  // Owner-draw takes the place of the type bits, so being the default button has to survive in a
  // flag, which OnGetDlgCode later reports to the dialog.
  if (type == BS_DEFPUSHBUTTON) {
    m_bIsDefault = TRUE;
    type = BS_PUSHBUTTON;
  }
  m_nTypeStyle = type;
  CButton::PreSubclassWindow();
  // Through the class's own handling, so the window paints by owner-draw.
  DefWindowProc(BM_SETSTYLE, (GetStyle() & 0xFFFF & ~BS_TYPEMASK) | BS_OWNERDRAW, MAKELPARAM(1, 0));
}

void CButtonST::OnDestroy() {
  if (m_pToolTip && m_pToolTip->m_hWnd) m_pToolTip->DestroyWindow();
  CButton::OnDestroy();
}

void CButtonST::Repaint(BOOL bRepaint) {
  if (bRepaint && m_hWnd) Invalidate();
}

// ---------------------------------------------------------------------------
// Images

void CButtonST::FreeImages() {
  // Each slot is reset to an empty Image after its handles are released, so calling this again, as
  // the error paths may do, releases nothing twice.
  for (Image& img : m_images) {
    if (img.hIcon) DestroyIcon(img.hIcon);
    if (img.hBitmap) ::DeleteObject(img.hBitmap);
    if (img.hMask) ::DeleteObject(img.hMask);
    img = Image{};
  }
}

// The button takes over both icons and frees them with the next image change or in the destructor.
// A null first icon just removes the images and counts as success.
DWORD CButtonST::SetIcons(HICON hIconIn, HICON hIconOut) {
  FreeImages();
  if (!hIconIn) return BTNST_OK;
  auto store = [](HICON h, Image& img) -> BOOL {
    ICONINFO ii{};
    if (!GetIconInfo(h, &ii)) return FALSE;
    img.hIcon = h;
    // The hotspot of an icon is its centre, so twice its coordinates gives the size: a hotspot of
    // 16, 16 means a 32 x 32 icon.
    img.dwIconWidth = ii.xHotspot * 2;
    img.dwIconHeight = ii.yHotspot * 2;
    // GetIconInfo creates new copies of both bitmaps, which the caller must delete; keeping them
    // would lose two GDI objects per call.
    if (ii.hbmMask) ::DeleteObject(ii.hbmMask);
    if (ii.hbmColor) ::DeleteObject(ii.hbmColor);
    return TRUE;
  };
  if (!store(hIconIn, m_images[0])) {
    FreeImages();
    return BTNST_INVALIDRESOURCE;
  }
  // The special handle is a request and not an icon, so it must be swapped for a real one before
  // it is stored. When no gray version can be made the result is null and the button shows its
  // first icon in all states.
  if (hIconOut == GrayIconRequest()) hIconOut = CreateGrayIcon(hIconIn);
  if (hIconOut && !store(hIconOut, m_images[1])) {
    FreeImages();
    return BTNST_INVALIDRESOURCE;
  }
  Invalidate();
  return BTNST_OK;
}

DWORD CButtonST::SetIcons(int nIconIn, int nIconOut) {
  HINSTANCE inst = AfxGetResourceHandle();
  HICON in = nIconIn ? static_cast<HICON>(LoadImage(inst, MAKEINTRESOURCE(nIconIn), IMAGE_ICON, 0, 0, 0)) : nullptr;
  HICON out = nullptr;
  if (nIconOut == GRAY_ICON_ID) out = GrayIconRequest();
  else if (nIconOut) out = static_cast<HICON>(LoadImage(inst, MAKEINTRESOURCE(nIconOut), IMAGE_ICON, 0, 0, 0));
  // An ID of 0 means no icon, so just a requested icon that fails to load is an error. Then
  // neither is kept: the loaded one is destroyed, the request marker is spared, and the previous
  // images go too.
  if ((nIconIn && !in) || (nIconOut && nIconOut != GRAY_ICON_ID && !out)) {
    if (in) DestroyIcon(in);
    if (out && out != GrayIconRequest()) DestroyIcon(out);
    FreeImages();
    return BTNST_INVALIDRESOURCE;
  }
  return SetIcons(in, out);
}

DWORD CButtonST::SetBitmapImages(HBITMAP hBitmapIn, COLORREF crTransIn, HBITMAP hBitmapOut, COLORREF crTransOut) {
  FreeImages();
  if (!hBitmapIn) return BTNST_OK;
  auto store = [](HBITMAP h, COLORREF cr, Image& img) -> DWORD {
    DWORD w = 0, hgt = 0;
    if (!ReadBitmapSize(h, &w, &hgt)) return BTNST_INVALIDRESOURCE;
    img.hBitmap = h;
    img.dwBitmapWidth = w;
    img.dwBitmapHeight = hgt;
    img.crTransparent = cr;
    // Making the mask also blackens the transparent pixels of the bitmap itself, so the picture
    // handed in is changed.
    img.hMask = CreateBitmapMask(h, w, hgt, cr);
    return img.hMask ? BTNST_OK : BTNST_FAILEDMASK;
  };
  // The second bitmap is tried only when the first succeeded, so after a failure either handle may
  // or may not have reached its slot.
  DWORD r = store(hBitmapIn, crTransIn, m_images[0]);
  if (r == BTNST_OK && hBitmapOut) r = store(hBitmapOut, crTransOut, m_images[1]);
  if (r != BTNST_OK) {
    // The handles were given away: they go with the rest.
    if (!m_images[0].hBitmap) ::DeleteObject(hBitmapIn);
    // A handle that reached its slot is freed by FreeImages below, one that did not is deleted
    // here. Testing the slot keeps a bitmap from being deleted twice.
    if (hBitmapOut && !m_images[1].hBitmap) ::DeleteObject(hBitmapOut);
    FreeImages();
    return r;
  }
  Invalidate();
  return BTNST_OK;
}

DWORD CButtonST::SetBitmapImages(int nBitmapIn, COLORREF crTransIn, int nBitmapOut, COLORREF crTransOut) {
  auto load = [](int id) -> HBITMAP {
    CBitmap bmp;
    if (!bmp.LoadBitmap(static_cast<UINT>(id))) return nullptr;
    // Detach takes the handle out of the CBitmap, whose destructor would otherwise delete the
    // bitmap on return.
    return static_cast<HBITMAP>(bmp.Detach());
  };
  HBITMAP in = nBitmapIn ? load(nBitmapIn) : nullptr;
  HBITMAP out = nBitmapOut ? load(nBitmapOut) : nullptr;
  if ((nBitmapIn && !in) || (nBitmapOut && !out)) {
    if (in) ::DeleteObject(in);
    if (out) ::DeleteObject(out);
    FreeImages();
    return BTNST_INVALIDRESOURCE;
  }
  return SetBitmapImages(in, crTransIn, out, crTransOut);
}

// Builds a one-bit mask with 1 for transparent pixels and paints those pixels black in the source,
// the pair that PaintBitmap combines with AND and OR. It accepts 32-bit bitmaps of exactly the
// given size and returns null for others; the caller owns the mask.
HBITMAP CButtonST::CreateBitmapMask(HBITMAP hSource, DWORD dwWidth, DWORD dwHeight, COLORREF crTransColor) {
  BITMAP bm{};
  if (!hSource || !GetObject(hSource, sizeof bm, &bm)) return nullptr;
  if (bm.bmBitsPixel != 32 || bm.bmWidth <= 0 || bm.bmHeight <= 0) return nullptr;
  if (dwWidth != static_cast<DWORD>(bm.bmWidth) || dwHeight != static_cast<DWORD>(bm.bmHeight)) return nullptr;
  CBitmap* src = CBitmap::FromHandle(hSource);
  const size_t w = dwWidth, h = dwHeight;
  std::vector<BYTE> pixels(w * h * 4);
  if (src->GetBitmapBits(static_cast<DWORD>(pixels.size()), pixels.data()) != pixels.size()) return nullptr;
  // Rows of a one-bit bitmap are padded to 16 bits for CreateBitmap: a width of 16 takes 2 bytes a
  // row, a width of 17 takes 4.
  const size_t stride = (w + 15) / 16 * 2;
  std::vector<BYTE> mono(stride * h, 0);
  for (size_t y = 0; y < h; ++y)
    for (size_t x = 0; x < w; ++x) {
      BYTE* p = &pixels[(y * w + x) * 4];
      // Pixels lie in memory as blue, green, red, so the indexes run backwards. The mask on the
      // colour drops its top byte, which holds no colour channel.
      if (RGB(p[2], p[1], p[0]) == (crTransColor & 0xFFFFFF)) {
        // The leftmost pixel is the highest bit: x = 10 falls in byte 1, with bit 0x80 >> 2 =
        // 0x20.
        mono[y * stride + x / 8] |= static_cast<BYTE>(0x80u >> (x % 8));
        p[0] = p[1] = p[2] = 0;
      }
    }
  HBITMAP mask = ::CreateBitmap(bm.bmWidth, bm.bmHeight, 1, 1, mono.data());
  if (!mask) return nullptr;
  // The blackened pixels are written back only once the mask exists, so a failure up to here
  // leaves the source bitmap as it was.
  src->SetBitmapBits(static_cast<DWORD>(pixels.size()), pixels.data());
  return mask;
}

// Works on the bitmap copies from GetIconInfo, so the given icon keeps its colours. Returns null
// when the icon has no 32-bit colour bitmap or a step fails; otherwise the caller owns the new
// icon.
HICON CButtonST::CreateGrayIcon(HICON hIcon) {
  ICONINFO ii{};
  if (!hIcon || !GetIconInfo(hIcon, &ii)) return nullptr;
  HICON gray = nullptr;
  BITMAP bm{};
  if (ii.hbmColor && GetObject(ii.hbmColor, sizeof bm, &bm) && bm.bmBitsPixel == 32 && bm.bmWidth > 0 &&
      bm.bmHeight > 0) {
    CBitmap* color = CBitmap::FromHandle(ii.hbmColor);
    std::vector<BYTE> px(static_cast<size_t>(bm.bmWidth) * static_cast<size_t>(bm.bmHeight) * 4);
    if (color->GetBitmapBits(static_cast<DWORD>(px.size()), px.data()) == px.size()) {
      for (size_t i = 0; i < px.size(); i += 4) {
        if (px[i] == 0 && px[i + 1] == 0 && px[i + 2] == 0) continue;
        // Weighted brightness with the bytes in blue, green, red order: pure red gives 0.299 * 255
        // = 76. The fourth byte of the pixel is left alone, so its transparency stays.
        const double g = 0.299 * px[i + 2] + 0.587 * px[i + 1] + 0.114 * px[i];
        const BYTE v = static_cast<BYTE>(static_cast<int>(g) & 0xFF);
        px[i] = px[i + 1] = px[i + 2] = v;
      }
      color->SetBitmapBits(static_cast<DWORD>(px.size()), px.data());
      // CreateIconIndirect copies the bitmaps into the new icon, so both can be deleted right
      // after.
      gray = CreateIconIndirect(&ii);
    }
  }
  if (ii.hbmMask) ::DeleteObject(ii.hbmMask);
  if (ii.hbmColor) ::DeleteObject(ii.hbmColor);
  return gray;
}

// Slot 0 sets the size, with an icon going before a bitmap; a button without an image keeps its
// size. The image origin goes to 0, 0 because any margin would push the picture out of a window
// that is exactly its size.
DWORD CButtonST::FitToImage() {
  DWORD w = 0, h = 0;
  if (m_images[0].hIcon) {
    w = m_images[0].dwIconWidth;
    h = m_images[0].dwIconHeight;
  } else if (m_images[0].hBitmap) {
    w = m_images[0].dwBitmapWidth;
    h = m_images[0].dwBitmapHeight;
  } else {
    return BTNST_OK;
  }
  m_ptImageOrg = CPoint(0, 0);
  if (m_hWnd)
    SetWindowPos(nullptr, -1, -1, static_cast<int>(w), static_cast<int>(h),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
  return BTNST_OK;
}

// ---------------------------------------------------------------------------
// Looks and colours

DWORD CButtonST::SetFlat(BOOL bFlat, BOOL bRepaint) {
  m_bIsFlat = bFlat;
  Repaint(bRepaint);
  return BTNST_OK;
}

DWORD CButtonST::SetDrawBorder(BOOL bDraw, BOOL bRepaint) {
  m_bDrawBorder = bDraw;
  Repaint(bRepaint);
  return BTNST_OK;
}

DWORD CButtonST::SetFlatFocus(BOOL bDraw, BOOL bRepaint) {
  m_bDrawFlatFocus = bDraw;
  Repaint(bRepaint);
  return BTNST_OK;
}

DWORD CButtonST::SetAlign(BYTE byAlign, BOOL bRepaint) {
  // The check relies on ST_ALIGN_OVERLAP_LINE being the highest alignment value; one added above
  // it would be refused here.
  if (byAlign > ST_ALIGN_OVERLAP_LINE) return BTNST_INVALIDALIGN;
  m_byAlign = byAlign;
  Repaint(bRepaint);
  return BTNST_OK;
}

// Sets how far image and caption move while the button is pressed. PlaceImage and PaintCaption
// skip the shift for check boxes.
DWORD CButtonST::SetPressShift(int nStyle, BOOL bRepaint) {
  switch (nStyle) {
    case 0: m_ptPressedOffset = CPoint(1, 1); break;
    case 1: m_ptPressedOffset = CPoint(0, 2); break;
    case 2: m_ptPressedOffset = CPoint(0, 0); break;
    default: return BTNST_INVALIDPRESSEDSTYLE;
  }
  Repaint(bRepaint);
  return BTNST_OK;
}

DWORD CButtonST::SetColor(BYTE byIndex, COLORREF crColor, BOOL bRepaint) {
  if (byIndex >= BTNST_MAX_COLORS) return BTNST_INVALIDINDEX;
  m_crColors[byIndex] = crColor;
  Repaint(bRepaint);
  return BTNST_OK;
}

// Covers hover, normal and focus backgrounds in one go, so the colour does not change with the
// state; the text colours stay.
DWORD CButtonST::SetBackColor(COLORREF crColor, BOOL bRepaint) {
  for (BYTE i : {BTNST_COLOR_BK_IN, BTNST_COLOR_BK_OUT, BTNST_COLOR_BK_FOCUS}) m_crColors[i] = crColor;
  Repaint(bRepaint);
  return BTNST_OK;
}

// Turns a dialog control into a colour swatch. The first four settings hold back the repaint, and
// SetBackColor then asks for a single one with the final look.
BOOL CButtonST::AttachColorButton(CWnd* pParent, UINT nID, COLORREF crColor) {
  if (!pParent || !SubclassDlgItem(nID, pParent)) return FALSE;
  SetFlat(FALSE, FALSE);
  SetDrawBorder(TRUE, FALSE);
  SetFlatFocus(FALSE, FALSE);
  SetAlign(ST_ALIGN_OVERLAP, FALSE);
  SetBackColor(crColor);
  return TRUE;
}

DWORD CButtonST::GetColor(BYTE byIndex, COLORREF* crpColor) const {
  if (byIndex >= BTNST_MAX_COLORS) return BTNST_INVALIDINDEX;
  if (!crpColor) return BTNST_BADPARAM;
  *crpColor = m_crColors[byIndex];
  return BTNST_OK;
}

DWORD CButtonST::SetDefaultColors(BOOL bRepaint) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF text = GetSysColor(COLOR_BTNTEXT);
  m_crColors[BTNST_COLOR_BK_IN] = face;
  m_crColors[BTNST_COLOR_FG_IN] = text;
  m_crColors[BTNST_COLOR_BK_OUT] = face;
  m_crColors[BTNST_COLOR_FG_OUT] = text;
  m_crColors[BTNST_COLOR_BK_FOCUS] = face;
  m_crColors[BTNST_COLOR_FG_FOCUS] = text;
  Repaint(bRepaint);
  return BTNST_OK;
}

// Moves the three channels by the same amount, cut down so that none leaves 0-255; the differences
// between them, and so the hue, stay. RGB(200, 100, 50) shifted by 80 is limited by red to 55 and
// becomes (255, 155, 105); shifted by -80 it is limited by blue to -50 and becomes (150, 50, 0).
DWORD CButtonST::ShiftColor(BYTE byIndex, short shOffset, BOOL bRepaint) {
  if (byIndex >= BTNST_MAX_COLORS) return BTNST_INVALIDINDEX;
  if (shOffset < -255 || shOffset > 255) return BTNST_BADPARAM;
  const COLORREF c = m_crColors[byIndex];
  const int parts[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
  int amount = shOffset;
  for (int p : parts) {
    if (shOffset > 0 && p + shOffset > 255) amount = std::min(amount, 255 - p);
    if (shOffset <= 0 && p + shOffset < 0) amount = std::max(amount, -p);
  }
  m_crColors[byIndex] = RGB(static_cast<BYTE>(parts[0] + amount), static_cast<BYTE>(parts[1] + amount),
                            static_cast<BYTE>(parts[2] + amount));
  Repaint(bRepaint);
  return BTNST_OK;
}

DWORD CButtonST::SetCheck(int nCheck, BOOL bRepaint) {
  if (!m_bIsCheckBox) return BTNST_OK;
  const int before = m_nCheck;
  m_nCheck = nCheck ? 1 : 0;
  Repaint(bRepaint);
  // Accessibility clients hear of real changes only; setting the same check state again is silent.
  if (before != m_nCheck) NotifyWinEvent(EVENT_OBJECT_STATECHANGE, this, OBJID_CLIENT, CHILDID_SELF);
  return BTNST_OK;
}

DWORD CButtonST::SetHoverWhenInactive(BOOL bAlwaysTrack) {
  m_bAlwaysTrack = bAlwaysTrack;
  return BTNST_OK;
}

DWORD CButtonST::SetHoverCursor(int nCursorId, BOOL bRepaint) {
  // The old cursor goes before the new one is loaded, so after a failed load the button has no
  // cursor of its own and OnSetCursor falls back to the base class.
  if (m_hCursor) {
    DestroyCursor(m_hCursor);
    m_hCursor = nullptr;
  }
  if (nCursorId) {
    m_hCursor = LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(nCursorId));
    if (!m_hCursor) return BTNST_INVALIDRESOURCE;
  }
  Repaint(bRepaint);
  return BTNST_OK;
}

DWORD CButtonST::SetMenu(UINT nMenu, CWnd* pParentWnd, BOOL bRepaint) {
  // The former menu is deleted first and does not come back when loading fails. Passing 0 for the
  // menu simply removes it, which sends OnClicked on to the link.
  delete m_pMenu;
  m_pMenu = nullptr;
  if (nMenu) {
    m_pMenu = new CMenu;
    if (!m_pMenu->LoadMenu(nMenu)) {
      delete m_pMenu;
      m_pMenu = nullptr;
      return BTNST_INVALIDRESOURCE;
    }
    m_pMenuOwner = pParentWnd;
  }
  Repaint(bRepaint);
  return BTNST_OK;
}

// The window is told just before the menu opens, with the popup's handle in wParam, so it can
// adapt the items. A null window turns the notice off.
DWORD CButtonST::SetMenuNotify(CWnd* pWnd, UINT nMessage, LPARAM lParam) {
  m_hMenuNotifyWnd = pWnd ? pWnd->m_hWnd : 0;
  m_nMenuNotifyMessage = nMessage;
  m_lMenuNotifyParam = lParam;
  return BTNST_OK;
}

DWORD CButtonST::SetLinkTarget(LPCSTR lpszTarget) {
  m_strLink = lpszTarget ? CString(lpszTarget).Left(MAX_LINK_LENGTH) : CString();
  return BTNST_OK;
}

DWORD CButtonST::EnableTransparency(BOOL bRepaint) {
  m_bDrawTransparent = TRUE;
  // Dropping the captured background makes the next paint take a new copy from the parent.
  // SetTransparent just flips the flag and keeps the copy.
  FreeBackground();
  Repaint(bRepaint);
  return BTNST_OK;
}

DWORD CButtonST::SetTransparent(BOOL bTransparent, BOOL bRepaint) {
  m_bDrawTransparent = bTransparent;
  Repaint(bRepaint);
  return BTNST_OK;
}

void CButtonST::FreeBackground() {
  // GDI does not delete a bitmap while it is selected into a device context, so the original
  // bitmap goes back in before the captured one is deleted.
  if (m_dcBk.m_hDC && m_pbmpOldBk) m_dcBk.SelectObject(m_pbmpOldBk);
  m_pbmpOldBk = nullptr;
  m_bmpBk.DeleteObject();
  m_dcBk.DeleteDC();
}

DWORD CButtonST::CaptureParentBackground(CDC* pDC) {
  if (!m_bDrawTransparent || !pDC) return BTNST_BADPARAM;
  CRect rc;
  GetWindowRect(&rc);
  // The button's screen rectangle is turned into the parent's client coordinates, so that the copy
  // starts at the patch of the parent lying under the button.
  if (CWnd* parent = GetParent()) parent->ScreenToClient(&rc);
  FreeBackground();
  m_dcBk.CreateCompatibleDC(pDC);
  m_bmpBk.CreateCompatibleBitmap(pDC, rc.Width(), rc.Height());
  m_pbmpOldBk = m_dcBk.SelectObject(&m_bmpBk);
  m_dcBk.BitBlt(0, 0, rc.Width(), rc.Height(), pDC, rc.left, rc.top, SRCCOPY);
  return BTNST_OK;
}

void CButtonST::PaintBk(CDC* pDC) {
  // The background is captured at the first transparent paint and reused from then on. What the
  // parent draws later does not show through until FreeBackground has run.
  if (!m_bmpBk.m_hObject) {
    if (CWnd* parent = GetParent()) {
      CClientDC parentDC(parent);
      CaptureParentBackground(&parentDC);
    }
  }
  if (!m_bmpBk.m_hObject) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->BitBlt(0, 0, rc.Width(), rc.Height(), &m_dcBk, 0, 0, SRCCOPY);
}

// ---------------------------------------------------------------------------
// Tool tip

void CButtonST::InitToolTip() {
  // Needs a window as owner, so before creation this does nothing; the callers test the pointer
  // afterwards. The tip starts switched off until a text is set.
  if (m_pToolTip || !m_hWnd) return;
  m_pToolTip = new CButtonSTTip;
  m_pToolTip->CreateTip(this);
  m_pToolTip->Activate(FALSE);
}

void CButtonST::SetTipText(LPCSTR lpszText, BOOL bActivate) {
  // An empty text is ignored and leaves the former tip in place; EnableTip is the way to switch it
  // off.
  if (!lpszText || !*lpszText) return;
  InitToolTip();
  if (!m_pToolTip) return;
  if (!m_pToolTip->HasTool()) {
    CRect rc;
    GetClientRect(&rc);
    m_pToolTip->AddTool(rc);
  }
  m_pToolTip->SetText(lpszText);
  m_pToolTip->Activate(bActivate);
}

void CButtonST::SetTipText(int nText, BOOL bActivate) {
  CString text;
  if (!AfxLoadString(static_cast<UINT>(nText), text) || text.IsEmpty()) return;
  SetTipText(text.GetString(), bActivate);
}

void CButtonST::EnableTip(BOOL bActivate) {
  if (m_pToolTip && m_pToolTip->HasTool()) m_pToolTip->Activate(bActivate);
}

CString CButtonST::GetTipText() const { return m_pToolTip ? m_pToolTip->GetText() : CString(); }

namespace {

// A caption as a user reads it: lines side by side, one space apart; a
// caption written downwards, a letter a line with a blank line between
// words ("X\nP\nT\n\n2"), is the words it spells ("XPT 2").
CString ReadCaption(const CString& text) {
  std::vector<CString> lines;
  CString line;
  // The loop runs one step past the end and treats that step as a line feed, so the last line is
  // stored without extra code.
  for (int i = 0; i <= text.GetLength(); ++i) {
    const char c = i < text.GetLength() ? text[i] : '\n';
    if (c == '\r') continue;
    if (c != '\n') {
      line += c;
      continue;
    }
    line.Trim();
    lines.push_back(line);
    line.Empty();
  }
  // Blank lines part the words; a word of several lines of one letter
  // each is written downwards.
  CString out;
  std::vector<CString> word;
  // A closing blank line makes the loop below finish the last word as well.
  lines.push_back(CString());
  for (const CString& l : lines) {
    if (!l.IsEmpty()) {
      word.push_back(l);
      continue;
    }
    if (word.empty()) continue;
    // For "X\nP\nT\n\n2" the first group is X, P, T, all single letters, and is joined to "XPT";
    // the group "2" has one line and is added after a space. "Save\nAll" is one group with longer
    // lines and becomes "Save All".
    bool downwards = word.size() > 1;
    for (const CString& w : word)
      if (w.GetLength() > 1) downwards = false;
    for (size_t i = 0; i < word.size(); ++i) {
      if (!out.IsEmpty() && (i == 0 || !downwards)) out += ' ';
      out += word[i];
    }
    word.clear();
  }
  return out;
}

}  // namespace

BOOL CButtonST::GetAccessibleItem(int child, ACCITEM* item) {
  if (child != CHILDID_SELF || !item || !m_hWnd) return FALSE;
  item->role = m_bIsCheckBox ? ROLE_SYSTEM_CHECKBUTTON : ROLE_SYSTEM_PUSHBUTTON;
  CString text;
  GetWindowText(text);
  // The mnemonic marker is not read.
  CString name;
  for (int i = 0; i < text.GetLength(); ++i) {
    // A single marker is skipped and a doubled one gives one character: "&Save && Exit" is read as
    // "Save & Exit". A marker at the very end is dropped, with the length test after the increment
    // keeping the index in range.
    if (text[i] == '&' && i + 1 < text.GetLength() && text[i + 1] != '&') continue;
    if (text[i] == '&') ++i;
    if (i < text.GetLength()) name += text[i];
  }
  name = m_strAccessibleName.IsEmpty() ? ReadCaption(name) : m_strAccessibleName;
  const CString tip = GetTipText();
  // Without caption or set name, as on a picture button, the tip becomes the name. Otherwise it is
  // the description, unless it would repeat the name.
  item->name = name.IsEmpty() ? tip : name;
  if (!name.IsEmpty() && tip != name) item->description = tip;
  item->state = STATE_SYSTEM_FOCUSABLE;
  if (m_bIsCheckBox) item->state |= STATE_SYSTEM_CHECKABLE;
  // A state set through SetAccessibleState takes the place of the button's own check mark; pressed
  // and disabled are still added below.
  if (m_bOwnerState) {
    item->state |= m_dwOwnerState;
    item->value = m_strOwnerValue;
  } else if (m_bIsCheckBox && m_nCheck) {
    item->state |= STATE_SYSTEM_CHECKED;
  }
  if (m_bIsPressed) item->state |= STATE_SYSTEM_PRESSED;
  if (!IsWindowEnabled()) item->state |= STATE_SYSTEM_UNAVAILABLE;
  GetClientRect(&item->rect);
  return TRUE;
}

void CButtonST::SetAccessibleState(DWORD dwState, LPCSTR lpszValue) {
  const CString value = lpszValue ? lpszValue : "";
  // The first call counts as a change of both state and value, even if they are 0 and empty,
  // because the button's own state was reported until then.
  const bool stateChanged = !m_bOwnerState || m_dwOwnerState != dwState;
  const bool valueChanged = !m_bOwnerState || m_strOwnerValue != value;
  m_bOwnerState = TRUE;
  m_dwOwnerState = dwState;
  m_strOwnerValue = value;
  if (!m_hWnd) return;
  // The events follow after the new values are stored, so a client that asks back on hearing them
  // reads the new state.
  if (stateChanged) NotifyWinEvent(EVENT_OBJECT_STATECHANGE, this, OBJID_CLIENT, CHILDID_SELF);
  if (valueChanged) NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, this, OBJID_CLIENT, CHILDID_SELF);
}

void CButtonST::SetAccessibleName(LPCSTR lpszName) {
  const CString name = lpszName ? lpszName : "";
  if (name == m_strAccessibleName) return;
  m_strAccessibleName = name;
  if (m_hWnd) NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, this, OBJID_CLIENT, CHILDID_SELF);
}

BOOL CButtonST::DoAccessibleDefaultAction(int child) {
  if (child != CHILDID_SELF || !m_hWnd || !IsWindowEnabled()) return FALSE;
  Click();
  return TRUE;
}
BOOL CButtonST::IsTipActive() const { return m_pToolTip && m_pToolTip->IsActive(); }
BOOL CButtonST::IsTipShown() const { return m_pToolTip && m_pToolTip->IsShown(); }

BOOL CButtonST::PreTranslateMessage(MSG* pMsg) {
  InitToolTip();
  // The tip sees the mouse input before the button handles it, so a press hides the tip before the
  // click does its work.
  if (m_pToolTip && pMsg) m_pToolTip->Relay(*pMsg);
  // A fast second click is one more click.
  if (pMsg && pMsg->message == WM_LBUTTONDBLCLK) pMsg->message = WM_LBUTTONDOWN;
  return CButton::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------------------
// Messages

BOOL CButtonST::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    OnClicked();
    return FALSE;  // the parent hears of the click as well
  }
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    // The colour messages are numbered in a row, so the distance from the first one gives the
    // control type that CtlColor expects.
    HBRUSH brush = CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), message - WM_CTLCOLORMSGBOX);
    if (brush) {
      if (pResult) *pResult = reinterpret_cast<LRESULT>(brush);
      return TRUE;
    }
    return FALSE;
  }
  return CButton::OnChildNotify(message, wParam, lParam, pResult);
}

// The hollow brush paints nothing, which leaves the background to DrawItem.
HBRUSH CButtonST::CtlColor(CDC*, UINT) { return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)); }

void CButtonST::OnClicked() {
  // The handle is kept in a local because the notified window, or code running while the menu is
  // open, may destroy this button. After that the members must not be touched, so the later tests
  // use the local.
  HWND self = m_hWnd;
  SetFocus();
  if (m_bIsCheckBox) {
    m_nCheck = !m_nCheck;
    Invalidate();
  } else if (m_pMenu) {
    CMenu* sub = m_pMenu->GetSubMenu(0);
    // Keeps the button drawn as pressed while the menu is open. UpdateWindow paints it at once,
    // before TrackPopupMenu takes over the message loop.
    m_bMenuDisplayed = TRUE;
    Invalidate();
    UpdateWindow();
    if (m_hMenuNotifyWnd)
      ::SendMessage(m_hMenuNotifyWnd, m_nMenuNotifyMessage,
                    reinterpret_cast<WPARAM>(sub ? sub->m_hMenu : nullptr), m_lMenuNotifyParam);
    UINT cmd = 0;
    if (sub && IsWindow(self)) {
      CRect rc;
      GetWindowRect(&rc);
      // The menu returns the chosen ID, or 0 when it is dismissed, and sends no command itself.
      // The command is posted below, so it runs after this handler has finished.
      cmd = static_cast<UINT>(
          sub->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, rc.left, rc.bottom, this));
    }
    if (!IsWindow(self)) return;
    m_bMenuDisplayed = FALSE;
    Invalidate();
    if (cmd && m_pMenuOwner) m_pMenuOwner->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(cmd), 0), 0);
  } else if (!m_strLink.IsEmpty()) {
    LinkOpener()(m_strLink.GetString());
  }
}

void CButtonST::CancelHover() {
  // The hover flag is used by flat buttons alone; the check also saves a repaint when the mouse
  // was not on the button.
  if (m_bIsFlat && m_bMouseOnButton) {
    m_bMouseOnButton = FALSE;
    Invalidate();
  }
}

void CButtonST::OnMouseMove(UINT nFlags, CPoint point) {
  CPoint screen = point;
  ClientToScreen(&screen);
  // The parent hears of the move too, in its own client coordinates, as if the button were not in
  // the way.
  if (CWnd* parent = GetParent()) {
    CPoint inParent = screen;
    parent->ScreenToClient(&inParent);
    parent->PostMessage(WM_MOUSEMOVE, nFlags,
                        MAKELPARAM(static_cast<WORD>(inParent.x), static_cast<WORD>(inParent.y)));
  }
  CButton::OnMouseMove(nFlags, point);
  // A mouse that arrives with the left button already held was pressed somewhere else, so it does
  // not light up the button.
  if (((nFlags & MK_LBUTTON) && !m_bMouseOnButton) || !m_bIsFlat) return;
  if (!m_bAlwaysTrack && !CWnd::GetActiveWindow()) return;
  // While the button holds the mouse capture, moves arrive from outside as well, so the window
  // under the pointer is looked up instead of being assumed.
  if (CWnd::WindowFromPoint(screen) == this) {
    if (!m_bMouseOnButton) {
      m_bMouseOnButton = TRUE;
      Invalidate();
      // A leave request is used up by one leave message, so it is made again at each entry.
      TrackMouseLeave();
    }
  } else {
    CancelHover();
  }
}

void CButtonST::OnMouseLeave() {
  CancelHover();
  if (m_pToolTip) m_pToolTip->Hide();
}

void CButtonST::OnKillFocus(CWnd* pNewWnd) {
  CButton::OnKillFocus(pNewWnd);
  CancelHover();
}

void CButtonST::OnCancelMode() {
  CButton::OnCancelMode();
  CancelHover();
}

void CButtonST::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  CButton::OnActivate(nState, pWndOther, bMinimized);
  if (nState == WA_INACTIVE) CancelHover();
}

void CButtonST::OnEnable(BOOL bEnable) {
  CButton::OnEnable(bEnable);
  // A disabled window gets no keyboard input, so the focus moves to the next tab stop, or to the
  // parent when there is no other.
  if (!bEnable) {
    if (CWnd* parent = GetParent()) {
      CWnd* next = parent->GetNextDlgTabItem(this);
      if (next && next != this) next->SetFocus();
      else parent->SetFocus();
    }
    CancelHover();
  }
}

BOOL CButtonST::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (m_hCursor) {
    ::SetCursor(m_hCursor);
    return TRUE;
  }
  return CButton::OnSetCursor(pWnd, nHitTest, message);
}

UINT CButtonST::OnGetDlgCode() {
  UINT code = CButton::OnGetDlgCode();
  // With the owner-draw style the window no longer shows its push button type, so the dialog
  // learns here whether Enter belongs to this button.
  code |= m_bIsDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON;
  return code;
}

void CButtonST::OnSysColorChange() {
  CButton::OnSysColorChange();
  FreeBackground();
  // Colours set through SetColor or SetBackColor are replaced by the system ones here; an owner
  // with its own colours has to set them again.
  SetDefaultColors(FALSE);
  Invalidate();
}

LRESULT CButtonST::OnSetStyle(WPARAM wParam, LPARAM lParam) {
  const UINT type = static_cast<UINT>(wParam) & BS_TYPEMASK;
  if (type == BS_DEFPUSHBUTTON) m_bIsDefault = TRUE;
  else if (type == BS_PUSHBUTTON) m_bIsDefault = FALSE;
  // Owner-draw is kept whatever style is asked for. Bit 0x4 is cleared first because a type of 4
  // joined with 0x0B would give 0x0F, which is no longer owner-draw.
  return DefWindowProc(BM_SETSTYLE, (wParam & ~static_cast<WPARAM>(0x4)) | BS_OWNERDRAW, lParam);
}

LRESULT CButtonST::OnSetCheckMessage(WPARAM wParam, LPARAM) {
  // The third state counts as checked, since the button knows just two.
  m_nCheck = (wParam == BST_CHECKED || wParam == BST_INDETERMINATE) ? 1 : 0;
  Invalidate();
  return 0;
}

LRESULT CButtonST::OnGetCheckMessage(WPARAM, LPARAM) { return m_nCheck; }

// ---------------------------------------------------------------------------
// Drawing

int CButtonST::ChooseImage(BOOL bPressed) const {
  // Slot 1 holds the picture at rest and slot 0 the one for a hovered or pressed button. A check
  // box ignores hovering and changes picture with its check state, which DrawItem passes in as
  // pressed.
  const BOOL hasOut = m_images[1].hIcon || m_images[1].hBitmap;
  if (hasOut && !bPressed && (m_bIsCheckBox || !m_bMouseOnButton)) return 1;
  return 0;
}

void CButtonST::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  if (!lpDIS) return;
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  if (!pDC) return;
  // A checked box is drawn as pressed, and so is a menu button while its menu is open. The flags
  // are set before any painting because the paint methods read them.
  if (m_bIsCheckBox) m_bIsPressed = (lpDIS->itemState & ODS_SELECTED) || m_nCheck;
  else m_bIsPressed = (lpDIS->itemState & ODS_SELECTED) || (m_pMenu && m_bMenuDisplayed);
  m_bIsFocused = (lpDIS->itemState & ODS_FOCUS) != 0;
  m_bIsDisabled = (lpDIS->itemState & ODS_DISABLED) != 0;

  CRect item = lpDIS->rcItem;
  pDC->SetBkMode(TRANSPARENT);
  if (m_bDrawTransparent) PaintBk(pDC);
  else PaintBackground(pDC, &item);

  if (!m_bIsFlat) {
    if (m_bIsPressed) {
      CBrush shadow(GetSysColor(COLOR_BTNSHADOW));
      pDC->FrameRect(&item, &shadow);
    } else {
      CPen hilight(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
      CPen light(PS_SOLID, 1, GetSysColor(COLOR_3DLIGHT));
      CPen dark(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW));
      CPen shadow(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
      // Two nested lines per side give the raised look: light ones left and top, dark ones right
      // and bottom. LineTo leaves out its end point, so the ends lie one pixel further than the
      // last pixel drawn.
      CPen* old = pDC->SelectObject(&hilight);
      pDC->MoveTo(item.left, item.bottom - 1);
      pDC->LineTo(item.left, item.top);
      pDC->LineTo(item.right, item.top);
      pDC->SelectObject(&light);
      pDC->MoveTo(item.left + 1, item.bottom - 1);
      pDC->LineTo(item.left + 1, item.top + 1);
      pDC->LineTo(item.right, item.top + 1);
      pDC->SelectObject(&dark);
      pDC->MoveTo(item.left, item.bottom - 1);
      pDC->LineTo(item.right - 1, item.bottom - 1);
      pDC->LineTo(item.right - 1, item.top - 1);
      pDC->SelectObject(&shadow);
      pDC->MoveTo(item.left + 1, item.bottom - 2);
      pDC->LineTo(item.right - 2, item.bottom - 2);
      pDC->LineTo(item.right - 2, item.top);
      // The original pen goes back before the four local pens are destroyed, since a selected pen
      // cannot be deleted.
      pDC->SelectObject(old);
    }
  } else if (m_bDrawBorder && (m_bIsPressed || m_bMouseOnButton)) {
    PaintBorder(pDC, &item);
  }

  CString caption;
  GetWindowText(caption);
  // Starts as the whole button. Placing the image takes its share away, so the caption has to be
  // drawn after it.
  CRect captionRect = lpDIS->rcItem;
  const BOOL hasCaption = !caption.IsEmpty();
  if (m_images[0].hIcon) {
    PaintIcon(pDC, hasCaption, &item, &captionRect, m_bIsPressed, m_bIsDisabled);
  } else if (m_images[0].hBitmap) {
    // Blitting the one-bit mask turns 1 bits into the background colour; white there leaves the
    // destination unchanged under AND.
    pDC->SetBkColor(RGB(255, 255, 255));
    PaintBitmap(pDC, hasCaption, &item, &captionRect, m_bIsPressed, m_bIsDisabled);
  }
  if (hasCaption) PaintCaption(pDC, caption, &item, &captionRect, m_bIsPressed, m_bIsDisabled);

  if (m_bIsFocused && (!m_bIsFlat || m_bDrawFlatFocus)) {
    CRect focus = item;
    focus.DeflateRect(3, 3);
    pDC->DrawFocusRect(&focus);
  }
}

DWORD CButtonST::PaintBackground(CDC* pDC, CRect* pRect) {
  COLORREF color;
  // Hovering and pressing go before focus, so a focused button still reacts to the mouse.
  if (m_bMouseOnButton || m_bIsPressed) color = m_crColors[BTNST_COLOR_BK_IN];
  else if (m_bIsFocused) color = m_crColors[BTNST_COLOR_BK_FOCUS];
  else color = m_crColors[BTNST_COLOR_BK_OUT];
  pDC->FillSolidRect(pRect, color);
  return BTNST_OK;
}

DWORD CButtonST::PaintBorder(CDC* pDC, CRect* pRect) {
  const COLORREF hi = GetSysColor(COLOR_BTNHILIGHT);
  const COLORREF sh = GetSysColor(COLOR_BTNSHADOW);
  // Swapping light and shadow makes the edge look sunk in.
  if (m_bIsPressed) pDC->Draw3dRect(pRect, sh, hi);
  else pDC->Draw3dRect(pRect, hi, sh);
  return BTNST_OK;
}

void CButtonST::PlaceImage(BOOL bHasCaption, const CRect& rcItem, CRect* rcCaption, BOOL bPressed, DWORD dwWidth,
                           DWORD dwHeight, CRect* rcImage) const {
  const int w = static_cast<int>(dwWidth);
  const int h = static_cast<int>(dwHeight);
  const int ox = m_ptImageOrg.x;
  const int oy = m_ptImageOrg.y;
  const int itemW = rcItem.Width();
  const int itemH = rcItem.Height();
  // Centred to begin with; the alignments then replace one coordinate. A 16-pixel image in a
  // 100-pixel button starts at 42.
  int left = rcItem.left + (itemW - w) / 2;
  int top = rcItem.top + (itemH - h) / 2;
  if (bHasCaption) {
    switch (m_byAlign) {
      case ST_ALIGN_HORIZ:
      case ST_ALIGN_HORIZ_LINE:
        left = rcItem.left + ox;
        // With an origin of 3 and a width of 16 the image starts at 3 and the caption at 19.
        rcCaption->left += ox + w;
        break;
      case ST_ALIGN_VERT:
        top = rcItem.top + oy;
        rcCaption->top += h;
        break;
      case ST_ALIGN_VERT_NEAR:
        top = rcItem.top + oy;
        // The caption begins at seven tenths of the image height, 22 for an image of 32, so it
        // reaches 10 pixels into the picture.
        rcCaption->top += static_cast<int>(0.7 * h);
        break;
      case ST_ALIGN_HORIZ_RIGHT:
      case ST_ALIGN_HORIZ_RIGHT_LINE: {
        CRect client;
        GetClientRect(&client);
        // In a button 100 wide, an image of 16 with an origin of 3 starts at 81. The caption then
        // runs from 3 to 100 - 16 - 3 = 81 and ends where the image begins.
        left = client.right - w - ox;
        const int former = rcCaption->Width();
        rcCaption->left = ox;
        rcCaption->right = former - w - ox;
        break;
      }
      default: break;  // overlapping: centred, caption unchanged
    }
  } else if (m_byAlign == ST_ALIGN_HORIZ_RIGHT || m_byAlign == ST_ALIGN_HORIZ_RIGHT_LINE) {
    top = rcItem.top;
  }
  // A check box stays pressed as long as it is checked, so shifting it would leave its picture off
  // centre.
  if (bPressed && !m_bIsCheckBox) {
    left += m_ptPressedOffset.x;
    top += m_ptPressedOffset.y;
  }
  rcImage->SetRect(left, top, left + w, top + h);
}

void CButtonST::PaintIcon(CDC* pDC, BOOL bHasCaption, CRect* rpItem, CRect* rpCaption, BOOL bPressed,
                          BOOL bDisabled) {
  const Image& img = m_images[ChooseImage(bPressed)];
  if (!img.hIcon) return;
  CRect image;
  // Besides the image position this call narrows the caller's caption rectangle; when there is no
  // icon to draw, the caption keeps its full width.
  PlaceImage(bHasCaption, *rpItem, rpCaption, bPressed, img.dwIconWidth, img.dwIconHeight, &image);
  pDC->DrawState(image.TopLeft(), CSize(static_cast<int>(img.dwIconWidth), static_cast<int>(img.dwIconHeight)),
                 img.hIcon, DST_ICON | (bDisabled ? DSS_DISABLED : DSS_NORMAL), static_cast<HBRUSH>(nullptr));
}

void CButtonST::PaintBitmap(CDC* pDC, BOOL bHasCaption, CRect* rpItem, CRect* rpCaption, BOOL bPressed,
                            BOOL bDisabled) {
  const Image& img = m_images[ChooseImage(bPressed)];
  if (!img.hBitmap || !img.hMask) return;
  CRect image;
  PlaceImage(bHasCaption, *rpItem, rpCaption, bPressed, img.dwBitmapWidth, img.dwBitmapHeight, &image);
  const int w = static_cast<int>(img.dwBitmapWidth);
  const int h = static_cast<int>(img.dwBitmapHeight);
  CDC srcDC;
  srcDC.CreateCompatibleDC(pDC);
  // The disabled look needs the picture on plain white, so it is put together in a temporary
  // bitmap first: AND with the mask cuts a black hole, OR fills in the picture.
  if (bDisabled && m_bShowDisabledBitmap) {
    CDC tmpDC;
    tmpDC.CreateCompatibleDC(pDC);
    CBitmap tmp;
    tmp.CreateCompatibleBitmap(pDC, w, h);
    CBitmap* oldTmp = tmpDC.SelectObject(&tmp);
    CRect all(0, 0, w, h);
    tmpDC.FillSolidRect(&all, RGB(255, 255, 255));
    tmpDC.SetBkColor(RGB(255, 255, 255));
    tmpDC.SetTextColor(RGB(0, 0, 0));
    CBitmap* oldSrc = srcDC.SelectObject(CBitmap::FromHandle(img.hMask));
    tmpDC.BitBlt(0, 0, w, h, &srcDC, 0, 0, SRCAND);
    srcDC.SelectObject(CBitmap::FromHandle(img.hBitmap));
    tmpDC.BitBlt(0, 0, w, h, &srcDC, 0, 0, SRCPAINT);
    srcDC.SelectObject(oldSrc);
    // The temporary bitmap leaves its device context before DrawState uses it, because a bitmap
    // can be selected into one context at a time.
    tmpDC.SelectObject(oldTmp);
    pDC->DrawState(image.TopLeft(), CSize(w, h), &tmp, DST_BITMAP | DSS_DISABLED);
  } else {
    pDC->SetTextColor(RGB(0, 0, 0));
    CBitmap* oldSrc = srcDC.SelectObject(CBitmap::FromHandle(img.hMask));
    // The mask keeps the background where it is 1 and blackens the rest. The OR that follows adds
    // the picture, whose transparent pixels were made black by CreateBitmapMask and so change
    // nothing.
    pDC->BitBlt(image.left, image.top, w, h, &srcDC, 0, 0, SRCAND);
    srcDC.SelectObject(CBitmap::FromHandle(img.hBitmap));
    pDC->BitBlt(image.left, image.top, w, h, &srcDC, 0, 0, SRCPAINT);
    srcDC.SelectObject(oldSrc);
  }
}

void CButtonST::PaintCaption(CDC* pDC, LPCSTR lpszCaption, CRect* rpItem, CRect* rpCaption, BOOL bPressed,
                             BOOL bDisabled) {
  (void)rpItem;
  if (!lpszCaption || !*lpszCaption) return;
  CRect cap = *rpCaption;
  if (bPressed && !m_bIsCheckBox) cap.OffsetRect(m_ptPressedOffset.x, m_ptPressedOffset.y);
  const BOOL oneLine =
      m_byAlign == ST_ALIGN_HORIZ_LINE || m_byAlign == ST_ALIGN_HORIZ_RIGHT_LINE || m_byAlign == ST_ALIGN_OVERLAP_LINE;
  UINT format = oneLine ? (DT_SINGLELINE | DT_CENTER) : (DT_WORDBREAK | DT_CENTER);
  CRect text = cap;
  pDC->DrawText(lpszCaption, -1, &text, format | DT_CALCRECT);
  // Centres the measured text by height: in a caption area from 0 to 30, text 13 high starts at
  // (30 - 13) / 2 = 8.
  text.OffsetRect(0, (cap.Height() - text.Height()) / 2 + cap.top - text.top);
  // A single line that would not fit with 5 pixels to spare starts 2 pixels from the left without
  // centring, so its beginning stays readable and the end is what gets cut. Text 58 wide in an
  // area of 60 already falls here, as 63 exceeds 60.
  if (oneLine && text.Width() + 5 > cap.Width()) {
    text.OffsetRect(2, 0);
    format &= ~DT_CENTER;
  } else {
    text.OffsetRect((cap.Width() - text.Width()) / 2 + cap.left - text.left, 0);
  }
  pDC->SetBkMode(TRANSPARENT);
  if (bDisabled) {
    // The engraved look is two passes: a light copy one pixel down and right, then the shadow copy
    // on top at the original place. In the other order the light copy would cover the text.
    text.OffsetRect(1, 1);
    pDC->SetTextColor(GetSysColor(COLOR_3DHILIGHT));
    pDC->DrawText(lpszCaption, -1, &text, format);
    text.OffsetRect(-1, -1);
    pDC->SetTextColor(GetSysColor(COLOR_3DSHADOW));
    pDC->DrawText(lpszCaption, -1, &text, format);
  } else if (m_bMouseOnButton || bPressed) {
    pDC->SetTextColor(m_crColors[BTNST_COLOR_FG_IN]);
    pDC->SetBkColor(m_crColors[BTNST_COLOR_BK_IN]);
    pDC->DrawText(lpszCaption, -1, &text, format);
  } else {
    pDC->SetTextColor(m_crColors[BTNST_COLOR_FG_OUT]);
    pDC->SetBkColor(m_crColors[BTNST_COLOR_BK_OUT]);
    pDC->DrawText(lpszCaption, -1, &text, format);
  }
}
