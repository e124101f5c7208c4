/*
 * Shows the detected modules of a frame as columns of slot nodes beside a list of chosen upgrades,
 * and starts the upgrade of the listed modules. Clicks select nodes, OnAssign turns selected nodes
 * into rows with a package, OnChangeFirmware gives rows another package, and StartUpgrade checks
 * copies of the rows and passes them on. Cards come from the frame, definitions and their packages
 * from the sheet's module helper, and control and crosspoint device names from the sheet.
 * Selection is kept in the node data and not in the rows, so deleting a row must also unselect its
 * nodes. The frame must be set before the dialog is created, since OnInitDialog builds no columns
 * without one.
 */
#include "editor/ui/families/stravel/StravelFirmwarePage.h"

#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "editor/base/utilities/ScanPath.h"
#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelModule.h"
#include "editor/model/families/stravel/StravelModuleHelper.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelXpointCardMng.h"
#include "editor/ui/devicecomm/CommSettingsHost.h"
#include "editor/ui/devicecomm/StravelFirmwareUpgrade.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "editor/ui/families/stravel/NodeWidgets.h"
#include "editor/ui/families/stravel/StravelControlPage.h"
#include "editor/ui/families/stravel/StravelEditSheet.h"
#include "editor/ui/families/stravel/StravelFirmwareRules.h"
#include "editor/ui/families/stravel/StravelSlotMap.h"
#include "editor/widgets/FramedButton.h"
#include "engine/RouterEngine.h"
#include "platform/core/Paths.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/Wnd.h"

IMPLEMENT_DYNAMIC(CStravelFirmwarePage, CPropertyPage)

namespace {

using FwPage = CStravelFirmwarePage;
namespace fs = std::filesystem;
namespace fw = stravelfirmware;

constexpr int kFwNoCard = CNX_AltrivonMatrixCard::kNoCard;
// Columns as the node menu's context codes name them.
enum FwColumn { kFwNone = 0, kFwInputs = 1, kFwOutputs = 2, kFwXpoints = 3, kFwList = 4, kFwControls = 5 };

constexpr LPCTSTR kFwDeleteCaption = "Delete Module";
constexpr LPCTSTR kFwSelectCaption = "Select Firmware";
constexpr LPCTSTR kFwUpgradeCaption = "Firmware Upgrade";
constexpr LPCTSTR kFwErrorCaption = "Upgrade Error";
constexpr LPCTSTR kFwCannotUse = "The file, %s, cannot be used for %s module.";

// Built on first use and then shared by every page object. Positions are dialog units, and
// BuildColumns later moves the labels to line up with the node columns.
const DialogTemplate& FirmwareTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      FwPage::IDD,
      FwPage::kCaption,
      455,
      320,
      WS_CHILD | WS_CAPTION,
      {
          LTEXT("Stravel Firmware Upgrade:", FwPage::IDC_TITLE, 7, 4, 226, 9),
          CONTROL("", FwPage::IDC_LIST, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 16,
                  226, 196),
          PUSHBUTTON("Upgrade", FwPage::IDC_UPGRADE, 7, 216, 53, 14, WS_TABSTOP),
          PUSHBUTTON("Upgrade All", FwPage::IDC_UPGRADE_ALL, 64, 216, 53, 14, WS_TABSTOP),
          PUSHBUTTON("Delete", FwPage::IDC_DELETE, 121, 216, 53, 14, WS_TABSTOP),
          PUSHBUTTON("Delete All", FwPage::IDC_DELETE_ALL, 180, 216, 53, 14, WS_TABSTOP),
          GROUPBOX("Control Components", FwPage::IDC_CONTROL_GROUP, 7, 236, 226, 64),
          GROUPBOX("Control Components", FwPage::IDC_CONTROL_GROUP_SMALL, 7, 236, 150, 64),
          LTEXT("I/O && Crosspoint Components", FwPage::IDC_IO_LABEL, 240, 4, 160, 9),
          LTEXT("Slot", FwPage::IDC_SLOT_LABEL, 240, 14, 20, 9),
          LTEXT("Output", FwPage::IDC_OUTPUT_LABEL, 262, 14, 60, 9),
          LTEXT("Input", FwPage::IDC_INPUT_LABEL, 360, 14, 60, 9),
      }};
  return t;
}

// Any code without a case of its own, 8 among them, reads as the 28RU frame. ApplyFrameSize uses
// the same default, so title and layout agree.
LPCTSTR FwTitleFor(int nSize) {
  switch (nSize) {
    case 6: return "Stravel Firmware Upgrade for 9RU frame:";
    case 7: return "Stravel Firmware Upgrade for 15RU frame:";
    case 9: return "Stravel Matrix Configuration for 5RU frame:";
    default: return "Stravel Firmware Upgrade for 28RU frame:";
  }
}

// Module names are compared without regard to case throughout the page.
bool FwSame(const CString& a, LPCTSTR b) { return strcasecmp(a.GetString(), b) == 0; }

// The node columns take screen positions in their Create calls, while BuildColumns works in client
// coordinates of the page.
CPoint FwToScreen(CWnd* pPage, int x, int y) {
  CPoint pt(x, y);
  pPage->ClientToScreen(&pt);
  return pt;
}

// One control node of a frame size: its number, type text and whether its
// module definition's upgrade switch decides it too.
struct FwControlNode {
  int number;
  LPCTSTR type;
  // When false, a module that is present can be selected. When true, its definition must also have
  // the upgrade switch on.
  bool needsDefinition;
  // Looks the definition up by the name the snapshot reported instead of by the type text of the
  // table.
  bool definitionByDetectedName;
};
// The order is that of the nodes on screen, and the number is what the sheet's card tables are
// asked for. The blank type at number 4 is a spacer that never counts as a module. The entry
// count, 12, is repeated in BuildControlNodes and in the CreateLayoutA call.
constexpr FwControlNode kFwLargeControls[] = {
    {0, "SYNC", false, false},     {1, "SYNC", false, false},     {2, "SV-RES", false, false},
    {3, "SV-RES", false, false},   {4, " ", false, false},        {5, "ZELM-XP", false, false},
    {6, "ZELM-XP", false, false},  {7, "SV-HS-OM", true, false},  {8, "SV-HS-OM", true, false},
    {9, "SV-HS-OM", true, false},  {10, "SV-HS-OM", true, false}, {11, "SV-ALARM", true, false},
};
// Position and number differ here: the third entry is number 5 and the spacer comes fifth. Code
// must look a module up by its number and not by its index. The count of 8 is repeated in
// BuildControlNodes and the CreateLayoutB call.
constexpr FwControlNode kFwSmallControls[] = {
    {2, "SV-RES", false, false}, {3, "SV-RES", false, false},  {5, "ZELM", false, false},
    {6, "ZELM", false, false},   {4, " ", false, false},       {11, "QD-ALARM", true, true},
    {7, "SV-HS-OM", false, false}, {8, "SV-HS-OM", false, false},
};

void FwCopyFiles(const CStringArray& from, std::vector<CString>& to) {
  to.clear();
  for (INT_PTR i = 0; i < from.GetSize(); ++i) to.push_back(from[i]);
}

// A copy of a firmware row as the upgrade takes it.
std::unique_ptr<CMatrixDisplayInfo> FwCopyRow(const CMatrixDisplayInfo& row) {
  // The upgrade works on copies so that BuildWorkingList can rename rows, shift slots and swap
  // files without touching the list on screen. Just the fields below are carried over; a further
  // field the upgrade needs has to be added here.
  auto copy = std::make_unique<CMatrixDisplayInfo>();
  copy->SetName(row.GetName());
  copy->SetRowID(row.GetRowID());
  copy->SetItemKind(row.GetItemKind());
  copy->SetSlot(row.GetSlot());
  copy->SetVersion(row.GetVersion());
  copy->SetNewVersion(row.GetNewVersion());
  copy->SetNewVersionSuffix(row.GetNewVersionSuffix());
  copy->GetFileList() = row.GetFileList();
  return copy;
}

}  // namespace

