// Poll results: status texts and setter limits, kinds by type code, the
// stored records of every result class and the results list.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/model/pollresults/NX_DevicePollResultsList.h"
#include "editor/model/pollresults/NX_KMTPollResult.h"
#include "editor/model/pollresults/NX_OldPollResult.h"
#include "editor/model/pollresults/NX_RouterFramePollResult.h"
#include "editor/model/pollresults/NX_RouterPanelPollResult.h"
#include "editor/model/pollresults/NX_UnknownPollResult.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/ByteBuilder.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

// Checks poll results from three sides: the values the setters accept, the bytes a result class
// stores, and the list that holds results by slot. Stored records are compared with bytes written
// out by hand or loaded back and compared by value. Older schemas are made from a fresh record by
// cutting its tail and patching the schema byte at offset 16, right behind the 16-byte base. The
// list tests make results with the fixture's Result helper and hand them to SetResult, which takes
// over the ones it accepts.
TEST(PollResultTest, StatusTexts) {
  struct Case {
    int status;
    const char* text;
  };
  // Several codes share a text: 4, 6 and 16 need a download, and 2, 14 and 17 are fine. 29 lies
  // just above the highest status that SetStatus is shown to accept, and like 255 and -1 it falls
  // back to the text of 0.
  const Case cases[] = {
      {0, "Unknown"},          {1, "Not Found"},        {2, "OK"},
      {3, "New"},              {4, "Needs Download"},   {5, "Multiple Devices"},
      {6, "Needs Download"},   {7, "Device Type Mismatch"}, {8, "Configuration Errors"},
      {9, "Hardware Changed"}, {12, "Partial Found"},   {14, "OK"},
      {15, "Thread Upload Failed"}, {16, "Needs Download"}, {17, "OK"},
      {19, "External Thread Failed"}, {21, "Not A Unique Member"}, {27, "Multiple Different Devices"},
      {28, "Discovered"},      {29, "Unknown"},         {255, "Unknown"},
      {-1, "Unknown"},
  };
  for (const Case& c : cases) {
    // The buffer is zeroed and one char larger than kStatusTextSize, so even a text that used the
    // whole size would end in a zero for strlen. The length check is strict: text and terminator
    // must fit in kStatusTextSize together.
    char buffer[CNX_DevicePollResult::kStatusTextSize + 1] = {};
    CNX_DevicePollResult::GetStatusText(c.status, buffer);
    EXPECT_STREQ(c.text, buffer) << c.status;
    EXPECT_LT(std::strlen(buffer), static_cast<size_t>(CNX_DevicePollResult::kStatusTextSize));
  }
}

// SetStatus, SetKind and SetThreadStatus return their argument even when they refuse it, so the
// getter has to show whether the value was taken. A new base result has kind 6, yet SetKind(6) is
// refused and the kind stays 5.
TEST(PollResultTest, SettersKeepTheirLimits) {
  CNX_DevicePollResult result;
  EXPECT_EQ(6, result.GetKind());
  EXPECT_EQ(-1, result.GetDeviceID());
  EXPECT_EQ(-1, result.GetPollID());
  EXPECT_EQ(0xFFFF, result.GetCRC());
  EXPECT_EQ(28, result.SetStatus(28));
  EXPECT_EQ(28, result.GetStatus());
  EXPECT_EQ(29, result.SetStatus(29));
  EXPECT_EQ(28, result.GetStatus());
  EXPECT_EQ(5, result.SetKind(5));
  EXPECT_EQ(6, result.SetKind(6));
  EXPECT_EQ(5, result.GetKind());
  result.SetCount(3);
  // A negative count is ignored, so the increment below starts from 3 and gives 4.
  result.SetCount(-2);
  EXPECT_EQ(3, result.GetCount());
  EXPECT_EQ(4, result.IncrementCount());

  CNX_RouterFramePollResult frame;
  // 0 stands alone and 14 and 19 are the outer accepted values; 1, 13 and 20 in the second loop
  // are their refused neighbours.
  for (int n : {0, 14, 19}) {
    frame.SetThreadStatus(n);
    EXPECT_EQ(n, frame.GetThreadStatus());
  }
  // 17 differs from the refused values below, so a value taken by mistake would show.
  frame.SetThreadStatus(17);
  for (int n : {1, 13, 20}) {
    EXPECT_EQ(n, frame.SetThreadStatus(n));
    EXPECT_EQ(17, frame.GetThreadStatus()) << n;
  }
}

