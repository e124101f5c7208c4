// The status-posting ranges of a gateway connection or server: in the
// document they are generic setting pairs ("DestRange1" = "level=2 start=4
// end=6", "SrcRange1", "DeviceId1" = "9", "DeviceIdRange1" = "start=3
// end=5"); the connection and server pages edit them as level ranges and
// as a sorted list of device ids (0-511).
#pragma once

#include <vector>

#include "editor/model/families/stravel/StravelProtocolEntries.h"
#include "platform/core/String.h"

namespace protocol_ranges {

// The highest device id.
constexpr int kMaxDeviceId = 511;

// Whether the pair's name makes it a range pair ("DeviceId", "DestRange" or
// "SrcRange" in its name).
bool IsRangePair(const SettingPair& pair);

// Appends the ranges the pairs hold. A range pair whose value is not in its
// form (a missing "level=", "start=" or "end=", a number without digits) is
// skipped; other pairs are left alone.
void ParseRangeSettings(const std::vector<SettingPair>& pairs, std::vector<LevelRange>& destinations,
                        std::vector<LevelRange>& sources, std::vector<LevelRange>& deviceIds);

// The pairs rebuilt: every pair of the old list that is not a range pair,
// in order, then the destination ranges, the source ranges and the device
// ids (single ids and ranges numbered from 1 each).
std::vector<SettingPair> BuildRangeSettings(const std::vector<SettingPair>& old,
                                            const std::vector<LevelRange>& destinations,
                                            const std::vector<LevelRange>& sources,
                                            const std::vector<LevelRange>& deviceIds);

// Inserts first..last into the ascending id list, each id once: nothing
// when first is 512 or more or above last; last above 511 counts as 511.
void InsertDeviceIds(std::vector<int>& ids, int first, int last);

// The ids a typed text adds ("5,10-12,600,7-3"): each comma-separated
// piece with exactly one inner "-" is a range, a piece with any other "-"
// is ignored, any other piece is one id.
void AddDeviceIdText(std::vector<int>& ids, LPCTSTR lpszText);

// Each run of consecutive numbers of an ascending list as one range of the
// level.
std::vector<LevelRange> RunsToRanges(const std::vector<int>& numbers, int nLevel);

}  // namespace protocol_ranges
