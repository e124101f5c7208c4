// The device download dialog against the engine host and the simulator's
// panel bus: the panels that answer are sent, a silent one is "Not Found",
// devices that take no download are neither sent nor counted, the summary,
// the one-device layout and the messages of a failed connection.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "common/NXTag.h"
#include "editor/devicecomm/NX_OldDevice.h"
#include "editor/devicecomm/PanelInterface.h"
#include "editor/devicecomm/tests/RelayWindow.h"
#include "editor/devicecomm/ui/NX_DownloadDevice.h"
#include "editor/devices/list/NX_DeviceList.h"
#include "editor/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/panels/ControlPanelClasses.h"
#include "editor/panels/XYControlPanel.h"
#include "editor/shell/CopyDataRelay.h"
#include "editor/shell/support/NX_EditorContextFixture.h"
#include "editor/widgets/ShowProgress.h"
#include "engine/RouterEngine.h"
#include "engine/tests/LiveFixture.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// Holds what a download needs: a device list, the selection that marks entries of it, and a live
// engine session with a simulator behind it. A test adds and selects its devices, calls Start with
// the simulator's device table, then runs the dialog on the same list and selection and reads the
// outcome from the statuses and the simulator's log.
class DownloadDeviceTest : public LiveTest {
 protected:
  void SetUp() override {
    LiveTest::SetUp();
    ctx.SetLogicalCounts(kSources, kDestinations);
    ctx.SetLevels({"V", "A1"}, 0x3);
    ctx.SetPreference("EditorAddress", 0);
    RegisterDeviceCommClasses();
    RegisterControlPanelClasses();
    // One bit for each possible device ID, because tests set bits straight from the IDs that
    // AddDevice returns.
    m_selection.Create(CNX_DownloadDevice::kIdCount);
  }
  void TearDown() override {
    // The order matters: the channel was built on the relay and goes first, the session is closed
    // by the relay's window handle while that window exists, and the relay is unhooked before it
    // is destroyed. A test that ended before Start has no relay, hence the check.
    m_channel.reset();
    if (m_relay) CloseEngineSession(m_relay->GetSafeHwnd());
    SetCopyDataRelay(m_previousRelay);
    m_relay.reset();
    LiveTest::TearDown();
  }
  void Start(const std::string& devices) {
    const std::string table = DbPath("devices.txt");
    // The temporary stream closes at the end of this statement, so the table is complete on disk
    // before the simulator is started with it.
    std::ofstream(table) << devices;
    StartSim({"--tcp", "0", "--devices", table});
    AttachWith(TcpSettings());
    m_relay = std::make_unique<CRelayWindow>();
    ASSERT_TRUE(OpenEngineSession(nullptr, m_relay->GetSafeHwnd()));
    // The relay that was in place is kept so that TearDown can put it back.
    m_previousRelay = SetCopyDataRelay(m_relay.get());
    // The engine opens the link for an editor channel that asks for its text.
    m_channel = std::make_unique<CPanelInterface>(m_relay.get());
    m_channel->SetDeviceAddress(0);
    ASSERT_EQ(m_channel->Connect(nullptr), 0);
    // Start goes on only when a "Q?" has been answered, so no test opens its dialog on a link that
    // is not up yet.
    ASSERT_TRUE(WaitFor([] { return SendRouterCommand("Q?", "Q!", 0) == 1; }, 20000));
  }
  // A selected model-6 XY panel at the address.
  int AddPanel(int nAddress) {
    auto* p = new CXYControlPanel;
    p->ChangePanelModel(6);
    p->SetPanelId(nAddress);
    p->SetPanelName("STUDIO");
    p->SetFirmwareVersion(0x10D);
    const int nId = m_devices.AddDevice(p);
    EXPECT_GE(nId, 0);
    m_selection.SetBit(nId);
    return nId;
  }
  // Counts the lines the simulator received that begin with the prefix. A leading "@ " is taken
  // off first, so "@ MP0,5,1" counts for "MP0,5,".
  size_t CountSent(const std::string& prefix) const {
    size_t n = 0;
    for (const auto& l : m_sim.Log()) {
      if (l.dir != "RX") continue;
      std::string b = l.bytes;
      if (b.compare(0, 2, "@ ") == 0) b.erase(0, 2);
      if (b.compare(0, prefix.size(), prefix) == 0) ++n;
    }
    return n;
  }

