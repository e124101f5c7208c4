/*
 * Shows the formats in a list and returns the chosen one as an index into the vector given to the
 * constructor. The constructor settles the starting row, OnInitDialog shows it, and OnOK replaces
 * it with the selected row. After Cancel m_chosen still holds the starting row, so the caller must
 * check for IDOK first.
 */
#include "control/ui/VideoSettingsDlg.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListBox.h"

IMPLEMENT_DYNAMIC(CVideoSettingsDlg, CDialog)

namespace {

const DialogTemplate& VideoSettingsTemplate() {
  using namespace dlg;
  // The list has no LBS_SORT, which keeps each row equal to its format's index.
  static const DialogTemplate t{CVideoSettingsDlg::IDD,
                                "Video Settings",
                                200,
                                130,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                {
                                    LTEXT("Video format:", IDC_STATIC, 7, 7, 120, 8),
                                    LISTBOX(CVideoSettingsDlg::IDC_FORMAT_LIST, 7, 18, 186, 84,
                                            LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
                                    DEFPUSHBUTTON("OK", IDOK, 87, 109, 50, 14),
                                    PUSHBUTTON("Cancel", IDCANCEL, 143, 109, 50, 14),
                                }};
  return t;
}

}  // namespace

CVideoSettingsDlg::CVideoSettingsDlg(const std::vector<CString>& formats, int current, CWnd* pParent)
    : CDialog(VideoSettingsTemplate(), pParent), m_formats(formats) {
  // With 3 formats, current 2 stays 2, while -1 or 3 becomes 0.
  m_chosen = formats.empty() ? -1 : (current >= 0 && current < static_cast<int>(formats.size()) ? current : 0);
}

BOOL CVideoSettingsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_FORMAT_LIST));
  for (const CString& f : m_formats) list->AddString(f);
  list->SetCurSel(m_chosen);
  return TRUE;
}

void CVideoSettingsDlg::OnOK() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_FORMAT_LIST));
  // Read before CDialog::OnOK, which ends the dialog.
  m_chosen = m_formats.empty() ? -1 : list->GetCurSel();
  CDialog::OnOK();
}
