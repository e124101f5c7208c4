#include "editor/model/mastercontrol/CfgMasterControl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

// A configuration of another run-time class.
class CTestConfiguration : public CCfgMasterControl {
  DECLARE_DYNCREATE(CTestConfiguration)
};
IMPLEMENT_DYNCREATE(CTestConfiguration, CCfgMasterControl)

const BYTE* Bytes(const CCfgMasterControl& cfg) { return reinterpret_cast<const BYTE*>(&cfg.GetRecord()); }
BYTE* Bytes(CCfgMasterControl& cfg) { return reinterpret_cast<BYTE*>(&cfg.GetRecord()); }

class CfgMasterControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_context.SetHost("studio-editor.example.org", 0x0A00A8C0);  // 192.168.0.10
  }
  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope{m_context};
};

CCfgMasterControl Defaults() {
  CCfgMasterControl cfg;
  cfg.SetDefaults();
  return cfg;
}

std::vector<BYTE> Text(const char* psz, std::size_t nField) {
  std::vector<BYTE> bytes(nField, 0);
  std::memcpy(bytes.data(), psz, std::strlen(psz));
  return bytes;
}

TEST_F(CfgMasterControlTest, DefaultRecordByteForByte) {
  const CCfgMasterControl cfg = Defaults();
  struct Row {
    std::size_t nOffset;
    std::vector<BYTE> bytes;
    const char* pszWhat;
  };
  const Row rows[] = {
      {0, {0xAC, 0x10, 0x0A, 0xD2}, "frame address 172.16.10.210"},
      {4, Text("", 9), "frame short name"},
      {13, Text("FRAME1", 33), "frame host name"},
      {48, {0xAC, 0x10, 0x0A, 0xD3}, "panel address"},
      {61, Text("PANEL1", 33), "panel host name"},
      {96, {0, 0, 0, 0}, "gateway address"},
      {109, Text("GATEWAY", 33), "gateway host name"},
      {144, {0xC0, 0xA8, 0x00, 0x0A}, "this computer's address"},
      {157, Text("studio-editor", 33), "this computer's name before the first dot"},
      {192, {0xFF, 0xFF, 0x00, 0x00}, "subnet mask"},
      {480, {1, 0, 0, 0}, "network flag"},
      {484, Text("INPUT 1", 10), "input 1 name"},
      {494, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "input 1 crosspoints"},
      {504, {0, 0, 1, 0, 30, 0, 5, 0}, "input 1 pre-roll on the Play GPO"},
      {544, {1, 0, 30, 0, 1, 0, 31, 0, 1, 0, 34, 0, 1, 0, 35, 0, 0, 0, 1, 0, 1, 0, 33, 0, 1, 0, 32, 0},
       "input 1 machine commands"},
      {484 + 88, Text("INPUT 2", 10), "input 2 name"},
      {484 + 88 + 10, {1, 0, 1, 0, 1, 0, 1, 0, 1, 0}, "input 2 crosspoints"},
      {484 + 88 + 20, {0, 0, 0, 0, 1, 0, 5, 0}, "input 2 pre-roll"},
      {484 + 88 + 60, {0, 0, 1, 0}, "input 2 Play command"},
      {484 + 15 * 88, Text("INPUT 16", 10), "input 16 name"},
      {1892 + 22, Text("KEY SRC2", 10), "key source 2 name"},
      {1892 + 22 + 10, {5, 0, 1, 0, 0, 0, 0, 0, 1, 0, 5, 0}, "key source 2 crosspoints and pre-roll"},
      {2068, {0, 1, 0, 1}, "keyer modes"},
      {2072 + 3 * 28, Text("A/O SRC4", 10), "audio-over 4 name"},
      {2072 + 3 * 28 + 10, {3, 0}, "audio-over 4 crosspoint"},
      {2072 + 20, {0x66, 0x66, 0x66, 0x3F, 2, 1, 0, 0}, "audio-over level 0.9, settings"},
      {2296, {1, 1, 1, 1, 4, 2, 1, 3, 12, 0}, "audio I/O and breakaway"},
      {2306, {30, 0, 20, 0, 10, 0, 2, 0, 30, 0, 20, 0, 10, 0, 2, 0, 10, 0, 10, 0, 1, 1, 1, 2, 1, 0}, "transition"},
      {2332, {1, 1, 1, 0, 0, 0, 0, 0}, "genlock of standard 0"},
      {2332 + 11 * 8, {1, 1, 1, 0, 0, 0, 0, 0, 0}, "genlock of standard 11, operation standard"},
      {2432, {81, 0, 0, 0, 250, 0, 0, 0, 1, 1, 1, 0}, "GPI 1"},
      {2432 + 25 * 12, {106, 0}, "GPI 26"},
      {2432 + 26 * 12, {0, 0, 0, 0, 250, 0, 0, 0, 1, 1, 1, 0}, "GPI 27"},
      {2864, {39, 0, 0, 0, 250, 0, 0, 0, 2, 2, 1, 0}, "GPO 1"},
      {2864 + 15 * 12, {54, 0}, "GPO 16"},
      {2864 + 16 * 12, {63, 0}, "GPO 17"},
      {2864 + 23 * 12, {70, 0}, "GPO 24"},
      {2864 + 24 * 12, {0, 0}, "GPO 25"},
      {2864 + 30 * 12, {77, 0}, "GPO 31"},
      {2864 + 35 * 12, {82, 0}, "GPO 36"},
      {3296, Text("TEST", 9), "time display name 1"},
      {3296 + 13 * 9, Text("KEYER", 9), "time display name 14"},
      {3422, {1, 0, 5, 0, 5, 0, 38, 54, 1, 0, 0, 0}, "clock format, time-outs, settings"},
      {3436, std::vector<BYTE>(48, 0), "quick selects"},
      {3484, {0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, "panel link"},
      {3484 + 32, {0xFF, 0xFF}, "panel link window 16"},
      {3518, {0, 0, 1, 0}, "key source commands"},
      {3742 + 55 * 4, {0, 0, 1, 0}, "last audio-over command"},
      {3966, {1, 2, 6, 0, 0, 0, 1, 1, 2, 0, 1, 0, 1, 1, 2, 0}, "embed mode and table"},
      {4106, {0, 0, 1, 0, 0, 0}, "timer options, embed enabled"},
      {4112, Text("SQZ B-RT", 10), "effect 1 name"},
      {4122, {1, 0, 0x64, 0x01, 0xC8, 0x01, 0x4C, 0x03, 10, 0, 10, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 25, 0, 75, 0,
              0x5B, 0x01, 1, 1},
       "effect 1 channel A"},
      {4152, {0, 0, 0, 0, 100, 0, 100, 0, 1, 0, 50, 0, 15, 0, 35, 0, 35, 0, 1, 0, 0, 0, 0, 0, 100, 0, 100, 0, 1, 0},
       "effect 1 channel A stages 0-2"},
      {4212, {0, 0}, "effect 1 channel B enabled"},
      {4240, {1, 0, 0, 0, 0, 0, 100, 0, 100, 0, 0, 0}, "effect 1 channel B keep aspect, full at end, stage 0"},
      {4302, {0, 2}, "effect 1 background, segments"},
      {4112 + 2 * 192 + 38, {0, 1}, "effect 3 keep aspect 0"},
      {4112 + 6 * 192, Text("Effect7", 10), "effect 7 name"},
      {4112 + 6 * 192 + 10, {0, 0, 0, 0}, "effect 7 not enabled, no colour"},
      {4112 + 6 * 192 + 38, {1, 1}, "effect 7 keep aspect, full at end"},
      {4112 + 15 * 192, Text("Effect16", 10), "effect 16 name"},
      {7184, {0, 0}, "effects enabled"},
      {7222, {0}, "squeeze option"},
      {7223, Text("ExtKey 1", 9), "external key 1"},
      {7232, Text("ExtKey 2", 9), "external key 2"},
      {7241, {0, 0, 0, 0, 0, 0, 0}, "external key options, keyer GPIO"},
      {7364, Text("A/O PRV", 10), "audio-over preview name"},
      {7374, {8, 0, 0, 0, 0, 0, 1, 0, 5, 0}, "audio-over preview crosspoint and pre-roll"},
      {7392, {0, 0, 1, 0}, "audio-over preview command"},
      {7420, std::vector<BYTE>(8, 0), "misc pair"},
  };
  const BYTE* p = Bytes(cfg);
  for (const Row& row : rows) {
    const std::vector<BYTE> actual(p + row.nOffset, p + row.nOffset + row.bytes.size());
    EXPECT_EQ(actual, row.bytes) << row.pszWhat << " at " << row.nOffset;
  }
  EXPECT_STREQ(cfg.GetHostName(0), "FRAME1");
  EXPECT_EQ(cfg.GetAddress(1), 0xD30A10ACu);
}

TEST_F(CfgMasterControlTest, HostNameOfThisComputer) {
  struct Row {
    const char* pszName;
    const char* pszEntry;
  };
  const Row rows[] = {
      {"studio-editor.example.org", "studio-editor"},
      {"abcdefg.hijklm", "abcdefg"},                 // 14 characters with a dot
      {"abcdef.hijklm", "abcdef.hijklm"},            // 13: kept whole
      {"abcdefghijklmn", "abcdefghijklmn"},          // no dot
      {"0123456789012345678901234567890123456789", "01234567890123456789012345678901"},
      {"", ""},
  };
  for (const Row& row : rows) {
    EXPECT_STREQ(CCfgMasterControl::ShortenHostName(row.pszName), row.pszEntry) << row.pszName;
  }
  m_context.SetHost("unresolved", 0);
  const CCfgMasterControl cfg = Defaults();
  EXPECT_STREQ(cfg.GetHostName(3), "unresolved");
  EXPECT_EQ(cfg.GetAddress(3), 0u);
}

TEST_F(CfgMasterControlTest, StoredRecordOfSixChunksRoundTrips) {
  CCfgMasterControl cfg = Defaults();
  cfg.SetEffectsEnabled(1);
  cfg.SetMiscPair(0x01020304, 0x05060708);
  const StoredBytes stored = StoreToBytes([&](CArchive& ar) { cfg.SerializeConfiguration(ar); });
  ASSERT_EQ(stored.size(), CCfgMasterControl::kStoredSize);
  // 2 + (2 + 3436) + (2 + 530) + (4 + 3256) + (4 + 38) + (4 + 96) + (4 + 72)
  ASSERT_EQ(stored.size(), 7450u);
  // w16 240 | w16 3436 chunk 1 | w16 530 chunk 2 | u32 3256 chunk 3 | u32 38 | u32 96 | u32 72
  EXPECT_EQ((StoredBytes{stored[0], stored[1], stored[2], stored[3]}), (StoredBytes{0xF0, 0, 0x6C, 0x0D}));
  std::size_t at = 4;
  const BYTE* p = Bytes(cfg);
  const std::size_t sizes[] = {3436, 530, 3256, 38, 96, 72};
  std::size_t recordAt = 0;
  for (int i = 0; i < 6; ++i) {
    if (i == 1) {
      EXPECT_EQ(stored[at], 0x12);  // 530
      EXPECT_EQ(stored[at + 1], 0x02);
      at += 2;
    } else if (i >= 2) {
      DWORD dw = 0;
      std::memcpy(&dw, &stored[at], 4);
      EXPECT_EQ(dw, sizes[i]);
      at += 4;
    }
    EXPECT_EQ(std::memcmp(&stored[at], p + recordAt, sizes[i]), 0) << "chunk " << i + 1;
    EXPECT_EQ(cfg.GetChunk(i + 1), p + recordAt);
    at += sizes[i];
    recordAt += sizes[i];
  }
  EXPECT_EQ(at, stored.size());
  EXPECT_TRUE(StoredRoundTrip(cfg, [] { return CCfgMasterControl(); },
                              [](CCfgMasterControl& c, CArchive& ar) { c.SerializeConfiguration(ar); }));
  CCfgMasterControl back;
  LoadFromBytes(stored, [&](CArchive& ar) { back.SerializeConfiguration(ar); }, TRUE);
  EXPECT_TRUE(back == cfg);
}

// The record of an older schema written out: the chunks it holds, then a
// word of the next record.
StoredBytes OlderRecord(CCfgMasterControl& cfg, WORD wSchema) {
  return StoreToBytes([&](CArchive& ar) {
    ar << wSchema;
    for (int nChunk = 1; nChunk <= 6 && wSchema >= 180 + 10 * nChunk; ++nChunk) {
      const std::size_t nSize = CCfgMasterControl::GetChunkSize(nChunk);
      if (nChunk <= 2) {
        ar << static_cast<WORD>(nSize);
      } else {
        ar << static_cast<DWORD>(nSize);
      }
      ar.Write(cfg.GetChunk(nChunk), static_cast<UINT>(nSize));
    }
    ar << static_cast<WORD>(0xBEEF);
  });
}

TEST_F(CfgMasterControlTest, EachSchemaFillsItsChunksAndKeepsTheRest) {
  CCfgMasterControl stored;
  std::memset(Bytes(stored), 0x5A, CCfgMasterControl::kRecordSize);
  const CCfgMasterControl defaults = Defaults();
  for (WORD wSchema : {190, 200, 210, 220, 230, 240, 205}) {
    SCOPED_TRACE(wSchema);
    CCfgMasterControl cfg = defaults;
    WORD wNext = 0;
    LoadFromBytes(OlderRecord(stored, wSchema), [&](CArchive& ar) {
      cfg.SerializeConfiguration(ar);
      ar >> wNext;
    }, TRUE);
    EXPECT_EQ(wNext, 0xBEEF);
    for (int nChunk = 1; nChunk <= 6; ++nChunk) {
      const bool bRead = wSchema >= 180 + 10 * nChunk;
      const CCfgMasterControl& expected = bRead ? stored : defaults;
      EXPECT_EQ(std::memcmp(cfg.GetChunk(nChunk), expected.GetChunk(nChunk), CCfgMasterControl::GetChunkSize(nChunk)), 0)
          << "chunk " << nChunk;
    }
  }
}

TEST_F(CfgMasterControlTest, OtherSchemasConsumeOnlyTheirWord) {
  for (WORD wSchema : {189, 241, 0}) {
    CCfgMasterControl cfg = Defaults();
    const StoredBytes bytes = {static_cast<BYTE>(wSchema & 0xFF), static_cast<BYTE>(wSchema >> 8), 0x6C, 0x0D, 1, 2};
    EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { cfg.SerializeConfiguration(ar); }), 2);
    EXPECT_TRUE(cfg == Defaults());
    std::string error;
    try {
      LoadFromBytes(bytes, [&](CArchive& ar) { cfg.SerializeConfiguration(ar); }, TRUE);
    } catch (const CArchiveException& e) {
      error = e.what();
    }
    EXPECT_NE(error.find("CCfgMasterControl"), std::string::npos) << wSchema << ": " << error;
  }
}

