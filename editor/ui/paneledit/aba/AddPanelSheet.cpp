/*
 * Asks which control panels to add and returns the answer through the router window's
 * addControlPanels hook. The caller's lambda builds the sheet, adds the frames if they are
 * offered, and runs it; frames must be added before the hard page is first activated, because its
 * lists are filled once at that point. On OK the hard page reads its controls into its own
 * members, then CollectResults copies them to the sheet according to the page kind last set. The
 * lambda finally copies the sheet's members into the choice, which a cancelled sheet leaves
 * untouched.
 */
#include "editor/ui/paneledit/aba/AddPanelSheet.h"

#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/ui/paneledit/base/NX_EditPropertyPage.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/panels/NXPanelStyleListBox.h"
#include "editor/widgets/ComboBoxSuper.h"
#include "platform/ui/Edit.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CAddPanel1, CPropertyPage)
IMPLEMENT_DYNAMIC(CAddPanel2, CPropertyPage)
IMPLEMENT_DYNAMIC(CAddPanel, CPropertySheet)

namespace {

constexpr int kNameLength = 15;
constexpr UINT kHelpTopic = 704;

// The template is built on the first call and shared afterwards, so callers get a reference that
// stays valid.
const DialogTemplate& HardTemplate() {
  static const DialogTemplate t = [] {
    using namespace dlg;
    using P = CAddPanel1;
    DialogTemplate d;
    d.id = P::IDD;
    d.caption = "Hard Panel";
    d.cx = 195;
    d.cy = 146;
    d.style = WS_CHILD | WS_CAPTION | DS_CONTROL;
    d.items.push_back(GROUPBOX("Panel Style", IDC_STATIC, 7, 5, 181, 30));
    // Only marks a position: FirstActivation hides this combo box and creates the real style list
    // over its rectangle.
    d.items.push_back(COMBOBOX(P::IDC_STYLE_PLACE, 14, 16, 167, 100));
    d.items.push_back(GROUPBOX("Panel ID", IDC_STATIC, 7, 38, 60, 30));
    d.items.push_back(COMBOBOX(P::IDC_PANEL_ID, 14, 49, 46, 100, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS |
                                                                    WS_VSCROLL | WS_TABSTOP));
    d.items.push_back(GROUPBOX("Add Multiple Panels", IDC_STATIC, 72, 38, 116, 30));
    d.items.push_back(LTEXT("Num to Add:", IDC_STATIC, 78, 51, 42, 8));
    d.items.push_back(EDITTEXT(P::IDC_COUNT, 122, 49, 40, 12, ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP));
    // UDS_AUTOBUDDY pairs the spin control with the control just before it, so this item must
    // directly follow the count's edit field. UDS_SETBUDDYINT then writes the position into that
    // field.
    d.items.push_back(CONTROL("Spin1", P::IDC_SPIN, UPDOWN_CLASS,
                              UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS, 162, 49, 10, 12));
    d.items.push_back(GROUPBOX("Panel Name", IDC_STATIC, 7, 71, 181, 28));
    d.items.push_back(EDITTEXT(P::IDC_NAME, 14, 82, 167, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    d.items.push_back(GROUPBOX("Panel Brand", P::IDC_BRAND_GROUP, 7, 102, 80, 38));
    // These are plain radio buttons, not automatic ones, so a click changes nothing by itself;
    // OnTolvan and OnNorvex set and clear the pair.
    d.items.push_back(RADIOBUTTON("Tolvan", P::IDC_TOLVAN, 14, 113, 60, 10).With(WS_TABSTOP));
    d.items.push_back(RADIOBUTTON("Norvex", P::IDC_NORVEX, 14, 126, 60, 10).With(WS_TABSTOP));
    d.items.push_back(GROUPBOX("Associate with Frame", P::IDC_FRAME_GROUP, 92, 102, 96, 38).Hidden());
    d.items.push_back(COMBOBOX(P::IDC_FRAME, 98, 116, 84, 100).Hidden());
    return d;
  }();
  return t;
}

const DialogTemplate& SoftTemplate() {
  static const DialogTemplate t = [] {
    using namespace dlg;
    using P = CAddPanel2;
    DialogTemplate d;
    d.id = P::IDD;
    d.caption = "Soft Panel-Disabled";
    d.cx = 195;
    d.cy = 146;
    d.style = WS_CHILD | WS_CAPTION | DS_CONTROL;
    d.items.push_back(GROUPBOX("Panel Style", IDC_STATIC, 7, 5, 181, 56));
    d.items.push_back(AUTORADIOBUTTON("Single-Bus", P::IDC_SINGLE_BUS, 14, 17, 80, 10).With(WS_GROUP | WS_TABSTOP));
    d.items.push_back(AUTORADIOBUTTON("Multi-Bus", P::IDC_MULTI_BUS, 14, 30, 80, 10));
    d.items.push_back(AUTORADIOBUTTON("Matrix", P::IDC_MATRIX, 14, 43, 80, 10));
    d.items.push_back(PUSHBUTTON("File Name", P::IDC_FILE_NAME, 14, 70, 50, 14));
    d.items.push_back(LTEXT("", IDC_STATIC, 70, 73, 118, 8));
    return d;
  }();
  return t;
}

// The models the sheet offers, in the order they are added.
constexpr int kLeadingModels[] = {34, 35, 36, 42, 43, 44, 37, 38, 39, 1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                  12, 13, 14, 15, 16, 17, 18, 48, 49, 52, 53, 54, 55, 56, 57};
// Added after models 50 and 51, which FirstActivation offers only when the sheet has frames.
constexpr int kTrailingModels[] = {21, 22, 41, 45};

// Models for which the brand choice is shown. The gaps count: 13 and 16 have a brand, 14 and 15
// have none.
bool IsBrandModel(int m) {
  return (m >= 1 && m <= 13) || (m >= 16 && m <= 18) || (m >= 34 && m <= 39) || (m >= 42 && m <= 44) || m == 50 ||
         m == 51;
}

// A subset of the brand models. For these OnOK reports the first brand as 2 instead of 1.
bool IsSixteenLevelModel(int m) { return (m >= 34 && m <= 39) || (m >= 42 && m <= 44) || m == 50 || m == 51; }

bool HasRefusedCharacter(const CString& name) {
  for (int i = 0; i < name.GetLength(); ++i) {
    // Plain char may be signed, in which case a byte such as 0xE9 would be negative and slip past
    // the comparison with 0x7F.
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c == '~' || c == '\\' || c > 0x7F) return true;
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------- hard page

CAddPanel1::CAddPanel1(CAddPanel* pSheet) : CPropertyPage(HardTemplate()), m_pSheet(pSheet) {
  MapControl(CBN_SELCHANGE, IDC_STYLE_LIST, &CAddPanel1::OnStyleChange);
  // Double-clicking a style acts as OK. The command is posted, so the list's own handling of the
  // click finishes before OnOK runs.
  MapControl(CBN_DBLCLK, IDC_STYLE_LIST, [this] { PostMessage(WM_COMMAND, IDOK, 0); });
  MapControl(EN_CHANGE, IDC_NAME, &CAddPanel1::OnNameChange);
  MapControl(EN_KILLFOCUS, IDC_COUNT, &CAddPanel1::OnCountKillFocus);
  MapCommand(IDC_TOLVAN, &CAddPanel1::OnTolvan);
  MapCommand(IDC_NORVEX, &CAddPanel1::OnNorvex);
  MapCommand(IDOK, [this] { OnOK(); });
  MapCommand(IDCANCEL, [this] { m_pSheet->PostMessage(WM_COMMAND, IDCANCEL, 0); });
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT {
               if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpTopic, HH_HELP_CONTEXT);
               return TRUE;
             }));
}

CAddPanel1::~CAddPanel1() = default;

BOOL CAddPanel1::OnSetActive() {
  const BOOL bResult = CPropertyPage::OnSetActive();
  // CollectResults reads this kind to decide which page's values count.
  m_pSheet->SetPageKind(0);
  // Filling the controls just once keeps the user's entries when the page is left and activated
  // again.
  if (m_bFirst) {
    m_bFirst = false;
    FirstActivation();
  }
  return bResult;
}

// Creates the two special lists, fills styles, frames and free IDs, and sets the starting name and
// count. The ID list has to be filled before the name and the spin range, since both are derived
// from it.
void CAddPanel1::FirstActivation() {
  m_pIds = std::make_unique<CComboBoxSuper>();
  m_pIds->SubclassDlgItem(IDC_PANEL_ID, this);
  m_pIds->SetColumnCount(1);
  m_nModel = 1;
  CRect rc;
  if (CWnd* pPlace = GetDlgItem(IDC_STYLE_PLACE)) {
    pPlace->GetWindowRect(&rc);
    ScreenToClient(&rc);
    pPlace->ShowWindow(SW_HIDE);
  }
  // For a drop-down control the height includes the opened list, so the placeholder's own height
  // would leave no room for the models.
  rc.bottom = rc.top + 150;
  m_pStyles = std::make_unique<CNXPanelStyleListBox>();
  m_pStyles->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT, rc, this,
                    IDC_STYLE_LIST);
  m_pStyles->SetFont(GetFont(), FALSE);
  for (int m : kLeadingModels) m_pStyles->AddModel(m);
  if (m_pSheet->HasFrames()) {
    m_pStyles->AddModel(50);
    m_pStyles->AddModel(51);
  }
  for (int m : kTrailingModels) m_pStyles->AddModel(m);
  auto* pFrames = static_cast<CComboBox*>(GetDlgItem(IDC_FRAME));
  CWnd* pFrameGroup = GetDlgItem(IDC_FRAME_GROUP);
  if (m_pSheet->HasFrames()) {
    // The map is in ascending frame-ID order already.
    for (const auto& [nId, name] : m_pSheet->GetFrames()) {
      // The frame ID travels with the item, at the index AddString returns, so OnOK can read it
      // whatever the item's position or text.
      const int nItem = pFrames->AddString(name);
      pFrames->SetItemData(nItem, static_cast<DWORD_PTR>(nId));
    }
    // Visible but disabled for now; OnStyleChange enables both for models 50 and 51.
    for (CWnd* p : {static_cast<CWnd*>(pFrames), pFrameGroup}) {
      p->ShowWindow(SW_SHOW);
      p->EnableWindow(FALSE);
    }
  } else {
    pFrames->ShowWindow(SW_HIDE);
    pFrameGroup->ShowWindow(SW_HIDE);
  }
  m_pStyles->SetCurSel(0);
  // Every free panel ID; blue where a frame or combiner system uses it.
  m_pIds->ResetContent();
  const CNX_DeviceList* pDevices = PanelEditorDeviceList();
  int nIds = 0;
  // A negative result ends the search, and a missing device list starts with one, so the body
  // never uses a null list. With 3 and 5 free, the calls pass -1, then 4, then 6.
  for (int nId = pDevices != nullptr ? pDevices->GetFreePanelAddress(-1) : -1; nId >= 0;
       nId = pDevices->GetFreePanelAddress(nId + 1)) {
    CString text;
    text.Format("%d", nId);
    const int nItem = m_pIds->AddString(text);
    m_pIds->SetItemUserData(nItem, static_cast<DWORD_PTR>(nId));
    const bool bUsed = pDevices->IsFrameIDUsed(nId) || pDevices->IsCombinerSystemIDUsed(nId);
    m_pIds->SetItemTextColor(nItem, bUsed ? RGB(0, 0, 255) : RGB(0, 0, 0));
    ++nIds;
  }
  if (nIds > 0) m_pIds->SetCurSel(0);
  m_strName.Empty();
  auto* pName = static_cast<CEdit*>(GetDlgItem(IDC_NAME));
  pName->SetLimitText(kNameLength);
  CString first;
  if (nIds > 0) m_pIds->GetLBText(0, first);
  // Setting the text raises EN_CHANGE; the flag makes OnNameChange ignore it, and m_strName is set
  // directly below. If 3 is the first free ID, the name becomes "Panel 3".
  m_bSettingName = true;
  pName->SetWindowText(CString("Panel " + first).Left(14));
  m_bSettingName = false;
  m_strName = CString("Panel " + first).Left(14);
  auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_SPIN));
  // The upper limit is the number of free IDs: with 12 free, the count runs from 1 to 12.
  pSpin->SetRange32(1, nIds);
  pSpin->SetPos(1);
  if (nIds == 0) {
    // Nothing to add: the count reads 0 and OK returns no panels.
    pSpin->SetRange32(0, 0);
    pSpin->SetPos(0);
  }
  static_cast<CEdit*>(GetDlgItem(IDC_COUNT))->SetLimitText(3);
  // Selecting an item from code sends no CBN_SELCHANGE, so the frame and brand controls have to be
  // matched to the first style by hand.
  OnStyleChange();
}

