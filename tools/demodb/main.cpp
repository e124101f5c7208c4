// demodb: writes the demo site into a folder: the router database
// "demo.da4" with its salvos and its devices (the device file and the
// master-control frame list beside it), one panel file per panel style, the
// simulators' files (the router simulator's device table, the master-control
// simulator's configuration) and, given a gateway port, the link
// settings that take the engine to a router simulator listening there.
//
//   demodb FOLDER [--keep] [--gateway-port PORT]
//   demodb --simulator-devices FILE
//   demodb --editor-profile FOLDER [--personality NAME] --ftp-port PORT
//          --master-control-port PORT --telnet-port PORT
//
// With --keep a folder that already holds the database keeps everything a
// user may have changed (the database, its salvos, devices and panel files,
// the working database): only the link settings are written again, for the
// simulator's port of this run, and the panel firmware package when it is
// missing.
//
// It also writes the Stravel firmware packages into "editor-data/vantrel/
// Firmware", the data folder the demo gives the editor, and the panels'
// firmware package into "Firmware" (the demo folder stands in for the
// programs' folder).
//
// Prints "DATABASE <path>", "DEVICES <path>" (the simulator's table) and one
// "PANEL <style> <path>" line a panel. The second form writes only the
// simulators' files: the router simulator's device table with its file
// store, and the master-control simulator's configuration "mcsim.json"
// beside it (the simulators are started before the site). The third writes
// the editor's profile of the demo in the folder (its "config" and
// "editor-data" folders), with the ports of the device servers the demo
// started; the personality is "Tessaline" (the default) or "Quillon".
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Process.h"
#include "tools/demodb/DemoDevices.h"
#include "tools/demodb/DemoFirmware.h"
#include "tools/demodb/DemoSite.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: demodb FOLDER [--keep] [--gateway-port PORT]\n       demodb --simulator-devices FILE\n"
               "       demodb --editor-profile FOLDER [--personality NAME] --ftp-port PORT\n"
               "              --master-control-port PORT --telnet-port PORT\n");
}

bool ParsePort(const char* text, int& port) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (!*text || *end || v < 1 || v > 65535) return false;
  port = static_cast<int>(v);
  return true;
}

// The third form: "--editor-profile FOLDER" and its options from argv[3] on.
int EditorProfile(int argc, char** argv) {
  std::string personality = "Tessaline";
  demosite::DeviceServerPorts ports;
  for (int i = 3; i < argc; ++i) {
    int* port = std::strcmp(argv[i], "--ftp-port") == 0                 ? &ports.ftp
                : std::strcmp(argv[i], "--master-control-port") == 0  ? &ports.masterControl
                : std::strcmp(argv[i], "--telnet-port") == 0          ? &ports.telnet
                                                                      : nullptr;
    if (port && i + 1 < argc && ParsePort(argv[i + 1], *port)) {
      ++i;
    } else if (std::strcmp(argv[i], "--personality") == 0 && i + 1 < argc &&
               (std::strcmp(argv[i + 1], "Tessaline") == 0 || std::strcmp(argv[i + 1], "Quillon") == 0)) {
      personality = argv[++i];
    } else {
      Usage();
      return 2;
    }
  }
  if (!ports.ftp || !ports.masterControl || !ports.telnet) {
    Usage();
    return 2;
  }
  const std::string error = demosite::WriteEditorProfile(argv[2], personality, ports);
  if (!error.empty()) std::fprintf(stderr, "demodb: %s\n", error.c_str());
  return error.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  IgnoreFileSizeSignal();
  std::string folder;
  int port = 0;
  bool keep = false;
  if (argc == 3 && std::strcmp(argv[1], "--simulator-devices") == 0) {
    const std::string error = demosite::WriteSimulatorDevices(argv[2]);
    if (!error.empty()) std::fprintf(stderr, "demodb: %s\n", error.c_str());
    return error.empty() ? 0 : 1;
  }
  if (argc >= 3 && std::strcmp(argv[1], "--editor-profile") == 0) return EditorProfile(argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gateway-port") == 0 && i + 1 < argc && ParsePort(argv[i + 1], port)) {
      ++i;
    } else if (std::strcmp(argv[i], "--keep") == 0) {
      keep = true;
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
  const std::string simulatorDevices = folder + "/" + demosite::kSimulatorDevicesFileName;
  if (keep && std::filesystem::exists(folder + "/" + demosite::kDatabaseName, ec)) {
    const std::string error = port > 0 ? demosite::WriteLinkSettings(folder, port) : std::string();
    if (!error.empty()) {
      std::fprintf(stderr, "demodb: %s\n", error.c_str());
      return 1;
    }
    // A demo written before the panel firmware package was shipped gets it.
    const std::string firmware = demosite::WritePanelFirmwarePackage(folder + "/Firmware");
    if (!firmware.empty()) {
      std::fprintf(stderr, "demodb: %s\n", firmware.c_str());
      return 1;
    }
    std::printf("DATABASE %s/%s\n", folder.c_str(), demosite::kDatabaseName);
    std::printf("DEVICES %s\n", simulatorDevices.c_str());
    for (const auto& p : demosite::ExistingPanels(folder)) std::printf("PANEL %d %s\n", p.style, p.path.c_str());
    return 0;
  }
  std::string error = demosite::WriteDatabase(folder);
  if (error.empty()) error = demosite::WriteSalvos(folder);
  if (error.empty()) error = demosite::WriteDeviceFiles(folder);
  if (error.empty()) error = demosite::WriteSimulatorDevices(simulatorDevices);
  if (error.empty()) error = demosite::WritePanels(folder, panels);
  if (error.empty()) error = demosite::WriteSalvoEditorPanel(folder);
  if (error.empty() && port > 0) error = demosite::WriteLinkSettings(folder, port);
  // The Stravel Firmware page's packages, in the data folder the demo gives
  // the editor ("editor-data").
  if (error.empty()) error = demosite::WriteFirmwarePackages(folder + "/editor-data/vantrel/Firmware");
  // The panels' and gateways' package, in the folder beside the programs
  // (the demo folder stands in for it).
  if (error.empty()) error = demosite::WritePanelFirmwarePackage(folder + "/Firmware");
  // The working database a workstation launch loads the router service's
  // configuration into ("scripts/demo editor workstation").
  if (error.empty()) {
    std::filesystem::copy_file(folder + "/" + demosite::kDatabaseName, folder + "/RTRV_DB.da4",
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) error = "cannot write the working database RTRV_DB.da4: " + ec.message();
  }
  if (!error.empty()) {
    std::fprintf(stderr, "demodb: %s\n", error.c_str());
    return 1;
  }
  std::printf("DATABASE %s/%s\n", folder.c_str(), demosite::kDatabaseName);
  std::printf("DEVICES %s\n", simulatorDevices.c_str());
  for (const auto& p : panels) std::printf("PANEL %d %s\n", p.style, p.path.c_str());
  return 0;
}
