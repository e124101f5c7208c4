/*
 * Draws and runs a push button with a check state, an icon, a bitmap, a caption and colours set by
 * its owner. The pressed, captured, focus, checked and disabled bits share m_dwState: input
 * handlers change the bits and then repaint, and Paint works out the look from them. Mouse presses
 * of either button go through BeginPress and EndPress; a completed press or a released space bar
 * ends in Click, which toggles the check and posts WM_COMMAND to the parent. ChooseLayout decides
 * how icon and caption share the face, for painting as well as for MeasureCaption.
 */
#include "editor/widgets/CustomButton.h"

#include <algorithm>
#include <utility>

#include "platform/ui/Accessibility.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CCustomButton, CDragDropControl)

namespace {

// Previous-key-state flag in the high word of a key message's lParam.
constexpr UINT kButtonKeyWasDown = 0x4000;
// Captions longer than this are never broken at their first blank.
constexpr int MAX_BREAK_LENGTH = 253;

int IconWidth() { return GetSystemMetrics(SM_CXICON); }
int IconHeight() { return GetSystemMetrics(SM_CYICON); }

}  // namespace

CCustomButton::CCustomButton()
    : m_crCheckedFace(GetSysColor(COLOR_BTNFACE)),
      m_crFace(GetSysColor(COLOR_BTNFACE)),
      m_crText(GetSysColor(COLOR_BTNTEXT)) {
  // Routes the standard check messages to the handlers below, so code that only has the window
  // handle can set and read the check.
  MapMessage(BM_SETCHECK, &CCustomButton::OnSetCheckMessage);
  MapMessage(BM_GETCHECK, &CCustomButton::OnGetCheckMessage);
}

CCustomButton::~CCustomButton() = default;

BOOL CCustomButton::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID, void* pContext) {
  // Caption and parent are stored before the window is made, because painting uses these members
  // and creation may already bring messages.
  m_strCaption = lpszWindowName ? lpszWindowName : "";
  m_pParent = pParentWnd;
  return CDragDropControl::Create(lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID,
                                  pContext);
}

// Painting and measuring use m_strCaption; the window text is kept equal to it for code that asks
// the window. Nothing here calls Repaint.
void CCustomButton::SetText(LPCSTR lpszCaption) {
  m_strCaption = lpszCaption ? lpszCaption : "";
  if (m_hWnd) SetWindowText(m_strCaption);
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, this, OBJID_CLIENT, CHILDID_SELF);
}

BOOL CCustomButton::GetAccessibleItem(int child, ACCITEM* item) {
  if (child != CHILDID_SELF || !item) return FALSE;
  item->role = ROLE_SYSTEM_PUSHBUTTON;
  // A caption broken over lines is read as one.
  CString name = m_strCaption;
  // The pair goes first: replacing "\n" alone beforehand would leave a stray "\r" in the name.
  name.Replace("\r\n", " ");
  name.Replace("\n", " ");
  item->name = name;
  // The check shows only as the checked face: a key whose two faces are
  // one colour (an owner that lights its keys by their colours, checking
  // them all once) is drawn alike checked or not, and reads as it looks:
  // checked while its owner has lit it.
  const bool showsCheck = m_crCheckedFace != m_crFace;
  item->state = STATE_SYSTEM_FOCUSABLE;
  if (showsCheck || m_bLit) item->state |= STATE_SYSTEM_CHECKABLE;
  if (m_bLit || (showsCheck && (m_dwState & CBS_CHECKED))) item->state |= STATE_SYSTEM_CHECKED | STATE_SYSTEM_LIT;
  if (m_dwState & CBS_PRESSED) item->state |= STATE_SYSTEM_PRESSED;
  if (m_dwState & CBS_DISABLED) item->state |= STATE_SYSTEM_UNAVAILABLE;
  if (m_dwState & CBS_FOCUS) item->state |= STATE_SYSTEM_FOCUSED;
  if (m_hWnd) GetClientRect(&item->rect);
  return TRUE;
}

void CCustomButton::SetIcon(HICON hIcon) { m_hIcon = hIcon; }

