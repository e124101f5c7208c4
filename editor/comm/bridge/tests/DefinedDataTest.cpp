// The defined data: loaded from the router service's seed and found by name
// and id; the edge cases of a reply (an id twice, a name twice, a name in
// another case, a short column, a failing call).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "editor/comm/bridge/DefinedData.h"
#include "engine/RouterService.h"
#include "engine/service/ServiceActivation.h"
#include "platform/com/ComError.h"
#include "platform/testing/TestEnv.h"
#include "tools/routersvc/testing/RouterServiceProcess.h"
#include "tools/routersvc/testing/ServiceColumns.h"

namespace {

using routersvc::test::IntColumn;
using routersvc::test::TextColumn;

// Runs against a real service process on an empty temporary directory, so the expected entries are
// the ones the service seeds itself. Load takes the data over once; the Find calls then answer
// from what was loaded.
TEST(DefinedDataTest, TheSeedIsLoadedOnceAndItsEntriesAreFound) {
  routersvc::test::CRouterServiceProcess service;
  std::string error;
  ASSERT_TRUE(service.Start(testenv::MakeTempDir("defined"), error)) << error;
  CComPtr<IDefinedData> lists;
  ASSERT_EQ(CreateServiceObject("Ormisto.DefinedData", &lists), S_OK);
  CDefinedData data;
  EXPECT_FALSE(data.IsLoaded());
  ASSERT_TRUE(data.Load(lists.get()));
  EXPECT_TRUE(data.IsLoaded());

  // One entry serves all the lookups below; each successful find overwrites it, so the checks
  // after a find concern that find only.
  DataEntry entry;
  EXPECT_TRUE(data.FindConnectionType("NetworkXY", entry));
  EXPECT_TRUE(data.FindProtocol("XY", entry));
  // m_nValid is a bit set of the columns an entry has. The protocol list delivers ids and names
  // only, hence two bits.
  EXPECT_EQ(entry.m_nValid, DataEntry::kId | DataEntry::kName);
  ASSERT_TRUE(data.FindSignalTypeById(12, entry));
  EXPECT_STREQ(entry.m_strName, "SDI 270");
  ASSERT_TRUE(data.FindDeviceType("Unknown Device", entry));
  EXPECT_EQ(entry.m_nId, 0x1A);
  // 15 is four bits set: id, name, text and integer all came with this entry.
  EXPECT_EQ(entry.m_nValid, 15);
  ASSERT_TRUE(data.FindPartitionTypeById(2, entry));
  EXPECT_STREQ(entry.m_strName, "Contiguous");
  ASSERT_TRUE(data.FindDeviceCategory("Pindral Device", entry));
  EXPECT_EQ(entry.m_nValid, 7) << "list 13 has a text, empty";

  ASSERT_TRUE(data.Load(lists.get()));
  std::size_t reads = 0;
  // rfind with position 0 is a prefix test, so ReadAllowedSignalTypes would not be counted. The
  // log spans both loads: 15 reads in total means one for each list and none from the second Load.
  for (const auto& call : service.Calls()) reads += call.operation.rfind("ReadList", 0) == 0 ? 1 : 0;
  EXPECT_EQ(reads, 15u) << "a second load makes no call";
  CDefinedData empty;
  // A null service pointer makes Load return false instead of being called through.
  EXPECT_FALSE(empty.Load(nullptr));
}

// A DefinedData object whose lists answer what the test gives them.
class FakeLists : public IDefinedData {
 public:
  // One vector per column of a reply. Their lengths are independent, which lets a test build a
  // column shorter than the ids.
  struct Reply {
    std::vector<int> ids;
    std::vector<std::string> names;
    std::vector<std::string> texts;
    std::vector<int> integers;
  };
  std::map<int, Reply> replies;
  // Lists are numbered 1 to 15, so 0 makes none of them fail.
  int failingList = 0;

  // The fake lives on the test's stack, so the count is constant and Release never deletes the
  // object.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT ReadList15(VARIANT* i, VARIANT* n, VARIANT* t) override { return Answer(15, i, n, t, nullptr); }
  HRESULT ReadList14(VARIANT* i, VARIANT* n, VARIANT* t) override { return Answer(14, i, n, t, nullptr); }
  HRESULT ReadList13(VARIANT* i, VARIANT* n) override { return Answer(13, i, n, nullptr, nullptr); }
  HRESULT ReadList12(VARIANT* i, VARIANT* n, VARIANT* t, VARIANT* x) override { return Answer(12, i, n, t, x); }
  HRESULT ReadList11(VARIANT* i, VARIANT* n, VARIANT* t) override { return Answer(11, i, n, t, nullptr); }
  HRESULT ReadList10(VARIANT* i, VARIANT* n, VARIANT* t) override { return Answer(10, i, n, t, nullptr); }
  HRESULT ReadList9(VARIANT* i, VARIANT* n, VARIANT* t) override { return Answer(9, i, n, t, nullptr); }
  HRESULT ReadList8(VARIANT* i, VARIANT* n, VARIANT* t, VARIANT* x) override { return Answer(8, i, n, t, x); }
  HRESULT ReadList7(VARIANT* i, VARIANT* n) override { return Answer(7, i, n, nullptr, nullptr); }
  HRESULT ReadList6(VARIANT* i, VARIANT* n) override { return Answer(6, i, n, nullptr, nullptr); }
  HRESULT ReadList5(VARIANT* i, VARIANT* n, VARIANT* t) override { return Answer(5, i, n, t, nullptr); }
  HRESULT ReadList4(VARIANT* i, VARIANT* n, VARIANT* t) override { return Answer(4, i, n, t, nullptr); }
  HRESULT ReadList3(VARIANT* i, VARIANT* n, VARIANT* t) override { return Answer(3, i, n, t, nullptr); }
  HRESULT ReadList2(VARIANT* i, VARIANT* n, VARIANT* t) override { return Answer(2, i, n, t, nullptr); }
  HRESULT ReadList1(VARIANT* i, VARIANT* n, VARIANT* t) override { return Answer(1, i, n, t, nullptr); }
  HRESULT ReadAllowedSignalTypes(LONG, VARIANT*, VARIANT*, VARIANT*) override { return S_OK; }

