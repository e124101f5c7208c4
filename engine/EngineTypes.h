// Value types that cross the engine's exported calls.
#pragma once

#include <cstdint>

#include "platform/core/WinTypes.h"


// Opaque icon handle of the engine's built-in icon table.
using HENGINEICON = const void*;
