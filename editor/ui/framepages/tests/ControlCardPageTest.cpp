// The "Control Card(s)" page as a user sees it on Altrivon and Morvessa
// frames, hosted in the recording sheet: the polled cards, the Morvessa
// network settings and what Back, OK, Finish and Download IP Info store.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/link/SNMPData.h"
#include "editor/ui/devicecomm/SNMPDialog.h"
#include "editor/ui/families/morvessa/NX_MorvessaCtrlCardMain.h"
#include "editor/ui/families/pindral/PindralAdvSettings.h"
#include "editor/ui/framepages/NX_EditRouterFirmware.h"
#include "editor/ui/framepages/tests/FramePageTest.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Page = CNX_EditRouterFirmware;

std::string Text(CWnd& page, int id) { return uitest::Text(page, id).GetString(); }

CNX_ControlCard& AddCard(CNX_RouterFrame& frame, int nSlot, int nFirmware, int nActive = 1) {
  CNX_ControlCardManager* cards = frame.GetControlCardManager();
  if (!cards->GetControlCard(nSlot)) {
    auto* card = new CNX_ControlCard;
    card->SetCardIndex(nSlot);
    cards->SetControlCard(nSlot, card);
  }
  CNX_ControlCard& card = *cards->GetControlCard(nSlot);
  card.SetStatus(1, nActive, 1, 0, nFirmware, 0x0103);
  card.SetDipSwitchSettings(0x00A10305);
  return card;
}

class ControlCardPageTest : public FramePageTest {
 protected:
  void Run(CNX_RouterFrame& frame, bool bWizard, const std::function<void(CRecordingFrameSheet&, Page&)>& action,
           const std::function<void(uitest::ModalScript&)>& more = nullptr) {
    Page page(&frame);
    RunPage(page, bWizard, [&](CRecordingFrameSheet& sheet) { action(sheet, page); }, more);
  }
  static std::unique_ptr<CNX_MorvessaRouter> Morvessa(int nStyle) {
    auto frame = std::make_unique<CNX_MorvessaRouter>();
    frame->SetControlStyle(nStyle);
    frame->SetFrameID(3);
    frame->SetFrameSize(1);
    CNX_ControlCard& card = AddCard(*frame, 0, 0x0302);
    card.SetIPAddress(0x0A000005, TRUE);
    card.SetGatewayAddress(0x0A000001, TRUE);
    card.SetNetMask(0xFFFFFF00, TRUE);
    card.SetMACAddress("0011223344AB", TRUE);
    card.SetIPAddress(0xC0A80105, FALSE);
    card.SetGatewayAddress(0xC0A80101, FALSE);
    card.SetNetMask(0xFFFF0000, FALSE);
    return frame;
  }
};

TEST_F(ControlCardPageTest, AltrivonCardsReportedFromFirmware593) {
  struct Case {
    int firmware;
    const char* present;
    bool rows;
  };
  for (const Case& c : {Case{592, "NA", false}, Case{593, "Yes", true}}) {
    CNX_AltrivonFrame frame;
    AddCard(frame, 0, c.firmware);
    Run(frame, false, [&](CRecordingFrameSheet& sheet, Page& page) {
      EXPECT_EQ(Text(page, 502), c.present) << c.firmware;
      EXPECT_EQ(uitest::Visible(page, 509), c.rows) << c.firmware;
      EXPECT_EQ(uitest::Visible(page, 533), c.rows) << c.firmware;
      if (c.rows) {
        EXPECT_EQ(Text(page, 509), "Yes");
        EXPECT_EQ(Text(page, 513), "Program");
        EXPECT_EQ(Text(page, 517), "2.81");
        EXPECT_EQ(Text(page, 521), "1.3");
        EXPECT_EQ(Text(page, 525), "00000011");  // left: bits 8-15
        EXPECT_EQ(Text(page, 529), "00000101");  // right: bits 0-7
        EXPECT_EQ(Text(page, 533), "10100001");  // internal: bits 16-23
        Picture(sheet, "control_card_altrivon.png");
      }
      // No card 1 in the frame.
      EXPECT_EQ(Text(page, 504), "NA");
      EXPECT_FALSE(uitest::Visible(page, 511));
      EXPECT_FALSE(uitest::Visible(page, Page::IDC_DOWNLOAD_IP));
      EXPECT_FALSE(uitest::Visible(page, Page::IDC_SNMP));
      sheet.PressButton(PSBTN_OK);
    });
  }
}

