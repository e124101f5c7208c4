/*
 * Drives a master-control frame through its stored record, assignment, comparison, its texts for
 * the device list and its access to the configuration it holds. Records are written to and read
 * from byte vectors, so layouts can be checked byte by byte and hand-made records can be loaded.
 * Storing is not passive: it also updates the saved network table, the name and the unsaved flag,
 * so the order of edits and stores matters in the tests. The last part is driven by a table: each
 * row has setters and checks for one accessor pair, and a single loop runs them through the frame
 * and through the configuration.
 */
#include "editor/model/mastercontrol/NX_MasterControlFrame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/model/mastercontrol/NX_MasterControlPanel.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

// Each test gets its own fixture object, so a test starts with a new context and leaves none of
// its state to the next.
class MasterControlFrameTest : public ::testing::Test {
 protected:
  CNX_EditorContextFixture m_context;
  // Declared after m_context because members are built in order of declaration and destroyed in
  // reverse: the scope refers to the context and has to end before it.
  CNX_EditorContextScope m_scope{m_context};
};

// A plain function with the object and the archive as arguments, the form in which StoredRoundTrip
// is given its serializer.
void SerializeFrame(CNX_MasterControlFrame& f, CArchive& ar) { f.SerializeDevice(ar); }

// Edits one host name by reading the whole network table, changing the entry and writing the table
// back, because the configuration takes the table only as a block. The caller must give a valid
// entry index and a name that fits the field with its terminator.
void SetEntryHost(CNX_MasterControlFrame& frame, int nEntry, const char* pszHost) {
  McNetworkTable table;
  frame.GetConfiguration().GetNetworkTable(table);
  // Clears the whole field first, so that a shorter name leaves no bytes of the former one behind
  // its terminator, where they would still be part of the table.
  std::memset(table.entries[nEntry].hostName, 0, sizeof table.entries[nEntry].hostName);
  std::strcpy(table.entries[nEntry].hostName, pszHost);
  frame.GetConfiguration().SetNetworkTable(table);
}

TEST_F(MasterControlFrameTest, NewFrameIsUnsavedUntilStored) {
  // The classes have to be registered before CreateDevice can make a frame from the type number.
  RegisterMasterControlClasses();
  std::unique_ptr<CNX_DownloadableDevice> created(CNX_DownloadableDevice::CreateDevice(0x33));
  // The type number alone would not prove the class, since a plain CNX_MasterControl reports 0x33
  // too; the cast checks the class really created.
  ASSERT_NE(dynamic_cast<CNX_MasterControlFrame*>(created.get()), nullptr);

  CNX_MasterControlFrame frame;
  EXPECT_EQ(frame.GetDeviceType(), 0x33);
  EXPECT_EQ(frame.GetMasterControlKind(), CNX_MasterControl::kFrame);
  EXPECT_EQ(frame.GetMasterControlId(), -1);
  EXPECT_STREQ(frame.GetName(), "New Frame");
  EXPECT_EQ(frame.IsUnsaved(), 1);
  EXPECT_TRUE(frame.IsDownloadable());
  EXPECT_EQ(frame.GetDownloadStepCount(), 1308);
  McNetworkTable saved;
  frame.GetSavedNetworkTable(saved);
  EXPECT_STREQ(saved.entries[0].hostName, "FRAME1");
  // The first octet is in the lowest byte: 0xAC is 172, 0x10 is 16, 0x0A is 10 and 0xD2 is 210.
  EXPECT_EQ(saved.entries[0].address, 0xD20A10ACu);  // 172.16.10.210

  // An edited host name reaches the saved table only with the store.
  SetEntryHost(frame, 0, "MCR-A");
  frame.GetSavedNetworkTable(saved);
  EXPECT_STREQ(saved.entries[0].hostName, "FRAME1");
  // The bytes are dropped; the call is made for its effect on the frame. Storing takes the edited
  // table over as the saved one, clears the unsaved flag and names the frame after the host name
  // of entry 0.
  StoreToBytes([&](CArchive& ar) { frame.SerializeDevice(ar); });
  EXPECT_EQ(frame.IsUnsaved(), 0);
  frame.GetSavedNetworkTable(saved);
  EXPECT_STREQ(saved.entries[0].hostName, "MCR-A");
  EXPECT_STREQ(frame.GetName(), "MCR-A");
  // A host name of more than 15 characters leaves the name.
  SetEntryHost(frame, 0, "MASTER-CONTROL-1");
  // MASTER-CONTROL-1 has 16 characters, one more than a name takes, so the store succeeds but the
  // frame is still called MCR-A from the store before.
  StoreToBytes([&](CArchive& ar) { frame.SerializeDevice(ar); });
  EXPECT_STREQ(frame.GetName(), "MCR-A");
}

