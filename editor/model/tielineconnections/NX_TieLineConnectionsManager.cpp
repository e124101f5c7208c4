/*
 * Keeps one table of the tie lines between frames and carries it from the devices into the table
 * and back. BuildConnections joins each input record with the output record of its source frame,
 * the editing methods change the table, and CommitConnections rewrites the frames and fills the
 * model that SaveToFile writes. So the order is build, edit, commit, save. m_sorted is a view of
 * borrowed pointers into the table and is cleared when connections are removed. Two temporary
 * frame indexes speed up lookups and are good only while the device list stays unchanged.
 */
#include "editor/model/tielineconnections/NX_TieLineConnectionsManager.h"

#include <algorithm>
#include <map>
#include <utility>

#include "editor/model/pollresults/NX_RemoteInputsAddress.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/logicaldb/NX_IDManager.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformation.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformationManager.h"
#include "editor/model/tielines/NX_GhostFramesList.h"
#include "editor/model/tielines/NX_TieLineCapableFrame.h"
#include "editor/model/tielines/NX_TieLineInList.h"
#include "editor/model/tielines/NX_TieLineOutList.h"
#include "editor/model/tielines/NX_TieLineSystemLookup.h"
#include "editor/model/tielines/NX_TieLinesRemoteInputsAccessManager.h"
#include "editor/model/tielines/TLM_TieLineConnectionsManager.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/tielineconnections/NX_TieLineProgress.h"
#include "editor/model/tielineconnections/NX_CombinerSystemFileLookup.h"
#include "platform/core/LocalPath.h"
#include "platform/core/Collections.h"

CNX_TieLineConnectionsManager::CNX_TieLineConnectionsManager()
    : m_pIDs(std::make_unique<CNX_IDManager>(kMaxConnections, kMaxConnections)),
      m_pModel(std::make_unique<TLM_TieLineConnectionsManager>()),
      m_pReach(std::make_unique<CNX_RemoteInputsAddress>()) {}

// Defined here, where the types held by the unique_ptr members are complete, as deleting them
// requires.
CNX_TieLineConnectionsManager::~CNX_TieLineConnectionsManager() = default;

// Connections and ID allocator are copied together, so the copied IDs count as taken here too.
// Device list, start-up entries, checksums and model are not copied. The view goes first because
// its pointers refer to connections that are about to be replaced.
CNX_TieLineConnectionsManager& CNX_TieLineConnectionsManager::operator=(const CNX_TieLineConnectionsManager& other) {
  if (this == &other) return *this;
  m_sorted.clear();
  m_connections = other.m_connections;
  *m_pIDs = *other.m_pIDs;
  return *this;
}

// Compares the tables alone: managers with different device lists or start-up delays can be equal.
BOOL CNX_TieLineConnectionsManager::operator==(const CNX_TieLineConnectionsManager& other) const {
  return m_connections.IsEqual(other.m_connections);
}

// ------------------------------------------------------------ device list

CNX_TieLineCapableFrame* CNX_TieLineConnectionsManager::FindTieLineFrame(int nFrameID) const {
  // With the cache on, the search covers router frames only. The cast gives null for a device
  // without tie-line support, so callers must test the result.
  if (m_bFrameCache) return dynamic_cast<CNX_TieLineCapableFrame*>(FindRouterFrame(nFrameID));
  return dynamic_cast<CNX_TieLineCapableFrame*>(FindFrameDevice(nFrameID));
}

CNX_RouterFrame* CNX_TieLineConnectionsManager::FindRouterFrame(int nFrameID) const {
  if (m_bFrameCache) {
    const auto it = m_frameCache.find(nFrameID);
    return it != m_frameCache.end() ? it->second : nullptr;
  }
  return dynamic_cast<CNX_RouterFrame*>(FindFrameDevice(nFrameID));
}

// Answers from the number index while it is on and from the device list otherwise. Both ways must
// find the same device, which is why IndexFrameNumbers repeats the rule of the list's own search.
CNX_DownloadableDevice* CNX_TieLineConnectionsManager::FindFrameDevice(int nFrameID) const {
  if (m_bFrameNumbers) {
    if (nFrameID < 0) return nullptr;
    const auto it = m_frameNumbers.find(nFrameID);
    return it != m_frameNumbers.end() ? it->second : nullptr;
  }
  if (m_pDevices == nullptr) return nullptr;
  return m_pDevices->FindDeviceByNumber(CNX_DeviceList::kFrames, nFrameID);
}

// Switched on around a run of lookups and off again afterwards, because the index holds plain
// device pointers that a change of the list could leave stale. Without a device list the flag
// stays off.
void CNX_TieLineConnectionsManager::IndexFrameNumbers(BOOL bOn) {
  m_frameNumbers.clear();
  m_bFrameNumbers = FALSE;
  if (!bOn || m_pDevices == nullptr) return;
  // What the device list's search by frame number finds, for every number:
  // the first device in list order that is a frame or a combiner system
  // and carries the number.
  for (POSITION pos = m_pDevices->GetHeadPosition(); pos != nullptr;) {
    CNX_DownloadableDevice* pDevice = m_pDevices->GetNextDevice(pos);
    if (!pDevice->IsOfKind(CNX_DeviceList::kFrames) && !pDevice->IsAltrivonCombinerSystem()) continue;
    const int nNumber = CNX_DeviceList::GetKindNumber(pDevice, CNX_DeviceList::kFrames);
    // emplace leaves an existing entry alone, so if two devices carry number 5, the first in list
    // order is found.
    if (nNumber >= 0) m_frameNumbers.emplace(nNumber, pDevice);
  }
  m_bFrameNumbers = TRUE;
}

// Works like IndexFrameNumbers, but holds router frames alone and serves both FindRouterFrame and
// FindTieLineFrame. A frame whose ID is changed while the cache is on would still be found under
// its old ID.
void CNX_TieLineConnectionsManager::CacheFrames(BOOL bOn) {
  m_frameCache.clear();
  m_bFrameCache = FALSE;
  if (!bOn || m_pDevices == nullptr) return;
  // The first router frame of each frame ID, as the device list finds it.
  ForEachDevice([this](CNX_DownloadableDevice* pDevice) {
    auto* pFrame = dynamic_cast<CNX_RouterFrame*>(pDevice);
    if (pFrame != nullptr && pDevice->IsRouterFrame() && pFrame->GetFrameID() >= 0) {
      m_frameCache.emplace(pFrame->GetFrameID(), pFrame);
    }
  });
  m_bFrameCache = TRUE;
}

const CNX_AltrivonCombinerSystem* CNX_TieLineConnectionsManager::FindCombinerSystem(int nSystemID) const {
  if (m_pDevices == nullptr) return nullptr;
  return dynamic_cast<const CNX_AltrivonCombinerSystem*>(
      m_pDevices->FindDeviceByTypeAndNumber(kCombinerSystemType, nSystemID));
}

void CNX_TieLineConnectionsManager::ForEachDevice(const std::function<void(CNX_DownloadableDevice*)>& fn) const {
  if (m_pDevices == nullptr) return;
  // Each device is answered with true, so fn has no way to end the walk: a return inside fn leaves
  // the current device only.
  m_pDevices->WalkDevices([&fn](CNX_DownloadableDevice* pDevice) {
    fn(pDevice);
    return true;
  });
}

