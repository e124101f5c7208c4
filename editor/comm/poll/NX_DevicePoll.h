// CNX_DevicePoll: the editor's poll of the router system. It asks every
// device what it is, compares the answers with the working device list and
// ends with the frames' tie-line threads: it checks or fetches each thread
// file, reads the combiner systems they record and rebuilds the tie-line
// connections from them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "editor/link/NX_DevicePollSink.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CObject;
class CNX_DeviceList;
class CNX_DevicePollResult;
class CNX_DownloadableDeviceInterface;
class CNX_DownloadableDevice;
class CNX_DownloadableDeviceInterface;
class CNX_RouterFramePollResult;
class CNXTag;
class CNX_TieLineSysErrorManager;
class CNX_TieLineConnectionsManager;
class CNX_ParsedAccessListsManager;

class CControlPanel;
class CNX_RouterPanelPollResult;
class CNX_AltrivonCombinerSystem;
class CNX_AltrivonFrame;
class CNX_AltrivonManager;
class CNX_ParsedTieLineList;
class CNX_PollThreadServices;
class CNX_RemoteInputsAddress;
class CNX_TieLineCapableFrame;

class CNX_DevicePoll : public CNX_DevicePollSink {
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
  ~CNX_DevicePoll() override;
  CNX_DevicePoll(const CNX_DevicePoll&) = delete;
  CNX_DevicePoll& operator=(const CNX_DevicePoll&) = delete;

  // ---- set-up (before a poll; the objects are the caller's)
  void SetDeviceList(CNX_DeviceList* pWorkingList) { m_pWorkingList = pWorkingList; }
  // The command channel every query goes through.
  void SetChannel(CNX_DownloadableDeviceInterface* pChannel) { m_pChannel = pChannel; }
  CNX_DownloadableDeviceInterface* GetChannel() const { return m_pChannel; }
  // The window the progress messages go to; 0 for none.
  void SetProgressWindow(HWND hProgress) { m_hProgress = hProgress; }
  HWND GetProgressWindow() const { return m_hProgress; }
  void SetSysErrorManager(CNX_TieLineSysErrorManager* pErrors) { m_pErrors = pErrors; }

  // The discovery poll of the Device Discovery dialog, into an empty working
  // list: every device announced (new, status 3), the panel sweep and the
  // frame definitions that name no frame; statuses still 0 become 1. 0 when
  // aborted (the abort flag is cleared) or without a list or channel.
  int Discover();
  // ---- the polls: 1 on success, 0 when aborted or not started
  // The configuration of every master-control frame among the selected
  // devices (all devices without a selection), through the master-control
  // family.
  int PollMasterControl(const CNXTag* pSelection);
  // The full poll of the router network.
  int PollNetwork();
  // The poll of the selected devices (IDs below 1000, in ascending order).
  int PollSelected(const CNXTag& selection);
  // What a poll command does with the poll once it is set up: the results
  // (InitResults), the master-control frames when there are any, then,
  // without a selection or when bNetworkStep asks for it, the channel
  // attached, a lone carriage return (flags 0), the error manager emptied
  // and PollNetwork or PollSelected, and the channel detached. The poll's
  // result; 0 when the channel could not be attached or the return not sent.
  int RunPoll(const CNXTag* pSelection, BOOL bNetworkStep = TRUE);
  // Stops the poll at its next check: the family channel, the caller's
  // channel and the poll are marked aborted.
  void Abort();
  BOOL IsAborted() const { return m_bAbort; }

  // ---- the poll's steps
  // The detected configurations of the Altrivon frames found (status 2 or
  // 6 with a changed part, and new frames); 0 when aborted.
  int RetrieveAltrivonFrames();
  // The programmed configurations of the programmed Altrivon frames, read
  // into the snapshot's copies of them (the snapshot is made here when
  // there is a frame to read and none was made yet); 0 without a working
  // list or when aborted.
  int RetrieveProgrammedConfigurations();
  // A family frame's configuration by its status (bForced: also when it was
  // neither found nor changed); the status becomes what the family reports.
  // 0 when the family failed (status 25, told, the poll aborted).
  int RetrieveMorvessa(CNX_DownloadableDevice* pDevice, BOOL bForced);
  int RetrieveStravel(CNX_DownloadableDevice* pDevice, BOOL bForced);
  int RetrievePindral(CNX_DownloadableDevice* pDevice, BOOL bForced);
  // The panel files step: an IDE panel or an ABA panel in transfer mode 2
  // reads its stored configuration back through a panel channel that shares
  // the caller's (bExisting: the panel is one the database knew). The
  // result of the read (-2 when the panel did not answer).
  int ReadPanelConfiguration(CControlPanel* pPanel, BOOL bExisting);

