/*
 * Holds the state of one control card: status and versions, a fixed set of optional comm ports,
 * network settings kept once as actual and once as programmed, file paths, and socket and time
 * settings. Assignment, comparison and Serialize each list the fields by hand, so a new field has
 * to be considered in all three. CopyStatusFrom and ComputeStatusCRC deal with the narrower status
 * part. Comm ports change through SetCommPort and the Remove methods, which keep the port count
 * equal to the number of filled slots. The card's name is derived from its index, except on
 * loading, where it is read from the record.
 */
#include "editor/model/devices/NX_ControlCard.h"

#include <string>

#include "comms/Crc16.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_ControlCard, CObject, 1)

namespace {

constexpr LPCTSTR kControlCardClass = "CNX_ControlCard";

// The highest byte comes first, whatever the byte order of the machine: 0x01020304 gives 1, 2, 3,
// 4.
void SplitAddress(DWORD dw, BYTE aby[4]) {
  aby[0] = static_cast<BYTE>(dw >> 24);
  aby[1] = static_cast<BYTE>(dw >> 16);
  aby[2] = static_cast<BYTE>(dw >> 8);
  aby[3] = static_cast<BYTE>(dw);
}

// Inverse of SplitAddress. The bytes are widened to DWORD before the shift, because a BYTE would
// be promoted to a signed int and a first byte of 128 or more would run into its sign bit.
DWORD JoinAddress(const BYTE aby[4]) {
  return (static_cast<DWORD>(aby[0]) << 24) | (static_cast<DWORD>(aby[1]) << 16) | (static_cast<DWORD>(aby[2]) << 8) |
         aby[3];
}

// 12 characters, each as its code sign-extended to 16 bits; an address
// shorter than 12 is padded with 0.
void WriteMAC(CArchive& ar, const CString& mac) {
  // The loop runs over the fixed width and not over the text, so the field takes 24 bytes in the
  // record even for an empty address. Characters past the twelfth are not written.
  for (int i = 0; i < CNX_ControlCard::kMACChars; ++i) {
    const char ch = i < mac.GetLength() ? mac[i] : '\0';
    ar << static_cast<short>(static_cast<signed char>(ch));
  }
}

// The low byte of each of the 12 words; the text ends at the first 0.
CString ReadMAC(CArchive& ar) {
  std::string text;
  for (int i = 0; i < CNX_ControlCard::kMACChars; ++i) {
    WORD w = 0;
    ar >> w;
    // The mask undoes the sign extension of WriteMAC: 0xE9 is stored as 0xFFE9 and comes back as
    // 0xE9.
    text.push_back(static_cast<char>(w & 0xFF));
  }
  // All 12 words have been read by now, so the archive stands at the next field however short the
  // text is. An address stored as twelve zeros becomes an empty string.
  text.resize(std::char_traits<char>::length(text.c_str()));
  return CString(text);
}

}  // namespace

// Limits a file path to kMaxFileChars, the same limit Serialize passes when it reads the paths
// back. A null pointer gives an empty string.
CString CNX_ControlCard::Cut(LPCTSTR lpsz) {
  CString text(lpsz ? lpsz : "");
  if (text.GetLength() > kMaxFileChars) text = CString(text.GetString(), kMaxFileChars);
  return text;
}

// The four default paths share one prefix from the preferences; with the fallback prefix the first
// becomes "devfs:/sysconfig.xml". Each is cut after joining, so a long prefix shortens the file
// name at the end.
CNX_ControlCard::CNX_ControlCard() {
  const CString prefix = GetEditorContext().GetPreferenceString("MorvessaFileSysPrefix", "devfs:/");
  m_strSysConfigFile = Cut(prefix + "sysconfig.xml");
  m_strHardwareFile = Cut(prefix + "hw.xml");
  m_strPartitionFile = Cut(prefix + "mp.xml");
  m_strAdvPartitionFile = Cut(prefix + "adv.xml");
}

// The members start from their in-class defaults and are then assigned; the preference is not
// read, since the paths come from the other card.
CNX_ControlCard::CNX_ControlCard(const CNX_ControlCard& other) : CObject(), RouterDatabaseObject<IDevice>() {
  *this = other;
}