// Does the wiring only. The column objects exist from here on, but their windows are made in
// BuildColumns, once the frame size is known.
CStravelFirmwarePage::CStravelFirmwarePage(CStravelEditSheet* pSheet)
    : CPropertyPage(FirmwareTemplate()),
      m_pSheet(pSheet),
      m_pList(std::make_unique<CMatrixListCtrl>()),
      m_pNumbers(std::make_unique<CRNodeNumberList>()),
      m_pOutputs(std::make_unique<CRNodeListContainer>()),
      m_pXpoints(std::make_unique<CRXpointNodeListContainer>()),
      m_pInputs(std::make_unique<CRNodeListContainer>()),
      m_pControls(std::make_unique<CRCtrlNodeListContainer>()) {
  MapCommand(IDC_UPGRADE, [this] { OnUpgrade(); });
  MapCommand(IDC_UPGRADE_ALL, [this] { OnUpgradeAll(); });
  MapCommand(IDC_DELETE, [this] { OnDelete(); });
  MapCommand(IDC_DELETE_ALL, [this] { OnDeleteAll(); });
  // Right clicks are handled like left clicks, so the row under the pointer is recorded in
  // m_pFocused for the list's context menu.
  for (UINT code : {static_cast<UINT>(NM_CLICK), static_cast<UINT>(NM_RCLICK)})
    MapNotify(code, IDC_LIST, std::function<void(NMHDR*, LRESULT*)>([this](NMHDR*, LRESULT* r) {
                OnListRowClicked();
                if (r) *r = 0;
              }));
  // LVN_ITEMCHANGED also comes when code changes a row's state, so the buttons follow selections
  // made by OnListRowClicked as well as by the user.
  for (UINT code : {static_cast<UINT>(NM_DBLCLK), static_cast<UINT>(LVN_ITEMCHANGED)})
    MapNotify(code, IDC_LIST, std::function<void(NMHDR*, LRESULT*)>([this](NMHDR*, LRESULT* r) {
                UpdateButtons();
                if (CWnd* p = GetDlgItem(IDC_UPGRADE)) p->SetFocus();
                if (r) *r = 0;
              }));
  const struct {
    UINT message;
    int column;
  } nodes[] = {{WM_INPUT_NODE, kFwInputs}, {WM_OUTPUT_NODE, kFwOutputs}, {WM_XPOINT_NODE, kFwXpoints},
               {WM_CONTROL_NODE, kFwControls}};
  for (const auto& n : nodes) {
    // The handlers live on after this local table is gone, so each takes its column number by
    // value.
    const int column = n.column;
    MapMessage(n.message, std::function<LRESULT(WPARAM, LPARAM)>([this, column](WPARAM w, LPARAM) -> LRESULT {
                 OnNodeClicked(column, static_cast<UINT>(w));
                 return 0;
               }));
  }
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               // The sheet knows the active page and the mode, so it picks the topic. The request
               // is posted and runs after this handler has returned; 1 marks it handled even when
               // there is no sheet window.
               if (m_pSheet && m_pSheet->GetSafeHwnd()) m_pSheet->PostMessage(WM_COMMANDHELP, 0, 0);
               return 1;
             }));
}

CStravelFirmwarePage::~CStravelFirmwarePage() {
  m_pNumbers->Reset();
  for (CRNodeListContainer* p : {m_pOutputs.get(), static_cast<CRNodeListContainer*>(m_pXpoints.get()), m_pInputs.get(),
                                 static_cast<CRNodeListContainer*>(m_pControls.get())}) {
    p->Reset();
    p->SetListData(nullptr);
  }
}

CStravelModuleHelper* CStravelFirmwarePage::Helper() const {
  // The helper belongs to the sheet, so a package stored in a definition by OnChangeFirmware is
  // seen by whoever else asks the same helper. Without a sheet the answer is null, and the node
  // builders then treat each module as undefined.
  return m_pSheet ? &m_pSheet->GetXml().GetModuleHelper() : nullptr;
}

// ---------------------------------------------------------------------------
// Creation

BOOL CStravelFirmwarePage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_pList->SubclassDlgItem(IDC_LIST, this);
  // Without a frame the page stays bare: no list columns, nodes or scroll bar. ScrollBy tests for
  // the missing bar for this reason.
  if (!m_pFrame) return TRUE;
  m_pList->SetupColumns({kMatrixColSlot, kMatrixColName, kMatrixColVersion, kMatrixColNewVersion},
                        {kMatrixEditNone, kMatrixEditNone, kMatrixEditNone, kMatrixEditNone}, LVS_EX_GRIDLINES);
  m_pList->SetEditable(FALSE);
  // Sets the size code and the layout that BuildColumns reads, so it has to run first.
  ApplyFrameSize();
  BuildColumns();
  UpdateButtons();
  return TRUE;
}

void CStravelFirmwarePage::ApplyFrameSize() {
  // Uses the size of the detected frame, not the configured one. Just the default layout has more
  // slots than it shows, 64 against 32 and 8 crosspoints against 4, so it is the one that scrolls.
  m_nSizeCode = m_pFrame->GetDetectedFrameSize();
  switch (m_nSizeCode) {
    case 6: m_layout = {16, 16, 2, 2}; break;
    case 7: m_layout = {32, 32, 4, 4}; break;
    case 9: m_layout = {9, 9, 2, 2}; break;
    default: m_layout = {64, 32, 8, 4}; break;
  }
  SetDlgItemText(IDC_TITLE, FwTitleFor(m_nSizeCode));
}

// Places the columns from the right edge of the list outward: numbers, outputs, crosspoints,
// inputs, scroll bar. The variable left walks along in client coordinates. The windows are created
// first, then given their node data, and BindColumns at the end sets the first visible rows.
void CStravelFirmwarePage::BuildColumns() {
  const bool small = m_nSizeCode == 9;
  const int rows = m_layout.nShown;
  const CRect list = slotmap::ClientRectOf(this, IDC_LIST);
  const CRect slot = slotmap::ClientRectOf(this, IDC_SLOT_LABEL);
  slotmap::MoveItem(this, IDC_SLOT_LABEL, list.right + 15, slot.top, slot.Width(), slot.Height());
  const CRect io = slotmap::ClientRectOf(this, IDC_IO_LABEL);
  slotmap::MoveItem(this, IDC_IO_LABEL, list.right + 15, io.top, io.Width(), io.Height());
  const int y = slot.bottom + 2;
  int left = list.right + 10;

  CPoint pt = FwToScreen(this, left, y);
  m_pNumbers->Create(pt.x, pt.y, this, kNumberFirst, rows, 2);
  m_pNumbers->SetFirstNumber(1);
  left += slotmap::kNumberWidth + 2;
  pt = FwToScreen(this, left, y);
  const int outputLeft = left;
  // The 5RU frame shows nine input rows but one output row fewer, 9 - 1 = 8.
  m_pOutputs->Create(pt.x, pt.y, this, kOutputFirst, small ? rows - 1 : rows, 2, kNodePictureIds);
  left += slotmap::kColumnWidth + 1;
  pt = FwToScreen(this, left, y);
  m_pXpoints->Create(pt.x, pt.y, this, kXpointFirst, m_layout.nXpointShown, 2, kNodePictureIds, small ? 0 : 1);
  left += slotmap::kXpointWidth + 1;
  pt = FwToScreen(this, left, y);
  const int inputLeft = left;
  m_pInputs->Create(pt.x, pt.y, this, kInputFirst, rows, 2, kNodePictureIds);
  left += slotmap::kColumnWidth + 1;

  auto* pInputs = new CRNodeListData;
  BuildInputNodes(*pInputs);
  auto* pOutputs = new CRNodeListData;
  BuildOutputNodes(*pOutputs);
  auto* pXpoints = new CRNodeListData;
  BuildXpointNodes(*pXpoints);
  auto* pControls = new CRNodeListData;
  BuildControlNodes(*pControls);
  m_pInputs->SetListData(pInputs);
  m_pOutputs->SetListData(pOutputs);
  m_pXpoints->SetListData(pXpoints);

  // The control column in its group box.
  const int group = small ? IDC_CONTROL_GROUP_SMALL : IDC_CONTROL_GROUP;
  // Both group boxes of the template start at the same corner, so the one for the other frame size
  // must be hidden or they would overlap.
  if (CWnd* p = GetDlgItem(small ? IDC_CONTROL_GROUP : IDC_CONTROL_GROUP_SMALL)) p->ShowWindow(SW_HIDE);
  const CRect box = slotmap::ClientRectOf(this, group);
  pt = FwToScreen(this, box.left + 8, box.top + 16);
  if (small)
    m_pControls->CreateLayoutB(pt.x, pt.y, this, kControlFirst, 8, 2, kNodePictureIds);
  else
    m_pControls->CreateLayoutA(pt.x, pt.y, this, kControlFirst, 12, 2, kNodePictureIds);
  m_pControls->SetListData(pControls);

  const int height = slotmap::kRowHeight * rows - 1;
  m_pScrollBar = std::make_unique<CScrollBar>();
  m_pScrollBar->Create(WS_CHILD | SBS_VERT, CRect(left, y, left + slotmap::kScrollWidth, y + height), this, IDC_SCROLL);
  // With a range of 0 to 3 and a page of 2 the bar stops at 3 - 2 + 1 = 2, which leaves positions
  // 0, 1 and 2. At 16 slots a step, position 2 shows slots 33 to 64.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 3, 2, 0, 0};
  m_pScrollBar->SetScrollInfo(&info, TRUE);
  m_pScrollBar->ShowWindow(m_nSizeCode == 8 ? SW_SHOW : SW_HIDE);

  m_pNumbers->ShowAll(SW_SHOW);
  m_pOutputs->ShowAll(SW_SHOW);
  m_pXpoints->ShowAll(SW_SHOW);
  m_pInputs->ShowAll(SW_SHOW);
  m_pControls->ShowAll(SW_SHOW);
  slotmap::MoveItem(this, IDC_OUTPUT_LABEL, outputLeft, slot.top, slotmap::kColumnWidth, slot.Height());
  slotmap::MoveItem(this, IDC_INPUT_LABEL, inputLeft, slot.top, slotmap::kColumnWidth, slot.Height());
  m_nScrollPos = 0;
  BindColumns();
}

