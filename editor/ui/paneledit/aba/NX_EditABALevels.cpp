/*
 * Shows a panel picture with hot spots on which the user picks a window or a page, changes a
 * window's type and reassigns keys. Mouse handlers ask m_pPositions what lies under the cursor,
 * while window and key definitions are read and written through m_pBank, so the code here is not
 * tied to one panel class. m_nWindow, m_nPage and m_pHighlight hold the selection, and
 * UpdateHeader rebuilds the window editor from it. A derived page sets the settings path before
 * the first OnSetActive and clears m_bFirstActivation after it.
 */
#include "editor/ui/paneledit/aba/NX_EditABALevels.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/panels/ABAHotSpotFile.h"
#include "editor/model/panels/NX_ABAHotSpotPositions.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_ButtonColor.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/NX_HotSpotDescription.h"
#include "editor/model/panels/NX_WindowDefinition.h"
#include "editor/ui/paneledit/aba/ABAEditRules.h"
#include "editor/ui/paneledit/aba/ABAPictureBank.h"
#include "editor/ui/paneledit/aba/NX_EditLevelsReassign.h"
#include "editor/ui/paneledit/base/PanelEditResources.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/buttons/NXEditButtonFunction.h"
#include "editor/ui/panels/NX_EditWindowDefinitionWnd.h"
#include "editor/widgets/NX_DIBitmap.h"
#include "platform/core/Profile.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTracker.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Static.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CNX_EditABALevels, CNX_EditPropertyPage)

namespace {

using Def = CNX_ButtonDefinition;
constexpr const char* kLevelsSection = "EditLevels";
constexpr COLORREF kFrameColor = RGB(0, 0, 255);

// The bank deals in plain triples, the page and the key dialog in CNX_ButtonDefinition; these two
// functions convert at the border.
Def ToDefinition(const ButtonFunctionTriple& t) { return Def(t.code, t.arg1, t.arg2); }
ButtonFunctionTriple ToTriple(const Def& d) { return {d.GetFunctionCode(), d.GetArg1(), d.GetArg2()}; }

// A copy of a description, of its own class.
std::unique_ptr<CNX_HotSpotDescription> Copy(const CNX_HotSpotDescription& hotSpot) {
  // The factory chooses the class by kind, so the assignment goes into an object of the same kind;
  // if it makes nothing, the result is null.
  std::unique_ptr<CNX_HotSpotDescription> p(CNX_HotSpotDescription::CreateDescription(hotSpot.GetKind()));
  if (p) *p = hotSpot;
  return p;
}

// Draws nested one-pixel frames from the outside inwards: a width of 3 on a 20 by 20 rectangle
// leaves 14 by 14 pixels untouched in the middle.
void FrameThick(CDC& dc, CRect rc, int nWidth, COLORREF color) {
  for (int i = 0; i < nWidth; ++i) {
    dc.FillSolidRect(rc.left, rc.top, rc.Width(), 1, color);
    dc.FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, color);
    dc.FillSolidRect(rc.left, rc.top, 1, rc.Height(), color);
    dc.FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), color);
    rc.DeflateRect(1, 1);
  }
}

// Both numbers must be there: "10,20" succeeds, while "10" fails even though it has already
// overwritten a.
bool ParsePair(const CString& text, int& a, int& b) { return std::sscanf(text, "%d,%d", &a, &b) == 2; }

}  // namespace

CNX_EditABALevels::CNX_EditABALevels(CNX_ABAPanel* pPanel, const DialogTemplate& tmpl, void* pCaller)
    : CNX_EditABALevels(pPanel, tmpl, pCaller, std::make_unique<ABAPanelPictureBank>(*pPanel)) {
  // The other constructor leaves this pointer null, so a page built through that one has to reach
  // its panel through m_pBank.
  m_pABAPanel = pPanel;
}

CNX_EditABALevels::CNX_EditABALevels(CControlPanel* pPanel, const DialogTemplate& tmpl, void* pCaller,
                                     std::unique_ptr<ABAPictureBank> pBank)
    : CNX_EditPropertyPage(pPanel, tmpl, pCaller), m_pABAPanel(nullptr), m_pBank(std::move(pBank)) {
  MapControl(CBN_SELCHANGE, IDC_WINDOW_TYPE, std::function<void()>([this] {
               // The list is made at the first activation, not in the constructor.
               if (m_pWindowType == nullptr) return;
               const int nItem = m_pWindowType->GetCurSel();
               // The item data carries the window kind, so the order of the list entries is free
               // to change.
               if (nItem >= 0) ChangeWindowType(static_cast<int>(m_pWindowType->GetItemData(nItem)));
             }));
  MapCommand(IDC_HS_SELECT, &CNX_EditABALevels::OnSelectHotSpot);
  MapCommand(IDC_HS_APPLY, &CNX_EditABALevels::OnApplyHotSpot);
}

// The selection is saved only from a page that has been activated; otherwise the initial values
// would overwrite the remembered window in the settings file.
CNX_EditABALevels::~CNX_EditABALevels() {
  if (!m_strSettings.IsEmpty() && !m_bFirstActivation) {
    CString value;
    value.Format("%d", m_nWindow);
    WritePrivateProfileString(kLevelsSection, "LastSelectedWindow", value, m_strSettings);
    value.Format("%d", m_nPage);
    WritePrivateProfileString(kLevelsSection, "LastSelectedPage", value, m_strSettings);
  }
  // The editor is a child window of this page and works on a definition of the panel, so it is
  // destroyed while the page is still whole.
  m_pEditor.reset();
}

int CNX_EditABALevels::ReadSetting(const char* pszKey, int nDefault) const {
  return static_cast<int>(GetPrivateProfileInt(kLevelsSection, pszKey, nDefault, m_strSettings));
}

bool CNX_EditABALevels::IsSmallScreen() const { return PanelEditorScreenSizeClass() == 0; }

