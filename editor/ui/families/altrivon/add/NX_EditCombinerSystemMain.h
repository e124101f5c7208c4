// CNX_EditCombinerSystemMain: the "Edit Combiner" sheet, the combiner page
// alone over a combiner system (the system's Edit gives it a working copy).
// The caller sets wizard mode and runs it: IDCANCEL, or the page's finish.
#pragma once

#include <memory>

#include "platform/ui/PropertySheet.h"

class CNX_AltrivonCombinerSystem;
class CNX_DeviceList;
class CNX_EditCombinerSystem;

class CNX_EditCombinerSystemMain : public CPropertySheet {
  DECLARE_DYNAMIC(CNX_EditCombinerSystemMain)
 public:
  static constexpr const char* kCaption = "Edit Combiner";

  CNX_EditCombinerSystemMain(CNX_AltrivonCombinerSystem* pSystem, CNX_DeviceList* pDevices, CWnd* pParent);
  ~CNX_EditCombinerSystemMain() override;

  CNX_EditCombinerSystem* GetPage() const { return m_pPage.get(); }

 private:
  std::unique_ptr<CNX_EditCombinerSystem> m_pPage;
  CNX_AltrivonCombinerSystem* m_pSystem;
  CNX_DeviceList* m_pDevices;
};
