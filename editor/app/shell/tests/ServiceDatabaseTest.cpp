// The whole database through the router service as a workstation launch
// runs it: the save of operation 4 under its progress window, then the load
// of operation 3, against routersvc and a real engine host; the message
// boxes each outcome shows, and the service's log of calls.
#include <gmock/gmock.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>
#include <tuple>

#include "common/RouterImage.h"
#include "common/RouterServiceInterfaces.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SaveProgressDialog.h"
#include "editor/app/shell/tests/SadiraDocFixture.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "editor/model/devicelist/DatabaseFiles.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devicelist/tests/DeviceListTexts.h"
#include "editor/model/devices/DeviceTree.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/NX_CommandList.h"
#include "editor/model/panels/NX_CommandString.h"
#include "editor/widgets/IconFile.h"
#include "editor/widgets/NX_IconsManager.h"
#include "editor/widgets/tests/WidgetsTestUtil.h"
#include "engine/service/ServiceActivation.h"
#include "engine/service/ServiceSecret.h"
#include "platform/core/Archive.h"
#include "platform/core/Clock.h"
#include "platform/core/File.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ModalHook.h"
#include "tools/demodb/DemoDevices.h"
#include "tools/routersvc/testing/DatabaseDump.h"
#include "tools/routersvc/testing/DatabaseWriteLock.h"
#include "tools/routersvc/testing/RouterServiceProcess.h"
#include "tools/routersvc/testing/ServiceColumns.h"

namespace {

using devicetexts::DeviceRecord;
using devicetexts::TreeRows;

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

// What a document holds besides its router image, in comparable form.
using SalvoRow = std::tuple<int, std::string, std::vector<std::tuple<int, int, int>>>;

std::vector<SalvoRow> EngineSalvos(HWND key) {
  std::vector<SalvoRow> out;
  for (int i = 0; i < GetSalvoCount(key, 1); ++i) {
    const int id = GetSalvoID(key, i, 1);
    char name[64] = {};
    GetSalvoName(key, id, name, 1);
    SalvoPoint points[64];
    const int n = GetSalvoCrosspoints(key, id, points, 64, 1);
    std::vector<std::tuple<int, int, int>> p;
    for (int k = 0; k < n && k < 64; ++k) p.emplace_back(points[k].level, points[k].destination, points[k].source);
    out.emplace_back(id, name, p);
  }
  return out;
}

std::vector<std::tuple<int, std::string, DWORD, int, int>> LocalSalvos(const CSadiraDoc& doc) {
  std::vector<std::tuple<int, std::string, DWORD, int, int>> out;
  for (int i = 0; i < doc.GetLocalSalvoCount(); ++i) {
    int id = -1;
    CString name;
    doc.GetLocalSalvo(i, id, name);
    for (int e = 0; e < doc.GetLocalSalvoEntryCount(i); ++e) {
      DWORD levels = 0;
      int destination = -1, source = -1;
      doc.GetLocalSalvoEntry(i, e, levels, destination, source);
      out.emplace_back(id, name.str(), levels, destination, source);
    }
  }
  return out;
}



// The files below a folder, relative, with their texts.
std::map<std::string, std::string> FilesBelow(const std::filesystem::path& folder) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    std::ifstream in(it->path());
    out[std::filesystem::relative(it->path(), folder).string()] =
        std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  return out;
}