// Only the pointer is kept, so the bitmap must outlive its use here. The size given is that of the
// source area, which DrawContent stretches to fit. The button is not repainted.
void CCustomButton::SetBitmap(CBitmap* pBitmap, int nWidth, int nHeight, DWORD dwRop) {
  m_pBitmap = pBitmap;
  m_nBitmapWidth = nWidth;
  m_nBitmapHeight = nHeight;
  m_dwRop = dwRop;
}

// All four percentages must lie in 0 to 100, or none is taken. The position counts only while the
// bitmap is not centred, the size only in fit mode 1.
void CCustomButton::SetBitmapPlacement(int nX, int nY, int nWidth, int nHeight) {
  auto ok = [](int v) { return v >= 0 && v <= 100; };
  if (!ok(nX) || !ok(nY) || !ok(nWidth) || !ok(nHeight)) return;
  m_nXPercent = nX;
  m_nYPercent = nY;
  m_nWidthPercent = nWidth;
  m_nHeightPercent = nHeight;
}

int CCustomButton::SetBitmapFitMode(int nMode) {
  return std::exchange(m_nFitMode, nMode);
}

BOOL CCustomButton::SetBitmapCentred(BOOL bCentred) {
  return std::exchange(m_bCentred, bCentred);
}

// Keeps the pointer for painting and measuring, so the caller's font has to stay alive. Null
// leaves the device context's own font in use.
void CCustomButton::SetFont(CFont* pFont, BOOL bRedraw) {
  m_pFont = pFont;
  if (m_hWnd)
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr),
                MAKELPARAM(bRedraw ? 1 : 0, 0));
}

// Loosens (or, when negative, tightens) the test in Fits without moving anything drawn: with 3
// extra rows, a 23-pixel caption passes as fitting a height of 20.
void CCustomButton::SetSizeSlack(int nExtraWidth, int nExtraHeight) {
  m_nSlackWidth = nExtraWidth;
  m_nSlackHeight = nExtraHeight;
}

// The bit drives the drawing and EnableWindow the input, so both have to change. Without a window
// only the bit is kept.
void CCustomButton::EnableButton(BOOL bEnable) {
  if (bEnable) m_dwState &= ~CBS_DISABLED;
  else m_dwState |= CBS_DISABLED;
  if (m_hWnd) {
    EnableWindow(bEnable);
    Repaint();
  }
}

void CCustomButton::SetCheck(BOOL bCheck) {
  const DWORD before = m_dwState;
  if (bCheck) m_dwState |= CBS_CHECKED;
  else m_dwState &= ~CBS_CHECKED;
  Repaint();
  // Readers are told only of a real change, though the button is repainted either way.
  if (before != m_dwState) NotifyWinEvent(EVENT_OBJECT_STATECHANGE, this, OBJID_CLIENT, CHILDID_SELF);
}

void CCustomButton::SetLit(BOOL bLit) {
  // Reduced to TRUE or FALSE, so that two different nonzero values do not count as a change. There
  // is no repaint because the lit state affects only what GetAccessibleItem reports.
  const BOOL lit = bLit ? TRUE : FALSE;
  if (lit == m_bLit) return;
  m_bLit = lit;
  NotifyWinEvent(EVENT_OBJECT_STATECHANGE, this, OBJID_CLIENT, CHILDID_SELF);
}

// Returns the colour it replaces, so that a caller can put it back. Like the other colour setters
// it does not repaint; the new colour shows at the next paint.
COLORREF CCustomButton::SetCheckedFaceColor(COLORREF cr) {
  return std::exchange(m_crCheckedFace, cr);
}

COLORREF CCustomButton::SetFaceColor(COLORREF cr) {
  return std::exchange(m_crFace, cr);
}

void CCustomButton::SetFaceColors(COLORREF cr) {
  m_crFace = cr;
  m_crCheckedFace = cr;
}

COLORREF CCustomButton::SetTextColor(COLORREF cr) {
  return std::exchange(m_crText, cr);
}

BOOL CCustomButton::SetDrawBevel(BOOL bDraw) {
  return std::exchange(m_bDrawBevel, bDraw);
}

COLORREF CCustomButton::GetCurrentFaceColor() const {
  return (m_dwState & CBS_CHECKED) ? m_crCheckedFace : m_crFace;
}

