#include "editor/ui/paneledit/aba/VestraABAPages.h"

#include <algorithm>
#include <vector>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/panels/NX_VestraABAPanel.h"
#include "editor/model/panels/NX_WindowDefinition.h"
#include "editor/ui/paneledit/aba/NX_EditVestraABAPanel.h"
#include "editor/ui/paneledit/base/Edit32Sizes.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/keypanels/KeyPanelTemplates.h"
#include "editor/ui/panels/NX_EditWindowDefinitionWnd.h"
#include "editor/widgets/CustomButton.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_EditVestraABAPanelButnAssignmentsTab, CKeyPanelAssignPage)
IMPLEMENT_DYNAMIC(CNX_EditVestraABAWndLevelsTab, CNX_EditPropertyPage)
IMPLEMENT_DYNAMIC(CNX_EditVestraABACtrlLevels, CKeyPanelLevelsPage)
IMPLEMENT_DYNAMIC(CNX_EditVestraABAPanelAddrNameTab, CKeyPanelNamePage)

namespace {

using Code = CNX_ButtonDefinition;

constexpr int kPositionKeys[CNX_VestraABAPanel::kKeypadKeys] = {0, 1, 2, 10, 3, 4, 5, 11, 6, 7, 8, 12, 9, 13};

AssignPageValues AssignmentsValues(int nSelector) {
  UINT ids[4];
  CNX_EditVestraABAPanel::GetPageTemplates(nSelector, ids);
  return AssignPageValues{"Assignments", ids[0], ids[0], KeyKind::Source, CNX_VestraABAPanel::kKeypadKeys, 201, 1157,
                          "Keypad", "Keypad", 753, true, 750, false, Code::kSource, {}, false, false, true};
}

// The fourteen keypad keys by page position, each written where it is
// read: the main key of the model's keypad table.
class VestraKeypadRow : public keyassign::KeyRow {
 public:
  VestraKeypadRow(CNX_VestraABAPanel* pPanel, CNX_EditVestraABAPanel* pSheet) : m_pPanel(pPanel), m_pSheet(pSheet) {}
  int GetKeyCount() const override { return CNX_VestraABAPanel::kKeypadKeys; }
  CNX_ButtonDefinition GetKey(int nPosition) const override {
    const ButtonFunctionTriple t = m_pPanel->GetKeypadKeyFunction(vestraedit::PositionToKey(nPosition));
    return CNX_ButtonDefinition(t.code, t.arg1, t.arg2);
  }
  void SetKey(int nPosition, const CNX_ButtonDefinition& key) override {
    const int nSlot = CNX_VestraABAPanel::GetKeypadKeyPosition(vestraedit::PositionToKey(nPosition));
    if (nSlot < 0) return;
    m_pPanel->SetMainKey(nSlot, key.GetFunctionCode(), key.GetArg1(), key.GetArg2());
    m_pSheet->MarkKeyNamesUsed(ButtonFunctionTriple{key.GetFunctionCode(), key.GetArg1(), key.GetArg2()});
  }
  int HeldEntry(int nPosition) const override {
    const CNX_ButtonDefinition key = GetKey(nPosition);
    return key.GetFunctionCode() == Code::kSource ? key.GetArg2() : -1;
  }
  CNX_ButtonDefinition Assignment(int nEntry) const override { return CNX_ButtonDefinition(Code::kSource, 0, nEntry); }

