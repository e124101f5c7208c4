#include "editor/ui/panels/NX_GPIPanelErrors.h"

#include "editor/model/panels/NXPhysicalPanel.h"
#include "editor/model/panels/NX_GPIOPanel.h"
#include "editor/model/panels/NX_GpiFileReader.h"
#include "editor/base/support/NX_EditorContext.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_GPIPanelErrors, CNXPanelFileErrorsDlg)

namespace {

using GpiDlg = CNX_GPIPanelErrors;

const DialogTemplate& GpiErrorsTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      GpiDlg::IDD, "GPI Panel Errors", 380, 200, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          GROUPBOX("Errors", IDC_STATIC, 7, 7, 366, 162),
          // The labels stand over the list's tab stops (3 and 110).
          LTEXT("Entry", IDC_STATIC, 17, 19, 60, 8),
          LTEXT("Description of Error", IDC_STATIC, 124, 19, 120, 8),
          LISTBOX(GpiDlg::IDC_ERROR_LIST, 14, 30, 352, 132,
                  LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP),
          DEFPUSHBUTTON("OK", IDOK, 7, 178, 60, 14),
          PUSHBUTTON("Re-Scan File", GpiDlg::IDC_RESCAN, 77, 178, 60, 14),
          PUSHBUTTON("Edit File", GpiDlg::IDC_EDIT_FILE, 147, 178, 60, 14),
          PUSHBUTTON("Help", GpiDlg::IDC_HELP_BUTTON, 313, 178, 60, 14),
      }};
  return t;
}

void ShowGpiErrors(CNX_GPIOPanel& panel, CNX_CStringList& errors, CWnd* pParent) {
  CNX_GPIPanelErrors dlg(pParent);
  dlg.SetPanel(&panel);
  dlg.SetErrorList(&errors);
  dlg.DoModal();
}

}  // namespace

CNX_GPIPanelErrors::CNX_GPIPanelErrors(CWnd* pParent)
    : CNXPanelFileErrorsDlg(GpiErrorsTemplate(), {3, 110, 400, 500}, pParent) {}

CNX_GPIPanelErrors::~CNX_GPIPanelErrors() = default;

void CNX_GPIPanelErrors::SetPanel(CNX_GPIOPanel* pPanel) {
  m_pGpioPanel = pPanel;
  CNXPanelFileErrorsDlg::SetPanel(pPanel);
}

BOOL CNX_GPIPanelErrors::Rescan(CNX_CStringList& errors) {
  if (m_pGpioPanel == nullptr) return FALSE;
  CNXPhysicalPanel physical(GetEditorContext());
  physical.SetLevelCount(m_pGpioPanel->GetLevelCount());
  return m_pGpioPanel->LoadGpiFile(physical, &errors) == 1;
}

CString CNX_GPIPanelErrors::GetFilePath() const { return CNX_GpiFileReader::GetGpiFilePath(); }

void InstallPanelFileErrorDialogs() { CNX_GPIOPanel::SetErrorsDialog(&ShowGpiErrors); }
