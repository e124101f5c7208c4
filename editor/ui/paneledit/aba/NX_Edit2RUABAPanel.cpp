/*
 * Runs the editing of a two-unit panel from the device's Edit call to the adopted result. The
 * installed handler casts the device, Edit2RUABAPanel copies the panel and shows the sheet on the
 * copy, and after OK the copy is handed to AdoptPanelEdit; Cancel drops it. The sheet owns four
 * pages and gives them a shared settings file.
 */
#include "editor/ui/paneledit/aba/NX_Edit2RUABAPanel.h"

#include "editor/model/panels/NX_2RUABAPanel.h"
#include "editor/ui/paneledit/aba/NX_Edit2RUABAPanelAddrNameTab.h"
#include "editor/ui/paneledit/aba/NX_Edit2RUABAPanelButnAssignmentsTab.h"
#include "editor/ui/paneledit/aba/NX_Edit2RUABAPanelFunctionKeysTab.h"
#include "editor/ui/paneledit/aba/NX_Edit2RUABAPanelLevelsTab.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/keypanels/KeyPanelEditing.h"
#include "platform/core/Profile.h"

IMPLEMENT_DYNAMIC(CNX_Edit2RUABAPanel, CNX_EditABAPanel)

CNX_Edit2RUABAPanel::CNX_Edit2RUABAPanel(CNX_2RUABAPanel* pPanel, bool bSmall, CWnd* pParent)
    : CNX_EditABAPanel(pPanel, bSmall, pParent, OwnPages{}), m_p2RUPanel(pPanel) {
  // The order of these calls sets the tab indexes that GetHelpTopic and SetCurrentTab work with,
  // so a page added between them needs the constants changed too.
  AddOwnedPage(new CNX_Edit2RUABAPanelFunctionKeysTab(this));
  AddOwnedPage(new CNX_Edit2RUABAPanelLevelsTab(this));
  AddOwnedPage(new CNX_Edit2RUABAPanelButnAssignmentsTab(this));
  AddOwnedPage(new CNX_Edit2RUABAPanelAddrNameTab(this));
}

CNX_Edit2RUABAPanel::~CNX_Edit2RUABAPanel() = default;

CString CNX_Edit2RUABAPanel::GetEdit2RUIniPath() { return ABAEditorDataFile(kIniFile); }

// A missing file, section or key reads as 0.
int CNX_Edit2RUABAPanel::ReadEdit2RUInt(const char* pszSection, const char* pszKey) {
  return static_cast<int>(GetPrivateProfileInt(pszSection, pszKey, 0, GetEdit2RUIniPath()));
}

void CNX_Edit2RUABAPanel::WriteEdit2RUInt(const char* pszSection, const char* pszKey, int nValue) {
  CString value;
  value.Format("%d", nValue);
  WritePrivateProfileString(pszSection, pszKey, value, GetEdit2RUIniPath());
}

UINT CNX_Edit2RUABAPanel::GetHelpTopic(int nPage) const {
  switch (nPage) {
    case kFunctionKeysTab: return 761;
    case kLevelsTab: return 764;
    case kAssignmentsTab: return 760;
    case kNameTab: return 753;
    default: return kOtherHelpTopic;
  }
}

std::unique_ptr<CHardControlPanel> CNX_Edit2RUABAPanel::MakeDownloadCopy() const {
  auto pCopy = std::make_unique<CNX_2RUABAPanel>();
  *pCopy = *m_p2RUPanel;
  return pCopy;
}

void Edit2RUABAPanel(CNX_2RUABAPanel& panel, CWnd*) {
  CNX_2RUABAPanel working;
  working = panel;
  bool bOk = false;
  {
    CNX_Edit2RUABAPanel sheet(&working, PanelEditorScreenSizeClass() == 0, nullptr);
    bOk = sheet.DoModal() == IDOK;
  }
  // The sheet is gone by this point, so its pages no longer hold pointers into the copy when it is
  // adopted.
  if (bOk) AdoptPanelEdit(panel, working);
}

void Install2RUABAPanelEditor() {
  for (int nType : {0x22, 0x23, 0x24})
    CNX_DownloadableDevice::InstallEditor(nType, [](CNX_DownloadableDevice& device, CWnd* pParent) {
      // A device of these types that is of another class is passed over without a message.
      if (auto* pPanel = dynamic_cast<CNX_2RUABAPanel*>(&device)) Edit2RUABAPanel(*pPanel, pParent);
    });
}
