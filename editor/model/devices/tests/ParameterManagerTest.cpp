/*
 * Checks the bytes, lookup, copying and load failures of a parameter and of the ordered list that
 * holds it. Records go through the StoreToBytes and LoadFromBytes helpers, so a change in field
 * order or width shows up as a byte mismatch.
 */
#include "editor/model/devices/ParameterManager.h"

#include <gtest/gtest.h>

#include "editor/model/devices/Parameter.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

// The result comes from new, and each caller here hands it straight to AddParameter without
// deleting it.
CParameter* MakeParameter(int group, const char* name, int index, int value) {
  auto* p = new CParameter;
  p->SetGroup(group);
  p->SetName(name);
  p->SetIndex(index);
  p->SetValue(value);
  return p;
}

TEST(Parameter, DefaultsAndRecord) {
  CParameter p;
  EXPECT_EQ(p.GetGroup(), 0);
  EXPECT_TRUE(p.GetName().IsEmpty());
  EXPECT_EQ(p.GetIndex(), -1);
  EXPECT_EQ(p.GetValue(), -1);
  p.SetGroup(2);
  p.SetName("Sync");
  p.SetValue(7);
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { p.Serialize(ar); });
  // Word 1, group 2 in four low-first bytes, length 4 and the text, then index -1 as four 0xFF
  // bytes and value 7.
  const StoredBytes expected = {1, 0, 2, 0, 0, 0, 4, 'S', 'y', 'n', 'c', 0xFF, 0xFF, 0xFF, 0xFF, 7, 0, 0, 0};
  EXPECT_EQ(bytes, expected);
  EXPECT_TRUE(StoredRoundTrip(p));
  CParameter kept;
  kept.SetValue(3);
  // The record starts with word 2 where a stored one has 1; the value set beforehand must survive
  // the load.
  EXPECT_EQ(LoadFromBytes({2, 0, 9, 9}, [&](CArchive& ar) { kept.Serialize(ar); }), 2);
  EXPECT_EQ(kept.GetValue(), 3);
}

TEST(ParameterManager, ListStoresAndReadsBackInOrder) {
  CParameterManager list;
  list.SetModuleType(12);
  list.AddParameter(MakeParameter(2, "Sync Select", -1, 1));
  list.AddParameter(MakeParameter(2, "Channel", 0, 5));
  EXPECT_TRUE(StoredRoundTrip(list));
  CParameterManager back;
  LoadFromBytes(StoreToBytes([&](CArchive& ar) { list.Serialize(ar); }), [&](CArchive& ar) { back.Serialize(ar); });
  EXPECT_EQ(back.GetCount(), 2);
  EXPECT_TRUE(back == list);
  // The module type 12 is not part of the record, so the loaded list keeps its default.
  EXPECT_EQ(back.GetModuleType(), 0);
  EXPECT_EQ(back.GetParameter(2), nullptr);
  EXPECT_EQ(back.GetParameter(-1), nullptr);
}

TEST(ParameterManager, FindsTheFirstMatchCaseSensitively) {
  CParameterManager list;
  list.AddParameter(MakeParameter(2, "Ref", -1, 1));
  list.AddParameter(MakeParameter(2, "ref", -1, 2));
  list.AddParameter(MakeParameter(3, "Ref", 4, 3));
  // "Ref" and "ref" both have group 2 and index -1, so the one added first wins.
  EXPECT_EQ(list.FindParameter(2, -1)->GetValue(), 1);
  EXPECT_EQ(list.FindParameter("ref", -1)->GetValue(), 2);
  EXPECT_EQ(list.FindParameter("Ref", 4)->GetValue(), 3);
  EXPECT_EQ(list.FindParameterByName("REF"), nullptr);
  EXPECT_EQ(list.FindParameter(9, -1), nullptr);
}

TEST(ParameterManager, AssignmentCopiesAndOrderMatters) {
  CParameterManager three, five;
  for (int i = 0; i < 3; ++i) three.AddParameter(MakeParameter(1, "P", i, i));
  for (int i = 0; i < 5; ++i) five.AddParameter(MakeParameter(9, "Q", i, i));
  five.SetModuleType(4);
  five = three;
  EXPECT_EQ(five.GetCount(), 3);
  EXPECT_TRUE(five == three);
  // Different pointers show that the parameters themselves were copied, not shared.
  EXPECT_NE(five.GetParameter(0), three.GetParameter(0));
  EXPECT_EQ(five.GetModuleType(), 4);

  CParameterManager reversed;
  for (int i = 2; i >= 0; --i) reversed.AddParameter(MakeParameter(1, "P", i, i));
  EXPECT_TRUE(reversed != three);
}

TEST(ParameterManager, CountsBeyondTheFileAreRefused) {
  CParameterManager list;
  // The count reads as 0x7FFFFFFF with one word behind it, so loading must run out of data.
  const StoredBytes bytes = {1, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1, 0};
  try {
    LoadFromBytes(bytes, [&](CArchive& ar) { list.Serialize(ar); }, TRUE);
    FAIL();
  } catch (CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
  }
  // Here the count is -1, refused as a bad index before any parameter is read.
  const StoredBytes negative = {1, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  try {
    LoadFromBytes(negative, [&](CArchive& ar) { list.Serialize(ar); }, TRUE);
    FAIL();
  } catch (CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
  }
}

}  // namespace
