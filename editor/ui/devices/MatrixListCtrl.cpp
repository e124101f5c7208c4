/*
 * Shows matrix display objects as the rows of a report list and lets their cells be edited in
 * place. m_rows owns the objects, while each view row carries its object's address as item data,
 * which sorting, drawing and editing read back. A click finds its cell and opens the shared editor
 * for the column's kind; the finished edit comes back as LVN_ENDLABELEDIT, goes into the object
 * and is then reported to the parent. Columns have to be set up before rows are added, because a
 * row's cells are filled from m_columnIDs by position.
 */
#include "editor/ui/devices/MatrixListCtrl.h"

#include <algorithm>
#include <cstdlib>

#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/logicaldb/NX_IDManager.h"
#include "editor/widgets/InPlaceColorButtonEx.h"
#include "editor/widgets/InPlaceComboEx.h"
#include "editor/widgets/InPlaceEditEx.h"
#include "editor/widgets/SortHelper.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CMatrixListCtrl, CListCtrl)

namespace {

// Indexed by column id, so the order is fixed by the kMatrixCol constants: entry 3 is "Format" and
// entry 14 the blank heading of the spacer. Inserting a title in the middle would shift the
// headings of all later ids.
const char* const kMatrixColumnTitles[] = {
    "Name",  "Inputs", "Outputs",  "Format",   "Color", "Input Offset", "Output Offset", "Signal", "Level",
    "Input", "Output", "Physical", "Physical", "Card",  " ",            "Physical",      "Partition", "Slot",
    "Version", "New Version", "Type", "ID", "Address", "ProbelIN", "ProbelOUT"};
constexpr int kMatrixColumnCount = static_cast<int>(sizeof(kMatrixColumnTitles) / sizeof(kMatrixColumnTitles[0]));

// What a text edit refuses unless the owner names its own characters.
constexpr const char* kMatrixInvalidChars = "/\\,~.!?{}[]|%#@*&^`=+<>;:$()";
// The spacer column's width.
constexpr int kMarkerWidth = 20;
// The drop-down's scroll bar bits.
constexpr DWORD kComboVScroll = 0x00200000;
constexpr DWORD kComboHScroll = 0x00100000;
// A drop-down opens only over a column at least this wide.
constexpr int kMinChoiceWidth = 10;

// Compares instead of subtracting, as a difference could overflow: 2000000000 less -2000000000
// does not fit an int.
int CompareInts(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }
// Cuts any negative or positive result down to -1 or 1, so that CompareRows can negate it for a
// descending sort without overflow.
int CompareNaturalTexts(const CString& a, const CString& b) {
  const int r = CSortHelper::CompareNatural(a, b);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Columns whose edited text goes into the cell as typed.
bool ShowsTypedText(int nColumnID) {
  // For a column not listed here, such as the format, WriteBack leaves the cell text as it was;
  // the cell changes only when something like RefreshCell rewrites it.
  switch (nColumnID) {
    case kMatrixColName:
    case kMatrixColInputs:
    case kMatrixColOutputs:
    case kMatrixColInputOffset:
    case kMatrixColOutputOffset:
    case kMatrixColSignal:
    case kMatrixColLevel:
    case kMatrixColPhysical:
    case kMatrixColPhysical2:
    case kMatrixColPhysicalKind:
    case kMatrixColProbelIn:
    case kMatrixColProbelOut: return true;
    default: return false;
  }
}

}  // namespace

CMatrixListCtrl::CMatrixListCtrl() : m_pIDs(new CNX_IDManager(kItemIDs, kItemIDs)), m_strInvalidChars(kMatrixInvalidChars) {
  // The message is one the list posts to itself when a column heading is clicked.
  MapMessage(WM_MATRIXLIST_SORT, &CMatrixListCtrl::OnSortMessage);
}

CMatrixListCtrl::~CMatrixListCtrl() {
  // The editors are shared and may still be open over this list, so they go before its window
  // does.
  CInPlaceEditEx::DeleteShared();
  CInPlaceComboEx::DeleteShared();
  CInPlaceColorButtonEx::DeleteShared();
  // The rows go before the objects they show.
  if (m_hWnd) DestroyWindow();
  // Deletes from m_rows and not from the view, which also covers objects that were added without a
  // row.
  POSITION pos = m_rows.GetHeadPosition();
  while (pos) delete m_rows.GetNext(pos);
  m_rows.RemoveAll();
  delete m_pIDs;
}

// ---------------------------------------------------------------------------
// Columns

CString CMatrixListCtrl::GetColumnTitle(int nColumnID) {
  return nColumnID >= 0 && nColumnID < kMatrixColumnCount ? CString(kMatrixColumnTitles[nColumnID]) : CString();
}

void CMatrixListCtrl::SetupColumns(const std::vector<WORD>& ids, const std::vector<WORD>& editors, DWORD dwExStyle) {
  std::vector<CString> titles;
  for (WORD id : ids) titles.push_back(GetColumnTitle(id));
  InsertColumns(ids, titles, editors, dwExStyle);
}

void CMatrixListCtrl::SetupColumnsWithTitles(const std::vector<WORD>& ids, const std::vector<CString>& titles,
                                             const std::vector<WORD>& editors, DWORD dwExStyle) {
  InsertColumns(ids, titles, editors, dwExStyle);
}

// Widths: a spacer column (id 14) takes 20 pixels; the rest of the client
// width less a vertical scroll bar is shared out evenly among the other
// columns, "Format" getting the scroll bar's width on top, "ID" half a
// share and "Address" one and a half.
void CMatrixListCtrl::InsertColumns(const std::vector<WORD>& ids, const std::vector<CString>& titles,
                                    const std::vector<WORD>& editors, DWORD dwExStyle) {
  // The shorter list decides the number of columns: 8 ids with 6 editors make 6 columns.
  // m_columnIDs and m_editors therefore have equal length, and one column index serves both.
  const std::size_t n = std::min(ids.size(), editors.size());
  m_columnIDs.assign(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(n));
  m_editors.assign(editors.begin(), editors.begin() + static_cast<std::ptrdiff_t>(n));
  // Full-row selection is added whatever the caller asks for. Without it a click outside the first
  // column would not focus the row, and OnLButtonDown opens an editor only on the focused row.
  SetExtendedStyle(dwExStyle | LVS_EX_FULLROWSELECT);
  if (n == 0) return;
  const bool bSpacer = std::find(m_columnIDs.begin(), m_columnIDs.end(), kMatrixColMarker) != m_columnIDs.end();
  const int spacer = bSpacer ? kMarkerWidth : 0;
  CRect client;
  GetClientRect(&client);
  const int scrollBar = GetSystemMetrics(SM_CXVSCROLL);
  const int width = client.Width() - spacer - scrollBar;
  const int shares = static_cast<int>(n) - (bSpacer ? 1 : 0);
  // With a client width of 637, a scroll bar of 17 and a spacer of 20, 600 pixels remain; six
  // other columns get 100 each, "Format" 117, "ID" 50 and "Address" 150. A list with nothing but
  // the spacer has no shares, and the test avoids dividing by zero.
  const int p = shares > 0 ? width / shares : width;
  for (std::size_t c = 0; c < n; ++c) {
    int cx = p;
    switch (m_columnIDs[c]) {
      case kMatrixColMarker: cx = spacer; break;
      case kMatrixColFormat: cx = p + scrollBar; break;
      case kMatrixColID: cx = p / 2; break;
      case kMatrixColAddress: cx = p + p / 2; break;
      default: break;
    }
    // There may be fewer titles than columns; the rest get an empty heading.
    const CString title = c < titles.size() ? titles[c] : CString();
    InsertColumn(static_cast<int>(c), title, LVCFMT_LEFT, cx);
  }
}

// An index outside the columns gives 0xFFFFFFFF, which is above every column id. It matches no
// case in the switches and is caught by tests of the form id > kMatrixColProbelOut.
UINT CMatrixListCtrl::GetColumnID(int nColumn) const {
  if (nColumn < 0 || nColumn >= static_cast<int>(m_columnIDs.size())) return 0xFFFFFFFF;
  return m_columnIDs[static_cast<std::size_t>(nColumn)];
}

int CMatrixListCtrl::GetEditorKind(int nColumn) const {
  if (nColumn < 0 || nColumn >= static_cast<int>(m_editors.size())) return kMatrixEditNone;
  return m_editors[static_cast<std::size_t>(nColumn)];
}

// The first column with the id is taken. A list need not show every id, so callers test for -1
// before they write a cell.
int CMatrixListCtrl::FindColumn(int nColumnID) const {
  for (std::size_t c = 0; c < m_columnIDs.size(); ++c)
    if (m_columnIDs[c] == nColumnID) return static_cast<int>(c);
  return -1;
}

// Returns the former state, so a caller can switch editing off for a while and then restore it.
BOOL CMatrixListCtrl::SetEditable(BOOL bEditable) {
  const BOOL previous = m_nEditable;
  m_nEditable = bEditable ? 1 : 0;
  return previous;
}

void CMatrixListCtrl::SetComboVScroll(BOOL bOn) {
  // Touches this one bit only; an open drop-down is unaffected, as the style is read when
  // ShowChoiceEditor opens the next one.
  m_dwDropDownStyle = bOn ? (m_dwDropDownStyle | kComboVScroll) : (m_dwDropDownStyle & ~kComboVScroll);
}

void CMatrixListCtrl::SetComboHScroll(BOOL bOn) {
  m_dwDropDownStyle = bOn ? (m_dwDropDownStyle | kComboHScroll) : (m_dwDropDownStyle & ~kComboHScroll);
}

// Replaces the default set and does not add to it; the new set is passed on when the next text
// editor opens.
void CMatrixListCtrl::SetInvalidChars(LPCTSTR lpszChars) { m_strInvalidChars = lpszChars ? lpszChars : ""; }

// ---------------------------------------------------------------------------
// Row objects

int CMatrixListCtrl::AddInfo(CMatrixDisplayInfo* pInfo, BOOL bAddRow) {
  // From here on m_rows owns the object and will delete it. The result is the view row, and it is
  // -1 both for a null object and for one added without a row, so -1 alone does not mean that the
  // object was refused.
  if (!pInfo) return -1;
  // Overwrites any ID the object already had; this is the number DeleteRow and DeleteInfo later
  // give back to m_pIDs.
  pInfo->SetID(m_pIDs->AllocateID(-1));
  m_rows.AddTail(pInfo);
  return bAddRow ? InsertRow(pInfo) : -1;
}

int CMatrixListCtrl::InsertRow(CMatrixDisplayInfo* pInfo) {
  if (!pInfo) return -1;
  const int row = GetItemCount();
  // The first column's text goes in with the item itself, which is why the loop below starts at 1.
  // With no columns set up, the name stands in.
  const int first = m_columnIDs.empty() ? static_cast<int>(kMatrixColName) : static_cast<int>(m_columnIDs.front());
  const int at = InsertItem(LVIF_TEXT | LVIF_PARAM, row, FormatCell(*pInfo, first), 0, 0, 0,
                            reinterpret_cast<LPARAM>(pInfo));
  // Uses the index InsertItem returned and not the one asked for, since a list with a sorting
  // style may place the row elsewhere.
  for (std::size_t c = 1; c < m_columnIDs.size(); ++c)
    SetItemText(at, static_cast<int>(c), FormatCell(*pInfo, m_columnIDs[c]));
  return at;
}

// Puts the view back into the order of m_rows, undoing any sort, because sorting moves only the
// view rows. Objects that were added without a row get one here.
void CMatrixListCtrl::RebuildRows() {
  DeleteAllItems();
  POSITION pos = m_rows.GetHeadPosition();
  while (pos) InsertRow(m_rows.GetNext(pos));
}

// Searches by address because a position in m_rows says nothing about the view row once the list
// has been sorted.
int CMatrixListCtrl::FindViewRow(const CMatrixDisplayInfo* pInfo) const {
  for (int row = 0; row < GetItemCount(); ++row)
    if (reinterpret_cast<const CMatrixDisplayInfo*>(GetItemData(row)) == pInfo) return row;
  return -1;
}

// A row showing a deleted object would point at freed memory: the object
// and its row always go together.
void CMatrixListCtrl::DropInfo(CMatrixDisplayInfo* pInfo) {
  if (POSITION pos = m_rows.Find(pInfo)) m_rows.RemoveAt(pos);
  // Deleting a row moves the ones below it up, so the search starts afresh each time; this also
  // removes every row of an object shown more than once. The object itself is not deleted, which
  // lets DetachLastInfo hand it out.
  for (int row = FindViewRow(pInfo); row >= 0; row = FindViewRow(pInfo)) DeleteItem(row);
}

void CMatrixListCtrl::DeleteRow(int nRow) {
  if (nRow < 0 || nRow >= GetItemCount()) return;
  auto* pInfo = reinterpret_cast<CMatrixDisplayInfo*>(GetItemData(nRow));
  // A row without an object has no ID to release and nothing to delete.
  if (!pInfo) {
    DeleteItem(nRow);
    return;
  }
  // The ID is read from the object, so it has to be released before the object is deleted.
  m_pIDs->ReleaseID(pInfo->GetID());
  DropInfo(pInfo);
  delete pInfo;
}

void CMatrixListCtrl::DeleteInfo(int nRowID) {
  CMatrixDisplayInfo* pInfo = FindInfoByID(nRowID);
  if (!pInfo) return;
  // The object was found by GetRowID, but the number handed back is GetID, the one AddInfo drew
  // from m_pIDs.
  m_pIDs->ReleaseID(pInfo->GetID());
  DropInfo(pInfo);
  delete pInfo;
}

void CMatrixListCtrl::DeleteAllInfos() {
  // The view is emptied first, so that no repaint can reach a deleted object through a row's item
  // data.
  DeleteAllItems();
  POSITION pos = m_rows.GetHeadPosition();
  while (pos) delete m_rows.GetNext(pos);
  m_rows.RemoveAll();
  m_pIDs->ReleaseAll();
}

// Deletes the objects along with the rows. To renew the view and keep the objects, use
// RebuildRows.
void CMatrixListCtrl::DeleteAllRows() { DeleteAllInfos(); }

// Takes the object added last, which after a sort need not be the bottom row. On success the
// caller owns the object; an empty list, or a last object without a view row, gives null and
// changes nothing.
CMatrixDisplayInfo* CMatrixListCtrl::DetachLastInfo() {
  if (m_rows.IsEmpty()) return nullptr;
  CMatrixDisplayInfo* pInfo = m_rows.GetTail();
  if (FindViewRow(pInfo) < 0) return nullptr;
  DropInfo(pInfo);
  return pInfo;
}

int CMatrixListCtrl::DeleteLastInfo() {
  if (m_rows.IsEmpty()) return -1;
  // The row has to be looked up before the object goes. If the last object has no row, this is -1,
  // DetachLastInfo returns null and the delete does nothing.
  const int row = FindViewRow(m_rows.GetTail());
  delete DetachLastInfo();
  return row;
}

int CMatrixListCtrl::GetInfoCount() const { return static_cast<int>(m_rows.GetCount()); }

// The index counts in m_rows order, not in view rows. Each call walks from the head, so to visit
// all objects GetHeadPosition with GetNextInfo is the cheaper way.
CMatrixDisplayInfo* CMatrixListCtrl::GetInfoAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetInfoCount()) return nullptr;
  POSITION pos = m_rows.GetHeadPosition();
  for (int i = 0; i < nIndex; ++i) m_rows.GetNext(pos);
  return m_rows.GetAt(pos);
}

