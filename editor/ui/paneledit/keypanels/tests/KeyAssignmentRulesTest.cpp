// The drop rules of the key assignment pages, without windows: the
// verdicts of each drag over each target, and what the drops change, for
// the SBA rows (plain Source keys), a 12x2 row (crosspoints to the row's
// destination) and the 12x2 destination keys.
#include <gtest/gtest.h>

#include <vector>

#include "editor/ui/paneledit/keypanels/KeyAssignmentRules.h"

namespace {

using namespace keyassign;
using Def = CNX_ButtonDefinition;

// A row of keys holding entries with one function: Source in argument 2
// (SBA), or Crosspoint to the row destination (12x2).
class FakeRow : public KeyRow {
 public:
  FakeRow(int nKeys, int nCode, int nRowDestination = 0)
      : m_keys(static_cast<size_t>(nKeys)), m_nCode(nCode), m_nRowDestination(nRowDestination) {}
  int GetKeyCount() const override { return static_cast<int>(m_keys.size()); }
  Def GetKey(int k) const override { return m_keys[static_cast<size_t>(k)]; }
  void SetKey(int k, const Def& key) override { m_keys[static_cast<size_t>(k)] = key; }
  int HeldEntry(int k) const override { return GetKey(k).GetFunctionCode() == m_nCode ? GetKey(k).GetArg2() : -1; }
  Def Assignment(int nEntry) const override {
    return m_nCode == Def::kSource ? Def(Def::kSource, 0, nEntry) : Def(Def::kCrosspoint, m_nRowDestination, nEntry);
  }
  void Hold(int k, int nEntry) { SetKey(k, Assignment(nEntry)); }
  std::vector<int> Held() const {
    std::vector<int> out;
    for (int k = 0; k < GetKeyCount(); ++k) out.push_back(HeldEntry(k));
    return out;
  }

