// The device poll's runs: the full poll of the network, the poll of selected
// devices and the master-control poll, with the family retrievals, the panel
// files step and the progress messages they send on the way.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/NXTag.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/model/pollresults/NX_DevicePollResultsList.h"
#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/link/PanelInterface.h"
#include "editor/comm/poll/NX_DevicePoll.h"
#include "editor/comm/poll/RouterLinkName.h"
#include "editor/comm/poll/NX_DevicePollFamilies.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_TieLineSysErrorManager.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/base/support/NX_EditorContext.h"
#include "platform/core/Object.h"
#include "platform/core/Trace.h"
#include "platform/win/Messages.h"

namespace {

// The progress messages of a poll (the progress window's own) besides
// message 1335.
constexpr UINT kMsgAltrivonFrame = 1338;
constexpr UINT kMsgPollingDevice = 1343;
constexpr UINT kMsgMorvessaFrame = 1346;
constexpr UINT kMsgPindralGateway = 1347;
constexpr UINT kMsgStravelFrame = 1348;

// The further steps of message 1335.
constexpr int kStepFrameDetails = 2;
constexpr int kStepNewFrameDetails = 3;
constexpr int kStepPanelDetails = 4;
constexpr int kStepLegacyFrames = 5;
// The step values are identifiers for the progress window, not an order: 9 goes out before the
// searching step, and 8 before 5.
constexpr int kStepMasterControl = 9;
constexpr int kStepFrameLevelPoll = 8;

// Device type codes only the runs look for.
constexpr int kVestraPanelType = 0x38;
constexpr int kPindralType = 0x4A;

// "Every" frame or panel in a query.
constexpr int kEveryDevice = 0xFFFF;
// The router-frame family of the type query.
constexpr int kFrameFamily = 1;
// What a family reports for a frame it could not read at all.
constexpr int kStatusRetrievalFailed = 25;

const char kDatabaseNameWarning[] =
    "One or more Altrivons, with threads configuration, have different\n\rdatabase name(s) than the current "
    "database.  Please save and download this\n\rcurrent database to the Altrivon(s) to resynch the database "
    "name\n\rwith the Altrivons' database.";

// The two numbers are the frame ID and the combiner-system ID, in that order; PollSelectedDevice
// fills them in.
const char kCompletePollMessage[] =
    "  Altrivon Frame with ID %d is part of a Combiner System with ID %d.  Because the frame was \"Discovered\", "
    "the user must \ndo a \"Complete Poll\" (not \"Select\") to retrieve all information for the Combiner System.  "
    "Current \"Select Poll\" will be aborted.";

struct FamilyTexts {
  const char* name;     // for the trace line
  const char* failure;  // told when the family reports 25
  UINT message;         // the progress message with the frame's number
};

// The default case serves Pindral and any code without a case of its own, so a new family needs a
// case here or it is reported as Pindral.
FamilyTexts TextsOf(int nFamily) {
  switch (nFamily) {
    case CNX_PollFamily::kMorvessa:
      return {"Morvessa", "Failed to retrieve configuration information from a Morvessa frame.  Please try again.",
              kMsgMorvessaFrame};
    case CNX_PollFamily::kStravel:
      return {"Stravel", "Failed to retrieve configuration information from a Stravel frame.  Please try again.",
              kMsgStravelFrame};
    default:
      return {"Pindral", "Failed to retrieve configuration information from an Pindral Gateway.  Please try again.",
              kMsgPindralGateway};
  }
}

// The number a family frame answers under: a frame's ID, a gateway's frame
// ID.
int FamilyNumber(CNX_DownloadableDevice* pDevice) {
  // A device that is neither a router frame nor a gateway, or a null pointer, gives -1.
  if (auto* pFrame = dynamic_cast<CNX_RouterFrame*>(pDevice)) return pFrame->GetFrameID();
  if (auto* pGateway = dynamic_cast<CPindralGateway*>(pDevice)) return pGateway->GetFrameId();
  return -1;
}

// The format adds only "skipped", so pszWhat has to bring its own verb, as in "the frame's
// detected configuration is".
void TraceSkipped(const char* pszFamily, const char* pszWhat) {
  TraceChannel("devicecomm", "poll: no %s family operations are registered; %s skipped\n", pszFamily, pszWhat);
}

}  // namespace

// ---- progress

void CNX_DevicePoll::SendProgress(UINT nMessage, WPARAM wParam, LPARAM lParam) const {
  // SendMessage returns only when the window has handled the message, so the poll waits for it.
  // Without a window the poll runs silently.
  if (m_hProgress != 0) ::SendMessage(m_hProgress, nMessage, wParam, lParam);
}

// The window gets the length in wParam and a pointer to a local buffer in lParam. The pointer is
// good only while SendMessage runs, so a receiver that keeps the text must copy it.
void CNX_DevicePoll::SendProgressText(HWND hProgress, UINT nMessage, LPCTSTR lpszText) {
  if (hProgress == 0) return;
  char szText[kMaxProgressText + 1] = {0};
  // A null text goes out as an empty string with length 0; a longer one is cut to kMaxProgressText
  // characters.
  if (lpszText != nullptr) std::snprintf(szText, sizeof(szText), "%s", lpszText);
  ::SendMessage(hProgress, nMessage, static_cast<WPARAM>(std::strlen(szText)), reinterpret_cast<LPARAM>(szText));
}

