/*
 * Shows the matrices and cards detected in a Stravel frame, and can copy them over the configured
 * ones. Opening the page fills the matrix list first, then settles the frame size, then builds
 * four node columns (inputs, outputs, crosspoints, controls) whose data comes from the detected
 * cards. Selecting a list row marks its slots in the columns. Clicks on nodes arrive as commands,
 * are posted back as column messages and end in one handler that sorts out the selection and feeds
 * the live parameter window if it is open. The context menu opens that window, and its commands
 * work on the node and column remembered when the menu was built.
 */
#include "editor/ui/families/stravel/StravelDetectedPage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelModule.h"
#include "editor/model/families/stravel/StravelModuleHelper.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelXpointCard.h"
#include "editor/model/families/stravel/StravelXpointCardMng.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "editor/ui/families/stravel/NodeWidgets.h"
#include "editor/ui/families/stravel/StravelEditSheet.h"
#include "editor/ui/families/stravel/StravelMatrixPage.h"
#include "editor/ui/families/stravel/StravelMatrixRows.h"
#include "editor/ui/families/stravel/StravelMonitorMatrixDlg.h"
#include "editor/ui/families/stravel/StravelMonitorPage.h"
#include "editor/ui/families/stravel/StravelParameterDlg.h"
#include "editor/ui/families/stravel/StravelPartitionDlg.h"
#include "editor/ui/families/stravel/StravelSlotMap.h"
#include "editor/widgets/FramedButton.h"
#include "platform/core/FilePath.h"
#include "platform/core/Process.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/Wnd.h"
#include "platform/core/LocalPath.h"

IMPLEMENT_DYNAMIC(CStravelDetectedPage, CPropertyPage)

namespace {

using DPage = CStravelDetectedPage;

// Class of the placeholder cards that BuildIONodes adds for bare slots. Once the columns are
// built, finding a card does not mean a module is there, so code that wants a real module compares
// the class with this value as well.
constexpr int kDetectedNoCard = CNX_AltrivonMatrixCard::kNoCard;
// Back panel flags of the two halves of an output module that spans two slots. The first value
// marks the slot that shows the module, the second the slot it covers, whose node is drawn blank.
constexpr int kDetectedPairModule = 7;
constexpr int kDetectedPairCovered = 14;

const DialogTemplate& DetectedTemplate() {
  using namespace dlg;
  // Built on the first call and kept for the rest of the program, so every page instance gets the
  // same object and the returned reference stays valid.
  static const DialogTemplate t{
      DPage::IDD,
      DPage::kCaption,
      455,
      320,
      WS_CHILD | WS_CAPTION,
      {
          LTEXT("Stravel Detected Matrix:", DPage::IDC_CAPTION, 7, 4, 200, 9),
          CONTROL("", DPage::IDC_LIST, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 16, 226,
                  200),
          LTEXT("Slot", DPage::IDC_SLOT_LABEL, 210, 6, 20, 9),
          LTEXT("Output", DPage::IDC_OUTPUT_LABEL, 232, 6, 60, 9),
          LTEXT("Input", DPage::IDC_INPUT_LABEL, 330, 6, 60, 9),
          LTEXT("Selected Matrix:", IDC_STATIC, 7, 222, 60, 9),
          EDITTEXT(DPage::IDC_ROW_NAME, 70, 220, 163, 12, ES_AUTOHSCROLL | ES_READONLY),
          PUSHBUTTON("View Detail...", DPage::IDC_VIEW_DETAIL, 7, 238, 70, 14, WS_TABSTOP),
          PUSHBUTTON("Copy To Configured Matrix", DPage::IDC_COPY, 123, 238, 110, 14, WS_TABSTOP),
          EDITTEXT(DPage::IDC_OUTPUT_COUNT, 232, 300, 60, 12, ES_READONLY),
          EDITTEXT(DPage::IDC_INPUT_COUNT, 330, 300, 60, 12, ES_READONLY),
          GROUPBOX("Control Components", DPage::IDC_CONTROL_GROUP, 7, 256, 226, 60),
          GROUPBOX("Control Components", DPage::IDC_COMPACT_GROUP, 7, 256, 160, 60),
      }};
  return t;
}

LPCTSTR DetectedTitleFor(int nSize) {
  // Size 8 has no case of its own: it shares the default title, which matches
  // ApplyDetectedFrameSize turning unknown codes into 8.
  switch (nSize) {
    case 6: return "Stravel Detected Matrix Configuration for 9RU frame:";
    case 7: return "Stravel Detected Matrix Configuration for 15RU frame:";
    case 9: return "Stravel Matrix Configuration for 5RU frame:";
    default: return "Stravel Detected Matrix Configuration for 28RU frame:";
  }
}

// Control modules the live window knows (the spacer is none).
bool IsKnownControlModule(const CString& type) {
  // The first two tests match anywhere in the type, the others need the exact name.
  // ShowControlDetail leaves the live window unchanged for any type that fails here.
  return type.Find("-OM") >= 0 || type.Find("ZELM") >= 0 || type == "SV-RES" || type == "SV-ALARM" ||
         type == "QD-ALARM" || type == "SV-SYNC" || type == "SYNC";
}

CString VersionText(int nMajor, int nMinor) {
  CString text;
  // The minor number is not padded: major 1 and minor 5 give "1.5".
  text.Format("%d.%d", nMajor, nMinor);
  return text;
}

// The system's browser: $BROWSER, else the desktop's opener; the path goes
// as one argument of its own and nothing waits for the program.
void StartSnapshotBrowser(const CString& path) {
  const char* browser = std::getenv("BROWSER");
  // An empty BROWSER counts as unset, so the opener is used instead of an empty program name.
  const CString program = browser && *browser ? CString(browser) : CString("xdg-open");
  StartDetachedProcess({program, path});
}

}  // namespace

