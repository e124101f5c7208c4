#include "tools/demodb/DemoSite.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "common/EngineSettingsRecord.h"
#include "common/NX_DatabaseFile.h"
#include "common/NX_SalvoFile.h"
#include "common/RouterImage.h"
#include "platform/core/Profile.h"
#include "wizard/PanelConfig.h"
#include "wizard/PanelFile.h"
#include "wizard/PanelSettings.h"

namespace demosite {

namespace {

// Level bits of the definitions below.
constexpr int V = 1, A1 = 2, A2 = 4, AV = V | A1 | A2, AUDIO = A1 | A2;

const char* const kLevelNames[kLevels] = {"Video", "Audio 1", "Audio 2"};
const COLORREF kLevelColors[kLevels] = {RGB(255, 220, 120), RGB(140, 200, 255), RGB(170, 240, 170)};

// Positions in the built-in icon set (IDI_VTR first) that the panels show
// when the database has no icon file of its own.
enum DemoIcon : int {
  kIconVtr = 0,
  kIconCam = 2,
  kIconMic = 4,
  kIconSat = 5,
  kIconSpeaker = 6,
  kIconBars = 7,
  kIconCd = 14,
  kIconBlack = 17,
  kIconUplink = 20,
  kIconDownlink = 21,
  kIconEditor = 23,
  kIconProduction = 24,
  kIconWeather = 26,
  kIconPaint = 27,
  kIconProc = 35,
};

// One logical source or destination: its name, icon and levels. Physical
// numbers follow the list order on every level it is valid on.
struct Definition {
  const char* name;
  int icon;
  int levels;
};

const Definition kSourceDefs[kSources] = {
    {"CAM 1", kIconCam, AV},        {"CAM 2", kIconCam, AV},        {"CAM 3", kIconCam, AV},
    {"CAM 4", kIconCam, AV},        {"CAM 5", kIconCam, AV},        {"CAM 6", kIconCam, AV},
    {"VTR 1", kIconVtr, AV},        {"VTR 2", kIconVtr, AV},        {"VTR 3", kIconVtr, AV},
    {"VTR 4", kIconVtr, AV},        {"SAT 1", kIconSat, AV},        {"SAT 2", kIconSat, AV},
    {"CG 1", kIconPaint, V},        {"CG 2", kIconPaint, V},        {"BARS", kIconBars, AV},
    {"BLACK", kIconBlack, AV},      {"STUDIO A", kIconProduction, AV}, {"STUDIO B", kIconProduction, AV},
    {"REMOTE 1", kIconDownlink, AV}, {"REMOTE 2", kIconDownlink, AV}, {"WEATHER", kIconWeather, V},
    {"EDIT 1", kIconEditor, AV},    {"MIC 1", kIconMic, AUDIO},     {"CD 1", kIconCd, AUDIO},
    {"VTR 5", kIconVtr, AV},        {"VTR 6", kIconVtr, AV},        {"SAT 3", kIconSat, AV},
    {"SAT 4", kIconSat, AV},        {"REMOTE 3", kIconDownlink, AV}, {"REMOTE 4", kIconDownlink, AV},
    {"EDIT 2", kIconEditor, AV},    {"CG 3", kIconPaint, V},
};

const Definition kDestinationDefs[kDestinations] = {
    {"PGM", kIconProc, AV},        {"PVW", kIconProc, AV},        {"MON 1", kIconProc, AV},
    {"MON 2", kIconProc, AV},      {"MON 3", kIconProc, AV},      {"MON 4", kIconProc, AV},
    {"VTR 1 REC", kIconVtr, AV},   {"VTR 2 REC", kIconVtr, AV},   {"TX 1", kIconUplink, AV},
    {"TX 2", kIconUplink, AV},     {"EDIT 1 IN", kIconEditor, AV}, {"EDIT 2 IN", kIconEditor, AV},
    {"QUAD 1", kIconProc, V},      {"QUAD 2", kIconProc, V},      {"STREAM", kIconUplink, AV},
    {"SPKR", kIconSpeaker, AUDIO},
};

// Category and index names for the panels that select by category: the
// names above split into a category ("CAM ") and an index ("1"). BARS,
// BLACK, WEATHER, MIC 1 and CD 1 have no category: panels cannot reach
// them, and the logical database sheet's Errors area lists them.
const char* const kCategories[] = {"CAM ", "VTR ",    "SAT ", "CG ",  "STUDIO ",
                                   "REMOTE ", "MON ", "TX ",  "EDIT ", "QUAD "};
const char* const kIndexes[] = {"1", "2", "3", "4", "5", "6", "A", "B"};

constexpr int kBars = 14, kBlack = 15, kRemote1 = 18;
constexpr int kPgm = 0, kPvw = 1, kMon1 = 2, kTx1 = 8;

template <class Object>
void Define(Object* o, const Definition& d, int physical) {
  int valid[16] = {};
  for (int k = 0; k < kLevels; ++k) valid[k] = (d.levels >> k) & 1;
  o->SetValidLevels(valid);
  for (int k = 0; k < kLevels; ++k) o->SetPhysicalIndex(k, valid[k] ? physical : -2);
  o->SetName(d.name);
  o->SetIcon(d.icon);
}

// The salvo's crosspoints: each pair routes on every level both ends share.
CNX_SalvoRecord Salvo(int id, const char* name, const std::vector<std::pair<int, int>>& routes) {
  CNX_SalvoRecord s;
  s.id = id;
  s.SetName(name);
  for (const auto& [destination, source] : routes) {
    const int shared = kDestinationDefs[destination].levels & kSourceDefs[source].levels;
    for (int k = 0; k < kLevels; ++k)
      if ((shared >> k) & 1)
        s.crosspoints.push_back(CNX_SalvoCrosspointRecord{static_cast<std::uint8_t>(k),
                                                          static_cast<std::uint16_t>(destination),
                                                          static_cast<std::int16_t>(source)});
  }
  return s;
}

std::vector<std::pair<int, int>> Everywhere(int source) {
  std::vector<std::pair<int, int>> routes;
  for (int d = 0; d < kDestinations; ++d) routes.emplace_back(d, source);
  return routes;
}

// The closest of the wizard's three styles: the keys it writes are the
// ones the other styles share.
int WizardStyleFor(int style) {
  if (style == PANEL_STYLE_MATRIX) return WIZARD_STYLE_MATRIX;
  if (style == PANEL_STYLE_MULTI_BUS || style == PANEL_STYLE_AUDIO_SWAP) return WIZARD_STYLE_MULTI_BUS;
  return WIZARD_STYLE_SINGLE_BUS;
}

BOOL PutInt(const char* section, const char* key, int value, const std::string& path) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return WritePrivateProfileString(section, key, text, path.c_str());
}

}  // namespace

