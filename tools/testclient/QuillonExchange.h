// Pulling and pushing a whole logical database through the engine's bulk
// calls, the way the editor's document does it: one "REPMMF_" mapping and
// one request per kind of data, with the named mutex
// "InitializeRouterImage" held around the whole exchange.
#pragma once

#include "platform/core/WinTypes.h"

class CRouterImage;

namespace testclient {

// Copies the engine's definitions into the image. False when a mapping
// could not be made or a call was refused.
bool PullDatabase(CRouterImage& image, HWND hwnd);

// Copies the image into the engine (key = the write-token key) and
// broadcasts "RTTE_DBChanged" 0 when broadcast is set. Returns the first
// refusal of the engine (0 when every call succeeded).
int PushDatabase(const CRouterImage& image, HWND key, bool broadcast = false);

}  // namespace testclient
