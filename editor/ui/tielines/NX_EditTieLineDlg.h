// CNX_EditTieLineDlg: "Edit Meshline Thread". It opens on one thread (an
// end inside a combiner system shows as the system); OK expands the edited
// thread into its new connections (ports marked) and the thread as it was
// into the connections it replaces. An unchanged thread ends as IDCANCEL.
// The Meshline page removes each replaced connection and adds each new one
// its manager does not hold yet.
//
//   CNX_EditTieLineDlg dlg(&deviceList, *pThread, this);
//   if (dlg.DoModal() == IDOK) {
//     for (int i = 0; i < dlg.GetReplacedConnectionCount(); ++i) ...dlg.GetReplacedConnection(i)...
//     for (int i = 0; i < dlg.GetNewConnectionCount(); ++i) ...dlg.GetNewConnection(i)...
//   }
#pragma once

#include <memory>
#include <vector>

#include "editor/ui/tielines/NX_TieLineThreadDlg.h"

class CNX_EditTieLineDlg : public CNX_TieLineThreadDlg {
  DECLARE_DYNAMIC(CNX_EditTieLineDlg)
 public:
  static constexpr UINT IDD = 309;
  static constexpr UINT kHelpContext = 394;
  // At most this many new and this many replaced connections.
  static constexpr int kMaxConnections = 32;

  CNX_EditTieLineDlg(CNX_DeviceList* pDeviceList, const CNX_TieLineConnectionInfo& thread, CWnd* pParent = nullptr);
  ~CNX_EditTieLineDlg() override;

  int GetReplacedConnectionCount() const { return static_cast<int>(m_replaced.size()); }
  CNX_TieLineConnectionInfo* GetReplacedConnection(int nIndex) const;

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void ShowSide(BOOL bFrom);

  CNX_TieLineConnectionInfo m_oldThread;
  std::vector<std::unique_ptr<CNX_TieLineConnectionInfo>> m_replaced;
};
