/*
 * Shows the properties of one detected matrix, or of the frame itself, beside a clickable picture,
 * and can copy the detected matrices over the configured ones. Each activation refills the level,
 * source, destination and frame ID lists before it picks a matrix, because showing a matrix only
 * selects entries already in them. The current matrix is held both as the manager's selection and
 * as m_pMatrix, so code that changes one must change the other. Two matrix types have a button in
 * place of the signal type list, which opens a dialog for their ports.
 */
#include "editor/ui/framepages/NX_EditRouterDetectedMatrix.h"

#include <cstdio>
#include <cstring>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/framepages/FramePictures.h"
#include "editor/ui/framepages/FramePageSheet.h"
#include "editor/ui/frames/FrameHelp.h"
#include "editor/ui/frames/NX_EditRouterSignalTypesDialog.h"
#include "editor/ui/frames/NX_EditRouterSignalTypesDlg2.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"

IMPLEMENT_DYNCREATE(CNX_EditRouterDetectedMatrix, CPropertyPage)

using DetectedMatrixPage = CNX_EditRouterDetectedMatrix;

namespace {

constexpr int kDetectedMorvessaType = 0x41;
// Matrices of these two types get the "Edit Ports" button instead of a single signal type, and the
// type decides which dialog OnEditPorts opens.
constexpr int kDetectedDataRouter = 8;
constexpr int kDetectedMultiRate = 9;
// Frame IDs run from 0 to 511.
constexpr int kDetectedFrameIDs = 512;

// Indexed by partition type, 0 to 6; ShowDetectedItem checks the range before it reads an entry.
const char* const kPartitionNames[] = {"None",          "RGB/Stereo",     "Contiguous",      "Wild",
                                       "Shared Inputs", "Mono Breakaway", "Stereo Breakaway"};

const DialogTemplate& DetectedMatrixTemplate() {
  using namespace dlg;
  // The lists are created disabled: the page selects entries in them to display values, and the
  // user cannot change them.
  const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_DISABLED;
  static const DialogTemplate t{
      DetectedMatrixPage::IDD,
      "Detected Matrices",
      440,
      250,
      WS_CHILD | WS_CAPTION,
      {
          GROUPBOX("Matrix Properties", DetectedMatrixPage::IDC_GROUP, 200, 7, 233, 190),
          LTEXT("Matrix Type:", DetectedMatrixPage::IDC_TYPE_LABEL, 207, 22, 70, 9),
          LTEXT("", DetectedMatrixPage::IDC_TYPE, 280, 22, 148, 9),
          LTEXT("Matrix Size:", DetectedMatrixPage::IDC_SIZE_LABEL, 207, 38, 70, 9),
          LTEXT("", DetectedMatrixPage::IDC_SIZE, 280, 38, 148, 9),
          LTEXT("Level:", 422, 207, 58, 70, 9),
          COMBOBOX(DetectedMatrixPage::IDC_LEVEL, 280, 56, 60, 120, list),
          LTEXT("First Destination:", 423, 207, 78, 70, 9),
          COMBOBOX(DetectedMatrixPage::IDC_FIRST_DESTINATION, 280, 76, 60, 120, list),
          LTEXT("First Source:", 424, 207, 98, 70, 9),
          COMBOBOX(DetectedMatrixPage::IDC_FIRST_SOURCE, 280, 96, 60, 120, list),
          LTEXT("Signal Type:", DetectedMatrixPage::IDC_SIGNAL_LABEL, 207, 118, 70, 9),
          COMBOBOX(DetectedMatrixPage::IDC_SIGNAL_TYPE, 280, 116, 140, 120, list),
          LTEXT("Frame ID:", DetectedMatrixPage::IDC_FRAME_ID_LABEL, 207, 138, 70, 9),
          COMBOBOX(DetectedMatrixPage::IDC_FRAME_ID, 280, 136, 60, 120, list),
          LTEXT("", DetectedMatrixPage::IDC_PARTITIONED, 207, 158, 220, 18),
          PUSHBUTTON("<< Copy to Configured Matrix", DetectedMatrixPage::IDC_COPY, 200, 206, 130, 14, WS_TABSTOP),
          CTEXT("8RU Frame", DetectedMatrixPage::IDC_FRAME_SIZE, 40, 230, 40, 18),
      }};
  return t;
}

CString DetectedNumber(int n) {
  CString text;
  text.Format("%d", n);
  return text;
}

// The data goes to the index that AddString returns, so text and number stay paired wherever the
// row lands. SelectData later finds rows by this number, not by their text.
void AddDetectedEntry(CComboBox* pBox, const CString& text, int nData) {
  pBox->SetItemData(pBox->AddString(text), static_cast<DWORD_PTR>(nData));
}

}  // namespace

