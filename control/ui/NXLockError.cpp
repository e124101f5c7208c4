/*
 * Builds a modal box from an in-memory template and turns the pressed button into a stored answer.
 * The setters only store values, which OnInitDialog copies into the controls, so they must be
 * called before the box runs. Each handler records its answer before the dialog ends, and the
 * caller reads it afterwards.
 */
#include "control/ui/NXLockError.h"

#include "platform/ui/DialogTemplate.h"

IMPLEMENT_DYNAMIC(CNXLockError, CDialog)

namespace {

const DialogTemplate& LockErrorTemplate() {
  using namespace dlg;
  static const DialogTemplate t{CNXLockError::IDD,
                                "Destination Locked",
                                260,
                                92,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                {
                                    LTEXT("", CNXLockError::IDC_LOCK_ICON, 8, 8, 20, 20),
                                    LTEXT("", CNXLockError::IDC_LOCK_TEXT, 36, 8, 216, 56),
                                    PUSHBUTTON("Ignore Lock", CNXLockError::IDC_OVERRIDE, 36, 70, 60, 14),
                                    PUSHBUTTON("UnLock", CNXLockError::IDC_UNLOCK, 102, 70, 60, 14),
                                    DEFPUSHBUTTON("Cancel", IDCANCEL, 192, 70, 60, 14),
                                }};
  return t;
}

}  // namespace

CNXLockError::CNXLockError(CWnd* pParent) : CDialog(LockErrorTemplate(), pParent) {
  MapCommand(IDC_OVERRIDE, &CNXLockError::OnOverride);
  MapCommand(IDC_UNLOCK, &CNXLockError::OnUnlock);
}

BOOL CNXLockError::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_LOCK_TEXT, m_text);
  SetDlgItemText(IDC_OVERRIDE, m_icon == 36 ? "OverRide" : "Ignore Lock");
  // Both flags default to 0, so a caller that enables neither leaves Cancel as the only usable
  // button.
  if (CWnd* w = GetDlgItem(IDC_OVERRIDE)) w->EnableWindow(m_overrideEnabled != 0);
  if (CWnd* w = GetDlgItem(IDC_UNLOCK)) w->EnableWindow(m_unlockEnabled != 0);
  // Clears the answer of an earlier run when the same object is shown again.
  m_answer = kAnswerCancel;
  return TRUE;
}

void CNXLockError::OnOverride() {
  m_answer = kAnswerOverride;
  // OnUnlock ends with IDOK too, so only GetAnswer tells the two apart.
  EndDialog(IDOK);
}

void CNXLockError::OnUnlock() {
  m_answer = kAnswerUnlock;
  EndDialog(IDOK);
}

void CNXLockError::OnCancel() {
  m_answer = kAnswerCancel;
  CDialog::OnCancel();
}
