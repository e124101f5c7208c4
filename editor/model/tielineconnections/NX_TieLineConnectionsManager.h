// CNX_TieLineConnectionsManager: joins the two halves of every tie line of
// a database (the input record on the frame where it arrives, the output
// record on the frame where it leaves) into one connection item, so that
// editors, the poll and the router-service bridge can add, remove, renumber
// and check tie lines as wholes; computes the remote inputs each connection
// reaches; and writes the result back into the frames (records, remote
// inputs, ghost frames, tie-line roles, start-up delays), filling on the way
// the tie-line connection model that is saved as "<database>.mln".
//
// A manager is short-lived: create, BuildConnections, edits,
// CommitConnections, SaveToFile (and WriteThreadFiles from the main window),
// delete. The table holds at most 5120 connections with IDs 0..5119, and
// any number of them may end in one frame.
//
// Saving a database:
//   CNX_TieLineConnectionsManager manager;
//   manager.SetOwnerWindow(&progress);            // optional
//   manager.BuildConnections(&deviceList, TRUE);
//   manager.CommitConnections();                  // every frame written back
//   if (!manager.SaveToFile(strNewDatabasePath)) ... // the save failed
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "editor/model/tielines/NX_TieLineConnectionInfo.h"
#include "editor/model/tielines/NX_TieLineFrameCRC.h"
#include "editor/model/tielines/OwnedTable.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CByteArray;
class CNX_AltrivonCombinerSystem;
class CNX_Component;
class CNX_DownloadableDevice;
class CNX_DeviceList;
class CNX_IDManager;
class CNX_RemoteInputsAddress;
class CNX_RouterFrame;
class CNX_TieLineCapableFrame;
class CNX_TieLineProgress;
class TLM_TieLineConnectionsManager;

class CNX_TieLineConnectionsManager : public CObject {
 public:
  static constexpr int kMaxConnections = 5120;
  // The sorted view holds what ends in one frame: as many as the table can
  // hold, so that no frame's tie lines are ever left out of a commit (a
  // frame keeps up to 512 inputs on each of its 16 levels).
  static constexpr int kMaxSorted = kMaxConnections;
  static constexpr int kCombinerSystemType = 0x37;
  static constexpr int kAltrivonFrameType = 0x26;

  // CommitConnections results.
  static constexpr int kCommitOk = 0;
  static constexpr int kCommitNotBuilt = -1;

  // One entry of the start-up list.
  struct StartupEntry {
    int nFrameID = -1;
    int nDelay = -1;
    int nInUse = 0;
  };

  CNX_TieLineConnectionsManager();
  ~CNX_TieLineConnectionsManager() override;
  CNX_TieLineConnectionsManager(const CNX_TieLineConnectionsManager&) = delete;

  // Deletes the own connections and holds copies of the other's, in the
  // same order, with a copy of its ID allocator.
  virtual CNX_TieLineConnectionsManager& operator=(const CNX_TieLineConnectionsManager& other);
  // The same number of connections, equal at every index.
  virtual BOOL operator==(const CNX_TieLineConnectionsManager& other) const;
  virtual BOOL operator!=(const CNX_TieLineConnectionsManager& other) const { return !(*this == other); }

  void SetOwnerWindow(CNX_TieLineProgress* pOwner) { m_pOwner = pOwner; }
  CNX_TieLineProgress* GetOwnerWindow() const { return m_pOwner; }