// Falls back in steps: the selected model, else the first one in the list, else m_nModel, which
// also serves before the list exists.
int CAddPanel1::SelectedModel() const {
  if (!m_pStyles) return m_nModel;
  const int nModel = m_pStyles->GetSelectedModel();
  if (nModel >= 0) return nModel;
  return m_pStyles->GetCount() > 0 ? static_cast<int>(m_pStyles->GetItemData(0)) : m_nModel;
}

void CAddPanel1::OnStyleChange() {
  const int m = SelectedModel();
  const bool bFrame = m == 50 || m == 51;
  auto* pFrames = static_cast<CComboBox*>(GetDlgItem(IDC_FRAME));
  for (CWnd* p : {static_cast<CWnd*>(pFrames), GetDlgItem(IDC_FRAME_GROUP)}) p->EnableWindow(bFrame ? TRUE : FALSE);
  // Picks the first frame when none is chosen yet, so that a frame model does not go out without
  // one while frames exist.
  if (bFrame && pFrames->GetCurSel() < 0 && pFrames->GetCount() > 0) pFrames->SetCurSel(0);
  const bool bBrand = IsBrandModel(m);
  for (int nId : {IDC_BRAND_GROUP, IDC_TOLVAN, IDC_NORVEX}) {
    CWnd* p = GetDlgItem(nId);
    p->ShowWindow(bBrand ? SW_SHOW : SW_HIDE);
    p->EnableWindow(bBrand ? TRUE : FALSE);
  }
  if (bBrand) {
    // Switching between brand models keeps the brand already chosen; the second one is the default
    // only when neither is checked.
    if (!IsDlgButtonChecked(IDC_TOLVAN) && !IsDlgButtonChecked(IDC_NORVEX)) CheckDlgButton(IDC_NORVEX, BST_CHECKED);
  } else {
    // With both cleared, OnOK finds no brand checked and leaves m_nBrand as it was.
    CheckDlgButton(IDC_TOLVAN, BST_UNCHECKED);
    CheckDlgButton(IDC_NORVEX, BST_UNCHECKED);
  }
}