POSITION CMatrixListCtrl::GetHeadPosition() const { return m_rows.GetHeadPosition(); }

CMatrixDisplayInfo* CMatrixListCtrl::GetNextInfo(POSITION& pos) const { return m_rows.GetNext(pos); }

// Searches the objects themselves and so also finds one without a view row, which FindRowByID
// cannot.
CMatrixDisplayInfo* CMatrixListCtrl::FindInfoByID(int nRowID) const {
  POSITION pos = m_rows.GetHeadPosition();
  while (pos) {
    CMatrixDisplayInfo* pInfo = m_rows.GetNext(pos);
    if (pInfo->GetRowID() == nRowID) return pInfo;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Rows of the view

CMatrixDisplayInfo* CMatrixListCtrl::FindRowByID(int nRowID, int& nRow) const {
  for (int row = 0; row < GetItemCount(); ++row) {
    auto* pInfo = reinterpret_cast<CMatrixDisplayInfo*>(GetItemData(row));
    if (pInfo && pInfo->GetRowID() == nRowID) {
      nRow = row;
      return pInfo;
    }
  }
  // The caller's row is always set, to -1 when null is returned.
  nRow = -1;
  return nullptr;
}

CMatrixDisplayInfo* CMatrixListCtrl::GetSelectedInfo(int& nRow) const {
  // With several rows selected, this is the topmost one. Null can also come with a valid row, when
  // that row has no object.
  nRow = GetNextItem(-1, LVNI_SELECTED);
  return nRow >= 0 ? reinterpret_cast<CMatrixDisplayInfo*>(GetItemData(nRow)) : nullptr;
}

CMatrixDisplayInfo* CMatrixListCtrl::GetFocusedInfo(int& nRow) const {
  // Focus and selection are separate states in a list view, so this row need not be a selected
  // one.
  nRow = GetNextItem(-1, LVNI_FOCUSED);
  return nRow >= 0 ? reinterpret_cast<CMatrixDisplayInfo*>(GetItemData(nRow)) : nullptr;
}

// Fills the list in view order, top to bottom, after clearing what it held. The pointers are only
// lent: m_rows still owns the objects, and a deleted row leaves a dead pointer in the caller's
// list.
void CMatrixListCtrl::GetSelectedInfos(CMatrixDisplayInfoList& infos) const {
  infos.RemoveAll();
  for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0; row = GetNextItem(row, LVNI_SELECTED))
    infos.AddTail(reinterpret_cast<CMatrixDisplayInfo*>(GetItemData(row)));
}

void CMatrixListCtrl::RefreshCell(int nRow, int nColumnID) {
  const int column = FindColumn(nColumnID);
  if (column < 0 || nRow < 0 || nRow >= GetItemCount()) return;
  if (auto* pInfo = reinterpret_cast<CMatrixDisplayInfo*>(GetItemData(nRow)))
    SetItemText(nRow, column, FormatCell(*pInfo, nColumnID));
}

// Refreshes the topmost selected row only and returns its number, -1 when nothing is selected.
int CMatrixListCtrl::RefreshSelectedCell(int nColumnID) {
  const int row = GetNextItem(-1, LVNI_SELECTED);
  if (row >= 0) RefreshCell(row, nColumnID);
  return row;
}

void CMatrixListCtrl::RefreshColumn(int nColumnID) {
  for (int row = 0; row < GetItemCount(); ++row) RefreshCell(row, nColumnID);
}

void CMatrixListCtrl::SyncCounts() {
  const int inputs = FindColumn(kMatrixColInputs);
  const int outputs = FindColumn(kMatrixColOutputs);
  for (int row = 0; row < GetItemCount(); ++row) {
    auto* pInfo = reinterpret_cast<CMatrixDisplayInfo*>(GetItemData(row));
    if (!pInfo) continue;
    CString text;
    // The sync call stands first in the condition so that it runs for every object, even when the
    // list has no column for the count. The cell is rewritten only when the call reports a change.
    if (pInfo->SyncInputCount() && inputs >= 0) {
      text.Format("%d", pInfo->GetInputCount());
      SetItemText(row, inputs, text);
    }
    if (pInfo->SyncOutputCount() && outputs >= 0) {
      text.Format("%d", pInfo->GetOutputCount());
      SetItemText(row, outputs, text);
    }
  }
}

CString CMatrixListCtrl::FormatCell(const CMatrixDisplayInfo& info, int nColumnID) {
  CString text;
  // Ports are stored from 0 and shown from 1, so port 0 reads "1".
  const int physical = info.GetPhysicalPort() + 1;
  switch (nColumnID) {
    case kMatrixColName: return info.GetName();
    case kMatrixColInputs: text.Format("%d", info.GetTotalInputCount()); break;
    case kMatrixColOutputs: text.Format("%d", info.GetTotalOutputCount()); break;
    case kMatrixColFormat: return info.IsMixedFormat() ? CString("MIX") : info.GetFormatName();
    case kMatrixColInputOffset: text.Format("%d", info.GetFirstInput()); break;
    case kMatrixColOutputOffset: text.Format("%d", info.GetFirstOutput()); break;
    case kMatrixColSignal: text.Format("%d", info.GetSignal()); break;
    case kMatrixColLevel:
      if (info.GetLevel() < 0) return "---";
      text.Format("%d", info.GetLevel());
      break;
    case kMatrixColInput:
      if (info.GetRowID() < 0) return "---";
      // The offset and the row ID both count from 0: a first input of 32 and row ID 3 give "Input
      // 36".
      text.Format("Input %d", info.GetFirstInput() + info.GetRowID() + 1);
      break;
    case kMatrixColOutput:
      if (info.GetRowID() < 0) return "---";
      text.Format("Output %d", info.GetFirstOutput() + info.GetRowID() + 1);
      break;
    case kMatrixColPhysical:
    case kMatrixColPhysical2: text.Format("%d", physical); break;
    case kMatrixColCard: text.Format("%d", info.GetCardIndex() + 1); break;
    case kMatrixColMarker: return info.GetMarker() == 1 ? CString() : CString("*");
    case kMatrixColPhysicalKind:
      switch (info.GetPhysicalPortKind()) {
        case 1: text.Format("IN %d", physical); break;
        case 2: text.Format("OUT %d", physical); break;
        case 3: text.Format("MONITOR %d", physical); break;
        default: text.Format("%d", physical); break;
      }
      break;
    case kMatrixColPartition:
      // One component or none counts as unpartitioned.
      if (info.GetComponentCount() <= 1) return "None";
      text.Format("%d", info.GetComponentCount());
      break;
    case kMatrixColSlot:
      if (info.GetSlot() < 0) return CString();
      text.Format("%d", info.GetSlot() + 1);
      break;
    // The major number sits in the second byte and the minor in the lowest: 0x010C reads "1.12".
    case kMatrixColVersion: text.Format("%d.%d", (info.GetVersion() >> 8) & 0xFF, info.GetVersion() & 0xFF); break;
    case kMatrixColNewVersion:
      text.Format("%d.%d%s", (info.GetNewVersion() >> 8) & 0xFF, info.GetNewVersion() & 0xFF,
                  info.GetNewVersionSuffix().GetString());
      break;
    case kMatrixColType:
      // A card index other than -1 decides the text before the matrix kind is looked at.
      if (info.GetCardIndex() != -1) return "MON";
      switch (info.GetMatrixKind()) {
        case 1: return "WB";
        case 2: return "TDM";
        case 4:
        case 5:
        case 6:
        case 8: return "MultiView";
        default: return CString();
      }
    case kMatrixColID: text.Format("%d", info.GetRowID()); break;
    case kMatrixColAddress: return info.GetAddress();
    case kMatrixColProbelIn:
    // The low 12 bits of the shown port make the second number and the bits above them the first:
    // stored port 4099 becomes 4100 and reads "1-4".
    case kMatrixColProbelOut: text.Format("%d-%d", physical >> 12, physical & 0xFFF); break;
    default: break;  // the colour cell and unknown columns show nothing
  }
  return text;
}

// ---------------------------------------------------------------------------
// Sorting

int CMatrixListCtrl::CompareRows(const CMatrixDisplayInfo& a, const CMatrixDisplayInfo& b, int nColumnID,
                                 BOOL bAscending) {
  int r = 0;
  switch (nColumnID) {
    case kMatrixColName: r = CompareNaturalTexts(a.GetName(), b.GetName()); break;
    case kMatrixColInputs: r = CompareInts(a.GetInputCount(), b.GetInputCount()); break;
    case kMatrixColOutputs: r = CompareInts(a.GetOutputCount(), b.GetOutputCount()); break;
    case kMatrixColFormat:
      // Compares the texts the cells show, so that mixed rows sort together under "MIX" whatever
      // their own format names are.
      r = CompareNaturalTexts(FormatCell(a, kMatrixColFormat), FormatCell(b, kMatrixColFormat));
      break;
    case kMatrixColInputOffset: r = CompareInts(a.GetFirstInput(), b.GetFirstInput()); break;
    case kMatrixColOutputOffset: r = CompareInts(a.GetFirstOutput(), b.GetFirstOutput()); break;
    case kMatrixColSignal: r = CompareInts(a.GetSignal(), b.GetSignal()); break;
    case kMatrixColLevel: r = CompareInts(a.GetLevel(), b.GetLevel()); break;
    case kMatrixColInput:
    case kMatrixColOutput:
    case kMatrixColID: r = CompareInts(a.GetRowID(), b.GetRowID()); break;
    case kMatrixColPhysical:
    case kMatrixColPhysical2:
    case kMatrixColProbelIn:
    // The stored number also orders the two-part Probel texts rightly, as its high bits are the
    // part shown first: "1-4" (4099) comes before "2-1" (8192).
    case kMatrixColProbelOut: r = CompareInts(a.GetPhysicalPort(), b.GetPhysicalPort()); break;
    case kMatrixColCard: r = CompareInts(a.GetCardIndex(), b.GetCardIndex()); break;
    case kMatrixColMarker: r = CompareInts(a.GetMarker(), b.GetMarker()); break;
    case kMatrixColPhysicalKind:
      r = CompareInts(a.GetPhysicalPortKind(), b.GetPhysicalPortKind());
      // Within one kind the port number decides, so IN 2 comes before IN 10. A click on the
      // heading does not sort by this column, but a direct call of SortByColumn does.
      if (r == 0) r = CompareInts(a.GetPhysicalPort(), b.GetPhysicalPort());
      break;
    case kMatrixColPartition: r = CompareInts(a.GetComponentCount(), b.GetComponentCount()); break;
    case kMatrixColSlot: r = CompareInts(a.GetSlot(), b.GetSlot()); break;
    case kMatrixColVersion: r = CompareInts(a.GetVersion(), b.GetVersion()); break;
    case kMatrixColNewVersion:
      r = CompareInts(a.GetNewVersion(), b.GetNewVersion());
      // The suffix only breaks ties between equal version numbers. Those compare correctly as
      // packed integers because the major number is in the higher byte.
      if (r == 0) r = CompareNaturalTexts(a.GetNewVersionSuffix(), b.GetNewVersionSuffix());
      break;
    case kMatrixColType: r = CompareInts(a.GetMatrixKind(), b.GetMatrixKind()); break;
    case kMatrixColAddress: r = CompareNaturalTexts(a.GetAddress(), b.GetAddress()); break;
    default: break;  // the colour and unknown columns: all rows equal
  }
  return bAscending ? r : -r;
}

// The list view passes the two rows' item data, which are the object addresses, so no row lookup
// is needed. As a static function it gets the list, and with it the sort key, through lParamSort.
int CMatrixListCtrl::CompareCallback(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort) {
  const auto* list = reinterpret_cast<const CMatrixListCtrl*>(lParamSort);
  const auto* a = reinterpret_cast<const CMatrixDisplayInfo*>(lParam1);
  const auto* b = reinterpret_cast<const CMatrixDisplayInfo*>(lParam2);
  if (!list || !a || !b) return 0;
  return CompareRows(*a, *b, list->m_nSortColumnID, list->m_bSortAscending);
}

void CMatrixListCtrl::SortByColumn(int nColumn, BOOL bAscending) {
  if (nColumn < 0 || nColumn >= static_cast<int>(m_columnIDs.size())) return;
  // Column and direction have to be stored before SortItems runs, because CompareCallback reads
  // them from these members.
  m_nSortColumnID = m_columnIDs[static_cast<std::size_t>(nColumn)];
  m_bSortAscending = bAscending;
  SortItems(&CMatrixListCtrl::CompareCallback, reinterpret_cast<DWORD_PTR>(this));
  // Holds the direction for the next heading click, not the one just used: after an ascending sort
  // it is 0 and the next click sorts descending. There is one such flag for the whole list, so
  // clicking a different heading flips the direction too.
  m_nSortAscending = bAscending ? 0 : 1;
}

LRESULT CMatrixListCtrl::OnSortMessage(WPARAM wParam, LPARAM) {
  const int column = static_cast<int>(wParam);
  const UINT id = GetColumnID(column);
  // The colour column, the port-kind column and unknown ones do not sort.
  if (id == kMatrixColColor || id == kMatrixColPhysicalKind || id > kMatrixColProbelOut) return 0;
  SortByColumn(column, m_nSortAscending != 0);
  return 0;
}

// ---------------------------------------------------------------------------
// Editors

bool CMatrixListCtrl::CellAt(CPoint point, int& nRow, int& nColumn) const {
  nRow = nColumn = -1;
  // Only the report view has columns to hit.
  if ((GetStyle() & LVS_TYPEMASK) != LVS_REPORT) return false;
  for (int row = GetTopIndex(); row < GetItemCount(); ++row) {
    CRect bounds;
    if (!GetItemRect(row, &bounds, LVIR_BOUNDS)) continue;
    // Rows lie from top to bottom, so once one starts below the point, no later row can contain
    // it.
    if (bounds.top > point.y) break;
    if (!bounds.PtInRect(point)) continue;
    // In a list scrolled sideways the left edge is negative, which keeps the sum in client
    // coordinates. Scrolled by 150 with columns 100 wide, column 0 starts at -150 and column 1 at
    // -50, so a click at 30 falls in column 1.
    int x = bounds.left;
    for (int c = 0; c < static_cast<int>(m_columnIDs.size()); ++c) {
      const int cx = GetColumnWidth(c);
      if (point.x >= x && point.x < x + cx) {
        nRow = row;
        nColumn = c;
        return true;
      }
      x += cx;
    }
    return false;
  }
  return false;
}

void CMatrixListCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  int row = -1, column = -1;
  // A click that hits no cell does nothing.
  if (!CellAt(point, row, column)) return;
  // The base handler sends notifications, and a handler of one may destroy this list. The handle
  // is kept in a local so that the test after the call can detect this without reading a member.
  HWND self = m_hWnd;
  CListCtrl::OnLButtonDown(nFlags, point);
  if (CWnd::FromHandlePermanent(self) != this) return;
  // Clicks with Shift or Ctrl change the selection and are not meant to start an edit.
  if ((nFlags & (MK_SHIFT | MK_CONTROL)) || !m_nEditable) return;
  // The click must have given its row the focus, and the list needs the label-editing style, or no
  // editor opens.
  if (GetNextItem(-1, LVNI_FOCUSED) != row || !(GetStyle() & LVS_EDITLABELS)) return;
  const CString text = GetItemText(row, column);
  switch (GetEditorKind(column)) {
    case kMatrixEditText:
    case kMatrixEditNumber: ShowTextEditor(row, column, text); break;
    case kMatrixEditChoice: {
      CStringList choices(10);
      // SendMessage returns only after the parent has handled the message, so it can fill this
      // local list through the pointer. The 10 above is the list's allocation block, not a limit
      // on choices.
      if (CWnd* parent = GetParent())
        parent->SendMessage(WM_MATRIXLIST_GETCHOICES, GetColumnID(column), reinterpret_cast<LPARAM>(&choices));
      ShowChoiceEditor(row, column, choices, text);
      break;
    }
    case kMatrixEditColor: {
      const auto* pInfo = reinterpret_cast<const CMatrixDisplayInfo*>(GetItemData(row));
      ShowColorEditor(row, column, pInfo ? pInfo->GetColor() : RGB(255, 0, 0));
      break;
    }
    default: break;
  }
}

