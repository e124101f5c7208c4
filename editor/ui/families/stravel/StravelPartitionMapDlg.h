// CStravelPartitionMapDlg: "Physical Map Order" of one or more partitions
// of a Stravel matrix: which physical port serves each logical input and
// output. Picking a port another row holds exchanges the two rows' ports,
// so a partition keeps its set of ports. The dialog works on copies it
// owns; the caller reads them after OK, before the dialog goes.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/WinTypes.h"
#include "platform/ui/Dialog.h"

class CMatrixDisplayInfo;
class CMatrixListCtrl;

// The slots of one direction of a matrix in list order: per slot its
// number of nodes and the physical index of its first port.
struct StravelSlotTable {
  std::vector<WORD> slots, counts, firsts;
  // The first index of the slot plus the port; the port alone for a slot
  // the table does not hold.
  int PhysicalIndex(int nSlot, int nPort) const;
};

class CStravelPartitionMapDlg : public CDialog {
  DECLARE_DYNAMIC(CStravelPartitionMapDlg)
 public:
  static constexpr UINT IDD = 447;
  static constexpr int IDC_PARTITION = 437;
  static constexpr int IDC_INPUTS = 1039;
  static constexpr int IDC_OUTPUTS = 1040;
  static constexpr int IDC_TEST = 1045;
  static constexpr UINT kHelpContext = 977;

  CStravelPartitionMapDlg(BOOL bReadOnly, CWnd* pParent = nullptr);
  ~CStravelPartitionMapDlg() override;

  // A copy of the partition; the copies are listed in the order added.
  void AddPartition(const CMatrixDisplayInfo& partition);
  int GetPartitionCount() const { return static_cast<int>(m_partitions.size()); }
  CMatrixDisplayInfo& GetPartition(int nIndex) const { return *m_partitions[static_cast<std::size_t>(nIndex)]; }
  void SetSlotTables(const StravelSlotTable& inputs, const StravelSlotTable& outputs);
  CMatrixListCtrl& GetInputList() { return *m_pInputs; }
  CMatrixListCtrl& GetOutputList() { return *m_pOutputs; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void ShowPartition(CMatrixDisplayInfo* pPartition);
  void WriteBack();
  void OnPartitionChanged();
  LRESULT OnGetChoices(WPARAM wParam, LPARAM lParam);
  LRESULT OnCellEdited(WPARAM wParam, LPARAM lParam);

  std::vector<std::unique_ptr<CMatrixDisplayInfo>> m_partitions;
  StravelSlotTable m_inTable, m_outTable;
  std::unique_ptr<CMatrixListCtrl> m_pInputs, m_pOutputs;
  BOOL m_bReadOnly;
  CMatrixDisplayInfo* m_pShown = nullptr;
  std::vector<WORD> m_inChoices, m_outChoices;
};
