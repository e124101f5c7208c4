#include "control/ControlCommandLine.h"

#include <cstdio>

#include "platform/core/CommandLine.h"
#include "platform/core/Profile.h"

CString DefaultPanelFilePath(const char* programFolder) {
  CString folder = programFolder ? programFolder : "";
  while (!folder.IsEmpty() && (folder.Right(1) == "/" || folder.Right(1) == "\\"))
    folder = folder.Left(folder.GetLength() - 1);
  return folder + "/singlbus.PAN";
}

ControlCommandLine ParseControlCommandLine(const std::vector<CString>& args, const char* programFolder) {
  ControlCommandLine line;
  if (args.empty()) {
    line.panelFilePath = DefaultPanelFilePath(programFolder);
    return line;
  }
  CCommandLineInfo info;
  ParseCommandLine(args, info, {"pt"});
  line.panelFilePath = info.m_strFileName;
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
  if (!line.salvoEditorMode) return;
  WritePrivateProfileString("SalvoMap", "LastSelectedSalvoID", line.salvoText, line.panelFilePath);
}
