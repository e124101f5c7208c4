/*
 * Shows a fixed two-line notice as a modeless window that has no buttons, so its owner takes it
 * down by destroying the object.
 */
#include "editor/ui/panels/SettingIPDlg.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CSettingIPDlg, CDialog)

namespace {

const DialogTemplate& SettingIPTemplate() {
  using namespace dlg;
  using D = CSettingIPDlg;
  static const DialogTemplate t{D::IDD, "Setting IP", 180, 44, DS_MODALFRAME | WS_POPUP | WS_CAPTION,
                                {
                                    CTEXT("Setting Device IP Information...", D::IDC_LINE1, 7, 9, 166, 10, SS_NOPREFIX),
                                    CTEXT("May take a few seconds.", D::IDC_LINE2, 7, 24, 166, 10, SS_NOPREFIX),
                                }};
  return t;
}

}  // namespace

CSettingIPDlg::CSettingIPDlg(CWnd* pParent) : CDialog(SettingIPTemplate(), pParent) {}

CSettingIPDlg::~CSettingIPDlg() {
  // Covers an object that was never shown, which has no window to destroy.
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CSettingIPDlg::Show(CWnd* pParent) {
  // An existing window is reused and only centred again.
  if (!GetSafeHwnd() && !Create(IDD, pParent)) return FALSE;
  CenterWindow(pParent);
  ShowWindow(SW_SHOW);
  // Paints the text now, because a caller busy sending may not return to the message loop.
  UpdateWindow();
  return TRUE;
}