// ---- statuses and devices

int CNX_DevicePoll::GetStatus(const CNX_DownloadableDevice* pDevice) const {
  // The -1 for a device without a result keeps it apart from status 0, which a device that has not
  // answered still carries at the end of a poll. The device pointer must not be null.
  const CNX_DevicePollResult* pResult = m_pWorkingList->GetPollResults()->GetResult(pDevice->GetDeviceID());
  return pResult != nullptr ? pResult->GetStatus() : -1;
}

// Changes this device's own result and does nothing when it has none. PollMasterControl goes
// through the list's SetDeviceStatus instead, because panels have to follow their frame there.
void CNX_DevicePoll::SetStatus(const CNX_DownloadableDevice* pDevice, int nStatus) {
  if (CNX_DevicePollResult* pResult = m_pWorkingList->GetPollResults()->GetResult(pDevice->GetDeviceID()))
    pResult->SetStatus(nStatus);
}

// Gives IDs rather than pointers, so that a caller can look each device up again while its polling
// changes the list.
std::vector<int> CNX_DevicePoll::DeviceIDsOfType(int nType) const {
  std::vector<int> ids;
  m_pWorkingList->WalkDevices([&](CNX_DownloadableDevice* pDevice) {
    if (pDevice->GetDeviceType() == nType) ids.push_back(pDevice->GetDeviceID());
    return true;
  });
  return ids;
}

// ---- family channels

CNX_DownloadableDeviceInterface* CNX_DevicePoll::OpenFamilyChannel(int nKind, WORD wFlags, BOOL bConnect) {
  // One family channel lives at a time. A second open gives nullptr until CloseFamilyChannel has
  // run, so every path that opened one has to close it before the next family's step.
  if (m_pFamilyChannel != nullptr || m_pChannel == nullptr) return nullptr;
  std::unique_ptr<CNX_DownloadableDeviceInterface> pChannel(
      CNX_DownloadableDeviceInterface::CreateInterface(nKind, m_pChannel));
  if (pChannel == nullptr) {
    TraceChannel("devicecomm", "poll: no channel of kind %d can be made; its step does nothing\n", nKind);
    return nullptr;
  }
  // The master-control poll passes FALSE and gets its channel unconnected; the router families
  // share the main channel's connection.
  if (bConnect) pChannel->Connect(m_pChannel);
  pChannel->SetDeviceAddress(GetEditorContext().GetPreferenceInt("EditorAddress", 0));
  pChannel->SetConnectionKind(m_pChannel->GetConnectionKind());
  pChannel->SetCommandFlags(wFlags);
  // From here on the member owns the channel and Abort can reach it; the pointer returned is
  // borrowed and ends with CloseFamilyChannel.
  m_pFamilyChannel = std::move(pChannel);
  return m_pFamilyChannel.get();
}

void CNX_DevicePoll::CloseFamilyChannel() {
  m_pFamilyChannel.reset();
  // An abort raised during a family step is passed on to the main channel. This reads m_bAbort, so
  // callers that clear the flag do so after closing, not before.
  if (m_bAbort && m_pChannel != nullptr) m_pChannel->SetAbort(TRUE);
}

// Stops the waits on both channels and sets the flag that the poll loops test between devices. It
// closes nothing; the step that opened the family channel still does that.
void CNX_DevicePoll::Abort() {
  if (m_pFamilyChannel != nullptr) m_pFamilyChannel->SetAbort(TRUE);
  if (m_pChannel != nullptr) m_pChannel->SetAbort(TRUE);
  m_bAbort = TRUE;
}

// ---- master control

int CNX_DevicePoll::PollMasterControl(const CNXTag* pSelection) {
  // Gives 0 for a missing list or an abort, which ends RunPoll. Missing family operations, no
  // matching frame or no channel give 1, so the rest of the poll goes on.
  if (m_pWorkingList == nullptr) return 0;
  SendProgress(kMsgStep, kStepMasterControl);
  // An object registered under this code but of another interface fails the cast and counts as not
  // registered.
  auto* pFamily = dynamic_cast<CNX_MasterControlPollFamily*>(CNX_PollFamily::Find(CNX_PollFamily::kMasterControl));
  if (pFamily == nullptr) {
    TraceSkipped("master-control", "the master-control frames' configurations are");
    return 1;
  }
  std::vector<int> ids;
  // A null selection takes every master-control frame. With a selection the limit is tested before
  // the bit, so an ID outside the tag's range is left out without being looked up there.
  for (int nID : DeviceIDsOfType(kMasterControlType))
    if (pSelection == nullptr || (nID < kDeviceIDLimit && pSelection->TestBit(nID) != 0)) ids.push_back(nID);
  if (ids.empty()) return 1;
  CNX_DownloadableDeviceInterface* pChannel = OpenFamilyChannel(CNX_PollFamily::kMasterControl, kFlagsCrc, FALSE);
  if (pChannel == nullptr) return 1;
  for (int nID : ids) {
    CNX_DownloadableDevice* pFrame = m_pWorkingList->FindDeviceByID(nID);
    if (pFrame == nullptr) continue;
    // The result picks the status set below: 0 gives 2, -4 (not reachable) gives 1, and anything
    // else, such as -1, gives 6.
    const int nResult = pFamily->QueryConfiguration(*pFrame, *pChannel, m_hProgress);
    // Through the list: the master-control panels show what their frame
    // shows (no poll asks a panel itself).
    m_pWorkingList->SetDeviceStatus(nID, nResult == 0 ? 2 : nResult == -4 ? 1 : 6, 0);
    // An abort overrides the status just set, even after a read that returned 0, because the
    // frame's data may be incomplete. The flag is cleared here, so the caller learns of the abort
    // from the 0 alone.
    if (m_bAbort) {
      m_pWorkingList->SetDeviceStatus(nID, 6, 0);
      CloseFamilyChannel();
      m_bAbort = FALSE;
      return 0;
    }
  }
  CloseFamilyChannel();
  return 1;
}

