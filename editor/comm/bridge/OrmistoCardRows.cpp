// The card rows of control cards (every router frame) and of the sync and
// crosspoint cards of Stravel frames: save steps 34 to 42 and their loads.
// Each kind has one set of the eleven card columns; its save writes them,
// gives the cards the record IDs the service answered, removes the
// service's rows of the kind's card type and flag that were not written,
// and writes each card's property rows (object kind 6, owner the card's
// record ID).
#include <vector>

#include "common/RouterServiceInterfaces.h"
#include "editor/comm/bridge/OrmistoDeviceListWrapper.h"
#include "editor/comm/bridge/ServiceNumbers.h"
#include "editor/model/devices/Card.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelSyncCard.h"
#include "editor/model/families/stravel/StravelSyncCardMng.h"
#include "editor/model/families/stravel/StravelXpointCard.h"
#include "editor/model/families/stravel/StravelXpointCardMng.h"
#include "editor/model/frames/NX_RouterFrame.h"

namespace {

// Card types, codes and flags of the card rows.
constexpr int kControlCardType = 4;
// Sync and control cards share the code 2 and differ by type, so their loads ask by type
// (ReadCards); crosspoint cards have a code of their own and are read by it (ReadCardsByCode).
constexpr int kSyncCardType = 7;
constexpr int kCrosspointCardType = 6;
constexpr int kControlCardCode = 2;
constexpr int kSyncCardCode = 2;
constexpr int kCrosspointCardCode = 3;
// Control cards a frame holds.
constexpr int kControlSlots = 2;

}  // namespace

// ---------------------------------------------------------------- the walks

void OrmistoDeviceListWrapper::CollectCards(CardKind nKind, std::vector<CardRef>& cards) const {
  // The order of this walk is what ties cards to rows. BuildCardRows, SaveCardRows and
  // WriteCardProperties each call it anew and match card i with row i, so the device rows and the
  // cards of the frames must not change between these steps, and a filter added here applies to
  // all three at once.
  cards.clear();
  for (int row = 0; row < m_deviceRows.GetRowCount(); ++row) {
    // Of a device row, column 0 is the record ID, 4 the category and 5 the type code. Combiner
    // systems are left out by type code even when their category is that of a router frame.
    if (m_deviceRows.Int(4, row) != CNX_DownloadableDevice::kCategoryRouterFrame ||
        m_deviceRows.Int(5, row) == CNX_AltrivonCombinerSystem::kTypeCode)
      continue;
    auto* pFrame = dynamic_cast<CNX_RouterFrame*>(DeviceOfRow(row));
    if (pFrame == nullptr) continue;
    if (nKind == kControlCards) {
      const CNX_ControlCardManager& manager = *pFrame->GetControlCardManager();
      // A frame gives a ref for an occupied slot only, so a frame with just slot 1 filled adds one
      // ref, with pControl set and pCard null. CardRecordOf and SetCardRecord tell control cards
      // from the others by which pointer is null.
      for (int slot = 0; slot < kControlSlots; ++slot)
        if (manager.IsCardPresent(slot)) cards.push_back({row, manager.GetControlCard(slot), nullptr, slot});
      continue;
    }
    auto* pStravel = dynamic_cast<CStravelRouter*>(pFrame);
    if (pStravel == nullptr || m_deviceRows.Int(5, row) != CStravelRouter::kTypeCode) continue;
    if (nKind == kSyncCards) {
      const CStravelSyncCardMng& manager = *pStravel->GetSyncCardManager();
      for (int i = 0; i < manager.GetCount(); ++i)
        if (CStravelSyncCard* pCard = manager.GetCard(i)) cards.push_back({row, nullptr, pCard, i});
    } else {
      // Only present crosspoint cards; the number counts every card.
      const CStravelXpointCardMng& manager = *pStravel->GetXpointCardManager();
      // With cards 0, 1 and 2 of which 1 is absent, the refs get the numbers 0 and 2, so the
      // number written for a card does not shift when one before it is absent.
      for (int i = 0; i < manager.GetCount(); ++i) {
        CStravelXpointCard* pCard = manager.GetCard(i);
        if (pCard != nullptr && pCard->IsPresent()) cards.push_back({row, nullptr, pCard, i});
      }
    }
  }
}

