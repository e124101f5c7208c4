// The Stravel hardware matrices (their physical inputs and outputs, the
// position lookups of the key-2 order, the finders of the list) and the
// conversions between matrix types, card classes and signal types.
#include <gtest/gtest.h>

#include <string>

#include "editor/model/families/stravel/StravelHardwareMatrixMng.h"
#include "editor/model/families/stravel/StravelTypeHelper.h"

namespace {

// Inputs on card type 1, slots 0-7, ports 0-7, numbered slot-major, added
// last slot first so that only sorting puts them in order.
void AddSlotMajorInputs(CStravelHardwareMatrix& matrix) {
  for (int nSlot = 7; nSlot >= 0; --nSlot) {
    // The number is slot * 8 + port, so slot 2, port 5 gets 21 and slot 7, port 7 gets 63. Because
    // the loops run downward, 63 is the first input added and 0 the last.
    for (int nPort = 7; nPort >= 0; --nPort) matrix.AddInput(CPhysicalObject(nSlot * 8 + nPort, 1, nSlot, nPort, 1));
  }
}

// The callers never delete the result; each one passes it straight to the list's Add. The default
// monitor number of -1 is also what a fresh matrix reports.
CStravelHardwareMatrix* NewMatrix(int nId, int nKind, int nMonitor = -1) {
  auto* p = new CStravelHardwareMatrix;
  p->SetId(nId);
  p->SetKind(nKind);
  p->SetMonitorNumber(nMonitor);
  return p;
}

}  // namespace

TEST(StravelHardwareMatrixTest, PositionLookupsInTheKey2Order) {
  CStravelHardwareMatrix matrix;
  EXPECT_EQ(matrix.GetId(), -1);
  EXPECT_EQ(matrix.GetKind(), -1);
  EXPECT_EQ(matrix.GetMonitorNumber(), -1);
  EXPECT_EQ(matrix.GetSortKey(), -1);
  // With no inputs and no sort done, the lookup answers -1, the same as for a position that is not
  // there.
  EXPECT_EQ(matrix.FindInputNumber(1, 0, 0), -1);
  AddSlotMajorInputs(matrix);
  matrix.AddOutput(CPhysicalObject(0, 3, 0, 0, 2));
  // The sort has to come before the lookups, and it covers the outputs as well as the inputs,
  // since FindOutputNumber relies on it too.
  matrix.Sort(2);
  EXPECT_EQ(matrix.GetSortKey(), 2);
  // Besides the hits, the rows step just outside the inputs: card types 0 and 2 lie on either side
  // of type 1, and slot 8 is one past the last slot. Each must give -1 and not the nearest
  // neighbour.
  const struct {
    int nCardType, nSlot, nPort, nNumber;
  } cases[] = {{1, 2, 5, 21}, {2, 0, 0, -1}, {1, 0, 0, 0}, {1, 7, 7, 63}, {1, 8, 0, -1}, {0, 3, 3, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.nCardType) + "/" + std::to_string(c.nSlot) + "/" + std::to_string(c.nPort));
    EXPECT_EQ(matrix.FindInputNumber(c.nCardType, c.nSlot, c.nPort), c.nNumber);
  }
  EXPECT_EQ(matrix.FindOutputNumber(3, 0, 0), 0);
  matrix.AddInput(CPhysicalObject(64, 1, 8, 0, 1));
  // Adding an input drops the sort key back to -1, so a matrix never claims an order that the new
  // entry may have broken.
  EXPECT_EQ(matrix.GetSortKey(), -1);

  // Another key orders by number.
  matrix.Sort(1);
  for (int i = 0; i < matrix.GetInputCount(); ++i) EXPECT_EQ(matrix.GetInputAt(i)->m_nNumber, i);
  // The extra input makes 65, numbered 0 to 64, so index 65 is the first one out of range.
  EXPECT_EQ(matrix.GetInputAt(65), nullptr);
  EXPECT_EQ(matrix.GetOutputAt(-1), nullptr);
}

TEST(StravelHardwareMatrixTest, CopiesAreDeepAndCompareEveryPart) {
  CStravelHardwareMatrix matrix;
  matrix.SetName("Wideband 1");
  AddSlotMajorInputs(matrix);
  CStravelHardwareMatrix copy(matrix);
  EXPECT_TRUE(copy == matrix);
  // The copy is unsorted, so index 3 is the fourth input added: slot 7, port 4. The source must
  // still show port 4 after the copy's port is changed.
  copy.GetInputAt(3)->m_nPort = 9;
  EXPECT_FALSE(copy == matrix);
  EXPECT_EQ(matrix.GetInputAt(3)->m_nPort, 4);
  copy = matrix;
  EXPECT_TRUE(copy == matrix);
  // Sorting keeps the same inputs but changes their order and the sort key, and equality takes
  // notice of that.
  copy.Sort(2);
  EXPECT_FALSE(copy == matrix);
  copy.RemoveAllPhysical();
  EXPECT_EQ(copy.GetInputCount(), 0);
}