 private:
  CNX_VestraABAPanel* m_pPanel;
  CNX_EditVestraABAPanel* m_pSheet;
};

DialogTemplate PrimaryInputsTemplate(UINT nId, bool bSmall) {
  using namespace dlg;
  DialogTemplate t;
  t.id = nId;
  t.caption = "Vestra Primary Inputs";
  t.cx = bSmall ? 410 : 518;
  t.cy = bSmall ? 220 : 292;
  t.style = WS_CHILD | WS_CAPTION | DS_CONTROL;
  const int nListWidth = bSmall ? 110 : 130;
  t.items.push_back(GROUPBOX("Windows", IDC_STATIC, 7, 5, nListWidth + 10, t.cy - 12));
  t.items.push_back(LISTBOX(CNX_EditVestraABAWndLevelsTab::IDC_WINDOW_LIST, 12, 17, nListWidth, t.cy - 30,
                            LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP));
  t.items.push_back(GROUPBOX("Edit Window 1", CNX_EditVestraABAWndLevelsTab::IDC_EDIT_GROUP, nListWidth + 24, 5,
                             t.cx - nListWidth - 31, t.cy - 12));
  t.items.push_back(GROUPBOX("Warning", CNX_EditPropertyPage::IDC_WARNING, nListWidth + 30, t.cy - 70, 170, 58).Hidden());
  t.items.push_back(PUSHBUTTON("View Errors>>", CNX_EditPropertyPage::IDC_VIEW_ERRORS, nListWidth + 87, t.cy - 32, 60, 14)
                        .Hidden()
                        .With(WS_TABSTOP));
  return t;
}

// The key panels' name page without the style: the Vestra panel has one.
DialogTemplate VestraNameTemplate(int nSelector, bool bSmall) {
  UINT ids[4];
  CNX_EditVestraABAPanel::GetPageTemplates(nSelector, ids);
  DialogTemplate t = NamePageTemplate(ids[3], bSmall);
  t.caption = "Name, ID";
  std::erase_if(t.items, [](const DialogItem& item) {
    return item.id == 277 || item.id == CKeyPanelNamePage::IDC_STYLE_PLACE || item.text.Find("Panel Style must") >= 0 ||
           item.text.Find("dip switches on the panel") >= 0;
  });
  t.items.push_back(dlg::LTEXT("  The 'soft'  Panel ID for Vestra ABA has no corresponding dip switches setting. But it "
                               "must be unique in the router system. And it will appear on Misc page of the "
                               "corresponding Vestra frame.",
                               IDC_STATIC, 150, 85, t.cx - 157, 40));
  return t;
}

}  // namespace

namespace vestraedit {

int PositionToKey(int nPosition) {
  return nPosition >= 0 && nPosition < CNX_VestraABAPanel::kKeypadKeys ? kPositionKeys[nPosition] : -1;
}

bool IsDigitIndexKey(const CNX_ButtonDefinition& key) {
  if (key.GetFunctionCode() != Code::kCategoryIndex) return false;
  CString name;
  if (!GetEditorContext().GetIndexName(key.GetArg2(), name) || name.GetLength() != 1) return false;
  const char c = name[0];
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'D');
}

}  // namespace vestraedit

// ---------------------------------------------------------------- assignments

CNX_EditVestraABAPanelButnAssignmentsTab::CNX_EditVestraABAPanelButnAssignmentsTab(CNX_EditVestraABAPanel* pSheet)
    : CKeyPanelAssignPage(pSheet, AssignmentsValues(pSheet->GetSelector()), pSheet->IsSmallSet(),
                          std::make_unique<VestraKeypadRow>(pSheet->GetVestraPanel(), pSheet)),
      m_pVestraSheet(pSheet) {}

BOOL CNX_EditVestraABAPanelButnAssignmentsTab::OnSetActive() {
  const BOOL bResult = CKeyPanelAssignPage::OnSetActive();
  m_pVestraSheet->SetCurrentTab(CNX_EditVestraABAPanel::kAssignmentsTab);
  return bResult;
}

