/*
 * Runs a page that edits one name list of the router image, categories or indexes as the traits
 * say, in a list box with in-place editing. The image holds the data; the list is rebuilt from it,
 * and each row carries its entry's number as item data. The controls are built at the first
 * activation with the sheet ready, and each later activation reloads them. Edits arrive as begin,
 * change and end notifications, which derived pages complete through virtual methods. After
 * changes, the page also recounts the sources and destinations whose names have no known category.
 */
#include "editor/ui/logicaldb/NX_EditNameListPage.h"

#include "common/LogicalDestination.h"
#include "common/LogicalSource.h"
#include "common/NX_CategoryNameManager.h"
#include "common/RouterImage.h"
#include "editor/model/logicaldb/NX_CategoryIndexHelper.h"
#include "editor/ui/logicaldb/LogicalSheetTexts.h"
#include "editor/ui/logicaldb/NX_AddNewCatIdx.h"
#include "editor/ui/logicaldb/NX_EditLogicalDatabase.h"
#include "editor/ui/logicaldb/NX_EditLogicalItemsPage.h"
#include "editor/widgets/NX_MyLBEditBox.h"
#include "editor/widgets/NX_MyListBox.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/DC.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_EditNameListPage, CNX_LogicalDbPage)

namespace {

// The most of the editor's text the page reads.
constexpr int kMaxEditorText = 19;
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_SORT |
                             LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;

struct MenuItem {
  UINT id;
  const char* text;
};
// The order matters: OnContextMenu takes the first 3 entries for indexes and all 5 for categories,
// so a command for both pages has to stand among the first three.
constexpr MenuItem kMenuItems[] = {
    {CNX_EditNameListPage::ID_MENU_NEW, "&New"},
    {CNX_EditNameListPage::ID_MENU_DELETE, "&Delete"},
    {CNX_EditNameListPage::ID_MENU_DELETE_ALL, "&Delete All"},
    {CNX_EditNameListPage::ID_MENU_DELETE_UNUSED, "&Delete Unused"},
    {CNX_EditNameListPage::ID_MENU_GENERATE, "&Generate"},
};

}  // namespace

CNX_EditNameListPage::CNX_EditNameListPage(const DialogTemplate& tmpl, int nPageIndex, const Traits& traits,
                                           CRouterImage* pImage, CNX_EditLogicalDatabase* pSheet)
    : CNX_LogicalDbPage(tmpl, pSheet, nPageIndex), m_traits(traits), m_pImage(pImage) {}

CNX_EditNameListPage::~CNX_EditNameListPage() = default;

// The one place that chooses between the two lists, so New, Delete and the rebuild work unchanged
// on either page.
CNX_CategoryNameManager& CNX_EditNameListPage::Names() const {
  return m_traits.bCategories ? m_pImage->GetCategoryNames() : m_pImage->GetIndexNames();
}

// Empty when there is no list or no editor. Longer text is cut: of 25 characters the first 19 are
// returned.
CString CNX_EditNameListPage::EditorText() const {
  CString text;
  if (CNX_MyLBEditBox* edit = m_pList ? m_pList->GetEditBox() : nullptr) edit->GetWindowText(text);
  return text.Left(kMaxEditorText);
}

// Returns entry numbers rather than row positions, because the list is sorted and a row says
// nothing about the number.
std::vector<int> CNX_EditNameListPage::SelectedNumbers() const {
  std::vector<int> numbers;
  for (int i = 0; i < m_pList->GetCount(); ++i)
    if (m_pList->GetSel(i) > 0) numbers.push_back(static_cast<int>(m_pList->GetItemData(i)));
  return numbers;
}

void CNX_EditNameListPage::RefuseEditorChange() {
  MessageBeep(MB_OK);
  CNX_MyLBEditBox* edit = m_pList->GetEditBox();
  if (!edit) return;
  // Setting the text makes the editor send EN_CHANGE again; the flag keeps OnCommand from checking
  // the restored text as if the user had typed it.
  m_bRestoring = 1;
  edit->SetWindowText(m_strLastGood);
  // Puts the caret behind the last character, since setting the text does not keep it where the
  // user was typing.
  edit->SetSel(m_strLastGood.GetLength(), m_strLastGood.GetLength());
  m_bRestoring = 0;
}

