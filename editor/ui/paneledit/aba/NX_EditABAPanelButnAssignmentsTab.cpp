/*
 * Runs the page that assigns sources, destinations and categories to a panel and its keys, through
 * buttons, double-clicks, menus or drag and drop. Edits go into the key bank m_pBank first; lists,
 * key faces and counts are then refreshed from it. Rows live in m_rows, while the list boxes hold
 * blank strings and ask for their text when drawing. FillPanel rebuilds rows from the bank's sets,
 * Recount checks which of those names a key reaches, and OnPaint draws the totals. The controls
 * are created at the first activation, so code that uses them unchecked must not run earlier.
 */
#include "editor/ui/paneledit/aba/NX_EditABAPanelButnAssignmentsTab.h"

#include <algorithm>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/ui/paneledit/aba/ABAKeyBank.h"
#include "editor/ui/paneledit/aba/ABAPageTemplates.h"
#include "editor/ui/paneledit/aba/NX_EditABAPanel.h"
#include "editor/ui/paneledit/base/KeyButtonRow.h"
#include "editor/ui/paneledit/base/PanelEditResources.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/buttons/NXEditButtonFunction.h"
#include "editor/ui/paneledit/keypanels/KeyPanelPages.h"
#include "editor/ui/paneledit/keypanels/KeyPanelSheet.h"
#include "editor/widgets/CustomButton.h"
#include "editor/widgets/CustomListBox.h"
#include "editor/widgets/DragDropControl.h"
#include "platform/core/Profile.h"
#include "platform/ui/Button.h"
#include "platform/ui/DC.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CNX_EditABAPanelButnAssignmentsTab, CNX_EditPropertyPage)

using abaedit::DropAnswer;
using abaedit::DropKind;
namespace ids = abatemplates::ids;

namespace {

using Def = CNX_ButtonDefinition;
constexpr const char* kSortSection = "EditButnAssignments";
// The position in this array is the DropKind value of the list and its index in m_lists and
// m_rows. KindOfControl casts the index directly, so the order must follow the enum.
constexpr int kListIds[5] = {CNX_EditABAPanelButnAssignmentsTab::IDC_DB_DESTINATIONS,
                             CNX_EditABAPanelButnAssignmentsTab::IDC_PANEL_DESTINATIONS,
                             CNX_EditABAPanelButnAssignmentsTab::IDC_DB_SOURCES,
                             CNX_EditABAPanelButnAssignmentsTab::IDC_PANEL_SOURCES,
                             CNX_EditABAPanelButnAssignmentsTab::IDC_CATEGORIES};
// Template items that mark where the lists go, in the same order as kListIds; LayoutControls moves
// list i onto item i.
constexpr int kHiddenIds[5] = {ids::kHiddenDbDest, ids::kHiddenPanelDest, ids::kHiddenDbSource,
                               ids::kHiddenPanelSource, ids::kHiddenCategories};
constexpr int kKeySize = 45;

DropKind DatabaseKind(bool bDestinations) {
  return bDestinations ? DropKind::DatabaseDestinations : DropKind::DatabaseSources;
}
DropKind PanelKind(bool bDestinations) { return bDestinations ? DropKind::PanelDestinations : DropKind::PanelSources; }

CString NameOf(bool bDestinations, int nNumber) {
  CString name;
  const CNX_EditorContext& context = GetEditorContext();
  if (bDestinations) context.GetDestinationName(nNumber, name);
  else context.GetSourceName(nNumber, name);
  return name;
}

int CountOf(bool bDestinations) {
  const CNX_EditorContext& context = GetEditorContext();
  return bDestinations ? context.GetDestinationCount() : context.GetSourceCount();
}

}  // namespace

CNX_EditABAPanelButnAssignmentsTab::CNX_EditABAPanelButnAssignmentsTab(CNX_EditABAPanel* pSheet)
    : CNX_EditABAPanelButnAssignmentsTab(pSheet, abatemplates::AssignmentsTemplate(pSheet->IsSmallSet()), kKeys) {}

// Wraps the panel in a key bank and delegates. m_pABAPanel is set on this path alone; the
// constructor taking a ready bank leaves it null, so shared code has to go through m_pBank.
CNX_EditABAPanelButnAssignmentsTab::CNX_EditABAPanelButnAssignmentsTab(CNX_EditABAPanel* pSheet,
                                                                       const DialogTemplate& tmpl, int nKeys)
    : CNX_EditABAPanelButnAssignmentsTab(pSheet, tmpl, nKeys, std::make_unique<ABAPanelKeyBank>(*pSheet->GetABAPanel())) {
  m_pABAPanel = pSheet->GetABAPanel();
}

CNX_EditABAPanelButnAssignmentsTab::CNX_EditABAPanelButnAssignmentsTab(CKeyPanelSheet* pSheet,
                                                                       const DialogTemplate& tmpl, int nKeys,
                                                                       std::unique_ptr<ABAKeyBank> pKeys)
    : CNX_EditPropertyPage(pSheet->GetPanel(), tmpl, pSheet),
      m_pSheet(pSheet), m_pABAPanel(nullptr), m_pBank(std::move(pKeys)), m_nKeys(nKeys) {
  MapKeyEditAndHelp(keypage::WM_EDIT_KEY, [this](int nKey) { EditKeyFunction(nKey); }, pSheet);
  MapMessage(CheckDropObjectMessage(), &CNX_EditABAPanelButnAssignmentsTab::OnCheckDropObject);
  MapMessage(AcceptDropObjectMessage(), &CNX_EditABAPanelButnAssignmentsTab::OnAcceptDropObject);
  MapMessage(IsDropRecipientMessage(), std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT {
               return DROP_RECIPIENT_ANSWER;
             }));
  MapMessage(WM_LISTITEM_GETTEXT, &CNX_EditABAPanelButnAssignmentsTab::OnListText);
  MapMessage(WM_LISTITEM_RCLICK, &CNX_EditABAPanelButnAssignmentsTab::OnListRightClick);
  // Both sets are indexed by source or destination number, not by row, so a bit keeps its meaning
  // when the lists are sorted another way.
  m_reachableSources.Create(CNX_ABAPanel::kSetBits);
  m_reachableDestinations.Create(CNX_ABAPanel::kSetBits);
}

CNX_EditABAPanelButnAssignmentsTab::~CNX_EditABAPanelButnAssignmentsTab() {
  // A page that was never activated has not read its sort orders, so writing them here would
  // replace the stored choice with the initial values.
  if (m_bFirst) return;
  // The sheet is going: its ini file is the one read at the first activation.
  const CString& ini = m_strIni;
  CString value;
  value.Format("%d", m_nDestOrder);
  WritePrivateProfileString(kSortSection, "DestSortBy", value, ini);
  value.Format("%d", m_nSourceOrder);
  WritePrivateProfileString(kSortSection, "SourceSortBy", value, ini);
}

bool CNX_EditABAPanelButnAssignmentsTab::IsSingleBus() const {
  return abaedit::StyleOfModel(m_pBank->GetPanelModel()) == abaedit::PanelStyle::SingleBus;
}

