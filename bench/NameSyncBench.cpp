// The name-synchronisation dialog on 500 listed Stravel frames, each naming
// four of the others as its name servers: the dialog opened (the list
// filled, sorted and checked) and then every entry selected in turn, each
// selection filling the list of its connecting servers. Goal: under 500 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/link/DevicePortSettings.h"
#include "editor/link/DevicePortSettingsList.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/ui/devicecomm/NameSyncConfigDlg.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/qt/QtApp.h"
#include "platform/win/Messages.h"

namespace {

constexpr int kDevices = 500;
constexpr int kServers = 4;

CString Address(int n) {
  CString text;
  text.Format("10.1.%d.%d", n / 250, n % 250 + 1);
  return text;
}

void BM_NameSyncDialogOn500Devices(benchmark::State& state) {
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  RegisterStravelDeviceClasses();
  CNX_DeviceList devices;
  std::vector<WORD> ids;
  for (int n = 0; n < kDevices; ++n) {
    auto* frame = new CStravelRouter;
    frame->SetFrameID(n);
    CString name;
    name.Format("Frame %03d", n);
    frame->SetFrameName(name);
    frame->GetNetworkPorts()->GetPorts()[0].SetConfigedIPAddress(Address(n));
    // The modulo wraps the last frames round to the first: frame 498 names 499, 0, 1 and 2. As k
    // stays between 1 and 4, no frame names itself or the same server twice.
    for (int k = 1; k <= kServers; ++k) frame->AddNameServer(Address((n + k) % kDevices));
    devices.AddDevice(frame);
    ids.push_back(static_cast<WORD>(frame->GetDeviceID()));
  }
  bool bFilled = true;
  // Runs inside DoModal and leaves its verdict in bFilled, which the timing loop reads once
  // DoModal returns.
  const ModalHook previous = SetModalHook([&bFilled](ModalInfo& info) {
    CWnd* pDlg = info.wnd;
    auto* pList = pDlg ? dynamic_cast<CListBox*>(pDlg->GetDlgItem(CNameSyncConfigDlg::IDC_DEVICES)) : nullptr;
    auto* pServers = pDlg ? dynamic_cast<CListCtrl*>(pDlg->GetDlgItem(CNameSyncConfigDlg::IDC_SERVERS)) : nullptr;
    bFilled = pList != nullptr && pServers != nullptr && pList->GetCount() == kDevices;
    // Testing bFilled first keeps a null pList from being used, and ends the walk at the first
    // entry with a wrong server count.
    for (int i = 0; bFilled && i < pList->GetCount(); ++i) {
      pList->SetCurSel(i);
      // In Win32, SetCurSel sends no LBN_SELCHANGE, so the notification is sent by hand.
      // SendMessage returns only after it is handled, so the servers can be counted right away.
      pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(CNameSyncConfigDlg::IDC_DEVICES, LBN_SELCHANGE),
                        static_cast<LPARAM>(pList->GetSafeHwnd()));
      bFilled = pServers->GetItemCount() == kServers;
    }
    info.end(IDCANCEL);
  });
  for (auto _ : state) {
    CNameSyncConfigDlg dlg(devices);
    dlg.SetDeviceIDs(ids);
    if (dlg.DoModal() != IDCANCEL || !bFilled) {
      state.SkipWithError("the dialog did not list every device with its four servers");
      break;
    }
  }
  // The hook refers to the local bFilled, so it must be replaced before this function returns; the
  // failure path breaks out of the loop to get here too.
  SetModalHook(previous);
}
BENCHMARK(BM_NameSyncDialogOn500Devices)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  EnsureUiApp();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
