// CEditMCCPMasterAssign: "Master Assignment", the frame table of a
// master-control panel: the list (number, address, host name, state),
// "Add" (a frame through the "Add Frame" dialog), "Delete" (after asking)
// and "Query Master Assignment", each sent to the panel at once; the list
// shows the table the panel reports after the next query.
#pragma once

#include "editor/model/mastercontrol/McRecords.h"
#include "platform/ui/PropertyPage.h"

class CNX_EditVestraMasterControlPanel;

class CEditMCCPMasterAssign : public CPropertyPage {
  DECLARE_DYNAMIC(CEditMCCPMasterAssign)
 public:
  static constexpr UINT IDD = 322;
  static constexpr int IDC_FRAMES = 1001;
  static constexpr int IDC_ADD = 690;
  static constexpr int IDC_DELETE = 691;
  static constexpr int IDC_QUERY = 652;
  static constexpr int IDC_PROGRESS = 697;
  static constexpr int kHelpTopic = 872;

  explicit CEditMCCPMasterAssign(CNX_EditVestraMasterControlPanel* pSheet);

  const McAssignedFrame* GetFrameTable() const { return m_frames; }
  int GetFrameCount() const { return m_nCount; }
  // The text of a list row: "%d\t%d.%d.%d.%d\t%s\t%s\t"; empty for an
  // unknown state.
  static CString RowText(int nRow, const McAssignedFrame& frame);

  BOOL OnInitDialog() override;

 private:
  void FillList();
  void ResetProgress();
  void Start(int nOperation);
  void OnAdd();
  void OnDelete();
  void OnQuery();
  LRESULT OnPanelProgress(WPARAM wParam, LPARAM lParam);

  CNX_EditVestraMasterControlPanel* m_pSheet;
  McAssignedFrame m_frames[16]{};
  int m_nCount = 0;
};
