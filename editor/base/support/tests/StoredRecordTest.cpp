/*
 * Exercises the record readers and writers through bytes held in memory, and at the end through
 * real files. Sample stands in for a stored class: its Serialize goes through ReadSchema16, so one
 * record shows both the lenient and the strict outcome. Where a test cuts or pads a field, it
 * reads a marker word afterwards to prove that the archive still stands at the right byte.
 */
#include "editor/base/support/StoredRecord.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/testing/TestEnv.h"

namespace {

// A small record with a 16-bit schema 3 (reads 1-3) and one field per
// schema, the way the stored classes are written.
struct Sample {
  WORD a = 0, b = 0, c = 0;
  // Stores 8 bytes: the schema and three words. A load of schema 2 reads a and b and leaves c as
  // it was; a refused schema leaves all three.
  void Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
      ar << WORD(3) << a << b << c;
      return;
    }
    WORD schema = 0;
    if (!ReadSchema16(ar, schema, 1, 3, "CSample")) return;
    ar >> a;
    if (schema >= 2) ar >> b;
    if (schema >= 3) ar >> c;
  }
};

TEST(StoredRecordSchema, LenientReadConsumesOnlyTheWord) {
  Sample s;
  s.a = 9;
  // Schema 4 is above the accepted 3, so the load stops at offset 2 and a keeps its 9. The second
  // input has schema 1, which carries only a, so it ends at offset 4.
  const StoredBytes bytes = {0x04, 0x00, 0x01, 0x00, 0x02, 0x00};
  EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { s.Serialize(ar); }), 2);
  EXPECT_EQ(s.a, 9);
  const StoredBytes old = {0x01, 0x00, 0x05, 0x00};
  EXPECT_EQ(LoadFromBytes(old, [&](CArchive& ar) { s.Serialize(ar); }), 4);
  EXPECT_EQ(s.a, 5);
}

TEST(StoredRecordSchema, StrictReadNamesClassFieldAndOffset) {
  Sample s;
  // The record starts 2 bytes into the stream, after a leading word.
  const StoredBytes bytes = {0xAA, 0xBB, 0x00, 0x00, 0x01, 0x00};
  try {
    LoadFromBytes(
        bytes,
        [&](CArchive& ar) {
          // Set inside the callback because LoadFromBytes creates the archive itself.
          ar.m_strFileName = "sample.dev";
          WORD lead = 0;
          ar >> lead;
          s.Serialize(ar);
        },
        TRUE);
    FAIL() << "schema 0 was accepted";
  } catch (CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
    // The offset of the schema word, not the position after it, which would be 4.
    EXPECT_EQ(e.m_nOffset, 2);
    EXPECT_STREQ(e.GetErrorText(), "Unsupported schema in CSample schema (in sample.dev) at offset 2.");
  }
}

TEST(StoredRecordSchema, StrictModeEndsWithItsScope) {
  // Schema 9 is outside 1 to 3, so the Serialize call below would throw if the archive were still
  // strict.
  StoredBytes bytes = {0x09, 0x00};
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  {
    CStrictArchiveScope strict(ar);
    EXPECT_TRUE(IsStrictArchive(ar));
  }
  EXPECT_FALSE(IsStrictArchive(ar));
  Sample s;
  s.Serialize(ar);  // lenient again: no throw
  ar.Abort();
}

TEST(StoredRecordReaders, WordArraysAndTextsRoundTrip) {
  const std::vector<WORD> words = {0, 1, 0xFFFF, 434};
  // The space after E9 also ends the hex escape; a hex digit there would become part of it.
  CString wide = "Cam\xE9 1";
  CString text32 = "Frame A";
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) {
    WriteWordArray(ar, words);
    WriteWideText(ar, wide);
    WriteText32(ar, text32);
  });
  // The hand-written forms: i32 count + words; w16 n + sign-extended words.
  ASSERT_GE(bytes.size(), 14u);
  EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 4), (std::vector<BYTE>{4, 0, 0, 0}));
  // Offset 12 is the 4-byte count plus four 2-byte words. After the 2-byte length, the fourth
  // character starts at 12 + 2 + 3 * 2 = 20.
  EXPECT_EQ(bytes[12], 6);           // w16 6 characters
  EXPECT_EQ(bytes[12 + 2 + 3 * 2], 0xE9);
  EXPECT_EQ(bytes[12 + 2 + 3 * 2 + 1], 0xFF);  // 0xE9 sign-extended

  std::vector<WORD> wordsBack;
  CString wideBack, textBack;
  LoadFromBytes(bytes, [&](CArchive& ar) {
    ReadWordArray(ar, wordsBack, 256, "CSample", "port map");
    ReadWideText(ar, wideBack, 19, "CSample", "name");
    ReadText32(ar, textBack, 20, "CSample", "name");
  });
  EXPECT_EQ(wordsBack, words);
  EXPECT_STREQ(wideBack, wide);
  EXPECT_STREQ(textBack, text32);
}

