/*
 * Serves the logical source or destination grid straight from the router image's objects, with no
 * copy of the cells. An item takes two grid rows, so row / 2 is the item: the even row holds name,
 * icon and physical index, the odd row the component numbers. The preferences decide what a column
 * means. Edits arrive through SetCell or OnCellTypeNotify and go on to ProcessName, AssignPhysical
 * or SetComponentPort. Indexes and ports are stored from 0 and shown from 1. m_bEditing stays set
 * while a name still waits to be accepted.
 */
#include "editor/ui/logicaldb/NX_LogicalDatabaseDataSource.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "common/LogicalSource.h"
#include "common/NX_CategoryInfo.h"
#include "common/NX_CategoryNameManager.h"
#include "common/RouterImage.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/logicaldb/NX_CategoryIndexHelper.h"
#include "editor/model/logicaldb/NX_ColumnDefinition.h"
#include "editor/model/logicaldb/NX_EditDatabasePreferences.h"
#include "editor/model/logicaldb/NX_LogicalDatabaseErrors.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/logicaldb/LogicalDatabaseSheet.h"
#include "editor/ui/logicaldb/LogicalGridMessages.h"
#include "editor/ui/logicaldb/LogicalGridTexts.h"
#include "editor/ui/logicaldb/NX_DropListType.h"
#include "editor/ui/logicaldb/NX_IconDropListType.h"
#include "editor/ui/logicaldb/NX_PromptForDifferentCase.h"
#include "editor/ui/logicaldb/NX_PromptToAddSpace.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UGCell.h"
#include "platform/ui/UGCellType.h"
#include "platform/ui/UGCtrl.h"
#include "platform/ui/UiStyles.h"

