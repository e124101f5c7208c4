/*
 * Translates between generic setting pairs and typed ranges, and edits the ascending list of
 * device ids. ParseRangeSettings appends what it can read from the pairs, and BuildRangeSettings
 * writes ranges back as freshly numbered pairs. Typed text goes through AddDeviceIdText to
 * InsertDeviceIds, which keeps the list sorted and unique; RunsToRanges then condenses such a list
 * into ranges of the kind BuildRangeSettings takes.
 */
#include "editor/model/families/stravel/ProtocolRangeSettings.h"

#include <algorithm>
#include <string>

namespace protocol_ranges {

namespace {

// More digits than this are not a number of the gateway.
constexpr size_t kMaxDigits = 9;

// The decimal number of the whole text; false for an empty text, another
// character or too many digits.
bool ReadNumber(const std::string& text, int& nValue) {
  // Nine digits give at most 999999999, which fits a 32-bit int, so the multiplication below
  // cannot overflow.
  if (text.empty() || text.size() > kMaxDigits) return false;
  nValue = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    nValue = nValue * 10 + (c - '0');
  }
  return true;
}

// The number after the key, up to the next space or the end of the value.
bool ReadKeyed(const std::string& value, const char* key, int& nValue) {
  // In "level=2 start=4 end=6" the key "start=" is found at 8, the number begins at 14 and the
  // next space is at 15, which leaves "4".
  const size_t at = value.find(key);
  if (at == std::string::npos) return false;
  const size_t from = at + std::char_traits<char>::length(key);
  const size_t space = value.find(' ', from);
  return ReadNumber(value.substr(from, space == std::string::npos ? std::string::npos : space - from), nValue);
}

}  // namespace

bool IsRangePair(const SettingPair& pair) {
  // The text may stand anywhere in the name, so "DeviceId" covers "DeviceIdRange1" as well as
  // "DeviceId1".
  return pair.strName.Find("DeviceId") >= 0 || pair.strName.Find("DestRange") >= 0 ||
         pair.strName.Find("SrcRange") >= 0;
}

void ParseRangeSettings(const std::vector<SettingPair>& pairs, std::vector<LevelRange>& destinations,
                        std::vector<LevelRange>& sources, std::vector<LevelRange>& deviceIds) {
  for (const SettingPair& pair : pairs) {
    const std::string value = pair.strValue.GetString();
    LevelRange range;
    if (pair.strName.Find("DeviceId") >= 0) {
      // Device ids belong to no level; BuildRangeSettings does not write this value for them.
      range.nLevel = -1;
      // The value and not the name tells the two forms apart: "start=3 end=5" becomes 3 to 5,
      // while a plain "9" becomes 9 to 9.
      if (value.find("start") != std::string::npos) {
        if (!ReadKeyed(value, "start=", range.nStart) || !ReadKeyed(value, "end=", range.nEnd)) continue;
      } else {
        if (!ReadNumber(value, range.nStart)) continue;
        range.nEnd = range.nStart;
      }
      deviceIds.push_back(range);
    } else if (pair.strName.Find("DestRange") >= 0 || pair.strName.Find("SrcRange") >= 0) {
      // The range is local to this pass, so one that is only partly filled when a key fails is
      // simply dropped.
      if (!ReadKeyed(value, "level=", range.nLevel) || !ReadKeyed(value, "start=", range.nStart) ||
          !ReadKeyed(value, "end=", range.nEnd))
        continue;
      (pair.strName.Find("DestRange") >= 0 ? destinations : sources).push_back(range);
    }
  }
}

std::vector<SettingPair> BuildRangeSettings(const std::vector<SettingPair>& old,
                                            const std::vector<LevelRange>& destinations,
                                            const std::vector<LevelRange>& sources,
                                            const std::vector<LevelRange>& deviceIds) {
  std::vector<SettingPair> out;
  for (const SettingPair& pair : old)
    if (!IsRangePair(pair)) out.push_back(pair);
  auto levelRanges = [&out](const std::vector<LevelRange>& ranges, const char* prefix) {
    int n = 0;
    for (const LevelRange& range : ranges) {
      SettingPair pair;
      // The counter is raised before use, so numbering starts at 1, and it restarts for each call
      // and thus for each prefix.
      pair.strName.Format("%s%d", prefix, ++n);
      pair.strValue.Format("level=%d start=%d end=%d", range.nLevel, range.nStart, range.nEnd);
      out.push_back(pair);
    }
  };
  levelRanges(destinations, "DestRange");
  levelRanges(sources, "SrcRange");
  // Single ids and ranges count separately: 9, 3 to 5 and 12 become "DeviceId1", "DeviceIdRange1"
  // and "DeviceId2".
  int nSingle = 0, nRange = 0;
  for (const LevelRange& range : deviceIds) {
    SettingPair pair;
    if (range.nStart == range.nEnd) {
      pair.strName.Format("DeviceId%d", ++nSingle);
      pair.strValue.Format("%d", range.nStart);
    } else {
      pair.strName.Format("DeviceIdRange%d", ++nRange);
      pair.strValue.Format("start=%d end=%d", range.nStart, range.nEnd);
    }
    out.push_back(pair);
  }
  return out;
}

void InsertDeviceIds(std::vector<int>& ids, int first, int last) {
  if (first > kMaxDeviceId || first < 0) return;
  // Capping the end also bounds the loop: 510 to 600 adds only 510 and 511.
  last = std::min(last, kMaxDeviceId);
  for (int id = first; id <= last; ++id) {
    // The binary search needs an ascending list and yields the place that keeps it so. It is
    // repeated for each id because an insertion can invalidate the iterator.
    const auto at = std::lower_bound(ids.begin(), ids.end(), id);
    if (at == ids.end() || *at != id) ids.insert(at, id);
  }
}

void AddDeviceIdText(std::vector<int>& ids, LPCTSTR lpszText) {
  const std::string text = lpszText ? lpszText : "";
  size_t from = 0;
  // In "5,10-12" the first piece ends at 1 and the second at the text's size, 7; from then becomes
  // 8 and the loop ends. An empty text yields a single empty piece, which is skipped.
  while (from <= text.size()) {
    size_t comma = text.find(',', from);
    if (comma == std::string::npos) comma = text.size();
    const std::string piece = text.substr(from, comma - from);
    from = comma + 1;
    if (piece.empty()) continue;
    const size_t dash = piece.find('-');
    int a = 0, b = 0;
    if (dash == std::string::npos) {
      // ReadNumber accepts digits only, so a piece with a blank or a letter adds nothing and the
      // remaining pieces are still read.
      if (ReadNumber(piece, a)) InsertDeviceIds(ids, a, a);
    } else if (piece.find('-', dash + 1) == std::string::npos && dash != 0 && dash + 1 != piece.size()) {
      // A reversed range such as "7-3" parses, but the loop in InsertDeviceIds has no steps for
      // it.
      if (ReadNumber(piece.substr(0, dash), a) && ReadNumber(piece.substr(dash + 1), b)) InsertDeviceIds(ids, a, b);
    }
  }
}

std::vector<LevelRange> RunsToRanges(const std::vector<int>& numbers, int nLevel) {
  std::vector<LevelRange> out;
  for (int n : numbers) {
    // A number that directly follows the last range extends it, any other opens a new one: 3, 4,
    // 5, 9 gives 3 to 5 and 9 to 9.
    if (!out.empty() && out.back().nEnd + 1 == n) out.back().nEnd = n;
    else out.push_back({nLevel, n, n});
  }
  return out;
}

}  // namespace protocol_ranges
