#include "editor/widgets/IconCombo.h"

#include <algorithm>

#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CIconCombo, CComboBox)

CIconCombo::CIconCombo() = default;

CIconCombo::~CIconCombo() {
  // The window goes while this object is still whole, so its messages and
  // OnDestroy reach the combo box rather than a half-destroyed window.
  if (IsWindowCreated()) DestroyWindow();
  DestroyIcons();
}

void CIconCombo::DestroyIcons() {
  for (HICON h : m_icons)
    if (h) ::DestroyIcon(h);
  m_icons.clear();
}

BOOL CIconCombo::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  m_bCaptions = (dwStyle & CBS_HASSTRINGS) != 0;
  dwStyle &= ~(CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE);
  // A sorted list would part the items from their icons.
  dwStyle &= ~CBS_SORT;
  dwStyle |= m_bCaptions ? CBS_OWNERDRAWVARIABLE : CBS_OWNERDRAWFIXED;
  return CComboBox::Create(dwStyle, rect, pParentWnd, nID);
}

int CIconCombo::AddIcon(HICON hIcon, LPCSTR lpszCaption) {
  if (GetIconCount() >= kMaxIcons) return 0;
  if (AddString(lpszCaption ? lpszCaption : "") < 0) return 0;
  m_icons.push_back(hIcon);
  NameIcons(GetIconCount() - 1);
  return 1;
}

int CIconCombo::DeleteIcon(int nIndex) {
  if (nIndex < 0 || nIndex >= GetIconCount()) return 0;
  DeleteString(static_cast<UINT>(nIndex));
  if (m_icons[static_cast<size_t>(nIndex)]) ::DestroyIcon(m_icons[static_cast<size_t>(nIndex)]);
  m_icons.erase(m_icons.begin() + nIndex);
  NameIcons(nIndex);
  return 1;
}

int CIconCombo::InsertIcon(int nIndex, HICON hIcon, LPCSTR lpszCaption) {
  if (nIndex < 0 || nIndex >= GetIconCount() || GetIconCount() >= kMaxIcons) return 0;
  if (InsertString(nIndex, lpszCaption ? lpszCaption : "") < 0) return 0;
  m_icons.insert(m_icons.begin() + nIndex, hIcon);
  NameIcons(nIndex);
  return 1;
}

void CIconCombo::NameIcons(int nFrom) {
  for (int i = std::max(nFrom, 0); i < GetIconCount(); ++i) {
    CString name;
    if (m_bCaptions) GetLBText(i, name);
    if (!name.IsEmpty()) continue;
    name.Format("Icon %d", i);
    SetItemAccessibleName(i, name);
  }
}

void CIconCombo::ResetIcons() {
  DestroyIcons();
  ResetContent();
}

HICON CIconCombo::GetIcon(int nIndex) const {
  return nIndex >= 0 && nIndex < GetIconCount() ? m_icons[static_cast<size_t>(nIndex)] : nullptr;
}

HICON CIconCombo::GetSelectedIcon() const { return GetIcon(GetCurSel()); }

int CIconCombo::SetTopIndex(int nIndex) {
  if (!m_bListKnown) return -1;
  return CComboBox::SetTopIndex(nIndex);
}

BOOL CIconCombo::EnableWindow(BOOL bEnable) {
  m_bEnabled = bEnable;
  return CWnd::EnableWindow(bEnable);
}

BOOL CIconCombo::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The drop-down list makes itself known when it first asks for its
  // colours; here, where the list asks nothing, when it first drops.
  if (message == WM_CTLCOLORLISTBOX) {
    m_hListWnd = static_cast<HWND>(lParam);
    m_bListKnown = true;
  } else if (message == WM_COMMAND && HIWORD(wParam) == CBN_DROPDOWN) {
    m_bListKnown = true;
  }
  return CComboBox::OnChildNotify(message, wParam, lParam, pResult);
}

void CIconCombo::OnDestroy() {
  DestroyIcons();
  CComboBox::OnDestroy();
}

void CIconCombo::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) {
  lpMIS->itemWidth = 50;
  int height = ::GetSystemMetrics(SM_CYICON) + 4;
  if (m_bCaptions) {
    CClientDC dc(this);
    CFont* font = GetFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    if (font) dc.SelectObject(old);
    height += tm.tmHeight + tm.tmExternalLeading;
  }
  lpMIS->itemHeight = static_cast<UINT>(height);
  m_nItemHeight = height;
}

void CIconCombo::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  if (lpDIS->itemID == static_cast<UINT>(-1)) return;
  if (!(lpDIS->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) return;
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  if (!pDC) return;
  const CRect rect(lpDIS->rcItem);
  const bool selected = (lpDIS->itemState & ODS_SELECTED) != 0;
  const COLORREF fill = ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  pDC->FillSolidRect(&rect, fill);
  CBrush black(RGB(0, 0, 0));
  pDC->FrameRect(&rect, &black);

  const int item = static_cast<int>(lpDIS->itemID);
  if (HICON icon = GetIcon(item))
    pDC->DrawIcon(rect.left + (rect.Width() - ::GetSystemMetrics(SM_CXICON)) / 2, rect.top + 2, icon);

  if (!m_bCaptions) return;
  CString caption;
  GetLBText(item, caption);
  CRect text = rect;
  text.left += 5;
  text.top += ::GetSystemMetrics(SM_CYICON) + 2;
  CFont* old = m_pTextFont ? pDC->SelectObject(m_pTextFont) : nullptr;
  const int oldMode = pDC->SetBkMode(OPAQUE);
  const COLORREF oldBk = pDC->SetBkColor(fill);
  const COLORREF oldText = pDC->SetTextColor(::GetSysColor(!m_bEnabled ? COLOR_GRAYTEXT
                                                           : selected  ? COLOR_HIGHLIGHTTEXT
                                                                       : COLOR_BTNTEXT));
  pDC->DrawText(caption, &text, DT_SINGLELINE | DT_LEFT);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBk);
  pDC->SetBkMode(oldMode);
  if (m_pTextFont) pDC->SelectObject(old);
}
