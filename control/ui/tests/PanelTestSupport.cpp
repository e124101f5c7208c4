/*
 * Builds the data that panel tests run on, attaches it to the engine and waits for panels to catch
 * up. The level helpers fill a router image and a settings record in memory; AttachImage writes
 * both to a database, points the ini files at the running simulator and attaches. Colours go into
 * the image before EnableThreeLevels copies them to the record. StartDemoSite takes the other
 * route, letting a separate program write the database and panel files. Once a panel is open,
 * WaitLinked and Sees poll its own state.
 */
#include "control/ui/tests/PanelTestSupport.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "common/NX_DatabaseFile.h"
#include "common/RouterImage.h"
#include "engine/RouterEngine.h"
#include "platform/core/FilePath.h"
#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/testing/UiHarness.h"

std::string PanelFileText::Text() const {
  // The preferences go in verbatim just before [DatabasePath], so a last line without its line end
  // would run into that header. With levels at 2 the file lists Level0=1 and Level1=1; with 0 that
  // section stays empty.
  std::string text = "[Preferences]\nPanelStyle=" + style + "\nPanelAddress=" + std::to_string(kPanelOwner) +
                     "\nPanelName=" + name + "\n" + preferences + "[DatabasePath]\nPath=" + folder +
                     "\nFileName=" + database + "\n[ActiveLevels]\n";
  for (int k = 0; k < levels; ++k) text += "Level" + std::to_string(k) + "=1\n";
  return text + sections;
}

void PanelFileText::Write(const std::string& path) const { std::ofstream(path, std::ios::trunc) << Text(); }

const char* const kFourLevelNames[4] = {"VIDEO", "AUD L", "AUD R", "TC"};
const COLORREF kFourLevelColours[4] = {RGB(80, 140, 230), RGB(90, 190, 90), RGB(230, 170, 60), RGB(200, 80, 80)};

void FillFourLevels(CRouterImage& image, int sources, int destinations, bool icons) {
  for (int k = 0; k < 4; ++k) {
    image.SetPhysicalSourceCount(k, 10);
    image.SetPhysicalDestinationCount(k, 10);
  }
  image.SetLevelEnableMask(CNXBitFlag(0x0F));
  image.SetLogicalSourceCount(sources);
  image.SetLogicalDestinationCount(destinations);
  // The twelve entries not listed are zero, so levels 4 to 15 are not valid for these objects.
  const int valid[16] = {1, 1, 1, 1};
  for (int i = 0; i < sources; ++i) {
    CLogicalRouterObject* s = image.GetLogicalSource(i);
    s->SetValidLevels(valid);
    if (icons) s->SetIcon(i % 8);
    // Logical number i uses physical number i on each of the four levels, so counts up to 10 stay
    // within the physical size set above.
    for (int k = 0; k < 4; ++k) s->SetPhysicalIndex(k, i);
  }
  for (int d = 0; d < destinations; ++d) {
    CLogicalRouterObject* o = image.GetLogicalDestination(d);
    o->SetValidLevels(valid);
    if (icons) o->SetIcon(d % 8);
    for (int k = 0; k < 4; ++k) o->SetPhysicalIndex(k, d);
  }
}

void ColourFourLevels(CRouterImage& image, bool named) {
  for (int k = 0; k < 4; ++k) {
    if (named) image.SetLevelName(k, kFourLevelNames[k]);
    image.SetLevelColor(k, kFourLevelColours[k]);
  }
}

void EnableThreeLevels(CEngineSettingsRecord& record, const CRouterImage& image, bool named) {
  // Level 3 is switched off here but still gets its colour, and its name when asked.
  for (int k = 0; k < 16; ++k) record.levelEnables[k] = k < 3 ? 1 : 0;
  for (int k = 0; k < 4; ++k) record.levelColors[k] = image.GetLevelColor(k);
  if (!named) return;
  for (int k = 0; k < 4; ++k)
    std::snprintf(record.levelNames[k], sizeof record.levelNames[k], "%s", kFourLevelNames[k]);
}

LRESULT SendStatus(CWnd& panel, int destination, int level, int source, int flags) {
  // Registering the same string gives the same message number throughout the session, so this
  // matches any other registration of that name.
  const UINT status = RegisterWindowMessage("RTTE_StatusChanged");
  // Level sits in the low byte, flags from bit 8, source in the upper 16 bits: level 2, flags 1,
  // source 3 give 0x00030102.
  const LPARAM l = static_cast<LPARAM>(level | (flags << 8) | ((source & 0xFFFF) << 16));
  return panel.SendMessage(status, static_cast<WPARAM>(destination), l);
}

