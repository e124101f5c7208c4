/*
 * A column of rows, each with a label beside a drop-down list whose items carry an int value. Row
 * count and font may be set before or after the window exists; BuildRows makes the controls from
 * them, and Arrange divides the client area among them. Access by row goes through RowAt, so a bad
 * index does nothing or gives an empty answer. A row's text is either its selected item or the
 * free text that SetText left, and a new selection clears the free text. When the user picks an
 * item, the parent gets CBN_SELCHANGE under this control's id.
 */
#include "control/ui/CatIndexStatusCtl.h"

#include <algorithm>

#include "platform/ui/ComboBox.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Static.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CCatIndexStatusCtl, CWnd)

struct CCatIndexStatusCtl::Row {
  CStatic label;
  CComboBox list;
  CString labelText;
  // What SetText asked for when no item carries that name.
  CString freeText;
  BOOL enabled = TRUE;
};

CCatIndexStatusCtl::CCatIndexStatusCtl() = default;

// The window goes while every part of the object still exists: the
// children are members and must not outlive their window's handlers.
CCatIndexStatusCtl::~CCatIndexStatusCtl() {
  if (GetSafeHwnd()) DestroyWindow();
}

void CCatIndexStatusCtl::SetRowCount(int rows) {
  m_rowCount = std::max(0, rows);
  // A rebuild starts with new rows, so items, labels and enabled states set earlier are lost and
  // must be set again.
  if (GetSafeHwnd()) BuildRows();
}

void CCatIndexStatusCtl::CreateRowControls(const char* fontName, int pointSize) {
  m_fontName = fontName ? fontName : "";
  m_pointSize = pointSize;
  m_font = std::make_unique<CFont>();
  // CreatePointFont counts in tenths of a point, so 8 becomes 80. If it fails, no font is kept and
  // the rows stay with the default one.
  if (!m_font->CreatePointFont(pointSize * 10, m_fontName)) m_font.reset();
  if (GetSafeHwnd()) BuildRows();
}

void CCatIndexStatusCtl::SetSplitRatio(double ratio) {
  m_split = std::clamp(ratio, 0.0, 1.0);
  Arrange();
}

void CCatIndexStatusCtl::SetMode(int mode, BOOL refresh) {
  // Mode 0 shows the labels; any other value hides them and gives the lists the full width.
  // Without refresh the change waits for the next Arrange.
  m_mode = mode;
  if (refresh) Arrange();
}

int CCatIndexStatusCtl::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  BuildRows();
  return 0;
}

void CCatIndexStatusCtl::BuildRows() {
  // The windows are destroyed before the Row objects that hold them are freed.
  for (auto& row : m_rows) {
    if (row->label.GetSafeHwnd()) row->label.DestroyWindow();
    if (row->list.GetSafeHwnd()) row->list.DestroyWindow();
  }
  m_rows.clear();
  const CRect none(0, 0, 1, 1);
  for (int i = 0; i < m_rowCount; ++i) {
    auto row = std::make_unique<Row>();
    row->label.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX, none, this,
                      IDC_ROW_LABEL + i);
    row->list.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, none, this,
                     IDC_ROW_LIST + i);
    if (m_font) {
      // The controls do not own the font, so m_font has to live as long as they use it.
      row->label.SetFont(m_font.get(), FALSE);
      row->list.SetFont(m_font.get(), FALSE);
    }
    // Rows are held by pointer, so the label and list objects keep their addresses when the vector
    // grows.
    m_rows.push_back(std::move(row));
  }
  Arrange();
}

void CCatIndexStatusCtl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  Arrange();
}

void CCatIndexStatusCtl::Arrange() {
  if (!GetSafeHwnd() || m_rows.empty()) return;
  CRect rc;
  GetClientRect(&rc);
  const int n = static_cast<int>(m_rows.size());
  // At a width of 200 and a split of 0.33 the label gets 66 pixels and the list 134.
  const int labelWidth = m_mode == 0 ? static_cast<int>(rc.Width() * m_split) : 0;
  for (int i = 0; i < n; ++i) {
    // Both edges come from the full height, so rounding leaves no gaps: three rows in 100 pixels
    // run 0 to 33, 33 to 66 and 66 to 100.
    const int top = rc.Height() * i / n;
    const int bottom = rc.Height() * (i + 1) / n;
    Row& row = *m_rows[i];
    row.label.ShowWindow(labelWidth > 0 ? SW_SHOW : SW_HIDE);
    row.label.MoveWindow(0, top, labelWidth, bottom - top);
    // The list's closed height is the row's; the drop-down opens below it.
    row.list.MoveWindow(labelWidth, top, rc.Width() - labelWidth, bottom - top);
  }
}

