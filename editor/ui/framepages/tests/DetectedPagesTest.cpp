// The "Detected Cards" and "Detected Matrices" pages as a user looks at a
// polled Altrivon or Morvessa frame, hosted in the recording sheet: the
// picture and its tool tips, the card and daughter-card fields, the
// detected matrix fields and the copy over the configured matrices.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/framepages/NX_EditRouterDetectedCards.h"
#include "editor/ui/framepages/NX_EditRouterDetectedMatrix.h"
#include "editor/ui/framepages/tests/HotSpotClicks.h"
#include "editor/ui/framepages/tests/FramePageTest.h"
#include "editor/ui/frames/NX_EditRouterSignalTypesDialog.h"
#include "editor/ui/frames/tests/ComboTexts.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Cards = CNX_EditRouterDetectedCards;
using Matrices = CNX_EditRouterDetectedMatrix;

std::string Text(CWnd& page, int id) { return uitest::Text(page, id).GetString(); }



CNX_AltrivonMatrixCard* Card(int nSlot, int nClass) {
  auto* card = new CNX_AltrivonMatrixCard;
  card->SetSlot(nSlot);
  card->SetCardClass(nClass);
  card->SetCardType(1);
  card->SetCardClassDescr("Video");
  card->SetCardTypeDescr("Input");
  card->SetElevatorDescr("Standard Elevator");
  card->SetBackPanelDescr("BNC Panel");
  card->SetVersion(0x0203);
  return card;
}

CNX_Matrix* Matrix(int nType, int nSizeCode, int nLevel, int nFirst) {
  CNX_Matrix* m = CNX_Matrix::CreateMatrix(nType);
  int in = 0, out = 0;
  CNX_MatrixSize::LookupCatalogue(nSizeCode, in, out);
  m->GetSize()->SetSizeCode(nSizeCode, in, out);
  m->GetSize()->SetLogicalSizeCode(nSizeCode, in, out);
  m->SetComponentCount(1);
  m->GetComponent(0)->SetLevel(nLevel);
  m->GetComponent(0)->SetFirstInput(nFirst);
  m->GetComponent(0)->SetFirstOutput(nFirst);
  return m;
}

class DetectedPagesTest : public FramePageTest {
 protected:
  void Run(CPropertyPage& page, const std::function<void(CRecordingFrameSheet&)>& action,
           const std::function<void(uitest::ModalScript&)>& more = nullptr) {
    RunPage(page, false, action, more);
  }
};

TEST_F(DetectedPagesTest, AltrivonCardShowsItsFieldsAndDaughterFlags) {
  CNX_AltrivonFrame frame;
  frame.SetFrameSize(2);
  frame.SetDetectedFrameSize(2);
  CNX_AltrivonMatrixCardManager& cards = *frame.GetCardManager();
  cards.SetSlotCount(4);
  cards.SetCard(1, Card(1, 2));
  cards.GetCard(1)->SetOutputMonCard(1, 20, 0);
  cards.GetCard(1)->SetDaughterCard(0, 1, 0x00A5, "Daughter A");
  cards.GetCard(1)->SetDaughterCard(1, 0, 0, "");
  cards.SetCard(3, Card(3, 3));
  Cards page(&frame);
  Run(page, [&](CRecordingFrameSheet& sheet) {
    // The first installed card is shown.
    EXPECT_EQ(Text(page, Cards::IDC_CARD_TYPE), "Video Input");
    EXPECT_EQ(Text(page, Cards::IDC_ELEVATOR), "Standard Elevator");
    EXPECT_EQ(Text(page, Cards::IDC_BACK_PANEL), "BNC Panel");
    EXPECT_EQ(Text(page, Cards::IDC_VERSION), "2.3");
    EXPECT_EQ(Text(page, Cards::IDC_OUTPUT_MON), "Yes");
    EXPECT_EQ(Text(page, Cards::IDC_PRESENT), "Yes");
    EXPECT_EQ(Text(page, Cards::IDC_OPTIONS), "10100101");
    EXPECT_EQ(Text(page, Cards::IDC_FRAME_SIZE), "4RU Frame");
    uitest::PickCombo(page, Cards::IDC_DAUGHTER_LIST, "2");
    EXPECT_EQ(Text(page, Cards::IDC_PRESENT), "No");
    EXPECT_EQ(Text(page, Cards::IDC_OPTIONS), "");
    Picture(sheet, "detected_cards_altrivon.png");
    // Another card: no daughter cards, the list is off.
    ClickHotSpot(page.GetPicture(), "Slot3");
    EXPECT_EQ(Text(page, Cards::IDC_OUTPUT_MON), "No");
    EXPECT_FALSE(uitest::Enabled(page, Cards::IDC_DAUGHTER_LIST));
    EXPECT_EQ(HotSpotToolTip(page, Cards::IDC_PICTURE, "Slot3"), "Slot 4");
    EXPECT_EQ(HotSpotToolTip(page, Cards::IDC_PICTURE, "Slot12"), "");
    sheet.PressButton(PSBTN_OK);
  });
}

