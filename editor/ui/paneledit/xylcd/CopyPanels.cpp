/*
 * Runs a modal dialog that copies key mappings from one panel of a device list to other selected
 * panels, writing straight into the panel objects of the list it was given. The chosen group and
 * brand decide which panels qualify; both list boxes are refilled from that choice, and their
 * items hold pointers to the panels. Selecting targets sets the button states, and a button passes
 * a copy method of the panel class to one shared loop over the targets. Start panel, group and
 * brand must be set before DoModal, because OnInitDialog reads them. The function at the end hooks
 * the dialog into the router window flows.
 */
#include "editor/ui/paneledit/xylcd/CopyPanels.h"

#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/base/utilities/Preferences.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/widgets/HintDialog.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CCopyPanels, CDialog)

namespace {

// The index is the group number, so the order must follow the Group enum: combo selection 3 shows
// "VPX-ABA" and is stored as kABA.
constexpr const char* kGroups[] = {"VPX-p", "VPX-LCD", "VPX-CQ", "VPX-ABA"};

const DialogTemplate& CopyTemplate() {
  // Built on first use and kept for the life of the program, so the reference handed to the base
  // class constructor stays valid.
  static const DialogTemplate t = [] {
    using namespace dlg;
    using C = CCopyPanels;
    DialogTemplate d;
    d.id = C::IDD;
    d.caption = "Copy Panels";
    d.cx = 330;
    d.cy = 228;
    d.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    d.items.push_back(GROUPBOX("Panels Group Style", IDC_STATIC, 7, 4, 150, 32));
    d.items.push_back(COMBOBOX(C::IDC_GROUP, 14, 16, 136, 80).With(WS_TABSTOP));
    d.items.push_back(GROUPBOX("Panels Brand", C::IDC_BRAND_GROUP, 166, 4, 157, 32));
    d.items.push_back(AUTORADIOBUTTON("Norvex", C::IDC_NORVEX, 176, 18, 60, 10).With(WS_GROUP | WS_TABSTOP));
    d.items.push_back(AUTORADIOBUTTON("Tolvan", C::IDC_TOLVAN, 246, 18, 60, 10));
    d.items.push_back(GROUPBOX("Copy From", IDC_STATIC, 7, 40, 120, 160));
    d.items.push_back(
        LISTBOX(C::IDC_COPY_FROM, 14, 52, 106, 142, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER).With(WS_TABSTOP));
    const char* const buttons[] = {"Sources =>", "Destinations =>", "Categories =>", "Complete =>"};
    // The button ids run on from IDC_SOURCES in label order: i = 2 gives 216, IDC_CATEGORIES, at y
    // = 70 + 48 = 118. EnableCopyButtons counts through the same four ids.
    for (int i = 0; i < 4; ++i)
      d.items.push_back(PUSHBUTTON(buttons[i], C::IDC_SOURCES + i, 134, 70 + i * 24, 62, 14).With(WS_TABSTOP));
    d.items.push_back(GROUPBOX("Copy To", IDC_STATIC, 203, 40, 120, 160));
    // Extended selection allows several targets, so this list is read with GetSel and GetSelCount,
    // while the single-selection source list is read with GetCurSel.
    d.items.push_back(LISTBOX(C::IDC_COPY_TO, 210, 52, 106, 142,
                              LBS_SORT | LBS_NOTIFY | LBS_EXTENDEDSEL | WS_VSCROLL | WS_BORDER)
                          .With(WS_TABSTOP));
    d.items.push_back(DEFPUSHBUTTON("OK", IDOK, 100, 207, 50, 14).With(WS_GROUP | WS_TABSTOP));
    d.items.push_back(PUSHBUTTON("Cancel", IDCANCEL, 156, 207, 50, 14).With(WS_TABSTOP));
    d.items.push_back(PUSHBUTTON("Help", C::IDC_HELP_BUTTON, 273, 207, 50, 14).With(WS_TABSTOP));
    return d;
  }();
  return t;
}

}  // namespace

CCopyPanels::CCopyPanels(CNX_DeviceList* pDevices, CWnd* pParent) : CDialog(CopyTemplate(), pParent), m_pDevices(pDevices) {
  MapMessage(kShowHintMessage, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               ShowHint();
               return 0;
             }));
}

