/*
 * Shows two tables side by side, one for inputs and one for outputs, with Probel ports in
 * ascending order next to the matrix port, level and matrix name behind them. The caller picks the
 * mode in the constructor and hands over its data with SetRows or SetDetected before opening the
 * dialog, because OnInitDialog reads it once, through Fill. The rows and the detected manager are
 * held as plain pointers, so they must stay alive until then.
 */
#include "editor/ui/families/pindral/PindralMappingProbelMatrixView.h"

#include <algorithm>
#include <set>

#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/ui/families/pindral/ProbelPortValues.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CPindralMappingProbelMatrixView, CHelpTopicDialog)

namespace {

using MapView = CPindralMappingProbelMatrixView;

const DialogTemplate& ViewTemplate() {
  using namespace dlg;
  constexpr DWORD kList = LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
  static const DialogTemplate t{
      MapView::IDD,
      "Probel Map View",
      400,
      240,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("Probel Level: ", MapView::IDC_LEVEL_LABEL, 7, 7, 60, 9),
          GROUPBOX("Probel Input Maps", IDC_STATIC, 7, 18, 190, 196),
          CONTROL("", MapView::IDC_INPUT_MAPS, WC_LISTVIEW, kList, 14, 30, 176, 178),
          GROUPBOX("Probel Output Maps", IDC_STATIC, 203, 18, 190, 196),
          CONTROL("", MapView::IDC_OUTPUT_MAPS, WC_LISTVIEW, kList, 210, 30, 176, 178),
          DEFPUSHBUTTON("OK", IDOK, 343, 220, 50, 14, WS_TABSTOP),
      }};
  return t;
}

// Gives null for a missing manager as well as for an empty one, so callers need a single test. The
// view is built from this first component alone.
const CNX_Component* FirstOf(const CNX_ComponentManager* pComponents) {
  return pComponents && pComponents->GetCount() > 0 ? pComponents->GetComponent(0) : nullptr;
}

}  // namespace

CPindralMappingProbelMatrixView::CPindralMappingProbelMatrixView(int nMode, int nProtocol, CWnd* pParent)
    : CHelpTopicDialog(ViewTemplate(), pParent, 44), m_nMode(nMode), m_nProtocol(nProtocol) {}

void CPindralMappingProbelMatrixView::SetRows(const std::vector<const CMatrixDisplayInfo*>& rows,
                                              const std::vector<WORD>& inputs, const std::vector<WORD>& outputs) {
  m_rows = rows;
  m_inputs = inputs;
  m_outputs = outputs;
}

BOOL CPindralMappingProbelMatrixView::OnInitDialog() {
  CHelpTopicDialog::OnInitDialog();
  SetWindowText(m_strTitle);
  GetDlgItem(IDC_LEVEL_LABEL)->ShowWindow(SW_HIDE);
  m_inputList.SubclassDlgItem(IDC_INPUT_MAPS, this);
  m_outputList.SubclassDlgItem(IDC_OUTPUT_MAPS, this);
  Fill(m_inputList, true);
  Fill(m_outputList, false);
  return TRUE;
}

void CPindralMappingProbelMatrixView::Fill(CListCtrl& list, bool bInputs) {
  list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  list.InsertColumn(0, bInputs ? "Probel Input" : "Probel Output", LVCFMT_LEFT, 62);
  list.InsertColumn(1, bInputs ? "Input" : "Output", LVCFMT_LEFT, 60);
  list.InsertColumn(2, "Level", LVCFMT_LEFT, 36);
  list.InsertColumn(3, "Matrix", LVCFMT_LEFT, 90);
  std::vector<Line> lines;
  std::set<int> used;
  // Entry k of the mapping belongs to the component's port k, and the value there is the Probel
  // port. Port numbers count from 0, so with first 16 and k 0 the line reads Input 17.
  auto addComponent = [&](const CNX_Component& c) {
    std::vector<WORD> ports, boards;
    if (bInputs)
      c.GetInputMapping(ports, boards);
    else
      c.GetOutputMapping(ports, boards);
    const int first = bInputs ? c.GetFirstInput() : c.GetFirstOutput();
    for (size_t k = 0; k < ports.size(); ++k) {
      Line line{ports[k], "", "", c.GetName()};
      line.port.Format(bInputs ? "Input %d" : "Output %d", first + static_cast<int>(k) + 1);
      line.level.Format("%d", c.GetLevel());
      lines.push_back(line);
      used.insert(ports[k]);
    }
  };
  if (m_nMode == kDetected) {
    for (int i = 0; m_pDetected && i < m_pDetected->GetCount(); ++i)
      if (const CNX_Matrix* pMatrix = m_pDetected->GetMatrix(i))
        if (const CNX_Component* pFirst = FirstOf(pMatrix->GetComponentManager())) addComponent(*pFirst);
  } else {
    for (const CMatrixDisplayInfo* pRow : m_rows)
      if (const CNX_Component* pFirst = pRow ? FirstOf(pRow->GetComponentManager()) : nullptr) addComponent(*pFirst);
    // Probel ports of the page that no component claimed still get a line. With stored inputs 0, 1
    // and 2 and a row using 0 and 2, only 1 is added here, with dashes.
    for (WORD v : bInputs ? m_inputs : m_outputs)
      if (!used.count(v)) lines.push_back({v, "---", "---", "---"});
  }
  // Sorting by the stored number, not by its text, keeps 10 after 9. A Probel port used by two
  // matrices has two lines, and the stable sort leaves them in matrix order.
  std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.value < b.value; });
  for (const Line& line : lines) {
    const int row = list.InsertItem(list.GetItemCount(), probel::FormatStoredValue(line.value, m_nProtocol));
    list.SetItemText(row, 1, line.port);
    list.SetItemText(row, 2, line.level);
    list.SetItemText(row, 3, line.matrix);
  }
}
