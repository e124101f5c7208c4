// How a Stravel matrix's positions are dealt to its partitions: every rule
// of the partition types on small matrices, the option rule of AES
// matrices over DX cards, the cases where the positions run out, and the
// colour a new partition takes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/altrivon/devices/NX_PluginOptionDescriptions.h"
#include "editor/model/families/stravel/StravelPartitionRules.h"
#include "editor/model/families/stravel/StravelRouter.h"

namespace {

using Positions = std::vector<std::vector<int>>;

// nLast is included when a step lands on it: Range(0, 14, 2) gives the eight positions 0, 2, up to
// 14.
std::vector<int> Range(int nFirst, int nLast, int nStep = 1) {
  std::vector<int> v;
  for (int i = nFirst; i <= nLast; i += nStep) v.push_back(i);
  return v;
}

// A catalogue where option 3 is something other than "DX": a card then
// has DX by id but not by name.
class RenamedOptions : public CNX_PluginOptionDescriptions {
 public:
  // It answers TRUE for every id, so a lookup through this catalogue never fails; only the
  // description tells option 3 from the others.
  BOOL GetSubmoduleDescription(int nProductId, CString& strDescription) const override {
    strDescription = nProductId == 3 ? "SRC" : "DX";
    return TRUE;
  }
};

// A matrix row of the kind on input slots (slot, ports) and output slots.
CMatrixDisplayInfo Matrix(int nKind, std::vector<std::pair<int, int>> inputs,
                          std::vector<std::pair<int, int>> outputs = {}) {
  CMatrixDisplayInfo m;
  m.SetMatrixKind(nKind);
  // Positions are numbered in the order the boards are added. With {0, 8} and {1, 8}, slot 0 holds
  // positions 0 to 7 and slot 1 starts at 8.
  for (auto [slot, n] : inputs) m.AddInputBoard(slot, n);
  for (auto [slot, n] : outputs) m.AddOutputBoard(slot, n);
  // The counts are kept apart from the board lists, so they are brought into line after the last
  // board is added.
  m.SyncInputCount();
  m.SyncOutputCount();
  return m;
}

// Each partition's inputs (outputs) as indexes into the matrix's list.
Positions Dealt(const CMatrixDisplayInfo& matrix, const std::vector<std::unique_ptr<CMatrixDisplayInfo>>& rows,
                bool bInput) {
  Positions out;
  for (const auto& r : rows) {
    const auto& boards = bInput ? r->GetInputBoards() : r->GetOutputBoards();
    const auto& ports = bInput ? r->GetInputPorts() : r->GetOutputPorts();
    // EXPECT is needed here because the ASSERT macros return without a value and would not compile
    // in a function that returns Positions.
    EXPECT_EQ(bInput ? r->GetInputCount() : r->GetOutputCount(), static_cast<int>(boards.size()))
        << "a count that disagrees with its lists";
    std::vector<int> v;
    // Boards and ports are parallel lists: entry k of both together names one position, which is
    // looked up again in the full matrix.
    for (std::size_t k = 0; k < boards.size(); ++k)
      v.push_back(bInput ? matrix.FindInput(ports[k], boards[k]) : matrix.FindOutput(ports[k], boards[k]));
    out.push_back(v);
  }
  return out;
}

class StravelPartitionRulesTest : public ::testing::Test {
 protected:
  StravelPartitionRulesTest() : m_scope(m_context) {}
  // The result of FindCard is used unchecked, so the slot must be one where a newly built frame
  // already has a card in that direction.
  void GiveOption(int nSlot, bool bInput) {
    m_frame.GetConfiguredCards()->FindCard(nSlot, bInput ? 1 : 0)->AddPluginOption(bInput ? 3 : 4);
  }
  // Members are built in the order they are declared. The context must come before the scope that
  // takes it, and the frame comes last so that it is created and destroyed while the scope exists.
  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope;
  CStravelRouter m_frame;
};

}  // namespace

