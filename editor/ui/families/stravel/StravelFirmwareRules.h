// What the Stravel firmware page decides without a window: the names of
// firmware packages ("module_major_minor[_suffix].zip"), the package scan of
// a "Firmware" folder into the module definitions, the version rules an
// upgrade must pass, and the texts of the missing-package message.
//
// Version words hold the major version in bits 8-15 and the minor in bits
// 0-7 ("%d.%d"); 0 is unknown or none. A version part that is not a
// decimal number from 0 to 255 makes the file no package: the word holds a
// byte each, and "SV-XP_4_300" would otherwise read as 5.44.
#pragma once

#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CStravelModule;
class CStravelModuleHelper;

namespace stravelfirmware {

// The multiviewer's combined package and the two modules it feeds.
constexpr LPCTSTR kCombinedModule = "pallasto";
constexpr LPCTSTR kMultiviewerRow = "PALLASTO";
constexpr LPCTSTR kMultiviewerMain = "PALLASTO-M";
constexpr LPCTSTR kMultiviewerSlot = "PALLASTO-S";
constexpr LPCTSTR kResourceModule = "SV-RES";

constexpr int kVersion3_0 = 0x0300;
constexpr int kVersion3_10 = 0x030A;
constexpr int kVersion3_11 = 0x030B;
constexpr int kVersion3_12 = 0x030C;

struct PackageName {
  CString module;
  int version = 0;
  // " %s" with the fourth part, or empty.
  CString suffix;
};

inline int VersionWord(int nMajor, int nMinor) { return ((nMajor & 0xFF) << 8) | (nMinor & 0xFF); }
CString FormatVersion(int nWord);
// The file name (folders and extension dropped) cut at underscores; false
// when it is no package.
bool ParsePackageName(LPCTSTR lpszPath, PackageName& name);
bool IsCombinedPackage(const PackageName& name);
// The file name with its extension.
CString FileNameOf(LPCTSTR lpszPath);

// The module definition of a name without case, to be given a package; null
// when there is none. The definitions are the sheet's own.
CStravelModule* FindModule(CStravelModuleHelper& helper, LPCTSTR lpszName);
// Each file in order: a package of a known module whose version is higher
// than the module's (or the module has none) becomes the module's single
// package; a combined multiviewer package counts for both modules.
void ApplyPackages(const std::vector<CString>& files, CStravelModuleHelper& helper);
// The walk and the above; the number of files found.
int ScanFirmwarePackages(LPCTSTR lpszFolder, CStravelModuleHelper& helper);
// The highest version among the packages whose module part is the name
// (without case); false when there is none.
bool FindNewestPackage(const std::vector<CString>& files, LPCTSTR lpszName, int& nVersion, CString& strSuffix,
                       CString& strFile);

// The combined multiviewer package unpacked into the work folder (every
// file there removed first): the inner packages of the version whose paths
// name "pallasto-s" and "pallasto-m" are copied into the temporary folder
// and their copies' paths given back (empty when missing or when the
// unpacking refuses the archive); the unpacked files are removed after.
void ExtractCombinedPackage(LPCTSTR lpszPackage, int nVersion, LPCTSTR lpszWorkFolder, LPCTSTR lpszTempFolder,
                            CString& strSPath, CString& strMPath);

// ---- the version rules of an upgrade, in the order their messages win
enum Refusal {
  kAllowed = 0,
  kUnknownPrevious = 1,
  kResourceRefused = 2,
  kPlusRefused = 3,
  kNeedsResource3_12 = 4,
  kNeedsResource3_10 = 5,
};
// An I/O "+" card: a "+" in the name and neither "MX" nor "DX".
bool IsPlusCard(LPCTSTR lpszName);
// A resource row (kind 4) from version c to n.
Refusal CheckResourceRow(int nCurrent, int nNew);
// An I/O "+" row from c to n with the highest resource version known.
Refusal CheckPlusRow(LPCTSTR lpszName, int nCurrent, int nNew, int nHighestResource);
// The message of a refusal (empty for kAllowed).
CString RefusalText(Refusal refusal);

// "  %s @ slot %d\n" (the slot shown from 1).
CString MissingLine(LPCTSTR lpszName, int nSlot);
// The missing-package message: the first five lines, then "   :", "   ."
// and the last when there are more.
CString MissingMessage(const std::vector<CString>& lines);

}  // namespace stravelfirmware
