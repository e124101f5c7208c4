// Dividing a matrix's logical ports among its components.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"

namespace {

// Sets the sizes before the partition type, and passes false so that nothing is rebuilt yet. The
// ports are divided when a test calls SetComponentCount, which therefore has to come after this.
std::unique_ptr<CNX_Matrix> MakeMatrix(int nType, int nInputs, int nOutputs, int nPartition) {
  std::unique_ptr<CNX_Matrix> m(CNX_Matrix::CreateMatrix(nType));
  m->GetSize()->SetLogicalInputs(nInputs);
  m->GetSize()->SetLogicalOutputs(nOutputs);
  m->SetPartitionType(nPartition, false);
  return m;
}

std::vector<int> Inputs(const CNX_Component* c) {
  std::vector<int> v;
  for (int i = 0; i < c->GetInputCount(); ++i) v.push_back(c->GetInputPort(i));
  return v;
}

std::vector<int> Outputs(const CNX_Component* c) {
  std::vector<int> v;
  for (int i = 0; i < c->GetOutputCount(); ++i) v.push_back(c->GetOutputPort(i));
  return v;
}

TEST(MatrixPartitioning, NewComponentsTakeNamesColoursAndTheFirstComponentsSettings) {
  struct Case {
    int type;
    int index;
    const char* name;
    COLORREF colour;
    int inputType, outputType;
  };
  // The first three components have fixed colours; from index 3 on the name is "Comp " with index
  // + 1 and the colour is 255. Type 6 renames the first two only and keeps their colours.
  const Case cases[] = {
      {0, 0, "Red", 0x0000FF, 0, 0},          {0, 1, "Green", 0x00FF00, 0, 0},
      {0, 2, "Blue", 0xFF0000, 0, 0},         {0, 4, "Comp 5", 255, 0, 0},
      {6, 0, "Channel B", 0x0000FF, 18, 18},  {6, 1, "Channel A", 0x00FF00, 18, 18},
      {6, 2, "Blue", 0xFF0000, 18, 18},       {9, 0, "Red", 0x0000FF, 46, 44},
      {9, 3, "Comp 4", 255, 46, 44},          {2, 1, "Green", 0x00FF00, 22, 22},
      {7, 1, "Green", 0x00FF00, 30, 30},      {11, 0, "Red", 0x0000FF, 12, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.index));
    auto m = MakeMatrix(c.type, 8, 8, 1);
    // Five components, so that index 4, the highest in the table, exists.
    m->SetComponentCount(5);
    ASSERT_EQ(m->GetComponentCount(), 5);
    const CNX_Component* comp = m->GetComponent(c.index);
    EXPECT_EQ(std::string(comp->GetName()), c.name);
    EXPECT_EQ(comp->GetColor(), c.colour);
    for (int i = 0; i < comp->GetInputCount(); ++i) EXPECT_EQ(comp->GetInputSignalType(i), c.inputType);
    for (int i = 0; i < comp->GetOutputCount(); ++i) EXPECT_EQ(comp->GetOutputSignalType(i), c.outputType);
  }
}

TEST(MatrixPartitioning, LaterComponentsCopyLevelFirstNumbersAndTheMixedComponentsFirstInputType) {
  auto m = MakeMatrix(0, 12, 6, 1);
  m->SetComponentCount(1);
  CNX_Component* first = m->GetComponent(0);
  first->SetLevel(7);
  first->SetFirstInput(100);
  first->SetFirstOutput(200);
  // One input of type 3 among inputs of type 0 makes the component's type 37. Later components do
  // not take over the 37 but the 3 of input 0, for their outputs as well.
  first->SetInputSignalType(0, 3);  // now "Mixed": input 0 gives the type
  ASSERT_EQ(first->GetSignalType(), 37);
  m->SetComponentCount(3);
  for (int k = 1; k < 3; ++k) {
    const CNX_Component* c = m->GetComponent(k);
    EXPECT_EQ(c->GetLevel(), 7);
    EXPECT_EQ(c->GetFirstInput(), 100);
    EXPECT_EQ(c->GetFirstOutput(), 200);
    EXPECT_EQ(c->GetSignalType(), 3);
    EXPECT_EQ(c->GetOutputSignalType(1), 3);
  }
}

