// altrivonrules <table> <folder>: writes the Altrivon rules catalogue
// "rulefact.ini" and its rules database files into the folder, from the
// readable table (AltrivonRules.txt).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "editor/base/support/StoredRecord.h"
#include "editor/model/devices/NX_RouterRulesDatabase.h"
#include "platform/core/Archive.h"
#include "tools/altrivonrules/AltrivonRulesTable.h"

// Returns 2 for a wrong argument count, 1 for a failed read, parse or write, and 0 at the end of a
// full run.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: altrivonrules <table> <folder>\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "altrivonrules: cannot read %s\n", argv[1]);
    return 1;
  }
  std::stringstream text;
  // An empty file sets failbit on text, but text.str() still gives an empty string, which
  // ReadTable rejects for having no rule.
  text << in.rdbuf();
  altrivonrules::Table table;
  std::string error;
  if (!altrivonrules::ReadTable(text.str(), table, error)) {
    std::fprintf(stderr, "%s:%s\n", argv[1], error.c_str());
    return 1;
  }
  const std::string folder = argv[2];
  // The databases go first and the catalogue last, so a failed database ends the run before
  // rulefact.ini is touched; databases already written stay.
  for (size_t i = 0; i < table.rules.size(); ++i) {
    const auto db = altrivonrules::BuildDatabase(table, i);
    const std::string path = folder + "/" + table.rules[i].file;
    if (WriteStoredFile(path.c_str(), [&](CArchive& ar) { db->Serialize(ar); }) != kStoredFileOk) {
      std::fprintf(stderr, "altrivonrules: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  const std::string ini = folder + "/rulefact.ini";
  std::ofstream out(ini, std::ios::binary | std::ios::trunc);
  out << altrivonrules::CatalogueText(table);
  // The flush pushes buffered text out, so a failed open and a failed write both show here.
  if (!out.flush()) {
    std::fprintf(stderr, "altrivonrules: cannot write %s\n", ini.c_str());
    return 1;
  }
  return 0;
}
