/*
 * Converts salvo records to and from the bytes of the salvo file, and applies the same limits in
 * both directions. Store validates every record, serializes through an archive over a memory file
 * and appends the checksum; ParseInPlace checks magic, schema and checksum in that order before it
 * reads a record. Write and Read add the disk step through CNX_SafeFile. Results are built apart
 * from the caller's data, so a failed Read or Parse leaves the caller's salvos unchanged.
 */
#include "common/NX_SalvoFile.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstring>

#include "common/NX_Crc32.h"
#include "common/NX_SafeFile.h"
#include "common/RouterDbFileResult.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/Trace.h"

namespace {

// Magic and schema only; the salvo count after them is read as part of the records.
constexpr std::size_t kSalvoFileHeaderBytes = 4 + 2;
constexpr std::size_t kSalvoFileTrailerBytes = 4;
// Bytes of one crosspoint and of a salvo without crosspoints.
constexpr UINT kCrosspointBytes = 1 + 2 + 2;
// The fixed part: id, name slot and crosspoint count, 2 + 21 + 4 = 27 bytes.
constexpr UINT kSalvoHeadBytes = 2 + routerdb::kNameSlot + 4;

// The level and destination are unsigned, so only their upper ends need a test; source -1 passes
// as a disconnect.
bool IsValidCrosspoint(const CNX_SalvoCrosspointRecord& x) {
  return x.level < routerdb::kMaxLevels && x.destination < routerdb::kMaxLogical && x.source >= -1 &&
         x.source < routerdb::kMaxLogical;
}

// A salvo sets each level of a destination once: two sources for one would
// leave which one wins to the order of the list.
bool HasRepeatedCrosspoint(const std::vector<CNX_SalvoCrosspointRecord>& crosspoints) {
  std::vector<std::uint32_t> keys;
  keys.reserve(crosspoints.size());
  // The level fills the low 8 bits, so distinct pairs never share a key: destination 5, level 3
  // gives 5 * 256 + 3 = 1283.
  for (const auto& x : crosspoints) keys.push_back(static_cast<std::uint32_t>(x.destination) << 8 | x.level);
  std::sort(keys.begin(), keys.end());
  // Sorting has put equal keys side by side, so comparing neighbours finds every repeat.
  return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
}

}  // namespace

void CNX_SalvoRecord::SetName(const char* text) {
  std::memset(name, 0, sizeof(name));
  routerdb::CopyBounded(name, routerdb::kNameLength, text);
}

// Names compare up to their terminator, and crosspoints in list order: the same crosspoints in
// another order make unequal records.
bool CNX_SalvoRecord::operator==(const CNX_SalvoRecord& o) const {
  return id == o.id && std::strncmp(name, o.name, sizeof(name)) == 0 && crosspoints == o.crosspoints;
}

int CNX_SalvoFile::Store(std::vector<BYTE>& out, const std::vector<CNX_SalvoRecord>& salvos) {
  out.clear();
  if (salvos.size() > static_cast<std::size_t>(kMaxSalvos)) return routerdb::kFileBadArgument;
  std::bitset<kMaxSalvoId + 1> ids;
  for (const auto& s : salvos) {
    // The range test must come first, because bitset::test throws on an index past its end.
    if (s.id < 0 || s.id > kMaxSalvoId || ids.test(static_cast<std::size_t>(s.id))) return routerdb::kFileBadArgument;
    ids.set(static_cast<std::size_t>(s.id));
    if (s.crosspoints.size() > kMaxCrosspoints) return routerdb::kFileBadArgument;
    for (const auto& x : s.crosspoints) {
      if (!IsValidCrosspoint(x)) return routerdb::kFileBadArgument;
    }
    if (HasRepeatedCrosspoint(s.crosspoints)) return routerdb::kFileBadArgument;
  }
  try {
    CMemFile mem(1u << 16);
    {
      CArchive ar(&mem, CArchive::store, 1 << 16);
      ar.Write(kMagic, sizeof(kMagic));
      // The count fits a WORD, as more than 255 salvos were refused above.
      ar << kSchema << static_cast<WORD>(salvos.size());
      for (const auto& s : salvos) {
        // A fresh zeroed slot keeps whatever follows the terminator in the record's name out of
        // the file.
        char name[routerdb::kNameSlot] = {};
        routerdb::CopyBounded(name, routerdb::kNameLength, s.name);
        ar << static_cast<WORD>(s.id);
        ar.Write(name, sizeof(name));
        ar << static_cast<DWORD>(s.crosspoints.size());
        for (const auto& x : s.crosspoints) ar << x.level << x.destination << x.source;
      }
      // Flushes the archive's buffer into the memory file; the length taken below would otherwise
      // miss the last bytes.
      ar.Close();
    }
    const auto size = static_cast<std::size_t>(mem.GetLength());
    out.reserve(size + kSalvoFileTrailerBytes);
    out.assign(mem.GetData(), mem.GetData() + size);
    const std::uint32_t crc = routerdb::Crc32(out.data(), out.size());
    // Lowest byte first: 0x12345678 is stored as 78 56 34 12, the order ParseInPlace puts together
    // again.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(crc >> (8 * i)));
    return routerdb::kFileOk;
  } catch (CException& e) {
    LogLine("routerdb", CString("cannot build the salvo file: ") + e.GetErrorText());
    out.clear();
    return routerdb::kFileBadArgument;
  }
}

