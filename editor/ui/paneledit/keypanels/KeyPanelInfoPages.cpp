// The levels page and the name, ID and style page of the 12x2 and SBA
// panel editor sheets.
#include "common/NXBitFlag.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/ui/paneledit/base/NX_EditPropertyPage.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/keypanels/KeyPanelPages.h"
#include "editor/ui/paneledit/keypanels/KeyPanelTemplates.h"
#include "editor/ui/panels/NXPanelStyleListBox.h"
#include "editor/widgets/ColorStaticST.h"
#include "editor/widgets/ComboBoxSuper.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CKeyPanelLevelsPage, CNX_EditPropertyPage)
IMPLEMENT_DYNAMIC(CKeyPanelNamePage, CNX_EditPropertyPage)

namespace {
// FillList tests this many bits of the level enables, from bit 0 up.
constexpr int kLevelsShown = 8;
}  // namespace

// ---------------------------------------------------------------- levels

CKeyPanelLevelsPage::CKeyPanelLevelsPage(CKeyPanelSheet* pSheet, UINT nTemplate, bool bClearsDisabledLevels)
    : CNX_EditPropertyPage(pSheet->GetPanel(), LevelsPageTemplate(nTemplate, pSheet->IsSmallSet()), pSheet),
      m_pSheet(pSheet), m_bClearsDisabledLevels(bClearsDisabledLevels) {
  // Help requests are posted on to the sheet, as on the assignment pages.
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               m_pSheet->PostMessage(WM_COMMANDHELP, 0, 0);
               return TRUE;
             }));
}

// The check boxes have to be switched on before FillList sets the first check mark.
BOOL CKeyPanelLevelsPage::OnInitDialog() {
  CNX_EditPropertyPage::OnInitDialog();
  if (auto* pList = static_cast<CListCtrl*>(GetDlgItem(IDC_LEVEL_LIST))) pList->SetExtendedStyle(LVS_EX_CHECKBOXES);
  return TRUE;
}

// The list is filled afresh at each activation, so changed level names and enables appear. When
// the sheet's keys include a breakaway key, the check marks are still shown but the list is shut
// to the user.
BOOL CKeyPanelLevelsPage::OnSetActive() {
  const BOOL bResult = CNX_EditPropertyPage::OnSetActive();
  FillList();
  m_pSheet->SetActivePageIndex();
  if (m_pSheet->Keys().HasBreakawayKey()) {
    DisableList();
  } else {
    FillList();
    if (CWnd* pList = GetDlgItem(IDC_LEVEL_LIST)) pList->SetFocus();
  }
  return bResult;
}

// Lists the enabled levels only. Enables of binary 101 give two rows, row 0 for level 0 and row 1
// for level 2, so a row number is not a level number. Earlier rows are removed first, which makes
// repeated calls harmless.
void CKeyPanelLevelsPage::FillList() {
  auto* pList = static_cast<CListCtrl*>(GetDlgItem(IDC_LEVEL_LIST));
  if (pList == nullptr) return;
  pList->DeleteAllItems();
  const CNX_EditorContext& context = GetEditorContext();
  const DWORD dwEnables = context.GetLevelEnables();
  CControlPanel* pPanel = m_pSheet->GetPanel();
  int nItem = 0;
  for (int nLevel = 0; nLevel < kLevelsShown; ++nLevel) {
    if ((dwEnables & (1u << nLevel)) == 0) {
      // This changes the panel just by showing the page, without any click of the user.
      if (m_bClearsDisabledLevels) pPanel->SetValidLevel(nLevel, FALSE);
      continue;
    }
    CString name;
    context.GetLevelName(nLevel, name);
    const int nIndex = pList->InsertItem(nItem++, name);
    // StoreValidLevels reads the level back from here.
    pList->SetItemData(nIndex, static_cast<DWORD_PTR>(nLevel));
    pList->SetCheck(nIndex, pPanel->IsValidLevel(nLevel));
  }
}

// When the base class refuses to leave the page, nothing is stored.
BOOL CKeyPanelLevelsPage::OnKillActive() {
  if (!CNX_EditPropertyPage::OnKillActive()) return FALSE;
  StoreValidLevels();
  return TRUE;
}