// Builds the expected record from its parts and compares it with what the frame writes, so a
// change in the order or size of any part shows up here.
TEST_F(MasterControlFrameTest, RecordLayoutAndRoundTrip) {
  CNX_MasterControlFrame frame;
  frame.SetDeviceID(12);
  frame.SetMasterControlId(0x12345);
  frame.GetConfiguration().SetEffectsEnabled(1);
  const StoredBytes stored = StoreToBytes([&](CArchive& ar) { frame.SerializeDevice(ar); });
  // The qualified call bypasses the frame's own override and writes just the base class part,
  // which is embedded in the frame's record.
  const StoredBytes mc = StoreToBytes([&](CArchive& ar) { frame.CNX_MasterControl::SerializeDevice(ar); });
  const StoredBytes cfg = StoreToBytes([&](CArchive& ar) { frame.GetConfiguration().SerializeConfiguration(ar); });
  // The record begins with the schema as a little-endian word, here 2. Then come the
  // master-control record, four zero bytes and the configuration.
  StoredBytes expected = {2, 0};
  expected.insert(expected.end(), mc.begin(), mc.end());
  expected.insert(expected.end(), {0, 0, 0, 0});
  expected.insert(expected.end(), cfg.begin(), cfg.end());
  EXPECT_EQ(stored, expected);
  EXPECT_EQ(cfg.size(), CCfgMasterControl::kStoredSize);

  // The lambda supplies a new frame for the loading side, so nothing of the stored frame can be
  // there beforehand.
  EXPECT_TRUE(StoredRoundTrip(frame, [] { return CNX_MasterControlFrame(); }, SerializeFrame));
  CNX_MasterControlFrame back;
  LoadFromBytes(stored, [&](CArchive& ar) { back.SerializeDevice(ar); }, TRUE);
  // The ID is stored as a word: 0x12345 loses its upper part and comes back as 0x2345. The frame
  // that was stored keeps the full value in memory.
  EXPECT_EQ(back.GetMasterControlId(), 0x2345);  // the low 16 bits
  EXPECT_EQ(back.GetDeviceID(), 12);
  EXPECT_TRUE(back.GetConfiguration() == frame.GetConfiguration());
  EXPECT_EQ(back.IsUnsaved(), 0);
  // Loading replaces the default name New Frame too; FRAME1 is the host name of entry 0 in the
  // loaded table.
  EXPECT_STREQ(back.GetName(), "FRAME1");
}

