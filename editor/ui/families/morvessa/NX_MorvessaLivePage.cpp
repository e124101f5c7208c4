#include "editor/ui/families/morvessa/NX_MorvessaLivePage.h"

#include "editor/base/utilities/EditorUtilities.h"
#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/morvessa/NX_MorvessaInterface.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/families/morvessa/NX_MorvessaLiveSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_MorvessaLivePage, CPropertyPage)

CString MorvessaNumber(int n) {
  CString s;
  s.Format("%d", n);
  return s;
}

CNX_MorvessaLivePage::CNX_MorvessaLivePage(const DialogTemplate& tmpl, CNX_MorvessaRouter* pFrame,
                                           CNX_MorvessaInterface* pChannel)
    : CPropertyPage(tmpl), m_pFrame(pFrame), m_pChannel(pChannel) {}

void CNX_MorvessaLivePage::AbortRefresh(BOOL bAbort) {
  m_bAbort = bAbort;
  if (m_pChannel != nullptr) m_pChannel->SetAbort(bAbort);
}

BOOL CNX_MorvessaLivePage::OnSetActive() {
  const BOOL result = CPropertyPage::OnSetActive();
  if (++m_nActivations == 2) OnSecondActivation();
  return result;
}

BOOL CNX_MorvessaLivePage::OnKillActive() {
  if (IsWindowVisible() && m_bRefreshing) {
    ShowMessageBox(this, BusyText(), "Parametric Control", MB_OK | MB_ICONWARNING);
    if (CWnd* focus = GetDlgItem(BusyFocusID())) focus->SetFocus();
    return FALSE;
  }
  return CPropertyPage::OnKillActive();
}

BOOL CNX_MorvessaLivePage::FindInputLevel(const CNX_Matrix& matrix, int nInput, LevelPort& found) {
  for (int c = 0; c < matrix.GetComponentCount(); ++c) {
    const CNX_Component* comp = matrix.GetComponent(c);
    if (comp == nullptr) continue;
    for (int j = 0; j < comp->GetInputCount(); ++j) {
      if (comp->GetMappedInputAt(j) != nInput) continue;
      found.nLevel = comp->GetLevel();
      found.nPort = comp->GetFirstInput() + j;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CNX_MorvessaLivePage::FindOutputLevel(const CNX_Matrix& matrix, int nOutput, LevelPort& found) {
  for (int c = 0; c < matrix.GetComponentCount(); ++c) {
    const CNX_Component* comp = matrix.GetComponent(c);
    if (comp == nullptr) continue;
    for (int j = 0; j < comp->GetOutputCount(); ++j) {
      if (comp->GetOutputPort(j) != nOutput) continue;
      found.nLevel = comp->GetLevel();
      found.nPort = comp->GetFirstOutput() + j;
      return TRUE;
    }
  }
  return FALSE;
}

std::vector<int> CNX_MorvessaLivePage::ProgramOutputs(const CNX_Matrix& matrix) {
  std::vector<int> outputs;
  const int nOutputs = matrix.GetMatrixSize() ? matrix.GetMatrixSize()->GetLogicalOutputs() : 0;
  LevelPort found;
  for (int i : {0, 4})
    if (i < nOutputs && FindOutputLevel(matrix, i, found)) outputs.push_back(i);
  return outputs;
}

int CNX_MorvessaLivePage::SelectByData(CComboBox& combo, DWORD_PTR value) {
  for (int i = 0; i < combo.GetCount(); ++i) {
    if (combo.GetItemData(i) != value) continue;
    combo.SetCurSel(i);
    return i;
  }
  combo.SetCurSel(-1);
  return -1;
}

int CNX_MorvessaLivePage::SelectedData(const CComboBox& combo) {
  const int n = combo.GetCurSel();
  return n < 0 ? -1 : static_cast<int>(combo.GetItemData(n));
}

CNX_Matrix* CNX_MorvessaLivePage::Matrix() const {
  const CNX_MatrixManager* matrices = m_pFrame ? m_pFrame->GetMatrixManager() : nullptr;
  for (int i = 0; matrices && i < matrices->GetCount(); ++i) {
    CNX_Matrix* matrix = matrices->GetMatrix(i);
    if (matrix && matrix->GetMatrixIndex() == m_nMatrix) return matrix;
  }
  return nullptr;
}

int CNX_MorvessaLivePage::FillMatrixList(std::initializer_list<int> options) {
  CComboBox& list = Combo(IDC_MATRIX_LIST);
  list.ResetContent();
  const CNX_MatrixManager* matrices = m_pFrame ? m_pFrame->GetMatrixManager() : nullptr;
  for (int i = 0; matrices && i < matrices->GetCount(); ++i) {
    const CNX_Matrix* matrix = matrices->GetMatrix(i);
    if (matrix == nullptr) continue;
    for (int option : options) {
      if (matrix->GetModuleOption() != option) continue;
      const int item = list.AddString(MorvessaNumber(matrix->GetMatrixIndex()));
      list.SetItemData(item, static_cast<DWORD_PTR>(matrix->GetMatrixIndex()));
    }
  }
  const int n = list.GetCount();
  list.EnableWindow(n > 1 ? TRUE : FALSE);
  if (n > 0) {
    list.SetCurSel(0);
    m_nMatrix = static_cast<int>(list.GetItemData(0));
  }
  return n;
}

CComboBox& CNX_MorvessaLivePage::Combo(int nID) const { return *static_cast<CComboBox*>(GetDlgItem(nID)); }

void CNX_MorvessaLivePage::LockSheet(BOOL bEnable) {
  if (auto* sheet = dynamic_cast<CNX_MorvessaLiveSheet*>(GetParentSheet())) sheet->EnableControls(bEnable);
  else EnableControls(bEnable);
}

void CNX_MorvessaLivePage::Pause(int nMilliseconds) {
  const long end = CNX_DownloadableDeviceInterface::Clock() + nMilliseconds;
  while (CNX_DownloadableDeviceInterface::Clock() < end) PumpEditorMessages();
}

void CNX_MorvessaLivePage::PostClick(int nID) {
  if (CWnd* button = GetDlgItem(nID))
    PostMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), static_cast<LPARAM>(button->m_hWnd));
}

void CNX_MorvessaLivePage::Show(int nID, BOOL bShow) {
  if (CWnd* w = GetDlgItem(nID)) w->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CNX_MorvessaLivePage::Enable(int nID, BOOL bEnable) {
  if (CWnd* w = GetDlgItem(nID)) w->EnableWindow(bEnable);
}

BOOL CNX_MorvessaLivePage::IsChecked(int nID) const {
  const auto* box = static_cast<const CButton*>(GetDlgItem(nID));
  return box && box->GetCheck() == BST_CHECKED ? TRUE : FALSE;
}

void CNX_MorvessaLivePage::SetChecked(int nID, BOOL bCheck) {
  if (auto* box = static_cast<CButton*>(GetDlgItem(nID))) box->SetCheck(bCheck ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CNX_MorvessaLivePage::AskYesNo(LPCTSTR lpszText, LPCTSTR lpszTitle, UINT nIcon) {
  return ShowMessageBox(this, lpszText, lpszTitle, MB_YESNO | nIcon) == IDYES ? TRUE : FALSE;
}
