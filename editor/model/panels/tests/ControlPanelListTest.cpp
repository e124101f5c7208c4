// Old panel databases and their conversion into devices; one archive of
// panels of every class.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/model/panels/ControlPanelList.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_UnkownDevice.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Exception.h"

namespace {

// Checks how panels from an old database are read and turned into devices. OldDatabase writes a
// header and the coded records, CControlPanelList reads them back, asking the user about certain
// codes, and CreateDevices converts the result. The last test leaves the list out and stores
// factory-made devices of many classes directly in one archive.
class ControlPanelListTest : public ::testing::Test {
 protected:
  // Two levels, both in the mask 0x3; the conversion test switches one off and expects 0x1.
  void SetUp() override { ctx.SetLevels({"V", "A"}, 0x3); }
  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope{ctx};
};

// An old panel database of the given schema holding the panels under the
// given model codes.
StoredBytes OldDatabase(WORD wSchema, const std::vector<std::pair<WORD, CControlPanel*>>& panels) {
  return StoreToBytes([&](CArchive& ar) {
    // The header is the schema followed by the number of panels, one word each.
    ar << wSchema << static_cast<WORD>(panels.size());
    for (const auto& [code, pPanel] : panels) {
      // The code is the caller's and need not match the panel, which lets a test store a code that
      // no panel has.
      ar << code;
      // The schema decides which part of a panel was stored: the old Serialize form for 0, the
      // panel record for 1 and 2, and the device record from 3 on. Loading has to make the same
      // choice, or it loses its place in the archive.
      if (wSchema == 0) {
        pPanel->Serialize(ar);
      } else if (wSchema <= 2) {
        pPanel->SerializePanel(ar);
      } else {
        pPanel->SerializeDeviceID(ar);
      }
    }
  });
}

TEST_F(ControlPanelListTest, CreatePanelByModel) {
  // Pairs of old model number and device type. The types do not rise with the models, as 39 gives
  // 0x24 but 40 gives 0x1A, so one cannot be computed from the other.
  struct Case {
    int model;
    int deviceType;  // -1: no panel
  } cases[] = {{1, 0x00},  {18, 0x11}, {52, 0x4C}, {57, 0x51}, {21, 0x12}, {31, 0x1C}, {32, 0x1D}, {34, 0x1F},
               {42, 0x2C}, {39, 0x24}, {40, 0x1A}, {41, 0x25}, {0, -1},    {30, -1},   {45, -1},   {47, -1},
               {50, -1},   {58, -1}};
  for (const Case& c : cases) {
    std::unique_ptr<CControlPanel> panel(CControlPanelList::CreatePanel(c.model));
    if (c.deviceType < 0) {
      EXPECT_EQ(panel, nullptr) << c.model;
      // With no panel there is nothing to dereference, so the remaining checks are skipped.
      continue;
    }
    ASSERT_NE(panel, nullptr) << c.model;
    EXPECT_EQ(panel->GetDeviceType(), c.deviceType) << c.model;
  }
  std::unique_ptr<CControlPanel> ide(CControlPanelList::CreatePanel(56));
  EXPECT_EQ(ide->GetLCDLegends().GetCount(), 32);
}

TEST_F(ControlPanelListTest, CountsAboveTheLimitGiveAnEmptyList) {
  StoredBytes bytes = StoreToBytes([](CArchive& ar) { ar << WORD(3) << WORD(513); });
  CControlPanelList list;
  // Four bytes are the two header words: the count of 513 is refused before any record is read.
  EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { list.Serialize(ar); }), 4);
  EXPECT_EQ(list.GetCount(), 0);
  // An excessive count leaves an empty list that still counts as complete; incomplete is the state
  // after the user declines to go on.
  EXPECT_TRUE(list.IsComplete());
}