TEST_F(MasterControlFrameTest, SchemaOneHasNoMasterControlRecordOtherSchemasReadNothing) {
  CNX_MasterControlFrame source;
  source.GetConfiguration().SetMiscValue(99);
  // A schema 1 record written by hand: the schema word, a DWORD and at once the configuration,
  // with no master-control record in between.
  const StoredBytes v1 = StoreToBytes([&](CArchive& ar) {
    ar << static_cast<WORD>(1) << static_cast<DWORD>(0xFFFFFFFF);
    source.GetConfiguration().SerializeConfiguration(ar);
  });
  CNX_MasterControlFrame frame;
  // Set before loading so that an untouched ID can be told from a default one. It is still 4
  // afterwards, so the DWORD of 0xFFFFFFFF is not taken as an ID.
  frame.SetMasterControlId(4);
  LoadFromBytes(v1, [&](CArchive& ar) { frame.SerializeDevice(ar); }, TRUE);
  EXPECT_EQ(frame.GetConfiguration().GetMiscValue(), 99);
  EXPECT_EQ(frame.GetMasterControlId(), 4);
  EXPECT_EQ(frame.IsUnsaved(), 0);

  // 0 and 3 are the neighbours of the two schemas that are read, 1 and 2.
  for (BYTE bySchema : {0, 3}) {
    CNX_MasterControlFrame skipped;
    // A schema word followed by two more bytes. The load returns 2, the number of bytes consumed:
    // the schema is read and the rest is left in place.
    const StoredBytes bytes = {bySchema, 0, 7, 0};
    EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { skipped.SerializeDevice(ar); }), 2);
    // A skipped record must not count as loaded, so the frame is still unsaved and has its default
    // name.
    EXPECT_EQ(skipped.IsUnsaved(), 1);
    EXPECT_STREQ(skipped.GetName(), "New Frame");
    std::string error;
    try {
      // With TRUE as the last argument the same bytes are no longer accepted quietly: the load
      // throws, and the text names the class whose record failed.
      LoadFromBytes(bytes, [&](CArchive& ar) { skipped.SerializeDevice(ar); }, TRUE);
    } catch (const CArchiveException& e) {
      error = e.what();
    }
    // This also catches a load that does not throw, because error is then never filled and the
    // search finds nothing.
    EXPECT_NE(error.find("CNX_MasterControlFrame"), std::string::npos) << error;
  }
}

TEST_F(MasterControlFrameTest, CopyAndCompare) {
  CNX_MasterControlFrame frame;
  frame.SetMasterControlId(3);
  frame.GetConfiguration().SetSqueezeOption(1);
  StoreToBytes([&](CArchive& ar) { frame.SerializeDevice(ar); });  // saved, named FRAME1
  CNX_MasterControlFrame copy;
  // Assignment between frames carries over the ID, the unsaved flag, the name and the
  // configuration. A panel differs here: it keeps its own ID when assigned.
  copy = frame;
  EXPECT_TRUE(copy.operator==(frame));
  EXPECT_EQ(copy.GetMasterControlId(), 3);
  EXPECT_EQ(copy.IsUnsaved(), 0);
  EXPECT_STREQ(copy.GetName(), "FRAME1");
  EXPECT_EQ(copy.GetConfiguration().GetSqueezeOption(), 1);

  // The saved table and the unsaved flag are not compared; the
  // configuration and the master-control ID are.
  CNX_MasterControlFrame fresh;
  // This frame was never stored, so it is unsaved and named New Frame while the other is FRAME1.
  // Once ID and configuration agree, the two are equal all the same.
  fresh.SetMasterControlId(3);
  fresh.GetConfiguration().SetSqueezeOption(1);
  EXPECT_TRUE(fresh.operator==(frame));
  fresh.GetConfiguration().SetMiscOption(1);
  EXPECT_TRUE(fresh.operator!=(frame));
  // The copy was equal until now, so the ID is the one difference that the next check can see.
  copy.SetMasterControlId(4);
  EXPECT_FALSE(copy.operator==(frame));

  // A frame and a panel with equal device fields are unequal; neither is
  // assigned from the other.
  CNX_MasterControlPanel panel;
  // Gives the panel the frame's type number; with the ID made equal below, the class is left to
  // tell the two apart.
  panel.SetDeviceType(0x33);
  CNX_MasterControlFrame plain;
  panel.SetMasterControlId(plain.GetMasterControlId());
  // Both directions are checked because the left operand's class supplies the comparison, and each
  // class has to refuse the other.
  EXPECT_FALSE(plain.operator==(panel));
  EXPECT_FALSE(panel.operator==(plain));
  // The cast picks the assignment that takes any downloadable device, which has to find out at run
  // time that the source is not a frame.
  plain = static_cast<const CNX_DownloadableDevice&>(panel);
  EXPECT_EQ(plain.GetDeviceType(), 0x33);
}