void CNX_TieLineConnectionsManager::ForEachTieLineFrame(
    const std::function<void(CNX_TieLineCapableFrame*)>& fn) const {
  if (m_pDevices == nullptr) return;
  ForEachDevice([&fn](CNX_DownloadableDevice* pDevice) {
    if (auto* pFrame = dynamic_cast<CNX_TieLineCapableFrame*>(pDevice)) fn(pFrame);
  });
}

// Searches matrix by matrix and component by component, so the lowest matrix index wins. The two
// index outputs may be null and are written on a hit only; a caller that needs a known value after
// a miss must set it beforehand.
CNX_Component* CNX_TieLineConnectionsManager::FirstComponentOfLevel(const CNX_RouterFrame* pFrame, int nLevel,
                                                                    int* pMatrix, int* pComponent) {
  if (pFrame == nullptr) return nullptr;
  const CNX_MatrixManager* pMatrices = pFrame->GetMatrixManager();
  for (int m = 0; pMatrices != nullptr && m < pMatrices->GetCount(); ++m) {
    const CNX_Matrix* pMatrixAt = pMatrices->GetMatrix(m);
    for (int c = 0; pMatrixAt != nullptr && c < pMatrixAt->GetComponentCount(); ++c) {
      CNX_Component* pComp = pMatrixAt->GetComponent(c);
      if (pComp == nullptr || pComp->GetLevel() != nLevel) continue;
      if (pMatrix != nullptr) *pMatrix = m;
      if (pComponent != nullptr) *pComponent = c;
      return pComp;
    }
  }
  return nullptr;
}

// ------------------------------------------------------------ table

int CNX_TieLineConnectionsManager::AddConnection(CNX_TieLineConnectionInfo* pConnection) {
  // On success the table owns the connection; on -1 it still belongs to the caller. A full table
  // is noticed before an ID is allocated, so a refusal uses none up.
  if (pConnection == nullptr || m_connections.IsFull()) return -1;
  const int nID = m_pIDs->AllocateID(-1);
  if (nID < 0) return -1;
  pConnection->SetConnectionID(nID);
  m_connections.Add(pConnection);
  return nID;
}

void CNX_TieLineConnectionsManager::RemoveAll() {
  m_sorted.clear();
  m_connections.RemoveAll();
  m_pIDs->ReleaseAll();
}

// The last connection moves into the gap, so removing index 1 of four puts the former index 3
// there. Indexes taken earlier may then mean another connection, and a loop that removes must look
// at the same index again.
void CNX_TieLineConnectionsManager::RemoveConnectionAt(int nIndex) {
  const CNX_TieLineConnectionInfo* pConnection = GetConnection(nIndex);
  if (pConnection == nullptr) return;
  m_sorted.clear();
  // The ID is read while the connection is still in the table.
  m_pIDs->ReleaseID(pConnection->GetConnectionID());
  m_connections.RemoveAtMovingLast(nIndex);
}

void CNX_TieLineConnectionsManager::RemoveConnectionByID(int nConnectionID) {
  for (int i = 0; i < GetConnectionCount(); ++i) {
    if (GetConnection(i)->GetConnectionID() == nConnectionID) {
      RemoveConnectionAt(i);
      return;
    }
  }
}

CNX_TieLineConnectionInfo* CNX_TieLineConnectionsManager::FindConnectionByID(int nConnectionID) const {
  for (int i = 0; i < GetConnectionCount(); ++i) {
    if (GetConnection(i)->GetConnectionID() == nConnectionID) return GetConnection(i);
  }
  return nullptr;
}

BOOL CNX_TieLineConnectionsManager::ContainsConnection(const CNX_TieLineConnectionInfo& connection) const {
  for (int i = 0; i < GetConnectionCount(); ++i) {
    if (GetConnection(i)->HasSameEnds(connection)) return TRUE;
  }
  return FALSE;
}

// Returns a table index, not a connection ID. It holds until the next removal, which can move
// connections.
int CNX_TieLineConnectionsManager::FindConnectionByInput(int nDestinationFrameID, int nDestinationLevel,
                                                         int nInputNumber) const {
  for (int i = 0; i < GetConnectionCount(); ++i) {
    const CNX_TieLineConnectionInfo* p = GetConnection(i);
    if (p->GetDestinationFrameID() == nDestinationFrameID && p->GetDestinationLevel() == nDestinationLevel &&
        p->GetInputNumber() == nInputNumber) {
      return i;
    }
  }
  return -1;
}

int CNX_TieLineConnectionsManager::FindConnectionByOutput(int nSourceFrameID, int nSourceLevel,
                                                          int nOutputNumber) const {
  for (int i = 0; i < GetConnectionCount(); ++i) {
    const CNX_TieLineConnectionInfo* p = GetConnection(i);
    if (p->GetSourceFrameID() == nSourceFrameID && p->GetSourceLevel() == nSourceLevel &&
        p->GetOutputNumber() == nOutputNumber) {
      return i;
    }
  }
  return -1;
}

// The result borrows the connections from the table. Each one found is also marked as handled,
// which PruneFrameRemoteInputs reads later; marks from earlier calls are not cleared here.
void CNX_TieLineConnectionsManager::CollectFrameConnections(int nFrameID,
                                                            std::vector<CNX_TieLineConnectionInfo*>& connections) {
  connections.clear();
  for (int i = 0; i < GetConnectionCount(); ++i) {
    CNX_TieLineConnectionInfo* p = GetConnection(i);
    if (p->GetDestinationFrameID() == nFrameID || p->GetSourceFrameID() == nFrameID) {
      connections.push_back(p);
      p->SetHandled(1);
    }
  }
}

// ------------------------------------------------------------ build