std::vector<std::string> EngineAddresses(const CSadiraDoc& doc) {
  int n = 0;
  doc.GetIpAddressCount(n);
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) {
    CString address;
    doc.GetIpAddress(address, i);
    out.push_back(address.str());
  }
  return out;
}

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
    // A document hands the editor context back to the one before it when it
    // goes: the fixture's document goes first, or the context would be left
    // pointing at it.
    m_doc.reset();
    m_doc = std::make_unique<CWatchedDoc>();
    m_doc->SetMainWindow(m_frame.get());
    setenv("VT_COMMON_DATA_DIR", testenv::MakeTempDir("common").c_str(), 1);
    setenv("VT_SCREEN_SIZE", "1366x768", 1);
    std::filesystem::create_directories(std::string(getenv("VT_COMMON_DATA_DIR")) + "/Tolvan/QVS/Files/Graphics/Images");
    std::string error;
    ASSERT_TRUE(m_service.Start(testenv::MakeTempDir("service"), error)) << error;
    m_app.m_nTrvOperation = 4;
    m_app.m_strTrvConfigName = "Demo";
    m_app.m_strTrvViewName = "Main";
    BeforeTheEngine();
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
    unsetenv("VT_SCREEN_SIZE");
    SadiraDocFixture::TearDown();
  }

  // Runs before the document starts the engine host.
  virtual void BeforeTheEngine() {}
  CWatchedDoc& Doc() { return static_cast<CWatchedDoc&>(*m_doc); }
  // A box of the transfers with its text: no owner, the caption, the warning
  // icon and one OK, whole on a 1366x768 screen; answered with OK after its
  // picture went to the artifacts.
  static void ExpectBox(uitest::ModalScript& script, const char* text, const char* picture) {
    const std::string expected = text;
    const std::string path = testenv::ArtifactPath(std::string("ServiceDatabaseTest-") + picture + ".png");
    script.Any([expected, path](ModalInfo& box) {
      EXPECT_EQ(box.kind, ModalKind::MessageBox);
      EXPECT_EQ(box.caption, CString("Tessaline"));
      EXPECT_EQ(box.text, CString(expected.c_str()));
      EXPECT_EQ(box.type & (MB_TYPEMASK | MB_ICONMASK), static_cast<UINT>(MB_OK | MB_ICONWARNING)) << expected;
      EXPECT_NE(box.wnd, nullptr) << expected;
      if (box.wnd) {
        EXPECT_EQ(box.wnd->GetOwner(), nullptr) << expected;
        EXPECT_TRUE(uitest::LayoutFaults(*box.wnd).empty()) << expected;
        EXPECT_TRUE(uitest::Screenshot(*box.wnd, path.c_str())) << path;
      }
      box.end(IDOK);
    });
  }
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

