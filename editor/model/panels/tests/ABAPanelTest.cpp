// The ABA panels: models and defaults, pages and windows, copies, stored
// records of every version, trimming and damaged counts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/model/panels/NX_2RUABAPanel.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_PageDefinition.h"
#include "editor/model/panels/NX_WindowDefinition.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Exception.h"

namespace {

// Drives the ABA panel classes against an installed editor context. The tests create panels
// through the device factory or directly, change a few values away from their defaults, and check
// them, often after storing to bytes and loading into a second panel. The context must be filled
// before a panel is made or loaded, because default keys, set sizes and trimming follow its names
// and counts. Record layouts that a panel no longer writes by itself are put together by hand,
// field by field.
class ABAPanelTest : public ::testing::Test {
 protected:
  // Gives 20 sources and 12 destinations, numbered from 0. The empty third category name and the
  // single index name make the default key assignment skip a category and extend the index table,
  // which ModelsAndTheirDefaults checks.
  void SetUp() override {
    ctx.SetLogicalCounts(20, 12);
    ctx.SetCategoryNames({"CAM", "VTR", "", "MIC"});
    ctx.SetIndexNames({"A"});
    ctx.SetLevels({"V", "A1", "A2", "A3", "A4", "A5", "A6", "A7"}, 0xFF);
    ctx.SetPreference("PanelAlphaScrollView", 0);
  }