// ---- Altrivon frames

int CNX_DevicePoll::RetrieveAltrivonFrame(CNX_DownloadableDevice* pDevice, BOOL bWhole, BOOL bCheckFirst) {
  // Works on the family channel the caller has opened. On 1 the channel is still open and the
  // caller closes it; on 0, an abort, it has been closed here and m_bAbort cleared.
  auto* pFamily = dynamic_cast<CNX_AltrivonPollFamily*>(CNX_PollFamily::Find(CNX_PollFamily::kAltrivon));
  auto* pFrame = dynamic_cast<CNX_AltrivonFrame*>(pDevice);
  CNX_DownloadableDeviceInterface* pChannel = m_pFamilyChannel.get();
  if (pFamily == nullptr || pFrame == nullptr || pChannel == nullptr) return 1;
  const CNX_DevicePollResult* pResult = m_pWorkingList->GetPollResults()->GetResult(pFrame->GetDeviceID());
  // The frame is addressed by the number it answered under, which the poll result holds; its own
  // frame ID serves only when there is no result.
  const int nFrameID = pResult != nullptr ? pResult->GetPollID() : pFrame->GetFrameID();
  // A known frame whose CRCs all agree leaves here with its status as it was, and its state word
  // is neither read nor cleared.
  if (bCheckFirst && pFamily->CheckDetectedConfiguration(*pFrame, *pChannel, nFrameID) != 1) return 1;
  // The state word is read before it is cleared, since the value decides the final status further
  // down.
  const int nState = pFamily->QueryFrameState(*pChannel, nFrameID);
  pFamily->ClearFrameState(*pChannel, nFrameID, 0xFFFF);
  // The last argument tells the window the kind of read: 0 for a whole read without a check, as
  // for a new frame, and 1 for a read of the changed parts.
  SendProgress(kMsgAltrivonFrame, static_cast<WPARAM>(nFrameID), bWhole && !bCheckFirst ? 0 : 1);
  const int nRead = bWhole ? pFamily->PollFrame(*pFrame, *pChannel, nFrameID)
                           : pFamily->UploadDetectedConfiguration(*pFrame, *pChannel, nFrameID);
  // Tested before the read's result, so that an aborted read ends with 6 whatever the family
  // returned.
  if (m_bAbort) {
    SetStatus(pFrame, 6);
    CloseFamilyChannel();
    m_bAbort = FALSE;
    return 0;
  }
  // A failed read gives 6 and a successful read of changed parts gives 9. A successful whole read
  // sets nothing, so a new frame keeps status 3.
  if (nRead != 0)
    SetStatus(pFrame, 6);
  else if (!bWhole)
    SetStatus(pFrame, 9);
  // The frame's state outranks the read: a frame whose read failed gets 6 first, but with state 5
  // it ends with 10, and with state 4 with 11.
  if (nState == 5) SetStatus(pFrame, 10);
  if (nState == 4) SetStatus(pFrame, 11);
  return 1;
}

int CNX_DevicePoll::RetrieveAltrivonFrames() {
  if (CNX_PollFamily::Find(CNX_PollFamily::kAltrivon) == nullptr) {
    TraceSkipped("Altrivon", "the Altrivon frames' detected configurations are");
    return 1;
  }
  std::vector<int> ids;
  for (int nID : DeviceIDsOfType(kAltrivonType)) {
    const int nStatus = GetStatus(m_pWorkingList->FindDeviceByID(nID));
    // Frames with any other status, such as 0 for one that has not answered, are left alone.
    if (nStatus == 2 || nStatus == 3 || nStatus == 6) ids.push_back(nID);
  }
  if (ids.empty()) return 1;
  // All chosen frames share this channel. When RetrieveAltrivonFrame returns 0 it has already
  // closed it, so the loop can return at once.
  if (OpenFamilyChannel(CNX_PollFamily::kAltrivon, kFlagsCrc, TRUE) == nullptr) return 1;
  for (int nID : ids) {
    CNX_DownloadableDevice* pFrame = m_pWorkingList->FindDeviceByID(nID);
    if (pFrame == nullptr) continue;
    const BOOL bNew = GetStatus(pFrame) == 3;
    // A new frame is read whole; a known one only where it changed.
    if (RetrieveAltrivonFrame(pFrame, bNew, !bNew) == 0) return 0;
  }
  CloseFamilyChannel();
  return 1;
}

