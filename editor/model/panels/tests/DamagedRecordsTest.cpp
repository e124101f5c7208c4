// Damaged inputs of the stored records of this issue, one table: each gives
// its documented error in strict mode, and nothing reads past the data
// (the sanitizer build checks that).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/model/devices/ParameterManager.h"
#include "editor/model/panels/NX_ButtonColor.h"
#include "editor/model/panels/NX_CommandList.h"
#include "editor/model/panels/NX_DownloadNameManager.h"
#include "editor/model/panels/NX_SortedNamesManager.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

// The readers run in strict mode, so a bad count, ID or schema has to raise an exception. Each row
// holds the stored bytes, the reader, the expected cause and a part of the message naming the
// field.
TEST(DamagedRecords, EachGivesItsDocumentedError) {
  struct Case {
    const char* what;
    StoredBytes bytes;
    std::function<void(CArchive&)> read;
    int cause;
    const char* names;  // a part of the error text
  };
  // The readers capture these objects by reference, so they are declared before the table and live
  // until the loop has ended.
  std::vector<WORD> words;
  CString text;
  CNX_ButtonColor colors;
  CNX_DownloadNameManager names;
  CNX_SortedNamesManager sorted;
  CNX_CommandList commands;
  CParameterManager parameters;
  // Schema 1, one entry, then the ID bytes 0x38 0x18, low byte first: 0x1838 is 6200. The padding
  // to a full 25-byte entry rules out the end of the file as the cause, leaving only the ID to
  // reject.
  StoredBytes nms6200 = {1, 0, 1, 0, 1, 0, 0x38, 0x18, 'A'};
  nms6200.resize(4 + 25, 0);
  // Room for all 41 entries of 8 bytes is present, so the count itself must be refused. In the
  // sorted names row, likewise, 0x4E21 is 20001, one above the limit.
  StoredBytes colors41 = {2, 0, 41, 0};
  colors41.resize(4 + 41 * 8 + 2, 0);
  const Case cases[] = {
      {"word-array count 0x7FFFFFFF", {0xFF, 0xFF, 0xFF, 0x7F, 1, 0},
       [&](CArchive& ar) { ReadWordArray(ar, words, 0x7FFFFFFF, "CNX_MatrixSize", "port map"); },
       CArchiveException::endOfFile, ""},
      {"a string longer than the file", {0xFF, 0x00, 0x10, 'A', 'B'}, [&](CArchive& ar) { ar >> text; },
       CArchiveException::endOfFile, ""},
      {"a 32-bit name longer than the file", {0x10, 0, 0, 0, 'A'},
       [&](CArchive& ar) { ReadText32(ar, text, 20, "CNX_Alarm", "name"); }, CArchiveException::endOfFile, ""},
      {".nms ID 6200", nms6200, [&](CArchive& ar) { names.Serialize(ar); }, CArchiveException::badIndex,
       "CNX_CategoryInfo ID"},
      {"41 colours", colors41, [&](CArchive& ar) { colors.Serialize(ar); }, CArchiveException::badIndex,
       "CNX_ButtonColor entry count"},
      {"sorted names count 20001", {1, 0, 0x21, 0x4E, 0, 0}, [&](CArchive& ar) { sorted.Serialize(ar); },
       CArchiveException::badIndex, "CNX_SortedNamesManager count"},
      {"command count beyond the file", {1, 0, 0xFF, 0x7F}, [&](CArchive& ar) { commands.Serialize(ar); },
       CArchiveException::endOfFile, ""},
      {"command list schema 2", {2, 0, 0, 0}, [&](CArchive& ar) { commands.Serialize(ar); },
       CArchiveException::badSchema, "CNX_CommandList schema"},
      {"parameter count beyond the file", {1, 0, 0xFF, 0xFF, 0, 0}, [&](CArchive& ar) { parameters.Serialize(ar); },
       CArchiveException::endOfFile, ""},
  };
  for (const Case& c : cases) {
    try {
      LoadFromBytes(c.bytes, c.read, TRUE);
      // Reached only if the reader raised nothing. The failure is recorded without ending the
      // test, so the remaining rows still run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (CArchiveException& e) {
      EXPECT_EQ(e.m_cause, c.cause) << c.what << ": " << e.GetErrorText().GetString();
      EXPECT_NE(e.GetErrorText().Find(c.names), -1) << c.what << ": " << e.GetErrorText().GetString();
    }
  }
}

}  // namespace
