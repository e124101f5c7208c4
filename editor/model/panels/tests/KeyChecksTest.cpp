// The key checks of the ABA and XY-family panels: the records each rule
// adds, their exact texts, and the results without an error list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/link/NX_ErrorList.h"
#include "editor/model/panels/HardPanelButtonValidator.h"
#include "editor/model/panels/NX_2RUABAPanel.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_ABAPanelError.h"
#include "editor/model/panels/NX_XYPanelError.h"
#include "editor/model/panels/PanelButtonValidator.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/base/support/NX_EditorContextFixture.h"

namespace {

using Texts = std::vector<std::string>;

// Reads the records in list order, so comparing the result also checks the order in which the
// rules ran. A text that does not fit the buffer with its terminator would come back empty, so 255
// characters is the longest these tests can compare.
Texts TextsOf(const CNX_ErrorList& errors) {
  Texts texts;
  for (int i = 0; i < errors.GetCount(); ++i) {
    char buffer[256] = {};
    errors.GetAt(i)->GetErrorText(buffer, sizeof buffer);
    texts.emplace_back(buffer);
  }
  return texts;
}

// Holds the document the rules check against. With 20 sources and 12 destinations the last valid
// indexes are 19 and 11, so the cases use 20 and 12 as the first values out of range. Salvo 7 is
// the one salvo that exists: a key {4, 7, 0} passes and {4, 8, 0} does not.
class KeyCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.SetLogicalCounts(20, 12);
    ctx.AddLocalSalvo(7, "Salvo 7");
  }

  // An ABA panel of the model with every key empty but a Take key on fixed key 2.
  static void ClearAba(CNX_ABAPanel& p) {
    for (int i = 0; i < CNX_ABAPanel::kFixedKeys; ++i) p.SetFixedKeyDefinition(i, {0, 0, 0});
    for (int i = 0; i < CNX_ABAPanel::kMaxCategoryKeys; ++i) p.SetKeyDefinition(i, {0, 0, 0});
    for (int w = 0; w < CNX_ABAPanel::kMaxWindows; ++w) {
      p.SetPairedKeyDefinition(w, 0, {0, 0, 0});
      p.SetPairedKeyDefinition(w, 1, {0, 0, 0});
    }
    // Keeps the rule that demands a Take key satisfied, so a case reports just what it arranges
    // itself. Texts count keys from 1, which is why this key appears as "Auxiliary key 3" when a
    // case adds a second Take key.
    p.SetFixedKeyDefinition(2, {7, 0, 0});
  }

  // An XY panel of the model with every key empty.
  static void ClearXY(CXYControlPanel& p, int nModel) {
    p.ChangePanelModel(nModel);
    // Banks 0, 1 and 2 are the auxiliary, destination and source keys of the error texts. The loop
    // clears kKeyCount entries in each, also those beyond the keys the model has.
    for (int b = 0; b <= 2; ++b) {
      for (int i = 0; i < CControlPanel::kKeyCount; ++i) p.SetButtonFunction(b, i, {0, 0, 0});
    }
  }

  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope{ctx};
};

