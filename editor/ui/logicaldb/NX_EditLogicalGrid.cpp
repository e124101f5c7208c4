/*
 * Shared behaviour of the logical grids: sizing limits, cell editing, context menus, find, adding
 * and deleting items, and view files. An item takes two rows, so row / 2 is the item and the even
 * row holds its name. The data source leads to the router image, the error record, the sheet and
 * the editing flag, while derived grids supply counts, texts and command numbers through virtual
 * methods. A menu pick runs from OnMenuStart to OnMenuCommand. When items are added or deleted,
 * the row count is set first, then the errors are rechecked, then the grid is redrawn.
 */
#include "editor/ui/logicaldb/NX_EditLogicalGrid.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/RouterImage.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/logicaldb/LevelComponentSource.h"
#include "editor/model/logicaldb/NX_ColumnDefinition.h"
#include "editor/model/logicaldb/NX_EditDatabasePreferences.h"
#include "editor/model/logicaldb/NX_GridViewFile.h"
#include "editor/model/logicaldb/NX_LogicalDatabaseErrors.h"
#include "editor/ui/logicaldb/EditLevels.h"
#include "editor/ui/logicaldb/LogicalDatabaseSheet.h"
#include "editor/ui/logicaldb/LogicalGridHooks.h"
#include "editor/ui/logicaldb/LogicalGridMessages.h"
#include "editor/ui/logicaldb/LogicalGridTexts.h"
#include "editor/ui/logicaldb/NX_LogicalDatabaseDataSource.h"
#include "editor/ui/logicaldb/NX_SearchLogGridDlg.h"
#include "editor/widgets/NX_HowMany.h"
#include "platform/ui/Edit.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UGArea.h"
#include "platform/ui/UGCell.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_EditLogicalGrid, CNX_EditGridBase)

namespace {

// Valid levels are 0 to 15; LevelInUse rejects anything else before it tests a bit.
constexpr int kLevels = 16;
// The name column's editor takes 8 characters, a level column's 4.
constexpr int kNameLimit = 8;
constexpr int kLevelLimit = 4;
// Commands with no effect: the two lines of the notice without frames.
constexpr int kNoticeLine1 = 1;
constexpr int kNoticeLine2 = 2;

// Kind 3 marks a level column. No preferences or no definition for the column gives false, so
// callers may pass any column the preferences can look up.
bool IsLevelKind(const CNX_EditDatabasePreferences* prefs, int col) {
  const CNX_ColumnDefinition* def = prefs ? prefs->GetColumn(col) : nullptr;
  return def && def->GetKind() == 3;
}

// Kinds 0 and 1 both count as name columns: they share the edit limit, the completion and the Find
// command.
bool IsNameKind(const CNX_EditDatabasePreferences* prefs, int col) {
  const CNX_ColumnDefinition* def = prefs ? prefs->GetColumn(col) : nullptr;
  return def && (def->GetKind() == 0 || def->GetKind() == 1);
}

}  // namespace

// The last two messages let other windows start the router size dialog or redraw one row without
// calling the grid directly; the row travels in lParam.
CNX_EditLogicalGrid::CNX_EditLogicalGrid(int nKind, DWORD nHelpTopic) : CNX_EditGridBase(nHelpTopic), m_nKind(nKind) {
  MapMessage(WM_QUICKEN_COMPLETE, &CNX_EditLogicalGrid::OnComplete);
  MapMessage(WM_QUICKEN_MENU, &CNX_EditLogicalGrid::OnEditorMenu);
  MapMessage(WM_LOGICALGRID_ROUTERSIZE, [this](WPARAM, LPARAM) -> LRESULT {
    EditRouterSize();
    return 0;
  });
  MapMessage(WM_LOGICALGRID_REDRAWROW, [this](WPARAM, LPARAM lParam) -> LRESULT {
    RedrawRow(static_cast<long>(lParam));
    return 0;
  });
}

CNX_EditLogicalGrid::~CNX_EditLogicalGrid() = default;

// The source must be stored before the count is taken, since ItemCount looks through it. The count
// is the baseline for RefreshRowCount; the number of rows is not set here.
void CNX_EditLogicalGrid::SetDataSource(CNX_LogicalDatabaseDataSource* pSource) {
  m_pSource = pSource;
  m_nShownCount = ItemCount();
}

CRouterImage* CNX_EditLogicalGrid::Image() const { return m_pSource ? m_pSource->GetRouterImage() : nullptr; }

// While this is true, the sizing handlers refuse to start and the top heading shows no menu.
BOOL CNX_EditLogicalGrid::IsEditingFlag() const { return m_pSource && m_pSource->GetEditing(); }

// Returns -1 for a column that is not a level. LevelInUse turns that into FALSE, so the two can be
// chained without a test in between. The kind check is what makes the static_cast valid.
int CNX_EditLogicalGrid::LevelOf(int col) const {
  if (!IsLevelKind(m_pPreferences, col)) return -1;
  return static_cast<const CNX_LevelColumnDefinition*>(m_pPreferences->GetColumn(col))->GetLevel();
}