void CNX_EditVestraABAPanelButnAssignmentsTab::StoreDialogResult(int nKey, const CNX_ButtonDefinition& result) {
  const CNX_ButtonDefinition former = Row().GetKey(nKey);
  if (vestraedit::IsDigitIndexKey(former) && !vestraedit::IsDigitIndexKey(result) &&
      MessageBox(kDefaultIndexQuestion, "Edit Vestra ABA", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  CKeyPanelAssignPage::StoreDialogResult(nKey, result);
}

void CNX_EditVestraABAPanelButnAssignmentsTab::AfterChange() {
  // At least one source must stay assigned for the sheet to be left with OK.
  const CNX_VestraABAPanel* pPanel = m_pVestraSheet->GetVestraPanel();
  bool bSources = false;
  for (int k = 0; k < CNX_VestraABAPanel::kMainKeys && !bSources; ++k)
    bSources = pPanel->GetMainKey(k).code == Code::kSource || pPanel->GetMainKey(k).code == Code::kCrosspoint;
  bSources = bSources || const_cast<CNX_VestraABAPanel*>(pPanel)->GetSourceSet().CountSet() > 0;
  m_pVestraSheet->EnableOK(bSources);
}

int CNX_EditVestraABAPanelButnAssignmentsTab::PlaceKeys(const CEdit32Sizes& sizes, CRect& last) {
  // The keypad: squares of 45 pixels on a 45-pixel grid of four columns
  // from (15, 5) ((10, 5) on a VGA screen); positions 12 and 13 take the
  // second and fourth column of the last row.
  constexpr int kSide = 45;
  const CPoint margins = sizes.GetMargins();
  const int x0 = PanelEditorScreenSizeClass() == 0 ? 10 : 15;
  // Below the frame's title.
  const int y0 = 5 + margins.y + 10;
  CRect box;
  for (int p = 0; p < CNX_VestraABAPanel::kKeypadKeys; ++p) {
    const int nRow = p < 12 ? p / 4 : 3;
    const int nColumn = p < 12 ? p % 4 : (p == 12 ? 1 : 3);
    CRect rc(x0 + nColumn * kSide, y0 + nRow * kSide, x0 + (nColumn + 1) * kSide, y0 + (nRow + 1) * kSide);
    if (CCustomButton* pKey = GetKeyButton(p)) pKey->MoveWindow(&rc);
    box.UnionRect(&box, &rc);
  }
  last = box;
  if (CWnd* pFrame = GetDlgItem(GetValues().frameId)) {
    pFrame->MoveWindow(x0 - 5, margins.y, box.right + 5, box.bottom + 5);
    pFrame->SetWindowText("Keypad");
  }
  return box.bottom + margins.y + margins.x;
}

// ---------------------------------------------------------------- primary inputs

CNX_EditVestraABAWndLevelsTab::CNX_EditVestraABAWndLevelsTab(CNX_EditVestraABAPanel* pSheet)
    : CNX_EditPropertyPage(pSheet->GetPanel(),
                           [pSheet] {
                             UINT ids[4];
                             CNX_EditVestraABAPanel::GetPageTemplates(pSheet->GetSelector(), ids);
                             return PrimaryInputsTemplate(ids[1], pSheet->IsSmallSet());
                           }(),
                           pSheet),
      m_pVestraSheet(pSheet) {
  MapControl(LBN_SELCHANGE, IDC_WINDOW_LIST, &CNX_EditVestraABAWndLevelsTab::OnWindowSelected);
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               m_pVestraSheet->PostMessage(WM_COMMANDHELP, 0, 0);
               return TRUE;
             }));
}

CNX_EditVestraABAWndLevelsTab::~CNX_EditVestraABAWndLevelsTab() {
  if (m_bFirst) return;
  CString value;
  value.Format("%d", m_nWindow);
  WritePrivateProfileString("EditLevels", "LastSelectedWindow", value, CNX_EditVestraABAPanel::GetEditVestraABAIniPath());
  WritePrivateProfileString("EditLevels", "LastSelectedPage", "0", CNX_EditVestraABAPanel::GetEditVestraABAIniPath());
}

BOOL CNX_EditVestraABAWndLevelsTab::OnSetActive() {
  const BOOL bResult = CNX_EditPropertyPage::OnSetActive();
  if (!bResult) return FALSE;
  if (m_bFirst) {
    m_bFirst = false;
    // The page always opens on the first window, whatever was selected last.
    m_nWindow = 0;
    FillWindowList();
    SelectWindow(0);
    if (PanelEditorScreenSizeClass() == 0) AfxMessageBox(kStatusLevelWarning, MB_OK);
  }
  RefreshConfigurationErrors();
  m_pVestraSheet->SetCurrentTab(CNX_EditVestraABAPanel::kPrimaryInputsTab);
  return TRUE;
}

CString CNX_EditVestraABAWndLevelsTab::GetHeaderText() const {
  CString text;
  text.Format("Edit Window %d", m_nWindow + 1);
  return text;
}

