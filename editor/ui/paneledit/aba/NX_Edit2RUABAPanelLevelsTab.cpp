#include "editor/ui/paneledit/aba/NX_Edit2RUABAPanelLevelsTab.h"

#include "editor/model/panels/ABAHotSpotFile.h"
#include "editor/model/panels/NX_2RU_ABAHotSpotPositions.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_HotSpotDescription.h"
#include "editor/ui/paneledit/aba/NX_Edit1RUABALevelsTab.h"
#include "editor/ui/paneledit/aba/NX_Edit2RUABAPanel.h"
#include "editor/ui/paneledit/aba/TwoUnitABATemplates.h"
#include "editor/widgets/NX_DIBitmap.h"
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
  if (m_bFirstActivation) SetSettingsPath(CNX_Edit2RUABAPanel::GetEdit2RUIniPath());
  const BOOL bResult = CNX_EditABALevels::OnSetActive();
  m_bFirstActivation = false;
  if (m_pABAPanel->GetPanelModel() != m_nModel) {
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
  abahotspots::ReadFile(ABAEditorDataFile(kPositionFile), *m_pPositions, m_pHighlight);
}

void CNX_Edit2RUABAPanelLevelsTab::SaveHotSpotPositions() {
  if (!m_pPositions || !m_pHighlight) return;
  abahotspots::WriteFile(ABAEditorDataFile(kPositionFile), *m_pPositions, *m_pHighlight);
}

void CNX_Edit2RUABAPanelLevelsTab::LoadPanelPicture() {
  auto pPicture = std::make_unique<CNX_DIBitmap>(FindProgramFile(kPicture));
  if (!pPicture->Load()) {
    m_pPicture.reset();
    return;
  }
  CSize size;
  pPicture->GetSize(size);
  const int nLeft = ReadSetting("BitMapLeft"), nTop = ReadSetting("BitMapTop");
  const int nScaleX = ReadSetting("BitMapScaleX"), nScaleY = ReadSetting("BitMapScaleY");
  auto scaled = [](int nExtent, int nPercent) { return static_cast<int>(nExtent * nPercent / 100.0 + 0.5); };
  m_rcPicture = CRect(nLeft, nTop, nLeft + scaled(size.cx, nScaleX), nTop + scaled(size.cy, nScaleY));
  m_pPicture = std::move(pPicture);
  if (m_pPositions) {
    m_pPositions->SetFrame(m_rcPicture.left, m_rcPicture.top, m_rcPicture.right, m_rcPicture.bottom);
    m_pPositions->Recalculate();
  }
}

BOOL CNX_Edit2RUABAPanelLevelsTab::PreTranslateMessage(MSG* pMsg) {
  // Enter and Escape end the sheet from this page too.
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
    m_pSheet->PostMessage(WM_COMMAND, pMsg->wParam == VK_RETURN ? IDOK : IDCANCEL, 0);
    return TRUE;
  }
  return CNX_EditABALevels::PreTranslateMessage(pMsg);
}
