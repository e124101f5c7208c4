// The engine's connection settings as connection entries of the router
// service (one entry for a serial port, a modem or demo mode, one per
// address for IP, chained by their next-entry values), and the modem's
// dialling settings as the property rows of its entry. The kinds of
// connection travel as the ids of their names in the defined data, which
// the calling load or save has read.
//
// Failing calls of the connection entries are thrown on to the calling
// load or save; the modem rows' own failures answer false.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/RouterServiceInterfaces.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/comm/bridge/DefinedData.h"
#include "editor/comm/bridge/ServiceTable.h"
#include "platform/com/ComError.h"

namespace {

// Entry ids, connection types, protocols, retries, next entries,
// addresses, ports, baud texts, a text, an integer, two texts.
constexpr const char* kConnectionShape = "iiiiittttitt";
enum { kId, kType, kProtocol, kRetries, kNext, kAddress, kPort, kBaud };

// The engine's connection types.
constexpr int kSerial = 0, kModem = 1, kIp = 2;
constexpr const char* kIpPort = "52112";

struct BaudRate {
  int nCode;
  const char* pszText;
};
constexpr BaudRate kBaudRates[] = {{4, "2400"},  {5, "4800"},  {6, "9600"},    {7, "19200"},
                                   {8, "38400"}, {9, "57600"}, {10, "115200"}};
constexpr const char* kOtherBaud = "38400";

const char* BaudText(int nCode) {
  for (const BaudRate& b : kBaudRates)
    if (b.nCode == nCode) return b.pszText;
  return kOtherBaud;
}

bool BaudCode(const CString& text, int& nCode) {
  for (const BaudRate& b : kBaudRates) {
    if (text == b.pszText) {
      nCode = b.nCode;
      return true;
    }
  }
  return false;
}

// "COM<n>" with one number and nothing after it.
bool PortNumber(const CString& text, int& nPort) {
  int n = 0, nEnd = 0;
  if (std::sscanf(text, "COM%d%n", &n, &nEnd) != 1 || nEnd != text.GetLength()) return false;
  nPort = n;
  return true;
}

// The modem's rows: object kind 11, index 0, by position.
constexpr int kModemObject = 11;
constexpr int kNumberValue = 0, kTextValue = 2;
constexpr int kModemValues = 7;
constexpr int kModemConstant = 1;

}  // namespace

bool CSadiraDoc::LoadConnectionSettingsFromService(IDevice* pDevice) {
  if (pDevice == nullptr) return false;
  ClearIpAddresses();
  CServiceTable entries{kConnectionShape};
  VARIANT c[12];
  pDevice->ReadConnections(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9], &c[10], &c[11]);
  entries.FromVariants(c, 0, 12);
  const int nEntries = entries.GetRowCount();
  if (nEntries == 0) return false;
  // Columns of other lengths than the ids' describe no entries.
  for (int col = 0; col < entries.GetColumnCount(); ++col) {
    const std::size_t n = entries.IsTextColumn(col) ? entries.Texts(col).size() : entries.Ints(col).size();
    if (n != static_cast<std::size_t>(nEntries)) return false;
  }
  const CDefinedData& data = GetDefinedData();
  DataEntry serial, network, modem, demo;
  if (!data.FindConnectionType("SerialXY", serial) || !data.FindConnectionType("NetworkXY", network) ||
      !data.FindConnectionType("Remote", modem) || !data.FindConnectionType("Demo", demo))
    return false;
  const int nType = entries.Int(kType, 0);
  const auto portAndBaud = [&] {
    int nPort = 0, nBaud = 0;
    // A port the engine refuses ("COM0", "COM-2") fails the load.
    if (!PortNumber(entries.Text(kAddress, 0), nPort) || !SetCommPort(nPort - 1)) return false;
    if (!BaudCode(entries.Text(kBaud, 0), nBaud)) return false;
    SetBaudRateCode(nBaud);
    return true;
  };
  if (nType == serial.m_nId) {
    SetConnectionType(kSerial);
    return portAndBaud();
  }
  if (nType == network.m_nId) {
    SetConnectionType(kIp);
    // The position of each entry's next entry (the last of equal ids).
    std::vector<int> next(static_cast<std::size_t>(nEntries), -1);
    for (int i = 0; i < nEntries; ++i)
      for (int j = 0; j < nEntries; ++j)
        if (entries.Int(kId, j) == entries.Int(kNext, i)) next[static_cast<std::size_t>(i)] = j;
    SetIpFailover(TRUE);
    SetIpRetries(entries.Int(kRetries, 0));
    // A chain that comes back to an entry stops there.
    std::vector<bool> visited(static_cast<std::size_t>(nEntries), false);
    for (int i = 0, nSteps = 0; i != -1 && !visited[static_cast<std::size_t>(i)] && nSteps < nEntries; ++nSteps) {
      visited[static_cast<std::size_t>(i)] = true;
      AddIpAddress(entries.Text(kAddress, i));
      i = next[static_cast<std::size_t>(i)];
    }
    return true;
  }
  if (nType == modem.m_nId) {
    SetConnectionType(kModem);
    LoadModemSettingsFromService(entries.Int(kId, 0), pDevice);
    return portAndBaud();
  }
  if (nType == demo.m_nId) {
    SetDemoMode(TRUE);
    return true;
  }
  return false;
}