// Each case starts from a panel that passes, changes a few keys and compares both the result and
// the exact records. Some rules return FALSE without adding a record, so an empty list does not
// mean the check passed.
TEST_F(KeyCheckTest, AbaRulesAndTheirTexts) {
  struct Case {
    const char* name;
    int model;
    // The major version is in the high byte and the minor in the low byte: 268 is 1 * 256 + 12,
    // version 1.12, and 267 is the last value below it. Zero means the firmware was never learned,
    // and the firmware rules then do not fail.
    int firmware;
    void (*arrange)(CNX_ABAPanel&);
    BOOL result;
    Texts texts;
  };
  const Case cases[] = {
      {"only a Take key", 35, 0, [](CNX_ABAPanel&) {}, TRUE, {}},
      {"no Take key", 35, 0, [](CNX_ABAPanel& p) { p.SetFixedKeyDefinition(2, {0, 0, 0}); }, FALSE,
       {"You must have a Take key."}},
      {"two Take keys", 35, 0, [](CNX_ABAPanel& p) { p.SetKeyDefinition(5, {7, 0, 0}); }, FALSE,
       {"Auxiliary key 3 is a Take button. You can have only one.",
        "Category key 6 is a Take button. You can have only one."}},
      {"two Lock and two Shift keys, in rule order", 35, 0,
       [](CNX_ABAPanel& p) {
         // The Shift and Lock keys are mixed on purpose. The records come out by rule, Lock before
         // Shift, and within a rule the auxiliary keys come before the category keys, whatever the
         // order in which the keys were set.
         p.SetKeyDefinition(1, {11, 0, 0});
         p.SetKeyDefinition(2, {9, 0, 0});
         p.SetKeyDefinition(3, {11, 0, 0});
         p.SetFixedKeyDefinition(0, {9, 0, 0});
       },
       FALSE,
       {"Auxiliary key 1 is a Lock button. You can have only one.",
        "Category key 3 is a Lock button. You can have only one.",
        "Category key 2 is a Shift button. You can have only one.",
        "Category key 4 is a Shift button. You can have only one."}},
      {"crosspoint beyond the database at both ends", 35, 0,
       [](CNX_ABAPanel& p) { p.SetKeyDefinition(0, {3, 12, 20}); }, FALSE,
       {"Category key 1 has an out of range Destination index.", "Category key 1 has an out of range Source index."}},
      {"source, destination and salvo out of range", 35, 0,
       [](CNX_ABAPanel& p) {
         // The functions keep their index in different arguments: code 17 has its source in the
         // second, code 2 its destination and code 4 its salvo in the first. The last key names
         // the existing salvo 7 and adds no record.
         p.SetKeyDefinition(0, {17, 0, 20});
         p.SetKeyDefinition(1, {2, 12, 0});
         p.SetKeyDefinition(2, {4, 8, 0});
         p.SetKeyDefinition(3, {4, 7, 0});
       },
       FALSE,
       {"Category key 1 has an out of range Source index.", "Category key 2 has an out of range Destination index.",
        "Category key 3 has an out of range Salvo index."}},
      {"Swap key: fails without a record", 35, 0, [](CNX_ABAPanel& p) { p.SetKeyDefinition(4, {27, 0, 1}); }, FALSE,
       {}},
      {"command string beyond the list: fails without a record", 35, 0,
       [](CNX_ABAPanel& p) { p.SetKeyDefinition(4, {6, 0, 0}); }, FALSE, {}},
      {"Page key of a page the panel has not", 35, 0, [](CNX_ABAPanel& p) { p.SetKeyDefinition(6, {26, 9, 0}); },
       FALSE, {"Category key 7 has an invalid Page ID."}},
      {"Page key of page 0", 35, 0, [](CNX_ABAPanel& p) { p.SetKeyDefinition(6, {26, 0, 0}); }, TRUE, {}},
      {"2RU salvo key before firmware 1.12", 37, 267, [](CNX_ABAPanel& p) { p.SetKeyDefinition(40, {4, 7, 0}); },
       FALSE, {"Index key 5 is a Salvo button. This feature requires firmware version 1.12."}},
      {"2RU salvo key, firmware never learned", 37, 0, [](CNX_ABAPanel& p) { p.SetKeyDefinition(40, {4, 7, 0}); },
       TRUE, {}},
      {"2RU salvo key at firmware 1.12", 37, 268, [](CNX_ABAPanel& p) { p.SetKeyDefinition(40, {4, 7, 0}); }, TRUE,
       {}},
      {"every firmware rule, in order", 35, 2,
       [](CNX_ABAPanel& p) {
         // The keys stand in the reverse of the rule order, so the records run from category key 4
         // down to key 1. Firmware 2 is not zero, so it counts as known, and it is far below 268.
         p.SetKeyDefinition(0, {25, 0, 0});
         p.SetKeyDefinition(1, {24, 0, 0});
         p.SetKeyDefinition(2, {26, 0, 0});
         p.SetKeyDefinition(3, {4, 7, 0});
       },
       FALSE,
       {"Category key 4 is a Salvo button. This feature requires firmware version 1.12.",
        "Category key 3 is a Page button. This feature requires firmware version 1.12.",
        "Category key 2 is a Scroll Up button. This feature requires firmware version 1.12.",
        "Category key 1 is a Scroll Down button. This feature requires firmware version 1.12."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CNX_2RUABAPanel two;
    CNX_ABAPanel one;
    // Model 37 is tested on the 2RU class and the other models on the plain one. The reference
    // keeps the real object, so overridden methods of the 2RU panel still run.
    CNX_ABAPanel& p = c.model == 37 ? static_cast<CNX_ABAPanel&>(two) : one;
    p.ChangePanelModel(c.model);
    // Makes sure the panel took the model; otherwise the case would check the rules of a different
    // one.
    ASSERT_EQ(p.GetPanelModel(), c.model);
    ClearAba(p);
    p.SetFirmwareVersion(c.firmware);
    c.arrange(p);
    CNX_ErrorList errors;
    EXPECT_EQ(p.CheckConfiguration(errors), c.result);
    EXPECT_EQ(TextsOf(errors), c.texts);
    // Repeats the check over all pages and then with a validator that has no error list. Both must
    // give the same result, so the result may not depend on whether a record can be added.
    CNX_ErrorList all;
    EXPECT_EQ(p.CheckAllPages(all), c.result);
    CPanelButtonValidator quiet;
    EXPECT_EQ(quiet.ValidateAbaPanel(&p), c.result);
  }
}

// Covers how a key number maps to a group. Category keys are numbers 0 to 35 and index keys start
// at 36, so key 47 is found as group 2, key 11.
TEST_F(KeyCheckTest, AbaGroupsPageKeysAndDestinationCount) {
  CNX_2RUABAPanel p;
  p.ChangePanelModel(38);
  ClearAba(p);
  p.SetKeyDefinition(35, {2, 3, 0});
  p.SetKeyDefinition(47, {2, 4, 0});
  p.SetKeyDefinition(10, {26, 0, 0});
  // Page keys are counted across groups: this one is a window key and the one before it a category
  // key, which makes two.
  p.SetPairedKeyDefinition(1, 1, {26, 0, 0});
  EXPECT_EQ(CPanelButtonValidator::CountPageButtons(&p), 2);
  // The two Page keys alone are not enough for the panel to use pages. The firmware must also be
  // at least 1.12, so the answer changes between 267 and 268.
  p.SetFirmwareVersion(267);
  EXPECT_FALSE(p.UsesPages());
  p.SetFirmwareVersion(268);
  EXPECT_TRUE(p.UsesPages());

  CPanelButtonValidator v;
  EXPECT_TRUE(v.ValidateAbaPanel(&p));
  EXPECT_EQ(v.GetDestinationKeyCount(), 2);
  int g = 0;
  int n = 0;
  ASSERT_TRUE(CPanelButtonValidator::FindKeyWithFunction(&p, 2, 0, 0, g, n));
  EXPECT_EQ(g, 1);
  EXPECT_EQ(n, 35);
  // The search starts at the given group and key and goes on into the later groups. Starting at
  // category key 36, one past the last, it finds the index key; starting past that one it fails
  // and sets both outputs to -1.
  ASSERT_TRUE(CPanelButtonValidator::FindKeyWithFunction(&p, 2, 1, 36, g, n));
  EXPECT_EQ(g, 2);
  EXPECT_EQ(n, 11);
  EXPECT_FALSE(CPanelButtonValidator::FindKeyWithFunction(&p, 2, 2, 12, g, n));
  EXPECT_EQ(g, -1);
  EXPECT_EQ(n, -1);

  // A model outside the family has no groups: no Take key.
  EXPECT_EQ(CPanelButtonValidator::GetGroupCount(40), 0);
  CXYControlPanel xy;
  CNX_ErrorList errors;
  // The qualified call runs the base class's own check, not the XY rules. It passes and adds
  // nothing to the list.
  EXPECT_TRUE(xy.CControlPanel::CheckConfiguration(errors));
  EXPECT_EQ(errors.GetCount(), 0);
}

// A record is built from its kind, the key's group and the key's index counted from 0. The same
// kind number can mean different things in the two classes: 24 has no text for an ABA panel but is
// the Destination Status rule for an XY panel.
TEST_F(KeyCheckTest, RecordTextsAndBuffers) {
  struct Case {
    // Keeps its own copy of the text, because the record that supplied it is a temporary that is
    // gone once the table is built.
    CString text;
    const char* expected;
  };
  const Case cases[] = {
      {CNX_ABAPanelError(4, 1, 2).GetText(), "Category key 3 is a Take button. You can have only one."},
      {CNX_ABAPanelError(1, 3, 0).GetText(), "Window key 1 is a Lock button. You must also have a Destination"},
      {CNX_ABAPanelError(23, -1, -1).GetText(), "You must have a Take key."},
      {CNX_ABAPanelError(16, 9, -1).GetText(), "Unkown key is a Scroll Down button. You can have only one."},
      {CNX_ABAPanelError().GetText(), "Unkown Error"},
      {CNX_ABAPanelError(24, 0, 0).GetText(), "Unkown Error"},
      {CNX_XYPanelError(3, 2, 4).GetText(), "Source key 5 is a Source button. You must also have a Destination."},
      {CNX_XYPanelError(15, 0, 1).GetText(),
       "Auxiliary key 2 is a Lock button. You can't have a Lock button on a Dual-Bus panel"},
      {CNX_XYPanelError(24, 1, 0).GetText(),
       "Destination key 1 is a Destination Status button. You must also have a Destination"},
      {CNX_XYPanelError(12, 5, 0).GetText(), "Unkown key 1 has an out of range Source index."},
      {CNX_XYPanelError(27, 0, 0).GetText(), "Panel does not have an enabled level.  Needs at least one enabled level."},
      {CNX_XYPanelError(18, 0, 0).GetText(),
       "When panel has pages, each page requires a \"Page Up\" or \"Page Down\" button (or both)."},
      {CNX_XYPanelError(23, 0, 0).GetText(),
       "Shift exists on the panel, but not on this page.  Add one to this page for Salvo and Command buttons."},
      {CNX_XYPanelError(26, 0, 0).GetText(),
       "Some Pages are not reachable.  Make sure Page Ups and Page Downs are properly placed."},
      {CNX_XYPanelError().GetText(), "Unkown Error"},
      {CNX_XYPanelError(28, 0, 0).GetText(), "Unkown Error"},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.text, c.expected);

  // A buffer of exactly the text's length receives an empty text; one more
  // byte receives the text.
  const CNX_ABAPanelError aba(4, 1, 2);
  const CNX_XYPanelError xy(27, 0, 0);
  // The casts give both pointers the base type; a braced list in a range-for needs one common
  // element type.
  for (const CNX_Error* pError : {static_cast<const CNX_Error*>(&aba), static_cast<const CNX_Error*>(&xy)}) {
    char full[256] = {};
    pError->GetErrorText(full, sizeof full);
    const int n = static_cast<int>(std::string(full).size());
    // Filled with 'x' so that the empty text expected below must have been written by the call.
    // For a text of n characters, size n leaves no room for the terminator and gives an empty text
    // instead of a shortened one; n + 1 gives all of it.
    std::vector<char> buffer(static_cast<std::size_t>(n) + 1, 'x');
    pError->GetErrorText(buffer.data(), n);
    EXPECT_STREQ(buffer.data(), "");
    pError->GetErrorText(buffer.data(), n + 1);
    EXPECT_STREQ(buffer.data(), full);
  }
}

// An XY panel starts with all keys empty, so most cases first add a Destination key to keep the
// rules about a missing destination quiet. As with the ABA rules, a check can fail without adding
// a record.
TEST_F(KeyCheckTest, XYRulesAndTheirRecords) {
  struct Case {
    const char* name;
    int model;
    void (*arrange)(CXYControlPanel&);
    BOOL result;
    Texts texts;
  };
  const Case cases[] = {
      {"a destination and a source", 1,
       [](CXYControlPanel& p) {
         p.SetButtonFunction(1, 0, {2, 0, 0});
         p.SetButtonFunction(2, 0, {1, 0, 3});
       },
       TRUE, {}},
      {"a Source key without any destination", 1, [](CXYControlPanel& p) { p.SetButtonFunction(2, 4, {1, 0, 3}); },
       FALSE, {"Source key 5 is a Source button. You must also have a Destination."}},
      {"Lock and Protect without a destination", 6,
       [](CXYControlPanel& p) {
         p.SetButtonFunction(0, 1, {9, 0, 0});
         p.SetButtonFunction(2, 2, {10, 0, 0});
       },
       FALSE,
       {"Auxiliary key 2 is a Lock button. You must also have a Destination",
        "Source key 3 is a Protect button. You must also have a Destination."}},
      {"no valid level", 1,
       [](CXYControlPanel& p) {
         // Clears the levels but leaves a Destination key in place, so the missing level is the
         // one thing reported.
         p.GetValidLevelFlags()->SetValue(0);
         p.SetButtonFunction(1, 0, {2, 0, 0});
       },
       FALSE, {"Panel does not have an enabled level.  Needs at least one enabled level."}},
      {"crosspoint beyond the database at both ends", 1,
       [](CXYControlPanel& p) {
         p.SetButtonFunction(1, 0, {2, 0, 0});
         // Destination 40 is beyond 12 and source 50 beyond 20. One key therefore adds two
         // records, the destination's first.
         p.SetButtonFunction(2, 6, {3, 40, 50});
       },
       FALSE,
       {"Source key 7 has an out of range Destination index.", "Source key 7 has an out of range Source index."}},
      {"unavailable functions fail without a record", 1,
       [](CXYControlPanel& p) {
         p.SetButtonFunction(1, 0, {2, 0, 0});
         p.SetButtonFunction(2, 1, {16, 0, 0});
       },
       FALSE, {}},
      {"a key beyond the model's keys is not checked", 10,
       [](CXYControlPanel& p) {
         p.SetButtonFunction(1, 0, {2, 0, 0});
         // Uses function code 16, which fails the case above. Here it has no effect, because index
         // 16 lies past the source keys that model 10 has.
         p.SetButtonFunction(2, 16, {16, 0, 0});
       },
       TRUE, {}},
      {"dual-bus model with Lock, Protect and Take", 7,
       [](CXYControlPanel& p) {
         // The Destination key rules out a missing destination as the cause, so the three records
         // come from the dual-bus rules alone.
         p.SetButtonFunction(1, 0, {2, 0, 0});
         p.SetButtonFunction(0, 0, {9, 0, 0});
         p.SetButtonFunction(0, 1, {10, 0, 0});
         p.SetButtonFunction(2, 3, {7, 0, 0});
       },
       FALSE,
       {"Auxiliary key 1 is a Lock button. You can't have a Lock button on a Dual-Bus panel",
        "Auxiliary key 2 is a Protect button. You can't have a Protect button on a Dual-Bus panel",
        "Source key 4 is a Take button. You can't have a Take button on a Dual-Bus panel"}},
      {"two Take and two Follow keys", 1,
       [](CXYControlPanel& p) {
         // The order of these calls does not matter. The Take records come before the Follow
         // records, and each pair runs through the auxiliary, destination and source keys in that
         // order.
         p.SetButtonFunction(1, 0, {2, 0, 0});
         p.SetButtonFunction(2, 9, {15, 0, 0});
         p.SetButtonFunction(0, 0, {7, 0, 0});
         p.SetButtonFunction(2, 8, {7, 0, 0});
         p.SetButtonFunction(1, 3, {15, 0, 0});
       },
       FALSE,
       {"Auxiliary key 1 is a Take button. You can have only one.",
        "Source key 9 is a Take button. You can have only one.",
        "Destination key 4 is a Follow button. You can have only one.",
        "Source key 10 is a Follow button. You can have only one."}},
      {"CQX model: a crosspoint stands for the destination", 51,
       [](CXYControlPanel& p) {
         // The Lock key accepts the crosspoint key as its destination and adds no record, but the
         // Source key still asks for a real Destination key.
         p.SetButtonFunction(2, 0, {3, 0, 0});
         p.SetButtonFunction(0, 0, {9, 0, 0});
         p.SetButtonFunction(2, 1, {1, 0, 0});
       },
       FALSE, {"Source key 2 is a Source button. You must also have a Destination."}},
      {"IDE model without pages: status keys need their ends", 56,
       [](CXYControlPanel& p) {
         // The two Page Up keys are set after the status keys, yet they are reported first,
         // because the rule for duplicates runs before the rules for status keys.
         p.SetButtonFunction(2, 0, {36, 0, 0});
         p.SetButtonFunction(2, 1, {37, 0, 0});
         p.SetButtonFunction(2, 2, {34, 0, 0});
         p.SetButtonFunction(2, 3, {34, 0, 0});
       },
       FALSE,
       {"Source key 3 is a Page Up button. You can have only one.",
        "Source key 4 is a Page Up button. You can have only one.",
        "Source key 1 is a Destination Status button. You must also have a Destination",
        "Source key 2 is a Source Status button. You must also have a Source"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CXYControlPanel p;
    ClearXY(p, c.model);
    c.arrange(p);
    CNX_ErrorList errors;
    EXPECT_EQ(p.CheckConfiguration(errors), c.result);
    EXPECT_EQ(TextsOf(errors), c.texts);
    CHardPanelButtonValidator quiet;
    EXPECT_EQ(quiet.ValidateHardPanel(&p), c.result);
  }
}

// An LCD page whose source keys hold the codes given.
PanelLCDPageObject PageWith(std::initializer_list<int> codes) {
  PanelLCDPageObject page;
  for (int code : codes) {
    PanelLCDPageButton button;
    button.SetAssignment(code, 0, 0);
    page.sourceKeys.push_back(button);
  }
  return page;
}

// Goes through three ways to move between pages: too few page keys, Page Down on every page, and
// one page key among the auxiliary keys.
TEST_F(KeyCheckTest, IdePagesMustReachEachOther) {
  CXYControlPanel p;
  ClearXY(p, 56);
  p.SetButtonFunction(1, 0, {2, 0, 0});
  p.GetLCDPages().AddPage(PageWith({35, 2}));
  // This page and the next have no page key. The rule that asks for one still adds a single record
  // for the panel, not one per page.
  p.GetLCDPages().AddPage(PageWith({2}));
  p.GetLCDPages().AddPage(PageWith({2}));
  CNX_ErrorList errors;
  EXPECT_FALSE(p.CheckConfiguration(errors));
  EXPECT_EQ(TextsOf(errors), (Texts{"When panel has pages, each page requires a \"Page Up\" or \"Page Down\" button (or "
                                    "both).",
                                    "Some Pages are not reachable.  Make sure Page Ups and Page Downs are properly "
                                    "placed."}));
  ASSERT_EQ(errors.GetCount(), 2);
  const auto* pRecord = dynamic_cast<const CNX_XYPanelError*>(errors.GetAt(1));
  ASSERT_NE(pRecord, nullptr);
  EXPECT_EQ(pRecord->GetKind(), 26);
  // A rule about the whole panel has no key to point at, so its record holds bank 0 and index 0.
  EXPECT_EQ(pRecord->GetKeyBank(), 0);
  EXPECT_EQ(pRecord->GetKeyIndex(), 0);

  // Page Down on every page: a round trip reaches them all.
  for (int i = 1; i < 3; ++i) p.GetLCDPages().GetPage(i)->sourceKeys[0].SetAssignment(35, 0, 0);
  // The panel's own source bank needs the Page Down key as well as the stored pages, since the
  // check also looks at the keys the panel holds now.
  p.SetButtonFunction(2, 5, {35, 0, 0});
  // Removes the records of the earlier check, so the list compared next holds just the new ones.
  errors.DeleteAll();
  EXPECT_TRUE(p.CheckConfiguration(errors));
  EXPECT_EQ(TextsOf(errors), Texts{});

  // A Page Up or Down key among the auxiliary keys reaches every page.
  for (int i = 0; i < 3; ++i) p.GetLCDPages().GetPage(i)->sourceKeys[0].SetAssignment(0, 0, 0);
  p.SetButtonFunction(2, 5, {0, 0, 0});
  // Auxiliary keys stay the same when the page changes, so one page key here is enough even though
  // the pages have none of their own.
  p.SetButtonFunction(0, 1, {34, 0, 0});
  errors.DeleteAll();
  EXPECT_TRUE(p.CheckConfiguration(errors));

  // Page 0 has a Page Down key, page 1 no page key and page 2 a Page Up key. Going down from 0
  // reaches 1 but stops there, so 2 is out of reach. Going up, 2 reaches 1, but 0 cannot leave its
  // page at all. A page always reaches itself, as 1 does in the first check.
  const int states[] = {CHardPanelButtonValidator::kPageDownKey, CHardPanelButtonValidator::kNoPageKey,
                        CHardPanelButtonValidator::kPageUpKey};
  using V = CHardPanelButtonValidator;
  EXPECT_TRUE(V::IsPageReachable(1, 1, 3, states, V::kGoingDown));
  EXPECT_TRUE(V::IsPageReachable(0, 1, 3, states, V::kGoingDown));
  EXPECT_FALSE(V::IsPageReachable(0, 2, 3, states, V::kGoingDown));
  EXPECT_TRUE(V::IsPageReachable(2, 1, 3, states, V::kGoingUp));
  EXPECT_FALSE(V::IsPageReachable(0, 2, 3, states, V::kGoingUp));
}

TEST_F(KeyCheckTest, IdePagesShiftAndStatusKeys) {
  CXYControlPanel p;
  ClearXY(p, 53);
  p.SetButtonFunction(0, 0, {35, 0, 0});  // Page Down on an auxiliary key
  // The salvo key is what makes a Shift key necessary on the panel's current keys. The Shift key
  // (code 11) is on a stored page, so it exists on the panel but not among these keys. The Page
  // Down key above keeps the rules about reaching pages quiet.
  p.SetButtonFunction(2, 0, {4, 7, 0});   // a salvo key
  p.SetButtonFunction(2, 1, {36, 0, 0});  // Destination Status
  p.GetLCDPages().AddPage(PageWith({11}));
  p.GetLCDPages().AddPage(PageWith({1}));
  CNX_ErrorList errors;
  EXPECT_FALSE(p.CheckConfiguration(errors));
  EXPECT_EQ(TextsOf(errors),
            (Texts{"Shift exists on the panel, but not on this page.  Add one to this page for Salvo and Command "
                   "buttons.",
                   "Source key 2 is a Destination Status button. You must also have a Destination"}));
}

TEST_F(KeyCheckTest, CheckAllPagesStopsAtTheFirstFailingPage) {
  CXYControlPanel p;
  ClearXY(p, 53);
  p.SetButtonFunction(0, 0, {35, 0, 0});
  p.SetButtonFunction(1, 0, {2, 0, 0});
  p.GetLCDPages().AddPage(PageWith({1, 0, 0, 0}));
  // The first two keys are valid Source keys, so the repeated function sits at indexes 2 and 3 and
  // is reported as source keys 3 and 4.
  p.GetLCDPages().AddPage(PageWith({1, 1, 13, 13}));  // two Panel Status keys
  p.GetLCDPages().AddPage(PageWith({7, 7, 0, 0}));    // two Take keys: never reached
  CNX_ErrorList errors;
  EXPECT_FALSE(p.CheckAllPages(errors));
  EXPECT_EQ(TextsOf(errors), (Texts{"Source key 3 is a Panel Status button. You can have only one.",
                                    "Source key 4 is a Panel Status button. You can have only one."}));
  // The check puts each page's keys into the source bank in turn. Index 2 is empty on page 0 and a
  // Panel Status key on page 1, so an empty key here proves that the bank was restored although
  // the check stopped early.
  EXPECT_EQ(p.GetButtonFunction(2, 2), (ButtonFunctionTriple{0, 0, 0}));  // page 0's keys are back
}

}  // namespace