// A device type code gives a kind, and the kind picks the class that CreateForKind makes: 0x2F
// gives kind 4, a CNX_KMTPollResult, and 0x30 gives kind 2, a CNX_OldPollResult. Kind 6, which a
// plain base result carries, creates nothing, and neither does -1.
TEST(PollResultTest, KindsByDeviceType) {
  struct Case {
    int code;
    int kind;
  };
  const Case cases[] = {
      {0x00, 1}, {0x19, 1}, {0x1A, 3}, {0x1B, 1}, {0x1C, 3}, {0x1E, 3}, {0x1F, 1}, {0x26, 0}, {0x2B, 0},
      {0x2C, 1}, {0x2F, 4}, {0x30, 2}, {0x31, 0}, {0x32, 4}, {0x33, 3}, {0x34, 3}, {0x35, 1}, {0x36, 0},
      {0x37, 0}, {0x38, 1}, {0x39, 3}, {0x3A, 4}, {0x3F, 4}, {0x40, 0}, {0x42, 0}, {0x43, 1}, {0x45, 0},
      {0x46, 1}, {0x48, 0}, {0x49, 0}, {0x4A, 5}, {0x4B, 0}, {0x4C, 1}, {0x51, 1}, {0x52, 3}, {0x60, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(c.kind, CNX_DevicePollResult::GetKindForDeviceType(c.code)) << c.code;
  // Indexed by kind, so the order of the names is the numbering of the kinds. A created result
  // must report its kind without a SetKind call.
  const char* classes[] = {"CNX_RouterFramePollResult", "CNX_RouterPanelPollResult", "CNX_OldPollResult",
                           "CNX_UnknownPollResult", "CNX_KMTPollResult"};
  for (int nKind = 0; nKind < 5; ++nKind) {
    std::unique_ptr<CNX_DevicePollResult> p(CNX_DevicePollResult::CreateForKind(nKind));
    ASSERT_NE(nullptr, p);
    EXPECT_STREQ(classes[nKind], p->GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(nKind, p->GetKind());
  }
  EXPECT_EQ(nullptr, CNX_DevicePollResult::CreateForKind(6));
  EXPECT_EQ(nullptr, CNX_DevicePollResult::CreateForKind(-1));
}

TEST(PollResultTest, FrameSizeCodesOfReportedFrameTypes) {
  CNX_RouterFramePollResult frame;
  EXPECT_EQ(2, frame.GetFrameType());
  // Indexed by frame type: type 6 must give size code 7 and type 8 size code 5. Types 0, 4 and 11
  // share code 4, so a size code does not lead back to one type.
  const int expected[] = {4, 0, 1, 2, 4, 3, 7, 6, 5, 8, 9, 4};
  for (int nType = 0; nType < 12; ++nType) {
    frame.SetFrameType(nType);
    EXPECT_EQ(expected[nType], frame.GetFrameSizeCode()) << nType;
  }
}

TEST(PollResultTest, APanelResultKeepsItsTenValuesThroughItsRecord) {
  CNX_RouterPanelPollResult panel;
  EXPECT_EQ(-1, panel.GetPanelRecord().panelId);
  EXPECT_EQ(24, panel.GetPanelRecord().modelCode);
  EXPECT_EQ(40, panel.GetPanelRecord().panelNumber);
  EXPECT_EQ(0xFFFF, panel.GetPanelRecord().eighth);
  // Ten different values, so that two swapped fields cannot go unnoticed. The stored order is not
  // the order here: the answer family 10 is written before the model code 12, and the panel number
  // 49 before the firmware.
  PanelAnswer answer{7, 12, 10, 0x0305, 0x0102, 0xBEEF, 49, 0x1234, 3, 0x45};
  panel.SetPanelRecord(answer);
  panel.SetFirmware(0x0207);
  panel.SetDeviceID(4);
  panel.SetKind(1);
  panel.SetStatus(2);
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { panel.Serialize(ar); });
  // Base: schema, ID, kind, status, poll ID -1, mode, CRC, count; then the
  // own schema, firmware and the record in its stored order.
  const StoredBytes expected = {1, 0, 4, 0, 1, 0, 2, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0,
                                2, 0, 7, 2, 7, 0, 10, 0, 12, 0, 49, 0, 5, 3, 2, 1, 0xEF, 0xBE, 0x34, 0x12,
                                3, 0, 0, 0, 0x45, 0, 0, 0};
  // The record has 44 bytes: 16 of base, 20 for schema, firmware and eight words, and 8 for the
  // mode and the type byte, which take four bytes each. The low byte comes first, so 0x0305 is
  // stored as 5, 3.
  EXPECT_EQ(expected, bytes);
  CNX_RouterPanelPollResult loaded;
  LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }, TRUE);
  const PanelAnswer& r = loaded.GetPanelRecord();
  EXPECT_EQ(7, r.panelId);
  EXPECT_EQ(12, r.modelCode);
  EXPECT_EQ(10, r.answerFamily);
  EXPECT_EQ(0x0305, r.firmware);
  EXPECT_EQ(0x0102, r.version);
  EXPECT_EQ(0xBEEF, r.crc);
  EXPECT_EQ(49, r.panelNumber);
  EXPECT_EQ(0x1234, r.eighth);
  EXPECT_EQ(3, r.mode);
  EXPECT_EQ(0x45, r.typeHigh);
  EXPECT_EQ(0x0207, loaded.GetFirmware());
  EXPECT_EQ(65535, loaded.GetPollID());  // a stored -1 reads back unsigned
  EXPECT_EQ(0x43, loaded.GetDeviceType());  // panel number 49

  // Schema 1 has no mode and type byte.
  StoredBytes schema1(bytes.begin(), bytes.end() - 8);
  // Offset 16 is the low byte of the class's own schema. With the last 8 bytes cut, 36 remain, and
  // the load must report exactly that size, so the schema 1 path may not read on for the two later
  // fields.
  schema1[16] = 1;
  CNX_RouterPanelPollResult old;
  EXPECT_EQ(static_cast<LONGLONG>(schema1.size()),
            LoadFromBytes(schema1, [&](CArchive& ar) { old.Serialize(ar); }, TRUE));
  EXPECT_EQ(0, old.GetPanelRecord().mode);
  EXPECT_EQ(49, old.GetPanelRecord().panelNumber);
}

