// The thread pass of the device poll: thread files checked or fetched,
// combiner systems read and reported, tie-line connections rebuilt from
// the fetched files, and the combiner systems added with their frames.
#include <algorithm>
#include <cstdio>
#include <fstream>

#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/model/pollresults/NX_DevicePollResultsList.h"
#include "editor/model/pollresults/NX_ParsedAccessListsManager.h"
#include "editor/model/pollresults/NX_ParsedRemoteInputs.h"
#include "editor/model/pollresults/NX_ParsedTieLine.h"
#include "editor/model/pollresults/NX_ParsedTieLineList.h"
#include "editor/model/pollresults/NX_RemoteInputsAddress.h"
#include "editor/model/pollresults/NX_RouterFramePollResult.h"
#include "editor/comm/poll/NX_DevicePoll.h"
#include "editor/comm/poll/NX_PollThreadServices.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/altrivon/devices/NX_TieLineSysErrorManager.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/tielines/NX_TieLineConnectionInfo.h"
#include "editor/model/tielines/NX_TieLineRemoteInputs.h"
#include "editor/model/tielines/NX_TieLineRemoteInputsList.h"
#include "editor/model/tielines/NX_TieLineSysErrorMember.h"
#include "editor/model/tielines/NX_TieLinesRemoteInputsAccessManager.h"
#include "editor/model/tielineconnections/NX_CombinerSystemFileLookup.h"
#include "editor/model/tielineconnections/NX_TieLineConnectionsManager.h"
#include "editor/model/tielineconnections/NX_TieLineFileReader.h"
#include "platform/core/Trace.h"
#include "platform/core/LocalPath.h"

namespace {

// The tie-line role of a regular frame that carries threads.
constexpr int kRoleRegularThread = 1;

// Poll statuses the thread pass gives besides the shared ones.
constexpr int kStatusOK = 2;
// Given to the frames of a system whose member check found an error.
constexpr int kStatusFailed = 4;
// Counts together with kStatusOK as a frame the poll already knows, which decides the branch each
// frame takes in UploadThreads.
constexpr int kStatusChanged = 9;

// Thread statuses.
constexpr int kThreadNone = 0;
constexpr int kThreadOK = 14;
constexpr int kThreadUploadFailed = 15;
// Set on both ends of a matched tie line, but not over an earlier build or external failure.
constexpr int kThreadConnected = 17;
constexpr int kThreadBuildFailed = 18;
// MatchTieLines leaves this status alone whatever the outcome, so neither a later match nor a
// later miss replaces it.
constexpr int kThreadExternalFailed = 19;

// Error-member issues.
constexpr int kMemberMissing = 1;
constexpr int kMemberFits = 2;
// The frame reports a system ID that is set but is not the ID of the system being checked.
constexpr int kMemberOfAnotherSystem = 21;
// Covers a member with no system ID set, and one that has the right system but the wrong role.
constexpr int kMemberInvalid = 22;

// The thread-stage message and its stages.
constexpr UINT kMsgThreadStage = 1342;
constexpr WPARAM kStageUploading = 1;
constexpr WPARAM kStageParsing = 2;

// Results of the file dialog.
constexpr int kTransferDone = 1;
// Not a failure by itself: a new frame, or a known one outside the thread roles, still ends with
// kThreadOK on this result.
constexpr int kTransferNoFile = -7;

// Combiner-system IDs start here; a frame ID list names a system with one.
constexpr int kFirstSystemID = 512;

// The fallback for polls without services of their own. The pointer is only stored here and is not
// deleted.
CNX_PollThreadServices* g_pServices = nullptr;

// The format must take exactly one %d, since nValue is the only argument passed. Text beyond 159
// characters is cut off by snprintf.
void Log(const char* pszFormat, int nValue) {
  char szLine[160];
  std::snprintf(szLine, sizeof(szLine), pszFormat, nValue);
  LogLine("devicecomm", szLine);
}

// Null when the frame has no matrix manager or an empty one, so callers test the result and not
// the count.
const CNX_Matrix* FirstMatrix(const CNX_RouterFrame& frame) {
  const CNX_MatrixManager* pMatrices = frame.GetMatrixManager();
  return pMatrices != nullptr && pMatrices->GetCount() > 0 ? pMatrices->GetMatrix(0) : nullptr;
}

// Takes a null matrix, so it can be chained straight onto FirstMatrix.
const CNX_Component* FirstComponent(const CNX_Matrix* pMatrix) {
  return pMatrix != nullptr && pMatrix->GetComponentCount() > 0 ? pMatrix->GetComponent(0) : nullptr;
}

// Gives -1 for a missing frame or a frame without a matrix, which equals none of the types
// compared here (4 and 9).
int FirstMatrixType(const CNX_RouterFrame* pFrame) {
  const CNX_Matrix* pMatrix = pFrame != nullptr ? FirstMatrix(*pFrame) : nullptr;
  return pMatrix != nullptr ? pMatrix->GetMatrixType() : -1;
}

// A matrix of the frame takes part in a combiner system's output
// monitoring.
BOOL HasCombinerMemberMatrix(const CNX_RouterFrame& frame) {
  const CNX_MatrixManager* pMatrices = frame.GetMatrixManager();
  for (int i = 0; pMatrices != nullptr && i < pMatrices->GetCount(); ++i) {
    const CNX_Matrix* pMatrix = pMatrices->GetMatrix(i);
    if (pMatrix != nullptr && pMatrix->IsOutputMonitoring()) return TRUE;
  }
  return FALSE;
}

// Frame type, signal types, dual output and output monitor of a system
// from a member frame's first matrix.
void TakeMatrixSettings(CNX_AltrivonCombinerSystem& system, const CNX_RouterFrame& frame) {
  const CNX_Matrix* pMatrix = FirstMatrix(frame);
  // Without a matrix the system keeps all the settings it had.
  if (pMatrix == nullptr) return;
  system.SetCombFrameType(pMatrix->GetMatrixType());
  if (const CNX_Component* pComponent = FirstComponent(pMatrix)) {
    // Type 9 carries separate signal types for its outputs and inputs, read at position 0. The
    // other types have one for the whole component, and the system's input signal type is then
    // left as it was.
    if (pMatrix->GetMatrixType() == 9) {
      system.SetCombSignalType(pComponent->GetOutputSignalType(0));
      system.SetCombInputSignalType(pComponent->GetInputSignalType(0));
    } else {
      system.SetCombSignalType(pComponent->GetSignalType());
    }
  }
  system.SetCombHasDualOutput(pMatrix->GetMatrixSize() != nullptr ? pMatrix->GetMatrixSize()->IsStereo() : 0);
  system.SetCombHasOutputMon(pMatrix->IsOutputMonitoring());
}

// With both a combiner and a primary frame: a primary of matrix type 9
// gives the signal types, and a combiner of type 4 then makes the system
// one of frame type 9 without a gold combiner.
void ApplyPrimaryCombinerRule(CNX_AltrivonCombinerSystem& system, const CNX_AltrivonFrame* pCombiner,
                              const CNX_AltrivonFrame* pPrimary) {
  // The primary must be of type 9. In any other case the settings already taken from the reference
  // frame stand.
  if (pCombiner == nullptr || pPrimary == nullptr || FirstMatrixType(pPrimary) != 9) return;
  // TakeMatrixSettings overwrites the frame type with the primary's 9, so the old one is kept and
  // put back. With a combiner of type 2, the system ends as type 2 with the primary's signal
  // types. With a combiner of type 4, it ends as type 9 with the gold-combiner mark at 0.
  const int nFrameType = system.GetCombFrameType();
  TakeMatrixSettings(system, *pPrimary);
  system.SetCombFrameType(nFrameType);
  if (FirstMatrixType(pCombiner) == 4) {
    system.SetCombHasGoldComb(0);
    system.SetCombFrameType(9);
  }
}

BOOL OpenForReading(const CString& strPath, std::ifstream& in) {
  // An empty path leaves the stream unopened, and the parser then gets a stream with nothing to
  // read.
  if (strPath.IsEmpty()) return FALSE;
  in.open(strPath.GetString(), std::ios::binary);
  return in.is_open() ? TRUE : FALSE;
}

// The file name without its extension.
CString Title(const CString& strName) {
  // Only '/' separates folders here. "shows/main.dat" gives "main".
  const int nSlash = strName.ReverseFind('/');
  CString strLeaf = nSlash >= 0 ? strName.Mid(nSlash + 1) : strName;
  const int nDot = strLeaf.ReverseFind('.');
  // A dot in first place does not start an extension, so a name such as ".main" stays whole.
  return nDot > 0 ? strLeaf.Left(nDot) : strLeaf;
}

CString Folder(const CString& strPath) {
  const int nSlash = strPath.ReverseFind('/');
  // The slash is kept, so a file name can be appended directly. A path without a slash gives an
  // empty folder.
  return nSlash >= 0 ? strPath.Left(nSlash + 1) : CString();
}

}  // namespace

