// The text export of the logical database against hand-checked files: one
// small database over numbering, sorting, salvos and 4, 8 or 16 levels.
// It holds the edge cases that matter: source 0 valid on levels 0 and 2
// only, a disabled level, "Unknown" status names, a panel at address 5, a
// salvo without a listed crosspoint, IP mode and serial port 0.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "editor/app/shell/CadrelExport.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"

namespace {

using testenv::ReadFile;

CadrelExportData::Object Object(const char* name, DWORD valid, std::initializer_list<std::pair<int, int>> physical) {
  CadrelExportData::Object o;
  o.name = name;
  o.validLevels = valid;
  for (const auto& [level, number] : physical) o.physical[level] = number;
  return o;
}

// Levels 0 "Video" and 2 "Data" enabled, 1 "Audio" disabled, 5 "Spare"
// enabled (beyond a four-level export).
CadrelExportData SmallDatabase() {
  CadrelExportData d;
  auto level = [&](int l, BOOL enabled, const char* name, COLORREF color, int sources, int destinations) {
    d.levels[l].enabled = enabled;
    d.levels[l].name = name;
    d.levels[l].color = color;
    d.levels[l].physSources = sources;
    d.levels[l].physDestinations = destinations;
  };
  level(0, TRUE, "Video", 0x0000FF, 4, 2);
  level(1, FALSE, "Audio", 0x00FF00, 8, 8);
  level(2, TRUE, "Data", 0xABCDEF, 3, 2);
  level(5, TRUE, "Spare", 0x000001, 5, 1);
  d.levels[0].statusNames = {"Cam", "Unknown", "VT", "Gfx"};
  d.levels[1].statusNames = {"A1", "A2"};
  d.levels[2].statusNames = {"D1", "D2", "Unknown"};
  d.levels[5].statusNames = {"S1", "", "", "", "S5"};
  // Source 0 on levels 0 and 2 with physical numbers 4 and 7.
  d.sources = {Object("Camera", 0x0005, {{0, 4}, {2, 7}}),
               Object("vtr", 0x0027, {{0, 1}, {1, 1}, {2, 1}, {5, 0}}),
               Object("Graphics", 0x0001, {{0, 2}})};
  d.destinations = {Object("Monitor", 0x0007, {{0, 0}, {1, 3}, {2, 0}}),
                    Object("Air", 0x0025, {{0, 1}, {2, 1}, {5, 0}})};
  d.categories = {"CAM", "VT"};
  d.indices = {"1", "2", "B"};
  d.panels[5] = "Studio Panel";
  d.panels[12] = "Gallery";
  // "Morning" lists four crosspoints (given out of order: the export sorts
  // them by level, then destination); a stored disconnect, a source the
  // image lacks and a level not valid for the destination are left out.
  // "Quiet" has nothing listable.
  d.salvos = {{"Morning",
               {{2, 1, 1}, {0, 1, 0}, {0, 0, 2}, {2, 0, 0}, {0, 0, -1}, {0, 1, 9}, {1, 1, 1}, {5, 1, 1}}},
              {"Quiet", {{1, 1, 0}}},
              {"afternoon", {{0, 0, 1}}}};
  auto& c = d.comm;
  c.demoMode = 0;
  c.connectionType = 2;
  c.commPort = 0;
  c.baudRate = 38400;
  c.phoneNumber = "5551234";
  c.maxRetries = 3;
  c.dialMode = 1;
  c.modemString = "ATZ";
  c.waitAfterConnect = 2;
  c.waitPeriod = 30;
  c.pausePeriod = 5;
  c.ipFailover = 1;
  c.ipRetries = 4;
  c.ipAddresses = {"127.0.0.1", "127.0.0.2"};
  return d;
}

TEST(CadrelExportTest, TheTextIsTheCheckedFileForEveryOption) {
  for (int oneBased : {0, 1})
    for (int sorted : {0, 1})
      for (int salvos : {0, 1})
        for (int levels : {4, 8, 16}) {
          const std::string name = std::string(oneBased ? "one" : "zero") + (sorted ? "_sorted" : "_dborder") +
                                   (salvos ? "_salvos" : "") + "_" + std::to_string(levels) + ".txt";
          SCOPED_TRACE(name);
          CadrelExportData data = SmallDatabase();
          data.exportSalvos = salvos != 0;
          CCadrelExport::Options options;
          options.oneBased = oneBased;
          options.asciiSort = sorted;
          options.levelCount = levels;
          const CString text = CCadrelExport(data, options).Build();
          const std::string expected = ReadFile(std::string(SHELL_UI_TEST_DATA) + "/cadrel/" + name);
          EXPECT_EQ(std::string(text.GetString()), expected);
          if (expected != text.GetString()) {
            std::ofstream out(testenv::ArtifactPath("cadrel_" + name), std::ios::binary);
            out << text.GetString();
          }
        }
}

TEST(CadrelExportTest, SectionsWithoutEntriesAreWrittenEmptyAndSalvosNeedOne) {
  CadrelExportData data;  // no level, source, destination or salvo
  data.exportSalvos = true;
  for (int sorted : {0, 1}) {
    CCadrelExport::Options options;
    options.asciiSort = sorted;
    options.levelCount = 8;
    const std::string text = CCadrelExport(data, options).Build().GetString();
    EXPECT_NE(text.find("[Router Info]\r\n0,0,0,8\r\n\r\n[Router Levels]\r\n\r\n[Logical Sources]\r\n\r\n"
                        "[Logical Destinations]\r\n\r\n[Status Names]\r\n\r\n[Categories]\r\n"),
              std::string::npos)
        << text;
    // No salvo in the engine: no section.
    EXPECT_EQ(text.find("[Salvos]"), std::string::npos);
  }
}

TEST(CadrelExportTest, ProgressCountsTheRowsAndEndsInsideTheRange) {
  CadrelExportData data = SmallDatabase();
  data.exportSalvos = true;
  CCadrelExport::Options options;
  options.levelCount = 16;
  CCadrelExport exporter(data, options);
  // 131 + 18 x 3 + 9 x 2 + 4 x 3 enabled levels + 2 + 3 names + the nine
  // stored crosspoints that are not negative, on destinations of the image.
  EXPECT_EQ(exporter.GetProgressRange(), 131 + 54 + 18 + 12 + 5 + 9);
  std::vector<std::string> statuses;
  int last = 0;
  exporter.Build([&](const char* s) { statuses.emplace_back(s); }, [&](int pos) { last = pos; });
  EXPECT_EQ(statuses, (std::vector<std::string>{
                          "Exporting Router Information . . .", "Exporting Level Information . . .",
                          "Exporting Logical Sources . . .", "Exporting Logical Destinations . . .",
                          "Exporting Status Names . . .", "Exporting Categories . . .", "Exporting Indices . . .",
                          "Exporting User Groups . . .", "Exporting Salvo Definitions . . .", "Writing File. . ."}));
  EXPECT_GT(last, 6);
  EXPECT_LE(last, exporter.GetProgressRange());
}

}  // namespace
