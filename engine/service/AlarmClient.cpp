/*
 * Forwards the alarm operations to the service as one Invoke call apiece: the operation's name as
 * text, then its arguments in declared order, with the HRESULT returned unchanged.
 */
#include "engine/service/AlarmClient.h"

#include <utility>

namespace routerservice {

HRESULT CAlarmClient::SetConfiguration(LONG configuration) { return Invoke("SetConfiguration", {configuration}); }

HRESULT CAlarmClient::ReadCategoryItems(LONG alarmType, LPCSTR category, VARIANT* numbers, VARIANT* ids) {
  return Invoke("ReadCategoryItems", {alarmType, category, numbers, ids});
}

HRESULT CAlarmClient::AssignCategoryItems(LONG record, LPCSTR itemType, const VARIANT& itemIds, const VARIANT& ones) {
  return Invoke("AssignCategoryItems", {record, itemType, itemIds, ones});
}

}  // namespace routerservice