void SetPollThreadServices(CNX_PollThreadServices* pServices) { g_pServices = pServices; }

CNX_PollThreadServices* GetPollThreadServices() { return g_pServices; }

// ---- helpers

CNX_PollThreadServices* CNX_DevicePoll::Services() const {
  // The poll's own services win over the shared ones. The result can still be null, and each
  // caller handles that case itself.
  return m_pThreadServices != nullptr ? m_pThreadServices : g_pServices;
}

void CNX_DevicePoll::Progress(UINT nMessage, WPARAM wParam, LPARAM lParam) const {
  // A sink of its own, else the poll's progress window.
  if (m_progress)
    m_progress(nMessage, wParam, lParam);
  else
    SendProgress(nMessage, wParam, lParam);
}

// The base of the frame lookups in this pass. Without a list, with a negative ID, or for a device
// that is not tie-line capable, it gives null. A non-null result therefore also proves that
// m_pWorkingList is set, which the status methods below rely on.
CNX_TieLineCapableFrame* CNX_DevicePoll::FindThreadFrame(int nFrameID) const {
  if (m_pWorkingList == nullptr || nFrameID < 0) return nullptr;
  return dynamic_cast<CNX_TieLineCapableFrame*>(m_pWorkingList->FindDeviceByNumber(CNX_DeviceList::kFrames, nFrameID));
}

CNX_AltrivonFrame* CNX_DevicePoll::FindAltrivonFrame(int nFrameID) const {
  return dynamic_cast<CNX_AltrivonFrame*>(FindThreadFrame(nFrameID));
}

int CNX_DevicePoll::GetFrameStatus(int nFrameID) const {
  const CNX_TieLineCapableFrame* pFrame = FindThreadFrame(nFrameID);
  // The list is used only after a frame was found in it, so it needs no test of its own.
  return pFrame != nullptr ? m_pWorkingList->GetDeviceStatus(pFrame->GetDeviceID()) : kStatusNotFound;
}

int CNX_DevicePoll::GetThreadStatus(int nFrameID) const {
  const CNX_TieLineCapableFrame* pFrame = FindThreadFrame(nFrameID);
  // The frame is tested first: the poll results are reached through the list, which is known to
  // exist only when a frame was found.
  if (pFrame == nullptr || m_pWorkingList->GetPollResults() == nullptr) return kThreadNone;
  const auto* pResult =
      dynamic_cast<const CNX_RouterFramePollResult*>(m_pWorkingList->GetPollResults()->GetResult(pFrame->GetDeviceID()));
  return pResult != nullptr ? pResult->GetThreadStatus() : kThreadNone;
}

// Does nothing for a frame that is not in the list or has no router-frame result. Callers can
// therefore pass the IDs of missing members without testing them.
void CNX_DevicePoll::SetThreadStatus(int nFrameID, int nThreadStatus) {
  const CNX_TieLineCapableFrame* pFrame = FindThreadFrame(nFrameID);
  if (pFrame == nullptr || m_pWorkingList->GetPollResults() == nullptr) return;
  if (auto* pResult =
          dynamic_cast<CNX_RouterFramePollResult*>(m_pWorkingList->GetPollResults()->GetResult(pFrame->GetDeviceID())))
    pResult->SetThreadStatus(nThreadStatus);
}

// Like SetThreadStatus, it ignores an ID that the list does not hold.
void CNX_DevicePoll::SetFrameStatus(int nFrameID, int nStatus, int nFlag) {
  if (const CNX_TieLineCapableFrame* pFrame = FindThreadFrame(nFrameID))
    m_pWorkingList->SetDeviceStatus(pFrame->GetDeviceID(), nStatus, nFlag);
}

void CNX_DevicePoll::DeleteFrameThreadFiles(int nFrameID) const {
  // A frame can have two files, one for each value of the flag, and both go. The result of remove
  // is not looked at, so a file that is not there does no harm.
  for (BOOL bFetched : {FALSE, TRUE}) {
    CString strPath;
    CNX_TieLineCapableFrame::GetTieLineFilePathForID(nFrameID, bFetched, strPath);
    if (!strPath.IsEmpty()) std::remove(strPath.GetString());
  }
}

// ---- the pass

void CNX_DevicePoll::RunThreadSteps(BOOL bFullPoll) {
  // The order matters. The upload fills the current and new frame lists that the next two steps
  // branch on, and the connections are built by reading the thread files, so those files can go
  // only at the very end.
  UploadThreads();
  if (bFullPoll) ReadThreadSystems();
  BuildThreadConnections();
  if (bFullPoll) FixTieLineRoles();
  DeleteThreadFiles();
}

