// The Vestra ABA panel: default keys, keypad and windows, window
// destinations, copies and its device record.
#include <gtest/gtest.h>

#include <memory>

#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/model/panels/NX_VestraABAPanel.h"
#include "editor/model/panels/NX_WindowDefinition.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Exception.h"

namespace {

// Checks the Vestra ABA panel against a small fixture database: what a new panel takes from it,
// how windows, keys and used sets react to changes, and how the device record stores and refuses
// them. The scope member puts the fixture context in place for the test, and a panel reads that
// context while it is constructed. Tests that need other names, counts or level masks therefore
// change ctx first and construct the panel afterwards; the last test changes the counts later to
// see the sets grow. The scope refers to ctx, so ctx has to stay declared before it.
class VestraABAPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.SetLogicalCounts(40, 10);
    // 0x25 enables levels 0, 2 and 5. Of levels 0-3 that leaves 0 and 2, which is the mask 0x5
    // expected of default windows.
    ctx.SetLevels({"V", "A1", "A2", "A3", "A4", "A5"}, 0x25);
    ctx.SetCategoryNames({"CAM", "VTR"});
    ctx.SetIndexNames({"1", "2", "4", "5", "6", "7", "8", "9", "0", "A", "B", "C", "D"});
    ctx.SetPreference("PanelAlphaScrollView", 0);
  }
  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope{ctx};
};

using stored_test::DeviceBytes;

TEST_F(VestraABAPanelTest, NewPanel) {
  // Each factory test registers the classes itself, so none depends on another test having run
  // first.
  RegisterControlPanelClasses();
  std::unique_ptr<CNX_DownloadableDevice> device(CNX_DownloadableDevice::CreateDevice(0x38));
  // The factory returns the base type, so the cast is what proves that code 0x38 makes this class.
  // The device pointer keeps ownership; p must not be deleted.
  auto* p = dynamic_cast<CNX_VestraABAPanel*>(device.get());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetPanelModel(), 47);
  EXPECT_STREQ(p->GetPanelName(), "Vestra Rtr map");
  EXPECT_STREQ(p->GetPanelComment(), "New Vestra ABA");
  EXPECT_EQ(p->GetWindowDestination(9), 9);
  // The ten destinations fill windows 0-9; window 10 is the first without one and reports -1.
  EXPECT_EQ(p->GetWindowDestination(10), -1);
  EXPECT_EQ(p->GetDestinationSet().CountSet(), 10);
  EXPECT_EQ(p->GetSourceSet().CountSet(), 40);
  EXPECT_EQ(p->GetSingleBusWindow(3)->GetStoredControlledLevels().Value(), 0x5u);
  EXPECT_EQ(p->GetSingleBusWindow(3)->GetStatusLevel(), 0);
  EXPECT_EQ(p->GetWindow(15)->GetValue(), 15);
  EXPECT_EQ(p->GetFixedKey(2), (ButtonFunctionTriple{7, 0, 0}));
  EXPECT_EQ(p->GetWindowKey(4, 1).code, 23);
  EXPECT_EQ(p->GetMainKey(17).code, 24);
  EXPECT_EQ(p->GetMainKey(26).code, 25);
  EXPECT_EQ(p->GetAlphaScrollView(), 0);
  EXPECT_EQ(p->GetValidLevelFlags()->Value(), 0x25u);

  // Without the index name "3": "4" lands on entry 2 (main key 2), entry 13
  // (main key 29) stays None; the categories go onto the first entries.
  EXPECT_EQ(p->GetMainKey(2), (ButtonFunctionTriple{16, -1, 2}));
  // In a code 16 key, arg1 is the category and arg2 the index name. There are two categories, so
  // keys 0 and 1 get one each and key 2 carries -1.
  EXPECT_EQ(p->GetMainKey(0), (ButtonFunctionTriple{16, 0, 0}));
  EXPECT_EQ(p->GetMainKey(1), (ButtonFunctionTriple{16, 1, 1}));
  // arg2 is a position in the index name list, not the character on the key: "0" stands at 8 in
  // that list and "D" at 12.
  EXPECT_EQ(p->GetMainKey(28).arg2, 8);   // "0" on entry 9
  EXPECT_EQ(p->GetMainKey(21).arg2, 12);  // "D" on entry 12
  EXPECT_EQ(p->GetMainKey(29).code, 0);
  EXPECT_EQ(p->GetKeypadKeyCategory(1), 1);
  EXPECT_EQ(p->GetKeypadKeyCategory(2), -1);
}

