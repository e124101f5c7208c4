#include "wizard/PanelFile.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "platform/core/FilePath.h"
#include "platform/core/LocalPath.h"
#include "platform/core/Paths.h"
#include "platform/core/Profile.h"
#include "wizard/PanelIni.h"
#include "wizard/PanelLauncher.h"
#include "wizard/PanelValues.h"

namespace {

constexpr const char* kPreferences = "Preferences";
constexpr const char* kDatabasePath = "DatabasePath";
constexpr const char* kActiveLevels = "ActiveLevels";
constexpr const char* kLogicalSources = "LogicalSources";
constexpr const char* kLogicalDestinations = "LogicalDestinations";
constexpr const char* kSourceGroup1 = "SourceGroup1";
constexpr const char* kDestGroup1 = "DestGroup1";
constexpr const char* kSingleBusSizes = "SingleBusSizes";
constexpr const char* kMultiBusSizes = "MultiBusSizes";
constexpr const char* kMatrixSizes = "MatrixSizes";
constexpr const char* kWindow = "Window";
constexpr const char* kCategoryIndex = "CategoryIndex";
constexpr const char* kLevelColors = "LevelColors";
constexpr const char* kLocksProtects = "Locks&Protects";
constexpr const char* kMenuEntries = "AdditionalMenuEntries";
constexpr const char* kSalvoMap = "SalvoMap";
constexpr const char* kSignalPresence = "SignalPresenceSettings";

// The control program reads "RememberLastDest"; earlier wizards wrote their
// option as "RememberLastDestination", which nothing else reads.
constexpr const char* kRememberKey = "RememberLastDest";
constexpr const char* kRememberLegacyKey = "RememberLastDestination";

// The style and name texts the wizard reads have no length of their own.
constexpr DWORD kWizardTextChars = 260;
constexpr DWORD kCategoryTextChars = 1024;
constexpr DWORD kColorTextChars = 15;

// The control program's style of each wizard style, whose name is written.
constexpr int kWizardToPanelStyle[] = {PANEL_STYLE_SINGLE_BUS, PANEL_STYLE_MULTI_BUS, PANEL_STYLE_MATRIX};

// A colour kept as three keys, each read with the current component as its
// default; the wizard reads green, blue, red in that order.
COLORREF ReadColorKeys(const PanelIni& ini, const char* section, const char* red, const char* green,
                       const char* blue, COLORREF current) {
  BYTE g = LowByte(ini.Int(section, green, GetGValue(current)));
  BYTE b = LowByte(ini.Int(section, blue, GetBValue(current)));
  BYTE r = LowByte(ini.Int(section, red, GetRValue(current)));
  return RGB(r, g, b);
}

// "Source1" on of one section: each logical number minus 1, up to the first
// key that is missing or names no logical entry (below 1).
std::vector<int> ReadWizardList(const PanelIni& ini, const char* section, const char* keyFormat) {
  std::vector<int> list;
  for (int i = 1; i <= kMaxPanelGroupEntries; ++i) {
    int value = ini.Int(section, NumberedKey(keyFormat, i), -1);
    if (value < 1) break;
    list.push_back(value - 1);
  }
  return list;
}

// A list written anew as "Source1" to "SourceK", with the entries past K
// removed, also from the older layout's section that the control program
// falls back on for group 1.
void WriteWizardList(PanelIni& ini, const char* section, const char* legacySection,
                     const char* prefix, const std::vector<int>& list) {
  int count = static_cast<int>(std::min<size_t>(list.size(), kMaxPanelGroupEntries));
  CString format = CString(prefix) + "%d";
  for (int i = 0; i < count; ++i) ini.PutInt(section, NumberedKey(format, i + 1), list[i] + 1);
  ini.RemoveListTail(section, prefix, "", count);
  ini.RemoveListTail(legacySection, prefix, "", count);
}

bool ValidList(const std::vector<int>& list) {
  return std::all_of(list.begin(), list.end(), [](int v) { return v >= 0 && v < 0x7FFFFFFF; });
}

}  // namespace