CStravelDetectedPage::CStravelDetectedPage(CStravelEditSheet* pSheet)
    : CPropertyPage(DetectedTemplate()),
      m_pSheet(pSheet),
      m_pList(std::make_unique<CMatrixListCtrl>()),
      m_pMap(std::make_unique<CStravelSlotMap>()),
      m_pControls(std::make_unique<CRCtrlNodeListContainer>()) {
  // One mouse click can raise several of these notifications. They may share a handler because
  // OnMatrixSelectionChanged compares row ids and does little more than refresh the name when the
  // row is already shown.
  for (UINT code : {static_cast<UINT>(NM_CLICK), static_cast<UINT>(NM_RCLICK), static_cast<UINT>(LVN_ITEMCHANGED)})
    MapNotify(code, IDC_LIST, std::function<void(NMHDR*, LRESULT*)>([this](NMHDR*, LRESULT* r) {
                OnMatrixSelectionChanged();
                if (r) *r = 0;
              }));
  MapNotify(NM_DBLCLK, IDC_LIST, std::function<void(NMHDR*, LRESULT*)>([this](NMHDR*, LRESULT* r) {
              OnViewDetail();
              if (r) *r = 0;
            }));
  const struct {
    UINT message;
    int column;
  } clicks[] = {{CStravelSlotMap::WM_INPUT_NODE, kInputColumn},
                {CStravelSlotMap::WM_OUTPUT_NODE, kOutputColumn},
                {CStravelSlotMap::WM_XPOINT_NODE, kXpointColumn},
                {WM_CONTROL_NODE, kControlColumn}};
  for (const auto& c : clicks) {
    // Copied out of the table so that the handler holds the value itself; the table is gone when
    // the constructor returns, while the handler runs much later.
    const int column = c.column;
    // WPARAM carries the command id of the node, which is also the number its column finds it by.
    MapMessage(c.message, std::function<LRESULT(WPARAM, LPARAM)>([this, column](WPARAM w, LPARAM) -> LRESULT {
                 OnNodeClicked(static_cast<UINT>(w), column);
                 return 0;
               }));
  }
  // Help is passed on to the sheet, by posting and only while the sheet has a window. The answer
  // is TRUE either way, so the request counts as handled here.
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               if (m_pSheet && m_pSheet->GetSafeHwnd()) m_pSheet->PostMessage(WM_COMMANDHELP, 0, 0);
               return TRUE;
             }));
}

// OnOK, OnCancel and OnDestroy close the live window too. After the first of them the pointer is
// null and the later calls do nothing.
CStravelDetectedPage::~CStravelDetectedPage() { CloseDetailDialog(); }

// ---------------------------------------------------------------------------
// Opening

BOOL CStravelDetectedPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // Ties the list object to the control made from the template. Without a window handle behind it,
  // OnMatrixSelectionChanged returns at once and OnViewDetail sees no row.
  m_pList->SubclassDlgItem(IDC_LIST, this);
  // Without a frame there is nothing to read, so the page opens with its controls disabled, and
  // the list and the node columns are never filled.
  if (!m_pFrame) {
    for (int id : {IDC_VIEW_DETAIL, IDC_COPY, IDC_LIST})
      if (CWnd* p = GetDlgItem(id)) p->EnableWindow(FALSE);
    return TRUE;
  }
  m_pFrame->GetDetectedCards()->AssignIOStartPositions();
  FillMatrixList();
  // Has to run before CreateNodeColumns, which takes the frame layout and the compact or full
  // control column from m_nSizeCode.
  ApplyDetectedFrameSize();
  CreateNodeColumns();
  if (m_pList->GetItemCount() > 0) m_pList->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // Called directly as well, because an empty list has no item to select and so may send no
  // notification, yet the buttons still need their state.
  OnMatrixSelectionChanged();
  return TRUE;
}

