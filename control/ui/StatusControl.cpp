#include "control/ui/StatusControl.h"

#include <algorithm>

#include "platform/ui/Accessibility.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Static.h"
#include "platform/ui/UiStyles.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CStatusControl, CWnd)

CStatusControl::CStatusControl() : m_crBackground(GetSysColor(COLOR_BTNFACE)) {}

CStatusControl::~CStatusControl() { delete m_pFrame; }

BOOL CStatusControl::Create(LPCSTR lpszClassName, LPCSTR lpszText, DWORD dwStyle, const RECT& rect,
                            CWnd* pParentWnd, UINT nID, void* pContext) {
  m_strText = lpszText ? lpszText : "";
  return CWnd::Create(lpszClassName, lpszText, dwStyle, rect, pParentWnd, nID, pContext);
}

int CStatusControl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CRect rc;
  GetClientRect(&rc);
  m_pFrame = new CStatic;
  m_pFrame->Create("", WS_CHILD | SS_ETCHEDFRAME | (m_bFrame ? WS_VISIBLE : 0), rc, this);
  return 0;
}

void CStatusControl::OnDestroy() {
  if (m_pFrame && m_pFrame->m_hWnd) m_pFrame->DestroyWindow();
  CWnd::OnDestroy();
}

void CStatusControl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (m_pFrame && m_pFrame->m_hWnd) m_pFrame->MoveWindow(0, 0, cx, cy);
}

void CStatusControl::SetFont(CFont* pFont) { m_pFont = pFont; }

void CStatusControl::Draw(CDC* pDC, const CString& text) {
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(1, 1);
  pDC->FillSolidRect(&rc, m_crBackground);
  CFont* old = m_pFont ? pDC->SelectObject(m_pFont) : nullptr;
  pDC->SetBkMode(OPAQUE);
  pDC->SetBkColor(m_crBackground);
  pDC->SetTextColor(GetSysColor(COLOR_BTNTEXT));
  CRect textRect = rc;
  textRect.left += TEXT_MARGIN;
  textRect.right -= TEXT_MARGIN;
  // A status wider than its box ("Disconnect" under a font fitted to the
  // level keys) is drawn in a font made smaller to fit, not cut off.
  CFont smaller;
  if (FitFont(pDC, text, textRect.Width(), smaller)) pDC->SelectObject(&smaller);
  pDC->DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  if (old) pDC->SelectObject(old);
}

bool CStatusControl::FitFont(CDC* pDC, const CString& text, int room, CFont& smaller) const {
  CString shown = text;
  shown.TrimRight();  // the blanks SetText pads with need no room
  LOGFONT lf{};
  if (!m_pFont || shown.IsEmpty() || room <= 0 || !m_pFont->GetLogFont(&lf)) return false;
  const int wide = pDC->GetTextExtent(shown).cx;
  if (wide <= room) return false;
  const int height = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
  const int fitted = std::max(kMinFittedFontHeight, height * room / wide);
  if (fitted >= height) return false;
  lf.lfHeight = lf.lfHeight < 0 ? -fitted : fitted;
  lf.lfWidth = 0;
  return smaller.CreateFontIndirect(&lf) != FALSE;
}

int CStatusControl::DrawnFontHeight(const CString& text) {
  LOGFONT lf{};
  if (!m_pFont || !m_pFont->GetLogFont(&lf)) return 0;
  CClientDC dc(this);
  CFont* old = dc.SelectObject(m_pFont);
  CRect rc;
  GetClientRect(&rc);
  CFont smaller;
  if (FitFont(&dc, text, rc.Width() - 2 - 2 * TEXT_MARGIN, smaller)) smaller.GetLogFont(&lf);
  dc.SelectObject(old);
  return lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
}

void CStatusControl::OnPaint() {
  CPaintDC dc(this);
  Draw(&dc, m_strText);
}

BOOL CStatusControl::OnEraseBkgnd(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  if (pDC) pDC->FillSolidRect(&rc, m_crBackground);
  return TRUE;
}

void CStatusControl::SetText(LPCSTR lpszText) {
  CString text = lpszText ? lpszText : "";
  if (m_hWnd) {
    // Padded with blanks past the old text, so nothing of it shows through.
    CString padded = text;
    const int want = m_strText.GetLength() + PAD_BEYOND_OLD;
    while (padded.GetLength() < want) padded += ' ';
    CClientDC dc(this);
    Draw(&dc, padded);
  }
  const bool changed = m_strText != text;
  m_strText = text;
  if (m_hWnd) SetWindowText(m_strText);
  if (changed) NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, this, OBJID_CLIENT, CHILDID_SELF);
}

BOOL CStatusControl::GetAccessibleItem(int child, ACCITEM* item) {
  if (child != CHILDID_SELF || !item) return FALSE;
  item->role = ROLE_SYSTEM_STATICTEXT;
  item->name = m_strText;
  item->value = m_strText;
  item->state = STATE_SYSTEM_READONLY;
  if (m_hWnd) GetClientRect(&item->rect);
  return TRUE;
}

void CStatusControl::OnLButtonDown(UINT nFlags, CPoint point) {
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

void CStatusControl::OnLButtonUp(UINT nFlags, CPoint point) {
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_LBUTTONUP, nFlags, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}
