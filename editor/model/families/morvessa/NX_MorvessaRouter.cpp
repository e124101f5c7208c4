/*
 * Keeps the state of a router frame, answers questions about its matrices and control cards, and
 * writes and reads its device-list record. The matrices live in two managers, configured and
 * detected, while m_pCards holds the cards; matrix i and card i belong together by position alone.
 * The constructors go through InitDefaults, so a card manager and a default port configuration
 * exist before anything is copied or loaded. Board counting, slot numbering and the list of
 * addable sizes rest on one another and treat a stereo pair as one unit. Loading reads the parts
 * in stored order and then repairs what older records lack, using the matrices and cards just
 * read.
 */
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"

#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/pindral/NX_WebUserService.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformationManager.h"
#include "editor/model/tielines/NX_GhostFramesList.h"
#include "editor/model/tielines/NX_TieLinesRemoteInputsAccessManager.h"
#include "editor/model/tielines/TieLineWords.h"
#include "platform/core/Archive.h"
#include "platform/core/Collections.h"

// The 1 is the schema MFC keeps for the class itself. The layout of the record is versioned
// separately by the kSchema word that SerializeDevice writes.
IMPLEMENT_SERIAL(CNX_MorvessaRouter, CNX_RouterFrame, 1)

namespace {

constexpr LPCTSTR kClass = "CNX_MorvessaRouter";
constexpr int kStereoAudioMatrix = 10;
// Sizes that fit, in the order the frame page offers them: the 32-input
// sizes (two boards) first, then the 16-input and smaller ones.
constexpr int kAddableSizes[] = {25, 24, 113, 23, 112, 22, 16, 15, 14, 13, 12, 10, 9};
// Index of the first size that needs one board only: the six entries before it (25 to 22) take
// two, the seven from 16 on take one. Reordering or extending the table means adjusting this
// index.
constexpr int kSmallSizesFrom = 6;

using Options = std::initializer_list<std::pair<int, const char*>>;

CPindralProtocol Protocol(int nId, Options options) {
  CPindralProtocol p;
  p.SetProtocolId(nId);
  for (const auto& [number, value] : options) p.SetOption(number, value);
  return p;
}

// The module option of a matrix type for the flags of its card's first
// daughter card.
int ModuleOptionFor(int nMatrixType, int nFlags) {
  static constexpr int kAes[] = {4, 5, 6, 0};
  static constexpr int kHighDefinition[] = {7, 8, 11, 14};
  static constexpr int kSdi[] = {1, 2, 10, 13};
  // The flags are used as a 1-based index, so anything outside 1 to 4 must leave here before the
  // tables are read. Type 3 with flags 2 gives kHighDefinition[1], which is 8; 0 means no option.
  if (nFlags < 1 || nFlags > 4) return 0;
  switch (nMatrixType) {
    case 2: return kAes[nFlags - 1];
    case 3:
    case 9: return kHighDefinition[nFlags - 1];
    case 4: return kSdi[nFlags - 1];
    case 11: return nFlags == 1 ? 12 : 0;
    default: return 0;
  }
}

BOOL HasOption(const CNX_MatrixManager& matrices, std::initializer_list<int> options) {
  for (int i = 0; i < matrices.GetCount(); ++i) {
    const CNX_Matrix* pMatrix = matrices.GetMatrix(i);
    if (pMatrix == nullptr) continue;
    for (int n : options) {
      if (pMatrix->GetModuleOption() == n) return TRUE;
    }
  }
  return FALSE;
}

BOOL IsSmall(const CNX_Matrix& matrix) {
  const CNX_MatrixSize* pSize = matrix.GetMatrixSize();
  // Both dimensions must fit: 16x16 is small, 32x16 and 16x32 are not.
  return pSize->GetInputs() <= 16 && pSize->GetOutputs() <= 16;
}


}  // namespace

CNX_MorvessaRouter::CNX_MorvessaRouter() { InitDefaults(); }

// Delegating to the default constructor first gives the new frame its own card manager and
// web-user binding; Copy then replaces the cards and leaves the binding alone.
CNX_MorvessaRouter::CNX_MorvessaRouter(const CNX_MorvessaRouter& other) : CNX_MorvessaRouter() { Copy(other); }

