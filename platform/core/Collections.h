// Arrays and lists of the class library the suite was written against:
// CArray and CList templates, their typed-pointer wrappers and the fixed
// element classes (CObArray, CStringList, CDWordArray, ...). Maps are in
// platform/core/Map.h.
//
// Serialize writes what the class library writes: the element count
// (CArchive::WriteCount) followed by the elements through SerializeElements.
// SerializeElements is the customisation point: numbers, enums and plain
// structs are stored byte for byte (little-endian), CObject pointers through
// the object stream, and any type with CArchive << and >> operators (CString,
// your own) through them. Specialise it for a type that needs something
// else, before the collection is used:
//
//   template <> void SerializeElements<CNX_Entry>(CArchive& ar, CNX_Entry* p, INT_PTR n);
//
// Loading reads element by element and never allocates ahead of the data:
// a count that the rest of the file cannot hold is refused (endOfFile).
//
// Index and position errors (an index past the end, a null POSITION, the
// head of an empty list) throw CInvalidArgException.
#pragma once

#include <type_traits>
#include <vector>

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

// Opaque place in a list or map.
struct POSITION_;
using POSITION = POSITION_*;

// ---------------------------------------------------------------- helpers

namespace collections_detail {

template <class T>
constexpr bool kIsObjectPointer =
    std::is_pointer_v<T> && std::is_base_of_v<CObject, std::remove_cv_t<std::remove_pointer_t<T>>>;

template <class T>
constexpr bool kHasArchiveOperators = requires(CArchive& ar, T& t) {
  ar << t;
  ar >> t;
};

// Stored byte for byte.
template <class T>
constexpr bool kIsBitwise = std::is_arithmetic_v<T> || std::is_enum_v<T> ||
                            (!std::is_pointer_v<T> && !kHasArchiveOperators<T> && std::is_trivially_copyable_v<T>);

// Fewest bytes one element takes in an archive; bounds counts on loading.
template <class T>
constexpr UINT MinStoredSize() {
  if constexpr (kIsBitwise<T>) {
    return static_cast<UINT>(sizeof(T));
  } else if constexpr (kIsObjectPointer<T>) {
    return 2;
  } else {
    return 1;
  }
}

// Elements of a collection being loaded are added in steps of this many, so
// that a bogus count on a stream of unknown length allocates only as the
// data arrives.
constexpr INT_PTR kLoadStep = 4096;

}  // namespace collections_detail

template <class TYPE>
void SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount) {
  using namespace collections_detail;
  if (nCount <= 0) return;
  if constexpr (kIsBitwise<TYPE>) {
    const ULONGLONG nBytes = static_cast<ULONGLONG>(nCount) * sizeof(TYPE);
    if (nBytes > 0xFFFFFFFFu) AfxThrowNotSupportedException();
    if (ar.IsStoring()) {
      ar.Write(pElements, static_cast<UINT>(nBytes));
    } else {
      ar.EnsureRead(pElements, static_cast<UINT>(nBytes));
    }
  } else if constexpr (kIsObjectPointer<TYPE>) {
    using Pointee = std::remove_cv_t<std::remove_pointer_t<TYPE>>;
    for (INT_PTR i = 0; i < nCount; ++i) {
      if (ar.IsStoring()) {
        ar << static_cast<const CObject*>(pElements[i]);
      } else {
        const LONGLONG at = ar.GetOffset();
        CObject* pOb = ar.ReadObject(nullptr);
        Pointee* p = dynamic_cast<Pointee*>(pOb);
        if (pOb && !p) ar.ThrowArchiveException(CArchiveException::badClass, at);
        pElements[i] = p;
      }
    }
  } else if constexpr (std::is_pointer_v<TYPE>) {
    // A plain pointer means nothing in a file.
    AfxThrowNotSupportedException();
  } else if constexpr (kHasArchiveOperators<TYPE>) {
    for (INT_PTR i = 0; i < nCount; ++i) {
      if (ar.IsStoring()) {
        ar << pElements[i];
      } else {
        ar >> pElements[i];
      }
    }
  } else {
    AfxThrowNotSupportedException();
  }
}

template <class TYPE, class ARG_TYPE>
BOOL CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2) {
  return *pElement1 == *pElement2;
}

// ---------------------------------------------------------------- CArray

