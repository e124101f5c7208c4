/*
 * Turns a router image and the engine settings into one checksummed block of bytes and back. Write
 * has Store build the whole block before CNX_SafeFile gets it; Read fetches the whole file and
 * passes it to ParseInPlace, which Parse reaches through a copy. Parsing goes from the cheap tests
 * to the costly ones: magic, schema, checksum, records, then the records against each other. The
 * records are loaded into local objects, so the caller's image and settings change only after the
 * last check has passed.
 */
#include "common/NX_DatabaseFile.h"

#include <cstring>

#include "common/EngineSettingsRecord.h"
#include "common/NX_CategoryInfo.h"
#include "common/NX_CategoryNameManager.h"
#include "common/NX_Crc32.h"
#include "common/NX_SafeFile.h"
#include "common/RouterDbFileResult.h"
#include "common/LogicalDestination.h"
#include "common/LogicalSource.h"
#include "common/RouterImage.h"
#include "common/NX_StatusNames.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/Trace.h"

namespace {

constexpr std::size_t kDatabaseHeaderBytes = 4 + 2;
// Together with the header this makes 10 bytes, the least that a schema 2 file must have before
// its checksum is looked for.
constexpr std::size_t kDatabaseTrailerBytes = 4;
// Baud codes 4 to 10 are 2400 to 115200; the link runs an unknown one at 9600.
constexpr int kLowestBaudCode = 4;
constexpr int kHighestBaudCode = 10;
constexpr int kDefaultBaudCode = 6;

bool IsDigit(BYTE c) { return c >= '0' && c <= '9'; }

// "Vd.dd" with a value from 1.00 to 3.00.
bool IsOlderVersionText(const BYTE* p) {
  // Reads up to five bytes without a length of its own, so the caller must have made sure that
  // they exist.
  if (p[0] != 'V' || !IsDigit(p[1]) || p[2] != '.' || !IsDigit(p[3]) || !IsDigit(p[4])) return false;
  // "V2.15" gives 2 * 100 + 1 * 10 + 5 = 215 and counts as older; "V3.01" gives 301 and does not.
  const int value = (p[1] - '0') * 100 + (p[3] - '0') * 10 + (p[4] - '0');
  return value >= 100 && value <= 300;
}

// The physical indexes of one object against its valid levels and the
// levels' sizes.
template <class Object>
int CheckPhysical(const Object& o, const int sizes[routerdb::kMaxLevels], bool isDestination) {
  for (int l = 0; l < routerdb::kMaxLevels; ++l) {
    const int p = o.GetPhysicalIndex(l);
    if (p == routerdb::kUnassigned) continue;
    // Tested before the "X" case, so an "X" on a level where the object is not valid is reported
    // as an invalid level, for sources and destinations alike.
    if (!o.IsValidOnLevel(l)) return routerdb::kFileIndexOnInvalidLevel;
    if (p == routerdb::kPhysicalX) {
      if (isDestination) return routerdb::kFileDestinationX;
      continue;
    }
    // Indexes start at 0: on a level with 128 inputs 127 is the last good one and 128 is refused.
    if (p >= sizes[l]) return routerdb::kFilePhysicalOutOfRange;
  }
  return routerdb::kFileOk;
}

// Whether CheckPhysical finds nothing, without a branch per level: a full
// database has 32766 objects of 16 levels, nearly all of them sound. An
// object with a fault goes through CheckPhysical for its code.
template <class Object>
bool IsPhysicalSound(const Object& o, const int sizes[routerdb::kMaxLevels], bool isDestination) {
  unsigned bad = 0;
  for (int l = 0; l < routerdb::kMaxLevels; ++l) {
    const int p = o.GetPhysicalIndex(l);
    const bool assigned = p != routerdb::kUnassigned;
    const bool fault = !o.IsValidOnLevel(l) || (isDestination && p == routerdb::kPhysicalX) || p >= sizes[l];
    // Each faulty level sets its own bit, level 3 for example the value 8. An unassigned level
    // adds nothing, whatever the other tests gave, just as CheckPhysical skips it.
    bad |= static_cast<unsigned>(assigned && fault) << l;
  }
  return bad == 0;
}

int CheckNames(const CNX_CategoryNameManager& names) {
  for (int i = 0; i < names.GetCount(); ++i) {
    const CNX_CategoryInfo* info = names.GetAt(i);
    if (info && (!info->GetName() || !*info->GetName())) return routerdb::kFileEmptyCategoryName;
  }
  return routerdb::kFileOk;
}

// What the records of a database say about each other: every physical
// index inside its level and on a level where its object is valid, no "X"
// on a destination, one status name per physical input, named categories.
int CheckImage(const CRouterImage& image) {
  int sources[routerdb::kMaxLevels], destinations[routerdb::kMaxLevels];
  for (int l = 0; l < routerdb::kMaxLevels; ++l) {
    sources[l] = image.GetPhysicalSourceCount(l);
    destinations[l] = image.GetPhysicalDestinationCount(l);
    // Compared before any object is looked at, so a file with both kinds of fault reports the
    // status name count.
    if (image.GetStatusNames().GetCount(l) != sources[l]) return routerdb::kFileStatusNameCount;
  }
  for (int i = 0; i < image.GetSourceCount(); ++i) {
    const CLogicalSource& o = *image.GetLogicalSource(i);
    if (IsPhysicalSound(o, sources, false)) continue;
    // CheckPhysical has the last word: it accepts an "X" on a valid level of a source however the
    // size comparison in IsPhysicalSound came out, and the loop then goes on. The test relies on
    // kFileOk being zero.
    if (int r = CheckPhysical(o, sources, false)) return r;
  }
  for (int i = 0; i < image.GetDestinationCount(); ++i) {
    const CLogicalDestination& o = *image.GetLogicalDestination(i);
    if (IsPhysicalSound(o, destinations, true)) continue;
    if (int r = CheckPhysical(o, destinations, true)) return r;
  }
  if (int r = CheckNames(image.GetCategoryNames())) return r;
  return CheckNames(image.GetIndexNames());
}

// The settings: what has a default is brought to it with a log line, what
// has none refuses the file.
int CheckSettings(CEngineSettingsRecord& settings) {
  // There is no default for the connection type, so this test comes first and refuses the file
  // before anything is corrected.
  if (settings.connectionType < CEngineSettingsRecord::kSerial || settings.connectionType > CEngineSettingsRecord::kIp)
    return routerdb::kFileBadConnectionType;
  // A stored code 11, for example, is logged and becomes 6; the file is still accepted.
  if (settings.baudCode < kLowestBaudCode || settings.baudCode > kHighestBaudCode) {
    CString line;
    line.Format("baud code %d unknown, using 9600", static_cast<int>(settings.baudCode));
    LogLine("routerdb", line);
    settings.baudCode = kDefaultBaudCode;
  }
  if (settings.dialMode != 'T' && settings.dialMode != 'P') {
    CString line;
    line.Format("dial mode %d unknown, using tone dialling", settings.dialMode);
    LogLine("routerdb", line);
    settings.dialMode = 'T';
  }
  return routerdb::kFileOk;
}

}  // namespace

