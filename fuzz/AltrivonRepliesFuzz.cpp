// The Altrivon channel's reader of reply values: the input is read after
// the echoed keys in every value form the channel's commands use.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/model/families/altrivon/devices/NX_AltrivonInterface.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  static const char* const kForms[] = {"N", "NN", "NNN", "NNNN", "NNNNN", "NNNNNNNN", "C", "NC", "NSNNN",
                                       "NNNNNNNNN"};
  for (const char* form : kForms) {
    std::vector<CNX_AltrivonInterface::Value> values;
    if (CNX_AltrivonInterface::ReadValues(text.c_str(), form, values) && values.size() != std::string(form).size())
      __builtin_trap();
  }
  return 0;
}