// Growable array of values.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  CArray() = default;
  CArray(const CArray& other) : CObject(), m_data(other.m_data) {}
  CArray& operator=(const CArray& other) {
    m_data = other.m_data;
    return *this;
  }
  ~CArray() override = default;

  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  BOOL IsEmpty() const { return m_data.empty(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  // nGrowBy is a reallocation hint of the class library; ignored.
  void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1) {
    (void)nGrowBy;
    if (nNewSize < 0) AfxThrowInvalidArgException();
    m_data.resize(static_cast<size_t>(nNewSize));
  }
  void FreeExtra() { m_data.shrink_to_fit(); }
  void RemoveAll() { m_data.clear(); }

  const TYPE& GetAt(INT_PTR nIndex) const { return m_data[Check(nIndex)]; }
  TYPE& GetAt(INT_PTR nIndex) { return m_data[Check(nIndex)]; }
  void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_data[Check(nIndex)] = newElement; }
  const TYPE& ElementAt(INT_PTR nIndex) const { return m_data[Check(nIndex)]; }
  TYPE& ElementAt(INT_PTR nIndex) { return m_data[Check(nIndex)]; }
  const TYPE& operator[](INT_PTR nIndex) const { return m_data[Check(nIndex)]; }
  TYPE& operator[](INT_PTR nIndex) { return m_data[Check(nIndex)]; }
  const TYPE* GetData() const { return m_data.data(); }
  TYPE* GetData() { return m_data.data(); }

  void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
    if (nIndex < 0) AfxThrowInvalidArgException();
    TYPE copy(newElement);  // newElement may live in this array
    if (nIndex >= GetSize()) m_data.resize(static_cast<size_t>(nIndex) + 1);
    m_data[static_cast<size_t>(nIndex)] = std::move(copy);
  }
  INT_PTR Add(ARG_TYPE newElement) {
    m_data.push_back(newElement);
    return GetSize() - 1;
  }
  // Index of the first appended element.
  INT_PTR Append(const CArray& src) {
    const INT_PTR nOldSize = GetSize();
    if (&src == this) {
      std::vector<TYPE> copy(src.m_data);
      m_data.insert(m_data.end(), copy.begin(), copy.end());
    } else {
      m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
    }
    return nOldSize;
  }
  void Copy(const CArray& src) {
    if (&src != this) m_data = src.m_data;
  }
  // Inserting past the end grows the array up to nIndex first.
  void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1) {
    if (nIndex < 0 || nCount < 0) AfxThrowInvalidArgException();
    if (nCount == 0) return;
    TYPE copy(newElement);
    if (nIndex > GetSize()) m_data.resize(static_cast<size_t>(nIndex));
    m_data.insert(m_data.begin() + nIndex, static_cast<size_t>(nCount), copy);
  }
  void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray) {
    if (!pNewArray || nStartIndex < 0) AfxThrowInvalidArgException();
    std::vector<TYPE> copy(pNewArray->m_data);
    if (nStartIndex > GetSize()) m_data.resize(static_cast<size_t>(nStartIndex));
    m_data.insert(m_data.begin() + nStartIndex, copy.begin(), copy.end());
  }
  void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) {
    if (nIndex < 0 || nCount < 0 || nIndex + nCount > GetSize()) AfxThrowInvalidArgException();
    m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
  }

  // Range-for over the elements.
  auto begin() { return m_data.begin(); }
  auto end() { return m_data.end(); }
  auto begin() const { return m_data.begin(); }
  auto end() const { return m_data.end(); }

  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
      SerializeElements<TYPE>(ar, m_data.data(), GetSize());
      return;
    }
    const DWORD_PTR nCount = ar.ReadCount();
    ar.CheckCount(nCount, collections_detail::MinStoredSize<TYPE>());
    m_data.clear();
    INT_PTR done = 0;
    const INT_PTR total = static_cast<INT_PTR>(nCount);
    while (done < total) {
      const INT_PTR step = total - done < collections_detail::kLoadStep ? total - done : collections_detail::kLoadStep;
      m_data.resize(static_cast<size_t>(done + step));
      SerializeElements<TYPE>(ar, m_data.data() + done, step);
      done += step;
    }
  }

 protected:
  size_t Check(INT_PTR nIndex) const {
    if (nIndex < 0 || nIndex >= GetSize()) AfxThrowInvalidArgException();
    return static_cast<size_t>(nIndex);
  }

  std::vector<TYPE> m_data;
};