// A workstation's operation 3 switches to its working database, fresh from
// the engine, and fills it from the service: everything operation 4 saved
// comes back, and nothing is left to save.
TEST_F(ServiceDatabaseTest, OperationThreeFillsAFreshWorkingDatabaseWithWhatWasSaved) {
  // The working database as the engine makes a new one, beside the open one.
  CString base;
  GetDatabaseBasePath(base);
  const std::string working = std::filesystem::path(base.str()).parent_path().string() + "/RTRV_DB.da4";
  ASSERT_EQ(SaveRouterStateAs(working.c_str(), Key()), 1);
  ASSERT_EQ(SaveRouterStateAs((base + ".da4").GetString(), Key()), 1);
  {
    CString after;
    GetDatabaseBasePath(after);
    ASSERT_EQ(after, base);
  }

  // The saved document: IP settings, a salvo stored by another program, the
  // demo's devices with their tree, and a web-panel file beside the database.
  ASSERT_TRUE(m_doc->SetDemoMode(FALSE));
  ASSERT_TRUE(m_doc->SetConnectionType(2));
  ASSERT_TRUE(m_doc->ClearIpAddresses());
  for (const char* a : {"10.1.0.1", "10.1.0.2"}) ASSERT_TRUE(m_doc->AddIpAddress(a));
  ASSERT_TRUE(m_doc->SetIpRetries(4));
  {
    CWnd editor;
    ASSERT_TRUE(editor.CreateEx(0, nullptr, "Salvo editor", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    ASSERT_TRUE(OpenEngineSession(nullptr, editor.GetSafeHwnd()));
    for (const char* name : {"Morning", "Night"}) {
      const int id = NewSalvo(editor.GetSafeHwnd(), 1);
      ASSERT_GE(id, 0);
      ASSERT_EQ(SetSalvoName(editor.GetSafeHwnd(), id, name, 1), 0);
      ASSERT_TRUE(BeginSalvoEdit(editor.GetSafeHwnd(), id, 1));
      int levels[16] = {1, 0, 1};
      ASSERT_EQ(LogicalTake(levels, 5 + id, 3, editor.GetSafeHwnd(), 0), 0);
      EndSalvoEdit(editor.GetSafeHwnd(), id, 1);
    }
    CloseEngineSession(editor.GetSafeHwnd());
  }
  m_doc->ReloadLocalSalvos();
  demosite::BuildDemoDevices(*m_doc->GetDeviceList());
  {
    std::filesystem::create_directories(base.str() + "/Studio");
    std::ofstream(base.str() + "/Studio/panel.htm") << "<html>Studio</html>";
  }
  SaveDemo();
  ASSERT_FALSE(m_doc->IsModified());
  const auto savedRows = routersvc::test::RowCounts(m_service.DatabasePath());
  const CRouterImage savedImage = Image();
  std::vector<std::vector<COLORREF>> savedIcons(2);
  for (int i = 0; i < 2; ++i) Icons().GetIconPixels(i, savedIcons[static_cast<std::size_t>(i)]);
  const std::vector<SalvoRow> savedSalvos = EngineSalvos(Key());
  ASSERT_EQ(savedSalvos.size(), 2u);
  const auto savedLocal = LocalSalvos(*m_doc);
  ASSERT_EQ(savedLocal.size(), 2u);  // one entry a salvo, levels 0 and 2 in its mask
  EXPECT_EQ(std::get<2>(savedLocal[0]), 0x0005u);
  const std::vector<std::string> savedTree = TreeRows(m_doc->GetDeviceList()->GetDeviceTree());
  const std::map<std::string, std::string> savedFiles = FilesBelow(base.str());
  // The saved list as its own file keeps it, service record IDs included.
  const std::string copy = testenv::MakeTempDir("saved") + "/saved.dev";
  ASSERT_EQ(WriteDeviceFile(copy.c_str(), *m_doc->GetDeviceList()), kStoredFileOk);
  std::unique_ptr<CNX_DeviceList> savedList;
  ASSERT_EQ(ReadDeviceFile(copy.c_str(), savedList), kStoredFileOk);
  CNX_DeviceList& savedDevices = *savedList;

  // The working database, fresh: none of it is there.
  m_app.m_nTrvOperation = 3;
  {
    uitest::ModalScript none;
    ASSERT_TRUE(m_doc->SwitchDatabase(working.c_str()));
    EXPECT_TRUE(none.Seen().empty());
  }
  ASSERT_FALSE(Image() == savedImage);
  ASSERT_EQ(m_doc->GetDeviceList()->GetCount(), 0);
  ASSERT_TRUE(EngineSalvos(Key()).empty());
  {
    uitest::ModalScript none;
    m_doc->LoadDatabaseFromService();
    EXPECT_TRUE(none.Seen().empty());
  }

  EXPECT_FALSE(m_doc->IsDemoMode());
  EXPECT_EQ(m_doc->GetConnectionType(), 2);
  EXPECT_THAT(EngineAddresses(*m_doc), ElementsAre("10.1.0.1", "10.1.0.2"));
  int retries = 0;
  m_doc->GetIpRetries(retries);
  EXPECT_EQ(retries, 4);
  ASSERT_EQ(Icons().GetIconCount(), 2);
  for (int i = 0; i < 2; ++i) {
    std::vector<COLORREF> pixels;
    Icons().GetIconPixels(i, pixels);
    EXPECT_EQ(pixels, savedIcons[static_cast<std::size_t>(i)]) << "icon " << i;
  }
  EXPECT_TRUE(Image() == savedImage);
  EXPECT_EQ(EngineSalvos(Key()), savedSalvos);
  EXPECT_EQ(LocalSalvos(*m_doc), savedLocal);
  ASSERT_NE(m_doc->GetCommandList()->GetCommand(0), nullptr);
  EXPECT_STREQ(m_doc->GetCommandList()->GetCommand(0)->GetText(), "Reset");
  EXPECT_STREQ(m_doc->GetCommandList()->GetCommand(0)->GetHexText(), "0D0A");
  // Every device comes back (an unknown device of discovery has no row):
  // frames with their matrices' layout and output monitoring, panels with
  // their names, master control and soft panels as their whole record.
  CNX_DeviceList& loaded = *m_doc->GetDeviceList();
  int rows = 0;
  for (POSITION pos = savedDevices.GetHeadPosition(); pos != nullptr;) {
    CNX_DownloadableDevice* device = savedDevices.GetNextDevice(pos);
    CNX_DownloadableDevice* back = loaded.FindDeviceByID(device->GetDeviceID());
    const int kind = device->GetDeviceKind();
    const std::string what =
        "device " + std::to_string(device->GetDeviceID()) + " type " + std::to_string(device->GetDeviceType());
    if (device->IsUnknownDevice()) {
      EXPECT_EQ(back, nullptr) << what;
      continue;
    }
    if (back &&
        (kind == CNX_DownloadableDevice::kCategoryOther || kind == CNX_DownloadableDevice::kCategoryMasterControl)) {
      EXPECT_EQ(DeviceRecord(*back), DeviceRecord(*device)) << what;
    }
    ++rows;
    ASSERT_NE(back, nullptr) << what;
    EXPECT_EQ(back->GetDeviceType(), device->GetDeviceType()) << what;
    if (auto* frame = dynamic_cast<CNX_RouterFrame*>(device)) {
      auto* frameBack = dynamic_cast<CNX_RouterFrame*>(back);
      ASSERT_NE(frameBack, nullptr) << what;
      CString name, nameBack;
      frame->GetFrameName(name);
      frameBack->GetFrameName(nameBack);
      EXPECT_EQ(nameBack, name) << what;
      EXPECT_EQ(frameBack->GetFrameID(), frame->GetFrameID()) << what;
      const CNX_MatrixManager* matrices = frame->GetMatrixManager();
      const CNX_MatrixManager* matricesBack = frameBack->GetMatrixManager();
      ASSERT_EQ(matricesBack != nullptr, matrices != nullptr) << what;
      if (!matrices) continue;
      ASSERT_EQ(matricesBack->GetCount(), matrices->GetCount()) << what;
      for (int m = 0; m < matrices->GetCount(); ++m) {
        const CNX_Matrix& a = *matrices->GetMatrix(m);
        const CNX_Matrix& b = *matricesBack->GetMatrix(m);
        EXPECT_EQ(std::make_tuple(b.GetMatrixType(), b.GetComponentCount(), b.IsOutputMonitoring(),
                                  b.GetOutputMonitoringLevel(), b.GetOutputMonitoringDestination(),
                                  b.GetOutputMonitoringSourceOffset()),
                  std::make_tuple(a.GetMatrixType(), a.GetComponentCount(), a.IsOutputMonitoring(),
                                  a.GetOutputMonitoringLevel(), a.GetOutputMonitoringDestination(),
                                  a.GetOutputMonitoringSourceOffset()))
            << what << " matrix " << m;
      }
    } else if (auto* panel = dynamic_cast<CControlPanel*>(device)) {
      auto* panelBack = dynamic_cast<CControlPanel*>(back);
      ASSERT_NE(panelBack, nullptr) << what;
      EXPECT_STREQ(panelBack->GetPanelName(), panel->GetPanelName()) << what;
      EXPECT_EQ(panelBack->GetPanelId(), panel->GetPanelId()) << what;
    }
  }
  EXPECT_EQ(loaded.GetCount(), rows);
  EXPECT_EQ(TreeRows(loaded.GetDeviceTree()), savedTree);
  CString workingBase;
  GetDatabaseBasePath(workingBase);
  EXPECT_EQ(FilesBelow(workingBase.str()), savedFiles);
  EXPECT_FALSE(m_doc->IsModified());

  // Saved again as it was loaded: no table gains a row but the events (the
  // loaded panels' default keys name no new index names).
  m_app.m_nTrvOperation = 4;
  m_doc->SetModifiedFlag(TRUE);
  {
    uitest::ModalScript none;
    m_doc->SaveDatabaseToService();
    EXPECT_TRUE(none.Seen().empty());
  }
  auto again = routersvc::test::RowCounts(m_service.DatabasePath());
  EXPECT_EQ(again["events"], savedRows.at("events") + 1);
  again["events"] = savedRows.at("events");
  for (const auto& [table, rows] : savedRows) EXPECT_EQ(again[table], rows) << table;
  EXPECT_EQ(routersvc::test::IntegrityCheck(m_service.DatabasePath()), "ok");
}

TEST_F(ServiceDatabaseTest, ANameThatDiffersInCaseIsNotFound) {
  SaveDemo();
  m_app.m_nTrvConfigId = 0;
  m_app.m_nTrvViewId = 0;
  m_app.m_strTrvViewName = "main";
  uitest::ModalScript script;
  ExpectBox(script, kLoadFailed, "load-failed");
  m_doc->LoadDatabaseFromService();
  EXPECT_EQ(m_app.m_nTrvViewId, 0);
}

TEST_F(ServiceDatabaseTest, FailingServiceCallsShowTheirMessagesAndKeepTheModifiedMark) {
  // The parameters cannot be deleted: nothing more is written.
  ASSERT_TRUE(m_service.Control("FAIL DeleteParameters 1 -2147467259 parameters locked"));
  m_doc->SetModifiedFlag(TRUE);
  {
    uitest::ModalScript script;
    ExpectBox(script, kSaveFailed, "save-failed");
    m_doc->SaveDatabaseToService();
  }
  EXPECT_TRUE(Calls("AddConnections").empty());
  EXPECT_TRUE(m_doc->IsModified());
  // A service error while the connections are read ends the load.
  ASSERT_TRUE(m_service.Control("FAIL ReadConnections 1 -2147467259 connections lost"));
  {
    uitest::ModalScript script;
    ExpectBox(script, "Router Engine Service Error:  connections lost\n\tClosing engine connection.\n",
              "load-service-error");
    m_doc->LoadDatabaseFromService();
  }
  EXPECT_TRUE(m_doc->IsModified());
  // The same during a save, with its own line breaks and no event.
  const std::size_t events = Calls("ReportConfigurationEvent").size();
  ASSERT_TRUE(m_service.Control("FAIL ResetConnections 1 -2147467259 engine busy"));
  {
    uitest::ModalScript script;
    ExpectBox(script, "Router Engine Service Error:  engine busy\n\nClosing engine connection.\n", "save-service-error");
    m_doc->SaveDatabaseToService();
  }
  EXPECT_EQ(Calls("ReportConfigurationEvent").size(), events);
  EXPECT_TRUE(m_doc->IsModified());
}

// Another program holds the service's database past the service's wait:
// the save's box gives the reason in words, and the next save, once the
// database is free, goes through.
TEST_F(ServiceDatabaseTest, ASaveThatFindsTheDatabaseTakenSaysSoInWords) {
  SaveDemo();
  const double scale = GetTimeScale();
  SetTimeScale(0.05);  // the service waits 1 s for the database
  const std::string database = m_service.DatabasePath();
  ASSERT_EQ(m_service.Stop(), 0);
  std::string error;
  ASSERT_TRUE(m_service.Start(testenv::MakeTempDir("service"), error, database)) << error;
  routersvc::test::CDatabaseWriteLock other;
  ASSERT_TRUE(other.Take(m_service.DatabasePath(), error)) << error;
  m_doc->SetModifiedFlag(TRUE);
  {
    uitest::ModalScript script;
    ExpectBox(script,
              "Router Engine Service Error:  PrepareSave: another program is saving to the router service; try "
              "again\n\nClosing engine connection.\n",
              "save-database-taken");
    m_doc->SaveDatabaseToService();
  }
  EXPECT_TRUE(m_doc->IsModified());
  other.Release();
  {
    uitest::ModalScript none;
    m_doc->SaveDatabaseToService();
    EXPECT_TRUE(none.Seen().empty());
  }
  EXPECT_FALSE(m_doc->IsModified());
  SetTimeScale(scale);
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
    ExpectBox(script, kSaveFailed, "devices-not-saved");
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
    ExpectBox(script, kLoadFailed, "salvos-not-loaded");
    m_doc->LoadDatabaseFromService();
  }
  EXPECT_EQ(m_app.m_nTrvConfigId, first);
  EXPECT_EQ(Calls("ReadList15").size(), definedReads);
  EXPECT_EQ(Calls("ReadProperties").size(), commandReads);
  EXPECT_EQ(Calls("ReadDevices").size(), deviceReads);
  EXPECT_FALSE(m_doc->IsModified());
}

// The service killed in the middle of a save, after each of several of its
// calls: the editor says the service failed the save and keeps the document
// unsaved, and the service started again has the configuration of the save
// before, row for row.
TEST_F(ServiceDatabaseTest, AServiceKilledDuringASaveKeepsThePreviousConfigurationAndTheSaveFails) {
  demosite::BuildDemoDevices(*m_doc->GetDeviceList());
  SaveDemo();
  ASSERT_FALSE(m_doc->IsModified());
  const std::string dir = std::filesystem::path(m_service.DatabasePath()).parent_path().string();
  for (const char* after : {"DeleteParameters", "WriteSalvos", "WriteDevices", "WriteTieLines"}) {
    SCOPED_TRACE(after);
    const auto before = routersvc::test::DumpDatabase(m_service.DatabasePath());
    ASSERT_FALSE(before.empty());
    // The save's closing event never comes back: the service is killed
    // once the call of that point is done, whichever call follows it.
    ASSERT_TRUE(m_service.Control("DELAY ReportConfigurationEvent 600000"));
    const std::size_t done = m_service.Calls(after).size();
    const pid_t pid = m_service.Pid();
    std::thread killer([&] {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
      while (m_service.Calls(after).size() == done && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      ::kill(pid, SIGKILL);
    });
    const std::string address = m_service.Address();
    std::vector<std::string> texts;
    {
      uitest::ModalScript script;
      script.Any([&texts](ModalInfo& box) {
        texts.push_back(box.text.str());
        box.end(IDOK);
      });
      Image().GetLogicalSource(2)->SetName("CAM 2");
      m_doc->SetModifiedFlag(TRUE);
      m_doc->SaveDatabaseToService();
    }
    killer.join();
    m_service.Kill();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].find("(Ormisto at " + address + ") closed the connection") != std::string::npos ||
                texts[0].find("the router service closed the connection") != std::string::npos)
        << texts[0];
    EXPECT_TRUE(m_doc->IsModified()) << "a failed save is not reported as done";
    std::string error;
    ASSERT_TRUE(m_service.Start(dir, error)) << error;
    EXPECT_EQ(routersvc::test::DumpDatabase(m_service.DatabasePath()), before);
  }
  // The next save, with the service whole, is kept whole.
  SaveDemo();
  EXPECT_FALSE(m_doc->IsModified());
  EXPECT_EQ(routersvc::test::IntegrityCheck(m_service.DatabasePath()), "ok");
}

