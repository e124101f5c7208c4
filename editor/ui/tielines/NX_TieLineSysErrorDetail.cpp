/*
 * Shows what an issue code of the report means, as a problem text and a solution text in a small
 * modal dialog. Three static lookups map the code to texts; OnInitDialog uses two of them for its
 * own boxes, and the report calls the third to fill its issue list. The code is fixed at
 * construction, and the texts are set once the window exists. A new code needs a case in all three
 * lookups, or it shows up as unknown or is left out of the list.
 */
#include "editor/ui/tielines/NX_TieLineSysErrorDetail.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_TieLineSysErrorDetail, CTieLineHelpDialog)

namespace {

const char* const kSolutionMissing =
    "  1.  Check the control cable and make sure the frames are power on.  Then delete this Combiner System from "
    "the\n\r      Tessaline database and do a system poll again.\n\r\n\r  2.  If the hardware is unavailable, add "
    "the necessary hardware before re-poll the system.";
const char* const kSolutionInvalid =
    "  1.  Configure a new system and do a download to update this system's invalid frames.\n\r\n\r  2.  Power down "
    "all frames that are part of this Combiner System, but leave one valid frame, with OK status, turn on.\n\r      "
    "Make sure the control cable is directly connect to the frame which is turn on.  Then re-poll the Combiner "
    "System.\n\r      If the polled system has a valid configuration, power up the rest of the frames and download "
    "this valid\n\r      configuration to those frames.\n\r\n\r      NOTE: A default Combiner System will be rebuilt "
    "after the system poll.  Special configuration to the system will be\n\r      lost since one or more frames were "
    "power down during a poll.";

// Built on the first call and kept as a static, so the reference handed to the base class stays
// valid after the constructor returns. The two bordered boxes start empty and are filled in
// OnInitDialog.
const DialogTemplate& DetailTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      CNX_TieLineSysErrorDetail::IDD,
      "Error Description",
      480,
      220,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("System Issue:", IDC_STATIC, 7, 7, 100, 9),
          LTEXT("", CNX_TieLineSysErrorDetail::IDC_PROBLEM, 7, 18, 466, 44, SS_NOPREFIX | WS_BORDER),
          LTEXT("Solutions:", IDC_STATIC, 7, 68, 100, 9),
          LTEXT("", CNX_TieLineSysErrorDetail::IDC_SOLUTION, 7, 79, 466, 114, SS_NOPREFIX | WS_BORDER),
          DEFPUSHBUTTON("OK", IDOK, 215, 199, 50, 14),
      }};
  return t;
}

}  // namespace

CNX_TieLineSysErrorDetail::CNX_TieLineSysErrorDetail(int nIssueCode, CWnd* pParent)
    : CTieLineHelpDialog(DetailTemplate(), pParent, kHelpContext), m_nIssueCode(nIssueCode) {}

CNX_TieLineSysErrorDetail::~CNX_TieLineSysErrorDetail() = default;

CString CNX_TieLineSysErrorDetail::GetIssueText(int nIssueCode) {
  switch (nIssueCode) {
    case 1: return "One or more frames are missing";
    case 21: return "Same frame configured in multiple combiner system";
    case 22: return "Frame is no longer part of a combiner system";
    case 23: return "Combiner system matrix size is not matched";
    case 24: return "Combiner system has old firmware";
    // The empty string is a signal to the report's FillIssues, which skips such codes; statuses 2
    // and 3, for which the report draws the normal pictures, end up here.
    default: return CString();
  }
}

CString CNX_TieLineSysErrorDetail::GetProblemText(int nIssueCode) {
  switch (nIssueCode) {
    case 1: return "   One or more frame members are missing.\n\r\n\r   System build: PARTIAL";
    case 21:
      return "   One or more frame members are configured to be part of another Combiner System.\n\r\n\r   System "
             "build: FAILED";
    case 22:
      return "   One or more frame members are no longer part of this Combiner System.\n\r\n\r   System build: FAILED";
    case 23:
      return "   One or more frame members' configuration does not fit with this Combiner System.\n\r\n\r   System "
             "build: PARTIAL";
    case 24:
      return "   One or more frame members have old firmware version.  System's Meshline database is "
             "incomplete.\n\r\n\r   System build: PARTIAL";
    // Unlike GetIssueText this gives a text for an unknown code, so the box is not left blank.
    default: return "   Unknown issue!";
  }
}

CString CNX_TieLineSysErrorDetail::GetSolutionText(int nIssueCode) {
  switch (nIssueCode) {
    case 1: return kSolutionMissing;
    case 21:
    // A frame claimed by another system and a frame that has left this one share the same remedy.
    case 22: return kSolutionInvalid;
    case 23: return "  1.  Configure a new system and do a download to update this system's invalid frames.";
    case 24: return "  1.  Please contact Norvex's representative to get firmware upgrade.";
    default: return "  1.  Please contact Norvex's representative.";
  }
}

BOOL CNX_TieLineSysErrorDetail::OnInitDialog() {
  CTieLineHelpDialog::OnInitDialog();
  SetDlgItemText(IDC_PROBLEM, GetProblemText(m_nIssueCode));
  SetDlgItemText(IDC_SOLUTION, GetSolutionText(m_nIssueCode));
  // TRUE leaves the initial focus to the dialog manager.
  return TRUE;
}
