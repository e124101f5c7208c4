// The write token of the shared section: one key (a window handle) may
// change the logical database and the settings at a time. The token goes
// with its holder: when the holding window detaches or its process dies it
// is free again, so a crashed editor never locks out the next one.
#pragma once

#include "engine/SharedSection.h"
#include "platform/core/WinTypes.h"

namespace engine {

// All of these expect the section to be locked by the caller.

// 0 when key holds the token, -501 when nobody holds it, -500 when another
// key does. A holder whose process died is dropped first.
int CheckWriteToken(SharedSection& s, HWND key);

// Frees the token (and a settings change begun by the same key) when key
// holds it; true when it did.
bool ReleaseTokenOfKey(SharedSection& s, HWND key);

// Frees the token when a process of the given identity holds it.
bool ReleaseTokenOfProcess(SharedSection& s, const ProcessId& process);

}  // namespace engine
