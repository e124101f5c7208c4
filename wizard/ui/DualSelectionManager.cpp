/*
 * Keeps two ordered key lists, and one map from key to text shared by both, as the real state, and
 * treats the list boxes as a view rebuilt from them. A command arrives at OnCommand, which changes
 * the key lists according to the boxes' rows, refills the boxes through Refresh and ends with
 * UpdateButtons. Each row carries its key as item data, which leads from a row back to its item. A
 * refill discards selection and item data, so both have to be read before it.
 */
#include "wizard/ui/DualSelectionManager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/UiStyles.h"

namespace {

// The quicksort the lists have always used (middle pivot, one scan), so
// that equal names end up in the order users know. Sorts [low, high); the
// larger side is looped over rather than recursed into, so long lists of
// equal names cannot exhaust the stack.
template <class T, class Less>
void QuickSort(std::vector<T>& a, int low, int high, Less less) {
  while (low < high) {
    std::swap(a[static_cast<size_t>(low)], a[static_cast<size_t>((low + high) / 2)]);
    const T pivot = a[static_cast<size_t>(low)];
    int i = low + 1;
    int j = high;
    // Entries after low and before i are less than the pivot, and entries from j up to high are
    // not. The loop ends with i == j, so i - 1 is the last smaller entry and becomes the pivot's
    // final place; the pivot is then left out of both sides, which guarantees progress.
    while (i < j) {
      if (less(a[static_cast<size_t>(i)], pivot)) {
        ++i;
      } else {
        --j;
        if (less(a[static_cast<size_t>(j)], pivot)) std::swap(a[static_cast<size_t>(i)], a[static_cast<size_t>(j)]);
      }
    }
    std::swap(a[static_cast<size_t>(low)], a[static_cast<size_t>(i - 1)]);
    if (i - 1 - low < high - i) {
      QuickSort(a, low, i - 1, less);
      low = i;
    } else {
      QuickSort(a, i, high, less);
      high = i - 1;
    }
  }
}

}  // namespace

CDualSelectionManager::CDualSelectionManager() = default;
CDualSelectionManager::~CDualSelectionManager() = default;

// The text map is shared by both lists, so adding a key again replaces its text everywhere. Keys
// have to be unique, since moves look an item up by key and take the first match. The boxes are
// not touched until the next Refresh.
void CDualSelectionManager::AddAvailable(LPCSTR lpszText, DWORD key) {
  m_available.push_back(key);
  m_texts[key] = lpszText ? lpszText : "";
}

void CDualSelectionManager::AddSelected(LPCSTR lpszText, DWORD key) {
  m_selected.push_back(key);
  m_texts[key] = lpszText ? lpszText : "";
}

CString CDualSelectionManager::GetItemText(DWORD key) const {
  auto it = m_texts.find(key);
  return it == m_texts.end() ? CString() : it->second;
}

// Gives null before Initialize, and also when the control is absent or is no list box; callers
// test for that.
CListBox* CDualSelectionManager::ListOf(List which) const {
  if (!m_pPage) return nullptr;
  return dynamic_cast<CListBox*>(m_pPage->GetDlgItem(which == List::Available ? m_nAvailable : m_nSelectedList));
}

void CDualSelectionManager::Initialize(CWnd* pPage, int nAvailable, int nSelected, int nMove, int nMoveAll,
                                       int nRemove, int nRemoveAll, int nTop, int nUp, int nDown, int nBottom,
                                       int nSortByKey, int nSortByText) {
  m_pPage = pPage;
  m_nAvailable = nAvailable;
  m_nSelectedList = nSelected;
  m_nMove = nMove;
  m_nMoveAll = nMoveAll;
  m_nRemove = nRemove;
  m_nRemoveAll = nRemoveAll;
  m_nTop = nTop;
  m_nUp = nUp;
  m_nDown = nDown;
  m_nBottom = nBottom;
  m_nSortByKey = nSortByKey;
  m_nSortByText = nSortByText;
  auto single = [](CListBox* list) {
    return list && !(list->GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL));
  };
  // These flags have to be set before the first SelectRow, which picks between SetCurSel and
  // SetSel by them.
  m_bSingleAvailable = single(ListOf(List::Available));
  m_bSingleSelected = single(ListOf(List::Selected));
  Refresh();
  SelectRow(List::Available, 0);
  SelectRow(List::Selected, 0);
  UpdateButtons();
}

