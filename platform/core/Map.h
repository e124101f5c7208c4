// Hash maps of the class library the suite was written against: the CMap
// template, CTypedPtrMap and the fixed maps (CMapStringToOb, CMapWordToOb,
// CMapStringToString, CMapStringToPtr, CMapWordToPtr, CMapPtrToPtr,
// CMapPtrToWord).
//
// Iteration (GetStartPosition / GetNextAssoc) runs bucket by bucket, newest
// entry first within a bucket; the order is stable while the map is not
// changed, and removing the entry just returned keeps the walk valid. The
// table grows by itself, so InitHashTable is only a hint.
//
// HashKey<ARG_KEY> and CompareElements are the customisation points for key
// types other than integers, pointers and strings. Serialize writes the
// count, then each key and value through SerializeElements (see
// Collections.h); loading adds to what the map holds.
#pragma once

#include <cstdint>

#include "platform/core/Collections.h"

template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key) {
  using K = std::remove_cv_t<std::remove_reference_t<ARG_KEY>>;
  if constexpr (std::is_integral_v<K> || std::is_enum_v<K>) {
    return static_cast<UINT>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> 32);
  } else if constexpr (std::is_pointer_v<K>) {
    return static_cast<UINT>((reinterpret_cast<std::uintptr_t>(key) * 0x9E3779B97F4A7C15ull) >> 32);
  } else {
    static_assert(sizeof(K) == 0, "specialise HashKey for this key type");
    return 0;
  }
}
template <>
UINT HashKey<LPCTSTR>(LPCTSTR key);
template <>
UINT HashKey<const CString&>(const CString& key);
template <>
UINT HashKey<CString>(CString key);

// Hash map from KEY to VALUE; ARG_KEY and ARG_VALUE are how they are passed.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
 protected:
  struct CAssoc {
    CAssoc* pNext;
    UINT nHashValue;
    KEY key;
    VALUE value;
  };

 public:
  using BASE_KEY = KEY;
  using BASE_ARG_KEY = ARG_KEY;
  using BASE_VALUE = VALUE;
  using BASE_ARG_VALUE = ARG_VALUE;

  explicit CMap(INT_PTR /*nBlockSize*/ = 10) {}
  CMap(const CMap&) = delete;
  CMap& operator=(const CMap&) = delete;
  ~CMap() override {
    RemoveAll();
    delete[] m_pHashTable;
  }

  INT_PTR GetCount() const { return m_nCount; }
  INT_PTR GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
    UINT nHash;
    CAssoc* p = GetAssocAt(key, nHash);
    if (!p) return FALSE;
    rValue = p->value;
    return TRUE;
  }
  // The value of key, added default-constructed when missing.
  VALUE& operator[](ARG_KEY key) {
    UINT nHash;
    CAssoc* p = GetAssocAt(key, nHash);
    if (!p) p = NewAssoc(key, nHash);
    return p->value;
  }
  void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
  BOOL RemoveKey(ARG_KEY key) {
    if (!m_pHashTable) return FALSE;
    const UINT nHash = HashKey<ARG_KEY>(key);
    CAssoc** pp = &m_pHashTable[nHash % m_nHashTableSize];
    for (CAssoc* p = *pp; p; pp = &p->pNext, p = p->pNext) {
      if (p->nHashValue == nHash && CompareElements<KEY, std::remove_reference_t<ARG_KEY>>(&p->key, &key)) {
        *pp = p->pNext;
        delete p;
        --m_nCount;
        return TRUE;
      }
    }
    return FALSE;
  }
  void RemoveAll() {
    if (m_pHashTable) {
      for (UINT i = 0; i < m_nHashTableSize; ++i) {
        CAssoc* p = m_pHashTable[i];
        while (p) {
          CAssoc* next = p->pNext;
          delete p;
          p = next;
        }
        m_pHashTable[i] = nullptr;
      }
    }
    m_nCount = 0;
  }

  POSITION GetStartPosition() const { return m_nCount ? Pos(FirstFrom(0)) : nullptr; }
  void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
    if (!rNextPosition) AfxThrowInvalidArgException();
    CAssoc* p = reinterpret_cast<CAssoc*>(rNextPosition);
    rKey = p->key;
    rValue = p->value;
    CAssoc* next = p->pNext;
    if (!next) next = FirstFrom(p->nHashValue % m_nHashTableSize + 1);
    rNextPosition = Pos(next);
  }

  UINT GetHashTableSize() const { return m_nHashTableSize; }
  void InitHashTable(UINT nHashSize, BOOL /*bAllocNow*/ = TRUE) {
    if (nHashSize == 0) nHashSize = 17;
    Rehash(nHashSize);
  }

  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
      if (!m_nCount) return;
      for (UINT i = 0; i < m_nHashTableSize; ++i) {
        for (CAssoc* p = m_pHashTable[i]; p; p = p->pNext) {
          SerializeElements<KEY>(ar, &p->key, 1);
          SerializeElements<VALUE>(ar, &p->value, 1);
        }
      }
      return;
    }
    DWORD_PTR nCount = ar.ReadCount();
    ar.CheckCount(nCount, collections_detail::MinStoredSize<KEY>() + collections_detail::MinStoredSize<VALUE>());
    while (nCount--) {
      KEY newKey{};
      VALUE newValue{};
      SerializeElements<KEY>(ar, &newKey, 1);
      SerializeElements<VALUE>(ar, &newValue, 1);
      SetAt(newKey, newValue);
    }
  }

 private:
  static POSITION Pos(CAssoc* p) { return reinterpret_cast<POSITION>(p); }

  CAssoc* FirstFrom(UINT nBucket) const {
    for (UINT i = nBucket; i < m_nHashTableSize && m_pHashTable; ++i) {
      if (m_pHashTable[i]) return m_pHashTable[i];
    }
    return nullptr;
  }
  CAssoc* GetAssocAt(ARG_KEY key, UINT& nHash) const {
    nHash = HashKey<ARG_KEY>(key);
    if (!m_pHashTable) return nullptr;
    for (CAssoc* p = m_pHashTable[nHash % m_nHashTableSize]; p; p = p->pNext) {
      if (p->nHashValue == nHash && CompareElements<KEY, std::remove_reference_t<ARG_KEY>>(&p->key, &key)) return p;
    }
    return nullptr;
  }
  CAssoc* NewAssoc(ARG_KEY key, UINT nHash) {
    if (!m_pHashTable) {
      m_pHashTable = new CAssoc*[m_nHashTableSize]();
    } else if (static_cast<UINT>(m_nCount) >= m_nHashTableSize * 2u && m_nHashTableSize < (1u << 28)) {
      Rehash(m_nHashTableSize * 4 + 1);
    }
    CAssoc* p = new CAssoc{nullptr, nHash, KEY(key), VALUE()};
    CAssoc*& bucket = m_pHashTable[nHash % m_nHashTableSize];
    p->pNext = bucket;
    bucket = p;
    ++m_nCount;
    return p;
  }
  void Rehash(UINT nNewSize) {
    CAssoc** table = new CAssoc*[nNewSize]();
    if (m_pHashTable) {
      for (UINT i = 0; i < m_nHashTableSize; ++i) {
        CAssoc* p = m_pHashTable[i];
        while (p) {
          CAssoc* next = p->pNext;
          CAssoc*& bucket = table[p->nHashValue % nNewSize];
          p->pNext = bucket;
          bucket = p;
          p = next;
        }
      }
      delete[] m_pHashTable;
    }
    m_pHashTable = table;
    m_nHashTableSize = nNewSize;
  }

  CAssoc** m_pHashTable = nullptr;
  UINT m_nHashTableSize = 17;
  INT_PTR m_nCount = 0;
};

