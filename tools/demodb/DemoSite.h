// The demo site: a small router database with readable names, its salvos,
// one panel file per panel style and the link settings that take the engine
// to a router simulator on loopback. Everything lands in one folder, which
// the demo uses as the programs' folder.
#pragma once

#include <string>
#include <vector>

class CRouterImage;
struct CEngineSettingsRecord;

namespace demosite {

// The database file of the folder and its salvo file beside it.
inline constexpr const char* kDatabaseName = "demo.da4";
inline constexpr const char* kSalvoFileName = "demo.SLV";

inline constexpr int kLevels = 3;
inline constexpr int kSources = 32;
inline constexpr int kDestinations = 16;
inline constexpr int kSalvos = 4;
// Physical inputs and outputs of each level (the simulator's router is
// larger: it answers for all of them).
inline constexpr int kPhysicalSources = 32;
inline constexpr int kPhysicalDestinations = 16;
// The panel addresses of the demo panels start here (style n gets base + n),
// so that locks show which panel holds them.
inline constexpr int kFirstPanelAddress = 20;

// The image and the engine settings of the demo database; the link is the
// IP gateway on 127.0.0.1.
void BuildImage(CRouterImage& image);
void BuildSettings(CEngineSettingsRecord& settings);

// One written panel file.
struct PanelFileEntry {
  int style;
  std::string path;
};

// The files the tool writes. Each returns an error text, empty on success.
std::string WriteDatabase(const std::string& folder);
std::string WriteSalvos(const std::string& folder);
// The panel file of a style: its style name with ".pan".
std::string PanelFilePath(const std::string& folder, int style);
std::string WritePanels(const std::string& folder, std::vector<PanelFileEntry>& written);
// The panel files of the styles that the folder holds.
std::vector<PanelFileEntry> ExistingPanels(const std::string& folder);
// "Norvex.ini" with the gateway port and "RouterEngine.ini" with the
// engine's log in the folder.
std::string WriteLinkSettings(const std::string& folder, int gatewayPort);
// The salvo editor's panel file (a single-bus panel that edits salvos),
// which the demo panels' "Salvo..." and the editor's salvo keys start the
// control program on.
std::string SalvoEditorPanelPath(const std::string& folder);
std::string WriteSalvoEditorPanel(const std::string& folder);

// The ports of the demo's device servers, which the editor's profile names.
struct DeviceServerPorts {
  int ftp = 0;            // the router server and the devices' FTP servers
  int masterControl = 0;  // tools/mcsim
  int telnet = 0;         // the panels' command shells (tools/telnetsim)
};
// The editor's profile of the demo, never the user's: "config/vantrel/
// sadira.ini" in the folder (the personality, "Tessaline" or "Quillon", the
// devices' ports, the key-panel editors' layout sizes) and the key editors'
// layout "editor-data/vantrel/editbutn.ini", the one shipped beside the
// programs (the folder stands in for their folder) with the demo's control
// program and salvo-editor panel as its salvo editor.
std::string WriteEditorProfile(const std::string& folder, const std::string& personality,
                               const DeviceServerPorts& ports);

}  // namespace demosite
