/*
 * Holds the devices of a router database in one ordered list that owns them, with tables beside it
 * that have to agree with it: IDs in use, panel states, poll results and a tree of folders.
 * Adding, copying and loading reserve a device's numbers; removing and detaching release them.
 * Copies and loaded devices keep their IDs, while a new device is given a free one. The remaining
 * methods walk the list to find devices, pass status on, work out figures for a level or build the
 * frame list text.
 */
#include "editor/model/devicelist/NX_DeviceList.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "common/NXTag.h"
#include "common/NX_SafeFile.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/model/pollresults/NX_OldDevice.h"
#include "editor/model/pollresults/NX_RouterFramePollResult.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/devices/NX_KMTDevice.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/devicelist/DeviceListClasses.h"
#include "editor/model/devicelist/FamilyDevices.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_FrameIDSource.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonManager.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/mastercontrol/NX_MasterControl.h"
#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/model/mastercontrol/NX_MasterControlPanel.h"
#include "editor/model/mastercontrol/NX_VestraMasterControlFrameSystem.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/model/tielines/NX_TieLineCapableFrame.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

// The 1 is the class's schema for the CObject macros. The version of the stored record is another
// number, kSchema, which Serialize writes and checks itself.
IMPLEMENT_SERIAL(CNX_DeviceList, CObject, 1)

namespace {

// The master-control devices whose master-control ID is kept in the
// frame-ID manager: adding and removing a device do it for the frame, the
// panel and the Vestra frame system; loading, copying (adding keeping IDs)
// and detaching for the frame alone.
bool HoldsMasterControlID(const CNX_DownloadableDevice& device, BOOL bEveryKind) {
  const int c = device.GetDeviceType();
  return c == 0x33 || (bEveryKind && (c == 0x34 || c == 0x39));
}

// Gives -1 when the object is not a CNX_MasterControl, whatever its type code says.
int MasterControlID(const CNX_DownloadableDevice& device) {
  const auto* pMc = dynamic_cast<const CNX_MasterControl*>(&device);
  return pMc ? pMc->GetMasterControlId() : -1;
}

// Assigning a master-control panel keeps the target's number, name and the
// address it is reached at (an edit must not move where a panel is
// reached), so a panel made for a copy of the list would be a new one at
// 172.16.10.211: the copy of a list takes them from the original.
void KeepPanelIdentity(const CNX_DownloadableDevice& original, CNX_DownloadableDevice& copy) {
  const auto* from = dynamic_cast<const CNX_MasterControlPanel*>(&original);
  auto* to = dynamic_cast<CNX_MasterControlPanel*>(&copy);
  if (!from || !to) return;
  to->SetSavedNetworkEntry(from->GetSavedNetworkEntry());
  to->SetMasterControlId(from->GetMasterControlId());
  to->SetName(from->GetName());
}

// Tie-line mode 2 or 3: an Altrivon frame that is a member of a combiner
// system.
bool IsCombinerMember(const CNX_DownloadableDevice& device) {
  // A true result also proves that the object is a CNX_TieLineCapableFrame, which
  // GetSystemMemberDevices relies on for its static_cast.
  if (!device.IsAltrivonFrame()) return false;
  const auto* pFrame = dynamic_cast<const CNX_TieLineCapableFrame*>(&device);
  return pFrame && (pFrame->GetTieLineMode() == 2 || pFrame->GetTieLineMode() == 3);
}

// Altrivon and Morvessa frames count as downloadable devices of their own
// only in tie-line mode 0 or 1.
bool IsMemberOnlyFrame(const CNX_DownloadableDevice& device) {
  // Wider than IsCombinerMember: type 0x41 is included, and every mode other than 0 and 1 counts,
  // not just 2 and 3. A frame that is no CNX_TieLineCapableFrame counts as standing alone.
  if (!device.IsAltrivonFrame() && device.GetDeviceType() != 0x41) return false;
  const auto* pFrame = dynamic_cast<const CNX_TieLineCapableFrame*>(&device);
  return pFrame && pFrame->GetTieLineMode() != 0 && pFrame->GetTieLineMode() != 1;
}

bool IsOutputMonitorOn(const CNX_Matrix& matrix, int nLevel) {
  return matrix.IsOutputMonitoring() && matrix.GetOutputMonitoringLevel() == nLevel;
}

// The level figures of one collection of matrices.
struct LevelRange {
  // The high figures are one past the last index and the low ones are indexes from 0. The starting
  // values, 0 and 32767, give way to the first component; found tells whether there was one.
  int highSource = 0;
  int lowSource = 32767;
  int highDestination = 0;
  int lowDestination = 32767;
  bool found = false;
};

void AddLevelRange(const CNX_MatrixManager& matrices, bool bAltrivon, int nLevel, LevelRange& range) {
  for (int m = 0; m < matrices.GetCount(); ++m) {
    const CNX_Matrix* pMatrix = matrices.GetMatrix(m);
    if (!pMatrix) continue;
    for (int c = 0; c < pMatrix->GetComponentCount(); ++c) {
      const CNX_Component* pComponent = pMatrix->GetComponent(c);
      if (!pComponent || pComponent->GetLevel() != nLevel) continue;
      range.found = true;
      // Only the first and the last input are mapped. With 16 inputs where input 0 maps to 32 and
      // input 15 maps to 47, the high figure becomes at least 48 and the low one at most 32.
      range.highSource = std::max(range.highSource, pComponent->ToMatrixInput(pComponent->GetInputCount() - 1) + 1);
      range.lowSource = std::min(range.lowSource, pComponent->ToMatrixInput(0));
      range.highDestination =
          std::max(range.highDestination, pComponent->ToMatrixOutput(pComponent->GetOutputCount() - 1) + 1);
      range.lowDestination = std::min(range.lowDestination, pComponent->ToMatrixOutput(0));
    }
    // An output monitor makes the matrix outputs selectable as sources and uses one destination.
    // With 64 logical outputs and an offset of 128 the sources are 128 to 191, so highSource
    // becomes at least 192.
    if (bAltrivon && IsOutputMonitorOn(*pMatrix, nLevel)) {
      const CNX_MatrixSize* pSize = pMatrix->GetMatrixSize();
      const int nOffset = pMatrix->GetOutputMonitoringSourceOffset();
      range.highSource = std::max(range.highSource, (pSize ? pSize->GetLogicalOutputs() : 0) + nOffset);
      range.lowSource = std::min(range.lowSource, nOffset);
      const int nDestination = pMatrix->GetOutputMonitoringDestination();
      range.highDestination = std::max(range.highDestination, nDestination + 1);
      range.lowDestination = std::min(range.lowDestination, nDestination);
    }
  }
}

// Sums of the component input (output) counts on the level.
int SumComponents(const CNX_MatrixManager& matrices, int nLevel, bool bInputs) {
  // This adds up ports and does not look at where they lie: two components mapped to the same
  // inputs count twice here, but only once in the range of AddLevelRange.
  int nTotal = 0;
  for (int m = 0; m < matrices.GetCount(); ++m) {
    const CNX_Matrix* pMatrix = matrices.GetMatrix(m);
    if (!pMatrix) continue;
    for (int c = 0; c < pMatrix->GetComponentCount(); ++c) {
      const CNX_Component* pComponent = pMatrix->GetComponent(c);
      if (pComponent && pComponent->GetLevel() == nLevel)
        nTotal += bInputs ? pComponent->GetInputCount() : pComponent->GetOutputCount();
    }
  }
  return nTotal;
}

bool HasComponentOnLevel(const CNX_Matrix& matrix, int nLevel) {
  for (int c = 0; c < matrix.GetComponentCount(); ++c) {
    const CNX_Component* pComponent = matrix.GetComponent(c);
    if (pComponent && pComponent->GetLevel() == nLevel) return true;
  }
  return false;
}

// The panel state is the index into this table, so a new name goes at the end: state 4 must stay
// "OK" and 6 "Needs Download". Entry 0 also serves for states outside the table.
constexpr LPCTSTR kPanelStateNames[] = {
    "Unknown",
    "Panel Style Mismatch",
    "Multiple Styles with Same ID",
    "Panel Did Not Respond",
    "OK",
    "New",
    "Needs Download",
    "Panel Type Mismatch",
    "Panel Has Errors",
    "Panel Brand Mismatch",
    "No 16 Level Support",
};

}  // namespace

// ---------------------------------------------------------------- life cycle

