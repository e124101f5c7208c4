/*
 * Asks for a row count and a placement in a dialog built from an in-memory template. The setters
 * must be called before the dialog runs, since OnInitDialog copies their values into the controls;
 * OnOK copies the answers back, and the getters then serve them after the window is gone. Cancel
 * leaves the count and placement as they were.
 */
#include "editor/widgets/NX_HowMany.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "editor/widgets/CheckSpinEditRange.h"

IMPLEMENT_DYNAMIC(CNX_HowMany, CDialog)

namespace {

const DialogTemplate& HowManyTemplate() {
  using namespace dlg;
  // Built on the first call and shared by later dialogs, which is why caller-specific texts are
  // applied in OnInitDialog and not here.
  static const DialogTemplate t{
      CNX_HowMany::IDD, "How Many?", 186, 96, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("How many ????? do you want to add?", CNX_HowMany::IDC_PROMPT, 7, 7, 172, 18),
          EDITTEXT(CNX_HowMany::IDC_COUNT, 7, 30, 36, 13, ES_AUTOHSCROLL | WS_TABSTOP),
          CONTROL("", CNX_HowMany::IDC_SPIN, UPDOWN_CLASS,
                  UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS, 43, 30, 10, 13),
          AUTORADIOBUTTON("Insert After Current Row", CNX_HowMany::IDC_INSERT_AFTER, 70, 28, 110, 10,
                          WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("Add to the End", CNX_HowMany::IDC_ADD_TO_END, 70, 42, 110, 10),
          DEFPUSHBUTTON("OK", IDOK, 36, 72, 50, 14),
          PUSHBUTTON("Cancel", IDCANCEL, 100, 72, 50, 14),
      }};
  return t;
}

// Null becomes an empty string, which OnInitDialog takes as a request to keep the template's text.
CString Cut(const char* text, int maxLength) {
  CString s(text ? text : "");
  return s.GetLength() > maxLength ? s.Left(maxLength) : s;
}

}  // namespace

CNX_HowMany::CNX_HowMany(CWnd* pParent) : CDialog(HowManyTemplate(), pParent) {
  MapControl(EN_KILLFOCUS, IDC_COUNT, &CNX_HowMany::OnCountKillFocus);
  MapMessage(WM_COMMANDHELP, &CNX_HowMany::OnCommandHelp);
}

CNX_HowMany::~CNX_HowMany() = default;

void CNX_HowMany::SetCaption(const char* lpszText) { m_strCaption = Cut(lpszText, kMaxCaption); }

void CNX_HowMany::SetPrompt(const char* lpszText) { m_strPrompt = Cut(lpszText, kMaxPrompt); }

BOOL CNX_HowMany::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_strCaption.IsEmpty()) SetWindowText(m_strCaption);
  if (!m_strPrompt.IsEmpty()) SetDlgItemText(IDC_PROMPT, m_strPrompt);
  if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_SPIN))) {
    // The range goes first because a spin control limits a new position to its current range.
    spin->SetRange32(m_nMinimum, m_nMaximum);
    spin->SetPos32(m_nInitial);
  }
  // Typing stops at three characters, so 999 is the largest count that can be entered by keyboard.
  if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_COUNT))) edit->LimitText(3);
  // Relies on the two button ids being consecutive and in placement order: kAddToEnd gives 228 + 1
  // = 229, the second button.
  CheckRadioButton(IDC_INSERT_AFTER, IDC_ADD_TO_END, IDC_INSERT_AFTER + m_nPlacement);
  CenterWindow();
  return TRUE;
}

void CNX_HowMany::OnCountKillFocus() {
  CheckSpinEditRange(dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_SPIN)), dynamic_cast<CEdit*>(GetDlgItem(IDC_COUNT)));
}

void CNX_HowMany::OnOK() {
  // The controls are read before the base class ends the dialog.
  m_nPlacement = IsDlgButtonChecked(IDC_ADD_TO_END) ? kAddToEnd : kInsertAfterCurrent;
  if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_SPIN))) m_nCount = spin->GetPos32();
  CDialog::OnOK();
}

// Help requests from here and from WM_COMMANDHELP share one handler, so both open the same
// context.
BOOL CNX_HowMany::OnHelpInfo(HELPINFO*) {
  OnCommandHelp(0, 0);
  return TRUE;
}

LRESULT CNX_HowMany::OnCommandHelp(WPARAM, LPARAM) {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(m_nHelpContext, HH_HELP_CONTEXT);
  return TRUE;
}