int OrmistoDeviceListWrapper::CardRecordOf(const CardRef& card) {
  return card.pControl != nullptr ? card.pControl->GetServiceRecordID() : card.pCard->GetServiceRowId();
}

void OrmistoDeviceListWrapper::SetCardRecord(const CardRef& card, int nRecord) {
  if (card.pControl != nullptr)
    card.pControl->SetServiceRecordID(nRecord);
  else
    card.pCard->SetServiceRowId(nRecord);
}

// ---------------------------------------------------------------- the save

int OrmistoDeviceListWrapper::BuildCardRows(CardKind nKind) {
  std::vector<CardRef> cards;
  CollectCards(nKind, cards);
  // Rows are appended to whatever the kind's table already holds. The later steps match cards and
  // rows by index from the first row on, so the table has to be empty when this runs.
  CServiceTable& table = m_cardRows[nKind];
  for (const CardRef& card : cards) {
    const int nOwner = m_deviceRows.Int(0, card.nDeviceRow);
    if (nKind == kControlCards) {
      // Column order: record ID, card number, slot, position, a fixed -1, a fixed 1, card type,
      // version text, card code, record ID of the owning device, flag. Control cards send -1 for
      // slot and position, and "1" as their version.
      table.AddRow({CardRecordOf(card), card.pControl->GetCardIndex(), -1, -1, -1, 1, kControlCardType, "1",
                    kControlCardCode, nOwner, 0});
    } else {
      const bool bSync = nKind == kSyncCards;
      // Slots are stored counting from 1 while the card counts from 0: slot 3 goes out as 4, and
      // the loads subtract 1 again. The last column is the flag, 1 for crosspoint cards only, by
      // which SaveCardRows lists the rows of this kind.
      table.AddRow({CardRecordOf(card), card.nNumber, card.pCard->GetSlot() + 1, card.pCard->GetPosition(), -1, 1,
                    bSync ? kSyncCardType : kCrosspointCardType, ServiceText(card.pCard->GetVersion()),
                    bSync ? kSyncCardCode : kCrosspointCardCode, nOwner, bSync ? 0 : 1});
    }
  }
  return 1;
}

int OrmistoDeviceListWrapper::SaveCardRows(CardKind nKind) {
  if (m_pDevice == nullptr) return 0;
  CServiceTable& table = m_cardRows[nKind];
  return Guard([&] {
    // The ID column goes in by pointer: WriteCards answers the record IDs in it, and TakeRecordIds
    // puts them into column 0 of the table. The rest of this step and WriteCardProperties rely on
    // Ints(0) holding the answered IDs.
    VARIANT ids = table.ToVariant(0);
    VARIANT c[10];
    table.ToVariants(c, 1, 10);
    m_pDevice->WriteCards(&ids, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9]);
    TakeRecordIds(table, ids);
    const std::vector<int>& written = table.Ints(0);
    std::vector<CardRef> cards;
    CollectCards(nKind, cards);
    // The IDs go back to the model so that a later save sends them for the same cards. Both sizes
    // bound the loop, so a reply shorter than the walk leaves the remaining cards with the ID they
    // had.
    for (std::size_t i = 0; i < cards.size() && i < written.size(); ++i) SetCardRecord(cards[i], written[i]);
    const int nType = nKind == kControlCards ? kControlCardType
                      : nKind == kSyncCards  ? kSyncCardType
                                             : kCrosspointCardType;
    // Example: the service lists 11, 12 and 13 and the save wrote 12 and 13, so 11 is stale and
    // gets deleted. With no cards of the kind in the document the written list is empty, and the
    // listed rows all go.
    VARIANT listed;
    m_pDevice->ReadCardIDs(nType, nKind == kCrosspointCards ? 1 : 0, &listed);
    std::vector<int> stale = ServiceIntsOf(listed);
    RemoveFirstOccurrences(stale, written);
    if (!stale.empty()) m_pDevice->DeleteCards(ServiceIntColumn(stale));
  });
}

