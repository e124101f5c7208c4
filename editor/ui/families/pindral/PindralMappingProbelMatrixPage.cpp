#include "editor/ui/families/pindral/PindralMappingProbelMatrixPage.h"

#include <algorithm>

#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/logicaldb/NX_IDManager.h"
#include "editor/ui/families/pindral/PindralMappingProbelMatrixEdit.h"
#include "editor/ui/families/pindral/PindralMappingProbelMatrixView.h"
#include "editor/ui/families/pindral/PindralMappingProbelSrcDestPage.h"
#include "editor/ui/families/pindral/ProbelPortValues.h"
#include "editor/ui/families/stravel/StravelMatrixRows.h"
#include "editor/widgets/ListBoxDialog.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CPindralMappingProbelMatrixPage, CPropertyPage)

namespace {

using MatrixPage = CPindralMappingProbelMatrixPage;

constexpr const char* kInvalidCaption = "Pindral Physical Map - Invalid Data";

MatrixPage::MultipleMatricesPrompt& PromptSlot() {
  static MatrixPage::MultipleMatricesPrompt fn;
  return fn;
}

const DialogTemplate& MatricesTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      MatrixPage::IDD,
      "Mapped Matrices",
      360,
      245,
      WS_CHILD | WS_CAPTION,
      {
          LTEXT("Probel inputs && outputs map to Tolvan matrix configuration:", IDC_STATIC, 7, 7, 280, 9),
          CONTROL("", MatrixPage::IDC_MATRICES, WC_LISTVIEW, LVS_REPORT | LVS_EDITLABELS | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                  7, 18, 280, 102),
          PUSHBUTTON("Add...", MatrixPage::IDC_ADD, 293, 18, 60, 14, WS_TABSTOP),
          PUSHBUTTON("Edit...", MatrixPage::IDC_EDIT, 293, 36, 60, 14, WS_TABSTOP),
          PUSHBUTTON("Delete", MatrixPage::IDC_DELETE, 293, 54, 60, 14, WS_TABSTOP),
          PUSHBUTTON("Delete All", MatrixPage::IDC_DELETE_ALL, 293, 72, 60, 14, WS_TABSTOP),
          PUSHBUTTON("Probel View...", MatrixPage::IDC_PROBEL_VIEW, 293, 106, 60, 14, WS_TABSTOP),
          GROUPBOX("Unassigned Probel Inputs && Outputs", MatrixPage::IDC_UNASSIGNED_GROUP, 7, 126, 346, 56),
          LTEXT("", MatrixPage::IDC_UNASSIGNED_INPUTS, 14, 141, 200, 9),
          PUSHBUTTON("View...", MatrixPage::IDC_VIEW_INPUTS, 250, 138, 44, 14, WS_TABSTOP),
          PUSHBUTTON("Clear", MatrixPage::IDC_CLEAR_INPUTS, 300, 138, 44, 14, WS_TABSTOP),
          LTEXT("", MatrixPage::IDC_UNASSIGNED_OUTPUTS, 14, 161, 200, 9),
          PUSHBUTTON("View...", MatrixPage::IDC_VIEW_OUTPUTS, 250, 158, 44, 14, WS_TABSTOP),
          PUSHBUTTON("Clear", MatrixPage::IDC_CLEAR_OUTPUTS, 300, 158, 44, 14, WS_TABSTOP),
          GROUPBOX("Detected Matrix Maps", MatrixPage::IDC_DETECTED_GROUP, 7, 186, 346, 34),
          PUSHBUTTON("View Detected Maps...", MatrixPage::IDC_VIEW_DETECTED, 14, 199, 106, 14, WS_TABSTOP),
          PUSHBUTTON("Copy Detected Maps...", MatrixPage::IDC_COPY_DETECTED, 126, 199, 106, 14, WS_TABSTOP),
          LTEXT("Probel Matrix ID:", MatrixPage::IDC_MATRIX_ID_LABEL, 7, 230, 62, 9),
          COMBOBOX(MatrixPage::IDC_MATRIX_ID, 72, 228, 40, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
      }};
  return t;
}

