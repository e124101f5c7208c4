// The documents a Stravel download writes and an upload reads: the partial
// "hardware.xml", the frame's snapshot, the firmware upgrade document and
// the protocol gateway document; and a whole frame written for each
// software form and read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/devices/Parameter.h"
#include "editor/model/devices/ParameterManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/pindral/documents/DeviceXML.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelSyncCard.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "editor/model/families/stravel/StravelXpointCard.h"
#include "editor/model/families/stravel/tests/StravelDocumentProbe.h"
#include "editor/model/families/stravel/tests/StravelTestSupport.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"

using stravel_test::CountOf;
using stravel_test::DocumentPath;
using stravel_test::Flat;
using stravel_test::ProgramFolders;
using stravel_test::ShippedResources;

namespace {

// A card of the frame becomes the module's, as the edit sheet leaves it.
void Fit(CNX_AltrivonMatrixCard& card, const CStravelModule& module) {
  // Only the identity and the port counts come from the module. Sync line, audio reference, back
  // panel flags and plug-in options stay as they were, so tests set them after this call. The
  // counts are the plain ones: a card with options needs its audio count set by hand afterwards.
  card.SetCardClass(module.GetClass());
  card.SetCardClassDescr(module.GetName());
  card.SetCardClassID(module.GetId());
  card.SetCardGroupID(module.GetGroup());
  card.SetNumPhysIns(module.GetInputs());
  card.SetNumPhysOuts(module.GetOutputs());
}

// An index of -1 makes a single parameter, written with its value in the Parameter element itself.
// Indexes from 0 up make one parameter with several instances, written with Ids one higher: index
// 2 becomes Instance Id 3.
void AddParameter(CNX_AltrivonMatrixCard& card, LPCTSTR lpszName, int nIndex, int nValue) {
  auto* pParameter = new CParameter;
  pParameter->SetName(lpszName);
  pParameter->SetIndex(nIndex);
  pParameter->SetValue(nValue);
  card.GetParameterManager().AddParameter(pParameter);
}

// A matrix of the type and Stravel kind whose components take the
// consecutive ports of one input slot and one output slot each.
CNX_Matrix* SlotMatrix(int nType, int nKind, int nInSlot, int nOutSlot, std::vector<int> sizes, int nSignal) {
  CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(nType);
  int nTotal = 0;
  // The matrix must be sized for all components before they are added: sizes {3, 5} give an 8 x 8
  // matrix.
  for (int n : sizes) nTotal += n;
  pMatrix->GetMatrixSize()->SetCustomSize(nTotal, nTotal, true);
  pMatrix->GetMatrixSize()->SetMatrixKind(nKind);
  int nFirst = 0;
  for (std::size_t c = 0; c < sizes.size(); ++c) {
    auto* pComponent = new CNX_Component;
    pComponent->SetName(("Part " + std::to_string(c + 1)).c_str());
    // Name, colour and level differ from component to component, so a reader that swaps two
    // components or merges them is noticed.
    pComponent->SetColor(0x102030 + static_cast<COLORREF>(c));
    pComponent->SetLevel(static_cast<int>(c) + 2);
    pComponent->SetFirstInput(nFirst);
    // First outputs start at 100 so that they cannot be mistaken for first inputs. For sizes {3,
    // 5} the components start at inputs 0 and 3 and at outputs 100 and 103.
    pComponent->SetFirstOutput(nFirst + 100);
    pComponent->SetInputCount(sizes[c]);
    pComponent->SetOutputCount(sizes[c]);
    for (int i = 0; i < sizes[c]; ++i) {
      // The port runs on across components, while the entry index starts again at 0: with sizes
      // {3, 5}, entry 0 of the second component is port 3. Output entries use the same port
      // numbers without the offset of 100.
      pComponent->SetInputMappingEntry(i, nFirst + i, nInSlot, 1);
      pComponent->SetOutputMappingEntry(i, nFirst + i, nOutSlot, 2);
      pComponent->SetInputSignalType(i, nSignal);
      pComponent->SetOutputSignalType(i, nSignal);
    }
    nFirst += sizes[c];
    pMatrix->GetComponentManager()->AddComponent(pComponent);
    // Runs after the loop above because it works on the component's finished mapping entries;
    // called earlier, it would find them unset.
    CStravelXML::CopyComponentMapping(false, *pComponent, *pMatrix->GetMatrixSize());
  }
  return pMatrix;
}

// Gives each test an editor context, the shipped documents as program folder and a reader with the
// module definitions loaded. That reader has no frame; tests that read or write a frame make a
// CStravelXML bound to it.
class StravelFrameDocumentsTest : public ::testing::Test {
 protected:
  // The body runs after all members are built, so the program folders are in place when the
  // definitions are loaded.
  StravelFrameDocumentsTest() : m_scope(m_context) {
    // A fatal assertion cannot be used in a constructor, so a failed load is reported here and the
    // test still goes on.
    EXPECT_EQ(m_xml.LoadHelperDefinitions(), 0);
  }

  // The name must be one of the shipped definitions, since the result of the lookup is
  // dereferenced. The reference points into the fixture's own helper and not into that of a writer
  // made in a test.
  const CStravelModule& Module(LPCTSTR lpszName) { return *m_xml.GetModuleHelper().FindModuleByName(lpszName); }
  // Slots count from 0 here and from 1 in the documents, so Input(frame, 0) is the card under Slot
  // Id 1 of the input group.
  CNX_AltrivonMatrixCard& Input(CStravelRouter& frame, int nSlot) { return *frame.GetConfiguredCards()->FindCard(nSlot, 1); }
  // Type 0 selects the output cards. Input and output slots are numbered separately, so slot 2
  // exists in both directions.
  CNX_AltrivonMatrixCard& Output(CStravelRouter& frame, int nSlot) {
    return *frame.GetConfiguredCards()->FindCard(nSlot, 0);
  }
  // "hardware.xml" of the frame, without the layout's indentation.
  std::string Hardware(CStravelRouter& frame) {
    // A writer of its own, bound to this frame. It loads the definitions again because the helper
    // belongs to the CStravelXML object and the fixture's copy is not shared.
    CStravelXML xml(&frame);
    EXPECT_EQ(xml.LoadHelperDefinitions(), 0);
    const std::string path = DocumentPath("hardware.xml");
    // EXPECT and not ASSERT, because a fatal assertion cannot return from a function that gives
    // back a string.
    EXPECT_EQ(xml.WriteHardwareConfig(path.c_str()), 0);
    return Flat(testenv::ReadFile(path));
  }

  // The order of these members matters: the scope takes the context in its constructor, so the
  // context must be built first, and it is destroyed after the scope.
  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope;
  // Declared before the reader, so the folders are still in force when the reader is destroyed.
  ProgramFolders m_folders{ShippedResources()};
  CStravelXML m_xml;
};

}  // namespace

