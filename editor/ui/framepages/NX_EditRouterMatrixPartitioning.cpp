#include "editor/ui/framepages/NX_EditRouterMatrixPartitioning.h"

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/frames/FrameHelp.h"
#include "editor/ui/framepages/FramePageSheet.h"
#include "editor/ui/framepages/FramePageSupport.h"
#include "editor/ui/framepages/NX_MatrixPartitionContiguousGui.h"
#include "editor/ui/framepages/NX_MatrixPartitionRGBGui.h"
#include "editor/ui/framepages/NX_MatrixPartitionWildGui.h"
#include "editor/widgets/CheckSpinEditRange.h"
#include "editor/widgets/CustomButton.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Icons.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNCREATE(CNX_EditRouterMatrixPartitioning, CPropertyPage)

using PartitionPage = CNX_EditRouterMatrixPartitioning;
namespace fp = framepages;

const char* const CNX_EditRouterMatrixPartitioning::kTypeNames[7] = {
    "None", "RGB/Stereo", "Contiguous", "Wild", "Shared Inputs", "Mono Breakaway", "Stereo Breakaway"};

namespace {

constexpr int kWildType = 3;
constexpr COLORREF kEditorSelection = 0xFA0000;

constexpr const char* kCountQuestion =
    "Warning!  Changing the number of Components will reset your configuration resulting in the loss of any changes "
    "you have made to the components.  Continue?";
constexpr const char* kTypeQuestion =
    "Warning!  Changing the partitioning type will reset your configuration resulting in the loss of any changes you "
    "have made to the components.  Continue?";
constexpr const char* kBadName = "Component name cannot contain ~, \\, or any non-printable ASCII characters.";

const DialogTemplate& PartitioningTemplate() {
  using namespace dlg;
  constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
  constexpr DWORD kSpin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS;
  constexpr int x = 240, box = 316;
  static const DialogTemplate t{
      PartitionPage::IDD,
      "Partitioning",
      420,
      250,
      WS_CHILD | WS_CAPTION,
      {
          LTEXT("Matrix Partitioning Type:", 440, 7, 9, 90, 9),
          COMBOBOX(PartitionPage::IDC_TYPE, 100, 7, 90, 100, kList),
          LTEXT("Number of Components:", 441, 7, 27, 90, 9),
          COMBOBOX(PartitionPage::IDC_COUNT, 100, 25, 50, 120, kList),
          LTEXT("You have selected none partitioning.  Click back over to the Edit Matrix Tab to edit this matrix.",
                PartitionPage::IDC_NONE_TEXT, 7, 70, 200, 30),
          GROUPBOX("Component Properties", PartitionPage::IDC_GROUP, 232, 5, 181, 196),
          LTEXT("Component Size:", PartitionPage::IDC_SIZE_LABEL, x, 22, 72, 9),
          EDITTEXT(PartitionPage::IDC_SIZE, box, 20, 60, 12, ES_READONLY | WS_BORDER),
          LTEXT("Number of Inputs:", PartitionPage::IDC_INPUTS_LABEL, x, 22, 72, 9),
          EDITTEXT(PartitionPage::IDC_INPUTS, box, 20, 40, 12, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
          CONTROL("", PartitionPage::IDC_INPUTS_SPIN, UPDOWN_CLASS, kSpin, box + 40, 20, 10, 12),
          LTEXT("Outputs", PartitionPage::IDC_OUTPUTS_LABEL, x, 40, 72, 9),
          EDITTEXT(PartitionPage::IDC_OUTPUTS, box, 38, 40, 12, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
          CONTROL("", PartitionPage::IDC_OUTPUTS_SPIN, UPDOWN_CLASS, kSpin, box + 40, 38, 10, 12),
          LTEXT("Level:", 422, x, 60, 72, 9),
          COMBOBOX(PartitionPage::IDC_LEVEL, box, 58, 50, 120, kList),
          LTEXT("First Destination:", 423, x, 80, 72, 9),
          COMBOBOX(PartitionPage::IDC_FIRST_DESTINATION, box, 78, 50, 120, kList),
          LTEXT("First Source:", 424, x, 100, 72, 9),
          COMBOBOX(PartitionPage::IDC_FIRST_SOURCE, box, 98, 50, 120, kList),
          LTEXT("Signal Type:", PartitionPage::IDC_SIGNAL_LABEL, x, 120, 72, 9),
          COMBOBOX(PartitionPage::IDC_SIGNAL_TYPE, box, 118, 90, 120, kList),
          LTEXT("Name:", 428, x, 140, 72, 9),
          EDITTEXT(PartitionPage::IDC_NAME, x, 152, 80, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
          LTEXT("Note:  To see how the components are mapped to physical inputs and outputs you must go to the main "
                "window and select either the Sources or Destinations buttons.",
                446, 232, 206, 181, 36),
      }};
  return t;
}

}  // namespace

CNX_EditRouterMatrixPartitioning::CNX_EditRouterMatrixPartitioning()
    : CPropertyPage(PartitioningTemplate()),
      m_pRGB(std::make_unique<CNX_MatrixPartitionRGBGui>()),
      m_pContiguous(std::make_unique<CNX_MatrixPartitionContiguousGui>()),
      m_pWild(std::make_unique<CNX_MatrixPartitionWildGui>()),
      m_pColor(std::make_unique<CCustomButton>()) {
  MapControl(EN_CHANGE, IDC_NAME, &PartitionPage::OnNameChanged);
  MapControl(CBN_SELCHANGE, IDC_LEVEL, &PartitionPage::OnLevelChanged);
  MapControl(CBN_SELCHANGE, IDC_FIRST_SOURCE, std::function<void()>([this] { OnOffsetChanged(true); }));
  MapControl(CBN_SELCHANGE, IDC_FIRST_DESTINATION, std::function<void()>([this] { OnOffsetChanged(false); }));
  MapControl(CBN_SELCHANGE, IDC_SIGNAL_TYPE, &PartitionPage::OnSignalChanged);
  MapControl(CBN_SELCHANGE, IDC_COUNT, &PartitionPage::OnCountChanged);
  MapControl(CBN_SELCHANGE, IDC_TYPE, &PartitionPage::OnTypeChanged);
  MapControl(BN_CLICKED, IDC_COLOR, &PartitionPage::OnColor);
  MapControl(BN_CLICKED, IDC_EDIT_PORTS, &PartitionPage::OnEditPorts);
  MapControl(EN_KILLFOCUS, IDC_INPUTS, std::function<void()>([this] { CheckCount(true); }));
  MapControl(EN_KILLFOCUS, IDC_OUTPUTS, std::function<void()>([this] { CheckCount(false); }));
  MapMessage(CNX_HotSpotManager::WM_HOTSPOT_SELECTED, [this](WPARAM w, LPARAM l) { return OnComponentChosen(w, l); });
  MapMessage(CNX_HotSpotManager::WM_HOTSPOT_LBUTTONDOWN, [this](WPARAM, LPARAM) -> LRESULT {
    RefreshComponentFields();
    return 0;
  });
  MapMessage(CNX_HotSpotManager::WM_HOTSPOT_TOOLTIP, [this](WPARAM w, LPARAM l) { return OnToolTip(w, l); });
  for (UINT message : {1524u, 1526u, 1527u, 1528u, 1531u})
    MapMessage(message, [](WPARAM, LPARAM) -> LRESULT { return 0; });
  MapMessage(WM_COMMANDHELP, [this](WPARAM, LPARAM) -> LRESULT {
    CComboBox* pType = Combo(IDC_TYPE);
    const int sel = pType && pType->GetSafeHwnd() ? pType->GetCurSel() : -1;
    const int type = sel >= 0 ? static_cast<int>(pType->GetItemData(sel)) : 0;
    if (type >= 1 && type <= 3) return ShowFrameHelp(275 + type);
    return ShowFrameHelp(dynamic_cast<CNX_FramePageSheet*>(GetParentSheet()) ? 727 : 729);
  });
}

CNX_EditRouterMatrixPartitioning::CNX_EditRouterMatrixPartitioning(CNX_RouterFrame* pFrame)
    : CNX_EditRouterMatrixPartitioning() {
  m_pFrame = pFrame;
  m_pEditPorts = std::make_unique<CCustomButton>();
  RecordCounts();
}

CNX_EditRouterMatrixPartitioning::~CNX_EditRouterMatrixPartitioning() = default;

void CNX_EditRouterMatrixPartitioning::SetFrame(CNX_RouterFrame* pFrame) {
  m_pFrame = pFrame;
  m_pMatrices = pFrame ? pFrame->GetMatrixManager() : nullptr;
}

void CNX_EditRouterMatrixPartitioning::RecordCounts() {
  m_recorded.clear();
  if (!m_pFrame) return;
  const CNX_MatrixManager* pMatrices = m_pFrame->GetMatrixManager();
  for (int m = 0; m < pMatrices->GetCount(); ++m) {
    const CNX_Matrix* pMatrix = pMatrices->GetMatrix(m);
    for (int c = 0; c < pMatrix->GetComponentCount(); ++c) {
      const CNX_Component* pComponent = pMatrix->GetComponent(c);
      m_recorded[{m, c}] = {pComponent->GetInputCount(), pComponent->GetOutputCount()};
    }
  }
}

CComboBox* CNX_EditRouterMatrixPartitioning::Combo(int nId) const { return static_cast<CComboBox*>(GetDlgItem(nId)); }
bool CNX_EditRouterMatrixPartitioning::IsAltrivon() const { return fp::IsAltrivon(m_pFrame); }
bool CNX_EditRouterMatrixPartitioning::IsMorvessa() const {
  return m_pFrame && m_pFrame->GetDeviceType() == fp::kMorvessaType;
}
int CNX_EditRouterMatrixPartitioning::Halves() const {
  return m_pMatrix && m_pMatrix->GetMatrixType() == fp::kAnalogStereo ? 2 : 1;
}

BOOL CNX_EditRouterMatrixPartitioning::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_nMaxComponents = fp::ReadPartitionSetting("MatrixPartitionSetting", "MaxNumComponents", 5);
  m_nLevelAdjust = fp::ReadPartitionSetting("LevelSetting", "LevelAdjust", 1);
  if (m_pFrame) m_pMatrices = m_pFrame->GetMatrixManager();
  static_cast<CEdit*>(GetDlgItem(IDC_NAME))->SetLimitText(fp::kNameLimit);

  CRect name;
  GetDlgItem(IDC_NAME)->GetWindowRect(&name);
  ScreenToClient(&name);
  m_pColor->Create(nullptr, "Color", WS_CHILD | WS_VISIBLE,
                   CRect(name.right + 10, name.top, name.right + 90, name.bottom), this, IDC_COLOR);
  m_pColor->SetText("Color");
  if (!m_pEditPorts) m_pEditPorts = std::make_unique<CCustomButton>();
  CRect signal;
  GetDlgItem(IDC_SIGNAL_TYPE)->GetWindowRect(&signal);
  ScreenToClient(&signal);
  const bool tall = m_pFrame && m_pFrame->GetFrameSize() == 5;
  m_pEditPorts->Create(nullptr, tall ? "Edit" : "Edit Ports", WS_CHILD,
                       CRect(signal.right - 80, signal.top, signal.right, signal.top + 22), this, IDC_EDIT_PORTS);
  m_pEditPorts->SetText(tall ? "Edit" : "Edit Ports");
  if (tall) SetDlgItemText(IDC_SIGNAL_LABEL, "I/O Signals:");

  CRect client;
  GetClientRect(&client);
  const CRect area(0, client.Height() / 5, client.Width() * 7 / 13, client.Height());
  LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  m_pRGB->Create(cls, "", WS_CHILD, area, this, IDC_RGB_EDITOR);
  m_pContiguous->Create(cls, "", WS_CHILD, area, this, IDC_CONTIGUOUS_EDITOR);
  m_pWild->CreateEditor(0, cls, "", WS_CHILD, area, this, IDC_WILD_EDITOR);
  m_pRGB->SetSelectionColor(kEditorSelection);
  m_pContiguous->SetSelectionColor(kEditorSelection);
  m_pWild->SetSelectionColor(kEditorSelection);
  for (CNX_HotSpotManager* editor : {static_cast<CNX_HotSpotManager*>(m_pRGB.get()),
                                     static_cast<CNX_HotSpotManager*>(m_pContiguous.get()),
                                     static_cast<CNX_HotSpotManager*>(m_pWild.get())}) {
    editor->SetEditMode(FALSE);
    editor->SetSelectionPenWidth(3);
    editor->SetSelectionMargin(editor == m_pRGB.get() ? 4 : -1);
    editor->SetPaintNotify(TRUE);
  }

  m_bSpinsReady = 0;
  auto* inputs = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_INPUTS_SPIN));
  inputs->SetBuddy(GetDlgItem(IDC_INPUTS));
  inputs->SetRange32(2, 8);
  inputs->SetBase(10);
  auto* outputs = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_OUTPUTS_SPIN));
  outputs->SetBuddy(GetDlgItem(IDC_OUTPUTS));
  outputs->SetRange32(IsMorvessa() ? 1 : 2, 8);
  outputs->SetBase(10);
  m_bSpinsReady = 1;
  m_bMayLeave = 1;
  return TRUE;
}

