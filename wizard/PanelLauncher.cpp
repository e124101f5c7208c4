/*
 * Writes a freedesktop launcher file that opens one panel in the control program, and can also
 * start that program directly. CreatePanelLauncher drives the first job: it settles the folder,
 * makes the panel and program paths absolute, has PanelLauncherText build the entry and writes it
 * with execute permission. StartControlProgram skips the launcher file and hands the panel to a
 * detached process. Both answer with LAUNCHER_ codes, while the path helpers report an unknown
 * folder as an empty string. No state is kept between calls; the environment is read afresh each
 * time.
 */
#include "wizard/PanelLauncher.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/FilePath.h"
#include "platform/core/LocalPath.h"
#include "platform/core/Paths.h"
#include "platform/core/Process.h"

namespace {

constexpr const char* kControlProgramName = "pellum";
constexpr const char* kControlProgramEnv = "VT_PELLUM_PATH";
constexpr const char* kInstallFolderName = "Vantrel";
constexpr const char* kProgramFolderEnv = "VT_PROGRAM_DIR";
// A themed icon every desktop has, and the menu's main category with its
// required additional one.
constexpr const char* kLauncherIcon = "video-display";
constexpr const char* kLauncherCategories = "AudioVideo;Video;";

// HOME wins over the account's passwd entry, and an empty HOME counts as unset. The result is
// empty when neither names a folder, so callers test it before joining a subfolder to it.
CString HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "";
}

CString EnvFolder(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? PathStripTrailingSeparators(v) : CString();
}

// The desktop line of user-dirs.dirs: XDG_DESKTOP_DIR="$HOME/Desktop".
CString UserDirsDesktop() {
  CString config = EnvFolder("XDG_CONFIG_HOME");
  if (config.IsEmpty()) config = PathJoin(HomeFolder(), ".config");
  FILE* f = std::fopen(PathJoin(config, "user-dirs.dirs"), "r");
  if (!f) return "";
  CString found;
  char line[4096];
  // The loop doesn't stop at a match, so the last usable assignment wins, as it would if a shell
  // read the file.
  while (std::fgets(line, sizeof line, f)) {
    CString text(line);
    text.Trim();
    // The key must open the trimmed line, which passes over lines commented out with '#'. The 16
    // in the next step is the length of "XDG_DESKTOP_DIR=".
    if (text.Find("XDG_DESKTOP_DIR=") != 0) continue;
    CString value = text.Mid(16);
    if (value.GetLength() >= 2 && value[0] == '"' && value[value.GetLength() - 1] == '"')
      value = value.Mid(1, value.GetLength() - 2);
    // No shell expands the value here, so a leading $HOME is replaced by hand: "$HOME/Desktop"
    // with a home of /home/u becomes /home/u/Desktop. Other variables stay as text, and the
    // absolute path test then drops such a value.
    if (value.Find("$HOME") == 0) value = HomeFolder() + value.Mid(5);
    if (IsAbsolutePath(value)) found = PathStripTrailingSeparators(value);
  }
  std::fclose(f);
  return found;
}

}  // namespace

CString FindControlProgram() {
  if (const char* v = std::getenv(kControlProgramEnv); v && *v) return v;
  return PathJoin(GetProgramDir(), kControlProgramName);
}

CString DefaultSalvoEditorExe() { return AbsolutePath(FindControlProgram()); }

// Climbs from the program's folder to the nearest one whose path ends in the install folder name,
// ignoring case. Without a match it gives the parent of the program's folder: /opt/app/bin/prog
// gives /opt/app.
CString FindInstallFolder(const char* programPath) {
  const CString programFolder = PathFolder(programPath);
  const int nameLength = static_cast<int>(std::char_traits<char>::length(kInstallFolderName));
  // Each pass drops one folder, so the walk ends at the root at the latest.
  CString folder = programFolder;
  while (!folder.IsEmpty()) {
    if (folder.GetLength() >= nameLength && folder.Right(nameLength).CompareNoCase(kInstallFolderName) == 0)
      return folder;
    int sep = PathLastSeparator(folder);
    // A separator at position 0 means only the root is left above, so the search ends there and
    // the fallback applies.
    if (sep <= 0) break;
    folder = folder.Left(sep);
  }
  CString parent = PathFolder(programFolder);
  return parent.IsEmpty() ? programFolder : parent;
}