// Gives an entry for any slot, so the node builders can use the result without a null test. The
// placeholder goes into the frame's own table of detected cards, so building this page can add
// entries that stay there afterwards.
CNX_AltrivonMatrixCard* CStravelFirmwarePage::DetectedCard(int nSlot, int nType) {
  CNX_AltrivonMatrixCardManager* pCards = m_pFrame->GetDetectedCards();
  CNX_AltrivonMatrixCard* pCard = pCards->FindCard(nSlot, nType);
  if (pCard) return pCard;
  // A slot the snapshot left out gets an empty entry, as every slot has.
  pCard = new CNX_AltrivonMatrixCard;
  pCard->SetSlot(nSlot);
  pCard->SetSlotWidth(1);
  pCard->SetCardType(nType);
  pCard->SetCardClass(kFwNoCard);
  pCards->AddCard(pCard);
  // Looked up again instead of returning pCard, so the caller gets the entry the manager holds.
  return pCards->FindCard(nSlot, nType);
}

// Joins the module name and the descriptions of its fitted options into the node's caption: a
// module "A" with options "-x" and "-y" reads "A-x-y". Options without a definition are passed
// over. An empty slot or an undefined module gives one space, not an empty string.
CString CStravelFirmwarePage::ModuleTypeText(const CNX_AltrivonMatrixCard* pCard) const {
  const CStravelModuleHelper* pHelper = Helper();
  const CStravelModule* pModule = pCard && pCard->GetCardClass() != kFwNoCard && pHelper
                                      ? pHelper->FindModule(pCard->GetCardClassID())
                                      : nullptr;
  if (!pModule) return " ";
  CString text = pModule->GetName();
  if (pModule->GetSupportOptions() != 0) {
    CWordArray options;
    pCard->GetPluginOptions(options);
    for (INT_PTR i = 0; i < options.GetSize(); ++i) {
      const CStravelSubmodule* pSub = pHelper->FindSubmodule(options[i]);
      if (pSub) text += pSub->GetDescription();
    }
  }
  return text;
}

// Makes the tip of a slot. The covered half of an output pair gets none, and an empty slot reads
// by its place counted from one, so slot 0 is "Slot 1". A card gets its type, version and any
// marks that it does not suit the frame.
CString CStravelFirmwarePage::FormatSlotLabel(const CNX_AltrivonMatrixCard* pCard, const CString& strType,
                                              bool bOutput) const {
  CString text;
  if (!pCard) return text;
  if (bOutput && pCard->GetBackPanelFlags() == slotmap::kPairCovered) return text;
  const int type = pCard->GetCardType();
  if (pCard->GetCardClass() == kFwNoCard || (type != CStravelRouter::kInputCard && type != CStravelRouter::kOutputCard)) {
    text.Format("Slot %d", pCard->GetSlot() + 1);
    return text;
  }
  CString shown = strType;
  // ModuleTypeText answers a single space for an undefined module; trimmed, it becomes empty, and
  // the tip then starts with the version instead of a blank line.
  shown.Trim();
  if (shown.IsEmpty())
    text.Format("Version: %d.%d", pCard->GetVersionMajor(), pCard->GetVersionMinor());
  else
    text.Format("%s\nVersion: %d.%d", shown.GetString(), pCard->GetVersionMajor(), pCard->GetVersionMinor());
  if (pCard->IsIncompatible()) text += "\nIs incompatible with current version";
  if (pCard->IsRestricted()) text += "\nCannot be used in current frame";
  return text;
}

// Makes one entry for each I/O slot of the frame, including those scrolled out of view. The slot
// number is the entry's value, which OnAssign later reads back to find the card.
void CStravelFirmwarePage::BuildInputNodes(CRNodeListData& list) {
  const CStravelModuleHelper* pHelper = Helper();
  for (int slot = 0; slot < m_layout.nIOSlots; ++slot) {
    CNX_AltrivonMatrixCard* pCard = DetectedCard(slot, CStravelRouter::kInputCard);
    auto* d = new CRNodeData;
    d->m_nValue = slot;
    d->m_strCaption = ModuleTypeText(pCard);
    d->m_strTip = FormatSlotLabel(pCard, d->m_strCaption, false);
    d->m_strName = pCard->GetCardClassDescr();
    const CStravelModule* pModule =
        pCard->GetCardClass() != kFwNoCard && pHelper ? pHelper->FindModule(pCard->GetCardClassID()) : nullptr;
    // This flag needs a definition, while the two marks below need just a card, so a module the
    // definitions lack can still be shown as incompatible or restricted.
    if (pModule) d->m_byImageFlags = 0x01;
    if (pCard->GetCardClass() != kFwNoCard) {
      if (pCard->IsIncompatible()) d->m_byImageFlags |= 0x04;
      if (pCard->IsRestricted()) d->m_byImageFlags |= 0x08;
    }
    // A card whose class has no definition, or whose definition has the upgrade switch off, cannot
    // be selected for an upgrade.
    d->m_nSelectable = pModule && pModule->GetUpgrade() != 0 ? 1 : 0;
    list.Add(d);
  }
}

// Works like the input builder, but an output module can take several slots. The layout state
// tells them apart: 1 is the module of a pair, 2 its covered half, 3 and up the companion slots of
// a multiviewer and 6 its main module.
void CStravelFirmwarePage::BuildOutputNodes(CRNodeListData& list) {
  const CStravelModuleHelper* pHelper = Helper();
  // Both stay -1 without a helper. The tests below ask for an id above 0, so no card is then taken
  // for a multiviewer.
  int mode1 = -1, mode0 = -1;
  if (pHelper) pHelper->FindMultiviewerModules(mode1, mode0);
  // Numbers the companion slots in turn. Three of them at slots 0 to 2 get states 3, 4 and 5; the
  // main module at slot 3 gets 6 and sets the count back to 3 for the next group.
  int running = 3;
  for (int slot = 0; slot < m_layout.nIOSlots; ++slot) {
    CNX_AltrivonMatrixCard* pCard = DetectedCard(slot, CStravelRouter::kOutputCard);
    auto* d = new CRNodeData;
    d->m_nValue = slot;
    d->m_strCaption = ModuleTypeText(pCard);
    d->m_strName = pCard->GetCardClassDescr();
    const bool hasCard = pCard->GetCardClass() != kFwNoCard;
    const CStravelModule* pModule = hasCard && pHelper ? pHelper->FindModule(pCard->GetCardClassID()) : nullptr;
    if (pModule) d->m_byImageFlags = 0x01;
    if (hasCard) {
      if (pCard->IsIncompatible()) d->m_byImageFlags |= 0x04;
      if (pCard->IsRestricted()) d->m_byImageFlags |= 0x08;
    }
    d->m_nSelectable = pModule && pModule->GetUpgrade() != 0 ? 1 : 0;
    const int module = pCard->GetCardClassID();
    if (pCard->GetBackPanelFlags() == slotmap::kPairModule) {
      d->m_nLayoutState = 1;
    } else if (pCard->GetBackPanelFlags() == slotmap::kPairCovered) {
      // The covered half of a pair goes with the module beside it.
      d->m_nLayoutState = 2;
      d->m_strCaption = " ";
      d->m_byImageFlags = 0;
      // The module of a pair sits one slot above its covered half: if slot 4 is covered, the card
      // in slot 5 decides whether the node can be selected. UnselectSlotNodes steps back the other
      // way.
      const CNX_AltrivonMatrixCard* pNext = m_pFrame->GetDetectedCards()->FindCard(slot + 1, CStravelRouter::kOutputCard);
      const CStravelModule* pNextModule =
          pNext && pNext->GetCardClass() != kFwNoCard && pHelper ? pHelper->FindModule(pNext->GetCardClassID()) : nullptr;
      d->m_nSelectable = pNextModule && pNextModule->GetUpgrade() != 0 ? 1 : 0;
    } else if (hasCard && mode1 > 0 && module == mode1) {
      d->m_nLayoutState = 6;
      d->m_strCaption = fw::kMultiviewerRow;
      running = 3;
    } else if (hasCard && mode0 > 0 && module == mode0) {
      d->m_nLayoutState = running++;
      // Caption and image are blanked because the group is shown by the node of its main module.
      d->m_strCaption = " ";
      d->m_byImageFlags = 0;
    }
    // Made last, because the branches above may have replaced the caption that the tip is built
    // from.
    d->m_strTip = FormatSlotLabel(pCard, d->m_strCaption, true);
    list.Add(d);
  }
}

