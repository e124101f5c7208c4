// The matrix map of a gateway's Probel protocols: written from a matrix
// manager and read back into one, with the limits a file may not pass.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/pindral/documents/NX_MatrixSignalTypes.h"
#include "editor/model/families/pindral/documents/PindralMapXML.h"
#include "editor/model/families/pindral/documents/tests/PindralDocumentsTestSupport.h"
#include "editor/model/families/stravel/StravelSignalTypes.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "platform/xml/XmlDocument.h"

namespace {

// A matrix of the type whose component 0 has these counts, offsets and
// mapping values (the rest of the ports unmapped, 0).
CNX_Matrix* MakeMapMatrix(int nType, int nCombinerLevel, const char* pszName, int nFirstInput, int nFirstOutput,
                          std::vector<WORD> inputs, std::vector<WORD> outputs) {
  CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(nType);
  pMatrix->SetOutputMonitoringLevel(nCombinerLevel);
  auto* pComponent = new CNX_Component;
  pComponent->SetName(pszName);
  pComponent->SetColor(0x00FF8000);
  pComponent->SetLevel(2);
  pComponent->SetFirstInput(nFirstInput);
  pComponent->SetFirstOutput(nFirstOutput);
  // The second vector holds one board per port and runs parallel to the first. All boards are 0,
  // which is what the read-back test expects of them.
  pComponent->SetInputMappings(inputs, std::vector<WORD>(inputs.size(), 0));
  pComponent->SetOutputMappings(outputs, std::vector<WORD>(outputs.size(), 0));
  pMatrix->GetComponentManager()->AddComponent(pComponent);
  // The matrix keeps a size of its own beside the component's mappings, so both are taken from the
  // same vectors: 4 inputs and 2 outputs for the first matrix of the golden test. If they
  // differed, the size checks after reading would say nothing about the component.
  pMatrix->GetMatrixSize()->SetCustomSize(static_cast<int>(inputs.size()), static_cast<int>(outputs.size()), true);
  return pMatrix;
}

// Takes the ports of component 0 and drops the boards. The matrix must exist, because the pointer
// is used without a check, so the tests assert the manager's count before they call this.
std::vector<WORD> InputsOf(const CNX_MatrixManager& manager, int nMatrix) {
  std::vector<WORD> ports, boards;
  manager.GetMatrix(nMatrix)->GetComponent(0)->GetInputMapping(ports, boards);
  return ports;
}

std::vector<WORD> OutputsOf(const CNX_MatrixManager& manager, int nMatrix) {
  std::vector<WORD> ports, boards;
  manager.GetMatrix(nMatrix)->GetComponent(0)->GetOutputMapping(ports, boards);
  return ports;
}

// Each test gets its own manager, but the installed signal types are a global setting that
// outlasts a test. SetUp keeps the previous pointer and TearDown puts it back before m_types is
// destroyed, or later tests would use a dangling pointer. This also covers the test that installs
// none.
class PindralMapXMLTest : public ::testing::Test {
 protected:
  void SetUp() override { m_previousTypes = SetMatrixSignalTypes(&m_types); }
  void TearDown() override { SetMatrixSignalTypes(m_previousTypes); }

  // Reads a map of these parts below the root into the manager.
  int ReadText(const std::string& body, const std::string& root = "Pindral") {
    // The reader is new on each call but the manager is the same, so a second call within a test
    // shows what a read does to the matrices and the option left by the first.
    CPindralMapXML map(&m_manager);
    return map.ReadMap(
        pindral_test::WriteTemp("mmatrix.xml", "<" + root + " Version=\"1.0\">" + body + "</" + root + ">").c_str());
  }