CNX_DeviceList::CNX_DeviceList()
    : m_deviceIDs(kIDCount, kIDCount),
      m_panelAddresses(kIDCount, kIDCount),
      m_frameIDs(kIDCount, kIDCount),
      m_combinerIDs(kIDCount, kIDCount),
      m_pPollResults(new CNX_DevicePollResultsList) {
  // Every device class and poll result class the list may have to make.
  RegisterDeviceListClasses();
  m_tree.Reset();
}

// Delegating to the default constructor comes first because the assignment empties and fills
// m_pPollResults, which must exist by then.
CNX_DeviceList::CNX_DeviceList(const CNX_DeviceList& other) : CNX_DeviceList() { *this = other; }

CNX_DeviceList::~CNX_DeviceList() {
  // RemoveAll still uses m_pPollResults, so it has to run before the delete.
  RemoveAll();
  delete m_pPollResults;
}

// Makes a deep copy in which each device keeps its device ID. Without the self test, RemoveAll
// would destroy the devices that are about to be copied.
CNX_DeviceList& CNX_DeviceList::operator=(const CNX_DeviceList& other) {
  if (this == &other) return *this;
  RemoveAll();
  for (POSITION pos = other.GetHeadPosition(); pos;) {
    const CNX_DownloadableDevice* pOther = other.GetNextDevice(pos);
    CNX_DownloadableDevice* pCopy = CNX_DownloadableDevice::CreateCopy(*pOther);
    if (!pCopy) continue;  // a device the factory cannot make is not in any list
    KeepPanelIdentity(*pOther, *pCopy);
    // This also makes an empty poll result for the copy; the results of the other list are
    // assigned after the loop so that they replace these.
    AddDeviceKeepingIDs(pCopy);
  }
  *m_pPollResults = *other.m_pPollResults;
  // The panels' download states go with them: a working copy taken back
  // would otherwise turn every panel "Unknown".
  std::copy(std::begin(other.m_panelStates), std::end(other.m_panelStates), std::begin(m_panelStates));
  // The tree names devices by their ID, not by pointer, so it fits the copies as it stands.
  m_tree = other.m_tree;
  return *this;
}

// Devices are compared in pairs by position, so the same devices in another order make the lists
// unequal. Panel states, combiner system IDs and the tree play no part.
BOOL CNX_DeviceList::IsEqualTo(const CNX_DeviceList& other, BOOL bComparePollResults) const {
  if (m_deviceIDs != other.m_deviceIDs || m_panelAddresses != other.m_panelAddresses ||
      m_frameIDs != other.m_frameIDs || GetCount() != other.GetCount())
    return FALSE;
  POSITION a = GetHeadPosition();
  POSITION b = other.GetHeadPosition();
  while (a && b) {
    const CNX_DownloadableDevice* pA = GetNextDevice(a);
    const CNX_DownloadableDevice* pB = other.GetNextDevice(b);
    // Type and class name are compared first, so operator== is asked only about two objects of the
    // same class.
    if (pA->GetDeviceType() != pB->GetDeviceType() || std::strcmp(pA->GetRuntimeClass()->m_lpszClassName,
                                                                  pB->GetRuntimeClass()->m_lpszClassName) != 0)
      return FALSE;
    if (!pA->operator==(*pB)) return FALSE;
  }
  // The counts were equal, so both walks ended together and no device is left uncompared.
  return !bComparePollResults || *m_pPollResults == *other.m_pPollResults;
}

BOOL CNX_DeviceList::operator==(const CNX_DeviceList& other) const { return IsEqualTo(other, TRUE); }

// Poll results are left out, so polling the devices does not by itself count as a change.
BOOL CNX_DeviceList::HasChangedFrom(const CNX_DeviceList& other) const { return !IsEqualTo(other, FALSE); }

// Deletes the devices directly and not through RemoveDevice, so every table is reset as a whole.
// The poll result list itself is kept and only emptied.
void CNX_DeviceList::RemoveAll() {
  // GetNext moves pos on before the device is deleted. The list's nodes hold dangling pointers
  // until the next statement drops them.
  for (POSITION pos = m_devices.GetHeadPosition(); pos;) delete m_devices.GetNext(pos);
  m_devices.RemoveAll();
  std::fill(std::begin(m_panelStates), std::end(m_panelStates), 0);
  m_deviceIDs.ReleaseAll();
  m_panelAddresses.ReleaseAll();
  m_frameIDs.ReleaseAll();
  m_combinerIDs.ReleaseAll();
  m_pPollResults->RemoveAll();
  m_tree.Reset();
}

// ---------------------------------------------------------------- numbers of a device

void CNX_DeviceList::ReserveNumbers(const CNX_DownloadableDevice& device, BOOL bEveryMasterControlKind) {
  // The tests stand side by side, not in an else chain, so a device that answers to two of them
  // reserves both numbers. Router frames, master-control devices and Pindral gateways draw on the
  // same m_frameIDs, so a number held by one of them is taken for the others too.
  if (device.IsControlPanel()) {
    if (const auto* pPanel = dynamic_cast<const CControlPanel*>(&device)) m_panelAddresses.ReserveID(pPanel->GetPanelId());
  }
  if (device.IsRouterFrame()) {
    if (const auto* pFrame = dynamic_cast<const CNX_RouterFrame*>(&device)) m_frameIDs.ReserveID(pFrame->GetFrameID());
  }
  if (HoldsMasterControlID(device, bEveryMasterControlKind)) m_frameIDs.ReserveID(MasterControlID(device));
  if (device.IsPindralGateway()) m_frameIDs.ReserveID(family_devices::GatewayFrameID(device));
  if (device.IsAltrivonCombinerSystem()) {
    if (const auto* pSystem = dynamic_cast<const CNX_AltrivonCombinerSystem*>(&device))
      m_combinerIDs.ReserveID(pSystem->GetSystemID());
  }
}

// Mirrors ReserveNumbers test for test; a kind added to one belongs in the other, or its numbers
// stay reserved or are freed while in use. A panel's state goes back to 0 as well, so the next
// panel at that address does not inherit it.
void CNX_DeviceList::ReleaseNumbers(const CNX_DownloadableDevice& device, BOOL bEveryMasterControlKind) {
  if (device.IsControlPanel()) {
    if (const auto* pPanel = dynamic_cast<const CControlPanel*>(&device)) {
      SetPanelState(pPanel->GetPanelId(), 0);
      m_panelAddresses.ReleaseID(pPanel->GetPanelId());
    }
  }
  if (device.IsRouterFrame()) {
    if (const auto* pFrame = dynamic_cast<const CNX_RouterFrame*>(&device)) m_frameIDs.ReleaseID(pFrame->GetFrameID());
  }
  if (HoldsMasterControlID(device, bEveryMasterControlKind)) m_frameIDs.ReleaseID(MasterControlID(device));
  if (device.IsPindralGateway()) m_frameIDs.ReleaseID(family_devices::GatewayFrameID(device));
  if (device.IsAltrivonCombinerSystem()) {
    if (const auto* pSystem = dynamic_cast<const CNX_AltrivonCombinerSystem*>(&device))
      m_combinerIDs.ReleaseID(pSystem->GetSystemID());
  }
}

// A type without a poll result class gets none, and GetDeviceStatus then answers NotFound.
// SetResult returns nothing to test, so the result is read back to learn whether the list took it;
// if not, it is deleted here.
void CNX_DeviceList::AddPollResult(const CNX_DownloadableDevice& device) {
  CNX_DevicePollResult* pResult = CNX_DevicePollResult::CreateForDeviceType(device.GetDeviceType());
  if (!pResult) return;
  pResult->SetDeviceID(device.GetDeviceID());
  m_pPollResults->SetResult(device.GetDeviceID(), pResult);
  if (m_pPollResults->GetResult(device.GetDeviceID()) != pResult) delete pResult;  // an ID outside 0-999
}

// ---------------------------------------------------------------- adding and removing

