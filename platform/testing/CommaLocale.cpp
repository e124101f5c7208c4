#include "platform/testing/CommaLocale.h"

#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/testing/TestEnv.h"

namespace testenv {

namespace {

// The folder holding the compiled locale, or empty when it cannot be made.
const std::string& LocaleFolder() {
  static const std::string folder = [] {
    std::string dir = MakeTempDir("locale");
    const std::string out = dir + "/" + CommaLocale::Name();
    const pid_t pid = fork();
    if (pid == 0) {
      // localedef says "warnings" in status 1 for a few harmless omissions.
      execlp("localedef", "localedef", "-i", "de_DE", "-f", "UTF-8", out.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) > 1) return std::string();
    return dir;
  }();
  return folder;
}

}  // namespace

CommaLocale::CommaLocale() {
  const char* now = std::setlocale(LC_ALL, nullptr);
  m_previous = now ? now : "C";
  const std::string& folder = LocaleFolder();
  if (folder.empty()) return;
  setenv("LOCPATH", folder.c_str(), 1);
  m_active = std::setlocale(LC_ALL, Name()) != nullptr;
  if (!m_active) unsetenv("LOCPATH");
}

CommaLocale::~CommaLocale() {
  std::setlocale(LC_ALL, m_previous.c_str());
  if (m_active) unsetenv("LOCPATH");
}

}  // namespace testenv
