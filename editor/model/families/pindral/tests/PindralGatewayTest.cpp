// The Pindral gateway: its tagged record by schema, copies and comparison,
// the default configuration of both models, step counts, addresses and the
// factory; one archive holding panels, a Morvessa frame and gateways.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/pindral/NX_WebUserService.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/pindral/tests/PindralRecordsTestSupport.h"
#include "editor/model/frames/tests/FrameTestSupport.h"
#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"
#include "platform/core/Collections.h"
#include "platform/testing/TestEnv.h"

using frame_test::MakeMatrix;

namespace {

// Gives the round-trip helper a plain function. The archive's direction decides whether
// SerializeDevice stores or loads.
void SerializeGateway(CPindralGateway& g, CArchive& ar) { g.SerializeDevice(ar); }

// Counts the places where the text starts. Each search resumes one byte after the last hit, and
// the loop stops before stepping past the end.
std::size_t CountText(const StoredBytes& bytes, const std::string& text) {
  std::size_t n = 0;
  for (auto it = bytes.begin(); (it = std::search(it, bytes.end(), text.begin(), text.end())) != bytes.end(); ++it) ++n;
  return n;
}

// Gives the gateway values of its own in the configuration and one matrix in each set, with
// different arguments, so that a lost or exchanged part shows in a comparison.
CPindralGateway FullGateway() {
  CPindralGateway gateway;
  gateway.SetDeviceID(40);
  gateway.SetFrameId(17);
  gateway.SetFtpUserName("ops");
  gateway.GetConfig()->GetSystemInfo().SetName("GW");
  gateway.GetConfiguredMatrices()->AddMatrix(MakeMatrix(4, 1, 1, 1));
  gateway.GetDetectedMatrices()->AddMatrix(MakeMatrix(2, 1, 0, 2));
  return gateway;
}

// The scope is built on the context, so the context must be declared first: members are
// constructed in this order and destroyed in reverse.
class PindralGatewayTest : public ::testing::Test {
 protected:
  PindralGatewayTest() : m_scope(m_context) {}
  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope;
};

TEST_F(PindralGatewayTest, StoredGatewayComparesEqualToItsSource) {
  CPindralGateway gateway = FullGateway();
  EXPECT_TRUE(StoredRoundTrip(gateway, [] { return CPindralGateway(); }, SerializeGateway));
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { gateway.SerializeDevice(ar); });
  CPindralGateway loaded;
  const LONGLONG reached = LoadFromBytes(bytes, [&](CArchive& ar) { loaded.SerializeDevice(ar); }, TRUE);
  // Reaching the end exactly shows that loading takes in as many bytes as storing wrote. A
  // difference would shift whatever follows in a shared archive.
  EXPECT_EQ(reached, static_cast<LONGLONG>(bytes.size()));
  EXPECT_TRUE(loaded.operator==(gateway));
  EXPECT_EQ(loaded.GetFrameId(), 17);
  EXPECT_EQ(loaded.GetConfig()->GetPortNumbers(), gateway.GetConfig()->GetPortNumbers());
  EXPECT_EQ(loaded.GetConfiguredMatrices()->GetCount(), 1);
  EXPECT_EQ(loaded.GetDetectedMatrices()->GetCount(), 1);
  EXPECT_EQ(std::string(loaded.GetFtpUserName()), "ops");

  // Two single changes show that equality covers both the frame ID and the detected matrices. The
  // assignment in between restores the first change.
  loaded.SetFrameId(18);
  EXPECT_FALSE(loaded.operator==(gateway));
  loaded = gateway;
  loaded.GetDetectedMatrices()->RemoveAll();
  EXPECT_FALSE(loaded.operator==(gateway));
}

