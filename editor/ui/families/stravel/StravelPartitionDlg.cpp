/*
 * Divides one matrix into partitions: a list on one side, and on the other either two tabbed grids
 * of physical nodes or, for the contiguous type, a picture. OnInitDialog copies the matrix's
 * components into working rows that hang on the list as item data, and the handlers fetch them
 * back through Partitions(). Changes are made to these rows and then painted onto the nodes by
 * MarkAll; the components themselves are written in OnOK, after validation. A new type or count
 * goes through Rebuild, which deals out the ports again. m_pCurrent is the row that assignments
 * act on and has to follow the list's selection.
 */
#include "editor/ui/families/stravel/StravelPartitionDlg.h"

#include <algorithm>

#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/families/stravel/StravelPartitionRules.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "editor/ui/families/stravel/IONodeGrid.h"
#include "editor/ui/families/stravel/NodeWidgets.h"
#include "editor/ui/families/stravel/StravelMatrixContiguousGUI.h"
#include "editor/ui/families/stravel/StravelMatrixRGBShareInputGUI.h"
#include "editor/ui/families/stravel/StravelMatrixShareInputGUI.h"
#include "editor/ui/families/stravel/StravelSlotMap.h"
#include "editor/widgets/IOCardButton.h"
#include "platform/core/Collections.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

IMPLEMENT_DYNAMIC(CStravelPartitionDlg, CDialog)

namespace {

using PartDlg = CStravelPartitionDlg;

constexpr const char* kCaption = "Matrix Partition";
constexpr const char* kInvalidCaption = "Partition Matrix - Invalid Data";
constexpr const char* kSelectPartition = "Please select a partition.";
constexpr const char* kNoName = "One or more partitions do not have a name.";
constexpr const char* kTooFewInputs = "One or more partitions need to have 2 or more inputs.";
constexpr const char* kNoOutput = "One or more partitions need to have 1 or more outputs.";
constexpr const char* kTypeQuestion =
    "Warning!  Changing the partition type will reset your configuration, resulting in the\nloss of any changes you "
    "have made to the partition assignments.  Do you want to continue?";
constexpr const char* kCountQuestion =
    "Warning!  Changing the number of partitions will reset your configuration, resulting in\nthe loss of any changes "
    "you have made to the partition assignments.  Do you want to continue?";
// Indexed directly by partition type, so the entries must stay in the order of the type values
// from kNone to kStereoBreakaway.
constexpr const char* kTypeNames[] = {"None",          "RGB/Stereo",     "Contiguous",      "Wild",
                                      "Shared Inputs", "Mono Breakaway", "Stereo Breakaway"};
// Runs parallel to kTypeNames: one help context per partition type, picked by m_nType.
constexpr UINT kHelpContexts[] = {956, 953, 954, 952, 955, 53, 54};
constexpr UINT kOtherHelpContext = 958;
// Posted by the grids' node buttons to the dialog: wParam the node's id.
constexpr UINT WM_PARTITION_NODE = 3028;

// The rule of a Make command or a type: 0 contiguous, 1 RGB, 2 shared, 3 stereo.
enum Rule { kRuleContiguous = 0, kRuleRgb, kRuleShared, kRuleStereo };

// None, Contiguous and Wild all start from contiguous inputs. Mono breakaway shares its inputs
// just as Shared Inputs does; the two types differ in their outputs.
int InputRuleOf(int nType) {
  switch (nType) {
    case PartDlg::kRgbStereo: return kRuleRgb;
    case PartDlg::kSharedInputs:
    case PartDlg::kMonoBreakaway: return kRuleShared;
    case PartDlg::kStereoBreakaway: return kRuleStereo;
    default: return kRuleContiguous;
  }
}

// Gives RGB or contiguous and nothing else, the two rules Distribute knows for outputs. Stereo
// breakaway therefore pairs stereo inputs with RGB outputs.
int OutputRuleOf(int nType) {
  switch (nType) {
    case PartDlg::kRgbStereo:
    case PartDlg::kMonoBreakaway:
    case PartDlg::kStereoBreakaway: return kRuleRgb;
    default: return kRuleContiguous;
  }
}

const DialogTemplate& PartitionTemplate() {
  using namespace dlg;
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. The tab control and the group box share one rectangle; ShowView shows one of them at a
  // time. LVS_SINGLESEL matches the single m_pCurrent.
  static const DialogTemplate t{
      PartDlg::IDD,
      kCaption,
      560,
      318,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("Partition Type:", IDC_STATIC, 7, 9, 56, 9),
          COMBOBOX(PartDlg::IDC_TYPE, 66, 7, 90, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          LTEXT("Partitions:", IDC_STATIC, 164, 9, 40, 9),
          COMBOBOX(PartDlg::IDC_COUNT, 206, 7, 40, 160, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          LTEXT("Matrix Size:", IDC_STATIC, 7, 27, 56, 9),
          EDITTEXT(PartDlg::IDC_SIZE, 66, 25, 60, 12, ES_READONLY),
          CONTROL("", PartDlg::IDC_PARTITIONS, WC_LISTVIEW,
                  LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS | WS_BORDER | WS_TABSTOP, 7, 44, 246,
                  246),
          CONTROL("", PartDlg::IDC_TABS, WC_TABCONTROL, WS_TABSTOP, 260, 7, 293, 283),
          LTEXT("Slot", PartDlg::IDC_SLOT, 268, 26, 20, 9),
          GROUPBOX("Physical I/O View", PartDlg::IDC_VIEW_GROUP, 260, 7, 293, 283),
          DEFPUSHBUTTON("OK", IDOK, 447, 297, 50, 14),
          PUSHBUTTON("Cancel", IDCANCEL, 503, 297, 50, 14),
      }};
  return t;
}

// The cast is unchecked, so nId must name one of the dialog's combo boxes.
CComboBox* Combo(CWnd* pDlg, int nId) { return static_cast<CComboBox*>(pDlg->GetDlgItem(nId)); }

}  // namespace

// A number outside the table gives an empty string instead of an out-of-range read; 3 gives
// "Wild".
CString CStravelPartitionDlg::TypeName(int nType) {
  return nType >= 0 && nType <= kStereoBreakaway ? CString(kTypeNames[nType]) : CString();
}

// Any nMode but 0 makes the dialog read-only. A node count per column of zero or less becomes 8,
// because BuildGrid divides by it. The widgets are only allocated here; their windows come in
// OnInitDialog.
CStravelPartitionDlg::CStravelPartitionDlg(int nMode, CMatrixDisplayInfo* pRow, CStravelRouter* pFrame,
                                           int nNodesPerColumn, const CNX_PluginOptionDescriptions* pCatalogue,
                                           CWnd* pParent)
    : CDialog(PartitionTemplate(), pParent),
      m_pList(std::make_unique<CMatrixListCtrl>()),
      m_bReadOnly(nMode != 0),
      m_pFrame(pFrame),
      m_pCatalogue(pCatalogue),
      m_pRow(pRow),
      m_pPicture(std::make_unique<CStravelMatrixContiguousGUI>()),
      m_pShared(std::make_unique<CStravelMatrixShareInputGUI>()),
      m_pRgbShared(std::make_unique<CStravelMatrixRGBShareInputGUI>()),
      m_pInputs(std::make_unique<CRIONodeListContainer>()),
      m_pOutputs(std::make_unique<CRIONodeListContainer>()),
      m_nNodesPerColumn(nNodesPerColumn > 0 ? nNodesPerColumn : 8) {
  // One mouse click can raise more than one of these notifications; OnPartitionSelected returns
  // early when the row is already current, so the repeats cost nothing.
  for (UINT code : {static_cast<UINT>(NM_CLICK), static_cast<UINT>(NM_RCLICK), static_cast<UINT>(LVN_ITEMCHANGED)})
    MapNotify(code, IDC_PARTITIONS, std::function<void(NMHDR*, LRESULT*)>([this](NMHDR*, LRESULT* r) {
                OnPartitionSelected();
                if (r) *r = 0;
              }));
  // A double click opens the map order for the selected partition alone, the same as the list's
  // context menu command.
  MapNotify(NM_DBLCLK, IDC_PARTITIONS, std::function<void(NMHDR*, LRESULT*)>([this](NMHDR*, LRESULT* r) {
              RunMapOrder(false);
              if (r) *r = 0;
            }));
  MapNotify(TCN_SELCHANGE, IDC_TABS, std::function<void(NMHDR*, LRESULT*)>([this](NMHDR*, LRESULT* r) {
              OnTabChanged();
              if (r) *r = 0;
            }));
  MapControl(CBN_SELCHANGE, IDC_TYPE, [this] { OnTypeChanged(); });
  MapControl(CBN_SELCHANGE, IDC_COUNT, [this] { OnCountChanged(); });
  MapMessage(WM_MATRIXLIST_GETCHOICES, &CStravelPartitionDlg::OnGetChoices);
  MapMessage(WM_MATRIXLIST_CELLEDITED, &CStravelPartitionDlg::OnCellEdited);
  MapMessage(CStravelMatrixContiguousGUI::kPartitionNotify, &CStravelPartitionDlg::OnPictureNotify);
  // Posted by OnCommand when a node button is clicked.
  MapMessage(WM_PARTITION_NODE, &CStravelPartitionDlg::OnNodeMessage);
  MapMessage(CNX_HotSpotManager::WM_HOTSPOT_LBUTTONDBLCLK,
             std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM l) -> LRESULT {
               OnPictureDoubleClick(reinterpret_cast<const HotSpotMouseRecord*>(l));
               return 0;
             }));
  // These hot spot messages need no action here and are simply answered with 0.
  for (UINT message : {static_cast<UINT>(CNX_HotSpotManager::WM_HOTSPOT_MOUSEMOVE),
                       static_cast<UINT>(CNX_HotSpotManager::WM_HOTSPOT_SELECTED),
                       static_cast<UINT>(CNX_HotSpotManager::WM_HOTSPOT_PAINTED)})
    MapMessage(message, std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT { return 0; }));
  // The tip of a hot spot is the name already carried in its own record.
  MapMessage(CNX_HotSpotManager::WM_HOTSPOT_TOOLTIP,
             std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM l) -> LRESULT {
               auto* pRecord = reinterpret_cast<HotSpotToolTipRecord*>(l);
               if (pRecord) AnswerHotSpotToolTip(pRecord, pRecord->szName);
               return 0;
             }));
  // The help page follows the type chosen at the moment. TRUE tells the framework that the request
  // has been handled.
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               const UINT context = m_nType >= 0 && m_nType <= kStereoBreakaway ? kHelpContexts[m_nType]
                                                                                : kOtherHelpContext;
               if (CWinApp* app = AfxGetApp()) app->HtmlHelp(context, HH_HELP_CONTEXT);
               return TRUE;
             }));
}

