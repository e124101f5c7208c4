/*
 * Gives each wizard test a small router database, temporary folders for its files and launchers,
 * and a shell script in place of the control program, which the code under test reaches through
 * environment variables. A test gets its sheet either from OpenSheet, which the fixture owns, or
 * from a modal run that passes its own to Drive. Both set m_active, which the button, page and
 * walk helpers use unchecked, so one of them must come first. TearDown closes the owned sheet and
 * resets the environment.
 */
#include "wizard/ui/tests/WizardFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/RouterEngine.h"
#include "platform/core/Process.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/testing/UiHarness.h"
#include "platform/ui/ModalHook.h"
#include "wizard/ui/LumbrixSheet.h"
#include "wizard/ui/WizardResources.h"

// The position is the source index the tests store and compare. Index order and name order differ:
// "VTR 10" is 2 and "VTR 2" is 3.
const char* const kSourceNames[6] = {"Cam 1", "Cam 2", "VTR 10", "VTR 2", "Graphics", "Cam 10"};
const char* const kDestinationNames[4] = {"Mon 1", "Mon 2", "Tx", "Rec 1"};
const char* const kLevelNames[3] = {"Video", "Audio L", "Audio R"};

void WizardTest::SetUp() {
  EngineTest::SetUp();
  uitest::InitUi();
  RegisterWizardResources();
  m_db = DbPath("studio.da4");
  ASSERT_TRUE(Attach(m_db.c_str()));
  m_key = m_window->GetSafeHwnd();
  // The changes are made and saved while the token is held, under the same key. Acquiring and
  // saving report success as 1, the setters and the release as 0.
  ASSERT_EQ(AcquireWriteToken(m_key), 1);
  ASSERT_EQ(SetLogicalSources(6, m_key), 0);
  for (int i = 0; i < 6; ++i) ASSERT_EQ(SetSourceName(i, kSourceNames[i], m_key), 0);
  ASSERT_EQ(SetLogicalDestinations(4, m_key), 0);
  for (int i = 0; i < 4; ++i) ASSERT_EQ(SetDestinationName(i, kDestinationNames[i], m_key), 0);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(SetLevelName(i, kLevelNames[i], m_key), 0);
  // A database of three levels.
  const int enables[16] = {1, 1, 1};
  // The initializer names three entries; the language sets the other thirteen to zero.
  ASSERT_EQ(SetLevelEnables(enables, m_key), 0);
  ASSERT_EQ(SaveRouterState(m_key), 1);
  ASSERT_EQ(ReleaseWriteToken(m_key), 0);

  m_work = testenv::MakeTempDir("work");
  m_desktop = testenv::MakeTempDir("desktop");
  m_dataHome = testenv::MakeTempDir("share");
  const char* data = std::getenv("XDG_DATA_HOME");
  // Copied at once, because a later setenv may invalidate the pointer getenv returned.
  m_oldDataHome = data ? data : "";
  setenv("XDG_DESKTOP_DIR", m_desktop.c_str(), 1);
  setenv("XDG_DATA_HOME", m_dataHome.c_str(), 1);
  m_menu = m_dataHome + "/applications";
  // The shortcuts are for all users: their menu is the test's as well.
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  // Remembers unset apart from empty, so TearDown can remove the variable again instead of leaving
  // it empty.
  m_hadDataDirs = dirs != nullptr;
  m_oldDataDirs = dirs ? dirs : "";
  setenv("XDG_DATA_DIRS", m_dataHome.c_str(), 1);

  // The control program's stand-in writes how it was started.
  m_program = Work("pellum");
  m_programLog = Work("pellum.log");
  {
    std::ofstream f(m_program);
    // The log holds one line per argument and then the working folder, so a start with one
    // argument gives two lines. It is written under another name and renamed when complete, so a
    // reader polling for it never sees half a log.
    f << "#!/bin/sh\n{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; pwd; } > \"" << m_programLog << ".part\"\n"
      << "mv \"" << m_programLog << ".part\" \"" << m_programLog << "\"\n";
  }
  chmod(m_program.c_str(), 0755);
  setenv("VT_PELLUM_PATH", m_program.c_str(), 1);
}

void WizardTest::TearDown() {
  CloseSheet();
  uitest::Drain();
  ReapChildren();
  unsetenv("VT_PELLUM_PATH");
  unsetenv("XDG_DESKTOP_DIR");
  setenv("XDG_DATA_HOME", m_oldDataHome.c_str(), 1);
  if (m_hadDataDirs)
    setenv("XDG_DATA_DIRS", m_oldDataDirs.c_str(), 1);
  else
    unsetenv("XDG_DATA_DIRS");
  EngineTest::TearDown();
}