namespace {

// A heading's text on a colour the user chose: black, or white where white
// stands out more (a component left black would hide its name). The
// crossing is at the relative luminance where both contrast alike.
COLORREF TextColorOn(COLORREF back) {
  // Undoes the sRGB gamma of one channel, because luminance may only be summed over linear values.
  auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double luminance =
      0.2126 * linear(GetRValue(back)) + 0.7152 * linear(GetGValue(back)) + 0.0722 * linear(GetBValue(back));
  // The contrast ratios (L + 0.05) / 0.05 with black and 1.05 / (L + 0.05) with white are equal at
  // L = 0.179. Pure blue has 0.0722 and gets white text, pure red 0.2126 and gets black.
  return luminance < 0.179 ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

// Levels are numbered 0 to 15; LevelOf and LevelInUse turn away anything outside that range.
constexpr int kLevels = 16;
// Names are entered 8 characters at most.
constexpr int kMaxTypedName = 8;
// A search text longer than this is no text.
constexpr int kMaxSearchText = 20;

// Right-aligned in at least three places, so 7 becomes "  7"; a longer number is not cut. Code
// reading such a text back must accept the leading blanks, as atoi does.
CString Number(int n) {
  CString text;
  text.Format("%3d", n);
  return text;
}

// Fifteen line feeds: the icon list's size (16 rows of the font).
const char kIconLabel[] = "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n";

}  // namespace

// The sheet, the image and the error record are kept as plain pointers and must outlive this
// object. Without an image both name managers are null and the grid reports no rows.
CNX_LogicalDatabaseDataSource::CNX_LogicalDatabaseDataSource(ILogicalDatabaseSheet* pSheet, CRouterImage* pImage,
                                                             CNX_LogicalDatabaseErrors* pErrors)
    : m_pImage(pImage),
      m_pSheet(pSheet),
      m_pCategories(pImage ? &pImage->GetCategoryNames() : nullptr),
      m_pIndexes(pImage ? &pImage->GetIndexNames() : nullptr),
      m_helper(std::make_unique<CNX_CategoryIndexHelper>()),
      m_pErrors(pErrors) {
  m_helper->SetRouterImage(pImage);
}

CNX_LogicalDatabaseDataSource::~CNX_LogicalDatabaseDataSource() = default;

// ---------------------------------------------------------------------------
// Columns, levels and roles

int CNX_LogicalDatabaseDataSource::ColumnKind(int col) const {
  // Kinds 0 and 1 are the source and destination names, 2 the icon, 3 a level. -1 stands for no
  // preferences or no such column and falls to the default branch of the callers' switches.
  const CNX_ColumnDefinition* def = m_pPreferences ? m_pPreferences->GetColumn(col) : nullptr;
  return def ? def->GetKind() : -1;
}

int CNX_LogicalDatabaseDataSource::LevelOf(int col) const {
  const CNX_ColumnDefinition* def = m_pPreferences ? m_pPreferences->GetColumn(col) : nullptr;
  // The kind must be tested before the cast below, since only kind 3 is taken to be a level
  // definition.
  if (!def || def->GetKind() != 3) return -1;
  const int level = static_cast<const CNX_LevelColumnDefinition*>(def)->GetLevel();
  return level >= 0 && level < kLevels ? level : -1;
}

// In use means enabled for the whole database; whether one item is assigned there is
// ItemHasLevel's question. An image must be set before this is called with a level in range.
BOOL CNX_LogicalDatabaseDataSource::LevelInUse(int nLevel) const {
  return nLevel >= 0 && nLevel < kLevels && m_pImage->GetLevelEnableFlags().TestBit(nLevel);
}

BOOL CNX_LogicalDatabaseDataSource::ItemHasLevel(int nItem, int nLevel) const {
  const CLogicalRouterObject* item = Item(nItem);
  return item && LevelInUse(nLevel) && item->IsValidOnLevel(nLevel);
}

// Row 6 is the top row of item 3 and row 7 its lower one. In a level column both rows have a role
// of their own; in the name and icon columns the lower row only continues the upper.
int CNX_LogicalDatabaseDataSource::GetCellRole(int col, long row) const {
  if (row < 0 || col < 0) return kNoRole;
  const bool top = row % 2 == 0;
  switch (ColumnKind(col)) {
    case 0: return top ? kSourceName : kContinuation;
    case 1: return top ? kDestinationName : kContinuation;
    case 2: return top ? kIcon : kContinuation;
    case 3: return top ? kPhysicalIndex : kComponent;
    default: return kNoRole;
  }
}

// Both rows of a level column count as top rows, since each can hold a value of its own.
BOOL CNX_LogicalDatabaseDataSource::IsItemTopRow(int col, long row) const {
  return ColumnKind(col) == 3 || row % 2 == 0;
}

int CNX_LogicalDatabaseDataSource::ExpandedJoinColumns(int nLevel) const {
  return m_pPreferences->GetLevelColumnCount(nLevel);
}

// ---------------------------------------------------------------------------
// The kit's questions

long CNX_LogicalDatabaseDataSource::GetNumRows() { return m_pImage ? 2L * ItemCount() : 0; }

int CNX_LogicalDatabaseDataSource::GetNumCols() { return m_pPreferences ? m_pPreferences->GetColumnCount() : 0; }

// A join's first cell carries TRUE and how many further columns and rows it covers; the other
// cells carry FALSE and the way back to the first. An expanded level of three columns gives its
// even row (TRUE, 2, 0), (FALSE, -1, 0), (FALSE, -2, 0), while its odd row stays unjoined for the
// component numbers. With the physical hiding option on, the first becomes (TRUE, 2, 1) and the
// odd row points back up with (FALSE, -n, -1).
void CNX_LogicalDatabaseDataSource::JoinLevelCell(int col, long row, int nLevel, CUGCell* cell) const {
  const int first = m_pPreferences->GetFirstLevelColumn(nLevel);
  const int n = col - first;
  const BOOL expanded = m_pPreferences->IsLevelShown(nLevel);
  const BOOL hide = m_pPreferences->GetHidePhysical();
  const int columns = expanded ? ExpandedJoinColumns(nLevel) : m_pPreferences->GetLevelColumnCount(nLevel);
  if (row % 2 == 0) {
    const long rows = expanded && !hide ? 0 : 1;
    if (n == 0) cell->SetJoinInfo(TRUE, columns - 1, rows);
    else cell->SetJoinInfo(FALSE, -n, 0);
    return;
  }
  if (!expanded) cell->SetJoinInfo(FALSE, 0, -1);
  else if (hide) cell->SetJoinInfo(FALSE, -n, -1);
}

// Returns 1 without touching the cell when there is no image, preferences, cell or such row.
// Negative rows are headings and negative columns the row numbers, so both are sorted out before
// an item is looked up.
int CNX_LogicalDatabaseDataSource::GetCell(int col, long row, CUGCell* cell) {
  if (!m_pImage || !m_pPreferences || !cell || row >= GetNumRows()) return 1;
  if (row < 0) {
    FillHeading(col, row, cell);
    return 0;
  }
  const int item = static_cast<int>(row / 2);
  const bool top = row % 2 == 0;
  if (col < 0) {
    // The row numbers: joined in pairs, the current item marked.
    if (top) {
      cell->SetJoinInfo(TRUE, 0, 1);
      cell->SetText(Number(item + 1));
      // The current row may be either of the item's two, so the halves are compared.
      if (m_ctrl && m_ctrl->GetCurrentRow() / 2 == item) cell->SetCellType(UGCT_ARROW);
    } else {
      cell->SetJoinInfo(FALSE, 0, -1);
    }
    return 0;
  }
  const CLogicalRouterObject* object = Item(item);
  switch (ColumnKind(col)) {
    case 0:
    case 1:
      cell->SetAlignment(UG_ALIGNLEFT | UG_ALIGNVCENTER);
      if (top) {
        cell->SetJoinInfo(TRUE, 0, 1);
        cell->SetText(object ? object->GetName() : "");
      } else {
        cell->SetJoinInfo(FALSE, 0, -1);
        cell->SetReadOnly(TRUE);
      }
      return 0;
    case 2:
      if (top) {
        cell->SetJoinInfo(TRUE, 0, 1);
        cell->SetCellType(m_nIconType);
        cell->SetCellTypeEx(CNX_DropListTypeBase::kButtonOnCurrentOnly);
        // Only the label's line count matters, to size the list; the entries are the icons added
        // by the icon cell type.
        cell->SetLabelText(kIconLabel);
        cell->SetText(Number(object ? object->GetIcon() : -1));
      } else {
        cell->SetJoinInfo(FALSE, 0, -1);
      }
      // Typing is shut off; a new icon arrives only through the list, in OnCellTypeNotify.
      cell->SetReadOnly(TRUE);
      return 0;
    case 3: {
      const int level = LevelOf(col);
      if (level < 0) return 0;
      JoinLevelCell(col, row, level, cell);
      // The lower cell is filled only when it stands alone; otherwise JoinLevelCell has made it
      // part of the cell above.
      if (top) FillPhysicalCell(item, level, cell);
      else if (m_pPreferences->IsLevelShown(level) && !m_pPreferences->GetHidePhysical())
        FillComponentCell(col, item, level, cell);
      return 0;
    }
    default: return 0;
  }
}

// There are three heading rows: -3 spans the groups, -2 carries the name, icon and level headings,
// -1 the component names.
void CNX_LogicalDatabaseDataSource::FillHeading(int col, long row, CUGCell* cell) {
  if (col < 0) return;
  const int kind = ColumnKind(col);
  const int levelColumns = m_pPreferences->GetLevelColumnTotal();
  if (row == -3) {
    if (kind == 3) {
      // The level columns are taken to start at column 2, after two leading columns. Column 5
      // therefore points back with 2 - 5 = -3 to the cell that carries the text. SetupGrid locks
      // the same two columns.
      if (col == 2) {
        cell->SetJoinInfo(TRUE, levelColumns - 1, 0);
        cell->SetText(logicalgrid::kLevelHeading);
      } else {
        cell->SetJoinInfo(FALSE, 2 - col, 0);
      }
    } else if (col == 0) {
      cell->SetJoinInfo(TRUE, 1, 0);
      cell->SetText(HeadingText());
    } else {
      cell->SetJoinInfo(FALSE, -col, 0);
    }
    return;
  }
  if (kind != 3) {
    if (row == -2) {
      cell->SetJoinInfo(TRUE, 0, 1);
      cell->SetText(kind == 2 ? logicalgrid::kIconHeading : logicalgrid::kNameHeading);
    } else {
      cell->SetJoinInfo(FALSE, 0, -1);
    }
    return;
  }
  const int level = LevelOf(col);
  const int first = m_pPreferences->GetFirstLevelColumn(level);
  const int n = col - first;
  // Only a split level has component names of its own in row -1; otherwise its name cell reaches
  // down over that row.
  const BOOL split = m_pPreferences->IsLevelShown(level) && !m_pPreferences->GetHidePhysical();
  if (row == -2) {
    if (n == 0) {
      // The join must agree with the one for row -1 below: it covers one further row exactly when
      // the level is not split.
      cell->SetJoinInfo(TRUE, m_pPreferences->GetLevelColumnCount(level) - 1, split ? 0 : 1);
      cell->SetText(m_pImage->GetLevelName(level));
      if (LevelInUse(level)) {
        cell->SetBackColor(m_pImage->GetLevelColor(level));
        // The colour is free for the user to choose, so the text colour is worked out from it. A
        // level not in use keeps the plain background and gets grey text instead.
        cell->SetTextColor(TextColorOn(m_pImage->GetLevelColor(level)));
      } else {
        cell->SetTextColor(GetSysColor(COLOR_INACTIVECAPTION));
      }
    } else {
      cell->SetJoinInfo(FALSE, -n, 0);
    }
    return;
  }
  // Row -1: the component names of an expanded level.
  if (!split) {
    // Points back to the level's name cell, n columns to the left and one row up.
    cell->SetJoinInfo(FALSE, -n, -1);
    return;
  }
  if (const CNX_Component* component = m_pPreferences->GetComponent(level, n)) {
    cell->SetText(component->GetName());
    cell->SetBackColor(component->GetColor());
    cell->SetTextColor(TextColorOn(component->GetColor()));
  }
}

void CNX_LogicalDatabaseDataSource::FillPhysicalCell(int nItem, int nLevel, CUGCell* cell) {
  const CLogicalRouterObject* object = Item(nItem);
  // -2 stands for no item. A stored -1 is negative as well, so both show the unassigned text.
  const int index = object ? object->GetPhysicalIndex(nLevel) : -2;
  cell->SetText(ItemHasLevel(nItem, nLevel) && index >= 0 ? Number(index + 1) : CString(logicalgrid::kUnassigned));
  cell->SetAlignment(UG_ALIGNCENTER | UG_ALIGNVCENTER);
  // A level not in use gets no drop list and no marks, only grey text.
  if (!LevelInUse(nLevel)) {
    cell->SetTextColor(GetSysColor(COLOR_INACTIVECAPTION));
    return;
  }
  cell->SetCellType(m_nDropListType);
  cell->SetCellTypeEx(CNX_DropListTypeBase::kButtonOnCurrentOnly);
  // An error colour wins over a warning. Only the two error kinds tested here colour the cell;
  // with any other mark the warning is still looked at.
  const int error = ErrorMark(nItem, nLevel);
  if (error == CNX_LogicalDatabaseErrors::kBeyondCount || error == CNX_LogicalDatabaseErrors::kShared)
    cell->SetBackColor(m_errorColor);
  else if (WarningMark(nItem, nLevel))
    cell->SetBackColor(m_warningColor);
}

// Finds the component behind a column of an expanded level. The output pointers are optional. The
// result is null when the component has no matrix, and the size is then null too, so callers test
// both before using them.
CNX_Component* CNX_LogicalDatabaseDataSource::ComponentOf(int col, int nLevel, CNX_MatrixSize** ppSize, int* pPart,
                                                         BOOL* pWild) const {
  const int n = col - m_pPreferences->GetFirstLevelColumn(nLevel);
  CNX_Component* component = m_pPreferences->GetComponent(nLevel, n);
  CNX_Matrix* matrix = m_pPreferences->GetComponentMatrix(nLevel, n);
  if (ppSize) *ppSize = matrix ? matrix->GetSize() : nullptr;
  if (pPart) *pPart = m_pPreferences->GetComponentPart(nLevel, n);
  // Numbers can be given to the components of a wild-partitioned matrix
  // whose ports are not the frame's own map.
  if (pWild) *pWild = matrix && matrix->UsesWildPortMaps();
  return matrix ? component : nullptr;
}

// Gives the component's port for the item's physical index, counted from 0, or -1 when the item
// has no usable index on the level. SetComponentPort does the reverse and must keep the same
// offset.
int CNX_LogicalDatabaseDataSource::ComponentNumber(int col, int nItem, int nLevel) const {
  CNX_MatrixSize* size = nullptr;
  int part = 0;
  const CNX_Component* component = ComponentOf(col, nLevel, &size, &part, nullptr);
  const CLogicalRouterObject* object = Item(nItem);
  if (!component || !object || !ItemHasLevel(nItem, nLevel)) return -1;
  const int p = object->GetPhysicalIndex(nLevel);
  if (p < 0 || p >= PhysicalCount(nLevel)) return -1;
  const int port = MapPort(*component, p);
  // The second half of an analog stereo matrix counts from its middle,
  // unless the ports come from the frame's own map.
  if (component->IsAbsoluteNumbering() || part != 2 || port < 0) return port;
  // With 64 logical ports per half, port 70 in part 2 gives 70 - 64 = 6, which the cell shows as
  // 7.
  return port - (size ? LogicalPorts(*size) : 0);
}

void CNX_LogicalDatabaseDataSource::FillComponentCell(int col, int nItem, int nLevel, CUGCell* cell) {
  cell->SetAlignment(UG_ALIGNCENTER | UG_ALIGNVCENTER);
  CNX_MatrixSize* size = nullptr;
  BOOL wild = FALSE;
  const CNX_Component* component = ComponentOf(col, nLevel, &size, nullptr, &wild);
  const int number = ComponentNumber(col, nItem, nLevel);
  cell->SetText(number < 0 ? CString(logicalgrid::kUnassigned) : Number(number + 1));
  const CLogicalRouterObject* object = Item(nItem);
  const int p = object ? object->GetPhysicalIndex(nLevel) : -2;
  const bool inRange = ItemHasLevel(nItem, nLevel) && p >= 0 && p < PhysicalCount(nLevel);
  // A number can be changed only where the matrix has wild port maps and the item has a physical
  // index in range to map from; otherwise the cell is grey and read-only.
  if (component && wild && inRange) {
    cell->SetCellType(m_nDropListType);
    cell->SetCellTypeEx(CNX_DropListTypeBase::kButtonOnCurrentOnly);
    CString label;
    const int ports = size ? LogicalPorts(*size) : 0;
    // One port number per line for the drop list. OnCellTypeNotify adds entries only on even rows,
    // so a component cell's entries come from this label.
    for (int i = 1; i <= ports; ++i) label += Number(i) + "\n";
    cell->SetLabelText(label);
    return;
  }
  cell->SetTextColor(GetSysColor(COLOR_INACTIVECAPTION));
  cell->SetReadOnly(TRUE);
}

// "12" gives 12, and 0 is what AssignPhysical takes as unassigned. A negative number becomes -1,
// which AssignPhysical refuses, so typed text can never give the special value -2.
int CNX_LogicalDatabaseDataSource::ParsePhysical(const CString& text) const {
  // Leading blanks, then digits; anything else reads as 0.
  const int value = std::atoi(text);
  return value < 0 ? -1 : value;
}

int CNX_LogicalDatabaseDataSource::SetCell(int col, long row, CUGCell* cell) {
  if (!m_pImage || !cell || row >= GetNumRows()) return 1;
  if (row < 0 || col < 0) return 0;
  const int item = static_cast<int>(row / 2);
  CLogicalRouterObject* object = Item(item);
  if (!object) return 1;
  const CString text = cell->GetTextString();
  switch (ColumnKind(col)) {
    case 0:
    case 1: {
      if (row % 2) return 0;
      // The text goes through ProcessName only when it differs, letter case included, so leaving a
      // name unchanged brings up no prompt.
      if (std::strcmp(text, object->GetName()) != 0) ProcessName(item, text);
      NameStored();
      // Searched with the stored name and not the typed one, since ProcessName may have added a
      // space or corrected the capitals. A duplicate stays stored; the editor opens again and
      // m_bEditing holds until the name is unique.
      const int other = FindDuplicateName(item, object->GetName());
      if (other < 0) {
        m_bEditing = 0;
        return 1;
      }
      if (m_ctrl) m_ctrl->RedrawRow(row);
      CString message;
      // other + 1 is the number the row heading shows for that item.
      message.Format(DuplicateNameText(), object->GetName(), other + 1);
      ShowMessageBox(m_ctrl, message, logicalgrid::kDuplicateTitle, MB_ICONERROR);
      m_bEditing = 1;
      if (m_ctrl) m_ctrl->StartEdit();
      return 0;
    }
    case 3: {
      const int level = LevelOf(col);
      if (level < 0) return 0;
      const int value = ParsePhysical(text);
      if (row % 2 == 0) {
        // The second test matters because unassigning keeps the old index: with index 4 kept and
        // the level cleared, typing 5 equals 4 + 1 and still has to assign the level again.
        if (value != object->GetPhysicalIndex(level) + 1 || !ItemHasLevel(item, level))
          AssignPhysical(item, level, value);
      } else {
        // Ports count from 0. Text without a number arrives as -1, is out of range, and the cell
        // shows its old number again.
        SetComponentPort(col, row, item, level, value - 1);
      }
      return 0;
    }
    default: return 0;
  }
}

// Finds nothing on purpose of its own; searching runs through FindNext from the row given.
int CNX_LogicalDatabaseDataSource::FindFirst(CString*, int*, long*, long) { return -1; }

// Searches one column for a cell that starts with the text, beginning next to the given row and
// without wrapping round. The row is changed only on a hit.
int CNX_LogicalDatabaseDataSource::FindNext(CString* string, int* col, long* row, int flags) {
  if (!string || !col || !row) return -1;
  // An overlong text becomes empty, and an empty text matches the very next row, since zero
  // characters are compared.
  CString what = string->GetLength() > kMaxSearchText ? CString() : *string;
  if (flags & UG_FIND_CASEINSENSITIVE) what.MakeUpper();
  const long step = (flags & UG_FIND_UP) ? -1 : 1;
  CUGCell cell;
  for (long r = *row + step; r >= 0 && r < GetNumRows(); r += step) {
    // Cleared for each row, because GetCell sets no text on some rows and the previous row's text
    // would be compared again.
    cell.ClearAll();
    GetCell(*col, r, &cell);
    CString text = cell.GetTextString();
    if (flags & UG_FIND_CASEINSENSITIVE) text.MakeUpper();
    if (std::strncmp(text, what, static_cast<size_t>(what.GetLength())) == 0) {
      *row = r;
      return 0;
    }
  }
  return -1;
}

int CNX_LogicalDatabaseDataSource::OnEditStart(int, long, CWnd**) {
  m_bEditing = 1;
  return TRUE;
}

// Checks a typed name before it is stored: TRUE accepts the edit, FALSE refuses it after a
// message. SetCell looks for duplicates again afterwards, because the stored name can differ from
// the typed one.
int CNX_LogicalDatabaseDataSource::OnEditFinish(int col, long row, CWnd*, LPCSTR string, BOOL cancelFlag) {
  const int kind = ColumnKind(col);
  if (cancelFlag || row < 0 || (kind != 0 && kind != 1)) {
    // Nothing of this edit waits to be accepted: a cancelled name leaves
    // the stored one, a level entry is stored as it stands. Only a stored
    // duplicate keeps the page from being left; otherwise a cancelled
    // edit (Escape, or OK clicked while the next name was open) would
    // leave OK refusing with no message.
    const CLogicalRouterObject* object = row >= 0 ? Item(static_cast<int>(row / 2)) : nullptr;
    if (!object || FindDuplicateName(static_cast<int>(row / 2), object->GetName()) < 0) m_bEditing = 0;
    return TRUE;
  }
  if (m_ctrl) m_ctrl->RedrawRow(row);
  // An empty name is refused before the duplicate search; m_bEditing is left set, so the edit
  // still counts as open.
  if (!string || !*string) {
    ShowMessageBox(m_ctrl, EmptyNameText(), logicalgrid::kInvalidNameTitle, MB_ICONWARNING);
    return FALSE;
  }
  const int item = static_cast<int>(row / 2);
  const int other = FindDuplicateName(item, string);
  if (other >= 0) {
    if (m_ctrl) m_ctrl->RedrawRow(row);
    CString message;
    message.Format(DuplicateNameText(), string, other + 1);
    ShowMessageBox(m_ctrl, message, logicalgrid::kDuplicateTitle, MB_ICONERROR);
    m_bEditing = 1;
    if (m_ctrl) m_ctrl->StartEdit();
    return FALSE;
  }
  m_bEditing = 0;
  return TRUE;
}

int CNX_LogicalDatabaseDataSource::OnEditContinue(int oldcol, long oldrow, int* newcol, long*) {
  // In the destination grid, moving on to another column gives the focus back to the grid first.
  if (!IsSources() && newcol && *newcol != oldcol && m_ctrl) m_ctrl->SetFocus();
  if (m_ctrl) m_ctrl->RedrawRow(oldrow);
  // Set again because the next cell opens for editing at once, after OnEditFinish may have cleared
  // it.
  m_bEditing = 1;
  return TRUE;
}

// ---------------------------------------------------------------------------
// Set-up and layout

void CNX_LogicalDatabaseDataSource::SetupGrid(CUGCtrl* pGrid) {
  m_ctrl = pGrid;
  // The grid is given raw pointers to both cell types while this object owns them, so it must
  // outlive the grid's use of them. The IDs returned are what OnCellTypeNotify compares with.
  m_dropList = std::make_unique<CNX_DropListType>();
  m_nDropListType = pGrid->AddCellType(m_dropList.get());
  m_iconList = std::make_unique<CNX_IconDropListType>();
  m_iconList->SetImageList(m_pImageList);
  m_nIconType = pGrid->AddCellType(m_iconList.get());
  pGrid->SetUniformRowHeight(TRUE);
  // The three rows are -3 to -1; they must exist before ApplyPreferences sets heights for -3 and
  // -2.
  pGrid->SetTH_NumberRows(3);
  ApplyPreferences();
  pGrid->LockColumns(2);
  pGrid->EnableJoins(TRUE);
  // An item's two rows are one row to a reader.
  pGrid->SetReadRowSpan(2);
}

void CNX_LogicalDatabaseDataSource::ApplyPreferences() {
  // Does nothing until both the grid and the preferences are set, so the order in which they
  // arrive does not matter.
  if (!m_ctrl || !m_pPreferences) return;
  m_ctrl->SetTH_Height(m_pPreferences->GetTopHeadingHeight());
  m_ctrl->SetTH_RowHeight(-3, m_pPreferences->GetHeadingRow1Height());
  m_ctrl->SetTH_RowHeight(-2, m_pPreferences->GetHeadingRow2Height());
  m_ctrl->SetSH_Width(m_pPreferences->GetSideHeadingWidth());
  m_ctrl->SetSH_ColWidth(-1, m_pPreferences->GetSideHeadingWidth());
  m_ctrl->SetDefRowHeight(m_pPreferences->GetDefaultRowHeight());
  for (int c = 0; c < m_pPreferences->GetColumnCount(); ++c) {
    const CNX_ColumnDefinition* def = m_pPreferences->GetColumn(c);
    if (!def) continue;
    int width = def->GetWidth();
    // A level's share of the level width can be narrower than its digits
    // when the level has many components; a hidden column stays hidden.
    if (def->GetKind() == 3 && width > 0) width = std::max(width, GetMinimumLevelColumnWidth(c));
    m_ctrl->SetColWidth(c, width);
  }
  m_ctrl->RedrawAll();
}

// The narrowest width that shows everything this column of a level can hold, or 0 when there is no
// grid window to measure with or the column is not a level.
int CNX_LogicalDatabaseDataSource::GetMinimumLevelColumnWidth(int col) {
  const int level = LevelOf(col);
  if (!m_ctrl || !m_ctrl->GetSafeHwnd() || level < 0) return 0;
  CClientDC dc(m_ctrl);
  // The cell as the first item shows it (its type, font and bitmap), with
  // the widest texts of its kind in turn.
  auto widest = [&](long row, std::initializer_list<CString> texts) {
    CUGCell cell;
    // With no items there is no cell to copy, and the default cell is measured instead.
    if (row < GetNumRows()) GetCell(col, row, &cell);
    CUGCellType* type = m_ctrl->TypeOf(cell);
    int width = 0;
    for (const CString& text : texts) {
      cell.SetText(text);
      CSize size(0, 0);
      type->GetBestSize(&dc, &size, &cell);
      width = std::max(width, static_cast<int>(size.cx));
    }
    return width;
  };
  // A heading cell as it is drawn.
  auto heading = [&](int column, long row) {
    CUGCell cell;
    GetCell(column, row, &cell);
    if (cell.GetTextString().IsEmpty()) return 0;
    CSize size(0, 0);
    m_ctrl->TypeOf(cell)->GetBestSize(&dc, &size, &cell);
    return static_cast<int>(size.cx);
  };
  int minimum = 0;
  const int columns = std::max(1, m_pPreferences->GetLevelColumnCount(level));
  // The highest number is measured in place of every index, since it has the most digits.
  const int physical = widest(0, {CString(logicalgrid::kUnassigned), Number(PhysicalCount(level))});
  // The level's name heads all its columns: each has its share of it.
  const int name = heading(m_pPreferences->GetFirstLevelColumn(level), -2);
  // The physical cell and the level name span all the level's columns, so each needs only its
  // share, rounded up: 70 pixels over 3 columns gives (70 + 2) / 3 = 24.
  minimum = (std::max(physical, name) + columns - 1) / columns;
  if (m_pPreferences->IsLevelShown(level) && !m_pPreferences->GetHidePhysical()) {
    CNX_MatrixSize* size = nullptr;
    const CNX_Component* component = ComponentOf(col, level, &size, nullptr, nullptr);
    const int ports = component && size ? LogicalPorts(*size) : 0;
    // Component cells are not joined, so each column needs the full width of its own number and
    // not a share.
    minimum = std::max(minimum, widest(1, {CString(logicalgrid::kUnassigned), Number(std::max(ports, 1))}));
    // The column's component by name, in the heading over it.
    minimum = std::max(minimum, heading(col, -1));
  }
  return minimum;
}

// ---------------------------------------------------------------------------
// Physical indexes and component numbers

void CNX_LogicalDatabaseDataSource::PostRedrawRow(long row) const {
  // Posted and not drawn at once, so the grid finishes the edit or list selection it is in before
  // the row is painted.
  if (m_ctrl && m_ctrl->GetSafeHwnd()) m_ctrl->PostMessage(WM_LOGICALGRID_REDRAWROW, 0, static_cast<LPARAM>(row));
}

// The caller takes both counts before its change and passes them in; the sheet hears only of a
// count that moved.
void CNX_LogicalDatabaseDataSource::TellCounts(int nErrorsBefore, int nWarningsBefore) const {
  if (!m_pSheet || !m_pErrors) return;
  if (m_pErrors->GetWarningCount() != nWarningsBefore) m_pSheet->SetWarningCount(m_pErrors->GetWarningCount());
  if (m_pErrors->GetErrorCount() != nErrorsBefore) m_pSheet->SetErrorCount(m_pErrors->GetErrorCount());
}

// Takes the number as shown: 0 unassigns, 1 to PhysicalCount assigns, so 5 stores index 4. For
// sources -2 is allowed too; it stores index -1 and keeps the level valid. Other values are
// ignored without a message.
void CNX_LogicalDatabaseDataSource::AssignPhysical(int nItem, int nLevel, int nValue) {
  CLogicalRouterObject* object = Item(nItem);
  if (!object || nLevel < 0 || nLevel >= kLevels) return;
  const bool x = IsSources() && nValue == -2;
  if ((nValue < 0 && !x) || nValue > PhysicalCount(nLevel)) return;
  // The item as it was, for the error record and the rows to redraw.
  CLogicalSource previous;
  // Copies only the part common to sources and destinations, which is all that the comparison
  // further down reads.
  static_cast<CLogicalRouterObject&>(previous) = *object;
  auto apply = [&](int level) {
    CNXBitFlag valid = object->GetValidLevelFlags();
    // Unassigning clears the valid bit alone and leaves the index in place, which is why readers
    // must ask ItemHasLevel or IsValidOnLevel before trusting an index.
    valid.SetBit(level, nValue == 0 ? 0 : 1);
    object->SetValidLevelFlags(valid);
    if (nValue != 0) object->SetPhysicalIndex(level, x ? -1 : nValue - 1);
  };
  apply(nLevel);
  if (m_pPreferences && m_pPreferences->GetLinkLevelInputs()) {
    // Linking runs only to higher levels. With value 5 on level 2, a level 3 with 4 inputs is
    // skipped and a level 4 with 16 gets index 4. Value 0 passes the count test, so unassigning
    // spreads to the later levels in use as well.
    for (int level = nLevel + 1; level < kLevels; ++level)
      if (LevelInUse(level) && PhysicalCount(level) >= nValue) apply(level);
    if (IsSources()) PostRedrawRow(2L * nItem);
  }
  // Taken before UpdateErrors changes the record, so that TellCounts can see the difference.
  const int errors = m_pErrors ? m_pErrors->GetErrorCount() : 0;
  const int warnings = m_pErrors ? m_pErrors->GetWarningCount() : 0;
  UpdateErrors(nItem, previous);
  // Every item on screen that shares the new or the old index on a level
  // shows its marks anew.
  if (m_ctrl) {
    const long top = m_ctrl->GetTopRow() / 2;
    // The last visible row can lie beyond the last item, so the range is cut to the items that
    // exist.
    const long bottom = std::min<long>(m_ctrl->GetBottomRow() / 2, ItemCount() - 1);
    for (long j = top; j <= bottom; ++j) {
      const CLogicalRouterObject* other = Item(static_cast<int>(j));
      if (!other) continue;
      bool shares = false;
      for (int level = 0; level < kLevels && !shares; ++level) {
        if (!LevelInUse(level) || !other->IsValidOnLevel(level)) continue;
        const int p = other->GetPhysicalIndex(level);
        // Both indexes count: when an item moves from index 4 to 7, the items on 7 may gain a mark
        // and those still on 4 may lose theirs.
        shares = (object->IsValidOnLevel(level) && p == object->GetPhysicalIndex(level)) ||
                 (previous.IsValidOnLevel(level) && p == previous.GetPhysicalIndex(level));
      }
      if (!shares) continue;
      PostRedrawRow(2 * j);
      PostRedrawRow(2 * j + 1);
    }
  }
  TellCounts(errors, warnings);
}

// Gives the item's physical index another port on this column's component. nValue counts from 0 as
// the cell shows it, and items without a valid index in range are left alone.
void CNX_LogicalDatabaseDataSource::SetComponentPort(int col, long row, int nItem, int nLevel, int nValue) {
  CNX_MatrixSize* size = nullptr;
  int part = 0;
  CNX_Component* component = ComponentOf(col, nLevel, &size, &part, nullptr);
  const CLogicalRouterObject* object = Item(nItem);
  if (!component || !object || !ItemHasLevel(nItem, nLevel)) return;
  const int p = object->GetPhysicalIndex(nLevel);
  if (p < 0 || p >= PhysicalCount(nLevel)) return;
  const int current = MapPort(*component, p);
  const int n = size ? LogicalPorts(*size) : 0;
  const bool frameMap = component->IsAbsoluteNumbering() != 0;
  int b = nValue;
  // Undoes the offset that ComponentNumber takes off: with n = 64, value 6 in part 2 becomes port
  // 70.
  if (!frameMap && part == 2) b += n;
  if (b == current) return;
  // With n = 64, part 2 accepts ports 64 to 127; the first part, and a component with absolute
  // numbering, accept 0 to 63.
  const int low = frameMap || part != 2 ? 0 : n;
  if (b < low || b > low + n - 1) {
    // Out of the matrix's range: the cell shows its number again.
    PostRedrawRow(row);
    return;
  }
  StorePort(*component, p, b);
}

// ---------------------------------------------------------------------------
// Drop lists

int CNX_LogicalDatabaseDataSource::OnCellTypeNotify(long ID, int col, long row, long msg, long param) {
  if (row < 0 || col < 0 || row >= GetNumRows()) return 1;
  const int item = static_cast<int>(row / 2);
  const int level = LevelOf(col);
  if (msg == UGCT_DROPLISTSTART) {
    // At the start of a list param carries the array to fill. Entry 0 is the unassigned text, so
    // entry k is also the number k.
    if (level >= 0 && row % 2 == 0 && param) {
      auto* items = reinterpret_cast<CStringArray*>(param);
      items->Add(logicalgrid::kUnassigned);
      for (int i = 1; i <= PhysicalCount(level); ++i) items->Add(Number(i));
    }
    return 1;
  }
  // A selection for a column that is hidden is dropped.
  if (msg != UGCT_DROPLISTSELECT || (m_ctrl && m_ctrl->GetColWidth(col) <= 0)) return 1;
  const int k = static_cast<int>(param);
  if (ColumnKind(col) == 2 && ID == m_nIconType) {
    // Entry 0 is the "no icon" picture and stores -1; entry 1 stores icon 0.
    if (CLogicalRouterObject* object = Item(item)) object->SetIcon(k - 1);
  } else if (level >= 0 && ID == m_nDropListType) {
    // A physical list has the unassigned entry in front, so k is the shown number. A component
    // list starts with port 1, so k is already the port counted from 0.
    if (row % 2 == 0) AssignPhysical(item, level, k);
    else SetComponentPort(col, row, item, level, k);
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Names

int CNX_LogicalDatabaseDataSource::FindDuplicateName(int nItem, const char* lpszName) const {
  // Returns the first other item with exactly this name, letter case included, or -1. Passing the
  // item's own number keeps it from matching itself.
  if (!lpszName) return -1;
  for (int i = 0; i < ItemCount(); ++i) {
    if (i == nItem) continue;
    const CLogicalRouterObject* object = Item(i);
    if (object && std::strcmp(object->GetName(), lpszName) == 0) return i;
  }
  return -1;
}

// Proposes a space in front of the trailing index characters: with the digits as index names,
// "CAM12" walks back from 2 over 1, stops at M and gives "CAM 12". "A12" gets no proposal, because
// the run reaches the second character. Texts of 20 characters or more, or with a space in them,
// are left alone.
BOOL CNX_LogicalDatabaseDataSource::SuggestSpace(const char* lpszText, CString& strSuggestion) const {
  const std::string text(lpszText ? lpszText : "");
  auto isIndex = [this](char c) {
    const char one[2] = {c, '\0'};
    int id = -1;
    return m_pIndexes && m_pIndexes->FindByName(one, &id, 1) != 0;
  };
  if (text.size() >= 20 || text.empty() || text.find(' ') != std::string::npos || !isIndex(text.back())) return FALSE;
  // Back from the last character over the run of index characters; the
  // first character is never looked at.
  size_t k = text.size() - 1;
  while (k >= 2 && isIndex(text[k - 1])) --k;
  if (k == 1) return FALSE;
  strSuggestion = (text.substr(0, k) + " " + text.substr(k)).c_str();
  return TRUE;
}

// Stores a new name and, with automatic categories on, may change it on the way: first the missing
// space, then the split, then the category and its capitals. The order matters, because the split
// must see the space already added.
void CNX_LogicalDatabaseDataSource::ProcessName(int nItem, const char* lpszText) {
  CLogicalRouterObject* object = Item(nItem);
  if (!object) return;
  CString name(lpszText ? lpszText : "");
  if (!m_pPreferences || !m_pPreferences->GetAutoGenerateCategories()) {
    object->SetName(name);
    return;
  }
  // Stored before any prompt opens, so a repaint behind the prompt already shows the typed name;
  // the final form is stored at the end.
  object->SetName(lpszText);
  CString suggestion;
  if (m_pPreferences->GetCheckSpaces() && SuggestSpace(name, suggestion)) {
    if (m_pPreferences->GetAddSpacesAutomatically()) {
      name = suggestion;
    } else {
      CNX_PromptToAddSpace prompt(m_ctrl);
      CString question;
      question.Format(logicalgrid::kChangeNameQuestion, name.GetString(), suggestion.GetString());
      prompt.SetQuestion(question);
      if (prompt.DoModal() == IDOK) name = suggestion;
      // The prompt's two boxes count even when the proposal is declined, and take effect from the
      // next name on.
      if (prompt.GetDontCheck() == 1) m_pPreferences->SetCheckSpaces(FALSE);
      if (prompt.GetAddAutomatically() == 1) m_pPreferences->SetAddSpacesAutomatically(TRUE);
    }
  }
  CString category, index;
  m_helper->SplitName(name, category, index);
  int id = -1;
  // This lookup minds the case, so a category known only with other capitals still reaches
  // AddCategory, which sorts that out.
  if (!m_pCategories->FindByName(category, &id, 1)) AddCategory(category, index, &name);
  object->SetName(name);
}

void CNX_LogicalDatabaseDataSource::AddCategory(const char* lpszCategory, const char* lpszIndex, CString* pName) {
  CString category(lpszCategory ? lpszCategory : "");
  const CString index(lpszIndex ? lpszIndex : "");
  int id = -1;
  // The last argument 0 makes the lookup ignore case; a hit whose spelling differs is a
  // capitalization conflict.
  if (m_pPreferences && m_pPreferences->GetCheckCapitalization() && m_pCategories->FindByName(category, &id, 0)) {
    const CString existing = m_pCategories->GetName(id);
    if (existing != category) {
      // Automatic correction needs a name to rewrite, so a caller passing no name gets the prompt
      // instead.
      if (m_pPreferences->GetCorrectCapitalizationAutomatically() && pName) {
        category = existing;
        *pName = existing + index;
      } else {
        CNX_PromptForDifferentCase prompt(m_ctrl);
        CString question;
        question.Format(logicalgrid::kChangeNameQuestion, category.GetString(), existing.GetString());
        prompt.SetQuestion(question);
        // Declining keeps the typed spelling, which then becomes a category of its own beside the
        // existing one.
        if (prompt.DoModal() == IDOK) {
          category = existing;
          if (pName) *pName = existing + index;
        }
        if (prompt.GetCheckCase() == 0) m_pPreferences->SetCheckCapitalization(FALSE);
        if (prompt.GetCorrectAutomatically() == 1) m_pPreferences->SetCorrectCapitalizationAutomatically(TRUE);
      }
    }
  }
  m_pCategories->Add(category);
  // The count is read back from the list and not counted up, so it is right whether or not the
  // list grew.
  if (m_pSheet) m_pSheet->SetCategoryCount(m_pCategories->GetCount());
}

void CNX_LogicalDatabaseDataSource::AddIndex(const char* lpszIndex) {
  m_pIndexes->Add(lpszIndex ? lpszIndex : "");
  if (m_pSheet) m_pSheet->SetIndexCount(m_pIndexes->GetCount());
}

// Writes only what should follow the typed text, and an empty string when nothing fits. The reply
// buffer must hold kReplySize characters.
void CNX_LogicalDatabaseDataSource::CompleteName(long nRow, int, const char* lpszText, char* lpszReply) {
  if (!lpszReply) return;
  lpszReply[0] = '\0';
  const std::string typed(lpszText ? lpszText : "");
  // Nothing typed completes to nothing (the user cleared the cell).
  if (typed.empty() || !m_pCategories) return;
  std::string rest;
  bool found = false;
  for (int i = 0; i < m_pCategories->GetCount() && !found; ++i) {
    const CNX_CategoryInfo* entry = m_pCategories->GetAt(i);
    if (!entry) continue;
    const std::string name(entry->GetName());
    // The first category in list order that begins with the typed text wins, with case respected.
    // A category typed in full also matches, with nothing left to add but the number.
    if (name.compare(0, typed.size(), typed) == 0 && name.size() >= typed.size()) {
      rest = name.substr(typed.size());
      found = true;
    }
  }
  if (!found) return;
  std::string completion = rest;
  const std::string full = typed + rest;
  // The nearest earlier item named in the category gives the next number.
  for (long i = nRow / 2 - 1; i >= 0; --i) {
    const CLogicalRouterObject* object = Item(static_cast<int>(i));
    if (!object || std::strncmp(object->GetName(), full.c_str(), full.size()) != 0) continue;
    CString category, index;
    m_helper->SplitName(object->GetName(), category, index);
    // With "CA" typed, category "CAM" and an earlier item whose index splits off as 7, the reply
    // is "M8".
    const int d = index.IsEmpty() ? 0 : std::atoi(index);
    if (d >= 1) {
      const std::string next = std::to_string(d + 1);
      // A number that would take the name past 8 characters is left out; the rest of the category
      // is still offered.
      if (full.size() + next.size() <= kMaxTypedName) completion += next;
    }
    // The nearest matching item decides, even when it has no number; older ones are not searched
    // for one.
    break;
  }
  // Cuts an overlong completion to the buffer and still ends it with a null character.
  std::snprintf(lpszReply, kReplySize, "%s", completion.c_str());
}

// ---------------------------------------------------------------------------
// Checks

void CNX_LogicalDatabaseDataSource::ClearInvalidAssignments() {
  // Unassigns every level whose index lies outside FirstUsed to PhysicalCount - 1, as can happen
  // once a level's range has changed. The counts are taken first for TellCounts.
  const int errors = GetErrorCount();
  const int warnings = GetWarningCount();
  for (int i = 0; i < ItemCount(); ++i) {
    CLogicalRouterObject* object = Item(i);
    if (!object) continue;
    // The bits are changed in a copy and stored once per item; ItemHasLevel meanwhile reads the
    // object's old flags, which is harmless as each level is visited once.
    CNXBitFlag valid = object->GetValidLevelFlags();
    for (int level = 0; level < kLevels; ++level) {
      if (!ItemHasLevel(i, level)) continue;
      const int p = object->GetPhysicalIndex(level);
      // Only the valid bit goes; the index stays stored. A source's special index -1 is cleared
      // here too.
      if (p < 0 || p < FirstUsed(level) || p >= PhysicalCount(level)) valid.SetBit(level, 0);
    }
    object->SetValidLevelFlags(valid);
  }
  // Any number of items may have changed, so the whole record is rebuilt, and this must come
  // before the counts are compared.
  RecheckErrors();
  TellCounts(errors, warnings);
}

void CNX_LogicalDatabaseDataSource::RecheckErrors() {
  if (m_pErrors) m_pErrors->CheckAll();
}

// Without an error record the count is 0, so a before and after comparison finds no change.
int CNX_LogicalDatabaseDataSource::GetErrorCount() const { return m_pErrors ? m_pErrors->GetErrorCount() : 0; }

int CNX_LogicalDatabaseDataSource::GetWarningCount() const { return m_pErrors ? m_pErrors->GetWarningCount() : 0; }
