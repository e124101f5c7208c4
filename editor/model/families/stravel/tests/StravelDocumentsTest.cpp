// The documents shipped beside the editor: the module definitions and the
// frame's parameter document load whole, hold what the frame model, the
// pages and the plug-in option tests look for, and are found in the
// program's folder or else in the install share folder.
#include <gtest/gtest.h>

#include <string>

#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "editor/model/families/stravel/tests/StravelTestSupport.h"
#include "platform/core/Collections.h"

using stravel_test::ProgramFolders;
using stravel_test::ShippedResources;

// LoadHelperDefinitions returns 0 on success and fills the module helper that the lookups below
// query. The trait lookups go from class, frame form and direction to one module. Type 1 means
// input and type 0 output, as the port counts and group numbers checked here show.
TEST(StravelShippedDocumentsTest, TheModuleDefinitionsLoadWhole) {
  // Points the program's folder at the shipped documents. It comes before the load and lives to
  // the end of the test, because the definitions are searched for by folder.
  ProgramFolders folders(ShippedResources());
  CStravelXML xml;
  ASSERT_EQ(xml.LoadHelperDefinitions(), 0);
  const CStravelModuleHelper& helper = xml.GetModuleHelper();
  // Every I/O class has input and output modules in both frame forms.
  for (int nClass : {1, 2, 4, 5, 8, 9, 10}) {
    for (int nMx : {0, 1}) {
      for (int nType : {0, 1}) {
        SCOPED_TRACE(std::to_string(nClass) + " mx " + std::to_string(nMx) + " type " + std::to_string(nType));
        // The third argument is 0 here and 1 in the TDM audio lookup further down, so a plain
        // module must come back and not its TDM counterpart of the same class.
        const CStravelModule* pModule = helper.FindModuleByTraits(nClass, nMx, 0, nType);
        ASSERT_NE(pModule, nullptr);
        EXPECT_EQ(pModule->IsMXCard(), nMx);
        EXPECT_EQ(pModule->GetSupportOptions(), 0);
        EXPECT_GT(nType == 1 ? pModule->GetInputs() : pModule->GetOutputs(), 0);
        EXPECT_EQ(pModule->GetGroup(), nType == 1 ? 1 : 2);
      }
    }
  }
  for (int nClass : {4, 9}) {
    for (int nType : {0, 1}) EXPECT_TRUE(helper.FindModuleByTraits(nClass, 0, 1, nType)->IsTdmAudioModule()) << nClass;
  }
  for (int nClass : {1, 2, 5, 8, 10}) {
    for (int nType : {0, 1}) {
      // The fourth argument asks for the module with plug-in options. Such a module must give an
      // audio count for its own direction, since a card with options takes its port count from
      // there.
      const CStravelModule* pOptions = helper.FindModuleByTraitsEx(nClass, 0, 0, 1, nType);
      ASSERT_NE(pOptions, nullptr) << nClass;
      EXPECT_GT(nType == 1 ? pOptions->GetAudioInputs() : pOptions->GetAudioOutputs(), 0) << nClass;
    }
    EXPECT_NE(helper.FindDualOutputModule(nClass, 0), nullptr) << nClass;
  }
  int nMode1 = 0, nMode0 = 0;
  // Both ids are filled by reference. They start at 0, so an id left unset would be looked up as
  // module 0 and not as a stray number.
  helper.FindMultiviewerModules(nMode1, nMode0);
  EXPECT_EQ(helper.FindModule(nMode1)->GetClass(), 12);
  EXPECT_EQ(helper.FindModule(nMode0)->GetClass(), 12);
  EXPECT_NE(helper.FindModuleByName(CStravelModuleHelper::kMultiviewerSlotModule), nullptr);
  for (const char* name : {"SV-RES", "SV-HS-OM", "SV-ALARM"}) EXPECT_NE(helper.FindModuleByName(name), nullptr) << name;
  EXPECT_EQ(helper.FindModule(12)->GetGroup(), 3);
  for (int nClass : {2, 5, 8, 10}) {
    // FindInputSubmodule gives an id and FindSubmodule turns it into the record. Checking the
    // description shows that the id leads back to the name asked for.
    const CStravelSubmodule* pDX = helper.FindSubmodule(helper.FindInputSubmodule(nClass, "DX"));
    ASSERT_NE(pDX, nullptr) << nClass;
    EXPECT_EQ(std::string(pDX->GetDescription()), "DX");
    EXPECT_EQ(std::string(helper.FindSubmodule(helper.FindOutputSubmodule(nClass, "MX"))->GetDescription()), "MX");
  }
  // 0 is the answer for no match, so a submodule id is tested against 0 and not against a null
  // pointer.
  EXPECT_NE(helper.FindInputSubmodule(8, "Prescaler"), 0);
  EXPECT_GT(helper.GetSyncTypeCount(), 0);
  EXPECT_GT(helper.GetOptionCardCount(), 0);
  // Module ids are unique.
  for (int i = 0; i < helper.GetModuleCount(); ++i) {
    // Compares pointers, not contents. If two modules shared an id, FindModule would return the
    // same one for both, and the comparison would fail at the other's index.
    EXPECT_EQ(helper.FindModule(helper.GetModuleAt(i)->GetId()), helper.GetModuleAt(i));
  }
}

