/*
 * Runs the panel poll from inside a dialog: the dialog posts itself a start message, and the
 * handler makes one long call on the channel and then ends the dialog. During that call the
 * channel reports to this window, and each report goes on to the poll table and the count text. An
 * abort only sets a flag on the channel, so the dialog still ends in one place, after the poll
 * call has returned.
 */
#include "editor/ui/panels/LPollAndShowProgress.h"

#include "editor/link/PanelInterface.h"
#include "editor/model/panels/PanelPollTable.h"
#include "platform/core/String.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CLPollAndShowProgress, CDialog)

namespace {

const DialogTemplate& PollProgressTemplate() {
  using namespace dlg;
  using D = CLPollAndShowProgress;
  static const DialogTemplate t{D::IDD, "Searching for Panels...", 160, 58, DS_MODALFRAME | WS_POPUP | WS_CAPTION,
                                {
                                    CTEXT("Found 0 Panels", D::IDC_FOUND, 7, 12, 146, 10, SS_NOPREFIX),
                                    PUSHBUTTON("Abort", D::IDC_ABORT, 55, 34, 50, 14),
                                }};
  return t;
}

}  // namespace

CLPollAndShowProgress::CLPollAndShowProgress(CPanelInterface* pChannel, CPanelPollTable* pTable, CWnd* pParent)
    : CDialog(PollProgressTemplate(), pParent), m_pChannel(pChannel), m_pTable(pTable) {}

CLPollAndShowProgress::~CLPollAndShowProgress() = default;

BOOL CLPollAndShowProgress::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow(GetParent());
  // Posted, not called: a direct RunPoll would poll and call EndDialog before the dialog had
  // finished its initialisation.
  PostMessage(WM_START_POLL);
  return TRUE;
}

// Escape and the close box abort the poll as the button does; the dialog
// closes once the poll has returned.
void CLPollAndShowProgress::OnCancel() {
  // The base OnCancel is left out on purpose: it would end the dialog while RunPoll is still
  // waiting in the channel.
  if (m_pChannel != nullptr) m_pChannel->SetAbort(TRUE);
}

BOOL CLPollAndShowProgress::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_ABORT) {
    OnCancel();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CLPollAndShowProgress::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_START_POLL) {
    RunPoll();
    if (pResult) *pResult = 0;
    return TRUE;
  }
  if (message == CPanelInterface::WM_PANEL_INFO) {
    OnReply(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam));
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}

void CLPollAndShowProgress::RunPoll() {
  if (m_pChannel != nullptr) {
    m_pChannel->SetNotifyWindow(this);
    m_pChannel->SetCommandFlags(kPollCommandFlags);
    // Clears an abort left from an earlier run before the new poll starts.
    m_pChannel->SetAbort(FALSE);
    m_pChannel->CollectAllPanelInfo();
    // The channel outlives this dialog, so it must not keep the pointer to it.
    m_pChannel->SetNotifyWindow(nullptr);
  }
  // Reached without a channel as well, so the dialog cannot stay open with nothing to do. An
  // aborted poll also ends with IDOK.
  EndDialog(IDOK);
}

void CLPollAndShowProgress::OnReply(int nCount, const void* pRecord) {
  if (pRecord != nullptr && m_pTable != nullptr) m_pTable->ProcessReply(*static_cast<const PanelAnswer*>(pRecord));
  CString text;
  text.Format("Found %d Panel", nCount);
  if (nCount > 1) text += "s";
  SetDlgItemText(IDC_FOUND, text);
}
