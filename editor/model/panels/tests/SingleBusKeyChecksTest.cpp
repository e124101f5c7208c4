// The key checks of the 16x1 SBA and 12x2 panels: the records each rule
// adds, in order, with their exact texts, and the same verdicts without an
// error list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/link/NX_ErrorList.h"
#include "editor/model/panels/HDPanelButtonValidator.h"
#include "editor/model/panels/NX_16x1SBA.h"
#include "editor/model/panels/NX_HD12x2Panel.h"
#include "editor/model/panels/NX_HDPanelError.h"
#include "editor/model/panels/NX_SBAPanelError.h"
#include "editor/model/panels/SBAPanelButtonValidator.h"
#include "editor/base/support/NX_EditorContextFixture.h"

namespace {

using Texts = std::vector<std::string>;

// Arranges keys on a 16x1 SBA or 12x2 panel, runs its key check and compares the verdict and the
// error records with a list of exact texts. Each case takes a fresh panel, changes some keys
// through SetKey and is then checked by CheckConfiguration, CheckAllPages and a validator without
// an error list, which must agree on the verdict. The limits for sources, destinations, levels and
// salvos come from the editor context that the fixture sets up. Banks and keys count from 0 in the
// code but from 1 in the texts, and the order of the records is part of what is checked.
Texts ErrorTextsOf(const CNX_ErrorList& errors) {
  Texts texts;
  for (int i = 0; i < errors.GetCount(); ++i) {
    char buffer[256] = {};
    errors.GetAt(i)->GetErrorText(buffer, sizeof buffer);
    texts.emplace_back(buffer);
  }
  return texts;
}

void SetKey(CNX_16x1SBA& p, int nBank, int nKey, int nCode, int nArg1, int nArg2) {
  p.SetButtonDefinition(nBank, nKey, CNX_ButtonDefinition(nCode, nArg1, nArg2));
}
void SetKey(CNX_HD12x2Panel& p, int nBank, int nKey, int nCode, int nArg1, int nArg2) {
  p.SetButtonDefinition(nBank, nKey, CNX_ButtonDefinition(nCode, nArg1, nArg2));
}

// Both SetKey overloads must stand above this template. The call depends on the panel type, and
// lookup by argument type would not find functions in this unnamed namespace.
template <class Panel>
void ClearKeys(Panel& p, int nBanks) {
  for (int b = 0; b < nBanks; ++b) {
    // Code 0 is the empty function. The key count is asked for each bank, because banks differ in
    // length.
    for (int k = 0; k < Panel::GetBankKeyCount(b); ++k) SetKey(p, b, k, 0, 0, 0);
  }
}

class SingleBusKeyCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Eight levels make bits 0 to 7 of a breakaway mask valid, so masks such as 0xFF00 or 0x100
    // hold no usable level.
    ctx.SetLevels({"V", "A1", "A2", "A3", "A4", "A5", "A6", "A7"}, 0xFF);
    // Valid sources are 0 to 19 and destinations 0 to 11, so 20 and 12 are the first values out of
    // range in the cases below.
    ctx.SetLogicalCounts(20, 12);
    // Salvo 7 is the one salvo defined here, so a key with salvo 7 passes and one with salvo 8
    // does not.
    ctx.AddLocalSalvo(7, "Salvo 7");
  }

  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope{ctx};
};

