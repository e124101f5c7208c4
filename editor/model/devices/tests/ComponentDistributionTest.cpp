// Dealing a matrix's card ports out to its components: blocks, round robin
// with and without the cards' single-port option, shared, alternately; the
// signal types they give; arrays of different lengths.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_PortCardOptions.h"

namespace {

using ::testing::ElementsAreArray;

// Cards with the single-port option in the listed slots, on both sides.
class OptionSlots : public CNX_PortCardOptions {
 public:
  explicit OptionSlots(std::set<int> slots) : m_slots(std::move(slots)) {}
  BOOL HasSinglePortOption(int nSlot, BOOL) const override { return m_slots.count(nSlot) ? TRUE : FALSE; }

 private:
  std::set<int> m_slots;
};

std::unique_ptr<CNX_ComponentManager> Components(int n) {
  auto m = std::make_unique<CNX_ComponentManager>();
  for (int k = 0; k < n; ++k) m->AddComponent(new CNX_Component);
  return m;
}

// Entry e is port 100 + e on board e / 16, so every entry is told apart.
void Entries(int n, std::vector<WORD>& ports, std::vector<WORD>& boards) {
  ports.clear();
  boards.clear();
  for (int e = 0; e < n; ++e) {
    ports.push_back(static_cast<WORD>(100 + e));
    boards.push_back(static_cast<WORD>(e / 16));
  }
}

// The entries (port - 100) a component's inputs or outputs hold, up to its count.
std::vector<int> Taken(const CNX_Component& c, bool bInput) {
  std::vector<int> out;
  const int n = bInput ? c.GetInputCount() : c.GetOutputCount();
  for (int i = 0; i < n; ++i) out.push_back((bInput ? c.GetInputPort(i) : c.GetOutputPort(i)) - 100);
  return out;
}

std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int e = from; e <= to; ++e) v.push_back(e);
  return v;
}

