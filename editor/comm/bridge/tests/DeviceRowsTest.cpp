// Device rows: what each kind of device writes, the record IDs the service
// gives back, the stale records, the frames' device category, what a load
// makes of the rows; and the device tree.
#include "editor/comm/bridge/tests/BridgeFixture.h"
#include "editor/model/devices/NX_KMTDevice.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/pollresults/NX_OldDevice.h"

namespace bridge_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Adds an Altrivon frame of type 0x26. A combinerSystem of -1 stands for a frame in no combiner
// system; the value is written to the device row's combiner column.
CNX_AltrivonFrame* AddFrame(CNX_DeviceList& list, const char* name, int frameId, int combinerSystem) {
  auto* pFrame = Add<CNX_AltrivonFrame>(list, 0x26);
  pFrame->SetFrameName(name);
  pFrame->SetFrameID(frameId);
  pFrame->SetCombinerSystemID(combinerSystem);
  return pFrame;
}

// One device of each kind; the unknown device writes no row.
void FillEveryKind(CNX_DeviceList& list) {
  // Device IDs follow the order of adding, from 0, and the tests below compare whole columns by
  // position. Inserting or reordering a device here shifts the expected arrays and the names
  // "Device 2" and "Device 5".
  CNX_AltrivonFrame* pFrame = AddFrame(list, "Frame A", 3, 511);
  // The two version words differ so that a swap of the two version columns would show: this one is
  // written as "2.3", the next as "1.5".
  pFrame->SetFirmwareVersion(0x0203);
  pFrame->SetVersionWordA(0x0105);
  // 512 is the neighbour of Frame A's 511: the row keeps 512 but carries -1 in place of 511.
  AddFrame(list, "Frame B", 4, 512);
  Add<CNX_DownloadableDevice>(list, 0x33);  // master control
  auto* pSystem = Add<CNX_AltrivonCombinerSystem>(list, 0x37);
  pSystem->SetSystemName("System");
  pSystem->SetSystemID(600);
  auto* pPanel = Add<CControlPanel>(list, 0x1F);
  pPanel->SetPanelName("Desk");
  pPanel->SetPanelId(7);
  Add<CNX_DownloadableDevice>(list, 0x1C);  // soft panel
  Add<CNX_KMTDevice>(list, 0x3A)->SetKMTNumber(9);
  Add<CNX_OldDevice>(list, 0x30)->SetNumber(5);
  // Placed before the gateway on purpose of position: its row is left out from the middle, so the
  // gateway, the tenth device, becomes the ninth row.
  Add<CNX_DownloadableDevice>(list, 0x1A);  // unknown device
  Add<CPindralGateway>(list, 0x4A)->SetFrameId(12);
}

class DeviceRowsTest : public BridgeTest {};

TEST_F(DeviceRowsTest, EveryKindWritesItsRowAndUnknownDevicesNone) {
  CNX_DeviceList list;
  FillEveryKind(list);
  ASSERT_EQ(Save(list), 1) << Errors();
  const std::vector<LoggedCall> writes = Calls("WriteDevices");
  ASSERT_EQ(writes.size(), 1u);
  // Column order of the call: record ID, device ID, name twice, kind, type code, version word A,
  // firmware version, address, combiner system, a column of ones, and the type code again.
  const std::vector<LogValue>& a = writes[0].args;
  const std::string kmt = CNX_KMTDevice::GetDeviceTypeName(0x3A);
  EXPECT_THAT(Ints(a[0]), ElementsAre(-1, -1, -1, -1, -1, -1, -1, -1, -1)) << "no device was stored before";
  // Master control and soft panels are named by their device ID, which is
  // also their address.
  EXPECT_THAT(Texts(a[2]),
              ElementsAre("Frame A", "Frame B", "Device 2", "System", "Desk", "Device 5", kmt, "Altrivon", "Pindral 12"));
  EXPECT_THAT(Texts(a[3]), ElementsAreArray(Texts(a[2])));
  // The kind groups type codes: both frames and the combiner system share 0, while the other six
  // devices each have a kind of their own.
  EXPECT_THAT(Ints(a[4]), ElementsAre(0, 0, 5, 0, 1, 4, 2, 3, 6));
  EXPECT_THAT(Ints(a[5]), ElementsAre(0x26, 0x26, 0x33, 0x37, 0x1F, 0x1C, 0x3A, 0x30, 0x4A));
  // A version word becomes text as high byte, dot, low byte: 0x0105 gives "1.5" and 0x0203 gives
  // "2.3".
  EXPECT_EQ(Texts(a[6])[0], "1.5");
  EXPECT_EQ(Texts(a[7])[0], "2.3");
  // The address is the number proper to each kind: frame ID, system ID, panel ID, KMT number and
  // so on. The two fives have different sources: the first is the soft panel's device ID, the
  // second the old device's number.
  EXPECT_THAT(Ints(a[8]), ElementsAre(3, 4, 2, 600, 7, 5, 9, 5, 12));
  EXPECT_THAT(Ints(a[9]), ElementsAre(-1, 512, -1, -1, -1, -1, -1, -1, -1))
      << "511 is no combiner system the service keeps";
  EXPECT_THAT(Ints(a[10]), ElementsAre(1, 1, 1, 1, 1, 1, 1, 1, 1));
  EXPECT_THAT(Ints(a[11]), ElementsAreArray(Ints(a[5])));
}

