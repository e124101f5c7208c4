// demodb: writes the demo site into a folder: the router database
// "demo.da4" with its salvos, one panel file per panel style, and, given a
// gateway port, the link settings that take the engine to a router
// simulator listening there.
//
//   demodb FOLDER [--gateway-port PORT]
//
// Prints "DATABASE <path>" and one "PANEL <style> <path>" line a panel.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Process.h"
#include "tools/demodb/DemoSite.h"

namespace {

void Usage() { std::fprintf(stderr, "usage: demodb FOLDER [--gateway-port PORT]\n"); }

bool ParsePort(const char* text, int& port) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (!*text || *end || v < 1 || v > 65535) return false;
  port = static_cast<int>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  IgnoreFileSizeSignal();
  std::string folder;
  int port = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gateway-port") == 0 && i + 1 < argc && ParsePort(argv[i + 1], port)) {
      ++i;
    } else if (folder.empty() && argv[i][0] != '-') {
      folder = argv[i];
    } else {
      Usage();
      return 2;
    }
  }
  if (folder.empty()) {
    Usage();
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  folder = std::filesystem::absolute(folder, ec).lexically_normal().string();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();

  std::vector<demosite::PanelFileEntry> panels;
  std::string error = demosite::WriteDatabase(folder);
  if (error.empty()) error = demosite::WriteSalvos(folder);
  if (error.empty()) error = demosite::WritePanels(folder, panels);
  if (error.empty() && port > 0) error = demosite::WriteLinkSettings(folder, port);
  if (!error.empty()) {
    std::fprintf(stderr, "demodb: %s\n", error.c_str());
    return 1;
  }
  std::printf("DATABASE %s/%s\n", folder.c_str(), demosite::kDatabaseName);
  for (const auto& p : panels) std::printf("PANEL %d %s\n", p.style, p.path.c_str());
  return 0;
}
