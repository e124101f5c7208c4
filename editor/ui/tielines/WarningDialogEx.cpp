/*
 * Shows the caller's lines in a read-only, scrolling box and leaves the decision to the two
 * buttons, which carry the standard OK and Cancel IDs. The lines are joined when the dialog opens,
 * so lines added after that do not appear.
 */
#include "editor/ui/tielines/WarningDialogEx.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CWarningDialogEx, CTieLineHelpDialog)

namespace {

const DialogTemplate& WarningExTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      CWarningDialogEx::IDD,
      "Warning Dialog",
      360,
      190,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          EDITTEXT(CWarningDialogEx::IDC_LINES, 7, 7, 346, 140,
                   ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL),
          LTEXT("Do you want to continue with the frame matrix editing?", CWarningDialogEx::IDC_QUESTION, 7, 153,
                346, 10),
          DEFPUSHBUTTON("Yes", IDOK, 122, 169, 50, 14),
          PUSHBUTTON("No", IDCANCEL, 188, 169, 50, 14),
      }};
  return t;
}

}  // namespace

CWarningDialogEx::CWarningDialogEx(CWnd* pParent) : CTieLineHelpDialog(WarningExTemplate(), pParent, kHelpContext) {}

CWarningDialogEx::~CWarningDialogEx() = default;

void CWarningDialogEx::DoDataExchange(CDataExchange* pDX) {
  CTieLineHelpDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LINES, m_textBox);
}

BOOL CWarningDialogEx::OnInitDialog() {
  // Comes first because the base call attaches m_textBox through DoDataExchange.
  CTieLineHelpDialog::OnInitDialog();
  m_textBox.SetBackgroundColour(RGB(255, 255, 255));
  SetWindowText("Tieline Change");
  // Starting from an empty text keeps a second DoModal on the same object from repeating the lines
  // of the first. "A" and "B" give "A\r\nB\r\n".
  m_strText.Empty();
  for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) m_strText += m_lines[i] + "\r\n";
  m_textBox.SetWindowText(m_strText);
  return TRUE;
}