// Follows a record ID through its life: -1 on the first save, assigned by the service, stored on
// the device, sent again by the next save, and deleted once its device has left the list.
TEST_F(DeviceRowsTest, RecordIDsComeBackAndStaleRecordsAreDeleted) {
  CNX_DeviceList list;
  CNX_AltrivonFrame* pKept = AddFrame(list, "Kept", 1, -1);
  CNX_AltrivonFrame* pGone = AddFrame(list, "Gone", 2, -1);
  ASSERT_EQ(Save(list), 1) << Errors();
  // The ID column is passed both ways: the same argument that went in as -1 comes back with the
  // assigned record IDs, in row order.
  const std::vector<int> records = Ints(Calls("WriteDevices").at(0).out.at(0));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(pKept->GetServiceRowId(), records[0]);
  EXPECT_EQ(pGone->GetServiceRowId(), records[1]);

  ASSERT_EQ(Save(list), 1) << Errors();
  // The call log keeps growing over the saves, so index 1 is the second save's write.
  EXPECT_THAT(Ints(Calls("WriteDevices").at(1).args.at(0)), ElementsAreArray(records)) << "a second save sends them";
  EXPECT_THAT(Calls("DeleteDeviceRecords"), IsEmpty()) << "nothing stale, no delete";

  list.RemoveDevice(pGone->GetDeviceID());
  ASSERT_EQ(Save(list), 1) << Errors();
  const std::vector<LoggedCall> deletes = Calls("DeleteDeviceRecords");
  ASSERT_EQ(deletes.size(), 1u);
  // The deletion names the service's record ID and not the device ID. It is compared with the copy
  // in records, so the removed frame's pointer is not used again.
  EXPECT_THAT(Ints(deletes[0].args.at(0)), ElementsAre(records[1]));
}

TEST_F(DeviceRowsTest, FramesAreFiledUnderTheDeviceCategory) {
  CNX_DeviceList list;
  FillEveryKind(list);
  ASSERT_EQ(Save(list), 1) << Errors();
  const std::vector<int> records = Ints(Calls("WriteDevices").at(0).out.at(0));
  const std::vector<LoggedCall> reads = Calls("ReadCategoryItems");
  ASSERT_FALSE(reads.empty());
  EXPECT_EQ(reads[0].args.at(0).number, 0);
  EXPECT_EQ(reads[0].args.at(1).text, "Device Category");
  const std::vector<int> items = Ints(reads[0].out.at(1));
  // Without this check an empty item list would let the comparisons in the loop below pass with
  // nothing assigned.
  ASSERT_FALSE(items.empty());
  const std::vector<LoggedCall> assigns = Calls("AssignCategoryItems");
  ASSERT_EQ(assigns.size(), 3u) << "the two frames and the combiner system";
  // Positions 0, 1 and 3 are the rows of Frame A, Frame B and the combiner system; position 2 is
  // master control, which gets no category.
  const int frames[] = {records.at(0), records.at(1), records.at(3)};
  for (std::size_t i = 0; i < assigns.size(); ++i) {
    EXPECT_EQ(assigns[i].args.at(0).number, frames[i]);
    EXPECT_EQ(assigns[i].args.at(1).text, "Device");
    EXPECT_EQ(Ints(assigns[i].args.at(2)), items);
    // One flag of 1 for each item, in a column as long as the items: three items would need {1, 1,
    // 1}.
    EXPECT_EQ(Ints(assigns[i].args.at(3)), std::vector<int>(items.size(), 1));
  }
}

