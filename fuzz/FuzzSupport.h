// What the fuzz targets share: a scratch file for readers that take a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Writes the input to this process's scratch file of the given extension
// and returns its path; the file stays until the next input replaces it.
std::string WriteScratch(const std::uint8_t* data, std::size_t size, const char* extension);

// A folder of this process for files a target needs beside its input.
const std::string& ScratchDir();

}  // namespace fuzz
