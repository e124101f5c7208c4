// CNX_EditDestinationButton: the editor of Destination keys.
#pragma once

#include "editor/ui/paneledit/buttons/NX_EditButtonFuncWnd.h"

class CIconCombo;

class CNX_EditDestinationButton : public CNX_EditButtonFuncWnd {
  DECLARE_DYNAMIC(CNX_EditDestinationButton)
 public:
  static constexpr UINT IDC_DESTINATION = 700;
  CNX_EditDestinationButton();

 protected:
  const char* GetSection() const override { return "EditDestinationPositions"; }
  void CreateControls() override;
  void LoadValues() override;

 private:
  void OnDestinationChanged();
  // Null until CreateControls makes the list; LoadValues and OnDestinationChanged dereference it
  // without a check.
  CIconCombo* m_pDestinations = nullptr;
  // Equals both the selected item's index and the number last read from or written to the
  // definition.
  int m_nDestination = 0;
};