// Sorts the frames by family and poll status, gives each handled one a thread status, and enters
// it as current or new where its threads matter to the later steps. New frames supply the files
// for BuildThreadConnections, while a single current frame is enough to keep that method from
// building connections from files.
void CNX_DevicePoll::UploadThreads() {
  Progress(kMsgThreadStage, kStageUploading, 0);
  // The results of the last pass go before the list is tested, so a poll without a list also ends
  // with empty frame lists.
  m_bDatabaseNameDiffers = FALSE;
  m_currentThreadFrames.RemoveAll();
  m_newThreadFrames.RemoveAll();
  if (m_pWorkingList == nullptr) return;
  const int nEditorAddress = GetEditorContext().GetPreferenceInt("EditorAddress", 0);
  CNX_PollThreadServices* pServices = Services();
  CNX_CombinerSystemFileLookup systems(m_pWorkingList);

  auto threadSwitch = [pServices](const CNX_TieLineCapableFrame& frame) {
    // A switch value of 0 means off. Without services every switch counts as off, so known Stravel
    // and Morvessa frames get kThreadOK without a comparison and new ones are not entered as new
    // thread frames.
    if (pServices != nullptr) return pServices->GetThreadSwitch(frame);
    Log("frame %d: no family services for its thread switch, taken as off", frame.GetFrameID());
    return 0;
  };

  // The frames are gathered first and handled after the walk has ended, because the handling runs
  // modal dialogs and changes device statuses.
  std::vector<CNX_TieLineCapableFrame*> frames;
  m_pWorkingList->WalkDevices([&frames](CNX_DownloadableDevice* pDevice) {
    if (auto* pFrame = dynamic_cast<CNX_TieLineCapableFrame*>(pDevice)) frames.push_back(pFrame);
    return true;
  });

  for (CNX_TieLineCapableFrame* pFrame : frames) {
    const int nFrameID = pFrame->GetFrameID();
    const int nStatus = m_pWorkingList->GetDeviceStatus(pFrame->GetDeviceID());
    // A frame that is neither known nor new falls through both branches below and keeps the thread
    // status it had.
    const BOOL bKnown = nStatus == kStatusOK || nStatus == kStatusChanged;
    const int nType = pFrame->GetDeviceType();

    if (nType == kStravelType) {
      if (bKnown && pFrame->HasTieLines()) {
        CString strTFile;
        CString strPFile;
        pFrame->GetTieLineFilePath(strPFile, TRUE);
        if (threadSwitch(*pFrame) != 0) {
          pFrame->WriteTieLineFile(strTFile, TRUE, &systems);
          // With the switch on, the file written from the list must match the fetched one. With it
          // off, the file is still written but nothing is compared.
          SetThreadStatus(nFrameID, ThreadFilesMatch(strPFile, strTFile) ? kThreadOK : kThreadUploadFailed);
        } else {
          SetThreadStatus(nFrameID, kThreadOK);
          pFrame->WriteTieLineFile(strTFile, TRUE, &systems);
        }
        // Entered whether or not the files matched, because the list already holds tie lines for
        // this frame.
        m_currentThreadFrames.Add(nFrameID);
      } else if (nStatus == kStatusNew) {
        // No file is transferred for a new Stravel frame in this step. It joins the new frames
        // only when its switch is on.
        SetThreadStatus(nFrameID, kThreadOK);
        if (threadSwitch(*pFrame) != 0) m_newThreadFrames.Add(nFrameID);
      }
    } else if (nType == kMorvessaType) {
      auto* pMorvessa = static_cast<CNX_MorvessaRouter*>(pFrame);
      // Such a router is passed over completely: its thread status stays and it joins neither
      // list.
      if (!pMorvessa->HasActiveCardWithThreadFirmware()) continue;
      if (bKnown && pFrame->HasTieLines()) {
        CString strTFile;
        pFrame->GetTieLineFilePath(strTFile, FALSE);
        if (threadSwitch(*pFrame) != 0) {
          // The file is hashed, rewritten in place from the list and hashed again, so equal sums
          // mean it already said what the list says. The first sum has to be taken before
          // WriteTieLineFile, since the old contents are gone afterwards.
          DWORD dwBefore = 0;
          DWORD dwAfter = 0;
          const BOOL bReadBefore = FileCrc32(strTFile, dwBefore) == 0;
          pFrame->WriteTieLineFile(strTFile, TRUE, &systems);
          const BOOL bReadAfter = FileCrc32(strTFile, dwAfter) == 0;
          // Both reads must have worked. The sums start at 0, so without the two flags a pair of
          // failed reads could pass as a match.
          SetThreadStatus(nFrameID, bReadBefore && bReadAfter && dwBefore == dwAfter ? kThreadOK : kThreadUploadFailed);
        } else {
          SetThreadStatus(nFrameID, kThreadOK);
          pFrame->WriteTieLineFile(strTFile, TRUE, &systems);
        }
        m_currentThreadFrames.Add(nFrameID);
      } else if (nStatus == kStatusNew) {
        SetThreadStatus(nFrameID, kThreadOK);
        if (threadSwitch(*pFrame) != 0) m_newThreadFrames.Add(nFrameID);
      }
    } else if (nType == kAltrivonType) {
      auto* pAltrivon = static_cast<CNX_AltrivonFrame*>(pFrame);
      if (!pAltrivon->IsModelCombinerCapable()) continue;  // no thread firmware
      if (bKnown) {
        const int nRole = pFrame->GetTieLineMode();
        // Relies on the role values from kRoleRegularThread (1) up to kRoleCombiner being one
        // unbroken range of roles with threads.
        const BOOL bThreadRole = nRole >= kRoleRegularThread && nRole <= kRoleCombiner;
        ThreadFileTransfer transfer;
        transfer.nEditorAddress = nEditorAddress;
        transfer.nFrameID = nFrameID;
        if (bThreadRole) {
          // A frame with a thread role has its file written from the list first and is transferred
          // in mode 2. Any other frame only gets its path looked up and uses mode 1.
          pFrame->WriteTieLineFile(transfer.strFile, TRUE, &systems);
          transfer.nMode = 2;
        } else {
          pFrame->GetTieLineFilePath(transfer.strFile, FALSE);
          transfer.nMode = 1;
          transfer.nCrc = 0;
        }
        // Runs the file dialog modally, so the loop stands still until this frame's transfer has
        // ended.
        const int nResult = TransferThreadFile(transfer);
        if (nResult == kTransferDone) {
          SetThreadStatus(nFrameID, kThreadOK);
          m_currentThreadFrames.Add(nFrameID);
        } else if (nResult == kTransferNoFile && transfer.nMode == 1) {
          // Without a thread role, having no file is the expected state. The frame is fine but
          // does not count as a current thread frame.
          SetThreadStatus(nFrameID, kThreadOK);
        } else {
          // A failed transfer does not count against a regular frame. The file is removed only in
          // mode 2, where it was written just above for this transfer.
          SetThreadStatus(nFrameID, nRole == kRoleRegular ? kThreadOK : kThreadUploadFailed);
          if (transfer.nMode == 2) std::remove(transfer.strFile.GetString());
        }
      } else if (nStatus == kStatusNew) {
        CString strReported;
        if (pServices != nullptr) {
          strReported = pServices->GetThreadFileName(*pAltrivon);
        } else {
          Log("frame %d: no family services for its thread-file name, taken as none", nFrameID);
        }
        // A new frame that reports no file name has nothing to fetch. Missing services end here
        // too, as the name then stays empty.
        if (strReported.IsEmpty()) {
          SetThreadStatus(nFrameID, kThreadOK);
          continue;
        }
        const CString strStored = pAltrivon->GetDatabaseName();
        // The flag is only ever raised in this loop, so one frame with another database name is
        // enough, whatever the frames after it report. The folder and extension are stripped
        // before the comparison.
        if (Title(strStored) != GetEditorContext().GetDatabaseName()) m_bDatabaseNameDiffers = TRUE;
        ThreadFileTransfer transfer;
        transfer.nEditorAddress = nEditorAddress;
        transfer.nFrameID = nFrameID;
        transfer.nMode = 0;
        // Mode 0 fetches to the frame's own thread-file path, which is where ReadThreadSystems and
        // BuildThreadConnections look for it.
        pFrame->GetTieLineFilePath(transfer.strOutputPath, FALSE);
        if (!strStored.IsEmpty()) {
          char szExtension[16];
          std::snprintf(szExtension, sizeof(szExtension), ".T%X", static_cast<unsigned>(nFrameID));
          // The extension holds the frame ID in upper-case hex. Frame 26 with the stored name
          // "main.dat" and a database in "/shows/" gives "/shows/main.T1A". Without a stored name,
          // strFile stays empty.
          transfer.strFile = MatchFileCase(Folder(GetEditorContext().GetDatabasePath()) + Title(strStored) + szExtension);
        }
        const int nResult = TransferThreadFile(transfer);
        if (nResult == kTransferDone) {
          SetThreadStatus(nFrameID, kThreadOK);
          // Only a file that really arrived makes the frame new for the later steps. No file at
          // all leaves it at kThreadOK but outside the list.
          m_newThreadFrames.Add(nFrameID);
        } else {
          SetThreadStatus(nFrameID, nResult == kTransferNoFile ? kThreadOK : kThreadUploadFailed);
        }
      }
    }
  }
}

// Fills the error list from one of two sources. With new thread frames, the systems are parsed
// from the fetched files and their members are not checked here. Without any, they come from the
// frames' own records, and CollectSystemErrors checks the members as well.
void CNX_DevicePoll::ReadThreadSystems() {
  if (m_newThreadFrames.GetCount() == 0) {
    CollectSystemErrors();
    return;
  }
  Progress(kMsgThreadStage, kStageParsing, 0);
  if (m_pErrors == nullptr) return;
  // Cleared before the loop, so systems of an earlier poll do not mix with those parsed now.
  m_pErrors->RemoveAll();
  CNX_PollThreadServices* pServices = Services();
  for (int nFrameID : m_newThreadFrames.GetIDs()) {
    if (pServices == nullptr) {
      Log("frame %d: no family services to read the combiner system of its thread file", nFrameID);
      continue;
    }
    CString strPath;
    CNX_TieLineCapableFrame::GetTieLineFilePathForID(nFrameID, FALSE, strPath);
    std::unique_ptr<CNX_AltrivonCombinerSystem> pSystem = pServices->ParseCombinerSystem(strPath);
    // The unique_ptr still owns the parsed system and frees it at the end of this turn.
    if (pSystem != nullptr) m_pErrors->AddSystem(pSystem.get());
  }
}

