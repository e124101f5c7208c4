// The "Edit Frame" sheet on Altrivon and Morvessa frames: the page it
// opens on for the frame's new-device flag and edit selection, the pages
// it holds in which order (partitioning after the matrix page, output
// monitoring before the detected pages, the web pages of an advanced
// Morvessa frame last), OK disabled with the frame-size page, and Apply
// never shown; each on a 1366 x 768 screen with its picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/ui/families/altrivon/edit/NX_EditAltrivonFrameMain.h"
#include "editor/ui/families/pindral/PindralUserConfigurationDlg.h"
#include "editor/ui/framepages/NX_EditRouterFrame.h"
#include "editor/ui/framepages/NX_EditRouterMatrix.h"
#include "editor/ui/framepages/tests/FramePageTest.h"
#include "editor/ui/framepages/tests/MatrixPageFixtures.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Sheet = CNX_EditAltrivonFrameMain;
using Pages = std::vector<std::string>;

// What the add-frame wizard's frame-size page stands for here: a page of
// that caption.
class StandInSizePage : public CPropertyPage {
 public:
  StandInSizePage() : CPropertyPage(Template()) {}
  static const DialogTemplate& Template() {
    static const DialogTemplate t{419, "Frame Size", 404, 215, WS_CHILD | WS_CAPTION, {}};
    return t;
  }
};

Pages Captions(const CPropertySheet& sheet) {
  Pages out;
  for (int i = 0; i < sheet.GetPageCount(); ++i) out.push_back(sheet.GetPage(i)->GetCaption().GetString());
  return out;
}

