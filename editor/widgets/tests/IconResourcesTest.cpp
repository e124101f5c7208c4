// The icon reader on icon files and on the icon resources of library
// files, whole and damaged, and the picker the icons page opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/widgets/IconResources.h"
#include "editor/widgets/PickIconFromFile.h"
#include "editor/widgets/tests/IconResourceFiles.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/DC.h"
#include "platform/ui/Icons.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

std::vector<std::string> Read(const std::string& bytes, std::size_t max = 100) {
  return iconres::ReadIcons(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), max);
}

TEST(IconResources, IconFilesAndLibraryIconGroupsGiveOneIconEach) {
  uitest::InitUi();
  const std::string library = icontest::LibraryFile({0xFF0000, 0x00FF00, 0x0000FF, 0x808080, 0xFFFF00});
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t max;
    std::size_t icons;
  };
  const Case cases[] = {
      {"an icon file", icontest::IcoFile(0x00FF00), 100, 1},
      {"a library of five", library, 100, 5},
      {"a library of five, two wanted", library, 2, 2},
      {"a library cut in its resources", library.substr(0, library.size() - 3000), 100, 4},
      {"a library cut in its headers", library.substr(0, 0x150), 100, 0},
      {"an icon file without its image", icontest::IcoFile(0).substr(0, 30), 100, 0},
      {"text", std::string("plain text, no icons here"), 100, 0},
      {"nothing", std::string(), 100, 0},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> icons = Read(c.bytes, c.max);
    EXPECT_EQ(icons.size(), c.icons) << c.what;
    for (const std::string& ico : icons) {
      HICON icon = LoadIconFromMemory(ico.data(), ico.size());
      ASSERT_TRUE(icon) << c.what;
      const SIZE size = GetIconSize(icon);
      EXPECT_EQ(size.cx, 32) << c.what;
      DestroyIcon(icon);
    }
  }
}

TEST(IconResources, DamagedCountsAndOffsetsStayInsideTheBytes) {
  // Every byte of the headers and the resource tree set to extremes: the
  // reader gives fewer icons, never reads outside.
  const std::string library = icontest::LibraryFile({0x112233, 0x445566});
  for (std::size_t at = 0; at < library.size() && at < 0x200 + 400; ++at) {
    for (char value : {'\0', '\x7F', '\xFF'}) {
      std::string damaged = library;
      damaged[at] = value;
      EXPECT_LE(Read(damaged).size(), 2u) << at;
    }
  }
}

TEST(IconResources, ThePickerShowsTheFilesIconsAndGivesTheChosenOne) {
  uitest::InitUi();
  const std::string path = testenv::MakeTempDir("picker") + "/three.dll";
  ASSERT_TRUE(icontest::WriteBytes(path, icontest::LibraryFile({0xFF0000, 0x00FF00, 0x0000FF})));
  char chosen[261] = {};
  int index = 0;
  uitest::ModalScript script;
  script.Dialog(CIconPickerDlg::IDD, [&](CDialog& d) {
    auto& picker = dynamic_cast<CIconPickerDlg&>(d);
    uitest::Retype(d, CIconPickerDlg::IDC_PATH, path.c_str());
    uitest::Click(d, IDOK);  // the typed file is read first
    EXPECT_EQ(picker.GetIconCount(), 3);
    // The icons show no text; a reader hears them by their numbers, the
    // first selected.
    const uitest::AccessibleNode list = uitest::ReadAccessible(d.GetDlgItem(CIconPickerDlg::IDC_ICONS));
    for (const char* name : {"Icon 0", "Icon 1", "Icon 2"}) {
      const uitest::AccessibleNode* item = nullptr;
      for (const char* role : {"ListItem", "TreeItem", "Cell"})
        if (!item) item = uitest::FindAccessible(list, role, name);
      ASSERT_NE(item, nullptr) << name << "\n" << uitest::DumpAccessible(list);
      EXPECT_EQ(item->Has("selected"), std::string(name) == "Icon 0") << name;
    }
    EXPECT_TRUE(uitest::Screenshot(d, testenv::ArtifactPath("icon-picker.png").c_str()));
  });
  EXPECT_EQ(PickIconFromFile(nullptr, chosen, sizeof chosen, &index), 1);
  EXPECT_EQ(std::string(chosen), path);
  EXPECT_EQ(index, 0);
}

// A path typed into the picker's box in a folder with a non-Latin-1 name
// ("Studio \u00dc") names that folder's file, and a chosen path that does
// not fit the caller's room is refused rather than cut.
TEST(IconResources, ThePickerTakesATypedUtf8PathAndNeverCutsOne) {
  uitest::InitUi();
  const std::string folder = testenv::MakeTempDir("picker") + "/Studio \xc3\x9c";
  ASSERT_TRUE(std::filesystem::create_directories(folder));
  const std::string path = folder + "/two.dll";
  ASSERT_TRUE(icontest::WriteBytes(path, icontest::LibraryFile({0xFF0000, 0x00FF00})));
  for (int room : {static_cast<int>(path.size()) + 1, static_cast<int>(path.size())}) {
    SCOPED_TRACE(room);
    std::vector<char> chosen(static_cast<std::size_t>(room), '\0');
    int index = 0;
    uitest::ModalScript script;
    script.Dialog(CIconPickerDlg::IDD, [&](CDialog& d) {
      auto& picker = dynamic_cast<CIconPickerDlg&>(d);
      uitest::RetypeUtf8(d, CIconPickerDlg::IDC_PATH, path.c_str());
      uitest::Click(d, IDOK);
      EXPECT_EQ(picker.GetIconCount(), 2);
    });
    const bool fits = room > static_cast<int>(path.size());
    EXPECT_EQ(PickIconFromFile(nullptr, chosen.data(), room, &index), fits ? 1 : 0);
    EXPECT_EQ(std::string(chosen.data()), fits ? path : std::string());
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