TEST_F(StravelFrameDocumentsTest, TheHardwareDocumentWritesEverySlotOfTheSize) {
  // The frame size code and the document's "Frame Type" are different numberings: size 8 is
  // written as type 0 and size 9 as type 3. Size 9 is also the one with unequal slot counts, which
  // would show inputs and outputs being mixed up.
  const struct {
    int nCode;
    const char* frameType;
    int nInputs, nOutputs;
  } cases[] = {{9, "3", 9, 8}, {8, "0", 64, 64}, {7, "1", 32, 32}, {6, "2", 16, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nCode);
    CStravelRouter frame;
    frame.SetFrameSize(c.nCode);
    // Follows SetFrameSize, because the slots are laid out for the size the frame has at that
    // moment.
    frame.ResetCardSlots(true);
    const std::string text = Hardware(frame);
    // The quoted text runs over several elements, so it also checks their order and that nothing
    // stands between them. Flat has removed the indentation, but the line breaks remain.
    EXPECT_NE(text.find("<SV-HW-CONFIG Type=\"Partial\">\n<Frame>\n<Parameter Name=\"Frame Type\" Value=\"" +
                        std::string(c.frameType) + "\" />"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<DeviceGroups Count=\"2\">\n<Group Name=\"Input Cards\" Count=\"" + std::to_string(c.nInputs) +
                        "\">\n<Slot Id=\"1\">\n<Configured Device=\"Empty\" />"),
              std::string::npos);
    EXPECT_NE(text.find("<Group Name=\"Output Cards\" Count=\"" + std::to_string(c.nOutputs) + "\">"),
              std::string::npos);
    // Counting over the whole document catches slots too many as well as too few: size 9 must give
    // 9 + 8 = 17 Slot elements, and the next line wants the same 17 to be empty.
    EXPECT_EQ(CountOf(text, "<Slot Id="), c.nInputs + c.nOutputs);
    EXPECT_EQ(CountOf(text, "<Configured Device=\"Empty\" />"), c.nInputs + c.nOutputs);
  }
}

TEST_F(StravelFrameDocumentsTest, TheHardwareDocumentsFrameAndCardValues) {
  CStravelRouter frame;
  frame.SetFrameID(7);
  frame.SetFrameName("Studio");
  // Slot 0 is written as "1", like the other slot numbers of the document.
  frame.SetTdmStartingSlot(0);
  frame.SetRedundantSwitchOver(1);
  // The redundant path appears in the document under the name "Double Density Mode".
  frame.SetRedundantPath(2);
  CStravelSyncCard& sync = *frame.GetSyncCardManager()->GetCard(0);
  // Sync ports also count from 0, so port 3 is Instance Id 4. In mode 1 the port's sync type is
  // written as "Sync Reference"; in mode 2 its delay is written as "Sync Timing".
  sync.GetSyncPort(3)->nSwitchMode = 1;
  sync.GetSyncPort(3)->nIOSyncType = 1;
  sync.GetSyncPort(1)->nSwitchMode = 2;
  // The delay is converted on its way out: 10 becomes 400. The snapshot test goes the other way
  // and reads 500 as 60.
  sync.GetSyncPort(1)->nDelay = 10;
  // Input 0: a plain card on sync line 1 (mode 2) and audio reference 7.
  CNX_AltrivonMatrixCard& plain = Input(frame, 0);
  Fit(plain, Module("SV-HD-IN"));
  plain.SetCardOptionFlags(1);
  plain.SetAudioRef(7);
  AddParameter(plain, "Gain", 0, 10);
  AddParameter(plain, "Gain", 1, 11);
  AddParameter(plain, "Gain", 2, -12);
  // This parameter has the name of a value the card keeps itself. The document must show the
  // card's own 7, once, and not this 3.
  AddParameter(plain, "Audio Reference", -1, 3);
  AddParameter(plain, "Mode", -1, 5);
  // Input 1: a card of no module; input 2: a covered input slot with a module.
  Input(frame, 1).SetCardClass(8);
  // No shipped module has this id, so the writer has no device name for the card and the slot must
  // come out as "Empty", although the card has a class.
  Input(frame, 1).SetCardClassID(999);
  Fit(Input(frame, 2), Module("SV-HD-IN"));
  // The same flags as on output 4 below. On an input they do not hide the card: it is still
  // written with its device name.
  Input(frame, 2).SetBackPanelFlags(14);
  // Output 4: a covered output slot; outputs 5 and 6: TDM cards, 5 used by
  // a video and a TDM audio matrix, 6 by none.
  Fit(Output(frame, 4), Module("SV-HD-OUT"));
  // On an output these flags mark a slot covered by its neighbour, and it is written as "Empty"
  // although a module was fitted.
  Output(frame, 4).SetBackPanelFlags(14);
  Fit(Output(frame, 5), Module("SV-AES-TDM-OUT"));
  Fit(Output(frame, 6), Module("SV-AES-TDM-OUT"));
  Output(frame, 6).SetCardOptionFlags(9);
  // Both matrices name output slot 5, so the writer has to choose between two kinds. The expected
  // "Crosspoint Type" is 2, the value for the second one.
  for (int nKind : {1, 2}) {
    CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(4);
    pMatrix->GetMatrixSize()->SetMatrixKind(nKind);
    pMatrix->GetMatrixSize()->AddOutputBoardSlot(5);
    frame.GetConfiguredMatrixManager()->AddMatrix(pMatrix);
  }
  const std::string text = Hardware(frame);
  EXPECT_NE(text.find("<Parameter Name=\"Frame Id\" Value=\"7\" />\n<Parameter Name=\"Frame Name\" Value=\"Studio\" />\n"
                      "<Parameter Name=\"Sync Mode\" Count=\"4\">\n<Instance Id=\"1\" Value=\"0\" />\n"
                      "<Instance Id=\"2\" Value=\"2\" />\n<Instance Id=\"3\" Value=\"0\" />\n"
                      "<Instance Id=\"4\" Value=\"1\" />\n</Parameter>\n"
                      "<Parameter Name=\"Sync Reference\" Count=\"1\">\n<Instance Id=\"4\" Value=\"1\" />\n"
                      "</Parameter>\n<Parameter Name=\"Sync Timing\" Count=\"1\">\n"
                      "<Instance Id=\"2\" Value=\"400\" />\n</Parameter>\n"
                      "<Parameter Name=\"Sync Enable\" Count=\"4\">\n<Instance Id=\"1\" Value=\"1\" />\n"
                      "<Instance Id=\"2\" Value=\"1\" />\n<Instance Id=\"3\" Value=\"0\" />\n"
                      "<Instance Id=\"4\" Value=\"0\" />\n</Parameter>\n"
                      "<Parameter Name=\"Redundant Switch Mode\" Value=\"1\" />\n"
                      "<Parameter Name=\"Double Density Mode\" Value=\"2\" />\n"
                      "<Parameter Name=\"TDM Starting Slot\" Value=\"1\" />\n</Frame>"),
            std::string::npos)
      << text;
  // Count is the number of Parameter elements, not of values: sync select, audio reference,
  // trigger delay, "Gain" with its three instances as one, and "Mode" make 5.
  EXPECT_NE(text.find("<Slot Id=\"1\">\n<Configured Device=\"SV-HD-IN\" Count=\"5\">\n"
                      "<Parameter Name=\"Sync Select\" Value=\"1\" />\n"
                      "<Parameter Name=\"Audio Reference\" Value=\"7\" />\n"
                      "<Parameter Name=\"Trigger Delay\" Value=\"400\" />\n"
                      "<Parameter Name=\"Gain\" Count=\"3\">\n<Instance Id=\"1\" Value=\"10\" />\n"
                      "<Instance Id=\"2\" Value=\"11\" />\n<Instance Id=\"3\" Value=\"-12\" />\n</Parameter>\n"
                      "<Parameter Name=\"Mode\" Value=\"5\" />\n</Configured>"),
            std::string::npos);
  // Slot 2 holds the card of no module and slot 3 the input with the covered flags; they stand
  // together in the text, so their order is checked too.
  EXPECT_NE(text.find("<Slot Id=\"2\">\n<Configured Device=\"Empty\" />\n</Slot>\n"
                      "<Slot Id=\"3\">\n<Configured Device=\"SV-HD-IN\""),
            std::string::npos);
  EXPECT_NE(text.find("<Slot Id=\"5\">\n<Configured Device=\"Empty\" />\n</Slot>\n"
                      "<Slot Id=\"6\">\n<Configured Device=\"SV-AES-TDM-OUT\" Count=\"3\">\n"
                      "<Parameter Name=\"Sync Select\" Value=\"0\" />\n"
                      "<Parameter Name=\"Audio Reference\" Value=\"0\" />\n"
                      "<Parameter Name=\"Crosspoint Type\" Value=\"2\" />\n</Configured>"),
            std::string::npos);
  // Sync line 9 is no port: no trigger delay; unused: no crosspoint type.
  EXPECT_NE(text.find("<Slot Id=\"7\">\n<Configured Device=\"SV-AES-TDM-OUT\" Count=\"2\">\n"
                      "<Parameter Name=\"Sync Select\" Value=\"9\" />\n"
                      "<Parameter Name=\"Audio Reference\" Value=\"0\" />\n</Configured>"),
            std::string::npos);
}

