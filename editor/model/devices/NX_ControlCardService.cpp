// The router-service operations of CNX_ControlCard and
// CNX_ControlCardManager: a frame's control cards as the child rows of
// kind 3 under its device row, each card's settings as that row's property
// arrays.
#include <cstdlib>

#include "editor/model/devices/DevicePropertyArrays.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "engine/RouterService.h"

namespace {

// The child rows of a frame that hold its control cards.
constexpr int kControlCardRows = 3;
// The comm-port rows, one trio per filled slot.
const char* const kCommPortRowNames[] = {"CommPortType", "CommPortProtocol", "CommPortBaudrate"};

CString ServiceNumber(DWORD dw) {
  CString text;
  text.Format("%08X", static_cast<unsigned>(dw));
  return text;
}

// The value read as one hexadecimal number, as "%X" reads it; false when
// it holds none.
bool ParseServiceNumber(const CString& text, DWORD& dw) {
  const char* begin = text.GetString();
  char* end = nullptr;
  const unsigned long long value = std::strtoull(begin, &end, 16);
  if (end == begin) return false;
  dw = static_cast<DWORD>(value);
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// One card

std::vector<CNX_ControlCard::ServiceField> CNX_ControlCard::GetServiceFields() {
  auto number = [](const char* name, int& field) { return ServiceField{name, &field, nullptr, nullptr, 0}; };
  auto word = [](const char* name, DWORD& field) { return ServiceField{name, nullptr, &field, nullptr, 0}; };
  auto text = [](const char* name, CString& field, int nLimit) {
    return ServiceField{name, nullptr, nullptr, &field, nLimit};
  };
  return {
      number("TimeZone", m_nTimeZone),
      number("TimeServerTimeout", m_nServerTimeout),
      word("TimeServerAddress", m_dwTimeServer),
      number("VXYPort", m_nVXYSocketPort),
      number("VXYConnections", m_nVXYPortCount),
      number("TelnetPort", m_nTelnetSocketPort),
      number("TelnetConnections", m_nTelnetPortCount),
      word("ProgrammedNetMask", m_dwProgrammedMask),
      word("ProgrammedGatewayAddress", m_dwProgrammedGateway),
      word("ProgrammedIPAddress", m_dwProgrammedIP),
      text("ProgrammedMACAddress", m_strProgrammedMAC, kMACChars),
      word("ActualNetMask", m_dwActualMask),
      word("ActualGatewayAddress", m_dwActualGateway),
      word("ActualIPAddress", m_dwActualIP),
      text("ActualMACAddress", m_strActualMAC, kMACChars),
      text("Name", m_strName, kMaxNameChars),
      text("SysConfigFile", m_strSysConfigFile, kMaxFileChars),
      text("HardwareFile", m_strHardwareFile, kMaxFileChars),
      text("PartitionFile", m_strPartitionFile, kMaxFileChars),
      text("AdvPartitionFile", m_strAdvPartitionFile, kMaxFileChars),
      number("Present", m_nPresent),
      number("Active", m_nActive),
      number("ProgrammedMode", m_nProgramMode),
      number("FirmwareType", m_nFirmwareType),
      number("FPGAVersion", m_nFPGAVersion),
      word("AlarmCardFlags", m_dwAlarmCardFlags),
      number("CommPortCount", m_nCommPortCount),
      word("DipSwitchSettings", m_dwDipSwitches),
  };
}

void CNX_ControlCard::BuildServiceRows(std::vector<CString>& names, std::vector<int>& columnA,
                                       std::vector<int>& columnB, std::vector<CString>& values) const {
  names.clear();
  columnA.clear();
  columnB.clear();
  values.clear();
  auto row = [&](const char* name, int nColumnB, const CString& value) {
    names.emplace_back(name);
    columnA.push_back(0);
    columnB.push_back(nColumnB);
    values.push_back(value);
  };
  // Read only: the fields are only looked at.
  for (const ServiceField& f : const_cast<CNX_ControlCard*>(this)->GetServiceFields()) {
    if (f.pText) row(f.pszName, 0, *f.pText);
    else row(f.pszName, 0, ServiceNumber(f.pInt ? static_cast<DWORD>(*f.pInt) : *f.pDword));
  }
  int running = 0;
  for (const auto& port : m_ports) {
    if (!port) continue;
    const int values3[] = {port->nType, port->nProtocol, port->nBaudrate};
    for (int k = 0; k < 3; ++k) row(kCommPortRowNames[k], running, ServiceNumber(static_cast<DWORD>(values3[k])));
    ++running;
  }
}

void CNX_ControlCard::ApplyServiceRows(const std::vector<CString>& names, const std::vector<int>& columnB,
                                       const std::vector<CString>& values) {
  const std::vector<ServiceField> fields = GetServiceFields();
  for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
    const CString& name = names[i];
    const CString& value = values[i];
    int commField = -1;
    for (int k = 0; k < 3; ++k)
      if (name == kCommPortRowNames[k]) commField = k;
    if (commField >= 0) {
      // The running number the save wrote is read back as the slot.
      if (i >= columnB.size() || columnB[i] < 0 || columnB[i] >= kCommPortSlots) continue;
      DWORD dw = 0;
      if (!ParseServiceNumber(value, dw)) continue;
      auto& port = m_ports[static_cast<std::size_t>(columnB[i])];
      if (!port) port = CommPort{};
      int* targets[] = {&port->nType, &port->nProtocol, &port->nBaudrate};
      *targets[commField] = static_cast<int>(dw);
      continue;
    }
    for (const ServiceField& f : fields) {
      if (name != f.pszName) continue;
      if (f.pText) {
        *f.pText = value.GetLength() > f.nLimit ? value.Left(f.nLimit) : value;
      } else {
        DWORD dw = 0;
        if (!ParseServiceNumber(value, dw)) break;
        if (f.pInt) *f.pInt = static_cast<int>(dw);
        else *f.pDword = dw;
      }
      break;
    }
  }
}

bool CNX_ControlCard::SaveToService(int nOwner, IDevice* pService) {
  std::vector<CString> names, values;
  std::vector<int> columnA, columnB;
  BuildServiceRows(names, columnA, columnB, values);
  return SUCCEEDED(PutDevicePropertyArrays(pService, nOwner, names, columnA, columnB, values));
}

bool CNX_ControlCard::ReadFromService(int /*nOwner*/, IDevice* pService, int nRowId) {
  std::vector<CString> names, values;
  std::vector<int> columnA, columnB;
  if (FAILED(GetDevicePropertyArrays(pService, nRowId, names, columnA, columnB, values))) return false;
  ApplyServiceRows(names, columnB, values);
  return true;
}

// ---------------------------------------------------------------------------
// The frame's cards

namespace {

// The frame's control-card rows in the service's order; false when the
// answer cannot be read.
bool ListControlCardRows(IDevice* pService, int nFrameRow, std::vector<int>& rows) {
  if (!pService) return false;
  VARIANT ids;
  pService->ListChildRows(nFrameRow, kControlCardRows, &ids);
  return SUCCEEDED(ReadLongSafeArray(ids, rows));
}

}  // namespace

bool CNX_ControlCardManager::SaveToService(int nOwner, IDevice* pService) {
  std::vector<int> rows;
  if (!ListControlCardRows(pService, nOwner, rows)) return false;
  const std::size_t count = static_cast<std::size_t>(GetCardCount());
  if (rows.size() > count) {
    VARIANT surplus;
    if (FAILED(MakeLongSafeArray(std::vector<int>(rows.begin() + static_cast<std::ptrdiff_t>(count), rows.end()),
                                 &surplus)))
      return false;
    pService->RemoveChildRows(surplus, kControlCardRows);
  }
  std::size_t k = 0;
  for (int slot = 0; slot < kSlots && k < rows.size(); ++slot) {
    if (CNX_ControlCard* card = GetControlCard(slot)) card->SaveToService(rows[k++], pService);
  }
  return true;
}

bool CNX_ControlCardManager::ReadFromService(int nOwner, IDevice* pService, int nRowId) {
  RemoveAllCards();
  std::vector<int> rows;
  if (!ListControlCardRows(pService, nRowId, rows)) return false;
  for (int k = 0; k < static_cast<int>(rows.size()) && k < kSlots; ++k) {
    auto* card = new CNX_ControlCard;
    card->SetCardIndex(k);
    card->ReadFromService(nOwner, pService, rows[static_cast<std::size_t>(k)]);
    SetControlCard(k, card);
  }
  return true;
}

bool CNX_ControlCardManager::RemoveFromService(int /*nOwner*/, IDevice* pService, int nRowId) {
  if (!pService) return false;
  VARIANT ids;
  if (FAILED(MakeLongSafeArray({nRowId}, &ids))) return false;
  pService->RemoveRows(ids);
  return true;
}
