/*
 * Draws combo box items with a text colour and column texts of their own, and keeps a caller value
 * for each. An item's data word points to its record, while m_records owns the records and is also
 * the test of whether a pointer is one of them. GetRecord makes a record when one is first needed,
 * so reading or painting an item can create it. The records go when their items are deleted, when
 * the content is reset or when the window is destroyed.
 */
#include "editor/widgets/ComboBoxSuper.h"

#include <algorithm>

#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CComboBoxSuper, CComboBox)

CComboBoxSuper::CComboBoxSuper() : m_columnWidths(kDefaultColumns, kDefaultColumnWidth) {}

CComboBoxSuper::~CComboBoxSuper() {
  if (m_hWnd) DestroyWindow();
}

// Shrinking drops the widths of the removed columns, so growing again brings them back at 50. With
// 0 or 1 columns, DrawItem gives the item's string the whole width.
void CComboBoxSuper::SetColumnCount(int nCount) {
  if (nCount < 0) return;
  m_columnWidths.resize(static_cast<size_t>(nCount), kDefaultColumnWidth);
  if (m_hWnd) Invalidate();
}

void CComboBoxSuper::SetColumnWidth(int nColumn, int nWidth) {
  if (nColumn < 0 || nColumn >= GetColumnCount()) return;
  m_columnWidths[static_cast<size_t>(nColumn)] = nWidth;
  if (m_hWnd) Invalidate();
}

int CComboBoxSuper::GetColumnWidth(int nColumn) const {
  return nColumn >= 0 && nColumn < GetColumnCount() ? m_columnWidths[static_cast<size_t>(nColumn)] : 0;
}

CComboBoxSuper::ItemRecord* CComboBoxSuper::GetRecord(int nItem) {
  if (!m_hWnd || nItem < 0 || nItem >= GetCount()) return nullptr;
  auto* record = static_cast<ItemRecord*>(GetItemDataPtr(nItem));
  // The pointer is looked up before it is used. A data word that is null, or that some other code
  // set, is not in m_records, so it is replaced by a new record and its old value is lost.
  if (record && m_records.count(record)) return record;
  auto made = std::make_unique<ItemRecord>();
  made->crText = GetSysColor(COLOR_WINDOWTEXT);
  // The address is taken before the move, which leaves made empty.
  record = made.get();
  m_records.emplace(record, std::move(made));
  SetItemDataPtr(nItem, record);
  return record;
}

// Takes any pointer without reading through it: null or a record already freed is simply not
// found. DeleteString and DeleteItem can therefore both run for one item.
void CComboBoxSuper::FreeRecord(void* pRecord) { m_records.erase(pRecord); }

void CComboBoxSuper::FreeAllRecords() {
  if (m_hWnd)
    for (int i = 0, n = GetCount(); i < n; ++i) SetItemDataPtr(i, nullptr);
  m_records.clear();
}

// Text stored for column 0 is not drawn, since DrawItem shows the item's own string there. Nothing
// repaints here, so the text appears at the next paint.
void CComboBoxSuper::SetItemColumnText(int nItem, int nColumn, const char* lpszText) {
  if (ItemRecord* r = GetRecord(nItem)) r->columnTexts[nColumn] = lpszText ? lpszText : "";
}

void CComboBoxSuper::SetItemUserData(int nItem, DWORD_PTR dwValue) {
  if (ItemRecord* r = GetRecord(nItem)) r->dwUserData = dwValue;
}

DWORD_PTR CComboBoxSuper::GetItemUserData(int nItem) {
  ItemRecord* r = GetRecord(nItem);
  return r ? r->dwUserData : 0;
}

void CComboBoxSuper::SetItemTextColor(int nItem, COLORREF crText) {
  ItemRecord* r = GetRecord(nItem);
  if (!r) return;
  r->crText = crText;
  Invalidate();
}

