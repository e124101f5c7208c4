// What the bridge's device tests share: a router service started in the
// test's folder with one configuration, its objects as the document's save
// and load hold them, an editor context with 16 enabled levels, the save
// and load as the document runs them, and readers of the calls the log
// recorded.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "common/RouterServiceInterfaces.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/comm/bridge/OrmistoDeviceListWrapper.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "engine/service/ServiceActivation.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/testing/TestEnv.h"
#include "tools/routersvc/testing/RouterServiceProcess.h"
#include "tools/routersvc/testing/ServiceColumns.h"

namespace bridge_test {

using routersvc::test::IntColumn;
using routersvc::test::IntsOf;
using routersvc::test::LoggedCall;
using routersvc::test::LogValue;
using routersvc::test::TextColumn;
using routersvc::test::TextsOf;

// The values of a logged column.
inline std::vector<int> Ints(const LogValue& v) { return std::vector<int>(v.ints.begin(), v.ints.end()); }
inline const std::vector<std::string>& Texts(const LogValue& v) { return v.texts; }

// A new device of the type, added to the list (which numbers it).
template <class T>
T* Add(CNX_DeviceList& list, int type) {
  CNX_DownloadableDevice* pDevice = CNX_DownloadableDevice::CreateDevice(type);
  list.AddDevice(pDevice);
  return dynamic_cast<T*>(pDevice);
}

// A device's record as the device file holds it.
inline std::string RecordBytes(const CNX_DownloadableDevice& device) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    const_cast<CNX_DownloadableDevice&>(device).SerializeDevice(ar);
    ar.Close();
  }
  return std::string(reinterpret_cast<const char*>(file.GetData()), static_cast<std::size_t>(file.GetLength()));
}

// One property row as the log recorded it.
struct PropertyRow {
  int kind = 0;
  int owner = 0;
  std::string name;
  int index = 0;
  int valueKind = 0;
  std::string value;
};