  CStravelSignalTypes m_types;
  const CNX_MatrixSignalTypes* m_previousTypes = nullptr;
  CNX_MatrixManager m_manager;
};

TEST_F(PindralMapXMLTest, AMapIsWrittenAsTheGoldenFile) {
  const std::string path = testenv::MakeTempDir("map") + "/mmatrix.xml";
  CPindralMapXML map(&m_manager);
  // An empty manager still gives a file. The later write goes to the same path, so it also shows
  // that earlier contents are replaced.
  ASSERT_EQ(map.WriteMap(path.c_str()), 0);
  EXPECT_TRUE(pindral_test::SameAsGolden(testenv::ReadFile(path), "map-empty.xml"));

  // Four inputs of which one is mapped (0x3005: Probel 5 on level 3), two
  // outputs; and a second matrix on Probel level 1.
  m_manager.AddMatrix(MakeMapMatrix(9, 4, "SDI", 10, 20, {0, 0x3005, 0, 0}, {0x0002, 0x1FFF}));
  // This matrix has one input and no outputs, so the golden file also covers an empty output list.
  m_manager.AddMatrix(MakeMapMatrix(2, 1, "AES", 0, 0, {0x0000}, {}));
  m_manager.SetMappingOption(7);
  ASSERT_EQ(map.WriteMap(path.c_str()), 0);
  EXPECT_TRUE(pindral_test::SameAsGolden(testenv::ReadFile(path), "map-two-matrices.xml"));

  // Read back: the same matrices, values, option and the signal types of
  // the type conversions.
  CNX_MatrixManager back;
  CPindralMapXML reader(&back);
  ASSERT_EQ(reader.ReadMap(path.c_str()), 0);
  ASSERT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.GetMappingOption(), 7);
  // A port word holds the Probel level in its top four bits and the Probel number in the lower
  // twelve. The unmapped inputs were 0 and the combiner level is 4, so they return as 4 * 0x1000 =
  // 0x4000, while 0x3005 has a level of its own and stays.
  EXPECT_EQ(InputsOf(back, 0), (std::vector<WORD>{0x4000, 0x3005, 0x4000, 0x4000}))
      << "an unmapped input comes back on the combiner level";
  // The same rule applies to a mapped port on level 0: 0x0002 becomes 0x4002. 0x1FFF is on level 1
  // and is unchanged.
  EXPECT_EQ(OutputsOf(back, 0), (std::vector<WORD>{0x4002, 0x1FFF}));
  const CNX_Matrix* pMatrix = back.GetMatrix(0);
  EXPECT_EQ(pMatrix->GetMatrixType(), 9);
  EXPECT_EQ(pMatrix->GetOutputMonitoringLevel(), 4);
  EXPECT_EQ(pMatrix->GetMatrixSize()->GetInputs(), 4);
  EXPECT_EQ(pMatrix->GetMatrixSize()->GetOutputs(), 2);
  std::vector<WORD> ports, boards;
  pMatrix->GetMatrixSize()->GetInputPortMap(ports, boards);
  // Reading fills the port map of the matrix size as well as that of the component, and the two
  // must agree.
  EXPECT_EQ(ports, InputsOf(back, 0));
  EXPECT_EQ(boards, (std::vector<WORD>{0, 0, 0, 0}));
  const CNX_Component* pComponent = pMatrix->GetComponent(0);
  EXPECT_EQ(pComponent->GetName(), "SDI");
  EXPECT_EQ(pComponent->GetColor(), 0x00FF8000u);
  EXPECT_EQ(pComponent->GetLevel(), 2);
  EXPECT_EQ(pComponent->GetFirstInput(), 10);
  EXPECT_EQ(pComponent->GetFirstOutput(), 20);
  // The signal type depends on both the matrix type and the direction: type 9 gives 46 for inputs
  // and 44 for outputs, and type 2 gives 22 for inputs.
  EXPECT_EQ(pComponent->GetInputSignalType(0), 46);
  EXPECT_EQ(pComponent->GetOutputSignalType(0), 44);
  EXPECT_EQ(back.GetMatrix(1)->GetComponent(0)->GetInputSignalType(0), 22);
}

