// The Altrivon frame: defaults from the editor context, its record by
// version, copies, texts, the step count and checksums; the frame manager
// and the factory.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/frames/tests/FrameTestSupport.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformation.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformationManager.h"
#include "editor/model/tielines/NX_GhostFramesList.h"
#include "editor/model/tielines/NX_TieLineIN.h"
#include "editor/model/tielines/NX_TieLineOUT.h"
#include "editor/model/tielines/NX_TieLineRemoteInputsList.h"
#include "editor/model/tielines/NX_TieLinesRemoteInputsAccessManager.h"
#include "platform/core/Archive.h"

using frame_test::MakeMatrix;

namespace {

// StoredRoundTrip takes this as its store-and-load step. One call to SerializeDevice covers both
// directions, because the archive decides whether the frame is written or read.
void SerializeFrame(CNX_AltrivonFrame& f, CArchive& ar) { f.SerializeDevice(ar); }

// Turns a local calendar time into the seconds count a frame keeps. Month and year are given as
// people write them and shifted to the tm fields: 2024, 3 becomes tm_year 124 and tm_mon 2.
// Expected values therefore follow the time zone of the machine that runs the tests.
std::int64_t LocalTime(int y, int mo, int d, int h, int mi, int s) {
  std::tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_sec = s;
  // A negative value makes mktime work out daylight saving for the date. The zero left by t{}
  // would claim standard time and could put a summer date one hour off.
  t.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&t));
}

// Gives the tests an editor context whose database name is "studio". Frames pick up that name and
// the preferences when they are constructed, so a test that needs other values must change
// m_context before it creates the frame.
class AltrivonFrameTest : public ::testing::Test {
 protected:
  AltrivonFrameTest() : m_scope(m_context) { m_context.SetDatabaseName("studio"); }

  // A frame with tie-line data on every stored part.
  CNX_AltrivonFrame FullFrame() {
    // The mode, delay, flag and name set or picked up here differ from what a new frame under
    // another context holds, so after loading a cut record a test can tell a field that was read
    // from one left at its default.
    CNX_AltrivonFrame frame;
    frame.SetDeviceID(12);
    frame.SetFrameID(5);
    frame.SetDownloadTime(LocalTime(2024, 3, 9, 14, 7, 33));
    frame.SetConfigurationFlag(1);
    // The same value a new frame has, so a loaded frame shows -1 here whether or not the field was
    // read.
    frame.SetCombinerSystemID(-1);
    frame.SetTieLineMode(1);
    frame.SetStartupDelay(20);
    // The card, the tie-line information and the lists are created with new and handed to the
    // frame's managers. The test deletes none of them afterwards.
    auto* pCard = new CNX_AltrivonMatrixCard;
    pCard->SetSlot(0);
    pCard->SetCardType(1);
    frame.GetCardManager()->AddCard(pCard);
    auto* pInfo = new CNX_AltrivonTieLineInformation;
    pInfo->SetLevel(1);
    auto* pIn = new CNX_TieLineIN(4, 1, 17, 12, 45);
    pIn->SetConnectionNumber(0);
    pIn->SetRemoteInputsID(0);
    pInfo->AddInput(pIn);
    pInfo->AddOutput(new CNX_TieLineOUT(6, 1, 9, 12));
    frame.AddTieLineInformation(pInfo);
    auto* pList = new CNX_TieLineRemoteInputsList;
    pList->AddInput(4, 1, 3);
    frame.GetRemoteInputsAccessManager()->AddRemoteInputsList(pList);
    frame.GetGhostFramesList()->Add(512, 7, 0);
    // Returned by value: where the compiler does not build the frame in place, its copy or move
    // constructor has to carry all the parts added above.
    return frame;
  }

  // Must stay declared before m_scope, which is constructed from it. Members are destroyed in
  // reverse order, so the scope also ends while the context still exists.
  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope;
};