BOOL CNX_EditLogicalGrid::LevelInUse(int nLevel) const {
  return Image() && nLevel >= 0 && nLevel < kLevels && Image()->GetLevelEnableFlags().TestBit(nLevel);
}

// The editor context's name wins; the image's own name is the fallback, and an empty string
// results when there is no image either.
CString CNX_EditLogicalGrid::EngineLevelName(int nLevel) const {
  CString name;
  if (GetEditorContext().GetLevelName(nLevel, name)) return name;
  return Image() ? CString(Image()->GetLevelName(nLevel)) : CString();
}

void CNX_EditLogicalGrid::OnSetup() { CNX_EditGridBase::OnSetup(); }

// Heading rows have negative numbers; 0 and above are grid rows and answer -1.
int CNX_EditLogicalGrid::GetHeadingRowHeight(int nRow) { return nRow < 0 ? GetTH_RowHeight(nRow) : -1; }

// Compares items, not rows, and returns early when nothing changed, so repeated calls do not reset
// the grid.
void CNX_EditLogicalGrid::RefreshRowCount() {
  if (!m_pSource || ItemCount() == m_nShownCount) return;
  SetNumberRows(m_pSource->GetNumRows());
  m_nShownCount = ItemCount();
}

// Copies the sizes on screen into the preferences. It must run before ApplyPreferences or the
// preferences dialog, or sizes the user has dragged would be replaced by the stored ones.
BOOL CNX_EditLogicalGrid::StoreLayoutInPreferences() {
  if (!m_pPreferences || !m_pSource) return FALSE;
  m_pPreferences->SetHeadingRow1Height(GetHeadingRowHeight(-3));
  m_pPreferences->SetHeadingRow2Height(GetHeadingRowHeight(-2));
  m_pPreferences->SetTopHeadingHeight(GetTH_Height());
  m_pPreferences->SetSideHeadingWidth(GetSH_Width());
  m_pPreferences->SetDefaultRowHeight(GetRowHeight(0));
  for (int c = 0; c < m_pSource->GetNumCols(); ++c) {
    CNX_ColumnDefinition* def = m_pPreferences->GetColumn(c);
    // More source columns than definitions: the heading sizes and the widths of the columns before
    // this one are already stored when FALSE is returned.
    if (!def) {
      // The operation is given up; nothing ends.
      MessageBox(logicalgrid::kTooManyComponents, nullptr, MB_ICONERROR);
      return FALSE;
    }
    def->SetWidth(GetColWidth(c));
  }
  return TRUE;
}

// ---------------------------------------------------------------------------
// Sizes

int CNX_EditLogicalGrid::GridWidth() const {
  CRect rc;
  GetClientRect(&rc);
  return rc.Width();
}

int CNX_EditLogicalGrid::GridHeight() const {
  CRect rc;
  GetClientRect(&rc);
  return rc.Height();
}

int CNX_EditLogicalGrid::AreaWidth() const {
  CRect rc;
  if (m_CUGGrid) m_CUGGrid->GetClientRect(&rc);
  return rc.Width();
}

// The lower limit is applied first and the upper one last, so the upper one wins in a narrow grid.
// With an area of 810 and first columns of 100 and 60, a level column may be 5 to 640 wide and a
// name column 60 to 160. With an area of 210 the name column's upper limit is 40, below its
// minimum of 60, and 40 results.
int CNX_EditLogicalGrid::ClampColumnWidth(int col, int width) const {
  const BOOL iconLimits = m_pPreferences && m_pPreferences->GetIconSizingLimits();
  const CNX_ColumnDefinition* def = m_pPreferences ? m_pPreferences->GetColumn(col) : nullptr;
  // A column without a definition is treated as a level column, which has the loosest limits.
  const int kind = def ? def->GetKind() : 3;
  if (kind == 3) width = std::max(width, 5);
  else if (kind == 2 && iconLimits) width = std::max(width, GetSystemMetrics(SM_CXICON) + GetSystemMetrics(SM_CXVSCROLL) + 2);
  else width = std::max(width, 60);
  const int w0 = GetColWidth(0);
  const int w1 = GetColWidth(1);
  if (kind == 3) width = std::min(width, std::max(5, AreaWidth() - 10 - w0 - w1));
  else width = std::min(width, std::max(1, (AreaWidth() - 10) * 20 / 100));
  return width;
}

// With icon limits on, two rows together must hold an icon and 2 pixels: an icon height of 32
// gives (32 + 2) / 2 = 17 per row. The upper limit is 100; without icon limits there is none.
int CNX_EditLogicalGrid::ClampRowHeight(int height) const {
  if (m_pPreferences && m_pPreferences->GetIconSizingLimits())
    return std::clamp(height, (GetSystemMetrics(SM_CYICON) + 2) / 2, 100);
  return std::max(height, 1);
}

// Between 3 and 17 percent of the grid's width: 30 to 170 at 1000. The inner max keeps the upper
// bound from falling below the lower one, which std::clamp requires.
int CNX_EditLogicalGrid::ClampSideHeadingWidth(int width) const {
  return std::clamp(width, GridWidth() * 3 / 100, std::max(GridWidth() * 3 / 100, GridWidth() * 17 / 100));
}

