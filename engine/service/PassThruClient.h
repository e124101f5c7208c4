// CPassThruClient: the pass-through object ("Ormisto.PassThru"),
// as the router service's clients reach it: it has no operation.
#pragma once

#include "common/RouterServiceInterfaces.h"
#include "engine/service/ServiceObject.h"

namespace routerservice {

class CPassThruClient : public CServiceObject<IPassThru> {
 protected:
  ServiceInterface Interface() const override { return ServiceInterface::kPassThru; }
};

}  // namespace routerservice