TEST_F(AltrivonFrameTest, NewFrameDefaults) {
  CNX_AltrivonFrame frame;
  EXPECT_EQ(frame.GetDeviceType(), 0x26);
  EXPECT_EQ(frame.GetCombinerSystemID(), -1);
  EXPECT_EQ(frame.GetEditSelectedMatrix(), -1);
  EXPECT_EQ(frame.GetEditSelectedItem(), -1);
  EXPECT_EQ(frame.GetEditSelectionExtra(), 0);
  CString firmware;
  // A return of 0 means that no firmware text has been set.
  EXPECT_EQ(frame.GetFirmwareText(firmware), 0);
  EXPECT_EQ(frame.GetDatabaseName(), CString("studio"));
  // Without the time stamp preference a new frame gets a fixed local date, not the clock.
  EXPECT_EQ(frame.GetDownloadTime(), LocalTime(2001, 9, 11, 8, 45, 0));
  EXPECT_EQ(frame.GetTieLineMode(), 0);
  EXPECT_EQ(frame.GetStartupDelay(), -1);

  // The preference is consulted while a frame is being constructed, so it is set before the second
  // frame is made and has no bearing on the first.
  m_context.SetPreference("UseDownloadTimeStamp", 1);
  // Read before the frame is made, so the comparison with "not earlier" holds even if the second
  // changes in between.
  const auto before = static_cast<std::int64_t>(std::time(nullptr));
  CNX_AltrivonFrame stamped;
  EXPECT_GE(stamped.GetDownloadTime(), before);
}

TEST_F(AltrivonFrameTest, NameSummaryAndStepCount) {
  CNX_AltrivonFrame frame;
  frame.SetFrameID(5);
  DeviceInfo info;
  frame.GetDeviceInfo(info);
  EXPECT_EQ(info.strType, CString("Altrivon"));
  CString name;
  // Returns 1 and builds the name from the type text and the frame ID, here "Altrivon" and 5. The
  // stored name below gives the same text without an output argument.
  EXPECT_EQ(frame.GetFrameName(name), 1);
  EXPECT_EQ(name, CString("Altrivon 5"));
  EXPECT_EQ(frame.GetStoredFrameName(), CString("Altrivon 5"));
  frame.SetFrameSize(5);
  frame.GetDeviceInfo(info);
  EXPECT_EQ(info.strSummary, CString("Gold"));
  EXPECT_EQ(info.strNumber, CString("  5"));
  EXPECT_EQ(info.nKind, 31);
  // A size code without a name of its own gives "Unknown" and does not keep the "Gold" of the
  // previous call, although the same info object is reused.
  frame.SetFrameSize(9);
  frame.GetDeviceInfo(info);
  EXPECT_EQ(info.strSummary, CString("Unknown"));

  // The two components have 2 x (32 + 32) = 128 inputs and outputs together. The expected 146 is
  // 18 more, so the step count is not simply their sum, and a change to what a download sends will
  // show up here.
  CNX_AltrivonFrame steps;
  CNX_Matrix* pMatrix = MakeMatrix(4, 0, 0, 2);
  for (int i = 0; i < 2; ++i) {
    pMatrix->GetComponent(i)->SetInputCount(32);
    pMatrix->GetComponent(i)->SetOutputCount(32);
  }
  steps.GetMatrixManager()->AddMatrix(pMatrix);
  EXPECT_EQ(steps.GetDownloadStepCount(), 146);
}

// Three matrices of one board each give a total of 3. Setting size 0 drops matrices until a single
// board is left, so reducing the size of a frame destroys content. Any pointer to a matrix taken
// earlier must not be used after it.
TEST_F(AltrivonFrameTest, FrameSizeZeroRemovesMatricesUntilOneSlot) {
  CNX_AltrivonFrame frame;
  frame.GetMatrixManager()->AddMatrix(MakeMatrix(0, 1, 0));
  frame.GetMatrixManager()->AddMatrix(MakeMatrix(0, 1, 0));
  frame.GetMatrixManager()->AddMatrix(MakeMatrix(0, 0, 1));
  EXPECT_EQ(frame.GetMatrixManager()->GetTotalBoardCount(), 3);
  frame.SetFrameSize(0);
  EXPECT_EQ(frame.GetMatrixManager()->GetCount(), 1);
  EXPECT_EQ(frame.GetMatrixManager()->GetTotalBoardCount(), 1);
}