// Defaulted in this file, where the widget types owned by the members are complete, as their
// deletion requires.
CStravelPartitionDlg::~CStravelPartitionDlg() = default;

// Collected anew from the item data at each call, in list order. The pointers refer to the list's
// rows, so a vector kept across a Rebuild may hold rows that have since been deleted.
std::vector<CMatrixDisplayInfo*> CStravelPartitionDlg::Partitions() const {
  std::vector<CMatrixDisplayInfo*> rows;
  for (int i = 0; i < m_pList->GetItemCount(); ++i)
    rows.push_back(reinterpret_cast<CMatrixDisplayInfo*>(m_pList->GetItemData(i)));
  return rows;
}

// Linear search by row ID; nullptr when no row carries it.
CMatrixDisplayInfo* CStravelPartitionDlg::PartitionById(int nId) const {
  for (CMatrixDisplayInfo* p : Partitions())
    if (p->GetRowID() == nId) return p;
  return nullptr;
}

// ---------------------------------------------------------------------------
// Building

void CStravelPartitionDlg::BuildSlotTables() {
  // Decides how far apart slots lie in the node numbering: 128 numbers per slot when wide,
  // otherwise 8.
  const bool wide = m_pRow->Uses128PortSlots() != FALSE;
  // Fills slots, counts and firsts as parallel arrays, one entry per slot. BuildGrid and FindNode
  // index all three with the same position.
  auto build = [&](bool bOutput, StravelSlotTable& table) {
    std::vector<WORD> lengths, bases;
    if (bOutput) m_pRow->GetOutputBoardRunsWithBase(table.slots, lengths, bases);
    else m_pRow->GetInputBoardRunsWithBase(table.slots, lengths, bases);
    table.counts.clear();
    table.firsts.clear();
    for (std::size_t i = 0; i < table.slots.size(); ++i) {
      int nodes = lengths[i];
      // An input slot with 7 or 112 usable ports still gets a full block of 8 or 128 nodes,
      // because its port numbers do not start at 0 and the port number itself is the offset into
      // the block. BuildGrid makes the surplus nodes unselectable.
      if (!bOutput) {
        if (nodes == 7) nodes = 8;
        else if (nodes == 112) nodes = 128;
        if (m_pRow->GetFormat() == kFormatAnalogAudio) nodes = 8;
      }
      table.counts.push_back(static_cast<WORD>(nodes));
      // The zero-based number of the slot's first node: slot 2 starts at 16, or at 256 when wide.
      table.firsts.push_back(static_cast<WORD>(table.slots[i] * (wide ? 128 : 8)));
    }
  };
  build(false, m_inTable);
  build(true, m_outTable);
}