// The frame result and the three one-word results as written out by hand:
// the base (schema 1, device ID, kind, status, poll ID, mode, CRC, count,
// each a word), then the class's own schema and words.
TEST(PollResultTest, StoredResultsWrittenOutByHand) {
  using stored_test::ByteBuilder;
  // The eight base words differ between the cases in the kind alone. The setters called in the
  // loop below have to produce the same values.
  auto base = [](int nKind) { return ByteBuilder().Words({1, 7, nKind, 5, 0x21, 1, 0xBEEF, 3}); };
  CNX_RouterFramePollResult frame;
  frame.SetFrameType(9);
  frame.SetFirmware(0x0405);
  frame.SetThreadStatus(18);
  CNX_OldPollResult old;
  old.SetWord(0x1234);
  CNX_UnknownPollResult unknown;
  // Stored as the word 0xFFFF.
  unknown.SetWord(-1);
  CNX_KMTPollResult kmt;
  kmt.SetWord(77);
  struct Case {
    CNX_DevicePollResult* pResult;
    int nKind;
    StoredBytes expected;
  } cases[] = {
      {&frame, 0, base(0).Words({2, 9, 0x0405, 18}).Get()},
      {&old, 2, base(2).Words({1, 0x1234}).Get()},
      {&unknown, 3, base(3).Words({1, 0xFFFF}).Get()},
      {&kmt, 4, base(4).Words({1, 77}).Get()},
  };
  for (const Case& c : cases) {
    // These results are built directly and not by CreateForKind, so the kind is set here as well.
    // The cases only borrow the objects.
    c.pResult->SetKind(c.nKind);
    c.pResult->SetDeviceID(7);
    c.pResult->SetStatus(5);
    c.pResult->SetPollID(0x21);
    c.pResult->SetMode(1);
    c.pResult->SetCRC(0xBEEF);
    c.pResult->SetCount(3);
    EXPECT_EQ(StoreToBytes([&](CArchive& ar) { c.pResult->Serialize(ar); }), c.expected) << c.pResult->GetKind();
  }
}