  // ---- progress (sent, not posted: a text may live on the sender's stack)
  void SendProgress(UINT nMessage, WPARAM wParam, LPARAM lParam = 0) const;
  // A text message (wParam the length, lParam the text), cut to 99
  // characters.
  static void SendProgressText(HWND hProgress, UINT nMessage, LPCTSTR lpszText);
  static constexpr int kMaxProgressText = 99;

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

  // ---- answers (the device queries call these for every answer line)
  // An announcement of a device type: a known device is compared with it,
  // an unknown one is made, numbered and added (a control panel announced
  // in mode 0 is not).
  void OnTypeAnnouncement(const DeviceTypeAnnouncement& announcement) override;
  // A "T" answer: the frame with the answering number is compared with it;
  // an unknown number adds an Altrivon frame.
  void OnFrameReply(const FrameThreadReply& reply) override;
  // An "MI" panel answer: the panel with the answering ID is compared with
  // it; an unknown ID adds a panel of the type the answer stands for.
  void OnPanelReply(const PanelAnswer& answer) override;
  // A frame definition; kept while fewer than kMaxFrameDefinitions are held.
  void OnFrameDefinition(const FrameSlotRecord& record) override;

  // Whether the announced type is one the poll looks at.
  static BOOL AcceptsAnnouncement(int nType);
  // Brings the device's result up to an announcement (bNew: the device was
  // made for it).
  void CompareAnnouncement(CNX_DownloadableDevice* pDevice, CNX_DevicePollResult* pResult,
                           const DeviceTypeAnnouncement& announcement, BOOL bNew);
  // Brings a frame's result up to a "T" answer. A new frame's answer
  // becomes its result (the list takes it over); otherwise the caller keeps
  // the answer.
  void CompareFrameResult(CNX_DownloadableDevice* pDevice, CNX_RouterFramePollResult* pAnswer, BOOL bNew);

  // Brings a panel's result up to its answer, with the preference
  // "SkipMultiPanelStatus" (a panel answering more than once is not
  // reported as several). A new panel's answer becomes its result (the list
  // takes it over); otherwise the caller keeps the answer.
  void ComparePanelResult(CControlPanel* pPanel, CNX_RouterPanelPollResult* pAnswer, BOOL bNew);

  // A frame definition the router reported, against the frames of the
  // snapshot (the working list as it was before the legacy search): a frame
  // that has the component is found; otherwise the definition adds a matrix
  // to the Morvessa Lite frame with its number or becomes a legacy frame.
  // Frames of the working list answering under its number get status 5.
  void ProcessFrameDefinition(const FrameSlotRecord& definition, const CNX_DeviceList& snapshot);
  int GetLegacyFramesFound() const { return m_nLegacyFound; }

  static constexpr int kMaxFrameDefinitions = 128;
  const std::vector<FrameSlotRecord>& GetFrameDefinitions() const { return m_frameDefinitions; }
  int GetDevicesFound() const { return m_nDevicesFound; }
  int GetFramesFound() const { return m_nFramesFound; }
  int GetPanelsFound() const { return m_nPanelsFound; }
  BOOL GetFramePollFlag() const { return m_bPollFrames; }
  BOOL GetPanelPollFlag() const { return m_bPollPanels; }
  BOOL GetMorvessaFlag() const { return m_bRetrieveMorvessa; }
  const CNX_DeviceList* GetSnapshot() const { return m_pSnapshot.get(); }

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

