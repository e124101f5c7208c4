/*
 * Runs a small modeless window that reports a long save as it goes. Create builds the window from
 * the shared template, and its set-up binds the bar to m_progress; after that, SetStepCount fixes
 * the range and each SetStatus moves the bar on and repaints.
 */
#include "editor/app/shell/SaveProgressDialog.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CSaveProgressDialog, CDialog)

namespace {

using P = CSaveProgressDialog;

const DialogTemplate& SaveTemplate() {
  using namespace dlg;
  static const DialogTemplate t{P::IDD,
                                "Saving...",
                                146,
                                49,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION,
                                {
                                    LTEXT("", P::IDC_STATUS, 7, 7, 132, 16, 0),
                                    CONTROL("", P::IDC_PROGRESS, PROGRESS_CLASS, WS_BORDER, 7, 25, 132, 17),
                                },
                                "Microsoft Sans Serif",
                                8};
  return t;
}

}  // namespace

CSaveProgressDialog::CSaveProgressDialog(CWnd* pParent) : CDialog(SaveTemplate(), pParent) {}

CSaveProgressDialog::~CSaveProgressDialog() {
  // Destroyed here, while m_progress and this class's overrides still exist.
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CSaveProgressDialog::Create(CWnd* pParent) {
  // Set before the window is made, because OnInitDialog centres on it during creation.
  m_pParentWnd = pParent;
  return CreateIndirect(SaveTemplate(), pParent);
}

BOOL CSaveProgressDialog::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches m_progress; SetStep needs that control.
  CDialog::OnInitDialog();
  CenterWindow(m_pParentWnd);
  m_progress.SetStep(1);
  return TRUE;
}

void CSaveProgressDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_STATUS, m_strStatus);
  DDX_Control(pDX, IDC_PROGRESS, m_progress);
}

void CSaveProgressDialog::SetStepCount(int nSteps) {
  // Before Create there is no bar, and the count is dropped, not remembered.
  if (m_progress.GetSafeHwnd()) m_progress.SetRange32(0, nSteps);
}

void CSaveProgressDialog::SetStatus(LPCSTR lpszStatus) {
  m_strStatus = lpszStatus;
  if (m_progress.GetSafeHwnd()) m_progress.StepIt();
  UpdateData(FALSE);
  // Paints now instead of waiting for the message loop, which a busy save may not reach.
  UpdateWindow();
}