TEST_F(ControlPanelListTest, UnknownAndUnrecognisedPanels) {
  std::unique_ptr<CControlPanel> xy(CControlPanelList::CreatePanel(1));
  CNX_UnkownDevice unknown;
  xy->SetPanelName("First");
  // Code 38 stands for a device that was already unknown when saved. It is read without a question
  // and keeps its place in the list.
  const StoredBytes withUnknown = OldDatabase(3, {{1, xy.get()}, {38, &unknown}});
  CControlPanelList list;
  LoadFromBytes(withUnknown, [&](CArchive& ar) { list.Serialize(ar); }, TRUE);
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_NE(dynamic_cast<CNX_UnkownDevice*>(list.GetAt(1)), nullptr);
  EXPECT_EQ(list.CreateDevices().size(), 1u);  // the placeholder is skipped

  std::unique_ptr<CControlPanel> aba2(CControlPanelList::CreatePanel(37));
  const StoredBytes with37 = OldDatabase(3, {{1, xy.get()}, {37, aba2.get()}});
  CControlPanelList stopped;
  // The answer has to be set before loading, because the question comes up in the middle of the
  // read.
  ctx.SetYesNoAnswer(FALSE);
  LoadFromBytes(with37, [&](CArchive& ar) { stopped.Serialize(ar); });
  EXPECT_FALSE(stopped.IsComplete());
  // Declining ends the read at the unrecognised panel but keeps those before it.
  EXPECT_EQ(stopped.GetCount(), 1);
  ASSERT_EQ(ctx.Questions().size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix
  // and leaves the rest of the message open.
  EXPECT_EQ(ctx.Questions()[0].rfind("Quillon editor could not recognize a panel device from the old panel database.\n\r", 0),
            0u);
  CControlPanelList goesOn;
  ctx.SetYesNoAnswer(TRUE);
  // With the answer yes, the same bytes are read to the end and the panel of model 37 joins the
  // list.
  LoadFromBytes(with37, [&](CArchive& ar) { goesOn.Serialize(ar); }, TRUE);
  EXPECT_TRUE(goesOn.IsComplete());
  EXPECT_EQ(goesOn.GetCount(), 2);
  EXPECT_EQ(goesOn.GetAt(1)->GetPanelModel(), 37);

  // CreatePanel returns null for code 45, so an ordinary panel supplies the record behind it.
  const StoredBytes with45 = OldDatabase(3, {{1, xy.get()}, {45, xy.get()}});
  CControlPanelList refused;
  // Caught by hand instead of with EXPECT_THROW because the message must name the refused code. No
  // question helps here: the load throws even without strict mode.
  try {
    LoadFromBytes(with45, [&](CArchive& ar) { refused.Serialize(ar); });
    FAIL() << "code 45 read";
  } catch (CArchiveException& e) {
    EXPECT_NE(std::string(e.what()).find("45"), std::string::npos) << e.what();
  }
}

TEST_F(ControlPanelListTest, AnOldDatabaseConvertsIntoDevices) {
  std::unique_ptr<CControlPanel> xy(CControlPanelList::CreatePanel(6));
  xy->SetPanelName("Studio 1");
  xy->SetPanelId(17);
  xy->SetButtonFunction(2, 3, {3, 4, 5});
  // Turns level 1 off, leaving bit 0 of the two levels.
  xy->SetValidLevel(1, 0);
  std::unique_ptr<CControlPanel> aba(CControlPanelList::CreatePanel(43));
  aba->SetPanelName("Desk");
  aba->SetPanelId(300);
  static_cast<CNX_ABAPanel*>(aba.get())->SetKeyDefinition(2, {1, 0, 9});
  std::unique_ptr<CControlPanel> single(CControlPanelList::CreatePanel(31));
  single->SetPanelName("Soft");
  single->SetButtonFunction(2, 0, {1, 0, 44});

  // One schema for each of the three branches in OldDatabase.
  for (WORD wSchema : {WORD(0), WORD(2), WORD(3)}) {
    SCOPED_TRACE(wSchema);
    const StoredBytes bytes = OldDatabase(wSchema, {{6, xy.get()}, {43, aba.get()}, {31, single.get()}});
    CControlPanelList list;
    // The full size must be reached: a panel read in the wrong form would leave bytes over or
    // shift the panels after it.
    EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { list.Serialize(ar); }, TRUE),
              static_cast<LONGLONG>(bytes.size()));
    const auto devices = list.CreateDevices();
    ASSERT_EQ(devices.size(), 3u);
    auto* pXY = dynamic_cast<CXYControlPanel*>(devices[0].get());
    ASSERT_NE(pXY, nullptr);
    EXPECT_STREQ(pXY->GetPanelName(), "Studio 1");
    EXPECT_EQ(pXY->GetPanelId(), 17);
    EXPECT_EQ(pXY->GetPanelModel(), 6);
    EXPECT_EQ(pXY->GetButtonFunction(2, 3), (ButtonFunctionTriple{3, 4, 5}));
    EXPECT_EQ(pXY->GetValidLevelFlags()->Value(), 0x1u);
    auto* pABA = dynamic_cast<CNX_ABAPanel*>(devices[1].get());
    ASSERT_NE(pABA, nullptr);
    EXPECT_EQ(pABA->GetPanelId(), 300);
    // Model 43 becomes device type 0x2D, so the conversion carries the model over as well as the
    // contents.
    EXPECT_EQ(pABA->GetDeviceType(), 0x2D);
    // The key is compared just for the schemas that store a panel or device record.
    if (wSchema != 0) {
      EXPECT_EQ(pABA->GetKeyDefinition(2), (ButtonFunctionTriple{1, 0, 9}));
    }
    auto* pSoft = dynamic_cast<CControlPanel*>(devices[2].get());
    ASSERT_NE(pSoft, nullptr);
    EXPECT_STREQ(pSoft->GetPanelName(), "Soft");
    EXPECT_EQ(pSoft->GetButtonFunction(2, 0), (ButtonFunctionTriple{1, 0, 44}));
    EXPECT_EQ(pSoft->GetDeviceType(), 0x1C);
  }
}