void CNX_EditRouterMatrixPartitioning::TakeMatrix() {
  m_pMatrix = m_pMatrices ? m_pMatrices->GetMatrix(m_pMatrices->GetSelectedIndex()) : nullptr;
}

void CNX_EditRouterMatrixPartitioning::GiveEditorsTheMatrix() {
  m_pRGB->SetMatrix(m_pMatrix);
  m_pContiguous->SetMatrix(m_pMatrix);
  m_pWild->SetMatrix(m_pMatrix);
}

void CNX_EditRouterMatrixPartitioning::SelectInEditors(int nIndex, BOOL bRedraw) {
  m_pRGB->SelectHotSpotById(nIndex, TRUE, bRedraw);
  m_pContiguous->SelectHotSpotById(nIndex, TRUE, bRedraw);
  m_pWild->SelectComponent(nIndex, TRUE, bRedraw);
}

void CNX_EditRouterMatrixPartitioning::MakeCurrent(int nPosition) {
  m_pComponent = m_pMatrix ? m_pMatrix->GetComponent(nPosition) : nullptr;
  m_nCurrentIndex = m_pComponent ? m_pComponent->GetIndex() : 0;
}

void CNX_EditRouterMatrixPartitioning::SetGroupTitle() {
  int position = 0;
  for (int k = 0; m_pMatrix && k < m_pMatrix->GetComponentCount(); ++k)
    if (m_pMatrix->GetComponent(k) == m_pComponent) position = k;
  CString title;
  title.Format("Component %d Properties", position + 1);
  SetDlgItemText(IDC_GROUP, title);
}

