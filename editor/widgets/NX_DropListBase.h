// CNX_DropListBase: what the two grid drop lists (text and icon choices)
// share. The grid's cell type creates the list under a cell when its
// button is pressed, fills it, shows it and gives it the focus; the list
// reports the user's choice to the grid and closes.
#pragma once

#include "platform/ui/ListBox.h"

class CNX_DropListGrid;

class CNX_DropListBase : public CListBox {
  DECLARE_DYNAMIC(CNX_DropListBase)
 public:
  // Sets the close-on-focus-loss flag (answer 1).
  static constexpr UINT WM_ARMCLOSE = WM_USER + 0x216;
  // The cell type's column and row after the list closed with a choice
  // (-1) or without one (-2).
  static constexpr int kClosedWithChoice = -1;
  static constexpr int kClosedWithoutChoice = -2;

  CNX_DropListBase();
  ~CNX_DropListBase() override;

  // Set by the cell type before it creates the list.
  CNX_DropListGrid* m_pGrid = nullptr;
  int* m_pCol = nullptr;
  long* m_pRow = nullptr;
  long m_nCellTypeID = 0;

  // Reports the selected item to the grid (code 101) and gives the focus
  // back to the parent.
  void Select();
  // Destroys the list window when the close-on-focus-loss flag is set.
  virtual void CloseList() = 0;
  void ArmClose() { m_bArmed = TRUE; }

  BOOL IsActive() const { return m_bActive; }
  BOOL IsArmed() const { return m_bArmed; }
  BOOL IsSelectionMade() const { return m_bSelectionMade; }

 protected:
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

  BOOL m_bActive = FALSE;
  BOOL m_bSelectionMade = FALSE;
  BOOL m_bArmed = FALSE;
};
