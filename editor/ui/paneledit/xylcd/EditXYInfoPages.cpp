// The Levels page and the Address, Style page of the XY panel editor
// sheet, with their templates.
#include <map>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/alarms/NX_AlarmsManager.h"
#include "editor/model/alarms/NX_ParametricManager.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/panels/PanelModelInfo.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/ui/paneledit/base/NX_EditPropertyPage.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/keypanels/KeyPanelPages.h"
#include "editor/ui/paneledit/xylcd/EditXYPages.h"
#include "editor/ui/paneledit/xylcd/EditXYPanel.h"
#include "editor/widgets/ColorStaticST.h"
#include "editor/widgets/ComboBoxSuper.h"
#include "platform/core/Profile.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

namespace {

using Def = CNX_ButtonDefinition;
// The name and address work is the key panels' name page's.
using NamePage = CKeyPanelNamePage;
// Longer level names are cut to this many characters before they enter the list.
constexpr int kLevelNameLength = 100;
constexpr DWORD kPageStyle = WS_CHILD | WS_CAPTION | DS_CONTROL;

// Page sizes in dialog units, shared by both templates so that the pages of one sheet match: 410
// by 220 small, 518 by 292 large.
int Width(bool bSmall) { return bSmall ? 410 : 518; }
int Height(bool bSmall) { return bSmall ? 220 : 292; }

DialogTemplate Page(UINT nId, const char* caption, bool bSmall) {
  DialogTemplate t;
  t.id = nId;
  t.caption = caption;
  t.cx = Width(bSmall);
  t.cy = Height(bSmall);
  t.style = kPageStyle;
  return t;
}

// The two controls use ids of the common page base class, so each page that calls this offers them
// under the same ids. Both start hidden.
void AddWarning(DialogTemplate& t, int x, int y) {
  using namespace dlg;
  t.items.push_back(GROUPBOX("Warning", CNX_EditPropertyPage::IDC_WARNING, x, y, 170, 58).Hidden());
  t.items.push_back(PUSHBUTTON("View Errors>>", CNX_EditPropertyPage::IDC_VIEW_ERRORS, x + 57, y + 38, 60, 14)
                        .Hidden()
                        .With(WS_TABSTOP));
}

DialogTemplate LevelsTemplate(bool bSmall) {
  using namespace dlg;
  DialogTemplate t = Page(bSmall ? CEditXYPanel::kLevelsSmall : CEditXYPanel::kLevelsLarge, "Levels", bSmall);
  const int nGroupHeight = bSmall ? 200 : 270;
  t.items.push_back(GROUPBOX("Levels", 199, 7, 7, 150, nGroupHeight));
  for (int i = 0; i < 8; ++i) {
    CString text;
    text.Format("L%d", i);
    t.items.push_back(AUTOCHECKBOX(text, 241 + i, 15, 20 + i * 12, 40, 10).Hidden());
  }
  // The list starts 13 units below the top of the group box and is 20 units shorter. On the small
  // page the box runs from 7 to 207 and the list from 20 to 200, which leaves a margin of 7.
  t.items.push_back(CONTROL("", CEditXYLevels::IDC_LEVEL_LIST, "SysListView32",
                            LVS_LIST | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP, 15, 20, 134, nGroupHeight - 20));
  t.items.push_back(LTEXT("   The Levels controls allow you to set which Levels this panel will affect.\n\n"
                          "   This allows you to make audio break-away or video break-away panels.\n\n"
                          "   These settings take precedence over any Levels defined for Logical sources or destinations",
                          240, 170, 12, t.cx - 180, 80));
  t.items.push_back(GROUPBOX("Max Levels Allowed", CEditXYLevels::IDC_MAX_GROUP, 170, 98, 110, 30));
  // These are plain radio buttons, not automatic ones: a click changes no mark by itself, so the
  // handlers must set both marks, also when the user declines the question.
  t.items.push_back(RADIOBUTTON("8", CEditXYLevels::IDC_EIGHT, 180, 110, 35, 10, WS_TABSTOP));
  t.items.push_back(RADIOBUTTON("16", CEditXYLevels::IDC_SIXTEEN, 225, 110, 35, 10, WS_TABSTOP));
  // The warning box is 58 units high, so cy - 66 leaves 8 below it: on the small page it runs from
  // 154 to 212.
  AddWarning(t, 170, t.cy - 66);
  return t;
}

DialogTemplate AddressTemplate(bool bSmall) {
  using namespace dlg;
  using Page_ = CEditXYAddressAndName;
  DialogTemplate t = Page(bSmall ? CEditXYPanel::kAddressSmall : CEditXYPanel::kAddressLarge, "Address, Style", bSmall);
  const int x2 = 150, w2 = t.cx - x2 - 7;
  t.items.push_back(GROUPBOX("Panel Name", 275, 7, 7, 135, 32));
  t.items.push_back(EDITTEXT(Page_::IDC_NAME, 15, 19, 119, 13, ES_AUTOHSCROLL | WS_TABSTOP));
  t.items.push_back(LTEXT("   You can type any text you want to help uniquely identify this panel in your database.",
                          IDC_STATIC, x2, 12, w2, 24));
  t.items.push_back(GROUPBOX("Panel ID", 276, 7, 44, 135, 32));
  t.items.push_back(COMBOBOX(Page_::IDC_PANEL_ID, 15, 56, 60, 150,
                             CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP));
  t.items.push_back(LTEXT("   The Panel ID must match the ID set with dip switches on the panel you want to configure.",
                          Page_::IDC_ID_HINT, x2, 48, w2, 24));
  // This text occupies the same rectangle as the hint before it, so the two must not be visible
  // together.
  t.items.push_back(LTEXT("  The selected ID is used by another device.  Tolvan recommends using an ID not in use unless "
                          "this is an LCP panel.",
                          Page_::IDC_ID_WARNING, x2, 48, w2, 24)
                        .Hidden());
  t.items.push_back(GROUPBOX("Panel Style", 277, 7, 81, 135, 32));
  t.items.push_back(COMBOBOX(Page_::IDC_STYLE, 15, 93, 119, 150, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
  t.items.push_back(LTEXT("   The Panel Style must match the physical style of the panel. Only valid choices are available.",
                          IDC_STATIC, x2, 85, w2, 24));
  t.items.push_back(GROUPBOX("Version:", 393, 7, 118, 135, 40));
  t.items.push_back(LTEXT("Hardware:", IDC_STATIC, 15, 130, 40, 8));
  t.items.push_back(LTEXT("Unkown", Page_::IDC_HARDWARE, 60, 130, 70, 8));
  t.items.push_back(LTEXT("Software:", IDC_STATIC, 15, 143, 40, 8));
  t.items.push_back(LTEXT("Unknown", Page_::IDC_SOFTWARE, 60, 143, 70, 8));
  t.items.push_back(GROUPBOX("Panel Brand", Page_::IDC_BRAND_GROUP, x2, 118, 110, 40));
  t.items.push_back(RADIOBUTTON("Tolvan", Page_::IDC_TOLVAN, x2 + 8, 130, 45, 10, WS_TABSTOP));
  t.items.push_back(RADIOBUTTON("Norvex", Page_::IDC_NORVEX, x2 + 58, 130, 45, 10, WS_TABSTOP));
  t.items.push_back(LTEXT("   Panel is Tolvan brand or Norvex brand?", Page_::IDC_BRAND_QUESTION, x2 + 118, 122,
                          w2 - 118, 24));
  // The frame controls depend on the device list and the model. SetUpFrameAssociation decides the
  // visibility of all four on first activation, whatever state they have here.
  t.items.push_back(GROUPBOX("Associate with Frame", Page_::IDC_FRAME_GROUP, 7, 163, 135, 50).Hidden());
  t.items.push_back(COMBOBOX(Page_::IDC_FRAME, 15, 175, 119, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP).Hidden());
  t.items.push_back(PUSHBUTTON("Update", Page_::IDC_UPDATE, 15, 193, 50, 14, WS_TABSTOP));
  t.items.push_back(LTEXT("  The default frame to associate with all parametric buttons.  Only valid choices are "
                          "available.",
                          Page_::IDC_FRAME_HINT, x2, 163, 75, 50));
  AddWarning(t, 230, bSmall ? 160 : 163);
  return t;
}

// Models 14 and 15 are the gaps in the range 1 to 18. For a model that is not listed, InitControls
// hides the brand controls and checks neither button.
bool HasBrandChoice(int nModel) {
  return (nModel >= 1 && nModel <= 13) || (nModel >= 16 && nModel <= 18) || nModel == 50 || nModel == 51;
}

}  // namespace

// ---------------------------------------------------------------- levels

CEditXYLevels::CEditXYLevels(CEditXYPanel* pSheet, bool bSmall)
    : CNX_EditPropertyPage(pSheet->GetPanel(), LevelsTemplate(bSmall), pSheet), m_pSheet(pSheet) {
  MapCommand(IDC_EIGHT, &CEditXYLevels::OnEightLevels);
  MapCommand(IDC_SIXTEEN, &CEditXYLevels::OnSixteenLevels);
  // The list sends this notification for changes made by code as well as by the user; m_bReady
  // tells them apart.
  MapNotify(LVN_ITEMCHANGED, IDC_LEVEL_LIST,
            std::function<void(NMHDR*, LRESULT*)>([this](NMHDR*, LRESULT*) { OnLevelChanged(); }));
  // The help request is handed on to the sheet through its message queue, and TRUE reports it as
  // handled here.
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               m_pSheet->PostMessage(WM_COMMANDHELP, 0, 0);
               return TRUE;
             }));
}

