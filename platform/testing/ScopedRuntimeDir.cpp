#include "platform/testing/ScopedRuntimeDir.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/testing/TestEnv.h"

namespace testenv {

ScopedRuntimeDir::ScopedRuntimeDir() : m_path(MakeTempDir("runtime")) {
  chmod(m_path.c_str(), 0700);
  const char* previous = std::getenv("XDG_RUNTIME_DIR");
  m_previous = previous ? previous : "";
  setenv("XDG_RUNTIME_DIR", m_path.c_str(), 1);
}

ScopedRuntimeDir::~ScopedRuntimeDir() {
  if (m_previous.empty())
    unsetenv("XDG_RUNTIME_DIR");
  else
    setenv("XDG_RUNTIME_DIR", m_previous.c_str(), 1);
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
}

}  // namespace testenv
