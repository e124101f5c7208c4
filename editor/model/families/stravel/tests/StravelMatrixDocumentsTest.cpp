// The matrix documents of a Stravel frame: the default hardware matrices
// and their elements, the frame values the documents carry, the partition
// document's Component and Unassign elements in the plain, run and
// running forms, and reading them back, hostile counts included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelSyncCard.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "editor/model/families/stravel/tests/StravelDocumentProbe.h"
#include "editor/model/families/stravel/tests/StravelTestSupport.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"

using stravel_test::CountOf;
using stravel_test::DocumentPath;
using stravel_test::DocumentProbe;

namespace {

// One port of a component: port, board, state.
struct Place {
  // In the mappings below, state 1 goes with inputs and 2 with outputs; a monitor output reads
  // back as 4.
  int nPort, nBoard, nState;
};

// A matrix of the type and Stravel kind with one component on the places.
CNX_Matrix* PlacedMatrix(int nType, int nKind, const std::vector<Place>& inputs, const std::vector<Place>& outputs,
                         int nSignal = 4) {
  // The two numbers are separate things: nType selects the matrix that is created, while nKind is
  // stored in its size and decides how physical numbers are worked out.
  CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(nType);
  pMatrix->GetMatrixSize()->SetMatrixKind(nKind);
  pMatrix->GetMatrixSize()->SetCustomSize(static_cast<int>(inputs.size()), static_cast<int>(outputs.size()), true);
  auto* pComponent = new CNX_Component;
  pComponent->SetName("Video");
  pComponent->SetInputCount(static_cast<int>(inputs.size()));
  pComponent->SetOutputCount(static_cast<int>(outputs.size()));
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const int n = static_cast<int>(i);
    // Entry n of the component takes place n of the list, so the order of the places is the order
    // of the rows in the document.
    pComponent->SetInputMappingEntry(n, inputs[i].nPort, inputs[i].nBoard, inputs[i].nState);
    pComponent->SetInputSignalType(n, nSignal);
  }
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const int n = static_cast<int>(i);
    pComponent->SetOutputMappingEntry(n, outputs[i].nPort, outputs[i].nBoard, outputs[i].nState);
    pComponent->SetOutputSignalType(n, nSignal);
  }
  pMatrix->GetComponentManager()->AddComponent(pComponent);
  // The size receives its ports from the component, so this must follow the mapping loops. A test
  // that wants ports outside the component adds them to the size afterwards.
  CStravelXML::CopyComponentMapping(false, *pComponent, *pMatrix->GetMatrixSize());
  return pMatrix;
}

// Ports(0, 4, 0, 1) gives ports 0 to 3 of board 0, all in state 1.
std::vector<Place> Ports(int nFirstPort, int nCount, int nBoard, int nState) {
  std::vector<Place> places;
  for (int i = 0; i < nCount; ++i) places.push_back({nFirstPort + i, nBoard, nState});
  return places;
}

class StravelMatrixDocumentsTest : public ::testing::Test {
 protected:
  StravelMatrixDocumentsTest() : m_scope(m_context) {}

  // The partition document of the frame at a software version, written
  // after its hardware matrices.
  std::string Partitions(int nMajor, int nMinor) {
    DocumentProbe xml(&m_frame);
    xml.GetModuleHelper().AddModule(stravel_test::MakeModule(70, "SV-AES-TDM-IN", 4, 1));
    // Module 70 must be marked as a TDM card before anything is written. The TDM test gives a card
    // the class id 70 to tie it to this module. The cast is there to change the module in place
    // through the pointer FindModule returns.
    const_cast<CStravelModule*>(xml.GetModuleHelper().FindModule(70))->SetTDMCard(1);
    xml.SetVersion(nMajor, nMinor);
    // Both documents come from the same probe, and each must report 0. The hardware matrices have
    // to be in place before the partition document refers to them.
    EXPECT_EQ(xml.WriteMatrixConfig(DocumentPath("HWMatrix.xml").c_str()), 0);
    const std::string path = DocumentPath("svmp.xml");
    EXPECT_EQ(xml.WritePartitionConfig(path.c_str()), 0);
    return stravel_test::Flat(testenv::ReadFile(path));
  }

  // The order of these members matters: the context is constructed before the scope that uses it
  // and before the frame, and is destroyed after both.
  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope;
  CStravelRouter m_frame;
};

}  // namespace

