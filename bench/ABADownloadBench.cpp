// A full ABA panel set downloaded line by line through the engine host to
// the router simulator's panel bus, beside the raw line time it rests on:
// one panel of each of the nine ABA models (34-39, 42-44), every key
// assigned, four pages, 16 levels (level 7 not enabled), 500 sources and
// 500 destinations with their names and a status name on every row, the
// logical and the alphabetical name order in turn.
//   - raw: for each panel, "MP", the same configuration lines and "MQ" sent
//     with SendRouterCommand, the flags (12) and the reply text ("MR0,") of
//     the panel channel;
//   - download: CNX_ABAPanel::Download of the same panel, less its pacing
//     pauses: as many as the pacing rules give for its lines, each as long
//     as a pause measured in the run.
// Both are taken panel by panel in turn, in the same run. The benchmark's
// time is the download; the counters hold the raw time, the ratio, the
// lines and the pauses taken out.
//
// The engine host and the simulator run four times as fast as real time on
// the scaled clock (their link time-outs and the host's timer), this
// process a hundred times as fast: a pacing pause lasts 10 ms, a reply wait
// of three seconds 30 ms. The engine's pause after each line (a third of the
// link's response time, at least 1 ms on the real clock) is in both figures.
// The run uses a private namespace and a folder under TMPDIR, and ends its
// host and the simulator.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/DeviceLink.h"
#include "editor/link/PanelInterface.h"
#include "editor/link/tests/RelayWindow.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_CommandList.h"
#include "editor/model/panels/NX_CommandString.h"
#include "editor/model/panels/NX_DownloadNameManager.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "engine/RouterEngine.h"
#include "platform/core/Clock.h"
#include "platform/ui/qt/QtApp.h"
#include "platform/win/MessageLoop.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr double kHostScale = 0.25;
constexpr double kBenchScale = 0.01;
constexpr int kSources = 500;
constexpr int kDestinations = 500;
constexpr int kLevels = 16;
constexpr DWORD kLevelEnables = 0xFF7F;
constexpr int kPages = 4;
constexpr int kFirmware = 0x10D;  // pages in use, below the FTP firmware
constexpr DWORD kPacePause = 1000;

// Device code and model of each ABA model.
struct Model {
  int code;
  int model;
};
constexpr Model kModels[] = {{0x1F, 34}, {0x20, 35}, {0x21, 36}, {0x22, 37}, {0x22, 38},
                             {0x22, 39}, {0x20, 42}, {0x20, 43}, {0x20, 44}};

// Key codes used to fill the keys.
constexpr int kSourceKey = 1;
constexpr int kDestinationKey = 2;
constexpr int kCrosspointKey = 3;
constexpr int kSalvoKey = 4;
constexpr int kCommandStringKey = 6;
constexpr int kCategoryIndexKey = 16;
constexpr int kPageKey = 26;

const char* const kCategories[] = {"CAM", "VTR", "MON", "SRV", "GFX", "LINE", "EDIT", "STUDIO"};
constexpr int kCategoryCount = 8;
constexpr int kIndexCount = 10;

struct Run {
  CPanelInterface* channel = nullptr;
  CNX_DownloadNameManager* names = nullptr;
};
Run g_run;

void FillContext(CNX_EditorContextFixture& ctx, CNX_DownloadNameManager& names, CNX_CommandList& commands,
                 const std::string& database) {
  std::vector<std::string> sources, destinations, categories(kCategories, kCategories + kCategoryCount), indexes;
  char sz[32];
  for (int s = 0; s < kSources; ++s) {
    std::snprintf(sz, sizeof sz, "%s %d", kCategories[s % kCategoryCount], s / kCategoryCount + 1);
    sources.emplace_back(sz);
  }
  for (int d = 0; d < kDestinations; ++d) {
    std::snprintf(sz, sizeof sz, "OUT %s %d", kCategories[d % kCategoryCount], d / kCategoryCount + 1);
    destinations.emplace_back(sz);
  }
  for (int i = 0; i < kIndexCount; ++i) indexes.push_back(std::to_string(i + 1));
  ctx.SetSourceNames(sources);
  ctx.SetDestinationNames(destinations);
  ctx.SetCategoryNames(categories);
  ctx.SetIndexNames(indexes);
  std::vector<std::string> levels;
  for (int l = 0; l < kLevels; ++l) {
    std::snprintf(sz, sizeof sz, "L%d", l);
    levels.emplace_back(sz);
  }
  ctx.SetLevels(levels, kLevelEnables);
  ctx.SetPhysicalSourceCounts(std::vector<int>(kLevels, kSources));
  for (int l = 0; l < kLevels; ++l) {
    if ((kLevelEnables >> l & 1) == 0) continue;
    for (int r = 0; r < kSources; ++r) {
      std::snprintf(sz, sizeof sz, "ST %03d", r);
      ctx.SetStatusName(l, r, sz);
    }
  }
  ctx.SetDatabasePath(database);
  ctx.SetPanelDownloadNames(&names);
  auto* pCommand = new CNX_CommandString;
  pCommand->SetText("ROLL");
  pCommand->SetHexText("0102");
  commands.Add(pCommand);
  ctx.SetCommandList(&commands);
  ctx.AddLocalSalvo(9, "OPEN");
  for (int i = 0; i < 3; ++i) ctx.AddLocalSalvoEntry(0, 0x3, i, i + 1);
}

