// CIdBucketMap: a map from a 32-bit id to a value, kept in the fixed
// seventeen buckets the gateway documents' lists have always had: an id
// lives in bucket ((unsigned) id >> 4) mod 17, a new id goes in front of its
// bucket, and a walk runs bucket by bucket from bucket 0, newest first
// within a bucket. The pages list and search the definitions and the time
// zones in that order (first match wins), so the order is part of what the
// documents mean and must not follow the ids or the file. Setting an id
// that is held replaces its value in its place.
//
// Lookups go through an index, so that a document with many entries in one
// bucket reads in linear time.
#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Collections.h"

template <class T>
class CIdBucketMap {
 public:
  static constexpr unsigned kBuckets = 17;

  CIdBucketMap() = default;
  CIdBucketMap(const CIdBucketMap& other) { *this = other; }
  CIdBucketMap& operator=(const CIdBucketMap& other) {
    if (this == &other) return *this;
    RemoveAll();
    // Each bucket is held oldest first, so appending in that order walks
    // as the original does.
    for (const auto& bucket : other.m_buckets)
      for (const auto& node : bucket) SetAt(node->id, node->value);
    return *this;
  }

  static unsigned BucketOf(int nId) { return (static_cast<unsigned>(nId) >> 4) % kBuckets; }

  int GetCount() const { return static_cast<int>(m_index.size()); }
  bool IsEmpty() const { return m_index.empty(); }

  // The value of an id, or null.
  const T* Find(int nId) const {
    const auto it = m_index.find(nId);
    return it == m_index.end() ? nullptr : &it->second->value;
  }
  T* Find(int nId) {
    const auto it = m_index.find(nId);
    return it == m_index.end() ? nullptr : &it->second->value;
  }
  BOOL Lookup(int nId, T& out) const {
    const T* p = Find(nId);
    if (!p) return FALSE;
    out = *p;
    return TRUE;
  }
  void SetAt(int nId, const T& value) {
    if (T* p = Find(nId)) {
      *p = value;
      return;
    }
    const unsigned nBucket = BucketOf(nId);
    auto node = std::make_unique<Node>();
    node->id = nId;
    node->value = value;
    node->bucket = nBucket;
    node->slot = m_buckets[nBucket].size();
    m_index[nId] = node.get();
    m_buckets[nBucket].push_back(std::move(node));
  }
  void RemoveAll() {
    m_index.clear();
    for (auto& bucket : m_buckets) bucket.clear();
  }

  // The walk: null when the map is empty; each step gives the id and the
  // value and moves on (null after the last). A null position gives nothing.
  POSITION GetStartPosition() const { return Pos(NewestFrom(0)); }
  void GetNextAssoc(POSITION& rPosition, int& nId, T& value) const {
    const Node* p = reinterpret_cast<const Node*>(rPosition);
    if (!p) return;
    nId = p->id;
    value = p->value;
    const Node* next = p->slot > 0 ? m_buckets[p->bucket][p->slot - 1].get() : NewestFrom(p->bucket + 1);
    rPosition = Pos(next);
  }
  // Calls f(id, value) for every entry in walk order until f returns true;
  // returns whether it did.
  template <class F>
  bool FindIf(F f) const {
    for (const auto& bucket : m_buckets)
      for (auto it = bucket.rbegin(); it != bucket.rend(); ++it)
        if (f((*it)->id, (*it)->value)) return true;
    return false;
  }

 private:
  struct Node {
    int id = 0;
    T value{};
    unsigned bucket = 0;
    std::size_t slot = 0;  // place in its bucket, oldest 0
  };

  static POSITION Pos(const Node* p) { return reinterpret_cast<POSITION>(const_cast<Node*>(p)); }
  const Node* NewestFrom(unsigned nBucket) const {
    for (unsigned b = nBucket; b < kBuckets; ++b)
      if (!m_buckets[b].empty()) return m_buckets[b].back().get();
    return nullptr;
  }

  // Oldest first within each bucket.
  std::array<std::vector<std::unique_ptr<Node>>, kBuckets> m_buckets;
  std::unordered_map<int, Node*> m_index;
};
