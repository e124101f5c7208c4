// The Morvessa frame: its record by schema with the load fix-ups, sizes and
// size choices, module options, the default port configuration, texts, the
// web-user service it binds to, the Lite frames and the factory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/morvessa/MorvessaLiteFrame.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/morvessa/tests/RecordingWebUsers.h"
#include "editor/model/families/pindral/NX_WebUserService.h"
#include "editor/model/frames/tests/FrameTestSupport.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformationManager.h"
#include "editor/model/tielines/NX_GhostFramesList.h"
#include "editor/model/tielines/NX_TieLinesRemoteInputsAccessManager.h"
#include "platform/core/Archive.h"
#include "platform/core/Collections.h"
#include "platform/testing/ScopedRuntimeDir.h"
#include "platform/testing/TestEnv.h"

using frame_test::MakeMatrix;

namespace {

// Gives StoredRoundTrip one function for both directions; the archive decides whether
// SerializeDevice stores or loads.
void SerializeFrame(CNX_MorvessaRouter& f, CArchive& ar) { f.SerializeDevice(ar); }

// The output boards are set to 0, so nBoards is the matrix's whole board use in the size and slot
// tests. The caller gets a raw pointer and hands it to a matrix manager.
CNX_Matrix* SizedMatrix(int nType, int nInputs, int nOutputs, int nBoards = 1) {
  CNX_Matrix* pMatrix = MakeMatrix(nType);
  CNX_MatrixSize* pSize = pMatrix->GetMatrixSize();
  pSize->SetSizeCode(CNX_MatrixSize::FindCatalogueCode(nInputs, nOutputs), nInputs, nOutputs);
  pSize->SetInputBoardCount(nBoards);
  pSize->SetOutputBoardCount(0);
  return pMatrix;
}

// The record of an older schema, written as frames of that schema wrote it.
StoredBytes OldRecord(CNX_MorvessaRouter& f, int s) {
  // The record starts with the schema as a WORD, followed by the base frame's part. The qualified
  // call matters: a plain SerializeDevice would be dispatched to the Morvessa frame and write a
  // complete current record inside the old one.
  return StoreToBytes([&](CArchive& ar) {
    ar << static_cast<WORD>(s);
    f.CNX_RouterFrame::SerializeDevice(ar);
    // Each schema only appends to the one before, so the order of these blocks is the file format.
    // Schemas 6 and 8 add no data: their records differ from 5 and 7 in the schema number alone,
    // which is enough to change what the load fixes up.
    if (s >= 2) {
      ar << static_cast<LONG>(f.GetFirstLevel()) << static_cast<LONG>(f.GetFirstSource())
         << static_cast<LONG>(f.GetFirstDest()) << static_cast<LONG>(f.GetHardwareModified())
         << static_cast<LONG>(f.GetNetworkModified());
      f.GetCardManager()->Serialize(ar);
    }
    if (s >= 3) ar << f.GetFtpLogin();
    if (s >= 4) {
      ar << static_cast<WORD>(f.GetTieLineMode());
      f.GetTieLineInformationManager()->Serialize(ar);
      f.GetRemoteInputsAccessManager()->Serialize(ar);
      f.GetGhostFramesList()->Serialize(ar);
    }
    if (s >= 5) ar << static_cast<LONG>(f.GetStartupDelay());
    if (s >= 7) ar.WriteObject(f.GetProtocolList());
  });
}

class MorvessaRouterTest : public ::testing::Test {
 protected:
  // The scope is built from the context, so m_context must stay declared before m_scope;
  // destruction then runs in the opposite order.
  MorvessaRouterTest() : m_scope(m_context) {}

  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope;
};

TEST_F(MorvessaRouterTest, NewFrameDefaultsAndDefaultPortConfiguration) {
  CNX_MorvessaRouter frame;
  EXPECT_EQ(frame.GetDeviceType(), 0x41);
  EXPECT_EQ(std::string(frame.GetFtpLogin()), "norvex");
  EXPECT_EQ(frame.GetCardManager()->GetSlotCount(), 0);
  EXPECT_EQ(frame.CalculateCRC(), 1);
  EXPECT_EQ(frame.GetCombinerSystemID(), -1);
  EXPECT_EQ(frame.GetDownloadStepCount(), 12);
  // A frame becomes downloadable only through its control style, which a new frame does not have
  // yet.
  EXPECT_FALSE(frame.IsDownloadable());
  frame.SetControlStyle(2);
  EXPECT_TRUE(frame.IsDownloadable());

  const CPindralConfig* pConfig = frame.GetProtocolList();
  EXPECT_EQ(pConfig->IsPindralDevice(), 0);
  EXPECT_EQ(pConfig->GetPortNumbers(), (std::vector<int>{0, 1, 2}));
  CPindralPort ethernet;
  // GetPort and GetProtocol fill objects of the caller, so these are copies and must be fetched
  // again after the configuration changes.
  ASSERT_TRUE(pConfig->GetPort(2, ethernet));
  ASSERT_EQ(ethernet.GetProtocolCount(), 3);
  const int ids[] = {3, 4, 5};
  for (int i = 0; i < 3; ++i) {
    CPindralProtocol protocol;
    ethernet.GetProtocol(i, protocol);
    EXPECT_EQ(protocol.GetProtocolId(), ids[i]);
  }
  CPindralProtocol telnet;
  ethernet.GetProtocol(0, telnet);
  CString value;
  ASSERT_TRUE(telnet.GetOption(9, value));
  EXPECT_EQ(std::string(value), "23");

  // The connection counts come from control card 0.
  CNX_ControlCard* pCard = frame.GetControlCardManager()->GetControlCard(0);
  pCard->SetTelnetPortCount(6);
  pCard->SetVXYPortCount(2);
  // The constructor built the port configuration before the card had any counts, so the defaults
  // have to be made again to pick up 6 and 2.
  frame.SetDefaultPortConfig();
  frame.GetProtocolList()->GetPort(2, ethernet);
  CPindralProtocol router;
  ethernet.GetProtocol(1, router);
  ethernet.GetProtocol(0, telnet);
  telnet.GetOption(10, value);
  // Option 10 holds the connection count: 6 telnet connections for the first protocol, 2 for the
  // second, each from its own setter on the card.
  EXPECT_EQ(std::string(value), "6");
  router.GetOption(10, value);
  EXPECT_EQ(std::string(value), "2");
  router.GetOption(9, value);
  EXPECT_EQ(std::string(value), "52112");
}

// The thread firmware that the poll's thread pass asks for, tried on both
// sides: an active card of an advanced frame from 553; 552 and an
// inactive card have none.
TEST_F(MorvessaRouterTest, ThreadFirmwareIsTriedOnBothSides) {
  const struct {
    int nFirmware;
    int nActive;
    BOOL bThreads;
  } cases[] = {{552, 1, FALSE}, {553, 1, TRUE}, {553, 0, FALSE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nFirmware);
    CNX_MorvessaRouter frame;
    // The style is fixed to advanced in every case, so the firmware number and the active flag
    // alone decide the result.
    frame.SetControlStyle(CNX_MorvessaRouter::kAdvancedStyle);
    auto* card = new CNX_ControlCard;
    card->SetCardIndex(0);
    // The second argument is the active flag and the fifth the firmware; the rest stay the same in
    // all cases.
    card->SetStatus(1, c.nActive, 1, 0, c.nFirmware, 0);
    frame.GetControlCardManager()->SetControlCard(0, card);
    EXPECT_EQ(frame.HasActiveCardWithThreadFirmware(), c.bThreads);
  }
}

TEST_F(MorvessaRouterTest, RecordsOfEverySchema) {
  // Each flag says whether the value comes from the record or from a fix-up, so the expectations
  // below are picked from the flags and not from the schema number.
  struct Case {
    int s;
    bool bFields;      // the five integers and the cards
    bool bLogin;       // FTPLogin from the record
    bool bTieLines;    // role and tie-line objects
    bool bDelay;
    bool bDerived;     // module options from the cards
    bool bDefaultPorts;
  } cases[] = {
      {1, false, false, false, false, true, true},  {2, true, false, false, false, true, true},
      {4, true, true, true, false, true, true},      {5, true, true, true, true, true, true},
      {6, true, true, true, true, false, true},      {7, true, true, true, true, false, true},
      {8, true, true, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("schema " + std::to_string(c.s));
    CNX_MorvessaRouter source;
    // The values stored here differ from a new frame's defaults, so a field that was not read
    // shows up as the default.
    source.SetFrameID(6);
    source.SetFrameSize(0);
    source.SetFirstLevel(3);
    source.SetFirstSource(64);
    source.SetFtpLogin("admin");
    source.SetTieLineMode(1);
    source.SetStartupDelay(15);
    source.GetDetectedMatrixManager()->AddMatrix(SizedMatrix(4, 16, 16));
    auto* pCard = new CNX_AltrivonMatrixCard;
    pCard->SetSlot(0);
    // The third argument, 1, is the flag value from which a type 4 matrix gets module option 1.
    // The slot is set as well, so the fix-up for cards without a slot plays no part.
    pCard->SetDaughterCard(0, 1, 1, "CS");
    source.GetCardManager()->AddCard(pCard);
    // The source stores an empty port list. After loading, 0 ports therefore means the record's
    // list was kept, and 3 means the defaults replaced it.
    source.GetProtocolList()->RemoveAllPorts();
    const StoredBytes bytes = OldRecord(source, c.s);

    CNX_MorvessaRouter frame;
    const LONGLONG reached = LoadFromBytes(bytes, [&](CArchive& ar) { frame.SerializeDevice(ar); }, TRUE);
    // The load must end exactly at the last byte: stopping short or reading on would mean that
    // reader and record disagree about this schema.
    EXPECT_EQ(reached, static_cast<LONGLONG>(bytes.size()));
    EXPECT_EQ(frame.GetFrameID(), 6);
    EXPECT_EQ(frame.GetFirstLevel(), c.bFields ? 3 : 0);
    EXPECT_EQ(frame.GetCardManager()->GetSlotCount(), c.bFields ? 1 : 0);
    EXPECT_EQ(std::string(frame.GetFtpLogin()), c.bLogin ? "admin" : "norvex");
    EXPECT_EQ(frame.GetTieLineMode(), c.bTieLines ? 1 : 0);
    EXPECT_EQ(frame.GetStartupDelay(), c.bDelay ? 15 : -1);
    const int nOption = frame.GetDetectedMatrixManager()->GetMatrix(0)->GetModuleOption();
    // Both conditions are needed: schema 1 derives the options but has no cards to derive from, so
    // it gives 0. From schema 6 the stored option is taken as it is, and the source never set one.
    EXPECT_EQ(nOption, c.bDerived && c.bFields ? 1 : 0);
    // Schema 7 does carry a port list, yet the load replaces it with the three default ports; only
    // schema 8 keeps the stored one, here empty.
    EXPECT_EQ(frame.GetProtocolList()->GetPortCount(), c.bDefaultPorts ? 3 : 0);
  }
}

TEST_F(MorvessaRouterTest, SchemaOneWithoutDetectedMatricesTakesTheConfiguredSize) {
  CNX_MorvessaRouter source;
  source.SetFrameSize(1);
  // The configured and detected sizes differ on purpose, so the result shows which of them was
  // taken.
  source.SetDetectedFrameSize(0);
  const StoredBytes bytes = OldRecord(source, 1);
  CNX_MorvessaRouter frame;
  LoadFromBytes(bytes, [&](CArchive& ar) { frame.SerializeDevice(ar); }, TRUE);
  // Without detected matrices the detected size becomes the configured 1, and the height follows
  // with 2.
  EXPECT_EQ(frame.GetDetectedFrameSize(), 1);
  EXPECT_EQ(frame.GetDetectedFrameHeight(), 2);

  // The same source with one detected matrix: now the detected size must come out as 0 and not be
  // taken from the configured size.
  source.GetDetectedMatrixManager()->AddMatrix(SizedMatrix(4, 16, 16));
  const StoredBytes withMatrix = OldRecord(source, 1);
  CNX_MorvessaRouter other;
  LoadFromBytes(withMatrix, [&](CArchive& ar) { other.SerializeDevice(ar); }, TRUE);
  EXPECT_EQ(other.GetDetectedFrameSize(), 0);
}

// The missing slot becomes the card's position in the list, and the width comes from the detected
// matrix at that position: 32 inputs give 2, while 16 inputs or no matrix give 1.
TEST_F(MorvessaRouterTest, CardsWithoutSlotGetTheirPositionAndWidth) {
  struct Case {
    const char* what;
    int nSecondInputs;  // detected matrix 1; 0 for none
    int nWidth;
  } cases[] = {{"32x32", 32, 2}, {"16x16", 16, 1}, {"no second matrix", 0, 1}};
  for (const Case& c : cases) {
    CNX_MorvessaRouter source;
    source.GetDetectedMatrixManager()->AddMatrix(SizedMatrix(4, 16, 16));
    if (c.nSecondInputs > 0) source.GetDetectedMatrixManager()->AddMatrix(SizedMatrix(4, c.nSecondInputs, c.nSecondInputs));
    for (int i = 0; i < 2; ++i) {
      auto* pCard = new CNX_AltrivonMatrixCard;
      // Only the second card lacks a slot (-1), so position 1 cannot be confused with the default
      // position 0.
      pCard->SetSlot(i == 1 ? -1 : 0);
      source.GetCardManager()->AddCard(pCard);
    }
    // This record has the current schema, so the slot fix-up is not limited to old records.
    const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { source.SerializeDevice(ar); });
    CNX_MorvessaRouter frame;
    LoadFromBytes(bytes, [&](CArchive& ar) { frame.SerializeDevice(ar); }, TRUE);
    const CNX_AltrivonMatrixCard* pCard = frame.GetCardManager()->GetCard(1);
    EXPECT_EQ(pCard->GetSlot(), 1) << c.what;
    EXPECT_EQ(pCard->GetSlotWidth(), c.nWidth) << c.what;
  }
}

TEST_F(MorvessaRouterTest, CurrentRecordRoundTripsAndUnknownSchemaStops) {
  CNX_MorvessaRouter frame;
  frame.SetFrameID(12);
  frame.SetControlStyle(2);
  frame.SetNetworkModified(1);
  frame.GetConfiguredMatrixManager()->AddMatrix(SizedMatrix(4, 32, 32, 2));
  // Port 4 is not among the default ports 0 to 2, so it survives only if the stored port list is
  // really read back.
  frame.GetProtocolList()->SetPort(4, CPindralConfig::MakeDefaultPort(4));
  EXPECT_TRUE(StoredRoundTrip(frame, [] { return CNX_MorvessaRouter(); }, SerializeFrame));
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { frame.SerializeDevice(ar); });
  CNX_MorvessaRouter loaded;
  LoadFromBytes(bytes, [&](CArchive& ar) { loaded.SerializeDevice(ar); }, TRUE);
  EXPECT_TRUE(loaded.operator==(frame));