void CNX_EditVestraABAWndLevelsTab::FillWindowList() {
  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_WINDOW_LIST));
  if (pList == nullptr) return;
  pList->ResetContent();
  const CNX_VestraABAPanel* pPanel = m_pVestraSheet->GetVestraPanel();
  for (int w = 0; w < pPanel->GetWindowCount(); ++w) {
    CString name;
    const int nDestination = pPanel->GetWindowDestination(w);
    if (nDestination < 0 || !GetEditorContext().GetDestinationName(nDestination, name)) name.Empty();
    CString text;
    text.Format("Window %d: %s", w + 1, name.GetString());
    pList->AddString(text);
  }
  pList->SetCurSel(m_nWindow);
}

void CNX_EditVestraABAWndLevelsTab::SelectWindow(int nWindow) {
  const int nCount = m_pVestraSheet->GetVestraPanel()->GetWindowCount();
  if (nWindow < 0 || nWindow >= nCount) return;
  m_nWindow = nWindow;
  if (auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_WINDOW_LIST))) pList->SetCurSel(nWindow);
  if (CWnd* pGroup = GetDlgItem(IDC_EDIT_GROUP)) pGroup->SetWindowText(GetHeaderText());
  ShowWindowEditor();
  RefreshConfigurationErrors();
}

void CNX_EditVestraABAWndLevelsTab::OnWindowSelected() {
  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_WINDOW_LIST));
  if (pList == nullptr) return;
  // The list shows the destinations the editor may have changed.
  const int nSel = pList->GetCurSel();
  FillWindowList();
  SelectWindow(nSel);
}

void CNX_EditVestraABAWndLevelsTab::ShowWindowEditor() {
  m_pEditor.reset();
  CNX_WindowDefinition* pWindow = m_pVestraSheet->GetVestraPanel()->GetWindow(m_nWindow);
  CWnd* pGroup = GetDlgItem(IDC_EDIT_GROUP);
  if (pWindow == nullptr || pGroup == nullptr) return;
  CRect rc;
  pGroup->GetWindowRect(&rc);
  ScreenToClient(&rc);
  rc.DeflateRect(6, 16, 6, 6);
  m_pEditor.reset(pWindow->CreateEditor(this, rc));
  auto* pEditor = dynamic_cast<CNX_EditWindowDefinitionWnd*>(m_pEditor.get());
  if (pEditor == nullptr) return;
  pEditor->SetLevelCount(m_pVestraSheet->GetPanel()->GetLevelCount());
  pEditor->SetLayoutFile(CNX_EditVestraABAPanel::GetEditVestraABAIniPath());
  // A small screen has no room for the status level: it follows the
  // lowest controlled level.
  pEditor->HideStatusLevel(PanelEditorScreenSizeClass() == 0 ? TRUE : FALSE);
  pEditor->ShowControls();
  pEditor->ShowWindow(SW_SHOW);
}

// ---------------------------------------------------------------- levels

CNX_EditVestraABACtrlLevels::CNX_EditVestraABACtrlLevels(CNX_EditVestraABAPanel* pSheet)
    : CKeyPanelLevelsPage(pSheet,
                          [pSheet] {
                            UINT ids[4];
                            CNX_EditVestraABAPanel::GetPageTemplates(pSheet->GetSelector(), ids);
                            return ids[2];
                          }(),
                          true) {}

// ---------------------------------------------------------------- name

CNX_EditVestraABAPanelAddrNameTab::CNX_EditVestraABAPanelAddrNameTab(CNX_EditVestraABAPanel* pSheet)
    : CKeyPanelNamePage(pSheet, VestraNameTemplate(pSheet->GetSelector(), pSheet->IsSmallSet()), 628, {47}, false) {}

BOOL CNX_EditVestraABAPanelAddrNameTab::OnSetActive() {
  const BOOL bResult = CKeyPanelNamePage::OnSetActive();
  // The Vestra panel has one style: no style list.
  if (CWnd* pStyles = GetStyleList()) pStyles->ShowWindow(SW_HIDE);
  return bResult;
}

void CNX_EditVestraABAPanelAddrNameTab::AfterIdChange(int) { MessageBox(kIdMessage, nullptr, MB_OK); }
