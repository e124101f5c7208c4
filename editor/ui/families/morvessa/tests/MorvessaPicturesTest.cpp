// The Morvessa frame and card pictures and the alarm and signal lists,
// hosted in a test window: hot spots, colours read back from the drawn
// picture, labels and sort orders; pictures in the artifacts.
#include <gtest/gtest.h>

#include <strings.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <string>
#include <vector>

#include "editor/model/alarms/NX_AlarmDevice.h"
#include "editor/model/alarms/NX_AlarmDeviceManager.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/panels/NX_HotSpot.h"
#include "editor/model/panels/NX_RelativeRect.h"
#include "editor/ui/families/morvessa/NX_MorvessaAlarmListCtrl.h"
#include "editor/ui/families/morvessa/NX_MorvessaFrameCardsGUI.h"
#include "editor/ui/families/morvessa/NX_MorvessaFrameGUI.h"
#include "editor/ui/families/morvessa/NX_MorvessaSignalListCtrl.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// A Morvessa frame of any height: the family itself knows one and two rack
// units only, the pictures draw whatever height they are given.
class TallFrame : public CNX_MorvessaRouter {
 public:
  // Takes the detected height first; the configured one follows it unless given. TallFrame(4, 2)
  // is detected with four units and configured with two, which lets a test see which of the two
  // heights a picture uses.
  explicit TallFrame(int nHeight, int nConfiguredHeight = 0) {
    StoreFrameSize(1, nConfiguredHeight ? nConfiguredHeight : nHeight);
    StoreDetectedFrameSize(1, nHeight);
  }
};

// Gives the matrix the same physical and logical size from the size catalogue and places it by
// first slot and number of input boards. With no output boards, nBoards alone stands for the slots
// it takes up in the picture.
CNX_Matrix* Matrix(int nType, int nFirstSlot, int nBoards, int nInputs, int nOutputs, int nModuleOption = 0) {
  CNX_Matrix* m = CNX_Matrix::CreateMatrix(nType);
  m->GetMatrixSize()->SetSizeCode(CNX_AltrivonTables::GetMatrixSizeCode(nInputs, nOutputs), nInputs, nOutputs);
  m->GetMatrixSize()->SetLogicalSizeCode(CNX_AltrivonTables::GetMatrixSizeCode(nInputs, nOutputs), nInputs, nOutputs);
  m->GetMatrixSize()->StoreInputBoardCount(nBoards);
  m->GetMatrixSize()->StoreOutputBoardCount(0);
  m->SetFirstSlot(nFirstSlot);
  m->SetModuleOption(nModuleOption);
  return m;
}

// The class gives the kind of card and its colour, the type its direction: class 2 with type 1
// reads "SDI Input", and type 15 stands for no card in the slot.
CNX_AltrivonMatrixCard* Card(int nSlot, int nClass, int nType) {
  auto* card = new CNX_AltrivonMatrixCard;
  card->SetSlot(nSlot);
  card->SetCardClass(nClass);
  card->SetCardType(nType);
  return card;
}

// Keeps the order of the hot spot list, so comparing the names checks the order in which the spots
// were built as well as which ones exist.
std::vector<std::string> Names(const CNX_HotSpotManager& w) {
  std::vector<std::string> out;
  for (int i = 0; i < w.GetHotSpotList().GetCount(); ++i)
    out.push_back(static_cast<LPCTSTR>(w.GetHotSpotList().GetAt(i)->GetName()));
  return out;
}

const CNX_RelativeRect& SpotRect(const CNX_HotSpotManager& w, int i) { return w.GetHotSpotList().GetAt(i)->GetRect(); }

COLORREF PixelAt(const QImage& image, CPoint at) {
  // Goes through the single components because the image and COLORREF keep red and blue in
  // opposite byte order; a plain cast would swap them.
  const QColor c(image.pixel(at.x, at.y));
  return RGB(c.red(), c.green(), c.blue());
}

// The drawn colour at a point of the picture area (fractions).
COLORREF ColourAt(CNX_HotSpotManager& w, const QImage& image, double x, double y) {
  // A relative rectangle without extent turns into the client point wanted. The pictures sit at
  // 0,0 of the host window, so a client point of the picture is also a pixel of the host's image.
  CRect rc;
  w.RelativeToClientRect(CNX_RelativeRect(x, y, x, y), rc);
  return PixelAt(image, rc.TopLeft());
}

class MorvessaPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The toolkit has to be up before the first window. The host measures 520 by 480, the size the
    // picture tests give their windows, so a picture fills the image that is grabbed.
    uitest::InitUi();
    ASSERT_TRUE(m_host.CreateEx(0, nullptr, "Morvessa frame", WS_POPUP | WS_VISIBLE, CRect(20, 20, 540, 500), nullptr,
                                0));
  }
  // The pictures and lists are locals of the test bodies and therefore gone before their parent
  // window is destroyed here.
  void TearDown() override { m_host.DestroyWindow(); }
  template <class W>
  void Create(W& w, int nId, const CRect& rc) {
    ASSERT_TRUE(w.Create(nullptr, "", WS_CHILD | WS_VISIBLE, rc, &m_host, nId));
  }
  QImage Picture(const char* file) {
    // Invalidating and then draining the queue makes the pending paint happen before the grab;
    // otherwise the image could show the state before the last change. One image is saved with the
    // artifacts, another is returned for reading colours.
    m_host.Invalidate();
    uitest::Drain();
    EXPECT_TRUE(uitest::Screenshot(m_host, testenv::ArtifactPath(file).c_str()));
    return uitest::Grab(m_host);
  }
  CWnd m_host;
};

TEST_F(MorvessaPicturesTest, FrameWithoutMatricesShowsTheOutlineAndFrameSettingsWhenAsked) {
  CNX_MorvessaRouter frame;
  // Size code 1 is a frame of two rack units, set as configured and as detected size so that both
  // agree.
  frame.SetFrameSize(1);
  frame.SetDetectedFrameSize(1);
  CNX_MorvessaFrameGUI picture;
  Create(picture, 741, CRect(0, 0, 520, 480));
  picture.SetFrame(&frame, FALSE);
  EXPECT_TRUE(Names(picture).empty());
  // TRUE asks for the settings spot, which appears because there is no matrix. The next test
  // passes TRUE to SetFrame for a frame with matrices and gets matrix spots alone.
  picture.BuildHotSpots(TRUE);
  ASSERT_EQ(Names(picture), (std::vector<std::string>{"Frame Settings"}));
  // The spot takes the strip to the right of the matrix area, which ends at 0.75, over the whole
  // height.
  EXPECT_DOUBLE_EQ(SpotRect(picture, 0).GetLeft(), 0.76);
  EXPECT_DOUBLE_EQ(SpotRect(picture, 0).GetRight(), 1.0);
  EXPECT_DOUBLE_EQ(SpotRect(picture, 0).GetTop(), 0.0);
  EXPECT_DOUBLE_EQ(SpotRect(picture, 0).GetBottom(), 1.0);
  const QImage image = Picture("morvessa-empty-frame.png");
  for (double y : {0.25, 0.5, 0.75}) {
    EXPECT_EQ(ColourAt(picture, image, 0.2, y), RGB(128, 128, 128));
    EXPECT_EQ(ColourAt(picture, image, 0.6, y), RGB(128, 128, 128));
  }
  EXPECT_EQ(ColourAt(picture, image, 0.9, 0.5), ::GetSysColor(COLOR_BTNFACE)) << "nothing beside an empty frame";
}