bool CSadiraDoc::LoadModemSettingsFromService(int nEntry, IDevice* pDevice) {
  if (pDevice == nullptr) return false;
  try {
    // Names, value kinds, indexes, values.
    CServiceTable rows{"tiit"};
    VARIANT c[4];
    pDevice->ReadProperties(kModemObject, nEntry, kModemConstant, &c[0], &c[1], &c[2], &c[3]);
    rows.FromVariants(c, 0, 4);
    // By position, whatever the names; fewer rows set what they hold.
    const int n = rows.GetRowCount();
    const auto value = [&](int i) { return rows.Text(3, i); };
    const auto number = [&](int i) { return std::atoi(static_cast<LPCTSTR>(value(i))); };
    if (n > 0) SetPhoneNumber(value(0));
    if (n > 1) SetModemInitString(value(1));
    if (n > 2) SetDialMode(number(2) == 1 ? TRUE : FALSE);
    if (n > 3) SetMaxRetries(number(3));
    if (n > 4) SetWaitPeriod(number(4));
    if (n > 5) SetPausePeriod(number(5));
    if (n > 6) SetWaitAfterConnect(number(6));
    return true;
  } catch (const CComError&) {
    return false;
  }
}

bool CSadiraDoc::SaveConnectionSettingsToService(IDevice* pDevice) {
  if (pDevice == nullptr) return false;
  pDevice->ResetConnections();
  const CDefinedData& data = GetDefinedData();
  CServiceTable entries{kConnectionShape};
  DataEntry type, protocol;
  const int nConnection = GetConnectionType();
  if (IsDemoMode()) {
    if (!data.FindConnectionType("Demo", type)) return false;
    entries.AddRow({-1, type.m_nId, -1, 0, 0, "", "", "", "", 0, "", ""});
  } else if (nConnection == kSerial || nConnection == kModem) {
    if (nConnection == kSerial && (!data.FindConnectionType("SerialXY", type) || !data.FindProtocol("XY", protocol)))
      return false;
    if (nConnection == kModem && !data.FindConnectionType("Remote", type)) return false;
    CString address;
    address.Format("COM%d", GetCommPort() + 1);
    entries.AddRow({-1, type.m_nId, nConnection == kSerial ? protocol.m_nId : -1, 0, 0, address, "",
                    BaudText(GetBaudRateCode()), "", 0, "", ""});
  } else if (nConnection == kIp) {
    if (!data.FindConnectionType("NetworkXY", type) || !data.FindProtocol("XY", protocol)) return false;
    int nCount = 0, nRetries = 0;
    GetIpAddressCount(nCount);
    GetIpRetries(nRetries);
    for (int i = 0; i < nCount; ++i) {
      CString address;
      GetIpAddress(address, i);
      entries.AddRow({-1, type.m_nId, protocol.m_nId, nRetries, i + 1 < nCount ? i + 1 : -1, address, kIpPort, "",
                      "", -1, "", ""});
    }
  } else {
    return false;
  }
  VARIANT ids;
  VARIANT c[11];
  entries.ToVariants(c, 1, 11);
  pDevice->AddConnections(&ids, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10]);
  entries.FromVariant(kId, ids);
  const int nSent = static_cast<int>(entries.Texts(kAddress).size());
  const std::vector<int>& returned = entries.Ints(kId);
  if (!IsDemoMode() && nConnection == kIp && nSent > 1) {
    if (static_cast<int>(returned.size()) != nSent) return true;
    // The chain names the service's ids.
    for (int i = 0; i + 1 < nSent; ++i) entries.Ints(kNext)[static_cast<std::size_t>(i)] = returned[i + 1];
    VARIANT all[12];
    entries.ToVariants(all, 0, 12);
    pDevice->UpdateConnections(all[0], all[1], all[2], all[3], all[4], all[5], all[6], all[7], all[8], all[9],
                               all[10], all[11]);
    return true;
  }
  if (!IsDemoMode() && nConnection == kModem && returned.size() == 1)
    return SaveModemSettingsToService(returned[0], pDevice);
  return true;
}

bool CSadiraDoc::SaveModemSettingsToService(int nEntry, IDevice* pDevice) {
  if (pDevice == nullptr) return false;
  CString phone, init;
  GetPhoneNumber(phone);
  GetModemInitString(init);
  const auto decimal = [](int n) {
    CString s;
    s.Format("%d", n);
    return s;
  };
  // Kinds, owners, names, value kinds, indexes, values, constants.
  CServiceTable rows{"iitiiti"};
  const auto row = [&](const char* name, int nKind, const CString& value) {
    rows.AddRow({kModemObject, nEntry, name, nKind, 0, value, kModemConstant});
  };
  row("PhoneNumber", kTextValue, phone);
  row("InitString", kTextValue, init);
  row("DialMode", kNumberValue, decimal(GetDialMode() ? 1 : 0));
  row("RedialMaxRetries", kNumberValue, decimal(GetMaxRetries()));
  row("WaitPeriod", kNumberValue, decimal(GetWaitPeriod()));
  row("PausePeriod", kNumberValue, decimal(GetPausePeriod()));
  row("WaitAfterConnect", kNumberValue, decimal(GetWaitAfterConnect()));
  static_assert(kModemValues == 7);
  try {
    VARIANT c[7];
    rows.ToVariants(c, 0, 7);
    pDevice->WriteProperties(c[0], c[1], c[2], c[3], c[4], c[5], c[6]);
    return true;
  } catch (const CComError&) {
    return false;
  }
}