  StoredBytes future = bytes;
  // The schema WORD comes first with its low byte in front, so changing one byte turns the record
  // into schema 9, which the frame does not know.
  future[0] = 9;
  CNX_MorvessaRouter untouched;
  // Without the last argument the error stays inside the helper. The frame must then still equal a
  // new one, so nothing may be applied before the schema has been checked.
  LoadFromBytes(future, [&](CArchive& ar) { untouched.SerializeDevice(ar); });
  EXPECT_TRUE(untouched.operator==(CNX_MorvessaRouter()));
  // With TRUE the load error comes out, and its text has to name the class whose record was
  // refused.
  EXPECT_NE(frame_test::ArchiveErrorOf([&] {
              LoadFromBytes(future, [&](CArchive& ar) { untouched.SerializeDevice(ar); }, TRUE);
            }).find("CNX_MorvessaRouter"),
            std::string::npos);
}

TEST_F(MorvessaRouterTest, CopyAndComparison) {
  CNX_MorvessaRouter frame;
  frame.SetFirstDest(9);
  frame.GetCardManager()->AddCard(new CNX_AltrivonMatrixCard);
  CNX_MorvessaRouter copy;
  copy = frame;
  EXPECT_TRUE(copy.operator==(frame));
  // The copy must have a card manager of its own; sharing the pointer would let a change in one
  // frame alter the other.
  EXPECT_NE(copy.GetCardManager(), frame.GetCardManager());
  copy.SetFtpLogin("NORVEX");
  // The login differs from the default only in case, so this also fixes that the comparison is
  // case-sensitive.
  EXPECT_FALSE(copy.operator==(frame));
  CMorvessaLiteFrame lite;
  // The cast selects the assignment from the base device. The type code stays 0x41, and the frames
  // still compare unequal because they are of different types.
  copy = static_cast<const CNX_DownloadableDevice&>(lite);
  EXPECT_EQ(copy.GetDeviceType(), 0x41);
  EXPECT_FALSE(copy.operator==(lite));
}