TEST_F(ControlCardPageTest, MorvessaAdvancedCardShowsItsActualNetwork) {
  auto frame = Morvessa(2);
  Run(*frame, false, [&](CRecordingFrameSheet& sheet, Page& page) {
    EXPECT_EQ(Text(page, 503), "Control Style:");
    EXPECT_EQ(Text(page, 502), "Advance");
    EXPECT_EQ(Text(page, 509), "2RU");
    EXPECT_EQ(Text(page, 513), "Simple Partition");
    EXPECT_EQ(Text(page, 517), "3.02");
    EXPECT_EQ(Text(page, 529), "00000101");
    EXPECT_EQ(Text(page, Page::IDC_MAC), "00-11-22-33-44-AB");
    EXPECT_EQ(Text(page, Page::IDC_MAC_LABEL), "MAC Address:");
    EXPECT_TRUE(uitest::Checked(page, Page::IDC_CURRENT));
    EXPECT_FALSE(uitest::Enabled(page, Page::IDC_IP_ADDRESS));
    EXPECT_EQ(Text(page, Page::IDC_IP_ADDRESS), "10.0.0.5");
    EXPECT_FALSE(uitest::Visible(page, Page::IDC_DOWNLOAD_IP));
    for (int id : {Page::IDC_SNMP, Page::IDC_ADVANCED, Page::IDC_PROTOCOLS, Page::IDC_PROGRAMMED})
      EXPECT_TRUE(uitest::Enabled(page, id)) << id;
    // Programmed shows the settings to download, editable.
    uitest::Click(page, Page::IDC_PROGRAMMED);
    EXPECT_EQ(Text(page, Page::IDC_IP_ADDRESS), "192.168.1.5");
    EXPECT_TRUE(uitest::Enabled(page, Page::IDC_IP_ADDRESS));
    EXPECT_FALSE(uitest::Visible(page, Page::IDC_MAC));
    EXPECT_TRUE(uitest::Visible(page, Page::IDC_DOWNLOAD_IP));
    Picture(sheet, "control_card_morvessa.png");
    sheet.PressButton(PSBTN_OK);
  });
  // Nothing typed: nothing to send.
  EXPECT_EQ(frame->GetNetworkModified(), 0);
  EXPECT_EQ(frame->GetControlCardManager()->GetControlCard(0)->GetIPAddress(FALSE), 0xC0A80105u);
}

TEST_F(ControlCardPageTest, TypedAddressReachesTheCardAndSwitchingBackKeepsIt) {
  auto frame = Morvessa(2);
  Run(*frame, false, [&](CRecordingFrameSheet& sheet, Page& page) {
    uitest::Click(page, Page::IDC_PROGRAMMED);
    uitest::TypeAddress(page, Page::IDC_IP_ADDRESS, "192.168.1.77");
    // Looking at the actual values and back does not lose the typing, and
    // a second look does not take the actual values for programmed ones.
    uitest::Click(page, Page::IDC_CURRENT);
    uitest::Click(page, Page::IDC_CURRENT);
    EXPECT_EQ(Text(page, Page::IDC_IP_ADDRESS), "10.0.0.5");
    uitest::Click(page, Page::IDC_PROGRAMMED);
    EXPECT_EQ(Text(page, Page::IDC_IP_ADDRESS), "192.168.1.77");
    sheet.PressButton(PSBTN_OK);
  });
  const CNX_ControlCard& card = *frame->GetControlCardManager()->GetControlCard(0);
  EXPECT_EQ(card.GetIPAddress(FALSE), 0xC0A8014Du);
  EXPECT_EQ(card.GetGatewayAddress(FALSE), 0xC0A80101u);
  EXPECT_EQ(frame->GetNetworkModified(), 1);
}

TEST_F(ControlCardPageTest, UnchangedOkKeepsANetworkChangeThatAwaitsDownload) {
  auto frame = Morvessa(2);
  frame->SetNetworkModified(1);
  Run(*frame, false, [&](CRecordingFrameSheet& sheet, Page&) { sheet.PressButton(PSBTN_OK); });
  EXPECT_EQ(frame->GetNetworkModified(), 1);
}

TEST_F(ControlCardPageTest, AdvancedButtonsOpenTheFramesSheets) {
  auto frame = Morvessa(2);
  frame->SetFtpLogin("studio");
  const CSNMPData before(*frame->GetSNMPData());
  Run(
      *frame, false,
      [&](CRecordingFrameSheet& sheet, Page& page) {
        uitest::Click(page, Page::IDC_SNMP);
        uitest::Click(page, Page::IDC_ADVANCED);
        uitest::Click(page, Page::IDC_PROTOCOLS);
        sheet.PressButton(PSBTN_OK);
      },
      [](uitest::ModalScript& script) {
        script.Dialog(CSNMPDialog::IDD, [](CDialog& dlg) { dlg.EndDialog(IDCANCEL); });
        script.Sheet("Control Card", [](CWnd& wnd) {
          auto& card = dynamic_cast<CNX_MorvessaCtrlCardMain&>(wnd);
          // The frame's FTP login is the map-name page's user.
          EXPECT_EQ(std::string(card.GetMapName().GetString()), "studio");
          card.GetMapNamePage().m_strFtpUser = "router";
          card.PressButton(PSBTN_OK);
        });
        script.Sheet("Edit Protocols", [](CWnd& wnd) { static_cast<CPropertySheet&>(wnd).PressButton(PSBTN_CANCEL); });
      });
  EXPECT_EQ(std::string(frame->GetFtpLogin().GetString()), "router");
  EXPECT_TRUE(*frame->GetSNMPData() == before);
}

