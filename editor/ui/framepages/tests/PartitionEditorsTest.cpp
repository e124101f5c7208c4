// The three partition editors in a test window: the contiguous editor's
// drag rules and stereo correction as a user drags the handles, the RGB
// grid, and the wild editor's list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/panels/NX_RelativeRect.h"
#include "editor/ui/framepages/NX_MatrixPartitionContiguousGui.h"
#include "editor/ui/framepages/NX_MatrixPartitionRGBGui.h"
#include "editor/ui/framepages/NX_MatrixPartitionWildGui.h"
#include "editor/ui/framepages/tests/MatrixPageFixtures.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/UiMessages.h"

namespace {

using namespace matrixpages;
using Contiguous = CNX_MatrixPartitionContiguousGui;

// The two spaces in "side  and" belong to the expected message and must stay.
constexpr const char* kNotAllowed =
    "This setting is not allowed for a stereo component.  A stereo matrix must have at least one component on each "
    "side  and must not have sources or destinations that cross the left and right border.";
constexpr const char* kMoved = "Component has been moved to the other side of the Stereo Matrix.";

// Hosts an editor as a child of a 400 by 400 popup window. The popup records what the editor
// reports in m_host.lines, which the tests compare as text.
class PartitionEditorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    ASSERT_TRUE(m_host.CreateEx(0, nullptr, "Partition editor", WS_POPUP | WS_VISIBLE, CRect(20, 20, 420, 420),
                                nullptr, 0));
  }
  void TearDown() override { m_host.DestroyWindow(); }
  void Picture(const char* file) {
    uitest::Drain();
    EXPECT_TRUE(uitest::Screenshot(m_host, testenv::ArtifactPath(file).c_str()));
  }
  // A contiguous editor over the whole host on the matrix, component k selected.
  void ShowContiguous(CNX_Matrix& m, int k) {
    // Tests that show several matrices in turn destroy this window at the end of each pass, since
    // the one m_contiguous member is created again here.
    ASSERT_TRUE(m_contiguous.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 400), &m_host, 456));
    m_contiguous.SetMatrix(&m);
    m_contiguous.SelectHotSpotById(k, TRUE, TRUE);
  }
  // The handle's middle point of the selected block.
  CPoint HandlePoint(int nHandle) {
    // Needs a selected block, since the selection is dereferenced unchecked. The rectangle is read
    // afresh on each call, so the point follows a block that an earlier drag has resized.
    const CRect b = HotSpotPixels(m_contiguous, m_contiguous.GetSelectedHotSpot()->GetId());
    const int cx = b.left + b.Width() / 2, cy = b.top + b.Height() / 2;
    switch (nHandle) {
      // The handles lie just outside the block, so the point is 3 pixels beyond the edge. A handle
      // without a case of its own yields the block's centre.
      case Contiguous::kBottom: return {cx, b.bottom + 3};
      case Contiguous::kTop: return {cx, b.top - 3};
      case Contiguous::kRight: return {b.right + 3, cy};
      case Contiguous::kBottomRight: return {b.right + 3, b.bottom + 3};
      default: return {cx, cy};
    }
  }
  // Presses on the handle, moves by whole steps (dx, dy steps each) one
  // message at a time, releases.
  void Drag(int nHandle, int nSteps, int dx, int dy) {
    // Integer division gives 24 pixels per port instead of 24.625. Over the longest drag here,
    // eight steps, that falls 5 pixels short, well under half a port. The 16 is fixed, so the step
    // fits only pictures that show 16 ports along a side.
    const int step = 394 / 16;  // the picture area's 394 pixels over 16 ports
    CPoint p = HandlePoint(nHandle);
    uitest::MouseDown(&m_contiguous, p, uitest::Button::Left, MK_LBUTTON);
    for (int i = 0; i < nSteps; ++i) {
      // dx and dy are directions, usually -1, 0 or 1, and the point moves on from its last
      // position. The cursor keeps travelling even when the border has already reached its limit.
      p.Offset(dx * step, dy * step);
      uitest::MouseMove(&m_contiguous, p, MK_LBUTTON);
    }
    uitest::MouseUp(&m_contiguous, p);
  }

  NotificationHost m_host;
  Contiguous m_contiguous;
};

