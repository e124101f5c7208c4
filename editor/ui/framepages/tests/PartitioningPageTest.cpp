// The "Partitioning" page in the recording sheet on Altrivon and Morvessa
// frames: the types and counts it offers, the questions before a new type
// or count, the wild counts' range check, and the wild port maps fixed as
// the page is left.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/ui/frames/NX_EditRouterSignalTypesDialog.h"
#include "editor/ui/frames/tests/ComboTexts.h"
#include "editor/ui/framepages/NX_EditRouterMatrixOutputLevel.h"
#include "editor/ui/framepages/NX_EditRouterMatrixPartitioning.h"
#include "editor/ui/framepages/NX_MatrixPartitionContiguousGui.h"
#include "editor/ui/framepages/NX_MatrixPartitionRGBGui.h"
#include "editor/ui/framepages/tests/MatrixPageFixtures.h"
#include "editor/widgets/CustomButton.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"

namespace {

using namespace matrixpages;
using PP = CNX_EditRouterMatrixPartitioning;

// Differs from the type question only in what is being changed. Keeping both texts apart lets a
// script tell which of the two questions was asked.
constexpr const char* kCountQuestion =
    "Warning!  Changing the number of Components will reset your configuration resulting in the loss of any changes "
    "you have made to the components.  Continue?";
constexpr const char* kTypeQuestion =
    "Warning!  Changing the partitioning type will reset your configuration resulting in the loss of any changes you "
    "have made to the components.  Continue?";


class PartitioningPageTest : public ::testing::Test {
 protected:
  void SetUp() override { uitest::InitUi(); }
  // HostedPage objects are locals of the test bodies, so they are gone by now. A window still
  // visible here was left open by the page or by a dialog.
  void TearDown() override { EXPECT_TRUE(uitest::VisibleWindows().empty()); }
  // Sets up a partitioned matrix and returns the same pointer, so that the call can be nested
  // inside AddMatrix. In these tests type 1 shows the RGB editor, 2 the contiguous one and 3 is
  // wild, which also sets the second argument.
  static CNX_Matrix* Partitioned(CNX_Matrix* m, int nType) {
    m->SetPartitionType(nType, nType == 3);
    m->SetPartitioned(1);
    return m;
  }
};

TEST_F(PartitioningPageTest, TypesAndCountsOffered) {
  // partition.ini beside the program allows 7 components on Altrivon frames.
  const std::string folder = testenv::MakeTempDir("program");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before a page can read it.
  std::ofstream(folder + "/partition.ini") << "[MatrixPartitionSetting]\r\nMaxNumComponents=7\r\n";
  CNX_EditorContextFixture ctx;
  ctx.SetProgramFolder(folder);
  // Puts ctx in force while the pages below are built. It is declared after ctx and therefore ends
  // before it.
  CNX_EditorContextScope scope(ctx);
  // The 7 from partition.ini is in force for each case but limits only the Altrivon list: Morvessa
  // with control style 2 still offers 8. The matrix type and control style narrow the offer
  // further, down to a single type and a single count for analog stereo.
  struct Case {
    const char* what;
    bool altrivon;
    int controlStyle, matrixType, sizeCode;
    Texts types, counts;
  } cases[] = {
      {"Altrivon", true, 0, 0, 16, {"None", "RGB/Stereo", "Contiguous", "Wild"}, {"2", "3", "4", "5", "6", "7"}},
      {"Altrivon analog stereo", true, 0, 6, 16, {"Contiguous"}, {"2"}},
      {"Morvessa style 0, 16 outputs", false, 0, 0, 16, {"Contiguous"}, {"2", "4", "8"}},
      {"Morvessa style 0, size code 9", false, 0, 0, 9, {"Contiguous"}, {"2", "4"}},
      {"Morvessa style 2, 16 outputs", false, 2, 0, 16, {"None", "RGB/Stereo", "Contiguous", "Wild"},
       {"2", "3", "4", "5", "6", "7", "8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CNX_RouterFrame> frame;
    if (c.altrivon) frame = std::make_unique<CNX_AltrivonFrame>();
    else frame = std::make_unique<CNX_MorvessaRouter>();
    frame->SetControlStyle(c.controlStyle);
    // Two components of 4 by 4, type 2, is a state that each of the offered lists contains. That
    // is why the same selected texts, "Contiguous", "2" and "4x4", can be checked for all cases.
    frame->GetMatrixManager()->AddMatrix(Partitioned(MakeMatrix(c.matrixType, c.sizeCode, {4, 4}), 2));
    PP page(frame.get());
    HostedPage host(page, false);
    EXPECT_EQ(Entries(page, PP::IDC_TYPE), c.types);
    EXPECT_EQ(Entries(page, PP::IDC_COUNT), c.counts);
    EXPECT_EQ(std::string(uitest::Text(page, PP::IDC_TYPE)), "Contiguous");
    EXPECT_EQ(std::string(uitest::Text(page, PP::IDC_COUNT)), "2");
    EXPECT_STREQ(uitest::Text(page, PP::IDC_GROUP), "Component 1 Properties");
    EXPECT_STREQ(uitest::Text(page, PP::IDC_SIZE), "4x4");
    EXPECT_TRUE(page.GetContiguousEditor().IsWindowVisible());
    if (c.altrivon && c.matrixType == 0) host.Picture("partitioning-altrivon.png");
  }
}

// The range is checked when the page is left, not while typing: the 300 goes in without a script
// to answer a box, and the message is expected only at the page change.
TEST_F(PartitioningPageTest, WildCountOutsideItsRangeKeepsThePage) {
  CNX_AltrivonFrame frame;
  frame.GetMatrixManager()->AddMatrix(Partitioned(MakeMatrix(0, 16, {8, 8}), 3));
  PP page(&frame);
  CNX_EditRouterMatrixOutputLevel other(&frame);
  // The second page gives the sheet somewhere to go. Without it the attempt to leave could not be
  // made.
  HostedPage host(page, false, &other);
  ASSERT_TRUE(uitest::Visible(page, PP::IDC_INPUTS));
  EXPECT_FALSE(uitest::Visible(page, PP::IDC_SIZE));
  host.Picture("partitioning-wild.png");
  uitest::Retype(page, PP::IDC_INPUTS, "300");
  {
    uitest::ModalScript script;
    script.MessageBox("", "Please enter a value between 2 and 16.", IDOK);
    host.sheet.SetActivePage(1);
    EXPECT_EQ(script.Pending(), 0);
  }
  EXPECT_EQ(host.sheet.GetActiveIndex(), 0) << "the page is not left";
  // The refused 300 is replaced by the upper limit 16, not by the earlier 8, and the component
  // takes that value too.
  EXPECT_STREQ(uitest::Text(page, PP::IDC_INPUTS), "16");
  EXPECT_EQ(frame.GetMatrixManager()->GetMatrix(0)->GetComponent(0)->GetInputCount(), 16);
}

TEST_F(PartitioningPageTest, NewCountAndTypeAskFirst) {
  CNX_AltrivonFrame frame;
  CNX_Matrix* m = Partitioned(MakeMatrix(0, 16, {6, 5, 5}), 2);
  frame.GetMatrixManager()->AddMatrix(m);
  PP page(&frame);
  HostedPage host(page, false);
  // 3 to 2 components: No restores the box.
  m->GetComponent(2)->SetName("Keys");
  {
    // Each question gets a script in its own block, so an answer meant for one question cannot be
    // used up by a later one.
    uitest::ModalScript script;
    script.MessageBox("", kCountQuestion, IDNO);
    uitest::PickCombo(page, PP::IDC_COUNT, "2");
    EXPECT_EQ(script.Pending(), 0);
  }
  // The box already showed "2" when the question came up, so No has to put "3" back as well as
  // leave the matrix alone.
  EXPECT_STREQ(uitest::Text(page, PP::IDC_COUNT), "3");
  EXPECT_EQ(m->GetComponentCount(), 3);
  {
    uitest::ModalScript script;
    script.MessageBox("", kCountQuestion, IDYES);
    uitest::PickCombo(page, PP::IDC_COUNT, "2");
  }
  EXPECT_EQ(m->GetComponentCount(), 2);
  // The component is fetched from the matrix again, because the change resets the components. The
  // page's current component must be one the matrix holds now.
  EXPECT_EQ(page.GetCurrentComponent(), m->GetComponent(0));
  EXPECT_STREQ(uitest::Text(page, PP::IDC_GROUP), "Component 1 Properties");
  // The 16 outputs are dealt evenly again, 8 and 8. The earlier 6, 5 and 5 have no influence on
  // the result.
  EXPECT_EQ(Outputs(*m), (std::vector<int>{8, 8}));

  // None with an empty name: "Red" and one component.
  uitest::Retype(page, PP::IDC_NAME, "");
  {
    uitest::ModalScript script;
    script.MessageBox("", kTypeQuestion, IDNO);
    // The name is empty at this point, yet the type question is the only message expected. An
    // empty name does not block a change of type.
    uitest::PickCombo(page, PP::IDC_TYPE, "None");
  }
  EXPECT_STREQ(uitest::Text(page, PP::IDC_TYPE), "Contiguous");
  EXPECT_EQ(m->GetPartitionType(), 2);
  {
    uitest::ModalScript script;
    script.MessageBox("", kTypeQuestion, IDYES);
    uitest::PickCombo(page, PP::IDC_TYPE, "None");
  }
  EXPECT_EQ(m->GetComponentCount(), 1);
  // The emptied name is not carried over: the one remaining component gets the default name "Red".
  EXPECT_EQ(std::string(m->GetComponent(0)->GetName()), "Red");
  EXPECT_EQ(m->IsPartitioned(), 0);
  EXPECT_TRUE(uitest::Visible(page, PP::IDC_NONE_TEXT));
  // After "None" the type box is disabled, so the type cannot be chosen again from this page in
  // this state.
  EXPECT_FALSE(uitest::Enabled(page, PP::IDC_TYPE));
  EXPECT_FALSE(page.GetContiguousEditor().IsWindowVisible());
  host.Picture("partitioning-none.png");
}

TEST_F(PartitioningPageTest, NamesAreCheckedAsTypedAndWhenAnotherComponentIsChosen) {
  CNX_AltrivonFrame frame;
  CNX_Matrix* m = Partitioned(MakeMatrix(0, 16, {6, 5, 5}), 1);
  frame.GetMatrixManager()->AddMatrix(m);
  PP page(&frame);
  HostedPage host(page, false);
  EXPECT_TRUE(page.GetRGBEditor().IsWindowVisible());
  {
    uitest::ModalScript script;
    script.MessageBox("", "Component name cannot contain ~, \\, or any non-printable ASCII characters.", IDOK);
    // The text is checked character by character. "C" and "Ca" are accepted and stored at once,
    // the "~" brings up the message, and the name stays "Ca".
    uitest::Retype(page, PP::IDC_NAME, "Ca~");
  }
  EXPECT_EQ(std::string(m->GetComponent(0)->GetName()), "Ca");
  EXPECT_EQ(HotSpotNames(page.GetRGBEditor())[0], "Ca") << "the editor's block is renamed";
  uitest::Retype(page, PP::IDC_NAME, "");
  // Choosing component 2 with an empty name is refused.
  CNX_MatrixPartitionRGBGui& rgb = page.GetRGBEditor();
  // Block ids count from 0, so id 2 is the third component, "Blue". The point is taken once and
  // used for both the refused and the accepted click.
  const CPoint third = HotSpotPixels(rgb, 2).CenterPoint();
  {
    uitest::ModalScript script;
    script.MessageBox("Invalid Name", "Matrix partition name cannot be empty.\n Please enter a matrix partition name",
                      IDOK);
    uitest::MouseMove(&rgb, third);
    uitest::ClickAt(&rgb, third);
  }
  // The click was refused, so the page still edits component 0. The same click succeeds below once
  // the name is "Cam", which shows that the empty name was the only obstacle.
  EXPECT_EQ(page.GetCurrentComponent(), m->GetComponent(0));
  uitest::Retype(page, PP::IDC_NAME, "Cam");
  uitest::MouseMove(&rgb, third);
  uitest::ClickAt(&rgb, third);
  EXPECT_EQ(page.GetCurrentComponent(), m->GetComponent(2));
  EXPECT_STREQ(uitest::Text(page, PP::IDC_GROUP), "Component 3 Properties");
  EXPECT_STREQ(uitest::Text(page, PP::IDC_NAME), "Blue");
  // The component's fields write into it.
  uitest::PickCombo(page, PP::IDC_FIRST_SOURCE, "17");
  EXPECT_EQ(m->GetComponent(2)->GetFirstInput(), 16);
  // Here the entry is picked by index, not by text. Index 2 stores the signal type 18, so the list
  // position is not the stored code and must be translated.
  uitest::PickCombo(page, PP::IDC_SIGNAL_TYPE, 2);
  EXPECT_EQ(m->GetComponent(2)->GetSignalType(), 18);
  {
    uitest::ModalScript script;
    script.ColorDialog("102030");
    uitest::Click(page.GetColorButton());
    uitest::Drain();  // the button posts its click
    EXPECT_EQ(script.Pending(), 0);
  }
  // The scripted colour is written as red, green, blue in hex. RGB() keeps red in the lowest byte,
  // so comparing with 0x102030 directly would swap red and blue.
  EXPECT_EQ(m->GetComponent(2)->GetColor(), RGB(0x10, 0x20, 0x30));
}

TEST_F(PartitioningPageTest, LeavingFixesWildPortMaps) {
  // Grown components get default maps for the added ports.
  CNX_AltrivonFrame frame;
  CNX_Matrix* m = Partitioned(MakeMatrix(0, 16, {8, 8}), 3);
  frame.GetMatrixManager()->AddMatrix(m);
  {
    PP page(&frame);
    CNX_EditRouterMatrixOutputLevel other(&frame);
    HostedPage host(page, false, &other);
    uitest::Retype(page, PP::IDC_INPUTS, "10");
    uitest::Retype(page, PP::IDC_OUTPUTS, "10");
    // Leaving the page completes the port maps. The counts went from 8 to 10, so indices 8 and 9
    // are new, and each gets the port of its own number.
    host.sheet.SetActivePage(1);
    ASSERT_EQ(host.sheet.GetActiveIndex(), 1);
  }
  // The page and its sheet are already gone, but the matrix belongs to the frame's manager, so its
  // results can still be read.
  const CNX_Component* first = m->GetComponent(0);
  EXPECT_EQ(first->GetInputCount(), 10);
  EXPECT_EQ(first->GetInputPort(9), 9);
  EXPECT_EQ(first->GetOutputPort(8), 8);
  EXPECT_EQ(first->GetOutputPort(9), 9);

  // A type changed on the page gives every port its own number.
  CNX_MorvessaRouter morvessa;
  morvessa.SetControlStyle(2);
  CNX_Matrix* c = Partitioned(MakeMatrix(0, 16, {8, 8}), 2);
  morvessa.GetMatrixManager()->AddMatrix(c);
  PP page(&morvessa);
  CNX_EditRouterMatrixOutputLevel other(&morvessa);
  HostedPage host(page, false, &other);
  {
    uitest::ModalScript script;
    script.MessageBox("", kTypeQuestion, IDYES);
    uitest::PickCombo(page, PP::IDC_TYPE, "Wild");
  }
  // Set straight in the model after the type change, so that there is a map for leaving the page
  // to overwrite. Unlike the first half, which adds maps for grown ports, a changed type resets
  // existing ones: the 5 goes back to 0.
  c->GetComponent(1)->SetInputPort(0, 5);
  host.sheet.SetActivePage(1);
  EXPECT_EQ(c->GetComponent(1)->GetInputPort(0), 0);
  EXPECT_EQ(c->GetPartitionType(), 3);
}

}  // namespace

namespace {

// Edit Ports of a Morvessa data-router component opens the port signal
// types as on the matrix page.
TEST(PartitioningEditPortsTest, MorvessaDataRouterOpensThePortSignalTypes) {
  uitest::InitUi();
  CNX_MorvessaRouter frame;
  frame.SetControlStyle(2);
  CNX_Matrix* m = MakeMatrix(8, 16, {8, 8});
  m->SetPartitioned(1);
  frame.GetMatrixManager()->AddMatrix(m);
  PP page(&frame);
  HostedPage host(page, false);
  // The single signal type box is hidden for this component, because the types are set per port in
  // the dialog behind Edit Ports.
  EXPECT_FALSE(uitest::Visible(page, PP::IDC_SIGNAL_TYPE));
  ASSERT_TRUE(page.GetEditPortsButton()->IsWindowVisible());
  uitest::ModalScript script;
  // The handler closes the dialog with Cancel as soon as it opens. It must be registered before
  // the click and stay alive through the Drain, as the dialog opens only when the posted click is
  // handled.
  script.Dialog(CNX_EditRouterSignalTypesDialog::IDD, [](CDialog& dlg) { dlg.EndDialog(IDCANCEL); });
  uitest::Click(page.GetEditPortsButton());
  uitest::Drain();  // the button posts its click
  EXPECT_EQ(script.Pending(), 0);
}

}  // namespace