TEST_F(SingleBusKeyCheckTest, SbaRulesAndTheirTexts) {
  struct Case {
    const char* name;
    // Default keys can satisfy a rule by themselves, for example as the source and destination a
    // Take key needs. Cases about a missing partner therefore start from an empty panel.
    bool cleared;  // every key None before the arrangement
    std::function<void(CNX_16x1SBA&)> arrange;
    BOOL result;
    Texts texts;
  };
  const Case cases[] = {
      {"the default panel", false, [](CNX_16x1SBA&) {}, TRUE, {}},
      {"a second Take key", false,
       [](CNX_16x1SBA& p) {
         // Each of the two Take keys gets its own record, in the order of the banks.
         SetKey(p, 0, 0, 7, 0, 0);
         SetKey(p, 1, 4, 7, 0, 0);
       },
       FALSE,
       {"Auxiliary key 1 is a Take button. You can have only one.",
        "Source key 5 is a Take button. You can have only one."}},
      {"two Take keys without crosspoint or Source/Destination pair", true,
       [](CNX_16x1SBA& p) {
         // Rules run one after another over the whole panel: both records about the missing
         // partner come before both records about having only one.
         SetKey(p, 1, 0, 7, 0, 0);
         SetKey(p, 1, 4, 7, 0, 0);
       },
       FALSE,
       {"Source key 1 is a Take button. You must also have a Source and Destination, or a Crosspoint.",
        "Source key 5 is a Take button. You must also have a Source and Destination, or a Crosspoint.",
        "Source key 1 is a Take button. You can have only one.",
        "Source key 5 is a Take button. You can have only one."}},
      {"a Take key with a crosspoint key", true,
       [](CNX_16x1SBA& p) {
         SetKey(p, 1, 0, 7, 0, 0);
         // For a crosspoint, code 3, the first argument is the destination and the second the
         // source. This one key does the work of a Source and Destination pair.
         SetKey(p, 1, 1, 3, 2, 3);
       },
       TRUE, {}},
      {"a breakaway key holding only levels 8-15", false,
       [](CNX_16x1SBA& p) { SetKey(p, 0, 3, 14, 0xFF00, 0); }, FALSE,
       {"Breakaway key 2 has no assigned level."}},
      {"a crosspoint out of range at both ends", false, [](CNX_16x1SBA& p) { SetKey(p, 1, 2, 3, 12, 20); }, FALSE,
       {"Source key 3 has an out of range Destination index.", "Source key 3 has an out of range Source index."}},
      {"destination, salvo and source kinds out of range", false,
       [](CNX_16x1SBA& p) {
         // Bank 2 is set first but reported last, as the range check goes through the banks in
         // order. Source key 2 holds the known salvo 7 and gets no record.
         SetKey(p, 2, 0, 2, 12, 0);
         SetKey(p, 1, 0, 4, 8, 0);
         SetKey(p, 1, 1, 4, 7, 0);
         SetKey(p, 1, 2, 19, 0, 20);
       },
       FALSE,
       {"Source key 1 has an out of range Salvo index.", "Source key 3 has an out of range Source index.",
        "Destination key 1 has an out of range Destination index."}},
      {"functions the panel has not, and a command string beyond the list: no record", false,
       [](CNX_16x1SBA& p) {
         // The verdict is FALSE although the list stays empty, so an empty error list does not
         // prove that a panel passed.
         SetKey(p, 1, 0, 16, 0, 0);
         SetKey(p, 1, 1, 6, 0, 0);
         SetKey(p, 1, 2, 28, 0, 1);
       },
       FALSE, {}},
      {"a Follow key with one breakaway key", true,
       [](CNX_16x1SBA& p) {
         SetKey(p, 0, 0, 15, 0, 0);
         SetKey(p, 0, 2, 14, 1, 0);
       },
       FALSE, {"Auxiliary key 1 is a Follow button. You must also have 2 BreakAways."}},
      {"a Follow key with three breakaway keys", true,
       [](CNX_16x1SBA& p) {
         // Three keys share two different masks, 1, 1 and 2, and are still refused: the rule
         // counts breakaway keys, not distinct levels, and wants exactly two.
         SetKey(p, 0, 0, 15, 0, 0);
         SetKey(p, 0, 1, 14, 1, 0);
         SetKey(p, 0, 2, 14, 1, 0);
         SetKey(p, 0, 3, 14, 2, 0);
       },
       FALSE, {"Auxiliary key 1 is a Follow button. You must also have 2 BreakAways."}},
      {"a Follow key with two breakaway keys", true,
       [](CNX_16x1SBA& p) {
         SetKey(p, 0, 0, 15, 0, 0);
         SetKey(p, 0, 2, 14, 1, 0);
         SetKey(p, 0, 3, 14, 2, 0);
       },
       TRUE, {}},
      {"Lock, Protect and Source keys without a Destination key (a crosspoint does not do)", true,
       [](CNX_16x1SBA& p) {
         // The Protect key comes first on the panel, yet the Lock record comes first in the list,
         // because the Lock rule runs before the Protect rule.
         SetKey(p, 0, 0, 10, 0, 0);
         SetKey(p, 0, 1, 9, 0, 0);
         SetKey(p, 1, 0, 1, 0, 0);
         SetKey(p, 1, 1, 3, 0, 1);
       },
       FALSE,
       {"Auxiliary key 2 is a Lock button. You must also have a Destination",
        "Auxiliary key 1 is a Protect button. You must also have a Destination",
        "Source key 1 is a Source button. You must also have a Destination"}},
      {"Shift, Clear, Panel Status and Panel Enable keys twice, in rule order", true,
       [](CNX_16x1SBA& p) {
         // The rules about a missing partner come first, Shift before Clear. The rules that allow
         // only one key follow in the order Panel Enable, Shift, Clear, Panel Status.
         SetKey(p, 0, 0, 11, 0, 0);
         SetKey(p, 0, 1, 11, 0, 0);
         SetKey(p, 1, 0, 12, 0, 0);
         SetKey(p, 1, 1, 12, 0, 0);
         SetKey(p, 1, 2, 13, 0, 0);
         SetKey(p, 1, 3, 13, 0, 0);
         // The two Panel Enable keys lie in different banks, so the limit of one holds for the
         // whole panel and not for each bank.
         SetKey(p, 1, 4, 8, 0, 0);
         SetKey(p, 2, 0, 8, 0, 0);
       },
       FALSE,
       {"Auxiliary key 1 is a Shift button. You must also have a Salvo or CommandString.",
        "Auxiliary key 2 is a Shift button. You must also have a Salvo or CommandString.",
        "Source key 1 is a Clear button. You must also have a Take.",
        "Source key 2 is a Clear button. You must also have a Take.",
        "Source key 5 is a Panel Enable button. You can have only one.",
        "Destination key 1 is a Panel Enable button. You can have only one.",
        "Auxiliary key 1 is a Shift button. You can have only one.",
        "Auxiliary key 2 is a Shift button. You can have only one.",
        "Source key 1 is a Clear button. You can have only one.",
        "Source key 2 is a Clear button. You can have only one.",
        "Source key 3 is a Panel Status button. You can have only one.",
        "Source key 4 is a Panel Status button. You can have only one."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CNX_16x1SBA p;
    if (c.cleared) ClearKeys(p, 3);
    c.arrange(p);
    CNX_ErrorList errors;
    EXPECT_EQ(p.CheckConfiguration(errors), c.result);
    EXPECT_EQ(ErrorTextsOf(errors), c.texts);
    // A second, empty list, so that its count can be compared with the first one.
    CNX_ErrorList all;
    EXPECT_EQ(p.CheckAllPages(all), c.result);
    EXPECT_EQ(all.GetCount(), errors.GetCount());
    // The validator used directly has no list to fill and must reach the same verdict.
    CSBAPanelButtonValidator quiet;
    EXPECT_EQ(quiet.ValidateSBAPanel(&p), c.result);
  }
}

TEST_F(SingleBusKeyCheckTest, SbaWithoutTheEngineLinkEveryTargetIsOutOfRange) {
  // Without counts even index 0 is out of range, so each key that names a source or destination
  // must be reported.
  ctx.SetLogicalCounts(0, 0, FALSE);
  CNX_16x1SBA p;
  // The last source key becomes a crosspoint and so gives two records. With the 15 other source
  // keys and the one destination key this makes 15 + 2 + 1 = 18.
  SetKey(p, 1, 15, 3, 0, 0);
  CNX_ErrorList errors;
  EXPECT_FALSE(p.CheckConfiguration(errors));
  // Stops the test on a wrong count, since record 17 is read below.
  ASSERT_EQ(errors.GetCount(), 18);
  Texts expected;
  for (int k = 1; k <= 15; ++k) expected.push_back("Source key " + std::to_string(k) + " has an out of range Source index.");
  expected.push_back("Source key 16 has an out of range Destination index.");
  expected.push_back("Source key 16 has an out of range Source index.");
  expected.push_back("Destination key 1 has an out of range Destination index.");
  EXPECT_EQ(ErrorTextsOf(errors), expected);
  const auto* pLast = dynamic_cast<const CNX_SBAPanelError*>(errors.GetAt(17));
  ASSERT_NE(pLast, nullptr);
  // Type 17 is the destination range error, here for the first key of bank 2.
  EXPECT_EQ(pLast->GetErrorType(), 17);
  EXPECT_EQ(pLast->GetBank(), 2);
  EXPECT_EQ(pLast->GetKeyIndex(), 0);
}

// The search starts at a given bank and key and goes on through the later banks, so a caller finds
// the next match by asking again from one key further on.
TEST_F(SingleBusKeyCheckTest, SbaFindsEveryKeyOfAFunctionFromWhereItIsAsked) {
  CNX_16x1SBA p;
  ClearKeys(p, 3);
  SetKey(p, 0, 3, 7, 0, 0);
  SetKey(p, 1, 15, 7, 0, 0);
  SetKey(p, 2, 0, 7, 0, 0);
  int b = 0, k = 0;
  ASSERT_TRUE(CSBAPanelButtonValidator::FindKeyWithFunction(&p, 7, 0, 0, b, k));
  // Bank and key are packed into one number for the check: 115 is bank 1, key 15.
  EXPECT_EQ(b * 100 + k, 3);
  ASSERT_TRUE(CSBAPanelButtonValidator::FindKeyWithFunction(&p, 7, 0, 4, b, k));
  EXPECT_EQ(b * 100 + k, 115);
  // Key 16 is one past the end of bank 1. The search must move on to bank 2 instead of failing.
  ASSERT_TRUE(CSBAPanelButtonValidator::FindKeyWithFunction(&p, 7, 1, 16, b, k));
  EXPECT_EQ(b * 100 + k, 200);
  EXPECT_FALSE(CSBAPanelButtonValidator::FindKeyWithFunction(&p, 7, 2, 1, b, k));
  // When nothing is found both outputs become -1, so the last match does not stay in them.
  EXPECT_EQ(b, -1);
  EXPECT_EQ(k, -1);
}

TEST_F(SingleBusKeyCheckTest, HDRulesAndTheirTexts) {
  struct Case {
    const char* name;
    std::function<void(CNX_HD12x2Panel&)> arrange;
    BOOL result;
    Texts texts;
  };
  // In this panel's records a crosspoint that is wrong at both ends is reported only for its
  // destination, while the SBA panel gives a record for each end.
  const Case cases[] = {
      {"the default panel", [](CNX_HD12x2Panel&) {}, TRUE, {}},
      {"two Take keys on crosspoint keys 3 and 15",
       [](CNX_HD12x2Panel& p) {
         // Bank 1 is laid out as two rows of 12. Index 3 is key 4 of the top row, and index 15 is
         // 15 - 12 = 3, key 4 of the bottom row.
         SetKey(p, 1, 3, 7, 0, 0);
         SetKey(p, 1, 15, 7, 0, 0);
       },
       FALSE,
       {"Crosspoint key 4 at top row is a Take button. You can have only one.",
        "Crosspoint key 4 at bottom row is a Take button. You can have only one."}},
      {"Dual Locks naming a destination no key holds", [](CNX_HD12x2Panel& p) { SetKey(p, 0, 1, 28, 5, 1); }, FALSE,
       {"Auxiliary key 2 is a Dual Locks button. It has destination(s) are not in used."}},
      {"Dual Locks: a Joy-Stick Crosspoint key does not hold the destination",
       [](CNX_HD12x2Panel& p) {
         // A dual key names two destinations, here 5 and 1, and other keys must hold both.
         // Destination 1 is already on a default key, so 5 decides the result in this case and the
         // next.
         SetKey(p, 0, 1, 28, 5, 1);
         SetKey(p, 1, 0, 18, 5, 0);
       },
       FALSE, {"Auxiliary key 2 is a Dual Locks button. It has destination(s) are not in used."}},
      {"Dual Locks: a Status-Only Crosspoint key holds it",
       [](CNX_HD12x2Panel& p) {
         SetKey(p, 0, 1, 28, 5, 1);
         SetKey(p, 1, 0, 20, 5, 0);
       },
       TRUE, {}},
      {"Swap and Dual Protects keys",
       [](CNX_HD12x2Panel& p) {
         // One unused destination is enough, in either argument: 6 is the second one of the Swap
         // key and 7 the first one of the Dual Protects key.
         SetKey(p, 1, 4, 27, 0, 6);
         SetKey(p, 1, 16, 29, 7, 0);
       },
       FALSE,
       {"Crosspoint key 5 at top row is a Swap button. It has destination(s) are not in used.",
        "Crosspoint key 5 at bottom row is a Dual Protects button. It has destination(s) are not in used."}},
      // Both rules fail: the unused destination's record, not the range's.
      {"a Swap key with an out-of-range destination no key holds: one record, the unused one",
       [](CNX_HD12x2Panel& p) { SetKey(p, 0, 0, 27, 0, 40); }, FALSE,
       {"Auxiliary key 1 is a Swap button. It has destination(s) are not in used."}},
      {"Dual Locks and Dual Protects keys with an out-of-range destination no key holds",
       [](CNX_HD12x2Panel& p) {
         // Both 40 and 12 lie beyond destination 11, but the record about unused destinations
         // takes the place of the range record.
         SetKey(p, 0, 0, 28, 40, 0);
         SetKey(p, 0, 1, 29, 0, 12);
       },
       FALSE,
       {"Auxiliary key 1 is a Dual Locks button. It has destination(s) are not in used.",
        "Auxiliary key 2 is a Dual Protects button. It has destination(s) are not in used."}},
      {"a Swap key whose out-of-range destination a key holds: the range record",
       [](CNX_HD12x2Panel& p) {
         SetKey(p, 0, 0, 27, 0, 40);
         // Now a key holds destination 40, so the Swap key passes the rule on use and gets the
         // range record. The key holding 40 is out of range too and gets its own.
         SetKey(p, 1, 0, 2, 40, 0);
       },
       FALSE,
       {"Auxiliary key 1 has an out of range Destination index.",
        "Crosspoint key 1 at top row has an out of range Destination index."}},
      {"a crosspoint out of range at both ends: one record, its destination",
       [](CNX_HD12x2Panel& p) { SetKey(p, 1, 12, 3, 12, 20); }, FALSE,
       {"Crosspoint key 1 at bottom row has an out of range Destination index."}},
      {"a crosspoint with only its source out of range", [](CNX_HD12x2Panel& p) { SetKey(p, 1, 11, 3, 0, 20); }, FALSE,
       {"Crosspoint key 12 at top row has an out of range Source index."}},
      {"a Lock key with crosspoint keys only passes", [](CNX_HD12x2Panel& p) { SetKey(p, 0, 0, 9, 0, 0); }, TRUE, {}},
      {"a Lock key without Destination or Crosspoint keys",
       [](CNX_HD12x2Panel& p) {
         // Default crosspoint keys are enough for a Lock key on this panel, so they must go before
         // the rule can fail.
         ClearKeys(p, 2);
         SetKey(p, 0, 0, 9, 0, 0);
         // A Joy-Stick Crosspoint key, code 18, does not count as the crosspoint that a Lock key
         // needs.
         SetKey(p, 1, 0, 18, 0, 0);
       },
       FALSE, {"Auxiliary key 1 is a Lock button. You must also have a Destination"}},
      {"a breakaway key without a valid level of 0-7", [](CNX_HD12x2Panel& p) { SetKey(p, 0, 2, 14, 0x100, 0); },
       FALSE, {"Breakaway key 1 has no assigned level."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CNX_HD12x2Panel p;
    c.arrange(p);
    CNX_ErrorList errors;
    EXPECT_EQ(p.CheckConfiguration(errors), c.result);
    EXPECT_EQ(ErrorTextsOf(errors), c.texts);
    CNX_ErrorList all;
    // Only the verdict of the all-pages check is compared here, not its number of records.
    EXPECT_EQ(p.CheckAllPages(all), c.result);
    CHDPanelButtonValidator quiet;
    EXPECT_EQ(quiet.ValidateHDPanel(&p), c.result);
  }
}

// Makes the records directly, without a panel, to reach banks, keys and types that no arrangement
// above produces.
TEST_F(SingleBusKeyCheckTest, RecordTextsOfEveryBankAndTheirLimits) {
  struct Case {
    int type, bank, index;
    const char* sba;
    const char* hd;
  };
  // A breakaway key's number is its index less one, so index 3 is Breakaway key 2. For the 12x2
  // panel index 23 is 23 - 12 = 11, key 12 of the bottom row. Type 20 has a text only there, while
  // 0 and 23 have none in either class.
  const Case cases[] = {
      {19, 0, 3, "Breakaway key 2 has no assigned level.", "Breakaway key 2 has no assigned level."},
      {9, 0, 1, "Auxiliary key 2 is a Panel Enable button. You can have only one.",
       "Auxiliary key 2 is a Panel Enable button. You can have only one."},
      {16, 1, 23, "Source key 24 has an out of range Source index.",
       "Crosspoint key 12 at bottom row has an out of range Source index."},
      {17, 2, 0, "Destination key 1 has an out of range Destination index.",
       "Unkown key 1 has an out of range Destination index."},
      {18, 5, 2, "Unkown key 3 has an out of range Salvo index.", "Unkown key 3 has an out of range Salvo index."},
      {20, 1, 0, "Unkown Error", "Crosspoint key 1 at top row is a Swap button. It has destination(s) are not in used."},
      {0, 1, 0, "Unkown Error", "Unkown Error"},
      {23, 1, 0, "Unkown Error", "Unkown Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sba);
    const CNX_SBAPanelError sba(c.type, c.bank, c.index);
    const CNX_HDPanelError hd(c.type, c.bank, c.index);
    EXPECT_EQ(std::string(sba.GetText()), c.sba);
    EXPECT_EQ(std::string(hd.GetText()), c.hd);
  }
  // A buffer the text does not fit gets an empty text; one that fits it
  // with its zero gets it whole.
  const CNX_SBAPanelError record(8, 1, 4);
  // The text has 53 characters. A size of 53 leaves no room for the closing zero and gives an
  // empty text, while 54 is just enough.
  const std::string text = "Source key 5 is a Take button. You can have only one.";
  char buffer[64];
  // Filled with a letter so that the empty text can come only from the call, not from a zero
  // already in the buffer.
  std::fill(std::begin(buffer), std::end(buffer), 'x');
  record.GetErrorText(buffer, static_cast<int>(text.size()));
  EXPECT_STREQ(buffer, "");
  record.GetErrorText(buffer, static_cast<int>(text.size()) + 1);
  EXPECT_EQ(std::string(buffer), text);
}

}  // namespace