int CNX_DeviceList::AddDevice(CNX_DownloadableDevice* pDevice, BOOL bKeepID) {
  // Every return of -1 comes before the device is linked in, so the caller still owns it then.
  // After any other result the list owns it and deletes it.
  if (!pDevice) return -1;
  if (bKeepID) {
    // Nothing here checks that the kept ID is free. The caller has to see to that, since lookups
    // by ID stop at the first match.
    m_deviceIDs.ReserveID(pDevice->GetDeviceID());
  } else {
    const int nID = m_deviceIDs.AllocateID(0);
    if (nID < 0) return -1;
    pDevice->SetDeviceID(nID);
  }
  ReserveNumbers(*pDevice, TRUE);
  // The result is filed under the device's ID, so the ID has to be settled before this call.
  AddPollResult(*pDevice);
  m_devices.AddTail(pDevice);
  // A combiner system brings its member frames, built from its layout.
  if (auto* pSystem = dynamic_cast<CNX_AltrivonCombinerSystem*>(pDevice)) {
    // This adapter lets the system draw its frames' IDs from this list. Each ID is reserved as
    // soon as it is chosen, so the next question for a free one cannot give it again.
    struct CListFrameIDs : CNX_FrameIDSource {
      explicit CListFrameIDs(CNX_DeviceList& list) : m_list(list) {}
      int FirstFreeFrameID(int nFrom) const override { return m_list.GetFreeFrameID(nFrom); }
      void ReserveFrameID(int nFrameID) override { m_list.ReserveFrameID(nFrameID); }
      CNX_DeviceList& m_list;
    } ids(*this);
    CNX_AltrivonManager primary, combiner;
    // When the frames cannot be built the system stays in the list without them. AddMemberFrames
    // calls AddDevice again, but with plain frames, so the recursion ends there.
    if (pSystem->BuildSystemFrames(ids, primary, combiner)) {
      AddMemberFrames(&primary);
      AddMemberFrames(&combiner);
    }
  }
  return pDevice->GetDeviceID();
}

int CNX_DeviceList::AddNewDevice(CNX_DownloadableDevice* pDevice) {
  const int nID = AddDevice(pDevice, FALSE);
  // Only a device that got its ID has its work files deleted; after -1 it is left alone and still
  // belongs to the caller.
  if (nID >= 0) pDevice->DeleteWorkFiles();
  return nID;
}

// Adds the system alone and builds no frames, unlike AddDevice. AddCombinerSystemWithFrames
// depends on that: it brings finished frames, which would otherwise stand in the list twice.
int CNX_DeviceList::AddCombinerSystem(CNX_AltrivonCombinerSystem* pSystem) {
  if (!pSystem) return -1;
  const int nID = m_deviceIDs.AllocateID(0);
  if (nID < 0) return -1;
  pSystem->SetDeviceID(nID);
  m_combinerIDs.ReserveID(pSystem->GetSystemID());
  AddPollResult(*pSystem);
  m_devices.AddTail(pSystem);
  // SetDeviceStatus looks up both the poll result and the device, so it comes after both are in
  // place.
  SetDeviceStatus(nID, CNX_DevicePollResult::NewDevice, 0);
  return nID;
}

void CNX_DeviceList::AddMemberFrames(CNX_AltrivonManager* pManager) {
  if (!pManager) return;
  // Each frame is taken over as a copy, and the manager's own goes.
  while (pManager->GetFrameCount() > 0) {
    auto pNew = std::make_unique<CNX_AltrivonFrame>();
    if (const CNX_AltrivonFrame* pFrame = pManager->GetFrame(0)) *pNew = *pFrame;
    // The frame leaves the manager before AddDevice can fail. Were it removed later, the continue
    // below would meet the same frame again and the loop would not end.
    pManager->RemoveFrame(0);
    const int nID = AddDevice(pNew.get(), FALSE);
    if (nID < 0) continue;  // every device ID in use
    pNew.release();
    SetDeviceStatus(nID, CNX_DevicePollResult::NewDevice, 0);
  }
}

// The managers are touched only after the system has its ID, so on failure they keep their frames.
// The ID returned is that of the system, even if some frames found no free ID.
int CNX_DeviceList::AddCombinerSystemWithFrames(CNX_AltrivonCombinerSystem* pSystem, CNX_AltrivonManager* pPrimary,
                                                CNX_AltrivonManager* pCombiner) {
  const int nID = AddCombinerSystem(pSystem);
  if (nID < 0) return nID;
  AddMemberFrames(pPrimary);
  AddMemberFrames(pCombiner);
  return nID;
}

// Meant for copying a list. A combiner system builds no frames here, because its members stand in
// the other list as devices of their own and are copied in their turn.
POSITION CNX_DeviceList::AddDeviceKeepingIDs(CNX_DownloadableDevice* pDevice) {
  if (!pDevice) return nullptr;
  m_deviceIDs.ReserveID(pDevice->GetDeviceID());
  ReserveNumbers(*pDevice, FALSE);
  AddPollResult(*pDevice);
  return m_devices.AddTail(pDevice);
}

// The common part of removing and detaching: it takes the device out of the list, the number
// tables, the tree and the poll results and returns it. The caller owns the result, which is
// nullptr for an unknown ID.
CNX_DownloadableDevice* CNX_DeviceList::Unlink(int nDeviceID, BOOL bEveryMasterControlKind) {
  POSITION found = nullptr;
  for (POSITION pos = m_devices.GetHeadPosition(); pos;) {
    POSITION here = pos;
    if (m_devices.GetNext(pos)->GetDeviceID() == nDeviceID) {
      found = here;
      break;
    }
  }
  if (!found) return nullptr;
  CNX_DownloadableDevice* pDevice = m_devices.GetAt(found);
  if (pDevice->IsAltrivonCombinerSystem()) {
    // The system's member frames go first.
    const int nSystemID = static_cast<CNX_AltrivonCombinerSystem*>(pDevice)->GetSystemID();
    // Members are deleted even when the system itself is only detached. The member IDs come as a
    // separate vector, so removing devices does not disturb this loop.
    for (int nMember : GetSystemMemberDevices(nSystemID)) RemoveDevice(nMember);
  }
  ReleaseNumbers(*pDevice, bEveryMasterControlKind);
  // The position is looked up afresh by pointer, now that the members are gone from the list.
  for (POSITION pos = m_devices.GetHeadPosition(); pos;) {
    POSITION here = pos;
    if (m_devices.GetNext(pos) == pDevice) {
      m_devices.RemoveAt(here);
      break;
    }
  }
  // Its link in the tree goes with it.
  CString label;
  // Device items in the tree carry the ID as decimal text, as BuildDefaultTree writes it, so the
  // search compares labels. The walk has to stop after the removal, since p is gone with its
  // subtree.
  label.Format("%d", nDeviceID);
  for (CDeviceTree::Node* p = m_tree.GetRoot(); p; p = CDeviceTree::NextPreOrder(p)) {
    if (p->item.m_nKind == CDeviceTreeItem::kDevice && p->item.m_strLabel == label) {
      m_tree.RemoveSubtree(p);
      break;
    }
  }
  m_deviceIDs.ReleaseID(nDeviceID);
  m_pPollResults->RemoveResult(nDeviceID);
  return pDevice;
}

// For an unknown ID Unlink returns nullptr, and deleting that does nothing.
void CNX_DeviceList::RemoveDevice(int nDeviceID) { delete Unlink(nDeviceID, TRUE); }

// The caller becomes the owner of the device. The master-control ID of a type 0x34 or 0x39 device
// stays reserved, because FALSE releases it for type 0x33 alone.
CNX_DownloadableDevice* CNX_DeviceList::DetachDevice(int nDeviceID) { return Unlink(nDeviceID, FALSE); }

void CNX_DeviceList::RemovePanelByAddress(int nAddress) {
  for (POSITION pos = m_devices.GetHeadPosition(); pos;) {
    // RemoveAt needs the position of the panel itself, and GetNext has moved pos past it by then.
    POSITION here = pos;
    CNX_DownloadableDevice* pDevice = m_devices.GetNext(pos);
    auto* pPanel = pDevice->IsControlPanel() ? dynamic_cast<CControlPanel*>(pDevice) : nullptr;
    if (!pPanel || pPanel->GetPanelId() != nAddress) continue;
    SetPanelState(nAddress, 0);
    m_panelAddresses.ReleaseID(nAddress);
    m_deviceIDs.ReleaseID(pDevice->GetDeviceID());
    m_devices.RemoveAt(here);
    delete pDevice;
    return;
  }
}

// ---------------------------------------------------------------- lookups

CNX_DownloadableDevice* CNX_DeviceList::GetNextDevice(POSITION& pos) const {
  // After the last device pos becomes null, which is what ends the loops throughout this class.
  if (!pos) return nullptr;
  return m_devices.GetNext(pos);
}