void CStravelDetectedPage::FillMatrixList() {
  m_pList->SetupColumns({kMatrixColType, kMatrixColName, kMatrixColInputs, kMatrixColOutputs, kMatrixColFormat,
                         kMatrixColPartition},
                        {kMatrixEditNone, kMatrixEditNone, kMatrixEditNone, kMatrixEditNone, kMatrixEditNone,
                         kMatrixEditNone},
                        LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  m_pList->SetEditable(FALSE);
  const CNX_MatrixManager* pMatrices = m_pFrame->GetDetectedMatrixManager();
  // A working copy of the frame does not keep the matrices' ids: rows
  // without an id of their own (or with one an earlier row has) get the
  // lowest free one, so that each row stays itself here and in the copy.
  std::vector<int> ids;
  // First pass: keep an id only if it is not negative and no earlier row has it; a missing matrix,
  // a negative id or a repeat becomes -1. The gaps are filled in a second pass, so a filled-in id
  // cannot take one that a later row owns.
  for (int i = 0; pMatrices && i < pMatrices->GetCount(); ++i) {
    const CNX_Matrix* pMatrix = pMatrices->GetMatrix(i);
    const int id = pMatrix ? pMatrix->GetMatrixID() : -1;
    ids.push_back(id >= 0 && std::find(ids.begin(), ids.end(), id) == ids.end() ? id : -1);
  }
  int nextFree = 0;
  // Example: ids 2, -1, 2, 0 leave the first pass as 2, -1, -1, 0. The first gap finds 0 taken and
  // gets 1, the second finds 2 taken and gets 3, so the rows end up with 2, 1, 3, 0.
  for (int& id : ids) {
    if (id >= 0) continue;
    while (std::find(ids.begin(), ids.end(), nextFree) != ids.end()) ++nextFree;
    id = nextFree++;
  }
  for (int i = 0; pMatrices && i < pMatrices->GetCount(); ++i) {
    const CNX_Matrix* pMatrix = pMatrices->GetMatrix(i);
    // A missing matrix adds no row but still used up an entry in ids, which keeps ids[i] in step
    // with matrix i.
    if (!pMatrix) continue;
    const bool monitor = pMatrix->IsOutputMonitoring() != 0;
    auto* row = new CMatrixDisplayInfo;
    stravelrows::FillRowFromMatrix(*row, *pMatrix, monitor);
    row->SetRowID(ids[static_cast<size_t>(i)]);
    // The card index tells the kinds of row apart later on: OnViewDetail and
    // CanCopyDetectedMatrices take any value other than -1 as a monitoring matrix.
    if (monitor) row->SetCardIndex(pMatrix->GetBncOutputMonitoringConnector());
    // Needs the slot lists, so it comes after the row has been filled from the matrix.
    row->SetMixedFormat(HasMixedCardClasses(*row));
    m_pList->AddInfo(row, TRUE);
  }
}

int CStravelDetectedPage::HasMixedCardClasses(const CMatrixDisplayInfo& row) const {
  const std::vector<WORD>& ins = row.GetInputBoardSlots();
  const std::vector<WORD>& outs = row.GetOutputBoardSlots();
  // No slots means nothing to compare, and front() below must not be called on two empty lists.
  if (ins.empty() && outs.empty()) return 0;
  const CNX_AltrivonMatrixCardManager* pCards = m_pFrame->GetDetectedCards();
  auto classOf = [pCards](int slot, int type) {
    // A slot without a card counts as the no-card class, so a row that mixes filled and bare slots
    // is reported as mixed.
    const CNX_AltrivonMatrixCard* p = pCards->FindCard(slot, type);
    return p ? p->GetCardClass() : kDetectedNoCard;
  };
  // The first input slot sets the class to compare with, or the first output slot if there are no
  // inputs. Inputs and outputs are held to the same class: inputs of class 3, 3 with outputs of
  // class 3, 5 return 1.
  const int reference =
      !ins.empty() ? classOf(ins.front(), CStravelRouter::kInputCard) : classOf(outs.front(), CStravelRouter::kOutputCard);
  for (WORD s : ins)
    if (classOf(s, CStravelRouter::kInputCard) != reference) return 1;
  for (WORD s : outs)
    if (classOf(s, CStravelRouter::kOutputCard) != reference) return 1;
  return 0;
}

void CStravelDetectedPage::ApplyDetectedFrameSize() {
  m_nSizeCode = m_pFrame->GetDetectedFrameSize();
  // Codes outside 6 to 9 are treated as 8, so the title, the slot layout and the scrolling all
  // work from one of four known sizes. A detected size of 0 or 12 becomes 8.
  if (m_nSizeCode < 6 || m_nSizeCode > 9) m_nSizeCode = 8;
  SetDlgItemText(IDC_CAPTION, DetectedTitleFor(m_nSizeCode));
}

void CStravelDetectedPage::CreateNodeColumns() {
  const bool small = m_nSizeCode == 9;
  // Comes first because BuildIONodes and BuildXpointNodes take their slot counts from the layout
  // of the built map.
  m_pMap->BuildBesideList(this, m_pFrame, m_pSheet ? &m_pSheet->GetModuleHelper() : nullptr, false, m_nSizeCode);
  // Node data from the detected cards (placeholders first, so that every
  // slot has its card), then the columns show them.
  CRNodeListData* pInputs = BuildIONodes(true);
  CRNodeListData* pOutputs = BuildIONodes(false);
  m_pMap->ReplaceNodeData(pInputs, pOutputs, BuildXpointNodes());
  // The column and its data get the same compact flag, so the nodes and the entries describe the
  // same set of positions.
  slotmap::CreateControlColumn(this, *m_pControls, small, kControlFirst);
  m_pControls->SetListData(BuildControlNodes(small));
  m_pControls->RefreshAllTexts();
  m_pControls->UpdateAllImages();
  m_pControls->RedrawAll();
  m_pControls->ShowAll(SW_SHOW);
}

CRNodeListData* CStravelDetectedPage::BuildIONodes(bool bInputs) {
  CNX_AltrivonMatrixCardManager* pCards = m_pFrame->GetDetectedCards();
  const int type = bInputs ? CStravelRouter::kInputCard : CStravelRouter::kOutputCard;
  // Both stay at -1 when there is no sheet to ask, and the tests for values above 0 further down
  // then never match.
  int mode1 = -1, mode0 = -1;
  if (m_pSheet) m_pSheet->GetModuleHelper().FindMultiviewerModules(mode1, mode0);
  int running = 3;
  auto* pList = new CRNodeListData;
  // Every slot of the layout gets an entry, filled or not, with m_nValue holding the zero-based
  // slot. Other methods find nodes and cards again by that value.
  for (int slot = 0; slot < m_pMap->GetLayout().nIOSlots; ++slot) {
    auto* d = new CRNodeData;
    d->m_nValue = slot;
    d->m_nSelectable = 1;
    d->m_strCaption = " ";
    CNX_AltrivonMatrixCard* pCard = pCards->FindCard(slot, type);
    // A bare slot gets a one-slot placeholder, added to the frame's own detected cards and not
    // just to this page. Later lookups for the slot therefore find a card, one of class
    // kDetectedNoCard.
    if (!pCard) {
      pCard = new CNX_AltrivonMatrixCard;
      pCard->SetSlot(slot);
      pCard->SetSlotWidth(1);
      pCard->SetCardType(type);
      pCard->SetCardClass(kDetectedNoCard);
      pCards->AddCard(pCard);
      // Looks the card up again so that the code below works with what the manager returns for
      // this slot, not with the pointer handed to AddCard. The result is still tested for null.
      pCard = pCards->FindCard(slot, type);
    }
    // Asked for after the placeholder is in place, since FormatCardToolTip returns an empty text
    // when the slot has no card.
    d->m_strTip = FormatCardToolTip(slot, bInputs);
    if (pCard && pCard->GetCardClass() != kDetectedNoCard) {
      d->m_strCaption = pCard->GetCardClassName();
      d->m_strName = pCard->GetCardClassDescr();
      // Inputs always get image flags; an output gets them only if the manager calls the card
      // usable. Without them the node still shows its caption and name.
      const bool flagged = bInputs || pCards->IsCardUsable(slot, type);
      if (flagged) {
        // The flags add up as bits: 0x01 for a module, 0x04 for incompatible, 0x08 for restricted.
        // A card that is both incompatible and restricted gets 0x0D.
        d->m_byImageFlags = 0x01;
        if (pCard->IsIncompatible()) d->m_byImageFlags |= 0x04;
        if (pCard->IsRestricted()) d->m_byImageFlags |= 0x08;
      }
    }
    // Layout states exist for outputs only. The back panel flags are tested first, so a card that
    // is half of a pair keeps state 1 or 2 even if its class id matches one of the multiviewer
    // modules.
    if (!bInputs && pCard) {
      const int module = pCard->GetCardClassID();
      if (pCard->GetBackPanelFlags() == kDetectedPairModule) {
        d->m_nLayoutState = 1;
      } else if (pCard->GetBackPanelFlags() == kDetectedPairCovered) {
        d->m_nLayoutState = 2;
        d->m_strCaption = " ";
        // Undoes the caption and flags set above, so that the covered half looks blank and the
        // other half alone shows the module.
        d->m_byImageFlags = 0;
      } else if (mode1 > 0 && module == mode1) {
        d->m_nLayoutState = 6;
        // Restarts the count for the modules that follow. A mode1 slot followed by four mode0
        // slots gets the states 6, 3, 4, 5, 5: the count keeps rising but the state stops at 5.
        running = 3;
      } else if (mode0 > 0 && module == mode0) {
        d->m_strCaption = " ";
        d->m_byImageFlags = 0;
        d->m_nLayoutState = std::min(running++, 5);
      }
    }
    pList->Add(d);
  }
  return pList;
}

CString CStravelDetectedPage::FormatCardToolTip(int nSlot, bool bInput) const {
  const CNX_AltrivonMatrixCard* pCard =
      m_pFrame->GetDetectedCards()->FindCard(nSlot, bInput ? CStravelRouter::kInputCard : CStravelRouter::kOutputCard);
  if (!pCard) return CString();
  // The module, its options, sync and audio reference as the matrix page
  // shows them, or the slot's own name.
  CString text = m_pMap->CardToolTip(*pCard);
  // Placeholders get no such notes; they describe a module, and a bare slot has none.
  if (pCard->GetCardClass() != kDetectedNoCard) {
    if (pCard->IsIncompatible()) text += "\nIs incompatible with current version";
    if (pCard->IsRestricted()) text += "\nCannot be used in current frame";
  }
  return text;
}

CRNodeListData* CStravelDetectedPage::BuildXpointNodes() const {
  CWordArray present;
  // Without a card manager the array stays empty, and the size test in the loop then treats every
  // slot as absent.
  if (m_pFrame->GetXpointCardManager()) m_pFrame->GetXpointCardManager()->GetPresentFlags(present);
  auto* pList = new CRNodeListData;
  for (int slot = 0; slot < m_pMap->GetLayout().nXpointSlots; ++slot) {
    auto* d = new CRNodeData;
    d->m_nValue = slot;
    d->m_nSelectable = 1;
    if (slot < present.GetSize() && present[slot] == 1) {
      // One character per line, to read downwards in a tall, narrow node. The number shown is
      // one-based, so slot 0 reads 1.
      d->m_strCaption.Format("X\nP\nT\n\n%d\n\n", slot + 1);
      d->m_strName = m_pSheet ? m_pSheet->GetXpointCardDevice(slot) : CString();
      // The tip is the device name if the sheet knows one, else the one-based slot number.
      if (!d->m_strName.IsEmpty()) d->m_strTip = d->m_strName;
      else d->m_strTip.Format("Crosspoint Slot %d", slot + 1);
      d->m_byImageFlags = 0x01;
      d->m_nAssigned = 1;
    }
    pList->Add(d);
  }
  return pList;
}

CRNodeListData* CStravelDetectedPage::BuildControlNodes(bool bCompact) const {
  auto* pList = new CRNodeListData;
  const slotmap::ControlPosition* first = bCompact ? slotmap::kCompactControlPositions : slotmap::kControlPositions;
  // The loop below indexes the chosen table with no other bound, so each count has to fit its
  // table. Change them together.
  const int count = bCompact ? 8 : 12;
  for (int i = 0; i < count; ++i) {
    auto* d = new CRNodeData;
    d->m_nValue = first[i].value;
    d->m_strCaption = first[i].type;
    const int version = m_pSheet ? m_pSheet->GetControlCardVersion(first[i].value) : 0;
    // Version 0 stands for no card and is also the value used when there is no sheet. That is why
    // the other branch can use m_pSheet without a test of its own.
    if (version < 1 || first[i].value == slotmap::kSpacerPosition) {
      d->m_nSelectable = 0;
      d->m_strTip = first[i].type;
    } else {
      d->m_nSelectable = 1;
      d->m_strName = m_pSheet->GetControlCardDevice(first[i].value);
      d->m_byImageFlags = 0x01;
      // The version is packed with the major number in the high byte and the minor in the low one:
      // 0x0203 becomes "2.3". ShowControlDetail unpacks it the same way.
      d->m_strTip.Format("%s\nVersion: %d.%d", d->m_strName.GetString(), (version >> 8) & 0xFF, version & 0xFF);
    }
    pList->Add(d);
  }
  return pList;
}

// ---------------------------------------------------------------------------
// The selected matrix

void CStravelDetectedPage::OnMatrixSelectionChanged() {
  // Notifications can arrive before the list is attached, and a page without a frame has no
  // columns to update.
  if (!m_pList->GetSafeHwnd() || !m_pFrame) return;
  int nRow = -1;
  CMatrixDisplayInfo* row = m_pList->GetSelectedInfo(nRow);
  // The same row again: only the name is rewritten. Marking the slots anew would also call
  // ScrollToRowSlots and could move a view the user has just scrolled. The test relies on the
  // unique row ids from FillMatrixList.
  if (row && m_bRowShown && row->GetRowID() == m_nShownRowId) {
    SetDlgItemText(IDC_ROW_NAME, row->GetName());
  } else if (row) {
    m_bRowShown = true;
    m_nShownRowId = row->GetRowID();
    // Detected slots stay selectable: the page only shows them.
    m_pMap->ShowRowSlots(row->GetInputBoardSlots(), row->GetOutputBoardSlots(), false);
    SetDlgItemText(IDC_ROW_NAME, row->GetName());
    SetDlgItemText(IDC_OUTPUT_COUNT, CStravelSlotMap::CardCountText(m_pMap->CountCards(false)));
    SetDlgItemText(IDC_INPUT_COUNT, CStravelSlotMap::CardCountText(m_pMap->CountCards(true)));
    ScrollToRowSlots(*row);
  } else if (m_bRowShown) {
    // The selection is gone, so the slots are released and the fields emptied. This runs once;
    // later calls find m_bRowShown already false.
    m_bRowShown = false;
    m_nShownRowId = -1;
    m_pMap->ReleaseRowSlots(false);
    for (int id : {IDC_ROW_NAME, IDC_OUTPUT_COUNT, IDC_INPUT_COUNT}) SetDlgItemText(id, "");
  }
  // Copying takes all rows of the list, so its button depends on the row count, while the detail
  // button depends on a shown row.
  if (CWnd* p = GetDlgItem(IDC_COPY)) p->EnableWindow(m_pList->GetItemCount() > 0 ? TRUE : FALSE);
  if (CWnd* p = GetDlgItem(IDC_VIEW_DETAIL)) {
    p->EnableWindow(m_bRowShown ? TRUE : FALSE);
    // The focus moves only while the page is in view, so filling a hidden page does not pull it
    // away from another window.
    if (m_bRowShown && IsWindowVisible()) p->SetFocus();
  }
}

void CStravelDetectedPage::ScrollToRowSlots(const CMatrixDisplayInfo& row) {
  // Only size 8 is scrolled to the row; the other sizes are left where they are.
  if (m_nSizeCode != 8 || !m_pMap->IsBuilt()) return;
  const std::vector<WORD>& ins = row.GetInputBoardSlots();
  const std::vector<WORD>& outs = row.GetOutputBoardSlots();
  if (ins.empty() && outs.empty()) return;
  const int first = m_pMap->GetFirstShownSlot();
  const int visible = m_pMap->GetLayout().nVisibleRows;
  // The view covers first up to but not including first + visible. With first 16 and 32 visible
  // rows, slot 47 is in view and slot 48 is not.
  auto inView = [first, visible](const std::vector<WORD>& slots) {
    return std::any_of(slots.begin(), slots.end(), [&](WORD s) { return s >= first && s < first + visible; });
  };
  // One visible slot of either kind is enough to leave the view alone, even if other slots of the
  // row lie outside it.
  if (inView(ins) || inView(outs)) return;
  int lowest = 0xFFFF;
  // The first entry of each list stands for that list; the rest are not searched for a smaller
  // slot. At least one list is filled here, so the start value is always replaced.
  if (!ins.empty()) lowest = std::min<int>(lowest, ins.front());
  if (!outs.empty()) lowest = std::min<int>(lowest, outs.front());
  // Below slot 48 the position is the whole number of steps that brings the slot into range; from
  // 48 on the view goes to its last position.
  m_pMap->SetScrollPos(lowest < 48 ? lowest / CStravelSlotMap::kSlotsPerStep : CStravelSlotMap::kLastScrollPos);
}

void CStravelDetectedPage::ScrollBy(UINT nCode, UINT nThumb) { m_pMap->ScrollByCode(nCode, nThumb); }

void CStravelDetectedPage::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // Only the slot map's own bar is handled here. A null pointer, as sent for the window's standard
  // scroll bar, goes to the base class.
  if (pScrollBar && pScrollBar == m_pMap->GetScrollBar()) {
    ScrollBy(nSBCode, nPos);
    return;
  }
  CPropertyPage::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CStravelDetectedPage::OnViewDetail() {
  int nRow = -1;
  // Without a list window there is no row, which leads to the same message as an empty selection.
  CMatrixDisplayInfo* row = m_pList->GetSafeHwnd() ? m_pList->GetSelectedInfo(nRow) : nullptr;
  if (!row) {
    ShowMessageBox(this, kSelectMatrix, kCaption, MB_OK | MB_ICONWARNING);
  } else if (row->GetCardIndex() != -1) {
    CStravelMonitorMatrixDlg dlg(TRUE, row, this);
    dlg.SetCards(*m_pFrame->GetDetectedCards());
    // Both sides need at least 8: a matrix with 16 inputs and 4 outputs is refused.
    dlg.DoModal();
  } else if (row->GetInputCount() < 8 || row->GetOutputCount() < 8) {
    ShowMessageBox(this, kTooSmallForDetail, kCaption, MB_OK | MB_ICONWARNING);
  } else {
    CStravelPartitionDlg dlg(1, row, m_pFrame, 8, m_pSheet ? &m_pSheet->GetModuleHelper() : nullptr, this);
    dlg.DoModal();
  }
  // Runs after every branch, so the focus is back on the button once a message or dialog has
  // closed.
  if (CWnd* p = GetDlgItem(IDC_VIEW_DETAIL)) p->SetFocus();
}

// ---------------------------------------------------------------------------
// Copying to the configured matrices

bool CStravelDetectedPage::CanCopyDetectedMatrices() const {
  // Each row is compared on its own with the number of detected input and output cards; the slots
  // of several rows are not added up. With 12 input cards, a row with 14 input slots makes the
  // answer false. Monitoring rows are skipped.
  int inputCards = 0, outputCards = 0;
  m_pFrame->GetDetectedCards()->CountInputOutputCards(inputCards, outputCards);
  for (int i = 0; i < m_pList->GetItemCount(); ++i) {
    // The item data of the list holds the pointer to the row object.
    const auto* row = reinterpret_cast<const CMatrixDisplayInfo*>(m_pList->GetItemData(i));
    if (!row || row->GetCardIndex() != -1) continue;
    if (static_cast<int>(row->GetInputBoardSlots().size()) > inputCards ||
        static_cast<int>(row->GetOutputBoardSlots().size()) > outputCards)
      return false;
  }
  return true;
}

void CStravelDetectedPage::OnCopyToConfigured() {
  if (!m_pFrame || !m_pSheet) return;
  // Asked before anything changes; any answer but Yes leaves the frame and the configured rows as
  // they were.
  if (ShowMessageBox(this, kCopyQuestion, kCaption, MB_YESNO | MB_ICONWARNING) != IDYES) return;
  // The configured frame takes the detected size, has its card slots reset and loses its old rows
  // before new ones arrive, so the copied rows do not meet leftovers.
  m_pFrame->SetFrameSize(m_pFrame->GetDetectedFrameSize());
  m_pFrame->ResetCardSlots(true);
  m_pSheet->DiscardMatrixRows(1);
  if (CanCopyDetectedMatrices()) {
    // The pointers are borrowed from the list and serve only for the two calls below. Both pages
    // receive the same full set, monitoring rows included.
    std::vector<const CMatrixDisplayInfo*> rows;
    for (int i = 0; i < m_pList->GetItemCount(); ++i)
      if (const auto* row = reinterpret_cast<const CMatrixDisplayInfo*>(m_pList->GetItemData(i))) rows.push_back(row);
    if (CStravelMatrixPage* p = m_pSheet->GetMatrixPage()) p->CopyDetectedMatrices(rows);
    if (CStravelMonitorPage* p = m_pSheet->GetMonitorPage()) p->ImportMonitorMatrices(rows);
  } else {
    ShowMessageBox(this, kFrameTooSmall, kCaption, MB_OK | MB_ICONWARNING);
    // Nothing is copied in this case: the configured rows are cleared and the sheet turns to its
    // first page.
    m_pSheet->ClearConfiguredMatrixRows();
    m_pSheet->SetActivePage(0);
  }
}

// ---------------------------------------------------------------------------
// Leaving

void CStravelDetectedPage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  // Checks only while saving and only when the sheet is being edited; loading data into the
  // controls passes straight through.
  if (!pDX->m_bSaveAndValidate || !m_pSheet || !m_pSheet->IsEditing()) return;
  const bool visible = IsWindowVisible() && m_pSheet->IsWindowVisible();
  // A save that does not come from the OK button, or that reaches a page out of view, is not
  // validated here.
  if (!visible || !m_pSheet->IsOkPressed()) return;
  // Cleared before the check, so one press of OK leads to one validation and one message at most.
  m_pSheet->ClearOkPressed();
  CString message;
  if (!m_pSheet->ValidateMatrixRows(message)) {
    ShowMessageBox(this, message, kInvalidCaption, MB_OK | MB_ICONWARNING);
    m_pList->SetFocus();
    // Comes after the message and the focus change, because failing the exchange ends it.
    pDX->Fail();
  }
}

