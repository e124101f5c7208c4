/*
 * Sets up, copies, compares and stores one Stravel frame, and derives data from its cards.
 * Construction fills in a complete default frame, and both copying and loading then write over it,
 * so the network port list exists before either touches it. The size code picks a row of one
 * table, and that row decides how many card positions each card manager is given. Loading reads
 * the base record first, then each part by schema number, and converts older records as it goes,
 * which makes the order of its steps part of the format. The frame owns its user groups and hands
 * out plain pointers to them.
 */
#include "editor/model/families/stravel/StravelRouter.h"

#include "editor/link/DevicePortSettingsList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/families/stravel/NX_StravelUserGroup.h"
#include "editor/model/families/stravel/StravelCardDescriptionSource.h"
#include "editor/model/families/stravel/StravelInterface.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformationManager.h"
#include "editor/model/tielines/NX_GhostFramesList.h"
#include "editor/model/tielines/NX_TieLinesRemoteInputsAccessManager.h"
#include "editor/model/tielines/TieLineWords.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CStravelRouter, CNX_RouterFrame, 1)

namespace {

constexpr LPCTSTR kStravelRouterClass = "CStravelRouter";
// The smallest stored user group: the version word, five fixed fields,
// two one-byte strings, seven flags and three empty lists.
constexpr UINT kMinGroupBytes = 50;

// One row per known size code. The slot counts set how many cards ResetCardSlots creates, so they
// need not match the crosspoint size in the text: code 9 has 9 input but 8 output slots.
struct SizeRow {
  int nCode;
  LPCTSTR lpszSize;
  LPCTSTR lpszHeight;
  int nInputSlots;
  int nOutputSlots;
};
constexpr SizeRow kSizes[] = {
    {6, "128x128", "9RU", 16, 16},
    {7, "256x256", "15RU", 32, 32},
    {8, "512x512", "28RU", 64, 64},
    {9, "64x64", "5RU", 9, 8},
};

// The result points into the constant table, so it stays valid and must not be freed. An unknown
// code gives nullptr, and each caller supplies its own fallback.
const SizeRow* FindSize(int nCode) {
  for (const SizeRow& row : kSizes) {
    if (row.nCode == nCode) return &row;
  }
  return nullptr;
}

std::vector<WORD> ToWords(const CWordArray& words) { return std::vector<WORD>(words.begin(), words.end()); }

}  // namespace

CStravelRouter::CStravelRouter() { InitDefaults(); }

// The default constructor runs first because CopyFrom writes through m_pNetworkPorts, which would
// otherwise be null. User groups are not copied, so the new frame starts without any.
CStravelRouter::CStravelRouter(const CStravelRouter& other) : CStravelRouter() { CopyFrom(other); }

// Defined here and not in the header, where the user group and port list classes are only
// declared: the unique_ptr members need the complete types to delete them.
CStravelRouter::~CStravelRouter() = default;

void CStravelRouter::InitDefaults() {
  // The size codes must be set before ResetCardSlots, which reads them to decide how many cards to
  // create. Code 8 gives 64 input and 64 output positions in each manager.
  SetDeviceType(kTypeCode);
  SetFrameSize(8);
  SetDetectedFrameSize(8);
  ResetCardSlots(true);
  ResetCardSlots(false);
  GetSNMPData()->SetDefaults("Tolvan Stravel Agent");
  m_syncCards.AddDefaultCard();
  m_ports.CreateDefaultPorts();
  m_strFTPUser = kDefaultFtpUser;
  m_strFTPPassword = GetEditorContext().GetPreferenceString(kDefaultPasswordKey, "");
  m_pNetworkPorts = std::make_unique<CDevicePortSettingsList>();
  // Two ports with the IDs 0 and 1, configured and current alike. Loading an old record relies on
  // entry 0 being there to receive the frame's former address.
  for (int i = 0; i < 2; ++i) {
    CDevicePortSettings port;
    port.SetConfigedPortID(i);
    port.SetCurrentPortID(i);
    m_pNetworkPorts->GetPorts().push_back(port);
  }
}

// ---- sizes

int CStravelRouter::GetInputSlotCount(int nSizeCode) {
  const SizeRow* row = FindSize(nSizeCode);
  return row != nullptr ? row->nInputSlots : 64;
}