BOOL CNX_EditRouterMatrixPartitioning::OnSetActive() {
  if (m_bFirstActivation) {
    m_bFirstActivation = 0;
    int item = 0;
    if (auto* pAltrivon = dynamic_cast<CNX_AltrivonFrame*>(m_pFrame); pAltrivon && m_pMatrices) {
      int matrix = pAltrivon->GetEditSelectedMatrix();
      if (matrix < 0) matrix = m_pMatrices->GetSelectedIndex();
      CString name;
      name.Format("Matrix%d", matrix);
      m_pMatrices->SelectByName(name);
      item = pAltrivon->GetEditSelectedItem() < 0 ? 0 : pAltrivon->GetEditSelectedItem();
    } else if (m_pFrame) {
      m_pContiguous->SetAdvancedStyle(m_pFrame->GetControlStyle() == 2);
    }
    TakeMatrix();
    GiveEditorsTheMatrix();
    MakeCurrent(item);
    SelectInEditors(m_nCurrentIndex, TRUE);
  } else {
    TakeMatrix();
    GiveEditorsTheMatrix();
    MakeCurrent(0);
    SelectInEditors(m_nCurrentIndex, TRUE);
  }
  FillTypeAndCount();
  ShowTypeControls();
  SetGroupTitle();
  RefreshComponentFields();
  return CPropertyPage::OnSetActive();
}