// Copies the list only when there is no snapshot yet. A later call in the same poll keeps the
// first copy and with it the configurations already read into it; PollNetwork drops the copy
// before the next use.
void CNX_DevicePoll::TakeSnapshot() {
  if (m_pSnapshot == nullptr && m_pWorkingList != nullptr)
    m_pSnapshot = std::make_unique<CNX_DeviceList>(*m_pWorkingList);
}

int CNX_DevicePoll::RetrieveProgrammedConfigurations() {
  if (m_pWorkingList == nullptr) return 0;
  SendProgress(kMsgStep, kStepFrameLevelPoll);
  auto* pFamily = dynamic_cast<CNX_AltrivonPollFamily*>(CNX_PollFamily::Find(CNX_PollFamily::kAltrivon));
  if (pFamily == nullptr) {
    TraceSkipped("Altrivon", "the Altrivon frames' programmed configurations are");
    return 1;
  }
  // The frames are chosen in the working list, which the snapshot copies
  // device for device with its results; they are read in the snapshot.
  const CNX_DeviceList& source = m_pSnapshot != nullptr ? *m_pSnapshot : *m_pWorkingList;
  // Only IDs are kept, because the frames to be read are the snapshot's copies, which may not
  // exist yet.
  std::vector<int> ids;
  source.WalkDevices([&](CNX_DownloadableDevice* pDevice) {
    auto* pFrame = dynamic_cast<CNX_AltrivonFrame*>(pDevice);
    const CNX_DevicePollResult* pResult =
        pFrame != nullptr ? source.GetPollResults()->GetResult(pFrame->GetDeviceID()) : nullptr;
    // A frame needs a non-zero mode and a status other than 2 and 3. For example, one that
    // RetrieveAltrivonFrame has just set to 9 is taken, while one that stayed at 2 is not.
    if (pResult != nullptr && pResult->GetMode() != 0 && pResult->GetStatus() != 2 && pResult->GetStatus() != 3)
      ids.push_back(pFrame->GetDeviceID());
    return true;
  });
  // Leaving before TakeSnapshot saves the copy of the list when no frame qualifies.
  if (ids.empty()) return 1;
  TakeSnapshot();
  const CNX_DevicePollResultsList* pResults = m_pSnapshot->GetPollResults();
  std::vector<CNX_AltrivonFrame*> frames;
  // These pointers belong to the snapshot and end when m_pSnapshot is reset. The configurations
  // read through them go into the copy, not into the working list.
  for (int nID : ids) frames.push_back(dynamic_cast<CNX_AltrivonFrame*>(m_pSnapshot->FindDeviceByID(nID)));
  CNX_DownloadableDeviceInterface* pChannel = OpenFamilyChannel(CNX_PollFamily::kAltrivon, kFlagsCrc, TRUE);
  if (pChannel == nullptr) return 1;
  for (CNX_AltrivonFrame* pFrame : frames) {
    if (pFrame == nullptr) continue;
    // The result exists: each ID was chosen by its result, and the snapshot carries the results
    // along.
    const int nFrameID = pResults->GetResult(pFrame->GetDeviceID())->GetPollID();
    SendProgress(kMsgAltrivonFrame, static_cast<WPARAM>(nFrameID), 0);
    pFamily->RetrieveProgrammedConfiguration(*pFrame, *pChannel, nFrameID);
    // The flag is cleared here, so PollNetwork has to go by the 0 returned; its own test of
    // m_bAbort would miss this abort.
    if (m_bAbort) {
      CloseFamilyChannel();
      m_bAbort = FALSE;
      return 0;
    }
  }
  CloseFamilyChannel();
  return 1;
}

// ---- Morvessa, Stravel and Pindral