int CStravelRouter::GetOutputSlotCount(int nSizeCode) {
  const SizeRow* row = FindSize(nSizeCode);
  return row != nullptr ? row->nOutputSlots : 64;
}

LPCTSTR CStravelRouter::GetSizeText(int nSizeCode) {
  const SizeRow* row = FindSize(nSizeCode);
  return row != nullptr ? row->lpszSize : "Unknown";
}

LPCTSTR CStravelRouter::GetHeightText(int nSizeCode) {
  const SizeRow* row = FindSize(nSizeCode);
  return row != nullptr ? row->lpszHeight : "Unknown";
}

void CStravelRouter::ResetCardSlots(bool bConfigured) {
  // Rebuilds the chosen manager for its own size code in three steps: note the service IDs, drop
  // all cards, add empty ones. Going from code 8 to code 7 keeps the IDs of slots 0 to 31 and
  // loses those of 32 to 63, since only slots of the new size are looked up.
  CNX_AltrivonMatrixCardManager& cards = bConfigured ? m_configuredCards : m_detectedCards;
  const int nCode = bConfigured ? GetFrameSize() : GetDetectedFrameSize();
  const int nInputs = GetInputSlotCount(nCode);
  const int nOutputs = GetOutputSlotCount(nCode);
  auto serviceIDs = [&cards](int nSlots, int nType) {
    // One entry per slot of the new size; a slot without a card of that type keeps -1, which is
    // then stored as the new card's service ID.
    std::vector<int> ids(static_cast<std::size_t>(nSlots), -1);
    for (int i = 0; i < nSlots; ++i) {
      if (const CNX_AltrivonMatrixCard* p = cards.FindCard(i, nType)) ids[static_cast<std::size_t>(i)] = p->GetServiceID(0);
    }
    return ids;
  };
  // Both lists must be collected before RemoveAllCards, because afterwards there is no card left
  // to ask.
  const std::vector<int> inputIDs = serviceIDs(nInputs, kInputCard);
  const std::vector<int> outputIDs = serviceIDs(nOutputs, kOutputCard);
  cards.RemoveAllCards();
  auto add = [&cards](int nSlot, int nType, int nServiceID) {
    auto* p = new CNX_AltrivonMatrixCard;
    p->SetSlot(nSlot);
    p->SetSlotWidth(1);
    p->SetCardType(nType);
    p->SetCardClass(kNoCardClass);
    p->SetCardClassFlags(0);
    p->SetServiceID(0, nServiceID);
    cards.AddCard(p);
  };
  for (int i = 0; i < nInputs; ++i) add(i, kInputCard, inputIDs[static_cast<std::size_t>(i)]);
  for (int i = 0; i < nOutputs; ++i) add(i, kOutputCard, outputIDs[static_cast<std::size_t>(i)]);
}

// ---- copy and compare

CStravelRouter& CStravelRouter::operator=(const CStravelRouter& other) {
  CopyFrom(other);
  return *this;
}

CNX_DownloadableDevice& CStravelRouter::operator=(const CNX_DownloadableDevice& other) {
  if (const auto* pFrame = dynamic_cast<const CStravelRouter*>(&other)) {
    // The cast also accepts a class derived from this one, so the type code is compared too; a
    // mismatch leaves this frame unchanged without any report.
    if (pFrame->GetDeviceType() == GetDeviceType()) CopyFrom(*pFrame);
  }
  return *this;
}

BOOL CStravelRouter::operator==(const CNX_DownloadableDevice& other) const {
  const auto* pFrame = dynamic_cast<const CStravelRouter*>(&other);
  return pFrame != nullptr && pFrame->GetDeviceType() == GetDeviceType() && IsSame(*pFrame, true);
}

