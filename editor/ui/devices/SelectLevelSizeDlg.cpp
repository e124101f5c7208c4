/*
 * Lets the user pick 8 or 16 levels with two radio buttons above an OK button. A command from
 * either button stores its count at once and then goes on to the base class, so the caller can
 * read the choice without OK having been pressed.
 */
#include "editor/ui/devices/SelectLevelSizeDlg.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CSelectLevelSizeDlg, CDialog)

namespace {

using D = CSelectLevelSizeDlg;

const DialogTemplate& LevelSizeTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      D::IDD, "Levels", 186, 86, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("Please select the number of levels to be supported in the Export Logical Database file.", IDC_STATIC,
                7, 7, 172, 20),
          AUTORADIOBUTTON("8 Levels", D::IDC_8_LEVELS, 20, 32, 60, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("16 Levels", D::IDC_16_LEVELS, 20, 46, 60, 10),
          DEFPUSHBUTTON("OK", IDOK, 129, 65, 50, 14, WS_GROUP),
      }};
  return t;
}

}  // namespace

CSelectLevelSizeDlg::CSelectLevelSizeDlg(CWnd* pParent) : CDialog(LevelSizeTemplate(), pParent) {}

CSelectLevelSizeDlg::~CSelectLevelSizeDlg() = default;

BOOL CSelectLevelSizeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // This marks the button; the count of 8 itself comes from the member's initialiser, so the two
  // have to name the same choice.
  CheckRadioButton(IDC_8_LEVELS, IDC_16_LEVELS, IDC_8_LEVELS);
  return TRUE;
}

BOOL CSelectLevelSizeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDC_8_LEVELS: m_nLevelCount = 8; break;
    case IDC_16_LEVELS: m_nLevelCount = 16; break;
    default: break;
  }
  return CDialog::OnCommand(wParam, lParam);
}
