// CDualSelectionManager: drives a pair of list boxes on a page, the
// "available" items and the "selected" items, with the buttons that move
// items between them, reorder the selected list and sort it. It keeps both
// orders itself and refills the list boxes from them after every change;
// every item is always in exactly one of the two lists.
#pragma once

#include <map>
#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CListBox;
class CWnd;

class CDualSelectionManager {
 public:
  CDualSelectionManager();
  virtual ~CDualSelectionManager();
  CDualSelectionManager(const CDualSelectionManager&) = delete;
  CDualSelectionManager& operator=(const CDualSelectionManager&) = delete;

  // Items, before Initialize.
  void AddAvailable(LPCSTR lpszText, DWORD key);
  void AddSelected(LPCSTR lpszText, DWORD key);

  // Takes over the page's two lists and ten buttons, fills the lists,
  // selects the first row of each and sets the buttons.
  void Initialize(CWnd* pPage, int nAvailable, int nSelected, int nMove, int nMoveAll, int nRemove, int nRemoveAll,
                  int nTop, int nUp, int nDown, int nBottom, int nSortByKey, int nSortByText);

  const std::vector<DWORD>& GetSelectedKeys() const { return m_selected; }
  const std::vector<DWORD>& GetAvailableKeys() const { return m_available; }
  CString GetItemText(DWORD key) const;

  // A command of the page (control id, notification code); 1 when it was
  // one of the manager's and is handled, else 0.
  int OnCommand(int nID, int nCode);

  // Refills both lists; the keys given are selected again (by text) in the
  // list named.
  void Refresh(const std::vector<DWORD>& keysToSelect = {}, bool inSelectedList = true);
  void UpdateButtons();

  // The text that sorting by name compares: the text up to its first blank
  // or digit, a blank, and the number that starts at its first digit as
  // "%04d" ("VTR 2" gives "VTR 0002").
  static CString SortText(const CString& text);

 private:
  enum class List { Available, Selected };

  CListBox* ListOf(List which) const;
  std::vector<DWORD>& KeysOf(List which) { return which == List::Available ? m_available : m_selected; }
  bool IsSingle(List which) const { return which == List::Available ? m_bSingleAvailable : m_bSingleSelected; }
  // The list's selected rows, top to bottom (the current row of a
  // single-selection list).
  std::vector<int> SelectedRows(List which) const;
  void SelectRow(List which, int row);
  // Moves the selected rows of one list to the end of the other.
  void MoveSelectedRows(List from);
  void MoveUpDown(bool up);
  void MoveTopBottom(bool top);
  void SortByKey(std::vector<DWORD>& keys) const;
  void SortByText(std::vector<DWORD>& keys) const;
  void EnableButton(int nID, bool enable);

  std::map<DWORD, CString> m_texts;
  std::vector<DWORD> m_available;
  std::vector<DWORD> m_selected;
  CWnd* m_pPage = nullptr;
  int m_nAvailable = 0, m_nSelectedList = 0;
  int m_nMove = 0, m_nMoveAll = 0, m_nRemove = 0, m_nRemoveAll = 0;
  int m_nTop = 0, m_nUp = 0, m_nDown = 0, m_nBottom = 0, m_nSortByKey = 0, m_nSortByText = 0;
  bool m_bSingleAvailable = false;
  bool m_bSingleSelected = false;
};
