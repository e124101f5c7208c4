/*
 * Carries a panel through opening, database reloads and panel file changes by way of Reload. That
 * refreshes the title and router levels before the derived ReloadPanel and LayoutControls run. It
 * does nothing until m_created is set, and Rebuild also waits for m_opened.
 */
#include "control/ui/NXGroupPanel.h"

#include "common/RouterImage.h"
#include "control/ControlMap.h"
#include "control/Preferences.h"
#include "control/ui/PanelHelpers.h"
#include "engine/RouterEngine.h"

IMPLEMENT_DYNAMIC(CNXGroupPanel, CNXSoftPanel)

CNXGroupPanel::CNXGroupPanel(const char* panelFilePath) : CNXSoftPanel(panelFilePath) {}

CNXGroupPanel::~CNXGroupPanel() = default;

CNXBitFlag CNXGroupPanel::ShownLevels() const {
  // Router levels 0x0F with selected levels 0x3C give 0x0C; the 0xFF mask drops levels 8 and up.
  return CNXBitFlag(m_routerLevels.Value() & GetSelectedLevels().Value() & 0xFF);
}

BOOL CNXGroupPanel::OnEraseBkgnd(CDC* pDC) {
  FillButtonFace(*this, *pDC);
  return TRUE;
}

void CNXGroupPanel::OnDatabaseOpened() {
  CNXSoftPanel::OnDatabaseOpened();
  m_opened = 1;
  OnGroupsRead(true);
  Reload();
  PollForStatus();
}

void CNXGroupPanel::OnDatabaseReload() {
  // The router panel skips the first reload notice, and so does the panel.
  const bool first = m_firstReload != 0;
  CNXSoftPanel::OnDatabaseReload();
  if (!first) Reload();
}

void CNXGroupPanel::Rebuild() {
  if (!m_opened || !GetControlMap()) return;
  GetControlMap()->SetCounts(GetLogicalSources(GetSafeHwnd()), GetLogicalDestinations(GetSafeHwnd()));
  GetControlMap()->Reload();
  SetSelectedLevels(GetControlMap()->GetLevels());
  OnGroupsRead(false);
  Reload();
}

void CNXGroupPanel::SetPanelTitle() { SetWindowText(PanelTitle(GetPreferences().m_Preferences.panelName)); }

void CNXGroupPanel::Reload() {
  if (!m_created || m_closing) return;
  SetPanelTitle();
  m_routerLevels = GetRouterImage().GetLevelEnableMask();
  // On false the title and level mask are already updated, but layout, showing and repainting are
  // skipped.
  if (!ReloadPanel()) return;
  LayoutControls();
  if (!IsWindowVisible()) ShowWindow(SW_SHOW);
  Invalidate();
}
