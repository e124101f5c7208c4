/*
 * Parses an ini file line by line into maps keyed by lower-case names, so that lookups ignore case
 * while the entries keep the written spelling. Load builds a snapshot that Find and Flat then
 * read; a later change to the file needs a new Load. WriteTextFile stands apart and replaces a
 * file's text.
 */
#include "wizard/tests/IniSnapshot.h"

#include <cctype>
#include <fstream>

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

}  // namespace

IniSnapshot IniSnapshot::Load(const std::string& path) {
  IniSnapshot snap;
  std::ifstream in(path, std::ios::binary);
  if (!in) return snap;
  snap.ok = true;
  std::string line;
  // Points into snap.sections; std::map does not move its nodes, so the pointer survives later
  // insertions.
  Section* current = nullptr;
  while (std::getline(in, line)) {
    std::string t = Trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '#') continue;
    if (t[0] == '[') {
      size_t close = t.find(']');
      // A header without its ']' takes the rest of the line as the name.
      std::string name = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      // A repeated header goes on filling the first section of that name.
      auto [it, inserted] = snap.sections.try_emplace(Lower(name));
      if (inserted) it->second.name = name;
      current = &it->second;
      continue;
    }
    size_t eq = t.find('=');
    if (!current || eq == std::string::npos) continue;
    std::string name = Trim(t.substr(0, eq));
    std::string value = Trim(t.substr(eq + 1));
    // try_emplace keeps the first of two equal keys; later ones are dropped.
    current->keys.try_emplace(Lower(name), Key{name, value});
  }
  return snap;
}

const IniSnapshot::Key* IniSnapshot::Find(const std::string& section, const std::string& key) const {
  auto s = sections.find(Lower(section));
  if (s == sections.end()) return nullptr;
  auto k = s->second.keys.find(Lower(key));
  return k == s->second.keys.end() ? nullptr : &k->second;
}

std::map<std::string, std::string> IniSnapshot::Flat() const {
  std::map<std::string, std::string> flat;
  for (const auto& [sname, section] : sections)
    for (const auto& [kname, key] : section.keys) flat[sname + "/" + kname] = key.value;
  return flat;
}

void WriteTextFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}
