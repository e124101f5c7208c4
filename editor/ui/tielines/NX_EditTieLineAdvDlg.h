// CNX_EditTieLineAdvDlg: "Edit Remote Access List". For one thread (or the
// first of several selected threads that share their ends) it shows the
// thread's ends and edits, per frame and level the thread reaches, which
// inputs of that frame are accessible through it, and the thread's request
// wait time (1 to 65535 seconds). OK writes the timeout and the edited
// remote-inputs list into the thread; Cancel changes nothing.
//
//   CNX_EditTieLineAdvDlg dlg(&deviceList, pFirst, nSelected == 1, this);
//   if (dlg.DoModal() == IDOK) ...copy pFirst's list and timeout to the other selected threads...
#pragma once

#include "editor/model/tielines/NX_TieLineRemoteInputsList.h"
#include "editor/ui/tielines/TieLineHelpDialog.h"

class CListBox;
class CNX_DeviceList;
class CNX_TieLineConnectionInfo;

class CNX_EditTieLineAdvDlg : public CTieLineHelpDialog {
  DECLARE_DYNAMIC(CNX_EditTieLineAdvDlg)
 public:
  static constexpr UINT IDD = 310;
  static constexpr int IDC_UP_FRAME = 662;
  static constexpr int IDC_UP_LEVEL = 663;
  static constexpr int IDC_UP_OUTPUT = 664;
  static constexpr int IDC_DOWN_FRAME = 665;
  static constexpr int IDC_DOWN_INPUT = 666;
  static constexpr int IDC_DOWN_LEVEL = 667;
  static constexpr int IDC_FRAME_ID = 437;
  static constexpr int IDC_FRAME_INPUTS = 1001;
  static constexpr int IDC_ACCESSIBLE = 1002;
  static constexpr int IDC_ASSIGN = 617;
  static constexpr int IDC_ASSIGN_ALL = 1005;
  static constexpr int IDC_DELETE = 618;
  static constexpr int IDC_DELETE_ALL = 1006;
  static constexpr int IDC_TIMEOUT = 632;
  static constexpr UINT kHelpContext = 186;

  CNX_EditTieLineAdvDlg(CNX_DeviceList* pDeviceList, CNX_TieLineConnectionInfo* pThread, BOOL bSingleThread,
                        CWnd* pParent = nullptr);
  ~CNX_EditTieLineAdvDlg() override;

  int m_nThreadTimeout = 0;

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CListBox* List(int nID);
  CString FrameText(int nFrameID) const;
  void FillFrameInputs();
  void FillAccessible();
  void StoreAccessible();
  void OnAssign();
  void OnAssignAll();
  void OnDelete();
  void OnDeleteAll();
  void OnFrameChosen();

  CNX_DeviceList* m_pDeviceList;
  int m_nFrameID = -1;
  int m_nLevel = -1;
  CNX_TieLineConnectionInfo* m_pThread;
  CNX_TieLineRemoteInputsList m_remoteInputs;
  int m_nShownKey = 0;
  BOOL m_bSingleThread;
};