void CStravelFirmwarePage::BuildXpointNodes(CRNodeListData& list) {
  CWordArray present;
  CStravelXpointCardMng* pCards = m_pFrame->GetXpointCardManager();
  // The flags are indexed by slot. Without a card manager the array stays empty and each entry
  // below is left blank.
  if (pCards) pCards->GetPresentFlags(present);
  for (int slot = 0; slot < m_layout.nXpointSlots; ++slot) {
    auto* d = new CRNodeData;
    d->m_nValue = slot;
    if (slot < present.GetSize() && present[slot] == 1) {
      d->m_strCaption.Format("X\nP\nT\n\n%d\n\n", slot + 1);
      d->m_byImageFlags = 0x01;
      d->m_nSelectable = 1;
      // pCards cannot be null here, since a slot is marked present only in an array the manager
      // has filled.
      const CStravelXpointCard* pCard = pCards->FindCardBySlot(slot);
      if (pCard) {
        // This name is more than display text: OnAssign uses it to find the crosspoint's
        // definition and its 3G packages.
        d->m_strName = m_pSheet ? m_pSheet->GetXpointCardDevice(slot) : CString();
        d->m_strTip.Format("%s\nVersion: %d.%d", d->m_strName.GetString(), pCard->GetVersionMajor(),
                           pCard->GetVersionMinor());
        if (pCard->IsIncompatible()) d->m_byImageFlags |= 0x04;
        if (pCard->IsRestricted()) d->m_byImageFlags |= 0x08;
      } else {
        d->m_strTip.Format("Crosspoint Slot %d", slot + 1);
      }
    }
    list.Add(d);
  }
}

// Besides the nodes this works out the highest resource card version and how many such cards are
// present. StartUpgrade needs both for its version rules and for the choice of script. They are
// reset first so that a second build does not add to the old count.
void CStravelFirmwarePage::BuildControlNodes(CRNodeListData& list) {
  const CStravelModuleHelper* pHelper = Helper();
  m_nHighestResource = 0;
  m_nResourceCount = 0;
  const bool small = m_nSizeCode == 9;
  const FwControlNode* nodes = small ? kFwSmallControls : kFwLargeControls;
  const int count = small ? 8 : 12;
  for (int i = 0; i < count; ++i) {
    const FwControlNode& n = nodes[i];
    auto* d = new CRNodeData;
    d->m_nValue = n.number;
    d->m_strCaption = n.type;
    const int version = m_pSheet ? m_pSheet->GetControlCardVersion(n.number) : 0;
    d->m_strName = m_pSheet ? m_pSheet->GetControlCardDevice(n.number) : CString();
    const bool spacer = CString(n.type) == " ";
    // The sheet answers version 0 for a card missing from its table, so a version of at least 1 is
    // the sign that the module is there.
    if (version >= 1 && !spacer) {
      d->m_byImageFlags = 0x01;
      // The high byte is the major and the low byte the minor version, so 0x030A reads 3.10.
      d->m_strTip.Format("%s\nVersion: %d.%d", d->m_strName.GetString(), (version >> 8) & 0xFF, version & 0xFF);
      d->m_nSelectable = 1;
      if (n.needsDefinition) {
        const CStravelModule* pModule =
            pHelper ? pHelper->FindModuleByName(n.definitionByDetectedName ? d->m_strName.GetString() : n.type) : nullptr;
        // Replaces the plain presence rule set just above: the module stays selectable only if its
        // definition exists and allows an upgrade.
        d->m_nSelectable = pModule && pModule->GetUpgrade() != 0 ? 1 : 0;
      }
    } else {
      d->m_strTip = n.type;
    }
    // Goes by the type text of the table, not the detected name. An absent card brings version 0,
    // which cannot raise the highest version and is not counted.
    if (FwSame(n.type, fw::kResourceModule)) {
      m_nHighestResource = std::max(m_nHighestResource, version);
      if (version >= 1) ++m_nResourceCount;
    }
    list.Add(d);
  }
}

void CStravelFirmwarePage::BindColumns() {
  // One scroll position is 16 I/O slots and one crosspoint row. At position 1 the numbers start at
  // 17, and inputs, outputs and crosspoints must move with them or the rows would not line up. The
  // control column stays at its start.
  m_pNumbers->SetFirstNumber(m_nScrollPos * 16 + 1);
  m_pInputs->ScrollTo(m_nScrollPos * 16);
  m_pOutputs->ScrollTo(m_nScrollPos * 16);
  m_pXpoints->ScrollToRow(m_nScrollPos);
  m_pControls->ScrollTo(0);
  RedrawColumns();
}

void CStravelFirmwarePage::RedrawColumns() {
  // A slot reads its place with its module, as on the other pages of slots.
  CStravelSlotMap::NameColumn(m_pInputs->GetListData(), 1);
  CStravelSlotMap::NameColumn(m_pOutputs->GetListData(), 2);
  CStravelSlotMap::NameColumn(m_pXpoints->GetListData(), 3);
  for (CRNodeListContainer* p : {m_pInputs.get(), m_pOutputs.get(), static_cast<CRNodeListContainer*>(m_pXpoints.get()),
                                 static_cast<CRNodeListContainer*>(m_pControls.get())}) {
    // Carries the node data over to the buttons before painting. Code that changes selection in
    // the data alone, as UnselectSlotNodes does, depends on this call to make the change visible.
    p->RefreshAllTexts();
    p->UpdateAllImages();
    p->ApplyLayoutAll();
    p->RedrawAll();
  }
}

BOOL CStravelFirmwarePage::OnSetActive() {
  // The folder scan waits until the page is first shown and is not repeated. The folder paths are
  // set here as well, so OnAssign, OnChangeFirmware and StartUpgrade depend on the page having
  // been active once.
  if (m_bFirstActivation && m_pFrame) {
    m_bFirstActivation = false;
    m_strProgramFolder = GetDataDir();
    m_strFirmwareFolder = m_strProgramFolder + "/Firmware";
    m_strUpgradeFolder = m_strProgramFolder + "/Upgrade";
    m_strConfigPath = m_strUpgradeFolder + "/sv-firmware.xml";
    m_strTempFolder = m_strProgramFolder + "/TEFirmware";
    if (CStravelModuleHelper* pHelper = Helper()) fw::ScanFirmwarePackages(m_strFirmwareFolder, *pHelper);
    UpdateButtons();
  }
  return CPropertyPage::OnSetActive();
}

void CStravelFirmwarePage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  // Applies when data is being saved, and just to the page the user can see; a hidden page leaves
  // the OK flag for the visible one.
  if (!pDX->m_bSaveAndValidate || !IsWindowVisible() || !m_pSheet) return;
  if (!m_pSheet->IsEditing() || !m_pSheet->IsOkPressed()) return;
  // Cleared before the check, so one press of OK runs the matrix check once and a refused OK
  // leaves no flag behind for the next exchange.
  m_pSheet->ClearOkPressed();
  CString message;
  if (!m_pSheet->ValidateMatrixRows(message)) {
    ShowMessageBox(this, message, kInvalidData, MB_OK | MB_ICONWARNING);
    m_pList->SetFocus();
    // Fail ends the exchange, so the message and the focus change come before it.
    pDX->Fail();
  }
}

// ---------------------------------------------------------------------------
// Nodes

CRNodeListContainer* CStravelFirmwarePage::Column(int nColumn) const {
  // The list and kFwNone have no nodes and give null, which callers passing a column number from
  // outside must expect.
  switch (nColumn) {
    case kFwInputs: return m_pInputs.get();
    case kFwOutputs: return m_pOutputs.get();
    case kFwXpoints: return m_pXpoints.get();
    case kFwControls: return m_pControls.get();
    default: return nullptr;
  }
}

