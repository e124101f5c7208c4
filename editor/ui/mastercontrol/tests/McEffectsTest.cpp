// The "Transition" and "Effects" pages of the master-control frame's sheet
// as a user drives them: rates and abort rows, "Enable Effects" acting on
// the effects page at once; the effects tree list with its rows, stages
// added and deleted, channel B, the corrections of typed values, the
// colour swatch, "Restore", the enabled mark and the context menu; the
// frame read back after OK.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/ui/mastercontrol/EditMCSqueeze.h"
#include "editor/ui/mastercontrol/EditMCTrans.h"
#include "editor/ui/mastercontrol/EditVestraMasterControl.h"
#include "editor/ui/mastercontrol/MasterControlPanelEditing.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Sheet = CEditVestraMasterControl;
using Trans = CEditMCTrans;
using Squeeze = CEditMCSqueeze;

// The sequence column (and the others from col on) of an effect's rows.
std::vector<std::string> Column(Squeeze& page, int nEffect, int nCol) {
  // The first entry is the effect's top row and the children follow in sibling order, so index 2
  // of the result is the effect's second child. Texts are taken as they stand, leading blanks
  // included, and the tests compare with those blanks.
  CMultiColumnTreeCtrl& tree = page.GetTree();
  std::vector<std::string> out;
  HTREEITEM hTop = page.GetEffectRow(nEffect);
  out.emplace_back(tree.GetSubItemText(hTop, nCol).GetString());
  for (HTREEITEM h = tree.GetChildItem(hTop); h; h = tree.GetNextSiblingItem(h))
    out.emplace_back(tree.GetSubItemText(h, nCol).GetString());
  return out;
}

std::vector<std::string> Cells(Squeeze& page, HTREEITEM h) {
  std::vector<std::string> out;
  // Column 0, the name, is left out, so the result has seven entries and index n holds column n +
  // 1. Cells(...)[1] is therefore column 2, the first percentage.
  for (int c = 1; c < 8; ++c) out.emplace_back(page.GetTree().GetSubItemText(h, c).GetString());
  return out;
}

// Row n of an effect: 0 the top row, then its children.
HTREEITEM Row(Squeeze& page, int nEffect, int nRow) {
  CMultiColumnTreeCtrl& tree = page.GetTree();
  HTREEITEM h = page.GetEffectRow(nEffect);
  if (nRow == 0) return h;
  h = tree.GetChildItem(h);
  // Row 1 is the first child, so nRow 2 takes one step along the siblings. A number past the last
  // child gives a null item, which Pick catches before it clicks.
  for (int i = 1; i < nRow && h; ++i) h = tree.GetNextSiblingItem(h);
  return h;
}

// Selects a row by a real click, so the page reacts as it does to a user. A failed ASSERT leaves
// just this helper and the calling test goes on, so later failures in the same test may stem from
// here.
void Pick(Squeeze& page, int nEffect, int nRow) {
  HTREEITEM h = Row(page, nEffect, nRow);
  ASSERT_NE(h, nullptr);
  uitest::ClickAt(&page.GetTree(), uitest::TreeItemPoint(page.GetTree(), h, 1));
  ASSERT_EQ(page.GetTree().GetSelectedItem(), h);
}