TEST_F(StravelPartitionRulesTest, EachRuleDealsThePositionsWithoutReadingPastThem) {
  // Input slots 0, 1 and 6 now have DX and output slot 0 has MX. The other slots named in the
  // table count as plain cards.
  GiveOption(0, true);
  GiveOption(1, true);
  GiveOption(6, true);
  GiveOption(0, false);
  RenamedOptions renamed;
  const struct {
    const char* what;
    CMatrixDisplayInfo matrix;
    // Positions that don't fill a whole round are left out: 25 in 3 gives 8 each and drops the
    // last, and 2 positions for 3 partitions give nothing to any of them. Stereo deals even and
    // odd positions in turn, so the third partition gets the same inputs as the first.
    int nType, nPartitions;
    bool bInput;
    // Without a catalogue option 3 counts as DX by its id. With the renamed one it reads "SRC", so
    // the same matrix that gives {2}, {3}, {4} gives three empty partitions.
    const CNX_PluginOptionDescriptions* pCatalogue;
    // On an AES matrix with DX cards the next round starts 16 positions on. Two 16-input cards in
    // 3 give {0, 16}, {1, 17}, {2, 18}; with a single card, position 16 is past the end and each
    // partition keeps one input.
    Positions expected;
  } cases[] = {
      {"24 contiguous in 3", Matrix(1, {{0, 8}, {1, 8}, {2, 8}}), 2, 3, true, nullptr,
       {Range(0, 7), Range(8, 15), Range(16, 23)}},
      {"25 contiguous in 3 leave the last", Matrix(1, {{0, 8}, {1, 8}, {2, 8}, {3, 1}}), 2, 3, true, nullptr,
       {Range(0, 7), Range(8, 15), Range(16, 23)}},
      {"12 RGB in 3 without the option rule", Matrix(1, {{0, 8}, {3, 4}}), 1, 3, true, nullptr,
       {{0, 3, 6, 9}, {1, 4, 7, 10}, {2, 5, 8, 11}}},
      {"two 16-input DX cards of an AES matrix in 3", Matrix(2, {{0, 16}, {1, 16}}), 1, 3, true, nullptr,
       {{0, 16}, {1, 17}, {2, 18}}},
      {"stereo 16 in 2", Matrix(1, {{0, 8}, {1, 8}}), 6, 2, true, nullptr, {Range(0, 14, 2), Range(1, 15, 2)}},
      {"stereo 15 in 3 leaves the last", Matrix(1, {{0, 8}, {1, 7}}), 6, 3, true, nullptr,
       {Range(0, 12, 2), Range(1, 13, 2), Range(0, 12, 2)}},
      {"shared inputs", Matrix(1, {{2, 3}}), 4, 2, true, nullptr, {{0, 1, 2}, {0, 1, 2}}},
      {"one DX card in 2: the jump leaves the list", Matrix(2, {{0, 16}}), 1, 2, true, nullptr, {{0}, {1}}},
      {"a plain card before a DX card is passed over", Matrix(2, {{4, 2}, {6, 16}}), 1, 3, true, nullptr,
       {{2}, {3}, {4}}},
      {"a plain card dealt where the round fits", Matrix(2, {{0, 16}, {5, 4}}), 1, 3, true, nullptr,
       {{0, 16}, {1, 17}, {2, 18}}},
      {"the skip finds no DX card by name", Matrix(2, {{4, 2}, {6, 16}}), 1, 3, true, &renamed, {{}, {}, {}}},
      {"fewer positions than partitions", Matrix(1, {{0, 2}}), 1, 3, true, nullptr, {{}, {}, {}}},
      {"MX outputs of an AES matrix", Matrix(2, {}, {{0, 16}, {1, 3}}), 6, 2, false, nullptr,
       {{0, 16}, {1, 17}}},
      {"mono breakaway outputs without the rule", Matrix(1, {}, {{0, 6}}), 5, 2, false, nullptr,
       {{0, 2, 4}, {1, 3, 5}}},
      {"contiguous outputs of shared inputs", Matrix(1, {}, {{0, 7}}), 4, 2, false, nullptr,
       {{0, 1, 2}, {3, 4, 5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::unique_ptr<CMatrixDisplayInfo>> owned;
    CStravelPartitionRules::Rows rows;
    for (int j = 0; j < c.nPartitions; ++j) {
      owned.push_back(std::make_unique<CMatrixDisplayInfo>());
      // The rows are plain pointers into owned. Each matrix has its own heap block, so the
      // pointers stay valid while the vector grows.
      rows.push_back(owned.back().get());
    }
    CStravelPartitionRules rules(c.matrix, &m_frame, c.pCatalogue);
    rules.DistributeByType(c.nType, rows);
    EXPECT_EQ(Dealt(c.matrix, owned, c.bInput), c.expected);
  }
}

TEST_F(StravelPartitionRulesTest, WithoutAFrameTheOptionRuleIsOff) {
  // The card does have DX, so only the null frame can switch the rule off. All 16 inputs are then
  // dealt in turn, eight to each partition, where the same matrix with the frame gives one each.
  GiveOption(0, true);
  const CMatrixDisplayInfo matrix = Matrix(2, {{0, 16}});
  std::vector<std::unique_ptr<CMatrixDisplayInfo>> owned;
  owned.push_back(std::make_unique<CMatrixDisplayInfo>());
  owned.push_back(std::make_unique<CMatrixDisplayInfo>());
  CStravelPartitionRules(matrix, nullptr, nullptr).DistributeInputsRgb({owned[0].get(), owned[1].get()});
  EXPECT_EQ(Dealt(matrix, owned, true), (Positions{Range(0, 14, 2), Range(1, 15, 2)}));
}

TEST(StravelPartitionColorTest, TakesTheFirstUnusedPaletteColour) {
  CMatrixDisplayInfo red, green, blue, yellow;
  red.SetColor(RGB(255, 0, 0));
  green.SetColor(RGB(0, 255, 0));
  blue.SetColor(RGB(0, 0, 255));
  yellow.SetColor(RGB(255, 255, 0));
  EXPECT_EQ(CStravelPartitionRules::PickUnusedColor({}), RGB(255, 0, 0));
  EXPECT_EQ(CStravelPartitionRules::PickUnusedColor({&red, &green}), RGB(0, 0, 255));
  // Neither the order of the rows nor a used colour further down the palette matters: red and
  // green are taken, so blue is next.
  EXPECT_EQ(CStravelPartitionRules::PickUnusedColor({&green, &red, &yellow}), RGB(0, 0, 255));
  EXPECT_EQ(CStravelPartitionRules::PickUnusedColor({&red, &blue}), RGB(0, 255, 0));
  // The vector gets its full size at once, because growing it later would move the elements and
  // break the pointers kept in rows.
  std::vector<CMatrixDisplayInfo> all(CStravelPartitionRules::kPaletteSize);
  CStravelPartitionRules::Rows rows;
  for (int i = 0; i < CStravelPartitionRules::kPaletteSize; ++i) {
    all[static_cast<std::size_t>(i)].SetColor(CStravelPartitionRules::PaletteColor(i));
    rows.push_back(&all[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(CStravelPartitionRules::PaletteColor(9), RGB(225, 160, 0));
  EXPECT_EQ(CStravelPartitionRules::PaletteColor(15), RGB(128, 255, 128));
  // With no colour free the choice falls back to the first entry, so from then on partitions can
  // share a colour.
  EXPECT_EQ(CStravelPartitionRules::PickUnusedColor(rows), RGB(255, 0, 0)) << "all used: the first";
}