// Builds a system from the record that the services read for the frame. The caller owns the
// result, and gets null when there are no services or the frame has no record.
CNX_AltrivonCombinerSystem* CNX_DevicePoll::SystemFromRecord(const CNX_AltrivonFrame& frame) const {
  CNX_PollThreadServices* pServices = Services();
  CNX_CombinerRecord record;
  if (pServices == nullptr || !pServices->GetCombinerRecord(frame, record)) return nullptr;
  auto* pSystem = new CNX_AltrivonCombinerSystem;
  pSystem->SetSystemID(record.nSystemID);
  pSystem->SetMinCost(record.nMinCost);
  pSystem->SetCombLevel(record.nLevel);
  pSystem->SetCombNumSources(record.nSources);
  pSystem->SetCombNumDests(record.nDests);
  // The member counts come from the ID vectors themselves, so they always agree with the IDs
  // filled in below.
  pSystem->SetCombNumPrimFrames(static_cast<int>(record.primaryIDs.size()));
  pSystem->SetCombNumCombFrames(static_cast<int>(record.combinerIDs.size()));
  pSystem->SetCombStartingFrameID(record.nStartingFrameID);
  pSystem->SetCombFirstSource(record.nFirstSource);
  pSystem->SetCombFirstDest(record.nFirstDest);
  pSystem->SetCombStartingSourceOffset(record.nSources);
  pSystem->SetCombStartingDestOffset(record.nDests);
  for (std::size_t i = 0; i < record.primaryIDs.size(); ++i)
    pSystem->SetPrimFrameID(static_cast<int>(i), record.primaryIDs[i]);
  for (std::size_t i = 0; i < record.combinerIDs.size(); ++i)
    pSystem->SetCombFrameID(static_cast<int>(i), record.combinerIDs[i]);
  // The record says nothing here about frame or signal types, so they come from the first matrix
  // of the frame that gave the record.
  TakeMatrixSettings(*pSystem, frame);
  return pSystem;
}

// Collects the systems that newly found primary and combiner frames report, one per system ID, and
// then checks their members.
void CNX_DevicePoll::CollectSystemErrors() {
  Progress(kMsgThreadStage, kStageParsing, 0);
  if (m_pErrors == nullptr || m_pWorkingList == nullptr) return;
  m_pErrors->RemoveAll();
  CNX_PollThreadServices* pServices = Services();

  std::vector<CNX_AltrivonFrame*> frames;
  m_pWorkingList->WalkDevices([&frames](CNX_DownloadableDevice* pDevice) {
    if (auto* pFrame = dynamic_cast<CNX_AltrivonFrame*>(pDevice)) frames.push_back(pFrame);
    return true;
  });
  for (CNX_AltrivonFrame* pFrame : frames) {
    const int nRole = pFrame->GetTieLineMode();
    if (GetFrameStatus(pFrame->GetFrameID()) != kStatusNew || (nRole != kRolePrimary && nRole != kRoleCombiner)) continue;
    const int nSystemID = pFrame->GetCombinerSystemID();
    // Every member reports the same system, so the first frame to get through adds it and the rest
    // stop here. Systems that the working list already holds are left out.
    if (m_pWorkingList->HasCombinerSystem(nSystemID) || m_pErrors->HasSystem(nSystemID)) continue;
    if (pServices == nullptr) {
      Log("frame %d: no family services for its combiner-system record", pFrame->GetFrameID());
      continue;
    }
    // A primary frame reports through a new combiner frame of its system
    // when there is one.
    const CNX_AltrivonFrame* pSource = pFrame;
    if (nRole == kRolePrimary) {
      for (const CNX_AltrivonFrame* pOther : frames) {
        // The other frame must share the system ID, have the combiner role and be new itself. The
        // first one in list order is taken, and without one the primary frame's own record is
        // used.
        if (pOther->GetTieLineMode() == kRoleCombiner && pOther->GetCombinerSystemID() == nSystemID &&
            GetFrameStatus(pOther->GetFrameID()) == kStatusNew) {
          pSource = pOther;
          break;
        }
      }
    }
    std::unique_ptr<CNX_AltrivonCombinerSystem> pSystem(SystemFromRecord(*pSource));
    // A system needs at least two primary frames to be kept. A record naming one or none is
    // dropped without a message.
    if (pSystem == nullptr || pSystem->GetCombNumPrimFrames() <= 1) continue;
    m_pErrors->AddSystem(pSystem.get());
  }
  // Runs once all systems are in, because the check may take frames out of their systems.
  CheckSystemMembers();
}

// Compares what each system says about its members with what the frames themselves report. It
// works in two sweeps. The first only judges, and the second resets the frames of the systems that
// failed. Resetting at once would change the role and system ID of a frame named by two systems
// before the second one had been judged.
void CNX_DevicePoll::CheckSystemMembers() {
  if (m_pErrors == nullptr || m_pWorkingList == nullptr) return;
  std::vector<int> brokenSystems;
  for (int s = 0; s < m_pErrors->GetCount(); ++s) {
    CNX_AltrivonCombinerSystem* pSystem = m_pErrors->GetSystem(s);
    const int nSystemID = pSystem->GetSystemID();
    BOOL bErrors = FALSE;
    // Side 0 is the primary frames and side 1 the combiner frames, with the same checks for both
    // but another expected role.
    for (int nSide = 0; nSide < 2; ++nSide) {
      const BOOL bPrimary = nSide == 0;
      const int nExpectedRole = bPrimary ? kRolePrimary : kRoleCombiner;
      const int nCount = bPrimary ? pSystem->GetCombNumPrimFrames() : pSystem->GetCombNumCombFrames();
      for (int i = 0; i < nCount; ++i) {
        const int nFrameID = bPrimary ? pSystem->GetPrimFrameID(i) : pSystem->GetCombFrameID(i);
        CNX_TieLineSysErrorMember member;
        CNX_AltrivonFrame* pFrame = FindAltrivonFrame(nFrameID);
        if (pFrame != nullptr) {
          const int nFrameSystem = pFrame->GetCombinerSystemID();
          const int nRole = pFrame->GetTieLineMode();
          CString strName;
          pFrame->GetFrameName(strName);
          member.SetSystemID(nFrameSystem);
          member.SetFrameID(nFrameID);
          member.SetFrameName(strName);
          member.SetRole(nRole);
          const CNX_Matrix* pMatrix = FirstMatrix(*pFrame);
          if (pMatrix != nullptr) {
            if (pMatrix->GetMatrixSize() != nullptr) member.SetMatrixSize(pMatrix->GetMatrixSize()->GetSizeCode());
            member.SetMatrixType(pMatrix->GetMatrixType());
            if (const CNX_Component* pComponent = FirstComponent(pMatrix)) {
              member.SetLevel(pComponent->GetLevel());
              member.SetDestinationOffset(pComponent->GetFirstOutput());
              member.SetSourceOffset(pComponent->GetFirstInput());
              member.SetSignalType(pComponent->GetSignalType());
            }
          }
          member.SetSeveralMatrices(pFrame->GetMatrixManager()->GetCount() > 1 ? 1 : 0);
          member.SetPartitioned(HasCombinerMemberMatrix(*pFrame));
          const int nStatus = GetFrameStatus(nFrameID);
          // A new frame has answered the poll, so it is entered in the error list as OK.
          member.SetPollStatus(nStatus == kStatusNew ? kStatusOK : nStatus);
          if (nFrameSystem == nSystemID && nRole == nExpectedRole) {
            // Each fitting member overwrites the type and signal type, so the last one counts. As
            // the combiner side runs second, a fitting combiner with a matrix outranks the
            // primaries.
            if (pMatrix != nullptr) pSystem->SetCombFrameType(pMatrix->GetMatrixType());
            if (const CNX_Component* pComponent = FirstComponent(pMatrix)) pSystem->SetCombSignalType(pComponent->GetSignalType());
            member.SetIssueStatus(kMemberFits);
          } else if (nFrameSystem == nSystemID) {
            // The system is right but the role is not, for example a primary frame in a combiner
            // place.
            member.SetIssueStatus(kMemberInvalid);
          } else {
            // Both -1 and 0xFFFF stand for no system. When system 512 is checked, a member
            // reporting 513 belongs to another system, while one reporting 0xFFFF is invalid.
            const BOOL bSet = nFrameSystem != -1 && nFrameSystem != 0xFFFF;
            member.SetIssueStatus(bSet ? kMemberOfAnotherSystem : kMemberInvalid);
          }
        } else {
          char szName[32];
          // A member that did not answer still gets an entry, with the role it should have had and
          // a name made from its ID, such as "FRAME 12".
          std::snprintf(szName, sizeof(szName), "FRAME %d", nFrameID);
          member.SetSystemID(nSystemID);
          member.SetFrameID(nFrameID);
          member.SetFrameName(szName);
          member.SetPollStatus(kStatusNotFound);
          member.SetIssueStatus(kMemberMissing);
          member.SetRole(nExpectedRole);
        }
        // One member that does not fit is enough to break the whole system, a missing one
        // included.
        if (member.GetIssueStatus() != kMemberFits) bErrors = TRUE;
        m_pErrors->AddMember(nSystemID, member);
      }
    }
    m_pErrors->SetSystemStatus(nSystemID, bErrors ? 1 : 0);
    if (bErrors) brokenSystems.push_back(nSystemID);
  }

  // The frames of a broken system leave it.
  for (int nSystemID : brokenSystems) {
    const CNX_AltrivonCombinerSystem* pSystem = m_pErrors->FindSystem(nSystemID);
    if (pSystem == nullptr) continue;
    // Goes over all recorded members, so the frames that fitted are reset along with the faulty
    // ones. Missing members have no frame and are skipped.
    for (int m = 0; m < pSystem->GetSysErrorCount(); ++m) {
      const CNX_TieLineSysErrorMember* pMember = pSystem->GetSysError(m);
      CNX_AltrivonFrame* pFrame = FindAltrivonFrame(pMember->GetFrameID());
      if (pFrame == nullptr) continue;
      const int nRole = pFrame->GetTieLineMode();
      pFrame->SetCombinerSystemID(-1);
      // The role is put back to regular, except for a frame of another system that is neither
      // primary nor combiner, which keeps its role. With the system ID at -1,
      // RebuildCombinerSystemsFromFrames will not pick the frame up later.
      if (!(pMember->GetIssueStatus() == kMemberOfAnotherSystem && nRole != kRolePrimary && nRole != kRoleCombiner))
        pFrame->SetTieLineMode(kRoleRegular);
      SetFrameStatus(pFrame->GetFrameID(), kStatusFailed, 1);
      m_newThreadFrames.Remove(pFrame->GetFrameID());
      DeleteFrameThreadFiles(pFrame->GetFrameID());
    }
  }
}

