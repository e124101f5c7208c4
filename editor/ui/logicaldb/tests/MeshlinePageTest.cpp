// The Meshline page of the "Edit Logical Database" sheet on frames with
// threads: the list without and with the combiner system's threads,
// deleting a thread with its linked threads, the selection warnings, the
// T key, OK marking the changed frames and their system, and the window
// the commit works under.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/RouterImage.h"
#include "editor/model/tielineconnections/NX_TieLineProgress.h"
#include "editor/ui/devicecomm/NX_PollProgressWnd.h"
#include "editor/model/logicaldb/NX_LogicalDatabaseErrors.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/model/pollresults/NX_DevicePollResultsList.h"
#include "editor/ui/logicaldb/LogicalGridResources.h"
#include "editor/ui/logicaldb/NX_EditLogicalDatabase.h"
#include "editor/ui/logicaldb/NX_EditLogicalSources.h"
#include "editor/ui/logicaldb/NX_EditTieLines.h"
#include "editor/ui/logicaldb/tests/TopLevelWatch.h"
#include "editor/ui/tielines/NX_AddTieLinesDlg.h"
#include "editor/ui/tielines/NX_EditTieLineTimeout.h"
#include "editor/ui/tielines/NX_TieLineConnectionSortedList.h"
#include "editor/ui/tielines/tests/TieLineFixture.h"
#include "editor/widgets/NX_IconsManager.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

namespace {

using namespace tieline_ui_test;
using Sheet = CNX_EditLogicalDatabase;
using Page = CNX_EditTieLines;

// Two frames, 1 and 2, stand alone, while 10 and 11 belong to system 512. The devices are members
// and so outlive the sheet, which lets a test read back what OK stored after Run has returned.
class MeshlinePage : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    logicalgrid::AddResources(CResourceTable::Get());
    m_image.SetLevelCount(16);
    // Only bit 0 is set, so level 0, "Video", is the one enabled level of the sixteen.
    m_image.SetLevelEnableFlags(CNXBitFlag(0x0001));
    m_image.SetLevelName(0, "Video");
    m_errors.SetRouterImage(&m_image);
    m_devices.AddAltrivon(1, "North", {{0, 0, 16, 0, 16}}, -1, 1);
    m_devices.AddAltrivon(2, "South", {{0, 0, 16, 0, 16}}, -1, 1);
    m_devices.AddSystem(512, "Combiner", 0);
    m_devices.AddAltrivon(10, "Prime", {{0, 0, 16, 0, 16}}, 512, 2);
    m_devices.AddAltrivon(11, "Comb", {{0, 0, 16, 0, 16}}, 512, 3);
    // This manager lives only for the set-up. CommitConnections puts the threads into m_devices,
    // where the page's own manager and the one in TieLines() find them.
    CNX_TieLineConnectionsManager manager;
    manager.BuildConnections(&m_devices, FALSE);
    // The arguments are source frame, level, output, destination frame and input. The second and
    // third threads leave the same output 1 of frame 1 for input 1 of frames 10 and 2, which makes
    // them linked for the delete test. The fourth runs inside system 512, so the page hides it
    // until Detail is pressed.
    for (CNX_TieLineConnectionInfo* p : {Tie(1, 0, 0, 2, 0), Tie(1, 0, 1, 10, 1), Tie(1, 0, 1, 2, 1),
                                         Tie(10, 0, 5, 11, 5)}) {
      manager.SetConnectionPortStates(*p, 1, -1);
      // An accepted connection is left to the manager; a negative result means it was not taken,
      // so it is freed here.
      if (manager.AddConnection(p) < 0) delete p;
    }
    manager.CommitConnections();
  }

  // Shows the sheet modally and runs the action on it. The script has to be registered before
  // DoModal, which returns only once the sheet is closed, so each action ends by sending the sheet
  // IDOK or IDCANCEL.
  void Run(const std::function<void(Sheet&, Page&)>& action, Sheet::Page start = Sheet::kTieLines) {
    uitest::ModalScript script;
    script.Sheet("Edit Logical Database", [&](CWnd& wnd) {
      // The cast is to a reference, so a window of another type throws instead of handing the
      // action a null sheet.
      auto& sheet = dynamic_cast<Sheet&>(wnd);
      action(sheet, sheet.GetTieLinesPage());
    });
    Sheet::IconHost icons;
    icons.pIcons = &m_icons;
    Sheet sheet(&m_image, &m_devices, &m_errors, nullptr, "", start, 3, icons);
    sheet.DoModal();
    // Without this check a sheet that never opened would skip the action, and all its
    // expectations, unnoticed.
    EXPECT_EQ(script.Pending(), 0);
  }
  // Finds a thread by its ends because the list is sorted and row numbers shift with its content.
  // Levels and the input are not compared, so of two threads that differ only in those the first
  // row is returned; -1 means the thread is not shown.
  static int RowOf(Page& page, int nSource, int nOutput, int nDestination) {
    CNX_TieLineConnectionSortedList& list = page.GetList();
    for (int row = 0; row < list.GetItemCount(); ++row) {
      const CNX_TieLineConnectionInfo* c = list.GetRowConnection(row);
      if (c->GetSourceFrameID() == nSource && c->GetOutputNumber() == nOutput &&
          c->GetDestinationFrameID() == nDestination)
        return row;
    }
    return -1;
  }
  // Writes the selected state of every row, on or off, so an earlier selection does not linger.
  // The LVIS_SELECTED mask leaves the other item states as they are, and a row number outside the
  // list is ignored.
  static void SelectOnly(Page& page, std::vector<int> rows) {
    CNX_TieLineConnectionSortedList& list = page.GetList();
    for (int row = 0; row < list.GetItemCount(); ++row)
      list.SetItemState(row, std::find(rows.begin(), rows.end(), row) != rows.end() ? LVIS_SELECTED : 0,
                        LVIS_SELECTED);
  }
  // Poll results are kept by device ID, so the frame number is first turned into a device. -1
  // stands for a missing device or a missing result.
  int Status(int nFrameID) {
    const CNX_DownloadableDevice* device = m_devices.FindDeviceByNumber(0, nFrameID);
    const CNX_DevicePollResult* result = device ? m_devices.GetPollResults()->GetResult(device->GetDeviceID()) : nullptr;
    return result ? result->GetStatus() : -1;
  }

  CWinApp m_app{"Sadira"};
  CNX_EditorContextFixture m_context;
  CRouterImage m_image;
  CNX_LogicalDatabaseErrors m_errors;
  Devices m_devices;
  CNX_IconsManager m_icons;
};

