// The control program's side of the panel file: its reads at start, with
// its own defaults and limits, and the keys it writes back.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "platform/core/LocalPath.h"
#include "wizard/PanelFile.h"
#include "wizard/PanelIni.h"
#include "wizard/PanelValues.h"

namespace {

constexpr const char* kPreferencesSection = "Preferences";
constexpr const char* kSalvoMapSection = "SalvoMap";

// The position of a name is its style number, so this table and kSizeSections must stay in the
// same order and at the same length. The names are the exact texts PanelStyleFromName accepts.
constexpr const char* kStyleNames[kPanelStyleCount] = {
    "SingleBusPanel", "MultiBusPanel", "MonitoringPanel", "QuadSplitterPanel", "SalvoSequencer",
    "MatrixPanel",    "DoctorPanel",   "VOZ96Panel",      "SingleBusVideo",    "AudioSwapPanel"};

// Section holding the sizes of the style at the same position in kStyleNames. Several styles share
// a section, so a size changed for one of them in the code's reading changes for its sharers too.
// The nullptr at position 4, "SalvoSequencer", means the style has no sizes and ReadSizes returns
// the defaults.
constexpr const char* kSizeSections[kPanelStyleCount] = {
    "SingleBusSizes", "MultiBusSizes",  "SingleBusSizes", "QuadSplitterSizes", nullptr,
    "MatrixSizes",    "SingleBusSizes", "SingleBusSizes", "SingleBusSizes",    "MultiBusSizes"};

constexpr DWORD kStyleChars = 20;
constexpr DWORD kPanelNameChars = 50;
constexpr DWORD kGroupNameChars = 20;
constexpr DWORD kListTextChars = 2048;
// Also the size of the text buffer in ReadBidirectionalRouting, whose scan format holds the
// matching width 511 as a literal. Change both together, or the scan can write past the buffer.
constexpr DWORD kPortChars = 512;
// Room for the longest colour triple, "255,255,255", which takes 11 characters.
constexpr DWORD kControlColorTextChars = 16;
// Bounds the port loop when "NumberOfPorts" holds a huge number.
constexpr int kMaxBidirectionalPorts = 4096;

// A file path the panel file holds, resolved against the panel file's own
// folder; "" when the key is empty or the path names nothing here.
CString ReadStoredFilePath(const PanelIni& ini, const char* panelPath, const char* section, const char* key) {
  // Trimmed before the test, so a value of blanks alone counts as empty and is not resolved to the
  // panel's folder.
  CString stored = ini.StoredPath(section, key, "");
  stored.Trim();
  CString path;
  if (!stored.IsEmpty()) ResolveStoredPath(stored, AbsoluteFolderOf(panelPath), path);
  return path;
}

// Guards the indexing of both style tables and tells the readers whether there is a style at all;
// a reader given a number outside the tables leaves the style's own keys unread.
bool IsStyle(int style) { return style >= 0 && style < kPanelStyleCount; }

// The lists passed here hold positions in kStyleNames: {1, 5, 9} means "MultiBusPanel",
// "MatrixPanel" and "AudioSwapPanel". A reordered name table would silently change which keys a
// style reads.
bool StyleIn(int style, std::initializer_list<int> styles) {
  return std::find(styles.begin(), styles.end(), style) != styles.end();
}

// A missing component counts as 0 on its own: with only the red key present at 255 the result is
// pure red, and with none of the three it is black.
COLORREF ReadColorKeysOrBlack(const PanelIni& ini, const char* section, const CString& red,
                       const CString& green, const CString& blue) {
  return RGB(LowByte(ini.Int(section, red, 0)), LowByte(ini.Int(section, green, 0)),
             LowByte(ini.Int(section, blue, 0)));
}

// "<prefix><n>" for the entries of a group, written into one buffer that
// every key reuses: a group list asks for hundreds of thousands of keys.
class GroupEntryKey {
 public:
  // The 12 characters held back take the longest int, "-2147483648" with 11 characters, and the
  // closing zero. A prefix longer than 52 characters is cut to fit.
  explicit GroupEntryKey(const char* prefix) : m_length(std::min(std::strlen(prefix), sizeof m_text - 12)) {
    std::memcpy(m_text, prefix, m_length);
  }
  // The result points into this object's buffer and holds only until the next call, so use each
  // key before asking for another. With prefix "Source" and n = 12, the digits go in at offset 6
  // and give "Source12". to_chars writes no closing zero, and without the one added here a short
  // number after a longer one would keep the old digits.
  const char* operator()(int n) {
    char* end = std::to_chars(m_text + m_length, m_text + sizeof m_text - 1, n).ptr;
    *end = '\0';
    return m_text;
  }

