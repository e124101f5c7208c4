// "Copy Panels" over a device list of 500 panels of every group (XY panels
// of both brands, LCD, CQ and ABA panels): the dialog opened until it shows
// its lists, and its lists refilled on a change of the group. The goal is
// under 100 ms for each.
#include <benchmark/benchmark.h>

#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/ui/paneledit/xylcd/CopyPanels.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/qt/QtApp.h"

namespace {

void FillDevices(CNX_DeviceList& devices) {
  RegisterControlPanelClasses();
  const int codes[] = {0x00, 0x00, 0x4D, 0x46, 0x20};
  for (int n = 0; n < 500; ++n) {
    auto* pPanel = dynamic_cast<CControlPanel*>(CNX_DownloadableDevice::CreateDevice(codes[n % 5]));
    if (pPanel == nullptr) continue;
    pPanel->SetPanelId(n);
    CString name;
    name.Format("Panel %03d", 499 - n);
    pPanel->SetPanelName(name);
    pPanel->SetTransferMode(n % 5 == 1 ? 1 : 0);
    devices.AddDevice(pPanel);
  }
}

void BM_OpenCopyPanels(benchmark::State& state) {
  EnsureUiApp();
  CNX_DeviceList devices;
  FillDevices(devices);
  int nListed = 0;
  const ModalHook previous = SetModalHook([&nListed](ModalInfo& info) {
    nListed = static_cast<CListBox*>(info.wnd->GetDlgItem(CCopyPanels::IDC_COPY_TO))->GetCount();
    info.end(IDCANCEL);
  });
  for (auto _ : state) {
    CCopyPanels dlg(&devices, nullptr);
    dlg.SetCopyFromPanel(4);
    dlg.SetGroupAndBrand(CCopyPanels::kABA, 0);
    if (dlg.DoModal() != IDCANCEL || nListed != 100) {
      state.SkipWithError("the dialog did not list the ABA panels");
      break;
    }
  }
  SetModalHook(previous);
}
BENCHMARK(BM_OpenCopyPanels)->Unit(benchmark::kMillisecond);

void BM_RefillOnGroupChange(benchmark::State& state) {
  EnsureUiApp();
  CNX_DeviceList devices;
  FillDevices(devices);
  const ModalHook previous = SetModalHook([&state](ModalInfo& info) {
    auto* pGroups = static_cast<CComboBox*>(info.wnd->GetDlgItem(CCopyPanels::IDC_GROUP));
    int nGroup = 0;
    for (auto _ : state) {
      nGroup = (nGroup + 1) % 4;
      pGroups->SetCurSel(nGroup);
      info.wnd->SendMessage(WM_COMMAND, MAKEWPARAM(CCopyPanels::IDC_GROUP, CBN_SELCHANGE), 0);
    }
    info.end(IDCANCEL);
  });
  CCopyPanels dlg(&devices, nullptr);
  dlg.DoModal();
  SetModalHook(previous);
}
BENCHMARK(BM_RefillOnGroupChange)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