// Runs once per page, after the dialog's controls exist, because the lists take their places and
// font from the dialog.
void CNX_EditNameListPage::BuildControls() {
  m_pHelper = std::make_unique<CNX_CategoryIndexHelper>();
  m_pHelper->SetRouterImage(m_pImage);
  CFont* font = GetFont();
  auto make = [&](std::unique_ptr<CNX_MyListBox>& list, int place, int id, DWORD extra) {
    CRect rc(0, 0, 0, 0);
    if (CWnd* placeholder = GetDlgItem(place)) {
      placeholder->GetWindowRect(&rc);
      ScreenToClient(&rc);
      // The placeholder has served its purpose once its rectangle is known; hidden and disabled,
      // it neither covers the new list nor takes the focus.
      placeholder->ShowWindow(SW_HIDE);
      placeholder->EnableWindow(FALSE);
    }
    list = std::make_unique<CNX_MyListBox>();
    list->Create(kListStyle | extra, rc, this, static_cast<UINT>(id));
    if (font) list->SetFont(font);
  };
  // Just the name list allows extended selection, as Delete can take several entries at once; a
  // double-click in the other two concerns a single name.
  make(m_pList, m_traits.nPlaceholder, IDC_NAME_LIST, LBS_EXTENDEDSEL);
  make(m_pInaccessibleSources, IDC_SOURCES_PLACE, IDC_INACCESSIBLE_SOURCES, 0);
  make(m_pInaccessibleDestinations, IDC_DESTINATIONS_PLACE, IDC_INACCESSIBLE_DESTINATIONS, 0);
  m_pInaccessibleSources->EnableEditing(FALSE);
  m_pInaccessibleDestinations->EnableEditing(FALSE);
  // The count is painted in its colour where the label was; the label
  // goes, so that no reader finds its text of the table.
  if (CWnd* count = GetDlgItem(m_traits.nCountStatic)) {
    // The rectangle has to be read before the control is destroyed; OnPaint and the accessibility
    // methods use it from then on.
    count->GetWindowRect(&m_countRect);
    ScreenToClient(&m_countRect);
    count->DestroyWindow();
  }
}

BOOL CNX_EditNameListPage::OnSetActive() {
  if (!CNX_LogicalDbPage::OnSetActive()) return FALSE;
  // The flag is cleared only after a build, so an activation before the sheet is ready leaves the
  // build to a later one.
  if (m_bFirstActivation && SheetReady()) {
    BuildControls();
    m_bFirstActivation = 0;
  }
  if (SheetReady() && m_pList) {
    RebuildList();
    // The indexes page starts at the first entry each time; the categories page keeps its row
    // while it still exists. With 5 entries, row 4 is kept and row 5 falls back to 0.
    if (!m_traits.bCategories || m_nSelected < 0 || m_nSelected >= m_pList->GetCount()) m_nSelected = 0;
    if (m_pList->GetCount() > 0) m_pList->Select(m_nSelected, TRUE);
    // Reads the selection back from the list, so it has to follow Select; with an empty list it
    // records -1 and disables Delete.
    OnSelectionChanged();
    RefreshDetails();
  }
  return TRUE;
}

void CNX_EditNameListPage::RebuildList() {
  m_pList->ResetContent();
  CNX_CategoryNameManager& names = Names();
  names.Rewind();
  CNX_CategoryRecord record{};
  while (names.GetNext(&record)) {
    // The sorted list chooses the row itself, so the number must be attached to the position
    // AddString returns, not to a running counter.
    const int at = m_pList->AddString(record.name);
    if (at >= 0) m_pList->SetItemData(at, static_cast<DWORD_PTR>(record.id));
  }
  UpdateCount(TRUE);
  m_bNewEntry = 0;
}