int CNX_TieLineConnectionsManager::BuildConnections(CNX_DeviceList* pDevices, BOOL bWithFrameTieLines) {
  // A null list leaves everything as it was. Otherwise the old table goes and m_pDevices is set
  // before TakeFrameChecksums, which walks that list. The checksums are taken now so that commit
  // can be compared with the state the frames had at the start.
  if (pDevices == nullptr) return 0;
  RemoveAll();
  m_pDevices = pDevices;
  TakeFrameChecksums();
  m_startup.clear();
  // The table stays empty but counts as built, so a commit is allowed and then clears the frames.
  if (!bWithFrameTieLines) {
    m_bBuilt = TRUE;
    return 0;
  }
  // Every input looks its source frame up: answer from one index of the
  // list, which nothing edits while the connections are built.
  IndexFrameNumbers(TRUE);
  ForEachTieLineFrame([this](CNX_TieLineCapableFrame* pFrame) {
    // Entered as not in use. RefreshStartupList later drops the entries whose frames have no
    // connection.
    if (pFrame->HasTieLines()) SetStartupEntry(pFrame->GetFrameID(), pFrame->GetStartupDelay(), 0);
    const CNX_TieLinesRemoteInputsAccessManager* pAccess = pFrame->GetRemoteInputsAccessManager();
    const CNX_AltrivonTieLineInformationManager* pInfos = pFrame->GetTieLineInformationManager();
    for (POSITION pos = pInfos->GetHeadPosition(); pos != nullptr;) {
      const CNX_AltrivonTieLineInformation* pInfo = pInfos->GetNext(pos);
      const CNX_TieLineInList* pInputs = pInfo->GetInList();
      for (int j = 0; j < pInputs->GetCount(); ++j) {
        // Ends the work for this frame only. Later frames still get their start-up entry, and
        // their first input stops here again.
        if (m_connections.IsFull()) return;
        const CNX_TieLineIN* pInput = pInputs->GetAt(j);
        auto pConnection = std::make_unique<CNX_TieLineConnectionInfo>(pInput->GetConnectionNumber());
        pConnection->SetInputRecord(*pInput);
        if (pAccess->GetRemoteInputsListCount() > 0) {
          pConnection->SetRemoteInputsList(pAccess->FindRemoteInputsList(pInput->GetRemoteInputsID()));
        }
        CNX_TieLineCapableFrame* pSource = FindTieLineFrame(pInput->GetSourceFrameID());
        if (pSource != nullptr) {
          const CNX_TieLineOutList* pOutputs = pSource->GetTieLineOutList(pInput->GetSourceLevel());
          // Looks for the output that names this frame as destination and has the connection
          // number of the input. For an input of frame 2 with source frame 1, level 1 and
          // connection number 3, that is the output in frame 1's list of level 1 with destination
          // 2 and number 3. The first match wins; without one the connection keeps the output
          // record it was made with.
          for (int o = 0; pOutputs != nullptr && o < pOutputs->GetCount(); ++o) {
            const CNX_TieLineOUT* pOutput = pOutputs->GetAt(o);
            if (pOutput->GetDestinationFrameID() == pFrame->GetFrameID() &&
                pOutput->GetConnectionNumber() == pInput->GetConnectionNumber()) {
              pConnection->SetOutputRecord(*pOutput);
              break;
            }
          }
          // A connection gets a system ID when both ends are in the same system. Two frames
          // outside any system compare equal too, and then the ID set is -1.
          if (pSource->GetCombinerSystemID() == pFrame->GetCombinerSystemID()) {
            pConnection->SetCombinerSystemID(pFrame->GetCombinerSystemID());
          }
        }
        // Done after the records are set, because the connector search reads levels and port
        // numbers from the connection.
        FillInputConnectors(*pConnection, pFrame);
        if (pSource != nullptr) FillOutputConnectors(*pConnection, pSource);
        // Ownership passes on success; a refused connection is deleted at the end of the loop
        // body.
        if (AddConnection(pConnection.get()) >= 0) pConnection.release();
      }
    }
  });
  IndexFrameNumbers(FALSE);
  m_bBuilt = TRUE;
  return GetConnectionCount();
}

// ------------------------------------------------------------ commit

int CNX_TieLineConnectionsManager::CommitConnections() {
  // Nothing is touched before a build, since committing an empty table would wipe the tie lines
  // the frames hold.
  if (!m_bBuilt || m_pDevices == nullptr) return kCommitNotBuilt;
  if (m_pOwner != nullptr) m_pOwner->OnTieLineProgress(0, 0);
  // The model is only ever added to: every owner commits a manager once,
  // and the connections file is written from what the commits added.

  const BOOL bEmpty = GetConnectionCount() == 0;
  // All frames are cleared before any is written. Writing one destination frame also adds outputs
  // to its source frames, so clearing frame by frame would lose outputs that were already written.
  ForEachTieLineFrame([bEmpty](CNX_TieLineCapableFrame* pFrame) {
    pFrame->ClearTieLineInformation();
    if (pFrame->IsAltrivonFrame()) pFrame->GetGhostFramesList()->RemoveAll();
    // With connections left, WriteFrameInputs replaces the remote input lists one by one. With
    // none, nothing would replace them, so all lists and properties are removed here.
    if (bEmpty) {
      CNX_TieLinesRemoteInputsAccessManager* pAccess = pFrame->GetRemoteInputsAccessManager();
      pAccess->RemoveAllRemoteInputsLists();
      pAccess->RemoveAllAccessLists();
      pAccess->RemoveAllProperties();
    }
    // Frames of a combiner system keep their mode. The others start from 0 and are set to 1 again
    // when an input or output is written for them.
    if (pFrame->GetCombinerSystemID() == -1) pFrame->SetTieLineMode(0);
    pFrame->SetStartupDelay(-1);
  });

  if (!bEmpty) {
    ForEachTieLineFrame([this](CNX_TieLineCapableFrame* pFrame) {
      // The view holds every connection the table can: it never fills.
      if (CollectIncoming(pFrame->GetFrameID()) > 0) {
        // Inputs go first: they set the mode of this frame, which the model entries record, and
        // the outputs then go to the source frames. Both read the sorted view that was just
        // collected for this frame.
        WriteFrameInputs(pFrame);
        WriteFrameOutputs(pFrame);
      }
    });
    ClearSorted();
    ForEachDevice([this](CNX_DownloadableDevice* pDevice) {
      if (auto* pFrame = dynamic_cast<CNX_TieLineCapableFrame*>(pDevice)) {
        // Frames without a start-up entry get -1, the value they were reset to above.
        pFrame->SetStartupDelay(GetStartupDelay(pFrame->GetFrameID()));
      } else if (const auto* pSystem = dynamic_cast<const CNX_AltrivonCombinerSystem*>(pDevice)) {
        AddSystemToModel(*pSystem);
      }
    });
  }
  // Taken after the last write, so each entry then holds the checksum from before and after the
  // commit.
  UpdateFrameChecksums();
  return kCommitOk;
}

// Fills the view with the connections that end at the frame and numbers them. The return is their
// count, or -1 with an empty view if one did not fit. The previous view is lost, so the caller
// must finish with one frame before it collects the next.
int CNX_TieLineConnectionsManager::CollectIncoming(int nFrameID) {
  ClearSorted();
  for (int i = 0; i < GetConnectionCount(); ++i) {
    CNX_TieLineConnectionInfo* p = GetConnection(i);
    if (p->GetDestinationFrameID() != nFrameID) continue;
    if (!InsertSorted(p)) {
      ClearSorted();
      return -1;
    }
  }
  NumberSorted();
  return GetSortedCount();
}

BOOL CNX_TieLineConnectionsManager::InsertSorted(CNX_TieLineConnectionInfo* pConnection) {
  if (pConnection == nullptr || GetSortedCount() >= kMaxSorted) return FALSE;
  // The connection goes in front of the first greater one. Equal connections therefore keep the
  // order in which the table holds them.
  auto at = std::find_if(m_sorted.begin(), m_sorted.end(),
                         [pConnection](const CNX_TieLineConnectionInfo* p) { return *pConnection < *p; });
  m_sorted.insert(at, pConnection);
  return TRUE;
}

// Counts within a bundle, that is, connections with the same source frame and level and the same
// destination frame and level. Three lines from frame 1 to frame 2 get 0, 1 and 2, and a following
// line from frame 3 starts at 0 again. Only neighbours are compared, so the view must be sorted
// first or a split bundle would get repeated numbers.
void CNX_TieLineConnectionsManager::NumberSorted() {
  int nCounter = 0;
  const CNX_TieLineConnectionInfo* pPrevious = nullptr;
  for (CNX_TieLineConnectionInfo* p : m_sorted) {
    if (pPrevious == nullptr || p->GetSourceFrameID() != pPrevious->GetSourceFrameID() ||
        p->GetSourceLevel() != pPrevious->GetSourceLevel() ||
        p->GetDestinationFrameID() != pPrevious->GetDestinationFrameID() ||
        p->GetDestinationLevel() != pPrevious->GetDestinationLevel()) {
      nCounter = 0;
    }
    p->SetIndex(nCounter++);
    pPrevious = p;
  }
}

