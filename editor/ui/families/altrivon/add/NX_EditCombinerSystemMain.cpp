/*
 * Builds a sheet with a single page, which it creates over the given system, adds by raw pointer
 * and keeps owning.
 */
#include "editor/ui/families/altrivon/add/NX_EditCombinerSystemMain.h"

#include "editor/ui/families/altrivon/add/NX_EditCombinerSystem.h"

IMPLEMENT_DYNAMIC(CNX_EditCombinerSystemMain, CPropertySheet)

CNX_EditCombinerSystemMain::CNX_EditCombinerSystemMain(CNX_AltrivonCombinerSystem* pSystem, CNX_DeviceList* pDevices,
                                                       CWnd* pParent)
    : CPropertySheet(kCaption, pParent, 0),
      m_pPage(std::make_unique<CNX_EditCombinerSystem>(pSystem, pDevices)),
      m_pSystem(pSystem),
      m_pDevices(pDevices) {
  AddPage(m_pPage.get());
}

// Defined here because deleting the page needs its complete type.
CNX_EditCombinerSystemMain::~CNX_EditCombinerSystemMain() = default;