TEST_F(MorvessaRouterTest, FrameSizesFollowTheMatrices) {
  struct Case {
    const char* what;
    std::vector<int> inputs;  // one configured matrix per entry
    int nCode;
    int nHeight;
  } cases[] = {
      {"one 16x16", {16}, 0, 1}, {"two matrices", {16, 16}, 1, 2}, {"none", {}, 1, 2}, {"one 32x32", {32}, 4, 2}};
  for (const Case& c : cases) {
    CNX_MorvessaRouter frame;
    // Starting at 4 makes the first three cases show a real change; for the 32x32 matrix the right
    // answer is to stay at 4.
    frame.SetFrameSize(4);
    for (int n : c.inputs) frame.GetConfiguredMatrixManager()->AddMatrix(SizedMatrix(4, n, n));
    frame.UpdateFrameSizes();
    EXPECT_EQ(frame.GetFrameSize(), c.nCode) << c.what;
    EXPECT_EQ(frame.GetFrameHeight(), c.nHeight) << c.what;
    // The update works from the matrices to the size and must not add or remove any of them.
    EXPECT_EQ(frame.GetConfiguredMatrixManager()->GetCount(), static_cast<int>(c.inputs.size())) << c.what;
  }
}

TEST_F(MorvessaRouterTest, AddableSizesInTheFramePagesOrder) {
  const std::vector<int> all = {25, 24, 113, 23, 112, 22, 16, 15, 14, 13, 12, 10, 9};
  CNX_MorvessaRouter frame;
  frame.SetFrameSize(1);
  ASSERT_EQ(frame.GetAddableSizeCount(TRUE), 13);
  for (int i = 0; i < 13; ++i) EXPECT_EQ(frame.GetAddableSizeCode(i, TRUE), all[static_cast<std::size_t>(i)]);
  frame.GetConfiguredMatrixManager()->AddMatrix(SizedMatrix(4, 16, 16, 1));
  ASSERT_EQ(frame.GetAddableSizeCount(TRUE), 7);
  // One used board rules out the first six sizes, so entry i is now entry i + 6 of the full list;
  // the order itself does not change.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(frame.GetAddableSizeCode(i, TRUE), all[static_cast<std::size_t>(i + 6)]);
  // An index at or past the count, or below 0, gives 435 instead of reading outside the list.
  EXPECT_EQ(frame.GetAddableSizeCode(7, TRUE), 435);
  frame.GetConfiguredMatrixManager()->AddMatrix(SizedMatrix(4, 16, 16, 1));
  EXPECT_EQ(frame.GetAddableSizeCount(TRUE), 0);
  EXPECT_EQ(frame.GetAddableSizeCode(0, TRUE), 435);
  EXPECT_EQ(frame.GetAddableSizeCode(-1, TRUE), 435);
  // A stereo pair on one slot uses its boards once.
  CNX_MorvessaRouter stereo;
  stereo.SetFrameSize(1);
  stereo.GetConfiguredMatrixManager()->AddMatrix(SizedMatrix(10, 16, 16, 1));
  stereo.GetConfiguredMatrixManager()->AddMatrix(SizedMatrix(10, 16, 16, 1));
  // Two type 10 matrices of one board each leave the same 7 sizes as a single one-board matrix
  // does, whereas two type 4 matrices leave none.
  EXPECT_EQ(stereo.GetAddableSizeCount(TRUE), 7);
}