// A default window controls its destination's own valid levels that the
// database enables, of levels 0-3, and shows the lowest of them.
TEST_F(VestraABAPanelTest, DefaultWindowsTakeEachDestinationsValidLevels) {
  ctx.SetDestinationValidLevels(3, 0x27);  // 0, 1, 2, 5: enabled 0, 2, 5
  ctx.SetDestinationValidLevels(4, 0x0C);  // 2, 3: enabled 2
  ctx.SetDestinationValidLevels(5, 0x22);  // 1, 5: none of 0-3 enabled
  // The masks are set before this line because the windows work out their defaults during
  // construction.
  CNX_VestraABAPanel p;
  const struct {
    int window;
    DWORD controlled;
    int status;
  } cases[] = {{3, 0x5, 0}, {4, 0x4, 2}, {5, 0x0, 0xFFFF}, {6, 0x5, 0}};
  // Window 3: 0x27 & 0x25 & 0x0F = 0x5, lowest level 0. Window 4: 0x0C & 0x25 = 0x4, level 2.
  // Window 5: 0x22 & 0x25 = 0x20, which has no bit in levels 0-3, so the mask is empty and the
  // status level is 0xFFFF. Window 6 keeps the fixture's mask.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    EXPECT_EQ(p.GetWindowDestination(c.window), c.window);
    EXPECT_EQ(p.GetSingleBusWindow(c.window)->GetStoredControlledLevels().Value(), c.controlled);
    EXPECT_EQ(p.GetSingleBusWindow(c.window)->GetStatusLevel(), c.status);
  }
}

TEST_F(VestraABAPanelTest, WindowDestinations) {
  // With 30 destinations all 16 windows get one of their own, 0-15, which the count of 15 below
  // builds on.
  ctx.SetLogicalCounts(40, 30);
  CNX_VestraABAPanel p;
  // 40 is outside 0-29, so the call changes nothing and window 3 keeps destination 3.
  p.SetWindowDestination(3, 40);
  EXPECT_EQ(p.GetWindowDestination(3), 3);
  p.SetWindowDestination(3, 12);
  EXPECT_EQ(p.GetWindowDestination(3), 12);
  EXPECT_EQ(p.GetDestinationSet().CountSet(), 15);  // 0-15 less 3, with 12 twice
  EXPECT_EQ(p.GetDestinationSet().TestBit(3), 0);
  // A refused number is returned as it came in, an accepted one gives 1 here. A non-zero result is
  // therefore no sign of success.
  EXPECT_EQ(p.SetDestinationUsed(30, 1), 30);
  EXPECT_EQ(p.SetDestinationUsed(25, 1), 1);
}

