// The frame information section ("FrameInfo") of a Morvessa snapshot: the
// control card's report of its frame. Read only, into the frame, control
// card 0 and the frame's card list; the cards' "AlarmAv" lists give the
// alarm availability of the matrices at the same positions.
//
//   <General> <Device ID Category Type/> <Versions SW BootLoader FPGA/>
//             <ProgramMode Type/> <StartingDimensions Lev Src Dest/>
//   <Network> <Active IP GateWay Netmask MAC/> <Stored .../>
//   <DipSwitch Top Middle Bottom/>
//   <Hardware NumSlots> <Cardi MatrixAssignedToSlot CardClass CardType Version
//                              BackPanelDesc NumDC> <DCj DaughterCardType ShortDesc/>
//                              <AlarmAv qty>list</AlarmAv>
//
// The groups are read in that order, each only when every group before it
// was read; what a group applied before it failed stays. The dip-switch
// word is rebuilt from the three values, so a switch the frame no longer
// reports does not stay set. Control card 0 ends present and active only
// when everything was read.
#include <functional>
#include <initializer_list>
#include <map>

#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/morvessa/NX_MorvessaXML.h"

namespace {

// The card type text of a coaxial-bypass card, its daughter-card type and
// what replaces it, and the back panel it reports as undetermined.
constexpr LPCTSTR kCoaxialBypassCardType = "11";
constexpr int kCoaxialBypassDaughterType = 3;
constexpr int kCoaxialBypassDaughterTypeShown = 4;

// "Video %s Interface", "Audio %s Interface" or the text itself, by class.
CString DescribeBackPanel(int nCardClass, const CString& text) {
  switch (nCardClass) {
    case 1: case 2: case 5: case 8: return "Video " + text + " Interface";
    case 3: case 4: case 9: return "Audio " + text + " Interface";
    default: return text;
  }
}

}  // namespace

int CNX_MorvessaXML::ReadAddressAttribute(const CXmlElement& element, LPCTSTR lpszName, BYTE abyAddress[4]) {
  CString text;
  if (GetAttribute(element, lpszName, text) != 0) return kMissingItem;
  int parts[4] = {0, 0, 0, 0};
  int nPart = 0, nDigits = 0;
  for (const char* p = text.GetString();; ++p) {
    if (*p >= '0' && *p <= '9' && nDigits < 3) {
      parts[nPart] = parts[nPart] * 10 + (*p - '0');
      ++nDigits;
    } else if ((*p == '.' || *p == '\0') && nDigits > 0 && parts[nPart] <= 255) {
      if (*p == '\0') {
        if (nPart != 3) return kMissingItem;
        break;
      }
      if (++nPart > 3) return kMissingItem;
      nDigits = 0;
    } else {
      return kMissingItem;
    }
  }
  for (int i = 0; i < 4; ++i) abyAddress[i] = static_cast<BYTE>(parts[i]);
  return 0;
}

int CNX_MorvessaXML::ReadFrameInfo(const CXmlElement& frameInfo) {
  CNX_ControlCard* pCard = ControlCard();
  if (!m_pFrame || !pCard) return kNoMatrix;
  const CXmlElement general = FindElement(frameInfo, "General");
  auto readInt = [this](const CXmlElement& e, LPCTSTR name, int& n) { return GetAttributeInt(e, name, n) == 0; };

  // Each group: true when it was read whole.
  auto device = [&] {
    const CXmlElement e = FindElement(general, "Device");
    int nID = 0, nCategory = 0, nType = 0;
    if (!readInt(e, "ID", nID) || nID != m_pFrame->GetFrameID() || !readInt(e, "Category", nCategory) ||
        !readInt(e, "Type", nType))
      return false;
    m_pFrame->SetControlStyle(nType == 11 ? CNX_MorvessaRouter::kAdvancedStyle : 0);
    return true;
  };
  auto versions = [&] {
    const CXmlElement e = FindElement(general, "Versions");
    CString text;
    int nMajor = 0, nMinor = 0;
    if (GetAttribute(e, "SW", text) != 0 || !ParseVersion(text, nMajor, nMinor)) return false;
    pCard->SetFirmwareMajor(nMajor & 0xFF);
    pCard->SetFirmwareMinor(nMinor & 0xFF);
    if (GetAttribute(e, "BootLoader", text) != 0) return false;
    if (GetAttribute(e, "FPGA", text) != 0 || !ParseVersion(text, nMajor, nMinor)) return false;
    pCard->SetFPGAMajor(nMajor & 0xFF);
    pCard->SetFPGAMinor(nMinor & 0xFF);
    return true;
  };
  auto programMode = [&] {
    int nMode = 0;
    if (!readInt(FindElement(general, "ProgramMode"), "Type", nMode)) return false;
    pCard->SetProgramMode(nMode);
    return true;
  };
  // The attributes in order, each applied at once; false at the first one
  // missing.
  auto applyEach = [&](const CXmlElement& e, std::initializer_list<LPCTSTR> names,
                       const std::function<void(int, int)>& apply) {
    int i = 0;
    for (LPCTSTR name : names) {
      int n = 0;
      if (!readInt(e, name, n)) return false;
      apply(i++, n);
    }
    return true;
  };
  auto dimensions = [&] {
    return applyEach(FindElement(general, "StartingDimensions"), {"Lev", "Src", "Dest"}, [&](int i, int n) {
      if (i == 0) m_pFrame->SetFirstLevel(n);
      if (i == 1) m_pFrame->SetFirstSource(n);
      if (i == 2) m_pFrame->SetFirstDest(n);
    });
  };
  auto network = [&] {
    const CXmlElement net = FindElement(frameInfo, "Network");
    for (const BOOL bActual : {TRUE, FALSE}) {
      const CXmlElement e = FindElement(net, bActual ? "Active" : "Stored");
      if (e.IsNull()) return false;
      BYTE address[4];
      if (ReadAddressAttribute(e, "IP", address) != 0) return false;
      pCard->SetIPAddressBytes(address, bActual);
      if (ReadAddressAttribute(e, "GateWay", address) != 0) return false;
      pCard->SetGatewayAddressBytes(address, bActual);
      if (ReadAddressAttribute(e, "Netmask", address) != 0) return false;
      pCard->SetNetMaskBytes(address, bActual);
      CString mac;
      if (GetAttribute(e, "MAC", mac) != 0) return false;
      mac.Remove('-');
      pCard->SetMACAddress(mac, bActual);
    }
    return true;
  };
  auto dipSwitches = [&] {
    const CXmlElement e = FindElement(frameInfo, "DipSwitch");
    if (e.IsNull()) return false;
    // Top is bits 8-15, Middle bits 0-7, Bottom bits 16-23.
    pCard->SetDipSwitchSettings(0);
    return applyEach(e, {"Top", "Middle", "Bottom"}, [&](int i, int n) {
      if (i == 0) pCard->AddDipSwitch1(n);
      if (i == 1) pCard->AddDipSwitch0(n);
      if (i == 2) pCard->AddDipSwitch2(n);
    });
  };
  auto hardware = [&] {
    const CXmlElement e = FindElement(frameInfo, "Hardware");
    if (e.IsNull()) return false;
    CNX_AltrivonMatrixCardManager& cards = *m_pFrame->GetCardManager();
    cards.RemoveAllCards();
    int nSlots = 0;
    if (!readInt(e, "NumSlots", nSlots)) return false;
    std::map<int, CXmlElement> found;
    IndexNumbered(e, "Card", found);
    for (const auto& [i, element] : found) {
      if (i >= nSlots || cards.GetSlotCount() >= CNX_AltrivonMatrixCardManager::kPositions) break;
      // A card is kept with what was read of it, even when that ends the read.
      auto* pMatrixCard = new CNX_AltrivonMatrixCard;
      const int nResult = ReadCard(element, *pMatrixCard);
      cards.AddCard(pMatrixCard);
      if (nResult != 0) return false;
    }
    return true;
  };

  const bool bRead = !general.IsNull() && device() && versions() && programMode() && dimensions() && network() &&
                     dipSwitches() && hardware();
  pCard->SetPresent(bRead ? 1 : 0);
  pCard->SetActive(bRead ? 1 : 0);
  return bRead ? 0 : kMissingItem;
}