PanelFile::PanelFile(const char* path) : m_path(path) {
  if (m_path.GetLength() >= 2 && m_path[0] == '"' && m_path[m_path.GetLength() - 1] == '"')
    m_path = m_path.Mid(1, m_path.GetLength() - 2);
  if (!m_path.IsEmpty()) m_path = MatchFileCase(m_path);
  // A bare name on a command line means the current folder; to the profile
  // calls it would mean the configuration folder.
  if (!m_path.IsEmpty() && PathLastSeparator(m_path) < 0) m_path = CString("./") + m_path;
}

BOOL PanelFile::Exists() const {
  if (m_path.IsEmpty()) return FALSE;
  std::error_code ec;
  return std::filesystem::is_regular_file(ResolveProfilePath(m_path).str(), ec) ? TRUE : FALSE;
}

BOOL PanelFile::IsPanelPath(const char* path) {
  CString p(path);
  return p.GetLength() >= 4 && p.Right(4).CompareNoCase(".pan") == 0;
}

int PanelFile::CheckWritable() const {
  if (m_path.IsEmpty()) return PANELFILE_NO_PATH;
  if (!IsPanelPath(m_path)) return PANELFILE_NOT_PANEL;
  return PANELFILE_OK;
}

void PanelFile::ReadPanelFile(PanelSettings& s, CString* databaseProblem) const {
  const PanelIni ini(m_path);

  // 1. The database path, whole, relative to this file's folder.
  CString why;
  if (!ResolveDatabasePath(ini.StoredPath(kDatabasePath, "Path", ""), ini.StoredPath(kDatabasePath, "FileName", ""),
                           m_path, s.databasePath, &why) &&
      databaseProblem)
    *databaseProblem = why;

  // 2. Style and name: these have read defaults of their own.
  CString style = ini.Text(kPreferences, "PanelStyle", "SingleBusPanel", kWizardTextChars);
  style.MakeLower();
  if (style == "multibuspanel")
    s.panelStyle = WIZARD_STYLE_MULTI_BUS;
  else if (style == "matrixpanel")
    s.panelStyle = WIZARD_STYLE_MATRIX;
  else
    s.panelStyle = WIZARD_STYLE_SINGLE_BUS;
  s.panelName = ini.Text(kPreferences, "PanelName", "Default", kWizardTextChars);

  // 3. Active levels, off unless the file says on.
  for (int i = 0; i < 8; ++i) s.activeLevels[i] = ini.Flag(kActiveLevels, NumberedKey("Level%d", i), FALSE);

  // 4. Visible counts and the two lists, replaced so that a second read
  // gives the same lists as one.
  s.numControls = ini.IntIn(kLogicalSources, "NumControls", s.numControls, 0, kMaxPanelGroupEntries);
  s.sources = ReadWizardList(ini, kSourceGroup1, "Source%d");
  s.numDestControls = ini.IntIn(kLogicalDestinations, "NumDestControls", s.numDestControls, 0, kMaxPanelGroupEntries);
  s.destinations = ReadWizardList(ini, kDestGroup1, "Destination%d");

  // 5. Sizes from the sections the style writes them to.
  const bool matrix = s.panelStyle == WIZARD_STYLE_MATRIX;
  const char* destSection = matrix ? kMatrixSizes : kMultiBusSizes;
  const char* sizeSection = matrix ? kMatrixSizes : kSingleBusSizes;
  s.destControlOffsetX = ini.IntIn(destSection, "DestControlOffsetX", s.destControlOffsetX, 0, kMaxPanelKeySize);
  s.destControlWidth = ini.IntIn(destSection, "DestControlWidth", s.destControlWidth, 0, kMaxPanelKeySize);
  s.destinationWidth = ini.IntIn(sizeSection, "DestinationWidth", s.destinationWidth, 0, kMaxPanelKeySize);
  s.levelButtonHeight = ini.IntIn(sizeSection, "LevelButtonHeight", s.levelButtonHeight, 0, kMaxPanelKeySize);
  s.levelVerticalOffset = ini.IntIn(sizeSection, "LevelVerticalOffset", s.levelVerticalOffset, 0, kMaxPanelKeySize);
  s.levelButtonWidth = ini.IntIn(sizeSection, "LevelButtonWidth", s.levelButtonWidth, 0, kMaxPanelKeySize);
  s.sourceButtonHeight = ini.IntIn(sizeSection, "SourceButtonHeight", s.sourceButtonHeight, 0, kMaxPanelKeySize);
  s.sourceButtonWidth = ini.IntIn(sizeSection, "SourceButtonWidth", s.sourceButtonWidth, 0, kMaxPanelKeySize);
  s.statusBarHeight = ini.IntIn(sizeSection, "StatusBarHeight", s.statusBarHeight, 0, kMaxPanelKeySize);
  if (s.panelStyle == WIZARD_STYLE_MULTI_BUS) {
    s.catDestinations = ini.Text(kCategoryIndex, "Destinations", s.catDestinations, kCategoryTextChars);
    s.catSources = ini.Text(kCategoryIndex, "Sources", s.catSources, kCategoryTextChars);
    s.catLevels = ini.Text(kCategoryIndex, "Levels", s.catLevels, kCategoryTextChars);
    s.catIndexWindowWidth = ini.IntIn(kCategoryIndex, "CatIndexWindowWidth", s.catIndexWindowWidth, 0, kMaxPanelWideSize);
    s.presetWindowWidth = ini.IntIn(kCategoryIndex, "PresetWindowWidth", s.presetWindowWidth, 0, kMaxPanelWideSize);
    s.alignWithDestControl = ini.Flag(kCategoryIndex, "AlignWithDestControl", s.alignWithDestControl);
  }

  // 6. Options.
  s.allowEditingSalvos = ini.Flag(kPreferences, "AllowEditingSalvos", s.allowEditingSalvos);
  s.allowFiringSalvos = ini.Flag(kPreferences, "AllowFiringSalvos", s.allowFiringSalvos);
  s.allowLockOverRide = ini.Flag(kPreferences, "AllowLockOverRide", s.allowLockOverRide);
  s.allowResizing = ini.Flag(kPreferences, "AllowResizing", s.allowResizing);
  s.takeSelectsAFV = ini.Flag(kPreferences, "TakeSelectsAFV", s.takeSelectsAFV);
  s.demonstrationMode = ini.Flag(kPreferences, "DemonstrationMode", s.demonstrationMode);
  s.enableSpecialSwitchCommands = ini.Flag(kMenuEntries, "EnableSpecialSwitchCommands", s.enableSpecialSwitchCommands);
  s.enableSourceDisconnect = ini.Flag(kMenuEntries, "EnableSourceDisconnect", s.enableSourceDisconnect);
  // The control program's key decides; a file only an earlier wizard wrote
  // holds the option under the wizard's old key.
  if (ini.Has(kPreferences, kRememberKey))
    s.rememberLastDestination = ini.Flag(kPreferences, kRememberKey, s.rememberLastDestination);
  else
    s.rememberLastDestination = ini.Flag(kPreferences, kRememberLegacyKey, s.rememberLastDestination);
  s.saveWindowOnExit = ini.Flag(kPreferences, "SaveWindowOnExit", s.saveWindowOnExit);
  s.showAlarms = ini.Flag(kPreferences, "ShowAlarms", s.showAlarms);
  s.showAllSalvos = ini.Flag(kSalvoMap, "ShowAllSalvos", s.showAllSalvos);
  s.showEDH = ini.Flag(kMatrixSizes, "ShowEDH", s.showEDH);
  s.showStatus = ini.Flag(kPreferences, "ShowStatus", s.showStatus);
  s.useBitmap = ini.Flag(kLocksProtects, "UseBitmap", s.useBitmap);
  s.useTake = ini.Flag(kPreferences, "UseTake", s.useTake);
  s.salvOnLineModeHeight = ini.IntIn(kPreferences, "SalvOnLineModeHeight", s.salvOnLineModeHeight, 0, kMaxPanelWideSize);
  s.salvEditModeHeight = ini.IntIn(kPreferences, "SalvEditModeHeight", s.salvEditModeHeight, 0, kMaxPanelWideSize);
  s.activeSalvosGroupHeight = ini.IntIn(kPreferences, "ActiveSalvosGroupHeight", s.activeSalvosGroupHeight, 0, kMaxPanelKeySize);
  s.activeSalvosGroupWidth = ini.IntIn(kPreferences, "ActiveSalvosGroupWidth", s.activeSalvosGroupWidth, 0, kMaxPanelKeySize);
  s.showActiveSalvos = ini.Flag(kPreferences, "ShowActiveSalvos", s.showActiveSalvos);

  // 7. The salvo background, under the control program's spelling of the
  // keys (names compare without case, so both spellings are one key).
  s.salvoBackground = ReadColorKeys(ini, kPreferences, "SalvoBackGroundR", "SalvoBackGroundG",
                                    "SalvoBackGroundB", s.salvoBackground);

  // 8. Lock and protect colours as "r,g,b".
  ParseColorTriple(ini.Text(kLocksProtects, "LockColor", FormatColorTriple(s.lockColor), kColorTextChars),
                   s.lockColor);
  ParseColorTriple(
      ini.Text(kLocksProtects, "ProtectColor", FormatColorTriple(s.protectColor), kColorTextChars),
      s.protectColor);

  // 9. Follow colour, address and the matrix settings.
  s.afvColor = ReadColorKeys(ini, kLevelColors, "AFVRed", "AFVGreen", "AFVBlue", s.afvColor);
  s.panelAddress = ini.IntIn(kPreferences, "PanelAddress", s.panelAddress, 0, 511);
  s.circleRatio = ini.IntIn(kMatrixSizes, "CircleRatio", s.circleRatio, 0, kMaxPanelCircleRatio);
  s.controlButtonHeight = ini.IntIn(kMatrixSizes, "ControlButtonHeight", s.controlButtonHeight, 0, kMaxPanelKeySize);
  s.controlButtonWidth = ini.IntIn(kMatrixSizes, "ControlButtonWidth", s.controlButtonWidth, 0, kMaxPanelKeySize);
  s.controlSectionWidth = ini.IntIn(kMatrixSizes, "ControlSectionWidth", s.controlSectionWidth, 0, kMaxPanelKeySize);
  s.maxCircleSize = ini.IntIn(kMatrixSizes, "MaxCircleSize", s.maxCircleSize, 0, kMaxPanelKeySize);
  s.minCircleSize = ini.IntIn(kMatrixSizes, "MinCircleSize", s.minCircleSize, 0, kMaxPanelKeySize);
  s.presetGroupHeight = ini.IntIn(kMatrixSizes, "PresetGroupHeight", s.presetGroupHeight, 0, kMaxPanelKeySize);
  s.zoomGroupHeight = ini.IntIn(kMatrixSizes, "ZoomGroupHeight", s.zoomGroupHeight, 0, kMaxPanelKeySize);

  // 10. Signal presence; the section lists are replaced.
  s.enableSourceSignalPresenceIndicators =
      ini.Flag(kSignalPresence, "EnableSourceSignalPresenceIndicators", s.enableSourceSignalPresenceIndicators);
  s.useDatabaseLevelColors = ini.Flag(kSignalPresence, "UseDatabaseLevelColors", s.useDatabaseLevelColors);
  int sections = std::clamp(ini.Int(kSignalPresence, "Sections", 0), 0, kMaxSignalPresenceSections);
  s.presentColors.clear();
  s.notPresentColors.clear();
  const int grey = static_cast<int>(kSectionColorReadDefault);
  for (int i = 0; i < sections; ++i) {
    s.presentColors.push_back(
        static_cast<COLORREF>(ini.Int(kSignalPresence, NumberedKey("Section%dPresentColor", i), grey)));
    s.notPresentColors.push_back(
        static_cast<COLORREF>(ini.Int(kSignalPresence, NumberedKey("Section%dNotPresentColor", i), grey)));
  }
}