int OrmistoDeviceListWrapper::WriteCardProperties(CardKind nKind) {
  std::vector<CardRef> cards;
  CollectCards(nKind, cards);
  // The owner IDs come from column 0 of the card table, so SaveCardRows must have run first;
  // before it the column still has the IDs the cards brought along. The downcasts below rest on
  // CollectCards, which fills pCard from the manager of the requested kind.
  const std::vector<int>& written = m_cardRows[nKind].Ints(0);
  for (std::size_t i = 0; i < cards.size() && i < written.size(); ++i) {
    if (nKind == kControlCards)
      WriteControlCardPropertyRows(*cards[i].pControl, written[i]);
    else if (nKind == kSyncCards)
      WriteSyncCardPropertyRows(*static_cast<CStravelSyncCard*>(cards[i].pCard), written[i]);
    else
      WriteCrosspointCardPropertyRows(*static_cast<CStravelXpointCard*>(cards[i].pCard), written[i]);
  }
  return 1;
}

// Each kind goes through the same three steps in the order build, save, properties: the rows are
// filled from the model, sent and given their IDs, and those IDs then own the property rows.
int OrmistoDeviceListWrapper::BuildSyncCardRows() { return BuildCardRows(kSyncCards); }
int OrmistoDeviceListWrapper::SaveSyncCardRows() { return SaveCardRows(kSyncCards); }
int OrmistoDeviceListWrapper::WriteSyncCardProperties() { return WriteCardProperties(kSyncCards); }
int OrmistoDeviceListWrapper::BuildCrosspointCardRows() { return BuildCardRows(kCrosspointCards); }
int OrmistoDeviceListWrapper::SaveCrosspointCardRows() { return SaveCardRows(kCrosspointCards); }
int OrmistoDeviceListWrapper::WriteCrosspointCardProperties() { return WriteCardProperties(kCrosspointCards); }
int OrmistoDeviceListWrapper::BuildControlCardRows() { return BuildCardRows(kControlCards); }
int OrmistoDeviceListWrapper::SaveControlCardRows() { return SaveCardRows(kControlCards); }
int OrmistoDeviceListWrapper::WriteControlCardProperties() { return WriteCardProperties(kControlCards); }

// ---------------------------------------------------------------- property rows

void OrmistoDeviceListWrapper::WriteCommonCardRows(const CCard& card, int nRecord) {
  // Sync and crosspoint cards share these rows. The names must match those in ReadCommonCardRows,
  // since a value of a card is found again by its name and index.
  AddPropertyRow(kCardObject, nRecord, "CardClassID", 0, kNumber, card.GetClassId());
  AddPropertyRow(kCardObject, nRecord, "CardGroupID", 0, kNumber, card.GetGroupId());
  // A text that goes as a number, as the stored configurations have it.
  AddPropertyRow(kCardObject, nRecord, "XmlName", 0, kNumber, card.GetName());
  AddPropertyRow(kCardObject, nRecord, "IfRestricted", 0, kNumber, card.IsRestricted() ? 1 : 0);
  AddPropertyRow(kCardObject, nRecord, "IfIncompatible", 0, kNumber, card.IsIncompatible() ? 1 : 0);
}

void OrmistoDeviceListWrapper::ReadCommonCardRows(CCard& card) const {
  // These getters take their values from the rows the last ReadPropertyRows call fetched, so the
  // caller must read this card's rows first and no other object's in between.
  card.SetClassId(GetPropertyInt("CardClassID"));
  card.SetGroupId(GetPropertyInt("CardGroupID"));
  card.SetName(GetPropertyValue("XmlName", 0, ""));
  card.SetRestricted(GetPropertyInt("IfRestricted") != 0 ? 1 : 0);
  card.SetIncompatible(GetPropertyInt("IfIncompatible") != 0 ? 1 : 0);
}

