// The router window's device tree at full size: 999 devices of every kind
// (200 router frames with four matrices of eight components each, combiner
// systems with their members, Vestra systems with their frames and panels,
// gateways, KMTs, translators, old devices and panels) and folders of second
// links, as many as the tree's ids hold. The goals: a rebuild of the tree
// under 200 ms, a folder added with its rebuild under 250 ms (Release
// build, Qt's offscreen platform).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "editor/app/mainwnd/NX_TessalineMainWnd.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/model/devicelist/DeviceListClasses.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_KMTDevice.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/mastercontrol/NX_MasterControl.h"
#include "editor/model/mastercontrol/NX_VestraMasterControlFrameSystem.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/pollresults/NX_OldDevice.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MultiColumnTreeCtrl.h"

namespace {

// The panel loop fills the list up to this count. The other loops offer 530 devices (50 for the
// combiner systems, 160 frames, 30 for Vestra, 20 gateways, 150 KMTs, 60 and 60 more), which
// leaves 469 panels when the list takes them all.
constexpr int kDevices = 999;

// Builds a 64x64 matrix whose parts take eight inputs and eight outputs each, so part 7 covers 56
// to 63 and no port is shared or left over. Levels count up from nLevel and wrap at 16: nLevel 19
// gives 3 to 10.
CNX_Matrix* EightParts(int nLevel) {
  CNX_Matrix* matrix = CNX_Matrix::CreateMatrix(4);
  matrix->GetMatrixSize()->SetSizeCode(CNX_MatrixSize::FindCatalogueCode(64, 64), 64, 64);
  for (int i = 0; i < 8; ++i) {
    auto* c = new CNX_Component;
    c->SetName(("Part " + std::to_string(i)).c_str());
    c->SetLevel((nLevel + i) % 16);
    c->SetFirstInput(i * 8);
    c->SetFirstOutput(i * 8);
    c->SetInputCount(8);
    c->SetOutputCount(8);
    matrix->GetComponentManager()->AddComponent(c);
  }
  matrix->SetPartitionType(1, false);
  return matrix;
}

// A new device of the code as the class it must be; the benchmark cannot
// run without it.
template <class T>
T* Make(int nCode) {
  // The cast gives null both when no device comes back and when it is of another class, so one
  // test covers the two.
  T* device = dynamic_cast<T*>(CNX_DownloadableDevice::CreateDevice(nCode));
  if (!device) {
    std::fprintf(stderr, "bench_router_window: no device of code 0x%02X\n", static_cast<unsigned>(nCode));
    std::exit(1);
  }
  return device;
}

// The view is made over the frame and the document, so it is declared last: members are freed in
// reverse order, and the view goes first.
struct RouterSystem {
  std::unique_ptr<CSadiraDoc> doc = std::make_unique<CSadiraDoc>();
  std::unique_ptr<CFrameWnd> frame = std::make_unique<CFrameWnd>();
  std::unique_ptr<CNX_TessalineMainWnd> view;

