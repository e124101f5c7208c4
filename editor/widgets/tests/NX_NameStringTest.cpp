#include <gtest/gtest.h>

#include <vector>

#include "editor/widgets/NX_CategoryIndexLogical.h"
#include "editor/widgets/NX_NameString.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"

namespace {

using Bytes = std::vector<BYTE>;

Bytes Store(CObject& object) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    object.Serialize(ar);
    ar.Close();
  }
  return Bytes(file.GetData(), file.GetData() + file.GetLength());
}

// Loads the object from the bytes; the archive offset after the read.
LONGLONG Load(CObject& object, Bytes bytes) {
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  object.Serialize(ar);
  const LONGLONG offset = ar.GetOffset();
  ar.Abort();
  return offset;
}

CNX_CategoryIndexLogical* MakeInfo(const char* name, int source) {
  auto* info = new CNX_CategoryIndexLogical;
  info->SetName(name);
  info->SetSource(source);
  return info;
}

TEST(NameStringArchive, NameWithoutInfoHasFlagZero) {
  CNX_NameString name("AB", nullptr);
  name.SetNumber(7);
  const Bytes expected = {0x01, 0x00, 0x07, 0x00, 0x00, 0x00, 0x02, 0x00, 'A', 0x00, 'B', 0x00, 0x00, 0x00};
  EXPECT_EQ(Store(name), expected);

  CNX_NameString back("old", MakeInfo("x", 1));
  EXPECT_EQ(Load(back, expected), static_cast<LONGLONG>(expected.size()));
  EXPECT_EQ(back.GetNumber(), 7);
  EXPECT_STREQ(back.GetText(), "AB");
  EXPECT_EQ(back.GetInfo(), nullptr);
}

TEST(NameStringArchive, InfoRecordFollowsFlagOne) {
  CNX_NameString name("VTR", MakeInfo("Cat", 5));
  name.SetNumber(-1);
  const Bytes expected = {
      0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0x00, 'V', 0x00, 'T', 0x00, 'R', 0x00,  // name
      0x01, 0x00,                                                                      // info flag
      0x01, 0x00, 0x03, 0x00, 'C', 0x00, 'a', 0x00, 't', 0x00,                          // record name
      0x00, 0x00, 0x00, 0x00,                                                          // no members
      0x05, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,                                  // source, destination
      0x00, 0x00,                                                                      // status flag
  };
  EXPECT_EQ(Store(name), expected);

  CNX_NameString back;
  Load(back, expected);
  ASSERT_NE(back.GetInfo(), nullptr);
  EXPECT_EQ(back.GetInfo()->GetID(), 1);
  EXPECT_STREQ(back.GetInfo()->GetName(), "Cat");
  EXPECT_EQ(back.GetInfo()->GetSource(), 5);
  EXPECT_TRUE(back.GetInfo()->HasSource());
  EXPECT_FALSE(back.GetInfo()->HasDestination());
  EXPECT_TRUE(back == name);
}

TEST(NameStringArchive, HighCharactersTravelAsSignExtendedWords) {
  const char text[] = {'C', static_cast<char>(0xE9), '\0'};
  CNX_NameString name(text, nullptr);
  const Bytes bytes = Store(name);
  ASSERT_EQ(bytes.size(), 14u);
  EXPECT_EQ(bytes[10], 0xE9);
  EXPECT_EQ(bytes[11], 0xFF);
  CNX_NameString back;
  Load(back, bytes);
  EXPECT_STREQ(back.GetText(), text);
}

TEST(NameStringArchive, OtherVersionChangesNothingAndReadsNoFurther) {
  CNX_NameString name("Keep", MakeInfo("i", 2));
  name.SetNumber(3);
  const Bytes bytes = {0x02, 0x00, 0x09, 0x00, 0x00, 0x00, 0x01, 0x00, 'Z', 0x00, 0x00, 0x00};
  EXPECT_EQ(Load(name, bytes), 2);
  EXPECT_EQ(name.GetNumber(), 3);
  EXPECT_STREQ(name.GetText(), "Keep");
  ASSERT_NE(name.GetInfo(), nullptr);
  EXPECT_EQ(name.GetInfo()->GetSource(), 2);
}

