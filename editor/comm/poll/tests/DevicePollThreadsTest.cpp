// The device poll's thread steps that need no router: the CRC of a thread
// file, the frame lists of the thread pass, the roles of frames left without
// their combiner system and the removal of the thread files.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "editor/comm/poll/NX_DevicePoll.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/tielineconnections/tests/TieLineDeviceListFixture.h"
#include "platform/testing/TestEnv.h"

namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

bool Exists(const std::string& path) {
  std::ifstream in(path);
  return in.good();
}

std::string Pattern(int nBytes) {
  std::string s;
  for (int i = 0; i < nBytes; ++i) s.push_back(static_cast<char>((i * 7) & 0xFF));
  return s;
}

TEST(DevicePollThreads, FileCrc32OfTheFileBytes) {
  const std::string dir = testenv::MakeTempDir("crc");
  struct Case {
    const char* name;
    std::string bytes;
    DWORD crc;
  } cases[] = {
      {"check", "123456789", 0xCBF43926},
      {"empty", "", 0},
      {"one-piece", Pattern(4096), 0xD3B3C7BC},
      {"pieces", Pattern(10000), 0xA0B70144},
      {"nul-bytes", std::string("\0\r\n\0", 4), 0xD373A4C5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir + "/" + c.name;
    WriteFile(path, c.bytes);
    DWORD dwValue = 0x12345678;
    ASSERT_EQ(CNX_DevicePoll::FileCrc32(path.c_str(), dwValue), 0);
    EXPECT_EQ(dwValue, c.crc);
  }
}

TEST(DevicePollThreads, UnreadableFilesMatchNothing) {
  const std::string dir = testenv::MakeTempDir("crc");
  WriteFile(dir + "/a", "T file");
  WriteFile(dir + "/b", "T file");
  WriteFile(dir + "/c", "P file");
  const std::string missing = dir + "/missing";

  DWORD dwValue = 0x12345678;
  EXPECT_NE(CNX_DevicePoll::FileCrc32(missing.c_str(), dwValue), 0);
  EXPECT_EQ(dwValue, 0u);
  EXPECT_NE(CNX_DevicePoll::FileCrc32(dir.c_str(), dwValue), 0) << "a folder is no thread file";
  EXPECT_NE(CNX_DevicePoll::FileCrc32("", dwValue), 0);

  struct Case {
    std::string first, second;
    BOOL match;
  } cases[] = {
      {dir + "/a", dir + "/b", TRUE},
      {dir + "/a", dir + "/c", FALSE},
      {dir + "/a", missing, FALSE},
      {missing, dir + "/a", FALSE},
      // Two missing files used to compare equal and give the frame "OK".
      {missing, dir + "/missing-too", FALSE},
      {missing, missing, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first + " / " + c.second);
    EXPECT_EQ(CNX_DevicePoll::ThreadFilesMatch(c.first.c_str(), c.second.c_str()), c.match);
  }
}

TEST(DevicePollThreads, FrameListsHoldEachFrameOnceUpToTheLimit) {
  CNX_DevicePoll::FrameIDList list;
  EXPECT_EQ(list.Add(7), 0);
  EXPECT_EQ(list.Add(9), 1);
  EXPECT_EQ(list.Add(7), 0) << "an equal frame is not added twice";
  EXPECT_EQ(list.GetCount(), 2);

  for (int i = 100; list.GetCount() < CNX_DevicePoll::FrameIDList::kLimit; ++i) ASSERT_GE(list.Add(i), 0);
  EXPECT_EQ(list.Add(5000), -1);
  EXPECT_FALSE(list.Contains(5000));
  EXPECT_EQ(list.Add(9), 1) << "a frame already held is found in a full list";

  // Removing moves the last entry into the freed place.
  const int nLast = list.GetAt(list.GetCount() - 1);
  EXPECT_TRUE(list.Remove(7));
  EXPECT_EQ(list.GetAt(0), nLast);
  EXPECT_EQ(list.GetAt(1), 9);
  EXPECT_EQ(list.GetCount(), CNX_DevicePoll::FrameIDList::kLimit - 1);
  EXPECT_FALSE(list.Remove(7));
  EXPECT_EQ(list.Add(5000), CNX_DevicePoll::FrameIDList::kLimit - 1);
}

TEST(DevicePollThreads, FramesWithoutTheirCombinerSystemBecomeRegular) {
  tieline_test::Devices devices;
  devices.AddSystem(512, {1, 2}, {3});
  struct Case {
    int frameID, systemID, role, expectedRole;
  } cases[] = {
      {1, 512, 2, 2},  {3, 512, 3, 3},   // their system is in the list
      {4, 513, 2, 0},  {5, 513, 3, 0},   // a system the list lacks
      {6, -1, 2, 0},   {7, -1, 3, 0},    // no system at all
      {8, -1, 1, 1},   {9, 513, 1, 1},   // a regular thread frame keeps its role
      {10, -1, 0, 0},
  };
  std::vector<CNX_AltrivonFrame*> frames;
  for (const Case& c : cases) frames.push_back(devices.AddAltrivon(c.frameID, {0}, c.systemID, c.role));
  CNX_MorvessaRouter* pMorvessa = devices.AddMorvessa(11, {0});
  pMorvessa->SetTieLineMode(2);

  CNX_DevicePoll poll(&devices);
  poll.FixTieLineRoles();
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(cases[i].frameID);
    EXPECT_EQ(frames[i]->GetTieLineMode(), cases[i].expectedRole);
    EXPECT_EQ(frames[i]->GetCombinerSystemID(), cases[i].systemID);
  }
  EXPECT_EQ(pMorvessa->GetTieLineMode(), 2) << "only Altrivon frames form combiner systems";
}

class DevicePollThreadFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = testenv::MakeTempDir("threads");
    m_context.SetDatabasePath(m_dir + "/Studio.da4");
    // Frames 0x1A and 0x2B carried threads in this poll; 0x3C did not.
    for (const char* name : {"Studio.T1A", "Studio.P1A", "Studio.T2B", "Studio.T3C", "Studio.P3C"})
      WriteFile(m_dir + "/" + name, name);
    m_poll.GetCurrentThreadFrames().Add(0x1A);
    m_poll.GetNewThreadFrames().Add(0x2B);
  }
  std::vector<std::string> Left() const {
    std::vector<std::string> left;
    for (const char* name : {"Studio.T1A", "Studio.P1A", "Studio.T2B", "Studio.T3C", "Studio.P3C"})
      if (Exists(m_dir + "/" + name)) left.push_back(name);
    return left;
  }

  std::string m_dir;
  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope{m_context};
  tieline_test::Devices m_devices;
  CNX_DevicePoll m_poll{&m_devices};
};

TEST_F(DevicePollThreadFiles, KeptUnlessThePreferenceAsksToDeleteThem) {
  m_poll.DeleteThreadFiles();
  EXPECT_EQ(Left(), (std::vector<std::string>{"Studio.T1A", "Studio.P1A", "Studio.T2B", "Studio.T3C", "Studio.P3C"}));

  m_context.SetPreference("DeleteTieLineDLFiles", 1);
  m_poll.DeleteThreadFiles();
  EXPECT_EQ(Left(), (std::vector<std::string>{"Studio.T3C", "Studio.P3C"}));
}

TEST_F(DevicePollThreadFiles, NothingDeletedWithoutADatabase) {
  m_context.SetPreference("DeleteTieLineDLFiles", 1);
  m_context.SetDatabasePath("");
  m_poll.DeleteThreadFiles();
  EXPECT_EQ(Left().size(), 5u);
}

}  // namespace
