// The router simulator's Stravel frames, a reader of the wire and of the
// device table: each line of the input is either a "sport" line of the
// table or a command body ("I?V", "J:", "E:g", "E?g") for frames 0-F, each a
// Stravel frame of version 3.4 that refuses its first two access requests.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/routersim/StravelFrames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (64u << 10)) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  static const std::map<std::string, std::string> keys = {
      {"family", "stravel"}, {"version", "3.4"}, {"ftp", "dev,c2VjcmV0"},
      {"addresses", "10.0.0.1;10.0.0.2"}, {"access", "refuse:2"}, {"firmware", "fail"}};
  const routersim::CStravelFrames::FrameKeys frameKeys =
      [](int id) -> const std::map<std::string, std::string>* { return id >= 0 && id < 16 ? &keys : nullptr; };
  routersim::CStravelFrames frames;
  // Copies succeed without touching any file.
  frames.SetCopier([](int, const std::string&, const std::string&) { return true; });
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (routersim::CStravelFrames::IsFrameLine(line.substr(0, line.find(' ')))) {
      frames.AddLine(line);
      continue;
    }
    std::vector<std::string> replies;
    std::string verdict;
    frames.Handle(line, frameKeys, replies, verdict);
  }
  return 0;
}
