// The readable table of the Altrivon rules (AltrivonRules.txt) and the
// files made from it: the catalogue text and one rules database per rule.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CNX_RouterRulesDatabase;

namespace altrivonrules {

struct Rule {
  std::string min, max, file;
};
struct Type {
  int id = 0;
  int dual = 0;
  int firstRule = 0, lastRule = 0;
  std::vector<int> signals, sizes, logical, stereo;
};
struct Table {
  std::vector<Rule> rules;
  std::vector<Type> types;
};

// Reads the table; false with "<line>: <reason>" in error.
bool ReadTable(const std::string& text, Table& table, std::string& error);
// The catalogue "rulefact.ini".
std::string CatalogueText(const Table& table);
// The rules database of the rule: its range and the types it holds.
std::unique_ptr<CNX_RouterRulesDatabase> BuildDatabase(const Table& table, size_t nRule);

}  // namespace altrivonrules