BOOL CStravelDetectedPage::OnKillActive() {
  // Leaving the page only asks the live window to close, through PostClose, and leaves
  // m_pParameterDlg alone. CloseDetailDialog is the path that clears the pointer and closes at
  // once.
  if (m_pParameterDlg) m_pParameterDlg->PostClose();
  return CPropertyPage::OnKillActive();
}

void CStravelDetectedPage::OnOK() {
  CloseDetailDialog();
  CPropertyPage::OnOK();
}

void CStravelDetectedPage::OnCancel() {
  CloseDetailDialog();
  CPropertyPage::OnCancel();
}

void CStravelDetectedPage::OnDestroy() {
  // The live window goes before the page: it reports to the page.
  CloseDetailDialog();
  CPropertyPage::OnDestroy();
}

void CStravelDetectedPage::CloseDetailDialog() {
  if (CStravelParameterDlg* p = m_pParameterDlg) {
    // Cleared before closing, so that anything the closing window triggers in the page already
    // finds no live window and cannot close it twice.
    m_pParameterDlg = nullptr;
    p->CloseNow();
  }
}

// ---------------------------------------------------------------------------
// Node clicks

BOOL CStravelDetectedPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // The node columns come first, by id range. Their clicks are only posted from here and reach
  // OnNodeClicked through the messages mapped in the constructor, after this command has returned.
  if (m_pMap->PostNodeCommand(*this, id)) return TRUE;
  // The control column has consecutive ids from kControlFirst, one per node. The upper end is not
  // included: with 12 nodes the last id is kControlFirst + 11.
  if (id >= static_cast<UINT>(kControlFirst) && id < static_cast<UINT>(kControlFirst + m_pControls->GetCount())) {
    PostMessage(WM_CONTROL_NODE, id, 0);
    return TRUE;
  }
  switch (id) {
    case ID_VIEW_MODULE: OnViewModule(); return TRUE;
    case ID_VIEW_FRAME: OnViewFrameSettings(); return TRUE;
    case ID_VIEW_SNAPSHOT: OnViewSnapshotFile(); return TRUE;
    case ID_UNSELECT: OnUnselect(); return TRUE;
    case ID_UNSELECT_ALL: OnUnselectAll(); return TRUE;
    default: break;
  }
  // These ids belong to real buttons, which can send other notification codes too; only a click
  // may start the action.
  if (HIWORD(wParam) == BN_CLICKED) {
    if (id == IDC_VIEW_DETAIL) {
      OnViewDetail();
      return TRUE;
    }
    if (id == IDC_COPY) {
      OnCopyToConfigured();
      return TRUE;
    }
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

void CStravelDetectedPage::OnNodeClicked(UINT nId, int nColumn) {
  // The columns below exist only once the map has been built.
  if (!m_pMap->IsBuilt()) return;
  CRNodeListContainer& inputs = m_pMap->Inputs();
  CRNodeListContainer& outputs = m_pMap->Outputs();
  CRNodeListContainer& xpoints = m_pMap->Xpoints();
  const int number = static_cast<int>(nId);
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool io = nColumn == kInputColumn || nColumn == kOutputColumn;
  CRNodeListContainer& column = nColumn == kInputColumn    ? inputs
                                : nColumn == kOutputColumn ? outputs
                                : nColumn == kXpointColumn ? static_cast<CRNodeListContainer&>(xpoints)
                                                           : *m_pControls;
  // An id without a node, or a node that cannot be selected, leaves the present selection
  // untouched.
  CRNodeContainer* node = column.GetNodeByNumber(number);
  if (!node || !node->IsSelectable()) return;
  // Shift and Ctrl count only in the I/O columns; crosspoint and control clicks are always plain.
  // A Ctrl click on an output is not plain, so it keeps the selected inputs, and one selection can
  // then cover both I/O columns.
  const bool plain = !io || (!shift && !ctrl);
  // Shift is tested first, so it wins when both keys are held.
  if (io && shift) column.ClickNode(number, 16, 1);
  else if (io && ctrl) column.ClickNode(number, 17, 2);
  else column.ClickNode(number, 0, 1);
  // The other columns lose their selections; a plain I/O click also the
  // opposite I/O column.
  if (nColumn != kInputColumn && (nColumn != kOutputColumn || plain)) inputs.DeselectAll(TRUE);
  if (nColumn != kOutputColumn && (nColumn != kInputColumn || plain)) outputs.DeselectAll(TRUE);
  if (nColumn != kXpointColumn) xpoints.DeselectAll(TRUE);
  if (nColumn != kControlColumn) m_pControls->DeselectAll(TRUE);
  int slot = node->GetNodeData()->m_nValue;
  // An output in a layout state above 0 may belong to a group. SetSelectedPair gives the other
  // half the same selection, and a result of 0 or more replaces the slot to show; a negative one
  // keeps the clicked slot.
  if (nColumn == kOutputColumn && node->GetLayoutState() > 0) {
    const int pair = outputs.SetSelectedPair(number, node->IsSelected());
    if (pair >= 0) slot = pair;
  }
  column.RedrawAll();
  // A click only updates a live window that is already open; opening it is left to the menu.
  // Clicks with Shift or Ctrl can select several nodes, so they do not change what it shows.
  if (!m_pParameterDlg || !plain) return;
  switch (nColumn) {
    case kInputColumn: ShowIOModuleDetail(true, slot, ""); break;
    case kOutputColumn: ShowIOModuleDetail(false, slot, ""); break;
    case kXpointColumn: ShowXpointDetail(slot); break;
    default: ShowControlDetail(*node); break;
  }
}

// ---------------------------------------------------------------------------
// The live parameter window

CStravelParameterDlg* CStravelDetectedPage::EnsureDetailDialog() {
  // There is at most one live window per page, and it is reused while the pointer is set.
  if (!m_pParameterDlg) {
    m_pParameterDlg = new CStravelParameterDlg(GetSnapshotFilePath(), m_pFrame, this);
    // The helper is handed over before Create, so it is there while the window is being set up.
    if (m_pSheet) m_pParameterDlg->SetModuleHelper(&m_pSheet->GetModuleHelper());
    m_pParameterDlg->Create(this);
    // Tests the member again after Create, since it may have been cleared in between. The result
    // can therefore be null, and users of the window test the pointer before they use it.
    if (m_pParameterDlg && m_pParameterDlg->GetSafeHwnd()) m_pParameterDlg->ShowWindow(SW_SHOW);
  }
  return m_pParameterDlg;
}

void CStravelDetectedPage::ShowIOModuleDetail(bool bInput, int nSlot, LPCTSTR lpszLabel) {
  if (!m_pParameterDlg || !m_pFrame) return;
  const CNX_AltrivonMatrixCard* pCard =
      m_pFrame->GetDetectedCards()->FindCard(nSlot, bInput ? CStravelRouter::kInputCard : CStravelRouter::kOutputCard);
  // A placeholder is shown as an empty slot, just like a slot with no card at all.
  if (!pCard || pCard->GetCardClass() == kDetectedNoCard) {
    m_pParameterDlg->ShowEmptySlot(nSlot, lpszLabel);
    return;
  }
  CString name = pCard->GetCardClassDescr();
  // For these two modules the plain description is shown. For any other, the description of each
  // plugin option the helper knows is appended to it, and unknown options are passed over.
  if (name != "PALLASTO-S" && name != "PALLASTO-M" && m_pSheet) {
    CWordArray options;
    pCard->GetPluginOptions(options);
    for (INT_PTR i = 0; i < options.GetSize(); ++i) {
      CString description;
      if (m_pSheet->GetModuleHelper().GetSubmoduleDescription(options[i], description)) name += description;
    }
  }
  m_pParameterDlg->ShowModule(name, nSlot, lpszLabel, VersionText(pCard->GetVersionMajor(), pCard->GetVersionMinor()),
                              pCard->GetXmlName());
}

void CStravelDetectedPage::ShowXpointDetail(int nSlot) {
  if (!m_pParameterDlg || !m_pFrame) return;
  const CRNodeData* d = m_pMap->Xpoints().FindNodeByValue(nSlot);
  // The name comes from the node data, with a general one if the sheet gave none. The version
  // comes from the card itself and reads "0.0" when the slot has no card.
  const CString module = d && !d->m_strName.IsEmpty() ? d->m_strName : CString("SV-XP");
  const CStravelXpointCard* pCard =
      m_pFrame->GetXpointCardManager() ? m_pFrame->GetXpointCardManager()->FindCardBySlot(nSlot) : nullptr;
  const CString version = pCard ? VersionText(pCard->GetVersionMajor(), pCard->GetVersionMinor()) : CString("0.0");
  m_pParameterDlg->ShowModule(module, nSlot, "", version, pCard ? pCard->GetName() : CString());
}

void CStravelDetectedPage::ShowControlDetail(const CRNodeContainer& node) {
  const CRNodeData* d = node.GetNodeData();
  if (!m_pParameterDlg || !d || !node.IsSelectable() || !IsKnownControlModule(d->m_strCaption)) return;
  // The device name is preferred; the position's type stands in when it is empty.
  const CString module = !d->m_strName.IsEmpty() ? d->m_strName : d->m_strCaption;
  const int version = m_pSheet ? m_pSheet->GetControlCardVersion(d->m_nValue) : 0;
  m_pParameterDlg->ShowModule(module, d->m_nValue, "", VersionText((version >> 8) & 0xFF, version & 0xFF), "");
}

// ---------------------------------------------------------------------------
// Node menus

CRNodeContainer* CStravelDetectedPage::FindNode(CWnd* pWnd, int& nColumn) const {
  nColumn = kNoColumn;
  if (!pWnd) return nullptr;
  for (int i = 0; i < m_pControls->GetCount(); ++i) {
    CRNodeContainer* node = m_pControls->GetNode(i);
    CWnd* button = node ? node->GetButton() : nullptr;
    // The window may be the node's button or a direct child of it. The handle test keeps a button
    // without a window from matching by way of its parent.
    if (button && (button == pWnd || (button->GetSafeHwnd() && pWnd->GetParent() == button))) {
      nColumn = kControlColumn;
      return node;
    }
  }
  int column = 0;
  CRNodeContainer* node = m_pMap->FindNode(pWnd, &column);
  // nColumn is set only together with a node, so callers get kNoColumn whenever the result is
  // null.
  if (node) nColumn = column;
  return node;
}

CRNodeContainer* CStravelDetectedPage::FindNodeAt(CPoint screen, int& nColumn) const {
  // By the point: the group box around the control column lies over it.
  const struct {
    CRNodeListContainer* column;
    int kind;
  } columns[] = {{m_pControls.get(), kControlColumn},
                 {&m_pMap->Outputs(), kOutputColumn},
                 {&m_pMap->Inputs(), kInputColumn},
                 {&m_pMap->Xpoints(), kXpointColumn}};
  nColumn = kNoColumn;
  if (!m_pMap->IsBuilt()) return nullptr;
  for (const auto& c : columns)
    for (int i = 0; i < c.column->GetCount(); ++i) {
      CRNodeContainer* node = c.column->GetNode(i);
      // Nodes whose windows do not exist have no rectangle to test. The first hit in the order of
      // the table above is returned.
      if (node && node->IsCreated() && node->GetWindowRect().PtInRect(screen)) {
        nColumn = c.kind;
        return node;
      }
    }
  return nullptr;
}

void CStravelDetectedPage::OnContextMenu(CWnd* pWnd, CPoint pos) {
  int column = kNoColumn;
  CRNodeContainer* node = FindNode(pWnd, column);
  // The window that got the click need not be a node, so the screen position is tried second.
  if (!node) node = FindNodeAt(pos, column);
  CMenu menu;
  if (!node || !BuildNodeMenu(menu, node, column)) return;
  // The chosen entry comes back to this page as a command and is handled in OnCommand.
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pos.x, pos.y, this);
}