int CNX_DevicePoll::RetrieveFamilyDevice(CNX_DownloadableDevice* pDevice, BOOL bForced, int nFamily) {
  // Shared body of the Morvessa, Stravel and Pindral retrievals. It gives 0 only when the family
  // reports 25; every other outcome, an abort included, gives 1.
  if (pDevice == nullptr || m_pWorkingList == nullptr) return 1;
  const FamilyTexts texts = TextsOf(nFamily);
  // Sent before the operations are looked up, so the window names the device even when its
  // retrieval is then skipped.
  SendProgress(texts.message, static_cast<WPARAM>(FamilyNumber(pDevice)));
  CNX_PollFamily* pOperations = CNX_PollFamily::Find(nFamily);
  if (pOperations == nullptr) {
    TraceChannel("devicecomm", "poll: no %s family operations are registered; device %d keeps its status\n",
                 texts.name, pDevice->GetDeviceID());
    return 1;
  }
  const int nStatus = GetStatus(pDevice);
  BOOL bChangedOnly = FALSE;
  // New and provisional devices are read whole, since nothing complete is stored to compare with.
  // Statuses 2 and 6 read only changes. Anything else, such as 0, is read only when bForced is
  // set: the full poll passes FALSE and skips it, the selected poll passes TRUE and reads its
  // changes.
  if (nStatus == 3 || pDevice->GetProvisional() != 0)
    bChangedOnly = FALSE;
  else if (nStatus == 2 || nStatus == 6 || bForced)
    bChangedOnly = TRUE;
  else
    return 1;  // neither found nor new: nothing to read
  CNX_DownloadableDeviceInterface* pChannel = OpenFamilyChannel(nFamily, kFlagsPrefix, TRUE);
  if (pChannel == nullptr) return 1;
  // Starting from the present status means that operations or a device of an unexpected class
  // leave the status unchanged when nCode is stored below.
  int nCode = nStatus;
  if (nFamily == CNX_PollFamily::kMorvessa) {
    auto* pMorvessa = dynamic_cast<CNX_MorvessaPollFamily*>(pOperations);
    auto* pFrame = dynamic_cast<CNX_MorvessaRouter*>(pDevice);
    if (pMorvessa != nullptr && pFrame != nullptr) nCode = pMorvessa->Poll(*pFrame, *pChannel, m_ownedObjects, bChangedOnly);
  } else if (nFamily == CNX_PollFamily::kStravel) {
    if (auto* pStravel = dynamic_cast<CNX_StravelPollFamily*>(pOperations))
      nCode = pStravel->Upload(*pDevice, *pChannel, bChangedOnly);
  } else if (auto* pPindral = dynamic_cast<CNX_PindralPollFamily*>(pOperations)) {
    nCode = pPindral->Upload(*pDevice, *pChannel, bChangedOnly);
  }
  SetStatus(pDevice, nCode);
  // Both texts are fetched before CloseFamilyChannel, which destroys the channel they come from.
  const CString step = pChannel->GetFailedStep();
  const CString reason = pChannel->GetFailureReason();
  CloseFamilyChannel();
  if (nCode == kStatusRetrievalFailed) {
    // The fixed text names no frame: the frame, the step its family names
    // and the link follow it.
    CString text(texts.failure);
    CString line;
    // With a step and a reason the line reads like "Stravel 12: the retrieval failed at STEP:
    // REASON, over LINK". When either is empty its lead-in goes too, leaving "Stravel 12: the
    // retrieval failed, over LINK".
    line.Format("\n\n%s %d: the retrieval failed%s%s%s%s, over %s", texts.name, FamilyNumber(pDevice),
                step.IsEmpty() ? "" : " at ", step.GetString(), reason.IsEmpty() ? "" : ": ", reason.GetString(),
                RouterLinkName().GetString());
    text += line;
    GetEditorContext().ReportMessage(text, CNX_EditorContext::kInformation);
    // One failed retrieval ends the whole poll. The family channel is closed by now, so this
    // reaches the main channel and the flag. Returning here also keeps status 25 from being
    // replaced by the 6 of an abort.
    Abort();
    return 0;
  }
  // An abort from outside marks the device but still returns 1. The flag stays set, and the
  // callers' own tests of m_bAbort end the poll.
  if (m_bAbort) SetStatus(pDevice, 6);
  return 1;
}

// This and the next two share one signature, so that PollNetwork can keep them in a table of
// member pointers.
int CNX_DevicePoll::RetrieveMorvessa(CNX_DownloadableDevice* pDevice, BOOL bForced) {
  return RetrieveFamilyDevice(pDevice, bForced, CNX_PollFamily::kMorvessa);
}

int CNX_DevicePoll::RetrieveStravel(CNX_DownloadableDevice* pDevice, BOOL bForced) {
  return RetrieveFamilyDevice(pDevice, bForced, CNX_PollFamily::kStravel);
}

int CNX_DevicePoll::RetrievePindral(CNX_DownloadableDevice* pDevice, BOOL bForced) {
  return RetrieveFamilyDevice(pDevice, bForced, CNX_PollFamily::kPindral);
}

// ---- panels

int CNX_DevicePoll::ReadPanelConfiguration(CControlPanel* pPanel, BOOL bExisting) {
  auto* pHard = dynamic_cast<CHardControlPanel*>(pPanel);
  // Gives -1 without asking when the panel is not a hard panel, there is no main channel, or
  // another family channel is still open.
  if (pHard == nullptr || m_pChannel == nullptr || m_pFamilyChannel != nullptr) return -1;
  // The panel channel is the poll's family channel while it lives, so that
  // Abort reaches its waits.
  auto* pChannel = new CPanelInterface(m_pChannel);
  // Ownership passes to the member here; the raw pointer is used only until CloseFamilyChannel
  // below deletes the object.
  m_pFamilyChannel.reset(pChannel);
  pChannel->CopySettings(m_pChannel, FALSE);
  pChannel->SetCommandFlags(kFlagsCrc);
  pChannel->SetPanelId(pHard->GetPanelId());
  // The read asks the panel first and gives -2 when it does not answer.
  int nStatus = GetStatus(pHard);
  const int nResult = pHard->ReadPanelConfiguration(pChannel, nStatus, bExisting);
  // A new panel stays new; a known one takes what the read found.
  if (nResult == 0 && bExisting) SetStatus(pHard, nStatus);
  CloseFamilyChannel();
  // Neither caller looks at this value, so a panel that cannot be read does not end the poll; only
  // an abort does.
  return nResult;
}

// ---- a poll command's run