// What each record version reads after the frame record.
TEST_F(AltrivonFrameTest, RecordVersionsOneToSevenAsATable) {
  // Built while the context still says "studio", so that name goes into the record. The loop below
  // switches the context to "other" for the frames that load it.
  CNX_AltrivonFrame full = FullFrame();
  const StoredBytes v7 = StoreToBytes([&](CArchive& ar) { full.SerializeDevice(ar); });
  // Build each version by cutting the version-7 record at its parts.
  const std::size_t nHeader = 2;
  // The qualified call bypasses the override and stores just the base class part, which gives its
  // length inside the full record.
  const StoredBytes frameRecord = StoreToBytes([&](CArchive& ar) { full.CNX_RouterFrame::SerializeDevice(ar); });
  const std::size_t nTime = 12;
  const StoredBytes cards = StoreToBytes([&](CArchive& ar) { full.GetCardManager()->Serialize(ar); });
  // 16 bytes in all: 2 for the flag, then 2 in front of the name and six characters of 2 bytes. A
  // database name of another length in the fixture would change this sum.
  const std::size_t nV4 = 2 + 2 + 2 * 6;  // flag, name "studio"
  const StoredBytes info = StoreToBytes([&](CArchive& ar) { full.GetTieLineInformationManager()->Serialize(ar); });
  // Version 5 adds 4 bytes and then the tie-line information, whose size is measured rather than
  // written down.
  const std::size_t nV5 = 4 + info.size();
  const StoredBytes access = StoreToBytes([&](CArchive& ar) { full.GetRemoteInputsAccessManager()->Serialize(ar); });
  const StoredBytes ghosts = StoreToBytes([&](CArchive& ar) { full.GetGhostFramesList()->Serialize(ar); });
  // ends[v] is the length of a version v record. Each version appends to the one before, so a
  // shorter record is a plain prefix of the longest. Entry 0 is filler that lets the version serve
  // as the index.
  const std::size_t ends[8] = {0,
                               nHeader + frameRecord.size(),
                               nHeader + frameRecord.size() + nTime,
                               nHeader + frameRecord.size() + nTime + cards.size(),
                               nHeader + frameRecord.size() + nTime + cards.size() + nV4,
                               nHeader + frameRecord.size() + nTime + cards.size() + nV4 + nV5,
                               nHeader + frameRecord.size() + nTime + cards.size() + nV4 + nV5 + access.size() +
                                   ghosts.size(),
                               v7.size()};
  // Checks the computed layout before anything is cut: version 7 must add exactly 4 bytes to
  // version 6. A part that grows without its size being updated above stops the test here, not
  // with confusing failures in the loop.
  ASSERT_EQ(ends[6] + 4, v7.size());
  for (int v = 1; v <= 7; ++v) {
    SCOPED_TRACE("version " + std::to_string(v));
    StoredBytes bytes(v7.begin(), v7.begin() + static_cast<std::ptrdiff_t>(ends[v]));
    // The record begins with its version, low byte first, so changing one byte relabels the
    // shortened copy.
    bytes[0] = static_cast<BYTE>(v);
    m_context.SetDatabaseName("other");
    CNX_AltrivonFrame frame;
    // The load has to consume the whole shortened record and nothing beyond it. This catches a
    // version that reads too little as well as one that reads into the next version's part.
    EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { frame.SerializeDevice(ar); }, TRUE),
              static_cast<LONGLONG>(bytes.size()));
    EXPECT_EQ(frame.GetFrameID(), 5);
    // Fields added after version v keep what the constructor gave them. A version 1 record, for
    // example, leaves the fixed default date, no cards, the name "other", mode 0 and delay -1.
    EXPECT_EQ(frame.GetDownloadTime(), v >= 2 ? full.GetDownloadTime() : LocalTime(2001, 9, 11, 8, 45, 0));
    EXPECT_EQ(frame.GetCardManager()->GetCardCount(), v >= 3 ? 1 : 0);
    EXPECT_EQ(frame.GetConfigurationFlag(), v >= 4 ? 1 : 0);
    EXPECT_EQ(frame.GetDatabaseName(), CString(v >= 4 ? "studio" : "other"));
    EXPECT_EQ(frame.GetTieLineMode(), v >= 5 ? 1 : 0);
    EXPECT_EQ(frame.HasTieLines(), v >= 5);
    EXPECT_EQ(frame.GetRemoteInputsAccessManager()->GetRemoteInputsListCount(), v >= 6 ? 1 : 0);
    EXPECT_EQ(frame.GetGhostFramesList()->GetCount(), v >= 6 ? 1 : 0);
    EXPECT_EQ(frame.GetStartupDelay(), v >= 7 ? 20 : -1);
  }
  // Versions just outside 1 to 7 are refused after the 2-byte header, although a complete record
  // follows. The frame ID stays that of a new frame, so nothing was taken from the record.
  for (int v : {0, 8}) {
    StoredBytes bytes = v7;
    bytes[0] = static_cast<BYTE>(v);
    CNX_AltrivonFrame frame;
    EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { frame.SerializeDevice(ar); }), 2);
    EXPECT_EQ(frame.GetFrameID(), CNX_AltrivonFrame().GetFrameID());
  }
}