 private:
  char m_text[64];
  size_t m_length;
};

// Groups 1 to 50 of sources or destinations. Each group ends at its first
// missing entry or at a number that names no logical entry; for group 1 a
// missing entry is looked for in the older layout's section, which then
// carries the rest of the group. The first empty group ends the groups.
PanelGroupList ReadGroups(const PanelIni& ini, int numLogical, const char* groupFormat,
                          const char* keyPrefix, const char* legacySection, const char* countKey) {
  PanelGroupList list;
  const int logical = std::max(numLogical, 0);
  // Only the number asked for; it is cut down at the end, once the sizes of the groups are known.
  // The count comes from the older layout's section even when the groups have sections of their
  // own.
  list.numControls = ini.Int(legacySection, countKey, 5);
  int largest = 0;
  GroupEntryKey entryKey(keyPrefix);
  for (int g = 1; g <= kMaxPanelGroups; ++g) {
    const CString section = NumberedKey(groupFormat, g);
    PanelGroup group;
    group.name = ini.Text(section, "GroupName", "", kGroupNameChars);
    // The section the entries are read from now. It changes at most once, for group 1, and never
    // changes back.
    CString from = section;
    bool legacy = false;
    for (int i = 1; i <= kMaxPanelGroupEntries; ++i) {
      const char* key = entryKey(i);
      int value = 0;
      if (!ini.IntIfPresent(from, key, value)) {
        // Say [SourceGroup1] holds Source1 to Source3 and [LogicalSources] holds Source1 to
        // Source5. Entry 4 is missing from the first, is found in the second, and entries 4 and 5
        // come from there; entry 6 is missing there too and ends the group. Numbering goes on
        // across the switch, so Source1 to Source3 of the older section are not read.
        if (g != 1 || legacy || !ini.IntIfPresent(legacySection, key, value)) break;
        from = legacySection;
        legacy = true;
      }
      // A bad number ends the group instead of being skipped, so later entries never move up into
      // its place. The file counts from 1 and members from 0: entry 1 is stored as 0. With no
      // logical entries each number fails here and the list stays without groups.
      if (value < 1 || value > logical) break;
      group.members.push_back(value - 1);
    }
    // If group 3 is empty, groups 4 and up are not looked at, even when they have entries.
    if (group.members.empty()) break;
    // Taken before the group is moved into the list, as its members are gone from here afterwards.
    largest = std::max(largest, static_cast<int>(group.members.size()));
    list.groups.push_back(std::move(group));
  }
  // No more controls than the largest group can fill: 5 asked for with a largest group of 3 gives
  // 3, and no groups give 0. The logical count is a second bound because a group may name the same
  // entry twice and so be longer than the number of entries. Neither bound is negative, which
  // clamp needs.
  list.numControls = std::clamp(list.numControls, 0, std::min(largest, logical));
  return list;
}

}  // namespace

const char* PanelStyleName(int style) { return IsStyle(style) ? kStyleNames[style] : nullptr; }

// Compares the whole text with case, unlike the key names of the file: "matrixpanel" gives
// PANEL_STYLE_NONE, as does null.
int PanelStyleFromName(const char* text) {
  if (!text) return PANEL_STYLE_NONE;
  for (int i = 0; i < kPanelStyleCount; ++i)
    if (std::strcmp(text, kStyleNames[i]) == 0) return i;
  return PANEL_STYLE_NONE;
}

// Null has two meanings here, no such style and a style without sizes; ReadSizes treats them
// alike.
const char* PanelSizeSectionName(int style) { return IsStyle(style) ? kSizeSections[style] : nullptr; }

int PanelFile::ReadStyle() const {
  return PanelStyleFromName(PanelIni(m_path).Text(kPreferencesSection, "PanelStyle", "SingleBus", kStyleChars));
}

// Both results are cleared first, so a caller's old values do not survive an empty or refused
// path.
void PanelFile::ReadDatabaseKeys(CString& folder, CString& fileName, CString* why) const {
  folder.Empty();
  fileName.Empty();
  const CString database = ReadDatabasePath(why);
  if (!database.IsEmpty()) SplitDatabasePath(database, folder, fileName);
}

