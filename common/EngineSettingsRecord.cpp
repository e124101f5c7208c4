/*
 * Keeps the engine settings as one record that can be reset to defaults, compared, and written to
 * or read from an archive. Serialize picks Store or Load by the archive's direction, and the two
 * must name the same fields in the same order, because the stream carries no field tags. Texts
 * travel as whole fixed-size arrays, while IP addresses are preceded by their count. Comparison
 * looks at meaning rather than raw bytes: unused address slots and bytes after a text's terminator
 * do not count.
 */
#include "common/EngineSettingsRecord.h"

#include <cstring>

#include "common/RouterDbSchema.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

// The face and size both panels start with.
void DefaultFont(CEngineFontRecord& f) {
  // Clears the fields not set below and the tail of the face name, which StoreFont writes out in
  // full.
  std::memset(&f, 0, sizeof(f));
  f.height = -13;
  f.weight = 400;
  routerdb::CopyBounded(f.faceName, 31, "Arial");
}

void StoreFont(CArchive& ar, const CEngineFontRecord& f) {
  ar << f.height << f.width << f.escapement << f.orientation << f.weight;
  ar << f.italic << f.underline << f.strikeOut << f.charSet << f.outPrecision << f.clipPrecision << f.quality
     << f.pitchAndFamily;
  ar.Write(f.faceName, sizeof(f.faceName));
}

void LoadFont(CArchive& ar, CEngineFontRecord& f) {
  ar >> f.height >> f.width >> f.escapement >> f.orientation >> f.weight;
  ar >> f.italic >> f.underline >> f.strikeOut >> f.charSet >> f.outPrecision >> f.clipPrecision >> f.quality >>
      f.pitchAndFamily;
  ar.EnsureRead(f.faceName, sizeof(f.faceName));
  // The archive's bytes may lack a terminator, so the last one is forced to zero. Later bytes stay
  // as read, which the font comparison tolerates because strncmp stops at the terminator.
  f.faceName[sizeof(f.faceName) - 1] = '\0';
}

// A fixed text field: written whole, read whole and terminated.
void StoreText(CArchive& ar, const char* field, UINT size) { ar.Write(field, size); }

// For a 4-byte field read as 'A', 0, 'x', 'y', the last byte becomes 0, the length is 1, and bytes
// 1 to 3 are cleared, leaving just "A".
void LoadText(CArchive& ar, char* field, UINT size) {
  ar.EnsureRead(field, size);
  field[size - 1] = '\0';
  // Bytes after the terminator are cleared, so that equal texts compare equal.
  const std::size_t len = std::strlen(field);
  std::memset(field + len, 0, size - len);
}

}  // namespace

bool CEngineFontRecord::operator==(const CEngineFontRecord& o) const {
  return height == o.height && width == o.width && escapement == o.escapement && orientation == o.orientation &&
         weight == o.weight && italic == o.italic && underline == o.underline && strikeOut == o.strikeOut &&
         charSet == o.charSet && outPrecision == o.outPrecision && clipPrecision == o.clipPrecision &&
         quality == o.quality && pitchAndFamily == o.pitchAndFamily &&
         std::strncmp(faceName, o.faceName, sizeof(faceName)) == 0;
}

void CEngineSettingsRecord::SetDefaults() {
  connectionType = kSerial;
  commPort = 1;
  baudCode = 6;
  dialMode = 'T';
  maxRetries = 3;
  waitPeriod = 60;
  pausePeriod = 5;
  waitAfterConnect = 2;
  std::memset(phone, 0, sizeof(phone));
  std::memset(modemInit, 0, sizeof(modemInit));
  routerdb::CopyBounded(modemInit, kModemInitLength, "ATZ");
  std::memset(systemName, 0, sizeof(systemName));
  std::memset(ipAddresses, 0, sizeof(ipAddresses));
  ipCount = 0;
  ipFailover = 0;
  ipRetries = 3;
  demoMode = 0;
  std::memset(levelNames, 0, sizeof(levelNames));
  for (int l = 0; l < routerdb::kMaxLevels; ++l) {
    levelColors[l] = 0;
    levelEnables[l] = 1;
  }
  DefaultFont(softPanelFont);
  DefaultFont(hardPanelFont);
}