int CNX_SalvoFile::Parse(const BYTE* data, std::size_t size, std::vector<CNX_SalvoRecord>& salvos) {
  if (data == nullptr) return routerdb::kFileCorrupt;
  // ParseInPlace needs a writable buffer for CMemFile, so const input is copied; Read owns its
  // bytes and skips the copy.
  std::vector<BYTE> copy(data, data + size);
  return ParseInPlace(copy.data(), copy.size(), salvos);
}

int CNX_SalvoFile::ParseInPlace(BYTE* data, std::size_t size, std::vector<CNX_SalvoRecord>& salvos) {
  // Too short for the magic counts as a foreign file; the magic with no full schema after it
  // counts as a damaged one.
  if (size < sizeof(kMagic) || std::memcmp(data, kMagic, sizeof(kMagic)) != 0) return routerdb::kFileNotOurs;
  if (size < kSalvoFileHeaderBytes) return routerdb::kFileCorrupt;
  const WORD schema = static_cast<WORD>(data[4] | (data[5] << 8));
  if (schema == 0) return routerdb::kFileCorrupt;
  // Tested before the checksum, since a newer layout may not end the way this one does.
  if (schema > kSchema) return routerdb::kFileNewerSchema;

  // Schema 1 ends with the last record; schema 2 added the checksum.
  std::size_t body = size;
  if (schema >= 2) {
    if (size < kSalvoFileHeaderBytes + kSalvoFileTrailerBytes) return routerdb::kFileCorrupt;
    body = size - kSalvoFileTrailerBytes;
    const std::uint32_t stored = static_cast<std::uint32_t>(data[body]) |
                                 (static_cast<std::uint32_t>(data[body + 1]) << 8) |
                                 (static_cast<std::uint32_t>(data[body + 2]) << 16) |
                                 (static_cast<std::uint32_t>(data[body + 3]) << 24);
    if (routerdb::Crc32(data, body) != stored) return routerdb::kFileCorrupt;
  }

  const std::size_t records = body - kSalvoFileHeaderBytes;
  std::vector<CNX_SalvoRecord> loaded;
  try {
    // Attached to the caller's buffer rather than copied, so data must outlive the archive.
    CMemFile mem(data + kSalvoFileHeaderBytes, static_cast<UINT>(records), 0);
    CArchive ar(&mem, CArchive::load, 1 << 16);
    WORD count = 0;
    ar >> count;
    if (count > kMaxSalvos) return routerdb::kFileCorrupt;
    // Made before the resize, so that the count is not trusted to size the vector by itself.
    ar.CheckCount(count, kSalvoHeadBytes);
    loaded.resize(count);
    std::bitset<kMaxSalvoId + 1> ids;
    for (auto& s : loaded) {
      WORD id = 0;
      ar >> id;
      if (id > kMaxSalvoId || ids.test(id)) return routerdb::kFileCorrupt;
      ids.set(id);
      s.id = id;
      char name[routerdb::kNameSlot];
      ar.EnsureRead(name, sizeof(name));
      // A stored name may fill the whole slot with no terminator; SetName needs one.
      name[routerdb::kNameLength] = '\0';
      s.SetName(name);
      DWORD n = 0;
      ar >> n;
      if (n > kMaxCrosspoints) return routerdb::kFileCorrupt;
      ar.CheckCount(n, kCrosspointBytes);
      s.crosspoints.resize(n);
      for (auto& x : s.crosspoints) {
        ar >> x.level >> x.destination >> x.source;
        if (!IsValidCrosspoint(x)) return routerdb::kFileCorrupt;
      }
      if (HasRepeatedCrosspoint(s.crosspoints)) return routerdb::kFileCorrupt;
    }
    // The records must end exactly where the body does. An empty schema 2 store has 12 bytes: body
    // 8, records 2, all taken by the count.
    if (ar.GetOffset() != static_cast<LONGLONG>(records)) return routerdb::kFileCorrupt;
    ar.Close();
  } catch (CException&) {
    return routerdb::kFileCorrupt;
  }
  // The only write to the caller's vector, reached after every check has passed.
  salvos = std::move(loaded);
  return routerdb::kFileOk;
}

int CNX_SalvoFile::Write(const char* path, const std::vector<CNX_SalvoRecord>& salvos) {
  std::vector<BYTE> bytes;
  const int built = Store(bytes, salvos);
  if (built != routerdb::kFileOk) return built;
  return CNX_SafeFile::WriteWhole(path, bytes.data(), bytes.size());
}

int CNX_SalvoFile::Read(const char* path, std::vector<CNX_SalvoRecord>& salvos) {
  std::vector<BYTE> bytes;
  const int got = CNX_SafeFile::ReadWhole(path, bytes, kMaxFileBytes);
  if (got != routerdb::kFileOk) return got;
  const int result = ParseInPlace(bytes.data(), bytes.size(), salvos);
  // Only a parse failure is logged here; a file that could not be read returned above.
  if (result != routerdb::kFileOk) {
    LogLine("routerdb", CString(path) + ": " + routerdb::FileResultText(result));
  }
  return result;
}
