// CNX_EditSingleBusWindowDefinition: edits a single-bus window: what the
// source window editor edits and the controlled destination.
#pragma once

#include <memory>

#include "editor/ui/panels/NX_EditSourceWindowDefinition.h"

class CIconCombo;
class CNX_SingleBusWindowDefinition;

class CNX_EditSingleBusWindowDefinition : public CNX_EditSourceWindowDefinition {
  DECLARE_DYNAMIC(CNX_EditSingleBusWindowDefinition)
 public:
  // The group box shares 100 with the source editor's controls.
  static constexpr int IDC_DESTINATION = 523;
  static constexpr const char* kSection = "EditSingleBusWindow";

  CNX_EditSingleBusWindowDefinition();
  ~CNX_EditSingleBusWindowDefinition() override;

  void SetDefinition(CNX_WindowDefinition* pDefinition) override;
  void ShowControls() override;

  CIconCombo* GetDestinationBox() const { return m_pDestinations.get(); }
  CButton* GetDestinationGroup() const { return m_pDestinationGroup.get(); }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CNX_SingleBusWindowDefinition* m_pDefinition = nullptr;
  std::unique_ptr<CButton> m_pDestinationGroup;
  std::unique_ptr<CIconCombo> m_pDestinations;
};
