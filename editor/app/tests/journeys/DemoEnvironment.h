// The demo as `scripts/demo editor` starts it, in a private folder: the demo
// written by tools/demodb, the router simulator with the demo's device
// table and file store, the router server and the devices' FTP servers
// (tools/ftpserver), the panels' command shells (tools/telnetsim), the
// master-control simulator (tools/mcsim) and the router service
// (tools/routersvc), all on loopback ports, and the editor's profile and
// data folders of the demo. The journeys read what
// reached the devices from here: the simulators' logs, the file store and
// the FTP folders. One object a test program; Stop (or the destructor) ends
// every process it started.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "comms/tests/SimProcess.h"

class CProcess;
namespace routersvc::test {
class CRouterServiceProcess;
}

namespace journeys {

class DemoEnvironment {
 public:
  DemoEnvironment();
  ~DemoEnvironment();
  DemoEnvironment(const DemoEnvironment&) = delete;
  DemoEnvironment& operator=(const DemoEnvironment&) = delete;

  // Writes the demo and starts its processes; points VT_PROGRAM_DIR,
  // XDG_CONFIG_HOME, XDG_DATA_HOME and VT_ROUTER_SERVICE at them. False
  // with the reason.
  bool Start(std::string& error);
  // Ends every process the environment started.
  void Stop();

  // The demo folder (the programs' folder of the run) and its database.
  const std::string& Folder() const { return m_folder; }
  const std::string& Database() const { return m_database; }
  // The simulator's file store: a folder a device ("6", "D", "1F", ...).
  std::string StoreFolder(const std::string& device) const { return m_folder + "/files/" + device; }
  // The router server's root (its "vflash:/backsys" and "devfs:").
  std::string RouterServerRoot() const { return m_folder + "/routerserver"; }

  // The router simulator: its log lines and the bytes it received.
  const norvex::test::CSimProcess& Simulator() const { return m_sim; }
  // The commands an FTP server received: "router" (the router server),
  // "stravel6", "morvessa5", "deviceD", "deviceE", "device1F", "device1E",
  // "device7".
  std::string FtpLog(const std::string& server) const;
  // What a panel's command shell (tools/telnetsim) received, as it came:
  // "device1F" ("VPX-32x32 IDE"), "device1E" ("Studio ABA").
  std::string TelnetLog(const std::string& device) const;
  // The router service: its database, its call log, its control lines
  // (killed and started again on the same folder by the workstation
  // journeys).
  routersvc::test::CRouterServiceProcess& Service() const { return *m_service; }
  // The master-control simulator's packets, one a line.
  std::string MasterControlLog() const;
  // A server the environment started ("ftpserver-morvessa5", "mcsim"):
  // ended as a kill ends it, or started again on its own configuration
  // with more members ("\"stop_after\": \"adv.xml\""), on the same port.
  bool KillServer(const std::string& base);
  bool RestartServer(const std::string& base, const std::string& moreJson, std::string& error);

 private:
  bool LinkProgramFiles(std::string& error);
  bool RunDemodb(const std::vector<std::string>& args, std::string& listing, std::string& error);
  // Starts a loopback server (ftpserver or telnetsim) on a configuration
  // of its own ("<program>-<name>.json" with the members given and its log).
  bool StartServer(const std::string& program, const std::string& name, const std::string& json, int& port,
                   std::string& error);
  // Starts a loopback server on the configuration "<base>.json" and reads
  // the port it prints first ("<base>.port"; its errors in "<base>.err").
  bool RunServer(const std::string& program, const std::string& base, int& port, std::string& error);
  bool WriteProfile(int ftpPort, int mcPort, int telnetPort, std::string& error);

  std::string m_bin;
  std::string m_folder;
  std::string m_database;
  norvex::test::CSimProcess m_sim;
  std::vector<std::unique_ptr<CProcess>> m_servers;
  std::vector<std::string> m_serverBases;  // a server's file base, by m_servers' order
  std::unique_ptr<routersvc::test::CRouterServiceProcess> m_service;
};

}  // namespace journeys
