// The cell bar under a row of source keys: which cells are lit, usable and
// marked as the panels set them, and how they are painted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/ui/CellBar.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

class CellBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    ASSERT_TRUE(m_host.Open(220, 40));
    ASSERT_TRUE(m_bar.Create(WS_VISIBLE, CRect(10, 10, 210, 30), &m_host, 500));
    m_bar.SetColor(RGB(230, 190, 40));
    m_bar.SetCellCount(8);
  }
  CTestHost m_host;
  CCellBar m_bar;
};

TEST_F(CellBarTest, LitUsableAndMarkStayWithinTheCells) {
  m_bar.SetLitCells(CNXBitFlag(0x30F));  // cells 8 and 9 do not exist
  EXPECT_EQ(m_bar.GetLitCells().Value(), 0x0Fu);
  m_bar.SetLitCells(CNXBitFlag(0x20));  // replaces, never adds
  EXPECT_EQ(m_bar.GetLitCells().Value(), 0x20u);
  m_bar.SetLitCells(CNXBitFlag());
  EXPECT_EQ(m_bar.GetLitCells().Value(), 0u);

  m_bar.SetUsableCells(CNXBitFlag(0xFF));
  m_bar.SetCellUsable(3, FALSE);
  m_bar.SetCellUsable(12, FALSE);
  EXPECT_EQ(m_bar.GetUsableCells().Value(), 0xF7u);

  struct Mark {
    int asked, marked;
  };
  for (const Mark& m : {Mark{2, 2}, Mark{7, 7}, Mark{-1, -1}, Mark{5, 5}, Mark{8, -1}, Mark{40, -1}}) {
    m_bar.MarkCell(m.asked);
    EXPECT_EQ(m_bar.GetMarkedCell(), m.marked) << m.asked;
  }
  // Fewer cells drop what lay beyond them.
  m_bar.SetLitCells(CNXBitFlag(0xC1));
  m_bar.MarkCell(6);
  m_bar.SetCellCount(4);
  EXPECT_EQ(m_bar.GetLitCells().Value(), 0x01u);
  EXPECT_EQ(m_bar.GetUsableCells().Value(), 0x07u);
  EXPECT_EQ(m_bar.GetMarkedCell(), -1);
  m_bar.SetCellCount(40);
  EXPECT_EQ(m_bar.GetCellCount(), CCellBar::kMaxCells);
}

TEST_F(CellBarTest, CellsShareTheWidthAndPaintTheirState) {
  // 200 pixels in 8 cells of 25, lined up with keys of that width.
  EXPECT_EQ(m_bar.GetCellRect(0), CRect(0, 0, 25, 20));
  EXPECT_EQ(m_bar.GetCellRect(7), CRect(175, 0, 200, 20));
  EXPECT_TRUE(m_bar.GetCellRect(8).IsRectEmpty());
  m_bar.SetUsableCells(CNXBitFlag(0x0F));
  m_bar.SetLitCells(CNXBitFlag(0x03));
  m_bar.Repaint();
  uitest::Drain(30);
  EXPECT_EQ(PixelOf(m_bar, 12, 10), RGB(230, 190, 40));            // lit
  EXPECT_EQ(PixelOf(m_bar, 62, 10), GetSysColor(COLOR_WINDOW));    // usable, not lit
  EXPECT_EQ(PixelOf(m_bar, 162, 10), GetSysColor(COLOR_BTNFACE));  // not usable
  // An empty set clears every lit cell.
  m_bar.SetLitCells(CNXBitFlag());
  m_bar.Repaint();
  uitest::Drain(30);
  EXPECT_EQ(PixelOf(m_bar, 12, 10), GetSysColor(COLOR_WINDOW));
}

// A reader reads the bar as a row of lamps, a lit one active, and hears
// each lamp that goes on or off.
TEST_F(CellBarTest, AReaderReadsTheCellsAsLampsAndHearsThemLight) {
  uitest::AccessibleNode bar = uitest::ReadAccessible(&m_bar);
  ASSERT_EQ(bar.children.size(), 8u) << uitest::DumpAccessible(bar);
  EXPECT_EQ(bar.children[2].role, "Indicator");
  EXPECT_EQ(bar.children[2].name, "3");
  EXPECT_FALSE(bar.children[2].Has("active"));
  {
    uitest::AccessibleEvents events;
    m_bar.SetLitCells(CNXBitFlag(0x04));
    EXPECT_EQ(events.Lines(), (std::vector<std::string>{"StateChanged Indicator '3'"}));
    events.Clear();
    m_bar.SetLitCells(CNXBitFlag(0x04));
    EXPECT_TRUE(events.Lines().empty()) << "nothing changed, nothing is said";
  }
  bar = uitest::ReadAccessible(&m_bar);
  EXPECT_TRUE(bar.children[2].Has("active"));
  EXPECT_FALSE(bar.children[1].Has("active"));
}

}  // namespace