TEST_F(VestraABAPanelTest, DeviceRecord) {
  CNX_VestraABAPanel p;
  p.SetPanelComment("Master");
  p.SetMainKey(40, 3, 2, 5);
  p.SetAlphaScrollView(1);
  // This passes although IsEqual fails for the loaded panel below, so a good round trip does not
  // mean that the copy compares equal.
  EXPECT_TRUE(StoredRoundTrip(p, [] { return CNX_VestraABAPanel(); },
                              [](CNX_VestraABAPanel& x, CArchive& ar) { x.SerializeDevice(ar); }));
  StoredBytes bytes = DeviceBytes(p);
  CNX_VestraABAPanel q;
  // The trailing TRUE makes a load that stops early throw; the last two checks of this test show
  // both behaviours on the same bytes.
  LoadFromBytes(bytes, [&](CArchive& ar) { q.SerializeDevice(ar); }, TRUE);
  // Words read back unsigned: the -1 of an unused window's destination and
  // of an empty category come back as 65535.
  EXPECT_FALSE(q.IsEqual(p));
  EXPECT_EQ(q.GetWindowDestination(10), 65535);
  EXPECT_EQ(q.GetMainKey(2), (ButtonFunctionTriple{16, 65535, 2}));
  EXPECT_STREQ(q.GetPanelComment(), "Master");
  EXPECT_EQ(q.GetMainKey(40), (ButtonFunctionTriple{3, 2, 5}));
  EXPECT_TRUE(q.GetWindowIdManager().IsUsed(15));

  // Version 1 has no alphabetical switch: the constructed value stays.
  const std::size_t at = StoreToBytes([&](CArchive& ar) { p.CHardControlPanel::SerializeDevice(ar); }).size();
  // Storing just the base class's part gives its length, so at is where this panel's own part
  // begins, with its version word.
  StoredBytes v1 = bytes;
  v1[at] = 1;
  // The switch is the last word of the record, so a version 1 record is two bytes shorter.
  v1.resize(v1.size() - 2);
  CNX_VestraABAPanel r;
  EXPECT_EQ(LoadFromBytes(v1, [&](CArchive& ar) { r.SerializeDevice(ar); }, TRUE), static_cast<LONGLONG>(v1.size()));
  // p stored 1; the 0 seen here is r's own constructed value.
  EXPECT_EQ(r.GetAlphaScrollView(), 0);
  EXPECT_STREQ(r.GetPanelComment(), "Master");

  // More than 16 windows refuse the record.
  const std::size_t windowCount = at + 2 + 62 * 8;
  // Two bytes of version, then 62 keys of 8 bytes: 4 fixed, 5 x 2 window and 48 main keys. The
  // assertion proves the offset before the byte is patched.
  ASSERT_EQ(bytes[windowCount], 16);
  bytes[windowCount] = 17;
  CNX_VestraABAPanel s;
  EXPECT_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { s.SerializeDevice(ar); }), CArchiveException);
  bytes[windowCount] = 16;
  bytes[at] = 3;
  // An unknown version ends the read right after the version word without an exception; with TRUE
  // the same bytes throw.
  EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { s.SerializeDevice(ar); }), static_cast<LONGLONG>(at + 2));
  EXPECT_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { s.SerializeDevice(ar); }, TRUE), CArchiveException);
}

TEST_F(VestraABAPanelTest, CopyAndKeypadHelpers) {
  CNX_VestraABAPanel p;
  p.SetPanelComment("Copy me");
  p.SetWindowDestination(0, 9);
  CNX_VestraABAPanel q;
  q = p;
  EXPECT_TRUE(q.IsEqual(p));
  EXPECT_EQ(q.GetWindowDestination(0), 9);
  q.SetWindowKey(0, 0, 0, 0, 0);
  EXPECT_FALSE(q.operator==(static_cast<const CNX_DownloadableDevice&>(p)));
  EXPECT_EQ(CNX_VestraABAPanel::GetKeypadKeyPosition(13), 29);
  EXPECT_EQ(CNX_VestraABAPanel::GetKeypadGroupSize(0), 10);
  EXPECT_EQ(CNX_VestraABAPanel::GetKeypadGroupColumns(1), 1);
  // A name already in the list is not added again; its position comes back. Position 16 is refused
  // with -1.
  EXPECT_EQ(CNX_VestraABAPanel::AddIndexNameForPosition(15), 8);  // "0" is already held
  EXPECT_EQ(CNX_VestraABAPanel::AddIndexNameForPosition(16), -1);
  // Clearing takes away the category alone; the key stays a code 16 key with index 0.
  p.ClearKeypadKeyCategory(0);
  EXPECT_EQ(p.GetMainKey(0), (ButtonFunctionTriple{16, -1, 0}));
  p.SaveMainKeys();
  p.SetMainKey(0, 0, 0, 0);
  p.RestoreMainKeys();
  EXPECT_EQ(p.GetMainKey(0).code, 16);
}

}  // namespace