bool CStravelDetectedPage::BuildNodeMenu(CMenu& menu, CRNodeContainer* pNode, int nColumn) {
  if (!pNode || !pNode->GetNodeData() || nColumn == kNoColumn) return false;
  // A control position without a card gets no menu. In the other columns an entry that cannot be
  // selected still gets one.
  if (nColumn == kControlColumn && !pNode->IsSelectable()) return false;
  // The menu commands carry only an id, so OnViewModule and OnUnselect read the node and its
  // column from here.
  m_pMenuNode = pNode;
  m_nMenuColumn = nColumn;
  // A right click on an unselected node makes it the only selection, with its partner if it is an
  // output pair. On a node already selected, a larger selection stays as it is.
  if (pNode->IsSelectable() && !pNode->IsSelected()) {
    m_pMap->Inputs().DeselectAll(TRUE);
    m_pMap->Outputs().DeselectAll(TRUE);
    m_pMap->Xpoints().DeselectAll(TRUE);
    m_pControls->DeselectAll(TRUE);
    pNode->SetSelected(1);
    if (nColumn == kOutputColumn && pNode->GetLayoutState() > 0)
      m_pMap->Outputs().SetSelectedPair(pNode->GetNumber(), 1);
  }
  CRNodeListContainer& column = nColumn == kInputColumn    ? m_pMap->Inputs()
                                : nColumn == kOutputColumn ? m_pMap->Outputs()
                                : nColumn == kXpointColumn ? static_cast<CRNodeListContainer&>(m_pMap->Xpoints())
                                                           : *m_pControls;
  column.RedrawAll();
  const char* view = nColumn == kOutputColumn  ? "View Output Module..."
                     : nColumn == kInputColumn ? "View Input Module..."
                     : nColumn == kXpointColumn ? "View Xpoint Module..."
                                                : "View Control Module...";
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, ID_VIEW_MODULE, view);
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, ID_VIEW_FRAME, "View Frame Settings...");
  menu.AppendMenu(MF_STRING, ID_VIEW_SNAPSHOT, "View Hardware Snapshot File...");
  menu.AppendMenu(MF_SEPARATOR);
  // Both grey states are read after the selection change above, so a node selected by this very
  // click can be unselected again.
  menu.AppendMenu(MF_STRING | (pNode->IsSelected() ? 0 : MF_GRAYED), ID_UNSELECT, "Unselect");
  menu.AppendMenu(MF_STRING | (column.HasSelection() ? 0 : MF_GRAYED), ID_UNSELECT_ALL, "Unselect All");
  return true;
}