bool CEngineSettingsRecord::operator==(const CEngineSettingsRecord& o) const {
  if (connectionType != o.connectionType || commPort != o.commPort || baudCode != o.baudCode ||
      dialMode != o.dialMode || maxRetries != o.maxRetries || waitPeriod != o.waitPeriod ||
      pausePeriod != o.pausePeriod || waitAfterConnect != o.waitAfterConnect || ipCount != o.ipCount ||
      ipFailover != o.ipFailover || ipRetries != o.ipRetries || demoMode != o.demoMode) {
    return false;
  }
  if (std::strcmp(phone, o.phone) != 0 || std::strcmp(modemInit, o.modemInit) != 0 ||
      std::strcmp(systemName, o.systemName) != 0) {
    return false;
  }
  // Both counts are equal by now, so one bound serves both records. With a count of 2, only slots
  // 0 and 1 are compared; the second condition keeps an oversized count inside the array.
  for (int i = 0; i < ipCount && i < kMaxIpAddresses; ++i) {
    if (std::strcmp(ipAddresses[i], o.ipAddresses[i]) != 0) return false;
  }
  // Enables match by truth value, so 1 and 5 are equal.
  for (int l = 0; l < routerdb::kMaxLevels; ++l) {
    if (std::strcmp(levelNames[l], o.levelNames[l]) != 0 || levelColors[l] != o.levelColors[l] ||
        (levelEnables[l] != 0) != (o.levelEnables[l] != 0)) {
      return false;
    }
  }
  return softPanelFont == o.softPanelFont && hardPanelFont == o.hardPanelFont;
}

void CEngineSettingsRecord::Store(CArchive& ar) const {
  // The schema goes first so that Load can check it before reading any field.
  ar << kSchema;
  ar << connectionType << commPort << baudCode << dialMode;
  ar << maxRetries << waitPeriod << pausePeriod << waitAfterConnect;
  StoreText(ar, phone, sizeof(phone));
  StoreText(ar, modemInit, sizeof(modemInit));
  StoreText(ar, systemName, sizeof(systemName));
  // The written count must match the number of texts that follow and stay within what Load
  // accepts, so -1 is stored as 0 and anything above the maximum as the maximum.
  const int count = ipCount < 0 ? 0 : (ipCount > kMaxIpAddresses ? kMaxIpAddresses : ipCount);
  ar << static_cast<WORD>(count);
  for (int i = 0; i < count; ++i) StoreText(ar, ipAddresses[i], sizeof(ipAddresses[i]));
  ar << ipFailover << ipRetries << demoMode;
  for (int l = 0; l < routerdb::kMaxLevels; ++l) {
    StoreText(ar, levelNames[l], sizeof(levelNames[l]));
    ar << static_cast<DWORD>(levelColors[l]) << static_cast<BYTE>(levelEnables[l] ? 1 : 0);
  }
  StoreFont(ar, softPanelFont);
  StoreFont(ar, hardPanelFont);
}

void CEngineSettingsRecord::Load(CArchive& ar) {
  WORD schema = 0;
  ar >> schema;
  routerdb::CheckSchema(schema, kSchema);
  // Everything is read into a local record and assigned to this one at the very end, so an
  // exception midway leaves the current settings untouched.
  CEngineSettingsRecord r;
  ar >> r.connectionType >> r.commPort >> r.baudCode >> r.dialMode;
  ar >> r.maxRetries >> r.waitPeriod >> r.pausePeriod >> r.waitAfterConnect;
  LoadText(ar, r.phone, sizeof(r.phone));
  LoadText(ar, r.modemInit, sizeof(r.modemInit));
  LoadText(ar, r.systemName, sizeof(r.systemName));
  WORD count = 0;
  ar >> count;
  // Checked before the loop, since the count from the archive indexes the fixed address array. It
  // is unsigned, so only the upper bound matters.
  if (count > kMaxIpAddresses) AfxThrowArchiveException(CArchiveException::badIndex);
  r.ipCount = count;
  for (int i = 0; i < count; ++i) LoadText(ar, r.ipAddresses[i], sizeof(r.ipAddresses[i]));
  ar >> r.ipFailover >> r.ipRetries >> r.demoMode;
  for (int l = 0; l < routerdb::kMaxLevels; ++l) {
    LoadText(ar, r.levelNames[l], sizeof(r.levelNames[l]));
    DWORD color = 0;
    BYTE enabled = 0;
    ar >> color >> enabled;
    r.levelColors[l] = color;
    r.levelEnables[l] = enabled ? 1 : 0;
  }
  LoadFont(ar, r.softPanelFont);
  LoadFont(ar, r.hardPanelFont);
  *this = r;
}

void CEngineSettingsRecord::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    Store(ar);
  } else {
    Load(ar);
  }
}