  CNX_EditorContextFixture ctx;
  // Must stay below ctx: members are built in declaration order and destroyed in reverse, so the
  // scope never outlives the context it refers to.
  CNX_EditorContextScope scope{ctx};
};

using stored_test::DeviceBytes;

// The ABA part of a device record as version v writes it.
StoredBytes RecordOfVersion(CNX_ABAPanel& p, WORD v) {
  return StoreToBytes([&](CArchive& ar) {
    // The qualified call bypasses the override and writes the base class part alone, so that the
    // version word after it can be chosen freely.
    p.CHardControlPanel::SerializeDevice(ar);
    ar << v;
    p.SerializeConfiguration(ar);
    p.GetPageManager()->Serialize(ar);
    // Version 1 has two extra words after the pages; the first comes back as version word A on
    // loading. Version 2 ends with the pages.
    if (v == 1) ar << WORD(0x0102) << WORD(0x0304);
    // The alpha scroll view, written as a fixed 1 and not taken from p.
    if (v >= 3) ar << WORD(1);
  });
}

// The argument is a device type, not a panel model: 0x1F makes model 34. Registration comes first
// because the factory creates by code, and it is repeated on every call. The result is null if the
// code yields no ABA panel.
std::unique_ptr<CNX_ABAPanel> MakePanel(int nCode) {
  RegisterControlPanelClasses();
  return std::unique_ptr<CNX_ABAPanel>(dynamic_cast<CNX_ABAPanel*>(CNX_DownloadableDevice::CreateDevice(nCode)));
}

TEST_F(ABAPanelTest, ModelsAndTheirDefaults) {
  auto sb = MakePanel(0x1F);
  ASSERT_NE(sb, nullptr);
  EXPECT_EQ(sb->GetPanelModel(), 34);
  EXPECT_EQ(sb->GetDestinationSet().CountSet(), 1);  // only destination 0
  EXPECT_EQ(sb->GetDestinationSet().TestBit(0), 1);
  EXPECT_EQ(sb->GetSourceSet().CountSet(), 20);
  EXPECT_EQ(sb->GetFixedKeyDefinition(1), (ButtonFunctionTriple{9, 0, 0}));
  // 0xF8 is bits 3 to 7, so this key covers level 3 and every later one of the eight levels.
  EXPECT_EQ(sb->GetFixedKeyLevels(3).Value(), 0xF8u);
  EXPECT_STREQ(sb->GetPanelComment(), "New Panel");
  EXPECT_EQ(sb->GetAlphaScrollView(), 0);  // from the preference

  // Categories with names go onto the first keys; the default index names
  // are added to the index table.
  EXPECT_EQ(sb->GetKeyDefinition(0), (ButtonFunctionTriple{16, 0, 0}));
  EXPECT_EQ(sb->GetKeyCategory(1), 1);
  // The named categories 0, 1 and 3 fill keys 0, 1 and 2 without a gap, and key 3 is left with no
  // category, reported as -1.
  EXPECT_EQ(sb->GetKeyDefinition(2).arg1, 3);  // category 2 has no name
  EXPECT_EQ(sb->GetKeyCategory(3), -1);
  EXPECT_EQ(sb->GetKeyIndex(3), 3);  // "1", added after "A", "B" and "C"
  CString name;
  // The fixture named index 0 alone, so "B" shows that creating a panel writes into the shared
  // context; panels made later in the same test start from the longer table.
  ASSERT_TRUE(ctx.GetIndexName(1, name));
  EXPECT_EQ(std::string(name), "B");

  auto xy = MakePanel(0x20);
  EXPECT_EQ(xy->GetDestinationSet().CountSet(), 12);
  EXPECT_EQ(xy->GetPairedKeyDefinition(0, 1), (ButtonFunctionTriple{9, 0, 0}));
  auto mb = MakePanel(0x21);
  EXPECT_EQ(mb->GetDestinationSet().CountSet(), 12);
  EXPECT_EQ(mb->GetWindowDestination(3), 3);
  auto ru = MakePanel(0x22);
  ASSERT_NE(dynamic_cast<CNX_2RUABAPanel*>(ru.get()), nullptr);
  EXPECT_EQ(ru->GetKeyCount(), 48);
  EXPECT_EQ(ru->GetPairedKeyCount(), 5);
  EXPECT_EQ(ru->GetKeyDefinition(47), (ButtonFunctionTriple{21, 0, 0}));
  // Default index names need not cover every key: key 46 has one, while key 45 answers with a null
  // pointer.
  EXPECT_EQ(ru->GetDefaultIndexName(46), std::string("0"));
  EXPECT_EQ(ru->GetDefaultIndexName(45), nullptr);
}

TEST_F(ABAPanelTest, SetPanelModel) {
  CNX_ABAPanel p;
  p.SetFirmwareVersion(0x0210);
  p.SetVersionWordA(0x0105);
  // The return value is the model before the call, so 35 is what a default-constructed panel
  // starts with.
  EXPECT_EQ(p.ChangePanelModel(42), 35);
  EXPECT_EQ(p.GetDeviceType(), 0x2C);
  EXPECT_EQ(p.GetPanelModel(), 42);
  // Both version words outlive the change of model, even though the key defaults are applied
  // again.
  EXPECT_EQ(p.GetFirmwareVersion(), 0x0210);
  EXPECT_EQ(p.GetVersionWordA(), 0x0105);
  EXPECT_EQ(p.GetFixedKeyDefinition(1), (ButtonFunctionTriple{21, 0, 0}));  // the defaults ran
  p.SetPanelComment("Kept");
  // Refused as well: the next call still reports 42 as the previous model. A refused change
  // applies no defaults, which is why the comment survives.
  EXPECT_EQ(p.ChangePanelModel(40), 42);
  EXPECT_EQ(p.ChangePanelModel(37), 42);  // a 2RU model: not this class's
  EXPECT_STREQ(p.GetPanelComment(), "Kept");
  EXPECT_EQ(p.GetDeviceType(), 0x2C);
}

TEST_F(ABAPanelTest, PagesAndWindows) {
  auto mb = MakePanel(0x21);
  mb->SetPageCount(3);
  ASSERT_EQ(mb->GetPageCount(), 3);
  auto* pWindow = dynamic_cast<CNX_SingleBusWindowDefinition*>(mb->GetPageManager()->FindPage(2)->GetWindow(1));
  ASSERT_NE(pWindow, nullptr);
  // A new page continues the destination numbers of the page before it, four windows to a page:
  // window 1 of page 2 gets 1 + 2 * 4 = 9.
  EXPECT_EQ(pWindow->GetDestination(), 1 + 2 * 4);
  EXPECT_TRUE(mb->GetPageIdManager().IsUsed(2));
  EXPECT_FALSE(mb->GetPageIdManager().IsUsed(0));  // page 0 of ResetPages is not marked
  // Shrinking has to release the ids of the dropped pages, or they would stay marked as used.
  mb->SetPageCount(1);
  EXPECT_EQ(mb->GetPageCount(), 1);
  EXPECT_FALSE(mb->GetPageIdManager().IsUsed(2));

  auto xy = MakePanel(0x20);
  const CNX_PageDefinition* pPage = xy->GetPageManager()->FindPage(0);
  ASSERT_NE(pPage, nullptr);
  EXPECT_EQ(pPage->GetWindow(0)->GetKind(), 0);
  auto* pSource = dynamic_cast<CNX_SourceWindowDefinition*>(pPage->GetWindow(2));
  ASSERT_NE(pSource, nullptr);
  // For page 0 and window 2 the formula gives 3 * 0 + 2 - 1 = 1.
  EXPECT_EQ(pSource->GetStatusLevel(), 1);  // 3p + w - 1
  EXPECT_EQ(xy->GetPageManager()->FindPage(0)->GetWindow(3)->GetValue(), 3);
}

TEST_F(ABAPanelTest, DeviceRecordVersions) {
  auto p = MakePanel(0x20);
  p->SetPanelComment("Desk 12");
  p->SetFixedKeyDefinition(2, {4, 3, -1});
  p->SetKeyDefinition(5, {1, 0, 7});
  // Differs from the preference of 0, so the loaded value tells whether the record supplied it.
  p->SetAlphaScrollView(1);
  // Two pages of four windows use window ids 0 to 7, hence the check of id 7 after loading.
  p->SetPageCount(2);
  for (WORD v = 1; v <= 3; ++v) {
    SCOPED_TRACE(v);
    const StoredBytes bytes = RecordOfVersion(*p, v);
    CNX_ABAPanel q;
    // Set before loading, so that a record without a comment can be seen to leave it alone.
    q.SetPanelComment("Fresh");
    // TRUE selects strict loading, where a refused record throws instead of just ending the read.
    // Reaching the full size proves that no trailing field of the version was left unread.
    const LONGLONG reached = LoadFromBytes(bytes, [&](CArchive& ar) { q.SerializeDevice(ar); }, TRUE);
    EXPECT_EQ(reached, static_cast<LONGLONG>(bytes.size()));
    EXPECT_EQ(q.GetFixedKeyDefinition(2), (ButtonFunctionTriple{4, 3, -1}));  // signed arguments
    EXPECT_EQ(q.GetKeyDefinition(5), (ButtonFunctionTriple{1, 0, 7}));
    EXPECT_EQ(q.GetPageCount(), 2);
    EXPECT_TRUE(q.GetPageIdManager().IsUsed(0));  // rebuilt from the pages
    EXPECT_TRUE(q.GetWindowIdManager().IsUsed(7));
    EXPECT_EQ(q.GetAlphaScrollView(), v >= 3 ? 1 : 0);
    EXPECT_EQ(q.GetVersionWordA(), v == 1 ? 0x0102 : p->GetVersionWordA());
    EXPECT_STREQ(q.GetPanelComment(), "Fresh");  // older versions hold no comment
  }
  for (WORD v : {WORD(0), WORD(5)}) {
    StoredBytes bytes = RecordOfVersion(*p, 3);
    // The length of the base part is also the offset of the version word.
    const std::size_t at = StoreToBytes([&](CArchive& ar) { p->CHardControlPanel::SerializeDevice(ar); }).size();
    // Changing the low byte is enough, since the stored 3 has a high byte of 0.
    bytes[at] = static_cast<BYTE>(v);
    CNX_ABAPanel q;
    // Reading stops right behind the two-byte version word, before any configuration is touched.
    // The same bytes throw in strict mode.
    EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { q.SerializeDevice(ar); }), static_cast<LONGLONG>(at + 2));
    EXPECT_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { q.SerializeDevice(ar); }, TRUE), CArchiveException);
  }
}

