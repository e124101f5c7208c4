/*
 * Adds a destination side above the inherited level rows. The base control drives it through
 * virtual hooks: it has the header created and arranged here and offers each child command to
 * OnChildCommand before looking at it itself. The full list stays in m_destinations, while the box
 * shows the part that fits the category. A pick in the box sets m_destination and posts a notice
 * to the parent; a choice made from code changes the same state silently. Status sources are kept
 * per row, so row count and row levels must be set before any level status is.
 */
#include "control/ui/CICtl.h"

#include <string>

#include "control/ui/BasicCIDestCtl.h"
#include "control/ui/BasicCIPresetCtl.h"
#include "control/ui/CatIndexStatusCtl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CCICtl, CCIPresetCtl)

namespace {

constexpr int kDestCategoryHeight = 22;
constexpr int kDestBoxHeight = 44;
constexpr int kHeaderGap = 8;

}  // namespace

CCICtl::CCICtl() : m_destCategory(std::make_unique<CCatIndexStatusCtl>()), m_destBox(std::make_unique<CBasicCIDestCtl>()) {
  for (int& s : m_levelSources) s = -1;
}

// The window goes while every part of the object still exists: the
// children are members and must not outlive their window's handlers.
CCICtl::~CCICtl() {
  if (GetSafeHwnd()) DestroyWindow();
}

// The destination side sits above the level rows the base creates.
void CCICtl::CreateHeader() {
  CreateCategoryList(*m_destCategory, IDC_DEST_CATEGORY);
  m_destBox->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), this, IDC_DEST_BOX);
}

// 22 + 44 + 8 makes 74, where the base puts its source category. ArrangeHeader has to stay within
// that height; its box ends at 22 + 41 = 63.
int CCICtl::HeaderHeight() const { return kDestCategoryHeight + kDestBoxHeight + kHeaderGap; }

void CCICtl::ArrangeHeader(int width) {
  if (!m_destBox->GetSafeHwnd()) return;
  m_destCategory->MoveWindow(0, 0, width, kDestCategoryHeight - 2);
  m_destBox->MoveWindow(0, kDestCategoryHeight, width, kDestBoxHeight - 3);
}

void CCICtl::AddDestination(const char* name, int number) {
  // The entry is kept even when the current category hides it, so that a later category change can
  // bring it into the box.
  m_destinations.push_back({CString(name ? name : ""), number});
  if (m_destCategoryName.IsEmpty() || BeginsWith(m_destinations.back().name, m_destCategoryName))
    m_destBox->AddSelectorItem(m_destinations.back().name, number);
}

void CCICtl::AddDestinationCategory(const char* name) {
  m_destCategories.emplace_back(name ? name : "");
  // The item's value is the category's index in m_destCategories, which OnChildCommand turns back
  // into a name.
  m_destCategory->AddItem(0, name, static_cast<int>(m_destCategories.size()) - 1);
}

void CCICtl::SelectDestinationCategory(const char* name) {
  // Null and "<All>" are both stored as an empty name, which the filters read as no narrowing.
  m_destCategoryName = name && std::string(name) != kAllCategories ? name : "";
  m_destCategory->SetText(0, m_destCategoryName.IsEmpty() ? kAllCategories : m_destCategoryName.GetString());
  RefillDestinations();
}

void CCICtl::RefillDestinations() {
  m_destBox->ClearSelector();
  for (const SourceEntry& d : m_destinations)
    if (m_destCategoryName.IsEmpty() || BeginsWith(d.name, m_destCategoryName)) m_destBox->AddSelectorItem(d.name, d.number);
  // Refilling loses the box's selection, so it is set again. A destination outside the category
  // stays chosen in m_destination although the box cannot select it.
  if (m_destination >= 0) m_destBox->GetSelector()->SelectValue(0, m_destination);
}

void CCICtl::SelectDestinationAt(int position) {
  if (position < 0 || position >= static_cast<int>(m_destinations.size())) return;
  // Set before the box is asked, because the fallback below refills the box and selects whatever
  // m_destination holds by then.
  m_destination = m_destinations[position].number;
  if (!m_destBox->GetSelector()->SelectValue(0, m_destination)) {
    // Outside the category shown: show every destination again.
    SelectDestinationCategory(kAllCategories);
  }
}

int CCICtl::GetDestination() const { return m_destination; }

CString CCICtl::GetDestinationName() const {
  for (const SourceEntry& d : m_destinations)
    if (d.number == m_destination) return d.name;
  return CString();
}

void CCICtl::SetLevelStatus(int level, const char* text, int source) {
  const int row = RowOfLevel(level);
  if (row < 0) return;
  // Stored under the row, not the level: with level 5 on row 2, the source goes to index 2. A
  // level without a shown row is ignored.
  m_levelSources[row] = source;
  GetRow(row)->SetStatusText(text);
}

CString CCICtl::GetLevelStatus(int level) const {
  const int row = RowOfLevel(level);
  return row >= 0 ? GetRow(row)->GetStatusText() : CString();
}

int CCICtl::GetLevelSource(int level) const {
  const int row = RowOfLevel(level);
  return row >= 0 ? m_levelSources[row] : -1;
}

void CCICtl::ShowLock(BOOL on) { m_destBox->ShowLock(on); }
void CCICtl::ShowProtect(BOOL on) { m_destBox->ShowProtect(on); }
BOOL CCICtl::IsLockShown() const { return m_destBox->IsLockShown(); }
BOOL CCICtl::IsProtectShown() const { return m_destBox->IsProtectShown(); }

void CCICtl::Clear() {
  CCIPresetCtl::Clear();
  m_destinations.clear();
  m_destCategories.clear();
  m_destCategoryName.Empty();
  m_destination = -1;
  for (int& s : m_levelSources) s = -1;
  // Before the window exists only the stored state needs resetting. The row count and the row
  // levels survive a clear.
  if (!m_destBox->GetSafeHwnd()) return;
  m_destBox->ClearSelector();
  m_destBox->ShowLock(FALSE);
  m_destBox->ShowProtect(FALSE);
  ResetCategoryList(*m_destCategory);
}

BOOL CCICtl::OnChildCommand(UINT id, UINT code) {
  if (id == IDC_DEST_CATEGORY && code == CBN_SELCHANGE) {
    SelectDestinationCategory(CategoryAt(m_destCategories, m_destCategory->GetValue(0)));
    return TRUE;
  }
  if (id != IDC_DEST_BOX) return FALSE;
  if (code == CSrcDestCtrlBox::kNotifySelection) {
    const int value = m_destBox->GetSelectorValue();
    // A negative value means the box has no selection; the previous destination then stays and the
    // parent hears nothing.
    if (value >= 0) {
      m_destination = value;
      NotifyParent(kNotifyDestination);
    }
  } else if (code == CSrcDestCtrlBox::kNotifyFirstButton) {
    // The button only asks. The lock display changes when the owner calls ShowLock.
    if (m_destination >= 0) NotifyParent(kNotifyLock);
  } else if (code == CSrcDestCtrlBox::kNotifySecondButton) {
    if (m_destination >= 0) NotifyParent(kNotifyProtect);
  }
  return TRUE;
}