TEST(StoredRecordReaders, LongTextsAreReadWholeAndCut) {
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) {
    WriteWideText(ar, "ABCDEFGHIJ");
    WriteText32(ar, "0123456789");
    ar << CString("abcdefghij");
    ar << WORD(0x1234);
  });
  CString a, b, c;
  // Room for four characters and the terminator, so "abcdefghij" comes back as "abcd".
  char field[5];
  WORD tail = 0;
  const LONGLONG end = LoadFromBytes(bytes, [&](CArchive& ar) {
    ReadWideText(ar, a, 4, "CSample", "name");
    ReadText32(ar, b, 3, "CSample", "name");
    ReadStringField(ar, field, sizeof field);
    ar >> tail;
  });
  EXPECT_EQ(end, static_cast<LONGLONG>(bytes.size()));
  EXPECT_STREQ(a, "ABCD");
  EXPECT_STREQ(b, "012");
  EXPECT_STREQ(field, "abcd");
  // The marker reads correctly only if each cut text was consumed to its full stored length.
  EXPECT_EQ(tail, 0x1234);
}

TEST(StoredRecordReaders, FixedByteArraysArePaddedOrCut) {
  const BYTE stored[6] = {1, 2, 3, 4, 5, 6};
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) {
    WriteFixedBytes(ar, stored, 2);
    WriteFixedBytes(ar, stored, 6);
    ar << WORD(7);
  });
  BYTE shortOne[4], longOne[4];
  WORD tail = 0;
  LoadFromBytes(bytes, [&](CArchive& ar) {
    // Two stored bytes for a field of four: the rest takes the fill value 0xEE. The next array
    // stores six, of which the last two are dropped.
    ReadFixedBytes(ar, shortOne, 4, 0xEE);
    ReadFixedBytes(ar, longOne, 4, 0xEE);
    ar >> tail;
  });
  EXPECT_EQ(std::vector<BYTE>(shortOne, shortOne + 4), (std::vector<BYTE>{1, 2, 0xEE, 0xEE}));
  EXPECT_EQ(std::vector<BYTE>(longOne, longOne + 4), (std::vector<BYTE>{1, 2, 3, 4}));
  EXPECT_EQ(tail, 7);
}