// ---- connections from the thread files

void CNX_DevicePoll::BuildThreadConnections() {
  // Connections are built from files only when there are new thread frames and no current ones. In
  // any other case the list's connections stay untouched and just the combiner systems are
  // completed. That call tests for a missing list itself.
  if (m_newThreadFrames.GetCount() == 0 || m_currentThreadFrames.GetCount() > 0 || m_pWorkingList == nullptr) {
    RebuildCombinerSystemsFromFrames();
    return;
  }
  Progress(kMsgThreadStage, kStageParsing, 0);
  m_pConnections->BuildConnections(m_pWorkingList, TRUE);
  // Emptied before the loop because each Parse below is handed the same access lists, and
  // BuildRemoteInputAccess looks them up afterwards.
  m_pAccessLists->RemoveAll();
  const std::vector<int> newFrames = m_newThreadFrames.GetIDs();
  for (int nFrameID : newFrames) {
    CString strPath;
    CNX_TieLineCapableFrame::GetTieLineFilePathForID(nFrameID, FALSE, strPath);
    std::ifstream in;
    OpenForReading(strPath, in);  // a file that cannot be opened reads as empty
    CNX_TieLineFileReader reader;
    reader.Parse(in, 1, m_pWorkingList, m_pAccessLists.get());
    const CNX_AltrivonCombinerSystem* pParsed = reader.GetCombinerSystem();
    if (pParsed != nullptr && pParsed->GetSystemID() != -1 &&
        static_cast<int>(m_parsedSystems.size()) < kMaxParsedSystems) {
      BOOL bHeld = FALSE;
      // Several files can describe the same system, and only the first description of an ID is
      // kept. The system is copied because the reader that owns it ends with this turn.
      for (const auto& p : m_parsedSystems) bHeld = bHeld || p->GetSystemID() == pParsed->GetSystemID();
      if (!bHeld) m_parsedSystems.push_back(std::make_unique<CNX_AltrivonCombinerSystem>(*pParsed));
    }
    for (int i = 0; i < reader.GetListCount(); ++i) {
      const CNX_ParsedTieLineList* pList = reader.GetList(i);
      // Kind 1 lists are the input side. MatchTieLines finds the output side, kind 2, in the file
      // of the feeding frame.
      if (pList != nullptr && pList->GetKind() == 1) MatchTieLines(nFrameID, *pList);
    }
  }
  // Has to wait for the whole loop: it needs the finished set of connections, and the access lists
  // of all the files.
  BuildRemoteInputAccess();
  if (m_pConnections->GetConnectionCount() > 0) m_pConnections->CommitConnections();
  // Uses up m_parsedSystems, which is emptied right after so that the next pass starts without
  // them.
  ReconcileCombinerSystems();
  m_parsedSystems.clear();
}

// Pairs one input list of a frame with the output list in the feeding frame's file that points
// back at it, and turns the pair into connections. Both frames get a thread status from the
// outcome. TRUE means at least one position was paired.
BOOL CNX_DevicePoll::MatchTieLines(int nFrameID, const CNX_ParsedTieLineList& inputs) {
  const int nFeeding = inputs.GetFrameID();
  CNX_TieLineCapableFrame* pFrame = FindThreadFrame(nFrameID);
  CNX_TieLineCapableFrame* pFeeding = FindThreadFrame(nFeeding);
  BOOL bFound = FALSE;
  if (pFrame != nullptr && pFeeding != nullptr) {
    CString strPath;
    pFeeding->GetTieLineFilePath(strPath, FALSE);
    std::ifstream in;
    OpenForReading(strPath, in);
    CNX_TieLineFileReader reader;
    reader.Parse(in, 2, m_pWorkingList, nullptr);
    const int nSystemID = pFrame->GetCombinerSystemID();
    for (int i = 0; i < reader.GetListCount(); ++i) {
      const CNX_ParsedTieLineList* pOutputs = reader.GetList(i);
      // The entries are paired by position, so lists of different length cannot belong together.
      if (pOutputs == nullptr || pOutputs->GetKind() != 2 || pOutputs->GetEntryCount() != inputs.GetEntryCount()) continue;
      const int nNamed = pOutputs->GetFrameID();
      // The output list may name the frame itself or the combiner system it belongs to. For frame
      // 7 in system 513, both 7 and 513 match. The lower bound of 512 keeps an ID of -1 from
      // matching a frame that has no system.
      if (nNamed != nFrameID && !(nNamed >= kFirstSystemID && nNamed == nSystemID)) continue;
      // Two empty lists agree in length but give 0 positions, and so count as not found. The
      // search ends at the first list that fits either way.
      bFound = AddTieLineConnections(nFeeding, *pOutputs, nFrameID, inputs) > 0;
      break;
    }
  }
  // A failure sticks. A frame that matched one list (17) and then misses another becomes 18, and a
  // later match leaves it at 18. An external failure (19) is not touched in either case.
  for (int nID : {nFrameID, nFeeding}) {
    if (FindThreadFrame(nID) == nullptr) continue;
    const int nCurrent = GetThreadStatus(nID);
    if (bFound) {
      if (nCurrent != kThreadBuildFailed && nCurrent != kThreadExternalFailed) SetThreadStatus(nID, kThreadConnected);
    } else if (nCurrent != kThreadExternalFailed) {
      SetThreadStatus(nID, kThreadBuildFailed);
    }
  }
  return bFound;
}