// Writes the check marks into the sheet's panel. Levels without a row are not touched and keep the
// value they had.
void CKeyPanelLevelsPage::StoreValidLevels() {
  auto* pList = static_cast<CListCtrl*>(GetDlgItem(IDC_LEVEL_LIST));
  if (pList == nullptr) return;
  CControlPanel* pPanel = m_pSheet->GetPanel();
  for (int i = 0; i < pList->GetItemCount(); ++i)
    pPanel->SetValidLevel(static_cast<int>(pList->GetItemData(i)), pList->GetCheck(i) ? TRUE : FALSE);
}

void CKeyPanelLevelsPage::DisableList() {
  if (CWnd* pList = GetDlgItem(IDC_LEVEL_LIST)) pList->EnableWindow(FALSE);
}

void CKeyPanelLevelsPage::EnableList() {
  if (CWnd* pList = GetDlgItem(IDC_LEVEL_LIST)) pList->EnableWindow(TRUE);
}

// ---------------------------------------------------------------- name

CKeyPanelNamePage::CKeyPanelNamePage(CKeyPanelSheet* pSheet, UINT nTemplate, int nStyleListId, std::vector<int> models,
                                     bool bStyleChangeable)
    : CKeyPanelNamePage(pSheet, NamePageTemplate(nTemplate, pSheet->IsSmallSet()), nStyleListId, std::move(models),
                        bStyleChangeable) {}

// Connects the notifications of the name, the ID and the style list. The style list's control ID
// differs between sheets, so it comes as an argument, and CreateStyleList uses the same one.
CKeyPanelNamePage::CKeyPanelNamePage(CKeyPanelSheet* pSheet, const DialogTemplate& tmpl, int nStyleListId,
                                     std::vector<int> models, bool bStyleChangeable)
    : CNX_EditPropertyPage(pSheet->GetPanel(), tmpl, pSheet),
      m_pSheet(pSheet), m_nStyleListId(nStyleListId), m_models(std::move(models)),
      m_bStyleChangeable(bStyleChangeable) {
  MapControl(EN_CHANGE, IDC_NAME, &CKeyPanelNamePage::OnNameChange);
  MapControl(CBN_SELCHANGE, IDC_PANEL_ID, &CKeyPanelNamePage::OnIdChange);
  MapControl(CBN_SELCHANGE, static_cast<UINT>(nStyleListId), &CKeyPanelNamePage::OnStyleChange);
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               m_pSheet->PostMessage(WM_COMMANDHELP, 0, 0);
               return TRUE;
             }));
}

CKeyPanelNamePage::~CKeyPanelNamePage() = default;

// The controls are wrapped and filled at the first activation, when the dialog's windows exist.
// Later activations leave their contents alone.
BOOL CKeyPanelNamePage::OnSetActive() {
  const BOOL bResult = CNX_EditPropertyPage::OnSetActive();
  if (m_bFirst) {
    m_bFirst = false;
    m_pIds = std::make_unique<CComboBoxSuper>();
    m_pIds->SubclassDlgItem(IDC_PANEL_ID, this);
    m_pIds->SetColumnCount(1);
    m_pWarning = std::make_unique<CColorStaticST>();
    m_pWarning->SubclassDlgItem(IDC_ID_WARNING, this);
    m_pWarning->SetTextColor(RGB(0, 0, 255));
    CreateStyleList();
    // Setting the text sends EN_CHANGE, and the flag keeps OnNameChange from taking it for typing.
    m_bSettingName = true;
    if (auto* pName = static_cast<CEdit*>(GetDlgItem(IDC_NAME))) {
      pName->SetWindowText(m_pSheet->GetPanel()->GetPanelName());
      pName->SetLimitText(kNameLength);
    }
    m_bSettingName = false;
    FillIdList();
    ShowVersions();
  }
  m_pSheet->SetActivePageIndex();
  return bResult;
}

// Puts the style list where the template has a placeholder, which is hidden. The placeholder's
// rectangle comes in screen coordinates and must be converted before it is used for a child
// window.
void CKeyPanelNamePage::CreateStyleList() {
  CRect rc;
  if (CWnd* pPlace = GetDlgItem(IDC_STYLE_PLACE)) {
    pPlace->GetWindowRect(&rc);
    ScreenToClient(&rc);
    pPlace->ShowWindow(SW_HIDE);
  }
  // The height of a drop-down list box includes its opened part, so 120 pixels leave room for the
  // styles.
  rc.bottom = rc.top + 120;
  m_pStyles = std::make_unique<CNXPanelStyleListBox>();
  m_pStyles->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, rc, this,
                    static_cast<UINT>(m_nStyleListId));
  m_pStyles->SetFont(GetFont(), FALSE);
  for (int nModel : m_models) m_pStyles->AddModel(nModel);
  m_pStyles->SelectModel(m_pSheet->GetPanel()->GetPanelModel());
  m_pStyles->EnableWindow(m_bStyleChangeable ? TRUE : FALSE);
}

