#include "editor/widgets/HintDialog.h"

#include "platform/ui/Accessibility.h"
#include "platform/ui/DC.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/Static.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CHintDialog, CDialog)

namespace {

const DialogTemplate& HintTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      CHintDialog::IDD, "Hint", 250, 132, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          PUSHBUTTON("YES", CHintDialog::IDC_YES_BUTTON, 68, 82, 50, 14),
          PUSHBUTTON("NO", CHintDialog::IDC_NO_BUTTON, 132, 82, 50, 14),
          DEFPUSHBUTTON("OK", IDOK, 100, 100, 50, 14),
          AUTOCHECKBOX("Click here to disable this message, in the future.", CHintDialog::IDC_DONT_SHOW, 7, 118,
                       236, 10, WS_TABSTOP),
      }};
  return t;
}

}  // namespace

CHintDialog::CHintDialog(CWnd* pParent) : CDialog(HintTemplate(), pParent) {
  MapCommand(IDC_NO_BUTTON, [this] { Close(kChoiceNo); });
  MapMessage(WM_COMMANDHELP, &CHintDialog::OnCommandHelp);
}

CHintDialog::~CHintDialog() = default;

void CHintDialog::SetTitle(const char* lpszTitle) {
  CString title(lpszTitle ? lpszTitle : "");
  if (title.GetLength() <= kMaxTitle) m_strTitle = title;
}

void CHintDialog::SetMessage(const char* lpszMessage) {
  CString message(lpszMessage ? lpszMessage : "");
  if (message.GetLength() <= kMaxMessage) m_strMessage = message;
}

BOOL CHintDialog::SetHideFirstButton(BOOL bHide) {
  const BOOL old = m_bYesNo;
  m_bYesNo = bHide ? TRUE : FALSE;
  return old;
}

BOOL CHintDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  CWnd* ok = GetDlgItem(IDOK);
  CRect rcOK;
  if (ok) {
    ok->GetWindowRect(&rcOK);
    ScreenToClient(&rcOK);
  }
  if (m_bYesNo) {
    if (ok) ok->ShowWindow(SW_HIDE);
    // YES and NO keep their places across and take OK's row.
    for (int id : {IDC_YES_BUTTON, IDC_NO_BUTTON})
      if (CWnd* button = GetDlgItem(id)) {
        CRect rc;
        button->GetWindowRect(&rc);
        ScreenToClient(&rc);
        button->MoveWindow(rc.left, rcOK.top, rc.Width(), rcOK.Height());
      }
  } else {
    for (int id : {IDC_YES_BUTTON, IDC_NO_BUTTON})
      if (CWnd* button = GetDlgItem(id)) button->ShowWindow(SW_HIDE);
  }
  SetWindowText(m_strTitle);
  // The message is painted: a reader is given it with the window.
  SetAccessibleDescription(this, m_strMessage);

  m_rcIcon = m_hIcon ? CRect(10, 10, 10 + GetSystemMetrics(SM_CXICON), 10 + GetSystemMetrics(SM_CYICON))
                     : CRect(0, 0, 0, 0);
  m_pIconCtrl = std::make_unique<CStatic>();
  if (m_pIconCtrl->Create(nullptr, WS_CHILD | WS_VISIBLE | SS_ICON, m_rcIcon, this, IDC_HINT_ICON) && m_hIcon)
    m_pIconCtrl->SetIcon(m_hIcon);

  CRect client;
  GetClientRect(&client);
  m_rcText = CRect(m_rcIcon.right + 10, 10, client.Width() - 10, rcOK.top + 10);
  return TRUE;
}

void CHintDialog::OnPaint() {
  CPaintDC dc(this);
  dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
  dc.SetBkColor(GetSysColor(COLOR_BTNFACE));
  CFont* oldFont = GetFont() ? dc.SelectObject(GetFont()) : nullptr;
  CRect rc = m_rcText;
  dc.DrawText(m_strMessage, &rc, DT_WORDBREAK);
  if (oldFont) dc.SelectObject(oldFont);
}

void CHintDialog::Close(int nChoice) {
  m_nChoice = nChoice;
  m_bDontShowAgain = IsDlgButtonChecked(IDC_DONT_SHOW) ? TRUE : FALSE;
  CDialog::OnOK();
}

void CHintDialog::OnOK() { Close(kChoiceOK); }

// Button 2 is YES; Escape and the close box reach here too.
void CHintDialog::OnCancel() { Close(kChoiceYes); }

BOOL CHintDialog::OnHelpInfo(HELPINFO*) {
  OnCommandHelp(0, 0);
  return TRUE;
}

LRESULT CHintDialog::OnCommandHelp(WPARAM, LPARAM) {
  if (CWnd* parent = m_pParentWnd ? m_pParentWnd : GetParent()) parent->PostMessage(WM_COMMAND, ID_HELP, 0);
  return TRUE;
}