void OrmistoDeviceListWrapper::WriteSyncCardPropertyRows(const CStravelSyncCard& card, int nRecord) {
  const int nPorts = card.GetSyncPortCount();
  // The count is a row of its own, and each port then has six rows under its index i, so the name
  // of port 1 is SyncPortName with index 1. LoadSyncCards looks for SyncPortPort to tell whether a
  // port exists, so that row must be written for every port.
  AddPropertyRow(kCardObject, nRecord, "SyncPortCount", 0, kNumber, nPorts);
  for (int i = 0; i < nPorts; ++i) {
    const StravelSyncPort& port = *card.GetSyncPort(i);
    AddPropertyRow(kCardObject, nRecord, "SyncPortPort", i, kNumber, port.nPort);
    AddPropertyRow(kCardObject, nRecord, "SyncPortName", i, kText, port.strName);
    AddPropertyRow(kCardObject, nRecord, "SyncPortSwitchMode", i, kNumber, port.nSwitchMode);
    AddPropertyRow(kCardObject, nRecord, "SyncPortIOSyncType", i, kNumber, port.nIOSyncType);
    AddPropertyRow(kCardObject, nRecord, "SyncPortCorvaneDelay", i, kNumber, port.nDelay);
    AddPropertyRow(kCardObject, nRecord, "SyncPortDetSyncType", i, kNumber, port.nDetectedSyncType);
  }
  WriteCommonCardRows(card, nRecord);
}

void OrmistoDeviceListWrapper::WriteCrosspointCardPropertyRows(const CStravelXpointCard& card, int nRecord) {
  AddPropertyRow(kCardObject, nRecord, "XPointPresent", 0, kNumber, card.IsPresent());
  AddPropertyRow(kCardObject, nRecord, "CardClassDescr", 0, kText, card.GetModelName());
  WriteCommonCardRows(card, nRecord);
}

void OrmistoDeviceListWrapper::WriteControlCardPropertyRows(const CNX_ControlCard& card, int nRecord) {
  const auto number = [&](LPCTSTR name, int value, int kind = kNumber, int index = 0) {
    AddPropertyRow(kCardObject, nRecord, name, index, kind, value);
  };
  // Addresses and flags are unsigned 32-bit values sent as signed integers. The bits are kept:
  // 0xFFFFFF00 goes out as -256, and the cast to DWORD in ReadControlCardProperties brings it
  // back.
  const auto address = [&](LPCTSTR name, DWORD value) { number(name, static_cast<int>(value)); };
  const auto text = [&](LPCTSTR name, const CString& value) {
    AddPropertyRow(kCardObject, nRecord, name, 0, kText, value);
  };
  number("IsPresent", card.IsPresent() ? 1 : 0);
  number("IsActive", card.IsActive() ? 1 : 0);
  number("IsProgramMode", card.GetProgramMode());
  number("FirmwareType", card.GetFirmwareType(), kTypeCode);
  number("FirmwareVersion", card.GetFirmwareVersion());
  number("FPGAVersion", card.GetFPGAVersion());
  address("DipswitchSetting", card.GetDipSwitchSettings());
  address("AlarmCardFlags", card.GetAlarmCardFlags());
  const int nPorts = card.GetCommPortCount();
  number("NumCommPorts", nPorts);
  // A null port is still written, with zeros, so that the indexes run without gaps up to
  // NumCommPorts, the count by which the load asks for them.
  for (int i = 0; i < nPorts; ++i) {
    const CNX_ControlCard::CommPort* pPort = card.GetCommPort(i);
    number("CommPortType", pPort != nullptr ? pPort->nType : 0, kTypeCode, i);
    number("CommPortProtocol", pPort != nullptr ? pPort->nProtocol : 0, kTypeCode, i);
    number("Baudrate", pPort != nullptr ? pPort->nBaudrate : 0, kNumber, i);
  }
  // The card keeps two sets of network settings. The set read with TRUE goes under the plain
  // names, the set read with FALSE under the names starting with Prog, and the load must pair the
  // same flag with the same names.
  text("MACAddress", card.GetMACAddress(TRUE));
  address("IPAddress", card.GetIPAddress(TRUE));
  address("GatewayAddress", card.GetGatewayAddress(TRUE));
  address("NetMask", card.GetNetMask(TRUE));
  text("CommCardName", card.GetName());
  text("SysConfigFile", card.GetSysConfigFile());
  text("HardwareFile", card.GetHardwareFile());
  text("PartitionFile", card.GetPartitionFile());
  text("AdvPartitionFile", card.GetAdvPartitionFile());
  text("ProgMACAddress", card.GetMACAddress(FALSE));
  address("ProgIPAddress", card.GetIPAddress(FALSE));
  address("ProgGatewayAddress", card.GetGatewayAddress(FALSE));
  address("ProgNetMaskAddress", card.GetNetMask(FALSE));
  number("NumTelnetPorts", card.GetTelnetPortCount());
  number("TelnetSocketPort", card.GetTelnetSocketPort());
  number("NumVXYPorts", card.GetVXYPortCount());
  number("VXYSocketPort", card.GetVXYSocketPort());
  address("TimeServerIP", card.GetTimeServerAddress());
  number("ServerTimeout", card.GetServerTimeout());
  number("TimeZone", card.GetTimeZone());
  // Always 0 for control cards, as the stored configurations have it.
  number("CardClassID", 0);
  number("CardGroupID", 0);
}

