// CNX_EditTieLines: the page "Meshline" (page 5 of the "Edit Logical
// Database" sheet): the tie-line threads between the frames of the working
// device list. The page reads them into a connections manager on its first
// activation, lets the user add, edit, delete and tune them, and on the
// sheet's OK writes them back into the frames, marking each frame whose
// tie lines changed (and its combiner system) as needing a download.
// Threads inside a combiner system show only with the details and are
// never edited or deleted here.
#pragma once

#include <memory>
#include <vector>

#include "editor/ui/logicaldb/NX_LogicalDbPage.h"
#include "platform/ui/LayoutManager.h"

class CNX_DeviceList;
class CNX_LogicalDatabaseErrors;
class CNX_TieLineConnectionInfo;
class CNX_TieLineConnectionSortedList;
class CNX_TieLineConnectionsManager;
class CRouterImage;
struct NMHDR;

class CNX_EditTieLines : public CNX_LogicalDbPage {
  DECLARE_DYNAMIC(CNX_EditTieLines)
 public:
  static constexpr UINT IDD = 308;
  static constexpr int IDC_THREADS = 1001;
  static constexpr int IDC_GROUP = 869;
  static constexpr int IDC_ADD = 646;
  static constexpr int IDC_DELETE = 609;
  static constexpr int IDC_EDIT = 610;
  static constexpr int IDC_ACCESS_LIST = 661;
  static constexpr int IDC_DETAIL = 608;
  static constexpr int IDC_ADVANCE = 1232;
  static constexpr int IDC_PRINT = 651;
  static constexpr int IDC_COUNT = 637;
  static constexpr int IDC_ERROR_GROUP = 647;
  static constexpr int IDC_ERROR_TEXT = 648;
  // The poll status a changed frame gets: Needs Download.
  static constexpr int kNeedsDownload = 4;
  // The timeout the T key proposes, in seconds.
  static constexpr UINT kDefaultTimeout = 60;

  CNX_EditTieLines(CRouterImage* pImage, CNX_DeviceList* pDevices, CNX_LogicalDatabaseErrors* pErrors,
                   CNX_EditLogicalDatabase* pSheet);
  ~CNX_EditTieLines() override;

  // The sheet's OK: the threads into the frames of the working device
  // list; nothing when the page was never filled.
  void CommitThreads();

  CNX_TieLineConnectionSortedList& GetList() { return *m_pList; }
  CNX_TieLineConnectionsManager* GetManager() const { return m_pManager.get(); }
  BOOL AreDetailsHidden() const { return m_bDetailsHidden; }

  // The commands, as the buttons run them.
  void OnAdd();
  void OnEdit();
  void OnDelete();
  void OnAccessList();
  void OnDetail();
  void OnAdvance();
  // The T key in the list.
  void OnTimeoutKey();

  // A thread into the manager (its remote inputs into the destination
  // frame's access lists); the new connection ID, -1 when refused.
  int AddThread(const CNX_TieLineConnectionInfo& thread);
  // A thread out of the manager: its remote inputs and ports freed.
  void DeleteThread(const CNX_TieLineConnectionInfo& thread);
  // Both ends in the same combiner system.
  BOOL IsInCombinerSystem(const CNX_TieLineConnectionInfo& thread) const;

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  // The controls follow the page's size (the layout rules).
  void OnSize(UINT nType, int cx, int cy) override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  void Fill();
  // The list from the manager again, selecting the connection IDs given.
  void Relist(const std::vector<int>& select);
  void UpdateButtons();
  void UpdateCount();
  std::vector<int> SelectedRows() const;
  void DeselectAll();
  // Threads leaving the same output for the same input on other frames,
  // from a regular frame to a primary one; TRUE when one was deleted.
  BOOL DeleteLinkedThreads(const CNX_TieLineConnectionInfo& deleted);
  int FrameCombinerSystem(int nFrameID) const;
  void OnListKey(NMHDR* pHdr, LRESULT* pResult);
  // The manager refused a thread (its table is full): the ports the
  // dialog marked are freed again and the user is told.
  void RefuseThread(const CNX_TieLineConnectionInfo& thread);

  std::unique_ptr<CNX_TieLineConnectionSortedList> m_pList;
  int m_bFirstActivation = 1;
  // The group, the list, the buttons and the count kept in place as the
  // page fills the sheet.
  CLayoutManager m_layout;
  CNX_DeviceList* m_pDevices;
  int m_nThreadCount = 0;
  std::unique_ptr<CNX_TieLineConnectionsManager> m_pManager;
  int m_bEditable = 1;
  int m_bDetailsHidden = 1;
  BOOL m_bWarnedFull = FALSE;
};
