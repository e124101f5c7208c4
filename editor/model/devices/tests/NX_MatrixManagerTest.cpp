/*
 * Tests how a matrix manager adds, selects, removes, copies, compares and stores its matrices.
 * Expected values are worked out from matrices built through CreateMatrix, or from archive records
 * written word by word. Record tests write to bytes, load them into a fresh manager and check what
 * arrived or which exception was raised. EveryType supplies the filled manager that the round-trip
 * and comparison tests share, while DefaultKindRecord supplies the matrix bytes for the
 * handwritten records.
 */
#include "editor/model/devices/NX_MatrixManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSignalList.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

// Picks the first of the four values that GetSlotRecord hands back through references; the other
// three are needed only to make the call.
int ChipSelect(const CNX_Matrix& m) {
  int cs, level, irq, restore;
  m.GetSlotRecord(cs, level, irq, restore);
  return cs;
}

TEST(MatrixManager, AddRemoveAndSelect) {
  CNX_MatrixManager m;
  EXPECT_EQ(m.GetNextFreeSlot(), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m.AddMatrix(CNX_Matrix::CreateMatrix(i)), i);
  EXPECT_EQ(m.GetSelectedIndex(), 2);
  EXPECT_EQ(m.GetSelectedName(), CString("Matrix2"));

  // Name lookup is case-sensitive: "matrix1" does not match "Matrix1" and falls back to index 0,
  // as does a name that no matrix has.
  m.SelectByName("Matrix1");
  EXPECT_EQ(m.GetSelectedIndex(), 1);
  m.SelectByName("matrix1");
  EXPECT_EQ(m.GetSelectedIndex(), 0);
  m.SelectByName("Matrix7");
  EXPECT_EQ(m.GetSelectedIndex(), 0);
  // An unmatched name is still kept as the selected name, cut to 31 characters.
  m.SelectByName("Matrix1 with a name well beyond thirty-one characters");
  EXPECT_EQ(m.GetSelectedName().GetLength(), 31);

  m.SetSelectedIndex(2);
  // Removal closes the gap and renumbers: the matrix of type 1 moves to index 0, and the last one
  // gets index and chip select 1. The selected index is not adjusted, so it stays 2 with two
  // matrices left, and GetMatrix(2) gives null. Callers must expect a null selection after a
  // removal.
  m.RemoveMatrix(0);
  ASSERT_EQ(m.GetCount(), 2);
  EXPECT_EQ(m.GetMatrix(0)->GetMatrixType(), 1);
  EXPECT_EQ(m.GetMatrix(0)->GetMatrixIndex(), 0);
  EXPECT_EQ(m.GetMatrix(1)->GetMatrixIndex(), 1);
  EXPECT_EQ(ChipSelect(*m.GetMatrix(1)), 1);
  EXPECT_EQ(m.GetSelectedIndex(), 2);
  EXPECT_EQ(m.GetMatrix(2), nullptr);

  // A default matrix takes 4 boards, so starting at slot 4 it fills 4 to 7 and the next free slot
  // is 8. Total boards are also 4 + 4 = 8.
  m.GetMatrix(1)->SetFirstSlot(4);
  EXPECT_EQ(m.GetNextFreeSlot(), 8);
  EXPECT_EQ(m.GetTotalBoardCount(), 8);
}

TEST(MatrixManager, FullManagerRefusesMore) {
  CNX_MatrixManager m;
  // The modulo keeps the type within 0 to 11, the range CreateMatrix accepts.
  for (int i = 0; i < CNX_MatrixManager::kMaxMatrices; ++i) m.AddMatrix(CNX_Matrix::CreateMatrix(i % 12));
  m.SetSelectedIndex(5);
  // A refused add returns -1 and changes neither count nor selection. The name is still
  // "Matrix139" from the last successful add, because SetSelectedIndex moves the index without
  // touching the name.
  EXPECT_EQ(m.AddMatrix(CNX_Matrix::CreateMatrix(0)), -1);
  EXPECT_EQ(m.GetCount(), 140);
  EXPECT_EQ(m.GetSelectedIndex(), 5);
  EXPECT_EQ(m.GetSelectedName(), CString("Matrix139"));
  m.SetMatrix(140, CNX_Matrix::CreateMatrix(0));
  EXPECT_EQ(m.GetCount(), 140);
}

