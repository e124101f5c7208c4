#include "editor/ui/families/pindral/PindralMappingProbelMatrixEdit.h"

#include <algorithm>
#include <cstdlib>

#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/families/stravel/StravelTypeHelper.h"
#include "editor/ui/families/pindral/ProbelPortValues.h"
#include "editor/widgets/ButtonST.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CPindralMappingProbelMatrixEdit, CHelpTopicDialog)

namespace {

using MatrixEdit = CPindralMappingProbelMatrixEdit;

constexpr int kMaxOffset = 8191;

struct FormatChoice {
  const char* name;
  int type;
};
constexpr FormatChoice kFormats[] = {{"HD-SDI", 9}, {"SD-SDI", 4},       {"Analog Video", 0},
                                     {"AES", 2},    {"Analog Audio", 6}, {"Optical", 5}};

const DialogTemplate& EditTemplate() {
  using namespace dlg;
  constexpr DWORD kPorts = LVS_REPORT | LVS_EDITLABELS | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
  static const DialogTemplate t{
      MatrixEdit::IDD,
      "Edit Matrix",
      330,
      250,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("Name:", IDC_STATIC, 7, 9, 40, 9),
          EDITTEXT(MatrixEdit::IDC_NAME, 50, 7, 110, 12, ES_AUTOHSCROLL | WS_TABSTOP),
          PUSHBUTTON("Color...", MatrixEdit::IDC_COLOR, 166, 6, 50, 14, WS_TABSTOP),
          LTEXT("Level:", IDC_STATIC, 224, 9, 30, 9),
          COMBOBOX(MatrixEdit::IDC_LEVEL, 256, 7, 66, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          LTEXT("Please specify matrix size from 2x1 to 0x0:", MatrixEdit::IDC_SIZE_LABEL, 7, 27, 200, 9),
          EDITTEXT(MatrixEdit::IDC_INPUT_COUNT, 7, 39, 30, 12, ES_AUTOHSCROLL | WS_TABSTOP),
          CTEXT("x", IDC_STATIC, 38, 41, 10, 9),
          EDITTEXT(MatrixEdit::IDC_OUTPUT_COUNT, 49, 39, 30, 12, ES_AUTOHSCROLL | WS_TABSTOP),
          LTEXT("Format:", IDC_STATIC, 224, 41, 30, 9),
          COMBOBOX(MatrixEdit::IDC_FORMAT, 256, 39, 66, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          LTEXT("Input Offset:", IDC_STATIC, 7, 59, 50, 9),
          EDITTEXT(MatrixEdit::IDC_INPUT_OFFSET, 60, 57, 30, 12, ES_AUTOHSCROLL | WS_TABSTOP),
          LTEXT("Output Offset:", IDC_STATIC, 168, 59, 50, 9),
          EDITTEXT(MatrixEdit::IDC_OUTPUT_OFFSET, 222, 57, 30, 12, ES_AUTOHSCROLL | WS_TABSTOP),
          GROUPBOX("Inputs", IDC_STATIC, 7, 75, 154, 148),
          CONTROL("", MatrixEdit::IDC_INPUT_PORTS, WC_LISTVIEW, kPorts, 14, 87, 140, 130),
          GROUPBOX("Outputs", IDC_STATIC, 168, 75, 154, 148),
          CONTROL("", MatrixEdit::IDC_OUTPUT_PORTS, WC_LISTVIEW, kPorts, 175, 87, 140, 130),
          DEFPUSHBUTTON("OK", IDOK, 216, 230, 50, 14, WS_TABSTOP),
          PUSHBUTTON("Cancel", IDCANCEL, 272, 230, 50, 14, WS_TABSTOP),
      }};
  return t;
}

std::vector<WORD> Mapping(const CMatrixDisplayInfo& row, bool bInputs) {
  std::vector<WORD> ports, boards;
  if (const CNX_Component* pFirst = probel::FirstComponent(row)) {
    if (bInputs)
      pFirst->GetInputMapping(ports, boards);
    else
      pFirst->GetOutputMapping(ports, boards);
  }
  return ports;
}

void StoreMapping(CMatrixDisplayInfo& row, bool bInputs, const std::vector<WORD>& ports) {
  const std::vector<WORD> zeros(ports.size(), 0);
  CNX_Component* pFirst = probel::FirstComponent(row);
  if (bInputs) {
    if (pFirst) pFirst->SetInputMappings(ports, zeros);
    row.SetInputMap(ports, zeros);
  } else {
    if (pFirst) pFirst->SetOutputMappings(ports, zeros);
    row.SetOutputMap(ports, zeros);
  }
}

int ReadInt(CWnd& d, int id) {
  CString text;
  d.GetDlgItemText(id, text);
  return std::atoi(text);
}

}  // namespace

CPindralMappingProbelMatrixEdit::CPindralMappingProbelMatrixEdit(CMatrixDisplayInfo* pRow, int nProtocol, CWnd* pParent)
    : CHelpTopicDialog(EditTemplate(), pParent, 44),
      m_pRow(pRow),
      m_nProtocol(nProtocol),
      m_pColor(std::make_unique<CButtonST>()) {
  MapCommand(IDC_COLOR, &MatrixEdit::OnColor);
  for (Side* pSide : {&m_in, &m_out}) {
    MapControl(EN_CHANGE, static_cast<UINT>(pSide->offsetId), std::function<void()>([this, pSide] { OnOffsetChange(*pSide); }));
    MapControl(EN_CHANGE, static_cast<UINT>(pSide->countId), std::function<void()>([this, pSide] { OnCountChange(*pSide); }));
    MapControl(EN_KILLFOCUS, static_cast<UINT>(pSide->countId), std::function<void()>([this, pSide] { Resize(*pSide); }));
  }
  MapMessage(WM_MATRIXLIST_GETCHOICES, &MatrixEdit::OnGetChoices);
  MapMessage(WM_MATRIXLIST_CELLEDITED, &MatrixEdit::OnCellEdited);
}

CPindralMappingProbelMatrixEdit::~CPindralMappingProbelMatrixEdit() = default;

void CPindralMappingProbelMatrixEdit::SetProbelLists(const std::vector<WORD>& inputs, const std::vector<WORD>& outputs) {
  m_in.probel = inputs;
  m_out.probel = outputs;
}

BOOL CPindralMappingProbelMatrixEdit::OnInitDialog() {
  m_bFilling = true;
  CHelpTopicDialog::OnInitDialog();
  SetWindowText(m_strCaption);
  CString label;
  label.Format("Please specify matrix size from 2x1 to %dx%d:", static_cast<int>(m_in.probel.size()),
               static_cast<int>(m_out.probel.size()));
  SetDlgItemText(IDC_SIZE_LABEL, label);
  const CNX_Component* pFirst = probel::FirstComponent(*m_pRow);
  static_cast<CEdit*>(GetDlgItem(IDC_NAME))->SetLimitText(19);
  SetDlgItemText(IDC_NAME, pFirst ? pFirst->GetName() : m_pRow->GetName());
  m_color = pFirst ? pFirst->GetColor() : m_pRow->GetColor();
  m_pColor->AttachColorButton(this, IDC_COLOR, m_color);
  auto* pLevels = static_cast<CComboBox*>(GetDlgItem(IDC_LEVEL));
  const int level = pFirst ? pFirst->GetLevel() : m_pRow->GetLevel();
  for (int n = 0; n < 16; ++n) {
    CString text;
    text.Format("%d", n);
    const int at = pLevels->AddString(text);
    pLevels->SetItemData(at, static_cast<DWORD_PTR>(n));
    if (n == level) pLevels->SetCurSel(at);
  }
  auto* pFormats = static_cast<CComboBox*>(GetDlgItem(IDC_FORMAT));
  for (const FormatChoice& f : kFormats) {
    const int at = pFormats->AddString(f.name);
    pFormats->SetItemData(at, static_cast<DWORD_PTR>(f.type));
    if (f.type == m_pRow->GetFormat()) pFormats->SetCurSel(at);
  }
  for (Side* pSide : {&m_in, &m_out}) {
    static_cast<CEdit*>(GetDlgItem(pSide->countId))->SetLimitText(4);
    static_cast<CEdit*>(GetDlgItem(pSide->offsetId))->SetLimitText(4);
    pSide->list.SubclassDlgItem(static_cast<UINT>(pSide->listId), this);
    const bool bLevels = probel::HasLevels(m_nProtocol);
    const WORD probelColumn = pSide->bInputs ? (bLevels ? kMatrixColProbelIn : kMatrixColPhysical)
                                             : (bLevels ? kMatrixColProbelOut : kMatrixColPhysical2);
    pSide->list.SetupColumnsWithTitles({static_cast<WORD>(pSide->bInputs ? kMatrixColInput : kMatrixColOutput), probelColumn},
                                       {pSide->bInputs ? "Input" : "Output", pSide->bInputs ? "Probel Input" : "Probel Output"},
                                       {kMatrixEditNone, kMatrixEditChoice}, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    FillPorts(*pSide);
    const std::vector<WORD> ports = Mapping(*m_pRow, pSide->bInputs);
    pSide->nShownCount = static_cast<int>(ports.size());
    CString text;
    text.Format("%d", pSide->nShownCount);
    SetDlgItemText(pSide->countId, text);
    int offset = pSide->bInputs ? m_pRow->GetFirstInput() : m_pRow->GetFirstOutput();
    if (pFirst) offset = pSide->bInputs ? pFirst->GetFirstInput() : pFirst->GetFirstOutput();
    text.Format("%d", offset);
    SetDlgItemText(pSide->offsetId, text);
  }
  m_bFilling = false;
  return TRUE;
}

void CPindralMappingProbelMatrixEdit::FillPorts(Side& side) {
  side.list.DeleteAllInfos();
  const CNX_Component* pFirst = probel::FirstComponent(*m_pRow);
  int offset = side.bInputs ? m_pRow->GetFirstInput() : m_pRow->GetFirstOutput();
  if (pFirst) offset = side.bInputs ? pFirst->GetFirstInput() : pFirst->GetFirstOutput();
  const std::vector<WORD> ports = Mapping(*m_pRow, side.bInputs);
  for (size_t i = 0; i < ports.size(); ++i) AddPortRow(side, static_cast<int>(i), offset, ports[i], false);
}

void CPindralMappingProbelMatrixEdit::AddPortRow(Side& side, int nPosition, int nOffset, int nValue, bool bTaken) {
  auto* pPort = new CMatrixDisplayInfo;
  pPort->SetRowID(nPosition);
  pPort->SetFirstInput(nOffset);
  pPort->SetFirstOutput(nOffset);
  pPort->SetPhysicalPort(nValue);
  pPort->SetAuxValue1(bTaken ? 1 : 0);
  side.list.AddInfo(pPort, TRUE);
}

CMatrixDisplayInfo* CPindralMappingProbelMatrixEdit::PortAt(Side& side, int nPosition) {
  for (POSITION pos = side.list.GetHeadPosition(); pos;) {
    CMatrixDisplayInfo* pPort = side.list.GetNextInfo(pos);
    if (pPort->GetRowID() == nPosition) return pPort;
  }
  return nullptr;
}

const CMatrixDisplayInfo* CPindralMappingProbelMatrixEdit::FindHolder(const Side& side, int nValue, int& nPosition) const {
  for (const CMatrixDisplayInfo* pRow : m_rows) {
    if (!pRow || pRow->GetRowID() == m_pRow->GetRowID()) continue;
    const std::vector<WORD> ports = Mapping(*pRow, side.bInputs);
    auto it = std::find(ports.begin(), ports.end(), static_cast<WORD>(nValue));
    if (it != ports.end()) {
      nPosition = static_cast<int>(it - ports.begin());
      return pRow;
    }
  }
  return nullptr;
}

CPindralMappingProbelMatrixEdit::Exchange* CPindralMappingProbelMatrixEdit::FindTaking(Side& side, int nValue) {
  for (Exchange& e : side.exchanges)
    if (e.take == nValue) return &e;
  return nullptr;
}

CPindralMappingProbelMatrixEdit::Exchange* CPindralMappingProbelMatrixEdit::FindGiving(Side& side, int nValue) {
  for (Exchange& e : side.exchanges)
    if (e.give == nValue) return &e;
  return nullptr;
}

void CPindralMappingProbelMatrixEdit::DropTaking(Side& side, int nValue) {
  side.exchanges.erase(std::remove_if(side.exchanges.begin(), side.exchanges.end(),
                                      [nValue](const Exchange& e) { return e.take == nValue; }),
                       side.exchanges.end());
}

void CPindralMappingProbelMatrixEdit::OnOffsetChange(Side& side) {
  if (m_bFilling) return;
  CString text;
  GetDlgItemText(side.offsetId, text);
  int n = std::atoi(text);
  if (n < 0 || n > kMaxOffset) {
    n = n < 0 ? 0 : kMaxOffset;
    text.Format("%d", n);
    m_bFilling = true;
    SetDlgItemText(side.offsetId, text);
    m_bFilling = false;
  }
  bool bChanged = false;
  for (POSITION pos = side.list.GetHeadPosition(); pos;) {
    CMatrixDisplayInfo* pPort = side.list.GetNextInfo(pos);
    if (pPort->GetFirstInput() == n) continue;
    pPort->SetFirstInput(n);
    pPort->SetFirstOutput(n);
    bChanged = true;
  }
  if (bChanged) side.list.RefreshColumn(side.bInputs ? kMatrixColInput : kMatrixColOutput);
}

void CPindralMappingProbelMatrixEdit::OnCountChange(Side& side) {
  if (m_bFilling) return;
  CString text;
  GetDlgItemText(side.countId, text);
  if (text.IsEmpty()) return;  // being retyped
  const int n = std::atoi(text);
  const int most = static_cast<int>(side.probel.size());
  int fixed = n <= 0 ? 1 : n > most ? most : n;
  if (fixed == n) return;
  text.Format("%d", fixed);
  m_bFilling = true;
  SetDlgItemText(side.countId, text);
  m_bFilling = false;
}

void CPindralMappingProbelMatrixEdit::Resize(Side& side) {
  const int count = ReadInt(*this, side.countId);
  if (count <= 0) return;
  const int old = side.list.GetInfoCount();
  if (count < old) {
    for (int position = old - 1; position >= count; --position) {
      CMatrixDisplayInfo* pPort = PortAt(side, position);
      if (!pPort) continue;
      // What was taken goes back: the other matrix keeps its value.
      if (pPort->GetAuxValue1() == 1) DropTaking(side, pPort->GetPhysicalPort());
      side.list.DeleteInfo(position);
    }
    side.list.RebuildRows();
    return;
  }
  if (count == old) return;
  std::set<int> held;
  for (POSITION pos = side.list.GetHeadPosition(); pos;) held.insert(side.list.GetNextInfo(pos)->GetPhysicalPort());
  const int offset = ReadInt(*this, side.offsetId);
  int position = old;
  for (WORD v : side.probel) {
    if (position >= count) break;
    if (held.count(v)) continue;
    bool bTaken = false;
    if (Exchange* pGiving = FindGiving(side, v)) {
      pGiving->give = -1;
    } else {
      int at = 0;
      if (const CMatrixDisplayInfo* pHolder = FindHolder(side, v, at)) {
        bTaken = true;
        side.exchanges.push_back({-1, v, at, pHolder->GetRowID(), pHolder->GetName()});
      }
    }
    AddPortRow(side, position++, offset, v, bTaken);
  }
}

void CPindralMappingProbelMatrixEdit::ChooseValue(Side& side, CMatrixDisplayInfo& port, int nValue) {
  const int w = port.GetPhysicalPort();
  if (nValue == w) return;
  for (POSITION pos = side.list.GetHeadPosition(); pos;) {
    CMatrixDisplayInfo* pOther = side.list.GetNextInfo(pos);
    if (pOther == &port || pOther->GetPhysicalPort() != nValue) continue;
    // Within the matrix the two ports swap, taken marks and all.
    const int takenA = port.GetAuxValue1(), takenB = pOther->GetAuxValue1();
    Exchange* pA = takenA == 1 ? FindTaking(side, w) : nullptr;
    Exchange* pB = takenB == 1 ? FindTaking(side, nValue) : nullptr;
    if (pA && pB) std::swap(pA->give, pB->give);
    port.SetPhysicalPort(nValue);
    pOther->SetPhysicalPort(w);
    port.SetAuxValue1(takenB);
    pOther->SetAuxValue1(takenA);
    side.list.RebuildRows();
    return;
  }
  int giveUp = w;
  if (port.GetAuxValue1() == 1) {
    if (Exchange* pOwn = FindTaking(side, w)) giveUp = pOwn->give;
    DropTaking(side, w);
  }
  port.SetPhysicalPort(nValue);
  int at = 0;
  if (const CMatrixDisplayInfo* pHolder = FindHolder(side, nValue, at)) {
    port.SetAuxValue1(1);
    side.exchanges.push_back({giveUp, nValue, at, pHolder->GetRowID(), pHolder->GetName()});
  } else {
    port.SetAuxValue1(0);
    if (Exchange* pGiving = FindGiving(side, nValue)) pGiving->give = giveUp;
  }
  side.list.RebuildRows();
}

LRESULT CPindralMappingProbelMatrixEdit::OnGetChoices(WPARAM wParam, LPARAM lParam) {
  auto* pChoices = reinterpret_cast<CStringList*>(lParam);
  if (!pChoices) return 0;
  const int column = static_cast<int>(wParam);
  const Side& side = column == kMatrixColProbelIn || column == kMatrixColPhysical ? m_in : m_out;
  CMatrixDisplayInfo probe;
  for (WORD v : side.probel) {
    probe.SetPhysicalPort(v);
    pChoices->AddTail(CMatrixListCtrl::FormatCell(probe, column));
  }
  return 0;
}

LRESULT CPindralMappingProbelMatrixEdit::OnCellEdited(WPARAM wParam, LPARAM lParam) {
  auto* pInfo = reinterpret_cast<NMLVDISPINFO*>(lParam);
  if (!pInfo || !pInfo->item.pszText) return 0;
  Side& side = SideOf(static_cast<int>(wParam));
  const int row = pInfo->item.iItem;
  if (row < 0 || row >= side.list.GetItemCount()) return 0;
  auto* pPort = reinterpret_cast<CMatrixDisplayInfo*>(side.list.GetItemData(row));
  const int value = probel::ParseStoredValue(pInfo->item.pszText);
  if (pPort && value >= 0) ChooseValue(side, *pPort, value);
  return 0;
}

void CPindralMappingProbelMatrixEdit::OnColor() {
  CColorDialog dlg(m_color, CC_FULLOPEN, this);
  if (dlg.DoModal() != IDOK) return;
  m_color = dlg.GetColor();
  if (m_pColor->GetSafeHwnd()) m_pColor->SetBackColor(m_color);
}

void CPindralMappingProbelMatrixEdit::ApplyExchanges(Side& side) {
  for (CMatrixDisplayInfo* pRow : m_rows) {
    if (!pRow || pRow->GetRowID() == m_pRow->GetRowID()) continue;
    std::vector<WORD> ports = Mapping(*pRow, side.bInputs);
    bool bReceived = false;
    for (const Exchange& e : side.exchanges) {
      if (e.rowId != pRow->GetRowID() || e.position < 0 || e.position >= static_cast<int>(ports.size())) continue;
      ports[static_cast<size_t>(e.position)] = e.give < 0 ? 0xFFFF : static_cast<WORD>(e.give);
      bReceived = true;
    }
    if (!bReceived) continue;
    StoreMapping(*pRow, side.bInputs, ports);
    if (side.bInputs)
      pRow->SetInputCount(static_cast<int>(ports.size()));
    else
      pRow->SetOutputCount(static_cast<int>(ports.size()));
    m_modified.insert(pRow->GetRowID());
  }
}

void CPindralMappingProbelMatrixEdit::OnOK() {
  if (ReadInt(*this, IDC_INPUT_COUNT) <= 1) {
    MessageBox("Please specify the matrix size at least 2x1 or greater.", "Edit Matrix", MB_OK | MB_ICONWARNING);
    return;
  }
  // A count typed without leaving its box still counts.
  Resize(m_in);
  Resize(m_out);
  CString name;
  GetDlgItemText(IDC_NAME, name);
  CNX_Component* pFirst = probel::FirstComponent(*m_pRow);
  m_pRow->SetName(name);
  if (pFirst) {
    pFirst->SetName(name);
    pFirst->SetColor(m_color);
  }
  auto* pFormats = static_cast<CComboBox*>(GetDlgItem(IDC_FORMAT));
  if (pFormats->GetCurSel() >= 0) m_pRow->SetFormat(static_cast<int>(pFormats->GetItemData(pFormats->GetCurSel())));
  auto* pLevels = static_cast<CComboBox*>(GetDlgItem(IDC_LEVEL));
  if (pLevels->GetCurSel() >= 0) {
    const int level = static_cast<int>(pLevels->GetItemData(pLevels->GetCurSel()));
    m_pRow->SetLevel(level);
    if (pFirst) pFirst->SetLevel(level);
  }
  for (Side* pSide : {&m_in, &m_out}) {
    const int offset = ReadInt(*this, pSide->offsetId);
    std::vector<WORD> ports(static_cast<size_t>(pSide->list.GetInfoCount()), 0xFFFF);
    for (POSITION pos = pSide->list.GetHeadPosition(); pos;) {
      const CMatrixDisplayInfo* pPort = pSide->list.GetNextInfo(pos);
      if (pPort->GetRowID() >= 0 && pPort->GetRowID() < static_cast<int>(ports.size()))
        ports[static_cast<size_t>(pPort->GetRowID())] = static_cast<WORD>(pPort->GetPhysicalPort());
    }
    StoreMapping(*m_pRow, pSide->bInputs, ports);
    if (pSide->bInputs) {
      m_pRow->SetFirstInput(offset);
      m_pRow->SetInputCount(static_cast<int>(ports.size()));
      if (pFirst) pFirst->SetFirstInput(offset);
    } else {
      m_pRow->SetFirstOutput(offset);
      m_pRow->SetOutputCount(static_cast<int>(ports.size()));
      if (pFirst) pFirst->SetFirstOutput(offset);
    }
  }
  if (pFirst) {
    const CStravelTypeHelper types(m_pRow->GetFormat());
    pFirst->SetSignalTypes(types.GetInputSignalType(), types.GetOutputSignalType());
  }
  ApplyExchanges(m_in);
  ApplyExchanges(m_out);
  m_in.exchanges.clear();
  m_out.exchanges.clear();
  CHelpTopicDialog::OnOK();
}

void CPindralMappingProbelMatrixEdit::OnCancel() {
  m_in.exchanges.clear();
  m_out.exchanges.clear();
  CHelpTopicDialog::OnCancel();
}