TEST_F(MorvessaRouterTest, RenumberingAfterARemovalKeepsStereoPairsTogether) {
  CNX_MorvessaRouter frame;
  frame.SetFrameSize(1);
  CNX_MatrixManager& m = *frame.GetConfiguredMatrixManager();
  m.AddMatrix(SizedMatrix(4, 16, 16, 1));
  m.AddMatrix(SizedMatrix(4, 16, 16, 2));
  m.AddMatrix(SizedMatrix(10, 16, 16, 1));
  m.AddMatrix(SizedMatrix(10, 16, 16, 1));
  m.AddMatrix(SizedMatrix(4, 16, 16, 1));
  // Each first slot is the sum of the boards before it: the second matrix takes slots 1 and 2, so
  // the pair starts at 3. Both halves of the pair share that slot.
  const int before[] = {0, 1, 3, 3, 4};
  for (int i = 0; i < 5; ++i) m.GetMatrix(i)->SetFirstSlot(before[i]);
  // The boards add up as 1 + 2 + 1 for the pair + 1 = 5, not 6.
  EXPECT_EQ(frame.GetUsedBoards(TRUE), 5);
  m.RemoveMatrix(1);
  // Removing the two-board matrix leaves the slots as 0, 3, 3, 4. Renumbering closes the gap to 0,
  // 1, 1, 2 and keeps the pair on one slot.
  frame.RenumberFirstSlots();
  const int after[] = {0, 1, 1, 2};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m.GetMatrix(i)->GetFirstSlot(), after[i]) << i;
  EXPECT_EQ(frame.GetUsedBoards(TRUE), 3);
}

