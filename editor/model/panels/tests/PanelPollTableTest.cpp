// The poll table: what each reply makes of an address's state, the counts
// the poll report shows, and the database panels the first reply touches.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "common/NXTag.h"
#include "editor/link/PanelDownloadState.h"
#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/model/panels/NX_VestraABAPanel.h"
#include "editor/model/panels/PanelModelInfo.h"
#include "editor/model/panels/PanelPollTable.h"
#include "editor/base/support/NX_EditorContextFixture.h"

namespace {

// Feeds made-up panel replies to a poll table and checks the state, the kept reply and the counts
// that result. AddPanel puts a database panel at an address and marks it expected, Reply builds an
// answer that this panel accepts, and ProcessReply compares the two. A test then spoils one field,
// such as the CRC, the firmware or the model code, to reach the state it wants. The model codes
// come from a search of 0 to 63 in the catalogue, so no test depends on a certain code number.
// Panels must be added before the first reply, because adding one resets the table.
int AcceptedCode(int nModel) {
  for (int c = 0; c < 64; ++c)
    if (CPanelModelInfo().IsKeyAllowed(nModel, c)) return c;
  return -1;
}
// Gives the lowest code the model refuses, with which a test turns a matching reply into one of
// the wrong style; -1 means that no code from 0 to 63 is refused.
int RefusedCode(int nModel) {
  for (int c = 0; c < 64; ++c)
    if (!CPanelModelInfo().IsKeyAllowed(nModel, c)) return c;
  return -1;
}

class PanelPollTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.SetLogicalCounts(40, 10);
    ctx.SetLevels({"V", "A1"}, 0x3);
    RegisterControlPanelClasses();
    expected.Create(CPanelPollTable::kAddressCount);
    // The lookup reads the map at each call, so panels added later are found without another Init.
    // An address without a panel gives null.
    table.Init(&expected, [this](int a) -> CControlPanel* {
      auto it = panels.find(a);
      return it == panels.end() ? nullptr : it->second.get();
    });
  }
  // A database panel of the device code at the address, expected by the poll.
  CControlPanel& AddPanel(int nAddress, int nCode = 0x00) {
    auto* p = dynamic_cast<CControlPanel*>(CNX_DownloadableDevice::CreateDevice(nCode));
    EXPECT_NE(p, nullptr);
    p->SetPanelId(nAddress);
    // The map owns the panel from here on. Adding a second panel at the same address destroys the
    // first, and references to it end there.
    panels[nAddress].reset(p);
    expected.SetBit(nAddress);
    // The expected bits shape the starting states only at a Reset, so the new bit needs one. It
    // also drops the replies processed so far.
    table.Reset();
    return *p;
  }
  // A reply from a panel that the database panel accepts, with its CRC.
  PanelAnswer Reply(int nAddress, int nFirmware = 0x0120, int nCRCOffset = 0) {
    PanelAnswer r;
    r.panelId = nAddress;
    CControlPanel* p = table.FindPanel(nAddress);
    // Without a database panel, model 8 is used so that the reply's code and panel number still
    // agree.
    const int nModel = p ? p->GetPanelModel() : 8;
    r.modelCode = AcceptedCode(nModel);
    r.panelNumber = nModel;
    r.firmware = nFirmware;
    r.version = 0x33;
    // The panel's CRC as it is once it holds the reply's versions.
    if (p != nullptr) {
      // This changes the database panel itself. A test that wants to see the table store the
      // versions must clear them after building the reply.
      p->SetFirmwareVersion(r.firmware);
      p->SetVersionWordA(r.version);
    }
    // The mask keeps the sum within 16 bits: 0xFFFF with an offset of 1 becomes 0, which still
    // differs from the panel's CRC.
    r.crc = ((p ? p->ComputeConfigurationCRC() : 0) + nCRCOffset) & 0xFFFF;
    return r;
  }

  CNX_EditorContextFixture ctx;
  // Declared after the context it refers to and before the panels. Members are destroyed in
  // reverse order, so the panels go while the scope still stands.
  CNX_EditorContextScope scope{ctx};
  CNXTag expected;
  std::map<int, std::unique_ptr<CControlPanel>> panels;
  CPanelPollTable table;
};

