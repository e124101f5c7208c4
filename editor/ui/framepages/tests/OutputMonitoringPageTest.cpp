// The "Output Monitoring" page in the recording sheet: its lists, what the
// stored values select, what a choice stores, and a frame without a
// current matrix.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/frames/NX_GenericRouter.h"
#include "editor/ui/frames/tests/ComboTexts.h"
#include "editor/ui/framepages/NX_EditRouterMatrixOutputLevel.h"
#include "editor/ui/framepages/tests/MatrixPageFixtures.h"
#include "platform/ui/ComboBox.h"

namespace {

using namespace matrixpages;
using OmPage = CNX_EditRouterMatrixOutputLevel;

// Gives the index of the chosen entry, or -1 when nothing is chosen. The cast is unchecked, so nId
// must name a combo box that exists on the page.
int Selection(CWnd& page, int nId) { return static_cast<CComboBox*>(page.GetDlgItem(nId))->GetCurSel(); }

TEST(OutputMonitoringPageTest, ListsSelectAndStoreTheMonitoringMatrix) {
  uitest::InitUi();
  struct Case {
    const char* what;
    std::unique_ptr<CNX_RouterFrame> frame;
    // Expected length of the level list. The value 8 also picks out the Altrivon pass for the
    // picture at the end of the loop.
    size_t levels;
  };
  Case cases[3] = {{"Altrivon", std::make_unique<CNX_AltrivonFrame>(), 8},
                   {"Morvessa", std::make_unique<CNX_MorvessaRouter>(), 16},
                   {"Generic", std::make_unique<CNX_GenericRouter>(), 16}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    CNX_Matrix* m = MakeMatrix(4, 17);  // SDI 16x32
    m->SetOutputMonitoring(1);
    m->SetOutputMonitoringLevel(3);
    m->SetOutputMonitoringDestination(7);
    // 20 is deliberately not a block start. The first-source list has an entry "17", which stands
    // for the zero-based offset 16, so a stored 20 has to fall back to that entry.
    m->SetOutputMonitoringSourceOffset(20);
    m->GetComponent(0)->SetSignalType(12);
    c.frame->GetMatrixManager()->AddMatrix(m);
    // The page is built after the matrix is added and its values are set, because the boxes are
    // expected to show those stored values as soon as the page is hosted.
    OmPage page(c.frame.get());
    HostedPage host(page, false);
    EXPECT_EQ(Entries(page, OmPage::IDC_LEVEL).size(), c.levels);
    const auto destinations = Entries(page, OmPage::IDC_DESTINATION);
    ASSERT_EQ(destinations.size(), 16383u);
    EXPECT_EQ(destinations.back(), "16383");
    EXPECT_EQ(Entries(page, OmPage::IDC_FIRST_SOURCE)[2], "17");
    EXPECT_EQ(Selection(page, OmPage::IDC_LEVEL), 3);
    EXPECT_EQ(Selection(page, OmPage::IDC_DESTINATION), 7);
    EXPECT_EQ(Selection(page, OmPage::IDC_FIRST_SOURCE), 2) << "a stored 20 selects 17";
    EXPECT_STREQ(uitest::Text(page, OmPage::IDC_TYPE_TEXT), " Matrix Type:  SDI ");
    // Monitoring takes the outputs as its sources: the 32 of the 16x32 matrix comes first, and the
    // single monitoring destination second.
    EXPECT_STREQ(uitest::Text(page, OmPage::IDC_SIZE_TEXT), " Matrix Size:  32x1 ");
    EXPECT_STREQ(uitest::Text(page, OmPage::IDC_SIGNAL_TEXT),
                 (" Signal Type:  " + std::string(CNX_AltrivonTables::SignalTypeName(12)) + " ").c_str());
    // "17" is already the selected entry, yet picking it must still store: the offset goes from 20
    // to exactly 16. The destination is zero-based in the same way, so "1" stores 0, while the
    // level text "5" stores 5 unchanged.
    uitest::PickCombo(page, OmPage::IDC_FIRST_SOURCE, "17");
    uitest::PickCombo(page, OmPage::IDC_DESTINATION, "1");
    uitest::PickCombo(page, OmPage::IDC_LEVEL, "5");
    EXPECT_EQ(m->GetOutputMonitoringSourceOffset(), 16);
    EXPECT_EQ(m->GetOutputMonitoringDestination(), 0);
    EXPECT_EQ(m->GetOutputMonitoringLevel(), 5);
    if (c.levels == 8) host.Picture("output-monitoring.png");
  }
}

TEST(OutputMonitoringPageTest, WithoutACurrentMatrixTheBoxesStayEmpty) {
  uitest::InitUi();
  CNX_MorvessaRouter frame;
  OmPage page(&frame);
  HostedPage host(page, false);
  for (int id : {OmPage::IDC_LEVEL, OmPage::IDC_DESTINATION, OmPage::IDC_FIRST_SOURCE})
    EXPECT_TRUE(Entries(page, id).empty()) << id;
  for (int id : {OmPage::IDC_TYPE_TEXT, OmPage::IDC_SIZE_TEXT, OmPage::IDC_SIGNAL_TEXT})
    EXPECT_STREQ(uitest::Text(page, id), "") << id;
  // The matrix selected later is the one shown at the next activation.
  frame.GetMatrixManager()->AddMatrix(MakeMatrix(0, 16));
  // Called directly to stand in for a new activation. The page was hosted while the frame had no
  // matrix, and this call is what has to pick up the one added since.
  page.OnSetActive();
  EXPECT_EQ(Entries(page, OmPage::IDC_LEVEL).size(), 16u);
}

}  // namespace
