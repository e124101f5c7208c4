// CEngineSettingsRecord: the engine's shared-section settings as the
// database file keeps them: connection, modem, IP table, system name, demo
// flag, level names, colours and enables, and the two panel fonts. A plain
// record: the engine copies it to and from its shared section.
#pragma once

#include <cstdint>

#include "common/RouterDbDefs.h"
#include "platform/core/WinTypes.h"

class CArchive;

// A panel font description as the engine hands it out: five ints, eight
// bytes, a 32-byte face name (60 bytes in all).
struct CEngineFontRecord {
  std::int32_t height;
  std::int32_t width;
  std::int32_t escapement;
  std::int32_t orientation;
  std::int32_t weight;
  std::uint8_t italic;
  std::uint8_t underline;
  std::uint8_t strikeOut;
  std::uint8_t charSet;
  std::uint8_t outPrecision;
  std::uint8_t clipPrecision;
  std::uint8_t quality;
  std::uint8_t pitchAndFamily;
  char faceName[32];

  bool operator==(const CEngineFontRecord& other) const;
};
static_assert(sizeof(CEngineFontRecord) == 60, "font records are 60 bytes");

struct CEngineSettingsRecord {
  static constexpr WORD kSchema = 1;
  static constexpr int kPhoneLength = 20;
  static constexpr int kModemInitLength = 35;
  static constexpr int kSystemNameLength = 50;
  static constexpr int kIpLength = 16;
  static constexpr int kMaxIpAddresses = 100;

  // Connection types.
  static constexpr int kSerial = 0;
  static constexpr int kModem = 1;
  static constexpr int kIp = 2;

  CEngineSettingsRecord() { SetDefaults(); }

  // The settings of a new database: serial on port 1 at baud code 6 (9600),
  // tone dialling, no IP addresses, no demo, all levels enabled and
  // unnamed, the default panel fonts.
  void SetDefaults();

  bool operator==(const CEngineSettingsRecord& other) const;
  bool operator!=(const CEngineSettingsRecord& other) const { return !(*this == other); }

  // u16 schema, then every field; texts as their fixed fields, the IP table
  // as a u16 count and that many 17-byte entries. Loading forces a
  // terminator into every text, refuses an IP count above 100 and a schema
  // of 0 or newer with CArchiveException, and changes nothing then.
  void Serialize(CArchive& ar);
  void Store(CArchive& ar) const;
  void Load(CArchive& ar);

  std::int32_t connectionType;
  std::int32_t commPort;       // counted from 1
  std::int32_t baudCode;       // 4-10 for 2400-115200
  char dialMode;               // 'P' pulse or 'T' tone
  std::int32_t maxRetries;
  std::int32_t waitPeriod;
  std::int32_t pausePeriod;
  std::int32_t waitAfterConnect;
  char phone[kPhoneLength + 1];
  char modemInit[kModemInitLength + 1];
  char systemName[kSystemNameLength + 1];
  char ipAddresses[kMaxIpAddresses][kIpLength + 1];
  std::int32_t ipCount;
  std::int32_t ipFailover;
  std::int32_t ipRetries;
  std::int32_t demoMode;
  char levelNames[routerdb::kMaxLevels][routerdb::kNameSlot];
  COLORREF levelColors[routerdb::kMaxLevels];
  std::int32_t levelEnables[routerdb::kMaxLevels];  // 0 or 1
  CEngineFontRecord softPanelFont;
  CEngineFontRecord hardPanelFont;
};