bool CNX_EditABAPanelButnAssignmentsTab::IsMultiBus() const {
  return abaedit::StyleOfModel(m_pBank->GetPanelModel()) == abaedit::PanelStyle::MultiBus;
}

// Gives null before the first activation, when the buttons do not exist yet.
CCustomButton* CNX_EditABAPanelButnAssignmentsTab::GetKeyButton(int nKey) const {
  return m_pKeys ? m_pKeys->Get(nKey) : nullptr;
}

CCustomListBox* CNX_EditABAPanelButnAssignmentsTab::GetList(DropKind kind) const {
  const int n = static_cast<int>(kind);
  return n >= 0 && n < 5 ? m_lists[n].get() : nullptr;
}

const std::vector<CNX_EditABAPanelButnAssignmentsTab::Row>& CNX_EditABAPanelButnAssignmentsTab::Rows(
    DropKind kind) const {
  // Kinds without a list, such as a key or the trash, get this shared empty vector, which keeps
  // the returned reference valid after the call.
  static const std::vector<Row> kNone;
  const int n = static_cast<int>(kind);
  return n >= 0 && n < 5 ? m_rows[n] : kNone;
}

// Replaces the rows of one list and keeps list box and m_rows in step: row i of the box is
// m_rows[n][i]. The box receives blank strings because OnListText supplies the visible text.
void CNX_EditABAPanelButnAssignmentsTab::SetRows(DropKind kind, std::vector<Row> rows) {
  const int n = static_cast<int>(kind);
  CCustomListBox* pList = GetList(kind);
  if (n < 0 || n >= 5 || pList == nullptr) return;
  // Sorting ignores case. Being stable, it leaves rows with equal names in the order they were
  // added, which is by ascending number.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key.CompareNoCase(b.key) < 0; });
  m_rows[n] = std::move(rows);
  const int nSelected = pList->GetCurSel();
  pList->ResetContent();
  for (size_t i = 0; i < m_rows[n].size(); ++i) pList->AddString("");
  // The selection is kept by position, not by name, and falls back to row 0 when the old position
  // no longer exists. With 5 rows and row 4 selected, a refill with 4 rows selects row 0.
  if (pList->GetCount() > 0) pList->SetCurSel(nSelected >= 0 && nSelected < pList->GetCount() ? nSelected : 0);
}

BOOL CNX_EditABAPanelButnAssignmentsTab::OnSetActive() {
  // Done before anything is filled, so a first activation already builds its lists from the
  // result. On later visits a true answer means the destination list is filled and counted again
  // below.
  const bool bTrimmed = TrimDestinations();
  const bool bFirst = m_bFirst;
  if (m_bFirst) {
    m_bFirst = false;
    FirstActivation();
  }
  // Repeated on each visit, because the name page may have changed the panel's model since the
  // last one.
  ShowForModel();
  if (bTrimmed && !bFirst) {
    FillPanel(true);
    Recount(true);
  }
  RefreshAllKeys();
  RebuildToolTips();
  const BOOL bResult = CNX_EditPropertyPage::OnSetActive();
  RecordActiveTab();
  return bResult;
}

void CNX_EditABAPanelButnAssignmentsTab::RecordActiveTab() { m_pSheet->SetActivePageIndex(); }

// Builds the page in a fixed order: the sort orders come first because the row texts depend on
// them, the controls must exist before they are placed and filled, and each FillPanel precedes its
// Recount, which works on the rows just built.
void CNX_EditABAPanelButnAssignmentsTab::FirstActivation() {
  CWaitCursor wait;
  // Kept in a member because the destructor needs the path when the sheet can no longer be asked.
  m_strIni = m_pSheet->GetIniPath();
  const CString& ini = m_strIni;
  m_nDestOrder = static_cast<int>(GetPrivateProfileInt(kSortSection, "DestSortBy", 0, ini));
  m_nSourceOrder = static_cast<int>(GetPrivateProfileInt(kSortSection, "SourceSortBy", 0, ini));
  CheckRadioButton(ids::kDestAlpha, ids::kDestLogical, m_nDestOrder != 0 ? ids::kDestAlpha : ids::kDestLogical);
  CheckRadioButton(ids::kSourceAlpha, ids::kSourceLogical, m_nSourceOrder != 0 ? ids::kSourceAlpha : ids::kSourceLogical);
  CreateControls();
  LayoutControls();
  FillDatabase(true);
  FillPanel(true);
  Recount(true);
  FillDatabase(false);
  FillPanel(false);
  Recount(false);
  FillCategories();
  RecountCategories();
  m_pKeys->RefitFonts();
  // Here the scroll order is fixed to logical, so both radio buttons are disabled and the value
  // stored in the bank is not consulted.
  if (KeepsLogicalScrollOrder()) {
    CheckRadioButton(ids::kScrollLogical, ids::kScrollAlpha, ids::kScrollLogical);
    for (int nId : {ids::kScrollAlpha, ids::kScrollLogical})
      if (CWnd* pItem = GetDlgItem(nId)) pItem->EnableWindow(FALSE);
    return;
  }
  CheckRadioButton(ids::kScrollLogical, ids::kScrollAlpha,
                   m_pBank->GetAlphaScrollView() != 0 ? ids::kScrollAlpha : ids::kScrollLogical);
}

// Creates the controls that the dialog template does not hold. The sizes given here are
// provisional: LayoutControls sets the real places, and ShowForModel decides what is visible.
void CNX_EditABAPanelButnAssignmentsTab::CreateControls() {
  paneledit::UseDragCursors();
  m_pKeys = std::make_unique<KeyButtonRow>();
  // Key k gets the ID kFirstKeyId + k. OnCommand, KindOfControl and the drop handlers recover the
  // key number by subtracting kFirstKeyId, so the IDs must stay consecutive.
  for (int k = 0; k < m_nKeys; ++k)
    m_pKeys->AddNew(this, static_cast<UINT>(kFirstKeyId + k), CRect(0, 0, kKeySize, kKeySize))->EnableDrag(1);
  for (int i = 0; i < 5; ++i) {
    auto pList = std::make_unique<CCustomListBox>();
    pList->m_nColumns = 1;
    pList->m_Columns[0] = {0, 100, TRUE, CLB_KIND_TEXT};
    pList->m_LogFont.lfHeight = i == 4 ? 12 : 10;
    pList->m_LogFont.lfWeight = 700;
    pList->Create(WS_CHILD | WS_VSCROLL | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                  CRect(0, 0, 10, 10), this, static_cast<UINT>(kListIds[i]));
    pList->EnableDrag(1);
    m_lists[i] = std::move(pList);
  }
  m_pTrash = std::make_unique<CCustomButton>();
  m_pTrash->Create(nullptr, "", WS_CHILD, CRect(0, 0, 40, 40), this, IDC_TRASH);
  m_pTrash->SetIcon(paneledit::LoadTrashIcon());
  m_pTrash->SetDrawBevel(FALSE);
  m_pTrash->EnableDrag(1);
  m_pDestGroup = std::make_unique<CButton>();
  m_pDestGroup->Create("Destination", WS_CHILD | BS_GROUPBOX, CRect(0, 0, 10, 10), this, IDC_DEST_GROUP);
  m_pDestGroup->SetFont(GetFont(), FALSE);
  m_pDestButton = std::make_unique<CCustomButton>();
  m_pDestButton->Create(nullptr, "None", WS_CHILD, CRect(0, 0, 10, 10), this, IDC_DEST_BUTTON);
  m_pDestButton->SetDrawBevel(FALSE);
  m_pDestButton->SetFont(GetFont(), FALSE);
  m_pDestButton->EnableDrag(1);
}

