/*
 * Keeps the tie-line state of a router frame: a mode, a startup delay and three owned objects for
 * tie-line information, remote inputs lists and ghost frames. The constructors create all three
 * objects and no method leaves one null, so the methods use them without a check. Assignment and
 * comparison first match the device type and then go through Copy and IsEqual. Queries by level
 * look up the information entry of that level and answer 0 or null when there is none. The
 * checksum runs over the same stored data in a fixed order.
 */
#include "editor/tielines/NX_TieLineCapableFrame.h"

#include "comms/Crc16.h"
#include "editor/devices/NX_Matrix.h"
#include "editor/devices/NX_MatrixManager.h"
#include "editor/tielines/NX_AltrivonTieLineInformation.h"
#include "editor/tielines/NX_AltrivonTieLineInformationManager.h"
#include "editor/tielines/NX_GhostFramesList.h"
#include "editor/tielines/NX_TieLineInList.h"
#include "editor/tielines/NX_TieLineOutList.h"
#include "editor/tielines/NX_TieLinesRemoteInputsAccessManager.h"

CNX_TieLineCapableFrame::CNX_TieLineCapableFrame() { InitTieLineData(); }

// The default constructor runs first, so the object is complete before Copy replaces its contents.
// No device type is compared here, unlike in the assignment operators.
CNX_TieLineCapableFrame::CNX_TieLineCapableFrame(const CNX_TieLineCapableFrame& other) : CNX_TieLineCapableFrame() {
  Copy(other);
}

CNX_TieLineCapableFrame::~CNX_TieLineCapableFrame() = default;

void CNX_TieLineCapableFrame::InitTieLineData() {
  m_nTieLineMode = 0;
  // -1 is the value before a delay is set; GetTieLineChecksum feeds it as 0xFFFFFFFF.
  m_nStartupDelay = -1;
  m_pInformation = std::make_unique<CNX_AltrivonTieLineInformationManager>();
  m_pAccess = std::make_unique<CNX_TieLinesRemoteInputsAccessManager>();
  m_pGhosts = std::make_unique<CNX_GhostFramesList>();
}

CNX_DownloadableDevice& CNX_TieLineCapableFrame::operator=(const CNX_DownloadableDevice& other) {
  const auto* pFrame = dynamic_cast<const CNX_TieLineCapableFrame*>(&other);
  // A device of another class or type code is ignored without a sign to the caller: this frame
  // stays as it was.
  if (pFrame != nullptr && pFrame->GetDeviceType() == GetDeviceType()) Copy(*pFrame);
  return *this;
}

CNX_TieLineCapableFrame& CNX_TieLineCapableFrame::operator=(const CNX_TieLineCapableFrame& other) {
  if (other.GetDeviceType() == GetDeviceType()) Copy(other);
  return *this;
}

BOOL CNX_TieLineCapableFrame::operator==(const CNX_DownloadableDevice& other) const {
  const auto* pFrame = dynamic_cast<const CNX_TieLineCapableFrame*>(&other);
  return pFrame != nullptr && pFrame->GetDeviceType() == GetDeviceType() && IsEqual(*pFrame);
}

void CNX_TieLineCapableFrame::Copy(const CNX_TieLineCapableFrame& other) {
  if (this == &other) return;
  CNX_RouterFrame::Copy(other);
  m_nTieLineMode = other.m_nTieLineMode;
  m_nStartupDelay = other.m_nStartupDelay;
  // The three objects are copied, not shared, and the old ones are destroyed. Pointers taken from
  // this frame earlier, such as one from GetTieLineOutList, must not be used after a copy.
  m_pInformation = std::make_unique<CNX_AltrivonTieLineInformationManager>(*other.m_pInformation);
  m_pAccess = std::make_unique<CNX_TieLinesRemoteInputsAccessManager>(*other.m_pAccess);
  m_pGhosts = std::make_unique<CNX_GhostFramesList>(*other.m_pGhosts);
}

BOOL CNX_TieLineCapableFrame::IsEqual(const CNX_TieLineCapableFrame& other) const {
  return CNX_RouterFrame::IsEqual(other) && m_nTieLineMode == other.m_nTieLineMode &&
         m_nStartupDelay == other.m_nStartupDelay && *m_pInformation == *other.m_pInformation &&
         *m_pAccess == *other.m_pAccess && *m_pGhosts == *other.m_pGhosts;
}

BOOL CNX_TieLineCapableFrame::HasTieLines() const { return m_pInformation->HasEntries(); }

void CNX_TieLineCapableFrame::AddTieLineInformation(CNX_AltrivonTieLineInformation* pInfo) {
  m_pInformation->Add(pInfo);
}

void CNX_TieLineCapableFrame::ClearTieLineInformation() { m_pInformation->RemoveAll(); }

void CNX_TieLineCapableFrame::SetTieLineInformationManager(CNX_AltrivonTieLineInformationManager* pManager) {
  // Takes ownership, so the manager must come from new and have no other owner. Null is ignored,
  // which keeps m_pInformation usable for the other methods.
  if (pManager != nullptr) m_pInformation.reset(pManager);
}

