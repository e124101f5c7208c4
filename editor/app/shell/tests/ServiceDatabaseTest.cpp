// The whole database through the router service as a workstation launch
// runs it: the save of operation 4 under its progress window, then the load
// of operation 3, against routersvc and a real engine host; the message
// boxes each outcome shows, and the service's log of calls.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "common/RouterImage.h"
#include "common/RouterServiceInterfaces.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SaveProgressDialog.h"
#include "editor/app/shell/tests/SadiraDocFixture.h"
#include "editor/model/panels/NX_CommandList.h"
#include "editor/model/panels/NX_CommandString.h"
#include "editor/widgets/NX_IconsManager.h"
#include "editor/widgets/tests/WidgetsTestUtil.h"
#include "engine/service/ServiceActivation.h"
#include "platform/ui/Icons.h"
#include "tools/routersvc/testing/RouterServiceProcess.h"
#include "tools/routersvc/testing/ServiceColumns.h"

namespace {

using routersvc::test::IntsOf;
using routersvc::test::LoggedCall;
using routersvc::test::TextsOf;
using ::testing::ElementsAre;

constexpr const char kLoadFailed[] =
    "Tessaline failed to load the selected configuration and view.\nPlease ensure that both the selected "
    "configuration and view are\nvalid in the Ormisto database.";
constexpr const char kSaveFailed[] =
    "Tessaline failed to save the current configuration and view.\nPlease ensure that all settings in the "
    "selected configuration\nand view are valid for the Ormisto.";

// The document with the save's progress window watched.
class CWatchedDoc : public CTestSadiraDoc {
 public:
  void OnServiceSaveStatus(CSaveProgressDialog& dialog) override {
    int low = 0, high = 0;
    dialog.GetProgress().GetRange(low, high);
    statuses.push_back(std::string(dialog.GetStatus()) + " " + std::to_string(dialog.GetProgress().GetPos()) + "/" +
                       std::to_string(high));
    if (dialog.GetStatus() == "Saving Complete") {
      uitest::Screenshot(dialog, testenv::ArtifactPath("ServiceDatabaseTest-saving.png").c_str());
      faults = uitest::LayoutFaults(dialog);
    }
  }
  std::vector<std::string> statuses;
  std::vector<CString> faults;
};

class ServiceDatabaseTest : public SadiraDocFixture {
 protected:
  void SetUp() override {
    SadiraDocFixture::SetUp();
    m_doc = std::make_unique<CWatchedDoc>();
    m_doc->SetMainWindow(m_frame.get());
    setenv("VT_COMMON_DATA_DIR", testenv::MakeTempDir("common").c_str(), 1);
    std::filesystem::create_directories(std::string(getenv("VT_COMMON_DATA_DIR")) + "/Tolvan/QVS/Files/Graphics/Images");
    std::string error;
    ASSERT_TRUE(m_service.Start(testenv::MakeTempDir("service"), error)) << error;
    m_app.m_nTrvOperation = 4;
    m_app.m_strTrvConfigName = "Demo";
    m_app.m_strTrvViewName = "Main";
    StartDefaultDatabase();
    Icons().RemoveIcon(-1);
    for (int i = 0; i < 2; ++i) {
      HICON icon = wtest::MakeIcon(32, 32, g_aIconFileColors[i + 3]);
      Icons().AddIcon(icon);
      DestroyIcon(icon);
    }
  }
  void TearDown() override {
    m_service.Stop();
    unsetenv("VT_COMMON_DATA_DIR");
    SadiraDocFixture::TearDown();
  }

  CWatchedDoc& Doc() { return static_cast<CWatchedDoc&>(*m_doc); }
  CNX_IconsManager& Icons() { return *m_doc->GetIconsManager(); }
  CRouterImage& Image() { return *m_doc->GetRouterImage(); }
  std::vector<LoggedCall> Calls(const char* operation) const { return m_service.Calls(operation); }

  // A saved database with a named source, an icon on it and a command.
  void SaveDemo() {
    Image().GetLogicalSource(1)->SetName("CAM 1");
    Image().GetLogicalSource(1)->SetIcon(1);
    m_doc->PushDefinitions();
    auto* command = new CNX_CommandString;
    command->SetText("Reset");
    command->SetHexText("0D0A");
    m_doc->GetCommandList()->Add(command);
    m_doc->SetModifiedFlag(TRUE);
    uitest::ModalScript none;
    m_doc->SaveDatabaseToService();
    EXPECT_TRUE(none.Seen().empty());
  }

