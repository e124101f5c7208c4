// CSalvo: one stored set of crosspoints, keyed by level and destination,
// with the salvo's id, its name and whether it changed since the salvo file
// was last written. A preset slot holds one too (an unnamed salvo that
// belongs to one window).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/EngineCodes.h"

namespace engine {

// One crosspoint: the source (-1 disconnects) on a level of a destination.
struct SalvoCrosspoint {
  int level = 0;
  int destination = 0;
  int source = -1;

  bool operator==(const SalvoCrosspoint& o) const {
    return level == o.level && destination == o.destination && source == o.source;
  }
};

class CSalvo {
 public:
  // Answer of GetCrosspoint where the salvo stores nothing.
  static constexpr int kNone = -1;

  CSalvo() = default;
  explicit CSalvo(int id) : m_id(id) {}

  int GetId() const { return m_id; }
  const char* GetName() const { return m_name; }
  // Keeps at most 20 characters; null is an empty name.
  void SetName(const char* name);

  // Level 0-15 and destination 0-16382.
  static bool IsValidPlace(int level, int destination) {
    return level >= 0 && level < kLevels && destination >= 0 && destination < kMaxLogical;
  }
  // Source -1 (a stored disconnect) to 16382.
  static bool IsValidSource(int source) { return source >= -1 && source < kMaxLogical; }

  // The stored source; kNone when nothing is stored there (a stored
  // disconnect reads the same).
  int GetCrosspoint(int level, int destination) const;
  bool HasCrosspoint(int level, int destination) const;
  // False (and nothing stored) when a value is out of range.
  bool SetCrosspoint(int level, int destination, int source);
  void RemoveAll() { m_points.clear(); }

  int GetCrosspointCount() const { return static_cast<int>(m_points.size()); }
  // The number of different destinations that hold a crosspoint.
  int GetDestinationCount() const;
  bool IsEmpty() const { return m_points.empty(); }

  // Every crosspoint, by destination and then level.
  std::vector<SalvoCrosspoint> GetCrosspoints() const;
  // Adds other's crosspoints; other's source wins where both store one.
  void Merge(const CSalvo& other);
  // Replaces the crosspoints with other's (id, name and flag stay).
  void CopyCrosspoints(const CSalvo& other) { m_points = other.m_points; }
  bool SameCrosspoints(const CSalvo& other) const { return m_points == other.m_points; }

  bool IsModified() const { return m_modified; }
  void SetModified(bool modified) { m_modified = modified; }

 private:
  // Destination first, so that a destination's levels sit together.
  static uint32_t Key(int level, int destination) {
    return (static_cast<uint32_t>(destination) << 4) | static_cast<uint32_t>(level);
  }

  int m_id = 0;
  char m_name[kNameField] = {};
  std::map<uint32_t, int16_t> m_points;
  bool m_modified = false;
};

}  // namespace engine
