/*
 * Shrinks a font height until texts fit a rectangle, then puts the resulting font into the device
 * context. FitText lowers the shared height and leaves the context's font as it was;
 * SelectFittedFont turns that height into a selected font, and Release, also run by the
 * destructor, undoes the selection. The device context must therefore outlive the picker.
 */
#include "editor/model/panels/LFontPicker.h"

#include <cstdlib>

#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"
#include "platform/win/MessageLoop.h"

CLFontPicker::CLFontPicker(CDC* pDC) : m_pDC(pDC) {}

CLFontPicker::~CLFontPicker() { Release(); }

void CLFontPicker::SetStartHeight(int nHeight) { m_nStart = m_nHeight = nHeight; }

void CLFontPicker::SetLogFont(const LOGFONT* pLogFont) {
  if (pLogFont) m_logFont = *pLogFont;
}

void CLFontPicker::FitText(LPCTSTR lpszText) {
  if (!m_pDC || m_nHeight <= 1) return;
  const CString text(lpszText ? lpszText : "");
  for (;;) {
    if (m_bPump) ::PumpMessages();
    if (m_bAbort) return;
    LOGFONT lf = m_logFont;
    lf.lfHeight = m_nHeight;
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* previous = m_pDC->SelectObject(&font);
    CRect measured(m_rect);
    // DT_CALCRECT draws nothing and overwrites the rectangle with the size needed, hence the copy
    // of m_rect.
    m_pDC->DrawText(text, &measured, DT_CALCRECT | DT_CENTER);
    // The trial font is deselected before it is destroyed at the end of this pass.
    m_pDC->SelectObject(previous);
    // On a page y grows upwards: sizes are compared without their signs.
    const bool fits = std::abs(measured.Width()) <= std::abs(m_rect.Width()) &&
                      std::abs(measured.Height()) <= std::abs(m_rect.Height());
    if (fits) return;
    if (--m_nHeight <= 1) return;
  }
}

void CLFontPicker::SelectFittedFont() {
  if (!m_pDC) return;
  LOGFONT lf = m_logFont;
  lf.lfHeight = m_nHeight;
  auto font = std::make_unique<CFont>();
  font->CreateFontIndirect(&lf);
  CFont* previous = m_pDC->SelectObject(font.get());
  // A second selection keeps the font that was there before the first.
  if (!m_pFont) m_pPrevious = previous;
  // The move frees the font of an earlier call, so it has to come after the new one is selected.
  m_pFont = std::move(font);
}

void CLFontPicker::Release() {
  if (m_pFont && m_pDC) m_pDC->SelectObject(m_pPrevious);
  m_pFont.reset();
  m_pPrevious = nullptr;
  m_nHeight = m_nStart;
}