// The page fills the sheet as the grid pages do; its group keeps 10 pixels
// from the page's left, top and right and ends 10 above the buttons, which
// keep 10 from the page's bottom.
TEST_F(MeshlinePage, ThePageFillsTheSheetAndKeepsItsControlsTenInside) {
  Run([](Sheet& sheet, Page& page) {
    // Both pages are measured in the sheet's client coordinates, so the comparison does not depend
    // on where the sheet lies on the screen.
    const auto rectIn = [&](CWnd& wnd) {
      CRect r;
      wnd.GetWindowRect(&r);
      sheet.ScreenToClient(&r);
      return r;
    };
    // Child controls are measured in the page's own client coordinates, where the margins can be
    // read off directly.
    const auto child = [&](int id) {
      CRect r;
      page.GetDlgItem(id)->GetWindowRect(&r);
      page.ScreenToClient(&r);
      return r;
    };
    const CRect meshline = rectIn(page);
    // The Sources page is made active and its messages are handled before it is measured, so that
    // its settled rectangle is compared.
    sheet.SetActivePage(Sheet::kSources);
    uitest::Drain();
    const CRect grid = rectIn(sheet.GetSourcesPage());
    EXPECT_EQ(meshline, grid);
    CRect client;
    page.GetClientRect(&client);
    const CRect group = child(Page::IDC_GROUP);
    EXPECT_EQ(group.left, 10);
    EXPECT_EQ(group.top, 10);
    EXPECT_EQ(client.right - group.right, 10);
    EXPECT_EQ(child(Page::IDC_ADD).top - group.bottom, 10);
    for (int id : {Page::IDC_ADD, Page::IDC_DELETE, Page::IDC_EDIT, Page::IDC_ACCESS_LIST, Page::IDC_DETAIL})
      EXPECT_EQ(client.bottom - child(id).bottom, 10) << id;
    const CRect list = child(Page::IDC_THREADS);
    // The list begins 20 below the group's top edge (30 against 10), while its other three sides
    // keep 10 from the group.
    EXPECT_EQ(list.top, 30);
    EXPECT_EQ(list.left - group.left, 10);
    EXPECT_EQ(group.right - list.right, 10);
    EXPECT_EQ(group.bottom - list.bottom, 10);
    EXPECT_EQ(child(Page::IDC_COUNT).right, group.right);
    // The Sources page is still in front from the comparison, so the Meshline page is brought back
    // for the picture.
    sheet.SetActivePage(Sheet::kTieLines);
    uitest::Drain();
    Picture(sheet, "logical-sheet-meshline-maximised");
    // SendMessage returns only after the question has been answered, so the script with the answer
    // must exist before the cancel is sent.
    uitest::ModalScript lose;
    lose.MessageBox(nullptr, "Are you sure you want to exit and lose changes?", IDYES);
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
}

TEST_F(MeshlinePage, SystemThreadsShowWithTheDetailsOnly) {
  Run([](Sheet& sheet, Page& page) {
    // Four threads are stored, but the one from frame 10 to frame 11 stays inside the system and
    // is not counted until the details show.
    EXPECT_STREQ(uitest::Text(page, Page::IDC_COUNT), "3 Threads");
    uitest::Click(page, Page::IDC_DETAIL);
    EXPECT_STREQ(uitest::Text(page, Page::IDC_DETAIL), "<< Hide");
    EXPECT_STREQ(uitest::Text(page, Page::IDC_COUNT), "4 Threads");
    Picture(sheet, "logical-sheet-meshline-threads");
    uitest::Click(page, Page::IDC_DETAIL);
    EXPECT_STREQ(uitest::Text(page, Page::IDC_DETAIL), "Detail >>");
    EXPECT_STREQ(uitest::Text(page, Page::IDC_COUNT), "3 Threads");
    uitest::ModalScript lose;
    lose.MessageBox(nullptr, "Are you sure you want to exit and lose changes?", IDYES);
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
}

TEST_F(MeshlinePage, SelectionWarningsAndTheTimeoutKeyCancelled) {
  Run([](Sheet& sheet, Page& page) {
    // With two rows selected the two commands differ: Edit takes a single thread and only warns,
    // while the T key still opens the timeout dialog.
    SelectOnly(page, {0, 1});
    {
      uitest::ModalScript script;
      script.MessageBox(nullptr, "Only one thread can be edited at a time.", IDOK);
      page.OnEdit();
      script.Dialog(CNX_EditTieLineTimeout::IDD, [](CDialog& d) { uitest::Click(d, IDCANCEL); });
      page.OnTimeoutKey();
      EXPECT_EQ(script.Pending(), 0);
    }
    // Both threads still read 60, so the cancelled dialog wrote to neither of them.
    for (int row : {0, 1}) EXPECT_EQ(page.GetList().GetRowConnection(row)->GetThreadTimeout(), 60);
    uitest::ModalScript lose;
    lose.MessageBox(nullptr, "Are you sure you want to exit and lose changes?", IDYES);
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
}

// Watches the page's manager while it rebuilds the remote inputs: which
// window holds the mouse then, with its caption and status line.
class CaptureWatch : public CNX_TieLineProgress {
 public:
  // The progress numbers are ignored; each call records one string made of the caption and the
  // status line of the window holding the mouse.
  void OnTieLineProgress(int, int) override {
    CWnd* held = CWnd::GetCapture();
    if (held == nullptr) {
      // A missing capture gets an entry of its own, so that it spoils the comparison in the test
      // instead of passing silently.
      m_seen.push_back("(no capture)");
      return;
    }
    CString caption;
    held->GetWindowText(caption);
    // Take() empties m_seen, so m_bPictured is what keeps a later operation from taking the
    // picture again.
    if (m_seen.empty() && !m_bPictured) {
      m_bPictured = true;
      Picture(*held, "meshline-updating-routes");
    }
    m_seen.push_back(std::string(caption) + " | " +
                     std::string(uitest::Text(*held, CNX_PollProgressWnd::IDC_STATUS_LINE)));
  }
  void OnTieLineSaving() override {}
  void PumpMessages() override {}
  // What was seen, each once, and forgets it.
  std::vector<std::string> Take() {
    // std::unique drops only neighbouring duplicates, hence the sort. Three calls that saw
    // "Meshline | Updating Routes..." come out as one entry, so a test need not know how many
    // progress calls were made.
    std::vector<std::string> seen = m_seen;
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    m_seen.clear();
    return seen;
  }

 private:
  std::vector<std::string> m_seen;
  bool m_bPictured = false;
};

TEST_F(MeshlinePage, AddAndDeleteUpdateTheRoutesUnderTheMeshlineWindow) {
  // The add dialog offers the ports the logical database names.
  m_context.SetLevels({"Video"}, 0x1);
  std::vector<std::string> names;
  for (int i = 0; i < 16; ++i) names.push_back("Dest " + std::to_string(i));
  m_context.SetDestinationNames(names);
  for (int i = 0; i < 16; ++i) m_context.SetStatusName(0, i, "In " + std::to_string(i));
  // The scope is a local of the test and so stays in force for the whole of Run, including the add
  // dialog opened from the page.
  CNX_EditorContextScope scope{m_context};
  Run([](Sheet& sheet, Page& page) {
    CaptureWatch watch;
    page.GetManager()->SetOwnerWindow(&watch);
    const std::vector<std::string> progress{"Meshline | Updating Routes..."};
    {
      uitest::ModalScript script;
      script.Dialog(CNX_AddTieLinesDlg::IDD, [](CDialog& d) {
        uitest::PickCombo(d, CNX_AddTieLinesDlg::IDC_FROM_FRAME, "North");
        uitest::PickCombo(d, CNX_AddTieLinesDlg::IDC_OUTPUT, 5);
        uitest::PickCombo(d, CNX_AddTieLinesDlg::IDC_TO_FRAME, "South");
        uitest::PickCombo(d, CNX_AddTieLinesDlg::IDC_INPUT, 5);
        uitest::Click(d, IDOK);
      });
      page.OnAdd();
      EXPECT_EQ(script.Pending(), 0);
    }
    // One entry means every progress call saw the same window and status. Take() also empties the
    // watch, so the delete below is judged on its own calls.
    EXPECT_EQ(watch.Take(), progress);
    // The three threads shown at the start plus the new one; the thread inside the system is still
    // left out of the count.
    EXPECT_STREQ(uitest::Text(page, Page::IDC_COUNT), "4 Threads");
    // The window is gone and the mouse is free again.
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    const std::vector<CString> shown = uitest::VisibleWindows();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), CString("Meshline")), 0);

    // Which thread goes does not matter here, only the window that is up while the routes are
    // rebuilt.
    SelectOnly(page, {0});
    {
      uitest::ModalScript script;
      script.MessageBox(nullptr, "You are about to delete 1 thread(s).\n\rAre you sure you want to continue?", IDYES);
      page.OnDelete();
      EXPECT_EQ(script.Pending(), 0);
    }
    EXPECT_EQ(watch.Take(), progress);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // The watch is a local of this action, while the manager lives on with the sheet. Detaching it
    // leaves the manager no pointer to a destroyed object when the sheet closes.
    page.GetManager()->SetOwnerWindow(nullptr);
    uitest::ModalScript lose;
    lose.MessageBox(nullptr, "Are you sure you want to exit and lose changes?", IDYES);
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
}

TEST_F(MeshlinePage, DeletingARegularToPrimaryThreadTakesItsLinkedThreadsAndOkMarksTheFrames) {
  // The statuses are set to 0 first, so a kNeedsDownload found afterwards must have come from the
  // sheet.
  for (int id : {1, 2, 10, 11}) {
    const CNX_DownloadableDevice* device = m_devices.FindDeviceByNumber(0, id);
    ASSERT_TRUE(device);
    if (CNX_DevicePollResult* result = m_devices.GetPollResults()->GetResult(device->GetDeviceID()))
      result->SetStatus(0);
  }
  Run([](Sheet& sheet, Page& page) {
    const int row = RowOf(page, 1, 1, 10);
    ASSERT_GE(row, 0);
    SelectOnly(page, {row});
    uitest::ModalScript script;
    // The question counts the selected rows only: it says 1 although the linked thread is deleted
    // as well, taking the list from three threads to one.
    script.MessageBox(nullptr, "You are about to delete 1 thread(s).\n\rAre you sure you want to continue?", IDYES);
    page.OnDelete();
    EXPECT_EQ(script.Pending(), 0);
    // The thread from the same output to the same input of South went too.
    EXPECT_STREQ(uitest::Text(page, Page::IDC_COUNT), "1 Thread");
    // This thread joins the same two frames, 1 and 2, but leaves by output 0. It stays because the
    // link goes by output and input, not by the pair of frames.
    EXPECT_GE(RowOf(page, 1, 0, 2), 0);
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  // The strings are in text order: "10:" comes before "1:" because '0' sorts before ':'. The
  // thread inside the system survives the commit although the page never listed it here.
  EXPECT_EQ(TieLines(m_devices), (std::vector<std::string>{"10:0:5>11:0:5", "1:0:0>2:0:0"}));
  // Frames 10 and 2 are the destinations of the two deleted threads, and both are marked.
  EXPECT_EQ(Status(10), Page::kNeedsDownload);
  EXPECT_EQ(Status(2), Page::kNeedsDownload);
  // Frame 10 belongs to system 512, so the system is marked along with it.
  const CNX_DownloadableDevice* system = m_devices.FindDeviceByNumber(0, 512);
  if (system) {
    EXPECT_EQ(m_devices.GetPollResults()->GetResult(system->GetDeviceID())->GetStatus(), Page::kNeedsDownload);
  }
}

// The sheet's OK commits the threads under a progress window captioned
// "Optimizing Meshline...": opened once the page's buttons are grey, the
// manager's progress shown in it, and gone with the sheet. A sheet whose
// Meshline page was never shown commits nothing and opens no such window.
TEST_F(MeshlinePage, OkCommitsUnderTheOptimizingMeshlineWindowOnceThePageWasShown) {
  struct Case {
    Sheet::Page start;
    std::vector<std::string> seen;
  } cases[] = {
      {Sheet::kTieLines, {"shown: Add grey", "closing: Updating Meshline..."}},
      {Sheet::kSources, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start == Sheet::kTieLines ? "opened on the Meshline page" : "the Meshline page never shown");
    std::vector<std::string> seen;
    // The watch is set up before the sheet exists, so the page reaches its callback through this
    // pointer, which the action fills in just before it sends OK.
    Page* pPage = nullptr;
    // Declared after seen and pPage, the watch is destroyed before them, so its callback cannot
    // run on variables that are gone. Each case gets a watch of its own.
    const TopLevelWatch watch([&](TopLevelWatch::Event event, const std::string& caption) {
      if (caption != "Optimizing Meshline...") return;
      if (event == TopLevelWatch::Event::kCaptioned) {
        // A window captioned before pPage is set is recorded as "enabled", which fails the first
        // case just as a button still enabled would.
        seen.push_back(std::string("shown: Add ") +
                       (pPage != nullptr && !uitest::Enabled(*pPage, Page::IDC_ADD) ? "grey" : "enabled"));
        return;
      }
      // A window goes out of sight once, however many hides it is sent.
      if (!seen.empty() && seen.back().rfind("closing: ", 0) == 0) return;
      // At this event the window can still be found by its caption, so its count line is read now;
      // after Run there is nothing left to ask.
      CWnd* pWnd = CWnd::FromHandle(::FindWindow(nullptr, caption.c_str()));
      if (pWnd == nullptr) {
        seen.push_back("closing: not found by its caption");
        return;
      }
      Picture(*pWnd, "meshline-optimizing");
      seen.push_back("closing: " + std::string(uitest::Text(*pWnd, CNX_PollProgressWnd::IDC_COUNT_LINE)));
    });
    Run(
        [&](Sheet& sheet, Page& page) {
          pPage = &page;
          sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        },
        c.start);
    // The order counts here: the first case expects the grey button at the opening and then the
    // count line at the closing, the second expects no event at all.
    EXPECT_EQ(seen, c.seen);
    const std::vector<CString> shown = uitest::VisibleWindows();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), CString("Optimizing Meshline...")), 0);
  }
}

}  // namespace

namespace tieline_ui_test {

// Builds a fresh manager from the devices alone, so it returns what was committed and not what a
// page holds unsaved. Each thread reads source frame:level:output>destination frame:level:input,
// so Tie(1, 0, 0, 2, 0) gives "1:0:0>2:0:0". The sort makes the result independent of the
// manager's order. It stands outside the unnamed namespace to have external linkage.
std::vector<std::string> TieLines(Devices& devices) {
  CNX_TieLineConnectionsManager manager;
  manager.BuildConnections(&devices, TRUE);
  std::vector<std::string> out;
  for (int i = 0; i < manager.GetConnectionCount(); ++i) {
    const CNX_TieLineConnectionInfo* p = manager.GetConnection(i);
    out.push_back(std::to_string(p->GetSourceFrameID()) + ":" + std::to_string(p->GetSourceLevel()) + ":" +
                  std::to_string(p->GetOutputNumber()) + ">" + std::to_string(p->GetDestinationFrameID()) + ":" +
                  std::to_string(p->GetDestinationLevel()) + ":" + std::to_string(p->GetInputNumber()));
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace tieline_ui_test
