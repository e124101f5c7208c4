// The "LCD Display" page of the IDE panel sheet as a user drives it: key
// selection with Ctrl and Shift, the two rules of the legend commands, the
// arrows' ranges, the text lines, the fonts, the icons, the colours with
// their pickers, the auxiliary keys and contrast, the LCD pages and OK.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

#include "editor/base/support/StoredRecord.h"
#include "editor/model/alarms/NX_Alarm.h"
#include "editor/model/alarms/NX_AlarmsManager.h"
#include "editor/model/alarms/NX_Parametric.h"
#include "editor/model/alarms/NX_ParametricInfo.h"
#include "editor/model/alarms/NX_ParametricManager.h"
#include "editor/ui/paneledit/xylcd/EditXYPanelLCDEdit.h"
#include "editor/ui/paneledit/xylcd/LCDLegendButton.h"
#include "editor/ui/paneledit/xylcd/PanelLCDColorButton.h"
#include "editor/ui/paneledit/xylcd/PanelLCDColorPicker.h"
#include "editor/ui/paneledit/xylcd/PanelLCDColorPopup.h"
#include "editor/ui/paneledit/xylcd/tests/IdeSheetTestFixture.h"
#include "editor/widgets/IconCombo.h"
#include "platform/core/Archive.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Static.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Lcd = CEditXYPanelLCDEdit;

// Fixture that each test below follows: add a panel to the document, set its legends up directly,
// then open the sheet through EditLegends and drive its page inside the action. Each action ends
// by clicking IDOK or IDCANCEL to end the dialog. Changes are read through the sheet while it is
// open, and from the test's own panel after OK.
class EditXYPanelLCDEditTest : public IdeSheetTest {
 protected:
  // A VPX-32x32 IDE (64 legends) whose legends use free positions and
  // show neither icons nor the alarm colour until a test says so.
  CXYControlPanel* AddLegendPanel(int nId, int nPages = 0) {
    CXYControlPanel* pPanel = AddPanel(nId, 53, nPages);
    // Without LCD pages the body still runs once, on the legends the panel holds directly. With
    // pages, each one is selected, settled, changed and stored back. The loop writes to the
    // panel's current legends, so without StoreLCDPage the changes would not be put into that
    // page.
    for (int p = 0; p < std::max(nPages, 1); ++p) {
      if (nPages > 0) pPanel->SelectLCDPage(p);
      Settle(*pPanel);
      for (int i = 0; i < 64; ++i) {
        PanelLCDDisplayObject& l = *pPanel->GetLCDLegends().GetLegend(i);
        l.centre = 0;
        l.line1Y = 2;
      }
      if (nPages > 0) pPanel->StoreLCDPage(p);
    }
    // The loop ends on the last page, so the first one is selected again and the tests open the
    // sheet from page 1.
    if (nPages > 0) pPanel->SelectLCDPage(0);
    return pPanel;
  }
  // The legends follow the keys as the sheet's pages leave them.
  static void Settle(CXYControlPanel& panel) { panel.GetLCDLegends().RefreshFromPanel(panel); }
  // Gives the key of a legend a function, the legend following it.
  static PanelLCDDisplayObject& SetKey(CXYControlPanel& panel, int nLegend, const ButtonFunctionTriple& key) {
    // A legend knows its key by bank and index, so the legend number is not passed on as a key
    // number. The refresh comes before the return, which lets a caller set fields such as
    // useDefaultIcon on a legend that already matches its new key.
    PanelLCDDisplayObject& legend = *panel.GetLCDLegends().GetLegend(nLegend);
    panel.SetButtonFunction(legend.bank, legend.index, key);
    Settle(panel);
    return legend;
  }
  // The sheet on its "LCD Display" page.
  void EditLegends(CNX_DownloadableDevice& panel, const std::function<void(CEditXYLCDPanel&, Lcd&)>& action,
                   const std::function<void(uitest::ModalScript&)>& more = {}) {
    // The action runs once the legend page is active. The optional second function fills the modal
    // script with the message boxes a test expects; only the test of refused characters needs it.
    Edit(
        panel,
        [&](CEditXYLCDPanel& sheet) {
          sheet.SetActivePage(sheet.GetLcdDisplayPageIndex());
          // The cast to a reference throws std::bad_cast if the active page is of another class,
          // so an action does not run against the wrong page.
          action(sheet, dynamic_cast<Lcd&>(*sheet.GetActivePage()));
        },
        more);
  }
  // Clicks the middle of a key: (23,17) is the centre of a 46 x 34 button. The modifiers are
  // MK_CONTROL or MK_SHIFT, or 0 for a plain click. Messages are drained before returning, so the
  // selection can be read straight away. A failed ASSERT here leaves this helper only, and the
  // test carries on after it.
  static void ClickKey(Lcd& page, int i, UINT mods = 0) {
    CWnd* pKey = page.GetKeyButton(i);
    ASSERT_NE(pKey, nullptr) << i;
    uitest::ClickAt(pKey, CPoint(23, 17), uitest::Button::Left, mods);
    uitest::Drain();
  }
  // Reads the legend from the panel the sheet is working on, so a test sees a command's effect
  // while the sheet is still open, before OK or Cancel.
  static PanelLCDDisplayObject& L(CEditXYLCDPanel& sheet, int i) {
    return *sheet.GetXYPanel()->GetLCDLegends().GetLegend(i);
  }
  // The keys are walked in ascending order, so the result does not depend on the order of the
  // clicks and can be compared with a sorted list. The current key appears only if it is selected
  // as well.
  static std::vector<int> Selected(Lcd& page) {
    std::vector<int> out;
    for (int i = 0; i < page.GetKeyCount(); ++i)
      if (page.IsSelected(i)) out.push_back(i);
    return out;
  }
};

// Clicks a tab of the page's tab control.
void SelectTab(CWnd& page, int nTab) {
  // The tab is changed with a mouse click on its rectangle because CTabCtrl::SetCurSel sends no
  // selection change notice, and the page would not swap the controls it shows. The last ASSERT
  // catches a click that did not reach the tab.
  auto* pTabs = static_cast<CTabCtrl*>(page.GetDlgItem(Lcd::IDC_TABS));
  ASSERT_NE(pTabs, nullptr);
  CRect rc;
  pTabs->GetItemRect(nTab, &rc);
  uitest::ClickAt(pTabs, rc.CenterPoint());
  uitest::Drain();
  ASSERT_EQ(pTabs->GetCurSel(), nTab);
}

// Picks row and column of a picker's popup with the mouse.
void PickColour(CWnd& page, int nPicker, int nRow, int nColumn) {
  // On the colour pickers the row is the green level and the column the red one: row 9, column 3
  // of the alarm picker gives alarmGreen 9 and alarmRed 3. On the auxiliary keys' pickers the row
  // is the brightness and the tests pass column 0.
  auto* pPicker = dynamic_cast<CPanelLCDColorPicker*>(page.GetDlgItem(nPicker));
  ASSERT_NE(pPicker, nullptr) << nPicker;
  uitest::Click(page, nPicker);
  uitest::Drain();
  CPanelLCDColorPopup* pPopup = pPicker->GetPopup();
  ASSERT_NE(pPopup, nullptr) << nPicker;
  // Cells are numbered row by row. In a grid 16 columns wide, row 9 and column 3 would be cell 9 *
  // 16 + 3 = 147. The column count is asked of the popup, so the helper serves grids of different
  // widths.
  const CRect cell = pPopup->GetCellRect(nRow * pPopup->GetColumnCount() + nColumn);
  uitest::ClickAt(pPopup, cell.CenterPoint());
  uitest::Drain();
}

