/*
 * Runs the name page of the ABA editor, adding the style change and the choice between two brands
 * to the shared name page. Edits go directly to the sheet's panel, and each handler then brings
 * the radio buttons, the ethernet controls and the configuration errors back in line with it. The
 * brand is not stored separately: ShowBrand derives it from the panel's transfer mode.
 */
#include "editor/ui/paneledit/aba/NX_EditABAPanelAddrNameTab.h"

#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/ui/families/pindral/PindralConfigurationSheet.h"
#include "editor/ui/panels/NXPanelStyleListBox.h"
#include "editor/ui/paneledit/aba/ABAPageTemplates.h"
#include "editor/ui/paneledit/aba/NX_EditABAPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_EditABAPanelAddrNameTab, CKeyPanelNamePage)

namespace {

using namespace abatemplates::ids;

constexpr int kEthernetMode = 2;

// Offers the three styles of the panel's own group, so a style change stays within it: model 38
// gives 37, 38 and 39. A model outside both tested ranges gets 34 to 36.
std::vector<int> StylesOf(int nModel) {
  if (nModel >= 42 && nModel <= 44) return {42, 43, 44};
  if (nModel >= 37 && nModel <= 39) return {37, 38, 39};
  return {34, 35, 36};
}

constexpr const char* kStyleQuestion =
    "Changing panel styles will have the following ramifications:\n\r\n\r1.) The screening on the front of the "
    "control panel may no longer be valid. The functionality of the four alphanumeric displays will change because "
    "of the reassignment. Contact Norvex to change lexan overlay or label the windows accordingly.\n\r\n\r2.) The "
    "levels assigned to the source selection windows will be reassigned. Use the Windows tab to verify the "
    "reassignments.\n\r\n\r3.) The Auxilliary keys will be reassigned to reflect the defaults for the new panel style "
    "being assigned. Please see the Auxilliary tab to verify the new function key assignments.\n\r\n\r4.) Any "
    "additional Pages you've created will be deleted.\n\r\n\rAre you sure you want to change the panel style?";

}  // namespace

CNX_EditABAPanelAddrNameTab::CNX_EditABAPanelAddrNameTab(CNX_EditABAPanel* pSheet)
    : CKeyPanelNamePage(pSheet, abatemplates::NameTemplate(pSheet->IsSmallSet()), IDC_STYLE_LIST,
                        StylesOf(pSheet->GetPanel()->GetPanelModel()), true),
      m_pABASheet(pSheet) {
  MapCommand(kFirstBrand, &CNX_EditABAPanelAddrNameTab::OnFirstBrand);
  MapCommand(kSecondBrand, &CNX_EditABAPanelAddrNameTab::OnSecondBrand);
  MapCommand(kProtocol, &CNX_EditABAPanelAddrNameTab::OnProtocol);
}

BOOL CNX_EditABAPanelAddrNameTab::OnSetActive() {
  const BOOL bResult = CKeyPanelNamePage::OnSetActive();
  // Once is enough, because the handlers that change the transfer mode or the style call ShowBrand
  // themselves.
  if (m_bFirstActivation) {
    m_bFirstActivation = false;
    ShowBrand();
  }
  m_pABASheet->SetCurrentTab(CNX_EditABAPanel::kNameTab);
  return bResult;
}

void CNX_EditABAPanelAddrNameTab::ShowBrand() {
  const bool bFirst = m_pABASheet->GetABAPanel()->GetTransferMode() == kEthernetMode;
  CheckRadioButton(kFirstBrand, kSecondBrand, bFirst ? kFirstBrand : kSecondBrand);
  for (int nId : {kProtocol, kEthernetGroup})
    if (CWnd* pItem = GetDlgItem(nId)) pItem->ShowWindow(bFirst ? SW_SHOW : SW_HIDE);
}

void CNX_EditABAPanelAddrNameTab::OnStyleChange() {
  CNX_ABAPanel* pPanel = m_pABASheet->GetABAPanel();
  const int nOld = pPanel->GetPanelModel();
  const int nModel = GetStyleList() != nullptr ? GetStyleList()->GetSelectedModel() : nOld;
  if (nModel == nOld) return;
  CString question = kStyleQuestion;
  // The two-unit panels have five displays.
  if (nOld >= 37 && nOld <= 39) question.Replace("the four alphanumeric", "the five alphanumeric");
  // The list already shows the new style when the question appears, so a refusal has to select the
  // old one again.
  if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) {
    SelectStyle(nOld);
    return;
  }
  // Name and ID are read before the model changes and written back afterwards, so they survive
  // whatever the change does to them. The title is then updated a second time, since
  // OnPanelStyleChanged drew it before the name was back.
  const CString name = pPanel->GetPanelName();
  const int nId = pPanel->GetPanelId();
  pPanel->SetPanelModel(nModel);
  m_pABASheet->OnPanelStyleChanged();
  pPanel->SetPanelName(name);
  pPanel->SetPanelId(nId);
  m_pABASheet->UpdateTitle();
  ShowBrand();
  RefreshConfigurationErrors();
}

void CNX_EditABAPanelAddrNameTab::OnFirstBrand() {
  CNX_ABAPanel* pPanel = m_pABASheet->GetABAPanel();
  pPanel->SetTransferMode(kEthernetMode);
  pPanel->SetLevelCount(16);
  // Levels 8 to 15 are the ones added by going from 8 to 16; the lower eight keep their setting.
  for (int nLevel = 8; nLevel < 16; ++nLevel) pPanel->SetValidLevel(nLevel, TRUE);
  pPanel->SetDefaultPortConfiguration();
  ShowBrand();
  RefreshConfigurationErrors();
}

void CNX_EditABAPanelAddrNameTab::OnSecondBrand() {
  CNX_ABAPanel* pPanel = m_pABASheet->GetABAPanel();
  // A click on the brand already in force must not ask or reduce anything.
  if (pPanel->GetTransferMode() != kEthernetMode) return;
  if (AfxMessageBox("This will set max level support to 8 and remove ethernet support.  Continue?",
                    MB_YESNO | MB_ICONQUESTION) == IDYES) {
    pPanel->SetTransferMode(0);
    pPanel->SetLevelCount(8);
    pPanel->ReduceToEightLevels();
  }
  // Also runs after a refusal, to put the radio buttons back to the mode the panel still has.
  ShowBrand();
  RefreshConfigurationErrors();
}

void CNX_EditABAPanelAddrNameTab::OnProtocol() {
  CNX_ABAPanel* pPanel = m_pABASheet->GetABAPanel();
  CString name;
  if (CWnd* pName = GetDlgItem(IDC_NAME)) pName->GetWindowText(name);
  // The dialog edits a copy, so leaving it without OK keeps the panel's network settings. The name
  // passed along is the text now in the edit field.
  CPindralConfig config = *pPanel->GetNetworkConfig();
  if (OpenPindralProtocolsSheet(config, pPanel, name, this) == IDOK) *pPanel->GetNetworkConfig() = config;
}
