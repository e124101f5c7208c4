// The session's bulk mappings: kept and reused, zeroed for each call as a
// new mapping is, and replaced by a larger one when a call needs more.
#include <gtest/gtest.h>

#include <cstring>

#include "common/NX_BulkMappings.h"
#include "common/NX_MemoryMappedFile.h"
#include "platform/core/ProcessTable.h"

namespace {

class NX_BulkMappingsTest : public ::testing::Test {
 protected:
  void TearDown() override { CNX_BulkMappings::ReleaseAll(); }
};

TEST_F(NX_BulkMappingsTest, OneMappingServesTheSessionAndGrowsWhenNeeded) {
  ASSERT_GE(CProcessTable::MySlot(), 0);
  CNX_MemoryMappedFile* first = CNX_BulkMappings::Acquire("REPMMF_GetQuillonSourceDefinitions", 4096);
  ASSERT_NE(first, nullptr);
  auto* bytes = static_cast<unsigned char*>(first->MapView());
  std::memset(bytes, 0xAB, 4096);

  // A smaller call reuses it, and sees zeros where the last call wrote.
  CNX_MemoryMappedFile* again = CNX_BulkMappings::Acquire("REPMMF_GetQuillonSourceDefinitions", 1000);
  ASSERT_EQ(again, first);
  EXPECT_EQ(again->MapView(), bytes);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(bytes[i], 0) << i;

  // The host opens the same mapping by the client's slot.
  CNX_MemoryMappedFile host;
  ASSERT_TRUE(host.OpenExisting("REPMMF_GetQuillonSourceDefinitions", CProcessTable::MySlot()));
  static_cast<unsigned char*>(host.MapView())[7] = 9;
  EXPECT_EQ(bytes[7], 9);
  host.Close();

  // A larger call gets a mapping that holds it, zero-filled.
  CNX_MemoryMappedFile* grown = CNX_BulkMappings::Acquire("REPMMF_GetQuillonSourceDefinitions", 3u << 20);
  ASSERT_NE(grown, nullptr);
  EXPECT_GE(grown->GetSize(), 3u << 20);
  const auto* big = static_cast<const unsigned char*>(grown->MapView());
  EXPECT_EQ(big[0], 0);
  EXPECT_EQ(big[(3u << 20) - 1], 0);

  // Another name is another mapping.
  CNX_MemoryMappedFile* other = CNX_BulkMappings::Acquire("REPMMF_SetQuillonPhysicalSize", 0);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, grown);
  EXPECT_GE(other->GetSize(), 4u);
  EXPECT_EQ(CNX_BulkMappings::Acquire("", 16), nullptr);
}

// An answer's mapping is the same kept mapping, left as the last call
// wrote it: the caller reads only what the answer counts.
TEST_F(NX_BulkMappingsTest, AnAnswersMappingIsKeptWithoutZeroing) {
  CNX_MemoryMappedFile* first = CNX_BulkMappings::AcquireForAnswer("REPMMF_SalvoPoints", 4096);
  ASSERT_NE(first, nullptr);
  auto* bytes = static_cast<unsigned char*>(first->MapView());
  std::memset(bytes, 0xAB, 4096);
  CNX_MemoryMappedFile* again = CNX_BulkMappings::AcquireForAnswer("REPMMF_SalvoPoints", 4096);
  ASSERT_EQ(again, first);
  EXPECT_EQ(bytes[4095], 0xAB);
  // The zeroing call on the same name still zeroes.
  ASSERT_EQ(CNX_BulkMappings::Acquire("REPMMF_SalvoPoints", 100), first);
  EXPECT_EQ(bytes[99], 0);
  EXPECT_EQ(bytes[100], 0xAB);
  // A larger answer gets a larger mapping.
  CNX_MemoryMappedFile* grown = CNX_BulkMappings::AcquireForAnswer("REPMMF_SalvoPoints", 1u << 20);
  ASSERT_NE(grown, nullptr);
  EXPECT_GE(grown->GetSize(), 1u << 20);
  EXPECT_EQ(CNX_BulkMappings::AcquireForAnswer(nullptr, 16), nullptr);
}

}  // namespace
