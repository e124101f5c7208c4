// What the panel tests share: the live fixture with a display and one
// panel under test, the panel file they write, the named database some of
// them attach, the smallest panel style, and the waits, presses, reports
// and pictures every panel test needs.
#pragma once

#include <string>
#include <utility>

#include "control/ui/NXSoftPanel.h"
#include "engine/tests/LiveFixture.h"

class CRouterImage;
struct HelpState;

// The owner numbers of the panel under test and of the fixture's window.
constexpr int kPanelOwner = 30;
constexpr int kOtherOwner = 10;
// The frame the tests open their panels in.
constexpr DWORD kPanelFrame = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;

// A panel file: [Preferences] with the style, the panel's address and
// name, then further lines; [DatabasePath]; [ActiveLevels] with the first
// levels on; then further sections.
struct PanelFileText {
  PanelFileText(std::string style, std::string name, std::string folder)
      : style(std::move(style)), name(std::move(name)), folder(std::move(folder)) {}
  std::string style;
  std::string name;
  std::string folder;
  // More [Preferences] lines, each ending in a line end.
  std::string preferences;
  std::string database = "live.da4";
  int levels = 1;
  std::string sections;

  std::string Text() const;
  void Write(const std::string& path) const;
};

// The names and colours of the four levels of the named databases.
extern const char* const kFourLevelNames[4];
extern const COLORREF kFourLevelColours[4];

// A router of four levels with ten inputs and outputs each, and logical
// sources and destinations valid on all four, each on its own number (and
// icon, when asked): the panels' named databases start from it.
void FillFourLevels(CRouterImage& image, int sources, int destinations, bool icons);
// The four levels' colours, and their names when asked.
void ColourFourLevels(CRouterImage& image, bool named);
// Levels 0-2 enabled in the settings, coloured (and named when asked)
// like the image.
void EnableThreeLevels(CEngineSettingsRecord& record, const CRouterImage& image, bool named);

// "RTTE_StatusChanged" as the engine sends it; what the panel answered.
LRESULT SendStatus(CWnd& panel, int destination, int level, int source, int flags = 1);
// A press as the operator makes it, served until the panel has acted.
void Press(CWnd* key);
// Where a child sits in its parent's client area.
CRect ChildRect(CWnd* child);
CRect RectIn(CWnd& parent, CWnd* child);
// The help state the last call left, with the help window closed again.
HelpState HelpShown();
// The program's resources are where the panels find their built-in icons.
void UseProgramResources();
// A picture of the window in the artefacts folder.
bool SavePicture(CWnd& wnd, const char* file);
// The same after the whole window has been painted again.
bool RepaintAndSave(CWnd& wnd, const char* file);

// The smallest panel style: the soft panel itself. It can tell a flag when
// it is gone (panels delete themselves when their window ends).
class BarePanel : public CNXSoftPanel {
 public:
  using CNXSoftPanel::CNXSoftPanel;
  ~BarePanel() override;
  bool* m_destroyed = nullptr;

 protected:
  int OnCreate(LPCREATESTRUCT lpcs) override;
};

// The live fixture with a display: the simulator, the fixture's window as
// owner "Alpha", and panels of this process on the same engine.
class PanelLiveTest : public LiveTest {
 protected:
  void SetUp() override;

  HWND Alpha() const { return m_window->GetSafeHwnd(); }
  // Alpha hears live status as owner "Alpha"; the watchdog stays quiet.
  void HearAsAlpha();
  // The simulator, the database written with these settings attached by
  // Alpha, and HearAsAlpha.
  void StartLinked(const CEngineSettingsRecord& settings);
  // Writes the image as "live.da4", points the link settings at the
  // simulator and attaches Alpha.
  void AttachImage(const CRouterImage& image, const CEngineSettingsRecord& record);
  // The demo site (demodb) written into the database folder, its database
  // attached by Alpha against a simulator of its size: the panel files
  // "<style name>.pan" beside it.
  void StartDemoSite();
  // Until the panel's link to the router is up.
  bool WaitLinked(CNXSoftPanel* panel);
  // Until the panel has heard the source on a level of a destination.
  bool Sees(CNXSoftPanel* panel, int level, int destination, int source);
};

// The fixture of one panel of a class, closed at the end of each test.
template <class PanelClass>
class OnePanelTest : public PanelLiveTest {
 protected:
  void TearDown() override {
    ClosePanel();
    PanelLiveTest::TearDown();
  }
  virtual void ClosePanel() {
    if (!m_panel) return;
    m_panel->SendMessage(WM_CLOSE);
    m_panel = nullptr;
  }
  // Opens the panel in the tests' frame and waits for its link to the
  // router and what the router reported until then.
  void OpenLinked(PanelClass* panel, const CRect& rect, const char* title = "") {
    m_panel = panel;
    ASSERT_TRUE(m_panel->Create(nullptr, title, kPanelFrame, rect));
    ASSERT_TRUE(WaitLinked(m_panel));
    Sync();
  }
  HWND Panel() const { return m_panel->GetSafeHwnd(); }
  bool PanelSees(int level, int destination, int source) { return Sees(m_panel, level, destination, source); }
  void Report(int destination, int level, int source, int flags = 1) {
    SendStatus(*m_panel, destination, level, source, flags);
  }

  PanelClass* m_panel = nullptr;
  std::string m_panelFile;
};

// One panel that draws its built-in icons.
template <class PanelClass>
class IconPanelTest : public OnePanelTest<PanelClass> {
 protected:
  void SetUp() override {
    OnePanelTest<PanelClass>::SetUp();
    UseProgramResources();
  }
};
