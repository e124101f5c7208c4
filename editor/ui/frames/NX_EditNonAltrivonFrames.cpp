/*
 * Edits the matrices of a frame whose model is looked up by device type in a table of names, size
 * lists and limits. OnInitDialog copies the first stored matrix into m_pWorking, the control
 * handlers change that copy, and OnSelectMatrixChanged or OnWizardFinish hands it to the matrix
 * manager. The matrix count is the exception: changing it adds or removes stored matrices at once.
 * Most handlers rely on m_pModel and m_pWorking being set, so OnInitDialog must have run, and
 * lists must be filled before a selection is made in them.
 */
#include "editor/ui/frames/NX_EditNonAltrivonFrames.h"

#include <cstdlib>
#include <string>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/frames/FrameHelp.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinApp.h"

// Dynamic creation uses the constructor without a frame, so the page must also work with m_pFrame
// null.
IMPLEMENT_DYNCREATE(CNX_EditNonAltrivonFrames, CPropertyPage)

using Page = CNX_EditNonAltrivonFrames;

namespace {

// Ends each size list below; FillSizeList walks a list until it meets this value, so a list
// without it would be read past its end.
constexpr int kListEnd = 435;
// The one size code for which NewMatrix keeps the given numbers of inputs and outputs.
constexpr int kCustomSize = 434;
constexpr int kSdi = 4;
constexpr int kLumoType = 0x45;
constexpr int kGenericType = 0x42;
constexpr int kCordaType = 0x29;
constexpr int kTornelType = 0x2A;
// Size code given to matrices that are added by raising the matrix count.
constexpr int kLumoAddedSize = 67;

// Size codes in the order they appear in the combo box.
constexpr int kMarl16Sizes[] = {16, 15, 14, 9, kListEnd};
constexpr int kSundralSizes[] = {2, 1, 0, kListEnd};
constexpr int kCordaSizes[] = {25, 24, kListEnd};
// Replaces the short Corda list while the chosen matrix type is SDI.
constexpr int kCordaSdiSizes[] = {25,  117, 116, 115, 24,  114, 113, 23,  111, 110, 109, 108, 107, 106, 105, 104, 103,
                                  102, 101, 100, 99,  98,  97,  96,  95,  94,  93,  92,  91,  90,  89,  88,  17,  87,
                                  86,  85,  16,  84,  15,  14,  83,  82,  81,  80,  79,  78,  77,  76,  75,  74,  73,
                                  72,  71,  70,  9,   69,  4,   66,  65,  64,  3,   63,  62,  2,   kListEnd};
constexpr int kTornelSizes[] = {1, 2, 67, 68, 9, 12, 13, 14, 15, 16, 22, 112, 23, 30, 118, 119, 38, 39, 123, 47, 55, kListEnd};
constexpr int kKelvastaSizes[] = {11, 10, kListEnd};
constexpr int kOmenralSizes[] = {11, kListEnd};
constexpr int kVestraSizes[] = {132, kListEnd};
constexpr int kGenericSizes[] = {kCustomSize, kListEnd};
constexpr int kLumoSizes[] = {1, 2, 372, 67, 68, 14, kListEnd};
// The Morvessa Lite models offer their default size alone.
constexpr int kMorvessaLiteSizes[] = {9, kListEnd};

// The matrix types offered, in list order (10, "Stereo Audio", is not).
constexpr int kOfferedTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11};

// Used as a format string with the model name as its one argument, so a literal percent sign in
// this text would have to be doubled.
constexpr const char* kDescription =
    "Tessaline can not download to %s frames. You must configure the frame with dip-switches. Click the button "
    "below for a description of these settings.  Select the Level and Source and Destination Offsets for the frame "
    "below. So, Tessaline knows where this frame fits into the system.";

