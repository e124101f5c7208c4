/*
 * Takes a per-level snapshot of a device list's router frames and answers questions about it. The
 * constructor does all the gathering, first the level figures and then the component entries, and
 * nothing refreshes them later. Entries hold a device ID and indices rather than pointers, so
 * matrix and component lookups go back to the list on each call. The list is borrowed, so it must
 * outlive this object.
 */
#include "editor/model/devicelist/NX_DeviceListMatrixPartitioningInfo.h"

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/frames/NX_RouterFrame.h"

IMPLEMENT_DYNAMIC(CNX_DeviceListMatrixPartitioningInfo, CObject)

CNX_DeviceListMatrixPartitioningInfo::CNX_DeviceListMatrixPartitioningInfo(const CNX_DeviceList* pList)
    : m_pList(pList) {
  // Without a list the figures stay 0 and the entries keep their -1 IDs; the lookups below test
  // m_pList again for this case.
  if (!pList) return;
  for (int nLevel = 0; nLevel < kLevels; ++nLevel) {
    const int nCount = pList->CountComponentsOnLevel(nLevel);
    // An empty level is stored as 1, so a count of 1 does not prove that a component exists.
    m_componentCount[nLevel] = nCount == 0 ? 1 : nCount;
    m_sourceCount[nLevel] = pList->GetLevelSourceCount(nLevel);
    m_firstSource[nLevel] = pList->GetLevelFirstSource(nLevel);
    m_destinationCount[nLevel] = pList->GetLevelDestinationCount(nLevel);
    m_firstDestination[nLevel] = pList->GetLevelFirstDestination(nLevel);
  }
  for (int nLevel = 0; nLevel < kLevels; ++nLevel) {
    int nNext = 0;
    // GetNextDeviceOfKind moves pos on, so the loop has no step of its own. Entries follow list
    // order, then matrix and component order, and stop at kEntries.
    for (POSITION pos = pList->GetFirstPositionOfKind(CNX_DeviceList::kFrames); pos && nNext < kEntries;) {
      const auto* pFrame = dynamic_cast<const CNX_RouterFrame*>(pList->GetNextDeviceOfKind(CNX_DeviceList::kFrames, pos));
      const CNX_MatrixManager* pMatrices = pFrame ? pFrame->GetConfiguredMatrixManager() : nullptr;
      for (int i = 0; pMatrices && i < pMatrices->GetCount() && nNext < kEntries; ++i) {
        const CNX_Matrix* pMatrix = pMatrices->GetMatrix(i);
        for (int j = 0; pMatrix && j < pMatrix->GetComponentCount() && nNext < kEntries; ++j) {
          const CNX_Component* pComponent = pMatrix->GetComponent(j);
          if (!pComponent || pComponent->GetLevel() != nLevel) continue;
          int nHalf = 0;
          if (pMatrix->GetMatrixType() == 6) {
            const int nLogicalInputs = pMatrix->GetMatrixSize() ? pMatrix->GetMatrixSize()->GetLogicalInputs() : 0;
            // Only the first mapped input decides the half: with 64 logical inputs, 63 gives 1 and
            // 64 gives 2. Without a matrix size the limit is 0, so input 0 gives 2.
            nHalf = pComponent->GetMappedInputAt(0) < nLogicalInputs ? 1 : 2;
          }
          m_entries[nLevel][nNext++] = Entry{pFrame->GetDeviceID(), i, j, nHalf};
        }
      }
    }
  }
}

CNX_DeviceListMatrixPartitioningInfo::~CNX_DeviceListMatrixPartitioningInfo() = default;

int CNX_DeviceListMatrixPartitioningInfo::GetComponentCountOfLevel(int nLevel) const {
  return IsLevel(nLevel) ? m_componentCount[nLevel] : 0;
}
int CNX_DeviceListMatrixPartitioningInfo::GetSourceCount(int nLevel) const {
  return IsLevel(nLevel) ? m_sourceCount[nLevel] : 0;
}
int CNX_DeviceListMatrixPartitioningInfo::GetFirstSource(int nLevel) const {
  return IsLevel(nLevel) ? m_firstSource[nLevel] : 0;
}
int CNX_DeviceListMatrixPartitioningInfo::GetDestinationCount(int nLevel) const {
  return IsLevel(nLevel) ? m_destinationCount[nLevel] : 0;
}
int CNX_DeviceListMatrixPartitioningInfo::GetFirstDestination(int nLevel) const {
  return IsLevel(nLevel) ? m_firstDestination[nLevel] : 0;
}

const CNX_DeviceListMatrixPartitioningInfo::Entry* CNX_DeviceListMatrixPartitioningInfo::GetEntry(int nLevel,
                                                                                                 int nEntry) const {
  // Only the range is checked. An unused slot within it comes back non-null with deviceId -1, so
  // callers must test that to find the end of a level's entries.
  if (!IsLevel(nLevel) || nEntry < 0 || nEntry >= kEntries) return nullptr;
  return &m_entries[nLevel][nEntry];
}

CNX_Matrix* CNX_DeviceListMatrixPartitioningInfo::GetMatrix(int nLevel, int nEntry) const {
  const Entry* pEntry = GetEntry(nLevel, nEntry);
  return (pEntry && m_pList) ? m_pList->FindMatrix(pEntry->deviceId, pEntry->matrix) : nullptr;
}

CNX_Component* CNX_DeviceListMatrixPartitioningInfo::GetComponent(int nLevel, int nEntry) const {
  const Entry* pEntry = GetEntry(nLevel, nEntry);
  return (pEntry && m_pList) ? m_pList->FindComponent(pEntry->deviceId, pEntry->matrix, pEntry->component) : nullptr;
}

int CNX_DeviceListMatrixPartitioningInfo::GetStereoHalf(int nLevel, int nEntry) const {
  const Entry* pEntry = GetEntry(nLevel, nEntry);
  return pEntry ? pEntry->stereoHalf : 0;
}

BOOL CNX_DeviceListMatrixPartitioningInfo::IsLevelPartitioned(int nLevel) const {
  if (!IsLevel(nLevel) || !m_pList) return FALSE;
  // The count is from construction, while the other two tests ask the list as it is now. A stored
  // 1, real or substituted for 0, does not count as partitioned.
  return m_componentCount[nLevel] > 1 || m_pList->IsLevelOffset(nLevel) || m_pList->LevelUsesWildPortMaps(nLevel);
}

BOOL CNX_DeviceListMatrixPartitioningInfo::IsAnyLevelPartitioned() const {
  for (int nLevel = 0; nLevel < kLevels; ++nLevel) {
    if (IsLevelPartitioned(nLevel)) return TRUE;
  }
  return FALSE;
}