// "TEMatrixID" counts matrices from 1 and, where present, decides the matrix; otherwise "MatrixID"
// does. Port numbers in the file include the matrix's offset, which is subtracted to find the
// slot. Entries that name no matrix or fall outside its ports are passed over without failing the
// read.
TEST_F(PindralMapXMLTest, InputsAndOutputsNameTheirMatrixAndStayWithinIt) {
  const std::string matrices =
      "<Matrices><Matrix Format=\"4\" InputOffset=\"0\" MaxInputs=\"3\" MaxOutputs=\"2\" Name=\"A\" "
      "OutputOffset=\"0\" ProbelLevel=\"0\"/><Matrix InputOffset=\"100\" MaxInputs=\"2\" MaxOutputs=\"1\" Name=\"B\" "
      "OutputOffset=\"5\" ProbelLevel=\"0\"/></Matrices>";
  // The matrices stand after the ports in this file, yet the ports find them, so the result
  // doesn't depend on the order of the parts.
  ASSERT_EQ(ReadText("<Inputs>"
                     "<Input Input=\"100\" TEMatrixID=\"2\" MatrixID=\"7\" ProbelID=\"5\" ProbelLevel=\"3\"/>"
                     "<Input Input=\"1\" MatrixID=\"1\" ProbelID=\"9\" ProbelLevel=\"0\"/>"
                     "<Input Input=\"99\" TEMatrixID=\"2\" ProbelID=\"1\" ProbelLevel=\"0\"/>"
                     "<Input Input=\"102\" TEMatrixID=\"2\" ProbelID=\"1\" ProbelLevel=\"0\"/>"
                     "<Input Input=\"0\" TEMatrixID=\"3\" ProbelID=\"1\" ProbelLevel=\"0\"/>"
                     "<Input Input=\"2\" TEMatrixID=\"1\" MatrixID=\"7\" ProbelID=\"x\" ProbelLevel=\"1\"/>"
                     "</Inputs><Outputs><Output Output=\"5\" TEMatrixID=\"2\" ProbelID=\"4094\" ProbelLevel=\"15\"/>"
                     "</Outputs>" +
                     matrices),
            0);
  ASSERT_EQ(m_manager.GetCount(), 2);
  // "Format" missing: multi-rate digital.
  EXPECT_EQ(m_manager.GetMatrix(1)->GetMatrixType(), 9);
  EXPECT_EQ(m_manager.GetMatrix(0)->GetComponent(0)->GetName(), "A");
  // Slot 0 keeps the unset value 0xFFFF, since the entry for input 0 names a third matrix that
  // doesn't exist. Slot 2 has the number "x", which counts as 0, on level 1: 1 * 4096 + 0 = 4096.
  EXPECT_EQ(InputsOf(m_manager, 0), (std::vector<WORD>{0xFFFF, 9, 4096}));
  // Input 100 less the offset 100 is slot 0, with 3 * 4096 + 5 = 12293. Inputs 99 and 102 lie just
  // before and just after the two slots.
  EXPECT_EQ(InputsOf(m_manager, 1), (std::vector<WORD>{12293, 0xFFFF}));
  // Output 5 less the offset 5 is slot 0, with 15 * 4096 + 4094 = 0xFFFE.
  EXPECT_EQ(OutputsOf(m_manager, 1), (std::vector<WORD>{0xFFFE}));
  // The option is the last input's "MatrixID".
  EXPECT_EQ(m_manager.GetMappingOption(), 7);
  // The option is set anew by each read: -1 when the last input lacks the attribute, 0 when there
  // are no inputs. The 7 from the first read doesn't survive.
  ASSERT_EQ(ReadText("<Inputs><Input Input=\"0\" TEMatrixID=\"1\" ProbelID=\"1\" ProbelLevel=\"0\"/></Inputs>"), 0);
  EXPECT_EQ(m_manager.GetMappingOption(), -1) << "the last input had no MatrixID";
  ASSERT_EQ(ReadText("<Inputs/>"), 0);
  EXPECT_EQ(m_manager.GetMappingOption(), 0);
  // Without "Matrices" the matrices stay and take the ports.
  ASSERT_EQ(m_manager.GetCount(), 2);
  ASSERT_EQ(ReadText("<Inputs><Input Input=\"0\" TEMatrixID=\"1\" ProbelID=\"8\" ProbelLevel=\"0\"/></Inputs>"), 0);
  EXPECT_EQ(InputsOf(m_manager, 0).at(0), 8);
}

