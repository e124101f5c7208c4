/*
 * Shows level records as rows and lets the user edit them in place. m_levels owns the records on
 * the heap, and each row's item data points at its record, so rows can be sorted without touching
 * the records. A click or key leads to OpenEditor, which starts an edit or colour button over one
 * cell; the result returns as LVN_ENDLABELEDIT through OnNotify to TakeEdit, which updates the
 * record and then the row. Check boxes and cell painting go through OnChildNotify instead. Records
 * can be set before the window exists, but columns must precede rows.
 */
#include "editor/ui/logicaldb/LevelListCtrl.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iterator>

#include "editor/model/logicaldb/CompareNaturalNames.h"
#include "editor/ui/logicaldb/LevelListInPlaceColorButton.h"
#include "editor/ui/logicaldb/LevelListInPlaceEdit.h"
#include "editor/ui/logicaldb/LogicalGridTexts.h"
#include "editor/widgets/ColourWords.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/HeaderCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CLevelListCtrl, CListCtrl)

namespace {

struct ColumnInfo {
  const char* title;
  int width;
};
// A position in this table is the column index that SetItemText and the drawing code use, so the
// order must agree with kName, kID and the other column constants.
constexpr ColumnInfo kColumnInfo[CLevelListCtrl::kColumns] = {
    {"Level", 100},         {"ID", 50},           {"Color", 75},           {"Inputs", 70},          {"Outputs", 70},
    {"Actual Inputs", 110}, {"Actual Outputs", 110}, {"Maximum Inputs", 120}, {"Maximum Outputs", 120},
};

CString Number(int n) {
  CString text;
  text.Format("%d", n);
  return text;
}

int CompareByName(LPARAM a, LPARAM b, LPARAM) {
  return CompareNaturalNames(reinterpret_cast<const CLevelInfo*>(a)->m_strName,
                             reinterpret_cast<const CLevelInfo*>(b)->m_strName);
}

int CompareByID(LPARAM a, LPARAM b, LPARAM) {
  const int x = reinterpret_cast<const CLevelInfo*>(a)->m_nID;
  const int y = reinterpret_cast<const CLevelInfo*>(b)->m_nID;
  return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace

CLevelListCtrl::CLevelListCtrl() {
  // New levels take their colours from the program's random numbers.
  std::srand(static_cast<unsigned>(std::time(nullptr)));
}

CLevelListCtrl::~CLevelListCtrl() {
  // Destroying the window here, while m_levels is still alive, lets late notifications find
  // existing records behind the item data.
  if (m_hWnd) DestroyWindow();
}

void CLevelListCtrl::SetupColumns(BOOL bIDsEditable) {
  for (int c = 0; c < kColumns; ++c) InsertColumn(c, kColumnInfo[c].title, LVCFMT_LEFT, kColumnInfo[c].width);
  SetExtendedStyle(GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES);
  m_bIDsEditable = bIDsEditable;
}

void CLevelListCtrl::SetLevels(const CLevelInfoArray& levels) {
  // FALSE keeps the control untouched, which matters because CEditLevelsDialog calls this in its
  // constructor. The records are added to any already held.
  for (int i = 0; i < levels.GetSize(); ++i) InsertLevelSorted(levels[i], FALSE);
}

void CLevelListCtrl::InsertLevelSorted(const CLevelInfo& level, BOOL bFill) {
  // Inserts before the first larger ID: 2 goes between 1 and 3, and an equal ID goes after those
  // already there.
  auto at = std::find_if(m_levels.begin(), m_levels.end(), [&](const auto& l) { return l->m_nID > level.m_nID; });
  m_levels.insert(at, std::make_unique<CLevelInfo>(level));
  if (bFill) FillRows();
}

void CLevelListCtrl::FillRows() {
  DeleteAllItems();
  for (const auto& level : m_levels) InsertLevelRow(*level);
}

void CLevelListCtrl::ShowNumbers(int nRow, const CLevelInfo& level) {
  SetItemText(nRow, kID, Number(level.m_nID));
  SetItemText(nRow, kInputs, Number(level.m_nInputs));
  SetItemText(nRow, kOutputs, Number(level.m_nOutputs));
  SetItemText(nRow, kActualInputs, Number(level.m_nActualInputs));
  SetItemText(nRow, kActualOutputs, Number(level.m_nActualOutputs));
  SetItemText(nRow, kMaxInputs, Number(level.m_nMaxInputs));
  SetItemText(nRow, kMaxOutputs, Number(level.m_nMaxOutputs));
  ShowColour(nRow, level);
}

void CLevelListCtrl::ShowColour(int nRow, const CLevelInfo& level) {
  // The colour is drawn, not written: a reader hears it in words.
  SetItemAccessibleName(nRow, kColor, ColourWords(level.m_color));
}

void CLevelListCtrl::InsertLevelRow(const CLevelInfo& level) {
  // The row's item data is the record itself (rows may be sorted apart from it).
  const auto it = std::find_if(m_levels.begin(), m_levels.end(), [&](const auto& l) { return l.get() == &level; });
  const CLevelInfo* record = it != m_levels.end() ? it->get() : &level;
  const int row = InsertItem(LVIF_TEXT | LVIF_PARAM, GetItemCount(), level.m_strName, 0, 0, 0,
                             reinterpret_cast<LPARAM>(record));
  SetCheck(row, level.m_nActive ? TRUE : FALSE);
  ShowNumbers(row, level);
}

// Goes through the item data because after a column sort row 0 need not be m_levels[0]. An index
// outside the rows, such as the -1 of a failed search, gives null.
CLevelInfo* CLevelListCtrl::RecordOfRow(int nRow) const {
  if (nRow < 0 || nRow >= GetItemCount()) return nullptr;
  return reinterpret_cast<CLevelInfo*>(GetItemData(nRow));
}

int CLevelListCtrl::RowOfRecord(const CLevelInfo* level) const {
  for (int row = 0; row < GetItemCount(); ++row)
    if (RecordOfRow(row) == level) return row;
  return -1;
}

void CLevelListCtrl::GetLevels(CLevelInfoArray& levels) const {
  levels.RemoveAll();
  for (const auto& level : m_levels) levels.Add(*level);
}

int CLevelListCtrl::GetLevelAt(int nIndex, CLevelInfo& level) const {
  if (nIndex < 0 || nIndex >= GetLevelCount()) return 0;
  level = *m_levels[static_cast<size_t>(nIndex)];
  return 1;
}

void CLevelListCtrl::SetLevelAt(int nIndex, const CLevelInfo& level) {
  if (nIndex < 0 || nIndex >= GetLevelCount()) return;
  *m_levels[static_cast<size_t>(nIndex)] = level;
  SortLevelsByID();
  Invalidate();
}

// Only the owning pointers move, so the records keep their addresses and the rows' item data still
// points at them.
void CLevelListCtrl::SortLevelsByID() {
  // A stable sort: equal IDs keep their order.
  std::stable_sort(m_levels.begin(), m_levels.end(), [](const auto& a, const auto& b) { return a->m_nID < b->m_nID; });
}

void CLevelListCtrl::SetMaxInputs(int nMax, BOOL bClamp) {
  // The maximum is kept for later editors and new levels as well as written to each record.
  m_nMaxInputs = nMax;
  for (const auto& level : m_levels) {
    level->m_nMaxInputs = nMax;
    if (bClamp && level->m_nInputs > nMax) level->m_nInputs = nMax;
    const int row = RowOfRecord(level.get());
    if (row >= 0) ShowNumbers(row, *level);
  }
}

void CLevelListCtrl::SetMaxOutputs(int nMax, BOOL bClamp) {
  m_nMaxOutputs = nMax;
  for (const auto& level : m_levels) {
    level->m_nMaxOutputs = nMax;
    if (bClamp && level->m_nOutputs > nMax) level->m_nOutputs = nMax;
    const int row = RowOfRecord(level.get());
    if (row >= 0) ShowNumbers(row, *level);
  }
}

void CLevelListCtrl::AddNewLevel() {
  CLevelInfo level;
  level.m_strName = logicalgrid::kNewLevel;
  // Takes the smallest free ID: with 0, 1 and 3 in use the new level gets 2.
  int id = 0;
  while (std::any_of(m_levels.begin(), m_levels.end(), [&](const auto& l) { return l->m_nID == id; })) ++id;
  level.m_nID = id;
  // A new level starts at the largest size the current maximum allows, so SetMaxInputs and
  // SetMaxOutputs have to run first.
  level.m_nInputs = level.m_nMaxInputs = m_nMaxInputs;
  level.m_nOutputs = level.m_nMaxOutputs = m_nMaxOutputs;
  level.m_nActive = 1;
  const int blue = std::rand() % 255;
  const int green = std::rand() % 255;
  const int red = std::rand() % 255;
  level.m_color = RGB(red, green, blue);
  InsertLevelSorted(level, TRUE);
}

int CLevelListCtrl::DeleteLevel(int nRow) {
  // The record must be looked up before the row goes, since the item data is the only link from
  // row to record.
  CLevelInfo* record = RecordOfRow(nRow);
  if (!record) return 0;
  m_levels.erase(std::remove_if(m_levels.begin(), m_levels.end(), [&](const auto& l) { return l.get() == record; }),
                 m_levels.end());
  DeleteItem(nRow);
  return 1;
}

// ---------------------------------------------------------------------------
// Notifications

BOOL CLevelListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_NOTIFY) return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr->code == LVN_ITEMCHANGED) {
    // The check box is the level's active flag.
    auto* nm = reinterpret_cast<NMLISTVIEW*>(lParam);
    // Selection and focus changes arrive here too; only a change in the state image bits means the
    // check box. Going from unchecked (image 1) to checked (image 2) gives 0x1000 ^ 0x2000 =
    // 0x3000, which the mask 0xF000 lets through.
    if ((nm->uChanged & LVIF_STATE) && ((nm->uNewState ^ nm->uOldState) & LVIS_STATEIMAGEMASK)) {
      if (CLevelInfo* record = RecordOfRow(nm->iItem)) {
        const int active = GetCheck(nm->iItem) ? 1 : 0;
        if (record->m_nActive != active) record->m_nActive = active;
      }
    }
    return FALSE;
  }
  if (hdr->code == LVN_COLUMNCLICK) {
    // Rows of the name and ID columns sort ascending; the records stay.
    const int column = reinterpret_cast<NMLISTVIEW*>(lParam)->iSubItem;
    if (column == kName) SortItems(CompareByName, 0);
    else if (column == kID) SortItems(CompareByID, 0);
    return FALSE;
  }
  if (hdr->code == NM_CUSTOMDRAW) {
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
    // Cell colours need three steps: the control's stage must ask for item stages, and each item's
    // stage for its cells, or the subitem branch below is never reached.
    if (cd->nmcd.dwDrawStage == CDDS_PREPAINT || cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
      *pResult = cd->nmcd.dwDrawStage == CDDS_PREPAINT ? CDRF_NOTIFYITEMDRAW : CDRF_NOTIFYSUBITEMDRAW;
      return TRUE;
    }
    if (cd->nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
      const CLevelInfo* record = reinterpret_cast<const CLevelInfo*>(cd->nmcd.lItemlParam);
      // Grey marks what the user cannot edit: the ID column when locked and the four columns from
      // kActualInputs on.
      const bool grey = (cd->iSubItem == kID && !m_bIDsEditable) || cd->iSubItem >= kActualInputs;
      cd->clrText = grey ? RGB(128, 128, 128) : GetSysColor(COLOR_WINDOWTEXT);
      cd->clrTextBk = cd->iSubItem == kColor && record ? record->m_color : GetSysColor(COLOR_WINDOW);
      *pResult = CDRF_DODEFAULT;
      return TRUE;
    }
  }
  return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CLevelListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  // The in-place editor is a child of the list, so its notification lands here and not in
  // OnChildNotify; its window ID tells it from other children such as the header.
  if (hdr && hdr->code == LVN_ENDLABELEDIT && hdr->idFrom == CLevelListInPlaceEdit::kWindowId) {
    TakeEdit(*reinterpret_cast<NMLVDISPINFO*>(lParam));
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CListCtrl::OnNotify(wParam, lParam, pResult);
}