// The two keys are resolved as one path against the panel file, so a relative folder follows the
// panel file and not the current folder.
CString PanelFile::ReadDatabasePath(CString* why) const {
  const PanelIni ini(m_path);
  CString database;
  ResolveDatabasePath(ini.StoredPath("DatabasePath", "Path", ""), ini.StoredPath("DatabasePath", "FileName", ""),
                      m_path, database, why);
  return database;
}

CString PanelFile::ReadIconFilePath() const {
  const CString database = ReadDatabasePath();
  // An empty path is returned as it is; otherwise the extension would be put on an empty name.
  return database.IsEmpty() ? database : CompanionFile(database, ".ics");
}

PanelPreferences PanelFile::ReadPreferences(int style) const {
  const PanelIni ini(m_path);
  PanelPreferences p;
  p.style = IsStyle(style) ? style : PANEL_STYLE_NONE;
  p.panelName = ini.Text(kPreferencesSection, "PanelName", "", kPanelNameChars);
  // Out-of-range addresses move to the nearest end: -3 becomes 0 and 600 becomes 511.
  p.panelAddress = std::clamp(ini.Int(kPreferencesSection, "PanelAddress", 0), 0, 511);
  if (!IsStyle(style)) return p;  // no style: no options, sizes or colours

  // The field's present value is the default for its key, so the initial values of
  // PanelPreferences decide what a missing key means. The same pattern serves the sizes and the
  // video monitor.
  auto flag = [&](const char* key, BOOL& value) { value = ini.Flag(kPreferencesSection, key, value); };
  auto number = [&](const char* key, int& value) { value = ini.Int(kPreferencesSection, key, value); };
  // The salvo sequencer keeps the initial values of these three, whatever its file says.
  if (style != PANEL_STYLE_SALVO_SEQUENCER) {
    flag("UseTake", p.useTake);
    flag("AllowFiringSalvos", p.allowFiringSalvos);
    flag("AllowEditingSalvos", p.allowEditingSalvos);
  }
  flag("AllowLockOverRide", p.allowLockOverRide);
  flag("AllowResizing", p.allowResizing);
  flag("TakeSelectsAFV", p.takeSelectsAFV);
  flag("DemonstrationMode", p.demonstrationMode);
  // The styles without a remembered or initial destination are 3, 4 and 5: the quad splitter, the
  // salvo sequencer and the matrix.
  if (StyleIn(style, {0, 1, 2, 6, 7, 8, 9})) {
    // Files only an earlier wizard wrote hold the switch under its old key.
    flag(ini.Has(kPreferencesSection, "RememberLastDest") ? "RememberLastDest" : "RememberLastDestination",
         p.rememberLastDest);
    number("InitialDestination", p.initialDestination);
    // 1-based, 0 for none; readers subtract 1 from it.
    p.initialDestination = std::clamp(p.initialDestination, 0, kMaxPanelDestination);
  }
  flag("SaveWindowOnExit", p.saveWindowOnExit);
  flag("ShowAlarms", p.showAlarms);
  flag("ShowStatus", p.showStatus);
  flag("ShowIndices", p.showIndices);
  if (style == PANEL_STYLE_VOZ96) flag("ResetSourceOnNewVenue", p.resetSourceOnNewVenue);
  if (StyleIn(style, {0, 1, 2, 5, 6, 7, 8, 9})) {
    // Heights that the salvo control's layout adds to other sizes.
    p.salvOnLineModeHeight =
        ini.IntIn(kPreferencesSection, "SalvOnLineModeHeight", p.salvOnLineModeHeight, 0, kMaxPanelWideSize);
    p.salvEditModeHeight =
        ini.IntIn(kPreferencesSection, "SalvEditModeHeight", p.salvEditModeHeight, 0, kMaxPanelWideSize);
    flag("ShowActiveSalvos", p.showActiveSalvos);
  }
  // The height is for styles 1, 5 and 9, and the width below for all these but the matrix and for
  // 0, 2, 6, 7 and 8 as well. Styles 1 and 9 therefore read both.
  if (StyleIn(style, {1, 5, 9}))
    p.activeSalvosGroupHeight =
        ini.IntIn(kPreferencesSection, "ActiveSalvosGroupHeight", p.activeSalvosGroupHeight, 0, kMaxPanelKeySize);
  if (StyleIn(style, {0, 1, 2, 6, 7, 8, 9}))
    p.activeSalvosGroupWidth =
        ini.IntIn(kPreferencesSection, "ActiveSalvosGroupWidth", p.activeSalvosGroupWidth, 0, kMaxPanelKeySize);
  // Missing colour keys give black here, not the field's initial value.
  if (style == PANEL_STYLE_MATRIX)
    p.salvoBackground =
        ReadColorKeysOrBlack(ini, kPreferencesSection, "SalvoBackGroundR", "SalvoBackGroundG", "SalvoBackGroundB");
  return p;
}