void OrmistoDeviceListWrapper::ReadControlCardProperties(CNX_ControlCard& card) const {
  const auto get = [&](LPCTSTR name, int index = 0) { return GetPropertyInt(name, index); };
  const auto address = [&](LPCTSTR name) { return static_cast<DWORD>(get(name)); };
  card.SetPresent(get("IsPresent"));
  card.SetActive(get("IsActive"));
  card.SetProgramMode(get("IsProgramMode"));
  card.SetFirmwareType(get("FirmwareType"));
  card.SetFirmwareVersion(get("FirmwareVersion"));
  card.SetFPGAVersion(get("FPGAVersion"));
  card.SetDipSwitchSettings(address("DipswitchSetting"));
  card.SetAlarmCardFlags(address("AlarmCardFlags"));
  const int nPorts = get("NumCommPorts");
  // Ports from index 10 on have no place on the card.
  for (int i = 0; i < nPorts && i < CNX_ControlCard::kCommPortSlots; ++i)
    card.SetCommPort(i, get("CommPortType", i), get("CommPortProtocol", i), get("Baudrate", i));
  // An empty or missing MAC address leaves the card's own in place, whereas the IP addresses below
  // are set whatever was read.
  const CString mac = GetPropertyValue("MACAddress", 0, "");
  if (!mac.IsEmpty()) card.SetMACAddress(mac, TRUE);
  card.SetIPAddress(address("IPAddress"), TRUE);
  card.SetGatewayAddress(address("GatewayAddress"), TRUE);
  card.SetNetMask(address("NetMask"), TRUE);
  card.SetSysConfigFile(GetPropertyValue("SysConfigFile", 0, "0"));
  card.SetHardwareFile(GetPropertyValue("HardwareFile", 0, "0"));
  card.SetPartitionFile(GetPropertyValue("PartitionFile", 0, "0"));
  card.SetAdvPartitionFile(GetPropertyValue("AdvPartitionFile", 0, "0"));
  const CString programmedMac = GetPropertyValue("ProgMACAddress", 0, "");
  if (!programmedMac.IsEmpty()) card.SetMACAddress(programmedMac, FALSE);
  card.SetIPAddress(address("ProgIPAddress"), FALSE);
  card.SetGatewayAddress(address("ProgGatewayAddress"), FALSE);
  card.SetNetMask(address("ProgNetMaskAddress"), FALSE);
  card.SetTelnetPortCount(get("NumTelnetPorts"));
  card.SetTelnetSocketPort(get("TelnetSocketPort"));
  card.SetVXYPortCount(get("NumVXYPorts"));
  card.SetVXYSocketPort(get("VXYSocketPort"));
  card.SetTimeServerAddress(address("TimeServerIP"));
  card.SetServerTimeout(get("ServerTimeout"));
  card.SetTimeZone(get("TimeZone"));
}

// ---------------------------------------------------------------- the loads

int OrmistoDeviceListWrapper::ReadCardRows(int nOwner, CardKind nKind, CServiceTable& rows) {
  if (m_pDevice == nullptr) return 0;
  return Guard([&] {
    // Record IDs, card numbers, slots, widths, matrix types, constants,
    // versions (the by-code read has the card types before the versions).
    VARIANT c[8];
    // The by-code read has eight columns, with the card type at 6 and the version at 7. Moving the
    // version down to 6 gives both reads the seven columns the table expects, with the version as
    // text in the last.
    if (nKind == kCrosspointCards) {
      m_pDevice->ReadCardsByCode(nOwner, kCrosspointCardCode, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7]);
      c[6] = c[7];
    } else {
      m_pDevice->ReadCards(nOwner, nKind == kControlCards ? kControlCardType : kSyncCardType, 0, &c[0], &c[1], &c[2],
                           &c[3], &c[4], &c[5], &c[6]);
    }
    rows.FromVariants(c, 0, 7);
  });
}

