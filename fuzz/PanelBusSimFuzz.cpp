// The router simulator's panel bus, a reader of the wire and of the device
// table: each line of the input is either a device line of the table
// ("device <id> panel=… lcd=…") or a command body relayed to the panels
// ("MP", "M:", "MQ", "M$", "M ?,", "M?"), answered as the simulator would.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/routersim/RouterModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (64u << 10)) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  routersim::CRouterModel model(1, 1);
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.rfind("device ", 0) == 0) {
      model.Devices().AddLine(line);
    } else {
      std::string verdict;
      model.Handle(line, verdict);
    }
  }
  return 0;
}
