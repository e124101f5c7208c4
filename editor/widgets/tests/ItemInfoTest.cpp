// The base record of list rows: its identifier and the virtual copy and
// compare operations that derived records replace.
#include <gtest/gtest.h>

#include <memory>

#include "editor/widgets/ItemInfo.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

namespace {

// A derived row that also compares a field of its own, as the editor's
// alarm and tie-line rows do.
class NamedRow : public CItemInfo {
 public:
  explicit NamedRow(int id, int level) : CItemInfo(id), m_nLevel(level) {}
  CItemInfo& operator=(const CItemInfo& other) override {
    CItemInfo::operator=(other);
    if (auto* row = dynamic_cast<const NamedRow*>(&other)) m_nLevel = row->m_nLevel;
    return *this;
  }
  BOOL operator==(const CItemInfo& other) const override {
    auto* row = dynamic_cast<const NamedRow*>(&other);
    return CItemInfo::operator==(other) && row && row->m_nLevel == m_nLevel;
  }
  int m_nLevel;
};

}  // namespace

TEST(ItemInfo, IdentifierIsMinusOneUntilGiven) {
  CItemInfo none;
  EXPECT_EQ(none.GetID(), -1);
  CItemInfo given(42);
  EXPECT_EQ(given.GetID(), 42);
  given.SetID(7);
  EXPECT_EQ(given.GetID(), 7);
  std::unique_ptr<CObject> made(RUNTIME_CLASS(CItemInfo)->m_pfnCreateObject());
  ASSERT_TRUE(made);
  EXPECT_EQ(static_cast<CItemInfo*>(made.get())->GetID(), -1);
  EXPECT_EQ(RUNTIME_CLASS(CItemInfo)->m_wSchema, 1u);
}

TEST(ItemInfo, CopyAndCompareGoByTheIdentifier) {
  CItemInfo a(3), b(3), c(4);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  EXPECT_FALSE(a == c);
  EXPECT_TRUE(a != c);
  c = a;
  EXPECT_EQ(c.GetID(), 3);
  EXPECT_TRUE(c == a);
}

TEST(ItemInfo, DerivedRowsCompareThroughTheBase) {
  NamedRow x(1, 10), y(1, 20);
  const CItemInfo& bx = x;
  const CItemInfo& by = y;
  // Inequality is the negation of the row's own equality.
  EXPECT_FALSE(bx == by);
  EXPECT_TRUE(bx != by);
  CItemInfo& target = y;
  target = bx;
  EXPECT_EQ(y.m_nLevel, 10);
  EXPECT_TRUE(bx == by);
}

TEST(ItemInfo, SerializeStoresNothingOfItsOwn) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    CItemInfo item(99);
    item.Serialize(ar);
  }
  EXPECT_EQ(file.GetLength(), 0u);
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  CItemInfo loaded(5);
  loaded.Serialize(ar);
  EXPECT_EQ(loaded.GetID(), 5);
}