// Where a visible group box's caption crosses a frame line of another
// visible group box of the page. A group box draws its frame half a
// caption height below its top, and its caption from 8 pixels in, on a
// band 2 pixels wider than the text at either side.
std::vector<CString> CaptionsCrossingFrames(CWnd& page, std::initializer_list<int> groups) {
  // Each ordered pair of boxes is tried, the caption of one against the frame of the other, so
  // both directions of a pair are covered. An empty result means that no caption crosses a frame.
  std::vector<CString> faults;
  for (int a : groups) {
    CWnd* pA = page.GetDlgItem(a);
    // A box that is missing, hidden or without a caption has nothing that could cross a frame. In
    // the inner loop a box without a caption still counts, because its frame is drawn all the
    // same.
    if (!pA || !pA->IsWindowVisible() || uitest::Text(page, a).IsEmpty()) continue;
    const QFontMetrics fm(pA->GetWidget()->font());
    CRect box;
    pA->GetWindowRect(&box);
    // Window rectangles come in screen coordinates. Both boxes are brought into the page's client
    // coordinates, so that they can be compared and the reported point can be found on the page.
    page.ScreenToClient(&box);
    const int width = fm.horizontalAdvance(QString::fromUtf8(uitest::Text(page, a).GetString()));
    // The text begins 8 pixels in and the band reaches 2 pixels further on either side, hence left
    // + 6 and left + 10 + width. A box at 100 with a caption 40 pixels wide gives a band from 106
    // to 150.
    const CRect caption(box.left + 6, box.top, box.left + 10 + width, box.top + fm.height());
    for (int b : groups) {
      CWnd* pB = page.GetDlgItem(b);
      if (b == a || !pB || !pB->IsWindowVisible()) continue;
      CRect other;
      pB->GetWindowRect(&other);
      page.ScreenToClient(&other);
      // The frame's top line lies at half the font height: a box at 50 with a font 16 pixels high
      // has it at 58. The other box's own font is used, since the two may differ.
      const int frameTop = other.top + QFontMetrics(pB->GetWidget()->font()).height() / 2;
      // The frame is tested as four strips 2 pixels thick, top, bottom, left and right, and not as
      // a filled rectangle. A caption that lies wholly inside another box is allowed; only one
      // that touches a line is reported.
      const CRect lines[] = {{other.left, frameTop, other.right, frameTop + 2},
                             {other.left, other.bottom - 2, other.right, other.bottom},
                             {other.left, frameTop, other.left + 2, other.bottom},
                             {other.right - 2, frameTop, other.right, other.bottom}};
      for (const CRect& line : lines) {
        CRect cross;
        if (!cross.IntersectRect(&caption, &line)) continue;
        CString f;
        f.Format("caption of %d crosses the frame of %d at (%d,%d)", a, b, cross.left, cross.top);
        faults.push_back(f);
        // One report for a pair of boxes is enough; a caption over a corner would otherwise be
        // listed twice.
        break;
      }
    }
  }
  return faults;
}

}  // namespace

// The key preview (513) shows the current key in the engine's hard-panel
// font, with its function as its tool tip, as the style boxes have theirs.
TEST_F(EditXYPanelLCDEditTest, TheKeyPreviewHasTheHardPanelFontAndATip) {
  // Only the hard-panel font is replaced in this copy of the access; its other entries stay as
  // they were. It is installed before the sheet opens, so the page finds the font when it sets up
  // the preview.
  PanelEditorAccess access = GetPanelEditorAccess();
  access.hardPanelFont = [](LOGFONT& lf) {
    std::snprintf(lf.lfFaceName, sizeof(lf.lfFaceName), "%s", "DejaVu Serif");
    lf.lfWeight = 700;
    return true;
  };
  InstallPanelEditorAccess(access);
  CXYControlPanel* pPanel = AddLegendPanel(21);
  SetKey(*pPanel, 0, {CNX_ButtonDefinition::kSource, 0, 3});
  EditLegends(*pPanel, [&](CEditXYLCDPanel& sheet, Lcd& page) {
    ClickKey(page, 0);
    CWnd* pPreview = page.GetDlgItem(Lcd::IDC_KEY_PREVIEW);
    ASSERT_NE(pPreview, nullptr);
    ASSERT_NE(pPreview->GetFont(), nullptr);
    LOGFONT lf{};
    pPreview->GetFont()->GetLogFont(&lf);
    EXPECT_STREQ(lf.lfFaceName, "DejaVu Serif");
    ASSERT_NE(page.GetToolTips(), nullptr);
    CString tip, expected;
    page.GetToolTips()->GetText(tip, pPreview);
    // The expected tip is built from a definition equal to the one given to the key, so the test
    // does not depend on the wording of the function text. The check that it is not empty keeps
    // two empty strings from passing as a match.
    CNX_ButtonDefinition(CNX_ButtonDefinition::kSource, 0, 3).GetDisplayText(expected);
    EXPECT_FALSE(expected.IsEmpty());
    EXPECT_STREQ(tip, expected);
    for (const auto& [nId, text] : {std::pair<int, const char*>{Lcd::IDC_BOLD, "Bold"}, {Lcd::IDC_ITALIC, "Italic"},
                                    {Lcd::IDC_UNDERLINE, "Underline"}, {Lcd::IDC_OPAQUE, "Opaque Background For Text"}}) {
      page.GetToolTips()->GetText(tip, page.GetDlgItem(nId));
      EXPECT_STREQ(tip, text) << nId;
    }
    uitest::Click(sheet, IDCANCEL);
  });
}

TEST_F(EditXYPanelLCDEditTest, TheArrowsStayInTheirRangesButWriteOnEveryPress) {
  // Key 1 current at the start value; key 3 Ctrl-selected at 0 receives
  // the working value on every press, moved or not.
  const struct {
    int arrow;
    // A pointer to member lets one loop set and check a different field of the legend in each
    // case.
    int PanelLCDDisplayObject::*field;
    int start, expected;
  } cases[] = {
      {Lcd::IDC_LINE1_UP, &PanelLCDDisplayObject::line1Y, -6, -6},
      {Lcd::IDC_LINE1_UP, &PanelLCDDisplayObject::line1Y, -5, -6},
      {Lcd::IDC_LINE1_DOWN, &PanelLCDDisplayObject::line1Y, 24, 24},
      {Lcd::IDC_LINE2_LEFT, &PanelLCDDisplayObject::line2X, 0, 0},
      {Lcd::IDC_LINE2_RIGHT, &PanelLCDDisplayObject::line2X, 36, 36},
      {Lcd::IDC_ICON_LEFT, &PanelLCDDisplayObject::iconX, -20, -20},
      {Lcd::IDC_ICON_UP, &PanelLCDDisplayObject::iconY, -19, -20},
      {Lcd::IDC_ICON_DOWN, &PanelLCDDisplayObject::iconY, 24, 24},
  };
  int nId = 200;
  for (const auto& c : cases) {
    CXYControlPanel* pPanel = AddLegendPanel(++nId);
    PanelLCDDisplayObject& first = *pPanel->GetLCDLegends().GetLegend(1);
    first.*c.field = c.start;
    first.showIcon = 1;
    // Key 3 starts at 0, so receiving the limit shows that the press wrote to it even when key 1
    // did not move: with key 1 at 24, a press down still takes key 3 from 0 to 24. In the case
    // whose limit is 0 it shows only that the value goes no lower.
    pPanel->GetLCDLegends().GetLegend(3)->*c.field = 0;
    EditLegends(*pPanel, [&](CEditXYLCDPanel& sheet, Lcd& page) {
      ClickKey(page, 1);
      ClickKey(page, 3, MK_CONTROL);
      // The icon arrows lie on the second tab and the line arrows on the first, so the tab has to
      // be chosen before the arrow can be clicked.
      const bool bIcon = c.arrow == Lcd::IDC_ICON_LEFT || c.arrow == Lcd::IDC_ICON_UP || c.arrow == Lcd::IDC_ICON_DOWN;
      SelectTab(page, bIcon ? 1 : 0);
      ASSERT_TRUE(uitest::Enabled(page, c.arrow)) << c.arrow;
      uitest::Click(page, c.arrow);
      // The value is read in two places: the working legend, which the arrow moves and clamps, and
      // key 3, which gets it through the selection.
      EXPECT_EQ(page.GetWorkingLegend().*c.field, c.expected) << c.arrow << " from " << c.start;
      EXPECT_EQ(L(sheet, 3).*c.field, c.expected) << c.arrow << " from " << c.start;
      uitest::Click(sheet, IDCANCEL);
    });
  }
}