TEST_F(MorvessaRouterTest, ModuleOptionsAndTheirAlarmTypes) {
  // The option depends on both the matrix type and the daughter card's flags, and the alarm type
  // follows from the option. For type 4, flag 1 gives option 1, while flags 1 and 2 together (3)
  // give option 10 and not a sum of two options. Pairs without a rule, such as 11/2 or 6/1, give 0
  // for both.
  struct Case {
    int nType;
    int nFlags;
    int nOption;
    int nAlarm;
  } cases[] = {{4, 1, 1, 5}, {4, 3, 10, 9}, {2, 2, 5, 8}, {3, 2, 8, 4}, {9, 4, 14, 13}, {11, 1, 12, 0}, {11, 2, 0, 0}, {6, 1, 0, 0}};
  for (const Case& c : cases) {
    CNX_MorvessaRouter frame;
    frame.GetConfiguredMatrixManager()->AddMatrix(SizedMatrix(c.nType, 16, 16));
    auto* pCard = new CNX_AltrivonMatrixCard;
    pCard->SetDaughterCard(0, 1, c.nFlags, "");
    frame.GetCardManager()->AddCard(pCard);
    // TRUE selects the configured matrices, the list filled above.
    frame.DeriveModuleOptions(TRUE);
    const CNX_Matrix* pMatrix = frame.GetConfiguredMatrixManager()->GetMatrix(0);
    EXPECT_EQ(pMatrix->GetModuleOption(), c.nOption) << c.nType << "/" << c.nFlags;
    EXPECT_EQ(pMatrix->GetAlarmType(), c.nAlarm) << c.nType << "/" << c.nFlags;
  }
  CNX_MorvessaRouter frame;
  for (int nOption : {1, 5, 10}) {
    CNX_Matrix* pMatrix = SizedMatrix(4, 16, 16);
    pMatrix->SetModuleOption(nOption);
    frame.GetConfiguredMatrixManager()->AddMatrix(pMatrix);
  }
  CByteArray options;
  // The result says whether any option was found and is not a count: it is 1 although two options
  // come back. Option 5 is held by a matrix too but is left out.
  EXPECT_EQ(frame.GetSwitchModuleOptions(options), 1);
  ASSERT_EQ(options.GetSize(), 2);
  EXPECT_EQ(options[0], 1);
  EXPECT_EQ(options[1], 10);
  EXPECT_TRUE(frame.HasCleanSwitchMatrix());
  // Option 10 counts only as the combined kind, so it does not make the quiet check true, and
  // neither does option 5.
  EXPECT_FALSE(frame.HasQuietSwitchMatrix());
  EXPECT_TRUE(frame.HasCleanQuietSwitchMatrix());
  EXPECT_EQ(CNX_MorvessaRouter().GetSwitchModuleOptions(options), 0);
  std::vector<WORD> choices;
  // The return value is the number of choices, and their order is part of the result, so they are
  // compared as a sequence.
  EXPECT_EQ(CNX_MorvessaRouter::GetModuleOptionChoices(3, choices), 4);
  EXPECT_EQ(choices, (std::vector<WORD>{8, 11, 7, 14}));
  EXPECT_EQ(CNX_MorvessaRouter::GetModuleOptionChoices(6, choices), 0);
}