BOOL CEditXYLevels::OnInitDialog() {
  CNX_EditPropertyPage::OnInitDialog();
  // Check boxes are an extended list style, which a dialog template cannot carry, so it is set
  // once the control exists and before OnSetActive fills the list.
  if (auto* pList = static_cast<CListCtrl*>(GetDlgItem(IDC_LEVEL_LIST))) pList->SetExtendedStyle(LVS_EX_CHECKBOXES);
  return TRUE;
}

BOOL CEditXYLevels::OnSetActive() {
  // Held false over the whole activation, so that filling the list is not taken for a user's
  // change.
  m_bReady = false;
  const BOOL bResult = CNX_EditPropertyPage::OnSetActive();
  FillLevels();
  m_pSheet->SetActivePageIndex();
  if (CWnd* pList = GetDlgItem(IDC_LEVEL_LIST)) pList->SetFocus();
  m_bReady = true;
  return bResult;
}

void CEditXYLevels::FillLevels() {
  // The old value is put back at the end instead of true, so a call from OnSetActive leaves the
  // flag false until the activation is complete.
  const bool bReady = m_bReady;
  // Inserting a row raises a change notification while its box is still unchecked. If
  // OnLevelChanged acted on it, StoreLevels could switch the level off in the panel before
  // SetCheck below has read its real state.
  m_bReady = false;
  CXYControlPanel* pPanel = m_pSheet->GetXYPanel();
  const bool bChoice = OffersLevelChoice();
  for (int nId : {IDC_MAX_GROUP, IDC_EIGHT, IDC_SIXTEEN})
    if (CWnd* pItem = GetDlgItem(nId)) pItem->ShowWindow(bChoice ? SW_SHOW : SW_HIDE);
  if (bChoice) {
    // Any count other than 8 shows as sixteen.
    CheckDlgButton(IDC_EIGHT, pPanel->GetLevelCount() == 8 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SIXTEEN, pPanel->GetLevelCount() == 8 ? BST_UNCHECKED : BST_CHECKED);
  }
  auto* pList = static_cast<CListCtrl*>(GetDlgItem(IDC_LEVEL_LIST));
  if (pList == nullptr) return;
  const CNX_EditorContext& context = GetEditorContext();
  const DWORD dwEnables = context.GetLevelEnables();
  pList->DeleteAllItems();
  int nItem = 0;
  for (int nLevel = 0; nLevel < pPanel->GetLevelCount() && nLevel < 16; ++nLevel) {
    // A level that the editor context does not enable gets no row and is also switched off in the
    // panel, so just showing this page can change the panel. With enables of 0x5, levels 0 and 2
    // are listed and the others within the panel's count are cleared.
    if ((dwEnables & (1u << nLevel)) == 0) {
      pPanel->SetValidLevel(nLevel, FALSE);
      continue;
    }
    CString name;
    context.GetLevelName(nLevel, name);
    const int nIndex = pList->InsertItem(nItem++, name.Left(kLevelNameLength));
    // Row and level number part ways once a level is skipped: with levels 0 and 2 enabled, row 1
    // is level 2. The item data keeps the level for StoreLevels.
    pList->SetItemData(nIndex, static_cast<DWORD_PTR>(nLevel));
    pList->SetCheck(nIndex, pPanel->IsValidLevel(nLevel));
  }
  m_bReady = bReady;
}

