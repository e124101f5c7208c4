// The Stravel XML reader and writer: the module definitions document, the
// parameter documents, the device versions of a hardware snapshot, and the
// Parameter, Instance, EnumList and Port elements.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "editor/model/families/stravel/StravelXML.h"
#include "editor/model/families/stravel/tests/StravelTestSupport.h"
#include "platform/core/Collections.h"
#include "platform/xml/XmlDocument.h"

using stravel_test::ProgramFolders;

namespace {

// The reader with its open document in reach, to build and read elements.
class OpenXML : public CStravelXML {
 public:
  // A fresh document holding only the root element.
  CXmlElement StartDocument(LPCTSTR lpszRoot = "Root") {
    // Comes first because the element is created for, and appended to, the document that this call
    // sets up. Calling it again drops the text built so far, so elements should not be carried
    // from one document to the next.
    CreateDocument();
    CXmlElement root = CreateElement(lpszRoot);
    m_pDocument->AppendChild(root);
    return root;
  }
  CXmlElement Parse(const std::string& text) {
    CreateDocument();
    LoadText(text.c_str());
    // Without a document the result is a null element, so a caller checks IsNull before it reads
    // on.
    return m_pDocument ? m_pDocument->GetDocumentElement() : CXmlElement();
  }
  std::string Text() const { return m_pDocument ? std::string(m_pDocument->GetXml()) : std::string(); }
};

// A definitions document from its four sections.
std::string Helper(const std::string& modules,
                   const std::string& syncs = "<Sync Id=\"0\" Name=\"NTSC\" TimeDelay=\"1A\"/>",
                   const std::string& submodules = "", const std::string& cards = "") {
  // The four sections are written even when they have no content, because a document that lacks
  // one fails to load with -8. Tests of a missing section therefore spell out the document
  // themselves.
  return "<SV-HELPER><Modules>" + modules + "</Modules><SyncReferenceTypes>" + syncs +
         "</SyncReferenceTypes><Submodules>" + submodules + "</Submodules><OptionCardsMap>" + cards +
         "</OptionCardsMap></SV-HELPER>";
}

}  // namespace

TEST(StravelDefinitionsDocumentTest, ModuleElements) {
  ProgramFolders folders;
  // Module 7 has values that are malformed or badly spelled, module 8 has missing and repeated
  // ones, and the third has no Id. None of these may fail the load; they fall back to defaults.
  folders.Write("TEStravelHelper.xml", Helper("<Module Id=\"7\" Name=\"SV-A\" Group=\"1\">"
                                              " <Parameter Name=\"type\" Value=\"0\"/>"
                                              " <Parameter Name=\"Inputs\" Value=\"12\"/>"
                                              " <Parameter Name=\"Outputs\" Value=\"-3\"/>"
                                              " <Parameter Name=\"Upgrade\" Value=\"2\"/>"
                                              " <Parameter Name=\"Mode\" Value=\"x\"/>"
                                              " <Parameter Name=\"Class\" Value=\"hd/sd\"/>"
                                              " <Other Name=\"Type\" Value=\"3\"/>"
                                              "</Module>"
                                              "<Module Id=\"8\" Name=\"SV-B\" Group=\"2\">"
                                              " <Parameter Name=\"Type\" Value=\"0\"/>"
                                              " <Parameter Name=\"Upgrade\"/>"
                                              " <Parameter Name=\"Class\" Value=\"HD/SD\"/>"
                                              " <Parameter Name=\"Inputs\" Value=\"4\"/>"
                                              " <Parameter Name=\"Inputs\" Value=\"0\"/>"
                                              " <Parameter Name=\"TDMCard\" Value=\"5\"/>"
                                              "</Module>"
                                              "<Module Name=\"SV-C\" Group=\"3\"/>"));
  CStravelXML xml;
  ASSERT_EQ(xml.LoadHelperDefinitions(), 0);
  const CStravelModuleHelper& helper = xml.GetModuleHelper();
  ASSERT_EQ(helper.GetModuleCount(), 3);
  const CStravelModule& a = *helper.GetModuleAt(0);
  // The element called Other does carry the name Type, but it is no Parameter and is passed over,
  // so the type stays at its default of 15.
  EXPECT_EQ(a.GetType(), 15);  // "type" is not "Type"
  EXPECT_EQ(a.GetInputs(), 12);
  // The negative count -3 is read as 0.
  EXPECT_EQ(a.GetOutputs(), 0);
  // Upgrade is a flag: the 2 in the document becomes 1. TDMCard, given as 5 in the second module,
  // is treated alike.
  EXPECT_EQ(a.GetUpgrade(), 1);
  EXPECT_EQ(a.GetMode(), 0);
  // Class names are matched with their case: "hd/sd" is unknown and gives 0, while "HD/SD" in the
  // next module gives 8.
  EXPECT_EQ(a.GetClass(), 0);
  const CStravelModule& b = *helper.GetModuleAt(1);
  EXPECT_EQ(b.GetType(), 0);
  EXPECT_EQ(b.GetUpgrade(), 0);
  EXPECT_EQ(b.GetClass(), 8);
  // The second Inputs parameter, with 0, does not replace the 4 read before it.
  EXPECT_EQ(b.GetInputs(), 4);
  EXPECT_EQ(b.IsTDMCard(), 1);
  EXPECT_EQ(b.GetGroup(), 2);
  // A missing Id leaves -1 and the module is still taken, whereas a missing Group ends the load,
  // as the next test shows.
  EXPECT_EQ(helper.GetModuleAt(2)->GetId(), -1);
  ASSERT_EQ(helper.GetSyncTypeCount(), 1);
  // TimeDelay is hexadecimal: 1A is 1 * 16 + 10 = 26.
  EXPECT_EQ(helper.GetSyncTypeAt(0)->GetTimeDelay(), 26);
}