TEST_F(AltrivonFrameTest, VersionSevenKeepsTimeNameSystemAndRole) {
  CNX_AltrivonFrame full = FullFrame();
  // Changed after the first frame was made, so a "studio" in the loaded frame can have come from
  // nowhere but the record.
  m_context.SetDatabaseName("another");
  CNX_AltrivonFrame back;
  LoadFromBytes(StoreToBytes([&](CArchive& ar) { full.SerializeDevice(ar); }),
                [&](CArchive& ar) { back.SerializeDevice(ar); }, TRUE);
  EXPECT_EQ(back.GetDownloadTime(), full.GetDownloadTime());
  EXPECT_EQ(back.GetDatabaseName(), CString("studio"));
  EXPECT_EQ(back.GetCombinerSystemID(), -1);
  EXPECT_EQ(back.GetTieLineMode(), 1);
  EXPECT_TRUE(back.operator==(full));
  EXPECT_TRUE(StoredRoundTrip(full, [] { return CNX_AltrivonFrame(); }, SerializeFrame));
}

TEST_F(AltrivonFrameTest, UnconvertibleTimeReadsAsNoTime) {
  CNX_AltrivonFrame frame = FullFrame();
  frame.SetDownloadTime(CNX_AltrivonFrame::kNoTime);
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { frame.SerializeDevice(ar); });
  const StoredBytes frameRecord = StoreToBytes([&](CArchive& ar) { frame.CNX_RouterFrame::SerializeDevice(ar); });
  // The time follows the 2-byte version and the base class record, and takes 12 bytes.
  const std::size_t at = 2 + frameRecord.size();
  const StoredBytes time(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                         bytes.begin() + static_cast<std::ptrdiff_t>(at + 12));
  // A time that cannot be split into calendar fields is stored as six zero bytes and six 0xFF
  // bytes. Reading that pattern gives kNoTime again, and the rest of the record still loads to its
  // end.
  EXPECT_EQ(time, (StoredBytes{0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  CNX_AltrivonFrame back;
  EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { back.SerializeDevice(ar); }, TRUE),
            static_cast<LONGLONG>(bytes.size()));
  EXPECT_EQ(back.GetDownloadTime(), CNX_AltrivonFrame::kNoTime);
}