void CNX_EditRouterMatrixPartitioning::FillTypeAndCount() {
  CComboBox* pType = Combo(IDC_TYPE);
  CComboBox* pCount = Combo(IDC_COUNT);
  pType->ResetContent();
  pCount->ResetContent();
  if (!m_pMatrix) return;
  const bool stereo = m_pMatrix->GetMatrixType() == fp::kAnalogStereo;
  const bool allTypes = IsAltrivon() ? !stereo : (m_pFrame->GetControlStyle() != 0 && !stereo);
  auto addType = [pType](int code) {
    const int item = pType->AddString(kTypeNames[code]);
    pType->SetItemData(item, static_cast<DWORD_PTR>(code));
  };
  if (allTypes) {
    for (int code = 0; code <= 3; ++code) addType(code);
  } else {
    addType(2);
  }
  int typeEntry = IsAltrivon() ? -1 : 0;
  for (int i = 0; i < pType->GetCount(); ++i)
    if (static_cast<int>(pType->GetItemData(i)) == m_pMatrix->GetPartitionType()) typeEntry = i;
  pType->SetCurSel(typeEntry);

  auto addCount = [pCount](int n) {
    CString text;
    text.Format("%d", n);
    const int item = pCount->AddString(text);
    pCount->SetItemData(item, static_cast<DWORD_PTR>(n));
  };
  if (stereo) {
    addCount(2);
  } else if (IsAltrivon()) {
    for (int n = 2; n <= m_nMaxComponents; ++n) addCount(n);
  } else {
    int largest = m_pMatrix->GetMatrixSize()->GetLogicalOutputs();
    if (largest == 16 || largest == 32) largest /= 2;
    if (m_pMatrix->GetMatrixSize()->GetLogicalSizeCode() == 9) largest /= 2;
    if (m_pFrame->GetControlStyle() != 0) {
      for (int n = 2; n <= largest; ++n) addCount(n);
    } else {
      for (int n = 2; n <= largest; n *= 2) addCount(n);
    }
  }
  int countEntry = IsAltrivon() ? -1 : 0;
  for (int i = 0; i < pCount->GetCount(); ++i)
    if (static_cast<int>(pCount->GetItemData(i)) == m_pMatrix->GetComponentCount()) countEntry = i;
  pCount->SetCurSel(countEntry);
}

