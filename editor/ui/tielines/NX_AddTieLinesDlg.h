// CNX_AddTieLinesDlg: "Add Meshline Threads". The user picks the From
// frame (or combiner system), level and starting output, the To frame (or
// system), level and starting input, and how many threads to add; OK
// expands them into connections (output and input counting up together,
// pairs outside the components skipped), marks the ports they take and
// ends with IDOK. The Meshline page then adds the connections to its
// connections manager:
//
//   CNX_AddTieLinesDlg dlg(&deviceList, this);
//   if (dlg.DoModal() == IDOK)
//     for (int i = 0; i < dlg.GetNewConnectionCount(); ++i)
//       manager.AddConnection(new CNX_TieLineConnectionInfo(*dlg.GetNewConnection(i)));
#pragma once

#include "editor/ui/tielines/NX_TieLineThreadDlg.h"

class CNX_AddTieLinesDlg : public CNX_TieLineThreadDlg {
  DECLARE_DYNAMIC(CNX_AddTieLinesDlg)
 public:
  static constexpr UINT IDD = 318;
  static constexpr int IDC_COUNT = 645;
  static constexpr UINT kHelpContext = 392;
  // At most this many connections are made by one OK.
  static constexpr int kMaxNewConnections = 1024;

  CNX_AddTieLinesDlg(CNX_DeviceList* pDeviceList, CWnd* pParent = nullptr);
  ~CNX_AddTieLinesDlg() override;

  int GetThreadCount() const { return m_nThreads; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void OnCountChange();

  int m_nThreads = 1;
};
