// CAlarmClient: the alarm object ("Ormisto.Alarm"),
// as the router service's clients reach it: each operation goes to the service over the
// object's own connection.
#pragma once

#include "common/RouterServiceInterfaces.h"
#include "engine/service/ServiceObject.h"

namespace routerservice {

class CAlarmClient : public CServiceObject<IAlarm> {
 public:
  HRESULT SetConfiguration(LONG configuration) override;
  HRESULT ReadCategoryItems(LONG alarmType, LPCSTR category, VARIANT* numbers, VARIANT* ids) override;
  HRESULT AssignCategoryItems(LONG record, LPCSTR itemType, const VARIANT& itemIds, const VARIANT& ones) override;

 protected:
  ServiceInterface Interface() const override { return ServiceInterface::kAlarm; }
};

}  // namespace routerservice
