// CNX_StatusNames: the status names of the physical inputs, per level: a
// count, one name of at most 20 characters per input below the count, and
// a dirty bit per name that the editor sets when the user typed the name,
// so that it no longer follows its logical source. A level's names take
// memory only once a name or bit of that level is set.
#pragma once

#include <cstdint>
#include <vector>

#include "common/RouterDbDefs.h"

class CArchive;

class CNX_StatusNames {
 public:
  CNX_StatusNames() = default;

  // Changes a level's count (0 to 16383, else nothing). Names below the new
  // count keep their text and bit; names added are empty and clean.
  void SetCount(int level, int count);
  // 0 for a level outside 0-15.
  int GetCount(int level) const;
  void GetCounts(int counts[16]) const;

  // The name, or an empty text when the level is above 15, the index above
  // 16382 or not below the level's count.
  const char* GetName(int level, int index) const;
  // Stores the text when index is below the level's count and the text fits
  // in 20 characters; returns 1 when stored, else 0 and nothing changes.
  int SetName(int level, int index, const char* text);

  // The dirty bit; 0 out of range.
  int IsDirty(int level, int index) const;
  // Sets or clears it; does nothing out of range.
  void SetDirty(int level, int index, int flag = 1);

  // Every level's names and bits against records of stride bytes, one per
  // input, as the bulk exchange lays them out: record i holds level k's
  // name of 21 bytes at 21 k and its 32-bit edited flag at flagsAt + 4 k.
  // ReadRecords stores level k's indexes below limits[k] from the first
  // records as SetName and SetDirty would, the name being the field's bytes
  // up to its first zero, at most 20; indexes at or above the level's count
  // are left alone.
  void ReadRecords(const std::uint8_t* data, int records, std::size_t stride, std::size_t flagsAt,
                   const int limits[16]);
  // WriteRecords fills level k's fields below limits[k] as GetName and
  // IsDirty read them: the name padded with zeros, the flag 0 or 1. Fields
  // past a level's limit are not written.
  void WriteRecords(std::uint8_t* data, int records, std::size_t stride, std::size_t flagsAt,
                    const int limits[16]) const;

  // Empties every level (counts 0).
  void RemoveAll();

  bool operator==(const CNX_StatusNames& other) const;
  bool operator!=(const CNX_StatusNames& other) const { return !(*this == other); }

  // Bytes held by the names and bits.
  std::size_t GetMemoryFootprint() const;

  // Schema 1: per level a u16 count, a u8 "stored" flag, and when stored the
  // count names of 21 bytes followed by (count + 7) / 8 bytes of dirty bits.
  // Throws CArchiveException for a bad schema or count.
  void Serialize(CArchive& ar);
  void Store(CArchive& ar) const;
  void Load(CArchive& ar);

 private:
  bool InRange(int level, int index) const {
    return routerdb::IsValidLevel(level) && index >= 0 && index < m_count[level];
  }
  // Gives the level its storage (count slots) if it has none yet.
  void Materialise(int level);

  int m_count[routerdb::kMaxLevels] = {};
  // Either empty (every name empty and clean) or count * 21 bytes.
  std::vector<char> m_names[routerdb::kMaxLevels];
  // Either empty or (count + 7) / 8 bytes.
  std::vector<std::uint8_t> m_dirty[routerdb::kMaxLevels];
};
