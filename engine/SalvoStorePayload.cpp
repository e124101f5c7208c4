/*
 * Turns a list of salvos into a flat request payload and back. Writer and reader walk the fields
 * in the same order, so a change to one must be made in the other. The writer checks nothing, so a
 * store the other side would refuse is found only by calling SalvoStoreFits first. The reader
 * refuses bad counts and crosspoints as it meets them, then puts the finished list through that
 * same test.
 */
#include "engine/SalvoStorePayload.h"

#include <set>
#include <string>
#include <utility>

namespace engine {

namespace {

constexpr int kMaxSalvos = CNX_SalvoFile::kMaxSalvos;
constexpr int kMaxSalvoId = CNX_SalvoFile::kMaxSalvoId;

}  // namespace

bool SalvoPointFits(int level, int destination, int source) {
  return level >= 0 && level < routerdb::kMaxLevels && destination >= 0 && destination < routerdb::kMaxLogical &&
         source >= -1 && source < routerdb::kMaxLogical;
}

void WriteSalvoStore(PayloadWriter& out, const std::vector<CNX_SalvoRecord>& salvos) {
  out.UInt(static_cast<uint32_t>(salvos.size()));
  for (const CNX_SalvoRecord& s : salvos) {
    out.Int(s.id).Text(s.name).UInt(static_cast<uint32_t>(s.crosspoints.size()));
    for (const CNX_SalvoCrosspointRecord& x : s.crosspoints) out.Int(x.level).Int(x.destination).Int(x.source);
  }
}

bool SalvoStoreFits(const std::vector<CNX_SalvoRecord>& salvos) {
  if (salvos.size() > static_cast<size_t>(kMaxSalvos)) return false;
  std::set<int> ids;
  for (const CNX_SalvoRecord& s : salvos) {
    if (s.id < 0 || s.id > kMaxSalvoId || !ids.insert(s.id).second) return false;
    // One set per salvo: two salvos may use the same level and destination, one salvo may not use
    // it twice.
    std::set<std::pair<int, int>> places;
    for (const CNX_SalvoCrosspointRecord& x : s.crosspoints)
      if (!SalvoPointFits(x.level, x.destination, x.source) || !places.insert({x.level, x.destination}).second)
        return false;
  }
  return true;
}

bool ReadSalvoStore(PayloadReader& in, std::vector<CNX_SalvoRecord>& salvos) {
  salvos.clear();
  const uint32_t count = in.UInt();
  // Ok() comes first, since a count from a failed read means nothing.
  if (!in.Ok() || count > static_cast<uint32_t>(kMaxSalvos)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    CNX_SalvoRecord s;
    s.id = in.Int();
    const std::string name = in.Text(routerdb::kNameLength);
    s.SetName(name.c_str());
    const uint32_t points = in.UInt();
    // Three values a crosspoint: a count the bytes cannot hold is refused
    // before anything is reserved for it.
    if (!in.Ok() || points > in.Remaining() / 12) {
      salvos.clear();
      return false;
    }
    // With 120 bytes left, at most 120 / 12 = 10 crosspoints get this far.
    s.crosspoints.reserve(points);
    for (uint32_t p = 0; p < points; ++p) {
      const int level = in.Int();
      const int destination = in.Int();
      const int source = in.Int();
      // Checked while still int: after the casts below, level 256 would have become 0 and passed.
      if (!SalvoPointFits(level, destination, source)) {
        salvos.clear();
        return false;
      }
      CNX_SalvoCrosspointRecord x;
      x.level = static_cast<uint8_t>(level);
      x.destination = static_cast<uint16_t>(destination);
      x.source = static_cast<int16_t>(source);
      s.crosspoints.push_back(x);
    }
    salvos.push_back(std::move(s));
  }
  // Duplicate ids and places show only here, once the whole list is known.
  if (!in.Ok() || !in.AtEnd() || !SalvoStoreFits(salvos)) {
    salvos.clear();
    return false;
  }
  return true;
}

}  // namespace engine
