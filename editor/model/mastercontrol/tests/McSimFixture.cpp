/*
 * Runs the simulator process for the transfer tests and turns its output into values they can
 * compare. Start passes the settings on as JSON text, and on failure prints what the simulator
 * wrote to its error output. Packets parses the log anew at every call and Codes filters that
 * result, so a test may poll either one while packets still come in. Connections counts lines of
 * the error output instead.
 */
#include "editor/model/mastercontrol/tests/McSimFixture.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace mctest {

bool McSim::Start(const std::string& frame, const std::string& panel) {
  // The simulator lies beside the test programs, also when a live test has
  // pointed the program folder at the engine's.
  const char* pszProgram = std::getenv("VT_PROGRAM_DIR");
  // The value is copied because the pointer from getenv may no longer be valid after unsetenv.
  // Later the pointer only tells whether the variable was set.
  const std::string program = pszProgram ? pszProgram : "";
  unsetenv("VT_PROGRAM_DIR");
  const bool bStarted = m_server.Start("mcsim", "\"frame\": " + frame + ", \"panel\": " + panel);
  if (pszProgram) setenv("VT_PROGRAM_DIR", program.c_str(), 1);
  if (bStarted) return true;
  std::fprintf(stderr, "mcsim did not start: %s\n",
               devicecomm_test::ReadFile(m_server.Folder() + "/stderr.txt").c_str());
  return false;
}

std::vector<Packet> McSim::Packets() const {
  std::vector<Packet> out;
  std::istringstream in(m_server.LogText());
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    Packet p;
    std::string letter;
    fields >> letter >> p.code;
    // The rest of the line still begins with the separating blank, which is cut off. A packet
    // without data leaves the text empty.
    std::getline(fields, p.hex);
    if (!p.hex.empty() && p.hex[0] == ' ') p.hex.erase(0, 1);
    p.letter = letter.empty() ? 0 : letter[0];
    out.push_back(p);
  }
  return out;
}

int McSim::Connections() const {
  std::istringstream in(devicecomm_test::ReadFile(m_server.Folder() + "/stderr.txt"));
  std::string line;
  int n = 0;
  while (std::getline(in, line)) n += line == "connection" ? 1 : 0;
  return n;
}

std::vector<int> McSim::Codes(char letter) const {
  std::vector<int> out;
  for (const Packet& p : Packets())
    if (p.letter == letter) out.push_back(p.code);
  return out;
}

}  // namespace mctest
