// The workstation's whole save and load through the router service, as the
// editor runs them for a launch of operation 4 and 3: the document on a
// real host with a full-size database (16383 sources and destinations on 16
// levels, names and status names), 255 salvos, and the device benches'
// systems in its device list (the 256 panels, and the 144 frames with 32 I/O
// cards on each Altrivon frame and a module in every Stravel slot, with
// their tie lines). The save runs under its progress window; message boxes
// are answered and counted. The run uses a private namespace, a folder
// under TMPDIR and its own router service, and ends its host.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchEngine.h"
#include "bench/BenchSupport.h"
#include "bench/BenchSystems.h"
#include "common/RouterImage.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/app/shell/SaveProgressDialog.h"
#include "editor/model/devicelist/DeviceListClasses.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "engine/RouterEngine.h"
#include "platform/ui/FrameWnd.h"
#include "tools/routersvc/testing/RouterServiceProcess.h"
#include "tools/testclient/QuillonExchange.h"
#include "tools/testclient/RecordingWindow.h"
#include "tools/testclient/TestDatabase.h"

namespace {

constexpr int kDevices = 256 + 144;

// The document with the save's last step before "Saving Complete" noted,
// to say where a save failed.
class CBenchDoc : public CSadiraDoc {
 public:
  void OnServiceSaveStatus(CSaveProgressDialog& dialog) override {
    if (dialog.GetStatus() != "Saving Complete") lastStep = dialog.GetStatus();
  }
  CString lastStep;
};

CBenchDoc* g_doc = nullptr;
routersvc::test::CRouterServiceProcess* g_service = nullptr;
std::string g_boxes;

// The first call the service refused, for the error of a failed run.
std::string Refused() {
  for (const routersvc::test::LoggedCall& call : g_service->Calls())
    if (call.result != 0) return call.operation + ": " + call.error;
  return std::string("after \"") + g_doc->lastStep.GetString() + "\"";
}

// Message boxes shown since the last look (each is a line of the file).
bool AnyBoxShown() {
  std::ifstream in(g_boxes);
  std::string line;
  const bool shown = static_cast<bool>(std::getline(in, line));
  in.close();
  std::ofstream(g_boxes, std::ios::trunc).close();
  return shown;
}

void BM_WorkstationSaveToService(benchmark::State& state) {
  for (auto _ : state) {
    g_doc->SetModifiedFlag(TRUE);
    g_doc->SaveDatabaseToService();
    if (g_doc->IsModified() || AnyBoxShown()) return state.SkipWithError(("the save failed: " + Refused()).c_str());
  }
}
// One run each: a run takes seconds, and the configuration is built once.
BENCHMARK(BM_WorkstationSaveToService)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_WorkstationLoadFromService(benchmark::State& state) {
  // The configuration is saved once: the benchmark may run on its own.
  static const bool saved = [] {
    g_doc->SetModifiedFlag(TRUE);
    g_doc->SaveDatabaseToService();
    return !g_doc->IsModified() && !AnyBoxShown();
  }();
  if (!saved) return state.SkipWithError(("the save failed: " + Refused()).c_str());
  for (auto _ : state) {
    g_doc->LoadDatabaseFromService();
    const bool box = AnyBoxShown();
    const int devices = g_doc->GetDeviceList()->GetCount();
    if (box || devices != kDevices || g_doc->GetRouterImage()->GetSourceCount() != 16383)
      return state.SkipWithError(("the load did not bring the configuration back (" + std::to_string(devices) +
                                  " devices" + (box ? ", a message box)" : ")"))
                                     .c_str());
  }
}
BENCHMARK(BM_WorkstationLoadFromService)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// 255 salvos (the store's whole range) of 32 crosspoints on two levels,
// stored by the other program.
bool MakeSalvos(HWND key) {
  for (int s = 0; s < 255; ++s) {
    const int id = NewSalvo(key, 1);
    if (id < 0 || !BeginSalvoEdit(key, id, 1)) return false;
    for (int k = 0; k < 32; ++k) {
      int levels[16] = {1, 1};
      LogicalTake(levels, (s * 32 + k) % 16383, k, key, 0);
    }
    EndSalvoEdit(key, id, 1);
  }
  return GetSalvoCount(key, 1) == 255;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::PrivateRun run;
  if (!bench::StartPrivateRun("bench", "vt-bench-", run)) return 1;
  const std::string dir = run.dir;
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("VT_COMMON_DATA_DIR", (dir + "/common").c_str(), 1);
  std::filesystem::create_directories(dir + "/common/Tolvan/QVS/Files/Graphics/Images");
  g_boxes = dir + "/boxes.txt";
  std::ofstream(g_boxes).close();
  setenv("VT_TEST_MESSAGE_BOXES", g_boxes.c_str(), 1);

  int rc = 1;
  routersvc::test::CRouterServiceProcess service;
  std::string error;
  std::filesystem::create_directories(dir + "/service");
  if (!service.Start(dir + "/service", error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    bench::EndPrivateRun(run);
    return 1;
  }
  g_service = &service;
  {
    CSadiraApp app;
    app.m_nTrvOperation = 4;
    app.m_strTrvConfigName = "Bench";
    app.m_strTrvViewName = "Main";
    // The other program: it makes the full database and the salvos, saves
    // them and keeps the host running; the write token is left for the
    // document.
    CRecordingWindow window;
    const HWND key = window.GetSafeHwnd();
    const std::string database = dir + "/full.da4";
    if (OpenEngineSession(database.c_str(), key) && AcquireWriteToken(key) == 1) {
      CRouterImage image;
      testclient::FillTestDatabase(image, 16383, 1);
      testclient::PushDatabase(image, key);
      const bool salvos = MakeSalvos(key);
      SaveRouterState(key);
      ReleaseWriteToken(key);
      CFrameWnd frame;
      frame.m_bAutoDelete = FALSE;
      if (salvos && frame.Create(nullptr, "Editor", WS_OVERLAPPEDWINDOW)) {
        CBenchDoc doc;
        doc.SetMainWindow(&frame);
        doc.OnNewDocument();
        doc.OnNewDocument();  // the attach
        RegisterDeviceListClasses();
        bench::AddPanelSystem(*doc.GetDeviceList());
        bench::AddFrameSystem(*doc.GetDeviceList(), 32);
        if (doc.IsSessionOpen() && doc.GetDeviceList()->GetCount() == kDevices) {
          g_doc = &doc;
          benchmark::RunSpecifiedBenchmarks();
          benchmark::Shutdown();
          rc = 0;
        } else {
          std::fprintf(stderr, "the document did not attach with its devices\n");
        }
        doc.SetModifiedFlag(FALSE);
        doc.QueryCloseDatabase();
        frame.DestroyWindow();
      }
    } else {
      std::fprintf(stderr, "the engine did not start\n");
    }
    CloseEngineSession(key);
    bench::WaitForEngineHostToEnd();
  }
  service.Stop();
  bench::EndPrivateRun(run);
  return rc;
}
