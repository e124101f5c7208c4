/*
 * Edits a panel on a working copy, so a cancelled sheet leaves the original untouched. After OK
 * the copy's used destinations are rebuilt from its windows first, because AdoptPanelEdit then
 * takes the copy as it stands. Installing registers the edit resources and the window editors
 * before the device type gets its edit function.
 */
#include "editor/ui/paneledit/aba/VestraABAPanelEditing.h"

#include <typeinfo>

#include "editor/model/panels/NX_VestraABAPanel.h"
#include "editor/ui/paneledit/aba/NX_EditVestraABAPanel.h"
#include "editor/ui/paneledit/base/PanelEditResources.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/keypanels/KeyPanelEditing.h"
#include "editor/ui/panels/NX_EditWindowDefinitionWnd.h"
#include "platform/ui/UiStyles.h"

namespace {
constexpr int kVestraABAType = 0x38;
}  // namespace

void SetWindowDestinationsUsed(CNX_VestraABAPanel& panel) {
  panel.GetDestinationSet().ClearAll();
  for (int w = 0; w < panel.GetWindowCount(); ++w) {
    const int nDestination = panel.GetWindowDestination(w);
    // A negative number is a window without a destination. With the set emptied first,
    // destinations no window names any more drop out.
    if (nDestination >= 0) panel.SetDestinationUsed(nDestination, 1);
  }
}

void EditVestraABAPanel(CNX_VestraABAPanel& panel, CWnd*) {
  CNX_VestraABAPanel working(panel);
  bool bOk = false;
  {
    const int nSelector = PanelEditorScreenSizeClass() == 0 ? CNX_EditVestraABAPanel::kSmallSelector
                                                            : CNX_EditVestraABAPanel::kLargeSelector;
    CNX_EditVestraABAPanel sheet(&working, nSelector, nullptr);
    bOk = sheet.DoModal() == IDOK;
  }
  if (!bOk) return;
  SetWindowDestinationsUsed(working);
  AdoptPanelEdit(panel, working);
}

void InstallVestraABAPanelEditor() {
  paneledit::RegisterPanelEditResources();
  CNX_EditWindowDefinitionWnd::InstallEditors();
  CNX_DownloadableDevice::InstallEditor(kVestraABAType, [](CNX_DownloadableDevice& device, CWnd* pParent) {
    // Compares the exact type, so a derived class is not edited here and the static_cast is valid.
    if (typeid(device) == typeid(CNX_VestraABAPanel)) EditVestraABAPanel(static_cast<CNX_VestraABAPanel&>(device), pParent);
  });
}
