#include "editor/base/utilities/Preferences.h"

#include "platform/core/Profile.h"

IMPLEMENT_SERIAL(CPreferences, CObject, 1)

namespace {

constexpr const char* kPreferences = "Preferences";
constexpr const char* kStravel = "Stravel";

int FunctionKeyOr(int value, int fallback) {
  return value < CPreferences::kFirstFunctionKey || value > CPreferences::kLastFunctionKey ? fallback : value;
}

}  // namespace

// One integer value of the profile; the table keeps the order of reading
// and, for the saved ones, the order Save writes them in.
struct CPreferences::IntValue {
  const char* section;
  const char* key;
  int defaultValue;
  int CPreferences::*member;
  int saveOrder;  // 0: never saved
};

const CPreferences::IntValue CPreferences::kIntValues[] = {
    {kPreferences, "WarnOnDrop", 1, &CPreferences::m_nWarnOnDrop, 3},
    {kPreferences, "DescribeDragnDrop", 1, &CPreferences::m_nDescribeDragnDrop, 2},
    {kPreferences, "EnableAdvanced", 1, &CPreferences::m_nEnableAdvanced, 1},
    {kPreferences, "WarnOnInsertAndDelete", 1, &CPreferences::m_nWarnOnInsertAndDelete, 4},
    {kPreferences, "AllowCommands", 1, &CPreferences::m_nAllowCommands, 5},
    {kPreferences, "AllowLocalSalvos", 1, &CPreferences::m_nAllowLocalSalvos, 6},
    {kPreferences, "WarnOnDeletePanelAssignments", 1, &CPreferences::m_nWarnOnDeletePanelAssignments, 7},
    {kPreferences, "WarnOnPanelReAssignment", 1, &CPreferences::m_nWarnOnPanelReAssignment, 8},
    {kPreferences, "CopyPanelsHint", 1, &CPreferences::m_nCopyPanelsHint, 9},
    {kPreferences, "FunctionKeyADefault", 8, &CPreferences::m_nFunctionKeyADefault, 10},
    {kPreferences, "FunctionKeyBDefault", 9, &CPreferences::m_nFunctionKeyBDefault, 11},
    {kPreferences, "DeleteLegacy", 0, &CPreferences::m_nDeleteLegacy, 12},
    {kPreferences, "WarnOnMatrixCopy", 1, &CPreferences::m_nWarnOnMatrixCopy, 13},
    {kPreferences, "WarnOnUnknownStatus", 0, &CPreferences::m_nWarnOnUnknownStatus, 14},
    {kPreferences, "MorvessaRebootAfterDownload", 0, &CPreferences::m_nMorvessaRebootAfterDownload, 15},
    {kPreferences, "MorvessaDeleteFilesAfterDownload", 0, &CPreferences::m_nMorvessaDeleteFilesAfterDownload, 16},
    {kPreferences, "MorvessaDeleteFilesAfterUpload", 0, &CPreferences::m_nMorvessaDeleteFilesAfterUpload, 17},
    {kPreferences, "AdvanceDownloadOptions", 1, &CPreferences::m_nAdvanceDownloadOptions, 18},
    {kStravel, "Reboot", 0, &CPreferences::m_nStravelReboot, 0},
    {kStravel, "EnableSNMP", 0, &CPreferences::m_nEnableSNMP, 0},
    {kStravel, "PhysicalPerInputCard", 8, &CPreferences::m_nPhysicalPerInputCard, 0},
    {kStravel, "PhysicalPerOutputCard", 8, &CPreferences::m_nPhysicalPerOutputCard, 0},
    {kPreferences, "LCDPanelDelay", 0, &CPreferences::m_nLCDPanelDelay, 0},
    {kPreferences, "ExportSalvos", 0, &CPreferences::m_nExportSalvos, 0},
    {kPreferences, "DBSyncSupport", 0, &CPreferences::m_nDBSyncSupport, 19},
};

CPreferences::CPreferences() {
  const CProfileStore profile(kProfileFile);
  for (const IntValue& v : kIntValues)
    this->*v.member = static_cast<int>(profile.GetProfileInt(v.section, v.key, v.defaultValue));
  m_nFunctionKeyADefault = FunctionKeyOr(m_nFunctionKeyADefault, 8);
  m_nFunctionKeyBDefault = FunctionKeyOr(m_nFunctionKeyBDefault, 9);
  m_strMorvessaFileSysPrefix = profile.GetProfileString(kPreferences, "MorvessaFileSysPrefix", "devfs:/");
  m_strNonPersistentDir = profile.GetProfileString(kStravel, "NonPersistentDir", "ramfs2:");
  m_strPersistentDir = profile.GetProfileString(kStravel, "PersistentDir", "vflash:");
}

CPreferences::~CPreferences() = default;

void CPreferences::SetFunctionKeyADefault(int n) { m_nFunctionKeyADefault = FunctionKeyOr(n, 8); }

void CPreferences::SetFunctionKeyBDefault(int n) { m_nFunctionKeyBDefault = FunctionKeyOr(n, 9); }

BOOL CPreferences::Save() const {
  const CProfileStore profile(kProfileFile);
  BOOL ok = TRUE;
  for (int order = 1;; ++order) {
    const IntValue* next = nullptr;
    for (const IntValue& v : kIntValues)
      if (v.saveOrder == order) next = &v;
    if (!next) break;
    if (!profile.WriteProfileInt(next->section, next->key, this->*next->member)) ok = FALSE;
  }
  return ok;
}