TEST_F(CfgMasterControlTest, LongChunksLoseTheirExcessShortChunksAreRefused) {
  CCfgMasterControl source = Defaults();
  source.SetSqueezeOption(1);
  // Chunk 4 stored with 42 bytes: the first 38 are taken, 4 dropped.
  const StoredBytes longer = StoreToBytes([&](CArchive& ar) {
    ar << static_cast<WORD>(220);
    ar << static_cast<WORD>(3436);
    ar.Write(source.GetChunk(1), 3436);
    ar << static_cast<WORD>(530);
    ar.Write(source.GetChunk(2), 530);
    ar << static_cast<DWORD>(3256);
    ar.Write(source.GetChunk(3), 3256);
    ar << static_cast<DWORD>(42);
    ar.Write(source.GetChunk(4), 38);
    ar << static_cast<DWORD>(0xEEEEEEEE) << static_cast<WORD>(0xBEEF);
  });
  CCfgMasterControl cfg = Defaults();
  WORD wNext = 0;
  LoadFromBytes(longer, [&](CArchive& ar) {
    cfg.SerializeConfiguration(ar);
    ar >> wNext;
  });
  EXPECT_EQ(wNext, 0xBEEF);
  EXPECT_EQ(cfg.GetSqueezeOption(), 1);
  EXPECT_EQ(std::memcmp(cfg.GetChunk(4), source.GetChunk(4), 38), 0);
  EXPECT_EQ(std::memcmp(cfg.GetChunk(5), Defaults().GetChunk(5), 96), 0);

  // Chunk 2 stored with 529 bytes cannot fill the chunk: refused in every mode.
  const StoredBytes shorter = StoreToBytes([&](CArchive& ar) {
    ar << static_cast<WORD>(200);
    ar << static_cast<WORD>(3436);
    ar.Write(source.GetChunk(1), 3436);
    ar << static_cast<WORD>(529);
    ar.Write(source.GetChunk(2), 529);
  });
  for (BOOL bStrict : {FALSE, TRUE}) {
    std::string error;
    try {
      LoadFromBytes(shorter, [&](CArchive& ar) { cfg.SerializeConfiguration(ar); }, bStrict);
    } catch (const CArchiveException& e) {
      error = e.what();
    }
    EXPECT_NE(error.find("chunk 2"), std::string::npos) << error;
  }
  // A length past the end of the stored bytes.
  const StoredBytes cut = StoreToBytes([&](CArchive& ar) {
    ar << static_cast<WORD>(190) << static_cast<WORD>(0xFFFF);
    ar.Write(source.GetChunk(1), 100);
  });
  EXPECT_THROW(LoadFromBytes(cut, [&](CArchive& ar) { cfg.SerializeConfiguration(ar); }), CArchiveException);
}