TEST_F(MorvessaPicturesTest, StereoMatricesOnOneSlotSplitTheirHotSpotsUnlessFullWidth) {
  CNX_MorvessaRouter frame;
  frame.SetFrameSize(1);
  frame.SetDetectedFrameSize(1);  // 2 RU
  CNX_MatrixManager& matrices = *frame.GetMatrixManager();
  // Two stereo matrices share slot 0 and an SDI matrix sits in slot 1, so one frame shows both the
  // split and the undivided case.
  matrices.AddMatrix(Matrix(CNX_MorvessaFrameGUI::kStereoAudio, 0, 1, 16, 16, 10));
  matrices.AddMatrix(Matrix(CNX_MorvessaFrameGUI::kStereoAudio, 0, 1, 16, 16, 0));
  matrices.AddMatrix(Matrix(4, 1, 1, 16, 16, 4));
  CNX_MorvessaFrameGUI picture;
  Create(picture, 742, CRect(0, 0, 520, 480));
  picture.SetFrame(&frame, TRUE);
  ASSERT_EQ(Names(picture), (std::vector<std::string>{"Matrix0", "Matrix1", "Matrix2"}));
  struct Expected {
    double left, right, top, bottom;
  };
  // Compares the spots in list order, and requires that a spot's ID is the index of its matrix.
  auto check = [&](const std::vector<Expected>& expected) {
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      const CNX_RelativeRect& r = SpotRect(picture, static_cast<int>(i));
      EXPECT_DOUBLE_EQ(r.GetLeft(), expected[i].left);
      EXPECT_DOUBLE_EQ(r.GetRight(), expected[i].right);
      EXPECT_DOUBLE_EQ(r.GetTop(), expected[i].top);
      EXPECT_DOUBLE_EQ(r.GetBottom(), expected[i].bottom);
      EXPECT_EQ(picture.GetHotSpotList().GetAt(static_cast<int>(i))->GetId(), static_cast<int>(i));
    }
  };
  // Two slots give strips of half the height, and the matrix area is 0.75 wide. The two matrices
  // on slot 0 share that width, 0.75 / 2 = 0.375 each, while the one on slot 1 keeps all of it.
  check({{0, 0.375, 0, 0.5}, {0.375, 0.75, 0, 0.5}, {0, 0.75, 0.5, 1.0}});

  // Both stereo blocks are drawn across the whole width: the second one
  // covers the first, the bottom block has the SDI colour.
  picture.SelectHotSpotByName("Matrix2", TRUE, FALSE);
  QImage image = Picture("morvessa-frame.png");
  // The points at 0.2 and 0.6 lie in the left and the right hot spot, yet both have the colour of
  // matrix 1: the split concerns the hot spots and not the drawing.
  EXPECT_EQ(ColourAt(picture, image, 0.2, 0.3), matrices.GetMatrix(1)->GetColor());
  EXPECT_EQ(ColourAt(picture, image, 0.6, 0.3), matrices.GetMatrix(1)->GetColor());
  EXPECT_EQ(ColourAt(picture, image, 0.2, 0.8), matrices.GetMatrix(2)->GetColor());

  picture.SetFullWidthStereo(TRUE);
  // The spots are built again to take up the new width. The two stereo spots then cover the same
  // rectangle, told apart by name and ID.
  picture.BuildHotSpots(FALSE);
  check({{0, 0.75, 0, 0.5}, {0, 0.75, 0, 0.5}, {0, 0.75, 0.5, 1.0}});
  ASSERT_NE(picture.GetSelectedHotSpot(), nullptr) << "the selection is kept by name";
  EXPECT_STREQ(picture.GetSelectedHotSpot()->GetName(), "Matrix2");
}

TEST_F(MorvessaPicturesTest, ModuleOptionLabels) {
  // Option 0 gives an empty text, while other options without a label of their own, such as 3 or
  // 40, give two blanks.
  const std::pair<int, const char*> cases[] = {
      {0, ""},      {1, " CS "},  {8, " CS "},  {2, " RC "},  {7, " RC "},  {12, " RC "}, {10, " CQ "},
      {11, " CQ "}, {13, " CQB "}, {14, " CQB "}, {4, " QS "}, {5, " QS "}, {6, " QS "},  {3, "  "},
      {9, "  "},    {15, "  "},   {40, "  "}};
  for (const auto& c : cases) EXPECT_STREQ(CNX_MorvessaFrameGUI::GetModuleOptionLabel(c.first), c.second) << c.first;
}

