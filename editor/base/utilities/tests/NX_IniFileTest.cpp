#include "editor/base/utilities/NX_IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/LocalPath.h"
#include "platform/testing/TestEnv.h"

namespace {

class NXIniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testenv::MakeTempDir("ini");
    path_ = dir_ + "/layout.ini";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string ReadAll() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void WriteAll(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }

  std::string dir_;
  std::string path_;
};

TEST_F(NXIniFileTest, EachValueFormRoundTripsInItsTextForm) {
  CNX_IniFile ini(path_.c_str());
  ASSERT_TRUE(ini.WriteInt("Dlg", "GridTopMargin", -12));
  ASSERT_TRUE(ini.WriteRect("Dlg", "Frame", RECT{10, 20, 300, 400}));
  ASSERT_TRUE(ini.WriteSize("Dlg", "StatusNamesLegendSize", SIZE{120, -5}));
  ASSERT_TRUE(ini.WritePoint("Dlg", "StatusNamesLegendPos", POINT{7, 8}));
  ASSERT_TRUE(ini.WriteString("Dlg", "Caption", "Status names, 2"));

  EXPECT_EQ(ReadAll(),
            "[Dlg]\nGridTopMargin=-12\nFrame=10,20,300,400\nStatusNamesLegendSize=120,-5\n"
            "StatusNamesLegendPos=7,8\nCaption=Status names, 2\n");

  EXPECT_EQ(ini.GetInt("Dlg", "GridTopMargin"), -12);
  RECT r{};
  ini.GetRect("Dlg", "Frame", r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right, 300);
  EXPECT_EQ(r.bottom, 400);
  SIZE s{};
  ini.GetSize("Dlg", "StatusNamesLegendSize", s);
  EXPECT_EQ(s.cx, 120);
  EXPECT_EQ(s.cy, -5);
  POINT p{};
  ini.GetPoint("dlg", "statusnameslegendpos", p);  // names compare without case
  EXPECT_EQ(p.x, 7);
  EXPECT_EQ(p.y, 8);
  char text[64];
  EXPECT_EQ(ini.GetString("Dlg", "Caption", text, sizeof(text)), 15u);
  EXPECT_STREQ(text, "Status names, 2");
}

TEST_F(NXIniFileTest, MissingKeysAndFilesGiveTheDefaults) {
  WriteAll("[Dlg]\nOther=1\n");
  for (const std::string& file : {path_, dir_ + "/absent.ini"}) {
    SCOPED_TRACE(file);
    CNX_IniFile ini(file.c_str());
    EXPECT_EQ(ini.GetInt("Dlg", "Missing"), 0);
    char text[16] = "junk";
    EXPECT_EQ(ini.GetString("Dlg", "Missing", text, sizeof(text)), 0u);
    EXPECT_STREQ(text, "");
    RECT r{1, 2, 3, 4};
    ini.GetRect("Dlg", "Missing", r);
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.bottom, 4);
    SIZE s{5, 6};
    ini.GetSize("Dlg", "Missing", s);
    EXPECT_EQ(s.cx, 5);
    EXPECT_EQ(s.cy, 6);
    POINT p{7, 8};
    ini.GetPoint("Nowhere", "Missing", p);
    EXPECT_EQ(p.x, 7);
    EXPECT_EQ(p.y, 8);
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/absent.ini"));
}

TEST_F(NXIniFileTest, ShortOrOddTextsFillOnlyTheLeadingMembers) {
  struct Case {
    const char* value;
    RECT rect;
  } cases[] = {
      {"120", {120, 2, 3, 4}},
      {"10,20", {10, 20, 3, 4}},
      {"10,20,30", {10, 20, 30, 4}},
      {"10,20,30,40,50", {10, 20, 30, 40}},
      {"10;20;30;40", {10, 2, 3, 4}},
      {"abc", {1, 2, 3, 4}},
      {"", {1, 2, 3, 4}},
  };
  CNX_IniFile ini(path_.c_str());
  for (const Case& c : cases) {
    WriteAll(std::string("[Dlg]\nKey=") + c.value + "\n");
    RECT r{1, 2, 3, 4};
    ini.GetRect("Dlg", "Key", r);
    EXPECT_EQ(r.left, c.rect.left) << c.value;
    EXPECT_EQ(r.top, c.rect.top) << c.value;
    EXPECT_EQ(r.right, c.rect.right) << c.value;
    EXPECT_EQ(r.bottom, c.rect.bottom) << c.value;
  }
  WriteAll("[Dlg]\nStatusNamesLegendSize=120\n");
  SIZE s{50, 60};
  ini.GetSize("Dlg", "StatusNamesLegendSize", s);
  EXPECT_EQ(s.cx, 120);
  EXPECT_EQ(s.cy, 60);
}

