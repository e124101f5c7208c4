// The discovery poll: fills an empty working list with what answers on the
// router link, for the Device Discovery dialog. Every device found is new
// (status 3); a device that answers twice under one number, or under a
// number of its kind with another type, ends with status 5.
#include <memory>
#include <vector>

#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/model/pollresults/NX_DevicePollResultsList.h"
#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/comm/poll/NX_DevicePoll.h"
#include "editor/comm/poll/NX_DevicePollFamilies.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "platform/core/Trace.h"
#include "platform/win/Messages.h"

namespace {

constexpr int kStatusUnset = 0;

}  // namespace

int CNX_DevicePoll::Discover() {
  if (m_pWorkingList == nullptr || m_pChannel == nullptr) return 0;
  CNX_DownloadableDeviceInterface& channel = *m_pChannel;
  CNX_DevicePollResultsList* pResults = m_pWorkingList->GetPollResults();
  // An abort at any step ends the discovery; the flag is cleared for the
  // next poll.
  auto stop = [this] {
    m_frameDefinitions.clear();
    m_bAbort = FALSE;
    return 0;
  };

  // Who is there: every answering device is made, with status 3.
  m_bAbort = FALSE;
  SendProgress(kMsgStep, kStepSearching);
  m_nDevicesFound = m_nFramesFound = m_nPanelsFound = m_nLegacyFound = 0;
  {
    CFlagsScope flags(channel, kFlagsPrefix);
    channel.QueryAllDeviceTypes(this);
  }
  if (m_bAbort) return stop();

  // The new Altrivon frames say which combiner system they belong to.
  if (m_bPollFrames) {
    auto* pFamily = dynamic_cast<CNX_AltrivonPollFamily*>(CNX_PollFamily::Find(CNX_PollFamily::kAltrivon));
    std::vector<int> ids;
    for (int nID : DeviceIDsOfType(kAltrivonType))
      if (GetStatus(m_pWorkingList->FindDeviceByID(nID)) == kStatusNew) ids.push_back(nID);
    if (pFamily == nullptr) {
      if (!ids.empty())
        TraceChannel("devicecomm",
                     "discovery: no Altrivon family operations are registered; the frames' combiner systems are "
                     "not asked\n");
    } else if (!ids.empty()) {
      CNX_DownloadableDeviceInterface* pAltrivon = OpenFamilyChannel(CNX_PollFamily::kAltrivon, kFlagsCrc, TRUE);
      for (int nID : ids) {
        if (pAltrivon == nullptr || m_bAbort) break;
        auto* pFrame = dynamic_cast<CNX_AltrivonFrame*>(m_pWorkingList->FindDeviceByID(nID));
        const CNX_DevicePollResult* pResult = pResults->GetResult(nID);
        if (pFrame == nullptr) continue;
        const int nFrameID = pResult != nullptr ? pResult->GetPollID() : pFrame->GetFrameID();
        pFamily->QueryCombinerSystemID(*pFrame, *pAltrivon, nFrameID);
      }
      CloseFamilyChannel();
      if (m_bAbort) return stop();
    }
  }

  // The panels: every address of the sweep.
  {
    CFlagsScope flags(channel, kFlagsCrc);
    channel.PollPanels(this);
  }
  if (m_bAbort) return stop();

  // The frame definitions that name no frame: legacy frames, compared with
  // the list as it was before them (the query only collects them, so the
  // list is copied after it, and only when one came back).
  m_frameDefinitions.clear();
  {
    CFlagsScope flags(channel, kFlagsPrefix);
    channel.QueryFrameSlotsAlt(this);
  }
  if (m_bAbort) return stop();
  const std::vector<FrameSlotRecord> definitions = m_frameDefinitions;
  if (!definitions.empty()) {
    const auto pSnapshot = std::make_unique<CNX_DeviceList>(*m_pWorkingList);
    for (const FrameSlotRecord& definition : definitions) ProcessFrameDefinition(definition, *pSnapshot);
  }
  m_frameDefinitions.clear();

  m_pWorkingList->WalkDevices([&](CNX_DownloadableDevice* pDevice) {
    if (CNX_DevicePollResult* pResult = pResults->GetResult(pDevice->GetDeviceID()))
      if (pResult->GetStatus() == kStatusUnset) pResult->SetStatus(kStatusNotFound);
    return true;
  });
  return 1;
}