// Takes both the clicks of node buttons and the commands of the two context menus. Each column
// owns the ids from its first number up to first plus count, the end excluded, so a column that
// grows must not run into the next column's ids.
BOOL CStravelFirmwarePage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const struct {
    int first;
    CRNodeListContainer* column;
    UINT message;
  } ranges[] = {{kInputFirst, m_pInputs.get(), WM_INPUT_NODE},
                {kOutputFirst, m_pOutputs.get(), WM_OUTPUT_NODE},
                {kXpointFirst, m_pXpoints.get(), WM_XPOINT_NODE},
                {kControlFirst, m_pControls.get(), WM_CONTROL_NODE}};
  for (const auto& r : ranges)
    if (id >= r.first && id < r.first + r.column->GetCount()) {
      // Posted so that the click is handled after the button's own notification has returned; the
      // handler redraws these same buttons.
      PostMessage(r.message, static_cast<WPARAM>(id), 0);
      return TRUE;
    }
  switch (id) {
    case ID_ASSIGN: OnAssign(); return TRUE;
    case ID_UNSELECT_ALL: OnUnselectAll(); return TRUE;
    case ID_UNSELECT:
      if (m_pMenuNode) {
        // A layout state above 0 means the output is part of a module over several slots, so its
        // other slots are released along with it.
        if (m_nMenuContext == kFwOutputs && m_pMenuNode->GetLayoutState() > 0)
          m_pOutputs->SetSelectedPair(m_pMenuNode->GetNumber(), 0);
        m_pMenuNode->SetSelected(0);
        RedrawColumns();
      }
      return TRUE;
    case ID_CHANGE_FIRMWARE: OnChangeFirmware(); return TRUE;
    default: break;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

// Gives nMode to the nodes that form one unit with pNode: the other slots of a wide output module,
// and the resource cards beside a resource card. It does not set pNode itself.
void CStravelFirmwarePage::SelectWithPartners(int nColumn, CRNodeContainer* pNode, int nMode) {
  if (!pNode) return;
  if (nColumn == kFwOutputs && pNode->GetLayoutState() > 0) m_pOutputs->SetSelectedPair(pNode->GetNumber(), nMode);
  const CRNodeData* d = pNode->GetNodeData();
  if (nColumn == kFwControls && d && pNode->IsSelectable() && FwSame(d->m_strName, fw::kResourceModule)) {
    // The resource cards go together.
    for (int offset : {-1, 1}) {
      CRNodeContainer* other = m_pControls->GetNodeByNumber(pNode->GetNumber() + offset);
      const CRNodeData* od = other ? other->GetNodeData() : nullptr;
      // A neighbour joins only if it can be selected and was itself detected as a resource card,
      // so other modules next to the pair keep their state.
      if (od && other->IsSelectable() && FwSame(od->m_strName, fw::kResourceModule)) other->SetSelected(nMode);
    }
  }
}

void CStravelFirmwarePage::ClearColumns(int nExcept) {
  // Passing a column spares that one; kFwNone matches none of the four, so it clears them all.
  for (int column : {kFwInputs, kFwOutputs, kFwXpoints, kFwControls})
    if (column != nExcept) Column(column)->DeselectAll(TRUE);
}

void CStravelFirmwarePage::OnNodeClicked(int nColumn, UINT nId) {
  CRNodeListContainer* column = Column(nColumn);
  if (!column) return;
  // Shift and Ctrl leave the other columns alone, so a selection can span inputs, outputs,
  // crosspoints and control modules, and OnAssign takes them together. A plain click starts over
  // and clears the other columns.
  if (GetKeyState(VK_SHIFT) < 0) {
    column->ClickNode(static_cast<int>(nId), 16, 1);
  } else if (GetKeyState(VK_CONTROL) < 0) {
    column->ClickNode(static_cast<int>(nId), 17, 2);
  } else {
    column->ClickNode(static_cast<int>(nId), 0, 1);
    ClearColumns(nColumn);
  }
  CRNodeContainer* node = column->GetNodeByNumber(static_cast<int>(nId));
  // Partners copy the state the click left behind, so a Ctrl click that turns one half off turns
  // the other half off too.
  if (node) SelectWithPartners(nColumn, node, node->IsSelected());
  RedrawColumns();
}

CRNodeContainer* CStravelFirmwarePage::FindNode(CWnd* pWnd, int* pColumn) const {
  if (!pWnd) return nullptr;
  for (int kind : {kFwControls, kFwOutputs, kFwInputs, kFwXpoints}) {
    CRNodeListContainer* column = Column(kind);
    for (int i = 0; column && i < column->GetCount(); ++i) {
      CRNodeContainer* node = column->GetNode(i);
      CWnd* button = node ? node->GetButton() : nullptr;
      if (!button) continue;
      // The window may be the node's button or a direct child of it. pColumn is written only when
      // a node is found.
      if (button == pWnd || (button->GetSafeHwnd() && pWnd->GetParent() == button)) {
        if (pColumn) *pColumn = kind;
        return node;
      }
    }
  }
  return nullptr;
}

// Looks for the target in steps: the list first, then the window the message names, then the child
// window under the pointer, and last the node rectangles.
void CStravelFirmwarePage::OnContextMenu(CWnd* pWnd, CPoint pos) {
  CPoint client = pos;
  ScreenToClient(&client);
  CWnd* pUnder = ChildWindowFromPoint(client);
  const bool onList = pWnd == m_pList.get() || pUnder == m_pList.get() ||
                      (pWnd && pWnd->GetParent() == m_pList.get());
  if (onList) {
    // m_pFocused is set by OnListRowClicked and is null when no row was selected, in which case
    // there is nothing to change firmware for.
    if (!m_pFocused) return;
    m_nMenuContext = kFwList;
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_CHANGE_FIRMWARE, "Change Firmware...");
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pos.x, pos.y, this);
    return;
  }
  int column = kFwNone;
  CRNodeContainer* node = FindNode(pWnd, &column);
  if (!node) node = FindNode(pUnder, &column);
  if (!node) {
    // The group box around the control column lies under its nodes.
    for (int kind : {kFwControls, kFwOutputs, kFwInputs, kFwXpoints}) {
      CRNodeListContainer* c = Column(kind);
      // The rectangles and pos are both in screen coordinates, so they can be compared directly.
      // Nodes without a window are passed over.
      for (int i = 0; !node && i < c->GetCount(); ++i)
        if (CRNodeContainer* n = c->GetNode(i); n && n->IsCreated() && n->GetWindowRect().PtInRect(pos)) {
          node = n;
          column = kind;
        }
      if (node) break;
    }
  }
  if (!node || !node->GetNodeData() || !node->IsSelectable()) return;
  // Kept for OnCommand, where Unselect acts on this node and column after the menu has closed.
  m_pMenuNode = node;
  m_nMenuContext = column;
  // A right click on a selected node keeps the whole selection, so Assign can take many modules at
  // once. On an unselected node it first makes that node and its partners the sole selection.
  if (!node->IsSelected()) {
    ClearColumns(kFwNone);
    node->SetSelected(1);
    SelectWithPartners(column, node, 1);
    RedrawColumns();
  }
  const bool any = Column(column)->HasSelection() != 0;
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING | (node->IsSelected() ? 0 : MF_GRAYED), ID_UNSELECT, "Unselect");
  menu.AppendMenu(MF_STRING | (any ? 0 : MF_GRAYED), ID_UNSELECT_ALL, "Unselect All");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING | (any ? 0 : MF_GRAYED), ID_ASSIGN, "Assign");
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pos.x, pos.y, this);
}

void CStravelFirmwarePage::OnUnselectAll() {
  ClearColumns(kFwNone);
  RedrawColumns();
}

void CStravelFirmwarePage::ScrollBy(UINT nCode, UINT nThumb) {
  if (m_nSizeCode != 8 || !m_pScrollBar) return;
  // A step that ends where it began, such as one past either end, returns before the columns are
  // bound and painted again.
  const int pos = CStravelSlotMap::StepScrollPosition(m_nScrollPos, nCode, nThumb, 2, 2);
  if (pos == m_nScrollPos) return;
  m_nScrollPos = pos;
  m_pScrollBar->SetScrollPos(pos, TRUE);
  BindColumns();
  m_pList->SetFocus();
}

void CStravelFirmwarePage::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (pScrollBar && pScrollBar == m_pScrollBar.get()) {
    ScrollBy(nSBCode, nPos);
    return;
  }
  CPropertyPage::OnVScroll(nSBCode, nPos, pScrollBar);
}

// ---------------------------------------------------------------------------
// Rows

int CStravelFirmwarePage::AddRow(LPCTSTR lpszName, int nKind, int nSlot, int nVersion, int nNewVersion,
                                 LPCTSTR lpszSuffix, const CStringArray& files) {
  auto* row = new CMatrixDisplayInfo;
  row->SetName(lpszName);
  // The counter only rises, here and in BuildWorkingList, so the id of a deleted row is not handed
  // out again.
  row->SetRowID(m_nRowCounter++);
  row->SetItemKind(nKind);
  row->SetSlot(nSlot);
  row->SetVersion(nVersion);
  row->SetNewVersion(nNewVersion);
  row->SetNewVersionSuffix(lpszSuffix);
  FwCopyFiles(files, row->GetFileList());
  return m_pList->AddInfo(row, TRUE);
}

// A module without a definition still gets a row, with new version 0 and no files. StartUpgrade
// then names it as lacking a package, where leaving it out would hide it.
void CStravelFirmwarePage::AddRowFromModule(LPCTSTR lpszName, int nKind, int nSlot, int nVersion,
                                            const CString& strDefinition) {
  CStravelModuleHelper* pHelper = Helper();
  const CStravelModule* pModule = pHelper ? pHelper->FindModuleByName(strDefinition) : nullptr;
  CStringArray files;
  if (pModule) pModule->GetFirmwareFileList(files);
  AddRow(lpszName, nKind, nSlot, nVersion, pModule ? pModule->GetFirmwareVersion() : 0,
         pModule ? pModule->GetFirmwareFile().GetString() : "", files);
}