void CStravelRouter::CopyFrom(const CStravelRouter& other) {
  // Since the user groups stay behind, a frame just copied can still differ from its source under
  // IsSame with bFull.
  if (this == &other) return;
  CNX_TieLineCapableFrame::Copy(other);
  m_configuredCards = other.m_configuredCards;
  m_detectedCards = other.m_detectedCards;
  m_syncCards = other.m_syncCards;
  m_xpointCards = other.m_xpointCards;
  m_nRedundSwtchOver = other.m_nRedundSwtchOver;
  m_nXpointRendEnable = other.m_nXpointRendEnable;
  m_nFrameOption = other.m_nFrameOption;
  m_nRedundantPath = other.m_nRedundantPath;
  m_nTdmStartingSlot = other.m_nTdmStartingSlot;
  m_ports = other.m_ports;
  m_strFTPUser = other.m_strFTPUser;
  m_strFTPPassword = other.m_strFTPPassword;
  m_strSnapshotPath = other.m_strSnapshotPath;
  m_nNetworkSettingsChanged = other.m_nNetworkSettingsChanged;
  m_nameServers.Copy(other.m_nameServers);
  // Assigns the list's contents and not the pointer, so a pointer obtained from GetNetworkPorts
  // stays valid. An empty list in the source leaves this frame's ports as they are.
  if (!other.m_pNetworkPorts->GetPorts().empty()) *m_pNetworkPorts = *other.m_pNetworkPorts;
}

BOOL CStravelRouter::IsSame(const CStravelRouter& other, bool bFull) const {
  // The cheap and always relevant parts come first. The name server counts are compared here so
  // that the loop below can index both arrays safely with one counter.
  if (!CNX_TieLineCapableFrame::IsEqual(other) || m_configuredCards != other.m_configuredCards ||
      m_detectedCards != other.m_detectedCards || m_syncCards != other.m_syncCards ||
      m_xpointCards != other.m_xpointCards || m_ports != other.m_ports ||
      m_strSnapshotPath != other.m_strSnapshotPath || m_nRedundSwtchOver != other.m_nRedundSwtchOver ||
      m_nXpointRendEnable != other.m_nXpointRendEnable || m_nFrameOption != other.m_nFrameOption ||
      m_nRedundantPath != other.m_nRedundantPath || m_nTdmStartingSlot != other.m_nTdmStartingSlot ||
      m_nameServers.GetSize() != other.m_nameServers.GetSize()) {
    return FALSE;
  }
  for (INT_PTR i = 0; i < m_nameServers.GetSize(); ++i) {
    if (m_nameServers[i] != other.m_nameServers[i]) return FALSE;
  }
  if (!bFull) return TRUE;
  if (m_strFTPUser != other.m_strFTPUser || m_strFTPPassword != other.m_strFTPPassword ||
      m_nNetworkSettingsChanged != other.m_nNetworkSettingsChanged) {
    return FALSE;
  }
  const auto& ports = m_pNetworkPorts->GetPorts();
  const auto& otherPorts = other.m_pNetworkPorts->GetPorts();
  if (ports.size() != otherPorts.size()) return FALSE;
  for (std::size_t i = 0; i < ports.size(); ++i) {
    if (ports[i] != otherPorts[i]) return FALSE;
  }
  if (m_userGroups.size() != other.m_userGroups.size()) return FALSE;
  // Groups are compared by value and by position, so the same groups in another order count as
  // different.
  for (std::size_t i = 0; i < m_userGroups.size(); ++i) {
    if (*m_userGroups[i] != *other.m_userGroups[i]) return FALSE;
  }
  return TRUE;
}

// ---- display

int CStravelRouter::GetDownloadStepCountForFirmware(CNX_DownloadableDeviceInterface* pInterface) {
  // A null interface also ends up here as a null channel and takes the fallback count.
  auto* pChannel = dynamic_cast<CStravelInterface*>(pInterface);
  if (pChannel == nullptr) return GetDownloadStepCount();
  // The channel must be told which frame to address before the version is asked for.
  pChannel->SetFrameId(GetFrameID());
  pChannel->SetCommandFlags(4);
  int nMajor = 0, nMinor = 0;
  if (pChannel->QueryVersionInfo(nMajor, nMinor) != 0) return GetDownloadStepCount();
  // Only the major number decides: 1.9 gives 16 steps, 2.0 gives 10.
  return nMajor < 2 ? 16 : 10;
}

int CStravelRouter::GetFrameName(CString& out) {
  // Asking for the name can change the frame: frame 12 without a name becomes "Stravel 12" for
  // good, and a later change of its ID does not alter that text here.
  if (GetStoredFrameName().IsEmpty()) {
    CString name;
    name.Format("Stravel %d", GetFrameID());
    SetFrameName(name);
  }
  out = GetStoredFrameName();
  return 1;
}