TEST_F(PanelPollTableTest, ResetEntries) {
  AddPanel(3);
  const auto& e3 = table.GetEntry(3);
  EXPECT_EQ(e3.nState, kPanelNoResponse);
  // Until a reply arrives the entry holds code 24 and model 40, the pair the catalogue uses for an
  // unknown panel.
  EXPECT_EQ(e3.reply.modelCode, 24);
  EXPECT_EQ(e3.reply.panelNumber, 40);
  EXPECT_EQ(e3.reply.mode, 0);
  EXPECT_EQ(e3.nReplies, 0);
  EXPECT_EQ(table.GetEntry(4).nState, kPanelStateUnknown);
  // The silent but expected address 3 is the one problem; address 4 is not expected and does not
  // count.
  EXPECT_EQ(table.CountProblems(), 1);
  // Outside the table: address 0's entry, no count, no change.
  table.SetState(0, kPanelHasErrors);
  EXPECT_EQ(table.GetEntry(-1).nState, kPanelHasErrors);
  EXPECT_EQ(table.GetEntry(512).nState, kPanelHasErrors);
  EXPECT_EQ(table.GetEntryValue(600), 0);
  table.SetState(512, kPanelOK);
  table.ResetEntry(700, true);
}

TEST_F(PanelPollTableTest, OnePanelOKOrNeedingDownload) {
  CControlPanel& ok = AddPanel(7);
  AddPanel(8);
  const PanelAnswer r7 = Reply(7, 0x0120, 0);
  // Reply has just stored these versions in the panel. Clearing them shows that ProcessReply
  // writes them back, and that the CRC still matches afterwards.
  ok.SetFirmwareVersion(0);
  ok.SetVersionWordA(0);
  table.ProcessReply(r7);
  table.ProcessReply(Reply(8, 0x0120, 1));
  EXPECT_EQ(table.GetEntry(7).nState, kPanelOK);
  EXPECT_EQ(table.GetEntry(8).nState, kPanelNeedsDownload);
  // The first reply's versions go to the database panel.
  EXPECT_EQ(ok.GetFirmwareVersion(), 0x0120);
  EXPECT_EQ(ok.GetVersionWordA(), 0x33);
  EXPECT_EQ(table.CountReplies(), 2);
  // A panel that needs a download is not counted as a problem.
  EXPECT_EQ(table.CountProblems(), 0);
  EXPECT_EQ(table.CountDuplicates(), 0);
}

