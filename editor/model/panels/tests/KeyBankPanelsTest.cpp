// The 16x1 SBA and 12x2 panels: default keys and levels, copies, and their
// stored records version by version.
#include <gtest/gtest.h>

#include <memory>

#include "common/NXBitFlag.h"
#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/model/panels/NX_16x1SBA.h"
#include "editor/model/panels/NX_HD12x2Panel.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Exception.h"

namespace {

// Checks what the two key-bank panels hold when new and how their stored records load back. The
// record tests store a panel to bytes, patch a version or count byte and load the result into a
// panel with default values, so a value that was not read shows up as the default. The expected
// sizes and offsets therefore spell out the record layout. The fixture sets level mask 0x116
// (levels 1, 2, 4 and 8) before a test body builds its panels, because their default breakaway and
// valid levels follow from it.
class KeyBankPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override { ctx.SetLevels({"V", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8"}, 0x116); }
  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope{ctx};
};

using stored_test::DeviceBytes;

// The qualified call stores the base class's part alone, even for a derived panel. Its size is
// thus the offset in a full record at which the derived class's version word starts.
std::size_t HardPartSize(CHardControlPanel& p) {
  return StoreToBytes([&](CArchive& ar) { p.CHardControlPanel::SerializeDevice(ar); }).size();
}

TEST_F(KeyBankPanelsTest, SBADefaults) {
  CNX_16x1SBA p;
  EXPECT_EQ(p.GetDeviceType(), 0x25);
  EXPECT_EQ(p.GetPanelModel(), 41);
  EXPECT_STREQ(p.GetPanelComment(), "New 16x1SBA");
  EXPECT_EQ(p.GetButtonDefinition(0, 2)->GetBreakawayLevels().Value(), 0x2u);
  // The two breakaway keys split the document's mask: 0x2 is level 1, 0x114 is levels 2, 4 and 8,
  // and together they give the 0x116 expected of the valid levels.
  EXPECT_EQ(p.GetButtonDefinition(0, 3)->GetBreakawayLevels().Value(), 0x114u);
  EXPECT_EQ(p.GetButtonDefinition(1, 15)->GetArg2(), 15);
  EXPECT_EQ(p.GetButtonDefinition(2, 0)->GetFunctionCode(), 2);
  EXPECT_EQ(p.GetButtonDefinition(2, 1), nullptr);
  EXPECT_EQ(p.GetValidLevelFlags()->Value(), 0x116u);
  // With the second breakaway key gone, the valid levels shrink to the first key's 0x2. Once
  // neither key is left, they fall back to the document's whole 0x116 and do not become empty.
  p.GetButtonDefinition(0, 3)->SetFunctionCode(0);
  p.UpdateValidLevels();
  EXPECT_EQ(p.GetValidLevelFlags()->Value(), 0x2u);
  p.GetButtonDefinition(0, 2)->SetFunctionCode(0);
  p.UpdateValidLevels();
  EXPECT_EQ(p.GetValidLevelFlags()->Value(), 0x116u);
}

TEST_F(KeyBankPanelsTest, SBARecordVersions) {
  CNX_16x1SBA p;
  p.SetPanelComment("Booth");
  p.SetVersionWordA(0x0102);
  p.GetButtonDefinition(1, 4)->SetFunction(3, 2, 9);
  const std::size_t at = HardPartSize(p);
  const StoredBytes v2 = DeviceBytes(p);
  // After the base part come the version word, three banks that each have a count word and 8 bytes
  // per key (4, 16 and 1 keys), and 20 more bytes: 196 in all.
  EXPECT_EQ(v2.size(), at + 2 + (2 + 4 * 8) + (2 + 16 * 8) + (2 + 8) + 20);

  struct Case {
    WORD version;
    bool readsBanks;
  } cases[] = {{1, true}, {2, true}, {0, false}, {3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    StoredBytes bytes = v2;
    // Words are stored low byte first, so changing this byte alone changes the version.
    bytes[at] = static_cast<BYTE>(c.version);
    if (c.version == 1) {
      // A version 1 record ends in two further words. The bytes 04 03 06 05 load as 0x0304 and
      // 0x0506, which the version word and firmware checks below look for.
      for (BYTE b : {0x04, 0x03, 0x06, 0x05}) bytes.push_back(b);
    }
    CNX_16x1SBA q;
    const LONGLONG reached = LoadFromBytes(bytes, [&](CArchive& ar) { q.SerializeDevice(ar); });
    if (c.readsBanks) {
      EXPECT_EQ(reached, static_cast<LONGLONG>(bytes.size()));
      EXPECT_STREQ(q.GetPanelComment(), "Booth");
      EXPECT_EQ(q.GetButtonDefinition(1, 4)->GetArg2(), 9);
      EXPECT_EQ(q.GetVersionWordA(), c.version == 1 ? 0x0304 : 0x0102);
      EXPECT_EQ(q.GetFirmwareVersion(), c.version == 1 ? 0x0506 : 0);
    } else {
      // An unknown version stops the load right after its word, and the panel keeps its defaults.
      // With TRUE as the last argument the same bytes throw instead.
      EXPECT_EQ(reached, static_cast<LONGLONG>(at + 2));
      EXPECT_STREQ(q.GetPanelComment(), "New 16x1SBA");
      EXPECT_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { q.SerializeDevice(ar); }, TRUE), CArchiveException);
    }
  }

  // A source bank count of 17 ends the record there, or is an error in a
  // database file.
  StoredBytes bytes = v2;
  // Skips the version word, the first bank's count word and its four 8-byte keys, which lands on
  // at + 36.
  const std::size_t sourceCount = at + 2 + 2 + 4 * 8;
  ASSERT_EQ(bytes[sourceCount], 16);
  bytes[sourceCount] = 17;
  CNX_16x1SBA q;
  EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { q.SerializeDevice(ar); }),
            static_cast<LONGLONG>(sourceCount + 2));
  EXPECT_STREQ(q.GetPanelComment(), "New 16x1SBA");
  // The stored key had function code 3. Code 1 is the default, so no key of the refused bank was
  // taken over.
  EXPECT_EQ(q.GetButtonDefinition(1, 4)->GetFunctionCode(), 1);
  EXPECT_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { q.SerializeDevice(ar); }, TRUE), CArchiveException);
}

