// The Morvessa configuration documents: the driver and partition documents
// written and read back, hand-written documents of every section (missing,
// malformed and out-of-range items), the snapshot's modes and the update of
// a system file in place.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/devices/NX_OutOfRangeMatrix.h"
#include "editor/model/devices/NX_RouterRulesDatabase.h"
#include "editor/model/devices/NX_RulesDatabaseProvider.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSignalList.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixType.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/morvessa/NX_MorvessaXML.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "platform/testing/TestEnv.h"

namespace {

using Tables = CNX_AltrivonTables;

// A file that cannot be opened gives an empty string, so a search in it finds nothing. Binary mode
// keeps the bytes as they are, which the "not saved" comparison relies on.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// n values, the first given, the rest 0.
std::string List(int n, const std::string& head = "") {
  std::string text = head;
  // The head counts as the first value, so the loop then starts at 1: List(3, "7") gives 7,0,0.
  // Without a head it starts at 0 and the first zero gets no comma: List(3) gives 0,0,0.
  for (int i = head.empty() ? 0 : 1; i < n; ++i) text += (text.empty() ? "0" : ",0");
  return text;
}

// A matrix of a type and catalogue size.
CNX_Matrix* CatalogueMatrix(int nType, int nInputs, int nOutputs) {
  // The type is the program's own number, which differs from the one in the documents: type 4 is
  // written as MatrixType 2, and type 0 as MatrixType 1.
  CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(nType);
  // The physical and the logical size get the same code, so the matrix counts as fully stuffed: 16
  // by 16 is written with MaxSrc and StuffedSrc both 16.
  pMatrix->GetMatrixSize()->SetSizeCode(Tables::GetMatrixSizeCode(nInputs, nOutputs), 0, 0);
  pMatrix->GetMatrixSize()->SetLogicalSizeCode(Tables::GetMatrixSizeCode(nInputs, nOutputs), 0, 0);
  return pMatrix;
}

// One SG of a driver document.
std::string Group(int i, const std::string& chipSel, const std::string& parm = "RestoreSrc=4",
                  const std::string& alarmEn = "<AlarmEn qty=\"32\">" + List(32, "7") + "</AlarmEn>") {
  // The group number is put in front of the 2 in TimingMode, so group 0 carries 02, read as 2, and
  // group 1 carries 12. The timing mode found in a matrix therefore tells which group was applied
  // to it.
  const std::string n = std::to_string(i);
  return "<SG" + n + " MatrixType=\"2\"><CSX ChipSel=\"" + chipSel + "\" ChipSelLevel=\"1\"/><MTXParm>" + parm +
         "</MTXParm><TimeSync TimingMode=\"" + n + "2\" StdTiming=\"3\"/><Sync TakeDelay=\"9\">TakeMode=0</Sync>"
         "<IRQ en=\"1\"/>" + alarmEn + "<Standard qty=\"256\">" + List(256) + "</Standard><EQByPass qty=\"32\">" +
         List(32) + "</EQByPass><SlewRate qty=\"32\">" + List(32) + "</SlewRate><CableEQ qty=\"256\">" + List(256) +
         "</CableEQ></SG" + n + ">";
}

// The announced number is independent of the groups passed in, so a case can announce two and
// supply one.
std::string Driver(int n, const std::string& groups) {
  return "<DRV><Driver NumMatrices=\"" + std::to_string(n) + "\">FrameType=10" + groups + "</Driver></DRV>";
}

// One matrix of a partition section.
std::string Mtx(int i, const std::string& fields, int nComponents, const std::string& inner) {
  // The index appears both in the tag name and in Num, and the component count is given apart from
  // the content. Sections can thus skip a number, such as MTX0 followed by MTX2.
  return "<MTX" + std::to_string(i) + " Num=\"" + std::to_string(i) + "\" NumComp=\"" + std::to_string(nComponents) +
         "\">" + fields + inner + "</MTX" + std::to_string(i) + ">";
}

// MtxType 2 is read back as matrix type 4. The stuffed sizes equal the maximum sizes, and
// StartSlot is required: a matrix without it makes the reader give -8.
std::string Fields(int in, int out) {
  return "MtxType=2,MaxIn=" + std::to_string(in) + ",StuffedIn=" + std::to_string(in) + ",MaxOut=" +
         std::to_string(out) + ",StuffedOut=" + std::to_string(out) + ",StartSlot=0";
}

// The counts and the four lists are separate arguments, so a case can make them disagree, for
// example two inputs with only one signal type.
std::string Comp(int n, const std::string& text, int ins, const std::string& srcs, const std::string& inTypes,
                 int outs, const std::string& dsts, const std::string& outTypes) {
  return "<Comp CompNum=\"" + std::to_string(n) + "\">" + text + "<Ins DataFormat=\"List\" NumIns=\"" +
         std::to_string(ins) + "\"><StartPhysicalSrc>" + srcs + "</StartPhysicalSrc><SigType>" + inTypes +
         "</SigType></Ins><Outs DataFormat=\"List\" NumOuts=\"" + std::to_string(outs) +
         "\"><StartPhysicalDest>" + dsts + "</StartPhysicalDest><SigType>" + outTypes + "</SigType></Outs></Comp>";
}

// The partition reader insists on this element; a document without it is refused with -8 even when
// its ADV part is complete.
std::string Lm() { return "<LM LastMode=\"2\">start_level=0,start_src=0,start_dest=0</LM>"; }

// A FrameInfo section; the pieces can be replaced.
struct FrameInfo {
  // The ID has to equal the frame's own, which the fixture sets to 5; any other is refused with
  // -8. Type 11 reads as control style 2 and type 10 as style 0.
  std::string device = "<Device ID=\"5\" Category=\"1\" Type=\"11\"/>";
  std::string versions = "<Versions SW=\"2.17\" BootLoader=\"1.0\" FPGA=\"3.4\"/>";
  // The two MAC addresses are spelled differently on purpose of coverage, one with dashes and one
  // without; the active one is expected back without dashes.
  std::string network =
      "<Network><Active IP=\"10.1.2.3\" GateWay=\"10.1.2.1\" Netmask=\"255.255.0.0\" MAC=\"00-11-22-AA-BB-CC\"/>"
      "<Stored IP=\"192.168.0.9\" GateWay=\"192.168.0.1\" Netmask=\"255.255.255.0\" MAC=\"001122AABBCD\"/></Network>";
  // These three end up in one word: Bottom in bits 16 to 23, Top in bits 8 to 15 and Middle in the
  // lowest byte. The values 1, 2 and 4 give 0x040102.
  std::string dip = "<DipSwitch Top=\"1\" Middle=\"2\" Bottom=\"4\"/>";
  // Card() is declared further down, which is allowed because member initialisers are compiled as
  // if the class were already complete.
  std::string hardware = "<Hardware NumSlots=\"1\">" + Card(0) + "</Hardware>";