// Lays the keys out in rows of eight, 45 pixels apart. Key 10 in size class 0 is in column 2, row
// 1: left 10 + 2 x 45 = 100, top 5 + 45 = 50, right 145, bottom 95.
CRect CNX_EditABAPanelButnAssignmentsTab::KeyRect(int nKey) const {
  const int x0 = GetScreenSizeClass() == 0 ? 10 : 15;
  return CRect(x0 + (nKey % 8) * kKeySize, 5 + (nKey / 8) * kKeySize, x0 + (nKey % 8 + 1) * kKeySize,
               5 + (nKey / 8 + 1) * kKeySize);
}

// Derives the single-bus destination box from the place of the panel list: 10 narrower on each
// side, nShrink shorter at top and bottom, then moved up by half of nShrink. In size class 0 a
// list from 0 to 200 gives 30 to 170, then 15 to 155.
CRect CNX_EditABAPanelButnAssignmentsTab::DestinationGroupRect(CRect rcPanelList) const {
  const int nShrink = GetScreenSizeClass() == 0 ? 30 : 80;
  rcPanelList.DeflateRect(10, nShrink);
  rcPanelList.OffsetRect(0, -nShrink / 2);
  return rcPanelList;
}

void CNX_EditABAPanelButnAssignmentsTab::LayoutControls() {
  for (int k = 0; k < m_nKeys; ++k) {
    const CRect rc = KeyRect(k);
    m_pKeys->Get(k)->MoveWindow(&rc);
  }
  // Gives a template item's place in page coordinates, which MoveWindow needs for a child;
  // GetWindowRect reports screen coordinates. A missing item yields an empty rectangle.
  auto rectOf = [this](int nId) {
    CRect rc(0, 0, 0, 0);
    if (CWnd* pItem = GetDlgItem(nId)) {
      pItem->GetWindowRect(&rc);
      ScreenToClient(&rc);
    }
    return rc;
  };
  for (int i = 0; i < 5; ++i) {
    const CRect rc = rectOf(kHiddenIds[i]);
    m_lists[i]->MoveWindow(&rc);
  }
  CRect group = DestinationGroupRect(rectOf(ids::kHiddenPanelDest));
  // Shrinking a low list can turn the height negative: a height of 150 less 2 x 80 is -10. The box
  // then gets 40 from its top edge, enough for the button, which is inset by 15 and 5.
  if (group.Height() < 40) group.bottom = group.top + 40;
  m_pDestGroup->MoveWindow(&group);
  CRect button = group;
  button.DeflateRect(5, 15, 5, 5);
  m_pDestButton->MoveWindow(&button);
  const CRect trash = rectOf(ids::kTrashPlace);
  m_pTrash->MoveWindow(&trash);
  if (CWnd* pFrame = GetDlgItem(IDC_WARNING)) {
    CRect rc;
    pFrame->GetWindowRect(&rc);
    ScreenToClient(&rc);
    SetErrorTextRect(CRect(rc.left + 20, rc.top + 20, rc.right - 20, rc.bottom - 35));
  }
}

// Chooses between three layouts: the group with one button for a single bus, no destination
// controls at all for a multi-bus panel, and the panel destination list for the rest.
void CNX_EditABAPanelButnAssignmentsTab::ShowForModel() {
  for (int k = 0; k < m_nKeys; ++k) m_pKeys->Get(k)->ShowWindow(SW_SHOW);
  m_lists[4]->ShowWindow(SW_SHOW);
  const bool bNoDestinations = !ShowsDestinations();
  // A page that shows no destinations is treated like a multi-bus panel, whatever its model, so
  // bSingle and bMulti cannot both be true for it.
  const bool bSingle = IsSingleBus() && !bNoDestinations, bMulti = IsMultiBus() || bNoDestinations;
  const int nPanelList = !bSingle && !bMulti ? SW_SHOW : SW_HIDE;
  m_lists[1]->ShowWindow(nPanelList);
  for (int nId : {ids::kAssignAllDest, ids::kDeleteAllDest})
    if (CWnd* pItem = GetDlgItem(nId)) pItem->ShowWindow(nPanelList);
  m_pDestGroup->ShowWindow(bSingle ? SW_SHOW : SW_HIDE);
  m_pDestButton->ShowWindow(bSingle ? SW_SHOW : SW_HIDE);
  const int nDestinationArea = bMulti ? SW_HIDE : SW_SHOW;
  m_lists[0]->ShowWindow(nDestinationArea);
  for (int nId : {ids::kAssignDest, ids::kDeleteDest, ids::kDestGroup, ids::kDestDbLabel, ids::kDestPanelLabel,
                  ids::kDestOrderLabel, ids::kDestAlpha, ids::kDestLogical})
    if (CWnd* pItem = GetDlgItem(nId)) pItem->ShowWindow(nDestinationArea);
  // This item just marks a place; OnPaint draws the destination count into its rectangle.
  if (CWnd* pCount = GetDlgItem(ids::kDestCount)) pCount->ShowWindow(SW_HIDE);
  m_lists[2]->ShowWindow(SW_SHOW);
  m_lists[3]->ShowWindow(SW_SHOW);
  m_pTrash->ShowWindow(SW_SHOW);
}

// ---------------------------------------------------------------- lists

void CNX_EditABAPanelButnAssignmentsTab::FillDatabase(bool bDestinations) {
  // Lists every source or destination of the database, whether the panel uses it or not. The sort
  // key depends on the chosen order, so a change of order needs a new fill.
  if (bDestinations && !ShowsDestinations()) return;
  const bool bAlpha = (bDestinations ? m_nDestOrder : m_nSourceOrder) != 0;
  const int nCount = CountOf(bDestinations);
  std::vector<Row> rows;
  rows.reserve(static_cast<size_t>(nCount));
  for (int n = 0; n < nCount; ++n) {
    CString text;
    // In logical order the key is the number padded to four places, so that comparing text also
    // orders by value: "   9" comes before "  10", while unpadded "10" would come before "9".
    // GetRowText still shows the name.
    if (bAlpha) text = NameOf(bDestinations, n);
    else text.Format("%4d", n);
    rows.push_back({text, n});
  }
  if (bDestinations) m_nDbDestinations = nCount;
  else m_nDbSources = nCount;
  // Dropping the selection makes SetRows start at row 0; otherwise the old position would select
  // an unrelated row after a change of order.
  if (CCustomListBox* pList = GetList(DatabaseKind(bDestinations))) pList->SetCurSel(-1);
  SetRows(DatabaseKind(bDestinations), std::move(rows));
}

