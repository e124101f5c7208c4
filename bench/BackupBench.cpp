// Backing up a full-size database into the backup archive and restoring it
// from there under another name: 16383 sources and destinations on 16
// levels (the ".da4"), a device list of 999 devices (100 router frames, 899
// panels, 500 tie lines, the ".dev"), the other needed files and a
// subfolder. The goals are under 3 s for each.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench/BenchSupport.h"
#include "common/EngineSettingsRecord.h"
#include "common/NX_DatabaseFile.h"
#include "common/NX_FilePath.h"
#include "common/RouterImage.h"
#include "editor/app/shell/NX_DatabaseFileSet.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devicelist/DatabaseFiles.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devicelist/testing/DeviceListFixtures.h"
#include "platform/core/Paths.h"
#include "platform/core/String.h"
#include "tools/testclient/TestDatabase.h"

namespace {

// The members are built in this order: the scope needs the context, and the path is made from dir.
// They go in reverse after the destructor's body, so the folder is removed while the context is
// still in place.
struct FullDatabase {
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope{context};
  std::string dir = bench::MakeTempDir("vt-bench-backup");
  std::string path = dir + "/db/FULL.da4";
  bool ok = false;
  FullDatabase() {
    // The deepest folder comes first, since an ofstream makes no folders and the map files below
    // would silently not be written.
    CreateFolderPath((dir + "/db/FULL/maps").c_str());
    CRouterImage image;
    testclient::FillTestDatabase(image, 16383, 1);
    CEngineSettingsRecord settings;
    ok = CNX_DatabaseFile::Write(path.c_str(), image, settings) == 0;
    CNX_DeviceList list;
    device_list_fixtures::BuildLargeSystem(list, 100, 899, 500);
    // A failed database write short-circuits this one, so ok is true only when both files were
    // written.
    ok = ok && WriteDeviceFile((dir + "/db/FULL.dev").c_str(), list) == kStoredFileOk;
    for (const char* ext : {".cmn", ".nms", ".slv"})
      std::ofstream(dir + "/db/FULL" + ext, std::ios::binary) << std::string(256 * 1024, 'x');
    for (int i = 0; i < 16; ++i) std::ofstream(dir + "/db/FULL/maps/m" + std::to_string(i)) << std::string(4096, 'm');
  }
  ~FullDatabase() { bench::RemoveTree(dir); }
};

// Built on the first call and shared by both benchmarks, however often the library re-runs them to
// settle the iteration count; removed at program exit.
FullDatabase& Database() {
  static FullDatabase db;
  return db;
}

void BM_BackupFullDatabaseToZip(benchmark::State& state) {
  FullDatabase& db = Database();
  const CNX_FilePath reference(db.path.c_str());
  for (auto _ : state) {
    // A fixture that failed to build ends the run here, at the first iteration.
    if (!db.ok || CNX_DatabaseFileSet::ZipSet(reference, nullptr, "") != 0) {
      state.SkipWithError("the backup archive was not made");
      break;
    }
  }
}
BENCHMARK(BM_BackupFullDatabaseToZip)->Unit(benchmark::kMillisecond);

void BM_RestoreFullDatabaseFromZip(benchmark::State& state) {
  FullDatabase& db = Database();
  const CNX_FilePath reference(db.path.c_str());
  // Makes its own archive, untimed, so that this benchmark also works when a filter runs it alone.
  if (!db.ok || CNX_DatabaseFileSet::ZipSet(reference, nullptr, "") != 0) {
    state.SkipWithError("the backup archive was not made");
    return;
  }
  const CString archive = CNX_DatabaseFileSet::ArchivePathOf(reference);
  // Every iteration extracts to this one folder under the name OTHER; nothing here empties it in
  // between.
  const std::string target = db.dir + "/restored";
  for (auto _ : state) {
    CString error;
    if (CNX_DatabaseFileSet::ExtractSet(archive, target.c_str(), "OTHER", error) != 0) {
      state.SkipWithError("the backup archive was not extracted");
      break;
    }
  }
}
BENCHMARK(BM_RestoreFullDatabaseFromZip)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
