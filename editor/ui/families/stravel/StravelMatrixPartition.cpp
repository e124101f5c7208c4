// The matrix page's partition command: the partition dialog on the
// selected row, for rows big enough to divide.
#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "editor/ui/families/stravel/StravelEditSheet.h"
#include "editor/ui/families/stravel/StravelMatrixPage.h"
#include "editor/ui/families/stravel/StravelPartitionDlg.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"

namespace {

constexpr const char* kPartitionCommandCaption = "Partition Matrix";
constexpr const char* kPartitionSelectMatrix = "Please select a matrix.";
constexpr const char* kPartitionTooSmall = "Please specify the matrix size at least 8x8 or greater.";
constexpr int kPartitionDoubleDensityKind = 6;

}  // namespace

void CStravelMatrixPage::OnPartitionMatrix() {
  int nRow = -1;
  CMatrixDisplayInfo* pRow = m_pList->GetSelectedInfo(nRow);
  if (!pRow) {
    ShowMessageBox(this, kPartitionSelectMatrix, kPartitionCommandCaption, MB_OK | MB_ICONWARNING);
  } else if ((pRow->GetInputCount() >= 7 && pRow->GetOutputCount() >= 8) ||
             pRow->GetMatrixKind() == kPartitionDoubleDensityKind) {
    // A "7+1" slot gives a matrix of 7 inputs: that suffices.
    CStravelPartitionDlg dlg(0, pRow, m_pFrame, 8, m_pSheet ? &m_pSheet->GetModuleHelper() : nullptr, this);
    if (dlg.DoModal() == IDOK) {
      for (int column : {kMatrixColName, kMatrixColPartition, kMatrixColInputs, kMatrixColOutputs})
        m_pList->RefreshColumn(column);
    }
  } else {
    ShowMessageBox(this, kPartitionTooSmall, kPartitionCommandCaption, MB_OK | MB_ICONWARNING);
  }
  if (CWnd* p = GetDlgItem(IDC_ADVANCED)) p->SetFocus();
}
