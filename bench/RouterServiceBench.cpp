// The router service (routersvc) as the bridge uses it, over loopback: an
// empty call against a raw TCP round trip measured beside it, and the
// property rows of a save and a load, 999 rows a call (the bridge's batch).
// The service and its database live under TMPDIR, without a call log.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "common/RouterImage.h"
#include "common/RouterServiceInterfaces.h"
#include "engine/service/ServiceActivation.h"
#include "tools/routersvc/testing/RouterServiceProcess.h"
#include "tools/routersvc/testing/ServiceColumns.h"

namespace {

using routersvc::test::IntColumn;
using routersvc::test::IntsOf;
using routersvc::test::TextColumn;

constexpr int kRows = 999;

// One service for the run, with a configuration, a device and its rows.
struct Service {
  // Goes after the service has ended.
  bench::CTempDir dir{"bench-routersvc-"};
  // Members are destroyed in reverse order: the two interface pointers below are released while
  // the process object still exists, then the process goes, and the folder last.
  routersvc::test::CRouterServiceProcess process;
  CComPtr<IEngineConfiguration> configuration;
  CComPtr<IDevice> device;
  int writeOwner = 0;
  int readOwner = 0;

  // A step that fails returns early and leaves the pointers null or the owners at 0. Nothing is
  // thrown or printed for it here; Ready() is how the benchmarks find out and skip.
  Service() {
    std::string error;
    if (!process.Start(dir.Path(), error)) return;
    CreateServiceObject("Ormisto.EngineConfiguration", &configuration);
    CreateServiceObject("Ormisto.Device", &device);
    if (!configuration || !device) return;
    VARIANT ids;
    // Each column holds one value per row, so this adds a single configuration, whose id comes
    // back as the first entry of ids.
    configuration->AddConfigurations(&ids, TextColumn({"Bench"}), TextColumn({""}), IntColumn({16}), IntColumn({0}),
                                     TextColumn({""}), IntColumn({0}));
    device->SetConfiguration(IntsOf(ids).at(0));
    int deviceId = 0;
    // Writing and reading get a device each, with device ids 1 and 2. BM_ReadProperties999 expects
    // exactly 999 rows for its owner, and the repeated writes of BM_WriteProperties999 must not be
    // able to change that count.
    for (int* owner : {&writeOwner, &readOwner}) {
      // The column goes in holding -1 and is read again after the call for the id of the record,
      // which becomes the owner of the property rows.
      VARIANT record = IntColumn({-1});
      device->WriteDevices(&record, IntColumn({++deviceId}), TextColumn({"Frame"}), TextColumn({"Frame"}),
                           IntColumn({0}), IntColumn({0x26}), TextColumn({"1.0"}), TextColumn({"1.0"}),
                           IntColumn({1}), IntColumn({-1}), IntColumn({1}), IntColumn({0x26}));
      *owner = IntsOf(record).at(0);
    }
  }
  bool Ready() const { return device && writeOwner > 0; }
};

// The service starts on the first call, which the benchmarks make ahead of their timed loops. All
// later calls get the same object, so a failed start is not tried again.
Service& TheService() {
  static Service service;
  return service;
}

// The columns of 999 property rows of one owner.
struct Rows {
  VARIANT kinds, owners, names, valueKinds, indexes, values, constants;
  // Forty names are repeated under rising indexes, so each pair of name and index occurs once. Row
  // 41 is "Property1" with index 1 and value "1517" (41 * 37). The last index, 24, holds only 39
  // rows, since 999 = 24 * 40 + 39.
  explicit Rows(int owner) {
    std::vector<std::string> n, v;
    std::vector<int> idx;
    for (int i = 0; i < kRows; ++i) {
      n.push_back("Property" + std::to_string(i % 40));
      v.push_back(std::to_string(i * 37));
      idx.push_back(i / 40);
    }
    // BM_ReadProperties999 passes the same 5 beside the owner when it asks for the rows, so the
    // two must stay equal.
    kinds = IntColumn(std::vector<int>(kRows, 5));
    owners = IntColumn(std::vector<int>(kRows, owner));
    names = TextColumn(n);
    valueKinds = IntColumn(std::vector<int>(kRows, 0));
    indexes = IntColumn(idx);
    values = TextColumn(v);
    constants = IntColumn(std::vector<int>(kRows, 1));
  }
};

// Does not touch the service, so this figure is there even when the service could not start.
void BM_RouterServiceTcpFloor(benchmark::State& state) { bench::TcpLoopbackPingPong(state); }
BENCHMARK(BM_RouterServiceTcpFloor)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_RouterServiceEmptyCall(benchmark::State& state) {
  Service& s = TheService();
  if (!s.Ready()) return state.SkipWithError("no router service");
  for (auto _ : state) s.configuration->PrepareSave();
}
BENCHMARK(BM_RouterServiceEmptyCall)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_WriteProperties999(benchmark::State& state) {
  Service& s = TheService();
  if (!s.Ready()) return state.SkipWithError("no router service");
  // The columns are built once, outside the loop, so the time is that of the calls alone. Every
  // pass sends the same rows for the same owner.
  const Rows rows(s.writeOwner);
  for (auto _ : state) {
    s.device->WriteProperties(rows.kinds, rows.owners, rows.names, rows.valueKinds, rows.indexes, rows.values,
                              rows.constants);
  }
}
BENCHMARK(BM_WriteProperties999)->Unit(benchmark::kMillisecond);

void BM_ReadProperties999(benchmark::State& state) {
  Service& s = TheService();
  if (!s.Ready()) return state.SkipWithError("no router service");
  // The rows are written once: the benchmark may be run several times.
  static const bool written = [&s] {
    const Rows rows(s.readOwner);
    s.device->WriteProperties(rows.kinds, rows.owners, rows.names, rows.valueKinds, rows.indexes, rows.values,
                              rows.constants);
    // The value says nothing about the write. It only gives the static something to be initialised
    // with, which is what makes the lambda run once in the process; the row count checked after
    // the loop shows whether the rows arrived.
    return true;
  }();
  (void)written;
  std::size_t read = 0;
  for (auto _ : state) {
    VARIANT names, valueKinds, indexes, values;
    s.device->ReadProperties(5, s.readOwner, 1, &names, &valueKinds, &indexes, &values);
    // Unpacking the index column is part of the measured time. Only the count of the last pass is
    // kept for the check below.
    read = IntsOf(indexes).size();
  }
  if (read != kRows) state.SkipWithError("the rows did not come back");
}
BENCHMARK(BM_ReadProperties999)->Unit(benchmark::kMillisecond);

// A full-size router image (16 levels of 16383 inputs and outputs, 16383
// named sources and destinations, every status name set) in a routing view.
struct ImageView {
  CComPtr<IRoutingView> view;
  CRouterImage image;
  int configuration = 0;