void CAddPanel1::OnTolvan() {
  CheckDlgButton(IDC_TOLVAN, BST_CHECKED);
  CheckDlgButton(IDC_NORVEX, BST_UNCHECKED);
}

void CAddPanel1::OnNorvex() {
  CheckDlgButton(IDC_NORVEX, BST_CHECKED);
  CheckDlgButton(IDC_TOLVAN, BST_UNCHECKED);
}

// Checks each edit as it happens. m_strName always holds the last accepted text, so a refused
// character, typed or pasted, is undone by putting that text back; the flag stops this from being
// handled as a new edit.
void CAddPanel1::OnNameChange() {
  if (m_bSettingName) return;
  auto* pName = static_cast<CEdit*>(GetDlgItem(IDC_NAME));
  CString name;
  pName->GetWindowText(name);
  if (HasRefusedCharacter(name)) {
    AfxMessageBox("Panel name cannot contain of ~, \\, or any non-printable ASCII characters.", MB_OK | MB_ICONWARNING);
    m_bSettingName = true;
    pName->SetWindowText(m_strName);
    pName->SetSel(-1, -1);
    m_bSettingName = false;
    return;
  }
  m_strName = name.Left(kNameLength);
}

// Checks the typed count when the field loses focus, against the range FirstActivation gave the
// spin control.
void CAddPanel1::OnCountKillFocus() {
  auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_SPIN));
  auto* pCount = GetDlgItem(IDC_COUNT);
  int nLower = 0, nUpper = 0;
  pSpin->GetRange32(nLower, nUpper);
  CString text;
  pCount->GetWindowText(text);
  const int nValue = std::atoi(text.GetString());
  // atoi turns an empty field into 0, which would pass when no ID is free and the range is 0 to 0;
  // the extra test catches that.
  if (nValue >= nLower && nValue <= nUpper && !text.IsEmpty()) return;
  MessageBeep(MB_OK);
  CString message;
  message.Format("Please enter a value between %d and %d.", nLower, nUpper);
  AfxMessageBox(message, MB_OK);
  // Too large a value becomes the upper limit and everything else the lower one. With a range of 1
  // to 12, "40" becomes 12 and an empty field 1. The focus then returns to the field with its text
  // selected.
  pSpin->SetPos(nValue > nUpper ? nUpper : nLower);
  CString value;
  value.Format("%d", pSpin->GetPos());
  pCount->SetWindowText(value);
  pCount->SetFocus();
  static_cast<CEdit*>(pCount)->SetSel(0, -1);
}

