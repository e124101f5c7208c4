// The firmware upgrade of the demo's panels, as a user runs it: the router
// window's context menu on "VPX-32x32 IDE" or "Studio ABA", the demo's
// package from the "Firmware" folder, the upgrade dialog's telnet login and
// flash check on the panel's shell (tools/telnetsim), the package's files
// sent to the panel's FTP server and the reboot over the router link. Each
// step is checked where it reached the simulated panel.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "editor/app/mainwnd/NX_TessalineMainWnd.h"
#include "editor/app/tests/journeys/JourneyTest.h"
#include "editor/comm/transfer/FTPDialogEx.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/MultiColumnTreeCtrl.h"
#include "platform/ui/testing/UiHarness.h"

namespace journeys {
namespace {

using W = CNX_TessalineMainWnd;

// A panel of the demo that takes new firmware: its label, the kind the
// dialog's title names, its shell's and FTP server's name in the demo, its
// folder of the file store and its address on the router link.
struct UpgradedPanel {
  const char* label;
  const char* kind;
  const char* server;
  const char* store;
  const char* address;
};
constexpr UpgradedPanel kIde = {"VPX-32x32 IDE", "VPX-IDe panel", "device1F", "1F", "1F"};
constexpr UpgradedPanel kAba = {"Studio ABA", "VPX-ABA panel", "device1E", "1E", "1E"};
constexpr const char* kPackage = "K-VOB-W_7_90.zip";
constexpr const char* kRebootQuestion =
    "A device reboot is required for the changes to\ntake effect. Do you want to reboot the device now?";

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// How often a line occurs in a log.
size_t Count(const std::string& log, const std::string& line) {
  size_t n = 0;
  for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + line.size())) ++n;
  return n;
}

class FirmwareJourneys : public JourneyTest {
 protected:
  bool Holds(const std::vector<std::string>& verdicts, const std::string& verdict) const {
    for (const std::string& v : verdicts)
      if (v == verdict) return true;
    return false;
  }

  // What a user sees of an upgrade of the IDE panel.
  struct Seen {
    std::string menu;
    CString title;
    std::vector<std::string> boxes;
  };
  // Right-clicks the IDE panel, chooses "Firmware Upgrade...", picks the
  // demo's package and answers the reboot question; returns once the
  // dialog has ended.
  Seen Upgrade(const UpgradedPanel& panel, int rebootAnswer) {
    Seen seen;
    const std::string package = Demo().Folder() + "/Firmware/" + kPackage;
    EXPECT_TRUE(Exists(package)) << "the demo ships no panel firmware package";
    uitest::Drain();
    const HTREEITEM item = Editor().FindItem(panel.label);
    EXPECT_NE(item, nullptr);
    if (!item) return seen;
    Editor().ClickItem(item);
    uitest::ModalAnswers user(kModalBoundMs);
    user.When([](const ModalInfo& info) { return info.kind == ModalKind::PopupMenu; },
              [&](ModalInfo& info) {
                seen.menu = uitest::DescribeMenu(info.menu).GetString();
                info.end(static_cast<int>(W::ID_FIRMWARE_UPGRADE));
              });
    user.FileDialog(package.c_str());
    user.Dialog(CFTPDialogEx::IDD, [&](CDialog& d) { d.GetWindowText(seen.title); });
    user.MessageBoxContaining(kRebootQuestion, rebootAnswer);
    // Anything else is answered and named by the journey.
    user.MessageBoxContaining("", IDOK);
    uitest::ClickAt(&Editor().Tree(), uitest::TreeItemPoint(Editor().Tree(), item), uitest::Button::Right);
    uitest::Drain();
    for (const CString& text : user.MessageBoxTexts()) seen.boxes.emplace_back(text.GetString());
    return seen;
  }
};

TEST_F(FirmwareJourneys, ThePanelsUpgradeSendsThePackageAndRebootsThePanel) {
  for (const UpgradedPanel& panel : {kIde, kAba}) {
    SCOPED_TRACE(panel.label);
    const std::string reboot = std::string("reboot ") + panel.address;
    const size_t simFrom = Demo().Simulator().Log().size();
    const Seen seen = Upgrade(panel, IDYES);
    EXPECT_EQ(seen.boxes, std::vector<std::string>{kRebootQuestion});
    EXPECT_NE(seen.menu.find("&Firmware Upgrade..."), std::string::npos) << "the panel's menu:\n" << seen.menu;
    EXPECT_EQ(std::string(seen.title.GetString()), std::string("Upgrade ") + panel.kind + " to 7.90 ");
    EXPECT_TRUE(uitest::WaitFor([&] { return Holds(VerdictsFrom(simFrom), reboot); }, kModalBoundMs))
        << "the panel was not rebooted";

    // The panel's shell: the password after its prompt, then the flash query.
    const std::string shell = Demo().TelnetLog(panel.server);
    const size_t password = shell.find("demo\r\n");
    EXPECT_NE(password, std::string::npos) << "no login on the panel's shell:\n" << shell;
    EXPECT_NE(shell.find("show fs\r\n", password == std::string::npos ? 0 : password), std::string::npos)
        << "the flash size was not asked:\n" << shell;

    // The package's firmware files reached the panel's "devfs:/"; the web
    // server's files stay back on a panel without its folders, the tool and
    // the release notes are never sent.
    const std::string ftp = Demo().FtpLog(panel.server);
    for (const char* name : {"vpx-ide.bin", "bootrom.sys"}) {
      SCOPED_TRACE(name);
      EXPECT_NE(ftp.find(std::string("STOR ") + name + "\n"), std::string::npos) << ftp;
      EXPECT_FALSE(testenv::ReadFile(Demo().StoreFolder(panel.store) + "/devfs:/" + name).empty());
    }
    for (const char* name : {"apache.out", "cgisrc.out", "start.js", "tar.exe", "release.xml"})
      EXPECT_EQ(ftp.find(std::string("STOR ") + name + "\n"), std::string::npos) << name << " was sent";
  }
  uitest::Screenshot(Editor().MainFrame(), testenv::ArtifactPath("journey-after-firmware-upgrade.png").c_str());
}

// Once more, on what the last upgrade left in the work folder (its tools
// stay), answered No: the files go again and the panel is not rebooted.
TEST_F(FirmwareJourneys, AnotherUpgradeAnsweredNoSendsTheFilesAndLeavesThePanelRunning) {
  const size_t simFrom = Demo().Simulator().Log().size();
  const size_t stored = Count(Demo().FtpLog("device1F"), "STOR vpx-ide.bin\n");
  const Seen seen = Upgrade(kIde, IDNO);
  EXPECT_EQ(seen.boxes, std::vector<std::string>{kRebootQuestion});
  EXPECT_EQ(Count(Demo().FtpLog("device1F"), "STOR vpx-ide.bin\n"), stored + 1) << Demo().FtpLog("device1F");
  // A reboot would have gone out before the command returned.
  uitest::Drain();
  EXPECT_FALSE(Holds(VerdictsFrom(simFrom), "reboot 1F")) << "rebooted after No";
}

}  // namespace
}  // namespace journeys
