// The upload's temporary files are named by the whole gateway ID, so two
// gateways whose IDs share their low byte do not share files.
#include <gtest/gtest.h>

#include <string>

#include "editor/model/families/pindral/transfer/PindralGatewayTransfer.h"

namespace {

TEST(PindralUploadNames, TheWholeFrameIdNamesTheTemporaryFiles) {
  struct Case {
    int id;
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {5, "SNMP.xnv", "G05_SNMP.xnv"},
      {261, "SNMP.xnv", "G105_SNMP.xnv"},
      {0xAB, "MAP.xml", "GAB_MAP.xml"},
      {0x1234, "namescfg.xml", "G1234_namescfg.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(std::string(CPindralGatewayTransfer::UploadFileName(c.id, c.name)), c.expected);
  }
}

}  // namespace
