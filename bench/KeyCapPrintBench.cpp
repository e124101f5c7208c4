// Key-cap printing of a large panel list: 128 two-unit ABA panels with a
// legend on every key (each key selects a named source), printed by the
// print job to a PDF, one page per panel. The figure is the slowest page
// (the panel's layout: title, font fitting over every legend, drawing);
// the job's whole time per page is kept beside it. Goal: the slowest page
// under 500 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/NXTag.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/NX_2RUABAPanel.h"
#include "editor/ui/panels/NX_PrintKeyCaps.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/UiTypes.h"
#include "platform/ui/qt/QtApp.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPanels = 128;
double g_slowest = 0;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// A two-unit ABA panel that times its page.
class TimedPanel : public CNX_2RUABAPanel {
 public:
  void PrintKeyCaps(CNX_KeyCapJob* pJob, CDC* pDC) override {
    const auto start = Clock::now();
    CNX_2RUABAPanel::PrintKeyCaps(pJob, pDC);
    g_slowest = std::max(g_slowest, Seconds(start, Clock::now()));
  }
};

void BM_KeyCapJob(benchmark::State& state) {
  uiqt::EnsureUiApplication();
  CNX_EditorContextFixture ctx;
  ctx.SetLogicalCounts(256, 64);
  std::vector<std::string> names;
  for (int i = 0; i < 256; ++i) names.push_back("Camera " + std::to_string(i + 1));
  ctx.SetSourceNames(names);
  CNX_EditorContextScope scope(ctx);
  CNX_DeviceList devices;
  CNXTag addresses;
  addresses.Create(512);
  for (int p = 0; p < kPanels; ++p) {
    auto* panel = new TimedPanel;
    panel->SetPanelId(p);
    char name[16];
    std::snprintf(name, sizeof name, "ABA2 %d", p + 1);
    panel->SetPanelName(name);
    for (int k = 0; k < panel->GetKeyCount(); ++k) panel->SetKeyDefinition(k, {1, 0, (p + k) % 256});
    for (int f = 0; f < 4; ++f) panel->SetFixedKeyDefinition(f, {1, 0, f});
    for (int w = 0; w < panel->GetPairedKeyCount(); ++w)
      for (int half = 0; half < 2; ++half) panel->SetPairedKeyDefinition(w, half, {1, 0, w * 2 + half});
    devices.AddDevice(panel);
    addresses.SetBit(p);
  }
  // The print dialog is confirmed at once.
  const ModalHook previous = SetModalHook([](ModalInfo& info) {
    if (info.kind == ModalKind::PrintDialog && info.end) info.end(IDOK);
  });
  const std::string pdf = (std::filesystem::temp_directory_path() / "vt-keycaps-bench.pdf").string();
  double slowest = 0;
  for (auto _ : state) {
    g_slowest = 0;
    const auto start = Clock::now();
    CNX_PrintKeyCaps job(&addresses, &devices);
    job.SetOutputPath(pdf.c_str());
    job.DoModal();
    state.SetIterationTime(Seconds(start, Clock::now()));
    slowest = std::max(slowest, g_slowest);
    if (job.GetPrintedCount() != kPanels) state.SkipWithError("not every panel was printed");
  }
  SetModalHook(previous);
  std::filesystem::remove(pdf);
  state.counters["slowest_page_s"] = slowest;
  state.counters["pages"] = kPanels;
}

}  // namespace

BENCHMARK(BM_KeyCapJob)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
