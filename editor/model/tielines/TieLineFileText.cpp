#include "editor/model/tielines/TieLineFileText.h"

#include "common/NX_SafeFile.h"
#include "common/RouterDbFileResult.h"
#include "editor/model/tielines/NX_TieLineSystemLookup.h"

namespace tielinefile {

void AppendLine(std::string& out, const std::string& line) {
  out += line;
  out += "\r\n";
}

void AppendHeader(std::string& out) {
  AppendLine(out, "NORVEX INC");
  AppendLine(out, std::string("TIE LINE CONFIG ") + kVersion + " START");
  AppendLine(out, std::string("AIP:") + kAddress);
}

void AppendSystemLines(std::string& out, int nSystemID, int nRoleValue, const CNX_TieLineFileSystem* pSystem,
                       BOOL bFull) {
  const std::string head = "G:" + std::to_string(nSystemID) + ", " + std::to_string(nRoleValue) + ", ";
  if (nSystemID == -1 || (pSystem == nullptr && !bFull)) {
    AppendLine(out, head + "-1, -1, -1");
    AppendLine(out, "");
    return;
  }
  if (pSystem == nullptr) {
    AppendLine(out, head + "-1, -1, -1");
    AppendLine(out, "N:16,SYSTEM NOT FOUND");
    AppendLine(out, "M:-1,-1,-1");
    AppendLine(out, "");
    return;
  }
  const CNX_TieLineFileSystem& s = *pSystem;
  AppendLine(out, head + std::to_string(s.nNumSources) + ", " + std::to_string(s.nNumDests) + ", " +
                      std::to_string(s.nLevel));
  std::string h = "H: " + std::to_string(s.nFirstSource) + ", " + std::to_string(s.nMinCost) + ", " +
                  std::to_string(s.primaryFrames.size()) + ", " + std::to_string(s.combinerFrames.size());
  for (int id : s.primaryFrames) h += ", " + std::to_string(id);
  for (int id : s.combinerFrames) h += ", " + std::to_string(id);
  AppendLine(out, h);
  AppendLine(out, "X:" + std::to_string(s.nFirstDest) + "," + std::to_string(s.nStartingSourceOffset) + "," +
                      std::to_string(s.nStartingDestOffset));
  const std::string name = s.strName.IsEmpty() ? std::string("New System") : std::string(s.strName.GetString());
  AppendLine(out, "N:" + std::to_string(name.size()) + "," + name);
  if (bFull) {
    AppendLine(out, "M:" + std::to_string(s.nFrameType) + "," + std::to_string(s.nHasGoldComb) + "," +
                        std::to_string(s.nHasDualOutput));
  }
  AppendLine(out, "");
}

BOOL WriteText(const CString& strPath, const std::string& text) {
  if (strPath.IsEmpty()) return FALSE;
  return CNX_SafeFile::WriteWhole(strPath.GetString(), text.data(), text.size()) == routerdb::kFileOk;
}

}  // namespace tielinefile
