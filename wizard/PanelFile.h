// The control program's panel file (".pan"): the one reader and writer of
// the format for the whole suite. The wizard reads a file into its settings
// and writes them back; the control program reads its view of the file at
// start and writes a few keys back while it runs. Every access is a
// private-profile call, so names compare without case, missing keys give
// defaults and keys a writer does not own stay as they were.
#pragma once

#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"
#include "wizard/PanelConfig.h"
#include "wizard/PanelSettings.h"

// Results of the panel file's writers.
enum PanelFileResult : int {
  PANELFILE_OK = 0,
  PANELFILE_NO_PATH = 1,       // no panel path was given
  PANELFILE_NOT_PANEL = 2,     // the path does not name a ".pan" file (a database, say)
  PANELFILE_WRITE_FAILED = 3,  // the file or its folder cannot be written
  PANELFILE_BAD_VALUE = 4,     // an argument outside what the file can hold
};

// Most entries a source or destination group, and a read list, may hold.
inline constexpr int kMaxPanelGroupEntries = 16383;
// Groups the control program reads.
inline constexpr int kMaxPanelGroups = 50;
// Destinations a panel names are numbered 1 to this.
inline constexpr int kMaxPanelDestination = 16383;
// Most "Salvo%d" entries of the salvo map and pairs of the event list.
inline constexpr int kMaxPanelSalvos = 255;
// Most signal-presence colour sections read or written.
inline constexpr int kMaxSignalPresenceSections = 1024;

// The ranges both programs hold the sizes, counts and positions of a panel
// file to as they read them, so that no layout sum can overflow: the
// wizard's own spin ranges where it has one, else what fits a screen. A
// value inside its range is used as it stands.
inline constexpr int kMaxPanelKeySize = 1000;       // keys, controls, groups ("Common Settings", matrix page)
inline constexpr int kMaxPanelWideSize = 32767;     // salvo control heights, category and preset widths
inline constexpr int kMaxPanelCircleRatio = 100;    // "Circle Ratio"
inline constexpr int kMaxPanelScreenExtent = 4096;  // margins, offsets and placements no page sets
inline constexpr int kMaxPanelWindowCoordinate = 32767;  // [Window], either sign
inline constexpr int kMaxMonitoringPoints = 16383;  // one logical source each at most

// One panel file, named by its path.
class PanelFile {
 public:
  // The path as the command line or a page gives it; a pair of enclosing
  // double quotes is dropped, the file is the existing one whatever the
  // case of its name (a new one keeps the spelling given), and a bare file
  // name means the current folder.
  explicit PanelFile(const char* path);

  const CString& GetPath() const { return m_path; }
  BOOL Exists() const;
  // TRUE for a path ending in ".pan", any case.
  static BOOL IsPanelPath(const char* path);

  // ---- the wizard

  // Reads the file into the wizard's settings; keys the file lacks leave
  // their setting as it was, except those the format gives a read default.
  // A database path that names nothing here (a Windows drive path, one
  // longer than the system's limit) is read as empty, with the reason in
  // *databaseProblem.
  void ReadPanelFile(PanelSettings& settings, CString* databaseProblem = nullptr) const;
  // Writes the settings into the file; a PanelFileResult. Lists written
  // shorter than the file's lose their entries past the new end.
  int WritePanelFile(const PanelSettings& settings) const;

  // Another panel file of the database that takes the address as its own:
  // the ".pan" files of the database's folder and of this file's folder
  // whose [DatabasePath] names the same database and whose PanelAddress
  // is the address. The first such path, "" when none.
  CString FindPanelWithAddress(const char* databasePath, int address) const;

  // ---- the control program: reading

  // Everything the control program reads at start. The logical counts bound
  // the source and destination groups.
  PanelConfig ReadPanelConfig(int numLogicalSources, int numLogicalDestinations) const;

  int ReadStyle() const;
  // The database path of [DatabasePath] split again: its absolute folder
  // and its file name (ResolveDatabasePath, PanelValues.h). Both empty when
  // the keys are, or when the path is refused (the reason in *why).
  void ReadDatabaseKeys(CString& folder, CString& fileName, CString* why = nullptr) const;
  // The database path from [DatabasePath] as an absolute path found
  // whatever its case; "" when both keys are empty or the path is refused
  // (the reason in *why).
  CString ReadDatabasePath(CString* why = nullptr) const;
  // The icon file beside the database: same name, extension ".ics", the
  // existing one whatever its case.
  CString ReadIconFilePath() const;
  PanelPreferences ReadPreferences(int style) const;
  PanelSizes ReadSizes(int style) const;
  RECT ReadWindow() const;
  PanelGroupList ReadSourceGroups(int numLogicalSources) const;
  PanelGroupList ReadDestinationGroups(int numLogicalDestinations) const;
  PanelCategoryIndex ReadCategoryIndex(int style) const;
  PanelAudioSwap ReadAudioSwap(int style) const;
  PanelVideoMonitor ReadVideoMonitor(int style) const;
  PanelQuadSplitterMap ReadQuadSplitterMap(int style) const;
  PanelBidirectionalRouting ReadBidirectionalRouting(int style) const;
  PanelChop ReadChop() const;
  PanelLevelColors ReadLevelColors(int style) const;
  PanelLockColors ReadLockColors(int style) const;
  PanelMenuEntries ReadMenuEntries(int style) const;
  PanelSalvoMap ReadSalvoMap() const;
  PanelSignalPresence ReadSignalPresence(int style) const;
  std::vector<PanelEvent> ReadEventList() const;

  // ---- the control program: the keys it writes back (PanelFileResult each)

  int WriteInitialDestination(int oneBasedDestination) const;
  int WriteWindow(const RECT& window) const;
  // Rewrites "Salvo1" on; entries past the new end are removed.
  int WriteSalvoList(const std::vector<int>& salvos) const;
  int WriteLastSelectedSalvoID(int salvoID) const;
  // [DatabasePath] "Path" and "FileName" of a database path (the salvo
  // editor's panel file gets the engine's database this way).
  int WriteDatabasePath(const char* databasePath) const;

 private:
  int CheckWritable() const;

  CString m_path;
};

// The wizard's two operations on a panel path. A panel whose settings leave
// the salvo editor to this install also gets that editor's own panel file
// (DefaultSalvoEditorPanFile) when there is none yet.
void ReadPanelFile(const char* path, PanelSettings& settings, CString* databaseProblem = nullptr);
int WritePanelFile(const char* path, const PanelSettings& settings);

// The salvo editor of this install, which the wizard writes into a panel's
// [SalvoMap]: the control program (DefaultSalvoEditorExe, PanelLauncher.h)
// on "panels/salvo.pan" in the user's data folder, the editor's panel file
// into which the control program writes its database before it starts it.
CString DefaultSalvoEditorPanFile();

// The salvo editor's panel file for a panel: a single-bus panel at the
// default sizes on the panel's database, address, levels, sources and
// destinations, at most kSalvoEditorKeys source keys at a time, that edits
// salvos and neither fires nor takes (PanelFileResult).
inline constexpr int kSalvoEditorKeys = 8;
int WriteSalvoEditorPanel(const char* path, const PanelSettings& panel);