CNX_DownloadableDevice* CNX_DeviceList::FindDeviceByID(int nDeviceID) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    CNX_DownloadableDevice* pDevice = GetNextDevice(pos);
    if (pDevice->GetDeviceID() == nDeviceID) return pDevice;
  }
  return nullptr;
}

int CNX_DeviceList::GetPanelCount() const { return GetCountOfKind(kPanels); }

// On return pos stands after the panel found and may still be non-null when no further panel
// follows. A loop over pos must therefore expect a final nullptr, as FindPanelByAddress does.
CControlPanel* CNX_DeviceList::GetNextPanel(POSITION& pos) const {
  while (pos) {
    CNX_DownloadableDevice* pDevice = GetNextDevice(pos);
    if (pDevice->IsControlPanel()) {
      if (auto* pPanel = dynamic_cast<CControlPanel*>(pDevice)) return pPanel;
    }
  }
  return nullptr;
}

CControlPanel* CNX_DeviceList::FindPanelByAddress(int nAddress) const {
  for (POSITION pos = GetFirstPanelPosition(); pos;) {
    CControlPanel* pPanel = GetNextPanel(pos);
    if (pPanel && pPanel->GetPanelId() == nAddress) return pPanel;
  }
  return nullptr;
}

int CNX_DeviceList::GetCountOfKind(int nKind) const {
  int nCount = 0;
  for (POSITION pos = GetHeadPosition(); pos;) nCount += GetNextDevice(pos)->IsOfKind(nKind) ? 1 : 0;
  return nCount;
}

POSITION CNX_DeviceList::GetFirstPositionOfKind(int nKind) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    // GetNextDevice moves pos on, so the position is saved first; a walk started from the result
    // begins with the device that matched.
    POSITION here = pos;
    if (GetNextDevice(pos)->IsOfKind(nKind)) return here;
  }
  return nullptr;
}

// The walk ends when fn returns false. pos already stands on the following device while fn runs,
// so fn must not remove that one.
void CNX_DeviceList::WalkDevices(const std::function<bool(CNX_DownloadableDevice*)>& fn) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    if (!fn(GetNextDevice(pos))) return;
  }
}

CNX_DownloadableDevice* CNX_DeviceList::GetNextDeviceOfKind(int nKind, POSITION& pos) const {
  while (pos) {
    CNX_DownloadableDevice* pDevice = GetNextDevice(pos);
    if (pDevice->IsOfKind(nKind)) return pDevice;
  }
  return nullptr;
}

// The kind decides which sort of number is meant, and the object's class where it is read. The
// same value can occur under several kinds, so a number means nothing without its kind. -1 stands
// for none.
int CNX_DeviceList::GetKindNumber(const CNX_DownloadableDevice* pDevice, int nKind) {
  if (!pDevice) return -1;
  switch (nKind) {
    case kFrames:
      if (const auto* pSystem = dynamic_cast<const CNX_AltrivonCombinerSystem*>(pDevice)) return pSystem->GetSystemID();
      if (const auto* pFrame = dynamic_cast<const CNX_RouterFrame*>(pDevice)) return pFrame->GetFrameID();
      return -1;
    case kPanels:
    case kUnknownDevices:
      if (const auto* pPanel = dynamic_cast<const CControlPanel*>(pDevice)) return pPanel->GetPanelId();
      return -1;
    case kTranslators:
    case kOldDevices:
      if (const auto* pKMT = dynamic_cast<const CNX_KMTDevice*>(pDevice)) return pKMT->GetKMTNumber();
      if (const auto* pOld = dynamic_cast<const CNX_OldDevice*>(pDevice)) return pOld->GetNumber();
      return -1;
    case kPindralGateways:
      return family_devices::GatewayFrameID(*pDevice);
    default:
      return -1;
  }
}

// Combiner systems are accepted under kFrames, but their IDs come from a pool of their own,
// m_combinerIDs. A frame and a system can therefore share a number, and the one earlier in the
// list is returned.
CNX_DownloadableDevice* CNX_DeviceList::FindDeviceByNumber(int nKind, int nNumber) const {
  // -1 is no number: a device without one is never found by it.
  if (nNumber < 0) return nullptr;
  for (POSITION pos = GetHeadPosition(); pos;) {
    CNX_DownloadableDevice* pDevice = GetNextDevice(pos);
    const bool bOfKind = pDevice->IsOfKind(nKind) || (nKind == kFrames && pDevice->IsAltrivonCombinerSystem());
    if (bOfKind && GetKindNumber(pDevice, nKind) == nNumber) return pDevice;
  }
  return nullptr;
}

// The type code has to match exactly; the kind derived from it only tells GetKindNumber which
// number to read. Type 0x1A is never looked up.
CNX_DownloadableDevice* CNX_DeviceList::FindDeviceByTypeAndNumber(int nTypeCode, int nNumber) const {
  if (nTypeCode == 0x1A || nNumber < 0) return nullptr;
  const int nKind = CNX_DownloadableDevice::GetKindOfType(nTypeCode);
  for (POSITION pos = GetHeadPosition(); pos;) {
    CNX_DownloadableDevice* pDevice = GetNextDevice(pos);
    if (pDevice->GetDeviceType() == nTypeCode && GetKindNumber(pDevice, nKind) == nNumber) return pDevice;
  }
  return nullptr;
}

// The names are compared with the address texts of the devices, exactly as addresses are.
int CNX_DeviceList::FindDevicesOwningNames(const CStringArray& names, std::vector<int>& owners,
                                           int nExcludedDeviceID) const {
  std::vector<CString> texts;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) texts.push_back(names[i]);
  return FindDevicesUsingAddresses(texts, owners, nExcludedDeviceID);
}

// Fills owners in step with addresses: -1 where no device uses the address, otherwise the owner's
// frame ID or panel number. That is not a device ID, whereas nExcludedDeviceID is one. The return
// value counts the addresses that have an owner.
int CNX_DeviceList::FindDevicesUsingAddresses(const std::vector<CString>& addresses, std::vector<int>& owners,
                                              int nExcludedDeviceID) const {
  owners.assign(addresses.size(), -1);
  int nFound = 0;
  std::vector<CString> used;
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    // The walk stops at the first owner, so when two devices share an address the earlier one in
    // the list is named.
    for (POSITION pos = GetHeadPosition(); pos && owners[i] == -1;) {
      const CNX_DownloadableDevice* pDevice = GetNextDevice(pos);
      if (pDevice->GetDeviceID() == nExcludedDeviceID) continue;
      int nNumber = -1;
      used.clear();
      const int c = pDevice->GetDeviceType();
      if (c == 0x4B || c == 0x41) {
        family_devices::GetFamilyAddresses(*pDevice, used);
        nNumber = GetKindNumber(pDevice, kFrames);
      } else if (pDevice->IsPindralGateway()) {
        family_devices::GetFamilyAddresses(*pDevice, used);
        nNumber = family_devices::GatewayFrameID(*pDevice);
      } else if (pDevice->IsIDEPanel() || pDevice->IsABAPanel()) {
        const auto* pPanel = dynamic_cast<const CHardControlPanel*>(pDevice);
        // An ABA panel's addresses count only in transfer mode 2; an IDE panel's count in every
        // mode.
        if (!pPanel || (pDevice->IsABAPanel() && pPanel->GetTransferMode() != 2)) continue;
        CStringArray panelAddresses;
        pPanel->GetPanelIpAddresses(panelAddresses);
        for (INT_PTR k = 0; k < panelAddresses.GetSize(); ++k) used.push_back(panelAddresses[k]);
        nNumber = pPanel->GetPanelId();
      }
      // Addresses are compared as text, so the same address written with leading zeros does not
      // match.
      if (std::find(used.begin(), used.end(), addresses[i]) != used.end()) owners[i] = nNumber;
    }
    if (owners[i] != -1) ++nFound;
  }
  return nFound;
}