// ---------------------------------------------------------------- fixed maps

// WORD to untyped pointer; not serialisable.
class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
  DECLARE_DYNAMIC(CMapWordToPtr)
 public:
  explicit CMapWordToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

// Untyped pointer to WORD; not serialisable.
class CMapPtrToWord : public CMap<void*, void*, WORD, WORD> {
  DECLARE_DYNAMIC(CMapPtrToWord)
 public:
  explicit CMapPtrToWord(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

// Untyped pointer to untyped pointer; not serialisable.
class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
  DECLARE_DYNAMIC(CMapPtrToPtr)
 public:
  explicit CMapPtrToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

// WORD to object (not owned); stored as WORD key and object stream value.
class CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*> {
  DECLARE_SERIAL(CMapWordToOb)
 public:
  explicit CMapWordToOb(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

// String to untyped pointer; not serialisable.
class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*> {
  DECLARE_DYNAMIC(CMapStringToPtr)
 public:
  explicit CMapStringToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

// String to object (not owned).
class CMapStringToOb : public CMap<CString, LPCTSTR, CObject*, CObject*> {
  DECLARE_SERIAL(CMapStringToOb)
 public:
  explicit CMapStringToOb(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

// String to string.
class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR> {
  DECLARE_SERIAL(CMapStringToString)
 public:
  explicit CMapStringToString(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

// Map with typed pointer values (and keys) over one of the fixed maps.
template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS {
  using Base = BASE_CLASS;
  using BaseArgKey = typename BASE_CLASS::BASE_ARG_KEY;

 public:
  explicit CTypedPtrMap(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

  BOOL Lookup(BaseArgKey key, VALUE& rValue) const {
    typename Base::BASE_VALUE v{};
    if (!Base::Lookup(key, v)) return FALSE;
    rValue = static_cast<VALUE>(v);
    return TRUE;
  }
  VALUE& operator[](BaseArgKey key) { return reinterpret_cast<VALUE&>(Base::operator[](key)); }
  void SetAt(KEY key, VALUE newValue) { Base::SetAt(key, newValue); }
  BOOL RemoveKey(KEY key) { return Base::RemoveKey(key); }
  void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const {
    typename Base::BASE_KEY k{};
    typename Base::BASE_VALUE v{};
    Base::GetNextAssoc(rPosition, k, v);
    rKey = static_cast<KEY>(k);
    rValue = static_cast<VALUE>(v);
  }
};