CNX_MorvessaRouter::~CNX_MorvessaRouter() = default;

void CNX_MorvessaRouter::InitDefaults() {
  SetDeviceType(kTypeCode);
  m_pCards = std::make_unique<CNX_AltrivonMatrixCardManager>();
  m_strFTPLogin = "norvex";
  GetSNMPData()->SetDefaults("Norvex Morvessa Agent");
  SetDefaultPortConfig();
  m_pWebUsers = BindWebUserServer("Failed to initialize Vistrel Object for Morvessa!");
}

// ---- copy and compare

CNX_MorvessaRouter& CNX_MorvessaRouter::operator=(const CNX_MorvessaRouter& other) {
  Copy(other);
  return *this;
}

CNX_DownloadableDevice& CNX_MorvessaRouter::operator=(const CNX_DownloadableDevice& other) {
  if (const auto* pFrame = dynamic_cast<const CNX_MorvessaRouter*>(&other)) {
    // The cast also accepts classes derived from this one, so the type codes are compared too; a
    // frame with another code changes nothing.
    if (pFrame->GetDeviceType() == GetDeviceType()) Copy(*pFrame);
  }
  return *this;
}

BOOL CNX_MorvessaRouter::operator==(const CNX_DownloadableDevice& other) const {
  const auto* pFrame = dynamic_cast<const CNX_MorvessaRouter*>(&other);
  return pFrame != nullptr && pFrame->GetDeviceType() == GetDeviceType() && IsEqual(*pFrame);
}

void CNX_MorvessaRouter::Copy(const CNX_MorvessaRouter& other) {
  if (this == &other) return;
  CNX_TieLineCapableFrame::Copy(other);
  m_nFirstLevel = other.m_nFirstLevel;
  m_nFirstSource = other.m_nFirstSource;
  m_nFirstDest = other.m_nFirstDest;
  m_nHardwareMod = other.m_nHardwareMod;
  m_nNetworkMod = other.m_nNetworkMod;
  m_strFTPLogin = other.m_strFTPLogin;
  // The cards are duplicated, so two frames do not share a manager. The old manager is destroyed
  // here, and a pointer taken earlier from GetCardManager is no longer valid.
  m_pCards = std::make_unique<CNX_AltrivonMatrixCardManager>(*other.m_pCards);
  m_portConfig = other.m_portConfig;
}

BOOL CNX_MorvessaRouter::IsEqual(const CNX_MorvessaRouter& other) const {
  // Compares the same members that Copy transfers. A new persistent member has to be added to
  // both, and to the record.
  return CNX_TieLineCapableFrame::IsEqual(other) && m_nFirstLevel == other.m_nFirstLevel &&
         m_nFirstSource == other.m_nFirstSource && m_nFirstDest == other.m_nFirstDest &&
         *m_pCards == *other.m_pCards && m_nHardwareMod == other.m_nHardwareMod &&
         m_nNetworkMod == other.m_nNetworkMod && m_strFTPLogin == other.m_strFTPLogin &&
         !(m_portConfig != other.m_portConfig);
}

// ---- sizes and display

void CNX_MorvessaRouter::SetFrameSize(int nCode) { StoreFrameSize(nCode, nCode == 0 ? 1 : 2); }

void CNX_MorvessaRouter::SetDetectedFrameSize(int nCode) { StoreDetectedFrameSize(nCode, nCode == 0 ? 1 : 2); }

DeviceInfo& CNX_MorvessaRouter::FillDeviceInfo(const CNX_RouterFrame& frame, DeviceInfo& info) {
  // The qualified name switches off virtual dispatch. A plain GetDeviceInfo call on a Morvessa
  // frame would come straight back here and recurse without end.
  frame.CNX_RouterFrame::GetDeviceInfo(info);
  if (!frame.GetStoredFrameName().IsEmpty()) info.strType = frame.GetStoredFrameName();
  info.strNumber.Format("%3d", frame.GetFrameID());
  info.nKind = 29;
  return info;
}

DeviceInfo& CNX_MorvessaRouter::GetDeviceInfo(DeviceInfo& info) const { return FillDeviceInfo(*this, info); }