void Mapping(const CMatrixDisplayInfo& row, bool bInputs, std::vector<WORD>& ports) {
  std::vector<WORD> boards;
  ports.clear();
  if (const CNX_Component* pFirst = probel::FirstComponent(row)) {
    if (bInputs)
      pFirst->GetInputMapping(ports, boards);
    else
      pFirst->GetOutputMapping(ports, boards);
  }
}

// The row's ports on one side, in the row and in its first component.
void StorePorts(CMatrixDisplayInfo& row, bool bInputs, const std::vector<WORD>& ports) {
  const std::vector<WORD> zeros(ports.size(), 0);
  CNX_Component* pFirst = probel::FirstComponent(row);
  if (bInputs) {
    row.SetInputMap(ports, zeros);
    row.SetInputCount(static_cast<int>(ports.size()));
    if (pFirst) pFirst->SetInputMappings(ports, zeros);
  } else {
    row.SetOutputMap(ports, zeros);
    row.SetOutputCount(static_cast<int>(ports.size()));
    if (pFirst) pFirst->SetOutputMappings(ports, zeros);
  }
}

const WORD kColumns[] = {kMatrixColName, kMatrixColLevel, kMatrixColInputs, kMatrixColOutputs, kMatrixColInputOffset,
                         kMatrixColOutputOffset};

}  // namespace

int ProbelMultipleMatrices::MostMatrices() const { return std::min({nInputs / 2, nOutputs, 32}); }

void ProbelMultipleMatrices::Deal(int nMatrices) {
  inputs.clear();
  outputs.clear();
  if (nMatrices <= 0) return;
  inputs.assign(static_cast<size_t>(nMatrices), nInputs / nMatrices);
  outputs.assign(static_cast<size_t>(nMatrices), nOutputs / nMatrices);
  inputs.back() += nInputs % nMatrices;
  outputs.back() += nOutputs % nMatrices;
}

void CPindralMappingProbelMatrixPage::SetMultipleMatricesPrompt(MultipleMatricesPrompt fn) { PromptSlot() = std::move(fn); }

CPindralMappingProbelMatrixPage::CPindralMappingProbelMatrixPage()
    : CPropertyPage(MatricesTemplate()), m_pIds(std::make_unique<CNX_IDManager>(1000, 0)) {
  MapCommand(IDC_ADD, &MatrixPage::OnAdd);
  MapCommand(IDC_EDIT, &MatrixPage::OnEdit);
  MapCommand(IDC_DELETE, &MatrixPage::OnDelete);
  MapCommand(IDC_DELETE_ALL, &MatrixPage::OnDeleteAll);
  MapCommand(IDC_PROBEL_VIEW, &MatrixPage::OnProbelView);
  MapCommand(IDC_VIEW_INPUTS, std::function<void()>([this] { OnViewUnassigned(true); }));
  MapCommand(IDC_VIEW_OUTPUTS, std::function<void()>([this] { OnViewUnassigned(false); }));
  MapCommand(IDC_CLEAR_INPUTS, std::function<void()>([this] { OnClearUnassigned(true); }));
  MapCommand(IDC_CLEAR_OUTPUTS, std::function<void()>([this] { OnClearUnassigned(false); }));
  MapCommand(IDC_VIEW_DETECTED, &MatrixPage::OnViewDetected);
  MapCommand(IDC_COPY_DETECTED, &MatrixPage::OnCopyDetected);
  MapCommand(ID_ADD_MULTIPLE, &MatrixPage::OnAddMultiple);
  MapNotify(NM_CLICK, IDC_MATRICES, &MatrixPage::OnListClick);
  MapNotify(NM_DBLCLK, IDC_MATRICES, std::function<void(NMHDR*, LRESULT*)>([this](NMHDR*, LRESULT* r) {
              if (r) *r = 0;
              OnEdit();
            }));
  MapNotify(NM_RCLICK, IDC_MATRICES, &MatrixPage::OnListRightClick);
  MapNotify(LVN_ITEMCHANGED, IDC_MATRICES, &MatrixPage::OnListClick);
  MapMessage(WM_MATRIXLIST_GETCHOICES, &MatrixPage::OnGetChoices);
  MapMessage(WM_MATRIXLIST_CELLEDITED, &MatrixPage::OnCellEdited);
}

CPindralMappingProbelMatrixPage::~CPindralMappingProbelMatrixPage() = default;

