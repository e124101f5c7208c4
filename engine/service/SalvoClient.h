// CSalvoClient: the salvo object ("Ormisto.Salvo"),
// as the router service's clients reach it: each operation goes to the service over the
// object's own connection.
#pragma once

#include "common/RouterServiceInterfaces.h"
#include "engine/service/ServiceObject.h"

namespace routerservice {

class CSalvoClient : public CServiceObject<ISalvo> {
 public:
  HRESULT SetConfiguration(LONG configuration) override;
  HRESULT ReadSalvos(VARIANT* ids, VARIANT* names, VARIANT* crosspointSalvos, VARIANT* levels, VARIANT* destinations,
                     VARIANT* sources) override;
  HRESULT WriteSalvos(const VARIANT& ids, const VARIANT& names, const VARIANT& crosspointSalvos, const VARIANT& levels,
                      const VARIANT& destinations, const VARIANT& sources) override;

 protected:
  ServiceInterface Interface() const override { return ServiceInterface::kSalvo; }
};

}  // namespace routerservice
