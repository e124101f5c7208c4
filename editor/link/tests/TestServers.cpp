/*
 * Runs a server program as a child process for a test. Start writes a JSON configuration into a
 * fresh folder, launches the program with it and learns the port from the child's redirected
 * output; the log in that folder is read back later. FtpServer adds a root folder and a user, then
 * takes the same path.
 */
#include "editor/link/tests/TestServers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/core/Json.h"
#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "platform/testing/TestEnv.h"
#include "platform/win/MessageLoop.h"

namespace devicecomm_test {

TestServer::TestServer() = default;

TestServer::~TestServer() { Stop(); }

// A second Start first ends the earlier server. After a failed one the process object stays until
// Stop or the destructor.
bool TestServer::Start(const char* program, const std::string& members, const std::string& address, int port) {
  Stop();
  m_dir = testenv::MakeTempDir(program);
  const std::string config = m_dir + "/config.json";
  const std::string portFile = m_dir + "/port.txt";
  WriteFile(config, "{\"address\": " + JsonString(address) + ", \"port\": " + std::to_string(port) +
                        ", \"log\": " + JsonString(m_dir + "/server.log") +
                        (members.empty() ? "" : ", " + members) + "}");
  m_process = std::make_unique<CProcess>();
  ProcessStartOptions options;
  options.stdoutPath = portFile.c_str();
  options.stderrPath = (m_dir + "/stderr.txt").c_str();
  const std::string path = std::string(GetProgramDir().GetString()) + "/" + program;
  if (!m_process->Start({CString(path.c_str()), CString(config.c_str())}, options)) return false;
  // The port is the first line the server prints. Python needs a moment.
  for (int i = 0; i < 1000; ++i) {
    std::string text = ReadFile(portFile);
    // Waiting for the line end avoids taking half a number, such as 51 of 5123. The loop sleeps 10
    // ms a round, about ten seconds in all, and gives up early if the process dies.
    if (text.find('\n') != std::string::npos) {
      m_port = std::atoi(text.c_str());
      return m_port > 0;
    }
    if (!m_process->IsAlive()) return false;
    ::usleep(10000);
  }
  return false;
}

// Also fine when nothing runs. The folder is kept, so LogText still works afterwards.
void TestServer::Stop() {
  if (m_process) m_process->KillAndWait();
  m_process.reset();
  m_port = 0;
}

std::string TestServer::LogText() const { return ReadFile(m_dir + "/server.log"); }

bool FtpServer::Start(const std::string& extra, const std::string& address, int port) {
  m_root = testenv::MakeTempDir("ftproot");
  ::mkdir((m_root + "/devfs:").c_str(), 0755);
  std::string members = "\"root\": " + JsonString(m_root) + ", \"user\": \"dev\", \"password\": \"secret\"";
  if (!extra.empty()) members += ", " + extra;
  return TestServer::Start("ftpserver", members, address, port);
}

}  // namespace devicecomm_test
