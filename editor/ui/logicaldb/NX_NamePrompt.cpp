/*
 * Runs the shared part of a two-box prompt: the constructor ties each box to the other,
 * OnInitDialog fills in the texts, and each click settles the pair before the subclass hears the
 * new state through OnBoxesChanged.
 */
#include "editor/ui/logicaldb/NX_NamePrompt.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_NamePrompt, CNX_LogicalDbDialog)

DialogTemplate MakeNamePromptTemplate(UINT nID, const char* lpszTitle, int nFirstBox, const char* lpszFirst,
                                      int nSecondBox, const char* lpszSecond) {
  using namespace dlg;
  // Yes and No carry IDOK and IDCANCEL, so closing the prompt with Escape counts as No.
  // SS_NOPREFIX keeps an ampersand in a typed name from turning into an underline.
  return DialogTemplate(nID, lpszTitle, 290, 176, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, {
      LTEXT("", CNX_NamePrompt::IDC_UPPER_TEXT, 7, 7, 276, 80, SS_NOPREFIX),
      LTEXT("", CNX_NamePrompt::IDC_LOWER_TEXT, 7, 92, 276, 28, SS_NOPREFIX),
      AUTOCHECKBOX(lpszFirst, nFirstBox, 7, 124, 200, 10, WS_TABSTOP),
      AUTOCHECKBOX(lpszSecond, nSecondBox, 7, 138, 200, 10, WS_TABSTOP),
      DEFPUSHBUTTON("Yes", IDOK, 60, 155, 50, 14),
      PUSHBUTTON("No", IDCANCEL, 120, 155, 50, 14),
      PUSHBUTTON("Help", CNX_LogicalDbDialog::IDC_HELP_BUTTON, 180, 155, 50, 14),
  });
}

CNX_NamePrompt::CNX_NamePrompt(const DialogTemplate& tmpl, CWnd* pParent, const char* lpszExplanation,
                               int nFirstBox, int nSecondBox)
    // Both prompts open the topic on categories and indexes.
    : CNX_LogicalDbDialog(tmpl, pParent, 175),
      m_strExplanation(lpszExplanation),
      m_nFirstBox(nFirstBox),
      m_nSecondBox(nSecondBox) {
  MapCommand(nFirstBox, [this] { OnBoxClicked(m_nFirstBox, m_nSecondBox); });
  MapCommand(nSecondBox, [this] { OnBoxClicked(m_nSecondBox, m_nFirstBox); });
}

CNX_NamePrompt::~CNX_NamePrompt() = default;

void CNX_NamePrompt::SetQuestion(const char* lpszQuestion) {
  // Null becomes an empty question, and a longer text keeps its start: of 250 characters the first
  // 203 stay.
  m_strQuestion = lpszQuestion ? lpszQuestion : "";
  if (m_strQuestion.GetLength() > kMaxQuestion) m_strQuestion = m_strQuestion.Left(kMaxQuestion);
}

BOOL CNX_NamePrompt::OnInitDialog() {
  CNX_LogicalDbDialog::OnInitDialog();
  SetDlgItemText(IDC_UPPER_TEXT, m_strExplanation);
  // The question is copied into the control once, so SetQuestion has no visible effect after this.
  SetDlgItemText(IDC_LOWER_TEXT, m_strQuestion);
  return TRUE;
}

void CNX_NamePrompt::OnBoxClicked(int nClicked, int nPartner) {
  // Must come before the boxes are read, as it may clear the partner. The states are then passed
  // in fixed order, first box first, whichever was clicked.
  FollowBoxPair(nClicked, nPartner);
  OnBoxesChanged(IsDlgButtonChecked(m_nFirstBox) != 0, IsDlgButtonChecked(m_nSecondBox) != 0);
}