TEST_F(ABAPanelTest, ACommentSavedAndReopenedIsFound) {
  auto p = MakePanel(0x2D);
  p->SetPanelComment("Control room");
  p->SetNamesCRC(0x1234);
  p->SetPanelCRC(0x5678);
  p->SetHardwareCode(28);
  // Created with the same code as p, whereas the round trip at the end loads into a
  // default-constructed panel.
  auto q = MakePanel(0x2D);
  LoadFromBytes(DeviceBytes(*p), [&](CArchive& ar) { q->SerializeDevice(ar); }, TRUE);
  EXPECT_STREQ(q->GetPanelComment(), "Control room");
  EXPECT_EQ(q->GetNamesCRC(), 0x1234);
  EXPECT_EQ(q->GetPanelCRC(), 0x5678);
  EXPECT_EQ(q->GetHardwareCode(), 28);
  EXPECT_TRUE(StoredRoundTrip(*p, [] { return CNX_ABAPanel(); },
                              [](CNX_ABAPanel& x, CArchive& ar) { x.SerializeDevice(ar); }));
}

TEST_F(ABAPanelTest, TheTwoRackUnitRecordEndsWithOneMoreWord) {
  auto p = MakePanel(0x23);
  const StoredBytes b = DeviceBytes(*p);
  CNX_ABAPanel plain;
  plain.ChangePanelModel(34);
  // The closing word is 1, stored low byte first.
  EXPECT_EQ(b[b.size() - 2], 1);
  EXPECT_EQ(b[b.size() - 1], 0);
  // The cast is unchecked and relies on code 0x23 creating a CNX_2RUABAPanel.
  EXPECT_TRUE(StoredRoundTrip(*static_cast<CNX_2RUABAPanel*>(p.get()), [] { return CNX_2RUABAPanel(); },
                              [](CNX_2RUABAPanel& x, CArchive& ar) { x.SerializeDevice(ar); }));
  auto q = MakePanel(0x23);
  LoadFromBytes(b, [&](CArchive& ar) { q->SerializeDevice(ar); }, TRUE);
  EXPECT_EQ(q->GetKeyCount(), 48);
}