TEST_F(KeyBankPanelsTest, SBAPanelRecordAndCopies) {
  CNX_16x1SBA p;
  p.SetPanelComment("Copied");
  p.GetButtonDefinition(0, 0)->SetFunction(13, 5, 0);
  EXPECT_TRUE(StoredRoundTrip(p, [] { return CNX_16x1SBA(); },
                              [](CNX_16x1SBA& x, CArchive& ar) { x.SerializeDevice(ar); }));
  EXPECT_TRUE(StoredRoundTrip(p, [] { return CNX_16x1SBA(); },
                              [](CNX_16x1SBA& x, CArchive& ar) { x.SerializeDeviceID(ar); }));
  const StoredBytes panel = StoreToBytes([&](CArchive& ar) { p.SerializePanel(ar); });
  // The terms from 2 to 20 are those of the version 2 record in SBARecordVersions; the panel
  // record adds 4 bytes after them.
  EXPECT_EQ(panel.size(), 612u + 2 + 34 + 130 + 10 + 20 + 4);
  CNX_16x1SBA q;
  q = p;
  EXPECT_TRUE(q.operator==(static_cast<const CNX_DownloadableDevice&>(p)));
  q.GetButtonDefinition(1, 0)->SetFunction(0, 0, 0);
  EXPECT_FALSE(q.operator==(static_cast<const CNX_DownloadableDevice&>(p)));
  CNX_HD12x2Panel hd;
  // Assigning a panel of another class through the base reference leaves the HD panel's own
  // comment as it was.
  static_cast<CNX_DownloadableDevice&>(hd) = p;
  EXPECT_STREQ(hd.GetPanelComment(), "New HD12x2");
}

TEST_F(KeyBankPanelsTest, HD12x2DefaultsAndRecordVersions) {
  // The class registration has to come before CreateDevice, which makes the panel from its device
  // type number.
  RegisterControlPanelClasses();
  std::unique_ptr<CNX_DownloadableDevice> device(CNX_DownloadableDevice::CreateDevice(0x35));
  auto* p = dynamic_cast<CNX_HD12x2Panel*>(device.get());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetPanelModel(), 45);
  EXPECT_EQ(p->GetButtonDefinition(0, 1)->GetFunctionCode(), 28);
  EXPECT_EQ(p->GetButtonDefinition(0, 3)->GetBreakawayLevels().Value(), 0x14u);  // levels 0-7 only
  // Key 13 is the second key of the second row of twelve: 13 / 12 gives destination 1 and 13 % 12
  // gives source 1.
  EXPECT_EQ(p->GetButtonDefinition(1, 13)->GetArg1(), 1);
  EXPECT_EQ(p->GetButtonDefinition(1, 13)->GetArg2(), 1);
  EXPECT_EQ(p->GetValidLevelFlags()->Value(), 0x16u);

  // Differs from the default 45, so the cases below can tell a model that was read from one that
  // was not.
  p->SetPanelModel(46);
  p->SetPanelComment("Row");
  const std::size_t at = HardPartSize(*p);
  const StoredBytes v2 = DeviceBytes(*p);
  EXPECT_EQ(v2.size(), at + 2 + (2 + 4 * 8) + (2 + 24 * 8) + 20 + 2);
  EXPECT_EQ(v2.back(), 0);
  EXPECT_EQ(v2[v2.size() - 2], 46);

  struct Case {
    WORD version;
    int model;
    std::size_t size;
  } cases[] = {{2, 46, v2.size()}, {1, 45, v2.size() - 2}, {3, 45, at + 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    StoredBytes bytes = v2;
    bytes[at] = static_cast<BYTE>(c.version);
    // A version 1 record has no model word at its end, so the load stops two bytes earlier and the
    // model stays 45, while the comment is still read.
    if (c.version == 1) bytes.resize(bytes.size() - 2);
    CNX_HD12x2Panel q;
    EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { q.SerializeDevice(ar); }), static_cast<LONGLONG>(c.size));
    EXPECT_EQ(q.GetPanelModel(), c.model);
    EXPECT_STREQ(q.GetPanelComment(), c.version == 3 ? "New HD12x2" : "Row");
  }
  StoredBytes bytes = v2;
  // Same offset as in the SBA record, at + 36, since the first bank has four keys here too. The
  // load ends behind the refused count, at + 38.
  bytes[at + 2 + 2 + 4 * 8] = 25;  // crosspoint count above 24
  CNX_HD12x2Panel q;
  EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { q.SerializeDevice(ar); }),
            static_cast<LONGLONG>(at + 2 + 2 + 4 * 8 + 2));
  EXPECT_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { q.SerializeDevice(ar); }, TRUE), CArchiveException);
  EXPECT_TRUE(StoredRoundTrip(*p, [] { return CNX_HD12x2Panel(); },
                              [](CNX_HD12x2Panel& x, CArchive& ar) { x.SerializeDevice(ar); }));
  EXPECT_EQ(StoreToBytes([&](CArchive& ar) { p->SerializeDeviceID(ar); }).size(), 612u);
}

}  // namespace