TEST_F(MorvessaPicturesTest, FourUnitCardPictureHasQuarterStripsAndEmptySlotsWithoutHotSpots) {
  TallFrame frame(4, 2);
  CNX_AltrivonMatrixCardManager& cards = *frame.GetCardManager();
  // Slot 1 gets no card, so the picture has an empty slot beside slot 3, whose card says that
  // there is none.
  cards.SetSlotCount(4);
  cards.SetCard(0, Card(0, 2, 1));
  cards.SetCard(2, Card(2, 10, 0));
  cards.SetCard(3, Card(3, 4, 15));  // no card
  CNX_MorvessaFrameCardsGUI picture;
  Create(picture, 743, CRect(0, 0, 520, 480));
  picture.SetFrame(&frame);
  // Neither the slot without a card object nor the one with a type 15 card gets a hot spot. The
  // names keep the slot numbers and do not close the gap.
  ASSERT_EQ(Names(picture), (std::vector<std::string>{"Slot0", "Slot2"}));
  // Slot 2 of four spans 2/4 to 3/4 of the height, although its spot is the second in the list.
  EXPECT_DOUBLE_EQ(SpotRect(picture, 1).GetTop(), 0.5);
  EXPECT_DOUBLE_EQ(SpotRect(picture, 1).GetBottom(), 0.75);
  EXPECT_DOUBLE_EQ(SpotRect(picture, 1).GetRight(), 0.85);
  const QImage image = Picture("morvessa-cards.png");
  // Read just inside the strips' right edge at 0.85 and at their centres 0.125, 0.375, 0.625 and
  // 0.875. Slot 3 is drawn in the grey of an empty slot.
  const COLORREF expected[] = {RGB(255, 0, 255), RGB(200, 200, 200), RGB(255, 255, 255), RGB(200, 200, 200)};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ColourAt(picture, image, 0.83, i * 0.25 + 0.125), expected[i]) << i;

  // GetCardText also takes a null card. For the card of type 15 it still returns the AES name and
  // blue, though the picture draws that slot as empty.
  struct Case {
    const CNX_AltrivonMatrixCard* card;
    const char* text;
    COLORREF colour;
  } texts[] = {
      {nullptr, "Empty Slot", RGB(200, 200, 200)},
      {cards.GetCard(0), "SDI Input", RGB(255, 0, 255)},
      {cards.GetCard(2), "Unknown Output", RGB(255, 255, 255)},
      {cards.GetCard(3), "AES No Card", RGB(0, 0, 255)},
  };
  for (const Case& c : texts) {
    CString text;
    COLORREF colour = 0;
    CNX_MorvessaFrameCardsGUI::GetCardText(c.card, text, colour);
    EXPECT_STREQ(text, c.text);
    EXPECT_EQ(colour, c.colour);
  }
  CNX_AltrivonMatrixCard both;
  // The text joins a name for the class with one for the type: 0 is output, 1 input, 2 both and 15
  // no card. A type without a name, such as 7, reads "Unknown" behind the class name.
  both.SetCardClass(9);
  both.SetCardType(2);
  CString text;
  COLORREF colour = 0;
  CNX_MorvessaFrameCardsGUI::GetCardText(&both, text, colour);
  EXPECT_STREQ(text, "Analog Stereo Audio In-Output");
  both.SetCardType(7);
  CNX_MorvessaFrameCardsGUI::GetCardText(&both, text, colour);
  EXPECT_STREQ(text, "Analog Stereo Audio Unknown");

  // An active control card in program mode 2: the configured height.
  auto* control = new CNX_ControlCard;
  control->SetCardIndex(0);
  control->SetPresent(1);
  control->SetActive(1);
  control->SetProgramMode(2);
  frame.GetControlCardManager()->SetControlCard(0, control);
  // The frame is set again after the control card changed, so that the picture takes its height
  // anew.
  picture.SetFrame(&frame);
  EXPECT_EQ(picture.Height(), 2);
  // With two units there are strips for slots 0 and 1 only. The card in slot 2 falls outside, and
  // slot 0 grows from a quarter to half of the height.
  ASSERT_EQ(Names(picture), std::vector<std::string>{"Slot0"});
  EXPECT_DOUBLE_EQ(SpotRect(picture, 0).GetBottom(), 0.5);
  control->SetProgramMode(1);
  picture.SetFrame(&frame);
  EXPECT_EQ(picture.Height(), 4);
}

