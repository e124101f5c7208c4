/*
 * Checks parametric rules, the ordered sets that hold them and the manager that holds the sets. A
 * rule records in a bit mask which of its fields are in use. A set tells monitoring, blink and
 * control rules apart through an operator lookup, for which a small table serves here; the rules
 * of one sort can be copied out, edited and merged back into place. Rule IDs need care: copying a
 * set, or loading it through the manager, numbers the rules afresh, while a set loaded alone keeps
 * its IDs. The storage tests rely on exact record sizes and positions.
 */
#include "editor/model/alarms/NX_Parametric.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "editor/model/alarms/NX_NumOperatorLookup.h"
#include "editor/model/alarms/NX_ParametricInfo.h"
#include "editor/model/alarms/NX_ParametricManager.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

// Conditions 10-19 are read operators, 20-29 write, 30-39 blink; others
// are unknown.
class OperatorTable : public CNX_NumOperatorLookup {
 public:
  // Leaves nType untouched for an unknown condition, so a caller must go by the return value.
  // Otherwise the tens digit gives the sort: 20 / 10 - 1 = 1, control.
  bool FindNumOperator(int nCondition, int& nType) const override {
    if (nCondition < 10 || nCondition > 39) return false;
    nType = nCondition / 10 - 1;
    return true;
  }
};

constexpr int kMonitor = 10, kControl = 20, kBlink = 30, kUnknown = 99;

// Returns a bare pointer that the set takes over in AddRule; its ID is given there.
CNX_ParametricInfo* Rule(int nCondition, int nValue) {
  auto* rule = new CNX_ParametricInfo;
  rule->SetCondition(nCondition);
  rule->SetValue(nValue);
  return rule;
}

// The rules as "condition/value" in list order.
std::vector<std::string> Rules(const CNX_Parametric& set) {
  std::vector<std::string> out;
  for (int i = 0; i < set.GetRuleCount(); ++i) {
    const CNX_ParametricInfo* p = set.GetRule(i);
    out.push_back(std::to_string(p->GetCondition()) + "/" + std::to_string(p->GetValue()));
  }
  return out;
}

// Kept apart from Rules() so that a test can show IDs changing while order and content stay the
// same.
std::vector<int> RuleIds(const CNX_Parametric& set) {
  std::vector<int> ids;
  for (int i = 0; i < set.GetRuleCount(); ++i) ids.push_back(set.GetRule(i)->GetID());
  return ids;
}

TEST(ParametricInfo, MasksFromSettersAndRecords) {
  CNX_ParametricInfo rule;
  EXPECT_EQ(rule.GetFieldMask(), 0);
  // Level and matrix exclude each other: setting one resets the other to -1 and clears its bit, so
  // the mask goes from 0x0100 to 0x0080 and back.
  rule.SetLevel(2);
  rule.SetMatrix(4);
  EXPECT_EQ(rule.GetLevel(), -1);
  EXPECT_EQ(rule.GetFieldMask(), 0x0080);
  rule.SetLevel(1);
  EXPECT_EQ(rule.GetMatrix(), -1);
  EXPECT_EQ(rule.GetFieldMask(), 0x0100);
  rule.SetInput(3);
  // Output 0 is a real choice, so it sets bit 0x0400, and it drops the input with its bit 0x0200.
  // With the level that makes 0x0500; only -1 clears the output.
  rule.SetOutput(0);  // "PGM1"
  EXPECT_EQ(rule.GetInput(), -1);
  EXPECT_EQ(rule.GetFieldMask(), 0x0500);
  rule.SetOutput(-1);
  EXPECT_EQ(rule.GetFieldMask(), 0x0100);
  rule.SetValidArgument('s');
  EXPECT_TRUE(rule.HasValidArgument());
  rule.SetValidArgument(0);
  EXPECT_FALSE(rule.HasValidArgument());

  // From a record the mask is worked out anew: the field at position n sets bit n, the letter when
  // it isn't 0, the numbers when they aren't -1. 's' at 0, 3 at 8 and 2 at 9 give 0x0301, and a
  // reserved 0 at 11 adds 0x0800. A default record thus has 0x0800 where a fresh rule has 0. The
  // setters' exclusions don't apply, as the full 0x0FFF shows.
  struct Case {
    const char* what;
    ParametricRuleRecord record;
    unsigned short mask;
  } cases[] = {
      {"letter, input, level, reserved -1", {'s', {}, -1, -1, -1, -1, -1, -1, -1, 3, 2, -1, -1}, 0x0301},
      {"reserved 0 counts as set", {'s', {}, -1, -1, -1, -1, -1, -1, -1, 3, 2, -1, 0}, 0x0B01},
      {"default record", ParametricRuleRecord(), 0x0800},
      {"every field", {'x', {}, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0x0FFF},
  };
  for (const Case& c : cases) {
    CNX_ParametricInfo fromRecord(c.record);
    EXPECT_EQ(fromRecord.GetFieldMask(), c.mask) << c.what;
    CNX_ParametricInfo set;
    set.SetFromRecord(c.record);
    EXPECT_EQ(set.GetFieldMask(), c.mask) << c.what;
  }
}

TEST(ParametricInfo, StoredForm) {
  CNX_ParametricInfo rule;
  rule.SetID(3);
  rule.SetValidArgument('d');
  rule.SetCommand(0x10);
  rule.SetOutput(4);
  rule.SetParameterId(7);
  // This mask doesn't fit the fields set above, so the round trip shows that neither storing nor
  // loading works it out anew.
  rule.SetFieldMask(0xF0F0);  // stored as held
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { rule.Serialize(ar); });
  // 2 for the schema, 4 for the ID, 1 for the letter, eleven numbers of 4, 2 for the mask and 4
  // for the parameter ID. The offsets in the next test build on this size.
  ASSERT_EQ(bytes.size(), 57u);
  EXPECT_EQ(stored_test::HexBytes(bytes, 100),
            "01 00 03 00 00 00 64 10 00 00 00 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF "
            "FF FF FF FF FF FF FF FF FF FF FF FF 04 00 00 00 00 00 00 00 F0 F0 07 00 00 00");
  CNX_ParametricInfo back;
  LoadFromBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); }, TRUE);
  EXPECT_TRUE(back == rule);
}