TEST_F(PartitionEditorsTest, DragRulesMoveBordersByWholePorts) {
  // Worked from 16 outputs and a minimum of 2 per component. {8, 4, 4} with three steps down would
  // leave component 1 with 1, so the border stops at {10, 2, 4}. Eight steps up stop at 2, and the
  // 6 freed outputs go to component 1, making 10. {6, 4, 4} uses 14, so the first top can gain
  // only the 2 that are free.
  struct Case {
    const char* what;
    std::vector<int> outputs;
    int component, handle, steps, dy;
    std::vector<int> expected;
  } cases[] = {
      {"bottom of 0 down three steps: 1 stops at 2", {8, 4, 4}, 0, Contiguous::kBottom, 3, 1, {10, 2, 4}},
      {"bottom of 0 up eight steps stops at 2", {8, 4, 4}, 0, Contiguous::kBottom, 8, -1, {2, 10, 4}},
      {"the last bottom stays while the outputs are all dealt", {8, 4, 4}, 2, Contiguous::kBottom, 2, 1, {8, 4, 4}},
      {"the first top grows only up to the logical outputs", {6, 4, 4}, 0, Contiguous::kTop, 4, -1, {8, 4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CNX_Matrix> m(MakeMatrix(0, 16, c.outputs));
    ShowContiguous(*m, c.component);
    Drag(c.handle, c.steps, 0, c.dy);
    EXPECT_EQ(Outputs(*m), c.expected);
    // Component 1 must start right where component 0 ends. Ports count from 0, so with 10 outputs
    // in component 0, component 1's first port is 10. Checking the counts alone would miss a port
    // map that was not dealt again.
    EXPECT_EQ(m->GetComponent(1)->GetOutputPort(0), c.expected[0]) << "ports dealt again";
    // Closes the editor before its matrix goes out of scope and before the next pass creates the
    // window again.
    m_contiguous.DestroyWindow();
  }
  // A stereo matrix deals twice its logical outputs: 16 + 14 grows to 32.
  std::unique_ptr<CNX_Matrix> stereo(MakeMatrix(6, 16, {16, 14}, {16, 16}));
  ShowContiguous(*stereo, 1);
  // Three steps ask for 17 outputs, but only 2 of the 32 are free, so component 1 stops at 16.
  Drag(Contiguous::kBottom, 3, 0, 1);
  EXPECT_EQ(Outputs(*stereo), (std::vector<int>{16, 16}));
}

TEST_F(PartitionEditorsTest, ClickSelectsADragKeepsTheSelectionAndTheTipShowsTheCounts) {
  std::unique_ptr<CNX_Matrix> m(MakeMatrix(0, 16, {8, 4, 4}));
  ShowContiguous(*m, 0);
  // Drops whatever the set-up reported, so that the lines counted below come from the move and the
  // click.
  m_host.lines.clear();
  const CRect second = HotSpotPixels(m_contiguous, 1);
  uitest::MouseMove(&m_contiguous, second.CenterPoint());
  uitest::ClickAt(&m_contiguous, second.CenterPoint());
  ASSERT_EQ(m_contiguous.GetSelectedHotSpot()->GetId(), 1);
  // Must be an ASSERT: with fewer than two lines the unsigned size() - 2 below would wrap round
  // and index far outside the vector.
  ASSERT_GE(m_host.lines.size(), 2u);
  // Only the first 12 characters are compared: the message number, the name and the block's id.
  // The selection is reported first and the release after it, hence the last line but one.
  EXPECT_EQ(m_host.lines[m_host.lines.size() - 2].substr(0, 12), "1529 Green 1");
  EXPECT_EQ(m_host.lines.back(), "1525 ") << "every release reports an empty name";

  // A drag of 1's bottom that ends over block 2 keeps 1 selected.
  uitest::MouseDown(&m_contiguous, HandlePoint(Contiguous::kBottom), uitest::Button::Left, MK_LBUTTON);
  CPoint p = HandlePoint(Contiguous::kBottom);
  // 24 pixels is one port, the same step that Drag uses.
  p.Offset(0, 24);
  uitest::MouseMove(&m_contiguous, p, MK_LBUTTON);
  EXPECT_TRUE(m_contiguous.IsDragTipActive());
  // The tip is already up to date while the button is still down: the 4 outputs have become 5. It
  // counts from 1 within the component and does not show port numbers, as block 1 really starts at
  // output port 8.
  EXPECT_EQ(std::string(m_contiguous.GetDragTipText()), " Src = 1-4\n Dest = 1-5");
  // The release point is well below the dragged border, yet the result stays at 5 and 3. Only the
  // moves resize, and a release over another block does not select it when the press was on a
  // handle.
  uitest::MouseUp(&m_contiguous, HotSpotPixels(m_contiguous, 2).CenterPoint());
  EXPECT_EQ(m_contiguous.GetSelectedHotSpot()->GetId(), 1);
  EXPECT_EQ(Outputs(*m), (std::vector<int>{8, 5, 3}));
  Picture("partition-contiguous.png");

  // Without resizing (a frame not of the advanced style) nothing moves.
  m_contiguous.SetAdvancedStyle(FALSE);
  // The same kind of drag that moves borders in the tests above, so unchanged counts show that the
  // style switch is what stops it.
  Drag(Contiguous::kBottom, 3, 0, 1);
  EXPECT_EQ(Outputs(*m), (std::vector<int>{8, 5, 3}));
}

TEST_F(PartitionEditorsTest, StereoReleaseKeepsComponentsOnOneSide) {
  // The border lies after port 16. In {8, 4, 4, 16} component 2 ends exactly there, so one step to
  // the bottom right takes it across. Component 1 then grows from 4 to 8 to fill the left side,
  // and 2 and 3 split the right side's 16 into 8 and 8. With {16, 16} there is no spare component
  // to fill the gap, so the counts stay.
  struct Case {
    const char* what;
    std::vector<int> counts;
    int component;
    const char* message;
    std::vector<int> expected;
  } cases[] = {
      {"two components: 0 becomes L by M, 1 the rest", {16, 16}, 0, kNotAllowed, {16, 16}},
      {"2 of 4 moved across: 1 takes its left part, 2 and 3 share the right", {8, 4, 4, 16}, 2, kMoved,
       {8, 8, 8, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CNX_Matrix> m(MakeMatrix(6, 16, c.counts));
    ShowContiguous(*m, c.component);
    // The script must exist before the drag, because the message box opens while the drag is still
    // being handled and has to be answered there.
    uitest::ModalScript script;
    script.MessageBox("", c.message, IDOK);
    Drag(Contiguous::kBottomRight, 1, 1, 1);
    // Zero pending answers proves that the box really came up. The counts alone would not show it
    // in the first case, where they end as they began.
    EXPECT_EQ(script.Pending(), 0);
    EXPECT_EQ(Outputs(*m), c.expected);
    // The corner handle changes both directions at once, so inputs and outputs must end with the
    // same counts.
    EXPECT_EQ(Inputs(*m), c.expected);
    if (c.counts.size() == 4) Picture("partition-stereo.png");
    m_contiguous.DestroyWindow();
  }
}

TEST_F(PartitionEditorsTest, StereoRulesNeverReachPastTheLastComponent) {
  // The last component's outputs grow to end on the border while its inputs
  // end before it: the rules that would even that out hand ports to a
  // component after the last one. They are skipped: nothing else changes
  // and nothing is said.
  std::unique_ptr<CNX_Matrix> m(MakeMatrix(6, 16, {4, 11}, {4, 4}));
  ShowContiguous(*m, 1);
  // One step takes the outputs from 4 + 11 = 15 to 16, exactly the border, while the inputs end at
  // 4 + 4 = 8. No ModalScript is set up, as no message is expected.
  Drag(Contiguous::kBottom, 1, 0, 1);
  EXPECT_EQ(Inputs(*m), (std::vector<int>{4, 4}));
  EXPECT_EQ(Outputs(*m), (std::vector<int>{4, 12}));
}

TEST_F(PartitionEditorsTest, RgbGridByComponentCount) {
  CNX_MatrixPartitionRGBGui rgb;
  ASSERT_TRUE(rgb.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 400), &m_host, 455));
  struct Cell {
    double left, top;
  };
  // Positions are fractions of the editor's area. Neighbours are 0.29 apart, and a row may be
  // indented by 0.12: with 5 blocks the second row is, with 7 the first one is too.
  struct Case {
    int n;
    std::vector<Cell> cells;  // the first cells
    const char* picture;
  } cases[] = {
      {5, {{0, 0}, {0.29, 0}, {0.58, 0}, {0.12, 0.3}, {0.41, 0.3}}, "partition-rgb-5.png"},
      {7, {{0.12, 0}, {0.41, 0}, {0.70, 0}, {0.12, 0.3}}, "partition-rgb-7.png"},
      {100, {{0.12, 0}}, "partition-rgb-100.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    std::unique_ptr<CNX_Matrix> m(MakeMatrix(0, 61, std::vector<int>(static_cast<size_t>(c.n), 1)));
    // The same window serves each count in turn. SetMatrix has to replace the whole list, or
    // blocks of the earlier matrix would spoil the count checked next.
    rgb.SetMatrix(m.get());
    ASSERT_EQ(rgb.GetHotSpotList().GetCount(), c.n);
    for (size_t i = 0; i < c.cells.size(); ++i) {
      const CNX_RelativeRect& r = rgb.GetHotSpotList().GetAt(static_cast<int>(i))->GetRect();
      // The positions are floating-point values, so they are compared with a tolerance instead of
      // for equality.
      EXPECT_NEAR(r.GetLeft(), c.cells[i].left, 1e-9) << i;
      EXPECT_NEAR(r.GetTop(), c.cells[i].top, 1e-9) << i;
      EXPECT_EQ(rgb.GetHotSpotList().GetAt(static_cast<int>(i))->GetId(), static_cast<int>(i));
    }
    // The full height is 1.0. Three columns with rows 0.3 apart, as for 7 blocks, would run far
    // past it with 100, so this holds only if the grid makes its rows smaller for large counts.
    const CNX_RelativeRect& last = rgb.GetHotSpotList().GetAt(c.n - 1)->GetRect();
    EXPECT_LE(last.GetBottom(), 1.0) << "every row fits";
    Picture(c.picture);
  }
  // rgb is a local object and goes away before TearDown closes the host, so its window is closed
  // here first.
  rgb.DestroyWindow();
}

TEST_F(PartitionEditorsTest, WildListNamesComponentsAndKeepsItsLine) {
  std::unique_ptr<CNX_Matrix> m(MakeMatrix(0, 16, {8, 4, 4}));
  m->SetPartitionType(3, true);
  CNX_MatrixPartitionWildGui wild;
  ASSERT_TRUE(wild.CreateEditor(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 80, 400, 400), &m_host, 456));
  wild.SetMatrix(m.get());
  CListBox* list = wild.GetList();
  ASSERT_EQ(list->GetCount(), 3);
  CString line;
  list->GetText(0, line);
  // A line is the component's number counted from 1 and its name, so index 0 reads "1 Red".
  EXPECT_STREQ(line, "1 Red");
  list->GetText(2, line);
  EXPECT_STREQ(line, "3 Blue");
  m_host.lines.clear();
  uitest::PickList(wild, CNX_MatrixPartitionWildGui::IDC_LIST, 1);
  // The whole vector is compared: choosing a line sends exactly one report. The id in it is the
  // zero-based 1, although the line itself is numbered 2.
  EXPECT_EQ(m_host.lines, (std::vector<std::string>{"1529 Green 1 0 0"}));
  m->GetComponent(1)->SetName("Key");
  wild.Rebuild();
  EXPECT_EQ(list->GetCurSel(), 1);
  list->GetText(1, line);
  EXPECT_STREQ(line, "2 Key");
  Picture("partition-wild.png");
  wild.DestroyWindow();
}

}  // namespace
