/*
 * Tests pages with their windows, and the manager that keeps pages in a list and finds them by
 * number. Pages take over the windows given to them and managers take over pages, so copies must
 * duplicate the whole tree. The stored form is checked by exact bytes, by round trips and with
 * damaged records, which have to be refused with an archive exception whether or not the read is
 * strict.
 */
#include "editor/model/panels/NX_PageDefinition.h"

#include <gtest/gtest.h>

#include "editor/model/panels/NX_PageManager.h"
#include "editor/model/panels/NX_WindowDefinition.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

class Pages : public ::testing::Test {
 protected:
  void SetUp() override { ctx.SetLevels({"V", "A1", "A2", "A3"}, 0xF); }

  // A page with a source window (levels {1, 2}) and a disabled window.
  static CNX_PageDefinition* MakePage(int nNumber) {
    // The caller owns the returned page until it passes it to a manager; the windows already
    // belong to the page.
    auto* page = new CNX_PageDefinition;
    page->SetPageNumber(nNumber);
    auto* source = new CNX_SourceWindowDefinition;
    source->SetValue(4);
    CNXBitFlag levels;
    levels.SetBit(1);
    levels.SetBit(2);
    source->SetControlledLevels(levels);
    page->SetWindow(0, source);
    auto* disabled = new CNX_DisabledWindowDefinition;
    disabled->SetValue(5);
    page->SetWindow(1, disabled);
    // The window count is set separately from the windows themselves.
    page->SetWindowCount(2);
    return page;
  }

  CNX_EditorContextFixture ctx;
  // Comes after ctx so that the scope ends before the context is destroyed.
  CNX_EditorContextScope scope{ctx};
};

TEST_F(Pages, NewPageStoresMinusOneAndReadsBack65535) {
  CNX_PageDefinition page;
  EXPECT_EQ(page.GetPageNumber(), -1);
  EXPECT_EQ(page.GetWindowCount(), 0);
  EXPECT_EQ(page.GetAttribute(), 0);
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { page.Serialize(ar); });
  // Schema 1, the page number -1 as FF FF, and two zero words, the last being the window count.
  // The number is read back unsigned, so a page that never got a number returns as 65535, not -1.
  EXPECT_EQ(stored_test::HexBytes(bytes), "01 00 FF FF 00 00 00 00");
  CNX_PageDefinition back;
  LoadFromBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); }, TRUE);
  EXPECT_EQ(back.GetPageNumber(), 65535);
}

TEST_F(Pages, CopiesAreDeep) {
  std::unique_ptr<CNX_PageDefinition> page(MakePage(3));
  CNX_PageDefinition copy(*page);
  ASSERT_NE(copy.GetWindow(0), nullptr);
  EXPECT_NE(copy.GetWindow(0), page->GetWindow(0));
  EXPECT_NE(copy.GetWindow(1), page->GetWindow(1));
  // 0xFFFF is the kind of a disabled window; the copy must keep the class of each window, not just
  // its value.
  EXPECT_EQ(copy.GetWindow(1)->GetKind(), 0xFFFF);
  EXPECT_TRUE(copy == *page);

  auto* source = static_cast<CNX_SourceWindowDefinition*>(copy.GetWindow(0));
  CNXBitFlag levels;
  levels.SetBit(3);
  source->SetControlledLevels(levels);
  EXPECT_TRUE(copy != *page);
  auto* original = static_cast<CNX_SourceWindowDefinition*>(page->GetWindow(0));
  // The original still has bits 1 and 2, 2 + 4 = 6, although the copy now has only bit 3.
  EXPECT_EQ(original->GetStoredControlledLevels().Value(), 6u);

  CNX_PageManager manager;
  // Ownership moves to the manager here, so the page must not be deleted by the unique_ptr as
  // well.
  manager.AddPage(page.release());
  manager.AddPage(MakePage(4));
  CNX_PageManager managerCopy(manager);
  EXPECT_TRUE(managerCopy == manager);
  // Different addresses show that the manager copy has its own pages; the change made through one
  // of them must then break equality.
  EXPECT_NE(managerCopy.FindPage(3), manager.FindPage(3));
  managerCopy.FindPage(4)->SetAttribute(1);
  EXPECT_TRUE(managerCopy != manager);
}



}  // namespace