TEST_F(MorvessaPicturesTest, ClassColoursAtTheStripCentres) {
  const COLORREF colours[] = {RGB(0, 128, 0),   RGB(255, 0, 0),   RGB(255, 0, 255),   RGB(0, 255, 0),
                              RGB(0, 0, 255),   RGB(255, 255, 0), RGB(0, 128, 0),     RGB(0, 255, 255),
                              RGB(225, 160, 0), RGB(128, 0, 128), RGB(255, 255, 255), RGB(195, 135, 195)};
  // The number of colours sets the frame's height and slot count, so a colour added to the table
  // gets its own strip and class number without other changes.
  const int count = static_cast<int>(sizeof colours / sizeof colours[0]);
  TallFrame frame(count);
  frame.GetCardManager()->SetSlotCount(count);
  // Slot number and class are the same here, so strip i has to show colour i. Type 1 keeps any
  // slot from counting as empty.
  for (int i = 0; i < count; ++i) frame.GetCardManager()->SetCard(i, Card(i, i, 1));
  // The extra setting on the card in slot 4 must leave its strip in the class colour, blue.
  frame.GetCardManager()->GetCard(4)->SetOutputMonCard(1, 41, 28);
  CNX_MorvessaFrameCardsGUI picture;
  Create(picture, 744, CRect(0, 0, 520, 480));
  picture.SetFrame(&frame);
  EXPECT_EQ(static_cast<int>(Names(picture).size()), count);
  const QImage image = Picture("morvessa-card-classes.png");
  for (int i = 0; i < count; ++i)
    EXPECT_EQ(ColourAt(picture, image, 0.83, (i + 0.5) / count), colours[i]) << "class " << i;
}

// ---------------------------------------------------------------------------
// The lists

class MorvessaListsTest : public MorvessaPicturesTest {
 protected:
  // Columns exist only in report view, hence the style. The heading does not matter, as the tests
  // sort by column index.
  template <class L>
  void MakeList(L& list, int nColumns) {
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, CRect(10, 10, 500, 300), &m_host, 745));
    for (int c = 0; c < nColumns; ++c) list.InsertColumn(c, "Column", LVCFMT_LEFT, 110);
  }
};

// Reads the numbers from the entries behind the rows, so the order is checked apart from the texts
// shown.
std::vector<int> AlarmOrder(CNX_MorvessaAlarmListCtrl& list) {
  std::vector<int> out;
  for (int i = 0; i < list.GetItemCount(); ++i) out.push_back(list.GetEntry(i)->nAlarmNumber);
  return out;
}

TEST_F(MorvessaListsTest, AlarmListShowsTheCatalogueNamesAndSortsByNumberAndText) {
  CNX_AlarmDeviceManager catalogue;
  auto* device = new CNX_AlarmDevice;
  // The catalogue knows one alarm, number 2, for device type 0x41 with subtype 3. All other names
  // in this test are fallbacks.
  device->SetDeviceType(0x41);
  device->SetSubType(3);
  device->SetShortName(2, "Sync");
  device->SetLongName(2, "Reference lost");
  catalogue.AddDevice(device);
  CNX_MorvessaAlarmListCtrl list;
  MakeList(list, 4);
  list.SetAlarmDeviceManager(&catalogue);
  list.SetDeviceAndModule(0x41, 7);  // a module the catalogue does not name
  // The entries are passed on by address, so the vector gets its final size before the first one
  // is added; growing later would move them.
  std::vector<CNX_MorvessaAlarmListCtrl::Entry> entries(4);
  const int numbers[] = {2, 11, 99, 3};
  for (int i = 0; i < 4; ++i) {
    entries[i].nAlarmNumber = numbers[i];
    // Alarms 2 and 99 are disabled, 11 and 3 enabled, so that sorting by state has to move rows.
    entries[i].nEnabled = i % 2;
    list.AddEntry(&entries[i]);
  }
  EXPECT_STREQ(list.GetItemText(0, 0), "Disable");
  EXPECT_STREQ(list.GetItemText(1, 0), "ENABLE");
  // The number column counts from one: alarm 11 shows as "12". The short fallback name uses the
  // same number, padded with blanks to three places.
  EXPECT_STREQ(list.GetItemText(1, 1), "12");
  EXPECT_STREQ(list.GetItemText(1, 2), "Type  12");
  EXPECT_STREQ(list.GetItemText(1, 3), "Alarm Type  11");

  // Sorted as text in descending order, "4" and "3" would come before "12" and "100"; the expected
  // order proves a comparison of numbers.
  list.SortByColumn(1, FALSE);
  EXPECT_EQ(AlarmOrder(list), (std::vector<int>{99, 11, 3, 2})) << "alarm 12 before alarm 3";
  // A blank sorts before a digit, so with the padding the text order of the names is also the
  // order of the numbers.
  list.SortByColumn(2, TRUE);
  EXPECT_EQ(AlarmOrder(list), (std::vector<int>{2, 3, 11, 99})) << "padded fallback names in number order";
  list.SortByColumn(0, TRUE);
  // Two entries share each state, so only the ends are checked and not the order inside a group.
  EXPECT_EQ(list.GetEntry(0)->nEnabled, 0);
  EXPECT_EQ(list.GetEntry(3)->nEnabled, 1);

  list.SetDeviceAndModule(0x41, 3);
  // The rows are filled again under the new module before the sort, so that alarm 2 shows its
  // catalogue names.
  for (int i = 0; i < list.GetItemCount(); ++i) list.UpdateRow(i);
  list.SortByColumn(3, TRUE);
  EXPECT_EQ(AlarmOrder(list), (std::vector<int>{3, 11, 99, 2})) << "\"Reference lost\" after the fallback names";
  EXPECT_STREQ(list.GetItemText(3, 2), "Sync");
  Picture("morvessa-alarm-list.png");
}

