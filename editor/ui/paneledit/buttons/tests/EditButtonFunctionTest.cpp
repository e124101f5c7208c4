// The button-function dialog as a user drives it: the kinds it lists for
// a panel, the kind it opens on, the rules of a new Page key, the refused
// alarm and parametric keys, the working definitions kept per kind, help,
// the editors' values and edge cases, and where the shipped layout places
// every editor.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/NXBitFlag.h"
#include "common/NXTag.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/utilities/NX_IniFile.h"
#include "editor/model/alarms/NX_AlarmInfoList.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/ui/paneledit/buttons/NXEditButtonFunction.h"
#include "editor/ui/paneledit/buttons/NX_EditButtonFuncWnd.h"
#include "editor/ui/paneledit/buttons/NX_EditChopButton.h"
#include "editor/ui/paneledit/buttons/HotSpotProp.h"
#include "editor/ui/paneledit/buttons/NX_EditCommandButton.h"
#include "editor/ui/paneledit/buttons/PreformattedCommandDialog.h"
#include "editor/model/panels/NX_CommandList.h"
#include "editor/model/panels/NX_CommandString.h"
#include "editor/ui/paneledit/buttons/NX_ParametricButnEdit.h"
#include "editor/model/alarms/NX_Parametric.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/win/Messages.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using D = CNXEditButtonFunction;

// Marks just the listed codes as allowed on the panel. The 40 bits cover codes 0 to 39, the same
// size AllCodes uses.
CNXTag Allowed(std::initializer_list<int> codes) {
  CNXTag tag;
  tag.Create(40);
  for (int c : codes) tag.SetBit(c);
  return tag;
}

CNXTag AllCodes() {
  CNXTag tag;
  tag.Create(40);
  tag.SetAll();
  return tag;
}

// Returns the entries in list order, so a comparison also checks sorting. The id must belong to an
// existing combo box, since the result of GetDlgItem is cast and used without a test.
std::vector<std::string> ComboTexts(CWnd& d, int nID) {
  auto* pCombo = static_cast<CComboBox*>(d.GetDlgItem(nID));
  std::vector<std::string> out;
  for (int i = 0; i < pCombo->GetCount(); ++i) {
    CString text;
    pCombo->GetLBText(i, text);
    out.emplace_back(text.GetString());
  }
  return out;
}

// Gives -1 when nothing is selected; SelectedText reports the same state as an empty string.
int Selection(CWnd& d, int nID) { return static_cast<CComboBox*>(d.GetDlgItem(nID))->GetCurSel(); }

std::string SelectedText(CWnd& d, int nID) {
  auto* pCombo = static_cast<CComboBox*>(d.GetDlgItem(nID));
  const int nSel = pCombo->GetCurSel();
  if (nSel < 0) return "";
  CString text;
  pCombo->GetLBText(nSel, text);
  return text.GetString();
}

// The code and both arguments of a key as one value, so that a test can compare a whole definition
// at once and notice an argument that changed by accident.
struct Triple {
  int code, arg1, arg2;
  bool operator==(const Triple& o) const { return code == o.code && arg1 == o.arg1 && arg2 == o.arg2; }
};

Triple Of(const CNX_ButtonDefinition& def) {
  Triple t{};
  def.GetFunction(t.code, t.arg1, t.arg2);
  return t;
}

// GoogleTest finds this overload through the namespace of Triple, so it has to stay beside the
// struct. A failed comparison then prints "(14, 65535, 0)" instead of raw bytes.
void PrintTo(const Triple& t, std::ostream* os) { *os << "(" << t.code << ", " << t.arg1 << ", " << t.arg2 << ")"; }

// Gives every test a fresh application object, a small invented document and a private copy of the
// layout file. Tests set up a dialog, pass it to Run and compare the definition after DoModal has
// returned.
class EditButtonFunctionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { uitest::InitUi(); }
  void SetUp() override {
    // The tests refer to this data by number, counted from 0: source 4 is "GFX", destination 7 is
    // "AUX". Reordering or shortening a list changes expected values in many tests below.
    setenv("VT_SCREEN_SIZE", "1366x768", 1);
    app.m_pszHelpFilePath = "Sadira.chm";
    ctx.SetSourceNames({"CAM 1", "CAM 2", "VTR 1", "VTR 2", "GFX", "BARS"});
    ctx.SetDestinationNames({"MON 1", "MON 2", "TX", "REC 1", "REC 2", "PVW", "PGM", "AUX"});
    ctx.SetCategoryNames({"CAM", "VTR", "CAM"});
    ctx.SetIndexNames({"1", "2", "3"});
    // The mask 0xB is binary 1011, so levels 0, 1 and 3 are enabled and level 2, "Audio 2", is
    // not. The breakaway test depends on that gap.
    ctx.SetLevels({"Video", "Audio 1", "Audio 2", "Data"}, 0xB);
    // The salvo ids are deliberately in another order than the names: "Alpha" sorts first but has
    // id 2. A test can thus tell whether a key stores the id or the list position.
    ctx.AddLocalSalvo(1, "Zeta");
    ctx.AddLocalSalvo(2, "Alpha");
    ctx.AddLocalSalvo(5, "Mid");
  }
  void TearDown() override {
    // Help is closed before the windows are counted; otherwise the help test would leave its own
    // window behind and fail the check for forgotten dialogs.
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    uitest::Drain();
    EXPECT_TRUE(uitest::VisibleWindows().empty()) << "a window was left open";
    unsetenv("VT_SCREEN_SIZE");
  }

  // Runs the dialog on the definition; the action drives it and ends it.
  INT_PTR Run(D& dlg, CNX_ButtonDefinition& def, const CNXTag& allowed, const std::function<void(D&)>& action,
              const std::function<void(uitest::ModalScript&)>& more = {}) {
    // The dialog receives the address of def, so the definition has to outlive the run. Values
    // that only some tests need, such as the page or level count, must be set on dlg before Run is
    // called.
    dlg.SetButtonDefinition(&def);
    dlg.SetTagSet(allowed);
    dlg.SetIniFilePath(ini.c_str());
    uitest::ModalScript script;
    // DoModal blocks, so everything that is to happen inside must be scripted beforehand. The
    // action gets the test's own dialog object, not the CDialog passed by the script, and has to
    // close it or DoModal does not return.
    script.Dialog(D::IDD, [&](CDialog&) { action(dlg); });
    // Adds answers for message boxes and nested dialogs that the action provokes while the main
    // dialog is still running.
    if (more) more(script);
    return dlg.DoModal();
  }

  CWinApp app{"Sadira"};
  CNX_EditorContextFixture ctx;
  // Takes ctx by reference, so it must be declared after it: members are destroyed in reverse
  // order, and the scope then ends while the context still exists.
  CNX_EditorContextScope scope{ctx};
  // A copy: the dialog writes the salvo editor's panel file beside it.
  std::string ini = testenv::CopyIntoTempDir(BUTTONS_RESOURCES "/editbutn.ini");
};