 private:
  // Shared body of the fifteen reads. Callers pass nullptr for a column their list does not have,
  // and that column is skipped.
  HRESULT Answer(int list, VARIANT* ids, VARIANT* names, VARIANT* texts, VARIANT* integers) {
    // The failure is thrown before any out value is written, so the caller gets no partial reply
    // from the failing list.
    if (list == failingList) throw CComError(-7, "list unavailable", "IDefinedData");
    // Indexing the map creates an empty Reply for a list the test did not set; such a list
    // succeeds with zero entries.
    const Reply& r = replies[list];
    *ids = IntColumn(r.ids);
    *names = TextColumn(r.names);
    if (texts) *texts = TextColumn(r.texts);
    if (integers) *integers = IntColumn(r.integers);
    return S_OK;
  }
};

TEST(DefinedDataTest, ListsKeepTheFirstOfAnIdAndFindTheSmallestIdOfANameWithItsCase) {
  FakeLists lists;
  // Row three repeats id 4 and is dropped, so its name "Demo again" cannot be found. "NetworkXY"
  // stands under ids 2 and 9, and the lookup gives 2.
  lists.replies[7] = {{4, 2, 4, 9}, {"Demo", "NetworkXY", "Demo again", "NetworkXY"}, {}, {}};
  lists.replies[8] = {{3}, {"Eight"}, {"Text"}, {77}};
  CDefinedData data;
  ASSERT_TRUE(data.Load(&lists));
  struct Case {
    const char* name;
    bool found;
    int id;
  } cases[] = {
      {"Demo", true, 4},        // the first entry of id 4 stays
      {"Demo again", false, 0},
      {"NetworkXY", true, 2},   // two of a name: the smaller id
      {"networkxy", false, 0},  // same bytes only
      {"", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataEntry out;
    // A marker no list contains: if it is still there after a failed find, the find did not touch
    // the caller's entry.
    out.m_nId = -5;
    EXPECT_EQ(data.FindConnectionType(c.name, out), c.found ? TRUE : FALSE);
    EXPECT_EQ(out.m_nId, c.found ? c.id : -5) << "an entry is copied out only when found";
  }
  DataEntry out;
  ASSERT_TRUE(data.FindById(8, 3, out));
  EXPECT_EQ(out.m_nExtra, 77);
  EXPECT_STREQ(out.m_strText, "Text");
  // Id 4 exists in list 7 but not in list 8: ids are looked up within one list, not across them.
  EXPECT_FALSE(data.FindById(8, 4, out));
  // 16 is one past the last list; a list number out of range is answered with false.
  EXPECT_FALSE(data.FindByName(16, "Eight", out));
}

TEST(DefinedDataTest, AShortColumnOrAFailingCallLeavesTheDataNotLoaded) {
  FakeLists lists;
  lists.replies[6] = {{1}, {"XY"}, {}, {}};
  // Two ids and two names but one text. The mismatch makes Load return false, and none of this
  // list's rows is kept, not even id 12, which has its text.
  lists.replies[9] = {{12, 13}, {"SDI 270", "SDI 270 Fiber"}, {"only one"}, {}};
  CDefinedData data;
  EXPECT_FALSE(data.Load(&lists));
  EXPECT_FALSE(data.IsLoaded());
  DataEntry out;
  // The lookup does not ask IsLoaded first, so a caller that needs complete data must check Load's
  // result itself.
  EXPECT_TRUE(data.FindProtocol("XY", out)) << "lists read before the failure stay filled";
  EXPECT_FALSE(data.FindSignalTypeById(12, out));

  // Completes list 9, so that the failing call on list 11 is the only thing left to stop the load.
  lists.replies[9].texts.push_back("two");
  lists.failingList = 11;
  try {
    data.Load(&lists);
    // Reached only if Load returns normally. The error has to pass through Load to the caller and
    // not be turned into a false result.
    ADD_FAILURE() << "the failing call was not thrown on";
  } catch (const CComError& e) {
    EXPECT_EQ(e.Description(), "list unavailable");
  }
  EXPECT_FALSE(data.IsLoaded());
  lists.failingList = 0;
  // Unlike the second load of the seed test, this one must read again: the early return applies
  // only after a complete load.
  EXPECT_TRUE(data.Load(&lists)) << "the next load reads all fifteen again";
  EXPECT_TRUE(data.FindSignalTypeById(13, out));
}

}  // namespace