// The edit button is mapped by its ID, so the mapping can be made before OnInitDialog creates the
// button's window.
CNX_EditRouterDetectedMatrix::CNX_EditRouterDetectedMatrix() : CPropertyPage(DetectedMatrixTemplate()) {
  MapControl(BN_CLICKED, IDC_COPY, &DetectedMatrixPage::OnCopyToConfigured);
  MapControl(BN_CLICKED, IDC_EDIT_PORTS, &DetectedMatrixPage::OnEditPorts);
  MapMessage(CNX_HotSpotManager::WM_HOTSPOT_SELECTED, &DetectedMatrixPage::OnMatrixHotSpotChosen);
  MapMessage(CNX_HotSpotManager::WM_HOTSPOT_TOOLTIP, &DetectedMatrixPage::OnMatrixToolTipText);
  for (UINT message : {1524u, 1525u, 1526u, 1527u, 1528u, 1531u})
    MapMessage(message, std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT { return 0; }));
  MapMessage(WM_COMMANDHELP, [](WPARAM, LPARAM) { return ShowFrameHelp(kHelpTopic); });
}

// The frame and its detected matrix manager are borrowed; only the button is owned. The button
// object is made here, but its window has to wait for the dialog.
CNX_EditRouterDetectedMatrix::CNX_EditRouterDetectedMatrix(CNX_RouterFrame* pFrame) : CNX_EditRouterDetectedMatrix() {
  m_pFrame = pFrame;
  m_pDetected = pFrame ? pFrame->GetDetectedMatrixManager() : nullptr;
  m_pEditPorts = std::make_unique<CButton>();
}

// Destroying the unique_ptr needs the complete CButton type, which is included here.
CNX_EditRouterDetectedMatrix::~CNX_EditRouterDetectedMatrix() = default;

bool CNX_EditRouterDetectedMatrix::IsMorvessa() const { return m_pFrame && m_pFrame->GetDeviceType() == kDetectedMorvessaType; }
// Null when the page sits in another kind of sheet, so callers must test the result.
CNX_FramePageSheet* CNX_EditRouterDetectedMatrix::Sheet() const {
  return dynamic_cast<CNX_FramePageSheet*>(GetParentSheet());
}

CNX_HotSpotManager& CNX_EditRouterDetectedMatrix::GetPicture() {
  return IsMorvessa() ? static_cast<CNX_HotSpotManager&>(m_morvessaPicture) : m_altrivonPicture;
}