CNX_ControlCard::~CNX_ControlCard() { RemoveAllCommPorts(); }

// Makes this card a full copy, including the service record ID, which operator== does not compare.
// The name is not assigned directly: SetCardIndex builds it again from the copied index.
CNX_ControlCard& CNX_ControlCard::operator=(const CNX_ControlCard& other) {
  if (this == &other) return *this;
  m_nServiceRecordID = other.m_nServiceRecordID;
  SetCardIndex(other.m_nCardIndex);
  m_nPresent = other.m_nPresent;
  m_nActive = other.m_nActive;
  m_nProgramMode = other.m_nProgramMode;
  m_nFirmwareType = other.m_nFirmwareType;
  m_nFirmwareVersion = other.m_nFirmwareVersion;
  m_nFPGAVersion = other.m_nFPGAVersion;
  m_dwDipSwitches = other.m_dwDipSwitches;
  m_dwAlarmCardFlags = other.m_dwAlarmCardFlags;
  // Slots that are empty in the other card must end up empty here, and the loop only visits filled
  // ones. Clearing first also restarts the port count at 0, so that SetCommPort counts it up to
  // the other card's number.
  RemoveAllCommPorts();
  for (int i = 0; i < kCommPortSlots; ++i) {
    if (const auto& port = other.m_ports[static_cast<std::size_t>(i)]) {
      SetCommPort(i, port->nType, port->nProtocol, port->nBaudrate);
    }
  }
  // Assigned directly and not through SetMACAddress, which would ignore an empty address and leave
  // the old one in place.
  m_strActualMAC = other.m_strActualMAC;
  m_dwActualIP = other.m_dwActualIP;
  m_dwActualGateway = other.m_dwActualGateway;
  m_dwActualMask = other.m_dwActualMask;
  m_strProgrammedMAC = other.m_strProgrammedMAC;
  m_dwProgrammedIP = other.m_dwProgrammedIP;
  m_dwProgrammedGateway = other.m_dwProgrammedGateway;
  m_dwProgrammedMask = other.m_dwProgrammedMask;
  m_strSysConfigFile = other.m_strSysConfigFile;
  m_strHardwareFile = other.m_strHardwareFile;
  m_strPartitionFile = other.m_strPartitionFile;
  m_strAdvPartitionFile = other.m_strAdvPartitionFile;
  m_nTelnetPortCount = other.m_nTelnetPortCount;
  m_nTelnetSocketPort = other.m_nTelnetSocketPort;
  m_nVXYPortCount = other.m_nVXYPortCount;
  m_nVXYSocketPort = other.m_nVXYSocketPort;
  m_dwTimeServer = other.m_dwTimeServer;
  m_nServerTimeout = other.m_nServerTimeout;
  m_nTimeZone = other.m_nTimeZone;
  return *this;
}

