/*
 * Hooks the single-unit ABA sheet into the device list's Edit and lets it work on a scratch panel,
 * so that the real panel changes only after OK.
 */
#include "editor/ui/paneledit/aba/ABAPanelEditing.h"

#include <typeinfo>

#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/ui/paneledit/aba/NX_Edit2RUABAPanel.h"
#include "editor/ui/paneledit/aba/NX_EditABAPanel.h"
#include "editor/ui/paneledit/base/PanelEditResources.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/keypanels/KeyPanelEditing.h"
#include "editor/ui/panels/NX_EditWindowDefinitionWnd.h"
#include "platform/ui/UiStyles.h"

namespace {
constexpr int kABATypes[] = {0x1F, 0x20, 0x21, 0x2C, 0x2D, 0x2E};
}  // namespace

void EditABAPanel(CNX_ABAPanel& panel, CWnd*) {
  CNX_ABAPanel working;
  working = panel;
  bool bOk = false;
  {
    // The sheet holds a pointer to the working copy, so the inner scope destroys it before the
    // copy is adopted. On Cancel the copy is simply dropped.
    CNX_EditABAPanel sheet(&working, PanelEditorScreenSizeClass() == 0, nullptr);
    bOk = sheet.DoModal() == IDOK;
  }
  if (bOk) AdoptPanelEdit(panel, working);
}

void InstallABAPanelEditor() {
  paneledit::RegisterPanelEditResources();
  CNX_EditWindowDefinitionWnd::InstallEditors();
  for (int nType : kABATypes)
    CNX_DownloadableDevice::InstallEditor(nType, [](CNX_DownloadableDevice& device, CWnd* pParent) {
      // The two-unit panels are another class with their own sheet.
      if (typeid(device) == typeid(CNX_ABAPanel)) EditABAPanel(static_cast<CNX_ABAPanel&>(device), pParent);
    });
  Install2RUABAPanelEditor();
}