// A panel of the model with every key assigned, four pages and every
// source and destination in use.
std::unique_ptr<CNX_ABAPanel> MakePanel(const Model& m, int nId, int nAlphabetical) {
  std::unique_ptr<CNX_ABAPanel> p(dynamic_cast<CNX_ABAPanel*>(CNX_DownloadableDevice::CreateDevice(m.code)));
  if (!p) return p;
  p->SetPanelModel(m.model);
  if (p->GetPanelModel() != m.model) return nullptr;
  p->SetLevelCount(kLevels);
  p->GetValidLevelFlags()->SetValue(0xFFFF);
  p->ResetPages();
  p->SetPanelId(nId);
  char sz[32];
  std::snprintf(sz, sizeof sz, "STUDIO %d", nId);
  p->SetPanelName(sz);
  p->SetPanelComment("NEWS");
  p->SetFirmwareVersion(kFirmware);
  p->SetAlphaScrollView(nAlphabetical);
  p->SetTransferMode(0);
  for (int i = 0; i < p->GetKeyCount(); ++i) {
    switch (i % 3) {
      case 0: p->SetKeyDefinition(i, {kCategoryIndexKey, i % kCategoryCount, i % kIndexCount}); break;
      case 1: p->SetKeyDefinition(i, {kSourceKey, 0, (i * 7) % kSources}); break;
      default: p->SetKeyDefinition(i, {kDestinationKey, (i * 11) % kDestinations, 0}); break;
    }
  }
  p->SetFixedKeyDefinition(0, {kPageKey, 0, 0});
  p->SetFixedKeyDefinition(1, {kSalvoKey, 9, 0});
  p->SetFixedKeyDefinition(2, {kCommandStringKey, 0, 0});
  p->SetFixedKeyDefinition(3, {kCrosspointKey, 1, 2});
  for (int w = 0; w < p->GetPairedKeyCount(); ++w) {
    p->SetPairedKeyDefinition(w, 0, {kSourceKey, 0, w});
    p->SetPairedKeyDefinition(w, 1, {kCrosspointKey, w, w + 1});
  }
  p->SetPageCount(kPages);
  p->GetSourceSet().ClearAll();
  p->GetDestinationSet().ClearAll();
  for (int s = 0; s < kSources; ++s) p->GetSourceSet().SetBit(s);
  for (int d = 0; d < kDestinations; ++d) p->GetDestinationSet().SetBit(d);
  return p;
}

// The configuration lines a download of the panel sends and its CRC,
// collected without the link.
std::vector<std::string> Collect(CNX_ABAPanel& panel, CNX_DownloadNameManager& names, int& nCrc) {
  CPanelInterface batch(nullptr);
  batch.SetDeviceAddress(0);
  batch.SetLevelCount(panel.GetLevelCount());
  batch.SetBatchMode(1);
  int nResult = -2;
  if (panel.GetAlphaScrollView() != 0) {
    panel.SaveCategoryKeys();
    panel.BuildSortedNames();
    nCrc = panel.ComputeConfigurationCRC();
    nResult = panel.SendConfigurationAlphabetical(batch, FALSE);
    panel.RestoreCategoryKeys();
  } else {
    nCrc = panel.ComputeConfigurationCRC();
    CNXTag tag;
    tag.Create(CNX_DownloadNameManager::kMaxIds);
    nResult = panel.SendConfigurationLogical(batch, names, tag, FALSE);
  }
  return nResult == 0 ? batch.GetQueuedLines() : std::vector<std::string>();
}

double Seconds(SteadyClock::duration d) { return std::chrono::duration<double>(d).count(); }

// The raw lines of one panel: "MP", the lines, "MQ" with the CRC.
bool SendRaw(int nId, const std::vector<std::string>& lines, int nCrc) {
  char sz[48];
  std::snprintf(sz, sizeof sz, "MP0,%X,", nId);
  if (SendRouterCommand(sz, "MR0,", 12) != 1) return false;
  for (const std::string& line : lines)
    if (SendRouterCommand(line.c_str(), "MR0,", 12) != 1) return false;
  std::snprintf(sz, sizeof sz, "MQ0,%X,%X,", nId, static_cast<unsigned>(nCrc) & 0xFFFF);
  return SendRouterCommand(sz, "MR0,", 12) == 1;
}

// One pacing pause as the download takes it (Sleep of a second of program
// time), measured: the mean of ten.
double MeasuredPause() {
  const auto t0 = SteadyClock::now();
  for (int i = 0; i < 10; ++i) Sleep(kPacePause);
  return Seconds(SteadyClock::now() - t0) / 10;
}

