// CNX_IconListBox: the owner-drawn drop list of icon choices under a
// logical database grid cell (the icons of the database's collection,
// optionally with a line of text under each).
#pragma once

#include "editor/widgets/NX_DropListBase.h"

class CNX_IconListBox : public CNX_DropListBase {
  DECLARE_DYNAMIC(CNX_IconListBox)
 public:
  static constexpr int kMaxIcons = 300;
  // Width of every item.
  static constexpr int kItemWidth = 50;

  CNX_IconListBox();
  ~CNX_IconListBox() override;

  // Adds an item with the text (empty when none) and keeps the handle for
  // it; 0 and nothing added when 300 icons are stored already.
  int AddIcon(HICON hIcon, const char* lpszText = nullptr);
  // Destroys the handles of the slots from first up to (not including) the
  // smaller of end and the count; the table itself is not changed.
  void DestroyIcons(int nFirst, int nEnd);
  // Forgets every handle without destroying it.
  void ResetIcons();
  int GetIconCount() const { return m_nIcons; }
  HICON GetIcon(int nIndex) const { return nIndex >= 0 && nIndex < m_nIcons ? m_icons[nIndex] : nullptr; }

  // With text, items are tall enough for a line of text under the icon.
  void SetShowText(BOOL bShow) { m_bShowText = bShow; }
  int GetItemHeightPixels() const { return m_nItemHeight; }

  // Destroys the window when the flag is set, and leaves it set.
  void CloseList() override;

  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

 private:
  int m_nItemHeight = 0;
  BOOL m_bShowText = FALSE;
  HICON m_icons[kMaxIcons] = {};
  int m_nIcons = 0;
};
