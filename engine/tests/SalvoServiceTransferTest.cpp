// The engine's salvo transfer to and from the router service: SaveSalvos
// writes the running host's store into a configuration of routersvc (both
// started by the test), LoadSalvos replaces the store with it and tells the
// clients; salvos the store cannot hold leave it as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/NX_SalvoFile.h"
#include "common/RouterServiceInterfaces.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "engine/RouterService.h"
#include "engine/service/ServiceActivation.h"
#include "engine/tests/EngineFixture.h"
#include "engine/tests/SalvoSupport.h"
#include "platform/com/ComError.h"
#include "platform/com/Unknown.h"
#include "tools/routersvc/testing/RouterServiceProcess.h"
#include "tools/routersvc/testing/ServiceColumns.h"

using namespace engine;
using routersvc::test::IntColumn;
using routersvc::test::IntsOf;
using routersvc::test::TextColumn;
using routersvc::test::TextsOf;

namespace {

CNX_SalvoRecord Record(int id, const char* name, std::vector<CNX_SalvoCrosspointRecord> points) {
  CNX_SalvoRecord r;
  r.id = id;
  r.SetName(name);
  r.crosspoints = std::move(points);
  return r;
}

// The service's salvos as "id name" and "salvo level destination source".
struct ServiceSalvos {
  std::vector<std::string> salvos;
  std::vector<std::string> crosspoints;
};

class SalvoServiceTransferTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::string error;
    ASSERT_TRUE(m_service.Start(m_dbDir, error)) << error;
    CComPtr<IEngineConfiguration> ec;
    ASSERT_EQ(CreateServiceObject("Ormisto.EngineConfiguration", &ec), S_OK);
    VARIANT ids;
    ec->AddConfigurations(&ids, TextColumn({"Studio"}), TextColumn({""}), IntColumn({16}), IntColumn({0}),
                          TextColumn({""}), IntColumn({0}));
    ASSERT_EQ(CreateServiceObject("Ormisto.Salvo", &m_salvo), S_OK);
    m_salvo->SetConfiguration(IntsOf(ids).at(0));
    m_db = DbPath("studio.da4");
    salvotest::MakeRoutedDatabase(m_db, 8, 2);
  }
  void TearDown() override {
    m_salvo.Release();
    EngineTest::TearDown();
    m_service.Stop();
  }

  // Starts the host on the database with these salvos in its salvo file.
  void AttachWith(const std::vector<CNX_SalvoRecord>& salvos) {
    ASSERT_EQ(CNX_SalvoFile::Write((m_db.substr(0, m_db.size() - 4) + ".SLV").c_str(), salvos), 0);
    ASSERT_TRUE(Attach(m_db.c_str()));
    m_w = m_window->GetSafeHwnd();
  }

  void WriteService(const std::vector<int>& ids, const std::vector<std::string>& names,
                    const std::vector<int>& owners, const std::vector<int>& levels,
                    const std::vector<int>& destinations, const std::vector<int>& sources) {
    m_salvo->WriteSalvos(IntColumn(ids), TextColumn(names), IntColumn(owners), IntColumn(levels),
                         IntColumn(destinations), IntColumn(sources));
  }

  ServiceSalvos ReadService() {
    VARIANT ids, names, owners, levels, destinations, sources;
    m_salvo->ReadSalvos(&ids, &names, &owners, &levels, &destinations, &sources);
    ServiceSalvos out;
    for (size_t i = 0; i < IntsOf(ids).size(); ++i)
      out.salvos.push_back(std::to_string(IntsOf(ids)[i]) + " " + TextsOf(names)[i]);
    for (size_t i = 0; i < IntsOf(owners).size(); ++i)
      out.crosspoints.push_back(std::to_string(IntsOf(owners)[i]) + " " + std::to_string(IntsOf(levels)[i]) + " " +
                                std::to_string(IntsOf(destinations)[i]) + " " + std::to_string(IntsOf(sources)[i]));
    return out;
  }

  // The host's store as "id name" and, per salvo, its crosspoints.
  std::vector<std::string> HostSalvos() {
    std::vector<std::string> out;
    const int n = GetSalvoCount(m_w, 1);
    for (int p = 0; p < n; ++p) {
      const int id = GetSalvoID(m_w, p, 1);
      char name[64] = {};
      GetSalvoName(m_w, id, name, 1);
      std::string line = std::to_string(id) + " " + name + ":";
      for (int d = 0; d < 8; ++d)
        for (int l = 0; l < 2; ++l) {
          const int s = GetSalvoCrosspoint(m_w, id, l, d, 1);
          if (s >= 0) line += " " + std::to_string(l) + "/" + std::to_string(d) + "=" + std::to_string(s);
        }
      out.push_back(line);
    }
    return out;
  }

  routersvc::test::CRouterServiceProcess m_service;
  CComPtr<ISalvo> m_salvo;
  std::string m_db;
  HWND m_w = 0;
};