// The choice between 8 and 16 levels takes a nonzero preference, a CQ or XY panel and a transfer
// mode other than 0. Mode 0 is the one that OnNorvexBrand sets together with a count of 8.
bool CEditXYLevels::OffersLevelChoice() const {
  const CXYControlPanel* pPanel = m_pSheet->GetXYPanel();
  return GetProfileInt("Preferences", "TEAllowsSixteenLevelPanel", 0) != 0 &&
         (pPanel->IsCQPanel() || pPanel->IsXYPanel()) && pPanel->GetTransferMode() != 0;
}

// Copies the check marks into the panel, finding the level through the item data and not the row
// number. Levels without a row are not touched here.
void CEditXYLevels::StoreLevels() {
  auto* pList = static_cast<CListCtrl*>(GetDlgItem(IDC_LEVEL_LIST));
  if (pList == nullptr) return;
  CControlPanel* pPanel = m_pSheet->GetPanel();
  for (int i = 0; i < pList->GetItemCount(); ++i)
    pPanel->SetValidLevel(static_cast<int>(pList->GetItemData(i)), pList->GetCheck(i) ? TRUE : FALSE);
}

BOOL CEditXYLevels::OnKillActive() {
  // If the base class refuses, the page stays active and the panel keeps its stored levels.
  if (!CNX_EditPropertyPage::OnKillActive()) return FALSE;
  StoreLevels();
  return TRUE;
}

