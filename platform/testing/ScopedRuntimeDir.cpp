/*
 * Saves an environment variable on construction and restores it on destruction; the folder variant
 * also creates and deletes the directory it names.
 */
#include "platform/testing/ScopedRuntimeDir.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/testing/TestEnv.h"

namespace testenv {

ScopedEnv::ScopedEnv(const char* variable, const std::string& value) : m_variable(variable) {
  // A variable set to an empty string counts as present.
  if (const char* previous = std::getenv(variable)) {
    m_had = true;
    m_previous = previous;
  }
  setenv(variable, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
  if (m_had)
    setenv(m_variable.c_str(), m_previous.c_str(), 1);
  else
    unsetenv(m_variable.c_str());
}

ScopedEnvFolder::ScopedEnvFolder(const char* variable, const char* hint)
    : m_path(MakeTempDir(hint)), m_env(variable, m_path) {
  chmod(m_path.c_str(), 0700);
}

// The body runs before m_env is destroyed, so the variable still names the folder during removal.
ScopedEnvFolder::~ScopedEnvFolder() {
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
}

}  // namespace testenv