TEST_F(CfgMasterControlTest, AssignmentNeedsTheSameClassComparisonLooksAtTheBytes) {
  const CCfgMasterControl defaults = Defaults();
  CCfgMasterControl cfg;
  EXPECT_FALSE(cfg == defaults);
  cfg = defaults;
  EXPECT_TRUE(cfg == defaults);
  CTestConfiguration other;
  static_cast<CCfgMasterControl&>(other) = defaults;  // across classes: nothing happens
  EXPECT_TRUE(other == CCfgMasterControl());
  cfg.SetMiscValue(7);
  EXPECT_TRUE(cfg != defaults);
  CCfgMasterControl reserved = defaults;
  Bytes(reserved)[481] = 1;  // a reserved byte counts as well
  EXPECT_TRUE(reserved != defaults);
}

TEST_F(CfgMasterControlTest, BlockAccessorsCopyInAndOut) {
  CCfgMasterControl cfg = Defaults();
  EXPECT_EQ(cfg.GetKeyerModes(), 0x01000100u);
  EXPECT_EQ(cfg.GetBreakaway(), 0x0C03);
  EXPECT_EQ(cfg.GetTimerOptions(), 0x00010000u);
  cfg.SetTimerOptions(0x00100003);
  EXPECT_EQ(cfg.GetRecord().timerOptions, 3);
  EXPECT_EQ(cfg.GetRecord().transitionTimerOptions, 16);
  McInput inputs[CCfgMasterControl::kInputs];
  cfg.GetInputs(inputs);
  EXPECT_STREQ(inputs[4].name, "INPUT 5");
  std::strcpy(inputs[4].name, "CAM 5");
  cfg.SetInputs(inputs);
  EXPECT_STREQ(cfg.GetRecord().inputs[4].name, "CAM 5");
  cfg.SetKeySourceCommand(7, 6, McGpioRef{2, 0, 9});
  EXPECT_EQ(Bytes(cfg)[3518 + (7 * 7 + 6) * 4], 2);
  EXPECT_EQ(cfg.GetKeySourceCommand(7, 6).index, 9);
  cfg.SetMiscPair(0x11223344, 0x55667788);
  EXPECT_EQ(Bytes(cfg)[7420], 0x44);
  EXPECT_EQ(Bytes(cfg)[7427], 0x55);
  DWORD a = 0, b = 0;
  cfg.GetMiscPair(a, b);
  EXPECT_EQ(a, 0x11223344u);
  EXPECT_EQ(b, 0x55667788u);
  cfg.SetOperationStandard(7);
  EXPECT_EQ(Bytes(cfg)[2428], 7);
  McGenlock genlock;
  cfg.GetGenlock(genlock);
  EXPECT_EQ(genlock.operationStandard, 7);
}