// Saves one device of each kind, adds three rows that cannot become a device, and expects the load
// to succeed while passing over those three.
TEST_F(DeviceRowsTest, ALoadRebuildsTheDevicesOfTheRowsAndSkipsUnknownTypeCodes) {
  CNX_DeviceList saved;
  FillEveryKind(saved);
  ASSERT_EQ(Save(saved), 1) << Errors();
  WriteDeviceRow(40, 0x1B);  // a code without a class
  WriteDeviceRow(41, 0x60);  // a code outside the table
  WriteDeviceRow(2000, 0x30);  // a device ID the list cannot hold

  CNX_DeviceList loaded;
  ASSERT_EQ(Load(loaded), 1) << Errors();
  // Twelve rows are stored: nine from the save and three added by hand. Only the nine saved ones
  // become devices.
  ASSERT_EQ(loaded.GetCount(), 9);
  for (POSITION pos = saved.GetHeadPosition(); pos;) {
    const CNX_DownloadableDevice* pSaved = saved.GetNextDevice(pos);
    // Devices are matched by device ID, not by position, because the unknown device leaves a gap
    // in the loaded list.
    const CNX_DownloadableDevice* pLoaded = loaded.FindDeviceByID(pSaved->GetDeviceID());
    if (pSaved->IsUnknownDevice()) {
      EXPECT_EQ(pLoaded, nullptr) << "type " << pSaved->GetDeviceType();
      continue;
    }
    ASSERT_NE(pLoaded, nullptr) << "type " << pSaved->GetDeviceType();
    EXPECT_EQ(pLoaded->GetDeviceType(), pSaved->GetDeviceType());
    // The loaded device must carry its record ID, or the next save would send -1 for a device that
    // already has a row.
    EXPECT_EQ(pLoaded->GetServiceRowId(), pSaved->GetServiceRowId());
    EXPECT_EQ(pLoaded->GetFirmwareVersion(), pSaved->GetFirmwareVersion());
    EXPECT_EQ(pLoaded->GetVersionWordA(), pSaved->GetVersionWordA());
    // The address column gives each kind its number.
    if (auto* pKMT = dynamic_cast<const CNX_KMTDevice*>(pLoaded)) {
      EXPECT_EQ(pKMT->GetKMTNumber(), 9);
    }
    if (auto* pOld = dynamic_cast<const CNX_OldDevice*>(pLoaded)) {
      EXPECT_EQ(pOld->GetNumber(), 5);
    }
    if (auto* pGateway = dynamic_cast<const CPindralGateway*>(pLoaded)) {
      EXPECT_EQ(pGateway->GetFrameId(), 12);
    }
    // A frame or gateway of a saved configuration is no new one, though
    // the saved one was never edited here.
    const int kind = pSaved->GetDeviceKind();
    if (kind == CNX_DownloadableDevice::kCategoryRouterFrame || kind == CNX_DownloadableDevice::kCategoryPindralGateway) {
      EXPECT_EQ(pSaved->GetNewDeviceFlag(), 1) << "type " << pSaved->GetDeviceType();
      EXPECT_EQ(pLoaded->GetNewDeviceFlag(), 0) << "type " << pSaved->GetDeviceType();
    }
    // Master control and soft panels come back as their whole record.
    if (kind == CNX_DownloadableDevice::kCategoryOther || kind == CNX_DownloadableDevice::kCategoryMasterControl) {
      EXPECT_EQ(RecordBytes(*pLoaded), RecordBytes(*pSaved)) << "type " << pSaved->GetDeviceType();
    }
    // The type check keeps this to the 0x1F panel, the one FillEveryKind gave a name and an ID.
    if (auto* pPanel = dynamic_cast<const CControlPanel*>(pLoaded); pPanel && pLoaded->GetDeviceType() == 0x1F) {
      EXPECT_EQ(pPanel->GetPanelId(), 7);
      EXPECT_STREQ(pPanel->GetPanelName(), "Desk");
    }
  }
}