int CNX_MorvessaXML::ReadCard(const CXmlElement& card, CNX_AltrivonMatrixCard& target) {
  int n = 0;
  if (GetAttributeInt(card, "MatrixAssignedToSlot", n) != 0) return kMissingItem;
  target.SetSlot(n);
  if (GetAttributeInt(card, "CardClass", n) != 0) return kMissingItem;
  const int nCardClass = CNX_AltrivonTables::CardClassFromMorvessaModuleType(n);
  target.SetCardClass(nCardClass);
  target.SetCardType(2);  // "In-Output"
  CString text;
  if (GetAttribute(card, "CardType", text) != 0) return kMissingItem;
  const bool bCoaxialBypass = text == kCoaxialBypassCardType;
  int nMajor = 0, nMinor = 0;
  if (GetAttribute(card, "Version", text) != 0 || !ParseVersion(text, nMajor, nMinor)) return kMissingItem;
  target.SetVersionMajor(nMajor & 0xFF);
  target.SetVersionMinor(nMinor & 0xFF);
  if (GetAttribute(card, "BackPanelDesc", text) != 0) return kMissingItem;
  if (bCoaxialBypass && text == "Undetermined") text = "Coaxial Bypass";
  target.SetBackPanelDescr(DescribeBackPanel(nCardClass, text));
  int nDaughters = 0;
  if (GetAttributeInt(card, "NumDC", nDaughters) != 0) return kMissingItem;
  std::map<int, CXmlElement> found;
  IndexNumbered(card, "DC", found);
  for (const auto& [j, dc] : found) {
    if (j >= nDaughters) break;
    int nType = 0;
    if (GetAttributeInt(dc, "DaughterCardType", nType) != 0) return kMissingItem;
    if (bCoaxialBypass && nType == kCoaxialBypassDaughterType) nType = kCoaxialBypassDaughterTypeShown;
    CString description;
    GetAttribute(dc, "ShortDesc", description);
    target.SetDaughterCard(j, 1, nType, description);
  }
  return 0;
}

int CNX_MorvessaXML::ReadCardAlarmAvailability(const CXmlElement& frameInfo, int nMode) {
  CNX_MatrixManager* pList = Matrices(nMode == 2);
  if (!pList || pList->GetCount() == 0) return kNoMatrix;
  const CXmlElement hardware = FindElement(frameInfo, "Hardware");
  if (hardware.IsNull()) return kMissingItem;
  int nSlots = 0;
  const int nResult = GetAttributeInt(hardware, "NumSlots", nSlots);
  if (nResult != 0) return nResult;
  std::map<int, CXmlElement> cards;
  IndexNumbered(hardware, "Card", cards);
  for (const auto& [i, card] : cards) {
    if (i >= nSlots || i >= pList->GetCount()) break;
    const int nRead = ReadByteList(FindElement(card, "AlarmAv"), kAlarmAvailable, pList->GetMatrix(i));
    if (nRead != 0) return nRead;
  }
  return 0;
}