TEST_F(MorvessaRouterTest, NamesAddressesAndDisplay) {
  CNX_MorvessaRouter frame;
  frame.SetFrameID(5);
  CString name;
  frame.GetFrameName(name);
  EXPECT_EQ(std::string(name), "Morvessa 5");
  // The 5 in the name belongs to the model and is not the frame number: it stays when the number
  // becomes 8.
  frame.SetFrameID(8);
  frame.GetFrameName(name);
  EXPECT_EQ(std::string(name), "Morvessa 5");
  DeviceInfo info;
  frame.GetDeviceInfo(info);
  EXPECT_EQ(std::string(info.strType), "Morvessa 5");
  // The number is padded with spaces on the left to three characters.
  EXPECT_EQ(std::string(info.strNumber), "  8");
  EXPECT_EQ(info.nKind, 29);

  // Names synchronisation is off in the default port configuration.
  CStringArray targets;
  EXPECT_EQ(frame.GetNameSyncTargets(targets), 0);
  CPindralPort ethernet;
  frame.GetProtocolList()->GetPort(2, ethernet);
  CPindralProtocol names;
  ethernet.GetProtocol(2, names);
  // Option 6 switches the synchronisation on and option 7 names the target; the default
  // configuration gives no target.
  names.SetOption(6, "1");
  names.SetOption(7, "10.0.0.3");
  // The protocol and the port are copies, so the change has to go back in two steps: the protocol
  // into the port, then the port into the frame's configuration.
  ethernet.SetProtocol(2, names);
  frame.GetProtocolList()->SetPort(2, ethernet);
  ASSERT_EQ(frame.GetNameSyncTargets(targets), 1);
  EXPECT_EQ(std::string(targets[0]), "10.0.0.3");

  CStringArray addresses;
  EXPECT_EQ(frame.GetIPAddresses(addresses), 0);
  CNX_ControlCard* pCard = frame.GetControlCardManager()->GetControlCard(0);
  // The most significant byte comes first in the text: 0xC0 gives 192, 0xA8 gives 168, 0x64 gives
  // 100 and 0x0A gives 10.
  pCard->SetIPAddress(0xC0A8640A, FALSE);
  ASSERT_EQ(frame.GetIPAddresses(addresses), 1);
  EXPECT_EQ(std::string(addresses[0]), "192.168.100.10");
  // The address set with TRUE takes over the first place from the one set with FALSE.
  pCard->SetIPAddress(0x0A000001, TRUE);
  frame.GetIPAddresses(addresses);
  EXPECT_EQ(std::string(addresses[0]), "10.0.0.1");
}