BOOL CCopyPanels::OnInitDialog() {
  CDialog::OnInitDialog();
  if (auto* pGroups = static_cast<CComboBox*>(GetDlgItem(IDC_GROUP))) {
    for (int i = 0; i < 4; ++i) pGroups->InsertString(i, kGroups[i]);
    // A group outside 0 to 3, such as kNoGroup, leaves the combo box without a selection;
    // FillPanelLists then leaves the lists alone and the buttons disabled.
    pGroups->SetCurSel(m_nGroup >= 0 && m_nGroup < 4 ? m_nGroup : -1);
  }
  if (m_nBrand == 0 || m_nBrand == 1) CheckRadioButton(IDC_NORVEX, IDC_TOLVAN, m_nBrand == 0 ? IDC_NORVEX : IDC_TOLVAN);
  FillPanelLists();
  if (auto* pFrom = static_cast<CListBox*>(GetDlgItem(IDC_COPY_FROM))) {
    pFrom->SetCurSel(-1);
    for (int i = 0; i < pFrom->GetCount(); ++i) {
      const auto* pPanel = static_cast<const CControlPanel*>(pFrom->GetItemDataPtr(i));
      // The list is sorted by name, so the opener's panel has to be looked up by id. If it does
      // not qualify for the group, no source is selected and the copy commands do nothing.
      if (pPanel != nullptr && pPanel->GetPanelId() == m_nCopyFrom) {
        pFrom->SetCurSel(i);
        break;
      }
    }
  }
  CenterWindow();
  ShowWindow(SW_SHOW);
  // The hint comes once the dialog is up.
  PostMessage(kShowHintMessage, 0, 0);
  return TRUE;
}

void CCopyPanels::ShowHint() {
  CPreferences* pPreferences = PanelEditorPreferences();
  if (pPreferences == nullptr || pPreferences->GetCopyPanelsHint() == 0) return;
  CHintDialog hint(this);
  hint.SetTitle("Hint");
  hint.SetMessage(kHint);
  hint.SetIcon(::LoadIcon(nullptr, IDI_QUESTION));
  hint.DoModal();
  if (hint.IsDontShowAgain()) {
    // Saved here and not on OK, so the choice does not depend on how the copy dialog is closed.
    pPreferences->SetCopyPanelsHint(0);
    pPreferences->Save();
  }
}

// The brand counts only for XY panels, where it is compared with the transfer mode; the other
// groups ignore it. An unknown group admits no panel.
bool CCopyPanels::Qualifies(const CControlPanel& panel) const {
  if (!panel.IsDownloadable() || panel.GetPanelTraitB() == 0) return false;
  switch (m_nGroup) {
    case kXY: return panel.IsXYPanel() && panel.GetTransferMode() == m_nBrand;
    case kLCD: return panel.IsIDEPanel() != FALSE;
    case kCQ: return panel.IsCQPanel() != FALSE;
    case kABA: return panel.IsABAPanel() != FALSE;
    default: return false;
  }
}

void CCopyPanels::FillPanelLists() {
  // Refilling drops the target selection, and ResetContent sends no selection message, so the
  // buttons are switched off here. OnCopyToSelChange sets them again at the next selection.
  EnableCopyButtons(false, false, false, false);
  if (m_nGroup < kXY || m_nGroup > kABA) return;
  const int nBrand = m_nGroup == kXY ? SW_SHOW : SW_HIDE;
  for (int nId : {IDC_BRAND_GROUP, IDC_NORVEX, IDC_TOLVAN})
    if (CWnd* pItem = GetDlgItem(nId)) pItem->ShowWindow(nBrand);
  auto* pFrom = static_cast<CListBox*>(GetDlgItem(IDC_COPY_FROM));
  auto* pTo = static_cast<CListBox*>(GetDlgItem(IDC_COPY_TO));
  if (pFrom == nullptr || pTo == nullptr) return;
  pFrom->ResetContent();
  pTo->ResetContent();
  if (m_pDevices == nullptr) return;
  for (POSITION pos = m_pDevices->GetFirstPanelPosition(); pos != nullptr;) {
    CControlPanel* pPanel = m_pDevices->GetNextPanel(pos);
    if (pPanel == nullptr || !Qualifies(*pPanel)) continue;
    // Each item carries its own panel, also where two share a name.
    pFrom->SetItemDataPtr(pFrom->AddString(pPanel->GetPanelName()), pPanel);
    // AddString returns the position in the sorted list. The pointer must be attached before the
    // next insertion, which may shift that position.
    pTo->SetItemDataPtr(pTo->AddString(pPanel->GetPanelName()), pPanel);
  }
}

void CCopyPanels::EnableCopyButtons(bool bSources, bool bDestinations, bool bCategories, bool bComplete) {
  const bool states[] = {bSources, bDestinations, bCategories, bComplete};
  for (int i = 0; i < 4; ++i)
    if (CWnd* pButton = GetDlgItem(IDC_SOURCES + i)) pButton->EnableWindow(states[i] ? TRUE : FALSE);
}

void CCopyPanels::OnCopyToSelChange() {
  auto* pTo = static_cast<CListBox*>(GetDlgItem(IDC_COPY_TO));
  const bool bSelected = pTo != nullptr && pTo->GetSelCount() > 0;
  // LCD panels are offered only the complete copy, the other groups only the key copies, with
  // Categories reserved for ABA. Two targets selected in the ABA group give true, true, true,
  // false.
  if (m_nGroup == kLCD) EnableCopyButtons(false, false, false, true);
  else EnableCopyButtons(bSelected, bSelected, bSelected && m_nGroup == kABA, false);
}

void CCopyPanels::SelectFirstSource() {
  if (auto* pFrom = static_cast<CListBox*>(GetDlgItem(IDC_COPY_FROM)))
    pFrom->SetCurSel(pFrom->GetCount() > 0 ? 0 : -1);
}