  // The version is passed as a whole attribute with its leading space, so an empty string removes
  // the attribute instead of leaving an empty value.
  static std::string Card(int i, const std::string& version = " Version=\"1.2\"",
                          const std::string& back = "Undetermined", const std::string& type = "11") {
    const std::string n = std::to_string(i);
    // The card is assigned to the matrix of its own index, so the first alarm value, 9, of card 0
    // is what matrix 0 receives in snapshot mode 1.
    return "<Card" + n + " MatrixAssignedToSlot=\"" + n + "\" CardClass=\"1\" CardType=\"" + type + "\"" + version +
           " BackPanelDesc=\"" + back + "\" NumDC=\"1\"><DC0 DaughterCardType=\"3\" ShortDesc=\"EQ\"/>"
           "<AlarmAv qty=\"32\">" + List(32, "9") + "</AlarmAv></Card" + n + ">";
  }
  std::string Text() const {
    return "<FrameInfo><General>" + device + versions +
           "<ProgramMode Type=\"2\"/><StartingDimensions Lev=\"1\" Src=\"16\" Dest=\"32\"/></General>" + network +
           dip + hardware + "</FrameInfo>";
  }
};

// A System section; the pieces can be replaced.
struct System {
  // VXYSocketPort 4000 differs from the 52112 a new control card holds, so the port afterwards
  // shows whether this element was taken.
  std::string parms =
      "<Struct_Parms><Port>NumTelnetPorts=4,TelnetSocketPort=23,NumVXYPorts=2,VXYSocketPort=4000</Port></Struct_Parms>";
  std::string driver = "<DriverFileName>devfs:/hw2.xml</DriverFileName>";
  std::string partition = "<MatrixPartFileName>devfs:/mp2.xml</MatrixPartFileName>";
  std::string tieLine = "<TieLineFileName>devfs:/tieline.txt</TieLineFileName>";
  std::string adv = "<SysFile1>devfs:/adv2.xml</SysFile1>";
  // SNTP holds the server address and the timeout in one text, separated by a comma. A new card
  // has a timeout of 5000, so 300 afterwards means that this was read.
  std::string rest = "<TIMEZONE>-60</TIMEZONE><SNTP>10.0.0.1,300</SNTP>";
  std::string Text() const { return "<System>" + parms + driver + partition + tieLine + adv + rest + "</System>"; }
};

// Rules that allow matrix type 4 the signal codes 2 and 5.
class TypeFourRules : public CNX_RulesDatabaseProvider {
 public:
  // Each call builds a new database and returns it as a plain pointer; the provider keeps no
  // reference to it.
  CNX_RouterRulesDatabase* LoadRulesDatabase(int /*nFirmwareVersion*/) override {
    auto* pRules = new CNX_RouterRulesDatabase;
    auto* pType = new CNX_AltrivonAllowedMatrixType;
    // Type 4 is what MtxType 2 in a partition document becomes, so these rules apply to the
    // matrices built with Fields().
    pType->SetTypeID(4);
    pType->GetSignalList()->AddSignal(2);
    pType->GetSignalList()->AddSignal(5);
    pRules->AddEntry(pType);
    return pRules;
  }
};

class MorvessaXMLTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, so the context exists before the scope
  // that installs it, and the frame, declared last, is built with the context in place.
  MorvessaXMLTest() : m_scope(m_context) {
    m_dir = testenv::MakeTempDir("morvessaxml");
    // FrameInfo names device 5, and a snapshot for another ID would be refused.
    m_frame.SetFrameID(5);
  }

  // Wraps the body in the root element and returns the path for the reader. The default root is
  // the one the readers accept; any other makes them give -8.
  std::string Write(const std::string& name, const std::string& body, const std::string& root = "Norvex_CFG") {
    const std::string path = m_dir + "/" + name;
    std::ofstream(path, std::ios::binary) << "<" << root << ">" << body << "</" << root << ">";
    return path;
  }
  CNX_ControlCard& Card() { return *m_frame.GetControlCardManager()->GetControlCard(0); }
  // The frame keeps two matrix lists. An ADV section replaces the configured one and a SIMPL
  // section the detected one; ReadDriverFile picks with its mode, 2 for configured and 1 for
  // detected.
  CNX_MatrixManager& Configured() { return *m_frame.GetMatrixManager(); }
  CNX_MatrixManager& Detected() { return *m_frame.GetDetectedMatrixManager(); }
  // Only the first of the four timing values is returned, the timing mode. A matrix no group was
  // applied to gives 0.
  int Timing(const CNX_Matrix* pMatrix) {
    int a = 0, b = 0, c = 0, d = 0;
    pMatrix->GetTimingRecord(a, b, c, d);
    return a;
  }

  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope;
  std::string m_dir;
  CNX_MorvessaRouter m_frame;
};

// ---- driver document

