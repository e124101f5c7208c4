// CreateServiceObject: creates a router-service object by its ProgID
// ("Ormisto.Device", ...; common/RouterServiceInterfaces.h lists them), as
// COM activation by ProgID did. The service is the process listening at the
// address in the environment variable VT_ROUTER_SERVICE: a socket path, or
// "host:PORT" for a service reached over TCP; unset, the service's own socket
// in the user's runtime folder (ServiceSecret.h). Each object gets its own connection, which the service keeps the object's
// configuration and current view with, and which closes when the object's
// last reference is released.
//
// Failures, with no object made: kServiceNoAddress (a malformed address or
// no runtime folder of the user's own), kServiceUnreachable (the
// connection was refused),
// kServiceNoAnswer (the service did not greet back within a minute of
// program time), kServiceUnknownProgId (no such ProgID), kServiceNotAllowed
// (the service refused a client without its secret), E_NOINTERFACE (the
// object does not have the asked interface), E_POINTER (no out pointer).
#pragma once

#include <string>

#include "common/RouterServiceInterfaces.h"
#include "engine/service/ServiceSocket.h"

// Where the service is (VT_ROUTER_SERVICE, else its own socket); false when
// the variable is malformed or there is no safe folder for the socket.
bool GetRouterServiceEndpoint(routerservice::ServiceEndpoint& at);
// The TCP address in VT_ROUTER_SERVICE; false when it is unset, malformed,
// or a socket.
bool GetRouterServiceAddress(std::string& host, unsigned& port);

HRESULT CreateServiceObject(LPCSTR progId, IUnknown** object);

// The same, for the interface the caller wants.
template <class T>
HRESULT CreateServiceObject(LPCSTR progId, T** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  IUnknown* unknown = nullptr;
  const HRESULT hr = CreateServiceObject(progId, &unknown);
  if (FAILED(hr)) return hr;
  T* typed = dynamic_cast<T*>(unknown);
  if (!typed) {
    unknown->Release();
    return E_NOINTERFACE;
  }
  *object = typed;
  return S_OK;
}