void Press(CWnd* key) {
  uitest::Click(key);
  uitest::Drain(20);
}

CRect ChildRect(CWnd* child) {
  CRect r;
  child->GetWindowRect(&r);
  child->GetParent()->ScreenToClient(&r);
  return r;
}

// Unlike ChildRect, this measures against the window given, so the child may be nested deeper than
// one level.
CRect RectIn(CWnd& parent, CWnd* child) {
  CRect r;
  child->GetWindowRect(&r);
  parent.ScreenToClient(&r);
  return r;
}

HelpState HelpShown() {
  // The state is copied before the close, so closing cannot alter what is returned.
  const HelpState help = GetHelpState();
  HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
  return help;
}

void UseProgramResources() { CResourceTable::Get().SetFolder(PathJoin(PathFolder(GetProgramPath()), "resources")); }

bool SavePicture(CWnd& wnd, const char* file) { return uitest::Screenshot(wnd, testenv::ArtifactPath(file).c_str()); }

bool RepaintAndSave(CWnd& wnd, const char* file) {
  wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  uitest::Drain(50);
  return SavePicture(wnd, file);
}

BarePanel::~BarePanel() {
  // The flag belongs to the test and must outlive the panel; null means nobody is watching.
  if (m_destroyed) *m_destroyed = true;
}

int BarePanel::OnCreate(LPCREATESTRUCT lpcs) { return CreatePanel(lpcs); }

void PanelLiveTest::SetUp() {
  LiveTest::SetUp();
  uitest::InitUi();
}

void PanelLiveTest::HearAsAlpha() {
  // A failed ASSERT leaves this helper only, so the watchdog line is skipped while the caller
  // carries on.
  ASSERT_EQ(EnableStatusNotify(Alpha(), kOtherOwner, "Alpha"), 1);
  SetWatchdogEnabled(0);
}

void PanelLiveTest::StartLinked(const CEngineSettingsRecord& settings) {
  StartSim();
  AttachWith(settings);
  HearAsAlpha();
}

// The simulator must already be running, because its port and serial path are written into the ini
// files before Attach.
void PanelLiveTest::AttachImage(const CRouterImage& image, const CEngineSettingsRecord& record) {
  const std::string db = DbPath("live.da4");
  ASSERT_EQ(CNX_DatabaseFile::Write(db.c_str(), image, record), 0);
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // attach.
  std::ofstream(m_programDir + "/Norvex.ini", std::ios::trunc) << "[Gateway]\nPort=" << m_sim.Port() << "\n";
  WriteIni(m_sim.PtyPath().empty() ? "" : "[Serial]\nPort3=" + m_sim.PtyPath() + "\n");
  ASSERT_TRUE(Attach(db.c_str()));
}

void PanelLiveTest::StartDemoSite() {
  StartSim({"--tcp", "0", "--destinations", "32"});
  CProcess demodb;
  const std::vector<CString> argv{DEMODB_PATH, m_dbDir.c_str()};
  ASSERT_TRUE(demodb.Start(argv, ProcessStartOptions{}));
  // demodb writes every key through the profile calls, each a synced write.
  if (!demodb.WaitForExit(60000)) demodb.KillAndWait();
  // A nonzero exit code stops here, before anything attaches to an unfinished site.
  ASSERT_EQ(demodb.GetExitCode(), 0u);
  std::ofstream(m_programDir + "/Norvex.ini", std::ios::trunc) << "[Gateway]\nPort=" << m_sim.Port() << "\n";
  WriteIni("");
  ASSERT_TRUE(Attach(DbPath("demo.da4").c_str()));
  HearAsAlpha();
}

bool PanelLiveTest::WaitLinked(CNXSoftPanel* panel) {
  return WaitFor([&] { return panel->GetConnectionState() == 1; });
}

// Sync comes first, then the panel's own crosspoint is polled, since the panel may hear of a
// change later than the engine. The result must be checked by the caller.
bool PanelLiveTest::Sees(CNXSoftPanel* panel, int level, int destination, int source) {
  Sync();
  return WaitFor([&] { return panel->GetLiveCrosspoint(level, destination) == source; });
}
