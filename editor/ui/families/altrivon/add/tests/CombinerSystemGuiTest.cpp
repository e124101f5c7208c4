// The combiner picture in the "Combiner System" view: frame squares as hot
// spots (fractions), titles, the colours of the lines into the combiner
// frames, the Part-less edge cases (missing frames, no destinations,
// colours past the table) and the selection across SetSystem.
#include <QImage>

#include <memory>
#include <vector>
#include <string>

#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonManager.h"
#include "editor/model/families/altrivon/devices/NX_FrameIDSet.h"
#include "editor/model/panels/NX_HotSpot.h"
#include "editor/model/panels/NX_RelativePoint.h"
#include "editor/ui/families/altrivon/add/NX_CombinerSystemGui.h"
#include "editor/ui/families/altrivon/add/NX_EditCombinerSystemView.h"
#include "editor/ui/families/altrivon/add/tests/AltrivonAddTest.h"
#include "editor/ui/framepages/tests/HotSpotClicks.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

namespace {

using Gui = CNX_CombinerSystemGui;

// Each test first lets Build fill m_system and the two frame managers, may then alter them, and
// calls View, which opens the modal view on those same objects. The checks run as a callback
// inside the modal loop, since the picture exists only while the dialog is open. Spot finds a
// frame's square by frame ID and ExpectRect compares its place. The positions are fractions of the
// picture, so they hold for a window of whatever size.
class CombinerGuiTest : public AltrivonAddTest {
 protected:
  // Frame IDs and thread offsets derive from the arguments: the frames start at ID 0, and the
  // offsets equal the source and destination counts. ASSERT_TRUE needs a function that returns
  // void, and a failure ends Build alone, not the calling test.
  void Build(int nType, int nSources, int nDests) {
    m_system.SetSystemID(512);
    m_system.SetCombFrameType(nType);
    m_system.SetCombNumSources(nSources);
    m_system.SetCombNumDests(nDests);
    m_system.SetCombSignalType(nType == 1 ? 19 : nType == 6 ? 18 : 0);
    m_system.SetCombStartingFrameID(0);
    m_system.SetCombStartingSourceOffset(nSources);
    m_system.SetCombStartingDestOffset(nDests);
    m_system.SetSystemName("Picture");
    CNX_FrameIDSet ids;
    ASSERT_TRUE(m_system.BuildSystemFrames(ids, m_primary, m_combiner));
  }
  // Opens the view on the system and hands its picture to the check.
  void View(const char* picture, const std::function<void(Gui&)>& check) {
    // The view gets pointers to the fixture's objects, so a change made between Build and View
    // shows up in the picture.
    CNX_EditCombinerSystemView view(&m_system, &m_primary, &m_combiner, nullptr);
    uitest::ModalScript script;
    // The handler is registered before DoModal because DoModal returns only after the dialog
    // closes; the click on IDOK at its end is what closes it. An ASSERT that fails in the check
    // leaves just that callback, so the click is still reached.
    script.Dialog(CNX_EditCombinerSystemView::IDD, [&](CDialog& d) {
      EXPECT_TRUE(uitest::LayoutFaults(d).empty());
      uitest::Drain();
      check(view.GetPicture());
      Picture(d, picture);
      uitest::Click(d, IDOK);
    });
    view.DoModal();
  }
  // Hot spots carry the frame ID as their ID. The result is null when the frame has no hot spot,
  // which ExpectRect turns into a test failure.
  static const CNX_HotSpot* Spot(Gui& gui, int nFrameID) {
    for (int i = 0; i < gui.GetHotSpotList().GetCount(); ++i)
      if (gui.GetHotSpotList().GetAt(i)->GetId() == nFrameID) return gui.GetHotSpotList().GetAt(i);
    return nullptr;
  }
  static void ExpectRect(const CNX_HotSpot* spot, double l, double t, double r, double b) {
    ASSERT_NE(spot, nullptr);
    EXPECT_NEAR(spot->GetRect().GetLeft(), l, 1e-9);
    EXPECT_NEAR(spot->GetRect().GetTop(), t, 1e-9);
    EXPECT_NEAR(spot->GetRect().GetRight(), r, 1e-9);
    EXPECT_NEAR(spot->GetRect().GetBottom(), b, 1e-9);
  }