std::vector<CMatrixDisplayInfo*> CPindralMappingProbelMatrixPage::Rows() const {
  std::vector<CMatrixDisplayInfo*> rows;
  for (int i = 0; i < m_list.GetItemCount(); ++i)
    if (auto* pRow = reinterpret_cast<CMatrixDisplayInfo*>(m_list.GetItemData(i))) rows.push_back(pRow);
  return rows;
}

CMatrixDisplayInfo* CPindralMappingProbelMatrixPage::RowFromMatrix(int nIndex, const CNX_MatrixManager& matrices,
                                                                   bool bKeepId) {
  const CNX_Matrix* pMatrix = matrices.GetMatrix(nIndex);
  if (!pMatrix) return nullptr;
  auto* pRow = new CMatrixDisplayInfo;
  stravelrows::FillRowFromMatrix(*pRow, *pMatrix, false);
  if (const CNX_Component* pFirst = pMatrix->GetComponentCount() > 0 ? pMatrix->GetComponent(0) : nullptr) {
    pRow->SetLevel(pFirst->GetLevel());
    if (bKeepId) {
      pRow->SetFirstInput(pFirst->GetFirstInput());
      pRow->SetFirstOutput(pFirst->GetFirstOutput());
    }
  }
  if (bKeepId) {
    m_pIds->ReserveID(pMatrix->GetMatrixID());
  } else {
    pRow->SetRowID(m_pIds->AllocateID(-1));
  }
  return pRow;
}

BOOL CPindralMappingProbelMatrixPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_list.SubclassDlgItem(IDC_MATRICES, this);
  const bool bDetected = m_pDetected && m_pDetected->GetCount() > 0;
  for (int id : {IDC_DETECTED_GROUP, IDC_VIEW_DETECTED, IDC_COPY_DETECTED})
    GetDlgItem(id)->ShowWindow(bDetected ? SW_SHOW : SW_HIDE);
  m_list.SetupColumns(std::vector<WORD>(std::begin(kColumns), std::end(kColumns)),
                      {kMatrixEditText, kMatrixEditChoice, kMatrixEditNone, kMatrixEditNone, kMatrixEditNone, kMatrixEditNone},
                      LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  if (m_pConfigured) {
    m_pConfigured->SetMatrixIDs();
    for (int i = 0; i < m_pConfigured->GetCount(); ++i)
      if (CMatrixDisplayInfo* pRow = RowFromMatrix(i, *m_pConfigured, true)) m_list.AddInfo(pRow, TRUE);
  }
  if (m_list.GetItemCount() > 0) SelectRow(0);
  auto* pIds = static_cast<CComboBox*>(GetDlgItem(IDC_MATRIX_ID));
  for (int n = 0; n < 16; ++n) {
    CString text;
    text.Format("%d", n);
    pIds->SetItemData(pIds->AddString(text), static_cast<DWORD_PTR>(n));
  }
  if (pIds->GetCurSel() < 0) pIds->SetCurSel(0);
  if (probel::HasLevels(m_nProtocol)) {
    const int option = m_pConfigured ? m_pConfigured->GetMappingOption() : 0;
    if (option >= 0 && option < 16) pIds->SetCurSel(option);
  } else {
    pIds->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_MATRIX_ID_LABEL)->ShowWindow(SW_HIDE);
  }
  return TRUE;
}

BOOL CPindralMappingProbelMatrixPage::OnSetActive() {
  if (CPropertySheet* pSheet = GetParentSheet()) pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  m_bBack = false;
  std::vector<WORD> zeros;
  if (m_pPorts) {
    m_pPorts->GetInputs(m_probelIn, zeros);
    m_pPorts->GetOutputs(m_probelOut, zeros);
  }
  // Ports whose Probel values page 1 no longer lists leave their rows.
  std::vector<char> inSet(65536, 0), outSet(65536, 0);
  for (WORD v : m_probelIn) inSet[v] = 1;
  for (WORD v : m_probelOut) outSet[v] = 1;
  for (CMatrixDisplayInfo* pRow : Rows()) {
    for (bool bInputs : {true, false}) {
      std::vector<WORD> ports;
      Mapping(*pRow, bInputs, ports);
      const std::vector<char>& listed = bInputs ? inSet : outSet;
      std::vector<WORD> kept;
      for (WORD p : ports)
        if (listed[p]) kept.push_back(p);
      if (kept.size() != ports.size()) StorePorts(*pRow, bInputs, kept);
    }
  }
  for (int i = 0; i < m_list.GetItemCount(); ++i) RefreshRow(i);
  RefreshUnassigned();
  return CPropertyPage::OnSetActive();
}