void CMatrixListCtrl::ShowTextEditor(int nRow, int nColumn, LPCTSTR lpszText) {
  const UINT id = GetColumnID(nColumn);
  // The range passed to the editor depends on the column: offsets and levels count from 0, up to
  // 8191 (0x1FFF) and 15, while the other columns start at 1.
  int nMin = 1, nMax = 10000;
  if (id == kMatrixColInputOffset || id == kMatrixColOutputOffset) {
    nMin = 0;
    nMax = 0x1FFF;
  } else if (id == kMatrixColLevel) {
    nMin = 0;
    nMax = 15;
  }
  const DWORD options = GetEditorKind(nColumn) == kMatrixEditNumber ? kNumberOption : 0;
  const CRect rect = GetCellRect(nColumn, nRow);
  CInPlaceEditEx::GetShared()->Show(m_dwTextEditorStyle | WS_VISIBLE, options, rect, this, kEditorID, nRow, nColumn,
                                    lpszText,
                                    m_strInvalidChars, nMin, nMax);
}

void CMatrixListCtrl::ShowChoiceEditor(int nRow, int nColumn, const CStringList& choices, LPCTSTR lpszText) {
  // Has to come before the cell is measured, since scrolling afterwards would move the row away
  // from the rectangle. TRUE accepts a row that is only partly visible.
  EnsureVisible(nRow, TRUE);
  if (nColumn < 0 || nColumn >= static_cast<int>(m_columnIDs.size()) || GetColumnWidth(nColumn) < kMinChoiceWidth)
    return;
  CRect rect = GetCellRect(nColumn, nRow);
  // Room below the cell for the dropped list: up to ten choices and the
  // cell itself.
  const int shown = std::min(static_cast<int>(choices.GetCount()), 10);
  // A cell 18 pixels high with 4 choices grows by 72 to 90 pixels; with 25 choices the growth
  // stops at 180.
  rect.bottom += rect.Height() * shown;
  int select = -1;
  int index = 0;
  const CString text(lpszText);
  // Preselects the first choice that equals the cell text exactly, case included; later duplicates
  // are passed over, and -1 means that none matched.
  for (POSITION pos = choices.GetHeadPosition(); pos; ++index) {
    if (choices.GetNext(pos) == text && select < 0) select = index;
  }
  CInPlaceComboEx::GetShared()->Show(m_dwDropDownStyle, rect, this, kEditorID, nRow, nColumn, choices, lpszText,
                                     select);
}