TEST_F(DetectedPagesTest, MorvessaCardShowsItsBoardAndDaughterDescription) {
  CNX_MorvessaRouter frame;
  frame.SetFrameSize(1);
  frame.SetDetectedFrameSize(1);
  CNX_AltrivonMatrixCardManager& cards = *frame.GetCardManager();
  cards.SetSlotCount(2);
  cards.SetCard(0, Card(0, 5));
  cards.GetCard(0)->SetDaughterCard(0, 1, 0x0B, "Clean-Quiet Switch");
  Cards page(&frame);
  Run(page, [&](CRecordingFrameSheet& sheet) {
    EXPECT_EQ(Text(page, Cards::IDC_CARD_TYPE), "High Def In/Out Board");
    EXPECT_EQ(Text(page, Cards::IDC_BACK_PANEL), "BNC Panel");
    EXPECT_EQ(Text(page, Cards::IDC_VERSION), "2.3");
    EXPECT_EQ(Text(page, Cards::IDC_OPTIONS), "Clean-Quiet Switch");
    for (int id : {Cards::IDC_ELEVATOR, Cards::IDC_OUTPUT_MON, Cards::IDC_PRESENT})
      EXPECT_FALSE(uitest::Visible(page, id)) << id;
    Picture(sheet, "detected_cards_morvessa.png");
    sheet.PressButton(PSBTN_OK);
  });
}

TEST_F(DetectedPagesTest, AltrivonGoldShowsTheCrossPointAndItsDaughterPositions) {
  CNX_AltrivonFrame frame;
  frame.SetFrameSize(5);
  frame.SetDetectedFrameSize(5);
  frame.AddWidebandDefaultCards();
  Cards page(&frame);
  Run(page, [&](CRecordingFrameSheet& sheet) {
    EXPECT_EQ(Text(page, Cards::IDC_FRAME_SIZE), "Altrivon Gold");
    CRect rc;
    page.GetPicture().GetWindowRect(&rc);
    page.ScreenToClient(&rc);
    EXPECT_EQ(rc.left, 5);
    EXPECT_EQ(rc.right, 285);
    EXPECT_EQ(Text(page, Cards::IDC_CARD_TYPE), "Multi-Rate Digital Xpoint Card");
    EXPECT_EQ(Text(page, Cards::IDC_BACK_PANEL), "N/A");
    EXPECT_FALSE(uitest::Visible(page, Cards::IDC_DAUGHTER_LIST));
    for (int i = 0; i < 32; ++i)
      EXPECT_EQ(HotSpotToolTip(page, Cards::IDC_PICTURE, ("Slot" + std::to_string(i)).c_str()),
                "Slot " + std::to_string(i + 1));
    EXPECT_EQ(HotSpotToolTip(page, Cards::IDC_PICTURE, "Xpoint Card"), "Xpoint Card");
    Picture(sheet, "detected_cards_gold.png");
    sheet.PressButton(PSBTN_OK);
  });
}

