// The simulated router's state and its answers: a crosspoint matrix per
// level, a lock and a protect per (level, destination) with their owners,
// signal presence per (level, source), the scripted device commands, the
// device table and the device file store.
// No I/O here; the server feeds it command bodies and sends what it returns.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/routersim/DeviceTable.h"
#include "tools/routersim/FileStore.h"
#include "tools/routersim/PanelBus.h"
#include "tools/routersim/ScriptTable.h"

namespace routersim {

// One line the router answers, to the asker only or to every connection.
struct Reply {
  std::string text;
  bool broadcast = false;
  // Program milliseconds the reply waits before it goes out (0: at once).
  int delayMs = 0;
};

// The router behind the wire.
class CRouterModel {
 public:
  CRouterModel(int levels, int destinations);

  // Handles one command (framing already removed). Returns what the router
  // says; `verdict` tells the log what happened.
  std::vector<Reply> Handle(const std::string& body, std::string& verdict);

  // Signal presence of a source; returns the report to broadcast.
  Reply SetSignal(int level, int src, int value);

  CScriptTable& Script() { return m_script; }
  CDeviceTable& Devices() { return m_devices; }
  CFileStore& Files() { return m_files; }
  CPanelBus& Panels() { return m_panels; }
  // Makes the folders the device table's Morvessa frames keep in the file
  // store (nothing without a store).
  void PrepareDeviceFolders();
  // The salvo file the router's salvos come from (empty: it holds none).
  void SetSalvoFile(const std::string& path) { m_salvoFile = path; }
  int Source(int level, int dst) const { return m_matrix[Index(level, dst)]; }

 private:
  struct Hold {
    int owner = 0xFFFF;
    bool on = false;
  };
  std::size_t Index(int level, int dst) const {
    return static_cast<std::size_t>(level) * static_cast<std::size_t>(m_dests) + static_cast<std::size_t>(dst);
  }
  void Take(std::uint16_t mask, int dst, int src, int requester, std::vector<Reply>& out, std::string& verdict);
  // A salvo event: the salvo's crosspoints, each made as a take of a router
  // that holds the salvo itself (no control point: locks and protects hold).
  void FireSalvo(int number, std::vector<Reply>& out, std::string& verdict);
  void ApplyHold(char kind, int level, int dst, int owner, bool on, std::vector<Reply>& out, std::string& verdict);

  int m_levels;
  int m_dests;
  std::vector<std::uint16_t> m_matrix;
  std::vector<Hold> m_locks;
  std::vector<Hold> m_protects;
  std::map<std::pair<int, int>, int> m_signals;
  CScriptTable m_script;
  CDeviceTable m_devices;
  CFileStore m_files;
  CPanelBus m_panels;
  std::string m_salvoFile;
};

}  // namespace routersim
