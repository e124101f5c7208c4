/*
 * Keeps an ordered list of components that it owns and treats the list as one value: lookups,
 * totals, deep copies, comparison and the archive record all walk the same vector. Components are
 * paired by position, so the same components in another order do not compare as equal.
 * AddComponent sets a component's index from its position, and loading goes through it as well.
 */
#include "editor/model/devices/NX_ComponentManager.h"

#include <algorithm>

#include "editor/model/devices/NX_Component.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

IMPLEMENT_SERIAL(CNX_ComponentManager, CObject, 2)

namespace {
// The smallest component record: its schema word.
constexpr UINT kMinComponentBytes = 2;
}  // namespace

CNX_ComponentManager::CNX_ComponentManager() = default;
CNX_ComponentManager::CNX_ComponentManager(const CNX_ComponentManager& other) : CObject() { Copy(other); }
CNX_ComponentManager::~CNX_ComponentManager() = default;

CNX_Component* CNX_ComponentManager::GetComponent(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  return m_components[static_cast<std::size_t>(nIndex)].get();
}

// The pointer is wrapped before the count is checked, so the early return of a full manager
// deletes the component. The index is set before the push, while GetCount() still equals the
// coming position: with 3 held, the new one gets index 3.
int CNX_ComponentManager::AddComponent(CNX_Component* pComponent) {
  std::unique_ptr<CNX_Component> component(pComponent);
  if (GetCount() >= kMaxComponents) return -1;
  component->SetIndex(GetCount());
  m_components.push_back(std::move(component));
  return GetCount() - 1;
}

void CNX_ComponentManager::RemoveComponent(int nIndex) {
  if (nIndex < 0 || nIndex >= GetCount()) return;
  m_components.erase(m_components.begin() + nIndex);
}

void CNX_ComponentManager::RemoveAll() { m_components.clear(); }

int CNX_ComponentManager::GetTotalInputCount() const {
  int total = 0;
  for (const auto& c : m_components) total += c->GetInputCount();
  return total;
}

int CNX_ComponentManager::GetTotalOutputCount() const {
  int total = 0;
  for (const auto& c : m_components) total += c->GetOutputCount();
  return total;
}

int CNX_ComponentManager::GetMaxInputCount() const {
  int most = 0;
  for (const auto& c : m_components) most = std::max(most, c->GetInputCount());
  return most;
}

void CNX_ComponentManager::UnpackPortMaps() {
  for (const auto& c : m_components) c->UnpackPortMaps();
}

CNX_ComponentManager& CNX_ComponentManager::Copy(const CNX_ComponentManager& other) {
  // RemoveAll below would empty the source too if a manager were copied to itself.
  if (this == &other) return *this;
  RemoveAll();
  for (const auto& c : other.m_components) m_components.push_back(std::make_unique<CNX_Component>(*c));
  return *this;
}

BOOL CNX_ComponentManager::IsEqual(const CNX_ComponentManager& other) const {
  if (GetCount() != other.GetCount()) return FALSE;
  for (int i = 0; i < GetCount(); ++i) {
    if (*m_components[i] != *other.m_components[i]) return FALSE;
  }
  return TRUE;
}

// Stops at the first pair that does not match; pExact is handed on to each component's own check.
// Two empty managers are compatible.
BOOL CNX_ComponentManager::IsCompatible(const CNX_ComponentManager& other, int* pExact) const {
  if (GetCount() != other.GetCount()) return FALSE;
  for (int i = 0; i < GetCount(); ++i) {
    if (!m_components[i]->IsCompatible(*other.m_components[i], pExact)) return FALSE;
  }
  return TRUE;
}

void CNX_ComponentManager::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(2) << static_cast<WORD>(GetCount());
    for (const auto& c : m_components) c->Serialize(ar);
    return;
  }
  WORD schema = 0;
  if (!ReadSchema16(ar, schema, 1, 2, "CNX_ComponentManager")) return;
  const int n = ReadCount16(ar, kMaxComponents, "CNX_ComponentManager", "component count", kMinComponentBytes);
  // Appended to what the manager holds; together they stay within the room.
  if (GetCount() + n > kMaxComponents)
    ThrowRecordError(ar, CArchiveException::badIndex, "CNX_ComponentManager", "component count", -1);
  // The unique_ptr frees a component whose record throws halfway; release() hands it over only
  // once it is fully read. Components added before the exception stay in the manager.
  for (int i = 0; i < n; ++i) {
    auto c = std::make_unique<CNX_Component>();
    c->Serialize(ar);
    AddComponent(c.release());
  }
}
