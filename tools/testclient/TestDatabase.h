// Generated logical databases for tests and benchmarks: every kind of
// definition filled (names of full length, physical indexes including "X"
// and unassigned, valid and status levels, icons, categories, index names,
// status names with edited flags, level names, colours and enables), and a
// digest to compare two images by value.
#pragma once

#include <string>

class CRouterImage;

namespace testclient {

// n sources and n destinations (0-16383) on 16 levels; seed varies every
// value.
void FillTestDatabase(CRouterImage& image, int n, unsigned seed);

// A text that differs when any definition differs.
std::string DigestDatabase(const CRouterImage& image);

}  // namespace testclient