void CNX_EditABAPanelButnAssignmentsTab::FillPanel(bool bDestinations) {
  // Rebuilds the panel's own list from the bank's set and, along with it, the record of which
  // names are on a key. The set holds what the panel may use; reachable holds what an operator can
  // get at through its keys.
  if (bDestinations && !ShowsDestinations()) return;
  CNXTag& set = bDestinations ? m_pBank->GetDestinationSet() : m_pBank->GetSourceSet();
  CNXTag& reachable = bDestinations ? m_reachableDestinations : m_reachableSources;
  const int nCount = CountOf(bDestinations);
  // A single-bus panel shows its destination on a button instead of in a list. The lowest number
  // in the set is taken, or "None" when the set is empty.
  if (bDestinations && IsSingleBus()) {
    int nFirst = 0;
    while (nFirst < nCount && !set.TestBit(nFirst)) ++nFirst;
    m_pDestButton->SetText(nFirst < nCount ? NameOf(true, nFirst) : CString("None"));
    m_pDestButton->Invalidate();
  }
  reachable.ClearAll();
  const bool bAlpha = (bDestinations ? m_nDestOrder : m_nSourceOrder) != 0;
  std::vector<Row> rows;
  for (int n = 0; n < nCount; ++n) {
    if (!set.TestBit(n)) continue;
    const CString name = NameOf(bDestinations, n);
    CString text;
    if (bAlpha) text = name;
    else text.Format("%3d", n);
    rows.push_back({text, n});
    // The search goes by name rather than number, so the bank can answer for keys that do not
    // refer to this entry by its number.
    if (m_pBank->IsNameOnKey(name)) reachable.SetBit(n);
  }
  if (bDestinations) m_nPanelDestinations = static_cast<int>(rows.size());
  else m_nPanelSources = static_cast<int>(rows.size());
  SetRows(PanelKind(bDestinations), std::move(rows));
}

void CNX_EditABAPanelButnAssignmentsTab::Recount(bool bDestinations) {
  // Brings the reachable set up to date after key changes without refilling the list. It relies on
  // the rows being current, so FillPanel has to run first whenever the set itself has changed.
  if (bDestinations && !ShowsDestinations()) return;
  CCustomListBox* pList = GetList(PanelKind(bDestinations));
  CNXTag& reachable = bDestinations ? m_reachableDestinations : m_reachableSources;
  const std::vector<Row>& rows = Rows(PanelKind(bDestinations));
  if (pList == nullptr) return;
  int nReached = 0;
  if (bDestinations && IsSingleBus()) {
    // A single-bus panel reaches its one destination through its bus.
    reachable.ClearAll();
    reachable.SetBit(1);
    nReached = 1;
  } else {
    for (size_t i = 0; i < rows.size(); ++i) {
      const int n = rows[i].number;
      const bool bReach = m_pBank->IsNameOnKey(NameOf(bDestinations, n)) != FALSE;
      if (bReach) ++nReached;
      // Rows whose state has not changed are skipped; the others are redrawn, since their colour
      // depends on this bit.
      if (bReach == (reachable.TestBit(n) != 0)) continue;
      if (bReach) reachable.SetBit(n);
      else reachable.ClearBit(n);
      pList->RedrawItem(static_cast<int>(i));
    }
  }
  const int nPanel = bDestinations ? m_nPanelDestinations : m_nPanelSources;
  // The lower limit matters for a single-bus panel, where nReached is 1 regardless: without a
  // destination, 0 - 1 would give -1 instead of 0.
  const int nUnreachable = std::max(0, nPanel - nReached);
  if (bDestinations) m_nUnreachableDestinations = nUnreachable;
  else m_nUnreachableSources = nUnreachable;
  if (CWnd* pCount = GetDlgItem(bDestinations ? ids::kDestCount : ids::kSourceCount)) {
    // The count text is painted on the page itself, so the area of its item must be invalidated,
    // with erasing, for OnPaint to replace the old figures.
    CRect rc;
    pCount->GetWindowRect(&rc);
    ScreenToClient(&rc);
    InvalidateRect(&rc, TRUE);
  }
}

void CNX_EditABAPanelButnAssignmentsTab::FillCategories() {
  std::vector<Row> rows;
  const CNX_EditorContext& context = GetEditorContext();
  for (int c = 0; c < context.GetCategoryCount(); ++c) {
    CString name;
    // Categories without a name are left out, so a row position is not a category number. The
    // number is stored with the row and read back through GetRowNumber.
    if (context.GetCategoryName(c, name) && !name.IsEmpty()) rows.push_back({name, c});
  }
  SetRows(DropKind::Categories, std::move(rows));
}

void CNX_EditABAPanelButnAssignmentsTab::RecountCategories() {
  m_nCategories = static_cast<int>(Rows(DropKind::Categories).size());
  // Counts keys, not distinct categories: one category placed on two keys adds 2. A key without a
  // category reports -1.
  m_nCategoryKeys = 0;
  for (int k = 0; k < m_nKeys; ++k)
    if (m_pBank->GetKeyCategory(k) != -1) ++m_nCategoryKeys;
  if (CWnd* pCount = GetDlgItem(ids::kCategoryCount)) {
    CRect rc;
    pCount->GetWindowRect(&rc);
    ScreenToClient(&rc);
    InvalidateRect(&rc, TRUE);
  }
}

void CNX_EditABAPanelButnAssignmentsTab::RecountAll() {
  Recount(true);
  Recount(false);
  RecountCategories();
}

// Turns a row position into its source, destination or category number. A position outside the
// rows gives -1, which lets callers pass on the -1 of a list without a selection.
int CNX_EditABAPanelButnAssignmentsTab::GetRowNumber(DropKind kind, int nRow) const {
  const std::vector<Row>& rows = Rows(kind);
  return nRow >= 0 && nRow < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(nRow)].number : -1;
}

CString CNX_EditABAPanelButnAssignmentsTab::GetRowText(DropKind kind, int nRow, COLORREF* pColor) const {
  const std::vector<Row>& rows = Rows(kind);
  if (pColor != nullptr) *pColor = RGB(0, 0, 0);
  if (nRow < 0 || nRow >= static_cast<int>(rows.size())) return "";
  const Row& row = rows[static_cast<size_t>(nRow)];
  if (kind == DropKind::Categories) return row.key;
  const bool bDestinations = kind == DropKind::DatabaseDestinations || kind == DropKind::PanelDestinations;
  // In logical order the row key is a padded number, so the name is looked up; in alphabetical
  // order the key is already the name.
  const CString text = (bDestinations ? m_nDestOrder : m_nSourceOrder) == 0 ? NameOf(bDestinations, row.number) : row.key;
  if (pColor != nullptr && (kind == DropKind::PanelDestinations || kind == DropKind::PanelSources)) {
    const CNXTag& reachable = bDestinations ? m_reachableDestinations : m_reachableSources;
    // A name the panel uses but no key reaches is shown in red. Database rows and categories stay
    // black.
    if (!reachable.TestBit(row.number)) *pColor = RGB(255, 0, 0);
  }
  return text;
}