BOOL CEditXYLevels::OnApply() {
  // The levels go into the panel before the memory check, so that the check runs on the new
  // configuration. They stay there if it fails.
  StoreLevels();
  // A configuration the panel cannot hold is not accepted: the sheet stays.
  if (!m_pSheet->CheckPanelMemory()) return FALSE;
  return CNX_EditPropertyPage::OnApply();
}

void CEditXYLevels::OnLevelChanged() {
  if (!m_bReady) return;
  // Storing comes first, so the errors are refreshed against the levels now shown.
  StoreLevels();
  RefreshConfigurationErrors();
}

void CEditXYLevels::OnEightLevels() {
  // Only this direction asks, because it drops levels 8 to 15; going up to sixteen removes
  // nothing.
  if (AfxMessageBox("This will remove the last 8 levels.  Continue?", MB_YESNO | MB_ICONQUESTION) == IDYES) {
    m_pSheet->GetPanel()->SetLevelCount(8);
    CheckDlgButton(IDC_SIXTEEN, BST_UNCHECKED);
    CheckDlgButton(IDC_EIGHT, BST_CHECKED);
    // Refilling takes away the rows for levels 8 to 15, so a later StoreLevels no longer writes
    // them.
    FillLevels();
    return;
  }
  // After a refusal the panel still has its old count, and the marks are set to match it.
  CheckDlgButton(IDC_SIXTEEN, BST_CHECKED);
  CheckDlgButton(IDC_EIGHT, BST_UNCHECKED);
}

void CEditXYLevels::OnSixteenLevels() {
  CheckDlgButton(IDC_EIGHT, BST_UNCHECKED);
  CheckDlgButton(IDC_SIXTEEN, BST_CHECKED);
  // The new count must be set before FillLevels, which takes the number of rows from the panel.
  m_pSheet->GetPanel()->SetLevelCount(16);
  FillLevels();
}

// ---------------------------------------------------------------- address

DialogTemplate CEditXYAddressAndName::MakeTemplate(bool bSmall) { return AddressTemplate(bSmall); }

CEditXYAddressAndName::CEditXYAddressAndName(CEditXYPanel* pSheet, bool bSmall)
    : CEditXYAddressAndName(pSheet, AddressTemplate(bSmall)) {}

// Takes a ready template, so the layout can vary. The handlers are bound by control id, and a
// template passed here has to keep those ids.
CEditXYAddressAndName::CEditXYAddressAndName(CEditXYPanel* pSheet, const DialogTemplate& tmpl)
    : CNX_EditPropertyPage(pSheet->GetPanel(), tmpl, pSheet), m_pSheet(pSheet) {
  MapControl(EN_CHANGE, IDC_NAME, &CEditXYAddressAndName::OnNameChanged);
  MapControl(CBN_SELCHANGE, IDC_PANEL_ID, &CEditXYAddressAndName::OnIdChanged);
  MapControl(CBN_SELCHANGE, IDC_STYLE, &CEditXYAddressAndName::OnStyleChanged);
  MapControl(CBN_SELCHANGE, IDC_FRAME, &CEditXYAddressAndName::OnFrameChanged);
  MapCommand(IDC_TOLVAN, &CEditXYAddressAndName::OnTolvanBrand);
  MapCommand(IDC_NORVEX, &CEditXYAddressAndName::OnNorvexBrand);
  MapCommand(IDC_UPDATE, &CEditXYAddressAndName::OnUpdateAssociation);
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               m_pSheet->PostMessage(WM_COMMANDHELP, 0, 0);
               return TRUE;
             }));
}