TEST(PollResultTest, EveryResultClassRoundTrips) {
  for (int nKind = 0; nKind < 5; ++nKind) {
    std::unique_ptr<CNX_DevicePollResult> p(CNX_DevicePollResult::CreateForKind(nKind));
    p->SetDeviceID(9);
    p->SetStatus(5);
    p->SetPollID(33);
    p->SetMode(1);
    p->SetCRC(0x1357);
    p->SetCount(2);
    if (auto* pPanel = dynamic_cast<CNX_RouterPanelPollResult*>(p.get()))
      pPanel->SetPanelRecord(PanelAnswer{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});  // no -1 to read back as 65535
    const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { p->Serialize(ar); });
    std::unique_ptr<CNX_DevicePollResult> q(CNX_DevicePollResult::CreateForKind(nKind));
    // The reported size must equal the record size, so a class that stores more than it loads
    // fails here even if the values match.
    EXPECT_EQ(static_cast<LONGLONG>(bytes.size()), LoadFromBytes(bytes, [&](CArchive& ar) { q->Serialize(ar); }, TRUE));
    EXPECT_TRUE(*q == *p) << nKind;
    // The next class in kind order, with kind 4 wrapping round to 0. After the assignment through
    // the base type the two must still differ, because the class itself counts in the comparison.
    std::unique_ptr<CNX_DevicePollResult> other(CNX_DevicePollResult::CreateForKind((nKind + 1) % 5));
    *other = *p;
    EXPECT_FALSE(*other == *p) << "results of different classes are unequal";
  }
}

// A schema 1 record carries no thread status, so loading leaves the member as it was: an object
// set to 15 keeps 15, and a new one keeps its initial 0.
TEST(PollResultTest, AFrameResultOfSchemaOneLoadsWithThreadStatusZero) {
  CNX_RouterFramePollResult frame;
  frame.SetFrameType(5);
  frame.SetFirmware(0x0404);
  frame.SetThreadStatus(18);
  StoredBytes bytes = StoreToBytes([&](CArchive& ar) { frame.Serialize(ar); });
  // Turns the 24-byte record into schema 1: the schema byte behind the base becomes 1 and the last
  // word, the thread status, is cut off.
  bytes[16] = 1;
  bytes.resize(bytes.size() - 2);
  CNX_RouterFramePollResult loaded;
  loaded.SetThreadStatus(15);
  LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }, TRUE);
  EXPECT_EQ(5, loaded.GetFrameType());
  EXPECT_EQ(0x0404, loaded.GetFirmware());
  EXPECT_EQ(15, loaded.GetThreadStatus()) << "schema 1 reads no thread status";
  CNX_RouterFramePollResult fresh;
  LoadFromBytes(bytes, [&](CArchive& ar) { fresh.Serialize(ar); }, TRUE);
  EXPECT_EQ(0, fresh.GetThreadStatus());
}

class PollResultsListTest : public ::testing::Test {
 protected:
  // The caller owns the result until a list takes it. The pointer is used unchecked, so the kind
  // must be one that CreateForKind knows, 0 to 4.
  static CNX_DevicePollResult* Result(int nKind, int nStatus) {
    CNX_DevicePollResult* p = CNX_DevicePollResult::CreateForKind(nKind);
    p->SetStatus(nStatus);
    return p;
  }
};

TEST_F(PollResultsListTest, SlotsOutsideTheTableHoldNothing) {
  CNX_DevicePollResultsList list;
  // A list that refuses a slot does not take the result, so the test keeps ownership here. The
  // valid slots are 0 to 999.
  std::unique_ptr<CNX_DevicePollResult> outside(Result(1, 2));
  list.SetResult(1000, outside.get());
  list.SetResult(-1, outside.get());
  EXPECT_EQ(nullptr, list.GetResult(1000));
  EXPECT_EQ(0, list.GetCount());
  list.SetResult(999, Result(0, 3));
  list.SetResult(999, Result(2, 4));  // replaces and deletes the first
  EXPECT_EQ(1, list.GetCount());
  EXPECT_EQ(4, list.GetResultStatus(999));
  // An empty slot reports status 0, the same as a result whose status is 0; GetResult tells the
  // two apart.
  EXPECT_EQ(0, list.GetResultStatus(5));
  EXPECT_EQ(1, list.RemoveResult(999));
  EXPECT_EQ(0, list.RemoveResult(999));
}