 public:
  CNX_AltrivonCombinerSystem m_system;
  CNX_AltrivonManager m_primary, m_combiner;
};

TEST_F(CombinerGuiTest, A256By256AudioSystemLaysOutItsFramesAndColoursItsLines) {
  Build(1, 256, 256);
  ASSERT_EQ(m_system.GetCombNumPrimRows(), 2);
  ASSERT_EQ(m_system.GetCombNumPrimCols(), 2);
  ASSERT_EQ(m_system.GetCombNumCombFrames(), 4);
  View("combiner-picture-256x256.png", [&](Gui& gui) {
    // s is the side of a square and p the step from one square to the next, a tenth of a side
    // wider: 0.115 and 0.1265.
    const double s = 0.115, p = s * 1.1;
    EXPECT_DOUBLE_EQ(gui.GetFrameSize(), s);
    ASSERT_EQ(gui.GetHotSpotList().GetCount(), 8);
    // Primary frames by column and row, then the combiner column.
    const int p0 = m_primary.GetFrame(0)->GetFrameID(), p1 = m_primary.GetFrame(1)->GetFrameID();
    const int p2 = m_primary.GetFrame(2)->GetFrameID();
    // Index 1 lies below index 0 and index 2 starts the second column, so the manager counts down
    // each column first. The two rows sit at the top and bottom margins: 0.115 to 0.23 and 0.77 to
    // 0.885.
    ExpectRect(Spot(gui, p0), s, s, 2 * s, 2 * s);
    ExpectRect(Spot(gui, p1), s, 1 - 2 * s, 2 * s, 1 - s);
    ExpectRect(Spot(gui, p2), s + p, s, 2 * s + p, 2 * s);
    // Four steps are centred on the middle of the picture: 0.5 - 4 x 0.1265 / 2 = 0.247. The last
    // square therefore runs from 0.6265 to 0.7415.
    const double y0 = 0.5 - 4 * p / 2;
    for (int k = 0; k < 4; ++k)
      ExpectRect(Spot(gui, m_combiner.GetFrame(k)->GetFrameID()), 1 - 2 * s, y0 + k * p, 1 - s, y0 + k * p + s);
    CString title;
    // With a one-digit frame ID this title is exactly 50 characters long, so it fits a hot-spot
    // name uncut. An ID of two digits would lose its last character.
    title.Format("Frame Name: P1   Frame ID: %d   Frame Size: 128x128", p0);
    EXPECT_EQ(Spot(gui, p0)->GetName(), title);
    // The lines reach each combiner frame's left side at 1/8 and 1/2 of its
    // height, in black, grey, yellow and light blue.
    const QImage image = uitest::Grab(gui);
    const COLORREF expected[4] = {RGB(0, 0, 0), RGB(128, 128, 128), RGB(255, 255, 0), RGB(166, 202, 240)};
    for (int k = 0; k < 4; ++k)
      for (double f : {0.125, 0.5}) {
        SCOPED_TRACE("combiner " + std::to_string(k) + " at " + std::to_string(f));
        CPoint entry;
        gui.RelativeToClientPoint(CNX_RelativePoint(1 - 2 * s, y0 + k * p + f * s), entry);
        // Six pixels to the left of the frame the sample lies on the incoming line and clear of
        // the frame's own outline.
        const QColor c = image.pixelColor(entry.x - 6, entry.y);
        EXPECT_EQ(RGB(c.red(), c.green(), c.blue()), expected[k]);
      }
  });
}

TEST_F(CombinerGuiTest, EdgeCasesByHotSpots) {
  struct Case {
    const char* what;
    int type, sources, dests;
    // Runs after Build, so it changes the counts or frame lists of a system whose frames already
    // exist. An empty function skips the step.
    std::function<void(CombinerGuiTest&)> tweak;
    int hotSpots;
    double frameSize;
  } cases[] = {
      // 128 sources: no combiner frames, output labels instead.
      {"small source count", 0, 128, 256, nullptr, 4, 0.115},
      // Fewer sources than the frames hold: the combiner frames still show.
      {"100 sources of type 1", 1, 256, 256, [](CombinerGuiTest& t) { t.m_system.SetCombNumSources(100); }, 8, 0.115},
      // A missing frame-list entry is an empty square without a hot spot.
      {"missing primary frames", 1, 256, 256, [](CombinerGuiTest& t) {
         // The higher index goes first, so that index 2 still means the same frame when its turn
         // comes.
         t.m_primary.RemoveFrame(3);
         t.m_primary.RemoveFrame(2);
       }, 6, 0.115},
      // A frame without matrices is drawn empty as well.
      {"frame without a matrix", 1, 256, 256, [](CombinerGuiTest& t) {
         t.m_combiner.GetFrame(1)->GetConfiguredMatrixManager()->RemoveAll();
       }, 7, 0.115},
      // No destinations: the smallest row of the size table.
      {"no destinations", 1, 256, 256, [](CombinerGuiTest& t) { t.m_system.SetCombNumDests(0); }, 8, 0.19},
      {"no destinations, many sources", 1, 384, 256, [](CombinerGuiTest& t) { t.m_system.SetCombNumDests(-5); }, 14, 0.14},
      // Other types above 512 sources: frames but no lines.
      // The fifth row stands at 6s for every column.
      {"576 video sources", 0, 576, 64, nullptr, 7, 0.14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share the fixture's members, so each one starts from fresh objects; otherwise the
    // frames and tweaks of the case before would carry over.
    m_primary = CNX_AltrivonManager();
    m_combiner = CNX_AltrivonManager();
    m_system = CNX_AltrivonCombinerSystem();
    Build(c.type, c.sources, c.dests);
    if (c.tweak) c.tweak(*this);
    View((std::string("combiner-picture-") + c.what + ".png").c_str(), [&](Gui& gui) {
      EXPECT_EQ(gui.GetHotSpotList().GetCount(), c.hotSpots);
      EXPECT_DOUBLE_EQ(gui.GetFrameSize(), c.frameSize);
    });
  }
}

TEST_F(CombinerGuiTest, WithoutItsPicturesTheViewStillDrawsEveryFrame) {
  // Both folders are empty and set before the view opens, so no bitmap can be found in them. They
  // are unset at the end because environment variables outlive the test within the process.
  setenv("VT_PROGRAM_DIR", testenv::MakeTempDir("programs").c_str(), 1);
  setenv("VT_SHARE_DIR", testenv::MakeTempDir("share").c_str(), 1);
  Build(1, 256, 256);
  View("combiner-picture-no-bitmaps.png", [&](Gui& gui) {
    EXPECT_EQ(gui.GetHotSpotList().GetCount(), 8);
    // The frame is its outline: black on the square's edge, white inside.
    const QImage image = uitest::Grab(gui);
    CRect rc;
    gui.RelativeToClientRect(Spot(gui, m_combiner.GetFrame(0)->GetFrameID())->GetRect(), rc);
    // The first sample is one pixel in from the left edge, on the outline; the second is a fifth
    // of the way in, past it.
    const QColor edge = image.pixelColor(rc.left + 1, rc.top + rc.Height() / 4);
    const QColor inside = image.pixelColor(rc.left + rc.Width() / 5, rc.top + rc.Height() / 5);
    EXPECT_EQ(RGB(edge.red(), edge.green(), edge.blue()), RGB(0, 0, 0));
    EXPECT_EQ(RGB(inside.red(), inside.green(), inside.blue()), RGB(255, 255, 255));
  });
  unsetenv("VT_PROGRAM_DIR");
  unsetenv("VT_SHARE_DIR");
}

TEST_F(CombinerGuiTest, StereoFramesAreTitledWithTheirRightComponent) {
  Build(6, 256, 128);
  View("combiner-picture-stereo.png", [&](Gui& gui) {
    const int id = m_primary.GetFrame(0)->GetFrameID();
    CString title;
    title.Format("Frame Name: P1 L & R  Frame ID: %d   Frame Size: 128x64", id);
    EXPECT_EQ(Gui::GetFrameTitle(m_primary.GetFrame(0)), title);
    // A hot-spot name holds 50 characters.
    ASSERT_NE(Spot(gui, id), nullptr);
    // With a one-digit ID the full title has 54 characters, so the hot spot's name loses the last
    // four and ends in "Frame Size: 12". GetFrameTitle itself returns the title uncut.
    EXPECT_EQ(Spot(gui, id)->GetName(), title.Left(50));
  });
}

TEST_F(CombinerGuiTest, TheSelectionFollowsItsFrameIDAcrossSetSystem) {
  Build(1, 256, 256);
  View("combiner-picture-selection.png", [&](Gui& gui) {
    const int id = m_combiner.GetFrame(2)->GetFrameID();
    ClickHotSpot(gui, Spot(gui, id)->GetName());
    ASSERT_NE(gui.GetSelectedHotSpot(), nullptr);
    EXPECT_EQ(gui.GetSelectedHotSpot()->GetId(), id);
    gui.SetSystem(&m_system, &m_primary, &m_combiner);
    ASSERT_NE(gui.GetSelectedHotSpot(), nullptr);
    EXPECT_EQ(gui.GetSelectedHotSpot()->GetId(), id);
    // Once the frame is gone, the first hot spot takes the selection.
    m_combiner.RemoveFrame(2);
    // The system's count has to follow the manager's list, which now holds three combiner frames;
    // a count of four would describe a frame that is no longer there.
    m_system.SetCombNumCombFrames(3);
    gui.SetSystem(&m_system, &m_primary, &m_combiner);
    ASSERT_NE(gui.GetSelectedHotSpot(), nullptr);
    EXPECT_EQ(gui.GetSelectedHotSpot()->GetId(), gui.GetHotSpotList().GetAt(0)->GetId());
  });
}

TEST_F(CombinerGuiTest, TheStoredPictureCarriesItsSystemAndHotSpotsAndAnotherSchemaReadsNothing) {
  Build(1, 256, 256);
  Gui stored;
  stored.SetSystem(&m_system, &m_primary, &m_combiner);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    stored.Serialize(ar);
    ar.Close();
  }
  // The archive is closed before this copy, so everything it buffered has reached the file. Each
  // case below patches its own copy of these bytes.
  const std::vector<BYTE> bytes(file.GetData(), file.GetData() + file.GetLength());
  struct Case {
    const char* what;
    WORD schema;
    bool read;
  } cases[] = {{"schema 1", 1, true}, {"schema 2", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<BYTE> image = bytes;
    // The stored picture begins with its schema number, and one byte is enough for the values 1
    // and 2.
    image[0] = static_cast<BYTE>(c.schema);
    CNX_AltrivonCombinerSystem system;
    Gui loaded;
    // Loading fills the system handed over here, even without frame managers. With a schema that
    // is not read, it keeps its defaults: ID -1, no primary frames and an empty name.
    loaded.SetSystem(&system, nullptr, nullptr);
    CMemFile in(image.data(), static_cast<UINT>(image.size()));
    CArchive ar(&in, CArchive::load);
    loaded.Serialize(ar);
    EXPECT_EQ(system.GetSystemID(), c.read ? 512 : -1);
    EXPECT_EQ(system.GetCombNumPrimFrames(), c.read ? 4 : 0);
    EXPECT_EQ(system.GetStoredName(), c.read ? "Picture" : "");
    EXPECT_EQ(loaded.GetHotSpotList().GetCount(), c.read ? 8 : 0);
  }
}

TEST(CombinerGuiColours, TheTableRepeatsFromIndex19AndRowsEndAtTheFifth) {
  // The colours are written as 0x00BBGGRR, so 0xF0CAA6 is RGB(166, 202, 240), the light blue that
  // the fourth combiner frame's lines have in the picture test. The table has 19 entries: index 19
  // wraps to 0 and 22 to 3.
  EXPECT_EQ(Gui::GetConnectionColour(3), 0xF0CAA6u);
  EXPECT_EQ(Gui::GetConnectionColour(18), 0x808080u);
  EXPECT_EQ(Gui::GetConnectionColour(19), 0x000000u);
  EXPECT_EQ(Gui::GetConnectionColour(22), 0xF0CAA6u);
  Gui gui;
  CNX_RelativeRect rect;
  // Rows count from 0, so row 4 is the fifth and last; no system has to be set for this question.
  EXPECT_TRUE(gui.GetPrimaryRect(4, 0, rect));
  EXPECT_FALSE(gui.GetPrimaryRect(5, 0, rect));
}

}  // namespace