void CNX_EditRouterMatrixPartitioning::ShowTypeControls() {
  const int type = m_pMatrix ? m_pMatrix->GetPartitionType() : 0;
  const int fields[] = {IDC_GROUP, IDC_SIGNAL_TYPE, IDC_LEVEL, IDC_FIRST_SOURCE, IDC_FIRST_DESTINATION, IDC_NAME,
                        IDC_COUNT};
  if (type == 0) {
    GetDlgItem(IDC_TYPE)->EnableWindow(FALSE);
    for (int id : fields) GetDlgItem(id)->EnableWindow(FALSE);
    GetDlgItem(IDC_SIZE)->EnableWindow(FALSE);
    m_pColor->EnableButton(FALSE);
    m_pEditPorts->EnableButton(FALSE);
    GetDlgItem(IDC_NONE_TEXT)->ShowWindow(SW_SHOW);
    m_pRGB->ShowWindow(SW_HIDE);
    m_pContiguous->ShowEditor(SW_HIDE);
    m_pWild->ShowWindow(SW_HIDE);
  } else {
    for (int id : fields) GetDlgItem(id)->EnableWindow(TRUE);
    GetDlgItem(IDC_SIZE)->EnableWindow(FALSE);
    m_pColor->EnableButton(TRUE);
    m_pEditPorts->EnableButton(TRUE);
    GetDlgItem(IDC_NONE_TEXT)->ShowWindow(SW_HIDE);
    m_pRGB->ShowWindow(type == 1 ? SW_SHOW : SW_HIDE);
    m_pContiguous->ShowEditor(type == 2 ? SW_SHOW : SW_HIDE);
    m_pWild->ShowWindow(type == kWildType ? SW_SHOW : SW_HIDE);
    if (type == 1) {
      m_pRGB->SelectHotSpotById(m_nCurrentIndex, TRUE, FALSE);
      m_pRGB->BuildHotSpots();
    } else if (type == 2) {
      m_pContiguous->SelectHotSpotById(m_nCurrentIndex, TRUE, FALSE);
      m_pContiguous->BuildHotSpots();
    } else if (type == kWildType) {
      m_pWild->SelectComponent(m_nCurrentIndex, TRUE, FALSE);
      m_pWild->Rebuild();
    }
    RedrawEditors();
  }
  const int wild = type == kWildType ? SW_SHOW : SW_HIDE;
  const int other = type == kWildType ? SW_HIDE : SW_SHOW;
  for (int id : {IDC_SIZE, IDC_SIZE_LABEL}) GetDlgItem(id)->ShowWindow(other);
  for (int id : {IDC_INPUTS, IDC_OUTPUTS, IDC_INPUTS_SPIN, IDC_OUTPUTS_SPIN, IDC_INPUTS_LABEL, IDC_OUTPUTS_LABEL})
    GetDlgItem(id)->ShowWindow(wild);
}

void CNX_EditRouterMatrixPartitioning::RedrawEditors() {
  for (CWnd* editor : {static_cast<CWnd*>(m_pRGB.get()), static_cast<CWnd*>(m_pContiguous.get()),
                       static_cast<CWnd*>(m_pWild.get())})
    if (editor->GetSafeHwnd()) editor->Invalidate();
}