void CMatrixListCtrl::ShowColorEditor(int nRow, int nColumn, COLORREF color) {
  const CRect rect = GetCellRect(nColumn, nRow);
  CInPlaceColorButtonEx::GetShared()->Show(m_dwColorEditorStyle, rect, this, kEditorID, nRow, nColumn, color);
}

// Returns the column's left edge as it was before any scrolling, with the distance in nScrolled;
// the caller subtracts one from the other. In a client area 300 wide, a column at 250 with width
// 80 ends at 330, so the view scrolls by 30 and the column then starts at 220.
int CMatrixListCtrl::EnsureColumnVisible(int nColumn, int nRowLeft, int& nScrolled) {
  int x = nRowLeft;
  for (int c = 0; c < nColumn; ++c) x += GetColumnWidth(c);
  CRect client;
  GetClientRect(&client);
  nScrolled = 0;
  if (x < client.left || x > client.right) nScrolled = x;
  else if (x + GetColumnWidth(nColumn) > client.right) nScrolled = x + GetColumnWidth(nColumn) - client.right;
  if (nScrolled != 0) Scroll(CSize(nScrolled, 0));
  return x;
}

// May scroll the list sideways as a side effect; the rectangle describes the cell after that
// scroll. A row the list view cannot measure gives an empty rectangle.
CRect CMatrixListCtrl::GetCellRect(int nColumn, int nRow) {
  CRect rect;
  if (!GetItemRect(nRow, &rect, LVIR_BOUNDS)) return CRect();
  CRect client;
  GetClientRect(&client);
  rect.right = std::min(rect.right, client.right);
  int scrolled = 0;
  const int x = EnsureColumnVisible(nColumn, rect.left, scrolled);
  rect.left = x - scrolled;
  rect.right = rect.left + GetColumnWidth(nColumn);
  return rect;
}

