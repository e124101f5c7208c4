// A fixed-capacity table of owned objects in slots 0..count-1, the
// container shape of the tie-line model: an addition to a full table, or of
// a null object, gives -1 and the object stays the caller's; reads outside
// the count give null; copies are deep; two tables are equal when their
// counts are equal and every slot pair is both empty or two equal objects.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/WinTypes.h"

template <class T, int N>
class CNX_OwnedTable {
 public:
  static constexpr int kCapacity = N;

  CNX_OwnedTable() = default;
  CNX_OwnedTable(const CNX_OwnedTable& other) { CopyFrom(other); }
  CNX_OwnedTable& operator=(const CNX_OwnedTable& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }

  int Add(T* pItem) {
    if (pItem == nullptr || GetCount() >= N) return -1;
    m_items.emplace_back(pItem);
    return GetCount() - 1;
  }
  int GetCount() const { return static_cast<int>(m_items.size()); }
  BOOL IsFull() const { return GetCount() >= N; }
  T* GetAt(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
    return m_items[static_cast<std::size_t>(nIndex)].get();
  }
  // Deletes the object; the later ones move down. FALSE outside the range.
  BOOL RemoveAt(int nIndex) {
    if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
    m_items.erase(m_items.begin() + nIndex);
    return TRUE;
  }
  // Deletes the object; the last one moves into its slot.
  BOOL RemoveAtMovingLast(int nIndex) {
    if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
    if (nIndex != GetCount() - 1) m_items[static_cast<std::size_t>(nIndex)] = std::move(m_items.back());
    m_items.pop_back();
    return TRUE;
  }
  // Deletes the object in the slot and puts pItem there (owned).
  void ReplaceAt(int nIndex, T* pItem) { m_items[static_cast<std::size_t>(nIndex)].reset(pItem); }
  void RemoveAll() { m_items.clear(); }
  // Reads nCount objects of T one after another from the archive, each
  // appended (past the capacity one is read and dropped).
  template <class Archive>
  void LoadAppended(Archive& ar, int nCount) {
    for (int i = 0; i < nCount; ++i) {
      auto pItem = std::make_unique<T>();
      pItem->Serialize(ar);
      if (Add(pItem.get()) >= 0) pItem.release();
    }
  }

  BOOL IsEqual(const CNX_OwnedTable& other) const {
    if (GetCount() != other.GetCount()) return FALSE;
    for (int i = 0; i < GetCount(); ++i) {
      const T* a = GetAt(i);
      const T* b = other.GetAt(i);
      if ((a == nullptr) != (b == nullptr)) return FALSE;
      if (a != nullptr && !a->operator==(*b)) return FALSE;
    }
    return TRUE;
  }

 private:
  void CopyFrom(const CNX_OwnedTable& other) {
    m_items.clear();
    m_items.reserve(other.m_items.size());
    for (const auto& p : other.m_items) m_items.push_back(p ? std::make_unique<T>(*p) : nullptr);
  }

  std::vector<std::unique_ptr<T>> m_items;
};
