/*
 * Shows the picture of a router frame beside the properties of the matrix chosen in it, and writes
 * each edit straight into the frame, matrix or first component. OnInitDialog creates the picture
 * and the extra buttons, and OnSetActive refills the lists and chooses a matrix; from then on a
 * click in the picture switches m_pMatrix and with it the view. ShowMatrixView serves a chosen
 * matrix and ShowFrameSettingsView the frame itself when m_pMatrix is null; both end in
 * ShowViewEnd, which applies the tie-line locks and tells the sheet which pages to show. The
 * handlers share m_bFrameSettings, which decides whether the level and offset boxes write to the
 * router or to component 0, and m_bRestoring, which mutes the name handlers while the page itself
 * sets their text.
 */
#include "editor/ui/framepages/NX_EditRouterMatrix.h"

#include <cstdlib>

#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/tielines/NX_TieLineCapableFrame.h"
#include "editor/ui/families/morvessa/NX_MorvessaFrameGUI.h"
#include "editor/ui/framepages/FramePageSheet.h"
#include "editor/ui/framepages/FramePageSupport.h"
#include "editor/ui/framepictures/NX_AltrivonFrameGUI.h"
#include "editor/ui/frames/FrameHelp.h"
#include "editor/widgets/ColorStaticST.h"
#include "editor/widgets/ComboBoxSuper.h"
#include "editor/widgets/CustomButton.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Icons.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNCREATE(CNX_EditRouterMatrix, CPropertyPage)

using MatrixPage = CNX_EditRouterMatrix;
namespace fp = framepages;