// Scrolling with the bars closes an open editor first: it loses the focus.
void CMatrixListCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (GetFocus() != this) SetFocus();
  CListCtrl::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CMatrixListCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (GetFocus() != this) SetFocus();
  CListCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
}

// ---------------------------------------------------------------------------
// Edits written back, notifications and painting

void CMatrixListCtrl::WriteBack(NMLVDISPINFO& info) {
  const int row = info.item.iItem;
  const int column = info.item.iSubItem;
  auto* pInfo = row >= 0 && row < GetItemCount() ? reinterpret_cast<CMatrixDisplayInfo*>(GetItemData(row)) : nullptr;
  if (!pInfo) return;
  const UINT id = GetColumnID(column);
  const char* text = info.item.pszText;
  // A null text is how a list view reports a cancelled edit. Nothing is stored or shown then, but
  // the message to the parent still goes out.
  if (text) {
    const int value = std::atoi(text);
    // Only these columns are stored here. An edit in another one, such as the format, reaches the
    // object only if the parent acts on the message sent below.
    switch (id) {
      case kMatrixColName: pInfo->SetName(text); break;
      case kMatrixColInputs: pInfo->SetInputCount(value); break;
      case kMatrixColOutputs: pInfo->SetOutputCount(value); break;
      case kMatrixColInputOffset: pInfo->SetFirstInput(value); break;
      case kMatrixColOutputOffset: pInfo->SetFirstOutput(value); break;
      case kMatrixColLevel: pInfo->SetLevel(value); break;
      default: break;
    }
    if (ShowsTypedText(static_cast<int>(id))) SetItemText(row, column, text);
  }
  // The colour travels in lParam, which has a meaning only when the mask says it was filled in.
  if (id == kMatrixColColor && (info.item.mask & LVIF_PARAM)) pInfo->SetColor(static_cast<COLORREF>(info.item.lParam));
  // Sent last, so that the parent's handler already finds the new value in the object.
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_MATRIXLIST_CELLEDITED, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&info));
}

