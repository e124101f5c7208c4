/*
 * Tests a single matrix: defaults per type, setters and bit sets, stored records of several
 * schemas, comparison and the configuration CRC. Rows1To9 writes the start shared by the
 * handwritten base records, and each test appends the fields its schema adds. Those tests call
 * CNX_Matrix::Serialize by its qualified name, which bypasses the virtual call and so reads the
 * base record without the schema word a kind puts in front. FilledMatrix provides a matrix with
 * many settings changed for the comparison, round-trip and CRC tests.
 */
#include "editor/model/devices/NX_Matrix.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/model/devices/NX_AES_EBU_Matrix.h"
#include "editor/model/devices/NX_AnalogVideoMatrix.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_DataRouterMatrix.h"
#include "editor/model/devices/NX_HighDefinitionMatrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/devices/tests/Crc16Reference.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSignalList.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

// The matrix record's rows 1-9 of a default matrix of type 2, with the
// given schema word.
void Rows1To9(CArchive& ar, WORD schema) {
  // The colour written here is the default of type 2, so the record agrees with a freshly built
  // AES EBU matrix.
  ar << schema << WORD(2) << DWORD(0xFF0000);
  CNX_MatrixSize size;
  size.Serialize(ar);
  ar << WORD(0) << WORD(0) << WORD(0) << WORD(0);
  ar << WORD(2) << WORD(0);  // no components
}

TEST(MatrixKinds, TypesColoursAndDefaults) {
  // A COLORREF holds blue, green and red from high to low byte, so 0x0000FF is red and 0xFF0000 is
  // blue.
  const COLORREF colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0x800000,
                              0x80FF00, 0x008000, 0xFFFF00, 0x00A0E1, 0x800080, 0xC387C3};
  for (int type = 0; type < 12; ++type) {
    std::unique_ptr<CNX_Matrix> m(CNX_Matrix::CreateMatrix(type));
    ASSERT_TRUE(m) << type;
    EXPECT_EQ(m->GetMatrixType(), type);
    EXPECT_EQ(m->GetColor(), colours[type]);
    EXPECT_EQ(m->GetDataRouterType(), type == 8 ? 1 : 0);
  }
  // The valid types are 0 to 11; a number on either side gives null instead of a fallback kind.
  EXPECT_EQ(CNX_Matrix::CreateMatrix(12), nullptr);
  EXPECT_EQ(CNX_Matrix::CreateMatrix(-1), nullptr);
  EXPECT_STREQ(CNX_Matrix::GetTypeName(9), "Multi-Rate Digital");

  CNX_AES_EBU_Matrix aes;
  EXPECT_EQ(aes.GetMatrixType(), 2);
  EXPECT_EQ(aes.GetColor(), 0xFF0000u);
  EXPECT_EQ(aes.GetPartitionType(), 0);
  EXPECT_EQ(aes.GetLinkedMatrixID(), -1);
  EXPECT_EQ(aes.GetInitSourceMode(), 2);
  int cs, level, irq, restore, mode, ref, delay, take;
  aes.GetSlotRecord(cs, level, irq, restore);
  aes.GetTimingRecord(mode, ref, delay, take);
  EXPECT_EQ(take, 1);
  EXPECT_EQ(restore, -1);
  // Covers the full range of 256 ports: alarms start out available but not enabled, and the
  // per-port settings start at 0.
  for (int n = 0; n < 256; ++n) {
    ASSERT_EQ(aes.IsAlarmAvailable(n), 1);
    ASSERT_EQ(aes.IsAlarmEnabled(n) + aes.IsInputEQBypassed(n) + aes.IsOutputSlewSD(n) +
                  aes.GetOutputReclockerRate(n) + aes.GetInputCableEQ(n),
              0);
  }
  EXPECT_EQ(aes.GetAllowedSignal(0), 30);

  // Across kinds: assignment does nothing, comparison is unequal.
  CNX_AnalogVideoMatrix video;
  video = aes;
  EXPECT_EQ(video.GetMatrixType(), 0);
  EXPECT_FALSE(video == aes);
  EXPECT_TRUE(video != aes);
}

