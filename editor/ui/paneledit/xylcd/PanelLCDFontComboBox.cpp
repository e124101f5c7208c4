/*
 * Fills and paints a font list whose items own heap copies of their LOGFONT through the item data
 * pointer. FillFonts stores the copies, DrawItem reads them to show a face in its own font, and
 * FreeItemData deletes them before a refill and when the window goes. The quiet flag holds off
 * both painting and freeing until FillFonts clears it.
 */
#include "editor/ui/paneledit/xylcd/PanelLCDFontComboBox.h"

#include <vector>

#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CPanelLCDFontComboBox, CComboBox)

CPanelLCDFontComboBox::CPanelLCDFontComboBox(BOOL bQuiet)
    : m_bQuiet(bQuiet), m_crHighlight(::GetSysColor(COLOR_HIGHLIGHT)), m_crWindowText(::GetSysColor(COLOR_WINDOWTEXT)),
      m_crHighlightText(::GetSysColor(COLOR_HIGHLIGHTTEXT)), m_crWindow(::GetSysColor(COLOR_WINDOW)) {}

CPanelLCDFontComboBox::~CPanelLCDFontComboBox() {
  // Done here because the base destructor would no longer reach this class's OnDestroy, which
  // frees the fonts.
  if (IsWindowCreated()) DestroyWindow();
}

BOOL CPanelLCDFontComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  dwStyle &= ~CBS_OWNERDRAWVARIABLE;
  // With CBS_HASSTRINGS the control keeps the texts itself, which leaves the item data free for
  // the font pointer.
  return CComboBox::Create(dwStyle | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, rect, pParentWnd, nID);
}

void CPanelLCDFontComboBox::PreSubclassWindow() { CComboBox::PreSubclassWindow(); }

void CPanelLCDFontComboBox::FreeItemData() {
  if (m_bQuiet || !GetWidget()) return;
  for (int i = 0; i < GetCount(); ++i) {
    delete static_cast<LOGFONT*>(GetItemDataPtr(i));
    SetItemDataPtr(i, nullptr);
  }
}

void CPanelLCDFontComboBox::FillFonts() {
  // Must come before FreeItemData, which returns at once while the list is quiet.
  m_bQuiet = FALSE;
  FreeItemData();
  ResetContent();
  AddString(kDefaultFont);
  const int n = EnumInstalledFontFamilies(nullptr, 0);
  std::vector<LOGFONT> families(static_cast<size_t>(n));
  const int got = EnumInstalledFontFamilies(families.data(), n);
  for (int i = 0; i < got; ++i) {
    const LOGFONT& lf = families[static_cast<size_t>(i)];
    // The character set the list has always left out.
    if (lf.lfCharSet == 1) continue;
    // The returned row counts, not i, as the default entry and skipped families shift it:
    // unsorted, the first family kept gets row 1.
    const int item = AddString(lf.lfFaceName);
    if (item >= 0) SetItemDataPtr(item, new LOGFONT(lf));
  }
  m_bFilled = TRUE;
}

void CPanelLCDFontComboBox::OnDestroy() {
  FreeItemData();
  CComboBox::OnDestroy();
}

void CPanelLCDFontComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) {
  if (lpMIS != nullptr) lpMIS->itemHeight = 16;
}

void CPanelLCDFontComboBox::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  if (m_bQuiet || lpDIS == nullptr || lpDIS->itemID == static_cast<UINT>(-1)) return;
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  if (pDC == nullptr) return;
  const CRect rc(lpDIS->rcItem);
  const bool bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
  pDC->FillSolidRect(&rc, bSelected ? m_crHighlight : m_crWindow);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(bSelected ? m_crHighlightText : m_crWindowText);
  const int item = static_cast<int>(lpDIS->itemID);
  CString name;
  GetLBText(item, name);
  CFont font;
  CFont* pOld = nullptr;
  if (const auto* pLogFont = static_cast<const LOGFONT*>(GetItemDataPtr(item))) {
    if (font.CreatePointFont(90, pLogFont->lfFaceName, pDC)) pOld = pDC->SelectObject(&font);
  } else if (CFont* pOwn = GetFont()) {
    pOld = pDC->SelectObject(pOwn);
  }
  CRect text = rc;
  text.left += 2;
  pDC->DrawText(name, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  // The old font goes back before the local one is destroyed, since a GDI font must not be deleted
  // while selected.
  if (pOld != nullptr) pDC->SelectObject(pOld);
}