// Too many matrices or ports are cut to the limit and the read still returns 0, so callers can't
// tell from the result that something was dropped.
TEST_F(PindralMapXMLTest, AMapBeyondTheLimitsStoresNothingBeyondThem) {
  std::string many = "<Matrices>";
  for (int i = 0; i < 150; ++i) many += "<Matrix Format=\"9\" MaxInputs=\"1\" MaxOutputs=\"1\" Name=\"M\"/>";
  many += "</Matrices>";
  ASSERT_EQ(ReadText(many), 0);
  EXPECT_EQ(m_manager.GetCount(), CNX_MatrixManager::kMaxMatrices);

  ASSERT_EQ(ReadText("<Matrices><Matrix Format=\"9\" InputOffset=\"0\" MaxInputs=\"100000\" OutputOffset=\"0\" "
                     "MaxOutputs=\"-4\" Name=\"A name of more than twenty-three characters\"/>"
                     "<Matrix Format=\"12\" MaxInputs=\"1\" MaxOutputs=\"1\"/></Matrices>"
                     "<Inputs><Input Input=\"8199\" TEMatrixID=\"1\" ProbelID=\"1\" ProbelLevel=\"0\"/>"
                     "<Input Input=\"8200\" TEMatrixID=\"1\" ProbelID=\"2\" ProbelLevel=\"0\"/></Inputs>"
                     "<Outputs><Output Output=\"0\" TEMatrixID=\"1\" ProbelID=\"2\" ProbelLevel=\"0\"/></Outputs>"),
            0);
  // The count of 1 also shows that "Matrices" replaces the full list of the read before.
  ASSERT_EQ(m_manager.GetCount(), 1) << "a format outside 0-11 makes no matrix";
  const CNX_Matrix* pMatrix = m_manager.GetMatrix(0);
  const CNX_Component* pComponent = pMatrix->GetComponent(0);
  EXPECT_EQ(pComponent->GetInputCount(), CNX_Component::kMaxPorts);
  // A negative count becomes 0, so the output entry below has no slot to go to.
  EXPECT_EQ(pComponent->GetOutputCount(), 0);
  EXPECT_EQ(pMatrix->GetMatrixSize()->GetInputs(), CNX_Component::kMaxPorts);
  EXPECT_EQ(pMatrix->GetMatrixSize()->GetOutputs(), 0);
  // The name is cut to its first 23 characters.
  EXPECT_EQ(pComponent->GetName(), "A name of more than twe");
  // 8199 is the last slot, so the entry for 8200 is dropped and asking for that port gives -1.
  EXPECT_EQ(pComponent->GetInputPort(8199), 1);
  EXPECT_EQ(pComponent->GetInputPort(8200), -1);
  EXPECT_TRUE(OutputsOf(m_manager, 0).empty());
}

// The codes differ by cause: -11 without a manager, even for a good file, and -8 for another root
// name. Names are case-sensitive, so "pindral" is refused before the matrix already in the manager
// is touched.
TEST_F(PindralMapXMLTest, WithoutAManagerOrTheRootNothingIsRead) {
  CPindralMapXML map;
  EXPECT_EQ(map.ReadMap(pindral_test::Golden("map-empty.xml").c_str()), -11);
  EXPECT_EQ(map.WriteMap((testenv::MakeTempDir("map") + "/m.xml").c_str()), -11);
  m_manager.AddMatrix(MakeMapMatrix(9, 0, "Kept", 0, 0, {1}, {1}));
  EXPECT_EQ(ReadText("<Matrices/>", "pindral"), -8);
  EXPECT_EQ(m_manager.GetCount(), 1);
  // Without installed signal types the components keep their own.
  SetMatrixSignalTypes(nullptr);
  ASSERT_EQ(ReadText("<Matrices><Matrix Format=\"9\" MaxInputs=\"1\" MaxOutputs=\"1\"/></Matrices>"), 0);
  // The expected value comes from a newly built component, so the test doesn't depend on what that
  // default is.
  EXPECT_EQ(m_manager.GetMatrix(0)->GetComponent(0)->GetInputSignalType(0), CNX_Component().GetInputSignalType(0));
}

}  // namespace
