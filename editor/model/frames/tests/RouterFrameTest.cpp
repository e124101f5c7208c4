/*
 * Checks a router frame's construction values, names, size codes, trimming, copying and stored
 * record. FrameOfType and SampleFrame build the frames, and RecordOfSchema writes the bytes that a
 * record of a given schema must have, independently of the frame's own SerializeDevice.
 * LoadThenNextWord reads such bytes back and returns the word after the record, so a load that
 * consumes too much or too little shows up as a wrong word. The order of setters matters
 * throughout, because size setters act on the type code and matrices the frame holds at that
 * moment.
 */
#include "editor/model/frames/NX_RouterFrame.h"

#include <gtest/gtest.h>

#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/frames/tests/FrameTestSupport.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"

using frame_test::ArchiveErrorOf;
using frame_test::MakeMatrix;

namespace {

// Gives the round-trip helper a plain function to call; the archive's direction decides whether
// SerializeDevice stores or loads.
void SerializeFrame(CNX_RouterFrame& f, CArchive& ar) { f.SerializeDevice(ar); }

// The type goes in before anything else, since SetFrameSize and SetDetectedFrameSize consult it
// when they trim matrices.
CNX_RouterFrame FrameOfType(int nCode) {
  CNX_RouterFrame frame;
  frame.SetDeviceType(nCode);
  return frame;
}

// A frame with every stored field away from its construction value.
CNX_RouterFrame SampleFrame() {
  // With type 0x28, SetFrameSize(2) changes the code but leaves the height at 8 and trims nothing.
  CNX_RouterFrame frame = FrameOfType(0x28);
  frame.SetDeviceID(17);
  frame.SetFrameID(9);
  frame.GetMatrixManager()->AddMatrix(MakeMatrix(4, 1, 1, 2, 3));
  frame.GetDetectedMatrixManager()->AddMatrix(MakeMatrix(9, 1, 0, 1));
  frame.SetFrameSize(2);
  // Trimming does apply to the detected set of this type, but code 3 means height 6 and the set
  // holds a single one-board matrix, so it survives.
  frame.SetDetectedFrameSize(3);
  auto* pCard = new CNX_ControlCard;
  pCard->SetCardIndex(1);
  // This card joins the one a new frame already has, which is why later tests count 2 cards here
  // and 1 in a frame whose record carries none.
  frame.GetControlCards()->SetControlCard(1, pCard);
  frame.SetFrameName("Studio A");
  frame.SetControlStyle(3);
  frame.GetSNMPData()->SetDefaults("frame agent");
  return frame;
}

// The frame record of schema s written out field by field, followed by the
// word 0xBEEF of a next record.
StoredBytes RecordOfSchema(CNX_RouterFrame& src, WORD wSchema) {
  // The schema thresholds add up: a schema 4 record holds the additions of 2, 3 and 4 but neither
  // the control style nor the SNMP data. The additions are not all at the end, as the detected
  // matrices sit between the configured ones and the size code.
  return StoreToBytes([&](CArchive& ar) {
    ar << wSchema << static_cast<WORD>(src.GetFrameID());
    src.GetMatrixManager()->Serialize(ar);
    if (wSchema >= 2) src.GetDetectedMatrixManager()->Serialize(ar);
    ar << static_cast<WORD>(src.GetFrameSize());
    // The qualified call writes the base-class part alone; an unqualified one would write a whole
    // frame record inside this one.
    src.CNX_DownloadableDevice::SerializeDevice(ar);
    if (wSchema >= 3) {
      ar << static_cast<WORD>(src.GetDetectedFrameSize());
      src.GetControlCards()->Serialize(ar);
    }
    // GetStoredFrameName reads without side effects, whereas GetFrameName would put a default name
    // into an unnamed source frame.
    if (wSchema >= 4) WriteText32(ar, src.GetStoredFrameName());
    if (wSchema >= 5) ar << static_cast<LONG>(src.GetControlStyle());
    if (wSchema >= 6) src.GetSNMPData()->Serialize(ar);
    ar << static_cast<WORD>(0xBEEF);
  });
}

// Strict loading is the default here, so an unknown schema raises an archive error instead of
// being passed over.
WORD LoadThenNextWord(CNX_RouterFrame& frame, const StoredBytes& bytes, BOOL bStrict = TRUE) {
  WORD wNext = 0;
  LoadFromBytes(bytes, [&](CArchive& ar) {
    frame.SerializeDevice(ar);
    ar >> wNext;
  }, bStrict);
  return wNext;
}

TEST(RouterFrame, NewFrameValuesAndTheDefaultNameKeptOnceAsked) {
  CNX_RouterFrame frame = FrameOfType(0x2B);
  EXPECT_EQ(frame.GetFrameSize(), 4);
  EXPECT_EQ(frame.GetFrameHeight(), 8);
  EXPECT_EQ(frame.GetDetectedFrameSize(), 4);
  EXPECT_EQ(frame.GetDetectedFrameHeight(), 8);
  EXPECT_EQ(frame.GetFrameID(), 0);
  EXPECT_EQ(frame.GetControlStyle(), 0);
  EXPECT_TRUE(frame.GetStoredFrameName().IsEmpty());
  EXPECT_EQ(frame.GetMatrixManager()->GetCount(), 0);
  EXPECT_EQ(frame.GetMatrixManager(), frame.GetConfiguredMatrixManager());
  EXPECT_TRUE(frame.IsDownloadable());
  EXPECT_EQ(frame.Download(nullptr), 1);
  EXPECT_EQ(frame.GetDownloadStepCount(), 1);
  EXPECT_EQ(frame.CalculateCRC(), 1);
  // Asking an unnamed frame for its name also stores the default, as the two checks that follow
  // show.
  CString name;
  EXPECT_EQ(frame.GetFrameName(name), 1);
  EXPECT_STREQ(name, "Kelvasta");
  EXPECT_STREQ(frame.GetStoredFrameName(), "Kelvasta");

  // The default for type 0x41 includes the frame ID. The first request stores "Morvessa 12", and
  // from then on that stored text answers, even after the ID becomes 13.
  CNX_RouterFrame morvessa = FrameOfType(0x41);
  morvessa.SetFrameID(12);
  morvessa.GetFrameName(name);
  EXPECT_STREQ(name, "Morvessa 12");
  morvessa.SetFrameID(13);
  morvessa.GetFrameName(name);
  EXPECT_STREQ(name, "Morvessa 12");
}

TEST(RouterFrame, TypeAndDefaultNamesOfEveryCode) {
  struct Row {
    int nCode;
    const char* pszType;
    const char* pszDefault;
  };
  // The type name and the default name do not fall back alike: 0x4B has a type name of its own but
  // the general default, and 0x12 reports "Altrivon" as its type yet also gets "Routing Device" as
  // its default.
  const Row rows[] = {
      {0x26, "Altrivon", "Altrivon"},
      {0x27, "Marl16x", "Marl16x"},
      {0x28, "Sundral", "Sundral"},
      {0x29, "Corda", "Corda"},
      {0x2A, "Tornel", "Tornel"},
      {0x2B, "Kelvasta", "Kelvasta"},
      {0x31, "Routing Device", "Routing Device"},
      {0x36, "Omenral", "Omenral"},
      {0x40, "Vestra", "Vestra Router"},
      {0x41, "Morvessa", "Morvessa 0"},
      {0x42, "Generic", "Generic Router"},
      {0x45, "Lumo", "Lumo Router"},
      {0x48, "Morvessa Lite", "Morvessa Lite"},
      {0x49, "Morvessa Lite with LCP", "Morvessa Lite with LCP"},
      {0x4B, "Stravel", "Routing Device"},
      {0x12, "Altrivon", "Routing Device"},
  };
  for (const Row& row : rows) {
    // Each row needs a new frame, because GetFrameName keeps the first default it gives and would
    // repeat it for the next type.
    CNX_RouterFrame frame = FrameOfType(row.nCode);
    EXPECT_STREQ(frame.GetTypeName(), row.pszType) << std::hex << row.nCode;
    CString name;
    frame.GetFrameName(name);
    EXPECT_STREQ(name, row.pszDefault) << std::hex << row.nCode;
  }
}

TEST(RouterFrame, SetFrameNameCutsAtTwentyAndRefusesNull) {
  CNX_RouterFrame frame;
  // Of these 25 letters the first 20, A to T, are kept, and the call still reports success. Null
  // reports failure and leaves the earlier name in place.
  EXPECT_TRUE(frame.SetFrameName("ABCDEFGHIJKLMNOPQRSTUVWXY"));
  EXPECT_STREQ(frame.GetStoredFrameName(), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_FALSE(frame.SetFrameName(static_cast<LPCTSTR>(nullptr)));
  EXPECT_STREQ(frame.GetStoredFrameName(), "ABCDEFGHIJKLMNOPQRST");
  frame.SetFrameName(CString("Rack 4 frame with a long name"));
  // The cut is by count alone, so the twentieth character, a space, stays at the end.
  EXPECT_STREQ(frame.GetStoredFrameName(), "Rack 4 frame with a ");
}

TEST(RouterFrame, SizeCodesHeightsAndFrameTypeNumbers) {
  struct Row {
    int nCode, nHeight, nTypeNumber;
  };
  // Codes 0 to 5 are the known ones. Other codes, negative ones included, get height 8 and type
  // number 0. The type numbers do not rise with the codes: code 3 gives 5 and code 4 gives 4.
  const Row rows[] = {{0, 1, 1}, {1, 2, 2}, {2, 4, 3}, {3, 6, 5}, {4, 8, 4}, {5, 8, 8}, {6, 8, 0}, {9, 8, 0}, {-1, 8, 0}};
  for (const Row& row : rows) {
    EXPECT_EQ(CNX_RouterFrame::SizeCodeToHeight(row.nCode), row.nHeight) << row.nCode;
    EXPECT_EQ(CNX_RouterFrame::SizeCodeToFrameTypeNumber(row.nCode), row.nTypeNumber) << row.nCode;
  }
  // The way back inverts the table above for the known numbers; the unknown 0, 6 and 7 all become
  // code 4, the size code of a new frame.
  const int back[][2] = {{1, 0}, {2, 1}, {3, 2}, {5, 3}, {8, 5}, {4, 4}, {0, 4}, {6, 4}, {7, 4}};
  for (const auto& pair : back) EXPECT_EQ(CNX_RouterFrame::FrameTypeNumberToSizeCode(pair[0]), pair[1]);

  CNX_RouterFrame altrivon = FrameOfType(0x26);
  // Type number 5 becomes size code 3, which gives height 6, and converting the code back gives 5
  // again.
  altrivon.SetFrameTypeNumber(5);
  EXPECT_EQ(altrivon.GetFrameSize(), 3);
  EXPECT_EQ(altrivon.GetFrameHeight(), 6);
  EXPECT_EQ(altrivon.GetFrameTypeNumber(), 5);
  altrivon.SetDetectedFrameTypeNumber(2);
  EXPECT_EQ(altrivon.GetDetectedFrameSize(), 1);
  EXPECT_EQ(altrivon.GetDetectedFrameHeight(), 2);
}

TEST(RouterFrame, SetFrameSizeTrimsOnlyAltrivonAndMorvessaFrames) {
  for (int nCode : {0x26, 0x41}) {
    CNX_RouterFrame frame = FrameOfType(nCode);
    // Two input boards and one output board make three boards in all. Size code 0 leaves height 1,
    // so one matrix with one board remains, whichever kind of board the others had.
    frame.GetMatrixManager()->AddMatrix(MakeMatrix(0, 1, 0));
    frame.GetMatrixManager()->AddMatrix(MakeMatrix(0, 1, 0));
    frame.GetMatrixManager()->AddMatrix(MakeMatrix(0, 0, 1));
    frame.SetFrameSize(0);
    EXPECT_EQ(frame.GetFrameHeight(), 1);
    EXPECT_EQ(frame.GetMatrixManager()->GetCount(), 1) << std::hex << nCode;
    EXPECT_EQ(frame.GetMatrixManager()->GetTotalBoardCount(), 1);
  }
  // For this type the code is stored, but the height stays 8 and all three matrices stay.
  CNX_RouterFrame thin = FrameOfType(0x28);
  for (int i = 0; i < 3; ++i) thin.GetMatrixManager()->AddMatrix(MakeMatrix(0, 1, 0));
  thin.SetFrameSize(0);
  EXPECT_EQ(thin.GetFrameSize(), 0);
  EXPECT_EQ(thin.GetFrameHeight(), 8);
  EXPECT_EQ(thin.GetMatrixManager()->GetCount(), 3);
}

TEST(RouterFrame, SetDetectedFrameSizeTrimsEveryFrameButStravel) {
  struct Row {
    int nCode, nLeft;
  };
  // The height follows the detected code for all three types, unlike the configured height, which
  // type 0x28 leaves alone. Only the trimming differs: 0x4B keeps its three matrices at height 1,
  // the others keep one.
  for (const Row& row : {Row{0x28, 1}, Row{0x26, 1}, Row{0x4B, 3}}) {
    CNX_RouterFrame frame = FrameOfType(row.nCode);
    for (int i = 0; i < 3; ++i) frame.GetDetectedMatrixManager()->AddMatrix(MakeMatrix(0, 1, 0));
    frame.SetDetectedFrameSize(0);
    EXPECT_EQ(frame.GetDetectedFrameSize(), 0);
    EXPECT_EQ(frame.GetDetectedFrameHeight(), 1);
    EXPECT_EQ(frame.GetDetectedMatrixManager()->GetCount(), row.nLeft) << std::hex << row.nCode;
  }
}

TEST(RouterFrame, SummaryOfTheFirstMatrix) {
  CNX_RouterFrame frame = FrameOfType(0x28);
  DeviceInfo info;
  // Values left from an earlier use show what the call overwrites: without a matrix the summary is
  // emptied, but the kind stays 77.
  info.strSummary = "old";
  info.nKind = 77;
  frame.GetDeviceInfo(info);
  EXPECT_STREQ(info.strType, "Sundral");
  EXPECT_STREQ(info.strSummary, "");
  EXPECT_EQ(info.nKind, 77);  // left to the model

  // The summary takes its level from the first matrix's component and its figures from the logical
  // size, not the board counts: level 3 with 64 inputs and 32 outputs gives "L3: 64x32". The
  // second matrix, on level 5, has no effect.
  CNX_Matrix* pMatrix = MakeMatrix(0, 1, 1, 1, 3);
  pMatrix->GetMatrixSize()->SetLogicalInputs(64);
  pMatrix->GetMatrixSize()->SetLogicalOutputs(32);
  frame.GetMatrixManager()->AddMatrix(pMatrix);
  frame.GetMatrixManager()->AddMatrix(MakeMatrix(1, 1, 1, 1, 5));
  info.strNumber = "x";
  frame.GetDeviceInfo(info);
  EXPECT_STREQ(info.strSummary, "L3: 64x32");
  EXPECT_STREQ(info.strNumber, "");
  EXPECT_EQ(info.nKind, 3);

  CNX_RouterFrame bare = FrameOfType(0x28);
  CNX_Matrix* pEmpty = MakeMatrix(0);
  pEmpty->GetMatrixSize()->SetLogicalInputs(16);
  pEmpty->GetMatrixSize()->SetLogicalOutputs(8);
  bare.GetMatrixManager()->AddMatrix(pEmpty);
  bare.GetDeviceInfo(info);
  EXPECT_STREQ(info.strSummary, "16x8");  // no component, no level
}

TEST(RouterFrame, CopyDetectedToConfiguredMakesStereoContiguousLeftAndRight) {
  CNX_RouterFrame frame = FrameOfType(0x28);
  // This matrix is there to be replaced: after the copy the count is still 1 and the matrix has
  // the detected type 6.
  frame.GetMatrixManager()->AddMatrix(MakeMatrix(0, 1, 1));
  frame.GetDetectedMatrixManager()->AddMatrix(MakeMatrix(6, 1, 1, 2));
  frame.SetDetectedFrameSize(2);
  frame.CopyDetectedToConfigured();
  EXPECT_EQ(frame.GetFrameSize(), 2);
  ASSERT_EQ(frame.GetMatrixManager()->GetCount(), 1);
  const CNX_Matrix* pMatrix = frame.GetMatrixManager()->GetMatrix(0);
  EXPECT_EQ(pMatrix->GetMatrixType(), 6);
  EXPECT_EQ(pMatrix->GetPartitionType(), 2);
  EXPECT_STREQ(pMatrix->GetComponent(0)->GetName(), "Left");
  // Read as a COLORREF, with red in the lowest byte, 255 is pure red and 65280 (0x00FF00) pure
  // green.
  EXPECT_EQ(pMatrix->GetComponent(0)->GetColor(), 255u);
  EXPECT_STREQ(pMatrix->GetComponent(1)->GetName(), "Right");
  EXPECT_EQ(pMatrix->GetComponent(1)->GetColor(), 65280u);
  // The detected set itself is left as it was.
  EXPECT_STREQ(frame.GetDetectedMatrixManager()->GetMatrix(0)->GetComponent(0)->GetName(), "Comp0");
}

TEST(RouterFrame, CopyAndCompare) {
  CNX_RouterFrame source = SampleFrame();
  CNX_RouterFrame copy;
  copy = source;
  EXPECT_TRUE(copy == source);
  EXPECT_EQ(copy.GetFrameHeight(), 8);  // heights follow SetFrameSize, not copied
  // Equal content behind different pointers shows a deep copy, so changing one frame's matrices
  // cannot reach the other.
  EXPECT_NE(copy.GetMatrixManager(), source.GetMatrixManager());
  EXPECT_EQ(copy.GetControlCards()->GetCardCount(), 2);

  // Each stored field makes two frames unequal.
  using Change = void (*)(CNX_RouterFrame&);
  // Every entry moves one value away from what SampleFrame sets; "studio a" differs from "Studio
  // A" only in case, so the name comparison must be case-sensitive.
  const Change changes[] = {
      [](CNX_RouterFrame& f) { f.SetFrameID(10); },
      [](CNX_RouterFrame& f) { f.GetMatrixManager()->AddMatrix(MakeMatrix(1)); },
      [](CNX_RouterFrame& f) { f.SetFrameSize(1); },
      [](CNX_RouterFrame& f) { f.GetDetectedMatrixManager()->RemoveAll(); },
      [](CNX_RouterFrame& f) { f.SetDetectedFrameSize(5); },
      [](CNX_RouterFrame& f) { f.GetControlCards()->RemoveControlCard(1); },
      [](CNX_RouterFrame& f) { f.SetFrameName("studio a"); },
      [](CNX_RouterFrame& f) { f.SetControlStyle(4); },
      [](CNX_RouterFrame& f) { f.GetSNMPData()->SetPort(1161); },
      [](CNX_RouterFrame& f) { f.SetDeviceID(18); },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    // A new copy for each round keeps the changes from adding up, so every inequality is due to
    // one field alone.
    CNX_RouterFrame changed = source;
    changes[i](changed);
    EXPECT_FALSE(changed == source) << "change " << i;
    EXPECT_TRUE(changed != source) << "change " << i;
  }

  // Frames that differ only in their heights are equal.
  CNX_RouterFrame low = FrameOfType(0x26);
  low.SetFrameSize(0);  // height 1
  // The frame needs type 0x26 while its size is set, because 0x28 would keep height 8. Retyped
  // afterwards, it has the same type and size code 0 as the other frame, with heights 1 and 8.
  low.SetDeviceType(0x28);
  CNX_RouterFrame high = FrameOfType(0x28);
  high.SetFrameSize(0);  // height stays 8
  ASSERT_NE(low.GetFrameHeight(), high.GetFrameHeight());
  EXPECT_TRUE(low == high);

  // Another device is neither assigned nor equal.
  CNX_DownloadableDevice device;
  copy = static_cast<const CNX_DownloadableDevice&>(device);
  EXPECT_TRUE(copy == source);
  // Calling the operator by name makes the frame's own comparison run; the == form could also
  // consider the reversed operand order in C++20.
  EXPECT_FALSE(copy.operator==(device));
}

TEST(RouterFrame, SettersOfTheOwnedPartsTakeThemOver) {
  CNX_RouterFrame frame;
  // The frame keeps the very pointer it is given, so the test does not delete it. Passing null
  // changes nothing: the manager set before stays.
  auto* pDetected = new CNX_MatrixManager;
  pDetected->AddMatrix(MakeMatrix(2));
  frame.SetDetectedMatrixManager(pDetected);
  EXPECT_EQ(frame.GetDetectedMatrixManager(), pDetected);
  frame.SetDetectedMatrixManager(nullptr);
  EXPECT_EQ(frame.GetDetectedMatrixManager(), pDetected);
  auto* pCards = new CNX_ControlCardManager;
  frame.SetControlCardManager(pCards);
  EXPECT_EQ(frame.GetControlCardManager(), pCards);
  EXPECT_EQ(frame.GetControlCards(), pCards);
}

TEST(RouterFrameRecord, SchemaSixLayoutAndRoundTrip) {
  CNX_RouterFrame frame = SampleFrame();
  // The frame's own output must match the handwritten layout byte for byte, which catches a
  // reordered field that a round trip through the same code would miss.
  StoredBytes expected = RecordOfSchema(frame, 6);
  expected.resize(expected.size() - 2);  // without the next record's word
  const StoredBytes stored = StoreToBytes([&](CArchive& ar) { frame.SerializeDevice(ar); });
  EXPECT_EQ(stored, expected);
  // The record opens with its schema as a 16-bit word, low byte first, so 6 is stored as the bytes
  // 6 and 0.
  EXPECT_EQ(stored[0], 6);
  EXPECT_EQ(stored[1], 0);
  EXPECT_TRUE(StoredRoundTrip(frame, [] { return CNX_RouterFrame(); }, SerializeFrame));
  CNX_RouterFrame back;
  LoadFromBytes(stored, [&](CArchive& ar) { back.SerializeDevice(ar); }, TRUE);
  EXPECT_TRUE(back == frame);
}

TEST(RouterFrameRecord, EveryOlderSchemaReadsItsFieldsAndKeepsTheRest) {
  CNX_RouterFrame source = SampleFrame();
  const CSNMPData defaults;
  for (WORD wSchema = 1; wSchema <= 6; ++wSchema) {
    SCOPED_TRACE(wSchema);
    // Starting from a new frame makes the fields a record lacks keep their construction values. A
    // schema 2 record, for instance, leaves detected size 4, height 8, one card, no name and style
    // 0.
    CNX_RouterFrame frame;
    EXPECT_EQ(LoadThenNextWord(frame, RecordOfSchema(source, wSchema)), 0xBEEF);
    EXPECT_EQ(frame.GetFrameID(), 9);
    EXPECT_EQ(frame.GetDeviceID(), 17);
    EXPECT_EQ(frame.GetDeviceType(), 0x28);
    EXPECT_EQ(frame.GetMatrixManager()->GetCount(), 1);
    EXPECT_EQ(frame.GetFrameSize(), 2);
    EXPECT_EQ(frame.GetDetectedMatrixManager()->GetCount(), wSchema >= 2 ? 1 : 0);
    EXPECT_EQ(frame.GetDetectedFrameSize(), wSchema >= 3 ? 3 : 4);
    EXPECT_EQ(frame.GetDetectedFrameHeight(), wSchema >= 3 ? 6 : 8);
    EXPECT_EQ(frame.GetControlCards()->GetCardCount(), wSchema >= 3 ? 2 : 1);
    EXPECT_STREQ(frame.GetStoredFrameName(), wSchema >= 4 ? "Studio A" : "");
    EXPECT_EQ(frame.GetControlStyle(), wSchema >= 5 ? 3 : 0);
    EXPECT_TRUE(*frame.GetSNMPData() == (wSchema >= 6 ? *source.GetSNMPData() : defaults));
  }
}

TEST(RouterFrameRecord, FrameIdMinusOneAndHighIdsReadBack) {
  // The ID is stored as a 16-bit word, so -1 becomes 0xFFFF. Plain zero extension would read that
  // back as 65535, and plain sign extension would turn 40000 into -25536; both values must come
  // back as they were.
  for (int nID : {-1, 0, 511, 40000}) {
    CNX_RouterFrame frame;
    frame.SetFrameID(nID);
    CNX_RouterFrame back;
    LoadFromBytes(StoreToBytes([&](CArchive& ar) { frame.SerializeDevice(ar); }),
                  [&](CArchive& ar) { back.SerializeDevice(ar); });
    EXPECT_EQ(back.GetFrameID(), nID);
  }
}

TEST(RouterFrameRecord, LoadingAppliesTheSizeCodes) {
  // An Altrivon record whose size code 0 (one slot) does not hold its three
  // one-board matrices, and whose detected code 1 (two slots) does not hold
  // its three: loading trims both. The record is written from a Stravel
  // frame (which trims neither) given the Altrivon code afterwards.
  CNX_RouterFrame source = FrameOfType(0x4B);
  for (int i = 0; i < 3; ++i) source.GetMatrixManager()->AddMatrix(MakeMatrix(0, 1, 0));
  for (int i = 0; i < 3; ++i) source.GetDetectedMatrixManager()->AddMatrix(MakeMatrix(0, 1, 0));
  source.SetFrameSize(0);
  source.SetDetectedFrameSize(1);
  // Changing the type code does not trim by itself, as the two assertions below confirm, so the
  // oversized sets reach the record.
  source.SetDeviceType(0x26);
  ASSERT_EQ(source.GetMatrixManager()->GetCount(), 3);
  ASSERT_EQ(source.GetDetectedMatrixManager()->GetCount(), 3);
  // The size code comes before the device record: the frame applies it
  // with the type code it was made with.
  CNX_RouterFrame back = FrameOfType(0x26);
  EXPECT_EQ(LoadThenNextWord(back, RecordOfSchema(source, 6)), 0xBEEF);
  EXPECT_EQ(back.GetFrameSize(), 0);
  EXPECT_EQ(back.GetFrameHeight(), 1);
  // The matrices are read before their size code, so applying the code trims the loaded ones:
  // configured code 0 gives height 1 and leaves one of three, detected code 1 gives height 2 and
  // leaves two.
  EXPECT_EQ(back.GetMatrixManager()->GetCount(), 1);
  EXPECT_EQ(back.GetDetectedFrameHeight(), 2);
  EXPECT_EQ(back.GetDetectedMatrixManager()->GetCount(), 2);
}

TEST(RouterFrameRecord, LongStoredNameIsCutAndTheNextRecordStillReads) {
  CNX_RouterFrame source = FrameOfType(0x28);
  // The record is built by hand because SetFrameName cuts at 20 characters and could not supply a
  // text this long. It has schema 5, so the control style comes last, with no SNMP data.
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) {
    ar << static_cast<WORD>(5) << static_cast<WORD>(2);
    source.GetMatrixManager()->Serialize(ar);
    source.GetDetectedMatrixManager()->Serialize(ar);
    ar << static_cast<WORD>(4);
    source.CNX_DownloadableDevice::SerializeDevice(ar);
    ar << static_cast<WORD>(4);
    source.GetControlCards()->Serialize(ar);
    WriteText32(ar, CString("0123456789012345678901234567890123456789"));  // 40 characters
    ar << static_cast<LONG>(7) << static_cast<WORD>(0xBEEF);
  });
  CNX_RouterFrame frame;
  EXPECT_EQ(LoadThenNextWord(frame, bytes), 0xBEEF);
  // Loading keeps 23 of the 40 characters, more than SetFrameName would. The remaining 17 must
  // still be consumed, or the style and the next word would be read from the middle of the text.
  EXPECT_STREQ(frame.GetStoredFrameName(), "01234567890123456789012");
  EXPECT_EQ(frame.GetControlStyle(), 7);
}

TEST(RouterFrameRecord, UnknownSchemaConsumesOnlyItsWordOrRaisesInAStrictArchive) {
  // These are the nearest values on either side of the known schemas 1 to 6.
  for (WORD wSchema : {0, 7}) {
    const StoredBytes bytes = {static_cast<BYTE>(wSchema), 0, 5, 0, 3, 0};
    CNX_RouterFrame frame = SampleFrame();
    // Without strict loading only the two schema bytes are consumed, and the frame keeps all its
    // values rather than being reset.
    EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { frame.SerializeDevice(ar); }), 2);
    EXPECT_TRUE(frame == SampleFrame());
    const std::string error = ArchiveErrorOf(
        [&] { LoadFromBytes(bytes, [&](CArchive& ar) { frame.SerializeDevice(ar); }, TRUE); });
    EXPECT_NE(error.find("CNX_RouterFrame"), std::string::npos) << error;
  }
}

}  // namespace
