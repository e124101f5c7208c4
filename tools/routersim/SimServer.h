// The simulator's wire side: a loopback TCP listener and/or the master side
// of a pseudo-terminal (optionally answering as a Hayes modem first), the
// log of every received line with its framing, and the fault injection
// driven by commands on standard input.
//
// Standard output: "PORT <n>" and/or "PTY <path>", then "READY"; after that
// one "OK <command>" or "ERR <reason>" line per control command, so a test
// knows a fault is in force before it goes on.
//
// Control commands (standard input, one a line):
//   silence on|off         ignore every line (logged, not answered)
//   silence from <pattern> fall silent from the first line whose command
//                          matches the pattern ('*' any run, ScriptTable.h),
//                          that line included, as a router that stops
//                          answering half-way through a download
//   outage from <pattern> at the first line whose command matches the
//                          pattern, close the listener and every TCP
//                          connection (that line unanswered), as a router
//                          that goes away; "listen on" brings it back
//   delay <ms>             hold every reply back this long (real time)
//   drop                   close every TCP connection (the listener stays)
//   listen off|on          close the listener (connects are refused) or
//                          open it again on the same port
//   corrupt                the next reply carries a wrong checksum
//   send <text>            an unsolicited line to every connection
//   sendraw <escaped>      raw bytes to every connection (\r \n \\ \xNN)
//   signal <l> <s> <v>     set signal presence and report it
//   script <rule>          add a scripted rule ("pattern => reply")
//   device <id> key=value ...
//   device+ <id> key=value ...
//   slot <s> ... | caret <a> <b>
//   mparam|mreg|mmatrix|mcomp <F> ...
//                          an entry of the device table (DeviceTable.h,
//                          MorvessaFrames.h)
//   store <id> <fault> [code]
//                          a fault of the device file store (FileStore.h)
//   panel <id> dump | panel <id> ack <value>
//                          the panel bus (PanelBus.h)
//   busy <n>               the next n dials answer BUSY
//   noanswer <n>           the next n dials get no answer at all
//   carrier                drop the modem's carrier (NO CARRIER)
//   hold lock|protect <l> <d> <owner> on|off
//                          sets or lifts a hold at the router without
//                          reporting it (another control point's doing
//                          while nobody listened)
//   swallow <d>|off        takes into destination d get no answer at all
//   sync                   nothing; its answer comes once everything handled
//                          before it is in the log
//   quit                   end (end of input does the same)
//
// Connections are served in turns: a few lines of each a round, and the
// commands of one that does not read its replies wait until it does, so a
// peer that floods queries cannot starve the others; its queue is bounded
// and a connection whose broadcasts pile up past the hard cap is closed.
//
// Log file lines, fields separated by tabs:
//   RX <conn> prefix=<0|1> check=<none|sum|crc> cr=<0|1> <verdict> <escaped bytes>
//   TX <conn> <escaped bytes>
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tools/routersim/RouterModel.h"

namespace routersim {

struct SimOptions {
  int tcpPort = -1;      // -1: no listener; 0: any free port
  bool pty = false;
  bool modem = false;    // the pty answers as a modem until CONNECT
  std::string logPath;
  std::string scriptPath;
  std::string devicesPath;
  std::string filesPath;  // the device file store's folder
  std::string salvosPath;  // the salvo file the router fires salvo events from
  bool logTimes = false;  // received lines carry the program time they came
  int levels = 16;
  int destinations = 16383;
};

// The simulator's event loop and connections.
class CSimServer {
 public:
  explicit CSimServer(const SimOptions& options);
  ~CSimServer();

  // Opens the listener and the pty and prints where they are.
  bool Start(std::string& error);
  // Serves until "quit" or the end of standard input; the exit code.
  int Run();

 private:
  struct Conn {
    int id = 0;
    int fd = -1;
    bool pty = false;
    bool modem = false;
    bool dataMode = true;
    bool discarding = false;
    std::string in;       // read, not yet looked at
    std::string partial;  // the line being gathered
    std::string out;
    std::size_t delayed = 0;  // bytes of its own replies held back by "delay"
    int watched = -1;         // the events the poll set has for it; -1: not in it
    std::uint32_t revents = 0;  // what the last wait found
  };
  struct Delayed {
    std::uint64_t due;
    int connId;
    bool broadcast;
    std::string bytes;
  };

  void Accept();
  bool Listen(int port, std::string& error);
  void ReadConn(Conn& c);
  // Handles what c sent, a round's share (everything when `all`).
  void Serve(Conn& c, bool all);
  // Replies waiting for c: while they pass the soft cap, its commands wait.
  std::size_t Backlog(const Conn& c) const { return c.out.size() + c.delayed; }
  bool Ready(const Conn& c) const;
  void HandleLine(Conn& c, const std::string& raw);
  void HandleModemCommand(Conn& c, const std::string& line);
  void ModemSay(Conn& c, const char* word);
  void Emit(Conn& c, const Reply& reply);
  void Broadcast(const std::string& bytes);
  void Queue(Conn* c, bool broadcast, const std::string& bytes);
  // A reply of c's that goes out after realMs.
  void QueueLater(Conn& c, const std::string& bytes, std::uint64_t realMs);
  void Deliver(int connId, bool broadcast, const std::string& bytes);
  void Append(Conn& c, const std::string& bytes);
  void Flush(Conn& c);
  // Every connection's waiting replies to the wire, then the log to disk.
  void FlushAll();
  void CloseConn(Conn& c);
  void ReadControl();
  void Control(const std::string& line);
  void Say(const std::string& text);
  void LogLine(const std::string& text);
  Conn* FindConn(int id);

  SimOptions m_options;
  CRouterModel m_model;
  int m_listenFd = -1;
  bool m_listenWatched = false;  // the listener is in the poll set
  int m_epoll = -1;
  int m_port = 0;
  int m_ptySlave = -1;
  std::vector<std::unique_ptr<Conn>> m_conns;
  std::vector<Delayed> m_delayed;
  std::size_t m_delayedBytes = 0;
  std::string m_control;
  std::FILE* m_log = nullptr;
  int m_nextId = 1;
  bool m_quit = false;

  // Faults in force.
  bool m_silent = false;
  // "silence from": the pattern of the line from which it falls silent.
  std::string m_silenceFrom;
  // "outage from": the pattern of the line at which the router goes away.
  std::string m_outageFrom;
  int m_delayMs = 0;
  bool m_corruptNext = false;
  int m_busy = 0;
  int m_noAnswer = 0;
  int m_swallowDst = -1;
};

}  // namespace routersim