TEST_F(AltrivonFrameTest, CopyKeepsItsGapsAndAssignmentAcrossTypes) {
  CNX_AltrivonFrame frame = FullFrame();
  // These calls fill the fields that assignment treats differently. The primary IDs are carried
  // over, while their counts, the edit selection and the firmware text stay as in a new frame.
  frame.SetReportedCounts(2, 0);
  frame.AddPrimaryFrameID(3);
  frame.AddPrimaryFrameID(7);
  frame.SetEditSelection(1, 2, 1);
  frame.SetFirmwareText("8.30");
  CNX_AltrivonFrame copy;
  copy = frame;
  EXPECT_EQ(copy.GetPrimaryFrameID(1), 7);
  EXPECT_EQ(copy.GetPrimaryIDCount(), 0);  // the counts are not copied
  EXPECT_EQ(copy.GetEditSelectedMatrix(), -1);
  CString firmware;
  EXPECT_EQ(copy.GetFirmwareText(firmware), 0);
  EXPECT_FALSE(copy.operator==(frame));  // so the copy compares unequal
  // The copy has a card manager of its own, so later changes to its cards do not reach the source.
  EXPECT_NE(copy.GetCardManager(), frame.GetCardManager());

  // The counterpart of the case above: with none of those fields set, a copy compares equal to its
  // source.
  CNX_AltrivonFrame plain = FullFrame();
  CNX_AltrivonFrame same;
  same = plain;
  EXPECT_TRUE(same.operator==(plain));

  CNX_AltrivonCombinerSystem system;
  CNX_AltrivonFrame target = FullFrame();
  // Assigning through the base class reference is what lets a device of another type reach the
  // frame at all. The frame must then keep its type and contents.
  CNX_DownloadableDevice& device = target;
  device = system;  // another type: nothing
  EXPECT_EQ(target.GetDeviceType(), 0x26);
  EXPECT_TRUE(target.operator==(plain));
  EXPECT_FALSE(target.operator==(system));
}

TEST_F(AltrivonFrameTest, ChecksumsOfDetectedMatricesAndCards) {
  CNX_AltrivonFrame frame;
  const WORD nEmptyCards = frame.CalculateCardsCRC();
  auto* pCard = new CNX_AltrivonMatrixCard;
  pCard->SetCardClass(8);
  frame.GetCardManager()->AddCard(pCard);
  EXPECT_NE(frame.CalculateCardsCRC(), nEmptyCards);
  // Taken after the card was added, so the difference checked below comes from the detected matrix
  // alone.
  const WORD nEmptyDetected = frame.CalculateDetectedCRC();
  frame.GetDetectedMatrixManager()->AddMatrix(MakeMatrix(4, 1, 1, 1));
  EXPECT_NE(frame.CalculateDetectedCRC(), nEmptyDetected);
  // Two separate new frames must agree, so the checksum may not depend on anything particular to
  // one object, such as an address.
  EXPECT_EQ(CNX_AltrivonFrame().CalculateControlCardsCRC(), CNX_AltrivonFrame().CalculateControlCardsCRC());
}

// The control card's firmware switches, each tried on both sides: Meshline
// (a download sends the tie-line file) from 820, the thread firmware that
// the poll's thread pass asks for from 830.
TEST_F(AltrivonFrameTest, TheControlCardFirmwareSwitchesAreTriedOnBothSides) {
  // The pairs 819/820 and 829/830 sit directly on either side of the two limits. At 820 to 829 the
  // first switch is on while the second is still off.
  const struct {
    int nFirmware;
    BOOL bMeshline;
    BOOL bCombinerCapable;
  } cases[] = {{819, FALSE, FALSE}, {820, TRUE, FALSE}, {829, TRUE, FALSE}, {830, TRUE, TRUE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nFirmware);
    CNX_AltrivonFrame frame;
    auto* card = new CNX_ControlCard;
    card->SetCardIndex(0);
    card->SetStatus(1, 1, 1, 0, c.nFirmware, 0);
    frame.GetControlCardManager()->SetControlCard(0, card);
    EXPECT_EQ(frame.SupportsMeshline(), c.bMeshline);
    EXPECT_EQ(frame.IsModelCombinerCapable(), c.bCombinerCapable);
  }
}

