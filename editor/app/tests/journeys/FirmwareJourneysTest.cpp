// The firmware upgrade of a demo panel, as a user runs it: the router
// window's context menu on "VPX-32x32 IDE", the demo's package from the
// "Firmware" folder, the upgrade dialog's telnet login and flash check on
// the panel's shell (tools/telnetsim), the package's files sent to the
// panel's FTP server and the reboot over the router link. Each step is
// checked where it reached the simulated panel.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "editor/app/mainwnd/NX_TessalineMainWnd.h"
#include "editor/app/tests/journeys/JourneyTest.h"
#include "editor/comm/transfer/FTPDialogEx.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/MultiColumnTreeCtrl.h"
#include "platform/ui/testing/UiHarness.h"

namespace journeys {
namespace {

using W = CNX_TessalineMainWnd;

constexpr const char* kPanel = "VPX-32x32 IDE";
constexpr const char* kPackage = "K-VOB-W_7_90.zip";
constexpr const char* kRebootQuestion =
    "A device reboot is required for the changes to\ntake effect. Do you want to reboot the device now?";

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

class FirmwareJourneys : public JourneyTest {
 protected:
  std::vector<std::string> VerdictsFrom(size_t from) const {
    std::vector<std::string> verdicts;
    const auto log = Demo().Simulator().Log();
    for (size_t i = from; i < log.size(); ++i)
      if (log[i].dir == "RX") verdicts.push_back(log[i].verdict);
    return verdicts;
  }
  bool Holds(const std::vector<std::string>& verdicts, const std::string& verdict) const {
    for (const std::string& v : verdicts)
      if (v == verdict) return true;
    return false;
  }
};

TEST_F(FirmwareJourneys, TheIdePanelsUpgradeSendsThePackageAndRebootsThePanel) {
  const std::string package = Demo().Folder() + "/Firmware/" + kPackage;
  ASSERT_TRUE(Exists(package)) << "the demo ships no panel firmware package";
  uitest::Drain();
  const HTREEITEM item = Editor().FindItem(kPanel);
  ASSERT_NE(item, nullptr);
  Editor().ClickItem(item);
  const size_t simFrom = Demo().Simulator().Log().size();

  std::string menu;
  CString title;
  {
    uitest::ModalAnswers user(kModalBoundMs);
    user.When([](const ModalInfo& info) { return info.kind == ModalKind::PopupMenu; },
              [&](ModalInfo& info) {
                menu = uitest::DescribeMenu(info.menu).GetString();
                info.end(static_cast<int>(W::ID_FIRMWARE_UPGRADE));
              });
    user.FileDialog(package.c_str());
    user.Dialog(CFTPDialogEx::IDD, [&](CDialog& d) { d.GetWindowText(title); });
    user.MessageBoxContaining(kRebootQuestion, IDYES);
    // Anything else is answered and fails the journey below.
    user.MessageBoxContaining("", IDOK);
    uitest::ClickAt(&Editor().Tree(), uitest::TreeItemPoint(Editor().Tree(), item), uitest::Button::Right);
    uitest::Drain();
    ASSERT_TRUE(uitest::WaitFor([&] { return Holds(VerdictsFrom(simFrom), "reboot 1F"); }, kModalBoundMs))
        << "the panel was not rebooted";
    for (const CString& text : user.MessageBoxTexts())
      if (text != kRebootQuestion) ADD_FAILURE() << "the upgrade said: " << text.GetString();
  }
  EXPECT_NE(menu.find("&Firmware Upgrade..."), std::string::npos) << "the panel's menu:\n" << menu;
  EXPECT_STREQ(title, "Upgrade VPX-IDe panel to 7.90 ");

  // The panel's shell: the password after its prompt, then the flash query.
  const std::string shell = Demo().TelnetLog("device1F");
  const size_t password = shell.find("demo\r\n");
  EXPECT_NE(password, std::string::npos) << "no login on the panel's shell:\n" << shell;
  EXPECT_NE(shell.find("show fs\r\n", password == std::string::npos ? 0 : password), std::string::npos)
      << "the flash size was not asked:\n" << shell;

  // The package's firmware files reached the panel's "devfs:/"; the web
  // server's files stay back on a panel without its folders, the tool and
  // the release notes are never sent.
  const std::string ftp = Demo().FtpLog("device1F");
  for (const char* name : {"vpx-ide.bin", "bootrom.sys"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(ftp.find(std::string("STOR ") + name + "\n"), std::string::npos) << ftp;
    EXPECT_FALSE(DemoEnvironment::ReadFile(Demo().StoreFolder("1F") + "/devfs:/" + name).empty());
  }
  for (const char* name : {"apache.out", "cgisrc.out", "start.js", "tar.exe", "release.xml"})
    EXPECT_EQ(ftp.find(std::string("STOR ") + name + "\n"), std::string::npos) << name << " was sent";
  uitest::Screenshot(Editor().MainFrame(), testenv::ArtifactPath("journey-after-firmware-upgrade.png").c_str());
}

}  // namespace
}  // namespace journeys
