// The router simulator's Altrivon frames, a reader of the wire and of the
// device table: each line of the input is either a frame line of the table
// ("altrivon <id> ...", "detect", "dump") or a "T" command body.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/routersim/AltrivonFrames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (64u << 10)) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  routersim::CAltrivonFrames frames;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    const std::string word = line.substr(0, line.find(' '));
    std::vector<std::string> log, replies;
    std::string verdict;
    if (routersim::CAltrivonFrames::IsFrameLine(word))
      frames.AddLine(line, &log);
    else if (routersim::CAltrivonFrames::IsFrameCommand(line))
      frames.Handle(line, replies, verdict);
  }
  return 0;
}