// Between 10 and 27 percent of the grid's height, so 40 to 108 at 400.
int CNX_EditLogicalGrid::ClampHeadingRow(int height) const {
  const int low = GridHeight() * 10 / 100;
  const int high = GridHeight() * 27 / 100;
  if (height <= low) return low;
  if (height >= high) return high;
  return height;
}

int CNX_EditLogicalGrid::OnCanSizeCol(int) { return !IsEditingFlag(); }

int CNX_EditLogicalGrid::OnCanSizeTopHdg() { return !IsEditingFlag(); }

int CNX_EditLogicalGrid::OnCanSizeSideHdg() { return !IsEditingFlag(); }

// Only the lower row of an item (1, 3, 5 and so on) can be dragged, so the border between an
// item's two rows stays fixed.
int CNX_EditLogicalGrid::OnCanSizeRow(long row) { return !IsEditingFlag() && row % 2 == 1; }

// Runs during the drag and corrects the width in place, while OnColSized stores the result
// afterwards.
void CNX_EditLogicalGrid::OnColSizing(int col, int* width) {
  // A width of 0 makes the clamp return the column's smallest allowed width.
  const int minimum = ClampColumnWidth(col, 0);
  *width = std::max(*width, minimum);
  // The left-most scrolled column never fills the whole scrolled part.
  const int room = GridWidth() - GetColWidth(0) - GetColWidth(1);
  const int left = GetLeftCol();
  // The column being dragged is left out, since its own width is clamped below. With a grid of 800
  // and first columns of 100 and 60, the room is 640 and a column that fills it is cut to 630.
  if (left != col && GetColWidth(left) >= room) SetColWidth(left, room - 10);
  *width = ClampColumnWidth(col, *width);
}

// The preferences hold the width of a whole level, so the column's width is multiplied by the
// level's number of columns: 40 with 3 columns stores 120. Other columns are not stored here.
void CNX_EditLogicalGrid::OnColSized(int col, int* width) {
  const int level = LevelOf(col);
  if (level < 0 || !m_pPreferences) return;
  m_pPreferences->SetLevelWidth(*width * m_pPreferences->GetLevelColumnCount(level));
}

void CNX_EditLogicalGrid::OnRowSizing(long, int* height) { *height = ClampRowHeight(*height); }

// A wider side heading leaves less room, so the left-most scrolled column is cut when it would
// fill that room, and the level width is set anew.
void CNX_EditLogicalGrid::OnSideHdgSizing(int* width) {
  *width = ClampSideHeadingWidth(*width);
  const int room = GridWidth() - GetColWidth(0) - GetColWidth(1) - 10;
  const int left = GetLeftCol();
  if (GetColWidth(left) >= room) SetColWidth(left, room);
  // An eighth of the room, so eight levels of this width fit: a room of 800 gives 100.
  if (m_pPreferences) m_pPreferences->SetLevelWidth(room / 8);
}

// Holds rows -3 and -2 to their limits, then keeps at least 20 pixels beyond them for the rest of
// the heading. At a grid height of 400 the cap is 256, and a larger total is set to 266.
// RestoreView calls it too, to treat a stored height like a dragged one.
void CNX_EditLogicalGrid::OnTopHdgSizing(int* height) {
  const int row3 = ClampHeadingRow(GetTH_RowHeight(-3));
  const int row2 = ClampHeadingRow(GetTH_RowHeight(-2));
  SetTH_RowHeight(-3, row3);
  SetTH_RowHeight(-2, row2);
  *height = std::max(*height, row3 + row2 + 20);
  if (*height > GridHeight() * 64 / 100) *height = GridHeight() * 64 / 100 + 10;
}

// ---------------------------------------------------------------------------
// Clicks, the wheel and the editor

void CNX_EditLogicalGrid::OnLClicked(int col, long row, int updn, RECT*, POINT*, int) {
  if (updn || row < 0 || col < 0) return;
  if ((IsNameKind(m_pPreferences, col) && row % 2 == 0) || LevelInUse(LevelOf(col))) StartEdit();
}

int CNX_EditLogicalGrid::OnCellTypeNotify(long ID, int col, long row, long msg, long param) {
  return m_pSource ? m_pSource->OnCellTypeNotify(ID, col, row, msg, param) : 1;
}

BOOL CNX_EditLogicalGrid::OnMouseWheel(UINT, short, CPoint) { return OnEditWheel(); }

// TRUE is returned in both cases, so the wheel counts as handled. During an edit the current row
// is brought to the top, and the editor is restarted there because its cell has moved.
BOOL CNX_EditLogicalGrid::OnEditWheel() {
  if (!IsEditingFlag()) return TRUE;
  SetTopRow(CUGCtrl::GetCurrentRow());
  RedrawCell(CUGCtrl::GetCurrentCol(), CUGCtrl::GetCurrentRow());
  StartEdit();
  if (CWnd* edit = GetEditClass(); edit && IsEditing()) edit->SetFocus();
  return TRUE;
}

