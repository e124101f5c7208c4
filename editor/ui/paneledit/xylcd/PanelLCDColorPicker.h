// CPanelLCDColorPicker: the colour buttons of the LCD Display page. A
// click drops a CPanelLCDColorPopup of the picker's popup type below it;
// the row and column of the colour accepted there stay with the picker,
// which is how the page reads LED levels from it (the picker knows
// nothing of legends). Notifications to the parent, colour in the first
// parameter and the picker's id in the second: 2025 hot colour in the open
// popup, 2026 opened, 2027 closed (before each of the next two), 0x203 a
// colour accepted, 2029 cancelled (with the colour from before).
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Button.h"

class CDataExchange;
class CPanelLCDColorPopup;

class CPanelLCDColorPicker : public CButton {
  DECLARE_DYNCREATE(CPanelLCDColorPicker)
 public:
  CPanelLCDColorPicker();
  ~CPanelLCDColorPicker() override;

  BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // The text colour in selection mode 1, else the background colour.
  COLORREF GetColour() const;
  void SetColour(COLORREF crColour);
  void SetBkColour(COLORREF crColour);
  void SetTextColour(COLORREF crColour);
  COLORREF GetBkColour() const { return m_crBackground; }
  COLORREF GetTextColour() const { return m_crText; }
  void SetSelectionMode(int nMode) { m_nSelectionMode = nMode; }
  int GetSelectionMode() const { return m_nSelectionMode; }
  void SetTrackSelection(BOOL bTrack) { m_bTrackSelection = bTrack ? 1 : 0; }
  void SetDefaultText(LPCSTR lpszText) { m_strDefaultText = lpszText ? lpszText : ""; }
  void SetCustomText(LPCSTR lpszText) { m_strCustomText = lpszText ? lpszText : ""; }
  void SetPopupType(int nType) { m_nPopupType = nType; }
  int GetPopupType() const { return m_nPopupType; }
  // The cell of the last accepted colour; -1 before any.
  int GetChosenRow() const { return m_nChosenRow; }
  int GetChosenColumn() const { return m_nChosenColumn; }
  void SetChosenCell(int nRow, int nColumn) {
    m_nChosenRow = nRow;
    m_nChosenColumn = nColumn;
  }
  BOOL IsActive() const { return m_bActive; }
  // The open popup, or null.
  CPanelLCDColorPopup* GetPopup() const { return m_pPopup; }
  // What a click does.
  void OpenPopup();
  // The square of the drop arrow.
  static int ArrowWidth();

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  // Read as a button whose value is its colour as its popup names it,
  // pressed while the popup is open.
  BOOL GetAccessibleItem(int child, ACCITEM* item) override;
  // A reader's press opens the popup.
  BOOL DoAccessibleDefaultAction(int child) override;

 protected:
  void PreSubclassWindow() override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnDestroy() override;

 private:
  LRESULT OnSelChange(WPARAM wParam, LPARAM lParam);
  LRESULT OnSelEndOk(WPARAM wParam, LPARAM lParam);
  LRESULT OnSelEndCancel(WPARAM wParam, LPARAM lParam);
  void Notify(UINT nMessage, COLORREF crColour);
  void GrowToArrow();
  // Repaints and tells a reader when the colour shown changed.
  void ColourChanged(COLORREF crBefore);

  BOOL m_bActive = 0;
  BOOL m_bTrackSelection = 0;
  COLORREF m_crBackground;
  COLORREF m_crText;
  int m_nSelectionMode = 2;
  CString m_strDefaultText;
  CString m_strCustomText;
  int m_nPopupType = 0;
  int m_nChosenRow = -1;
  int m_nChosenColumn = -1;
  CPanelLCDColorPopup* m_pPopup = nullptr;
};

// Moves a colour between a member and the picker of a control id (a
// control that is no picker moves nothing).
void DDX_PanelLCDColorPicker(CDataExchange* pDX, int nIDC, COLORREF& crColour);
