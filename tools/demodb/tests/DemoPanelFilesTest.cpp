// The demo's hand-written panel files read cleanly for the panels that use
// them: the GPI panel's block of "demo.GPI" and the wild-mapped panel's
// sections of "demo.wld" give their keys, names and levels without an
// error line, so every download of them in the demo comes from the file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "editor/link/NX_CStringList.h"
#include "editor/model/panels/NXPhysicalPanel.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/NX_GPIOPanel.h"
#include "editor/model/panels/NX_WildPanelReader.h"
#include "editor/model/panels/XYControlPanel.h"
#include "platform/testing/TestEnv.h"
#include "tools/demodb/tests/DemoDevicesFixture.h"

namespace {

class DemoPanelFilesTest : public DemoDevicesTest {
 protected:
  void SetUp() override {
    DemoDevicesTest::SetUp();
    const std::string folder = testenv::MakeTempDir("panel-files");
    std::ofstream(folder + "/" + demosite::kGpiFileName) << demosite::GpiFileText();
    std::ofstream(folder + "/" + demosite::kWildFileName) << demosite::WildFileText();
    m_context.SetDatabasePath(folder + "/" + demosite::kDatabaseName);
  }
  static std::string Errors(CNX_CStringList& errors) {
    std::string text;
    for (int i = 0; i < errors.GetCount(); ++i) text += std::string(errors.GetAt(i)->GetString()) + "\n";
    return text;
  }
};

TEST_F(DemoPanelFilesTest, TheGpiPanelsBlockReadsWithoutAnError) {
  auto* gpi = dynamic_cast<CNX_GPIOPanel*>(m_list.FindPanelByAddress(demosite::kGpiPanelId));
  ASSERT_NE(gpi, nullptr);
  EXPECT_STREQ(gpi->GetPanelName(), "GPI Desk");
  EXPECT_EQ(gpi->GetPanelModel(), 21);
  CNXPhysicalPanel physical(m_context);
  CNX_CStringList errors;
  EXPECT_EQ(gpi->LoadGpiFile(physical, &errors), 1);
  EXPECT_EQ(Errors(errors), "");
  EXPECT_STREQ(physical.GetPanelName(), "GPI DESK");
  // Contact 1 (bank 2) selects source 9, contact 33 (bank 1) destination 5.
  EXPECT_EQ(physical.GetKey(2, 0).code, CNX_ButtonDefinition::kSource);
  EXPECT_EQ(physical.GetKey(2, 0).arg2, 8);
  EXPECT_EQ(physical.GetKey(1, 0).code, CNX_ButtonDefinition::kDestination);
  EXPECT_EQ(physical.GetKey(1, 0).arg1, 4);
  EXPECT_EQ(physical.GetKey(0, 0).code, CNX_ButtonDefinition::kTake);
  EXPECT_GE(gpi->ComputeConfigurationCRC(), 0);
}

TEST_F(DemoPanelFilesTest, TheWildPanelsSectionsReadWithoutAnError) {
  auto* wild = dynamic_cast<CXYControlPanel*>(m_list.FindPanelByAddress(demosite::kWildPanelId));
  ASSERT_NE(wild, nullptr);
  EXPECT_STREQ(wild->GetPanelName(), "Wild Desk");
  CNXPhysicalPanel physical(m_context);
  CNX_CStringList errors;
  CNX_WildPanelReader reader(physical, wild->GetPanelId());
  reader.SetErrorList(&errors);
  EXPECT_EQ(reader.ReadPanel(), 1);
  EXPECT_EQ(Errors(errors), "");
  // The file's style is the panel's own model.
  EXPECT_EQ(reader.GetPanelModel(), wild->GetPanelModel());
  EXPECT_STREQ(physical.GetPanelName(), "Wild Studio");
  EXPECT_EQ(physical.GetKey(2, 0).code, CNX_ButtonDefinition::kDestination);
  EXPECT_EQ(physical.GetKey(2, 0).arg1, 15);
  EXPECT_EQ(physical.GetKey(2, 31).code, CNX_ButtonDefinition::kSource);
  EXPECT_EQ(physical.GetKey(2, 31).arg2, 8);
  wild->SetWildMapping(1);
  EXPECT_GE(wild->ComputeConfigurationCRC(), 0);
}

}  // namespace
