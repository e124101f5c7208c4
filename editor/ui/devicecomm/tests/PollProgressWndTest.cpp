// The poll progress window: the lines each progress message writes, the
// search animation that plays while it is open, the set-up without Abort,
// and Abort, which stops the attached poll and leaves the lines alone.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/comm/poll/NX_DevicePoll.h"
#include "editor/ui/devicecomm/NX_PollProgressWnd.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/testing/UiHarness.h"
#include "platform/win/Messages.h"

namespace {

using W = CNX_PollProgressWnd;

class PollProgressWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    CResourceTable::Get().SetFolder(SHELL_RESOURCES);
    W::RegisterResources();
  }
  static std::string Status(W& w) { return uitest::Text(w, W::IDC_STATUS_LINE).GetString(); }
  static std::string Count(W& w) { return uitest::Text(w, W::IDC_COUNT_LINE).GetString(); }

  CNX_DeviceList m_list;
  CNX_DevicePoll m_poll{&m_list};
};

TEST_F(PollProgressWndTest, EachMessageWritesItsLines) {
  char name[] = "Studio A frame";
  char longName[160];
  for (std::size_t i = 0; i + 1 < sizeof longName; ++i) longName[i] = static_cast<char>('a' + i % 26);
  longName[sizeof longName - 1] = '\0';
  const std::string cut = std::string(longName, 99);
  struct Case {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::string status, count;  // "=" leaves the line as the case before left it
  } cases[] = {
      {"three devices", 1334, 3, 0, "=", "Found Devices"},
      {"one device", 1334, 1, 0, "=", "Found Device"},
      {"no device yet", 1334, 0, 0, "=", "Found Device"},
      {"step 1", 1335, 1, 0, "Status: Searching for Devices...", " "},
      {"step 2", 1335, 2, 0, "Status: Collecting Router Frame Details...", " "},
      {"step 3", 1335, 3, 0, "Status: Uploading New Router Frame Details...", " "},
      {"step 4", 1335, 4, 0, "Status: Collecting Router Panel Details...", " "},
      {"step 5", 1335, 5, 0, "Status: Searching for Legacy Frames...", " "},
      {"step 6", 1335, 6, 0, "Status: Collecting KMT Details...", " "},
      {"step 7", 1335, 7, 0, "Status: Poll Operation Terminated.", " "},
      {"step 8", 1335, 8, 0, "Status: Initializing Router Frame Level Poll...", " "},
      {"step 9", 1335, 9, 0, "Status: Collecting Master Control Details...", " "},
      {"one frame", 1336, 1, 0, "=", "Router frame updated"},
      {"two frames", 1336, 2, 0, "=", "Router frames updated"},
      {"one panel", 1337, 1, 0, "=", "control panel updated"},
      {"five panels", 1337, 5, 0, "=", "control panels updated"},
      {"detected database", 1338, 7, 1, "=", "Getting altrivon ID 7's detected database"},
      {"programmed configuration", 1338, 12, 0, "=", "Getting altrivon ID 12's programmed configuration"},
      {"one legacy frame", 1339, 1, 0, "=", "Found Legacy Frame"},
      {"legacy frames", 1339, 4, 0, "=", "Found Legacy Frames"},
      {"thread of threads", 1341, 3, 9, "=", "Optimizing thread 3 of 9..."},
      {"threads written back", 1341, 0, 0, "=", "Updating Meshline..."},
      {"saving", 1342, 0, 0, "=", "Saving Meshline Database..."},
      {"uploading threads", 1342, 1, 0, "Status: Uploading Meshline Threads...", "Please wait..."},
      {"parsing threads", 1342, 2, 0, "Status: Parsing Meshline Threads...", "Please wait..."},
      {"another stage", 1342, 6, 0, "=", "Please wait..."},
      {"a device's name", 1343, std::strlen(name), reinterpret_cast<LPARAM>(name), "Status: Polling Studio A frame",
       "Searching..."},
      {"the length given", 1343, 6, reinterpret_cast<LPARAM>(name), "Status: Polling Studio", "Searching..."},
      {"no length", 1343, 0, reinterpret_cast<LPARAM>(name), "Status: Polling ", "Searching..."},
      {"a configuration", 1344, 5, reinterpret_cast<LPARAM>(name), "=", "Getting Studi's configuration..."},
      {"a text too long", 1344, sizeof longName - 1, reinterpret_cast<LPARAM>(longName), "=",
       "Getting " + cut + "'s configuration..."},
      {"an address", 1345, 0, static_cast<LPARAM>(0x0A01A8C0), "=", "Accessing target frame @ 192.168.1.10"},
      {"Morvessa", 1346, 4, 0, "=", "Getting Morvessa ID 4's matrix information"},
      {"Pindral", 1347, 9, 0, "=", "Getting Information for Pindral ID 9"},
      {"Stravel", 1348, 2, 0, "Status: Uploading Router Frame Details...", "Getting Stravel ID 2's matrix information"},
  };
  W wnd;
  ASSERT_TRUE(wnd.Start(nullptr, &m_poll));
  std::string status = Status(wnd);
  for (const Case& c : cases) {
    EXPECT_EQ(wnd.SendMessage(c.message, c.wParam, c.lParam), 0) << c.what;
    if (c.status != "=") status = c.status;
    EXPECT_EQ(Status(wnd), status) << c.what;
    EXPECT_EQ(Count(wnd), c.count) << c.what;
  }
  wnd.Close();
}