CEditXYAddressAndName::~CEditXYAddressAndName() = default;

CComboBox* CEditXYAddressAndName::Combo(int nId) const { return static_cast<CComboBox*>(GetDlgItem(nId)); }

BOOL CEditXYAddressAndName::OnSetActive() {
  const BOOL bResult = CNX_EditPropertyPage::OnSetActive();
  // The controls are wrapped and filled only on the first activation; later ones leave their
  // contents alone. While m_bFirst is true the controls hold no panel data, which is why
  // OnKillActive and OnApply test it before storing.
  if (m_bFirst) {
    m_bFirst = false;
    m_pIds = std::make_unique<CComboBoxSuper>();
    // The id box must be attached before InitControls, which fills it through this object.
    m_pIds->SubclassDlgItem(IDC_PANEL_ID, this);
    m_pIds->SetColumnCount(1);
    m_pWarning = std::make_unique<CColorStaticST>();
    m_pWarning->SubclassDlgItem(IDC_ID_WARNING, this);
    m_pWarning->SetTextColor(RGB(0, 0, 255));
    FillStyles();
    InitControls();
    SetUpFrameAssociation();
  }
  m_pSheet->SetActivePageIndex();
  if (CWnd* pName = GetDlgItem(IDC_NAME)) pName->SetFocus();
  return bResult;
}

// Lists the models a panel may change to, which stay within its own family: LCD styles 53 to 57,
// model 48 alone, the pair 49 and 52, or 1 to 18 with 50 and 51. The hardware code then narrows
// the choice.
std::vector<int> CEditXYAddressAndName::StyleCandidates(int nModel, int nHardwareCode) {
  std::vector<int> candidates;
  const CPanelModelInfo info;
  if (xyedit::IsLCDModel(nModel)) {
    // The IDE styles the panel's hardware takes, and no other.
    for (int m = 53; m <= 57; ++m)
      if (info.IsKeyAllowed(m, nHardwareCode)) candidates.push_back(m);
    return candidates;
  }
  if (nModel == 48) {
    candidates = {48};
  } else if (nModel == 49 || nModel == 52) {
    candidates = {49, 52};
  } else {
    for (int m = 1; m <= 18; ++m) candidates.push_back(m);
    candidates.push_back(50);
    candidates.push_back(51);
  }
  // The current model is kept even if the hardware check refuses it, so the box can still show it.
  // A panel of model 49 always gets 49, and gets 52 only if its hardware allows that.
  std::vector<int> allowed;
  for (int m : candidates)
    if (m == nModel || info.IsKeyAllowed(m, nHardwareCode)) allowed.push_back(m);
  return allowed;
}

void CEditXYAddressAndName::FillStyles() {
  CComboBox* pStyles = Combo(IDC_STYLE);
  if (pStyles == nullptr) return;
  pStyles->ResetContent();
  CXYControlPanel* pPanel = m_pSheet->GetXYPanel();
  for (int nModel : StyleCandidates(pPanel->GetPanelModel(), pPanel->GetHardwareCode())) {
    const int nItem = pStyles->AddString(CControlPanel::GetPanelModelNameOf(nModel));
    // The model number travels with the item, because position and model differ as soon as one
    // style is left out.
    pStyles->SetItemData(nItem, static_cast<DWORD_PTR>(nModel));
  }
  SelectStyle(pPanel->GetPanelModel());
  // With one entry or none there is nothing to choose, so the box is disabled.
  pStyles->EnableWindow(pStyles->GetCount() > 1 ? TRUE : FALSE);
}

// SetCurSel sends no CBN_SELCHANGE, so OnStyleChanged can use this to put the old style back
// without being called again. A model that is not in the list leaves the selection as it was.
void CEditXYAddressAndName::SelectStyle(int nModel) {
  CComboBox* pStyles = Combo(IDC_STYLE);
  if (pStyles == nullptr) return;
  for (int i = 0; i < pStyles->GetCount(); ++i)
    if (static_cast<int>(pStyles->GetItemData(i)) == nModel) pStyles->SetCurSel(i);
}