BOOL CNX_EditRouterDetectedMatrix::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // The default constructor does not make the button, so a page created that way gets it here.
  if (!m_pEditPorts) m_pEditPorts = std::make_unique<CButton>();
  if (!m_pFrame) return TRUE;
  // "Edit Ports" sits over the last 80 pixels of the signal type list.
  CRect signal;
  GetDlgItem(IDC_SIGNAL_TYPE)->GetWindowRect(&signal);
  ScreenToClient(&signal);
  const bool bTall = m_pFrame->GetFrameSize() == 5;
  // Created without WS_VISIBLE, so it stays hidden until ShowDetectedItem swaps it with the signal
  // type list that it overlaps.
  m_pEditPorts->Create(bTall ? "Edit" : "Edit Ports", WS_CHILD | BS_PUSHBUTTON | WS_TABSTOP,
                       CRect(signal.right - 80, signal.top, signal.right, signal.top + 22), this, IDC_EDIT_PORTS);
  m_pEditPorts->SetFont(GetFont());
  if (bTall) SetDlgItemText(IDC_SIGNAL_LABEL, "I/O Signals:");

  CNX_HotSpotManager& picture = GetPicture();
  framepictures::CreatePicture(picture, *this, IDC_PICTURE, "DetectedMatrices");
  framepictures::PlacePicture(*this, picture, IDC_FRAME_SIZE, m_pFrame->GetFrameSize());
  if (auto* pAltrivon = dynamic_cast<CNX_AltrivonFrame*>(m_pFrame)) {
    // Takes over a matrix chosen beforehand, with a negative number meaning matrix 0: 2 selects
    // "Matrix2" and -1 selects "Matrix0". The choice is then reset, so it is used once and does
    // not return the next time the page is created.
    const int nPreselected = pAltrivon->GetEditSelectedMatrix();
    CString name;
    name.Format("Matrix%d", nPreselected < 0 ? 0 : nPreselected);
    m_pDetected->SelectByName(name);
    pAltrivon->SetEditSelection(-1, -1, 0);
    m_altrivonPicture.SetFrame(pAltrivon, FALSE);
    // Copying is offered only while the combiner system ID is -1.
    if (pAltrivon->GetCombinerSystemID() != -1) GetDlgItem(IDC_COPY)->EnableWindow(FALSE);
  } else {
    m_pDetected->SelectByName(m_pDetected->GetCount() > 0 ? "Matrix0" : "");
    m_morvessaPicture.SetFrame(m_pFrame, FALSE);
  }
  return TRUE;
}

void CNX_EditRouterDetectedMatrix::FillDetectedLists() {
  auto* pIDs = static_cast<CComboBox*>(GetDlgItem(IDC_FRAME_ID));
  pIDs->ResetContent();
  for (int id = 0; id < kDetectedFrameIDs; ++id)
    if (id == m_pFrame->GetFrameID() || !m_pDevices || m_pDevices->GetFreeFrameID(id) == id)
      AddDetectedEntry(pIDs, DetectedNumber(id), id);
  SelectData(IDC_FRAME_ID, m_pFrame->GetFrameID());
  auto* pLevels = static_cast<CComboBox*>(GetDlgItem(IDC_LEVEL));
  pLevels->ResetContent();
  for (int level = 0; level < (IsMorvessa() ? 16 : 8); ++level) AddDetectedEntry(pLevels, DetectedNumber(level), level);
  for (int nId : {int(IDC_FIRST_DESTINATION), int(IDC_FIRST_SOURCE)}) {
    auto* pBox = static_cast<CComboBox*>(GetDlgItem(nId));
    pBox->ResetContent();
    // The text counts from 1 and the data from 0. Morvessa has a row for each number from 1 to
    // 8191; the others go in steps of eight, so data 2 reads "17" and the last row is 8185, with
    // data 1023. ShowDetectedItem must divide by the same step.
    if (IsMorvessa())
      for (int k = 0; k < 8191; ++k) AddDetectedEntry(pBox, DetectedNumber(k + 1), k);
    else
      for (int k = 0; 8 * k + 1 <= 8185; ++k) AddDetectedEntry(pBox, DetectedNumber(8 * k + 1), k);
  }
  if (IsMorvessa()) {
    // The Frame ID row takes the signal type row's place.
    CRect signal, label;
    GetDlgItem(IDC_SIGNAL_TYPE)->GetWindowRect(&signal);
    ScreenToClient(&signal);
    GetDlgItem(IDC_SIGNAL_LABEL)->GetWindowRect(&label);
    ScreenToClient(&label);
    CRect ids;
    pIDs->GetWindowRect(&ids);
    // The position is computed from the signal type row, which does not move, so repeating this on
    // each activation gives the same place. Only the height of ids is used, so it needs no
    // conversion to client coordinates. The rows can share the space because Morvessa shows the
    // frame ID only in the frame view, where the signal row is hidden.
    pIDs->MoveWindow(signal.right - 51, signal.top, 51, ids.Height());
    GetDlgItem(IDC_FRAME_ID_LABEL)->MoveWindow(label.left, label.top, label.Width(), label.Height());
  }
}

