// What the gateway documents' tests share: small files written into fresh
// folders, the shipped documents and golden files, and the program folder
// in which the writer and reader look for the time-zone list.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"

namespace pindral_test {

inline std::string Shipped(const std::string& name) { return std::string(PINDRAL_RESOURCES) + "/" + name; }
inline std::string Golden(const std::string& name) { return std::string(PINDRAL_TEST_DATA) + "/" + name; }

// The file's bytes equal those of the golden file.
inline ::testing::AssertionResult SameAsGolden(const std::string& text, const std::string& name) {
  const std::string golden = testenv::ReadFile(Golden(name));
  if (text == golden) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << name << " differs; written:\n" << text;
}

// A file of that name and text in a fresh folder; its path.
inline std::string WriteTemp(const std::string& name, const std::string& text) {
  const std::string path = testenv::MakeTempDir("pindral") + "/" + name;
  testenv::WriteFile(path, text);
  return path;
}

// While it lives, the program folder (and the install share folder) is a
// fresh folder holding the given time-zone list, or none when the text is
// empty; the previous folders come back after.
class ProgramFolderScope {
 public:
  explicit ProgramFolderScope(const std::string& timeZones) {
    Keep("VT_PROGRAM_DIR", m_program);
    Keep("VT_SHARE_DIR", m_share);
    m_folder = testenv::MakeTempDir("program");
    if (!timeZones.empty()) testenv::WriteFile(m_folder + "/TimeZoneInformation.xml", timeZones);
    setenv("VT_PROGRAM_DIR", m_folder.c_str(), 1);
    setenv("VT_SHARE_DIR", m_folder.c_str(), 1);
  }
  ~ProgramFolderScope() {
    Restore("VT_PROGRAM_DIR", m_program);
    Restore("VT_SHARE_DIR", m_share);
  }
  ProgramFolderScope(const ProgramFolderScope&) = delete;
  ProgramFolderScope& operator=(const ProgramFolderScope&) = delete;
  const std::string& Folder() const { return m_folder; }

 private:
  struct Saved {
    bool set = false;
    std::string value;
  };
  static void Keep(const char* name, Saved& saved) {
    const char* v = std::getenv(name);
    saved.set = v != nullptr;
    saved.value = v ? v : "";
  }
  static void Restore(const char* name, const Saved& saved) {
    if (saved.set)
      setenv(name, saved.value.c_str(), 1);
    else
      unsetenv(name);
  }
  Saved m_program, m_share;
  std::string m_folder;
};

// The shipped time-zone list as the program folder's.
inline std::string ShippedTimeZones() { return testenv::ReadFile(Shipped("TimeZoneInformation.xml")); }

}  // namespace pindral_test
