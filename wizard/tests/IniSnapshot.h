// An ini file taken apart independently of the profile calls, so that tests
// compare what a writer put into the file key by key, not byte by byte.
#pragma once

#include <map>
#include <string>

// Section and key names are kept as written; lookups ignore case.
struct IniSnapshot {
  struct Key {
    std::string name;
    std::string value;
  };
  struct Section {
    std::string name;
    std::map<std::string, Key> keys;  // by lower-case name
  };
  std::map<std::string, Section> sections;  // by lower-case name
  bool ok = false;                           // the file could be read

  static IniSnapshot Load(const std::string& path);
  // nullptr when the key is missing.
  const Key* Find(const std::string& section, const std::string& key) const;
  // Every key as "section/key" -> value, names in lower case.
  std::map<std::string, std::string> Flat() const;
};

// Writes a file's whole text.
void WriteTextFile(const std::string& path, const std::string& text);