LRESULT CNX_EditABAPanelButnAssignmentsTab::OnListText(WPARAM wParam, LPARAM lParam) {
  auto* pRequest = reinterpret_cast<ListItemTextRequest*>(lParam);
  if (pRequest == nullptr) return 0;
  const DropKind kind = KindOfControl(static_cast<int>(wParam));
  COLORREF color = RGB(0, 0, 0);
  // The request carries just a pointer to the text, which is read after this handler has returned.
  // A member keeps the string alive until the next request; a local would be gone by then.
  m_rowText = GetRowText(kind, pRequest->nRow, &color);
  pRequest->pszText = m_rowText;
  pRequest->crText = color;
  return 1;
}

// Offers the commands that fit the clicked list. The entries for sources and destinations carry
// the IDs of the page's own buttons, so OnCommand runs the same code for both.
LRESULT CNX_EditABAPanelButnAssignmentsTab::OnListRightClick(WPARAM wParam, LPARAM lParam) {
  auto* pClick = reinterpret_cast<ListItemRightClick*>(lParam);
  if (pClick == nullptr) return 0;
  struct Entry {
    const char* text;
    UINT id;
  };
  std::vector<Entry> entries;
  switch (KindOfControl(static_cast<int>(wParam))) {
    case DropKind::DatabaseDestinations: entries = {{"&Assign", ids::kAssignDest}, {"&Assign All", ids::kAssignAllDest}}; break;
    case DropKind::PanelDestinations: entries = {{"&Delete", ids::kDeleteDest}, {"&Delete All", ids::kDeleteAllDest}}; break;
    case DropKind::DatabaseSources: entries = {{"&Assign", ids::kAssignSource}, {"&Assign All", ids::kAssignAllSource}}; break;
    case DropKind::PanelSources: entries = {{"&Delete", ids::kDeleteSource}, {"&Delete All", ids::kDeleteAllSource}}; break;
    case DropKind::Categories: entries = {{"&Assign", kMenuAssignCategory}, {"&Assign All", kMenuAssignAllCategories}}; break;
    default: return 0;
  }
  CMenu menu;
  menu.CreatePopupMenu();
  for (const Entry& e : entries) menu.AppendMenu(MF_STRING, e.id, e.text);
  // TPM_RETURNCMD makes the menu return the chosen ID instead of sending a command message, hence
  // the direct OnCommand call. 0 means the menu was closed without a choice.
  const UINT nCommand =
      menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, pClick->ptScreen.x, pClick->ptScreen.y, this);
  if (nCommand != 0) OnCommand(MAKEWPARAM(nCommand, BN_CLICKED), 0);
  return 1;
}

// Leaves out the second line when nothing is unreachable: 12, 64 and 3 give "12 of 64 Assigned"
// and "3 Unaccessible", while 12, 64 and 0 give the first line alone.
CString CNX_EditABAPanelButnAssignmentsTab::CountText(int nPanel, int nDatabase, int nUnreachable) {
  CString text;
  text.Format("%d of %d Assigned", nPanel, nDatabase);
  if (nUnreachable > 0) {
    CString more;
    more.Format("\n%d Unaccessible", nUnreachable);
    text += more;
  }
  return text;
}

CString CNX_EditABAPanelButnAssignmentsTab::GetDestinationCountText() const {
  // The empty string makes OnPaint skip the item, so no count appears where the destination
  // controls are hidden.
  if (IsMultiBus() || !ShowsDestinations()) return "";
  return CountText(m_nPanelDestinations, m_nDbDestinations, m_nUnreachableDestinations);
}

CString CNX_EditABAPanelButnAssignmentsTab::GetSourceCountText() const {
  return CountText(m_nPanelSources, m_nDbSources, m_nUnreachableSources);
}

CString CNX_EditABAPanelButnAssignmentsTab::GetCategoryCountText() const {
  CString text;
  text.Format("%d Total\n\r%d Assigned", m_nCategories, m_nCategoryKeys);
  return text;
}

// Draws the three counts onto the page at the places of their template items, which is why the
// count methods invalidate those areas instead of setting a control text.
void CNX_EditABAPanelButnAssignmentsTab::OnPaint() {
  CPaintDC dc(this);
  CFont* pOld = dc.SelectObject(GetFont());
  dc.SetBkMode(TRANSPARENT);
  auto paint = [&](int nId, const CString& text) {
    CWnd* pItem = GetDlgItem(nId);
    if (pItem == nullptr || text.IsEmpty()) return;
    CRect rc;
    pItem->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // The category text breaks with "\n\r", so splitting at the line feed leaves the carriage
    // return at the start of the second part: "\r3 Assigned". Both parts are stripped of it before
    // drawing.
    const int nBreak = text.Find('\n');
    dc.SetTextColor(RGB(0, 0, 0));
    CString first = nBreak < 0 ? text : text.Left(nBreak);
    first.Remove('\r');
    dc.DrawText(first, &rc, DT_LEFT | DT_TOP | DT_SINGLELINE);
    if (nBreak < 0) return;
    CString second = text.Mid(nBreak + 1);
    second.Remove('\r');
    // The unaccessible counts are red; the category count is not.
    dc.SetTextColor(nId == ids::kCategoryCount ? RGB(0, 0, 0) : RGB(255, 0, 0));
    CRect line = rc;
    // The second line starts at half the item's height, so the item must be tall enough for two
    // lines of text.
    line.top += rc.Height() / 2;
    dc.DrawText(second, &line, DT_LEFT | DT_TOP | DT_SINGLELINE);
  };
  paint(ids::kDestCount, GetDestinationCountText());
  paint(ids::kSourceCount, GetSourceCountText());
  paint(ids::kCategoryCount, GetCategoryCountText());
  // The old font goes back before the device context is destroyed, as a context must not end with
  // a foreign font selected.
  dc.SelectObject(pOld);
}

// ---------------------------------------------------------------- commands

void CNX_EditABAPanelButnAssignmentsTab::Mark(bool bDestinations, int nNumber, bool bOn) {
  // Changes the bank's set and nothing on screen; the caller has to follow up with FillPanel and a
  // recount.
  CNXTag& set = bDestinations ? m_pBank->GetDestinationSet() : m_pBank->GetSourceSet();
  if (bOn) set.SetBit(nNumber);
  else set.ClearBit(nNumber);
}

