/*
 * Passes one number between m_nTimeout and an edit field through the dialog's data exchange,
 * leaving OK and Cancel to the base class.
 */
#include "editor/ui/tielines/NX_EditTieLineTimeout.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_EditTieLineTimeout, CDialog)

namespace {

const DialogTemplate& TimeoutTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      CNX_EditTieLineTimeout::IDD,
      "Thread Timeout",
      180,
      58,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("Thread Timeout (sec):", IDC_STATIC, 10, 12, 80, 9),
          EDITTEXT(CNX_EditTieLineTimeout::IDC_TIMEOUT, 92, 10, 60, 13, ES_RIGHT | WS_TABSTOP),
          DEFPUSHBUTTON("OK", IDOK, 34, 36, 50, 14),
          PUSHBUTTON("Cancel", IDCANCEL, 96, 36, 50, 14),
      }};
  return t;
}

}  // namespace

CNX_EditTieLineTimeout::CNX_EditTieLineTimeout(CWnd* pParent) : CDialog(TimeoutTemplate(), pParent) {}

CNX_EditTieLineTimeout::~CNX_EditTieLineTimeout() = default;

void CNX_EditTieLineTimeout::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_TIMEOUT, m_nTimeout);
  // Entries such as 0 or 65536 fail here and keep the dialog open. The field is read into
  // m_nTimeout before this check, so the member can hold a rejected number after Cancel and counts
  // only after IDOK.
  DDV_MinMaxUInt(pDX, m_nTimeout, 1, kMaxTimeout);
}
