#include "editor/ui/families/stravel/StravelFirmwareRules.h"

#include <strings.h>

#include <filesystem>
#include <string>

#include "editor/base/utilities/ScanPath.h"
#include "editor/link/ArchiveUnpack.h"
#include "editor/model/families/stravel/StravelModule.h"
#include "editor/model/families/stravel/StravelModuleHelper.h"

namespace stravelfirmware {

namespace {

// A decimal number from 0 to 255, digits only.
bool ParseVersionPart(const std::string& text, int& value) {
  if (text.empty() || text.size() > 3) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value <= 255;
}

bool ContainsText(LPCTSTR lpszText, const char* part) { return std::string(lpszText).find(part) != std::string::npos; }

// The package becomes the module's when the module has none or an older one.
void OfferPackage(CStravelModule* pModule, const PackageName& name, LPCTSTR lpszFile) {
  if (pModule == nullptr) return;
  if (pModule->GetFirmwareVersion() != 0 && name.version <= pModule->GetFirmwareVersion()) return;
  pModule->SetFirmwareVersion(name.version);
  pModule->SetFirmwareFile(name.suffix);
  pModule->SetSingleFirmwareFile(lpszFile);
}

}  // namespace

CString FormatVersion(int nWord) {
  CString text;
  text.Format("%d.%d", (nWord >> 8) & 0xFF, nWord & 0xFF);
  return text;
}

CString FileNameOf(LPCTSTR lpszPath) {
  return CString(std::filesystem::path(lpszPath != nullptr ? lpszPath : "").filename().string().c_str());
}

bool ParsePackageName(LPCTSTR lpszPath, PackageName& name) {
  const std::string stem = std::filesystem::path(lpszPath != nullptr ? lpszPath : "").stem().string();
  std::vector<std::string> parts;
  for (std::size_t at = 0;;) {
    const std::size_t end = stem.find('_', at);
    parts.push_back(stem.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  int nMajor = 0, nMinor = 0;
  if (parts.size() < 3 || parts[0].empty() || !ParseVersionPart(parts[1], nMajor) || !ParseVersionPart(parts[2], nMinor))
    return false;
  name.module = parts[0].c_str();
  name.version = VersionWord(nMajor, nMinor);
  name.suffix.Empty();
  if (parts.size() > 3 && !parts[3].empty()) name.suffix = CString(" ") + parts[3].c_str();
  return true;
}

bool IsCombinedPackage(const PackageName& name) { return strcasecmp(name.module.GetString(), kCombinedModule) == 0; }

CStravelModule* FindModule(CStravelModuleHelper& helper, LPCTSTR lpszName) {
  // The helper hands its definitions out read-only; the page's helper is
  // the sheet's own, and the firmware choice lives in it.
  return const_cast<CStravelModule*>(helper.FindModuleByName(lpszName));
}

void ApplyPackages(const std::vector<CString>& files, CStravelModuleHelper& helper) {
  for (const CString& file : files) {
    PackageName name;
    if (!ParsePackageName(file, name)) continue;
    if (IsCombinedPackage(name)) {
      OfferPackage(FindModule(helper, kMultiviewerMain), name, file);
      OfferPackage(FindModule(helper, kMultiviewerSlot), name, file);
    } else {
      OfferPackage(FindModule(helper, name.module), name, file);
    }
  }
}

int ScanFirmwarePackages(LPCTSTR lpszFolder, CStravelModuleHelper& helper) {
  const std::vector<CString> files = CScanPath::ListFiles(lpszFolder);
  ApplyPackages(files, helper);
  return static_cast<int>(files.size());
}

bool FindNewestPackage(const std::vector<CString>& files, LPCTSTR lpszName, int& nVersion, CString& strSuffix,
                       CString& strFile) {
  bool bFound = false;
  for (const CString& file : files) {
    PackageName name;
    if (!ParsePackageName(file, name) || strcasecmp(name.module.GetString(), lpszName) != 0) continue;
    if (bFound && name.version <= nVersion) continue;
    bFound = true;
    nVersion = name.version;
    strSuffix = name.suffix;
    strFile = file;
  }
  return bFound;
}

void ExtractCombinedPackage(LPCTSTR lpszPackage, int nVersion, LPCTSTR lpszWorkFolder, LPCTSTR lpszTempFolder,
                            CString& strSPath, CString& strMPath) {
  namespace fs = std::filesystem;
  strSPath.Empty();
  strMPath.Empty();
  std::error_code ec;
  for (const CString& path : CScanPath::ListFiles(lpszWorkFolder)) fs::remove(path.GetString(), ec);
  CString error;
  if (UnpackArchive(lpszPackage, lpszWorkFolder, error) != UNPACK_OK) return;
  fs::create_directories(lpszTempFolder, ec);
  for (const CString& path : CScanPath::ListFiles(lpszWorkFolder)) {
    CString lower = path;
    lower.MakeLower();
    PackageName name;
    const bool bPackage = strcasecmp(fs::path(path.GetString()).extension().string().c_str(), ".zip") == 0 &&
                          ParsePackageName(path, name) && name.version == nVersion;
    const struct {
      const char* part;
      CString* target;
    } inner[] = {{"pallasto-s", &strSPath}, {"pallasto-m", &strMPath}};
    for (const auto& i : inner) {
      if (!bPackage || lower.Find(i.part) < 0) continue;
      const CString copy = CString(lpszTempFolder) + "/" + FileNameOf(path);
      if (fs::copy_file(path.GetString(), copy.GetString(), fs::copy_options::overwrite_existing, ec)) *i.target = copy;
    }
    fs::remove(path.GetString(), ec);
  }
}

bool IsPlusCard(LPCTSTR lpszName) {
  return ContainsText(lpszName, "+") && !ContainsText(lpszName, "MX") && !ContainsText(lpszName, "DX");
}

Refusal CheckResourceRow(int nCurrent, int nNew) {
  if (nCurrent != 0 && (nNew == kVersion3_10 || nNew == kVersion3_11)) return kResourceRefused;
  return kAllowed;
}

Refusal CheckPlusRow(LPCTSTR lpszName, int nCurrent, int nNew, int nHighestResource) {
  const int threshold = ContainsText(lpszName, "OBG+") ? VersionWord(1, 1) : VersionWord(2, 3);
  if (nNew <= threshold || nCurrent >= kVersion3_0) return kAllowed;
  if (nCurrent == 0) return kUnknownPrevious;
  if (nNew < kVersion3_0) return kPlusRefused;
  if (nCurrent <= threshold) return nHighestResource >= kVersion3_12 ? kAllowed : kNeedsResource3_12;
  return nHighestResource >= kVersion3_10 ? kAllowed : kNeedsResource3_10;
}

CString RefusalText(Refusal refusal) {
  switch (refusal) {
    case kUnknownPrevious:
      return "Previous resource card version is unknown, cannot verify if upgrade is valid. Please poll the frame to "
             "get latest version.";
    case kResourceRefused: return "Cannot upgrade the current resource card version to the targetted version.";
    case kPlusRefused: return "Cannot upgrade the current input/output + card version to the targetted version.";
    case kNeedsResource3_12:
      return "Cannot upgrade the current input/output + card version to the targetted version unless the resource "
             "card is version 3.12 or greater.";
    case kNeedsResource3_10:
      return "Cannot upgrade the current input/output + card version to the targetted version unless the resource "
             "card is version 3.10 or greater.";
    default: return CString();
  }
}

CString MissingLine(LPCTSTR lpszName, int nSlot) {
  CString line;
  line.Format("  %s @ slot %d\n", lpszName, nSlot + 1);
  return line;
}

CString MissingMessage(const std::vector<CString>& lines) {
  CString text = lines.size() == 1 ? "The selected module does not have firmware file.\n\nPlease provide firmware file "
                                     "for this module:\n"
                                   : "One or more modules do not have firmware files.\n\nPlease provide firmware files "
                                     "for these modules:\n";
  for (std::size_t i = 0; i < lines.size() && i < 5; ++i) text += lines[i];
  if (lines.size() > 5) {
    text += "   :\n";
    text += "   .\n";
    text += lines.back();
  }
  return text;
}

}  // namespace stravelfirmware