void BuildImage(CRouterImage& image) {
  image.RemoveAll();
  image.SetLevelCount(kLevels);
  for (int k = 0; k < kLevels; ++k) {
    image.SetPhysicalSourceCount(k, kPhysicalSources);
    image.SetPhysicalDestinationCount(k, kPhysicalDestinations);
    image.SetLevelName(k, kLevelNames[k]);
    image.SetLevelColor(k, kLevelColors[k]);
  }
  image.SetLevelEnableMask(CNXBitFlag((1u << kLevels) - 1));
  image.SetLogicalSourceCount(kSources);
  image.SetLogicalDestinationCount(kDestinations);
  for (int i = 0; i < kSources; ++i) Define(image.GetLogicalSource(i), kSourceDefs[i], i);
  for (int i = 0; i < kDestinations; ++i) Define(image.GetLogicalDestination(i), kDestinationDefs[i], i);
  // Every input has a status name, so the panels' status displays name what
  // a take routed: the logical source's name, "IN n" for the spare inputs.
  for (int k = 0; k < kLevels; ++k) {
    image.GetStatusNames().SetCount(k, kPhysicalSources);
    for (int input = 0; input < kPhysicalSources; ++input) {
      char name[24];
      std::snprintf(name, sizeof name, "IN %d", input + 1);
      image.GetStatusNames().SetName(k, input, name);
    }
  }
  image.RefreshLinkedStatusNames();
  for (const char* name : kCategories) image.GetCategoryNames().Add(name);
  for (const char* name : kIndexes) image.GetIndexNames().Add(name);
}

void BuildSettings(CEngineSettingsRecord& s) {
  s.SetDefaults();
  s.connectionType = CEngineSettingsRecord::kIp;
  s.ipCount = 1;
  std::snprintf(s.ipAddresses[0], sizeof s.ipAddresses[0], "%s", "127.0.0.1");
  s.ipRetries = 3;
  s.ipFailover = 0;
  s.demoMode = 0;
  std::snprintf(s.systemName, sizeof s.systemName, "%s", "Demo Router");
  for (int k = 0; k < 16; ++k) {
    s.levelEnables[k] = k < kLevels ? 1 : 0;
    if (k < kLevels) {
      std::snprintf(s.levelNames[k], sizeof s.levelNames[k], "%s", kLevelNames[k]);
      s.levelColors[k] = kLevelColors[k];
    }
  }
}