TEST_F(DetectedPagesTest, AltrivonDetectedMatricesAndTheCopy) {
  struct Case {
    int answer;
    bool copied;
  };
  for (const Case& c : {Case{IDNO, false}, Case{IDYES, true}}) {
    CNX_AltrivonFrame frame;
    frame.SetFrameSize(2);
    frame.SetDetectedFrameSize(3);
    frame.SetFrameID(7);
    frame.GetMatrixManager()->AddMatrix(Matrix(0, 9, 0, 0));
    frame.GetDetectedMatrixManager()->AddMatrix(Matrix(4, 9, 2, 16));
    frame.GetDetectedMatrixManager()->AddMatrix(Matrix(8, 9, 3, 0));
    frame.SetEditSelection(1, -1, 0);
    Matrices page(&frame);
    Run(
        page,
        [&](CRecordingFrameSheet& sheet) {
          // The matrix the sheet was opened on.
          EXPECT_EQ(Text(page, Matrices::IDC_GROUP), "Matrix 2 Properties");
          EXPECT_EQ(Text(page, Matrices::IDC_TYPE), "Data Router");
          EXPECT_FALSE(uitest::Visible(page, Matrices::IDC_SIGNAL_TYPE));
          EXPECT_TRUE(uitest::Visible(page, Matrices::IDC_EDIT_PORTS));
          ClickHotSpot(page.GetPicture(), "Matrix0");
          EXPECT_EQ(Text(page, Matrices::IDC_GROUP), "Matrix 1 Properties");
          EXPECT_EQ(Text(page, Matrices::IDC_TYPE), "SDI");
          EXPECT_EQ(Text(page, Matrices::IDC_LEVEL), "2");
          EXPECT_EQ(Text(page, Matrices::IDC_FIRST_SOURCE), "17");  // position 16, every eighth listed
          EXPECT_EQ(Text(page, Matrices::IDC_FRAME_ID), "7");
          EXPECT_TRUE(uitest::Visible(page, Matrices::IDC_FRAME_ID));
          EXPECT_EQ(Text(page, Matrices::IDC_FRAME_SIZE), "6RU Frame");
          EXPECT_EQ(HotSpotToolTip(page, Matrices::IDC_PICTURE, "Matrix1"), "Matrix 2");
          Picture(sheet, "detected_matrices_altrivon.png");
          uitest::Click(page, Matrices::IDC_COPY);
          sheet.PressButton(PSBTN_OK);
        },
        [&](uitest::ModalScript& script) { script.MessageBox("", Matrices::kCopyQuestion, c.answer); });
    EXPECT_EQ(frame.GetEditSelectedMatrix(), -1);
    ASSERT_EQ(frame.GetMatrixManager()->GetCount(), c.copied ? 2 : 1);
    EXPECT_EQ(frame.GetMatrixManager()->GetMatrix(0)->GetMatrixType(), c.copied ? 4 : 0);
    EXPECT_EQ(frame.GetFrameSize(), c.copied ? 3 : 2);
    EXPECT_EQ(m_calls, c.copied ? (std::vector<std::string>{"ShowPartitioningPage 0", "ShowOutputMonitoringPage 0"})
                                : std::vector<std::string>{});
  }
}

TEST_F(DetectedPagesTest, FrameIDsOfOtherFramesAreLeftOut) {
  CNX_DeviceList devices;
  auto* other = new CNX_AltrivonFrame;
  other->SetFrameID(3);
  devices.AddDevice(other, TRUE);
  devices.ReserveFrameID(3);
  devices.ReserveFrameID(7);
  CNX_AltrivonFrame frame;
  frame.SetFrameSize(2);
  frame.SetDetectedFrameSize(2);
  frame.SetFrameID(7);
  frame.GetDetectedMatrixManager()->AddMatrix(Matrix(4, 9, 0, 0));
  Matrices page(&frame);
  page.SetDeviceList(&devices);
  Run(page, [&](CRecordingFrameSheet& sheet) {
    const auto ids = Entries(page, Matrices::IDC_FRAME_ID);
    ASSERT_EQ(ids.size(), 511u);
    EXPECT_EQ(ids[2], "2");
    EXPECT_EQ(ids[3], "4");  // 3 is the other frame's
    EXPECT_EQ(ids[6], "7");  // its own stays
    EXPECT_EQ(ids.back(), "511");
    EXPECT_EQ(Text(page, Matrices::IDC_FRAME_ID), "7");
    EXPECT_EQ(Entries(page, Matrices::IDC_LEVEL).size(), 8u);
    EXPECT_EQ(Entries(page, Matrices::IDC_FIRST_DESTINATION).back(), "8185");
    sheet.PressButton(PSBTN_OK);
  });
}