bool CAddPanel1::ValidateName() {
  return CheckPanelNameGiven(*this, IDC_NAME);
}

// Returning FALSE keeps the sheet on this page until a name is given.
BOOL CAddPanel1::OnKillActive() {
  if (!ValidateName()) return FALSE;
  return CPropertyPage::OnKillActive();
}

// Reads the controls into the members behind the page's getters. CollectResults must come last,
// because it copies through those getters.
void CAddPanel1::OnOK() {
  if (!ValidateName()) return;
  m_nModel = SelectedModel();
  const int nItem = m_pIds ? m_pIds->GetCurSel() : -1;
  m_nFirstId = nItem >= 0 ? static_cast<int>(m_pIds->GetItemUserData(nItem)) : 0;
  m_nCount = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_SPIN))->GetPos();
  // Without a selected ID there is nothing to add, so the count is forced to 0 along with the
  // first ID.
  if (nItem < 0) m_nCount = 0;
  if (m_pSheet->HasFrames()) {
    auto* pFrames = static_cast<CComboBox*>(GetDlgItem(IDC_FRAME));
    const int nFrame = pFrames->GetCurSel();
    // The frame goes directly to the sheet, unlike the other values, and whatever the model, as
    // long as a frame is selected.
    if (nFrame >= 0) m_pSheet->m_nFrameID = static_cast<int>(pFrames->GetItemData(nFrame));
  }
  // The brand is a number: the second brand is 0, the first is 1, or 2 for the sixteen-level
  // models. Model 5 with the first brand gives 1, model 34 gives 2.
  if (IsDlgButtonChecked(IDC_TOLVAN)) m_nBrand = IsSixteenLevelModel(m_nModel) ? 2 : 1;
  else if (IsDlgButtonChecked(IDC_NORVEX)) m_nBrand = 0;
  m_pSheet->CollectResults();
}