CNX_TieLineConnectionInfo* CNX_TieLineConnectionsManager::GetSorted(int nIndex) const {
  return nIndex >= 0 && nIndex < GetSortedCount() ? m_sorted[static_cast<std::size_t>(nIndex)] : nullptr;
}

// Points into the connection itself: a write through it changes the table, and the pointer is good
// only as long as the connection is. An index outside the view gives null.
CNX_TieLineIN* CNX_TieLineConnectionsManager::GetSortedInput(int nIndex) const {
  CNX_TieLineConnectionInfo* p = GetSorted(nIndex);
  return p != nullptr ? &p->GetInputRecord() : nullptr;
}

CNX_TieLineOUT* CNX_TieLineConnectionsManager::GetSortedOutput(int nIndex) const {
  CNX_TieLineConnectionInfo* p = GetSorted(nIndex);
  return p != nullptr ? &p->GetOutputRecord() : nullptr;
}

namespace {

// The frame's information of the level, made and appended when missing.
CNX_AltrivonTieLineInformation* LevelInformation(CNX_TieLineCapableFrame* pFrame, int nLevel) {
  // The new information is handed to the frame before it is returned, so callers get a borrowed
  // pointer either way.
  CNX_AltrivonTieLineInformation* pInfo = pFrame->GetTieLineInformationManager()->FindByLevel(nLevel);
  if (pInfo == nullptr) {
    pInfo = new CNX_AltrivonTieLineInformation;
    pInfo->SetLevel(nLevel);
    pFrame->AddTieLineInformation(pInfo);
  }
  return pInfo;
}

}  // namespace

void CNX_TieLineConnectionsManager::WriteFrameInputs(CNX_TieLineCapableFrame* pFrame) {
  // Set before the loop, because AddConnectionToModel registers the frame in the model with the
  // mode it has at that moment.
  if (!m_sorted.empty() && pFrame->GetCombinerSystemID() == -1) pFrame->SetTieLineMode(1);
  CNX_TieLinesRemoteInputsAccessManager* pAccess = pFrame->GetRemoteInputsAccessManager();
  for (const CNX_TieLineConnectionInfo* p : m_sorted) {
    // The frame gets copies, so the table stays complete and independent of the device. A copy
    // that is refused is deleted by its unique_ptr; the same holds for the list below.
    auto pInput = std::make_unique<CNX_TieLineIN>(p->GetInputRecord());
    if (LevelInformation(pFrame, p->GetDestinationLevel())->AddInput(pInput.get()) >= 0) pInput.release();
    auto pList = std::make_unique<CNX_TieLineRemoteInputsList>(p->GetRemoteInputsList());
    if (pAccess->ReplaceRemoteInputsList(pList.get())) pList.release();
    AddConnectionToModel(*p);
  }
}

// Writes the other end of the connections in the view: each output goes to its source frame, not
// to pFrame. A source frame that is not found is passed over.
void CNX_TieLineConnectionsManager::WriteFrameOutputs(CNX_TieLineCapableFrame* pFrame) {
  int nPreviousSource = -1;
  for (const CNX_TieLineConnectionInfo* p : m_sorted) {
    const int nSourceID = p->GetSourceFrameID();
    CNX_TieLineCapableFrame* pSource = FindTieLineFrame(nSourceID);
    if (pSource != nullptr) {
      auto pOutput = std::make_unique<CNX_TieLineOUT>(p->GetOutputRecord());
      if (LevelInformation(pSource, p->GetSourceLevel())->AddOutput(pOutput.get()) >= 0) pOutput.release();
      if (pSource->GetCombinerSystemID() == -1) pSource->SetTieLineMode(1);
      // A source is announced once per run of lines with the same source ID, and only when the
      // destination frame is in mode 2. Sources 1, 1, 3 give one ghost entry in frame 1 and one in
      // frame 3. The first input passed is -1 if the frame has no component of that level.
      if (nSourceID != nPreviousSource && pFrame->GetTieLineMode() == 2) {
        pSource->GetGhostFramesList()->Add(pFrame->GetCombinerSystemID(), pFrame->GetFrameID(),
                                           GetFirstInputOfLevel(pFrame, p->GetDestinationLevel()));
      }
    }
    // Updated for sources that were not found as well, so the comparison is with the line directly
    // before.
    nPreviousSource = nSourceID;
  }
}

// The model gets its own flat copy of the connection. Its connection number is the index from
// NumberSorted, so the view must have been numbered before.
void CNX_TieLineConnectionsManager::AddConnectionToModel(const CNX_TieLineConnectionInfo& connection) {
  auto pModel = std::make_unique<TLM_TieLineConnection>();
  pModel->SetConnectionNumber(connection.GetIndex());
  pModel->SetCombinerSystemID(connection.GetCombinerSystemID());
  pModel->SetSourceFrameID(connection.GetSourceFrameID());
  pModel->SetSourceLevel(connection.GetSourceLevel());
  pModel->SetOutputNumber(connection.GetOutputNumber());
  pModel->SetOutputSignalType(connection.GetOutputSignalType());
  pModel->SetDestinationFrameID(connection.GetDestinationFrameID());
  pModel->SetDestinationLevel(connection.GetDestinationLevel());
  pModel->SetInputNumber(connection.GetInputNumber());
  pModel->SetInputSignalType(connection.GetInputSignalType());
  pModel->SetThreadTimeout(connection.GetThreadTimeout());
  const CNX_TieLineRemoteInputsList& list = connection.GetRemoteInputsList();
  // The nested entries are flattened: an entry with three inputs becomes three AddInput calls with
  // the same frame and level.
  for (int e = 0; e < list.GetCount(); ++e) {
    const CNX_TieLineRemoteInputs* pEntry = list.GetAt(e);
    for (int k = 0; k < pEntry->GetInputCount(); ++k) {
      pModel->GetRemoteInputs().AddInput(pEntry->GetFrameID(), pEntry->GetLevel(), pEntry->GetInputAt(k));
    }
  }
  pModel->GetConnectors() = connection.GetPhysicalConnectors();
  if (m_pModel->AddConnection(pModel.get()) >= 0) pModel.release();

  // Each frame is registered with the role it has at this moment: a frame
  // met first as the source of a frame earlier in the list has not had its
  // outputs written yet and is still "Regular".
  for (int nFrameID : {connection.GetSourceFrameID(), connection.GetDestinationFrameID()}) {
    CNX_TieLineCapableFrame* pFrame = FindTieLineFrame(nFrameID);
    if (pFrame == nullptr) continue;
    CString strName;
    pFrame->GetFrameName(strName);
    m_pModel->AddFrameInfo(nFrameID, pFrame->GetCombinerSystemID(), pFrame->GetTieLineMode(), strName);
  }
}

