// The demo's first Pindral gateway as a user edits it: a web user added on
// its "Web Users" page, and serial port 0 set to the Probel matrix protocol
// and mapped through the wizard from the map the gateway last reported.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/pindral/NX_LocalWebUserServer.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/pindral/PindralPort.h"
#include "editor/model/families/pindral/PindralProtocol.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/ui/families/pindral/EditOptionsDlg.h"
#include "editor/ui/families/pindral/PindralConfigurationSheet.h"
#include "editor/ui/families/pindral/PindralGatewayEditing.h"
#include "editor/ui/families/pindral/PindralMappingProbelMatrixEdit.h"
#include "editor/ui/families/pindral/PindralMappingSheet.h"
#include "editor/ui/families/pindral/PindralUserConfigurationDlg.h"
#include "editor/ui/families/pindral/VistrelUserCreation.h"
#include "platform/testing/ScopedRuntimeDir.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"
#include "tools/demodb/DemoDevices.h"

namespace {

// The script handlers nest as the windows do: the sheet's handler queues those for the user dialog
// and the port options, and the options handler queues the wizard's. Each is queued before the
// click that opens its window, because a modal window holds that click until it closes.
TEST(PindralDemoTest, TheFirstGatewayGetsAWebUserAndAProbelMapOnPortZero) {
  setenv("VT_SCREEN_SIZE", "1366x768", 1);
  // The web users of the unsaved database go to a folder of this test's own.
  testenv::ScopedRuntimeDir runtime;
  uitest::InitUi();
  CWinApp app;
  CNX_LocalWebUserService service;
  // The service lives on this test's stack, so the previous one is kept and put back before the
  // test returns.
  CNX_WebUserService* pPrevious = SetWebUserService(&service);
  CNX_DeviceList list;
  // The first callback holds a reference to the local list, which is why an empty set of callbacks
  // is installed again at the end, before the list goes out of scope.
  InstallPindralGatewayEditing({[&list] { return &list; }, [] {}, [] {}});
  demosite::BuildDemoDevices(list);
  CPindralGateway* gateway = nullptr;
  // The callback answers true until frame 13 turns up and false from then on; the cast gives null
  // for a device of another class, which is passed over.
  list.WalkDevices([&](CNX_DownloadableDevice* d) {
    auto* g = dynamic_cast<CPindralGateway*>(d);
    if (g && g->GetFrameId() == 13) gateway = g;
    return gateway == nullptr;
  });
  ASSERT_NE(gateway, nullptr);
  // The wizard copies this detected map later, so exactly one must exist here; the single list row
  // and the single configured matrix checked below depend on it.
  ASSERT_EQ(gateway->GetDetectedMatrices()->GetCount(), 1);
  {
    uitest::ModalScript script;
    script.Sheet("Edit Pindral", [&script](CWnd& w) {
      auto& sheet = dynamic_cast<CPindralConfigurationSheet&>(w);
      sheet.SetActivePage(sheet.GetWebUsersPage());
      uitest::Drain();
      script.Dialog(CVistrelUserCreation::IDD, [](CDialog& d) {
        uitest::Type(d, CVistrelUserCreation::IDC_NAME, "operator");
        uitest::Type(d, CVistrelUserCreation::IDC_PASSWORD, "Desk42");
        uitest::Type(d, CVistrelUserCreation::IDC_CONFIRM, "Desk42");
        uitest::Click(d, IDOK);
      });
      uitest::Click(*sheet.GetWebUsersPage(), CPindralUserConfigurationDlg::IDC_ADD);

      CSerialPortsPage& serial = sheet.GetSerialPage();
      sheet.SetActivePage(&serial);
      uitest::Drain();
      CListCtrl& ports = serial.GetList();
      CRect rc;
      ports.GetItemRect(0, &rc, LVIR_BOUNDS);
      // Row 0 is port 0. The click lands 8 pixels inside its left edge at half height, so a row
      // from 20 to 36 is hit at 28, and the Edit button then works on that port.
      uitest::ClickAt(&ports, CPoint(rc.left + 8, (rc.top + rc.bottom) / 2));
      uitest::Drain();
      script.Dialog(CEditOptionsDlg::IDD, [&script](CDialog& d) {
        uitest::PickCombo(d, CEditOptionsDlg::IDC_PROTOCOL, "Probel Matrix");
        script.Sheet("Map Probel Inputs and Outputs", [&script](CWnd& wizard) {
          auto& mapping = dynamic_cast<CPindralMappingSheet&>(wizard);
          // The new protocol starts without a map: the ports first, then
          // the gateway's own map copied over them.
          CPindralMappingProbelSrcDestPage& ports = mapping.GetPortsPage();
          // Four inputs and one output are only a start to get past this page. They differ on
          // purpose from the detected map, whose eight inputs are expected at the end.
          ports.SetDlgItemText(CPindralMappingProbelSrcDestPage::IDC_INPUT_RANGE, "1-4");
          uitest::Click(ports, CPindralMappingProbelSrcDestPage::IDC_INPUT_ADD);
          ports.SetDlgItemText(CPindralMappingProbelSrcDestPage::IDC_OUTPUT_RANGE, "1");
          uitest::Click(ports, CPindralMappingProbelSrcDestPage::IDC_OUTPUT_ADD);
          uitest::Click(wizard, ID_WIZNEXT);
          CPindralMappingProbelMatrixPage& page = mapping.GetMatricesPage();
          // The answer to the question is queued first, since the copy click below raises it.
          script.MessageBox("Detected Maps", "", IDYES);
          uitest::Click(page, CPindralMappingProbelMatrixPage::IDC_COPY_DETECTED);
          EXPECT_EQ(page.GetList().GetItemCount(), 1);
          uitest::Screenshot(wizard, testenv::ArtifactPath("demo-probel-wizard.png").c_str());
          uitest::Click(wizard, ID_WIZFINISH);
        });
        // This click returns once the wizard has finished, so the OK after it closes the options
        // with the map already made.
        uitest::Click(d, CEditOptionsDlg::IDC_MAPPINGS);
        uitest::Click(d, IDOK);
      });
      uitest::Click(serial, CSerialPortsPage::IDC_EDIT);
      uitest::Click(w, IDOK);
    });
    // Opens the sheet and runs everything scripted above; the checks below read the gateway
    // itself, after the sheet's OK.
    gateway->Edit(nullptr);
  }
  CPindralPort port;
  CPindralProtocol protocol;
  ASSERT_TRUE(gateway->GetConfig()->GetPort(0, port));
  ASSERT_TRUE(port.GetProtocol(0, protocol));
  EXPECT_EQ(protocol.GetProtocolId(), 22);
  ASSERT_EQ(gateway->GetConfiguredMatrices()->GetCount(), 1);
  const CNX_Matrix* pMatrix = gateway->GetConfiguredMatrices()->GetMatrix(0);
  EXPECT_EQ(pMatrix->GetComponent(0)->GetName(), "Probel Video");
  // Eight, not the four typed in the wizard, shows that the detected map replaced the typed ports.
  EXPECT_EQ(pMatrix->GetComponent(0)->GetInputCount(), 8);
  const std::string names = gateway->GetWebUserServer()->GetUserNames().GetString();
  // The list can hold other users too, so the new name is searched for within the text instead of
  // compared with all of it.
  EXPECT_NE(names.find("operator"), std::string::npos) << names;
  EXPECT_EQ(list.GetDeviceStatus(gateway->GetDeviceID()), CNX_DevicePollResult::NeedsDownload);
  EXPECT_TRUE(uitest::VisibleWindows().empty());
  InstallPindralGatewayEditing({});
  SetWebUserService(pPrevious);
  unsetenv("VT_SCREEN_SIZE");
}

}  // namespace
