// CNX_EditPanelStatusButton: the editor of Panel Status keys: the poll
// interval, 1 to 30 seconds.
#pragma once

#include "editor/ui/paneledit/buttons/NX_EditButtonFuncWnd.h"

class CNX_EditPanelStatusButton : public CNX_EditButtonFuncWnd {
  DECLARE_DYNAMIC(CNX_EditPanelStatusButton)
 public:
  static constexpr UINT IDC_INTERVAL = 600;
  CNX_EditPanelStatusButton();

 protected:
  const char* GetSection() const override { return "EditPanelStatusPositions"; }
  void CreateControls() override;
  void LoadValues() override;

 private:
  CComboBox* m_pInterval = nullptr;
};