void CNX_TieLineConnectionsManager::AddSystemToModel(const CNX_AltrivonCombinerSystem& system) {
  auto pModel = std::make_unique<TLM_CombinerSystem>();
  pModel->SetSystemID(system.GetSystemID());
  pModel->SetLevel(system.GetCombLevel());
  pModel->SetNumSources(system.GetCombNumSources());
  pModel->SetNumDests(system.GetCombNumDests());
  pModel->SetFirstSource(system.GetCombFirstSource());
  pModel->SetFirstDest(system.GetCombFirstDest());
  pModel->SetFrameType(system.GetCombFrameType());
  pModel->SetSignalType(system.GetCombSignalType());
  pModel->SetMinCost(system.GetMinCost());
  pModel->SetHasDualOutput(system.GetCombHasDualOutput());
  pModel->SetHasOutputMon(system.GetCombHasOutputMon());
  pModel->SetStartingSourceOffset(system.GetCombStartingSourceOffset());
  pModel->SetStartingDestOffset(system.GetCombStartingDestOffset());
  pModel->SetName(system.GetStoredName());
  // Fill supplies the frame IDs, so the model gets the same members, with the same kMaxFrames
  // limit, as the thread files.
  CNX_TieLineFileSystem fields;
  CNX_CombinerSystemFileLookup::Fill(system, fields);
  for (int nFrameID : fields.primaryFrames) pModel->AddPrimaryFrame(nFrameID);
  for (int nFrameID : fields.combinerFrames) pModel->AddCombinerFrame(nFrameID);
  // The pointer is given up unconditionally; nothing here deletes the system afterwards.
  m_pModel->AddCombinerSystem(pModel.release());
}

// ------------------------------------------------------------ checksums

void CNX_TieLineConnectionsManager::TakeFrameChecksums() {
  // Entries are numbered by position, starting at 0. m_pDevices has to be set already, otherwise
  // the walk visits nothing and the list stays empty.
  m_checksums.clear();
  ForEachTieLineFrame([this](CNX_TieLineCapableFrame* pFrame) {
    auto pEntry = std::make_unique<CNX_TieLineFrameCRC>(pFrame->GetFrameID(), pFrame->GetTieLineChecksum());
    pEntry->SetID(static_cast<int>(m_checksums.size()));
    m_checksums.push_back(std::move(pEntry));
  });
}

// Adds the second checksum to the entries made by TakeFrameChecksums. A frame without an entry is
// ignored, and of several entries with one frame ID the first is updated.
void CNX_TieLineConnectionsManager::UpdateFrameChecksums() {
  ForEachTieLineFrame([this](CNX_TieLineCapableFrame* pFrame) {
    for (auto& pEntry : m_checksums) {
      if (pEntry->GetFrameID() == pFrame->GetFrameID()) {
        pEntry->SetCommitChecksum(pFrame->GetTieLineChecksum());
        break;
      }
    }
  });
}

void CNX_TieLineConnectionsManager::GetChangedFrames(CByteArray& frames) const {
  frames.RemoveAll();
  for (const auto& pEntry : m_checksums) {
    // The array holds bytes, so only the low eight bits of the frame ID are kept.
    if (pEntry->HasChanged()) frames.Add(static_cast<BYTE>(pEntry->GetFrameID() & 0xFF));
  }
}

// ------------------------------------------------------------ save

int CNX_TieLineConnectionsManager::SaveToFile(LPCTSTR lpszPath) {
  // The owner is told before the path is known, so it gets this call even if nothing is written.
  if (m_pOwner != nullptr) m_pOwner->OnTieLineSaving();
  // A null path must not reach the std::string constructor, so it becomes an empty one. An empty
  // path falls back to the database path, and if that is empty too the result is 0.
  std::string path = lpszPath != nullptr ? std::string(lpszPath) : std::string();
  if (path.empty()) path = GetEditorContext().GetDatabasePath().GetString();
  if (path.empty()) return 0;
  // An existing tie-line file keeps its name ("DEMO.MLN" from a Windows
  // copy), never another database's of the folder.
  return m_pModel->WriteToFile(CompanionFile(path.c_str(), ".mln"));
}

// Uses the modes as CommitConnections left them. Frames in mode 1 get their file alone; frames in
// mode 2 or 3 get it while the walk is at their combiner system, because their file needs the
// values of that system. A mode 2 frame whose system is not in the list gets no file.
void CNX_TieLineConnectionsManager::WriteThreadFiles() {
  if (m_pDevices == nullptr) return;
  ForEachDevice([this](CNX_DownloadableDevice* pDevice) {
    if (auto* pFrame = dynamic_cast<CNX_TieLineCapableFrame*>(pDevice)) {
      if (pFrame->GetTieLineMode() == 1) WriteThreadFile(pFrame, nullptr);
    } else if (const auto* pSystem = dynamic_cast<const CNX_AltrivonCombinerSystem*>(pDevice)) {
      ForEachTieLineFrame([this, pSystem](CNX_TieLineCapableFrame* pMember) {
        const int nMode = pMember->GetTieLineMode();
        if (pMember->GetDeviceType() == kAltrivonFrameType &&
            pMember->GetCombinerSystemID() == pSystem->GetSystemID() && (nMode == 2 || nMode == 3)) {
          WriteThreadFile(pMember, pSystem);
        }
      });
    }
  });
}

void CNX_TieLineConnectionsManager::WriteThreadFile(CNX_TieLineCapableFrame* pFrame,
                                                    const CNX_AltrivonCombinerSystem* pSystem) {
  if (pFrame == nullptr) return;
  CString strPath;
  if (pSystem == nullptr) {
    pFrame->WriteThreadTieLineFile(strPath, nullptr);
    return;
  }
  // The system values are copied into a local record that lives just for this call.
  CNX_TieLineFileSystem fields;
  CNX_CombinerSystemFileLookup::Fill(*pSystem, fields);
  pFrame->WriteThreadTieLineFile(strPath, &fields);
}

// ------------------------------------------------------------ editing

void CNX_TieLineConnectionsManager::FillInputConnectors(CNX_TieLineConnectionInfo& connection,
                                                        const CNX_RouterFrame* pDestination) const {
  // The input connectors are rebuilt from nothing, so a null frame leaves the connection without
  // any. All components of the level are asked, not just the first, since one input may have
  // connectors in several of them.
  TLM_PhysicalConnectors& connectors = connection.GetPhysicalConnectors();
  connectors.RemoveAllInputConnectors();
  const CNX_MatrixManager* pMatrices = pDestination != nullptr ? pDestination->GetMatrixManager() : nullptr;
  for (int m = 0; pMatrices != nullptr && m < pMatrices->GetCount(); ++m) {
    const CNX_Matrix* pMatrix = pMatrices->GetMatrix(m);
    for (int c = 0; pMatrix != nullptr && c < pMatrix->GetComponentCount(); ++c) {
      const CNX_Component* pComp = pMatrix->GetComponent(c);
      if (pComp == nullptr || pComp->GetLevel() != connection.GetDestinationLevel()) continue;
      // -1 means that this component has no connector for the input.
      const int nConnector = pComp->MapInput(connection.GetInputNumber());
      if (nConnector != -1) connectors.AddInputConnector(nConnector);
    }
  }
}

// The mirror of FillInputConnectors, with the source level and the output number. The input
// connectors stay as they are, so one end can be refreshed without the other.
void CNX_TieLineConnectionsManager::FillOutputConnectors(CNX_TieLineConnectionInfo& connection,
                                                         const CNX_RouterFrame* pSource) const {
  TLM_PhysicalConnectors& connectors = connection.GetPhysicalConnectors();
  connectors.RemoveAllOutputConnectors();
  const CNX_MatrixManager* pMatrices = pSource != nullptr ? pSource->GetMatrixManager() : nullptr;
  for (int m = 0; pMatrices != nullptr && m < pMatrices->GetCount(); ++m) {
    const CNX_Matrix* pMatrix = pMatrices->GetMatrix(m);
    for (int c = 0; pMatrix != nullptr && c < pMatrix->GetComponentCount(); ++c) {
      const CNX_Component* pComp = pMatrix->GetComponent(c);
      if (pComp == nullptr || pComp->GetLevel() != connection.GetSourceLevel()) continue;
      const int nConnector = pComp->MapOutput(connection.GetOutputNumber());
      if (nConnector != -1) connectors.AddOutputConnector(nConnector);
    }
  }
}

