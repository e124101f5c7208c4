// Unpacking firmware packages: everything of a sound archive lands in the
// folder; an archive that would write outside it, holds links, or is too big
// is refused before anything is written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "editor/base/utilities/ScanPath.h"
#include "editor/link/ArchiveUnpack.h"
#include "editor/link/tests/TestArchives.h"
#include "editor/link/tests/TestServers.h"
#include "platform/testing/TestEnv.h"

using namespace devicecomm_test;

namespace {

bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

TEST(ArchiveUnpackTest, UnpacksEveryFileWithItsFolders) {
  const std::string dir = testenv::MakeTempDir("zip");
  const std::string zip = dir + "/fw.zip";
  ASSERT_TRUE(MakeZip(zip, {{"kernel.bin", std::string(5000, '\x01')}, {"web/", ""}, {"web/start.js", "go()"}}));
  ASSERT_TRUE(UnzipTestPasses(zip));
  const std::string out = dir + "/out";
  CString error;
  ASSERT_EQ(UnpackArchive(zip.c_str(), out.c_str(), error), UNPACK_OK) << error.GetString();
  EXPECT_EQ(ReadFile(out + "/kernel.bin"), std::string(5000, '\x01'));
  EXPECT_EQ(ReadFile(out + "/web/start.js"), "go()");
}

TEST(ArchiveUnpackTest, RefusesUntrustedArchivesWhole) {
  // The bounds are the real ones but for the count, which is made small
  // (libzip takes long to write ten thousand entries).
  std::vector<ArchiveEntry> tooMany;
  for (int i = 0; i < 21; ++i) tooMany.push_back({"f" + std::to_string(i), ""});
  const struct {
    const char* what;
    std::vector<ArchiveEntry> entries;
  } cases[] = {
      {"parent step", {{"good.bin", "1"}, {"../evil", "bad"}}},
      {"deep parent step", {{"good.bin", "1"}, {"a/../../evil", "bad"}}},
      {"absolute name", {{"good.bin", "1"}, {"/tmp/evil", "bad"}}},
      {"backslash parent", {{"good.bin", "1"}, {"..\\evil", "bad"}}},
      {"link", {{"good.bin", "1"}, {"evil", "/etc/passwd", true}}},
      {"too many entries", tooMany},
  };
  for (const auto& c : cases) {
    const std::string dir = testenv::MakeTempDir("zip");
    const std::string zip = dir + "/fw.zip";
    ASSERT_TRUE(MakeZip(zip, c.entries)) << c.what;
    const std::string out = dir + "/work/Upgrade";
    CString error;
    EXPECT_EQ(UnpackArchive(zip.c_str(), out.c_str(), error, 20, kMaxArchiveBytes), UNPACK_REFUSED) << c.what;
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_FALSE(Exists(out + "/good.bin")) << c.what;
    EXPECT_FALSE(Exists(dir + "/work/evil")) << c.what;
    EXPECT_FALSE(Exists(out + "/evil")) << c.what;
  }
}

TEST(ArchiveUnpackTest, RefusesMoreUnpackedBytesThanTheBound) {
  const std::string dir = testenv::MakeTempDir("zip");
  const std::string zip = dir + "/big.zip";
  // Two entries that together pass the bound (a small one here: a gigabyte
  // takes long to pack), compressed to little.
  const std::string half(512u << 10, '\0');
  ASSERT_TRUE(MakeZip(zip, {{"a.bin", half}, {"b.bin", half + "x"}}));
  CString error;
  EXPECT_EQ(UnpackArchive(zip.c_str(), (dir + "/out").c_str(), error, kMaxArchiveEntries, 1u << 20), UNPACK_REFUSED);
  EXPECT_FALSE(Exists(dir + "/out/a.bin"));
  EXPECT_EQ(UnpackArchive(zip.c_str(), (dir + "/out").c_str(), error, kMaxArchiveEntries, (1u << 20) + 1), UNPACK_OK);
}

TEST(ArchiveUnpackTest, DamagedOrMissingArchivesFail) {
  const std::string dir = testenv::MakeTempDir("zip");
  WriteFile(dir + "/junk.zip", "PK\x03\x04 not really");
  CString error;
  EXPECT_NE(UnpackArchive((dir + "/junk.zip").c_str(), (dir + "/out").c_str(), error), UNPACK_OK);
  EXPECT_EQ(UnpackArchive((dir + "/none.zip").c_str(), (dir + "/out").c_str(), error), UNPACK_CANNOT_OPEN);
}

}  // namespace