// The frame pages' fixture: a 1366 x 768 screen, the help file, every
// window closed at the end.
class EditFrameSheetTest : public FramePageTest {
 protected:
  void TearDown() override {
    Sheet::SetFrameSizePageFactory(nullptr);
    FramePageTest::TearDown();
  }
  // Two SDI matrices, the second partitioned into two components.
  static void AddMatrices(CNX_RouterFrame& frame) {
    frame.GetMatrixManager()->AddMatrix(matrixpages::MakeMatrix(4, 25));
    CNX_Matrix* pSplit = matrixpages::MakeMatrix(4, 25, {16, 16});
    pSplit->SetPartitioned(1);
    frame.GetMatrixManager()->AddMatrix(pSplit);
  }
  // The sheet on the frame; the action sees it open and closes it.
  static void Run(CNX_RouterFrame& frame, int nMatrix, int nItem, int nOutput,
                  const std::function<void(Sheet&)>& action) {
    Sheet sheet(&frame);
    sheet.SetEditSelection(nMatrix, nItem, nOutput);
    uitest::ModalScript script;
    script.Sheet(Sheet::kCaption, [&](CWnd& wnd) {
      uitest::Drain();
      CRect outer;
      wnd.GetWindowRect(&outer);
      EXPECT_LE(outer.Width(), 1366);
      EXPECT_LE(outer.Height(), 768);
      EXPECT_EQ(uitest::LayoutFaults(wnd), std::vector<CString>());
      EXPECT_FALSE(uitest::Visible(wnd, ID_APPLY_NOW));
      action(sheet);
      uitest::Click(wnd, IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_EQ(script.Pending(), 0);
  }
};

const Pages kAltrivonPages{"Router Frame", "Configured Matrices", "Detected Matrices", "Detected Cards",
                           "Control Card(s)"};

TEST_F(EditFrameSheetTest, OpensOnThePageTheFlagAndSelectionAsk) {
  Sheet::SetFrameSizePageFactory([](CNX_RouterFrame*) { return std::make_unique<StandInSizePage>(); });
  struct Case {
    const char* name;
    int nNewDevice;
    int nMatrix, nItem, nOutput;
    const char* active;
    Pages pages;
    bool okEnabled;
    int nSelectedMatrix;  // the matrix list's current one afterwards; -1 not asked
  };
  const Case cases[] = {
      {"edited before: the matrix page", 0, -1, -1, 0, "Configured Matrices", kAltrivonPages, true, -1},
      {"new: the frame-size page, OK disabled", 1, -1, -1, 0, "Frame Size",
       {"Frame Size", "Router Frame", "Configured Matrices", "Detected Matrices", "Detected Cards", "Control Card(s)"},
       false, -1},
      {"an item: partitioning after the matrix page", 0, -1, 2, 0, "Partitioning",
       {"Router Frame", "Configured Matrices", "Partitioning", "Detected Matrices", "Detected Cards",
        "Control Card(s)"},
       true, -1},
      {"output level of partitioned matrix 1", 0, 1, -1, 1, "Output Monitoring",
       {"Router Frame", "Configured Matrices", "Partitioning", "Output Monitoring", "Detected Matrices",
        "Detected Cards", "Control Card(s)"},
       true, 1},
      {"output level of unpartitioned matrix 0", 0, 0, -1, 1, "Output Monitoring",
       {"Router Frame", "Configured Matrices", "Output Monitoring", "Detected Matrices", "Detected Cards",
        "Control Card(s)"},
       true, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CNX_AltrivonFrame frame;
    frame.SetFrameID(1);
    AddMatrices(frame);
    frame.SetNewDeviceFlag(c.nNewDevice);
    // The list's current matrix before: the output level selection moves it.
    frame.GetMatrixManager()->SetSelectedIndex(c.nMatrix == 0 ? 1 : 0);
    Run(frame, c.nMatrix, c.nItem, c.nOutput, [&](Sheet& sheet) {
      EXPECT_EQ(Captions(sheet), c.pages);
      EXPECT_STREQ(sheet.GetActivePage()->GetCaption(), c.active);
      EXPECT_EQ(uitest::Enabled(sheet, IDOK), c.okEnabled);
      if (c.nSelectedMatrix >= 0) {
        EXPECT_EQ(frame.GetMatrixManager()->GetSelectedIndex(), c.nSelectedMatrix);
      }
      EXPECT_TRUE(
          uitest::Screenshot(sheet, testenv::ArtifactPath("edit-frame-opening-" + std::to_string(n++) + ".png").c_str()));
    });
  }
}

TEST_F(EditFrameSheetTest, ANewFrameWithoutTheWizardsPageOpensOnTheMatrixPage) {
  CNX_AltrivonFrame frame;
  AddMatrices(frame);
  ASSERT_EQ(frame.GetNewDeviceFlag(), 1);
  Run(frame, -1, -1, 0, [](Sheet& sheet) {
    EXPECT_EQ(Captions(sheet), kAltrivonPages);
    EXPECT_EQ(sheet.GetActivePage(), static_cast<CPropertyPage*>(sheet.GetMatrixPage()));
    EXPECT_TRUE(uitest::Enabled(sheet, IDOK));
  });
}

TEST_F(EditFrameSheetTest, TheMatrixPageMovesThePartitioningPageAndOkFollowsThePages) {
  CNX_AltrivonFrame frame;
  frame.SetNewDeviceFlag(0);
  AddMatrices(frame);
  Run(frame, -1, -1, 0, [](Sheet& sheet) {
    // Matrix 0 is current: "Enable Matrix Partitioning" brings the page in.
    uitest::Tick(*sheet.GetMatrixPage(), CNX_EditRouterMatrix::IDC_PARTITIONED, true);
    uitest::Drain();
    EXPECT_EQ(Captions(sheet), (Pages{"Router Frame", "Configured Matrices", "Partitioning", "Detected Matrices",
                                      "Detected Cards", "Control Card(s)"}));
    uitest::Tick(*sheet.GetMatrixPage(), CNX_EditRouterMatrix::IDC_PARTITIONED, false);
    uitest::Drain();
    EXPECT_EQ(Captions(sheet), kAltrivonPages);
    sheet.EnableOK(FALSE);
    EXPECT_FALSE(uitest::Enabled(sheet, IDOK));
    sheet.EnableOK(TRUE);
    EXPECT_TRUE(uitest::Enabled(sheet, IDOK));
  });
}

TEST_F(EditFrameSheetTest, AnAdvancedMorvessaFrameKeepsItsWebPagesLast) {
  const Pages kWeb{"Web Panels", "Web Users"};
  for (int nStyle : {0, 2}) {
    SCOPED_TRACE(nStyle);
    CNX_MorvessaRouter frame;
    frame.SetNewDeviceFlag(0);
    frame.SetControlStyle(nStyle);
    AddMatrices(frame);
    // The matrix page, current again once the partitioning page leaves,
    // keeps the output monitoring page for a monitored matrix.
    frame.GetMatrixManager()->SetSelectedIndex(0);
    frame.GetMatrixManager()->GetMatrix(0)->SetOutputMonitoring(1);
    Run(frame, -1, 0, 0, [&](Sheet& sheet) {
      EXPECT_TRUE(sheet.IsMorvessa());
      // The partitioning page, opened on, brought in the monitored
      // matrix's output monitoring page.
      Pages pages{"Router Frame",      "Configured Matrices", "Partitioning",   "Output Monitoring",
                  "Detected Matrices", "Detected Cards",      "Control Card(s)"};
      if (nStyle == 2) pages.insert(pages.end(), kWeb.begin(), kWeb.end());
      EXPECT_EQ(Captions(sheet), pages);
      EXPECT_STREQ(sheet.GetActivePage()->GetCaption(), "Partitioning");
      // The router frame page takes the partitioning page away for the
      // unpartitioned current matrix; brought back, it goes after the
      // matrix page and the web pages stay last.
      sheet.SetActivePage(sheet.GetFramePage());
      uitest::Drain();
      Pages without = pages;
      without.erase(without.begin() + 2);
      EXPECT_EQ(Captions(sheet), without);
      sheet.ShowPartitioningPage(TRUE);
      EXPECT_EQ(Captions(sheet), pages);
      sheet.ShowOutputMonitoringPage(FALSE);
      sheet.ShowOutputMonitoringPage(TRUE);
      EXPECT_EQ(Captions(sheet), pages);
      if (nStyle == 2) {
        sheet.SetActivePage(sheet.GetWebUserPage());
        uitest::Drain();
        EXPECT_TRUE(uitest::Screenshot(sheet, testenv::ArtifactPath("edit-frame-morvessa-web-users.png").c_str()));
      }
    });
  }
}

}  // namespace