TEST_F(StravelMatrixDocumentsTest, TheDefaultHardwareMatricesOfASixtyFourFrame) {
  m_frame.SetFrameSize(9);
  CStravelXML xml(&m_frame);
  xml.BuildDefaultHardwareMatrices();
  // The sizes hang together: 1152 and 1024 are 16 times 72 and 64, and a monitor's 137 inputs are
  // the 72 inputs and 64 outputs of the frame plus one of its own.
  const struct {
    const char* name;
    int nKind, nInputs, nOutputs;
  } expected[] = {{"Wideband 1", 1, 72, 64}, {"TDM 1", 2, 1152, 1024}, {"Monitor 1", 3, 137, 1},
                  {"Monitor 2", 3, 137, 1},  {"Monitor 3", 3, 137, 1}, {"Monitor 4", 3, 137, 1},
                  {"Redundant Path", 1, 72, 64}, {"Virtual Matrix", 4, 72, 256}};
  // This stops the test on a wrong count, since the loop dereferences GetAt for each of the eight
  // positions.
  ASSERT_EQ(xml.GetHardwareMatrices().GetCount(), 8);
  for (int i = 0; i < 8; ++i) {
    const CStravelHardwareMatrix& m = *xml.GetHardwareMatrices().GetAt(i);
    SCOPED_TRACE(expected[i].name);
    // The id equals the position in the list and starts at 0; in the documents it appears one
    // higher.
    EXPECT_EQ(m.GetId(), i);
    EXPECT_EQ(std::string(m.GetName()), expected[i].name);
    EXPECT_EQ(m.GetKind(), expected[i].nKind);
    EXPECT_EQ(m.GetInputCount(), expected[i].nInputs);
    EXPECT_EQ(m.GetOutputCount(), expected[i].nOutputs);
  }
  // Monitor 3: every frame port, then its own input; its one output.
  const CStravelHardwareMatrix& monitor = *xml.GetHardwareMatrices().GetAt(4);
  // Index 72 is the first frame output, following inputs 0 to 71. The 64 outputs end at index 135,
  // which leaves 136 for the monitor's own input. Its slot, 2, is the zero-based number of Monitor
  // 3.
  EXPECT_EQ(*monitor.GetInputAt(72), CPhysicalObject(72, 2, 0, 0, 2));
  EXPECT_EQ(*monitor.GetInputAt(136), CPhysicalObject(136, 3, 2, 0, 1));
  EXPECT_EQ(*monitor.GetOutputAt(0), CPhysicalObject(0, 3, 2, 0, 2));
}

TEST_F(StravelMatrixDocumentsTest, AHardwareMatrixElementReadsBackEqual) {
  CStravelHardwareMatrix monitor;
  // Ids, monitor numbers, slots and ports count from 0 in memory and from 1 in the document, so
  // monitor 2, slot 4 and port 7 are written as 3, 5 and 8. The kind, 3, is written as it is.
  monitor.SetId(0);
  monitor.SetKind(3);
  monitor.SetName("Monitor 3");
  monitor.SetMonitorNumber(2);
  monitor.AddInput(CPhysicalObject(0, 1, 4, 7, 1));
  monitor.AddOutput(CPhysicalObject(0, 3, 2, 0, 2));
  DocumentProbe writer;
  const std::string text = writer.Build("Matrix", [&](const CXmlElement& e) { writer.WriteHardwareMatrixElement(e, monitor); });
  EXPECT_NE(text.find("<Matrix Id=\"1\" Name=\"Monitor 3\" Type=\"3\" MonitorId=\"3\">"), std::string::npos) << text;
  EXPECT_NE(text.find("<IO Id=\"1\" Group=\"Input\" Slot=\"5\" Port=\"8\" Type=\"In\" />"), std::string::npos) << text;
  EXPECT_NE(text.find("<IO Id=\"1\" Group=\"Monitor\" Slot=\"3\" Port=\"1\" Type=\"Out\" />"), std::string::npos);

  // A second probe does the reading, so its list holds only what came from the text, and the
  // comparison covers the full round trip.
  DocumentProbe reader;
  EXPECT_EQ(reader.Parse(text, [&](const CXmlElement& e) { return reader.ReadHardwareMatrixElement(e); }), 0);
  ASSERT_EQ(reader.GetHardwareMatrices().GetCount(), 1);
  EXPECT_EQ(*reader.GetHardwareMatrices().GetAt(0), monitor);

  // A missing Group is a monitor connection; a Type that says neither In
  // nor Out keeps the direction before it; no Outputs is no matrix.
  DocumentProbe loose;
  // The first row has no Group and gets card type 3, with direction 2 from Out. The second row's
  // Type is unreadable, so it keeps that 2 although it stands under Inputs. Its lower-case group
  // name is still recognised as card type 2.
  EXPECT_EQ(loose.Parse("<Matrix Id=\"2\" Type=\"1\"><Inputs><IO Id=\"1\" Slot=\"1\" Port=\"1\" Type=\"Out\"/>"
                        "<IO Id=\"2\" Group=\"output\" Slot=\"1\" Port=\"2\" Type=\"?\"/></Inputs><Outputs/></Matrix>",
                        [&](const CXmlElement& e) { return loose.ReadHardwareMatrixElement(e); }),
            0);
  const CStravelHardwareMatrix& read = *loose.GetHardwareMatrices().GetAt(0);
  // No MonitorId was given, and that reads as -1 instead of 0, which would mean the first monitor.
  EXPECT_EQ(read.GetMonitorNumber(), -1);
  EXPECT_EQ(*read.GetInputAt(0), CPhysicalObject(0, 3, 0, 0, 2));
  EXPECT_EQ(*read.GetInputAt(1), CPhysicalObject(1, 2, 0, 1, 2));
  EXPECT_EQ(loose.Parse("<Matrix><Inputs/></Matrix>", [&](const CXmlElement& e) { return loose.ReadHardwareMatrixElement(e); }),
            CMSXMLUtility::kMissing);
  // The failed element added nothing; the one matrix is still the one read before.
  EXPECT_EQ(loose.GetHardwareMatrices().GetCount(), 1);
}