const DialogTemplate& FrameTemplate() {
  using namespace dlg;
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. The size combo and the Sources and Destinations fields share the same place;
  // OnInitDialog shows one set and hides the other.
  static const DialogTemplate t{
      Page::IDD,
      "Edit Frame",
      300,
      268,
      WS_CHILD | WS_CAPTION,
      {
          LTEXT("", Page::IDC_DESCRIPTION, 7, 5, 286, 42),
          PUSHBUTTON("Description of Dip Switches", Page::IDC_DIP_SWITCHES, 80, 49, 140, 14, WS_TABSTOP),
          LTEXT("Number of Matrices:", 802, 12, 70, 70, 9),
          COMBOBOX(Page::IDC_MATRIX_COUNT, 84, 68, 40, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          LTEXT("Select Matrix:", 803, 150, 70, 60, 9),
          COMBOBOX(Page::IDC_SELECT_MATRIX, 212, 68, 40, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          GROUPBOX("Matrix Properties", IDC_STATIC, 7, 84, 286, 86),
          LTEXT("Matrix Type:", 482, 14, 98, 60, 9),
          COMBOBOX(Page::IDC_MATRIX_TYPE, 84, 96, 90, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          LTEXT("Matrix Size:", Page::IDC_MATRIX_SIZE_LABEL, 180, 98, 44, 9),
          COMBOBOX(Page::IDC_MATRIX_SIZE, 226, 96, 60, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          LTEXT("Sources:", Page::IDC_SOURCES_LABEL, 180, 98, 44, 9),
          EDITTEXT(Page::IDC_SOURCES, 226, 96, 40, 12, ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP | WS_BORDER),
          LTEXT("Destinations:", Page::IDC_DESTINATIONS_LABEL, 180, 114, 44, 9),
          EDITTEXT(Page::IDC_DESTINATIONS, 226, 112, 40, 12, ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP | WS_BORDER),
          AUTOCHECKBOX("Is Matrix Partitioned?", Page::IDC_PARTITIONED, 14, 114, 110, 10, WS_TABSTOP),
          LTEXT("Level:", 477, 14, 132, 60, 9),
          COMBOBOX(Page::IDC_LEVEL, 84, 130, 40, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          LTEXT("First Source:", 480, 14, 152, 60, 9),
          COMBOBOX(Page::IDC_FIRST_SOURCE, 84, 150, 50, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          LTEXT("First Destination:", 481, 150, 152, 62, 9),
          COMBOBOX(Page::IDC_FIRST_DESTINATION, 214, 150, 50, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          GROUPBOX("Components", Page::IDC_COMPONENTS_BOX, 7, 174, 286, 88),
          LTEXT("Number of Components:", 557, 14, 188, 84, 9),
          COMBOBOX(Page::IDC_COMPONENT_COUNT, 100, 186, 40, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          LTEXT("Select Component:", 560, 150, 188, 66, 9),
          COMBOBOX(Page::IDC_SELECT_COMPONENT, 220, 186, 40, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          LTEXT("Component Size:", 561, 14, 208, 84, 9),
          EDITTEXT(Page::IDC_COMPONENT_SIZE, 100, 206, 40, 12, ES_READONLY | WS_BORDER),
          LTEXT("Component Level:", 562, 150, 208, 66, 9),
          COMBOBOX(Page::IDC_COMPONENT_LEVEL, 220, 206, 40, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          LTEXT("Source Offset:", 566, 14, 230, 84, 9),
          COMBOBOX(Page::IDC_SOURCE_OFFSET, 100, 228, 40, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          LTEXT("Destination Offset:", 568, 150, 230, 66, 9),
          COMBOBOX(Page::IDC_DESTINATION_OFFSET, 220, 228, 40, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
      }};
  return t;
}

// The controls shown only while the matrix is partitioned.
constexpr int kComponentControls[] = {Page::IDC_COMPONENTS_BOX, 557, Page::IDC_COMPONENT_COUNT, 560,
                                      Page::IDC_SELECT_COMPONENT, 561, Page::IDC_COMPONENT_SIZE, 562,
                                      Page::IDC_COMPONENT_LEVEL, 566, Page::IDC_SOURCE_OFFSET, 568,
                                      Page::IDC_DESTINATION_OFFSET};

CString Number(const char* format, int n) {
  CString text;
  text.Format(format, n);
  return text;
}

// Stores the data under the index AddString returned, so it stays with its text wherever the item
// lands. Text and data may differ: the component list shows 1 and stores 0.
void AddNumber(CComboBox* pCombo, const char* format, int n, int nData) {
  const int nItem = pCombo->AddString(Number(format, n));
  pCombo->SetItemData(nItem, static_cast<DWORD_PTR>(nData));
}

}  // namespace

// One row of the model table. The rows are constant and static, so m_pModel can point into the
// table for as long as the page lives.
struct CNX_EditNonAltrivonFrames::Model {
  int type;
  const char* name;
  // Size code for a new matrix, also selected when the working matrix's code is not in the list.
  int defaultSize;
  // Points to a list that must end with kListEnd.
  const int* sizes;
  // Number of levels offered, counted from 0: 8 gives levels 0 to 7. A stored level at or above it
  // is shown as no selection.
  int levels;
  // Highest entry of the matrix count list, which is enabled for Lumo alone.
  int maxMatrices;
};

// The models the page serves, by device type code.
static const CNX_EditNonAltrivonFrames::Model kModels[] = {
    {0x27, "Marl16", 16, kMarl16Sizes, 8, 8},
    {0x28, "Sundral", 1, kSundralSizes, 8, 8},
    {kCordaType, "Corda", 25, kCordaSizes, 8, 8},
    {kTornelType, "Tornel", 16, kTornelSizes, 8, 8},
    {0x2B, "Kelvasta", 10, kKelvastaSizes, 8, 8},
    {0x36, "Omenral", 11, kOmenralSizes, 8, 8},
    {0x40, "Vestra", 132, kVestraSizes, 8, 8},
    {kGenericType, "Generic", kCustomSize, kGenericSizes, 16, 8},
    {kLumoType, "Lumo", 67, kLumoSizes, 8, 12},
    {0x48, "Morvessa Lite", 9, kMorvessaLiteSizes, 8, 8},
    {0x49, "Morvessa Lite with LCP", 9, kMorvessaLiteSizes, 8, 8},
};

namespace {

// Null for a type not in the table; GetModelName turns that into an empty string and OnInitDialog
// into the first model.
const CNX_EditNonAltrivonFrames::Model* FindModel(int nType) {
  for (const auto& model : kModels)
    if (model.type == nType) return &model;
  return nullptr;
}

}  // namespace

// Connects the controls to their handlers. The Level combo has none: its value is read when the
// matrix is stored or divided into components.
CNX_EditNonAltrivonFrames::CNX_EditNonAltrivonFrames() : CPropertyPage(FrameTemplate()) {
  MapControl(CBN_SELCHANGE, IDC_MATRIX_TYPE, &Page::OnMatrixTypeChanged);
  MapControl(CBN_SELCHANGE, IDC_MATRIX_SIZE, &Page::OnMatrixSizeChanged);
  MapControl(BN_CLICKED, IDC_PARTITIONED, &Page::OnPartitionedClicked);
  MapControl(CBN_SELCHANGE, IDC_COMPONENT_COUNT, &Page::OnComponentCountChanged);
  MapControl(CBN_SELCHANGE, IDC_SELECT_COMPONENT, &Page::OnSelectComponentChanged);
  MapControl(CBN_SELCHANGE, IDC_COMPONENT_LEVEL, &Page::OnComponentLevelChanged);
  // Sources and destinations share one handler each for offsets and first positions; the flag says
  // which side changed.
  MapControl(CBN_SELCHANGE, IDC_SOURCE_OFFSET, std::function<void()>([this] { OnOffsetChanged(true); }));
  MapControl(CBN_SELCHANGE, IDC_DESTINATION_OFFSET, std::function<void()>([this] { OnOffsetChanged(false); }));
  MapControl(CBN_SELCHANGE, IDC_FIRST_SOURCE, std::function<void()>([this] { OnFirstPositionChanged(true); }));
  MapControl(CBN_SELCHANGE, IDC_FIRST_DESTINATION, std::function<void()>([this] { OnFirstPositionChanged(false); }));
  MapControl(CBN_SELCHANGE, IDC_MATRIX_COUNT, &Page::OnMatrixCountChanged);
  MapControl(CBN_SELCHANGE, IDC_SELECT_MATRIX, &Page::OnSelectMatrixChanged);
  MapControl(BN_CLICKED, IDC_DIP_SWITCHES, std::function<void()>([] { ShowFrameHelp(kDipSwitchTopic); }));
  MapMessage(WM_COMMANDHELP, [](WPARAM, LPARAM) { return ShowFrameHelp(kHelpTopic); });
}

CNX_EditNonAltrivonFrames::CNX_EditNonAltrivonFrames(CNX_RouterFrame* pFrame) : CNX_EditNonAltrivonFrames() {
  m_pFrame = pFrame;
}

CNX_EditNonAltrivonFrames::~CNX_EditNonAltrivonFrames() = default;

const char* CNX_EditNonAltrivonFrames::GetModelName(int nDeviceType) {
  const Model* pModel = FindModel(nDeviceType);
  return pModel ? pModel->name : "";
}

// The cast is unchecked, so the id must belong to a combo box of this page and the page's window
// must exist.
CComboBox* CNX_EditNonAltrivonFrames::Combo(int nId) const { return static_cast<CComboBox*>(GetDlgItem(nId)); }
bool CNX_EditNonAltrivonFrames::IsLumo() const { return m_pModel->type == kLumoType; }
bool CNX_EditNonAltrivonFrames::IsGeneric() const { return m_pModel->type == kGenericType; }

// Lumo lists every position from 1; the others every eighth.
int CNX_EditNonAltrivonFrames::Position(int nIndex) const { return IsLumo() ? nIndex : nIndex * 8; }
// Positions are stored from 0. Outside Lumo, 26 gives entry 3, shown as 25, and the remainder 2 is
// left to the offset combos; Position turns entry 3 back into 24.
int CNX_EditNonAltrivonFrames::PositionIndex(int nValue) const { return IsLumo() ? nValue : nValue / 8; }

// Returns -1 when nothing is selected, which callers test for before they use the value.
int CNX_EditNonAltrivonFrames::SelectedData(int nId) const {
  CComboBox* pCombo = Combo(nId);
  const int nSel = pCombo->GetCurSel();
  return nSel < 0 ? -1 : static_cast<int>(pCombo->GetItemData(nSel));
}

// Selects the first entry holding the value; if there is none the selection is cleared, and
// FillSizeList relies on that to fall back to the default size.
void CNX_EditNonAltrivonFrames::SelectData(int nId, int nData) {
  CComboBox* pCombo = Combo(nId);
  int nFound = -1;
  for (int i = 0; i < pCombo->GetCount() && nFound < 0; ++i)
    if (static_cast<int>(pCombo->GetItemData(i)) == nData) nFound = i;
  pCombo->SetCurSel(nFound);
}

// Builds a plain matrix: one component at level 0 with both first positions at 0, not partitioned,
// no output monitoring. Levels and positions already chosen are not carried over; they are still
// in the combo boxes and are read from there later.
std::unique_ptr<CNX_Matrix> CNX_EditNonAltrivonFrames::NewMatrix(int nType, int nCode, int nInputs,
                                                                int nOutputs) const {
  std::unique_ptr<CNX_Matrix> pMatrix(CNX_Matrix::CreateMatrix(nType < 0 ? 0 : nType));
  // A type that CreateMatrix does not know falls back to type 0, so the result can be used without
  // a null check.
  if (!pMatrix) pMatrix.reset(CNX_Matrix::CreateMatrix(0));
  CNX_MatrixSize* pSize = pMatrix->GetSize();
  pSize->SetStereo(0);
  // For a catalogue code the size follows from the code alone, so the typed counts are dropped.
  if (nCode != kCustomSize) nInputs = nOutputs = 0;
  pSize->SetSizeCode(nCode, nInputs, nOutputs);
  pSize->SetLogicalSizeCode(nCode, nInputs, nOutputs);
  pMatrix->SetPartitioned(0);
  pMatrix->SetOutputMonitoring(0);
  pMatrix->SetComponentCount(1);
  pMatrix->SetPartitionType(0, true);
  CNX_Component* pFirst = pMatrix->GetComponent(0);
  pFirst->SetLevel(0);
  pFirst->SetFirstOutput(0);
  pFirst->SetFirstInput(0);
  return pMatrix;
}

void CNX_EditNonAltrivonFrames::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  // The base class's OnInitDialog can exchange data before the model is chosen, hence the null
  // check. The two number fields matter for Generic frames alone, so other models are not held to
  // their range.
  if (!m_pModel || !IsGeneric()) return;
  DDX_Text(pDX, IDC_SOURCES, m_nSources);
  DDV_MinMaxInt(pDX, m_nSources, 1, 1024);
  DDX_Text(pDX, IDC_DESTINATIONS, m_nDestinations);
  DDV_MinMaxInt(pDX, m_nDestinations, 1, 1024);
}

BOOL CNX_EditNonAltrivonFrames::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  const int nType = m_pFrame ? m_pFrame->GetDeviceType() : 0;
  m_pModel = FindModel(nType);
  // A missing frame or unknown type gets the first model, so m_pModel is not null from here on and
  // the other methods use it without a check.
  if (!m_pModel) m_pModel = &kModels[0];
  // Several matrices are for Lumo alone. Its positions are listed one by one, so it has no use for
  // the offsets that refine steps of eight.
  GetDlgItem(IDC_MATRIX_COUNT)->EnableWindow(IsLumo());
  GetDlgItem(IDC_SOURCE_OFFSET)->EnableWindow(!IsLumo());
  GetDlgItem(IDC_DESTINATION_OFFSET)->EnableWindow(!IsLumo());

  m_pMatrices = m_pFrame ? m_pFrame->GetMatrixManager() : nullptr;
  if (m_pMatrices && m_pMatrices->GetMatrix(0)) {
    const CNX_Matrix* pStored = m_pMatrices->GetMatrix(0);
    // The object is created with the stored type first and then assigned, so edits go to a
    // separate copy and not to the stored matrix.
    m_pWorking.reset(CNX_Matrix::CreateMatrix(pStored->GetMatrixType()));
    *m_pWorking = *pStored;
  } else {
    // The 32 by 32 given here counts for Generic frames alone, whose default is the custom size;
    // for the others NewMatrix ignores it.
    m_pWorking = NewMatrix(IsLumo() ? 1 : 0, m_pModel->defaultSize, 32, 32);
    if (m_pMatrices) {
      // The manager gets a copy of its own, so m_pWorking stays owned by the page and slot 0
      // exists when the result is stored.
      CNX_Matrix* pStored = CNX_Matrix::CreateMatrix(m_pWorking->GetMatrixType());
      *pStored = *m_pWorking;
      m_pMatrices->AddMatrix(pStored);
    }
  }

  const int nCount = m_pMatrices && m_pMatrices->GetCount() > 0 ? m_pMatrices->GetCount() : 1;
  CComboBox* pCount = Combo(IDC_MATRIX_COUNT);
  for (int n = 1; n <= m_pModel->maxMatrices; ++n) AddNumber(pCount, "%3d", n, n);
  SelectData(IDC_MATRIX_COUNT, nCount);
  FillSelectMatrix(nCount);
  Combo(IDC_SELECT_MATRIX)->SetCurSel(0);
  if (m_pMatrices) m_pMatrices->SetSelectedIndex(0);

  // The members must be set before UpdateData(FALSE) writes them into the fields; the call with
  // TRUE then reads them back.
  m_nSources = m_pWorking->GetSize()->GetInputs();
  m_nDestinations = m_pWorking->GetSize()->GetOutputs();
  // Four digits are enough for the upper limit of 1024.
  static_cast<CEdit*>(GetDlgItem(IDC_SOURCES))->SetLimitText(4);
  static_cast<CEdit*>(GetDlgItem(IDC_DESTINATIONS))->SetLimitText(4);
  UpdateData(FALSE);
  UpdateData(TRUE);
  const int nGeneric = IsGeneric() ? SW_SHOW : SW_HIDE;
  const int nOthers = IsGeneric() ? SW_HIDE : SW_SHOW;
  for (int nId : {int(IDC_SOURCES), int(IDC_DESTINATIONS), int(IDC_SOURCES_LABEL), int(IDC_DESTINATIONS_LABEL)})
    GetDlgItem(nId)->ShowWindow(nGeneric);
  for (int nId : {int(IDC_MATRIX_SIZE), int(IDC_MATRIX_SIZE_LABEL), int(IDC_DIP_SWITCHES)})
    GetDlgItem(nId)->ShowWindow(nOthers);

  CComboBox* pTypes = Combo(IDC_MATRIX_TYPE);
  // The code goes into the item data because it can differ from the entry's index: code 10 is
  // skipped, so entry 10 holds code 11.
  for (int nCode : kOfferedTypes) {
    const int nItem = pTypes->AddString(CNX_Matrix::GetTypeName(nCode));
    pTypes->SetItemData(nItem, static_cast<DWORD_PTR>(nCode));
  }
  SelectData(IDC_MATRIX_TYPE, m_pWorking->GetMatrixType());

  // This leaves the box unchecked, so a partitioned matrix has to set the check mark after it.
  UpdatePartitionBox();
  ShowComponentControls(false);
  if (m_pWorking->IsPartitioned()) {
    CheckDlgButton(IDC_PARTITIONED, BST_CHECKED);
    // The copy is already partitioned, so its stored components are shown as they are and not
    // divided again. That matters here, since a division would read position lists that are not
    // filled yet.
    ApplyPartitionRule();
  }
  CString description;
  description.Format(kDescription, m_pModel->name);
  SetDlgItemText(IDC_DESCRIPTION, description);

  CComboBox* pLevels = Combo(IDC_LEVEL);
  for (int n = 0; n < m_pModel->levels; ++n) AddNumber(pLevels, "%d", n, n);
  FillPositions(IDC_FIRST_SOURCE);
  FillPositions(IDC_FIRST_DESTINATION);
  // Needs the type selected above, because the Corda list depends on it.
  FillSizeList();
  ShowMatrixSelections();
  UpdateData(FALSE);
  return TRUE;
}

void CNX_EditNonAltrivonFrames::FillPositions(int nId) {
  CComboBox* pCombo = Combo(nId);
  pCombo->ResetContent();
  if (IsLumo()) {
    // The entry index is the stored position, so entry 0 shows 1 and no conversion is needed.
    for (int n = 1; n <= 8191; ++n) pCombo->AddString(Number("%d", n));
    return;
  }
  // Entries step by eight from 1: the last is 7289 for Generic (911*8+1) and 8185 for the others
  // (1023*8+1).
  const int nEntries = IsGeneric() ? 912 : 1024;
  for (int k = 0; k < nEntries; ++k) pCombo->AddString(Number("%d", k * 8 + 1));
}

// Level, positions and size of the working matrix's component 0.
void CNX_EditNonAltrivonFrames::ShowMatrixSelections() {
  const CNX_Component* pFirst = m_pWorking->GetComponent(0);
  if (pFirst) {
    // A level beyond the model's range clears the selection instead of choosing a wrong entry.
    Combo(IDC_LEVEL)->SetCurSel(pFirst->GetLevel() < m_pModel->levels ? pFirst->GetLevel() : -1);
    Combo(IDC_FIRST_DESTINATION)->SetCurSel(PositionIndex(pFirst->GetFirstOutput()));
    Combo(IDC_FIRST_SOURCE)->SetCurSel(PositionIndex(pFirst->GetFirstInput()));
  }
}

void CNX_EditNonAltrivonFrames::FillSizeList() {
  CComboBox* pSizes = Combo(IDC_MATRIX_SIZE);
  pSizes->ResetContent();
  // Generic frames take their size from the two number fields, so the hidden list holds the custom
  // code alone.
  if (IsGeneric()) {
    const int nItem = pSizes->AddString("Any Size");
    pSizes->SetItemData(nItem, kCustomSize);
    pSizes->SetCurSel(nItem);
    return;
  }
  const int* pList = m_pModel->sizes;
  if (m_pModel->type == kCordaType && SelectedData(IDC_MATRIX_TYPE) == kSdi) pList = kCordaSdiSizes;
  for (const int* p = pList; *p != kListEnd; ++p) {
    // A scratch size object turns the code into its dimensions for the text; the code itself is
    // kept as item data.
    CNX_MatrixSize scratch;
    scratch.SetSizeCode(*p, 0, 0);
    scratch.SetLogicalSizeCode(*p, 0, 0);
    CString text;
    text.Format("%dx%d", scratch.GetLogicalInputs(), scratch.GetLogicalOutputs());
    const int nItem = pSizes->AddString(text);
    pSizes->SetItemData(nItem, static_cast<DWORD_PTR>(*p));
  }
  SelectData(IDC_MATRIX_SIZE, m_pWorking->GetSize()->GetSizeCode());
  // The working matrix's code may not be in a list that has just changed with the type;
  // OnMatrixTypeChanged then reads the new size from this selection.
  if (pSizes->GetCurSel() < 0) SelectData(IDC_MATRIX_SIZE, m_pModel->defaultSize);
}

// The check box by model: Tornel while the size has more than one output;
// Corda for an SDI 32 x 32 matrix only. It ends unchecked.
void CNX_EditNonAltrivonFrames::UpdatePartitionBox() {
  CWnd* pBox = GetDlgItem(IDC_PARTITIONED);
  // Setting the mark from code sends no click message, so callers run ApplyPartitionRule
  // themselves to bring the matrix and controls into line.
  CheckDlgButton(IDC_PARTITIONED, BST_UNCHECKED);
  const CNX_MatrixSize* pSize = m_pWorking->GetSize();
  if (m_pModel->type == kTornelType) {
    pBox->ShowWindow(SW_SHOW);
    pBox->EnableWindow(pSize->GetOutputs() > 1);
  } else if (m_pModel->type == kCordaType) {
    const bool bSdi32 = m_pWorking->GetMatrixType() == kSdi && pSize->GetInputs() == 32 && pSize->GetOutputs() == 32;
    pBox->ShowWindow(bSdi32 ? SW_SHOW : SW_HIDE);
    pBox->EnableWindow(bSdi32);
  } else {
    pBox->ShowWindow(SW_HIDE);
  }
}

void CNX_EditNonAltrivonFrames::ShowComponentControls(bool bShow) {
  for (int nId : kComponentControls) GetDlgItem(nId)->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

// Makes the working matrix and the controls follow the check box, whoever set it: a click, a
// loaded matrix, or a change of type or size.
void CNX_EditNonAltrivonFrames::ApplyPartitionRule() {
  if (IsDlgButtonChecked(IDC_PARTITIONED) == BST_CHECKED) {
    // Each component has a level of its own while the matrix is partitioned, so the common one is
    // locked.
    GetDlgItem(IDC_LEVEL)->EnableWindow(FALSE);
    ShowComponentControls(true);
    // A matrix that is already partitioned keeps its components, so a stored division is not
    // overwritten. A new one starts with two, and the count must be set before DivideComponents,
    // which reads it.
    if (!m_pWorking->IsPartitioned()) {
      m_pWorking->SetComponentCount(2);
      m_pWorking->SetPartitioned(1);
      m_pWorking->SetPartitionType(2, true);
      DivideComponents();
    }
    ShowComponentSettings();
    return;
  }
  GetDlgItem(IDC_LEVEL)->EnableWindow(TRUE);
  // Going back to one component gives up the division; checking the box again starts a fresh one.
  m_pWorking->SetComponentCount(1);
  m_pWorking->SetPartitioned(0);
  m_pWorking->SetPartitionType(0, true);
  ShowComponentControls(false);
}

// Gives each component an equal share of the logical size and the same name, level and first
// positions, overwriting earlier settings. A 32x32 matrix in 4 components gives 8x8 each; a
// remainder of the division is dropped.
void CNX_EditNonAltrivonFrames::DivideComponents() {
  const int n = m_pWorking->GetComponentCount();
  // Guards the two divisions below.
  if (n == 0) return;
  const int nIn = m_pWorking->GetSize()->GetLogicalInputs() / n;
  const int nOut = m_pWorking->GetSize()->GetLogicalOutputs() / n;
  const CString name = m_pWorking->GetComponent(0)->GetName();
  const int nLevel = Combo(IDC_LEVEL)->GetCurSel();
  // Entry 3 stands for position 24. With nothing selected the product is -8, which the loop
  // replaces with 0.
  const int nFirstOut = 8 * Combo(IDC_FIRST_DESTINATION)->GetCurSel();
  const int nFirstIn = 8 * Combo(IDC_FIRST_SOURCE)->GetCurSel();
  for (int j = 0; j < n; ++j) {
    CNX_Component* pComponent = m_pWorking->GetComponent(j);
    pComponent->SetName(name);
    pComponent->SetInputCount(nIn);
    // A share of 2x2 is stored with one output: a 16x16 matrix in 8 components gives 2x1 each.
    pComponent->SetOutputCount(nIn == 2 && nOut == 2 ? 1 : nOut);
    pComponent->SetLevel(nLevel < 0 ? 0 : nLevel);
    pComponent->SetFirstOutput(nFirstOut < 0 ? 0 : nFirstOut);
    pComponent->SetFirstInput(nFirstIn < 0 ? 0 : nFirstIn);
  }
}

// Refills the component lists from the working matrix and shows the first component. The offered
// counts depend on the outputs: 4 outputs allow 2 or 4 components, 8 allow 2, 4 or 8, while Corda
// offers 2 alone.
void CNX_EditNonAltrivonFrames::ShowComponentSettings() {
  const int nOutputs = m_pWorking->GetSize()->GetOutputs();
  CComboBox* pCount = Combo(IDC_COMPONENT_COUNT);
  pCount->ResetContent();
  if (m_pModel->type == kCordaType) {
    if (nOutputs == 32) AddNumber(pCount, "%d", 2, 2);
  } else {
    if (nOutputs > 1) AddNumber(pCount, "%d", 2, 2);
    if (nOutputs > 3) AddNumber(pCount, "%d", 4, 4);
    if (nOutputs > 7) AddNumber(pCount, "%d", 8, 8);
  }
  const int nCount = m_pWorking->GetComponentCount();
  // Relies on the counts having been added in the order 2, 4, 8, so their entries are 0, 1 and 2.
  pCount->SetCurSel(nCount == 2 ? 0 : nCount == 4 ? 1 : nCount == 8 ? 2 : -1);
  CComboBox* pSelect = Combo(IDC_SELECT_COMPONENT);
  pSelect->ResetContent();
  for (int n = 1; n <= nCount; ++n) AddNumber(pSelect, "%d", n, n - 1);
  pSelect->SetCurSel(0);
  CComboBox* pLevels = Combo(IDC_COMPONENT_LEVEL);
  pLevels->ResetContent();
  for (int n = 0; n < m_pModel->levels; ++n) AddNumber(pLevels, "%d", n, n);
  for (int nId : {int(IDC_SOURCE_OFFSET), int(IDC_DESTINATION_OFFSET)}) {
    CComboBox* pOffsets = Combo(nId);
    pOffsets->ResetContent();
    // The order matters: ShowComponent selects by index and expects 0, 2 and 4 to be the first
    // three entries.
    for (int nOffset : {0, 2, 4, 8, 16}) AddNumber(pOffsets, "%d", nOffset, nOffset);
  }
  // Comes last, as it selects entries in the lists filled above.
  ShowComponent(0);
}

void CNX_EditNonAltrivonFrames::ShowComponent(int nIndex) {
  const CNX_Component* pComponent = m_pWorking->GetComponent(nIndex);
  // A missing component leaves the controls as they are.
  if (!pComponent) return;
  CString size;
  size.Format("%dx%d", pComponent->GetInputCount(), pComponent->GetOutputCount());
  SetDlgItemText(IDC_COMPONENT_SIZE, size);
  Combo(IDC_COMPONENT_LEVEL)->SetCurSel(pComponent->GetLevel() < m_pModel->levels ? pComponent->GetLevel() : -1);
  // Remainders 0, 2 and 4 select their entry; any other keeps the selection.
  const auto selectOffset = [this](int nId, int nFirst) {
    // The offset is what goes beyond a multiple of eight: a first input of 26 leaves 2, which is
    // entry 1.
    const int nRemainder = nFirst % 8;
    if (nRemainder == 0 || nRemainder == 2 || nRemainder == 4) Combo(nId)->SetCurSel(nRemainder / 2);
  };
  selectOffset(IDC_SOURCE_OFFSET, pComponent->GetFirstInput());
  selectOffset(IDC_DESTINATION_OFFSET, pComponent->GetFirstOutput());
}

void CNX_EditNonAltrivonFrames::OnMatrixTypeChanged() {
  const int nType = SelectedData(IDC_MATRIX_TYPE);
  if (nType < 0) return;
  // Lumo keeps its size, components and partitioning and moves them to a matrix of the new type.
  // The other models start again from a new matrix, since their sizes and partition choices can
  // depend on the type.
  if (IsLumo()) {
    std::unique_ptr<CNX_Matrix> pMatrix(CNX_Matrix::CreateMatrix(nType));
    *pMatrix->GetSize() = *m_pWorking->GetSize();
    *pMatrix->GetComponentManager() = *m_pWorking->GetComponentManager();
    pMatrix->SetPartitioned(m_pWorking->IsPartitioned());
    pMatrix->SetComponentCount(m_pWorking->GetComponentCount());
    pMatrix->SetPartitionType(m_pWorking->GetPartitionType(), true);
    // Replaces the old matrix last, once everything has been copied from it.
    m_pWorking = std::move(pMatrix);
    return;
  }
  // The list comes first because the new matrix takes its size code from the selection made there.
  FillSizeList();
  const int nCode = SelectedData(IDC_MATRIX_SIZE);
  m_pWorking = NewMatrix(nType, nCode < 0 ? m_pModel->defaultSize : nCode, m_nSources, m_nDestinations);
  UpdatePartitionBox();
  // The box has just been cleared, so this unlocks the level and hides the component controls.
  ApplyPartitionRule();
}

void CNX_EditNonAltrivonFrames::OnMatrixSizeChanged() {
  const int nCode = SelectedData(IDC_MATRIX_SIZE);
  if (nCode < 0) return;
  const int nType = SelectedData(IDC_MATRIX_TYPE);
  // A new size means a new matrix, so an earlier division into components is lost and the
  // partition box is set up afresh.
  m_pWorking = NewMatrix(nType < 0 ? m_pWorking->GetMatrixType() : nType, nCode, m_nSources, m_nDestinations);
  UpdatePartitionBox();
  ApplyPartitionRule();
}

void CNX_EditNonAltrivonFrames::OnPartitionedClicked() { ApplyPartitionRule(); }

void CNX_EditNonAltrivonFrames::OnComponentCountChanged() {
  const int nCount = SelectedData(IDC_COMPONENT_COUNT);
  // Also catches -1, when nothing is selected.
  if (nCount < 2) return;
  m_pWorking->SetComponentCount(nCount);
  // Dividing again resets the levels and offsets of the components, so the display has to be
  // refilled after it.
  DivideComponents();
  ShowComponentSettings();
}

void CNX_EditNonAltrivonFrames::OnSelectComponentChanged() { ShowComponent(Combo(IDC_SELECT_COMPONENT)->GetCurSel()); }

void CNX_EditNonAltrivonFrames::OnComponentLevelChanged() {
  CNX_Component* pComponent = m_pWorking->GetComponent(Combo(IDC_SELECT_COMPONENT)->GetCurSel());
  const int nLevel = Combo(IDC_COMPONENT_LEVEL)->GetCurSel();
  // The change goes straight into the component, which is why StoreUnpartitionedPosition can skip
  // partitioned matrices.
  if (pComponent && nLevel >= 0) pComponent->SetLevel(nLevel);
}

void CNX_EditNonAltrivonFrames::OnOffsetChanged(bool bInputs) {
  CNX_Component* pComponent = m_pWorking->GetComponent(Combo(IDC_SELECT_COMPONENT)->GetCurSel());
  const int nOffset = SelectedData(bInputs ? IDC_SOURCE_OFFSET : IDC_DESTINATION_OFFSET);
  if (!pComponent || nOffset < 0) return;
  // The position is the block chosen for the whole matrix plus the component's offset: entry 3
  // gives 24, and with offset 2 the component starts at 26.
  const int nBlock = 8 * Combo(bInputs ? IDC_FIRST_SOURCE : IDC_FIRST_DESTINATION)->GetCurSel();
  if (bInputs) pComponent->SetFirstInput(nOffset + nBlock);
  else pComponent->SetFirstOutput(nOffset + nBlock);
}

void CNX_EditNonAltrivonFrames::OnFirstPositionChanged(bool bInputs) {
  const int nIndex = Combo(bInputs ? IDC_FIRST_SOURCE : IDC_FIRST_DESTINATION)->GetCurSel();
  if (nIndex < 0) return;
  for (int j = 0; j < m_pWorking->GetComponentCount(); ++j) {
    CNX_Component* pComponent = m_pWorking->GetComponent(j);
    const int nOld = bInputs ? pComponent->GetFirstInput() : pComponent->GetFirstOutput();
    // Moves the component to the new block and keeps its offset within it: from 26, entry 5 gives
    // 40+2, or 42. For Lumo the entry is the position itself.
    const int nFirst = IsLumo() ? nIndex : 8 * nIndex + nOld % 8;
    if (bInputs) pComponent->SetFirstInput(nFirst);
    else pComponent->SetFirstOutput(nFirst);
  }
}

void CNX_EditNonAltrivonFrames::FillSelectMatrix(int nCount) {
  CComboBox* pSelect = Combo(IDC_SELECT_MATRIX);
  pSelect->ResetContent();
  // Matrices are numbered from 0 here, so text, data and list index agree; with a single matrix
  // there is nothing to choose.
  for (int i = 0; i < nCount; ++i) AddNumber(pSelect, "%3d", i, i);
  pSelect->EnableWindow(nCount > 1);
}

void CNX_EditNonAltrivonFrames::OnMatrixCountChanged() {
  if (!m_pMatrices) return;
  const int nNew = SelectedData(IDC_MATRIX_COUNT);
  const int nOld = m_pMatrices->GetCount();
  if (nNew < 1) return;
  // Read before the list changes, to tell below whether the matrix being edited is still there.
  int nRemembered = m_pMatrices->GetSelectedIndex();
  for (int i = nOld; i < nNew; ++i) {
    std::unique_ptr<CNX_Matrix> pMatrix = NewMatrix(0, kLumoAddedSize, 0, 0);
    CString name;
    // The number is the index from 0, as in the selection list: the matrix added at index 3 is
    // called "Lumo 3" on a Lumo frame.
    name.Format("%s %d", m_pModel->name, i);
    pMatrix->GetComponent(0)->SetName(name);
    // The page gives up the pointer here, so it must not be used or deleted by the page
    // afterwards.
    m_pMatrices->AddMatrix(pMatrix.release());
  }
  while (m_pMatrices->GetCount() > nNew) m_pMatrices->RemoveMatrix(m_pMatrices->GetCount() - 1);
  if (nNew == nOld) return;
  FillSelectMatrix(nNew);
  // If the edited matrix was removed, its working copy is dropped and matrix 0 is loaded.
  // Otherwise the copy stays with its unsaved edits, because removal works from the end and lower
  // indices do not move.
  if (nRemembered < 0 || nRemembered >= nNew) {
    m_pWorking.reset();
    LoadMatrix(0);
    nRemembered = 0;
  }
  Combo(IDC_SELECT_MATRIX)->SetCurSel(nRemembered);
  m_pMatrices->SetSelectedIndex(nRemembered);
  UpdateData(FALSE);
}

// Writes the level and first positions from the combo boxes into component 0. This has to run
// before the copy is stored, as a level change has no handler and NewMatrix resets all three
// values. An empty selection leaves the old value.
void CNX_EditNonAltrivonFrames::StoreUnpartitionedPosition() {
  if (m_pWorking->IsPartitioned()) return;
  CNX_Component* pFirst = m_pWorking->GetComponent(0);
  if (!pFirst) return;
  const int nLevel = Combo(IDC_LEVEL)->GetCurSel();
  const int nDestination = Combo(IDC_FIRST_DESTINATION)->GetCurSel();
  const int nSource = Combo(IDC_FIRST_SOURCE)->GetCurSel();
  if (nLevel >= 0) pFirst->SetLevel(nLevel);
  if (nDestination >= 0) pFirst->SetFirstOutput(Position(nDestination));
  if (nSource >= 0) pFirst->SetFirstInput(Position(nSource));
}

void CNX_EditNonAltrivonFrames::OnSelectMatrixChanged() {
  if (!m_pMatrices) return;
  const int nChosen = Combo(IDC_SELECT_MATRIX)->GetCurSel();
  if (nChosen < 0) return;
  UpdateData(TRUE);
  StoreUnpartitionedPosition();
  // The copy goes back to the index it came from, so the selected index may change only after
  // this. m_pWorking is null until LoadMatrix fills it again.
  m_pMatrices->SetMatrix(m_pMatrices->GetSelectedIndex(), m_pWorking.release());
  LoadMatrix(nChosen);
  m_pMatrices->SetSelectedIndex(nChosen);
  UpdateData(FALSE);
}

void CNX_EditNonAltrivonFrames::LoadMatrix(int nIndex) {
  const CNX_Matrix* pStored = m_pMatrices ? m_pMatrices->GetMatrix(nIndex) : nullptr;
  // Returns without touching the working copy if there is no such matrix.
  if (!pStored) return;
  m_pWorking.reset(CNX_Matrix::CreateMatrix(pStored->GetMatrixType()));
  *m_pWorking = *pStored;
  CWnd* pBox = GetDlgItem(IDC_PARTITIONED);
  pBox->EnableWindow(m_pWorking->GetSize()->GetOutputs() > 1);
  // The mark must match the copy before the rule runs: an unchecked box would reduce a partitioned
  // matrix to one component.
  CheckDlgButton(IDC_PARTITIONED, m_pWorking->IsPartitioned() ? BST_CHECKED : BST_UNCHECKED);
  ApplyPartitionRule();
  // Selected before FillSizeList, which reads the type to choose its list.
  SelectData(IDC_MATRIX_TYPE, m_pWorking->GetMatrixType());
  FillSizeList();
  ShowMatrixSelections();
}

BOOL CNX_EditNonAltrivonFrames::OnSetActive() {
  if (CPropertySheet* pSheet = GetParentSheet()) {
    // Alone on its sheet, the page shows a single button labelled "OK"; with other pages it needs
    // Back as well.
    if (pSheet->GetPageCount() == 1) {
      pSheet->SetWizardButtons(PSWIZB_FINISH);
      pSheet->SetFinishText("OK");
    } else {
      pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    }
  }
  return CPropertyPage::OnSetActive();
}

// Stores the working matrix and lets the wizard close; FALSE keeps it open.
BOOL CNX_EditNonAltrivonFrames::OnWizardFinish() {
  UpdateData(TRUE);
  // The number fields have no change handler, so a Generic matrix gets its size here.
  if (IsGeneric()) {
    CString sources, destinations;
    GetDlgItemText(IDC_SOURCES, sources);
    GetDlgItemText(IDC_DESTINATIONS, destinations);
    // Reads at most four characters. Empty text gives 0, which the range check below turns away.
    const int nInputs = std::atoi(std::string(sources.GetString()).substr(0, 4).c_str());
    const int nOutputs = std::atoi(std::string(destinations.GetString()).substr(0, 4).c_str());
    if (nInputs < 1 || nInputs > 1024 || nOutputs < 1 || nOutputs > 1024) return FALSE;
    const int nType = SelectedData(IDC_MATRIX_TYPE);
    // The new matrix starts at level 0 and position 0; StoreUnpartitionedPosition further down
    // puts the chosen values back.
    m_pWorking = NewMatrix(nType < 0 ? m_pWorking->GetMatrixType() : nType, kCustomSize, nInputs, nOutputs);
    GetDlgItem(IDC_PARTITIONED)->ShowWindow(SW_HIDE);
    CheckDlgButton(IDC_PARTITIONED, BST_UNCHECKED);
    ApplyPartitionRule();
  }
  const int nCount = m_pWorking->GetComponentCount();
  if (nCount >= 2) {
    for (int j = 0; j < nCount; ++j) {
      CString name;
      // Components are numbered from 1, so a Tornel matrix in two parts gets "Tornel 1" and
      // "Tornel 2".
      name.Format("%s %d", m_pModel->name, j + 1);
      m_pWorking->GetComponent(j)->SetName(name);
    }
  } else if (nCount == 1) {
    if (IsLumo()) {
      // Lumo matrices carry their index from 0 in the name; with no selection, index 0 is used.
      const int nIndex = Combo(IDC_SELECT_MATRIX)->GetCurSel() < 0 ? 0 : Combo(IDC_SELECT_MATRIX)->GetCurSel();
      CString name;
      name.Format("%s %d", m_pModel->name, nIndex);
      m_pWorking->GetComponent(0)->SetName(name);
      const CNX_Matrix* pFirstMatrix = m_pMatrices ? m_pMatrices->GetMatrix(0) : nullptr;
      // When another matrix is being edited, the stored first one is renamed as well, so it also
      // carries its number, as in "Lumo 0".
      if (nIndex != 0 && pFirstMatrix && pFirstMatrix->GetComponent(0)) {
        name.Format("%s %d", m_pModel->name, 0);
        pFirstMatrix->GetComponent(0)->SetName(name);
      }
    } else {
      m_pWorking->GetComponent(0)->SetName(m_pModel->name);
    }
  }
  // After any rebuild above and before the copy is handed over, or the chosen level and positions
  // would be missing.
  StoreUnpartitionedPosition();
  // An unset selected index means the first matrix. Without a manager nothing is released and the
  // page keeps its copy.
  if (m_pMatrices) m_pMatrices->SetMatrix(m_pMatrices->GetSelectedIndex() < 0 ? 0 : m_pMatrices->GetSelectedIndex(),
                                          m_pWorking.release());
  return TRUE;
}

void CNX_EditNonAltrivonFrames::OnCancel() {
  // Drops the edits not yet handed to the manager.
  m_pWorking.reset();
  CPropertyPage::OnCancel();
}