std::string WriteDatabase(const std::string& folder) {
  CRouterImage image;
  BuildImage(image);
  CEngineSettingsRecord settings;
  BuildSettings(settings);
  const std::string path = folder + "/" + kDatabaseName;
  if (int rc = CNX_DatabaseFile::Write(path.c_str(), image, settings); rc != 0)
    return "cannot write " + path + " (" + std::to_string(rc) + ")";
  return "";
}

std::string WriteSalvos(const std::string& folder) {
  std::vector<CNX_SalvoRecord> salvos;
  salvos.push_back(Salvo(0, "ALL BARS", Everywhere(kBars)));
  salvos.push_back(Salvo(1, "ALL BLACK", Everywhere(kBlack)));
  std::vector<std::pair<int, int>> open{{kPgm, 0}, {kPvw, 1}};
  for (int m = 0; m < 4; ++m) open.emplace_back(kMon1 + m, m);
  salvos.push_back(Salvo(2, "NEWS OPEN", open));
  salvos.push_back(Salvo(3, "REMOTES ON AIR", {{kTx1, kRemote1}, {kTx1 + 1, kRemote1 + 1}}));
  const std::string path = folder + "/" + kSalvoFileName;
  if (int rc = CNX_SalvoFile::Write(path.c_str(), salvos); rc != 0)
    return "cannot write " + path + " (" + std::to_string(rc) + ")";
  return "";
}

std::string PanelFilePath(const std::string& folder, int style) {
  const char* name = PanelStyleName(style);
  return folder + "/" + (name ? name : "Unknown") + ".pan";
}