TEST_F(MasterControlFrameTest, FrameListTextsAndDeviceInfo) {
  CNX_MasterControlFrame frame;
  frame.SetMasterControlId(7);
  // CopyConfigHeader gets no length, so the caller's buffer must have the full kConfigHeaderSize
  // bytes. The same holds for the entry table below.
  BYTE header[CNX_MasterControlFrame::kConfigHeaderSize];
  frame.CopyConfigHeader(header);
  EXPECT_EQ(sizeof header, 484u);
  // The address lies in the header with its first octet first: 0xAC is 172 at byte 0 and 0xD2 is
  // 210 at byte 3. The host name starts at byte 13.
  EXPECT_EQ(header[0], 0xAC);
  EXPECT_EQ(header[3], 0xD2);
  EXPECT_STREQ(reinterpret_cast<const char*>(header + 13), "FRAME1");
  BYTE table[CNX_MasterControlFrame::kConfigEntryTableSize];
  frame.CopyConfigEntryTable(table);
  // 3072 bytes are 16 entries of 192 bytes, each starting with its name. Entry 6 therefore starts
  // at byte 1152 and holds Effect7, as the names count from 1.
  EXPECT_EQ(sizeof table, 3072u);
  EXPECT_STREQ(reinterpret_cast<const char*>(table), "SQZ B-RT");
  EXPECT_EQ(table[10], 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(table + 6 * 192), "Effect7");
  EXPECT_EQ(table[6 * 192 + 10], 0);
  EXPECT_EQ(frame.GetConfigFlagByte(), 0);
  // The flag byte is read from the configuration at the time of the call, so the change shows
  // without a store.
  frame.GetConfiguration().SetEffectsEnabled(1);
  EXPECT_EQ(frame.GetConfigFlagByte(), 1);

  DeviceInfo info;
  frame.GetDeviceInfo(info);
  EXPECT_STREQ(info.strType, "New Frame");
  EXPECT_STREQ(info.strSummary, "Vestra Frame");
  // The number is the master-control ID padded with blanks to three characters.
  EXPECT_STREQ(info.strNumber, "  7");
  EXPECT_EQ(info.nKind, 17);

  // No device-ID reference is stored for a frame.
  EXPECT_TRUE(StoreToBytes([&](CArchive& ar) { frame.SerializeDeviceID(ar); }).empty());
}

// ---- the frame's forwards of the configuration's accessors

using Frame = CNX_MasterControlFrame;
using Cfg = CCfgMasterControl;

// One accessor pair: writes the value of a seed through the frame or
// through the configuration, and tells whether the configuration or the
// frame reads that value.
struct ForwardCase {
  // Shown in the trace of a failing check, since all rows run through the same assertions.
  const char* pszName;
  // The seed is 0 or 1 and selects one of two distinct values. The same seed must give the same
  // value in all four functions of a row.
  std::function<void(Frame&, int)> setViaFrame;
  std::function<void(Cfg&, int)> setViaConfiguration;
  std::function<bool(const Cfg&, int)> configurationHolds;
  std::function<bool(const Frame&, int)> frameHolds;
};

// A block filled with a byte pattern of the seed.
template <class T>
void FillPattern(T& block, int nSeed) {
  // Byte i becomes seed * 101 + i * 7 + 3, cut to 8 bits: seed 0 gives 3, 10, 17 and seed 1 gives
  // 104, 111, 118. The seeds differ in every byte, so a block copied only in part is noticed. T
  // must be a plain block of memory, as its bytes are overwritten directly.
  auto* p = reinterpret_cast<BYTE*>(&block);
  for (std::size_t i = 0; i < sizeof(T); ++i) p[i] = static_cast<BYTE>(nSeed * 101 + i * 7 + 3);
}