void CStravelPartitionDlg::BuildGrid(CRIONodeListContainer& grid, bool bOutput, int nFirst, int nScrollBar) {
  // The nodes are laid out flat, slot after slot in table order and port after port within a slot.
  // FindNode computes its index from exactly this layout, so the two must change together.
  const StravelSlotTable& table = bOutput ? m_outTable : m_inTable;
  std::vector<WORD> runs, lengths;
  // The lengths are fetched once more because table.counts has already been rounded up, and the
  // real 7 or 112 is needed to tell which nodes exist as ports.
  if (bOutput) m_pRow->GetOutputBoardRuns(runs, lengths);
  else m_pRow->GetInputBoardRuns(runs, lengths);
  // Pads with 0 so that lengths can be indexed by slot even if fewer runs came back; a 0 matches
  // none of the special cases below.
  lengths.resize(table.slots.size(), 0);
  auto* list = new CRNodeListData;
  CWordArray rows;
  for (std::size_t s = 0; s < table.slots.size(); ++s) {
    const int nodes = table.counts[s];
    // A 7-input slot numbers its ports 1-7 and a 112-input slot 16-127:
    // the node of port k is node k either way.
    for (int k = 0; k < nodes; ++k) {
      auto* d = new CRNodeData;
      // Captions count from 1: with a first node of 16, port 0 reads "IN" over 17.
      d->m_strCaption.Format(bOutput ? "OUT\n%d" : "IN\n%d", table.firsts[s] + k + 1);
      // The slot and port pair identifies the node; AssignSelected reads these two keys back to
      // find it in the partition maps.
      d->m_nFirstKey = table.slots[s];
      d->m_nSecondKey = k;
      d->m_nValue = table.firsts[s] + k;
      int selectable = 1;
      if (!bOutput) {
        const int run = lengths[s];
        // Tested before the run length, so an analog audio slot offers its first node alone,
        // whatever its length.
        if (m_pRow->GetFormat() == kFormatAnalogAudio) selectable = k == 0;
        else if (run == 7) selectable = k != 0;  // ports 1-7
        else if (run == 112) selectable = k >= 16;  // ports 16-127
      }
      d->m_nSelectable = selectable;
      list->Add(d);
    }
    // One slot label for each group of m_nNodesPerColumn nodes, rounded up: at 8 per group, 128
    // nodes give 16 labels and 12 nodes give 2.
    for (int r = 0; r < (nodes + m_nNodesPerColumn - 1) / m_nNodesPerColumn; ++r) rows.Add(table.slots[s]);
  }
  // Both grids hang just below the "Slot" label, so moving the label in the template moves them
  // too. They occupy the same place, which is why ShowView keeps one of them hidden.
  const CRect slot = slotmap::ClientRectOf(this, IDC_SLOT);
  CPoint at(slot.left - 4, slot.bottom + 1);
  ClientToScreen(&at);
  const int total = static_cast<int>(rows.GetSize());
  // At least one group is requested, so a matrix without slots still gets a valid grid.
  grid.Create(at.x, at.y, this, nFirst, nScrollBar, std::max(1, total), 2, m_nNodesPerColumn, kGridRows);
  grid.SetColumnLabels(rows);
  // The second argument is true only when there are more label groups than the kGridRows that fit
  // in view.
  grid.SetListData(list, total > kGridRows);
}

void CStravelPartitionDlg::FillTypeCombo() {
  CComboBox* pType = Combo(this, IDC_TYPE);
  pType->ResetContent();
  for (int t = kNone; t <= kStereoBreakaway; ++t) {
    // Added without sorting, so an item's index equals its type. OnTypeChanged and OnCountChanged
    // rely on this when they select by type value.
    const int item = pType->AddString(kTypeNames[t]);
    pType->SetItemData(item, static_cast<DWORD_PTR>(t));
    if (t == m_nType) pType->SetCurSel(item);
  }
}

void CStravelPartitionDlg::FillCountCombo() {
  CComboBox* pCount = Combo(this, IDC_COUNT);
  pCount->ResetContent();
  // A partition needs two inputs and one output, the minimum OnOK checks for. A 16x6 matrix thus
  // allows min(8, 6) = 6 partitions, or kMaxPartitions if that is lower.
  const int limit = std::min({m_pRow->GetInputCount() / 2, m_pRow->GetOutputCount(), kMaxPartitions});
  // Even a matrix too small for the rule offers the choice 1, so the box is never empty.
  for (int n = 1; n <= std::max(1, limit); ++n) {
    CString text;
    text.Format("%d", n);
    const int item = pCount->AddString(text);
    pCount->SetItemData(item, static_cast<DWORD_PTR>(n));
  }
  // The entry for n partitions sits at index n - 1.
  pCount->SetCurSel(m_nCount - 1);
  // Type None means a single partition, so the count is locked until another type is chosen.
  pCount->EnableWindow(m_nType != kNone && Editable());
}