// Tells the current key from the selection. The plain click makes key 1 both; the last Ctrl click
// takes it out of the selection again while it stays current. After that, a command that changes
// key 1 follows rule A and one that leaves it alone follows rule B.
TEST_F(EditXYPanelLCDEditTest, CtrlClicksSelectForRuleAAndRuleB) {
  CXYControlPanel* pPanel = AddLegendPanel(210);
  EditLegends(*pPanel, [&](CEditXYLCDPanel& sheet, Lcd& page) {
    ClickKey(page, 1);
    for (int k : {3, 5, 9, 1}) ClickKey(page, k, MK_CONTROL);
    EXPECT_EQ(page.GetCurrentLegend(), 1);
    EXPECT_EQ(Selected(page), (std::vector<int>{3, 5, 9}));
    // With several keys selected, the text line and Undo are disabled, as both deal with the
    // legend of a single key.
    EXPECT_FALSE(uitest::Enabled(page, Lcd::IDC_LINE1));
    EXPECT_FALSE(uitest::Enabled(page, Lcd::IDC_UNDO));
    // Rule A: the current key and the selection.
    uitest::Click(page, Lcd::IDC_SHOW_TEXT);
    // The second press puts the box back as it was. With the text switched off the font list is
    // disabled, and the pick that follows would have nothing to work on.
    uitest::Click(page, Lcd::IDC_SHOW_TEXT);
    // "Default Font" keeps the style boxes grey; a font of the list opens them.
    uitest::PickCombo(page, Lcd::IDC_FONT, "DejaVu Sans");
    uitest::Click(page, Lcd::IDC_BOLD);
    // Rule B: the selection only.
    uitest::Click(page, Lcd::IDC_LINE1_DOWN);
    // Twelve keys take in the four concerned and their neighbours, so a command that wrote to one
    // key too many would show. Key 1 ends up bold with line1Y still 2; keys 3, 5 and 9 are bold
    // with line1Y 3.
    for (int k = 0; k < 12; ++k) {
      const bool bBold = k == 1 || k == 3 || k == 5 || k == 9;
      EXPECT_EQ(L(sheet, k).bold, bBold ? 1 : 0) << k;
      EXPECT_EQ(L(sheet, k).line1Y, k == 3 || k == 5 || k == 9 ? 3 : 2) << k;
      EXPECT_EQ(L(sheet, k).fontName, CString(bBold ? "DejaVu Sans" : "Default Font")) << k;
    }
    for (int k : {3, 5, 9})
      EXPECT_TRUE(page.GetMarker(k)->IsWindowVisible()) << k;
    // The markers follow the selection and not the current key, so key 1 has none although it is
    // still current.
    EXPECT_FALSE(page.GetMarker(1)->IsWindowVisible());
    Picture(sheet, "lcd_display_multi_selection.png");
    // A plain click selects one key again and gives the lines back.
    ClickKey(page, 5);
    EXPECT_EQ(Selected(page), (std::vector<int>{5}));
    EXPECT_TRUE(uitest::Enabled(page, Lcd::IDC_UNDO));
    uitest::Click(sheet, IDCANCEL);
  });
}