CCatIndexStatusCtl::Row* CCatIndexStatusCtl::RowAt(int row) const {
  if (row < 0 || row >= static_cast<int>(m_rows.size())) return nullptr;
  return m_rows[row].get();
}

CComboBox* CCatIndexStatusCtl::GetRowList(int row) const {
  Row* r = RowAt(row);
  return r ? &r->list : nullptr;
}

void CCatIndexStatusCtl::SetRowLabel(int row, const char* text) {
  if (Row* r = RowAt(row)) {
    r->labelText = text ? text : "";
    r->label.SetWindowText(r->labelText);
  }
}

CString CCatIndexStatusCtl::GetRowLabel(int row) const {
  Row* r = RowAt(row);
  return r ? r->labelText : CString();
}

int CCatIndexStatusCtl::AddItem(int row, const char* name, int value) {
  Row* r = RowAt(row);
  if (!r) return -1;
  const int index = r->list.AddString(name ? name : "");
  // Going through unsigned stores -1 as 0xFFFFFFFF, and the readers reverse the same casts to get
  // -1 back on 32-bit and 64-bit builds. A failed AddString gives a negative index, which has no
  // item to attach a value to.
  if (index >= 0) r->list.SetItemData(index, static_cast<DWORD_PTR>(static_cast<unsigned>(value)));
  return index;
}

int CCatIndexStatusCtl::GetItemCount(int row) const {
  Row* r = RowAt(row);
  return r ? r->list.GetCount() : 0;
}

int CCatIndexStatusCtl::GetValue(int row) const {
  Row* r = RowAt(row);
  if (!r) return -1;
  const int sel = r->list.GetCurSel();
  // A result of -1 can mean no such row, no selection or an item whose value is -1, such as
  // "<All>"; callers cannot tell these apart.
  if (sel < 0) return -1;
  return static_cast<int>(static_cast<unsigned>(r->list.GetItemData(sel)));
}

BOOL CCatIndexStatusCtl::SelectValue(int row, int value) {
  Row* r = RowAt(row);
  if (!r) return FALSE;
  for (int i = 0; i < r->list.GetCount(); ++i) {
    if (static_cast<int>(static_cast<unsigned>(r->list.GetItemData(i))) == value) {
      // The first item with the value wins. Selecting from code raises no CBN_SELCHANGE, so the
      // parent is not told. Without a match the old selection and free text stay.
      r->list.SetCurSel(i);
      r->freeText.Empty();
      return TRUE;
    }
  }
  return FALSE;
}

void CCatIndexStatusCtl::SetText(int row, const char* text) {
  Row* r = RowAt(row);
  if (!r) return;
  // Searching from -1 covers the whole list and ignores case. With no match the index is negative,
  // and SetCurSel then clears the selection.
  const int index = r->list.FindStringExact(-1, text ? text : "");
  r->list.SetCurSel(index);
  r->freeText = index >= 0 ? CString() : CString(text ? text : "");
}

CString CCatIndexStatusCtl::GetText(int row) const {
  Row* r = RowAt(row);
  if (!r) return CString();
  const int sel = r->list.GetCurSel();
  // With nothing selected, the answer is the name SetText could not find, or empty.
  if (sel < 0) return r->freeText;
  CString text;
  r->list.GetLBText(sel, text);
  return text;
}

void CCatIndexStatusCtl::Clear(int row) {
  if (Row* r = RowAt(row)) {
    // The label and the enabled state stay; only items, selection and free text go.
    r->list.ResetContent();
    r->freeText.Empty();
  }
}

void CCatIndexStatusCtl::EnableRow(int row, BOOL enable) {
  if (Row* r = RowAt(row)) {
    r->enabled = enable ? TRUE : FALSE;
    r->label.EnableWindow(r->enabled);
    r->list.EnableWindow(r->enabled);
  }
}

BOOL CCatIndexStatusCtl::IsRowEnabled(int row) const {
  Row* r = RowAt(row);
  return r ? r->enabled : FALSE;
}

void CCatIndexStatusCtl::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  // The control itself takes no input, so focus is passed on to the first row's list.
  if (Row* r = RowAt(0)) r->list.SetFocus();
}

BOOL CCatIndexStatusCtl::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id >= IDC_ROW_LIST && id < IDC_ROW_LIST + m_rows.size() && HIWORD(wParam) == CBN_SELCHANGE) {
    // The picked item now supplies the text, so an older free text must not come back if the
    // selection is cleared later.
    RowAt(static_cast<int>(id - IDC_ROW_LIST))->freeText.Empty();
    // The owner hears the choice under this selector's own id.
    if (CWnd* parent = GetParent())
      parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELCHANGE),
                          static_cast<LPARAM>(GetSafeHwnd()));
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}