TEST_F(PollResultsListTest, ResetAllClearsThreadStatusOfFrameResultsOnly) {
  CNX_DevicePollResultsList list;
  // The cast relies on kind 0 creating a frame result, as the cast further down relies on kind 2.
  // Both pointers stay usable after SetResult because the list keeps the object itself.
  auto* pFrame = static_cast<CNX_RouterFramePollResult*>(Result(0, 2));
  pFrame->SetThreadStatus(18);
  pFrame->SetFirmware(7);
  list.SetResult(0, pFrame);
  list.SetResult(1, Result(1, 6));
  auto* pWord = static_cast<CNX_OldPollResult*>(Result(2, 9));
  // The same 18 as the frame's thread status, but in a result of another class, where ResetAll
  // must leave it alone.
  pWord->SetWord(18);
  list.SetResult(2, pWord);
  list.ResetAll();
  EXPECT_EQ(0, list.GetResultStatus(0));
  EXPECT_EQ(0, list.GetResultStatus(1));
  EXPECT_EQ(0, pFrame->GetThreadStatus());
  EXPECT_EQ(7, pFrame->GetFirmware());
  EXPECT_EQ(18, pWord->GetWord());
}

TEST_F(PollResultsListTest, CopiesCompareAndRoundTrip) {
  CNX_DevicePollResultsList list;
  list.SetResult(3, Result(0, 2));
  list.SetResult(40, Result(1, 3));
  list.SetResult(999, Result(4, 1));
  CNX_DevicePollResultsList copy(list);
  EXPECT_TRUE(copy == list);
  // The copy must hold results of its own: if both lists shared them, this change would show in
  // both and they would still compare equal.
  copy.GetResult(40)->SetStatus(4);
  EXPECT_FALSE(copy == list);
  copy.RemoveResult(40);
  EXPECT_FALSE(copy == list);
  EXPECT_TRUE(StoredRoundTrip(list));
}

// A stored list with one entry of the given index and kind.
StoredBytes OneEntry(WORD wIndex, WORD wKind) {
  CNX_KMTPollResult result;
  return StoreToBytes([&](CArchive& ar) {
    ar << WORD(1) << WORD(1) << wIndex << wKind;
    result.Serialize(ar);
  });
}

TEST_F(PollResultsListTest, AStoredIndexOrKindOutsideTheTableIsRefused) {
  struct Case {
    WORD index;
    WORD kind;
    const char* field;
  };
  // 1000 is the first index past the table and 6 the kind without a class; 0xFFFF would be -1 if
  // it were read as signed.
  for (const Case& c : {Case{1000, 4, "index"}, Case{0xFFFF, 4, "index"}, Case{3, 6, "kind"}, Case{3, 0xFFFF, "kind"}}) {
    CNX_DevicePollResultsList list;
    list.SetResult(7, Result(0, 2));
    // The refusal must not depend on strict loading, and the message has to name the offending
    // field.
    for (BOOL bStrict : {FALSE, TRUE}) {
      try {
        LoadFromBytes(OneEntry(c.index, c.kind), [&](CArchive& ar) { list.Serialize(ar); }, bStrict);
        ADD_FAILURE() << c.index << " " << c.kind << " loaded";
      } catch (CArchiveException& e) {
        EXPECT_NE(std::string::npos, std::string(e.what()).find(c.field)) << e.what();
      }
    }
  }
  // The last valid index loads from the same kind of record, which shows that the refusals above
  // come from the index or kind and not from the bytes around them.
  CNX_DevicePollResultsList list;
  LoadFromBytes(OneEntry(999, 4), [&](CArchive& ar) { list.Serialize(ar); }, TRUE);
  EXPECT_NE(nullptr, list.GetResult(999));
}

}  // namespace
