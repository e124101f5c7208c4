#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "editor/model/matrixsize/NX_MatrixSize.h"

namespace {

using T = CNX_AltrivonTables;

TEST(AltrivonTables, MatrixSizeCodesAndBack) {
  struct Case {
    int inputs, outputs, code;
  };
  for (const Case& c : {Case{48, 6, 119}, Case{48, 16, 32}, Case{20, 20, 92}, Case{1024, 1024, 421},
                        Case{28, 14, 433}, Case{2, 1, 0}, Case{3, 3, 434}}) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(T::GetMatrixSizeCode(c.inputs, c.outputs), c.code);
    int in = -1, out = -1;
    T::GetMatrixSizeFromCode(c.code, in, out);
    EXPECT_EQ(in, c.code == 434 ? 0 : c.inputs);
    EXPECT_EQ(out, c.code == 434 ? 0 : c.outputs);
  }
  int in = -1, out = -1;
  T::GetMatrixSizeFromCode(-1, in, out);
  EXPECT_EQ(in, 0);
  EXPECT_EQ(out, 0);
  // Every size occurs once.
  std::set<std::pair<int, int>> seen;
  for (int code = 0; code < 434; ++code) {
    T::GetMatrixSizeFromCode(code, in, out);
    EXPECT_TRUE(seen.insert({in, out}).second) << code;
    EXPECT_EQ(T::GetMatrixSizeCode(in, out), code);
  }
}

TEST(AltrivonTables, SignalTypes) {
  const std::pair<int, int> indexToCode[] = {{0, 0},   {27, 27}, {28, 28}, {29, 28}, {30, 28}, {31, 29},
                                             {36, 34}, {37, 28}, {38, 35}, {50, 47}, {51, 28}, {-1, 28}};
  for (auto [index, code] : indexToCode) EXPECT_EQ(T::SignalTypeCodeFromIndex(index), code) << index;
  const std::pair<int, int> codeToIndex[] = {{0, 0}, {27, 27}, {28, 30}, {29, 31}, {34, 36},
                                             {35, 38}, {47, 50}, {48, 30}, {-5, 30}};
  for (auto [code, index] : codeToIndex) EXPECT_EQ(T::SignalTypeIndexFromCode(code), index) << code;
  EXPECT_STREQ(T::SignalTypeName(30), "None");
  EXPECT_STREQ(T::SignalTypeName(37), "Mixed");
  EXPECT_STREQ(T::SignalTypeName(23), "AES EBU BALANCED");
  EXPECT_STREQ(T::SignalTypeName(51), "");
}

TEST(AltrivonTables, DeviceMatrixTypes) {
  struct Case {
    int device, type, kind;
  };
  const Case cases[] = {{1, 0, 0},  {2, 4, 0},  {3, 6, 0},   {4, 1, 0},   {5, 3, 0},   {6, 2, 0},  {7, 8, 2},
                        {8, 8, 1},  {9, 8, 4},  {10, 8, 3},  {11, 9, 0},  {12, 10, 0}, {13, 11, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    EXPECT_EQ(T::MatrixTypeFromDeviceMatrixType(c.device), c.type);
    EXPECT_EQ(T::DataKindFromDeviceMatrixType(c.device), c.kind);
    EXPECT_EQ(T::DeviceMatrixTypeFromMatrixType(c.type, c.kind), c.device);
  }
  EXPECT_EQ(T::MatrixTypeFromDeviceMatrixType(0), 7);
  EXPECT_EQ(T::MatrixTypeFromDeviceMatrixType(14), 7);
  EXPECT_EQ(T::DeviceMatrixTypeFromMatrixType(8, 0), 0);
  EXPECT_EQ(T::DeviceMatrixTypeFromMatrixType(5, 3), 0);
  EXPECT_EQ(T::DeviceMatrixTypeFromMatrixType(7, 0), 0);
  EXPECT_EQ(T::DeviceMatrixTypeFromMatrixType(12, 0), 0);
}

TEST(AltrivonTables, PartitionAndMorvessaModuleTypes) {
  for (int code : {1, 2, 3}) {
    EXPECT_EQ(T::PartitionTypeFromDeviceCode(code), code);
    EXPECT_EQ(T::DeviceCodeFromPartitionType(code), code);
  }
  EXPECT_EQ(T::PartitionTypeFromDeviceCode(4), 0);
  EXPECT_EQ(T::DeviceCodeFromPartitionType(5), 0);
  struct Case {
    int module, type, cardClass;
  };
  for (const Case& c : {Case{1, 0, 1}, Case{2, 4, 2}, Case{3, 10, 9}, Case{4, 2, 4}, Case{5, 3, 5}, Case{6, 1, 3},
                        Case{8, 11, 11}, Case{7, 7, 0}}) {
    SCOPED_TRACE(c.module);
    EXPECT_EQ(T::MatrixTypeFromMorvessaModuleType(c.module), c.type);
    EXPECT_EQ(T::CardClassFromMorvessaModuleType(c.module), c.cardClass);
  }
  EXPECT_EQ(T::MorvessaModuleTypeFromMatrixType(6), 3);
  EXPECT_EQ(T::MorvessaModuleTypeFromMatrixType(10), 3);
  EXPECT_EQ(T::MorvessaModuleTypeFromMatrixType(11), 8);
  EXPECT_EQ(T::MorvessaModuleTypeFromMatrixType(5), 0);
}

}  // namespace