void CNX_EditRouterMatrixPartitioning::RefreshComponentFields() {
  if (!m_pComponent || !m_pMatrix) return;
  const bool eighths = IsAltrivon();
  CString text;
  text.Format("%dx%d", m_pComponent->GetInputCount(), m_pComponent->GetOutputCount());
  SetDlgItemText(IDC_SIZE, text);
  fp::FillLevels(Combo(IDC_LEVEL), fp::LevelCount(m_pFrame));
  Combo(IDC_LEVEL)->SetCurSel(m_pComponent->GetLevel());
  fp::FillOffsets(Combo(IDC_FIRST_DESTINATION), eighths);
  Combo(IDC_FIRST_DESTINATION)->SetCurSel(fp::OffsetEntry(m_pComponent->GetFirstOutput(), eighths));
  fp::FillOffsets(Combo(IDC_FIRST_SOURCE), eighths);
  Combo(IDC_FIRST_SOURCE)->SetCurSel(fp::OffsetEntry(m_pComponent->GetFirstInput(), eighths));

  CComboBox* pSignal = Combo(IDC_SIGNAL_TYPE);
  pSignal->ResetContent();
  const int type = m_pMatrix->GetMatrixType();
  if (type == fp::kDataRouter || type == fp::kMultiRate) {
    pSignal->ShowWindow(SW_HIDE);
    m_pEditPorts->ShowWindow(SW_SHOW);
  } else {
    pSignal->ShowWindow(SW_SHOW);
    m_pEditPorts->ShowWindow(SW_HIDE);
    for (int i = 0; i < m_pMatrix->GetAllowedSignalCount(); ++i) {
      pSignal->AddString(CNX_AltrivonTables::SignalTypeName(m_pMatrix->GetAllowedSignal(i)));
      if (m_pMatrix->GetAllowedSignal(i) == m_pComponent->GetSignalType()) pSignal->SetCurSel(i);
    }
  }
  m_bRestoringName = true;
  SetDlgItemText(IDC_NAME, m_pComponent->GetName());
  m_bRestoringName = false;
  m_pColor->SetFaceColor(m_pComponent->GetColor());
  m_pColor->SetCheckedFaceColor(m_pComponent->GetColor());
  m_pColor->Invalidate();

  m_bSpinsReady = 0;
  const CNX_MatrixSize* size = m_pMatrix->GetMatrixSize();
  auto* inputs = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_INPUTS_SPIN));
  inputs->SetRange32(2, size->GetLogicalInputs() * Halves());
  inputs->SetPos32(m_pComponent->GetInputCount());
  auto* outputs = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_OUTPUTS_SPIN));
  outputs->SetRange32(IsMorvessa() ? 1 : 2, size->GetLogicalOutputs() * Halves());
  outputs->SetPos32(m_pComponent->GetOutputCount());
  m_bSpinsReady = 1;

  if (auto* sheet = dynamic_cast<CNX_FramePageSheet*>(GetParentSheet())) {
    if (!sheet->IsAddFrameWizard()) {
      sheet->ShowOutputMonitoringPage(m_pMatrix->IsOutputMonitoring() ? TRUE : FALSE);
    } else {
      const bool advanced = m_pFrame->GetControlStyle() == 2;
      sheet->ShowFirmwarePage(advanced ? TRUE : FALSE);
      GetParentSheet()->SetWizardButtons(PSWIZB_BACK | (advanced ? PSWIZB_NEXT : PSWIZB_FINISH));
    }
  }
}

LRESULT CNX_EditRouterMatrixPartitioning::OnComponentChosen(WPARAM, LPARAM lParam) {
  const auto* record = reinterpret_cast<const HotSpotSelectRecord*>(lParam);
  if (!record || !m_pMatrix) return 0;
  if (record->nId != m_nCurrentIndex && !UpdateData(TRUE)) {
    const int sel = Combo(IDC_TYPE)->GetCurSel();
    const int type = sel >= 0 ? static_cast<int>(Combo(IDC_TYPE)->GetItemData(sel)) : 0;
    if (type == 1) {
      m_pRGB->SelectHotSpotById(m_nCurrentIndex, TRUE, FALSE);
      m_pRGB->BuildHotSpots();
      m_pRGB->Invalidate();
    } else if (type == 2) {
      m_pContiguous->SelectHotSpotById(m_nCurrentIndex, TRUE, FALSE);
      m_pContiguous->BuildHotSpots();
      m_pContiguous->Invalidate();
    } else if (type == kWildType) {
      m_pWild->SelectComponent(m_nCurrentIndex, TRUE, FALSE);
      m_pWild->Rebuild();
    }
    return 0;
  }
  for (int k = 0; k < m_pMatrix->GetComponentCount(); ++k)
    if (m_pMatrix->GetComponent(k)->GetIndex() == record->nId) m_pComponent = m_pMatrix->GetComponent(k);
  m_nCurrentIndex = record->nId;
  SetGroupTitle();
  RefreshComponentFields();
  return 0;
}

LRESULT CNX_EditRouterMatrixPartitioning::OnToolTip(WPARAM, LPARAM lParam) {
  auto* record = reinterpret_cast<HotSpotToolTipRecord*>(lParam);
  if (record) AnswerHotSpotToolTip(record, record->szName);
  return 0;
}

void CNX_EditRouterMatrixPartitioning::OnNameChanged() {
  if (m_bRestoringName || !m_pComponent) return;
  CString text;
  GetDlgItemText(IDC_NAME, text);
  if (fp::IsRefusedName(text)) {
    AfxMessageBox(kBadName, MB_OK | MB_ICONWARNING);
    m_bRestoringName = true;
    SetDlgItemText(IDC_NAME, m_pComponent->GetName());
    m_bRestoringName = false;
    return;
  }
  if (text == m_pComponent->GetName()) return;
  m_pComponent->SetName(text);
  m_pRGB->RenameSelected(text);
  m_pContiguous->RenameSelected(text);
  m_pWild->Rebuild();
  RedrawEditors();
}

