// The Altrivon rules: the catalogue "rulefact.ini" and the rules database
// file it names, both made of the input (the first line splits them), and
// the generator's readable table.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "editor/model/devices/NX_RouterRulesDatabase.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonRulesFactory.h"
#include "fuzz/FuzzSupport.h"
#include "tools/altrivonrules/AltrivonRulesTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (256u << 10)) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The run's scratch folder, removed when the run ends.
  static const std::filesystem::path dir = fuzz::ScratchDir();
  const std::size_t split = text.find("\n--\n");
  std::ofstream(dir / "rulefact.ini", std::ios::binary | std::ios::trunc) << text.substr(0, split);
  std::ofstream(dir / "r.rdb", std::ios::binary | std::ios::trunc)
      << (split == std::string::npos ? std::string() : text.substr(split + 4));
  CNX_AltrivonRulesFactory factory(dir.c_str());
  for (int version : {0, 0x0205, 0x0334, 0xFFFF}) std::unique_ptr<CNX_RouterRulesDatabase> db(factory.LoadRulesDatabase(version));
  altrivonrules::Table table;
  std::string error;
  if (altrivonrules::ReadTable(text, table, error))
    for (std::size_t i = 0; i < table.rules.size() && i < 2; ++i) altrivonrules::BuildDatabase(table, i);
  return 0;
}
