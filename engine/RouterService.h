// The router service as the engine library offers it: the service's
// interfaces (common/RouterServiceInterfaces.h), which the salvo transfer
// calls (LoadSalvos, SaveSalvos in RouterEngine.h), and the conversions
// between the callers' vectors and the columns the interfaces pass.
#pragma once

#include <vector>

#include "common/RouterServiceInterfaces.h"
#include "engine/RouterEngine.h"
#include "platform/core/String.h"

// An empty vector gives an empty VARIANT; otherwise a one-dimensional array
// of 32-bit integers (texts) with lower bound 0 holding the vector in order.
// E_OUTOFMEMORY when the array cannot be made, E_POINTER for a null out.
QUANDOR_API HRESULT MakeLongSafeArray(const std::vector<int>& values, VARIANT* out);
QUANDOR_API HRESULT MakeStringSafeArray(const std::vector<CString>& values, VARIANT* out);

// Empties the vector; an empty VARIANT leaves it empty and succeeds; a
// one-dimensional array of 32-bit integers (texts), itself or by reference,
// is appended from its lower to its upper bound; any other type or number
// of dimensions answers E_INVALIDARG.
QUANDOR_API HRESULT ReadLongSafeArray(const VARIANT& value, std::vector<int>& out);
QUANDOR_API HRESULT ReadStringSafeArray(const VARIANT& value, std::vector<CString>& out);
