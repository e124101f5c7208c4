// The whole salvo store as the payload of one request, both ways between
// the engine library and its host (the router service's salvo transfer):
// the salvo count, then per salvo its id, its name and its crosspoints as
// (level, destination, source).
#pragma once

#include <vector>

#include "common/NX_SalvoFile.h"
#include "engine/RequestPayload.h"

namespace engine {

void WriteSalvoStore(PayloadWriter& out, const std::vector<CNX_SalvoRecord>& salvos);

// A crosspoint the store can hold: level 0-15, destination 0-16382, source
// -1 (a stored disconnect) to 16382.
bool SalvoPointFits(int level, int destination, int source);

// Whether the records fit the host's store whole: at most 255 salvos, ids
// 0-254 each given once, levels 0-15, destinations and sources 0-16382
// (a source of -1 is a stored disconnect) and one source per level and
// destination of a salvo.
bool SalvoStoreFits(const std::vector<CNX_SalvoRecord>& salvos);

// False (and the vector empty) when the payload is short, has bytes left
// over, or holds a store that does not fit.
bool ReadSalvoStore(PayloadReader& in, std::vector<CNX_SalvoRecord>& salvos);

}  // namespace engine