  RouterSystem() {
    RegisterDeviceListClasses();
    CNX_DeviceList& list = *doc->GetDeviceList();
    int count = 0;
    // A negative result from the list is not counted, so kDevices is reached by devices added and
    // not by attempts.
    auto add = [&](CNX_DownloadableDevice* d) {
      if (d && list.AddDevice(d) >= 0) ++count;
    };
    // 200 frames: 10 combiner systems of four members, 160 others.
    for (int s = 0; s < 10; ++s) {
      auto* system = Make<CNX_AltrivonCombinerSystem>(0x37);
      system->SetSystemID(512 + s);
      add(system);
      for (int m = 0; m < 4; ++m) {
        auto* member = Make<CNX_AltrivonFrame>(0x26);
        // Members take frame IDs 0 to 39 (system 9, member 3 gives 39) and the other frames start
        // at 40, so no two of the 200 share one.
        member->SetFrameID(s * 4 + m);
        member->SetTieLineMode(3);
        member->SetCombinerSystemID(512 + s);
        for (int k = 0; k < 4; ++k) member->GetMatrixManager()->AddMatrix(EightParts(k));
        add(member);
      }
    }
    const int frameCodes[] = {0x26, 0x41, 0x4B, 0x2A, 0x45};
    // f % 5 deals the five codes out evenly, 32 frames each.
    for (int f = 0; f < 160; ++f) {
      auto* frame = Make<CNX_RouterFrame>(frameCodes[f % 5]);
      frame->SetFrameID(40 + f);
      frame->SetFrameName(CString(("Frame " + std::to_string(f)).c_str()));
      for (int k = 0; k < 4; ++k) frame->GetMatrixManager()->AddMatrix(EightParts(k));
      add(frame);
    }
    for (int v = 0; v < 10; ++v) {
      auto* system = Make<CNX_VestraMasterControlFrameSystem>(0x39);
      system->SetSystemNumber(v);
      add(system);
      auto* mcFrame = Make<CNX_MasterControl>(0x33);
      mcFrame->SetMasterControlId(v * 2);
      add(mcFrame);
      auto* mcPanel = Make<CNX_MasterControl>(0x34);
      mcPanel->SetMasterControlId(v * 2 + 1);
      add(mcPanel);
      // The system refers to its frame and panel by device ID, read here only after both have been
      // offered to the list.
      system->SetFrameDeviceId(mcFrame->GetDeviceID());
      system->SetPanelDeviceId(mcPanel->GetDeviceID());
    }
    for (int g = 0; g < 20; ++g) {
      auto* gateway = Make<CPindralGateway>(0x4A);
      gateway->SetDefaultConfiguration(0);
      gateway->SetFrameId(300 + g);
      gateway->GetConfiguredMatrices()->AddMatrix(EightParts(g));
      add(gateway);
    }
    for (int k = 0; k < 150; ++k) {
      auto* kmt = Make<CNX_KMTDevice>(0x3A);
      kmt->SetKMTNumber(k);
      add(kmt);
    }
    for (int t = 0; t < 60; ++t) add(Make<CNX_DownloadableDevice>(0x3B + t % 5));
    for (int o = 0; o < 60; ++o) {
      auto* old = Make<CNX_OldDevice>(0x30);
      old->SetNumber(o);
      add(old);
    }
    const int panelCodes[] = {0x00, 0x05, 0x1F, 0x22, 0x25, 0x35, 0x43, 0x4D};
    // Ends on the count and not on p, so a device refused earlier is made up for by one more
    // panel.
    for (int p = 0; count < kDevices; ++p) {
      auto* panel = Make<CControlPanel>(panelCodes[p % 8]);
      panel->SetPanelId(p % 512);
      panel->SetPanelName(("Desk " + std::to_string(p)).c_str());
      add(panel);
    }
    // The unique_ptr owns the frame; a frame that deleted itself when its window is destroyed
    // would be freed twice.
    frame->m_bAutoDelete = FALSE;
    frame->Create(nullptr, "Router window", WS_OVERLAPPEDWINDOW);
    frame->MoveWindow(0, 0, 1366, 738);
    view = CNX_TessalineMainWnd::Create(frame.get(), doc.get());
    view->MoveWindow(0, 0, 1366, 700);
    view->RebuildDeviceTree();
    // Folders of second links, as many as the tree's ids hold.
    CDeviceTree& tree = list.GetDeviceTree();
    CNX_IDManager& ids = tree.GetIDManager();
    // One position runs on through all four folders, so they link the first 40 devices, ten each,
    // and none twice.
    POSITION pos = list.GetHeadPosition();
    for (int f = 0; f < 4; ++f) {
      CDeviceTree::Node* folder = tree.AppendChild(
          tree.GetRoot(), CDeviceTreeItem(ids.AllocateID(-1), CDeviceTreeItem::kFolder, "Studio " + CString('A' + f)));
      for (int l = 0; l < 10 && pos; ++l) {
        CString label;
        label.Format("%d", list.GetNextDevice(pos)->GetDeviceID());
        tree.AppendChild(folder, CDeviceTreeItem(ids.AllocateID(-1), CDeviceTreeItem::kDevice, label));
      }
    }
    // Brings the folders into the window untimed, so the first measured rebuild finds the same
    // tree as the later ones.
    view->RebuildDeviceTree();
  }
  ~RouterSystem() {
    // The view's window goes before the frame it was created in.
    view->DestroyWindow();
    frame->DestroyWindow();
  }
};

// The system is built at the first call and then shared by both benchmarks and by the library's
// repeated runs of each. A benchmark must therefore leave it as it found it.
RouterSystem& System() {
  static RouterSystem system;
  return system;
}

void BM_RebuildDeviceTree(benchmark::State& state) {
  RouterSystem& system = System();
  for (auto _ : state) system.view->RebuildDeviceTree();
  state.counters["devices"] = system.doc->GetDeviceList()->GetCount();
  state.counters["items"] = system.view->GetDeviceTree()->GetCount();
  state.counters["tree_ids"] = system.doc->GetDeviceList()->GetDeviceTree().GetNodeCount();
}
BENCHMARK(BM_RebuildDeviceTree)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AddFolderWithRebuild(benchmark::State& state) {
  RouterSystem& system = System();
  CDeviceTree& tree = system.doc->GetDeviceList()->GetDeviceTree();
  for (auto _ : state) {
    // Untimed, like the removal below: each add starts with no selection, and only the add and its
    // rebuild lie between the two clock readings.
    system.view->GetDeviceTree()->ClearSelection();
    const auto start = std::chrono::steady_clock::now();
    system.view->OnAddFolder();
    system.view->RebuildDeviceTree();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    // The next add finds the tree as this one did.
    CDeviceTree::Node* last = tree.GetRoot()->lastChild;
    // The label test spares the folders made at the start if no new one came last under the root.
    // Without the removal each pass would measure a larger tree.
    if (last && last->item.m_strLabel == "New Folder") tree.RemoveSubtree(last);
  }
}
BENCHMARK(BM_AddFolderWithRebuild)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // No screen is needed: the tree is measured off screen.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The platform is set before this because the first benchmark creates the windows through
  // System(). With 0 as its last argument setenv keeps a value the caller has already set.
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