// The cheap number fields, among them the port count, are compared first, then the ports slot by
// slot, then texts and addresses. The same port in a different slot makes the cards unequal.
BOOL CNX_ControlCard::operator==(const CNX_ControlCard& o) const {
  if (m_nCardIndex != o.m_nCardIndex || m_nPresent != o.m_nPresent || m_nActive != o.m_nActive ||
      m_nProgramMode != o.m_nProgramMode || m_nFirmwareType != o.m_nFirmwareType ||
      m_nFirmwareVersion != o.m_nFirmwareVersion || m_nFPGAVersion != o.m_nFPGAVersion ||
      m_dwDipSwitches != o.m_dwDipSwitches || m_dwAlarmCardFlags != o.m_dwAlarmCardFlags ||
      m_nCommPortCount != o.m_nCommPortCount) {
    return FALSE;
  }
  for (std::size_t i = 0; i < m_ports.size(); ++i) {
    const auto& a = m_ports[i];
    const auto& b = o.m_ports[i];
    // After this check both slots are filled or both are empty, so testing a alone is enough
    // before b is dereferenced below.
    if (a.has_value() != b.has_value()) return FALSE;
    if (a && (a->nType != b->nType || a->nProtocol != b->nProtocol || a->nBaudrate != b->nBaudrate)) return FALSE;
  }
  return m_strActualMAC == o.m_strActualMAC && m_dwActualIP == o.m_dwActualIP &&
         m_dwActualGateway == o.m_dwActualGateway && m_dwActualMask == o.m_dwActualMask &&
         m_strProgrammedMAC == o.m_strProgrammedMAC && m_dwProgrammedIP == o.m_dwProgrammedIP &&
         m_dwProgrammedGateway == o.m_dwProgrammedGateway && m_dwProgrammedMask == o.m_dwProgrammedMask &&
         m_strName == o.m_strName && m_strSysConfigFile == o.m_strSysConfigFile &&
         m_strHardwareFile == o.m_strHardwareFile && m_strPartitionFile == o.m_strPartitionFile &&
         m_strAdvPartitionFile == o.m_strAdvPartitionFile && m_nTelnetPortCount == o.m_nTelnetPortCount &&
         m_nTelnetSocketPort == o.m_nTelnetSocketPort && m_nVXYPortCount == o.m_nVXYPortCount &&
         m_nVXYSocketPort == o.m_nVXYSocketPort && m_dwTimeServer == o.m_dwTimeServer &&
         m_nServerTimeout == o.m_nServerTimeout && m_nTimeZone == o.m_nTimeZone;
}

// Takes over the status part only: index, status, versions, switches, alarm flags, actual MAC and
// comm ports. IP settings, programmed values, file paths, socket and time settings and the service
// record ID keep this card's values.
void CNX_ControlCard::CopyStatusFrom(const CNX_ControlCard& other) {
  if (this == &other) return;
  SetCardIndex(other.m_nCardIndex);
  m_nPresent = other.m_nPresent;
  m_nActive = other.m_nActive;
  m_nProgramMode = other.m_nProgramMode;
  m_nFirmwareType = other.m_nFirmwareType;
  m_nFirmwareVersion = other.m_nFirmwareVersion;
  m_nFPGAVersion = other.m_nFPGAVersion;
  m_dwDipSwitches = other.m_dwDipSwitches;
  m_dwAlarmCardFlags = other.m_dwAlarmCardFlags;
  // Goes through the length check, so another card whose actual MAC is empty leaves the one held
  // here unchanged.
  SetMACAddress(other.m_strActualMAC, TRUE);
  for (int i = 0; i < kCommPortSlots; ++i) {
    if (const auto& port = other.m_ports[static_cast<std::size_t>(i)]) {
      SetCommPort(i, port->nType, port->nProtocol, port->nBaudrate);
    } else {
      // There is no clearing beforehand as in operator=, so a slot that is empty in the other card
      // has to be emptied here.
      RemoveCommPort(i);
    }
  }
}

// Keeps index and name in step: index 2 gives "Ctrl Card 2". A negative index is ignored and
// changes neither.
void CNX_ControlCard::SetCardIndex(int nIndex) {
  if (nIndex < 0) return;
  m_nCardIndex = nIndex;
  m_strName.Format("Ctrl Card %d", nIndex);
}

// A card that is not present cannot be active, so 0 clears the active state too. Setting it
// present again does not bring the active state back.
void CNX_ControlCard::SetPresent(int n) {
  m_nPresent = n;
  if (n == 0) m_nActive = 0;
}

// Stores the six values as given. Unlike SetPresent it does not clear nActive when nPresent is 0,
// so the caller decides on both.
void CNX_ControlCard::SetStatus(int nPresent, int nActive, int nProgramMode, int nFirmwareType, int nFirmwareVersion,
                                int nFPGAVersion) {
  m_nPresent = nPresent;
  m_nActive = nActive;
  m_nProgramMode = nProgramMode;
  m_nFirmwareType = nFirmwareType;
  m_nFirmwareVersion = nFirmwareVersion;
  m_nFPGAVersion = nFPGAVersion;
}