// The returned reference lasts until the next OpenSheet or CloseSheet. The prepare callback may be
// empty.
CLumbrixSheet& WizardTest::OpenSheet(UINT startPage, const std::function<void(CLumbrixSheet&)>& prepare) {
  CloseSheet();
  m_sheet = std::make_unique<CLumbrixSheet>("Lumbrix", nullptr, startPage);
  if (prepare) prepare(*m_sheet);
  EXPECT_TRUE(m_sheet->Create());
  uitest::Drain();
  m_active = m_sheet.get();
  return *m_sheet;
}

// The sheet stays the caller's, so the helpers may be used only while its modal run lasts.
void WizardTest::Drive(CWnd& sheet) {
  m_active = dynamic_cast<CLumbrixSheet*>(&sheet);
  ASSERT_NE(m_active, nullptr);
}

void WizardTest::ExpectBox(uitest::ModalScript& script, const char* caption, const char* text, int answer,
                           UINT buttons) {
  // The script runs the handler later, when the box opens. By then the caller's text, often a
  // temporary string's c_str(), may be gone, so the lambda captures copies.
  const std::string wantCaption = caption;
  const std::string wantText = text;
  script.Any([=](ModalInfo& info) {
    EXPECT_EQ(info.kind, ModalKind::MessageBox);
    EXPECT_EQ(std::string(info.caption), wantCaption);
    EXPECT_EQ(std::string(info.text), wantText);
    EXPECT_EQ(info.type & MB_ICONMASK, MB_ICONEXCLAMATION) << wantText;
    EXPECT_EQ(info.type & MB_TYPEMASK, buttons) << wantText;
    // The checks above do not return on failure, so the box is answered even when its text is
    // wrong and the run can go on.
    info.end(answer);
  });
}

void WizardTest::CloseSheet() {
  if (m_sheet && m_sheet->GetWidget()) m_sheet->DestroyWindow();
  // Must precede the reset, which would leave m_active pointing at a destroyed sheet. A sheet set
  // by Drive is left alone.
  if (m_active == m_sheet.get()) m_active = nullptr;
  m_sheet.reset();
}

void WizardTest::Next() {
  uitest::Click(*m_active, ID_WIZNEXT);
  uitest::Drain();
}

void WizardTest::Back() {
  uitest::Click(*m_active, ID_WIZBACK);
  uitest::Drain();
}

void WizardTest::Finish() {
  uitest::Click(*m_active, ID_WIZFINISH);
  uitest::Drain();
}

void WizardTest::Cancel() {
  uitest::Click(*m_active, IDCANCEL);
  uitest::Drain();
}

int WizardTest::ActiveIndex() const { return m_active->GetActiveIndex(); }

CWnd& WizardTest::Page() const { return *m_active->GetActivePage(); }

CString WizardTest::Title() const {
  CString title;
  m_active->GetWindowText(title);
  return title;
}

std::string WizardTest::Buttons() const {
  std::string b;
  CLumbrixSheet& s = *m_active;
  if (uitest::Enabled(s, ID_WIZBACK)) b += "B";
  if (uitest::Visible(s, ID_WIZNEXT) && uitest::Enabled(s, ID_WIZNEXT)) b += "N";
  if (uitest::Visible(s, ID_WIZFINISH) && uitest::Enabled(s, ID_WIZFINISH)) b += "F";
  return b;
}

void WizardTest::WalkFromWelcome(const std::string& panelPath) {
  ASSERT_EQ(ActiveIndex(), 0);
  Next();
  // UpdateData(FALSE) copies the members into the page's controls; without it Next would work from
  // the old text on the page.
  m_active->m_strShownPanelPath = m_active->m_strPanelPath = panelPath.c_str();
  Page().UpdateData(FALSE);
  Next();
  m_active->m_strShownDatabasePath = m_active->m_settings.databasePath = m_db.c_str();
  Page().UpdateData(FALSE);
  Next();
  // Page 3 is accepted as it stands; the name belongs to page 4.
  Next();
  uitest::Retype(Page(), IDC_NAME, "Studio");
  Next();
  uitest::Tick(Page(), IDC_LEVEL1, true);
  Next();
  uitest::Click(Page(), IDC_MOVE_ALL);
  Next();
  uitest::Click(Page(), IDC_MOVE_ALL);
  Next();
  Next();
  ASSERT_EQ(ActiveIndex(), 9);
}

void WizardTest::WalkToFinish(const std::string& panelPath) {
  OpenSheet();
  WalkFromWelcome(panelPath);
}

std::vector<std::string> WizardTest::ControlProgramRun(int timeoutMs) const {
  std::vector<std::string> lines;
  // Returns as soon as the log exists. An empty result means no log came in time, which is how a
  // test shows that nothing was started; a timeout of 300 makes 16 tries, 20 ms apart.
  for (int waited = 0; waited <= timeoutMs; waited += 20) {
    std::ifstream f(m_programLog);
    if (f) {
      std::string line;
      while (std::getline(f, line)) lines.push_back(line);
      return lines;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return lines;
}