TEST_F(ABAPanelTest, PanelRecordVersions) {
  auto p = MakePanel(0x20);
  p->SetFixedKeyDefinition(0, {12, 0, 0});
  p->SetKeyDefinition(1, {1, 0, 4});
  const StoredBytes v3 = StoreToBytes([&](CArchive& ar) { p->SerializePanel(ar); });
  CNX_ABAPanel q;
  EXPECT_EQ(LoadFromBytes(v3, [&](CArchive& ar) { q.SerializePanel(ar); }, TRUE), static_cast<LONGLONG>(v3.size()));
  EXPECT_EQ(q.GetKeyDefinition(1), (ButtonFunctionTriple{1, 0, 4}));
  EXPECT_EQ(q.GetPageCount(), 1);

  // Version 1, the old form: fixed keys and windows only; the category keys
  // keep what they had.
  const StoredBytes v1 = StoreToBytes([&](CArchive& ar) {
    p->CHardControlPanel::SerializePanel(ar);
    ar << WORD(1);
    p->GetDestinationSet().Serialize(ar);
    p->GetSourceSet().Serialize(ar);
    // No check looks at these sixteen words, but the reader has to consume all of them or every
    // later field would be misplaced.
    for (int i = 0; i < 16; ++i) ar << WORD(100 + i);
    // After a single word, the first of four fixed keys: an unsigned code followed by two signed
    // arguments. The loop below adds the other three.
    ar << WORD(0) << WORD(12) << short(0) << short(0);
    for (int i = 1; i < 4; ++i) ar << WORD(7) << short(0) << short(0);
    // A count of one, then one level mask; 0x0003 returns as the levels of fixed key 0.
    ar << WORD(1) << WORD(0x0003);
    // One window with one key, which arrives as paired key (0, 0).
    ar << WORD(1) << WORD(1) << WORD(22) << short(0) << short(0);
    // The window's destination; read as a signed 16-bit number it is -1.
    ar << WORD(0xFFFF);
  });
  CNX_ABAPanel r;
  // Differs from both the default and p's key 1, so an overwrite would be noticed.
  r.SetKeyDefinition(1, {2, 5, 0});
  EXPECT_EQ(LoadFromBytes(v1, [&](CArchive& ar) { r.SerializePanel(ar); }, TRUE), static_cast<LONGLONG>(v1.size()));
  EXPECT_EQ(r.GetFixedKeyDefinition(0), (ButtonFunctionTriple{12, 0, 0}));
  EXPECT_EQ(r.GetFixedKeyDefinition(3), (ButtonFunctionTriple{7, 0, 0}));
  EXPECT_EQ(r.GetFixedKeyLevels(0).Value(), 3u);
  EXPECT_EQ(r.GetPairedKeyDefinition(0, 0), (ButtonFunctionTriple{22, 0, 0}));
  EXPECT_EQ(r.GetWindowDestination(0), -1);
  EXPECT_EQ(r.GetKeyDefinition(1), (ButtonFunctionTriple{2, 5, 0}));
}

