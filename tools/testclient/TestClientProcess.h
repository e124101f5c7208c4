// CTestClientProcess: drives one "engine_testclient" program from a test.
// The test writes one command line to the child's standard input and reads
// one answer line from its standard output; every read has a time-out, and
// the destructor kills and reaps the child, so no test can hang on it.
#pragma once

#include <string>
#include <vector>

class CTestClientProcess {
 public:
  CTestClientProcess() = default;
  ~CTestClientProcess();
  CTestClientProcess(const CTestClientProcess&) = delete;
  CTestClientProcess& operator=(const CTestClientProcess&) = delete;

  // The program beside the running test (or VT_TESTCLIENT_PATH).
  static std::string DefaultProgram();

  // Starts the program; extraEnv entries are "NAME=value".
  bool Start(const std::vector<std::string>& extraEnv = {}, const std::string& program = {});

  // Sends one command and waits up to timeoutMs real milliseconds for its
  // answer line. False when the child died or did not answer.
  bool Command(const std::string& line, std::string* answer, int timeoutMs = 30000);
  // Sends a command without waiting; ReadAnswer collects its answer later.
  bool Send(const std::string& line);
  bool ReadAnswer(std::string* answer, int timeoutMs = 30000) { return ReadLine(answer, timeoutMs); }
  // The answer, or "<no answer>".
  std::string Call(const std::string& line, int timeoutMs = 30000);
  // The answer read as an integer (INT32_MIN when there was none).
  int CallInt(const std::string& line, int timeoutMs = 30000);

  int Pid() const { return m_pid; }
  bool IsRunning();
  // SIGKILL, then reaps.
  void Kill();
  // Waits for the child to end by itself; true when it did.
  bool WaitExit(int timeoutMs);

 private:
  bool ReadLine(std::string* line, int timeoutMs);

  int m_pid = -1;
  int m_in = -1;   // the child's standard input
  int m_out = -1;  // the child's standard output
  std::string m_buffer;
};