BOOL CStravelPartitionDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Has to follow the base class call, which creates the controls this attaches to.
  m_pList->SubclassDlgItem(IDC_PARTITIONS, this);
  const WORD text = Editable() ? kMatrixEditText : kMatrixEditNone;
  // Name and both offsets are typed, the level is picked from the choices OnGetChoices supplies,
  // and the input and output counts stay fixed because they follow from the port maps.
  m_pList->SetupColumns(
      {kMatrixColName, kMatrixColColor, kMatrixColLevel, kMatrixColInputs, kMatrixColOutputs, kMatrixColInputOffset,
       kMatrixColOutputOffset},
      {text, static_cast<WORD>(Editable() ? kMatrixEditColor : kMatrixEditNone),
       static_cast<WORD>(Editable() ? kMatrixEditChoice : kMatrixEditNone), kMatrixEditNone, kMatrixEditNone, text,
       text},
      0);
  if (!Editable()) m_pList->SetEditable(FALSE);
  // Without a frame or a matrix row the list keeps its columns, but no partitions, grids or
  // pictures are set up.
  if (m_pFrame && m_pRow) {
    auto* pTabs = static_cast<CTabCtrl*>(GetDlgItem(IDC_TABS));
    pTabs->InsertItem(0, "Physical Input View");
    pTabs->InsertItem(1, "Physical Output View");
    const CNX_ComponentManager* pComponents = m_pRow->GetComponentManager();
    // A matrix without a component manager starts with an empty list.
    for (int i = 0; pComponents && i < pComponents->GetCount(); ++i) {
      const CNX_Component& c = *pComponents->GetComponent(i);
      auto* p = new CMatrixDisplayInfo;
      // The ID is the component's index; OnOK uses it to find the component to write back to.
      p->SetRowID(i);
      p->SetName(c.GetName());
      p->SetColor(c.GetColor());
      p->SetLevel(c.GetLevel());
      p->SetFirstInput(c.GetFirstInput());
      p->SetFirstOutput(c.GetFirstOutput());
      std::vector<WORD> ports, boards;
      c.GetInputMapping(ports, boards);
      p->SetInputMap(ports, boards);
      // A mapping needs both a port and a board, so the shorter of the two lists decides the
      // count.
      p->SetInputCount(static_cast<int>(std::min(ports.size(), boards.size())));
      c.GetOutputMapping(ports, boards);
      p->SetOutputMap(ports, boards);
      p->SetOutputCount(static_cast<int>(std::min(ports.size(), boards.size())));
      m_pList->AddInfo(p, TRUE);
    }
    CString size;
    size.Format("%dx%d", m_pRow->GetInputCount(), m_pRow->GetOutputCount());
    SetDlgItemText(IDC_SIZE, size);
    // Clamped first, because the type indexes the name and help tables and selects an entry of the
    // combo box.
    m_nType = std::clamp(m_pRow->GetPartitionType(), static_cast<int>(kNone), static_cast<int>(kStereoBreakaway));
    // Never below 1, since FillCountCombo selects index m_nCount - 1.
    m_nCount = std::max(1, pComponents ? pComponents->GetCount() : 1);
    FillTypeCombo();
    FillCountCombo();
    // Must come before the two BuildGrid calls, which read the tables. The combo boxes above
    // likewise need m_nType and m_nCount to be set.
    BuildSlotTables();
    BuildGrid(*m_pInputs, false, kFirstInputNode, kInputScrollBar);
    BuildGrid(*m_pOutputs, true, kFirstOutputNode, kOutputScrollBar);
    // The pictures lie inside the group box: its rectangle shrunk by 15 on each side, then moved 3
    // right and 5 down to clear the caption.
    CRect view = slotmap::ClientRectOf(this, IDC_VIEW_GROUP);
    view.DeflateRect(15, 15);
    view.OffsetRect(3, 5);
    // Created without WS_VISIBLE, so nothing shows until ShowView has decided which view fits the
    // type.
    m_pPicture->Create(nullptr, "HotSpot", WS_CHILD, view, this, kPictureId);
    m_pPicture->SetPartitions(m_pList.get(), m_pRow);
    m_pPicture->ResetToolTips(SW_HIDE);
    m_pShared->Create(nullptr, "HotSpot", WS_CHILD, view, this, kSharedPictureId);
    m_pShared->SetPartitions(m_pList.get(), m_pRow);
    m_pShared->ResetToolTips(SW_HIDE);
    m_pRgbShared->Create(nullptr, "HotSpot", WS_CHILD, view, this, kRgbSharedPictureId);
    m_pRgbShared->SetPartitions(m_pList.get(), m_pRow);
    m_pRgbShared->ResetToolTips(SW_HIDE);
    MarkAll();
    if (m_pList->GetItemCount() > 0) {
      m_pList->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      // Set directly so that ShowView, called next, already has a partition to highlight in the
      // picture.
      m_pCurrent = Partitions().front();
    }
    ShowView();
  }
  // Read-only mode leaves one button: OK is hidden and Cancel takes its caption, so that closing
  // never goes through the saving path.
  if (!Editable()) {
    for (int id : {IDC_TYPE, IDC_COUNT})
      if (CWnd* p = GetDlgItem(id)) p->EnableWindow(FALSE);
    m_pPicture->EnableWindow(FALSE);
    if (CWnd* p = GetDlgItem(IDOK)) p->ShowWindow(SW_HIDE);
    SetDlgItemText(IDCANCEL, "OK");
  }
  return TRUE;
}

void CStravelPartitionDlg::ShowView() {
  // The contiguous type is edited in the picture inside the group box; other types use the tabs,
  // the slot label and one of the two grids.
  const bool contiguous = m_nType == kContiguous;
  auto* pTabs = static_cast<CTabCtrl*>(GetDlgItem(IDC_TABS));
  const int tab = pTabs ? pTabs->GetCurSel() : 0;
  if (pTabs) pTabs->ShowWindow(contiguous ? SW_HIDE : SW_SHOW);
  if (CWnd* p = GetDlgItem(IDC_SLOT)) p->ShowWindow(contiguous ? SW_HIDE : SW_SHOW);
  // Tab 1 is the output view; any other index, including "no selection", shows the inputs.
  m_pInputs->ShowAll(!contiguous && tab != 1 ? SW_SHOW : SW_HIDE);
  m_pOutputs->ShowAll(!contiguous && tab == 1 ? SW_SHOW : SW_HIDE);
  if (CWnd* p = GetDlgItem(IDC_VIEW_GROUP)) p->ShowWindow(contiguous ? SW_SHOW : SW_HIDE);
  if (m_pPicture->GetSafeHwnd()) {
    m_pPicture->ShowWindow(contiguous ? SW_SHOW : SW_HIDE);
    if (contiguous) {
      // Loaded again each time the picture is shown, because the partitions may have changed while
      // it was hidden. The hot spot is selected afterwards, once the picture has its current
      // partitions.
      m_pPicture->SetPartitions(m_pList.get(), m_pRow);
      if (m_pCurrent) m_pPicture->SelectHotSpotById(m_pCurrent->GetRowID(), TRUE, TRUE);
    }
  }
}

void CStravelPartitionDlg::OnTabChanged() {
  // The tabs are hidden for the contiguous type, so there is no view to switch then.
  if (m_nType != kContiguous) ShowView();
}

// ---------------------------------------------------------------------------
// Marking the nodes

CRNodeData* CStravelPartitionDlg::FindNode(bool bOutput, int nSlot, int nPort) const {
  const StravelSlotTable& table = bOutput ? m_outTable : m_inTable;
  const CRNodeListData* list = (bOutput ? m_pOutputs : m_pInputs)->GetListData();
  if (!list) return nullptr;
  // Counts the nodes of the slots passed on the way. With three slots of 8 nodes, port 3 of the
  // third slot is node 8 + 8 + 3 = 19.
  int index = 0;
  for (std::size_t s = 0; s < table.slots.size(); ++s) {
    // A port outside the slot's block gives nullptr instead of a node of the neighbouring slot.
    if (table.slots[s] == nSlot) return nPort >= 0 && nPort < table.counts[s] ? list->GetAt(index + nPort) : nullptr;
    index += table.counts[s];
  }
  return nullptr;
}

void CStravelPartitionDlg::MarkPartition(bool bOutput, CMatrixDisplayInfo& partition) {
  const auto& boards = bOutput ? partition.GetOutputBoards() : partition.GetInputBoards();
  const auto& ports = bOutput ? partition.GetOutputPorts() : partition.GetInputPorts();
  // Boards and ports are parallel lists; the k-th pair is the partition's k-th logical input or
  // output.
  for (std::size_t k = 0; k < boards.size() && k < ports.size(); ++k) {
    CRNodeData* d = FindNode(bOutput, boards[k], ports[k]);
    // A mapping to a slot or port that the grid does not contain is passed over and stays in the
    // partition's map.
    if (!d) continue;
    d->m_nAssigned = 1;
    d->m_crColour = partition.GetColor();
    d->m_nOwner = partition.GetRowID();
    // Shows the logical number, counted from 1: with a first input of 16, the entry at k = 2 reads
    // "Mapped to Input 19".
    d->m_strTip.Format(bOutput ? "Mapped to Output %d @ %s" : "Mapped to Input %d @ %s",
                       (bOutput ? partition.GetFirstOutput() : partition.GetFirstInput()) + static_cast<int>(k) + 1,
                       partition.GetName().GetString());
  }
}

