// The service's handler of each operation of the table (one function per
// operation, by interface and name), grouped by what they keep:
// configurations, defined data, alarm items and salvos; routing views;
// devices with their connections and property rows; matrices, cards, ports,
// components and tie lines; panel tables. Every operation of the table has
// one; the server checks that at start.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "tools/routersvc/CallContext.h"

namespace routersvc {

using Handler = std::function<void(CCallContext&)>;

class CHandlerTable {
 public:
  void Add(routerservice::ServiceInterface iface, const std::string& name, Handler handler);
  // nullptr when the operation has no handler.
  const Handler* Find(routerservice::ServiceInterface iface, const std::string& name) const;

 private:
  std::map<std::pair<int, std::string>, Handler> m_handlers;
};

// Every handler.
const CHandlerTable& AllHandlers();

void AddConfigurationHandlers(CHandlerTable& table);
void AddRoutingViewHandlers(CHandlerTable& table);
void AddDeviceHandlers(CHandlerTable& table);
void AddMatrixHandlers(CHandlerTable& table);
void AddPanelHandlers(CHandlerTable& table);

}  // namespace routersvc
