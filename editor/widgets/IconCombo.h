// CIconCombo: an owner-drawn combo box of icons, each optionally captioned,
// where the editor's pages and the control program pick the icon of a
// source, destination, level or panel.
#pragma once

#include <vector>

#include "platform/ui/ComboBox.h"

class CFont;

// The combo box owns its icons: deleting an item, resetting the contents
// and destroying the control destroy them.
class CIconCombo : public CComboBox {
  DECLARE_DYNAMIC(CIconCombo)
 public:
  static constexpr int kMaxIcons = 16383;

  CIconCombo();
  ~CIconCombo() override;

  // With CBS_HASSTRINGS the items are captioned (variable-height owner
  // draw); otherwise icons only (fixed-height owner draw).
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // 0 when the table is full; otherwise appends and answers 1.
  int AddIcon(HICON hIcon, LPCSTR lpszCaption = nullptr);
  // 1 for 0 <= nIndex < count, else 0.
  int DeleteIcon(int nIndex);
  int InsertIcon(int nIndex, HICON hIcon, LPCSTR lpszCaption);
  void ResetIcons();
  int GetIconCount() const { return static_cast<int>(m_icons.size()); }
  HICON GetIcon(int nIndex) const;
  // Null when nothing is selected.
  HICON GetSelectedIcon() const;
  void SetTextFont(CFont* pFont) { m_pTextFont = pFont; }
  // -1 until the drop-down list has shown itself.
  int SetTopIndex(int nIndex);
  // Remembers the flag for the caption colour, then enables or disables.
  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL HasCaptions() const { return m_bCaptions; }
  int GetMeasuredItemHeight() const { return m_nItemHeight; }

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 protected:
  void OnDestroy() override;

 private:
  void DestroyIcons();
  // Items without a caption are read by their number ("Icon 3"), from an
  // item on.
  void NameIcons(int nFrom);

  std::vector<HICON> m_icons;
  BOOL m_bCaptions = FALSE;
  CFont* m_pTextFont = nullptr;
  HWND m_hListWnd = 0;
  bool m_bListKnown = false;
  BOOL m_bEnabled = TRUE;
  int m_nItemHeight = 0;
};