// The first activation loads and builds everything, in an order that matters; later ones only
// check whether the number of Page keys has changed. Both end in UpdateHeader, so the window
// editor is rebuilt on each activation and picks up changes made on other pages.
BOOL CNX_EditABALevels::OnSetActive() {
  m_bOverHotSpot = m_bOverSelectable = false;
  if (m_bFirstActivation) {
    CountPageKeys();
    m_nWindow = ReadSetting("LastSelectedWindow");
    // The remembered index may come from a panel with more windows, so one that is out of range
    // falls back to the first window.
    if (m_nWindow < 0 || m_nWindow >= m_pBank->GetWindowCount()) m_nWindow = 0;
    m_bEditHotSpots = GetPrivateProfileInt("TestHotSpots", "EditHotSpotPositions", 0, m_strSettings) != 0;
    // The positions come before the picture, because LoadPictureFile hands the picture's rectangle
    // to them. Controls are created before LayoutControls places them.
    LoadHotSpotPositions();
    LoadPanelPicture();
    CreateControls();
    LayoutControls();
    // Page 0 is the start value; SelectFirstPageKey moves to another page if no key calls page 0
    // but some key calls a later one.
    m_nPage = 0;
    SelectFirstPageKey();
  } else {
    // Keys can be reassigned elsewhere in the sheet between two activations. With an unchanged
    // count the user's page and highlight stay as they were.
    const int nBefore = m_nPageKeys;
    CountPageKeys();
    if (nBefore != m_nPageKeys) {
      m_nPage = 0;
      SelectFirstPageKey();
    }
  }
  UpdateHeader();
  return CNX_EditPropertyPage::OnSetActive();
}

BOOL CNX_EditABALevels::OnKillActive() {
  const BOOL bResult = CNX_EditPropertyPage::OnKillActive();
  // Written whatever the base answers, so calibrated rectangles are stored even when the base
  // refuses to leave the page.
  SaveHotSpotPositions();
  return bResult;
}

void CNX_EditABALevels::ReadHotSpotFile(const CString& strPath) {
  if (m_pPositions) abahotspots::ReadFile(strPath, *m_pPositions, m_pHighlight);
}

void CNX_EditABALevels::WriteHotSpotFile(const CString& strPath) {
  // Writing needs a highlighted key as well as the positions; with no Page key selected the file
  // is left as it was.
  if (m_pPositions && m_pHighlight) abahotspots::WriteFile(strPath, *m_pPositions, *m_pHighlight);
}

// Places the picture by the offsets and percentages in the settings and fits the hot spots to it.
// If loading fails, the old picture is dropped, but the rectangle and the hot spots keep their
// values.
bool CNX_EditABALevels::LoadPictureFile(const CString& strPath) {
  auto pPicture = std::make_unique<CNX_DIBitmap>(strPath);
  if (!pPicture->Load()) {
    m_pPicture.reset();
    return false;
  }
  CSize size;
  pPicture->GetSize(size);
  const int nLeft = ReadSetting("BitMapLeft"), nTop = ReadSetting("BitMapTop");
  const int nScaleX = ReadSetting("BitMapScaleX"), nScaleY = ReadSetting("BitMapScaleY");
  // Percentages are rounded to the nearest pixel: an extent of 333 at 50 percent is 166.5 and
  // becomes 167.
  auto scaled = [](int nExtent, int nPercent) { return static_cast<int>(nExtent * nPercent / 100.0 + 0.5); };
  m_rcPicture = CRect(nLeft, nTop, nLeft + scaled(size.cx, nScaleX), nTop + scaled(size.cy, nScaleY));
  m_pPicture = std::move(pPicture);
  if (m_pPositions) {
    // The frame has to be set first, since Recalculate works out the hot-spot rectangles from it.
    m_pPositions->SetFrame(m_rcPicture.left, m_rcPicture.top, m_rcPicture.right, m_rcPicture.bottom);
    m_pPositions->Recalculate();
  }
  return true;
}

void CNX_EditABALevels::CountPageKeys() { m_nPageKeys = m_pBank->CountPageKeys(); }

// The highlight is dropped first because SelectFirstPageKey sets a new one only when it finds a
// Page key. The closing UpdateHeader covers the case in which it finds none and so has refreshed
// nothing.
void CNX_EditABALevels::ResetToFirstWindow() {
  m_nWindow = 0;
  m_nPage = 0;
  m_pHighlight.reset();
  CountPageKeys();
  SelectFirstPageKey();
  UpdateHeader();
}

// The calibration tool of the hot-spot table: the lists of the hot spot's
// kind, window and key, "Select" and "Apply" (hidden until placed).
void CNX_EditABALevels::CreateHotSpotControls() {
  // The controls are created without WS_VISIBLE; PlaceFromSettings shows those that have a place
  // in the settings.
  auto combo = [this](int nId, std::initializer_list<CString> items) {
    auto pCombo = std::make_unique<CComboBox>();
    pCombo->Create(WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, CRect(0, 0, 10, 120), this,
                   static_cast<UINT>(nId));
    pCombo->SetFont(GetFont(), FALSE);
    for (const CString& item : items) pCombo->AddString(item);
    pCombo->SetCurSel(0);
    return pCombo;
  };
  m_pHsType = combo(IDC_HS_TYPE, {"Window", "Category Index Key", "Function Key", "Window Function Key"});
  m_pHsWindow = combo(IDC_HS_WINDOW, {});
  for (int i = 1; i <= 5; ++i) m_pHsWindow->AddString(std::to_string(i).c_str());
  // The helper's own selection had no effect on the empty list, so it is repeated once the numbers
  // are in.
  m_pHsWindow->SetCurSel(0);
  m_pHsKey = combo(IDC_HS_KEY, {});
  for (int i = 1; i <= 48; ++i) m_pHsKey->AddString(std::to_string(i).c_str());
  m_pHsKey->SetCurSel(0);
  auto button = [this](const char* text, int nId) {
    auto pButton = std::make_unique<CButton>();
    pButton->Create(text, WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, CRect(0, 0, 10, 10), this, static_cast<UINT>(nId));
    pButton->SetFont(GetFont(), FALSE);
    return pButton;
  };
  m_pHsSelect = button("Select", IDC_HS_SELECT);
  m_pHsApply = button("Apply", IDC_HS_APPLY);
  // A solid line with its handles outside.
  m_pTracker = std::make_unique<CRectTracker>(CRect(5, 0, 10, 10), CRectTracker::solidLine | CRectTracker::resizeOutside);
}

