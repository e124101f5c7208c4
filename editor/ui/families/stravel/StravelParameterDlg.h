// CStravelParameterDlg: "Module Parameters", the modeless window of one
// module's live parameters on a Stravel frame. The detected-hardware page
// opens it and keeps it in step with its selection; the window reads every
// value from the frame through the router link (firmware 2.2 and later) or
// shows those of the frame's uploaded hardware snapshot. The object deletes
// itself after its window is destroyed and tells its owner page first.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"
#include "platform/ui/Dialog.h"

class CMultiColumnTreeCtrl;
class CNX_DownloadableDeviceInterface;
class CParameter;
class CParameterManager;
class CProgressCtrl;
class CStravelDetectedPage;
class CStravelInterface;
class CStravelModuleHelper;
class CStravelParameterDef;
class CStravelRouter;
class CStravelXML;

class CStravelParameterDlg : public CDialog {
  DECLARE_DYNAMIC(CStravelParameterDlg)
 public:
  static constexpr UINT IDD = 470;
  static constexpr UINT kHelpContext = 959;
  // The list's menu.
  enum : UINT {
    ID_PARAM_SET = 32940,
    ID_PARAM_REFRESH = 32941,
    ID_PARAM_REFRESH_ALL = 32942,
    ID_PARAM_STOP = 32943,
    ID_PARAM_RECONNECT = 32944,
  };
  enum : UINT_PTR { kRefreshAllTimer = 1, kReplyTimer = 2, kRefreshSelectionTimer = 3 };
  static constexpr UINT kTimerMs = 200;
  static constexpr LPCTSTR kConnectingWarning = "Tessaline is establishing connection to the frame.  Please wait...";
  static constexpr LPCTSTR kConnectingCaption = "Set Parameter";
  static constexpr LPCTSTR kReadOnly = "%s is a read-only parameter.";
  static constexpr LPCTSTR kSetCaption = "Parameter Set";

  CStravelParameterDlg(LPCTSTR lpszSnapshotPath, CStravelRouter* pFrame, CStravelDetectedPage* pOwner);
  ~CStravelParameterDlg() override;

  // The edit sheet's module definitions (not owned), set before Create.
  void SetModuleHelper(const CStravelModuleHelper* pHelper) { m_pModuleHelper = pHelper; }
  // The window under the owner page.
  BOOL Create(CWnd* pParent);

  // One module: its name, 0-based slot (-1 the frame), slot label, firmware
  // version text and the parameter file (empty: by the module's name).
  void ShowModule(LPCTSTR lpszModule, int nSlot, LPCTSTR lpszSlotText, LPCTSTR lpszVersion, LPCTSTR lpszFile);
  // Empties the window and shows only the slot.
  void ShowEmptySlot(int nSlot, LPCTSTR lpszSlotText);
  // Asks the window to close, as its close box does.
  void PostClose();
  // Closes at once through the same path (timers, channel, owner told);
  // the object is gone afterwards (once a nested wait of its own has
  // returned, when one runs).
  void CloseNow();

  // ---- what the window shows
  CMultiColumnTreeCtrl& GetList() { return *m_pList; }
  const CParameterManager& GetParameters() const { return *m_pParameters; }
  CString GetModuleName() const { return m_strModule; }
  int GetSlotKey() const { return m_nSlotKey; }
  int GetLinkStatus() const { return m_nLinkStatus; }
  bool IsConnected() const { return m_pChannel != nullptr; }
  bool IsRefreshing() const { return m_nRefreshAll >= 0 || m_nRefreshSelection >= 0; }
  // Firmware 2.2 or later: the values come from the frame.
  bool IsLiveFirmware() const;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnCancel() override;
  void OnOK() override {}

 protected:
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;

 private:
  bool Connect();
  void Disconnect();
  void StopCycles();
  void ClearRows();
  void LiveLoad(LPCTSTR lpszModule, int nSlot, LPCTSTR lpszSlotText, LPCTSTR lpszVersion, LPCTSTR lpszFile);
  void SnapshotLoad(LPCTSTR lpszModule, int nSlot, LPCTSTR lpszSlotText);
  // The module of a name ("A+B" is B; the frame's own block is group 0):
  // its group and TDM flag; false, with the window cleared to the slot,
  // when there is none.
  bool TakeModule(LPCTSTR lpszModule, int nSlot);
  void ShowLabels(LPCTSTR lpszSlotText);
  // A value row: its parameter and item; the parent's item for an instance.
  void AddValueRow(CParameter* pParameter, int nAccess, LPCTSTR lpszText, HTREEITEM hParent, int nCount);
  // A parent row of a parameter with instances (item data -1), expanded later.
  HTREEITEM AddParentRow(LPCTSTR lpszName, int nAccess);
  void ShowProgress(int nRange);
  void HideProgress();
  void TickRefresh(bool bAll);
  void TickReply();
  // The selected row's definition (own helper) and its targets.
  const CStravelParameterDef* SelectedDefinition(std::vector<CParameter*>* pTargets, CString* pName) const;
  void OnSetParameter();
  void OnRefresh();
  void OnRefreshAll();
  void OnStopRefresh();
  void OnReconnect();
  // Leaves a nested wait; true when the window was closed meanwhile.
  bool EndWait();
  void Finish();

  const CStravelModuleHelper* m_pModuleHelper = nullptr;
  std::unique_ptr<CMultiColumnTreeCtrl> m_pList;
  std::unique_ptr<CProgressCtrl> m_pProgress;
  CStravelRouter* m_pFrame;
  std::unique_ptr<CNX_DownloadableDeviceInterface> m_pChannel;
  int m_nEditorAddress = 0;
  int m_nLinkStatus = 0;
  int m_nConnecting = 0;
  CStravelDetectedPage* m_pOwner;
  std::unique_ptr<CStravelXML> m_pXml;
  CString m_strSnapshotPath;
  CString m_strModule;
  CString m_strVersion;
  int m_nGroup = -1;
  int m_nSlotKey = -1;
  std::unique_ptr<CParameterManager> m_pParameters;
  std::vector<HTREEITEM> m_rowItems;  // per parameter position
  int m_nRefreshAll = -1;
  std::vector<CParameter*> m_refreshSelection;
  int m_nRefreshSelection = -1;
  int m_nMajor = 0;
  int m_nMinor = 0;
  // The module shown: its TDM flag for the instance names.
  BOOL m_bTdmCard = FALSE;
  int m_nWaits = 0;
  bool m_bClosing = false;
};