TEST_F(MorvessaRouterTest, StoringWithTheNullServiceWritesNoFileAndKeepsTheChecksum) {
  const std::string folder = testenv::MakeTempDir("morvessa-web");
  const auto before = std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
  const std::filesystem::path old = std::filesystem::current_path();
  // The working folder is moved to the empty one so that a file written under a relative name
  // would be counted. It is set back before the checks, as the folder is removed at the end.
  std::filesystem::current_path(folder);
  CNX_MorvessaRouter frame;
  frame.SetControlStyle(2);
  EXPECT_EQ(frame.GetWebUserServer(), nullptr);
  StoreToBytes([&](CArchive& ar) { frame.SerializeDevice(ar); });
  std::filesystem::current_path(old);
  EXPECT_EQ(frame.GetWebUserChecksum(), 0);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), before);
  // Having no service is a normal state and must not be reported, unlike a service that fails to
  // bind.
  EXPECT_TRUE(m_context.Messages().empty());
  std::filesystem::remove_all(folder);
}

TEST_F(MorvessaRouterTest, StoringRegeneratesTheWebFilesOfABoundServer) {
  testenv::ScopedRuntimeDir runtime;
  morvessa_test::RecordingWebService service;
  service.log.nChanges = 3;
  // The scope must open before the frame is built, because a frame binds to the service installed
  // at its construction.
  morvessa_test::WebServiceScope scope(service);
  CNX_MorvessaRouter frame;
  frame.SetFrameID(4);
  // Outside the advanced style nothing is generated and the checksum is 0.
  EXPECT_EQ(frame.UpdateVistrelFiles(TRUE), 0);
  frame.SetControlStyle(2);
  // Drops the calls made while the frame was set up, so the log below holds only what the storing
  // caused.
  service.log.calls.clear();
  StoreToBytes([&](CArchive& ar) { frame.SerializeDevice(ar); });
  EXPECT_EQ(frame.GetWebUserChecksum(), 0xBB3D);
  // The database went to the server first; the files follow the push.
  ASSERT_FALSE(service.log.calls.empty());
  // Only the presence of the database push is checked here; the last call, a panel file being
  // written, shows that the files come after it.
  EXPECT_NE(std::find(service.log.calls.begin(), service.log.calls.end(), "ApplyDatabase"), service.log.calls.end());
  EXPECT_EQ(service.log.calls.back(), "WritePanelFile 1");
  // The 3 is the number of changes the recording service was told to report.
  EXPECT_EQ(frame.VistrelNeedsDownload(), 3);
  CNX_NullWebUserService none;
  morvessa_test::WebServiceScope unbound(none);
  // The frame must be a new one: the first stays bound to the recording service, while this one is
  // built with the null service in place and has nothing to download.
  EXPECT_EQ(CNX_MorvessaRouter().VistrelNeedsDownload(), 0);
}

