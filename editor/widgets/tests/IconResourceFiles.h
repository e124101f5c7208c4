// Writers of the files the icon reader reads, for tests: a one-image
// ".ico" file of a 32 x 32 icon in one colour, and a small Windows library
// file whose resources hold icon groups of such icons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace icontest {

// The image resource of a 32 x 32, 32-bit icon filled with the colour
// (0xRRGGBB).
std::string IconImage(std::uint32_t rgb);
// A ".ico" file of that image.
std::string IcoFile(std::uint32_t rgb);
// A library file with one icon group per colour, each naming one image.
std::string LibraryFile(const std::vector<std::uint32_t>& colours);
// Writes the bytes to the path; false when it cannot.
bool WriteBytes(const std::string& path, const std::string& bytes);

}  // namespace icontest