TEST_F(ControlCardPageTest, StandardControlStyleOnlyShows) {
  auto frame = Morvessa(1);
  Run(*frame, false, [&](CRecordingFrameSheet& sheet, Page& page) {
    EXPECT_EQ(Text(page, 502), "Standard");
    for (int id : {Page::IDC_SNMP, Page::IDC_ADVANCED, Page::IDC_PROTOCOLS, Page::IDC_CURRENT, Page::IDC_PROGRAMMED,
                   Page::IDC_IP_ADDRESS, Page::IDC_GATEWAY, Page::IDC_SUBNET_MASK})
      EXPECT_FALSE(uitest::Enabled(page, id)) << id;
    EXPECT_EQ(Text(page, Page::IDC_IP_ADDRESS), "192.168.1.5");
    sheet.PressButton(PSBTN_OK);
  });
  EXPECT_EQ(frame->GetNetworkModified(), 0);
}

TEST_F(ControlCardPageTest, MorvessaWithoutAnActiveCard) {
  auto frame = Morvessa(2);
  frame->GetControlCardManager()->GetControlCard(0)->SetActive(0);
  Run(*frame, true, [&](CRecordingFrameSheet& sheet, Page& page) {
    EXPECT_EQ(Text(page, 503), "Present:");
    EXPECT_EQ(Text(page, 502), "N/A");
    EXPECT_FALSE(uitest::Visible(page, 509));
    EXPECT_FALSE(uitest::Enabled(page, Page::IDC_CURRENT));
    EXPECT_TRUE(uitest::Checked(page, Page::IDC_PROGRAMMED));
    EXPECT_EQ(Text(page, Page::IDC_IP_ADDRESS), "192.168.1.5");
    // The wizard downloads with the frame, not from the page.
    EXPECT_FALSE(uitest::Visible(page, Page::IDC_DOWNLOAD_IP));
    sheet.PressButton(PSBTN_FINISH);
  });
}

TEST_F(ControlCardPageTest, ZeroNetworkSettingsRefuseFinishAndDownload) {
  struct Case {
    const char* ip;
    const char* gateway;
    const char* mask;
    const char* message;
  };
  const Case cases[] = {
      {"192.168.1.5", "192.168.1.1", "0.0.0.0", Page::kNoMaskMessage},
      {"0.0.0.0", "0.0.0.0", "0.0.0.0", Page::kNoMaskMessage},
      {"0.0.0.0", "0.0.0.0", "255.255.0.0", Page::kNoGatewayMessage},
      {"0.0.0.0", "192.168.1.1", "255.255.0.0", Page::kNoAddressMessage},
  };
  for (const Case& c : cases) {
    auto frame = Morvessa(2);
    Run(
        *frame, true,
        [&](CRecordingFrameSheet& sheet, Page& page) {
          uitest::Click(page, Page::IDC_PROGRAMMED);
          uitest::TypeAddress(page, Page::IDC_IP_ADDRESS, c.ip);
          uitest::TypeAddress(page, Page::IDC_GATEWAY, c.gateway);
          uitest::TypeAddress(page, Page::IDC_SUBNET_MASK, c.mask);
          sheet.PressButton(PSBTN_FINISH);
          // Refused: the wizard is still up on the page.
          EXPECT_EQ(uitest::VisibleWindows().size(), 1u) << c.message;
          sheet.PressButton(PSBTN_CANCEL);
        },
        [&](uitest::ModalScript& script) { script.MessageBox("", c.message, IDOK); });
    EXPECT_EQ(frame->GetNetworkModified(), 1);
  }
  // Download IP Info in the edit sheet checks the same way before it sends.
  auto frame = Morvessa(2);
  frame->GetControlCardManager()->GetControlCard(0)->SetNetMask(0, FALSE);
  Run(
      *frame, false,
      [&](CRecordingFrameSheet& sheet, Page& page) {
        uitest::Click(page, Page::IDC_PROGRAMMED);
        uitest::Click(page, Page::IDC_DOWNLOAD_IP);
        sheet.PressButton(PSBTN_CANCEL);
      },
      [&](uitest::ModalScript& script) { script.MessageBox("", Page::kNoMaskMessage, IDOK); });
}

}  // namespace
