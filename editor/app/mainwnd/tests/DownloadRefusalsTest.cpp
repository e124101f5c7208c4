// The router window's download commands up to the download dialog: one
// table of the checks that refuse a download (with the texts the user reads
// and whether the download dialog opened at all), the category-key message
// after which the download goes on, and the DIP-switch warning after it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/LogicalRouterObject.h"
#include "common/NXBitFlag.h"
#include "common/RouterImage.h"
#include "editor/app/mainwnd/tests/RouterWindowFixture.h"
#include "editor/app/shell/NX_UnknownStatusDeviceDlg.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/logicaldb/NX_LogicalDatabaseErrors.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/ui/devicecomm/AboutToDownload.h"
#include "editor/ui/devicecomm/NX_DownloadDevice.h"

namespace router_window {
namespace {

using W = CNX_TessalineMainWnd;

// Each test builds devices in the model, links them in one tree folder, selects that folder and
// sends a download command to the view. The helpers give the model the one state that should
// refuse or allow the download, and scripted answers stand in for the user at each dialog.
class DownloadRefusalsTest : public RouterWindowTest {
 public:
  // An Altrivon frame (downloadable) linked in the folder "Set", in the
  // program mode unless bDipSwitch.
  CNX_AltrivonFrame* AddAltrivon(int frameID, int status, bool bDipSwitch = false) {
    auto* frame = Add<CNX_AltrivonFrame>(0x26, [&](CNX_AltrivonFrame& f) {
      f.SetFrameID(frameID);
      auto* card = new CNX_ControlCard;
      card->SetActive(1);
      // Program mode 0 makes the frame count as being in DIP-switch mode. That does not refuse the
      // download: the last row of the table gets its dialog, and then the warning.
      card->SetProgramMode(bDipSwitch ? 0 : 1);
      f.GetControlCardManager()->SetControlCard(0, card);
    });
    // The status is stored in the device list under the device ID, so the frame must be added
    // first. In the table 2 lets a download pass, 15 counts as a poll error and 0 as unknown.
    Devices().SetDeviceStatus(frame->GetDeviceID(), status, 0);
    LinkInSet(frame);
    return frame;
  }
  void LinkInSet(const CNX_DownloadableDevice* d) {
    CDeviceTree& tree = DeviceTree();
    // The folder is made at the first link and shared by later ones. A pointer left from an
    // earlier document would skip this step and append to a tree that is gone.
    if (!m_set)
      m_set = tree.AppendChild(tree.GetRoot(),
                               CDeviceTreeItem(tree.GetIDManager().AllocateID(-1), CDeviceTreeItem::kFolder, "Set"));
    CString label;
    // The label of a device node is the device ID in decimal, not a name; it is the only thing in
    // the node that points to the device.
    label.Format("%d", d->GetDeviceID());
    tree.AppendChild(m_set, CDeviceTreeItem(tree.GetIDManager().AllocateID(-1), CDeviceTreeItem::kDevice, label));
  }
  // One logical destination on physical destination 40 of 32.
  void OneLogicalError() {
    CRouterImage& image = *m_doc->GetRouterImage();
    // Only bit 0 is set, so one level is checked for one destination. Index 40 lies outside 32
    // destinations whether counted from 0 or 1, which gives exactly one error.
    image.SetLevelEnableFlags(CNXBitFlag(0x0001));
    image.SetPhysicalDestinationCount(0, 32);
    image.SetLogicalDestinationCount(1);
    image.GetLogicalDestination(0)->SetValidLevelFlags(CNXBitFlag(0x0001));
    image.GetLogicalDestination(0)->SetPhysicalIndex(0, 40);
    m_doc->GetErrors()->SetRouterImage(&image);
    m_doc->GetErrors()->CheckAll();
    // A failed ASSERT leaves only this helper; the calling setup and the rest of the row still
    // run.
    ASSERT_EQ(m_doc->GetErrors()->GetErrorCount(), 1);
  }
  CDeviceTree::Node* m_set = nullptr;
};

// The question before a download: the choice, then OK.
void About(uitest::ModalScript& s, int choice = IDOK, int radio = 0) {
  // Captured by value because the handler runs when the dialog opens, after About has returned. A
  // radio of 0 leaves the dialog's own choice as it is.
  s.Dialog(CAboutToDownload::IDD, [=](CDialog& d) {
    if (radio) uitest::Click(d, radio);
    uitest::Click(d, choice);
  });
}

TEST_F(DownloadRefusalsTest, WhatRefusesADownload) {
  constexpr const char* kDiscovered =
      "One or more of the devices you have selected for download is incomplete because it was \n\"Discovered\" and "
      "therefore missing data.  Please \"Poll\" or \"Edit\" incomplete device before downlload.";
  constexpr const char* kPollErrors =
      "One or more of the devices you have selected for download has errors that were found during the last Poll "
      "operation. Double-click the devices showing errors in the Status column of the device list for a more "
      "detailed description of the error. You must correct the errors before these devices can be downloaded.";
  constexpr const char* kPanelErrors =
      "One or more of the panels you have selected to download has errors. Double-click on the panel to view the "
      "errors. ";
  constexpr const char* kAll =
      "You have chosen to download ALL devices in the router system.\n\nAll Altrivon and Morvessa frames will be "
      "reset.\n\nDo you wish to continue?";
  constexpr const char* kDipSwitch =
      "One or more of the Altrivon frames that you have downloaded are in the Dip Switch Mode. The frames must be in "
      "the Program Mode before the downloaded configuration will take effect.";
  // One row: setup changes the model once the window is open, expect scripts the messages up to
  // the download dialog, and downloads tells whether that dialog must appear.
  struct Case {
    const char* what;
    std::function<void(DownloadRefusalsTest&)> setup;
    UINT command;
    std::function<void(uitest::ModalScript&)> expect;  // before the download dialog
    bool downloads;
    const char* after = nullptr;  // a message after the download dialog
  } cases[] = {
      {"one logical error",
       [](DownloadRefusalsTest& t) {
         t.AddAltrivon(1, 2);
         t.OneLogicalError();
       },
       W::ID_DOWNLOAD,
       [](uitest::ModalScript& s) {
         // No About step here: the error count stops the command before the question is asked.
         s.MessageBox("",
                      "The Router Database has 1 Error(s). You must correct all Errors before you can download any "
                      "Devices. ",
                      IDOK);
       },
       false},
      {"one logical error, the folder's download",
       [](DownloadRefusalsTest& t) {
         // The same error as in the row above, but the folder's command does not look at it: no
         // message, and the download dialog opens.
         t.AddAltrivon(1, 2);
         t.OneLogicalError();
       },
       W::ID_DOWNLOAD_FOLDER, [](uitest::ModalScript&) {}, true},
      {"tie lines changed",
       [](DownloadRefusalsTest& t) {
         t.AddAltrivon(1, 2);
         t.m_doc->SetTieLinesChanged(TRUE);
       },
       W::ID_DOWNLOAD,
       [](uitest::ModalScript& s) {
         s.MessageBox("", "Tie Line configuration has changed.  Please save the database before selecting download.",
                      IDOK);
       },
       false},
      {"a discovered device", [](DownloadRefusalsTest& t) { t.AddAltrivon(1, 2)->SetProvisional(1); }, W::ID_DOWNLOAD,
       [=](uitest::ModalScript& s) {
         // This check comes after the question, so About must be answered with OK before the
         // message appears.
         About(s);
         s.MessageBox("", kDiscovered, IDOK);
       },
       false},
      {"poll errors", [](DownloadRefusalsTest& t) { t.AddAltrivon(1, 15); }, W::ID_DOWNLOAD,
       [=](uitest::ModalScript& s) {
         About(s);
         s.MessageBox("", kPollErrors, IDOK);
       },
       false},
      {"a panel with configuration errors",
       [](DownloadRefusalsTest& t) {
         // A GPI panel whose GPI file cannot be read.
         auto* panel = t.Add<CControlPanel>(CNX_DownloadableDevice::PanelNumberToDeviceType(21),
                                            [](CControlPanel& p) { p.SetPanelId(30); });
         t.Devices().SetDeviceStatus(panel->GetDeviceID(), 2, 0);
         t.LinkInSet(panel);
       },
       W::ID_DOWNLOAD_FOLDER, [=](uitest::ModalScript& s) { s.MessageBox("", kPanelErrors, IDOK); }, false},
      {"All Devices answered No", [](DownloadRefusalsTest& t) { t.AddAltrivon(1, 2); }, W::ID_DOWNLOAD,
       [=](uitest::ModalScript& s) {
         // Choosing all devices brings a second confirmation, and No there ends the command.
         About(s, IDOK, CAboutToDownload::IDC_ALL);
         s.MessageBox("Warning", kAll, IDNO);
       },
       false},
      {"unknown status, only the known ones",
       [](DownloadRefusalsTest& t) {
         ::WriteProfileInt("Preferences", "WarnOnUnknownStatus", 1);
         // The only frame has an unknown status, so going on with the known devices leaves nothing
         // to download. With the warning off, the next row downloads the same frame.
         t.AddAltrivon(1, 0);
       },
       W::ID_DOWNLOAD,
       [=](uitest::ModalScript& s) {
         About(s);
         s.Dialog(CNX_UnknownStatusDeviceDlg::IDD, [](CDialog& d) {
           uitest::Click(d, CNX_UnknownStatusDeviceDlg::IDC_PROCEED_KNOWN);
           uitest::Click(d, IDOK);
         });
       },
       false},
      {"unknown status, the warning off", [](DownloadRefusalsTest& t) { t.AddAltrivon(1, 0); }, W::ID_DOWNLOAD,
       [=](uitest::ModalScript& s) { About(s); }, true},
      {"an Altrivon frame in DIP-switch mode", [](DownloadRefusalsTest& t) { t.AddAltrivon(1, 2, true); },
       W::ID_DOWNLOAD, [=](uitest::ModalScript& s) { About(s); }, true, kDipSwitch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The test framework calls SetUp once before the body and TearDown once after it. Tearing down
    // first keeps the pairs matched: the first pass drops the framework's own set-up, and the last
    // row is left for the final TearDown.
    TearDown();
    SetUp();
    m_set = nullptr;
    Open();
    c.setup(*this);
    // The tree control must show the new nodes before the folder's item can be found and clicked.
    Rebuild();
    Click(m_view->FindItemOfNode(m_set->item.m_nID));
    bool opened = false;
    {
      uitest::ModalScript script;
      c.expect(script);
      // A refusing row scripts no download dialog, so opened stays false.
      if (c.downloads) {
        script.Dialog(CNX_DownloadDevice::IDD, [&](CDialog& d) {
          opened = true;
          // Cancelling ends the dialog without a transfer; the DIP-switch warning is still
          // expected after it.
          d.EndDialog(IDCANCEL);
        });
      }
      if (c.after) script.MessageBox("", c.after, IDOK);
      // SendMessage returns only when the command's handler is done, so all answers must be
      // scripted before this line.
      m_view->SendMessage(WM_COMMAND, c.command, 0);
      uitest::Drain();
    }
    EXPECT_EQ(opened, c.downloads);
  }
}

TEST_F(DownloadRefusalsTest, APanelThatFailsItsCheckShowsConfigurationErrors) {
  Open();
  auto* panel = Add<CControlPanel>(CNX_DownloadableDevice::PanelNumberToDeviceType(21),
                                   [](CControlPanel& p) { p.SetPanelId(30); });
  Devices().SetDeviceStatus(panel->GetDeviceID(), 2, 0);
  LinkInSet(panel);
  Rebuild();
  Click(m_view->FindItemOfNode(m_set->item.m_nID));
  uitest::ModalScript script;
  script.MessageBoxContaining("has errors. Double-click on the panel", IDOK);
  m_view->SendMessage(WM_COMMAND, W::ID_DOWNLOAD_FOLDER, 0);
  uitest::Drain();
  // The refusal also leaves a mark: the status set to 2 above has become 8 in the device list.
  EXPECT_EQ(Devices().GetDeviceStatus(panel->GetDeviceID()), 8);
}

}  // namespace
}  // namespace router_window
