/*
 * Turns an LCD surface into a bitmap the button owns and paints it centred on a raised or sunken
 * face. SetPicture does the conversion once and requests a repaint; DrawItem then only blits the
 * stored bitmap, so the surface need not outlive the SetPicture call.
 */
#include "editor/ui/paneledit/xylcd/LCDLegendButton.h"

#include <vector>

#include "editor/model/xylcd/LCDSurface.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CLCDLegendButton, CButton)

CLCDLegendButton::CLCDLegendButton() = default;

CLCDLegendButton::~CLCDLegendButton() {
  if (IsWindowCreated()) DestroyWindow();
}

BOOL CLCDLegendButton::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // The low four bits hold the button type, so they are cleared first: BS_GROUPBOX (7) OR'ed with
  // BS_OWNERDRAW (0x0B) would give 0x0F, and DrawItem depends on the owner-draw type.
  return CButton::Create("", (dwStyle & ~0x0FU) | BS_OWNERDRAW, rect, pParentWnd, nID);
}

BOOL CLCDLegendButton::HasPicture() const { return m_pPicture ? TRUE : FALSE; }

void CLCDLegendButton::SetPicture(const CLCDSurface* pSurface) {
  if (pSurface == nullptr) {
    m_pPicture.reset();
  } else {
    const int w = pSurface->GetWidth(), h = pSurface->GetHeight();
    std::vector<BYTE> bgra(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint32_t rgb = pSurface->GetPixel(x, y);
        // Four bytes per pixel, rows top down without padding: at width 36, pixel (2, 1) starts at
        // (36 + 2) * 4 = 152.
        BYTE* p = &bgra[(static_cast<size_t>(y) * w + x) * 4];
        p[0] = static_cast<BYTE>(rgb & 0xFF);
        p[1] = static_cast<BYTE>((rgb >> 8) & 0xFF);
        p[2] = static_cast<BYTE>((rgb >> 16) & 0xFF);
        p[3] = 0xFF;
      }
    auto pBitmap = std::make_unique<CBitmap>();
    // The old picture is replaced only once the new bitmap exists, so a failed creation keeps it.
    if (pBitmap->CreateBitmap(w, h, 1, 32, nullptr)) {
      pBitmap->SetBitmapBits(static_cast<DWORD>(bgra.size()), bgra.data());
      m_pPicture = std::move(pBitmap);
    }
  }
  if (GetWidget()) Invalidate(FALSE);
}

void CLCDLegendButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  if (pDC == nullptr) return;
  CRect rc(lpDIS->rcItem);
  const bool bPressed = (lpDIS->itemState & ODS_SELECTED) != 0;
  pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_3DFACE));
  CRect edge = rc;
  pDC->DrawEdge(&edge, bPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  if (!m_pPicture) return;
  const CSize size = m_pPicture->GetSize();
  int x = rc.left + (rc.Width() - size.cx) / 2, y = rc.top + (rc.Height() - size.cy) / 2;
  if (bPressed) ++x, ++y;
  CDC memory;
  if (!memory.CreateCompatibleDC(pDC)) return;
  CBitmap* pOld = memory.SelectObject(m_pPicture.get());
  pDC->BitBlt(x, y, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
  // The bitmap must leave the memory DC before that DC is destroyed, as m_pPicture is reused by
  // later paints.
  memory.SelectObject(pOld);
}