TEST(MatrixPartitioning, DivisionsOfTwelveByFourAmongComponents) {
  struct Case {
    const char* what;
    int type, partition, count, component;
    std::vector<int> inputs, outputs;
  };
  // Interleaved, component k of 3 takes k, k + 3, k + 6 and so on: 12 / 3 = 4 inputs and 6 / 3 = 2
  // outputs. Contiguous shares have the same size but lie in blocks, and wild ones each start at
  // 0. In contiguous stereo the first component has 0-11 whole and the other two share the next 12
  // with 6 each, so component 1 has 12-17. With 5 components 12 / 5 gives 2 each, and inputs 10
  // and 11 go to none.
  const Case cases[] = {
      {"interleaved", 0, 1, 3, 1, {1, 4, 7, 10}, {1, 4}},
      {"interleaved stereo", 6, 1, 3, 0, {0, 3, 6, 9, 12, 15, 18, 21}, {0, 3, 6, 9}},
      {"contiguous", 0, 2, 3, 2, {8, 9, 10, 11}, {4, 5}},
      {"contiguous first", 0, 2, 3, 0, {0, 1, 2, 3}, {0, 1}},
      {"wild", 0, 3, 3, 2, {0, 1, 2, 3}, {0, 1}},
      {"wild first", 0, 3, 3, 0, {0, 1, 2, 3}, {0, 1}},
      {"contiguous stereo whole", 6, 2, 3, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {0, 1, 2, 3, 4, 5}},
      {"contiguous stereo share", 6, 2, 3, 1, {12, 13, 14, 15, 16, 17}, {6, 7, 8}},
      {"wild stereo share", 6, 3, 3, 2, {0, 1, 2, 3, 4, 5}, {0, 1, 2}},
      {"contiguous stereo alone", 6, 2, 1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {0, 1, 2, 3, 4, 5}},
      {"none", 0, 0, 1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {0, 1, 2, 3, 4, 5}},
      {"leftover ports", 0, 2, 5, 4, {8, 9}, {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = MakeMatrix(c.type, 12, 6, c.partition);
    m->SetComponentCount(c.count);
    ASSERT_EQ(m->GetComponentCount(), c.count);
    EXPECT_EQ(Inputs(m->GetComponent(c.component)), c.inputs);
    EXPECT_EQ(Outputs(m->GetComponent(c.component)), c.outputs);
  }
}

TEST(MatrixPartitioning, LoweringTheCountRemovesTheLastComponentsAndDividesAnew) {
  auto m = MakeMatrix(0, 12, 6, 2);
  m->SetComponentCount(4);
  // The remaining two do not keep their old shares of 3 inputs: 12 / 2 = 6 gives the second one
  // 6-11.
  m->SetComponentCount(2);
  ASSERT_EQ(m->GetComponentCount(), 2);
  EXPECT_EQ(std::string(m->GetComponent(1)->GetName()), "Green");
  EXPECT_EQ(Inputs(m->GetComponent(1)), (std::vector<int>{6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(Outputs(m->GetComponent(1)), (std::vector<int>{3, 4, 5}));
}

TEST(MatrixPartitioning, PartitionTypeNoneWithRebuildKeepsTheSecondComponent) {
  auto m = MakeMatrix(0, 12, 6, 2);
  m->SetComponentCount(2);
  ASSERT_EQ(m->IsPartitioned(), 1);
  // The first component gets all 12 inputs and 6 outputs, and the second keeps its former share.
  // Ports 6-11 are then held by both, and the component count stays 2 although the matrix no
  // longer counts as partitioned.
  m->SetPartitionType(0, true);
  EXPECT_EQ(m->IsPartitioned(), 0);
  ASSERT_EQ(m->GetComponentCount(), 2);
  EXPECT_EQ(m->GetComponent(0)->GetInputCount(), 12);
  EXPECT_EQ(m->GetComponent(0)->GetOutputCount(), 6);
  EXPECT_EQ(Inputs(m->GetComponent(1)), (std::vector<int>{6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(Outputs(m->GetComponent(1)), (std::vector<int>{3, 4, 5}));
}

TEST(MatrixPartitioning, SharedAndBreakawayTypesLeaveTheMapsAlone) {
  auto m = MakeMatrix(0, 12, 6, 4);
  // The components are created, but type 4 gives them no ports, so their counts stay 0.
  m->SetComponentCount(2);
  EXPECT_EQ(m->GetComponent(0)->GetInputCount(), 0);
  EXPECT_EQ(m->GetComponent(1)->GetOutputCount(), 0);
}

TEST(MatrixPartitioning, CountStopsAtTheManagersCapacity) {
  auto m = MakeMatrix(0, 1024, 1024, 2);
  // One more than the manager takes. The ports are divided by the 100 that exist: 1024 / 100 = 10
  // each, with 24 left over.
  m->SetComponentCount(101);
  EXPECT_EQ(m->GetComponentCount(), 100);
  EXPECT_EQ(std::string(m->GetComponent(99)->GetName()), "Comp 100");
  EXPECT_EQ(m->GetComponent(99)->GetInputCount(), 10);
}

TEST(MatrixPartitioning, RenumberingKeepsCounts) {
  auto m = MakeMatrix(0, 12, 6, 3);
  m->SetComponentCount(2);
  m->GetComponent(0)->SetInputCount(2);
  m->GetComponent(1)->SetInputCount(3);
  m->GetComponent(1)->SetOutputCount(1);
  // Each component starts where the one before it ends. The first has 2 inputs, so the second gets
  // 2-4; the first still has its 3 outputs (6 / 2), so the second's single output is 3.
  m->RenumberContiguousPorts();
  EXPECT_EQ(Inputs(m->GetComponent(1)), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(Outputs(m->GetComponent(1)), (std::vector<int>{3}));
  // Back to wild numbering: every component counts from 0 again, with its own count unchanged.
  m->ResetWildPortMaps();
  EXPECT_EQ(Inputs(m->GetComponent(1)), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Outputs(m->GetComponent(0)), (std::vector<int>{0, 1, 2}));
}

TEST(MatrixPartitioning, AddedWildPortsTakeFreeOutputs) {
  struct Case {
    const char* what;
    std::vector<int> held;
    int count, logicalOutputs;
    bool inputs;
    std::vector<int> expected;
  };
  // Outputs must not repeat within the component: with 3 and 0 held, entry 2 gets 2 and entry 3
  // gets 1, because 3 is taken. With 3 logical outputs just 2 is free, so the last entry gets
  // nothing. Inputs may repeat: entry 3 gets 3 although entry 0 holds it.
  const Case cases[] = {
      {"outputs", {3, 0}, 4, 6, false, {3, 0, 2, 1}},
      {"pool runs empty", {1, 0}, 4, 3, false, {1, 0, 2, 9}},
      {"inputs", {3, 0}, 4, 6, true, {3, 0, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = MakeMatrix(0, 6, c.logicalOutputs, 3);
    m->SetComponentCount(1);
    CNX_Component* comp = m->GetComponent(0);
    comp->SetInputCount(c.count);
    comp->SetOutputCount(c.count);
    for (int i = 0; i < c.count; ++i) {
      // 9 marks the entries not yet mapped. It lies outside the logical ports of all three cases,
      // so a 9 left in the result means that the entry was not touched.
      const int port = i < static_cast<int>(c.held.size()) ? c.held[static_cast<std::size_t>(i)] : 9;
      comp->SetInputPort(i, port);
      comp->SetOutputPort(i, port);
    }
    // The first argument is the index of the first added entry; the entries before it have to keep
    // their ports.
    m->MapAddedWildPorts(static_cast<int>(c.held.size()), 0, c.inputs);
    EXPECT_EQ(c.inputs ? Inputs(comp) : Outputs(comp), c.expected);
  }
}

}  // namespace
