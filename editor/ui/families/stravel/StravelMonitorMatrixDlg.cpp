#include "editor/ui/families/stravel/StravelMonitorMatrixDlg.h"

#include <algorithm>
#include <cstdlib>

#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "editor/widgets/ButtonST.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/Wnd.h"

IMPLEMENT_DYNAMIC(CStravelMonitorMatrixDlg, CDialog)

namespace {

using PropDlg = CStravelMonitorMatrixDlg;

const DialogTemplate& PropertiesTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      PropDlg::IDD,
      "Monitor Matrix Properties",
      250,
      230,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("Level:", IDC_STATIC, 7, 9, 40, 9),
          COMBOBOX(PropDlg::IDC_LEVEL, 60, 7, 50, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          PUSHBUTTON("Color...", PropDlg::IDC_COLOR, 130, 7, 50, 14, WS_TABSTOP),
          LTEXT("Input Offset:", IDC_STATIC, 7, 27, 50, 9),
          EDITTEXT(PropDlg::IDC_INPUT_OFFSET, 60, 25, 50, 12, ES_NUMBER | WS_TABSTOP),
          LTEXT("Output Offset:", IDC_STATIC, 130, 27, 50, 9),
          EDITTEXT(PropDlg::IDC_OUTPUT_OFFSET, 186, 25, 50, 12, ES_NUMBER | WS_TABSTOP),
          GROUPBOX("On-Download Initial Source", IDC_STATIC, 7, 42, 236, 26),
          AUTORADIOBUTTON("Best Guess", PropDlg::IDC_BEST_GUESS, 14, 53, 60, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("Disconnect", PropDlg::IDC_DISCONNECT, 90, 53, 60, 10),
          AUTORADIOBUTTON("First Source", PropDlg::IDC_FIRST_SOURCE, 166, 53, 70, 10),
          GROUPBOX("Component Inputs", IDC_STATIC, 7, 72, 236, 130),
          CONTROL("", PropDlg::IDC_INPUTS, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS | WS_BORDER | WS_TABSTOP, 14, 84, 222,
                  112),
          DEFPUSHBUTTON("OK", IDOK, 137, 209, 50, 14),
          PUSHBUTTON("Cancel", IDCANCEL, 193, 209, 50, 14),
      }};
  return t;
}

// The running start numbers of the cards of one type, in slot order.
void CardStarts(const CNX_AltrivonMatrixCardManager& cards, int nType, CWordArray& slots, CWordArray& counts,
                CWordArray& starts) {
  slots.RemoveAll();
  counts.RemoveAll();
  starts.RemoveAll();
  int running = 0;
  for (int slot = 0; slot < CNX_AltrivonMatrixCardManager::kPositions; ++slot) {
    const CNX_AltrivonMatrixCard* p = cards.FindCard(slot, nType);
    if (!p) continue;
    int ports = nType == CStravelRouter::kInputCard ? p->GetNumPhysIns() : p->GetNumPhysOuts();
    if (ports <= 0) ports = 8;
    slots.Add(static_cast<WORD>(slot));
    counts.Add(static_cast<WORD>(ports));
    starts.Add(static_cast<WORD>(running));
    running += ports;
  }
}

CString PhysicalText(int nKind, int nNumber) {
  CString text;
  switch (nKind) {
    case 1: text.Format("IN %d", nNumber); break;
    case 2: text.Format("OUT %d", nNumber); break;
    case 3: text.Format("MONITOR %d", nNumber); break;
    default: text.Format("%d", nNumber); break;
  }
  return text;
}

}  // namespace