TEST_F(CfgMasterControlTest, Derivations) {
  CCfgMasterControl cfg = Defaults();
  cfg.UpdateEmbedEnabled();
  EXPECT_EQ(cfg.GetEmbedEnabled(), 0);
  McEmbedEntry table[CCfgMasterControl::kInputs];
  cfg.GetEmbedTable(table);
  table[9].groupAes34 = 3;
  cfg.SetEmbedTable(table);
  cfg.UpdateEmbedEnabled();
  EXPECT_EQ(cfg.GetEmbedEnabled(), 1);
  table[9].groupAes34 = 2;
  cfg.SetEmbedTable(table);
  cfg.UpdateEmbedEnabled();
  EXPECT_EQ(cfg.GetEmbedEnabled(), 1);  // never cleared

  McGpioEntry gpo[CCfgMasterControl::kGpioLines];
  McGpioEntry gpi[CCfgMasterControl::kGpioLines];
  cfg.GetGpoTable(gpo);
  cfg.GetGpiTable(gpi);
  gpo[3].function = 275;
  gpo[7].function = 275;
  gpi[10].function = 116;
  cfg.SetGpoTable(gpo);
  cfg.SetGpiTable(gpi);
  cfg.SetVirtualKeyerGpio(0, 1, McGpioRef{2, 0, 44});
  cfg.UpdateVirtualKeyerGpio();
  EXPECT_EQ(cfg.GetVirtualKeyerGpio(0, 0).kind, 1);
  EXPECT_EQ(cfg.GetVirtualKeyerGpio(0, 0).index, 7);  // the later entry wins
  EXPECT_EQ(cfg.GetVirtualKeyerGpio(0, 1).kind, 2);   // no match: kept
  EXPECT_EQ(cfg.GetVirtualKeyerGpio(0, 1).index, 44);
  EXPECT_EQ(cfg.GetVirtualKeyerGpio(0, 2).kind, 0);
  EXPECT_EQ(cfg.GetVirtualKeyerGpio(0, 3).kind, 1);
  EXPECT_EQ(cfg.GetVirtualKeyerGpio(0, 3).index, 10);

  McEffect effects[CCfgMasterControl::kEffects];
  cfg.GetEffects(effects);
  for (McEffect& effect : effects) effect.channelA.enabled = 0;
  cfg.SetEffects(effects);
  cfg.UpdateEffectsEnabled();
  EXPECT_EQ(cfg.GetEffectsEnabled(), 0);
  effects[12].channelA.enabled = 1;
  cfg.SetEffects(effects);
  cfg.UpdateEffectsEnabled();
  EXPECT_EQ(cfg.GetEffectsEnabled(), 1);
}

}  // namespace