// Fixture for both pages: a test prepares m_frame through its setters, drives the sheet in Edit
// and reads the frame back through the getters. What a page holds reaches these getters after OK,
// which is why most frame checks stand behind the Edit call.
class McEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    m_app.m_pszHelpFilePath = "Sadira.chm";
    // Both notifications do nothing, as these tests look at the frame's contents and not at what
    // it reports.
    InstallMasterControlPanelEditor({[] {}, [](int, int, int) {}});
    // With the switch at 0 the effects page opens with its tree and buttons disabled, and the
    // stage and value tests could not work on it.
    m_frame.SetEffectsEnabled(1);
  }
  void TearDown() override {
    // Some tests open help through WM_COMMANDHELP. It has to be closed before the next line, which
    // accepts no window left on screen.
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }
  // Runs one modal edit of the frame on the page in nSlot. The script is filled first, because
  // m_frame.Edit returns only when the sheet has closed; the action must therefore end the sheet
  // itself, here with a click on OK. The optional second function adds the message boxes and menu
  // choices expected on the way.
  template <class Page>
  void Edit(int nSlot, const std::function<void(CWnd&, Page&)>& action,
            const std::function<void(uitest::ModalScript&)>& then = {}) {
    uitest::ModalScript script;
    // The lambda holds action and nSlot by reference. That works because it runs inside
    // m_frame.Edit below, while this call's arguments still exist.
    script.Sheet("Master Control Frame", [&](CWnd& sheetWnd) {
      auto& sheet = dynamic_cast<Sheet&>(sheetWnd);
      CPropertyPage* pPage = sheet.GetSlot(nSlot);
      ASSERT_NE(pPage, nullptr);
      // A slot is the page's fixed number in the sheet; the sheet is asked for the index that goes
      // with it instead of taking the two as equal.
      sheet.SetActivePage(sheet.GetPageIndex(pPage));
      // The cast to a reference throws std::bad_cast if the slot holds another kind of page than
      // the test names, so a wrong pairing of slot and page type cannot go unnoticed.
      action(sheetWnd, dynamic_cast<Page&>(*pPage));
    });
    if (then) then(script);
    m_frame.Edit(nullptr);
    // A step still pending means that an expected box or menu never came up.
    EXPECT_EQ(script.Pending(), 0);
  }
  // Returns a copy of one effect as the frame holds it. The index counts from 0, so Effect(0) is
  // what the page and its messages call effect 1.
  McEffect Effect(int e) const {
    McEffect effects[CCfgMasterControl::kEffects];
    m_frame.GetEffects(effects);
    return effects[e];
  }
  // The frame takes its effects as a whole array, so this reads them all, changes one and writes
  // them all back. The others keep their values.
  void SetEffect(int e, const std::function<void(McEffect&)>& change) {
    McEffect effects[CCfgMasterControl::kEffects];
    m_frame.GetEffects(effects);
    change(effects[e]);
    m_frame.SetEffects(effects);
  }
  // Starts from a zeroed structure, since the tests compare transitions byte by byte with memcmp.
  McTransition Transition() const {
    McTransition t{};
    m_frame.GetTransition(t);
    return t;
  }

  CWinApp m_app{"Sadira"};
  // The order of these members matters: the scope refers to the context and the frame is built
  // while the scope is in force. Destruction runs the other way round, so the frame goes first and
  // the context outlives the scope.
  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope{m_context};
  CNX_MasterControlFrame m_frame;
};

// ---- transition