TEST_F(PollProgressWndTest, OpensWithTheSearchAnimationPlaying) {
  W wnd;
  ASSERT_TRUE(wnd.Start(nullptr, &m_poll));
  EXPECT_TRUE(wnd.IsWindowVisible());
  CString caption;
  wnd.GetWindowText(caption);
  EXPECT_STREQ(caption, "Searching for Downloadable Devices...");
  EXPECT_EQ(Count(wnd), "Found 0 Device");
  EXPECT_EQ(Status(wnd), "Searching Device...");
  EXPECT_TRUE(uitest::Visible(wnd, W::IDC_ABORT));
  EXPECT_STREQ(uitest::Text(wnd, W::IDC_ABORT), "Abort");
  ASSERT_TRUE(wnd.IsAnimationOpen());
  CAnimateCtrl& anim = wnd.GetAnimation();
  EXPECT_EQ(anim.GetFrameCount(), 16);
  EXPECT_TRUE(anim.IsPlaying());
  const int first = anim.GetCurrentFrame();
  EXPECT_TRUE(uitest::WaitFor([&] { return anim.GetCurrentFrame() != first; }, 10000)) << "the frames advance";
  uitest::Screenshot(wnd, testenv::ArtifactPath("poll-progress.png").c_str());
  wnd.Close();
  EXPECT_FALSE(wnd.IsAnimationOpen());
  EXPECT_FALSE(wnd.GetSafeHwnd());
  uitest::Drain(300);  // no frame timer outlives the window
}

TEST_F(PollProgressWndTest, WithoutAbortTheLinesStartBlank) {
  W wnd(W::IDR_SEARCH_ANIMATION, FALSE, nullptr);
  ASSERT_TRUE(wnd.Start(nullptr, nullptr));
  EXPECT_FALSE(uitest::Visible(wnd, W::IDC_ABORT));
  EXPECT_EQ(Count(wnd), " ");
  EXPECT_EQ(Status(wnd), " ");
  EXPECT_TRUE(wnd.IsAnimationOpen());
  wnd.SetStatusText("Status: Building Meshline...");
  EXPECT_EQ(Status(wnd), "Status: Building Meshline...");
  wnd.Close();

  // An animation that cannot be opened leaves the window working without.
  W missing(778, TRUE, nullptr);
  ASSERT_TRUE(missing.Start(nullptr, nullptr));
  EXPECT_FALSE(missing.IsAnimationOpen());
  missing.SendMessage(W::WM_POLL_DEVICES_FOUND, 2, 0);
  EXPECT_EQ(Count(missing), "Found Devices");
  missing.Close();
}

TEST_F(PollProgressWndTest, AbortStopsThePollAndNoMessageChangesALineAfterwards) {
  W wnd;
  ASSERT_TRUE(wnd.Start(nullptr, &m_poll));
  wnd.SendMessage(W::WM_POLL_STEP, 4, 0);
  wnd.SendMessage(W::WM_POLL_PANELS_FOUND, 3, 0);
  // The poll sends its messages to the window's handle, as it keeps it.
  const HWND hWnd = wnd.GetSafeHwnd();

  uitest::Click(wnd, W::IDC_ABORT);
  EXPECT_TRUE(m_poll.IsAborted());
  EXPECT_TRUE(wnd.IsStopped());
  EXPECT_FALSE(wnd.IsAnimationOpen());
  EXPECT_FALSE(wnd.GetSafeHwnd()) << "Abort closes the window";

  // What the poll still sends before its next abort check is dropped.
  char name[] = "Frame 9";
  for (UINT message = W::WM_POLL_DEVICES_FOUND; message <= W::WM_POLL_STRAVEL_FRAME; ++message)
    EXPECT_EQ(::SendMessage(hWnd, message, 7, reinterpret_cast<LPARAM>(name)), 0);
  uitest::Drain(100);
  wnd.Close();  // the caller's close after an Abort does nothing more
  EXPECT_FALSE(wnd.GetSafeHwnd());
}

}  // namespace
