#include "common/NX_StatusNames.h"

#include <algorithm>
#include <cstring>

#include "common/RouterDbSchema.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

using routerdb::kMaxLevels;
using routerdb::kNameLength;
using routerdb::kNameSlot;

namespace {

constexpr WORD kStatusNamesSchema = 1;

std::size_t DirtyBytes(int count) { return static_cast<std::size_t>((count + 7) / 8); }

// Copies a name field into a slot: the bytes up to the first zero, at most
// 20, then zeros. Done in three words, without a byte loop or a stored
// buffer read back: the bulk exchange copies a quarter million of them.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the name words are read low byte first");
void CopyStatusField(char* slot, const std::uint8_t* field) {
  // The last word is read as four bytes and widened, not stored into half
  // of a zeroed word and read back whole: that store could not be
  // forwarded to the load and stalled each field.
  std::uint32_t tail;
  std::memcpy(&tail, field + 16, 4);
  std::uint64_t w[3] = {0, 0, tail};  // bytes 20-23 stay zero
  std::memcpy(&w[0], field, 8);
  std::memcpy(&w[1], field + 8, 8);
  bool ended = false;
  for (auto& v : w) {
    if (ended) {
      v = 0;
      continue;
    }
    // The lowest set bit marks the first zero byte (bits above it may be
    // false marks, which the mask drops anyway).
    const std::uint64_t zero = (v - 0x0101010101010101ULL) & ~v & 0x8080808080808080ULL;
    if (zero != 0) {
      const int bytes = __builtin_ctzll(zero) / 8;
      v &= bytes == 0 ? 0 : ~0ULL >> (64 - 8 * bytes);
      ended = true;
    }
  }
  std::memcpy(slot, &w[0], 8);
  std::memcpy(slot + 8, &w[1], 8);
  std::memcpy(slot + 16, &w[2], 4);
  slot[kNameLength] = '\0';
}

}  // namespace

void CNX_StatusNames::SetCount(int level, int count) {
  if (!routerdb::IsValidLevel(level) || count < 0 || count > routerdb::kMaxPhysical) return;
  m_count[level] = count;
  if (!m_names[level].empty()) {
    m_names[level].resize(static_cast<std::size_t>(count) * kNameSlot, '\0');
    m_dirty[level].resize(DirtyBytes(count), 0);
    // A shrink may leave bits of dropped names in the last byte.
    if (count % 8 != 0) m_dirty[level].back() &= static_cast<std::uint8_t>((1U << (count % 8)) - 1);
  }
}

int CNX_StatusNames::GetCount(int level) const { return routerdb::IsValidLevel(level) ? m_count[level] : 0; }

void CNX_StatusNames::GetCounts(int counts[16]) const {
  if (counts == nullptr) return;
  for (int l = 0; l < kMaxLevels; ++l) counts[l] = m_count[l];
}

void CNX_StatusNames::Materialise(int level) {
  if (!m_names[level].empty() || m_count[level] == 0) return;
  m_names[level].assign(static_cast<std::size_t>(m_count[level]) * kNameSlot, '\0');
  m_dirty[level].assign(DirtyBytes(m_count[level]), 0);
}

const char* CNX_StatusNames::GetName(int level, int index) const {
  if (!InRange(level, index) || m_names[level].empty()) return "";
  return m_names[level].data() + static_cast<std::size_t>(index) * kNameSlot;
}

int CNX_StatusNames::SetName(int level, int index, const char* text) {
  if (!InRange(level, index)) return 0;
  const int len = routerdb::BoundedLength(text, kNameLength);
  if (len > kNameLength) return 0;
  if (len == 0 && m_names[level].empty()) return 1;  // already empty
  Materialise(level);
  char* slot = m_names[level].data() + static_cast<std::size_t>(index) * kNameSlot;
  // The whole slot is rewritten so that equal names compare equal bytewise.
  std::memset(slot, 0, kNameSlot);
  if (len > 0) std::memcpy(slot, text, static_cast<std::size_t>(len));
  return 1;
}

int CNX_StatusNames::IsDirty(int level, int index) const {
  if (!InRange(level, index) || m_dirty[level].empty()) return 0;
  return (m_dirty[level][static_cast<std::size_t>(index) / 8] >> (index % 8)) & 1;
}

void CNX_StatusNames::SetDirty(int level, int index, int flag) {
  if (!InRange(level, index)) return;
  if (!flag && m_dirty[level].empty()) return;
  Materialise(level);
  const auto bit = static_cast<std::uint8_t>(1U << (index % 8));
  auto& byte = m_dirty[level][static_cast<std::size_t>(index) / 8];
  byte = flag ? static_cast<std::uint8_t>(byte | bit) : static_cast<std::uint8_t>(byte & ~bit);
}