TEST_F(MorvessaXMLTest, DriverDocumentOfTwoMatrices) {
  // Control style 2 is what turns into FrameType=11 in the document.
  m_frame.SetControlStyle(2);
  CNX_Matrix* pFirst = CatalogueMatrix(4, 16, 16);
  pFirst->SetAlarmEnableByte(0, 3);
  Configured().AddMatrix(pFirst);
  Configured().AddMatrix(CatalogueMatrix(0, 32, 32));
  // The four values are chip select, its level, interrupt and restore source. The two -1 are
  // written out as they stand in CSX, and the 7 appears as RestoreSrc=7.
  pFirst->SetSlotRecord(-1, -1, 1, 7);
  CNX_MorvessaXML xml(&m_frame);
  const std::string path = m_dir + "/hw.xml";
  ASSERT_EQ(xml.WriteDriverFile(path.c_str()), 0);
  const std::string text = ReadText(path);
  EXPECT_NE(text.find("<Driver NumMatrices=\"2\">"), std::string::npos) << text;
  EXPECT_NE(text.find("FrameType=11"), std::string::npos);
  EXPECT_NE(text.find("<SG0 MatrixType=\"2\">"), std::string::npos);
  EXPECT_NE(text.find("<SG1 MatrixType=\"1\">"), std::string::npos);
  // The groups end with the number announced, so two matrices give SG0 and SG1 and nothing after
  // them.
  EXPECT_EQ(text.find("<SG2"), std::string::npos);
  EXPECT_NE(text.find("<CSX ChipSel=\"-1\" ChipSelLevel=\"-1\" />"), std::string::npos);
  EXPECT_NE(text.find("<MTXParm>MaxDest=16,MaxSrc=16,StuffedDest=16,StuffedSrc=16,RestoreSrc=7</MTXParm>"),
            std::string::npos);
  EXPECT_NE(text.find("<Sync TakeDelay=\"0\">TakeMode=1</Sync>"), std::string::npos);
  // Only byte 0 was set, but the whole table of 32 is written: 3 followed by 31 zeros.
  EXPECT_NE(text.find("<AlarmEn qty=\"32\">" + List(32, "3") + "</AlarmEn>"), std::string::npos);
  EXPECT_NE(text.find("<Standard qty=\"256\">" + List(256) + "</Standard>"), std::string::npos);
}

TEST_F(MorvessaXMLTest, DriverDocumentReadsBackIntoTheMatricesItCameFrom) {
  // A chip select never set is written -1 and names the matrix at its own
  // position when read back.
  for (int i = 0; i < 2; ++i) {
    CNX_Matrix* pMatrix = CatalogueMatrix(4, 16, 16);
    Configured().AddMatrix(pMatrix);
    pMatrix->SetSlotRecord(-1, -1, 0, -1);
    // The values depend on i, so a mix-up of the two matrices would show after reading back.
    pMatrix->SetTimingRecord(10 + i, 2, 3, 0);
    pMatrix->SetOutputReclockerRate(200, 40 + i);
    // 255 is the last entry of a table of 256, so the round trip is checked up to the end of the
    // table.
    pMatrix->SetInputCableEQ(255, 1);
  }
  const std::string path = m_dir + "/hw.xml";
  ASSERT_EQ(CNX_MorvessaXML(&m_frame).WriteDriverFile(path.c_str()), 0);
  CNX_MorvessaRouter copy;
  // The driver document only fills matrices that are already there and creates none, so the copy
  // needs two before the read.
  for (int i = 0; i < 2; ++i) copy.GetMatrixManager()->AddMatrix(CatalogueMatrix(4, 16, 16));
  CNX_MorvessaXML xml(&copy);
  ASSERT_EQ(xml.ReadDriverFile(path.c_str(), 2), 0);
  for (int i = 0; i < 2; ++i) {
    const CNX_Matrix* pMatrix = copy.GetMatrixManager()->GetMatrix(i);
    EXPECT_EQ(Timing(pMatrix), 10 + i);
    EXPECT_EQ(pMatrix->GetOutputReclockerRate(200), 40 + i);
    EXPECT_EQ(pMatrix->GetInputCableEQ(255), 1);
    int cs = 0, csl = 0, irq = 0, restore = 0;
    pMatrix->GetSlotRecord(cs, csl, irq, restore);
    // The chip select stays unset: the position used to find the matrix is not stored in it.
    EXPECT_EQ(cs, -1);
  }
  // Mode 1 fills the detected matrices, which this frame has none of.
  EXPECT_EQ(xml.ReadDriverFile(path.c_str(), 1), -11);
}