void CEditXYAddressAndName::InitControls() {
  CXYControlPanel* pPanel = m_pSheet->GetXYPanel();
  // SetWindowText raises EN_CHANGE just as typing does. The flag makes OnNameChanged ignore it, so
  // loading the name does not count as an edit.
  m_bSettingName = true;
  if (auto* pName = static_cast<CEdit*>(GetDlgItem(IDC_NAME))) {
    pName->SetWindowText(pPanel->GetPanelName());
    pName->SetLimitText(NamePage::kNameLength);
  }
  m_bSettingName = false;
  NamePage::FillIds(*this, *m_pIds, pPanel->GetPanelId(), NamePage::kPanelAddresses);
  NamePage::ShowVersionsOf(*this, *pPanel);
  const bool bBrand = HasBrandChoice(pPanel->GetPanelModel());
  for (int nId : {IDC_BRAND_GROUP, IDC_BRAND_QUESTION, IDC_TOLVAN, IDC_NORVEX}) {
    if (CWnd* pItem = GetDlgItem(nId)) {
      pItem->EnableWindow(bBrand ? TRUE : FALSE);
      pItem->ShowWindow(bBrand ? SW_SHOW : SW_HIDE);
    }
  }
  // Modes 1 and 2 both show as Tolvan and any other mode as Norvex; without a brand choice neither
  // button is checked.
  const bool bTolvan = bBrand && (pPanel->GetTransferMode() == 1 || pPanel->GetTransferMode() == 2);
  CheckDlgButton(IDC_TOLVAN, bTolvan ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_NORVEX, bBrand && !bTolvan ? BST_CHECKED : BST_UNCHECKED);
}

void CEditXYAddressAndName::ShowIdWarning(int nId) { NamePage::ShowIdUse(*this, nId); }

void CEditXYAddressAndName::SetUpFrameAssociation() {
  // Keyed by frame id, so the box lists frames in id order. If two frames share an id, the later
  // one in the device list replaces the earlier.
  std::map<int, CString> frames;
  if (CNX_DeviceList* pDevices = PanelEditorDeviceList()) {
    for (POSITION pos = pDevices->GetHeadPosition(); pos != nullptr;) {
      CNX_DownloadableDevice* pDevice = pDevices->GetNextDevice(pos);
      if (pDevice == nullptr || !pDevice->IsRouterFrame()) continue;
      auto* pFrame = dynamic_cast<CNX_RouterFrame*>(pDevice);
      if (pFrame == nullptr || !pFrame->HasCleanQuietSwitchMatrix()) continue;
      CString name;
      pFrame->GetFrameName(name);
      frames[pFrame->GetFrameID()] = name.Left(256);
    }
  }
  CHardControlPanel* pPanel = m_pSheet->GetPanel();
  // Both conditions are needed: at least one frame with a clean quiet switch matrix, and a CQ
  // model. Otherwise the whole group is hidden and the box is not filled.
  const bool bShow = !frames.empty() && pPanel->IsCQModel() != FALSE;
  for (int nId : {IDC_UPDATE, IDC_FRAME_GROUP, IDC_FRAME, IDC_FRAME_HINT})
    if (CWnd* pItem = GetDlgItem(nId)) pItem->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  if (!bShow) return;
  CComboBox* pCombo = Combo(IDC_FRAME);
  pCombo->ResetContent();
  for (const auto& [nId, name] : frames) {
    const int nItem = pCombo->AddString(name);
    pCombo->SetItemData(nItem, static_cast<DWORD_PTR>(nId));
    // If the panel's frame is not among those found, nothing is selected, and both frame handlers
    // return without acting until the user picks one.
    if (nId == pPanel->GetAssociatedFrame()) pCombo->SetCurSel(nItem);
  }
}

void CEditXYAddressAndName::OnNameChanged() {
  if (m_bSettingName) return;
  CString name;
  // The sheet's name flag changes only when the edit was taken; any other outcome leaves it as it
  // was.
  if (NamePage::TakeNameEdit(*this, *m_pSheet, m_bSettingName, name) != NamePage::NameEdit::kTaken) return;
  m_pSheet->SetNamePresent(!name.IsEmpty());
}

bool CEditXYAddressAndName::ValidateName() {
  return CheckPanelNameGiven(*this, IDC_NAME);
}