// Gives the bytes one type 0 matrix writes for itself. The type word is not among them, so callers
// write it first.
StoredBytes DefaultKindRecord() {
  std::unique_ptr<CNX_Matrix> matrix(CNX_Matrix::CreateMatrix(0));
  return StoreToBytes([&](CArchive& ar) { matrix->Serialize(ar); });
}

TEST(MatrixManagerRecord, Schema1PlacesMatricesInTurn) {
  const StoredBytes kind = DefaultKindRecord();
  for (WORD schema : {WORD(1), WORD(2)}) {
    const StoredBytes bytes = StoreToBytes([&](CArchive& ar) {
      // Record order is schema, count, a type word and matrix record per matrix, then the selected
      // index. These schemas hold no mapping option, so loading must reset the 7 set below to 0.
      ar << schema << WORD(2);
      for (int i = 0; i < 2; ++i) {
        ar << WORD(0);
        ar.Write(kind.data(), static_cast<UINT>(kind.size()));
      }
      ar << WORD(1);
    });
    CNX_MatrixManager m;
    m.SetMappingOption(7);
    EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { m.Serialize(ar); }, TRUE), static_cast<LONGLONG>(bytes.size()));
    ASSERT_EQ(m.GetCount(), 2);
    EXPECT_EQ(m.GetMatrix(0)->GetFirstSlot(), 0);
    // Schema 1 ignores the stored first slot and lays matrices end to end by board count, giving 0
    // and 4. Schema 2 keeps the stored 0 for both.
    EXPECT_EQ(m.GetMatrix(1)->GetFirstSlot(), schema == 1 ? 4 : 0);
    EXPECT_EQ(m.GetSelectedIndex(), 1);
    EXPECT_EQ(m.GetMappingOption(), 0);
  }
}

TEST(MatrixManagerRecord, DamagedRecordsAreRefused) {
  const StoredBytes kind = DefaultKindRecord();
  // Type 12 is one past the last valid type, and the count of 141 below is one past the capacity
  // of 140. Both must raise badIndex in lenient and strict loads alike.
  const StoredBytes type12 = StoreToBytes([&](CArchive& ar) {
    ar << WORD(3) << WORD(1) << WORD(12);
    ar.Write(kind.data(), static_cast<UINT>(kind.size()));
    ar << WORD(0) << WORD(0);
  });
  const StoredBytes count141 = StoreToBytes([&](CArchive& ar) {
    ar << WORD(3) << WORD(141);
    for (int i = 0; i < 141; ++i) ar << WORD(0) << WORD(2);
    ar << WORD(0) << WORD(0);
  });
  for (const StoredBytes* bytes : {&type12, &count141}) {
    for (BOOL strict : {FALSE, TRUE}) {
      CNX_MatrixManager m;
      try {
        LoadFromBytes(*bytes, [&](CArchive& ar) { m.Serialize(ar); }, strict);
        ADD_FAILURE() << "no error";
      } catch (CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
        EXPECT_NE(std::string(e.what()).find("CNX_MatrixManager matrix"), std::string::npos) << e.what();
      }
    }
  }
}

// A manager with a matrix of every type, components and port data.
CNX_MatrixManager EveryType() {
  // Values vary with the type, so matrices swapped or mixed up during a copy or load would compare
  // unequal. Matrices and components are handed over as raw pointers and are not deleted here.
  CNX_MatrixManager m;
  for (int type = 0; type < 12; ++type) {
    CNX_Matrix* matrix = CNX_Matrix::CreateMatrix(type);
    matrix->GetMatrixSize()->SetSizeCode(CUSTOM_MATRIX_SIZE, 4 + type, 2);
    matrix->GetMatrixSize()->SetInputBoardSlotList({type});
    matrix->SetFirstSlot(2 * type);
    matrix->SetInputCableEQ(type, 10 + type);
    matrix->SetAlarmEnabled(type * 3, 1);
    matrix->SetOutputSlewSD(type, 1);
    CNX_AltrivonAllowedMatrixSignalList signals;
    signals.AddSignal(type);
    matrix->SetAllowedSignalList(signals);
    for (int k = 0; k < 2; ++k) {
      auto* c = new CNX_Component;
      c->SetLevel(k);
      c->SetFirstInput(2 * k);
      c->SetInputMappings({WORD(k), WORD(k + 1)}, {WORD(type), WORD(type)});
      c->SetOutputMappings({WORD(k)}, {WORD(type + 1)});
      c->SetSignalType(type);
      c->SetInputPortStateAt(1, k);
      matrix->GetComponentManager()->AddComponent(c);
    }
    m.AddMatrix(matrix);
  }
  m.SetMappingOption(3);
  // Must follow the adds, since each add selects the new matrix and would leave index 11 selected.
  m.SetSelectedIndex(4);
  return m;
}