CNX_ControlCard::Status CNX_ControlCard::GetStatus() const {
  return Status{m_nPresent, m_nActive, m_nProgramMode, m_nFirmwareType, m_nFirmwareVersion, m_nFPGAVersion};
}

// A version is one 16-bit value with the major number in the high byte and the minor in the low
// byte. Setting major 3 on 0x0105 gives 0x0305; the outer mask drops whatever a major above 255
// would push past 16 bits.
void CNX_ControlCard::SetFirmwareMajor(int nMajor) {
  m_nFirmwareVersion = ((nMajor << 8) | (m_nFirmwareVersion & 0xFF)) & 0xFFFF;
}
void CNX_ControlCard::SetFirmwareMinor(int nMinor) { m_nFirmwareVersion = (m_nFirmwareVersion & 0xFF00) | nMinor; }
void CNX_ControlCard::SetFPGAMajor(int nMajor) { m_nFPGAVersion = ((nMajor << 8) | (m_nFPGAVersion & 0xFF)) & 0xFFFF; }
void CNX_ControlCard::SetFPGAMinor(int nMinor) { m_nFPGAVersion = (m_nFPGAVersion & 0xFF00) | nMinor; }

// A slot out of range is ignored, which Serialize relies on when it reads port records.
void CNX_ControlCard::SetCommPort(int nSlot, int nType, int nProtocol, int nBaudrate) {
  if (nSlot < 0 || nSlot >= kCommPortSlots) return;
  // Removing the old port first keeps the count right when a filled slot is replaced: 3 ports
  // become 2, then 3 again. For an empty slot this does nothing and the count rises by one.
  RemoveCommPort(nSlot);
  m_ports[static_cast<std::size_t>(nSlot)] = CommPort{nType, nProtocol, nBaudrate};
  ++m_nCommPortCount;
}

// An empty or out-of-range slot returns before the count is touched, so removing the same port
// twice lowers it once.
void CNX_ControlCard::RemoveCommPort(int nSlot) {
  if (!HasCommPort(nSlot)) return;
  m_ports[static_cast<std::size_t>(nSlot)].reset();
  if (m_nCommPortCount > 0) --m_nCommPortCount;
}

void CNX_ControlCard::RemoveAllCommPorts() {
  for (auto& port : m_ports) port.reset();
  m_nCommPortCount = 0;
}

// The range test comes first and short-circuits, so the array is not indexed with a bad slot. The
// other port methods lean on this check.
BOOL CNX_ControlCard::HasCommPort(int nSlot) const {
  return nSlot >= 0 && nSlot < kCommPortSlots && m_ports[static_cast<std::size_t>(nSlot)].has_value();
}

// Points into the card's own slot, so the pointer must not be used after that port is replaced or
// removed, or after the card is gone. An empty or out-of-range slot gives null.
const CNX_ControlCard::CommPort* CNX_ControlCard::GetCommPort(int nSlot) const {
  return HasCommPort(nSlot) ? &*m_ports[static_cast<std::size_t>(nSlot)] : nullptr;
}

// The three getters return 0 for a missing port, which looks the same as a stored 0; HasCommPort
// tells the two apart.
int CNX_ControlCard::GetCommPortType(int nSlot) const {
  const CommPort* p = GetCommPort(nSlot);
  return p ? p->nType : 0;
}
int CNX_ControlCard::GetCommPortProtocol(int nSlot) const {
  const CommPort* p = GetCommPort(nSlot);
  return p ? p->nProtocol : 0;
}
int CNX_ControlCard::GetCommPortBaudrate(int nSlot) const {
  const CommPort* p = GetCommPort(nSlot);
  return p ? p->nBaudrate : 0;
}

void CNX_ControlCard::SetMACAddress(LPCTSTR lpszMAC, BOOL bActual) {
  CString mac(lpszMAC ? lpszMAC : "");
  // Only the length is checked, not the characters. Null counts as empty, so neither null nor ""
  // clears a stored address.
  if (mac.GetLength() != kMACChars) return;
  (bActual ? m_strActualMAC : m_strProgrammedMAC) = mac;
}

