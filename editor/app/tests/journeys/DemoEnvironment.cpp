#include "editor/app/tests/journeys/DemoEnvironment.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>

#include "platform/core/Json.h"
#include "platform/core/Process.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"
#include "tools/routersvc/testing/RouterServiceProcess.h"

namespace journeys {

namespace {

bool MakeDirs(const std::string& path) {
  for (size_t at = 1;; ++at) {
    at = path.find('/', at);
    const std::string part = path.substr(0, at);
    if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    if (at == std::string::npos) return true;
  }
}

// A device's FTP server: its name, the folder of the file store that is its
// root, and its loopback address (tools/demodb/README.md).
struct DeviceServer {
  const char* name;
  const char* store;
  const char* address;
};
constexpr DeviceServer kDeviceServers[] = {
    {"stravel6", "6", "127.0.0.3"}, {"morvessa5", "5", "127.0.0.2"}, {"deviceD", "D", "127.0.0.4"},
    {"deviceE", "E", "127.0.0.5"},  {"device1F", "1F", "127.0.0.7"}, {"device1E", "1E", "127.0.0.8"},
    {"device7", "7", "127.0.0.9"},  {"device2C", "2C", "127.0.0.10"},
};
// The command shells (tools/telnetsim) of the panels whose firmware
// upgrade the demo runs, "VPX-32x32 IDE" and "Studio ABA", each on its
// panel's address.
constexpr DeviceServer kPanelShells[] = {{"device1F", "1F", "127.0.0.7"}, {"device1E", "1E", "127.0.0.8"}};

}  // namespace

DemoEnvironment::DemoEnvironment() : m_bin(JOURNEY_BIN_DIR) {}

DemoEnvironment::~DemoEnvironment() { Stop(); }

bool DemoEnvironment::Start(std::string& error) {
  // A folder named "demo", as the user's demo folder of scripts/demo is
  // (the database "demo.da4" sits in ".../demo/").
  m_folder = testenv::MakeTempDir("site") + "/demo";
  if (!MakeDirs(m_folder)) {
    error = "cannot make " + m_folder;
    return false;
  }
  // The demo folder stands in for the programs' folder, as in scripts/demo.
  setenv("VT_PROGRAM_DIR", m_folder.c_str(), 1);
  if (!LinkProgramFiles(error)) return false;
  std::string listing;
  const std::string table = m_folder + "/routersim-devices.txt";
  if (!RunDemodb({"--simulator-devices", table}, listing, error)) return false;
  if (!m_sim.Start({"--tcp", "0", "--devices", table, "--files", m_folder + "/files"}, m_folder, error)) return false;
  if (!RunDemodb({m_folder, "--gateway-port", std::to_string(m_sim.Port())}, listing, error)) return false;
  // A test process serves the engine's pings only while it waits, and a
  // loaded machine may leave it without a turn for a while: the host gives
  // up on it only after a hundred unanswered rounds.
  // So too a save of the host waits for the write-state mutex a journey
  // holds as long as the engine allows, not until a busy machine gives the
  // journey its turn.
  if (!WritePrivateProfileString("Engine", "MissedPings", "100", (m_folder + "/RouterEngine.ini").c_str()) ||
      !WritePrivateProfileString("Engine", "SaveLockTimeOut", "600", (m_folder + "/RouterEngine.ini").c_str())) {
    error = "cannot write RouterEngine.ini";
    return false;
  }
  std::istringstream lines(listing);
  for (std::string word, value; lines >> word >> value;) {
    if (word == "DATABASE") m_database = value;
    std::getline(lines, value);
  }
  if (m_database.empty()) {
    error = "demodb named no database:\n" + listing;
    return false;
  }
  // The router server for Backup and Restore.
  const std::string routerRoot = RouterServerRoot();
  if (!MakeDirs(routerRoot + "/vflash:/backsys") || !MakeDirs(routerRoot + "/devfs:")) {
    error = "cannot make the router server's folders";
    return false;
  }
  // Servers that share one port, each on its own loopback address, take
  // the port the first one was given; no one can reserve it on the other
  // addresses meanwhile, and another program (a second test program's demo)
  // may hold it on one of them. Such a set starts again on a new port.
  auto onOnePort = [&](const std::function<bool(int& port)>& startSet, int& port) {
    for (int attempt = 0;; ++attempt) {
      const size_t first = m_servers.size();
      port = 0;
      if (startSet(port)) return true;
      if (attempt == 9 || error.find("Address already in use") == std::string::npos) return false;
      while (m_servers.size() > first) {
        m_servers.back()->KillAndWait();
        m_servers.pop_back();
        m_serverBases.pop_back();
      }
      // The set starts again: what stopped it is no longer the error (the
      // suite takes a start that leaves an error for a failed one).
      error.clear();
    }
  };
  // The router server for Backup and Restore, and the devices' own servers
  // on its port, each on its address, their folders of the file store as
  // their roots.
  int ftpPort = 0;
  const bool ftpStarted = onOnePort(
      [&](int& port) {
        if (!StartServer("ftpserver", "router",
                         "\"address\": \"127.0.0.1\", \"port\": 0, \"root\": " + JsonString(routerRoot) +
                             ", \"user\": \"demo\", \"password\": \"demo\"",
                         port, error))
          return false;
        for (const DeviceServer& d : kDeviceServers) {
          const std::string root = StoreFolder(d.store);
          MakeDirs(root);
          int own = 0;
          if (!StartServer("ftpserver", d.name,
                           "\"address\": " + JsonString(d.address) + ", \"port\": " + std::to_string(port) +
                               ", \"root\": " + JsonString(root) + ", \"user\": \"demo\", \"password\": \"demo\"",
                           own, error))
            return false;
        }
        return true;
      },
      ftpPort);
  if (!ftpStarted) return false;
  // The master-control frame and panel on the configuration demodb wrote
  // beside the simulator's table.
  int mcPort = 0;
  if (!RunServer("mcsim", m_folder + "/mcsim", mcPort, error)) return false;
  // The panels' command shells, which their firmware upgrades log in on;
  // they share the first one's port, each on its address.
  int telnetPort = 0;
  const bool shellsStarted = onOnePort(
      [&](int& port) {
        for (const DeviceServer& d : kPanelShells) {
          int own = 0;
          if (!StartServer("telnetsim", d.name,
                           "\"address\": " + JsonString(d.address) + ", \"port\": " + std::to_string(port) +
                               ", \"user\": \"demo\", \"password\": \"demo\", \"flash\": \"Flash size: 16 MB\"",
                           own, error))
            return false;
          port = own;
        }
        return true;
      },
      telnetPort);
  if (!shellsStarted) return false;
  m_service = std::make_unique<routersvc::test::CRouterServiceProcess>();
  if (!m_service->Start(m_folder, error)) return false;
  return WriteProfile(ftpPort, mcPort, telnetPort, error);
}

void DemoEnvironment::Stop() {
  if (m_service) m_service->Stop();
  m_service.reset();
  for (auto& server : m_servers) server->KillAndWait();
  m_servers.clear();
  m_serverBases.clear();
  m_sim.Stop();
}

bool DemoEnvironment::LinkProgramFiles(std::string& error) {
  // The resources, the control program and every plain file shipped beside
  // the programs (module definitions, layouts, pictures...).
  for (const char* name : {"resources", "pellum"}) {
    if (::symlink((m_bin + "/" + name).c_str(), (m_folder + "/" + name).c_str()) != 0) {
      error = std::string("cannot link ") + name;
      return false;
    }
  }
  DIR* dir = ::opendir(m_bin.c_str());
  if (!dir) {
    error = "cannot read " + m_bin;
    return false;
  }
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name.find(".so") != std::string::npos) continue;
    const std::string path = m_bin + "/" + name;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 0111) != 0) continue;
    ::symlink(path.c_str(), (m_folder + "/" + name).c_str());
  }
  ::closedir(dir);
  return true;
}