// RDW_UPDATENOW paints before the call returns, so callers must have set the state bits first.
void CCustomButton::Repaint() {
  if (m_hWnd) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---------------------------------------------------------------------------
// Caption measuring and layout

CString CCustomButton::BreakAtFirstBlank(const CString& strCaption) {
  if (strCaption.GetLength() > MAX_BREAK_LENGTH) return strCaption;
  int blank = strCaption.Find(' ');
  if (blank < 0) return strCaption;
  return strCaption.Left(blank) + "\n\r" + strCaption.Mid(blank + 1);
}

CSize CCustomButton::SingleLineExtent(CDC* pDC) const { return pDC->GetTextExtent(m_strCaption); }

CSize CCustomButton::MultiLineExtent(CDC* pDC, const CRect& rc) const {
  CString text = m_bWrapAtBlank ? BreakAtFirstBlank(m_strCaption) : m_strCaption;
  CRect calc = rc;
  // DT_CALCRECT draws nothing and resizes the copy to the text, leaving rc as it was.
  pDC->DrawText(text, &calc, DT_CALCRECT | DT_CENTER);
  return CSize(calc.Width(), calc.Height());
}

BOOL CCustomButton::Fits(CSize extent, const CRect& rc) const {
  return extent.cy <= rc.Height() + m_nSlackHeight && extent.cx <= rc.Width() + m_nSlackWidth;
}

// Tries icon with caption first, then the caption alone. An empty caption shows the icon whatever
// its size. Several lines are considered only when one of the two line flags is set. The font to
// be drawn with must already be selected into pDC, or the measurements are wrong.
int CCustomButton::ChooseLayout(CDC* pDC, const CRect& rc) const {
  if (m_strCaption.IsEmpty()) return m_hIcon ? LAYOUT_ICON : LAYOUT_NOFIT;
  auto withoutIcon = [&]() -> int {
    if (!m_bWrapAtBlank && !m_bMultiLine) return Fits(SingleLineExtent(pDC), rc) ? LAYOUT_LINE : LAYOUT_NOFIT;
    return Fits(MultiLineExtent(pDC, rc), rc) ? LAYOUT_LINES : LAYOUT_NOFIT;
  };
  if (!m_hIcon) return withoutIcon();
  CSize single = SingleLineExtent(pDC);
  // The icon stands above the text, so their heights add up: a 32-pixel icon and a 13-pixel line
  // need 45. Only the caption's width is tested.
  single.cy += IconHeight();
  if (Fits(single, rc)) return LAYOUT_ICON_CAPTION;
  // No room for the icon: it is dropped.
  TEXTMETRIC tm{};
  pDC->GetTextMetrics(&tm);
  // Fonts this tall are reported as not fitting without measuring the caption on its own.
  if (tm.tmHeight >= MAX_WRAP_FONT_HEIGHT) return LAYOUT_NOFIT;
  return withoutIcon();
}

// Returns 1 when the caption fits and 0 when it does not; an empty one counts as fitting.
int CCustomButton::MeasureCaption() {
  if (m_strCaption.IsEmpty()) return 1;
  CRect rc(0, 0, 0, 0);
  if (m_hWnd) GetClientRect(&rc);
  // The same space Paint leaves inside a drawn bevel, so the answer matches the picture: a client
  // area of 60 by 30 gives 54 by 21. Change it together with Paint.
  rc.DeflateRect(3, 3);
  rc.bottom -= 3;
  CDC dc;
  dc.CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  CFont* old = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
  int layout = ChooseLayout(&dc, rc);
  if (old) dc.SelectObject(old);
  // Rests on the numeric order of the LAYOUT values: those up to LAYOUT_LINES count as fitting.
  return layout <= LAYOUT_LINES ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Painting

void CCustomButton::OnPaint() {
  CPaintDC dc(this);
  Paint(&dc);
}

// c becomes the area for the content and f the area of the face. For a 60 by 30 client area with a
// bevel, the raised face spans 3,3 to 57,27. Pressed, the face spans 2,2 to 58,28 and the content
// moves one pixel right and down. Without a bevel both stay the full client area.
void CCustomButton::Paint(CDC* pDC) {
  CRect r;
  GetClientRect(&r);
  CBrush black(RGB(0, 0, 0));
  pDC->FrameRect(&r, &black);
  CRect c = r;
  CRect f = r;
  const BOOL disabled = (m_dwState & CBS_DISABLED) != 0;
  if (m_bDrawBevel) {
    c.DeflateRect(3, 3);
    CBrush* white = static_cast<CBrush*>(CGdiObject::FromHandle(GetStockObject(WHITE_BRUSH)));
    CBrush* grey = static_cast<CBrush*>(CGdiObject::FromHandle(GetStockObject(GRAY_BRUSH)));
    // Six points outline an L along the top and left edges. The lambda captures c by reference, so
    // the pressed branch's shift changes its shape.
    auto upperLeft = [&](CBrush* brush) {
      const POINT pts[6] = {{r.left, r.top},  {r.right, r.top},    {c.right, c.top},
                            {c.left, c.top},  {c.left, c.bottom},  {r.left, r.bottom}};
      CBrush* old = pDC->SelectObject(brush);
      pDC->Polygon(pts, 6);
      pDC->SelectObject(old);
    };
    if (m_dwState & CBS_PRESSED) {
      c.OffsetRect(1, 1);
      f = r;
      f.DeflateRect(2, 2);
      upperLeft(disabled ? white : grey);
    } else {
      f = c;
      // A sunken look is the raised one with the two brushes exchanged.
      const BOOL sunken = m_bSunkenWhenDisabled && disabled;
      const POINT pts[6] = {{r.right, r.top},         {r.right, r.bottom},         {r.left, r.bottom},
                            {c.left, c.bottom - 2},   {c.right - 1, c.bottom - 2}, {c.right - 1, c.top}};
      CBrush* old = pDC->SelectObject(sunken ? white : grey);
      pDC->Polygon(pts, 6);
      pDC->SelectObject(old);
      upperLeft(sunken ? grey : white);
    }
  }
  // Filled after the bevel, because the pressed face covers the bevel's inner part, and before the
  // content, which it would otherwise hide.
  FillFace(pDC, f);
  if (m_bDrawBevel) c.bottom -= 3;
  DrawContent(pDC, c);
}

BOOL CCustomButton::OnEraseBkgnd(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  if (pDC) pDC->FillSolidRect(&rc, GetCurrentFaceColor());
  return TRUE;
}

void CCustomButton::FillFace(CDC* pDC, const CRect& rc) { pDC->FillSolidRect(&rc, GetCurrentFaceColor()); }

void CCustomButton::DrawContent(CDC* pDC, const CRect& rc) {
  const int w = rc.Width();
  const int h = rc.Height();
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetBkColor(GetCurrentFaceColor());
  pDC->SetTextColor((m_dwState & CBS_DISABLED) ? RGB(128, 128, 128) : m_crText);

  if (m_pBitmap && m_pBitmap->m_hObject && m_nBitmapWidth > 0 && m_nBitmapHeight > 0) {
    int bw, bh;
    // Mode 1 stretches to percentages of the area and ignores the bitmap's proportions. Other
    // modes keep them by taking the smaller scale: a 32 by 32 bitmap in 54 by 21 gets 21 / 32, and
    // 21 less 1 makes 20 by 20.
    if (m_nFitMode == 1) {
      bw = static_cast<int>(w * m_nWidthPercent / 100.0);
      bh = static_cast<int>(h * m_nHeightPercent / 100.0);
    } else {
      double s = std::min(static_cast<double>(w) / m_nBitmapWidth, static_cast<double>(h) / m_nBitmapHeight);
      bw = static_cast<int>(m_nBitmapWidth * s - 1);
      bh = static_cast<int>(m_nBitmapHeight * s - 1);
    }
    int x, y;
    if (m_bCentred) {
      x = w / 2 - bw / 2;
      y = h / 2 - bh / 2;
    } else {
      x = static_cast<int>(w * m_nXPercent / 100.0);
      y = static_cast<int>(h * m_nYPercent / 100.0);
    }
    CDC mem;
    if (mem.CreateCompatibleDC(pDC)) {
      CBitmap* old = mem.SelectObject(m_pBitmap);
      pDC->StretchBlt(rc.left + x, rc.top + y, bw, bh + 3, &mem, 0, 0, m_nBitmapWidth, m_nBitmapHeight, m_dwRop);
      // The bitmap is taken out again before mem goes, since it can be selected into only one
      // device context at a time.
      mem.SelectObject(old);
    }
  }

  // Selected before ChooseLayout, so that the caption is measured in the font it is drawn with.
  CFont* oldFont = m_pFont ? pDC->SelectObject(m_pFont) : nullptr;
  switch (ChooseLayout(pDC, rc)) {
    case LAYOUT_ICON:
      pDC->DrawIcon(rc.left + (w - IconWidth()) / 2, rc.top + (h - IconHeight()) / 2, m_hIcon);
      break;
    case LAYOUT_ICON_CAPTION: {
      const int textH = SingleLineExtent(pDC).cy;
      // A third of the spare height: with h = 60, a 13-pixel line and a 32-pixel icon, 15 pixels
      // are spare, the icon starts 5 down and the text area runs from 42 to 60.
      const int gap = (h - textH - IconHeight()) / 3;
      pDC->DrawIcon(rc.left + (w - IconWidth()) / 2, rc.top + gap, m_hIcon);
      CRect text(rc.left, rc.top + 2 * gap + IconHeight(), rc.right, rc.bottom);
      DrawCaption(pDC, text, 1);
      break;
    }
    case LAYOUT_LINES: DrawCaption(pDC, rc, 3); break;
    // Takes captions that fit on one line and those that do not fit at all; the latter are still
    // drawn, centred on one line.
    default: DrawCaption(pDC, rc, 2); break;
  }
  if (oldFont) pDC->SelectObject(oldFont);
}

void CCustomButton::DrawCaption(CDC* pDC, const CRect& rc, int nMode) {
  // The parent is offered the drawing first, and a nonzero answer skips everything below, the
  // focus frame included. It gets a copy of the rectangle, so its changes do not reach the drawing
  // here. The record lives on the stack, so the message must be sent and not posted.
  CRect offer = rc;
  CustomButtonCaption rec{&offer, m_strCaption.GetString(), pDC};
  if (m_pParent && m_pParent->m_hWnd &&
      m_pParent->SendMessage(WM_CUSTOMBUTTON_DRAWCAPTION, static_cast<WPARAM>(GetDlgCtrlID()),
                             reinterpret_cast<LPARAM>(&rec)) != 0)
    return;
  const BOOL focus = (m_dwState & CBS_FOCUS) != 0;
  if (nMode == 1 || nMode == 2) {
    CRect text = rc;
    pDC->DrawText(m_strCaption, &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    if (focus) {
      CSize ext = pDC->GetTextExtent(m_strCaption);
      const int fw = ext.cx + 4;
      CRect fr(rc.left + (rc.Width() - fw) / 2, rc.top + (rc.Height() - ext.cy) / 2, 0, 0);
      fr.right = fr.left + fw;
      fr.bottom = fr.top + ext.cy;
      pDC->DrawFocusRect(&fr);
    }
  } else if (nMode == 3) {
    CString text = m_bWrapAtBlank ? BreakAtFirstBlank(m_strCaption) : m_strCaption;
    CRect m(rc.left, rc.top, rc.right, rc.bottom);
    pDC->DrawText(text, &m, DT_CALCRECT | DT_CENTER);
    // DT_VCENTER works only with DT_SINGLELINE, so several lines are centred by measuring them and
    // moving the rectangle: text 30 wide in 54 moves 12 to the right.
    m.OffsetRect((rc.Width() - m.Width()) / 2, (rc.Height() - m.Height()) / 2);
    pDC->DrawText(text, &m, DT_CENTER);
    if (focus) pDC->DrawFocusRect(&m);
  }
}

// ---------------------------------------------------------------------------
// Mouse and keyboard

void CCustomButton::Click() {
  m_dwState ^= CBS_CHECKED;
  m_dwState &= ~CBS_CAPTURED;
  Repaint();
  if (CWnd* parent = GetParent())
    parent->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), 0), static_cast<LPARAM>(m_hWnd));
}