CString PanelFile::FindPanelWithAddress(const char* databasePath, int address) const {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path database = fs::weakly_canonical(fs::path(databasePath ? databasePath : ""), ec);
  if (ec || database.empty()) return CString();
  const fs::path self = fs::weakly_canonical(fs::path(m_path.GetString()), ec);
  std::vector<fs::path> folders{database.parent_path()};
  if (!self.empty() && self.parent_path() != database.parent_path()) folders.push_back(self.parent_path());
  for (const fs::path& folder : folders) {
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const fs::path candidate = it->path();
      if (!IsPanelPath(candidate.string().c_str()) || !it->is_regular_file(ec)) continue;
      if (fs::equivalent(candidate, self, ec)) continue;
      const PanelFile other(candidate.string().c_str());
      const CString named = other.ReadDatabasePath();
      if (named.IsEmpty() || fs::weakly_canonical(fs::path(named.GetString()), ec) != database) continue;
      int value = -1;
      if (PanelIni(candidate.string().c_str()).IntIfPresent(kPreferences, "PanelAddress", value) && value == address)
        return CString(candidate.string().c_str());
    }
  }
  return CString();
}

int PanelFile::WritePanelFile(const PanelSettings& s) const {
  if (int rc = CheckWritable(); rc != PANELFILE_OK) return rc;
  if (s.panelStyle < WIZARD_STYLE_SINGLE_BUS || s.panelStyle > WIZARD_STYLE_MATRIX ||
      !ValidList(s.sources) || !ValidList(s.destinations))
    return PANELFILE_BAD_VALUE;

  PanelIni ini(m_path);

  // 1. Database path.
  CString folder, fileName;
  SplitDatabasePath(s.databasePath, folder, fileName);
  ini.Put(kDatabasePath, "Path", folder);
  ini.Put(kDatabasePath, "FileName", fileName);

  // 2. Style and the sizes into the style's sections.
  ini.Put(kPreferences, "PanelStyle", PanelStyleName(kWizardToPanelStyle[s.panelStyle]));
  const bool matrix = s.panelStyle == WIZARD_STYLE_MATRIX;
  const char* destSection = matrix ? kMatrixSizes : kMultiBusSizes;
  const char* sizeSection = matrix ? kMatrixSizes : kSingleBusSizes;
  auto putSizes = [&](const char* section) {
    ini.PutInt(section, "DestinationWidth", s.destinationWidth);
    ini.PutInt(section, "LevelButtonHeight", s.levelButtonHeight);
    ini.PutInt(section, "LevelVerticalOffset", s.levelVerticalOffset);
    ini.PutInt(section, "LevelButtonWidth", s.levelButtonWidth);
    ini.PutInt(section, "SourceButtonHeight", s.sourceButtonHeight);
    ini.PutInt(section, "SourceButtonWidth", s.sourceButtonWidth);
    ini.PutInt(section, "StatusBarHeight", s.statusBarHeight);
  };
  ini.PutInt(destSection, "DestControlOffsetX", s.destControlOffsetX);
  ini.PutInt(destSection, "DestControlWidth", s.destControlWidth);
  putSizes(sizeSection);
  if (s.panelStyle == WIZARD_STYLE_MULTI_BUS) {
    putSizes(kMultiBusSizes);
    ini.Put(kCategoryIndex, "Destinations", s.catDestinations);
    ini.Put(kCategoryIndex, "Sources", s.catSources);
    ini.Put(kCategoryIndex, "Levels", s.catLevels);
    ini.PutFlag(kCategoryIndex, "AlignWithDestControl", s.alignWithDestControl);
    ini.PutInt(kCategoryIndex, "CatIndexWindowWidth", s.catIndexWindowWidth);
    ini.PutInt(kCategoryIndex, "PresetWindowWidth", s.presetWindowWidth);
  }
  if (matrix) {
    ini.PutInt(kMatrixSizes, "CircleRatio", s.circleRatio);
    ini.PutInt(kMatrixSizes, "ControlButtonHeight", s.controlButtonHeight);
    ini.PutInt(kMatrixSizes, "ControlButtonWidth", s.controlButtonWidth);
    ini.PutInt(kMatrixSizes, "ControlSectionWidth", s.controlSectionWidth);
    ini.PutInt(kMatrixSizes, "MaxCircleSize", s.maxCircleSize);
    ini.PutInt(kMatrixSizes, "MinCircleSize", s.minCircleSize);
    ini.PutInt(kMatrixSizes, "ZoomGroupHeight", s.zoomGroupHeight);
    ini.PutInt(kMatrixSizes, "PresetGroupHeight", s.presetGroupHeight);
    ini.PutFlag(kMatrixSizes, "ShowEDH", s.showEDH);
  }
  // Where the panel first opens, its title bar on the screen (the rectangle
  // is the whole window's): the matrix's always, as before; the other
  // styles' only in a file that has no place yet, so that an edited panel
  // keeps the one the control program saved.
  int savedLeft = 0;
  if (matrix || !ini.IntIfPresent(kWindow, "Left", savedLeft)) {
    ini.PutInt(kWindow, "Left", 0);
    ini.PutInt(kWindow, "Top", 0);
    ini.PutInt(kWindow, "Right", 640);
    ini.PutInt(kWindow, "Bottom", 480);
  }

  // 3. Active-salvo control, address, name, salvo background.
  ini.PutInt(kPreferences, "ActiveSalvosGroupHeight", s.activeSalvosGroupHeight);
  ini.PutInt(kPreferences, "ActiveSalvosGroupWidth", s.activeSalvosGroupWidth);
  ini.PutFlag(kPreferences, "ShowActiveSalvos", s.showActiveSalvos);
  ini.PutInt(kPreferences, "PanelAddress", s.panelAddress);
  ini.Put(kPreferences, "PanelName", s.panelName);
  ini.PutInt(kPreferences, "SalvoBackgroundR", GetRValue(s.salvoBackground));
  ini.PutInt(kPreferences, "SalvoBackgroundG", GetGValue(s.salvoBackground));
  ini.PutInt(kPreferences, "SalvoBackgroundB", GetBValue(s.salvoBackground));

  // 4. Lock, protect and follow colours.
  ini.Put(kLocksProtects, "LockColor", FormatColorTriple(s.lockColor));
  ini.Put(kLocksProtects, "ProtectColor", FormatColorTriple(s.protectColor));
  ini.PutInt(kLevelColors, "AFVRed", GetRValue(s.afvColor));
  ini.PutInt(kLevelColors, "AFVGreen", GetGValue(s.afvColor));
  ini.PutInt(kLevelColors, "AFVBlue", GetBValue(s.afvColor));

  // 5. Options.
  ini.PutFlag(kPreferences, "AllowEditingSalvos", s.allowEditingSalvos);
  ini.PutFlag(kPreferences, "AllowFiringSalvos", s.allowFiringSalvos);
  ini.PutFlag(kPreferences, "AllowLockOverRide", s.allowLockOverRide);
  ini.PutFlag(kPreferences, "AllowResizing", s.allowResizing);
  ini.PutFlag(kPreferences, "TakeSelectsAFV", s.takeSelectsAFV);
  ini.PutFlag(kPreferences, "DemonstrationMode", s.demonstrationMode);
  // The option goes where the control program reads it; an old key left by
  // an earlier wizard is kept in step so the two never disagree.
  ini.PutFlag(kPreferences, kRememberKey, s.rememberLastDestination);
  if (ini.Has(kPreferences, kRememberLegacyKey))
    ini.PutFlag(kPreferences, kRememberLegacyKey, s.rememberLastDestination);
  ini.PutFlag(kPreferences, "SaveWindowOnExit", s.saveWindowOnExit);
  ini.PutFlag(kPreferences, "ShowAlarms", s.showAlarms);
  ini.PutFlag(kPreferences, "ShowStatus", s.showStatus);
  ini.PutFlag(kPreferences, "UseTake", s.useTake);
  ini.PutInt(kPreferences, "SalvOnLineModeHeight", s.salvOnLineModeHeight);
  ini.PutInt(kPreferences, "SalvEditModeHeight", s.salvEditModeHeight);

  // 6. Menu entries.
  ini.PutFlag(kMenuEntries, "EnableSpecialSwitchCommands", s.enableSpecialSwitchCommands);
  ini.PutFlag(kMenuEntries, "EnableSourceDisconnect", s.enableSourceDisconnect);

  // 7. Salvo map and bitmaps.
  ini.PutFlag(kSalvoMap, "ShowAllSalvos", s.showAllSalvos);
  ini.PutFlag(kLocksProtects, "UseBitmap", s.useBitmap);
  ini.PutInt(kSalvoMap, "LastSelectedSalvoID", 0);
  ini.Put(kSalvoMap, "SalvoEditorExe", s.salvoEditorExe.IsEmpty() ? DefaultSalvoEditorExe() : s.salvoEditorExe);
  ini.Put(kSalvoMap, "SalvoEditorPanFile",
          s.salvoEditorPanFile.IsEmpty() ? DefaultSalvoEditorPanFile() : s.salvoEditorPanFile);

  // 8. Signal presence: one present and one not-present colour a section.
  ini.PutFlag(kSignalPresence, "EnableSourceSignalPresenceIndicators", s.enableSourceSignalPresenceIndicators);
  ini.PutFlag(kSignalPresence, "UseDatabaseLevelColors", s.useDatabaseLevelColors);
  const int sections = static_cast<int>(std::min<size_t>(
      std::max(s.presentColors.size(), s.notPresentColors.size()), kMaxSignalPresenceSections));
  ini.PutInt(kSignalPresence, "Sections", sections);
  for (int i = 0; i < sections; ++i) {
    COLORREF present = i < static_cast<int>(s.presentColors.size()) ? s.presentColors[i] : kSectionColorReadDefault;
    COLORREF absent = i < static_cast<int>(s.notPresentColors.size()) ? s.notPresentColors[i] : kSectionColorReadDefault;
    ini.Put(kSignalPresence, NumberedKey("Section%dPresentColor", i), FormatColorHex(present));
    ini.Put(kSignalPresence, NumberedKey("Section%dNotPresentColor", i), FormatColorHex(absent));
  }
  ini.RemoveListTail(kSignalPresence, "Section", "PresentColor", sections - 1);
  ini.RemoveListTail(kSignalPresence, "Section", "NotPresentColor", sections - 1);

  // 9. Active levels, all eight.
  for (int i = 0; i < 8; ++i) ini.PutFlag(kActiveLevels, NumberedKey("Level%d", i), s.activeLevels[i]);

  // 10., 11. Visible counts and the two lists.
  ini.PutInt(kLogicalSources, "NumControls", s.numControls);
  WriteWizardList(ini, kSourceGroup1, kLogicalSources, "Source", s.sources);
  ini.PutInt(kLogicalDestinations, "NumDestControls", s.numDestControls);
  WriteWizardList(ini, kDestGroup1, kLogicalDestinations, "Destination", s.destinations);

  return ini.Failed() ? PANELFILE_WRITE_FAILED : PANELFILE_OK;
}