void CStravelDetectedPage::OnViewModule() {
  CRNodeContainer* node = m_pMenuNode;
  const CRNodeData* d = node ? node->GetNodeData() : nullptr;
  if (!d) return;
  // Comes before the Show methods, which return without doing anything while there is no live
  // window.
  EnsureDetailDialog();
  const int slot = d->m_nValue;
  switch (m_nMenuColumn) {
    case kOutputColumn: {
      CString label;
      int shown = slot;
      // Either half of a pair leads to the same card and label. For slots 4 and 5, the covered
      // slot 4 shows slot 5 with "5 - 6" (4 + 1 and 5 + 1), and slot 5 in state 1 also gives "5 -
      // 6". The label is one-based, the slot passed on is zero-based.
      if (node->GetLayoutState() == 2) {
        const CRNodeData* next = m_pMap->Outputs().FindNodeByValue(slot + 1);
        shown = next ? next->m_nValue : slot + 1;
        label.Format("%d - %d", slot + 1, shown + 1);
      } else if (node->GetLayoutState() == 1) {
        label.Format("%d - %d", slot, slot + 1);
      }
      ShowIOModuleDetail(false, shown, label);
      break;
    }
    case kInputColumn: ShowIOModuleDetail(true, slot, ""); break;
    case kXpointColumn: ShowXpointDetail(slot); break;
    case kControlColumn: ShowControlDetail(*node); break;
    default: break;
  }
}