// Sets the port state at both ends, on the first component of the level. The end on the skipped
// frame is left alone, which helps when the caller handles that frame itself; -1 skips no real
// frame. Ends whose frame or component is not found are passed over.
void CNX_TieLineConnectionsManager::SetConnectionPortStates(const CNX_TieLineConnectionInfo& connection, int nState,
                                                            int nSkippedFrameID) const {
  if (connection.GetDestinationFrameID() != nSkippedFrameID) {
    CNX_Component* pComp =
        FirstComponentOfLevel(FindRouterFrame(connection.GetDestinationFrameID()), connection.GetDestinationLevel());
    if (pComp != nullptr) pComp->SetInputPortState(connection.GetInputNumber(), nState);
  }
  if (connection.GetSourceFrameID() != nSkippedFrameID) {
    CNX_Component* pComp =
        FirstComponentOfLevel(FindRouterFrame(connection.GetSourceFrameID()), connection.GetSourceLevel());
    if (pComp != nullptr) pComp->SetOutputPortState(connection.GetOutputNumber(), nState);
  }
}

int CNX_TieLineConnectionsManager::GetFirstInputOfLevel(const CNX_RouterFrame* pFrame, int nLevel) {
  const CNX_Component* pComp = FirstComponentOfLevel(pFrame, nLevel);
  return pComp != nullptr ? pComp->GetFirstInput() : -1;
}

// Undoes what the connection holds outside the table: the remote input list in the given frame and
// the two port states. The connection itself stays, so callers remove it afterwards; after the
// removal the index could no longer lead to it.
void CNX_TieLineConnectionsManager::ReleaseConnection(int nIndex, int nFrameID) {
  const CNX_TieLineConnectionInfo* pConnection = GetConnection(nIndex);
  if (pConnection == nullptr) return;
  if (CNX_TieLineCapableFrame* pFrame = FindTieLineFrame(nFrameID)) {
    pFrame->GetRemoteInputsAccessManager()->RemoveRemoteInputsListByID(pConnection->GetRemoteInputsID());
  }
  SetConnectionPortStates(*pConnection, 0, -1);
}

// Removes the connections whose removal mark is not 0. The ports of the skipped frame keep their
// state.
int CNX_TieLineConnectionsManager::RemoveMarkedConnections(int nSkippedFrameID) {
  int nRemoved = 0;
  for (int i = 0; i < GetConnectionCount();) {
    const CNX_TieLineConnectionInfo* p = GetConnection(i);
    if (p->GetRemovalMark() == 0) {
      ++i;
      continue;
    }
    if (CNX_TieLineCapableFrame* pFrame = FindTieLineFrame(p->GetDestinationFrameID())) {
      pFrame->GetRemoteInputsAccessManager()->RemoveRemoteInputsListByID(p->GetRemoteInputsID());
    }
    SetConnectionPortStates(*p, 0, nSkippedFrameID);
    // No step forward after this: the former last connection is now at i and has not been looked
    // at yet.
    RemoveConnectionAt(i);
    ++nRemoved;
  }
  return nRemoved;
}

// Connections that start or end at the frame are released and removed. The others stay, but their
// remote input lists lose the frame, so no list still refers to it.
int CNX_TieLineConnectionsManager::RemoveFrameConnections(int nFrameID) {
  int nRemoved = 0;
  for (int i = 0; i < GetConnectionCount();) {
    CNX_TieLineConnectionInfo* p = GetConnection(i);
    if (p->GetSourceFrameID() == nFrameID || p->GetDestinationFrameID() == nFrameID) {
      ReleaseConnection(i, p->GetDestinationFrameID());
      RemoveConnectionAt(i);
      ++nRemoved;
      continue;
    }
    p->GetRemoteInputsList().RemoveFrame(nFrameID);
    ++i;
  }
  return nRemoved;
}

// Only connections with system ID -1 are candidates for removal; those that carry a system ID stay
// in the table. An unknown system changes nothing and gives 0.
int CNX_TieLineConnectionsManager::RemoveSystemConnections(int nSystemID) {
  const CNX_AltrivonCombinerSystem* pSystem = FindCombinerSystem(nSystemID);
  if (pSystem == nullptr) return 0;
  CNX_TieLineFileSystem fields;
  CNX_CombinerSystemFileLookup::Fill(*pSystem, fields);
  // Applied to each connection that stays, so that its remote inputs no longer name primary frames
  // of the system.
  auto dropPrimaries = [&fields](CNX_TieLineConnectionInfo* p) {
    for (int nFrameID : fields.primaryFrames) p->GetRemoteInputsList().RemoveFrame(nFrameID);
  };
  int nRemoved = 0;
  for (int i = 0; i < GetConnectionCount();) {
    CNX_TieLineConnectionInfo* p = GetConnection(i);
    if (p->GetCombinerSystemID() == -1) {
      const BOOL bSourceMember = pSystem->IsMemberFrame(p->GetSourceFrameID());
      if (bSourceMember) ReleaseConnection(i, p->GetDestinationFrameID());
      if (bSourceMember || pSystem->IsMemberFrame(p->GetDestinationFrameID())) {
        RemoveConnectionAt(i);
        ++nRemoved;
        continue;
      }
    }
    dropPrimaries(p);
    ++i;
  }
  return nRemoved;
}

// Renames the frame in the table first and on the device last. The count covers connections whose
// source or destination changed; entries in remote input lists are renamed too but not counted.
int CNX_TieLineConnectionsManager::ChangeFrameID(int nOldID, int nNewID) {
  int nChanged = 0;
  for (int i = 0; i < GetConnectionCount(); ++i) {
    CNX_TieLineConnectionInfo* p = GetConnection(i);
    if (p->GetSourceFrameID() == nOldID) {
      p->SetSourceFrameID(nNewID);
      ++nChanged;
    } else if (p->GetDestinationFrameID() == nOldID) {
      p->SetDestinationFrameID(nNewID);
      ++nChanged;
    }
    CNX_TieLineRemoteInputsList& list = p->GetRemoteInputsList();
    for (int e = 0; e < list.GetCount(); ++e) {
      if (list.GetAt(e)->GetFrameID() == nOldID) list.GetAt(e)->SetFrameID(nNewID);
    }
  }
  // The device still has the old ID here, so it is looked up by that one. With no connection
  // changed the device keeps its ID.
  if (nChanged > 0) {
    if (CNX_RouterFrame* pFrame = FindRouterFrame(nOldID)) pFrame->SetFrameID(nNewID);
  }
  return nChanged;
}

// Needs the handled marks, as CollectFrameConnections sets them. It gathers the source levels of
// the marked connections and then lets all connections, marked or not, keep entries of the frame
// on those levels only.
void CNX_TieLineConnectionsManager::PruneFrameRemoteInputs(int nFrameID) {
  CWordArray levels;
  for (int i = 0; i < GetConnectionCount(); ++i) {
    const CNX_TieLineConnectionInfo* p = GetConnection(i);
    if (p->GetHandled() == 0) continue;
    const WORD wLevel = static_cast<WORD>(p->GetSourceLevel());
    BOOL bHeld = FALSE;
    // Keeps the levels distinct: source levels 1, 2, 1 give the array 1, 2.
    for (INT_PTR k = 0; k < levels.GetSize(); ++k) bHeld = bHeld || levels[k] == wLevel;
    if (!bHeld) levels.Add(wLevel);
  }
  for (int i = 0; i < GetConnectionCount(); ++i) GetConnection(i)->GetRemoteInputsList().RemoveFrameLevelsNotIn(nFrameID, levels);
}