TEST_F(MorvessaXMLTest, DriverDocumentCases) {
  // Both lists hold forty values for a table of 32. With qty 40 the surplus is ignored and the
  // read succeeds; with qty 32 the count does not match the list, so the result is -8 although the
  // table has been filled.
  const std::string forty = "<AlarmEn qty=\"40\">" + List(40, "5") + "</AlarmEn>";
  const std::string fortyAs32 = "<AlarmEn qty=\"32\">" + List(40, "5") + "</AlarmEn>";
  // A result of -8 stands for a document that is incomplete or malformed, -11 for a group or mode
  // without a matrix to go to. A failing read keeps the groups applied before the failure: with
  // SG1 missing, matrix 0 still has timing mode 2 and alarm byte 7.
  struct Case {
    const char* what;
    std::string body;
    int nMatrices;
    int result;
    int timing0, timing1;  // timing mode of matrices 0 and 1 afterwards
    int alarm0;            // alarm-enable byte 0 of matrix 0
  } cases[] = {
      {"two groups naming one chip select: the second wins", Driver(2, Group(0, "0") + Group(1, "0")), 2, 0, 12, 0,
       7},
      {"forty values, qty 40", Driver(1, Group(0, "0", "RestoreSrc=4", forty)), 1, 0, 2, 0, 5},
      {"forty values, qty 32: the tables filled, then -8", Driver(1, Group(0, "0", "RestoreSrc=4", fortyAs32)), 1,
       -8, 2, 0, 5},
      {"no restore source: nothing of the group applied", Driver(2, Group(0, "0") + Group(1, "1", "TakeMode=1")), 2,
       -8, 2, 0, 7},
      {"a chip select without a matrix", Driver(1, Group(0, "3")), 2, -11, 0, 0, 0},
      {"a missing group", Driver(2, Group(0, "0")), 2, -8, 2, 0, 7},
      {"no NumMatrices", "<DRV><Driver>" + Group(0, "0") + "</Driver></DRV>", 1, -8, 0, 0, 0},
      {"no matrices configured", Driver(1, Group(0, "0")), 0, -11, 0, 0, 0},
      {"no Driver", "<DRV/>", 1, -8, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The frame is shared by all cases, so the matrices are made anew; values from an earlier case
    // would otherwise pass for ones just read.
    Configured().RemoveAll();
    for (int i = 0; i < c.nMatrices; ++i) Configured().AddMatrix(CatalogueMatrix(4, 16, 16));
    CNX_MorvessaXML xml(&m_frame);
    EXPECT_EQ(xml.ReadDriverFile(Write("hw.xml", c.body).c_str(), 2), c.result);
    // With no matrix configured, GetMatrix(0) has nothing to return for the checks below.
    if (c.nMatrices == 0) continue;
    EXPECT_EQ(Timing(Configured().GetMatrix(0)), c.timing0);
    EXPECT_EQ(Configured().GetMatrix(0)->GetAlarmEnableByte(0), c.alarm0);
    // Every alarm list used here has only its first value set, so the last byte stays 0 even where
    // forty values were given.
    EXPECT_EQ(Configured().GetMatrix(0)->GetAlarmEnableByte(31), 0);
    if (c.nMatrices > 1) {
      EXPECT_EQ(Timing(Configured().GetMatrix(1)), c.timing1);
    }
  }
}

// ---- partition document

TEST_F(MorvessaXMLTest, PartitionDocumentReadsBackWhatWasWritten) {
  m_frame.SetFrameName("Studio A");
  CNX_Matrix* pMatrix = CatalogueMatrix(4, 16, 16);
  pMatrix->SetFirstSlot(1);
  pMatrix->SetPartitionType(1, false);
  auto* pComponent = new CNX_Component;
  // The comma is deliberate: fields in the component text are separated by commas, so the name is
  // cut when it is read back.
  pComponent->SetName("Cam,1");
  pComponent->SetLevel(2);
  pComponent->SetColor(0x00FF00);
  // Above the highest offset a component keeps. It comes back as 8190, while the poll result row
  // records the original 9000.
  pComponent->SetFirstInput(9000);
  pComponent->SetFirstOutput(4);
  pComponent->SetInputCount(3);
  pComponent->SetOutputCount(2);
  // Descending ports, 7, 6 and 5, show that the list is written port by port and not as a start
  // and a count.
  for (int i = 0; i < 3; ++i) pComponent->SetInputPort(i, 7 - i);
  pComponent->SetOutputPort(1, 12);
  pComponent->SetSignalType(4);
  // Output 1 now differs from output 0. The read gives both the type of output 0, so this 9 is
  // lost.
  pComponent->SetOutputSignalType(1, 9);
  pMatrix->GetComponentManager()->AddComponent(pComponent);
  Configured().AddMatrix(pMatrix);
  const std::string path = m_dir + "/adv.xml";
  ASSERT_EQ(CNX_MorvessaXML(&m_frame).WriteAdvancePartitionFile(path.c_str()), 0);
  const std::string text = ReadText(path);
  EXPECT_NE(text.find("<ADV NumMtx=\"1\">"), std::string::npos) << text;
  EXPECT_NE(text.find("Studio A"), std::string::npos);
  EXPECT_NE(text.find("<StartPhysicalSrc>7,6,5</StartPhysicalSrc>"), std::string::npos);

  CNX_MorvessaRouter copy;
  // The row's frame ID is taken from the frame that reads, so the copy needs the same 5 that is
  // expected below.
  copy.SetFrameID(5);
  // Declared before the reader, which is handed its address, so the rows outlive it.
  CNX_MorvessaXML::PollResults rows;
  CNX_MorvessaXML xml(&copy);
  xml.SetPollResults(&rows);
  ASSERT_EQ(xml.ReadPartitionFile(path.c_str()), 0);
  EXPECT_EQ(std::string(copy.GetStoredFrameName()), "Studio A");
  ASSERT_EQ(copy.GetMatrixManager()->GetCount(), 1);
  const CNX_Matrix& m = *copy.GetMatrixManager()->GetMatrix(0);
  EXPECT_EQ(m.GetMatrixType(), 4);
  EXPECT_EQ(m.GetMatrixSize()->GetSizeCode(), Tables::GetMatrixSizeCode(16, 16));
  EXPECT_EQ(m.GetFirstSlot(), 1);
  EXPECT_EQ(m.GetPartitionType(), 1);
  EXPECT_EQ(m.GetAllowedSignalCount(), 0) << "no rules installed";
  ASSERT_EQ(m.GetComponentCount(), 1);
  const CNX_Component& c = *m.GetComponent(0);
  EXPECT_EQ(std::string(c.GetName()), "Cam") << "the name stops at its comma";
  EXPECT_EQ(c.GetLevel(), 2);
  EXPECT_EQ(c.GetColor(), 0x00FF00u);
  EXPECT_EQ(c.GetFirstInput(), 8190);
  EXPECT_EQ(c.GetFirstOutput(), 4);
  EXPECT_EQ(c.GetInputCount(), 3);
  EXPECT_EQ(c.GetInputPort(2), 5);
  EXPECT_EQ(c.GetOutputPort(1), 12);
  // Outputs of mixed types come back as output 0's type.
  EXPECT_EQ(c.GetOutputSignalType(1), 4);
  EXPECT_EQ(c.GetSignalType(), 4);
  // One row, because only the first input lies out of range; the first output, 4, does not add
  // another.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->m_nFrameID, 5);
  EXPECT_EQ(rows[0]->m_nDeviceType, 0x41);
  EXPECT_EQ(rows[0]->m_nSourceOffset, 9000);
  EXPECT_EQ(rows[0]->m_nExtra, 2);
}

TEST_F(MorvessaXMLTest, PartitionDocumentCases) {
  const std::string fields = "Color=1,CompNameSmall=V,CompName=V,AssiLev=0,AssiSrcOff=0,AssiDestOff=0";
  const std::string comp = Comp(0, fields, 2, "0,1", "4,4", 1, "0", "4");
  const std::string om = "<OM Present=\"0\">OMStatus=0</OM>";
  std::string huge;
  // 8201 zeros are one more than the tables hold. The list is used once with NumIns 8201, where
  // the count is too large, and once with NumIns 8200, where the list is longer than its count.
  for (int i = 0; i < 8201; ++i) huge += i ? ",0" : "0";
  // LM and an ADV of one 16 x 16 matrix with this content.
  auto adv = [&](const std::string& inner, int nComponents = 1) {
    // The F is the frame name that the ADV section needs as text; without it the document is
    // refused.
    return Lm() + "<ADV NumMtx=\"1\">F" + Mtx(0, Fields(16, 16), nComponents, inner) + "</ADV>";
  };
  // The partition type depends on the section when the document names none: two components under
  // SIMPL give the type of device code 2, the same two under ADV that of device code 0. A missing
  // MTX1 or a matrix of one by one is passed over with result 0, whereas a malformed component
  // gives -8.
  struct Case {
    const char* what;
    std::string body;
    int result;
    int configured, detected;  // counts afterwards (-1: as before, one each)
    int partition;             // partition type of the first matrix read (-1: none)
  } cases[] = {
      {"neither SIMPL nor ADV", Lm(), -8, -1, -1, -1},
      {"no LM", adv(om + comp).substr(Lm().size()), -8, -1, -1, -1},
      {"ADV of three with MTX1 missing",
       Lm() + "<ADV NumMtx=\"3\">F" + Mtx(0, Fields(16, 16), 1, om + comp) + Mtx(2, Fields(16, 16), 1, om + comp) +
           "</ADV>",
       0, 2, -1, Tables::PartitionTypeFromDeviceCode(0)},
      {"a matrix of one by one is skipped",
       Lm() + "<ADV NumMtx=\"1\">F" + Mtx(0, Fields(1, 1), 1, om + comp) + "</ADV>", 0, 0, -1, -1},
      {"SIMPL of two components without Partition",
       Lm() + "<SIMPL NumMtx=\"1\">" + Mtx(0, Fields(16, 16), 2, om + comp + comp) + "</SIMPL>", 0, -1, 1,
       Tables::PartitionTypeFromDeviceCode(2)},
      {"the same under ADV", adv(om + comp + comp, 2), 0, 1, -1, Tables::PartitionTypeFromDeviceCode(0)},
      {"a matrix without OM gives all its components", adv(comp + comp, 2), 0, 1, -1,
       Tables::PartitionTypeFromDeviceCode(0)},
      {"a SigType list one short", adv(om + Comp(0, fields, 2, "0,1", "4", 1, "0", "4")), -8, -1, -1, -1},
      {"NumIns above the tables", adv(om + Comp(0, fields, 8201, huge, huge, 1, "0", "4")), -8, -1, -1, -1},
      {"a list longer than the tables", adv(om + Comp(0, fields, 8200, huge, huge, 1, "0", "4")), -8, -1, -1, -1},
      {"a component without its fields", adv(om + Comp(0, "Color=1,AssiLev=0", 1, "0", "4", 1, "0", "4")), -8, -1,
       -1, -1},
      {"a matrix without StartSlot",
       Lm() + "<ADV NumMtx=\"1\">F" + Mtx(0, "MtxType=2,MaxIn=16,MaxOut=16,StuffedIn=16,StuffedOut=16", 1, om + comp) +
           "</ADV>",
       -8, -1, -1, -1},
      {"ADV without its name", Lm() + "<ADV NumMtx=\"1\">" + Mtx(0, Fields(16, 16), 1, om + comp) + "</ADV>", -8, -1,
       -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Configured().RemoveAll();
    Detected().RemoveAll();
    // One matrix of type 6 in each list serves as a marker. Matrices read from the documents are
    // type 4, so a list still showing type 6 was left alone.
    Configured().AddMatrix(CatalogueMatrix(6, 32, 32));
    Detected().AddMatrix(CatalogueMatrix(6, 32, 32));
    CNX_MorvessaXML xml(&m_frame);
    EXPECT_EQ(xml.ReadPartitionFile(Write("adv.xml", "<MP>" + c.body + "</MP>").c_str()), c.result);
    // -1 means that the list must keep its single marker matrix.
    const int configured = c.configured < 0 ? 1 : c.configured, detected = c.detected < 0 ? 1 : c.detected;
    ASSERT_EQ(Configured().GetCount(), configured);
    ASSERT_EQ(Detected().GetCount(), detected);
    // The count alone would not do here: a list replaced by one new matrix has one entry as well,
    // so the type is checked too.
    if (c.configured < 0) {
      EXPECT_EQ(Configured().GetMatrix(0)->GetMatrixType(), 6) << "configured list replaced";
    }
    if (c.detected < 0) {
      EXPECT_EQ(Detected().GetMatrix(0)->GetMatrixType(), 6) << "detected list replaced";
    }
    if (c.partition >= 0) {
      // A case reads into one list only, so a configured count above 0 means the matrix came from
      // ADV, and otherwise it came from SIMPL.
      const CNX_Matrix* pRead = c.configured > 0 ? Configured().GetMatrix(0) : Detected().GetMatrix(0);
      EXPECT_EQ(pRead->GetMatrixType(), 4);
      EXPECT_EQ(pRead->GetPartitionType(), c.partition);
      EXPECT_EQ(pRead->GetComponent(0)->GetInputCount(), 2);
    }
  }
}

TEST_F(MorvessaXMLTest, OutOfRangeComponentsAreReportedAndTheRulesGiveTheSignalTypes) {
  TypeFourRules rules;
  // The provider is global and the rules object lives on this stack, so the previous provider is
  // remembered and put back as soon as the read is done.
  CNX_RulesDatabaseProvider* pPrevious = SetRulesDatabaseProvider(&rules);
  const std::string body =
      Lm() + "<ADV NumMtx=\"1\">F" +
      Mtx(0, Fields(16, 16), 1,
          "<OM Present=\"1\"/>" + Comp(3, "Color=1,CompNameSmall=V,AssiLev=9,AssiSrcOff=9000,AssiDestOff=8190", 1, "0",
                                       "4", 1, "0", "4")) +
      "</ADV>";
  // Outside the block below, so the rows are still there once the reader is gone.
  CNX_MorvessaXML::PollResults rows;
  {
    CNX_MorvessaXML xml(&m_frame);
    xml.SetPollResults(&rows);
    EXPECT_EQ(xml.ReadPartitionFile(Write("adv.xml", "<MP>" + body + "</MP>").c_str()), 0);
  }
  // Put back before the first ASSERT, which could leave the function and keep a pointer to rules
  // installed after its end.
  SetRulesDatabaseProvider(pPrevious);
  ASSERT_EQ(Configured().GetCount(), 1);
  const CNX_Matrix& m = *Configured().GetMatrix(0);
  // The allowed signals come from the rules and not from the document, which only mentions signal
  // type 4.
  ASSERT_EQ(m.GetAllowedSignalCount(), 2);
  EXPECT_EQ(m.GetAllowedSignal(1), 5);
  // 9000 is brought down to 8190, and the 8190 given for the destination stays as it is.
  EXPECT_EQ(m.GetComponent(0)->GetFirstInput(), 8190);
  EXPECT_EQ(m.GetComponent(0)->GetFirstOutput(), 8190);
  // The level is reported as well, but unlike the source offset it is kept unchanged in the
  // component.
  EXPECT_EQ(m.GetComponent(0)->GetLevel(), 9);
  ASSERT_EQ(rows.size(), 1u);
  const CNX_OutOfRangeMatrix& row = *rows[0];
  EXPECT_EQ(row.m_nMatrixID, 0);
  // This is the CompNum of the document, 3, and not the component's position in the matrix, which
  // is 0.
  EXPECT_EQ(row.m_nComponentID, 3);
  EXPECT_EQ(row.m_nLevel, 9);
  EXPECT_EQ(row.m_nSourceOffset, 9000);
  EXPECT_EQ(row.m_nDestinationOffset, 8190);
  EXPECT_EQ(row.m_nExtra, 2);
}

// ---- frame information

TEST_F(MorvessaXMLTest, FrameInformationOfAWholeSnapshot) {
  // Bit 23 is set beforehand and does not occur in the snapshot. If the read merged its values
  // into the old word, the result would be 0x840102 and not 0x040102.
  Card().SetDipSwitchSettings(0x800000);
  CNX_MorvessaXML xml(&m_frame);
  const std::string path = Write("snapshot.xml", FrameInfo().Text());
  ASSERT_EQ(xml.ReadSnapshot(path.c_str(), 0), 0);
  EXPECT_EQ(m_frame.GetControlStyle(), 2);
  EXPECT_EQ(Card().GetFirmwareMajor(), 2);
  EXPECT_EQ(Card().GetFirmwareMinor(), 17);
  // A version is packed with the major number in the high byte and the minor in the low one, so
  // 3.4 becomes 0x0304.
  EXPECT_EQ(Card().GetFPGAVersion(), 0x0304);
  EXPECT_EQ(Card().GetProgramMode(), 2);
  EXPECT_EQ(m_frame.GetFirstSource(), 16);
  EXPECT_EQ(m_frame.GetFirstDest(), 32);
  BYTE ip[4];
  // TRUE asks for the active address, FALSE for the stored one; the snapshot gives them different
  // networks so that a swap would show.
  Card().GetIPAddressBytes(ip, TRUE);
  EXPECT_EQ(ip[0], 10);
  EXPECT_EQ(ip[3], 3);
  Card().GetIPAddressBytes(ip, FALSE);
  EXPECT_EQ(ip[0], 192);
  EXPECT_EQ(std::string(Card().GetMACAddress(TRUE)), "001122AABBCC");
  // Rebuilt from the three values: the switch the frame no longer reports
  // is gone, and a second read gives the same word.
  EXPECT_EQ(Card().GetDipSwitchSettings(), 0x040102u);
  ASSERT_EQ(xml.ReadSnapshot(path.c_str(), 0), 0);
  EXPECT_EQ(Card().GetDipSwitchSettings(), 0x040102u);
  EXPECT_TRUE(Card().IsPresent());
  EXPECT_TRUE(Card().IsActive());
  ASSERT_EQ(m_frame.GetCardManager()->GetCardCount(), 1);
  const CNX_AltrivonMatrixCard& card = *m_frame.GetCardManager()->GetCard(0);
  EXPECT_EQ(card.GetCardClass(), 1);
  // The document's CardType 11 is stored as card type 2, so the two numberings must not be mixed.
  EXPECT_EQ(card.GetCardType(), 2);
  EXPECT_EQ(card.GetVersion(), 0x0102);
  // The snapshot says Undetermined, so this text is not copied from the document but worked out
  // from the card.
  EXPECT_EQ(std::string(card.GetBackPanelDescr()), "Video Coaxial Bypass Interface");
  EXPECT_EQ(card.GetDaughterCardFlags(0), 4) << "type 3 on a coaxial-bypass card";
  EXPECT_EQ(std::string(card.GetDaughterCardDescr(0)), "EQ");
}

TEST_F(MorvessaXMLTest, FrameInformationCases) {
  // How far a failing read got shows in what it leaves. A foreign ID changes neither style nor
  // cards; a malformed address or a missing BootLoader comes after the style was set to 2, but the
  // three old cards remain; a card without a version leaves the list replaced by that one card.
  struct Case {
    const char* what;
    FrameInfo info;
    int result;
    int cards;       // cards afterwards
    int style;       // control style afterwards
    bool present;    // control card 0
    int slot0;       // slot of the first card afterwards
  };
  // Takes a copy of the complete section and lets the case alter one piece, so each case differs
  // from a valid document in that piece alone.
  auto with = [](auto change) {
    FrameInfo info;
    change(info);
    return info;
  };
  const Case cases[] = {
      {"another device ID", with([](FrameInfo& i) { i.device = "<Device ID=\"6\" Category=\"1\" Type=\"11\"/>"; }),
       -8, 3, 0, false, -1},
      {"type 10", with([](FrameInfo& i) { i.device = "<Device ID=\"5\" Category=\"1\" Type=\"10\"/>"; }), 0, 1, 0,
       true, 0},
      {"Card0 and Card2 of three slots",
       with([](FrameInfo& i) { i.hardware = "<Hardware NumSlots=\"3\">" + FrameInfo::Card(0) + FrameInfo::Card(2) +
                                            "</Hardware>"; }),
       0, 2, 2, true, 0},
      {"a card without its version ends the read",
       with([](FrameInfo& i) {
         i.hardware = "<Hardware NumSlots=\"2\">" + FrameInfo::Card(0, "") + FrameInfo::Card(1) + "</Hardware>";
       }),
       -8, 1, 2, false, 0},
      {"a malformed address", with([](FrameInfo& i) { i.network = "<Network><Active IP=\"10.1.2\"/></Network>"; }), -8,
       3, 2, false, -1},
      {"no BootLoader", with([](FrameInfo& i) { i.versions = "<Versions SW=\"2.17\" FPGA=\"3.4\"/>"; }), -8, 3, 2,
       false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from style 0, three blank cards and a control card marked present and
    // active, so that whatever the read changes can be told from what it leaves.
    m_frame.SetControlStyle(0);
    m_frame.GetCardManager()->RemoveAllCards();
    for (int i = 0; i < 3; ++i) m_frame.GetCardManager()->AddCard(new CNX_AltrivonMatrixCard);
    Card().SetPresent(1);
    Card().SetActive(1);
    CNX_MorvessaXML xml(&m_frame);
    EXPECT_EQ(xml.ReadSnapshot(Write("snapshot.xml", c.info.Text()).c_str(), 0), c.result);
    EXPECT_EQ(m_frame.GetCardManager()->GetCardCount(), c.cards);
    EXPECT_EQ(m_frame.GetControlStyle(), c.style);
    // The control card counts as present only after a complete read: the failing cases all find
    // the flags cleared although they were set above.
    EXPECT_EQ(Card().IsPresent() != 0, c.present);
    EXPECT_EQ(Card().IsActive() != 0, c.present);
    // A half-filled card keeps what came before its version.
    EXPECT_EQ(m_frame.GetCardManager()->GetCard(0)->GetSlot(), c.slot0);
  }
}

// ---- system section

TEST_F(MorvessaXMLTest, SystemSectionCases) {
  auto with = [](auto change) {
    System s;
    change(s);
    return s;
  };
  // A file name of 300 characters is cut to 255 and the read still succeeds.
  const std::string cut(255, 'x');
  // Where a read fails, the later columns show the values of a new card: devfs:/hw.xml,
  // devfs:/mp.xml, an empty tie-line name, port 52112 and timeout 5000. NONE is an error for the
  // driver file but is taken as a plain name for the tie-line file, and Struct_Parms may be absent
  // altogether but not incomplete.
  struct Case {
    const char* what;
    System system;
    int result;
    std::string hardware, partition, tieLine;  // file names afterwards
    int vxyPort, timeout;
  } cases[] = {
      {"all there", System(), 0, "devfs:/hw2.xml", "devfs:/mp2.xml", "devfs:/tieline.txt", 4000, 300},
      {"DriverFileName NONE", with([](System& s) { s.driver = "<DriverFileName>NONE</DriverFileName>"; }), -8,
       "devfs:/hw.xml", "devfs:/mp.xml", "", 4000, 5000},
      {"TieLineFileName NONE", with([](System& s) { s.tieLine = "<TieLineFileName>NONE</TieLineFileName>"; }), 0,
       "devfs:/hw2.xml", "devfs:/mp2.xml", "NONE", 4000, 300},
      {"no timeout", with([](System& s) { s.rest = "<TIMEZONE>-60</TIMEZONE><SNTP>10.0.0.1</SNTP>"; }), -8,
       "devfs:/hw2.xml", "devfs:/mp2.xml", "devfs:/tieline.txt", 4000, 5000},
      {"no Struct_Parms", with([](System& s) { s.parms = ""; }), 0, "devfs:/hw2.xml", "devfs:/mp2.xml",
       "devfs:/tieline.txt", 52112, 300},
      {"Port without VXYSocketPort",
       with([](System& s) {
         s.parms = "<Struct_Parms><Port>NumTelnetPorts=4,TelnetSocketPort=23,NumVXYPorts=2</Port></Struct_Parms>";
       }),
       -8, "devfs:/hw2.xml", "devfs:/mp.xml", "", 52112, 5000},
      {"an empty Port", with([](System& s) { s.parms = "<Struct_Parms><Port/></Struct_Parms>"; }), -8, "devfs:/hw.xml",
       "devfs:/mp.xml", "", 52112, 5000},
      {"a long file name is cut",
       with([](System& s) { s.driver = "<DriverFileName>" + std::string(300, 'x') + "</DriverFileName>"; }), 0, cut,
       "devfs:/mp2.xml", "devfs:/tieline.txt", 4000, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new frame for each case, since the expected values of elements not read are those a new
    // card starts with.
    CNX_MorvessaRouter frame;
    const CNX_ControlCard& card = *frame.GetControlCardManager()->GetControlCard(0);
    CNX_MorvessaXML xml(&frame);
    EXPECT_EQ(xml.ReadSystemFile(Write("sysconfig.xml", c.system.Text()).c_str()), c.result);
    EXPECT_EQ(std::string(card.GetHardwareFile()), c.hardware);
    EXPECT_EQ(std::string(card.GetPartitionFile()), c.partition);
    EXPECT_EQ(std::string(card.GetTieLineFileName()), c.tieLine);
    EXPECT_EQ(card.GetVXYSocketPort(), c.vxyPort);
    EXPECT_EQ(card.GetServerTimeout(), c.timeout);
    // A timeout of 300 marks the cases in which SNTP was read, and only those can be asked for the
    // server address and the time zone.
    if (c.timeout == 300) {
      EXPECT_EQ(card.GetTimeServerAddress(), 0x0A000001u);
      EXPECT_EQ(card.GetTimeZone(), -60);
    }
  }
}

TEST_F(MorvessaXMLTest, UpdateSystemFileRewritesItsElementsInPlace) {
  Card().SetTelnetPortCount(6);
  Card().SetVXYSocketPort(4000);
  Card().SetTieLineFileName("devfs:/T5.txt");
  Card().SetTimeZone(120);
  const BYTE server[4] = {172, 16, 0, 2};
  Card().SetTimeServerAddressBytes(server);
  Card().SetServerTimeout(500);
  CNX_MorvessaXML xml(&m_frame);

  // There is no Struct_Parms to put the port settings in, so the update gives -8, and the file
  // must keep its exact text.
  const std::string without = Write("sys1.xml", "<System><DriverFileName>a</DriverFileName></System>");
  const std::string before = ReadText(without);
  EXPECT_EQ(xml.UpdateSystemFile(without.c_str()), -8);
  EXPECT_EQ(ReadText(without), before) << "not saved";

  // Serial and Keep are unknown to the update and have to survive it. DriverFileName and TIMEZONE
  // exist and are replaced where they stand; the file names and SNTP are missing and have to be
  // added.
  const std::string path = Write("sys2.xml",
                                 "<System><Serial Port=\"1\"/><Struct_Parms><Keep/></Struct_Parms>"
                                 "<DriverFileName>old.xml</DriverFileName><TIMEZONE>0</TIMEZONE></System>");
  ASSERT_EQ(xml.UpdateSystemFile(path.c_str()), 0);
  const std::string text = ReadText(path);
  EXPECT_NE(text.find("<Serial Port=\"1\" />"), std::string::npos) << text;
  EXPECT_NE(text.find("<Keep />"), std::string::npos);
  // Port did not exist inside Struct_Parms; it is added there beside Keep.
  EXPECT_NE(text.find("<Port>NumTelnetPorts=6,TelnetSocketPort="), std::string::npos);
  EXPECT_NE(text.find("VXYSocketPort=4000</Port>"), std::string::npos);
  EXPECT_NE(text.find("<Option qty=\"16\">1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0</Option>"), std::string::npos);
  EXPECT_EQ(text.find("old.xml"), std::string::npos);
  EXPECT_NE(text.find("<TIMEZONE>120</TIMEZONE>"), std::string::npos);
  EXPECT_NE(text.find("<SNTP>172.16.0.2,500</SNTP>"), std::string::npos);
  // The order proves the replacement in place: had the old elements been removed and appended
  // again, TIMEZONE would not necessarily stand ahead of MatrixPartFileName.
  EXPECT_LT(text.find("<DriverFileName>"), text.find("<TIMEZONE>")) << "replaced where it was";
  EXPECT_LT(text.find("<TIMEZONE>"), text.find("<MatrixPartFileName>")) << "the others appended";
  EXPECT_LT(text.find("<TieLineFileName>devfs:/T5.txt"), text.find("<SysFile1>"));

  // And read back as the card holds it.
  CNX_MorvessaRouter copy;
  CNX_MorvessaXML reader(&copy);
  EXPECT_EQ(reader.ReadSystemFile(path.c_str()), 0);
  const CNX_ControlCard& read = *copy.GetControlCardManager()->GetControlCard(0);
  EXPECT_EQ(read.GetTelnetPortCount(), 6);
  EXPECT_EQ(read.GetServerTimeout(), 500);
  EXPECT_EQ(std::string(read.GetTieLineFileName()), "devfs:/T5.txt");
}

// ---- snapshot

TEST_F(MorvessaXMLTest, EveryReaderRefusesAnotherRoot) {
  // Gives the driver document a matrix it could be applied to, so the timing mode of 0 below means
  // that nothing was read.
  Configured().AddMatrix(CatalogueMatrix(4, 16, 16));
  const std::string body = Driver(1, Group(0, "0")) + "<MP>" + Lm() + "</MP>" + FrameInfo().Text() + System().Text();
  const std::string path = Write("other.xml", body, "Other_CFG");
  CNX_MorvessaXML xml(&m_frame);
  EXPECT_EQ(xml.ReadDriverFile(path.c_str(), 2), -8);
  EXPECT_EQ(xml.ReadPartitionFile(path.c_str()), -8);
  EXPECT_EQ(xml.ReadSnapshot(path.c_str(), 0), -8);
  EXPECT_EQ(xml.ReadSystemFile(path.c_str()), -8);
  EXPECT_EQ(xml.UpdateSystemFile(path.c_str()), -8);
  // Each refusal must come before anything is changed: the matrix, the detected list and the
  // card's file name are as they were.
  EXPECT_EQ(Timing(Configured().GetMatrix(0)), 0);
  EXPECT_EQ(Detected().GetCount(), 0);
  EXPECT_EQ(std::string(Card().GetHardwareFile()), "devfs:/hw.xml");
  // A file that cannot be opened has its own result, distinct from the -8 for a document with the
  // wrong root.
  EXPECT_EQ(xml.ReadSnapshot((m_dir + "/missing.xml").c_str(), 0), CMSXMLUtility::kParseError);
}

TEST_F(MorvessaXMLTest, SnapshotModes) {
  // SIMPL sends the matrix to the detected list, which leaves the configured list empty for the
  // first half of the test.
  const std::string mp = "<MP>" + Lm() + "<SIMPL NumMtx=\"1\">" +
                         Mtx(0, Fields(16, 16), 1,
                             "<OM Present=\"0\"/>" +
                                 Comp(0, "Color=1,CompNameSmall=V,AssiLev=0,AssiSrcOff=0,AssiDestOff=0", 1, "0", "4",
                                      1, "0", "4")) +
                         "</SIMPL></MP>";
  // Mode 0 without FrameInfo still reads the matrices, their driver values
  // and the system section.
  CNX_MorvessaXML xml(&m_frame);
  // The missing FrameInfo makes the result -8 but does not end the read, so the result alone does
  // not tell that nothing was stored.
  EXPECT_EQ(xml.ReadSnapshot(Write("s0.xml", mp + Driver(1, Group(0, "0")) + System().Text()).c_str(), 0), -8);
  ASSERT_EQ(Detected().GetCount(), 1);
  // In mode 0 the driver values go to the detected matrices; 2 is the timing mode of group 0.
  EXPECT_EQ(Timing(Detected().GetMatrix(0)), 2);
  EXPECT_EQ(std::string(Card().GetHardwareFile()), "devfs:/hw2.xml");

  // Mode 1: only the cards' alarm availability, into the configured matrices.
  Configured().AddMatrix(CatalogueMatrix(4, 16, 16));
  FrameInfo info;
  // Type 10 would turn the control style to 0, so the 2 set below reveals whether mode 1 applies
  // the device section.
  info.device = "<Device ID=\"5\" Category=\"1\" Type=\"10\"/>";
  m_frame.SetControlStyle(2);
  const std::string all = mp + info.Text() + System().Text();
  // The first read left devfs:/hw2.xml here. It is set back so that a system section read in mode
  // 1 would be noticed.
  Card().SetHardwareFile("devfs:/hw.xml");
  EXPECT_EQ(xml.ReadSnapshot(Write("s1.xml", all).c_str(), 1), 0);
  EXPECT_EQ(Configured().GetMatrix(0)->GetAlarmAvailableByte(0), 9);
  // The detected matrix keeps 0xFF, the value it had without any availability read, since mode 1
  // addresses the configured list alone.
  EXPECT_EQ(Detected().GetMatrix(0)->GetAlarmAvailableByte(0), 0xFF);
  EXPECT_EQ(m_frame.GetControlStyle(), 2);
  // The cards are only looked at for their alarm bytes; none is added to the frame.
  EXPECT_EQ(m_frame.GetCardManager()->GetCardCount(), 0);
  EXPECT_EQ(std::string(Card().GetHardwareFile()), "devfs:/hw.xml");
}

}  // namespace