namespace {

TEST_F(Pages, FindAndRemoveTakeTheFirstWithTheNumber) {
  CNX_PageManager manager;
  CNX_PageDefinition* first = MakePage(2);
  CNX_PageDefinition* second = MakePage(2);
  second->SetAttribute(9);
  manager.AddPage(MakePage(1));
  manager.AddPage(first);
  manager.AddPage(second);
  EXPECT_EQ(manager.FindPage(2), first);
  EXPECT_EQ(manager.FindPage(7), nullptr);
  // Removes only the first page numbered 2, which is destroyed with it, so the pointer first must
  // not be used from here on. The second page then becomes the match.
  manager.RemovePage(2);
  EXPECT_EQ(manager.GetCount(), 2);
  EXPECT_EQ(manager.FindPage(2), second);
  // A number that no page has is ignored.
  manager.RemovePage(7);
  EXPECT_EQ(manager.GetCount(), 2);

  POSITION pos = manager.GetHeadPosition();
  EXPECT_EQ(manager.GetNext(pos)->GetPageNumber(), 1);
  EXPECT_EQ(manager.GetNext(pos), second);
  // GetNext moves the position on and leaves it null after the last page.
  EXPECT_EQ(pos, nullptr);
}

TEST_F(Pages, ManagerRoundTripsAndReplacesItsPages) {
  CNX_PageManager manager;
  manager.AddPage(MakePage(0));
  CNX_PageDefinition* page = MakePage(1);
  // Adds a third window with a destination as well as a value, so the round trip covers more than
  // one window class.
  auto* bus = new CNX_SingleBusWindowDefinition;
  bus->SetDestination(12);
  bus->SetValue(6);
  page->SetWindow(2, bus);
  page->SetWindowCount(3);
  manager.AddPage(page);
  EXPECT_TRUE(StoredRoundTrip(manager));

  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { manager.Serialize(ar); });
  CNX_PageManager loaded;
  // Page 8 must disappear, since reading replaces the manager's pages.
  loaded.AddPage(MakePage(8));
  LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }, TRUE);
  EXPECT_EQ(loaded.GetCount(), 2);
  EXPECT_TRUE(loaded == manager);
  EXPECT_EQ(loaded.FindPage(8), nullptr);
}

// Damaged pages: refused in every mode, nothing read past the check.
TEST_F(Pages, DamagedPagesAreRefused) {
  // The word at offset 6 is the window count. Six is over the limit; five is accepted as a count,
  // but the third record has only two bytes left for all five windows. In the second record the
  // count is 1 and the window that follows has kind 3, which is refused.
  struct Case {
    const char* what;
    StoredBytes bytes;
  } cases[] = {
      {"six windows", {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x00}},
      {"window kind 3", {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00,
                         0x03, 0x00, 0x01, 0x00}},
      {"more windows than bytes", {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    for (BOOL strict : {FALSE, TRUE}) {
      CNX_PageDefinition page;
      EXPECT_THROW(LoadFromBytes(c.bytes, [&](CArchive& ar) { page.Serialize(ar); }, strict), CArchiveException)
          << c.what;
    }
  }
  // The same page inside a manager.
  StoredBytes inManager = {0x01, 0x00, 0x01, 0x00};
  inManager.insert(inManager.end(), cases[0].bytes.begin(), cases[0].bytes.end());
  // The 64 extra bytes make sure that the window count of 6 causes the refusal, not the end of the
  // data.
  inManager.resize(inManager.size() + 64);
  CNX_PageManager manager;
  EXPECT_THROW(LoadFromBytes(inManager, [&](CArchive& ar) { manager.Serialize(ar); }, TRUE), CArchiveException);

  // An unknown page schema read alone leaves the page as it was.
  CNX_PageDefinition page;
  page.SetPageNumber(5);
  const StoredBytes v2 = {0x02, 0x00};
  // Only the schema word is read, and without a strict read this is not an error.
  EXPECT_EQ(LoadFromBytes(v2, [&](CArchive& ar) { page.Serialize(ar); }), 2);
  EXPECT_EQ(page.GetPageNumber(), 5);
}

}  // namespace
