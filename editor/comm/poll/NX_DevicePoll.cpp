/*
 * Turns the answers of a device poll into result records for the devices of the working list.
 * InitResults lays out fresh records; the handlers for announcements, frame replies and panel
 * replies then find the answering device and compare it with its record, or add a new device.
 * Frame definitions are stored on arrival and matched separately against a snapshot of the list.
 * The status and count in a record are the shared state: what a further answer does depends on
 * what earlier ones left there, so their order matters. The last methods compare and delete thread
 * files and correct tie-line roles.
 */
#include "editor/comm/poll/NX_DevicePoll.h"

#include <algorithm>
#include <cstdio>

#include "common/NXTag.h"
#include "common/NX_Crc32.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/model/pollresults/NX_DevicePollResultsList.h"
#include "editor/model/pollresults/NX_OldDevice.h"
#include "editor/model/pollresults/NX_RouterFramePollResult.h"
#include "editor/model/pollresults/NX_RouterPanelPollResult.h"
#include "editor/model/families/pindral/PindralPollResult.h"
#include "editor/model/devices/NX_KMTDevice.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/model/pollresults/NX_ParsedAccessListsManager.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/frames/NX_UnknownRouterFrame.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/tielineconnections/NX_TieLineConnectionsManager.h"
#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "platform/core/Object.h"

namespace {

// A thread file is read in pieces of this size.
constexpr std::size_t kCrcPiece = 4096;

// The progress messages the answers send: devices, frames, panels and
// legacy frames found so far.
constexpr UINT kMsgDevicesFound = 1334;
constexpr UINT kMsgFramesFound = 1336;
constexpr UINT kMsgPanelsFound = 1337;
constexpr UINT kMsgLegacyFramesFound = 1339;

bool InRange(int nCode, int nLow, int nHigh) { return nCode >= nLow && nCode <= nHigh; }

// Type 0x1A is not among these, which is why AssignNumber tests for it beside this call.
bool IsPanelType(int nType) {
  return InRange(nType, 0x00, 0x19) || InRange(nType, 0x1F, 0x25) || InRange(nType, 0x2C, 0x2E) || nType == 0x35 ||
         nType == 0x38 || nType == 0x43 || nType == 0x44 || nType == 0x46 || nType == 0x47 ||
         InRange(nType, 0x4C, 0x51);
}

// Every router frame that announces itself does so under its frame ID, the
// number the database pairs it by (the unknown frame 0x31 is never
// announced; it learns its ID from a frame definition).
bool IsNumberedFrameType(int nType) {
  switch (nType) {
    case 0x26: case 0x27: case 0x28: case 0x29: case 0x2A: case 0x2B: case 0x36: case 0x40: case 0x41: case 0x42:
    case 0x45: case 0x48: case 0x49: case 0x4B:
      return true;
    default:
      return false;
  }
}

bool IsKMTType(int nType) { return nType == 0x2F || nType == 0x32 || InRange(nType, 0x3A, 0x3F); }

// Announcing devices that are counted rather than compared by CRC.
bool IsCountedAnnouncementType(int nType) {
  // These are the KMT types with 0x1A and 0x30 added; CompareAnnouncement gives them a count and a
  // status without comparing types.
  return nType == 0x1A || nType == 0x2F || nType == 0x30 || nType == 0x32 || InRange(nType, 0x3A, 0x3F);
}

// Devices looked up by type and number rather than by number within their
// kind. The KMT (0x3A) is in no list kind, like the other translators: by
// its kind it would never be found, and each poll would add it again as
// new beside the listed one "Not Found".
bool IsLookedUpByType(int nType) {
  return nType == 0x2F || nType == 0x30 || InRange(nType, 0x3A, 0x3F) || nType == 0x4A;
}

// Altrivon, Morvessa and Stravel frames report their own configuration: a
// frame definition that one of them carries needs nothing more. Morvessa
// Lite frames do not; they learn their matrices from the definitions.
bool IsConfigurationReportingFrame(int nType) { return nType == 0x26 || nType == 0x41 || nType == 0x4B; }

bool IsMorvessaLite(int nType) { return nType == 0x48 || nType == 0x49; }

// The matrices of a snapshot frame that a frame definition is compared
// with: what the frame runs (programmed) or what it detected.
const CNX_MatrixManager* ComparedMatrices(const CNX_RouterFrame& frame) {
  CNX_MatrixManager* pConfigured = frame.GetConfiguredMatrixManager();
  CNX_MatrixManager* pDetected = frame.GetDetectedMatrixManager();
  // A missing manager counts as an empty one, so the choices below need only these two flags.
  const bool bHasConfigured = pConfigured != nullptr && pConfigured->GetCount() > 0;
  const bool bHasDetected = pDetected != nullptr && pDetected->GetCount() > 0;
  if (const auto* pAltrivon = dynamic_cast<const CNX_AltrivonFrame*>(&frame))
    return pAltrivon->IsInProgramMode() ? pConfigured : pDetected;
  if (const auto* pMorvessa = dynamic_cast<const CNX_MorvessaRouter*>(&frame)) {
    // Control style 0 prefers the configured matrices and falls back on the detected ones. In
    // other styles an active programmed card decides for the configured ones, even if there are
    // none; without such a card the detected ones come first.
    if (pMorvessa->GetControlStyle() == 0) return bHasConfigured ? pConfigured : pDetected;
    if (pMorvessa->HasActiveProgrammedCard()) return pConfigured;
    return bHasDetected ? pDetected : pConfigured;
  }
  return pConfigured;
}

// All five values must be equal, so a definition covering part of a component does not count: an
// 8x8 definition is not found in a 16x16 component that starts at the same input and output. A
// null manager carries nothing.
bool CarriesDefinition(const CNX_MatrixManager* pMatrices, const FrameSlotRecord& d) {
  for (int m = 0; pMatrices != nullptr && m < pMatrices->GetCount(); ++m) {
    const CNX_Matrix* pMatrix = pMatrices->GetMatrix(m);
    for (int c = 0; pMatrix != nullptr && c < pMatrix->GetComponentCount(); ++c) {
      const CNX_Component* p = pMatrix->GetComponent(c);
      if (p != nullptr && p->GetLevel() == d.slot && p->GetFirstInput() == d.firstInput &&
          p->GetFirstOutput() == d.firstOutput && p->GetInputCount() == d.inputs && p->GetOutputCount() == d.outputs)
        return true;
    }
  }
  return false;
}

// A matrix of type 7 with one component holding the definition.
CNX_Matrix* MakeDefinitionMatrix(const FrameSlotRecord& d, int nIndex, const char* pszName) {
  // Returns null if no matrix can be made, before a component is allocated. Otherwise the caller
  // receives the matrix and has to hand it to a matrix manager.
  CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(7);
  if (pMatrix == nullptr) return nullptr;
  pMatrix->SetMatrixIndex(nIndex);
  auto* pComponent = new CNX_Component;
  pComponent->SetLevel(d.slot);
  pComponent->SetInputCount(d.inputs);
  pComponent->SetOutputCount(d.outputs);
  pComponent->SetFirstInput(d.firstInput);
  pComponent->SetFirstOutput(d.firstOutput);
  if (pszName != nullptr) pComponent->SetName(pszName);
  pMatrix->GetComponentManager()->AddComponent(pComponent);
  return pMatrix;
}

// The format must take exactly one int. "Panel %3d" pads to three places, so number 7 gives
// "Panel" followed by three spaces and the 7. A longer text would be cut to fit the buffer.
void NamePanel(CControlPanel& panel, const char* pszFormat, int nNumber) {
  char szName[32];
  std::snprintf(szName, sizeof(szName), pszFormat, nNumber);
  panel.SetPanelName(szName);
}

void DeleteIfPresent(const CString& strPath) {
  // The result of the removal is ignored, as a file that is already gone is no failure here.
  if (!strPath.IsEmpty()) std::remove(strPath.GetString());
}

}  // namespace

