#include "engine/service/ServiceActivation.h"

#include <cstdlib>
#include <cstring>

#include "engine/service/AlarmClient.h"
#include "engine/service/DefinedDataClient.h"
#include "engine/service/DeviceClient.h"
#include "engine/service/EngineConfigurationClient.h"
#include "engine/service/PassThruClient.h"
#include "engine/service/RoutingViewClient.h"
#include "engine/service/SalvoClient.h"
#include "platform/core/Trace.h"

using routerservice::ServiceInterface;

namespace {

template <class C>
HRESULT OpenObject(const std::string& host, unsigned port, IUnknown** object) {
  auto* created = new C();
  const HRESULT hr = created->Open(host, port);
  if (FAILED(hr)) {
    created->Release();
    return hr;
  }
  *object = created;
  return S_OK;
}

}  // namespace

bool GetRouterServiceAddress(std::string& host, unsigned& port) {
  const char* value = std::getenv("VT_ROUTER_SERVICE");
  if (!value) return false;
  const char* colon = std::strrchr(value, ':');
  if (!colon || colon == value) return false;
  char* end = nullptr;
  const long n = std::strtol(colon + 1, &end, 10);
  if (end == colon + 1 || *end || n < 1 || n > 65535) return false;
  host.assign(value, colon);
  port = static_cast<unsigned>(n);
  return true;
}

HRESULT CreateServiceObject(LPCSTR progId, IUnknown** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  ServiceInterface iface;
  if (!progId || !routerservice::InterfaceOfProgId(progId, iface)) {
    TraceChannel("routerservice", "no router-service object has the ProgID \"%s\"\n", progId ? progId : "");
    return routerservice::kServiceUnknownProgId;
  }
  std::string host;
  unsigned port = 0;
  if (!GetRouterServiceAddress(host, port)) {
    TraceChannel("routerservice", "%s: VT_ROUTER_SERVICE gives no address of the router service\n", progId);
    return routerservice::kServiceNoAddress;
  }
  HRESULT hr = E_FAIL;
  switch (iface) {
    case ServiceInterface::kEngineConfiguration:
      hr = OpenObject<routerservice::CEngineConfigurationClient>(host, port, object);
      break;
    case ServiceInterface::kRoutingView: hr = OpenObject<routerservice::CRoutingViewClient>(host, port, object); break;
    case ServiceInterface::kSalvo: hr = OpenObject<routerservice::CSalvoClient>(host, port, object); break;
    case ServiceInterface::kDefinedData: hr = OpenObject<routerservice::CDefinedDataClient>(host, port, object); break;
    case ServiceInterface::kAlarm: hr = OpenObject<routerservice::CAlarmClient>(host, port, object); break;
    case ServiceInterface::kPassThru: hr = OpenObject<routerservice::CPassThruClient>(host, port, object); break;
    case ServiceInterface::kDevice: hr = OpenObject<routerservice::CDeviceClient>(host, port, object); break;
  }
  if (FAILED(hr))
    TraceChannel("routerservice", "%s: no object from the router service at %s:%u (0x%08X)\n", progId, host.c_str(),
                 port, static_cast<unsigned>(hr));
  return hr;
}