void CCopyPanels::OnGroupChange() {
  auto* pGroups = static_cast<CComboBox*>(GetDlgItem(IDC_GROUP));
  if (pGroups == nullptr) return;
  // Without a selection this is -1, which FillPanelLists rejects by its range check.
  m_nGroup = pGroups->GetCurSel();
  FillPanelLists();
  SelectFirstSource();
}

void CCopyPanels::OnBrand(int nId) {
  CheckDlgButton(IDC_NORVEX, BST_UNCHECKED);
  CheckDlgButton(IDC_TOLVAN, BST_UNCHECKED);
  m_nBrand = nId == IDC_NORVEX ? 0 : 1;
  CheckDlgButton(nId, BST_CHECKED);
  // The brand is part of the XY filter, so both lists must be rebuilt after m_nBrand has changed.
  FillPanelLists();
  SelectFirstSource();
}

CControlPanel* CCopyPanels::SourcePanel() const {
  auto* pFrom = static_cast<CListBox*>(GetDlgItem(IDC_COPY_FROM));
  if (pFrom == nullptr || pFrom->GetCurSel() < 0) return nullptr;
  return static_cast<CControlPanel*>(pFrom->GetItemDataPtr(pFrom->GetCurSel()));
}

std::vector<CControlPanel*> CCopyPanels::TargetPanels() const {
  std::vector<CControlPanel*> targets;
  auto* pTo = static_cast<CListBox*>(GetDlgItem(IDC_COPY_TO));
  if (pTo == nullptr) return targets;
  for (int i = 0; i < pTo->GetCount(); ++i)
    if (pTo->GetSel(i) > 0) targets.push_back(static_cast<CControlPanel*>(pTo->GetItemDataPtr(i)));
  return targets;
}

// Applies one copy method to the selected targets. The source also appears in the target list and
// is skipped by id: source 5 with targets 3, 5 and 7 writes to 3 and 7. The targets change at
// once, and the dialog itself restores nothing on Cancel.
void CCopyPanels::CopyWith(CControlPanel& (CControlPanel::*fnCopy)(const CControlPanel&)) {
  const CControlPanel* pSource = SourcePanel();
  if (pSource == nullptr) return;
  for (CControlPanel* pTarget : TargetPanels())
    if (pTarget != nullptr && pTarget->GetPanelId() != pSource->GetPanelId()) (pTarget->*fnCopy)(*pSource);
}

void CCopyPanels::CopySources() { CopyWith(&CControlPanel::CopySourceDefinitions); }
void CCopyPanels::CopyDestinations() { CopyWith(&CControlPanel::CopyDestinationDefinitions); }
void CCopyPanels::CopyCategories() { CopyWith(&CControlPanel::CopyButtonDefinitions); }

void CCopyPanels::CopyComplete() {
  // Only this copy asks first, since it replaces the look and size of the targets along with their
  // keys.
  if (AfxMessageBox(kCompleteQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  CopyWith(&CControlPanel::CopyPanel);
}

BOOL CCopyPanels::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  const int nCode = HIWORD(wParam);
  if (nId == IDC_GROUP && nCode == CBN_SELCHANGE) {
    OnGroupChange();
    return TRUE;
  }
  if (nId == IDC_COPY_TO && nCode == LBN_SELCHANGE) {
    OnCopyToSelChange();
    return TRUE;
  }
  // Ids not listed here, OK and Cancel among them, fall through to the base class, which closes
  // the dialog.
  if (nCode == BN_CLICKED) {
    switch (nId) {
      case IDC_NORVEX:
      case IDC_TOLVAN: OnBrand(nId); return TRUE;
      case IDC_SOURCES: CopySources(); return TRUE;
      case IDC_DESTINATIONS: CopyDestinations(); return TRUE;
      case IDC_CATEGORIES: CopyCategories(); return TRUE;
      case IDC_COMPLETE: CopyComplete(); return TRUE;
      case IDC_HELP_BUTTON: OnHelpInfo(nullptr); return TRUE;
      default: break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CCopyPanels::OnHelpInfo(HELPINFO*) {
  if (CWinApp* pApp = AfxGetApp()) pApp->HtmlHelp(kHelpContext, HH_HELP_CONTEXT);
  return TRUE;
}

void InstallCopyPanelsDialog() {
  // The family must use the Group numbering and the transfer mode the brand numbering. The dialog
  // keeps only a pointer to the list, which has to live until DoModal returns; the result tells
  // the opener how the dialog was closed.
  CNX_RouterWindowFlows::Get().copyPanels = [](CWnd* pParent, CNX_DeviceList& copy, int nSourceAddress, int nFamily,
                                               int nTransferMode) {
    CCopyPanels dlg(&copy, pParent);
    dlg.SetCopyFromPanel(nSourceAddress);
    dlg.SetGroupAndBrand(nFamily, nTransferMode);
    return static_cast<int>(dlg.DoModal());
  };
}
