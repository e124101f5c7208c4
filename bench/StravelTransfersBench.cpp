// The download and upload of the full Stravel frame (bench/StravelFullFrame.h)
// in their current form (software 3.4), through the engine host, the router
// simulator's Stravel frame and the FTP server on the frame's loopback
// address, with VT_TIME_SCALE 0.01 (goal: under 3 s each):
//   - BM_StravelDownload: the documents written, each file sent by FTP and
//     the closing notification answered;
//   - BM_StravelUpload: the frame asked to prepare its files, each fetched
//     and read, and compared with the model (keep).
// Beside each, "documents_ms" is the time the documents alone take to be
// written (download) or read (upload) on this machine.
// The run uses a private namespace and a folder under TMPDIR, and ends its
// host, the simulator and the FTP server.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/DeviceLink.h"
#include "bench/StravelFullFrame.h"
#include "editor/link/DevicePortSettings.h"
#include "editor/link/DevicePortSettingsList.h"
#include "editor/link/tests/RelayWindow.h"
#include "editor/model/families/stravel/StravelInterface.h"
#include "editor/model/families/stravel/StravelNamesExport.h"
#include "platform/core/Process.h"
#include "platform/core/Profile.h"
#include "platform/ui/qt/QtApp.h"

namespace {

using Channel = CNX_DownloadableDeviceInterface;

constexpr int kFrameID = 5;
constexpr double kTimeScale = 0.01;
constexpr char kAddress[] = "127.0.0.3";

// Software 3.4, its FTP login "dev" / "secret", reached at 127.0.0.3.
constexpr char kDevices[] =
    "device 5 family=stravel version=3.4 ftp=dev,c2VjcmV0 addresses=127.0.0.3\n"
    "sport 5 0 127.0.0.3,127.0.0.1,255.0.0.0,00:11:22:33:44:05,0\n";

CStravelInterface* g_frame = nullptr;
bench::FullFrame* g_full = nullptr;
double g_writeMs = 0, g_readMs = 0;

BOOL WriteNames(LPCTSTR lpszPath, BOOL, BOOL) {
  std::ofstream(lpszPath) << "NAMES\r\n";
  return TRUE;
}

std::string Folder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path().string(); }

// The FTP server of the frame's folder on its address; its port goes into
// the profile the transfers read.
class FtpServer {
 public:
  bool Start(const std::string& dir, const std::string& root) {
    const std::string config = dir + "/ftp.json", portFile = dir + "/ftp-port.txt";
    std::ofstream(config) << "{\"address\": \"" << kAddress << "\", \"port\": 0, \"log\": \"" << dir
                          << "/ftp.log\", \"root\": \"" << root
                          << "\", \"user\": \"dev\", \"password\": \"secret\"}";
    ProcessStartOptions options;
    options.stdoutPath = portFile.c_str();
    options.stderrPath = (dir + "/ftp-stderr.txt").c_str();
    const std::string program = Folder() + "/ftpserver";
    if (!m_process.Start({CString(program.c_str()), CString(config.c_str())}, options)) return false;
    // The port is the first line the server prints.
    for (int i = 0; i < 1000; ++i) {
      std::ifstream in(portFile);
      std::string line;
      if (std::getline(in, line) && !in.eof()) {
        WriteProfileInt("DeviceNetwork", "FtpPort", std::atoi(line.c_str()));
        return true;
      }
      if (!m_process.IsAlive()) return false;
      ::usleep(10000);
    }
    return false;
  }
  ~FtpServer() {
    if (m_process.IsStarted()) m_process.KillAndWait();
  }

 private:
  CProcess m_process;
};

double Ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// The full frame as the editor holds it, reached at the server's address.
void Reach(CStravelRouter& frame) {
  frame.SetFrameID(kFrameID);
  frame.SetFtpUserName("dev");
  frame.SetFtpPassword("secret");
  frame.GetNetworkPorts()->GetPorts()[0].SetCurrentIPAddress(kAddress);
}