// demodb's bound, in program time: two real minutes at the journeys' scale
// of a tenth. A sanitized demodb takes seconds alone and many times that
// beside other journey programs on a loaded machine.
constexpr DWORD kDemodbBoundMs = 1200000;

bool DemoEnvironment::RunDemodb(const std::vector<std::string>& args, std::string& listing, std::string& error) {
  const std::string out = m_folder + "/demodb.out", err = m_folder + "/demodb.err";
  std::vector<CString> argv = {CString((m_bin + "/demodb").c_str())};
  for (const std::string& a : args) argv.emplace_back(a.c_str());
  ProcessStartOptions options;
  options.stdoutPath = out.c_str();
  options.stderrPath = err.c_str();
  CProcess demodb;
  const bool started = demodb.Start(argv, options);
  const bool ended = started && demodb.WaitForExit(kDemodbBoundMs);
  if (!ended || demodb.GetExitCode() != 0) {
    demodb.KillAndWait();
    // Which of the three it was: a failure that says nothing else names it.
    error = std::string("demodb failed") + (!started ? " to start" : !ended ? " to end in time" : "") + ": " +
            testenv::ReadFile(err);
    return false;
  }
  listing = testenv::ReadFile(out);
  return true;
}

bool DemoEnvironment::StartServer(const std::string& program, const std::string& name, const std::string& json,
                                  int& port, std::string& error) {
  const std::string base = m_folder + "/" + program + "-" + name;
  if (!testenv::WriteFile(base + ".json", "{" + json + ", \"log\": " + JsonString(base + ".log") + "}")) {
    error = "cannot write " + base + ".json";
    return false;
  }
  return RunServer(program, base, port, error);
}