// Turns the three lists into a hot spot with zero-based indexes: "Window Function Key" with window
// 2 and key 1 gives window 1, button 0. Null means that the calibration lists do not exist or no
// kind is selected.
std::unique_ptr<CNX_HotSpotDescription> CNX_EditABALevels::ChosenHotSpot() const {
  if (!m_pHsType) return nullptr;
  // No selection is reported as -1, which is treated as the first entry.
  const int nWindow = std::max(0, m_pHsWindow->GetCurSel());
  const int nKey = std::max(0, m_pHsKey->GetCurSel());
  switch (m_pHsType->GetCurSel()) {
    case 0: {
      auto p = std::make_unique<CNX_WindowHotSpot>();
      p->SetWindow(nWindow);
      return p;
    }
    case 1: {
      auto p = std::make_unique<CNX_CatIdxButnHotSpot>();
      p->SetButton(nKey);
      return p;
    }
    case 2: {
      auto p = std::make_unique<CNX_FucntionButnHotSpot>();
      p->SetButton(nKey);
      return p;
    }
    case 3: {
      auto p = std::make_unique<CNX_WindButnHotSpot>();
      p->SetWindow(nWindow);
      p->SetButton(nKey);
      return p;
    }
    default: return nullptr;
  }
}

void CNX_EditABALevels::OnSelectHotSpot() {
  const std::unique_ptr<CNX_HotSpotDescription> pHotSpot = ChosenHotSpot();
  if (!pHotSpot || !m_pPositions || !m_pTracker) return;
  CRect rc;
  m_pPositions->GetHotSpotRect(*pHotSpot, rc);
  m_pTracker->m_rect = rc;
  Invalidate();
}

// Stores the tracker's rectangle in the positions in memory; the file is written when the page is
// left, in OnKillActive.
void CNX_EditABALevels::OnApplyHotSpot() {
  const std::unique_ptr<CNX_HotSpotDescription> pHotSpot = ChosenHotSpot();
  if (!pHotSpot || !m_pPositions || !m_pTracker) return;
  CRect rc = m_pTracker->m_rect;
  // Dragging a handle past the opposite edge swaps the sides, so they are put in order before the
  // rectangle is stored.
  rc.NormalizeRect();
  const int nWindow = std::max(0, m_pHsWindow->GetCurSel());
  const int nKey = std::max(0, m_pHsKey->GetCurSel());
  // The case numbers follow the order of the entries in the type list and have to agree with
  // ChosenHotSpot.
  switch (m_pHsType->GetCurSel()) {
    case 0: m_pPositions->SetWindowRect(nWindow, rc); break;
    case 1: m_pPositions->SetKeyRect(nKey, rc); break;
    case 2: m_pPositions->SetFunctionKeyRect(nKey, rc); break;
    case 3: m_pPositions->SetWindowButtonRect(nWindow, nKey, rc); break;
    default: break;
  }
  Invalidate();
}

// Builds the controls that the dialog template does not supply, with dummy sizes and hidden. They
// appear once LayoutControls finds a place for them.
void CNX_EditABALevels::CreateControls() {
  if (m_bEditHotSpots) CreateHotSpotControls();
  auto pGroup = std::make_unique<CButton>();
  pGroup->Create("Edit Page", WS_CHILD | BS_GROUPBOX, CRect(0, 0, 10, 10), this, IDC_EDIT_PAGE_GROUP);
  pGroup->SetFont(GetFont(), FALSE);
  m_pGroup = std::move(pGroup);
  auto pLabel = std::make_unique<CStatic>();
  pLabel->Create("Window Type:", WS_CHILD | SS_LEFT, CRect(0, 0, 10, 10), this, IDC_WINDOW_TYPE_LABEL);
  pLabel->SetFont(GetFont(), FALSE);
  m_pWindowTypeLabel = std::move(pLabel);
  m_pWindowType = std::make_unique<CComboBox>();
  m_pWindowType->Create(WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, CRect(0, 0, 10, 80), this,
                        IDC_WINDOW_TYPE);
  m_pWindowType->SetFont(GetFont(), FALSE);
  const struct {
    const char* text;
    UINT kind;
  } kinds[] = {{"Disabled", kDisabledKind}, {"Destination", 0}, {"Source", 1}, {"Single-Bus", 2}};
  // AddString returns the index of the new entry, so the kind is attached to the right one
  // wherever it lands.
  for (const auto& k : kinds) m_pWindowType->SetItemData(m_pWindowType->AddString(k.text), k.kind);
  // The window type can be changed only when the settings file allows it; otherwise the list
  // merely displays the type.
  m_pWindowType->EnableWindow(ReadSetting("EnableWindowTypeSelection") != 0 ? TRUE : FALSE);
  m_pToolTip = std::make_unique<CToolTipCtrl>();
  if (m_pToolTip->Create(this)) {
    // The whole page is registered as one tool with an empty text; OnMouseMove supplies the text
    // for the hot spot under the cursor.
    m_pToolTip->AddTool(this, "");
    m_pToolTip->SetDelayTime(TTDT_INITIAL, 200);
    m_pToolTip->Activate(FALSE);
  }
}

