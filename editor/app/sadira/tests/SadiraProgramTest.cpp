// The editor as a process: the two start-up guards and a start without any
// database, each box it shows read back from the message-box record.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/KernelObjects.h"
#include "platform/core/Process.h"
#include "platform/testing/TestEnv.h"

namespace {

class SadiraProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string dir = testenv::MakeTempDir("sadira");
    m_boxes = dir + "/boxes.txt";
    m_environment = {("VT_TEST_MESSAGE_BOXES=" + m_boxes).c_str(),
                     ("XDG_CONFIG_HOME=" + testenv::MakeTempDir("config")).c_str(),
                     ("XDG_DATA_HOME=" + testenv::MakeTempDir("data")).c_str(),
                     ("VT_PROGRAM_DIR=" + testenv::MakeTempDir("prog")).c_str(), "QT_QPA_PLATFORM=offscreen"};
  }
  void TearDown() override {
    m_sadira.KillAndWait();
    for (HANDLE h : m_held) {
      ReleaseMutex(h);
      CloseHandle(h);
    }
  }
  bool Start(const std::vector<CString>& extraEnvironment, const char* answers = nullptr) {
    ProcessStartOptions options;
    options.environment = m_environment;
    options.environment.insert(options.environment.end(), extraEnvironment.begin(), extraEnvironment.end());
    if (answers) options.environment.push_back(CString("VT_TEST_MESSAGE_BOX_ANSWERS=") + answers);
    return m_sadira.Start({SADIRA_PATH}, options) != FALSE;
  }
  // The boxes shown: "caption<TAB>text" with line breaks as \r and \n.
  std::vector<std::string> Boxes() const {
    std::ifstream f(m_boxes);
    std::vector<std::string> lines;
    for (std::string line; std::getline(f, line);) lines.push_back(line);
    return lines;
  }
  static std::string TextOf(const std::string& box) { return box.substr(box.find('\t') + 1); }
  void Hold(const char* name, BOOL initialOwner) {
    HANDLE h = CreateMutex(nullptr, initialOwner, name);
    ASSERT_NE(h, nullptr);
    m_held.push_back(h);
  }

  std::string m_boxes;
  std::vector<CString> m_environment;
  std::vector<HANDLE> m_held;
  CProcess m_sadira;
};

TEST_F(SadiraProgramTest, ASecondEditorSaysSoAndEnds) {
  Hold("Tessaline-6731D624-C49F-4bc2-8624-38AB283EF929", FALSE);
  ASSERT_TRUE(Start({}));
  ASSERT_TRUE(m_sadira.WaitForExit(60000));
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(TextOf(boxes[0]), "Sorry, you can only run a single instance of  the Editor application.");
}

TEST_F(SadiraProgramTest, AStartUpGuardHeldElsewhereEndsTheEditorWithCode3AfterTheWait) {
  Hold("VantrelInstanceChecker", TRUE);
  const auto started = std::chrono::steady_clock::now();
  // The 30 s wait at a fiftieth: 0.6 s.
  ASSERT_TRUE(Start({"VT_TIME_SCALE=0.02"}));
  ASSERT_TRUE(m_sadira.WaitForExit(60000));
  const auto waited = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(m_sadira.GetExitCode(), 3u);
  EXPECT_GE(waited, std::chrono::milliseconds(600));
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(TextOf(boxes[0]),
            "Only one router database may be open at a time.\\n\\nPlease close any open instances of Vantrel or "
            "Tessaline and try again.");
}

TEST_F(SadiraProgramTest, WithoutAnEngineOrALastDatabaseNoEndsTheEditorWithCode2) {
  ASSERT_TRUE(Start({}, "7"));  // IDNO
  ASSERT_TRUE(m_sadira.WaitForExit(60000));
  EXPECT_EQ(m_sadira.GetExitCode(), 2u);
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(TextOf(boxes[0]),
            "Tessaline cannot determine which database was used the last time it was shut down.\\n\\nDo you wish to "
            "select a database ?");
}

// The document cannot make its dirty-state event (the table of named events
// is full): the system's text in a "Fatal Error" box, and exit code -1.
TEST_F(SadiraProgramTest, ADocumentWithoutItsDirtyEventEndsTheEditorWithAFatalError) {
  std::vector<HANDLE> events;
  for (int i = 0; i < MAX_NAMED_EVENTS; ++i) {
    const std::string name = "filler-" + std::to_string(i);
    HANDLE h = CreateEvent(nullptr, TRUE, FALSE, name.c_str());
    if (!h) break;
    events.push_back(h);
  }
  ASSERT_EQ(CreateEvent(nullptr, TRUE, FALSE, "one-more"), nullptr);
  ASSERT_TRUE(Start({}, "1"));  // IDOK
  ASSERT_TRUE(m_sadira.WaitForExit(60000));
  for (HANDLE h : events) CloseHandle(h);
  EXPECT_EQ(m_sadira.GetExitCode(), 255u);
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].substr(0, boxes[0].find('\t')), "Fatal Error");
  const std::string text = TextOf(boxes[0]);
  EXPECT_EQ(text.rfind("SadiraDoc.cpp Line ", 0), 0u) << text;
  EXPECT_NE(text.find(":\\nError: 8 (00000008)\\nMessage: Not enough memory resources are available to process "
                      "this command."),
            std::string::npos)
      << text;
}

// The database on the command line: a relative path is taken in the folder
// the editor was started in, a Windows drive path is refused by name; both
// say what they could not open and end the editor with code 2.
TEST_F(SadiraProgramTest, ACommandLineDatabaseIsMadeAbsoluteOrRefusedByName) {
  const std::string folder = testenv::MakeTempDir("started-in");
  struct Row {
    const char* argument;
    std::string box;  // as recorded: line breaks and backslashes escaped
  } rows[] = {
      {"./missing.da4", "Tessaline cannot open the database\\n\\n" + folder +
                            "/missing.da4\\n\\nDo you wish to select a different database ?"},
      {"C:\\Router\\demo.da4",
       "Tessaline cannot open the database\\n\\nC:\\\\Router\\\\demo.da4\\n\\n\"C:\\\\Router\\\\demo.da4\" is a "
       "Windows drive path; it names nothing on this machine."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.argument);
    std::remove(m_boxes.c_str());
    ProcessStartOptions options;
    options.environment = m_environment;
    options.environment.push_back("VT_TEST_MESSAGE_BOX_ANSWERS=7");  // IDNO where there is a No
    options.workingDir = folder.c_str();
    ASSERT_TRUE(m_sadira.Start({SADIRA_PATH, r.argument}, options));
    ASSERT_TRUE(m_sadira.WaitForExit(60000));
    EXPECT_EQ(m_sadira.GetExitCode(), 2u);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(TextOf(boxes[0]), r.box);
  }
}

}  // namespace
