/*
 * Lets the user add, select and delete a frame's matrices beside a picture of the frame. Choices
 * run in a chain: the type fills the size list, the size fills the "Stuffed As" list or the module
 * options, and that choice settles whether output monitoring is offered. Altrivon choices come
 * from the rules database and Morvessa ones from the router itself. Every add or delete changes
 * the matrix manager first, then rebuilds the picture, the button states and the lists from it.
 * Setting a selection in code sends no notification, so the handlers call the next one in the
 * chain themselves.
 */
#include "editor/ui/framepages/NX_EditRouterFrame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "editor/base/utilities/EditorUtilities.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonRulesDatabaseRev1.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSignalList.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSize.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSizeList.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixType.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/framepages/FramePageSheet.h"
#include "editor/ui/framepages/FramePictures.h"
#include "editor/ui/framepages/HardwareModuleTables.h"
#include "editor/ui/framepages/NX_EditRouterSignalTypeMain.h"
#include "editor/ui/frames/FrameHelp.h"
#include "platform/core/Profile.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"

IMPLEMENT_DYNCREATE(CNX_EditRouterFrame, CPropertyPage)

using FramePage = CNX_EditRouterFrame;

namespace {

// These numbers belong to different scales: 0x41 is a device type, kFrameTall a frame size code,
// and the four after it matrix types. kFrameMaxOffered limits how many types the list holds.
constexpr int kFrameMorvessaType = 0x41;
constexpr int kFrameTall = 5;
constexpr int kFrameMultiRate = 9;
constexpr int kFrameStereoAnalog = 6;
constexpr int kFrameDataRouter = 8;
constexpr int kFrameAesEbu = 2;
constexpr int kFrameMaxOffered = 11;
constexpr const char* kFrameSection = "MatrixList";

const DialogTemplate& FrameTemplate() {
  using namespace dlg;
  // The matrix type box is missing here because its sort style depends on a setting; OnInitDialog
  // creates it. The "Stuffed As" and module option lists share one place, and only one of them is
  // shown.
  static const DialogTemplate t{
      FramePage::IDD,
      "Router Frame",
      440,
      250,
      WS_CHILD | WS_CAPTION,
      {
          GROUPBOX("Configure Matrix", IDC_STATIC, 7, 7, 206, 236),
          LTEXT("Matrix Type", IDC_STATIC, 14, 22, 50, 9),
          GROUPBOX("Max Matrix Size", IDC_STATIC, 14, 42, 94, 124),
          LISTBOX(FramePage::IDC_MAX_SIZE, 20, 54, 82, 106, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
          GROUPBOX("Stuffed As", FramePage::IDC_STUFFED_GROUP, 113, 42, 94, 124),
          LISTBOX(FramePage::IDC_STUFFED_AS, 119, 54, 82, 100, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
          LISTBOX(FramePage::IDC_MODULE_OPTIONS, 119, 54, 82, 100, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
          AUTOCHECKBOX("Dual Outputs", FramePage::IDC_DUAL_OUTPUTS, 20, 174, 80, 10, WS_TABSTOP),
          AUTOCHECKBOX("Output Monitoring", FramePage::IDC_OUTPUT_MONITORING, 20, 190, 84, 10, WS_TABSTOP),
          PUSHBUTTON("Add>>", FramePage::IDC_ADD, 143, 172, 64, 14, WS_TABSTOP),
          PUSHBUTTON("<<Delete", FramePage::IDC_DELETE, 143, 190, 64, 14, WS_TABSTOP),
          PUSHBUTTON("Hardware...", FramePage::IDC_HARDWARE, 143, 208, 64, 14, WS_TABSTOP),
          CTEXT("8RU Frame", FramePage::IDC_FRAME_SIZE, 300, 230, 40, 18),
      }};
  return t;
}

CString AllowedSizeText(const CNX_AltrivonAllowedMatrixSize& size) {
  CString text;
  text.Format("%dx%d", size.GetMatrixSize()->GetLogicalInputs(), size.GetMatrixSize()->GetLogicalOutputs());
  return text;
}

// Callers need the item data, not the row: sizes that do not fit are skipped, so row 0 may stand
// for entry 1 of the size list. Returns -1 when nothing is selected.
int SelectedListData(CListBox* pList) {
  const int nSel = pList->GetCurSel();
  return nSel < 0 ? -1 : static_cast<int>(pList->GetItemData(nSel));
}

// The alarm type a Morvessa module of an option reports with (-1: keep).
int AlarmTypeOfOption(int nOption, int nSizeCode) {
  // Two options also depend on the size code: option 1 gives 3 for size code 13 and 5 for any
  // other, option 8 gives 2 or 4. An option not listed, such as 2, gives -1 and the matrix keeps
  // its alarm type.
  switch (nOption) {
    case 1: return nSizeCode == 13 ? 3 : 5;
    case 4:
    case 5:
    case 6: return 8;
    case 8: return nSizeCode == 13 ? 2 : 4;
    case 10: return 9;
    case 11: return 10;
    case 13: return 12;
    case 14: return 13;
    default: return -1;
  }
}

}  // namespace

CNX_EditRouterFrame::CNX_EditRouterFrame() : CPropertyPage(FrameTemplate()) {
  MapControl(LBN_SELCHANGE, IDC_MAX_SIZE, &FramePage::OnMaxSizeChanged);
  MapControl(LBN_SELCHANGE, IDC_STUFFED_AS, &FramePage::OnStuffedAsChanged);
  // The dual outputs box shares this handler because the monitoring check depends on it.
  MapControl(BN_CLICKED, IDC_DUAL_OUTPUTS, &FramePage::OnStuffedAsChanged);
  MapControl(BN_CLICKED, IDC_ADD, &FramePage::OnAddMatrix);
  MapControl(LBN_DBLCLK, IDC_MAX_SIZE, &FramePage::OnAddMatrix);
  MapControl(LBN_DBLCLK, IDC_STUFFED_AS, &FramePage::OnAddMatrix);
  MapControl(BN_CLICKED, IDC_DELETE, &FramePage::OnDeleteMatrix);
  MapControl(BN_CLICKED, IDC_HARDWARE, &FramePage::OnHardware);
  MapControl(CBN_SELCHANGE, IDC_MATRIX_TYPE, &FramePage::OnTypeSelected);
  MapMessage(CNX_HotSpotManager::WM_HOTSPOT_SELECTED, &FramePage::OnHotSpotChosen);
  MapMessage(CNX_HotSpotManager::WM_HOTSPOT_TOOLTIP, &FramePage::OnToolTipText);
  // The page has nothing to do for these messages; each is simply answered with 0.
  for (UINT message : {static_cast<UINT>(CNX_HotSpotManager::WM_HOTSPOT_MOUSEMOVE),
                       static_cast<UINT>(CNX_HotSpotManager::WM_HOTSPOT_LBUTTONDOWN),
                       static_cast<UINT>(CNX_HotSpotManager::WM_HOTSPOT_LBUTTONDBLCLK), 1527u, 1528u,
                       static_cast<UINT>(CNX_HotSpotManager::WM_HOTSPOT_PAINTED)})
    MapMessage(message, std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT { return 0; }));
  MapMessage(WM_COMMANDHELP, &FramePage::OnHelp);
}

CNX_EditRouterFrame::CNX_EditRouterFrame(CNX_RouterFrame* pFrame) : CNX_EditRouterFrame() {
  SetFrame(pFrame);
  m_pTypeBox = std::make_unique<CComboBox>();
  if (m_pFrame) m_pRules.reset(m_factory.LoadRulesDatabase(m_pFrame->GetFirmwareVersion()));
}

CNX_EditRouterFrame::CNX_EditRouterFrame(CNX_RouterFrame* pFrame, CNX_AltrivonRulesDatabaseRev1* pRules)
    : CNX_EditRouterFrame() {
  // The page takes ownership of the rules, so the caller must not delete them. The frame is set
  // directly instead of through SetFrame, which would load a database if pRules were null.
  m_pRules.reset(pRules);
  m_pFrame = pFrame;
  m_pMatrices = pFrame ? pFrame->GetMatrixManager() : nullptr;
  m_pTypeBox = std::make_unique<CComboBox>();
}

CNX_EditRouterFrame::~CNX_EditRouterFrame() = default;

void CNX_EditRouterFrame::SetFrame(CNX_RouterFrame* pFrame) {
  m_pFrame = pFrame;
  m_pMatrices = pFrame ? pFrame->GetMatrixManager() : nullptr;
  // Rules are loaded only when the page holds none, so a database passed in or loaded earlier is
  // kept.
  if (pFrame && !m_pRules) m_pRules.reset(m_factory.LoadRulesDatabase(pFrame->GetFirmwareVersion()));
}

bool CNX_EditRouterFrame::IsMorvessa() const { return m_pFrame && m_pFrame->GetDeviceType() == kFrameMorvessaType; }

bool CNX_EditRouterFrame::IsLockedByTieLines() const {
  const auto* pFrame = dynamic_cast<const CNX_TieLineCapableFrame*>(m_pFrame);
  // Tie-line modes 2 and 3 freeze the matrices of a frame that supports tie lines; a Morvessa
  // frame is never locked.
  return !IsMorvessa() && pFrame && (pFrame->GetTieLineMode() == 2 || pFrame->GetTieLineMode() == 3);
}

CNX_FramePageSheet* CNX_EditRouterFrame::Sheet() const { return dynamic_cast<CNX_FramePageSheet*>(GetParentSheet()); }
CComboBox& CNX_EditRouterFrame::TypeBox() const { return *m_pTypeBox; }
CListBox* CNX_EditRouterFrame::List(int nId) const { return static_cast<CListBox*>(GetDlgItem(nId)); }

CNX_HotSpotManager& CNX_EditRouterFrame::GetPicture() {
  // Both pictures are members, but OnInitDialog creates just the one for this family, so all
  // shared picture work goes through here.
  return IsMorvessa() ? static_cast<CNX_HotSpotManager&>(m_morvessaPicture) : m_altrivonPicture;
}

CNX_Matrix* CNX_EditRouterFrame::SelectedMatrix() const {
  // An empty name is what marks "nothing selected"; the index is used only after that test.
  if (!m_pMatrices || m_pMatrices->GetSelectedName().IsEmpty()) return nullptr;
  return m_pMatrices->GetMatrix(m_pMatrices->GetSelectedIndex());
}

int CNX_EditRouterFrame::NewMatrixSlot(int nType, int nSizeCode) const {
  // Without rules the next free slot is used whatever the type and size, or 0 when there is no
  // matrix manager. The pair -1, -1 asks without naming a type or size.
  if (!m_pRules || !m_pFrame) return m_pMatrices ? m_pMatrices->GetNextFreeSlot() : 0;
  return m_pRules->GetNextFirstSlot(*m_pFrame, nType, nSizeCode);
}

bool CNX_EditRouterFrame::HasRoom() const {
  if (!m_pFrame) return false;
  // A Morvessa frame counts used boards, others take the next first slot, and both are compared
  // with the frame height. With a height of 4, a result of 3 leaves room and 4 does not. This
  // proves one free place only; whether a given size fits is tested in OnTypeSelected.
  if (auto* pRouter = dynamic_cast<const CNX_MorvessaRouter*>(m_pFrame))
    return pRouter->GetUsedBoards(TRUE) < m_pFrame->GetFrameHeight();
  return NewMatrixSlot(-1, -1) < m_pFrame->GetFrameHeight();
}

int CNX_EditRouterFrame::TypeCode() const {
  const int nSel = TypeBox().GetCurSel();
  // The type number is kept as item data, because in a sorted box the row says nothing about the
  // type.
  return nSel < 0 ? -1 : static_cast<int>(TypeBox().GetItemData(nSel));
}

BOOL CNX_EditRouterFrame::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (!m_pTypeBox) m_pTypeBox = std::make_unique<CComboBox>();
  m_settingsPath = GetEditorDataFile(kSettingsFile);
  // A missing setting counts as 1, so the types are sorted by default.
  m_bSorted = GetPrivateProfileInt(kFrameSection, "MatrixSorted", 1, m_settingsPath) == 1;
  DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;
  // Sorting is fixed when a combo box is created, so the setting has to be read before Create.
  if (m_bSorted) style |= CBS_SORT;
  m_pTypeBox->Create(style, CRect(100, 30, 230, 170), this, IDC_MATRIX_TYPE);
  m_pTypeBox->SetFont(GetFont());

  CRect stuffed;
  List(IDC_STUFFED_AS)->GetWindowRect(&stuffed);
  ScreenToClient(&stuffed);
  // Lays the module options over the "Stuffed As" list, 10 pixels taller, and hides them until the
  // family is known. The group box grows by the same 10 pixels for a Morvessa frame.
  List(IDC_MODULE_OPTIONS)->MoveWindow(stuffed.left, stuffed.top, stuffed.Width(), stuffed.Height() + 10);
  List(IDC_MODULE_OPTIONS)->ShowWindow(SW_HIDE);

  CNX_HotSpotManager& picture = GetPicture();
  framepictures::CreatePicture(picture, *this, IDC_PICTURE, "RouterFrame");
  if (IsMorvessa())
    m_morvessaPicture.SetFrame(m_pFrame, TRUE);
  else
    m_altrivonPicture.SetFrame(dynamic_cast<CNX_AltrivonFrame*>(m_pFrame), TRUE);

  if (IsMorvessa()) {
    List(IDC_MODULE_OPTIONS)->ShowWindow(SW_SHOW);
    List(IDC_STUFFED_AS)->ShowWindow(SW_HIDE);
    // Only control style 2 gets the hardware button. m_pFrame is valid here, since IsMorvessa is
    // false without a frame.
    GetDlgItem(IDC_HARDWARE)->ShowWindow(m_pFrame->GetControlStyle() == 2 ? SW_SHOW : SW_HIDE);
    SetDlgItemText(IDC_STUFFED_GROUP, "Module Options");
    CRect group;
    GetDlgItem(IDC_STUFFED_GROUP)->GetWindowRect(&group);
    ScreenToClient(&group);
    GetDlgItem(IDC_STUFFED_GROUP)->MoveWindow(group.left, group.top, group.Width(), group.Height() + 10);
  } else {
    GetDlgItem(IDC_HARDWARE)->ShowWindow(SW_HIDE);
  }
  return TRUE;
}

void CNX_EditRouterFrame::ReadOfferedTypes(int& nRemembered) {
  nRemembered = static_cast<int>(GetPrivateProfileInt(kFrameSection, "LastSelectedMatrix", 0, m_settingsPath));
  int nCount = 0;
  // The tall frame takes the multi-rate type and nothing else, whatever the settings list.
  if (m_pFrame->GetFrameSize() == kFrameTall) {
    m_types[nCount++] = kFrameMultiRate;
  } else {
    for (int i = 0; nCount < kFrameMaxOffered; ++i) {
      CString key;
      key.Format("MatrixType%d", i);
      const int nType = static_cast<int>(GetPrivateProfileInt(kFrameSection, key, -1, m_settingsPath));
      // Keys are read as MatrixType0, MatrixType1 and so on, and the first missing or negative one
      // ends the list, so a gap in the numbering hides everything after it.
      if (nType < 0) break;
      // Each family leaves out the types of the other. A skipped type does not count towards the
      // limit of 11.
      if (IsMorvessa() ? (nType == 6 || nType == 8) : (nType == 10 || nType == 11)) continue;
      m_types[nCount++] = nType;
    }
  }
  // The -1 ends the list for FillTypeList, so m_types needs room for one entry more than the
  // limit.
  m_types[nCount] = -1;
  // Both families read the same remembered type, so one that this family leaves out is replaced by
  // one it can offer: 10 becomes 6 on an Altrivon frame, 6 or 8 becomes 10 on a Morvessa frame.
  if (!IsMorvessa() && nRemembered == 10) nRemembered = 6;
  if (IsMorvessa() && (nRemembered == 6 || nRemembered == 8)) nRemembered = 10;
}

void CNX_EditRouterFrame::LayOut() {
  CRect client;
  GetClientRect(&client);
  const int nCode = m_pFrame->GetFrameSize();
  static const int kDivisors[] = {16, 12, 8, 6, 4, 4};
  // The picture is twice client height / divisor, centred vertically. With a client height of 480,
  // code 0 gives 30 and a picture 60 high, code 4 gives 120 and a picture 240 high. An unknown
  // code is drawn like the largest.
  const int nDivisor = nCode >= 0 && nCode <= 5 ? kDivisors[nCode] : 4;
  const int nHalf = client.Height() / nDivisor;
  const int nMiddle = client.Height() / 2;
  // The picture is a third of the client width, centred at three quarters of it: a width of 660
  // gives 385 to 605, around 495. The tall frame uses fixed columns 280 wide instead.
  int nLeft = client.Width() * 3 / 4 - client.Width() / 6;
  int nRight = nLeft + client.Width() / 3;
  if (nCode == kFrameTall) {
    nLeft = IsMorvessa() ? 310 : 340;
    nRight = IsMorvessa() ? 590 : 620;
  }
  GetPicture().MoveWindow(nLeft, nMiddle - nHalf, nRight - nLeft, 2 * nHalf);
  const int nCentre = (nLeft + nRight) / 2;
  GetDlgItem(IDC_FRAME_SIZE)->MoveWindow(nCentre - 30, nMiddle + nHalf + 5, 60, 35);
  static const char* const kLabels[] = {"1RU Frame", "2RU Frame", "4RU Frame", "6RU Frame", "8RU Frame", "8RU Frame"};
  SetDlgItemText(IDC_FRAME_SIZE, nCode >= 0 && nCode <= 5 ? kLabels[nCode] : "Unknown Frame");
}

// The hot spots are made from the frame's matrices, so this has to follow every change to them and
// come before a new matrix is selected by name.
void CNX_EditRouterFrame::RebuildPicture() {
  if (IsMorvessa())
    m_morvessaPicture.BuildHotSpots(FALSE);
  else
    m_altrivonPicture.BuildHotSpots();
  GetPicture().Invalidate();
}

void CNX_EditRouterFrame::SelectHotSpot(const CString& name) { GetPicture().SelectHotSpotByName(name, TRUE, TRUE); }

BOOL CNX_EditRouterFrame::OnSetActive() {
  if (!m_pFrame) return CPropertyPage::OnSetActive();
  int nRemembered = 0;
  // Fills m_types, which FillTypeList reads below, so it must come first. All of this runs on
  // every activation, since other pages may have changed the frame meanwhile.
  ReadOfferedTypes(nRemembered);
  LayOut();
  RebuildPicture();
  UpdateAddState();
  FillTypeList();
  const char* name = m_pFrame->GetFrameSize() == kFrameTall ? CNX_Matrix::GetTypeName(kFrameMultiRate)
                                                            : CNX_Matrix::GetTypeName(nRemembered);
  // If the name is not in the list, FindStringExact gives -1 and the box is left without a
  // selection; OnTypeSelected then returns at once.
  TypeBox().SetCurSel(TypeBox().FindStringExact(-1, name));
  // SetCurSel does not notify the page, so the size list would stay stale without this call.
  OnTypeSelected();
  if (!IsMorvessa()) {
    if (List(IDC_MAX_SIZE)->GetCount() > 0) List(IDC_MAX_SIZE)->SetCurSel(0);
    OnMaxSizeChanged();
    if (List(IDC_STUFFED_AS)->GetCount() > 0) List(IDC_STUFFED_AS)->SetCurSel(0);
    OnStuffedAsChanged();
  }
  if (m_pMatrices->GetCount() > 0) {
    // Index 0 or below falls back to the first matrix; a later selection survives leaving the page
    // and coming back.
    if (m_pMatrices->GetSelectedIndex() <= 0) {
      SelectHotSpot("Matrix0");
      m_pMatrices->SelectByName("Matrix0");
    } else {
      SelectHotSpot(m_pMatrices->GetSelectedName());
    }
    GetDlgItem(IDC_DELETE)->EnableWindow(TRUE);
  } else {
    m_pMatrices->SelectByName("");
  }
  // Comes after the steps above because they enable controls again; done earlier, the lock would
  // be lost.
  if (IsLockedByTieLines()) EnableMatrixControls(FALSE);
  if (!IsMorvessa()) GetDlgItem(IDC_HARDWARE)->ShowWindow(SW_HIDE);
  if (CNX_FramePageSheet* pSheet = Sheet()) {
    if (pSheet->IsAddFrameWizard())
      GetParentSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    else
      ShowPagesFor(SelectedMatrix());
  }
  return CPropertyPage::OnSetActive();
}

void CNX_EditRouterFrame::ShowPagesFor(const CNX_Matrix* pMatrix) {
  CNX_FramePageSheet* pSheet = Sheet();
  // In the wizard the sheet's pages are left alone here; OnHotSpotChosen handles its partitioning
  // page directly. Without a matrix both pages are hidden.
  if (!pSheet || pSheet->IsAddFrameWizard()) return;
  pSheet->ShowPartitioningPage(pMatrix && pMatrix->IsPartitioned() ? TRUE : FALSE);
  pSheet->ShowOutputMonitoringPage(pMatrix && pMatrix->IsOutputMonitoring() ? TRUE : FALSE);
}

void CNX_EditRouterFrame::EnableMatrixControls(BOOL bEnable) {
  for (int nId : {int(IDC_DELETE), int(IDC_ADD), int(IDC_STUFFED_AS), int(IDC_OUTPUT_MONITORING), int(IDC_MAX_SIZE),
                  int(IDC_DUAL_OUTPUTS)})
    GetDlgItem(nId)->EnableWindow(bEnable);
}

void CNX_EditRouterFrame::UpdateAddState() {
  const BOOL bRoom = HasRoom() ? TRUE : FALSE;
  if (IsMorvessa()) {
    for (int nId : {int(IDC_ADD), int(IDC_STUFFED_AS), int(IDC_MAX_SIZE)}) GetDlgItem(nId)->EnableWindow(bRoom);
    TypeBox().EnableWindow(bRoom);
    for (int nId : {int(IDC_OUTPUT_MONITORING), int(IDC_DUAL_OUTPUTS)}) {
      GetDlgItem(nId)->EnableWindow(FALSE);
      GetDlgItem(nId)->ShowWindow(SW_HIDE);
    }
  } else {
    for (int nId : {int(IDC_OUTPUT_MONITORING), int(IDC_ADD), int(IDC_STUFFED_AS), int(IDC_MAX_SIZE)})
      GetDlgItem(nId)->EnableWindow(bRoom);
    TypeBox().EnableWindow(bRoom);
    // Dual outputs are only switched off here. Switching them on depends on the chosen size and is
    // left to OnMaxSizeChanged.
    if (!bRoom) {
      CheckDlgButton(IDC_DUAL_OUTPUTS, BST_UNCHECKED);
      GetDlgItem(IDC_DUAL_OUTPUTS)->EnableWindow(FALSE);
    }
  }
  // Delete always ends up disabled, so a caller that has a matrix selected must enable it again
  // afterwards, as AppendMatrix and OnSetActive do.
  GetDlgItem(IDC_DELETE)->EnableWindow(FALSE);
}

void CNX_EditRouterFrame::FillTypeList() {
  CComboBox& box = TypeBox();
  box.ResetContent();
  // The number is attached to the row AddString returns, because a sorted box may insert the text
  // anywhere.
  auto add = [&box](int nType) { box.SetItemData(box.AddString(CNX_Matrix::GetTypeName(nType)), nType); };
  // A sorted Altrivon list comes from the rules for the next slot, and m_types is not used.
  // Otherwise the types keep the order of the settings.
  if (!IsMorvessa() && m_pRules && m_bSorted) {
    const int nSlot = NewMatrixSlot(-1, -1);
    CNX_RouterRulesDatabase::POSITION pos = 0;
    const int nCount = m_pRules->GetMatrixTypeCount(m_pFrame, nSlot);
    const CNX_AltrivonAllowedMatrixType* pType = m_pRules->GetFirstMatrixType(m_pFrame, nSlot, pos);
    // Stops at the count or at the first null, whichever comes first.
    for (int i = 0; i < nCount && pType; ++i, pType = m_pRules->GetNextMatrixType(m_pFrame, nSlot, pos))
      add(pType->GetTypeID());
    return;
  }
  // An Altrivon frame without rules, or with no type allowed in the next slot, gets an empty list.
  if (!IsMorvessa() && (!m_pRules || m_pRules->GetMatrixTypeCount(m_pFrame, NewMatrixSlot(-1, -1)) == 0)) return;
  for (int i = 0; m_types[i] >= 0; ++i) add(m_types[i]);
}

void CNX_EditRouterFrame::OnTypeSelected() {
  const int nType = TypeCode();
  if (nType < 0) return;
  CListBox* pMax = List(IDC_MAX_SIZE);
  if (auto* pRouter = dynamic_cast<CNX_MorvessaRouter*>(m_pFrame)) {
    pMax->ResetContent();
    const int nCount = pRouter->GetAddableSizeCount(TRUE);
    for (int i = 0; i < nCount; ++i) {
      // The item data here is the size code itself. On an Altrivon frame it is an index into
      // m_pSizes, so the two must not be mixed.
      const int nCode = pRouter->GetAddableSizeCode(i, TRUE);
      pMax->SetItemData(pMax->AddString(hwmodule::SizeName(nCode)), static_cast<DWORD_PTR>(nCode));
    }
    pMax->SetCurSel(nCount > 0 ? 0 : -1);
    FillModuleOptions(nCount > 0 ? pRouter->GetAddableSizeCode(0, TRUE) : -1);
    return;
  }
  // Read before m_pMaxSize is cleared below, so that the same size can be selected again if the
  // new type offers it.
  const int nPreviousCode = m_pMaxSize ? m_pMaxSize->GetMatrixSize()->GetSizeCode() : -1;
  pMax->ResetContent();
  List(IDC_STUFFED_AS)->ResetContent();
  m_pType = m_pRules ? m_pRules->FindMatrixType(nType) : nullptr;
  m_pSizes = m_pType ? m_pType->GetSizeList() : nullptr;
  m_pMaxSize = nullptr;
  m_pStuffedSizes = nullptr;
  m_pStuffed = nullptr;
  if (m_pSizes) {
    const int nNext = m_pMatrices->GetNextFreeSlot();
    for (int i = 0; i < m_pSizes->GetCount(); ++i) {
      const CNX_AltrivonAllowedMatrixSize* pSize = m_pSizes->GetSize(i);
      // Leaves out sizes whose boards would run past the end of the frame: with height 8 and next
      // slot 6, a size of 2 boards fits (8) and one of 3 does not (9).
      if (!pSize || pSize->GetMatrixSize()->GetBoardCount() + nNext > m_pFrame->GetFrameHeight()) continue;
      const int nItem = pMax->AddString(AllowedSizeText(*pSize));
      pMax->SetItemData(nItem, static_cast<DWORD_PTR>(i));
      if (pSize->GetMatrixSize()->GetSizeCode() == nPreviousCode) pMax->SetCurSel(nItem);
    }
  }
  // Also needed when no size was reselected: it then clears the "Stuffed As" list and both check
  // boxes.
  OnMaxSizeChanged();
}

void CNX_EditRouterFrame::OnMaxSizeChanged() {
  CListBox* pMax = List(IDC_MAX_SIZE);
  if (IsMorvessa()) {
    FillModuleOptions(SelectedListData(pMax));
    return;
  }
  CListBox* pStuffed = List(IDC_STUFFED_AS);
  const int nIndex = SelectedListData(pMax);
  if (nIndex < 0 || !m_pSizes || !m_pSizes->GetSize(nIndex)) {
    for (int nId : {int(IDC_DUAL_OUTPUTS), int(IDC_OUTPUT_MONITORING)}) {
      CheckDlgButton(nId, BST_UNCHECKED);
      GetDlgItem(nId)->EnableWindow(FALSE);
    }
    pStuffed->ResetContent();
    m_pMaxSize = nullptr;
    m_pStuffedSizes = nullptr;
    m_pStuffed = nullptr;
    return;
  }
  m_pMaxSize = m_pSizes->GetSize(nIndex);
  const int nSizeCode = m_pMaxSize->GetMatrixSize()->GetSizeCode();
  // The size must allow dual outputs and the rules must accept it in the slot the matrix would
  // take. m_pSizes was reached through m_pRules and m_pType, so both are set here.
  const bool bDual = m_pMaxSize->IsDualAllowed() &&
                     m_pRules->CanUseStereoSize(*m_pFrame, *m_pMaxSize->GetMatrixSize(),
                                                NewMatrixSlot(m_pType->GetTypeID(), nSizeCode));
  if (!bDual) CheckDlgButton(IDC_DUAL_OUTPUTS, BST_UNCHECKED);
  GetDlgItem(IDC_DUAL_OUTPUTS)->EnableWindow(bDual && HasRoom());
  const int nPrevious = pStuffed->GetCurSel();
  pStuffed->ResetContent();
  m_pStuffedSizes = m_pMaxSize->GetStuffedSizeList();
  for (int i = 0; m_pStuffedSizes && i < m_pStuffedSizes->GetCount(); ++i)
    if (const CNX_AltrivonAllowedMatrixSize* pSize = m_pStuffedSizes->GetSize(i))
      pStuffed->SetItemData(pStuffed->AddString(AllowedSizeText(*pSize)), static_cast<DWORD_PTR>(i));
  // Keeps the same row when the new list is long enough; row 3 of an old list falls back to row 0
  // if the new one has two entries.
  if (pStuffed->GetCount() > 0) pStuffed->SetCurSel(nPrevious >= 0 && nPrevious < pStuffed->GetCount() ? nPrevious : 0);
  OnStuffedAsChanged();
}

void CNX_EditRouterFrame::OnStuffedAsChanged() {
  if (IsMorvessa()) return;
  const int nIndex = SelectedListData(List(IDC_STUFFED_AS));
  m_pStuffed = nIndex >= 0 && m_pStuffedSizes ? m_pStuffedSizes->GetSize(nIndex) : nullptr;
  if (!m_pStuffed || !m_pMaxSize || !m_pType) return;
  const int nDual = IsDlgButtonChecked(IDC_DUAL_OUTPUTS) ? 1 : 0;
  CNX_MatrixSize& max = *m_pMaxSize->GetMatrixSize();
  CNX_MatrixSize& stuffed = *m_pStuffed->GetMatrixSize();
  // The sizes are the rules' own objects, not copies. The stereo flag is set only while the board
  // counts are read for the check, then put back to 0 so that later reads are not affected.
  max.SetStereo(nDual);
  stuffed.SetStereo(nDual);
  const bool bAllowed =
      m_pRules->IsCombinerPlacementAllowed(*m_pFrame, m_pType->GetTypeID(),
                                           NewMatrixSlot(m_pType->GetTypeID(), max.GetSizeCode()),
                                           max.GetOutputBoardCount(), stuffed.GetOutputBoardCount(), nDual) &&
      m_pType->GetValue() != 0;
  max.SetStereo(0);
  stuffed.SetStereo(0);
  // Unchecked as well as disabled, because AddAltrivonMatrix reads the check mark without asking
  // whether the box is enabled.
  if (!bAllowed) CheckDlgButton(IDC_OUTPUT_MONITORING, BST_UNCHECKED);
  GetDlgItem(IDC_OUTPUT_MONITORING)->EnableWindow(bAllowed && HasRoom() && !IsLockedByTieLines());
}

void CNX_EditRouterFrame::FillModuleOptions(int nSizeCode) {
  CListBox* pOptions = List(IDC_MODULE_OPTIONS);
  pOptions->ResetContent();
  const int nType = TypeCode();
  if (HasRoom() && nType >= 0) {
    std::vector<WORD> options;
    CNX_MorvessaRouter::GetModuleOptionChoices(nType, options);
    // The type decides the possible options and the size code removes those it cannot take. If
    // none remain, the list is disabled and AddMorvessaMatrix sets no option.
    for (WORD option : options)
      if (hwmodule::IsOptionOffered(option, nSizeCode))
        pOptions->SetItemData(pOptions->AddString(hwmodule::ModuleOptionName(option)), option);
  }
  pOptions->EnableWindow(pOptions->GetCount() > 0);
}

void CNX_EditRouterFrame::OnAddMatrix() {
  // A double click in a list arrives here too, so the state of the Add button is tested to respect
  // a full frame or a tie-line lock.
  if (!m_pFrame || List(IDC_MAX_SIZE)->GetCurSel() < 0 || !GetDlgItem(IDC_ADD)->IsWindowEnabled()) return;
  if (IsMorvessa())
    AddMorvessaMatrix();
  else
    AddAltrivonMatrix();
  SetFocus();
}

void CNX_EditRouterFrame::AddAltrivonMatrix() {
  if (!m_pType || !m_pMaxSize || !m_pStuffed) return;
  const int nType = m_pType->GetTypeID();
  std::unique_ptr<CNX_Matrix> pMatrix(CNX_Matrix::CreateMatrix(nType));
  if (!pMatrix) return;
  // The multi-rate type is not remembered, so adding one leaves the last remembered type in place.
  if (nType != kFrameMultiRate) {
    CString value;
    value.Format("%d", TypeCode());
    WritePrivateProfileString(kFrameSection, "LastSelectedMatrix", value, m_settingsPath);
  }
  const CNX_MatrixSize& max = *m_pMaxSize->GetMatrixSize();
  const CNX_MatrixSize& stuffed = *m_pStuffed->GetMatrixSize();
  const int nSlot = NewMatrixSlot(nType, max.GetSizeCode());
  const int nDual = IsDlgButtonChecked(IDC_DUAL_OUTPUTS) ? 1 : 0;
  CNX_MatrixSize& size = *pMatrix->GetMatrixSize();
  pMatrix->SetFirstSlot(nSlot);
  size.SetStereo(nDual);
  // The maximum size becomes the physical size and the "Stuffed As" size the logical one: a
  // 128x128 matrix stuffed as 64x64 keeps the boards of both.
  size.SetSizeCode(max.GetSizeCode(), max.GetInputs(), max.GetOutputs());
  size.SetInputBoardCount(max.GetInputBoardCount());
  size.SetOutputBoardCount(max.GetOutputBoardCount());
  size.SetLogicalSizeCode(stuffed.GetSizeCode(), stuffed.GetInputs(), stuffed.GetOutputs());
  size.SetLogicalInputBoardCount(stuffed.GetInputBoardCount());
  size.SetLogicalOutputBoardCount(stuffed.GetOutputBoardCount());
  // Taken before the matrix is added, so the first matrix gets level 0 and the second level 1.
  const int nLevel = m_pMatrices->GetCount();
  const int nMonitored = IsDlgButtonChecked(IDC_OUTPUT_MONITORING) ? 1 : 0;
  pMatrix->SetOutputMonitoring(nMonitored);
  pMatrix->SetOutputMonitoringLevel(nLevel);
  pMatrix->SetOutputMonitoringDestination(max.GetOutputs());
  // Set before the components below, which take entry 0 of the allowed signals as their signal
  // type.
  if (m_pType->GetSignalList()) pMatrix->SetAllowedSignalList(*m_pType->GetSignalList());
  // A stereo analog matrix is partitioned from the start into two components on the same level,
  // both with the first allowed signal.
  if (nType == kFrameStereoAnalog) {
    pMatrix->SetComponentCount(2);
    pMatrix->SetPartitionType(2, true);
    pMatrix->SetPartitioned(1);
    for (int c = 0; c < 2; ++c) {
      pMatrix->GetComponent(c)->SetLevel(nLevel);
      pMatrix->GetComponent(c)->SetSignalType(pMatrix->GetAllowedSignal(0));
    }
  } else {
    pMatrix->SetComponentCount(1);
    pMatrix->SetPartitionType(0, true);
    pMatrix->SetPartitioned(0);
    CNX_Component& c = *pMatrix->GetComponent(0);
    c.SetLevel(nLevel);
    if (nType == kFrameDataRouter)
      c.SetSignalType(34);
    else if (nType == kFrameMultiRate)
      c.SetSignalTypes(46, 44);
    else
      c.SetSignalType(pMatrix->GetAllowedSignal(0));
  }
  // An Altrivon matrix shows the monitoring page when it is monitored and
  // leaves it as it is otherwise.
  if (!AppendMatrix(pMatrix.release(), nMonitored ? 1 : -1)) return;
  // The warning waits until the matrix is really in the frame. The three 2s differ in meaning: the
  // slot, the size code of a 4RU frame and the AES/EBU type.
  if (nMonitored && nSlot == 2 && m_pFrame->GetFrameSize() == 2 && nType == kFrameAesEbu)
    AfxMessageBox(kAesEbuWarning, MB_OK);
}

void CNX_EditRouterFrame::AddMorvessaMatrix() {
  auto* pRouter = dynamic_cast<CNX_MorvessaRouter*>(m_pFrame);
  const int nType = TypeCode();
  const int nCode = SelectedListData(List(IDC_MAX_SIZE));
  std::unique_ptr<CNX_Matrix> pMatrix(CNX_Matrix::CreateMatrix(nType));
  if (!pRouter || !pMatrix || nCode < 0) return;
  int nInputBoards = 0, nOutputBoards = 0;
  CNX_MorvessaRouter::GetBoardCounts(nCode, nInputBoards, nOutputBoards);
  // Boards are stacked without gaps, so the number of used boards is the next first slot: with 3
  // in use, the matrix starts at slot 3.
  pMatrix->SetFirstSlot(pRouter->GetUsedBoards(TRUE));
  CNX_MatrixSize& size = *pMatrix->GetMatrixSize();
  size.SetStereo(0);
  size.SetSizeCode(nCode, 0, 0);
  size.SetInputBoardCount(nInputBoards);
  size.SetOutputBoardCount(nOutputBoards);
  // There is no "Stuffed As" choice on a Morvessa frame, so the logical size repeats the physical
  // one.
  size.SetLogicalSizeCode(nCode, 0, 0);
  size.SetLogicalInputBoardCount(nInputBoards);
  size.SetLogicalOutputBoardCount(nOutputBoards);
  const int nLevel = m_pMatrices->GetCount();
  pMatrix->SetOutputMonitoring(0);
  pMatrix->SetOutputMonitoringLevel(nLevel);
  pMatrix->SetOutputMonitoringDestination(32);
  if (const CNX_AltrivonAllowedMatrixType* pType = m_pRules ? m_pRules->FindMatrixType(nType) : nullptr)
    if (pType->GetSignalList()) pMatrix->SetAllowedSignalList(*pType->GetSignalList());
  const int nComponents = nType == kFrameStereoAnalog ? 2 : 1;
  pMatrix->SetComponentCount(nComponents);
  if (nComponents == 2) {
    pMatrix->SetPartitionType(2, true);
    pMatrix->SetPartitioned(1);
  }
  for (int c = 0; c < nComponents; ++c) {
    pMatrix->GetComponent(c)->SetLevel(nLevel);
    pMatrix->GetComponent(c)->SetSignalType(pMatrix->GetAllowedSignal(0));
  }
  CListBox* pOptions = List(IDC_MODULE_OPTIONS);
  if (pOptions->GetCount() > 0) {
    // With options listed but none selected, the data is -1 and option 0 is used.
    const int nOption = std::max(0, SelectedListData(pOptions));
    pMatrix->SetModuleOption(nOption);
    const int nAlarmType = AlarmTypeOfOption(nOption, nCode);
    if (nAlarmType >= 0) pMatrix->SetAlarmType(nAlarmType);
  }
  AppendMatrix(pMatrix.release(), 0);
}

// nMonitoringPage is 1 to show the monitoring page, 0 to hide it and -1 to leave it alone. Returns
// false, with the page unchanged, when the manager refuses the matrix.
bool CNX_EditRouterFrame::AppendMatrix(CNX_Matrix* pMatrix, int nMonitoringPage) {
  const int nIndex = m_pMatrices->AddMatrix(pMatrix);
  if (nIndex < 0) return false;
  RebuildPicture();
  CString name;
  // Hot spot names count from 0, so the first matrix is "Matrix0", although its tooltip reads
  // "Matrix 1".
  name.Format("Matrix%d", nIndex);
  SelectHotSpot(name);
  UpdateAddState();
  // The new matrix has used up slots, so the sizes are listed again to drop those that no longer
  // fit.
  OnTypeSelected();
  GetDlgItem(IDC_DELETE)->EnableWindow(TRUE);
  if (CNX_FramePageSheet* pSheet = Sheet(); pSheet && !pSheet->IsAddFrameWizard()) {
    pSheet->ShowPartitioningPage(FALSE);
    if (nMonitoringPage >= 0) pSheet->ShowOutputMonitoringPage(nMonitoringPage ? TRUE : FALSE);
    pSheet->EnableOK(TRUE);
  }
  return true;
}

void CNX_EditRouterFrame::OnDeleteMatrix() {
  CNX_Matrix* pMatrix = SelectedMatrix();
  if (!pMatrix) return;
  // The hot spot is released while its name is still known; the selection it comes from is cleared
  // two lines below.
  GetPicture().SelectHotSpotByName(m_pMatrices->GetSelectedName(), FALSE, FALSE);
  m_pMatrices->RemoveMatrix(m_pMatrices->GetSelectedIndex());
  m_pMatrices->SelectByName("");
  // Gives the remaining matrices new first slots, so that the deleted one leaves no hole in the
  // frame.
  if (auto* pRouter = dynamic_cast<CNX_MorvessaRouter*>(m_pFrame))
    pRouter->RenumberFirstSlots();
  else if (m_pRules)
    m_pRules->AssignFirstSlots(*m_pFrame);
  RebuildPicture();
  UpdateAddState();
  OnTypeSelected();
  if (CNX_FramePageSheet* pSheet = Sheet(); pSheet && !pSheet->IsAddFrameWizard()) {
    pSheet->ShowPartitioningPage(FALSE);
    pSheet->ShowOutputMonitoringPage(FALSE);
    // A frame without matrices cannot be confirmed; AppendMatrix enables OK again.
    pSheet->EnableOK(m_pMatrices->GetCount() > 0 ? TRUE : FALSE);
  }
  SetFocus();
}

LRESULT CNX_EditRouterFrame::OnHotSpotChosen(WPARAM, LPARAM lParam) {
  const auto* pRecord = reinterpret_cast<const HotSpotSelectRecord*>(lParam);
  if (!pRecord || !m_pMatrices) return 0;
  m_pMatrices->SelectByName(pRecord->szName);
  const CNX_Matrix* pMatrix = SelectedMatrix();
  if (CNX_FramePageSheet* pSheet = Sheet()) {
    if (pSheet->IsAddFrameWizard())
      pSheet->ShowPartitioningPage(pMatrix && pMatrix->IsPartitioned() ? TRUE : FALSE);
    else
      ShowPagesFor(pMatrix);
  }
  GetDlgItem(IDC_DELETE)->EnableWindow(TRUE);
  // Follows the line that enables Delete, so a locked frame ends up with it disabled.
  if (IsLockedByTieLines()) EnableMatrixControls(FALSE);
  if (IsMorvessa()) GetDlgItem(IDC_HARDWARE)->EnableWindow(TRUE);
  return 0;
}

LRESULT CNX_EditRouterFrame::OnToolTipText(WPARAM, LPARAM lParam) {
  auto* pRecord = reinterpret_cast<HotSpotToolTipRecord*>(lParam);
  if (!pRecord) return 0;
  CString text;
  int nIndex = 0;
  if (std::strcmp(pRecord->szName, "Frame Settings") == 0)
    text = "Frame Settings";
  else if (std::sscanf(pRecord->szName, "Matrix%d", &nIndex) == 1)
    text.Format("Matrix %d", nIndex + 1);
  AnswerHotSpotToolTip(pRecord, text);
  return 0;
}

void CNX_EditRouterFrame::OnHardware() {
  CNX_Matrix* pMatrix = SelectedMatrix();
  if (!pMatrix) {
    AfxMessageBox(kSelectMatrixMessage, MB_OK);
    return;
  }
  CNX_EditRouterSignalTypeMain sheet("I/O Hardware Module", pMatrix, m_pFrame->GetControlStyle() == 2 ? TRUE : FALSE,
                                     this);
  // The router is marked only after OK with a real change, so merely looking at the sheet leaves
  // no pending hardware change.
  if (sheet.DoModal() == IDOK && sheet.IsChanged())
    if (auto* pRouter = dynamic_cast<CNX_MorvessaRouter*>(m_pFrame)) pRouter->SetHardwareModified(1);
  // The name is copied before the picture is rebuilt, so the same matrix can be selected again
  // afterwards.
  const CString name = m_pMatrices->GetSelectedName();
  RebuildPicture();
  SelectHotSpot(name);
}

LRESULT CNX_EditRouterFrame::OnWizardNext() {
  if (!m_pMatrices || m_pMatrices->GetCount() == 0) {
    AfxMessageBox(kNoMatrixMessage, MB_OK);
    // -1 keeps the wizard on this page, so the later pages can count on at least one matrix.
    return -1;
  }
  return CPropertyPage::OnWizardNext();
}

LRESULT CNX_EditRouterFrame::OnHelp(WPARAM, LPARAM) {
  if (IsMorvessa()) return ShowFrameHelp(869);
  if (m_pFrame && m_pFrame->GetDeviceType() == 0x26) {
    const CNX_FramePageSheet* pSheet = Sheet();
    return ShowFrameHelp(pSheet && pSheet->IsAddFrameWizard() ? 794 : 793);
  }
  return ShowFrameHelp(729);
}
