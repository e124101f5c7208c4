// CNX_SalvoFile: the ".SLV" salvo file written beside the database. The
// engine's salvo manager fills and reads the plain records below.
//
// Layout (little-endian): "VTSV", u16 schema, u16 salvo count, then per
// salvo u16 id, the 21-byte name, u32 crosspoint count and per crosspoint
// u8 level, u16 destination, i16 source; a u32 CRC-32 of every byte before
// it ends the file (schema 2; schema 1 is the same without it). An empty
// store still writes a file: backups need one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/RouterDbDefs.h"
#include "platform/core/WinTypes.h"

// One stored crosspoint of a salvo.
struct CNX_SalvoCrosspointRecord {
  std::uint8_t level = 0;         // 0-15
  std::uint16_t destination = 0;  // 0-16382
  std::int16_t source = -1;       // -1 (disconnect) to 16382

  bool operator==(const CNX_SalvoCrosspointRecord& o) const {
    return level == o.level && destination == o.destination && source == o.source;
  }
};

// One salvo: id, name and crosspoints.
struct CNX_SalvoRecord {
  int id = 0;  // 0-254
  char name[routerdb::kNameSlot] = {};
  std::vector<CNX_SalvoCrosspointRecord> crosspoints;

  // Copies at most 20 characters.
  void SetName(const char* text);
  bool operator==(const CNX_SalvoRecord& o) const;
};

class CNX_SalvoFile {
 public:
  static constexpr char kMagic[4] = {'V', 'T', 'S', 'V'};
  static constexpr WORD kSchema = 2;
  static constexpr int kMaxSalvos = 255;
  static constexpr int kMaxSalvoId = 254;
  // One source per level and destination at most.
  static constexpr std::uint32_t kMaxCrosspoints = routerdb::kMaxLevels * routerdb::kMaxLogical;
  static constexpr std::size_t kMaxFileBytes = 512u * 1024u * 1024u;

  // Writes through a temporary file. kFileBadArgument (nothing written) when
  // a salvo breaks the limits above or two salvos share an id.
  static int Write(const char* path, const std::vector<CNX_SalvoRecord>& salvos);
  // Replaces salvos only when the whole file was good.
  static int Read(const char* path, std::vector<CNX_SalvoRecord>& salvos);

  static int Store(std::vector<BYTE>& out, const std::vector<CNX_SalvoRecord>& salvos);
  static int Parse(const BYTE* data, std::size_t size, std::vector<CNX_SalvoRecord>& salvos);

 private:
  static int ParseInPlace(BYTE* data, std::size_t size, std::vector<CNX_SalvoRecord>& salvos);
};