// Damaged inputs give the documented errors and never read past the data.
TEST(StoredRecordReaders, DamagedInputs) {
  // cause is the exception code the read must raise; what labels the case in failure messages.
  struct Case {
    const char* what;
    StoredBytes bytes;
    std::function<void(CArchive&)> read;
    int cause;
  };
  std::vector<WORD> words;
  CString text;
  // The cases separate the two checks on a count. In the first, the limit equals the count
  // 0x7FFFFFFF, so only the shortage of bytes can refuse it: endOfFile. In the second, 0x0101 is
  // 257, one above the room of 256: badIndex. The wide text claims 16 characters, or 32 bytes,
  // with 2 left, and the 16-bit count is 41 against a limit of 40.
  const Case cases[] = {
      {"word-array count 0x7FFFFFFF", {0xFF, 0xFF, 0xFF, 0x7F, 1, 0},
       [&](CArchive& ar) { ReadWordArray(ar, words, 0x7FFFFFFF, "CSample", "map"); }, CArchiveException::endOfFile},
      {"word-array count above the room", {0x01, 0x01, 0, 0, 1, 0},
       [&](CArchive& ar) { ReadWordArray(ar, words, 256, "CSample", "map"); }, CArchiveException::badIndex},
      {"negative word-array count", {0xFF, 0xFF, 0xFF, 0xFF},
       [&](CArchive& ar) { ReadWordArray(ar, words, 256, "CSample", "map"); }, CArchiveException::badIndex},
      {"wide text longer than the file", {0x10, 0x00, 'A', 0},
       [&](CArchive& ar) { ReadWideText(ar, text, 19, "CSample", "name"); }, CArchiveException::endOfFile},
      {"32-bit text longer than the file", {0x00, 0x00, 0x00, 0x40, 'A'},
       [&](CArchive& ar) { ReadText32(ar, text, 20, "CSample", "name"); }, CArchiveException::endOfFile},
      {"string longer than the file", {0xFF, 0xFE, 0xFF, 'A'}, [&](CArchive& ar) { ReadStringCut(ar, text, 20); },
       CArchiveException::endOfFile},
      {"byte array longer than the file", {0x20, 0x00, 1, 2}, [&](CArchive& ar) {
         BYTE b[32];
         ReadFixedBytes(ar, b, sizeof b, 0);
       }, CArchiveException::endOfFile},
      {"16-bit count above the room", {0x29, 0x00}, [&](CArchive& ar) { ReadCount16(ar, 40, "CSample", "count"); },
       CArchiveException::badIndex},
  };
  for (const Case& c : cases) {
    try {
      LoadFromBytes(c.bytes, c.read, TRUE);
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (CArchiveException& e) {
      EXPECT_EQ(e.m_cause, c.cause) << c.what << ": " << e.GetErrorText().GetString();
    }
  }
}

TEST(StoredRecordRoundTrip, TheTestUtilityComparesStoredBytes) {
  Sample s;
  s.a = 1;
  s.b = 0xFFFF;
  s.c = 3;
  EXPECT_TRUE(StoredRoundTrip(s));

  // A record whose load does not read what its store wrote is caught.
  struct Lossy {
    // Stores the word twice, 4 bytes, but loads it once. StoredRoundTrip must notice that the load
    // reached 2 of 4, although nothing was thrown.
    WORD v = 5;
    void Serialize(CArchive& ar) {
      if (ar.IsStoring()) {
        ar << v << v;
      } else {
        ar >> v;
      }
    }
  } lossy;
  EXPECT_FALSE(StoredRoundTrip(lossy));
}

TEST(StoredRecordFiles, ReadAndWriteWholeFiles) {
  const std::string dir = testenv::MakeTempDir("stored");
  const std::string path = dir + "/sample.dat";
  Sample s;
  s.a = 4;
  s.b = 5;
  s.c = 6;
  ASSERT_EQ(WriteStoredFile(path.c_str(), [&](CArchive& ar) { s.Serialize(ar); }), kStoredFileOk);
  Sample back;
  EXPECT_EQ(ReadStoredFile(path.c_str(), [&](CArchive& ar) { back.Serialize(ar); }, 1024), kStoredFileOk);
  EXPECT_EQ(back.c, 6);
  // The file holds 8 bytes, so a limit of 4 refuses it before any record is read.
  EXPECT_EQ(ReadStoredFile(path.c_str(), [&](CArchive& ar) { back.Serialize(ar); }, 4), kStoredFileTooLarge);
  EXPECT_EQ(ReadStoredFile((dir + "/missing.dat").c_str(), [&](CArchive&) {}, 1024), kStoredFileOpenFailed);

  // Strict mode: a bad schema is an error naming the file.
  const StoredBytes bad = {0x09, 0x00};
  // Replaces the good file with a bare schema word 9, which Sample refuses.
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bad.data(), 1, bad.size(), f);
  std::fclose(f);
  CString error;
  EXPECT_EQ(ReadStoredFile(path.c_str(), [&](CArchive& ar) { back.Serialize(ar); }, 1024, &error),
            kStoredFileDamaged);
  EXPECT_NE(error.Find("CSample"), -1);
  // ReadStoredFile passes the path on as the archive's name, which is how the file name gets into
  // the text.
  EXPECT_NE(error.Find("sample.dat"), -1);
  // The directory does not exist, so storing succeeds in memory and the write to disk fails.
  EXPECT_EQ(WriteStoredFile((dir + "/no/such/dir/x.dat").c_str(), [&](CArchive& ar) { s.Serialize(ar); }),
            kStoredFileOpenFailed);
}

}  // namespace