TEST_F(McEffectsTest, RatesAreKeptWithinOneTo300AndEachRadioChangesItsByte) {
  McTransition before = Transition();
  // Set to 1 so that its return to 0 after OK can be seen; the button for it is hidden on the
  // page.
  before.rateChangeDuringTransition = 1;
  m_frame.SetTransition(before);
  Edit<Trans>(Sheet::kTransitionSlot, [](CWnd& sheet, Trans& page) {
    EXPECT_EQ(uitest::Text(page, Trans::IDC_RATE_SLOW), CString("30"));
    EXPECT_TRUE(uitest::Checked(page, Trans::IDC_TAKE_START));
    EXPECT_TRUE(uitest::Checked(page, Trans::IDC_V_FADE));
    EXPECT_FALSE(uitest::Visible(page, Trans::IDC_RATE_CHANGE));
    EXPECT_FALSE(uitest::Enabled(page, Trans::IDC_HV_WIPES));
    // A value out of range is replaced in the field by the nearest limit: 0 becomes 1, and 350
    // below becomes 300.
    uitest::Retype(page, Trans::IDC_RATE_SLOW, "0");
    EXPECT_EQ(uitest::Text(page, Trans::IDC_RATE_SLOW), CString("1"));
    uitest::Retype(page, Trans::IDC_RATE_FTB, "350");
    EXPECT_EQ(uitest::Text(page, Trans::IDC_RATE_FTB), CString("300"));
    // Both rates are typed back to what the frame held. The comparison after OK covers the whole
    // structure, so a rate left at 1 or 300 would make it fail.
    uitest::Retype(page, Trans::IDC_RATE_SLOW, "30");
    uitest::Retype(page, Trans::IDC_RATE_FTB, "10");
    EXPECT_TRUE(uitest::LayoutFaults(sheet).empty());
    EXPECT_TRUE(uitest::Screenshot(sheet, testenv::ArtifactPath("mastercontrol-frame-transition.png").c_str()));
    page.SendMessage(WM_COMMANDHELP, 0, 0);
    EXPECT_EQ(GetHelpState().topic, 785u);
    uitest::Click(sheet, IDOK);
  });
  // Shown once: byte 25 goes back as 0.
  McTransition expected = before;
  expected.rateChangeDuringTransition = 0;
  McTransition after = Transition();
  EXPECT_EQ(std::memcmp(&after, &expected, sizeof(McTransition)), 0);

  // One radio button, the byte of McTransition it writes and the value expected there. Clicking
  // IDC_TAKE_END, for example, must leave 2 in byte 20.
  struct Case {
    int nId;
    int nOffset;
    int nValue;
  } cases[] = {{Trans::IDC_TAKE_END, 20, 2}, {Trans::IDC_SILENT_END, 21, 2}, {Trans::IDC_FTB_END, 22, 2},
               {Trans::IDC_FOLLOW_VIDEO, 23, 1}};
  for (const Case& c : cases) {
    // Read afresh in each round, because the rounds build on one another: in the second one byte
    // 20 already holds the 2 from the first.
    const McTransition start = Transition();
    Edit<Trans>(Sheet::kTransitionSlot, [&](CWnd& sheet, Trans& page) {
      uitest::Click(page, c.nId);
      uitest::Click(sheet, IDOK);
    });
    McTransition changed = Transition();
    auto* pBytes = reinterpret_cast<std::uint8_t*>(&changed);
    EXPECT_EQ(pBytes[c.nOffset], c.nValue) << c.nId;
    // The byte under test gets its old value back, so that the memcmp below proves that no other
    // byte moved with it.
    pBytes[c.nOffset] = reinterpret_cast<const std::uint8_t*>(&start)[c.nOffset];
    EXPECT_EQ(std::memcmp(&changed, &start, sizeof(McTransition)), 0) << c.nId;
  }
}

TEST_F(McEffectsTest, SwitchingEffectsOffClearsEveryMarkAndDisablesTheEffectsPage) {
  Edit<Trans>(Sheet::kTransitionSlot, [](CWnd& sheetWnd, Trans& page) {
    auto& sheet = dynamic_cast<Sheet&>(sheetWnd);
    EXPECT_TRUE(uitest::Checked(page, Trans::IDC_ENABLE_EFFECTS));
    // The master switch goes off while two unrelated boxes are ticked in the same sheet. The
    // checks after OK show that those two still arrive as 1.
    uitest::Tick(page, Trans::IDC_ENABLE_EFFECTS, false);
    uitest::Tick(page, Trans::IDC_ENABLE_FTB, true);
    uitest::Tick(page, Trans::IDC_LINE_21, true);
    uitest::Click(sheetWnd, IDOK);
    (void)sheet;
  });
  EXPECT_EQ(m_frame.GetEffectsEnabled(), 0);
  for (int e = 0; e < CCfgMasterControl::kEffects; ++e) EXPECT_EQ(Effect(e).channelA.enabled, 0) << e;
  // Filled with 9 so that a getter leaving the array alone could not pass for one that returns the
  // stored option.
  std::uint8_t options[3] = {9, 9, 9};
  m_frame.GetTransitionOptions(options);
  EXPECT_EQ(options[0], 1);
  EXPECT_EQ(m_frame.GetTransitionOption2(), 1);

  // Checking it again does not bring the marks back; off again, the
  // effects page opens with everything disabled.
  SetEffect(0, [](McEffect& e) { e.channelA.enabled = 1; });
  m_frame.SetEffectsEnabled(1);
  Edit<Trans>(Sheet::kTransitionSlot, [](CWnd& sheetWnd, Trans& page) {
    auto& sheet = dynamic_cast<Sheet&>(sheetWnd);
    uitest::Tick(page, Trans::IDC_ENABLE_EFFECTS, false);
    uitest::Tick(page, Trans::IDC_ENABLE_EFFECTS, true);
    uitest::Tick(page, Trans::IDC_ENABLE_EFFECTS, false);
    // The effects page is opened in the same sheet run, before OK. It must already follow the
    // switch as it stands on the transition page and not the value still in the frame, which is 1.
    Squeeze* pEffects = sheet.GetSqueezePage();
    sheet.SetActivePage(sheet.GetPageIndex(pEffects));
    EXPECT_FALSE(pEffects->GetTree().IsWindowEnabled());
    for (int nId : {Squeeze::IDC_PREVIEW_B, Squeeze::IDC_RESTORE, Squeeze::IDC_ADD, Squeeze::IDC_NAME})
      EXPECT_FALSE(uitest::Enabled(*pEffects, nId)) << nId;
    int nImage = -1;
    int nSelected = -1;
    // The image of a top row mirrors the effect's mark: 0 is off and 1 is on. Effect 1 went into
    // the sheet with its mark set, so 0 here comes from the switch.
    pEffects->GetTree().GetItemImage(pEffects->GetEffectRow(0), nImage, nSelected);
    EXPECT_EQ(nImage, 0);
    uitest::Click(sheetWnd, IDOK);
  });
  EXPECT_EQ(Effect(0).channelA.enabled, 0);
}

