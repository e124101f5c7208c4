// The device file store: uploads stored only when size and CRC agree,
// fetches in packets of at most 62 characters, CRC checks, and each fault.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "comms/Crc16.h"
#include "platform/testing/TestEnv.h"
#include "tools/routersim/FileStore.h"

using routersim::CFileStore;

namespace {

// A file that can't be opened reads as an empty string, so a comparison with "" holds both for a
// missing file and for an empty one.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Hex(const std::string& bytes) {
  std::string out;
  char two[3];
  // The unsigned type matters: where char is signed, byte 80 would widen to FFFFFF80 and the
  // three-byte buffer would cut that to "FF".
  for (unsigned char b : bytes) {
    std::snprintf(two, sizeof two, "%2.2X", b);
    out += two;
  }
  return out;
}

// The CRC goes out in uppercase hex without leading zeros, so a CRC of 00AB is sent as "AB"; the
// mask keeps the low 16 bits.
std::string CrcText(const std::string& bytes) {
  CCrc16 crc;
  char text[8];
  std::snprintf(text, sizeof text, "%X", crc.UpdateBuffer(bytes.data(), bytes.size()) & 0xFFFF);
  return text;
}

class FileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = testenv::MakeTempDir("store");
    store.SetRoot(root);
  }
  // Handle must return true even for a line that gets no answer, so silence shows up as an empty
  // list and not as a failed call.
  std::vector<std::string> Send(const std::string& body) {
    std::vector<std::string> replies;
    std::string verdict;
    EXPECT_TRUE(store.Handle(body, replies, verdict)) << body;
    return replies;
  }
  // Writes straight into device 5's folder, past the upload protocol. mkdir makes one level at a
  // time, hence two calls, and a folder that already exists is accepted.
  void Put(const std::string& name, const std::string& bytes) {
    const std::string dir = root + "/5/devfs:";
    ASSERT_EQ(::mkdir((root + "/5").c_str(), 0755) == 0 || errno == EEXIST, true);
    ASSERT_EQ(::mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST, true);
    std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
  }
  std::string root;
  CFileStore store;
};

TEST_F(FileStoreTest, UploadIsStoredOnlyWhenSizeAndCrcAgree) {
  // The explicit length keeps the zero byte; without it the string would end after "a".
  const std::string bytes("a\0\xFFz", 4);
  struct Row {
    std::string crc;
    int sizeDelta;
    bool stored;
  } rows[] = {{CrcText(bytes), 0, true}, {"1", 0, false}, {CrcText(bytes), 1, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.crc + " " + std::to_string(r.sizeDelta));
    // Removes what the first row stored; otherwise the refused rows would read back the old bytes
    // and fail.
    std::remove((root + "/5/devfs:/a.bin").c_str());
    const auto open = Send("J+0,5,?,0," + std::to_string(4 + r.sizeDelta) + ",2,devfs:/a.bin");
    ASSERT_EQ(open.size(), 1u);
    ASSERT_EQ(open[0].rfind("J+0,5,!,0,1,", 0), 0u) << open[0];
    // The accepting prefix "J+0,5,!,0,1," is 12 characters long, and the rest of the reply is the
    // handle that the later lines must carry.
    const std::string h = open[0].substr(12);
    // The 4 counts hex characters, not bytes: two bytes make four. Sending the content in two
    // packets also checks that the second is appended to the first.
    EXPECT_TRUE(Send("J+0,5,:,2,4," + h + "," + Hex(bytes.substr(0, 2))).empty());
    EXPECT_TRUE(Send("J+0,5,:,2,4," + h + "," + Hex(bytes.substr(2))).empty());
    EXPECT_TRUE(Send("J+0,5,:,4,0," + h + ",12-01-26,10:00:00").empty());
    const auto crc = Send("J+0,5,?,1," + r.crc + "," + h + ",0");
    EXPECT_EQ(crc, std::vector<std::string>{"J+0,5,!,1," + std::string(r.stored ? "1," : "0,") + h});
    EXPECT_EQ(ReadAll(root + "/5/devfs:/a.bin"), r.stored ? bytes : "");
  }
}

TEST_F(FileStoreTest, FetchSendsPacketsOfAtMost62Characters) {
  std::string bytes;
  // The products pass 255 from i = 37 on and wrap (259 becomes 3), so the content has a zero byte
  // and bytes above 7F.
  for (int i = 0; i < 40; ++i) bytes += static_cast<char>(i * 7);
  Put("n.txt", bytes);
  // Sizes in replies are hexadecimal: 40 bytes are reported as 28.
  EXPECT_EQ(Send("J-1,5,?,9,0,1,devfs:/n.txt\r"), std::vector<std::string>{"J-1,5,!,9,1,28"});
  const auto fetch = Send("J-1,5,?,8,0,2,devfs:/n.txt\r");
  ASSERT_EQ(fetch.size(), 4u);
  const std::string h = fetch[0].substr(std::string("J-1,5,!,8,1,").size());
  // A full packet holds 31 bytes, which are 62 characters or 3E; the remaining 9 bytes make 18
  // characters, or 12 in hex.
  EXPECT_EQ(fetch[1], "J-1,5,:,2,3E," + h + "," + Hex(bytes.substr(0, 31)));
  EXPECT_EQ(fetch[2], "J-1,5,:,2,12," + h + "," + Hex(bytes.substr(31)));
  EXPECT_EQ(fetch[3], "J-1,5,:,8,0," + h);
  EXPECT_EQ(Send("J-1,5,?,1," + CrcText(bytes) + "," + h + ",devfs:/n.txt\r"),
            std::vector<std::string>{"J-1,5,!,1,1," + h});
  EXPECT_EQ(Send("J-1,5,?,1,0,0,devfs:/n.txt\r"), std::vector<std::string>{"J-1,5,!,1,0,5"});
  EXPECT_EQ(Send("J-1,5,?,9,0,1,devfs:/none.txt\r"), std::vector<std::string>{"J-1,5,!,9,0,2"});
  // A volume's file without a slash is the file in the volume's folder.
  ASSERT_EQ(::mkdir((root + "/5/sfs:").c_str(), 0755), 0);
  std::ofstream(root + "/5/sfs:/snapshot.xml", std::ios::binary) << "snap";
  EXPECT_EQ(Send("J-1,5,?,9,0,1,sfs:snapshot.xml\r"), std::vector<std::string>{"J-1,5,!,9,1,4"});
  // Names that climb with "..", start at the root or hold a backslash get the same code 2 as the
  // file that does not exist.
  for (const char* name : {"../x", "/etc/passwd", "a/../../x", "a\\b"})
    EXPECT_EQ(Send(std::string("J-1,5,?,9,0,1,") + name + "\r"), std::vector<std::string>{"J-1,5,!,9,0,2"}) << name;
}

