// Error records and their list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/link/NX_ErrorList.h"

namespace {

// Checks that the error list owns the records added to it, counting destructor runs in a shared
// counter, and that message copying never truncates.
int g_deleted = 0;

// A record class as the panel checks make them.
class TestError : public CNX_Error {
 public:
  explicit TestError(const char* pszMessage) : m_message(pszMessage) {}
  ~TestError() override { ++g_deleted; }
  void GetErrorText(char* pBuffer, int nBufferSize) const override { CopyMessage(m_message, pBuffer, nBufferSize); }

 private:
  CString m_message;
};

TEST(ErrorList, IndexesOutsideTheListChangeNothing) {
  // Every TestError destructor adds to the counter, including the stack record in the other test,
  // so it starts from zero here.
  g_deleted = 0;
  CNX_ErrorList list;
  list.DeleteAll();
  EXPECT_EQ(list.GetCount(), 0);
  list.AddError(new TestError("first"));
  list.AddError(new TestError("second"));
  for (int index : {-1, 2}) {
    EXPECT_EQ(list.GetAt(index), nullptr) << index;
    list.RemoveAt(index);
    EXPECT_EQ(list.GetCount(), 2) << index;
  }
  EXPECT_EQ(g_deleted, 0);
  // Removing index 0 deletes "first" and moves "second" down to index 0.
  list.RemoveAt(0);
  EXPECT_EQ(g_deleted, 1);
  char text[32] = {};
  list.GetAt(0)->GetErrorText(text, sizeof text);
  EXPECT_STREQ(text, "second");
  list.DeleteAll();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(g_deleted, 2);
}

TEST(ErrorList, MessagesAreCopiedWholeOrNotAtAll) {
  char buffer[8];
  std::strcpy(buffer, "keep");
  CNX_Error().GetErrorText(buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "keep");
  TestError error("1234567");
  error.GetErrorText(buffer, 8);
  EXPECT_STREQ(buffer, "1234567");
  // Seven characters and the terminator need 8 bytes; with 7 the result is an empty string, not
  // "123456".
  error.GetErrorText(buffer, 7);
  EXPECT_STREQ(buffer, "");
}

}  // namespace