void CLevelListCtrl::TakeEdit(const NMLVDISPINFO& info) {
  const int row = info.item.iItem;
  CLevelInfo* record = RecordOfRow(row);
  if (!record) return;
  // A null text is taken as empty, which the number cases read as 0; the colour case uses lParam
  // instead.
  const CString text = info.item.pszText ? info.item.pszText : "";
  switch (info.item.iSubItem) {
    case kName:
      record->m_strName = text;
      SetItemText(row, kName, text);
      break;
    case kID: {
      const int id = std::atoi(text);
      // The record itself is left out of the search, so confirming an unchanged ID is no clash. A
      // taken ID leaves record and cell as they were.
      const bool taken = std::any_of(m_levels.begin(), m_levels.end(),
                                     [&](const auto& l) { return l.get() != record && l->m_nID == id; });
      if (taken) {
        CString message;
        message.Format(logicalgrid::kLevelIdTaken, id);
        ShowMessageBox(GetParent(), message, logicalgrid::kEditLogicalLevels, MB_ICONINFORMATION);
        break;
      }
      record->m_nID = id;
      SetItemText(row, kID, Number(id));
      break;
    }
    case kColor:
      record->m_color = static_cast<COLORREF>(info.item.lParam);
      ShowColour(row, *record);
      // No cell text changes with the colour, so the row has to be repainted explicitly.
      RedrawItems(row, row);
      break;
    case kInputs:
      record->m_nInputs = std::atoi(text);
      SetItemText(row, kInputs, Number(record->m_nInputs));
      break;
    case kOutputs:
      record->m_nOutputs = std::atoi(text);
      SetItemText(row, kOutputs, Number(record->m_nOutputs));
      break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
// Editors

void CLevelListCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  LVHITTESTINFO hit{};
  hit.pt = point;
  SubItemHitTest(&hit);
  // A first click on another row goes to the base class, which moves the focus there; the next
  // click on that row opens the editor.
  const int focused = GetNextItem(-1, LVNI_FOCUSED);
  // Only a cell of the row that has the focus opens an editor.
  if (hit.iItem < 0 || hit.iItem != focused) {
    CListCtrl::OnLButtonDown(nFlags, point);
    return;
  }
  OpenEditor(hit.iItem, hit.iSubItem);
}

int CLevelListCtrl::KeyboardEditRow() const {
  // GetKeyState is negative while a key is down, so the three tests require Shift, Ctrl and Alt to
  // be up.
  const bool plain = GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
  return plain ? GetNextItem(-1, LVNI_FOCUSED) : -1;
}

void CLevelListCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  const int row = KeyboardEditRow();
  if ((nChar == VK_F2 || nChar == VK_RETURN) && row >= 0) {
    // OpenEditor clips the cell to the client area, so a row scrolled out of view must be brought
    // in first.
    EnsureVisible(row, FALSE);
    OpenEditor(row, kName);
    return;
  }
  CListCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CLevelListCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // The Enter that opened the name's editor does not go on to press the
  // dialog's default button.
  if (nChar == '\r' && KeyboardEditRow() >= 0) return;
  CListCtrl::OnChar(nChar, nRepCnt, nFlags);
}

