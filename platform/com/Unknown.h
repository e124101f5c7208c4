// IUnknown: the base of every component object interface: a reference
// count, and the object frees itself (and whatever it holds, a connection
// for instance) when the last reference is released. CComPtr keeps one
// reference for as long as it lives.
#pragma once

#include <utility>

#include "platform/core/WinTypes.h"

struct IUnknown {
  virtual ULONG AddRef() = 0;
  // The count left; the object is gone when it is 0.
  virtual ULONG Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};

template <class T>
class CComPtr {
 public:
  CComPtr() = default;
  // Takes over a reference the caller already holds.
  static CComPtr Attach(T* p) {
    CComPtr ptr;
    ptr.m_p = p;
    return ptr;
  }
  CComPtr(const CComPtr& other) : m_p(other.m_p) {
    if (m_p) m_p->AddRef();
  }
  CComPtr(CComPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
  CComPtr& operator=(CComPtr other) noexcept {
    std::swap(m_p, other.m_p);
    return *this;
  }
  ~CComPtr() { Release(); }

  void Release() {
    if (m_p) std::exchange(m_p, nullptr)->Release();
  }
  // Where a creation function stores a new reference (the old one is let go).
  T** operator&() {
    Release();
    return &m_p;
  }
  T* operator->() const { return m_p; }
  T* get() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }

 private:
  T* m_p = nullptr;
};
