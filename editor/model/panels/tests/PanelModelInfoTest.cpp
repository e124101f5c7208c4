// The panel model catalogue: names, key counts, families, hardware codes and
// physical key positions.
#include <gtest/gtest.h>

#include <string>

#include "editor/model/panels/PanelModelInfo.h"

namespace {

// Checks the answers of CPanelModelInfo against a hand-written table and three short lists of edge
// values. The first test walks the table and compares each row's name, key counts and family flags
// with what the catalogue answers for that number. The second covers lookups that need more than
// the number: from a device code to a model, whether a model accepts a code, and where a key sits
// on the panel. The tests share no changing state. A new model needs a row here and, where its
// codes or layout are special, a line in the edge lists.
struct ModelRow {
  int model;
  const char* name;
  int sources;
  int destinations;
  // The flags are compared one by one because families overlap: a row with singleDest set also has
  // xy, and a row with aba set also has classic. No row sets both xy and dual.
  bool xy, dual, singleDest, ide, classic, gpi, aba;
};

// Every model of the catalogue with its counts and families.
const ModelRow kModels[] = {
    {0, " ", 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, "VPX-32x32p", 32, 32, 1, 0, 0, 0, 1, 0, 0},
    {2, "VPX-Dual 32x1p", 32, 2, 0, 1, 0, 0, 1, 0, 0},
    {3, "VPX-64x1p", 64, 1, 1, 0, 1, 0, 1, 0, 0},
    {4, "VPX-32x8p", 32, 8, 1, 0, 0, 0, 1, 0, 0},
    {5, "VPX-32x1p", 32, 1, 1, 0, 1, 0, 1, 0, 0},
    {6, "VPX-16x16p", 16, 16, 1, 0, 0, 0, 1, 0, 0},
    {7, "VPX-Dual 16x1p", 16, 2, 0, 1, 0, 0, 1, 0, 0},
    {8, "VPX-16x8p", 16, 8, 1, 0, 0, 0, 1, 0, 0},
    {9, "VPX-16x4p", 16, 4, 1, 0, 0, 0, 1, 0, 0},
    {10, "VPX-16x1p", 16, 1, 1, 0, 1, 0, 1, 0, 0},
    {11, "VPX-8x8p", 8, 8, 1, 0, 0, 0, 1, 0, 0},
    {12, "VPX-8x1p", 8, 1, 1, 0, 1, 0, 1, 0, 0},
    {13, "VPX-Dual 8x1p", 8, 2, 0, 1, 0, 0, 1, 0, 0},
    {14, "VPX-5x5p", 5, 5, 1, 0, 0, 0, 0, 0, 0},
    {15, "VPX-Dual 5x1p", 5, 2, 0, 1, 0, 0, 0, 0, 0},
    {16, "VPX-4x4p", 4, 4, 1, 0, 0, 0, 1, 0, 0},
    {17, "VPX-4x1p", 4, 1, 1, 0, 1, 0, 1, 0, 0},
    {18, "VPX-Dual 4x1p", 4, 2, 0, 1, 0, 0, 1, 0, 0},
    {19, " ", 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {20, " ", 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {21, "VPX-GPI 32x32p", 0, 0, 0, 0, 0, 0, 0, 1, 0},
    {22, "VPX-GPI 64x64p", 0, 0, 0, 0, 0, 0, 0, 1, 0},
    {23, "VPX-GPI 32x64p", 0, 0, 0, 0, 0, 0, 0, 1, 0},
    {24, "VPX-GPI 64x32p", 0, 0, 0, 0, 0, 0, 0, 1, 0},
    {25, "VPX-GPI 32Ip", 0, 0, 0, 0, 0, 0, 0, 1, 0},
    {26, "VPX-GPI 64Ip", 0, 0, 0, 0, 0, 0, 0, 1, 0},
    {27, "VPX-GPI 32Op", 0, 0, 0, 0, 0, 0, 0, 1, 0},
    {28, "VPX-GPI 64Op", 0, 0, 0, 0, 0, 0, 0, 1, 0},
    {29, " ", 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {30, "VPX-ANXYp", 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {31, "Single-Bus", 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {32, "Multi-Bus", 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {33, "Matrix", 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {34, "VPX-ABA-SBp", 0, 0, 0, 0, 0, 0, 1, 0, 1},
    {35, "VPX-ABA-XYp", 0, 0, 0, 0, 0, 0, 1, 0, 1},
    {36, "VPX-ABA-MBp", 0, 0, 0, 0, 0, 0, 1, 0, 1},
    {37, "VPX-ABA2-XYp", 0, 0, 0, 0, 0, 0, 1, 0, 1},
    {38, "VPX-ABA2-SBp", 0, 0, 0, 0, 0, 0, 1, 0, 1},
    {39, "VPX-ABA2-MBp", 0, 0, 0, 0, 0, 0, 1, 0, 1},
    {40, "Unknown", 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {41, "VPX-16x1p SBA", 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {42, "VPX-ABA1-XYp", 0, 0, 0, 0, 0, 0, 1, 0, 1},
    {43, "VPX-ABA1-SBp", 0, 0, 0, 0, 0, 0, 1, 0, 1},
    {44, "VPX-ABA1-MBp", 0, 0, 0, 0, 0, 0, 1, 0, 1},
    {45, "VPX-12x2p", 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {46, "VPX-12x2p C", 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {47, "Vestra ABA", 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {48, "VPX-16x2p CS", 16, 4, 1, 0, 0, 0, 0, 0, 0},
    {49, "VPX-32x2p CS", 32, 4, 1, 0, 0, 0, 0, 0, 0},
    {50, "VPX-16x8 CQS", 32, 8, 1, 0, 0, 0, 1, 0, 0},
    {51, "VPX-16x1 CQX", 32, 8, 1, 0, 0, 0, 1, 0, 0},
    {52, "VPX-32x4p", 32, 4, 1, 0, 0, 0, 0, 0, 0},
    {53, "VPX-32x32 IDE", 32, 32, 1, 0, 0, 1, 0, 0, 0},
    {54, "VPX-64x1 IDE", 64, 1, 1, 0, 1, 1, 0, 0, 0},
    {55, "VPX-32x1 IDE", 32, 1, 1, 0, 1, 1, 0, 0, 0},
    {56, "VPX-16x16 IDE", 16, 16, 1, 0, 0, 1, 0, 0, 0},
    {57, "VPX-16x1 IDE", 16, 1, 1, 0, 1, 1, 0, 0, 0},
};

TEST(PanelModelInfo, EveryModelsNameCountsAndFamilies) {
  // A model added to the catalogue without a row here stops the test at once, so no number goes
  // unchecked.
  ASSERT_EQ(sizeof kModels / sizeof kModels[0], static_cast<std::size_t>(CPanelModelInfo::kModelCount));
  const CPanelModelInfo info;
  for (const ModelRow& r : kModels) {
    // Puts the model number into each failure message, since the checks below print only the two
    // differing values.
    SCOPED_TRACE(r.model);
    EXPECT_EQ(std::string(CPanelModelInfo::GetModelName(r.model)), r.name);
    EXPECT_EQ(info.GetSourceKeyCount(r.model), r.sources);
    EXPECT_EQ(info.GetDestinationKeyCount(r.model), r.destinations);
    EXPECT_EQ(info.IsXYPanelModel(r.model), r.xy);
    EXPECT_EQ(info.IsDualBusPanelModel(r.model), r.dual);
    EXPECT_EQ(info.IsSingleDestinationPanelModel(r.model), r.singleDest);
    EXPECT_EQ(info.IsIDEPanelModel(r.model), r.ide);
    EXPECT_EQ(info.IsClassicKeyPanelModel(r.model), r.classic);
    EXPECT_EQ(info.IsGPIPanelModel(r.model), r.gpi);
    EXPECT_EQ(info.IsABAPanelModel(r.model), r.aba);
  }
  // For a dual-bus model this equals the source column, 32 for model 2 and 16 for model 7. Model 1
  // is not dual-bus and gives 0.
  EXPECT_EQ(info.GetDualBusKeyCount(2), 32);
  EXPECT_EQ(info.GetDualBusKeyCount(7), 16);
  EXPECT_EQ(info.GetDualBusKeyCount(1), 0);
  // The numbers run from 0 to 57, so 58 is the first past the end and -1 the last before the
  // start. Both must get an empty answer.
  EXPECT_EQ(info.GetSourceKeyCount(58), 0);
  EXPECT_FALSE(info.IsXYPanelModel(-1));
}

TEST(PanelModelInfo, EdgeCases) {
  const CPanelModelInfo info;
  // Codes 24, 38 and -1 lead to model 40, the row named Unknown.
  struct ModelIndexCase {
    int code, model;
  } modelCases[] = {{24, 40}, {26, 3}, {30, 45}, {0, 1}, {37, 57}, {38, 40}, {-1, 40}};
  for (const auto& c : modelCases) EXPECT_EQ(info.GetModelIndex(c.code), c.model) << c.code;

  // Acceptance is wider than the lookup above: code 26 leads to model 3 but model 2 accepts it
  // too, and code 30 leads to 45 but 46 accepts it.
  struct AllowedCase {
    int model, code;
    bool allowed;
  } allowedCases[] = {{46, 30, true}, {2, 26, true}, {40, 0, false}, {40, 30, false}, {25, 99, true},
                      {4, 1, true},   {4, 0, false}, {57, 37, true}, {37, 23, true},  {34, 29, true}};
  for (const auto& c : allowedCases) EXPECT_EQ(info.IsKeyAllowed(c.model, c.code), c.allowed) << c.model << "/" << c.code;

  // On model 2, index 40 is key 40 - 32 = 8 of row 2. On model 7 the second bus also starts at
  // index 32 but at position 16, so 33 gives 17 and 16 is no key.
  struct PositionCase {
    int model, kind, index, row, position;
  } positionCases[] = {
      {2, 2, 40, 2, 8},  {2, 1, 0, 0, -1}, {7, 2, 33, 2, 17}, {7, 2, 16, 0, -1}, {6, 1, 3, 2, 3},
      {6, 2, 3, 2, 19},  {10, 1, 0, 1, 0}, {3, 2, 40, 2, 8},  {3, 2, 5, 1, 5},   {1, 2, 31, 2, 31},
      {1, 2, 32, 0, -1}, {1, 0, 1, 0, 1},  {40, 0, 0, 0, -1}, {1, 1, -1, 0, -1},
  };
  for (const auto& c : positionCases) {
    // The value -5 is no valid answer, so the call must write both outputs even when there is no
    // key. It then gives row 0 and position -1; only the position tells, because row 0 also holds
    // real keys.
    int row = -5, position = -5;
    info.GetPhysicalKeyPosition(c.model, c.kind, c.index, row, position);
    EXPECT_EQ(row, c.row) << c.model << "/" << c.kind << "/" << c.index;
    EXPECT_EQ(position, c.position) << c.model << "/" << c.kind << "/" << c.index;
  }
  EXPECT_EQ(info.GetSourceKeyCount(45), 0);
}

}  // namespace