void CEditXYAddressAndName::StoreControls() {
  CXYControlPanel* pPanel = m_pSheet->GetXYPanel();
  // The style is stored before the brand, because the LCD test at the end looks at the model the
  // panel has by then.
  if (CComboBox* pStyles = Combo(IDC_STYLE); pStyles != nullptr && pStyles->GetCurSel() >= 0) {
    const int nModel = static_cast<int>(pStyles->GetItemData(pStyles->GetCurSel()));
    // An unchanged style is not set again, so merely leaving the page does not touch the model.
    if (nModel != pPanel->GetPanelModel()) pPanel->SetPanelModel(nModel);
  }
  if (m_pIds) {
    const int nItem = m_pIds->GetCurSel();
    // No selection in the id box stores id 0.
    pPanel->SetPanelId(nItem >= 0 ? static_cast<int>(m_pIds->GetItemUserData(nItem)) : 0);
  }
  // The IDE panels have no brand choice: their brand word stays.
  if (!xyedit::IsLCDModel(pPanel->GetPanelModel()))
    pPanel->SetTransferMode(IsDlgButtonChecked(IDC_TOLVAN) == BST_CHECKED ? 1 : 0);
}

BOOL CEditXYAddressAndName::OnKillActive() {
  // The name check comes first: if it fails, the page stays active and neither the base class nor
  // the panel sees a change.
  if (!ValidateName()) return FALSE;
  if (!CNX_EditPropertyPage::OnKillActive()) return FALSE;
  if (!m_bFirst) StoreControls();
  return TRUE;
}

BOOL CEditXYAddressAndName::OnApply() {
  if (!m_bFirst) StoreControls();
  return CNX_EditPropertyPage::OnApply();
}

void CEditXYAddressAndName::OnIdChanged() {
  const int nItem = m_pIds->GetCurSel();
  if (nItem < 0) return;
  const int nId = static_cast<int>(m_pIds->GetItemUserData(nItem));
  // The id is stored on selection, not only when the page is left, so other code working on the
  // panel sees it right away.
  m_pSheet->GetPanel()->SetPanelId(nId);
  ShowIdWarning(nId);
}

void CEditXYAddressAndName::OnStyleChanged() {
  CXYControlPanel* pPanel = m_pSheet->GetXYPanel();
  CComboBox* pStyles = Combo(IDC_STYLE);
  if (pStyles == nullptr || pStyles->GetCurSel() < 0) return;
  const int nOld = pPanel->GetPanelModel();
  const int nModel = static_cast<int>(pStyles->GetItemData(pStyles->GetCurSel()));
  // Picking the current style again asks nothing and keeps the panel's properties.
  if (nModel == nOld) return;
  if (AfxMessageBox("Changing the Panel Style will re-initialize the panel's default properties. \n\r\n\rAre you sure "
                    "you want to do this?",
                    MB_YESNO | MB_ICONQUESTION) != IDYES) {
    // The box already shows the new style when the question appears, so a refusal has to select
    // the old one again.
    SelectStyle(nOld);
    return;
  }
  // The model is set before the defaults, so that the defaults are applied to a panel of the new
  // style.
  pPanel->SetPanelModel(nModel);
  pPanel->SetDefaults();
  m_pSheet->AfterStyleChange();
  const int nItem = m_pIds ? m_pIds->GetCurSel() : -1;
  // The id selected in the box wins over the one in the panel, which is used only when nothing is
  // selected.
  const int nId = nItem >= 0 ? static_cast<int>(m_pIds->GetItemUserData(nItem)) : pPanel->GetPanelId();
  if (nModel == 49) {
    pPanel->SetUpAlarmKeys(nId, 32, 4);
  }
  // The function sets are rebuilt after model and defaults are final, since they would otherwise
  // reflect the old style.
  m_pSheet->BuildFunctionSets();
  m_pSheet->UpdateTitle();
  // The sheet rebuilds its pages once this notification is over: this page
  // is among those it replaces.
  m_pSheet->PostMessage(CKeyPanelSheet::WM_REBUILD_PAGES, static_cast<WPARAM>(nOld), 0);
}

// Switching to this brand asks nothing, as it changes only the transfer mode and leaves keys and
// level count alone.
void CEditXYAddressAndName::OnTolvanBrand() {
  CheckDlgButton(IDC_NORVEX, BST_UNCHECKED);
  CheckDlgButton(IDC_TOLVAN, BST_CHECKED);
  m_pSheet->GetPanel()->SetTransferMode(1);
  m_pSheet->BuildFunctionSets();
}