  // Uses a configuration of its own, apart from the one that holds the property rows. An early
  // return leaves the view null, which Ready() reports.
  ImageView() {
    Service& s = TheService();
    if (!s.Ready()) return;
    VARIANT ids;
    s.configuration->AddConfigurations(&ids, TextColumn({"Image"}), TextColumn({""}), IntColumn({16}),
                                       IntColumn({0}), TextColumn({""}), IntColumn({0}));
    configuration = IntsOf(ids).at(0);
    CreateServiceObject("Ormisto.RoutingView", &view);
    if (!view) return;
    view->SetConfiguration(configuration);
    VARIANT views = IntColumn({-1});
    view->AddViews(&views, TextColumn({"Main"}), IntColumn({16383}), IntColumn({16383}));
    // The image carries the id of its view: Ready() tests it, and the read benchmark passes it to
    // find the saved image again.
    image.SetServiceViewId(IntsOf(views).at(0));
    image.SetLevelCount(16);
    // Sixteen bits set, one for each of the 16 levels.
    image.SetLevelEnableMask(CNXBitFlag(0xFFFF));
    for (int level = 0; level < 16; ++level) {
      image.SetLevelName(level, ("Level " + std::to_string(level)).c_str());
      image.SetPhysicalSourceCount(level, 16383);
      image.SetPhysicalDestinationCount(level, 16383);
      for (int input = 0; input < 16383; ++input)
        image.GetStatusNames().SetName(level, input, ("ST" + std::to_string(input)).c_str());
    }
    image.SetLogicalSourceCount(16383);
    image.SetLogicalDestinationCount(16383);
    for (int i = 0; i < 16383; ++i) {
      image.GetLogicalSource(i)->SetName(("SRC " + std::to_string(i)).c_str());
      image.GetLogicalDestination(i)->SetName(("DST " + std::to_string(i)).c_str());
    }
  }
  bool Ready() const { return view && image.GetServiceViewId() > 0; }
};

ImageView& TheImageView() {
  static ImageView v;
  return v;
}

void BM_RouterImageSavedToService(benchmark::State& state) {
  ImageView& v = TheImageView();
  if (!v.Ready()) return state.SkipWithError("no router service");
  for (auto _ : state)
    if (!v.image.SaveToService(v.configuration, v.view.get())) state.SkipWithError("the save failed");
}
BENCHMARK(BM_RouterImageSavedToService)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RouterImageReadFromService(benchmark::State& state) {
  ImageView& v = TheImageView();
  if (!v.Ready()) return state.SkipWithError("no router service");
  // The read benchmark saves for itself, so it also works when it is run alone through a filter.
  // The save happens once, before the timing, and its result is remembered: after a failure, later
  // calls skip too.
  static const bool saved = v.image.SaveToService(v.configuration, v.view.get());
  if (!saved) return state.SkipWithError("the save failed");
  // One image serves all passes, so from the second pass on the read goes into an image that is
  // already filled.
  CRouterImage read;
  for (auto _ : state)
    if (!read.ReadFromService(v.configuration, v.view.get(), v.image.GetServiceViewId()))
      state.SkipWithError("the read failed");
  // Compared after the loop, so the comparison of the full images is not timed. It judges what the
  // last pass left.
  if (!(read == v.image)) state.SkipWithError("the image did not come back equal");
}
BENCHMARK(BM_RouterImageReadFromService)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