// Makes one connection for each position that both lists have. The return value is the number of
// positions paired, and it is 0 when either frame is not in the list.
int CNX_DevicePoll::AddTieLineConnections(int nSourceFrameID, const CNX_ParsedTieLineList& outputs,
                                          int nDestinationFrameID, const CNX_ParsedTieLineList& inputs) {
  CNX_TieLineCapableFrame* pSource = FindThreadFrame(nSourceFrameID);
  CNX_TieLineCapableFrame* pDestination = FindThreadFrame(nDestinationFrameID);
  if (pSource == nullptr || pDestination == nullptr) {
    if (pDestination != nullptr)
      SetThreadStatus(nDestinationFrameID,
                      pDestination->GetTieLineMode() == kRolePrimary ? kThreadExternalFailed : kThreadBuildFailed);
    return 0;
  }
  const int nSourceSystem = pSource->GetCombinerSystemID();
  // The connection names a combiner system only when both ends report the same one. Ends in
  // different systems give -1, as do two ends without a system.
  const int nCommonSystem = nSourceSystem == pDestination->GetCombinerSystemID() ? nSourceSystem : -1;
  const int nPositions = std::min(outputs.GetEntryCount(), inputs.GetEntryCount());
  for (int i = 0; i < nPositions; ++i) {
    const CNX_ParsedTieLine* pOut = outputs.GetEntry(i);
    const CNX_ParsedTieLine* pIn = inputs.GetEntry(i);
    auto pConnection = std::make_unique<CNX_TieLineConnectionInfo>();
    pConnection->SetSourceFrameID(nSourceFrameID);
    pConnection->SetSourceLevel(inputs.GetLevel());
    pConnection->SetOutputNumber(pOut->GetNumber());
    pConnection->SetOutputSignalType(pOut->GetTimeout());
    pConnection->SetDestinationFrameID(nDestinationFrameID);
    pConnection->SetDestinationLevel(outputs.GetLevel());
    pConnection->SetInputNumber(pIn->GetNumber());
    pConnection->SetInputSignalType(pIn->GetTimeout());
    pConnection->SetThreadTimeout(pIn->GetThreadTimeout());
    pConnection->SetCombinerSystemID(nCommonSystem);
    for (int a = 0; a < pIn->GetAccessListCount(); ++a) pConnection->AddListValue(pIn->GetAccessList(a));
    m_pConnections->FillInputConnectors(*pConnection, pDestination);
    m_pConnections->FillOutputConnectors(*pConnection, pSource);
    m_pConnections->SetConnectionPortStates(*pConnection, 1, -1);
    // The connection list takes ownership only when it returns an index. Otherwise the unique_ptr
    // keeps the connection and frees it.
    if (m_pConnections->AddConnection(pConnection.get()) >= 0) pConnection.release();
  }
  return nPositions;
}

// Gives each connection the list of remote inputs it may reach. The inputs come from the access
// lists it refers to by value, and the frames that hold them are found through the connection's
// reach table.
void CNX_DevicePoll::BuildRemoteInputAccess() {
  CNX_RemoteInputsAddress reach;
  for (int c = 0; c < m_pConnections->GetConnectionCount(); ++c) {
    CNX_TieLineConnectionInfo* pConnection = m_pConnections->GetConnection(c);
    if (pConnection == nullptr) continue;
    m_pConnections->FillReachTable(reach, *pConnection);
    CNX_TieLineRemoteInputsList list;
    for (int v = 0; v < pConnection->GetListCount(); ++v) {
      const CNX_ParsedRemoteInputs* pAccess = m_pAccessLists->FindList(pConnection->GetListValue(v));
      // A value without a matching access list adds nothing to the connection.
      if (pAccess == nullptr) continue;
      const int nLevel = pAccess->GetLevel();
      // The bound is inclusive, as GetHighestInput is an input number and not a count.
      for (int k = 0; k <= pAccess->GetHighestInput(); ++k) {
        if (!pAccess->HasInput(k)) continue;
        const int nFrameID = FindRemoteInputFrame(reach, pConnection->GetSourceFrameID(), nLevel, k);
        // An input that no reachable frame carries gives -1 and is left out.
        if (nFrameID >= 0) list.AddInput(nFrameID, nLevel, k);
      }
    }
    for (int r = 0; r < reach.GetCount(); ++r) {
      const CNX_RemoteInputsAddress::Entry entry = reach.GetEntry(r);
      // Reachable frame and level pairs that got no input above still receive an entry, with
      // nothing added to it, so the list covers the whole reach table.
      if (list.FindIndex(entry.nFrameID, entry.nLevel) >= 0) continue;
      auto* pEntry = new CNX_TieLineRemoteInputs;
      pEntry->SetFrameID(entry.nFrameID);
      pEntry->SetLevel(entry.nLevel);
      // The list owns the entry only if Add accepts it. A refused entry is deleted here.
      if (list.Add(pEntry) < 0) delete pEntry;
    }
    pConnection->SetRemoteInputsList(&list);
    if (CNX_TieLineCapableFrame* pDestination = FindThreadFrame(pConnection->GetDestinationFrameID())) {
      // The local list ends with this turn, so the destination's manager is given a heap copy of
      // its own. When the manager refuses it, the copy is deleted and the connection gets no ID.
      auto* pCopy = new CNX_TieLineRemoteInputsList(list);
      const int nID = pDestination->GetRemoteInputsAccessManager()->AddRemoteInputsList(pCopy);
      if (nID < 0) {
        delete pCopy;
      } else {
        pConnection->SetRemoteInputsID(nID);
      }
    }
    // One table serves all connections. Without clearing it, the next connection would also see
    // the frames reached by this one.
    reach.RemoveAll();
  }
}

// Gives the first frame that has the input on the given level and is in the reach table, or -1.
// The named frame is tried before the Altrivon frames, which follow in list order.
int CNX_DevicePoll::FindRemoteInputFrame(const CNX_RemoteInputsAddress& reach, int nFrameID, int nLevel,
                                         int nInput) const {
  auto carries = [nLevel, nInput](const CNX_RouterFrame& frame) {
    const CNX_MatrixManager* pMatrices = frame.GetMatrixManager();
    for (int m = 0; pMatrices != nullptr && m < pMatrices->GetCount(); ++m) {
      const CNX_Matrix* pMatrix = pMatrices->GetMatrix(m);
      for (int c = 0; pMatrix != nullptr && c < pMatrix->GetComponentCount(); ++c) {
        const CNX_Component* p = pMatrix->GetComponent(c);
        if (p != nullptr && p->GetLevel() == nLevel && p->HasMatrixInput(nInput)) return true;
      }
    }
    return false;
  };
  auto reachable = [&reach](int nID) {
    for (int r = 0; r < reach.GetCount(); ++r)
      if (reach.GetEntry(r).nFrameID == nID) return true;
    return false;
  };
  std::vector<const CNX_RouterFrame*> candidates;
  // If this is an Altrivon frame, the walk adds it a second time. That changes nothing, because
  // the first hit ends the search.
  if (const CNX_TieLineCapableFrame* pFrame = FindThreadFrame(nFrameID)) candidates.push_back(pFrame);
  if (m_pWorkingList != nullptr) {
    m_pWorkingList->WalkDevices([&candidates](CNX_DownloadableDevice* pDevice) {
      if (auto* pAltrivon = dynamic_cast<CNX_AltrivonFrame*>(pDevice)) candidates.push_back(pAltrivon);
      return true;
    });
  }
  for (const CNX_RouterFrame* pCandidate : candidates)
    if (carries(*pCandidate) && reachable(pCandidate->GetFrameID())) return pCandidate->GetFrameID();
  return -1;
}

// ---- combiner systems

void CNX_DevicePoll::ReconcileCombinerSystems() {
  // Turns the systems parsed from the thread files into systems of the working list. A system
  // whose members are all present is added as it is, and one with gaps has its frames rebuilt.
  for (const auto& pParsed : m_parsedSystems) {
    if (m_pWorkingList->HasCombinerSystem(pParsed->GetSystemID())) continue;
    const CNX_AltrivonFrame* pCombiner = nullptr;
    const CNX_AltrivonFrame* pPrimary = nullptr;
    for (int i = 0; i < pParsed->GetCombNumCombFrames() && pCombiner == nullptr; ++i)
      pCombiner = FindAltrivonFrame(pParsed->GetCombFrameID(i));
    for (int i = 0; i < pParsed->GetCombNumPrimFrames() && pPrimary == nullptr; ++i)
      pPrimary = FindAltrivonFrame(pParsed->GetPrimFrameID(i));
    // A combiner frame is preferred as the source of the settings. A primary serves only when no
    // combiner was found.
    const CNX_AltrivonFrame* pReference = pCombiner != nullptr ? pCombiner : pPrimary;
    if (pReference == nullptr) {
      Log("combiner system %d: no member frame answered, the system is dropped", pParsed->GetSystemID());
      continue;
    }
    auto pSystem = std::make_unique<CNX_AltrivonCombinerSystem>(*pParsed);
    // Has to come before ApplyPrimaryCombinerRule, which reads the frame type set here and puts it
    // back after taking the primary's settings.
    TakeMatrixSettings(*pSystem, *pReference);
    pSystem->SetCombStartingFrameID(pSystem->GetPrimFrameID(0));
    pSystem->CalculateLayout();
    ApplyPrimaryCombinerRule(*pSystem, pCombiner, pPrimary);
    // Without firmware support the first source and destination come from the combiner's matrix.
    // The starting offsets are taken from the parts found, or are 0 where the part is missing.
    if (pSystem->GetFirmwareSupported() == 0 && pCombiner != nullptr) {
      const CNX_Component* pCombinerPart = FirstComponent(FirstMatrix(*pCombiner));
      const CNX_Component* pPrimaryPart = pPrimary != nullptr ? FirstComponent(FirstMatrix(*pPrimary)) : nullptr;
      if (pCombinerPart != nullptr) {
        pSystem->SetCombFirstSource(pCombinerPart->GetFirstInput());
        pSystem->SetCombFirstDest(pCombinerPart->GetFirstOutput());
      }
      const BOOL bCombiners = pSystem->GetCombNumCombFrames() > 0;
      pSystem->SetCombStartingSourceOffset(bCombiners && pPrimaryPart != nullptr ? pPrimaryPart->GetFirstInput() : 0);
      pSystem->SetCombStartingDestOffset(bCombiners && pCombinerPart != nullptr ? pCombinerPart->GetFirstOutput() : 0);
    }

    BOOL bComplete = TRUE;
    for (int i = 0; i < pSystem->GetCombNumPrimFrames(); ++i)
      bComplete = bComplete && FindAltrivonFrame(pSystem->GetPrimFrameID(i)) != nullptr;
    for (int i = 0; i < pSystem->GetCombNumCombFrames(); ++i)
      bComplete = bComplete && FindAltrivonFrame(pSystem->GetCombFrameID(i)) != nullptr;
    if (bComplete) {
      // The list owns the system only when it returns an index. Otherwise the unique_ptr frees it.
      if (m_pWorkingList->AddCombinerSystem(pSystem.get()) >= 0) pSystem.release();
    } else {
      RebuildSystemFrames(*pSystem);
    }
  }
  // Also catches systems that the frames report but no thread file described.
  RebuildCombinerSystemsFromFrames();
}

