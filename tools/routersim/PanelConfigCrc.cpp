/*
 * Sorts a panel's configuration lines into one AbaConfiguration, then feeds that to a CRC register
 * in a fixed order. Take reads one line at a time; ComputeAbaConfigurationCrc starts feeding after
 * the last one, because the model and the level count can come on any line. Records in maps are
 * fed by key, so their arrival order does not matter and a repeated key replaces the earlier
 * values, level by level for per-level records. Windows and pages sit in vectors, where order and
 * repeats count.
 */
#include "tools/routersim/PanelConfigCrc.h"

#include <array>
#include <map>
#include <utility>

#include "comms/Crc16.h"
#include "tools/routersim/TextFields.h"

namespace routersim {
namespace {

// Fed for a source or destination level whose field is empty, unreadable or absent; status rows
// use 0 there.
constexpr int kInvalidLevel = 0xFFFE;

// What an ABA panel keeps of its configuration lines, by record.
struct AbaConfiguration {
  std::map<std::pair<int, int>, std::array<int, 3>> keys;  // (bank, index) -> code, argument 1, argument 2
  std::map<int, std::map<int, int>> sources, destinations, statusRows;  // number -> level -> value
  bool bSixteenLevels = false;
  int nValidLevels = 0;
  std::map<int, std::string> commands;  // number -> hexadecimal text
  std::string name, comment;
  std::map<int, std::map<int, std::array<int, 4>>> salvos;  // id -> index -> count, levels, destination, source
  int nModel = -1;
  std::map<int, int> sourceNames, destinationNames;
  std::map<int, std::string> names;
  std::vector<std::vector<int>> windows;  // kind, then its values
  std::vector<std::vector<int>> pages;    // page, attribute, count, windows
};

int HexOr(const std::vector<std::string>& f, std::size_t i, int fallback) {
  int v = 0;
  return i < f.size() && Hex(f[i], v) ? v : fallback;
}

// The eight values of a per-level record; a record split over two lines
// (16 levels) names its first level after them.
void PerLevel(const std::vector<std::string>& f, int nEmpty, AbaConfiguration& c, std::map<int, int>& levels) {
  int nFirst = 0;
  // Fields 0 and 1 are address and record, 2 to 9 the values and 10 the first level. One split
  // line is enough to make the whole configuration count 16 levels.
  if (f.size() >= 12) {
    c.bSixteenLevels = true;
    nFirst = HexOr(f, 10, 0);
  }
  for (std::size_t i = 0; i < 8 && 2 + i < f.size(); ++i) {
    const std::string& v = f[2 + i];
    // With a first level of 8, field 5 (i = 3) lands on level 11. Fields a short line lacks get no
    // entry here and are filled in when the CRC is fed.
    levels[nFirst + static_cast<int>(i)] = v.empty() ? nEmpty : HexOr(f, 2 + i, nEmpty);
  }
}

void Take(const std::string& line, AbaConfiguration& c) {
  if (line.rfind("M:", 0) != 0) return;
  const std::vector<std::string> f = Split(line.substr(2), ',');
  if (f.size() < 2 || f[1].empty()) return;
  const char kind = f[1][0];
  int n = 0;
  // The number follows the kind letter in hexadecimal: "B1A" is kind B, number 26. N and O do not
  // use the number, yet are dropped if it cannot be read.
  if (!Hex(f[1].substr(1), n)) return;
  switch (kind) {
    case 'B': c.keys[{n, HexOr(f, 2, 0)}] = {HexOr(f, 3, 0), HexOr(f, 4, 0), HexOr(f, 5, 0)}; break;
    case 'S': PerLevel(f, kInvalidLevel, c, c.sources[n]); break;
    case 'D': PerLevel(f, kInvalidLevel, c, c.destinations[n]); break;
    case 'A': PerLevel(f, 0, c, c.statusRows[n]); break;
    case 'E': c.nValidLevels = n; break;
    case 'C': c.commands[n] = f.size() > 3 ? f[3] : std::string(); break;
    case 'N': c.name = f.size() > 2 ? f[2] : std::string(); break;
    case 'O': c.comment = f.size() > 2 ? f[2] : std::string(); break;
    case 'V':
      c.salvos[n][HexOr(f, 2, 0)] = {HexOr(f, 3, 0), HexOr(f, 4, 0), HexOr(f, 5, 0), HexOr(f, 6, 0)};
      break;
    case 'M': c.nModel = n; break;
    case 'X': c.sourceNames[n] = HexOr(f, 2, 0); break;
    case 'Y': c.destinationNames[n] = HexOr(f, 2, 0); break;
    case 'P': c.names[n] = f.size() > 3 ? f[3] : std::string(); break;
    case 'W': {
      std::vector<int> w = {HexOr(f, 2, 0)};
      // The first empty field ends the list, so values after a gap are not taken.
      for (std::size_t i = 3; i < f.size() && !f[i].empty(); ++i) w.push_back(HexOr(f, i, 0));
      c.windows.push_back(w);
      break;
    }
    case 'G': {
      std::vector<int> g = {n};
      for (std::size_t i = 2; i < f.size() && !f[i].empty(); ++i) g.push_back(HexOr(f, i, 0));
      c.pages.push_back(g);
      break;
    }
    default: break;
  }
}

bool IsAbaModel(int nModel) { return (nModel >= 34 && nModel <= 39) || (nModel >= 42 && nModel <= 44); }

}  // namespace

bool ComputeAbaConfigurationCrc(const std::vector<std::string>& lines, int& crc) {
  AbaConfiguration c;
  for (const std::string& line : lines) Take(line, c);
  if (!IsAbaModel(c.nModel)) return false;
  const int nLevels = c.bSixteenLevels ? 16 : 8;
  CCrc16 r;
  auto byte = [&r](int v) { r.UpdateByte(static_cast<std::uint32_t>(v)); };
  auto word = [&r](int v) { r.UpdateShort(static_cast<std::uint32_t>(v)); };
  auto text = [&r](const std::string& s) { r.UpdateBuffer(s.data(), s.size()); };
  auto perLevel = [&](const std::map<int, std::map<int, int>>& records, int nMissing) {
    for (const auto& [number, levels] : records) {
      // A record feeds nLevels words whatever it holds: with 8 levels, values for levels 0 to 2
      // are followed by five times nMissing.
      for (int l = 0; l < nLevels; ++l) {
        auto it = levels.find(l);
        word(it == levels.end() ? nMissing : it->second);
      }
    }
  };
  // 1 keys, 2 and 3 source and destination definitions.
  for (const auto& [key, k] : c.keys) {
    byte(k[0]);
    word(k[1]);
    word(k[2]);
  }
  perLevel(c.sources, kInvalidLevel);
  perLevel(c.destinations, kInvalidLevel);
  // 4 valid levels, 5 command strings (their hexadecimal text as bytes).
  if (nLevels == 16) {
    // The width follows the level count, so a wrong count would shift all that is fed after it.
    word(c.nValidLevels);
  } else {
    byte(c.nValidLevels);
  }
  for (const auto& [number, hex] : c.commands) {
    // "0D0A4" feeds 0x0D and 0x0A; the odd last digit is left out.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
      int v = 0;
      if (Hex(hex.substr(i, 2), v)) byte(v);
    }
  }
  // 6 name, 7 comment, 8 salvos (entries of salvos that have some).
  text(c.name);
  text(c.comment);
  for (const auto& [id, entries] : c.salvos) {
    for (const auto& [index, e] : entries) {
      // The count decides whether the entry is used and is not fed itself.
      if (e[0] == 0) continue;
      byte(e[1]);
      word(e[2]);
      word(e[3]);
    }
  }
  // 9 style, 10 status rows, 11 and 12 source and destination names,
  // 13 the names.
  word(c.nModel);
  perLevel(c.statusRows, 0);
  for (const auto& [number, name] : c.sourceNames) word(name);
  for (const auto& [number, name] : c.destinationNames) word(name);
  for (const auto& [number, name] : c.names) text(name);
  // 14 windows: every kind, then what each window adds; 15 pages.
  for (const std::vector<int>& w : c.windows) byte(w[0]);
  for (const std::vector<int>& w : c.windows) {
    const int nKind = w[0] & 0xFF;
    // The window {2, 5, 0x10, 0x20} gives byte 2 in the loop above, then byte 5 and the words 0x10
    // and 0x20 here. Kind 1 stops after the first word.
    if ((nKind != 1 && nKind != 2) || w.size() < 3) continue;
    byte(w[1]);
    word(w[2]);
    if (nKind == 2 && w.size() >= 4) word(w[3]);
  }
  for (const std::vector<int>& g : c.pages) {
    word(g[0]);
    for (std::size_t i = 1; i < g.size(); ++i) byte(g[i]);
  }
  crc = static_cast<int>(r.GetValue() & 0xFFFF);
  return true;
}

}  // namespace routersim
