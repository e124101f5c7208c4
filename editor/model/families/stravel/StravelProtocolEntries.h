// The records of a Stravel frame's protocol gateway document
// ("protocols.xml"): its protocols, ports, client connections and servers,
// as the protocol settings sheet edits them. Every record copies whole; a
// new record has empty texts and lists, MaxClients 0 and ConnectsToXY
// false.
#pragma once

#include <vector>

#include "platform/core/String.h"

// One attribute of a settings element.
struct SettingPair {
  CString strName;
  CString strValue;
  bool operator==(const SettingPair&) const = default;
};

// One server a client connection connects to: host and TCP port.
struct ServerAddress {
  CString strHost;
  CString strPort;
  bool operator==(const ServerAddress&) const = default;
};

// A range of router objects on a level, kept by the connection pages.
struct LevelRange {
  int nLevel = 0;
  int nStart = 0;
  int nEnd = 0;
  bool operator==(const LevelRange&) const = default;
};

// One protocol of the gateway; its "Settings" elements as groups of pairs.
struct ProtocolEntry {
  CString strName;
  CString strType;
  CString strInputPresence = "Yes";
  CString strOutputPresence = "Yes";
  CString strEnabled;
  CString strReserved;
  std::vector<std::vector<SettingPair>> settingsGroups;
  bool operator==(const ProtocolEntry&) const = default;
};

// One port of the gateway, its four texts as stored.
struct StravelPortEntry {
  CString strName;
  CString strType;
  CString strDevice;
  CString strEnabled;
  bool operator==(const StravelPortEntry&) const = default;
};
using PortEntry = StravelPortEntry;

// One client connection of the gateway.
struct ConnectionEntry {
  CString strName;
  CString strType;
  CString strPort;
  CString strEnabled;
  CString strEditable;
  CString strLocal;
  bool bConnectsToXY = false;
  CString strAutoDeviceFilter;
  std::vector<LevelRange> destinationRanges;
  std::vector<LevelRange> sourceRanges;
  std::vector<LevelRange> deviceIdRanges;
  CString strReconnect;
  std::vector<ServerAddress> serverAddresses;
  std::vector<SettingPair> connectTo;
  std::vector<SettingPair> settings;
  std::vector<SettingPair> reserved;
  bool operator==(const ConnectionEntry&) const = default;
};

// One server of the gateway.
struct ServerEntry {
  CString strName;
  CString strType;
  CString strEnabled;
  CString strEditable;
  bool bConnectsToXY = false;
  CString strListeningPort;
  int nMaxClients = 0;
  CString strAutoDeviceFilter;
  CString strReserved;
  std::vector<LevelRange> destinationRanges;
  std::vector<LevelRange> sourceRanges;
  std::vector<LevelRange> deviceIdRanges;
  std::vector<SettingPair> connectionSettings;
  std::vector<SettingPair> connectTo;
  std::vector<SettingPair> reserved;
  bool operator==(const ServerEntry&) const = default;
};
