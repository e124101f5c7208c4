// CNXPresetControl: the "Preset" group of a panel, Take and Cancel. It
// does no engine work: its two commands go to the panel,
// which takes or releases the preset and switches the group between its
// active (lit) and idle (dark, disabled) looks.
#pragma once

#include <memory>

#include "platform/ui/Wnd.h"

class CButton;
class CCustomButton;
class CFont;

class CNXPresetControl : public CWnd {
  DECLARE_DYNAMIC(CNXPresetControl)

 public:
  enum : UINT { IDC_PRESET_BOX = 200, ID_PRESET_TAKE = 1144, ID_PRESET_CANCEL = 1145 };

  explicit CNXPresetControl(CWnd* pPanel);
  ~CNXPresetControl() override;

  // A hidden child of the panel (the soft panel uses id 101); the control
  // starts idle.
  BOOL Create(const RECT& rect, CWnd* pParent, UINT nID);

  void SetTakeColor(COLORREF color) { m_takeColor = color; }
  void SetCancelColor(COLORREF color) { m_cancelColor = color; }
  COLORREF GetTakeColor() const { return m_takeColor; }
  COLORREF GetCancelColor() const { return m_cancelColor; }
  COLORREF GetIdleColor() const { return m_idleColor; }
  void Activate();
  void Deactivate();
  int IsPending() const { return m_pending; }
  void SetButtonFont(CFont* pFont, BOOL bRedraw);

  CCustomButton* GetTakeButton() const { return m_take.get(); }
  CCustomButton* GetCancelButton() const { return m_cancel.get(); }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnEraseBkgnd(CDC* pDC) override;

 private:
  void Arrange();

  CWnd* m_pPanel;
  std::unique_ptr<CButton> m_box;
  std::unique_ptr<CCustomButton> m_take;
  std::unique_ptr<CCustomButton> m_cancel;
  COLORREF m_takeColor;
  COLORREF m_cancelColor;
  COLORREF m_idleColor;
  int m_pending = 0;
};