std::vector<int> CDualSelectionManager::SelectedRows(List which) const {
  std::vector<int> rows;
  CListBox* list = ListOf(which);
  if (!list) return rows;
  if (IsSingle(which)) {
    int cur = list->GetCurSel();
    if (cur >= 0) rows.push_back(cur);
    return rows;
  }
  const int n = list->GetCount();
  for (int i = 0; i < n; ++i)
    if (list->GetSel(i) > 0) rows.push_back(i);
  return rows;
}

void CDualSelectionManager::SelectRow(List which, int row) {
  CListBox* list = ListOf(which);
  // Rows outside the box are ignored, so callers may ask for row 0 of an empty list. In a
  // multiple-selection box the row is added to whatever is selected already.
  if (!list || row < 0 || row >= list->GetCount()) return;
  if (IsSingle(which))
    list->SetCurSel(row);
  else
    list->SetSel(row, TRUE);
}

void CDualSelectionManager::Refresh(const std::vector<DWORD>& keysToSelect, bool inSelectedList) {
  for (List which : {List::Available, List::Selected}) {
    CListBox* list = ListOf(which);
    if (!list) continue;
    list->ResetContent();
    for (DWORD key : KeysOf(which)) {
      int row = list->AddString(GetItemText(key));
      if (row >= 0) list->SetItemData(row, key);
    }
  }
  if (keysToSelect.empty()) return;
  const List which = inSelectedList ? List::Selected : List::Available;
  CListBox* list = ListOf(which);
  if (!list) return;
  for (DWORD key : keysToSelect) {
    // Rows are found by their text: of two equal names the first is taken.
    const CString text = GetItemText(key);
    const int n = list->GetCount();
    for (int row = 0; row < n; ++row) {
      CString rowText;
      list->GetText(row, rowText);
      if (rowText == text) {
        SelectRow(which, row);
        break;
      }
    }
  }
}

void CDualSelectionManager::MoveSelectedRows(List from) {
  const List to = from == List::Available ? List::Selected : List::Available;
  CListBox* list = ListOf(from);
  if (!list) return;
  std::vector<DWORD>& source = KeysOf(from);
  std::vector<DWORD>& target = KeysOf(to);
  int firstRow = -1;
  for (int row : SelectedRows(from)) {
    // The boxes stay unchanged during this loop, so the row numbers remain valid even though the
    // key lists are already shrinking.
    const DWORD key = static_cast<DWORD>(list->GetItemData(row));
    auto it = std::find(source.begin(), source.end(), key);
    if (it == source.end()) continue;
    source.erase(it);
    target.push_back(key);
    if (firstRow < 0) firstRow = row;
  }
  Refresh();
  if (firstRow >= 0) {
    const int count = list->GetCount();
    // The selection stays near the place the rows left. Taking row 3 of 4 leaves 3 rows, and
    // min(3, 2) selects the new last row; taking row 1 selects the row that moved up into its
    // place.
    if (count > 0) SelectRow(from, std::min(firstRow, count - 1));
  }
}