// The in-place editors tell the list itself of the end of an edit.
BOOL CMatrixListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  // The list's header control is a child window and sends its notifications here too; whatever
  // does not come from the list's own handle goes on to the base class.
  if (hdr && hdr->hwndFrom == m_hWnd && hdr->code == LVN_ENDLABELEDIT) {
    WriteBack(*reinterpret_cast<NMLVDISPINFO*>(lParam));
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CListCtrl::OnNotify(wParam, lParam, pResult);
}

// Receives the notifications that the list sends to its parent and the parent reflects back,
// whereas OnNotify gets those addressed to the list directly.
BOOL CMatrixListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (message != WM_NOTIFY || !hdr || hdr->hwndFrom != m_hWnd)
    return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
  LRESULT result = 0;
  switch (hdr->code) {
    case NM_CUSTOMDRAW: result = CustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam)); break;
    case LVN_COLUMNCLICK:
      // Posted and not sent, so the rows are reordered only after the list view has finished with
      // the click.
      PostMessage(WM_MATRIXLIST_SORT, static_cast<WPARAM>(reinterpret_cast<NMLISTVIEW*>(lParam)->iSubItem), 0);
      break;
    case LVN_BEGINLABELEDIT: {
      // The view's own label editing is refused over a text or number column.
      const int kind = GetEditorKind(0);
      // TRUE cancels the edit. Column 0 is the one asked about because the built-in editor works
      // on the first column's label only.
      result = (kind == kMatrixEditText || kind == kMatrixEditNumber) ? TRUE : FALSE;
      break;
    }
    case LVN_ENDLABELEDIT: WriteBack(*reinterpret_cast<NMLVDISPINFO*>(lParam)); break;
    default: return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
  }
  if (pResult) *pResult = result;
  return TRUE;
}

