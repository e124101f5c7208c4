// A runtime folder of a test's own.
#pragma once

#include <string>

namespace testenv {

// Points the user's runtime folder ($XDG_RUNTIME_DIR, where each program
// keeps its private temporary folder) at a fresh folder below the test
// program's own while it lives, then back at the one before.
class ScopedRuntimeDir {
 public:
  ScopedRuntimeDir();
  ~ScopedRuntimeDir();
  ScopedRuntimeDir(const ScopedRuntimeDir&) = delete;
  ScopedRuntimeDir& operator=(const ScopedRuntimeDir&) = delete;
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
  std::string m_previous;
};

}  // namespace testenv