CStravelMonitorMatrixDlg::CStravelMonitorMatrixDlg(BOOL bReadOnly, CMatrixDisplayInfo* pRow, CWnd* pParent)
    : CDialog(PropertiesTemplate(), pParent),
      m_pInputs(std::make_unique<CMatrixListCtrl>()),
      m_pColor(std::make_unique<CButtonST>()),
      m_bReadOnly(bReadOnly),
      m_pRow(pRow) {
  MapControl(EN_CHANGE, IDC_INPUT_OFFSET, [this] { OnInputOffsetChanged(); });
  MapControl(EN_CHANGE, IDC_OUTPUT_OFFSET, [this] { OnOutputOffsetChanged(); });
  MapCommand(IDC_COLOR, [this] { OnColor(); });
  MapCommand(IDC_BEST_GUESS, [this] { m_nInitSource = 2; });
  MapCommand(IDC_DISCONNECT, [this] { m_nInitSource = 0; });
  MapCommand(IDC_FIRST_SOURCE, [this] { m_nInitSource = 1; });
  MapMessage(WM_MATRIXLIST_GETCHOICES, &CStravelMonitorMatrixDlg::OnGetChoices);
  MapMessage(WM_MATRIXLIST_CELLEDITED, &CStravelMonitorMatrixDlg::OnInputEdited);
}

CStravelMonitorMatrixDlg::~CStravelMonitorMatrixDlg() = default;

void CStravelMonitorMatrixDlg::SetCards(const CNX_AltrivonMatrixCardManager& cards) {
  CardStarts(cards, CStravelRouter::kInputCard, m_inSlots, m_inCounts, m_inStarts);
  CardStarts(cards, CStravelRouter::kOutputCard, m_outSlots, m_outCounts, m_outStarts);
}

int CStravelMonitorMatrixDlg::GetCardStart(int nSlot, int nSide) const {
  const CWordArray* slots = nSide == 1 ? &m_inSlots : (nSide == 2 ? &m_outSlots : nullptr);
  const CWordArray* starts = nSide == 1 ? &m_inStarts : &m_outStarts;
  if (!slots) return 0;
  for (INT_PTR i = 0; i < slots->GetSize() && i < starts->GetSize(); ++i)
    if ((*slots)[i] == nSlot) return (*starts)[i];
  return 0;
}

void CStravelMonitorMatrixDlg::ComputePhysicalPorts() {
  m_physical.clear();
  if (!m_pRow) return;
  const auto& ports = m_pRow->GetInputPorts();
  const auto& boards = m_pRow->GetInputBoards();
  const auto& kinds = m_pRow->GetInputPortKinds();
  for (size_t i = 0; i < ports.size() && i < boards.size(); ++i)
    m_physical.push_back(ports[i] + GetCardStart(boards[i], i < kinds.size() ? kinds[i] : 1));
}

void CStravelMonitorMatrixDlg::FillInputList() {
  m_pInputs->DeleteAllInfos();
  ComputePhysicalPorts();
  const CNX_Component* c = m_pRow ? m_pRow->GetComponentManager()->GetComponent(0) : nullptr;
  if (!c) return;
  for (size_t i = 0; i < m_physical.size(); ++i) {
    int port = 0, board = 0, kind = 0;
    c->GetInputMappingEntry(static_cast<int>(i), port, board, kind);
    auto* row = new CMatrixDisplayInfo;
    row->SetRowID(static_cast<int>(i));
    row->SetFirstInput(c->GetFirstInput());
    row->SetSlot(board);
    row->SetPortInSlot(port);
    row->SetPhysicalPortKind(kind);
    row->SetPhysicalPort(GetCardStart(board, kind) + port);
    m_pInputs->AddInfo(row, TRUE);
  }
}

BOOL CStravelMonitorMatrixDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pInputs->SubclassDlgItem(IDC_INPUTS, this);
  m_pInputs->SetupColumns({kMatrixColInput, kMatrixColPhysicalKind},
                          {static_cast<WORD>(m_bReadOnly ? kMatrixEditText : kMatrixEditNone), kMatrixEditChoice}, 0);
  if (m_bReadOnly) m_pInputs->SetEditable(FALSE);
  CNX_Component* c = m_pRow ? m_pRow->GetComponentManager()->GetComponent(0) : nullptr;
  if (m_pRow && c) {
    m_nInitSource = m_pRow->GetAuxValue2();
    const int radio = m_nInitSource == 0 ? IDC_DISCONNECT : (m_nInitSource == 1 ? IDC_FIRST_SOURCE : IDC_BEST_GUESS);
    if (m_nInitSource != 0 && m_nInitSource != 1) m_nInitSource = 2;
    CheckRadioButton(IDC_BEST_GUESS, IDC_FIRST_SOURCE, radio);
    FillInputList();
    CString caption;
    caption.Format("Monitor Matrix - [%s]", c->GetName().GetString());
    SetWindowText(caption);
    auto* pLevel = static_cast<CComboBox*>(GetDlgItem(IDC_LEVEL));
    int chosen = -1;
    for (int level = 0; level < 16; ++level) {
      CString text;
      text.Format("%d", level);
      const int item = pLevel->AddString(text);
      pLevel->SetItemData(item, static_cast<DWORD_PTR>(level));
      if (level == c->GetLevel()) chosen = item;
    }
    // A level outside 0-15 leaves none selected (and OK keeps it).
    pLevel->SetCurSel(chosen);
    m_color = c->GetColor();
    m_pColor->AttachColorButton(this, IDC_COLOR, m_color);
    for (int id : {IDC_INPUT_OFFSET, IDC_OUTPUT_OFFSET}) static_cast<CEdit*>(GetDlgItem(id))->SetLimitText(4);
    m_bClamping = true;
    SetDlgItemInt(IDC_INPUT_OFFSET, static_cast<UINT>(c->GetFirstInput()), FALSE);
    SetDlgItemInt(IDC_OUTPUT_OFFSET, static_cast<UINT>(c->GetFirstOutput()), FALSE);
    m_bClamping = false;
  }
  if (m_bReadOnly) {
    for (int id : {IDC_LEVEL, IDC_COLOR, IDC_INPUT_OFFSET, IDC_OUTPUT_OFFSET, IDC_BEST_GUESS, IDC_DISCONNECT,
                   IDC_FIRST_SOURCE})
      if (CWnd* p = GetDlgItem(id)) p->EnableWindow(FALSE);
    if (CWnd* p = GetDlgItem(IDOK)) p->ShowWindow(SW_HIDE);
    SetDlgItemText(IDCANCEL, "OK");
  }
  return TRUE;
}

int CStravelMonitorMatrixDlg::ReadOffset(CWnd* pEdit) {
  if (!pEdit) return 0;
  CString text;
  pEdit->GetWindowText(text);
  return std::atoi(text);
}

void CStravelMonitorMatrixDlg::OnInputOffsetChanged() {
  if (m_bClamping) return;
  int value = ReadOffset(GetDlgItem(IDC_INPUT_OFFSET));
  if (value > kMaxOffset) {
    value = kMaxOffset;
    m_bClamping = true;
    SetDlgItemText(IDC_INPUT_OFFSET, "8191");
    m_bClamping = false;
  }
  for (int i = 0; i < m_pInputs->GetInfoCount(); ++i)
    if (CMatrixDisplayInfo* p = m_pInputs->GetInfoAt(i)) p->SetFirstInput(value);
  m_pInputs->RefreshColumn(kMatrixColInput);
}

void CStravelMonitorMatrixDlg::OnOutputOffsetChanged() {
  if (m_bClamping) return;
  if (ReadOffset(GetDlgItem(IDC_OUTPUT_OFFSET)) > kMaxOffset) {
    m_bClamping = true;
    SetDlgItemText(IDC_OUTPUT_OFFSET, "8191");
    m_bClamping = false;
  }
}

void CStravelMonitorMatrixDlg::OnColor() {
  CColorDialog dlg(m_color, CC_FULLOPEN, this);
  if (dlg.DoModal() != IDOK) return;
  m_color = dlg.GetColor();
  if (m_pColor->GetSafeHwnd()) m_pColor->SetBackColor(m_color);
}

