// CServiceObject<I>: what the seven client objects of the router service
// share: the reference count (the last Release closes the connection and
// frees the object), the connection, and Invoke, which turns an interface
// call into a call of the operation table and its answer back into the
// caller's out columns.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/service/ServiceConnection.h"
#include "platform/com/ComError.h"
#include "platform/com/Unknown.h"

namespace routerservice {

// One argument of an interface call as the caller passed it.
struct CallArg {
  enum Type { kInt, kText, kIn, kOut };
  Type type;
  LONG number = 0;
  LPCSTR text = nullptr;
  const VARIANT* in = nullptr;
  VARIANT* out = nullptr;

  CallArg(LONG n) : type(kInt), number(n) {}                  // NOLINT(google-explicit-constructor)
  CallArg(LPCSTR s) : type(kText), text(s) {}                 // NOLINT(google-explicit-constructor)
  CallArg(const VARIANT& v) : type(kIn), in(&v) {}            // NOLINT(google-explicit-constructor)
  CallArg(VARIANT* v) : type(kOut), out(v) {}                 // NOLINT(google-explicit-constructor)
};

// Runs op with the caller's arguments over the connection; S_OK, or throws
// CComError (E_INVALIDARG for a column that is not a one-dimensional array
// of the operation's kind, E_POINTER for a missing out column).
HRESULT InvokeOperation(CServiceConnection& connection, ServiceInterface iface, const char* name,
                        const std::vector<CallArg>& args);

// The arguments of a wide table passed as one list of columns.
void AppendColumns(std::vector<CallArg>& args, const VARIANT* columns, int count);
void AppendColumns(std::vector<CallArg>& args, VARIANT* columns, int count);

template <class I>
class CServiceObject : public I {
 public:
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  // Connects the new object; a failure code leaves it unusable.
  HRESULT Open(const ServiceEndpoint& at) { return m_connection.Open(at, Interface()); }

 protected:
  CServiceObject() = default;
  ~CServiceObject() override { m_connection.Close(); }

  virtual ServiceInterface Interface() const = 0;
  HRESULT Invoke(const char* name, std::vector<CallArg> args) {
    return InvokeOperation(m_connection, Interface(), name, args);
  }

 private:
  ULONG m_refs = 1;
  CServiceConnection m_connection;
};

}  // namespace routerservice