// Selects the first row that carries the number. If none does, as with the -1 passed for a missing
// component, the index stays -1 and the box shows no selection.
void CNX_EditRouterDetectedMatrix::SelectData(int nId, int nData) {
  auto* pBox = static_cast<CComboBox*>(GetDlgItem(nId));
  int nFound = -1;
  for (int i = 0; i < pBox->GetCount() && nFound < 0; ++i)
    if (static_cast<int>(pBox->GetItemData(i)) == nData) nFound = i;
  pBox->SetCurSel(nFound);
}

void CNX_EditRouterDetectedMatrix::BuildPictureHotSpots() {
  if (IsMorvessa())
    m_morvessaPicture.BuildHotSpots(TRUE);
  else
    m_altrivonPicture.BuildHotSpots();
}

BOOL CNX_EditRouterDetectedMatrix::OnSetActive() {
  if (!m_pFrame) return CPropertyPage::OnSetActive();
  FillDetectedLists();
  CNX_HotSpotManager& picture = GetPicture();
  // OnInitDialog placed the picture by the configured frame size; here it is placed again by the
  // detected one.
  framepictures::PlacePicture(*this, picture, IDC_FRAME_SIZE, m_pFrame->GetDetectedFrameSize());
  BuildPictureHotSpots();
  picture.Invalidate();
  const int nCount = m_pDetected->GetCount();
  if (nCount > 0) {
    const int nSelected = m_pDetected->GetSelectedIndex();
    // The earlier selection is kept only if it still exists: index 3 with two matrices left falls
    // back to matrix 0. Index 0 takes the other branch as well, with the same outcome.
    if (nSelected >= 1 && nSelected < nCount && !m_pDetected->GetSelectedName().IsEmpty()) {
      picture.SelectHotSpotByName(m_pDetected->GetSelectedName(), TRUE, TRUE);
      ShowMatrix(nSelected);
    } else {
      picture.SelectHotSpotByName("Matrix0", TRUE, TRUE);
      m_pDetected->SelectByName("Matrix0");
      ShowMatrix(0);
    }
  } else {
    // With nothing detected, the fields are emptied and both buttons disabled. Clearing m_pMatrix
    // also makes OnEditPorts return at once and keeps the page from using a matrix that may be
    // gone.
    for (int nId : {int(IDC_FRAME_ID_LABEL), int(IDC_FRAME_ID)}) GetDlgItem(nId)->ShowWindow(SW_HIDE);
    SetDlgItemText(IDC_TYPE, "");
    SetDlgItemText(IDC_SIZE, "");
    for (int nId : {int(IDC_LEVEL), int(IDC_FIRST_DESTINATION), int(IDC_FIRST_SOURCE), int(IDC_SIGNAL_TYPE)})
      static_cast<CComboBox*>(GetDlgItem(nId))->ResetContent();
    m_pEditPorts->EnableWindow(FALSE);
    GetDlgItem(IDC_COPY)->EnableWindow(FALSE);
    m_pDetected->SelectByName("");
    m_pMatrix = nullptr;
  }
  return CPropertyPage::OnSetActive();
}

void CNX_EditRouterDetectedMatrix::ShowMatrix(int nIndex) {
  // Set before ShowDetectedItem, which reads it. The title counts from 1, so index 0 reads "Matrix
  // 1 Properties".
  m_pMatrix = m_pDetected->GetMatrix(nIndex);
  CString title;
  title.Format("Matrix %d Properties", nIndex + 1);
  SetDlgItemText(IDC_GROUP, title);
  ShowDetectedItem(0);
}