// Two panels of every class in one archive, as the device file holds them:
// read back in strict mode they store the same bytes, and the network
// configuration's class name is written once.
TEST_F(ControlPanelListTest, OneArchiveWithTwoPanelsOfEveryClass) {
  // The factory is called directly here, so the classes must be registered first.
  RegisterControlPanelClasses();
  const int codes[] = {0x00, 0x4D, 0x12, 0x1A, 0x1C, 0x1D, 0x1F, 0x22, 0x25, 0x35, 0x38};
  std::vector<std::unique_ptr<CNX_DownloadableDevice>> devices;
  for (int code : codes) {
    // The second panel of a class meets an archive that has already seen that class, a case one
    // panel each would not cover.
    for (int copy = 0; copy < 2; ++copy) {
      devices.emplace_back(CNX_DownloadableDevice::CreateDevice(code));
      ASSERT_NE(devices.back(), nullptr) << code;
    }
  }
  auto storeAll = [](std::vector<std::unique_ptr<CNX_DownloadableDevice>>& list) {
    return StoreToBytes([&](CArchive& ar) {
      for (auto& d : list) {
        // The type goes ahead of each record because the loader must create the right class before
        // it can read the rest.
        ar << static_cast<WORD>(d->GetDeviceType());
        d->SerializeDevice(ar);
      }
    });
  };
  const StoredBytes first = storeAll(devices);
  std::vector<std::unique_ptr<CNX_DownloadableDevice>> loaded;
  const LONGLONG reached = LoadFromBytes(
      first,
      [&](CArchive& ar) {
        // All panels are read from one archive in the order stored, since class names already seen
        // are referred to by their earlier place in that archive.
        for (std::size_t i = 0; i < devices.size(); ++i) {
          WORD wCode = 0;
          ar >> wCode;
          loaded.emplace_back(CNX_DownloadableDevice::CreateDevice(wCode));
          loaded.back()->SerializeDevice(ar);
        }
      },
      TRUE);
  EXPECT_EQ(reached, static_cast<LONGLONG>(first.size()));
  // Storing the loaded panels again and comparing bytes covers every stored field without naming
  // any.
  EXPECT_EQ(storeAll(loaded), first);
  // Built from a range, the string keeps the zero bytes, so the search covers the whole archive.
  const std::string text(first.begin(), first.end());
  std::size_t count = 0;
  for (std::size_t at = text.find("CPindralConfig"); at != std::string::npos; at = text.find("CPindralConfig", at + 1)) {
    ++count;
  }
  // CArchive writes a class name with the first object of that class and a short tag afterwards,
  // so one occurrence has to serve all 22 panels.
  EXPECT_EQ(count, 1u);
}

}  // namespace