void CPindralMappingProbelMatrixPage::ComputeUnassigned() {
  std::vector<char> inUsed(65536, 0), outUsed(65536, 0);
  for (const CMatrixDisplayInfo* pRow : Rows()) {
    std::vector<WORD> ports;
    Mapping(*pRow, true, ports);
    for (WORD p : ports) inUsed[p] = 1;
    Mapping(*pRow, false, ports);
    for (WORD p : ports) outUsed[p] = 1;
  }
  m_unassignedIn.clear();
  m_unassignedOut.clear();
  for (WORD v : m_probelIn)
    if (!inUsed[v]) m_unassignedIn.push_back(v);
  for (WORD v : m_probelOut)
    if (!outUsed[v]) m_unassignedOut.push_back(v);
}

void CPindralMappingProbelMatrixPage::RefreshUnassigned() {
  ComputeUnassigned();
  auto show = [this](bool bInputs) {
    const size_t n = bInputs ? m_unassignedIn.size() : m_unassignedOut.size();
    const int text = bInputs ? IDC_UNASSIGNED_INPUTS : IDC_UNASSIGNED_OUTPUTS;
    CString label;
    if (n == 1)
      label = bInputs ? "There is one unassigned Probel input" : "There is one unassigned Probel output";
    else
      label.Format(bInputs ? "There are %d unassigned Probel inputs" : "There are %d unassigned Probel outputs",
                   static_cast<int>(n));
    SetDlgItemText(text, label);
    for (int id : {text, text + 1, text + 2}) GetDlgItem(id)->ShowWindow(n ? SW_SHOW : SW_HIDE);
  };
  show(true);
  show(false);
  GetDlgItem(IDC_UNASSIGNED_GROUP)
      ->ShowWindow(m_unassignedIn.empty() && m_unassignedOut.empty() ? SW_HIDE : SW_SHOW);
  RefreshButtons();
}

void CPindralMappingProbelMatrixPage::RefreshButtons() {
  int row = -1;
  const bool bSelected = m_list.GetSelectedInfo(row) != nullptr;
  GetDlgItem(IDC_DELETE_ALL)->EnableWindow(m_list.GetItemCount() > 0);
  GetDlgItem(IDC_DELETE)->EnableWindow(bSelected);
  GetDlgItem(IDC_EDIT)->EnableWindow(bSelected);
  GetDlgItem(IDC_ADD)->EnableWindow(m_unassignedIn.size() >= 2 && !m_unassignedOut.empty());
}

void CPindralMappingProbelMatrixPage::RefreshRow(int nRow) {
  for (WORD id : kColumns) m_list.RefreshCell(nRow, id);
}

void CPindralMappingProbelMatrixPage::RefreshModified(const std::set<int>& rows) {
  for (int id : rows) {
    int at = -1;
    if (m_list.FindRowByID(id, at) && at >= 0) {
      m_list.RefreshCell(at, kMatrixColInputs);
      m_list.RefreshCell(at, kMatrixColOutputs);
    }
  }
}

void CPindralMappingProbelMatrixPage::SelectRow(int nRow) {
  for (int i = 0; i < m_list.GetItemCount(); ++i) m_list.SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
  if (nRow < 0 || nRow >= m_list.GetItemCount()) return;
  m_list.SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_list.EnsureVisible(nRow, FALSE);
}

CString CPindralMappingProbelMatrixPage::DefaultName(int nFrom) const {
  const std::vector<CMatrixDisplayInfo*> rows = Rows();
  for (int n = nFrom > 0 ? nFrom : static_cast<int>(rows.size()) + 1;; ++n) {
    CString name;
    name.Format("Matrix %d", n);
    if (std::none_of(rows.begin(), rows.end(), [&](const CMatrixDisplayInfo* r) { return r->GetName() == name; }))
      return name;
  }
}

