// What a test names in the environment while it lives: a variable's value,
// and folders of the test's own (the runtime folder, the shared temporary
// folder).
#pragma once

#include <string>

namespace testenv {

// Sets an environment variable while it lives, then puts back what it was
// (or unsets it).
class ScopedEnv {
 public:
  ScopedEnv(const char* variable, const std::string& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string m_variable;
  bool m_had = false;
  std::string m_previous;
};

// Points an environment variable at a fresh folder (mode 0700) below the
// test program's own while it lives, then back at what it named before.
class ScopedEnvFolder {
 public:
  ScopedEnvFolder(const char* variable, const char* hint);
  ~ScopedEnvFolder();
  ScopedEnvFolder(const ScopedEnvFolder&) = delete;
  ScopedEnvFolder& operator=(const ScopedEnvFolder&) = delete;
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
  ScopedEnv m_env;
};

// The user's runtime folder ($XDG_RUNTIME_DIR, where each program keeps its
// private temporary folder).
class ScopedRuntimeDir : public ScopedEnvFolder {
 public:
  ScopedRuntimeDir() : ScopedEnvFolder("XDG_RUNTIME_DIR", "runtime") {}
};

// The temporary folder that every program of the user shares ($TMPDIR).
class ScopedSharedTempDir : public ScopedEnvFolder {
 public:
  ScopedSharedTempDir() : ScopedEnvFolder("TMPDIR", "shared-tmp") {}
};

}  // namespace testenv