std::string WritePanels(const std::string& folder, std::vector<PanelFileEntry>& written) {
  for (int style = 0; style < kPanelStyleCount; ++style) {
    const std::string path = PanelFilePath(folder, style);
    std::remove(path.c_str());  // nothing of an older demo stays behind

    PanelSettings s;
    s.databasePath = (folder + "/" + kDatabaseName).c_str();
    s.panelStyle = WizardStyleFor(style);
    s.panelName.Format("Demo %s", PanelStyleName(style));
    s.panelAddress = kFirstPanelAddress + style;
    s.allowFiringSalvos = TRUE;
    // The single-bus panel's "Salvo..." edits and adds salvos in the demo's
    // salvo editor (the matrix panel edits them in place).
    s.allowEditingSalvos = style == PANEL_STYLE_SINGLE_BUS || style == PANEL_STYLE_MATRIX;
    s.salvoEditorExe = (folder + "/pellum").c_str();
    s.salvoEditorPanFile = SalvoEditorPanelPath(folder).c_str();
    s.allowLockOverRide = TRUE;
    s.showAllSalvos = TRUE;
    for (int k = 0; k < kLevels; ++k) s.activeLevels[k] = TRUE;
    // Every panel fits a 1366 x 768 screen: a row of ten source keys (eight
    // beside the multi-bus panels' preset and category groups, six
    // destination controls, so the active salvos have room beside them),
    // the rest behind the scroll bars.
    const bool multiBus = style == PANEL_STYLE_MULTI_BUS || style == PANEL_STYLE_AUDIO_SWAP;
    s.numControls = multiBus ? 8 : 10;
    for (int i = 0; i < kSources; ++i) s.sources.push_back(i);
    s.numDestControls = multiBus ? 6 : kDestinations;
    for (int i = 0; i < kDestinations; ++i) s.destinations.push_back(i);
    s.sourceButtonWidth = 80;
    // Room for Follow above "Salvo..." beside the keys.
    s.sourceButtonHeight = multiBus ? 2 * s.levelButtonHeight + 6 : 48;

    const PanelFile file(path.c_str());
    if (int rc = file.WritePanelFile(s); rc != PANELFILE_OK)
      return "cannot write " + path + " (" + std::to_string(rc) + ")";

    // The styles the wizard does not offer: the wizard's keys under the
    // style's own name and size section.
    bool ok = WritePrivateProfileString("Preferences", "PanelStyle", PanelStyleName(style), path.c_str()) != FALSE;
    if (const char* sizes = PanelSizeSectionName(style)) {
      ok = ok && PutInt(sizes, "SourceButtonWidth", s.sourceButtonWidth, path) &&
           PutInt(sizes, "SourceButtonHeight", s.sourceButtonHeight, path) &&
           PutInt(sizes, "LevelButtonWidth", s.levelButtonWidth, path) &&
           PutInt(sizes, "LevelButtonHeight", s.levelButtonHeight, path) &&
           PutInt(sizes, "DestinationWidth", s.destinationWidth, path) &&
           PutInt(sizes, "StatusBarHeight", s.statusBarHeight, path);
      // Only the single-bus section lacks these; the control program's
      // defaults for them are too small to read.
      if (std::string(sizes) != "SingleBusSizes")
        ok = ok && PutInt(sizes, "DestinationHeight", 30, path) && PutInt(sizes, "DestControlHeight", 30, path) &&
             PutInt(sizes, "DestControlWidth", s.destControlWidth, path) &&
             PutInt(sizes, "DestControlOffsetX", s.destControlOffsetX, path);
    }
    // Each style opens at its own place, a step right and down from the one
    // before, so that panels opened together show every title bar; the last
    // still ends inside a 1366 x 768 screen.
    const int left = 40 + 36 * style, top = 40 + 4 * style;
    ok = ok && file.WriteWindow(RECT{left, top, left + 960, top + 680}) == PANELFILE_OK &&
         file.WriteSalvoList({0, 1, 2, 3}) == PANELFILE_OK;
    // The quad splitter's boxes, buttons and groups, placed apart: the
    // control program's own placements are all 10.
    if (style == PANEL_STYLE_QUAD_SPLITTER) {
      const std::pair<const char*, int> places[] = {
          {"TopMargin", 10},          {"DestControlWidth", 180},   {"DestControlHeight", 85},
          {"DestControlOffsetX", 190}, {"DestControlOffsetY", 95}, {"QuadTextRectLeft", 5},
          {"QuadTextRectTop", 15},    {"QuadTextRectWidth", 170},  {"QuadTextRectHeight", 22},
          {"QuadIconRectLeft", 74},   {"QuadIconRectTop", 44},     {"QuadIconRectWidth", 32},
          {"QuadIconRectHeight", 32}, {"SingleDispLeft", 430},     {"SingleDispTop", 30},
          {"SingleDispWidth", 180},   {"SingleDispHeight", 85},    {"SingleTextRectLeft", 5},
          {"SingleTextRectTop", 15},  {"SingleTextRectWidth", 170}, {"SingleTextRectHeight", 22},
          {"SingleIconRectLeft", 74}, {"SingleIconRectTop", 44},   {"SingleIconRectWidth", 32},
          {"SingleIconRectHeight", 32}, {"DispSingButnLeft", 420}, {"DispSingButnTop", 190},
          {"DispSingButnWidth", 95},  {"DispSingButnHeight", 36},  {"DispQuadButnLeft", 525},
          {"DispQuadButnTop", 190},   {"DispQuadButnWidth", 95},   {"DispQuadButnHeight", 36},
          {"HelpButnLeft", 640},      {"HelpButnTop", 190},        {"HelpButnWidth", 150},
          {"HelpButnHeight", 36},     {"SpareDestLeft", 650},      {"SpareDestTop", 30},
          {"SpareDestWidth", 150},    {"SpareDestHeight", 85},     {"SpareDestButnTop", 190},
          {"SpareDestButnHeight", 36},
      };
      for (const auto& [key, value] : places) ok = ok && PutInt("QuadSplitterSizes", key, value, path);
      ok = ok && WritePrivateProfileString("QuadSplitterNames", "DisplaySingle", "Single", path.c_str()) &&
           WritePrivateProfileString("QuadSplitterNames", "DisplayQuad", "Quad", path.c_str());
    }
    // The sequencer's events: NEWS OPEN, REMOTES ON AIR, then ALL BLACK,
    // each five seconds after the one before, round and round.
    if (style == PANEL_STYLE_SALVO_SEQUENCER) {
      const int events[][2] = {{5, 2}, {5, 3}, {5, 1}};
      int k = 0;
      for (const auto& e : events) {
        ++k;
        ok = ok && PutInt("EventList", ("EventTime" + std::to_string(k)).c_str(), e[0], path) &&
             PutInt("EventList", ("EventSalvo" + std::to_string(k)).c_str(), e[1], path);
      }
    }
    if (!ok) return "cannot write " + path;
    written.push_back(PanelFileEntry{style, path});
  }
  return "";
}

std::vector<PanelFileEntry> ExistingPanels(const std::string& folder) {
  std::vector<PanelFileEntry> found;
  for (int style = 0; style < kPanelStyleCount; ++style) {
    const std::string path = PanelFilePath(folder, style);
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) found.push_back(PanelFileEntry{style, path});
  }
  return found;
}

std::string SalvoEditorPanelPath(const std::string& folder) { return folder + "/SalvoEditor.pan"; }