// Walks from the end the rows move towards, so a block moves as a whole. With A B C D and B, C
// selected, moving up swaps B with A, giving B A C D, then C with A, giving B C A D. Walking the
// other way would swap C with B first and break the block's order.
void CDualSelectionManager::MoveUpDown(bool up) {
  CListBox* list = ListOf(List::Selected);
  if (!list) return;
  const std::vector<int> rows = SelectedRows(List::Selected);
  const int n = list->GetCount();
  std::vector<bool> isSelected(static_cast<size_t>(n), false);
  for (int r : rows) isSelected[static_cast<size_t>(r)] = true;
  std::vector<DWORD> walked;
  bool seenUnselected = false;
  for (int step = 0; step < n; ++step) {
    const int r = up ? step : n - 1 - step;
    if (!isSelected[static_cast<size_t>(r)]) {
      seenUnselected = true;
      continue;
    }
    // Here the row number indexes m_selected directly, so the box must show its rows in exactly
    // that order; a list box that sorts itself would break this. Earlier swaps touched only places
    // already walked, so the key at r is still the one the user selected.
    walked.push_back(m_selected[static_cast<size_t>(r)]);
    // A selected block at the end it moves towards stays where it is.
    if (!seenUnselected) continue;
    // Always in range, because at least one unselected row was passed before r in the walking
    // direction.
    const int to = up ? r - 1 : r + 1;
    std::swap(m_selected[static_cast<size_t>(r)], m_selected[static_cast<size_t>(to)]);
  }
  Refresh(walked, true);
}

void CDualSelectionManager::MoveTopBottom(bool top) {
  CListBox* list = ListOf(List::Selected);
  if (!list) return;
  std::vector<DWORD> moved;
  // All keys are collected before any is moved, in row order, so the moved items keep their order
  // among themselves.
  for (int row : SelectedRows(List::Selected)) moved.push_back(static_cast<DWORD>(list->GetItemData(row)));
  size_t place = 0;
  for (DWORD key : moved) {
    auto it = std::find(m_selected.begin(), m_selected.end(), key);
    if (it == m_selected.end()) continue;
    m_selected.erase(it);
    // Counting place upwards keeps that order at the top: moving B and D of A B C D gives B A C D,
    // then B D A C. At the bottom, appending one after the other does the same and gives A C B D.
    if (top)
      m_selected.insert(m_selected.begin() + static_cast<std::ptrdiff_t>(place++), key);
    else
      m_selected.push_back(key);
  }
  Refresh(moved, true);
}

CString CDualSelectionManager::SortText(const CString& text) {
  const char* s = text;
  // The prefix ends at the first blank or digit, while the number is looked for in the whole text.
  // "Tape Deck 3" therefore becomes "Tape 0003", the same as "Tape Player 3", and the two compare
  // as equal. A name without digits gets number 0, so "Bars" becomes "Bars 0000".
  const size_t stop = std::strcspn(s, " 0123456789");
  const CString prefix(std::string(s, stop).c_str());
  int number = 0;
  const char* digit = std::strpbrk(s, "0123456789");
  if (digit) {
    const long value = std::strtol(digit, nullptr, 10);
    // Where long is wider than int, a very long run of digits would not fit; it is capped at the
    // largest int instead of wrapping.
    number = static_cast<int>(std::min<long>(value, 0x7FFFFFFF));
  }
  CString sortText;
  // The zero padding lets a plain text comparison order numbers up to 9999 by value: "VTR 0002"
  // comes before "VTR 0010", although "VTR 2" would come after "VTR 10".
  sortText.Format("%s %04d", prefix.GetString(), number);
  return sortText;
}

void CDualSelectionManager::SortByKey(std::vector<DWORD>& keys) const {
  QuickSort(keys, 0, static_cast<int>(keys.size()), [](DWORD a, DWORD b) { return a < b; });
}

void CDualSelectionManager::SortByText(std::vector<DWORD>& keys) const {
  // The sort texts move together with their keys.
  std::vector<std::pair<CString, DWORD>> items;
  items.reserve(keys.size());
  for (DWORD key : keys) items.emplace_back(SortText(GetItemText(key)), key);
  QuickSort(items, 0, static_cast<int>(items.size()), [](const std::pair<CString, DWORD>& a,
                                                          const std::pair<CString, DWORD>& b) {
    // Compares bytes, so case matters and capital letters come before small ones.
    return std::strcmp(a.first, b.first) < 0;
  });
  for (size_t i = 0; i < items.size(); ++i) keys[i] = items[i].second;
}

