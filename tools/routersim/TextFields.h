// The simulator's small readers and writers of command fields.
#pragma once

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

// A hexadecimal field of at most eight digits.
inline bool Hex(const std::string& text, int& value) {
  if (text.empty() || text.size() > 8) return false;
  char* end = nullptr;
  const unsigned long v = std::strtoul(text.c_str(), &end, 16);
  if (*end) return false;
  value = static_cast<int>(v);
  return true;
}

// "%X".
inline std::string X(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(v));
  return buf;
}

}  // namespace routersim