// Position and size are "x,y" and "cx,cy" in dialog units. "10,20" with "60,12" gives the
// rectangle (10, 20, 70, 32), which MapDialogRect then turns into pixels.
void CNX_EditABALevels::PlaceFromSettings(const char* pszPos, const char* pszSize, CWnd* pControl,
                                          const char* pszSection) {
  if (pszSection == nullptr) pszSection = kLevelsSection;
  char pos[64] = "", size[64] = "";
  GetPrivateProfileString(pszSection, pszPos, "", pos, sizeof pos, m_strSettings);
  GetPrivateProfileString(pszSection, pszSize, "", size, sizeof size, m_strSettings);
  int x = 0, y = 0, cx = 0, cy = 0;
  // An entry that is missing or incomplete leaves the control where it is and, as it was created
  // hidden, unseen.
  if (!ParsePair(pos, x, y) || !ParsePair(size, cx, cy)) return;
  CRect rc(x, y, x + cx, y + cy);
  MapDialogRect(&rc);
  pControl->MoveWindow(&rc);
  pControl->ShowWindow(SW_SHOW);
}

void CNX_EditABALevels::LayoutControls() {
  const bool bSmall = IsSmallScreen();
  if (m_bEditHotSpots) {
    const struct {
      const char* key;
      CWnd* control;
    } tools[] = {{"HotSpotType", m_pHsType.get()},
                 {"HotSpotWndIdx", m_pHsWindow.get()},
                 {"HotSpotButnIdx", m_pHsKey.get()},
                 {"HotSpotSelect", m_pHsSelect.get()},
                 {"HotSpotApply", m_pHsApply.get()}};
    // Key names are put together from the table: "HotSpotType" is looked up as "HotSpotTypePos"
    // and "HotSpotTypeSize", in a section of its own.
    for (const auto& tool : tools)
      PlaceFromSettings((std::string(tool.key) + "Pos").c_str(), (std::string(tool.key) + "Size").c_str(), tool.control,
                        "EditHotSpotPositions");
  }
  PlaceFromSettings(bSmall ? "EditPageGroupBoxPosVGA" : "EditPageGroupBoxPos",
                    bSmall ? "EditPageGroupBoxSizeVGA" : "EditPageGroupBoxSize", m_pGroup.get());
  PlaceFromSettings("WindowTypePos", "WindowTypeSize", m_pWindowType.get());
  PlaceFromSettings("WindowTypeLegendPos", "WindowTypeLegendSize", m_pWindowTypeLabel.get());
  // A template without the warning frame gets no rectangle for the error text. The larger bottom
  // margin of 35 pixels is taken from the frame's inside.
  if (CWnd* pFrame = GetDlgItem(IDC_WARNING)) {
    CRect rc;
    pFrame->GetWindowRect(&rc);
    ScreenToClient(&rc);
    SetErrorTextRect(CRect(rc.left + 20, rc.top + 20, rc.right - 20, rc.bottom - 35));
  }
}

// Looked up afresh on each call instead of being kept, because ChangeWindowType replaces the
// object. The result can be null.
CNX_WindowDefinition* CNX_EditABALevels::GetCurrentWindowDefinition() const {
  return m_pBank->GetWindow(m_nPage, m_nWindow);
}

int CNX_EditABALevels::CurrentWindowKind() const {
  const CNX_WindowDefinition* pWindow = GetCurrentWindowDefinition();
  return pWindow != nullptr ? pWindow->GetKind() : CNX_WindowDefinition::kNoKind;
}

// The indexes count from 0 and the text from 1: page 0, window 2 reads "Edit Page 1, Window 3".
// Without Page keys the page is left out, as there is nothing to switch with.
CString CNX_EditABALevels::GetHeaderText() const {
  CString text;
  if (m_nPageKeys > 0) text.Format("Edit Page %d, Window %d", m_nPage + 1, m_nWindow + 1);
  else text.Format("Edit Window %d", m_nWindow + 1);
  return text;
}

// Brings the group title, the type list, the window editor and the error text into line with
// m_nPage and m_nWindow. Code that changes either index calls this afterwards.
void CNX_EditABALevels::UpdateHeader() {
  if (m_pGroup) m_pGroup->SetWindowText(GetHeaderText());
  CNX_WindowDefinition* pWindow = GetCurrentWindowDefinition();
  if (pWindow == nullptr || m_pWindowType == nullptr) return;
  for (int i = 0; i < m_pWindowType->GetCount(); ++i)
    if (static_cast<int>(m_pWindowType->GetItemData(i)) == pWindow->GetKind()) m_pWindowType->SetCurSel(i);
  ShowWindowEditor();
  RefreshConfigurationErrors();
}

// Replaces the editor with one for the current window's definition. The kind of window decides the
// editor, through CreateEditor, so a change of type needs a new one.
void CNX_EditABALevels::ShowWindowEditor() {
  // The old editor goes before the new one is made, so two of them do not share the same area.
  m_pEditor.reset();
  CNX_WindowDefinition* pWindow = GetCurrentWindowDefinition();
  if (pWindow == nullptr) return;
  char text[64] = "";
  GetPrivateProfileString(kLevelsSection, "EditWindowPropertiesRect", "", text, sizeof text, m_strSettings);
  int l = 0, t = 0, r = 0, b = 0;
  // Without four numbers in the settings there is no room for an editor, and the page stays
  // without one.
  if (std::sscanf(text, "%d,%d,%d,%d", &l, &t, &r, &b) != 4) return;
  CRect rc(l, t, r, b);
  MapDialogRect(&rc);
  m_pEditor.reset(pWindow->CreateEditor(this, rc));
  auto* pEditor = dynamic_cast<CNX_EditWindowDefinitionWnd*>(m_pEditor.get());
  if (pEditor == nullptr) return;
  // Level count, layout file and status-level choice are set before ShowControls, so that the
  // controls come up with them.
  pEditor->SetLevelCount(m_pBank->GetLevelCount());
  pEditor->SetLayoutFile(m_strSettings);
  // A small screen has no room for the status level: it follows the
  // lowest controlled level.
  pEditor->HideStatusLevel(IsSmallScreen() ? TRUE : FALSE);
  pEditor->ShowControls();
  pEditor->ShowWindow(SW_SHOW);
}