BOOL CNX_MorvessaRouter::HasCleanSwitchMatrix() const { return HasOption(*GetConfiguredMatrixManager(), {1, 8}); }

BOOL CNX_MorvessaRouter::HasQuietSwitchMatrix() const { return HasOption(*GetConfiguredMatrixManager(), {4}); }

BOOL CNX_MorvessaRouter::HasCleanQuietSwitchMatrix() const {
  return HasOption(*GetConfiguredMatrixManager(), {10, 11, 13, 14});
}

// ---- queries

int CNX_MorvessaRouter::GetNameSyncTargets(CStringArray& out) const {
  out.RemoveAll();
  return m_portConfig.GetNameServers(out);
}

int CNX_MorvessaRouter::GetIPAddresses(CStringArray& out) const {
  out.RemoveAll();
  const CNX_ControlCard* pCard = GetControlCardManager()->GetControlCard(0);
  if (pCard == nullptr) return 0;
  // TRUE asks for the actual address and FALSE for the programmed one, so the list ends up with
  // one entry or none.
  DWORD dw = pCard->GetIPAddress(TRUE);
  if (dw == 0) dw = pCard->GetIPAddress(FALSE);
  if (dw != 0) out.Add(FormatDottedAddress(dw));
  return static_cast<int>(out.GetSize());
}

int CNX_MorvessaRouter::GetSwitchModuleOptions(CByteArray& out) const {
  out.RemoveAll();
  const CNX_MatrixManager* pMatrices = GetConfiguredMatrixManager();
  for (int i = 0; i < pMatrices->GetCount(); ++i) {
    const CNX_Matrix* pMatrix = pMatrices->GetMatrix(i);
    if (pMatrix == nullptr) continue;
    switch (pMatrix->GetModuleOption()) {
      // These seven values are exactly those tested by the clean, quiet and clean-quiet queries
      // above; a new switching option belongs in both places.
      case 1: case 4: case 8: case 10: case 11: case 13: case 14:
        out.Add(static_cast<BYTE>(pMatrix->GetModuleOption()));
        break;
      default: break;
    }
  }
  // The result is a flag, not a count: matrices with options 4, 0 and 4 put two bytes in the list
  // and still return 1.
  return out.GetSize() > 0 ? 1 : 0;
}

BOOL CNX_MorvessaRouter::HasActiveProgrammedCard() const {
  for (int i = 0; i < 2; ++i) {
    const CNX_ControlCard* pCard = GetControlCardManager()->GetControlCard(i);
    // One card must meet all the conditions; a present card in slot 0 and an active one in slot 1
    // do not add up.
    if (pCard != nullptr && pCard->IsPresent() && pCard->IsActive() && pCard->GetProgramMode() == 2) return TRUE;
  }
  return FALSE;
}

BOOL CNX_MorvessaRouter::HasActiveCardWithThreadFirmware() const {
  if (GetControlStyle() != kAdvancedStyle) return FALSE;
  for (int i = 0; i < 2; ++i) {
    const CNX_ControlCard* pCard = GetControlCardManager()->GetControlCard(i);
    // Version 552 itself does not qualify; 553 is the first that does.
    if (pCard != nullptr && pCard->IsPresent() && pCard->IsActive() && pCard->GetFirmwareVersion() > 552) return TRUE;
  }
  return FALSE;
}

int CNX_MorvessaRouter::GetModuleOptionChoices(int nMatrixType, std::vector<WORD>& out) {
  switch (nMatrixType) {
    case 2: out = {4}; break;
    case 3: out = {8, 11, 7, 14}; break;
    case 4: out = {1, 10, 2, 13}; break;
    case 11: out = {12}; break;
    default: out.clear(); break;
  }
  return static_cast<int>(out.size());
}

void CNX_MorvessaRouter::GetBoardCounts(int nSizeCode, int& nInputBoards, int& nOutputBoards) {
  nInputBoards = 1;
  switch (nSizeCode) {
    case 22: case 23: case 24: case 25: case 112: case 113: nOutputBoards = 1; break;
    default: nOutputBoards = 0; break;
  }
}

