// The journal a killed save leaves beside a database ("<database>.savejournal"),
// which the next open or save reads to finish or drop the save: the renames
// it names, beside a database and a temporary file of its own.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/NX_SaveSet.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (2u << 20)) return 0;
  static const std::uint8_t kOld[] = {'o', 'l', 'd'};
  static const std::uint8_t kNew[] = {'n', 'e', 'w'};
  const std::string database = fuzz::WriteScratchNamed("db.da4", kOld, sizeof kOld);
  fuzz::WriteScratchNamed("db.dev", kOld, sizeof kOld);
  fuzz::WriteScratchNamed("db.dev.tmp0123456789abcdef", kNew, sizeof kNew);
  fuzz::WriteScratchNamed("db.savejournal", data, size);
  CNX_SaveSet::FinishKilledSave(database.c_str());
  return 0;
}