  // ---- table
  int GetConnectionCount() const { return m_connections.GetCount(); }
  CNX_TieLineConnectionInfo* GetConnection(int nIndex) const { return m_connections.GetAt(nIndex); }
  // Takes the connection and gives it the lowest free connection ID: the
  // ID, or -1 for a null pointer or a full table (the connection stays the
  // caller's).
  int AddConnection(CNX_TieLineConnectionInfo* pConnection);
  void RemoveAll();
  // The last connection moves into the slot; the ID is freed.
  void RemoveConnectionAt(int nIndex);
  void RemoveConnectionByID(int nConnectionID);
  CNX_TieLineConnectionInfo* FindConnectionByID(int nConnectionID) const;
  // A held connection with the same frames, levels, input and output.
  BOOL ContainsConnection(const CNX_TieLineConnectionInfo& connection) const;
  int FindConnectionByInput(int nDestinationFrameID, int nDestinationLevel, int nInputNumber) const;
  int FindConnectionByOutput(int nSourceFrameID, int nSourceLevel, int nOutputNumber) const;
  // The connections that start or end in the frame (marked handled).
  void CollectFrameConnections(int nFrameID, std::vector<CNX_TieLineConnectionInfo*>& connections);

  // ---- build, commit, save
  // Builds the table from the frames of the device list (with the flag) or
  // only resets it for connections added later; the number of connections.
  int BuildConnections(CNX_DeviceList* pDeviceList, BOOL bWithFrameTieLines);
  // Writes the table back into the frames and fills the model; kCommitOk
  // or kCommitNotBuilt.
  int CommitConnections();
  // Recomputes every connection's remote inputs from what it reaches.
  void RebuildRemoteInputs();
  // The frames and levels reachable from the connection's source over the
  // held connections, into the table (emptied first).
  void FillReachTable(CNX_RemoteInputsAddress& reach, const CNX_TieLineConnectionInfo& connection);
  // Writes the model as the tie-line connections file: the path given, or
  // the open database's path, with the extension "mln". 1 written, 0 not
  // (a file already there stays as it was).
  int SaveToFile(LPCTSTR lpszPath = nullptr);
  // The short tie-line file of every thread frame and combiner-system member.
  void WriteThreadFiles();
  void WriteThreadFile(CNX_TieLineCapableFrame* pFrame, const CNX_AltrivonCombinerSystem* pSystem);
  // The IDs (low byte) of the frames whose checksums at build and after the
  // last commit differ, in list order.
  void GetChangedFrames(CByteArray& frames) const;
  const std::vector<std::unique_ptr<CNX_TieLineFrameCRC>>& GetFrameChecksums() const { return m_checksums; }
  TLM_TieLineConnectionsManager* GetModel() const { return m_pModel.get(); }
  BOOL IsBuilt() const { return m_bBuilt; }

  // ---- editing
  void FillInputConnectors(CNX_TieLineConnectionInfo& connection, const CNX_RouterFrame* pDestination) const;
  void FillOutputConnectors(CNX_TieLineConnectionInfo& connection, const CNX_RouterFrame* pSource) const;
  void SetConnectionPortStates(const CNX_TieLineConnectionInfo& connection, int nState, int nSkippedFrameID) const;
  static int GetFirstInputOfLevel(const CNX_RouterFrame* pFrame, int nLevel);
  // The first input of the first component serving the level among the
  // frame's configured matrices; -1 when none (the router-service bridge's
  // name for it).
  static int FindFirstInputOfLevel(const CNX_RouterFrame* pFrame, int nLevel) {
    return GetFirstInputOfLevel(pFrame, nLevel);
  }
  void ReleaseConnection(int nIndex, int nFrameID);
  int RemoveMarkedConnections(int nSkippedFrameID);
  int RemoveFrameConnections(int nFrameID);
  int RemoveSystemConnections(int nSystemID);
  int ChangeFrameID(int nOldID, int nNewID);
  void PruneFrameRemoteInputs(int nFrameID);

  // ---- start-up list
  const std::vector<StartupEntry>& GetStartupList() const { return m_startup; }
  void SetStartupEntry(int nFrameID, int nDelay, int nInUse);
  BOOL SetStartupDelay(int nFrameID, int nDelay);
  int GetStartupDelay(int nFrameID) const;
  BOOL MarkStartupFrame(int nFrameID);
  void RefreshStartupList();
  void AddStartupFrames(int nFirstFrameID, int nSecondFrameID);
  void ClearStartupList() { m_startup.clear(); }

