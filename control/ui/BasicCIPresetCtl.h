// CBasicCIPresetCtl: one level row of the category/index and preset
// controls: the source selector of the level over the level's status (the
// first button, the source routed now) and its choice (the second button,
// active while a source is chosen for the next take).
#pragma once

#include "control/ui/SrcDestCtrlBox.h"

class CBasicCIPresetCtl : public CSrcDestCtrlBox {
  DECLARE_DYNAMIC(CBasicCIPresetCtl)

 public:
  CBasicCIPresetCtl();
  ~CBasicCIPresetCtl() override;

  // The level's colour on the status button.
  void SetLevelColour(COLORREF colour);
  void SetStatusText(const char* text);
  // The level the row stands for: a status button that shows nothing yet
  // (the preset control's) is read by it.
  void SetLevelName(const char* name);
  CString GetStatusText() const;
  void ShowChosen(BOOL chosen);
  BOOL IsChosenShown() const { return m_chosen; }

 protected:
  int OnCreate(LPCREATESTRUCT lpcs) override;

 private:
  void NameStatus();

  BOOL m_chosen = FALSE;
  CString m_levelName;
};
