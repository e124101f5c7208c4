// Router lines at both ends of the link: the checks and the report parser
// of the engine's side, the framing and command parser of the router's.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "comms/Dialect.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  std::string text;
  if (norvex::CheckReplyLine(line, text) == norvex::LineFault::kNone) {
    norvex::Report report;
    norvex::ParseReport(text, report);
  }
  norvex::Report direct;
  norvex::ParseReport(line, direct);
  norvex::FrameInfo frame = norvex::InspectCommand(line);
  norvex::Command command;
  norvex::ParseCommand(frame.body, command);
  norvex::EscapeBytes(line);
  norvex::UnescapeBytes(line);
  return 0;
}