TEST(StravelShippedDocumentsTest, TheFramesParameterDocumentLoadsWhole) {
  ProgramFolders folders(ShippedResources());
  CStravelXML xml;
  int nMajor = 0, nMinor = 0;
  // Takes the module's name, not a path, and hands back the document's version through the two
  // integers.
  ASSERT_EQ(xml.ReadModuleParameters(CStravelXML::kFrameModule, nMajor, nMinor, ""), 0);
  EXPECT_EQ(nMajor, 3);
  EXPECT_EQ(nMinor, 0);
  const CStravelModuleHelper& helper = xml.GetModuleHelper();
  EXPECT_EQ(helper.FindParameterDef("Frame Id")->GetAccess(), 0);
  CDWordArray values;
  CStringArray names;
  helper.FindParameterDef("Double Density Mode")->GetEnumeration(values, names);
  ASSERT_EQ(names.GetSize(), 3);
  EXPECT_EQ(std::string(names[1]), "7+1");
  CWordArray syncValues;
  // The array names still holds the three density choices. The comparison with the sync types
  // below works only if this call replaces them and does not append.
  ASSERT_EQ(xml.ReadFrameEnumeration(syncValues, names), 0);
  // The sync type names are those of the module definitions.
  ASSERT_EQ(xml.LoadHelperDefinitions(), 0);
  // Asserted before the loop so that indexing names by the helper's count stays inside the array.
  ASSERT_EQ(names.GetSize(), xml.GetModuleHelper().GetSyncTypeCount());
  for (int i = 0; i < xml.GetModuleHelper().GetSyncTypeCount(); ++i) {
    EXPECT_EQ(std::string(names[i]), std::string(xml.GetModuleHelper().GetSyncTypeAt(i)->GetName()));
    EXPECT_EQ(static_cast<int>(syncValues[i]), xml.GetModuleHelper().GetSyncTypeAt(i)->GetId());
  }
}

TEST(StravelShippedDocumentsTest, TheInstallShareFolderServesWhenTheProgramsFolderHasNone) {
  // The first folder is the program's and is empty; the second is the share folder with the
  // shipped documents.
  ProgramFolders folders(testenv::MakeTempDir("empty"), ShippedResources());
  CString path;
  CStravelXML::GetHelperDefinitionsPath(path);
  EXPECT_EQ(std::string(path), ShippedResources() + "/TEStravelHelper.xml");
  CStravelXML xml;
  EXPECT_EQ(xml.LoadHelperDefinitions(), 0);
  // The module name becomes a file name in lower case, so "SV-FR" is looked for as sv-fr.xml.
  CStravelXML::GetParameterDefinitionsPath(path, "SV-FR", "");
  EXPECT_EQ(std::string(path), ShippedResources() + "/sv-fr.xml");
  CStravelXML::GetParameterDefinitionsPath(path, "SV-MX", "");
  // When neither folder has the document, the path in the program's folder is the answer, so a
  // returned path does not prove that the file exists.
  EXPECT_EQ(std::string(path), folders.Program() + "/sv-mx.xml");
}

TEST(StravelShippedDocumentsTest, PluginOptionsOfTheShippedSubmodules) {
  ProgramFolders folders(ShippedResources());
  CStravelXML xml;
  ASSERT_EQ(xml.LoadHelperDefinitions(), 0);
  const CStravelModuleHelper& helper = xml.GetModuleHelper();
  const int nDX = helper.FindInputSubmodule(8, "DX");
  const int nMX = helper.FindOutputSubmodule(8, "MX");
  const int nPrescaler = helper.FindInputSubmodule(8, "Prescaler");
  // An option counts only together with a fitting class id: the same MX id is accepted on 34 and
  // refused on 56. The Prescaler row shows that having some option is not enough, and 99 that an
  // unmatched id gives neither answer.
  const struct {
    int nOption;
    int nClassID;
    bool bDX, bMX;
  } cases[] = {{nDX, 24, true, false},
               {nPrescaler, 24, false, false},
               {nMX, 34, false, true},
               {nMX, 56, false, false},
               {99, 24, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.nOption) + " on " + std::to_string(c.nClassID));
    const CNX_AltrivonMatrixCard card = stravel_test::CardWithOption(c.nClassID, c.nOption);
    // The comparison with FALSE turns the BOOL into a bool, so that it can be compared with the
    // table's value.
    EXPECT_EQ(card.HasPluginOptionDX(&helper) != FALSE, c.bDX);
    EXPECT_EQ(card.HasPluginOptionMX(&helper) != FALSE, c.bMX);
  }
}
