// A frame's tie-line configuration file as the device poll reads it back;
// the first byte chooses the reading, the rest is the file's text:
//   0  the inputs, remote-input access and combiner system (mode 1)
//   1  the outputs (mode 2)
//   2  the combiner-system lines only
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "editor/model/pollresults/NX_ParsedAccessListsManager.h"
#include "editor/model/tielineconnections/NX_TieLineFileReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > (1u << 20)) return 0;
  const std::uint8_t which = data[0];
  std::istringstream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  CNX_TieLineFileReader reader;
  CNX_ParsedAccessListsManager access;
  switch (which % 3) {
    case 0:
      reader.Parse(in, 1, nullptr, &access);
      break;
    case 1:
      reader.Parse(in, 2, nullptr, nullptr);
      break;
    case 2:
      reader.ParseCombinerSystem(in);
      break;
  }
  (void)CNX_TieLineFileReader::GetResultText(reader.GetResult());
  return 0;
}