// Swaps the current window's definition for a new one of the given kind. The value is carried
// over; other properties start from what the factory sets.
void CNX_EditABALevels::ChangeWindowType(int nKind) {
  const CNX_WindowDefinition* pOld = m_pBank->GetWindow(m_nPage, m_nWindow);
  // Choosing the type that the window already has would throw away its settings, so it is ignored.
  if (pOld == nullptr || pOld->GetKind() == nKind) return;
  std::unique_ptr<CNX_WindowDefinition> pNew(CNX_WindowDefinition::CreateWindowDefinition(nKind));
  if (pNew == nullptr) return;
  pNew->SetValue(pOld->GetValue());
  // Read now because pOld is not to be used once ReplaceWindow has taken the definition out of the
  // panel.
  const int nNumber = pOld->GetValue();
  // The editor edits the old definition: it goes first, and the old
  // definition once it is out of the panel.
  m_pEditor.reset();
  m_pBank->ReplaceWindow(m_nPage, m_nWindow, std::move(pNew));
  if (nKind == static_cast<int>(kDisabledKind)) {
    // A disabled window's function key cannot lock, protect or clear it.
    const int nWindow = nNumber >= 0 && nNumber < m_pBank->GetWindowKeyCount() ? nNumber : m_nWindow;
    // Button 1 is the changeable one of a window's two keys; button 0 is its Window Select key and
    // stays.
    const int nCode = m_pBank->GetWindowKey(nWindow, 1).code;
    if (nCode == Def::kLock || nCode == Def::kProtect || nCode == 23) {
      m_pBank->SetWindowKey(nWindow, 1, {Def::kNone, -1, -1});
      CNX_WindButnHotSpot key;
      key.SetWindow(nWindow);
      key.SetButton(1);
      CRect rc = HotSpotRect(key);
      // The margin of 2 pixels takes in the highlight frame, which reaches that far outside a key.
      rc.InflateRect(2, 2);
      InvalidateRect(&rc, TRUE);
    }
  }
  ShowWindowEditor();
  RefreshConfigurationErrors();
}

// The casts rely on the kind matching the class of the hot spot. A window hot spot has no key
// behind it and gives a default definition, which callers may test like any other.
Def CNX_EditABALevels::KeyDefinitionAt(const CNX_HotSpotDescription& hotSpot) const {
  switch (hotSpot.GetKind()) {
    case CNX_HotSpotDescription::kCatIdxButton:
      return ToDefinition(m_pBank->GetMainKey(static_cast<const CNX_ButnHotSpot&>(hotSpot).GetButton()));
    case CNX_HotSpotDescription::kFunctionButton:
      return ToDefinition(m_pBank->GetFixedKey(static_cast<const CNX_ButnHotSpot&>(hotSpot).GetButton()));
    case CNX_HotSpotDescription::kWindowButton: {
      const auto& key = static_cast<const CNX_WindButnHotSpot&>(hotSpot);
      return ToDefinition(m_pBank->GetWindowKey(key.GetWindow(), key.GetButton()));
    }
    default: return Def();
  }
}

// The counterpart of KeyDefinitionAt, with the same mapping of kinds to key groups; a new kind of
// key has to be added to both. A window hot spot is ignored.
void CNX_EditABALevels::StoreKeyDefinitionAt(const CNX_HotSpotDescription& hotSpot, const Def& key) {
  switch (hotSpot.GetKind()) {
    case CNX_HotSpotDescription::kCatIdxButton:
      m_pBank->SetMainKey(static_cast<const CNX_ButnHotSpot&>(hotSpot).GetButton(), ToTriple(key));
      break;
    case CNX_HotSpotDescription::kFunctionButton:
      m_pBank->SetFixedKey(static_cast<const CNX_ButnHotSpot&>(hotSpot).GetButton(), ToTriple(key));
      break;
    case CNX_HotSpotDescription::kWindowButton: {
      const auto& button = static_cast<const CNX_WindButnHotSpot&>(hotSpot);
      m_pBank->SetWindowKey(button.GetWindow(), button.GetButton(), ToTriple(key));
      break;
    }
    default: break;
  }
}

// Gives the tooltip text: the function for a key, and the type with its status level or
// destination for a window on the current page.
CString CNX_EditABALevels::GetHotSpotText(const CNX_HotSpotDescription& hotSpot) const {
  CString text;
  if (hotSpot.GetKind() != CNX_HotSpotDescription::kWindow) {
    KeyDefinitionAt(hotSpot).GetDisplayText(text);
    return text;
  }
  const int nWindow = static_cast<const CNX_WindowHotSpot&>(hotSpot).GetWindow();
  const CNX_WindowDefinition* pWindow = m_pBank->GetWindow(m_nPage, nWindow);
  if (pWindow == nullptr) return text;
  const CNX_EditorContext& context = GetEditorContext();
  switch (pWindow->GetKind()) {
    case CNX_WindowDefinition::kXYDestination: return "Destination Select";
    case CNX_WindowDefinition::kSource: {
      const int nLevel = static_cast<const CNX_SourceWindowDefinition*>(pWindow)->GetEffectiveLevel();
      CString name;
      // Covers both a window with no level and a level that the database cannot name.
      if (nLevel == CNX_SourceWindowDefinition::kNoLevel || !context.GetLevelName(nLevel, name)) name = "Undefined";
      text.Format("Source Select, Status: %s", static_cast<const char*>(name));
      return text;
    }
    case CNX_WindowDefinition::kSingleBus: {
      const int nDestination = static_cast<const CNX_SingleBusWindowDefinition*>(pWindow)->GetDestination();
      CString name;
      // Here an empty name also counts as undefined, so the text does not end after the colon.
      if (nDestination < 0 || !context.GetDestinationName(nDestination, name) || name.IsEmpty()) name = "Undefined";
      text.Format("Single-Bus, Destination Controlled: %s", static_cast<const char*>(name));
      return text;
    }
    default: return "Disabled";
  }
}