// Must run before CollectSystemFrames detaches the members, since both statuses are looked up
// through the list. Missing members are not saved, and the number of states is capped at
// FrameIDList::kLimit.
void CNX_DevicePoll::SaveMemberStates(const CNX_AltrivonCombinerSystem& system) {
  m_savedStates.clear();
  auto save = [this](int nFrameID) {
    if (FindAltrivonFrame(nFrameID) == nullptr || static_cast<int>(m_savedStates.size()) >= FrameIDList::kLimit) return;
    m_savedStates.push_back({nFrameID, GetFrameStatus(nFrameID), GetThreadStatus(nFrameID)});
  };
  for (int i = 0; i < system.GetCombNumPrimFrames(); ++i) save(system.GetPrimFrameID(i));
  for (int i = 0; i < system.GetCombNumCombFrames(); ++i) save(system.GetCombFrameID(i));
}

// The reason serves as the format for Log, so it has to hold one %d for the system ID. IDs of
// members that are not in the list are ignored by SetThreadStatus.
void CNX_DevicePoll::FailSystemBuild(const CNX_AltrivonCombinerSystem& system, const char* pszWhy) {
  Log(pszWhy, system.GetSystemID());
  for (int i = 0; i < system.GetCombNumPrimFrames(); ++i) SetThreadStatus(system.GetPrimFrameID(i), kThreadBuildFailed);
  for (int i = 0; i < system.GetCombNumCombFrames(); ++i) SetThreadStatus(system.GetCombFrameID(i), kThreadBuildFailed);
}

// Takes the members out of the working list and into the two vectors, which then own them. A
// missing member leaves a null at its place, so an index in the vector stays the member's place in
// the system, and its ID goes to the missing list of its side.
void CNX_DevicePoll::CollectSystemFrames(const CNX_AltrivonCombinerSystem& system,
                                         std::vector<std::unique_ptr<CNX_AltrivonFrame>>& primary,
                                         std::vector<std::unique_ptr<CNX_AltrivonFrame>>& combiner) {
  m_missingPrimaryFrames.RemoveAll();
  m_missingCombinerFrames.RemoveAll();
  auto take = [this](int nFrameID, FrameIDList& missing) -> std::unique_ptr<CNX_AltrivonFrame> {
    CNX_AltrivonFrame* pFrame = FindAltrivonFrame(nFrameID);
    if (pFrame == nullptr) {
      missing.Add(nFrameID);
      return nullptr;
    }
    return std::unique_ptr<CNX_AltrivonFrame>(
        static_cast<CNX_AltrivonFrame*>(m_pWorkingList->DetachDevice(pFrame->GetDeviceID())));
  };
  primary.clear();
  combiner.clear();
  for (int i = 0; i < system.GetCombNumPrimFrames(); ++i)
    primary.push_back(take(system.GetPrimFrameID(i), m_missingPrimaryFrames));
  for (int i = 0; i < system.GetCombNumCombFrames(); ++i)
    combiner.push_back(take(system.GetCombFrameID(i), m_missingCombinerFrames));
}

// Carries the polled state of a frame over to the newly built one that replaces it. The managers
// are copied rather than shared because the old frame is freed when RebuildSystemFrames ends.
void CNX_DevicePoll::CopyFrameSettings(CNX_AltrivonFrame& built, const CNX_AltrivonFrame& existing) {
  if (existing.GetCardManager() != nullptr)
    built.SetCardManager(new CNX_AltrivonMatrixCardManager(*existing.GetCardManager()));
  // The built frame gets the matrices that were detected on the old frame, in place of those it
  // was built with.
  if (existing.GetDetectedMatrixManager() != nullptr) *built.GetMatrixManager() = *existing.GetDetectedMatrixManager();
  if (existing.GetControlCardManager() != nullptr)
    built.SetControlCardManager(new CNX_ControlCardManager(*existing.GetControlCardManager()));
  built.SetSystemValues(existing.GetSystemValue(0), existing.GetSystemValue(1), existing.GetSystemValue(2),
                        existing.GetSystemValue(3));
  built.SetCombinerLevel(existing.GetCombinerLevel());
  built.SetReportedCounts(existing.GetReportedPrimaryCount(), existing.GetReportedCombinerCount());
  built.SetDatabaseName(existing.GetDatabaseName());
  built.SetTieLineMode(existing.GetTieLineMode());
  built.SetDetectedFrameSize(existing.GetDetectedFrameSize());
  built.SetFrameName(existing.GetStoredFrameName());
  built.SetFrameID(existing.GetFrameID());
}

