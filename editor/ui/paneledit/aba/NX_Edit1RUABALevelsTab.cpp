/*
 * Fits the shared levels page to this panel by supplying its key function sets, settings path,
 * hot-spot table and picture. OnSetActive hands over the sets and the path before it calls the
 * base, whose first activation calls back into the load methods here. It then compares the panel's
 * model with the one last seen, since the style can change while another page is active.
 */
#include "editor/ui/paneledit/aba/NX_Edit1RUABALevelsTab.h"

#include "editor/model/panels/NX_1RU_ABAHotSpotPositions.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_HotSpotDescription.h"
#include "editor/ui/paneledit/aba/ABAPageTemplates.h"
#include "editor/ui/paneledit/aba/NX_EditABAPanel.h"
#include "platform/core/Paths.h"
#include "platform/core/Profile.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_Edit1RUABALevelsTab, CNX_EditABALevels)

CNX_Edit1RUABALevelsTab::CNX_Edit1RUABALevelsTab(CNX_EditABAPanel* pSheet)
    : CNX_EditABALevels(pSheet->GetABAPanel(), abatemplates::LevelsTemplate(pSheet->IsSmallSet()), pSheet),
      m_pSheet(pSheet) {}

BOOL CNX_Edit1RUABALevelsTab::OnSetActive() {
  // The sets follow the panel's style.
  SetKeyFunctionSet(m_pSheet->GetKeyFunctionSet());
  SetDisabledWindowKeyFunctionSet(m_pSheet->GetDisabledWindowKeyFunctionSet());
  // The base reads its settings on the first activation, so the path has to be in place before
  // that call.
  if (m_bFirstActivation) SetSettingsPath(CNX_EditABAPanel::GetEditABAIniPath());
  const BOOL bResult = CNX_EditABALevels::OnSetActive();
  // Cleared after the base call, which tests it; the base destructor saves the selection only once
  // it is false.
  m_bFirstActivation = false;
  if (m_pABAPanel->GetPanelModel() != m_nModel) {
    const bool bFirst = m_nModel == 40;
    m_nModel = m_pABAPanel->GetPanelModel();
    if (!bFirst) {
      // Another style draws another picture.
      LoadPanelPicture();
      Invalidate();
    }
    ResetToFirstWindow();
    if (IsSmallScreen()) AfxMessageBox(kStatusLevelWarning, MB_OK);
  }
  RefreshConfigurationErrors();
  m_pSheet->SetCurrentTab(CNX_EditABAPanel::kLevelsTab);
  return bResult;
}

void CNX_Edit1RUABALevelsTab::LoadHotSpotPositions() {
  // ReadHotSpotFile does nothing without a positions object.
  m_pPositions = std::make_unique<CNX_1RU_ABAHotSpotPositions>();
  ReadHotSpotFile(ABAEditorDataFile(kPositionFile));
}

void CNX_Edit1RUABALevelsTab::SaveHotSpotPositions() { WriteHotSpotFile(ABAEditorDataFile(kPositionFile)); }

void CNX_Edit1RUABALevelsTab::LoadPanelPicture() {
  const int nModel = m_pABAPanel->GetPanelModel();
  m_strPicture = nModel >= 42 && nModel <= 44 ? "Lvl_sc.BMP" : "Lvls1ru.BMP";
  LoadPictureFile(FindProgramFile(m_strPicture));
}