// Adds one list row for each selected module, inputs first, then outputs, crosspoints and control
// modules. The package normally comes from the module's definition. Modules with fitted options
// are searched for in the firmware folder instead, and 3G crosspoints may need a package in
// between.
void CStravelFirmwarePage::OnAssign() {
  CStravelModuleHelper* pHelper = Helper();
  if (!pHelper || !m_pFrame) return;
  std::vector<CString> folderFiles;
  // The folder is listed at most once in a call, and not at all unless a module with options is
  // selected.
  bool bListed = false;
  // Inputs, then outputs.
  for (int side : {CStravelRouter::kInputCard, CStravelRouter::kOutputCard}) {
    CRNodeListContainer& column = side == CStravelRouter::kInputCard ? *m_pInputs : *m_pOutputs;
    CWordArray slots;
    column.GetSelectedValues(slots);
    for (INT_PTR i = 0; i < slots.GetSize(); ++i) {
      const int slot = slots[i];
      const CNX_AltrivonMatrixCard* pCard = m_pFrame->GetDetectedCards()->FindCard(slot, side);
      if (!pCard) continue;
      const CStravelModule* pModule = pHelper->FindModuleByName(pCard->GetCardClassDescr());
      const int kind = side == CStravelRouter::kInputCard ? kInputRow : kOutputRow;
      if (side == CStravelRouter::kOutputCard) {
        // A covered half and the companion slots of a multiviewer get no row, since the module
        // they belong to is listed for them. BuildWorkingList makes the companions' rows when the
        // upgrade starts.
        if (pCard->GetBackPanelFlags() == slotmap::kPairCovered) continue;
        if (pModule && pModule->GetMode() == 0) continue;
      }
      if (!pModule) {
        // A module the definitions lack is listed by its detected name,
        // without a package, so the missing-package message names it.
        AddRow(pCard->GetCardClassDescr(), kind, slot, pCard->GetVersion(), 0, "", CStringArray());
        continue;
      }
      CString name = pModule->GetName();
      bool bOptions = false;
      // bOptions turns true only when a fitted option has a definition. A module that supports
      // options but has none fitted takes the plain route and uses its own package.
      if (pModule->GetSupportOptions() != 0) {
        CWordArray options;
        pCard->GetPluginOptions(options);
        for (INT_PTR o = 0; o < options.GetSize(); ++o)
          if (const CStravelSubmodule* pSub = pHelper->FindSubmodule(options[o])) {
            name += pSub->GetDescription();
            bOptions = true;
          }
      }
      // Replaces the name together with any option text added above. BuildWorkingList recognises
      // the row by this exact name when it splits it up.
      if (side == CStravelRouter::kOutputCard && pModule->GetMode() == 1) name = fw::kMultiviewerRow;
      if (bOptions) {
        if (!bListed) {
          folderFiles = CScanPath::ListFiles(m_strFirmwareFolder);
          bListed = true;
        }
        int version = 0;
        CString suffix, file;
        CStringArray files;
        // If nothing is found the file list stays empty, which is enough for StartUpgrade to
        // report the row as missing its package.
        if (fw::FindNewestPackage(folderFiles, name, version, suffix, file)) files.Add(file);
        AddRow(name, kind, slot, pCard->GetVersion(), version, suffix, files);
      } else if (name == fw::kMultiviewerRow) {
        // The combined package: the definitions of both multiviewer modules.
        const CStravelModule* pMain = pHelper->FindModuleByName(fw::kMultiviewerMain);
        // The main module's definition is used if it has a firmware version, else that of the
        // companion slots. With neither, the row gets version 0 and no files.
        const CStravelModule* pSource = pMain && pMain->GetFirmwareVersion() != 0
                                            ? pMain
                                            : pHelper->FindModuleByName(fw::kMultiviewerSlot);
        CStringArray files;
        if (pSource) pSource->GetFirmwareFileList(files);
        AddRow(name, kind, slot, pCard->GetVersion(), pSource ? pSource->GetFirmwareVersion() : 0,
               pSource ? pSource->GetFirmwareFile().GetString() : "", files);
      } else {
        CStringArray files;
        pModule->GetFirmwareFileList(files);
        AddRow(name, kind, slot, pCard->GetVersion(), pModule->GetFirmwareVersion(), pModule->GetFirmwareFile(), files);
      }
    }
  }
  // Crosspoint slots.
  CWordArray xpoints;
  m_pXpoints->GetSelectedValues(xpoints);
  CStravelXpointCardMng* pXpointCards = m_pFrame->GetXpointCardManager();
  for (INT_PTR i = 0; i < xpoints.GetSize(); ++i) {
    const int slot = xpoints[i];
    const CRNodeData* d = m_pXpoints->FindNodeByValue(slot);
    const CStravelXpointCard* pCard = pXpointCards ? pXpointCards->FindCardBySlot(slot) : nullptr;
    if (!d || !pCard) continue;
    const CString name = d->m_strName.IsEmpty() ? CString("SV-XP") : d->m_strName;
    const int current = pCard->GetVersion();
    const CStravelModule* pModule = pHelper->FindModuleByName(name);
    int version = pModule ? pModule->GetFirmwareVersion() : 0;
    CString suffix = pModule ? pModule->GetFirmwareFile() : CString();
    CStringArray files;
    if (pModule) pModule->GetFirmwareFileList(files);
    if (name.Find("3G") >= 0 || name.Find("3g") >= 0) {
      // 3G crosspoint versions fall into two families: 2.0 and 3.x are the old one, 2.3 and
      // anything from 4.0 up the new one. A version such as 2.1 is in neither and keeps the
      // package of its definition.
      const bool currentOld = current == 0x0200 || (current >> 8) == 3;
      const bool currentNew = current == 0x0203 || current >= 0x0400;
      const bool definitionNew = version == 0x0203 || version >= 0x0400;
      const bool definitionOld = version == 0x0200 || (version >> 8) == 3;
      CString wanted;
      int wantedVersion = 0;
      // Changing family goes through a package in between. A card on 3.2 (0x0302) with a 4.1
      // definition gets the _3_0 package and 0x0300 as new version; a card on 4.1 with a 3.2
      // definition gets _4_0 and 0x0400. Within a family the definition's package stands.
      if (currentOld && definitionNew) {
        wanted = m_strFirmwareFolder + "/" + name + "_3_0.zip";
        wantedVersion = 0x0300;
      } else if (currentNew && definitionOld) {
        wanted = m_strFirmwareFolder + "/" + name + "_4_0.zip";
        wantedVersion = 0x0400;
      }
      if (!wanted.IsEmpty()) {
        // The definition's files and suffix are dropped first, so that the row cannot pair the new
        // target version with the wrong package.
        files.RemoveAll();
        suffix.Empty();
        version = wantedVersion;
        std::error_code ec;
        // The error_code form answers false on failure instead of throwing. Without the file the
        // version becomes 0, so the row is reported as missing and not upgraded straight across.
        if (fs::exists(wanted.GetString(), ec)) files.Add(wanted);
        else version = 0;
      }
    }
    AddRow(name, kXpointRow, slot, current, version, suffix, files);
  }
  // Control modules.
  CWordArray controls;
  m_pControls->GetSelectedValues(controls);
  for (INT_PTR i = 0; i < controls.GetSize(); ++i) {
    const int number = controls[i];
    const CRNodeData* d = m_pControls->FindNodeByValue(number);
    if (!d) continue;
    // The detected name comes first, as the definitions are searched by it; the type text of the
    // table stands in when the snapshot gave none.
    const CString name = d->m_strName.IsEmpty() ? d->m_strCaption : d->m_strName;
    // The kind steers later steps: resource rows are deleted and upgraded together and have a
    // version rule of their own, and the control kinds all lead UnselectSlotNodes to the control
    // column.
    const int kind = FwSame(name, fw::kResourceModule) ? kResourceRow
                     : FwSame(name, "SV-HS-OM")        ? kHsOmRow
                     : FwSame(name, "SV-ALARM")        ? kAlarmRow
                                                       : kControlRow;
    AddRowFromModule(name, kind, number, m_pSheet ? m_pSheet->GetControlCardVersion(number) : 0, name);
  }
  UpdateButtons();
}

std::vector<CMatrixDisplayInfo*> CStravelFirmwarePage::Rows(bool bSelectedOnly) const {
  // The pointers are to the rows the list itself holds, in list order, so they must not be used
  // once DeleteRow has removed the row.
  std::vector<CMatrixDisplayInfo*> rows;
  for (int i = 0; i < m_pList->GetItemCount(); ++i) {
    if (bSelectedOnly && (m_pList->GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) == 0) continue;
    if (auto* p = reinterpret_cast<CMatrixDisplayInfo*>(m_pList->GetItemData(i))) rows.push_back(p);
  }
  return rows;
}

