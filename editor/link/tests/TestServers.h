// The test servers of the device transfers: the FTP server (tools/ftpserver)
// and the fake device shell (tools/telnetsim), started on loopback with a
// configuration the test writes, and killed and reaped when the object goes.
#pragma once

#include <memory>
#include <string>

#include "platform/testing/TestFiles.h"

class CProcess;

namespace devicecomm_test {

// One server process. The configuration is a JSON object's members without
// the braces; address and log are filled in.
class TestServer {
 public:
  TestServer();
  ~TestServer();
  // program: "ftpserver" or "telnetsim" (beside the test programs); the
  // loopback address and port to listen on (0: any free one).
  bool Start(const char* program, const std::string& members, const std::string& address = "127.0.0.1",
             int port = 0);
  void Stop();
  int Port() const { return m_port; }
  // Everything the server logged (commands or received bytes).
  std::string LogText() const;
  const std::string& Folder() const { return m_dir; }

 private:
  std::unique_ptr<CProcess> m_process;
  std::string m_dir;
  int m_port = 0;
};

// An FTP server with one user ("dev"/"secret") whose root is a fresh folder
// holding "devfs:"; extra members are added to the configuration. Servers
// on different addresses of 127.0.0.0/8 may share one port.
class FtpServer : public TestServer {
 public:
  bool Start(const std::string& extra = "", const std::string& address = "127.0.0.1", int port = 0);
  const std::string& Root() const { return m_root; }
  std::string Commands() const { return LogText(); }

 private:
  std::string m_root;
};

// Writes and reads whole files.
using testenv::ReadFile;
using testenv::WriteFile;

}  // namespace devicecomm_test