// Adds the selected database entry to the panel. Without a selection nothing changes, and for
// sources SourcesChanged is told last, when the lists and counts are already current.
void CNX_EditABAPanelButnAssignmentsTab::AssignSelected(bool bDestinations) {
  CCustomListBox* pList = GetList(DatabaseKind(bDestinations));
  const int nNumber = GetRowNumber(DatabaseKind(bDestinations), pList != nullptr ? pList->GetCurSel() : -1);
  if (nNumber < 0) return;
  if (bDestinations && IsSingleBus()) {
    // A single-bus panel holds one destination, so the new one replaces the old instead of joining
    // it.
    m_pBank->GetDestinationSet().ClearAll();
    Mark(true, nNumber, true);
    FillPanel(true);
  } else {
    Mark(bDestinations, nNumber, true);
    FillPanel(bDestinations);
    const std::vector<Row>& rows = Rows(PanelKind(bDestinations));
    // The new entry lands wherever the sort order puts it, so its row is searched by number in
    // order to select it.
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].number == nNumber) GetList(PanelKind(bDestinations))->SetCurSel(static_cast<int>(i));
    // A non-negative result is the number of the key whose face has to be redrawn.
    const int nKey = abaedit::EnsureCategoryKey(*m_pBank, NameOf(bDestinations, nNumber));
    if (nKey >= 0) RefreshKey(nKey, true);
  }
  RecountAll();
  if (!bDestinations) SourcesChanged(SourceChange::Assigned);
}

// Marks all entries first and refreshes once afterwards. EnsureCategoryKey may touch a different
// key on each pass, so the whole key field is redrawn rather than single keys.
void CNX_EditABAPanelButnAssignmentsTab::AssignAll(bool bDestinations) {
  const int nCount = CountOf(bDestinations);
  for (int n = 0; n < nCount; ++n) {
    Mark(bDestinations, n, true);
    abaedit::EnsureCategoryKey(*m_pBank, NameOf(bDestinations, n));
  }
  FillPanel(bDestinations);
  if (GetList(PanelKind(bDestinations))->GetCount() > 0) GetList(PanelKind(bDestinations))->SetCurSel(0);
  RefreshAllKeys();
  RecountAll();
  if (!bDestinations) SourcesChanged(SourceChange::Assigned);
}

void CNX_EditABAPanelButnAssignmentsTab::RemoveSelected(bool bDestinations) {
  // The one destination sits on a button, so there is no row to look up and the set is simply
  // emptied.
  if (bDestinations && IsSingleBus()) {
    m_pBank->GetDestinationSet().ClearAll();
    FillPanel(true);
    Recount(true);
    return;
  }
  CCustomListBox* pList = GetList(PanelKind(bDestinations));
  const int nRow = pList != nullptr ? pList->GetCurSel() : -1;
  const int nNumber = GetRowNumber(PanelKind(bDestinations), nRow);
  if (nNumber < 0) return;
  // Takes the entry out of the panel's set; this step does not clear keys that refer to it.
  Mark(bDestinations, nNumber, false);
  FillPanel(bDestinations);
  // FillPanel falls back to row 0 when the last row is removed. This selects the row that moved
  // up, or the new last one: after removing row 4 of 5, min(4, 3) = 3. Repeated deletes thus work
  // through neighbouring rows.
  if (pList->GetCount() > 0) pList->SetCurSel(std::min(nRow, pList->GetCount() - 1));
  Recount(bDestinations);
  if (!bDestinations) SourcesChanged(SourceChange::Removed);
}

// Empties the panel's set in one step. The keys are not cleared here; ClearAll is the counterpart
// that empties keys and leaves the sets.
void CNX_EditABAPanelButnAssignmentsTab::RemoveAll(bool bDestinations) {
  (bDestinations ? m_pBank->GetDestinationSet() : m_pBank->GetSourceSet()).ClearAll();
  FillPanel(bDestinations);
  Recount(bDestinations);
  if (!bDestinations) SourcesChanged(SourceChange::RemovedAll);
}

void CNX_EditABAPanelButnAssignmentsTab::AssignDestination() { AssignSelected(true); }
void CNX_EditABAPanelButnAssignmentsTab::AssignAllDestinations() { AssignAll(true); }
void CNX_EditABAPanelButnAssignmentsTab::RemoveDestination() { RemoveSelected(true); }
void CNX_EditABAPanelButnAssignmentsTab::RemoveAllDestinations() { RemoveAll(true); }
void CNX_EditABAPanelButnAssignmentsTab::AssignSource() { AssignSelected(false); }
void CNX_EditABAPanelButnAssignmentsTab::AssignAllSources() { AssignAll(false); }
void CNX_EditABAPanelButnAssignmentsTab::RemoveSource() { RemoveSelected(false); }
void CNX_EditABAPanelButnAssignmentsTab::RemoveAllSources() { RemoveAll(false); }

void CNX_EditABAPanelButnAssignmentsTab::AssignCategoryToFreeKey() {
  CCustomListBox* pList = GetList(DropKind::Categories);
  const int nCategory = GetRowNumber(DropKind::Categories, pList != nullptr ? pList->GetCurSel() : -1);
  if (nCategory < 0) return;
  // Only a key without a function, or a Category Index key without a
  // category, takes it: an assigned key is never overwritten unasked.
  const int nKey = abaedit::FindFreeCategoryKey(*m_pBank);
  if (nKey < 0) return;
  m_pBank->SetKeyCategory(nKey, nCategory);
  RefreshKey(nKey, true);
  RecountAll();
}

// Clears the functions of the keys while the panel's sources and destinations stay assigned. The
// recount then marks in red those names that no key reaches any more.
void CNX_EditABAPanelButnAssignmentsTab::ClearAll() {
  for (int k = 0; k < m_nKeys; ++k) m_pBank->ClearKey(k);
  RefreshAllKeys();
  RecountAll();
}

// Rebuilds both destination lists, because the row keys themselves differ between the orders and
// sorting the present rows again would not be enough. The choice is written to the ini file by the
// destructor.
void CNX_EditABAPanelButnAssignmentsTab::SetDestinationOrder(int nAlphabetical) {
  m_nDestOrder = nAlphabetical;
  CheckRadioButton(ids::kDestAlpha, ids::kDestLogical, nAlphabetical != 0 ? ids::kDestAlpha : ids::kDestLogical);
  FillDatabase(true);
  FillPanel(true);
  Recount(true);
}

void CNX_EditABAPanelButnAssignmentsTab::SetSourceOrder(int nAlphabetical) {
  m_nSourceOrder = nAlphabetical;
  CheckRadioButton(ids::kSourceAlpha, ids::kSourceLogical, nAlphabetical != 0 ? ids::kSourceAlpha : ids::kSourceLogical);
  FillDatabase(false);
  FillPanel(false);
  Recount(false);
}