// The menu mode is cleared first, so a mode left from a name cell does not carry over to a level
// cell. Returning FALSE refuses the edit, as happens for a level not in use and for columns that
// are neither name nor level.
int CNX_EditLogicalGrid::OnEditStart(int col, long, CWnd** edit) {
  m_edit.SetMenuMode(0);
  auto* e = edit ? dynamic_cast<CEdit*>(*edit) : nullptr;
  if (IsNameKind(m_pPreferences, col)) {
    if (e) e->SetLimitText(kNameLimit);
    m_edit.SetMenuMode(2);
    return TRUE;
  }
  const int level = LevelOf(col);
  if (level >= 0) {
    if (m_pSource) m_pSource->SetEditing(0);
    if (!LevelInUse(level)) return FALSE;
    if (e) e->SetLimitText(kLevelLimit);
    return TRUE;
  }
  return FALSE;
}

// The base's check comes first. Level columns then refuse ASCII letters and punctuation with a
// beep: "A" is rejected, while "7" and backspace pass. Testing key < 0x80 first also keeps the
// value within the range std::isalpha accepts.
int CNX_EditLogicalGrid::OnEditVerify(int col, long, CWnd* edit, UINT* vcKey) {
  if (!vcKey || !AcceptTypedCharacter(edit, *vcKey)) return FALSE;
  const UINT key = *vcKey;
  if (LevelOf(col) >= 0 && key < 0x80 && (std::isalpha(static_cast<int>(key)) || std::ispunct(static_cast<int>(key)))) {
    MessageBeep(MB_OK);
    return FALSE;
  }
  return TRUE;
}

// A cancelled edit is accepted without checking its text, so the user can leave a cell whose
// content would be refused.
int CNX_EditLogicalGrid::OnEditFinish(int, long, CWnd* edit, LPCSTR string, BOOL cancelFlag) {
  return cancelFlag || AcceptFinishedText(edit, string);
}

// Moves the next edit to a row that can take it, by changing the caller's row in place.
int CNX_EditLogicalGrid::OnEditContinue(int, long oldrow, int* newcol, long* newrow) {
  RedrawRow(oldrow);
  if (!newcol || !newrow) return TRUE;
  if (IsNameKind(m_pPreferences, *newcol)) {
    // The name row of the last item. With 10 items it is 18: row 5 becomes 6, while row 19 lies
    // past it and ends the editing state.
    const long last = 2L * ItemCount() - 2;
    if (*newrow % 2 == 1 && *newrow < last) ++*newrow;
    else if (*newrow > last && m_pSource) m_pSource->SetEditing(0);
  } else if (LevelOf(*newcol) >= 0 && m_pSource &&
             m_pSource->GetCellRole(*newcol, *newrow) == CNX_LogicalDatabaseDataSource::kComponent) {
    // A component cell is passed over, and the edit goes on in the row below it.
    ++*newrow;
  }
  return TRUE;
}

// lParam points to a buffer shared with the editor: the typed text stands at its start and the
// reply goes in at QUICKEN_COMPLETION_OFFSET. The text is copied out first, cut to fit and
// terminated.
LRESULT CNX_EditLogicalGrid::OnComplete(WPARAM, LPARAM lParam) {
  auto* buffer = reinterpret_cast<char*>(lParam);
  if (!buffer || !m_pSource || !IsNameKind(m_pPreferences, CUGCtrl::GetCurrentCol())) return 1;
  char text[QUICKEN_COMPLETION_OFFSET] = {};
  std::strncpy(text, buffer, sizeof text - 1);
  // Zeroed, so the editor gets an empty reply if the source writes none.
  char reply[CNX_LogicalDatabaseDataSource::kReplySize] = {};
  m_pSource->CompleteName(CUGCtrl::GetCurrentRow(), m_nKind, text, reply);
  // The editor's reply area holds 201 bytes, the last a terminator: the
  // whole reply and its terminator fit.
  static_assert(CNX_LogicalDatabaseDataSource::kReplySize <= QUICKEN_COMPLETION_SIZE);
  std::snprintf(buffer + QUICKEN_COMPLETION_OFFSET, QUICKEN_COMPLETION_SIZE, "%s", reply);
  return 1;
}

// Adds two commands to the name editor's own menu. They come back through OnCommand, not
// OnMenuCommand.
LRESULT CNX_EditLogicalGrid::OnEditorMenu(WPARAM, LPARAM lParam) {
  if (auto* menu = reinterpret_cast<CMenu*>(lParam)) {
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, kMakeCategory, logicalgrid::kMakeCategory);
    menu->AppendMenu(MF_STRING, kMakeIndex, logicalgrid::kMakeIndex);
  }
  return 0;
}