  CSadiraApp m_app;
  routersvc::test::CRouterServiceProcess m_service;
};

TEST_F(ServiceDatabaseTest, TheFirstSaveMakesConfigurationAndViewUnderItsProgressWindow) {
  SaveDemo();
  EXPECT_THAT(Doc().statuses,
              ElementsAre("Initialization Configuration 1/9", "Initialization Routing View 2/9",
                          "Loading Defined Data 3/9", "Deleting Parameters 4/9", "Saving Communication Settings 5/9",
                          "Saving Logical Database 6/9", "Saving Salvos 7/9", "Saving Devices 8/9",
                          "Saving Complete 9/9"));
  EXPECT_TRUE(Doc().faults.empty());
  EXPECT_FALSE(m_doc->IsModified());
  EXPECT_GT(m_app.m_nTrvConfigId, 0);
  EXPECT_GT(m_app.m_nTrvViewId, 0);
  ASSERT_EQ(Calls("AddConfigurations").size(), 1u);
  ASSERT_EQ(Calls("AddViews").size(), 1u);
  const std::vector<LoggedCall> events = Calls("ReportConfigurationEvent");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].args.at(2).number, 7);
  EXPECT_EQ(events[0].args.at(3).text, "Configuration Save");
  // A second save of the run knows both ids: the view is updated.
  Doc().statuses.clear();
  m_doc->SaveDatabaseToService();
  EXPECT_EQ(Calls("AddConfigurations").size(), 1u);
  EXPECT_EQ(Calls("UpdateViews").size(), 1u);
  EXPECT_TRUE(Image().IsInService());
}

// The load of operation 3 brings back what the save left: router image,
// icons and commands, and clears the modified mark.
TEST_F(ServiceDatabaseTest, TheLoadBringsBackWhatTheSaveLeft) {
  SaveDemo();
  const CRouterImage saved = Image();
  Image().GetLogicalSource(1)->SetName("changed");
  m_doc->PushDefinitions();
  Icons().RemoveIcon(-1);
  m_doc->GetCommandList()->DeleteAll();
  m_doc->SetModifiedFlag(TRUE);
  // Names only: the ids are looked up again.
  m_app.m_nTrvOperation = 3;
  m_app.m_nTrvConfigId = 0;
  m_app.m_nTrvViewId = 0;
  {
    uitest::ModalScript none;
    m_doc->LoadDatabaseFromService();
    EXPECT_TRUE(none.Seen().empty());
  }
  EXPECT_TRUE(Image() == saved);
  EXPECT_EQ(Icons().GetIconCount(), 2);
  ASSERT_NE(m_doc->GetCommandList()->GetCommand(0), nullptr);
  EXPECT_STREQ(m_doc->GetCommandList()->GetCommand(0)->GetText(), "Reset");
  EXPECT_FALSE(m_doc->IsModified());
  char name[64] = {};
  GetSourceName(1, name);
  EXPECT_STREQ(name, "CAM 1");  // the engine has the loaded database
  // With both ids known neither list is read again.
  const std::size_t configurations = Calls("ReadConfigurations").size(), views = Calls("ReadViews").size();
  m_doc->LoadDatabaseFromService();
  EXPECT_EQ(Calls("ReadConfigurations").size(), configurations);
  EXPECT_EQ(Calls("ReadViews").size(), views);
}

TEST_F(ServiceDatabaseTest, ANameThatDiffersInCaseIsNotFound) {
  SaveDemo();
  m_app.m_nTrvConfigId = 0;
  m_app.m_nTrvViewId = 0;
  m_app.m_strTrvViewName = "main";
  uitest::ModalScript script;
  script.MessageBox("Tessaline", kLoadFailed, IDOK);
  m_doc->LoadDatabaseFromService();
  EXPECT_EQ(m_app.m_nTrvViewId, 0);
}

TEST_F(ServiceDatabaseTest, FailingServiceCallsShowTheirMessagesAndKeepTheModifiedMark) {
  // The parameters cannot be deleted: nothing more is written.
  ASSERT_TRUE(m_service.Control("FAIL DeleteParameters 1 -2147467259 parameters locked"));
  m_doc->SetModifiedFlag(TRUE);
  {
    uitest::ModalScript script;
    script.MessageBox("Tessaline", kSaveFailed, IDOK);
    m_doc->SaveDatabaseToService();
  }
  EXPECT_TRUE(Calls("AddConnections").empty());
  EXPECT_TRUE(m_doc->IsModified());
  // A service error while the connections are read ends the load.
  ASSERT_TRUE(m_service.Control("FAIL ReadConnections 1 -2147467259 connections lost"));
  {
    uitest::ModalScript script;
    script.MessageBox("Tessaline", "Router Engine Service Error:  connections lost\n\tClosing engine connection.\n",
                      IDOK);
    m_doc->LoadDatabaseFromService();
  }
  EXPECT_TRUE(m_doc->IsModified());
  // The same during a save, with its own line breaks and no event.
  const std::size_t events = Calls("ReportConfigurationEvent").size();
  ASSERT_TRUE(m_service.Control("FAIL ResetConnections 1 -2147467259 engine busy"));
  {
    uitest::ModalScript script;
    script.MessageBox("Tessaline", "Router Engine Service Error:  engine busy\n\nClosing engine connection.\n", IDOK);
    m_doc->SaveDatabaseToService();
  }
  EXPECT_EQ(Calls("ReportConfigurationEvent").size(), events);
  EXPECT_TRUE(m_doc->IsModified());
}

