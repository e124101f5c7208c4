// Value types that cross the engine's exported calls.
#pragma once

#include <cstdint>

#include "platform/core/WinTypes.h"

// The logical-font record the panel fonts are kept in (five ints, eight
// bytes, a 32-byte face name: 60 bytes). The user-interface layer defines
// it (platform/ui/UiTypes.h); callers of the font calls include that.
struct LOGFONT;
using LOGFONTA = LOGFONT;

// Opaque icon handle of the engine's built-in icon table.
using HENGINEICON = const void*;