// The two vectors run in step: entry i of one belongs to entry i of the other. Devices of other
// kinds add to neither. Numbers can repeat, since panels, frames and combiner systems are numbered
// separately.
int CNX_DeviceList::GetDeviceNamesAndNumbers(std::vector<int>& numbers, std::vector<CString>& names) const {
  numbers.clear();
  names.clear();
  for (POSITION pos = GetHeadPosition(); pos;) {
    CNX_DownloadableDevice* pDevice = GetNextDevice(pos);
    CString name;
    if (pDevice->IsControlPanel()) {
      const auto* pPanel = dynamic_cast<const CControlPanel*>(pDevice);
      if (!pPanel) continue;
      name.Format("%s", pPanel->GetPanelName());
      numbers.push_back(pPanel->GetPanelId());
    } else if (pDevice->IsPindralGateway()) {
      const int nFrameID = family_devices::GatewayFrameID(*pDevice);
      name.Format("Pindral %d", nFrameID);
      numbers.push_back(nFrameID);
    } else if (auto* pSystem = dynamic_cast<CNX_AltrivonCombinerSystem*>(pDevice)) {
      pSystem->GetSystemName(name);
      numbers.push_back(pSystem->GetSystemID());
    } else if (auto* pFrame = dynamic_cast<CNX_RouterFrame*>(pDevice)) {
      pFrame->GetFrameName(name);
      numbers.push_back(pFrame->GetFrameID());
    } else {
      continue;
    }
    names.push_back(name);
  }
  return static_cast<int>(numbers.size());
}

BOOL CNX_DeviceList::HasCombinerSystem(int nSystemID) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    const auto* pSystem = dynamic_cast<const CNX_AltrivonCombinerSystem*>(GetNextDevice(pos));
    if (pSystem && pSystem->GetSystemID() == nSystemID) return TRUE;
  }
  return FALSE;
}

// Several callers pass on whatever they have and test only the result, so nullptr covers a null
// device, a device of another kind and a frame without matrices alike.
CNX_MatrixManager* CNX_DeviceList::ConfiguredMatrices(const CNX_DownloadableDevice* pDevice) {
  if (!pDevice) return nullptr;
  if (pDevice->IsPindralGateway()) return family_devices::GatewayMatrices(*pDevice);
  if (!pDevice->IsRouterFrame()) return nullptr;
  const auto* pFrame = dynamic_cast<const CNX_RouterFrame*>(pDevice);
  return pFrame ? pFrame->GetConfiguredMatrixManager() : nullptr;
}

// Visits all frames first and then all gateways, whatever their order in the list, and skips those
// without a matrix manager. The callback cannot end the walk, so callers collect their answer in a
// captured variable.
template <class Fn>
void CNX_DeviceList::ForFramesAndGateways(Fn fn) const {
  for (int nKind : {static_cast<int>(kFrames), static_cast<int>(kPindralGateways)}) {
    for (POSITION pos = GetFirstPositionOfKind(nKind); pos;) {
      const CNX_DownloadableDevice* pDevice = GetNextDeviceOfKind(nKind, pos);
      if (!pDevice) break;
      const CNX_MatrixManager* pMatrices = ConfiguredMatrices(pDevice);
      if (pMatrices) fn(*pDevice, *pMatrices);
    }
  }
}

BOOL CNX_DeviceList::HasNoMatrices() const {
  BOOL bNone = TRUE;
  ForFramesAndGateways([&](const CNX_DownloadableDevice&, const CNX_MatrixManager& matrices) {
    if (matrices.GetCount() > 0) bNone = FALSE;
  });
  return bNone;
}

// ---------------------------------------------------------------- numbers

namespace {

// A negative preference searches from 0. A preference at or past the limit gives -1 at once,
// without a search below it. The number found is not reserved, so a second call gives the same one
// until someone reserves it.
int FreeBelowLimit(const CNX_IDManager& ids, int nPreferred, int nLimit) {
  if (nPreferred >= nLimit) return -1;
  const int nFree = ids.FindFreeID(nPreferred < 0 ? 0 : nPreferred);
  return (nFree < 0 || nFree >= nLimit) ? -1 : nFree;
}

}  // namespace

int CNX_DeviceList::GetFreePanelAddress(int nPreferred) const {
  return FreeBelowLimit(m_panelAddresses, nPreferred, kAddressLimit);
}

int CNX_DeviceList::GetFreeFrameID(int nPreferred) const { return FreeBelowLimit(m_frameIDs, nPreferred, kAddressLimit); }

// Gateways share m_frameIDs with the router frames, so this gives the same answer as
// GetFreeFrameID.
int CNX_DeviceList::GetFreeGatewayFrameID(int nPreferred) const {
  return FreeBelowLimit(m_frameIDs, nPreferred, kAddressLimit);
}

// Here kAddressLimit is the number handed to the search to start with, not an upper bound as in
// the methods above.
int CNX_DeviceList::GetFreeCombinerSystemID() const { return m_combinerIDs.FindFreeID(kAddressLimit); }

// Only the reservation moves. The panel's own number and the state kept under the old address are
// left as they are.
void CNX_DeviceList::MovePanelAddress(int nNewAddress, int nOldAddress) {
  if (nNewAddress == nOldAddress) return;
  m_panelAddresses.ReleaseID(nOldAddress);
  m_panelAddresses.ReserveID(nNewAddress);
}

int CNX_DeviceList::GetPanelState(int nAddress) const {
  if (nAddress < 0 || nAddress >= kAddressLimit) return 0;
  return m_panelStates[nAddress];
}

void CNX_DeviceList::SetPanelState(int nAddress, int nState) {
  if (nAddress < 0 || nAddress >= kAddressLimit) return;
  m_panelStates[nAddress] = nState;
}

LPCTSTR CNX_DeviceList::GetPanelStateName(int nState) {
  if (nState < 0 || nState >= static_cast<int>(std::size(kPanelStateNames))) return kPanelStateNames[0];
  return kPanelStateNames[nState];
}

// ---------------------------------------------------------------- poll status

int CNX_DeviceList::GetDeviceStatus(int nDeviceID) const {
  const CNX_DevicePollResult* pResult = m_pPollResults->GetResult(nDeviceID);
  // A device without a poll result reads as NotFound, which GetDevicesToDownload in turn counts as
  // due for a download.
  return pResult ? pResult->GetStatus() : CNX_DevicePollResult::NotFound;
}

int CNX_DeviceList::GetDevicePollStatus(int nDeviceID) const { return m_pPollResults->GetResultStatus(nDeviceID); }

int CNX_DeviceList::GetSecondStatusWord(int nDeviceID) const {
  // A dynamic_cast of a null pointer gives null, so a missing result and one of another class both
  // end in 0.
  const auto* pFrame = dynamic_cast<const CNX_RouterFramePollResult*>(m_pPollResults->GetResult(nDeviceID));
  return pFrame ? pFrame->GetThreadStatus() : 0;
}

// The IDs are returned by value, so a caller may remove the devices while it goes through them, as
// Unlink does.
std::vector<int> CNX_DeviceList::GetSystemMemberDevices(int nSystemID) const {
  std::vector<int> members;
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CNX_DownloadableDevice* pDevice = GetNextDevice(pos);
    if (!IsCombinerMember(*pDevice)) continue;
    if (static_cast<const CNX_TieLineCapableFrame*>(pDevice)->GetCombinerSystemID() == nSystemID)
      members.push_back(pDevice->GetDeviceID());
  }
  return members;
}

// Stores the status in the device's poll result and passes it on to the devices whose status
// depends on it. A nonzero nFlag also clears the second status word of a router frame's result.
void CNX_DeviceList::SetDeviceStatus(int nDeviceID, int nStatus, int nFlag) {
  if (CNX_DevicePollResult* pResult = m_pPollResults->GetResult(nDeviceID)) {
    pResult->SetStatus(nStatus);
    if (nFlag && pResult->GetKind() == 0) {
      if (auto* pFrame = dynamic_cast<CNX_RouterFramePollResult*>(pResult)) pFrame->SetThreadStatus(0);
    }
  }
  const CNX_DownloadableDevice* pDevice = FindDeviceByID(nDeviceID);
  if (!pDevice) return;
  const int c = pDevice->GetDeviceType();
  if (c == 0x33) {
    // The frame's panels show what the frame shows.
    for (POSITION pos = GetHeadPosition(); pos;) {
      const CNX_DownloadableDevice* pPanel = GetNextDevice(pos);
      if (pPanel->IsMasterControlPanel()) {
        // The panels' results are set directly. Going through SetDeviceStatus would walk the list
        // again for each panel.
        if (CNX_DevicePollResult* pResult = m_pPollResults->GetResult(pPanel->GetDeviceID())) pResult->SetStatus(nStatus);
      }
    }
  }
  // A Vestra system's status is worked out from the list, so this comes last, when the new
  // statuses are in place. Only systems that name this device as their frame or panel are worked
  // out again.
  if (c == 0x33 || c == 0x38) UpdateFrameSystems(nDeviceID);
}