TEST_F(DeviceRowsTest, VersionTextsWithAndWithoutADot) {
  struct Case {
    const char* text;
    // With a dot, the parts become high and low byte: "2.3" is 2 * 256 + 3 = 0x0203. Without one,
    // the text is the whole word, so "515" gives that same value. A missing part after the dot
    // counts as 0, and text that is no number gives 0.
    int word;
  } cases[] = {{"2.3", 0x0203}, {"1.0", 0x0100}, {"515", 515}, {"abc", 0}, {"7.", 0x0700}};
  int id = 0;
  for (const Case& c : cases) {
    // Reset to -1 for each case, since the write hands a record ID back in this variable; sending
    // that on would name the previous case's row.
    VARIANT ids = IntColumn({-1});
    // Writes the row directly, because a save could only produce the dotted form. Both version
    // columns get the same text, so one expected word serves both getters.
    m_device->WriteDevices(&ids, IntColumn({id++}), TextColumn({"Old"}), TextColumn({"Old"}), IntColumn({3}),
                           IntColumn({0x30}), TextColumn({c.text}), TextColumn({c.text}), IntColumn({1}),
                           IntColumn({-1}), IntColumn({1}), IntColumn({0x30}));
  }
  CNX_DeviceList loaded;
  ASSERT_EQ(Load(loaded), 1) << Errors();
  // Starts the device IDs over, so that each case finds the row it wrote above.
  id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const CNX_DownloadableDevice* pDevice = loaded.FindDeviceByID(id++);
    ASSERT_NE(pDevice, nullptr);
    EXPECT_EQ(pDevice->GetFirmwareVersion(), c.word);
    EXPECT_EQ(pDevice->GetVersionWordA(), c.word);
  }
}

TEST_F(DeviceRowsTest, AFailedDeviceWriteEndsTheSaveWithNothingWrittenAfterIt) {
  CNX_DeviceList list;
  FillEveryKind(list);
  // Makes the service fail the device write. Save reports this by returning 0, where a successful
  // save returns 1.
  ASSERT_TRUE(m_service.Control("FAIL WriteDevices 1 -5 disk full"));
  EXPECT_EQ(Save(list), 0);
  const std::vector<std::string> operations = Operations();
  ASSERT_FALSE(operations.empty());
  EXPECT_EQ(operations.back(), "WriteDevices") << "nothing after the failed write";
  // As the device write is the last logged call, this single read of the levels came before it;
  // the save did not start over after the failure.
  EXPECT_THAT(Calls("ReadLevels"), ::testing::SizeIs(1));
}

// ---------------------------------------------------------------- the device tree

// The tree in pre-order: "depth:ID:kind:label" an item.
std::vector<std::string> Shape(const CDeviceTree& tree) {
  // Flattens a tree into strings that can be compared at once. Depth is computed from the links
  // between nodes, so a node hung under the wrong parent usually shows. The walk also covers
  // further top-level items, not just those below the first.
  std::vector<std::string> out;
  for (const CDeviceTree::Node* p = tree.GetRoot(); p; p = CDeviceTree::NextPreOrder(p))
    out.push_back(std::to_string(CDeviceTree::Depth(p)) + ":" + std::to_string(p->item.m_nID) + ":" +
                  std::to_string(p->item.m_nKind) + ":" + p->item.m_strLabel.str());
  return out;
}

