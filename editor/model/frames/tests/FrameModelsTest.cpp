/*
 * Tests the router frame models through the device factory and directly: construction values,
 * stored records, assignment, comparison and display flags. A table of models drives the shared
 * tests, which store a frame to bytes, compare them with the bare frame record and load them into
 * a fresh frame. The unknown frame has its own tests, because its record carries extra values and
 * its display differs.
 */
#include <gtest/gtest.h>

#include <memory>

#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/frames/NX_CordaFrame.h"
#include "editor/model/frames/NX_GenericRouter.h"
#include "editor/model/frames/NX_HDKelvastaFrame.h"
#include "editor/model/frames/NX_KelvastaFrame.h"
#include "editor/model/frames/NX_LumoRouter.h"
#include "editor/model/frames/NX_Marl16Frame.h"
#include "editor/model/frames/NX_SundralFrame.h"
#include "editor/model/frames/NX_TornelFrame.h"
#include "editor/model/frames/NX_UnknownRouterFrame.h"
#include "editor/model/frames/NX_VestraRouter.h"
#include "editor/model/frames/tests/FrameTestSupport.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"

using frame_test::ArchiveErrorOf;
using frame_test::MakeMatrix;

namespace {

using FramePtr = std::unique_ptr<CNX_RouterFrame>;

// Registers first, so a test can run alone or in any order; repeated calls do nothing. A device
// that is not a router frame gives a null pointer, which the factory test checks for.
FramePtr Create(int nCode) {
  RegisterRouterFrameClasses();
  return FramePtr(dynamic_cast<CNX_RouterFrame*>(CNX_DownloadableDevice::CreateDevice(nCode)));
}

// Takes the device-list path: the virtual SerializeDevice, so a model's override is included.
StoredBytes StoreDevice(CNX_DownloadableDevice& device) {
  return StoreToBytes([&](CArchive& ar) { device.SerializeDevice(ar); });
}

// Takes the object path instead, through Serialize, which the Sundral family overrides.
StoredBytes StoreObject(CObject& object) {
  return StoreToBytes([&](CArchive& ar) { object.Serialize(ar); });
}

// The models: code, class name, frame ID at construction, whether the
// device-list record carries the model's own word 1 first, and whether
// Serialize wraps the frame record.
struct Model {
  int nCode;
  const char* pszClass;
  int nFrameID;
  bool bWordBeforeRecord;
  bool bWrappedObject;
};
// Each row sets exactly one of the two flags: a model puts its word either into the device-list
// record or into the object record. The unknown frame is left out because it has its own schema
// and nKind 23.
const Model kModels[] = {
    {0x27, "CNX_Marl16Frame", 0, false, true},     {0x28, "CNX_SundralFrame", 0, false, true},
    {0x29, "CNX_CordaFrame", 0, false, true},      {0x2A, "CNX_TornelFrame", 0, false, true},
    {0x2B, "CNX_KelvastaFrame", 0, false, true},   {0x36, "CNX_HDKelvastaFrame", 0, false, true},
    {0x40, "CNX_VestraRouter", 0, true, false},    {0x42, "CNX_GenericRouter", -1, true, false},
    {0x45, "CNX_LumoRouter", 0, true, false},
};

TEST(FrameModels, FactoryMakesEachModelWithItsConstructionValues) {
  for (const Model& model : kModels) {
    SCOPED_TRACE(model.pszClass);
    FramePtr frame = Create(model.nCode);
    ASSERT_NE(frame, nullptr);
    EXPECT_STREQ(frame->GetRuntimeClass()->m_lpszClassName, model.pszClass);
    EXPECT_EQ(frame->GetDeviceType(), model.nCode);
    EXPECT_EQ(frame->GetFrameID(), model.nFrameID);
    EXPECT_EQ(frame->GetFrameSize(), 4);
    EXPECT_EQ(frame->GetFrameHeight(), 8);
    EXPECT_FALSE(frame->IsDownloadable());
    // The null interface shows that Download does not use it.
    EXPECT_EQ(frame->Download(nullptr), 1);
    EXPECT_EQ(frame->GetDownloadStepCount(), 1);
    EXPECT_EQ(frame->CalculateCRC(), 1);
    DeviceInfo info;
    frame->GetDeviceInfo(info);
    // No matrix has been added yet, so the base flag 3 plays no part, and Lumo with zero matrices
    // shows 25.
    EXPECT_EQ(info.nKind, model.nCode == 0x45 ? 25 : 19);  // Lumo: 19 only with exactly one matrix
  }
  FramePtr unknown = Create(0x31);
  ASSERT_NE(unknown, nullptr);
  EXPECT_STREQ(unknown->GetRuntimeClass()->m_lpszClassName, "CNX_UnknownRouterFrame");
}

TEST(FrameModels, DeviceListRecordsWithAndWithoutTheModelsWord) {
  for (const Model& model : kModels) {
    SCOPED_TRACE(model.pszClass);
    FramePtr frame = Create(model.nCode);
    frame->SetFrameName("Rack 2");
    frame->GetMatrixManager()->AddMatrix(MakeMatrix(3, 1, 1, 1, 2));
    const StoredBytes record = StoreDevice(*frame);
    // The qualified call bypasses the model's override and yields the bare frame record to compare
    // with.
    const StoredBytes plain = StoreToBytes([&](CArchive& ar) { frame->CNX_RouterFrame::SerializeDevice(ar); });
    StoredBytes expected = plain;
    // Word 1 is stored low byte first, as the bytes 1, 0.
    if (model.bWordBeforeRecord) expected.insert(expected.begin(), {1, 0});
    EXPECT_EQ(record, expected);
    // With the model's word in front, the schema's low byte moves from index 0 to index 2.
    EXPECT_EQ(record[model.bWordBeforeRecord ? 2 : 0], 6);  // the frame record's schema

    // Stored as an object, the Sundral family wraps the record; the others
    // keep the class library's empty body.
    const StoredBytes object = StoreObject(*frame);
    if (model.bWrappedObject) {
      StoredBytes wrapped = plain;
      wrapped.insert(wrapped.begin(), {1, 0});
      EXPECT_EQ(object, wrapped);
    } else {
      EXPECT_TRUE(object.empty());
    }

    // Round trip by the stored bytes (store, load, store again).
    FramePtr fresh = Create(model.nCode);
    LoadFromBytes(record, [&](CArchive& ar) { fresh->SerializeDevice(ar); }, TRUE);
    EXPECT_TRUE(fresh->operator==(*frame));
    // Comparing the bytes as well would reveal a stored field that operator== leaves out.
    EXPECT_EQ(StoreDevice(*fresh), record);
    // For the generic router this covers -1, which is stored as 0xFFFF and must not come back as
    // 65535.
    EXPECT_EQ(fresh->GetFrameID(), model.nFrameID);
  }
}

TEST(FrameModels, WrappedRecordOfAnotherWordIsSkipped) {
  for (const Model& model : kModels) {
    SCOPED_TRACE(model.pszClass);
    FramePtr frame = Create(model.nCode);
    // Word 2 is not the wrapper word 1; the 6 after it looks like a valid frame schema, so reading
    // on would go unnoticed without the count below.
    const StoredBytes bytes = {2, 0, 6, 0};
    auto load = [&](CArchive& ar) {
      // The word is read by whichever function the model wraps, so the load must enter there.
      if (model.bWrappedObject) {
        frame->Serialize(ar);
      } else {
        frame->SerializeDevice(ar);
      }
    };
    // Only the two bytes of the wrong word are consumed.
    EXPECT_EQ(LoadFromBytes(bytes, load), 2);
    FramePtr fresh = Create(model.nCode);
    // The skipped load must leave the frame equal to a newly made one.
    EXPECT_TRUE(frame->operator==(*fresh));
    // With TRUE the same bytes raise an archive error, and its text must name the model's class.
    const std::string error = ArchiveErrorOf([&] { LoadFromBytes(bytes, load, TRUE); });
    EXPECT_NE(error.find(model.pszClass), std::string::npos) << error;
  }
}

TEST(FrameModels, AssignmentAndComparisonStayWithinTheTypeCode) {
  CNX_Marl16Frame marl;
  CNX_HDKelvastaFrame omenral;
  omenral.SetFrameName("Omenral 3");
  marl.SetFrameName("Marl");
  // The cast picks the overload for any device, where the type code is checked: 0x36 into 0x27
  // copies nothing, so the name stays "Marl".
  marl = static_cast<const CNX_DownloadableDevice&>(omenral);
  EXPECT_STREQ(marl.GetStoredFrameName(), "Marl");
  EXPECT_EQ(marl.GetDeviceType(), 0x27);
  EXPECT_FALSE(marl.operator==(omenral));
  EXPECT_TRUE(marl.operator!=(omenral));

  // Identical router-frame fields, different models: unequal.
  CNX_SundralFrame sundral;
  CNX_CordaFrame corda;
  // IsEqual covers the device type too, so corda borrows the Sundral code for a moment to show
  // that all the other compared fields match. After the code is set back, the two frames must
  // differ.
  corda.SetDeviceType(0x28);
  EXPECT_TRUE(corda.CNX_RouterFrame::IsEqual(sundral));
  corda.SetDeviceType(0x29);
  EXPECT_FALSE(sundral.operator==(corda));
  sundral.SetFrameID(4);
  // The codes 0x28 and 0x29 differ, so frame ID 4 is not taken over and corda keeps 0.
  corda = static_cast<const CNX_DownloadableDevice&>(sundral);
  EXPECT_EQ(corda.GetFrameID(), 0);

  CNX_SundralFrame other;
  // Within one code the same assignment does copy the ID.
  other = static_cast<const CNX_DownloadableDevice&>(sundral);
  EXPECT_EQ(other.GetFrameID(), 4);
  EXPECT_TRUE(other.operator==(sundral));
}

TEST(FrameModels, DisplayFlagsFollowTheMatrices) {
  CNX_LumoRouter lumo;
  // Lumo goes by the number of matrices: one gives 19, two give 25.
  lumo.GetMatrixManager()->AddMatrix(MakeMatrix(1, 1, 1, 1));
  DeviceInfo info;
  EXPECT_EQ(lumo.GetDeviceInfo(info).nKind, 19);
  lumo.GetMatrixManager()->AddMatrix(MakeMatrix(1, 1, 1, 1));
  EXPECT_EQ(lumo.GetDeviceInfo(info).nKind, 25);

  // Corda and Tornel go by partitioning instead: the same single matrix changes the result from 19
  // to 25 once it is partitioned.
  for (int nCode : {0x29, 0x2A}) {
    FramePtr frame = Create(nCode);
    frame->GetMatrixManager()->AddMatrix(MakeMatrix(0, 1, 1, 1));
    EXPECT_EQ(frame->GetDeviceInfo(info).nKind, 19);
    frame->GetMatrixManager()->GetMatrix(0)->SetPartitionType(1, false);
    EXPECT_EQ(frame->GetDeviceInfo(info).nKind, 25);
  }
  CNX_SundralFrame sundral;
  sundral.GetMatrixManager()->AddMatrix(MakeMatrix(0, 1, 1, 1));
  sundral.GetMatrixManager()->GetMatrix(0)->SetPartitionType(1, false);
  // Sundral ignores partitioning, so the matrix that turned the other two to 25 leaves it at 19.
  EXPECT_EQ(sundral.GetDeviceInfo(info).nKind, 19);
  EXPECT_STREQ(info.strType, "Sundral");
}

TEST(FrameModels, GenericRouterKeepsFrameIdMinusOne) {
  CNX_GenericRouter generic;
  EXPECT_EQ(generic.GetFrameID(), -1);
  const StoredBytes record = StoreDevice(generic);
  ASSERT_GE(record.size(), 6u);
  EXPECT_EQ(record[0], 1);
  // The wrapper word takes bytes 0 and 1, the frame schema 2 and 3, and the frame ID 4 and 5.
  EXPECT_EQ(record[2], 6);
  EXPECT_EQ(record[4], 0xFF);
  EXPECT_EQ(record[5], 0xFF);
  CNX_GenericRouter back;
  // A different ID beforehand proves that the -1 comes from the record and not from the
  // constructor.
  back.SetFrameID(3);
  LoadFromBytes(record, [&](CArchive& ar) { back.SerializeDevice(ar); }, TRUE);
  EXPECT_EQ(back.GetFrameID(), -1);
  CString name;
  // The stored name is empty, so asking for it fills in the default name of the type code.
  back.GetFrameName(name);
  EXPECT_STREQ(name, "Generic Router");
}

// ---- the unknown router frame

TEST(UnknownRouterFrame, ReportedConfigurationShowsAndCompares) {
  CNX_UnknownRouterFrame frame;
  EXPECT_EQ(frame.GetDeviceType(), 0x31);
  EXPECT_EQ(frame.GetReportedConfiguration(), CNX_UnknownRouterFrame::ReportedConfiguration{});
  EXPECT_EQ(frame.GetReportedConfiguration().nFrameID, -1);
  DeviceInfo info;
  frame.GetDeviceInfo(info);
  EXPECT_EQ(info.nKind, 23);
  EXPECT_STREQ(info.strNumber, " ");
  EXPECT_STREQ(info.strType, "Routing Device");
  frame.SetReportedConfiguration(5, 2, 16, 8, 0, 32);
  frame.GetDeviceInfo(info);
  // The "%3d" format pads 5 to three characters.
  EXPECT_STREQ(info.strNumber, "  5");
  const auto& reported = frame.GetFrameInfo();
  EXPECT_EQ(reported.nLevel, 2);
  EXPECT_EQ(reported.nInputs, 16);
  EXPECT_EQ(reported.nOutputs, 8);
  EXPECT_EQ(reported.nFirstInput, 0);
  EXPECT_EQ(reported.nFirstOutput, 32);

  CNX_UnknownRouterFrame same;
  same.SetReportedConfiguration(5, 2, 16, 8, 0, 32);
  EXPECT_TRUE(same.operator==(frame));
  // Only the level differs, which is enough to make the frames unequal.
  same.SetReportedConfiguration(5, 3, 16, 8, 0, 32);
  EXPECT_FALSE(same.operator==(frame));
  same = frame;
  EXPECT_TRUE(same.operator==(frame));
  CNX_SundralFrame sundral;
  // A Sundral frame has another type code, so the assignment leaves the earlier copy intact.
  same = static_cast<const CNX_DownloadableDevice&>(sundral);
  EXPECT_TRUE(same.operator==(frame));
  EXPECT_FALSE(same.operator==(sundral));
}

TEST(UnknownRouterFrame, RecordKeepsTheFiveValuesAndLosesTheReportedId) {
  CNX_UnknownRouterFrame frame;
  frame.SetFrameID(-1);
  frame.SetReportedConfiguration(5, 2, 16, 8, 1, 32);
  const StoredBytes record = StoreDevice(frame);
  const StoredBytes plain = StoreToBytes([&](CArchive& ar) { frame.CNX_RouterFrame::SerializeDevice(ar); });
  // The 12 extra bytes are the schema word in front and five 16-bit values at the end: 2 + 5 * 2.
  ASSERT_EQ(record.size(), plain.size() + 12);
  EXPECT_EQ(record[0], 2);
  EXPECT_TRUE(std::equal(plain.begin(), plain.end(), record.begin() + 2));
  // The stored order differs from the argument order of SetReportedConfiguration: the first input
  // and output come before the counts.
  const StoredBytes tail(record.end() - 10, record.end());
  EXPECT_EQ(tail, (StoredBytes{2, 0, 1, 0, 32, 0, 16, 0, 8, 0}));  // level, first in, first out, in, out

  CNX_UnknownRouterFrame back;
  // The 7 must be gone after loading, since the reported ID is reset to -1 and not read.
  back.SetReportedConfiguration(7, 0, 0, 0, 0, 0);
  LoadFromBytes(record, [&](CArchive& ar) { back.SerializeDevice(ar); }, TRUE);
  EXPECT_EQ(back.GetReportedConfiguration(), (CNX_UnknownRouterFrame::ReportedConfiguration{-1, 2, 16, 8, 1, 32}));
  EXPECT_EQ(back.GetFrameID(), -1);
  EXPECT_EQ(StoreDevice(back), record);
}

TEST(UnknownRouterFrame, SchemaOneKeepsTheConstructionValues) {
  CNX_UnknownRouterFrame source;
  StoredBytes record = StoreToBytes([&](CArchive& ar) {
    ar << static_cast<WORD>(1);
    source.CNX_RouterFrame::SerializeDevice(ar);
    // A marker after the record: a schema 1 load that went on to read the five values would
    // swallow it, and wNext would not be 0xBEEF.
    ar << static_cast<WORD>(0xBEEF);
  });
  CNX_UnknownRouterFrame frame;
  WORD wNext = 0;
  LoadFromBytes(record, [&](CArchive& ar) {
    frame.SerializeDevice(ar);
    ar >> wNext;
  }, TRUE);
  EXPECT_EQ(wNext, 0xBEEF);
  EXPECT_EQ(frame.GetReportedConfiguration(), CNX_UnknownRouterFrame::ReportedConfiguration{});

  // The nearest schema words on either side of the accepted range 1 to 2.
  for (BYTE bySchema : {0, 3}) {
    CNX_UnknownRouterFrame skipped;
    skipped.SetReportedConfiguration(4, 1, 2, 3, 4, 5);
    const StoredBytes bytes = {bySchema, 0, 6, 0};
    EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { skipped.SerializeDevice(ar); }), 2);
    // Level 1 was set before the load, so keeping it shows that the refused record changed nothing
    // there.
    EXPECT_EQ(skipped.GetReportedConfiguration().nLevel, 1);
    const std::string error =
        ArchiveErrorOf([&] { LoadFromBytes(bytes, [&](CArchive& ar) { skipped.SerializeDevice(ar); }, TRUE); });
    EXPECT_NE(error.find("CNX_UnknownRouterFrame"), std::string::npos) << error;
  }
}

}  // namespace