void CNX_DeviceList::UpdateFrameSystemStatuses() { UpdateFrameSystems(-1); }

// A negative nMemberID takes in every system. Otherwise a system is skipped unless the ID is that
// of its frame or its panel.
void CNX_DeviceList::UpdateFrameSystems(int nMemberID) {
  for (POSITION pos = GetHeadPosition(); pos;) {
    auto* pSystem = dynamic_cast<CNX_VestraMasterControlFrameSystem*>(GetNextDevice(pos));
    if (!pSystem) continue;
    if (nMemberID >= 0 && pSystem->GetFrameDeviceId() != nMemberID && pSystem->GetPanelDeviceId() != nMemberID)
      continue;
    const int nSystemStatus = pSystem->UpdatePollStatus(*this);
    // A negative answer means that there is no status to set, so the stored one stays.
    if (nSystemStatus < 0) continue;
    if (CNX_DevicePollResult* pResult = m_pPollResults->GetResult(pSystem->GetDeviceID()))
      pResult->SetStatus(nSystemStatus);
  }
}

BOOL CNX_DeviceList::MarkPanelsWithChangedNames(BOOL bPanelState) {
  return MarkChangedNames(bPanelState, {});
}

BOOL CNX_DeviceList::MarkPanelsWithChangedNames(const std::function<bool(const CHardControlPanel&)>& takes) {
  return MarkChangedNames(FALSE, takes);
}

// A panel is due when the CRC of its present names differs from the one it holds. An empty takes
// accepts every downloadable panel.
BOOL CNX_DeviceList::MarkChangedNames(BOOL bPanelState, const std::function<bool(const CHardControlPanel&)>& takes) {
  BOOL bMarked = FALSE;
  for (POSITION pos = GetFirstPanelPosition(); pos;) {
    auto* pPanel = dynamic_cast<CHardControlPanel*>(GetNextPanel(pos));
    if (!pPanel || !pPanel->IsDownloadable() || (takes && !takes(*pPanel))) continue;
    const WORD wCRC = pPanel->ComputeNamesCRC();
    if (wCRC == pPanel->GetNamesCRC()) continue;
    // Storing the new CRC means that a change marks the panel once; a second call without further
    // changes finds nothing and returns FALSE.
    pPanel->SetNamesCRC(wCRC);
    // The mark goes either into the panel state, filed by panel address, or into the poll status,
    // filed by device ID.
    if (bPanelState)
      SetPanelState(pPanel->GetPanelId(), kPanelNeedsDownload);
    else
      SetDeviceStatus(pPanel->GetDeviceID(), CNX_DevicePollResult::NeedsDownload, 0);
    bMarked = TRUE;
  }
  return bMarked;
}

BOOL CNX_DeviceList::MarkDevicesNeedingDownload() {
  BOOL bMarked = FALSE;
  for (POSITION pos = GetHeadPosition(); pos;) {
    CNX_DownloadableDevice* pDevice = GetNextDevice(pos);
    if (!pDevice->IsDownloadable()) continue;
    const int c = pDevice->GetDeviceType();
    // A downloadable device of type 0x4B is marked on every call; types 0x4A and 0x41 only when
    // web changes are pending. The order of the tests matters, since PendingWebChanges may work on
    // the device and is therefore asked of these two types alone.
    const bool bMark = c == 0x4B || ((c == 0x4A || c == 0x41) && family_devices::PendingWebChanges(*pDevice) > 0);
    if (!bMark) continue;
    SetDeviceStatus(pDevice->GetDeviceID(), CNX_DevicePollResult::NeedsDownload, 0);
    bMarked = TRUE;
  }
  return bMarked;
}

// Takes the present names as the new starting point without marking a panel, so
// MarkPanelsWithChangedNames reports only changes made after this call.
void CNX_DeviceList::RefreshPanelNamesCRC() {
  for (POSITION pos = GetFirstPanelPosition(); pos;) {
    auto* pPanel = dynamic_cast<CHardControlPanel*>(GetNextPanel(pos));
    if (pPanel && pPanel->IsDownloadable()) pPanel->SetNamesCRC(pPanel->ComputeNamesCRC());
  }
}

// ---------------------------------------------------------------- sets of IDs

namespace {

// A set that already has storage keeps its size, so a caller who brings one must have made it
// large enough for the IDs. Bits from earlier use are cleared either way.
void PrepareSet(CNXTag& set, int nBits) {
  if (!set.HasStorage()) set.Create(nBits);
  set.ClearAll();
}

}  // namespace

// The bits stand for panel addresses here and for device IDs in GetDownloadablePanelIDs, so the
// two sets must not be combined.
void CNX_DeviceList::GetDownloadablePanelAddresses(CNXTag& set) const {
  PrepareSet(set, kIDCount);
  for (POSITION pos = GetFirstPanelPosition(); pos;) {
    const CControlPanel* pPanel = GetNextPanel(pos);
    if (pPanel && pPanel->IsDownloadable()) set.SetBit(pPanel->GetPanelId());
  }
}

void CNX_DeviceList::GetDownloadablePanelIDs(CNXTag& set) const {
  PrepareSet(set, kIDCount);
  for (POSITION pos = GetFirstPanelPosition(); pos;) {
    const CControlPanel* pPanel = GetNextPanel(pos);
    if (pPanel && pPanel->IsDownloadable()) set.SetBit(pPanel->GetDeviceID());
  }
}

void CNX_DeviceList::GetDownloadableDeviceIDs(CNXTag& set, BOOL bIncludeMembers) const {
  PrepareSet(set, kIDCount);
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CNX_DownloadableDevice* pDevice = GetNextDevice(pos);
    if (!pDevice->IsDownloadable()) continue;
    // Frames that belong to a combiner system are left out unless the caller asks for them, as
    // they do not count as downloads of their own.
    if (!bIncludeMembers && IsMemberOnlyFrame(*pDevice)) continue;
    set.SetBit(pDevice->GetDeviceID());
  }
}

void CNX_DeviceList::GetDevicesToDownload(CNXTag& set) const {
  PrepareSet(set, kIDCount);
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CNX_DownloadableDevice* pDevice = GetNextDevice(pos);
    if (!pDevice->IsDownloadable() || IsMemberOnlyFrame(*pDevice)) continue;
    // Every status other than DeviceFound puts the device in the set, including NotFound for a
    // device without a poll result.
    if (GetDeviceStatus(pDevice->GetDeviceID()) != CNX_DevicePollResult::DeviceFound) set.SetBit(pDevice->GetDeviceID());
  }
}

// ---------------------------------------------------------------- level figures

int CNX_DeviceList::CountComponentsOnLevel(int nLevel) const {
  int nCount = 0;
  ForFramesAndGateways([&](const CNX_DownloadableDevice&, const CNX_MatrixManager& matrices) {
    for (int m = 0; m < matrices.GetCount(); ++m) {
      const CNX_Matrix* pMatrix = matrices.GetMatrix(m);
      for (int c = 0; pMatrix && c < pMatrix->GetComponentCount(); ++c) {
        const CNX_Component* pComponent = pMatrix->GetComponent(c);
        if (pComponent && pComponent->GetLevel() == nLevel) ++nCount;
      }
    }
  });
  return nCount;
}

int CNX_DeviceList::CountOutputMonitoringMatricesOnLevel(int nLevel) const {
  int nCount = 0;
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CNX_DownloadableDevice* pDevice = GetNextDevice(pos);
    // Output monitoring is counted for Altrivon frames alone, as in the level ranges and totals.
    if (!pDevice->IsAltrivonFrame()) continue;
    const CNX_MatrixManager* pMatrices = ConfiguredMatrices(pDevice);
    for (int m = 0; pMatrices && m < pMatrices->GetCount(); ++m) {
      const CNX_Matrix* pMatrix = pMatrices->GetMatrix(m);
      if (pMatrix && IsOutputMonitorOn(*pMatrix, nLevel)) ++nCount;
    }
  }
  return nCount;
}

int CNX_DeviceList::GetLevelSourceCount(int nLevel) const {
  // The result is one past the highest source, so gaps count: sources 0 to 15 and 32 to 47 give
  // 48, where GetLevelInputTotal adds 16 and 16 to get 32.
  LevelRange range;
  ForFramesAndGateways([&](const CNX_DownloadableDevice& device, const CNX_MatrixManager& matrices) {
    AddLevelRange(matrices, device.IsAltrivonFrame(), nLevel, range);
  });
  return range.highSource;
}