  // The thread pass that ends a poll: for the full poll UploadThreads,
  // ReadThreadSystems, BuildThreadConnections, FixTieLineRoles and
  // DeleteThreadFiles; for a poll of selected devices UploadThreads,
  // BuildThreadConnections and DeleteThreadFiles.
  void RunThreadSteps(BOOL bFullPoll);
  // Checks each thread-carrying frame's thread file against the database,
  // or fetches a new frame's file, and sets its thread status.
  void UploadThreads();
  // The combiner systems of the fetched thread files, or of the new frames'
  // own records, into the error manager.
  void ReadThreadSystems();
  void CollectSystemErrors();
  // One error member per member frame of every reported system; the frames
  // of a broken system leave it.
  void CheckSystemMembers();
  // When every thread-carrying frame is new: the connections and
  // remote-input lists from the fetched thread files, then the combiner
  // systems they record.
  void BuildThreadConnections();
  // The input list of frame nFrameID against the output lists of the frame
  // that feeds it; TRUE when connections were made.
  BOOL MatchTieLines(int nFrameID, const CNX_ParsedTieLineList& inputs);
  // A connection per position of the two lists; how many positions.
  int AddTieLineConnections(int nSourceFrameID, const CNX_ParsedTieLineList& outputs, int nDestinationFrameID,
                            const CNX_ParsedTieLineList& inputs);
  void BuildRemoteInputAccess();
  // The frame (the given one first, then every Altrivon frame) that carries
  // the input on the level and is reachable; -1 when none.
  int FindRemoteInputFrame(const CNX_RemoteInputsAddress& reach, int nFrameID, int nLevel, int nInput) const;
  // Adds the combiner systems of the thread files that the list lacks.
  void ReconcileCombinerSystems();
  // Keeps status and thread status of the system's existing member frames.
  void SaveMemberStates(const CNX_AltrivonCombinerSystem& system);
  // Builds the system's member frames (missing ones under their missing
  // IDs) and adds the system with them; FALSE when they were not built.
  BOOL RebuildSystemFrames(const CNX_AltrivonCombinerSystem& system);
  // Combiner systems the frames name but the list lacks, from the frames'
  // own records.
  void RebuildCombinerSystemsFromFrames();
  // Takes the system's existing member frames out of the list, by their
  // place in the system (nullptr where one is missing; its ID is noted).
  void CollectSystemFrames(const CNX_AltrivonCombinerSystem& system,
                           std::vector<std::unique_ptr<CNX_AltrivonFrame>>& primary,
                           std::vector<std::unique_ptr<CNX_AltrivonFrame>>& combiner);
  // What a built member frame takes over from the frame it replaces.
  static void CopyFrameSettings(CNX_AltrivonFrame& built, const CNX_AltrivonFrame& existing);

  // One transfer of a thread file through the router link: mode 0 fetches
  // the device's file into strOutputPath, mode 1 asks whether the device's
  // file has the CRC, mode 2 whether it equals the local file. The file
  // dialog's result (1 done or confirmed).
  struct ThreadFileTransfer {
    CString strFile;
    int nEditorAddress = 0;
    int nFrameID = 0;
    int nMode = 0;
    int nCrc = 0;
    CString strOutputPath;
  };
  virtual int TransferThreadFile(const ThreadFileTransfer& transfer);

  // Where the progress messages go (message, wParam, lParam).
  void SetProgressSink(std::function<void(UINT, WPARAM, LPARAM)> sink) { m_progress = std::move(sink); }
  // Other than the registered family services (tests).
  void SetThreadServices(CNX_PollThreadServices* pServices) { m_pThreadServices = pServices; }
  // A new Altrivon frame holds another database's threads.
  BOOL GetDatabaseNameFlag() const { return m_bDatabaseNameDiffers; }
  int GetParsedSystemCount() const { return static_cast<int>(m_parsedSystems.size()); }

  FrameIDList& GetCurrentThreadFrames() { return m_currentThreadFrames; }
  FrameIDList& GetNewThreadFrames() { return m_newThreadFrames; }
  FrameIDList& GetMissingPrimaryFrames() { return m_missingPrimaryFrames; }
  FrameIDList& GetMissingCombinerFrames() { return m_missingCombinerFrames; }
  CNX_TieLineConnectionsManager* GetConnectionsManager() const { return m_pConnections.get(); }
  CNX_ParsedAccessListsManager* GetParsedAccessLists() const { return m_pAccessLists.get(); }

 private:
  // Codes the poll's steps share. Device types the steps look for:
  static constexpr int kAltrivonType = 0x26;
  static constexpr int kMasterControlType = 0x33;
  static constexpr int kMorvessaType = 0x41;
  static constexpr int kStravelType = 0x4B;
  // Device IDs, and so result slots and a selection's IDs, lie below this.
  static constexpr int kDeviceIDLimit = 1000;
  // Tie-line roles of a frame.
  static constexpr int kRoleRegular = 0;
  static constexpr int kRolePrimary = 2;
  static constexpr int kRoleCombiner = 3;
  // Poll statuses: not found, new.
  static constexpr int kStatusNotFound = 1;
  static constexpr int kStatusNew = 3;
  // Command flags: "@ " with the table CRC, and "@ " alone.
  static constexpr WORD kFlagsCrc = 12;
  static constexpr WORD kFlagsPrefix = 4;
  // Progress message 1335 and its step 1, searching for devices.
  static constexpr UINT kMsgStep = 1335;
  static constexpr int kStepSearching = 1;