TEST_F(FileStoreTest, FaultsSpoilWhatTheySay) {
  Put("f.txt", "ABC");
  const std::string good = Hex("ABC");  // "414243"
  // In the expected fetch lines H stands for the handle the store gives out and H+1 for the one
  // after it; both are filled in below, since the number differs from row to row.
  struct Row {
    const char* fault;
    std::vector<std::string> size, fetch;
  } rows[] = {
      {"refuse 7", {"J-0,5,!,9,0,7"}, {"J-0,5,!,8,0,7"}},
      {"silent", {}, {}},
      {"overrun", {"J-0,5,!,9,1,2"}, {"J-0,5,!,8,1,H", "J-0,5,:,2,6,H," + good, "J-0,5,:,8,0,H"}},
      {"handle", {"J-0,5,!,9,1,3"}, {"J-0,5,!,8,1,H", "J-0,5,:,2,6,H+1," + good, "J-0,5,:,8,0,H"}},
      {"odd", {"J-0,5,!,9,1,3"}, {"J-0,5,!,8,1,H", "J-0,5,:,2,5,H,41424", "J-0,5,:,8,0,H"}},
      {"nonhex", {"J-0,5,!,9,1,3"}, {"J-0,5,!,8,1,H", "J-0,5,:,2,6,H,G14243", "J-0,5,:,8,0,H"}},
      {"count", {"J-0,5,!,9,1,3"}, {"J-0,5,!,8,1,H", "J-0,5,:,2,8,H," + good, "J-0,5,:,8,0,H"}},
  };
  // Handles count up from 1, and only a fetch that opens uses one up. The refused and silent rows
  // take none, so "overrun" gets 1 and "handle" gets 2, with 3 in its data packet.
  int next = 1;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.fault);
    ASSERT_TRUE(store.AddLine(std::string("store 5 ") + r.fault));
    EXPECT_EQ(Send("J-0,5,?,9,0,1,devfs:/f.txt\r"), r.size);
    auto fetch = Send("J-0,5,?,8,0,2,devfs:/f.txt\r");
    std::vector<std::string> expected;
    for (std::string line : r.fetch) {
      // The match must end at a comma or at the end of the line, so a plain H is not taken out of
      // "H+1".
      for (auto [from, to] : {std::pair<std::string, int>{"H+1", next + 1}, {"H", next}})
        if (auto at = line.find("," + from); at != std::string::npos &&
            (at + 1 + from.size() == line.size() || line[at + 1 + from.size()] == ','))
          line.replace(at + 1, from.size(), std::to_string(to));
      expected.push_back(line);
    }
    // The silent row expects no lines at all, so emptiness is tested before the first line is
    // looked at.
    if (!expected.empty() && expected[0].find(",!,8,1,") != std::string::npos) ++next;
    EXPECT_EQ(fetch, expected);
  }
  // Uploads: refused with the code, silence, and a CRC reply of status 0.
  ASSERT_TRUE(store.AddLine("store 5 refuse 12"));
  EXPECT_EQ(Send("J+0,5,?,0,3,2,devfs:/g.txt"), std::vector<std::string>{"J+0,5,!,0,0,12"});
  ASSERT_TRUE(store.AddLine("store 5 silent"));
  EXPECT_TRUE(Send("J+0,5,?,0,3,2,devfs:/g.txt").empty());
  // With this fault the upload opens as usual and both data and CRC are right, yet the check
  // answers status 0 and g.txt reads back empty.
  ASSERT_TRUE(store.AddLine("store 5 badcrc"));
  const auto open = Send("J+0,5,?,0,3,2,devfs:/g.txt");
  ASSERT_EQ(open.size(), 1u);
  const std::string h = open[0].substr(12);
  Send("J+0,5,:,2,6," + h + "," + good);
  EXPECT_EQ(Send("J+0,5,?,1," + CrcText("ABC") + "," + h + ",0"), std::vector<std::string>{"J+0,5,!,1,0," + h});
  EXPECT_EQ(ReadAll(root + "/5/devfs:/g.txt"), "");
  // In turn: an unknown fault, a refusal without its code, a device id that is no number, and a
  // wrong keyword.
  for (const char* bad : {"store 5 loud", "store 5 refuse", "store x none", "stor 5 none"})
    EXPECT_FALSE(store.AddLine(bad)) << bad;
}

}  // namespace