// The area is repainted just when the number changed, but the sheet is told on request even if it
// did not.
void CNX_EditNameListPage::UpdateCount(BOOL bTellSheet) {
  const int count = m_pList->GetCount();
  if (count != m_nDisplayedCount) {
    m_nDisplayedCount = count;
    InvalidateRect(&m_countRect, TRUE);
  }
  if (!bTellSheet) return;
  if (m_traits.bCategories) m_pSheet->SetCategoryCount(count);
  else m_pSheet->SetIndexCount(count);
}

void CNX_EditNameListPage::OnPaint() {
  CPaintDC dc(this);
  // The rectangle stays empty until BuildControls has run, and also if the template has no count
  // control.
  if (m_countRect.IsRectEmpty()) return;
  CFont* old = dc.SelectObject(GetFont());
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(CNX_EditLogicalItemsPage::CountColor(m_nDisplayedCount));
  CString text;
  text.Format(m_traits.bCategories ? logicalsheet::kNumCategories : logicalsheet::kNumIndexes, m_nDisplayedCount);
  dc.DrawText(text, &m_countRect, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
  dc.SelectObject(old);
}

// The label's window is gone, so the painted count is offered as child 1 in its place; before the
// rectangle is known there is no child.
int CNX_EditNameListPage::GetAccessibleChildCount() { return m_countRect.IsRectEmpty() ? 0 : 1; }

BOOL CNX_EditNameListPage::GetAccessibleItem(int child, ACCITEM* item) {
  if (child == CHILDID_SELF) {
    item->role = ROLE_SYSTEM_PANE;
    GetWindowText(item->name);
    GetClientRect(&item->rect);
    return TRUE;
  }
  if (child != 1 || m_countRect.IsRectEmpty()) return FALSE;
  item->role = ROLE_SYSTEM_STATICTEXT;
  // Uses the same format and number as OnPaint, so the text read out matches the painted one.
  item->name.Format(m_traits.bCategories ? logicalsheet::kNumCategories : logicalsheet::kNumIndexes, m_nDisplayedCount);
  item->rect = m_countRect;
  item->state = STATE_SYSTEM_READONLY;
  return TRUE;
}

// Rebuilds both lists of unreachable items and returns to the page how many each holds. Items are
// counted one by one, so two sources with the same name count as 2.
void CNX_EditNameListPage::RefreshInaccessible() {
  auto fill = [&](CNX_MyListBox& list, BOOL bSources, int label) {
    list.ResetContent();
    int count = 0;
    const int items = bSources ? m_pImage->GetSourceCount() : m_pImage->GetDestinationCount();
    for (int i = 0; i < items; ++i) {
      CLogicalRouterObject* item = bSources ? static_cast<CLogicalRouterObject*>(m_pImage->GetLogicalSource(i))
                                            : static_cast<CLogicalRouterObject*>(m_pImage->GetLogicalDestination(i));
      if (!item || m_pHelper->HasKnownCategory(item->GetName())) continue;
      const int at = list.AddString(item->GetName());
      // Ties the row to its logical object; the sorted row position could not lead back to it.
      if (at >= 0) list.SetItemDataPtr(at, item);
      ++count;
    }
    // At zero the old label text stays, which does no harm as ShowErrorsArea then hides the label.
    if (count > 0) {
      CString text;
      text.Format(logicalsheet::kNotAccessible, count);
      SetDlgItemText(label, text);
    }
    return count;
  };
  m_nInaccessibleSources = fill(*m_pInaccessibleSources, TRUE, IDC_SOURCES_COUNT);
  m_nInaccessibleDestinations = fill(*m_pInaccessibleDestinations, FALSE, IDC_DESTINATIONS_COUNT);
}

// Works from the counts RefreshInaccessible left behind. With 3 sources and 0 destinations, the
// source controls, the common frame and the hint show, and the destination controls are hidden.
void CNX_EditNameListPage::ShowErrorsArea() {
  const int sources = m_nInaccessibleSources > 0 ? SW_SHOW : SW_HIDE;
  const int destinations = m_nInaccessibleDestinations > 0 ? SW_SHOW : SW_HIDE;
  for (int id : {IDC_SOURCES_GROUP, IDC_SOURCES_COUNT})
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(sources);
  m_pInaccessibleSources->ShowWindow(sources);
  for (int id : {IDC_DESTINATIONS_GROUP, IDC_DESTINATIONS_COUNT})
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(destinations);
  m_pInaccessibleDestinations->ShowWindow(destinations);
  const int either = sources == SW_SHOW || destinations == SW_SHOW ? SW_SHOW : SW_HIDE;
  for (int id : {IDC_ERRORS_GROUP, IDC_ERRORS_HINT})
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(either);
}

void CNX_EditNameListPage::RefreshDetails() {
  RefreshInaccessible();
  ShowErrorsArea();
}

void CNX_EditNameListPage::FullRefresh() {
  RebuildList();
  RefreshDetails();
}

void CNX_EditNameListPage::OnSelectionChanged() {
  // During an in-place edit the recorded entry must not move, since it is the one being renamed.
  if (m_bEditing) return;
  m_nSelected = m_pList->GetFirstSelected();
  m_nSelectedNumber = m_nSelected >= 0 ? static_cast<int>(m_pList->GetItemData(m_nSelected)) : -1;
  if (CWnd* button = GetDlgItem(m_traits.nDeleteButton)) button->EnableWindow(m_nSelected >= 0);
}

void CNX_EditNameListPage::OnNew() {
  CNX_CategoryNameManager& names = Names();
  const int number = names.Add(logicalsheet::kNewEntry);
  // A negative number means the entry was not added, so list and selection stay as they are.
  if (number < 0) return;
  // A row that already bears this text is reused rather than listed a second time.
  int at = m_pList->FindStringExact(-1, logicalsheet::kNewEntry);
  if (at < 0) {
    at = m_pList->AddString(logicalsheet::kNewEntry);
    m_pList->SetItemData(at, static_cast<DWORD_PTR>(number));
  }
  m_pList->ClearSelection();
  m_pList->Select(at, TRUE);
  m_nSelected = at;
  m_nSelectedNumber = number;
  // Not the page's own selection handling: the new entry names nothing yet,
  // whatever other names happen to begin with "New".
  CNX_EditNameListPage::OnSelectionChanged();
  EmptyAffected();
  // The painted count rises at once, but the sheet is not told until the edit ends.
  UpdateCount(FALSE);
  // Set before the edit starts, because the handling of WM_END_EDIT relies on it to send the count
  // that was held back.
  m_bNewEntry = 1;
  m_pList->StartEdit();
}

void CNX_EditNameListPage::OnDelete() {
  // The numbers are collected up front; the list box stays unchanged through the deletions until
  // FullRefresh reloads it.
  const std::vector<int> numbers = SelectedNumbers();
  if (numbers.empty()) return;
  MessageBeep(MB_OK);
  if (AfxMessageBox(DeleteQuestion(static_cast<int>(numbers.size())), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  for (int number : numbers) Names().Delete(number);
  FullRefresh();
}

void CNX_EditNameListPage::OnDeleteAll() {
  MessageBeep(MB_OK);
  if (AfxMessageBox(DeleteAllQuestion(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  Names().RemoveAll();
  FullRefresh();
}

void CNX_EditNameListPage::OnContextMenu() {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  const int items = m_traits.bCategories ? 5 : 3;
  for (int i = 0; i < items; ++i) menu.AppendMenu(MF_STRING, kMenuItems[i].id, kMenuItems[i].text);
  // The click point is relative to the list, while the menu wants screen coordinates. The chosen
  // command comes back to this page through OnCommand.
  CPoint point = m_pList->GetLastClickPoint();
  m_pList->ClientToScreen(&point);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CNX_EditNameListPage::OnInaccessibleDoubleClick(int nList) {
  CNX_MyListBox* list = nList == IDC_INACCESSIBLE_SOURCES ? m_pInaccessibleSources.get()
                                                           : m_pInaccessibleDestinations.get();
  const int at = list->GetFirstSelected();
  if (at < 0) return;
  CString name;
  list->GetText(at, name);
  CString category, index;
  // Splits the unreachable name so that the dialog can open with its category filled in.
  m_pHelper->SplitName(name, category, index);
  MessageBeep(MB_OK);
  CNX_AddNewCatIdx dlg(this);
  if (nList == IDC_INACCESSIBLE_SOURCES) dlg.SetSourceMode();
  else dlg.SetDestinationMode();
  dlg.SetName(name);
  dlg.SetCategory(category);
  if (dlg.DoModal() != IDOK) return;
  // Category and index are added separately, and an empty one is skipped, so the user may supply
  // just the part that was lacking. The refresh then drops the names that have become reachable.
  if (!dlg.GetCategory().IsEmpty()) m_pImage->GetCategoryNames().Add(dlg.GetCategory());
  if (!dlg.GetIndex().IsEmpty()) m_pImage->GetIndexNames().Add(dlg.GetIndex());
  FullRefresh();
}

BOOL CNX_EditNameListPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == IDC_NAME_LIST) {
    if (code == LBN_SELCHANGE) {
      OnSelectionChanged();
      return TRUE;
    }
    if (code == EN_CHANGE) {
      // Changes count just during an edit, and not while RefuseEditorChange is putting the old
      // text back.
      if (m_bEditing && !m_bRestoring) EditChanged();
      return TRUE;
    }
  }
  // Menu commands and button clicks both carry code 0, so one branch serves a menu item and its
  // button.
  if (code == 0 || code == BN_CLICKED) {
    if (id == ID_MENU_NEW || id == static_cast<UINT>(m_traits.nNewButton)) {
      OnNew();
      return TRUE;
    }
    if (id == ID_MENU_DELETE || id == static_cast<UINT>(m_traits.nDeleteButton)) {
      OnDelete();
      return TRUE;
    }
    if (id == ID_MENU_DELETE_ALL || id == static_cast<UINT>(m_traits.nDeleteAllButton)) {
      OnDeleteAll();
      return TRUE;
    }
  }
  return CNX_LogicalDbPage::OnCommand(wParam, lParam);
}

BOOL CNX_EditNameListPage::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const int list = LOWORD(wParam);
  switch (message) {
    case CNX_MyListBox::WM_BEGIN_EDIT:
      if (list != IDC_NAME_LIST) break;
      m_bEditing = 1;
      // The name is looked up by number in the image. It becomes both the old name and the last
      // good text, so a refusal of the very first change has something to restore; both must be
      // set before BeginEdit.
      m_strOldName = m_nSelectedNumber >= 0 && Names().GetName(m_nSelectedNumber)
                         ? CString(Names().GetName(m_nSelectedNumber))
                         : CString();
      m_strLastGood = m_strOldName;
      BeginEdit();
      *pResult = 1;
      return TRUE;
    case CNX_MyListBox::WM_END_EDIT: {
      if (list != IDC_NAME_LIST) break;
      *pResult = EndEdit(HIWORD(wParam) != 0) ? 1 : 0;
      // Cleared after EndEdit, so selection changes caused by storing the name are still ignored.
      m_bEditing = 0;
      if (m_bNewEntry) {
        m_bNewEntry = 0;
        // No real count is -1, so UpdateCount repaints even if the number is the same, and the
        // sheet now gets the count OnNew held back.
        m_nDisplayedCount = -1;
        UpdateCount(TRUE);
      }
      return TRUE;
    }
    case CNX_MyListBox::WM_LIST_RCLICK:
      if (list == IDC_NAME_LIST) OnContextMenu();
      *pResult = 0;
      return TRUE;
    case CNX_MyListBox::WM_LIST_DBLCLK:
      if (list == IDC_INACCESSIBLE_SOURCES || list == IDC_INACCESSIBLE_DESTINATIONS) OnInaccessibleDoubleClick(list);
      *pResult = 0;
      return TRUE;
    // Posted rather than called, the refresh runs after the handling of the rename has finished.
    case WM_REFRESH_DETAILS:
      RefreshDetails();
      *pResult = 0;
      return TRUE;
    default: break;
  }
  return CNX_LogicalDbPage::OnWndMsg(message, wParam, lParam, pResult);
}
