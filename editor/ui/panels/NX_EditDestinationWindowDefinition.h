// CNX_EditDestinationWindowDefinition: the editor window of an XY
// destination window: such a window has nothing to set, so the editor
// makes no controls, paints nothing and never changes its definition; the
// page shows an empty area where the other kinds show their settings.
#pragma once

#include "editor/ui/panels/NX_EditWindowDefinitionWnd.h"

class CNX_EditDestinationWindowDefinition : public CNX_EditWindowDefinitionWnd {
  DECLARE_DYNAMIC(CNX_EditDestinationWindowDefinition)
 public:
  CNX_EditDestinationWindowDefinition() = default;
  void SetTabOrder(CWnd* pFirst, CWnd* pLast) override;
  void SetDefinition(CNX_WindowDefinition* pDefinition) override { m_pDefinition = pDefinition; }
  void ShowControls() override;
  CNX_WindowDefinition* GetDefinition() const { return m_pDefinition; }

 protected:
  void OnPaint() override;

 private:
  CNX_WindowDefinition* m_pDefinition = nullptr;
};