int CNX_TieLineCapableFrame::GetTieLineInputCount(int nLevel) const {
  const CNX_AltrivonTieLineInformation* pInfo = m_pInformation->FindByLevel(nLevel);
  // 0 stands both for a level without an entry and for an entry without inputs.
  return pInfo != nullptr ? pInfo->GetInputCount() : 0;
}

int CNX_TieLineCapableFrame::GetTieLineOutputCount(int nLevel) const {
  const CNX_AltrivonTieLineInformation* pInfo = m_pInformation->FindByLevel(nLevel);
  return pInfo != nullptr ? pInfo->GetOutputCount() : 0;
}

CNX_TieLineOutList* CNX_TieLineCapableFrame::GetTieLineOutList(int nLevel) const {
  const CNX_AltrivonTieLineInformation* pInfo = m_pInformation->FindByLevel(nLevel);
  return pInfo != nullptr ? pInfo->GetOutList() : nullptr;
}

void CNX_TieLineCapableFrame::ClearRemoteInputsLists() { m_pAccess->RemoveAllRemoteInputsLists(); }

int CNX_TieLineCapableFrame::CountOutputEntries(const CNX_TieLineOutList& outputs) const {
  // Without ghost frames the answer is 0 however many outputs the list holds, so the result is not
  // a plain output count.
  if (m_pGhosts->GetCount() == 0) return 0;
  int nEntries = 0;
  for (int g = 0; g < m_pGhosts->GetCount(); ++g) {
    const CNX_GhostFrames* pGhost = m_pGhosts->GetAt(g);
    for (int i = 0; i < outputs.GetCount(); ++i) {
      // An output counts here once for each ghost whose representative is its destination. Take
      // destinations 5, 6 and 9 and one ghost that covers 5 and 6 with 5 as representative: this
      // loop counts 5, the next one counts 9, and 6 adds nothing, which gives 2.
      if (pGhost->IsRepresentative(outputs.GetAt(i)->GetDestinationFrameID())) ++nEntries;
    }
  }
  for (int i = 0; i < outputs.GetCount(); ++i) {
    if (m_pGhosts->FindGhostOf(outputs.GetAt(i)->GetDestinationFrameID()) < 0) ++nEntries;
  }
  return nEntries;
}

BOOL CNX_TieLineCapableFrame::HasMatrixType(int nMatrixType, BOOL bDetected) const {
  auto holds = [nMatrixType](const CNX_MatrixManager* pManager) {
    // A null manager ends the loop at once and null matrices are passed over, so both count as not
    // holding the type.
    for (int i = 0; pManager != nullptr && i < pManager->GetCount(); ++i) {
      const CNX_Matrix* pMatrix = pManager->GetMatrix(i);
      if (pMatrix != nullptr && pMatrix->GetMatrixType() == nMatrixType) return TRUE;
    }
    return FALSE;
  };
  // The detected matrices are looked at only when bDetected is set and the configured ones do not
  // hold the type.
  return holds(GetConfiguredMatrixManager()) || (bDetected && holds(GetDetectedMatrixManager()));
}

// The result depends on the order of the values as well as on the values themselves. Moving a feed
// call, or the order of entries in a list, changes the checksum for the same settings. The mode
// and the ghost frames are not fed, so a change in those alone leaves it as it was.
WORD CNX_TieLineCapableFrame::GetTieLineChecksum() const {
  CCrc16 crc;
  auto feed = [&crc](int n) { crc.UpdateDword(static_cast<std::uint32_t>(n)); };
  for (POSITION pos = m_pInformation->GetHeadPosition(); pos != nullptr;) {
    const CNX_AltrivonTieLineInformation* pInfo = m_pInformation->GetNext(pos);
    const CNX_TieLineInList* pInputs = pInfo->GetInList();
    for (int i = 0; i < pInputs->GetCount(); ++i) {
      const CNX_TieLineIN* p = pInputs->GetAt(i);
      feed(p->GetInputNumber());
      feed(p->GetSourceLevel());
      feed(p->GetThreadTimeout());
      feed(p->GetSourceFrameID());
      feed(p->GetSignalType());
    }
    const CNX_TieLineOutList* pOutputs = pInfo->GetOutList();
    for (int i = 0; i < pOutputs->GetCount(); ++i) {
      const CNX_TieLineOUT* p = pOutputs->GetAt(i);
      feed(p->GetDestinationFrameID());
      feed(p->GetDestinationLevel());
      feed(p->GetOutputNumber());
      feed(p->GetSignalType());
    }
  }
  for (int l = 0; l < m_pAccess->GetRemoteInputsListCount(); ++l) {
    const CNX_TieLineRemoteInputsList* pList = m_pAccess->GetRemoteInputsList(l);
    for (int e = 0; e < pList->GetCount(); ++e) {
      const CNX_TieLineRemoteInputs* pEntry = pList->GetAt(e);
      feed(pEntry->GetFrameID());
      feed(pEntry->GetLevel());
      for (int k = 0; k < pEntry->GetInputCount(); ++k) feed(pEntry->GetInputAt(k));
    }
  }
  // Fed once, after all lists, so a frame without tie lines still has its delay in the checksum.
  feed(m_nStartupDelay);
  return static_cast<WORD>(crc.GetValue());
}