// Without positions the rectangle is empty, and the painting code uses that to skip the hot spot.
CRect CNX_EditABALevels::HotSpotRect(const CNX_HotSpotDescription& hotSpot) const {
  CRect rc(0, 0, 0, 0);
  if (m_pPositions) m_pPositions->GetHotSpotRect(hotSpot, rc);
  return rc;
}

void CNX_EditABALevels::SelectWindow(int nWindow) {
  if (nWindow < 0 || nWindow >= m_pBank->GetWindowCount()) return;
  CNX_WindowHotSpot old, now;
  old.SetWindow(m_nWindow);
  now.SetWindow(nWindow);
  m_nWindow = nWindow;
  // The old window has to lose its frame and the new one to gain it. OnPaint draws the frame up to
  // 3 pixels outside the window, so a margin of 4 covers it.
  for (const CNX_WindowHotSpot* pWindow : {&old, &now}) {
    CRect rc = HotSpotRect(*pWindow);
    rc.InflateRect(4, 4);
    InvalidateRect(&rc, TRUE);
  }
  UpdateHeader();
}

// Only a key with the Page function selects anything; a click on another key ends here without
// effect.
void CNX_EditABALevels::SelectKeyHotSpot(const CNX_HotSpotDescription& hotSpot) {
  const Def key = KeyDefinitionAt(hotSpot);
  if (key.GetFunctionCode() != Def::kPage) return;
  // A copy is kept because the caller's hot spot is often a local object that ends with the call.
  m_pHighlight = Copy(hotSpot);
  m_nPage = key.GetPage();
  // A key may name a page that the panel does not have, for instance after the page count was
  // lowered; it then shows the first page.
  if (m_nPage < 0 || m_nPage >= m_pBank->GetPageCount()) m_nPage = 0;
  Invalidate(TRUE);
  UpdateHeader();
}

// Looks for a key for page 0 in the window keys, the fixed keys and the main keys, in that order,
// and then goes on to page 1. If a fixed key calls page 1 and nothing calls page 0, page 1 is
// selected. Without a match the selection is left alone.
void CNX_EditABALevels::SelectFirstPageKey() {
  const int nWindows = m_pBank->GetWindowKeyCount();
  for (int nPage = 0; nPage < m_pBank->GetPageCount(); ++nPage) {
    auto isPageKey = [&](const ButtonFunctionTriple& t) { return t.code == Def::kPage && t.arg1 == nPage; };
    for (int w = 0; w < nWindows; ++w)
      for (int h = 0; h < 2; ++h)
        if (isPageKey(m_pBank->GetWindowKey(w, h))) {
          CNX_WindButnHotSpot key;
          key.SetWindow(w);
          key.SetButton(h);
          SelectKeyHotSpot(key);
          return;
        }
    for (int k = 0; k < 4; ++k)
      if (isPageKey(m_pBank->GetFixedKey(k))) {
        CNX_FucntionButnHotSpot key;
        key.SetButton(k);
        SelectKeyHotSpot(key);
        return;
      }
    for (int k = 0; k < m_pBank->GetMainKeyCount(); ++k)
      if (isPageKey(m_pBank->GetMainKey(k))) {
        CNX_CatIdxButnHotSpot key;
        key.SetButton(k);
        SelectKeyHotSpot(key);
        return;
      }
  }
}

// Window hot spots are turned down silently, Window Select keys with a message, so callers need no
// message of their own.
bool CNX_EditABALevels::CanEditKey(const CNX_HotSpotDescription& hotSpot) {
  if (hotSpot.GetKind() == CNX_HotSpotDescription::kWindow) return false;
  if (hotSpot.GetKind() == CNX_HotSpotDescription::kWindowButton &&
      static_cast<const CNX_WindButnHotSpot&>(hotSpot).GetButton() == 0) {
    AfxMessageBox("Sorry, but you can't change the function of the Window Select keys.", MB_OK);
    return false;
  }
  return true;
}

void CNX_EditABALevels::RightClickHotSpot(const CNX_HotSpotDescription& hotSpot) {
  if (CanEditKey(hotSpot)) EditKeyFunction(hotSpot, false);
}

// Selects a window or edits a key. PageEditStartOf decides from the present function whether the
// dialog opens with the page choice made, opens as the key stands, or the user is asked first.
void CNX_EditABALevels::DoubleClickHotSpot(const CNX_HotSpotDescription& hotSpot) {
  if (hotSpot.GetKind() == CNX_HotSpotDescription::kWindow) {
    SelectWindow(static_cast<const CNX_WindowHotSpot&>(hotSpot).GetWindow());
    return;
  }
  if (!CanEditKey(hotSpot)) return;
  const Def key = KeyDefinitionAt(hotSpot);
  switch (abaedit::PageEditStartOf(key.GetFunctionCode())) {
    case abaedit::PageEditStart::PreselectPage: EditKeyFunction(hotSpot, true); return;
    case abaedit::PageEditStart::AsItIs: EditKeyFunction(hotSpot, false); return;
    case abaedit::PageEditStart::Ask: break;
  }
  CString question;
  question.Format("This button has already been assigned as a %s key. Do you want to re-assign it as a Page key? Or "
                  "edit the existing button function?",
                  static_cast<const char*>(key.GetFunctionName()));
  CNX_EditLevelsReassign dlg(this);
  dlg.SetMessage(question);
  dlg.DoModal();
  // Closing the question without a choice leaves the key untouched.
  if (dlg.GetChoice() == CNX_EditLevelsReassign::kNone) return;
  EditKeyFunction(hotSpot, dlg.GetChoice() == CNX_EditLevelsReassign::kMakePage);
}