void CStravelPartitionDlg::MarkSide(bool bOutput, const std::vector<CMatrixDisplayInfo*>& rows) {
  (bOutput ? m_pOutputs : m_pInputs)->ClearMarks(FALSE);
  // The nodes were cleared just before, so dropped assignments lose their marks. If two rows hold
  // the same node, the later row's colour, owner and tip remain.
  for (CMatrixDisplayInfo* p : rows) MarkPartition(bOutput, *p);
  RefreshGrid(bOutput);
}

void CStravelPartitionDlg::RefreshGrid(bool bOutput) { (bOutput ? m_pOutputs : m_pInputs)->RefreshNodes(TRUE); }

void CStravelPartitionDlg::MarkAll() {
  // Nodes keep their own copies of colour, owner and tip text, so this has to run after a change
  // to a map, a colour, a name or an offset.
  const std::vector<CMatrixDisplayInfo*> rows = Partitions();
  MarkSide(true, rows);
  // Stereo breakaway partitions all take the same inputs: only the current
  // one's show. Under shared inputs and mono breakaway every partition's
  // inputs show until another partition is made current.
  if (m_nType == kStereoBreakaway)
    MarkSide(false, m_pCurrent ? std::vector<CMatrixDisplayInfo*>{m_pCurrent} : std::vector<CMatrixDisplayInfo*>{});
  else MarkSide(false, rows);
}

void CStravelPartitionDlg::RefreshCounts() {
  m_pList->RefreshColumn(kMatrixColInputs);
  m_pList->RefreshColumn(kMatrixColOutputs);
}

// ---------------------------------------------------------------------------
// The list

void CStravelPartitionDlg::OnPartitionSelected() {
  int nRow = -1;
  CMatrixDisplayInfo* pSelected = m_pList->GetSelectedInfo(nRow);
  // With no row selected there is no current partition either, and node clicks then ask the user
  // to select one.
  if (!pSelected) {
    m_pCurrent = nullptr;
    return;
  }
  // Compared by row ID; reselecting the current row leaves the marks as they are.
  if (m_pCurrent && m_pCurrent->GetRowID() == pSelected->GetRowID()) return;
  m_pCurrent = pSelected;
  if (m_nType == kContiguous && m_pPicture->GetSafeHwnd()) {
    m_pPicture->SelectHotSpotById(m_pCurrent->GetRowID(), TRUE, TRUE);
    m_pPicture->Invalidate(TRUE);
  }
  // Under these types several partitions can hold the same input, and a node can show one owner
  // only, so the inputs are marked for the current partition alone.
  if (m_nType == kSharedInputs || m_nType == kMonoBreakaway || m_nType == kStereoBreakaway)
    MarkSide(false, {m_pCurrent});
}

LRESULT CStravelPartitionDlg::OnGetChoices(WPARAM wParam, LPARAM lParam) {
  auto* pChoices = reinterpret_cast<CStringList*>(lParam);
  if (!pChoices) return 1;
  // Emptied before the column is checked, so a column other than the level gets no choices.
  pChoices->RemoveAll();
  if (wParam != kMatrixColLevel) return 1;
  for (int level = 0; level < 16; ++level) {
    CString text;
    text.Format("%d", level);
    pChoices->AddTail(text);
  }
  return 1;
}

LRESULT CStravelPartitionDlg::OnCellEdited(WPARAM wParam, LPARAM lParam) {
  auto* pInfo = reinterpret_cast<NMLVDISPINFO*>(lParam);
  if (wParam != IDC_PARTITIONS || !pInfo || !Editable()) return 1;
  // The edit reports a position; the column ID says which field it is.
  const UINT column = m_pList->GetColumnID(pInfo->item.iSubItem);
  // The item index comes with the message and is range-checked before it is used to fetch the row.
  auto* pRow = pInfo->item.iItem >= 0 && pInfo->item.iItem < m_pList->GetItemCount()
                   ? reinterpret_cast<CMatrixDisplayInfo*>(m_pList->GetItemData(pInfo->item.iItem))
                   : nullptr;
  if (!pRow) return 1;
  // Typed text is forced into 0 to 15: "20" becomes 15, and text that is not a number becomes 0.
  if (column == kMatrixColLevel && pInfo->item.pszText) pRow->SetLevel(std::clamp(std::atoi(pInfo->item.pszText), 0, 15));
  // Nodes display the partition's colour, name and numbering, so they are painted again after an
  // edit.
  MarkAll();
  if (m_nType == kContiguous && m_pPicture->GetSafeHwnd()) m_pPicture->SetPartitions(m_pList.get(), m_pRow);
  return 1;
}

LRESULT CStravelPartitionDlg::OnPictureNotify(WPARAM, LPARAM lParam) {
  const auto* pPick = reinterpret_cast<const StravelPartitionPick*>(lParam);
  // Refreshed before the pick is examined, so the counts are updated even when the message names
  // no partition.
  RefreshCounts();
  if (!pPick || pPick->nId < 0) return 0;
  int nRow = -1;
  // Makes the list and m_pCurrent follow the partition picked in the picture.
  if (CMatrixDisplayInfo* p = m_pList->FindRowByID(pPick->nId, nRow)) {
    m_pList->SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_pCurrent = p;
  }
  return 0;
}

// The number is the record's word, as the picture reports it.
void CStravelPartitionDlg::OnPictureDoubleClick(const HotSpotMouseRecord* pRecord) {
  if (!pRecord) return;
  CString text;
  text.Format("Selected component: #%d - %s", static_cast<int>(pRecord->wUnused), pRecord->szName);
  MessageBox(text, "Matrix Partition", MB_OK);
}

// ---------------------------------------------------------------------------
// Type, count and the rules

void CStravelPartitionDlg::Distribute(bool bInputs, bool bOutputs, int nInputRule, int nOutputRule) {
  const std::vector<CMatrixDisplayInfo*> rows = Partitions();
  // The dialog chooses which rule applies to which side; the dealing itself is done by this rules
  // object on the working rows.
  CStravelPartitionRules rules(*m_pRow, m_pFrame, m_pCatalogue);
  if (bInputs) {
    switch (nInputRule) {
      case kRuleRgb: rules.DistributeInputsRgb(rows); break;
      case kRuleShared: rules.ShareInputs(rows); break;
      case kRuleStereo: rules.DistributeInputsStereo(rows); break;
      // Also takes any rule value not listed above.
      default: rules.DistributeInputsContiguous(rows); break;
    }
  }
  if (bOutputs) {
    // Outputs have no shared or stereo rule, so anything but RGB is dealt contiguously. Callers
    // that want stereo pass kRuleRgb for the outputs.
    if (nOutputRule == kRuleRgb) rules.DistributeOutputsRgb(rows);
    else rules.DistributeOutputsContiguous(rows);
  }
}