void CCustomButton::BeginPress() {
  // The bits are set before SetFocus, whose focus message repaints the button and so shows it
  // pressed.
  m_dwState |= CBS_PRESSED | CBS_CAPTURED;
  const BOOL hadFocus = GetFocus() == this;
  SetFocus();
  // No focus message will come to repaint the pressed look.
  if (hadFocus) Repaint();
  // Capture brings the moves and the release here even when the pointer has left the button.
  SetCapture();
}

// Returns whether the release counted as a click. Click has then repainted already, so callers
// repaint only after FALSE.
BOOL CCustomButton::EndPress(CPoint point) {
  // Cleared before Click, whose repaint would otherwise still show the button pressed.
  m_dwState &= ~CBS_PRESSED;
  CRect rc;
  GetClientRect(&rc);
  BOOL clicked = FALSE;
  if (rc.PtInRect(point) && (m_dwState & CBS_CAPTURED)) {
    Click();
    clicked = TRUE;
  }
  m_dwState &= ~CBS_CAPTURED;
  // Released only if it is still ours; another window may have taken the capture since.
  if (GetCapture() == this) ReleaseCapture();
  return clicked;
}

void CCustomButton::OnLButtonDown(UINT nFlags, CPoint point) {
  BeginPress();
  CDragDropControl::OnLButtonDown(nFlags, point);
}