// Routes clicks on keys, double-clicks in lists, buttons and menu choices. Commands handled here
// return TRUE; the rest go to the base class.
BOOL CNX_EditABAPanelButnAssignmentsTab::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  const int nCode = HIWORD(wParam);
  // Tested before the switch because the key IDs form a range whose length depends on m_nKeys.
  if (nCode == BN_CLICKED && nId >= kFirstKeyId && nId < kFirstKeyId + m_nKeys) {
    // The dialog opens once the click is over.
    PostMessage(keypage::WM_EDIT_KEY, static_cast<WPARAM>(nId - kFirstKeyId), 0);
    return TRUE;
  }
  if (nCode == LBN_DBLCLK) {
    if (nId == IDC_DB_DESTINATIONS) AssignDestination();
    else if (nId == IDC_DB_SOURCES) AssignSource();
    else if (nId == IDC_CATEGORIES) AssignCategoryToFreeKey();
    else return CNX_EditPropertyPage::OnCommand(wParam, lParam);
    RefreshConfigurationErrors();
    return TRUE;
  }
  if (nCode != BN_CLICKED) return CNX_EditPropertyPage::OnCommand(wParam, lParam);
  switch (nId) {
    case ids::kAssignDest: AssignDestination(); break;
    case ids::kAssignAllDest: AssignAllDestinations(); break;
    case ids::kDeleteDest: RemoveDestination(); break;
    case ids::kDeleteAllDest: RemoveAllDestinations(); break;
    case ids::kAssignSource: AssignSource(); break;
    case ids::kAssignAllSource: AssignAllSources(); break;
    case ids::kDeleteSource: RemoveSource(); break;
    case ids::kDeleteAllSource: RemoveAllSources(); break;
    case ids::kClearAll: ClearAll(); break;
    case ids::kDestAlpha: SetDestinationOrder(1); break;
    case ids::kDestLogical: SetDestinationOrder(0); break;
    case ids::kSourceAlpha: SetSourceOrder(1); break;
    case ids::kSourceLogical: SetSourceOrder(0); break;
    case ids::kScrollAlpha:
      if (!KeepsLogicalScrollOrder()) m_pBank->SetAlphaScrollView(1);
      break;
    case ids::kScrollLogical:
      if (!KeepsLogicalScrollOrder()) m_pBank->SetAlphaScrollView(0);
      break;
    case kMenuAssignCategory: AssignCategoryToFreeKey(); break;
    case kMenuAssignAllCategories:
    // IDOK, which the Enter key can send, ends here and does not reach the base class.
    case IDOK: return TRUE;
    default: return CNX_EditPropertyPage::OnCommand(wParam, lParam);
  }
  // The commands that leave the switch with break may have changed the configuration, so its
  // errors are checked once for all of them.
  RefreshConfigurationErrors();
  return TRUE;
}