// Lets the dialog work on a local copy of the definition and stores it after OK if it differs.
// Afterwards the selection is repaired, because the edit may have added or removed a Page key.
void CNX_EditABALevels::EditKeyFunction(const CNX_HotSpotDescription& hotSpot, bool bPreselectPage) {
  const Def before = KeyDefinitionAt(hotSpot);
  Def key = before;
  // Looked up on the current page, so the same physical key can offer a different set of functions
  // when its window is disabled there.
  const bool bDisabledWindowKey =
      hotSpot.GetKind() == CNX_HotSpotDescription::kWindowButton && [&] {
        const CNX_WindowDefinition* pWindow =
            m_pBank->GetWindow(m_nPage, static_cast<const CNX_WindButnHotSpot&>(hotSpot).GetWindow());
        return pWindow != nullptr && pWindow->GetKind() == static_cast<int>(kDisabledKind);
      }();
  CNXEditButtonFunction dlg(this);
  dlg.SetLevelCount(m_pBank->GetLevelCount());
  dlg.SetButtonDefinition(&key);
  dlg.SetTagSet(bDisabledWindowKey ? m_disabledSet : m_keySet);
  dlg.SetIniFilePath(CNXEditButtonFunction::GetEditButtonIniPath());
  dlg.SetPageCount(m_pBank->GetPageCount());
  dlg.SetPageButtonCount(m_nPageKeys);
  if (bPreselectPage) dlg.PreselectPage();
  if (dlg.DoModal() == IDOK) {
    // The new page count goes in before SelectKeyHotSpot runs; otherwise a key for a page just
    // added would be out of range and show page 0.
    if (key.GetFunctionCode() == Def::kPage && dlg.GetPageCount() != m_pBank->GetPageCount())
      m_pBank->SetPageCount(dlg.GetPageCount());
    if (key != before) {
      StoreKeyDefinitionAt(hotSpot, key);
      // The branches below and the header text depend on the new count.
      CountPageKeys();
      const bool bWasPage = before.GetFunctionCode() == Def::kPage;
      const bool bIsPage = key.GetFunctionCode() == Def::kPage;
      // A key that was not a Page key, or still is one, is offered for selection, which takes
      // effect only if it is a Page key now. When a Page key was given another function, the first
      // remaining Page key takes over, or page 0 with no highlight if there is none.
      if (!bWasPage || bIsPage) {
        SelectKeyHotSpot(hotSpot);
      } else if (m_nPageKeys > 0) {
        SelectFirstPageKey();
      } else {
        m_pHighlight.reset();
        m_nPage = 0;
        UpdateHeader();
      }
    }
  }
  RefreshConfigurationErrors();
  Invalidate(TRUE);
}

// In calibration mode a press moves or resizes the tracker.
void CNX_EditABALevels::OnLButtonDown(UINT nFlags, CPoint point) {
  CNX_EditPropertyPage::OnLButtonDown(nFlags, point);
  if (!m_bEditHotSpots || !m_pTracker) return;
  // Track follows the mouse until the button is released and reports whether the rectangle
  // changed.
  if (m_pTracker->Track(this, point)) Invalidate();
}

void CNX_EditABALevels::OnLButtonUp(UINT nFlags, CPoint point) {
  CNX_EditPropertyPage::OnLButtonUp(nFlags, point);
  // In calibration mode the mouse belongs to the tracker, so releasing it selects nothing.
  if (!m_pPositions || m_bEditHotSpots) return;
  std::unique_ptr<CNX_HotSpotDescription> pHit(m_pPositions->HitTest(point.x, point.y));
  if (!pHit) return;
  if (pHit->GetKind() == CNX_HotSpotDescription::kWindow) SelectWindow(static_cast<CNX_WindowHotSpot&>(*pHit).GetWindow());
  else SelectKeyHotSpot(*pHit);
}

// The first click of the pair has already gone through OnLButtonUp, so outside calibration a Page
// key is selected before its editing starts.
void CNX_EditABALevels::OnLButtonDblClk(UINT nFlags, CPoint point) {
  CNX_EditPropertyPage::OnLButtonDblClk(nFlags, point);
  if (!m_pPositions) return;
  std::unique_ptr<CNX_HotSpotDescription> pHit(m_pPositions->HitTest(point.x, point.y));
  if (pHit) DoubleClickHotSpot(*pHit);
}

void CNX_EditABALevels::OnRButtonUp(UINT nFlags, CPoint point) {
  CNX_EditPropertyPage::OnRButtonUp(nFlags, point);
  if (!m_pPositions) return;
  std::unique_ptr<CNX_HotSpotDescription> pHit(m_pPositions->HitTest(point.x, point.y));
  if (pHit) RightClickHotSpot(*pHit);
}

void CNX_EditABALevels::OnMouseMove(UINT nFlags, CPoint point) {
  CNX_EditPropertyPage::OnMouseMove(nFlags, point);
  if (!m_pPositions) return;
  std::unique_ptr<CNX_HotSpotDescription> pHit(m_pPositions->HitTest(point.x, point.y));
  // OnSetCursor has no client position to test, so it relies on these two flags from the last
  // move.
  m_bOverHotSpot = pHit != nullptr;
  m_bOverSelectable = pHit != nullptr && (pHit->GetKind() == CNX_HotSpotDescription::kWindow ||
                                          KeyDefinitionAt(*pHit).GetFunctionCode() == Def::kPage);
  if (!m_pToolTip || !m_pToolTip->GetWidget()) return;
  if (pHit) {
    const CString text = GetHotSpotText(*pHit);
    // The tip is updated only when its text changes, not on each small movement within a hot spot.
    if (text != m_strTip) {
      m_strTip = text;
      m_pToolTip->UpdateTipText(text, this);
    }
    m_pToolTip->Activate(TRUE);
  } else {
    m_pToolTip->Activate(FALSE);
  }
}