// A rule of another schema is no damage: it keeps its values, and the
// rules after it and the set's end are read where they are.
TEST(Parametric, ARuleOfAnotherSchemaIsPassedOverAndTheRestRead) {
  CNX_Parametric set;
  set.SetName("P");
  set.AddRule(Rule(kControl, 1));
  set.AddRule(Rule(kControl, 2));
  set.AddRule(Rule(kBlink, 3));
  StoredBytes bytes = StoreToBytes([&](CArchive& ar) {
    set.Serialize(ar);
    // A marker behind the set: it reads back correctly only if the load ends exactly at the set's
    // last byte.
    ar << WORD(0xBEEF);
  });
  // schema, id, name length, "P", rule count, then the first rule.
  const std::size_t second = 2 + 4 + 4 + 1 + 4 + 57;
  // Confirms that offset 72 is the low schema byte of the second rule before it is changed; a new
  // field in the record would shift it.
  ASSERT_EQ(bytes[second], 0x01);
  bytes[second] = 0x02;
  const CNX_ParametricInfo untouched;
  const std::string kept =
      std::to_string(untouched.GetCondition()) + "/" + std::to_string(untouched.GetValue());
  CNX_Parametric loaded;
  WORD trailer = 0;
  // The load is strict, yet a foreign schema on a rule must not throw. Its 57 bytes are skipped,
  // so the rule keeps the values of a fresh one and still holds its place in the list.
  EXPECT_NO_THROW(LoadFromBytes(
      bytes,
      [&](CArchive& ar) {
        loaded.Serialize(ar);
        ar >> trailer;
      },
      TRUE));
  EXPECT_EQ(Rules(loaded), (std::vector<std::string>{"20/1", kept, "30/3"}));
  EXPECT_EQ(trailer, 0xBEEF);
  // A rule cut short is still the end of the file.
  bytes.resize(second + 20);
  CNX_Parametric cut;
  EXPECT_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { cut.Serialize(ar); }, TRUE), CArchiveException);
}

TEST(Parametric, CopiesRenumberRules) {
  CNX_Parametric set;
  EXPECT_EQ(std::string(set.GetName()), "New Param");
  for (int id : {5, 2, 9}) {
    CNX_ParametricInfo rule;
    rule.SetID(id);
    rule.SetValue(id);
    // With 1 as second argument the copy keeps the rule's own ID, which is how the set gets the
    // unordered 5, 2, 9.
    set.AddRuleCopy(rule, 1);
  }
  EXPECT_EQ(RuleIds(set), (std::vector<int>{5, 2, 9}));
  CNX_Parametric copy(set);
  EXPECT_EQ(RuleIds(copy), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Rules(copy), Rules(set));

  set.SetName("abcdefghijklmnopqrstuvwxy");
  EXPECT_EQ(std::string(set.GetName()), "abcdefghijklmnopqrst");
  EXPECT_EQ(set.GetRule(-1), nullptr);
  EXPECT_EQ(set.GetRule(3), nullptr);
  // A fresh rule's ID matches none in the set, so nothing is updated.
  EXPECT_EQ(set.UpdateRule(CNX_ParametricInfo()), -1);
}