  CNX_EditorContextFixture ctx;
  // Declared after ctx, which it refers to, and before the devices: members are destroyed in
  // reverse, so the list goes while the context is still in place.
  CNX_EditorContextScope scope{ctx};
  CNX_DeviceList m_devices;
  CNXTag m_selection;
  std::unique_ptr<CRelayWindow> m_relay;
  std::unique_ptr<CPanelInterface> m_channel;
  CCopyDataRelay* m_previousRelay = nullptr;
};

// Mixes two panels that answer, one that does not and one unknown device, to tell a failed device
// from one that is left out of the count.
TEST_F(DownloadDeviceTest, SilentPanelsAreNotFoundAndUnknownDevicesDoNotCount) {
  const int n5 = AddPanel(5);
  const int n6 = AddPanel(6);
  const int n8 = AddPanel(8);  // no panel answers at 8
  CNX_DownloadableDevice* pUnknown = CNX_DownloadableDevice::CreateDevice(0x1A);
  ASSERT_NE(pUnknown, nullptr);
  const int nUnknown = m_devices.AddDevice(pUnknown);
  m_selection.SetBit(nUnknown);
  // Taken before the dialog runs, to show afterwards that the dialog left this status as it was.
  const int nUnknownStatus = m_devices.GetDeviceStatus(nUnknown);
  // The table lists only 5 and 6, which is what makes the panel at 8 silent.
  Start("device 5 panel=0900,0,10D,1,0,6,0\ndevice 6 panel=0900,0,10D,1,0,6,0\n");
  CNX_DownloadDevice dlg(m_relay.get());
  dlg.SetSelection(&m_selection);
  dlg.SetDeviceList(&m_devices);
  {
    uitest::ModalScript script(120000);
    script.Dialog(CNX_DownloadDevice::IDD, [](CDialog&) {});
    // Four devices are selected but three count: 5 and 6 take the download, 8 fails, and the
    // unknown one is in neither number.
    script.MessageBox(nullptr, "1 of the 3 devices failed to accept the download!", IDOK);
    dlg.DoModal();
  }
  EXPECT_EQ(dlg.GetDeviceCount(), 3);
  EXPECT_EQ(dlg.GetFailedCount(), 1);
  EXPECT_EQ(m_devices.GetDeviceStatus(n5), CNX_DownloadDevice::kOK);
  EXPECT_EQ(m_devices.GetDeviceStatus(n6), CNX_DownloadDevice::kOK);
  EXPECT_EQ(m_devices.GetDeviceStatus(n8), CNX_DownloadDevice::kNotFound);
  EXPECT_EQ(m_devices.GetDeviceStatus(nUnknown), nUnknownStatus);
  // The silent panel was asked and not sent.
  EXPECT_GE(CountSent("M?8,?,"), 1u);
  // The closing comma keeps the match to one address: "MP0,8," cannot match a line for panel 80.
  EXPECT_EQ(CountSent("MP0,8,"), 0u);
  EXPECT_EQ(CountSent("MP0,5,"), 1u);
}

TEST_F(DownloadDeviceTest, OneDeviceHidesTheTotalAndShortensTheDialog) {
  const int n5 = AddPanel(5);
  Start("device 5 panel=0900,0,10D,1,0,6,0\n");
  CNX_DownloadDevice dlg(m_relay.get());
  dlg.SetSelection(&m_selection);
  dlg.SetDeviceList(&m_devices);
  {
    uitest::ModalScript script(120000);
    // The layout is checked inside the callback, because the controls have their windows only
    // while the dialog is up.
    script.Dialog(CNX_DownloadDevice::IDD, [&](CDialog& d) {
      EXPECT_FALSE(d.GetDlgItem(CNX_DownloadDevice::IDC_TOTAL_LABEL)->IsWindowVisible());
      // The name and type are waited for, since they need not be there yet when the callback
      // begins.
      EXPECT_TRUE(uitest::WaitFor([&] {
        CString device, type;
        d.GetDlgItem(CNX_DownloadDevice::IDC_DEVICE)->GetWindowText(device);
        d.GetDlgItem(CNX_DownloadDevice::IDC_TYPE)->GetWindowText(type);
        return device == "Downloading: STUDIO" && type == "Device Type: VPX-16x16p";
      }));
      EXPECT_FALSE(dlg.GetTotalBar()->IsWindowVisible());
      CRect wnd, group;
      d.GetWindowRect(&wnd);
      d.GetDlgItem(CNX_DownloadDevice::IDC_CURRENT_LABEL)->GetWindowRect(&group);
      CRect abort;
      d.GetDlgItem(CNX_DownloadDevice::IDC_ABORT)->GetWindowRect(&abort);
      // The button has moved up to sit 15 below the group of the current device, over the space of
      // the hidden total.
      EXPECT_EQ(abort.top, group.bottom + 15);
      // The dialog ends below the button: shorter than its template.
      EXPECT_GE(wnd.bottom, abort.bottom + 15);
      // The 40 leaves room for the window's own edge: the bottom must lie from 15 to less than 55
      // below the button.
      EXPECT_LT(wnd.bottom, abort.bottom + 15 + 40);
    });
    script.MessageBox(nullptr, "The device was successfully downloaded.", IDOK);
    dlg.DoModal();
  }
  EXPECT_EQ(m_devices.GetDeviceStatus(n5), CNX_DownloadDevice::kOK);
}