BOOL CNX_EditLogicalGrid::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if ((id == kMakeCategory || id == kMakeIndex) && m_pSource) {
    char text[8] = {};
    m_edit.GetWindowText(text, sizeof text);
    int start = 0, end = 0;
    m_edit.GetSel(start, end);
    // The selection refers to the editor's text, which may be longer than what was read. Holding
    // end to the read length and start to end keeps the count given to Mid from going negative.
    end = std::min(end, static_cast<int>(std::strlen(text)));
    start = std::min(start, end);
    if (id == kMakeCategory) {
      // A category is the beginning of a name, so the selection must start at 0. In "CAM12",
      // selecting the first three characters adds the category "CAM"; selecting the last two can
      // only add the index "12".
      if (start != 0) MessageBox(logicalgrid::kCategoryAtStart);
      else m_pSource->AddCategory(CString(text).Left(end), nullptr, nullptr);
    } else {
      m_pSource->AddIndex(CString(text).Mid(start, end - start));
    }
  }
  return CNX_EditGridBase::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------------------
// Menus

int CNX_EditLogicalGrid::OnMenuStart(int col, long row, int section) {
  EmptyMenu();
  if (!m_pSource) return FALSE;
  if (section == UG_TOPHEADING) {
    if (IsEditingFlag() || col < 0) return FALSE;
    const ILevelComponentSource* devices = m_pPreferences ? m_pPreferences->GetDeviceList() : nullptr;
    // Without a frame or gateway the heading shows a two-line notice in place of the level
    // commands; picking a line does nothing.
    if (!devices || devices->CountFramesAndGateways() < 1) {
      AddMenuItem(kNoticeLine1, logicalgrid::kNoFrameNotice1, TRUE);
      AddMenuItem(kNoticeLine2, logicalgrid::kNoFrameNotice2);
      return TRUE;
    }
    if (LevelOf(col) < 0 || QuickGetText(col, row) == logicalgrid::kLevelHeading) return FALSE;
    BuildLevelMenu(col, row);
    return TRUE;
  }
  if ((section != UG_GRID && section != UG_SIDEHEADING) || row < 0) return FALSE;
  if (section == UG_GRID && col < 0) return FALSE;
  AddMenuItem(AddCommand(), AddText());
  AddMenuItem(DeleteCommand(), DeleteText());
  AddMenuItem(kEditRouterSize, logicalgrid::kEditRouterSize);
  // An item number of 0 without text adds a separator.
  if (m_nKind == kDestinations) {
    AddMenuItem(0, nullptr);
    AddMenuItem(PrintCommand(), logicalgrid::kPrintDatabase);
  }
  AddMenuItem(kEditPreferences, logicalgrid::kEditPreferences);
  if (section == UG_GRID && IsNameKind(m_pPreferences, col)) {
    AddMenuItem(0, nullptr);
    AddMenuItem(kFind, logicalgrid::kFind);
  }
  AddStatusItems(col, row, section);
  const int level = LevelOf(col);
  // Both rows of an item give the same number: rows 6 and 7 are item 3.
  const int item = static_cast<int>(row / 2);
  if (section == UG_GRID && level >= 0) {
    // Only one description is offered per cell, and an error takes precedence over a warning.
    if (HasErrorMark(item, level)) {
      AddMenuItem(0, nullptr);
      AddMenuItem(kDescribeError, logicalgrid::kDescribeError);
    } else if (HasWarningMark(item, level)) {
      AddMenuItem(0, nullptr);
      AddMenuItem(kDescribeWarning, logicalgrid::kDescribeWarning);
    }
  }
  AddMenuItem(0, nullptr);
  AddMenuItem(kClearInvalid, logicalgrid::kClearInvalid);
  return TRUE;
}

// Writes the names of the level and component into the command texts. The pick itself carries
// neither; SetLevelWidths works them out again from the clicked column.
void CNX_EditLogicalGrid::BuildLevelMenu(int col, long row) {
  const int level = LevelOf(col);
  const CString name = EngineLevelName(level);
  const CString clicked = QuickGetText(col, row);
  AddMenuItem(kSaveDefaultView, logicalgrid::kSaveDefaultView);
  AddMenuItem(kRestoreDefaultView, logicalgrid::kRestoreDefaultView);
  AddMenuItem(0, nullptr);
  AddMenuItem(kHideLevel, CString(logicalgrid::kHide) + name);
  AddMenuItem(kShowAllLevels, logicalgrid::kShowAllLevels);
  AddMenuItem(0, nullptr);
  CString text;
  text.Format(logicalgrid::kAllLevelsToWidth, name.GetString());
  AddMenuItem(kLevelsToWidth, text);
  // The component named: the clicked one, or the level's first when the
  // level's own heading was clicked.
  CString component;
  const BOOL inUse = LevelInUse(level);
  if (clicked != name) component = clicked;
  else if (inUse && m_pPreferences->GetLevelComponentCount(level) > 0)
    component = QuickGetText(m_pPreferences->GetFirstLevelColumn(level), -1);
  CString all, one;
  if (!component.IsEmpty()) {
    all.Format(logicalgrid::kAllComponentsToNamed, name.GetString(), component.GetString());
    one.Format(logicalgrid::kComponentsInLevelToNamed, name.GetString(), component.GetString());
  } else {
    all.Format(logicalgrid::kAllComponentsToLevel, name.GetString());
    one.Format(logicalgrid::kComponentsInLevelSame, name.GetString());
  }
  AddMenuItem(kComponentsOfAllLevels, all);
  // A level that is not in use has no command for its own components.
  if (inUse) AddMenuItem(kComponentsOfLevel, one);
}