PanelSizes PanelFile::ReadSizes(int style) const {
  PanelSizes z;
  const char* section = PanelSizeSectionName(style);
  // Without a section the sizes go back at their initial values and the file is not opened.
  if (!section) return z;
  const PanelIni ini(m_path);
  auto number = [&](const char* key, int& value, int lo, int hi) { value = ini.IntIn(section, key, value, lo, hi); };
  constexpr int kKey = kMaxPanelKeySize, kScreen = kMaxPanelScreenExtent;
  number("Margin", z.margin, 0, kScreen);
  number("DestinationWidth", z.destinationWidth, 0, kKey);
  number("LevelButtonWidth", z.levelButtonWidth, 0, kKey);
  number("LevelButtonHeight", z.levelButtonHeight, 0, kKey);
  number("LevelVerticalOffset", z.levelVerticalOffset, 0, kKey);
  number("SourceButtonWidth", z.sourceButtonWidth, 0, kKey);
  number("SourceButtonHeight", z.sourceButtonHeight, 0, kKey);
  number("StatusBarHeight", z.statusBarHeight, 0, kKey);
  number("TopMargin", z.topMargin, 0, kScreen);
  // Offsets may be negative, to move a control up or left, while widths and heights start at 0.
  number("DestinationVerticalOffset", z.destinationVerticalOffset, -kScreen, kScreen);
  // Decided by section and not by style, so the styles that share "SingleBusSizes" (0, 2, 6, 7 and
  // 8) keep the initial values for these four fields.
  if (std::strcmp(section, "SingleBusSizes") != 0) {
    number("DestinationHeight", z.destinationHeight, 0, kScreen);
    number("DestControlWidth", z.destControlWidth, 0, kKey);
    number("DestControlHeight", z.destControlHeight, 0, kScreen);
    number("DestControlOffsetX", z.destControlOffsetX, 0, kKey);
  }
  if (style == PANEL_STYLE_QUAD_SPLITTER) number("DestControlOffsetY", z.destControlOffsetY, 0, kScreen);
  if (style == PANEL_STYLE_MATRIX) {
    number("ControlButtonWidth", z.controlButtonWidth, 0, kKey);
    number("ControlButtonHeight", z.controlButtonHeight, 0, kKey);
    number("ControlSectionWidth", z.controlSectionWidth, 0, kKey);
    number("ZoomGroupHeight", z.zoomGroupHeight, 0, kKey);
    number("PresetGroupHeight", z.presetGroupHeight, 0, kKey);
    number("CircleRatio", z.circleRatio, 0, kMaxPanelCircleRatio);
    number("MaxCircleSize", z.maxCircleSize, 0, kKey);
    number("MinCircleSize", z.minCircleSize, 0, kKey);
    z.showEDH = ini.Flag(section, "ShowEDH", z.showEDH);
    z.useAFVColor = ini.Flag(section, "UseAFVColor", z.useAFVColor);
  }
  return z;
}

RECT PanelFile::ReadWindow() const {
  const PanelIni ini(m_path);
  auto coordinate = [&](const char* key) {
    // Each edge defaults to 8 on its own, so a file without [Window] gives a rectangle of no width
    // or height at 8,8. Negative positions are allowed because a window can stand on a screen left
    // of or above the main one.
    return ini.IntIn("Window", key, 8, -kMaxPanelWindowCoordinate, kMaxPanelWindowCoordinate);
  };
  return RECT{coordinate("Left"), coordinate("Top"), coordinate("Right"), coordinate("Bottom")};
}