// Clears the keys in three banks whose function is an alarm or parametric one. Two ancillary keys
// are checked, and the other banks go by the panel's own key counts, capped at kKeyCount.
void CEditXYAddressAndName::ClearAlarmAndParametricKeys() {
  CHardControlPanel* pPanel = m_pSheet->GetPanel();
  const struct {
    int bank, count;
  } banks[] = {{CControlPanel::kAncillaryBank, 2},
               {CControlPanel::kDestinationBank, pPanel->GetDestinationKeyCount()},
               {CControlPanel::kSourceBank, pPanel->GetSourceKeyCount()}};
  for (const auto& b : banks) {
    for (int k = 0; k < b.count && k < CControlPanel::kKeyCount; ++k) {
      // The test covers every code from kAlarm to kParametric, both included, so a code placed
      // between them in the enum would be cleared as well.
      const int nCode = pPanel->GetButtonFunction(b.bank, k).code;
      // The alarms and rule sets themselves stay in the panel.
      if (nCode >= Def::kAlarm && nCode <= Def::kParametric) pPanel->SetButtonFunction(b.bank, k, {0, 0, 0});
    }
  }
}

void CEditXYAddressAndName::OnNorvexBrand() {
  CHardControlPanel* pPanel = m_pSheet->GetPanel();
  // With 8 levels already set, the change costs only keys, so the question leaves out the level
  // limit.
  const char* question = pPanel->GetLevelCount() == 8
                             ? "This will remove all Alarm and Parameter button functions.  Continue?"
                             : "This will remove all Alarm and Parameter button functions and set max level support "
                               "to 8.  Continue?";
  if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES) {
    // Mode, level count and keys are all changed before BuildFunctionSets, so the sets are built
    // from the finished panel.
    pPanel->SetTransferMode(0);
    pPanel->SetLevelCount(8);
    ClearAlarmAndParametricKeys();
    m_pSheet->BuildFunctionSets();
    CheckDlgButton(IDC_TOLVAN, BST_UNCHECKED);
    CheckDlgButton(IDC_NORVEX, BST_CHECKED);
    return;
  }
  // On refusal the panel is unchanged, and the marks go back to the other brand.
  CheckDlgButton(IDC_TOLVAN, BST_CHECKED);
  CheckDlgButton(IDC_NORVEX, BST_UNCHECKED);
}

// The alarms and the parametric rule sets have separate managers; both must be moved together, or
// they would refer to different frames.
void CEditXYAddressAndName::AssociateWithFrame(int nFrameId) {
  CHardControlPanel* pPanel = m_pSheet->GetPanel();
  pPanel->GetAlarmsManager()->AssociateWithFrame(nFrameId);
  pPanel->GetParametricManager()->AssociateWithFrame(nFrameId);
}

void CEditXYAddressAndName::OnFrameChanged() {
  CComboBox* pCombo = Combo(IDC_FRAME);
  if (pCombo == nullptr || pCombo->GetCurSel() < 0) return;
  const int nFrame = static_cast<int>(pCombo->GetItemData(pCombo->GetCurSel()));
  // The panel's own frame is stored before the question and stays stored after a No; the answer
  // decides only about the alarm and parametric definitions.
  m_pSheet->GetPanel()->SetAssociatedFrame(nFrame);
  CString name;
  pCombo->GetLBText(pCombo->GetCurSel(), name);
  CString question;
  question.Format("Do you want the panel to associate its parametric and alarm definitions with this frame, %s?",
                  name.GetString());
  if (MessageBox(question, "Panel Association", MB_YESNO | MB_ICONQUESTION) == IDYES) AssociateWithFrame(nFrame);
}

// Associates the definitions with the frame already selected, without needing a new selection.
// This lets the user do so after answering No in OnFrameChanged. The panel's own frame setting is
// not written here.
void CEditXYAddressAndName::OnUpdateAssociation() {
  CComboBox* pCombo = Combo(IDC_FRAME);
  if (pCombo == nullptr || pCombo->GetCurSel() < 0) return;
  if (MessageBox("You are about to change this panel's parametric and alarm frame association.\n\rAre you sure you "
                 "want to continue?",
                 "Panel Association", MB_YESNO | MB_ICONQUESTION) == IDYES)
    AssociateWithFrame(static_cast<int>(pCombo->GetItemData(pCombo->GetCurSel())));
}