int CDualSelectionManager::OnCommand(int nID, int nCode) {
  if (!m_pPage) return 0;
  if (nID == m_nAvailable || nID == m_nSelectedList) {
    const List which = nID == m_nAvailable ? List::Available : List::Selected;
    if (nCode == LBN_DBLCLK) {
      // A double click sends rows across; back to the available list they
      // go to its end, unsorted.
      MoveSelectedRows(which);
    } else if (nCode != LBN_SELCHANGE) {
      // Other notifications of the two lists are reported as not handled, so the page can still
      // act on them.
      return 0;
    }
    UpdateButtons();
    return 1;
  }
  if (nCode != BN_CLICKED) return 0;
  if (nID == m_nMoveAll) {
    CListBox* list = ListOf(List::Available);
    const int n = list ? list->GetCount() : 0;
    // The keys come from the box rows, so this has to run before Refresh empties the box.
    for (int row = 0; row < n; ++row) m_selected.push_back(static_cast<DWORD>(list->GetItemData(row)));
    m_available.clear();
    Refresh();
    SelectRow(List::Selected, 0);
  } else if (nID == m_nMove) {
    MoveSelectedRows(List::Available);
  } else if (nID == m_nRemoveAll) {
    CListBox* list = ListOf(List::Selected);
    const int n = list ? list->GetCount() : 0;
    for (int row = 0; row < n; ++row) m_available.push_back(static_cast<DWORD>(list->GetItemData(row)));
    m_selected.clear();
    Refresh();
    SelectRow(List::Available, 0);
    SortByText(m_available);
    Refresh();
  } else if (nID == m_nRemove) {
    MoveSelectedRows(List::Selected);
    // Moved items were appended at the end, so the button sorts the available list afterwards and
    // needs a second Refresh to show the new order.
    SortByText(m_available);
    Refresh();
  } else if (nID == m_nTop || nID == m_nBottom) {
    MoveTopBottom(nID == m_nTop);
  } else if (nID == m_nUp || nID == m_nDown) {
    MoveUpDown(nID == m_nUp);
  } else if (nID == m_nSortByKey) {
    SortByKey(m_selected);
    Refresh();
  } else if (nID == m_nSortByText) {
    SortByText(m_selected);
    Refresh();
  } else {
    return 0;
  }
  UpdateButtons();
  return 1;
}

void CDualSelectionManager::EnableButton(int nID, bool enable) {
  CWnd* button = m_pPage ? m_pPage->GetDlgItem(nID) : nullptr;
  if (!button) return;
  // A button that goes grey must not keep the keyboard focus.
  if (!enable && CWnd::GetFocus() == button) {
    if (auto* dialog = dynamic_cast<CDialog*>(m_pPage)) dialog->NextDlgCtrl();
  }
  button->EnableWindow(enable ? TRUE : FALSE);
}

void CDualSelectionManager::UpdateButtons() {
  CListBox* available = ListOf(List::Available);
  CListBox* selected = ListOf(List::Selected);
  if (!available || !selected) return;
  EnableButton(m_nMove, !SelectedRows(List::Available).empty());
  EnableButton(m_nMoveAll, available->GetCount() > 0);
  const std::vector<int> rows = SelectedRows(List::Selected);
  EnableButton(m_nRemove, !rows.empty());
  EnableButton(m_nRemoveAll, selected->GetCount() > 0);
  // c is the number of selected rows, e the first and d the last. With 5 rows and 0, 1 selected, e
  // is 0 and d + 1 equals c, so moving up is off. With 3, 4 selected, d + 1 is 5 and d - e + 1 is
  // 2, so moving down is off. With 0, 2 selected, the gap leaves both directions on.
  const int c = static_cast<int>(rows.size());
  const int e = c > 0 ? rows.front() : -1;
  const int d = c > 0 ? rows.back() : -1;
  const int n = selected->GetCount();
  // Off when the selection is already a block at that end.
  const bool upward = c > 0 && !(e == 0 && d + 1 == c);
  const bool downward = c > 0 && !(d + 1 == n && d - e + 1 == c);
  EnableButton(m_nTop, upward);
  EnableButton(m_nUp, upward);
  EnableButton(m_nDown, downward);
  EnableButton(m_nBottom, downward);
  const bool sortable = m_selected.size() > 1;
  EnableButton(m_nSortByKey, sortable);
  EnableButton(m_nSortByText, sortable);
}