TEST_F(SalvoServiceTransferTest, SaveWritesTheStoreAndLeavesOutDestinationsBeyondTheCount) {
  AttachWith({Record(3, "Studio A", {{0, 1, 5}, {1, 1, 6}, {0, 6, 2}}), Record(0, "News", {{0, 0, -1}})});
  ASSERT_TRUE(SaveSalvos(nullptr, m_salvo.get(), 6));
  const ServiceSalvos saved = ReadService();
  EXPECT_EQ(saved.salvos, (std::vector<std::string>{"3 Studio A", "0 News"}));
  // The crosspoint at destination 6 is not sent; a stored disconnect is.
  EXPECT_EQ(saved.crosspoints, (std::vector<std::string>{"3 0 1 5", "3 1 1 6", "0 0 0 -1"}));
}

TEST_F(SalvoServiceTransferTest, LoadReplacesTheStoreAndTellsTheClients) {
  AttachWith({Record(1, "Old", {{0, 2, 2}})});
  WriteService({7, 2}, {"Evening", "Morning"}, {7, 7, 2}, {0, 1, 0}, {3, 3, 0}, {4, 5, 1});
  ClearMessages();
  m_window->Clear();
  ASSERT_TRUE(LoadSalvos(nullptr, m_salvo.get()));
  EXPECT_EQ(HostSalvos(), (std::vector<std::string>{"7 Evening: 0/3=4 1/3=5", "2 Morning: 0/0=1"}));
  ASSERT_TRUE(m_window->WaitForNamed(kMsgDBChanged, 1, 5000));
  EXPECT_EQ(m_window->Named(kMsgDBChanged).at(0).wParam, static_cast<WPARAM>(kDBSalvosChanged));
  // What was loaded goes back out unchanged.
  ASSERT_TRUE(SaveSalvos(nullptr, m_salvo.get(), 8));
  EXPECT_EQ(ReadService().crosspoints, (std::vector<std::string>{"7 0 3 4", "7 1 3 5", "2 0 0 1"}));
}

// A whole store, every salvo with every crosspoint of the database, is far
// more than a request's or an answer's own bytes: it goes out and comes back.
TEST_F(SalvoServiceTransferTest, AFullStoreGoesOutAndComesBack) {
  std::vector<CNX_SalvoRecord> salvos;
  for (int id = 0; id < 255; ++id) {
    std::vector<CNX_SalvoCrosspointRecord> points;
    for (int d = 0; d < 8; ++d)
      for (int l = 0; l < 2; ++l)
        points.push_back({static_cast<uint8_t>(l), static_cast<uint16_t>(d), static_cast<int16_t>((id + d) % 8)});
    salvos.push_back(Record(id, ("Salvo " + std::to_string(id)).c_str(), points));
  }
  AttachWith(salvos);
  const std::vector<std::string> host = HostSalvos();
  ASSERT_EQ(host.size(), 255u);
  ASSERT_TRUE(SaveSalvos(nullptr, m_salvo.get(), 8));
  const ServiceSalvos saved = ReadService();
  EXPECT_EQ(saved.salvos.size(), 255u);
  EXPECT_EQ(saved.crosspoints.size(), 255u * 16u);
  EXPECT_EQ(saved.crosspoints.back(), "254 1 7 5");
  // Emptied, the store takes the whole of it back.
  ClearSalvoCrossPoints(m_w, 254, 1);
  ASSERT_NE(HostSalvos(), host);
  ASSERT_TRUE(LoadSalvos(nullptr, m_salvo.get()));
  EXPECT_EQ(HostSalvos(), host);
  // And out again, as every later save of a run does.
  ASSERT_TRUE(SaveSalvos(nullptr, m_salvo.get(), 8));
  ASSERT_TRUE(SaveSalvos(nullptr, m_salvo.get(), 8));
  EXPECT_EQ(ReadService().crosspoints, saved.crosspoints);
}