// One document covers the normal values and many odd ones: an empty name, a sync port out of
// range, an unknown device, a version that is no number and a slot without content. None of them
// makes the read fail; the reader falls back to a default or leaves the item out.
TEST_F(StravelFrameDocumentsTest, TheSnapshotFillsTheFrame) {
  const std::string path = DocumentPath("snapshot.xml");
  testenv::WriteFile(path, R"(<SV-HW-CONFIG Type="Full">
  <Frame>
    <Parameter Name="Frame Id" Value="5"/>
    <Parameter Name="Frame Name" Value=""/>
    <Parameter Name="Frame Type" Value="3"/>
    <Parameter Name="Detected Frame Type" Value="4"/>
    <Parameter Name="Sync Mode" Count="2"><Instance Id="1" Value="2"/><Instance Id="2" Value="1"/>
      <Instance Id="9" Value="2"/></Parameter>
    <Parameter Name="Sync Timing" Count="2"><Instance Id="1" Value="500"/><Instance Id="2" Value="500"/></Parameter>
    <Parameter Name="Detected Reference" Count="1"><Instance Id="2" Value="6"/></Parameter>
    <Parameter Name="Double Density Mode" Value="3"/>
    <Parameter Name="TDM Starting Slot" Value="17"/>
  </Frame>
  <DeviceGroups>
    <Group Name="Control Cards"><Slot Id="1"><Detected Device="SV-RES" SWVersion="1.2"/></Slot></Group>
    <Group Name="Output Cards" Id="2">
      <Slot Id="1"><Detected Device="SV-HD-DO" SWVersion="3.12" XmlName="out1" Restricted="1" Incompatible="2"/></Slot>
      <Slot Id="3"><Configured Device="SV-HD-DO"><Parameter Name="Sync Select" Value="2"/></Configured>
        <Detected Device="Nothing Known"/></Slot>
    </Group>
    <Group Name="Input Cards">
      <Slot Id="2"><Configured Device="SV-HD-IN+DXMX"/><Detected Device="SV-HD-IN" SWVersion="bad"/></Slot>
    </Group>
    <Group Name="Crosspoint Cards">
      <Slot Id="3"><Detected Device="EMPTY" Restricted="2" SWVersion="2.1"/></Slot>
      <Slot Id="4"><Detected Device="SV-XP" ProductId="21" Restricted="1" XmlName="xp"/></Slot>
      <Slot Id="5"/>
    </Group>
  </DeviceGroups>
</SV-HW-CONFIG>)");
  CStravelRouter frame;
  // The frame has the same id as the document, so the name expected below is the same whichever of
  // the two is used to build it.
  frame.SetFrameID(5);
  CStravelXML xml(&frame);
  ASSERT_EQ(xml.LoadHelperDefinitions(), 0);
  // Fills the configured and the detected cards, the sync ports and the crosspoint cards in one
  // call. It needs the module definitions loaded first, because device names are turned into
  // classes, ids and port counts through them.
  ASSERT_EQ(xml.ReadHardwareSnapshot(path.c_str()), 0);
  CString name;
  frame.GetFrameName(name);
  // The document's name is empty, so the frame answers with a name made from its id.
  EXPECT_EQ(std::string(name), "Stravel 5");
  // Frame Type 3 reads as size 9, the reverse of what the writer does. The detected type 4 reads
  // as size 8, which the writer itself gives as type 0.
  EXPECT_EQ(frame.GetFrameSize(), 9);
  EXPECT_EQ(frame.GetDetectedFrameSize(), 8);
  // A "Double Density Mode" of 3 is read as path 0 and not stored as it stands.
  EXPECT_EQ(frame.GetRedundantPath(), 0);
  // 17 in the document is slot 16, since the document counts from 1.
  EXPECT_EQ(frame.GetTdmStartingSlot(), 16);
  const CStravelSyncCard& sync = *frame.GetSyncCardManager()->GetCard(0);
  // Both ports carry a timing of 500, but it is taken only for the port in mode 2, where it gives
  // 60. The other port is in mode 1 and keeps a delay of 0.
  EXPECT_EQ(sync.GetSyncPort(0)->nDelay, 60);
  EXPECT_EQ(sync.GetSyncPort(1)->nDelay, 0);
  EXPECT_EQ(sync.GetSyncPort(1)->nDetectedSyncType, 6);
  // The document names a port with Id 9. It must be passed over and not add a port.
  EXPECT_EQ(sync.GetSyncPortCount(), 4);

  // The dual-output card at the first slot changes only itself.
  const CNX_AltrivonMatrixCard& dual = *frame.GetDetectedCards()->FindCard(0, 0);
  EXPECT_EQ(std::string(dual.GetCardClassDescr()), "SV-HD-DO");
  // The reader sets these flags from the module, as the document has no attribute for them. The
  // whole-frame test has to set the same 7 by hand.
  EXPECT_EQ(dual.GetBackPanelFlags(), 7);
  // A version is kept in one number, major times 256 plus minor: "3.12" gives 3 * 256 + 12 = 780.
  // The part after the point is a whole number, not a decimal fraction.
  EXPECT_EQ(dual.GetVersion(), 3 * 256 + 12);
  EXPECT_EQ(dual.GetCardGroupID(), 2);
  EXPECT_TRUE(dual.IsRestricted());
  // The attribute is "2" here. Only "1" counts as yes, for this flag as for "Restricted".
  EXPECT_FALSE(dual.IsIncompatible());
  EXPECT_EQ(std::string(dual.GetXmlName()), "out1");
  // Configured at slot 3: its neighbour is covered.
  EXPECT_EQ(frame.GetConfiguredCards()->FindCard(2, 0)->GetCardOptionFlags(), 2);
  // Slot Id 3 is slot 2, and its dual-output card takes the slot before it, slot 1. The document
  // says nothing about that slot, so the reader has to clear its id and outputs and mark it
  // itself.
  const CNX_AltrivonMatrixCard& covered = *frame.GetConfiguredCards()->FindCard(1, 0);
  EXPECT_EQ(covered.GetBackPanelFlags(), 14);
  EXPECT_EQ(covered.GetCardClassID(), 0);
  EXPECT_EQ(covered.GetNumPhysOuts(), 0);
  // A device name missing from the definitions leaves the detected card without a class; the
  // configured card in the same slot is not affected.
  EXPECT_EQ(frame.GetDetectedCards()->FindCard(2, 0)->GetCardClass(), CStravelRouter::kNoCardClass);
  // The options after "+": both, with the module's audio counts.
  const CNX_AltrivonMatrixCard& options = *frame.GetConfiguredCards()->FindCard(1, 1);
  CWordArray ids;
  // "+DXMX" holds two option names written without a separator. Each becomes a submodule id of its
  // own, here 3 for DX and 4 for MX.
  options.GetPluginOptions(ids);
  ASSERT_EQ(ids.GetSize(), 2);
  EXPECT_EQ(ids[0], 3);
  EXPECT_EQ(ids[1], 4);
  EXPECT_EQ(options.GetNumPhysIns(), 16);
  // "bad" does not parse as a version, so the version is 0, while the card itself is still read.
  EXPECT_EQ(frame.GetDetectedCards()->FindCard(1, 1)->GetVersion(), 0);

  // Crosspoint cards: "EMPTY" is no card, Restricted 2 is not restricted, a
  // Slot without Detected keeps every default.
  const CStravelXpointCardMng& xpoints = *frame.GetXpointCardManager();
  // There is one entry for each Slot element in document order, so the index is not the slot:
  // entry 0 belongs to slot 2. The bare fifth slot also counts, which makes three.
  ASSERT_EQ(xpoints.GetCount(), 3);
  EXPECT_EQ(xpoints.GetCard(0)->GetSlot(), 2);
  EXPECT_EQ(xpoints.GetCard(0)->IsPresent(), 0);
  // "EMPTY" brings no product id, so the class id stays at the default. The version is still read,
  // although the card is not present.
  EXPECT_EQ(xpoints.GetCard(0)->GetClassId(), CStravelXpointCard::kDefaultClassId);
  EXPECT_FALSE(xpoints.GetCard(0)->IsRestricted());
  EXPECT_EQ(xpoints.GetCard(0)->GetVersion(), 2 * 256 + 1);
  EXPECT_EQ(xpoints.GetCard(1)->IsPresent(), 1);
  EXPECT_EQ(xpoints.GetCard(1)->GetClassId(), 21);
  EXPECT_TRUE(xpoints.GetCard(1)->IsRestricted());
  EXPECT_EQ(xpoints.GetCard(1)->GetPosition(), 1);
  // A comparison of whole objects, so it covers every field that the class's operator compares and
  // not just those named above.
  EXPECT_EQ(*xpoints.GetCard(2), CStravelXpointCard());

  // The edit sheet's lists, without a frame; the snapshot reader's failures.
  CStravelXML lists;
  CWordArray controlSlots, controlVersions, controlReserved, xpointSlots, xpointVersions, xpointReserved;
  CStringArray controlDevices, xpointDevices;
  ASSERT_EQ(lists.ReadControlAndCrosspointCards(path.c_str(), controlSlots, controlDevices, controlVersions,
                                                controlReserved, xpointSlots, xpointDevices, xpointVersions,
                                                xpointReserved),
            0);
  ASSERT_EQ(controlSlots.GetSize(), 1);
  EXPECT_EQ(std::string(controlDevices[0]), "SV-RES");
  // Versions use the same packing here: "1.2" is 0x102.
  EXPECT_EQ(controlVersions[0], 0x102);
  // The document has three crosspoint slots, but the list takes one, the slot that has an
  // SWVersion.
  ASSERT_EQ(xpointSlots.GetSize(), 1);
  EXPECT_EQ(xpointSlots[0], 2);
  const std::string wrong = DocumentPath("wrong.xml");
  // A snapshot needs both the Frame and the DeviceGroups element. This text lacks the second, the
  // next one the first, and both give kMissing.
  testenv::WriteFile(wrong, "<SV-HW-CONFIG><Frame/></SV-HW-CONFIG>");
  EXPECT_EQ(xml.ReadHardwareSnapshot(wrong.c_str()), CMSXMLUtility::kMissing);
  testenv::WriteFile(wrong, "<sv-hw-config><DeviceGroups/></sv-hw-config>");
  EXPECT_EQ(xml.ReadHardwareSnapshot(wrong.c_str()), CMSXMLUtility::kMissing);
  // A file that cannot be opened is reported as a parse error and not as a missing element, so
  // callers can tell the two apart.
  EXPECT_EQ(xml.ReadHardwareSnapshot(DocumentPath("missing.xml").c_str()), CMSXMLUtility::kParseError);
}

