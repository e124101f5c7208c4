// CNX_EditBreakAwayButton: the editor of Breakaway and Follow keys: the
// switch between the two and, for Breakaway, one box a level of the panel
// for the levels the key controls and the level it reports status for.
#pragma once

#include <vector>

#include "editor/ui/paneledit/buttons/NX_EditButtonFuncWnd.h"

class CNX_EditBreakAwayButton : public CNX_EditButtonFuncWnd {
  DECLARE_DYNAMIC(CNX_EditBreakAwayButton)
 public:
  static constexpr UINT IDC_BREAKAWAY = 500;
  static constexpr UINT IDC_FOLLOW = 501;
  static constexpr UINT IDC_FIRST_LEVEL = 520;
  static constexpr UINT IDC_STATUSED = 205;
  CNX_EditBreakAwayButton();

 protected:
  const char* GetSection() const override { return "EditBreakAwayPositions"; }
  void CreateControls() override;
  void LoadValues() override;
  void PlaceMore(CIniControlLayout& layout) override;

 private:
  void OnKindClicked(int nCode);
  void OnLevelClicked(int nLevel);
  void RefreshLevels();
  void RefreshStatused();
  std::vector<CButton*> m_levels;
  std::vector<CWnd*> m_levelFrame;
  CStatic* m_pStatused = nullptr;
};
