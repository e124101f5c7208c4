// CNX_TielineAdvDlg: the "Frame Startup Delay" dialog, opened by the
// "Advance..." button of the Meshline page. It lists the frames of the
// connections manager's start-up list with their start-up delays (-1 none,
// up to 1200 seconds); OK stores every row's delay in the manager's list
// (the frames take them at the next commit), Cancel stores nothing.
//
//   CNX_TielineAdvDlg dlg(&deviceList, &manager, this);
//   dlg.DoModal();   // the result does not matter: OK wrote into the manager
#pragma once

#include "editor/ui/tielines/NX_TielineFrameStartupSortedList.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"

class CNX_DeviceList;
class CNX_TieLineConnectionsManager;

class CNX_TielineAdvDlg : public CDialog {
  DECLARE_DYNAMIC(CNX_TielineAdvDlg)
 public:
  static constexpr UINT IDD = 489;
  static constexpr int IDC_FRAMES = 1001;
  static constexpr int IDC_DELAY = 1231;
  static constexpr int kMaxDelay = 1200;

  CNX_TielineAdvDlg(CNX_DeviceList* pDeviceList, CNX_TieLineConnectionsManager* pManager, CWnd* pParent = nullptr);
  ~CNX_TielineAdvDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

  CNX_TielineFrameStartupSortedList& GetFrameList() { return m_list; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  void OnListClick(NMHDR*, LRESULT*);
  void OnDelayChange();
  void ShowSelectedDelay();
  int GetSelectedRow() const;

  CEdit m_delayEdit;
  CNX_TielineFrameStartupSortedList m_list;
  CNX_TieLineConnectionsManager* m_pManager;
  CNX_DeviceList* m_pDeviceList;
  int m_bReady = 0;
};