// Selects only the combiner system and expects the dialog to add the frames that belong to it.
TEST_F(DownloadDeviceTest, ACombinerSystemBringsItsPrimaryAndCombinerFrames) {
  // The fixture registers only the device communication and control panel classes, so this family
  // is added before its types 0x37 and 0x26 are created.
  RegisterAltrivonDeviceClasses();
  auto* pSystem = dynamic_cast<CNX_AltrivonCombinerSystem*>(CNX_DownloadableDevice::CreateDevice(0x37));
  ASSERT_NE(pSystem, nullptr);
  pSystem->SetSystemID(3);
  const int nSystem = m_devices.AddDevice(pSystem);
  ASSERT_GE(nSystem, 0);
  m_selection.SetBit(nSystem);
  // A member needs both role 2 or 3 and system ID 3: the third frame fails on its role 1, the
  // fourth on its system 4.
  struct {
    int nRole, nSystem;
    bool bMember;
    int nId = -1;
  } frames[] = {{2, 3, true}, {3, 3, true}, {1, 3, false}, {2, 4, false}};
  // By reference, so that the ID stored here is still there for the checks after the dialog.
  for (auto& f : frames) {
    auto* pFrame = dynamic_cast<CNX_AltrivonFrame*>(CNX_DownloadableDevice::CreateDevice(0x26));
    ASSERT_NE(pFrame, nullptr);
    pFrame->SetTieLineMode(f.nRole);
    pFrame->SetCombinerSystemID(f.nSystem);
    f.nId = m_devices.AddDevice(pFrame);
    ASSERT_GE(f.nId, 0);
  }
  Start("");
  CNX_DownloadDevice dlg(m_relay.get());
  dlg.SetSelection(&m_selection);
  dlg.SetDeviceList(&m_devices);
  {
    // The Altrivon family's channel is not registered here: the members
    // are counted and fail; the system itself takes no download.
    uitest::ModalScript script(120000);
    script.Dialog(CNX_DownloadDevice::IDD, [](CDialog&) {});
    script.MessageBox(nullptr, "2 of the 2 devices failed to accept the download!", IDOK);
    dlg.DoModal();
  }
  for (const auto& f : frames) {
    SCOPED_TRACE(f.nId);
    // The frames were never selected by the test, so a set bit can only come from the dialog,
    // which writes to the caller's selection.
    EXPECT_EQ(m_selection.TestBit(f.nId) != 0, f.bMember);
    if (f.bMember) EXPECT_EQ(m_devices.GetDeviceStatus(f.nId), CNX_DownloadDevice::kNeedsDownload);
  }
}

// Needs only the UI, no engine or simulator, because ShowConnectError is static and works from the
// result code alone.
TEST(DownloadDeviceMessages, ConnectFailures) {
  uitest::InitUi();
  struct {
    int nResult;
    const char* text;
  } cases[] = {
      {-1, "Sorry, can't communicate with panels at a remote system. If you have a need to do so, please call the "
           "factory for assistance."},
      {-3, "Sorry, can't communicate with panels while other Vantrel applications are running in Demo-Mode. Please, "
           "close these other applications and try again."},
      {-4, "An internal error has occurred. Please, call the Norvex factory for assistance."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nResult);
    // A new script for each code, so that each box is matched against its own text.
    uitest::ModalScript script;
    script.MessageBox(nullptr, c.text, IDOK);
    CNX_DownloadDevice::ShowConnectError(c.nResult);
  }
  uitest::ModalScript none;  // -2 says nothing
  CNX_DownloadDevice::ShowConnectError(-2);
}

}  // namespace