int CNX_MorvessaRouter::CountUsedBoards(BOOL bConfigured) const {
  const CNX_MatrixManager& matrices = bConfigured ? *GetConfiguredMatrixManager() : *GetDetectedMatrixManager();
  int nBoards = 0;
  for (int i = 0; i < matrices.GetCount(); ++i) {
    const CNX_Matrix* pMatrix = matrices.GetMatrix(i);
    if (pMatrix == nullptr) continue;
    // For the last matrix this asks for the index just past the end, and the pair test below needs
    // a null answer there.
    const CNX_Matrix* pNext = matrices.GetMatrix(i + 1);
    if (pMatrix->GetMatrixType() == kStereoAudioMatrix && pNext != nullptr &&
        pNext->GetMatrixType() == kStereoAudioMatrix && pNext->GetFirstSlot() == pMatrix->GetFirstSlot()) {
      // The two halves of a stereo pair share their boards.
      nBoards += pNext->GetMatrixSize()->GetBoardCount();
      // Steps over the second half; the loop's own increment then reaches the matrix after the
      // pair. Two halves of one board each on slot 0 therefore count 1, not 2.
      ++i;
      continue;
    }
    nBoards += pMatrix->GetMatrixSize()->GetBoardCount();
  }
  return nBoards;
}

void CNX_MorvessaRouter::RenumberFirstSlots() {
  CNX_MatrixManager& matrices = *GetConfiguredMatrixManager();
  // Running total of the boards placed so far. If the matrix on slot 0 is removed, a remaining
  // one-board matrix on slot 1 moves to slot 0.
  int nSlot = 0;
  for (int i = 0; i < matrices.GetCount(); ++i) {
    CNX_Matrix* pMatrix = matrices.GetMatrix(i);
    if (pMatrix == nullptr) continue;
    CNX_Matrix* pNext = matrices.GetMatrix(i + 1);
    // The test compares the old first slots, which works because neither matrix has been rewritten
    // yet at this point. It must stay the same as in CountUsedBoards, or slots and board counts
    // would disagree.
    if (pMatrix->GetMatrixType() == kStereoAudioMatrix && pNext != nullptr &&
        pNext->GetMatrixType() == kStereoAudioMatrix && pNext->GetFirstSlot() == pMatrix->GetFirstSlot()) {
      // The pair moves together and takes its boards once, as counted.
      pMatrix->SetFirstSlot(nSlot);
      pNext->SetFirstSlot(nSlot);
      nSlot += pNext->GetMatrixSize()->GetBoardCount();
      ++i;
      continue;
    }
    pMatrix->SetFirstSlot(nSlot);
    nSlot += pMatrix->GetMatrixSize()->GetBoardCount();
  }
}

int CNX_MorvessaRouter::GetAddableSizeCount(BOOL bConfigured) const {
  const int nHeight = bConfigured ? GetFrameHeight() : GetDetectedFrameHeight();
  const int nFree = nHeight - CountUsedBoards(bConfigured);
  // The difference can be negative, since setting a smaller frame size keeps the matrices: two
  // used boards in a frame of height 1 give -1, and nothing can be added.
  if (nFree <= 0) return 0;
  return nFree >= 2 ? static_cast<int>(std::size(kAddableSizes)) : static_cast<int>(std::size(kAddableSizes)) - kSmallSizesFrom;
}

int CNX_MorvessaRouter::GetAddableSizeCode(int nIndex, BOOL bConfigured) const {
  const int nCount = GetAddableSizeCount(bConfigured);
  if (nIndex < 0 || nIndex >= nCount) return kNoSize;
  // The list is either the whole table or its tail, so its length tells where it starts. With one
  // free board the count is 7 and index 0 yields kAddableSizes[6], size code 16.
  const int nFirst = nCount == static_cast<int>(std::size(kAddableSizes)) ? 0 : kSmallSizesFrom;
  return kAddableSizes[nFirst + nIndex];
}

// ---- derivations

