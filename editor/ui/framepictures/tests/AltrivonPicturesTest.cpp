// The Altrivon frame and card pictures, hosted in a test window: their
// hot spots, labels and board lists, and pictures in the artifacts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/panels/NX_HotSpot.h"
#include "editor/model/panels/NX_RelativeRect.h"
#include "editor/ui/framepictures/NX_AltrivonFrameCardsGUI.h"
#include "editor/ui/framepictures/NX_AltrivonFrameGUI.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// An input card of the class in the slot.
CNX_AltrivonMatrixCard* Card(int nSlot, int nClass, int nType) {
  // The card is created here without an owner; the tests pass it straight to the card manager's
  // SetCard.
  auto* card = new CNX_AltrivonMatrixCard;
  card->SetSlot(nSlot);
  card->SetCardClass(nClass);
  card->SetCardType(nType);
  return card;
}

// Builds a matrix whose physical and logical sizes are both the catalogue size of the code, so no
// board comes out as empty through a difference between the two. The caller takes the pointer.
CNX_Matrix* Matrix(int nType, int nSizeCode, int nFirstSlot, COLORREF colour) {
  CNX_Matrix* m = CNX_Matrix::CreateMatrix(nType);
  int in = 0, out = 0;
  CNX_MatrixSize::LookupCatalogue(nSizeCode, in, out);
  m->GetMatrixSize()->SetSizeCode(nSizeCode, in, out);
  m->GetMatrixSize()->SetLogicalSizeCode(nSizeCode, in, out);
  m->SetFirstSlot(nFirstSlot);
  // The matrix gets its colour through a component, so one is added even though the tests never
  // look at components.
  auto* c = new CNX_Component;
  c->SetColor(colour);
  m->GetComponentManager()->AddComponent(c);
  return m;
}

std::vector<std::string> Names(const CNX_HotSpotManager& w) {
  std::vector<std::string> out;
  for (int i = 0; i < w.GetHotSpotList().GetCount(); ++i)
    out.push_back(static_cast<LPCTSTR>(w.GetHotSpotList().GetAt(i)->GetName()));
  return out;
}

class AltrivonPicturesTest : public ::testing::Test {
 protected:
  // The UI is set up before the host window is created, and a failed host stops the test here, as
  // the pictures are its children.
  void SetUp() override {
    uitest::InitUi();
    ASSERT_TRUE(m_host.CreateEx(0, nullptr, "Altrivon frame", WS_POPUP | WS_VISIBLE, CRect(20, 20, 540, 420), nullptr,
                                0));
  }
  void TearDown() override { m_host.DestroyWindow(); }
  template <class W>
  void Create(W& w, int nId, const CRect& rc) {
    // A fatal assertion in a helper leaves the helper alone; the test that called it goes on.
    ASSERT_TRUE(w.Create(nullptr, "", WS_CHILD | WS_VISIBLE, rc, &m_host, nId));
  }
  void Picture(const char* file) {
    // Painting happens when messages are handled, so they are drained before the window is
    // captured.
    uitest::Drain();
    EXPECT_TRUE(uitest::Screenshot(m_host, testenv::ArtifactPath(file).c_str()));
  }
  CWnd m_host;
};