DeviceInfo& CStravelRouter::GetDeviceInfo(DeviceInfo& info) const {
  // Unlike GetFrameName this stores nothing; an unnamed frame shows its type name instead.
  info.strType = GetStoredFrameName().IsEmpty() ? CString(GetTypeName()) : GetStoredFrameName();
  info.strSummary = GetNewDeviceFlag() == 1 ? CString(" ") : CString(GetHeightText(GetFrameSize()));
  // Padded to three places so that numbers line up on the right: 7 becomes two spaces and "7".
  info.strNumber.Format("%3d", GetFrameID());
  info.nKind = 31;
  return info;
}

// ---- name servers and user groups

int CStravelRouter::GetNameServers(CStringArray& out) const {
  out.Copy(m_nameServers);
  return static_cast<int>(out.GetSize());
}

int CStravelRouter::GetIPAddresses(CStringArray& out) const {
  out.RemoveAll();
  if (!m_pNetworkPorts) return 0;
  auto isSet = [](const CString& s) { return !s.IsEmpty() && s != "0.0.0.0"; };
  for (const CDevicePortSettings& port : m_pNetworkPorts->GetPorts()) {
    if (isSet(port.GetConfigedIPAddress())) out.Add(port.GetConfigedIPAddress());
  }
  // The fallback is for the whole list and not per port: if port 0 has a configured address and
  // port 1 only a current one, the result holds port 0's address alone.
  if (out.GetSize() == 0) {
    for (const CDevicePortSettings& port : m_pNetworkPorts->GetPorts()) {
      if (isSet(port.GetCurrentIPAddress())) out.Add(port.GetCurrentIPAddress());
    }
  }
  return static_cast<int>(out.GetSize());
}

void CStravelRouter::SetNameServers(const CStringArray& servers) { m_nameServers.Copy(servers); }

int CStravelRouter::AddNameServer(LPCTSTR lpszAddress) {
  // Null is stored as an empty entry, which still counts as a name server in NeedsNamesFile.
  return static_cast<int>(m_nameServers.Add(CString(lpszAddress != nullptr ? lpszAddress : "")));
}

CNX_StravelUserGroup* CStravelRouter::GetFirstUserGroup() const {
  return m_userGroups.empty() ? nullptr : m_userGroups.front().get();
}

CNX_StravelUserGroup* CStravelRouter::GetNextUserGroup(const CNX_StravelUserGroup* pGroup) const {
  // The group is found by pointer identity, so a pointer to an equal copy gives nullptr. The null
  // test sits in the loop condition and ends the search at once.
  for (std::size_t i = 0; pGroup != nullptr && i < m_userGroups.size(); ++i) {
    if (m_userGroups[i].get() == pGroup) return i + 1 < m_userGroups.size() ? m_userGroups[i + 1].get() : nullptr;
  }
  return nullptr;
}

int CStravelRouter::AddUserGroup(CNX_StravelUserGroup* pGroup) {
  // From here on the frame deletes the group, so it must come from new and must not be deleted by
  // the caller or added twice.
  m_userGroups.emplace_back(pGroup);
  return GetUserGroupCount() - 1;
}

int CStravelRouter::AddUserGroupCopy(const CNX_StravelUserGroup& group) {
  // The caller keeps its own group; the frame owns a separate copy.
  return AddUserGroup(new CNX_StravelUserGroup(group));
}

// Deletes the groups, so pointers from GetFirstUserGroup or GetNextUserGroup must not be used
// afterwards.
void CStravelRouter::RemoveAllUserGroups() { m_userGroups.clear(); }

// ---- derived data

BOOL CStravelRouter::NeedsNamesFile(int nMajor, int nMinor) const {
  // With automation on, 3.3 still needs the file, while 3.4 and 4.0 go on to the name server test.
  if (nMajor < 3 || (nMajor == 3 && nMinor < 4) || GetAutomation() == 0) return TRUE;
  return m_nameServers.GetSize() == 0;
}