TEST_F(ABAPanelTest, DamagedCountsAreRefused) {
  auto p = MakePanel(0x20);
  const StoredBytes config = StoreToBytes([&](CArchive& ar) { p->SerializeConfiguration(ar); });
  // Two sets, each with 6 bytes of header and (16383 + 7) / 8 = 2048 bytes of bits, make 4108
  // bytes before the first count. The later offsets add 6 bytes per key and 2 per mask or count,
  // so they hold only for a panel with 16 category keys, 4 fixed keys and 4 masks.
  const std::size_t nSets = 2 * (2 + 4 + (16383 + 7) / 8);
  struct Case {
    std::size_t offset;
    WORD value;
  } cases[] = {
      {nSets, 49},                                  // category keys
      {nSets + 2 + 16 * 6 + 2 + 4 * 6, 6},          // window level masks
      {nSets + 2 + 16 * 6 + 2 + 4 * 6 + 2 + 8, 6},  // window key pairs
      {nSets + 2 + 16 * 6 + 2 + 4 * 6 + 2 + 8 + 2, 3},  // keys per window
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the damage to one count at a time.
    StoredBytes bytes = config;
    bytes[c.offset] = static_cast<BYTE>(c.value);
    bytes[c.offset + 1] = 0;
    CNX_ABAPanel q;
    // This throws even without strict loading, unlike an unknown version word, which merely ends
    // the read.
    EXPECT_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { q.SerializeConfiguration(ar); }), CArchiveException)
        << c.offset;
  }
}

TEST_F(ABAPanelTest, TrimToDatabase) {
  auto p = MakePanel(0x20);
  // Source 25, destination 15 and source 30 all lie beyond the 20 sources and 12 destinations of
  // the fixture.
  p->SetKeyDefinition(0, {1, 0, 25});
  p->SetFixedKeyDefinition(0, {2, 15, 0});
  p->SetPairedKeyDefinition(1, 1, {31, 3, 30});
  p->GetSourceSet().SetBit(30);
  const StoredBytes bytes = DeviceBytes(*p);

  // While the counts are not known there is nothing to trim against, so the out-of-range numbers
  // have to survive.
  ctx.SetLogicalCountsKnown(FALSE);
  CNX_ABAPanel kept;
  LoadFromBytes(bytes, [&](CArchive& ar) { kept.SerializeDevice(ar); }, TRUE);
  EXPECT_EQ(kept.GetKeyDefinition(0), (ButtonFunctionTriple{1, 0, 25}));
  EXPECT_EQ(kept.GetSourceSet().TestBit(30), 1);

  ctx.SetLogicalCountsKnown(TRUE);
  CNX_ABAPanel trimmed;
  LoadFromBytes(bytes, [&](CArchive& ar) { trimmed.SerializeDevice(ar); }, TRUE);
  EXPECT_EQ(trimmed.GetKeyDefinition(0).code, 0);
  EXPECT_EQ(trimmed.GetFixedKeyDefinition(0).code, 0);
  // Only half of this key is out of range: destination 3 is valid and source 30 is not. The code
  // drops from 31 to 30 and the destination stays, where the two keys above are cleared to code 0.
  EXPECT_EQ(trimmed.GetPairedKeyDefinition(1, 1).code, 30);
  EXPECT_EQ(trimmed.GetPairedKeyDefinition(1, 1).arg1, 3);
  EXPECT_EQ(trimmed.GetSourceSet().TestBit(30), 0);
  // Source 19 is the last valid one, which pins the limit exactly.
  EXPECT_EQ(trimmed.GetSourceSet().TestBit(19), 1);
}