int CNX_DeviceList::GetLevelDestinationCount(int nLevel) const {
  LevelRange range;
  ForFramesAndGateways([&](const CNX_DownloadableDevice& device, const CNX_MatrixManager& matrices) {
    AddLevelRange(matrices, device.IsAltrivonFrame(), nLevel, range);
  });
  return range.highDestination;
}

int CNX_DeviceList::GetLevelFirstSource(int nLevel) const {
  LevelRange range;
  ForFramesAndGateways([&](const CNX_DownloadableDevice& device, const CNX_MatrixManager& matrices) {
    AddLevelRange(matrices, device.IsAltrivonFrame(), nLevel, range);
  });
  // Without a component on the level the low figure may still be its starting value of 32767, so 0
  // is returned then.
  return range.found ? range.lowSource : 0;
}

int CNX_DeviceList::GetLevelFirstDestination(int nLevel) const {
  LevelRange range;
  ForFramesAndGateways([&](const CNX_DownloadableDevice& device, const CNX_MatrixManager& matrices) {
    AddLevelRange(matrices, device.IsAltrivonFrame(), nLevel, range);
  });
  return range.found ? range.lowDestination : 0;
}

// Adds up input counts. A combiner system gives its own figure and its member frames are passed
// over, since counting both would count the same inputs twice.
int CNX_DeviceList::GetLevelInputTotal(int nLevel) const {
  int nTotal = 0;
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CNX_DownloadableDevice* pDevice = GetNextDevice(pos);
    if (const auto* pSystem = dynamic_cast<const CNX_AltrivonCombinerSystem*>(pDevice)) {
      nTotal += pSystem->GetCombNumSources();
      continue;
    }
    if ((pDevice->IsRouterFrame() && !IsCombinerMember(*pDevice)) || pDevice->IsPindralGateway()) {
      const CNX_MatrixManager* pMatrices = ConfiguredMatrices(pDevice);
      if (!pMatrices) continue;
      nTotal += SumComponents(*pMatrices, nLevel, true);
      if (!pDevice->IsAltrivonFrame()) continue;
      for (int m = 0; m < pMatrices->GetCount(); ++m) {
        const CNX_Matrix* pMatrix = pMatrices->GetMatrix(m);
        // Each monitored output can be selected as a source, so the matrix adds its logical
        // outputs to the inputs: a level with 64 inputs and 64 monitored outputs gives 128.
        if (pMatrix && IsOutputMonitorOn(*pMatrix, nLevel) && pMatrix->GetMatrixSize())
          nTotal += pMatrix->GetMatrixSize()->GetLogicalOutputs();
      }
    }
  }
  return nTotal;
}

int CNX_DeviceList::GetLevelOutputTotal(int nLevel) const {
  int nTotal = 0;
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CNX_DownloadableDevice* pDevice = GetNextDevice(pos);
    if (const auto* pSystem = dynamic_cast<const CNX_AltrivonCombinerSystem*>(pDevice)) {
      nTotal += pSystem->GetCombNumDests();
      continue;
    }
    if ((pDevice->IsRouterFrame() && !IsCombinerMember(*pDevice)) || pDevice->IsPindralGateway()) {
      const CNX_MatrixManager* pMatrices = ConfiguredMatrices(pDevice);
      if (!pMatrices) continue;
      nTotal += SumComponents(*pMatrices, nLevel, false);
      if (!pDevice->IsAltrivonFrame()) continue;
      for (int m = 0; m < pMatrices->GetCount(); ++m) {
        const CNX_Matrix* pMatrix = pMatrices->GetMatrix(m);
        // A monitor takes a single destination, so it adds one output, however many outputs it can
        // watch.
        if (pMatrix && IsOutputMonitorOn(*pMatrix, nLevel)) ++nTotal;
      }
    }
  }
  return nTotal;
}

// TRUE as soon as one component on the level does not start at port 0, by its own first ports or
// by its port maps. One that starts at input 16 is enough, even if all others start at 0.
BOOL CNX_DeviceList::IsLevelOffset(int nLevel) const {
  BOOL bOffset = FALSE;
  ForFramesAndGateways([&](const CNX_DownloadableDevice&, const CNX_MatrixManager& matrices) {
    for (int m = 0; m < matrices.GetCount(); ++m) {
      const CNX_Matrix* pMatrix = matrices.GetMatrix(m);
      for (int c = 0; pMatrix && c < pMatrix->GetComponentCount(); ++c) {
        const CNX_Component* p = pMatrix->GetComponent(c);
        if (p && p->GetLevel() == nLevel &&
            (p->GetFirstInput() != 0 || p->GetFirstOutput() != 0 || p->GetMappedInputAt(0) != 0 ||
             p->GetOutputPort(0) != 0))
          bOffset = TRUE;
      }
    }
  });
  return bOffset;
}

BOOL CNX_DeviceList::LevelUsesWildPortMaps(int nLevel) const {
  BOOL bWild = FALSE;
  ForFramesAndGateways([&](const CNX_DownloadableDevice&, const CNX_MatrixManager& matrices) {
    for (int m = 0; m < matrices.GetCount(); ++m) {
      const CNX_Matrix* pMatrix = matrices.GetMatrix(m);
      // The port maps belong to the matrix and the level to its components, so a matrix counts
      // only if it also has a component on this level.
      if (pMatrix && pMatrix->UsesWildPortMaps() && HasComponentOnLevel(*pMatrix, nLevel)) bWild = TRUE;
    }
  });
  return bWild;
}

// The matrix and component indexes count empty slots too, so they can be handed back to FindMatrix
// and FindComponent as they are. Entries of all frames come before those of the gateways.
void CNX_DeviceList::GetFrameComponents(std::vector<FrameComponent>& out) const {
  out.clear();
  ForFramesAndGateways([&](const CNX_DownloadableDevice& device, const CNX_MatrixManager& matrices) {
    for (int m = 0; m < matrices.GetCount(); ++m) {
      const CNX_Matrix* pMatrix = matrices.GetMatrix(m);
      for (int c = 0; pMatrix && c < pMatrix->GetComponentCount(); ++c) {
        const CNX_Component* pComponent = pMatrix->GetComponent(c);
        if (!pComponent) continue;
        FrameComponent entry;
        entry.deviceId = device.GetDeviceID();
        entry.matrixIndex = m;
        entry.componentIndex = c;
        entry.level = pComponent->GetLevel();
        entry.matrixType = pMatrix->GetMatrixType();
        entry.firstInput = pComponent->GetMappedInputAt(0);
        entry.matrixInputs = pMatrix->GetMatrixSize() ? pMatrix->GetMatrixSize()->GetLogicalInputs() : 0;
        out.push_back(entry);
      }
    }
  });
}

int CNX_DeviceList::CountFramesAndGateways() const {
  return GetCountOfKind(kFrames) + GetCountOfKind(kPindralGateways);
}

CNX_Matrix* CNX_DeviceList::FindMatrix(int nDeviceId, int nMatrixIndex) const {
  // ConfiguredMatrices accepts a null device, so an unknown device ID ends in nullptr without a
  // test here.
  const CNX_MatrixManager* pMatrices = ConfiguredMatrices(FindDeviceByID(nDeviceId));
  return pMatrices ? pMatrices->GetMatrix(nMatrixIndex) : nullptr;
}

CNX_Component* CNX_DeviceList::FindComponent(int nDeviceId, int nMatrixIndex, int nComponentIndex) const {
  const CNX_Matrix* pMatrix = FindMatrix(nDeviceId, nMatrixIndex);
  return pMatrix ? pMatrix->GetComponent(nComponentIndex) : nullptr;
}

// ---------------------------------------------------------------- other

void CNX_DeviceList::ForEachStravelRouter(int nValue) {
  for (POSITION pos = GetHeadPosition(); pos;) {
    CNX_DownloadableDevice* pDevice = GetNextDevice(pos);
    if (pDevice->GetDeviceType() == 0x4B) family_devices::SetStravelPortMapping(*pDevice, nValue);
  }
}

