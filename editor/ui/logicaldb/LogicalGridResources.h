// The pictures of the logical grids: the icon shown for an item without
// one (and first in the icon drop list), and the two marks of the source
// grid's level cells. The program registers them once at start.
#pragma once

#include "platform/core/WinTypes.h"

class CResourceTable;

namespace logicalgrid {

inline constexpr const char kNoIconName[] = "IDI_NOICON";
// A broken chain link with red rays: the status name was changed.
inline constexpr UINT kStatusNameChangedBitmap = 173;
// A light bulb struck through: the level is not a status level of the source.
inline constexpr UINT kNotStatusLevelBitmap = 180;

void AddResources(CResourceTable& table);

}  // namespace logicalgrid