void CKeyPanelNamePage::SelectStyle(int nModel) {
  if (m_pStyles) m_pStyles->SelectModel(nModel);
}

// Looks at frame and combiner system IDs, not at other panels. Without a device list no ID counts
// as used.
bool CKeyPanelNamePage::IsUsedByAnotherDevice(int nId) {
  const CNX_DeviceList* pDevices = PanelEditorDeviceList();
  return pDevices != nullptr && (pDevices->IsFrameIDUsed(nId) || pDevices->IsCombinerSystemIDUsed(nId));
}

// Offers the free panel addresses and then the panel's own ID, which is selected. With 0, 3 and 4
// free and 2 as its own, the IDs are added as 0, 3, 4, 2. Without a device list only the own ID is
// offered.
void CKeyPanelNamePage::FillIds(CWnd& page, CComboBoxSuper& ids, int nOwnId, int nListEnd) {
  ids.ResetContent();
  const CNX_DeviceList* pDevices = PanelEditorDeviceList();
  auto add = [&ids](int nId) {
    CString text;
    text.Format("%3d", nId);
    // The index that AddString returns ties number and colour to the right row, even if the box
    // sorts its rows.
    const int nItem = ids.AddString(text);
    ids.SetItemUserData(nItem, static_cast<DWORD_PTR>(nId));
    ids.SetItemTextColor(nItem, IsUsedByAnotherDevice(nId) ? RGB(0, 0, 255) : RGB(0, 0, 0));
    return nItem;
  };
  // Each search starts one above the last address found, and a negative result ends the loop.
  for (int nId = pDevices != nullptr ? pDevices->GetFreePanelAddress(0) : -1; nId >= 0 && nId < kPanelAddresses;
       nId = nId + 1 < nListEnd ? pDevices->GetFreePanelAddress(nId + 1) : -1)
    add(nId);
  ids.SetCurSel(add(nOwnId));
  ShowIdUse(page, nOwnId);
}

void CKeyPanelNamePage::FillIdList() { FillIds(*this, *m_pIds, m_pSheet->GetPanel()->GetPanelId(), GetIdListEnd()); }

// Warning and hint exclude each other: a used ID shows the first, an unused one the second.
void CKeyPanelNamePage::ShowIdUse(CWnd& page, int nId) {
  const bool bUsed = IsUsedByAnotherDevice(nId);
  if (CWnd* pWarning = page.GetDlgItem(IDC_ID_WARNING)) pWarning->ShowWindow(bUsed ? SW_SHOW : SW_HIDE);
  if (CWnd* pHint = page.GetDlgItem(IDC_ID_HINT)) pHint->ShowWindow(bUsed ? SW_HIDE : SW_SHOW);
}

void CKeyPanelNamePage::ShowIdWarning(int nId) { ShowIdUse(*this, nId); }

// The high byte is the main number and the low byte the part after the point, with at least two
// digits: 0x0203 reads "2.03" and 0x010C reads "1.12". Zero reads "Unknown" or "0.00", depending
// on the flag.
CString CKeyPanelNamePage::FormatVersion(int nWord, bool bUnknownForZero) {
  if (bUnknownForZero && nWord == 0) return "Unknown";
  CString text;
  text.Format("%d.%2.2d", (nWord >> 8) & 0xFF, nWord & 0xFF);
  return text;
}

void CKeyPanelNamePage::ShowVersionsOf(CWnd& page, const CHardControlPanel& panel) {
  if (CWnd* pSoftware = page.GetDlgItem(IDC_SOFTWARE))
    pSoftware->SetWindowText(FormatVersion(panel.GetFirmwareVersion(), true));
  if (CWnd* pHardware = page.GetDlgItem(IDC_HARDWARE))
    pHardware->SetWindowText(FormatVersion(panel.GetVersionWordA(), false));
}

void CKeyPanelNamePage::ShowVersions() { ShowVersionsOf(*this, *m_pSheet->GetPanel()); }