int CNX_DevicePoll::RunPoll(const CNXTag* pSelection, BOOL bNetworkStep) {
  // A null pSelection polls the whole network, otherwise only the devices whose bits are set. 1
  // means the run came to its end, 0 that it was aborted or failed.
  if (m_pWorkingList == nullptr || m_pChannel == nullptr) return 0;
  // The master-control frames come first, before the router link is connected, and only when
  // InitResults gives a positive count.
  if (InitResults(pSelection) > 0 && PollMasterControl(pSelection) == 0) return 0;
  // A selection that needs nothing from the router link is finished here, so it succeeds even when
  // the link cannot be opened. A full poll always goes on.
  if (pSelection != nullptr && !bNetworkStep) {
    m_pWorkingList->UpdateFrameSystemStatuses();
    return 1;
  }
  if (m_pChannel->Connect(nullptr) != 0) return 0;
  BOOL bSent = FALSE;
  {
    // The flags are 0 for the carriage return alone; the scope ends before the poll starts, whose
    // steps set their own.
    CFlagsScope flags(*m_pChannel, 0);
    bSent = m_pChannel->SendCarriageReturn(TRUE) ? TRUE : FALSE;
  }
  int nResult = 0;
  if (bSent) {
    // The old errors go only once the link has taken the carriage return; a run that fails before
    // this keeps them.
    if (m_pErrors != nullptr) m_pErrors->RemoveAll();
    nResult = pSelection != nullptr ? PollSelected(*pSelection) : PollNetwork();
  }
  // Runs for a failed or aborted poll as well, so that every successful Connect is matched by a
  // detach.
  m_pChannel->DetachFromEngine();
  if (nResult == 1) m_pWorkingList->UpdateFrameSystemStatuses();
  return nResult;
}

// ---- the full poll

int CNX_DevicePoll::PollNetwork() {
  if (m_pWorkingList == nullptr || m_pChannel == nullptr) return 0;
  CNX_DownloadableDeviceInterface& channel = *m_pChannel;
  // 1. Everything is asked; devices a discovery added with incomplete data
  // go.
  m_bPollFrames = m_bPollPanels = m_bRetrieveMorvessa = m_bRetrievePindral = m_bRetrieveStravel = TRUE;
  // The IDs are gathered first and removed afterwards, so the list does not change while it is
  // being walked. Step 9 does the same.
  std::vector<int> discovered;
  m_pWorkingList->WalkDevices([&](CNX_DownloadableDevice* pDevice) {
    if (pDevice->GetProvisional() == 1) discovered.push_back(pDevice->GetDeviceID());
    return true;
  });
  for (int nID : discovered) m_pWorkingList->RemoveDevice(nID);

  // 2. Who is there.
  m_bAbort = FALSE;
  SendProgress(kMsgStep, kStepSearching);
  m_nDevicesFound = 0;
  {
    CFlagsScope flags(channel, kFlagsPrefix);
    channel.QueryAllDeviceTypes(this);
  }
  if (m_bAbort) return 0;

  // 3. The frames' answers, then what changed in the Altrivon frames.
  if (m_bPollFrames) {
    SendProgress(kMsgStep, kStepFrameDetails);
    m_nFramesFound = 0;
    {
      CFlagsScope flags(channel, kFlagsCrc);
      channel.QueryThread(kEveryDevice, this);
    }
    if (m_bAbort) return 0;
    SendProgress(kMsgStep, kStepNewFrameDetails);
    // Comes after the thread query because it picks its frames by the status they have by then.
    if (RetrieveAltrivonFrames() == 0) return 0;
  }

  // 4. The Morvessa, Pindral and Stravel frames. The flags come back on
  // every path, a failed retrieval's too.
  {
    CFlagsScope flags(channel, kFlagsPrefix);
    // The order of the rows is the order in which the families are polled.
    const struct {
      BOOL bOn;
      int nType;
      int (CNX_DevicePoll::*pfnRetrieve)(CNX_DownloadableDevice*, BOOL);
    } families[] = {{m_bRetrieveMorvessa, kMorvessaType, &CNX_DevicePoll::RetrieveMorvessa},
                    {m_bRetrievePindral, kPindralType, &CNX_DevicePoll::RetrievePindral},
                    {m_bRetrieveStravel, kStravelType, &CNX_DevicePoll::RetrieveStravel}};
    for (const auto& family : families) {
      if (!family.bOn) continue;
      for (int nID : DeviceIDsOfType(family.nType)) {
        CNX_DownloadableDevice* pDevice = m_pWorkingList->FindDeviceByID(nID);
        // Two ways to stop: 0 reports a family's status 25, while an abort from outside comes back
        // as 1 and is caught by the flag on the next line.
        if (pDevice != nullptr && (this->*family.pfnRetrieve)(pDevice, FALSE) == 0) return 0;
        if (m_bAbort) return 0;
      }
    }
  }

  // 5. The panels' answers, then the stored files of the panels that keep
  // them.
  if (m_bPollPanels) {
    SendProgress(kMsgStep, kStepPanelDetails);
    m_nPanelsFound = 0;
    {
      CFlagsScope flags(channel, kFlagsCrc);
      channel.QueryPanelInfo(kEveryDevice, this);
    }
    if (m_bAbort) return 0;
    std::vector<int> ids;
    m_pWorkingList->WalkDevices([&](CNX_DownloadableDevice* pDevice) {
      auto* pPanel = dynamic_cast<CControlPanel*>(pDevice);
      // An ABA panel counts only with transfer mode 2; an IDE panel counts in any mode.
      if (pPanel != nullptr && (pPanel->IsIDEPanel() || (pPanel->IsABAPanel() && pPanel->GetTransferMode() == 2)))
        ids.push_back(pDevice->GetDeviceID());
      return true;
    });
    for (int nID : ids) {
      auto* pPanel = dynamic_cast<CControlPanel*>(m_pWorkingList->FindDeviceByID(nID));
      if (pPanel == nullptr) continue;
      // A panel with status 3 is passed as not existing, which keeps it at 3 after the read.
      ReadPanelConfiguration(pPanel, GetStatus(pPanel) != 3);
      if (m_bAbort) return 0;
    }
  }

  // 6. The frame definitions, against a snapshot of the working list as it
  // is here, whose programmed Altrivon frames read their configurations
  // first. Any non-zero "DeleteLegacy" skips both. Copying the list costs
  // more than the rest of the step, so the copy is made only once something
  // reads it: a programmed frame, or a definition that came back (nothing
  // changes the working list in between).
  m_pSnapshot.reset();
  m_frameDefinitions.clear();
  // With "DeleteLegacy" set, the definitions stay empty and no snapshot is made, so step 8 finds
  // nothing to process.
  if (GetEditorContext().GetPreferenceInt("DeleteLegacy", 0) == 0) {
    // An abort during the programmed configurations is an abort of the poll.
    if (RetrieveProgrammedConfigurations() == 0) {
      m_pSnapshot.reset();
      return 0;
    }
    SendProgress(kMsgStep, kStepLegacyFrames);
    m_nLegacyFound = 0;
    {
      CFlagsScope flags(channel, kFlagsPrefix);
      channel.QueryFrameSlots(this);
    }
    if (m_bAbort) {
      m_pSnapshot.reset();
      return 0;
    }
    // Keeps the copy made for the programmed frames if there is one, so the definitions are then
    // compared with the configurations read into it.
    if (!m_frameDefinitions.empty()) TakeSnapshot();
  }

  // 7. The tie-line threads.
  RunThreadSteps(TRUE);
  if (m_bAbort) {
    m_pSnapshot.reset();
    return 0;
  }

  // 8. The legacy frames.
  SendProgress(kMsgStep, kStepLegacyFrames);
  // Definitions are processed into the working list but compared with the snapshot, so a device
  // added for one definition does not affect how the next one is judged.
  if (m_pSnapshot != nullptr)
    for (const FrameSlotRecord& definition : m_frameDefinitions) ProcessFrameDefinition(definition, *m_pSnapshot);
  m_pSnapshot.reset();
  m_frameDefinitions.clear();

  // 9. Whatever did not answer is not there; Morvessa frames that came to
  // nothing go.
  std::vector<int> empty;
  m_pWorkingList->WalkDevices([&](CNX_DownloadableDevice* pDevice) {
    // Only status 0 becomes 1. A device without a result gives -1 and is left alone.
    if (GetStatus(pDevice) == 0) SetStatus(pDevice, 1);
    auto* pFrame = dynamic_cast<CNX_RouterFrame*>(pDevice);
    // The matrices decide, not the status: a Morvessa frame that did not answer but still has
    // configured matrices stays in the list, while one that answered with none is removed.
    if (pFrame != nullptr && pDevice->GetDeviceType() == kMorvessaType &&
        (pFrame->GetConfiguredMatrixManager() == nullptr || pFrame->GetConfiguredMatrixManager()->GetCount() == 0))
      empty.push_back(pDevice->GetDeviceID());
    return true;
  });
  for (int nID : empty) m_pWorkingList->RemoveDevice(nID);

  // 10.
  if (m_bDatabaseNameDiffers) GetEditorContext().ReportMessage(kDatabaseNameWarning, CNX_EditorContext::kWarning);
  // A differing database name only warns; the poll still counts as complete, and RunPoll goes on
  // to update the frame systems.
  return 1;
}