void CStravelRouter::SetMatrixPortMapping(int nOn) {
  CWordArray inputStarts, outputStarts;
  // The start positions are read once per call, so after a change of the configured cards the
  // mapping has to be applied again. When switching off, the lists stay empty and are not used.
  if (nOn != 0) m_configuredCards.GetIOStartPositions(inputStarts, outputStarts);
  const std::vector<WORD> inputs = ToWords(inputStarts);
  const std::vector<WORD> outputs = ToWords(outputStarts);
  const CNX_MatrixManager* pMatrices = GetConfiguredMatrixManager();
  for (int i = 0; i < pMatrices->GetCount(); ++i) {
    CNX_Matrix* pMatrix = pMatrices->GetMatrix(i);
    if (pMatrix == nullptr) continue;
    CNX_MatrixSize* pSize = pMatrix->GetMatrixSize();
    // The matrix size and each component carry their own flag and port map, so both are switched
    // together; otherwise the two would number the same ports differently.
    pSize->SetAbsoluteNumbering(nOn != 0 ? 1 : 0);
    if (nOn != 0) pSize->BuildAbsolutePortMaps(inputs, outputs);
    for (int j = 0; j < pMatrix->GetComponentCount(); ++j) {
      CNX_Component* pComponent = pMatrix->GetComponent(j);
      if (pComponent == nullptr) continue;
      pComponent->SetAbsoluteNumbering(nOn != 0 ? 1 : 0);
      if (nOn != 0) pComponent->BuildAbsolutePortMaps(inputs, outputs);
    }
  }
}

void CStravelRouter::RefreshCards(CNX_AltrivonMatrixCardManager& cards, int nMxFlag,
                                  const CStravelCardDescriptionSource& source) {
  for (int i = 0; i < cards.GetSlotCount(); ++i) {
    CNX_AltrivonMatrixCard* p = cards.GetCard(i);
    // Empty positions and cards of class 0 are passed over entirely and keep even their class
    // flags.
    if (p == nullptr || p->GetCardClass() == kNoCardClass || p->GetCardClass() == 0) continue;
    StravelModuleDescription module;
    BOOL bFound = FALSE;
    // Dual-output cards have their own lookup and are tested first, so such a card is not cleared
    // by the empty-module branch below.
    if (p->GetCardType() == kOutputCard && p->GetBackPanelFlags() == 7) {
      bFound = source.FindDualOutputModule(p->GetCardClass(), nMxFlag, module);
    } else if (p->IsEmptyModule()) {
      // An empty module position describes nothing.
      p->SetCardClassDescr("");
      p->SetCardClassID(0);
      p->SetCardGroupID(0);
      p->SetNumPhysIns(0);
      p->SetNumPhysOuts(0);
    } else {
      bFound = source.FindModuleByTraits(p->GetCardClass(), nMxFlag, 0, p->GetCardType(), module);
    }
    // A card whose module is not found keeps its earlier description, IDs and port counts, except
    // that its class flags are still reset below.
    if (bFound) {
      p->SetCardClassDescr(module.strName);
      p->SetCardClassID(module.nId);
      p->SetCardGroupID(module.nGroup);
      p->SetNumPhysIns(module.nInputs);
      p->SetNumPhysOuts(module.nOutputs);
    }
    p->SetCardClassFlags(0);
  }
}

BOOL CStravelRouter::RefreshCardDescriptions() {
  CStravelCardDescriptionSource* pSource = GetStravelCardDescriptionSource();
  // The definitions are loaded before any card is touched, so a failure leaves both managers as
  // they were.
  if (pSource == nullptr || !pSource->LoadDefinitions()) return FALSE;
  // Each manager uses the flag of its own size, as the detected size may differ from the
  // configured one: code 9 gives 1, code 8 gives 0.
  RefreshCards(m_detectedCards, GetMxFlag(GetDetectedFrameSize()), *pSource);
  RefreshCards(m_configuredCards, GetMxFlag(GetFrameSize()), *pSource);
  return TRUE;
}

// ---- the record