// The first half compares the complete saved text, indentation included, for one card. The second
// half checks how several items are sorted into groups.
TEST_F(StravelFrameDocumentsTest, TheFirmwareDocument) {
  CMatrixDisplayInfo resource;
  resource.SetName("SV-RES");
  resource.SetSlot(2);
  resource.SetItemKind(4);
  // The full paths are cut to the file names in the document. These files are used because the
  // list passed to the writer is empty.
  resource.GetFileList() = {"/upgrade/pkg/a.bin", "/upgrade/pkg/b.xml"};
  const std::string path = DocumentPath("sv-firmware.xml");
  // The last argument comes out as NormalMode on the Frame element. The writer needs no frame
  // here: everything else comes from the items.
  ASSERT_EQ(m_xml.WriteFirmwareConfig(path.c_str(), {&resource}, CStringArray(), 1), 0);
  EXPECT_EQ(testenv::ReadFile(path),
            "<SV-FW-CONFIG Version=\"1.0\">\n"
            "    <Frame ResourceUpgradeTo=\"Active\" NormalMode=\"1\" />\n"
            "    <DeviceGroups>\n"
            "        <Group Id=\"4\" Name=\"Control Cards\">\n"
            "            <Slot Id=\"3\" Device=\"SV-RES\" UpgradeTo=\"Active\">\n"
            "                <File Path=\"a.bin\" />\n"
            "                <File Path=\"b.xml\" />\n"
            "            </Slot>\n"
            "        </Group>\n"
            "    </DeviceGroups>\n"
            "</SV-FW-CONFIG>\n");

  // Outputs met first come first; kinds 3, 4, 5 and 7 share group 4; the
  // given file list goes under every slot.
  std::vector<CMatrixDisplayInfo> rows(6);
  // Row i has slot i and kind kinds[i]: row 0 is an output, row 1 an input, and the other four are
  // control cards. Six items must therefore give three groups.
  const int kinds[] = {0, 1, 3, 4, 5, 7};
  for (int i = 0; i < 6; ++i) {
    rows[static_cast<std::size_t>(i)].SetName(("M" + std::to_string(i)).c_str());
    rows[static_cast<std::size_t>(i)].SetSlot(i);
    rows[static_cast<std::size_t>(i)].SetItemKind(kinds[i]);
  }
  CStringArray files;
  files.Add("x.bin");
  // A list that is not empty replaces the items' own files.
  ASSERT_EQ(m_xml.WriteFirmwareConfig(path.c_str(), {&rows[0], &rows[1], &rows[2], &rows[3], &rows[4], &rows[5]},
                                      files, 0),
            0);
  const std::string text = Flat(testenv::ReadFile(path));
  EXPECT_NE(text.find("<Group Id=\"2\" Name=\"Output Cards\">\n<Slot Id=\"1\" Device=\"M0\">\n<File Path=\"x.bin\" />"),
            std::string::npos)
      << text;
  // An output comes first in the items, so its group is written first, although its group id is
  // the higher one.
  EXPECT_LT(text.find("Output Cards"), text.find("Input Cards"));
  EXPECT_NE(text.find("<Group Id=\"4\" Name=\"Control Cards\">\n<Slot Id=\"3\" Device=\"M2\">"), std::string::npos);
  EXPECT_EQ(CountOf(text, "<Group "), 3);
  // Only the item of kind 4 is marked, although kinds 3, 5 and 7 share its group. The leading
  // blank in the searched text keeps the Frame's ResourceUpgradeTo from being counted.
  EXPECT_EQ(CountOf(text, " UpgradeTo=\"Active\""), 1);
  // Row 3 is the one of kind 4, and its slot 3 is written as Id 4.
  EXPECT_NE(text.find("<Slot Id=\"4\" Device=\"M3\" UpgradeTo=\"Active\">"), std::string::npos);
}