// A salvo object that answers fixed columns, for salvos no real service
// would hand out.
class CFixedSalvos : public ISalvo {
 public:
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT SetConfiguration(LONG) override { return S_OK; }
  HRESULT ReadSalvos(VARIANT* ids, VARIANT* names, VARIANT* owners, VARIANT* levels, VARIANT* destinations,
                     VARIANT* sources) override {
    *ids = IntColumn(m_ids);
    *names = TextColumn(m_names);
    *owners = IntColumn(m_owners);
    *levels = IntColumn(m_levels);
    *destinations = IntColumn(m_destinations);
    *sources = IntColumn(m_sources);
    return S_OK;
  }
  HRESULT WriteSalvos(const VARIANT&, const VARIANT&, const VARIANT&, const VARIANT&, const VARIANT&,
                      const VARIANT&) override {
    return S_OK;
  }

  std::vector<int> m_ids, m_owners, m_levels, m_destinations, m_sources;
  std::vector<std::string> m_names;
};

// Salvos the host's store cannot hold: the load answers false and the store
// keeps what it had.
TEST_F(SalvoServiceTransferTest, SalvosThatDoNotFitLeaveTheStoreAsItWas) {
  AttachWith({Record(1, "Kept", {{0, 2, 2}})});
  const std::vector<std::string> before = HostSalvos();
  struct Case {
    const char* what;
    std::vector<int> ids;
    size_t names;
    std::vector<int> owners, levels, destinations, sources;
  };
  std::vector<int> all255;
  for (int i = 0; i < 255; ++i) all255.push_back(i);
  all255.push_back(0);
  const Case cases[] = {
      {"salvo id 255", {255}, 1, {}, {}, {}, {}},
      {"salvo id -1", {-1}, 1, {}, {}, {}, {}},
      {"an id given twice", {4, 4}, 2, {}, {}, {}, {}},
      {"256 salvos (one id twice)", all255, 256, {}, {}, {}, {}},
      {"level 16", {4}, 1, {4}, {16}, {0}, {0}},
      {"destination 16383", {4}, 1, {4}, {0}, {16383}, {0}},
      {"source -2", {4}, 1, {4}, {0}, {0}, {-2}},
      {"source 16383", {4}, 1, {4}, {0}, {0}, {16383}},
      {"a crosspoint of an unknown salvo", {4}, 1, {5}, {0}, {0}, {0}},
      {"two sources on one level of a destination", {4}, 1, {4, 4}, {0, 0}, {1, 1}, {2, 3}},
      {"fewer names than ids", {4, 5}, 1, {}, {}, {}, {}},
      {"crosspoint columns of different lengths", {4}, 1, {4, 4}, {0}, {1, 1}, {2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CFixedSalvos fixed;
    fixed.m_ids = c.ids;
    fixed.m_names.assign(c.names, "S");
    fixed.m_owners = c.owners;
    fixed.m_levels = c.levels;
    fixed.m_destinations = c.destinations;
    fixed.m_sources = c.sources;
    EXPECT_FALSE(LoadSalvos(nullptr, &fixed));
    EXPECT_EQ(HostSalvos(), before);
  }
  // The largest store that fits does load, and a name of 23 characters
  // is cut as the store keeps names.
  CFixedSalvos largest;
  all255.pop_back();
  largest.m_ids = all255;
  largest.m_names.assign(255, "S");
  largest.m_names[0] = "A name of 23 characters";
  largest.m_owners = {0};
  largest.m_levels = {1};
  largest.m_destinations = {7};
  largest.m_sources = {16382};
  ASSERT_TRUE(LoadSalvos(nullptr, &largest));
  EXPECT_EQ(GetSalvoCount(m_w, 1), 255);
  EXPECT_EQ(HostSalvos().at(0), "0 A name of 23 charact: 1/7=16382");
  EXPECT_FALSE(LoadSalvos(nullptr, nullptr));
  EXPECT_FALSE(SaveSalvos(nullptr, nullptr, 8));
}

// A service call that fails answers false (it throws inside), and so does a
// service that is gone.
TEST_F(SalvoServiceTransferTest, AFailingServiceAnswersFalse) {
  AttachWith({Record(1, "Kept", {{0, 2, 2}})});
  ASSERT_TRUE(m_service.Control("FAIL ReadSalvos 1 -2147467259 store unavailable"));
  ASSERT_TRUE(m_service.Control("FAIL WriteSalvos 1 -2147467259 store unavailable"));
  EXPECT_FALSE(LoadSalvos(nullptr, m_salvo.get()));
  EXPECT_FALSE(SaveSalvos(nullptr, m_salvo.get(), 8));
  EXPECT_EQ(HostSalvos(), (std::vector<std::string>{"1 Kept: 0/2=2"}));
}

}  // namespace
