// CNX_DatabaseFile: the ".da4" database file: the engine's settings and the
// router image's definitions.
//
// Layout (little-endian): "VTDB", u16 format schema, the settings record
// (its own u16 schema first), the image record (its own schema, then the
// levels, sources, destinations, status names, category names and index
// names, each with a schema), and a u32 CRC-32 of every byte before it.
// Format schema 1 is the same without the CRC; schema 2 added it.
// Readers accept every schema ever written and refuse newer ones; a file of
// the older "V1.00" to "V3.00" kind is recognised and refused.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/WinTypes.h"

class CRouterImage;
struct CEngineSettingsRecord;

class CNX_DatabaseFile {
 public:
  static constexpr char kMagic[4] = {'V', 'T', 'D', 'B'};
  static constexpr WORD kFormatSchema = 2;
  // Far above the largest database (about 8 MB), so that nothing absurd is
  // ever read into memory.
  static constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;

  // Writes through a temporary file; a routerdb::FileResult.
  static int Write(const char* path, const CRouterImage& image, const CEngineSettingsRecord& settings);
  // Fills image and settings only when the whole file was good; on any
  // failure both stay as they were. A routerdb::FileResult.
  static int Read(const char* path, CRouterImage& image, CEngineSettingsRecord& settings);

  // The same on bytes in memory.
  static int Store(std::vector<BYTE>& out, const CRouterImage& image, const CEngineSettingsRecord& settings);
  static int Parse(const BYTE* data, std::size_t size, CRouterImage& image, CEngineSettingsRecord& settings);

  // True for bytes that start like a "V1.00" to "V3.00" file, with or
  // without the one-byte length a stored string puts before the text.
  static bool IsOlderFormat(const BYTE* data, std::size_t size);

 private:
  // Parse on a block the reader may use as the archive's file.
  static int ParseInPlace(BYTE* data, std::size_t size, CRouterImage& image, CEngineSettingsRecord& settings);
};