// A second save of an unchanged document writes no row more.
TEST_F(ServiceDatabaseTest, ASecondSaveOfTheDemoChangesNoTablesRowCount) {
  demosite::BuildDemoDevices(*m_doc->GetDeviceList());
  SaveDemo();
  const auto first = routersvc::test::RowCounts(m_service.DatabasePath());
  m_doc->SetModifiedFlag(TRUE);
  {
    uitest::ModalScript none;
    m_doc->SaveDatabaseToService();
    EXPECT_TRUE(none.Seen().empty());
  }
  auto second = routersvc::test::RowCounts(m_service.DatabasePath());
  // Each save reports its own event.
  EXPECT_EQ(second["events"], first.at("events") + 1);
  second["events"] = first.at("events");
  EXPECT_EQ(second, first);
  EXPECT_EQ(routersvc::test::IntegrityCheck(m_service.DatabasePath()), "ok");
}

TEST_F(ServiceDatabaseTest, WithoutTheServiceBothSayThereIsNoConnection) {
  m_service.Stop();
  // Without the service's address the editor looks at its own socket.
  const std::string text = "Unable to create connection to Ormisto.\n\nThe router service at " +
                           routerservice::DefaultServiceSocketPath() + " cannot be reached: No such file or directory.";
  for (int pass = 0; pass < 2; ++pass) {
    uitest::ModalScript script;
    ExpectBox(script, text.c_str(), pass == 0 ? "no-service-save" : "no-service-load");
    if (pass == 0)
      m_doc->SaveDatabaseToService();
    else
      m_doc->LoadDatabaseFromService();
  }
}

}  // namespace