TEST_F(EditButtonFunctionTest, ListsTheKindsTheAllowedCodesOffer) {
  struct Case {
    CNXTag allowed;
    std::vector<std::string> kinds;
  };
  const Case cases[] = {
      {Allowed({0, 2}), {"None", "Destination"}},
      {Allowed({0, 15}), {"None", "Breakaway\\Follow"}},
      {AllCodes(),
       {"None", "Source", "Destination", "Crosspoint", "Category", "Salvo", "Command", "Function Button",
        "Panel Status", "Breakaway\\Follow", "Page", "On-Air Swap", "Locks", "Protects", "Alarm", "Source Alarm",
        "Destination Alarm", "Parametric", "Chop"}},
  };
  // Each case gets its own dialog and definition, so no working values carry over from one set of
  // allowed codes to the next.
  for (const Case& c : cases) {
    D dlg;
    CNX_ButtonDefinition def(0, 0, 0);
    Run(dlg, def, c.allowed, [&](D& d) {
      EXPECT_EQ(ComboTexts(d, D::IDC_FUNCTION), c.kinds);
      uitest::Click(d, IDCANCEL);
    });
  }
  // A new key of the only offered breakaway code takes that code.
  D dlg;
  CNX_ButtonDefinition def(0, 0, 0);
  EXPECT_EQ(Run(dlg, def, Allowed({0, 15}),
                [&](D& d) {
                  uitest::PickCombo(d, D::IDC_FUNCTION, "Breakaway\\Follow");
                  uitest::Click(d, IDOK);
                }),
            IDOK);
  EXPECT_EQ(def.GetFunctionCode(), 15);
}

