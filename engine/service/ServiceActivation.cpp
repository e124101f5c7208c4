/*
 * Turns a ProgID into a connected client object. CreateServiceObject resolves the ProgID to an
 * interface, finds the service's endpoint from the environment or the default socket, and has
 * OpenObject construct and open the matching client class. The refusal text is cleared at the
 * start, so after a failure it describes this attempt or is empty.
 */
#include "engine/service/ServiceActivation.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/service/AlarmClient.h"
#include "engine/service/DefinedDataClient.h"
#include "engine/service/DeviceClient.h"
#include "engine/service/EngineConfigurationClient.h"
#include "engine/service/PassThruClient.h"
#include "engine/service/RoutingViewClient.h"
#include "engine/service/SalvoClient.h"
#include "engine/service/ServiceConnection.h"
#include "engine/service/ServiceSecret.h"
#include "platform/core/Trace.h"

using routerservice::ServiceInterface;

namespace {

// Gives the caller the reference the new object starts with. When Open fails, that reference is
// released here and *object is left as it was, which CreateServiceObject has already set to null.
template <class C>
HRESULT OpenObject(const routerservice::ServiceEndpoint& at, IUnknown** object) {
  auto* created = new C();
  const HRESULT hr = created->Open(at);
  if (FAILED(hr)) {
    created->Release();
    return hr;
  }
  *object = created;
  return S_OK;
}

}  // namespace

// An empty variable counts as unset. A malformed one fails and does not fall back to the default
// socket, so a typing error cannot lead to a different service.
bool GetRouterServiceEndpoint(routerservice::ServiceEndpoint& at) {
  const char* value = std::getenv("VT_ROUTER_SERVICE");
  if (!value || !*value) {
    at = routerservice::ServiceEndpoint();
    at.socketPath = routerservice::DefaultServiceSocketPath();
    return !at.socketPath.empty();
  }
  return routerservice::ParseServiceAddress(value, at);
}

// host and port are written on success alone; a socket endpoint gives false even though it parses.
bool GetRouterServiceAddress(std::string& host, unsigned& port) {
  const char* value = std::getenv("VT_ROUTER_SERVICE");
  routerservice::ServiceEndpoint at;
  if (!value || !routerservice::ParseServiceAddress(value, at) || !at.Tcp()) return false;
  host = at.host;
  port = at.port;
  return true;
}

HRESULT CreateServiceObject(LPCSTR progId, IUnknown** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  routerservice::SetServiceRefusal(std::string());
  ServiceInterface iface;
  if (!progId || !routerservice::InterfaceOfProgId(progId, iface)) {
    TraceChannel("routerservice", "no router-service object has the ProgID \"%s\"\n", progId ? progId : "");
    return routerservice::kServiceUnknownProgId;
  }
  routerservice::ServiceEndpoint at;
  if (!GetRouterServiceEndpoint(at)) {
    TraceChannel("routerservice", "%s: VT_ROUTER_SERVICE gives no address of the router service\n", progId);
    routerservice::SetServiceRefusal("VT_ROUTER_SERVICE gives no address of the router service.");
    return routerservice::kServiceNoAddress;
  }
  // E_FAIL stands for an interface without a case below, so a new ServiceInterface value needs its
  // client class added here.
  HRESULT hr = E_FAIL;
  switch (iface) {
    case ServiceInterface::kEngineConfiguration:
      hr = OpenObject<routerservice::CEngineConfigurationClient>(at, object);
      break;
    case ServiceInterface::kRoutingView: hr = OpenObject<routerservice::CRoutingViewClient>(at, object); break;
    case ServiceInterface::kSalvo: hr = OpenObject<routerservice::CSalvoClient>(at, object); break;
    case ServiceInterface::kDefinedData: hr = OpenObject<routerservice::CDefinedDataClient>(at, object); break;
    case ServiceInterface::kAlarm: hr = OpenObject<routerservice::CAlarmClient>(at, object); break;
    case ServiceInterface::kPassThru: hr = OpenObject<routerservice::CPassThruClient>(at, object); break;
    case ServiceInterface::kDevice: hr = OpenObject<routerservice::CDeviceClient>(at, object); break;
  }
  if (FAILED(hr))
    TraceChannel("routerservice", "%s: no object from the router service at %s (0x%08X)\n", progId,
                 at.Text().c_str(), static_cast<unsigned>(hr));
  return hr;
}
