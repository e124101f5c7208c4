// The file fetch dialog against the engine host and the simulator's file
// store: the requests, the file written byte for byte, the CRC checks of
// modes 1 and 2, the device's refusals, malformed data, silence, and the
// lines that are not for this transfer.
#include <dirent.h>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "editor/link/tests/TraceCapture.h"
#include "editor/comm/transfer/DownloadFileDlg.h"
#include "editor/comm/transfer/tests/DeviceFileFixture.h"
#include "editor/comm/transfer/tests/DialogRecorder.h"
#include "engine/RouterEngine.h"
#include "platform/core/Clock.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using FetchDlg = CDownloadFileDlg;

class FetchFileTest : public DeviceFileTest {
 protected:
  // Runs the dialog to its end. With a recorder, its texts as the dialog's
  // initialisation left them are kept first: a fetch can end before the
  // recorder's first tick.
  INT_PTR Run(FetchDlg& dlg, devicecomm_test::DialogRecorder* rec = nullptr) {
    uitest::ModalScript script(120000);
    script.Dialog(FetchDlg::IDD, [rec](CDialog&) {
      if (rec) rec->Sample();
    });
    return dlg.DoModal();
  }
  // The names in the test's folder that begin with the text.
  std::vector<std::string> LocalNames(const std::string& prefix) const {
    std::vector<std::string> out;
    DIR* d = ::opendir(m_dbDir.c_str());
    while (dirent* e = d ? ::readdir(d) : nullptr)
      if (std::string(e->d_name).rfind(prefix, 0) == 0) out.push_back(e->d_name);
    if (d) ::closedir(d);
    return out;
  }
};

std::string AllBytes(size_t n) {
  std::string bytes;
  for (size_t i = 0; i < n; ++i) bytes += static_cast<char>(i % 256);
  return bytes;
}

TEST_F(FetchFileTest, FetchWritesTheDeviceFileByteIdentical) {
  Start(TcpSettings());
  const std::string bytes = AllBytes(300);  // zero bytes and bytes above 0x7F
  PutDeviceFile(5, "devfs:/snap.bin", bytes);
  PutDeviceFile(5, "cfg/devfs:/snap.bin", "other");
  struct Row {
    int ea;
    const char* folder;
    const char* prefix;
    const char* name;
  } rows[] = {
      {0, "devfs:/", "", "devfs:/snap.bin"},
      {3, "devfs:/", "cfg/", "cfg/devfs:/snap.bin"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string out = DbPath(std::string("snap") + std::to_string(r.ea) + ".bin");
    FetchDlg dlg("/somewhere/snap.bin", r.ea, 5, 0, 0);
    dlg.SetDeviceFolder(r.folder);
    dlg.SetNamePrefix(r.prefix);
    dlg.SetLocalPath(out.c_str());
    devicecomm_test::DialogRecorder rec(dlg, FetchDlg::IDC_DEVICE_FILE);
    EXPECT_EQ(Run(dlg, &rec), IDOK);
    EXPECT_TRUE(rec.Saw("[ID 5]:snap.bin"));
    const std::string expected = r.prefix == std::string() ? bytes : "other";
    EXPECT_EQ(ReadWholeFile(out), expected);
    const std::string head = "J-" + std::to_string(r.ea) + ",5,?,";
    const auto sent = Bodies(head);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], head + "9,0,1," + r.name);
    EXPECT_EQ(sent[1], head + "8,0,2," + r.name);
    EXPECT_EQ(sent[2], head + "1," + CrcHex(expected) + "," + std::to_string(dlg.GetHandle()) + "," + r.name);
    EXPECT_EQ(Framing(head + "9,"), "prefix=1 check=none cr=1");
  }
  // Nothing but the files themselves is left beside them.
  EXPECT_EQ(LocalNames("snap").size(), 2u);
  EXPECT_EQ(GetClientCount(), 1);
}

// Modes 1 and 2 ask for a CRC check and write nothing.
TEST_F(FetchFileTest, CrcChecksConfirmOrReportTheDevice) {
  Start(TcpSettings());
  PutDeviceFile(5, "devfs:/t.txt", "tie lines");
  const std::string same = PutLocalFile("t.txt", "tie lines");
  const std::string other = DbPath("other/t.txt");
  ::mkdir(DbPath("other").c_str(), 0755);
  std::ofstream(other) << "changed";
  struct Row {
    int mode, crc;
    std::string file;
    INT_PTR result;
    size_t requests;
  } rows[] = {
      {1, std::stoi(CrcHex("tie lines"), nullptr, 16), "t.txt", IDOK, 1},
      {1, 0x1234, "t.txt", -5, 1},
      {2, 0, same, IDOK, 1},
      {2, 0, other, -5, 1},
      {2, 0, DbPath("none/t.txt"), FetchDlg::kLocalUnreadable, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file + " " + std::to_string(r.mode));
    const size_t before = Bodies("J-0,5,?,1,").size();
    FetchDlg dlg(r.file.c_str(), 0, 5, r.mode, r.crc);
    dlg.SetDeviceFolder("devfs:/");
    EXPECT_EQ(Run(dlg), r.result);
    const auto sent = Bodies("J-0,5,?,1,");
    ASSERT_EQ(sent.size(), before + r.requests);
    if (r.requests) {
      char crc[8];
      std::snprintf(crc, sizeof crc, "%X", r.crc);
      const std::string sentCrc = r.mode == 1 ? crc : CrcHex(ReadWholeFile(r.file));
      EXPECT_EQ(sent.back(), "J-0,5,?,1," + sentCrc + ",0,devfs:/t.txt");
    }
  }
  EXPECT_TRUE(Bodies("J-0,5,?,9,").empty());
  EXPECT_EQ(ReadWholeFile(same), "tie lines");
  EXPECT_EQ(ReadWholeFile(other), "changed");
}