// ---- effects

TEST_F(McEffectsTest, RowsOfAnEffectAndTheStageButtons) {
  Edit<Squeeze>(Sheet::kEffectsSlot, [&](CWnd& sheet, Squeeze& page) {
    EXPECT_TRUE(uitest::LayoutFaults(sheet).empty());
    EXPECT_EQ(page.GetTree().GetColumnCount(), 8);
    EXPECT_EQ(std::string(page.GetTree().GetColumnHeading(7).GetString()), "Background");
    // An effect with n segments has n - 1 " Seg" rows between start and end: two segments give the
    // three rows here, five give six.
    EXPECT_EQ(Column(page, 0, 1), (std::vector<std::string>{"Start A", " Seg1 A", "End A"}));
    EXPECT_EQ(std::string(page.GetTree().GetItemText(page.GetEffectRow(0)).GetString()), "SQZ B-RT");
    EXPECT_EQ(Cells(page, Row(page, 0, 1)),
              (std::vector<std::string>{" Seg1 A", "35", "35", "50", "15", "1", "ExtBackground"}));
    EXPECT_EQ(Cells(page, Row(page, 0, 2)), (std::vector<std::string>{"End A", "100", "100", "0", "0", "1", "Preset"}));
    // The buttons depend on the row: the top row offers Add but not Delete, the end row neither. A
    // segment row offers both within the limits of two and five segments.
    Pick(page, 0, 0);
    EXPECT_TRUE(uitest::Enabled(page, Squeeze::IDC_ADD));
    EXPECT_FALSE(uitest::Enabled(page, Squeeze::IDC_DELETE));
    Pick(page, 0, 2);
    EXPECT_FALSE(uitest::Enabled(page, Squeeze::IDC_ADD));
    EXPECT_FALSE(uitest::Enabled(page, Squeeze::IDC_DELETE));
    Pick(page, 0, 1);
    EXPECT_TRUE(uitest::Enabled(page, Squeeze::IDC_ADD));
    EXPECT_FALSE(uitest::Enabled(page, Squeeze::IDC_DELETE));  // two segments
    EXPECT_EQ(uitest::Text(page, Squeeze::kIds[0].squeezeH), CString("35"));
    // The new stage goes in behind the selected one and becomes the current one. From stage 1 the
    // box therefore asks about number 2, and the two further clicks ask about 3 and 4.
    uitest::Click(page, Squeeze::IDC_ADD);
    EXPECT_EQ(Column(page, 0, 1), (std::vector<std::string>{"Start A", " Seg1 A", " Seg2 A", "End A"}));
    EXPECT_EQ(page.GetCurrentStage(), 2);
    EXPECT_EQ(Cells(page, Row(page, 0, 2)),
              (std::vector<std::string>{" Seg2 A", "100", "100", "0", "0", "1", "ExtBackground"}));
    EXPECT_TRUE(uitest::Enabled(page, Squeeze::IDC_DELETE));
    uitest::Click(page, Squeeze::IDC_ADD);
    uitest::Click(page, Squeeze::IDC_ADD);
    EXPECT_FALSE(uitest::Enabled(page, Squeeze::IDC_ADD));  // five segments
    EXPECT_TRUE(uitest::Screenshot(sheet, testenv::ArtifactPath("mastercontrol-frame-effects.png").c_str()));
    // Delete stage 1 by the context menu: stage 2 moves down.
    Pick(page, 0, 1);
    // The point is worked out after the three additions, when the row to be deleted is already
    // selected. The right click opens the menu, whose choice and confirmation come from the script
    // below.
    CPoint at = uitest::TreeItemPoint(page.GetTree(), Row(page, 0, 1), 1);
    uitest::ClickAt(&page.GetTree(), at, uitest::Button::Right);
    // Six rows with five segments, less the deleted one.
    EXPECT_EQ(Column(page, 0, 1).size(), 5u);
    page.SendMessage(WM_COMMANDHELP, 0, 0);
    EXPECT_EQ(GetHelpState().topic, 799u);
    uitest::Click(sheet, IDOK);
  }, [](uitest::ModalScript& script) {
    // The boxes are listed in the order in which the clicks raise them. The number named is the
    // selected stage plus one when adding and the selected stage itself when deleting.
    script.MessageBox("Add Stage", "Do you want to Add Stage Number 2 ?", IDYES);
    script.MessageBox("Add Stage", "Do you want to Add Stage Number 3 ?", IDYES);
    script.MessageBox("Add Stage", "Do you want to Add Stage Number 4 ?", IDYES);
    script.Menu(Squeeze::IDC_DELETE);
    script.MessageBox("Delete Stage", "Do you want to delete Stage Number 1 ?", IDYES);
  });
  const McEffect effect = Effect(0);
  // Two segments at the start, three added and one deleted leave four.
  EXPECT_EQ(effect.segmentCount, 4);
  // Stage 1 held 35 before; the 100 is that of the added stage which moved down into its place.
  // The end stage stays in stages[5] however many segments there are.
  EXPECT_EQ(effect.channelA.stages[1].squeezeH, 100);
  EXPECT_EQ(effect.channelA.stages[5].squeezeH, 100);
  EXPECT_EQ(effect.channelA.stages[5].onTop, 1);
  EXPECT_EQ(effect.channelB.stages[5].onTop, 0);
}

