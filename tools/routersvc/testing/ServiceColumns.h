// Columns for tests of the router service: VARIANT arrays made from and read
// into plain vectors, without the engine's conversions.
#pragma once

#include <string>
#include <vector>

#include "platform/com/Variant.h"

namespace routersvc::test {

// An integer (text) column; an empty vector gives an empty VARIANT.
VARIANT IntColumn(const std::vector<int>& values);
VARIANT TextColumn(const std::vector<std::string>& values);
// The values of a column (empty for anything that is not such a column).
std::vector<int> IntsOf(const VARIANT& column);
std::vector<std::string> TextsOf(const VARIANT& column);

}  // namespace routersvc::test
