// CObject and CRuntimeClass: the root of the suite's model classes, with
// run-time type checks, creation by class name and archive serialisation.
//
// A class declares DECLARE_DYNAMIC (type checks), DECLARE_DYNCREATE (also
// creatable by name) or DECLARE_SERIAL (also readable from an archive) in
// its body and the matching IMPLEMENT_ macro in one source file:
//
//   class CNX_Thing : public CObject {
//     DECLARE_SERIAL(CNX_Thing)
//    public:
//     void Serialize(CArchive& ar) override;
//   };
//   IMPLEMENT_SERIAL(CNX_Thing, CObject, 1)
//
// Classes register themselves by name when their source file's statics are
// initialised. A class that lives in a static library and is only ever
// created from an archive must be referenced somewhere (RUNTIME_CLASS of it
// is enough) or the linker drops its object file and the name is unknown.
#pragma once

#include <new>

#include "platform/core/WinTypes.h"

class CObject;
class CArchive;

// Or-ed into an IMPLEMENT_SERIAL schema: the class reads every stored schema
// itself (it asks the archive with GetObjectSchema) instead of the archive
// refusing a schema that differs from the current one.
#define VERSIONABLE_SCHEMA (0x80000000u)

// Run-time description of one class.
struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;  // 0xFFFF: not serialisable
  CObject* (*m_pfnCreateObject)();
  CRuntimeClass* m_pBaseClass;

  // New default-constructed instance, or nullptr when the class cannot be
  // created dynamically.
  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
  BOOL IsSerializable() const { return (m_wSchema & 0xFFFF) != 0xFFFF; }

  // Registered class of that name, or nullptr.
  static CRuntimeClass* FromName(LPCSTR lpszClassName);
  static CObject* CreateObject(LPCSTR lpszClassName);

  // The class record of the object stream: schema, name length, name.
  void Store(CArchive& ar) const;
  // Reads a class record and returns the registered class, or nullptr when
  // the name is not registered; *pwSchemaNum gets the stored schema.
  static CRuntimeClass* Load(CArchive& ar, UINT* pwSchemaNum);
};

// Adds a class to the by-name registry (used by the IMPLEMENT_ macros).
struct AFX_CLASSINIT {
  explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// Root of every serialisable model class.
class CObject {
 public:
  static CRuntimeClass classCObject;

  virtual ~CObject() = default;
  virtual CRuntimeClass* GetRuntimeClass() const;
  virtual void Serialize(CArchive& ar);
  // Debug consistency check; the release layer checks nothing.
  virtual void AssertValid() const {}

  BOOL IsKindOf(const CRuntimeClass* pClass) const;
  BOOL IsSerializable() const;

  // Small objects come from the process's small-object heap (ObjectHeap.h):
  // a loaded model is mostly small records. Deleting through any base finds
  // the right pool, as the destructor is virtual and passes the real size.
  static void* operator new(size_t nSize);
  static void operator delete(void* p, size_t nSize) noexcept;
  static void* operator new(size_t nSize, std::align_val_t al) { return ::operator new(nSize, al); }
  // The global call is the unsized one: clang declares the sized global
  // forms only with -fsized-deallocation, and they free the same way.
  static void operator delete(void* p, size_t /*nSize*/, std::align_val_t al) noexcept {
    ::operator delete(p, al);
  }
  static void* operator new(size_t, void* p) noexcept { return p; }
  static void operator delete(void*, void*) noexcept {}

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

// Reads one object of (a class derived from) pClass from the archive; the
// DECLARE_SERIAL extraction operator goes through here.
CObject* AfxReadObject(CArchive& ar, const CRuntimeClass* pClass);

#define DECLARE_DYNAMIC(class_name)               \
 public:                                          \
  static CRuntimeClass class##class_name;         \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
 public:                              \
  static CObject* CreateObject();

#define DECLARE_SERIAL(class_name)                                   \
  DECLARE_DYNCREATE(class_name)                                      \
 public:                                                             \
  friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, wSchema, pfnNew)  \
  CRuntimeClass class_name::class##class_name = {                              \
      #class_name, static_cast<int>(sizeof(class_name)), (wSchema), (pfnNew),  \
      RUNTIME_CLASS(base_class_name)};                                         \
  static const AFX_CLASSINIT _init_##class_name(&class_name::class##class_name); \
  CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                   \
  CObject* class_name::CreateObject() { return new class_name; }          \
  IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, 0xFFFF, &class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                      \
  CObject* class_name::CreateObject() { return new class_name; }                   \
  IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, (wSchema), &class_name::CreateObject) \
  CArchive& operator>>(CArchive& ar, class_name*& pOb) {                           \
    pOb = static_cast<class_name*>(AfxReadObject(ar, RUNTIME_CLASS(class_name)));  \
    return ar;                                                                     \
  }

// Checked downcast: nullptr when pObject is not of that class.
template <class T>
T* DYNAMIC_DOWNCAST_(const CRuntimeClass* pClass, CObject* pObject) {
  return pObject && pObject->IsKindOf(pClass) ? static_cast<T*>(pObject) : nullptr;
}
#define DYNAMIC_DOWNCAST(class_name, object) \
  DYNAMIC_DOWNCAST_<class_name>(RUNTIME_CLASS(class_name), (object))
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))