TEST(MatrixManagerRecord, EveryTypeRoundTrips) {
  CNX_MatrixManager m = EveryType();
  EXPECT_TRUE(StoredRoundTrip(m));
  CNX_MatrixManager loaded;
  LoadFromBytes(StoreToBytes([&](CArchive& ar) { m.Serialize(ar); }), [&](CArchive& ar) { loaded.Serialize(ar); },
                TRUE);
  EXPECT_TRUE(loaded == m);
  // Checked separately, so the test does not depend on whether equality covers the selection.
  EXPECT_EQ(loaded.GetSelectedIndex(), 4);
}

TEST(MatrixManagerCompare, CopiesAndTieLineStates) {
  CNX_MatrixManager m = EveryType();
  CNX_MatrixManager copy(m);
  EXPECT_TRUE(copy == m);
  // Equal contents at different addresses show that the copy is deep.
  for (int i = 0; i < copy.GetCount(); ++i) EXPECT_NE(copy.GetMatrix(i), m.GetMatrix(i));
  copy.SetMappingOption(9);
  EXPECT_FALSE(copy == m);
  EXPECT_TRUE(copy.IsEqualIgnoringPortSettings(m));

  CNX_MatrixManager tied(m);
  // Starting from 7 proves that IsCompatible writes the flag. It becomes 1 for an exact match and
  // 0 when only an output port state differs, which remains compatible although the managers are
  // no longer equal.
  int exact = 7;
  EXPECT_TRUE(tied.IsCompatible(m, &exact));
  EXPECT_EQ(exact, 1);
  tied.GetMatrix(3)->GetComponent(0)->SetOutputPortStateAt(0, 1);
  EXPECT_TRUE(tied.IsCompatible(m, &exact));
  EXPECT_EQ(exact, 0);
  EXPECT_FALSE(tied == m);

  tied.UnpackPortMaps();
  EXPECT_EQ(tied.GetMatrix(0)->GetAlarmType(), 0);
  // IDs follow the index from 0, so 5 finds matrix 5 and 12 finds nothing among twelve matrices.
  tied.SetMatrixIDs();
  EXPECT_EQ(tied.FindMatrixByID(5), tied.GetMatrix(5));
  EXPECT_EQ(tied.FindMatrixByID(12), nullptr);
}

TEST(MatrixManager, FirstPortsFollowTheLevel) {
  CNX_MatrixManager m;
  for (int i = 0; i < 2; ++i) {
    CNX_Matrix* matrix = CNX_Matrix::CreateMatrix(0);
    matrix->SetComponentCount(2);
    m.AddMatrix(matrix);
  }
  CNX_Component* a = m.GetMatrix(0)->GetComponent(1);
  CNX_Component* b = m.GetMatrix(1)->GetComponent(0);
  a->SetLevel(3);
  b->SetLevel(3);
  b->SetFirstInput(40);
  b->SetFirstOutput(24);
  int in = -1, out = -1;
  // The first other component on the level, in matrix and component order.
  ASSERT_TRUE(m.FindFirstPortsOnLevel(3, a, in, out));
  EXPECT_EQ(in, 40);
  EXPECT_EQ(out, 24);
  // Leaving out b makes a the first match, whose first input is still 0. Passing null, as below,
  // leaves out no component.
  EXPECT_TRUE(m.FindFirstPortsOnLevel(3, b, in, out));
  EXPECT_EQ(in, 0);
  EXPECT_FALSE(m.FindFirstPortsOnLevel(5, nullptr, in, out));
  // Only the level's components move; -1 leaves a side alone.
  m.SetFirstPortsOnLevel(3, 16, -1);
  EXPECT_EQ(a->GetFirstInput(), 16);
  EXPECT_EQ(b->GetFirstInput(), 16);
  EXPECT_EQ(b->GetFirstOutput(), 24);
  EXPECT_EQ(m.GetMatrix(0)->GetComponent(0)->GetFirstInput(), 0);
}

}  // namespace
