#include "editor/base/utilities/SadiraCommandLine.h"

#include <cstdlib>
#include <cstring>

#include "platform/core/LocalPath.h"

namespace {

enum Switch { kNone, kAction, kComm, kWindow, kClose, kTrv };

Switch SwitchOf(const CString& arg) {
  if (arg.GetLength() < 2 || (arg[0] != '-' && arg[0] != '/')) return kNone;
  CString name = arg.Mid(1);
  name.MakeUpper();
  if (name == "ACTION") return kAction;
  if (name == "COMM") return kComm;
  if (name == "WINDOW") return kWindow;
  if (name == "CLOSE") return kClose;
  if (name == "TRV") return kTrv;
  return kNone;
}

bool SplitPair(const CString& arg, std::pair<CString, CString>& out) {
  const int eq = arg.Find('=');
  if (eq <= 0) return false;
  out.first = arg.Left(eq);
  out.second = arg.Mid(eq + 1);
  return true;
}

int Decimal(const CString& text) { return static_cast<int>(std::strtol(text.GetString(), nullptr, 10)); }

}  // namespace

CString ExpandCadrelHome(const CString& text, const char* value) {
  if (!value) return text;
  const std::size_t n = std::strlen(value);
  if (n < 1 || n > 254) return text;
  CString out = text;
  out.Replace("$CADREL_HOME", value);
  return out;
}

SadiraCommandLine ParseSadiraCommandLine(const std::vector<CString>& args) {
  SadiraCommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const Switch sw = SwitchOf(args[i]);
    if (sw == kNone) {
      line.database += args[i];
      line.database += " ";
      continue;
    }
    if (sw == kClose) {
      line.closeWhenDone = TRUE;
    } else if (sw == kWindow) {
      if (i + 1 < args.size() && SwitchOf(args[i + 1]) == kNone) {
        line.window = args[++i];
        CString upper = line.window;
        upper.MakeUpper();
        if (upper == "HIDE") line.startHidden = TRUE;
      }
    } else {
      auto& pairs = sw == kAction ? line.action : sw == kComm ? line.comm : line.trv;
      if (sw == kAction) line.haveAction = TRUE;
      std::pair<CString, CString> kv;
      while (i + 1 < args.size() && SwitchOf(args[i + 1]) == kNone && SplitPair(args[i + 1], kv)) {
        pairs.push_back(kv);
        ++i;
      }
    }
  }
  line.database.TrimRight();
  for (const auto& [key, value] : line.action) {
    if (key.CompareNoCase("save") == 0) line.actionSave = TRUE;
  }
  for (const auto& [key, value] : line.trv) {
    if (key.CompareNoCase("operation") == 0) line.trvOperation = Decimal(value);
    else if (key.CompareNoCase("configname") == 0) line.trvConfigName = value;
    else if (key.CompareNoCase("viewname") == 0) line.trvViewName = value;
    else if (key.CompareNoCase("configID") == 0) line.trvConfigId = Decimal(value);
    else if (key.CompareNoCase("viewID") == 0) line.trvViewId = Decimal(value);
    else if (key.CompareNoCase("deviceID") == 0) line.trvDeviceId = Decimal(value);
  }
  if (!line.database.IsEmpty()) {
    const CString absolute = AbsolutePath(line.database, &line.databaseRefusal);
    if (line.databaseRefusal.IsEmpty()) line.database = absolute;
  }
  return line;
}

int ChooseSadiraPersonality(int tessalineKey, int quillonKey, BOOL workstation) {
  if (tessalineKey != 0) return workstation ? kTessalineWorkstation : kTessaline;
  if (quillonKey != 0) return kQuillon;
  return kDatabaseEditor;
}

const char* SadiraDocumentString(int resourceId) {
  switch (resourceId) {
    case kTessalineWorkstation: return "Router Configuration Control\n\nuntitled\n*.da4\n.da4";
    case kTessaline: return "Norvex Tessaline\n\nuntitled\n*.da4\n.da4";
    case kQuillon: return "Norvex Quillon\n\nuntitled\n*.da4\n.da4";
    default: return "Norvex Database Editor\n\nuntitled\n*.da4\n.da4";
  }
}