// ------------------------------------------------------------ reach

void CNX_TieLineConnectionsManager::RebuildRemoteInputs() {
  // Held through the whole rebuild, since frames are looked up for each entry of each reach. It is
  // dropped at the end because it holds plain pointers.
  CacheFrames(TRUE);
  const int nCount = GetConnectionCount();
  // Every reach asks which connections arrive at a frame: answer from one
  // index instead of scanning the list per entry. Nothing edits the list
  // during the rebuild.
  m_arriving.clear();
  for (int c = 0; c < nCount; ++c) m_arriving[GetConnection(c)->GetDestinationFrameID()].push_back(c);
  std::map<std::pair<int, const CNX_Component*>, std::unique_ptr<CNX_TieLineRemoteInputs>> openInputs;
  // A reach depends only on the frame and level where the tie line leaves
  // (and on the connections and frames, which the rebuild does not change):
  // the tie lines of one bundle share it.
  struct KnownReach {
    CNX_RemoteInputsAddress reach;
    std::vector<std::uint64_t> keys;
  };
  std::map<std::pair<int, int>, KnownReach> knownReaches;
  for (int i = 0; i < nCount; ++i) {
    CNX_TieLineConnectionInfo* p = GetConnection(i);
    if (m_pOwner != nullptr) m_pOwner->OnTieLineProgress(i + 1, nCount);
    // try_emplace both looks up and reserves the place. Ten lines from frame 1, level 1 compute
    // the reach once and take the stored one nine times.
    const auto [known, bNew] = knownReaches.try_emplace({p->GetSourceFrameID(), p->GetSourceLevel()});
    if (bNew) {
      ComputeReach(*p);
      known->second.reach = *m_pReach;
      // The keys are stored with the reach because ReachHolds answers from the keys alone; a
      // restored table with the keys of another reach would make the clean-up drop the wrong
      // entries.
      known->second.keys = m_reachKeys;
    } else {
      *m_pReach = known->second.reach;
      m_reachKeys = known->second.keys;
    }
    CNX_TieLineRemoteInputsList& list = p->GetRemoteInputsList();
    // An entry the clean-up below would delete again is not copied in; it
    // still takes its slot, so that a list that fills up keeps the same
    // entries as when it was added.
    auto goesAway = [&](int nFrameID, int nLevel) {
      // An entry stays if the reach holds it and its level equals both the source and the
      // destination level. A line from level 1 to level 2 therefore keeps no entries at all.
      return !ReachHolds(nFrameID, nLevel) || nLevel != p->GetSourceLevel() || nLevel != p->GetDestinationLevel();
    };
    std::vector<std::pair<int, int>> phantoms;
    for (int r = 0; r < m_pReach->GetCount(); ++r) {
      const CNX_RemoteInputsAddress::Entry entry = m_pReach->GetEntry(r);
      // Entries can remain unvisited when the reach table filled up before they were followed.
      // They are left out here.
      if (entry.nVisited == 0) continue;
      const CNX_RouterFrame* pFrame = FindRouterFrame(entry.nFrameID);
      const CNX_Matrix* pMatrix = pFrame != nullptr ? pFrame->GetMatrixManager()->GetMatrix(entry.nMatrixIndex) : nullptr;
      const CNX_Component* pComp = pMatrix != nullptr ? pMatrix->GetComponent(entry.nComponentIndex) : nullptr;
      if (pComp == nullptr) continue;
      // An entry the list already has is kept and trimmed in place, not replaced by a newly filled
      // one.
      if (CNX_TieLineRemoteInputs* pEntry = list.FindEntry(entry.nFrameID, entry.nLevel)) {
        pEntry->RemoveClosedInputs(entry.nFrameID, pComp);
      } else if (std::find(phantoms.begin(), phantoms.end(), std::make_pair(entry.nFrameID, entry.nLevel)) !=
                 phantoms.end()) {
        continue;
      } else {
        // Many tie lines reach the same frames: each frame and component is
        // filled once per rebuild and copied after that.
        std::unique_ptr<CNX_TieLineRemoteInputs>& filled = openInputs[{entry.nFrameID, pComp}];
        if (!filled) {
          filled = std::make_unique<CNX_TieLineRemoteInputs>();
          filled->FillFromComponent(entry.nFrameID, pComp);
        }
        // A full list refuses the entry: no copy is made for it.
        if (list.GetCount() + static_cast<int>(phantoms.size()) >= CNX_TieLineRemoteInputsList::kMaxEntries) continue;
        if (goesAway(filled->GetFrameID(), filled->GetLevel())) {
          phantoms.emplace_back(filled->GetFrameID(), filled->GetLevel());
          continue;
        }
        auto pNew = std::make_unique<CNX_TieLineRemoteInputs>(*filled);
        if (list.Add(pNew.get()) >= 0) pNew.release();
      }
    }
    // This also removes entries from before the rebuild that no longer belong. After a removal the
    // same index is checked again.
    for (int e = 0; e < list.GetCount();) {
      const CNX_TieLineRemoteInputs* pEntry = list.GetAt(e);
      if (goesAway(pEntry->GetFrameID(), pEntry->GetLevel())) {
        list.RemoveAt(e);
      } else {
        ++e;
      }
    }
    m_pReach->RemoveAll();
  }
  m_arriving.clear();
  CacheFrames(FALSE);
}

// Gives the caller a copy of one reach and empties the working table. Outside a rebuild m_arriving
// is empty, so the connections are scanned directly.
void CNX_TieLineConnectionsManager::FillReachTable(CNX_RemoteInputsAddress& reach,
                                                   const CNX_TieLineConnectionInfo& connection) {
  ComputeReach(connection);
  reach = *m_pReach;
  m_pReach->RemoveAll();
}

void CNX_TieLineConnectionsManager::ComputeReach(const CNX_TieLineConnectionInfo& connection) {
  m_pReach->RemoveAll();
  m_reachKeys.clear();
  m_nReachSettled = 0;
  // Matrix and component index -1 mark an entry as not yet tied to a component, and the last 0 as
  // not yet followed.
  m_pReach->Add(connection.GetSourceFrameID(), connection.GetSourceLevel(), -1, -1, 0);
  AddReachKey(connection.GetSourceFrameID(), connection.GetSourceLevel());
  for (;;) {
    if (m_pOwner != nullptr) m_pOwner->PumpMessages();
    if (ExpandReach()) break;
  }
}

namespace {

// Packs the frame ID into the high and the level into the low 32 bits: frame 3, level 2 gives
// 0x0000000300000002. Going through 32-bit unsigned keeps a negative level from spilling into the
// frame part.
std::uint64_t ReachKeyOf(int nFrameID, int nLevel) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(nFrameID)) << 32) | static_cast<std::uint32_t>(nLevel);
}

}  // namespace

BOOL CNX_TieLineConnectionsManager::ReachHolds(int nFrameID, int nLevel) const {
  return std::binary_search(m_reachKeys.begin(), m_reachKeys.end(), ReachKeyOf(nFrameID, nLevel));
}

