/*
 * Keeps the handlers in a map keyed by interface number and operation name, and builds the one
 * shared table on the first call of AllHandlers by running the five Add functions over it.
 */
#include "tools/routersvc/OperationHandlers.h"

namespace routersvc {

void CHandlerTable::Add(routerservice::ServiceInterface iface, const std::string& name, Handler handler) {
  // Adding the same interface and name again replaces the earlier handler.
  m_handlers[{static_cast<int>(iface), name}] = std::move(handler);
}

const Handler* CHandlerTable::Find(routerservice::ServiceInterface iface, const std::string& name) const {
  auto it = m_handlers.find({static_cast<int>(iface), name});
  return it == m_handlers.end() ? nullptr : &it->second;
}

const CHandlerTable& AllHandlers() {
  static const CHandlerTable table = [] {
    CHandlerTable t;
    AddConfigurationHandlers(t);
    AddRoutingViewHandlers(t);
    AddDeviceHandlers(t);
    AddMatrixHandlers(t);
    AddPanelHandlers(t);
    return t;
  }();
  return table;
}

}  // namespace routersvc
