// The Pindral gateway's poll result and its stored record.
#include "editor/model/families/pindral/PindralPollResult.h"

#include <gtest/gtest.h>

#include <memory>

#include "editor/model/pollresults/NX_DevicePollResultsList.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

namespace {

// Checks the stored form of a poll result made by the factory for device type 0x4A, then passes
// one through a results list and back and compares the two lists. Registration comes before the
// factory is asked for the object.
TEST(PindralPollResultTest, TheBaseRecordThenTheTypeWithoutASchemaWord) {
  RegisterPindralPollResultClass();
  std::unique_ptr<CNX_DevicePollResult> p(CNX_DevicePollResult::CreateForDeviceType(0x4A));
  ASSERT_NE(nullptr, p);
  auto* pResult = dynamic_cast<CPindralPollResult*>(p.get());
  ASSERT_NE(nullptr, pResult);
  EXPECT_EQ(5, pResult->GetKind());
  EXPECT_EQ(-1, pResult->GetType());

  // The type is the last four of the 20 bytes, -1 stored as four 0xFF, so a schema word in the
  // record would change the count.
  const StoredBytes fresh = StoreToBytes([&](CArchive& ar) { pResult->Serialize(ar); });
  ASSERT_EQ(20u, fresh.size());
  EXPECT_EQ((StoredBytes{0xFF, 0xFF, 0xFF, 0xFF}), StoredBytes(fresh.end() - 4, fresh.end()));

  EXPECT_EQ(3, pResult->SetType(3));
  pResult->SetDeviceID(12);
  pResult->SetPollID(2);  // -1 would read back as 65535
  CNX_DevicePollResultsList list;
  // release() gives up the pointer, so p no longer deletes the object it made.
  list.SetResult(12, p.release());
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { list.Serialize(ar); });
  CNX_DevicePollResultsList loaded;
  LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }, TRUE);
  const auto* pLoaded = dynamic_cast<const CPindralPollResult*>(loaded.GetResult(12));
  ASSERT_NE(nullptr, pLoaded);
  EXPECT_EQ(3, pLoaded->GetType());
  EXPECT_TRUE(loaded == list);
}

}  // namespace
