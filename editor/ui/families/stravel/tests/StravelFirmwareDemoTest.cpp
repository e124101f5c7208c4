// The demo's firmware packages, as tools/demodb writes them, are packages of
// the shipped module definitions that the Firmware page's scan takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/model/families/stravel/StravelModule.h"
#include "editor/model/families/stravel/StravelModuleHelper.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "editor/ui/families/stravel/StravelFirmwareRules.h"
#include "platform/testing/TestEnv.h"
#include "tools/demodb/DemoFirmware.h"

namespace fwdemotest {

// Writes the demo packages into a fresh temporary folder, loads the shipped definitions, scans the
// folder into them and then asks each listed module which version and file it ended up with. The
// definitions have to be loaded before the scan, because the scan leaves its results on the
// modules they define.
TEST(StravelFirmwareDemo, TheDemoPackagesAreTakenByTheScan) {
  const std::string folder = testenv::MakeTempDir("demofirmware") + "/Firmware";
  ASSERT_EQ(demosite::WriteFirmwarePackages(folder), "");
  CStravelXML xml(nullptr);
  ASSERT_EQ(xml.LoadHelperDefinitionsFrom(STRAVEL_RESOURCES "/TEStravelHelper.xml"), 0);
  EXPECT_EQ(stravelfirmware::ScanFirmwarePackages(folder.c_str(), xml.GetModuleHelper()), 3);
  // A version keeps its major number in the high byte and its minor in the low one:
  // SV-RES_3_12.zip is 3.12, hence 0x030C.
  const struct {
    const char* module;
    int version;
    const char* file;
  } packages[] = {{"SV-HD-IN", 0x0201, "SV-HD-IN_2_1.zip"},
                  {"SV-RES", 0x030C, "SV-RES_3_12.zip"},
                  {"PALLASTO-S", 0x0201, "pallasto_2_1.zip"}};
  for (const auto& p : packages) {
    SCOPED_TRACE(p.module);
    const CStravelModule* module = xml.GetModuleHelper().FindModuleByName(p.module);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetFirmwareVersion(), p.version);
    CStringArray files;
    module->GetFirmwareFileList(files);
    ASSERT_EQ(files.GetSize(), 1);
    EXPECT_EQ(files[0], (folder + "/" + p.file).c_str());
  }
  // The temporary folder is the parent; Firmware is a folder below it.
  std::error_code ec;
  std::filesystem::remove_all(std::filesystem::path(folder).parent_path(), ec);
}

}  // namespace fwdemotest