PanelGroupList PanelFile::ReadSourceGroups(int numLogicalSources) const {
  // Reads Source1, Source2 and on from [SourceGroup1], [SourceGroup2] and on, with
  // [LogicalSources] as the older section that also holds "NumControls".
  return ReadGroups(PanelIni(m_path), numLogicalSources, "SourceGroup%d", "Source", "LogicalSources",
                    "NumControls");
}

PanelGroupList PanelFile::ReadDestinationGroups(int numLogicalDestinations) const {
  return ReadGroups(PanelIni(m_path), numLogicalDestinations, "DestGroup%d", "Destination",
                    "LogicalDestinations", "NumDestControls");
}

PanelCategoryIndex PanelFile::ReadCategoryIndex(int style) const {
  PanelCategoryIndex c;
  if (style != PANEL_STYLE_MULTI_BUS && style != PANEL_STYLE_AUDIO_SWAP) return c;
  const PanelIni ini(m_path);
  const char* section = "CategoryIndex";
  // A missing list reads as ".", which is not the same as the initial value that the other styles
  // get from the early return above.
  c.destinations = ini.Text(section, "Destinations", ".", kListTextChars);
  c.sources = ini.Text(section, "Sources", ".", kListTextChars);
  c.levels = ini.Text(section, "Levels", ".", kListTextChars);
  c.catIndexWindowWidth = ini.IntIn(section, "CatIndexWindowWidth", c.catIndexWindowWidth, 0, kMaxPanelWideSize);
  c.presetWindowWidth = ini.IntIn(section, "PresetWindowWidth", c.presetWindowWidth, 0, kMaxPanelWideSize);
  c.alignWithDestControl = ini.Flag(section, "AlignWithDestControl", c.alignWithDestControl);
  c.usePanelSources = ini.Flag(section, "UsePanelSources", c.usePanelSources);
  c.usePanelDests = ini.Flag(section, "UsePanelDests", c.usePanelDests);
  return c;
}

PanelAudioSwap PanelFile::ReadAudioSwap(int style) const {
  PanelAudioSwap a;
  if (style != PANEL_STYLE_AUDIO_SWAP) return a;
  const PanelIni ini(m_path);
  const char* section = "AudioSwap";
  a.destinations = ini.Text(section, "Destinations", ".", kListTextChars);
  a.sources = ini.Text(section, "Sources", ".", kListTextChars);
  a.embedders = ini.Text(section, "Embedders", ".", kListTextChars);
  a.deEmbedders = ini.Text(section, "DeEmbedders", ".", kListTextChars);
  a.embedderAudioDests = ini.Text(section, "EmbedderAudioDests", ".", kListTextChars);
  return a;
}

PanelVideoMonitor PanelFile::ReadVideoMonitor(int style) const {
  PanelVideoMonitor v;
  if (style != PANEL_STYLE_SINGLE_BUS_VIDEO) return v;
  const PanelIni ini(m_path);
  const char* section = "VideoMonitor";
  auto number = [&](const char* key, int& value, int lo, int hi) { value = ini.IntIn(section, key, value, lo, hi); };
  constexpr int kScreen = kMaxPanelScreenExtent;
  number("Height", v.height, 0, kScreen);
  number("Width", v.width, 0, kScreen);
  v.drawMode = ini.Int(section, "DrawMode", v.drawMode);
  number("InsideGroupOffsetY", v.insideGroupOffsetY, -kScreen, kScreen);
  number("ScrollBarOffsetY", v.scrollBarOffsetY, -kScreen, kScreen);
  number("SourceButtonMarginTop", v.sourceButtonMarginTop, -kScreen, kScreen);
  number("LockProtButnHeight", v.lockProtButnHeight, 0, kScreen);
  number("LockProtMarginX", v.lockProtMarginX, -kScreen, kScreen);
  number("LockProtOffsetY", v.lockProtOffsetY, -kScreen, kScreen);
  v.logoTransparent = ini.Flag(section, "LogoTransparent", v.logoTransparent);
  // A file without the key keeps the initial bitmap, while a key that is present but empty clears
  // it.
  if (ini.Has(section, "LogoBitmap")) v.logoBitmap = ReadStoredFilePath(ini, m_path, section, "LogoBitmap");
  v.captureDevice = ini.Int(section, "CaptureDevice", v.captureDevice);
  v.videoInput = ini.Int(section, "VideoInput", v.videoInput);
  return v;
}

