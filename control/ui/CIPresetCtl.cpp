/*
 * Keeps one source choice per level row and tells the parent when Take is pressed. Levels are
 * translated to rows by RowOfLevel, and choices, enabled flags and row controls are all indexed by
 * row. A command from a child goes first to the derived control, then to Take, the category list
 * or the row it belongs to. Row picks end in ChooseSource, which keeps m_chosen and the row's
 * display in step. The setters that take a level do nothing until SetRowCount has given that level
 * a shown row.
 */
#include "control/ui/CIPresetCtl.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "control/ui/BasicCIPresetCtl.h"
#include "control/ui/CatIndexStatusCtl.h"
#include "platform/ui/Button.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CCIPresetCtl, CWnd)

namespace {

constexpr int kCategoryHeight = 22;
constexpr int kTakeHeight = 24;
constexpr int kRowHeight = 41;
constexpr int kGap = 3;

}  // namespace

CCIPresetCtl::CCIPresetCtl() : m_sourceCategory(std::make_unique<CCatIndexStatusCtl>()), m_take(std::make_unique<CButton>()) {
  // The row objects exist from here on, their windows only after OnCreate. Row i starts on level
  // i, and -1 stands for no choice because 0 is a valid source number.
  for (int i = 0; i < kMaxRows; ++i) {
    m_rowLevels[i] = i;
    m_chosen[i] = -1;
    m_enabled[i] = TRUE;
    m_rows.push_back(std::make_unique<CBasicCIPresetCtl>());
  }
}

// The window goes while every part of the object still exists: the
// children are members and must not outlive their window's handlers.
CCIPresetCtl::~CCIPresetCtl() {
  if (GetSafeHwnd()) DestroyWindow();
}

int CCIPresetCtl::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  const CRect tiny(0, 0, 1, 1);
  // This runs once construction is over, so a derived control's override is the one called.
  CreateHeader();
  CreateCategoryList(*m_sourceCategory, IDC_SOURCE_CATEGORY);
  // Created without WS_VISIBLE; Arrange shows the rows below the row count.
  for (int i = 0; i < kMaxRows; ++i) m_rows[i]->Create(nullptr, "", WS_CHILD, tiny, this, IDC_LEVEL_ROW + i);
  // Take is created last because Arrange treats its window as the sign that all the other children
  // exist.
  m_take->Create("Take", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, tiny, this, IDC_TAKE);
  Arrange();
  return 0;
}

void CCIPresetCtl::CreateCategoryList(CCatIndexStatusCtl& list, UINT id) {
  // Row count and font are only stored at this point, and Create then builds the row from them.
  // Label and items must come after Create, as they need that row.
  list.SetRowCount(1);
  list.CreateRowControls("MS Sans Serif", 8);
  list.SetSplitRatio(0.33);
  list.Create(nullptr, "ci", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), this, id);
  list.SetRowLabel(0, "Category");
  list.AddItem(0, kAllCategories, -1);
  list.SelectValue(0, -1);
}

void CCIPresetCtl::ResetCategoryList(CCatIndexStatusCtl& list) {
  list.Clear(0);
  list.AddItem(0, kAllCategories, -1);
  list.SelectValue(0, -1);
}

const char* CCIPresetCtl::CategoryAt(const std::vector<CString>& categories, int index) {
  // The "<All>" item carries -1 and an empty selection also reads as -1, so both end up here as
  // "<All>". The pointer belongs to the vector's string and holds only while that entry does.
  return index >= 0 && index < static_cast<int>(categories.size()) ? categories[index].GetString() : kAllCategories;
}