template <class T>
bool HoldsPattern(const T& block, int nSeed) {
  // Needs no initial value, because FillPattern writes all sizeof(T) bytes before the comparison
  // reads them.
  T expected;
  FillPattern(expected, nSeed);
  return std::memcmp(&block, &expected, sizeof(T)) == 0;
}

// Makes a row for an accessor pair that passes a whole block. T is deduced from all four member
// pointers, so accessors with different block types do not compile together.
template <class T>
ForwardCase BlockCase(const char* pszName, void (Frame::*frameGet)(T&) const, void (Frame::*frameSet)(const T&),
                      void (Cfg::*cfgGet)(T&) const, void (Cfg::*cfgSet)(const T&)) {
  // The lambdas capture by value because they are kept in the table and called after this function
  // has returned, when its parameters are gone.
  return {pszName,
          [=](Frame& f, int n) {
            T v;
            FillPattern(v, n);
            (f.*frameSet)(v);
          },
          [=](Cfg& c, int n) {
            T v;
            FillPattern(v, n);
            (c.*cfgSet)(v);
          },
          [=](const Cfg& c, int n) {
            // Left unset on purpose of the check: the getter has to fill the whole block for the
            // pattern to match.
            T v;
            (c.*cfgGet)(v);
            return HoldsPattern(v, n);
          },
          [=](const Frame& f, int n) {
            T v;
            (f.*frameGet)(v);
            return HoldsPattern(v, n);
          }};
}

// Seed 0 writes the first value, seed 1 the second.
template <class V>
ForwardCase ValueCase(const char* pszName, V (Frame::*frameGet)() const, void (Frame::*frameSet)(V),
                      V (Cfg::*cfgGet)() const, void (Cfg::*cfgSet)(V), V first, V second) {
  // The array is copied into each lambda. It has two elements, so a seed other than 0 or 1 would
  // read past its end.
  const V values[2] = {first, second};
  return {pszName, [=](Frame& f, int n) { (f.*frameSet)(values[n]); },
          [=](Cfg& c, int n) { (c.*cfgSet)(values[n]); },
          [=](const Cfg& c, int n) { return (c.*cfgGet)() == values[n]; },
          [=](const Frame& f, int n) { return (f.*frameGet)() == values[n]; }};
}

// Seed 0 gives {1, 0, 30} and seed 1 gives {2, 0, 31}, so the two references differ in more than
// one member.
McGpioRef RefOfSeed(int nSeed) { return McGpioRef{static_cast<std::uint8_t>(1 + nSeed), 0, static_cast<std::uint16_t>(30 + nSeed)}; }

// Compares the two named members instead of the raw memory, so no other byte of the struct affects
// the result.
bool SameRef(const McGpioRef& a, const McGpioRef& b) { return a.kind == b.kind && a.index == b.index; }

// The indexed commands: the seed's reference at (first, second index).
ForwardCase CommandCase(const char* pszName, McGpioRef (Frame::*frameGet)(int, int) const,
                        void (Frame::*frameSet)(int, int, const McGpioRef&), McGpioRef (Cfg::*cfgGet)(int, int) const,
                        void (Cfg::*cfgSet)(int, int, const McGpioRef&), int nFirst, int nSecond) {
  // Both indexes are fixed for the row. If they differ, a forward that swapped them would write
  // another cell and fail the comparison with the directly written configuration.
  return {pszName, [=](Frame& f, int n) { (f.*frameSet)(nFirst, nSecond, RefOfSeed(n)); },
          [=](Cfg& c, int n) { (c.*cfgSet)(nFirst, nSecond, RefOfSeed(n)); },
          [=](const Cfg& c, int n) { return SameRef((c.*cfgGet)(nFirst, nSecond), RefOfSeed(n)); },
          [=](const Frame& f, int n) { return SameRef((f.*frameGet)(nFirst, nSecond), RefOfSeed(n)); }};
}