PanelQuadSplitterMap PanelFile::ReadQuadSplitterMap(int style) const {
  PanelQuadSplitterMap q;
  if (style != PANEL_STYLE_QUAD_SPLITTER) return q;
  const PanelIni ini(m_path);
  const char* section = "QuadSplitterMap";
  // Keys count from 1 and the array from 0: "Quad1Dest" fills quadDest[0]. The destination numbers
  // themselves are stored as the file has them.
  for (int i = 0; i < 4; ++i) q.quadDest[i] = ini.Int(section, NumberedKey("Quad%dDest", i + 1), q.quadDest[i]);
  q.pictureMonitorDest = ini.Int(section, "PictureMonitorDest", q.pictureMonitorDest);
  q.quadOutputSource = ini.Int(section, "QuadOutputSource", q.quadOutputSource);
  return q;
}

PanelBidirectionalRouting PanelFile::ReadBidirectionalRouting(int style) const {
  PanelBidirectionalRouting b;
  if (style != PANEL_STYLE_MATRIX) return b;
  const PanelIni ini(m_path);
  const char* section = "BidirectionalRouting";
  b.enabled = ini.Flag(section, "Enabled", FALSE);
  const int ports = std::min(ini.Int(section, "NumberOfPorts", 0), kMaxBidirectionalPorts);
  // A count of 1 or less, negative ones included, gives no ports. The switch is already set by
  // then, so enabled can be TRUE with an empty list.
  if (!b.enabled || ports <= 1) return b;
  // These keys count from 0, unlike the other lists of the file. Since the first bad entry ends
  // the loop, ports[i] always comes from key "Port" i.
  for (int i = 0; i < ports; ++i) {
    CString value = ini.Text(section, NumberedKey("Port%d", i), "", kPortChars);
    // The shortest usable entry, such as "1,2,A", has 5 characters; a missing key gives "" and
    // ends the list here.
    if (value.GetLength() < 5) break;
    PanelBidirectionalPort port;
    char text[kPortChars] = {};
    // "3,7,Camera, left" gives 3, 7 and the text "Camera, left": the text part stops only at a
    // line end, so it may hold commas. An entry without text yields two fields and ends the list.
    if (std::sscanf(value, "%d,%d,%511[^\n]", &port.first, &port.second, text) != 3) break;
    port.text = text;
    b.ports.push_back(std::move(port));
  }
  return b;
}

PanelChop PanelFile::ReadChop() const {
  const PanelIni ini(m_path);
  PanelChop c;
  c.enabled = ini.Flag("Chop", "Enabled", FALSE);
  c.durationMs = ini.Int("Chop", "Duration", 1000);
  // A duration outside 25 to 3000 is replaced by 1000, not moved to the nearest end: 3001 gives
  // 1000, while 25 and 3000 stand.
  if (c.durationMs < 25 || c.durationMs > 3000) c.durationMs = 1000;
  return c;
}

PanelLevelColors PanelFile::ReadLevelColors(int style) const {
  PanelLevelColors c;
  if (!IsStyle(style)) return c;
  const PanelIni ini(m_path);
  const char* section = "LevelColors";
  c.afv = ReadColorKeysOrBlack(ini, section, "AFVRed", "AFVGreen", "AFVBlue");
  // Level keys count from 0 to 15, as the array does. A level without keys turns black.
  for (int i = 0; i < 16; ++i)
    c.levels[i] = ReadColorKeysOrBlack(ini, section, NumberedKey("Level%dRed", i), NumberedKey("Level%dGreen", i),
                                NumberedKey("Level%dBlue", i));
  return c;
}

PanelLockColors PanelFile::ReadLockColors(int style) const {
  PanelLockColors c;
  if (!IsStyle(style)) return c;
  const PanelIni ini(m_path);
  const char* section = "Locks&Protects";
  // The default is parsed like a stored text, so a missing key gives red for locks and, below,
  // yellow for protects.
  ParseColorTriple(ini.Text(section, "LockColor", "255,0,0", kControlColorTextChars), c.lockColor);
  ParseColorTriple(ini.Text(section, "ProtectColor", "255,255,0", kControlColorTextChars), c.protectColor);
  c.useBitmap = ini.Flag(section, "UseBitmap", FALSE);
  return c;
}