void CLevelListCtrl::EditNextCell(int nRow, int nCol, bool bBack) {
  static constexpr int kEditable[] = {kName, kID, kColor, kInputs, kOutputs};
  const int count = static_cast<int>(std::size(kEditable));
  int at = static_cast<int>(std::find(std::begin(kEditable), std::end(kEditable), nCol) - std::begin(kEditable));
  // Walks the table from the current column. With IDs locked, forward from kName skips kID and
  // opens kColor; backward from kName leaves the range and opens nothing. It never moves to
  // another row.
  for (at += bBack ? -1 : 1; at >= 0 && at < count; at += bBack ? -1 : 1) {
    if (kEditable[at] == kID && !m_bIDsEditable) continue;
    OpenEditor(nRow, kEditable[at]);
    return;
  }
}

void CLevelListCtrl::OpenEditor(int nRow, int nCol) {
  CLevelInfo* record = RecordOfRow(nRow);
  if (!record) return;
  CRect cell;
  GetSubItemRect(nRow, nCol, LVIR_BOUNDS, cell);
  // For column 0, LVIR_BOUNDS covers the whole row, so the right edge is cut to the column's
  // width.
  if (nCol == kName) cell.right = cell.left + GetColumnWidth(kName);
  CRect client;
  GetClientRect(&client);
  cell.IntersectRect(&cell, &client);
  switch (nCol) {
    case kName:
    case kID:
    case kInputs:
    case kOutputs: {
      if (nCol == kID && !m_bIDsEditable) return;
      const int max = nCol == kID ? kMaxID : nCol == kInputs ? m_nMaxInputs : nCol == kOutputs ? m_nMaxOutputs : 0;
      auto* edit = new CLevelListInPlaceEdit(nRow, nCol, GetItemText(nRow, nCol), nCol == kName ? kMaxName : 0, max);
      // If the start fails the editor is still owned here and is deleted; after a successful start
      // this method keeps no pointer to it.
      if (!edit->Begin(this, cell)) delete edit;
      return;
    }
    case kColor: {
      auto* button = new CLevelListInPlaceColorButton(nRow, nCol);
      if (!button->Begin(this, cell, record->m_color)) delete button;
      return;
    }
    default: return;
  }
}

void CLevelListCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  CListCtrl::OnHScroll(nSBCode, nPos, pScrollBar);
  // An open editor ends its edit.
  SetFocus();
}

void CLevelListCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  CListCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
  // An open editor sits at the cell's old place, so taking the focus ends it, as in OnHScroll.
  SetFocus();
}