// Makes a schema-1 record out of a current one by changing the schema number and cutting off the
// tail.
TEST_F(PindralGatewayTest, SchemaOneHoldsTheConfigurationOnly) {
  CPindralGateway gateway = FullGateway();
  // Emptied so that the tail has a known length: two empty matrix sets, each as long as the one
  // stored separately below.
  gateway.GetConfiguredMatrices()->RemoveAll();
  gateway.GetDetectedMatrices()->RemoveAll();
  StoredBytes bytes = StoreToBytes([&](CArchive& ar) { gateway.SerializeDevice(ar); });
  // The class record's schema word follows the new-class tag; a schema-1
  // object ends before the two matrix sets.
  ASSERT_EQ(bytes[2], 2);
  const StoredBytes emptyMatrices = StoreToBytes([&](CArchive& ar) { CNX_MatrixManager().Serialize(ar); });
  // Offset 2 is the low byte of the schema word, right behind the two bytes of the tag. The high
  // byte is already zero.
  bytes[2] = 1;
  bytes.resize(bytes.size() - 2 * emptyMatrices.size());

  // The target starts with matrices and another frame ID. Loading must clear the matrix sets
  // although the record has nothing to say about them.
  CPindralGateway loaded = FullGateway();
  loaded.SetFrameId(3);
  const LONGLONG reached = LoadFromBytes(bytes, [&](CArchive& ar) { loaded.SerializeDevice(ar); }, TRUE);
  EXPECT_EQ(reached, static_cast<LONGLONG>(bytes.size()));
  EXPECT_EQ(loaded.GetFrameId(), 17);
  EXPECT_EQ(loaded.GetConfiguredMatrices()->GetCount(), 0);
  EXPECT_EQ(loaded.GetDetectedMatrices()->GetCount(), 0);

  // One above the current schema, which a strict load has to refuse.
  bytes[2] = 3;
  EXPECT_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { loaded.SerializeDevice(ar); }, TRUE), CArchiveException);
}