std::string WriteSalvoEditorPanel(const std::string& folder) {
  const std::string path = SalvoEditorPanelPath(folder);
  std::remove(path.c_str());
  PanelSettings s;
  s.databasePath = (folder + "/" + kDatabaseName).c_str();
  s.panelAddress = kFirstPanelAddress + kPanelStyleCount;
  s.salvoEditorExe = (folder + "/pellum").c_str();
  s.salvoEditorPanFile = path.c_str();
  for (int k = 0; k < kLevels; ++k) s.activeLevels[k] = TRUE;
  s.numControls = kSalvoEditorKeys;
  for (int i = 0; i < kSources; ++i) s.sources.push_back(i);
  s.numDestControls = kDestinations;
  for (int i = 0; i < kDestinations; ++i) s.destinations.push_back(i);
  if (int rc = ::WriteSalvoEditorPanel(path.c_str(), s); rc != PANELFILE_OK)
    return "cannot write " + path + " (" + std::to_string(rc) + ")";
  if (PanelFile(path.c_str()).WriteWindow(RECT{60, 60, 1000, 400}) != PANELFILE_OK) return "cannot write " + path;
  return "";
}

std::string WriteEditorProfile(const std::string& folder, const std::string& personality,
                               const DeviceServerPorts& ports) {
  std::error_code ec;
  const std::string config = folder + "/config/vantrel", data = folder + "/editor-data/vantrel";
  std::filesystem::create_directories(config, ec);
  std::filesystem::create_directories(data, ec);
  // New Stravel frames take the demo frame's password; the Stravel frames
  // offer their TDM audio mapping and their Firmware page.
  std::ostringstream ini;
  ini << "[Preferences]\n" << personality << "=1\nQuillon=1\nDefaultFramePassword=demo\nTDMAudioMapping=1\n"
      << "[DeviceNetwork]\nFtpPort=" << ports.ftp << "\nMasterControlPort=" << ports.masterControl
      << "\nTelnetPort=" << ports.telnet << "\n[Stravel]\nEnableFirmwareUpgrade=1\n";
  // The key-panel editors' layout sizes per screen width (a row of 16 keys
  // fits the 12x2 and SBA panel pages). The first key sits inside its
  // group box, which the pages place at the margins: below the box's
  // caption and clear of its frame.
  struct Layout {
    const char* name;
    int key, list, font;
  };
  for (const Layout& l : {Layout{"VGA", 32, 250, 13}, Layout{"VGA800", 40, 300, 14}, Layout{"VGA1024", 40, 300, 14}}) {
    ini << "[Edit32XPanelDialog" << l.name << "]\nButtonLeft=20\nButtonTop=30\nButtonWidth=" << l.key
        << "\nButtonHeight=" << l.key << "\nButtonOffsetX=2\nButtonOffsetY=2\n";
    for (const char* kind : {"SourceList", "DestList"})
      ini << kind << "BoxWidth=" << l.list << "\n" << kind << "Margin=1\n" << kind << "NameFieldSize=20\n" << kind
          << "KeyFieldSize=6\n" << kind << "FontSize=" << l.font << "\n";
  }
  const std::string profile = config + "/sadira.ini";
  std::ofstream profileFile(profile, std::ios::binary | std::ios::trunc);
  profileFile << ini.str();
  profileFile.close();
  if (!profileFile) return "cannot write " + profile;
  // The salvo keys' "Add" and "Edit" start the control program on the
  // salvo-editor panel: the layout's [SalvoMap] names both.
  const std::string shipped = folder + "/editbutn.ini", layout = data + "/editbutn.ini";
  std::ifstream in(shipped, std::ios::binary);
  if (!in) return "cannot read " + shipped;
  std::string out, section;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] == '[') section = line;
    if (section == "[SalvoMap]" && line.rfind("SalvoEditorExe=", 0) == 0) line = "SalvoEditorExe=" + folder + "/pellum";
    if (section == "[SalvoMap]" && line.rfind("SalvoEditorPanFile=", 0) == 0)
      line = "SalvoEditorPanFile=" + SalvoEditorPanelPath(folder);
    out += line + "\n";
  }
  std::ofstream outFile(layout, std::ios::binary | std::ios::trunc);
  outFile << out;
  outFile.close();
  if (!outFile) return "cannot write " + layout;
  return "";
}

std::string WriteLinkSettings(const std::string& folder, int gatewayPort) {
  const std::string norvex = folder + "/Norvex.ini";
  const std::string engine = folder + "/RouterEngine.ini";
  if (!PutInt("Gateway", "Port", gatewayPort, norvex)) return "cannot write " + norvex;
  if (!WritePrivateProfileString("Debug", "LogFile", (folder + "/engine.log").c_str(), engine.c_str()))
    return "cannot write " + engine;
  return "";
}

}  // namespace demosite