// Gives the selected rows another package. The chosen files are all checked before anything is
// written, so a refused or cancelled choice leaves rows and definitions as they were. The
// definition is changed along with the rows, so a later Assign of the same module picks up the new
// package.
void CStravelFirmwarePage::OnChangeFirmware() {
  const std::vector<CMatrixDisplayInfo*> selected = Rows(true);
  if (selected.empty()) return;
  const CMatrixDisplayInfo& first = *selected.front();
  for (const CMatrixDisplayInfo* row : selected)
    if (!FwSame(row->GetName(), first.GetName())) {
      ShowMessageBox(this, "Please select modules of same type.", kFwSelectCaption, MB_OK);
      return;
    }
  const CString rowName = first.GetName();
  // The dialog starts where the first row's present package lies, or in the firmware folder if it
  // has none.
  CString folder = m_strFirmwareFolder;
  if (!first.GetFileList().empty())
    folder = CString(fs::path(first.GetFileList().front().GetString()).parent_path().string().c_str());
  CStravelModuleHelper* pHelper = Helper();
  std::vector<CStravelModule*> definitions;
  if (pHelper) {
    // The combined module is described by two definitions. Both are updated, because OnAssign may
    // read the package from either one.
    if (FwSame(rowName, fw::kCombinedModule)) {
      for (LPCTSTR name : {fw::kMultiviewerMain, fw::kMultiviewerSlot})
        if (CStravelModule* p = fw::FindModule(*pHelper, name)) definitions.push_back(p);
    } else if (CStravelModule* p = fw::FindModule(*pHelper, rowName)) {
      definitions.push_back(p);
    }
  }
  CString title;
  title.Format("Get Firmware File for %s", rowName.GetString());
  CFileDialog dialog(TRUE, "zip", nullptr, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST,
                     "Compressed Files (*.zip)|*.zip||", this);
  dialog.m_ofn.lpstrTitle = title;
  dialog.m_ofn.lpstrInitialDir = folder;
  if (dialog.DoModal() != IDOK) return;
  std::vector<CString> chosen;
  for (POSITION pos = dialog.GetStartPosition(); pos != nullptr;) chosen.push_back(dialog.GetNextPathName(pos));
  const bool b3G = first.GetItemKind() == kXpointRow && (rowName.Find("3G") >= 0 || rowName.Find("3g") >= 0);
  const int current = first.GetVersion();
  bool bRefused = false;
  std::vector<fw::PackageName> names;
  for (const CString& path : chosen) {
    fw::PackageName name;
    // The file name must parse as a package and name the same module as the row; the 3G rule below
    // is tried just for names that pass.
    bool bFits = fw::ParsePackageName(path, name) && FwSame(name.module, rowName);
    if (bFits && b3G) {
      const int major = (name.version >> 8) & 0xFF;
      // Keeps a 3G crosspoint within its version family. A card on 3.2 refuses a 4.1 package,
      // since its major is 4, and also 2.3; a card on 2.3 or from 4.0 up refuses 3.x and 2.0. A
      // card in neither family takes any version.
      if (current == 0x0200 || (current >> 8) == 3)
        bFits = !(major == 4 || name.version == 0x0203);
      else if (current == 0x0203 || current >= 0x0400)
        bFits = !(major == 3 || name.version == 0x0200);
    }
    if (!bFits) {
      CString text;
      text.Format(kFwCannotUse, fw::FileNameOf(path).GetString(), rowName.GetString());
      ShowMessageBox(this, text, kFwSelectCaption, MB_OK);
      bRefused = true;
      // The loop goes on after a refusal so that each unfit file is named to the user; a single
      // refusal still cancels the whole change below.
      continue;
    }
    names.push_back(name);
  }
  if (bRefused || names.empty()) return;
  const int version = names.front().version;
  const CString suffix = names.back().suffix;
  CStringArray files;
  for (const CString& path : chosen) files.Add(path);
  for (CStravelModule* p : definitions) {
    p->SetFirmwareVersion(version);
    p->SetFirmwareFile(suffix);
    p->SetFirmwareFileList(files);
  }
  for (CMatrixDisplayInfo* row : selected) {
    // Rows with a definition read the package back from it, so the two agree. A module the
    // definitions lack takes the chosen files directly.
    if (!definitions.empty()) {
      CStringArray defined;
      definitions.front()->GetFirmwareFileList(defined);
      row->SetNewVersion(definitions.front()->GetFirmwareVersion());
      row->SetNewVersionSuffix(definitions.front()->GetFirmwareFile());
      FwCopyFiles(defined, row->GetFileList());
    } else {
      row->SetNewVersion(version);
      row->SetNewVersionSuffix(suffix);
      FwCopyFiles(files, row->GetFileList());
    }
  }
  m_pList->RefreshColumn(kMatrixColNewVersion);
}

// Clears the selection of a row's node and of the slots its module covers. For a pair that is the
// slot before; for a multiviewer in slot 7 it is slots 4, 5 and 6 as well. It changes the node
// data alone, so the caller must call RedrawColumns afterwards.
void CStravelFirmwarePage::UnselectSlotNodes(const CMatrixDisplayInfo& row) {
  const int slot = row.GetSlot();
  CWordArray slots;
  slots.Add(static_cast<WORD>(slot));
  CRNodeListContainer* column = nullptr;
  switch (row.GetItemKind()) {
    case kOutputRow: {
      column = m_pOutputs.get();
      const CNX_AltrivonMatrixCard* pOwn =
          m_pFrame ? m_pFrame->GetDetectedCards()->FindCard(slot, CStravelRouter::kOutputCard) : nullptr;
      const CStravelModuleHelper* pHelper = Helper();
      const CStravelModule* pModule = pOwn && pHelper ? pHelper->FindModule(pOwn->GetCardClassID()) : nullptr;
      if (pOwn && pOwn->GetBackPanelFlags() == slotmap::kPairModule && slot > 0) {
        slots.Add(static_cast<WORD>(slot - 1));
      } else if (pModule && pModule->GetMode() == 1) {
        for (int s = slot - 3; s < slot; ++s)
          if (s >= 0) slots.Add(static_cast<WORD>(s));
      }
      break;
    }
    case kInputRow: column = m_pInputs.get(); break;
    case kXpointRow: column = m_pXpoints.get(); break;
    // Resource, alarm and the other control rows share one column, where a row's slot is the
    // control number.
    default: column = m_pControls.get(); break;
  }
  for (INT_PTR i = 0; i < slots.GetSize(); ++i)
    if (CRNodeData* d = column->FindNodeByValue(slots[i])) d->m_nSelected = 0;
}

