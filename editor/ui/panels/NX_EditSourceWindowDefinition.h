// CNX_EditSourceWindowDefinition: edits a source window: its status level,
// whether the status level follows the lowest controlled level, and the
// controlled levels (the database's enabled levels below the level count).
#pragma once

#include <memory>

#include "editor/ui/panels/NX_EditWindowDefinitionWnd.h"

class CButton;
class CListCtrl;
class CNX_ComboBox;
class CNX_SourceWindowDefinition;

class CNX_EditSourceWindowDefinition : public CNX_EditWindowDefinitionWnd {
  DECLARE_DYNAMIC(CNX_EditSourceWindowDefinition)
 public:
  // The group boxes and the status-level box share 100.
  static constexpr int IDC_STATUS_LEVEL = 100;
  static constexpr int IDC_FOLLOW_LOWEST = 110;
  static constexpr int IDC_LEVEL_LIST = 972;
  static constexpr const char* kSection = "EditSourceWindow";

  CNX_EditSourceWindowDefinition();
  ~CNX_EditSourceWindowDefinition() override;

  void SetDefinition(CNX_WindowDefinition* pDefinition) override;
  void ShowControls() override;

  CNX_ComboBox* GetStatusLevelBox() const { return m_pStatusBox.get(); }
  CButton* GetFollowBox() const { return m_pFollow.get(); }
  CListCtrl* GetLevelList() const { return m_pLevels.get(); }
  CButton* GetStatusGroup() const { return m_pStatusGroup.get(); }
  CButton* GetControlledGroup() const { return m_pControlledGroup.get(); }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void CreateControls();
  void PlaceControls();
  void FillControls();
  // Brings the status-level box to the effective level (when it differs).
  void SyncStatusBox();

  CNX_SourceWindowDefinition* m_pDefinition = nullptr;
  std::unique_ptr<CButton> m_pStatusGroup;
  std::unique_ptr<CButton> m_pControlledGroup;
  std::unique_ptr<CNX_ComboBox> m_pStatusBox;
  std::unique_ptr<CButton> m_pFollow;
  std::unique_ptr<CListCtrl> m_pLevels;
};