// Dispatches a pick. Heading commands are handled apart and end there; for the rest the derived
// grid gets the first chance through OnOwnCommand. The add, delete and print numbers come from
// virtual methods, so they cannot be case labels and are compared beforehand.
void CNX_EditLogicalGrid::OnMenuCommand(int col, long row, int section, int item) {
  if (!m_pSource) return;
  if (section == UG_TOPHEADING) {
    switch (item) {
      case kSaveDefaultView: {
        const CString path = ViewPath(TRUE);
        if (!path.IsEmpty()) CurrentView().WriteFile(path);
        return;
      }
      case kRestoreDefaultView: RestoreView(TRUE, TRUE); return;
      case kComponentsOfLevel:
      case kComponentsOfAllLevels:
      case kLevelsToWidth:
      case kHideLevel:
      case kShowAllLevels: SetLevelWidths(col, item); return;
      default: return;
    }
  }
  if (OnOwnCommand(col, row, item)) return;
  const int level = LevelOf(col);
  const int itemNumber = static_cast<int>(row / 2);
  if (item == AddCommand()) {
    AddItemCommand();
  } else if (item == DeleteCommand()) {
    DeleteItemCommand();
  } else if (item == PrintCommand()) {
    PrintDatabase();
  } else {
    switch (item) {
      case kEditRouterSize: EditRouterSize(); break;
      case kEditPreferences:
        // The layout is stored first, so the dialog starts from the sizes on screen. If that
        // fails, the dialog does not open.
        if (StoreLayoutInPreferences() && EditPreferences()) {
          m_pPreferences->SetChanged(TRUE);
          m_pSource->ApplyPreferences();
          if (ILogicalDatabaseSheet* sheet = m_pSource->GetSheet())
            sheet->SetAutoGenerateCategories(m_pPreferences->GetAutoGenerateCategories());
          RedrawAll();
        }
        break;
      case kFind: CNX_EditGridBase::OpenFindDialog(m_nKind, logicalgrid::kNameHeading); break;
      case kDescribeError: MessageBox(DescribeError(itemNumber, level)); break;
      case kDescribeWarning: DescribeWarning(itemNumber, level); break;
      case kClearInvalid:
        m_pSource->ClearInvalidAssignments();
        RedrawAll();
        break;
      default: break;
    }
  }
}

// Printing is supplied from outside through a handler; while none is set the command does nothing.
void CNX_EditLogicalGrid::PrintDatabase() {
  if (const logicalgrid::PrintHandler& print = logicalgrid::GetPrintHandler())
    print(this, Image(), m_pPreferences ? m_pPreferences->GetDeviceList() : nullptr);
}

// Suggests as many items as the largest level in use still needs: with 10 items and 16 physical
// ones on that level the dialog starts at 6, and at 1 when nothing is missing.
void CNX_EditLogicalGrid::AddItemCommand() {
  const int count = ItemCount();
  if (count >= kMaxItems) {
    MessageBox(MaxItemsText());
    return;
  }
  int largest = 0;
  for (int level = 0; level < kLevels; ++level)
    if (LevelInUse(level)) largest = std::max(largest, PhysicalCount(level));
  CNX_HowMany dlg(this);
  dlg.SetHelpContext(HowManyHelp());
  dlg.SetCaption(logicalgrid::kHowManyTitle);
  dlg.SetPrompt(HowManyText());
  dlg.SetMinimum(1);
  // Keeps the total within kMaxItems. The same bound is applied again to the count the dialog
  // returns.
  dlg.SetMaximum(kMaxItems - count);
  dlg.SetInitialCount(largest - count > 0 ? largest - count : 1);
  if (dlg.DoModal() != IDOK) return;
  // "Insert After Current Row" is offered but does nothing.
  if (dlg.GetPlacement() != CNX_HowMany::kAddToEnd) return;
  AddItems(std::min(dlg.GetCount(), kMaxItems - count));
  SetNumberRows(m_pSource->GetNumRows());
  m_nShownCount = ItemCount();
  // The new items come with assignments: their marks are checked at once.
  RecheckErrorsAndTellCounts();
  RedrawAll();
}

// Works on the grid's current row. The minimum is tested before the question, so the user is not
// asked about a deletion that would be refused.
void CNX_EditLogicalGrid::DeleteItemCommand() {
  if (ItemCount() <= MinItems()) {
    MessageBox(MinItemsText());
    return;
  }
  if (MessageBox(ConfirmDeleteText(), nullptr, MB_YESNO) != IDYES) return;
  DeleteItem(static_cast<int>(CUGCtrl::GetCurrentRow() / 2));
  // The source's row count follows the image, so it is read after the deletion. Setting
  // m_nShownCount as well keeps RefreshRowCount from repeating the work.
  SetNumberRows(m_pSource->GetNumRows());
  m_nShownCount = ItemCount();
  // The marks of the items after the deleted one move with them.
  RecheckErrorsAndTellCounts();
  RedrawAll();
}