TEST_F(ABAPanelTest, CopyAndCompareWithinTheClass) {
  auto p = MakePanel(0x21);
  p->SetPanelComment("Original");
  p->SetPageCount(2);
  CNX_ABAPanel copy;
  copy = *p;
  EXPECT_STREQ(copy.GetPanelComment(), "Original");
  // The cast to the base class selects the comparison that must first find out what the other
  // device is.
  EXPECT_TRUE(copy.operator==(static_cast<const CNX_DownloadableDevice&>(*p)));
  copy.SetPanelComment("Changed");
  EXPECT_FALSE(copy.operator==(static_cast<const CNX_DownloadableDevice&>(*p)));
  EXPECT_TRUE(CNX_ABAPanel(*p).IsEqual(*p));

  auto ru = MakePanel(0x22);
  CNX_ABAPanel other;
  // Assigned through the base class, a 2RU panel does not count as the same class although it
  // derives from CNX_ABAPanel: the target keeps its 16 keys and empty comment, and the two compare
  // unequal.
  static_cast<CNX_DownloadableDevice&>(other) = *ru;
  EXPECT_EQ(other.GetKeyCount(), 16);
  EXPECT_STREQ(other.GetPanelComment(), "");
  EXPECT_FALSE(other.operator==(static_cast<const CNX_DownloadableDevice&>(*ru)));
  CNX_2RUABAPanel ruCopy(*static_cast<CNX_2RUABAPanel*>(ru.get()));
  EXPECT_TRUE(ruCopy.IsEqual(*ru));
}

TEST_F(ABAPanelTest, NamesReachableFromTheKeypad) {
  ctx.SetSourceNames({"CAM12", "CAM3", "VTR1"});
  ctx.SetDestinationNames({"MON9"});
  ctx.SetCategoryNames({"CAM", "VTR"});
  ctx.SetIndexNames({"1", "2", "9"});
  CNX_ABAPanel p;
  p.ChangePanelModel(35);
  // Clears the default keys, so that just the two keys set below can supply categories and digits.
  for (int n = 0; n < 16; ++n) p.SetKeyDefinition(n, {0, 0, 0});
  p.SetKeyDefinition(0, {16, 0, 0});  // CAM, index "1"
  p.SetKeyDefinition(1, {16, 1, 1});  // VTR, index "2"
  EXPECT_EQ(std::string(p.GetKeyIndexName(1)), "2");
  EXPECT_EQ(std::string(p.GetKeyCategoryName(1)), "VTR");
  // Typed as CAM, 1, 2: the category is on key 0 and the digits are on keys 0 and 1. CAM3 fails
  // because no key carries a 3.
  EXPECT_TRUE(p.IsNameOnKey("CAM12"));
  EXPECT_TRUE(p.IsNameOnKey("CAM"));
  EXPECT_FALSE(p.IsNameOnKey("CAM3"));
  EXPECT_TRUE(p.IsNameOnKey("VTR1"));
  EXPECT_FALSE(p.IsNameOnKey("MON9"));
  // Leading blanks are skipped before the category is matched.
  EXPECT_EQ(CNX_ABAPanel::FindCategoryOfName("  VTR12"), 1);
  EXPECT_EQ(CNX_ABAPanel::FindCategoryOfName("MON"), -1);

  p.GetSourceSet().ClearAll();
  // Sources 0 and 2 are CAM12 and VTR1, both of which can be typed.
  p.GetSourceSet().SetBit(0);
  p.GetSourceSet().SetBit(2);
  p.GetDestinationSet().ClearAll();
  p.GetDestinationSet().SetBit(0);
  EXPECT_FALSE(p.AreUsedNamesOnKeys());  // MON9 cannot be typed
  CNX_ABAPanel multi;
  multi.ChangePanelModel(36);
  for (int n = 0; n < 16; ++n) multi.SetKeyDefinition(n, p.GetKeyDefinition(n));
  multi.GetSourceSet() = p.GetSourceSet();
  multi.GetDestinationSet() = p.GetDestinationSet();
  EXPECT_TRUE(multi.AreUsedNamesOnKeys());  // the destinations are ignored
  // Adds CAM3, which cannot be typed. The set is copied to multi again because each panel holds
  // its own.
  p.GetSourceSet().SetBit(1);
  multi.GetSourceSet() = p.GetSourceSet();
  EXPECT_FALSE(multi.AreUsedNamesOnKeys());
}

}  // namespace