TEST_F(VestraABAPanelTest, NamesReachableFromTheKeypad) {
  // Entry 0 carries "CAM" with index "1", entry 1 "VTR" with "2"; the index
  // names lack "3".
  ctx.SetSourceNames({"CAM1", "VTR12", "CAM3", "SAT3", "CAM", "cam1", "CAME"});
  ctx.SetIndexNames({"1", "2", "4", "5", "6", "7", "8", "9", "0", "A", "B", "C", "D", "E"});
  CNX_VestraABAPanel panel;
  const struct {
    const char* name;
    bool reachable;
  } before[] = {{"CAM1", true}, {"VTR12", true}, {"CAM", true}, {"CAM3", false},
                {"SAT3", false}, {"cam1", false}, {"CAME", false}, {"", false}};
  // "VTR12" is category "VTR" followed by "1" and "2", and "CAM" needs no index at all. "CAM3"
  // fails for want of "3", "SAT3" for want of a category, and "cam1" because case counts.
  for (const auto& c : before) EXPECT_EQ(panel.IsNameOnKeypad(c.name) != FALSE, c.reachable) << c.name;
  // A Source key's name is typed whole; an index on a main key outside the
  // keypad covers a rest as well.
  panel.SetMainKey(CNX_VestraABAPanel::GetKeypadKeyPosition(13), 1, 0, 3);
  EXPECT_TRUE(panel.IsNameOnKeypad("SAT3"));
  EXPECT_FALSE(panel.IsNameOnKeypad("CAM3"));
  panel.SetMainKey(40, 16, -1, 13);
  EXPECT_TRUE(panel.IsNameOnKeypad("CAME"));
  CString name;
  EXPECT_EQ(panel.GetKeypadKeyCategoryName(1, name), 1);
  EXPECT_EQ(name, CString("VTR"));
  // Entry 13 now holds a Source key. The result is -1 and the "VTR" left in name is emptied, so no
  // old text survives a failed lookup.
  EXPECT_EQ(panel.GetKeypadKeyCategoryName(13, name), -1);
  EXPECT_TRUE(name.IsEmpty());
  EXPECT_EQ(panel.GetMainKeyIndexName(40, name), 13);
  EXPECT_EQ(name, CString("E"));
  // Main key 29 is keypad entry 13. This method takes a main key position, while
  // GetKeypadKeyCategoryName takes a keypad entry.
  EXPECT_EQ(panel.GetMainKeyIndexName(29, name), -1);
}

TEST_F(VestraABAPanelTest, DefaultIndexKeysAreTheKeypadsOwnNames) {
  // Index names: 0 "1", 8 "0", 9 "A", 12 "D"; a two-character name is not one.
  ctx.SetIndexNames({"1", "2", "4", "5", "6", "7", "8", "9", "0", "A", "B", "C", "D", "12", "E"});
  const struct {
    ButtonFunctionTriple key;
    bool digit;
  } cases[] = {{{16, 0, 0}, true},  {{16, -1, 8}, true}, {{16, 1, 12}, true}, {{16, 0, 13}, false},
               {{16, 0, 14}, false}, {{16, 0, -1}, false}, {{1, 0, 0}, false}};
  // Only code and index decide; the category may be -1 or 1. Index 13 is "12" and 14 is "E",
  // neither a keypad name.
  for (const auto& c : cases)
    EXPECT_EQ(CNX_VestraABAPanel::IsDigitIndexKey(c.key), c.digit) << c.key.code << " " << c.key.arg2;
  // These go by keypad entry, not by list position: "0" is entry 9 here but index 8 in the list
  // above.
  EXPECT_STREQ(CNX_VestraABAPanel::GetKeypadDefaultIndexName(9), "0");
  EXPECT_STREQ(CNX_VestraABAPanel::GetKeypadDefaultIndexName(10), "A");
  EXPECT_EQ(CNX_VestraABAPanel::GetKeypadDefaultIndexName(14), nullptr);
}