void CNX_MorvessaRouter::UpdateFrameSizes() {
  // The same rule serves both managers, each with its own current code. A single entry that is
  // null also keeps the current code.
  auto rule = [](const CNX_MatrixManager& matrices, int nCurrent) {
    if (matrices.GetCount() != 1) return 1;
    const CNX_Matrix* pMatrix = matrices.GetMatrix(0);
    return pMatrix != nullptr && IsSmall(*pMatrix) ? 0 : nCurrent;
  };
  SetFrameSize(rule(*GetConfiguredMatrixManager(), GetFrameSize()));
  SetDetectedFrameSize(rule(*GetDetectedMatrixManager(), GetDetectedFrameSize()));
}

void CNX_MorvessaRouter::DeriveModuleOptions(BOOL bConfigured) {
  DeriveModuleOptionsFromCards(bConfigured ? *GetConfiguredMatrixManager() : *GetDetectedMatrixManager());
}

void CNX_MorvessaRouter::DeriveModuleOptionsFromCards(CNX_MatrixManager& matrices) const {
  for (int i = 0; i < matrices.GetCount(); ++i) {
    CNX_Matrix* pMatrix = matrices.GetMatrix(i);
    const CNX_AltrivonMatrixCard* pCard = m_pCards->GetCard(i);
    // A matrix without a card, or whose card has no daughter card, keeps the option and alarm type
    // it already has.
    if (pMatrix == nullptr || pCard == nullptr || pCard->GetDaughterCardCount() < 1) continue;
    const int nOption = ModuleOptionFor(pMatrix->GetMatrixType(), pCard->GetDaughterCardFlags(0));
    // A result of 0 is stored as well, so unknown flags or a type without options clear an earlier
    // option.
    pMatrix->SetModuleOption(nOption);
    const BOOL b16x2 = pMatrix->GetMatrixSize()->GetLogicalSizeCode() == 13;
    // The alarm type follows from the option, and for 1 and 8 also from the size. Type 4 with
    // flags 1 gives option 1, hence alarm type 3 at logical size code 13 and 5 otherwise. Options
    // 0, 2, 7 and 12 leave the alarm type unchanged.
    switch (nOption) {
      case 1: pMatrix->SetAlarmType(b16x2 ? 3 : 5); break;
      case 4: case 5: case 6: pMatrix->SetAlarmType(8); break;
      case 8: pMatrix->SetAlarmType(b16x2 ? 2 : 4); break;
      case 10: pMatrix->SetAlarmType(9); break;
      case 11: pMatrix->SetAlarmType(10); break;
      case 13: pMatrix->SetAlarmType(12); break;
      case 14: pMatrix->SetAlarmType(13); break;
      default: break;
    }
  }
}

void CNX_MorvessaRouter::SetDefaultPortConfig() {
  // These counts stand when there is no control card 0; otherwise the card's own numbers replace
  // them and go into option 10 of protocols 3 and 4.
  CString telnet = "4", router = "4";
  if (const CNX_ControlCard* pCard = GetControlCardManager()->GetControlCard(0)) {
    telnet.Format("%d", pCard->GetTelnetPortCount());
    router.Format("%d", pCard->GetVXYPortCount());
  }
  // Everything configured before is dropped, name servers included, so calling this on an edited
  // frame discards the edits.
  m_portConfig.RemoveAllPorts();
  m_portConfig.SetPindralDevice(0);
  const CPindralProtocol serial = Protocol(0, {{0, "38400"}, {1, "0"}, {2, "8"}, {3, "0"}, {4, "0"}});
  for (int nPort : {0, 1}) {
    CPindralPort port;
    port.AddProtocol(serial);
    m_portConfig.SetPort(nPort, port);
  }
  CPindralPort ethernet;
  ethernet.AddProtocol(Protocol(3, {{6, "1"}, {9, "23"}, {10, telnet}}));
  ethernet.AddProtocol(Protocol(4, {{6, "1"}, {9, "52112"}, {10, router}}));
  ethernet.AddProtocol(Protocol(5, {{6, "0"}, {7, "0.0.0.0"}, {8, "0.0.0.0"}}));
  m_portConfig.SetPort(2, ethernet);
}