bool CNX_DatabaseFile::IsOlderFormat(const BYTE* data, std::size_t size) {
  // ParseInPlace passes its block on even when it is too short for the magic, and the data pointer
  // of an empty vector may be null.
  if (data == nullptr) return false;
  if (size >= 5 && IsOlderVersionText(data)) return true;
  // The length byte is 5 because the text has five characters; it moves the text one byte on,
  // hence the sixth byte.
  return size >= 6 && data[0] == 5 && IsOlderVersionText(data + 1);
}

int CNX_DatabaseFile::Store(std::vector<BYTE>& out, const CRouterImage& image, const CEngineSettingsRecord& settings) {
  out.clear();
  try {
    CMemFile mem(1u << 20);
    {
      // The archive lives in its own block, so it is closed and gone before the memory file's
      // length and data are read. Bytes still in its buffer would otherwise be missing from the
      // result.
      CArchive ar(&mem, CArchive::store, 1 << 16);
      ar.Write(kMagic, sizeof(kMagic));
      ar << kFormatSchema;
      settings.Store(ar);
      image.Store(ar);
      ar.Close();
    }
    const auto size = static_cast<std::size_t>(mem.GetLength());
    // Room for the trailer is reserved first, so appending the checksum does not move a block of
    // several megabytes.
    out.reserve(size + kDatabaseTrailerBytes);
    out.assign(mem.GetData(), mem.GetData() + size);
    const std::uint32_t crc = routerdb::Crc32(out.data(), out.size());
    // Low byte first, as ParseInPlace reads it: 0x12345678 is stored as 78 56 34 12. The checksum
    // covers the magic and the schema too.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(crc >> (8 * i)));
    return routerdb::kFileOk;
  } catch (CException& e) {
    LogLine("routerdb", CString("cannot build the database: ") + e.GetErrorText());
    // After a failure the caller finds an empty block, never part of a database.
    out.clear();
    return routerdb::kFileBadArgument;
  }
}

int CNX_DatabaseFile::Parse(const BYTE* data, std::size_t size, CRouterImage& image, CEngineSettingsRecord& settings) {
  if (data == nullptr) return routerdb::kFileCorrupt;
  // The memory file wants a writable block, although it is only read.
  std::vector<BYTE> copy(data, data + size);
  return ParseInPlace(copy.data(), copy.size(), image, settings);
}

