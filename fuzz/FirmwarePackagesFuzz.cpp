// The Stravel Firmware page's packages: the input is a combined multiviewer
// package (a zip archive from outside) unpacked into a work folder, its
// inner packages picked by their names and version; then its lines are read
// as package file names and offered to the module definitions.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/model/families/stravel/StravelModule.h"
#include "editor/model/families/stravel/StravelModuleHelper.h"
#include "editor/ui/families/stravel/StravelFirmwareRules.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  namespace fw = stravelfirmware;
  const std::string package = fuzz::WriteScratchNamed("pallasto_2_1.zip", data, size);
  const std::string work = fuzz::ScratchDir() + "/Upgrade";
  const std::string temp = fuzz::ScratchDir() + "/TEFirmware";
  std::error_code ec;
  std::filesystem::remove_all(work, ec);
  std::filesystem::create_directories(work, ec);
  CString s, m;
  fw::ExtractCombinedPackage(package.c_str(), fw::VersionWord(2, 1), work.c_str(), temp.c_str(), s, m);
  std::filesystem::remove_all(temp, ec);

  std::vector<CString> names;
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (std::size_t at = 0; at <= text.size() && names.size() < 4096;) {
    const std::size_t end = text.find('\n', at);
    names.emplace_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at).c_str());
    if (end == std::string::npos) break;
    at = end + 1;
  }
  CStravelModuleHelper helper;
  for (const char* name : {"SV-XP", "SV-RES", "PALLASTO-M", "PALLASTO-S"}) {
    CStravelModule module;
    module.SetName(name);
    helper.AddModule(module);
  }
  fw::ApplyPackages(names, helper);
  int version = 0;
  CString suffix, file;
  fw::FindNewestPackage(names, "SV-XP", version, suffix, file);
  return 0;
}
