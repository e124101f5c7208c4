// The control program's command line: a panel file, nothing (the default
// panel beside the program), or the salvo-editor form "/pt <panel> ES
// <salvo id or N> <caller window>" with which the editor or another control
// program starts it to edit one salvo.
#pragma once

#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

// What the command line asked for.
struct ControlCommandLine {
  // The panel file as an absolute path; empty when the path given could not
  // be taken as one (a Windows drive path, one too long).
  CString panelFilePath;
  // The path given when it was refused, and why.
  CString refusedPath;
  CString pathRefused;
  // 1 for the salvo-editor form.
  int salvoEditorMode = 0;
  // 1 when that form named "N" (a new salvo) instead of an id.
  int newSalvo = 0;
  // The salvo as written into [SalvoMap] LastSelectedSalvoID ("-1" for N).
  CString salvoText;
  // The window that started the salvo editor (0 otherwise).
  unsigned int callerWindow = 0;
};

// The default panel file: "singlbus.PAN" in the program's folder.
CString DefaultPanelFilePath(const char* programFolder);

// Reads the arguments after the program name. An empty list gives the
// default panel file of the program folder.
ControlCommandLine ParseControlCommandLine(const std::vector<CString>& args, const char* programFolder);

// In salvo-editor mode writes the salvo into the panel file as [SalvoMap]
// LastSelectedSalvoID before the panel opens; nothing otherwise.
void RecordSalvoToEdit(const ControlCommandLine& line);

// Whether the panel file named on the command line can be read as one.
enum class PanelFileState {
  kReadable,    // a regular text file of a panel file's size
  kMissing,     // nothing by that name
  kUnreadable,  // a folder, a file without read rights, or not text
  kTooLarge,    // far larger than any panel file
  kEmpty,       // no byte at all: no setting to read
};
// The largest panel file the program reads.
constexpr long long kMaxPanelFileBytes = 64ll * 1024 * 1024;
PanelFileState CheckPanelFile(const char* path);
// Whether the panel file names its panel levels ([ActiveLevels] Level0 to
// Level7): a file cut short before them opens with no key that takes.
bool HasPanelLevels(const char* path);
