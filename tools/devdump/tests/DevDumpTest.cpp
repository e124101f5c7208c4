// devdump reads a device file's records device by device and names each
// run of bytes in which a second file's record differs, and the devices
// of one file only.
#include "tools/devdump/DevDump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devicelist/DatabaseFiles.h"
#include "editor/model/devicelist/DeviceListClasses.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "platform/testing/TestEnv.h"

namespace {

// Frames 4 ("Studio <letter>") and 5, and a frame 6 when asked.
std::string WriteFrames(const std::string& path, const char* letter, bool withSixth) {
  // Creating and writing the frames happens inside this scope, which ends with the function;
  // ReadDevices sets up its own.
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  RegisterDeviceListClasses();
  CNX_DeviceList list;
  for (int id : {4, 5, 6}) {
    if (id == 6 && !withSixth) continue;
    auto* frame = static_cast<CNX_RouterFrame*>(CNX_DownloadableDevice::CreateDevice(0x27));
    frame->SetFrameID(id);
    // The letter changes the name but not its length, so the bytes after it keep their offsets in
    // both files.
    frame->SetFrameName(CString(id == 4 ? (std::string("Studio ") + letter).c_str() : "Spare"));
    list.AddDevice(frame);
  }
  // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
  // value.
  EXPECT_EQ(WriteDeviceFile(path.c_str(), list), kStoredFileOk);
  return path;
}

TEST(DevDumpTest, TheDifferencesOfTwoDeviceFilesAreNamedDeviceByDevice) {
  const std::string dir = testenv::MakeTempDir("devdump");
  std::vector<devdump::DeviceDump> first, second, same;
  std::string why;
  ASSERT_TRUE(devdump::ReadDevices(WriteFrames(dir + "/a.dev", "A", false), first, why)) << why;
  ASSERT_TRUE(devdump::ReadDevices(WriteFrames(dir + "/b.dev", "C", true), second, why)) << why;
  ASSERT_TRUE(devdump::ReadDevices(WriteFrames(dir + "/c.dev", "A", false), same, why)) << why;
  // Fatal checks, because the elements are indexed below.
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(second.size(), 3u);
  EXPECT_FALSE(first[0].record.empty());
  // Written separately from the same values, the two files must give equal records.
  EXPECT_TRUE(devdump::Compare(first, same).empty());

  const std::vector<devdump::Difference> d = devdump::Compare(first, second);
  // One run for the changed letter of frame 4, and one entry for frame 6; the unchanged frame 5
  // adds none.
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].id, first[0].id);
  EXPECT_EQ(d[0].first, "A");
  EXPECT_EQ(d[0].second, "C");
  // "Studio " has 7 characters, so the name starts 7 bytes before the differing letter.
  EXPECT_EQ(first[0].record.substr(d[0].offset - 7, 8), "Studio A");
  // The quote that closes the name, followed by an offset, shows the form used for a run of bytes;
  // 'A' is 41 and 'C' is 43 in hex.
  EXPECT_NE(d[0].Text().find("' +"), std::string::npos) << d[0].Text();
  EXPECT_NE(d[0].Text().find(": 41 / 43"), std::string::npos) << d[0].Text();
  EXPECT_EQ(d[1].id, second[2].id);
  EXPECT_NE(d[1].Text().find("only in the second file"), std::string::npos) << d[1].Text();
}

TEST(DevDumpTest, AFileThatIsNoDeviceFileIsNamedWithWhy) {
  const std::string dir = testenv::MakeTempDir("devdump");
  std::vector<devdump::DeviceDump> out;
  std::string why;
  EXPECT_FALSE(devdump::ReadDevices(dir + "/missing.dev", out, why));
  // rfind with position 0 matches only at the start, so a reason may follow the path.
  EXPECT_EQ(why.rfind("cannot read the device file " + dir + "/missing.dev", 0), 0u) << why;
}

}  // namespace