TEST(Matrix, SettersAndBitSets) {
  CNX_AES_EBU_Matrix m;
  m.SetAlarmEnabled(10, 1);
  // Port 10 lies in byte 10 / 8 = 1 at bit 10 % 8 = 2, hence 0x04.
  EXPECT_EQ(m.GetAlarmEnableByte(1), 0x04);
  EXPECT_EQ(m.IsAlarmEnabled(300), 0);
  // A port beyond 255 is ignored on write and reads as 0. The loop goes through all 32 bytes to
  // show that the write did not land on another port.
  m.SetAlarmEnabled(300, 1);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(m.GetAlarmEnableByte(i), i == 1 ? 0x04 : 0);
  EXPECT_EQ(m.GetAlarmEnableByte(32), 0);
  m.SetInputCableEQ(256, 9);
  EXPECT_EQ(m.GetInputCableEQ(256), 0);

  m.SetOutputMonitoring(1);
  m.SetOutputMonitoringLevel(3);
  m.SetOutputMonitoringDestination(40);
  // Switching monitoring on when it is already on keeps level and destination. Switching it off
  // clears both, so a caller who wants them back must set them again.
  m.SetOutputMonitoring(1);
  EXPECT_EQ(m.GetOutputMonitoringLevel(), 3);
  m.SetOutputMonitoring(0);
  EXPECT_EQ(m.GetOutputMonitoringLevel(), 0);
  EXPECT_EQ(m.GetOutputMonitoringDestination(), 0);

  m.SetMatrixIndex(5);
  int cs, level, irq, restore;
  m.GetSlotRecord(cs, level, irq, restore);
  // Chip select follows the matrix index, which is why renumbering in the manager also moves it.
  EXPECT_EQ(cs, 5);
  EXPECT_EQ(level, 0);

  std::vector<WORD> options;
  CNX_HighDefinitionMatrix hd;
  EXPECT_EQ(hd.GetModuleOptionChoices(options), 4);
  EXPECT_EQ(options, (std::vector<WORD>{8, 11, 7, 14}));
  CNX_AnalogVideoMatrix video;
  // A kind without module options returns 0, so callers should go by the returned count.
  EXPECT_EQ(video.GetModuleOptionChoices(options), 0);
}

TEST(MatrixRecord, Schema4LevelAndDestination) {
  const StoredBytes bytes = StoreToBytes([](CArchive& ar) {
    Rows1To9(ar, 4);
    ar << WORD(1) << WORD(1) << WORD(3);  // signal list: code 3
    // First slot, level and destination, in that order. The same word 0xFFFF is read as signed for
    // the level, giving -1, and as unsigned for the destination, giving 65535.
    ar << WORD(6) << WORD(0xFFFF) << WORD(0xFFFF);
  });
  CNX_AES_EBU_Matrix m;
  EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { m.CNX_Matrix::Serialize(ar); }, TRUE),
            static_cast<LONGLONG>(bytes.size()));
  EXPECT_EQ(m.GetFirstSlot(), 6);
  EXPECT_EQ(m.GetOutputMonitoringLevel(), -1);
  EXPECT_EQ(m.GetOutputMonitoringDestination(), 65535);
}

TEST(MatrixRecord, Schema7KeepsTheByteArrayDefaults) {
  const StoredBytes bytes = StoreToBytes([](CArchive& ar) {
    Rows1To9(ar, 7);
    ar << WORD(1) << WORD(0);
    ar << WORD(0) << WORD(0) << WORD(0) << WORD(0);
    for (int i = 0; i < 7; ++i) ar << WORD(0);
    // The data router type is the last word of this schema. The per-port byte arrays came later,
    // so loading must leave them at their defaults: all alarms available, the other sets clear.
    ar << WORD(3);
  });
  CNX_AES_EBU_Matrix m;
  LoadFromBytes(bytes, [&](CArchive& ar) { m.CNX_Matrix::Serialize(ar); }, TRUE);
  EXPECT_EQ(m.GetDataRouterType(), 3);
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(m.GetAlarmAvailableByte(i), 0xFF);
    // The OR of the three bytes is 0 only if each of them is 0.
    EXPECT_EQ(m.GetAlarmEnableByte(i) | m.GetInputEQBypassByte(i) | m.GetOutputSlewByte(i), 0);
  }
}

TEST(MatrixRecord, Schema1AllowsTheFirstTwentySignalTypes) {
  // Schema 1 ends after the shared rows and has no signal list. Loading then allows codes 0 to 19
  // in place of the constructor's default list.
  const StoredBytes bytes = StoreToBytes([](CArchive& ar) { Rows1To9(ar, 1); });
  CNX_AES_EBU_Matrix m;
  LoadFromBytes(bytes, [&](CArchive& ar) { m.CNX_Matrix::Serialize(ar); }, TRUE);
  ASSERT_EQ(m.GetAllowedSignalCount(), 20);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(m.GetAllowedSignal(i), i);
}

