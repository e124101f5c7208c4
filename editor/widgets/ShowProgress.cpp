/*
 * Paints a two-colour bar with a centred percentage worked out from a position and a range. Step
 * moves the position, draws straight to the window and then pumps messages; OnPaint shares Draw
 * but never pumps. Draw composes the picture in a memory bitmap and copies it in one blit, so no
 * half-drawn bar shows.
 */
#include "editor/widgets/ShowProgress.h"

#include <algorithm>

#include "platform/ui/Bitmap.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"
#include "platform/win/MessageLoop.h"

IMPLEMENT_DYNAMIC(CShowProgress, CWnd)

CShowProgress::CShowProgress()
    : m_crBar(GetSysColor(COLOR_ACTIVECAPTION)),
      m_crRest(GetSysColor(COLOR_BTNSHADOW)),
      m_crText(GetSysColor(COLOR_CAPTIONTEXT)) {}

CShowProgress::~CShowProgress() {
  if (m_hWnd) DestroyWindow();
}

BOOL CShowProgress::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(nullptr, " ", dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CShowProgress::SetRange(int nRange) {
  if (nRange >= 0) m_nRange = nRange;
}

double CShowProgress::GetFraction() const {
  // Range 0 must not divide: position 0 then gives 0%, and 1 or more gives 100%.
  const double f = m_nRange == 0 ? static_cast<double>(m_nPosition)
                                 : static_cast<double>(m_nPosition) / static_cast<double>(m_nRange);
  return std::min(f, 1.0);
}

CString CShowProgress::GetPercentText() const {
  CString text;
  // The cast truncates, so 2 of 3 shows 66 and 100 appears only once the position reaches the
  // range.
  text.Format("%3d", static_cast<int>(GetFraction() * 100));
  return text + "%";
}

void CShowProgress::Step(int nAmount) {
  m_nPosition += nAmount;
  if (!m_hWnd) return;
  {
    CClientDC dc(this);
    Draw(&dc);
  }
  // Handlers run inside this call and may step the bar again; the block above has already released
  // the client DC.
  PumpMessages();
}

void CShowProgress::OnPaint() {
  // Drawn here without pumping messages, which a paint must not do.
  CPaintDC dc(this);
  Draw(&dc);
}

// Draw covers the whole client area, so erasing first would only flicker.
BOOL CShowProgress::OnEraseBkgnd(CDC*) { return TRUE; }

void CShowProgress::Draw(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  CDC mem;
  if (!mem.CreateCompatibleDC(pDC)) return;
  CBitmap picture;
  if (!picture.CreateCompatibleBitmap(pDC, client.Width(), client.Height())) return;
  CBitmap* oldBitmap = mem.SelectObject(&picture);
  const double fraction = GetFraction();
  // A width of 200 at position 30 of 100 puts the split at 60.
  const int split = client.left + static_cast<int>(client.Width() * fraction);
  CBrush bar(m_crBar), rest(m_crRest);
  CBrush* oldBrush = mem.SelectObject(&bar);
  mem.Rectangle(client.left, client.top, split, client.bottom);
  mem.SelectObject(&rest);
  mem.Rectangle(split, client.top, client.right, client.bottom);
  mem.SelectObject(oldBrush);
  CFont* oldFont = GetFont() ? mem.SelectObject(GetFont()) : nullptr;
  mem.SetBkMode(TRANSPARENT);
  mem.SetTextColor(m_crText);
  CString text = GetPercentText();
  CRect textRect = client;
  mem.DrawText(text, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
  if (oldFont) mem.SelectObject(oldFont);
  pDC->BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
  // A bitmap still selected into a DC cannot be deleted, so the old one goes back before picture
  // is destroyed.
  mem.SelectObject(oldBitmap);
}
