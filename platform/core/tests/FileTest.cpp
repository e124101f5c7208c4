// CFile over descriptors and CMemFile over memory blocks: open modes and
// their failures, sharing locks, positioning and growth.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/Profile.h"
#include "platform/testing/FifoGuard.h"
#include "platform/testing/TestEnv.h"

namespace {

// Asks for a temporary folder on each call, so a test keeps the returned path and reuses it
// instead of calling again.
CString TempPath(const char* name) { return CString(testenv::MakeTempDir("file").c_str()) + "/" + name; }

// Open reports failure by returning FALSE and filling the record passed in, while the constructor
// throws the same kind of record. Both ways are checked.
TEST(FileTest, OpenFailuresFillTheExceptionRecord) {
  const CString dir = testenv::MakeTempDir("open").c_str();
  struct Case {
    const char* what;
    CString path;
    UINT flags;
    int cause;
  } cases[] = {
      {"missing file", dir + "/none.dat", CFile::modeRead, CFileException::fileNotFound},
      {"missing folder", dir + "/no/such.dat", CFile::modeCreate | CFile::modeWrite, CFileException::fileNotFound},
      {"a folder", dir, CFile::modeRead, CFileException::accessDenied},
      {"empty name", "", CFile::modeRead, CFileException::fileNotFound},
  };
  for (const auto& c : cases) {
    // A new file and record for each case, so no cause or name is carried over from the case
    // before.
    CFile f;
    CFileException e;
    EXPECT_FALSE(f.Open(c.path, c.flags, &e)) << c.what;
    EXPECT_EQ(e.m_cause, c.cause) << c.what;
    EXPECT_STREQ(e.m_strFileName, c.path) << c.what;
    EXPECT_FALSE(f.IsOpen());
  }
  try {
    CFile f(dir + "/none.dat", CFile::modeRead);
    // Reached only when the constructor did not throw.
    ADD_FAILURE();
  } catch (CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    EXPECT_NE(std::string(e.what()).find("none.dat"), std::string::npos);
  }
}

// What stands where a file belongs but is none (a FIFO that no program
// writes, a device, a folder) is refused at its open, naming it, by every
// way the suite reads or writes a file.
TEST(FileTest, AFifoADeviceOrAFolderIsRefusedAtOnceByName) {
  const std::string dir = testenv::MakeTempDir("kinds");
  const std::string fifo = dir + "/demo.dev";
  // Must outlive the opens below, because it is asked at the end whether one of them waited. A
  // plain open of a FIFO for reading blocks until a writer appears, which would hang the test.
  testenv::FifoGuard guard(fifo);
  ASSERT_TRUE(guard.Made());
  struct Case {
    std::string path;
    int cause;
    std::string message;
  } cases[] = {
      {fifo, CFileException::notRegularFile, "Not a regular file: " + fifo + "."},
      {"/dev/zero", CFileException::notRegularFile, "Not a regular file: /dev/zero."},
      {dir, CFileException::accessDenied, "Access denied: " + dir + ". (Is a directory)"},
  };
  for (const auto& c : cases) {
    // The explicit UINT gives both list elements one type, which the loop over a braced list
    // needs.
    for (const UINT flags : {UINT{CFile::modeRead}, UINT{CFile::modeCreate | CFile::modeWrite}}) {
      SCOPED_TRACE(c.path + (flags == CFile::modeRead ? " read" : " written"));
      CFile f;
      CFileException e;
      EXPECT_FALSE(f.Open(c.path.c_str(), flags, &e));
      EXPECT_EQ(e.m_cause, c.cause);
      char text[512] = "";
      EXPECT_TRUE(e.GetErrorMessage(text, sizeof text));
      EXPECT_EQ(std::string(text), c.message);
    }
    for (const char* mode : {"rb", "wb", "r+b"}) {
      SCOPED_TRACE(c.path + " " + mode);
      // Cleared first so that the value checked below comes from this open and not from an earlier
      // call.
      errno = 0;
      std::FILE* stream = OpenRegularStream(c.path.c_str(), mode);
      EXPECT_EQ(stream, nullptr);
      if (stream) std::fclose(stream);
      // Streams have no exception record, so errno carries the reason: EINVAL for the FIFO and the
      // device, EISDIR for the folder.
      EXPECT_EQ(errno, c.cause == CFileException::notRegularFile ? EINVAL : EISDIR);
    }
    SCOPED_TRACE(c.path + " as a profile");
    char value[64] = "";
    // An unreadable profile acts like a missing key: the default "none" is copied and its length,
    // 4, returned.
    EXPECT_EQ(GetPrivateProfileString("Panel", "PanelStyle", "none", value, sizeof value, c.path.c_str()), 4u);
    EXPECT_STREQ(value, "none");
    EXPECT_FALSE(WritePrivateProfileString("Panel", "PanelStyle", "1", c.path.c_str()));
  }
  EXPECT_FALSE(guard.Waited()) << "an open waited for the FIFO's other end";
  struct stat st {};
  ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
  // Writing a profile by renaming a new file over the old one would leave a regular file here, so
  // the type is checked after all the write attempts.
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO was replaced";
}

TEST(FileTest, ReadWriteSeekLengthAndNames) {
  const CString path = TempPath("data.da4");
  CFile f(path, CFile::modeCreate | CFile::modeReadWrite);
  EXPECT_STREQ(f.GetFileName(), "data.da4");
  EXPECT_STREQ(f.GetFileTitle(), "data");
  EXPECT_STREQ(f.GetFilePath(), path);
  f.Write("0123456789", 10);
  EXPECT_EQ(f.GetLength(), 10u);
  // Four back from the end of 10 bytes is position 6. The read then asks for 16 bytes and gets the
  // 4 that remain; the zeroed buffer supplies the terminator for the string comparison.
  EXPECT_EQ(f.Seek(-4, CFile::end), 6u);
  char buf[16] = {};
  EXPECT_EQ(f.Read(buf, sizeof buf), 4u);
  EXPECT_STREQ(buf, "6789");
  // At the end of the file a read returns 0 and does not throw.
  EXPECT_EQ(f.Read(buf, 4), 0u);
  f.SeekToBegin();
  EXPECT_EQ(f.Seek(2, CFile::current), 2u);
  EXPECT_EQ(f.GetPosition(), 2u);
  f.SetLength(3);
  EXPECT_EQ(f.SeekToEnd(), 3u);
  // A target before the start of the file is an error, not a move to 0.
  EXPECT_THROW(f.Seek(-10, CFile::begin), CFileException);
  f.Flush();
  f.Close();
  EXPECT_FALSE(f.IsOpen());

  // modeNoTruncate keeps the contents; modeCreate alone empties the file.
  {
    // The 3 bytes are what SetLength left above. Each reopening has its own block so that the file
    // is closed again before the next step.
    CFile g(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
    EXPECT_EQ(g.GetLength(), 3u);
  }
  {
    CFile g(path, CFile::modeCreate | CFile::modeWrite);
    EXPECT_EQ(g.GetLength(), 0u);
  }
  const CString other = path + ".bak";
  CFile::Rename(path, other);
  struct stat st;
  EXPECT_NE(::stat(path, &st), 0);
  CFile::Remove(other);
  EXPECT_NE(::stat(other, &st), 0);
  try {
    CFile::Remove(other);
    ADD_FAILURE();
  } catch (CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
  }
}

// In the table shareExclusive conflicts with every mode except shareCompat, whichever of the two
// opens comes first. A refusal must be reported as sharingViolation.
TEST(FileTest, SharingModesRefuseConflictingOpens) {
  const CString path = TempPath("shared.bin");
  {
    // Closed at the end of its block, so this handle plays no part in the cases below.
    CFile make(path, CFile::modeCreate | CFile::modeWrite);
    make.Write("keep", 4);
  }
  struct Case {
    UINT first;
    UINT second;
    bool secondOpens;
  } cases[] = {
      {CFile::shareExclusive, CFile::shareDenyNone, false},
      {CFile::shareExclusive, CFile::shareDenyWrite, false},
      {CFile::shareExclusive, CFile::shareExclusive, false},
      {CFile::shareExclusive, CFile::shareCompat, true},
      {CFile::shareDenyWrite, CFile::shareDenyNone, true},
      {CFile::shareDenyWrite, CFile::shareExclusive, false},
      {CFile::shareDenyNone, CFile::shareExclusive, false},
      {CFile::shareCompat, CFile::shareExclusive, true},
  };
  for (const auto& c : cases) {
    CFile a;
    ASSERT_TRUE(a.Open(path, CFile::modeRead | c.first));
    CFile b;
    CFileException e;
    // A refused create must not empty the file it could not share.
    EXPECT_EQ(bool(b.Open(path, CFile::modeCreate | CFile::modeWrite | c.second, &e)), c.secondOpens);
    if (!c.secondOpens) {
      EXPECT_EQ(e.m_cause, CFileException::sharingViolation);
      // Still 4 bytes although the refused open asked for modeCreate: emptying the file has to
      // wait until sharing is granted.
      EXPECT_EQ(a.GetLength(), 4u);
    } else {
      // An open that succeeded has emptied the file, so "keep" is written back for the next case.
      // This happens while the first handle is still open, hence no share flag here.
      b.Close();
      CFile fix(path, CFile::modeWrite);
      fix.Write("keep", 4);
    }
  }
}

TEST(MemFileTest, GrowsSeeksPastEndAndDetaches) {
  CMemFile m(16);
  m.Write("abc", 3);
  // Seeking past the end is allowed. Writing 'z' at 6 makes the length 7, and the skipped bytes 3
  // to 5 read as zero; memcmp is used because a string comparison would stop at the first of them.
  m.Seek(6, CFile::begin);
  m.Write("z", 1);
  EXPECT_EQ(m.GetLength(), 7u);
  EXPECT_EQ(0, std::memcmp(m.GetData(), "abc\0\0\0z", 7));
  std::string big(5000, 'q');
  // Continues at position 7, so 5000 more bytes give 5007.
  m.Write(big.data(), static_cast<UINT>(big.size()));
  EXPECT_EQ(m.GetLength(), 5007u);
  m.SeekToBegin();
  char buf[4] = {};
  EXPECT_EQ(m.Read(buf, 3), 3u);
  EXPECT_STREQ(buf, "abc");
  EXPECT_THROW(m.Seek(-1, CFile::begin), CFileException);
  m.SetLength(2);
  // The position was 3 after the read; cutting the length to 2 pulls it back to the new end.
  EXPECT_EQ(m.GetPosition(), 2u);
  // Detach hands the block to the caller, who must release it with free, and leaves the file
  // empty.
  BYTE* p = m.Detach();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[1], 'b');
  std::free(p);
  EXPECT_EQ(m.GetLength(), 0u);
}

TEST(MemFileTest, AttachedBlockIsFixedOrGrowsIntoItsOwn) {
  BYTE block[4] = {'w', 'x', 'y', 'z'};
  {
    // Without a growth size the block's 4 bytes count as content and as the limit. "12" fills
    // positions 2 and 3 in the caller's own array, and one byte more throws.
    CMemFile fixed(block, sizeof block);
    EXPECT_EQ(fixed.GetLength(), 4u);
    fixed.Seek(2, CFile::begin);
    fixed.Write("12", 2);
    EXPECT_THROW(fixed.Write("3", 1), CMemoryException);
    EXPECT_EQ(block[3], '2');
  }
  {
    CMemFile growing;
    // With a growth size the block is only room to write in, so the length starts at 0. Six bytes
    // do not fit in 4, and as the array lies on the stack it cannot be reallocated: the data moves
    // to a new block.
    growing.Attach(block, sizeof block, 8);
    EXPECT_EQ(growing.GetLength(), 0u);
    growing.Write("abcdef", 6);  // outgrows the block: moves to its own
    EXPECT_EQ(growing.GetLength(), 6u);
    EXPECT_NE(growing.GetData(), block);
    EXPECT_EQ(0, std::memcmp(growing.GetData(), "abcdef", 6));
  }
}

}  // namespace