// Takes both counts before the check and tells the sheet only about those that differ afterwards.
// Needs a data source; its callers run from OnMenuCommand, which has tested for one.
void CNX_EditLogicalGrid::RecheckErrorsAndTellCounts() {
  // The record's counts change only when it is checked.
  const int errors = m_pSource->GetErrorCount();
  const int warnings = m_pSource->GetWarningCount();
  m_pSource->RecheckErrors();
  if (ILogicalDatabaseSheet* sheet = m_pSource->GetSheet()) {
    if (m_pSource->GetWarningCount() != warnings) sheet->SetWarningCount(m_pSource->GetWarningCount());
    if (m_pSource->GetErrorCount() != errors) sheet->SetErrorCount(m_pSource->GetErrorCount());
  }
}

// Reached from the menu and also by message, hence the test for an image.
void CNX_EditLogicalGrid::EditRouterSize() {
  CRouterImage* image = Image();
  if (!image) return;
  // The dialog works on the image itself, so a copy is needed to see whether OK changed anything.
  // If nothing changed, the rows and errors are left alone and only the redraw follows.
  const CRouterImage before(*image);
  const ILevelComponentSource* devices = m_pPreferences ? m_pPreferences->GetDeviceList() : nullptr;
  if (logicalgrid::EditImageLevels(this, *image, devices) == IDOK && *image != before) {
    SetNumberRows(m_pSource->GetNumRows());
    m_nShownCount = ItemCount();
    if (CNX_LogicalDatabaseErrors* errors = m_pSource->GetErrors()) {
      const int nErrors = errors->GetErrorCount();
      const int nWarnings = errors->GetWarningCount();
      errors->CheckAll();
      if (ILogicalDatabaseSheet* sheet = m_pSource->GetSheet()) {
        if (errors->GetErrorCount() != nErrors) sheet->SetErrorCount(errors->GetErrorCount());
        if (errors->GetWarningCount() != nWarnings) sheet->SetWarningCount(errors->GetWarningCount());
      }
    }
  }
  RedrawAll();
}

// Carries out the five width commands of the heading menu, with the clicked column as the pattern.
// The width of its level is the sum of its columns: three of 40 make 120, so a level with two
// columns gets 60 each.
void CNX_EditLogicalGrid::SetLevelWidths(int col, int item) {
  if (!m_pPreferences) return;
  const int level = LevelOf(col);
  if (level < 0) return;
  const int clicked = GetColWidth(col);
  const int first = m_pPreferences->GetFirstLevelColumn(level);
  const int count = m_pPreferences->GetLevelColumnCount(level);
  int levelWidth = clicked;
  if (count > 1) {
    levelWidth = 0;
    for (int c = first; c < first + count; ++c) levelWidth += GetColWidth(c);
  }
  for (int l = 0; l < kLevels; ++l) {
    const int f = m_pPreferences->GetFirstLevelColumn(l);
    const int n = m_pPreferences->GetLevelColumnCount(l);
    for (int c = f; c < f + n; ++c) {
      const int width = GetColWidth(c);
      switch (item) {
        case kComponentsOfLevel:
          // A width of 0 means hidden. The resizing commands pass over such columns, so hidden
          // levels stay hidden until Show All asks for them.
          if (l == level && width > 0) SetColWidth(c, clicked);
          break;
        case kComponentsOfAllLevels:
          if (width > 0) SetColWidth(c, clicked);
          break;
        case kLevelsToWidth:
          // n is at least 1 here, because the loop does not run for a level without columns. The
          // division drops the remainder: 100 over 3 columns gives 33 each.
          if (width > 0) SetColWidth(c, levelWidth / n);
          break;
        case kHideLevel:
          if (l == level) SetColWidth(c, 0);
          break;
        case kShowAllLevels:
          if (width == 0) SetColWidth(c, levelWidth / n);
          break;
        default: break;
      }
    }
  }
  // Must come before ApplyPreferences, which would otherwise bring back the old widths.
  StoreLayoutInPreferences();
  m_pSource->ApplyPreferences();
  // Hiding can only make columns narrower, so the last one needs no fitting then.
  if (item != kHideLevel) FitLastColumn();
}

// Columns 0 and 1 are never cut; the check starts at column 2.
void CNX_EditLogicalGrid::FitLastColumn() {
  const int last = GetNumberCols() - 1;
  const int room = GridWidth() - GetColWidth(0) - GetColWidth(1);
  if (last >= 2 && GetColWidth(last) >= room) SetColWidth(last, room - 10);
}

// ---------------------------------------------------------------------------
// Find