// A merge removes the held rules of one sort and puts the edited ones in their place; the other
// rules keep their order. Monitoring goes before the first blink or control rule, blink before the
// first control rule, and without such a rule they go to the end. So 5 as blink lands between 10/3
// and 20/1, and monitoring goes after 99/7, since an unknown condition marks no boundary. An empty
// edited set simply deletes that sort.
TEST(Parametric, MergesKeepTheSortOrder) {
  const OperatorTable defs;
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> held;    // condition, value
    std::vector<std::pair<int, int>> edited;
    int sort;  // 0 monitor, 1 control, 2 blink
    std::vector<std::string> expected;
  } cases[] = {
      {"monitoring before control and blink", {{kControl, 1}, {kBlink, 2}}, {{kMonitor, 3}, {kMonitor, 4}}, 0,
       {"10/3", "10/4", "20/1", "30/2"}},
      {"blink before control", {{kMonitor, 3}, {kControl, 1}}, {{kBlink, 5}}, 2, {"10/3", "30/5", "20/1"}},
      {"after a rule of no sort", {{kUnknown, 7}}, {{kMonitor, 3}}, 0, {"99/7", "10/3"}},
      {"old monitoring rules go", {{kMonitor, 8}, {kMonitor, 9}}, {{kMonitor, 3}}, 0, {"10/3"}},
      {"empty edited control set", {{kMonitor, 3}, {kControl, 1}, {kControl, 2}}, {}, 1, {"10/3"}},
      {"rule of no sort stays in place", {{kMonitor, 3}, {kUnknown, 7}, {kControl, 1}}, {{kControl, 6}}, 1,
       {"10/3", "99/7", "20/6"}},
      {"into an empty set", {}, {{kBlink, 5}}, 2, {"30/5"}},
  };
  for (const Case& c : cases) {
    CNX_Parametric set, edited;
    for (auto [cond, value] : c.held) set.AddRule(Rule(cond, value));
    for (auto [cond, value] : c.edited) edited.AddRule(Rule(cond, value));
    switch (c.sort) {
      case 0: set.MergeMonitorRules(edited, defs); break;
      case 1: set.MergeControlRules(edited, defs); break;
      default: set.MergeBlinkRules(edited, defs); break;
    }
    EXPECT_EQ(Rules(set), c.expected) << c.what;
  }

  // Extracting one sort into a working set.
  CNX_Parametric set;
  set.SetName("Keys");
  for (auto [cond, value] : std::vector<std::pair<int, int>>{{kMonitor, 1}, {kUnknown, 2}, {kBlink, 3}, {kControl, 4},
                                                             {kControl, 5}})
    set.AddRule(Rule(cond, value));
  // The rule with the unknown condition belongs to no sort and reaches none of these sets. Copies
  // are numbered from 0, and the set's name goes with them.
  CNX_Parametric control, monitor, blink;
  set.CopyControlRules(control, defs);
  set.CopyMonitorRules(monitor, defs);
  set.CopyBlinkRules(blink, defs);
  EXPECT_EQ(Rules(control), (std::vector<std::string>{"20/4", "20/5"}));
  EXPECT_EQ(RuleIds(control), (std::vector<int>{0, 1}));
  EXPECT_EQ(Rules(monitor), (std::vector<std::string>{"10/1"}));
  EXPECT_EQ(Rules(blink), (std::vector<std::string>{"30/3"}));
  EXPECT_EQ(std::string(control.GetName()), "Keys");
}

TEST(Parametric, InsertionPoints) {
  const OperatorTable defs;
  CNX_Parametric set;
  // Starts at a value the lookup doesn't produce here, so the checks show that it was written.
  int found = 7;
  EXPECT_EQ(set.FindFirstControlRule(defs, &found), nullptr);
  EXPECT_EQ(found, 1);
  set.AddRule(Rule(kMonitor, 1));
  set.AddRule(Rule(kBlink, 2));
  // With no control rule held, the position is that of the blink rule and found is 0. On the empty
  // set above found was 1 with a null position, so a caller must check the position as well as the
  // flag.
  POSITION pos = set.FindFirstControlRule(defs, &found);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(set.GetNextRule(pos)->GetValue(), 2);
  pos = set.FindFirstBlinkOrControlRule(defs, &found);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(set.GetNextRule(pos)->GetValue(), 2);
}