// Item 1 is the frame view and any other number the matrix view. Both use the same controls, so
// each view has to set the labels and the visibility that the other one changed.
void CNX_EditRouterDetectedMatrix::ShowDetectedItem(int nItem) {
  auto* pSignal = static_cast<CComboBox*>(GetDlgItem(IDC_SIGNAL_TYPE));
  if (nItem == 1) {
    SetDlgItemText(IDC_TYPE_LABEL, "Control Style:");
    SetDlgItemText(IDC_TYPE, m_pFrame->GetControlStyle() == 2 ? "Advance Morvessa" : "Standard Morvessa");
    SetDlgItemText(IDC_SIZE_LABEL, "Frame Size:");
    const int nSize = m_pFrame->GetFrameSize();
    SetDlgItemText(IDC_SIZE, nSize == 0 ? "1RU" : nSize == 1 ? "2RU" : "Unknown");
    // In the frame view the three start values come from the router itself, not from a matrix
    // component.
    if (auto* pRouter = dynamic_cast<CNX_MorvessaRouter*>(m_pFrame)) {
      SelectData(IDC_LEVEL, pRouter->GetFirstLevel());
      SelectData(IDC_FIRST_DESTINATION, pRouter->GetFirstDest());
      SelectData(IDC_FIRST_SOURCE, pRouter->GetFirstSource());
    }
    for (int nId : {int(IDC_SIGNAL_LABEL), int(IDC_SIGNAL_TYPE), int(IDC_EDIT_PORTS), int(IDC_PARTITIONED)})
      GetDlgItem(nId)->ShowWindow(SW_HIDE);
    for (int nId : {int(IDC_FRAME_ID_LABEL), int(IDC_FRAME_ID)}) GetDlgItem(nId)->ShowWindow(SW_SHOW);
    return;
  }
  if (!m_pMatrix) return;
  const CNX_Matrix& m = *m_pMatrix;
  SetDlgItemText(IDC_TYPE_LABEL, "Matrix Type:");
  SetDlgItemText(IDC_TYPE, CNX_Matrix::GetTypeName(m.GetMatrixType()));
  SetDlgItemText(IDC_SIZE_LABEL, "Matrix Size:");
  CString size;
  size.Format("%dx%d", m.GetSize()->GetLogicalInputs(), m.GetSize()->GetLogicalOutputs());
  SetDlgItemText(IDC_SIZE, size);
  // Only the first component is shown, even when the matrix has several.
  const CNX_Component* pFirst = m.GetComponent(0);
  // Converts a start number to list data. For a step of eight, a first output of 16 gives 2, the
  // row that reads "17"; for Morvessa the number is the data itself.
  const int nDivisor = IsMorvessa() ? 1 : 8;
  SelectData(IDC_LEVEL, pFirst ? pFirst->GetLevel() : -1);
  SelectData(IDC_FIRST_DESTINATION, pFirst ? pFirst->GetFirstOutput() / nDivisor : -1);
  SelectData(IDC_FIRST_SOURCE, pFirst ? pFirst->GetFirstInput() / nDivisor : -1);
  GetDlgItem(IDC_SIGNAL_LABEL)->ShowWindow(SW_SHOW);
  if (m.GetMatrixType() == kDetectedDataRouter || m.GetMatrixType() == kDetectedMultiRate) {
    pSignal->ShowWindow(SW_HIDE);
    m_pEditPorts->ShowWindow(SW_SHOW);
    m_pEditPorts->EnableWindow(TRUE);
  } else {
    // Refilled for each matrix because the allowed signals belong to the matrix. If the
    // component's signal is not among them, no row is selected.
    pSignal->ResetContent();
    for (int i = 0; i < m.GetAllowedSignalCount(); ++i)
      AddDetectedEntry(pSignal, CNX_AltrivonTables::SignalTypeName(m.GetAllowedSignal(i)), m.GetAllowedSignal(i));
    SelectData(IDC_SIGNAL_TYPE, pFirst ? pFirst->GetSignalType() : -1);
    pSignal->ShowWindow(SW_SHOW);
    m_pEditPorts->ShowWindow(SW_HIDE);
  }
  // In the matrix view the frame ID is left to the other frame types; Morvessa shows it under
  // "Frame Settings".
  const int nShowIDs = IsMorvessa() ? SW_HIDE : SW_SHOW;
  for (int nId : {int(IDC_FRAME_ID_LABEL), int(IDC_FRAME_ID)}) GetDlgItem(nId)->ShowWindow(nShowIDs);
  if (IsMorvessa() && m.IsPartitioned()) {
    const int nType = m.GetPartitionType();
    CString text;
    // A partition type outside the name table prints as an empty word instead of reading past the
    // table.
    text.Format("This matrix is partitioned as a %s with %d components.",
                nType >= 0 && nType <= 6 ? kPartitionNames[nType] : "", m.GetComponentCount());
    SetDlgItemText(IDC_PARTITIONED, text);
    GetDlgItem(IDC_PARTITIONED)->ShowWindow(SW_SHOW);
  } else {
    GetDlgItem(IDC_PARTITIONED)->ShowWindow(SW_HIDE);
  }
}