// A new gateway starts as model 1 with ports 0 to 2, and model 0 has ports 0 to 7.
TEST_F(PindralGatewayTest, DefaultConfigurationOfBothModels) {
  CPindralGateway gateway;
  EXPECT_EQ(gateway.GetDeviceType(), 0x4A);
  EXPECT_EQ(gateway.GetModelFlag(), 1);
  EXPECT_EQ(gateway.GetConfig()->GetPortNumbers(), (std::vector<int>{0, 1, 2}));
  gateway.SetDefaultConfiguration(0);
  EXPECT_EQ(gateway.GetModelFlag(), 0);
  EXPECT_EQ(gateway.GetConfig()->GetPortNumbers(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  CPindralPort port2, port3;
  ASSERT_TRUE(gateway.GetConfig()->GetPort(2, port2));
  ASSERT_TRUE(gateway.GetConfig()->GetPort(3, port3));
  ASSERT_EQ(port2.GetProtocolCount(), 9);
  const int ids[] = {3, 4, 5, 6, 7, 12, 13, 16, 17};
  for (int i = 0; i < 9; ++i) {
    CPindralProtocol a, b;
    port2.GetProtocol(i, a);
    port3.GetProtocol(i, b);
    EXPECT_EQ(a.GetProtocolId(), ids[i]);
    // Port 3 must match port 2 in whole protocols, options included, not just in their IDs.
    EXPECT_TRUE(a == b) << i;
  }
  // Going back removes ports 3 to 7 again, so the defaults replace the set of ports and do not
  // merely add to it.
  gateway.SetDefaultConfiguration(1);
  EXPECT_EQ(gateway.GetConfig()->GetPortNumbers(), (std::vector<int>{0, 1, 2}));
}

// Without a web user object the related calls return 0 and the step count is still available.
TEST_F(PindralGatewayTest, StepCountsAndTextsWithoutAWebUserObject) {
  CPindralGateway gateway;
  EXPECT_EQ(gateway.GetWebUserServer(), nullptr);
  EXPECT_EQ(gateway.GetDownloadStepCount(), 9);
  CPindralPort port;
  CPindralProtocol matrix;
  matrix.SetProtocolId(22);
  port.AddProtocol(matrix);
  // Takes the place of the default port 1. Protocol 22 on it adds one download step, from 9 to 10.
  gateway.GetConfig()->SetPort(1, port);
  EXPECT_EQ(gateway.GetDownloadStepCount(), 10);
  // A missing web user object is a normal state and must not raise a message.
  EXPECT_TRUE(m_context.Messages().empty());

  gateway.SetFrameId(5);
  DeviceInfo info;
  gateway.GetDeviceInfo(info);
  EXPECT_EQ(std::string(info.strType), "Pindral 5");
  // The number is padded with blanks to three characters, while the type text carries it unpadded.
  EXPECT_EQ(std::string(info.strNumber), "  5");
  EXPECT_EQ(info.nKind, 29);
  EXPECT_TRUE(gateway.IsDownloadable());
  EXPECT_EQ(gateway.RegenerateWebFiles(1), 0);
  EXPECT_EQ(gateway.WebDataNeedsDownload(), 0);
}

TEST_F(PindralGatewayTest, IpAddressesPreferTheActiveOne) {
  CPindralGateway gateway;
  // Both addresses are cleared first so that the result does not depend on the defaults. Zero
  // means that there is no address.
  gateway.GetConfig()->GetSystemInfo().SetActiveIpAddress(0);
  gateway.GetConfig()->GetSystemInfo().SetConfigIpAddress(0);
  CStringArray addresses;
  EXPECT_EQ(gateway.GetIpAddresses(addresses), 0);
  // With no active address the configured one is used: C0 A8 64 FA reads as 192.168.100.250.
  gateway.GetConfig()->GetSystemInfo().SetConfigIpAddress(0xC0A864FA);
  ASSERT_EQ(gateway.GetIpAddresses(addresses), 1);
  EXPECT_EQ(std::string(addresses[0]), "192.168.100.250");
  gateway.GetConfig()->GetSystemInfo().SetActiveIpAddress(0x0A000002);
  // Still one entry: the active address replaces the configured one in the list and is not added
  // to it.
  ASSERT_EQ(gateway.GetIpAddresses(addresses), 1);
  EXPECT_EQ(std::string(addresses[0]), "10.0.0.2");
  EXPECT_EQ(std::string(gateway.GetActiveIpAddressText()), "10.0.0.2");
}

TEST_F(PindralGatewayTest, WebUserChecksumIsTheCrcOfTheFile) {
  const std::string folder = testenv::MakeTempDir("web-crc");
  const std::string path = folder + "/vistrel.bin";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("123456789", f);
  // Closed before the checksum is computed, as the text may still sit in the stream's buffer until
  // then.
  std::fclose(f);
  // 0xBB3D is the well-known check value of CRC-16/ARC for the digits 1 to 9. A file that cannot
  // be opened gives 0.
  EXPECT_EQ(ComputeWebUserChecksum(path.c_str()), 0xBB3D);
  EXPECT_EQ(ComputeWebUserChecksum((folder + "/missing.bin").c_str()), 0);
  std::remove(path.c_str());
}

// Two panels, a Morvessa frame and two gateways in one archive, as the
// device list writes them: each tagged class name once, every object back.
TEST_F(PindralGatewayTest, OneArchiveOfPanelsMorvessaAndGateways) {
  // The families register their classes before CreateDevice is asked for devices by type code.
  RegisterPindralDeviceClasses();
  RegisterMorvessaDeviceClasses();
  RegisterControlPanelClasses();
  std::vector<std::unique_ptr<CNX_DownloadableDevice>> devices;
  // The gateway's code appears twice so that the second one has to refer back to class names
  // already in the archive.
  for (int nCode : {0x01, 0x02, 0x41, 0x4A, 0x4A}) devices.emplace_back(CNX_DownloadableDevice::CreateDevice(nCode));
  for (const auto& p : devices) ASSERT_NE(p, nullptr);
  // Sets the second gateway apart from the first, so that exchanging them on loading would be
  // noticed.
  static_cast<CPindralGateway*>(devices[4].get())->SetFrameId(9);
  auto store = [](std::vector<std::unique_ptr<CNX_DownloadableDevice>>& list) {
    return StoreToBytes([&](CArchive& ar) {
      for (auto& p : list) {
        // The type code goes in front of each record because the reader needs it to create the
        // right device before it can load it.
        ar << static_cast<WORD>(p->GetDeviceType());
        p->SerializeDevice(ar);
      }
    });
  };
  const StoredBytes bytes = store(devices);
  EXPECT_EQ(CountText(bytes, "CPindralGateway"), 1u);
  EXPECT_EQ(CountText(bytes, "CPindralConfig"), 1u);
  EXPECT_EQ(CountText(bytes, "CPindralPort"), 1u);
  EXPECT_EQ(CountText(bytes, "CPindralSystemInfo"), 1u);

  std::vector<std::unique_ptr<CNX_DownloadableDevice>> loaded;
  const LONGLONG reached = LoadFromBytes(
      bytes,
      [&](CArchive& ar) {
        // The devices are read in the order they were written, through one archive, or the
        // references to earlier class records would not resolve.
        for (std::size_t i = 0; i < devices.size(); ++i) {
          WORD wType = 0;
          ar >> wType;
          loaded.emplace_back(CNX_DownloadableDevice::CreateDevice(wType));
          loaded.back()->SerializeDevice(ar);
        }
      },
      TRUE);
  EXPECT_EQ(reached, static_cast<LONGLONG>(bytes.size()));
  // Storing the loaded devices again must give the same bytes, which also catches a field that the
  // comparison operators might not look at.
  EXPECT_EQ(store(loaded), bytes);
  EXPECT_EQ(static_cast<CPindralGateway*>(loaded[4].get())->GetFrameId(), 9);
  EXPECT_TRUE(loaded[3]->operator==(*devices[3]));
  EXPECT_TRUE(loaded[2]->operator==(*devices[2]));
}

}  // namespace

namespace {

// The names file is left out only when three things meet: firmware below 785, automation on and a
// name server set. With versions packed as major * 256 + minor, 784 is 3.16 and 785 is 3.17.
TEST_F(PindralGatewayTest, NamesFileGoesUnlessAnOlderGatewayTakesItsNamesFromServers) {
  struct Case {
    int firmware, automation;
    bool server, expected;
  } cases[] = {
      {700, 1, true, false}, {784, 1, true, false}, {785, 1, true, true}, {700, 0, true, true},
      {700, 1, false, true}, {551, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.firmware << " automation " << c.automation << " server " << c.server);
    CPindralGateway gateway;
    gateway.SetAutomation(c.automation);
    // Protocol 5 on port 2 with option 6 at "1" and an address in option 7 is what counts as an
    // enabled name server. Without it the default ports supply none.
    if (c.server)
      gateway.GetConfig()->SetPort(2, pindral_test::Port(2, {pindral_test::Protocol(5, {{6, "1"}, {7, "10.0.0.1"}})}));
    EXPECT_EQ(gateway.MustSendNamesFile(c.firmware) != FALSE, c.expected);
  }
}

TEST_F(PindralGatewayTest, WithoutTransferOperationsNothingIsSent) {
  // The operations are shared by the whole class, so the previous ones are kept and put back at
  // the end for the tests that follow. The checks between do not abort the test, so a failed one
  // still lets the last line run.
  const auto* pBefore = CPindralGateway::SetTransferOperations(nullptr);
  CPindralGateway gateway;
  int nStatus = 0;
  EXPECT_EQ(gateway.Download(nullptr), -1);
  EXPECT_EQ(gateway.Upload(nullptr, &nStatus, 0), -1);
  // Upload must write its status even when it cannot start; the variable held 0 before.
  EXPECT_EQ(nStatus, 4);
  CPindralGateway::SetTransferOperations(pBefore);
}

}  // namespace
