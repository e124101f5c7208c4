#include "common/NX_DatabaseFile.h"

#include <cstring>

#include "common/EngineSettingsRecord.h"
#include "common/NX_Crc32.h"
#include "common/NX_SafeFile.h"
#include "common/RouterDbFileResult.h"
#include "common/RouterImage.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/Trace.h"

namespace {

constexpr std::size_t kHeaderBytes = 4 + 2;
constexpr std::size_t kTrailerBytes = 4;

bool IsDigit(BYTE c) { return c >= '0' && c <= '9'; }

// "Vd.dd" with a value from 1.00 to 3.00.
bool IsOlderVersionText(const BYTE* p) {
  if (p[0] != 'V' || !IsDigit(p[1]) || p[2] != '.' || !IsDigit(p[3]) || !IsDigit(p[4])) return false;
  const int value = (p[1] - '0') * 100 + (p[3] - '0') * 10 + (p[4] - '0');
  return value >= 100 && value <= 300;
}

}  // namespace

bool CNX_DatabaseFile::IsOlderFormat(const BYTE* data, std::size_t size) {
  if (data == nullptr) return false;
  if (size >= 5 && IsOlderVersionText(data)) return true;
  return size >= 6 && data[0] == 5 && IsOlderVersionText(data + 1);
}

int CNX_DatabaseFile::Store(std::vector<BYTE>& out, const CRouterImage& image, const CEngineSettingsRecord& settings) {
  out.clear();
  try {
    CMemFile mem(1u << 20);
    {
      CArchive ar(&mem, CArchive::store, 1 << 16);
      ar.Write(kMagic, sizeof(kMagic));
      ar << kFormatSchema;
      settings.Store(ar);
      image.Store(ar);
      ar.Close();
    }
    const auto size = static_cast<std::size_t>(mem.GetLength());
    out.reserve(size + kTrailerBytes);
    out.assign(mem.GetData(), mem.GetData() + size);
    const std::uint32_t crc = routerdb::Crc32(out.data(), out.size());
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(crc >> (8 * i)));
    return routerdb::kFileOk;
  } catch (CException& e) {
    LogLine("routerdb", CString("cannot build the database: ") + e.GetErrorText());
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
  if (size < sizeof(kMagic) || std::memcmp(data, kMagic, sizeof(kMagic)) != 0) {
    return IsOlderFormat(data, size) ? routerdb::kFileOlderFormat : routerdb::kFileNotOurs;
  }
  if (size < kHeaderBytes) return routerdb::kFileCorrupt;
  const WORD schema = static_cast<WORD>(data[4] | (data[5] << 8));
  if (schema == 0) return routerdb::kFileCorrupt;
  if (schema > kFormatSchema) return routerdb::kFileNewerSchema;

  // Schema 1 ends with the last record; schema 2 added the checksum.
  std::size_t body = size;
  if (schema >= 2) {
    if (size < kHeaderBytes + kTrailerBytes) return routerdb::kFileCorrupt;
    body = size - kTrailerBytes;
    const std::uint32_t stored = static_cast<std::uint32_t>(data[body]) |
                                 (static_cast<std::uint32_t>(data[body + 1]) << 8) |
                                 (static_cast<std::uint32_t>(data[body + 2]) << 16) |
                                 (static_cast<std::uint32_t>(data[body + 3]) << 24);
    if (routerdb::Crc32(data, body) != stored) return routerdb::kFileCorrupt;
  }

  const std::size_t records = body - kHeaderBytes;
  CRouterImage newImage;
  CEngineSettingsRecord newSettings;
  try {
    CMemFile mem(data + kHeaderBytes, static_cast<UINT>(records), 0);
    CArchive ar(&mem, CArchive::load, 1 << 16);
    newSettings.Load(ar);
    newImage.Load(ar);
    // Every byte up to the checksum belongs to a record.
    if (ar.GetOffset() != static_cast<LONGLONG>(records)) return routerdb::kFileCorrupt;
    ar.Close();
  } catch (CArchiveException& e) {
    return e.m_cause == CArchiveException::badSchema ? routerdb::kFileNewerSchema : routerdb::kFileCorrupt;
  } catch (CException&) {
    return routerdb::kFileCorrupt;
  }
  // The service binding is the image's own, not the file's.
  newImage.SetInService(image.IsInService());
  newImage.SetServiceViewId(image.GetServiceViewId());
  newImage.SetServiceIconIds(image.GetServiceIconIds());
  image = std::move(newImage);
  settings = newSettings;
  return routerdb::kFileOk;
}

int CNX_DatabaseFile::Write(const char* path, const CRouterImage& image, const CEngineSettingsRecord& settings) {
  std::vector<BYTE> bytes;
  const int built = Store(bytes, image, settings);
  if (built != routerdb::kFileOk) return built;
  return CNX_SafeFile::WriteWhole(path, bytes.data(), bytes.size());
}

int CNX_DatabaseFile::Read(const char* path, CRouterImage& image, CEngineSettingsRecord& settings) {
  std::vector<BYTE> bytes;
  const int got = CNX_SafeFile::ReadWhole(path, bytes, kMaxFileBytes);
  if (got != routerdb::kFileOk) return got;
  const int result = ParseInPlace(bytes.data(), bytes.size(), image, settings);
  if (result != routerdb::kFileOk) {
    LogLine("routerdb", CString(path) + ": " + routerdb::FileResultText(result));
  }
  return result;
}