TEST_F(EditButtonFunctionTest, KeysWithoutAKindOpenOnNoneAndKeepTheirValues) {
  // Neither 5 nor 38 belongs to a kind. The arguments 7 and 9 are there to show that OK on "None"
  // leaves the whole key alone and does not reset it to zeros.
  for (const Triple& key : {Triple{5, 7, 9}, Triple{38, 0, 0}}) {
    D dlg;
    CNX_ButtonDefinition def(key.code, key.arg1, key.arg2);
    EXPECT_EQ(Run(dlg, def, AllCodes(),
                  [&](D& d) {
                    EXPECT_EQ(SelectedText(d, D::IDC_FUNCTION), "None");
                    EXPECT_EQ(d.GetEditor(), nullptr);
                    // The detour creates an editor and removes it again. Without it the test would
                    // miss Source values leaking into a key that is finally confirmed as "None".
                    uitest::PickCombo(d, D::IDC_FUNCTION, "Source");
                    EXPECT_NE(d.GetEditor(), nullptr);
                    uitest::PickCombo(d, D::IDC_FUNCTION, "None");
                    EXPECT_EQ(d.GetEditor(), nullptr);
                    uitest::Click(d, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(Of(def), key);
  }
}

TEST_F(EditButtonFunctionTest, AJoystickSourceOpensOnSourceWithItsBox) {
  D dlg;
  CNX_ButtonDefinition def(17, 0, 4);
  // Everything but code 19 is allowed, so control 601 has a reason to stay disabled even after box
  // 602 is cleared.
  CNXTag allowed = AllCodes();
  allowed.ClearBit(19);
  Run(dlg, def, allowed, [&](D& d) {
    EXPECT_EQ(SelectedText(d, D::IDC_FUNCTION), "Source");
    EXPECT_EQ(Selection(d, 510), 4);
    // The editor window, made before the dialog showed, stays hidden over
    // its controls.
    uitest::Drain();
    ASSERT_NE(d.GetEditor(), nullptr);
    EXPECT_FALSE(d.GetEditor()->IsWindowVisible());
    EXPECT_TRUE(uitest::Visible(d, 510));
    uitest::Screenshot(d, testenv::ArtifactPath("EditButtonFunction_opened_on_Source.png").c_str());
    EXPECT_TRUE(uitest::Checked(d, 602));
    EXPECT_FALSE(uitest::Enabled(d, 601));
    // Clearing the box makes a plain Source of the same source.
    uitest::Tick(d, 602, false);
    EXPECT_FALSE(uitest::Enabled(d, 601));  // 19 is not allowed
    uitest::Click(d, IDOK);
  });
  // Only the code moves, from 17 to 1; the source, number 4 in the second argument, survives the
  // change.
  EXPECT_EQ(Of(def), (Triple{1, 0, 4}));
}

TEST_F(EditButtonFunctionTest, AKeyOfAKindNotOfferedOpensWithoutSelectionAndOkChangesNothing) {
  D dlg;
  // Code 2 does have a kind, Destination, but the panel does not offer it. That differs from a
  // code without a kind, which selects "None": here the selection is -1, and OK must not take that
  // for a choice.
  CNX_ButtonDefinition def(2, 3, 0);
  EXPECT_EQ(Run(dlg, def, Allowed({0, 1}),
                [&](D& d) {
                  EXPECT_EQ(Selection(d, D::IDC_FUNCTION), -1);
                  EXPECT_EQ(d.GetEditor(), nullptr);
                  uitest::Click(d, IDOK);
                }),
            IDOK);
  EXPECT_EQ(Of(def), (Triple{2, 3, 0}));
}

TEST_F(EditButtonFunctionTest, ANewPageKeyFollowsThePageRules) {
  struct Case {
    int pages, keys, count, page;
  };
  // The dialog must reach the same results as the rule table of the kinds: 3 pages with 2 Page
  // keys give a list of 4 pages and a key for page 2.
  const Case cases[] = {{1, 0, 2, 0}, {2, 1, 2, 1}, {3, 2, 4, 2}, {10, 3, 10, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pages) + " pages, " + std::to_string(c.keys) + " Page keys");
    D dlg;
    dlg.SetPageCount(c.pages);
    dlg.SetPageButtonCount(c.keys);
    CNX_ButtonDefinition def(0, 0, 0);
    Run(dlg, def, AllCodes(), [&](D& d) {
      uitest::PickCombo(d, D::IDC_FUNCTION, "Page");
      // List 800 has one entry per page, so its length shows the new count while the dialog is
      // still open; GetPageCount confirms it after OK.
      EXPECT_EQ(static_cast<int>(ComboTexts(d, 800).size()), c.count);
      uitest::Click(d, IDOK);
    });
    EXPECT_EQ(def.GetFunctionCode(), 26);
    EXPECT_EQ(def.GetPage(), c.page);
    // A new Page key starts with all 16 level bits set.
    EXPECT_EQ(def.GetPageLevels().Value(), 0xFFFFu);
    EXPECT_EQ(dlg.GetPageCount(), c.count);
  }
}

TEST_F(EditButtonFunctionTest, AlarmAndParametricKeysWithoutConfigurationAreRefused) {
  struct Case {
    const char* kind;
    const char* caption;
    const char* text;
  };
  const Case cases[] = {
      {"Alarm", "Alarm Button", "No configuration is defined for this alarm button."},
      {"Source Alarm", "Source Alarm Button", "No configuration is defined for this alarm button."},
      {"Destination Alarm", "Destination Alarm Button", "No configuration is defined for this alarm button."},
      {"Parametric", "Parametric Button", "No configuration is defined for this parametric button."},
  };
  for (const Case& c : cases) {
    D dlg;
    // The key starts as a Source key, so a refused OK that had already written the new kind into
    // the definition would show up in the comparison at the end.
    CNX_ButtonDefinition def(1, 0, 2);
    Run(
        dlg, def, AllCodes(),
        [&](D& d) {
          uitest::PickCombo(d, D::IDC_FUNCTION, c.kind);
          uitest::Click(d, IDOK);
          // A modal result of -1 means that the dialog has not been ended. The refusal leaves it
          // running, so the action has to cancel it afterwards.
          EXPECT_EQ(d.GetModalResult(), -1) << "the dialog stays open";
          uitest::Click(d, IDCANCEL);
        },
        [&](uitest::ModalScript& s) { s.MessageBox(c.caption, c.text, IDOK); });
    EXPECT_EQ(Of(def), (Triple{1, 0, 2}));
  }
}

TEST_F(EditButtonFunctionTest, VisitedKindsKeepTheirValuesAndOkCommitsTheSelectedOnly) {
  D dlg;
  CNX_ButtonDefinition def(0, 0, 0);
  Run(dlg, def, AllCodes(), [&](D& d) {
    // Crosspoint and Source both use control id 510 for their source list. The test gives them
    // different sources, 5 and 2, to prove that the values are kept per kind and not per control.
    uitest::PickCombo(d, D::IDC_FUNCTION, "Crosspoint");
    uitest::PickCombo(d, 700, 3);
    uitest::PickCombo(d, 510, 5);
    uitest::PickCombo(d, D::IDC_FUNCTION, "Source");
    uitest::PickCombo(d, 510, 2);
    uitest::PickCombo(d, D::IDC_FUNCTION, "Crosspoint");
    EXPECT_EQ(Selection(d, 700), 3);
    EXPECT_EQ(Selection(d, 510), 5);
    uitest::PickCombo(d, D::IDC_FUNCTION, "Source");
    EXPECT_EQ(Selection(d, 510), 2);
    uitest::Click(d, IDOK);
  });
  // Source 2 is committed; the destination 3 and source 5 chosen under Crosspoint are dropped,
  // since OK takes the selected kind only.
  EXPECT_EQ(Of(def), (Triple{1, 0, 2}));
}

TEST_F(EditButtonFunctionTest, HelpOpensTheSelectedKindsTopic) {
  struct Case {
    const char* kind;
    UINT topic;
  };
  const Case cases[] = {{"None", 430},  {"Source", 480},       {"Crosspoint", 482}, {"Page", 500},
                        {"Chop", 76},   {"Function Button", 497}};
  for (const Case& c : cases) {
    D dlg;
    CNX_ButtonDefinition def(0, 0, 0);
    Run(dlg, def, AllCodes(), [&](D& d) {
      uitest::PickCombo(d, D::IDC_FUNCTION, c.kind);
      uitest::Click(d, D::IDC_HELP_BUTTON);
      // The topic is read only after the pending messages have been handled, and the dialog is
      // cancelled after that.
      uitest::Drain();
      EXPECT_EQ(GetHelpState().topic, c.topic) << c.kind;
      uitest::Click(d, IDCANCEL);
    });
  }
  D dlg;
  // The Destination kind is not offered here, so nothing is selected and help falls back to the
  // general topic 403.
  CNX_ButtonDefinition def(2, 0, 0);
  Run(dlg, def, Allowed({0, 1}), [&](D& d) {
    uitest::Click(d, D::IDC_HELP_BUTTON);
    uitest::Drain();
    EXPECT_EQ(GetHelpState().topic, 403u);
    uitest::Click(d, IDCANCEL);
  });
}

TEST_F(EditButtonFunctionTest, TheSourceKindsTabOrder) {
  D dlg;
  CNX_ButtonDefinition def(1, 0, 0);
  Run(dlg, def, AllCodes(), [&](D& d) {
    std::vector<int> order;
    CWnd* pWnd = d.GetDlgItem(510);
    // Walks seven steps from the source list. The kind list comes last because the order wraps
    // round from the Help button to the start of the dialog; the null test ends the walk early if
    // no next control is found.
    for (int i = 0; i < 7 && pWnd; ++i) {
      order.push_back(pWnd->GetDlgCtrlID());
      pWnd = d.GetNextDlgTabItem(pWnd);
    }
    EXPECT_EQ(order, (std::vector<int>{510, 601, 602, IDOK, IDCANCEL, D::IDC_HELP_BUTTON, D::IDC_FUNCTION}));
    uitest::Click(d, IDCANCEL);
  });
}

// The editors' own values and edge cases.
TEST_F(EditButtonFunctionTest, EditorEdgeCases) {
  // Panel Status: "30" stores 150.
  {
    D dlg;
    CNX_ButtonDefinition def(0, 0, 0);
    Run(dlg, def, AllCodes(), [&](D& d) {
      // The list entries are padded, so the first one reads " 1" with a leading space. The stored
      // number is five times the chosen one: 30 becomes 150.
      uitest::PickCombo(d, D::IDC_FUNCTION, "Panel Status");
      EXPECT_EQ(SelectedText(d, 600), " 1");
      uitest::PickCombo(d, 600, "30");
      uitest::Click(d, IDOK);
    });
    EXPECT_EQ(Of(def), (Triple{13, 150, 0}));
  }
  // Page: a count of 0 is refused with the range and becomes 1.
  {
    D dlg;
    dlg.SetPageCount(3);
    // The key points at page 1, counted from 0, which is the second of three pages. Cutting the
    // count to one page therefore removes the very page that the key refers to.
    CNX_ButtonDefinition def(26, 1, 0xFFFF);
    Run(
        dlg, def, AllCodes(),
        [&](D& d) {
          // Typing alone does not trigger the range check; it runs when the box loses the focus.
          // The test sends that notification itself, with the control id in the low word and
          // EN_KILLFOCUS in the high word.
          uitest::Retype(d, 810, "0");
          // The box loses the focus.
          d.SendMessage(WM_COMMAND, MAKEWPARAM(810, EN_KILLFOCUS), 0);
          uitest::Drain();
          EXPECT_STREQ(uitest::Text(d, 810), "1");
          EXPECT_EQ(ComboTexts(d, 800), (std::vector<std::string>{"Page 1"}));
          uitest::Click(d, IDOK);
        },
        [](uitest::ModalScript& s) { s.MessageBoxContaining("Please enter a value between 1 and 10.", IDOK); });
    EXPECT_EQ(dlg.GetPageCount(), 1);
    EXPECT_EQ(def.GetPage(), 1) << "the key keeps its page";
  }
  // Category: two categories of one name are two entries, each its own id.
  {
    D dlg;
    CNX_ButtonDefinition def(0, 0, 0);
    Run(dlg, def, AllCodes(), [&](D& d) {
      uitest::PickCombo(d, D::IDC_FUNCTION, "Category");
      EXPECT_EQ(ComboTexts(d, 800), (std::vector<std::string>{"None", "CAM", "VTR", "CAM"}));
      EXPECT_EQ(SelectedText(d, 800), "None");
      EXPECT_EQ(SelectedText(d, 810), "None");
      // "None" occupies position 0 in both lists, so each stored number is one less than the
      // position: entry 3 is category 2, and entry 2 of the other list is index 1. Because two
      // categories are called "CAM", the entry is picked by position and not by name.
      uitest::PickCombo(d, 800, 3);
      uitest::PickCombo(d, 810, 2);
      uitest::Click(d, IDOK);
    });
    EXPECT_EQ(Of(def), (Triple{16, 2, 1}));
  }
  // Function keys: only the allowed ones are enabled; code 21 opens on
  // "Back Space".
  {
    D dlg;
    CNX_ButtonDefinition def(21, 0, 0);
    // Three codes are allowed, and each has its own button: 700 for 7, 702 for 11 and 704 for 21.
    // Button 701 stands for a code that is not allowed, hence disabled.
    Run(dlg, def, Allowed({7, 11, 21}), [&](D& d) {
      EXPECT_TRUE(uitest::Checked(d, 704));
      EXPECT_TRUE(uitest::Enabled(d, 700));
      EXPECT_FALSE(uitest::Enabled(d, 701));
      EXPECT_TRUE(uitest::Enabled(d, 702));
      uitest::Click(d, 702);
      uitest::Click(d, IDOK);
    });
    EXPECT_EQ(def.GetFunctionCode(), 11);
  }
  // Crosspoint: a source beyond the list opens without selection and is
  // kept while only the destination changes.
  {
    D dlg;
    // The context has six sources, so source 40 cannot be shown. Saving the empty selection would
    // lose it; the key must come back with destination 6 and source 40.
    CNX_ButtonDefinition def(3, 1, 40);
    Run(dlg, def, AllCodes(), [&](D& d) {
      EXPECT_EQ(Selection(d, 510), -1);
      uitest::PickCombo(d, 700, 6);
      uitest::Click(d, IDOK);
    });
    EXPECT_EQ(Of(def), (Triple{3, 6, 40}));
  }
}

// The shipped layout with another last part (the chop rates, or nothing).
std::string LayoutWith(const std::string& tail, const char* name) {
  // Cuts the shipped file at the chop section and appends the given tail. This relies on that
  // section being the last one, since anything after it is dropped too; an empty tail gives a
  // layout without any chop rates.
  std::ifstream in(BUTTONS_RESOURCES "/editbutn.ini");
  std::stringstream text;
  text << in.rdbuf();
  std::string body = text.str();
  body = body.substr(0, body.find("[EditChopHelpers]"));
  const std::string path = testenv::MakeTempDir("layout") + "/" + name;
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before its path is returned.
  std::ofstream(path) << body << tail;
  return path;
}

TEST_F(EditButtonFunctionTest, ChopRatesPredefinedTypedAndBounded) {
  // Run reads ini at the moment it is called, so replacing the path here affects the dialogs that
  // follow but not the file the fixture copied.
  ini = LayoutWith("[EditChopHelpers]\nNumChopHelpers=2\nChopHelperName1=Slow\nChopHelperSpeed1=30\n"
                   "ChopHelperName2=Fast\nChopHelperSpeed2=5\n",
                   "chop_two.ini");
  {
    D dlg;
    // The rate 5 equals the speed of "Fast", and that is how the entry is chosen. Typing 7 matches
    // no speed and moves the list to "Custom"; picking "Slow" writes its speed of 30 into the rate
    // box.
    CNX_ButtonDefinition def(39, 5, 2);
    Run(dlg, def, AllCodes(), [&](D& d) {
      EXPECT_EQ(ComboTexts(d, 604), (std::vector<std::string>{"Slow", "Fast", "Custom"}));
      EXPECT_EQ(SelectedText(d, 604), "Fast");
      EXPECT_FALSE(uitest::Visible(d, 605));
      uitest::Retype(d, 602, "7");
      EXPECT_EQ(SelectedText(d, 604), "Custom");
      uitest::PickCombo(d, 604, "Slow");
      EXPECT_STREQ(uitest::Text(d, 602), "30");
      uitest::Click(d, IDOK);
    });
    EXPECT_EQ(Of(def), (Triple{39, 30, 2}));
  }
  {
    // Out of range values go to the nearer bound; an emptied rate comes back.
    D dlg;
    // Both values are out of range on opposite sides: 70000 drops to 65000 and the second argument
    // rises from 0 to 1. OK stores the corrected numbers even though the user typed nothing valid.
    CNX_ButtonDefinition def(39, 70000, 0);
    Run(dlg, def, AllCodes(), [&](D& d) {
      EXPECT_STREQ(uitest::Text(d, 602), "65000");
      uitest::Retype(d, 602, "");
      EXPECT_STREQ(uitest::Text(d, 602), "65000");
      uitest::Click(d, IDOK);
    });
    EXPECT_EQ(Of(def), (Triple{39, 65000, 1}));
  }
  // A predefined rate the controls cannot hold (beyond the range, or a
  // speed the file lacks) gives the key the rate the box then shows.
  ini = LayoutWith("[EditChopHelpers]\nNumChopHelpers=2\nChopHelperName1=Ultra\nChopHelperSpeed1=70000\n"
                   "ChopHelperName2=Unset\n",
                   "chop_odd.ini");
  struct Pick {
    const char* name;
    const char* shown;
    int rate;
  };
  // "Ultra" asks for 70000 and is shown as 65000, while "Unset" has no speed line and is shown as
  // 1. The key starts at 12, a rate neither helper has, so a pick that failed to reach the key
  // would be noticed.
  for (const Pick& pick : {Pick{"Ultra", "65000", 65000}, Pick{"Unset", "1", 1}}) {
    SCOPED_TRACE(pick.name);
    D dlg;
    CNX_ButtonDefinition def(39, 12, 1);
    Run(dlg, def, AllCodes(), [&](D& d) {
      uitest::PickCombo(d, 604, pick.name);
      EXPECT_STREQ(uitest::Text(d, 602), pick.shown);
      uitest::Click(d, IDOK);
    });
    EXPECT_EQ(Of(def), (Triple{39, pick.rate, 1}));
  }
  // Without a chop section the list must still offer "Custom", so that a key with any rate can be
  // opened.
  ini = LayoutWith("", "chop_none.ini");
  {
    D dlg;
    CNX_ButtonDefinition def(39, 10, 1);
    Run(dlg, def, AllCodes(), [&](D& d) {
      EXPECT_EQ(ComboTexts(d, 604), (std::vector<std::string>{"Custom"}));
      EXPECT_EQ(SelectedText(d, 604), "Custom");
      uitest::Click(d, IDCANCEL);
    });
  }
}

TEST_F(EditButtonFunctionTest, ChopHelperCountsAreBounded) {
  struct Case {
    const char* count;
    size_t helpers;
  };
  // The count comes from a file that can be edited by hand, so it must not decide alone how many
  // entries are read: the largest int stops at 256 and a negative count gives none. With "3" there
  // are three helpers although no name or speed lines follow.
  const Case cases[] = {{"2147483647", 256}, {"-5", 0}, {"3", 3}};
  for (const Case& c : cases) {
    const std::string path =
        LayoutWith(std::string("[EditChopHelpers]\nNumChopHelpers=") + c.count + "\n", "chop_count.ini");
    EXPECT_EQ(CNX_EditChopButton::ReadHelpers(path.c_str()).size(), c.helpers) << c.count;
  }
}

TEST_F(EditButtonFunctionTest, PageCountsWithoutAMaximumInTheLayoutStopAtTen) {
  std::ifstream in(BUTTONS_RESOURCES "/editbutn.ini");
  std::stringstream text;
  text << in.rdbuf();
  std::string body = text.str();
  // The 14 is the length of "MaxNumPages=10". The key is taken out entirely, so the limit of 10 in
  // the message has to come from the default and not from the file.
  body.replace(body.find("MaxNumPages=10"), 14, "");
  ini = testenv::MakeTempDir("layout") + "/no_max.ini";
  std::ofstream(ini) << body;
  D dlg;
  dlg.SetPageCount(3);
  CNX_ButtonDefinition def(26, 0, 0xFFFF);
  Run(
      dlg, def, AllCodes(),
      [&](D& d) {
        // A count of 25 is refused and replaced by the nearer bound, 10. The page list is then
        // refilled with ten entries and shows no selection.
        uitest::Retype(d, 810, "25");
        d.SendMessage(WM_COMMAND, MAKEWPARAM(810, EN_KILLFOCUS), 0);
        uitest::Drain();
        EXPECT_STREQ(uitest::Text(d, 810), "10");
        EXPECT_EQ(ComboTexts(d, 800).size(), 10u);
        EXPECT_EQ(Selection(d, 800), -1);
        uitest::Click(d, IDOK);
      },
      [](uitest::ModalScript& s) { s.MessageBoxContaining("Please enter a value between 1 and 10.", IDOK); });
  EXPECT_EQ(dlg.GetPageCount(), 10);
}

TEST_F(EditButtonFunctionTest, BreakawayLevelsAndTheStatusedLevel) {
  // Levels 0, 1 and 3 of four are enabled ("Video", "Audio 1", "Data").
  {
    D dlg;
    CNX_ButtonDefinition def(15, 0, 0);
    Run(dlg, def, AllCodes(), [&](D& d) {
      EXPECT_TRUE(uitest::Checked(d, 501));
      EXPECT_FALSE(uitest::Visible(d, 100));
      EXPECT_FALSE(uitest::Visible(d, 520));
      // Follow to Breakaway: all 16 levels.
      uitest::Click(d, 500);
      EXPECT_TRUE(uitest::Visible(d, 520));
      EXPECT_STREQ(uitest::Text(d, 520), "Video");
      EXPECT_STREQ(uitest::Text(d, 522), "Level 2");
      EXPECT_FALSE(uitest::Enabled(d, 522));
      EXPECT_FALSE(uitest::Checked(d, 522));
      EXPECT_STREQ(uitest::Text(d, 205), "Video");
      uitest::Click(d, IDOK);
    });
    // The new mask holds all 16 bits, including the bit of level 2, although its box is shown
    // disabled and unticked. What the boxes show is not the whole stored value.
    EXPECT_EQ(Of(def), (Triple{14, 0xFFFF, 0}));
  }
  struct Case {
    DWORD mask;
    const char* statused;
  };
  // Field 205 names the lowest level that is both in the key's mask and enabled. 0x000C has bits 2
  // and 3, but level 2 is disabled, so level 3, "Data", is shown; 0x0004 leaves only the disabled
  // level and gives dashes.
  const Case cases[] = {{0x000C, "Data"}, {0x0004, "--------"}, {0x0003, "Video"}};
  for (const Case& c : cases) {
    D dlg;
    CNX_ButtonDefinition def(14, static_cast<int>(c.mask), 0);
    Run(dlg, def, AllCodes(), [&](D& d) {
      EXPECT_STREQ(uitest::Text(d, 205), c.statused) << c.mask;
      uitest::Click(d, IDCANCEL);
    });
  }
  // An 8-level panel keeps the key's upper bits; clicking a level changes
  // only its own bit.
  D dlg;
  // With eight levels the boxes end at 527, so 528 does not exist. The upper byte of 0xFF0A has no
  // box at all and must still survive: ticking level 0 sets bit 0 and gives 0xFF0B.
  dlg.SetLevelCount(8);
  CNX_ButtonDefinition def(14, 0xFF0A, 0);
  Run(dlg, def, AllCodes(), [&](D& d) {
    EXPECT_EQ(d.GetDlgItem(528), nullptr);
    EXPECT_TRUE(uitest::Checked(d, 521));
    EXPECT_STREQ(uitest::Text(d, 205), "Audio 1");
    uitest::Tick(d, 520, true);
    EXPECT_STREQ(uitest::Text(d, 205), "Video");
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(Of(def), (Triple{14, 0xFF0B, 0}));
}

TEST_F(EditButtonFunctionTest, DualDestinationKeys) {
  // Only destinations 4 and 7 are usable, which the context names "REC 2" and "AUX". List
  // positions and destination numbers therefore differ: the first entry stands for destination 4.
  CNXTag usable;
  usable.Create(8);
  usable.SetBit(4);
  usable.SetBit(7);
  {
    D dlg;
    dlg.SetDestinationTagSet(usable);
    // Code 28 is the Locks key with two destinations, so it opens on button 592, with its
    // arguments 4 and 7 in the two lists.
    CNX_ButtonDefinition def(28, 4, 7);
    Run(dlg, def, AllCodes(), [&](D& d) {
      EXPECT_EQ(SelectedText(d, D::IDC_FUNCTION), "Locks");
      EXPECT_TRUE(uitest::Checked(d, 592));
      EXPECT_FALSE(uitest::Enabled(d, 591));
      EXPECT_EQ(ComboTexts(d, 602), (std::vector<std::string>{"REC 2", "AUX", "No Dest"}));
      EXPECT_EQ(SelectedText(d, 602), "REC 2");
      EXPECT_EQ(SelectedText(d, 604), "AUX");
      // "No Dest" stores 65535.
      uitest::PickCombo(d, 604, "No Dest");
      uitest::Click(d, IDOK);
    });
    EXPECT_EQ(Of(def), (Triple{28, 4, 0xFFFF}));
  }
  {
    // A new On-Air Swap key: lists only, both on "No Dest"; A alone stores A.
    D dlg;
    dlg.SetDestinationTagSet(usable);
    // In contrast to Locks, this kind has no buttons to choose between forms, so 590 is hidden.
    // The second list is never touched, and the key stores -1 for it.
    CNX_ButtonDefinition def(0, 0, 0);
    Run(dlg, def, AllCodes(), [&](D& d) {
      uitest::PickCombo(d, D::IDC_FUNCTION, "On-Air Swap");
      EXPECT_FALSE(uitest::Visible(d, 590));
      EXPECT_EQ(SelectedText(d, 602), "No Dest");
      EXPECT_EQ(SelectedText(d, 604), "No Dest");
      uitest::PickCombo(d, 602, "REC 2");
      uitest::Click(d, IDOK);
    });
    EXPECT_EQ(Of(def), (Triple{27, 4, -1}));
  }
  {
    // Without code 28 a Locks key can only be "XY"; without a set the lists
    // hold "No Dest" only.
    D dlg;
    // No destination set is given to this dialog, unlike the two above. The lists are hidden but
    // can still be read, which is how the test sees that they hold just the one entry.
    CNX_ButtonDefinition def(9, 0, 0);
    Run(dlg, def, Allowed({0, 9}), [&](D& d) {
      EXPECT_TRUE(uitest::Checked(d, 590));
      EXPECT_FALSE(uitest::Enabled(d, 592));
      EXPECT_FALSE(uitest::Visible(d, 602));
      EXPECT_EQ(ComboTexts(d, 602), (std::vector<std::string>{"No Dest"}));
      uitest::Click(d, IDOK);
    });
    EXPECT_EQ(Of(def), (Triple{9, 0, 0}));
  }
}

TEST_F(EditButtonFunctionTest, SalvoKeys) {
  struct Case {
    Triple key;
    const char* shown;
    Triple stored;
  };
  // A new key takes the salvo whose name sorts first; a lost salvo shows
  // no selection and is kept.
  const Case cases[] = {{{0, 0, 0}, "Alpha", {4, 2, 0}}, {{4, 5, 0}, "Mid", {4, 5, 0}}, {{4, 9, 0}, "", {4, 9, 0}}};
  for (const Case& c : cases) {
    D dlg;
    CNX_ButtonDefinition def(c.key.code, c.key.arg1, c.key.arg2);
    Run(dlg, def, AllCodes(), [&](D& d) {
      // Only the new key needs the kind to be picked; the other two already open on Salvo through
      // code 4, and that path is to be tested too.
      if (c.key.code == 0) uitest::PickCombo(d, D::IDC_FUNCTION, "Salvo");
      EXPECT_EQ(ComboTexts(d, 200), (std::vector<std::string>{"Alpha", "Mid", "Zeta"}));
      EXPECT_EQ(SelectedText(d, 200), c.shown);
      EXPECT_TRUE(uitest::Enabled(d, 220));
      uitest::Click(d, IDOK);
    });
    EXPECT_EQ(Of(def), c.stored);
  }
  // Salvo, Source and back keeps the salvo chosen; OK on Source commits
  // the Source key only.
  D dlg;
  CNX_ButtonDefinition def(0, 0, 0);
  Run(dlg, def, AllCodes(), [&](D& d) {
    uitest::PickCombo(d, D::IDC_FUNCTION, "Salvo");
    uitest::PickCombo(d, 200, "Mid");
    uitest::PickCombo(d, D::IDC_FUNCTION, "Source");
    uitest::PickCombo(d, D::IDC_FUNCTION, "Salvo");
    EXPECT_EQ(SelectedText(d, 200), "Mid");
    uitest::PickCombo(d, D::IDC_FUNCTION, "Source");
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(Of(def), (Triple{1, 0, 0}));
}

TEST_F(EditButtonFunctionTest, ParametricKeysNameTheirRuleSet) {
  // The registration is static and so outlasts this test. A test that depends on the presence or
  // absence of the editor registers what it needs itself and does not rely on the order in which
  // tests run.
  CNX_EditButtonFuncWnd::RegisterParametricEditor(&CNX_ParametricButnEdit::Create);
  D dlg;
  CNX_Parametric rules;
  rules.SetName("Tally");
  dlg.SetParametric(&rules);
  CNX_ButtonDefinition def(0, 0, 0);
  Run(
      dlg, def, AllCodes(),
      [&](D& d) {
        uitest::PickCombo(d, D::IDC_FUNCTION, "Parametric");
        ASSERT_NE(d.GetEditor(), nullptr);
        EXPECT_STREQ(uitest::Text(d, 481), "Tally");
        // 20 characters are kept; a 21st cannot be typed.
        uitest::Retype(d, 481, "ABCDEFGHIJKLMNOPQRSTU");
        EXPECT_STREQ(d.GetRuleSet()->GetName(), "ABCDEFGHIJKLMNOPQRST");
        // A pasted tilde is refused and the name restored.
        uitest::Retype(d, 481, "Cam");
        d.GetDlgItem(481)->SetWindowText("Cam~1");
        EXPECT_STREQ(uitest::Text(d, 481), "Cam");
        EXPECT_STREQ(d.GetRuleSet()->GetName(), "Cam");
        // A name alone does not count as a configuration, so OK is refused with the second message
        // box and the dialog has to be cancelled.
        uitest::Click(d, IDOK);
        uitest::Click(d, IDCANCEL);
      },
      [](uitest::ModalScript& s) {
        s.MessageBoxContaining("Button name cannot contain ~, \\, or any non-printable ASCII characters.", IDOK);
        s.MessageBox("Parametric Button", "No configuration is defined for this parametric button.", IDOK);
      });
  CNX_Parametric out;
  // The edited name can be read back from the dialog even though it was ended with Cancel.
  dlg.GetParametric(&out);
  EXPECT_STREQ(out.GetName(), "Cam");
}

// The document's command list as the command editor keeps it.
class CommandEditorTest : public EditButtonFunctionTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, because the command editor works inside the same document
    // context as the other editors.
    EditButtonFunctionTest::SetUp();
    auto* pStart = new CNX_CommandString;
    pStart->SetText("Start");
    pStart->SetAsciiText("GO");
    commands.Add(pStart);
    auto* pStop = new CNX_CommandString;
    pStop->SetText("Stop");
    // The id equals the command's place in the list. A key with first argument 1 therefore opens
    // on "Stop", the command that holds hexadecimal text.
    pStop->SetCommandId(1);
    pStop->SetHexText("0A0D");
    commands.Add(pStop);
    // Both callbacks capture this fixture, while the access itself is held statically. It must
    // therefore be cleared in TearDown, before the list and the counter they point to are gone.
    CNX_EditCommandButton::SetCommandListAccess({[this] { return &commands; }, [this] { ++modified; }});
  }
  void TearDown() override {
    CNX_EditCommandButton::SetCommandListAccess({});
    EditButtonFunctionTest::TearDown();
  }
  CNX_CommandList commands;
  // Counts how often the editor reports a change of the document, which lets tests tell an edit
  // that marks the document from one that does not.
  int modified = 0;
};

TEST_F(CommandEditorTest, NamesAndTextsAreKeptWholeAndCheckedAndApplyAtOnce) {
  D dlg;
  // Opens on command 1, "Stop". Edits go straight into the document's list, so the test checks the
  // list after each step and not after OK.
  CNX_ButtonDefinition def(6, 1, 0);
  Run(
      dlg, def, AllCodes(),
      [&](D& d) {
        EXPECT_EQ(ComboTexts(d, 400), (std::vector<std::string>{"Start", "Stop"}));
        EXPECT_EQ(SelectedText(d, 400), "Stop");
        EXPECT_TRUE(uitest::Checked(d, 501));
        EXPECT_STREQ(uitest::Text(d, 470), "0A0D");
        // 60 hexadecimal digits are kept whole; a lowercase digit is refused.
        const std::string digits(60, 'F');
        uitest::Retype(d, 470, digits.c_str());
        EXPECT_STREQ(commands.GetCommand(1)->GetHexText(), digits.c_str());
        // Retype replaces the text while Type adds to it, so the refused letter arrives behind a
        // valid "0A" and the box must fall back to that text.
        uitest::Retype(d, 470, "0A");
        uitest::Type(d, 470, "a");
        EXPECT_STREQ(uitest::Text(d, 470), "0A");
        EXPECT_STREQ(commands.GetCommand(1)->GetHexText(), "0A");
        // A 20-character name is kept whole; a name of another command,
        // in other letters' case, is refused.
        uitest::Retype(d, 460, "ABCDEFGHIJKLMNOPQRST");
        // The name is taken over when its box loses the focus, so the test sends that notification
        // after each new name. "START" then collides with "Start" because case is ignored, and the
        // former name stays in the list.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(460, EN_KILLFOCUS), 0);
        EXPECT_STREQ(commands.GetCommand(1)->GetText(), "ABCDEFGHIJKLMNOPQRST");
        uitest::Retype(d, 460, "START");
        d.SendMessage(WM_COMMAND, MAKEWPARAM(460, EN_KILLFOCUS), 0);
        EXPECT_STREQ(commands.GetCommand(1)->GetText(), "ABCDEFGHIJKLMNOPQRST");
        uitest::Click(d, IDCANCEL);
      },
      [](uitest::ModalScript& s) {
        s.MessageBoxContaining("Command Invalid.  Hex Values Only. (1-9, A-F)", IDOK);
        s.MessageBoxContaining("That Command Name already exists.  Please use a unique name for this command.", IDOK);
      });
  // Cancel undoes only the key. The command edits stay in the document and have been reported as
  // changes.
  EXPECT_GT(modified, 0);
  EXPECT_EQ(Of(def), (Triple{6, 1, 0})) << "cancelled";
}

TEST_F(CommandEditorTest, AddDeleteAndPreformattedCommands) {
  D dlg;
  CNX_ButtonDefinition def(0, 0, 0);
  Run(
      dlg, def, AllCodes(),
      [&](D& d) {
        uitest::PickCombo(d, D::IDC_FUNCTION, "Command");
        // Two commands exist already, so the added one has number 2, which also appears in its
        // name, and is selected at once.
        uitest::Click(d, 410);
        EXPECT_EQ(SelectedText(d, 400), "New Command 2");
        // "Formatted", then Cancel: device 0, upper slot, no enhanced card.
        uitest::Click(d, 502);
        // Cancelling still leaves the command with a text, built from the dialog's default values.
        // It is complete: plain card 10A, device 0, slot value 80.
        EXPECT_STREQ(commands.GetCommand(2)->GetAsciiText(), "g:R,0,10A,0,2,80,0000");
        EXPECT_FALSE(uitest::Visible(d, 470));
        // Again: device 5, "Lower", enhanced; 128 is refused first.
        uitest::Click(d, 500);
        EXPECT_STREQ(commands.GetCommand(2)->GetAsciiText(), "");
        uitest::Click(d, 502);
        EXPECT_STREQ(commands.GetCommand(2)->GetAsciiText(), "g:R,0,10B,5,2,1000080,0000");
        // Deleting makes the key refer to command 0.
        uitest::Click(d, 420);
        EXPECT_EQ(commands.GetCount(), 2);
        EXPECT_EQ(SelectedText(d, 400), "Start");
        uitest::Click(d, IDOK);
      },
      [](uitest::ModalScript& s) {
        // The nested dialog opens twice, and the two entries answer it in turn: the first cancels,
        // the second tries 128, is refused with the message box below, and then enters 5.
        s.Dialog(CPreformattedCommandDialog::IDD, [](CDialog& p) { uitest::Click(p, IDCANCEL); });
        s.Dialog(CPreformattedCommandDialog::IDD, [](CDialog& p) {
          uitest::Retype(p, CPreformattedCommandDialog::IDC_DEVICE_ID, "128");
          uitest::Click(p, IDOK);
          uitest::Retype(p, CPreformattedCommandDialog::IDC_DEVICE_ID, "5");
          uitest::PickCombo(p, CPreformattedCommandDialog::IDC_SLOT, "Lower");
          uitest::Tick(p, CPreformattedCommandDialog::IDC_ENHANCED, true);
          uitest::Click(p, IDOK);
        });
        s.MessageBoxContaining("Please enter an integer between 0 and 127.", IDOK);
      });
  EXPECT_EQ(Of(def), (Triple{6, 0, 0}));
}

TEST_F(CommandEditorTest, AnEmptyListOffersOnlyAdd) {
  // The base set-up has filled the list, so it is emptied again before the dialog opens. The key
  // still refers to command 0, which does not exist at that moment.
  commands.DeleteAll();
  D dlg;
  CNX_ButtonDefinition def(6, 0, 0);
  Run(dlg, def, AllCodes(), [&](D& d) {
    EXPECT_TRUE(uitest::Enabled(d, 410));
    // With no command selected there is nothing to delete, rename or retype, so just the Add
    // button, 410, stays enabled. Adding brings the others back, as the Delete button shows.
    for (int id : {400, 420, 460, 500, 501, 502}) EXPECT_FALSE(uitest::Enabled(d, id)) << id;
    uitest::Click(d, 410);
    EXPECT_EQ(ComboTexts(d, 400), (std::vector<std::string>{"New Command 0"}));
    EXPECT_TRUE(uitest::Enabled(d, 420));
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(Of(def), (Triple{6, 0, 0}));
  EXPECT_EQ(modified, 0) << "adding does not mark the document";
}

TEST_F(EditButtonFunctionTest, HotSpotPropertiesShowTheValuesAndBoundTheCursorID) {
  struct Case {
    const char* cursor;
    bool accepted;
  };
  // Both ends of the range are covered: 100000 itself is accepted, one more is refused, and so is
  // a negative number.
  const Case cases[] = {{"100000", true}, {"100001", false}, {"-1", false}};
  for (const Case& c : cases) {
    HotSpotProp dlg;
    dlg.SetSelectable(1);
    dlg.SetToolTips(1);
    dlg.SetName("Key 4");
    dlg.SetCursorID(7);
    uitest::ModalScript script;
    script.Dialog(HotSpotProp::IDD, [&](CDialog& d) {
      EXPECT_TRUE(uitest::Checked(d, HotSpotProp::IDC_SELECTABLE));
      // The test never sets this property, so the box shows the default of a new dialog, while the
      // values set above must appear in their controls.
      EXPECT_FALSE(uitest::Checked(d, HotSpotProp::IDC_NOTIFY_EACH));
      EXPECT_STREQ(uitest::Text(d, HotSpotProp::IDC_NAME), "Key 4");
      EXPECT_STREQ(uitest::Text(d, HotSpotProp::IDC_CURSOR_ID), "7");
      uitest::Retype(d, HotSpotProp::IDC_CURSOR_ID, c.cursor);
      uitest::Click(d, IDOK);
      if (!c.accepted) {
        EXPECT_EQ(d.GetModalResult(), -1) << "stays open";
        uitest::Click(d, IDCANCEL);
      }
    });
    // The message box is scripted only where a refusal is expected, so the accepted value runs
    // with no answer prepared for one.
    if (!c.accepted) script.MessageBoxContaining("between 0 and 100000", IDOK);
    EXPECT_EQ(dlg.DoModal(), c.accepted ? IDOK : IDCANCEL) << c.cursor;
    if (c.accepted) {
      EXPECT_EQ(dlg.GetCursorID(), 100000);
    }
  }
}

// A damaged layout file hides the editors' controls; nothing breaks.
TEST_F(EditButtonFunctionTest, ADamagedLayoutFileHidesTheControls) {
  ini = testenv::MakeTempDir("layout") + "/damaged.ini";
  // Mixes several kinds of damage: a position that is no number, an empty size, a section header
  // without its closing bracket, a number too large for an int, stray bytes and an enormous helper
  // count.
  std::ofstream(ini) << "[EditSourcePositions]\nSourceSelectPos=abc\nSourceSelectSize=\n[EditPagePositions\n"
                        "NumPagesEditBoxPos=99999999999999999999,-5\n\x01\xff garbage\n[EditChopHelpers]\n"
                        "NumChopHelpers=2147483647\n";
  CNX_EditButtonFuncWnd::RegisterParametricEditor(&CNX_ParametricButnEdit::Create);
  D dlg;
  CNX_ButtonDefinition def(0, 0, 0);
  Run(dlg, def, AllCodes(), [&](D& d) {
    // The names are copied before the loop starts, so switching kinds cannot disturb the walk.
    // Every offered kind is visited, because each editor reads its own positions.
    for (const std::string& kind : ComboTexts(d, D::IDC_FUNCTION)) {
      uitest::PickCombo(d, D::IDC_FUNCTION, kind.c_str());
      for (CWnd* p = d.GetWindow(GW_CHILD); p; p = p->GetWindow(GW_HWNDNEXT)) {
        const int id = p->GetDlgCtrlID();
        // These belong to the dialog itself and stay visible whatever the layout file says; -1 is
        // the id shared by plain labels.
        if (id == D::IDC_FUNCTION || id == D::IDC_PROPERTIES || id == IDOK || id == IDCANCEL ||
            id == D::IDC_HELP_BUTTON || id == -1)
          continue;
        EXPECT_FALSE(p->IsWindowVisible()) << kind << " control " << id;
      }
    }
    uitest::Click(d, IDCANCEL);
  });
}

// The data folder's layout file is made from the shipped one once and then
// kept as it is.
TEST_F(EditButtonFunctionTest, TheLayoutFileIsSeededIntoTheDataFolderOnce) {
  const std::string data = testenv::MakeTempDir("buttons_data");
  // Redirects the data folder to an empty temporary one and names the folder of the shipped
  // layout. Both have to be set before the path is asked for, because that call does the copying.
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  setenv("VT_PROGRAM_DIR", BUTTONS_RESOURCES, 1);
  const CString path = D::GetEditButtonIniPath();
  // Searching backwards from position 0 can only match at the very start, so this tests whether
  // the path begins with the data folder.
  EXPECT_EQ(std::string(path.GetString()).rfind(data, 0), 0u) << path.GetString();
  CNX_IniFile seeded(path);
  EXPECT_EQ(seeded.GetInt("EditButtonFucntions", "MaxNumPages"), 10);
  // The changed value is the marker: the second call for the path must find the existing file and
  // leave it alone, or 12 would be back to 10. The section name is spelled as the layout file has
  // it and must not be corrected on one side only.
  seeded.WriteInt("EditButtonFucntions", "MaxNumPages", 12);
  EXPECT_EQ(CNX_IniFile(D::GetEditButtonIniPath()).GetInt("EditButtonFucntions", "MaxNumPages"), 12);
  // Removes the seeded file and both variables so that later tests in the same process do not see
  // this folder.
  std::remove(path.GetString());
  unsetenv("VT_PROGRAM_DIR");
  unsetenv("XDG_DATA_HOME");
}

TEST(PreformattedCommandTest, TextsAndTheirReading) {
  struct Case {
    int device;
    BOOL enhanced;
    int slot;
    const char* text;
  };
  const Case cases[] = {{0, FALSE, 0, "g:R,0,10A,0,2,80,0000"},
                        {5, TRUE, 1, "g:R,0,10B,5,2,1000080,0000"},
                        {127, FALSE, 1, "g:R,0,10A,7F,2,1000080,0000"}};
  for (const Case& c : cases) {
    EXPECT_STREQ(CPreformattedCommandDialog::Format(c.device, c.enhanced, c.slot), c.text);
    // Starting from -1 shows that Parse really writes every output, since a value it left alone
    // would fail the comparison.
    int device = -1, slot = -1;
    BOOL enhanced = -1;
    EXPECT_TRUE(CPreformattedCommandDialog::Parse(c.text, device, enhanced, slot));
    EXPECT_EQ(device, c.device);
    EXPECT_EQ(enhanced, c.enhanced);
    EXPECT_EQ(slot, c.slot);
  }
  int device = -1, slot = -1;
  BOOL enhanced = -1;
  // A text of another form is refused, and the device is set to 0 and not left at -1.
  EXPECT_FALSE(CPreformattedCommandDialog::Parse("GO", device, enhanced, slot));
  EXPECT_EQ(device, 0);
}

TEST_F(EditButtonFunctionTest, AlarmKeysNameTheirListAndConfigureIt) {
  D dlg;
  CNX_ButtonDefinition def(0, 0, 0);
  Run(
      dlg, def, AllCodes(),
      [&](D& d) {
        uitest::PickCombo(d, D::IDC_FUNCTION, "Source Alarm");
        EXPECT_TRUE(uitest::Visible(d, 510));
        // A source alarm needs only a source, so the destination list, 700, is hidden and the
        // first source is preselected.
        EXPECT_FALSE(uitest::Visible(d, 700));
        EXPECT_EQ(Selection(d, 510), 0);
        EXPECT_STREQ(uitest::Text(d, 480), "New Alarm");
        // A 20-character name is kept whole; a backslash is undone.
        uitest::Retype(d, 480, "ABCDEFGHIJKLMNOPQRST");
        EXPECT_STREQ(d.GetAlarmInfoList()->GetName(), "ABCDEFGHIJKLMNOPQRST");
        // Sets a valid name before the backslash is typed. The refused key must then restore both
        // the box and the working list to "Studio".
        uitest::Retype(d, 480, "Studio");
        uitest::Type(d, 480, "\\");
        EXPECT_STREQ(uitest::Text(d, 480), "Studio");
        EXPECT_STREQ(d.GetAlarmInfoList()->GetName(), "Studio");
        uitest::PickCombo(d, 510, 3);
        // Cancelling the alarm editing dialog leaves the list as it was.
        uitest::Click(d, 230);
        EXPECT_EQ(d.GetAlarmInfoList()->GetEntryCount(), 0);
        EXPECT_STREQ(d.GetAlarmInfoList()->GetName(), "Studio");
        uitest::Click(d, IDCANCEL);
      },
      [](uitest::ModalScript& s) {
        s.MessageBoxContaining("Button name cannot contain ~, \\, or any non-printable ASCII characters.", IDOK);
        // Accepts whichever modal window comes next, here the alarm editing dialog, and ends it
        // directly. Its caption shows that the kind and the current name are passed on.
        s.Any([](ModalInfo& info) {
          EXPECT_STREQ(info.caption, "Edit Source Alarm: Studio");
          info.end(IDCANCEL);
        });
      });
  EXPECT_EQ(Of(def), (Triple{0, 0, 0})) << "cancelled";
}

TEST_F(EditButtonFunctionTest, WithoutARegisteredParametricEditorCode33HasNone) {
  // Another test may already have registered an editor, and that would still be in force, so it is
  // removed explicitly.
  CNX_EditButtonFuncWnd::RegisterParametricEditor(nullptr);
  D dlg;
  CNX_ButtonDefinition def(33, 0, 0);
  Run(
      dlg, def, AllCodes(),
      [&](D& d) {
        EXPECT_EQ(SelectedText(d, D::IDC_FUNCTION), "Parametric");
        // The kind can still be selected, just without controls of its own. The dialog has to cope
        // with the null editor, also in OK, which is refused for want of a configuration.
        EXPECT_EQ(d.GetEditor(), nullptr);
        uitest::Click(d, IDOK);
        uitest::Click(d, IDCANCEL);
      },
      [](uitest::ModalScript& s) {
        s.MessageBox("Parametric Button", "No configuration is defined for this parametric button.", IDOK);
      });
}

// Every editor the shipped layout places lies inside the "Properties" box
// and no two of its controls overlap; a picture of each.
TEST_F(EditButtonFunctionTest, TheShippedLayoutPlacesEveryEditorInsideTheBox) {
  const char* kinds[] = {"Source", "Destination", "Crosspoint", "Category", "Function Button", "Panel Status",
                         "Page",   "Alarm",       "Source Alarm", "Destination Alarm", "Breakaway\\Follow",
                         "Chop",   "On-Air Swap", "Locks", "Salvo", "Parametric", "Command"};
  CNX_EditButtonFuncWnd::RegisterParametricEditor(&CNX_ParametricButnEdit::Create);
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    D dlg;
    dlg.SetPageCount(2);
    CNX_ButtonDefinition def(0, 0, 0);
    Run(dlg, def, AllCodes(), [&](D& d) {
      uitest::PickCombo(d, D::IDC_FUNCTION, kind);
      uitest::Drain();
      CRect box;
      // Window rectangles are in screen coordinates for the box and for the controls alike, so
      // they can be compared without conversion.
      d.GetDlgItem(D::IDC_PROPERTIES)->GetWindowRect(&box);
      std::vector<CRect> placed;
      for (CWnd* p = d.GetWindow(GW_CHILD); p; p = p->GetWindow(GW_HWNDNEXT)) {
        const int id = p->GetDlgCtrlID();
        // Leaves out hidden controls, the dialog's own ones and the editor window itself, which
        // lies over the controls it manages and would overlap them all.
        if (!p->IsWindowVisible() || id == D::IDC_PROPERTIES || id == D::IDC_FUNCTION || id == IDOK ||
            id == IDCANCEL || id == D::IDC_HELP_BUTTON || id == static_cast<int>(CNX_EditButtonFuncWnd::kEditorID))
          continue;
        CRect rc;
        p->GetWindowRect(&rc);
        if (rc.bottom <= box.top) continue;  // the dialog's own label above the box
        EXPECT_TRUE(rc.left >= box.left && rc.top >= box.top && rc.right <= box.right && rc.bottom <= box.bottom)
            << "control " << id << " outside the box";
        // A group box holds the controls it frames.
        if (id == 100 || id == 110) continue;
        for (const CRect& other : placed) {
          CRect overlap;
          // IntersectRect returns false when the common area is empty, so controls that merely
          // touch at an edge are accepted.
          EXPECT_FALSE(overlap.IntersectRect(&rc, &other))
              << "control " << id << " at " << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom
              << " overlaps " << other.left << "," << other.top << "," << other.right << "," << other.bottom;
        }
        placed.push_back(rc);
      }
      // Guards against a false pass: if the layout hid every control of an editor, the checks
      // above would have nothing to complain about.
      EXPECT_FALSE(placed.empty());
      const std::string name = std::string("EditButtonFunction_") + kind + ".png";
      std::string file;
      // Kind names can hold spaces and a backslash, so both become underscores: "Breakaway\Follow"
      // gives EditButtonFunction_Breakaway_Follow.png.
      for (char ch : name) file += (ch == ' ' || ch == '\\') ? '_' : ch;
      EXPECT_TRUE(uitest::Screenshot(d, testenv::ArtifactPath(file).c_str()));
      uitest::Click(d, IDCANCEL);
    });
  }
}

}  // namespace
