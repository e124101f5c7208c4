// The router simulator's Morvessa frames, a reader of the wire and of the
// device table: each line of the input is either a frame line of the table
// ("mparam", "mreg", "mmatrix", "mcomp") or a command body ("E:", "E?",
// "g?R", "g:R") for frames 0-F.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/routersim/MorvessaFrames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (64u << 10)) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  routersim::CMorvessaFrames frames;
  const routersim::CMorvessaFrames::FrameLookup isFrame = [](int id, int& autotimeMs) {
    autotimeMs = 0;
    return id >= 0 && id < 16;
  };
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    const std::string word = line.substr(0, line.find(' '));
    if (routersim::CMorvessaFrames::IsFrameLine(word)) {
      frames.AddLine(line);
    } else if (routersim::CMorvessaFrames::IsFrameCommand(line)) {
      std::vector<std::string> replies;
      std::vector<routersim::CMorvessaFrames::Later> later;
      std::string verdict;
      frames.Handle(line, isFrame, replies, later, verdict);
    }
  }
  return 0;
}