// Fills one record of each sort, compares the complete document and reads it back. Protocols
// travel as an argument, while ports, connections and servers are lists inside the CStravelXML
// object.
TEST_F(StravelFrameDocumentsTest, TheProtocolDocumentIsWrittenAsStored) {
  CStravelXML xml;
  std::vector<ProtocolEntry> protocols(2);
  protocols[0].strName = "Pass";
  protocols[0].strType = "XYPassThrough";
  protocols[0].strEnabled = "Yes";
  // Input presence is left unset for this entry, yet the document must say "Yes", which is the
  // default of a new record. The presence attributes are written for the pass-through type; the
  // SNMP entry gets its settings groups instead.
  protocols[0].strOutputPresence = "No";
  protocols[1].strName = "Snmp";
  protocols[1].strType = "SNMP";
  protocols[1].strEnabled = "No";
  protocols[1].settingsGroups = {{{"Community", "public"}, {"Port", "161"}}};
  xml.GetPorts().push_back({"Serial1", "RS422", "COM1", "Yes"});
  ConnectionEntry net;
  net.strName = "Names";
  net.strType = "XYNetClient";
  // Port, local and editable are set below but do not reach the document for this connection, so
  // the expected text has none of them.
  net.strPort = "P";
  net.strLocal = "L";
  net.strEnabled = "Yes";
  net.strEditable = "yes";
  net.connectTo = {{"Protocol", "XY"}};
  net.strAutoDeviceFilter = "Yes";
  // Each server becomes a Settings element of its own, with host and port joined by a colon. The
  // order of the list is kept.
  net.serverAddresses = {{"10.0.0.1", "52114"}, {"10.0.0.2", "6000"}};
  net.strReconnect = "5";
  xml.GetConnections().push_back(net);
  ServerEntry server;
  server.strName = "Telnet";
  server.strType = "XYTelnetServer";
  server.strListeningPort = "23";
  server.strEnabled = "Yes";
  server.strEditable = "Yes";
  server.nMaxClients = 4;
  // The device filter has a ConnectionSettings element of its own, written even when empty as
  // here, and the free settings follow in another.
  server.connectionSettings = {{"Echo", "On"}};
  xml.GetServers().push_back(server);
  const std::string path = DocumentPath("protocols.xml");
  ASSERT_EQ(xml.WriteProtocols(path.c_str(), protocols), 0);
  EXPECT_EQ(Flat(testenv::ReadFile(path)),
            "<Sv-Protocols Date=\"20051220\" Version=\"0.1\">\n"
            "<Configurations>\n<Configuration>\n<Protocols>\n"
            "<Protocol Name=\"Pass\" Type=\"XYPassThrough\" Enabled=\"Yes\">\n"
            "<Settings InputPresence=\"Yes\" OutputPresence=\"No\" />\n</Protocol>\n"
            "<Protocol Name=\"Snmp\" Type=\"SNMP\" Enabled=\"No\">\n"
            "<Settings Community=\"public\" Port=\"161\" />\n</Protocol>\n</Protocols>\n"
            "<Ports>\n<Port Name=\"Serial1\" Type=\"RS422\" Device=\"COM1\" Enabled=\"Yes\" />\n</Ports>\n"
            "<Connections>\n<Connection Name=\"Names\" Type=\"XYNetClient\" Enabled=\"Yes\">\n"
            "<ConnectTo Protocol=\"XY\" />\n<Settings AutoDeviceFilter=\"Yes\" />\n"
            "<Settings Server=\"10.0.0.1:52114\" />\n<Settings Server=\"10.0.0.2:6000\" />\n"
            "<Settings Reconnect=\"5\" />\n</Connection>\n</Connections>\n"
            "<Servers>\n<Server Name=\"Telnet\" Type=\"XYTelnetServer\" ListeningPort=\"23\" Enabled=\"Yes\" "
            "Editable=\"Yes\">\n<Settings MaxClients=\"4\" />\n<ConnectionSettings AutoDeviceFilter=\"\" />\n"
            "<ConnectionSettings Echo=\"On\" />\n</Server>\n</Servers>\n"
            "</Configuration>\n</Configurations>\n</Sv-Protocols>\n");

  // Read back: the same records; one more network client with two servers
  // gives four hosts.
  CStravelXML reader;
  std::vector<ProtocolEntry> read;
  // A second object reads the file, so its lists hold what the document says and nothing left over
  // from writing.
  ASSERT_EQ(reader.ReadProtocols(path.c_str(), read), 0);
  EXPECT_EQ(read, protocols);
  EXPECT_EQ(reader.GetPorts(), xml.GetPorts());
  // The three fields the writer left out come back empty. They are cleared in the expected record
  // too, so that the whole records can be compared.
  net.strPort.Empty();
  net.strLocal.Empty();
  net.strEditable.Empty();
  ASSERT_EQ(reader.GetConnections().size(), 1u);
  EXPECT_EQ(reader.GetConnections()[0], net);
  EXPECT_EQ(reader.GetServers()[0], server);
  reader.GetConnections().push_back(net);
  CStringArray hosts;
  // The copy added above is not merged with the first: two clients with two servers each give 2 +
  // 2 = 4 hosts, repeats included. A host is listed without its port.
  EXPECT_EQ(reader.ListNetworkClientConnections(hosts), 4);
  EXPECT_EQ(std::string(hosts[3]), "10.0.0.2");
}

