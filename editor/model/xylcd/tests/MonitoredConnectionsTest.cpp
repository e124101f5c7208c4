#include <gtest/gtest.h>

#include "editor/model/xylcd/PanelMonitoredConnectionsContainer.h"
#include "editor/model/xylcd/PanelMonitoredConnectionsGroup.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

template <class T>
std::string Hex(T& object) {
  return stored_test::HexBytes(StoreToBytes([&](CArchive& ar) { object.Serialize(ar); }));
}

TEST(MonitoredConnections, StoredForms) {
  PanelMonitoredConnectionsGroup group;
  EXPECT_EQ(Hex(group), "01 00 01 00 00 00");
  PanelMonitoredConnectionsGroup back;
  LoadFromBytes(StoreToBytes([&](CArchive& ar) { group.Serialize(ar); }), [&](CArchive& ar) { back.Serialize(ar); },
                TRUE);
  EXPECT_TRUE(back == group);
  EXPECT_EQ(back.GetAlarmEnabled(), 1);

  group.Addresses().push_back(0xC0A80114);  // 192.168.1.20
  group.SetAlarmEnabled(0);
  EXPECT_EQ(Hex(group), "01 00 00 00 01 00 14 01 A8 C0");

  PanelMonitoredConnectionsContainer empty;
  EXPECT_EQ(Hex(empty), "01 00 00 00");
  PanelMonitoredConnectionsContainer emptyBack;
  LoadFromBytes({0x01, 0x00, 0x00, 0x00}, [&](CArchive& ar) { emptyBack.Serialize(ar); }, TRUE);
  EXPECT_TRUE(emptyBack.Groups().empty());

  PanelMonitoredConnectionsContainer container;
  container.Groups().push_back(group);
  container.Groups().push_back(PanelMonitoredConnectionsGroup());
  EXPECT_TRUE(StoredRoundTrip(container));
}

TEST(MonitoredConnections, OrderCounts) {
  PanelMonitoredConnectionsGroup a, b;
  a.Addresses() = {1, 2};
  b.Addresses() = {2, 1};
  EXPECT_TRUE(a != b);
  PanelMonitoredConnectionsContainer x, y;
  x.Groups() = {a, b};
  y.Groups() = {b, a};
  EXPECT_TRUE(x != y);
  PanelMonitoredConnectionsContainer z(x);
  EXPECT_TRUE(z == x);
}

TEST(MonitoredConnections, LoadsAppend) {
  PanelMonitoredConnectionsContainer container;
  container.Groups().resize(1);
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { container.Serialize(ar); });
  LoadFromBytes(bytes, [&](CArchive& ar) { container.Serialize(ar); });
  EXPECT_EQ(container.Groups().size(), 2u);
}

TEST(MonitoredConnections, DamagedRecords) {
  const StoredBytes cases[] = {
      {0x01, 0x00, 0xFF, 0xFF},                          // 65535 groups, no bytes
      {0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0x01},  // 65535 addresses
  };
  for (const StoredBytes& bytes : cases) {
    PanelMonitoredConnectionsContainer container;
    EXPECT_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { container.Serialize(ar); }), CArchiveException);
  }
  PanelMonitoredConnectionsContainer container;
  EXPECT_EQ(LoadFromBytes({0x02, 0x00}, [&](CArchive& ar) { container.Serialize(ar); }), 2);
  EXPECT_THROW(LoadFromBytes({0x02, 0x00}, [&](CArchive& ar) { container.Serialize(ar); }, TRUE), CArchiveException);
}

}  // namespace
