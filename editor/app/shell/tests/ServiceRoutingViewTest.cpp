// The document's routing view through the router service: the router image
// with the icons its objects show. The service runs as routersvc; the icon
// files go under the test's common data folder.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "common/RouterImage.h"
#include "common/RouterServiceInterfaces.h"
#include "editor/app/shell/tests/SadiraDocFixture.h"
#include "editor/widgets/IconFile.h"
#include "editor/widgets/NX_IconsManager.h"
#include "editor/widgets/tests/WidgetsTestUtil.h"
#include "engine/service/ServiceActivation.h"
#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "platform/ui/Icons.h"
#include "tools/routersvc/testing/DeviceConfiguration.h"
#include "tools/routersvc/testing/RouterServiceProcess.h"
#include "tools/routersvc/testing/ServiceColumns.h"

namespace {

using routersvc::test::IntColumn;
using routersvc::test::IntsOf;
using routersvc::test::TextColumn;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ServiceRoutingViewTest : public SadiraDocFixture {
 protected:
  void SetUp() override {
    SadiraDocFixture::SetUp();
    m_common = testenv::MakeTempDir("common");
    setenv("VT_COMMON_DATA_DIR", m_common.c_str(), 1);
    std::filesystem::create_directories(m_common + "/Tolvan/QVS/Files/Graphics/Images");
    std::string error;
    ASSERT_TRUE(m_service.Start(testenv::MakeTempDir("service"), error)) << error;
    ASSERT_TRUE(routersvc::test::AddViewConfiguration("Studio", m_view, m_configuration, m_viewId, error)) << error;
    StartDefaultDatabase();
  }
  void TearDown() override {
    m_view.Release();
    m_service.Stop();
    unsetenv("VT_COMMON_DATA_DIR");
    SadiraDocFixture::TearDown();
  }

  bool Save() { return m_doc->SaveRoutingViewToService(m_view.get(), m_configuration, m_viewId, "Studio", "Main"); }
  bool Load() { return m_doc->LoadRoutingViewFromService(m_view.get(), m_configuration, m_viewId); }
  CNX_IconsManager& Icons() { return *m_doc->GetIconsManager(); }
  CRouterImage& Image() { return *m_doc->GetRouterImage(); }
  // Gives the document n icons of colours of the icon files' palette.
  void SetIcons(int n) {
    Icons().RemoveIcon(-1);
    for (int i = 0; i < n; ++i) {
      HICON icon = wtest::MakeIcon(32, 32, g_aIconFileColors[i + 1]);
      Icons().AddIcon(icon);
      DestroyIcon(icon);
    }
  }
  // Keeps the first n icons of the document.
  void KeepIcons(int n) {
    while (Icons().GetIconCount() > n) Icons().RemoveIcon(Icons().GetIconCount() - 1);
  }
  std::vector<int> ServiceIconIds() {
    VARIANT ids, paths, numbers, fourth, names;
    m_view->ReadIcons(&ids, &paths, &numbers, &fourth, &names);
    return IntsOf(ids);
  }
  std::vector<COLORREF> Pixels(int icon) {
    std::vector<COLORREF> p;
    Icons().GetIconPixels(icon, p);
    return p;
  }

  routersvc::test::CRouterServiceProcess m_service;
  CComPtr<IRoutingView> m_view;
  std::string m_common;
  int m_configuration = -1;
  int m_viewId = -1;
};

TEST_F(ServiceRoutingViewTest, WithoutServiceIconsTheDocumentKeepsItsIconsAndTheImageGetsNoIds) {
  SetIcons(3);
  Image().SetServiceIconIds({4, 5});
  Image().SetServiceViewId(m_viewId);
  ASSERT_TRUE(Image().SaveToService(m_configuration, m_view.get()));  // content, but no icons
  ASSERT_TRUE(Load());
  EXPECT_EQ(Icons().GetIconCount(), 3);
  EXPECT_THAT(Image().GetServiceIconIds(), IsEmpty());
}

// The icons are written as files of their own, added as records, and come
// back from those files; the image's objects keep their icons.
// Without the workstation's images folder and home the icons go to the
// user's own data folder, and come back from there.
TEST_F(ServiceRoutingViewTest, WithoutTheWorkstationsFoldersTheIconsAreTheUsersOwnData) {
  std::filesystem::remove_all(m_common + "/Tolvan");
  unsetenv("CADREL_HOME");
  SetIcons(2);
  const std::vector<COLORREF> second = Pixels(1);
  ASSERT_TRUE(Save());
  EXPECT_TRUE(std::filesystem::exists((GetDataDir() + "/RouterControl/Images/Studio/Main/0001.ico").str()));
  EXPECT_FALSE(std::filesystem::exists((GetInstallShareDir() + "/RouterControl/Images/Studio").str()));
  Icons().RemoveIcon(-1);
  ASSERT_TRUE(Load());
  ASSERT_EQ(Icons().GetIconCount(), 2);
  EXPECT_EQ(Pixels(1), second);
}

TEST_F(ServiceRoutingViewTest, AFullImageAndEverySourcesIconComeBackEqual) {
  SetIcons(4);
  for (int s = 0; s < Image().GetSourceCount(); ++s) Image().GetLogicalSource(s)->SetIcon(s % 5 - 1);
  Image().GetLogicalSource(2)->SetName("CAM 2");
  const CRouterImage saved = Image();
  std::vector<std::vector<COLORREF>> pictures;
  for (int i = 0; i < 4; ++i) pictures.push_back(Pixels(i));
  ASSERT_TRUE(Save());
  const std::vector<int> ids = ServiceIconIds();
  ASSERT_EQ(ids.size(), 4u);
  EXPECT_EQ(Image().GetServiceIconIds(), ids);
  EXPECT_TRUE(std::filesystem::exists(m_common + "/Tolvan/QVS/Files/Graphics/Images/Studio/Main/0003.ico"));

  Icons().RemoveIcon(-1);
  Image().GetLogicalSource(2)->SetName("changed");
  Image().SetServiceIconIds({});
  ASSERT_TRUE(Load());
  ASSERT_EQ(Icons().GetIconCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Pixels(i), pictures[static_cast<std::size_t>(i)]) << i;
  EXPECT_TRUE(Image() == saved);
  EXPECT_EQ(Image().GetLogicalSource(4)->GetIcon(), 3);
}

// A second save of what the first left finds every icon by its path: no
// record is deleted or added and the ids stay. A shorter local list then
// deletes the surplus records and keeps only the ids of the icons left.
TEST_F(ServiceRoutingViewTest, UnchangedIconsKeepTheirRecordsAndSurplusRecordsGo) {
  SetIcons(3);
  ASSERT_TRUE(Save());
  const std::vector<int> first = ServiceIconIds();
  ASSERT_TRUE(Save());
  EXPECT_EQ(ServiceIconIds(), first);
  EXPECT_EQ(Image().GetServiceIconIds(), first);
  EXPECT_TRUE(m_service.Calls("DeleteIcons").empty());
  EXPECT_EQ(m_service.Calls("AddIcons").size(), 1u);

  KeepIcons(1);
  ASSERT_TRUE(Save());
  EXPECT_THAT(ServiceIconIds(), ElementsAre(first[0]));
  EXPECT_THAT(Image().GetServiceIconIds(), ElementsAre(first[0]));
  EXPECT_EQ(m_service.Calls("DeleteIcons").size(), 1u);
}

// A path the service gives on the workstations' share names the same file
// in the local folder, also with a doubled separator after the share.
TEST_F(ServiceRoutingViewTest, ASharePathMapsToTheLocalFolder) {
  const std::string graphics = m_common + "/Tolvan/QVS/Files/Graphics";
  SetIcons(2);
  HICON icon = Icons().ExtractIcon(1);
  ASSERT_EQ(SaveIconFile(icon, (graphics + "/logo.ico").c_str()), 1);
  DestroyIcon(icon);
  char host[256] = {};
  DWORD size = sizeof host;
  ASSERT_TRUE(GetComputerName(host, &size));
  const std::string share = std::string("//") + host + "/TolvanQVSShare/";
  VARIANT ids;
  m_view->AddIcons(&ids, TextColumn({"0", "1"}), TextColumn({"0000", "0001"}),
                   TextColumn({share + "Graphics/logo.ico", share + "/Graphics/logo.ico"}), IntColumn({0, 0}),
                   IntColumn({-1, -1}), IntColumn({1, 1}));
  const std::vector<COLORREF> logo = Pixels(1);
  Image().SetServiceViewId(m_viewId);
  ASSERT_TRUE(Image().SaveToService(m_configuration, m_view.get()));
  KeepIcons(0);
  ASSERT_TRUE(Load());
  ASSERT_EQ(Icons().GetIconCount(), 2);
  EXPECT_EQ(Pixels(0), logo);
  EXPECT_EQ(Pixels(1), logo);
}

TEST_F(ServiceRoutingViewTest, AnIconFileWithoutTheIconStopsTheLoad) {
  VARIANT ids;
  m_view->AddIcons(&ids, TextColumn({"0"}), TextColumn({"0000"}), TextColumn({m_common + "/missing.ico"}),
                   IntColumn({0}), IntColumn({-1}), IntColumn({1}));
  EXPECT_FALSE(Load());
}

}  // namespace