int CNX_DatabaseFile::ParseInPlace(BYTE* data, std::size_t size, CRouterImage& image,
                                   CEngineSettingsRecord& settings) {
  // The size is tested first so that the comparison never reads past a short block. Without the
  // magic, the bytes are checked for the older format only to give a more telling result code.
  if (size < sizeof(kMagic) || std::memcmp(data, kMagic, sizeof(kMagic)) != 0) {
    return IsOlderFormat(data, size) ? routerdb::kFileOlderFormat : routerdb::kFileNotOurs;
  }
  if (size < kDatabaseHeaderBytes) return routerdb::kFileCorrupt;
  // Low byte first: 02 00 is schema 2.
  const WORD schema = static_cast<WORD>(data[4] | (data[5] << 8));
  if (schema == 0) return routerdb::kFileCorrupt;
  if (schema > kFormatSchema) return routerdb::kFileNewerSchema;

  // Schema 1 ends with the last record; schema 2 added the checksum.
  std::size_t body = size;
  if (schema >= 2) {
    // Without this test the subtraction below could put the checksum inside the header, or wrap
    // around.
    if (size < kDatabaseHeaderBytes + kDatabaseTrailerBytes) return routerdb::kFileCorrupt;
    body = size - kDatabaseTrailerBytes;
    const std::uint32_t stored = static_cast<std::uint32_t>(data[body]) |
                                 (static_cast<std::uint32_t>(data[body + 1]) << 8) |
                                 (static_cast<std::uint32_t>(data[body + 2]) << 16) |
                                 (static_cast<std::uint32_t>(data[body + 3]) << 24);
    // Checked before any record is loaded, so a damaged schema 2 file does not reach the record
    // loaders.
    if (routerdb::Crc32(data, body) != stored) return routerdb::kFileCorrupt;
  }

  // A schema 2 file of 100 bytes has a body of 96 and 90 bytes of records; with schema 1 the same
  // size leaves 94.
  const std::size_t records = body - kDatabaseHeaderBytes;
  CRouterImage newImage;
  CEngineSettingsRecord newSettings;
  try {
    // The memory file starts behind the header, so the archive's offset can be compared directly
    // with the record length after loading.
    CMemFile mem(data + kDatabaseHeaderBytes, static_cast<UINT>(records), 0);
    CArchive ar(&mem, CArchive::load, 1 << 16);
    newSettings.Load(ar);
    newImage.Load(ar);
    // Every byte up to the checksum belongs to a record.
    if (ar.GetOffset() != static_cast<LONGLONG>(records)) return routerdb::kFileCorrupt;
    ar.Close();
    if (int r = CheckImage(newImage)) return r;
    // Works on the local settings, so the caller receives the corrected baud code and dial mode,
    // not the stored ones.
    if (int r = CheckSettings(newSettings)) return r;
  } catch (CArchiveException& e) {
    // A record with a schema of its own that its loader does not know is reported like a newer
    // file. This handler must stand before the general one, which would otherwise catch these
    // exceptions as well.
    return e.m_cause == CArchiveException::badSchema ? routerdb::kFileNewerSchema : routerdb::kFileCorrupt;
  } catch (CException&) {
    return routerdb::kFileCorrupt;
  }
  // The service binding is the image's own, not the file's.
  newImage.SetInService(image.IsInService());
  newImage.SetServiceViewId(image.GetServiceViewId());
  newImage.SetServiceIconIds(image.GetServiceIconIds());
  // The first change to the caller's objects. The service binding had to be copied across before,
  // since this replaces the whole image.
  image = std::move(newImage);
  settings = newSettings;
  return routerdb::kFileOk;
}

int CNX_DatabaseFile::Write(const char* path, const CRouterImage& image, const CEngineSettingsRecord& settings) {
  std::vector<BYTE> bytes;
  const int built = Store(bytes, image, settings);
  // A failed build returns here, before the file at the path is touched.
  if (built != routerdb::kFileOk) return built;
  return CNX_SafeFile::WriteWhole(path, bytes.data(), bytes.size());
}

int CNX_DatabaseFile::Read(const char* path, CRouterImage& image, CEngineSettingsRecord& settings) {
  std::vector<BYTE> bytes;
  const int got = CNX_SafeFile::ReadWhole(path, bytes, kMaxFileBytes);
  if (got != routerdb::kFileOk) return got;
  // The bytes belong to this function, so they are parsed where they are and the copy that Parse
  // makes is saved.
  const int result = ParseInPlace(bytes.data(), bytes.size(), image, settings);
  if (result != routerdb::kFileOk) {
    LogLine("routerdb", CString(path) + ": " + routerdb::FileResultText(result));
  }
  return result;
}