LRESULT CNX_EditRouterDetectedMatrix::OnMatrixHotSpotChosen(WPARAM, LPARAM lParam) {
  const auto* pRecord = reinterpret_cast<const HotSpotSelectRecord*>(lParam);
  if (!pRecord || !m_pDetected) return 0;
  if (std::strcmp(pRecord->szName, "Frame Settings") == 0) {
    // The frame view belongs to no matrix, so both the manager's selection and m_pMatrix are
    // cleared before it is shown.
    m_pDetected->SelectByName("");
    m_pMatrix = nullptr;
    SetDlgItemText(IDC_GROUP, "Frame Properties");
    ShowDetectedItem(1);
    return 0;
  }
  m_pDetected->SelectByName(pRecord->szName);
  // The manager turns the name into an index; if no matrix belongs to it, the page keeps what it
  // shows.
  if (m_pDetected->GetMatrix(m_pDetected->GetSelectedIndex())) ShowMatrix(m_pDetected->GetSelectedIndex());
  return 0;
}

LRESULT CNX_EditRouterDetectedMatrix::OnMatrixToolTipText(WPARAM, LPARAM lParam) {
  auto* pRecord = reinterpret_cast<HotSpotToolTipRecord*>(lParam);
  if (!pRecord) return 0;
  CString text;
  int nIndex = 0;
  char rest = 0;
  // As %c must find nothing after the number, "Matrix0" becomes "Matrix 1", while "Matrix0a"
  // converts two items and leaves the text empty.
  if (std::strcmp(pRecord->szName, "Frame Settings") == 0)
    text = "Frame Settings";
  else if (std::sscanf(pRecord->szName, "Matrix%d%c", &nIndex, &rest) == 1)
    text.Format("Matrix %d", nIndex + 1);
  AnswerHotSpotToolTip(pRecord, text);
  return 0;
}

void CNX_EditRouterDetectedMatrix::OnCopyToConfigured() {
  // Nothing is copied unless the user answers Yes, because the copy replaces the configured
  // matrices.
  if (!m_pFrame || MessageBox(kCopyQuestion, nullptr, MB_YESNO) != IDYES) return;
  m_pFrame->CopyDetectedToConfigured();
  CNX_FramePageSheet* pSheet = Sheet();
  // After a copy the partitioning and output monitoring pages are taken out of an ordinary sheet;
  // the add-frame wizard keeps its pages as they are.
  if (pSheet && !pSheet->IsAddFrameWizard()) {
    pSheet->ShowPartitioningPage(FALSE);
    pSheet->ShowOutputMonitoringPage(FALSE);
  }
}

// Opens the port dialog that fits the matrix type; for other types it does nothing. The result of
// DoModal is not used.
void CNX_EditRouterDetectedMatrix::OnEditPorts() {
  if (!m_pMatrix || !m_pFrame) return;
  CString frameName;
  m_pFrame->GetFrameName(frameName);
  if (m_pMatrix->GetMatrixType() == kDetectedDataRouter) {
    CNX_EditRouterSignalTypesDialog dlg(nullptr);
    dlg.SetTarget(frameName, m_pMatrix, nullptr);
    // Has to be set before DoModal, which returns only when the dialog has been closed.
    dlg.SetEditable(0);
    dlg.DoModal();
  } else if (m_pMatrix->GetMatrixType() == kDetectedMultiRate) {
    CNX_Component* pComponent = m_pMatrix->GetComponent(0);
    CNX_EditRouterSignalTypesDlg2 dlg(pComponent, m_pMatrix, FALSE, nullptr);
    CString level;
    // Without a component the level and component headers keep their captions but have no value
    // after them.
    if (pComponent) GetEditorContext().GetLevelName(pComponent->GetLevel(), level);
    dlg.m_frameHeader.Format("Frame:  %s", frameName.GetString());
    dlg.m_componentHeader.Format("Component:  %s", pComponent ? pComponent->GetName().GetString() : "");
    dlg.m_levelHeader.Format("Level:  %s", level.GetString());
    dlg.DoModal();
  }
}
