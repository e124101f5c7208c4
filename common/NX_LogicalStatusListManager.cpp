/*
 * Holds one status list per level and source, created on first use. GetList makes what is missing,
 * FindList only looks and may return null, and copies are deep, so two managers never share a
 * list.
 */
#include "common/NX_LogicalStatusListManager.h"

#include "common/NX_LogSourceStatusList.h"

CNX_LogicalStatusListManager::CNX_LogicalStatusListManager() = default;
CNX_LogicalStatusListManager::~CNX_LogicalStatusListManager() = default;
CNX_LogicalStatusListManager::CNX_LogicalStatusListManager(CNX_LogicalStatusListManager&&) noexcept = default;
CNX_LogicalStatusListManager& CNX_LogicalStatusListManager::operator=(CNX_LogicalStatusListManager&&) noexcept =
    default;

CNX_LogicalStatusListManager::CNX_LogicalStatusListManager(const CNX_LogicalStatusListManager& other) {
  *this = other;
}

CNX_LogicalStatusListManager& CNX_LogicalStatusListManager::operator=(const CNX_LogicalStatusListManager& other) {
  // Without this test the clear below would destroy the lists about to be copied.
  if (this == &other) return *this;
  for (int l = 0; l < routerdb::kMaxLevels; ++l) {
    auto& mine = m_lists[l];
    const auto& theirs = other.m_lists[l];
    mine.clear();
    mine.resize(theirs.size());
    for (std::size_t i = 0; i < theirs.size(); ++i) {
      // Empty slots stay empty, so FindList returns null for the same sources in the copy.
      if (theirs[i]) mine[i] = std::make_unique<CNX_LogSourceStatusList>(*theirs[i]);
    }
  }
  return *this;
}

CNX_LogSourceStatusList* CNX_LogicalStatusListManager::GetList(int level, int source) {
  if (!routerdb::IsValidLevel(level) || source < 0 || source >= routerdb::kMaxLogical) return nullptr;
  auto& lists = m_lists[level];
  // Source 5 on an empty level makes six slots, five of them null. Growing moves only the owning
  // pointers, so lists handed out earlier stay where they are.
  if (static_cast<std::size_t>(source) >= lists.size()) lists.resize(static_cast<std::size_t>(source) + 1);
  auto& slot = lists[static_cast<std::size_t>(source)];
  if (!slot) slot = std::make_unique<CNX_LogSourceStatusList>();
  return slot.get();
}

const CNX_LogSourceStatusList* CNX_LogicalStatusListManager::FindList(int level, int source) const {
  if (!routerdb::IsValidLevel(level) || source < 0) return nullptr;
  const auto& lists = m_lists[level];
  if (static_cast<std::size_t>(source) >= lists.size()) return nullptr;
  return lists[static_cast<std::size_t>(source)].get();
}

void CNX_LogicalStatusListManager::RemoveAll() {
  // Destroys the lists, so pointers from GetList and FindList are invalid afterwards.
  for (auto& lists : m_lists) lists.clear();
}