void CNX_EditLogicalGrid::FindNext(CNX_SearchLogGridDlg& dlg) {
  CString what = dlg.GetFindWhat();
  what.Trim(" ");
  long found = -1;
  if (dlg.IsSearchByName()) {
    found = FindRowByText(0, what, dlg.GetMatchCase(), dlg.GetMatchWholeWord(), dlg.IsSearchDown());
  } else {
    // Numbers count from 1 and an item has two rows: "5" gives row 8. Text that is not a number
    // reads as 0, gives row -2 and ends in the message that nothing was found.
    const long row = 2L * std::atol(what) - 2;
    if (row >= 0 && row < GetNumberRows()) found = row;
  }
  if (found < 0) {
    MessageBox(logicalgrid::kNoItemsFound);
    return;
  }
  ShowFoundRow(0, found);
}

// ---------------------------------------------------------------------------
// View files

CString CNX_EditLogicalGrid::ViewPath(BOOL bDefault) const {
  CString path = GetEditorContext().GetDatabasePath();
  if (path.IsEmpty()) return path;
  const int dot = path.ReverseFind('.');
  const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
  // A dot counts only after the last slash: "shows.v2/plant" has no extension, so the new one is
  // appended and the folder name stays whole.
  if (dot > slash) path = path.Left(dot);
  return path + "." + ViewExtension(bDefault);
}

// Collects the sizes on screen. The const_cast is needed because GetHeadingRowHeight is not const;
// it only reads.
CNX_GridViewFile CNX_EditLogicalGrid::CurrentView() const {
  auto* self = const_cast<CNX_EditLogicalGrid*>(this);
  CNX_GridViewFile view;
  view.m_nSideHeadingWidth = GetSH_Width();
  view.m_nRowHeight = GetRowHeight(0);
  view.m_nTopHeadingHeight = GetTH_Height();
  view.m_nTopHeadingRow1 = self->GetHeadingRowHeight(-1);
  view.m_nTopHeadingRow2 = self->GetHeadingRowHeight(-2);
  view.m_nNameWidth = GetColWidth(0);
  view.m_nIconWidth = GetColWidth(1);
  view.m_nColumns = GetNumberCols();
  // Columns 0 and 1 have fields of their own, so entry 0 of the list is column 2. RestoreView
  // relies on the same shift.
  for (int c = 2; c < view.m_nColumns; ++c) view.m_columnWidths.push_back(GetColWidth(c));
  return view;
}

void CNX_EditLogicalGrid::SaveCurrentView() {
  const CString path = ViewPath(FALSE);
  if (!path.IsEmpty()) CurrentView().WriteFile(path);
}

void CNX_EditLogicalGrid::RestoreCurrentView() { RestoreView(FALSE, FALSE); }

// bUser decides whether a missing or unsuitable file is reported; RestoreCurrentView stays silent.
void CNX_EditLogicalGrid::RestoreView(BOOL bDefault, BOOL bUser) {
  const CString path = ViewPath(bDefault);
  CNX_GridViewFile view;
  if (path.IsEmpty() || !view.ReadFile(path)) {
    if (bUser) MessageBox(logicalgrid::kNoSavedView);
    return;
  }
  // What was read is held to the sizing limits, as if the user had dragged it.
  const int read = view.GetHeadingValuesRead();
  // A file that breaks off early is still used as far as it goes: each part needs its count of
  // values read.
  if (read >= 5) {
    SetTH_Height(std::max(view.m_nTopHeadingHeight, 0));
    int total = GetTH_Height();
    OnTopHdgSizing(&total);
    SetTH_RowHeight(-1, ClampHeadingRow(view.m_nTopHeadingRow1));
    SetTH_RowHeight(-2, ClampHeadingRow(view.m_nTopHeadingRow2));
    SetTH_Height(total);
  }
  // The first two columns are set before the level columns, because ClampColumnWidth subtracts
  // their widths to find a level column's upper limit.
  if (read >= 6) SetColWidth(0, ClampColumnWidth(0, view.m_nNameWidth));
  if (read >= 7) SetColWidth(1, ClampColumnWidth(1, view.m_nIconWidth));
  // Column widths are used only if the file is complete and has as many columns as the grid.
  // Otherwise the heading sizes and the first two columns set above remain.
  if (!view.IsComplete() || view.m_nColumns != GetNumberCols()) {
    if (bUser) MessageBox(logicalgrid::kViewMismatch);
    return;
  }
  for (int c = 2; c < view.m_nColumns; ++c) {
    SetColWidth(c, ClampColumnWidth(c, view.m_columnWidths[static_cast<size_t>(c - 2)]));
    StoreLayoutInPreferences();
  }
  // The row-number column's width goes into the preferences too, or their
  // application below would put the old width back.
  const int sideWidth = ClampSideHeadingWidth(view.m_nSideHeadingWidth);
  SetSH_Width(sideWidth);
  const int rowHeight = ClampRowHeight(view.m_nRowHeight);
  if (m_pPreferences) {
    m_pPreferences->SetSideHeadingWidth(sideWidth);
    m_pPreferences->SetDefaultRowHeight(rowHeight);
  }
  SetDefRowHeight(rowHeight);
  // Comes after the widths and the row height are in the preferences, since it sets the grid from
  // them.
  if (m_pSource) m_pSource->ApplyPreferences();
  RedrawAll();
}
