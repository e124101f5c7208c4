/*
 * Edits the panel's switches, four colours and two salvo heights, all directly in the sheet's
 * settings. The switches come from a table that pairs a check box with a BOOL member, while
 * colours and heights are exchanged one by one. Initialisation only sets the spin ranges before
 * handing over to the base class.
 */
#include "wizard/ui/AdvancedPage2.h"

#include "platform/ui/DataExchange.h"
#include "wizard/ui/LumbrixSheet.h"
#include "wizard/ui/WizardResources.h"

IMPLEMENT_DYNAMIC(CAdvancedPage2, CWizardPage)

namespace {

// Pairs a check box with the setting it shows. The member pointer accepts BOOL fields only, so a
// field of another type needs an exchange of its own.
struct OptionBox {
  int id;
  BOOL PanelSettings::*value;
};
constexpr OptionBox kBoxes[] = {
    {IDC_ALLOW_EDITING_SALVOS, &PanelSettings::allowEditingSalvos},
    {IDC_ALLOW_FIRING_SALVOS, &PanelSettings::allowFiringSalvos},
    {IDC_ALLOW_LOCK_OVERRIDE, &PanelSettings::allowLockOverRide},
    {IDC_ALLOW_RESIZING, &PanelSettings::allowResizing},
    {IDC_AUTO_AFV, &PanelSettings::takeSelectsAFV},
    {IDC_DEMONSTRATION_MODE, &PanelSettings::demonstrationMode},
    {IDC_EXTRA_MENU_ITEMS, &PanelSettings::enableSpecialSwitchCommands},
    {IDC_SOURCE_DISCONNECTS, &PanelSettings::enableSourceDisconnect},
    {IDC_REMEMBER_LAST_DEST, &PanelSettings::rememberLastDestination},
    {IDC_SAVE_WINDOW_ON_EXIT, &PanelSettings::saveWindowOnExit},
    {IDC_SHOW_ALARMS, &PanelSettings::showAlarms},
    {IDC_SHOW_ALL_SALVOS, &PanelSettings::showAllSalvos},
    {IDC_SHOW_EDH, &PanelSettings::showEDH},
    {IDC_SHOW_STATUS, &PanelSettings::showStatus},
    {IDC_USE_BITMAP, &PanelSettings::useBitmap},
    {IDC_USE_TAKE, &PanelSettings::useTake},
    {IDC_SHOW_ACTIVE_SALVOS, &PanelSettings::showActiveSalvos},
};

}  // namespace

CAdvancedPage2::CAdvancedPage2() : CWizardPage(IDD_ADVANCED2) {}

BOOL CAdvancedPage2::OnInitDialog() {
  // For the two heights the spin's id is the edit's plus one, so these ids must stay neighbours in
  // the resources; the address spin has an id of its own.
  SetSpinRange(IDC_SALVO_HEIGHT + 1, 0, 32767);
  SetSpinRange(IDC_EDITOR_HEIGHT + 1, 0, 32767);
  SetSpinRange(IDC_OPTIONS_ADDRESS_SPIN, 0, kMaxPanelAddress);
  return CWizardPage::OnInitDialog();
}

void CAdvancedPage2::DoDataExchange(CDataExchange* pDX) {
  CWizardPage::DoDataExchange(pDX);
  PanelSettings& s = GetSheet()->m_settings;
  for (const OptionBox& box : kBoxes) DDX_Check(pDX, box.id, s.*box.value);
  // The four button members are tied to their controls before any colour is exchanged, so that the
  // buttons are in place when the colours move. Keep a new colour button in the same order.
  DDX_Control(pDX, IDC_FOLLOW_COLOR, m_follow);
  DDX_Control(pDX, IDC_LOCK_COLOR, m_lock);
  DDX_Control(pDX, IDC_PROTECT_COLOR, m_protect);
  DDX_Control(pDX, IDC_SALVO_BACKGROUND, m_salvoBackground);
  DDX_ColorButton(pDX, IDC_FOLLOW_COLOR, s.afvColor);
  DDX_ColorButton(pDX, IDC_LOCK_COLOR, s.lockColor);
  DDX_ColorButton(pDX, IDC_PROTECT_COLOR, s.protectColor);
  DDX_ColorButton(pDX, IDC_SALVO_BACKGROUND, s.salvoBackground);
  DDX_Text(pDX, IDC_SALVO_HEIGHT, s.salvOnLineModeHeight);
  DDX_Text(pDX, IDC_EDITOR_HEIGHT, s.salvEditModeHeight);
}
