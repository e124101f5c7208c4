/*
 * Gives the shared errors dialog its layout, column stops and rescan for the wild panel file. The
 * rescan takes only the level count and the ID from the XY panel and reads into a temporary
 * physical panel, so it yields error lines and leaves the edited panel unchanged.
 */
#include "editor/ui/panels/NXWildPanelErrors.h"

#include "editor/model/panels/NXPhysicalPanel.h"
#include "editor/model/panels/NX_WildPanelReader.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/base/support/NX_EditorContext.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNXWildPanelErrors, CNXPanelFileErrorsDlg)

namespace {

using WildDlg = CNXWildPanelErrors;

// Built once, on the first call. The headings must move with the tab stops given to the
// constructor: the list starts at 14, so stop 180 puts Entry at 194 and stop 400 puts the
// description at 414.
const DialogTemplate& WildErrorsTemplate() {
  using namespace dlg;
  // Wide enough for the list's last columns (tab stops 70, 180 and 400):
  // a key's section name runs past the first stop, so its entry and
  // message stand at the second and third.
  static const DialogTemplate t{
      WildDlg::IDD, "Panel Errors", 560, 200, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          GROUPBOX("Errors", IDC_STATIC, 7, 7, 546, 162),
          LTEXT("Section", IDC_STATIC, 15, 19, 60, 8),
          LTEXT("Entry", IDC_STATIC, 194, 19, 60, 8),
          LTEXT("Description of Error", IDC_STATIC, 414, 19, 120, 8),
          LISTBOX(WildDlg::IDC_ERROR_LIST, 14, 30, 532, 132,
                  LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP),
          DEFPUSHBUTTON("OK", IDOK, 7, 178, 60, 14),
          PUSHBUTTON("Re-Scan File", WildDlg::IDC_RESCAN, 74, 178, 60, 14),
          PUSHBUTTON("Edit File", WildDlg::IDC_EDIT_FILE, 141, 178, 60, 14),
          PUSHBUTTON("Print", WildDlg::IDC_PRINT, 426, 178, 60, 14, WS_DISABLED),
          PUSHBUTTON("Help", WildDlg::IDC_HELP_BUTTON, 493, 178, 60, 14),
      }};
  return t;
}

}  // namespace

CNXWildPanelErrors::CNXWildPanelErrors(CWnd* pParent)
    : CNXPanelFileErrorsDlg(WildErrorsTemplate(), {70, 180, 400, 500}, pParent) {}

CNXWildPanelErrors::~CNXWildPanelErrors() = default;

// Hides the base method, which is not virtual, and keeps the typed pointer that Rescan needs.
// Called through a base pointer, only the base's panel would be set and Rescan would return FALSE.
void CNXWildPanelErrors::SetPanel(CXYControlPanel* pPanel) {
  m_pXYPanel = pPanel;
  CNXPanelFileErrorsDlg::SetPanel(pPanel);
}

BOOL CNXWildPanelErrors::Rescan(CNX_CStringList& errors) {
  if (m_pXYPanel == nullptr) return FALSE;
  CNXPhysicalPanel physical(GetEditorContext());
  // Set before the read, so the reader works on a panel with as many levels as the edited one.
  physical.SetLevelCount(m_pXYPanel->GetLevelCount());
  CNX_WildPanelReader reader(physical, m_pXYPanel->GetPanelId());
  reader.SetErrorList(&errors);
  // Any result other than 1 counts as not clean and keeps the dialog open.
  return reader.ReadPanel() == 1;
}

CString CNXWildPanelErrors::GetFilePath() const { return CNX_WildPanelReader::GetWildFilePath(); }
