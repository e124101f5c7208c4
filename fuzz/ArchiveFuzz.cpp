// The archive object stream and the collections: any registered class read
// through a class tag, then strings, numbers and maps read directly.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Archive.h"
#include "platform/core/Collections.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/Map.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  std::vector<BYTE> bytes(data, data + size);
  try {
    CMemFile mem(bytes.data(), static_cast<UINT>(bytes.size()), 0);
    CArchive ar(&mem, CArchive::load);
    CObject* object = nullptr;
    ar >> object;
    delete object;
    CStringArray strings;
    strings.Serialize(ar);
    CDWordArray numbers;
    numbers.Serialize(ar);
    CStringList list;
    list.Serialize(ar);
    CMapStringToString map;
    map.Serialize(ar);
  } catch (CException&) {
  }
  return 0;
}