// Replaces the members of a system with newly built frames, including those that did not answer.
// It saves the member states, detaches the frames, builds new ones, carries settings and IDs over,
// builds the cards, adds everything to the list and puts the states back. FALSE means the system
// was not added.
BOOL CNX_DevicePoll::RebuildSystemFrames(const CNX_AltrivonCombinerSystem& system) {
  CNX_PollThreadServices* pServices = Services();
  if (pServices == nullptr) {
    FailSystemBuild(system, "combiner system %d: no family services to build its frames");
    return FALSE;
  }
  // The states must be read while the members are still in the list, as the next steps detach
  // them.
  SaveMemberStates(system);
  auto pSystem = std::make_unique<CNX_AltrivonCombinerSystem>(system);
  std::vector<std::unique_ptr<CNX_AltrivonFrame>> existingPrimary;
  std::vector<std::unique_ptr<CNX_AltrivonFrame>> existingCombiner;
  CollectSystemFrames(*pSystem, existingPrimary, existingCombiner);

  CNX_AltrivonManager builtPrimary;
  CNX_AltrivonManager builtCombiner;
  const int nFrameType = pSystem->GetCombFrameType();
  // Type 1 has its own builder, so the second branch below is left with types 2 and 9. All three
  // share the same choice of card builders.
  const BOOL bWide = nFrameType == 1 || nFrameType == 2 || nFrameType == 9;
  BOOL bBuilt = FALSE;
  if (nFrameType == 1) {
    bBuilt = pServices->BuildFramesType1(*pSystem, builtPrimary, builtCombiner);
  } else if (bWide) {
    bBuilt = pSystem->IsLayout576x120() ? pServices->BuildFrames576x120(*pSystem, builtPrimary, builtCombiner)
                                        : pServices->BuildFramesType2(*pSystem, builtPrimary, builtCombiner);
  } else {
    bBuilt = pServices->BuildFramesPrimaryCombiner(*pSystem, builtPrimary, builtCombiner);
  }
  if (!bBuilt) {
    // The frames go back as they were.
    for (auto* pSide : {&existingPrimary, &existingCombiner})
      for (auto& pFrame : *pSide)
        if (pFrame != nullptr && m_pWorkingList->AddDeviceKeepingIDs(pFrame.get()) != nullptr) pFrame.release();
    for (const MemberState& state : m_savedStates) {
      SetFrameStatus(state.nFrameID, state.nStatus, 0);
      SetThreadStatus(state.nFrameID, state.nThreadStatus);
    }
    // Comes after the restore on purpose: the build failure has to replace the saved thread
    // statuses, and it can be set only on frames that are back in the list.
    FailSystemBuild(*pSystem, "combiner system %d: its frames could not be built");
    return FALSE;
  }

  // Each built frame stands in for the frame at its place, or takes the
  // next missing ID of its side.
  std::vector<int> numberedByMissing;
  auto settle = [&numberedByMissing](CNX_AltrivonManager& built,
                                     std::vector<std::unique_ptr<CNX_AltrivonFrame>>& existing,
                                     const FrameIDList& missing) {
    // For primaries 3, 4 and 5 with 4 missing, built frame 0 takes the settings of 3, built frame
    // 1 finds a null and gets ID 4 from the missing list, and built frame 2 takes the settings of
    // 5.
    int nNextMissing = 0;
    for (int i = 0; i < built.GetFrameCount(); ++i) {
      CNX_AltrivonFrame* pBuilt = built.GetFrame(i);
      const CNX_AltrivonFrame* pOld = i < static_cast<int>(existing.size()) ? existing[static_cast<std::size_t>(i)].get() : nullptr;
      if (pOld != nullptr) {
        CopyFrameSettings(*pBuilt, *pOld);
      } else if (nNextMissing < missing.GetCount()) {
        pBuilt->SetFrameID(missing.GetAt(nNextMissing++));
        numberedByMissing.push_back(pBuilt->GetFrameID());
      }
    }
  };
  settle(builtPrimary, existingPrimary, m_missingPrimaryFrames);
  settle(builtCombiner, existingCombiner, m_missingCombinerFrames);

  // The cards are built after settle, which has given the frames their IDs and card managers.
  if (bWide) {
    if (pSystem->IsLayout576x120()) {
      pServices->BuildCards576x120(*pSystem, builtPrimary, builtCombiner);
    } else {
      pServices->BuildCardsType1And2(*pSystem, builtPrimary, builtCombiner);
    }
  } else {
    pServices->BuildCardsPrimaryCombiner(*pSystem, builtPrimary, builtCombiner);
  }
  if (m_pWorkingList->AddCombinerSystemWithFrames(pSystem.get(), &builtPrimary, &builtCombiner) < 0) {
    FailSystemBuild(*pSystem, "combiner system %d: the list holds no room for it");
    return FALSE;
  }
  // The list has the system now, so the unique_ptr must let go of it.
  pSystem.release();
  // Frames that stand in for missing members are shown as not found, although the list now holds
  // them.
  for (int nFrameID : numberedByMissing) {
    SetFrameStatus(nFrameID, kStatusNotFound, 0);
    SetThreadStatus(nFrameID, kThreadNone);
  }
  // The built frames carry the IDs of the old ones, so the states saved by ID land on their
  // replacements.
  for (const MemberState& state : m_savedStates) {
    SetFrameStatus(state.nFrameID, state.nStatus, 0);
    SetThreadStatus(state.nFrameID, state.nThreadStatus);
  }
  return TRUE;
}

// Finds the systems that primary and combiner frames report but the list does not hold, and
// rebuilds each from its record. Both ways through BuildThreadConnections end here whenever there
// is a list.
void CNX_DevicePoll::RebuildCombinerSystemsFromFrames() {
  if (m_pWorkingList == nullptr) return;
  // The systems to rebuild, each once, before any frame leaves the list.
  std::vector<int> systemIDs;
  m_pWorkingList->WalkDevices([this, &systemIDs](CNX_DownloadableDevice* pDevice) {
    auto* pFrame = dynamic_cast<CNX_AltrivonFrame*>(pDevice);
    if (pFrame == nullptr) return true;
    const int nRole = pFrame->GetTieLineMode();
    const int nSystemID = pFrame->GetCombinerSystemID();
    if ((nRole != kRolePrimary && nRole != kRoleCombiner) || nSystemID == -1 ||
        m_pWorkingList->HasCombinerSystem(nSystemID))
      return true;
    if (std::find(systemIDs.begin(), systemIDs.end(), nSystemID) == systemIDs.end()) systemIDs.push_back(nSystemID);
    return true;
  });

  for (int nSystemID : systemIDs) {
    // Tested again because a rebuild earlier in this loop may have changed the list.
    if (m_pWorkingList->HasCombinerSystem(nSystemID)) continue;
    // Any frame of the system names the members through its record.
    const CNX_AltrivonFrame* pNaming = nullptr;
    // The frame is looked up anew for each system. Rebuilding an earlier system detaches and frees
    // frames, so pointers kept from the first walk could be stale by now.
    m_pWorkingList->WalkDevices([nSystemID, &pNaming](CNX_DownloadableDevice* pDevice) {
      auto* pFrame = dynamic_cast<CNX_AltrivonFrame*>(pDevice);
      if (pFrame != nullptr && pFrame->GetCombinerSystemID() == nSystemID &&
          (pFrame->GetTieLineMode() == kRolePrimary || pFrame->GetTieLineMode() == kRoleCombiner)) {
        pNaming = pFrame;
        return false;
      }
      return true;
    });
    if (pNaming == nullptr) continue;
    if (Services() == nullptr) {
      // Without services there is no record to read, so the members are gathered from the roles
      // the frames report. This system serves only to mark those frames as failed and is not added
      // to the list.
      CNX_AltrivonCombinerSystem members;
      members.SetSystemID(nSystemID);
      int nPrimary = 0;
      int nCombiner = 0;
      m_pWorkingList->WalkDevices([&](CNX_DownloadableDevice* pDevice) {
        auto* pFrame = dynamic_cast<CNX_AltrivonFrame*>(pDevice);
        if (pFrame == nullptr || pFrame->GetCombinerSystemID() != nSystemID) return true;
        if (pFrame->GetTieLineMode() == kRolePrimary) members.SetPrimFrameID(nPrimary++, pFrame->GetFrameID());
        if (pFrame->GetTieLineMode() == kRoleCombiner) members.SetCombFrameID(nCombiner++, pFrame->GetFrameID());
        return true;
      });
      members.SetCombNumPrimFrames(nPrimary);
      members.SetCombNumCombFrames(nCombiner);
      FailSystemBuild(members, "combiner system %d: no family services to read its record and build its frames");
      continue;
    }
    std::unique_ptr<CNX_AltrivonCombinerSystem> pNamed(SystemFromRecord(*pNaming));
    // As in CollectSystemErrors, a system with fewer than two primary frames is not kept.
    if (pNamed == nullptr || pNamed->GetCombNumPrimFrames() <= 1) continue;

    const CNX_AltrivonFrame* pCombiner = nullptr;
    const CNX_AltrivonFrame* pPrimary = nullptr;
    for (int i = 0; i < pNamed->GetCombNumCombFrames() && pCombiner == nullptr; ++i)
      pCombiner = FindAltrivonFrame(pNamed->GetCombFrameID(i));
    for (int i = 0; i < pNamed->GetCombNumPrimFrames() && pPrimary == nullptr; ++i)
      pPrimary = FindAltrivonFrame(pNamed->GetPrimFrameID(i));
    const CNX_AltrivonFrame* pReference = pCombiner != nullptr ? pCombiner : pPrimary;
    if (pReference == nullptr) continue;
    // The record is read a second time from the preferred frame. The first reading served to find
    // the members, and this one supplies the values and matrix settings, from a combiner where
    // there is one.
    std::unique_ptr<CNX_AltrivonCombinerSystem> pSystem(SystemFromRecord(*pReference));
    if (pSystem == nullptr) continue;
    // Set before the rule is applied, because a type 9 primary with a type 4 combiner resets it to
    // 0.
    pSystem->SetCombHasGoldComb(1);
    ApplyPrimaryCombinerRule(*pSystem, pCombiner, pPrimary);
    RebuildSystemFrames(*pSystem);
  }
}
