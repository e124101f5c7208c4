// CNX_DevicePoll: the editor's poll of the router system. It asks every
// device what it is, compares the answers with the working device list and
// ends with the frames' tie-line threads: it checks or fetches each thread
// file, reads the combiner systems they record and rebuilds the tie-line
// connections from them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/WinTypes.h"

class CNX_DeviceList;
class CNX_DownloadableDevice;
class CNXTag;
class CNX_TieLineSysErrorManager;
class CNX_TieLineConnectionsManager;
class CNX_ParsedAccessListsManager;

class CNX_DevicePoll {
 public:
  // Frame IDs the thread steps collect: at most kLimit entries, each once.
  class FrameIDList {
   public:
    static constexpr int kLimit = 128;
    // The entry's index; an ID already held keeps its place; -1 when the
    // list is full.
    int Add(int nFrameID);
    // The last entry moves into the removed one's place; FALSE when the ID
    // is not held.
    BOOL Remove(int nFrameID);
    BOOL Contains(int nFrameID) const;
    int GetCount() const { return static_cast<int>(m_ids.size()); }
    int GetAt(int nIndex) const { return m_ids.at(static_cast<std::size_t>(nIndex)); }
    void RemoveAll() { m_ids.clear(); }
    const std::vector<int>& GetIDs() const { return m_ids; }

   private:
    std::vector<int> m_ids;
  };

  // pWorkingList: the list the poll fills, not owned. pErrors: the caller's
  // combiner-system error manager, not owned; may be null when no thread
  // step that reports broken systems runs.
  explicit CNX_DevicePoll(CNX_DeviceList* pWorkingList, CNX_TieLineSysErrorManager* pErrors = nullptr);
  ~CNX_DevicePoll();
  CNX_DevicePoll(const CNX_DevicePoll&) = delete;
  CNX_DevicePoll& operator=(const CNX_DevicePoll&) = delete;

  // ---- results and numbers
  // With a selection: a new result for every selected device ID below 1000
  // that names a device (a selection starting at 1000 or more makes none);
  // without one: the results are emptied and every device gets a new one.
  // The number of those devices that are master-control frames (0x33).
  int InitResults(const CNXTag* pSelection);
  // Gives a device made for an answer its number by its type: panels their
  // panel ID and the name "Panel %3d", unknown devices (0x1A) the panel ID
  // and "Unknown %3d", frames their frame ID, KMT and old devices their
  // number, gateways their frame ID; other types nothing.
  static void AssignNumber(CNX_DownloadableDevice* pDevice, int nNumber, int nType);
  // Whether a panel configured as nConfigured may answer as nAnswered.
  static BOOL IsCompatiblePanelType(int nConfigured, int nAnswered);

  // ---- the tie-line threads
  // The CRC-32 (reflected, polynomial 0xEDB88320, all ones in, inverted
  // out) of the file's bytes. 0 when the file was read; a file that cannot
  // be read leaves dwValue 0 and gives a non-zero result.
  static int FileCrc32(LPCTSTR lpszPath, DWORD& dwValue);
  // TRUE when both files were read and their CRCs agree: a file that cannot
  // be read equals no other, not even another missing one.
  static BOOL ThreadFilesMatch(LPCTSTR lpszFirst, LPCTSTR lpszSecond);

  // Every Altrivon frame in the Primary or Combiner role whose combiner
  // system ID is -1 or names no combiner system of the list becomes a
  // Regular frame.
  void FixTieLineRoles();
  // With the preference "DeleteTieLineDLFiles" non-zero: the T file of every
  // current-thread and new-thread frame, and its P file when there is one.
  void DeleteThreadFiles();

  FrameIDList& GetCurrentThreadFrames() { return m_currentThreadFrames; }
  FrameIDList& GetNewThreadFrames() { return m_newThreadFrames; }
  FrameIDList& GetMissingPrimaryFrames() { return m_missingPrimaryFrames; }
  FrameIDList& GetMissingCombinerFrames() { return m_missingCombinerFrames; }
  CNX_TieLineConnectionsManager* GetConnectionsManager() const { return m_pConnections.get(); }
  CNX_ParsedAccessListsManager* GetParsedAccessLists() const { return m_pAccessLists.get(); }

 private:
  CNX_DeviceList* m_pWorkingList;
  CNX_TieLineSysErrorManager* m_pErrors;
  std::unique_ptr<CNX_TieLineConnectionsManager> m_pConnections;
  std::unique_ptr<CNX_ParsedAccessListsManager> m_pAccessLists;
  FrameIDList m_currentThreadFrames;
  FrameIDList m_newThreadFrames;
  FrameIDList m_missingPrimaryFrames;
  FrameIDList m_missingCombinerFrames;
};
