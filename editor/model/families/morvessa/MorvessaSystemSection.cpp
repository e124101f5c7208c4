// The system section ("System") of a Morvessa control card's "sysconfig.xml"
// and of its snapshot: the card's telnet and VXY ports, the names of its
// driver, partition, advance partition and tie-line files, its time zone and
// its time server. Read into control card 0; UpdateSystemFile writes the
// card's values back into an existing file (its serial, Ethernet and coax
// port elements belong to the gateway family's reader and writer).
//
//   <Struct_Parms> <Port>NumTelnetPorts=..,TelnetSocketPort=..,NumVXYPorts=..,VXYSocketPort=..</Port>
//                  <Option qty="16">1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0</Option>
//   <DriverFileName> <MatrixPartFileName> <TieLineFileName> <SysFile1>   file names
//   <TIMEZONE>minutes</TIMEZONE>  <SNTP>a.b.c.d,timeout</SNTP>
//
// A file name "NONE" means the card has no such file; the reader stops at
// it for the first three names and keeps it as the tie-line file name.
#include <utility>

#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/morvessa/NX_MorvessaXML.h"

namespace {

constexpr LPCTSTR kNoFile = "NONE";
constexpr LPCTSTR kPortKeys[] = {"NumTelnetPorts", "TelnetSocketPort", "NumVXYPorts", "VXYSocketPort"};

}  // namespace

int CNX_MorvessaXML::ReadSystemElement(const CXmlElement& system) {
  CNX_ControlCard* pCard = ControlCard();
  if (!pCard) return kNoMatrix;
  int nPending = 0;
  const CXmlElement port = FindElement(FindElement(system, "Struct_Parms"), "Port");
  if (!port.IsNull()) {
    const CString text = Text(port);
    if (text.IsEmpty()) return kMissingItem;
    for (int i = 0; i < 4; ++i) {
      int nValue = 0;
      if (GetFieldInt(text, kPortKeys[i], nValue) != 0) {
        nPending = kMissingItem;
        break;
      }
      switch (i) {
        case 0: pCard->SetTelnetPortCount(nValue); break;
        case 1: pCard->SetTelnetSocketPort(nValue); break;
        case 2: pCard->SetVXYPortCount(nValue); break;
        default: pCard->SetVXYSocketPort(nValue); break;
      }
    }
  }
  // The file names; "NONE" only stands for the tie-line file.
  auto name = [&](LPCTSTR element, bool bNoneAllowed, void (CNX_ControlCard::*set)(LPCTSTR)) {
    const CString text = Text(FindElement(system, element));
    if (text.IsEmpty() || (!bNoneAllowed && text == kNoFile)) {
      nPending = kMissingItem;
      return;
    }
    (pCard->*set)(text);
  };
  name("DriverFileName", false, &CNX_ControlCard::SetHardwareFile);
  if (nPending == 0) name("MatrixPartFileName", false, &CNX_ControlCard::SetPartitionFile);
  if (nPending == 0) name("SysFile1", false, &CNX_ControlCard::SetAdvPartitionFile);
  if (nPending == 0) name("TieLineFileName", true, &CNX_ControlCard::SetTieLineFileName);
  if (nPending == 0) {
    int nZone = 0;
    if (ParseDecimal(Text(FindElement(system, "TIMEZONE")), nZone))
      pCard->SetTimeZone(nZone);
    else
      nPending = kMissingItem;
  }
  if (nPending != 0) return nPending;
  const CString sntp = Text(FindElement(system, "SNTP"));
  return sntp.IsEmpty() ? kMissingItem : ParseTimeServer(sntp);
}

int CNX_MorvessaXML::ParseTimeServer(LPCTSTR lpszText) {
  CNX_ControlCard* pCard = ControlCard();
  if (!pCard) return kNoMatrix;
  // a.b.c.d,timeout (split at '.' and ','): the four parts and the timeout
  // must all be there.
  int values[5] = {0, 0, 0, 0, 0};
  const char* p = lpszText ? lpszText : "";
  auto separator = [](char c) { return c == '.' || c == ','; };
  for (int i = 0; i < 5; ++i) {
    int nDigits = 0;
    long v = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
      if (++nDigits <= 9) v = v * 10 + (*p - '0');
    if (nDigits == 0 || nDigits > 9 || (i < 4 && v > 255)) return kMissingItem;
    values[i] = static_cast<int>(v);
    if (*p != '\0' && !separator(*p)) return kMissingItem;
    if (i < 4 && *p++ == '\0') return kMissingItem;
  }
  const BYTE address[4] = {static_cast<BYTE>(values[0]), static_cast<BYTE>(values[1]), static_cast<BYTE>(values[2]),
                           static_cast<BYTE>(values[3])};
  pCard->SetServerTimeout(values[4]);
  pCard->SetTimeServerAddressBytes(address);
  return 0;
}

int CNX_MorvessaXML::WriteStructParms(const CXmlElement& system) {
  const CNX_ControlCard* pCard = ControlCard();
  if (!pCard) return kNoMatrix;
  const CXmlElement parms = FindElement(system, "Struct_Parms");
  if (parms.IsNull()) return kMissingItem;
  CString text;
  text.Format("NumTelnetPorts=%d,TelnetSocketPort=%d,NumVXYPorts=%d,VXYSocketPort=%d", pCard->GetTelnetPortCount(),
              pCard->GetTelnetSocketPort(), pCard->GetVXYPortCount(), pCard->GetVXYSocketPort());
  const CXmlElement port = CreateElement("Port");
  AppendText(port, text);
  const CXmlElement option = CreateElement("Option");
  SetAttributeInt(option, "qty", 16);
  AppendText(option, "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  ReplaceOrAppend(parms, port);
  ReplaceOrAppend(parms, option);
  return 0;
}

int CNX_MorvessaXML::WriteSystemFileSettings(const CXmlElement& system) {
  const CNX_ControlCard* pCard = ControlCard();
  if (!pCard) return kNoMatrix;
  BYTE server[4];
  pCard->GetTimeServerAddressBytes(server);
  CString zone, sntp;
  zone.Format("%d", pCard->GetTimeZone());
  sntp.Format("%d.%d.%d.%d,%d", server[0], server[1], server[2], server[3], pCard->GetServerTimeout());
  const std::pair<LPCTSTR, CString> elements[] = {
      {"DriverFileName", pCard->GetHardwareFile()}, {"MatrixPartFileName", pCard->GetPartitionFile()},
      {"TieLineFileName", pCard->GetTieLineFileName()}, {"SysFile1", pCard->GetAdvPartitionFile()},
      {"TIMEZONE", zone}, {"SNTP", sntp}};
  for (const auto& [name, value] : elements) {
    const CXmlElement element = CreateElement(name);
    if (!value.IsEmpty()) AppendText(element, value);
    ReplaceOrAppend(system, element);
  }
  return 0;
}