TEST(MatrixRecord, ShortAndLongByteArraysArePaddedOrCut) {
  CNX_AES_EBU_Matrix source;
  const StoredBytes full = StoreToBytes([&](CArchive& ar) { source.CNX_Matrix::Serialize(ar); });
  // Rebuild the record with an alarm-available set of 3 bytes and a cable
  // EQ array of 300 bytes.
  const StoredBytes bytes = StoreToBytes([](CArchive& ar) {
    Rows1To9(ar, 12);
    ar << WORD(1) << WORD(0);
    for (int i = 0; i < 12; ++i) ar << WORD(0);
    ar << DWORD(0);
    WriteFixedBytes(ar, std::vector<BYTE>(32).data(), 32);
    WriteFixedBytes(ar, std::vector<BYTE>(32).data(), 32);
    WriteFixedBytes(ar, std::vector<BYTE>(32).data(), 32);
    WriteFixedBytes(ar, std::vector<BYTE>(256).data(), 256);
    for (int i = 0; i < 8; ++i) ar << DWORD(0);
    ar << WORD(0);
    // Three stored bytes replace bytes 0 to 2 of the set; byte 3 and those after it keep the
    // default 0xFF.
    WriteFixedBytes(ar, std::vector<BYTE>{1, 2, 3}.data(), 3);
    ar << DWORD(7) << DWORD(2);
    // Only the first 256 of the 300 bytes fit. The rest must still be consumed, or the next read
    // would start inside the array; the returned length below confirms that they are.
    std::vector<BYTE> eq(300, 5);
    WriteFixedBytes(ar, eq.data(), eq.size());
  });
  CNX_AES_EBU_Matrix m;
  EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { m.CNX_Matrix::Serialize(ar); }, TRUE),
            static_cast<LONGLONG>(bytes.size()));
  EXPECT_EQ(m.GetAlarmAvailableByte(2), 3);
  EXPECT_EQ(m.GetAlarmAvailableByte(3), 0xFF);
  EXPECT_EQ(m.GetInputCableEQ(255), 5);
  EXPECT_EQ(m.GetLinkedMatrixID(), 7);
  EXPECT_FALSE(full.empty());
}

TEST(MatrixRecord, UnknownSchemaAloneAndInsideAStrictArchive) {
  // Schema 13 is one above the newest known. A lenient load reads just the two bytes of the schema
  // word and leaves the matrix as it was, so first slot 9 survives.
  const StoredBytes alone = StoreToBytes([](CArchive& ar) { ar << WORD(13) << WORD(2) << DWORD(0); });
  CNX_AES_EBU_Matrix m;
  m.SetFirstSlot(9);
  EXPECT_EQ(LoadFromBytes(alone, [&](CArchive& ar) { m.CNX_Matrix::Serialize(ar); }), 2);
  EXPECT_EQ(m.GetFirstSlot(), 9);

  // A manager holding one AES EBU matrix whose record says schema 13.
  const StoredBytes inManager = StoreToBytes([](CArchive& ar) {
    // Manager schema 3, one matrix, type 2, kind schema 1, then the unknown matrix schema 13. A
    // strict load has to raise here, since skipping the record would let its remaining words be
    // taken for the manager's next fields.
    ar << WORD(3) << WORD(1) << WORD(2) << WORD(1) << WORD(13) << WORD(0) << WORD(0);
  });
  CNX_MatrixManager manager;
  try {
    LoadFromBytes(inManager, [&](CArchive& ar) { manager.Serialize(ar); }, TRUE);
    FAIL() << "no error";
  } catch (CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
    EXPECT_NE(std::string(e.what()).find("CNX_Matrix schema"), std::string::npos) << e.what();
  }
}

// The type must be 0 to 11, as CreateMatrix returns null otherwise and the result is used
// unchecked. Size code 122 is 64x6 and logical code 119 is 48x6, so physical and logical sizes
// differ.
std::unique_ptr<CNX_Matrix> FilledMatrix(int nType) {
  std::unique_ptr<CNX_Matrix> m(CNX_Matrix::CreateMatrix(nType));
  m->GetMatrixSize()->SetSizeCode(122, 0, 0);
  m->GetMatrixSize()->SetLogicalSizeCode(119, 0, 0);
  m->SetPartitionType(2, false);
  m->SetFirstSlot(4);
  m->SetOutputMonitoring(1);
  m->SetOutputMonitoringLevel(2);
  m->SetOutputMonitoringDestination(17);
  m->SetBncOutputMonitoring(1, 40, 3);
  m->SetAudioOutputMonitoring(1, 23, 2);
  m->SetInputCableEQ(5, 90);
  m->SetAlarmAvailable(7, 0);
  m->SetOutputReclockerRate(3, 4);
  m->SetLinkedMatrixID(2);
  CNX_AltrivonAllowedMatrixSignalList signals;
  signals.AddSignal(12);
  signals.AddSignal(40);
  m->SetAllowedSignalList(signals);
  auto* c = new CNX_Component;
  c->SetLevel(1);
  c->SetName("Main");
  c->SetFirstInput(0);
  c->SetInputMappings({0, 1, 2, 3}, {0, 0, 1, 1});
  c->SetOutputMappings({5, 6}, {2, 2});
  c->SetSignalType(12);
  c->SetOutputPortStateAt(1, 1);
  m->GetComponentManager()->AddComponent(c);
  return m;
}