void CNX_MorvessaRouter::FixCardSlots() {
  const CNX_MatrixManager* pDetected = GetDetectedMatrixManager();
  for (int i = 0; i < m_pCards->GetSlotCount(); ++i) {
    CNX_AltrivonMatrixCard* pCard = m_pCards->GetCard(i);
    // An unset slot appears as -1 or, once it has passed through an unsigned 16-bit value, as
    // 65535. Cards with a real slot keep both slot and width.
    if (pCard == nullptr || (pCard->GetSlot() != -1 && pCard->GetSlot() != 0xFFFF)) continue;
    pCard->SetSlot(i);
    const CNX_Matrix* pMatrix = i < pDetected->GetCount() ? pDetected->GetMatrix(i) : nullptr;
    pCard->SetSlotWidth(pMatrix != nullptr && !IsSmall(*pMatrix) ? 2 : 1);
  }
}

// ---- the record

void CNX_MorvessaRouter::SerializeDevice(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kSchema;
    CNX_RouterFrame::SerializeDevice(ar);
    // The casts fix each value at 32 bits in the archive. The order must match v[0] to v[4] in the
    // loading branch.
    ar << static_cast<LONG>(m_nFirstLevel) << static_cast<LONG>(m_nFirstSource) << static_cast<LONG>(m_nFirstDest)
       << static_cast<LONG>(m_nHardwareMod) << static_cast<LONG>(m_nNetworkMod);
    m_pCards->Serialize(ar);
    ar << m_strFTPLogin;
    tieline::StoreWord(ar, GetTieLineMode());
    GetTieLineInformationManager()->Serialize(ar);
    GetRemoteInputsAccessManager()->Serialize(ar);
    GetGhostFramesList()->Serialize(ar);
    ar << static_cast<LONG>(GetStartupDelay());
    ar.WriteObject(&m_portConfig);
    UpdateVistrelFiles(TRUE);
    return;
  }
  WORD s = 0;
  // Nothing has been changed when the schema word is refused, so the frame keeps the state it had.
  if (!ReadSchema16(ar, s, 1, kSchema, kClass, "schema")) return;
  CNX_RouterFrame::SerializeDevice(ar);
  if (s == 1 && GetDetectedMatrixManager()->GetCount() == 0) SetDetectedFrameSize(GetFrameSize());
  if (s >= 2) {
    // The values pass through a local array, so the members change only after all five have been
    // read; an archive exception part way leaves them as they were.
    LONG v[5] = {};
    for (LONG& n : v) ar >> n;
    m_nFirstLevel = v[0];
    m_nFirstSource = v[1];
    m_nFirstDest = v[2];
    m_nHardwareMod = v[3];
    m_nNetworkMod = v[4];
    m_pCards->Serialize(ar);
  }
  if (s >= 3) ar >> m_strFTPLogin;
  if (s >= 4) {
    SetTieLineMode(tieline::LoadWord(ar));
    GetTieLineInformationManager()->Serialize(ar);
    GetRemoteInputsAccessManager()->Serialize(ar);
    GetGhostFramesList()->Serialize(ar);
  }
  if (s >= 5) {
    LONG nDelay = -1;
    ar >> nDelay;
    SetStartupDelay(nDelay);
  }
  // Runs for every schema, and only here, because it needs both the cards and the detected
  // matrices of the record.
  FixCardSlots();
  // Only the detected matrices are derived again. This is the one difference between loading
  // schema 5 and 6: the fields read are the same, but a schema-6 record keeps its stored options.
  if (s <= 5 && GetControlStyle() != kAdvancedStyle) DeriveModuleOptions(FALSE);
  if (s >= 7) {
    // The unique_ptr takes over the object created from the archive and frees it after its
    // contents are copied into the member. Records before schema 7 skip this and keep the port
    // configuration the frame already had.
    std::unique_ptr<CPindralConfig> pConfig(
        static_cast<CPindralConfig*>(ReadOwnedObject(ar, RUNTIME_CLASS(CPindralConfig), kClass, "port configuration")));
    m_portConfig = *pConfig;
    // The stored object is read even though it is replaced, because the archive must move past it
    // before the next device. The defaults are built now that control card 0 is loaded, so its
    // connection counts are used.
    if (s == 7) SetDefaultPortConfig();
  }
}