TEST_F(AltrivonFrameTest, FactoryMakesTheFamilysDevices) {
  RegisterAltrivonDeviceClasses();
  // Registering twice must do no harm: the factory still has to create the right class for both
  // type codes.
  RegisterAltrivonDeviceClasses();
  std::unique_ptr<CNX_DownloadableDevice> pFrame(CNX_DownloadableDevice::CreateDevice(0x26));
  // CreateDevice returns a base class pointer, so the cast is what proves the class actually
  // created.
  ASSERT_NE(dynamic_cast<CNX_AltrivonFrame*>(pFrame.get()), nullptr);
  std::unique_ptr<CNX_DownloadableDevice> pSystem(CNX_DownloadableDevice::CreateDevice(0x37));
  ASSERT_NE(dynamic_cast<CNX_AltrivonCombinerSystem*>(pSystem.get()), nullptr);
  EXPECT_EQ(pSystem->GetDeviceType(), 0x37);
}

TEST_F(AltrivonFrameTest, ManagerPositionsDetachAndOrder) {
  CNX_AltrivonManager manager;
  CNX_AltrivonFrame* frames[3];
  for (int i = 0; i < 3; ++i) {
    frames[i] = new CNX_AltrivonFrame;
    frames[i]->SetFrameID(i + 1);
    manager.AddFrame(frames[i]);
  }
  // Adding a frame makes it the current one, hence index 2 after three additions.
  EXPECT_EQ(manager.GetCurrentIndex(), 2);
  CNX_AltrivonManager copy(manager);
  EXPECT_TRUE(copy == manager);
  // Holds copies of the same three frames in the order 2, 1, 3. Equality of managers depends on
  // order, not just on content.
  CNX_AltrivonManager reordered;
  reordered.AddFrame(new CNX_AltrivonFrame(*frames[1]));
  reordered.AddFrame(new CNX_AltrivonFrame(*frames[0]));
  reordered.AddFrame(new CNX_AltrivonFrame(*frames[2]));
  EXPECT_FALSE(reordered == manager);

  // Moved away from 2, the index that adding three frames leaves behind, so the loaded manager
  // shows 1 only if the index is stored.
  manager.SetCurrentIndex(1);
  EXPECT_TRUE(StoredRoundTrip(manager));
  CNX_AltrivonManager back;
  LoadFromBytes(StoreToBytes([&](CArchive& ar) { manager.Serialize(ar); }), [&](CArchive& ar) { back.Serialize(ar); },
                TRUE);
  EXPECT_EQ(back.GetCurrentIndex(), 1);
  EXPECT_EQ(back.GetFrame(2)->GetFrameID(), 3);

  manager.RemoveFrame(0);
  EXPECT_EQ(manager.GetFrameCount(), 2);
  // Compares pointers: removing the first frame moves the others down by one and does not replace
  // them with copies.
  EXPECT_EQ(manager.GetFrame(0), frames[1]);
  EXPECT_EQ(manager.GetFrame(1), frames[2]);

  // These frames are local variables, so the manager must let go of them before it is destroyed.
  // DetachAll empties the list without deleting them.
  CNX_AltrivonFrame owned[2];
  CNX_AltrivonManager borrowed;
  borrowed.AddFrame(&owned[0]);
  borrowed.AddFrame(&owned[1]);
  borrowed.DetachAll();
  EXPECT_EQ(borrowed.GetFrameCount(), 0);
  EXPECT_EQ(owned[1].GetDeviceType(), 0x26);  // still alive
}

}  // namespace
