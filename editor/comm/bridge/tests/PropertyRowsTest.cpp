// Property rows: the batches of at most 999 rows, the bucket of a name and
// index, the lookups after a read, and a read that fails.
#include "editor/comm/bridge/tests/BridgeFixture.h"

namespace bridge_test {
namespace {

using ::testing::ElementsAre;

// Reads the batches back from the log of service calls, so the tests see what was really sent and
// not only what the wrapper reports.
class PropertyRowsTest : public BridgeTest {
 protected:
  // The number of rows of each WriteProperties call so far.
  std::vector<std::size_t> Batches() const {
    std::vector<std::size_t> sizes;
    // The first argument carries one integer per row, so its length is the batch size.
    for (const LoggedCall& call : Calls("WriteProperties")) sizes.push_back(call.args.at(0).ints.size());
    return sizes;
  }
};

// A batch leaves as soon as it is full: 2500 rows send 999 twice while adding and leave 502 for
// the flush. With exactly 999 nothing is left, and the flush sends no empty batch but still
// returns 1.
TEST_F(PropertyRowsTest, RowsGoInBatchesOf999AndTheFlushSendsTheRest) {
  const int owner = WriteDeviceRow(1, 0x25);
  struct Case {
    int rows;
    std::vector<std::size_t> whileAdding;
    std::vector<std::size_t> afterFlush;
  } cases[] = {
      {999, {999}, {999}},
      {2500, {999, 999}, {999, 999, 502}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    m_device->DeleteParameters(1);
    // The call log keeps growing across the cases, so only the calls after this position belong to
    // the current one.
    const std::size_t before = Batches().size();
    OrmistoDeviceListWrapper wrapper(m_configuration, "");
    wrapper.SetService(nullptr, m_view.get(), m_device.get(), m_data.get(), m_alarm.get());
    for (int i = 0; i < c.rows; ++i) wrapper.AddPropertyRow(5, owner, "Row", i, 0, i);
    // Copied before the flush, to tell the batches sent by adding from the one sent by flushing.
    std::vector<std::size_t> sent = Batches();
    EXPECT_EQ(std::vector<std::size_t>(sent.begin() + static_cast<long>(before), sent.end()), c.whileAdding);
    EXPECT_EQ(wrapper.FlushPropertyRows(), 1) << Errors();
    sent = Batches();
    EXPECT_EQ(std::vector<std::size_t>(sent.begin() + static_cast<long>(before), sent.end()), c.afterFlush);
    EXPECT_EQ(wrapper.GetPendingPropertyRowCount(), 0);
  }
}

// Bytes count as signed, so 0xE9 is -23. The remainder by 100 is lifted by 100 when negative: -23
// gives 77 and -86 gives 14. The last case is 4294967684, bucket 84; wrapped to 32 bits it would
// be 388, bucket 88.
TEST_F(PropertyRowsTest, BucketsAreComputedIn64BitsAndNeverNegative) {
  struct Case {
    const char* name;
    int index;
    int bucket;
  } cases[] = {
      {"", 7, 0},                // no bytes: bucket 0
      {"A", 0, 65},              // 1 x (0 + 65)
      {"\xE9", 0, 77},           // 1 x (0 - 23) = -23
      {"\xE9\xE9", 3, 14},       // 2 x (3 - 46) = -86
      {"ab", 2147483647, 84},    // 2 x (2147483647 + 195) overflows 32 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OrmistoDeviceListWrapper::PropertyBucket(c.name, c.index), c.bucket);
  }
}

TEST_F(PropertyRowsTest, ALookupFindsTheFirstRowOfItsNameAndIndex) {
  const int owner = WriteDeviceRow(1, 0x25);
  const int other = WriteDeviceRow(2, 0x25);
  // Both rows of Name and index 1 share bucket 44, 4 x (1 + 385) = 1544, so their order there
  // decides which is found.
  WriteRows(5, owner,
            {{"", 0, "empty"},
             {"\xE9\xE9", 3, "accented"},
             {"ab", 2147483647, "far"},
             {"Name", 1, "first"},
             {"Name", 1, "second"},
             {"Name", 2, "two"},
             {"name", 1, "lower"}});
  // The same name and index under another owner, which the read below must not mix in.
  WriteRows(5, other, {{"Name", 1, "other"}});
  OrmistoDeviceListWrapper wrapper(m_configuration, "");
  wrapper.SetService(nullptr, m_view.get(), m_device.get(), m_data.get(), nullptr);
  ASSERT_EQ(wrapper.ReadPropertyRows(5, owner), 1);
  struct Case {
    const char* name;
    int index;
    const char* value;
  } cases[] = {
      {"", 0, "empty"},         {"\xE9\xE9", 3, "accented"}, {"ab", 2147483647, "far"}, {"Name", 1, "first"},
      {"Name", 2, "two"},       {"name", 1, "lower"},        {"Name", 3, "default"},    {"Absent", 0, "default"},
      {"\xE9\xE9", 0, "default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(wrapper.GetPropertyValue(c.name, c.index, "default"), c.value);
  }
  EXPECT_EQ(wrapper.GetPropertyInt("Absent"), 0) << "a number the service does not hold reads as 0";
}

TEST_F(PropertyRowsTest, AFailedReadLeavesNoRowOfTheOwnerReadBefore) {
  const int first = WriteDeviceRow(1, 0x25);
  const int second = WriteDeviceRow(2, 0x25);
  WriteRows(5, first, {{"Name", 0, "first's"}});
  WriteRows(5, second, {{"Name", 0, "second's"}});
  OrmistoDeviceListWrapper wrapper(m_configuration, "");
  wrapper.SetService(nullptr, m_view.get(), m_device.get(), m_data.get(), nullptr);
  ASSERT_EQ(wrapper.ReadPropertyRows(5, first), 1);
  // Proves that a row is held before the failure; without it the default expected below would show
  // nothing.
  ASSERT_STREQ(wrapper.GetPropertyValue("Name", 0, "0"), "first's");
  // Set only after the first read, so that the failure hits the second.
  ASSERT_TRUE(m_service.Control("FAIL ReadProperties 1 -5 disk full"));
  EXPECT_EQ(wrapper.ReadPropertyRows(5, second), 0);
  // The second owner does have this row, so the default comes from the failed read, and the first
  // owner's value must be gone too.
  EXPECT_STREQ(wrapper.GetPropertyValue("Name", 0, "0"), "0");
  EXPECT_EQ(wrapper.GetReadRowCount(), 0);
}

}  // namespace
}  // namespace bridge_test
