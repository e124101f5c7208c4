#include "control/ControlCommandLine.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/core/CommandLine.h"
#include "platform/core/LocalPath.h"
#include "platform/core/Profile.h"
#include "platform/core/SafeWrite.h"

CString DefaultPanelFilePath(const char* programFolder) {
  CString folder = programFolder ? programFolder : "";
  while (!folder.IsEmpty() && (folder.Right(1) == "/" || folder.Right(1) == "\\"))
    folder = folder.Left(folder.GetLength() - 1);
  // A folder copied from Windows may hold it as "SINGLBUS.PAN" or "singlbus.pan".
  return MatchFileCase(folder + "/singlbus.PAN");
}

ControlCommandLine ParseControlCommandLine(const std::vector<CString>& args, const char* programFolder) {
  ControlCommandLine line;
  if (args.empty()) {
    line.panelFilePath = DefaultPanelFilePath(programFolder);
    return line;
  }
  CCommandLineInfo info;
  ParseCommandLine(args, info, {"pt"});
  // Absolute once, here: every later reader and writer of the panel file
  // (the profile calls take a bare name as one in the configuration folder)
  // then names the file the user meant.
  if (!info.m_strFileName.IsEmpty()) {
    line.panelFilePath = AbsolutePath(info.m_strFileName, &line.pathRefused);
    if (line.panelFilePath.IsEmpty()) line.refusedPath = info.m_strFileName;
  }
  unsigned int caller = 0;
  if (!info.m_strPortName.IsEmpty()) std::sscanf(info.m_strPortName, "%u", &caller);
  line.callerWindow = caller;
  if (info.m_strPrinterName == "ES") {
    if (info.m_strDriverName == "N") {
      line.newSalvo = 1;
      line.salvoText = "-1";
    } else {
      line.salvoText = info.m_strDriverName;
    }
    line.salvoEditorMode = 1;
  } else {
    line.salvoEditorMode = 0;
    line.callerWindow = 0;
  }
  return line;
}

void RecordSalvoToEdit(const ControlCommandLine& line) {
  // A read-only panel file is not written, as the editor leaves it.
  if (!line.salvoEditorMode || line.panelFilePath.IsEmpty() || IsReadOnlyFile(line.panelFilePath)) return;
  WritePrivateProfileString("SalvoMap", "LastSelectedSalvoID", line.salvoText, line.panelFilePath);
}

PanelFileState CheckPanelFile(const char* path) {
  if (!path || !*path) return PanelFileState::kMissing;
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return PanelFileState::kMissing;
  if (ec || status.type() != std::filesystem::file_type::regular) return PanelFileState::kUnreadable;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return PanelFileState::kUnreadable;
  if (size > static_cast<std::uintmax_t>(kMaxPanelFileBytes)) return PanelFileState::kTooLarge;
  if (size == 0) return PanelFileState::kEmpty;
  FILE* f = std::fopen(path, "rb");
  if (!f) return PanelFileState::kUnreadable;
  // A panel file is text: a NUL byte in its first block says it is not one.
  char block[4096];
  const size_t n = std::fread(block, 1, sizeof block, f);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed || std::memchr(block, '\0', n)) return PanelFileState::kUnreadable;
  return PanelFileState::kReadable;
}

bool HasPanelLevels(const char* path) {
  const CProfileSnapshot file(path);
  CString value;
  for (int k = 0; k < 8; ++k) {
    const std::string key = "Level" + std::to_string(k);
    if (file.GetValue("ActiveLevels", key.c_str(), value)) return true;
  }
  return false;
}