// The extension is matched in any case and other extensions stay: "Studio.PAN" gives "Studio
// Panel", "Studio.txt" gives "Studio.txt Panel".
CString PanelLauncherName(const char* panelPath) {
  CString name = PathFileName(panelPath);
  if (name.GetLength() >= 4 && name.Right(4).CompareNoCase(".pan") == 0) name = name.Left(name.GetLength() - 4);
  return name + " Panel";
}

// An empty result means that no home folder could be found either; CreatePanelLauncher turns it
// into LAUNCHER_NO_FOLDER.
CString PanelLauncherFolder(PanelLauncherPlace place) {
  if (place == LAUNCHER_DESKTOP) {
    CString desktop = EnvFolder("XDG_DESKTOP_DIR");
    if (desktop.IsEmpty()) desktop = UserDirsDesktop();
    if (desktop.IsEmpty()) {
      CString home = HomeFolder();
      if (!home.IsEmpty()) desktop = PathJoin(home, "Desktop");
    }
    return desktop;
  }
  CString data = EnvFolder("XDG_DATA_HOME");
  if (data.IsEmpty()) {
    CString home = HomeFolder();
    if (home.IsEmpty()) return "";
    data = PathJoin(home, ".local/share");
  }
  return PathJoin(data, "applications");
}

CString SystemApplicationsFolder() {
  CString dirs = EnvFolder("XDG_DATA_DIRS");
  CString first = dirs.Left(dirs.Find(':') >= 0 ? dirs.Find(':') : dirs.GetLength());
  // EnvFolder trimmed only the end of the whole list, so the first entry is trimmed again:
  // "/a/:/b/" arrives as "/a/:/b", is cut to "/a/" and ends as "/a".
  first = PathStripTrailingSeparators(first);
  // Relative entries are to be ignored, and so the default is taken.
  if (first.IsEmpty() || !IsAbsolutePath(first)) first = "/usr/local/share";
  return PathJoin(first, "applications");
}

CString EscapeDesktopString(const char* text) {
  CString out;
  for (const char* p = text; p && *p; ++p) {
    switch (*p) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case ' ':
        // A leading blank would be dropped by readers.
        out += p == text ? "\\s" : " ";
        break;
      default: out += *p; break;
    }
  }
  return out;
}