// ---------------------------------------------------------------- soft page

CAddPanel2::CAddPanel2(CAddPanel* pSheet) : CPropertyPage(SoftTemplate()), m_pSheet(pSheet) {}

BOOL CAddPanel2::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // Lies in the range 31 to 33 that CollectResults accepts from this page.
  m_nModel = 31;
  CheckRadioButton(IDC_SINGLE_BUS, IDC_MATRIX, IDC_SINGLE_BUS);
  return TRUE;
}

// ---------------------------------------------------------------- sheet

CAddPanel::CAddPanel(CWnd* pParent) : CPropertySheet("Add Panels", pParent), m_hard(this), m_soft(this) {
  AddPage(&m_hard);
  AddPage(&m_soft);
}

CAddPanel::~CAddPanel() {
  // The body runs before the page members are destroyed, so the window is taken down while both
  // pages still exist.
  if (GetWidget()) DestroyWindow();
}

BOOL CAddPanel::OnInitDialog() {
  CPropertySheet::OnInitDialog();
  CenterWindow();
  return TRUE;
}

void CAddPanel::AddFrame(long nFrameID, const CString& name) {
  // Frames are keyed by ID, so adding the same ID again replaces its name.
  m_frames[nFrameID] = name;
  m_bFramesPresent = true;
}

void CAddPanel::AddFramesOf(const CNX_DeviceList& devices) {
  devices.WalkDevices([this](CNX_DownloadableDevice* pDevice) {
    if (auto* pFrame = dynamic_cast<CNX_RouterFrame*>(pDevice)) {
      CString name;
      pFrame->GetFrameName(name);
      // An unnamed frame still needs a readable entry in the list: ID 7 shows as "Frame 7".
      if (name.IsEmpty()) name.Format("Frame %d", pFrame->GetFrameID());
      AddFrame(pFrame->GetFrameID(), name);
    }
    return true;
  });
}

// The hard page supplies first ID, count, name, model and brand. The soft page supplies just a
// model, and one outside 31 to 33 is ignored, leaving the sheet's value in place.
void CAddPanel::CollectResults() {
  if (m_nPageKind == 0) {
    m_nFirstPanelId = m_hard.GetFirstPanelId();
    m_nPanelCount = m_hard.GetPanelCount();
    m_strName = m_hard.GetName();
    m_nModel = m_hard.GetModel();
    m_nBrand = m_hard.GetBrand();
  } else if (m_nPageKind == 1) {
    const int nModel = m_soft.GetModel();
    if (nModel >= 31 && nModel <= 33) m_nModel = nModel;
  }
}

void InstallAddPanelSheet() {
  CNX_RouterWindowFlows::Get().addControlPanels = [](CWnd* pParent, const CNX_DeviceList& devices,
                                                     CNX_RouterWindowFlows::PanelChoice& choice) -> BOOL {
    CAddPanel sheet(pParent);
    sheet.m_nModel = choice.nModel > 0 ? choice.nModel : 1;
    if (choice.bOfferFrames) sheet.AddFramesOf(devices);
    if (sheet.DoModal() != IDOK) return FALSE;
    choice.nModel = sheet.m_nModel;
    choice.nFirstAddress = sheet.m_nFirstPanelId;
    choice.nCount = sheet.m_nPanelCount;
    // The brand number from OnOK (0, 1 or 2) is handed on as the level mode, so changing its
    // values there changes what the caller receives here.
    choice.nLevelMode = sheet.m_nBrand;
    choice.nFrameID = sheet.m_nFrameID;
    choice.strName = sheet.m_strName;
    return TRUE;
  };
}
