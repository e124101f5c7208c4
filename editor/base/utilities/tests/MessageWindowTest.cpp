// The start-up message window: the texts of its states, the error boxes of
// the engine's fatal codes, and that the user cannot close it.
#include <gtest/gtest.h>

#include "editor/base/utilities/MessageWindow.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

class MessageWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    ASSERT_TRUE(m_window.CreatePopup(nullptr));
  }
  CMessageWindow m_window;
};

// It centres itself on the screen when made, wherever the rectangle it was
// made with put it.
TEST_F(MessageWindowTest, ItIsCentredOnTheScreen) {
  CRect r;
  m_window.GetWindowRect(&r);
  EXPECT_EQ(r.Size(), CSize(400, 100));
  EXPECT_EQ(r.TopLeft(), CPoint((GetSystemMetrics(SM_CXSCREEN) - 400) / 2, (GetSystemMetrics(SM_CYSCREEN) - 100) / 2));
  EXPECT_GT(r.left, 0);
  EXPECT_GT(r.top, 0);
}

TEST_F(MessageWindowTest, TextStatesShowTheirTextAndReadyCodesHide) {
  struct Row {
    int code;
    const char* text;
  } rows[] = {
      {0, "\n\r    Loading Database.\n\rOne Moment, Please..."},
      {11, "\n\rHanging-up the Modem.\n\rOne Moment, Please..."},
      {200, "\nOpening communications port..."},
      {210, "\nConnecting to devices..."},
      {212, "\nCommunication to devices has failed.\n\rReconnecting to devices..."},
      {5000, "Initializing Router DLL."},
  };
  EXPECT_FALSE(m_window.IsWindowVisible());
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    // No engine runs: the connection is not IP, so no address is shown.
    EXPECT_STREQ(CMessageWindow::StatusText(r.code, 1), r.text);
    EXPECT_EQ(m_window.ShowStatus(r.code, 1), 1);
    EXPECT_TRUE(m_window.IsWindowVisible());
  }
  for (int code : {100, 201, 211}) {
    m_window.ShowStatus(210, 0);
    EXPECT_EQ(m_window.ShowStatus(code, 0), 1);
    EXPECT_FALSE(m_window.IsWindowVisible()) << code;
  }
}

TEST_F(MessageWindowTest, FatalCodesHideTheWindowAndShowTheirBox) {
  struct Row {
    int code;
    const char* text;
  } rows[] = {
      {2, "Communications port is unavailable.\n\nPlease check your hardware configuration \nand communication settings."},
      {3, "Unable to open the corvane.exe application!"},
      {4, "Unable to open the database file"},
      {5, "Unable to install a timer. Try closing some other applications."},
      {6, "This control panel is based on a different database than one that is already open."},
      {7, "There is no response from the devices. \n\nPlease check your device settings and connections."},
      {8, "Can't connect the router, while the Editor is running!"},
  };
  CWinApp app("Sadira");
  const HCURSOR wait = ::LoadCursor(nullptr, IDC_WAIT);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    m_window.ShowStatus(0, 0);
    EXPECT_EQ(::GetCursor(), wait);
    // The box comes up without the hourglass of the text state before it.
    bool waitingUnderTheBox = true;
    CString text;
    uitest::ModalScript script;
    script.Any([&](ModalInfo& box) {
      text = box.text;
      waitingUnderTheBox = ::GetCursor() == wait;
      box.end(IDOK);
    });
    EXPECT_EQ(m_window.ShowStatus(r.code, 0), 1);
    EXPECT_EQ(script.Pending(), 0);
    EXPECT_STREQ(text, r.text);
    EXPECT_FALSE(waitingUnderTheBox);
    EXPECT_FALSE(m_window.IsWindowVisible());
    // Nothing is left of the wait: the program's next one ends as it began.
    app.BeginWaitCursor();
    app.EndWaitCursor();
    EXPECT_NE(::GetCursor(), wait);
  }
}

TEST_F(MessageWindowTest, UnknownCodesDrawNothingAndCloseIsIgnored) {
  EXPECT_STREQ(CMessageWindow::StatusText(9, 0), "");
  EXPECT_EQ(m_window.ShowStatus(9, 0), 1);
  EXPECT_FALSE(m_window.IsWindowVisible());
  m_window.ShowStatus(210, 0);
  m_window.SendMessage(WM_CLOSE);
  uitest::Drain();
  EXPECT_TRUE(m_window.GetSafeHwnd() != 0);
  EXPECT_TRUE(m_window.IsWindowVisible());
}

}  // namespace