// A selected row: the highlight, red text when the row is in error; other
// rows cell by cell: the colour column shows the row's colour, editable
// columns write in the window text colour and the others in grey, the
// physical and Probel columns in red for a row in error.
LRESULT CMatrixListCtrl::CustomDraw(NMLVCUSTOMDRAW& draw) {
  const DWORD stage = draw.nmcd.dwDrawStage;
  // Each stage has to ask for the next: without this result there would be no call per row, and
  // without CDRF_NOTIFYSUBITEMDRAW below none per cell.
  if (stage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  const int row = static_cast<int>(draw.nmcd.dwItemSpec);
  const auto* pInfo = reinterpret_cast<const CMatrixDisplayInfo*>(draw.nmcd.lItemlParam);
  const bool bError = pInfo && pInfo->GetErrorFlag() != 0;
  if (stage == CDDS_ITEMPREPAINT) {
    m_nSelectionMemo = (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) ? 1 : 0;
    if (!m_nSelectionMemo) return CDRF_NOTIFYSUBITEMDRAW;
    // While this flag is set, the control paints a selected row in its own colours and ignores the
    // two set here.
    draw.nmcd.uItemState &= ~CDIS_SELECTED;
    draw.clrTextBk = GetSysColor(COLOR_HIGHLIGHT);
    draw.clrText = bError ? RGB(255, 0, 0) : GetSysColor(COLOR_HIGHLIGHTTEXT);
    // Asks for no calls per cell, so a selected row has one pair of colours throughout and its
    // colour column does not show the row's colour.
    return CDRF_DODEFAULT;
  }
  if (stage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) return CDRF_DODEFAULT;
  const int column = draw.iSubItem;
  const UINT id = GetColumnID(column);
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const COLORREF plain = GetEditorKind(column) != kMatrixEditNone ? GetSysColor(COLOR_WINDOWTEXT)
                                                                  : GetSysColor(COLOR_GRAYTEXT);
  // Colours set for one cell carry over to the next, so the background is reset each time;
  // otherwise the cells after the colour column would take on its colour.
  draw.clrTextBk = window;
  switch (id) {
    case kMatrixColColor:
      // The text colour is left alone, since FormatCell gives this column no text.
      if (pInfo) draw.clrTextBk = pInfo->GetColor();
      break;
    case kMatrixColPhysical:
    case kMatrixColPhysical2:
    case kMatrixColProbelIn:
    case kMatrixColProbelOut: draw.clrText = bError ? RGB(255, 0, 0) : plain; break;
    default: draw.clrText = id > kMatrixColProbelOut ? GetSysColor(COLOR_WINDOWTEXT) : plain; break;
  }
  return CDRF_DODEFAULT;
}