TEST(ComponentDistributionTest, EachWayDealsTheEntriesItsOwnWay) {
  struct Case {
    const char* what;
    int components;
    int entries;
    std::function<void(CNX_ComponentManager&, const std::vector<WORD>&, const std::vector<WORD>&)> deal;
    bool bInput;
    std::vector<std::vector<int>> expected;
  } cases[] = {
      {"contiguous, 12 among 3", 3, 12,
       [](CNX_ComponentManager& m, auto& p, auto& b) { m.DistributeInputsContiguous(p, b, 30); }, true,
       {Range(0, 3), Range(4, 7), Range(8, 11)}},
      {"contiguous, 10 among 3: the tenth to none", 3, 10,
       [](CNX_ComponentManager& m, auto& p, auto& b) { m.DistributeOutputsContiguous(p, b, 30); }, false,
       {Range(0, 2), Range(3, 5), Range(6, 8)}},
      {"shared, 8 among 2", 2, 8, [](CNX_ComponentManager& m, auto& p, auto& b) { m.DistributeInputsShared(p, b, 30); },
       true, {Range(0, 7), Range(0, 7)}},
      {"alternating, 8 among 2", 2, 8,
       [](CNX_ComponentManager& m, auto& p, auto& b) { m.DistributeInputsAlternating(p, b, 30); }, true,
       {{0, 2, 4, 6}, {1, 3, 5, 7}}},
      {"alternating, a third component takes the even entries again", 3, 7,
       [](CNX_ComponentManager& m, auto& p, auto& b) { m.DistributeInputsAlternating(p, b, 30); }, true,
       {{0, 2, 4}, {1, 3, 5}, {0, 2, 4}}},
      {"interleaved, 6 among 3 without the check", 3, 6,
       [](CNX_ComponentManager& m, auto& p, auto& b) { m.DistributeInputsInterleaved(p, b, FALSE, nullptr, 30); },
       true, {{0, 3}, {1, 4}, {2, 5}}},
      {"interleaved outputs with the check but no frame: plain dealing", 2, 4,
       [](CNX_ComponentManager& m, auto& p, auto& b) { m.DistributeOutputsInterleaved(p, b, TRUE, nullptr, 30); },
       false, {{0, 2}, {1, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<WORD> ports, boards;
    Entries(c.entries, ports, boards);
    auto m = Components(c.components);
    c.deal(*m, ports, boards);
    for (int k = 0; k < c.components; ++k) {
      EXPECT_THAT(Taken(*m->GetComponent(k), c.bInput), ElementsAreArray(c.expected[k])) << "component " << k;
    }
  }
}

TEST(ComponentDistributionTest, BoardsTravelWithTheirPorts) {
  std::vector<WORD> ports, boards;
  Entries(32, ports, boards);
  auto m = Components(2);
  m->DistributeInputsContiguous(ports, boards, 30);
  EXPECT_EQ(m->GetComponent(1)->GetInputBoard(0), 1) << "entry 16 lies on board 1";
  EXPECT_EQ(m->GetComponent(0)->GetInputBoard(15), 0);
}

TEST(ComponentDistributionTest, CardsWithTheSinglePortOptionGiveOnePortAComponent) {
  // Two cards of 16 ports with the option, slots 0 and 1.
  std::vector<WORD> ports, boards;
  Entries(32, ports, boards);
  const OptionSlots dx({0, 1});
  auto m = Components(2);
  m->DistributeInputsInterleaved(ports, boards, TRUE, &dx, 30);
  EXPECT_THAT(Taken(*m->GetComponent(0), true), ElementsAreArray({0, 16}));
  EXPECT_THAT(Taken(*m->GetComponent(1), true), ElementsAreArray({1, 17}));

  // The count drops by 7 after each card's deal: 16, 9, 2. The count is
  // read while the second card's ports are being asked about.
  struct CountingSlots : CNX_PortCardOptions {
    CNX_ComponentManager* m = nullptr;
    mutable std::vector<int> counts;
    BOOL HasSinglePortOption(int, BOOL) const override {
      counts.push_back(m->GetComponent(0)->GetInputCount());
      return TRUE;
    }
  } watch;
  auto m2 = Components(2);
  watch.m = m2.get();
  m2->DistributeInputsInterleaved(ports, boards, TRUE, &watch, 30);
  ASSERT_FALSE(watch.counts.empty());
  EXPECT_EQ(watch.counts.front(), 16);
  EXPECT_EQ(watch.counts.back(), 9);
  EXPECT_EQ(m2->GetComponent(1)->GetInputCount(), 2);

  // Without the option the same cards deal plainly.
  const OptionSlots none({});
  auto m3 = Components(2);
  m3->DistributeOutputsInterleaved(ports, boards, TRUE, &none, 30);
  EXPECT_EQ(m3->GetComponent(0)->GetOutputCount(), 16);
}

TEST(ComponentDistributionTest, ACardWithTheOptionButFewPortsKeepsWhatWasDealt) {
  // Three ports of a card with the option: each component gets one, and
  // the skip of a full card's rest never takes the count below that.
  const std::vector<WORD> ports = {100, 101, 102};
  const std::vector<WORD> boards = {4, 4, 4};
  const OptionSlots dx({4});
  auto m = Components(2);
  m->DistributeInputsInterleaved(ports, boards, TRUE, &dx, 30);
  EXPECT_THAT(Taken(*m->GetComponent(0), true), ElementsAreArray({0}));
  EXPECT_THAT(Taken(*m->GetComponent(1), true), ElementsAreArray({1}));

  // More components than a card has ports: nothing is skipped.
  std::vector<WORD> many, slots;
  Entries(40, many, slots);
  const OptionSlots all({0, 1, 2});
  auto m2 = Components(20);
  m2->DistributeInputsInterleaved(many, slots, TRUE, &all, 30);
  EXPECT_THAT(Taken(*m2->GetComponent(19), true), ElementsAreArray({19, 39}));
}

TEST(ComponentDistributionTest, SignalTypeThirtyKeepsTheTypesAndAnyOtherSetsThem) {
  std::vector<WORD> ports, boards;
  Entries(4, ports, boards);
  auto m = Components(2);
  m->GetComponent(0)->SetSignalTypes(7, 7);
  m->DistributeInputsContiguous(ports, boards, 30);
  EXPECT_EQ(m->GetComponent(0)->GetInputSignalType(1), 7);
  m->DistributeInputsContiguous(ports, boards, 12);
  EXPECT_EQ(m->GetComponent(0)->GetInputSignalType(1), 12);
  EXPECT_EQ(m->GetComponent(1)->GetInputSignalType(0), 12);
  EXPECT_EQ(m->GetComponent(1)->GetInputSignalType(2), 0) << "beyond the count nothing is set";
}

TEST(ComponentDistributionTest, ArraysOfDifferentLengthsAreDealtOverTheShorter) {
  std::vector<WORD> ports, boards;
  Entries(12, ports, boards);
  boards.resize(5);
  for (auto deal : std::vector<std::function<void(CNX_ComponentManager&)>>{
           [&](CNX_ComponentManager& m) { m.DistributeInputsContiguous(ports, boards, 30); },
           [&](CNX_ComponentManager& m) { m.DistributeInputsShared(ports, boards, 30); },
           [&](CNX_ComponentManager& m) { m.DistributeInputsAlternating(boards, ports, 30); },
           [&](CNX_ComponentManager& m) { m.DistributeInputsInterleaved(ports, boards, FALSE, nullptr, 30); }}) {
    auto m = Components(1);
    deal(*m);
    EXPECT_LE(m->GetComponent(0)->GetInputCount(), 5);
  }
  auto empty = Components(0);
  empty->DistributeInputsShared(ports, boards, 12);  // nothing to deal to
  EXPECT_EQ(empty->GetCount(), 0);
}

}  // namespace
