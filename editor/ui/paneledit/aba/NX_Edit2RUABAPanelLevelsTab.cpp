/*
 * Fits the shared levels page to the two-unit panel and adds keyboard closing of the sheet.
 * OnSetActive sets the key function sets and the settings path, lets the base load and lay out the
 * page, and then looks for a changed model. The picture is the same for the styles, so a change
 * resets the selection without loading another one.
 */
#include "editor/ui/paneledit/aba/NX_Edit2RUABAPanelLevelsTab.h"

#include "editor/model/panels/NX_2RU_ABAHotSpotPositions.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_HotSpotDescription.h"
#include "editor/ui/paneledit/aba/NX_Edit1RUABALevelsTab.h"
#include "editor/ui/paneledit/aba/NX_Edit2RUABAPanel.h"
#include "editor/ui/paneledit/aba/TwoUnitABATemplates.h"
#include "platform/core/Paths.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_Edit2RUABAPanelLevelsTab, CNX_EditABALevels)

CNX_Edit2RUABAPanelLevelsTab::CNX_Edit2RUABAPanelLevelsTab(CNX_Edit2RUABAPanel* pSheet)
    : CNX_EditABALevels(pSheet->GetABAPanel(), aba2rutemplates::LevelsTemplate(), pSheet), m_pSheet(pSheet) {}

BOOL CNX_Edit2RUABAPanelLevelsTab::OnSetActive() {
  SetKeyFunctionSet(m_pSheet->GetKeyFunctionSet());
  SetDisabledWindowKeyFunctionSet(m_pSheet->GetDisabledWindowKeyFunctionSet());
  // Has to precede the base call, which reads the settings on the first activation.
  if (m_bFirstActivation) SetSettingsPath(CNX_Edit2RUABAPanel::GetEdit2RUIniPath());
  const BOOL bResult = CNX_EditABALevels::OnSetActive();
  m_bFirstActivation = false;
  if (m_pABAPanel->GetPanelModel() != m_nModel) {
    // 0 stands for no model seen yet: the first activation keeps the window that the base restored
    // from the settings, and later style changes go back to window 1.
    const bool bFirst = m_nModel == 0;
    m_nModel = m_pABAPanel->GetPanelModel();
    if (!bFirst) ResetToFirstWindow();
    if (IsSmallScreen()) AfxMessageBox(CNX_Edit1RUABALevelsTab::kStatusLevelWarning, MB_OK);
  }
  RefreshConfigurationErrors();
  m_pSheet->SetCurrentTab(CNX_EditABAPanel::kLevelsTab);
  return bResult;
}

void CNX_Edit2RUABAPanelLevelsTab::LoadHotSpotPositions() {
  m_pPositions = std::make_unique<CNX_2RU_ABAHotSpotPositions>();
  ReadHotSpotFile(ABAEditorDataFile(kPositionFile));
}

void CNX_Edit2RUABAPanelLevelsTab::SaveHotSpotPositions() { WriteHotSpotFile(ABAEditorDataFile(kPositionFile)); }

void CNX_Edit2RUABAPanelLevelsTab::LoadPanelPicture() { LoadPictureFile(FindProgramFile(kPicture)); }

BOOL CNX_Edit2RUABAPanelLevelsTab::PreTranslateMessage(MSG* pMsg) {
  // Enter and Escape end the sheet from this page too.
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
    // Posted, not sent, so that the sheet closes after this message has been dealt with.
    m_pSheet->PostMessage(WM_COMMAND, pMsg->wParam == VK_RETURN ? IDOK : IDCANCEL, 0);
    return TRUE;
  }
  return CNX_EditABALevels::PreTranslateMessage(pMsg);
}