TEST(StravelDefinitionsDocumentTest, TheFirstFailureEndsTheLoad) {
  const std::string good = "<Module Id=\"1\" Name=\"SV-RES\" Group=\"4\"/>";
  const std::string sync = "<Sync Id=\"1\" Name=\"PAL\" TimeDelay=\"10,5\"/>";
  const std::string submodule =
      "<Submodule ProductId=\"3\" Name=\"SV-DX\" Description=\"DX\" Input=\"1\" Output=\"0\" Count=\"2\">"
      "<Instance Value=\"0\" Name=\"SD\"/><Instance Value=\"1\" Name=\"HD/SD\"/></Submodule>";
  const std::string card = "<Card Name=\"SV-DX\" Value=\"3\"/>";
  // The counts say how far the load came. Sections are read in the order modules, sync types,
  // submodules, option cards, and the element that fails is still counted: with a good module, a
  // bad one and another good one the count is 2. Sections after the failure stay empty.
  const struct {
    const char* what;
    std::string document;
    // 0 is success and -8 is a document that parses but lacks something required. A file that is
    // missing or not well formed gives kParseError instead.
    int nResult;
    int nModules, nSyncs, nSubmodules, nCards;
  } cases[] = {
      {"whole", Helper(good, sync, submodule, card), 0, 1, 1, 1, 1},
      {"module without Group",
       Helper(good + "<Module Id=\"2\" Name=\"SV-X\"><Parameter Name=\"Type\" Value=\"0\"/></Module>" + good, sync,
              submodule, card),
       -8, 2, 0, 0, 0},
      {"parameter without Name",
       Helper("<Module Id=\"2\" Group=\"1\"><Parameter Value=\"1\"/><Parameter Name=\"Type\" Value=\"0\"/></Module>",
              sync, submodule, card),
       -8, 1, 0, 0, 0},
      {"sync without TimeDelay", Helper(good, "<Sync Id=\"2\" Name=\"X\"/>" + sync, submodule, card), -8, 1, 1, 0, 0},
      {"submodule without Count",
       Helper(good, sync, "<Submodule ProductId=\"4\"><Instance Name=\"SD\"/></Submodule>" + submodule, card), -8, 1, 1,
       1, 0},
      {"no option cards", "<SV-HELPER><Modules/><SyncReferenceTypes/><Submodules/></SV-HELPER>", -8, 0, 0, 0, 0},
      {"no sync types", "<SV-HELPER><Modules>" + good + "</Modules></SV-HELPER>", -8, 1, 0, 0, 0},
      {"another root", "<SV-HELPERS><Modules>" + good + "</Modules></SV-HELPERS>", -8, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramFolders folders;
    folders.Write("TEStravelHelper.xml", c.document);
    // A new reader for each case, so that the counts cannot come from the document before.
    CStravelXML xml;
    EXPECT_EQ(xml.LoadHelperDefinitions(), c.nResult);
    const CStravelModuleHelper& helper = xml.GetModuleHelper();
    EXPECT_EQ(helper.GetModuleCount(), c.nModules);
    EXPECT_EQ(helper.GetSyncTypeCount(), c.nSyncs);
    EXPECT_EQ(helper.GetSubmoduleCount(), c.nSubmodules);
    EXPECT_EQ(helper.GetOptionCardCount(), c.nCards);
  }
  // The pieces that failed are kept as far as they were read.
  ProgramFolders folders;
  folders.Write("TEStravelHelper.xml", Helper(good, "<Sync Id=\"2\" Name=\"X\"/>", submodule, card));
  CStravelXML xml;
  xml.LoadHelperDefinitions();
  // The delay that the element lacked stays at -1, while the Id read before the failure is kept.
  EXPECT_EQ(xml.GetModuleHelper().GetSyncTypeAt(0)->GetTimeDelay(), -1);
  EXPECT_EQ(xml.GetModuleHelper().GetSyncTypeAt(0)->GetId(), 2);
  folders.Write("TEStravelHelper.xml",
                Helper(good, sync, "<Submodule ProductId=\"4\"><Instance Name=\"SD\"/></Submodule>", card));
  // The same reader loads again. What it read from the document before is replaced and not added
  // to, so index 0 is now the entry of the new document.
  xml.LoadHelperDefinitions();
  // The submodule is held although its Count was missing, but it does not fit class 2.
  EXPECT_EQ(xml.GetModuleHelper().FindSubmodule(4)->FitsClass(2), 0);
  folders.Write("TEStravelHelper.xml", Helper(good, sync, submodule, card));
  xml.LoadHelperDefinitions();
  // Reading stops at the comma, so "10,5" gives hexadecimal 10, which is 16.
  EXPECT_EQ(xml.GetModuleHelper().GetSyncTypeAt(0)->GetTimeDelay(), 16);
  // The second instance, "HD/SD", makes the submodule fit class 8, the same number a module of
  // that class name gets.
  EXPECT_EQ(xml.GetModuleHelper().FindSubmodule(3)->FitsClass(8), 1);
  CString name;
  int nValue = 0;
  ASSERT_TRUE(xml.GetModuleHelper().GetOptionCard(0, name, nValue));
  EXPECT_EQ(std::string(name), "SV-DX");
  EXPECT_EQ(nValue, 3);

  // A missing or broken file keeps the definitions read before.
  for (const char* broken : {"", "<SV-HELPER><Modules>"}) {
    SCOPED_TRACE(broken);
    if (*broken != '\0') {
      folders.Write("TEStravelHelper.xml", broken);
    } else {
      // Without text the document itself is deleted, so the load finds no file at all.
      std::remove((folders.Program() + "/TEStravelHelper.xml").c_str());
    }
    EXPECT_EQ(xml.LoadHelperDefinitions(), CMSXMLUtility::kParseError);
    // The definitions give way only to a document that parses. The count of 1 also shows that the
    // earlier loads, with one module each, did not pile up.
    EXPECT_EQ(xml.GetModuleHelper().GetModuleCount(), 1);
  }
}

TEST(StravelParameterDocumentTest, ParameterDefinitions) {
  ProgramFolders folders;
  // The file name is the module name in lower case. The root element may have any tag, but its
  // Name attribute must match the module, here without regard to case.
  folders.Write("sv-res.xml",
                "<Anything Name=\"sv-res\" SWVersion=\"50\"><Parameters>"
                "<Parameter Name=\"Frame Id\" ExtId=\"2\" Access=\"1\" RangeLow=\"0\" RangeHigh=\"511\"/>"
                "<Parameter Name=\"Mode\" ExtId=\"4\" EnumReference=\"5\" Units=\"V\"/>"
                "<Parameter Name=\"Level\" EnumReference=\"9\" RangeHigh=\"10\" Signed=\"1\" Size=\"9\" Count=\"4\""
                " Precision=\"1\" ParameterType=\"2\"/>"
                "<Parameter Name=\"Lonely\" EnumReference=\"6\" Access=\"0\"/>"
                "</Parameters><Enumerations>"
                "<EnumList Id=\"5\" Count=\"2\"><Instance Value=\"0\" Name=\"Off\"/><Instance Value=\"70000\" "
                "Name=\"On\"/></EnumList>"
                "<EnumList Id=\"5\" Count=\"1\"><Instance Value=\"9\" Name=\"Later\"/></EnumList>"
                "<EnumList Id=\"6\"><Instance Value=\"1\" Name=\"Uncounted\"/></EnumList>"
                "</Enumerations></Anything>");
  CStravelXML xml;
  int nMajor = -1, nMinor = -1;
  ASSERT_EQ(xml.ReadModuleParameters("SV-RES", nMajor, nMinor, ""), 0);
  // The version is one number with the minor part in its low four bits: 50 = 3 * 16 + 2, so 3.2.
  EXPECT_EQ(nMajor, 3);
  EXPECT_EQ(nMinor, 2);
  const CStravelModuleHelper& helper = xml.GetModuleHelper();
  ASSERT_EQ(helper.GetParameterDefCount(), 4);
  // Definitions are found by name without regard to case.
  const CStravelParameterDef* pId = helper.FindParameterDef("frame id");
  // The stored access is not the number in the document: Access 1 is read as 0, and a parameter
  // without the attribute, such as Level further down, has 1.
  EXPECT_EQ(pId->GetAccess(), 0);
  int nLow = -1, nHigh = -1;
  pId->GetRange(nLow, nHigh);
  EXPECT_EQ(nHigh, 511);
  CDWordArray values;
  CStringArray names;
  const CStravelParameterDef* pMode = helper.FindParameterDefById(4);
  pMode->GetEnumeration(values, names);
  // Two lists have the Id 5. The first one is used, with its two entries, and "Later" does not
  // appear.
  ASSERT_EQ(values.GetSize(), 2);
  // 70000 is more than 16 bits can hold, so these values must stay 32 bits wide.
  EXPECT_EQ(values[1], 70000u);
  EXPECT_EQ(std::string(names[0]), "Off");
  EXPECT_EQ(std::string(pMode->GetUnits()), "V");
  const CStravelParameterDef* pLevel = helper.GetParameterDefAt(2);
  pLevel->GetRange(nLow, nHigh);
  // Level has a RangeHigh of 10 but no RangeLow. Half a range is not taken, and both ends are 0.
  EXPECT_EQ(nLow, 0);
  EXPECT_EQ(nHigh, 0);
  pLevel->GetEnumeration(values, names);
  // The list 9 that Level refers to does not exist. That is no error; the arrays, which still held
  // the entries of Mode, come back empty.
  EXPECT_EQ(values.GetSize(), 0);
  EXPECT_EQ(pLevel->GetExtId(), 0);
  EXPECT_EQ(pLevel->IsSigned(), 1);
  EXPECT_EQ(pLevel->GetCount(), 4);
  EXPECT_TRUE(pLevel->IsParameterType2());
  EXPECT_EQ(pLevel->GetAccess(), 1);
  helper.GetParameterDefAt(3)->GetEnumeration(values, names);
  // List 6 exists but has no Count, so its instance is not taken. The document still loads with 0.
  EXPECT_EQ(values.GetSize(), 0);

  // The definitions are added to those held, not put in their place.
  ASSERT_EQ(xml.ReadModuleParameters("SV-RES", nMajor, nMinor, ""), 0);
  // Four definitions from each of two reads make 8, with each name held twice. This differs from
  // the module definitions, which a new load replaces.
  EXPECT_EQ(helper.GetParameterDefCount(), 8);
}

TEST(StravelParameterDocumentTest, RootsSectionsAndVersions) {
  const struct {
    const char* what;
    const char* document;
    int nResult;
    int nMajor, nMinor;
    // The number of definitions shows what was read before a failure. A missing version still lets
    // the parameters in, although the result is -8, while a missing Enumerations section keeps
    // them out, although the version 17 = 1 * 16 + 1 was read as 1.1.
    int nDefinitions;
  } cases[] = {
      {"no version", "<M Name=\"SV-RES\"><Parameters><Parameter Name=\"A\"/></Parameters><Enumerations/></M>", -8, 0, 0,
       1},
      {"another module",
       "<M Name=\"SV-RESX\" SWVersion=\"50\"><Parameters><Parameter Name=\"A\"/></Parameters><Enumerations/></M>", -8,
       0, 0, 0},
      {"no enumerations", "<M Name=\"SV-RES\" SWVersion=\"17\"><Parameters><Parameter Name=\"A\"/></Parameters></M>",
       -8, 1, 1, 0},
      {"version 0", "<M Name=\"SV-RES\" SWVersion=\"0\"><Parameters/><Enumerations/></M>", 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramFolders folders;
    folders.Write("sv-res.xml", c.document);
    CStravelXML xml;
    // Starting at -1 shows that both numbers are written even when the call fails; a caller gets 0
    // and not its old values.
    int nMajor = -1, nMinor = -1;
    // With a null file name the document is found by the module name alone.
    EXPECT_EQ(xml.ReadModuleParameters("SV-RES", nMajor, nMinor, nullptr), c.nResult);
    EXPECT_EQ(nMajor, c.nMajor);
    EXPECT_EQ(nMinor, c.nMinor);
    EXPECT_EQ(xml.GetModuleHelper().GetParameterDefCount(), c.nDefinitions);
  }
  ProgramFolders folders;
  CStravelXML xml;
  int nMajor = -1, nMinor = -1;
  // Nothing was written into this new folder, so there is no document to parse. The version is set
  // to 0 all the same.
  EXPECT_EQ(xml.ReadModuleParameters("SV-RES", nMajor, nMinor, ""), CMSXMLUtility::kParseError);
  EXPECT_EQ(nMajor, 0);
}

TEST(StravelParameterDocumentTest, WhereTheDocumentsAre) {
  ProgramFolders folders;
  const std::string program = folders.Program();
  CString path;
  CStravelXML::GetParameterDefinitionsPath(path, "SV-MX", "");
  EXPECT_EQ(std::string(path), program + "/sv-mx.xml");
  // special.xml does not exist yet, so the path falls back to the one made from the module name.
  CStravelXML::GetParameterDefinitionsPath(path, "SV-MX", "special.xml");
  EXPECT_EQ(std::string(path), program + "/sv-mx.xml");
  folders.Write("special.xml", "<M/>");
  // Now that the file exists, the same call prefers it. The answer depends on the folder at the
  // time of the call, so a path should not be kept from before the document was written.
  CStravelXML::GetParameterDefinitionsPath(path, "SV-MX", "special.xml");
  EXPECT_EQ(std::string(path), program + "/special.xml");
  // No name leads out of the folder.
  CStravelXML::GetParameterDefinitionsPath(path, "../../etc/SV-MX", "../special.xml");
  EXPECT_EQ(std::string(path), program + "/special.xml");
  // Nothing usable remains of "..", so the module name decides: it loses its folder and is put in
  // lower case.
  CStravelXML::GetParameterDefinitionsPath(path, "../Secret", "..");
  EXPECT_EQ(std::string(path), program + "/secret.xml");
  CStravelXML::GetHelperDefinitionsPath(path);
  // This name keeps its mixed case, and the path is given although no such file was written here.
  EXPECT_EQ(std::string(path), program + "/TEStravelHelper.xml");
}

TEST(StravelParameterDocumentTest, TheFramesSyncTypeNames) {
  ProgramFolders folders;
  CWordArray values;
  CStringArray names;
  // The array starts with an entry so that the check below can show that a failed read empties it.
  values.Add(1);
  CStravelXML xml;
  EXPECT_EQ(xml.ReadFrameEnumeration(values, names), CMSXMLUtility::kParseError);
  EXPECT_EQ(values.GetSize(), 0);
  // Unlike the parameter documents, where an uncounted list is merely left empty, the list 6
  // wanted here must exist and have a Count, or the result is -8.
  const struct {
    const char* what;
    const char* document;
    int nResult;
    int nNames;
  } cases[] = {
      {"list 6",
       "<F Name=\"sv-fr\"><Enumerations><EnumList Id=\"5\" Count=\"1\"><Instance Value=\"1\" Name=\"No\"/></EnumList>"
       "<EnumList Id=\"6\" Count=\"2\"><Instance Value=\"65537\" Name=\"NTSC\"/><Instance Value=\"2\" Name=\"PAL\"/>"
       "</EnumList></Enumerations></F>",
       0, 2},
      {"no list 6", "<F Name=\"SV-FR\"><Enumerations><EnumList Id=\"5\" Count=\"1\"/></Enumerations></F>", -8, 0},
      {"uncounted",
       "<F Name=\"SV-FR\"><Enumerations><EnumList Id=\"6\"><Instance Name=\"A\"/></EnumList></Enumerations></F>", -8,
       0},
      {"another module", "<F Name=\"SV-RES\"><Enumerations/></F>", -8, 0},
      {"no enumerations", "<F Name=\"SV-FR\"/>", -8, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    folders.Write("sv-fr.xml", c.document);
    EXPECT_EQ(xml.ReadFrameEnumeration(values, names), c.nResult);
    EXPECT_EQ(names.GetSize(), c.nNames);
  }
  // The last case left the arrays empty, so the first document is read again before its entries
  // are checked.
  folders.Write("sv-fr.xml", cases[0].document);
  xml.ReadFrameEnumeration(values, names);
  // 65537 is 65536 + 1, and the low 16 bits leave 1.
  EXPECT_EQ(values[0], 1);  // 16-bit values
  EXPECT_EQ(std::string(names[1]), "PAL");
}

TEST(StravelSnapshotTest, DeviceVersionsAndParameterValues) {
  ProgramFolders folders;
  // The frame, a control card and two input cards.
  const std::string path = stravel_test::TestData() + "/snapshot.xml";
  CStravelXML xml;
  CString device, version;
  // Slot 0 with type 0 asks for the frame itself and not for a card.
  ASSERT_EQ(xml.ReadDeviceVersions(path.c_str(), 0, 0, device, version), 0);
  EXPECT_EQ(std::string(device), "SV-FR");
  EXPECT_EQ(std::string(version), "3.4");
  const CStravelModuleHelper& helper = xml.GetModuleHelper();
  ASSERT_EQ(helper.GetParameterStatusCount(), 4);
  CDWordArray values;
  CStringArray texts;
  helper.GetParameterStatusAt(0)->GetValuesAndTexts(values, texts);
  EXPECT_EQ(helper.GetParameterStatusAt(0)->IsText(), 1);
  // A text parameter fills both arrays: the text is in one and a number at the same index in the
  // other.
  ASSERT_EQ(texts.GetSize(), 1);
  EXPECT_EQ(std::string(texts[0]), "Hall B");
  EXPECT_EQ(values[0], 2u);
  helper.GetParameterStatusAt(1)->GetValuesAndTexts(values, texts);
  ASSERT_EQ(values.GetSize(), 1);
  EXPECT_EQ(values[0], 17u);
  helper.GetParameterStatusAt(2)->GetValuesAndTexts(values, texts);
  ASSERT_EQ(values.GetSize(), 2);
  EXPECT_EQ(values[1], 2u);
  EXPECT_EQ(texts.GetSize(), 2);
  helper.GetParameterStatusAt(3)->GetValuesAndTexts(values, texts);
  // A parameter without values empties the array, which still held the two of the parameter
  // before.
  EXPECT_EQ(values.GetSize(), 0);

  // Slot 3 of the input cards; the control cards before them never answer.
  ASSERT_EQ(xml.ReadDeviceVersions(path.c_str(), 3, 1, device, version), 0);
  EXPECT_EQ(std::string(device), "SV-HD-IN");
  EXPECT_EQ(std::string(version), "2.7");
  EXPECT_EQ(helper.GetParameterStatusCount(), 5);
  // Parameter values, like parameter definitions, are found without regard to case.
  EXPECT_EQ(std::string(helper.FindParameterStatus("gain")->GetName()), "Gain");
  helper.FindParameterStatus("Gain")->GetValues(values);
  // Values are held as unsigned 32-bit numbers, so -3 is kept as 4294967293 and has to be cast
  // back by whoever needs the sign.
  EXPECT_EQ(values[0], static_cast<DWORD>(-3));
  ASSERT_EQ(xml.ReadDeviceVersions(path.c_str(), 3, 7, device, version), 0);
  EXPECT_EQ(std::string(device), "SV-RES");
  // A slot without a module leaves the outputs as they were.
  ASSERT_EQ(xml.ReadDeviceVersions(path.c_str(), 4, 1, device, version), 0);
  EXPECT_EQ(std::string(device), "SV-RES");
  ASSERT_EQ(xml.ReadDeviceVersions(path.c_str(), 3, 2, device, version), 0);
  EXPECT_EQ(xml.ReadDeviceVersions(path.c_str(), 2, 1, device, version), -8);
  // The name was already written when the call failed, so after -8 the outputs can be partly
  // filled.
  EXPECT_EQ(std::string(device), "SV-SD-IN");

  const std::string lower = folders.Write("lower.xml", "<sv-hw-config><Frame Version=\"1.0\"/></sv-hw-config>");
  // The root tag is compared with its case: sv-hw-config is not SV-HW-CONFIG.
  EXPECT_EQ(xml.ReadDeviceVersions(lower.c_str(), 0, 0, device, version), -8);
  const std::string bare = folders.Write("bare.xml", "<SV-HW-CONFIG/>");
  device = "kept";
  // An empty configuration is no error when the frame is asked for, and the outputs are left
  // alone. Asked for a card, the same document gives -8.
  EXPECT_EQ(xml.ReadDeviceVersions(bare.c_str(), 0, 0, device, version), 0);
  EXPECT_EQ(std::string(device), "kept");
  EXPECT_EQ(xml.ReadDeviceVersions(bare.c_str(), 1, 1, device, version), -8);
  EXPECT_EQ(xml.ReadDeviceVersions((folders.Program() + "/none.xml").c_str(), 0, 0, device, version),
            CMSXMLUtility::kParseError);
}

TEST(StravelElementsTest, ParametersAreWrittenWithTheAttributesThatApply) {
  OpenXML xml;
  CXmlElement root = xml.StartDocument();
  // The value -1 means none, so no Value attribute is written. The 0 in the next call is a real
  // value and is written.
  xml.WriteParameterInt(root, 0, "Frame Type", -1);
  xml.WriteParameterInt(root, 0, "Frame Id", 0);
  // The numbers are the count before the name, then the external ID and the value after it. A
  // count or ID of 0 is left out: this call writes Value and Count, the next one ExtId alone.
  xml.WriteParameterExt(root, 2, "Sync Mode", 0, 5);
  xml.WriteParameterExt(root, 0, "Gain", 12, -1);
  xml.WriteParameterText(root, 0, "Frame Name", "Hall B");
  // A null text writes no Value. The returned element is then filled with instances.
  CXmlElement list = xml.WriteParameterText(root, 3, "Names", nullptr);
  CWordArray instances;
  CStringArray texts;
  // Instance numbers count from 0 in the program and from 1 in the document, so 0, 1 and 5 are
  // written as Ids 1, 2 and 6.
  for (int n : {0, 1, 5}) instances.Add(static_cast<WORD>(n));
  for (const char* t : {"a", "b"}) texts.Add(t);
  // There are three instance numbers but two texts, so two instances are written. Count stays at
  // the 3 it was given; it is not worked out from the children.
  xml.WriteTextInstances(list, instances, texts);
  CXmlElement words = xml.AddIntParameter(root, 3, "Words", -1);
  CWordArray wordValues;
  for (int v : {7, 65535, 9}) wordValues.Add(static_cast<WORD>(v));
  xml.AddInstances(words, instances, wordValues);
  CXmlElement longs = xml.AddIntParameter(root, 3, "Longs", -1);
  CDWordArray longValues;
  // Long values are written signed, so 0xFFFFFFFF appears as -1. Within an instance that is an
  // ordinary value and is not left out, unlike the -1 of a parameter. Word values are written
  // unsigned, as 65535 shows.
  for (DWORD v : {70000u, 0xFFFFFFFFu, 3u}) longValues.Add(v);
  xml.AddInstancesLong(longs, instances, longValues);
  xml.GetPorts().push_back({"Serial1", "Serial", "COM1", "Yes"});
  xml.WritePortElements(root);
  // The whole text is compared, so the order of the attributes and the indentation by four spaces
  // count as well.
  EXPECT_EQ(xml.Text(),
            "<Root>\n"
            "    <Parameter Name=\"Frame Type\" />\n"
            "    <Parameter Name=\"Frame Id\" Value=\"0\" />\n"
            "    <Parameter Name=\"Sync Mode\" Value=\"5\" Count=\"2\" />\n"
            "    <Parameter Name=\"Gain\" ExtId=\"12\" />\n"
            "    <Parameter Name=\"Frame Name\" Value=\"Hall B\" />\n"
            "    <Parameter Name=\"Names\" Count=\"3\">\n"
            "        <Instance Id=\"1\" Value=\"a\" />\n"
            "        <Instance Id=\"2\" Value=\"b\" />\n"
            "    </Parameter>\n"
            "    <Parameter Name=\"Words\" Count=\"3\">\n"
            "        <Instance Id=\"1\" Value=\"7\" />\n"
            "        <Instance Id=\"2\" Value=\"65535\" />\n"
            "        <Instance Id=\"6\" Value=\"9\" />\n"
            "    </Parameter>\n"
            "    <Parameter Name=\"Longs\" Count=\"3\">\n"
            "        <Instance Id=\"1\" Value=\"70000\" />\n"
            "        <Instance Id=\"2\" Value=\"-1\" />\n"
            "        <Instance Id=\"6\" Value=\"3\" />\n"
            "    </Parameter>\n"
            "    <Port Name=\"Serial1\" Type=\"Serial\" Device=\"COM1\" Enabled=\"Yes\" />\n"
            "</Root>\n");

  // The instances read back.
  CWordArray readValues, readInstances;
  EXPECT_EQ(xml.ReadWordInstances(words, readValues, readInstances), 0);
  ASSERT_EQ(readInstances.GetSize(), 3);
  // Id 6 comes back as instance 5: the read takes off the one that the write added.
  EXPECT_EQ(readInstances[2], 5);
  EXPECT_EQ(readValues[1], 65535);
  CDWordArray readLongs;
  EXPECT_EQ(xml.ReadIndexedValueList(longs, readLongs, readInstances), 0);
  // The -1 in the text is read back to the same 32 bits, so the signed form loses nothing.
  EXPECT_EQ(readLongs[1], 0xFFFFFFFFu);
  EXPECT_EQ(readInstances[1], 1);
}

TEST(StravelElementsTest, ParametersInstancesAndEnumerationsAreRead) {
  OpenXML xml;
  const CXmlElement root = xml.Parse(
      "<Root>"
      " <Parameter Name=\"Frame Id\" Value=\"17x\"/>"
      " <Parameter Name=\"Frame Id\" Value=\"18\"/>"
      " <Parameter Name=\"Empty\"/>"
      " <Parameter Name=\"Uncounted\"><Instance Id=\"1\" Value=\"4\"/></Parameter>"
      " <Parameter Name=\"Counted\" Count=\"9\"><Instance Value=\"4\"/><Other Id=\"3\"/><Instance Id=\"3\" "
      "Value=\"-2\"/></Parameter>"
      " <EnumList Id=\"6\" Count=\"1\"><Instance Value=\"1\" Name=\"First\"/></EnumList>"
      " <EnumList Id=\"6\" Count=\"1\"><Instance Value=\"2\" Name=\"Second\"/></EnumList>"
      "</Root>");
  // The children are reached through this element below, so the test stops here if the text did
  // not parse.
  ASSERT_FALSE(root.IsNull());
  int nValue = -1;
  // The first of two parameters with the same name is used, and the number ends at the first
  // character that is no digit: "17x" gives 17.
  EXPECT_EQ(xml.FindParameterInt(root, "Frame Id", nValue), 0);
  EXPECT_EQ(nValue, 17);
  EXPECT_EQ(xml.ReadIntParameter(root, "Empty", nValue), -8);
  // A parameter without a Value fails, and the output is set to 0 instead of keeping its old
  // content.
  EXPECT_EQ(nValue, 0);
  nValue = 5;
  // Here the name must match with its case, unlike the lookup of definitions and values in the
  // module helper.
  EXPECT_EQ(xml.FindParameterInt(root, "frame id", nValue), -8);
  EXPECT_EQ(nValue, 0);
  CString text = "old";
  EXPECT_EQ(xml.FindParameterText(root, "Frame Id", text), 0);
  // Read as text, the value is taken whole, with the character that the number reading stopped at.
  EXPECT_EQ(std::string(text), "17x");
  EXPECT_EQ(xml.ReadTextParameter(root, "None", text), -8);
  EXPECT_EQ(std::string(text), "");

  CWordArray values, instances;
  values.Add(1);
  // Children count from 0, so 3 is the parameter without a Count. The read fails for that reason,
  // and the array is emptied.
  EXPECT_EQ(xml.ReadWordInstances(xml.GetChildElement(root, 3), values, instances), -8);
  EXPECT_EQ(values.GetSize(), 0);
  const CXmlElement counted = xml.GetChildElement(root, 4);
  // The elements present are read, whatever the count says; a missing Id
  // is -2 as a 16-bit number.
  EXPECT_EQ(xml.ReadIndexedValueListShort(counted, values, instances), 0);
  // Of the three children two are Instance elements; Other is skipped, and the Count of 9 is not
  // held against them.
  ASSERT_EQ(values.GetSize(), 2);
  // 65536 - 2 = 65534. The value -2 of the second instance wraps in the same way.
  EXPECT_EQ(instances[0], 65534);
  EXPECT_EQ(values[1], 65534);
  EXPECT_EQ(instances[1], 2);

  CStringArray names;
  // Of the two lists with Id 6 the first is read and the second is ignored.
  EXPECT_EQ(xml.FindWordEnumList(root, 6, values, names), 0);
  ASSERT_EQ(names.GetSize(), 1);
  EXPECT_EQ(std::string(names[0]), "First");
  CDWordArray longs;
  longs.Add(77);
  EXPECT_EQ(xml.ReadEnumerationById(root, 7, longs, names), -8);
  // When no list has the Id, the arrays keep what they held: the 77 and the name from the read
  // before. A caller must go by the result and not by the size of the arrays.
  ASSERT_EQ(longs.GetSize(), 1);
  EXPECT_EQ(names.GetSize(), 1);
}