// One row for each forwarded accessor pair; a new pair needs a row here to be tested. The value of
// seed 0 must differ from that of a new frame, which is why EmbedEnabled writes 1 first and 0
// second. ValueCase names its type explicitly so that plain integer literals convert to it.
// MiscValue uses 0xBEEF, whose top bit of 16 is set: read as a signed word it would come back
// negative.
std::vector<ForwardCase> ForwardCases() {
  return {
      BlockCase("NetworkTable", &Frame::GetNetworkTable, &Frame::SetNetworkTable, &Cfg::GetNetworkTable,
                &Cfg::SetNetworkTable),
      BlockCase("Inputs", &Frame::GetInputs, &Frame::SetInputs, &Cfg::GetInputs, &Cfg::SetInputs),
      BlockCase("AudioOverSources", &Frame::GetAudioOverSources, &Frame::SetAudioOverSources,
                &Cfg::GetAudioOverSources, &Cfg::SetAudioOverSources),
      ValueCase<DWORD>("KeyerModes", &Frame::GetKeyerModes, &Frame::SetKeyerModes, &Cfg::GetKeyerModes,
                       &Cfg::SetKeyerModes, 0x01000200, 0x00010102),
      ValueCase<WORD>("Breakaway", &Frame::GetBreakaway, &Frame::SetBreakaway, &Cfg::GetBreakaway,
                      &Cfg::SetBreakaway, 0x0A05, 0x0306),
      BlockCase("Genlock", &Frame::GetGenlock, &Frame::SetGenlock, &Cfg::GetGenlock, &Cfg::SetGenlock),
      ValueCase<int>("OperationStandard", &Frame::GetOperationStandard, &Frame::SetOperationStandard,
                     &Cfg::GetOperationStandard, &Cfg::SetOperationStandard, 11, 4),
      BlockCase("GpiTable", &Frame::GetGpiTable, &Frame::SetGpiTable, &Cfg::GetGpiTable, &Cfg::SetGpiTable),
      BlockCase("GpoTable", &Frame::GetGpoTable, &Frame::SetGpoTable, &Cfg::GetGpoTable, &Cfg::SetGpoTable),
      BlockCase("QuickSelects", &Frame::GetQuickSelects, &Frame::SetQuickSelects, &Cfg::GetQuickSelects,
                &Cfg::SetQuickSelects),
      BlockCase("PanelLink", &Frame::GetPanelLink, &Frame::SetPanelLink, &Cfg::GetPanelLink, &Cfg::SetPanelLink),
      CommandCase("KeySourceCommand", &Frame::GetKeySourceCommand, &Frame::SetKeySourceCommand,
                  &Cfg::GetKeySourceCommand, &Cfg::SetKeySourceCommand, 7, kMcFF),
      CommandCase("AudioOverCommand", &Frame::GetAudioOverCommand, &Frame::SetAudioOverCommand,
                  &Cfg::GetAudioOverCommand, &Cfg::SetAudioOverCommand, 3, kMcCue),
      BlockCase("EmbedMode", &Frame::GetEmbedMode, &Frame::SetEmbedMode, &Cfg::GetEmbedMode, &Cfg::SetEmbedMode),
      BlockCase("EmbedTable", &Frame::GetEmbedTable, &Frame::SetEmbedTable, &Cfg::GetEmbedTable,
                &Cfg::SetEmbedTable),
      ValueCase<DWORD>("TimerOptions", &Frame::GetTimerOptions, &Frame::SetTimerOptions, &Cfg::GetTimerOptions,
                       &Cfg::SetTimerOptions, 0x00100008, 0x00040003),
      ValueCase<int>("EmbedEnabled", &Frame::GetEmbedEnabled, &Frame::SetEmbedEnabled, &Cfg::GetEmbedEnabled,
                     &Cfg::SetEmbedEnabled, 1, 0),
      BlockCase("Effects", &Frame::GetEffects, &Frame::SetEffects, &Cfg::GetEffects, &Cfg::SetEffects),
      BlockCase("InputQuickSelects", &Frame::GetInputQuickSelects, &Frame::SetInputQuickSelects,
                &Cfg::GetInputQuickSelects, &Cfg::SetInputQuickSelects),
      BlockCase("ExternalKeys", &Frame::GetExternalKeys, &Frame::SetExternalKeys, &Cfg::GetExternalKeys,
                &Cfg::SetExternalKeys),
      CommandCase("VirtualKeyerGpio", &Frame::GetVirtualKeyerGpio, &Frame::SetVirtualKeyerGpio,
                  &Cfg::GetVirtualKeyerGpio, &Cfg::SetVirtualKeyerGpio, 0, 3),
      BlockCase("InputBackgroundFlags", &Frame::GetInputBackgroundFlags, &Frame::SetInputBackgroundFlags,
                &Cfg::GetInputBackgroundFlags, &Cfg::SetInputBackgroundFlags),
      ValueCase<int>("MiscValue", &Frame::GetMiscValue, &Frame::SetMiscValue, &Cfg::GetMiscValue,
                     &Cfg::SetMiscValue, 0xBEEF, 7),
      BlockCase("AudioOverPreview", &Frame::GetAudioOverPreview, &Frame::SetAudioOverPreview,
                &Cfg::GetAudioOverPreview, &Cfg::SetAudioOverPreview),
      ForwardCase{"AudioOverPreviewCommand",
                  [](Frame& f, int n) { f.SetAudioOverPreviewCommand(kMcRew, RefOfSeed(n)); },
                  [](Cfg& c, int n) { c.SetAudioOverPreviewCommand(kMcRew, RefOfSeed(n)); },
                  [](const Cfg& c, int n) { return SameRef(c.GetAudioOverPreviewCommand(kMcRew), RefOfSeed(n)); },
                  [](const Frame& f, int n) { return SameRef(f.GetAudioOverPreviewCommand(kMcRew), RefOfSeed(n)); }},
      ForwardCase{"MiscPair", [](Frame& f, int n) { f.SetMiscPair(0x11223344u + n, 0x55667788u + n); },
                  [](Cfg& c, int n) { c.SetMiscPair(0x11223344u + n, 0x55667788u + n); },
                  [](const Cfg& c, int n) {
                    // Start values that match neither expected half, so a getter that fills just
                    // one of them fails. The halves differ from each other, so a swap fails as
                    // well.
                    DWORD a = 0, b = 0;
                    c.GetMiscPair(a, b);
                    return a == 0x11223344u + n && b == 0x55667788u + n;
                  },
                  [](const Frame& f, int n) {
                    DWORD a = 0, b = 0;
                    f.GetMiscPair(a, b);
                    return a == 0x11223344u + n && b == 0x55667788u + n;
                  }},
  };
}