void CNX_DeviceList::ResetNewABAPanels() {
  for (POSITION pos = GetFirstPanelPosition(); pos;) {
    CControlPanel* pPanel = GetNextPanel(pos);
    if (!pPanel || !pPanel->IsABAPanel() || !pPanel->GetNewDeviceFlag()) continue;
    // The address is saved and put back around SetDefaults. The panel must keep the number that
    // m_panelAddresses holds reserved for it.
    const int nAddress = pPanel->GetPanelId();
    pPanel->SetDefaults();
    pPanel->SetPanelId(nAddress);
  }
}

BOOL CNX_DeviceList::HasAltrivonFrameInDipSwitchMode(const CNXTag* pSet) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CNX_DownloadableDevice* pDevice = GetNextDevice(pos);
    if (!pDevice->IsAltrivonFrame()) continue;
    // Without a set all Altrivon frames are looked at; with one, only those whose device ID is
    // marked. A frame without an active control card does not count either way.
    if (pSet && !pSet->TestBit(pDevice->GetDeviceID())) continue;
    const auto* pFrame = dynamic_cast<const CNX_RouterFrame*>(pDevice);
    const CNX_ControlCardManager* pCards = pFrame ? pFrame->GetControlCardManager() : nullptr;
    const CNX_ControlCard* pCard = pCards ? pCards->GetActiveCard() : nullptr;
    if (pCard && !pCard->GetProgramMode()) return TRUE;
  }
  return FALSE;
}

// Writes a version line and then, for each master-control frame, the line [Frame], its name and
// its dotted address, followed by sixteen name lines if the configuration flag byte is 1.
std::string CNX_DeviceList::BuildFrameListText() const {
  std::string text = "Version=1\n";
  for (POSITION pos = GetFirstPositionOfKind(kMasterControlFrames); pos;) {
    const auto* pFrame = dynamic_cast<const CNX_MasterControlFrame*>(GetNextDeviceOfKind(kMasterControlFrames, pos));
    if (!pFrame) continue;
    // Bytes 0 to 3 hold the address and the name starts at byte 13. The name may fill its 33 bytes
    // without a terminating zero, which is why its length is taken with strnlen.
    unsigned char header[484] = {};
    pFrame->CopyConfigHeader(header);
    const char* pName = reinterpret_cast<const char*>(header) + 13;
    char address[20];
    std::snprintf(address, sizeof address, "%u.%u.%u.%u", header[0], header[1], header[2], header[3]);
    text += "[Frame]\n";
    text.append(pName, strnlen(pName, 33));
    text += "\n";
    text += address;
    text += "\n";
    if (pFrame->GetConfigFlagByte() != 1) continue;
    std::vector<char> table(16 * 192);
    pFrame->CopyConfigEntryTable(table.data());
    // The table is 16 records of 192 bytes, 3072 in all: record 3 starts at byte 576 and its used
    // flag is byte 586. An unused record still gives an empty line, so a name's place among the
    // sixteen lines tells its record.
    for (int i = 0; i < 16; ++i) {
      const char* pRecord = table.data() + i * 192;
      // An effect's name fills at most the ten bytes before its used flag.
      if (pRecord[10] == 1) text.append(pRecord, strnlen(pRecord, 10));
      text += "\n";
    }
  }
  return text;
}

int CNX_DeviceList::WriteFrameListText(LPCTSTR lpszPath) const {
  if (!lpszPath) return 0;
  const std::string text = BuildFrameListText();
  CNX_SafeFile::WriteWhole(lpszPath, text.data(), text.size());
  return 0;
}

// ---------------------------------------------------------------- the tree

LPCTSTR CNX_DeviceList::GetCategoryFolderName(int nCategory) {
  // Category 4 has no case of its own and falls to the default, the folder that BuildDefaultTree
  // also uses for kinds outside 0 to 6.
  switch (nCategory) {
    case 0: return "Routers";
    case 1: return "Panels";
    case 2: return "KMTs";
    case 3: return "Legacy Devices";
    case 5: return "Master Control Frames";
    case 6: return "Protocol Gateways";
    default: return "Unknown Devices";
  }
}

// Builds the tree from the list alone. A folder is made when the first device of its category
// turns up, so the folders follow the order of the list and none is empty. Items take their IDs
// from the tree's own ID manager; a device's ID appears only in its label.
void CNX_DeviceList::BuildDefaultTree() {
  m_tree.Reset();
  CDeviceTree::Node* pRoot = m_tree.GetRoot();
  CDeviceTree::Node* folders[8] = {};
  CNX_IDManager& ids = m_tree.GetIDManager();
  int nSkip = 0;
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CNX_DownloadableDevice* pDevice = GetNextDevice(pos);
    if (nSkip > 0) {
      // The frame and panel that follow a Vestra frame system.
      --nSkip;
      continue;
    }
    // The system itself still gets its link. The skip goes purely by position, so the frame and
    // panel must directly follow their system in the list.
    if (pDevice->IsVestraMasterControlSystem()) nSkip = 2;
    // The combiner system stands in the tree for its member frames, so they get no links of their
    // own.
    if (IsCombinerMember(*pDevice)) continue;
    int nCategory = pDevice->GetDeviceKind();
    if (nCategory < 0 || nCategory > 6) nCategory = 4;
    if (!folders[nCategory])
      folders[nCategory] = m_tree.AppendChild(
          pRoot, CDeviceTreeItem(ids.AllocateID(0), CDeviceTreeItem::kFolder, GetCategoryFolderName(nCategory)));
    CString label;
    // Unlink finds a device's link by this exact text, so the format must be the same in both
    // places.
    label.Format("%d", pDevice->GetDeviceID());
    m_tree.AppendChild(folders[nCategory], CDeviceTreeItem(ids.AllocateID(0), CDeviceTreeItem::kDevice, label));
  }
}

// ---------------------------------------------------------------- the record

void CNX_DeviceList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The type code goes before each device's record, because the loader needs it to make an
    // object of the right class before that object can read itself.
    ar << kSchema << static_cast<WORD>(GetCount());
    for (POSITION pos = GetHeadPosition(); pos;) {
      CNX_DownloadableDevice* pDevice = GetNextDevice(pos);
      ar << static_cast<WORD>(pDevice->GetDeviceType());
      pDevice->SerializeDevice(ar);
    }
    m_pPollResults->Serialize(ar);
    m_tree.Serialize(ar);
    return;
  }
  WORD wSchema = 0;
  // An unaccepted schema returns before RemoveAll, so the list keeps what it held.
  if (!ReadSchema16(ar, wSchema, 1, kSchema, "CNX_DeviceList")) return;
  RemoveAll();
  // Each device holds at least its type code and a schema word.
  const int nCount = ReadCount16(ar, kIDCount, "CNX_DeviceList", "device count", 4);
  for (int n = 0; n < nCount; ++n) {
    // The offset is taken before the type code is read, so an error points at the code itself and
    // not past it.
    const LONGLONG nOffset = ar.GetOffset();
    WORD wType = 0;
    ar >> wType;
    std::unique_ptr<CNX_DownloadableDevice> pDevice(CNX_DownloadableDevice::CreateDevice(wType));
    if (!pDevice) {
      CString field;
      field.Format("device type code 0x%02X", static_cast<unsigned>(wType));
      ThrowRecordError(ar, CArchiveException::badIndex, "CNX_DeviceList", field, nOffset);
    }
    // The unique_ptr frees the device if its record throws; only a device read to its end is
    // released into the list. After a throw the list still holds the devices read before it.
    pDevice->SerializeDevice(ar);
    // The numbers are known only once the record is read, so they are reserved after it. FALSE
    // keeps this in line with copying: of the master-control devices, type 0x33 alone reserves its
    // ID.
    m_deviceIDs.ReserveID(pDevice->GetDeviceID());
    ReserveNumbers(*pDevice, FALSE);
    m_devices.AddTail(pDevice.release());
  }
  if (wSchema >= 2) {
    // Schema 1 has no poll results, so they are made from the devices. From schema 2 on they have
    // to be read even though they are reset straight away, since the tree lies behind them in the
    // archive.
    m_pPollResults->Serialize(ar);
    m_pPollResults->ResetAll();
  } else {
    for (POSITION pos = GetHeadPosition(); pos;) AddPollResult(*GetNextDevice(pos));
  }
  if (wSchema >= 3) {
    // The tree is stored from schema 3 on. For older records it is built from the list, which must
    // therefore be complete by now.
    m_tree.Serialize(ar);
  } else {
    BuildDefaultTree();
  }
}