// ---- the poll of selected devices

int CNX_DevicePoll::PollSelectedDevice(CNX_DownloadableDevice* pDevice) {
  // Returns 0 to end the whole selected poll and 1 to go on with the next device, whether or not
  // this one answered.
  CNX_DownloadableDeviceInterface& channel = *m_pChannel;
  if (auto* pFrame = dynamic_cast<CNX_RouterFrame*>(pDevice)) {
    int nFound = 0;
    {
      CFlagsScope flags(channel, kFlagsPrefix);
      if (channel.QueryDeviceTypes(pFrame->GetFrameID(), kFrameFamily, pFrame->GetDeviceType(), nFound) < 0)
        return 0;
    }
    if (m_bAbort) return 0;
    // Only 0, 2 and 3 lead on to the details. Any other value, for example 5, is stored as the
    // frame's status and nothing more is read from it.
    if (nFound != 0 && nFound != 2 && nFound != 3) {
      SetStatus(pFrame, nFound);
      return 1;
    }
    auto* pAltrivon = dynamic_cast<CNX_AltrivonFrame*>(pFrame);
    // Taken once here because it decides both how the frame is read and which status it ends with;
    // PollSelected clears the mark only after this method returns.
    const BOOL bDiscovered = pFrame->GetProvisional() == 1;
    // Any ID from 0 up means membership in a combiner system. Such a discovered frame ends the
    // selected poll, since its system's data needs the full one.
    if (pAltrivon != nullptr && bDiscovered && pAltrivon->GetCombinerSystemID() >= 0) {
      char szText[512];
      std::snprintf(szText, sizeof(szText), kCompletePollMessage, pAltrivon->GetFrameID(),
                    pAltrivon->GetCombinerSystemID());
      GetEditorContext().ReportMessage(szText, CNX_EditorContext::kInformation);
      return 0;
    }
    CString strName;
    pFrame->GetFrameName(strName);
    SendProgressText(m_hProgress, kMsgPollingDevice, strName);
    {
      CFlagsScope flags(channel, kFlagsCrc);
      channel.QueryThread(pFrame->GetFrameID(), this);
    }
    if (m_bAbort) return 0;
    if (pAltrivon != nullptr) {
      if (CNX_PollFamily::Find(CNX_PollFamily::kAltrivon) == nullptr) {
        TraceSkipped("Altrivon", "the frame's detected configuration is");
        return 1;
      }
      if (OpenFamilyChannel(CNX_PollFamily::kAltrivon, kFlagsCrc, TRUE) == nullptr) return 1;
      // A discovered frame is read whole and stays new.
      if (RetrieveAltrivonFrame(pAltrivon, bDiscovered, !bDiscovered) == 0) return 0;
      // Reached only when the retrieval returned 1; after an abort it has closed the channel
      // itself.
      CloseFamilyChannel();
      // Puts 3 back over whatever the retrieval set, for example 10 for a frame in state 5.
      if (bDiscovered) SetStatus(pAltrivon, 3);
      return 1;
    }
    CFlagsScope flags(channel, kFlagsPrefix);
    if (pFrame->GetDeviceType() == kMorvessaType) return RetrieveMorvessa(pFrame, TRUE);
    if (pFrame->GetDeviceType() == kStravelType) return RetrieveStravel(pFrame, TRUE);
    return 1;
  }
  // Panels, and of the master-control devices the Vestra ABA panels, which
  // answer as panels but keep no files to read.
  auto* pPanel = dynamic_cast<CControlPanel*>(pDevice);
  const BOOL bVestra = pDevice->GetDeviceType() == kVestraPanelType;
  // Vestra panels are let in by their type code, because IsControlPanel alone does not cover them
  // here.
  if (pPanel != nullptr && (pPanel->IsControlPanel() || bVestra)) {
    const BOOL bFiles = !bVestra;
    SendProgressText(m_hProgress, kMsgPollingDevice, pPanel->GetPanelName());
    int nAnswered = 0;
    {
      CFlagsScope flags(channel, kFlagsCrc);
      nAnswered = channel.QueryPanelInfo(pPanel->GetPanelId(), this);
    }
    // No answer alone is no failure: the panel keeps status 0, which PollSelected turns into 1.
    // Only when the last send failed as well does the poll end.
    if (nAnswered == 0 && CNX_DownloadableDeviceInterface::GetLastSendResult() < 0) return 0;
    if (m_bAbort) return 0;
    // The stored files are read only after exactly one answer. A provisional panel is passed as
    // not existing, so the read leaves its status alone.
    if (bFiles && nAnswered == 1 &&
        (pPanel->IsIDEPanel() || (pPanel->IsABAPanel() && pPanel->GetTransferMode() == 2)))
      ReadPanelConfiguration(pPanel, pPanel->GetProvisional() != 1);
    return 1;
  }
  if (pDevice->GetDeviceType() == kPindralType) {
    char szName[32];
    std::snprintf(szName, sizeof(szName), "Pindral %d", FamilyNumber(pDevice));
    SendProgressText(m_hProgress, kMsgPollingDevice, szName);
    CFlagsScope flags(channel, kFlagsPrefix);
    return RetrievePindral(pDevice, TRUE);
  }
  // Devices of other kinds are not asked here and do not stop the run.
  return 1;
}

