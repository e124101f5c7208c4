/*
 * Parses the line-based rules text into a Table, then turns that table into the catalogue text
 * and, one rule at a time, into a rules database. Parsing checks versions, ids, rule ranges and
 * size codes, so the later steps index and convert without checking again. Rules are known by
 * their position: the same index names a catalogue section, bounds a type's range and selects the
 * database to build. Order in the text matters, since a type may refer just to rules above it and
 * the list lines apply to the latest type.
 */
#include "tools/altrivonrules/AltrivonRulesTable.h"

#include <sstream>

#include "editor/model/devices/NX_RouterRulesDatabase.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSignalList.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSize.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSizeList.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixType.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"

namespace altrivonrules {
namespace {

// Takes digits alone, so a sign, a space or an empty string fails. The limit of six digits keeps
// the value at 999999 or less, clear of int overflow. After a failure value may hold a partial
// result: "12x" leaves 12.
bool Number(const std::string& text, int& value) {
  if (text.empty() || text.size() > 6) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// Splits at the first dot, so "8.20.1" fails because "20.1" is not a number. Both halves must fit
// a byte for the packing in BuildDatabase.
bool Version(const std::string& text) {
  const std::size_t dot = text.find('.');
  int a = 0, b = 0;
  return dot != std::string::npos && Number(text.substr(0, dot), a) && Number(text.substr(dot + 1), b) && a < 256 &&
         b < 256;
}

// One catalogue size with both codes set.
CNX_AltrivonAllowedMatrixSize* MakeSize(int nCode, int nLogical) {
  auto* size = new CNX_AltrivonAllowedMatrixSize;
  int in = 0, out = 0, lin = 0, lout = 0;
  CNX_MatrixSize::LookupCatalogue(nCode, in, out);
  CNX_MatrixSize::LookupCatalogue(nLogical, lin, lout);
  size->GetMatrixSize()->SetSizeCode(nCode, in, out);
  size->GetMatrixSize()->SetLogicalSizeCode(nLogical, lin, lout);
  // A rule names a size; the ports of a matrix come with the matrix.
  size->GetMatrixSize()->SetInputPortMap({}, {});
  size->GetMatrixSize()->SetOutputPortMap({}, {});
  return size;
}

}  // namespace

// Adds to the table it is given and stops at the first bad line, leaving in the table what was
// read before it.
bool ReadTable(const std::string& text, Table& table, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  auto fail = [&](const std::string& why) {
    error = std::to_string(n) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++n;
    std::istringstream words(line);
    std::string word;
    if (!(words >> word) || word[0] == '#') continue;
    std::vector<std::string> rest;
    for (std::string w; words >> w;) rest.push_back(w);
    if (word == "rule") {
      if (rest.size() != 3 || !Version(rest[0]) || !Version(rest[1]) || rest[2].find('/') != std::string::npos)
        return fail("a rule is <min> <max> <file>");
      if (table.rules.size() == 20) return fail("more than 20 rules");
      table.rules.push_back({rest[0], rest[1], rest[2]});
    } else if (word == "type") {
      Type t;
      // The prefix test runs before substr(5), which throws std::out_of_range on a word shorter
      // than five characters.
      if (rest.size() != 3 || !Number(rest[0], t.id) || t.id > 11 || t.id == 7 || rest[1].rfind("dual=", 0) != 0 ||
          !Number(rest[1].substr(5), t.dual) || rest[2].rfind("rules=", 0) != 0)
        return fail("a type is <id> dual=<0|1> rules=<first>-<last>");
      const std::string range = rest[2].substr(6);
      const std::size_t dash = range.find('-');
      if (dash == std::string::npos || !Number(range.substr(0, dash), t.firstRule) ||
          !Number(range.substr(dash + 1), t.lastRule) || t.firstRule > t.lastRule ||
          t.lastRule >= static_cast<int>(table.rules.size()))
        return fail("rules=<first>-<last> must name rules above it");
      table.types.push_back(t);
    } else if (word == "signals" || word == "sizes" || word == "logical" || word == "stereo") {
      if (table.types.empty()) return fail(word + " before any type");
      Type& t = table.types.back();
      std::vector<int>& list = word == "signals" ? t.signals
                               : word == "sizes" ? t.sizes
                               : word == "logical" ? t.logical
                                                   : t.stereo;
      for (const std::string& w : rest) {
        int v = 0, a = 0, b = 0;
        if (!Number(w, v)) return fail("not a number: " + w);
        if (word == "signals" ? v > 50 : !CNX_MatrixSize::LookupCatalogue(v, a, b))
          return fail("no such " + std::string(word == "signals" ? "signal type: " : "size code: ") + w);
        list.push_back(v);
      }
      // Repeated lines add to the same type, so 12 signals on one line and 9 on the next make 21
      // and fail.
      if (t.signals.size() > 20) return fail("more than 20 signal types");
    } else {
      return fail("unknown word " + word);
    }
  }
  // Here n is the number of the last line, so an empty text reports "0: no rule".
  if (table.rules.empty()) return fail("no rule");
  return true;
}

std::string CatalogueText(const Table& table) {
  std::string out;
  for (size_t i = 0; i < table.rules.size(); ++i) {
    const Rule& r = table.rules[i];
    out += "[Rule" + std::to_string(i) + "]\n";
    out += "MinFirmwareVersion=" + r.min + "\n";
    out += "MaxFirmwareVersion=" + r.max + "\n";
    out += "RulesObjectID=0\n";
    out += "RulesDatabaseFilename=" + r.file + "\n\n";
  }
  return out;
}

std::unique_ptr<CNX_RouterRulesDatabase> BuildDatabase(const Table& table, size_t nRule) {
  auto db = std::make_unique<CNX_RouterRulesDatabase>();
  // Packs major and minor into one number: "8.20" gives 8 << 8 | 20 = 2068 (0x0814). std::stoi
  // does not throw on versions that ReadTable accepted.
  auto word = [](const std::string& v) {
    const std::size_t dot = v.find('.');
    return std::stoi(v.substr(0, dot)) << 8 | std::stoi(v.substr(dot + 1));
  };
  db->GetFirmwareRange().SetMinVersion(word(table.rules[nRule].min));
  db->GetFirmwareRange().SetMaxVersion(word(table.rules[nRule].max));
  for (const Type& t : table.types) {
    // Both ends belong to the range: rules=0-2 puts the type in databases 0, 1 and 2.
    if (static_cast<int>(nRule) < t.firstRule || static_cast<int>(nRule) > t.lastRule) continue;
    auto* type = new CNX_AltrivonAllowedMatrixType;
    type->SetTypeID(t.id);
    type->SetOutputMonitorAllowed(t.dual);
    for (int s : t.signals) type->GetSignalList()->AddSignal(s);
    for (int code : t.sizes) {
      CNX_AltrivonAllowedMatrixSize* size = MakeSize(code, code);
      for (int s : t.stereo)
        if (s == code) size->SetDualOutputAllowed(1);
      int in = 0, out = 0;
      CNX_MatrixSize::LookupCatalogue(code, in, out);
      for (int l : t.logical) {
        int lin = 0, lout = 0;
        CNX_MatrixSize::LookupCatalogue(l, lin, lout);
        // A logical size is added just where both dimensions fit: a 32x16 size takes 16x16 but not
        // 16x32.
        if (lin <= in && lout <= out) size->GetStuffedSizes()->AddSize(MakeSize(l, l));
      }
      type->GetSizeList()->AddSize(size);
    }
    db->AddEntry(type);
  }
  return db;
}

}  // namespace altrivonrules