class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = testenv::MakeTempDir("bridge");
    setenv("VT_COMMON_DATA_DIR", (m_dir + "/common").c_str(), 1);
    std::string error;
    ASSERT_TRUE(m_service.Start(m_dir, error)) << error;
    CComPtr<IEngineConfiguration> ec;
    ASSERT_EQ(CreateServiceObject("Ormisto.EngineConfiguration", &ec), S_OK);
    VARIANT ids;
    ec->AddConfigurations(&ids, TextColumn({"Studio"}), TextColumn({""}), IntColumn({16}), IntColumn({0}),
                          TextColumn({""}), IntColumn({0}));
    m_configuration = IntsOf(ids).at(0);
    ASSERT_EQ(CreateServiceObject("Ormisto.RoutingView", &m_view), S_OK);
    ASSERT_EQ(CreateServiceObject("Ormisto.Device", &m_device), S_OK);
    ASSERT_EQ(CreateServiceObject("Ormisto.DefinedData", &m_data), S_OK);
    ASSERT_EQ(CreateServiceObject("Ormisto.Alarm", &m_alarm), S_OK);
    m_view->SetConfiguration(m_configuration);
    m_device->SetConfiguration(m_configuration);
    m_alarm->SetConfiguration(m_configuration);
    std::vector<std::string> levels;
    for (int l = 0; l < 16; ++l) levels.push_back("Level " + std::to_string(l));
    m_context.SetLevels(levels, 0xFFFF);
  }
  void TearDown() override {
    m_service.Stop();
    unsetenv("VT_COMMON_DATA_DIR");
  }

  // The document's save: the stored parameters go first, then the devices.
  int Save(CNX_DeviceList& devices) {
    m_device->DeleteParameters(OrmistoDeviceListWrapper::kPropertyConstant);
    OrmistoDeviceListWrapper wrapper(m_configuration, m_databaseFolder.c_str());
    return wrapper.SaveDevices(devices, m_view.get(), m_device.get(), m_data.get(), m_alarm.get());
  }
  int Load(CNX_DeviceList& devices) {
    OrmistoDeviceListWrapper wrapper(m_configuration, m_databaseFolder.c_str());
    return wrapper.LoadDevices(devices, m_view.get(), m_device.get(), m_data.get());
  }

  std::vector<LoggedCall> Calls(const std::string& operation) const { return m_service.Calls(operation); }
  // The service's errors so far, for the message of a failed step.
  std::string Errors() const {
    std::string out;
    for (const LoggedCall& call : m_service.Calls())
      if (!call.error.empty()) out += call.operation + ": " + call.error + "\n";
    return out;
  }
  std::vector<std::string> Operations() const {
    std::vector<std::string> out;
    for (const LoggedCall& call : m_service.Calls()) out.push_back(call.operation);
    return out;
  }
  // Every property row the log holds, in the order sent.
  std::vector<PropertyRow> PropertyRows() const {
    std::vector<PropertyRow> rows;
    for (const LoggedCall& call : m_service.Calls("WriteProperties")) {
      const std::vector<LogValue>& a = call.args;
      for (std::size_t i = 0; i < a.at(0).ints.size(); ++i) {
        rows.push_back({static_cast<int>(a[0].ints[i]), static_cast<int>(a[1].ints[i]), a[2].texts[i],
                        static_cast<int>(a[4].ints[i]), static_cast<int>(a[3].ints[i]), a[5].texts[i]});
      }
    }
    return rows;
  }
  // The rows of one owner and name, in order.
  std::vector<PropertyRow> RowsNamed(int owner, const std::string& name) const {
    std::vector<PropertyRow> out;
    for (const PropertyRow& row : PropertyRows())
      if (row.owner == owner && row.name == name) out.push_back(row);
    return out;
  }
  // Writes one device row; its record ID.
  int WriteDeviceRow(int deviceId, int type, int address = 0, const std::string& name = "Device") {
    VARIANT ids = IntColumn({-1});
    m_device->WriteDevices(&ids, IntColumn({deviceId}), TextColumn({name}), TextColumn({name}),
                           IntColumn({CNX_DownloadableDevice::GetKindOfType(type)}), IntColumn({type}),
                           TextColumn({"1.0"}), TextColumn({"2.3"}), IntColumn({address}), IntColumn({-1}),
                           IntColumn({1}), IntColumn({type}));
    return IntsOf(ids).at(0);
  }
  // Writes property rows of one owner: (name, index, value) each.
  void WriteRows(int kind, int owner, const std::vector<std::tuple<std::string, int, std::string>>& rows) {
    std::vector<int> kinds, owners, indexes, valueKinds, ones;
    std::vector<std::string> names, values;
    for (const auto& [name, index, value] : rows) {
      kinds.push_back(kind);
      owners.push_back(owner);
      names.push_back(name);
      indexes.push_back(index);
      valueKinds.push_back(0);
      values.push_back(value);
      ones.push_back(1);
    }
    m_device->WriteProperties(IntColumn(kinds), IntColumn(owners), TextColumn(names), IntColumn(valueKinds),
                              IntColumn(indexes), TextColumn(values), IntColumn(ones));
  }

  // Opens a new view of nLevels levels (numbers from 0) of nPorts inputs
  // and nPorts outputs each, whose levels the save and load then read.
  void OpenLevelView(int nLevels, int nPorts) {
    VARIANT views;
    m_view->AddViews(&views, TextColumn({"Main"}), IntColumn({nLevels}), IntColumn({1}));
    const int view = IntsOf(views).at(0);
    std::vector<int> numbers, colours, ones, ports;
    std::vector<std::string> names;
    for (int l = 0; l < nLevels; ++l) {
      numbers.push_back(l);
      names.push_back("L" + std::to_string(l));
      colours.push_back(l + 1);
      ones.push_back(1);
      ports.push_back(nPorts);
    }
    m_view->WriteViewContent(view, nLevels, IntColumn(numbers), TextColumn(names), IntColumn(colours), IntColumn(ones),
                             IntColumn(ports), IntColumn(ports), TextColumn({}), IntColumn({}), IntColumn({}),
                             IntColumn({}), IntColumn({}), TextColumn({}), IntColumn({}), IntColumn({}), IntColumn({}),
                             IntColumn({}), IntColumn({}), TextColumn({}), IntColumn({}), IntColumn({}),
                             TextColumn({}), IntColumn({}), TextColumn({}), IntColumn({}), IntColumn({}),
                             IntColumn({}));
    m_view->OpenView(view, "Main");
  }

  // The number of rows of each table of the service's database.
  std::map<std::string, int> TableRows() const {
    std::map<std::string, int> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(m_service.DatabasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return out;
    std::vector<std::string> tables;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
      tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const std::string& table : tables) {
      sqlite3_prepare_v2(db, ("SELECT COUNT(*) FROM " + table).c_str(), -1, &st, nullptr);
      if (sqlite3_step(st) == SQLITE_ROW) out[table] = sqlite3_column_int(st, 0);
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
  }

  routersvc::test::CRouterServiceProcess m_service;
  std::string m_dir;
  std::string m_databaseFolder;
  int m_configuration = 0;
  CComPtr<IRoutingView> m_view;
  CComPtr<IDevice> m_device;
  CComPtr<IDefinedData> m_data;
  CComPtr<IAlarm> m_alarm;
  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope{m_context};
};

}  // namespace bridge_test