// Checks the defaults for missing attributes, that settings go to the right fields, and that
// writing what was read gives the same lists again.
TEST_F(StravelFrameDocumentsTest, ProtocolElementsLoseNothingOnAReadAndWrite) {
  const std::string path = DocumentPath("protocols.xml");
  // Servers stand before Ports here, while the writer puts Ports first. The reader must find the
  // sections by name and not by position.
  testenv::WriteFile(path, R"(<Sv-Protocols><Configurations><Configuration>
  <Protocols><Protocol Name="P" Type="XYPassThrough"><Settings/><Settings Speed="9600"/></Protocol></Protocols>
  <Connections>
    <Connection Name="A" Type="XYStreamClient" Port="1"><ConnectTo Protocol="XY"/>
      <Settings AutoDeviceFilter="No"/><Settings Server="host"/><Settings Reconnect="3"/><Settings Baud="1"/></Connection>
    <Connection Name="B" Type="XYTerminal"><Settings AutoDeviceFilter="Yes"/><Settings Reconnect="9"/>
      <ConnectTo Kind="none"/></Connection>
    <Connection Name="C" Type="XYCoax"/>
  </Connections>
  <Servers><Server Name="S" Type="XYNetServer" ListeningPort="2000"><Settings MaxClients="8"/>
    <ConnectionSettings AutoDeviceFilter="Yes"/></Server><Server Name="T"/></Servers>
  <Ports><Port Name="Serial2"/></Ports>
</Configuration></Configurations></Sv-Protocols>)");
  CStravelXML xml;
  std::vector<ProtocolEntry> protocols;
  ASSERT_EQ(xml.ReadProtocols(path.c_str(), protocols), 0);
  ASSERT_EQ(protocols.size(), 1u);
  // Neither attribute is in the document; a protocol is enabled and has input presence unless it
  // says otherwise.
  EXPECT_EQ(protocols[0].strEnabled, "Yes");
  EXPECT_EQ(protocols[0].strInputPresence, "Yes");
  // The empty Settings element adds no group, so only the one with "Speed" is left.
  ASSERT_EQ(protocols[0].settingsGroups.size(), 1u);
  EXPECT_EQ(protocols[0].settingsGroups[0], (std::vector<SettingPair>{{"Speed", "9600"}}));

  const std::vector<ConnectionEntry>& connections = xml.GetConnections();
  ASSERT_EQ(connections.size(), 3u);
  EXPECT_EQ(connections[0].strAutoDeviceFilter, "No");  // document order decides
  // The document gives a host without a port, and the reader fills in 52114.
  EXPECT_EQ(connections[0].serverAddresses, (std::vector<ServerAddress>{{"host", "52114"}}));
  // Filter, server and reconnect have fields of their own and must not turn up here again;
  // otherwise they would be written twice.
  EXPECT_EQ(connections[0].settings, (std::vector<SettingPair>{{"Baud", "1"}}));
  // Each element from a fresh record: nothing carries over from A.
  EXPECT_EQ(connections[1].strAutoDeviceFilter, "Yes");
  // The reader keeps this value although the connection is no network client. The writer drops it,
  // which matters for the comparison further down.
  EXPECT_EQ(connections[1].strReconnect, "9");
  // The element is there, but its only value is "none", and it leaves no entry.
  EXPECT_TRUE(connections[1].connectTo.empty());
  EXPECT_TRUE(connections[1].serverAddresses.empty());
  EXPECT_TRUE(connections[2].strReconnect.IsEmpty());
  EXPECT_EQ(connections[2].strEnabled, "Yes");
  ASSERT_EQ(xml.GetServers().size(), 2u);
  EXPECT_EQ(xml.GetServers()[0].nMaxClients, 8);
  // The second server has nothing but a name: a missing client limit reads as 0 and a missing
  // filter as an empty string.
  EXPECT_EQ(xml.GetServers()[1].nMaxClients, 0);
  EXPECT_TRUE(xml.GetServers()[1].strAutoDeviceFilter.IsEmpty());
  ASSERT_EQ(xml.GetPorts().size(), 1u);
  EXPECT_EQ(xml.GetPorts()[0].strEnabled, "Yes");

  // Written back and read again: the same lists.
  const std::string again = DocumentPath("protocols.xml");
  ASSERT_EQ(xml.WriteProtocols(again.c_str(), protocols), 0);
  CStravelXML second;
  std::vector<ProtocolEntry> secondProtocols;
  ASSERT_EQ(second.ReadProtocols(again.c_str(), secondProtocols), 0);
  EXPECT_EQ(secondProtocols, protocols);
  // Only network clients carry "Reconnect" in the document.
  std::vector<ConnectionEntry> written = connections;
  // Index 1 is the terminal connection. Its value is removed from the copy because the writer does
  // not save it; the other two connections must match as they were read.
  written[1].strReconnect.Empty();
  EXPECT_EQ(second.GetConnections(), written);
  EXPECT_EQ(second.GetServers(), xml.GetServers());
  CStringArray hosts;
  // Only the first connection adds a host. Its type is XYStreamClient, so that type counts as a
  // network client as well.
  EXPECT_EQ(second.ListNetworkClientConnections(hosts), 1);

  // A missing section: -8, the sections before it kept.
  testenv::WriteFile(path, "<Sv-Protocols><Configurations><Configuration><Protocols><Protocol Name=\"Q\"/></Protocols>"
                           "</Configuration></Configurations></Sv-Protocols>");
  CStravelXML partial;
  std::vector<ProtocolEntry> partialProtocols;
  // The file has Protocols and none of the other sections. A caller that gets an error may
  // therefore still find entries in its list and cannot take it to be empty.
  EXPECT_EQ(partial.ReadProtocols(path.c_str(), partialProtocols), CMSXMLUtility::kMissing);
  EXPECT_EQ(partialProtocols.size(), 1u);
}