TEST_F(FetchFileTest, RefusalsAndMalformedDataEndWithoutAFile) {
  Start(TcpSettings());
  PutDeviceFile(5, "devfs:/f.bin", AllBytes(100));
  struct Row {
    const char* fault;
    const char* output;  // null: the test's own
    INT_PTR result;
    const char* logged;
  } rows[] = {
      {"refuse 7", nullptr, -7, nullptr},
      {"refuse 12", nullptr, -12, nullptr},
      {"badcrc", nullptr, -5, nullptr},
      {"handle", nullptr, -5, nullptr},
      {"odd", nullptr, FetchDlg::kMalformed, "not pairs of hexadecimal digits"},
      {"nonhex", nullptr, FetchDlg::kMalformed, "not hexadecimal"},
      {"overrun", nullptr, FetchDlg::kMalformed, "more data than the device announced"},
      {"none", "/nonexistent/f.bin", FetchDlg::kNotWritten, "fetched file not written: /nonexistent/f.bin"},
  };
  TraceCapture trace;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.fault);
    TraceCapture::Lines().clear();
    ASSERT_TRUE(m_sim.Control(std::string("store 5 ") + r.fault));
    const std::string out = r.output ? r.output : DbPath("f.bin");
    FetchDlg dlg("devfs:/f.bin", 0, 5, 0, 0);
    dlg.SetDeviceFolder("devfs:/");
    dlg.SetOutputPath(out.c_str());
    EXPECT_EQ(Run(dlg), r.result);
    EXPECT_TRUE(LocalNames("f.bin").empty()) << testing::PrintToString(LocalNames("f.bin"));
    if (r.logged) {
      EXPECT_TRUE(trace.Said(r.logged)) << testing::PrintToString(TraceCapture::Lines());
    }
  }
  EXPECT_EQ(GetClientCount(), 1);
}

// A data packet whose count field does not match its data is taken all the
// same: the fetch completes with the device's bytes, and the trace says so.
TEST_F(FetchFileTest, AWrongCountFieldIsSaidAndTheFetchCompletes) {
  Start(TcpSettings());
  const std::string bytes = AllBytes(100);
  PutDeviceFile(5, "devfs:/f.bin", bytes);
  TraceCapture trace;
  ASSERT_TRUE(m_sim.Control("store 5 count"));
  const std::string out = DbPath("f.bin");
  FetchDlg dlg("devfs:/f.bin", 0, 5, 0, 0);
  dlg.SetDeviceFolder("devfs:/");
  dlg.SetOutputPath(out.c_str());
  EXPECT_EQ(Run(dlg), IDOK);
  EXPECT_EQ(ReadWholeFile(out), bytes);
  EXPECT_TRUE(trace.Said("file fetch from device 5: a data packet's count")) << testing::PrintToString(TraceCapture::Lines());
}

// The size reply sets the progress range; then the device falls silent and
// the lines that are not this transfer's do not keep the dialog waiting:
// another id, another editor address, another handle, a line too long.
TEST_F(FetchFileTest, SilenceEndsTheFetchWhateverOtherLinesSay) {
  Start(TcpSettings());
  ASSERT_TRUE(m_sim.Control("script J-0,5,?,9,0,1,devfs:/h.txt* => J-0,5,!,9,1,64"));
  ASSERT_TRUE(m_sim.Control("script J-0,5,?,8,0,2,devfs:/h.txt* => J-0,5,!,8,1,7"));
  const std::vector<std::string> others = {
      "J-0,6,!,8,0,9", "J-1,5,!,8,0,9", "J-0,5,:,2,2,8,41", "J-0,5,:,8,0,8",
      "J-0,5,!,8,0,9" + std::string(100, ','),
  };
  FetchDlg dlg("devfs:/h.txt", 0, 5, 0, 0);
  dlg.SetDeviceFolder("devfs:/");
  dlg.SetOutputPath(DbPath("h.txt").c_str());
  int lower = -1, upper = -1;
  size_t said = 0;
  DWORD next = 0;
  devicecomm_test::DialogRecorder rec(dlg, FetchDlg::IDC_STATUS);
  TraceCapture trace;
  // One line of the others every half second of program time, round and
  // round, for thirty seconds: three times what the reply timer runs.
  const DWORD start = GetTickCount();
  rec.onTick = [&](devicecomm_test::DialogRecorder& r) {
    if (r.Last() != "Uploading . . .") return;
    dlg.GetProgressRange(lower, upper);
    if (GetTickCount() < next || GetTickCount() - start > 30000) return;
    next = GetTickCount() + 500;
    m_sim.Control("send " + others[said++ % others.size()]);
  };
  EXPECT_EQ(Run(dlg), FetchDlg::kNoReply);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 5);
  // The dialog ended ten seconds after the transfer reply, not later.
  EXPECT_GE(said, 3u);
  EXPECT_LT(said, 40u);
  EXPECT_TRUE(trace.Said("forwarded line of 113 characters dropped"));
  EXPECT_TRUE(LocalNames("h.txt").empty());
}

}  // namespace

namespace {

// Without an engine to attach to, the dialog ends with -11 before it shows.
TEST_F(FetchFileTest, NoEngineEndsWithMinusEleven) {
  FetchDlg dlg("devfs:/f.bin", 0, 5, 0, 0);
  dlg.SetOutputPath(DbPath("f.bin").c_str());
  EXPECT_EQ(dlg.DoModal(), FetchDlg::kNotAttached);
  EXPECT_TRUE(LocalNames("f.bin").empty());
}

}  // namespace