void ReadPanelFile(const char* path, PanelSettings& settings, CString* databaseProblem) {
  PanelFile(path).ReadPanelFile(settings, databaseProblem);
}

int WritePanelFile(const char* path, const PanelSettings& settings) {
  const int rc = PanelFile(path).WritePanelFile(settings);
  // The control program starts the salvo editor on its panel file; one
  // that is missing would stop the editor before it shows. The first panel
  // written makes it, and a later one keeps what is there. The panel is
  // written either way: without the file, editing a salvo reports it.
  if (rc == PANELFILE_OK && settings.salvoEditorPanFile.IsEmpty()) {
    const CString editor = DefaultSalvoEditorPanFile();
    // One there under another spelling ("Salvo.PAN") is the editor's file.
    if (FindFileAnyCase(editor).IsEmpty() && CreateFolderPath(PathFolder(editor)))
      WriteSalvoEditorPanel(editor, settings);
  }
  return rc;
}

CString DefaultSalvoEditorPanFile() { return PathJoin(PathJoin(GetDataDir(), "panels"), "salvo.pan"); }

int WriteSalvoEditorPanel(const char* path, const PanelSettings& panel) {
  PanelSettings s;
  s.databasePath = panel.databasePath;
  s.panelStyle = WIZARD_STYLE_SINGLE_BUS;
  s.panelName = "Salvo Editor";
  s.panelAddress = panel.panelAddress;
  std::copy(std::begin(panel.activeLevels), std::end(panel.activeLevels), std::begin(s.activeLevels));
  s.sources = panel.sources;
  s.destinations = panel.destinations;
  // The salvo group stands beside the source keys: at the default sizes
  // eight keys leave it room on a 1366-wide screen, the rest scroll.
  s.numControls = std::min(panel.numControls, kSalvoEditorKeys);
  s.numDestControls = panel.numDestControls;
  s.salvoEditorExe = panel.salvoEditorExe;
  s.salvoEditorPanFile = panel.salvoEditorPanFile;
  s.allowEditingSalvos = TRUE;
  s.allowFiringSalvos = FALSE;
  s.useTake = FALSE;
  s.showActiveSalvos = FALSE;
  s.showAllSalvos = TRUE;
  return PanelFile(path).WritePanelFile(s);
}