TEST(MatrixCompare, CableEQAndServiceID) {
  auto a = FilledMatrix(2);
  CNX_AES_EBU_Matrix b(*a);
  b.SetMatrixID(4);
  CNX_AES_EBU_Matrix copy;
  copy.SetMatrixID(9);
  // Assignment keeps the target's own matrix ID, 9 and not 4, and equality ignores the ID.
  copy = b;
  EXPECT_EQ(copy.GetMatrixID(), 9);
  EXPECT_TRUE(copy == *a);

  int exact = 1;
  // Cable EQ counts as a port setting: it breaks both equality and compatibility, and only the
  // comparison that ignores port settings overlooks it.
  b.SetInputCableEQ(10, 1);
  EXPECT_FALSE(a->IsEqual(b));
  EXPECT_FALSE(a->IsCompatible(b, &exact));
  EXPECT_TRUE(a->IsEqualIgnoringPortSettings(b));

  CNX_AES_EBU_Matrix c(*a);
  // A different service record ID breaks equality but not compatibility, and it does not clear the
  // exact flag either.
  c.SetServiceRecordID(44);
  exact = 1;
  EXPECT_FALSE(a->IsEqual(c));
  EXPECT_TRUE(a->IsCompatible(c, &exact));
  EXPECT_EQ(exact, 1);
}

TEST(MatrixRecord, FilledMatrixRoundTripsThroughItsKindRecord) {
  auto a = FilledMatrix(3);
  // The service record ID takes part in equality, so it is fixed before storing and comparing.
  a->SetServiceRecordID(-1);
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { a->Serialize(ar); });
  // Words are stored low byte first, so kind schema 1 appears as 01 00, followed by the base
  // record with its own schema 12.
  EXPECT_EQ(bytes[0], 1);  // the kind's schema word
  EXPECT_EQ(bytes[1], 0);
  EXPECT_EQ(bytes[2], 12);  // the matrix record's
  CNX_HighDefinitionMatrix loaded;
  LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }, TRUE);
  EXPECT_TRUE(loaded == *a);
  EXPECT_TRUE(StoredRoundTrip(loaded));

  const StoredBytes kind2 = StoreToBytes([](CArchive& ar) { ar << WORD(2) << WORD(12); });
  CNX_HighDefinitionMatrix untouched;
  // An unknown kind schema stops a lenient load after two bytes, before the base record, so the
  // colour is still the default of type 3. The strict load of the same bytes throws.
  EXPECT_EQ(LoadFromBytes(kind2, [&](CArchive& ar) { untouched.Serialize(ar); }), 2);
  EXPECT_EQ(untouched.GetColor(), 0x00FFFFu);
  EXPECT_THROW(LoadFromBytes(kind2, [&](CArchive& ar) { untouched.Serialize(ar); }, TRUE), CArchiveException);
}

TEST(MatrixCrc, FeedsTheConfigurationInOrder) {
  auto m = FilledMatrix(8);
  m->SetDataRouterType(3);
  m->SetOutputMonitoringSourceOffset(5);
  m->SetOutputMonitoringDrivingSlot(6);
  // Partition 2; data router kind 3 is device type 10; 64 inputs (logical
  // 48), 6 outputs (logical 6); monitoring 1, level 2, destination 17,
  // offset 5, driving slot 6; BNC 1, index 40 is code 37, connector 3;
  // audio 1, index 23 is code 23, connection 2; not stereo; first slot 4;
  // 2 + 1 boards.
  const std::vector<int> values = {2, 10, 64, 48, 6, 6, 1, 2, 17, 5, 6, 1, 37, 3, 1, 23, 2, 0, 4, 3};
  // The reference CRC takes the values in the listed order, so a field added, dropped or moved in
  // CalculateCRC changes the result. Cable EQ, alarm bits, reclocker rates and allowed signals are
  // set by FilledMatrix but are not part of the list.
  EXPECT_EQ(m->CalculateCRC(), crc_reference::Feed().Values(values).Arc());
}

}  // namespace
