// The hand-written panel files travel with the database: after Save As to
// a new name the demo's GPI panel and its wild-mapped panel download from
// the new name's files ("<name>.GPI", "<name>.wld"), found whatever their
// case, and the simulated panels keep what those files give them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "editor/app/shell/SadiraDoc.h"
#include "editor/app/tests/journeys/JourneyTest.h"
#include "editor/link/NX_ErrorList.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/ui/devicecomm/AboutToDownload.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MultiColumnTreeCtrl.h"
#include "platform/ui/testing/UiHarness.h"

namespace journeys {
namespace {

namespace fs = std::filesystem;

constexpr UINT kFileSaveAs = 57604;

// A panel of the demo whose keys come from a panel file beside the
// database, and what the simulated panel keeps of a download: the key and
// name lines the file gives it (without the editor address field).
struct FilePanelRow {
  const char* label;
  int id;              // panel address
  const char* hex;     // the same in the simulator's hexadecimal
  bool wild;           // wild mapping on (else a GPI panel)
  int firmware;        // what the simulated panel reports (its "panel=" line)
  std::vector<std::string> kept;
};

const std::vector<FilePanelRow>& Rows() {
  static const std::vector<FilePanelRow> rows = [] {
    std::vector<FilePanelRow> out;
    // demo.GPI: contacts 1-8 select sources 9-16 (bank 2), contacts 33-36
    // destinations 5-8 (bank 1), Take and Clear; the name in capitals, as
    // the reader takes every line.
    FilePanelRow gpi{"GPI Desk", 45, "2D", false, 0x10D, {"B0,0,7,0,0,", "B0,1,C,0,0,"}};
    for (int n = 0; n < 4; ++n) gpi.kept.push_back("B1," + std::to_string(n) + ",2," + std::to_string(4 + n) + ",0,");
    for (int n = 0; n < 8; ++n) {
      char line[32];
      std::snprintf(line, sizeof line, "B2,%X,1,0,%X,", n, 8 + n);
      gpi.kept.push_back(line);
    }
    gpi.kept.push_back("N8,GPI DESK,");
    out.push_back(gpi);
    // demo.wld: destinations 16 down to 1, then sources 24 down to 9, Take
    // and Lock; the name as written.
    FilePanelRow wild{"Wild Desk", 46, "2E", true, 0x10D, {"B0,0,7,0,0,", "B0,1,9,0,0,"}};
    for (int n = 0; n < 16; ++n) {
      char line[32];
      std::snprintf(line, sizeof line, "B2,%X,2,%X,0,", n, 15 - n);
      wild.kept.push_back(line);
      std::snprintf(line, sizeof line, "B2,%X,1,0,%X,", 16 + n, 23 - n);
      wild.kept.push_back(line);
    }
    wild.kept.push_back("NB,Wild Studio,");
    out.push_back(wild);
    return out;
  }();
  return rows;
}

class PanelFilesJourneys : public JourneyTest {
 protected:
  CSadiraDoc& Doc() { return Editor().Document(); }
  CWnd& Frame() { return Editor().MainFrame(); }

  // File > Save As to the path, the offer to update the panel files
  // declined; the boxes it showed.
  std::vector<std::string> SaveAs(const std::string& path) { return ChooseFileCommand(kFileSaveAs, path); }

  // The configuration lines the simulated panel kept, the editor address
  // field left off ("M:0,N8,GPI DESK," gives "N8,GPI DESK,").
  std::set<std::string> Kept(const char* hex) {
    const size_t from = Demo().Simulator().Log().size();
    EXPECT_TRUE(Demo().Simulator().Control(std::string("panel ") + hex + " dump"));
    std::set<std::string> kept;
    const auto log = Demo().Simulator().Log();
    for (size_t i = from; i < log.size(); ++i) {
      if (log[i].dir != "PN") continue;
      const std::string& line = log[i].bytes;
      const size_t comma = line.find(',');
      if (line.rfind("M:", 0) == 0 && comma != std::string::npos) kept.insert(line.substr(comma + 1));
    }
    return kept;
  }

  CXYControlPanel* Panel(int id) {
    return dynamic_cast<CXYControlPanel*>(Doc().GetDeviceList()->FindPanelByAddress(id));
  }
};

TEST_F(PanelFilesJourneys, AfterSaveAsEveryGpiAndWildPanelDownloadsItsFile) {
  // The router service's word for the wild-mapped panel (the device file
  // never keeps it): on, as a workstation load leaves it.
  CXYControlPanel* wildPanel = Panel(46);
  ASSERT_NE(wildPanel, nullptr);
  wildPanel->SetWildMapping(1);

  const std::string folder = testenv::MakeTempDir("saved-as");
  const std::string renamed = folder + "/Studio.da4";
  // The one question of a save under a new name: the offer to update the
  // panel files, declined.
  const std::vector<std::string> asked = SaveAs(renamed);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("automatically update the necessary entries of Vantrel panel (.PAN) files"),
            std::string::npos)
      << asked[0];
  ASSERT_EQ(Doc().GetPathName(), CString(renamed.c_str()));
  // The panel files under the new name, each in one spelling.
  EXPECT_TRUE(fs::exists(folder + "/Studio.GPI"));
  EXPECT_FALSE(fs::exists(folder + "/Studio.gpi"));
  EXPECT_TRUE(fs::exists(folder + "/Studio.wld"));
  ASSERT_NE(Panel(46), nullptr);
  EXPECT_EQ(Panel(46)->GetWildMapping(), 1);

  for (const FilePanelRow& row : Rows()) {
    SCOPED_TRACE(row.label);
    CXYControlPanel* panel = Panel(row.id);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetWildMapping() != 0, row.wild);
    // The firmware as a poll records it: the key records of an XY panel's
    // CRC are long or short by it, as the panel's own are.
    panel->SetFirmwareVersion(row.firmware);
    // What the check of a download and the CRC read: the new name's file.
    CNX_ErrorList errors;
    EXPECT_TRUE(panel->CheckConfiguration(errors));
    const int crc = panel->ComputeConfigurationCRC();
    ASSERT_GE(crc, 0);

    const size_t simFrom = Demo().Simulator().Log().size();
    const std::vector<std::string> shown = Download(row.label);
    ASSERT_FALSE(shown.empty());
    for (const std::string& box : shown) EXPECT_EQ(box.find("was not found"), std::string::npos) << box;
    EXPECT_EQ(shown.back(), "The device was successfully downloaded.");

    // The panel agreed the file's CRC, and kept the file's keys and name.
    char check[48];
    std::snprintf(check, sizeof check, "panel check %s %X agreed", row.hex, crc);
    std::string said;
    bool agreed = false;
    for (const std::string& v : VerdictsFrom(simFrom)) {
      said += "\n  " + v;
      agreed = agreed || v == check;
    }
    EXPECT_TRUE(agreed) << "no \"" << check << "\"; the simulator:" << said;
    const std::set<std::string> kept = Kept(row.hex);
    std::string keptText;
    for (const std::string& line : kept) keptText += "\n  " + line;
    for (const std::string& line : row.kept) EXPECT_EQ(kept.count(line), 1u) << line << " was not kept:" << keptText;
  }
  uitest::Screenshot(Frame(), testenv::ArtifactPath("journey-panel-files-after-save-as.png").c_str());
}

}  // namespace
}  // namespace journeys