// The two passes must stay in this order, because a reader undoes the string escapes before the
// quoting. A '$' becomes \$ and then \\$, a single backslash ends as four, and "50%" becomes
// "50%%".
CString QuoteDesktopExecArg(const char* arg) {
  // Inside the quotes, these four take a backslash; percent signs would be
  // field codes. The string escapes apply on top of the quoting.
  CString quoted = "\"";
  for (const char* p = arg; p && *p; ++p) {
    if (*p == '"' || *p == '`' || *p == '$' || *p == '\\') quoted += '\\';
    if (*p == '%') quoted += '%';
    quoted += *p;
  }
  quoted += '"';
  CString out;
  for (int i = 0; i < quoted.GetLength(); ++i) {
    const char c = quoted[i];
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

CString InstalledProgramPath(const char* programPath) {
  // The error code overload reports a path that can't be resolved, such as a missing file, without
  // throwing; the absolute form of the given path then serves instead. On success symbolic links
  // are followed, so the launcher names the real file.
  std::error_code ec;
  const std::filesystem::path real = std::filesystem::canonical(std::string(programPath ? programPath : ""), ec);
  return ec ? AbsolutePath(programPath ? programPath : "") : CString(real.string().c_str());
}

CString PanelLauncherText(const char* panelPath, const char* programPath, const char* workingFolder,
                          const char* panelName, const char* programsFolder) {
  CString text = "[Desktop Entry]\n";
  text += "Type=Application\n";
  text += "Version=1.0\n";
  // A given panelName changes only the title shown; CreatePanelLauncher still derives the file
  // name from the panel's path.
  const CString name = panelName && *panelName ? CString(panelName) : PanelLauncherName(panelPath);
  text += "Name=" + EscapeDesktopString(name) + "\n";
  text += "Comment=" + EscapeDesktopString("Router control panel " + PathFileName(panelPath)) + "\n";
  text += CString("Icon=") + kLauncherIcon + "\n";
  CString exec;
  // A program started from the desktop doesn't inherit this process's environment, so env sets the
  // variable on the command line. The prefix is left out when the program already lies in that
  // folder.
  if (programsFolder && *programsFolder && PathFolder(programPath) != CString(programsFolder))
    exec = QuoteDesktopExecArg("/usr/bin/env") + " " + QuoteDesktopExecArg("VT_PROGRAM_DIR=" + CString(programsFolder)) + " ";
  exec += QuoteDesktopExecArg(programPath) + " " + QuoteDesktopExecArg(panelPath);
  text += "Exec=" + exec + "\n";
  if (workingFolder && *workingFolder) text += "Path=" + EscapeDesktopString(workingFolder) + "\n";
  text += "Terminal=false\n";
  text += CString("Categories=") + kLauncherCategories + "\n";
  return text;
}

int CreatePanelLauncher(PanelLauncherPlace place, const char* panelPath, const char* programPath,
                        CString* pathOut, const char* panelName) {
  if (pathOut) pathOut->Empty();
  if (!panelPath || !*panelPath || PathFileName(panelPath).IsEmpty()) return LAUNCHER_NO_PANEL;
  CString folder = PanelLauncherFolder(place);
  bool userOnly = false;
  if (place == LAUNCHER_MENU) {
    const CString common = SystemApplicationsFolder();
    // The shared folder is used only if it exists or can be created and this user may write to it.
    // Otherwise the user's own menu folder, already in folder, stands and success is reported as
    // LAUNCHER_USER_ONLY.
    if (CreateFolderPath(common) && access(common, W_OK) == 0) {
      folder = common;
    } else {
      userOnly = true;
    }
  }
  if (folder.IsEmpty() || !CreateFolderPath(folder)) return LAUNCHER_NO_FOLDER;
  // The launcher must name the panel wherever the desktop starts it from.
  const CString panel = AbsolutePath(panelPath);
  if (panel.IsEmpty()) return LAUNCHER_NO_PANEL;
  const CString program = InstalledProgramPath(programPath);
  // One launcher a panel, also when an earlier one is spelt another way.
  const CString file = MatchFileCase(PathJoin(folder, PanelLauncherName(panel) + ".desktop"));
  // Set before the file is opened, so a caller can name the file even after LAUNCHER_WRITE_FAILED;
  // earlier returns leave it empty.
  if (pathOut) *pathOut = file;
  const CString programs = EnvFolder(kProgramFolderEnv);
  // The temporary from AbsolutePath lives until the end of this full expression, so its pointer
  // holds for the call but must not be kept beyond it.
  const CString text = PanelLauncherText(panel, program, FindInstallFolder(program), panelName,
                                         programs.IsEmpty() ? nullptr : AbsolutePath(programs).GetString());
  FILE* f = std::fopen(file, "w");
  if (!f) return LAUNCHER_WRITE_FAILED;
  const size_t n = static_cast<size_t>(text.GetLength());
  const bool written = std::fwrite(text.GetString(), 1, n, f) == n;
  // Buffered text may reach the disk only at the close, so a full disk can show up first here.
  // fclose stands first in the test so that the file is closed after a short write too.
  if (std::fclose(f) != 0 || !written) return LAUNCHER_WRITE_FAILED;
  // Desktops start only launchers marked executable.
  chmod(file, 0755);
  return userOnly ? LAUNCHER_USER_ONLY : LAUNCHER_OK;
}

int StartControlProgram(const char* programPath, const char* panelPath) {
  if (!panelPath || !*panelPath) return LAUNCHER_NO_PANEL;
  if (!IsExecutableFile(programPath)) return LAUNCHER_NO_PROGRAM;
  const CString panel = AbsolutePath(panelPath);
  if (panel.IsEmpty()) return LAUNCHER_NO_PANEL;
  // The arguments go as separate list items, so the desktop quoting used for the Exec line must
  // not be applied to them.
  const std::vector<CString> args = {programPath, panel};
  return StartDetachedProcess(args) ? LAUNCHER_OK : LAUNCHER_START_FAILED;
}