int OrmistoDeviceListWrapper::LoadControlCards(CNX_ControlCardManager& cards, int nRecordId) {
  CServiceTable rows{"iiiiiit"};
  if (!ReadCardRows(nRecordId, kControlCards, rows)) return 0;
  for (int r = 0; r < rows.GetRowCount() && r < kControlSlots; ++r) {
    ReadPropertyRows(kCardObject, rows.Int(0, r));
    // The card is filled completely before it is offered to the manager, which keeps it once
    // SetControlCard accepts it; a refused card is deleted here. Rows after the second are not
    // looked at, as a frame has two slots.
    auto* pCard = new CNX_ControlCard;
    pCard->SetServiceRecordID(rows.Int(0, r));
    pCard->SetCardIndex(rows.Int(1, r));
    ReadControlCardProperties(*pCard);
    // The slot is the row's position, not its card number.
    if (!cards.SetControlCard(r, pCard)) delete pCard;
  }
  return 1;
}

int OrmistoDeviceListWrapper::LoadSyncCards(CStravelSyncCardMng& cards, int nRecordId) {
  CServiceTable rows{"iiiiiit"};
  if (!ReadCardRows(nRecordId, kSyncCards, rows)) return 0;
  // Without rows the frame keeps the sync cards it has.
  if (rows.GetRowCount() > 0) cards.RemoveAllCards();
  for (int r = 0; r < rows.GetRowCount(); ++r) {
    ReadPropertyRows(kCardObject, rows.Int(0, r));
    auto* pCard = new CStravelSyncCard;
    pCard->SetServiceRowId(rows.Int(0, r));
    pCard->SetSlot(rows.Int(2, r) - 1);
    pCard->SetPosition(rows.Int(3, r));
    pCard->SetVersion(ServiceNumber(rows.Text(6, r)));
    pCard->RemoveAllSyncPorts();
    const int nPorts = GetPropertyInt("SyncPortCount");
    for (int i = 0; i < nPorts; ++i) {
      StravelSyncPort port;
      // A count that promises more ports than came back stops at the last.
      CString present;
      if (!FindPropertyValue("SyncPortPort", i, present)) break;
      port.nPort = GetPropertyInt("SyncPortPort", i);
      port.strName = GetPropertyValue("SyncPortName", i, "0");
      port.nSwitchMode = GetPropertyInt("SyncPortSwitchMode", i);
      port.nIOSyncType = GetPropertyInt("SyncPortIOSyncType", i);
      port.nDelay = GetPropertyInt("SyncPortCorvaneDelay", i);
      port.nDetectedSyncType = GetPropertyInt("SyncPortDetSyncType", i);
      pCard->AddSyncPort(port);
    }
    ReadCommonCardRows(*pCard);
    cards.AddCard(pCard);
  }
  return 1;
}

int OrmistoDeviceListWrapper::LoadCrosspointCards(CStravelXpointCardMng& cards, int nRecordId, int nFrameSize) {
  CServiceTable rows{"iiiiiit"};
  if (!ReadCardRows(nRecordId, kCrosspointCards, rows)) return 0;
  // Unlike the sync cards, these are rebuilt even when no row came back: the cards are created
  // from the frame size, and the rows only fill in cards created here, found by slot.
  cards.RemoveAllCards();
  cards.CreateCards(nFrameSize);
  for (int r = 0; r < rows.GetRowCount(); ++r) {
    ReadPropertyRows(kCardObject, rows.Int(0, r));
    // A row naming no slot of the frame size changes nothing.
    CStravelXpointCard* pCard = cards.FindCardBySlot(rows.Int(2, r) - 1);
    if (pCard == nullptr) continue;
    pCard->SetServiceRowId(rows.Int(0, r));
    pCard->SetSlot(rows.Int(2, r) - 1);
    pCard->SetPosition(rows.Int(3, r));
    pCard->SetVersion(ServiceNumber(rows.Text(6, r)));
    pCard->SetPresent(1);
    ReadCommonCardRows(*pCard);
  }
  return 1;
}
