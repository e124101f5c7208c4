// Every reader of the gateway documents takes files from devices and disk:
// a file that is missing, empty, not XML, nested too deeply or of another
// root gives the reader's failure and nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/pindral/documents/DeviceXML.h"
#include "editor/model/families/pindral/documents/PindralGatewayConfigurationInformation.h"
#include "editor/model/families/pindral/documents/PindralMapXML.h"
#include "editor/model/families/pindral/documents/PindralReader.h"
#include "editor/model/families/pindral/documents/PindralSystemReader.h"
#include "editor/model/families/pindral/documents/PindralWriter.h"
#include "editor/model/families/pindral/documents/TimeZoneInformation.h"
#include "editor/model/families/pindral/documents/tests/PindralDocumentsTestSupport.h"
#include "platform/xml/XmlDocument.h"

namespace {

// One reader behind a common call. Readers that return a truth value are mapped to 0 and -1, while
// those with codes hand them through, so the two kinds of failure differ just for the latter: -9
// for a file that does not load, -8 for another root.
struct Reader {
  const char* name;
  // The reader's result for the file; whether it kept everything as it was.
  std::function<int(const std::string& path, bool& bUnchanged)> read;
  int failure;           // what a file that does not load gives
  int wrongRootFailure;  // what a file of another root gives
};

// Opening and closing tags balance, so the depth is the one thing a parser can object to.
std::string Nested(int nDepth) {
  std::string text;
  for (int i = 0; i < nDepth; ++i) text += "<Norvex_CFG>";
  for (int i = 0; i < nDepth; ++i) text += "</Norvex_CFG>";
  return text;
}

TEST(PindralDocumentsBadInput, EveryReaderFailsCleanly) {
  pindral_test::ProgramFolderScope program(pindral_test::ShippedTimeZones());
  CPindralGatewayConfigurationInformation info;
  // Asserted, because without the definitions the system configuration readers could fail for that
  // reason and the bad files would prove nothing.
  ASSERT_TRUE(info.ReadFile(pindral_test::Shipped("PindralConfigurationInformation.xml").c_str()));
  // Some of the functions refer to the information object above, so it has to outlive this table.
  // Each makes its own reader for each call, so nothing carries over from one file to the next.
  const Reader readers[] = {
      {"configuration information",
       [](const std::string& path, bool& bUnchanged) {
         CPindralGatewayConfigurationInformation read;
         const bool bRead = read.ReadFile(path.c_str());
         bUnchanged = read.GetCommunicationPortCount() == 0 && read.GetProtocolCount() == 0;
         return bRead ? 0 : -1;
       },
       -1, -1},
      {"time zones",
       [](const std::string& path, bool& bUnchanged) {
         CTimeZoneInformation zones;
         const bool bRead = zones.Load(path.c_str());
         bUnchanged = zones.GetCount() == 0;
         return bRead ? 0 : -1;
       },
       -1, -1},
      {"system configuration",
       [&](const std::string& path, bool& bUnchanged) {
         CPindralReader reader;
         reader.SetConfigurationInformation(&info);
         const BOOL bRead = reader.ReadSystemConfig(path.c_str());
         // The port count alone would miss a changed setting, so the whole configuration is also
         // compared with a new one.
         bUnchanged = reader.GetConfig()->GetPortCount() == 0 && *reader.GetConfig() == CPindralConfig();
         return bRead ? 0 : -1;
       },
       -1, -1},
      {"system configuration update",
       [&](const std::string& path, bool& bUnchanged) {
         const std::string before = testenv::ReadFile(path);
         CPindralWriter writer;
         writer.SetConfigurationInformation(&info);
         // Without a port 2 the update fails by itself with -8. With it in place, the failure has
         // to come from the file.
         writer.GetConfig()->SetPort(2, CPindralConfig::MakeDefaultPort(2));
         const BOOL bUpdated = writer.UpdateSystemConfig(path.c_str());
         // The file on disk is what must not change here, so its text is compared before and after
         // the update.
         bUnchanged = testenv::ReadFile(path) == before;
         return bUpdated ? 0 : -1;
       },
       -1, -1},
      {"matrix map",
       [](const std::string& path, bool& bUnchanged) {
         CNX_MatrixManager manager;
         // Set beforehand as a mark: a failing read that reset the manager or took over part of
         // the file would be noticed.
         manager.SetMappingOption(3);
         CPindralMapXML map(&manager);
         const int nResult = map.ReadMap(path.c_str());
         bUnchanged = manager.GetMappingOption() == 3 && manager.GetCount() == 0;
         return nResult;
       },
       -9, -8},
      {"snapshot",
       [](const std::string& path, bool& bUnchanged) {
         CPindralSystemReader reader;
         const BOOL bRead = reader.ReadSnapshot(path.c_str());
         bUnchanged = *reader.GetSystemInfo() == CPindralSystemInfo();
         return bRead ? 0 : -1;
       },
       -1, -1},
      {"names configuration",
       [](const std::string& path, bool& bUnchanged) {
         CDeviceXML xml;
         const int nResult = xml.ReadNamesConfig(path.c_str());
         int nEnabled = 0, nNotify = 0, nRetries = 0;
         xml.GetNamesConfigSettings(&nEnabled, &nNotify, &nRetries);
         CStringArray addresses;
         CWordArray ids;
         xml.GetNameServers(addresses, ids);
         // Unchanged means the reset values 0, 1 and 4 with no servers, which is what this reader
         // holds after a failure.
         bUnchanged = nEnabled == 0 && nNotify == 1 && nRetries == 4 && addresses.GetSize() == 0;
         return nResult;
       },
       -9, -8},
      {"protocols",
       [](const std::string& path, bool& bUnchanged) {
         CDeviceXML xml;
         CStringArray servers;
         const int nResult = xml.ReadProtocolConnections(path.c_str(), servers);
         bUnchanged = servers.GetSize() == 0;
         return nResult;
       },
       -9, -8},
  };
  // The name is more than a label, since it decides whether the file is written at all; wrongRoot
  // picks which of the reader's two failures is expected.
  struct File {
    const char* name;
    std::string text;  // empty name: no file at all
    bool wrongRoot;
  };
  // The depth follows the parser's own limit, so the case stays too deep when the limit changes.
  // The last document is well formed and holds the elements an update looks for, so that the
  // root's name alone has to stop it.
  const File files[] = {
      {"missing", "", false},
      {"empty", "", false},
      {"not XML", "Norvex_CFG = 1\n", false},
      {"unclosed", "<Norvex_CFG><System>", false},
      {"nested too deeply", Nested(CXmlDocument::kMaxDepth + 10), false},
      {"another root", "<Elsewhere><System><Struct_Parms/></System></Elsewhere>", true},
  };
  // Eight readers times six files, 48 combinations, each named in the trace of a failure.
  for (const Reader& r : readers) {
    for (const File& f : files) {
      SCOPED_TRACE(std::string(r.name) + ": " + f.name);
      const std::string folder = testenv::MakeTempDir("bad");
      const std::string path = folder + "/document.xml";
      // "missing" and "empty" have the same text, so the name tells them apart: one leaves no
      // file, the other a file of length zero.
      if (std::string(f.name) != "missing") testenv::WriteFile(path, f.text);
      // Starts as false, so a function that forgets to set it fails the check below.
      bool bUnchanged = false;
      EXPECT_EQ(r.read(path, bUnchanged), f.wrongRoot ? r.wrongRootFailure : r.failure);
      EXPECT_TRUE(bUnchanged);
    }
  }
}

}  // namespace