void CNX_ControlCard::GetIPAddressBytes(BYTE abyOut[4], BOOL bActual) const { SplitAddress(GetIPAddress(bActual), abyOut); }
void CNX_ControlCard::SetIPAddressBytes(const BYTE aby[4], BOOL bActual) { SetIPAddress(JoinAddress(aby), bActual); }
void CNX_ControlCard::GetGatewayAddressBytes(BYTE abyOut[4], BOOL bActual) const {
  SplitAddress(GetGatewayAddress(bActual), abyOut);
}
void CNX_ControlCard::SetGatewayAddressBytes(const BYTE aby[4], BOOL bActual) {
  SetGatewayAddress(JoinAddress(aby), bActual);
}
void CNX_ControlCard::GetNetMaskBytes(BYTE abyOut[4], BOOL bActual) const { SplitAddress(GetNetMask(bActual), abyOut); }
void CNX_ControlCard::SetNetMaskBytes(const BYTE aby[4], BOOL bActual) { SetNetMask(JoinAddress(aby), bActual); }
void CNX_ControlCard::GetTimeServerAddressBytes(BYTE abyOut[4]) const { SplitAddress(m_dwTimeServer, abyOut); }
void CNX_ControlCard::SetTimeServerAddressBytes(const BYTE aby[4]) { m_dwTimeServer = JoinAddress(aby); }

// Checksum over the status part. The order in which values are fed in, and their widening to 32
// bits, are part of the result: changing either gives another value for the same card. IP
// settings, file paths, card index and name do not enter it, so changing them leaves the checksum
// as it is.
WORD CNX_ControlCard::ComputeStatusCRC() const {
  CCrc16 crc;
  crc.Reset();
  for (DWORD dw : {static_cast<DWORD>(m_nPresent), static_cast<DWORD>(m_nActive), static_cast<DWORD>(m_nProgramMode),
                   static_cast<DWORD>(m_nFirmwareType), static_cast<DWORD>(GetFirmwareMajor()),
                   static_cast<DWORD>(GetFirmwareMinor()), static_cast<DWORD>(GetFPGAMajor()),
                   static_cast<DWORD>(GetFPGAMinor()), m_dwDipSwitches, m_dwAlarmCardFlags}) {
    crc.UpdateDword(dw);
  }
  if (m_strActualMAC.GetLength()) {
    crc.UpdateBuffer(m_strActualMAC.GetString(), static_cast<std::size_t>(m_strActualMAC.GetLength()));
  }
  // Empty slots add nothing and the slot number is not fed in; filled ports count in slot order.
  for (const auto& port : m_ports) {
    if (!port) continue;
    crc.UpdateDword(static_cast<DWORD>(port->nType));
    crc.UpdateDword(static_cast<DWORD>(port->nProtocol));
    crc.UpdateDword(static_cast<DWORD>(port->nBaudrate));
  }
  return static_cast<WORD>(crc.GetValue());
}