bool CCIPresetCtl::BeginsWith(const CString& name, const CString& prefix) {
  // An empty prefix matches every name; "cam" matches "CAM 1" but not "CA".
  if (prefix.GetLength() > name.GetLength()) return false;
  for (int i = 0; i < prefix.GetLength(); ++i)
    if (std::toupper(static_cast<unsigned char>(name[i])) != std::toupper(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

BOOL CCIPresetCtl::OnEraseBkgnd(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
  return TRUE;
}

void CCIPresetCtl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  Arrange();
}

void CCIPresetCtl::Arrange() {
  // A size message can arrive while the children are still being created; OnCreate arranges them
  // once at its end.
  if (!GetSafeHwnd() || !m_take->GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  const int w = rc.Width();
  ArrangeHeader(w);
  int y = HeaderHeight();
  m_sourceCategory->MoveWindow(0, y, w, kCategoryHeight - 2);
  y += kCategoryHeight;
  const int room = rc.Height() - y - kTakeHeight - kGap;
  // Rows shrink from 41 down to 12 pixels to fit. With no header, a height of 300 and 8 rows, room
  // is 300 - 22 - 24 - 3 = 251, and 251 / 8 - 3 gives rows of 28. The test for zero rows also
  // prevents a division by zero.
  const int rowHeight = m_rowCount > 0 ? std::min(kRowHeight, std::max(12, room / m_rowCount - kGap)) : kRowHeight;
  for (int i = 0; i < kMaxRows; ++i) {
    const bool shown = i < m_rowCount;
    if (shown) {
      m_rows[i]->MoveWindow(0, y, w, rowHeight);
      y += rowHeight + kGap;
    }
    m_rows[i]->ShowWindow(shown ? SW_SHOW : SW_HIDE);
  }
  // Take sits at the bottom edge, or below the last row when the rows at their minimum height need
  // more room, so it does not cover them.
  m_take->MoveWindow(0, std::max(y, rc.Height() - kTakeHeight), w, kTakeHeight);
}

void CCIPresetCtl::SetRowCount(int rows) {
  m_rowCount = std::clamp(rows, 0, static_cast<int>(kMaxRows));
  Arrange();
}

void CCIPresetCtl::SetRowLevel(int row, int level) {
  if (row < 0 || row >= kMaxRows) return;
  m_rowLevels[row] = level;
}

int CCIPresetCtl::GetRowLevel(int row) const { return row >= 0 && row < kMaxRows ? m_rowLevels[row] : -1; }

int CCIPresetCtl::RowOfLevel(int level) const {
  // Only shown rows are searched. A level assigned to a hidden row counts as absent: setters skip
  // it and getters answer -1 or FALSE.
  for (int i = 0; i < m_rowCount; ++i)
    if (m_rowLevels[i] == level) return i;
  return -1;
}

CBasicCIPresetCtl* CCIPresetCtl::GetRow(int row) const {
  return row >= 0 && row < kMaxRows ? m_rows[row].get() : nullptr;
}

void CCIPresetCtl::SetLevelColour(int level, COLORREF colour) {
  const int row = RowOfLevel(level);
  if (row >= 0) m_rows[row]->SetLevelColour(colour);
}

void CCIPresetCtl::SetLevelName(int level, const char* name) {
  const int row = RowOfLevel(level);
  if (row < 0) return;
  m_rows[row]->SetSelectorLabel(name);
  m_rows[row]->SetLevelName(name);
}

void CCIPresetCtl::EnableLevel(int level, BOOL enable) {
  const int row = RowOfLevel(level);
  if (row < 0) return;
  m_enabled[row] = enable ? TRUE : FALSE;
  m_rows[row]->EnableSelector(m_enabled[row]);
  m_rows[row]->EnableWindow(m_enabled[row]);
  // A level that cannot be taken keeps no choice.
  if (!m_enabled[row]) ChooseSource(level, -1);
}

BOOL CCIPresetCtl::IsLevelEnabled(int level) const {
  const int row = RowOfLevel(level);
  return row >= 0 ? m_enabled[row] : FALSE;
}

void CCIPresetCtl::AddSource(const char* name, int number) {
  // The full list is kept whatever the category, since RefillRows builds the row lists from it.
  m_sources.push_back({CString(name ? name : ""), number});
  if (m_category.IsEmpty() || BeginsWith(m_sources.back().name, m_category))
    for (int i = 0; i < kMaxRows; ++i) {
      m_rows[i]->AddSelectorItem(m_sources.back().name, number);
      // A list shows a source only once one is chosen for its level.
      if (m_chosen[i] < 0) m_rows[i]->GetSelector()->SetText(0, "");
    }
}

void CCIPresetCtl::AddSourceCategory(const char* name) {
  m_categories.emplace_back(name ? name : "");
  m_sourceCategory->AddItem(0, name, static_cast<int>(m_categories.size()) - 1);
}

void CCIPresetCtl::SelectSourceCategory(const char* name) {
  m_category = name && std::string(name) != kAllCategories ? name : "";
  m_sourceCategory->SetText(0, m_category.IsEmpty() ? kAllCategories : m_category.GetString());
  RefillRows();
}

void CCIPresetCtl::RefillRows() {
  // Hidden rows are filled too, so a larger row count later finds their lists ready.
  for (int i = 0; i < kMaxRows; ++i) {
    CBasicCIPresetCtl& row = *m_rows[i];
    row.ClearSelector();
    for (const SourceEntry& s : m_sources)
      if (m_category.IsEmpty() || BeginsWith(s.name, m_category)) row.AddSelectorItem(s.name, s.number);
    // A choice outside the category stays in m_chosen even though the list cannot select it, so
    // narrowing the lists does not change what is chosen for the next take.
    if (m_chosen[i] >= 0)
      row.GetSelector()->SelectValue(0, m_chosen[i]);
    else
      row.GetSelector()->SetText(0, "");
  }
}

BOOL CCIPresetCtl::IsSourceChosen(int level) const { return GetChosenSource(level) >= 0; }

int CCIPresetCtl::GetChosenSource(int level) const {
  const int row = RowOfLevel(level);
  return row >= 0 ? m_chosen[row] : -1;
}

void CCIPresetCtl::ChooseSource(int level, int source) {
  const int row = RowOfLevel(level);
  if (row < 0) return;
  // Giving up a choice leaves the list's selection alone, which lets the row's second button take
  // the same source again.
  m_chosen[row] = source >= 0 ? source : -1;
  if (source >= 0) {
    m_rows[row]->GetSelector()->SelectValue(0, source);
    // With multi-level off, one shown row at most keeps a choice. If level 0 holds source 4 and
    // level 2 now gets 7, level 0 goes back to -1 but its list still shows 4.
    if (!m_multiLevel)
      for (int i = 0; i < m_rowCount; ++i)
        if (i != row && m_chosen[i] >= 0) {
          m_chosen[i] = -1;
          m_rows[i]->ShowChosen(FALSE);
        }
  }
  m_rows[row]->ShowChosen(m_chosen[row] >= 0);
}

// Existing choices stay when this is switched off; the others are dropped at the next ChooseSource
// with a source.
void CCIPresetCtl::SetMultiLevel(BOOL on) { m_multiLevel = on ? TRUE : FALSE; }

void CCIPresetCtl::Clear() {
  m_sources.clear();
  m_categories.clear();
  m_category.Empty();
  if (m_sourceCategory->GetSafeHwnd()) ResetCategoryList(*m_sourceCategory);
  for (int i = 0; i < kMaxRows; ++i) {
    m_chosen[i] = -1;
    m_enabled[i] = TRUE;
    // Rows without a window have only their stored state reset. Row count, row levels and the
    // multi-level setting are left as they are.
    if (!m_rows[i]->GetSafeHwnd()) continue;
    m_rows[i]->ClearSelector();
    m_rows[i]->ShowChosen(FALSE);
    m_rows[i]->SetStatusText("");
    m_rows[i]->EnableSelector(TRUE);
    m_rows[i]->EnableWindow(TRUE);
  }
}

void CCIPresetCtl::RowChoiceChanged(int row) {
  // A list without a selection gives a negative value, which ChooseSource takes as giving up the
  // choice.
  const int value = m_rows[row]->GetSelectorValue();
  ChooseSource(m_rowLevels[row], value);
}

void CCIPresetCtl::NotifyParent(UINT code) {
  if (CWnd* parent = GetParent())
    parent->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), static_cast<LPARAM>(GetSafeHwnd()));
}

BOOL CCIPresetCtl::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // The derived control comes first, so its own child ids are handled before the base tests any.
  if (OnChildCommand(id, code)) return TRUE;
  if (id == IDC_TAKE && code == BN_CLICKED) {
    NotifyParent(kNotifyTake);
    return TRUE;
  }
  if (id == IDC_SOURCE_CATEGORY && code == CBN_SELCHANGE) {
    SelectSourceCategory(CategoryAt(m_categories, m_sourceCategory->GetValue(0)));
    return TRUE;
  }
  if (id >= IDC_LEVEL_ROW && id < IDC_LEVEL_ROW + kMaxRows) {
    // Row ids run from 1210 to 1217, so a command from 1213 belongs to row 3.
    const int row = static_cast<int>(id - IDC_LEVEL_ROW);
    if (code == CSrcDestCtrlBox::kNotifySelection) {
      RowChoiceChanged(row);
    } else if (code == CSrcDestCtrlBox::kNotifySecondButton) {
      // "Use" gives up a choice, or takes the source the list shows.
      if (m_chosen[row] >= 0)
        ChooseSource(m_rowLevels[row], -1);
      else
        RowChoiceChanged(row);
    }
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}