void CStravelPartitionDlg::Rebuild(int nCount) {
  // Rows are dropped or added at the end, so the remaining ones keep their names, colours and
  // levels. The port maps do not survive, as all of them are dealt out again below; that is what
  // the confirmation questions warn about.
  std::vector<CMatrixDisplayInfo*> rows = Partitions();
  while (static_cast<int>(rows.size()) > nCount) {
    // Cleared before the row is deleted, or m_pCurrent would point to a row that is gone.
    if (m_pCurrent == rows.back()) m_pCurrent = nullptr;
    m_pList->DeleteRow(static_cast<int>(rows.size()) - 1);
    rows.pop_back();
  }
  while (static_cast<int>(rows.size()) < nCount) {
    auto* p = new CMatrixDisplayInfo;
    const int n = static_cast<int>(rows.size());
    CString name;
    name.Format("Comp %d", n + 1);
    p->SetName(name);
    // Rows are removed from the end only, so the row count is the next free ID and IDs keep
    // matching the component indexes used in OnOK.
    p->SetRowID(n);
    // Chosen against the rows gathered so far, so each new row must be pushed before the next
    // colour is picked.
    p->SetColor(CStravelPartitionRules::PickUnusedColor(rows));
    // The first row of a matrix without components has none before it.
    p->SetLevel(rows.empty() ? 0 : std::min(15, rows.back()->GetLevel() + 1));
    m_pList->AddInfo(p, TRUE);
    rows.push_back(p);
  }
  m_nCount = nCount;
  // Uses m_nType, so a caller that changes the type must store it before calling Rebuild.
  Distribute(true, true, InputRuleOf(m_nType), OutputRuleOf(m_nType));
  // Reached when the current row was among those removed, or when there was none before.
  if (!m_pCurrent && !rows.empty()) {
    m_pList->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_pCurrent = rows.front();
  }
  // The grids are hidden under the contiguous type, so their marks may lag behind. Leaving that
  // type comes through here again and marks them anew.
  if (m_nType == kContiguous && m_pPicture->GetSafeHwnd()) m_pPicture->SetPartitions(m_pList.get(), m_pRow);
  else MarkAll();
  RefreshCounts();
}

void CStravelPartitionDlg::OnTypeChanged() {
  CComboBox* pType = Combo(this, IDC_TYPE);
  const int sel = pType->GetCurSel();
  if (sel == CB_ERR) return;
  const int type = static_cast<int>(pType->GetItemData(sel));
  // Choosing the same type again neither asks nor resets anything.
  if (type == m_nType) return;
  if (ShowMessageBox(this, kTypeQuestion, kCaption, MB_YESNO | MB_ICONWARNING) != IDYES) {
    // Refused: the box goes back to the old type, whose value is also its index.
    pType->SetCurSel(m_nType);
    return;
  }
  const int old = m_nType;
  m_nType = type;
  int count = m_nCount;
  // None forces one partition, entering stereo breakaway starts with two, and leaving None or
  // stereo breakaway starts with three. Other changes keep the number: Wild with 5 becomes
  // Contiguous with 5.
  if (type == kNone) count = 1;
  else if (type == kStereoBreakaway && old != kStereoBreakaway) count = 2;
  else if (old == kNone || old == kStereoBreakaway) count = 3;
  // The count box holds one entry per allowed number, so its length is the limit: a matrix that
  // allows 2 partitions turns the 3 into 2.
  count = std::min(count, std::max(1, Combo(this, IDC_COUNT)->GetCount()));
  // Stored before the count box is refilled, because FillCountCombo selects this number.
  m_nCount = count;
  FillCountCombo();
  Rebuild(count);
  ShowView();
}

void CStravelPartitionDlg::OnCountChanged() {
  CComboBox* pCount = Combo(this, IDC_COUNT);
  const int sel = pCount->GetCurSel();
  if (sel == CB_ERR) return;
  const int count = static_cast<int>(pCount->GetItemData(sel));
  if (count == m_nCount) return;
  if (ShowMessageBox(this, kCountQuestion, kCaption, MB_YESNO | MB_ICONWARNING) != IDYES) {
    // Refused: back to the old number, which sits one index lower.
    pCount->SetCurSel(m_nCount - 1);
    return;
  }
  // A single partition is by definition type None. The type is changed before Rebuild, which takes
  // its distribution rules from it, and the count box is locked as FillCountCombo would do.
  const bool retyped = count == 1 && m_nType != kNone;
  if (retyped) {
    m_nType = kNone;
    Combo(this, IDC_TYPE)->SetCurSel(kNone);
    pCount->EnableWindow(FALSE);
  }
  Rebuild(count);
  // The view depends on the type alone, so a mere change of number needs no switch.
  if (retyped) ShowView();
}

// ---------------------------------------------------------------------------
// Nodes

BOOL CStravelPartitionDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const int inputs = m_pInputs->GetButtonCount(), outputs = m_pOutputs->GetButtonCount();
  // A zero high word is a button click or a menu choice; the two half-open ID ranges cover exactly
  // the node buttons that exist on each side.
  if (HIWORD(wParam) == 0 && ((id >= static_cast<UINT>(kFirstInputNode) && id < static_cast<UINT>(kFirstInputNode + inputs)) ||
                              (id >= static_cast<UINT>(kFirstOutputNode) && id < static_cast<UINT>(kFirstOutputNode + outputs)))) {
    // Posted rather than handled at once, so the button finishes its own click processing before
    // the node changes.
    PostMessage(WM_PARTITION_NODE, id, 0);
    return TRUE;
  }
  // Set by OnContextMenu: 1 for the input grid, 2 for the output grid, 6 for the list. The
  // one-sided commands below act on the side that was right-clicked.
  const bool output = m_nContextGrid == 2;
  switch (id) {
    case ID_UNSELECT:
      if (m_pContextNode) m_pContextNode->m_nSelected = 0;
      RefreshGrid(output);
      return TRUE;
    case ID_UNSELECT_ALL: (output ? m_pOutputs : m_pInputs)->DeselectAll(); RefreshGrid(output); return TRUE;
    case ID_ASSIGN: AssignSelected(output, true); return TRUE;
    case ID_UNASSIGN: AssignSelected(output, false); return TRUE;
    // Exactly one of the first two arguments is true, so the other side keeps its assignments; the
    // "All" commands pass true for both.
    case ID_MAKE_RGB: Distribute(!output, output, kRuleRgb, kRuleRgb); MarkAll(); RefreshCounts(); return TRUE;
    case ID_MAKE_CONTIGUOUS:
      Distribute(!output, output, kRuleContiguous, kRuleContiguous);
      MarkAll();
      RefreshCounts();
      return TRUE;
    // The stereo rule applies to inputs only; on the output side this command deals by the RGB
    // rule.
    case ID_MAKE_STEREO: Distribute(!output, output, kRuleStereo, kRuleRgb); MarkAll(); RefreshCounts(); return TRUE;
    case ID_MAKE_RGB_ALL: Distribute(true, true, kRuleRgb, kRuleRgb); MarkAll(); RefreshCounts(); return TRUE;
    case ID_MAKE_CONTIGUOUS_ALL:
      Distribute(true, true, kRuleContiguous, kRuleContiguous);
      MarkAll();
      RefreshCounts();
      return TRUE;
    case ID_MAKE_STEREO_ALL: Distribute(true, true, kRuleStereo, kRuleRgb); MarkAll(); RefreshCounts(); return TRUE;
    // True runs over all partitions, false over the selected one.
    case ID_MAP_ORDER: RunMapOrder(true); return TRUE;
    case ID_LIST_MAP_ORDER: RunMapOrder(false); return TRUE;
    default: break;
  }
  return CDialog::OnCommand(wParam, lParam);
}