void CStravelFirmwarePage::OnDelete() {
  const std::vector<CMatrixDisplayInfo*> selected = Rows(true);
  if (selected.empty()) {
    ShowMessageBox(this, "Please select a module.", kFwDeleteCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  if (ShowMessageBox(this, "You are about to delete selected module(s).\nAre you sure you want to continue?",
                     kFwDeleteCaption, MB_YESNO) != IDYES)
    return;
  // Rows are gathered first and deleted after the loop, because the loop still reads them and adds
  // partners to the set.
  std::vector<CMatrixDisplayInfo*> doomed = selected;
  for (CMatrixDisplayInfo* row : selected) {
    UnselectSlotNodes(*row);
    if (row->GetItemKind() != kResourceRow) continue;
    // The other resource card goes with it.
    for (CMatrixDisplayInfo* other : Rows(false))
      if (other->GetItemKind() == kResourceRow && other->GetSlot() != row->GetSlot()) {
        UnselectSlotNodes(*other);
        // When both resource cards are selected each finds the other, so the search keeps a row
        // from entering twice.
        if (std::find(doomed.begin(), doomed.end(), other) == doomed.end()) doomed.push_back(other);
        break;
      }
  }
  // Goes from the bottom up, so that deleting a row does not shift the ones still to be visited.
  for (int i = m_pList->GetItemCount() - 1; i >= 0; --i) {
    auto* p = reinterpret_cast<CMatrixDisplayInfo*>(m_pList->GetItemData(i));
    if (std::find(doomed.begin(), doomed.end(), p) != doomed.end()) m_pList->DeleteRow(i);
  }
  // The focused row may be among those just deleted, so the pointer is dropped before the context
  // menu could use it.
  m_pFocused = nullptr;
  RedrawColumns();
  UpdateButtons();
}

void CStravelFirmwarePage::OnDeleteAll() {
  if (ShowMessageBox(this, "You are about to delete all modules.\nAre you sure you want to continue?",
                     kFwDeleteCaption, MB_YESNO) != IDYES)
    return;
  // Has to run before the rows go, since it reads their slots and kinds. ClearColumns then also
  // releases nodes that were selected but never assigned.
  for (CMatrixDisplayInfo* row : Rows(false)) UnselectSlotNodes(*row);
  ClearColumns(kFwNone);
  for (int i = m_pList->GetItemCount() - 1; i >= 0; --i) m_pList->DeleteRow(i);
  m_pFocused = nullptr;
  RedrawColumns();
  UpdateButtons();
}

void CStravelFirmwarePage::UpdateButtons() {
  // Can be called before the list has a window, and then does nothing. Otherwise the two buttons
  // for all rows need one row in the list, and the other two need a selected row.
  if (!m_pList->GetSafeHwnd()) return;
  const bool rows = m_pList->GetItemCount() > 0;
  const bool selected = rows && m_pList->GetSelectedCount() > 0;
  for (int id : {IDC_DELETE_ALL, IDC_UPGRADE_ALL})
    if (CWnd* p = GetDlgItem(id)) p->EnableWindow(rows ? TRUE : FALSE);
  for (int id : {IDC_DELETE, IDC_UPGRADE})
    if (CWnd* p = GetDlgItem(id)) p->EnableWindow(selected ? TRUE : FALSE);
}

void CStravelFirmwarePage::OnListRowClicked() {
  int nRow = -1;
  m_pFocused = m_pList->GetSelectedInfo(nRow);
  // A click on one resource card also selects the row of the other slot, so that Upgrade and
  // Delete show the pair they will act on.
  if (m_pFocused && m_pFocused->GetItemKind() == kResourceRow) {
    for (int i = 0; i < m_pList->GetItemCount(); ++i) {
      auto* p = reinterpret_cast<CMatrixDisplayInfo*>(m_pList->GetItemData(i));
      if (p && p->GetItemKind() == kResourceRow && p->GetSlot() != m_pFocused->GetSlot())
        m_pList->SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    }
  }
  UpdateButtons();
  if (CWnd* p = GetDlgItem(IDC_UPGRADE)) p->SetFocus();
}

// ---------------------------------------------------------------------------
// The upgrade

void CStravelFirmwarePage::ExtractPallastoPackages(LPCTSTR lpszPackage, int nVersion, CString& strSPath,
                                                   CString& strMPath) {
  // strSPath receives the package for the three companion slots and strMPath the one for the main
  // module, as BuildWorkingList assigns them.
  fw::ExtractCombinedPackage(lpszPackage, nVersion, m_strUpgradeFolder, m_strTempFolder, strSPath, strMPath);
}

bool CStravelFirmwarePage::BuildWorkingList(const std::vector<CMatrixDisplayInfo*>& rows,
                                            std::vector<std::unique_ptr<CMatrixDisplayInfo>>& working) {
  for (const CMatrixDisplayInfo* row : rows) {
    // A row without a package is copied whole even if it is a multiviewer, so the message about
    // missing packages names it once and not four times.
    if (!FwSame(row->GetName(), fw::kMultiviewerRow) || row->GetFileList().empty()) {
      working.push_back(FwCopyRow(*row));
      continue;
    }
    ExtractPallastoPackages(row->GetFileList().front(), row->GetNewVersion(), m_strMultiviewerS, m_strMultiviewerM);
    // One multiviewer row becomes four, companions before the main module: a row in slot 7 gives
    // companions in slots 4, 5 and 6 with one package and the main module in slot 7 with the
    // other.
    for (int before = 3; before >= 1; --before) {
      auto slotRow = FwCopyRow(*row);
      slotRow->SetName(fw::kMultiviewerSlot);
      slotRow->SetSlot(row->GetSlot() - before);
      slotRow->GetFileList().clear();
      slotRow->GetFileList().push_back(m_strMultiviewerS);
      working.push_back(std::move(slotRow));
    }
    auto mainRow = FwCopyRow(*row);
    mainRow->SetName(fw::kMultiviewerMain);
    mainRow->SetRowID(m_nRowCounter++);
    mainRow->GetFileList().clear();
    mainRow->GetFileList().push_back(m_strMultiviewerM);
    working.push_back(std::move(mainRow));
  }
  return true;
}

// Runs its checks in turn and returns at the first that fails, before any module is sent: open
// panels, the upgrade folder, version rules, missing packages and a reachable frame. The list on
// screen is not altered, since the work is done on copies.
void CStravelFirmwarePage::StartUpgrade(bool bAll) {
  if (!m_pFrame) return;
  const std::vector<CMatrixDisplayInfo*> rows = Rows(!bAll);
  if (rows.empty()) return;
  std::error_code ec;
  // Our own folder in the user's data folder, never a shared temporary
  // one: a link planted there by another user would be followed.
  fs::remove_all(m_strTempFolder.GetString(), ec);
  fs::create_directories(m_strTempFolder.GetString(), ec);

  const int clients = GetClientCount(GetCommSettingsHost().GetEngineKey());
  // A count of one is let through. At 2 the message speaks of a single panel, above that of
  // several.
  if (clients >= 2) {
    ShowMessageBox(this,
                   clients == 2 ? "There is a Vantrel panel currently running.  Please close the panel before "
                                  "continuing with the firmware upgrade"
                                : "There are Vantrel panels currently running.  Please close those panels before "
                                  "continuing with the firmware upgrade",
                   "Warning", MB_OK | MB_ICONERROR);
    return;
  }
  // Paths left from an earlier run must not stand in for a package that is not extracted this
  // time.
  m_strMultiviewerS.Empty();
  m_strMultiviewerM.Empty();
  fs::create_directories(m_strUpgradeFolder.GetString(), ec);
  // The folder itself is tested and not the result of creating it, because a folder that was
  // already there is just as good.
  if (!fs::is_directory(m_strUpgradeFolder.GetString(), ec)) {
    CString text;
    text.Format("Cannot create the folder %s.", m_strUpgradeFolder.GetString());
    ShowMessageBox(this, text, kFwUpgradeCaption, MB_OK | MB_ICONWARNING);
    return;
  }

  std::vector<std::unique_ptr<CMatrixDisplayInfo>> working;
  BuildWorkingList(rows, working);

  // The version rules and the packages, every row in order.
  fw::Refusal first = fw::kAllowed;
  auto note = [&first](fw::Refusal r) {
    // Keeps the refusal with the lowest enum value, not the first one met, so the enum's order is
    // the order of importance. If a row gives value 3 and a later one gives 1, the user sees 1.
    // kAllowed never replaces a refusal.
    if (r != fw::kAllowed && (first == fw::kAllowed || r < first)) first = r;
  };
  std::vector<CString> missing;
  std::vector<CString> types;
  CString resourceName;
  int resourceRows = 0;
  int resourceSlot = -1;
  for (const auto& row : working) {
    if (row->GetItemKind() == kResourceRow) {
      ++resourceRows;
      resourceName = row->GetName();
      resourceSlot = row->GetSlot();
      note(fw::CheckResourceRow(row->GetVersion(), row->GetNewVersion()));
    } else {
      // Each module type is listed once, compared without regard to case, however many of its rows
      // are in the run.
      if (std::none_of(types.begin(), types.end(), [&](const CString& t) { return FwSame(t, row->GetName()); }))
        types.push_back(row->GetName());
      if (fw::IsPlusCard(row->GetName()))
        note(fw::CheckPlusRow(row->GetName(), row->GetVersion(), row->GetNewVersion(), m_nHighestResource));
    }
    // A row lacks its package if it has no file, an empty path or new version 0. The empty path
    // catches multiviewer rows whose extraction gave nothing.
    if (row->GetFileList().empty() || row->GetFileList().front().IsEmpty() || row->GetNewVersion() == 0)
      missing.push_back(fw::MissingLine(row->GetName(), row->GetSlot()));
  }
  // Held back until after the loop, so the resource module ends the type list wherever its rows
  // stood.
  if (resourceRows > 0) types.push_back(resourceName);
  if (!bAll && resourceRows == 1) {
    // One resource card chosen: the other one in the list goes too.
    for (CMatrixDisplayInfo* other : Rows(false))
      if (other->GetItemKind() == kResourceRow && other->GetSlot() != resourceSlot) {
        working.push_back(FwCopyRow(*other));
        break;
      }
  }
  // Rows were all checked before this point, and a version refusal is shown ahead of missing
  // packages.
  if (first != fw::kAllowed) {
    ShowMessageBox(this, fw::RefusalText(first), kFwErrorCaption, MB_OK | MB_ICONERROR);
    return;
  }
  if (!missing.empty()) {
    ShowMessageBox(this, fw::MissingMessage(missing), kFwUpgradeCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  // Recorded before the frame is tried, so these describe the last run that passed the checks even
  // if the frame could not be reached. Each entry is name and slot, such as "SV-RES@2".
  m_lastRun.clear();
  m_lastTypes = types;
  bool bResourceInRun = false;
  for (const auto& row : working) {
    CString entry;
    entry.Format("%s@%d", row->GetName().GetString(), row->GetSlot());
    m_lastRun.push_back(entry);
    if (row->GetItemKind() == kResourceRow) bResourceInRun = true;
  }
  // Resource cards on firmware between 3.0 and 3.10 need the shell script
  // first, its long form when both cards report a version.
  const bool bOldResource =
      bResourceInRun && m_nHighestResource > fw::kVersion3_0 && m_nHighestResource < fw::kVersion3_10;
  // Both bounds are exclusive: a highest version of 3.5 asks for the script, while exactly 3.0 or
  // 3.10 does not. The count of cards matters just when the script is needed.
  m_nLastScript = bOldResource ? 1 : 0;
  m_nLastRedundant = bOldResource && m_nResourceCount > 1 ? 1 : 0;
  // Puts the control page's present settings into the frame first, so that the address search and
  // the upgrade both work with them.
  if (CStravelControlPage* pControl = m_pSheet ? m_pSheet->GetControlPage() : nullptr) pControl->StoreToFrame();
  if (m_pFrame->FindReachableAddress().IsEmpty()) {
    ShowMessageBox(this,
                   "Failed to initiate Pass-Thru communication. Please close\nany opened Vantrel panel applications "
                   "and check the\ncommunication wires before trying the upgrade again.",
                   kFwUpgradeCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  StravelUpgradeRequest request;
  for (const CString& type : types) request.moduleTypes.Add(type);
  // The request holds plain pointers into working, so working must stay alive and unchanged until
  // the upgrade call returns.
  for (const auto& row : working) request.modules.push_back(row.get());
  request.runPreResourceScript = m_nLastScript;
  request.redundantResourceCards = m_nLastRedundant;
  RunStravelFirmwareUpgrade(*m_pFrame, request, this);
}