void CNX_EditRouterMatrixPartitioning::OnLevelChanged() {
  const int level = Combo(IDC_LEVEL)->GetCurSel();
  if (!m_pComponent || level < 0) return;
  if (!fp::ChangeLevel(*m_pFrame, *m_pComponent, level, IsAltrivon() && m_nLevelAdjust)) return;
  Combo(IDC_FIRST_SOURCE)->SetCurSel(m_pComponent->GetFirstInput() / 8);
  Combo(IDC_FIRST_DESTINATION)->SetCurSel(m_pComponent->GetFirstOutput() / 8);
}

void CNX_EditRouterMatrixPartitioning::OnOffsetChanged(bool bInputs) {
  const int entry = Combo(bInputs ? IDC_FIRST_SOURCE : IDC_FIRST_DESTINATION)->GetCurSel();
  if (!m_pComponent || entry < 0) return;
  const int port = fp::OffsetPort(entry, IsAltrivon());
  if (bInputs) m_pComponent->SetFirstInput(port);
  else m_pComponent->SetFirstOutput(port);
  if (IsAltrivon() && m_nLevelAdjust)
    m_pFrame->GetMatrixManager()->SetFirstPortsOnLevel(m_pComponent->GetLevel(), bInputs ? port : -1,
                                                       bInputs ? -1 : port);
}

void CNX_EditRouterMatrixPartitioning::OnSignalChanged() {
  const int entry = Combo(IDC_SIGNAL_TYPE)->GetCurSel();
  if (m_pComponent && m_pMatrix && entry >= 0) m_pComponent->SetSignalType(m_pMatrix->GetAllowedSignal(entry));
}

void CNX_EditRouterMatrixPartitioning::SetCountRanges() {
  const int n = m_pMatrix->GetComponentCount();
  const CNX_MatrixSize* size = m_pMatrix->GetMatrixSize();
  m_bSpinsReady = 0;
  auto* inputs = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_INPUTS_SPIN));
  inputs->SetRange32(2, size->GetLogicalInputs() * Halves() - 2 * n + 2);
  auto* outputs = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_OUTPUTS_SPIN));
  outputs->SetRange32(IsMorvessa() ? 1 : 2, size->GetLogicalOutputs() * Halves() - 2 * n + 2);
  if (m_pComponent) {
    inputs->SetPos32(m_pComponent->GetInputCount());
    outputs->SetPos32(m_pComponent->GetOutputCount());
  }
  m_bSpinsReady = 1;
}

void CNX_EditRouterMatrixPartitioning::OnCountChanged() {
  CComboBox* pCount = Combo(IDC_COUNT);
  const int entry = pCount->GetCurSel();
  if (!m_pMatrix || entry < 0) return;
  const int count = IsAltrivon() ? entry + 2 : static_cast<int>(pCount->GetItemData(entry));
  const int present = m_pMatrix->GetComponentCount();
  if (count == present) return;
  if (AfxMessageBox(kCountQuestion, MB_YESNO | MB_ICONWARNING) != IDYES) {
    for (int i = 0; i < pCount->GetCount(); ++i)
      if (static_cast<int>(pCount->GetItemData(i)) == present) pCount->SetCurSel(i);
    return;
  }
  if (count < present) {
    MakeCurrent(0);
    SetGroupTitle();
    RefreshComponentFields();
    SelectInEditors(m_nCurrentIndex, TRUE);
  }
  m_pMatrix->SetComponentCount(count);
  if (!m_pComponent) MakeCurrent(0);
  m_pRGB->BuildHotSpots();
  m_pContiguous->BuildHotSpots();
  m_pWild->Rebuild();
  RedrawEditors();
  CString text;
  text.Format("%dx%d", m_pComponent->GetInputCount(), m_pComponent->GetOutputCount());
  SetDlgItemText(IDC_SIZE, text);
  SetCountRanges();
}

void CNX_EditRouterMatrixPartitioning::OnTypeChanged() {
  CComboBox* pType = Combo(IDC_TYPE);
  const int entry = pType->GetCurSel();
  if (!m_pMatrix || entry < 0) return;
  const int type = static_cast<int>(pType->GetItemData(entry));
  if (type == m_pMatrix->GetPartitionType()) return;
  if (AfxMessageBox(kTypeQuestion, MB_YESNO | MB_ICONWARNING) != IDYES) {
    int back = -1;
    for (int i = 0; i < pType->GetCount(); ++i)
      if (static_cast<int>(pType->GetItemData(i)) == m_pMatrix->GetPartitionType()) back = i;
    pType->SetCurSel(back);
    return;
  }
  m_bTypeChanged = 1;
  m_pMatrix->SetPartitionType(type, true);
  if (type == 0) {
    CString name;
    GetDlgItemText(IDC_NAME, name);
    if (m_nCurrentIndex == 0 && name.IsEmpty()) SetDlgItemText(IDC_NAME, "Red");
    m_pMatrix->SetPartitioned(0);
    m_pMatrix->SetComponentCount(1);
    MakeCurrent(0);
    ShowTypeControls();
    return;
  }
  m_pMatrix->SetPartitioned(1);
  ShowTypeControls();
  RefreshComponentFields();
}

