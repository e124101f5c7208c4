// CLPollAndShowProgress: the small "Searching for Panels..." dialog the
// panel poll runs behind. Once shown it asks every panel on the control bus
// to report itself, passes each reply to the poll table, shows the running
// count, and closes itself when the replies stop. "Abort" ends the wait.
#pragma once

#include "platform/ui/Dialog.h"

class CPanelInterface;
class CPanelPollTable;

class CLPollAndShowProgress : public CDialog {
  DECLARE_DYNAMIC(CLPollAndShowProgress)
 public:
  static constexpr UINT IDD = 148;
  static constexpr int IDC_ABORT = 219;
  static constexpr int IDC_FOUND = 227;
  // The dialog's own message: the poll's start once it is shown.
  static constexpr UINT WM_START_POLL = 1361;
  // The command flags of the channel during the poll.
  static constexpr WORD kPollCommandFlags = 12;

  CLPollAndShowProgress(CPanelInterface* pChannel, CPanelPollTable* pTable, CWnd* pParent = nullptr);
  ~CLPollAndShowProgress() override;

  BOOL OnInitDialog() override;
  void OnCancel() override;

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void RunPoll();
  void OnReply(int nCount, const void* pRecord);

  CPanelInterface* m_pChannel;
  CPanelPollTable* m_pTable;
};