TEST_F(VestraABAPanelTest, AReplacedWindowKeepsItsKindInCopiesAndTheRecord) {
  CNX_VestraABAPanel p;
  std::unique_ptr<CNX_WindowDefinition> pDisabled(CNX_WindowDefinition::CreateWindowDefinition(0xFFFF));
  // The replacement takes over the value of the window it replaces.
  pDisabled->SetValue(p.GetWindow(2)->GetValue());
  CNX_WindowDefinition* pNew = pDisabled.get();
  // SetWindow takes ownership of the new window and hands the old one to the caller. The move
  // empties pDisabled, hence the raw pointer kept in pNew.
  const std::unique_ptr<CNX_WindowDefinition> pOld = p.SetWindow(2, std::move(pDisabled));
  ASSERT_NE(pOld, nullptr);
  EXPECT_EQ(pOld->GetKind(), CNX_WindowDefinition::kSingleBus);
  EXPECT_EQ(p.GetWindow(2), pNew);
  EXPECT_EQ(p.GetSingleBusWindow(2), nullptr);
  EXPECT_EQ(p.GetWindowDestination(2), -1);
  // Index 16 and a null window are both refused with a null result, and window 3 keeps its
  // definition.
  EXPECT_EQ(p.SetWindow(16, std::make_unique<CNX_DisabledWindowDefinition>()), nullptr);
  EXPECT_EQ(p.SetWindow(3, nullptr), nullptr);
  EXPECT_NE(p.GetWindow(3), nullptr);

  CNX_VestraABAPanel copy(p);
  EXPECT_EQ(copy.GetWindow(2)->GetKind(), 0xFFFF);
  EXPECT_TRUE(copy.IsEqual(p));
  p.CopyFrom(CNX_VestraABAPanel());
  EXPECT_EQ(p.GetWindow(2)->GetKind(), CNX_WindowDefinition::kSingleBus);

  // Each window is read by the kind its record names.
  CNX_VestraABAPanel q;
  // q starts with a single-bus window 2, so loading has to replace the object and not just fill
  // it.
  LoadFromBytes(DeviceBytes(copy), [&](CArchive& ar) { q.SerializeDevice(ar); }, TRUE);
  EXPECT_EQ(q.GetWindow(2)->GetKind(), 0xFFFF);
  EXPECT_EQ(q.GetWindow(2)->GetValue(), 2);
  EXPECT_EQ(q.GetWindow(3)->GetKind(), CNX_WindowDefinition::kSingleBus);
  EXPECT_EQ(q.GetWindowDestination(3), 3);

  // A kind no definition has refuses the record.
  StoredBytes bytes = DeviceBytes(copy);
  const std::size_t at = StoreToBytes([&](CArchive& ar) { copy.CHardControlPanel::SerializeDevice(ar); }).size();
  // Version word, 62 keys of 8 bytes, the window count word and 4 more bytes come before the first
  // window's kind.
  const std::size_t firstWindowKind = at + 2 + 62 * 8 + 2 + 4;
  ASSERT_EQ(bytes[firstWindowKind], CNX_WindowDefinition::kSingleBus);
  bytes[firstWindowKind] = 7;
  CNX_VestraABAPanel r;
  EXPECT_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { r.SerializeDevice(ar); }), CArchiveException);
  // Even after a refused load the panel still has a window 0.
  EXPECT_NE(r.GetWindow(0), nullptr);
}

TEST_F(VestraABAPanelTest, SetsMadeForFewerNamesGrowToTheDatabase) {
  // Made while the database had 40 sources and 10 destinations; then it
  // has 60 and 12.
  CNX_VestraABAPanel p;
  // Cleared so that the count of 2 below covers just sources 3 and 50.
  p.GetSourceSet().ClearAll();
  p.SetSourceUsed(3, 1);
  ctx.SetLogicalCounts(60, 12);
  // 50 did not fit the 40 bits the set was made with. The set grows to 60 and keeps bit 3.
  EXPECT_EQ(p.SetSourceUsed(50, 1), 1);
  EXPECT_EQ(p.SetDestinationUsed(11, 1), 1);
  EXPECT_EQ(p.GetSourceSet().GetBitCount(), 60);
  EXPECT_EQ(p.GetSourceSet().CountSet(), 2);
  EXPECT_TRUE(p.GetSourceSet().TestBit(3));
  EXPECT_TRUE(p.GetDestinationSet().TestBit(11));
  EXPECT_TRUE(p.GetDestinationSet().TestBit(9));
  // Names beyond the database are still refused.
  EXPECT_EQ(p.SetSourceUsed(60, 1), 60);
}
