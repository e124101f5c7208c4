// CLogicalSource: a logical source; adds the levels on which the source
// reports status.
#pragma once

#include "common/LogicalRouterObject.h"

class CLogicalSource : public CLogicalRouterObject {
 public:
  static constexpr WORD kSchema = 1;

  CLogicalSource() = default;

  CNXBitFlag GetStatusLevels() const { return CNXBitFlag(m_statusLevels); }
  void GetStatusLevels(CNXBitFlag& out) const { out.SetValue(m_statusLevels); }
  // Only the 16 level bits are kept.
  void SetStatusLevels(const CNXBitFlag& flags) { m_statusLevels = static_cast<std::uint16_t>(flags.Value() & 0xFFFF); }

  bool operator==(const CLogicalSource& other) const;
  bool operator!=(const CLogicalSource& other) const { return !(*this == other); }

  void Serialize(CArchive& ar);
  // Name, icon, valid levels, status levels, physical indexes.
  void StoreRecord(CArchive& ar) const;
  void LoadRecord(CArchive& ar, WORD schema);

 private:
  std::uint16_t m_statusLevels = 0;
};