TEST_F(NXIniFileTest, RectangleTextIsReadIntoNinetyNineCharacters) {
  // 103 characters: the cut leaves "...10,20,300" and the bottom unread.
  const std::string value = std::string(90, '0') + "10,20,300,400";
  WriteAll("[Dlg]\nFrame=" + value + "\n");
  CNX_IniFile ini(path_.c_str());
  RECT r{1, 2, 3, 4};
  ini.GetRect("Dlg", "Frame", r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right, 300);
  EXPECT_EQ(r.bottom, 4);

  // 99 characters still hold all four.
  WriteAll("[Dlg]\nFrame=" + std::string(86, '0') + "10,20,300,400\n");
  ini.GetRect("Dlg", "Frame", r);
  EXPECT_EQ(r.bottom, 400);
}

// A Windows path stops at 263 characters; here a deep folder is held whole
// and only a path longer than the system opens is refused, never cut.
TEST_F(NXIniFileTest, PathsUpToTheSystemLimitAreHeldLongerOnesRefused) {
  const std::string deepFolder = dir_ + "/" + std::string(200, 'a') + "/" + std::string(200, 'b');
  std::filesystem::create_directories(deepFolder);
  struct Case {
    std::string path;
    bool held;
  };
  const Case cases[] = {
      {deepFolder + "/layout.ini", true},
      {dir_ + "/" + std::string(MaxLocalPathLength() - dir_.size() - 1, 'p'), true},
      {dir_ + "/" + std::string(MaxLocalPathLength() - dir_.size(), 'p'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.size());
    CNX_IniFile ini(c.path.c_str());
    if (c.held) {
      EXPECT_EQ(std::string(ini.GetPath()), c.path);
    } else {
      EXPECT_STREQ(ini.GetPath(), "");
      EXPECT_FALSE(ini.WriteInt("Dlg", "Width", 5));
      EXPECT_EQ(ini.GetInt("Dlg", "Width"), 0);
    }
  }
  CNX_IniFile deep((deepFolder + "/layout.ini").c_str());
  EXPECT_TRUE(deep.WriteInt("Dlg", "Width", 5));
  EXPECT_EQ(deep.GetInt("Dlg", "Width"), 5);
  EXPECT_TRUE(std::filesystem::exists(deepFolder + "/layout.ini"));
  CNX_IniFile none(nullptr);
  EXPECT_STREQ(none.GetPath(), "");
}

TEST_F(NXIniFileTest, CopiesAndAssignmentsKeepNoPathAndAllCompareEqual) {
  CNX_IniFile a(path_.c_str());
  CNX_IniFile b(a);
  EXPECT_STREQ(b.GetPath(), "");
  CNX_IniFile c((dir_ + "/other.ini").c_str());
  c = a;
  EXPECT_EQ(std::string(c.GetPath()), dir_ + "/other.ini");
  EXPECT_TRUE(a == c);
  EXPECT_FALSE(a != c);
  EXPECT_TRUE(a == CNX_IniFile());
}

TEST_F(NXIniFileTest, SerialisationStoresOnlySchemaWordOne) {
  CNX_IniFile ini(path_.c_str());
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ini.Serialize(ar);
    ar.Close();
  }
  ASSERT_EQ(file.GetLength(), 2u);
  EXPECT_EQ(file.GetData()[0], 1);
  EXPECT_EQ(file.GetData()[1], 0);

  // Loading reads the word and leaves the path alone, whatever the schema.
  BYTE stored[2] = {7, 0};
  CMemFile in(stored, sizeof(stored));
  CArchive ar(&in, CArchive::load);
  ini.Serialize(ar);
  EXPECT_EQ(std::string(ini.GetPath()), path_);
  EXPECT_EQ(ar.GetOffset(), 2);
}

TEST_F(NXIniFileTest, CreatedByNameAndThroughTheObjectStream) {
  EXPECT_EQ(RUNTIME_CLASS(CNX_IniFile)->m_wSchema, 1u);
  CObject* created = CRuntimeClass::CreateObject("CNX_IniFile");
  ASSERT_NE(created, nullptr);
  EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(CNX_IniFile)));
  delete created;

  CNX_IniFile ini(path_.c_str());
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << static_cast<const CObject*>(&ini);
    ar.Close();
  }
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  CNX_IniFile* loaded = nullptr;
  ar >> loaded;
  ASSERT_NE(loaded, nullptr);
  EXPECT_STREQ(loaded->GetPath(), "");
  delete loaded;
}

}  // namespace
