/*
 * Keeps a list of sections, each with two colours and a state, and a separate list of the section
 * numbers to show, and paints the shown ones as equal slices of a circle. Adding a section does
 * not show it; SetVisibleSections has to name it afterwards. Painting looks each number up again
 * through SectionColor, so the two lists may disagree for a while without harm.
 */
#include "control/ui/SignalPresenceIndicatorExEx.h"

#include <cmath>

#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CSignalPresenceIndicatorExEx, CStatic)

CSignalPresenceIndicatorExEx::CSignalPresenceIndicatorExEx() = default;
CSignalPresenceIndicatorExEx::~CSignalPresenceIndicatorExEx() = default;

// Sections are only appended or removed all together, so the returned number stays valid until
// RemoveAllSections.
int CSignalPresenceIndicatorExEx::AddSection(COLORREF crPresent, COLORREF crNotPresent, int nState) {
  auto info = std::make_unique<CSignalInfo>();
  info->crPresent = crPresent;
  info->crNotPresent = crNotPresent;
  info->nState = nState;
  m_sections.push_back(std::move(info));
  return static_cast<int>(m_sections.size()) - 1;
}

// The visible list keeps its numbers: their slices are drawn in the button face colour until
// sections with those numbers are added again.
void CSignalPresenceIndicatorExEx::RemoveAllSections() { m_sections.clear(); }

void CSignalPresenceIndicatorExEx::SetSectionState(int nSection, int nState) {
  if (nSection < 0 || nSection >= GetSectionCount()) return;
  m_sections[static_cast<size_t>(nSection)]->nState = nState;
  Repaint();
}

int CSignalPresenceIndicatorExEx::GetSectionState(int nSection) const {
  if (nSection < 0 || nSection >= GetSectionCount()) return STATE_UNKNOWN;
  return m_sections[static_cast<size_t>(nSection)]->nState;
}

// Does not repaint by itself; the new colours show with the next paint.
void CSignalPresenceIndicatorExEx::SetSectionColors(int nSection, COLORREF crPresent, COLORREF crNotPresent) {
  if (nSection < 0 || nSection >= GetSectionCount()) return;
  m_sections[static_cast<size_t>(nSection)]->crPresent = crPresent;
  m_sections[static_cast<size_t>(nSection)]->crNotPresent = crNotPresent;
}

// Either pointer may be null when that colour is not wanted. On FALSE neither is written.
BOOL CSignalPresenceIndicatorExEx::GetSectionColors(int nSection, COLORREF* pcrPresent,
                                                    COLORREF* pcrNotPresent) const {
  if (nSection < 0 || nSection >= GetSectionCount()) return FALSE;
  if (pcrPresent) *pcrPresent = m_sections[static_cast<size_t>(nSection)]->crPresent;
  if (pcrNotPresent) *pcrNotPresent = m_sections[static_cast<size_t>(nSection)]->crNotPresent;
  return TRUE;
}

// The order decides the place of each slice, and a number given twice gets two slices. With three
// sections, the list 2, 5, 0 is kept as 2, 0. An empty list leaves no circle at all.
void CSignalPresenceIndicatorExEx::SetVisibleSections(const std::vector<int>& sections) {
  m_visible.clear();
  for (int s : sections)
    if (s >= 0 && s < GetSectionCount()) m_visible.push_back(s);
  Repaint();
}

void CSignalPresenceIndicatorExEx::GetVisibleSections(std::vector<int>& sections) const { sections = m_visible; }

COLORREF CSignalPresenceIndicatorExEx::SectionColor(int nSection) const {
  // Sections removed since the visible list was set read as unknown.
  if (nSection < 0 || nSection >= GetSectionCount()) return GetSysColor(COLOR_BTNFACE);
  const CSignalInfo& info = *m_sections[static_cast<size_t>(nSection)];
  if (info.nState == STATE_PRESENT) return info.crPresent;
  if (info.nState == STATE_NOT_PRESENT) return info.crNotPresent;
  return GetSysColor(COLOR_BTNFACE);
}

void CSignalPresenceIndicatorExEx::Draw(CDC* pDC, const CRect& rcClient) const {
  CRect rc = rcClient;
  const int qx = rc.Width() / 4;
  const int qy = rc.Height() / 4;
  // A quarter is cut from each side, so the circle takes the middle half: a 40 by 40 client gives
  // a rectangle from 10 to 30, radius 10 and centre 20, 20.
  rc.DeflateRect(qx, qy);
  CGdiObject* oldPen = pDC->SelectStockObject(BLACK_PEN);
  const int r = (rc.right - rc.left) / 2;
  const int cx = rc.left + r;
  const int cy = rc.top + r;
  const size_t n = m_visible.size();
  if (n > 0) {
    const double step = 2.0 * M_PI / static_cast<double>(n);
    for (size_t k = 0; k < n; ++k) {
      CBrush brush(SectionColor(m_visible[k]));
      CBrush* oldBrush = pDC->SelectObject(&brush);
      const double a0 = static_cast<double>(k) * step;
      const double a1 = static_cast<double>(k + 1) * step;
      // Slices run counterclockwise from the right-hand point; the sine is subtracted because y
      // grows downwards. With four slices in that 40 by 40 client, the first goes from 30, 20 to
      // 20, 10, the upper right quarter. With a single slice both ends coincide, which GDI draws
      // as a full ellipse.
      pDC->Pie(rc.left, rc.top, rc.right, rc.bottom, static_cast<int>(cx + r * std::cos(a0)),
               static_cast<int>(cy - r * std::sin(a0)), static_cast<int>(cx + r * std::cos(a1)),
               static_cast<int>(cy - r * std::sin(a1)));
      // The brush has to leave the device context before it is destroyed at the end of the loop
      // body.
      pDC->SelectObject(oldBrush);
    }
  }
  if (oldPen) pDC->SelectObject(oldPen);
}

void CSignalPresenceIndicatorExEx::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  Draw(&dc, rc);
}

void CSignalPresenceIndicatorExEx::Repaint() {
  // Sections may be set up before the window exists; there is nothing to invalidate then.
  if (m_hWnd) Invalidate();
}