class DeviceTreeTest : public BridgeTest {
 protected:
  // Tree rows as the save writes them: the size, four rows an item (ID,
  // kind, label, depth), the expanded-state entries.
  void WriteTree(int count, const std::vector<std::tuple<int, int, std::string, int>>& items,
                 const std::vector<std::pair<std::string, int>>& expanded = {}) {
    // Every value travels as text, numbers included. The count is passed apart from the items so
    // that a test can announce more items than it writes.
    std::vector<std::tuple<std::string, int, std::string>> rows{{"DeviceTreeSize", 0, std::to_string(count)}};
    for (const auto& [id, kind, label, depth] : items) {
      rows.push_back({"DeviceTreeNodeId", 0, std::to_string(id)});
      rows.push_back({"DeviceTreeNodeType", 0, std::to_string(kind)});
      rows.push_back({"DeviceTreeNodeName", 0, label});
      rows.push_back({"DeviceTreeNodeDepth", 0, std::to_string(depth)});
    }
    // When fewer items come than announced and no states are given, the rows simply stop after the
    // last item. A complete tree gets the size row even when it is 0.
    if (!expanded.empty() || count == static_cast<int>(items.size()))
      rows.push_back({"DeviceTreeItemExpandedSize", 0, std::to_string(expanded.size())});
    for (const auto& [key, state] : expanded) {
      rows.push_back({"DeviceTreeItemExpandedHashName", 0, key});
      rows.push_back({"DeviceTreeItemExpandedItemState", 0, std::to_string(state)});
    }
    // Rows of kind 17 owned by the configuration, the same kind and owner the save test finds on
    // its last row.
    WriteRows(17, m_configuration, rows);
  }
};

