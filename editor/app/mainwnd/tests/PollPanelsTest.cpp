// The main windows' poll of every control panel, against the engine host
// and the router simulator's panel bus: the report lists the panel the bus
// answers for and the panel joins the document's devices.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "editor/app/mainwnd/NX_TessalineMainWnd.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/model/devicelist/DeviceListClasses.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/ui/panels/LPollAndShowProgress.h"
#include "editor/ui/panels/PollReport.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/testing/UiHarness.h"
#include "tools/demodb/DemoDevices.h"

namespace {

// Polls a simulated panel bus through a real main window and checks what the poll leaves in its
// report and in the document's device list. Each test starts the link with its device lines,
// builds document, frame and view in that order, queues the answers to the modal dialogs and only
// then calls PollPanels. Frame and document are members, so TearDown releases them even when an
// ASSERT ends a test early.
class PollPanelsTest : public PanelLinkTest {
 protected:
  void TearDown() override {
    // Null when a test stopped before building the frame. The window goes before its object, and
    // both before the document.
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    m_frame.reset();
    if (m_doc) m_doc->SetModifiedFlag(FALSE);
    m_doc.reset();
    PanelLinkTest::TearDown();
  }
  std::unique_ptr<CFrameWnd> m_frame;
  std::unique_ptr<CSadiraDoc> m_doc;
};

TEST_F(PollPanelsTest, TheReportListsThePanelsOfTheBus) {
  uitest::InitUi();
  RegisterDeviceListClasses();
  // The device number is hexadecimal: this 14 is the panel looked up below as 0x14, decimal 20.
  StartPanelLink("device 14 panel=0900,0,10D,1,1234,6,0\n");
  m_doc = std::make_unique<CSadiraDoc>();
  m_frame = std::make_unique<CFrameWnd>();
  // The unique_ptr owns the frame; one that deleted itself with its window would be freed again by
  // the reset in TearDown.
  m_frame->m_bAutoDelete = FALSE;
  ASSERT_TRUE(m_frame->Create(nullptr, "Router window", WS_OVERLAPPEDWINDOW));
  std::unique_ptr<CNX_TessalineMainWnd> view = CNX_TessalineMainWnd::Create(m_frame.get(), m_doc.get());
  ASSERT_TRUE(view);
  std::string found;
  uitest::ModalScript script(120000);
  script.Dialog(CPollReport::IDD, [&](CDialog& d) {
    // The count stays empty until the poll has a result, so reading it at once could yield no
    // text. A failed ASSERT leaves only this lambda: the test runs on, and found, still empty,
    // fails the comparison with "1".
    ASSERT_TRUE(uitest::WaitFor(
        [&] { return !uitest::Text(d, CPollReport::IDC_FOUND_COUNT).IsEmpty(); }, 60000));
    found = uitest::Text(d, CPollReport::IDC_FOUND_COUNT).GetString();
    uitest::Screenshot(d, testenv::ArtifactPath("router-window-panel-poll.png").c_str());
    uitest::Click(d, IDOK);
  });
  // The progress dialog is expected but gets no click from the script.
  script.Dialog(CLPollAndShowProgress::IDD, [](CDialog&) {});
  view->PollPanels();
  EXPECT_EQ(found, "1");
  EXPECT_EQ(m_doc->GetDeviceList()->GetPanelCount(), 1);
  EXPECT_NE(m_doc->GetDeviceList()->FindPanelByAddress(0x14), nullptr);
  EXPECT_TRUE(m_doc->IsModified());
  view->DestroyWindow();
}

// Every demo panel the demo's simulator table answers for is of the style
// the demo's device list gives it: the panel poll finds it OK or in need of
// a download, never of another style or type.
TEST_F(PollPanelsTest, TheDemosPanelsAnswerWithTheirOwnStyle) {
  uitest::InitUi();
  RegisterDeviceListClasses();
  const std::string path = DbPath("demo-devices.txt");
  ASSERT_EQ(demosite::WriteSimulatorDevices(path), "");
  std::ifstream in(path);
  StartPanelLink(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  m_doc = std::make_unique<CSadiraDoc>();
  // The panels are in the list before the poll here, whereas the first test starts from a new
  // document and the poll has to add its panel.
  demosite::BuildDemoDevices(*m_doc->GetDeviceList());
  m_frame = std::make_unique<CFrameWnd>();
  m_frame->m_bAutoDelete = FALSE;
  ASSERT_TRUE(m_frame->Create(nullptr, "Router window", WS_OVERLAPPEDWINDOW));
  std::unique_ptr<CNX_TessalineMainWnd> view = CNX_TessalineMainWnd::Create(m_frame.get(), m_doc.get());
  ASSERT_TRUE(view);
  uitest::ModalScript script(120000);
  script.Dialog(CPollReport::IDD, [&](CDialog& d) {
    ASSERT_TRUE(uitest::WaitFor(
        [&] { return !uitest::Text(d, CPollReport::IDC_FOUND_COUNT).IsEmpty(); }, 60000));
    uitest::Screenshot(d, testenv::ArtifactPath("router-window-demo-panel-poll.png").c_str());
    uitest::Click(d, IDOK);
  });
  script.Dialog(CLPollAndShowProgress::IDD, [](CDialog&) {});
  view->PollPanels();
  int answering = 0;
  for (const demosite::DemoDevice& device : demosite::DemoDeviceTable()) {
    // Only devices whose simulator line has a panel entry are checked; the others are not counted
    // either.
    if (std::strstr(device.simulatorLine, " panel=") == nullptr) continue;
    ++answering;
    const int state = m_doc->GetDeviceList()->GetPanelState(device.number);
    EXPECT_TRUE(state == CNX_DeviceList::kPanelOK || state == CNX_DeviceList::kPanelNeedsDownload)
        << device.name << ": " << CNX_DeviceList::GetPanelStateName(state);
  }
  // Without this floor the test would pass with nothing checked if no table line matched.
  EXPECT_GE(answering, 10);
  view->DestroyWindow();
}

}  // namespace
