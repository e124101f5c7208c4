// The icons a router panel draws with: the database's ".ics" file when one
// can be read, else the built-in set of the program's resources, in the
// order the editor's document gave it.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "control/ui/NXRouterPanel.h"
#include "editor/widgets/NX_IconsManager.h"
#include "editor/widgets/tests/WidgetsTestUtil.h"
#include "platform/core/FilePath.h"
#include "platform/core/Paths.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

enum class IconFile { None, Garbage, TwoIcons };

struct IconCase {
  const char* what;
  IconFile file;
  int expectedCount;
};
void PrintTo(const IconCase& c, std::ostream* os) { *os << c.what; }

class RouterPanelIconsTest : public ::testing::TestWithParam<IconCase> {
 protected:
  void SetUp() override {
    uitest::InitUi();
    // The icons the build copies beside the programs, whatever folder an
    // earlier test named as the program folder.
    CResourceTable::Get().SetFolder(PathJoin(PathFolder(GetProgramPath()), "resources"));
    m_dir = testenv::MakeTempDir("icons");
    m_panelFile = m_dir + "/Desk.pan";
    std::ofstream(m_panelFile) << "[Preferences]\nPanelStyle=SingleBusPanel\n[DatabasePath]\nPath=" << m_dir
                               << "\nFileName=studio.da4\n";
  }
  void TearDown() override { CResourceTable::Get().SetFolder(""); }

  // The pixels of the built-in icon of that name, as the resources hold it.
  static std::vector<COLORREF> ResourcePixels(const char* name) {
    const CString path = CResourceTable::Get().ResolvePath(CString("icons/") + name + ".ico");
    HICON h = ::LoadIconFromFile(path);
    EXPECT_NE(h, nullptr) << path.GetString();
    if (!h) return {};
    std::vector<COLORREF> px = wtest::IconPixels(h);
    ::DestroyIcon(h);
    return px;
  }
  static std::vector<COLORREF> PanelPixels(const CNX_IconsManager& icons, int n) {
    HICON h = icons.ExtractIcon(n);
    if (!h) return {};
    std::vector<COLORREF> px = wtest::IconPixels(h);
    ::DestroyIcon(h);
    return px;
  }

  std::string m_dir;
  std::string m_panelFile;
};

TEST_P(RouterPanelIconsTest, UsesTheIconFileBesideTheDatabaseElseTheBuiltInSet) {
  const IconCase& c = GetParam();
  const std::string ics = m_dir + "/studio.ics";
  if (c.file == IconFile::Garbage) std::ofstream(ics) << "not an icon file";
  if (c.file == IconFile::TwoIcons) {
    CNX_IconsManager own;
    for (COLORREF fill : {RGB(10, 20, 30), RGB(200, 100, 50)}) {
      HICON h = wtest::MakeIcon(32, 32, fill);
      own.AddIcon(h);
      ::DestroyIcon(h);
    }
    ASSERT_TRUE(own.WriteIconFile(ics.c_str()));
  }

  CNXRouterPanel panel(m_panelFile.c_str());
  const CNX_IconsManager* icons = panel.GetIconsManager();
  ASSERT_NE(icons, nullptr);
  ASSERT_EQ(icons->GetIconCount(), c.expectedCount);
  int cx = 0, cy = 0;
  icons->GetImageList()->GetImageSize(cx, cy);
  EXPECT_EQ(cx, 32);
  EXPECT_EQ(cy, 32);

  if (c.file == IconFile::TwoIcons) {
    const std::vector<COLORREF> second = PanelPixels(*icons, 1);
    ASSERT_EQ(second.size(), 32u * 32u);
    EXPECT_EQ(second[16 * 32 + 16], RGB(200, 100, 50));
    return;
  }
  // Every position holds the resource of that name: VTR first, PATIENT last.
  for (int i : {0, 1, 2, 17, 25, 41, 42}) {
    SCOPED_TRACE(CNX_IconsManager::kDefaultIconNames[i]);
    const std::vector<COLORREF> expected = ResourcePixels(CNX_IconsManager::kDefaultIconNames[i]);
    ASSERT_EQ(expected.size(), 32u * 32u);
    EXPECT_EQ(PanelPixels(*icons, i), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(IconFiles, RouterPanelIconsTest,
                         ::testing::Values(IconCase{"NoIconFile", IconFile::None, 43},
                                           IconCase{"NotAnIconFile", IconFile::Garbage, 43},
                                           IconCase{"OwnIconFile", IconFile::TwoIcons, 2}),
                         [](const ::testing::TestParamInfo<IconCase>& info) { return info.param.what; });

}  // namespace