void CStravelRouter::SerializeDevice(CArchive& ar) {
  // The base part comes first in both directions; it has to be read before the conversions below,
  // which work on the matrices and frame sizes.
  CNX_RouterFrame::SerializeDevice(ar);
  if (ar.IsStoring()) {
    // The order of the writes below must match the order of the reads further down. A new field
    // goes at the end, with a higher kSchema and its own schema test in the reading part.
    ar << kSchema;
    m_configuredCards.Serialize(ar);
    m_detectedCards.Serialize(ar);
    m_syncCards.Serialize(ar);
    ar << m_strFTPUser << m_strFTPPassword;
    ar << static_cast<LONG>(m_userGroups.size());
    for (const auto& g : m_userGroups) g->Serialize(ar);
    ar << m_strSnapshotPath;
    m_ports.Serialize(ar);
    m_xpointCards.Serialize(ar);
    tieline::StoreWord(ar, GetTieLineMode());
    GetTieLineInformationManager()->Serialize(ar);
    GetRemoteInputsAccessManager()->Serialize(ar);
    GetGhostFramesList()->Serialize(ar);
    ar << static_cast<LONG>(m_nRedundSwtchOver) << static_cast<LONG>(m_nXpointRendEnable)
       << static_cast<LONG>(GetStartupDelay());
    m_pNetworkPorts->Serialize(ar);
    ar << static_cast<LONG>(m_nFrameOption) << static_cast<LONG>(m_nRedundantPath);
    m_nameServers.Serialize(ar);
    ar << static_cast<LONG>(m_nTdmStartingSlot);
    return;
  }
  WORD w = 0;
  // On refusal the base part has already been read, while the members below keep the values they
  // had.
  if (!ReadSchema16(ar, w, 1, kSchema, kStravelRouterClass, "schema")) return;
  m_configuredCards.Serialize(ar);
  m_detectedCards.Serialize(ar);
  if (w >= 2) m_syncCards.Serialize(ar);
  CString oldAddress;
  if (w >= 3) {
    if (w <= 14) ar >> oldAddress;
    ar >> m_strFTPUser >> m_strFTPPassword;
  }
  if (w >= 4) {
    // The minimum size per group bounds the count before anything is allocated: with 500 bytes
    // left, at most 10 groups can be real.
    const int n = ReadCount32(ar, 0x7FFFFFFF, kStravelRouterClass, "user group count", kMinGroupBytes);
    // Clears first so that loading into a frame already in use replaces its groups instead of
    // adding to them.
    RemoveAllUserGroups();
    for (int i = 0; i < n; ++i) {
      // Held by a unique_ptr while it is read, so the group is freed if the archive throws.
      auto pGroup = std::make_unique<CNX_StravelUserGroup>();
      pGroup->Serialize(ar);
      m_userGroups.push_back(std::move(pGroup));
    }
  }
  if (w >= 5) ar >> m_strSnapshotPath;
  if (w >= 6) m_ports.Serialize(ar);
  if (w >= 7) m_xpointCards.Serialize(ar);
  if (w >= 8) {
    SetTieLineMode(tieline::LoadWord(ar));
    GetTieLineInformationManager()->Serialize(ar);
    GetRemoteInputsAccessManager()->Serialize(ar);
    GetGhostFramesList()->Serialize(ar);
  }
  // Shared buffer for the 32-bit fields, which are stored as LONG and then assigned to int
  // members. A field newer than the record is not read and keeps its present value.
  LONG n = 0;
  if (w >= 9) {
    ar >> n;
    m_nRedundSwtchOver = n;
  }
  if (w >= 10) {
    ar >> n;
    m_nXpointRendEnable = n;
  }
  // Schema 11 added no field; it marks the change of port numbering. Running number 19 becomes
  // slot 2, port 3. Records from 11 on are already split and must not be split again.
  if (w <= 10) {
    // Older records held every port as one running number.
    GetConfiguredMatrixManager()->SplitPortNumbers();
    GetDetectedMatrixManager()->SplitPortNumbers();
    m_configuredCards.SetDefaultPortCounts();
    m_detectedCards.SetDefaultPortCounts();
  }
  if (w >= 12) {
    ar >> n;
    SetStartupDelay(n);
  }
  // Has to follow the default port counts above: cards found in the definitions get their real
  // counts, the others keep the defaults. The result is ignored, so a record still loads when no
  // definitions are available.
  if (w <= 12) RefreshCardDescriptions();
  // Schema 14 is the one version holding both the old address and the port list; there the list
  // wins. For 3 to 13 the old address goes to port 0, provided the list has one.
  if (w >= 14) {
    m_pNetworkPorts->Serialize(ar);
  } else if (w >= 3 && !m_pNetworkPorts->GetPorts().empty()) {
    m_pNetworkPorts->SetFtpAddress(0, oldAddress);
  }
  // Schemas 13 and 15 bring no field of their own: 13 ends the refresh of descriptions, 15 drops
  // the old address from the record.
  if (w >= 16) {
    ar >> n;
    m_nFrameOption = n;
    ar >> n;
    m_nRedundantPath = n;
  }
  if (w >= 17) m_nameServers.Serialize(ar);
  if (w >= 18) {
    ar >> n;
    m_nTdmStartingSlot = n;
  }
}