TEST_F(AltrivonPicturesTest, CardCellsAndTheirLabels) {
  // Declared before the picture so that it is destroyed after it; the picture keeps a plain
  // pointer to the frame.
  CNX_AltrivonFrame frame;
  frame.SetFrameSize(2);
  frame.SetDetectedFrameSize(2);  // 4 RU
  frame.GetCardManager()->SetSlotCount(4);
  // Positions 1 and 3 of four are filled, leaving 0 and 2 to check that empty positions get no hot
  // spot.
  frame.GetCardManager()->SetCard(1, Card(1, 2, 1));
  frame.GetCardManager()->SetCard(3, Card(3, 3, 0));
  frame.GetCardManager()->GetCard(3)->SetBackPanelType(3);
  frame.GetCardManager()->GetCard(3)->SetOutputMonCard(1, 41, 28);
  CNX_AltrivonFrameCardsGUI cards;
  Create(cards, 737, CRect(0, 0, 260, 400));
  cards.SetFrame(&frame);
  EXPECT_EQ(Names(cards), (std::vector<std::string>{"Slot1", "Slot3"})) << "an empty position has no hot spot";
  // Covers the empty text of each mode, two card classes, and the daughter-card ranges. Index 3
  // gives ports 3*8+1 to 3*8+8, or 25-32, and index 19 gives the same range because it is the same
  // column in the second row of 16.
  struct Case {
    int index, mode;
    const CNX_AltrivonMatrixCard* card;
    const char* text;
    COLORREF colour;
  } cases[] = {
      {0, 0, nullptr, "Empty Slot", RGB(200, 200, 200)},
      {0, 1, nullptr, "Empty", RGB(200, 200, 200)},
      {0, 2, nullptr, "Cross-point Card", RGB(200, 200, 200)},
      {1, 0, frame.GetCardManager()->GetCard(1), "SDI Input", RGB(255, 0, 255)},
      {3, 0, frame.GetCardManager()->GetCard(3), "Analog Stereo Audio Output", RGB(0, 255, 128)},
      {3, 1, frame.GetCardManager()->GetCard(1), "Input 25-32", RGB(255, 0, 255)},
      {19, 1, frame.GetCardManager()->GetCard(1), "Input 25-32", RGB(255, 0, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CString text;
    COLORREF colour = 0;
    CNX_AltrivonFrameCardsGUI::GetCardLabel(c.index, c.mode, c.card, text, colour);
    EXPECT_STREQ(text, c.text);
    EXPECT_EQ(colour, c.colour);
  }

  CNX_AltrivonFrame tall;
  tall.SetFrameSize(5);
  tall.SetDetectedFrameSize(5);
  CNX_AltrivonFrameCardsGUI tallCards;
  Create(tallCards, 738, CRect(260, 0, 520, 400));
  tallCards.SetFrame(&tall);
  // Also checks the middle band: with no cards at all, the tall frame must not offer a cross-point
  // hot spot.
  EXPECT_TRUE(Names(tallCards).empty()) << "no cross-point card without daughter cards";
  Picture("altrivon-cards.png");
  tall.AddWidebandDefaultCards();
  // Setting the same frame again is what rebuilds the hot spots after the cards were added.
  tallCards.SetFrame(&tall);
  const std::vector<std::string> names = Names(tallCards);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "Xpoint Card");
  Picture("altrivon-wideband-cards.png");
}

TEST_F(AltrivonPicturesTest, MatrixBandsAndBoards) {
  CNX_AltrivonFrame frame;
  frame.SetFrameSize(4);  // 8 RU
  // The two matrices start at slots 0 and 2, so the first takes the top quarter of a frame of
  // height 8 and the second begins right below it.
  frame.GetConfiguredMatrixManager()->AddMatrix(Matrix(4, 25, 0, RGB(120, 200, 255)));
  frame.GetConfiguredMatrixManager()->AddMatrix(Matrix(0, 43, 2, RGB(255, 220, 120)));
  // Indices are set by hand because the hot-spot names and the spoken numbers come from them.
  frame.GetConfiguredMatrixManager()->GetMatrix(0)->SetMatrixIndex(0);
  frame.GetConfiguredMatrixManager()->GetMatrix(1)->SetMatrixIndex(1);
  CNX_AltrivonFrameGUI picture;
  Create(picture, 739, CRect(0, 0, 520, 400));
  picture.SetFrame(&frame, TRUE);
  ASSERT_EQ(Names(picture), (std::vector<std::string>{"Matrix0", "Matrix1"}));
  const CNX_RelativeRect& r = picture.GetHotSpotList().GetAt(0)->GetRect();
  EXPECT_DOUBLE_EQ(r.GetTop(), 0.0);
  EXPECT_DOUBLE_EQ(r.GetBottom(), 0.25) << "2 boards of 8 RU from slot 0";
  EXPECT_DOUBLE_EQ(r.GetRight(), 0.75);
  Picture("altrivon-frame.png");
  // A reader hears each matrix as the picture shows it, not the name the
  // hot spot is found by.
  const uitest::AccessibleNode read = uitest::ReadAccessible(&picture);
  // Fatal, because the next lines index the first two children.
  ASSERT_GE(read.children.size(), 2u) << uitest::DumpAccessible(read);
  EXPECT_EQ(read.children[0].name, "Matrix 1 SDI 32x32") << uitest::DumpAccessible(read);
  EXPECT_EQ(read.children[1].name, "Matrix 2 Analog Video 64x64") << uitest::DumpAccessible(read);

  // A data router of one logical and two physical output boards.
  CNX_Matrix* router = CNX_Matrix::CreateMatrix(8);
  // The output counts differ so that the second position exists physically but not logically. One
  // input board on each side adds nothing beyond the first position, so the list must stop at two
  // entries.
  router->GetMatrixSize()->StoreOutputBoardCount(2);
  router->GetMatrixSize()->StoreLogicalOutputBoardCount(1);
  router->GetMatrixSize()->StoreInputBoardCount(1);
  router->GetMatrixSize()->StoreLogicalInputBoardCount(1);
  std::vector<std::string> labels;
  std::vector<bool> empty;
  for (const auto& b : CNX_AltrivonFrameGUI::BuildBoardList(*router)) {
    labels.push_back(static_cast<LPCTSTR>(b.label));
    empty.push_back(b.bEmpty);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"Ports 1-32", "Empty 33-64"}));
  EXPECT_EQ(empty, (std::vector<bool>{false, true}));
  // The router was never added to a manager, so the test has to delete it.
  delete router;
}

}  // namespace