LRESULT CStravelMonitorMatrixDlg::OnGetChoices(WPARAM wParam, LPARAM lParam) {
  auto* pChoices = reinterpret_cast<CStringList*>(lParam);
  if (!pChoices) return 1;
  pChoices->RemoveAll();
  CWnd* pFocus = CWnd::GetFocus();
  if (!pFocus || (pFocus != this && !IsChild(pFocus)) || !m_pRow || wParam != kMatrixColPhysicalKind) return 1;
  const auto& kinds = m_pRow->GetInputPortKinds();
  for (size_t i = 0; i < m_physical.size(); ++i)
    pChoices->AddTail(PhysicalText(i < kinds.size() ? kinds[i] : 0, m_physical[i] + 1));
  return 1;
}

LRESULT CStravelMonitorMatrixDlg::OnInputEdited(WPARAM wParam, LPARAM lParam) {
  auto* pInfo = reinterpret_cast<NMLVDISPINFO*>(lParam);
  if (wParam != IDC_INPUTS || !pInfo || !pInfo->item.pszText) return 1;
  if (m_pInputs->GetColumnID(pInfo->item.iSubItem) != kMatrixColPhysicalKind) return 1;
  const int nRow = pInfo->item.iItem;
  auto* edited = nRow >= 0 && nRow < m_pInputs->GetItemCount()
                     ? reinterpret_cast<CMatrixDisplayInfo*>(m_pInputs->GetItemData(nRow))
                     : nullptr;
  if (!edited) return 1;
  const CString text = pInfo->item.pszText;
  int kind = 0, number = 0;
  if (text.Find("IN ") == 0) {
    kind = 1;
    number = std::atoi(text.Mid(3));
  } else if (text.Find("OUT ") == 0) {
    kind = 2;
    number = std::atoi(text.Mid(4));
  } else if (text.Find("MONITOR ") == 0) {
    kind = 3;
    number = std::atoi(text.Mid(8));
  } else {
    number = std::atoi(text);
  }
  // A port that no input holds changes nothing.
  for (int i = 0; i < m_pInputs->GetItemCount(); ++i) {
    auto* other = reinterpret_cast<CMatrixDisplayInfo*>(m_pInputs->GetItemData(i));
    if (!other || other->GetPhysicalPortKind() != kind || other->GetPhysicalPort() + 1 != number) continue;
    if (other != edited) {
      const int board = other->GetSlot(), port = other->GetPortInSlot();
      other->SetSlot(edited->GetSlot());
      other->SetPortInSlot(edited->GetPortInSlot());
      other->SetPhysicalPortKind(edited->GetPhysicalPortKind());
      other->SetPhysicalPort(edited->GetPhysicalPort());
      edited->SetSlot(board);
      edited->SetPortInSlot(port);
      edited->SetPhysicalPortKind(kind);
      edited->SetPhysicalPort(number - 1);
    }
    break;
  }
  m_pInputs->RefreshColumn(kMatrixColPhysicalKind);
  return 1;
}

void CStravelMonitorMatrixDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  CNX_Component* c = m_pRow ? m_pRow->GetComponentManager()->GetComponent(0) : nullptr;
  if (c) {
    c->SetColor(m_color);
    auto* pLevel = static_cast<CComboBox*>(GetDlgItem(IDC_LEVEL));
    if (pLevel->GetCurSel() != CB_ERR) c->SetLevel(static_cast<int>(pLevel->GetItemData(pLevel->GetCurSel())));
    c->SetFirstInput(std::min(ReadOffset(GetDlgItem(IDC_INPUT_OFFSET)), kMaxOffset));
    c->SetFirstOutput(std::min(ReadOffset(GetDlgItem(IDC_OUTPUT_OFFSET)), kMaxOffset));
    for (int i = 0; i < m_pInputs->GetItemCount(); ++i)
      if (auto* p = reinterpret_cast<CMatrixDisplayInfo*>(m_pInputs->GetItemData(i)))
        c->SetInputMappingEntry(p->GetRowID(), p->GetPortInSlot(), p->GetSlot(), p->GetPhysicalPortKind());
    m_pRow->SetAuxValue2(m_nInitSource);
  }
  CDialog::OnOK();
}