 private:
  std::vector<Def> m_keys;
  int m_nCode;
  int m_nRowDestination;
};

DropObject Key(int k) { return {ObjectKind::Key, k}; }
DropObject Entry(int n) { return {ObjectKind::Entry, n}; }
DropObject Marker(int n) { return {ObjectKind::Marker, n}; }
DropObject Delete() { return {ObjectKind::Delete, 0}; }

TEST(KeyAssignmentRulesTest, VerdictsOfTheSourcesPage) {
  FakeRow row(16, Def::kSource);
  row.Hold(0, 3);  // key 1 holds source 3
  row.Hold(4, 2);  // key 5 holds source 2
  const RowRules rules;
  const struct {
    DropObject dragged, target;
    bool copy;
    DropVerdict verdict;
    const char* why;
  } cases[] = {
      {Key(1), Key(2), false, DropVerdict::Refuse, "an empty key"},
      {Key(1), Delete(), false, DropVerdict::Refuse, "an empty key onto Delete"},
      {Key(0), Key(2), false, DropVerdict::Accept, "onto an empty key"},
      {Key(0), Key(2), true, DropVerdict::Copy, "with Ctrl"},
      {Key(0), Key(4), false, DropVerdict::Confirm, "onto an assigned key"},
      {Key(0), Key(0), false, DropVerdict::Refuse, "onto itself"},
      {Key(0), Delete(), false, DropVerdict::Confirm, "onto Delete"},
      {Key(1), Entry(9), false, DropVerdict::Accept, "onto an entry no key holds"},
      {Key(1), Marker(2), false, DropVerdict::Confirm, "onto a held entry's marker"},
      {Entry(7), Key(1), false, DropVerdict::Accept, "an entry onto an empty key"},
      {Entry(7), Key(0), false, DropVerdict::Confirm, "an entry onto an assigned key"},
      {Entry(7), Delete(), false, DropVerdict::Refuse, "an entry onto Delete"},
      {Entry(7), Entry(8), false, DropVerdict::Refuse, "an entry onto an entry"},
      {Marker(3), Delete(), false, DropVerdict::Confirm, "a marker onto Delete"},
      {Marker(3), Entry(9), false, DropVerdict::Accept, "a marker onto a free entry"},
      {Marker(3), Entry(2), false, DropVerdict::Confirm, "a marker onto a held entry"},
      {Marker(3), Key(1), false, DropVerdict::Refuse, "a marker onto a key"},
      {Delete(), Key(1), false, DropVerdict::Refuse, "Delete"},
      {Key(0), DropObject{}, false, DropVerdict::Refuse, "another control"},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckDrop(row, rules, c.dragged, c.target, c.copy).verdict, c.verdict) << c.why;
}

TEST(KeyAssignmentRulesTest, DropsOfTheSourcesPage) {
  const RowRules rules;
  int asked = 0;
  auto yes = [&](Question) { ++asked; return true; };
  auto no = [&](Question) { ++asked; return false; };
  {
    // Source 7 onto empty key 4, then onto key 11: key 4 is cleared.
    FakeRow row(16, Def::kSource);
    EXPECT_TRUE(AcceptDrop(row, rules, Entry(7), Key(3), false, yes));
    EXPECT_EQ(row.GetKey(3), Def(Def::kSource, 0, 7));
    EXPECT_TRUE(AcceptDrop(row, rules, Entry(7), Key(10), false, yes));
    EXPECT_EQ(row.HeldEntry(3), -1);
    EXPECT_EQ(row.HeldEntry(10), 7);
    EXPECT_EQ(asked, 0);
  }
  {
    // Key 5 (source 2) onto entry 9, then the marker of 2 onto Delete:
    // nothing holds 2 any more, nothing changes.
    FakeRow row(16, Def::kSource);
    row.Hold(4, 2);
    EXPECT_TRUE(AcceptDrop(row, rules, Key(4), Entry(9), false, yes));
    EXPECT_EQ(row.HeldEntry(4), 9);
    EXPECT_FALSE(AcceptDrop(row, rules, Marker(2), Delete(), false, yes));
    EXPECT_EQ(row.HeldEntry(4), 9);
  }
  {
    // With Ctrl the dragged key keeps its source; the first key names it.
    FakeRow row(16, Def::kSource);
    row.Hold(0, 5);
    EXPECT_TRUE(AcceptDrop(row, rules, Key(0), Key(1), true, yes));
    EXPECT_EQ(row.Held()[0], 5);
    EXPECT_EQ(row.Held()[1], 5);
    EXPECT_EQ(row.KeyHolding(5), 0);
  }
  {
    // A marker onto Delete asks nothing; a key onto Delete asks, and NO
    // changes nothing.
    FakeRow row(16, Def::kSource);
    row.Hold(2, 6);
    row.Hold(3, 8);
    asked = 0;
    EXPECT_TRUE(AcceptDrop(row, rules, Marker(6), Delete(), false, no));
    EXPECT_EQ(row.HeldEntry(2), -1);
    EXPECT_EQ(asked, 0);
    const std::vector<int> before = row.Held();
    EXPECT_FALSE(AcceptDrop(row, rules, Key(3), Delete(), false, no));
    EXPECT_FALSE(AcceptDrop(row, rules, Entry(1), Key(3), false, no));
    EXPECT_EQ(row.Held(), before);
    EXPECT_EQ(asked, 2);
  }
}

TEST(KeyAssignmentRulesTest, TheSecondRowOfA12x2PanelTakesCrosspointsToItsDestination) {
  // Row B: its keys are panel keys 12-23 and cross to Dest-B (here 3).
  FakeRow row(12, Def::kCrosspoint, 3);
  RowRules rules;
  rules.keyOntoEntryFreesOwnEntry = true;
  auto yes = [](Question) { return true; };
  EXPECT_TRUE(AcceptDrop(row, rules, Entry(7), Key(2), false, yes));
  EXPECT_EQ(row.GetKey(2), Def(Def::kCrosspoint, 3, 7));
  EXPECT_TRUE(AcceptDrop(row, rules, Entry(7), Key(5), false, yes));
  EXPECT_EQ(row.GetKey(2).GetFunctionCode(), Def::kNone);
  EXPECT_EQ(row.GetKey(5), Def(Def::kCrosspoint, 3, 7));
  // An empty key dropped onto an entry takes its source.
  EXPECT_TRUE(AcceptDrop(row, rules, Key(0), Entry(4), false, yes));
  EXPECT_EQ(row.GetKey(0), Def(Def::kCrosspoint, 3, 4));
}

// The Dest-A and Dest-B keys of a 12x2 panel: the row destinations.
class DestinationKeys : public KeyRow {
 public:
  int rows[2] = {0, 1};
  int GetKeyCount() const override { return 2; }
  Def GetKey(int k) const override { return Def(Def::kDestination, rows[k], 0); }
  void SetKey(int k, const Def& key) override { rows[k] = key.GetArg1(); }
  int HeldEntry(int k) const override { return rows[k]; }
  Def Assignment(int n) const override { return Def(Def::kDestination, n, 0); }
  bool IsEmpty(int) const override { return false; }
  void ClearKey(int) override {}
};

TEST(KeyAssignmentRulesTest, BothRowsMayHoldTheSameDestination) {
  DestinationKeys keys;
  RowRules rules;
  rules.keysMove = false;
  rules.exclusive = false;
  EXPECT_EQ(CheckDrop(keys, rules, Key(0), Key(1), false).verdict, DropVerdict::Refuse);
  EXPECT_EQ(CheckDrop(keys, rules, Key(0), Delete(), false).verdict, DropVerdict::Refuse);
  int asked = 0;
  // Dest-B's destination onto the Dest-A key: the reassignment question.
  const Verdict v = CheckDrop(keys, rules, Entry(1), Key(0), false);
  EXPECT_EQ(v.verdict, DropVerdict::Confirm);
  EXPECT_EQ(v.question, Question::Reassignment);
  EXPECT_TRUE(AcceptDrop(keys, rules, Entry(1), Key(0), false, [&](Question) { ++asked; return true; }));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(keys.rows[0], 1);
  EXPECT_EQ(keys.rows[1], 1);
}

TEST(KeyAssignmentRulesTest, TheRowDestinationIsTheFirstCrosspointsOrTheDefault) {
  Def keys[12];
  EXPECT_EQ(FindRowDestination(keys, 12, 1), 1);
  keys[4] = Def(20, 9, 2);  // Status-Only Crosspoint
  keys[6] = Def(Def::kCrosspoint, 5, 1);
  EXPECT_EQ(FindRowDestination(keys, 12, 1), 9);
}

}  // namespace
