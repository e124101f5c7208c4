/*
 * Keeps the list of class records through which objects are type-checked, created by name and read
 * back from an archive. AFX_CLASSINIT appends a record's pointer to one locked list; FromName
 * scans it, and both creation by name and Load go through that lookup. Store and Load mirror each
 * other, so a change to the field order or widths in one must be made in the other. CObject's new
 * and delete pick the small-object heap or the global allocator by size.
 */
#include "platform/core/Object.h"

#include <cstring>
#include <mutex>
#include <vector>

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/ObjectHeap.h"

// Under AddressSanitizer every object keeps its own allocation, so that a
// use after free or an overrun of one is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define VT_OBJECT_HEAP 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VT_OBJECT_HEAP 0
#endif
#endif
#ifndef VT_OBJECT_HEAP
#define VT_OBJECT_HEAP 1
#endif

namespace {

// The by-name registry. Built while statics initialise and read afterwards;
// the lock covers classes of libraries loaded later.
struct ClassRegistry {
  std::mutex lock;
  std::vector<CRuntimeClass*> classes;
};

ClassRegistry& Classes() {
  // Built on first call, so a registration from any source file's statics finds it ready whatever
  // order those files initialise in.
  static ClassRegistry registry;
  return registry;
}

// Longest class name accepted from an archive.
constexpr WORD kMaxClassNameLength = 255;

}  // namespace

// The null base ends the walk in IsDerivedFrom.
CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr};
static const AFX_CLASSINIT _init_CObject(&CObject::classCObject);

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) {
  ClassRegistry& r = Classes();
  std::lock_guard<std::mutex> guard(r.lock);
  r.classes.push_back(pNewClass);
}

CObject* CRuntimeClass::CreateObject() const {
  return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  if (!pBaseClass) return FALSE;
  for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass) {
    if (p == pBaseClass) return TRUE;
  }
  return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
  if (!lpszClassName) return nullptr;
  ClassRegistry& r = Classes();
  std::lock_guard<std::mutex> guard(r.lock);
  // With duplicate names the class registered first wins.
  for (CRuntimeClass* p : r.classes) {
    if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0) return p;
  }
  return nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
  CRuntimeClass* p = FromName(lpszClassName);
  return p ? p->CreateObject() : nullptr;
}

void CRuntimeClass::Store(CArchive& ar) const {
  const size_t len = std::strlen(m_lpszClassName);
  // Checked before the first write, so a refused name leaves no partial record.
  if (len > kMaxClassNameLength) AfxThrowNotSupportedException();
  // Only the low 16 bits are stored: 0x80000003, a versionable schema 3, is written as 3.
  ar << static_cast<WORD>(m_wSchema);
  ar << static_cast<WORD>(len);
  ar.Write(m_lpszClassName, static_cast<UINT>(len));
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum) {
  WORD wSchema = 0;
  WORD nLen = 0;
  ar >> wSchema;
  // Taken before the length is read, so the exception carries the position of the length field.
  const LONGLONG nameOffset = ar.GetOffset();
  ar >> nLen;
  if (nLen > kMaxClassNameLength) ar.ThrowArchiveException(CArchiveException::badClass, nameOffset);
  char name[kMaxClassNameLength + 1];
  ar.EnsureRead(name, nLen);
  name[nLen] = '\0';
  if (pwSchemaNum) *pwSchemaNum = wSchema;
  // A name with an embedded '\0' is not any class's name.
  if (std::strlen(name) != nLen) return nullptr;
  return FromName(name);
}

void* CObject::operator new(size_t nSize) {
#if VT_OBJECT_HEAP
  if (nSize <= CObjectHeap::kMaxSize) return CObjectHeap::Process().Allocate(nSize);
#endif
  return ::operator new(nSize);
}

void CObject::operator delete(void* p, [[maybe_unused]] size_t nSize) noexcept {
#if VT_OBJECT_HEAP
  // Must be the same test as in operator new, or a block would go back to the wrong allocator.
  if (nSize <= CObjectHeap::kMaxSize) {
    CObjectHeap::Process().Free(p, nSize);
    return;
  }
#endif
  ::operator delete(p);
}

CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

void CObject::Serialize(CArchive& /*ar*/) {}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
  return GetRuntimeClass()->IsDerivedFrom(pClass);
}

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->IsSerializable(); }