// The first Shift click selects from the anchor at 3 up to 7 and moves the anchor to 7. The second
// lands on a key already selected, so the range from 7 back to 3 is unselected, and only the
// clicked key stays selected and becomes current.
TEST_F(EditXYPanelLCDEditTest, ShiftClicksSelectAndUnselectRangesFromTheAnchor) {
  CXYControlPanel* pPanel = AddLegendPanel(211);
  EditLegends(*pPanel, [&](CEditXYLCDPanel&, Lcd& page) {
    EXPECT_EQ(Selected(page), (std::vector<int>{0}));
    ClickKey(page, 3);
    ClickKey(page, 7, MK_SHIFT);
    EXPECT_EQ(Selected(page), (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(page.GetAnchor(), 7);
    ClickKey(page, 3, MK_SHIFT);
    EXPECT_EQ(Selected(page), (std::vector<int>{3}));
    EXPECT_EQ(page.GetCurrentLegend(), 3);
    for (int k = 4; k <= 7; ++k) EXPECT_FALSE(page.GetMarker(k)->IsWindowVisible()) << k;
    EXPECT_TRUE(page.GetMarker(3)->IsWindowVisible());
    uitest::Click(*page.GetParentSheet(), IDCANCEL);
  });
}

TEST_F(EditXYPanelLCDEditTest, UseDefaultIconTakesTheIconOfTheKeysOwnSourceOrDestination) {
  // The lists are filled so that a wrong lookup shows. Destinations give 1 except number 12, which
  // gives 3, and sources give 2. A destination key read at another index would yield 1, and a
  // source key read from the destination list 1 or 3.
  std::vector<int> destinationIcons(40, 1), sourceIcons(40, 2);
  destinationIcons[12] = 3;
  m_context.SetDestinationIconIndexes(destinationIcons);
  m_context.SetSourceIconIndexes(sourceIcons);
  // Five icons make 0 to 4 valid, which covers the legend's own icon 4 as well as the expected 3
  // and 2.
  m_context.SetIcons(std::vector<std::vector<COLORREF>>(5, std::vector<COLORREF>(32 * 32, RGB(0, 0, 255))));
  const struct {
    ButtonFunctionTriple key;
    // The number sits in a different argument for each function: a destination key carries its 12
    // first, a source key second. Take has neither, so its default is -1, no icon.
    int icon;
  } cases[] = {{{Def::kDestination, 12, 0}, 3}, {{Def::kTake, 0, 0}, -1}, {{Def::kSource, 0, 12}, 2}};
  int nId = 220;
  for (const auto& c : cases) {
    CXYControlPanel* pPanel = AddLegendPanel(++nId);
    // Legend 0 is destination key 1; legend 8 source key 1.
    PanelLCDDisplayObject& legend = SetKey(*pPanel, 0, c.key);
    legend.useDefaultIcon = 0;
    legend.showIcon = 1;
    // Icon 4 is none of the expected values, so a default that was not applied cannot pass
    // unnoticed.
    legend.iconIndex = 4;
    EditLegends(*pPanel, [&](CEditXYLCDPanel& sheet, Lcd& page) {
      SelectTab(page, 1);
      EXPECT_EQ(page.GetIconList()->GetCurSel(), 4);
      uitest::Tick(page, Lcd::IDC_DEFAULT_ICON, true);
      EXPECT_EQ(L(sheet, 0).iconIndex, c.icon) << c.key.code;
      EXPECT_EQ(page.GetIconList()->GetCurSel(), c.icon) << c.key.code;
      EXPECT_FALSE(page.GetIconList()->IsWindowEnabled());
      uitest::Tick(page, Lcd::IDC_DEFAULT_ICON, false);
      // Clearing the box does not bring icon 4 back. The legend keeps the default it was given,
      // and only the list opens again for another choice.
      EXPECT_EQ(L(sheet, 0).iconIndex, c.icon);
      EXPECT_TRUE(page.GetIconList()->IsWindowEnabled());
      if (c.key.code == Def::kDestination) Picture(sheet, "lcd_display_icon_tab.png");
      uitest::Click(sheet, IDCANCEL);
    });
  }
}

TEST_F(EditXYPanelLCDEditTest, AnIconIndexOutsideTheDocumentsIconsSelectsNothing) {
  // Three icons make 0 to 2 the valid indexes. Both 7 and 65535, which is -1 held in 16 unsigned
  // bits, must leave the list without a selection and not point past its end.
  m_context.SetIcons(std::vector<std::vector<COLORREF>>(3, std::vector<COLORREF>(32 * 32, RGB(255, 0, 0))));
  CXYControlPanel* pPanel = AddLegendPanel(225);
  for (int i : {0, 1}) {
    pPanel->GetLCDLegends().GetLegend(i)->useDefaultIcon = 0;
    pPanel->GetLCDLegends().GetLegend(i)->showIcon = 1;
  }
  pPanel->GetLCDLegends().GetLegend(0)->iconIndex = 7;
  pPanel->GetLCDLegends().GetLegend(1)->iconIndex = 65535;
  EditLegends(*pPanel, [&](CEditXYLCDPanel& sheet, Lcd& page) {
    EXPECT_EQ(page.GetIconList()->GetCount(), 3);
    EXPECT_EQ(page.GetIconList()->GetCurSel(), -1);
    ClickKey(page, 1);
    EXPECT_EQ(page.GetIconList()->GetCurSel(), -1);
    // Picking an icon of the list gives it to the key.
    uitest::PickCombo(page, Lcd::IDC_ICONS, 2);
    EXPECT_EQ(L(sheet, 1).iconIndex, 2);
    uitest::Click(sheet, IDCANCEL);
  });
}

TEST_F(EditXYPanelLCDEditTest, ColourApplyToAllKeepsEveryAlarmColour) {
  CXYControlPanel* pPanel = AddLegendPanel(230);
  for (int i = 0; i < 64; ++i) {
    // Alarm colours differ from legend to legend, with the two levels adding up to 15: legend 20
    // has green 4 and red 11. Had the command copied the alarm colour of legend 0, which is 0 and
    // 15, the 60 legends with other values would show it.
    pPanel->GetLCDLegends().GetLegend(i)->alarmGreen = i % 16;
    pPanel->GetLCDLegends().GetLegend(i)->alarmRed = 15 - i % 16;
  }
  EditLegends(*pPanel, [&](CEditXYLCDPanel& sheet, Lcd& page) {
    SelectTab(page, 2);
    PickColour(page, Lcd::IDC_ACTIVE, 15, 15);
    PickColour(page, Lcd::IDC_INACTIVE, 0, 4);
    uitest::Tick(page, Lcd::IDC_INVERSE, false);
    EXPECT_EQ(L(sheet, 0).activeGreen, 15);
    EXPECT_EQ(L(sheet, 0).activeRed, 15);
    // Before the command only the current key has changed. Without this check, the loop below
    // could pass because the pickers had written to all keys themselves.
    EXPECT_EQ(L(sheet, 1).activeRed, 0);
    uitest::Click(page, Lcd::IDC_COLOUR_TO_ALL);
    for (int i = 0; i < 64; ++i) {
      const PanelLCDDisplayObject& l = L(sheet, i);
      // The five fields are compared as one list, so a failure prints them together for the legend
      // concerned.
      EXPECT_EQ((std::vector<int>{l.activeGreen, l.activeRed, l.inactiveGreen, l.inactiveRed, l.inverseImage}),
                (std::vector<int>{15, 15, 0, 4, 0}))
          << i;
      EXPECT_EQ(l.alarmGreen, i % 16) << i;
      EXPECT_EQ(l.alarmRed, 15 - i % 16) << i;
    }
    Picture(sheet, "lcd_display_colour_tab.png");
    uitest::Click(sheet, IDCANCEL);
  });
}

TEST_F(EditXYPanelLCDEditTest, EachKeyShowsItsLegendOnItsInactiveColour) {
  CXYControlPanel* pPanel = AddLegendPanel(231);
  // The pairs cover green alone, red alone, both levels equal and green at its highest, spread
  // from the first key to the last of the 64.
  const struct {
    int legend, green, red;
  } cases[] = {{0, 2, 0}, {5, 0, 9}, {17, 7, 7}, {63, 15, 0}};
  for (const auto& c : cases) {
    PanelLCDDisplayObject& l = *pPanel->GetLCDLegends().GetLegend(c.legend);
    l.inactiveGreen = c.green;
    l.inactiveRed = c.red;
  }
  EditLegends(*pPanel, [&](CEditXYLCDPanel& sheet, Lcd& page) {
    for (const auto& c : cases) {
      const QImage image = uitest::Grab(*page.GetKeyButton(c.legend));
      // The picture's top left corner, 5 pixels into the 46 x 34 key, is blank.
      const QRgb pixel = image.pixel(5, 5);
      const uint32_t led = PanelLCDDisplayObject::LedColour(c.green, c.red);
      // A QRgb holds alpha in its top byte. The mask drops it, leaving the 24 bits that LedColour
      // is compared with.
      EXPECT_EQ(static_cast<uint32_t>(pixel & 0xFFFFFF), led) << c.legend;
    }
    Picture(sheet, "lcd_display_keys.png");
    uitest::Click(sheet, IDCANCEL);
  });
}

TEST_F(EditXYPanelLCDEditTest, ShowTextWithTheDefaultFontLeavesSizeAndStylesGrey) {
  const struct {
    const char* font;
    bool enabled;
  } cases[] = {{"Default Font", false}, {"DejaVu Sans", true}};
  for (const auto& c : cases) {
    CXYControlPanel* pPanel = AddLegendPanel(240 + (c.enabled ? 1 : 0));
    pPanel->GetLCDLegends().GetLegend(0)->fontName = c.font;
    // The text starts switched off in both cases, so the page opens with the font list grey and
    // ticking the box is what opens it. Size and styles then depend on the font name as well.
    pPanel->GetLCDLegends().GetLegend(0)->showText = 0;
    EditLegends(*pPanel, [&](CEditXYLCDPanel& sheet, Lcd& page) {
      EXPECT_FALSE(uitest::Enabled(page, Lcd::IDC_FONT));
      uitest::Tick(page, Lcd::IDC_SHOW_TEXT, true);
      EXPECT_EQ(L(sheet, 0).showText, 1);
      EXPECT_TRUE(uitest::Enabled(page, Lcd::IDC_FONT));
      for (int nId : {Lcd::IDC_FONT_SIZE, Lcd::IDC_BOLD, Lcd::IDC_ITALIC, Lcd::IDC_UNDERLINE})
        EXPECT_EQ(uitest::Enabled(page, nId), c.enabled) << c.font << " " << nId;
      // Back to "Default Font": grey again.
      uitest::PickCombo(page, Lcd::IDC_FONT, "Default Font");
      EXPECT_FALSE(uitest::Enabled(page, Lcd::IDC_BOLD));
      uitest::Click(sheet, IDCANCEL);
    });
  }
}

TEST_F(EditXYPanelLCDEditTest, ANamedFontGivesALegendWithoutASizeTheSizeOfANewLegend) {
  // -1 (no size) comes back from a stored legend as 65535.
  const struct {
    int size, expected;
    const char* shown;
  } cases[] = {{65535, 12, "12"}, {-1, 12, "12"}, {30, 30, "30"}};
  int nId = 245;
  for (const auto& c : cases) {
    CXYControlPanel* pPanel = AddLegendPanel(++nId);
    for (int i : {0, 1}) pPanel->GetLCDLegends().GetLegend(i)->fontSize = c.size;
    EditLegends(*pPanel, [&](CEditXYLCDPanel& sheet, Lcd& page) {
      // A legend without a size shows an empty size box at first, for 65535 as for -1. A size that
      // is set, such as 30, is shown and must outlive the change of font.
      EXPECT_EQ(uitest::Text(page, Lcd::IDC_FONT_SIZE), CString(c.size == 30 ? "30" : "")) << c.size;
      // Key 0 is selected when the sheet opens, so this click makes the selection 0 and 1, and the
      // font then goes to both. The missing size has to be filled in on each of them, not only on
      // the current key.
      ClickKey(page, 1, MK_CONTROL);
      uitest::PickCombo(page, Lcd::IDC_FONT, "DejaVu Sans");
      for (int i : {0, 1}) EXPECT_EQ(L(sheet, i).fontSize, c.expected) << c.size << " legend " << i;
      EXPECT_EQ(uitest::Text(page, Lcd::IDC_FONT_SIZE), CString(c.shown)) << c.size;
      uitest::Click(sheet, IDCANCEL);
    });
  }
}

TEST_F(EditXYPanelLCDEditTest, TheLinesHoldEightPrintableCharacters) {
  CXYControlPanel* pPanel = AddLegendPanel(250);
  pPanel->GetLCDLegends().GetLegend(0)->useDefaultText = 0;
  pPanel->GetLCDLegends().GetLegend(0)->line1 = "OLD";
  // One text for each kind of refused character: the tilde, the backslash, the DEL code 0x7F and a
  // control character below the blank. The first three begin with a valid letter, so a text is
  // refused as a whole and not cut at the bad character.
  const char* const refused[] = {"A~", "B\\", "C\x7F", "\t"};
  EditLegends(
      *pPanel,
      [&](CEditXYLCDPanel& sheet, Lcd& page) {
        // Nine characters are typed and the ninth is dropped by the length limit. That raises no
        // message box, so the script does not count one for it.
        uitest::Retype(page, Lcd::IDC_LINE1, "ABCDEFGHI");
        EXPECT_EQ(uitest::Text(page, Lcd::IDC_LINE1), CString("ABCDEFGH"));
        EXPECT_EQ(L(sheet, 0).line1, CString("ABCDEFGH"));
        for (const char* text : refused) {
          // What reaches the edit by typing or pasting.
          page.SetDlgItemText(Lcd::IDC_LINE1, text);
          // After a refusal the edit shows the last accepted text again and the legend still holds
          // it, so the two do not drift apart.
          EXPECT_EQ(uitest::Text(page, Lcd::IDC_LINE1), CString("ABCDEFGH")) << text;
          EXPECT_EQ(L(sheet, 0).line1, CString("ABCDEFGH")) << text;
        }
        uitest::Type(page, Lcd::IDC_LINE2, "~");
        EXPECT_EQ(uitest::Text(page, Lcd::IDC_LINE2), CString(""));
        // "Undo" gives the key back its legend from before.
        uitest::Click(page, Lcd::IDC_UNDO);
        // Undo goes back to the text the legend had when the sheet opened on it, past the accepted
        // change to ABCDEFGH and not merely one step.
        EXPECT_EQ(L(sheet, 0).line1, CString("OLD"));
        EXPECT_EQ(uitest::Text(page, Lcd::IDC_LINE1), CString("OLD"));
        uitest::Click(sheet, IDCANCEL);
      },
      [&](uitest::ModalScript& script) {
        for (int i = 0; i < 5; ++i)
          script.MessageBox("", "Display items cannot contain ~, \\, or any non-printable ASCII characters.", IDOK);
      });
}

TEST_F(EditXYPanelLCDEditTest, UseDefaultTextSplitsTheCaptionAtItsFirstBlank) {
  const struct {
    const char* name;
    const char* line1;
    const char* line2;
  } cases[] = {{"Camera One Left", "Camera", "One Left"}, {"  Single  ", "Single", ""}};
  int nId = 260;
  for (const auto& c : cases) {
    std::vector<std::string> sources(40, "SRC");
    // Only source 20 has the name under test and the others read "SRC", so a caption taken from
    // another index would show. The key set below refers to this source through its second
    // argument.
    sources[20] = c.name;
    m_context.SetSourceNames(sources);
    CXYControlPanel* pPanel = AddLegendPanel(++nId);
    // Legend 8 is source key 1.
    PanelLCDDisplayObject& legend = SetKey(*pPanel, 8, {Def::kSource, 0, 20});
    legend.useDefaultText = 0;
    EditLegends(*pPanel, [&](CEditXYLCDPanel& sheet, Lcd& page) {
      ClickKey(page, 8);
      EXPECT_FALSE(uitest::Checked(page, Lcd::IDC_DEFAULT_TEXT));
      uitest::Tick(page, Lcd::IDC_DEFAULT_TEXT, true);
      EXPECT_EQ(L(sheet, 8).line1, CString(c.line1));
      EXPECT_EQ(L(sheet, 8).line2, CString(c.line2));
      EXPECT_EQ(uitest::Text(page, Lcd::IDC_LINE2), CString(c.line2));
      EXPECT_EQ(uitest::Text(page, Lcd::IDC_FUNCTION), CString("Source"));
      uitest::Click(sheet, IDCANCEL);
    });
  }
}

TEST_F(EditXYPanelLCDEditTest, TheContrastAndTheIconSizeHaveTheirDefaults) {
  CXYControlPanel* pPanel = AddLegendPanel(270);
  pPanel->GetLCDLegends().contrast = 3;
  pPanel->GetLCDLegends().GetLegend(0)->iconSize = 40;
  pPanel->GetLCDLegends().GetLegend(0)->showIcon = 1;
  EditLegends(*pPanel, [&](CEditXYLCDPanel& sheet, Lcd& page) {
    SelectTab(page, 1);
    // The size is shown as a percentage, 145 for 40 and 65 for the default 24. The 16 steps
    // between them make 80 points, or 5 a step.
    EXPECT_EQ(uitest::Text(page, Lcd::IDC_ICON_SIZE_VALUE), CString("145%"));
    uitest::Click(page, Lcd::IDC_DEFAULT_SIZE);
    EXPECT_EQ(L(sheet, 0).iconSize, 24);
    EXPECT_EQ(uitest::Text(page, Lcd::IDC_ICON_SIZE_VALUE), CString("65%"));
    // "Panel" puts the contrast in the tabs' place.
    uitest::Click(page, Lcd::IDC_PANEL);
    EXPECT_TRUE(uitest::Visible(page, Lcd::IDC_CONTRAST));
    EXPECT_FALSE(uitest::Visible(page, Lcd::IDC_TABS));
    EXPECT_FALSE(uitest::Visible(page, Lcd::IDC_DEFAULT_SIZE));
    // In the panel's mode no legend is current, which -1 stands for. Code that uses the current
    // legend as an index must allow for it.
    EXPECT_EQ(page.GetCurrentLegend(), -1);
    // The contrast is shown one higher than it is stored: 3 reads as "4" here, and the default 16
    // as "17" below.
    EXPECT_EQ(uitest::Text(page, Lcd::IDC_CONTRAST_VALUE), CString("4"));
    uitest::Click(page, Lcd::IDC_RESTORE_CONTRAST);
    EXPECT_EQ(sheet.GetXYPanel()->GetLCDLegends().contrast, 16);
    EXPECT_EQ(uitest::Text(page, Lcd::IDC_CONTRAST_VALUE), CString("17"));
    Picture(sheet, "lcd_display_contrast.png");
    // A key click brings the legend back.
    ClickKey(page, 2);
    EXPECT_TRUE(uitest::Visible(page, Lcd::IDC_TABS));
    EXPECT_FALSE(uitest::Visible(page, Lcd::IDC_CONTRAST));
    EXPECT_EQ(page.GetCurrentLegend(), 2);
    uitest::Click(sheet, IDOK);
  });
  // OK keeps both changes, although they were made in different modes of the page and another key
  // was current at the end.
  EXPECT_EQ(pPanel->GetLCDLegends().contrast, 16);
  EXPECT_EQ(pPanel->GetLCDLegends().GetLegend(0)->iconSize, 24);
}

TEST_F(EditXYPanelLCDEditTest, TheAuxiliaryKeysTakeTheBrightnessOfTheirRows) {
  CXYControlPanel* pPanel = AddLegendPanel(275);
  EditLegends(*pPanel, [&](CEditXYLCDPanel& sheet, Lcd& page) {
    uitest::Click(page, Lcd::IDC_AUX2);
    EXPECT_TRUE(uitest::Visible(page, Lcd::IDC_AUX2_ACTIVE));
    EXPECT_FALSE(uitest::Visible(page, Lcd::IDC_AUX1_ACTIVE));
    PickColour(page, Lcd::IDC_AUX2_ACTIVE, 5, 0);
    // The active picker sets the brightness and the inactive one the background of the auxiliary
    // key. The brightness of the other auxiliary key must stay at 12.
    PickColour(page, Lcd::IDC_AUX2_INACTIVE, 15, 0);
    const PanelLCDDisplayContainer& legends = sheet.GetXYPanel()->GetLCDLegends();
    EXPECT_EQ(legends.aux2Brightness, 5);
    EXPECT_EQ(legends.aux2Background, 15);
    EXPECT_EQ(legends.aux1Brightness, 12);
    auto* pKey = dynamic_cast<CPanelLCDColorButton*>(page.GetDlgItem(Lcd::IDC_AUX2));
    ASSERT_NE(pKey, nullptr);
    EXPECT_EQ(pKey->GetBackgroundColour(), RGB(150, 255, 150));
    // A row the levels do not have is not taken.
    auto* pPicker = dynamic_cast<CPanelLCDColorPicker*>(page.GetDlgItem(Lcd::IDC_AUX2_ACTIVE));
    // Rows run from 0 to 15, so row 16 is the first one past the end. No click on the popup can
    // give it, so the cell is set on the picker and the message it would send is sent by hand,
    // with the colour and the picker's id.
    pPicker->SetChosenCell(16, 0);
    page.SendMessage(WM_LCD_COLOUR_CHOSEN, pPicker->GetColour(), Lcd::IDC_AUX2_ACTIVE);
    EXPECT_EQ(legends.aux2Brightness, 5);
    Picture(sheet, "lcd_display_auxiliary_key.png");
    uitest::Click(sheet, IDOK);
  });
  EXPECT_EQ(pPanel->GetLCDLegends().aux2Brightness, 5);
}

// A screen reader reads each colour picker of the page by the label before
// it, with the LED levels of its colour, and the auxiliary key with the
// brightness it shows.
TEST_F(EditXYPanelLCDEditTest, AReaderHearsEachPickerByItsLabelWithItsLevels) {
  CXYControlPanel* pPanel = AddLegendPanel(276);
  EditLegends(*pPanel, [&](CEditXYLCDPanel& sheet, Lcd& page) {
    SelectTab(page, 2);
    PickColour(page, Lcd::IDC_ACTIVE, 15, 15);
    PickColour(page, Lcd::IDC_INACTIVE, 0, 4);
    const struct {
      int id;
      const char* name;
      const char* value;
    } pickers[] = {{Lcd::IDC_ACTIVE, "Active", "red level 15, green level 15"},
                   {Lcd::IDC_INACTIVE, "Inactive", "red level 4, green level 0"}};
    for (const auto& p : pickers) {
      const uitest::AccessibleNode node = uitest::ReadAccessible(page.GetDlgItem(p.id), 0);
      EXPECT_EQ(node.role, "PushButton") << p.name;
      EXPECT_EQ(node.name, p.name);
      EXPECT_EQ(node.value, p.value) << p.name;
    }
    uitest::Click(page, Lcd::IDC_AUX2);
    PickColour(page, Lcd::IDC_AUX2_ACTIVE, 5, 0);
    EXPECT_EQ(uitest::ReadAccessible(page.GetDlgItem(Lcd::IDC_AUX2_ACTIVE), 0).value, "brightness 5");
    CString caption;
    page.GetDlgItem(Lcd::IDC_AUX2)->GetWindowText(caption);
    const uitest::AccessibleNode key = uitest::ReadAccessible(page.GetDlgItem(Lcd::IDC_AUX2), 0);
    EXPECT_EQ(key.role, "PushButton");
    // The name is compared with the caption the window has, so the two cannot differ. The
    // brightness is read as the value, apart from the name.
    EXPECT_EQ(key.name, std::string(caption));
    EXPECT_EQ(key.value, "brightness 5");
    uitest::Click(sheet, IDCANCEL);
  });
}

// Every button of the page reads a name: the keys, drawn as their legends,
// by their numbers, the style buttons by their tips, the arrows by what
// they move.
TEST_F(EditXYPanelLCDEditTest, EveryButtonOfThePageReadsAName) {
  CXYControlPanel* pPanel = AddLegendPanel(276);
  EditLegends(*pPanel, [&](CEditXYLCDPanel& sheet, Lcd& page) {
    const struct {
      int tab;
      int id;
      const char* name;
    } named[] = {{0, Lcd::IDC_BOLD, "Bold"},          {0, Lcd::IDC_ITALIC, "Italic"},
                 {0, Lcd::IDC_UNDERLINE, "Underline"}, {0, Lcd::IDC_LINE1_UP, "Line 1 Up"},
                 {0, Lcd::IDC_LINE2_RIGHT, "Line 2 Right"}, {1, Lcd::IDC_ICON_DOWN, "Icon Down"}};
    for (const auto& n : named) {
      // A control is read with its own tab open, as it would be met by a user; the first column of
      // the table says which tab that is.
      SelectTab(page, n.tab);
      EXPECT_EQ(uitest::ReadAccessible(page.GetDlgItem(n.id), 0).name, n.name) << n.id;
    }
    ASSERT_NE(page.GetKeyButton(0), nullptr);
    EXPECT_EQ(uitest::ReadAccessible(page.GetKeyButton(0), 0).name, "Key 1");
    for (int tab = 0; tab < 3; ++tab) {
      SelectTab(page, tab);
      // The tree is read anew for each tab, since the tab decides which controls are visible.
      // Buttons marked invisible are passed over, and they get their turn when their own tab is
      // open. A failure prints the whole tree to help find the nameless button.
      const uitest::AccessibleNode tree = uitest::ReadAccessible(&page);
      for (const uitest::AccessibleNode* b : uitest::FindAllAccessible(tree, "PushButton"))
        if (!b->Has("invisible")) {
          EXPECT_FALSE(b->name.empty()) << "tab " << tab << ": an unnamed button\n" << uitest::DumpAccessible(tree);
        }
    }
    uitest::Click(sheet, IDCANCEL);
  });
}

TEST_F(EditXYPanelLCDEditTest, TheAlarmColourShowsOnAlarmKeysAndBlinkingRuleSets) {
  // Adds a rule set with a single rule of the given condition and returns what the manager hands
  // back, which the key then carries as its first argument. Condition 4 makes the alarm colour
  // show on such a key, condition 0 does not.
  auto ruleSet = [](CXYControlPanel& panel, int nCondition) {
    auto* pRules = new CNX_Parametric;
    ParametricRuleRecord record;
    record.condition = nCondition;
    pRules->AddRule(new CNX_ParametricInfo(record));
    return panel.GetParametricManager()->AddParametric(pRules);
  };
  const struct {
    int code;
    int condition;  // of the rule set, for Parametric
    bool shown;
  } cases[] = {{Def::kSource, -1, false},   {Def::kAlarm, -1, true},  {Def::kDestinationAlarm, -1, true},
               {Def::kParametric, 4, true}, {Def::kParametric, 0, false}};
  int nId = 280;
  for (const auto& c : cases) {
    CXYControlPanel* pPanel = AddLegendPanel(++nId);
    int arg1 = 0;
    // The rule set or alarm has to exist before the key is set, because the key refers to it by
    // the number that adding it returns.
    if (c.code == Def::kParametric) arg1 = ruleSet(*pPanel, c.condition);
    if (c.code == Def::kAlarm || c.code == Def::kDestinationAlarm) {
      auto* pAlarm = new CNX_Alarm;
      pAlarm->SetName("Door");
      arg1 = pPanel->GetAlarmsManager()->AddAlarm(pAlarm);
    }
    // A destination alarm key carries the destination first, here 3, and the alarm second. The
    // other functions take arg1 first and 4 second, so an alarm key has its alarm number in the
    // first place.
    SetKey(*pPanel, 8,
           {c.code, c.code == Def::kDestinationAlarm ? 3 : arg1, c.code == Def::kDestinationAlarm ? arg1 : 4});
    EditLegends(*pPanel, [&](CEditXYLCDPanel& sheet, Lcd& page) {
      ClickKey(page, 8);
      SelectTab(page, 2);
      EXPECT_EQ(uitest::Visible(page, Lcd::IDC_ALARM), c.shown) << c.code << " " << c.condition;
      EXPECT_EQ(uitest::Visible(page, Lcd::IDC_ALARM_LABEL), c.shown) << c.code;
      // Not on a key without an alarm.
      ClickKey(page, 9);
      EXPECT_FALSE(uitest::Visible(page, Lcd::IDC_ALARM));
      // Key 9 is current at this point, so key 8 is chosen again before the colour is picked;
      // otherwise the colour would go to a key without an alarm.
      if (c.shown) {
        ClickKey(page, 8);
        PickColour(page, Lcd::IDC_ALARM, 9, 3);
        EXPECT_EQ(L(sheet, 8).alarmGreen, 9);
        EXPECT_EQ(L(sheet, 8).alarmRed, 3);
      }
      uitest::Click(sheet, IDCANCEL);
    });
  }
}

TEST_F(EditXYPanelLCDEditTest, ThePageSelectorSwitchesPagesAndOkKeepsTheirLegends) {
  // Without pages the selector is hidden.
  CXYControlPanel* pNone = AddLegendPanel(290);
  EditLegends(*pNone, [&](CEditXYLCDPanel& sheet, Lcd& page) {
    for (int nId : {Lcd::IDC_PAGES, Lcd::IDC_PAGE_GROUP, Lcd::IDC_PAGE_OF})
      EXPECT_FALSE(uitest::Visible(page, nId)) << nId;
    EXPECT_EQ(sheet.GetCurrentLcdPage(), -1);
    uitest::Click(sheet, IDCANCEL);
  });
  CXYControlPanel* pPanel = AddLegendPanel(291, 3);
  // This writes straight into the stored second page while the first is selected, so the text can
  // appear on the sheet only if choosing the page loads its legends. Index 1 here is the entry "2"
  // of the selector.
  pPanel->GetLCDPages().GetPage(1)->legends[0].useDefaultText = 0;
  pPanel->GetLCDPages().GetPage(1)->legends[0].line1 = "PAGE2";
  EditLegends(*pPanel, [&](CEditXYLCDPanel& sheet, Lcd& page) {
    EXPECT_TRUE(uitest::Visible(page, Lcd::IDC_PAGES));
    EXPECT_EQ(ComboEntries(page, Lcd::IDC_PAGES), (Strings{"1", "2", "3"}));
    EXPECT_EQ(uitest::Text(page, Lcd::IDC_PAGE_OF), CString(" of 3"));
    // Leaves the first key on purpose. After the change of page the current key and the selection
    // must both be back at 0, which would prove nothing had key 0 been current all along.
    ClickKey(page, 6);
    uitest::PickCombo(page, Lcd::IDC_PAGES, 1);
    EXPECT_EQ(sheet.GetCurrentLcdPage(), 1);
    EXPECT_EQ(page.GetCurrentLegend(), 0);
    EXPECT_EQ(Selected(page), (std::vector<int>{0}));
    EXPECT_EQ(uitest::Text(page, Lcd::IDC_LINE1), CString("PAGE2"));
    // Page 2's keys: three of them bold and amber.
    ClickKey(page, 2);
    ClickKey(page, 3, MK_CONTROL);
    ClickKey(page, 4, MK_CONTROL);
    EXPECT_EQ(Selected(page), (std::vector<int>{2, 3, 4}));
    uitest::PickCombo(page, Lcd::IDC_FONT, "DejaVu Sans");
    uitest::Click(page, Lcd::IDC_BOLD);
    SelectTab(page, 2);
    PickColour(page, Lcd::IDC_ACTIVE, 15, 15);
    Picture(sheet, "lcd_display_page2.png");
    // OK is clicked with page 2 still showing and no change of page after the edits, so OK itself
    // has to put the legends back into their page.
    uitest::Click(sheet, IDOK);
  });
  // Saved and read back: page 2 holds the edits, page 1 its own legends.
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { pPanel->SerializeDevice(ar); });
  CXYControlPanel reopened;
  LoadFromBytes(bytes, [&](CArchive& ar) { reopened.SerializeDevice(ar); }, TRUE);
  ASSERT_EQ(reopened.GetLCDPages().GetPageCount(), 3);
  const PanelLCDPageObject& page2 = *reopened.GetLCDPages().GetPage(1);
  for (int k = 2; k <= 4; ++k) {
    EXPECT_EQ(page2.legends[static_cast<size_t>(k)].bold, 1) << k;
    EXPECT_EQ(page2.legends[static_cast<size_t>(k)].fontName, CString("DejaVu Sans")) << k;
    EXPECT_EQ(page2.legends[static_cast<size_t>(k)].activeRed, 15) << k;
    EXPECT_EQ(page2.legends[static_cast<size_t>(k)].activeGreen, 15) << k;
  }
  // Key 5 lies next to the selection on page 2, and key 3 of page 1 has the same number as an
  // edited key. Both must still be plain, which shows that the edits kept to their keys and to
  // their page.
  EXPECT_EQ(page2.legends[5].bold, 0);
  EXPECT_EQ(page2.legends[0].line1, CString("PAGE2"));
  EXPECT_EQ(reopened.GetLCDPages().GetPage(0)->legends[3].bold, 0);
}

TEST_F(EditXYPanelLCDEditTest, TheKeysOfEachModelLieInRowsOfSixteenUnderThePicture) {
  const struct {
    int model, keys;
  } cases[] = {{53, 64}, {56, 32}, {57, 16}};
  for (const auto& c : cases) {
    // AddPanel is called directly because AddLegendPanel is fixed to model 53 and reaches for 64
    // legends, more than the other two models have keys.
    CXYControlPanel* pPanel = AddPanel(300 + c.model, c.model, 0);
    EditLegends(*pPanel, [&](CEditXYLCDPanel& sheet, Lcd& page) {
      ASSERT_EQ(page.GetKeyCount(), c.keys) << c.model;
      CRect group, first, last, marker;
      page.GetDlgItem(Lcd::IDC_PICTURE)->GetWindowRect(&group);
      page.ScreenToClient(&group);
      // The frame grows by 37 pixels for each row of 16 keys. The 64 keys make 4 rows and a height
      // of 4 * 37 + 40 = 188, so the bottom is at 203; the 16 keys make one row, 77 high, ending
      // at 92.
      EXPECT_EQ(group, CRect(0, 15, 796, 15 + (c.keys / 16) * 37 + 40)) << c.model;
      EXPECT_EQ(uitest::Text(page, Lcd::IDC_PICTURE), CString(CControlPanel::GetPanelModelNameOf(c.model)));
      page.GetKeyButton(0)->GetWindowRect(&first);
      page.GetKeyButton(c.keys - 1)->GetWindowRect(&last);
      page.GetMarker(0)->GetWindowRect(&marker);
      page.ScreenToClient(&first);
      page.ScreenToClient(&last);
      page.ScreenToClient(&marker);
      EXPECT_EQ(first, CRect(8, 45, 54, 79));
      // Columns are 49 pixels apart and rows 37, which leaves 3 pixels between keys of 46 x 34.
      // The last of 64 keys therefore starts at x = 8 + 15 * 49 = 743 and y = 45 + 3 * 37 = 156.
      EXPECT_EQ(last.TopLeft(), CPoint(8 + 15 * 49, 45 + (c.keys / 16 - 1) * 37)) << c.model;
      // The marker reaches 3 pixels beyond the key at the left and top and 4 at the right and
      // bottom, so it shows around the key as a border.
      EXPECT_EQ(marker, CRect(5, 42, 58, 83));
      // The markers' control ids begin after the keys and depend on their number: 665 for 64 keys,
      // 633 for 32 and 617 for 16. An id fixed for one model would be wrong on the others.
      EXPECT_EQ(page.GetMarker(0)->GetDlgCtrlID(), c.keys + 601);
      EXPECT_TRUE(page.GetMarker(0)->IsWindowVisible());
      if (c.model == 53) Picture(sheet, "lcd_display_64_keys.png");
      uitest::Click(sheet, IDCANCEL);
    });
  }
}

TEST_F(EditXYPanelLCDEditTest, TheSixtyFourKeyPageFitsASmallScreenWithItsPopupOpen) {
  // The size has to be set before the sheet opens. It belongs to the whole process, so it is
  // removed at the end of the test; otherwise tests that run later would get the small screen too.
  setenv("VT_SCREEN_SIZE", "1366x768", 1);
  CXYControlPanel* pPanel = AddLegendPanel(310, 2);
  EditLegends(*pPanel, [&](CEditXYLCDPanel& sheet, Lcd& page) {
    CRect rc;
    sheet.GetWindowRect(&rc);
    EXPECT_LE(rc.Width(), 1366);
    // The sheet may use 728 of the 768 pixels, which leaves 40 free.
    EXPECT_LE(rc.Height(), 768 - 40);
    Picture(sheet, "lcd_display_1366x768.png");
    for (int nTab : {1, 2}) {
      SelectTab(page, nTab);
      // Faults are reported with ADD_FAILURE, so the test goes on and lists those of the other
      // tabs and modes in the same run.
      for (const CString& fault : uitest::LayoutFaults(sheet)) ADD_FAILURE() << "tab " << nTab << ": " << fault.GetString();
    }
    for (int nMode : {Lcd::IDC_AUX1, Lcd::IDC_PANEL}) {
      uitest::Click(page, nMode);
      for (const CString& fault : uitest::LayoutFaults(sheet)) ADD_FAILURE() << nMode << ": " << fault.GetString();
    }
    // The colour grid of a picker near the bottom stays on the screen.
    ClickKey(page, 0);
    SelectTab(page, 2);
    auto* pPicker = dynamic_cast<CPanelLCDColorPicker*>(page.GetDlgItem(Lcd::IDC_INACTIVE));
    // The picker is clicked directly, because PickColour would choose a cell at once and the open
    // popup could not be measured.
    uitest::Click(pPicker);
    uitest::Drain();
    ASSERT_NE(pPicker->GetPopup(), nullptr);
    CRect popup;
    pPicker->GetPopup()->GetWindowRect(&popup);
    EXPECT_GE(popup.top, 0);
    EXPECT_LE(popup.bottom, 768);
    EXPECT_LE(popup.right, 1366);
    uitest::Key(pPicker->GetPopup(), VK_ESCAPE);
    uitest::Drain();
    // Escape must both close the popup and clear the picker's pointer to it, as callers use that
    // pointer to tell whether a popup is open.
    EXPECT_EQ(pPicker->GetPopup(), nullptr);
    uitest::Click(sheet, IDCANCEL);
  });
  unsetenv("VT_SCREEN_SIZE");
}

// The captions of the tabs' group boxes lie clear of the frame of the box
// around the tab's controls, on every tab and in the auxiliary keys' and
// the panel's modes.
TEST_F(EditXYPanelLCDEditTest, NoGroupCaptionCrossesAnotherGroupsFrame) {
  // One list serves all tabs and modes, because the helper passes over the boxes that are hidden
  // at the moment. A new group box on the page has to be added here to be checked.
  const std::initializer_list<int> groups = {
      Lcd::IDC_PICTURE,      Lcd::IDC_DEFINITION_GROUP, Lcd::IDC_AUX_GROUP,  Lcd::IDC_GROUP_ALL,
      Lcd::IDC_TEXT_GROUP,   Lcd::IDC_ICON_GROUP,       Lcd::IDC_PREVIEW_GROUP, Lcd::IDC_AUX1_GROUP,
      Lcd::IDC_AUX2_GROUP,   Lcd::IDC_CONTRAST_GROUP,   Lcd::IDC_PAGE_GROUP};
  CXYControlPanel* pPanel = AddLegendPanel(330);
  EditLegends(*pPanel, [&](CEditXYLCDPanel& sheet, Lcd& page) {
    ClickKey(page, 0);
    for (int nTab : {0, 1, 2}) {
      SelectTab(page, nTab);
      for (const CString& fault : CaptionsCrossingFrames(page, groups)) ADD_FAILURE() << "tab " << nTab << ": " << fault.GetString();
    }
    for (int nMode : {Lcd::IDC_AUX1, Lcd::IDC_AUX2, Lcd::IDC_PANEL}) {
      uitest::Click(page, nMode);
      uitest::Drain();
      for (const CString& fault : CaptionsCrossingFrames(page, groups)) ADD_FAILURE() << nMode << ": " << fault.GetString();
    }
    uitest::Click(sheet, IDCANCEL);
  });
}

TEST_F(EditXYPanelLCDEditTest, ApplyToAllCopiesTheTabsFieldsToEveryLegendAndTheUndoCopy) {
  CXYControlPanel* pPanel = AddLegendPanel(320);
  for (int i = 0; i < 64; ++i) {
    PanelLCDDisplayObject& l = *pPanel->GetLCDLegends().GetLegend(i);
    l.useDefaultText = 0;
    // Each legend gets a text of its own, "K0" to "K63", with the default text off. The text
    // command must copy the font and its styles and leave these lines alone.
    l.line1.Format("K%d", i);
  }
  EditLegends(*pPanel, [&](CEditXYLCDPanel& sheet, Lcd& page) {
    ClickKey(page, 4);
    uitest::PickCombo(page, Lcd::IDC_FONT, "DejaVu Sans");
    // The size comes after the font, since the size list is disabled while "Default Font" is
    // chosen.
    uitest::PickCombo(page, Lcd::IDC_FONT_SIZE, "9");
    uitest::Click(page, Lcd::IDC_ITALIC);
    uitest::Click(page, Lcd::IDC_OPAQUE);
    uitest::Click(page, Lcd::IDC_TEXT_TO_ALL);
    SelectTab(page, 1);
    uitest::Tick(page, Lcd::IDC_SHOW_ICON, true);
    uitest::Click(page, Lcd::IDC_DEFAULT_SIZE);
    uitest::Click(page, Lcd::IDC_ICON_TO_ALL);
    for (int i = 0; i < 64; ++i) {
      const PanelLCDDisplayObject& l = L(sheet, i);
      EXPECT_EQ(l.fontName, CString("DejaVu Sans")) << i;
      // Bold was not clicked and must stay 0 while italic and opaque are 1. The size 24 comes from
      // the default size button on the icon tab.
      EXPECT_EQ((std::vector<int>{l.fontSize, l.italic, l.opaque, l.bold, l.showIcon, l.iconSize}),
                (std::vector<int>{9, 1, 1, 0, 1, 24}))
          << i;
      CString own;
      own.Format("K%d", i);
      EXPECT_EQ(l.line1, own) << i;
    }
    // "Undo" keeps what went to every legend.
    uitest::Click(page, Lcd::IDC_UNDO);
    // Undo brings back the copy kept of the key's legend. The commands wrote to that copy too, so
    // the current key does not fall out of step with the other 63.
    EXPECT_EQ(L(sheet, 4).fontName, CString("DejaVu Sans"));
    EXPECT_EQ(L(sheet, 4).italic, 1);
    uitest::Click(sheet, IDOK);
  });
  // The last legend was never clicked and has its italic only from the command, so this shows that
  // OK keeps what was applied to all.
  EXPECT_EQ(pPanel->GetLCDLegends().GetLegend(63)->italic, 1);
}