// The save of a large system holds the editor's thread far longer than the
// engine host waits for an answer to its pings. Here the host gives up after
// three unanswered pings a second apart, the document's window answers pings
// as the editor's main frame does, and the service takes 1.5 s over each of
// four calls of the save, each in another of its steps.
class CPingAnsweringFrame : public CFrameWnd {
 public:
  CPingAnsweringFrame() {
    m_bAutoDelete = FALSE;
    MapMessage(RegisterWindowMessage("PingClientApp"), [](WPARAM, LPARAM) -> LRESULT {
      AnswerEnginePing();
      return 1;
    });
  }
};

class ServiceDatabasePingTest : public ServiceDatabaseTest {
 protected:
  void BeforeTheEngine() override {
    WriteIni("[Engine]\nPingInterval=1\nMissedPings=3\n");
    auto frame = std::make_unique<CPingAnsweringFrame>();
    ASSERT_TRUE(frame->Create(nullptr, "Document host", WS_OVERLAPPEDWINDOW));
    m_doc->SetMainWindow(frame.get());
    m_frame->DestroyWindow();
    m_frame = std::move(frame);
  }
};

TEST_F(ServiceDatabasePingTest, ASlowSaveKeepsTheEngineAndTheLoadAfterItWorks) {
  for (const char* operation : {"ReadConfigurations", "ReadViews", "OpenView", "DeleteParameters"})
    ASSERT_TRUE(m_service.Control(std::string("DELAY ") + operation + " 1500"));
  const int host = HostPid();
  ASSERT_NE(host, 0);
  const DWORD start = GetTickCount();
  SaveDemo();
  // Longer than the host's allowance, on the program clock.
  EXPECT_GE(GetTickCount() - start, 6000u);
  EXPECT_FALSE(m_doc->IsModified());
  EXPECT_EQ(HostPid(), host);
  EXPECT_TRUE(m_doc->IsSessionOpen());

  const CRouterImage saved = Image();
  Image().GetLogicalSource(1)->SetName("changed");
  m_doc->PushDefinitions();
  m_app.m_nTrvOperation = 3;
  {
    uitest::ModalScript none;
    m_doc->LoadDatabaseFromService();
    EXPECT_TRUE(none.Seen().empty());
  }
  EXPECT_TRUE(Image() == saved);
  EXPECT_EQ(HostPid(), host);
  // The engine holds what the load pushed.
  char name[64] = {};
  GetSourceName(1, name, Key());
  EXPECT_STREQ(name, "CAM 1");
  // The app takes commands again.
  EXPECT_FALSE(m_app.m_bBusy);
}
