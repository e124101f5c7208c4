// Where a logical take becomes a crosspoint of the router. The engine builds
// the take it sends from this, and a panel asks the same question before it
// sends a take, so that a take the router could never make is told apart
// from a router that did not answer.
#pragma once

#include <cstdint>

class CRouterImage;

// The physical crosspoint that a take of a logical source (-1 disconnects)
// to a logical destination makes on one level. False when it makes none
// there: the level is out of range, the destination or the source is
// missing, not valid on the level or has no physical number on it.
// *physicalSource is -1 for a disconnect (a source whose physical number on
// the level is "X" disconnects as well).
bool FindTakeCrosspoint(const CRouterImage& image, int level, int destination, int source,
                        int* physicalDestination, int* physicalSource);

// The levels of the set on which that take makes a crosspoint.
std::uint16_t TakeCrosspointLevels(const CRouterImage& image, std::uint16_t levels, int destination, int source);
