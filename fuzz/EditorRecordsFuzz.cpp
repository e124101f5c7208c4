// Archived records of the editor's stored files; the first byte chooses the
// reader, the rest is the file:
//   0  a rules database file (CNX_RouterRulesDatabase::ReadFile)
//   1  a frame's matrices (CNX_MatrixManager)
//   2  the source grid preferences ("editsour.prf")
//   3  the destination grid preferences ("editdest.prf")
// What was read is written again as the editor saves it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/devices/NX_RouterRulesDatabase.h"
#include "editor/model/logicaldb/NX_EditDestinationsPreferences.h"
#include "editor/model/logicaldb/NX_EditSourcesPreferences.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > (4u << 20)) return 0;
  const std::uint8_t which = data[0];
  ++data;
  --size;
  switch (which % 4) {
    case 0: {
      const std::string path = fuzz::WriteScratch(data, size, ".rdb");
      std::unique_ptr<CNX_RouterRulesDatabase> database;
      CString error;
      CNX_RouterRulesDatabase::ReadFile(path.c_str(), database, &error);
      if (database) {
        CNX_RouterRulesDatabase copy(*database);
        (void)(copy == *database);
      }
      break;
    }
    case 1:
      fuzz::LoadAndStore<CNX_MatrixManager>(data, size);
      break;
    case 2:
      fuzz::LoadAndStore<CNX_EditSourcesPreferences>(data, size);
      break;
    case 3:
      fuzz::LoadAndStore<CNX_EditDestinationsPreferences>(data, size);
      break;
  }
  return 0;
}