TEST_F(McEffectsTest, ChannelBRowsAndItsSwitchingOff) {
  // Effect 2 with channel B, three segments and B on top in stage 1.
  SetEffect(1, [](McEffect& e) {
    // The two onTop flags of a stage and the two fullAtEnd flags are set as opposites, with
    // channel B winning. Switching channel B off later has to turn all of them round.
    e.channelB.enabled = 1;
    e.segmentCount = 3;
    e.channelA.stages[1].onTop = 0;
    e.channelB.stages[1].onTop = 1;
    e.channelA.fullAtEnd = 0;
    e.channelB.fullAtEnd = 1;
  });
  // Effect 3 with a count outside 2 to 5.
  SetEffect(2, [](McEffect& e) { e.segmentCount = 9; });
  Edit<Squeeze>(Sheet::kEffectsSlot, [&](CWnd& sheet, Squeeze& page) {
    // With channel B on, a B row follows each A row, so even row numbers are channel A and odd
    // ones channel B. Three segments make eight rows: row 2 is " Seg1 A", row 3 its B row, and 6
    // and 7 are the end.
    EXPECT_EQ(Column(page, 1, 1), (std::vector<std::string>{"Start A", "        B", " Seg1 A", "          B", " Seg2 A",
                                                            "          B", "End A", "        B"}));
    // The count of 9 is not shown as nine segments but falls back to two.
    EXPECT_EQ(Column(page, 2, 1), (std::vector<std::string>{"Start A", " Seg1 A", "End A"}));
    // End A shows channel A at 0 %, End B channel B at 100 %.
    EXPECT_EQ(Cells(page, Row(page, 1, 6))[1], "0");
    EXPECT_EQ(Cells(page, Row(page, 1, 7))[1], "100");
    // With "Set Channel B for Preview" a B row only offers Add and Delete.
    uitest::Tick(page, Squeeze::IDC_PREVIEW_B, true);
    Pick(page, 1, 3);
    EXPECT_TRUE(uitest::Visible(page, Squeeze::kIds[1].posH));
    EXPECT_FALSE(uitest::Enabled(page, Squeeze::kIds[1].posH));
    EXPECT_FALSE(uitest::Enabled(page, Squeeze::IDC_ENABLE_BORDERS));
    EXPECT_TRUE(uitest::Enabled(page, Squeeze::IDC_ADD));
    EXPECT_TRUE(uitest::Enabled(page, Squeeze::IDC_DELETE));
    uitest::Tick(page, Squeeze::IDC_PREVIEW_B, false);
    EXPECT_TRUE(uitest::Enabled(page, Squeeze::kIds[1].posH));
    // Off: channel A on top everywhere and full at the end.
    Pick(page, 1, 2);
    EXPECT_TRUE(uitest::Checked(page, Squeeze::IDC_B_ENABLED));
    // The B rows disappear from the tree, and the selection moves from the stage row to the
    // effect's top row.
    uitest::Tick(page, Squeeze::IDC_B_ENABLED, false);
    EXPECT_EQ(Column(page, 1, 1), (std::vector<std::string>{"Start A", " Seg1 A", " Seg2 A", "End A"}));
    EXPECT_EQ(page.GetTree().GetSelectedItem(), page.GetEffectRow(1));
    uitest::Click(sheet, IDOK);
  });
  const McEffect effect = Effect(1);
  EXPECT_EQ(effect.channelB.enabled, 0);
  // All six stages are checked, including 3 and 4, which an effect of three segments does not
  // show. Flags left there would reappear as soon as stages were added.
  for (int s = 0; s < 6; ++s) {
    EXPECT_EQ(effect.channelA.stages[s].onTop, 1) << s;
    EXPECT_EQ(effect.channelB.stages[s].onTop, 0) << s;
  }
  EXPECT_EQ(effect.channelA.fullAtEnd, 1);
  EXPECT_EQ(effect.channelB.fullAtEnd, 0);
  // The fallback to two segments is also written at OK, although no row of effect 3 was ever
  // picked.
  EXPECT_EQ(Effect(2).segmentCount, 2);
  EXPECT_EQ(m_frame.GetSqueezeOption(), 0);
}