TEST_F(StravelMatrixDocumentsTest, SyncTimingAndThePhysicalNumberSplit) {
  CStravelSyncCard& sync = *m_frame.GetSyncCardManager()->GetCard(0);
  // Port 1 gets its timing from its own delay, where 10 comes out as 400. Port 2 refers to a sync
  // type by id, so its timing is the delay of type 1, 0x1B8 or 440. Port 0 is left without
  // settings.
  sync.GetSyncPort(1)->nSwitchMode = 2;
  sync.GetSyncPort(1)->nDelay = 10;
  sync.GetSyncPort(2)->nSwitchMode = 1;
  sync.GetSyncPort(2)->nIOSyncType = 1;
  CStravelXML xml(&m_frame);
  CStravelSyncType pal;
  pal.SetId(1);
  pal.SetTimeDelay(0x1B8);
  xml.GetModuleHelper().AddSyncType(pal);
  int nTiming = -1;
  EXPECT_TRUE(xml.GetSyncPortTiming(sync.GetSyncPort(1)->nPort, &nTiming));
  EXPECT_EQ(nTiming, 400);
  EXPECT_TRUE(xml.GetSyncPortTiming(sync.GetSyncPort(2)->nPort, &nTiming));
  EXPECT_EQ(nTiming, 0x1B8);
  EXPECT_FALSE(xml.GetSyncPortTiming(sync.GetSyncPort(0)->nPort, &nTiming));
  // The output is written on failure too: it held 0x1B8 from the call before and is now 0.
  EXPECT_EQ(nTiming, 0);

  // Physical numbers start at 1, so the split works on the number less one. For kind 1, number 20
  // gives 19 = 2 * 8 + 3, slot 2 and port 3. The same 20 is slot 0, port 2 for kind 2, where slot
  // 1 starts only at 129. For kind 8 outputs, 33 is slot 1, port 0 and not slot 4, as eight ports
  // to a slot would make it.
  const struct {
    int nKind, nNumber;
    bool bInput;
    int nSlot, nPort;
  } splits[] = {{2, 129, true, 1, 0}, {8, 33, false, 1, 0}, {1, 9, true, 1, 0},
                {1, 20, true, 2, 3},  {2, 20, true, 0, 2},  {8, 20, false, 2, 3}};
  for (const auto& c : splits) {
    int nPort = -1, nSlot = -1;
    // The port pointer comes before the slot pointer. Both are ints, so swapping them would
    // compile without complaint.
    EXPECT_EQ(CStravelXML::SplitPhysicalNumber(c.nKind, c.nNumber, &nPort, &nSlot, c.bInput), 1);
    EXPECT_EQ(nSlot, c.nSlot) << c.nKind << " " << c.nNumber;
    EXPECT_EQ(nPort, c.nPort) << c.nKind << " " << c.nNumber;
  }
}