// A service that is there but cannot bind: the failure goes to the
// context's message sink, and the frame is still built.
class BrokenService : public CNX_WebUserService {
 public:
  BOOL IsAvailable() const override { return TRUE; }
  std::unique_ptr<CNX_WebUserServer> CreateServer() override { return nullptr; }
};

TEST_F(MorvessaRouterTest, AServiceThatCannotBindReportsThroughTheContext) {
  BrokenService broken;
  // The previous service goes back right after the frame is built, since broken is a local object
  // and must not stay installed after the test.
  CNX_WebUserService* pPrevious = SetWebUserService(&broken);
  CNX_MorvessaRouter frame;
  SetWebUserService(pPrevious);
  EXPECT_EQ(frame.GetWebUserServer(), nullptr);
  // Exactly one message is expected, and the ASSERT also guards the access to the first entry
  // below.
  ASSERT_EQ(m_context.Messages().size(), 1u);
  EXPECT_EQ(m_context.Messages()[0].text, "Failed to initialize Vistrel Object for Morvessa!");
}

TEST_F(MorvessaRouterTest, LiteFramesAndTheFactory) {
  RegisterMorvessaDeviceClasses();
  // The second call covers repeated registration: the factory must still deliver the right classes
  // afterwards.
  RegisterMorvessaDeviceClasses();
  std::unique_ptr<CNX_DownloadableDevice> pMorvessa(CNX_DownloadableDevice::CreateDevice(0x41));
  EXPECT_NE(dynamic_cast<CNX_MorvessaRouter*>(pMorvessa.get()), nullptr);
  // Both codes lead to the same class, so each frame has to keep the code it was created with.
  for (int nCode : {0x48, 0x49}) {
    std::unique_ptr<CNX_DownloadableDevice> pLite(CNX_DownloadableDevice::CreateDevice(nCode));
    auto* pFrame = dynamic_cast<CMorvessaLiteFrame*>(pLite.get());
    ASSERT_NE(pFrame, nullptr) << nCode;
    EXPECT_EQ(pFrame->GetDeviceType(), nCode);
    EXPECT_FALSE(pFrame->IsDownloadable());
    // A Lite frame has nothing to send, so Download succeeds without a channel, and Edit must
    // accept a null argument too.
    EXPECT_EQ(pFrame->Download(nullptr), 0);
    pFrame->Edit(nullptr);
    pFrame->SetFrameID(3);
    DeviceInfo info;
    pFrame->GetDeviceInfo(info);
    EXPECT_EQ(std::string(info.strNumber), "  3");
    EXPECT_EQ(info.nKind, 29);
    EXPECT_TRUE(StoredRoundTrip(*pFrame, [] { return CMorvessaLiteFrame(); },
                                [](CMorvessaLiteFrame& f, CArchive& ar) { f.SerializeDevice(ar); }));
  }
}

}  // namespace