bool CKeyPanelNamePage::HasRefusedCharacter(const CString& name) {
  for (int i = 0; i < name.GetLength(); ++i) {
    // Where char is signed, codes from 0x80 up would be negative and slip past the comparison
    // below without this cast.
    const unsigned char c = static_cast<unsigned char>(name[i]);
    // Codes of 128 and above, as the message says.
    if (c == '~' || c == '\\' || c >= 0x80) return true;
  }
  return false;
}

// Reads the name field and moves an acceptable name into the panel at once, with the sheet's title
// following. A refused text is replaced by the panel's last accepted name: "Studio~" goes back to
// "Studio". The caller's flag is raised around that write, so the EN_CHANGE it causes is ignored.
CKeyPanelNamePage::NameEdit CKeyPanelNamePage::TakeNameEdit(CWnd& page, CKeyPanelSheet& sheet, bool& bSettingName,
                                                            CString& name) {
  auto* pName = static_cast<CEdit*>(page.GetDlgItem(IDC_NAME));
  if (pName == nullptr) return NameEdit::kNoEdit;
  pName->GetWindowText(name);
  name = name.Left(kNameLength);
  CHardControlPanel* pPanel = sheet.GetPanel();
  if (HasRefusedCharacter(name)) {
    AfxMessageBox("Panel name cannot contain ~, \\, or any non-printable ASCII characters.", MB_OK | MB_ICONWARNING);
    // The typed character goes again.
    bSettingName = true;
    pName->SetWindowText(pPanel->GetPanelName());
    pName->SetSel(-1, -1);
    bSettingName = false;
    return NameEdit::kRefused;
  }
  // An unchanged name leaves both the panel and the title as they are.
  if (name != pPanel->GetPanelName()) {
    pPanel->SetPanelName(name);
    sheet.UpdateTitle();
  }
  return NameEdit::kTaken;
}

void CKeyPanelNamePage::OnNameChange() {
  if (m_bSettingName) return;
  CString name;
  switch (TakeNameEdit(*this, *m_pSheet, m_bSettingName, name)) {
    case NameEdit::kNoEdit:
      return;
    case NameEdit::kRefused:
      // After a refusal the field shows the panel's name again, so that name decides whether one
      // is present.
      name = m_pSheet->GetPanel()->GetPanelName();
      break;
    case NameEdit::kTaken:
      break;
  }
  m_pSheet->SetNamePresent(!name.IsEmpty());
}

bool CKeyPanelNamePage::ValidateName() {
  return CheckPanelNameGiven(*this, IDC_NAME);
}

BOOL CKeyPanelNamePage::OnKillActive() {
  // The name is checked first, so a page whose name fails the check stays in front.
  if (!ValidateName()) return FALSE;
  return CNX_EditPropertyPage::OnKillActive();
}

// The new ID goes into the working panel immediately. AfterIdChange comes last and finds the panel
// and the warning already up to date.
void CKeyPanelNamePage::OnIdChange() {
  const int nItem = m_pIds->GetCurSel();
  if (nItem < 0) return;
  // The number is taken from the row's data, not parsed from its padded text.
  const int nId = static_cast<int>(m_pIds->GetItemUserData(nItem));
  m_pSheet->GetPanel()->SetPanelId(nId);
  ShowIdWarning(nId);
  AfterIdChange(nId);
}

int CKeyPanelNamePage::GetIdListEnd() const { return kPanelAddresses; }

// Asks before a different style is applied; picking the current style again raises no question. A
// NO puts the selection back to the panel's model.
void CKeyPanelNamePage::OnStyleChange() {
  CHardControlPanel* pPanel = m_pSheet->GetPanel();
  const int nOld = pPanel->GetPanelModel();
  const int nModel = m_pStyles->GetSelectedModel();
  if (nModel != nOld &&
      AfxMessageBox("Changing the Panel Style will re-initialize the panel's default properties. \n\r\n\rAre you sure "
                    "you want to change the panel style?",
                    MB_YESNO | MB_ICONQUESTION) == IDYES) {
    // The panel has the new model before the rebuild message is handled, so the old model travels
    // along in wParam.
    pPanel->SetPanelModel(nModel);
    // The sheet rebuilds its pages once this notification is over: this
    // page is among those it replaces.
    m_pSheet->PostMessage(CKeyPanelSheet::WM_REBUILD_PAGES, static_cast<WPARAM>(nOld), 0);
    return;
  }
  m_pStyles->SelectModel(nOld);
}