// Writes what the frame prepares on an upload request: its snapshot, matrix
// and partition documents as the editor's writers make them; the time the
// reads of the same documents take goes into g_readMs.
bool PrepareFrameFiles(const std::string& folder) {
  std::filesystem::create_directories(folder + "/prepare");
  CStravelXML& xml = g_full->xml;
  if (xml.WriteHardwareConfig((folder + "/prepare/snapshot.xml").c_str()) != 0 ||
      xml.WriteMatrixConfig((folder + "/prepare/HWMatrix.xml").c_str()) != 0 ||
      xml.WritePartitionConfig((folder + "/prepare/partitions.xml").c_str()) != 0)
    return false;
  const auto start = std::chrono::steady_clock::now();
  CStravelRouter reader(g_full->frame);
  CStravelXML readerXml(&reader);
  if (readerXml.LoadHelperDefinitions() != 0) return false;
  readerXml.SetVersion(3, 4);
  const bool bRead = readerXml.ReadHardwareSnapshot((folder + "/prepare/snapshot.xml").c_str()) == 0 &&
                     readerXml.ReadMatrixConfig((folder + "/prepare/HWMatrix.xml").c_str()) == 0 &&
                     readerXml.ReadPartitionConfig((folder + "/prepare/partitions.xml").c_str(), 0) == 0;
  g_readMs = Ms(start);
  return bRead;
}

void BM_StravelDownload(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    CStravelRouter frame(g_full->frame);
    Reach(frame);
    state.ResumeTiming();
    const int nResult = frame.Download(g_frame);
    if (nResult != 0) {
      std::fprintf(stderr, "download result %d\n", nResult);
      state.SkipWithError("the download failed");
      break;
    }
  }
  state.counters["documents_ms"] = g_writeMs;
}
BENCHMARK(BM_StravelDownload)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_StravelUpload(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    CStravelRouter frame(g_full->frame);
    Reach(frame);
    int nStatus = 0;
    state.ResumeTiming();
    const int nResult = frame.Upload(g_frame, &nStatus, true);
    if (nResult != 0 || (nStatus != 2 && nStatus != 4)) {
      std::fprintf(stderr, "upload result %d, status %d\n", nResult, nStatus);
      state.SkipWithError("the upload failed");
      break;
    }
  }
  state.counters["documents_ms"] = g_readMs;
}
BENCHMARK(BM_StravelUpload)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::PrivateRun run;
  if (!bench::StartSimulatorRun("stravelxferbench", "vt-stravelxferbench-", run)) return 1;
  // The module definitions lie beside the programs.
  setenv("VT_SHARE_DIR", Folder().c_str(), 1);
  EnsureUiApp();
  RegisterStravelDeviceClasses();
  bench::FullFrame full;
  g_full = &full;
  full.context.SetDatabasePath(run.dir + "/studio.rdb");
  full.context.SetDatabaseName("studio");
  StravelNamesExporter previousNames = SetStravelNamesExporter(&WriteNames);

  // The simulator's file store holds the frame's folder, which the FTP
  // server serves.
  const std::string files = run.dir + "/files", folder = files + "/5";
  std::filesystem::create_directories(folder);
  for (const char* sub : {"/vflash:", "/ramfs2:"}) std::filesystem::create_directories(folder + sub);
  int rc = 1;
  {
    // The documents the download writes, alone.
    const auto start = std::chrono::steady_clock::now();
    const bool bWritten = full.xml.WriteHardwareConfig((run.dir + "/w-hardware.xml").c_str()) == 0 &&
                          full.xml.WriteMatrixConfig((run.dir + "/w-HWMatrix.xml").c_str()) == 0 &&
                          full.xml.WritePartitionConfig((run.dir + "/w-svmp.xml").c_str()) == 0;
    g_writeMs = Ms(start);
    FtpServer ftp;
    if (!bWritten || !PrepareFrameFiles(folder)) {
      std::fprintf(stderr, "the frame's documents were not written or read\n");
    } else if (!ftp.Start(run.dir, folder)) {
      std::fprintf(stderr, "the FTP server did not start\n");
    } else {
      const auto body = [&](CRelayWindow& relay, Channel& channel) {
        std::unique_ptr<CStravelInterface> frame(
            static_cast<CStravelInterface*>(Channel::CreateInterfaceForDeviceType(CStravelRouter::kTypeCode, &relay)));
        if (!frame || frame->Connect(&channel) != 0) {
          std::fprintf(stderr, "the frame's channel did not connect\n");
          return 1;
        }
        frame->SetDeviceAddress(0);
        frame->SetCommandFlags(4);
        g_frame = frame.get();
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        g_frame = nullptr;
        return 0;
      };
      // Writing and reading the documents keeps this program from the
      // engine's pings for many scaled seconds: the engine waits for it.
      std::ofstream(run.dir + "/RouterEngine.ini") << "[Engine]\nMissedPings=100\n";
      rc = bench::RunChannelOnSimulator(run.dir, kDevices, kTimeScale, body, {"--files", files});
    }
  }
  SetStravelNamesExporter(previousNames);
  g_full = nullptr;
  bench::EndPrivateRun(run);
  return rc;
}