bool DemoEnvironment::RunServer(const std::string& program, const std::string& base, int& port, std::string& error) {
  ::unlink((base + ".port").c_str());  // a set started again reads its new port
  auto process = std::make_unique<CProcess>();
  ProcessStartOptions options;
  options.stdoutPath = (base + ".port").c_str();
  options.stderrPath = (base + ".err").c_str();
  if (!process->Start({CString((m_bin + "/" + program).c_str()), CString((base + ".json").c_str())}, options)) {
    error = "cannot start " + program;
    return false;
  }
  CProcess* p = process.get();
  m_servers.push_back(std::move(process));
  m_serverBases.push_back(base);
  // The port is the first line it prints; Python takes a moment to start,
  // longer on a loaded machine.
  for (int i = 0; i < 3000; ++i) {
    const std::string text = testenv::ReadFile(base + ".port");
    if (text.find('\n') != std::string::npos) {
      port = std::atoi(text.c_str());
      if (port > 0) return true;
      break;
    }
    if (!p->IsAlive()) break;
    ::usleep(10000);
  }
  error = base + " did not start: " + testenv::ReadFile(base + ".err");
  return false;
}

bool DemoEnvironment::WriteProfile(int ftpPort, int mcPort, int telnetPort, std::string& error) {
  // The editor's profile of the demo, never the user's, as demodb writes it
  // for scripts/demo: the router personality, the devices' FTP,
  // master-control and shell ports, the key editors' layout.
  std::string listing;
  if (!RunDemodb({"--editor-profile", m_folder, "--ftp-port", std::to_string(ftpPort), "--master-control-port",
                  std::to_string(mcPort), "--telnet-port", std::to_string(telnetPort)},
                 listing, error))
    return false;
  setenv("XDG_CONFIG_HOME", (m_folder + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (m_folder + "/editor-data").c_str(), 1);
  return true;
}

std::string DemoEnvironment::FtpLog(const std::string& server) const {
  return testenv::ReadFile(m_folder + "/ftpserver-" + server + ".log");
}

std::string DemoEnvironment::TelnetLog(const std::string& device) const {
  return testenv::ReadFile(m_folder + "/telnetsim-" + device + ".log");
}

std::string DemoEnvironment::MasterControlLog() const { return testenv::ReadFile(m_folder + "/mcsim.log"); }

bool DemoEnvironment::KillServer(const std::string& base) {
  // The last one started under the base is the one that runs.
  for (size_t i = m_servers.size(); i-- > 0;) {
    if (m_serverBases[i] != m_folder + "/" + base) continue;
    m_servers[i]->KillAndWait();
    return true;
  }
  return false;
}

bool DemoEnvironment::RestartServer(const std::string& base, const std::string& moreJson, std::string& error) {
  const std::string path = m_folder + "/" + base;
  std::string json = testenv::ReadFile(path + ".json");
  const size_t end = json.rfind('}');
  if (end == std::string::npos || !KillServer(base)) {
    error = "no server " + base;
    return false;
  }
  json.insert(end, ", " + moreJson);
  if (!testenv::WriteFile(path + ".json", json)) {
    error = "cannot write " + path + ".json";
    return false;
  }
  const std::string program = base.substr(0, base.find('-'));
  int port = 0;
  return RunServer(program, path, port, error);
}

}  // namespace journeys