// ---------------------------------------------------------------- CList

// Doubly linked list; a POSITION stays valid until its element is removed.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
  struct CNode {
    CNode* pNext;
    CNode* pPrev;
    TYPE data;
  };

 public:
  explicit CList(INT_PTR /*nBlockSize*/ = 10) {}
  CList(const CList&) = delete;
  CList& operator=(const CList&) = delete;
  ~CList() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_nCount; }
  INT_PTR GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  TYPE& GetHead() { return NonEmpty(m_pNodeHead)->data; }
  const TYPE& GetHead() const { return NonEmpty(m_pNodeHead)->data; }
  TYPE& GetTail() { return NonEmpty(m_pNodeTail)->data; }
  const TYPE& GetTail() const { return NonEmpty(m_pNodeTail)->data; }

  TYPE RemoveHead() {
    CNode* p = NonEmpty(m_pNodeHead);
    TYPE value = std::move(p->data);
    Unlink(p);
    return value;
  }
  TYPE RemoveTail() {
    CNode* p = NonEmpty(m_pNodeTail);
    TYPE value = std::move(p->data);
    Unlink(p);
    return value;
  }

  POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(Pos(m_pNodeHead), newElement); }
  POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(Pos(m_pNodeTail), newElement); }
  void AddHead(const CList* pNewList) {
    if (!pNewList) AfxThrowInvalidArgException();
    // Walk backwards so the block keeps its order; safe when pNewList == this.
    const INT_PTR n = pNewList->m_nCount;
    CNode* p = pNewList->m_pNodeTail;
    for (INT_PTR i = 0; i < n; ++i, p = p->pPrev) AddHead(p->data);
  }
  void AddTail(const CList* pNewList) {
    if (!pNewList) AfxThrowInvalidArgException();
    const INT_PTR n = pNewList->m_nCount;
    CNode* p = pNewList->m_pNodeHead;
    for (INT_PTR i = 0; i < n; ++i, p = p->pNext) AddTail(p->data);
  }
  void RemoveAll() {
    CNode* p = m_pNodeHead;
    while (p) {
      CNode* next = p->pNext;
      delete p;
      p = next;
    }
    m_pNodeHead = m_pNodeTail = nullptr;
    m_nCount = 0;
  }

  POSITION GetHeadPosition() const { return Pos(m_pNodeHead); }
  POSITION GetTailPosition() const { return Pos(m_pNodeTail); }
  TYPE& GetNext(POSITION& rPosition) {
    CNode* p = Node(rPosition);
    rPosition = Pos(p->pNext);
    return p->data;
  }
  const TYPE& GetNext(POSITION& rPosition) const {
    CNode* p = Node(rPosition);
    rPosition = Pos(p->pNext);
    return p->data;
  }
  TYPE& GetPrev(POSITION& rPosition) {
    CNode* p = Node(rPosition);
    rPosition = Pos(p->pPrev);
    return p->data;
  }
  const TYPE& GetPrev(POSITION& rPosition) const {
    CNode* p = Node(rPosition);
    rPosition = Pos(p->pPrev);
    return p->data;
  }
  TYPE& GetAt(POSITION position) { return Node(position)->data; }
  const TYPE& GetAt(POSITION position) const { return Node(position)->data; }
  void SetAt(POSITION pos, ARG_TYPE newElement) { Node(pos)->data = newElement; }
  void RemoveAt(POSITION position) { Unlink(Node(position)); }

  // A null position inserts at the head (InsertBefore) or tail (InsertAfter).
  POSITION InsertBefore(POSITION position, ARG_TYPE newElement) {
    CNode* next = position ? Node(position) : m_pNodeHead;
    CNode* p = new CNode{next, next ? next->pPrev : nullptr, TYPE(newElement)};
    if (!next) p->pPrev = m_pNodeTail;
    Link(p);
    return Pos(p);
  }
  POSITION InsertAfter(POSITION position, ARG_TYPE newElement) {
    CNode* prev = position ? Node(position) : m_pNodeTail;
    CNode* p = new CNode{prev ? prev->pNext : nullptr, prev, TYPE(newElement)};
    if (!prev) p->pNext = m_pNodeHead;
    Link(p);
    return Pos(p);
  }

  // First element equal to searchValue after startAfter (from the head when null).
  POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
    CNode* p = startAfter ? Node(startAfter)->pNext : m_pNodeHead;
    for (; p; p = p->pNext) {
      if (CompareElements<TYPE, TYPE>(&p->data, &searchValue)) return Pos(p);
    }
    return nullptr;
  }
  // Position of the nIndex-th element, or null when out of range.
  POSITION FindIndex(INT_PTR nIndex) const {
    if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
    CNode* p = m_pNodeHead;
    while (nIndex--) p = p->pNext;
    return Pos(p);
  }

  // Range-for over the elements.
  template <class NodeT, class Ref>
  class Iter {
   public:
    explicit Iter(NodeT* p) : m_p(p) {}
    Ref operator*() const { return m_p->data; }
    Iter& operator++() {
      m_p = m_p->pNext;
      return *this;
    }
    bool operator!=(const Iter& o) const { return m_p != o.m_p; }

   private:
    NodeT* m_p;
  };
  Iter<CNode, TYPE&> begin() { return Iter<CNode, TYPE&>(m_pNodeHead); }
  Iter<CNode, TYPE&> end() { return Iter<CNode, TYPE&>(nullptr); }
  Iter<const CNode, const TYPE&> begin() const { return Iter<const CNode, const TYPE&>(m_pNodeHead); }
  Iter<const CNode, const TYPE&> end() const { return Iter<const CNode, const TYPE&>(nullptr); }

  // Loading appends to what the list holds.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
      for (CNode* p = m_pNodeHead; p; p = p->pNext) SerializeElements<TYPE>(ar, &p->data, 1);
      return;
    }
    DWORD_PTR nCount = ar.ReadCount();
    ar.CheckCount(nCount, collections_detail::MinStoredSize<TYPE>());
    while (nCount--) {
      TYPE newData{};
      SerializeElements<TYPE>(ar, &newData, 1);
      AddTail(newData);
    }
  }

 private:
  static POSITION Pos(CNode* p) { return reinterpret_cast<POSITION>(p); }
  static CNode* Node(POSITION pos) {
    if (!pos) AfxThrowInvalidArgException();
    return reinterpret_cast<CNode*>(pos);
  }
  static CNode* NonEmpty(CNode* p) {
    if (!p) AfxThrowInvalidArgException();
    return p;
  }
  // p->pPrev and p->pNext are set; hook p in between them.
  void Link(CNode* p) {
    if (p->pPrev) {
      p->pPrev->pNext = p;
    } else {
      m_pNodeHead = p;
    }
    if (p->pNext) {
      p->pNext->pPrev = p;
    } else {
      m_pNodeTail = p;
    }
    ++m_nCount;
  }
  void Unlink(CNode* p) {
    if (p->pPrev) {
      p->pPrev->pNext = p->pNext;
    } else {
      m_pNodeHead = p->pNext;
    }
    if (p->pNext) {
      p->pNext->pPrev = p->pPrev;
    } else {
      m_pNodeTail = p->pPrev;
    }
    --m_nCount;
    delete p;
  }

  CNode* m_pNodeHead = nullptr;
  CNode* m_pNodeTail = nullptr;
  INT_PTR m_nCount = 0;
};