// The event the save reports: a shared installation opens the configuration
// and reports code 11 even when the save failed; a save-and-close launch of
// operation 1 names the configuration with code 9.
TEST_F(ServiceDatabaseTest, TheSaveReportsItsEvent) {
  SaveDemo();  // the configuration exists now
  const std::string share = testenv::MakeTempDir("share");
  setenv("VT_SHARE_DIR", share.c_str(), 1);
  {
    FILE* f = std::fopen((share + "/QVSShared.ini").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("[QVSShared]\nTessaline=1\n", f);
    std::fclose(f);
  }
  ASSERT_TRUE(m_service.Control("FAIL WriteDevices 1 -2147467259 device store full"));
  {
    uitest::ModalScript script;
    script.MessageBox("Tessaline", kSaveFailed, IDOK);
    m_doc->SaveDatabaseToService();
  }
  ASSERT_EQ(Calls("OpenConfiguration").size(), 1u);
  std::vector<LoggedCall> events = Calls("ReportConfigurationEvent");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].args.at(2).number, 11);
  EXPECT_EQ(events[1].args.at(3).text, "Configuration Save");
  unsetenv("VT_SHARE_DIR");

  m_app.m_nTrvOperation = 1;
  m_app.m_bActionSave = TRUE;
  m_app.m_bCloseWhenDone = TRUE;
  {
    uitest::ModalScript none;
    m_doc->SaveDatabaseToService();
  }
  events = Calls("ReportConfigurationEvent");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2].args.at(2).number, 9);
  EXPECT_EQ(events[2].args.at(3).text, "Demo");
}

// A failed salvo load leaves commands and devices unread; defined data read
// once is not asked for again; of two configurations of one name the first
// listed is taken.
TEST_F(ServiceDatabaseTest, TheLoadStopsAtAFailedSalvoLoadAndTakesTheFirstOfTwoNames) {
  SaveDemo();
  const int first = m_app.m_nTrvConfigId;
  {
    CComPtr<IEngineConfiguration> ec;
    ASSERT_EQ(CreateServiceObject("Ormisto.EngineConfiguration", &ec), S_OK);
    VARIANT ids;
    ec->AddConfigurations(&ids, routersvc::test::TextColumn({"Demo"}), routersvc::test::TextColumn({""}),
                          routersvc::test::IntColumn({16}), routersvc::test::IntColumn({0}),
                          routersvc::test::TextColumn({""}), routersvc::test::IntColumn({0}));
  }
  m_app.m_nTrvConfigId = 0;
  m_app.m_nTrvViewId = 0;
  const std::size_t definedReads = Calls("ReadList15").size();
  const std::size_t commandReads = Calls("ReadProperties").size(), deviceReads = Calls("ReadDevices").size();
  ASSERT_TRUE(m_service.Control("FAIL ReadSalvos 1 -2147467259 salvos locked"));
  {
    uitest::ModalScript script;
    script.MessageBox("Tessaline", kLoadFailed, IDOK);
    m_doc->LoadDatabaseFromService();
  }
  EXPECT_EQ(m_app.m_nTrvConfigId, first);
  EXPECT_EQ(Calls("ReadList15").size(), definedReads);
  EXPECT_EQ(Calls("ReadProperties").size(), commandReads);
  EXPECT_EQ(Calls("ReadDevices").size(), deviceReads);
  EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(ServiceDatabaseTest, WithoutTheServiceBothSayThereIsNoConnection) {
  m_service.Stop();
  for (int pass = 0; pass < 2; ++pass) {
    uitest::ModalScript script;
    script.MessageBox("Tessaline", "Unable to create connection to Ormisto.", IDOK);
    if (pass == 0)
      m_doc->SaveDatabaseToService();
    else
      m_doc->LoadDatabaseFromService();
  }
}

}  // namespace