  // ---- sorted view (the commit and the router-service bridge)
  // Fills the view with the connections that end in the frame, in key
  // order, and numbers them; the count, or -1 when more than 1024 do.
  int CollectIncoming(int nFrameID);
  BOOL InsertSorted(CNX_TieLineConnectionInfo* pConnection);
  void NumberSorted();
  void ClearSorted() { m_sorted.clear(); }
  int GetSortedCount() const { return static_cast<int>(m_sorted.size()); }
  CNX_TieLineConnectionInfo* GetSorted(int nIndex) const;
  CNX_TieLineIN* GetSortedInput(int nIndex) const;
  CNX_TieLineOUT* GetSortedOutput(int nIndex) const;

  // ---- frame checksums
  void TakeFrameChecksums();
  void UpdateFrameChecksums();

 private:
  CNX_TieLineCapableFrame* FindTieLineFrame(int nFrameID) const;
  CNX_RouterFrame* FindRouterFrame(int nFrameID) const;
  const CNX_AltrivonCombinerSystem* FindCombinerSystem(int nSystemID) const;
  void CacheFrames(BOOL bOn);
  CNX_DownloadableDevice* FindFrameDevice(int nFrameID) const;
  void IndexFrameNumbers(BOOL bOn);
  void ForEachDevice(const std::function<void(CNX_DownloadableDevice*)>& fn) const;
  void ForEachTieLineFrame(const std::function<void(CNX_TieLineCapableFrame*)>& fn) const;
  static CNX_Component* FirstComponentOfLevel(const CNX_RouterFrame* pFrame, int nLevel, int* pMatrix = nullptr,
                                              int* pComponent = nullptr);
  void WriteFrameInputs(CNX_TieLineCapableFrame* pFrame);
  void WriteFrameOutputs(CNX_TieLineCapableFrame* pFrame);
  void AddConnectionToModel(const CNX_TieLineConnectionInfo& connection);
  void AddSystemToModel(const CNX_AltrivonCombinerSystem& system);
  void ComputeReach(const CNX_TieLineConnectionInfo& connection);
  BOOL ExpandReach();
  BOOL ReachHolds(int nFrameID, int nLevel) const;
  void AddReachKey(int nFrameID, int nLevel);
  void RemoveReachKey(int nFrameID, int nLevel);

  CNX_TieLineProgress* m_pOwner = nullptr;
  const CNX_DeviceList* m_pDevices = nullptr;
  CNX_OwnedTable<CNX_TieLineConnectionInfo, kMaxConnections> m_connections;
  std::unique_ptr<CNX_IDManager> m_pIDs;
  std::vector<CNX_TieLineConnectionInfo*> m_sorted;
  BOOL m_bBuilt = FALSE;
  std::unique_ptr<TLM_TieLineConnectionsManager> m_pModel;
  std::vector<std::unique_ptr<CNX_TieLineFrameCRC>> m_checksums;
  std::vector<StartupEntry> m_startup;
  std::unique_ptr<CNX_RemoteInputsAddress> m_pReach;
  // The frames by frame ID while a rebuild looks them up again and again.
  std::unordered_map<int, CNX_RouterFrame*> m_frameCache;
  // While the remote inputs are rebuilt: the connections arriving at each
  // frame, in list order (empty otherwise, and then the list is scanned).
  std::unordered_map<int, std::vector<int>> m_arriving;
  BOOL m_bFrameCache = FALSE;
  // While the connections are built: the device list's frame-number search
  // answered from one index.
  std::unordered_map<int, CNX_DownloadableDevice*> m_frameNumbers;
  BOOL m_bFrameNumbers = FALSE;
  // While a reach is computed: its frame and level pairs, sorted, so that
  // the duplicate test does not scan the table; and how many of its first
  // entries are tied and followed already.
  std::vector<std::uint64_t> m_reachKeys;
  int m_nReachSettled = 0;
};