// Picks the tracker's cursor in calibration mode and a hot-spot cursor otherwise. Returning TRUE
// keeps the default handling from setting the cursor again.
BOOL CNX_EditABALevels::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (pWnd == this && m_bEditHotSpots && m_pTracker) {
    if (m_pTracker->SetCursor(this, nHitTest)) return TRUE;
    return CNX_EditPropertyPage::OnSetCursor(pWnd, nHitTest, message);
  }
  if (pWnd == this && m_bOverHotSpot) {
    const UINT nCursor = m_bOverSelectable ? paneledit::kSelectableHotSpotCursor : paneledit::kHotSpotCursor;
    // If the program's own cursor cannot be loaded, a system hand or arrow takes its place.
    HCURSOR hCursor = paneledit::LoadPanelEditCursor(nCursor);
    ::SetCursor(hCursor != nullptr ? hCursor : ::LoadCursor(nullptr, m_bOverSelectable ? IDC_HAND : IDC_ARROW));
    return TRUE;
  }
  return CNX_EditPropertyPage::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CNX_EditABALevels::PreTranslateMessage(MSG* pMsg) {
  // The tooltip sees the page's messages only if they are relayed. Double clicks are held back
  // from it.
  if (m_pToolTip && m_pToolTip->GetWidget() && pMsg->message != WM_LBUTTONDBLCLK) m_pToolTip->RelayEvent(pMsg);
  return CNX_EditPropertyPage::PreTranslateMessage(pMsg);
}

// Fills each key with the colour of its function and writes the page number on Page keys. The
// definitions are read from the bank at each paint, so an edited key needs nothing more than an
// Invalidate.
void CNX_EditABALevels::PaintKeys(CDC& dc) {
  const CNX_ButtonColor* pColors = PanelEditorButtonColors();
  auto paint = [&](const CNX_HotSpotDescription& hotSpot) {
    CRect rc = HotSpotRect(hotSpot);
    // A key without a rectangle, as when no positions are known for it, is not drawn.
    if (rc.IsRectEmpty()) return;
    // One pixel is left at each side; the highlight frame in OnPaint covers exactly that border.
    rc.DeflateRect(1, 1);
    const Def key = KeyDefinitionAt(hotSpot);
    const COLORREF color = pColors != nullptr ? pColors->GetKeyColor(key.GetFunctionCode()) : RGB(200, 200, 200);
    dc.FillSolidRect(&rc, color);
    if (key.GetFunctionCode() != Def::kPage) return;
    CString number;
    number.Format("%d", key.GetPage() + 1);
    // The page font is made at the first Page key drawn and then kept: the
    // dialog font at height 15, one step smaller at a time while the
    // number is not narrower than the hot spot less 5 pixels (down to 2).
    if (!m_pPageFont) {
      LOGFONT lf{};
      if (CFont* pDialog = GetFont()) pDialog->GetLogFont(&lf);
      for (int nHeight = kPageFontHeight;; --nHeight) {
        auto pFont = std::make_unique<CFont>();
        lf.lfHeight = nHeight;
        pFont->CreateFontIndirect(&lf);
        CFont* pPrevious = dc.SelectObject(pFont.get());
        const int nWidth = dc.GetTextExtent(number).cx;
        // The trial font leaves the device context before it is stored, because the next round
        // deletes it and a selected font must not be deleted.
        dc.SelectObject(pPrevious);
        m_pPageFont = std::move(pFont);
        m_nPageFontHeight = nHeight;
        // A hot spot 30 pixels wide is 28 after the deflation, so the number has to be narrower
        // than 23.
        if (nWidth < rc.Width() - 5 || nHeight <= kSmallestPageFontHeight) break;
      }
    }
    CFont* pPrevious = dc.SelectObject(m_pPageFont.get());
    dc.SetBkColor(color);
    dc.SetTextColor(pColors != nullptr ? pColors->GetTextColor(Def::kPage) : RGB(0, 0, 0));
    dc.DrawText(number, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SelectObject(pPrevious);
  };
  for (int k = 0; k < m_pBank->GetMainKeyCount(); ++k) {
    CNX_CatIdxButnHotSpot key;
    key.SetButton(k);
    paint(key);
  }
  for (int k = 0; k < 4; ++k) {
    CNX_FucntionButnHotSpot key;
    key.SetButton(k);
    paint(key);
  }
  for (int w = 0; w < m_pBank->GetWindowKeyCount(); ++w)
    for (int h = 0; h < 2; ++h) {
      CNX_WindButnHotSpot key;
      key.SetWindow(w);
      key.SetButton(h);
      paint(key);
    }
}

// Paints from back to front: background, picture, keys, then the frames of the selected window and
// the highlighted key, so that a later step is not covered by an earlier one.
void CNX_EditABALevels::OnPaint() {
  CPaintDC dc(this);
  if (m_bFillPicture) dc.FillSolidRect(&m_rcPicture, ::GetSysColor(COLOR_BTNFACE));
  if (m_pPicture) m_pPicture->Draw(&dc, m_rcPicture);
  // Calibration draws the tracker only.
  if (m_bEditHotSpots) {
    if (m_pTracker) m_pTracker->Draw(&dc);
    return;
  }
  if (!m_pPositions) return;
  CFont* pOld = dc.SelectObject(GetFont());
  PaintKeys(dc);
  dc.SelectObject(pOld);
  CNX_WindowHotSpot window;
  window.SetWindow(m_nWindow);
  CRect rc = HotSpotRect(window);
  rc.InflateRect(3, 3);
  // An empty rectangle is exactly 6 wide after the inflation, so this test skips a window without
  // a hot spot. For others the 3-pixel frame lies just outside the window.
  if (rc.Width() > 6) FrameThick(dc, rc, 3, kFrameColor);
  // The highlight may still be set, for example from the hot-spot file, while the panel has no
  // Page key; it is then not drawn.
  if (m_nPageKeys > 0 && m_pHighlight) {
    rc = HotSpotRect(*m_pHighlight);
    rc.InflateRect(2, 2);
    // 4 is the width of an empty rectangle here. Being 3 thick but only 2 outside, the frame
    // covers one pixel of the key's edge.
    if (rc.Width() > 4) FrameThick(dc, rc, 3, kFrameColor);
  }
}