// The pauses the pacing rules give for these lines: after every 15th
// source or destination definition and status-name row (two lines each
// with 16 levels), every 30th source name number, destination name number
// and name line.
int ExpectedPauses(const std::vector<std::string>& lines) {
  int nS = 0, nD = 0, nA = 0, nX = 0, nY = 0, nP = 0;
  for (const std::string& line : lines) {
    const size_t comma = line.find(',');
    if (comma == std::string::npos || comma + 1 >= line.size()) continue;
    switch (line[comma + 1]) {
      case 'S': ++nS; break;
      case 'D': ++nD; break;
      case 'A': ++nA; break;
      case 'X': ++nX; break;
      case 'Y': ++nY; break;
      case 'P': ++nP; break;
      default: break;
    }
  }
  return nS / 2 / 15 + nD / 2 / 15 + nA / 2 / 15 + nX / 30 + nY / 30 + nP / 30;
}

void BM_ABAPanelSetDownload(benchmark::State& state) {
  for (auto _ : state) {
    double download = 0, raw = 0, paused = 0;
    int nLines = 0, nPauses = 0, nId = 1;
    const double pause = MeasuredPause();
    bool ok = true;
    for (const Model& m : kModels) {
      auto panel = MakePanel(m, nId, nId % 2);
      int nCrc = 0;
      const std::vector<std::string> lines = panel ? Collect(*panel, *g_run.names, nCrc) : std::vector<std::string>();
      if (lines.empty()) {
        state.SkipWithError("the panel's lines could not be collected");
        ok = false;
        break;
      }
      const auto r0 = SteadyClock::now();
      if (!SendRaw(nId, lines, nCrc)) {
        state.SkipWithError("a raw line was not acknowledged");
        ok = false;
        break;
      }
      raw += Seconds(SteadyClock::now() - r0);

      const auto d0 = SteadyClock::now();
      const int nResult = panel->Download(g_run.channel);
      const double d = Seconds(SteadyClock::now() - d0);
      if (nResult != 0) {
        state.SkipWithError("the download failed");
        ok = false;
        break;
      }
      const int nPanelPauses = ExpectedPauses(lines);
      const double p = nPanelPauses * pause;
      download += d - p;
      paused += p;
      nPauses += nPanelPauses;
      nLines += static_cast<int>(lines.size()) + 2;
      ++nId;
    }
    if (!ok) break;
    state.SetIterationTime(download);
    state.counters["raw_s"] = benchmark::Counter(raw, benchmark::Counter::kAvgIterations);
    state.counters["download_s"] = benchmark::Counter(download, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = benchmark::Counter(download / raw, benchmark::Counter::kAvgIterations);
    state.counters["paused_s"] = benchmark::Counter(paused, benchmark::Counter::kAvgIterations);
    state.counters["pauses"] = benchmark::Counter(nPauses, benchmark::Counter::kAvgIterations);
    state.counters["lines"] = benchmark::Counter(nLines, benchmark::Counter::kAvgIterations);
  }
}
BENCHMARK(BM_ABAPanelSetDownload)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  signal(SIGPIPE, SIG_IGN);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  bench::PrivateRun run;
  if (!bench::StartPrivateRun("ababench", "vt-ababench-", run)) return 1;
  const std::string& dir = run.dir;
  EnsureUiApp();
  RegisterControlPanelClasses();
  // The engine host and the simulator inherit this scale.
  SetTimeScale(kHostScale);

  // Each panel answers its FTP login and network settings at once; no FTP
  // server listens, so every download goes line by line.
  std::string devices;
  for (int nId = 1; nId <= static_cast<int>(std::size(kModels)); ++nId)
    devices += "device " + std::to_string(nId) +
               " panel=0902,0,10D,1,0,9,0 ftp=dev,c2VjcmV0 net=127.0.0.1,127.0.0.1,255.0.0.0\n";
  const int rc = bench::RunOnSimulator(dir, devices, nullptr, [&](CRelayWindow& relay) {
    CNX_EditorContextFixture ctx;
    CNX_EditorContextScope scope(ctx);
    CNX_DownloadNameManager names;
    CNX_CommandList commands;
    FillContext(ctx, names, commands, dir + "/studio.rdb");
    auto channel = std::make_unique<CPanelInterface>(&relay);
    channel->SetDeviceAddress(0);
    // Attaching the channel opens the router link: up to 20 s for it.
    bool up = channel->Connect(nullptr) == 0;
    for (const auto until = SteadyClock::now() + std::chrono::seconds(20);
         up && SteadyClock::now() < until && SendRouterCommand("Q?", "Q!", 0) != 1;) {
      PumpMessages();
      usleep(20000);
    }
    if (!up || SendRouterCommand("Q?", "Q!", 0) != 1) {
      std::fprintf(stderr, "the link or the channel did not come up\n");
      return 1;
    }
    SetTimeScale(kBenchScale);
    g_run = {channel.get(), &names};
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SetTimeScale(kHostScale);
    channel->DetachFromEngine();
    return 0;
  });
  bench::EndPrivateRun(run);
  return rc;
}