void CStravelDetectedPage::OnViewFrameSettings() {
  // The frame is not in a slot, hence -1 and a fixed label; the version is a fixed text, not read
  // from a card.
  if (CStravelParameterDlg* p = EnsureDetailDialog()) p->ShowModule("SV-FR", -1, "None", "0.0", "");
}

CString CStravelDetectedPage::GetSnapshotFilePath() const {
  // A snapshot path stored in the frame takes precedence over the default name.
  if (m_pFrame && !m_pFrame->GetSnapshotPath().IsEmpty()) return m_pFrame->GetSnapshotFileBesideDatabase();
  CString name;
  // The default name is built from the frame id: frame 3 gives "SV_Snapshot3.xml", and 0 is used
  // without a frame. It is placed in the database's folder, or returned bare when no folder is
  // known.
  name.Format("SV_Snapshot%d.xml", m_pFrame ? m_pFrame->GetFrameID() : 0);
  const CString database = GetEditorContext().GetDatabasePath();
  const CString folder = PathFolder(database);
  return folder.IsEmpty() ? name : MatchFileCase(PathJoin(folder, name));
}

void CStravelDetectedPage::OnViewSnapshotFile() {
  const CString path = GetSnapshotFilePath();
  // Opened only to learn whether the file can be read, since the browser is started without
  // waiting and reports nothing back. It is closed again before the start.
  std::FILE* file = std::fopen(path.GetString(), "rb");
  if (!file) {
    ShowMessageBox(this, kNoSnapshot, kCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  std::fclose(file);
  StartSnapshotBrowser(path);
}

void CStravelDetectedPage::OnUnselect() {
  CRNodeContainer* node = m_pMenuNode;
  if (!node || !node->GetNodeData()) return;
  if (m_nMenuColumn == kOutputColumn && node->GetLayoutState() > 0) {
    // The partner of a pair goes too, in view or not.
    const int partner = node->GetNodeData()->m_nValue + (node->GetLayoutState() == 1 ? -1 : 1);
    if (node->GetLayoutState() <= 2)
      if (CRNodeData* d = m_pMap->Outputs().FindNodeByValue(partner)) d->m_nSelected = 0;
  }
  node->SetSelected(0);
  // The partner was changed in its data only, so the columns have to be redrawn for it to show.
  for (CRNodeListContainer* p : {&m_pMap->Inputs(), &m_pMap->Outputs(),
                                 static_cast<CRNodeListContainer*>(&m_pMap->Xpoints()),
                                 static_cast<CRNodeListContainer*>(m_pControls.get())})
    p->RedrawAll();
}

void CStravelDetectedPage::OnUnselectAll() {
  // Clears all four columns, not just the one the menu was opened on.
  m_pMap->Inputs().DeselectAll(TRUE);
  m_pMap->Outputs().DeselectAll(TRUE);
  m_pMap->Xpoints().DeselectAll(TRUE);
  m_pControls->DeselectAll(TRUE);
}