TEST_F(MasterControlFrameTest, AccessorsForwardToTheConfiguration) {
  for (const ForwardCase& c : ForwardCases()) {
    SCOPED_TRACE(c.pszName);
    // A new frame for each row, so values written by earlier rows cannot hide a missing write.
    CNX_MasterControlFrame frame;
    // Written through the frame: the configuration holds exactly what its
    // own setter would have written, and the frame reads it back.
    CCfgMasterControl expected(frame.GetConfiguration());
    c.setViaConfiguration(expected, 0);
    // Makes sure that the value really changes the configuration; otherwise a forward that does
    // nothing would pass the comparison below. Being an ASSERT, it ends the whole test and not
    // just this row.
    ASSERT_TRUE(expected != frame.GetConfiguration());
    c.setViaFrame(frame, 0);
    // Compares the complete configuration, so a forward that also changed some other field would
    // fail here.
    EXPECT_TRUE(frame.GetConfiguration() == expected);
    EXPECT_TRUE(c.configurationHolds(frame.GetConfiguration(), 0));
    EXPECT_TRUE(c.frameHolds(frame, 0));
    // Written into the configuration: the frame reads the new value.
    c.setViaConfiguration(frame.GetConfiguration(), 1);
    EXPECT_TRUE(c.frameHolds(frame, 1));
    EXPECT_FALSE(c.frameHolds(frame, 0));
  }
}

}  // namespace