CMatrixDisplayInfo* CPindralMappingProbelMatrixPage::NewRow(const CString& name, int nLevel,
                                                            const std::vector<WORD>& inputs,
                                                            const std::vector<WORD>& outputs) {
  auto* pRow = new CMatrixDisplayInfo;
  pRow->InitSingleComponent(name);
  pRow->SetRowID(m_pIds->AllocateID(-1));
  pRow->SetLevel(nLevel);
  if (CNX_Component* pFirst = probel::FirstComponent(*pRow)) {
    pFirst->SetName(name);
    pFirst->SetLevel(nLevel);
  }
  StorePorts(*pRow, true, inputs);
  StorePorts(*pRow, false, outputs);
  return pRow;
}

void CPindralMappingProbelMatrixPage::OnAdd() {
  ComputeUnassigned();
  if (m_unassignedIn.size() < 2 || m_unassignedOut.empty()) {
    MessageBox("There is no Probel physical to be mapped!", "Pindral Physical Map", MB_OK | MB_ICONWARNING);
    return;
  }
  CMatrixDisplayInfo* pRow = NewRow(DefaultName(), 0, m_unassignedIn, m_unassignedOut);
  CPindralMappingProbelMatrixEdit dlg(pRow, m_nProtocol, this);
  dlg.SetCaption("Add Matrix");
  dlg.SetProbelLists(m_probelIn, m_probelOut);
  dlg.SetRows(Rows());
  if (dlg.DoModal() == IDOK) {
    RefreshModified(dlg.GetModifiedRows());
    const int row = m_list.AddInfo(pRow, TRUE);
    SelectRow(row);
    RefreshUnassigned();
  } else {
    m_pIds->ReleaseID(pRow->GetRowID());
    delete pRow;
  }
  m_list.SetFocus();
}

void CPindralMappingProbelMatrixPage::OnEdit() {
  int row = -1;
  CMatrixDisplayInfo* pRow = m_list.GetSelectedInfo(row);
  if (!pRow) {
    MessageBox("Please select a matrix.", "Edit Matrix", MB_OK | MB_ICONWARNING);
    return;
  }
  CPindralMappingProbelMatrixEdit dlg(pRow, m_nProtocol, this);
  dlg.SetCaption("Edit Matrix");
  dlg.SetProbelLists(m_probelIn, m_probelOut);
  dlg.SetRows(Rows());
  if (dlg.DoModal() != IDOK) return;
  RefreshModified(dlg.GetModifiedRows());
  RefreshRow(row);
  RefreshUnassigned();
}

