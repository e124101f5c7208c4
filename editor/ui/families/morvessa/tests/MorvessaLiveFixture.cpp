/*
 * Sets up the frame and the scripted device that tests of the live parametric sheet run against,
 * and drives that sheet. SetUp builds the frame model, Start launches the panel link with matching
 * device lines, and Run opens the sheet and hands it to the test's action once its first refresh
 * is over. The remaining helpers wait for refreshes, pick out the lines sent and check the layout.
 * Device number 5 and the order of the two matrices must agree between the model and the device
 * lines.
 */
#include "editor/ui/families/morvessa/tests/MorvessaLiveFixture.h"

#include <cstdio>
#include <cstdlib>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/families/morvessa/MorvessaParametricSettings.h"
#include "editor/ui/families/morvessa/NX_MorvessaLivePage.h"
#include "editor/ui/families/morvessa/NX_MorvessaParametricMain.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/UiStyles.h"

namespace morvessa_live {

// Builds a square matrix whose parts lie end to end, each part becoming one component with its own
// level. With {{0, 8}, {1, 8}}, level 0 takes ports 0 to 7 and level 1 takes ports 8 to 15.
CNX_Matrix* MakeMatrix(int nType, int nSize, int nOption, std::initializer_list<Part> parts) {
  CNX_Matrix* matrix = CNX_Matrix::CreateMatrix(nType);
  const int code = CNX_MatrixSize::FindCatalogueCode(nSize, nSize);
  matrix->GetMatrixSize()->SetSizeCode(code, nSize, nSize);
  matrix->GetMatrixSize()->SetLogicalSizeCode(code, nSize, nSize);
  matrix->SetModuleOption(nOption);
  int first = 0;
  for (const Part& p : parts) {
    auto* c = new CNX_Component;
    c->SetLevel(p.level);
    c->SetFirstInput(first);
    c->SetFirstOutput(first);
    c->SetInputCount(p.count);
    c->SetOutputCount(p.count);
    for (int j = 0; j < p.count; ++j) {
      // Ports are numbered across the whole matrix, while j counts within the component: port 0 of
      // a second part of 8 is matrix port 8.
      c->SetInputPort(j, first + j);
      c->SetOutputPort(j, first + j);
    }
    matrix->GetComponentManager()->AddComponent(c);
    first += p.count;
  }
  return matrix;
}

// The answers the scripted device starts with. Indexes and most values are written in hexadecimal,
// so input 10 appears as A. Tests rely on the odd ones out, such as input 2 or output 9, to tell
// one row from another.
std::string FrameLines() {
  std::string s = "device 5 family=morvessa autotime=200\n";
  // snprintf cuts a line that does not fit, so a longer format needs a larger buffer.
  char line[80];
  const auto add = [&](const char* format, auto... args) {
    std::snprintf(line, sizeof line, format, args...);
    s += line;
    s += '\n';
  };
  // Clean switch, matrix 0: input 1 left out of auto timing, input 0 in
  // time, times 0x20 + i and 0x40 + i, input 2's signal lost.
  for (int i = 0; i < 16; ++i) add("mparam 5 s 0 %X 13 - %d", i, i == 1 ? 0 : 1);
  for (int i = 0; i < 16; ++i) add("mparam 5 s 0 %X 10 - %d", i, i == 0 ? 1 : 0);
  for (int i = 0; i < 16; ++i) add("mparam 5 s 0 %X 12 - %X", i, 0x20 + i);
  for (int i = 0; i < 16; ++i) add("mparam 5 s 0 %X 11 - %X", i, 0x40 + i);
  // The matrix number changes halfway, 0 for inputs 0 to 7 and 1 for 8 to 15, but the input number
  // runs on and does not restart at 0.
  for (int i = 0; i < 16; ++i) add("mparam 5 s %d %X 1 - %d", i < 8 ? 0 : 1, i, i == 2 ? 0 : 1);
  add("mparam 5 e 0 0 4B 0 1");
  // Quiet switch, matrix 1: destination 10 (output 9) does not answer.
  for (int o = 0; o < 16; ++o)
    if (o != 9) add("mparam 5 d 1 %X 30 - %d", o, o % 2 == 0 ? 1 : 0);
  add("mparam 5 x 1 - 31 - 5");
  add("mparam 5 x 1 - 32 - 5");
  add("mparam 5 x 1 - 33 - A");
  // Transition, matrix 0: format 2, both outputs at "270 Mb/s (59.9Hz)",
  // cross fades of 30 fields, group 0 of PGM 1 mixing its second pair.
  add("mparam 5 x 0 - 3 - 2");
  add("mparam 5 d 0 0 22 - 4");
  add("mparam 5 d 0 4 22 - 4");
  add("mparam 5 x 0 - 40 - 2");
  add("mparam 5 x 0 - 41 - 1E");
  add("mparam 5 x 0 - 42 - 2");
  add("mparam 5 x 0 - 43 - 1E");
  for (int o : {0, 4})
    for (int sub = 0; sub < 8; ++sub) add("mparam 5 e 0 %X 48 %X %d", o, sub, o == 0 && sub == 1 ? 3 : 1);
  for (int o : {0, 4})
    for (int sub = 0; sub < 16; ++sub) add("mparam 5 e 0 %X 49 %X 80", o, sub);
  // Each entry's value equals its own index, so a value shown in the wrong place is easy to spot.
  for (int o : {0, 4})
    for (int sub = 0; sub < 16; ++sub) add("mparam 5 e 0 %X 4A %X %X", o, sub, sub);
  return s;
}

std::vector<std::string> Items(CComboBox& combo) {
  std::vector<std::string> out;
  for (int i = 0; i < combo.GetCount(); ++i) {
    CString s;
    combo.GetLBText(i, s);
    out.emplace_back(s.GetString());
  }
  return out;
}

// Returns "(none)" for no selection, which keeps it apart from a selected row with an empty text.
std::string Selected(CComboBox& combo) {
  const int n = combo.GetCurSel();
  if (n < 0) return "(none)";
  CString s;
  combo.GetLBText(n, s);
  return s.GetString();
}

void LiveSettingsTest::SetUp() {
  setenv("VT_SCREEN_SIZE", "1366x768", 1);
  PanelLinkTest::SetUp();
  uitest::InitUi();
  m_context.SetLevels({"VIDEO", "AUDIO"}, 0x0003);
  m_scope = std::make_unique<CNX_EditorContextScope>(m_context);
  // A missing answer ends a step three seconds later (the gap between two
  // answers of a list on a loaded machine stays well within it); a whole
  // wait lasts 10 s.
  UseFixedWaits(3, 10);
  BuildFrame();
}

void LiveSettingsTest::TearDown() {
  // The wait settings are static and outlive the test, so the short waits chosen in SetUp are put
  // back to the defaults here.
  CNX_DownloadableDeviceInterface::SetWaitSettings(CNX_DownloadableDeviceInterface::WaitSettings());
  m_scope.reset();
  PanelLinkTest::TearDown();
}

// The order of the AddMatrix calls fixes the numbers used in the device lines: matrix 0 has two
// components of 8 ports, matrix 1 a single one of 16.
void LiveSettingsTest::BuildFrame() {
  m_frame.SetFrameID(5);
  m_frame.SetFrameName(CString("Morvessa 5"));
  m_frame.SetControlStyle(2);
  m_frame.GetMatrixManager()->AddMatrix(MakeMatrix(4, 16, 10, {{0, 8}, {1, 8}}));
  m_frame.GetMatrixManager()->AddMatrix(MakeMatrix(2, 16, 4, {{1, 16}}));
}

void LiveSettingsTest::Start(const std::string& extra) {
  StartPanelLink(FrameLines() + extra);
  // A fatal assertion inside StartPanelLink returns only from that function, so the failure has to
  // be checked here before going on.
  if (HasFatalFailure()) return;
  RegisterMorvessaDeviceClasses();
}

namespace {

// The sheet's action waits for the first page's first refresh and runs
// from a timer of the sheet at its own loop, never inside a refresh's wait.
constexpr UINT_PTR kActionTimer = 0x6801;
// The timer callback has no parameter for user data, so the sheet and the action reach it through
// these globals. A null g_sheet means that no action is waiting.
CNX_MorvessaParametricMain* g_sheet = nullptr;
std::function<void(CNX_MorvessaParametricMain&)> g_action;

bool SheetIdle(CNX_MorvessaParametricMain& sheet) {
  const auto* first = dynamic_cast<CNX_MorvessaLivePage*>(sheet.GetPage(0));
  // A page that has not begun its first refresh is not refreshing either, so the count is needed
  // to tell "not yet started" from "finished".
  if (first == nullptr || first->GetRefreshCount() == 0) return false;
  for (int i = 0; i < sheet.GetPageCount(); ++i) {
    auto* page = dynamic_cast<CNX_MorvessaLivePage*>(sheet.GetPage(i));
    if (page && page->IsRefreshing()) return false;
  }
  return true;
}

void ActionTick(HWND, UINT, UINT_PTR, DWORD) {
  if (g_sheet == nullptr || !SheetIdle(*g_sheet)) return;
  CNX_MorvessaParametricMain& sheet = *g_sheet;
  // The timer and both globals are released before the action runs. An action that waits handles
  // messages, and a further tick would otherwise start it a second time.
  sheet.KillTimer(kActionTimer);
  g_sheet = nullptr;
  const auto action = std::move(g_action);
  action(sheet);
  // Closes a sheet that the action left open, as Run would otherwise not return. The handle is
  // tested first because the action may already have closed the window.
  if (sheet.GetSafeHwnd() && sheet.IsWindowVisible()) uitest::Click(sheet, IDOK);
}

}  // namespace

int LiveSettingsTest::Run(const std::function<void(CNX_MorvessaParametricMain&)>& action,
                          const std::function<void(uitest::ModalScript&)>& then) {
  uitest::ModalScript script(120000);
  script.Sheet("Parametric Settings - Morvessa 5 (5)", [&](CWnd& wnd) {
    g_sheet = &dynamic_cast<CNX_MorvessaParametricMain&>(wnd);
    g_action = action;
    g_sheet->SetTimer(kActionTimer, 50, ActionTick);
  });
  // Lets the caller add steps for further windows. They must be in the script before the next
  // call, which blocks until the sheet is closed.
  if (then) then(script);
  const int status = RunMorvessaParametricSettings(m_frame, nullptr, [this] { ++m_nModified; });
  uitest::Drain();
  // Nothing of the sheets is left on the screen.
  for (const CString& caption : uitest::VisibleWindows()) {
    EXPECT_EQ(caption.Find("Parametric Settings"), -1) << caption.GetString();
    EXPECT_EQ(caption.Find("Audio Processing Settings"), -1) << caption.GetString();
  }
  return status;
}

// Keeps the sent lines that begin with "E", "g" or "J:". The start index counts these kept lines,
// not everything sent, so it should come from the size of an earlier Lines result.
std::vector<std::string> LiveSettingsTest::Lines(size_t from) const {
  std::vector<std::string> out;
  for (const std::string& l : Sent(""))
    if (l.compare(0, 1, "E") == 0 || l.compare(0, 1, "g") == 0 || l.compare(0, 2, "J:") == 0) out.push_back(l);
  if (from >= out.size()) return {};
  return std::vector<std::string>(out.begin() + static_cast<std::ptrdiff_t>(from), out.end());
}

// The start index is applied before the prefix, so it counts lines of every kept sort and not just
// the matching ones.
std::vector<std::string> LiveSettingsTest::LinesFrom(size_t from, const std::string& prefix) const {
  std::vector<std::string> out;
  for (const std::string& l : Lines(from))
    if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
  return out;
}

// Compares whole lines and searches from the beginning, so a line sent before the call satisfies
// it at once.
void LiveSettingsTest::WaitForLine(const std::string& line) {
  EXPECT_TRUE(uitest::WaitFor([&] {
    for (const std::string& l : Lines())
      if (l == line) return true;
    return false;
  }, 60000)) << line;
}

// Waits only for refreshes already under way; if none has begun, it returns without waiting for
// one.
void LiveSettingsTest::WaitIdle(CNX_MorvessaParametricMain& sheet) {
  EXPECT_TRUE(uitest::WaitFor([&] {
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
      auto* page = dynamic_cast<CNX_MorvessaLivePage*>(sheet.GetPage(i));
      if (page && page->IsRefreshing()) return false;
    }
    return true;
  }, 60000));
  uitest::Drain();
}

void LiveSettingsTest::Picture(CWnd& sheet, const char* name) {
  // ADD_FAILURE does not end the test, so every fault is reported and the screenshot is still
  // taken.
  for (const CString& fault : uitest::LayoutFaults(sheet)) ADD_FAILURE() << name << ": " << fault.GetString();
  // Every text of the page shown is whole.
  if (auto* page = dynamic_cast<CPropertySheet&>(sheet).GetActivePage()) {
    for (CWnd* child = page->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
      CString text;
      child->GetWindowText(text);
      if (!text.IsEmpty() && child->IsWindowVisible() && !uitest::ShowsWholeText(child))
        ADD_FAILURE() << name << ": control " << child->GetDlgCtrlID() << " cuts \"" << text.GetString() << "\"";
    }
  }
  uitest::Screenshot(sheet, testenv::ArtifactPath(name).c_str());
}

}  // namespace morvessa_live