TEST_F(StravelMatrixDocumentsTest, RowsGroupIntoRunsOfEqualSteps) {
  // The physical numbers of consecutive rows; what the list becomes:
  // (first physical number, repeats) per row.
  const struct {
    // A repeat count leaves out the first row, so four rows in one run show 3. A group can start
    // only where two more rows follow: that is why 10 and 20 at the end of a list stay single,
    // while 1 and 2 are grouped when 9 comes after them.
    const char* what;
    std::vector<int> numbers;
    std::vector<std::pair<int, int>> grouped;
  } cases[] = {
      {"two rows are never grouped", {1, 2}, {{1, 0}, {2, 0}}},
      {"one run", {1, 2, 3, 4}, {{1, 3}}},
      {"steps A A B C C", {1, 2, 3, 10, 20, 30}, {{1, 2}, {10, 2}}},
      {"steps A A B C", {1, 2, 3, 10, 20}, {{1, 2}, {10, 0}, {20, 0}}},
      {"a third row breaking the step", {1, 2, 9}, {{1, 1}, {9, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CStravelXML xml;
    for (int n : c.numbers) {
      // The fields not set here have the same defaults in each row, so only the physical number
      // can break a run.
      CStravelXMLComponent row;
      row.SetPhysicalId(n);
      row.SetPhysType("IN");
      xml.AddComponentRecord(row);
    }
    xml.GroupComponentRecords();
    // The rows are indexed in step with the expected pairs, so the counts have to agree before the
    // loop.
    ASSERT_EQ(xml.GetComponentRecordCount(), static_cast<int>(c.grouped.size()));
    for (int i = 0; i < xml.GetComponentRecordCount(); ++i) {
      EXPECT_EQ(xml.GetComponentRecord(i)->GetPhysicalId(), c.grouped[static_cast<std::size_t>(i)].first);
      EXPECT_EQ(xml.GetComponentRecord(i)->GetRepeatCount(), c.grouped[static_cast<std::size_t>(i)].second);
    }
  }
}

TEST_F(StravelMatrixDocumentsTest, FourInputsOnOneBoardAreOneRun) {
  m_frame.GetConfiguredMatrixManager()->AddMatrix(PlacedMatrix(4, 1, Ports(0, 4, 0, 1), {}));
  const std::string text = Partitions(3, 3);
  // The IO element holds the first row's values and RepeatIO holds the steps from row to row. Ids
  // and physical numbers go up by 1 and the signal type by 0, so three repeats after physical 1
  // stand for 1 to 4.
  EXPECT_NE(text.find("<Inputs NumIns=\"4\">\n"
                      "<IO id=\"1\" PhysicalID=\"1\" PhysType=\"IN\" SigType=\"4\" "
                      "UnmappedPhysicalID=\"0\">\n"
                      "<RepeatIO NumRepeats=\"3\" id=\"1\" PhysicalID=\"1\" PhysType=\"IN\" "
                      "SigType=\"0\" UnmappedPhysicalID=\"1\" />"),
            std::string::npos)
      << text;
  // With no port left over, the Unassign element is still written, with a count of 0.
  EXPECT_NE(text.find("<Unassign NumPhysicals=\"0\" />"), std::string::npos);
}

TEST_F(StravelMatrixDocumentsTest, TheFormsOfTheSoftwareVersions) {
  // Version 2.0 writes one IO for each port, 3.3 folds them into a run, and 3.4 also writes RMPhys
  // where the earlier forms have UnmappedPhysicalID. Three ports are used because two rows are
  // never grouped.
  const struct {
    int nMajor, nMinor;
    const char* present;
    const char* absent;
    int nRepeats;
  } cases[] = {{2, 0, "UnmappedPhysicalID=\"1\"", "RMPhys", 0},
               {3, 3, "UnmappedPhysicalID=\"0\"", "RMPhys", 1},
               {3, 4, "RMPhys=\"0\"", "UnmappedPhysicalID=\"0\"", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.nMajor) + "." + std::to_string(c.nMinor));
    // The frame is shared by the passes of the loop; a matrix left from the pass before would add
    // its own elements to the text and to the RepeatIO count.
    m_frame.GetConfiguredMatrixManager()->RemoveAll();
    m_frame.GetConfiguredMatrixManager()->AddMatrix(PlacedMatrix(4, 1, Ports(0, 3, 0, 1), {}));
    const std::string text = Partitions(c.nMajor, c.nMinor);
    EXPECT_NE(text.find(c.present), std::string::npos) << text;
    EXPECT_EQ(text.find(c.absent), std::string::npos);
    EXPECT_EQ(CountOf(text, "<RepeatIO"), c.nRepeats);
  }
}

TEST_F(StravelMatrixDocumentsTest, TheRunningFormLeavesOutWhatRepeats) {
  DocumentProbe xml;
  xml.SetVersion(3, 4);
  // A run of four, a single port, a run of four, each of one signal type.
  for (const auto& [nFirst, nRepeats] : {std::pair{1, 3}, std::pair{9, 0}, std::pair{20, 3}}) {
    CStravelXMLComponent row;
    row.SetId(nFirst);
    row.SetPhysicalId(nFirst);
    row.SetSignalType(4);
    row.SetUnmappedPhysicalId(nFirst - 1);
    row.SetPhysType("IN");
    // Steps mean something only on a row that repeats, so the single port is left without them.
    if (nRepeats > 0) {
      for (auto which : {CStravelXMLComponent::kRowId, CStravelXMLComponent::kPhysicalId,
                         CStravelXMLComponent::kUnmappedPhysicalId}) {
        row.SetStep(which, 1);
      }
      row.SetStep(CStravelXMLComponent::kSignalType, 0);
      row.SetStepPhysType("IN");
      row.SetRepeatCount(nRepeats);
    }
    xml.AddComponentRecord(row);
  }
  const std::string text = stravel_test::Flat(
      xml.Build("Inputs", [&](const CXmlElement& e) { xml.WriteRecordElements(e, true, 1, true); }));
  // The first row has nothing before it to repeat, so it must spell out each attribute and step.
  EXPECT_NE(text.find("<IO id=\"1\" PhysicalID=\"1\" PhysType=\"IN\" SigType=\"4\" RMPhys=\"0\">\n"
                      "<RepeatIO NumRepeats=\"3\" id=\"1\" PhysicalID=\"1\" PhysType=\"IN\" SigType=\"0\" "
                      "RMPhys=\"1\" />"),
            std::string::npos)
      << text;
  // PhysType and SigType are unchanged and left out. NumRepeats is written even though it is 0,
  // because the run of 3 before it would otherwise seem to go on.
  EXPECT_NE(text.find("<IO id=\"9\" PhysicalID=\"9\" RMPhys=\"8\">\n<RepeatIO NumRepeats=\"0\" />"),
            std::string::npos)
      << text;
  // The steps are left out as they equal those of the first run; the single port between has not
  // reset them.
  EXPECT_NE(text.find("<IO id=\"20\" PhysicalID=\"20\" RMPhys=\"19\">\n<RepeatIO NumRepeats=\"3\" />"),
            std::string::npos)
      << text;

  // Read back: 4 + 1 + 4 ports.
  DocumentProbe reader;
  // The reader needs the same version as the writer, because what is left out can be filled in
  // only under the rules of the running form.
  reader.SetVersion(3, 4);
  CWordArray ports, boards, kinds, types;
  EXPECT_EQ(reader.Parse(text, [&](const CXmlElement& e) {
    return reader.ReadComponentPorts(e, true, 1, nullptr, ports, boards, kinds, types);
  }),
            CMSXMLUtility::kMissing);  // no NumIns: read all the same
  // These are zero-based: physicals 1 to 4 become 0 to 3, 9 becomes 8, and 20 to 23 become 19 to
  // 22.
  const std::vector<int> expected{0, 1, 2, 3, 8, 19, 20, 21, 22};
  ASSERT_EQ(ports.GetSize(), 9);
  for (int i = 0; i < 9; ++i) {
    int nPort = 0, nSlot = 0;
    // No hardware matrix was passed to the reader, so the expected place comes from the number
    // alone. One is added because the split takes numbers from 1: entry 19 is number 20, slot 2
    // and port 3.
    CStravelXML::SplitPhysicalNumber(1, expected[static_cast<std::size_t>(i)] + 1, &nPort, &nSlot, true);
    EXPECT_EQ(ports[i], nPort) << i;
    EXPECT_EQ(boards[i], nSlot) << i;
    // Only the first IO states a signal type, so the 4 on the later ports shows that the reader
    // carries it along.
    EXPECT_EQ(types[i], 4) << i;
  }
}

TEST_F(StravelMatrixDocumentsTest, EachListOfTheRunningFormStartsAfresh) {
  m_frame.GetConfiguredMatrixManager()->AddMatrix(PlacedMatrix(4, 1, Ports(0, 2, 0, 1), Ports(0, 2, 0, 2)));
  const std::string text = Partitions(3, 4);
  // Within the inputs, the second row leaves out PhysType and SigType because they match the
  // first.
  EXPECT_NE(text.find("<IO id=\"2\" PhysicalID=\"2\" RMPhys=\"1\">"), std::string::npos) << text;
  // The signal type is 4 here as well, but the first output spells it out again: nothing is
  // carried over from the Inputs list.
  EXPECT_NE(text.find("<Outputs NumOuts=\"2\">\n<IO id=\"1\" PhysicalID=\"1\" PhysType=\"OUT\" "
                      "SigType=\"4\" RMPhys=\"0\">"),
            std::string::npos)
      << text;
}

TEST_F(StravelMatrixDocumentsTest, TdmAudioPortsAndPipsGroups) {
  CNX_AltrivonMatrixCard& tdm = *m_frame.GetConfiguredCards()->FindCard(0, 1);
  tdm.SetCardClass(4);
  // The id must be that of the module Partitions adds and marks as TDM; this is how board 0 comes
  // to use the translated port numbers.
  tdm.SetCardClassID(70);
  m_frame.GetConfiguredMatrixManager()->AddMatrix(PlacedMatrix(2, 2, {{3, 0, 1}, {4, 0, 1}}, {}));
  std::vector<Place> pips = Ports(0, 32, 0, 2);
  // This output sits at port 7 of board 5, unlike the 32 on board 0 before it, so the document
  // shows which board the second group is worked out from.
  pips.push_back({7, 5, 2});
  m_frame.GetConfiguredMatrixManager()->AddMatrix(PlacedMatrix(4, 8, {}, pips));
  const std::string text = Partitions(3, 3);
  // TDM: stored port 3 is physical port 9, 4 is 16 (numbers 10 and 17).
  EXPECT_NE(text.find("<IO id=\"1\" PhysicalID=\"10\" PhysType=\"IN\" SigType=\"4\" UnmappedPhysicalID=\"3\" />"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<IO id=\"2\" PhysicalID=\"17\" PhysType=\"IN\" SigType=\"4\" UnmappedPhysicalID=\"4\" />"),
            std::string::npos);
  // Pips: the 33rd output starts a group, looked up at its own board, port 0.
  EXPECT_NE(text.find("Multiviewer=\"Pips\""), std::string::npos);
  // Board 5 with 32 numbers to a board gives 5 * 32 + 1 = 161. The output's real port, 7, shows up
  // only as UnmappedPhysicalID.
  EXPECT_NE(text.find("<IO id=\"33\" PhysicalID=\"161\" PhysType=\"OUT\" SigType=\"4\" UnmappedPhysicalID=\"7\" />"),
            std::string::npos)
      << text;
}

TEST_F(StravelMatrixDocumentsTest, UnassignListsThePortsNoComponentUses) {
  // Ports 0-3 of board 1 in the size, only 0 and 1 in the component.
  CNX_Matrix* pMatrix = PlacedMatrix(4, 1, Ports(0, 2, 1, 1), {});
  // These ports are added after PlacedMatrix has copied the component's ports, so they are in the
  // size but in no component.
  pMatrix->GetMatrixSize()->AddInputPort(2, 1, 1);
  pMatrix->GetMatrixSize()->AddInputPort(3, 1, 1);
  m_frame.GetConfiguredMatrixManager()->AddMatrix(pMatrix);
  CNX_Matrix* pMonitored = PlacedMatrix(4, 1, Ports(0, 2, 2, 1), {});
  // Port 5 of board 2 is left over in the same way, but this matrix has output monitoring on, and
  // its Unassign list comes out empty.
  pMonitored->GetMatrixSize()->AddInputPort(5, 2, 1);
  pMonitored->SetOutputMonitoring(1);
  pMonitored->SetBncOutputMonitoring(2, CNX_Matrix::kSignalNone, 1);
  m_frame.GetConfiguredMatrixManager()->AddMatrix(pMonitored);
  const std::string text = Partitions(3, 4);
  // The numbers are board * 8 + port + 1, so ports 2 and 3 of board 1 become 11 and 12. Even at
  // version 3.4 this list has one IO for each port and uses UnmappedPhysicalID.
  EXPECT_NE(text.find("<Unassign NumPhysicals=\"2\">\n"
                      "<IO PhysicalID=\"11\" PhysType=\"IN\" UnmappedPhysicalID=\"2\" />\n"
                      "<IO PhysicalID=\"12\" PhysType=\"IN\" UnmappedPhysicalID=\"3\" />"),
            std::string::npos)
      << text;
  // No linked matrix was set, and that is written as -1.
  EXPECT_NE(text.find("<OutputMonitoring Present=\"2\" MonitorSignal=\"VIRTUAL\" LinkedMatrix=\"-1\" />"),
            std::string::npos);
  EXPECT_NE(text.find("<Unassign NumPhysicals=\"0\" />"), std::string::npos);
}

TEST_F(StravelMatrixDocumentsTest, PortsWithoutAHardwareMatrixComeFromTheirNumbers) {
  // Each row reads the same number, 20, so the differences come from the kind and PhysType alone.
  // PhysType decides the state: IN gives 1, OUT gives 2 and a monitor output 4, even within an
  // Outputs list.
  const struct {
    const char* what;
    int nKind;
    bool bInputs;
    const char* io;
    int nBoard, nPort, nState;
  } cases[] = {
      {"kind 1 input", 1, true, "<IO PhysicalID=\"20\" PhysType=\"IN\"/>", 2, 3, 1},
      {"kind 2 input", 2, true, "<IO PhysicalID=\"20\" PhysType=\"IN\"/>", 0, 2, 1},
      {"kind 8 output", 8, false, "<IO PhysicalID=\"20\" PhysType=\"OUT\"/>", 2, 3, 2},
      {"monitor output", 1, false, "<IO PhysicalID=\"20\" PhysType=\"monitor out\"/>", 2, 3, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentProbe xml;
    CWordArray ports, boards, kinds, types;
    // The declared count of 1 matches the single IO, so the result is 0 and not kMissing.
    const std::string list = std::string(c.bInputs ? "<Inputs NumIns=\"1\">" : "<Outputs NumOuts=\"1\">") + c.io +
                             (c.bInputs ? "</Inputs>" : "</Outputs>");
    EXPECT_EQ(xml.Parse(list, [&](const CXmlElement& e) {
      return xml.ReadComponentPorts(e, c.bInputs, c.nKind, nullptr, ports, boards, kinds, types);
    }),
              0);
    ASSERT_EQ(ports.GetSize(), 1);
    EXPECT_EQ(boards[0], c.nBoard);
    EXPECT_EQ(ports[0], c.nPort);
    EXPECT_EQ(kinds[0], c.nState);
  }
}

TEST_F(StravelMatrixDocumentsTest, PortsByTheHardwareMatrix) {
  DocumentProbe xml(&m_frame);
  xml.BuildDefaultHardwareMatrices();
  // These pointers belong to the list inside xml, so that list must not be rebuilt while the cases
  // use them.
  const CStravelHardwareMatrix* pWideband = xml.GetHardwareMatrices().GetAt(0);
  const CStravelHardwareMatrix* pTdm = xml.GetHardwareMatrices().GetAt(1);
  // In the first case, physical 10 is board 1, port 1, but RMPhys 5 replaces the port. The repeats
  // are physicals 11 and 12, and with a step of -1 they keep their own ports, 2 and 3. In the last
  // case, 12 is board 1, port 3, and 99999 finds nothing, so that place is entered again.
  const struct {
    const char* what;
    int nMajor, nMinor, nKind;
    const CStravelHardwareMatrix* pHardware;
    const char* list;
    std::vector<Place> expected;
    int nResult;
  } cases[] = {
      {"a raw step of -1 takes the physicals' ports", 3, 4, 1, pWideband,
       "<Inputs NumIns=\"3\"><IO PhysicalID=\"10\" RMPhys=\"5\"><RepeatIO NumRepeats=\"2\" PhysicalID=\"1\" "
       "RMPhys=\"-1\"/></IO></Inputs>",
       {{5, 1, 1}, {2, 1, 1}, {3, 1, 1}},
       0},
      {"an earlier reader takes UnmappedPhysicalID; no NumIns is -8", 3, 3, 1, pWideband,
       "<Inputs><IO PhysicalID=\"9\" UnmappedPhysicalID=\"6\"/><IO PhysicalID=\"2\"/></Inputs>",
       {{6, 1, 1}, {1, 0, 1}},
       CMSXMLUtility::kMissing},
      {"TDM physical ports 9 and 16 are module ports 3 and 4", 2, 0, 2, pTdm,
       "<Inputs NumIns=\"2\"><IO PhysicalID=\"10\"/><IO PhysicalID=\"17\"/></Inputs>",
       {{3, 0, 1}, {4, 0, 1}},
       0},
      {"a physical that is not there repeats the row before", 2, 0, 1, pWideband,
       "<Inputs NumIns=\"3\"><IO PhysicalID=\"0\"/><IO PhysicalID=\"12\"/><IO PhysicalID=\"99999\"/></Inputs>",
       {{0, 0, 1}, {3, 1, 1}, {3, 1, 1}},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // One probe serves all the cases, so the version has to be set anew before each read.
    xml.SetVersion(c.nMajor, c.nMinor);
    CWordArray ports, boards, kinds, types;
    EXPECT_EQ(xml.Parse(c.list, [&](const CXmlElement& e) {
      return xml.ReadComponentPorts(e, true, c.nKind, c.pHardware, ports, boards, kinds, types);
    }),
              c.nResult);
    // The loop reads the expected list by the same index, so a surplus port must stop the test
    // here.
    ASSERT_EQ(ports.GetSize(), static_cast<INT_PTR>(c.expected.size()));
    for (int i = 0; i < ports.GetSize(); ++i) {
      EXPECT_EQ(ports[i], c.expected[static_cast<std::size_t>(i)].nPort) << i;
      EXPECT_EQ(boards[i], c.expected[static_cast<std::size_t>(i)].nBoard) << i;
      EXPECT_EQ(kinds[i], c.expected[static_cast<std::size_t>(i)].nState) << i;
    }
  }
}

TEST_F(StravelMatrixDocumentsTest, CountsBeyondAComponentAreRefused) {
  // The first list is refused for the count it declares, though it holds a single IO. In the last,
  // the second IO has no RepeatIO and takes over the 5000 repeats, which makes 2 * 5001 = 10002
  // ports, so the running total has to be checked and not just each row.
  const struct {
    const char* what;
    int nMajor, nMinor;
    const char* list;
  } cases[] = {
      {"a count beyond the tables", 2, 0, "<Inputs NumIns=\"8201\"><IO PhysicalID=\"1\"/></Inputs>"},
      {"a huge NumRepeats", 3, 3,
       "<Inputs NumIns=\"1\"><IO PhysicalID=\"1\"><RepeatIO NumRepeats=\"2000000000\" PhysicalID=\"1\"/></IO></Inputs>"},
      {"running repeats past the tables", 3, 4,
       "<Inputs><IO PhysicalID=\"1\"><RepeatIO NumRepeats=\"5000\" PhysicalID=\"1\"/></IO><IO/></Inputs>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentProbe xml;
    xml.SetVersion(c.nMajor, c.nMinor);
    CWordArray ports, boards, kinds, types;
    // A list without NumIns also returns kMissing but is still read, so only this flag tells a
    // refused list from an incomplete one.
    bool bRefused = false;
    EXPECT_EQ(xml.Parse(c.list, [&](const CXmlElement& e) {
      return xml.ReadComponentPorts(e, true, 1, nullptr, ports, boards, kinds, types, &bRefused);
    }),
              CMSXMLUtility::kMissing);
    EXPECT_TRUE(bRefused);
    // A refusal leaves no partly filled ports behind.
    EXPECT_EQ(ports.GetSize(), 0);
  }

  // In a partition document the matrix with such a component is not taken.
  const std::string path = DocumentPath("partitions.xml");
  // The first matrix asks for 9000 repeats and the second for a MaxIn of 100000; neither may reach
  // the frame.
  testenv::WriteFile(path,
                     "<Norvex_CFG><MP><Frame><Matrix MatrixFormat=\"4\" MaxIn=\"8\" MaxOut=\"8\"><Component>"
                     "<Inputs NumIns=\"1\"><IO PhysicalID=\"1\"><RepeatIO NumRepeats=\"9000\" PhysicalID=\"1\"/>"
                     "</IO></Inputs><Outputs NumOuts=\"0\"/></Component></Matrix>"
                     "<Matrix MatrixFormat=\"4\" MaxIn=\"100000\" MaxOut=\"8\"/></Frame></MP></Norvex_CFG>");
  CStravelXML xml(&m_frame);
  // The second argument chooses where the matrices go: 1 fills the configured manager checked
  // below, 0 the detected one.
  EXPECT_EQ(xml.ReadPartitionConfig(path.c_str(), 1), CMSXMLUtility::kMissing);
  EXPECT_EQ(m_frame.GetConfiguredMatrixManager()->GetCount(), 0);
}

TEST_F(StravelMatrixDocumentsTest, APartitionMatrixTakesItsKindAndMonitoring) {
  const std::string path = DocumentPath("partitions.xml");
  testenv::WriteFile(path,
                     "<Norvex_CFG><MP><Frame NumMtx=\"3\">"
                     "<Matrix MatrixFormat=\"4\" MatrixType=\"4\" MaxIn=\"2\" MaxOut=\"0\" InitSource=\"1\">"
                     "<OutputMonitoring Present=\"0\" MonitorSignal=\"virtual\" LinkedMatrix=\"5\"/>"
                     "<Component CompName=\"Mon\" Color=\"255\" AssiLev=\"3\" AssiSrcOff=\"10\" AssiDestOff=\"20\">"
                     "<Inputs NumIns=\"2\"><IO PhysicalID=\"1\"/><IO PhysicalID=\"513\" SigType=\"31\"/></Inputs>"
                     "<Outputs NumOuts=\"0\"/></Component></Matrix>"
                     "<Matrix MatrixFormat=\"2\" MatrixType=\"42\" MaxIn=\"0\" MaxOut=\"0\"/>"
                     "<Matrix MatrixFormat=\"4\" MatrixType=\"1\" Multiviewer=\"pips\" MaxIn=\"0\" MaxOut=\"0\">"
                     "<Unassign NumPhysicals=\"2\"><IO PhysicalID=\"9\" PhysType=\"in\"/>"
                     "<IO PhysicalID=\"2\" PhysType=\"OUT\" UnmappedPhysicalID=\"6\"/></Unassign></Matrix>"
                     "</Frame></MP></Norvex_CFG>");
  CStravelXML xml(&m_frame);
  // MatrixType is a hardware matrix id plus one, so the list has to exist before the document is
  // read. Here 4 is id 3, Monitor 2, and 42 is beyond the eight matrices.
  xml.BuildDefaultHardwareMatrices();
  ASSERT_EQ(xml.ReadPartitionConfig(path.c_str(), 0), 0);
  const CNX_MatrixManager& matrices = *m_frame.GetDetectedMatrixManager();
  ASSERT_EQ(matrices.GetCount(), 3);
  // Monitor 2 (id 3): output monitoring on monitor 1, the virtual signal.
  const CNX_Matrix& monitor = *matrices.GetMatrix(0);
  EXPECT_EQ(monitor.IsOutputMonitoring(), 1);
  EXPECT_EQ(monitor.GetBncOutputMonitoringUsed(), 2);
  // The connector is the zero-based number of Monitor 2.
  EXPECT_EQ(monitor.GetBncOutputMonitoringConnector(), 1);
  EXPECT_EQ(monitor.GetLinkedMatrixID(), 5);
  EXPECT_EQ(monitor.GetInitSourceMode(), 1);
  // The size does not take the monitor's own hardware kind, 3; it gets kind 1.
  EXPECT_EQ(monitor.GetMatrixSize()->GetMatrixKind(), 1);
  const CNX_Component& component = *monitor.GetComponent(0);
  EXPECT_EQ(std::string(component.GetName()), "Mon");
  EXPECT_EQ(component.GetColor(), 255u);
  EXPECT_EQ(component.GetLevel(), 3);
  // AssiSrcOff becomes the first input and AssiDestOff the first output.
  EXPECT_EQ(component.GetFirstInput(), 10);
  EXPECT_EQ(component.GetFirstOutput(), 20);
  // The document says 31 for this input and 33 is stored, so a signal type is not always taken
  // over as written.
  EXPECT_EQ(component.GetInputSignalType(1), 33);
  int nPort = 0, nBoard = 0, nState = 0;
  // The state follows the hardware port behind the number, so an output can appear with state 2 in
  // a component's input list.
  component.GetInputMappingEntry(1, nPort, nBoard, nState);
  EXPECT_EQ(nState, 2);  // the first output slot's port 0, a monitor source
  // MatrixType naming no hardware matrix is the kind; Pips overrides.
  EXPECT_EQ(matrices.GetMatrix(1)->GetMatrixSize()->GetMatrixKind(), 42);
  // This matrix has no InitSource attribute and ends up with mode 2, while the first one states 1
  // and keeps it.
  EXPECT_EQ(matrices.GetMatrix(1)->GetInitSourceMode(), 2);
  const CNX_MatrixSize& pips = *matrices.GetMatrix(2)->GetMatrixSize();
  // MatrixType 1 alone would give the kind of the first hardware matrix, 1. The Multiviewer name
  // is matched here in lower case.
  EXPECT_EQ(pips.GetMatrixKind(), 8);
  std::vector<WORD> ports, boards;
  // The ports of the Unassign list end up in the matrix size, sorted into inputs and outputs by
  // PhysType. Physical 9 is board 1, port 0.
  pips.GetInputPortMap(ports, boards);
  EXPECT_EQ(ports, std::vector<WORD>{0});
  EXPECT_EQ(boards, std::vector<WORD>{1});
  // The vectors are used again, and the call replaces their contents. Physical 2 would be port 1
  // of board 0, but UnmappedPhysicalID sets the port to 6.
  pips.GetOutputPortMap(ports, boards);
  EXPECT_EQ(ports, std::vector<WORD>{6});
  EXPECT_EQ(boards, std::vector<WORD>{0});
}
