// What the fuzz targets share: a scratch file for readers that take a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"

namespace fuzz {

// Writes the input to this process's scratch file of the given extension
// and returns its path; the file stays until the next input replaces it.
std::string WriteScratch(const std::uint8_t* data, std::size_t size, const char* extension);

// A folder of this process for files a target needs beside its input.
const std::string& ScratchDir();

// Writes the input to a file of that name in the scratch folder (for
// readers that look for a file by its name); its path.
std::string WriteScratchNamed(const char* name, const std::uint8_t* data, std::size_t size);

// Loads a record from archived bytes with `serialize`, then stores what was
// read again as the editor saves it; a damaged archive ends the round quietly.
// Returns whether the load got through.
template <class T, class Serialize>
bool LoadAndStore(const std::uint8_t* data, std::size_t size, T& record, Serialize serialize) {
  std::vector<BYTE> bytes(data, data + size);
  try {
    CMemFile mem(bytes.data(), static_cast<UINT>(bytes.size()), 0);
    CArchive ar(&mem, CArchive::load);
    serialize(record, ar);
    CMemFile out;
    CArchive store(&out, CArchive::store);
    serialize(record, store);
    store.Close();
    return true;
  } catch (CException&) {
    return false;
  }
}

// The same for a record read by its own Serialize.
template <class T>
void LoadAndStore(const std::uint8_t* data, std::size_t size) {
  T record;
  LoadAndStore(data, size, record, [](T& r, CArchive& ar) { r.Serialize(ar); });
}

}  // namespace fuzz
