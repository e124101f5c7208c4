// The simulator's small readers and writers of command fields.
#pragma once

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace routersim {

// The fields between separators (empty ones kept).
inline std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

// A hexadecimal field of one to eight digits and nothing else (no sign,
// blank or "0x", which a device does not read).
inline bool Hex(const std::string& text, int& value) {
  if (text.empty() || text.size() > 8) return false;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  value = static_cast<int>(std::strtoul(text.c_str(), nullptr, 16));
  return true;
}

// "%X".
inline std::string X(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(v));
  return buf;
}

// A reply as a device of the "malformed" fault sends it: "Z!" in place of
// its last non-empty field.
inline std::string Malformed(std::string line) {
  std::size_t end = line.size();
  while (end > 0 && line[end - 1] == ',') --end;
  std::size_t start = line.rfind(',', end ? end - 1 : 0);
  start = start == std::string::npos ? 0 : start + 1;
  line.replace(start, end - start, "Z!");
  return line;
}

}  // namespace routersim