void CPindralMappingProbelMatrixPage::OnDelete() {
  int row = -1;
  if (!m_list.GetSelectedInfo(row)) {
    MessageBox("Please select a matrix.", "Delete Matrix", MB_OK | MB_ICONWARNING);
    return;
  }
  if (MessageBox("You are about to delete a matrix.\nAre you sure you want to continue?", "Delete Matrix",
                 MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  m_list.DeleteRow(row);
  RefreshUnassigned();
}

void CPindralMappingProbelMatrixPage::OnDeleteAll() {
  if (MessageBox("You are about to delete all matrices.\nAre you sure you want to continue?", "Delete Matrix",
                 MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  m_list.DeleteAllInfos();
  RefreshUnassigned();
}

void CPindralMappingProbelMatrixPage::OnAddMultiple() {
  if (!PromptSlot()) return;
  ComputeUnassigned();
  if (m_unassignedIn.size() < 4 || m_unassignedOut.size() < 2) {
    MessageBox("There are not enough Probel's inputs and/or outputs to build more than one matrices.", "Add Matrix",
               MB_OK | MB_ICONWARNING);
    return;
  }
  ProbelMultipleMatrices request;
  request.nInputs = static_cast<int>(m_unassignedIn.size());
  request.nOutputs = static_cast<int>(m_unassignedOut.size());
  if (!PromptSlot()(this, request) || request.inputs.empty() || request.inputs.size() != request.outputs.size())
    return;
  int nName = 0;
  {
    const CString first = DefaultName();
    nName = std::atoi(first.Mid(7));
  }
  size_t nextIn = 0, nextOut = 0;
  int level = request.nStartLevel;
  int last = -1;
  for (size_t k = 0; k < request.inputs.size(); ++k) {
    const size_t nIn = static_cast<size_t>(std::max(0, request.inputs[k]));
    const size_t nOut = static_cast<size_t>(std::max(0, request.outputs[k]));
    if (nextIn + nIn > m_unassignedIn.size() || nextOut + nOut > m_unassignedOut.size()) break;
    std::vector<WORD> ins(m_unassignedIn.begin() + static_cast<std::ptrdiff_t>(nextIn),
                          m_unassignedIn.begin() + static_cast<std::ptrdiff_t>(nextIn + nIn));
    std::vector<WORD> outs(m_unassignedOut.begin() + static_cast<std::ptrdiff_t>(nextOut),
                           m_unassignedOut.begin() + static_cast<std::ptrdiff_t>(nextOut + nOut));
    nextIn += nIn;
    nextOut += nOut;
    CString name;
    name.Format("Matrix %d", nName + static_cast<int>(k));
    last = m_list.AddInfo(NewRow(name, level, ins, outs), TRUE);
    if (!request.bSameLevel && level < 15) ++level;
  }
  if (last >= 0) SelectRow(last);
  RefreshUnassigned();
}

void CPindralMappingProbelMatrixPage::OnProbelView() {
  CPindralMappingProbelMatrixView view(CPindralMappingProbelMatrixView::kConfigured, m_nProtocol, this);
  const std::vector<CMatrixDisplayInfo*> rows = Rows();
  view.SetRows(std::vector<const CMatrixDisplayInfo*>(rows.begin(), rows.end()), m_probelIn, m_probelOut);
  view.DoModal();
}

void CPindralMappingProbelMatrixPage::OnViewUnassigned(bool bInputs) {
  ComputeUnassigned();
  CListBoxDialog dlg(this);
  dlg.m_strTitle = bInputs ? "Unassign Probel Inputs" : "Unassign Probel Outputs";
  for (WORD v : bInputs ? m_unassignedIn : m_unassignedOut) dlg.m_arNumbers.Add(v);
  dlg.m_bPaired = TRUE;
  dlg.DoModal();
}

void CPindralMappingProbelMatrixPage::OnClearUnassigned(bool bInputs) {
  ComputeUnassigned();
  std::vector<WORD>& unassigned = bInputs ? m_unassignedIn : m_unassignedOut;
  std::vector<WORD>& listed = bInputs ? m_probelIn : m_probelOut;
  std::vector<char> drop(65536, 0);
  for (WORD v : unassigned) drop[v] = 1;
  listed.erase(std::remove_if(listed.begin(), listed.end(), [&](WORD v) { return drop[v] != 0; }), listed.end());
  if (m_pPorts) {
    if (bInputs)
      m_pPorts->RemoveInputs(unassigned);
    else
      m_pPorts->RemoveOutputs(unassigned);
  }
  RefreshUnassigned();
}

void CPindralMappingProbelMatrixPage::OnViewDetected() {
  CPindralMappingProbelMatrixView view(CPindralMappingProbelMatrixView::kDetected, m_nProtocol, this);
  view.SetTitle("Detected Probel Maps");
  view.SetDetected(m_pDetected);
  view.DoModal();
}

void CPindralMappingProbelMatrixPage::OnCopyDetected() {
  if (MessageBox("Warning!  This will copy the detected maps to\nthe configured maps.  Do you want to continue?",
                 "Detected Maps", MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  m_list.DeleteAllInfos();
  m_probelIn.clear();
  m_probelOut.clear();
  int level = -1;
  for (int i = 0; m_pDetected && i < m_pDetected->GetCount(); ++i) {
    CMatrixDisplayInfo* pRow = RowFromMatrix(i, *m_pDetected, false);
    if (!pRow) continue;
    pRow->SetFirstInput(0);
    pRow->SetFirstOutput(0);
    std::vector<WORD> ports;
    Mapping(*pRow, true, ports);
    m_probelIn.insert(m_probelIn.end(), ports.begin(), ports.end());
    Mapping(*pRow, false, ports);
    m_probelOut.insert(m_probelOut.end(), ports.begin(), ports.end());
    level = m_pDetected->GetMatrix(i)->GetOutputMonitoringLevel();
    m_list.AddInfo(pRow, TRUE);
  }
  if (m_pPorts) {
    m_pPorts->ReplaceLists(m_probelIn, m_probelOut);
    m_pPorts->SelectLevel(level);
    // Page 1 holds them ascending and once each; this page follows it.
    std::vector<WORD> zeros;
    m_pPorts->GetInputs(m_probelIn, zeros);
    m_pPorts->GetOutputs(m_probelOut, zeros);
  }
  SelectRow(0);
  RefreshUnassigned();
}

void CPindralMappingProbelMatrixPage::OnListClick(NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  RefreshButtons();
}

void CPindralMappingProbelMatrixPage::OnListRightClick(NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  RefreshButtons();
  CMenu menu;
  menu.CreatePopupMenu();
  // Grey until the program installs the dialog that asks how to split.
  menu.AppendMenu(MF_STRING | (PromptSlot() ? 0 : MF_GRAYED), ID_ADD_MULTIPLE, "Add Multiple Matrices...");
  CPoint pos;
  GetCursorPos(&pos);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pos.x, pos.y, this);
}

LRESULT CPindralMappingProbelMatrixPage::OnGetChoices(WPARAM wParam, LPARAM lParam) {
  auto* pChoices = reinterpret_cast<CStringList*>(lParam);
  if (!pChoices || wParam != kMatrixColLevel) return 0;
  for (int n = 0; n < 16; ++n) {
    CString text;
    text.Format("%d", n);
    pChoices->AddTail(text);
  }
  return 0;
}

LRESULT CPindralMappingProbelMatrixPage::OnCellEdited(WPARAM, LPARAM lParam) {
  auto* pInfo = reinterpret_cast<NMLVDISPINFO*>(lParam);
  if (!pInfo) return 0;
  const int row = pInfo->item.iItem;
  auto* pRow = row >= 0 && row < m_list.GetItemCount() ? reinterpret_cast<CMatrixDisplayInfo*>(m_list.GetItemData(row))
                                                       : nullptr;
  if (!pRow) return 0;
  const UINT id = m_list.GetColumnID(pInfo->item.iSubItem);
  if (id == kMatrixColName) pRow->ApplyNameToComponent();
  if (id == kMatrixColLevel) pRow->ApplyLevel();
  return 0;
}

bool CPindralMappingProbelMatrixPage::CheckRows() {
  const std::vector<CMatrixDisplayInfo*> rows = Rows();
  const char* error = nullptr;
  if (rows.empty()) {
    error = "Please provide at least one matrix of 2x1 or larger.";
  } else {
    for (const CMatrixDisplayInfo* pRow : rows) {
      const CNX_Component* pFirst = probel::FirstComponent(*pRow);
      if (!pFirst || pFirst->GetInputCount() < 2 || pFirst->GetOutputCount() < 1) {
        error = "One or more matrices have an invalid size.  Note that a matrix size must be at least 2x1 or larger.";
        break;
      }
    }
  }
  if (error) {
    MessageBox(error, kInvalidCaption, MB_OK | MB_ICONWARNING);
    m_list.SetFocus();
    return false;
  }
  ComputeUnassigned();
  if (!m_unassignedIn.empty() || !m_unassignedOut.empty())
    MessageBox("There are Probel's inputs and/or outputs that are not assigned to a\nTolvan matrix. These unassigned "
               "inputs and/or outputs will not be stored.",
               "Pindral Physical Map", MB_OK | MB_ICONWARNING);
  return true;
}

LRESULT CPindralMappingProbelMatrixPage::OnWizardBack() {
  m_bBack = true;
  return CPropertyPage::OnWizardBack();
}

BOOL CPindralMappingProbelMatrixPage::OnKillActive() {
  if (m_bBack) return TRUE;
  if (!CheckRows()) return FALSE;
  return CPropertyPage::OnKillActive();
}

BOOL CPindralMappingProbelMatrixPage::OnWizardFinish() {
  if (m_pConfigured) {
    stravelrows::ApplyRows(*m_pConfigured, Rows(), false, {},
                           [](const CMatrixDisplayInfo&, CNX_Matrix& matrix, bool) { matrix.SetOutputMonitoringLevel(0); });
    auto* pIds = static_cast<CComboBox*>(GetDlgItem(IDC_MATRIX_ID));
    m_pConfigured->SetMappingOption(pIds->GetCurSel());
  }
  return CPropertyPage::OnWizardFinish();
}