TEST(ParametricManager, ReassociationIdsAndStorage) {
  CNX_ParametricManager manager;
  auto* set = new CNX_Parametric;
  CNX_ParametricInfo* withFrame = Rule(kControl, 1);
  withFrame->SetFrameId(3);
  withFrame->SetMatrix(2);
  set->AddRule(withFrame);
  CNX_ParametricInfo* anyFrame = Rule(kMonitor, 2);
  anyFrame->SetLevel(1);
  set->AddRule(anyFrame);
  // Frees ID 0 and ends the use of the first withFrame rule; the pointer is reassigned below. The
  // blink rule then takes 0 and the last one 2, which gives 1, 0, 2 in list order.
  set->RemoveRule(0);
  set->AddRule(Rule(kBlink, 3));  // takes ID 0
  set->AddRule(withFrame = Rule(kControl, 4));
  withFrame->SetFrameId(5);
  EXPECT_EQ(manager.AddParametric(new CNX_Parametric), 0);
  EXPECT_EQ(manager.AddParametric(set), 1);
  // Reaches the rules of the sets held: frame 5 becomes 7, while the rule with frame -1 stays as
  // it is.
  manager.AssociateWithFrame(7);
  manager.SetLevel(9);
  EXPECT_EQ(set->FindRule(1)->GetFrameId(), -1);
  EXPECT_EQ(set->FindRule(1)->GetLevel(), 9);
  EXPECT_EQ(set->FindRule(2)->GetFrameId(), 7);
  EXPECT_EQ(RuleIds(*set), (std::vector<int>{1, 0, 2}));

  // A set read alone keeps its rule IDs; read through the manager they
  // become 0, 1, 2.
  const StoredBytes setBytes = StoreToBytes([&](CArchive& ar) { set->Serialize(ar); });
  CNX_Parametric alone;
  LoadFromBytes(setBytes, [&](CArchive& ar) { alone.Serialize(ar); }, TRUE);
  EXPECT_TRUE(alone == *set);
  EXPECT_TRUE(StoredRoundTrip(*set));

  CNX_ParametricManager loaded;
  LoadFromBytes(StoreToBytes([&](CArchive& ar) { manager.Serialize(ar); }),
                [&](CArchive& ar) { loaded.Serialize(ar); }, TRUE);
  ASSERT_NE(loaded.FindParametric(1), nullptr);
  EXPECT_EQ(RuleIds(*loaded.FindParametric(1)), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Rules(*loaded.FindParametric(1)), Rules(*set));
  // The mask comes through the manager unchanged, although the rule IDs do not.
  EXPECT_EQ(loaded.FindParametric(1)->GetRule(0)->GetFieldMask(), set->GetRule(0)->GetFieldMask());

  CNX_ParametricManager copy(manager);
  EXPECT_EQ(copy.GetCount(), 2);
  // Copying the manager numbers the rules afresh too, but the sets keep their own IDs, so
  // FindParametric(1) still works.
  EXPECT_EQ(RuleIds(*copy.FindParametric(1)), (std::vector<int>{0, 1, 2}));
  // Detaching hands the set to the caller, who must delete it, and frees its ID for the next set.
  CNX_Parametric* detached = copy.DetachParametric(0);
  ASSERT_NE(detached, nullptr);
  delete detached;
  EXPECT_EQ(copy.AddParametric(new CNX_Parametric), 0);
  EXPECT_EQ(copy.UpdateParametric(CNX_Parametric()), -1);

  // Damaged: a rule count beyond the bytes, another schema.
  const StoredBytes damaged = {0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
                               0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10};
  // The last four bytes give a rule count of 0x10000000 with no data behind it; the load must
  // refuse it even when not strict.
  EXPECT_THROW(LoadFromBytes(damaged, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
  CNX_ParametricManager kept;
  kept.AddParametric(new CNX_Parametric);
  // Two bytes are read and the set held before stays; the strict load below turns the same bytes
  // into an error.
  EXPECT_EQ(LoadFromBytes({0x02, 0x00}, [&](CArchive& ar) { kept.Serialize(ar); }), 2);
  EXPECT_EQ(kept.GetCount(), 1);
  EXPECT_THROW(LoadFromBytes({0x02, 0x00}, [&](CArchive& ar) { kept.Serialize(ar); }, TRUE), CArchiveException);
}

}  // namespace