TEST_F(DetectedPagesTest, DataRouterPortsOpenReadOnly) {
  CNX_AltrivonFrame frame;
  frame.SetFrameSize(2);
  frame.SetDetectedFrameSize(2);
  frame.GetDetectedMatrixManager()->AddMatrix(Matrix(8, 9, 0, 0));
  Matrices page(&frame);
  Run(
      page,
      [&](CRecordingFrameSheet& sheet) {
        uitest::Click(page, Matrices::IDC_EDIT_PORTS);
        sheet.PressButton(PSBTN_OK);
      },
      [](uitest::ModalScript& script) {
        script.Dialog(CNX_EditRouterSignalTypesDialog::IDD, [](CDialog& dlg) {
          EXPECT_FALSE(uitest::Enabled(dlg, CNX_EditRouterSignalTypesDialog::IDC_SIGNAL_TYPE));
          dlg.EndDialog(IDCANCEL);
        });
      });
}

TEST_F(DetectedPagesTest, MorvessaWithoutDetectedMatrices) {
  CNX_MorvessaRouter frame;
  frame.SetFrameSize(1);
  frame.SetDetectedFrameSize(1);
  frame.SetFrameID(4);
  Matrices page(&frame);
  Run(page, [&](CRecordingFrameSheet& sheet) {
    EXPECT_FALSE(uitest::Visible(page, Matrices::IDC_FRAME_ID));
    EXPECT_FALSE(uitest::Visible(page, Matrices::IDC_FRAME_ID_LABEL));
    EXPECT_FALSE(uitest::Enabled(page, Matrices::IDC_COPY));
    EXPECT_EQ(Text(page, Matrices::IDC_TYPE), "");
    EXPECT_EQ(Text(page, Matrices::IDC_FRAME_SIZE), "2RU Frame");
    Picture(sheet, "detected_matrices_morvessa_empty.png");
    sheet.PressButton(PSBTN_OK);
  });
}

TEST_F(DetectedPagesTest, MorvessaFrameSettingsAndPartitionedMatrix) {
  CNX_MorvessaRouter frame;
  frame.SetFrameSize(1);
  frame.SetDetectedFrameSize(1);
  frame.SetControlStyle(2);
  frame.SetFirstLevel(5);
  frame.SetFirstSource(100);
  CNX_Matrix* m = Matrix(4, 9, 1, 33);
  m->SetComponentCount(2);
  m->SetPartitionType(2, true);
  frame.GetDetectedMatrixManager()->AddMatrix(m);
  Matrices page(&frame);
  Run(page, [&](CRecordingFrameSheet& sheet) {
    EXPECT_EQ(Text(page, Matrices::IDC_PARTITIONED), "This matrix is partitioned as a Contiguous with 2 components.");
    EXPECT_EQ(Text(page, Matrices::IDC_FIRST_SOURCE), "34");  // every position listed
    EXPECT_FALSE(uitest::Visible(page, Matrices::IDC_FRAME_ID));
    ClickHotSpot(page.GetPicture(), "Frame Settings");
    EXPECT_EQ(Text(page, Matrices::IDC_GROUP), "Frame Properties");
    EXPECT_EQ(Text(page, Matrices::IDC_TYPE_LABEL), "Control Style:");
    EXPECT_EQ(Text(page, Matrices::IDC_TYPE), "Advance Morvessa");
    EXPECT_EQ(Text(page, Matrices::IDC_SIZE), "2RU");
    EXPECT_EQ(Text(page, Matrices::IDC_LEVEL), "5");
    EXPECT_EQ(Text(page, Matrices::IDC_FIRST_SOURCE), "101");
    EXPECT_TRUE(uitest::Visible(page, Matrices::IDC_FRAME_ID));
    EXPECT_EQ(HotSpotToolTip(page, Matrices::IDC_PICTURE, "Frame Settings"), "Frame Settings");
    sheet.PressButton(PSBTN_OK);
  });
}

}  // namespace