// A row's item data is the address of its value in the caller's array, so subtracting the start of
// the array gives the row's original index, whatever the value is.
std::vector<int> SignalOrder(CNX_MorvessaSignalListCtrl& list, const int* base) {
  std::vector<int> out;
  for (int i = 0; i < list.GetItemCount(); ++i)
    out.push_back(static_cast<int>(reinterpret_cast<const int*>(list.GetItemData(i)) - base));
  return out;
}

TEST_F(MorvessaListsTest, SignalListSortsByRowValueOrRateName) {
  // Values: signal-type indexes whose names and numbers sort differently.
  int values[4] = {0, 0, 0, 0};
  {
    // Takes four named signal types at steps of seven through the table, skipping empty names, so
    // that the test does not depend on particular entries.
    std::vector<std::pair<std::string, int>> names;
    for (int i = 0; i < CNX_AltrivonTables::kSignalTypeCount && names.size() < 4; i += 7) {
      const std::string name = CNX_AltrivonTables::SignalTypeName(i);
      if (!name.empty()) names.emplace_back(name, i);
    }
    ASSERT_EQ(names.size(), 4u);
    // The indexes were collected in rising order and are stored reversed, so row 0 holds the
    // highest value. Sorting by value must then turn the rows round, and sorting by row must turn
    // them back.
    for (int i = 0; i < 4; ++i) values[i] = names[3 - i].second;  // descending by index
  }
  CNX_MorvessaSignalListCtrl list;
  MakeList(list, 2);
  for (int i = 0; i < 4; ++i) {
    CString text;
    text.Format("%d", i + 1);
    // The row carries a pointer to its value. The array is declared before the list, so it
    // outlives the rows that point into it.
    const int item = list.InsertItem(LVIF_TEXT | LVIF_PARAM, i, text, 0, 0, 0, reinterpret_cast<LPARAM>(&values[i]));
    list.SetItemText(item, 1, CNX_AltrivonTables::SignalTypeName(values[i]));
  }
  list.SortByColumn(1, TRUE);
  EXPECT_EQ(SignalOrder(list, values), (std::vector<int>{3, 2, 1, 0})) << "by value";
  list.SortByColumn(0, TRUE);
  EXPECT_EQ(SignalOrder(list, values), (std::vector<int>{0, 1, 2, 3})) << "by row";

  // From here on column 1 compares the names and no longer the values behind them.
  EXPECT_TRUE(list.SetRateNameSort(TRUE));
  list.SortByColumn(1, FALSE);
  std::vector<std::string> shown;
  for (int i = 0; i < 4; ++i) shown.push_back(static_cast<LPCTSTR>(list.GetItemText(i, 1)));
  // The expected order is made from the shown names themselves, so the check is about their order
  // and holds for whatever names the table has.
  std::vector<std::string> expected = shown;
  std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
    return ::strcasecmp(a.c_str(), b.c_str()) > 0;
  });
  EXPECT_EQ(shown, expected) << "by name, ignoring case, descending";
  Picture("morvessa-signal-list.png");
}

}  // namespace