// ---------------------------------------------------------------- fixed classes

// Bytes, stored raw.
class CByteArray : public CArray<BYTE, BYTE> {
  DECLARE_SERIAL(CByteArray)
};

// 16-bit words, stored raw little-endian.
class CWordArray : public CArray<WORD, WORD> {
  DECLARE_SERIAL(CWordArray)
};

// 32-bit words, stored raw little-endian.
class CDWordArray : public CArray<DWORD, DWORD> {
  DECLARE_SERIAL(CDWordArray)
};

// Unsigned ints; not serialisable (the class library never stored them).
class CUIntArray : public CArray<UINT, UINT> {
  DECLARE_DYNAMIC(CUIntArray)
};

// Untyped pointers; not serialisable.
class CPtrArray : public CArray<void*, void*> {
  DECLARE_DYNAMIC(CPtrArray)
};

// Object pointers (not owned), stored through the object stream.
class CObArray : public CArray<CObject*, CObject*> {
  DECLARE_SERIAL(CObArray)
};

// Strings, stored one by one.
class CStringArray : public CArray<CString, const CString&> {
  DECLARE_SERIAL(CStringArray)
};

// Object pointers (not owned), stored through the object stream.
class CObList : public CList<CObject*, CObject*> {
  DECLARE_SERIAL(CObList)
 public:
  explicit CObList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

// Untyped pointers; not serialisable.
class CPtrList : public CList<void*, void*> {
  DECLARE_DYNAMIC(CPtrList)
 public:
  explicit CPtrList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

// Strings, stored one by one.
class CStringList : public CList<CString, const CString&> {
  DECLARE_SERIAL(CStringList)
 public:
  explicit CStringList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

// ---------------------------------------------------------------- typed pointers

// Array of TYPE pointers over CObArray or CPtrArray. TYPE's CObject (if any)
// must be its first base: references to elements alias the base's slots.
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
  using Base = BASE_CLASS;

