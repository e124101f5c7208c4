// CLogicalRouterObject: what a logical source and a logical destination
// share: a name of at most 20 characters, an icon number, the 16 valid-level
// flags and a physical index per level (-2 unassigned, -1 "X" on sources).
// Kept small and free of virtual functions: a full router image holds 32766
// of them.
#pragma once

#include <cstdint>

#include "common/NXBitFlag.h"
#include "common/RouterDbDefs.h"

class CArchive;

class CLogicalRouterObject {
 public:
  // Schema of the stored record (name, icon, valid levels, physical indexes).
  static constexpr WORD kSchema = 1;

  CLogicalRouterObject();

  // Copies the name with its terminator into out (which must hold 21
  // bytes) and returns the position after the terminator.
  char* GetName(char* out) const;
  const char* GetName() const { return m_name; }
  // Copies at most 20 characters; null or empty gives an empty name.
  void SetName(const char* text);

  // -2 for a level outside 0-15. Inline with the setter: the bulk exchange
  // calls them for every level of 32766 objects.
  int GetPhysicalIndex(int level) const {
    return routerdb::IsValidLevel(level) ? m_physical[level] : routerdb::kUnassigned;
  }
  // Stores the index when the level is valid for the object, else -2.
  // Does nothing for a level outside 0-15 or an index outside -2..16382.
  void SetPhysicalIndex(int level, int index) {
    if (!routerdb::IsValidLevel(level)) return;
    if (index < routerdb::kUnassigned || index >= routerdb::kMaxPhysical) return;
    m_physical[level] = static_cast<std::int16_t>(IsValidOnLevel(level) ? index : routerdb::kUnassigned);
  }

  void GetValidLevels(int levels[16]) const {
    if (levels == nullptr) return;
    for (int l = 0; l < routerdb::kMaxLevels; ++l) levels[l] = (m_validLevels >> l) & 1;
  }
  // A level is valid where its entry is not 0; null clears them all.
  void SetValidLevels(const int levels[16]) {
    std::uint16_t v = 0;
    if (levels != nullptr)
      for (int l = 0; l < routerdb::kMaxLevels; ++l) v = static_cast<std::uint16_t>(v | ((levels[l] != 0 ? 1U : 0U) << l));
    m_validLevels = v;
  }
  CNXBitFlag GetValidLevelFlags() const { return CNXBitFlag(m_validLevels); }
  void GetValidLevelFlags(CNXBitFlag& out) const { out.SetValue(m_validLevels); }
  void GetValidLevelFlags(CNXBitFlag* out) const {
    if (out) out->SetValue(m_validLevels);
  }
  // Only the 16 level bits are kept.
  void SetValidLevelFlags(const CNXBitFlag& flags) { m_validLevels = static_cast<std::uint16_t>(flags.Value() & 0xFFFF); }
  int IsValidOnLevel(int level) const {
    return routerdb::IsValidLevel(level) ? (m_validLevels >> level) & 1 : 0;
  }

  // The position in the database's icon list; -1 none.
  int GetIcon() const { return m_icon; }
  void SetIcon(int icon) { m_icon = icon; }

  bool operator==(const CLogicalRouterObject& other) const;
  bool operator!=(const CLogicalRouterObject& other) const { return !(*this == other); }

  // The schema word, then the record.
  void Serialize(CArchive& ar);

  // The record without a schema word (the image's sections carry one for
  // all their records). LoadRecord reads the given schema, forces a
  // terminator into the name and throws CArchiveException for a physical
  // index outside -2..16382.
  void StoreRecord(CArchive& ar) const;
  void LoadRecord(CArchive& ar, WORD schema);

 protected:
  // The parts of the record, so that a source can put its status levels
  // between them.
  void StoreHead(CArchive& ar) const;      // name, icon, valid levels
  void LoadHead(CArchive& ar);
  void StorePhysical(CArchive& ar) const;  // 16 physical indexes
  void LoadPhysical(CArchive& ar);

  char m_name[routerdb::kNameSlot];
  std::int16_t m_physical[routerdb::kMaxLevels];
  std::uint16_t m_validLevels = 0;
  std::int32_t m_icon = -1;
};