PanelMenuEntries PanelFile::ReadMenuEntries(int style) const {
  PanelMenuEntries m;
  if (!IsStyle(style)) return m;
  const PanelIni ini(m_path);
  m.enableSpecialSwitchCommands = ini.Flag("AdditionalMenuEntries", "EnableSpecialSwitchCommands", FALSE);
  m.enableSourceDisconnect = ini.Flag("AdditionalMenuEntries", "EnableSourceDisconnect", FALSE);
  return m;
}

PanelSalvoMap PanelFile::ReadSalvoMap() const {
  const PanelIni ini(m_path);
  PanelSalvoMap m;
  m.showAllSalvos = ini.Flag(kSalvoMapSection, "ShowAllSalvos", FALSE);
  for (int i = 1; i <= kMaxPanelSalvos; ++i) {
    // The default of -1 marks the end, so salvo 0 is a valid entry. A gap ends the list as well:
    // with Salvo1, Salvo2 and Salvo4 present, two are read.
    int salvo = ini.Int(kSalvoMapSection, NumberedKey("Salvo%d", i), -1);
    if (salvo < 0) break;
    m.salvos.push_back(salvo);
  }
  m.lastSelectedSalvoID = ini.Int(kSalvoMapSection, "LastSelectedSalvoID", -1);
  // Relative editor paths are taken from the panel file's folder, so a panel and its editor can be
  // moved together.
  m.salvoEditorExe = ReadStoredFilePath(ini, m_path, kSalvoMapSection, "SalvoEditorExe");
  m.salvoEditorPanFile = ReadStoredFilePath(ini, m_path, kSalvoMapSection, "SalvoEditorPanFile");
  return m;
}

PanelSignalPresence PanelFile::ReadSignalPresence(int style) const {
  const PanelIni ini(m_path);
  const char* section = "SignalPresenceSettings";
  PanelSignalPresence p;
  // Stays 1 when there is no style, so the caller still gets one pair of colours, green and red.
  // With a style, "Sections" may be 0 and both lists are then empty.
  int sections = 1;
  if (IsStyle(style)) {
    p.enableSourceSignalPresenceIndicators = ini.Flag(section, "EnableSourceSignalPresenceIndicators", FALSE);
    p.useDatabaseLevelColors = ini.Flag(section, "UseDatabaseLevelColors", FALSE);
    sections = std::clamp(ini.Int(section, "Sections", 1), 0, kMaxSignalPresenceSections);
  }
  const COLORREF green = RGB(0, 255, 0), red = RGB(255, 0, 0);
  for (int i = 0; i < sections; ++i) {
    if (!IsStyle(style)) {
      p.presentColors.push_back(green);
      p.notPresentColors.push_back(red);
      continue;
    }
    // Each colour is one number in COLORREF form, red in the lowest byte: the default green is
    // 65280 and the default red 255. Both lists grow together, so an index valid in one is valid
    // in the other.
    p.presentColors.push_back(static_cast<COLORREF>(
        ini.Int(section, NumberedKey("Section%dPresentColor", i), static_cast<int>(green))));
    p.notPresentColors.push_back(static_cast<COLORREF>(
        ini.Int(section, NumberedKey("Section%dNotPresentColor", i), static_cast<int>(red))));
  }
  return p;
}

std::vector<PanelEvent> PanelFile::ReadEventList() const {
  const PanelIni ini(m_path);
  std::vector<PanelEvent> events;
  for (int i = 1; i <= kMaxPanelSalvos; ++i) {
    int seconds = ini.Int("EventList", NumberedKey("EventTime%d", i), -1);
    int salvo = ini.Int("EventList", NumberedKey("EventSalvo%d", i), -1);
    // Time and salvo must both lie in 0 to 254; the first pair with either one missing or outside
    // ends the list. A time of 254 seconds is handed on as 254000 milliseconds.
    if (seconds < 0 || seconds > 254 || salvo < 0 || salvo > 254) break;
    events.push_back(PanelEvent{seconds * 1000, salvo});
  }
  return events;
}