bool CNX_EditRouterMatrixPartitioning::CheckCount(bool bInputs) {
  if (!m_bSpinsReady || !m_pComponent) return true;
  auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(bInputs ? IDC_INPUTS_SPIN : IDC_OUTPUTS_SPIN));
  auto* edit = static_cast<CEdit*>(GetDlgItem(bInputs ? IDC_INPUTS : IDC_OUTPUTS));
  const bool inRange = CheckSpinEditRange(spin, edit) != FALSE;
  if (!inRange) m_bMayLeave = 0;
  if (bInputs) m_pComponent->SetInputCount(spin->GetPos32());
  else m_pComponent->SetOutputCount(spin->GetPos32());
  return inRange;
}

void CNX_EditRouterMatrixPartitioning::OnColor() {
  if (!m_pComponent) return;
  CColorDialog dlg(m_pComponent->GetColor(), CC_FULLOPEN, this);
  if (dlg.DoModal() != IDOK) return;
  m_pComponent->SetColor(dlg.GetColor());
  m_pColor->SetFaceColor(dlg.GetColor());
  m_pColor->SetCheckedFaceColor(dlg.GetColor());
  m_pColor->Invalidate();
  RedrawEditors();
}

void CNX_EditRouterMatrixPartitioning::OnEditPorts() {
  if (m_pFrame && m_pMatrix) fp::RunEditPorts(*m_pFrame, *m_pMatrix, m_pComponent, true, this);
}

void CNX_EditRouterMatrixPartitioning::FixWildPortMaps() {
  if (!m_pMatrix || m_pMatrix->GetPartitionType() != kWildType) return;
  if (m_bTypeChanged) {
    m_pMatrix->ResetWildPortMaps();
    return;
  }
  for (int m = 0; m < m_pMatrices->GetCount(); ++m) {
    CNX_Matrix* pMatrix = m_pMatrices->GetMatrix(m);
    for (int c = 0; c < pMatrix->GetComponentCount(); ++c) {
      const auto found = m_recorded.find({m, c});
      if (found == m_recorded.end()) continue;
      const CNX_Component* pComponent = pMatrix->GetComponent(c);
      if (found->second.first < pComponent->GetInputCount()) pMatrix->MapAddedWildPorts(found->second.first, c, true);
      if (found->second.second < pComponent->GetOutputCount())
        pMatrix->MapAddedWildPorts(found->second.second, c, false);
    }
  }
}

// Before the page is left or the wizard finished: a count still being
// typed is tested first, then the wild port maps are fixed.
bool CNX_EditRouterMatrixPartitioning::PrepareToLeave() {
  m_bMayLeave = 1;
  GetDlgItem(IDC_LEVEL)->SetFocus();
  if (m_pMatrix && m_pMatrix->GetPartitionType() == kWildType && m_bMayLeave) {
    if (CheckCount(true)) CheckCount(false);
  }
  if (!m_bMayLeave) return false;
  FixWildPortMaps();
  return true;
}

BOOL CNX_EditRouterMatrixPartitioning::OnKillActive() {
  if (!PrepareToLeave()) return FALSE;
  return CPropertyPage::OnKillActive();
}

BOOL CNX_EditRouterMatrixPartitioning::OnWizardFinish() {
  if (!PrepareToLeave() || !UpdateData(TRUE)) return FALSE;
  return CPropertyPage::OnWizardFinish();
}

void CNX_EditRouterMatrixPartitioning::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  if (!pDX->m_bSaveAndValidate || !IsWindowVisible()) return;
  CComboBox* pType = Combo(IDC_TYPE);
  const int sel = pType->GetCurSel();
  if (sel < 0 || pType->GetItemData(sel) == 0) return;
  CString name;
  GetDlgItemText(IDC_NAME, name);
  if (!name.IsEmpty()) return;
  ShowMessageBox(this, "Matrix partition name cannot be empty.\n Please enter a matrix partition name", "Invalid Name",
                 MB_OK | MB_ICONWARNING);
  GetDlgItem(IDC_NAME)->SetFocus();
  pDX->Fail();
}
