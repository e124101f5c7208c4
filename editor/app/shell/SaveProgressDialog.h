// CSaveProgressDialog: the small modeless "Saving..." window of a save into
// the router service: one status line above a progress bar that advances a
// step with every new status.
#pragma once

#include "platform/ui/Dialog.h"
#include "platform/ui/ProgressCtrl.h"

class CSaveProgressDialog : public CDialog {
  DECLARE_DYNAMIC(CSaveProgressDialog)

 public:
  static constexpr UINT IDD = 514;
  static constexpr int IDC_STATUS = 1302;
  static constexpr int IDC_PROGRESS = 332;

  explicit CSaveProgressDialog(CWnd* pParent = nullptr);
  ~CSaveProgressDialog() override;

  // Makes the modeless window, centred on its owner.
  BOOL Create(CWnd* pParent);
  BOOL OnInitDialog() override;

  // The bar's range becomes 0..nSteps.
  void SetStepCount(int nSteps);
  // Shows the text and advances the bar by one step.
  void SetStatus(LPCSTR lpszStatus);

  const CString& GetStatus() const { return m_strStatus; }
  CProgressCtrl& GetProgress() { return m_progress; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CString m_strStatus;
  CProgressCtrl m_progress;
};
