// CEngineConfigurationClient: the engine configuration object ("Ormisto.EngineConfiguration"),
// as the router service's clients reach it: each operation goes to the service over the
// object's own connection.
#pragma once

#include "common/RouterServiceInterfaces.h"
#include "engine/service/ServiceObject.h"

namespace routerservice {

class CEngineConfigurationClient : public CServiceObject<IEngineConfiguration> {
 public:
  HRESULT SetApplicationName(LPCSTR name) override;
  HRESULT PrepareSave() override;
  HRESULT ReadConfigurations(VARIANT* ids, VARIANT* names, VARIANT* firstTexts, VARIANT* levelCounts,
                             VARIANT* secondTexts) override;
  HRESULT AddConfigurations(VARIANT* ids, const VARIANT& names, const VARIANT& firstTexts, const VARIANT& levelCounts,
                            const VARIANT& firstIntegers, const VARIANT& secondTexts,
                            const VARIANT& secondIntegers) override;
  HRESULT OpenConfiguration(LONG configuration) override;
  HRESULT ReportConfigurationEvent(LONG configuration, LONG view, LONG code, LPCSTR text) override;

 protected:
  ServiceInterface Interface() const override { return ServiceInterface::kEngineConfiguration; }
};

}  // namespace routerservice