// Writes the newest layout but reads all versions from 1 up. Both halves must list the fields in
// the same order and widths, as the record carries no field names.
void CNX_ControlCard::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kVersion;
    for (int n : {m_nCardIndex, m_nPresent, m_nActive, m_nProgramMode, m_nFirmwareType, m_nFirmwareVersion,
                  m_nFPGAVersion}) {
      ar << static_cast<WORD>(n);
    }
    ar << static_cast<DWORD>(m_dwDipSwitches) << static_cast<DWORD>(m_dwAlarmCardFlags);
    ar << static_cast<WORD>(m_nCommPortCount);
    // Each filled slot is written with its number, so gaps survive: ports in slots 0 and 4 give a
    // count of 2 and two records. The count written above must match the records that follow, or
    // the reader would lose its place.
    for (int i = 0; i < kCommPortSlots; ++i) {
      if (const auto& port = m_ports[static_cast<std::size_t>(i)]) {
        ar << static_cast<WORD>(i) << static_cast<WORD>(port->nType) << static_cast<WORD>(port->nProtocol)
           << static_cast<LONG>(port->nBaudrate);
      }
    }
    WriteMAC(ar, m_strActualMAC);
    ar << m_dwActualIP << m_dwActualGateway << m_dwActualMask;
    WriteWideText(ar, m_strName);
    WriteText32(ar, m_strSysConfigFile);
    WriteText32(ar, m_strHardwareFile);
    WriteText32(ar, m_strPartitionFile);
    WriteText32(ar, m_strAdvPartitionFile);
    WriteMAC(ar, m_strProgrammedMAC);
    ar << m_dwProgrammedIP << m_dwProgrammedGateway << m_dwProgrammedMask;
    ar << static_cast<LONG>(m_nTelnetPortCount) << static_cast<LONG>(m_nTelnetSocketPort)
       << static_cast<LONG>(m_nVXYPortCount) << static_cast<LONG>(m_nVXYSocketPort) << m_dwTimeServer
       << static_cast<LONG>(m_nServerTimeout) << static_cast<LONG>(m_nTimeZone);
    return;
  }
  WORD wVersion = 0;
  // A refused version returns before any member has been changed.
  if (!ReadSchema16(ar, wVersion, 1, kVersion, kControlCardClass, "version")) return;
  WORD w = 0;
  // These fields are ints but are stored as 16 bits, so they pass through a WORD and come back as
  // 0 to 65535. They are assigned directly and not through SetCardIndex or SetPresent, so the
  // stored active state is kept as it is and the name comes from the record further down.
  ar >> w;
  m_nCardIndex = w;
  ar >> w;
  m_nPresent = w;
  ar >> w;
  m_nActive = w;
  ar >> w;
  m_nProgramMode = w;
  ar >> w;
  m_nFirmwareType = w;
  ar >> w;
  m_nFirmwareVersion = w;
  ar >> w;
  m_nFPGAVersion = w;
  ar >> m_dwDipSwitches >> m_dwAlarmCardFlags;
  // The records name only filled slots, so ports held before loading have to go first.
  RemoveAllCommPorts();
  // Each port record is 10 bytes; a slot above 9 is read and skipped.
  const int nPorts = ReadCount16(ar, 0xFFFF, kControlCardClass, "comm port count", 10);
  for (int i = 0; i < nPorts; ++i) {
    WORD wSlot = 0, wType = 0, wProtocol = 0;
    LONG nBaud = 0;
    ar >> wSlot >> wType >> wProtocol >> nBaud;
    // SetCommPort counts the ports itself, so the count reflects the slots really filled and not
    // the number in the record. If two records name the same slot, the later one wins and it
    // counts once.
    SetCommPort(wSlot, wType, wProtocol, nBaud);
  }
  m_strActualMAC = ReadMAC(ar);
  ar >> m_dwActualIP >> m_dwActualGateway >> m_dwActualMask;
  ReadWideText(ar, m_strName, kMaxNameChars, kControlCardClass, "name");
  // Version 1 ends after the name. The paths and programmed settings keep the values they had
  // before loading, which for a new card are the constructor's default paths.
  if (wVersion < 2) return;
  ReadText32(ar, m_strSysConfigFile, kMaxFileChars, kControlCardClass, "system configuration file");
  ReadText32(ar, m_strHardwareFile, kMaxFileChars, kControlCardClass, "hardware file");
  ReadText32(ar, m_strPartitionFile, kMaxFileChars, kControlCardClass, "partition file");
  ReadText32(ar, m_strAdvPartitionFile, kMaxFileChars, kControlCardClass, "advanced partition file");
  m_strProgrammedMAC = ReadMAC(ar);
  ar >> m_dwProgrammedIP >> m_dwProgrammedGateway >> m_dwProgrammedMask;
  // Version 2 ends here, and the socket and time settings likewise stay as they were.
  if (wVersion < 3) return;
  LONG n = 0;
  ar >> n;
  m_nTelnetPortCount = n;
  ar >> n;
  m_nTelnetSocketPort = n;
  ar >> n;
  m_nVXYPortCount = n;
  ar >> n;
  m_nVXYSocketPort = n;
  ar >> m_dwTimeServer;
  ar >> n;
  m_nServerTimeout = n;
  ar >> n;
  m_nTimeZone = n;
}