namespace {

// Serves both as the hot-spot name that OnHotSpotClicked and OnToolTip compare with and as the
// tooltip text, so it must stay equal to the name the picture gives that spot.
constexpr const char* kFrameSettings = "Frame Settings";
// The order matters: the matrix stores the entry's position plus one, so "Dest to Controller" is 1
// and "Gang Dest to Device" is 4.
constexpr const char* kDataRouterTypes[] = {"Dest to Controller", "Dest to Device", "Gang Dest to Controller",
                                            "Gang Dest to Device"};

// The components text and button lie over the level and first-port rows (both begin at y 86), so
// the two sets must not be visible together; ShowMatrixView switches between them.
const DialogTemplate& MatrixTemplate() {
  using namespace dlg;
  // Without CBS_SORT the entries keep the order in which they are added. The handlers rely on
  // this, because they use the position in the list as the value or as an index.
  constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
  constexpr int x = 204, box = 276;
  // Built on the first call and kept for the life of the program, so the reference handed to the
  // base class stays valid for every page.
  static const DialogTemplate t{
      MatrixPage::IDD,
      "Configured Matrices",
      440,
      260,
      WS_CHILD | WS_CAPTION,
      {
          GROUPBOX("Matrix Properties", MatrixPage::IDC_GROUP, 196, 5, 237, 175),
          LTEXT("Matrix Type:", MatrixPage::IDC_TYPE_LABEL, x, 20, 70, 9),
          EDITTEXT(MatrixPage::IDC_TYPE, box, 18, 110, 12, ES_READONLY | WS_BORDER),
          LTEXT("Matrix Size:", MatrixPage::IDC_SIZE_LABEL, x, 36, 70, 9),
          EDITTEXT(MatrixPage::IDC_SIZE, box, 34, 60, 12, ES_READONLY | WS_BORDER),
          LTEXT("Data Router Type:", MatrixPage::IDC_DATA_ROUTER_LABEL, x, 52, 70, 9),
          COMBOBOX(MatrixPage::IDC_DATA_ROUTER, box, 50, 110, 80, kList),
          AUTOCHECKBOX("Enable Matrix Partitioning", MatrixPage::IDC_PARTITIONED, x, 68, 130, 10, WS_TABSTOP),
          LTEXT("Level:", MatrixPage::IDC_LEVEL_LABEL, x, 86, 70, 9),
          COMBOBOX(MatrixPage::IDC_LEVEL, box, 84, 50, 120, kList),
          LTEXT("First Destination:", MatrixPage::IDC_FIRST_DESTINATION_LABEL, x, 102, 70, 9),
          COMBOBOX(MatrixPage::IDC_FIRST_DESTINATION, box, 100, 50, 120, kList),
          LTEXT("First Source:", MatrixPage::IDC_FIRST_SOURCE_LABEL, x, 118, 70, 9),
          COMBOBOX(MatrixPage::IDC_FIRST_SOURCE, box, 116, 50, 120, kList),
          LTEXT("Signal Type:", MatrixPage::IDC_SIGNAL_LABEL, x, 134, 70, 9),
          COMBOBOX(MatrixPage::IDC_SIGNAL_TYPE, box, 132, 110, 120, kList),
          LTEXT("Matrix Name:", MatrixPage::IDC_NAME_LABEL, x, 150, 70, 9),
          EDITTEXT(MatrixPage::IDC_NAME, box, 148, 70, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
          LTEXT("Click the button below to set the number of Components and edit the properties of each Component.",
                MatrixPage::IDC_COMPONENTS_TEXT, x, 86, 220, 20),
          PUSHBUTTON("Edit Components", MatrixPage::IDC_EDIT_COMPONENTS, x, 110, 80, 14, WS_TABSTOP),
          LTEXT("Frame ID:", MatrixPage::IDC_FRAME_ID_LABEL, x, 190, 70, 9),
          COMBOBOX(MatrixPage::IDC_FRAME_ID, box, 188, 50, 120,
                   CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP),
          LTEXT("The selected ID is used by another device.  Tolvan recommends using an ID not in use unless this "
                "device is used with an LCP panel.",
                MatrixPage::IDC_ID_WARNING, x, 204, 229, 18),
          LTEXT("Frame Name:", MatrixPage::IDC_FRAME_NAME_LABEL, x, 226, 70, 9),
          EDITTEXT(MatrixPage::IDC_FRAME_NAME, box, 224, 90, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
          LTEXT("Combiner System ID:", MatrixPage::IDC_COMBINER_LABEL, x, 242, 70, 9),
          EDITTEXT(MatrixPage::IDC_COMBINER_ID, box, 240, 40, 12, ES_READONLY | WS_BORDER),
          LTEXT("", MatrixPage::IDC_FRAME_SIZE_TEXT, 10, 200, 60, 12),
      }};
  return t;
}

// Codes outside 0 to 5 give "Unknown Frame"; OnSetActive passes -1 on purpose when there is no
// frame.
const char* FrameSizeText(int nCode) {
  static const char* const texts[] = {"1RU Frame", "2RU Frame", "4RU Frame", "6RU Frame", "8RU Frame", "Altrivon Gold"};
  return nCode >= 0 && nCode <= 5 ? texts[nCode] : "Unknown Frame";
}

}  // namespace

CNX_EditRouterMatrix::CNX_EditRouterMatrix()
    : CPropertyPage(MatrixTemplate()),
      m_pAltrivonPicture(std::make_unique<CNX_AltrivonFrameGUI>()),
      m_pMorvessaPicture(std::make_unique<CNX_MorvessaFrameGUI>()),
      m_pColor(std::make_unique<CCustomButton>()),
      m_pFrameIds(std::make_unique<CComboBoxSuper>()),
      m_pWarning(std::make_unique<CColorStaticST>()) {
  // The handlers are mapped before any window exists. Each writes its change to the model at once,
  // so no Apply step gathers them later.
  MapControl(CBN_SELCHANGE, IDC_FRAME_ID, &MatrixPage::OnFrameIdChanged);
  MapControl(CBN_SELCHANGE, IDC_LEVEL, &MatrixPage::OnLevelChanged);
  // One handler serves both offset boxes; the lambda's flag says whether the inputs (true) or the
  // outputs (false) changed.
  MapControl(CBN_SELCHANGE, IDC_FIRST_SOURCE, std::function<void()>([this] { OnOffsetChanged(true); }));
  MapControl(CBN_SELCHANGE, IDC_FIRST_DESTINATION, std::function<void()>([this] { OnOffsetChanged(false); }));
  MapControl(CBN_SELCHANGE, IDC_SIGNAL_TYPE, &MatrixPage::OnSignalChanged);
  MapControl(CBN_SELCHANGE, IDC_DATA_ROUTER, &MatrixPage::OnDataRouterChanged);
  MapControl(EN_CHANGE, IDC_NAME, &MatrixPage::OnMatrixNameChanged);
  MapControl(EN_CHANGE, IDC_FRAME_NAME, &MatrixPage::OnFrameNameChanged);
  MapControl(BN_CLICKED, IDC_PARTITIONED, &MatrixPage::OnPartitionedClicked);
  MapControl(BN_CLICKED, IDC_COLOR, &MatrixPage::OnColor);
  MapControl(BN_CLICKED, IDC_EDIT_COMPONENTS, &MatrixPage::OnEditComponents);
  MapControl(BN_CLICKED, IDC_EDIT_PORTS, &MatrixPage::OnEditPorts);
  MapMessage(CNX_HotSpotManager::WM_HOTSPOT_SELECTED, [this](WPARAM w, LPARAM l) { return OnHotSpotClicked(w, l); });
  MapMessage(CNX_HotSpotManager::WM_HOTSPOT_TOOLTIP, [this](WPARAM w, LPARAM l) { return OnToolTip(w, l); });
  // These messages are answered with 0 and have no other effect on the page.
  for (UINT message : {1524u, 1525u, 1526u, 1527u, 1528u, 1531u})
    MapMessage(message, [](WPARAM, LPARAM) -> LRESULT { return 0; });
  // The help topic depends on where the page is shown: one topic when the sheet or frame is
  // absent, one outside the add-frame wizard, and within the wizard one for Altrivon frames and
  // another for the rest.
  MapMessage(WM_COMMANDHELP, [this](WPARAM, LPARAM) -> LRESULT {
    const CNX_FramePageSheet* sheet = Sheet();
    if (!sheet || !m_pFrame) return ShowFrameHelp(729);
    if (!sheet->IsAddFrameWizard()) return ShowFrameHelp(720);
    return ShowFrameHelp(IsAltrivon() ? 707 : 869);
  });
}

// Leaves m_pMatrices unset; OnInitDialog fetches it from the frame. bFirstPortEditing decides only
// whether the first destination and source can be changed in the frame-settings view.
CNX_EditRouterMatrix::CNX_EditRouterMatrix(CNX_RouterFrame* pFrame, BOOL bFirstPortEditing) : CNX_EditRouterMatrix() {
  m_pFrame = pFrame;
  m_bFirstPortEditing = bFirstPortEditing;
  m_pEditPorts = std::make_unique<CCustomButton>();
}

CNX_EditRouterMatrix::~CNX_EditRouterMatrix() = default;

// Call this before the page's window is created: OnInitDialog gives a window only to the picture
// that suits the frame set by then.
void CNX_EditRouterMatrix::SetFrame(CNX_RouterFrame* pFrame) {
  m_pFrame = pFrame;
  m_pMatrices = pFrame ? pFrame->GetMatrixManager() : nullptr;
}

// Without an Altrivon frame the Morvessa picture is the one used, so the result is not null even
// when no frame is set.
CNX_HotSpotManager* CNX_EditRouterMatrix::GetPicture() const {
  if (IsAltrivon()) return m_pAltrivonPicture.get();
  return m_pMorvessaPicture.get();
}

CComboBox* CNX_EditRouterMatrix::Combo(int nId) const { return static_cast<CComboBox*>(GetDlgItem(nId)); }

// The colour and Edit Ports buttons are reached through their members, not through GetDlgItem. A
// control whose object or window does not exist yet is skipped quietly.
void CNX_EditRouterMatrix::Show(int nId, bool bShow) {
  CWnd* wnd = nId == IDC_COLOR ? m_pColor.get() : nId == IDC_EDIT_PORTS ? m_pEditPorts.get() : GetDlgItem(nId);
  if (wnd && wnd->GetSafeHwnd()) wnd->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

// The colour button is a custom button with its own enabled state, so it goes through
// EnableButton; the other controls take the ordinary window call.
void CNX_EditRouterMatrix::Enable(int nId, bool bEnable) {
  if (nId == IDC_COLOR) {
    m_pColor->EnableButton(bEnable ? TRUE : FALSE);
    return;
  }
  if (CWnd* wnd = GetDlgItem(nId)) wnd->EnableWindow(bEnable ? TRUE : FALSE);
}

bool CNX_EditRouterMatrix::IsAltrivon() const { return fp::IsAltrivon(m_pFrame); }

// Only Altrivon frames in tie-line mode 2 or 3 count as locked. ShowViewEnd then disables the ID,
// partitioning, signal, level and first-port controls.
bool CNX_EditRouterMatrix::IsLockedByTieLines() const {
  const auto* frame = dynamic_cast<const CNX_TieLineCapableFrame*>(m_pFrame);
  return IsAltrivon() && frame && (frame->GetTieLineMode() == 2 || frame->GetTieLineMode() == 3);
}

// Null when the page sits in some other kind of property sheet, so callers check the result before
// using it.
CNX_FramePageSheet* CNX_EditRouterMatrix::Sheet() const {
  return dynamic_cast<CNX_FramePageSheet*>(GetParentSheet());
}

// Gives the control's rectangle in the page's client coordinates, ready for MoveWindow or Create;
// a control that is not found gives an empty rectangle.
CRect CNX_EditRouterMatrix::ControlRect(int nId) const {
  CRect rc;
  if (CWnd* wnd = GetDlgItem(nId)) {
    wnd->GetWindowRect(&rc);
    ScreenToClient(&rc);
  }
  return rc;
}

BOOL CNX_EditRouterMatrix::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (m_pFrame) m_pMatrices = m_pFrame->GetMatrixManager();
  // Nonzero lets a change of level or first port on an Altrivon frame reach beyond the edited
  // component; the setting counts as 1 when it is absent.
  m_nLevelAdjust = fp::ReadPartitionSetting("LevelSetting", "LevelAdjust", 1);
  // The list is owner-drawn so that FillFrameIds can colour single entries, which needs the
  // template's combo box taken over by the custom class before it is filled.
  m_pFrameIds->SubclassDlgItem(IDC_FRAME_ID, this);
  m_pFrameIds->SetColumnCount(1);
  m_pWarning->SubclassDlgItem(IDC_ID_WARNING, this);
  m_pWarning->SetTextColor(kBlue);

  const CRect name = ControlRect(IDC_NAME);
  m_pColor->Create(nullptr, "Color", WS_CHILD | WS_VISIBLE,
                   CRect(name.right + 10, name.top, name.right + 90, name.bottom), this, IDC_COLOR);
  m_pColor->SetText("Color");
  // The constructor with a frame has already made this object; the default constructor has not, so
  // it is made here before Create.
  if (!m_pEditPorts) m_pEditPorts = std::make_unique<CCustomButton>();
  const CRect signal = ControlRect(IDC_SIGNAL_TYPE);
  const bool tall = m_pFrame && m_pFrame->GetFrameSize() == 5;
  // Created hidden and in the same place as the signal-type box, right-aligned with it.
  // ShowMatrixView shows one of the two, depending on the matrix type.
  m_pEditPorts->Create(nullptr, tall ? "Edit" : "Edit Ports", WS_CHILD,
                       CRect(signal.right - 80, signal.top, signal.right, signal.top + 22), this, IDC_EDIT_PORTS);
  m_pEditPorts->SetText(tall ? "Edit" : "Edit Ports");
  if (tall) SetDlgItemText(IDC_SIGNAL_LABEL, "I/O Signals:");
  static_cast<CEdit*>(GetDlgItem(IDC_FRAME_NAME))->SetLimitText(fp::kNameLimit);
  static_cast<CEdit*>(GetDlgItem(IDC_NAME))->SetLimitText(fp::kNameLimit);

  LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  // Only this picture gets a window. The rectangle in Create is a placeholder that PlacePicture
  // replaces straight away.
  CNX_HotSpotManager* picture = GetPicture();
  picture->Create(cls, "", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 10, 10), this, IDC_PICTURE);
  PlacePicture();
  picture->ResetToolTips(SW_SHOW);
  picture->SetEditMode(FALSE);
  picture->SetSelectionColor(RGB(255, 255, 255));
  picture->SetSelectionPenWidth(3);
  picture->SetSelectionMargin(-1);
  picture->SetPaintNotify(TRUE);

  // The frame's edit selection is read before it is reset to -1. A matrix number of 0 or more is
  // chosen by name, so 2 selects "Matrix2"; a negative one falls back to "Matrix0". OnSetActive
  // later picks up this selection.
  if (auto* altrivon = dynamic_cast<CNX_AltrivonFrame*>(m_pFrame)) {
    CString select = "Matrix0";
    if (altrivon->GetEditSelectedMatrix() >= 0) select.Format("Matrix%d", altrivon->GetEditSelectedMatrix());
    if (m_pMatrices) m_pMatrices->SelectByName(select);
    altrivon->SetEditSelection(-1, -1, 0);
    m_pAltrivonPicture->SetFrame(altrivon, TRUE);
  } else if (m_pFrame) {
    // With no matrices the empty name clears the selection.
    if (m_pMatrices) m_pMatrices->SelectByName(m_pMatrices->GetCount() > 0 ? "Matrix0" : "");
    m_pMorvessaPicture->SetFrame(m_pFrame, TRUE);
  }
  picture->Invalidate();
  CString frameName;
  if (m_pFrame) m_pFrame->GetFrameName(frameName);
  // Setting the text raises EN_CHANGE at once. Without the flag OnFrameNameChanged would write the
  // shortened name back, so merely opening the page would cut a long frame name.
  m_bRestoring = true;
  SetDlgItemText(IDC_FRAME_NAME, frameName.Left(fp::kNameLimit));
  m_bRestoring = false;
  return TRUE;
}

// The picture left of the properties: a band of the frame's height in rows
// of its rack units around the page's centre line; the tall frame wider.
void CNX_EditRouterMatrix::PlacePicture() {
  CRect client;
  GetClientRect(&client);
  const int W = client.Width(), H = client.Height();
  const int code = m_pFrame ? m_pFrame->GetFrameSize() : 4;
  const int divisors[] = {16, 12, 8, 6};
  const int h = code >= 0 && code <= 3 ? H / divisors[code] : H / 4;
  const int c = 3 * H / 8;
  CRect rc(W / 5 - W / 6, c - h, W / 5 + W / 6, c + h);
  if (code == 5) {
    rc.left = 5;
    rc.right = 285;
  }
  GetPicture()->MoveWindow(&rc);
  // The size text follows the picture's lower edge, so it has to move whenever the height does.
  if (CWnd* label = GetDlgItem(IDC_FRAME_SIZE_TEXT)) label->MoveWindow(W / 5 - 30, c + h + 5, 60, 35);
}

// True when a panel address or a combiner system ID already uses this number. Such an ID can still
// be chosen; it is only shown in blue and warned about. Without a device list nothing counts as
// shared.
bool CNX_EditRouterMatrix::IsIdShared(int nId) const {
  const CNX_DeviceList* list = fp::GetDeviceList();
  return list && (list->IsPanelAddressUsed(nId) || list->IsCombinerSystemIDUsed(nId));
}

// Lists 0 to 127 for Altrivon frames and 0 to 511 for others, leaving out each ID for which the
// device list proposes a different free one. The list is rebuilt on every activation, so it
// follows changes made elsewhere.
void CNX_EditRouterMatrix::FillFrameIds() {
  CComboBoxSuper& box = *m_pFrameIds;
  box.ResetContent();
  if (!m_pFrame) return;
  const CNX_DeviceList* list = fp::GetDeviceList();
  const int own = m_pFrame->GetFrameID();
  const int last = IsAltrivon() ? 127 : 511;
  CString text;
  for (int id = 0; id <= last; ++id) {
    // The frame's own ID is kept even if it is reported as taken, since the frame itself may be
    // what takes it; without this exception the current ID could be absent and nothing would be
    // selected. With no device list every ID is offered.
    if (id != own && list && list->GetFreeFrameID(id) != id) continue;
    text.Format("%d", id);
    const int item = box.AddString(text);
    box.SetItemUserData(item, static_cast<DWORD_PTR>(id));
    box.SetItemTextColor(item, IsIdShared(id) ? kBlue : 0);
    if (id == own) box.SetCurSel(item);
  }
  Show(IDC_ID_WARNING, IsIdShared(own));
}

// Has to run before a view is shown, because the views select entries in the lists filled here.
void CNX_EditRouterMatrix::FillChoiceLists() {
  FillFrameIds();
  fp::FillLevels(Combo(IDC_LEVEL), fp::LevelCount(m_pFrame));
  fp::FillOffsets(Combo(IDC_FIRST_DESTINATION), IsAltrivon());
  fp::FillOffsets(Combo(IDC_FIRST_SOURCE), IsAltrivon());
  if (IsLockedByTieLines()) {
    CString text;
    text.Format("%d", dynamic_cast<CNX_TieLineCapableFrame*>(m_pFrame)->GetCombinerSystemID());
    SetDlgItemText(IDC_COMBINER_ID, text);
  }
  if (IsAltrivon()) return;
  // Other frames show ID and name only in the frame-settings view, where
  // they take the places of the matrix's signal type and name.
  const CRect signal = ControlRect(IDC_SIGNAL_TYPE);
  CRect id = ControlRect(IDC_FRAME_ID);
  m_pFrameIds->MoveWindow(signal.right - 51, signal.top, 51, id.Height());
  const CRect name = ControlRect(IDC_NAME);
  GetDlgItem(IDC_FRAME_NAME)->MoveWindow(name.left, name.top, 170, name.Height());
  const CRect signalLabel = ControlRect(IDC_SIGNAL_LABEL), nameLabel = ControlRect(IDC_NAME_LABEL);
  GetDlgItem(IDC_FRAME_ID_LABEL)->MoveWindow(&signalLabel);
  GetDlgItem(IDC_FRAME_NAME_LABEL)->MoveWindow(&nameLabel);
}

// The index counts from 0 and the title from 1, so index 0 reads "Matrix 1 Properties"; without a
// chosen matrix the title names the frame.
void CNX_EditRouterMatrix::SetGroupTitle() {
  CString title = "Frame Properties";
  if (m_pMatrix) title.Format("Matrix %d Properties", m_pMatrix->GetMatrixIndex() + 1);
  SetDlgItemText(IDC_GROUP, title);
}

// Runs on every visit, because matrices may have been added or removed on another page since. Hot
// spots are rebuilt before one is selected by name, and the base class is called last.
BOOL CNX_EditRouterMatrix::OnSetActive() {
  FillChoiceLists();
  SetDlgItemText(IDC_FRAME_SIZE_TEXT, FrameSizeText(m_pFrame ? m_pFrame->GetFrameSize() : -1));
  PlacePicture();
  if (IsAltrivon()) m_pAltrivonPicture->BuildHotSpots();
  else m_pMorvessaPicture->BuildHotSpots(TRUE);
  GetPicture()->Invalidate();

  const int count = m_pMatrices ? m_pMatrices->GetCount() : 0;
  if (count > 0) {
    const int selected = m_pMatrices->GetSelectedIndex();
    // Index 0 and any index out of range both end at Matrix0. With three matrices, 1 and 2 are
    // kept, while -1 or 3 selects the first; this keeps a selection left over from a deleted
    // matrix from being used.
    if (selected >= 1 && selected <= count - 1) {
      GetPicture()->SelectHotSpotByName(m_pMatrices->GetSelectedName(), TRUE, TRUE);
      m_pMatrix = m_pMatrices->GetMatrix(selected);
    } else {
      GetPicture()->SelectHotSpotByName("Matrix0", TRUE, TRUE);
      m_pMatrix = m_pMatrices->GetMatrix(0);
      m_pMatrices->SetSelectedIndex(0);
      m_pMatrices->SelectByName("Matrix0");
    }
    m_bFrameSettings = false;
    // Undoes the disabling done by the branch without matrices on an earlier visit. It comes
    // before ShowMatrixView so that the tie-line locks set at its end are not lifted again.
    for (int id : {IDC_LEVEL, IDC_FIRST_DESTINATION, IDC_FIRST_SOURCE, IDC_SIGNAL_TYPE, IDC_NAME, IDC_COLOR})
      Enable(id, true);
    // A matrix with a single logical output cannot be divided, so its check box stays disabled.
    Enable(IDC_PARTITIONED, m_pMatrix->GetMatrixSize()->GetLogicalOutputs() > 1);
    ShowMatrixView();
    SetGroupTitle();
  } else {
    // No matrices: the matrix controls are emptied and disabled, while frame ID and name remain in
    // use. Disabling the name box also matters to DoDataExchange, which demands a matrix name only
    // when that box is enabled.
    if (m_pMatrices) m_pMatrices->SelectByName("");
    m_pMatrix = nullptr;
    for (int id : {IDC_PARTITIONED, IDC_LEVEL, IDC_FIRST_DESTINATION, IDC_FIRST_SOURCE, IDC_SIGNAL_TYPE, IDC_NAME,
                   IDC_COLOR})
      Enable(id, false);
    for (int id : {IDC_COMPONENTS_TEXT, IDC_EDIT_COMPONENTS, IDC_DATA_ROUTER_LABEL, IDC_DATA_ROUTER, IDC_COMBINER_ID,
                   IDC_COMBINER_LABEL, IDC_EDIT_PORTS})
      Show(id, false);
    SetDlgItemText(IDC_TYPE, "");
    SetDlgItemText(IDC_SIZE, "");
    CheckDlgButton(IDC_PARTITIONED, BST_UNCHECKED);
    for (int id : {IDC_LEVEL, IDC_FIRST_DESTINATION, IDC_FIRST_SOURCE, IDC_SIGNAL_TYPE}) {
      Show(id, true);
      Combo(id)->SetCurSel(-1);
    }
    Combo(IDC_SIGNAL_TYPE)->ResetContent();
    for (int id : {IDC_LEVEL_LABEL, IDC_FIRST_DESTINATION_LABEL, IDC_FIRST_SOURCE_LABEL, IDC_SIGNAL_LABEL, IDC_NAME,
                   IDC_NAME_LABEL, IDC_COLOR, IDC_FRAME_ID, IDC_FRAME_ID_LABEL, IDC_FRAME_NAME, IDC_FRAME_NAME_LABEL})
      Show(id, true);
    m_bRestoring = true;
    SetDlgItemText(IDC_NAME, "");
    m_bRestoring = false;
    // On these frames FillChoiceLists has put the ID and name controls where the signal type and
    // matrix name are, so the matrix's controls must be hidden or they would overlap.
    if (!IsAltrivon())
      for (int id : {IDC_SIGNAL_TYPE, IDC_SIGNAL_LABEL, IDC_NAME, IDC_NAME_LABEL, IDC_COLOR}) Show(id, false);
    // With no matrix there is nothing to partition, so the wizard may end here.
    if (CNX_FramePageSheet* sheet = Sheet(); sheet && sheet->IsAddFrameWizard())
      GetParentSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  }
  return CPropertyPage::OnSetActive();
}

// Needs a frame, which it uses without a check; OnHotSpotClicked makes sure of that.
// m_bFrameSettings is set so that the level and offset handlers write to the router and not to a
// component.
void CNX_EditRouterMatrix::ShowFrameSettingsView() {
  m_bFrameSettings = true;
  Show(IDC_PARTITIONED, false);
  // Setting the check from code sends no BN_CLICKED, so OnPartitionedClicked does not run and no
  // matrix is changed.
  CheckDlgButton(IDC_PARTITIONED, BST_UNCHECKED);
  for (int id : {IDC_COMPONENTS_TEXT, IDC_EDIT_COMPONENTS, IDC_DATA_ROUTER_LABEL, IDC_DATA_ROUTER, IDC_SIGNAL_LABEL,
                 IDC_SIGNAL_TYPE, IDC_EDIT_PORTS, IDC_NAME_LABEL, IDC_NAME, IDC_COLOR})
    Show(id, false);
  for (int id : {IDC_FRAME_ID, IDC_FRAME_ID_LABEL, IDC_FRAME_NAME, IDC_FRAME_NAME_LABEL}) Show(id, true);
  SetDlgItemText(IDC_TYPE_LABEL, "Control Style:");
  SetDlgItemText(IDC_TYPE, m_pFrame->GetControlStyle() == 2 ? "Advance Morvessa" : "Standard Morvessa");
  SetDlgItemText(IDC_SIZE_LABEL, "Frame Size:");
  const int code = m_pFrame->GetFrameSize();
  SetDlgItemText(IDC_SIZE, code == 0 ? "1RU" : code == 1 ? "2RU" : "Unknown");
  SetDlgItemText(IDC_LEVEL_LABEL, "First Level:");
  for (int id : {IDC_LEVEL, IDC_LEVEL_LABEL, IDC_FIRST_DESTINATION, IDC_FIRST_DESTINATION_LABEL, IDC_FIRST_SOURCE,
                 IDC_FIRST_SOURCE_LABEL})
    Show(id, true);
  // The three boxes hold the router's own first level, destination and source here; for any other
  // kind of frame their selections stay as they were.
  if (const auto* morvessa = dynamic_cast<const CNX_MorvessaRouter*>(m_pFrame)) {
    Combo(IDC_LEVEL)->SetCurSel(morvessa->GetFirstLevel());
    Combo(IDC_FIRST_DESTINATION)->SetCurSel(morvessa->GetFirstDest());
    Combo(IDC_FIRST_SOURCE)->SetCurSel(morvessa->GetFirstSource());
  }
  // ShowMatrixView enables both boxes again, so this restriction holds only while the frame's
  // settings are shown.
  Enable(IDC_FIRST_DESTINATION, m_bFirstPortEditing != FALSE);
  Enable(IDC_FIRST_SOURCE, m_bFirstPortEditing != FALSE);
  ShowViewEnd();
}

// Needs m_pMatrix. Shows the properties of component 0, which stands for the whole matrix as long
// as it is not partitioned; a matrix without components leaves the boxes as they were.
void CNX_EditRouterMatrix::ShowMatrixView() {
  m_bFrameSettings = false;
  const CNX_Component* first = m_pMatrix->GetComponent(0);
  const bool eighths = IsAltrivon();
  Enable(IDC_FIRST_DESTINATION, true);
  Enable(IDC_FIRST_SOURCE, true);
  Show(IDC_PARTITIONED, true);
  CheckDlgButton(IDC_PARTITIONED, m_pMatrix->IsPartitioned() ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemText(IDC_TYPE_LABEL, "Matrix Type:");
  SetDlgItemText(IDC_TYPE, CNX_Matrix::GetTypeName(m_pMatrix->GetMatrixType()));
  SetDlgItemText(IDC_SIZE_LABEL, "Matrix Size:");
  CString size;
  size.Format("%dx%d", m_pMatrix->GetMatrixSize()->GetLogicalInputs(), m_pMatrix->GetMatrixSize()->GetLogicalOutputs());
  SetDlgItemText(IDC_SIZE, size);
  SetDlgItemText(IDC_LEVEL_LABEL, "Level:");
  for (int id : {IDC_LEVEL, IDC_LEVEL_LABEL, IDC_FIRST_DESTINATION, IDC_FIRST_DESTINATION_LABEL, IDC_FIRST_SOURCE,
                 IDC_FIRST_SOURCE_LABEL, IDC_NAME_LABEL, IDC_NAME, IDC_COLOR, IDC_SIGNAL_LABEL})
    Show(id, true);
  if (first) {
    Combo(IDC_LEVEL)->SetCurSel(first->GetLevel());
    // The component stores port numbers while the box wants a list position; OffsetEntry converts
    // one to the other, and Altrivon frames count differently from the rest.
    Combo(IDC_FIRST_DESTINATION)->SetCurSel(fp::OffsetEntry(first->GetFirstOutput(), eighths));
    Combo(IDC_FIRST_SOURCE)->SetCurSel(fp::OffsetEntry(first->GetFirstInput(), eighths));
    m_bRestoring = true;
    SetDlgItemText(IDC_NAME, first->GetName());
    m_bRestoring = false;
    m_pColor->SetFaceColor(first->GetColor());
    m_pColor->SetCheckedFaceColor(first->GetColor());
    m_pColor->Invalidate();
  }
  for (int id : {IDC_FRAME_ID, IDC_FRAME_ID_LABEL, IDC_FRAME_NAME, IDC_FRAME_NAME_LABEL}) Show(id, false);
  const int type = m_pMatrix->GetMatrixType();
  Show(IDC_DATA_ROUTER_LABEL, type == fp::kDataRouter);
  Show(IDC_DATA_ROUTER, type == fp::kDataRouter);
  if (type == fp::kDataRouter) {
    CComboBox* box = Combo(IDC_DATA_ROUTER);
    box->ResetContent();
    for (const char* name : kDataRouterTypes) box->AddString(name);
    // Stored types start at 1 and list positions at 0, so type 3 selects position 2, "Gang Dest to
    // Controller".
    box->SetCurSel(m_pMatrix->GetDataRouterType() - 1);
  }
  CComboBox* signal = Combo(IDC_SIGNAL_TYPE);
  // For these two types signals are set in the Edit Ports dialog, so its button takes the place of
  // the single signal-type box.
  if (type == fp::kDataRouter || type == fp::kMultiRate) {
    Show(IDC_SIGNAL_TYPE, false);
    Show(IDC_EDIT_PORTS, true);
  } else {
    Show(IDC_SIGNAL_TYPE, true);
    Show(IDC_EDIT_PORTS, false);
    signal->ResetContent();
    // Entries go in by allowed-signal index, so position i in the box is allowed signal i;
    // OnSignalChanged depends on this to turn the selection back into a signal.
    for (int i = 0; i < m_pMatrix->GetAllowedSignalCount(); ++i) {
      signal->AddString(CNX_AltrivonTables::SignalTypeName(m_pMatrix->GetAllowedSignal(i)));
      if (first && m_pMatrix->GetAllowedSignal(i) == first->GetSignalType()) signal->SetCurSel(i);
    }
  }
  // A partitioned matrix has its properties set per component on the partitioning page, so the
  // single-component controls give way to the text and button leading there. This must follow the
  // code above, which has just shown many of them.
  if (m_pMatrix->IsPartitioned()) {
    for (int id : {IDC_LEVEL, IDC_LEVEL_LABEL, IDC_FIRST_DESTINATION, IDC_FIRST_DESTINATION_LABEL, IDC_FIRST_SOURCE,
                   IDC_FIRST_SOURCE_LABEL, IDC_SIGNAL_TYPE, IDC_SIGNAL_LABEL, IDC_NAME, IDC_NAME_LABEL, IDC_COLOR,
                   IDC_EDIT_PORTS, IDC_FRAME_ID, IDC_FRAME_ID_LABEL, IDC_FRAME_NAME, IDC_FRAME_NAME_LABEL})
      Show(id, false);
    Show(IDC_COMPONENTS_TEXT, true);
    Show(IDC_EDIT_COMPONENTS, true);
  } else {
    Show(IDC_COMPONENTS_TEXT, false);
    Show(IDC_EDIT_COMPONENTS, false);
  }
  ShowViewEnd();
}

// What both views end with: the combiner system ID and the tie-line locks
// of an Altrivon frame, then what the sheet shows.
void CNX_EditRouterMatrix::ShowViewEnd() {
  Show(IDC_COMBINER_ID, false);
  Show(IDC_COMBINER_LABEL, false);
  if (IsAltrivon()) {
    if (IsLockedByTieLines()) {
      Show(IDC_COMBINER_ID, true);
      Show(IDC_COMBINER_LABEL, true);
      for (int id : {IDC_FRAME_ID, IDC_PARTITIONED, IDC_SIGNAL_TYPE, IDC_LEVEL, IDC_FIRST_DESTINATION,
                     IDC_FIRST_SOURCE})
        Enable(id, false);
    }
    for (int id : {IDC_FRAME_ID, IDC_FRAME_ID_LABEL, IDC_FRAME_NAME, IDC_FRAME_NAME_LABEL}) Show(id, true);
  }
  CNX_FramePageSheet* sheet = Sheet();
  if (!sheet) return;
  if (sheet->IsAddFrameWizard()) {
    // In the frame-settings view m_pMatrix is null, and the sheet's optional pages are left as
    // they are.
    SetWizardPages();
  } else if (m_pMatrix) {
    sheet->ShowPartitioningPage(m_pMatrix->IsPartitioned() ? TRUE : FALSE);
    sheet->ShowOutputMonitoringPage(m_pMatrix->IsOutputMonitoring() ? TRUE : FALSE);
  }
}

// Next is offered when another page follows: the partitioning page for a partitioned matrix, or
// the firmware page for control style 2. Otherwise this page is the last and offers Finish.
void CNX_EditRouterMatrix::SetWizardPages() {
  CNX_FramePageSheet* sheet = Sheet();
  if (!sheet || !m_pFrame) return;
  const bool advanced = m_pFrame->GetControlStyle() == 2;
  // The firmware page is taken out first and put back only once the partitioning page has been
  // shown or hidden.
  sheet->ShowFirmwarePage(FALSE);
  if (m_pMatrix && m_pMatrix->IsPartitioned()) {
    sheet->ShowPartitioningPage(TRUE);
    GetParentSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  } else {
    sheet->ShowPartitioningPage(FALSE);
    GetParentSheet()->SetWizardButtons(PSWIZB_BACK | (advanced ? PSWIZB_NEXT : PSWIZB_FINISH));
  }
  if (advanced) sheet->ShowFirmwarePage(TRUE);
}

// Enables the box first and then lists the exceptions: no matrix, a data router, analog stereo, a
// single logical output, or a tie-line lock.
void CNX_EditRouterMatrix::UpdatePartitionEnable() {
  Enable(IDC_PARTITIONED, true);
  if (!m_pMatrix || m_pMatrix->GetMatrixType() == fp::kDataRouter ||
      m_pMatrix->GetMatrixType() == fp::kAnalogStereo || m_pMatrix->GetMatrixSize()->GetLogicalOutputs() == 1 ||
      IsLockedByTieLines())
    Enable(IDC_PARTITIONED, false);
}

// Switches the page to the clicked spot. The manager's selection and m_pMatrix change together,
// and the title and check box are updated from them before the view is shown.
LRESULT CNX_EditRouterMatrix::OnHotSpotClicked(WPARAM, LPARAM lParam) {
  const auto* record = reinterpret_cast<const HotSpotSelectRecord*>(lParam);
  if (!record || !m_pMatrices) return 0;
  const CString name(record->szName);
  if (name == kFrameSettings) {
    m_pMatrices->SelectByName("");
    m_pMatrix = nullptr;
  } else {
    m_pMatrices->SelectByName(name);
    m_pMatrix = m_pMatrices->GetMatrix(m_pMatrices->GetSelectedIndex());
  }
  SetGroupTitle();
  UpdatePartitionEnable();
  if (m_pMatrix) ShowMatrixView();
  else if (m_pFrame) ShowFrameSettingsView();
  return 0;
}

LRESULT CNX_EditRouterMatrix::OnToolTip(WPARAM, LPARAM lParam) {
  auto* record = reinterpret_cast<HotSpotToolTipRecord*>(lParam);
  if (!record) return 0;
  const CString name(record->szName);
  CString answer;
  if (name == kFrameSettings) {
    answer = kFrameSettings;
  } else if (name.Left(6) == "Matrix" && name.GetLength() > 6) {
    // Hot-spot names count from 0 and the text from 1, so "Matrix3" is answered with "Matrix 4".
    // An index beyond the current count, or an unknown name, gets an empty answer.
    const int index = std::atoi(name.Mid(6).GetString());
    if (m_pMatrices && index >= 0 && index < m_pMatrices->GetCount()) answer.Format("Matrix %d", index + 1);
  }
  AnswerHotSpotToolTip(record, answer);
  return 0;
}

void CNX_EditRouterMatrix::OnFrameIdChanged() {
  const int sel = m_pFrameIds->GetCurSel();
  if (!m_pFrame || sel < 0) return;
  CString text;
  m_pFrameIds->GetLBText(sel, text);
  const int id = std::atoi(text.GetString());
  // Takes effect at once, but the list and its colours are not rebuilt until the next activation,
  // so the previous ID stays available until then.
  m_pFrame->SetFrameID(id);
  Show(IDC_ID_WARNING, IsIdShared(id));
}

void CNX_EditRouterMatrix::OnLevelChanged() {
  const int level = Combo(IDC_LEVEL)->GetCurSel();
  if (level < 0 || !m_pFrame) return;
  // The same box means the router's first level in this view and the level of component 0 in the
  // other.
  if (m_bFrameSettings) {
    if (auto* morvessa = dynamic_cast<CNX_MorvessaRouter*>(m_pFrame)) morvessa->SetFirstLevel(level);
    return;
  }
  CNX_Component* first = m_pMatrix ? m_pMatrix->GetComponent(0) : nullptr;
  if (!first) return;
  if (!fp::ChangeLevel(*m_pFrame, *first, level, IsAltrivon() && m_nLevelAdjust)) return;
  Combo(IDC_FIRST_DESTINATION)->SetCurSel(first->GetFirstOutput() / 8);
  Combo(IDC_FIRST_SOURCE)->SetCurSel(first->GetFirstInput() / 8);
}

void CNX_EditRouterMatrix::OnOffsetChanged(bool bInputs) {
  const int entry = Combo(bInputs ? IDC_FIRST_SOURCE : IDC_FIRST_DESTINATION)->GetCurSel();
  if (entry < 0 || !m_pFrame) return;
  // Turns the list position into the port number to store, the reverse of OffsetEntry in
  // ShowMatrixView.
  const int port = fp::OffsetPort(entry, IsAltrivon());
  if (m_bFrameSettings) {
    if (auto* morvessa = dynamic_cast<CNX_MorvessaRouter*>(m_pFrame)) {
      if (bInputs) morvessa->SetFirstSource(port);
      else morvessa->SetFirstDest(port);
    }
    return;
  }
  CNX_Component* first = m_pMatrix ? m_pMatrix->GetComponent(0) : nullptr;
  if (!first) return;
  if (bInputs) first->SetFirstInput(port);
  else first->SetFirstOutput(port);
  // With level adjustment on, the new first port is also passed on for the component's level. The
  // side that did not change is given as -1: picking a first source of 16 passes 16 and -1.
  if (IsAltrivon() && m_nLevelAdjust)
    m_pFrame->GetMatrixManager()->SetFirstPortsOnLevel(first->GetLevel(), bInputs ? port : -1,
                                                       bInputs ? -1 : port);
}

void CNX_EditRouterMatrix::OnSignalChanged() {
  const int entry = Combo(IDC_SIGNAL_TYPE)->GetCurSel();
  CNX_Component* first = m_pMatrix ? m_pMatrix->GetComponent(0) : nullptr;
  if (first && entry >= 0) first->SetSignalType(m_pMatrix->GetAllowedSignal(entry));
}

// Position 0 is stored as type 1, the reverse of the selection made in ShowMatrixView.
void CNX_EditRouterMatrix::OnDataRouterChanged() {
  const int entry = Combo(IDC_DATA_ROUTER)->GetCurSel();
  if (m_pMatrix && entry >= 0) m_pMatrix->SetDataRouterType(entry + 1);
}

// Runs on every change of the text, not only when the box loses focus. A refused name brings a
// message and the stored name back, so the component keeps its last accepted name.
void CNX_EditRouterMatrix::OnMatrixNameChanged() {
  CNX_Component* first = m_pMatrix ? m_pMatrix->GetComponent(0) : nullptr;
  if (m_bRestoring || !first) return;
  CString text;
  GetDlgItemText(IDC_NAME, text);
  if (fp::IsRefusedName(text)) {
    AfxMessageBox("Matrix name cannot contain ~, \\, or any non-printable ASCII characters.", MB_OK | MB_ICONWARNING);
    // Without the flag, putting the old name back would call this handler again from within
    // itself.
    m_bRestoring = true;
    SetDlgItemText(IDC_NAME, first->GetName());
    m_bRestoring = false;
    return;
  }
  if (text != first->GetName()) first->SetName(text);
}

void CNX_EditRouterMatrix::OnFrameNameChanged() {
  if (m_bRestoring || !m_pFrame) return;
  CString text;
  GetDlgItemText(IDC_FRAME_NAME, text);
  if (fp::IsRefusedName(text)) {
    AfxMessageBox("Frame name cannot contain ~, \\, or any non-printable ASCII characters.", MB_OK | MB_ICONWARNING);
    CString stored;
    m_pFrame->GetFrameName(stored);
    m_bRestoring = true;
    // Only the shown text is shortened to the limit; the frame keeps its stored name.
    SetDlgItemText(IDC_FRAME_NAME, stored.Left(fp::kNameLimit));
    m_bRestoring = false;
    return;
  }
  m_pFrame->SetFrameName(static_cast<LPCTSTR>(text));
}

// The box has already changed its state when this runs, so the check is read as the user's new
// choice.
void CNX_EditRouterMatrix::OnPartitionedClicked() {
  if (!m_pMatrix) return;
  if (IsDlgButtonChecked(IDC_PARTITIONED)) {
    // UpdateData runs the name checks in DoDataExchange. If one fails, the check mark is taken
    // back and the matrix stays unpartitioned.
    if (!UpdateData(TRUE)) {
      CheckDlgButton(IDC_PARTITIONED, BST_UNCHECKED);
      m_pMatrix->SetPartitioned(0);
      return;
    }
    m_pMatrix->SetPartitioned(1);
    // Only a matrix without a partition type gets a starting layout: type 1 with three components
    // on Altrivon frames, or type 2 with two components on others, provided there is more than one
    // logical output. An existing type is kept.
    if (m_pMatrix->GetPartitionType() == 0) {
      if (IsAltrivon()) {
        m_pMatrix->SetPartitionType(1, false);
        m_pMatrix->SetComponentCount(3);
      } else if (m_pMatrix->GetMatrixSize()->GetLogicalOutputs() > 1) {
        m_pMatrix->SetPartitionType(2, false);
        m_pMatrix->SetComponentCount(2);
      }
    }
  } else {
    m_pMatrix->SetPartitioned(0);
    CString name;
    GetDlgItemText(IDC_NAME, name);
    // m_bRestoring is deliberately not set here: the change notification lets OnMatrixNameChanged
    // store the name in component 0, so the matrix is not left without one.
    if (name.IsEmpty()) SetDlgItemText(IDC_NAME, "Red");
    m_pMatrix->SetPartitionType(0, false);
    m_pMatrix->SetComponentCount(1);
  }
  ShowMatrixView();
}

void CNX_EditRouterMatrix::OnColor() {
  CNX_Component* first = m_pMatrix ? m_pMatrix->GetComponent(0) : nullptr;
  if (!first) return;
  CColorDialog dlg(first->GetColor(), CC_FULLOPEN, this);
  // The colour goes to the component and to both faces of the button only after OK; Cancel leaves
  // all three as they were.
  if (dlg.DoModal() != IDOK) return;
  first->SetColor(dlg.GetColor());
  m_pColor->SetFaceColor(dlg.GetColor());
  m_pColor->SetCheckedFaceColor(dlg.GetColor());
  m_pColor->Invalidate();
}

void CNX_EditRouterMatrix::OnEditComponents() {
  if (CNX_FramePageSheet* sheet = Sheet()) sheet->ActivatePartitioningPage();
}

void CNX_EditRouterMatrix::OnEditPorts() {
  if (m_pFrame && m_pMatrix) fp::RunEditPorts(*m_pFrame, *m_pMatrix, m_pMatrix->GetComponent(0), false, this);
}

// Returning FALSE keeps the wizard open after a failed name check, with the focus in the box
// concerned.
BOOL CNX_EditRouterMatrix::OnWizardFinish() {
  if (!UpdateData(TRUE)) return FALSE;
  return CPropertyPage::OnWizardFinish();
}

// Only checks; the handlers have already stored the values. Nothing is checked when data goes to
// the controls or while the page is not visible.
void CNX_EditRouterMatrix::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  if (!pDX->m_bSaveAndValidate || !IsWindowVisible()) return;
  CString text;
  GetDlgItemText(IDC_FRAME_NAME, text);
  if (text.IsEmpty()) {
    ShowMessageBox(this, "Frame name cannot be empty.\n Please enter a frame name", "Invalid Name",
                   MB_OK | MB_ICONWARNING);
    GetDlgItem(IDC_FRAME_NAME)->SetFocus();
    // Fail throws, so the code after it does not run and UpdateData returns FALSE to its caller.
    pDX->Fail();
  }
  GetDlgItemText(IDC_NAME, text);
  // The box is disabled when the frame has no matrices, and its empty text is then accepted.
  if (GetDlgItem(IDC_NAME)->IsWindowEnabled() && text.IsEmpty()) {
    ShowMessageBox(this, "Matrix name cannot be empty.\n Please enter a matrix name", "Invalid Name",
                   MB_OK | MB_ICONWARNING);
    GetDlgItem(IDC_NAME)->SetFocus();
    pDX->Fail();
  }
}
