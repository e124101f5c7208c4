/*
 * Supplies the poll's bookkeeping around tie-line threads: bounded lists of frame IDs, the
 * comparison of thread files by CRC, the correction of frame roles in the working list and the
 * removal of thread files. The current and new frame lists decide which files are removed. The
 * role correction works on the caller's device list and changes its frames in place.
 */
#include "editor/devicecomm/poll/NX_DevicePoll.h"

#include <algorithm>
#include <cstdio>

#include "common/NX_Crc32.h"
#include "editor/devicecomm/NX_ParsedAccessListsManager.h"
#include "editor/devices/list/NX_DeviceList.h"
#include "editor/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/shell/support/NX_EditorContext.h"
#include "editor/tielines/manager/NX_TieLineConnectionsManager.h"

namespace {

// Tie-line roles of a frame.
constexpr int kRoleRegular = 0;
constexpr int kRolePrimary = 2;
constexpr int kRoleCombiner = 3;

// A thread file is read in pieces of this size.
constexpr std::size_t kCrcPiece = 4096;

void DeleteIfPresent(const CString& strPath) {
  if (!strPath.IsEmpty()) std::remove(strPath.GetString());
}

}  // namespace

// ---- FrameIDList

int CNX_DevicePoll::FrameIDList::Add(int nFrameID) {
  const auto it = std::find(m_ids.begin(), m_ids.end(), nFrameID);
  if (it != m_ids.end()) return static_cast<int>(it - m_ids.begin());
  // The limit is tested after the search, so a full list still returns the index of an ID it
  // holds.
  if (GetCount() >= kLimit) return -1;
  m_ids.push_back(nFrameID);
  return GetCount() - 1;
}

BOOL CNX_DevicePoll::FrameIDList::Remove(int nFrameID) {
  const auto it = std::find(m_ids.begin(), m_ids.end(), nFrameID);
  if (it == m_ids.end()) return FALSE;
  *it = m_ids.back();
  // Order is not kept, so an index from Add may be stale after this: removing 5 from {5, 7, 9}
  // leaves {9, 7}.
  m_ids.pop_back();
  return TRUE;
}

BOOL CNX_DevicePoll::FrameIDList::Contains(int nFrameID) const {
  return std::find(m_ids.begin(), m_ids.end(), nFrameID) != m_ids.end() ? TRUE : FALSE;
}

// ---- CNX_DevicePoll

CNX_DevicePoll::CNX_DevicePoll(CNX_DeviceList* pWorkingList, CNX_TieLineSysErrorManager* pErrors)
    : m_pWorkingList(pWorkingList),
      m_pErrors(pErrors),
      m_pConnections(std::make_unique<CNX_TieLineConnectionsManager>()),
      m_pAccessLists(std::make_unique<CNX_ParsedAccessListsManager>()) {}

// Defined here because the header only declares the classes that the unique_ptr members delete.
CNX_DevicePoll::~CNX_DevicePoll() = default;

int CNX_DevicePoll::FileCrc32(LPCTSTR lpszPath, DWORD& dwValue) {
  dwValue = 0;
  if (lpszPath == nullptr || *lpszPath == '\0') return 1;
  std::FILE* pFile = std::fopen(lpszPath, "rb");
  if (pFile == nullptr) return 1;
  // Each piece continues the CRC of those before it; an empty file runs no round and gives 0 with
  // success.
  std::uint32_t crc = 0;
  unsigned char piece[kCrcPiece];
  std::size_t nRead = 0;
  while ((nRead = std::fread(piece, 1, sizeof(piece), pFile)) > 0) crc = routerdb::Crc32(piece, nRead, crc);
  const bool bFailed = std::ferror(pFile) != 0;
  std::fclose(pFile);
  // A read error partway drops the partial CRC, so dwValue stays 0.
  if (bFailed) return 1;
  dwValue = crc;
  return 0;
}

BOOL CNX_DevicePoll::ThreadFilesMatch(LPCTSTR lpszFirst, LPCTSTR lpszSecond) {
  DWORD dwFirst = 0;
  DWORD dwSecond = 0;
  // The results must be tested as well as the values: an unreadable file leaves 0, which is also
  // the CRC of an empty one.
  if (FileCrc32(lpszFirst, dwFirst) != 0 || FileCrc32(lpszSecond, dwSecond) != 0) return FALSE;
  return dwFirst == dwSecond ? TRUE : FALSE;
}

void CNX_DevicePoll::FixTieLineRoles() {
  if (m_pWorkingList == nullptr) return;
  m_pWorkingList->WalkDevices([this](CNX_DownloadableDevice* pDevice) {
    auto* pFrame = dynamic_cast<CNX_AltrivonFrame*>(pDevice);
    if (pFrame == nullptr) return true;
    const int nRole = pFrame->GetTieLineMode();
    if (nRole != kRolePrimary && nRole != kRoleCombiner) return true;
    // -1 stands for no system and is settled without a search of the list.
    const int nSystemID = pFrame->GetCombinerSystemID();
    if (nSystemID == -1 || !m_pWorkingList->HasCombinerSystem(nSystemID)) pFrame->SetTieLineMode(kRoleRegular);
    return true;
  });
}

void CNX_DevicePoll::DeleteThreadFiles() {
  // The preference defaults to 0, so the files stay unless it is set.
  if (GetEditorContext().GetPreferenceInt("DeleteTieLineDLFiles", 0) == 0) return;
  for (const FrameIDList* pList : {&m_currentThreadFrames, &m_newThreadFrames}) {
    for (int nFrameID : pList->GetIDs()) {
      CString strPath;
      CNX_TieLineCapableFrame::GetTieLineFilePathForID(nFrameID, FALSE, strPath);
      // A frame held by both lists comes up twice; the result of the removal is ignored, so a file
      // already gone does no harm.
      DeleteIfPresent(strPath);
      CNX_TieLineCapableFrame::GetTieLineFilePathForID(nFrameID, TRUE, strPath);
      DeleteIfPresent(strPath);
    }
  }
}