TEST_F(DeviceTreeTest, ItemsArePlacedByTheirDepths) {
  struct Case {
    const char* what;
    // The announced size, which may exceed the number of items below.
    int count;
    // ID, kind, label and depth of each row. In the duplicate case the second 5 becomes 0, which
    // in turn takes the ID the third row asks for, so that one becomes 1. In the deep case B asks
    // for depth 3 after A at 0 and lands at 1; C asks for 3 after B and lands at 2.
    std::vector<std::tuple<int, int, std::string, int>> items;
    std::vector<std::string> shape;
  } cases[] = {
      {"depths 0, 1, 2, 1, 0",
       5,
       {{0, 1, "A", 0}, {1, 1, "B", 1}, {2, 2, "C", 2}, {3, 2, "D", 1}, {4, 1, "E", 0}},
       {"0:0:1:A", "1:1:1:B", "2:2:2:C", "1:3:2:D", "0:4:1:E"}},
      {"two items of one ID: the second takes the lowest free",
       3,
       {{5, 1, "A", 0}, {5, 2, "B", 1}, {0, 2, "C", 1}},
       {"0:5:1:A", "1:0:2:B", "1:1:2:C"}},
      {"a depth far below the previous item: one level below it",
       3,
       {{0, 1, "A", 0}, {1, 2, "B", 3}, {2, 2, "C", 3}},
       {"0:0:1:A", "1:1:2:B", "2:2:2:C"}},
      {"fewer rows than the count: the items that came",
       4,
       {{0, 1, "A", 0}, {1, 2, "B", 1}},
       {"0:0:1:A", "1:1:2:B"}},
      {"a negative depth ends the tree",
       3,
       {{0, 1, "A", 0}, {1, 2, "B", -1}, {2, 2, "C", 1}},
       {"0:0:1:A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the previous case's rows; otherwise two trees would be stored under one
    // configuration.
    m_device->DeleteParameters(1);
    WriteTree(c.count, c.items);
    CNX_DeviceList list;
    ASSERT_EQ(Load(list), 1) << Errors();
    EXPECT_THAT(Shape(list.GetDeviceTree()), ElementsAreArray(c.shape));
  }
}

TEST_F(DeviceTreeTest, WithoutUsableRowsTheDefaultTreeIsBuilt) {
  // Two panels and an Altrivon frame that is a combiner member.
  CNX_DeviceList list;
  // Device IDs here are 0, 1 and 2. In the default tree a device item is labelled with its device
  // ID, so the panels show as "0" and "2", and the member frame, device 1, gets no item.
  Add<CControlPanel>(list, 0x1F)->SetPanelId(1);
  AddFrame(list, "Member", 2, -1)->SetTieLineMode(2);
  Add<CControlPanel>(list, 0x20)->SetPanelId(2);
  struct Case {
    const char* what;
    std::vector<std::tuple<int, int, std::string, int>> items;
  } cases[] = {
      {"no tree rows", {}},
      {"a first item below the top level", {{0, 1, "Root", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_device->DeleteParameters(1);
    // The first case writes nothing at all, because WriteTree would store a size row even for an
    // empty item list.
    if (!c.items.empty()) WriteTree(1, c.items);
    // Calls the tree load alone on a list filled by hand; no device rows are stored here for a
    // full load to rebuild the devices from.
    OrmistoDeviceListWrapper wrapper(m_configuration, "");
    wrapper.SetService(&list, m_view.get(), m_device.get(), m_data.get(), nullptr);
    EXPECT_EQ(wrapper.LoadDeviceTree(), 1);
    // Both cases use the same list, so the second also shows that the default tree replaces the
    // tree already there instead of being added to it.
    EXPECT_THAT(Shape(list.GetDeviceTree()), ElementsAre("0:0:1:Root", "1:1:1:Panels", "2:2:2:0", "2:3:2:2"));
  }
  // The two devices after a Vestra master-control system are its own.
  CNX_DeviceList vestra;
  // Device 0 is the system; devices 1 and 2 belong to it and get no items. Panel 3 is the first
  // device past those two, so it alone appears under "Panels".
  Add<CNX_DownloadableDevice>(vestra, 0x39);
  Add<CNX_DownloadableDevice>(vestra, 0x33);
  Add<CControlPanel>(vestra, 0x1F);
  Add<CControlPanel>(vestra, 0x20);
  m_device->DeleteParameters(1);
  OrmistoDeviceListWrapper wrapper(m_configuration, "");
  wrapper.SetService(&vestra, m_view.get(), m_device.get(), m_data.get(), nullptr);
  EXPECT_EQ(wrapper.LoadDeviceTree(), 1);
  EXPECT_THAT(Shape(vestra.GetDeviceTree()),
              ElementsAre("0:0:1:Root", "1:1:1:Master Control Frames", "2:2:2:0", "1:3:1:Panels", "2:4:2:3"));
}

TEST_F(DeviceTreeTest, ASavedTreeLoadsBackEqual) {
  CNX_DeviceList saved;
  Add<CControlPanel>(saved, 0x1F);
  AddFrame(saved, "Frame", 2, -1);
  CDeviceTree& tree = saved.GetDeviceTree();
  // The extra items are added after this, as the folder needs the root that the default tree
  // creates.
  saved.BuildDefaultTree();
  CDeviceTree::Node* pFolder =
      tree.AppendChild(tree.GetRoot(), CDeviceTreeItem(tree.GetIDManager().AllocateID(0), 1, "Studio \xE9"));
  // IDs come from the tree's own manager to stay unique. A repeated ID would be replaced on
  // loading and the two shapes would differ.
  tree.AppendChild(pFolder, CDeviceTreeItem(tree.GetIDManager().AllocateID(0), 2, "1"));
  // A null parent puts the item at the top level beside the root, so the loaded tree must keep
  // more than one top item.
  tree.AppendChild(nullptr, CDeviceTreeItem(tree.GetIDManager().AllocateID(0), 1, "Second top"));
  tree.SetExpandedState("Root", 1);
  // The key is the path of labels joined by backslashes. The byte above 0x7F and the state 0 must
  // both survive the trip, as the comparison of the expanded states covers them.
  tree.SetExpandedState("Root\\Studio \xE9", 0);
  ASSERT_EQ(Save(saved), 1) << Errors();

  CNX_DeviceList loaded;
  ASSERT_EQ(Load(loaded), 1) << Errors();
  EXPECT_EQ(Shape(loaded.GetDeviceTree()), Shape(tree));
  EXPECT_EQ(loaded.GetDeviceTree().GetExpandedStates(), tree.GetExpandedStates());
  const std::vector<PropertyRow> rows = PropertyRows();
  ASSERT_FALSE(rows.empty());
  // The tree is the last thing saved, and its expanded states come after its items, so the final
  // property row is the state of the last entry.
  EXPECT_EQ(rows.back().name, "DeviceTreeItemExpandedItemState");
  EXPECT_EQ(rows.back().kind, 17);
  EXPECT_EQ(rows.back().owner, m_configuration);
}

}  // namespace
}  // namespace bridge_test