TEST(NameStringArchive, LongStoredTextKeepsItsFirst35Characters) {
  Bytes bytes = {0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 40, 0x00};
  for (int i = 0; i < 40; ++i) {
    bytes.push_back(static_cast<BYTE>('a' + i % 26));
    bytes.push_back(0);
  }
  bytes.push_back(0);
  bytes.push_back(0);
  CNX_NameString name;
  EXPECT_EQ(Load(name, bytes), static_cast<LONGLONG>(bytes.size()));
  EXPECT_EQ(std::string(name.GetText()), std::string("abcdefghijklmnopqrstuvwxyzabcdefghi"));
}

TEST(NameStringArchive, CutOffOrDamagedRecordsAreRefused) {
  // A length beyond the bytes left, and an info record with nine members.
  const Bytes cutOff = {0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x20, 0x00, 'A', 0x00};
  Bytes nineMembers = {0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00,
                       0x01, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00};
  for (const Bytes& bytes : {cutOff, nineMembers}) {
    CNX_NameString name;
    EXPECT_THROW(Load(name, bytes), CArchiveException);
  }
}

TEST(NameStringArchive, InfoOfAnotherNumberIsNotStored) {
  CNX_CategoryIndexLogical* info = MakeInfo("x", 4);
  info->SetID(0);
  CNX_NameString name("N", info);
  const Bytes bytes = Store(name);
  ASSERT_EQ(bytes.size(), 12u);
  EXPECT_EQ(bytes[10], 0x00);
  EXPECT_EQ(bytes[11], 0x00);
}

TEST(NameString, ConstructionCutsTheTextTo35) {
  CNX_NameString name("0123456789012345678901234567890123456789", nullptr);
  EXPECT_EQ(std::string(name.GetText()), "01234567890123456789012345678901234");
  EXPECT_EQ(name.GetNumber(), -1);
  CNX_NameString empty;
  EXPECT_STREQ(empty.GetText(), "");
  EXPECT_EQ(empty.GetInfo(), nullptr);
}

TEST(NameString, SameNameIgnoresTheNumberButEqualityDoesNot) {
  CNX_NameString a("Cam 1", MakeInfo("Cam", 3));
  CNX_NameString b("Cam 1", MakeInfo("Cam", 3));
  a.SetNumber(1);
  b.SetNumber(2);
  EXPECT_TRUE(a.IsSameName(b));
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a != b);
  b.SetNumber(1);
  EXPECT_TRUE(a == b);
  b.GetInfo()->SetDestination(9);
  EXPECT_FALSE(a.IsSameName(b));
  CNX_NameString noInfo("Cam 1", nullptr);
  noInfo.SetNumber(1);
  EXPECT_FALSE(a == noInfo);
}

TEST(NameString, CopiesCarryOnlyInfosOfNumberOne) {
  CNX_NameString a("A", MakeInfo("Cat", 5));
  a.SetNumber(4);
  CNX_NameString copy(a);
  ASSERT_NE(copy.GetInfo(), nullptr);
  EXPECT_NE(copy.GetInfo(), a.GetInfo());
  EXPECT_TRUE(copy == a);

  CNX_NameString target("B", MakeInfo("Old", 1));
  a.GetInfo()->SetID(0);
  target = a;
  EXPECT_EQ(target.GetInfo(), nullptr);
  EXPECT_EQ(target.GetNumber(), 4);
  EXPECT_STREQ(target.GetText(), "A");
}

TEST(NameString, ResetForgetsTheInfoWithoutDeletingIt) {
  CNX_CategoryIndexLogical* info = MakeInfo("Cat", 1);
  CNX_NameString name("A", info);
  name.Reset();
  EXPECT_EQ(name.GetInfo(), nullptr);
  EXPECT_EQ(name.GetNumber(), -1);
  EXPECT_STREQ(name.GetText(), "");
  EXPECT_EQ(info->GetSource(), 1);
  delete info;
}

TEST(CategoryIndexRecord, CopyRecomputesPresenceAndEqualityIgnoresIt) {
  CNX_CategoryIndexLogical a;
  a.SetSource(5);
  CNX_CategoryIndexLogical b;
  b = a;
  EXPECT_TRUE(b.HasSource());
  EXPECT_FALSE(b.HasDestination());
  EXPECT_FALSE(b.GetPresence().TestBit(CNX_CategoryIndexLogical::kStatusBit));
  b.SetDestination(-1);
  EXPECT_FALSE(b.HasDestination());
  EXPECT_TRUE(a == b);
  b.SetStatusFlag(1);
  b.SetStatusFlag(0);
  EXPECT_TRUE(a == b);
  b.AddMemberName("m");
  EXPECT_FALSE(a == b);
}

}  // namespace