  // The family channel of the kind (the poll's one family channel), with
  // the editor address, the caller's connection kind and its own flags;
  // sharing the caller's attachment when bConnect. nullptr when one is
  // open already, there is no caller's channel or no creator for the kind.
  CNX_DownloadableDeviceInterface* OpenFamilyChannel(int nKind, WORD wFlags, BOOL bConnect);
  void CloseFamilyChannel();
  int RetrieveFamilyDevice(CNX_DownloadableDevice* pDevice, BOOL bForced, int nFamily);
  int RetrieveAltrivonFrame(CNX_DownloadableDevice* pDevice, BOOL bWhole, BOOL bCheckFirst);
  int PollSelectedDevice(CNX_DownloadableDevice* pDevice);
  int GetStatus(const CNX_DownloadableDevice* pDevice) const;
  void SetStatus(const CNX_DownloadableDevice* pDevice, int nStatus);
  // Copies the working list into the snapshot unless there is one.
  void TakeSnapshot();
  // IDs of the working list's devices of a type, in list order.
  std::vector<int> DeviceIDsOfType(int nType) const;

  CNX_DeviceList* m_pWorkingList;
  CNX_TieLineSysErrorManager* m_pErrors;
  CNX_DownloadableDeviceInterface* m_pChannel = nullptr;
  HWND m_hProgress = 0;
  std::unique_ptr<CNX_DownloadableDeviceInterface> m_pFamilyChannel;
  std::unique_ptr<CNX_DeviceList> m_pSnapshot;
  std::vector<std::unique_ptr<CObject>> m_ownedObjects;
  BOOL m_bAbort = FALSE;
  BOOL m_bRetrieveStravel = FALSE;
  BOOL m_bRetrievePindral = FALSE;
  std::unique_ptr<CNX_TieLineConnectionsManager> m_pConnections;
  std::unique_ptr<CNX_ParsedAccessListsManager> m_pAccessLists;
  BOOL m_bPollFrames = FALSE;
  BOOL m_bPollPanels = FALSE;
  BOOL m_bRetrieveMorvessa = FALSE;
  int m_nDevicesFound = 0;
  int m_nFramesFound = 0;
  int m_nPanelsFound = 0;
  int m_nLegacyFound = 0;
  std::vector<FrameSlotRecord> m_frameDefinitions;
  FrameIDList m_currentThreadFrames;
  FrameIDList m_newThreadFrames;
  FrameIDList m_missingPrimaryFrames;
  FrameIDList m_missingCombinerFrames;

  // ---- the thread pass
  struct MemberState {
    int nFrameID;
    int nStatus;
    int nThreadStatus;
  };
  static constexpr int kMaxParsedSystems = 16;
  CNX_PollThreadServices* Services() const;
  void Progress(UINT nMessage, WPARAM wParam, LPARAM lParam) const;
  CNX_TieLineCapableFrame* FindThreadFrame(int nFrameID) const;
  CNX_AltrivonFrame* FindAltrivonFrame(int nFrameID) const;
  int GetFrameStatus(int nFrameID) const;
  int GetThreadStatus(int nFrameID) const;
  void SetThreadStatus(int nFrameID, int nThreadStatus);
  void SetFrameStatus(int nFrameID, int nStatus, int nFlag);
  void DeleteFrameThreadFiles(int nFrameID) const;
  CNX_AltrivonCombinerSystem* SystemFromRecord(const CNX_AltrivonFrame& frame) const;
  void FailSystemBuild(const CNX_AltrivonCombinerSystem& system, const char* pszWhy);

  std::function<void(UINT, WPARAM, LPARAM)> m_progress;
  CNX_PollThreadServices* m_pThreadServices = nullptr;
  BOOL m_bDatabaseNameDiffers = FALSE;
  std::vector<std::unique_ptr<CNX_AltrivonCombinerSystem>> m_parsedSystems;
  std::vector<MemberState> m_savedStates;
};