void CCustomButton::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_dwState & CBS_CAPTURED) {
    CRect rc;
    GetClientRect(&rc);
    const BOOL inside = rc.PtInRect(point);
    const BOOL pressed = (m_dwState & CBS_PRESSED) != 0;
    // Repaints only when the pointer crosses the edge. The capture bit stays set outside, so
    // coming back presses the button again and a release there still clicks.
    if (inside != pressed) {
      m_dwState ^= CBS_PRESSED;
      Repaint();
    }
  }
  CDragDropControl::OnMouseMove(nFlags, point);
}

void CCustomButton::OnLButtonUp(UINT nFlags, CPoint point) {
  const BOOL clicked = EndPress(point);
  if (!clicked) Repaint();
  CDragDropControl::OnLButtonUp(nFlags, point);
}

// Shares the left button's press logic but passes the message to CWnd directly, bypassing
// CDragDropControl.
void CCustomButton::OnRButtonDown(UINT nFlags, CPoint point) {
  BeginPress();
  CWnd::OnRButtonDown(nFlags, point);
}

void CCustomButton::OnRButtonUp(UINT nFlags, CPoint point) {
  const BOOL clicked = EndPress(point);
  if (!clicked) Repaint();
  // EndPress has already run Click, so a right click also toggles the check and posts WM_COMMAND.
  // This message is sent, so the parent handles it before it takes that command from its queue.
  if (clicked) {
    CPoint screen = point;
    ClientToScreen(&screen);
    if (CWnd* parent = GetParent())
      parent->SendMessage(WM_CUSTOMBUTTON_RCLICK, static_cast<WPARAM>(GetDlgCtrlID()),
                          MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
  }
  CWnd::OnRButtonUp(nFlags, point);
}

void CCustomButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Auto-repeat sends further key-down messages while the key is held; the flag drops them, so the
  // button repaints once.
  if (nChar == VK_SPACE && !(nFlags & kButtonKeyWasDown)) {
    m_dwState |= CBS_PRESSED;
    Repaint();
  }
  CDragDropControl::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CCustomButton::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_SPACE) {
    // The pressed look goes first, so that the repaint in Click shows the button up.
    m_dwState &= ~CBS_PRESSED;
    Click();
  }
  CDragDropControl::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CCustomButton::OnSetFocus(CWnd* pOldWnd) {
  CDragDropControl::OnSetFocus(pOldWnd);
  m_dwState |= CBS_FOCUS;
  Repaint();
}

void CCustomButton::OnKillFocus(CWnd* pNewWnd) {
  CDragDropControl::OnKillFocus(pNewWnd);
  m_dwState &= ~CBS_FOCUS;
  Repaint();
}

LRESULT CCustomButton::OnSetCheckMessage(WPARAM wParam, LPARAM) {
  // Any nonzero wParam checks the button, so BST_INDETERMINATE counts as checked too.
  SetCheck(wParam != 0);
  return 0;
}

LRESULT CCustomButton::OnGetCheckMessage(WPARAM, LPARAM) { return GetCheck() ? BST_CHECKED : BST_UNCHECKED; }
