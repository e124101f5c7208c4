/*
 * Keeps a combo box and a value list in step for the hardware module pages. Each row's item data
 * points at an int in the page's own array, so a box choice is written straight through the
 * selected rows, and a newly selected row sets the box from its int. Those arrays must outlive the
 * rows. A page sets up the list, adds its rows and pairs the two controls.
 */
#include "editor/ui/framepages/HardwareModulePage.h"

#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/frames/FrameHelp.h"
#include "editor/ui/framepages/HardwareModuleTables.h"
#include "editor/widgets/SortedListCtrl.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/UiStyles.h"

CNX_HardwareModulePage::CNX_HardwareModulePage(const DialogTemplate& tmpl, CNX_Matrix* pMatrix, BOOL bEditable,
                                               int* pChanged)
    : CPropertyPage(tmpl), m_pMatrix(pMatrix), m_bEditable(bEditable), m_pChanged(pChanged) {
  MapMessage(WM_COMMANDHELP, [](WPARAM, LPARAM) { return ShowFrameHelp(kHelpTopic); });
}

void CNX_HardwareModulePage::ShowMatrixTexts() {
  CString format, size;
  if (m_pMatrix) {
    format.Format("Matrix format:  %s", CNX_Matrix::GetTypeName(m_pMatrix->GetMatrixType()));
    size.Format("Matrix size:  %s", hwmodule::SizeName(m_pMatrix->GetSize()->GetSizeCode()).GetString());
  }
  SetDlgItemText(IDC_FORMAT_TEXT, format);
  SetDlgItemText(IDC_SIZE_TEXT, size);
}

// Without a matrix the count is 0, so a loop over the ports does nothing.
int CNX_HardwareModulePage::PortCount(bool bInputs) const {
  if (!m_pMatrix) return 0;
  int nInputs = 0, nOutputs = 0;
  CNX_AltrivonTables::GetMatrixSizeFromCode(m_pMatrix->GetSize()->GetSizeCode(), nInputs, nOutputs);
  return bInputs ? nInputs : nOutputs;
}

void CNX_HardwareModulePage::SetUpValueList(CSortedListCtrl& list, const char* first, const char* second) {
  list.SetOwnerDraw(m_bEditable);
  CRect client;
  list.GetClientRect(&client);
  // A client width of 400 gives columns of 150 and 250, the second less the scroll bar's width, so
  // a vertical bar fits without a horizontal one.
  const int nWidth = client.Width();
  list.InsertColumn(0, first, LVCFMT_LEFT, 3 * nWidth / 8);
  list.InsertColumn(1, second, LVCFMT_LEFT, 5 * nWidth / 8 - GetSystemMetrics(SM_CXVSCROLL));
}

int CNX_HardwareModulePage::AddValueRow(CSortedListCtrl& list, const CString& label, int* pValue,
                                        const CString& text) {
  // The row number returned by the insert is used for the text and the pointer, so all three land
  // on the same row wherever the list put it.
  const int nRow = list.InsertItem(list.GetItemCount(), label);
  list.SetItemText(nRow, 1, text);
  list.SetItemData(nRow, reinterpret_cast<DWORD_PTR>(pValue));
  return nRow;
}

void CNX_HardwareModulePage::ApplyBoxToRows(int nBox, CListCtrl& list, const std::function<CString(int)>& text) {
  auto* pBox = static_cast<CComboBox*>(GetDlgItem(nBox));
  const int nSel = pBox->GetCurSel();
  // With nothing chosen in the box, the rows keep their values and no data exchange runs.
  if (nSel < 0) return;
  const int nValue = static_cast<int>(pBox->GetItemData(nSel));
  for (int nRow = list.GetNextItem(-1, LVNI_SELECTED); nRow >= 0; nRow = list.GetNextItem(nRow, LVNI_SELECTED)) {
    auto* pValue = reinterpret_cast<int*>(list.GetItemData(nRow));
    // A row without a pointer still gets the new text, but no value is stored for it.
    if (pValue) *pValue = nValue;
    list.SetItemText(nRow, 1, text(nValue));
  }
  UpdateData(TRUE);
}

void CNX_HardwareModulePage::FollowSelectedRow(int nBox, CListCtrl& list) {
  // With several rows selected, the focused one decides if it is selected too; otherwise the first
  // selected row does. With no selection the box is left alone.
  int nRow = list.GetNextItem(-1, LVNI_FOCUSED);
  if (nRow < 0 || !(list.GetItemState(nRow, LVIS_SELECTED) & LVIS_SELECTED)) nRow = list.GetNextItem(-1, LVNI_SELECTED);
  if (nRow < 0) return;
  const auto* pValue = reinterpret_cast<const int*>(list.GetItemData(nRow));
  if (!pValue) return;
  auto* pBox = static_cast<CComboBox*>(GetDlgItem(nBox));
  int nFound = 0;
  for (int i = 0; i < pBox->GetCount(); ++i)
    if (static_cast<int>(pBox->GetItemData(i)) == *pValue) nFound = i;
  // In Win32, setting the selection from code sends no CBN_SELCHANGE, so following a row does not
  // write the value back into the selected rows.
  pBox->SetCurSel(nFound);
}

void CNX_HardwareModulePage::PairBoxWithList(int nBox, CListCtrl& list, int nList, std::function<CString(int)> text) {
  // The handlers hold the list by reference and the text function by copy, so the list must live
  // as long as the page can receive messages, while the caller's function object need not.
  MapControl(CBN_SELCHANGE, static_cast<UINT>(nBox),
             std::function<void()>([this, nBox, &list, text] { ApplyBoxToRows(nBox, list, text); }));
  MapNotify(LVN_ITEMCHANGED, static_cast<UINT>(nList),
            std::function<void(NMHDR*, LRESULT*)>([this, nBox, &list](NMHDR*, LRESULT*) { FollowSelectedRow(nBox, list); }));
}