// Writes hardware, matrices and partitions from one frame and reads them into a second, then
// compares the two piece by piece. A value lost by either the writer or the reader shows up as a
// difference.
TEST_F(StravelFrameDocumentsTest, AWholeFrameReadsBackForEveryForm) {
  for (const auto& [nMajor, nMinor] : {std::pair{2, 0}, std::pair{3, 3}, std::pair{3, 4}}) {
    SCOPED_TRACE(std::to_string(nMajor) + "." + std::to_string(nMinor));
    // Made anew for each form, so no card or matrix is left from the round before.
    CStravelRouter frame;
    frame.SetFrameID(4);
    frame.SetRedundantSwitchOver(1);
    frame.SetTdmStartingSlot(3);
    CStravelSyncCard& sync = *frame.GetSyncCardManager()->GetCard(0);
    // One port is in mode 1 with a sync type and one in mode 2 with a delay, because the document
    // saves a different value for each mode.
    sync.GetSyncPort(0)->nSwitchMode = 1;
    sync.GetSyncPort(0)->nIOSyncType = 5;
    sync.GetSyncPort(2)->nSwitchMode = 2;
    sync.GetSyncPort(2)->nDelay = 77;
    // Inputs: a card with the DX option in slot 0, a TDM card in slot 1.
    CNX_AltrivonMatrixCard& options = Input(frame, 0);
    Fit(options, Module("SV-HD-IN+"));
    options.AddPluginOption(3);
    // Fit gave the card the module's plain count. The reader gives a card with options the audio
    // count, 16 for this module, so the original must have it too or the comparison below fails.
    options.SetNumPhysIns(16);
    options.SetCardOptionFlags(2);
    options.SetAudioRef(0);
    Fit(Input(frame, 1), Module("SV-AES-TDM-IN"));
    // Outputs: a dual-output card in slot 2 covering slot 1, a TDM card in slot 3.
    CNX_AltrivonMatrixCard& dual = Output(frame, 2);
    Fit(dual, Module("SV-HD-DO"));
    dual.SetBackPanelFlags(7);
    dual.SetAudioRef(3);
    CNX_AltrivonMatrixCard& covered = Output(frame, 1);
    // The state the reader gives a covered slot, set up by hand: the class of the dual card and
    // the flags, but no id and no module. In the document the slot is just "Empty", so the reader
    // has to rebuild this from the card next to it.
    covered.SetCardClass(dual.GetCardClass());
    covered.SetBackPanelFlags(14);
    Fit(Output(frame, 3), Module("SV-AES-TDM-OUT"));
    AddParameter(Output(frame, 3), "Level", -1, 12);
    // The first matrix joins input slot 0 to output slot 2 with components of 3 and 5 ports. The
    // second uses the two TDM cards with one component of 16. Each matrix refers to cards fitted
    // above.
    frame.GetConfiguredMatrixManager()->AddMatrix(SlotMatrix(3, 1, 0, 2, {3, 5}, 33));
    frame.GetConfiguredMatrixManager()->AddMatrix(SlotMatrix(2, 2, 1, 3, {16}, 4));

    CStravelXML writer(&frame);
    ASSERT_EQ(writer.LoadHelperDefinitions(), 0);
    // The software form is set before any file is written, and the reader below gets the same one:
    // the form decides how the documents are laid out, so the two must agree.
    writer.SetVersion(nMajor, nMinor);
    const std::string folder = testenv::MakeTempDir("frame");
    const std::string hardware = folder + "/hardware.xml", matrices = folder + "/HWMatrix.xml",
                      partitions = folder + "/svmp.xml";
    ASSERT_EQ(writer.WriteHardwareConfig(hardware.c_str()), 0);
    ASSERT_EQ(writer.WriteMatrixConfig(matrices.c_str()), 0);
    ASSERT_EQ(writer.WritePartitionConfig(partitions.c_str()), 0);

    CStravelRouter read;
    CStravelXML reader(&read);
    // The reader needs the definitions as well, since the hardware document names devices and the
    // ids and port counts have to be looked up.
    ASSERT_EQ(reader.LoadHelperDefinitions(), 0);
    reader.SetVersion(nMajor, nMinor);
    ASSERT_EQ(reader.ReadHardwareSnapshot(hardware.c_str()), 0);
    ASSERT_EQ(reader.ReadMatrixConfig(matrices.c_str()), 0);
    ASSERT_EQ(reader.ReadPartitionConfig(partitions.c_str(), 1), 0);
    // The frame's own "hardware.xml" gives the cards' parameters too.
    ASSERT_EQ(reader.ReadHardwareConfig(hardware.c_str()), 0);

    // The stored name is compared, not the one GetFrameName gives, because that one may be made up
    // from the frame's id when no name is stored.
    EXPECT_EQ(std::string(read.GetStoredFrameName()), std::string(frame.GetStoredFrameName()));
    EXPECT_EQ(read.GetRedundantSwitchOver(), 1);
    EXPECT_EQ(read.GetTdmStartingSlot(), 3);
    // Compares the settings of the ports only; the document written here has no detected
    // references to bring back.
    EXPECT_TRUE(read.GetSyncCardManager()->GetCard(0)->SettingsEqual(sync));
    for (int nType : {1, 0}) {
      // Four slots in both directions take in every card fitted above as well as some left empty,
      // so a card that appears where there was none is noticed too.
      for (int nSlot = 0; nSlot < 4; ++nSlot) {
        SCOPED_TRACE("card type " + std::to_string(nType) + " slot " + std::to_string(nSlot));
        const CNX_AltrivonMatrixCard& a = *frame.GetConfiguredCards()->FindCard(nSlot, nType);
        const CNX_AltrivonMatrixCard& b = *read.GetConfiguredCards()->FindCard(nSlot, nType);
        EXPECT_EQ(b.GetCardClass(), a.GetCardClass());
        EXPECT_EQ(b.GetCardClassID(), a.GetCardClassID());
        EXPECT_EQ(b.GetCardGroupID(), a.GetCardGroupID());
        EXPECT_EQ(std::string(b.GetCardClassDescr()), std::string(a.GetCardClassDescr()));
        EXPECT_EQ(b.GetNumPhysIns(), a.GetNumPhysIns());
        EXPECT_EQ(b.GetNumPhysOuts(), a.GetNumPhysOuts());
        EXPECT_EQ(b.GetCardOptionFlags(), a.GetCardOptionFlags());
        EXPECT_EQ(b.GetAudioRef(), a.GetAudioRef());
        EXPECT_EQ(b.GetBackPanelFlags(), a.GetBackPanelFlags());
        CWordArray optionsA, optionsB;
        a.GetPluginOptions(optionsA);
        b.GetPluginOptions(optionsB);
        // The arrays are copied into vectors, which can be compared as a whole and are printed in
        // full on failure.
        EXPECT_EQ(std::vector<WORD>(optionsB.begin(), optionsB.end()), std::vector<WORD>(optionsA.begin(), optionsA.end()));
      }
    }
    // The index -1 parameter of the TDM output card. It comes back through the last read, the one
    // that also takes the cards' parameters.
    const CParameter* pLevel = read.GetConfiguredCards()->FindCard(3, 0)->GetParameterManager().FindParameterByName("Level");
    ASSERT_NE(pLevel, nullptr);
    EXPECT_EQ(pLevel->GetValue(), 12);

    const CNX_MatrixManager& before = *frame.GetConfiguredMatrixManager();
    const CNX_MatrixManager& after = *read.GetConfiguredMatrixManager();
    // A fatal check, because the loop uses the index of the written frame on the read one. The
    // component and port counts below are checked in the same way before they are used.
    ASSERT_EQ(after.GetCount(), before.GetCount());
    for (int m = 0; m < before.GetCount(); ++m) {
      const CNX_Matrix& a = *before.GetMatrix(m);
      const CNX_Matrix& b = *after.GetMatrix(m);
      EXPECT_EQ(b.GetMatrixType(), a.GetMatrixType());
      EXPECT_EQ(b.GetMatrixSize()->GetMatrixKind(), a.GetMatrixSize()->GetMatrixKind());
      ASSERT_EQ(b.GetComponentCount(), a.GetComponentCount());
      for (int c = 0; c < a.GetComponentCount(); ++c) {
        const CNX_Component& x = *a.GetComponent(c);
        const CNX_Component& y = *b.GetComponent(c);
        SCOPED_TRACE(std::string(x.GetName()));
        EXPECT_EQ(std::string(y.GetName()), std::string(x.GetName()));
        EXPECT_EQ(y.GetColor(), x.GetColor());
        EXPECT_EQ(y.GetLevel(), x.GetLevel());
        EXPECT_EQ(y.GetFirstInput(), x.GetFirstInput());
        // Starts at 100 in the original, so a reader that copies the first input here is caught.
        EXPECT_EQ(y.GetFirstOutput(), x.GetFirstOutput());
        ASSERT_EQ(y.GetInputCount(), x.GetInputCount());
        ASSERT_EQ(y.GetOutputCount(), x.GetOutputCount());
        for (int i = 0; i < x.GetInputCount(); ++i) {
          // The getter returns its three values through references. Both sets start at 0 so that
          // an entry left unfilled does not compare stray values.
          int p1 = 0, b1 = 0, s1 = 0, p2 = 0, b2 = 0, s2 = 0;
          x.GetInputMappingEntry(i, p1, b1, s1);
          y.GetInputMappingEntry(i, p2, b2, s2);
          // The three numbers are compared as one vector, so a failure shows the complete entry on
          // both sides.
          EXPECT_EQ(std::vector<int>({p2, b2, s2}), std::vector<int>({p1, b1, s1})) << "input " << i;
          EXPECT_EQ(y.GetInputSignalType(i), x.GetInputSignalType(i));
        }
        for (int i = 0; i < x.GetOutputCount(); ++i) {
          int p1 = 0, b1 = 0, s1 = 0, p2 = 0, b2 = 0, s2 = 0;
          x.GetOutputMappingEntry(i, p1, b1, s1);
          y.GetOutputMappingEntry(i, p2, b2, s2);
          EXPECT_EQ(std::vector<int>({p2, b2, s2}), std::vector<int>({p1, b1, s1})) << "output " << i;
          EXPECT_EQ(y.GetOutputSignalType(i), x.GetOutputSignalType(i));
        }
      }
    }
  }
}