TEST_F(McEffectsTest, TypedValuesAreCorrectedInPlace) {
  Edit<Squeeze>(Sheet::kEffectsSlot, [&](CWnd& sheet, Squeeze& page) {
    Pick(page, 0, 1);
    const Squeeze::ChannelIds& a = Squeeze::kIds[0];
    EXPECT_EQ(uitest::Text(page, a.sat), CString("75"));
    // Luminance and saturation may not add up to more than 100, and the value typed last wins: 60
    // typed against a saturation of 75 lowers the saturation to 40.
    uitest::Retype(page, a.lum, "60");
    EXPECT_EQ(uitest::Text(page, a.sat), CString("40"));
    uitest::Retype(page, a.hue, "400");
    EXPECT_EQ(uitest::Text(page, a.hue), CString("359"));
    uitest::Tick(page, Squeeze::IDC_ENABLE_CROP, true);
    // The right crop is typed first, so that the left one meets it: 70 and 40 exceed 100, and the
    // right crop gives way to 30.
    uitest::Retype(page, a.cropRight, "40");
    uitest::Retype(page, a.cropLeft, "70");
    EXPECT_EQ(uitest::Text(page, a.cropRight), CString("30"));
    uitest::Retype(page, a.posH, "-150");
    EXPECT_EQ(uitest::Text(page, a.posH), CString("-100"));
    uitest::Retype(page, a.posV, "150");
    EXPECT_EQ(uitest::Text(page, a.posV), CString("100"));
    // Aspect kept: V follows H.
    EXPECT_TRUE(uitest::Checked(page, a.aspect));
    // The vertical value takes over the corrected 100 and not the typed 150.
    uitest::Retype(page, a.squeezeH, "150");
    EXPECT_EQ(uitest::Text(page, a.squeezeH), CString("100"));
    EXPECT_EQ(uitest::Text(page, a.squeezeV), CString("100"));
    // A name holds eight characters, so the ninth is dropped.
    uitest::Retype(page, Squeeze::IDC_NAME, "LONGNAME1");
    EXPECT_EQ(uitest::Text(page, Squeeze::IDC_NAME), CString("LONGNAME"));
    // The tree row shows the corrected values at once, while the sheet is still open.
    EXPECT_EQ(Cells(page, Row(page, 0, 1)),
              (std::vector<std::string>{" Seg1 A", "100", "100", "-100", "100", "1", "ExtBackground"}));
    uitest::Click(sheet, IDOK);
  });
  const McEffectChannel a = Effect(0).channelA;
  EXPECT_STREQ(Effect(0).name, "LONGNAME");
  // Border and crop belong to the whole channel, whereas position and squeeze are kept per stage.
  // The latter are therefore looked up in stages[1], the row that was picked.
  EXPECT_EQ(a.borderLum, 60);
  EXPECT_EQ(a.borderSat, 40);
  EXPECT_EQ(a.borderHue, 359);
  EXPECT_EQ(a.cropLeft, 70);
  EXPECT_EQ(a.cropRight, 30);
  EXPECT_EQ(a.stages[1].posH, -100);
  EXPECT_EQ(a.stages[1].posV, 100);
  EXPECT_EQ(a.stages[1].squeezeH, 100);
  EXPECT_EQ(a.stages[1].squeezeV, 100);
  // The frame's colour from the choice (BT.601 for standard 0).
  int r = 0;
  // The expected colour is worked out here with the same conversions from hue 359, saturation 40
  // and luminance 60, the values after correction. The conversion returns Cr before Cb.
  int g = 0;
  int b = 0;
  McSqueezeColour::HueSatLumToRgb(359, 40, 60, r, g, b);
  int y = 0;
  int cr = 0;
  int cb = 0;
  McSqueezeColour::RgbToYCbCr601(r, g, b, y, cr, cb);
  EXPECT_EQ(a.borderY, y);
  EXPECT_EQ(a.borderCr, cr);
  EXPECT_EQ(a.borderCb, cb);
}

