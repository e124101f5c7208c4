/*
 * Ends the wizard by checking the panel and writing its file. OnWizardFinish reads the controls,
 * requires a panel path, calls CheckFit and then writes; a failure at any of these steps returns
 * FALSE, which keeps the wizard open. CheckFit runs before the write, so a panel that does not fit
 * leaves the file untouched.
 */
#include "wizard/ui/Page9.h"

#include "platform/ui/GdiObject.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiStyles.h"
#include "wizard/PanelConfig.h"
#include "wizard/PanelFile.h"
#include "wizard/PanelFit.h"
#include "wizard/ui/LumbrixSheet.h"
#include "wizard/ui/WizardResources.h"

IMPLEMENT_DYNAMIC(CPage9, CWizardPage)

CPage9::CPage9() : CWizardPage(IDD_PAGE9) {}

BOOL CPage9::OnSetActive() {
  SetButtons(PSWIZB_BACK | PSWIZB_FINISH);
  return CWizardPage::OnSetActive();
}

BOOL CPage9::OnWizardFinish() {
  if (!UpdateData(TRUE)) return FALSE;
  CLumbrixSheet* sheet = GetSheet();
  // A wizard opened at step 2 may reach here without a panel path.
  if (sheet->m_strPanelPath.IsEmpty()) {
    Report(IDS_NEED_PANEL_NAME, IDS_CAPTION_ERROR_UPPER);
    sheet->SetActivePage(1);
    return FALSE;
  }
  if (!CheckFit()) return FALSE;
  if (sheet->WritePanelFile() != PANELFILE_OK) {
    CString text;
    text.Format(WizardString(IDS_PANEL_NOT_WRITTEN), sheet->m_strPanelPath.GetString());
    ReportText(text, IDS_CAPTION_ERROR_UPPER);
    return FALSE;
  }
  return CWizardPage::OnWizardFinish();
}

bool CPage9::CheckFit() {
  CLumbrixSheet* sheet = GetSheet();
  const PanelSettings& s = sheet->m_settings;
  // The page sets no margin: the one the file has, else the control program's.
  const PanelFile file(sheet->m_strPanelPath);
  // The wizard's style numbers are mapped to the file's own; the matrix style reads the single-bus
  // sizes.
  const int margin = file.ReadSizes(s.panelStyle == WIZARD_STYLE_MULTI_BUS ? PANEL_STYLE_MULTI_BUS
                                                                           : PANEL_STYLE_SINGLE_BUS).margin;
  // The bus panels measure themselves against the screen less its task bar.
  const int screen = GetSystemMetrics(SM_CXFULLSCREEN);
  const PanelFit fit = CheckPanelFit(s, margin, screen);
  if (fit.result == PANELFIT_OK) return true;
  const bool multiBus = s.panelStyle == WIZARD_STYLE_MULTI_BUS;
  // The page whose count the message names.
  constexpr int kSourcesPage = 6, kDestinationsPage = 7;
  CString text, hint;
  int page = -1;
  if (fit.result == PANELFIT_NO_SALVO_ROOM) {
    // Above zero, a smaller number of visible destinations would do, so the message gives it; at
    // zero no such number exists and the sources page is opened instead.
    if (fit.mostVisibleThatFit > 0) {
      text.Format(WizardString(IDS_NO_SALVO_ROOM), fit.mostVisibleThatFit);
      page = kDestinationsPage;
    } else {
      text = WizardString(IDS_NO_SALVO_ROOM_AT_ALL);
      page = kSourcesPage;
    }
  } else {
    if (fit.mostVisibleThatFit > 0) {
      hint.Format(WizardString(multiBus ? IDS_FIT_DESTINATIONS : IDS_FIT_SOURCES), fit.mostVisibleThatFit);
      page = multiBus ? kDestinationsPage : kSourcesPage;
    } else {
      // No count fits, so page stays -1 and the finish page remains in view.
      hint = WizardString(IDS_FIT_SMALLER_BUTTONS);
    }
    text.Format(WizardString(IDS_PANEL_TOO_WIDE), fit.windowWidth, screen, hint.GetString());
  }
  ReportText(text, IDS_CAPTION_ERROR_UPPER);
  // The message comes first, so that the user has read the reason when the page changes.
  if (page >= 0) sheet->SetActivePage(page);
  return false;
}