BOOL CNX_EditABAPanelButnAssignmentsTab::PreTranslateMessage(MSG* pMsg) {
  // A tooltip control needs to see the mouse messages meant for the keys. The tests cover messages
  // that arrive before the keys and their tips have been created.
  if (m_pKeys && m_pKeys->GetToolTips() && m_pKeys->GetToolTips()->GetWidget()) m_pKeys->GetToolTips()->RelayEvent(pMsg);
  return CNX_EditPropertyPage::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------- drops

DropKind CNX_EditABAPanelButnAssignmentsTab::KindOfControl(int nId) const {
  // Translates a control ID into a drop kind. The result None covers foreign controls, and its
  // callers leave it to CheckDrop to judge such a pair.
  if (nId >= kFirstKeyId && nId < kFirstKeyId + m_nKeys) return DropKind::Key;
  for (int i = 0; i < 5; ++i)
    if (nId == kListIds[i]) return static_cast<DropKind>(i);
  if (nId == IDC_TRASH) return DropKind::Trash;
  if (nId == IDC_DEST_BUTTON) return DropKind::DestinationButton;
  return DropKind::None;
}

DropAnswer CNX_EditABAPanelButnAssignmentsTab::CheckDrop(DropKind source, int nSourceIndex, DropKind target,
                                                         bool bCtrl) const {
  // Serves both the cursor during a drag and the drop itself, so what the cursor promises and what
  // PerformDrop does follow one set of rules.
  return abaedit::CheckDrop(*m_pBank, source, nSourceIndex, target, bCtrl);
}

// Puts a source or destination on a key and also enters it in the panel's set, so a key assigned
// here does not name something missing from the lists.
void CNX_EditABAPanelButnAssignmentsTab::AssignToKey(bool bDestinations, int nKey, int nNumber) {
  if (nNumber < 0) return;
  Mark(bDestinations, nNumber, true);
  FillPanel(bDestinations);
  Def key(bDestinations ? Def::kDestination : Def::kSource);
  if (bDestinations) key.SetDestination(nNumber);
  else key.SetSource(nNumber);
  m_pBank->SetKeyDefinition(nKey, {key.GetFunctionCode(), key.GetArg1(), key.GetArg2()});
  RefreshKey(nKey, true);
  // FillPanel ran before the key was written, so a name new to the keys was still recorded as
  // unreachable. This recount finds it on the key and redraws its row in black.
  RecountAll();
  if (!bDestinations) SourcesChanged(SourceChange::Assigned);
}

bool CNX_EditABAPanelButnAssignmentsTab::PerformDrop(DropKind source, int nSourceIndex, DropKind target,
                                                     int nTargetIndex, bool bCtrl) {
  // The answer is asked for again at the drop, so a refused pair changes nothing even if no drag
  // check came before.
  if (CheckDrop(source, nSourceIndex, target, bCtrl) == DropAnswer::Refuse) return false;
  auto selectRow = [this](DropKind kind, int nRow) {
    if (CCustomListBox* pList = GetList(kind); pList != nullptr && nRow >= 0 && nRow < pList->GetCount())
      pList->SetCurSel(nRow);
  };
  switch (source) {
    case DropKind::DatabaseDestinations:
    case DropKind::DatabaseSources: {
      const bool bDestinations = source == DropKind::DatabaseDestinations;
      // AssignSelected works on the list's current selection, so the dragged row has to become the
      // selected one first.
      selectRow(source, nSourceIndex);
      if (target == DropKind::Key) AssignToKey(bDestinations, nTargetIndex, GetRowNumber(source, GetList(source)->GetCurSel()));
      else AssignSelected(bDestinations);
      break;
    }
    case DropKind::PanelDestinations:
    case DropKind::PanelSources: {
      const bool bDestinations = source == DropKind::PanelDestinations;
      selectRow(source, nSourceIndex);
      const int nNumber = GetRowNumber(source, GetList(source)->GetCurSel());
      if (nNumber < 0) return false;
      // A panel entry dropped on a key is assigned to it; on any other accepted target it is
      // removed from the panel.
      if (target == DropKind::Key) AssignToKey(bDestinations, nTargetIndex, nNumber);
      else RemoveSelected(bDestinations);
      break;
    }
    case DropKind::Categories: {
      const int nCategory = GetRowNumber(DropKind::Categories, nSourceIndex);
      if (nCategory < 0) return false;
      // The target is used as a key number without a further test, so CheckDrop has to refuse
      // categories on anything but a key.
      m_pBank->SetKeyCategory(nTargetIndex, nCategory);
      RefreshKey(nTargetIndex, true);
      RecountAll();
      break;
    }
    // Dragging the destination button to an accepted target clears the single-bus destination, as
    // RemoveSelected needs no list row there.
    case DropKind::DestinationButton: RemoveSelected(true); break;
    case DropKind::Key:
      if (target == DropKind::Trash) {
        m_pBank->ClearKey(nSourceIndex);
        RefreshKey(nSourceIndex, true);
      } else if (abaedit::DropKeyOntoKey(*m_pBank, nSourceIndex, nTargetIndex, bCtrl)) {
        // Without Ctrl the source key can change as well and must be redrawn; with Ctrl the key is
        // copied and the source stays as it was.
        if (!bCtrl) RefreshKey(nSourceIndex, true);
        RefreshKey(nTargetIndex, true);
      }
      RecountAll();
      break;
    default: return false;
  }
  RefreshConfigurationErrors();
  return true;
}

LRESULT CNX_EditABAPanelButnAssignmentsTab::OnCheckDropObject(WPARAM wParam, LPARAM lParam) {
  auto* pInfo = reinterpret_cast<DropInfo*>(lParam);
  // The message carries a raw pointer in lParam, so nothing is read from it until it is known to
  // belong to a running drag.
  if (!IsLiveDropInfo(pInfo)) return 1;
  const DropKind source = KindOfControl(pInfo->nSourceID);
  // A dragged key is identified by its control ID, a dragged list entry by its row: ID kFirstKeyId
  // + 7 means key 7.
  const int nSourceIndex = source == DropKind::Key ? pInfo->nSourceID - kFirstKeyId : pInfo->nSourceItem;
  const DropAnswer answer =
      CheckDrop(source, nSourceIndex, KindOfControl(static_cast<int>(wParam)), (pInfo->nKeyState & MK_CONTROL) != 0);
  const DropVerdict verdict = answer == DropAnswer::Move   ? DropVerdict::Accept
                              : answer == DropAnswer::Copy ? DropVerdict::Copy
                                                           : DropVerdict::Refuse;
  // Move and Copy both count as accepted; they differ in the cursor shown to the user.
  pInfo->bAccept = answer != DropAnswer::Refuse ? 1 : 0;
  pInfo->hCursor = paneledit::LoadPanelEditCursor(paneledit::CursorNameOf(verdict));
  return 1;
}

LRESULT CNX_EditABAPanelButnAssignmentsTab::OnAcceptDropObject(WPARAM wParam, LPARAM lParam) {
  auto* pInfo = reinterpret_cast<DropInfo*>(lParam);
  if (!IsLiveDropInfo(pInfo)) return 1;
  const DropKind source = KindOfControl(pInfo->nSourceID);
  const DropKind target = KindOfControl(static_cast<int>(wParam));
  const int nSourceIndex = source == DropKind::Key ? pInfo->nSourceID - kFirstKeyId : pInfo->nSourceItem;
  // wParam is the ID of the control under the mouse. For a key it yields the key number, for other
  // targets the item recorded in the drop info is used.
  const int nTargetIndex = target == DropKind::Key ? static_cast<int>(wParam) - kFirstKeyId : pInfo->nTargetItem;
  PerformDrop(source, nSourceIndex, target, nTargetIndex, (pInfo->nKeyState & MK_CONTROL) != 0);
  RefreshConfigurationErrors();
  return 1;
}

// ---------------------------------------------------------------- keys

CNX_ButtonDefinition CNX_EditABAPanelButnAssignmentsTab::KeyAt(int nKey) const {
  const ButtonFunctionTriple t = m_pBank->GetKeyDefinition(nKey);
  return Def(t.code, t.arg1, t.arg2);
}

// Redraws one key face from the bank, so the bank must be changed first. Before the first
// activation there are no buttons and the call does nothing.
void CNX_EditABAPanelButnAssignmentsTab::RefreshKey(int nKey, bool bRepaint) {
  if (m_pKeys) m_pKeys->Refresh(nKey, KeyAt(nKey), bRepaint);
}

void CNX_EditABAPanelButnAssignmentsTab::RefreshAllKeys() {
  if (!m_pKeys) return;
  bool bFits = true;
  for (int k = 0; k < m_nKeys; ++k) {
    RefreshKey(k, false);
    // All captions are measured, and the fonts are refitted once if at least one does not fit.
    // Repainting waits until the end, so the keys are not drawn with a font about to change.
    if (!m_pKeys->Get(k)->MeasureCaption()) bFits = false;
  }
  if (!bFits) m_pKeys->RefitFonts();
  m_pKeys->InvalidateAll();
}

void CNX_EditABAPanelButnAssignmentsTab::RebuildToolTips() {
  // The tips are built from a copy of the definitions taken at this moment.
  std::vector<Def> keys;
  for (int k = 0; k < m_nKeys; ++k) keys.push_back(KeyAt(k));
  m_pKeys->RebuildToolTips(this, keys);
}

// Opens the function dialog for one key on a copy of its definition. The bank is written only
// after OK, and the definition only if it differs and ConfirmKeyChange agrees.
void CNX_EditABAPanelButnAssignmentsTab::EditKeyFunction(int nKey) {
  if (nKey < 0 || nKey >= m_nKeys) return;
  const ButtonFunctionTriple before = m_pBank->GetKeyDefinition(nKey);
  Def key(before.code, before.arg1, before.arg2);
  CNXEditButtonFunction dlg(this);
  dlg.SetLevelCount(m_pBank->GetLevelCount());
  dlg.SetButtonDefinition(&key);
  dlg.SetTagSet(m_pSheet->GetFunctionSet(KeyKind::Source));
  dlg.SetIniFilePath(CNXEditButtonFunction::GetEditButtonIniPath());
  dlg.SetPageCount(m_pBank->GetPageCount());
  dlg.SetPageButtonCount(m_pBank->CountPageButtons());
  if (dlg.DoModal() == IDOK) {
    if (key.GetFunctionCode() == Def::kChop && m_pBank->ChopNeedsWarning())
      AfxMessageBox("Chop button feature requires a Tolvan (K-VOB-W) panel with firmware version 3.17 or higher.",
                    MB_OK | MB_ICONWARNING);
    // The page count belongs to the panel, not the key, so the dialog's value is taken over
    // separately, and before the key that may refer to a new page is stored.
    if (key.GetFunctionCode() == Def::kPage && dlg.GetPageCount() != m_pBank->GetPageCount())
      m_pBank->SetPageCount(dlg.GetPageCount());
    const ButtonFunctionTriple after{key.GetFunctionCode(), key.GetArg1(), key.GetArg2()};
    // Comparing the full triple spares the user a question, and the lists a refill, when OK was
    // pressed without a change.
    if (!(after == before) && ConfirmKeyChange(before, after)) {
      m_pBank->SetKeyDefinition(nKey, after);
      // Enters the names the new function uses in the panel's sets. Either set may have grown, so
      // both panel lists are filled again.
      m_pBank->MarkKeyNamesUsed(after);
      FillPanel(true);
      FillPanel(false);
      RecountAll();
      SourcesChanged(SourceChange::KeyEdited);
    }
    // Stands outside the comparison, so after a declined change too the key face is drawn from
    // what the bank holds.
    RefreshKey(nKey, true);
  }
  // Salvo names may have been edited in the dialog.
  for (int k = 0; k < m_nKeys; ++k)
    if (m_pBank->GetKeyDefinition(k).code == Def::kSalvo) RefreshKey(k, true);
  RefreshConfigurationErrors();
}