TEST_F(McEffectsTest, SwatchRestoreAndTheEnabledMark) {
  Edit<Squeeze>(Sheet::kEffectsSlot, [&](CWnd& sheet, Squeeze& page) {
    Pick(page, 0, 1);
    COLORREF colour = 0;
    ASSERT_TRUE(page.GetPreviewColour(colour));
    EXPECT_EQ(colour, RGB(63, 63, 255));
    uitest::Drain();
    const QImage image = uitest::Grab(page);
    // The pixel is taken from the middle of the swatch, clear of its edges. The colour the page
    // reports and the one it paints are checked separately, as either could be wrong alone.
    const QColor drawn = image.pixelColor((Squeeze::kSwatch.left + Squeeze::kSwatch.right) / 2,
                                          (Squeeze::kSwatch.top + Squeeze::kSwatch.bottom) / 2);
    EXPECT_EQ(drawn.red(), 63);
    EXPECT_EQ(drawn.green(), 63);
    EXPECT_EQ(drawn.blue(), 255);
    EXPECT_TRUE(uitest::Screenshot(sheet, testenv::ArtifactPath("mastercontrol-frame-effects-swatch.png").c_str()));
    // Effect 1 renamed, then restored.
    uitest::Retype(page, Squeeze::IDC_NAME, "MINE");
    EXPECT_EQ(std::string(page.GetTree().GetItemText(page.GetEffectRow(0)).GetString()), "MINE");
    uitest::Click(page, Squeeze::IDC_RESTORE);
    EXPECT_EQ(std::string(page.GetTree().GetItemText(page.GetEffectRow(0)).GetString()), "SQZ B-RT");
    // A stage row was selected before; restoring moves the selection to the top row of effect 1.
    EXPECT_EQ(page.GetTree().GetSelectedItem(), page.GetEffectRow(0));
    // A click on the mark of effect 7 switches it on.
    CMultiColumnTreeCtrl& tree = page.GetTree();
    // Index 6 is effect 7, the first one beyond the range that Restore resets.
    HTREEITEM hSeven = page.GetEffectRow(6);
    Pick(page, 6, 0);
    CRect text;
    // TRUE asks for the rectangle of the text alone. The mark lies to its left, so a text starting
    // at x = 40 would put the click at x = 30.
    ASSERT_TRUE(tree.GetItemRect(hSeven, &text, TRUE));
    uitest::ClickAt(&tree, CPoint(text.left - 10, (text.top + text.bottom) / 2));
    int nImage = -1;
    int nSelected = -1;
    tree.GetItemImage(hSeven, nImage, nSelected);
    EXPECT_EQ(nImage, 1);
    uitest::Click(sheet, IDOK);
  }, [](uitest::ModalScript& script) {
    script.MessageBox("Restore Default", "Do you want to restore default Effects 1 to 6?", IDYES);
  });
  EXPECT_STREQ(Effect(0).name, "SQZ B-RT");
  EXPECT_EQ(Effect(6).channelA.enabled, 1);
}