// Each writer builds its document in memory and finds out only on saving that the folder is
// missing. It must return kRefused then and not 0, even with an empty frame or empty lists.
TEST_F(StravelFrameDocumentsTest, AWriterReportsAFileItCouldNotSave) {
  CStravelRouter frame;
  CStravelXML xml(&frame);
  // MakeTempDir makes just the first folder. The ones after it do not exist, and the writers are
  // not expected to create them.
  const std::string missing = testenv::MakeTempDir("gone") + "/no/such/folder/file.xml";
  EXPECT_EQ(xml.WriteHardwareConfig(missing.c_str()), CMSXMLUtility::kRefused);
  EXPECT_EQ(xml.WriteMatrixConfig(missing.c_str()), CMSXMLUtility::kRefused);
  EXPECT_EQ(xml.WritePartitionConfig(missing.c_str()), CMSXMLUtility::kRefused);
  // No items, files or protocols are given here or in the next call; having nothing to write is no
  // reason to skip the save or to report success.
  EXPECT_EQ(xml.WriteFirmwareConfig(missing.c_str(), {}, CStringArray(), 1), CMSXMLUtility::kRefused);
  EXPECT_EQ(xml.WriteProtocols(missing.c_str(), {}), CMSXMLUtility::kRefused);
}

// The name servers an upload takes from "protocols.xml" are the hosts the
// frame's protocol document gives for its network clients.
TEST_F(StravelFrameDocumentsTest, TheNameServersAreTheNetworkClientsHostsReadEitherWay) {
  const std::string path = DocumentPath("protocols.xml");
  // Protocols, Ports and Servers are there but empty, because a missing section would make
  // ReadProtocols return kMissing. The terminal in the middle has a server too, so a reader that
  // ignores the type would list four hosts.
  testenv::WriteFile(path, R"(<Sv-Protocols><Configurations><Configuration><Protocols/><Ports/>
  <Connections>
    <Connection Name="A" Type="XYNetClient"><Settings Server="10.0.0.1:6000"/><Settings Server="10.0.0.2"/></Connection>
    <Connection Name="B" Type="XYTerminal"><Settings Server="10.0.0.3"/></Connection>
    <Connection Name="C" Type="XYStreamClient"><Settings Reconnect="1"/><Settings Server="10.0.0.4"/></Connection>
  </Connections><Servers/></Configuration></Configurations></Sv-Protocols>)");
  CStravelXML xml;
  std::vector<ProtocolEntry> protocols;
  ASSERT_EQ(xml.ReadProtocols(path.c_str(), protocols), 0);
  CStringArray listed, read;
  // The first connection gives two hosts and the third one; the terminal's is left out.
  ASSERT_EQ(xml.ListNetworkClientConnections(listed), 3);
  // A separate reader class that goes through the same file itself and does not use the lists
  // filled above, which is why the two can drift apart and are compared here.
  CDeviceXML names;
  ASSERT_EQ(names.ReadProtocolConnections(path.c_str(), read), 0);
  // Equal sizes first, then host by host: the order has to agree as well, because the loop
  // compares by index.
  ASSERT_EQ(read.GetSize(), listed.GetSize());
  for (INT_PTR i = 0; i < read.GetSize(); ++i) EXPECT_EQ(std::string(read[i]), std::string(listed[i]));
  // The third host belongs to the last connection, where a Reconnect setting stands before the
  // server. It shows that the terminal was passed over and that the server is found behind another
  // setting.
  EXPECT_EQ(std::string(read[2]), "10.0.0.4");
}