void CNX_StatusNames::ReadRecords(const std::uint8_t* data, int records, std::size_t stride, std::size_t flagsAt,
                                  const int limits[16]) {
  if (data == nullptr || limits == nullptr) return;
  int last[kMaxLevels];
  // Each level's storage as plain pointers: the slots are written through
  // char pointers, which would make the vectors be read again per field.
  char* names[kMaxLevels];
  std::uint8_t* dirty[kMaxLevels];
  for (int k = 0; k < kMaxLevels; ++k) {
    last[k] = std::min({records, limits[k], m_count[k]});
    names[k] = m_names[k].empty() ? nullptr : m_names[k].data();
    dirty[k] = m_dirty[k].empty() ? nullptr : m_dirty[k].data();
  }
  // Record by record: the records are read once, in order, while each
  // level's slots fill in order too.
  for (int i = 0; i < records; ++i) {
    const std::uint8_t* record = data + stride * static_cast<std::size_t>(i);
    for (int k = 0; k < kMaxLevels; ++k) {
      if (i >= last[k]) continue;
      const std::uint8_t* field = record + kNameSlot * k;
      std::int32_t edited;
      std::memcpy(&edited, record + flagsAt + 4 * k, sizeof edited);
      // An empty, clean name leaves a level without storage as it is.
      if (names[k] == nullptr) {
        if (field[0] == 0 && edited == 0) continue;
        Materialise(k);
        names[k] = m_names[k].data();
        dirty[k] = m_dirty[k].data();
      }
      CopyStatusField(names[k] + static_cast<std::size_t>(i) * kNameSlot, field);
      const auto bit = static_cast<std::uint8_t>(1U << (i % 8));
      std::uint8_t& byte = dirty[k][static_cast<std::size_t>(i) / 8];
      byte = edited ? static_cast<std::uint8_t>(byte | bit) : static_cast<std::uint8_t>(byte & ~bit);
    }
  }
}

void CNX_StatusNames::WriteRecords(std::uint8_t* data, int records, std::size_t stride, std::size_t flagsAt,
                                   const int limits[16]) const {
  if (data == nullptr || limits == nullptr) return;
  int last[kMaxLevels];
  int stored[kMaxLevels];
  for (int k = 0; k < kMaxLevels; ++k) {
    last[k] = std::min(records, limits[k]);
    stored[k] = m_names[k].empty() ? 0 : m_count[k];
  }
  for (int i = 0; i < records; ++i) {
    std::uint8_t* record = data + stride * static_cast<std::size_t>(i);
    for (int k = 0; k < kMaxLevels; ++k) {
      if (i >= last[k]) continue;
      std::uint8_t* field = record + kNameSlot * k;
      std::int32_t edited = 0;
      if (i < stored[k]) {
        // Slots are kept padded with zeros, so the whole slot is the field.
        std::memcpy(field, m_names[k].data() + static_cast<std::size_t>(i) * kNameSlot, kNameSlot);
        edited = (m_dirty[k][static_cast<std::size_t>(i) / 8] >> (i % 8)) & 1;
      } else {
        std::memset(field, 0, kNameSlot);
      }
      std::memcpy(record + flagsAt + 4 * k, &edited, sizeof edited);
    }
  }
}

void CNX_StatusNames::RemoveAll() {
  for (int l = 0; l < kMaxLevels; ++l) {
    m_count[l] = 0;
    m_names[l] = {};
    m_dirty[l] = {};
  }
}

bool CNX_StatusNames::operator==(const CNX_StatusNames& other) const {
  for (int l = 0; l < kMaxLevels; ++l) {
    if (m_count[l] != other.m_count[l]) return false;
    const bool mine = !m_names[l].empty();
    const bool theirs = !other.m_names[l].empty();
    if (mine && theirs) {
      if (m_names[l] != other.m_names[l] || m_dirty[l] != other.m_dirty[l]) return false;
      continue;
    }
    if (!mine && !theirs) continue;
    // One side has storage: it must hold nothing but empty, clean names.
    const CNX_StatusNames& stored = mine ? *this : other;
    for (char c : stored.m_names[l]) {
      if (c != '\0') return false;
    }
    for (auto b : stored.m_dirty[l]) {
      if (b != 0) return false;
    }
  }
  return true;
}

std::size_t CNX_StatusNames::GetMemoryFootprint() const {
  std::size_t n = sizeof(*this);
  for (int l = 0; l < kMaxLevels; ++l) n += m_names[l].capacity() + m_dirty[l].capacity();
  return n;
}

void CNX_StatusNames::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    Store(ar);
  } else {
    Load(ar);
  }
}

void CNX_StatusNames::Store(CArchive& ar) const {
  ar << kStatusNamesSchema;
  for (int l = 0; l < kMaxLevels; ++l) {
    ar << static_cast<WORD>(m_count[l]);
    const bool stored = !m_names[l].empty();
    ar << static_cast<BYTE>(stored ? 1 : 0);
    if (stored) {
      ar.Write(m_names[l].data(), static_cast<UINT>(m_names[l].size()));
      ar.Write(m_dirty[l].data(), static_cast<UINT>(m_dirty[l].size()));
    }
  }
}

void CNX_StatusNames::Load(CArchive& ar) {
  WORD schema = 0;
  ar >> schema;
  routerdb::CheckSchema(schema, kStatusNamesSchema);
  CNX_StatusNames loaded;
  for (int l = 0; l < kMaxLevels; ++l) {
    WORD count = 0;
    BYTE stored = 0;
    ar >> count >> stored;
    if (count > routerdb::kMaxPhysical || stored > 1) AfxThrowArchiveException(CArchiveException::badIndex);
    loaded.m_count[l] = count;
    if (stored && count > 0) {
      auto& names = loaded.m_names[l];
      names.resize(static_cast<std::size_t>(count) * kNameSlot);
      ar.EnsureRead(names.data(), static_cast<UINT>(names.size()));
      // Whatever the file held, every slot becomes a terminated name padded
      // with zeros, as SetName leaves it (in place: the field is read whole
      // before the slot is written).
      for (std::size_t i = 0; i < names.size(); i += kNameSlot) {
        char* slot = names.data() + i;
        CopyStatusField(slot, reinterpret_cast<const std::uint8_t*>(slot));
      }
      auto& dirty = loaded.m_dirty[l];
      dirty.resize(DirtyBytes(count));
      ar.EnsureRead(dirty.data(), static_cast<UINT>(dirty.size()));
      if (count % 8 != 0) dirty.back() &= static_cast<std::uint8_t>((1U << (count % 8)) - 1);
    }
  }
  *this = std::move(loaded);
}
