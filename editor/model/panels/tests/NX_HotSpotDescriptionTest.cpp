/*
 * Tests the family of hot spot descriptions, which are created by kind number and handled through
 * their common base. Assignment and comparison go by the actual class of both objects, so mixing
 * two classes changes nothing and never compares equal. The stored form has a base part with
 * schema and kind, followed by a part with a schema of its own for each derived class.
 */
#include "editor/model/panels/NX_HotSpotDescription.h"

#include <gtest/gtest.h>

#include <memory>

#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

TEST(HotSpotDescription, CreateByKind) {
  // The position in this array is the kind number, so the order must match the factory.
  const CRuntimeClass* classes[] = {RUNTIME_CLASS(CNX_WindowHotSpot), RUNTIME_CLASS(CNX_CatIdxButnHotSpot),
                                    RUNTIME_CLASS(CNX_FucntionButnHotSpot), RUNTIME_CLASS(CNX_WindButnHotSpot)};
  for (int kind = 0; kind < 4; ++kind) {
    std::unique_ptr<CNX_HotSpotDescription> p(CNX_HotSpotDescription::CreateDescription(kind));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetRuntimeClass(), classes[kind]);
    EXPECT_EQ(p->GetKind(), kind);
  }
  EXPECT_EQ(CNX_HotSpotDescription::CreateDescription(4), nullptr);
  EXPECT_EQ(CNX_HotSpotDescription::CreateDescription(-1), nullptr);
  std::unique_ptr<CNX_HotSpotDescription> p(CNX_HotSpotDescription::CreateDescription(3));
  auto* wk = static_cast<CNX_WindButnHotSpot*>(p.get());
  EXPECT_EQ(wk->GetWindow(), 0);
  EXPECT_EQ(wk->GetButton(), 0);
}

TEST(HotSpotDescription, AssignAndCompareOnlyWithinOneClass) {
  CNX_CatIdxButnHotSpot catIdx;
  catIdx.SetButton(3);
  CNX_FucntionButnHotSpot function;
  function.SetButton(7);
  const CNX_HotSpotDescription& a = catIdx;
  const CNX_HotSpotDescription& b = function;
  // The source is a base reference to another class, so the assignment is ignored: button 3 and
  // kind 1 remain.
  catIdx = b;
  EXPECT_EQ(catIdx.GetButton(), 3);
  EXPECT_EQ(catIdx.GetKind(), 1);
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a != b);

  CNX_FucntionButnHotSpot other;
  // The cast picks the base class assignment, which must still copy the button of the derived
  // class.
  static_cast<CNX_HotSpotDescription&>(other) = function;
  EXPECT_EQ(other.GetButton(), 7);
  EXPECT_TRUE(other == function);
}

TEST(HotSpotDescription, StoredForms) {
  CNX_WindButnHotSpot wk;
  wk.SetWindow(2);
  wk.SetButton(1);
  // Schema 1, kind 3, own schema 1, then the button (1) before the window (2), each in four bytes.
  EXPECT_EQ(stored_test::HexBytes(StoreToBytes([&](CArchive& ar) { wk.Serialize(ar); })),
            "01 00 03 00 01 00 01 00 00 00 02 00 00 00");
  CNX_WindowHotSpot window;
  window.SetWindow(4);
  EXPECT_EQ(stored_test::HexBytes(StoreToBytes([&](CArchive& ar) { window.Serialize(ar); })),
            "01 00 00 00 01 00 04 00 00 00");
  CNX_CatIdxButnHotSpot catIdx;
  catIdx.SetButton(5);
  EXPECT_EQ(stored_test::HexBytes(StoreToBytes([&](CArchive& ar) { catIdx.Serialize(ar); })),
            "01 00 01 00 01 00 05 00 00 00 01 00");
  EXPECT_TRUE(StoredRoundTrip(wk));
  EXPECT_TRUE(StoredRoundTrip(window));
  EXPECT_TRUE(StoredRoundTrip(catIdx));
  CNX_WindButnHotSpot back;
  LoadFromBytes(StoreToBytes([&](CArchive& ar) { wk.Serialize(ar); }), [&](CArchive& ar) { back.Serialize(ar); });
  EXPECT_TRUE(back == wk);

  // Another own schema skips the own fields (error when strict).
  const StoredBytes v2 = {0x01, 0x00, 0x00, 0x00, 0x02, 0x00};
  CNX_WindowHotSpot w;
  w.SetWindow(9);
  // All three words are consumed, 6 bytes, before the own schema 2 is turned down; window 9
  // survives.
  EXPECT_EQ(LoadFromBytes(v2, [&](CArchive& ar) { w.Serialize(ar); }), 6);
  EXPECT_EQ(w.GetWindow(), 9);
  EXPECT_THROW(LoadFromBytes(v2, [&](CArchive& ar) { w.Serialize(ar); }, TRUE), CArchiveException);
}

}  // namespace
