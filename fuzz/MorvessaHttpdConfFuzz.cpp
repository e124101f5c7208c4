// The web server configuration a Morvessa frame hands over by FTP, read and
// rewritten for a new address as the Ethernet settings update does; the
// rewritten file must hold every line, each one changed or copied whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  const std::string old = fuzz::WriteScratchNamed("oldhttpd.conf", data, size);
  if (!CNX_MorvessaRouter::RewriteHttpdConf("10.20.30.40", old.c_str())) std::abort();
  std::ifstream in(fuzz::ScratchDir() + "/httpd.conf", std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  const std::string text = out.str();
  std::size_t lines = 0, newLines = 0;
  for (std::size_t i = 0; i < size; ++i) lines += data[i] == '\n';
  if (size > 0 && data[size - 1] != '\n') ++lines;
  for (char c : text) newLines += c == '\n';
  if (lines != newLines) std::abort();
  return 0;
}