// Inserts at the sorted position, since ReachHolds and RemoveReachKey use a binary search. Callers
// check for a held key or start from an empty list, so a key is not entered twice.
void CNX_TieLineConnectionsManager::AddReachKey(int nFrameID, int nLevel) {
  const std::uint64_t key = ReachKeyOf(nFrameID, nLevel);
  m_reachKeys.insert(std::lower_bound(m_reachKeys.begin(), m_reachKeys.end(), key), key);
}

void CNX_TieLineConnectionsManager::RemoveReachKey(int nFrameID, int nLevel) {
  const std::uint64_t key = ReachKeyOf(nFrameID, nLevel);
  const auto it = std::lower_bound(m_reachKeys.begin(), m_reachKeys.end(), key);
  if (it != m_reachKeys.end() && *it == key) m_reachKeys.erase(it);
}

BOOL CNX_TieLineConnectionsManager::ExpandReach() {
  // The entries before m_nReachSettled are tied and followed already: each
  // round appends its new entries at the end, and removing one moves the
  // last (also new) into its place, so the earlier ones never change.
  // Tie each new entry to the first component of its level.
  for (int i = m_nReachSettled; i < m_pReach->GetCount();) {
    const CNX_RemoteInputsAddress::Entry entry = m_pReach->GetEntry(i);
    if (entry.nMatrixIndex != -1) {
      ++i;
      continue;
    }
    int nMatrix = -1;
    int nComponent = -1;
    // On a hit the entry records which component serves its level. Otherwise the frame is not
    // found or has no such level, and both the key and the entry go, so the pair no longer counts
    // as reached.
    if (FirstComponentOfLevel(FindRouterFrame(entry.nFrameID), entry.nLevel, &nMatrix, &nComponent) != nullptr) {
      m_pReach->SetEntry(i, entry.nFrameID, entry.nLevel, nMatrix, nComponent, entry.nVisited);
      ++i;
    } else {
      RemoveReachKey(entry.nFrameID, entry.nLevel);
      // The last entry now stands at i, so i is not advanced.
      m_pReach->RemoveEntry(i);
    }
  }
  // Follow the tie lines that arrive at every entry not yet expanded.
  BOOL bAdded = FALSE;
  const int nFirstNew = m_nReachSettled;
  // Set before following, so that it points at the first entry appended below. Those entries are
  // tied and followed in the next round.
  m_nReachSettled = m_pReach->GetCount();
  for (int i = nFirstNew; i < m_pReach->GetCount(); ++i) {
    const CNX_RemoteInputsAddress::Entry entry = m_pReach->GetEntry(i);
    // Entries appended during this loop still have matrix index -1 and are skipped until they are
    // tied.
    if (entry.nMatrixIndex == -1 || entry.nVisited != 0) continue;
    auto follow = [&](const CNX_TieLineConnectionInfo* p) {
      if (p->GetDestinationFrameID() != entry.nFrameID) return true;
      // A pair that is already held is not added again. This is what ends the search when tie
      // lines form a ring, such as frame 1 to 2 and 2 to 1.
      if (ReachHolds(p->GetSourceFrameID(), p->GetSourceLevel())) return true;
      // A full table refuses the entry. The false makes ExpandReach report that it is done, and
      // the current entry stays unvisited.
      if (m_pReach->Add(p->GetSourceFrameID(), p->GetSourceLevel(), -1, -1, 0) < 0) return false;
      AddReachKey(p->GetSourceFrameID(), p->GetSourceLevel());
      bAdded = TRUE;
      return true;
    };
    // An index is present during RebuildRemoteInputs alone. Both branches go through the
    // connections in table order, so the reach comes out the same.
    if (!m_arriving.empty()) {
      const auto found = m_arriving.find(entry.nFrameID);
      if (found != m_arriving.end()) {
        for (int c : found->second) {
          if (c < GetConnectionCount() && !follow(GetConnection(c))) return TRUE;
        }
      }
    } else {
      for (int c = 0; c < GetConnectionCount(); ++c) {
        if (!follow(GetConnection(c))) return TRUE;
      }
    }
    // Marked as followed only after all arriving lines were handled.
    m_pReach->SetEntry(i, entry.nFrameID, entry.nLevel, entry.nMatrixIndex, entry.nComponentIndex, 1);
  }
  return !bAdded;
}

// ------------------------------------------------------------ start-up list

void CNX_TieLineConnectionsManager::SetStartupEntry(int nFrameID, int nDelay, int nInUse) {
  // A frame has at most one entry: an existing one is overwritten and a new one goes to the end.
  for (StartupEntry& entry : m_startup) {
    if (entry.nFrameID == nFrameID) {
      entry.nDelay = nDelay;
      entry.nInUse = nInUse;
      return;
    }
  }
  m_startup.push_back({nFrameID, nDelay, nInUse});
}

// Changes an existing entry and adds none; FALSE tells that the frame has no entry.
BOOL CNX_TieLineConnectionsManager::SetStartupDelay(int nFrameID, int nDelay) {
  for (StartupEntry& entry : m_startup) {
    if (entry.nFrameID == nFrameID) {
      entry.nDelay = nDelay;
      return TRUE;
    }
  }
  return FALSE;
}

// -1 stands for no entry, and entries added without a known delay hold the same value.
int CNX_TieLineConnectionsManager::GetStartupDelay(int nFrameID) const {
  for (const StartupEntry& entry : m_startup) {
    if (entry.nFrameID == nFrameID) return entry.nDelay;
  }
  return -1;
}

BOOL CNX_TieLineConnectionsManager::MarkStartupFrame(int nFrameID) {
  for (StartupEntry& entry : m_startup) {
    if (entry.nFrameID == nFrameID) {
      entry.nInUse = 1;
      return TRUE;
    }
  }
  return FALSE;
}

// Marks the frames that connections use and sweeps out the rest, so a frame that stays keeps its
// delay. With entries for frame 1 (delay 5) and frame 2 (delay 3) and one connection from 1 to 4,
// frame 1 keeps 5, frame 4 is added with -1 and frame 2 is dropped.
void CNX_TieLineConnectionsManager::RefreshStartupList() {
  for (StartupEntry& entry : m_startup) entry.nInUse = 0;
  for (int i = 0; i < GetConnectionCount(); ++i) {
    const CNX_TieLineConnectionInfo* p = GetConnection(i);
    for (int nFrameID : {p->GetSourceFrameID(), p->GetDestinationFrameID()}) {
      if (!MarkStartupFrame(nFrameID)) m_startup.push_back({nFrameID, -1, 1});
    }
  }
  std::erase_if(m_startup, [](const StartupEntry& entry) { return entry.nInUse == 0; });
}

// Adds missing frames with delay -1 and not in use, and leaves existing entries alone. If both IDs
// are equal, the second pass finds the entry of the first. The next RefreshStartupList removes
// them again unless a connection uses them by then.
void CNX_TieLineConnectionsManager::AddStartupFrames(int nFirstFrameID, int nSecondFrameID) {
  for (int nFrameID : {nFirstFrameID, nSecondFrameID}) {
    const BOOL bHeld = std::any_of(m_startup.begin(), m_startup.end(),
                                   [nFrameID](const StartupEntry& entry) { return entry.nFrameID == nFrameID; });
    if (!bHeld) m_startup.push_back({nFrameID, -1, 0});
  }
}
