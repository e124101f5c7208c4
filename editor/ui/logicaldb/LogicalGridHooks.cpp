/*
 * Keeps the one print handler of the program, empty until one is installed.
 */
#include "editor/ui/logicaldb/LogicalGridHooks.h"

#include <utility>

namespace logicalgrid {

namespace {

// Made on first use, so it exists however early a handler is set.
PrintHandler& Handler() {
  static PrintHandler handler;
  return handler;
}

}  // namespace

PrintHandler SetPrintHandler(PrintHandler handler) { return std::exchange(Handler(), std::move(handler)); }

const PrintHandler& GetPrintHandler() { return Handler(); }

}  // namespace logicalgrid