// ---- FrameIDList

int CNX_DevicePoll::FrameIDList::Add(int nFrameID) {
  // Returns the position of the ID. One already listed gives its existing position, and because
  // the search comes before the limit test this works in a full list too; only a new ID is then
  // refused with -1.
  const auto it = std::find(m_ids.begin(), m_ids.end(), nFrameID);
  if (it != m_ids.end()) return static_cast<int>(it - m_ids.begin());
  if (GetCount() >= kLimit) return -1;
  m_ids.push_back(nFrameID);
  return GetCount() - 1;
}

BOOL CNX_DevicePoll::FrameIDList::Remove(int nFrameID) {
  const auto it = std::find(m_ids.begin(), m_ids.end(), nFrameID);
  // The last ID fills the gap, so removal changes the order: taking 4 out of 4, 7, 9 leaves 9, 7.
  // Positions returned by Add therefore do not hold after a removal.
  if (it == m_ids.end()) return FALSE;
  *it = m_ids.back();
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

// Defined here, where the headers of both managers are included, because their owning pointers
// need the complete types to destroy them.
CNX_DevicePoll::~CNX_DevicePoll() = default;

// With a selection only the selected devices get fresh records and the others keep theirs; without
// one, all records are dropped first and rebuilt. Either way the return value is the number of
// master control devices among those covered.
int CNX_DevicePoll::InitResults(const CNXTag* pSelection) {
  if (m_pWorkingList == nullptr) return 0;
  CNX_DevicePollResultsList* pResults = m_pWorkingList->GetPollResults();
  auto renew = [pResults](const CNX_DownloadableDevice& device) {
    CNX_DevicePollResult* pResult = CNX_DevicePollResult::CreateForDeviceType(device.GetDeviceType());
    // A type without a result class gets no new record, and the answer handlers must therefore
    // cope with a device that has none.
    if (pResult == nullptr) return;
    pResult->SetDeviceID(device.GetDeviceID());
    pResults->SetResult(device.GetDeviceID(), pResult);
    // SetResult does not report a refusal, so reading the slot back shows whether the list took
    // the record. If it did not, the record still belongs to this code.
    if (pResults->GetResult(device.GetDeviceID()) != pResult) delete pResult;  // an ID outside the slots
  };
  int nMasterControl = 0;
  if (pSelection != nullptr) {
    // The selection may hold more or fewer bits than there are device IDs; the smaller number
    // bounds the loop.
    const int nEnd = std::min(pSelection->GetBitCount(), kDeviceIDLimit);
    for (int nID = 0; nID < nEnd; ++nID) {
      if (pSelection->TestBit(nID) == 0) continue;
      const CNX_DownloadableDevice* pDevice = m_pWorkingList->FindDeviceByID(nID);
      // A selected ID that no device uses is passed over and does not count.
      if (pDevice == nullptr) continue;
      renew(*pDevice);
      if (pDevice->GetDeviceType() == kMasterControlType) ++nMasterControl;
    }
    return nMasterControl;
  }
  pResults->RemoveAll();
  m_pWorkingList->WalkDevices([&](CNX_DownloadableDevice* pDevice) {
    renew(*pDevice);
    if (pDevice->GetDeviceType() == kMasterControlType) ++nMasterControl;
    return true;
  });
  return nMasterControl;
}

// Stores the number where the device's kind keeps it: panel ID, frame ID, KMT number, old-device
// number or gateway frame ID. The type picks the branch and the cast confirms the class, so a
// device whose class does not fit, or a type in no branch, stays unnumbered.
void CNX_DevicePoll::AssignNumber(CNX_DownloadableDevice* pDevice, int nNumber, int nType) {
  if (pDevice == nullptr) return;
  if (IsPanelType(nType) || nType == 0x1A) {
    if (auto* pPanel = dynamic_cast<CControlPanel*>(pDevice)) {
      pPanel->SetPanelId(nNumber);
      NamePanel(*pPanel, nType == 0x1A ? "Unknown %3d" : "Panel %3d", nNumber);
    }
  } else if (IsNumberedFrameType(nType)) {
    if (auto* pFrame = dynamic_cast<CNX_RouterFrame*>(pDevice)) pFrame->SetFrameID(nNumber);
  } else if (IsKMTType(nType)) {
    if (auto* pKMT = dynamic_cast<CNX_KMTDevice*>(pDevice)) pKMT->SetKMTNumber(nNumber);
  } else if (nType == 0x30) {
    if (auto* pOld = dynamic_cast<CNX_OldDevice*>(pDevice)) pOld->SetNumber(nNumber);
  } else if (nType == 0x4A) {
    if (auto* pGateway = dynamic_cast<CPindralGateway*>(pDevice)) pGateway->SetFrameId(nNumber);
  }
}

// ---- answers

BOOL CNX_DevicePoll::AcceptsAnnouncement(int nType) {
  // Most panel types are turned away here, but not all: 0x24 is ignored while 0x25 passes, as do
  // 0x35, 0x38, 0x43, 0x44 and 0x47. Two numbered frame types, 0x2B and 0x36, are ignored as well.
  const bool bIgnored = InRange(nType, 0x00, 0x19) || InRange(nType, 0x1F, 0x24) || InRange(nType, 0x2B, 0x2E) ||
                        nType == 0x36 || nType == 0x46 || InRange(nType, 0x4C, 0x51);
  return bIgnored ? FALSE : TRUE;
}

void CNX_DevicePoll::OnTypeAnnouncement(const DeviceTypeAnnouncement& announcement) {
  const int nType = announcement.typeCode;
  if (!AcceptsAnnouncement(nType) || m_pWorkingList == nullptr) return;
  // Counted before any lookup, so the figure sent is the number of accepted announcements; a
  // device that announces itself twice counts twice.
  ++m_nDevicesFound;
  SendProgress(kMsgDevicesFound, static_cast<WPARAM>(m_nDevicesFound));
  // An announcement of form 1 only asks for the panels to be polled; no device is looked up or
  // added for it.
  if (announcement.form == 1) {
    m_bPollPanels = TRUE;
    return;
  }
  CNX_DownloadableDevice* pDevice = nullptr;
  if (IsLookedUpByType(nType)) {
    pDevice = m_pWorkingList->FindDeviceByTypeAndNumber(nType, announcement.address);
  } else {
    // Type 0x38 is searched among the panels directly, without asking which kind the type belongs
    // to.
    const int nKind = nType == 0x38 ? CNX_DeviceList::kPanels : CNX_DownloadableDevice::GetKindOfType(nType);
    pDevice = m_pWorkingList->FindDeviceByNumber(nKind, announcement.address);
  }
  CNX_DevicePollResultsList* pResults = m_pWorkingList->GetPollResults();
  // A listed device is compared only if it has a result record. In either case the method ends
  // here, so the device is not added a second time.
  if (pDevice != nullptr) {
    if (CNX_DevicePollResult* pResult = pResults->GetResult(pDevice->GetDeviceID()))
      CompareAnnouncement(pDevice, pResult, announcement, FALSE);
    return;
  }

  // The smart pointer owns the new device until the list has accepted it, so each early return
  // below also destroys it.
  std::unique_ptr<CNX_DownloadableDevice> pNew(CNX_DownloadableDevice::CreateDevice(nType));
  if (pNew == nullptr) return;
  AssignNumber(pNew.get(), announcement.address, nType);
  pNew->SetFirmwareVersion(announcement.firmware);
  pNew->SetVersionWordA(256);
  if (auto* pFrame = dynamic_cast<CNX_RouterFrame*>(pNew.get())) {
    if (announcement.variant == 1 && nType == 0x26) {
      pFrame->SetControlStyle(1);
      pFrame->SetFrameSize(5);
      pFrame->SetDetectedFrameSize(5);
    } else if (nType == 0x41) {
      pFrame->SetControlStyle(announcement.variant);
      pFrame->SetFrameSize(1);
      pFrame->SetDetectedFrameSize(1);
    }
  }
  // A new gateway that reports type 3 is of the second model.
  if (auto* pGateway = dynamic_cast<CPindralGateway*>(pNew.get()); pGateway && announcement.firmware == 3)
    pGateway->SetDefaultConfiguration(0);
  // A new panel announcing mode 0 is not listed, although it has already been counted above.
  if (pNew->IsControlPanel() && announcement.mode == 0) return;
  // The plain pointer is kept because pNew is empty after the release, while the device's ID is
  // still needed for its record.
  CNX_DownloadableDevice* pAdded = pNew.get();
  if (m_pWorkingList->AddDevice(pAdded) < 0) return;  // every ID in use: the device stays ours
  pNew.release();
  CNX_DevicePollResult* pResult = CNX_DevicePollResult::CreateForDeviceType(nType);
  if (pResult == nullptr) return;
  pResult->SetDeviceID(pAdded->GetDeviceID());
  // The comparison fills the record before it is offered to the list; after that step a refused
  // record is deleted and must not be touched.
  CompareAnnouncement(pAdded, pResult, announcement, TRUE);
  pResults->SetResult(pAdded->GetDeviceID(), pResult);
  if (pResults->GetResult(pAdded->GetDeviceID()) != pResult) delete pResult;
}

void CNX_DevicePoll::CompareAnnouncement(CNX_DownloadableDevice* pDevice, CNX_DevicePollResult* pResult,
                                         const DeviceTypeAnnouncement& announcement, BOOL bNew) {
  if (pDevice == nullptr || pResult == nullptr) return;
  const int nType = announcement.typeCode;
  // Only a new device has its record filled from the announcement. A listed one keeps its stored
  // values, apart from the status, count and poll ID that the steps below may change.
  if (bNew) {
    pResult->SetStatus(3);
    pResult->SetPollID(announcement.address);
    pResult->SetCRC(static_cast<WORD>(announcement.crc));
    pResult->SetMode(announcement.mode);
    // The announcement itself is not counted. The first frame or panel reply then raises the count
    // to 1 and the status stays 3; a second raises it to 2 and, unless repeated panels are
    // skipped, turns the status to 5.
    pResult->SetCount(0);
    if (auto* pFrameResult = dynamic_cast<CNX_RouterFramePollResult*>(pResult)) {
      pFrameResult->SetFirmware(announcement.firmware);
      // Variant 1 is tested first, so it gives frame type 8 even to a device of type 0x41.
      if (announcement.variant == 1) pFrameResult->SetFrameType(8);
      else if (nType == 0x41) pFrameResult->SetFrameType(2);
      // Any new frame with a frame result raises both flags, whatever its family.
      m_bPollFrames = TRUE;
      m_bRetrieveMorvessa = TRUE;
    } else if (auto* pPanelResult = dynamic_cast<CNX_RouterPanelPollResult*>(pResult)) {
      pPanelResult->SetFirmware(announcement.firmware);
    } else if (auto* pPindralResult = dynamic_cast<CPindralPollResult*>(pResult)) {
      pPindralResult->SetType(announcement.firmware);
    }
  }
  const int nDeviceType = pDevice->GetDeviceType();
  // Repeated announcements of these types only raise the count; they do not lead to status 5 as
  // repeated frame replies do.
  if (IsCountedAnnouncementType(nDeviceType)) {
    pResult->IncrementCount();
    pResult->SetStatus(bNew ? 3 : 2);
    return;
  }
  // Besides equal types, an announced 0 fits a listed 0x43 or 0x4C, and an announced 8 fits a
  // listed 0x44.
  const bool bMatches = nType == nDeviceType || (nType == 0 && (nDeviceType == 0x43 || nDeviceType == 0x4C)) ||
                        (nType == 8 && nDeviceType == 0x44);
  if (!bMatches) {
    pResult->SetStatus(5);
    return;
  }
  // For these three types the announcement settles the matter: a listed one becomes 2, a new one
  // stays 3. Other types that get this far, such as 0x26, keep their status until a later reply is
  // compared.
  if (nDeviceType == 0x41 || nDeviceType == 0x4A || nDeviceType == 0x4B) {
    pResult->SetPollID(announcement.address);
    if (!bNew) pResult->SetStatus(2);
  }
}

void CNX_DevicePoll::OnFrameReply(const FrameThreadReply& reply) {
  ++m_nFramesFound;
  SendProgress(kMsgFramesFound, static_cast<WPARAM>(m_nFramesFound), 0);
  if (m_pWorkingList == nullptr) return;
  // The answer is a temporary record. For a listed frame it is only read and then destroyed; for a
  // new one it becomes the frame's own record.
  auto pAnswer = std::make_unique<CNX_RouterFramePollResult>();
  pAnswer->SetPollID(reply.deviceId);
  pAnswer->SetFrameType(reply.values[0]);
  pAnswer->SetFirmware(reply.FirmwareWord());
  pAnswer->SetMode(reply.values[3]);
  // The record keeps a 16-bit CRC, so only the low word of the reported value is stored and later
  // compared.
  pAnswer->SetCRC(static_cast<WORD>(reply.values[4]));

  CNX_DownloadableDevice* pDevice = m_pWorkingList->FindDeviceByNumber(CNX_DeviceList::kFrames, reply.deviceId);
  if (pDevice != nullptr) {
    pAnswer->SetDeviceID(pDevice->GetDeviceID());
    CompareFrameResult(pDevice, pAnswer.get(), FALSE);
    return;
  }
  // A frame first learnt of through this reply is created as type 0x26, whatever frame type the
  // reply names.
  std::unique_ptr<CNX_DownloadableDevice> pNew(CNX_DownloadableDevice::CreateDevice(0x26));
  auto* pFrame = dynamic_cast<CNX_RouterFrame*>(pNew.get());
  if (pFrame == nullptr) return;
  pFrame->SetFrameID(reply.deviceId);
  const int nSizeCode = pAnswer->GetFrameSizeCode();
  pFrame->SetFrameSize(nSizeCode);
  if (nSizeCode == 5) pFrame->SetDetectedFrameSize(5);
  pFrame->SetFirmwareVersion(pAnswer->GetFirmware());
  if (m_pWorkingList->AddDevice(pFrame) < 0) return;  // every ID in use: the frame stays ours
  pNew.release();
  // The device ID is known only after AddDevice, so it cannot be put into the answer earlier.
  pAnswer->SetDeviceID(pFrame->GetDeviceID());
  // Release gives the answer away: with TRUE the comparison stores or deletes it, while with FALSE
  // above it only borrows it.
  CompareFrameResult(pFrame, pAnswer.release(), TRUE);
}

void CNX_DevicePoll::CompareFrameResult(CNX_DownloadableDevice* pDevice, CNX_RouterFramePollResult* pAnswer,
                                        BOOL bNew) {
  if (pDevice == nullptr || pAnswer == nullptr || m_pWorkingList == nullptr) return;
  CNX_DevicePollResultsList* pResults = m_pWorkingList->GetPollResults();
  const int nID = pDevice->GetDeviceID();
  if (bNew) {
    pAnswer->SetStatus(3);
    // Unlike a device new by announcement, this one has already replied, so the count starts at 1
    // and the next reply makes it 2 and the status 5.
    pAnswer->SetCount(1);
    pResults->SetResult(nID, pAnswer);
    if (pResults->GetResult(nID) != pAnswer) delete pAnswer;
    return;
  }
  CNX_DevicePollResult* pStored = pResults->GetResult(nID);
  // A listed frame without a record is left alone; this comparison does not create one.
  if (pStored == nullptr) return;
  // The stored status decides what this reply means: 0 is a first reply to be compared, 3 a new
  // frame, and 2, 4, 6 or 7 a frame already judged. Status 1 is left as it is.
  switch (pStored->GetStatus()) {
    case 0: {
      auto* pFrame = dynamic_cast<CNX_RouterFrame*>(pDevice);
      pStored->SetPollID(pAnswer->GetPollID());
      // Equal CRCs give 2, different ones 6. A listed device that is not a router frame has no CRC
      // to compare and also gets 6.
      pStored->SetStatus(pFrame != nullptr && pFrame->CalculateCRC() == pAnswer->GetCRC() ? 2 : 6);
      pStored->SetCRC(pAnswer->GetCRC());
      pStored->SetMode(pAnswer->GetMode());
      pStored->IncrementCount();
      break;
    }
    case 1:
      break;
    case 3:
      // The increment is part of the test. A frame that was only announced goes from 0 to 1 and
      // takes the values of this reply; one that had replied before goes from 1 to 2 and is marked
      // 5.
      if (pStored->IncrementCount() == 1) {
        pStored->SetStatus(3);
        pStored->SetPollID(pAnswer->GetPollID());
        pStored->SetCRC(pAnswer->GetCRC());
        pStored->SetMode(pAnswer->GetMode());
      } else {
        pStored->SetStatus(5);
      }
      break;
    case 5:
      pStored->IncrementCount();
      break;
    // A further reply under a number already judged means the number was answered more than once,
    // so the earlier verdict gives way to 5.
    case 2: case 4: case 6: case 7:
      pStored->IncrementCount();
      pStored->SetStatus(5);
      break;
    default:  // above 7: the frame was settled by an earlier step
      break;
  }
}

void CNX_DevicePoll::OnPanelReply(const PanelAnswer& answer) {
  ++m_nPanelsFound;
  SendProgress(kMsgPanelsFound, static_cast<WPARAM>(m_nPanelsFound), 0);
  if (m_pWorkingList == nullptr) return;
  auto pAnswer = std::make_unique<CNX_RouterPanelPollResult>();
  pAnswer->SetPollID(answer.panelId);
  pAnswer->SetMode(answer.mode);
  pAnswer->SetCRC(static_cast<WORD>(answer.crc));
  pAnswer->SetFirmware(answer.firmware);
  pAnswer->SetPanelRecord(answer);

  // The search goes by address alone. Whether the answering type fits the listed panel is decided
  // in ComparePanelResult.
  if (CControlPanel* pPanel = m_pWorkingList->FindPanelByAddress(answer.panelId)) {
    pAnswer->SetDeviceID(pPanel->GetDeviceID());
    ComparePanelResult(pPanel, pAnswer.get(), FALSE);
    return;
  }
  const int nType = pAnswer->GetDeviceType();
  std::unique_ptr<CNX_DownloadableDevice> pNew(CNX_DownloadableDevice::CreateDevice(nType));
  auto* pPanel = dynamic_cast<CControlPanel*>(pNew.get());
  if (pPanel == nullptr) return;
  if (nType == 0x00 || nType == 0x02 || nType == 0x4D || nType == 0x4E) {
    // One hardware code serves several of these models: the panel takes the
    // model its number names, with that model's keys (and legends).
    pPanel->SetPanelModel(answer.panelNumber);
    // The model must be set before the defaults, since they follow from it.
    pPanel->SetDefaults();
    if (nType == 0x4D || nType == 0x4E) pPanel->BuildLCDLegends();
  } else if (InRange(nType, 0x1F, 0x24) || InRange(nType, 0x2C, 0x2E) || nType == 0x35) {
    pPanel->SetPanelModel(answer.panelNumber);
  }
  AssignNumber(pPanel, answer.panelId, nType);
  pPanel->SetFirmwareVersion(answer.firmware);
  pPanel->SetVersionWordA(answer.version);
  // The models a panel number names directly get their own set-up.
  if (answer.panelNumber >= 48 && answer.panelNumber <= 52) {
    pPanel->SetPanelModel(answer.panelNumber);
    // Number 48 sets up 16 alarm keys and number 49 sets up 32; the numbers 50 to 52 are laid out
    // on a frame instead.
    if (answer.panelNumber == 48 || answer.panelNumber == 49) {
      if (auto* pXY = dynamic_cast<CXYControlPanel*>(pPanel))
        pXY->SetUpAlarmKeys(answer.panelId, answer.panelNumber == 48 ? 16 : 32, 4);
    } else if (auto* pXY = dynamic_cast<CXYControlPanel*>(pPanel)) {
      // The CQS panel works with the frame of its own number, which its
      // alarms and transitions name; the CQX and 32x4 layouts are made again
      // too, as the panel may have been made for another type than its
      // number names.
      pXY->LayOutOnFrame(answer.panelNumber == 50 ? answer.panelId : -1);
      // The 32x4 panel switches four levels.
      if (answer.panelNumber == 52)
        for (int level = 4; level < 16; ++level) pXY->SetValidLevel(level, FALSE);
    }
  }
  // The transfer mode the panel reports in its type's high byte.
  if (answer.typeHigh == 2) {
    pPanel->SetTransferMode(2);
    pPanel->SetLevelCount(16);
    // An ABA panel that takes its configuration by file has sixteen levels,
    // its pages laid out anew and the ports it starts with.
    if (auto* pAba = dynamic_cast<CNX_ABAPanel*>(pPanel)) {
      // Levels 8 to 15 are switched on to go with the level count of 16 set above.
      for (int level = 8; level < 16; ++level) pPanel->SetValidLevel(level, TRUE);
      pAba->ResetPages();
      pPanel->SetDefaultPortConfiguration();
    }
  } else {
    // Any high byte other than 1 or 2 falls back to mode 0, so a reported 3 is treated like 0,
    // with eight levels.
    pPanel->SetTransferMode(answer.typeHigh == 1 ? 1 : 0);
    pPanel->SetLevelCount(8);
    // In transfer mode 1 the panel's firmware says whether it takes sixteen
    // levels.
    auto* pHard = dynamic_cast<CHardControlPanel*>(pPanel);
    if (answer.typeHigh == 1 && pHard != nullptr) pHard->AdjustLevelCount(answer.firmware, answer.typeHigh);
  }
  // The panel is added only once its model, number, mode and levels are complete, so the list does
  // not receive a half-prepared one.
  if (m_pWorkingList->AddDevice(pPanel) < 0) return;  // every ID in use: the panel stays ours
  pNew.release();
  pAnswer->SetDeviceID(pPanel->GetDeviceID());
  ComparePanelResult(pPanel, pAnswer.release(), TRUE);
}

void CNX_DevicePoll::ComparePanelResult(CControlPanel* pPanel, CNX_RouterPanelPollResult* pAnswer, BOOL bNew) {
  if (pPanel == nullptr || pAnswer == nullptr || m_pWorkingList == nullptr) return;
  // When this preference is set, repeated answers neither raise the count nor turn the status to
  // 5.
  const BOOL bSkipMultiple = GetEditorContext().GetPreferenceInt("SkipMultiPanelStatus", 0) != 0;
  CNX_DevicePollResultsList* pResults = m_pWorkingList->GetPollResults();
  const int nID = pPanel->GetDeviceID();
  // A new panel's answer becomes its record, or is deleted if the list refuses it. For a listed
  // panel the answer is only read and remains the caller's.
  if (bNew) {
    pAnswer->SetStatus(3);
    pAnswer->SetCount(1);
    pResults->SetResult(nID, pAnswer);
    if (pResults->GetResult(nID) != pAnswer) delete pAnswer;
    return;
  }
  CNX_DevicePollResult* pStored = pResults->GetResult(nID);
  if (pStored == nullptr) return;
  // The stored record may be of another result class; then only the CRC and mode are taken over
  // and the panel details are left out.
  auto* pStoredPanel = dynamic_cast<CNX_RouterPanelPollResult*>(pStored);
  const PanelAnswer& record = pAnswer->GetPanelRecord();
  auto takeAnswer = [&]() {
    pStored->SetCRC(pAnswer->GetCRC());
    pStored->SetMode(pAnswer->GetMode());
    if (pStoredPanel != nullptr) {
      pStoredPanel->SetFirmware(pAnswer->GetFirmware());
      pStoredPanel->SetPanelRecord(record);
    }
  };
  switch (pStored->GetStatus()) {
    case 0:
      pStored->SetPollID(pAnswer->GetPollID());
      if (IsCompatiblePanelType(pPanel->GetDeviceType(), pAnswer->GetDeviceType())) {
        // The listed panel takes the reported firmware and version first, so its CRC is worked out
        // below with both in place.
        pPanel->SetFirmwareVersion(pAnswer->GetFirmware());
        pPanel->SetVersionWordA(record.version);
        // The panel answers the CRC its last download agreed, in the form
        // that download sent.
        const WORD wCRC = static_cast<WORD>(pPanel->ComputeDownloadedCRC());
        pStored->SetStatus(wCRC == pAnswer->GetCRC() ? 2 : 6);
        takeAnswer();
        // Status 8 overrides the CRC verdict, even an equal one, when the panel's transfer mode
        // differs or its firmware does not support the level count.
        const auto* pHard = dynamic_cast<const CHardControlPanel*>(pPanel);
        if (pHard != nullptr && (pHard->IsTransferModeMismatch(record.typeHigh) ||
                                 pHard->IsLevelCountUnsupported(record.firmware, record.typeHigh)))
          pStored->SetStatus(8);
      } else {
        // An answer of an unfitting type leaves the panel's firmware and the stored CRC, mode and
        // panel record alone; only the poll ID, status and count change.
        pStored->SetStatus(7);
      }
      pStored->IncrementCount();
      break;
    case 1:
      break;
    case 3:
      // Without the preference a second answer brings the count to 2 and the status to 5. With it
      // the count stops at 1, so each further answer passes the next test again and replaces the
      // values of the one before.
      if (!(bSkipMultiple && pStored->GetCount() > 0)) pStored->IncrementCount();
      if (pStored->GetCount() == 1) {
        pStored->SetStatus(3);
        pStored->SetPollID(pAnswer->GetPollID());
        takeAnswer();
        pPanel->SetFirmwareVersion(pAnswer->GetFirmware());
        pPanel->SetVersionWordA(record.version);
        if (pPanel->GetDeviceType() == 0x35) pPanel->SetPanelModel(record.panelNumber);
      } else if (!bSkipMultiple) {
        pStored->SetStatus(5);
      }
      break;
    // Status 5 is final for later answers; at most the count goes on rising.
    case 5:
      if (!bSkipMultiple) pStored->IncrementCount();
      break;
    case 2: case 4: case 6: case 7:
      if (!bSkipMultiple) {
        pStored->IncrementCount();
        pStored->SetStatus(5);
      }
      break;
    default:  // above 7: settled by an earlier step
      break;
  }
}

// Matches one definition in steps, the first that fits ending the work: a snapshot frame that
// carries it, a combiner system covering the same range, a Morvessa Lite frame with its number,
// and else a new legacy frame. The snapshot is only searched; devices and results change in the
// working list.
void CNX_DevicePoll::ProcessFrameDefinition(const FrameSlotRecord& d, const CNX_DeviceList& snapshot) {
  if (m_pWorkingList == nullptr) return;
  CNX_DevicePollResultsList* pResults = m_pWorkingList->GetPollResults();

  // 1. A frame that carries the component.
  CNX_RouterFrame* pOwner = nullptr;
  snapshot.WalkDevices([&](CNX_DownloadableDevice* pDevice) {
    auto* pFrame = dynamic_cast<CNX_RouterFrame*>(pDevice);
    if (pFrame != nullptr && CarriesDefinition(ComparedMatrices(*pFrame), d)) pOwner = pFrame;
    // Returning false ends the walk, so the first frame that carries the definition is the owner.
    return pOwner == nullptr;
  });
  if (pOwner != nullptr) {
    if (IsConfigurationReportingFrame(pOwner->GetDeviceType())) return;
    // The owner comes from the snapshot but its record from the working list, so a device must
    // have the same ID in both.
    if (CNX_DevicePollResult* pResult = pResults->GetResult(pOwner->GetDeviceID())) {
      pResult->SetStatus(2);
      pResult->IncrementCount();
    }
    ++m_nLegacyFound;
    SendProgress(kMsgLegacyFramesFound, static_cast<WPARAM>(m_nLegacyFound));
    return;
  }

  // 2. Frames that answer under the definition's number.
  bool bDoubled = false;
  CNX_RouterFrame* pLite = nullptr;
  m_pWorkingList->WalkDevices([&](CNX_DownloadableDevice* pDevice) {
    auto* pFrame = dynamic_cast<CNX_RouterFrame*>(pDevice);
    // The test for a negative number matters: legacy frames are given frame ID -1 below, and a
    // definition numbered -1 would otherwise be paired with them.
    if (pFrame == nullptr || pFrame->GetFrameID() != d.frame || d.frame < 0) return true;
    if (IsMorvessaLite(pFrame->GetDeviceType()) && pLite == nullptr) pLite = pFrame;
    // Step 1 found no frame carrying this definition, so a frame that reports its own
    // configuration under the same number contradicts it and is marked 5.
    if (IsConfigurationReportingFrame(pFrame->GetDeviceType())) {
      if (CNX_DevicePollResult* pResult = pResults->GetResult(pFrame->GetDeviceID())) pResult->SetStatus(5);
      bDoubled = true;
    }
    // The walk goes on to the end, as several frames may share the number and each reporting one
    // must be marked.
    return true;
  });

  // 3. A combiner system's whole range.
  bool bSystemRange = false;
  m_pWorkingList->WalkDevices([&](CNX_DownloadableDevice* pDevice) {
    const auto* pSystem = dynamic_cast<const CNX_AltrivonCombinerSystem*>(pDevice);
    if (pSystem != nullptr && pSystem->GetCombLevel() == d.slot && pSystem->GetCombFirstSource() == d.firstInput &&
        pSystem->GetCombFirstDest() == d.firstOutput && pSystem->GetCombNumSources() == d.inputs &&
        pSystem->GetCombNumDests() == d.outputs)
      bSystemRange = true;
    return !bSystemRange;
  });
  // The definition describes a listed combiner system as a whole, so no matrix or legacy frame is
  // made for it.
  if (bSystemRange) return;

  // 4. A Morvessa Lite frame gets the definition as a matrix of its own.
  if (pLite != nullptr) {
    CNX_MatrixManager* pMatrices = pLite->GetConfiguredMatrixManager();
    // The count before adding serves as the new index, so the first matrix is "Matrix 0" and the
    // next "Matrix 1".
    const int nIndex = pMatrices->GetCount();
    char szName[32];
    std::snprintf(szName, sizeof(szName), "Matrix %d", nIndex);
    CNX_Matrix* pMatrix = MakeDefinitionMatrix(d, nIndex, szName);
    if (pMatrix == nullptr) return;
    const int nSizeCode = CNX_AltrivonTables::GetMatrixSizeCode(d.inputs, d.outputs);
    pMatrix->GetMatrixSize()->SetSizeCode(nSizeCode, d.inputs, d.outputs);
    pMatrix->GetMatrixSize()->SetLogicalSizeCode(nSizeCode, d.inputs, d.outputs);
    pMatrix->SetPartitionType(0, true);
    pMatrices->AddMatrix(pMatrix);
    // Status 8 is left alone by later frame replies, since CompareFrameResult does not change
    // anything above 7; with 3 they would still be counted.
    if (CNX_DevicePollResult* pResult = pResults->GetResult(pLite->GetDeviceID()))
      pResult->SetStatus(bDoubled ? 8 : 3);
    return;
  }

  // 5. A legacy frame.
  auto pLegacy = std::make_unique<CNX_UnknownRouterFrame>();
  CNX_Matrix* pMatrix = MakeDefinitionMatrix(d, 0, nullptr);
  // If no matrix could be made the legacy frame is still listed, with the reported values of the
  // next line as its only description.
  if (pMatrix != nullptr) pLegacy->GetConfiguredMatrixManager()->AddMatrix(pMatrix);
  pLegacy->SetReportedConfiguration(d.frame, d.slot, d.inputs, d.outputs, d.firstInput, d.firstOutput);
  // The reported number is kept in the configuration only. With -1 as its frame ID, the legacy
  // frame is not taken in step 2 for the owner of that number.
  pLegacy->SetFrameID(-1);
  CNX_UnknownRouterFrame* pAdded = pLegacy.get();
  if (m_pWorkingList->AddDevice(pAdded) < 0) return;  // every ID in use: the frame stays ours
  pLegacy.release();
  if (CNX_DevicePollResult* pResult = pResults->GetResult(pAdded->GetDeviceID())) {
    // Status 5 shows that another frame already answers under the definition's number; otherwise
    // the legacy frame simply counts as new.
    pResult->SetStatus(bDoubled ? 5 : 3);
    pResult->IncrementCount();
  }
  ++m_nLegacyFound;
  SendProgress(kMsgLegacyFramesFound, static_cast<WPARAM>(m_nLegacyFound));
}

void CNX_DevicePoll::OnFrameDefinition(const FrameSlotRecord& record) {
  // Definitions are only collected here, because matching them needs a snapshot of the list. Those
  // beyond the limit are dropped without notice.
  if (static_cast<int>(m_frameDefinitions.size()) < kMaxFrameDefinitions) m_frameDefinitions.push_back(record);
}

// The relation is one-sided: a configured 0x06 accepts an answered 0x04, but a configured 0x04
// does not accept 0x06. Swapping the arguments therefore changes the result. A configured type in
// none of the groups, such as 0x1A, is compatible with nothing.
BOOL CNX_DevicePoll::IsCompatiblePanelType(int nConfigured, int nAnswered) {
  const int c = nConfigured;
  const int a = nAnswered;
  bool bCompatible = false;
  if (c == 0x00 || c == 0x01 || c == 0x02 || c == 0x43 || c == 0x4C) {
    bCompatible = a == 0x00 || a == 0x02 || a == 0x43 || a == 0x4C;
  } else if (c == 0x03 || InRange(c, 0x07, 0x09) || c == 0x0B || c == 0x10 || InRange(c, 0x12, 0x19) || c == 0x25 ||
             c == 0x35 || c == 0x44) {
    // The panels of this group accept their own type and also 0x44, which answers for all of them.
    bCompatible = a == c || a == 0x44;
  } else if (InRange(c, 0x04, 0x06)) {
    bCompatible = a == 0x04 || a == 0x05;
  } else if (c == 0x0A || c == 0x0C) {
    bCompatible = a == 0x0A;
  } else if (c == 0x0D || c == 0x0E) {
    bCompatible = a == 0x0D;
  } else if (c == 0x0F || c == 0x11) {
    bCompatible = a == 0x0F;
  } else if (InRange(c, 0x1F, 0x21) || InRange(c, 0x2C, 0x2E)) {
    bCompatible = InRange(a, 0x1F, 0x21) || InRange(a, 0x2C, 0x2E);
  } else if (InRange(c, 0x22, 0x24)) {
    bCompatible = a == 0x22;
  } else if (InRange(c, 0x26, 0x2B) || c == 0x2F || c == 0x30 || InRange(c, 0x40, 0x42) || c == 0x45 || c == 0x48 ||
             c == 0x49 || c == 0x38 || c == 0x46 || c == 0x47) {
    bCompatible = a == c;
  } else if (c == 0x4D || c == 0x4E) {
    bCompatible = a == 0x4D || a == 0x4E;
  } else if (c == 0x4F || c == 0x50) {
    bCompatible = a == 0x4F || a == 0x50;
  } else if (c == 0x51) {
    bCompatible = a == 0x51 || a == 0x44;
  }
  return bCompatible ? TRUE : FALSE;
}

int CNX_DevicePoll::FileCrc32(LPCTSTR lpszPath, DWORD& dwValue) {
  // The value is 0 on every failure, but a readable file can have a CRC of 0 too, an empty one for
  // instance. Callers must go by the return code, where 0 is success and 1 failure.
  dwValue = 0;
  if (lpszPath == nullptr || *lpszPath == '\0') return 1;
  std::FILE* pFile = std::fopen(lpszPath, "rb");
  if (pFile == nullptr) return 1;
  // The running value is passed into each further piece, so the result is that of the whole file:
  // 10000 bytes are read as 4096, 4096 and 1808.
  std::uint32_t crc = 0;
  unsigned char piece[kCrcPiece];
  std::size_t nRead = 0;
  while ((nRead = std::fread(piece, 1, sizeof(piece), pFile)) > 0) crc = routerdb::Crc32(piece, nRead, crc);
  // A read of 0 bytes ends the loop at the end of the file and on an error alike. Only the stream
  // can tell them apart, and it must be asked before it is closed.
  const bool bFailed = std::ferror(pFile) != 0;
  std::fclose(pFile);
  if (bFailed) return 1;
  dwValue = crc;
  return 0;
}

BOOL CNX_DevicePoll::ThreadFilesMatch(LPCTSTR lpszFirst, LPCTSTR lpszSecond) {
  DWORD dwFirst = 0;
  DWORD dwSecond = 0;
  // A file that cannot be read matches nothing, so two missing files do not count as equal.
  if (FileCrc32(lpszFirst, dwFirst) != 0 || FileCrc32(lpszSecond, dwSecond) != 0) return FALSE;
  return dwFirst == dwSecond ? TRUE : FALSE;
}

// Frames set as primary or combiner go back to the regular role when their system is not in the
// working list. The systems must be listed before this runs, or their frames would lose the role.
void CNX_DevicePoll::FixTieLineRoles() {
  if (m_pWorkingList == nullptr) return;
  m_pWorkingList->WalkDevices([this](CNX_DownloadableDevice* pDevice) {
    auto* pFrame = dynamic_cast<CNX_AltrivonFrame*>(pDevice);
    if (pFrame == nullptr) return true;
    const int nRole = pFrame->GetTieLineMode();
    if (nRole != kRolePrimary && nRole != kRoleCombiner) return true;
    const int nSystemID = pFrame->GetCombinerSystemID();
    // An ID of -1 means no system at all, so the list is not searched for it.
    if (nSystemID == -1 || !m_pWorkingList->HasCombinerSystem(nSystemID)) pFrame->SetTieLineMode(kRoleRegular);
    return true;
  });
}

void CNX_DevicePoll::DeleteThreadFiles() {
  // The files are kept unless the preference asks for their removal.
  if (GetEditorContext().GetPreferenceInt("DeleteTieLineDLFiles", 0) == 0) return;
  // Both the current and the new thread frames are covered, and each ID has two possible files,
  // one for either value of the flag. An ID in both lists is merely tried twice, as removing a
  // missing file does no harm.
  for (const FrameIDList* pList : {&m_currentThreadFrames, &m_newThreadFrames}) {
    for (int nFrameID : pList->GetIDs()) {
      CString strPath;
      CNX_TieLineCapableFrame::GetTieLineFilePathForID(nFrameID, FALSE, strPath);
      DeleteIfPresent(strPath);
      CNX_TieLineCapableFrame::GetTieLineFilePathForID(nFrameID, TRUE, strPath);
      DeleteIfPresent(strPath);
    }
  }
}
