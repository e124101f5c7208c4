// The simulated master-control frame and panel (tools/mcsim) for the
// transfer tests: started on loopback with the frame and panel settings a
// test gives, its log read back as packets.
#pragma once

#include <string>
#include <vector>

#include "editor/link/tests/TestServers.h"
#include "platform/core/WinTypes.h"

namespace mctest {

// One logged packet: its letter, its code (or panel item) and its record
// bytes in hexadecimal.
struct Packet {
  char letter = 0;
  int code = 0;
  std::string hex;
};

class McSim {
 public:
  // frame, panel: JSON objects (may be empty).
  bool Start(const std::string& frame = "{}", const std::string& panel = "{}");
  int Port() const { return m_server.Port(); }
  std::vector<Packet> Packets() const;
  // The codes of the packets of a letter, in order.
  std::vector<int> Codes(char letter) const;
  std::string LogText() const { return m_server.LogText(); }
  // The connections the simulator took.
  int Connections() const;

 private:
  devicecomm_test::TestServer m_server;
};

// 127.0.0.1, first octet in the lowest byte.
constexpr DWORD kLoopback = 0x0100007F;

}  // namespace mctest