TEST(StravelHardwareMatrixTest, TheFindersOfTheList) {
  CStravelHardwareMatrixMng matrices;
  EXPECT_EQ(matrices.FindWidebandMatrix(), nullptr);
  // This kind 1 matrix also carries monitor number 2, so FindMonitorMatrix(2) has to check the
  // kind as well, or it would stop here instead of at id 4.
  matrices.Add(NewMatrix(0, 1, 2));
  matrices.Add(NewMatrix(1, 2));
  for (int n = 0; n < 4; ++n) matrices.Add(NewMatrix(2 + n, 3, n));
  // A second matrix of kind 1 shows that FindWidebandMatrix returns the first in the list, id 0.
  matrices.Add(NewMatrix(6, 1));
  matrices.Add(NewMatrix(7, 4));
  // A null pointer is turned away with -1 and does not count: 1 + 1 + 4 + 1 + 1 leaves 8.
  EXPECT_EQ(matrices.Add(nullptr), -1);
  EXPECT_EQ(matrices.GetCount(), 8);
  EXPECT_EQ(matrices.FindMonitorMatrix(2)->GetId(), 4);
  EXPECT_EQ(matrices.FindMonitorMatrix(4), nullptr);
  EXPECT_EQ(matrices.FindWidebandMatrix()->GetId(), 0);
  EXPECT_EQ(matrices.FindTdmMatrix()->GetId(), 1);
  EXPECT_EQ(matrices.FindVirtualMatrix()->GetId(), 7);
  EXPECT_EQ(matrices.FindById(6)->GetKind(), 1);
  EXPECT_EQ(matrices.FindById(8), nullptr);
  EXPECT_EQ(matrices.GetAt(8), nullptr);
  AddSlotMajorInputs(*matrices.GetAt(0));
  matrices.SortAll(2);
  EXPECT_EQ(matrices.GetAt(0)->FindInputNumber(1, 2, 5), 21);
  // This matrix has no inputs or outputs, yet SortAll still records the key on it.
  EXPECT_EQ(matrices.GetAt(5)->GetSortKey(), 2);
  matrices.RemoveAll();
  EXPECT_EQ(matrices.GetCount(), 0);
}

TEST(StravelTypeHelperTest, MatrixTypesCardClassesAndSignalTypes) {
  // Matrix type: card class, its input and output signal types.
  const struct {
    // Types 12 and -1 lie outside the known range and fall back to the values of type 7. Type 9 is
    // the one row whose input and output signal types differ.
    int nType, nClass, nInput, nOutput;
  } types[] = {{0, 1, 0, 0},    {1, 3, 19, 19},   {2, 4, 22, 22},  {3, 5, 20, 20}, {4, 2, 12, 12},
               {5, 10, 25, 25}, {6, 9, 18, 18},   {7, 0, 30, 30},  {8, 7, 34, 34}, {9, 8, 46, 44},
               {10, 9, 18, 18}, {11, 11, 30, 30}, {12, 0, 30, 30}, {-1, 0, 30, 30}};
  for (const auto& t : types) {
    SCOPED_TRACE(std::to_string(t.nType));
    const CStravelTypeHelper helper(t.nType);
    EXPECT_EQ(helper.GetCardClass(), t.nClass);
    EXPECT_EQ(helper.GetInputSignalType(), t.nInput);
    EXPECT_EQ(helper.GetOutputSignalType(), t.nOutput);
  }
  // Card class: matrix type, input and output signal types, name.
  const struct {
    // Signal types by class are not simply those of the matching type: class 12 maps to type 7,
    // whose output signal is 30, but its own output signal is 50. Class 13 is past the end and
    // answers like class 0.
    int nClass, nType, nInput, nOutput;
    const char* name;
  } classes[] = {{0, 7, 30, 30, " "},         {1, 0, 0, 0, "Analog Video"},
                 {2, 4, 12, 12, "SD-SDI"},    {3, 1, 19, 19, "Audio"},
                 {4, 2, 22, 22, "AES"},       {5, 3, 20, 20, "3G-SDI"},
                 {6, 7, 30, 30, "MC"},        {7, 8, 34, 34, "Data"},
                 {8, 9, 46, 44, "HD-SDI"},    {9, 6, 18, 18, "Analog Audio"},
                 {10, 5, 25, 25, "Optical"},  {11, 11, 30, 30, " "},
                 {12, 7, 30, 50, "PALLASTO"}, {13, 7, 30, 30, " "}};
  for (const auto& c : classes) {
    SCOPED_TRACE(std::to_string(c.nClass));
    EXPECT_EQ(CStravelTypeHelper::TypeFromCardClass(c.nClass), c.nType);
    EXPECT_EQ(CStravelTypeHelper::InputSignalTypeFromCardClass(c.nClass), c.nInput);
    EXPECT_EQ(CStravelTypeHelper::OutputSignalTypeFromCardClass(c.nClass), c.nOutput);
    EXPECT_EQ(std::string(CStravelTypeHelper::GetCardClassName(c.nClass)), c.name);
  }
  // Types 6 and 10 are both class 9, which is type 6; class 10 is type 5
  // and back; class 6 is type 7, which is class 0.
  EXPECT_EQ(CStravelTypeHelper(CStravelTypeHelper::TypeFromCardClass(CStravelTypeHelper(10).GetCardClass())).GetType(),
            6);
  EXPECT_EQ(CStravelTypeHelper(CStravelTypeHelper::TypeFromCardClass(10)).GetCardClass(), 10);
  EXPECT_EQ(CStravelTypeHelper(CStravelTypeHelper::TypeFromCardClass(6)).GetCardClass(), 0);
  const CStravelTypeHelper undetermined;
  EXPECT_EQ(undetermined.GetCardClass(), 0);
  EXPECT_EQ(undetermined.GetInputSignalType(), 30);
  for (int nType = 0; nType <= 11; ++nType) {
    // The test goes by type and not by card class: types 6 and 10 share class 9, yet only 6 counts
    // as audio.
    EXPECT_EQ(CStravelTypeHelper::IsAudioType(nType), nType == 2 || nType == 6) << nType;
    EXPECT_EQ(CStravelTypeHelper::IsDigitalVideoType(nType), nType == 4 || nType == 5 || nType == 9) << nType;
  }
}