 public:
  TYPE GetAt(INT_PTR nIndex) const { return static_cast<TYPE>(Base::GetAt(nIndex)); }
  TYPE& ElementAt(INT_PTR nIndex) { return reinterpret_cast<TYPE&>(Base::ElementAt(nIndex)); }
  void SetAt(INT_PTR nIndex, TYPE ptr) { Base::SetAt(nIndex, ptr); }
  void SetAtGrow(INT_PTR nIndex, TYPE newElement) { Base::SetAtGrow(nIndex, newElement); }
  INT_PTR Add(TYPE newElement) { return Base::Add(newElement); }
  INT_PTR Append(const CTypedPtrArray& src) { return Base::Append(src); }
  void Copy(const CTypedPtrArray& src) { Base::Copy(src); }
  void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1) { Base::InsertAt(nIndex, newElement, nCount); }
  void InsertAt(INT_PTR nStartIndex, CTypedPtrArray* pNewArray) { Base::InsertAt(nStartIndex, pNewArray); }
  TYPE* GetData() { return reinterpret_cast<TYPE*>(Base::GetData()); }
  const TYPE* GetData() const { return reinterpret_cast<const TYPE*>(Base::GetData()); }
  TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
  TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
  TYPE* begin() { return GetData(); }
  TYPE* end() { return GetData() + Base::GetSize(); }
  const TYPE* begin() const { return GetData(); }
  const TYPE* end() const { return GetData() + Base::GetSize(); }
};

// List of TYPE pointers over CObList or CPtrList.
template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS {
  using Base = BASE_CLASS;

 public:
  explicit CTypedPtrList(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

  TYPE& GetHead() { return reinterpret_cast<TYPE&>(Base::GetHead()); }
  TYPE GetHead() const { return static_cast<TYPE>(Base::GetHead()); }
  TYPE& GetTail() { return reinterpret_cast<TYPE&>(Base::GetTail()); }
  TYPE GetTail() const { return static_cast<TYPE>(Base::GetTail()); }
  TYPE RemoveHead() { return static_cast<TYPE>(Base::RemoveHead()); }
  TYPE RemoveTail() { return static_cast<TYPE>(Base::RemoveTail()); }
  TYPE& GetNext(POSITION& rPosition) { return reinterpret_cast<TYPE&>(Base::GetNext(rPosition)); }
  TYPE GetNext(POSITION& rPosition) const { return static_cast<TYPE>(Base::GetNext(rPosition)); }
  TYPE& GetPrev(POSITION& rPosition) { return reinterpret_cast<TYPE&>(Base::GetPrev(rPosition)); }
  TYPE GetPrev(POSITION& rPosition) const { return static_cast<TYPE>(Base::GetPrev(rPosition)); }
  TYPE& GetAt(POSITION position) { return reinterpret_cast<TYPE&>(Base::GetAt(position)); }
  TYPE GetAt(POSITION position) const { return static_cast<TYPE>(Base::GetAt(position)); }
  void SetAt(POSITION pos, TYPE newElement) { Base::SetAt(pos, newElement); }
  POSITION AddHead(TYPE newElement) { return Base::AddHead(newElement); }
  POSITION AddTail(TYPE newElement) { return Base::AddTail(newElement); }
  void AddHead(CTypedPtrList* pNewList) { Base::AddHead(pNewList); }
  void AddTail(CTypedPtrList* pNewList) { Base::AddTail(pNewList); }
  POSITION InsertBefore(POSITION position, TYPE newElement) { return Base::InsertBefore(position, newElement); }
  POSITION InsertAfter(POSITION position, TYPE newElement) { return Base::InsertAfter(position, newElement); }
  POSITION Find(TYPE searchValue, POSITION startAfter = nullptr) const { return Base::Find(searchValue, startAfter); }
};
