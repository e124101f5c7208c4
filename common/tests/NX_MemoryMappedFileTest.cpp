/*
 * Shows a client creating a named shared mapping and a host opening it by the client's process
 * slot. The slot is part of the qualified name, so clients using the same base name do not share
 * memory. Failed opens leave the object closed and go to one handler shared by the whole class.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/NX_MemoryMappedFile.h"
#include "platform/core/ProcessTable.h"

namespace {

// The handler is a plain function without a context argument, so its texts are collected in a
// global that SetUp empties.
std::vector<std::string> g_failures;
void RecordFailure(const char* text) { g_failures.emplace_back(text); }

class NX_MemoryMappedFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_failures.clear();
    CNX_MemoryMappedFile::SetFailureHandler(&RecordFailure);
  }
  // The handler is static and would otherwise stay installed after the test.
  void TearDown() override { CNX_MemoryMappedFile::SetFailureHandler(nullptr); }
};

TEST_F(NX_MemoryMappedFileTest, TheHostSideSeesWhatTheClientWrote) {
  const int slot = CProcessTable::MySlot();
  ASSERT_GE(slot, 0);
  CNX_MemoryMappedFile client("REPMMF_SetQuillonPhysicalSize", 128);
  ASSERT_TRUE(client.IsOpen());
  EXPECT_EQ(std::string(client.GetQualifiedName()), "s" + std::to_string(slot) + ".REPMMF_SetQuillonPhysicalSize");
  auto* view = static_cast<int*>(client.MapView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(client.MapView(), view);
  for (int i = 0; i < 32; ++i) view[i] = i * 3;

  CNX_MemoryMappedFile host;
  ASSERT_TRUE(host.OpenExisting("REPMMF_SetQuillonPhysicalSize", slot));
  EXPECT_GE(host.GetSize(), 128u);
  const auto* seen = static_cast<const int*>(host.MapView());
  ASSERT_NE(seen, nullptr);
  // Element 31 was written as 31 * 3.
  EXPECT_EQ(seen[31], 93);
  host.Close();
  client.UnmapView();
  client.Close();
  EXPECT_FALSE(client.IsOpen());
  EXPECT_EQ(client.MapView(), nullptr);
  EXPECT_TRUE(g_failures.empty());
}

TEST_F(NX_MemoryMappedFileTest, EachClientSlotHasItsOwnMapping) {
  CNX_MemoryMappedFile mine("REPMMF_GetQuillonStatusNames", 400);
  CNX_MemoryMappedFile other;
  ASSERT_TRUE(other.Create("REPMMF_GetQuillonStatusNames", 400, 200));
  std::memset(mine.MapView(), 1, 400);
  std::memset(other.MapView(), 2, 400);
  // Filling slot 200's mapping with 2 must leave this one's last byte at 1.
  EXPECT_EQ(static_cast<const BYTE*>(mine.MapView())[399], 1);
}

TEST_F(NX_MemoryMappedFileTest, FailuresReachTheHandlerAndLeaveTheObjectClosed) {
  CNX_MemoryMappedFile small("REPMMF_Grow", 64);
  ASSERT_TRUE(small.IsOpen());
  // The same name again with more bytes than the open mapping has.
  CNX_MemoryMappedFile bigger("REPMMF_Grow", 4096);
  EXPECT_FALSE(bigger.IsOpen());
  EXPECT_EQ(bigger.MapView(), nullptr);
  CNX_MemoryMappedFile missing;
  EXPECT_FALSE(missing.OpenExisting("REPMMF_NobodyMadeThis", CProcessTable::MySlot()));
  CNX_MemoryMappedFile empty("REPMMF_Empty", 0);
  EXPECT_FALSE(empty.IsOpen());
  // The larger size, the missing name and the zero size report once each; MapView on a closed
  // object returns null without a report.
  ASSERT_EQ(g_failures.size(), 3u);
  EXPECT_NE(g_failures[0].find("REPMMF_Grow"), std::string::npos);
}

}  // namespace