PanelConfig PanelFile::ReadPanelConfig(int numLogicalSources, int numLogicalDestinations) const {
  PanelConfig c;
  // Read first, because the style picks the keys that most of the readers below look at. The
  // window, groups, chop, salvo map and events do not depend on it and are read even for a panel
  // without a style.
  const int style = ReadStyle();
  c.databasePath = ReadDatabasePath(&c.databaseProblem);
  c.preferences = ReadPreferences(style);
  c.sizes = ReadSizes(style);
  c.window = ReadWindow();
  // The counts come from the caller, so they must be known before this call; a count of 0 leaves
  // that side without groups.
  c.sources = ReadSourceGroups(numLogicalSources);
  c.destinations = ReadDestinationGroups(numLogicalDestinations);
  c.categoryIndex = ReadCategoryIndex(style);
  c.audioSwap = ReadAudioSwap(style);
  c.videoMonitor = ReadVideoMonitor(style);
  c.quadSplitterMap = ReadQuadSplitterMap(style);
  c.bidirectionalRouting = ReadBidirectionalRouting(style);
  c.chop = ReadChop();
  c.levelColors = ReadLevelColors(style);
  c.lockColors = ReadLockColors(style);
  c.menuEntries = ReadMenuEntries(style);
  c.salvoMap = ReadSalvoMap();
  c.signalPresence = ReadSignalPresence(style);
  c.events = ReadEventList();
  return c;
}

int PanelFile::WriteInitialDestination(int oneBasedDestination) const {
  if (int rc = CheckWritable(); rc != PANELFILE_OK) return rc;
  // Numbers are 1-based here as in the file. The 0 that ReadPreferences takes as no destination is
  // refused, so this call cannot clear the key.
  if (oneBasedDestination < 1) return PANELFILE_BAD_VALUE;
  PanelIni ini(m_path);
  ini.PutInt(kPreferencesSection, "InitialDestination", oneBasedDestination);
  return ini.Failed() ? PANELFILE_WRITE_FAILED : PANELFILE_OK;
}

// The four edges go out as separate keys, and nothing here puts back those already written when a
// later one fails.
int PanelFile::WriteWindow(const RECT& window) const {
  if (int rc = CheckWritable(); rc != PANELFILE_OK) return rc;
  PanelIni ini(m_path);
  ini.PutInt("Window", "Left", window.left);
  ini.PutInt("Window", "Top", window.top);
  ini.PutInt("Window", "Right", window.right);
  ini.PutInt("Window", "Bottom", window.bottom);
  return ini.Failed() ? PANELFILE_WRITE_FAILED : PANELFILE_OK;
}

int PanelFile::WriteSalvoList(const std::vector<int>& salvos) const {
  // The path and the values are checked before the first key is written, so a refused list leaves
  // the file's list as it was.
  if (int rc = CheckWritable(); rc != PANELFILE_OK) return rc;
  // A negative number would end the list early when read back.
  if (salvos.size() > static_cast<size_t>(kMaxPanelSalvos) ||
      std::any_of(salvos.begin(), salvos.end(), [](int s) { return s < 0; }))
    return PANELFILE_BAD_VALUE;
  PanelIni ini(m_path);
  const int count = static_cast<int>(salvos.size());
  for (int i = 0; i < count; ++i) ini.PutInt(kSalvoMapSection, NumberedKey("Salvo%d", i + 1), salvos[i]);
  // ReadSalvoMap reads until a key is missing, so old entries past the new end would come back as
  // part of the list. When 3 salvos replace 5, Salvo4 and Salvo5 have to go; an empty list clears
  // them from Salvo1 on.
  ini.RemoveListTail(kSalvoMapSection, "Salvo", "", count);
  return ini.Failed() ? PANELFILE_WRITE_FAILED : PANELFILE_OK;
}

int PanelFile::WriteLastSelectedSalvoID(int salvoID) const {
  if (int rc = CheckWritable(); rc != PANELFILE_OK) return rc;
  PanelIni ini(m_path);
  // Any number is accepted; -1 reads back the same as a missing key.
  ini.PutInt(kSalvoMapSection, "LastSelectedSalvoID", salvoID);
  return ini.Failed() ? PANELFILE_WRITE_FAILED : PANELFILE_OK;
}

int PanelFile::WriteDatabasePath(const char* databasePath) const {
  if (int rc = CheckWritable(); rc != PANELFILE_OK) return rc;
  PanelIni ini(m_path);
  CString folder, fileName;
  // The readers join the two keys into one path again, so both are written together; a new folder
  // beside an old file name would name another database.
  SplitDatabasePath(databasePath, folder, fileName);
  ini.Put("DatabasePath", "Path", folder);
  ini.Put("DatabasePath", "FileName", fileName);
  return ini.Failed() ? PANELFILE_WRITE_FAILED : PANELFILE_OK;
}