// Two panels answering at one address, by what the second reply brings.
TEST_F(PanelPollTableTest, SecondReplyAtTheSameAddress) {
  // Firmware 266 is 0x010A, read as 1.10, and 267 is 0x010B, read as 1.11. A second reply counts
  // as a duplicate only in the row where it repeats the first.
  struct Case {
    const char* what;
    int nFirstFirmware, nSecondFirmware, nSecondCRCOffset;
    bool bSecondRefused;
    int nState, nProblems, nDuplicates;
  } cases[] = {
      {"same panel twice", 0x0120, 0x0120, 0, false, kPanelOK, 0, 1},
      {"different CRC", 0x0120, 0x0120, 5, false, kPanelNeedsDownload, 0, 0},
      {"firmware 1.10 and 1.11", 266, 267, 0, false, kPanelTypeMismatch, 1, 0},
      {"another style", 0x0120, 0x0120, 0, true, kPanelMultipleStyles, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts with no panel and no expected address; AddPanel then resets the table, so no
    // reply carries over.
    panels.clear();
    expected.ClearAll();
    CControlPanel& p = AddPanel(7);
    table.ProcessReply(Reply(7, c.nFirstFirmware));
    PanelAnswer second = Reply(7, c.nSecondFirmware, c.nSecondCRCOffset);
    if (c.bSecondRefused) second.modelCode = RefusedCode(p.GetPanelModel());
    table.ProcessReply(second);
    EXPECT_EQ(table.GetEntry(7).nState, c.nState);
    // Both replies are counted, whatever state they lead to.
    EXPECT_EQ(table.GetEntryValue(7), 2);
    EXPECT_EQ(table.GetEntry(7).reply.firmware, c.nFirstFirmware);  // the first reply is kept
    EXPECT_EQ(table.CountProblems(), c.nProblems);
    EXPECT_EQ(table.CountDuplicates(), c.nDuplicates);
  }
}

TEST_F(PanelPollTableTest, StyleMismatchAndStatesThatStay) {
  CControlPanel& p = AddPanel(5);
  PanelAnswer r = Reply(5);
  r.modelCode = RefusedCode(p.GetPanelModel());
  r.panelNumber = p.GetPanelModel();
  table.ProcessReply(r);
  EXPECT_EQ(table.GetEntry(5).nState, kPanelStyleMismatch);
  table.ProcessReply(r);  // the reported model refuses it too
  EXPECT_EQ(table.GetEntry(5).nState, kPanelMultipleStyles);
  // Once set, these states outlast further replies, even one whose code the panel accepts. Only
  // SetState or a reset changes them here.
  for (int nState : {kPanelMultipleStyles, kPanelTypeMismatch, kPanelHasErrors, kPanelBrandMismatch,
                     kPanelNo16LevelSupport}) {
    table.SetState(5, nState);
    table.ProcessReply(Reply(5, 100));
    EXPECT_EQ(table.GetEntry(5).nState, nState);
  }
}

TEST_F(PanelPollTableTest, NewPanelsAndUnknownAddresses) {
  PanelAnswer r = Reply(9);
  table.ProcessReply(r);
  table.ProcessReply(r);
  EXPECT_EQ(table.GetEntry(9).nState, kPanelNew);
  // This counts replies, not addresses: the one new panel answered twice.
  EXPECT_EQ(table.CountNewPanels(), 2);
  EXPECT_EQ(table.CountDuplicates(), 1);
  // 0x0100 is 256 and the first reply's 0x0120 is 288, on either side of the step from 266 to 267
  // that the FirmwareClasses test checks.
  r.firmware = 0x0100;
  table.ProcessReply(r);
  EXPECT_EQ(table.GetEntry(9).nState, kPanelTypeMismatch);

  // An expected address without a database panel needs a download.
  expected.SetBit(11);
  table.Reset();
  table.ProcessReply(Reply(11));
  EXPECT_EQ(table.GetEntry(11).nState, kPanelNeedsDownload);
  // The Reset also forgot address 9, which was never marked as expected.
  EXPECT_EQ(table.GetEntry(9).nState, kPanelStateUnknown);

  // A reply naming address 600 changes nothing.
  PanelAnswer far = Reply(0);
  far.panelId = 600;
  table.ProcessReply(far);
  EXPECT_EQ(table.CountReplies(), 1);
  // Reads outside the table fall back to address 0, so this makes sure that a reply from outside
  // is not written there.
  EXPECT_EQ(table.GetEntry(0).nState, kPanelStateUnknown);
}

// Firmware versions are compared by class, not by value: 267 and 0x0300 belong together, while the
// neighbours 266 and 267 do not.
TEST_F(PanelPollTableTest, FirmwareClasses) {
  EXPECT_TRUE(CPanelPollTable::IsSameFirmwareClass(266, 0));
  EXPECT_TRUE(CPanelPollTable::IsSameFirmwareClass(267, 0x0300));
  EXPECT_FALSE(CPanelPollTable::IsSameFirmwareClass(266, 267));
}

TEST_F(PanelPollTableTest, VestraKeysUnchangedByTheComparison) {
  auto& p = dynamic_cast<CNX_VestraABAPanel&>(AddPanel(12, 0x38));
  p.SetMainKey(2, 0x11, 3, 4);
  // Held as a copy, so a change to the panel's key during the comparison would show up against it.
  const ButtonFunctionTriple before = p.GetMainKey(2);
  table.ProcessReply(Reply(12));
  EXPECT_EQ(table.GetEntry(12).nState, kPanelOK);
  const ButtonFunctionTriple after = p.GetMainKey(2);
  EXPECT_EQ(before, after);
}

}  // namespace