// An effect's enabled state is its row's check box: each top row is checked
// as its effect is enabled, stage rows carry no box, and toggling a box
// enables or disables its effect in the working copy, the image following.
TEST_F(McEffectsTest, TheCheckBoxOfAnEffectRowIsItsEnabledState) {
  SetEffect(0, [](McEffect& e) { e.channelA.enabled = 1; });
  SetEffect(1, [](McEffect& e) { e.channelA.enabled = 0; });
  Edit<Squeeze>(Sheet::kEffectsSlot, [&](CWnd& sheet, Squeeze& page) {
    CMultiColumnTreeCtrl& tree = page.GetTree();
    EXPECT_NE(tree.GetStyle() & TVS_CHECKBOXES, 0u);
    EXPECT_TRUE(tree.GetCheck(page.GetEffectRow(0)));
    EXPECT_FALSE(tree.GetCheck(page.GetEffectRow(1)));
    HTREEITEM hStage = tree.GetChildItem(page.GetEffectRow(0));
    ASSERT_NE(hStage, nullptr);
    // State image 0 is the tree view's way of showing no box; an unchecked box would be 1 and a
    // checked one 2.
    EXPECT_EQ(tree.GetItemState(hStage, TVIS_STATEIMAGEMASK), 0u);
    // The rounds run in order: effect 1 off, effect 2 on, effect 1 on again. Both directions are
    // covered, and both effects end up enabled, as the checks after OK expect.
    struct Toggle {
      int effect;
      BOOL check;
      int image;
    } toggles[] = {{0, FALSE, 0}, {1, TRUE, 1}, {0, TRUE, 1}};
    for (const Toggle& t : toggles) {
      SCOPED_TRACE(t.effect);
      tree.SetCheck(page.GetEffectRow(t.effect), t.check);
      uitest::Drain();
      int nImage = -1;
      int nSelected = -1;
      tree.GetItemImage(page.GetEffectRow(t.effect), nImage, nSelected);
      EXPECT_EQ(nImage, t.image);
      // This reads the page's working copy, which must follow the box before OK; the frame itself
      // is checked after the sheet has closed.
      EXPECT_EQ(page.GetEffects()[t.effect].channelA.enabled, t.check ? 1 : 0);
    }
    EXPECT_TRUE(uitest::Screenshot(sheet, testenv::ArtifactPath("mastercontrol-frame-effects-checks.png").c_str()));
    uitest::Click(sheet, IDOK);
  });
  EXPECT_EQ(Effect(0).channelA.enabled, 1);
  EXPECT_EQ(Effect(1).channelA.enabled, 1);
}

}  // namespace