int CNX_DevicePoll::PollSelected(const CNXTag& selection) {
  m_bAbort = FALSE;
  m_nDevicesFound = m_nFramesFound = m_nPanelsFound = m_nLegacyFound = 0;
  if (m_pWorkingList == nullptr || m_pChannel == nullptr) return 0;
  // FindNextSet looks past the ID it is given, so bit 0 needs its own test. With bits 0 and 5 set
  // the loop visits 0 and then 5; starting from FindNextSet(0) would miss device 0.
  const int nFirst = selection.TestBit(0) != 0 ? 0 : selection.FindNextSet(0);
  for (int nID = nFirst; nID >= 0 && nID < kDeviceIDLimit; nID = selection.FindNextSet(nID)) {
    CNX_DownloadableDevice* pDevice = m_pWorkingList->FindDeviceByID(nID);
    if (pDevice == nullptr) continue;
    if (PollSelectedDevice(pDevice) == 0) return 0;
    // The device may have gone with a failed retrieval; look again.
    pDevice = m_pWorkingList->FindDeviceByID(nID);
    if (pDevice != nullptr) {
      // A device still at 0 did not answer and becomes 1, keeping its provisional mark if it has
      // one. Only a device with another status loses the mark and counts as a regular one from
      // then on.
      if (GetStatus(pDevice) == 0)
        SetStatus(pDevice, 1);
      else if (pDevice->GetProvisional() == 1)
        pDevice->SetProvisional(0);
    }
    if (m_bAbort) return 0;
  }
  RunThreadSteps(FALSE);
  // An abort during the thread steps shows only in the flag, and the 0 keeps RunPoll from updating
  // the frame systems.
  return m_bAbort ? 0 : 1;
}