COLORREF CComboBoxSuper::GetItemTextColor(int nItem) {
  ItemRecord* r = GetRecord(nItem);
  return r ? r->crText : GetSysColor(COLOR_WINDOWTEXT);
}

int CComboBoxSuper::DeleteString(UINT nIndex) {
  // The record is freed first, because after the deletion the index belongs to the next item.
  if (m_hWnd && static_cast<int>(nIndex) < GetCount()) FreeRecord(GetItemDataPtr(static_cast<int>(nIndex)));
  return CComboBox::DeleteString(nIndex);
}

void CComboBoxSuper::ResetContent() {
  FreeAllRecords();
  CComboBox::ResetContent();
}

void CComboBoxSuper::DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) {
  if (lpDeleteItemStruct) FreeRecord(reinterpret_cast<void*>(lpDeleteItemStruct->itemData));
  CComboBox::DeleteItem(lpDeleteItemStruct);
}

// Runs before the base class handles the destruction, while the items' data words can still be
// cleared.
void CComboBoxSuper::OnDestroy() {
  FreeAllRecords();
  CComboBox::OnDestroy();
}

void CComboBoxSuper::MeasureItem(LPMEASUREITEMSTRUCT) {}

void CComboBoxSuper::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (!lpDrawItemStruct || !m_hWnd) return;
  const int count = GetCount();
  const int item = static_cast<int>(lpDrawItemStruct->itemID);
  // An itemID of -1, which stands for no item, gets past this test: it paints the background with
  // no text and no record.
  if (count == 0 || item > count) return;
  CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
  if (!dc) return;
  CString text;
  if (item >= 0 && item < count) GetLBText(item, text);
  const COLORREF oldText = dc->GetTextColor();
  const COLORREF oldBk = dc->GetBkColor();
  const CRect rc(lpDrawItemStruct->rcItem);
  const bool selected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
  if (selected) {
    dc->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    dc->SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
    dc->FillSolidRect(&rc, GetSysColor(COLOR_HIGHLIGHT));
  } else {
    dc->FillSolidRect(&rc, oldBk);
  }
  // Black on a selected item keeps the highlight-text colour.
  ItemRecord* record = item >= 0 && item < count ? GetRecord(item) : nullptr;
  // A new record holds the window-text colour. Where that is black, an item whose colour was never
  // set turns to highlight text when selected, while a blue one stays blue.
  if (record && !(selected && record->crText == RGB(0, 0, 0))) dc->SetTextColor(record->crText);

  CRect textRect = rc;
  textRect.DeflateRect(1, 0);
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
  const int columns = GetColumnCount();
  if (columns <= 1) {
    dc->DrawText(text, &textRect, format);
  } else {
    CPen grey(PS_SOLID, 1, RGB(192, 192, 192));
    CPen* oldPen = dc->SelectObject(&grey);
    int left = rc.left + 1;
    int x = rc.left + 1;
    // With widths of 50 and rc.left at 0, the first column runs from 1 to its line at 51 and the
    // second from 52 to 101. The last column ignores its own width and takes what is left.
    for (int c = 0; c < columns; ++c) {
      CRect cell(left, rc.top, 0, rc.bottom);
      if (c < columns - 1) {
        x += m_columnWidths[static_cast<size_t>(c)];
        dc->MoveTo(x, rc.top);
        dc->LineTo(x, rc.bottom);
        cell.right = x;
      } else {
        cell.right = textRect.right;
      }
      if (c == 0) {
        dc->DrawText(text, &cell, format);
      } else if (record) {
        auto it = record->columnTexts.find(c);
        if (it != record->columnTexts.end()) dc->DrawText(it->second, &cell, format);
      }
      left = x + 1;
    }
    // The pen must leave the device context before it is destroyed at the end of this block.
    dc->SelectObject(oldPen);
  }
  // The caller's device context gets back the colours it came with.
  dc->SetTextColor(oldText);
  dc->SetBkColor(oldBk);
}