LRESULT CStravelPartitionDlg::OnNodeMessage(WPARAM wParam, LPARAM) {
  const int id = static_cast<int>(wParam);
  // The ID alone tells the side, which requires the input IDs to lie entirely below
  // kFirstOutputNode.
  OnNodeClicked(id, id >= kFirstOutputNode);
  return 0;
}

void CStravelPartitionDlg::OnNodeClicked(int nNodeId, bool bOutput) {
  if (!Editable()) return;
  if (!m_pCurrent) {
    ShowMessageBox(this, kSelectPartition, kCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  CRIONodeListContainer& grid = bOutput ? *m_pOutputs : *m_pInputs;
  // A negative GetKeyState result means the key is down. Shift is tested first and so wins when
  // Ctrl is held as well.
  if (GetKeyState(VK_SHIFT) < 0) grid.ClickNode(nNodeId, 16, 1);
  else if (GetKeyState(VK_CONTROL) < 0) grid.ClickNode(nNodeId, 17, 2);
  else grid.ClickNode(nNodeId, 0, 1);
  grid.RefreshNodes(FALSE);
}

void CStravelPartitionDlg::AssignSelected(bool bOutput, bool bAssign) {
  // Selected nodes are assigned to the current partition, so without one there is nothing to act
  // on and the selection is left as it is.
  if (!m_pCurrent) {
    ShowMessageBox(this, kSelectPartition, kCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  CRNodeListData* list = (bOutput ? m_pOutputs : m_pInputs)->GetListData();
  if (!list) return;
  for (int i = 0; i < list->GetCount(); ++i) {
    CRNodeData* d = list->GetAt(i);
    if (!d->m_nSelected) continue;
    const int slot = d->m_nFirstKey, port = d->m_nSecondKey;
    // Out of whichever partition holds it (under shared inputs, the
    // current one's copy).
    for (CMatrixDisplayInfo* p : Partitions()) {
      const bool shared = !bOutput && (m_nType == kSharedInputs || m_nType == kMonoBreakaway || m_nType == kStereoBreakaway);
      if (shared && p != m_pCurrent) continue;
      // The node is taken out even if the current partition already holds it, so that assigning it
      // again does not list it twice.
      if (bOutput ? p->FindOutput(port, slot) >= 0 : p->FindInput(port, slot) >= 0) {
        // Works on copies of both lists and erases the same position in each; they are parallel,
        // and removing from one alone would pair later ports with the wrong boards.
        std::vector<WORD> boards = bOutput ? p->GetOutputBoards() : p->GetInputBoards();
        std::vector<WORD> ports = bOutput ? p->GetOutputPorts() : p->GetInputPorts();
        const auto at = static_cast<std::size_t>(bOutput ? p->FindOutput(port, slot) : p->FindInput(port, slot));
        boards.erase(boards.begin() + static_cast<std::ptrdiff_t>(at));
        ports.erase(ports.begin() + static_cast<std::ptrdiff_t>(at));
        if (bOutput) {
          p->SetOutputMap(ports, boards);
          // The count is stored separately from the map and has to be brought in line by hand.
          p->SetOutputCount(static_cast<int>(ports.size()));
        } else {
          p->SetInputMap(ports, boards);
          p->SetInputCount(static_cast<int>(ports.size()));
        }
      }
    }
    if (bAssign) {
      if (bOutput) m_pCurrent->AppendOutput(port, slot, TRUE);
      else m_pCurrent->AppendInput(port, slot, TRUE);
    }
    // Handled nodes lose their selection, so the next command does not act on them again.
    d->m_nSelected = 0;
  }
  MarkAll();
  RefreshCounts();
}

void CStravelPartitionDlg::OnContextMenu(CWnd* pWnd, CPoint pos) {
  // The menu entries change assignments and name the current partition, so read-only mode and a
  // missing partition both suppress the menu.
  if (!Editable() || !m_pCurrent) return;
  int nRow = -1;
  if (!m_pList->GetSelectedInfo(nRow)) return;
  if (pWnd == m_pList.get()) {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_LIST_MAP_ORDER, "Physical Map Order...");
    // A value other than 2, so OnCommand does not mistake the list for the output grid.
    m_nContextGrid = 6;
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pos.x, pos.y, this);
    return;
  }
  CRNodeData* node = nullptr;
  int grid = 0;
  // The click arrives with the button's window; both grids are searched for the node owning that
  // button, inputs as 1 and outputs as 2.
  for (int g = 1; g <= 2 && !node; ++g) {
    CRIONodeListContainer& c = g == 1 ? *m_pInputs : *m_pOutputs;
    for (int i = 0; i < c.GetButtonCount(); ++i) {
      CRIONodeContainer* n = c.GetNode(i);
      if (n && n->GetButton() == pWnd && n->GetNodeData()) {
        node = n->GetNodeData();
        grid = g;
        break;
      }
    }
  }
  if (!node) return;
  // Stored before the menu opens, because the chosen command reaches OnCommand separately and
  // finds its node and side here.
  m_pContextNode = node;
  m_nContextGrid = grid;
  const bool output = grid == 2;
  const CString dir = output ? "Outputs" : "Inputs";
  CMenu menu;
  menu.CreatePopupMenu();
  // Offers the redistributions that fit the type. Shared inputs and mono breakaway offer one for
  // outputs only, as their inputs are common to all partitions; None and Contiguous offer none.
  switch (m_nType) {
    case kRgbStereo:
    case kWild:
      menu.AppendMenu(MF_STRING, ID_MAKE_RGB, "Make RGB " + dir);
      menu.AppendMenu(MF_STRING, ID_MAKE_RGB_ALL, "Make RGB All");
      menu.AppendMenu(MF_SEPARATOR);
      if (m_nType == kWild) {
        menu.AppendMenu(MF_STRING, ID_MAKE_CONTIGUOUS, "Make Contiguous " + dir);
        menu.AppendMenu(MF_STRING, ID_MAKE_CONTIGUOUS_ALL, "Make Contiguous All");
        menu.AppendMenu(MF_SEPARATOR);
      }
      break;
    case kSharedInputs:
      if (output) {
        menu.AppendMenu(MF_STRING, ID_MAKE_CONTIGUOUS, "Make Contiguous " + dir);
        menu.AppendMenu(MF_SEPARATOR);
      }
      break;
    case kMonoBreakaway:
      if (output) {
        menu.AppendMenu(MF_STRING, ID_MAKE_RGB, "Make RGB " + dir);
        menu.AppendMenu(MF_SEPARATOR);
      }
      break;
    case kStereoBreakaway:
      menu.AppendMenu(MF_STRING, ID_MAKE_STEREO, "Make Stereo " + dir);
      menu.AppendMenu(MF_STRING, ID_MAKE_STEREO_ALL, "Make Stereo All");
      menu.AppendMenu(MF_SEPARATOR);
      break;
    default: break;
  }
  const bool any = (output ? m_pOutputs : m_pInputs)->HasSelection() != 0;
  // Depends on the clicked node itself, whereas the entries below need some selected node anywhere
  // in the same grid.
  menu.AppendMenu(MF_STRING | (node->m_nSelected ? 0 : MF_GRAYED), ID_UNSELECT, "Unselect");
  menu.AppendMenu(MF_STRING | (any ? 0 : MF_GRAYED), ID_UNSELECT_ALL, "Unselect All");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING | (any ? 0 : MF_GRAYED), ID_ASSIGN, "Assign to " + m_pCurrent->GetName());
  menu.AppendMenu(MF_STRING | (any ? 0 : MF_GRAYED), ID_UNASSIGN, "Unassign from " + m_pCurrent->GetName());
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, ID_MAP_ORDER, "Physical Map Order...");
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pos.x, pos.y, this);
}

void CStravelPartitionDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // Each grid has its own scroll bar; the message belongs to the grid that owns it, and any other
  // bar goes to the base class.
  for (CRIONodeListContainer* grid : {m_pInputs.get(), m_pOutputs.get()}) {
    if (!pScrollBar || !grid->OwnsScrollBar(pScrollBar)) continue;
    int row = grid->GetScrollRow();
    int lo = 0, hi = 0;
    pScrollBar->GetScrollRange(&lo, &hi);
    switch (nSBCode) {
      case SB_LINEUP: --row; break;
      case SB_LINEDOWN: ++row; break;
      case SB_PAGEUP: row -= kGridRows; break;
      case SB_PAGEDOWN: row += kGridRows; break;
      case SB_THUMBTRACK:
      // nPos carries a position for the two thumb codes only; the other codes work from the
      // current row.
      case SB_THUMBPOSITION: row = static_cast<int>(nPos); break;
      case SB_TOP: row = lo; break;
      case SB_BOTTOM: row = hi; break;
      // Other codes, such as the end of scrolling, move nothing.
      default: return;
    }
    // The upper bound is raised to at least lo because std::clamp requires ordered bounds;
    // stepping past either end stops at that end.
    grid->ScrollToRow(std::clamp(row, lo, std::max(lo, hi)));
    return;
  }
  CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CStravelPartitionDlg::RunMapOrder(bool bAll) {
  if (!m_pRow || !m_pFrame) return;
  int nRow = -1;
  CMatrixDisplayInfo* pSelected = m_pList->GetSelectedInfo(nRow);
  if (!bAll && !pSelected) return;
  const std::vector<CMatrixDisplayInfo*> rows = bAll ? Partitions() : std::vector<CMatrixDisplayInfo*>{pSelected};
  CStravelPartitionMapDlg dlg(m_bReadOnly, this);
  // Added in the order of rows, since the results are read back by the same index.
  for (CMatrixDisplayInfo* p : rows) dlg.AddPartition(*p);
  dlg.SetSlotTables(m_inTable, m_outTable);
  // Anything but OK leaves the rows untouched.
  if (dlg.DoModal() != IDOK) return;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const CMatrixDisplayInfo& copy = dlg.GetPartition(static_cast<int>(i));
    // Only the port maps are taken back; name, colour, level and counts of the row stay as they
    // are.
    rows[i]->SetInputMap(copy.GetInputPorts(), copy.GetInputBoards());
    rows[i]->SetOutputMap(copy.GetOutputPorts(), copy.GetOutputBoards());
  }
  MarkAll();
  OnPartitionSelected();
}

// ---------------------------------------------------------------------------
// OK

void CStravelPartitionDlg::OnOK() {
  // In read-only mode, confirming closes the dialog as Cancel would, and nothing is written.
  if (!Editable() || !m_pRow) {
    CDialog::OnCancel();
    return;
  }
  const std::vector<CMatrixDisplayInfo*> rows = Partitions();
  // All rows are checked before the first component is touched, so a rejected dialog changes
  // nothing. The first failing check is reported: a row with 1 input and no outputs gets the
  // message about inputs.
  for (const CMatrixDisplayInfo* p : rows) {
    const char* message = nullptr;
    if (p->GetName().IsEmpty()) message = kNoName;
    else if (p->GetInputCount() < 2) message = kTooFewInputs;
    else if (p->GetOutputCount() < 1) message = kNoOutput;
    if (message) {
      ShowMessageBox(this, message, kInvalidCaption, MB_OK | MB_ICONWARNING);
      m_pList->SetFocus();
      return;
    }
  }
  // The number of components is matched to the rows first, so that each row ID has a component.
  // Surplus ones go from the end, just as Rebuild drops rows.
  CNX_ComponentManager& components = *m_pRow->GetComponentManager();
  while (components.GetCount() < static_cast<int>(rows.size())) components.AddComponent(new CNX_Component);
  while (components.GetCount() > static_cast<int>(rows.size())) components.RemoveComponent(components.GetCount() - 1);
  for (const CMatrixDisplayInfo* p : rows) {
    CNX_Component* c = components.GetComponent(p->GetRowID());
    if (!c) continue;
    c->SetInputMappings(p->GetInputPorts(), p->GetInputBoards());
    c->SetOutputMappings(p->GetOutputPorts(), p->GetOutputBoards());
    c->SetFirstInput(p->GetFirstInput());
    c->SetFirstOutput(p->GetFirstOutput());
    c->SetName(p->GetName());
    c->SetColor(p->GetColor());
    c->SetLevel(p->GetLevel());
    // The matrix row takes the name of its first partition.
    if (p->GetRowID() == 0) m_pRow->SetName(p->GetName());
  }
  m_pRow->SetPartitionType(m_nType);
  CDialog::OnOK();
}
