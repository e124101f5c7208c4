// The editor's document with a full-size database (16383 sources and
// destinations on 16 levels) on a real host, which a second window keeps
// running as another program would:
//   - the start-up attach: join the engine, pull the definitions, read the
//     icons, take the write token, check the logical database;
//   - Open of the same database: the engine reads the file again and the
//     document pulls and checks it, and reads its device files;
//   - Save of it where it stands, with 16 salvos of 100 crosspoints and 300
//     panels in the device list: the engine writes the router state, the
//     document the device files, the command list, the tie-line file and
//     the icon list;
//   - the text export with salvos: the definitions and salvos read in bulk,
//     the text built and written.
// The run uses a private namespace and a folder under TMPDIR, and ends its
// host.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/BenchEngine.h"
#include "bench/BenchSupport.h"
#include "common/RouterImage.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/devicelist/DeviceListClasses.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/base/utilities/LogicalDefinitions.h"
#include "editor/app/shell/CadrelExport.h"
#include "editor/app/shell/ExportToCadrelDlg.h"
#include "editor/app/shell/SadiraDoc.h"
#include "engine/RouterEngine.h"
#include "engine/SharedSection.h"
#include "platform/ui/FrameWnd.h"
#include "tools/testclient/QuillonExchange.h"
#include "tools/testclient/RecordingWindow.h"
#include "tools/testclient/TestDatabase.h"

namespace {

std::string g_database;
CFrameWnd* g_frame = nullptr;

void BM_DocumentAttachFullDatabase(benchmark::State& state) {
  for (auto _ : state) {
    CSadiraDoc doc;
    doc.SetMainWindow(g_frame);
    doc.OnNewDocument();
    doc.OnNewDocument();  // the attach
    state.PauseTiming();
    const bool ok = doc.IsSessionOpen() && doc.GetRouterImage()->GetSourceCount() == 16383;
    doc.QueryCloseDatabase();
    state.ResumeTiming();
    if (!ok) {
      state.SkipWithError("the document did not attach to the full database");
      break;
    }
  }
}
BENCHMARK(BM_DocumentAttachFullDatabase)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DocumentOpenFullDatabase(benchmark::State& state) {
  CSadiraDoc doc;
  doc.SetMainWindow(g_frame);
  doc.OnNewDocument();
  doc.OnNewDocument();
  if (!doc.IsSessionOpen()) {
    state.SkipWithError("the document did not attach");
    return;
  }
  for (auto _ : state) {
    if (!doc.OnOpenDocument(g_database.c_str()) || doc.GetRouterImage()->GetDestinationCount() != 16383) {
      state.SkipWithError("the document did not open the full database");
      break;
    }
  }
  doc.QueryCloseDatabase();
}
BENCHMARK(BM_DocumentOpenFullDatabase)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The attached document with 300 panels in its device list.
bool AttachWithDevices(CSadiraDoc& doc) {
  doc.SetMainWindow(g_frame);
  doc.OnNewDocument();
  doc.OnNewDocument();
  if (!doc.IsSessionOpen()) return false;
  RegisterDeviceListClasses();
  // A run after the first finds them in the device file it saved.
  for (int i = doc.GetDeviceList()->GetCount(); i < 300; ++i) {
    auto* panel = static_cast<CControlPanel*>(CNX_DownloadableDevice::CreateDevice(0x03));
    if (!panel) return false;
    panel->SetPanelId(i);
    doc.GetDeviceList()->AddDevice(panel);
  }
  return doc.GetDeviceList()->GetCount() == 300;
}

void BM_DocumentSaveFullDatabase(benchmark::State& state) {
  CSadiraDoc doc;
  if (!AttachWithDevices(doc)) {
    state.SkipWithError("the document did not attach");
    return;
  }
  for (auto _ : state) {
    doc.SetModifiedFlag(TRUE);
    if (!doc.OnSaveDocument(g_database.c_str()) || doc.IsModified()) {
      state.SkipWithError("the document did not save the full database");
      break;
    }
  }
  doc.QueryCloseDatabase();
}
BENCHMARK(BM_DocumentSaveFullDatabase)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_TextExportWithSalvos(benchmark::State& state) {
  CSadiraDoc doc;
  if (!AttachWithDevices(doc)) {
    state.SkipWithError("the document did not attach");
    return;
  }
  const std::string target = g_database + ".txt";
  for (auto _ : state) {
    CadrelExportData data;
    data.exportSalvos = true;
    CExportToCadrelDlg::CollectData(g_frame->GetSafeHwnd(), data);
    CCadrelExport::Options options;
    const CString text = CCadrelExport(data, options).Build();
    FILE* f = std::fopen(target.c_str(), "wb");
    if (!f || data.salvos.size() != 16 || data.salvos[0].crosspoints.size() != 100) {
      if (f) std::fclose(f);
      state.SkipWithError("the export did not read the full database");
      break;
    }
    std::fwrite(text.GetString(), 1, static_cast<size_t>(text.GetLength()), f);
    std::fclose(f);
  }
  doc.QueryCloseDatabase();
}
BENCHMARK(BM_TextExportWithSalvos)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// 16 salvos of 100 crosspoints each, stored by the other program.
void MakeSalvos(HWND key) {
  for (int s = 0; s < 16; ++s) {
    const int id = NewSalvo(key, 1);
    if (id < 0 || !BeginSalvoEdit(key, id, 1)) return;
    for (int k = 0; k < 50; ++k) {
      int levels[16] = {1, 1};
      LogicalTake(levels, s * 50 + k, k, key, 0);
    }
    EndSalvoEdit(key, id, 1);
  }
  WriteSalvoFile();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::PrivateRun run;
  if (!bench::StartPrivateRun("bench", "vt-bench-", run)) return 1;
  const char* dir = run.dir.c_str();
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);

  int rc = 1;
  {
    // The other program: it makes the full database, saves it and keeps the
    // host running; the write token is left for the document.
    CRecordingWindow window;
    const HWND key = window.GetSafeHwnd();
    g_database = std::string(dir) + "/full.da4";
    if (OpenEngineSession(g_database.c_str(), key) && AcquireWriteToken(key) == 1) {
      CRouterImage image;
      testclient::FillTestDatabase(image, 16383, 1);
      testclient::PushDatabase(image, key);
      MakeSalvos(key);
      SaveRouterState(key);
      ReleaseWriteToken(key);
      CFrameWnd frame;
      frame.m_bAutoDelete = FALSE;
      if (frame.Create(nullptr, "Editor", WS_OVERLAPPEDWINDOW)) {
        g_frame = &frame;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        rc = 0;
        frame.DestroyWindow();
      }
    } else {
      std::fprintf(stderr, "the engine did not start\n");
    }
    CloseEngineSession(key);
    bench::WaitForEngineHostToEnd();
  }
  bench::EndPrivateRun(run);
  return rc;
}
