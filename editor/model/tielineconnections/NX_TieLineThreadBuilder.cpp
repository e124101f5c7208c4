/*
 * Turns the frames of a device list into the choices for a routing thread, then turns the chosen
 * thread into single connections with one output and one input each. CollectFrameEntries has to
 * run first: it records in m_systems which values are combiner systems, and the level, port,
 * Classify and Expand steps read that record to decide whether a number means a system or a frame.
 * Until it has run, each value is taken as a frame ID. Ports travel as matrix numbers from the
 * port entries into Expand, which checks them against the same component that listed them.
 */
#include "editor/model/tielineconnections/NX_TieLineThreadBuilder.h"

#include <algorithm>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/tielines/NX_TieLineCapableFrame.h"
#include "editor/model/tielines/NX_TieLineCombinerSysID.h"

namespace {

// Three of these types are compared with GetDeviceType to decide which frames are offered;
// kThreadCombinerSystemType instead looks up the device that carries a system's name and level.
constexpr int kThreadAltrivonType = 0x26;
constexpr int kThreadMorvessaType = 0x41;
constexpr int kThreadStravelType = 0x4B;
constexpr int kThreadCombinerSystemType = 0x37;
constexpr int kThreadDataRouterMatrix = 8;
constexpr int kThreadAdvancedControlStyle = 2;
// Values of GetTieLineMode, which CollectFrameEntries stores as each member's role: inputs are
// matched on the first, outputs on the second.
constexpr int kThreadPrimaryRole = 2;
constexpr int kThreadCombinerRole = 3;

}  // namespace

// The list is only pointed to and never deleted here, so it must outlive the builder. A null list
// is accepted: the lookups then find nothing and the collected lists stay empty.
CNX_TieLineThreadBuilder::CNX_TieLineThreadBuilder(CNX_DeviceList* pDevices) : m_pDevices(pDevices) {}

CNX_TieLineThreadBuilder::~CNX_TieLineThreadBuilder() = default;

CNX_RouterFrame* CNX_TieLineThreadBuilder::FindFrame(int nFrameID) const {
  // The cast also gives null for a device that has this number but is not a router frame, so
  // callers need only the one null test.
  return m_pDevices ? dynamic_cast<CNX_RouterFrame*>(m_pDevices->FindDeviceByNumber(0, nFrameID)) : nullptr;
}

// Takes a device ID, not the frame ID that FindFrame takes, because CollectFrameEntries records
// members by GetDeviceID. Mixing the two would find the wrong frame or none.
CNX_RouterFrame* CNX_TieLineThreadBuilder::MemberOf(int nDeviceID) const {
  return m_pDevices ? dynamic_cast<CNX_RouterFrame*>(m_pDevices->FindDeviceByID(nDeviceID)) : nullptr;
}

CString CNX_TieLineThreadBuilder::LevelName(int nLevel) {
  CString name;
  GetEditorContext().GetLevelName(nLevel, name);
  return name;
}

CString CNX_TieLineThreadBuilder::FrameName(const CNX_DeviceList* pDevices, int nFrameID, LPCTSTR lpszUnknown) {
  CString name;
  auto* pFrame = pDevices ? dynamic_cast<CNX_RouterFrame*>(pDevices->FindDeviceByNumber(0, nFrameID)) : nullptr;
  if (pFrame) pFrame->GetFrameName(name);
  else name.Format(lpszUnknown, nFrameID);
  return name;
}

int CNX_TieLineThreadBuilder::FrameRole(const CNX_DeviceList* pDevices, int nFrameID) {
  auto* pFrame = pDevices ? dynamic_cast<CNX_TieLineCapableFrame*>(pDevices->FindDeviceByNumber(0, nFrameID)) : nullptr;
  // -1 also stands for a device that exists but is not tie-line capable.
  return pFrame ? pFrame->GetTieLineMode() : -1;
}

CString CNX_TieLineThreadBuilder::OutputName(int nLevel, int nOutput) {
  CString name;
  const CNX_EditorContext& ctx = GetEditorContext();
  const int nDestination = ctx.GetLogicalDestination(nLevel, nOutput);
  // An output that no logical destination uses keeps an empty name, and AddPorts leaves such an
  // output out of the list.
  if (nDestination >= 0) ctx.GetDestinationName(nDestination, name);
  return name;
}

CString CNX_TieLineThreadBuilder::InputName(int nLevel, int nInput) {
  return GetEditorContext().GetStatusName(nLevel, nInput);
}

void CNX_TieLineThreadBuilder::CollectFrameEntries(std::vector<Entry>& entries) {
  entries.clear();
  // Dropped together with the entries, even when the list is null, so that no system of an earlier
  // collection is still recognised by IsSystem.
  m_systems.RemoveAll();
  if (!m_pDevices) return;
  POSITION pos = m_pDevices->GetFirstPositionOfKind(0);
  while (pos) {
    CNX_DownloadableDevice* pDevice = m_pDevices->GetNextDeviceOfKind(0, pos);
    if (!pDevice) break;
    auto* pFrame = dynamic_cast<CNX_TieLineCapableFrame*>(pDevice);
    if (!pFrame) continue;
    Entry entry;
    switch (pDevice->GetDeviceType()) {
      case kThreadAltrivonType: {
        const int nSystemID = pFrame->GetCombinerSystemID();
        if (nSystemID != -1) {
          // Has to be asked before AddFrame, which records the system; afterwards the system would
          // be found for its first member too and would get no entry.
          const BOOL bFirst = m_systems.FindBySystemID(nSystemID) == nullptr;
          m_systems.AddFrame(nSystemID, pDevice->GetDeviceID(), pFrame->GetTieLineMode());
          // Later members are recorded but add no entry: three frames of system 4 give one entry
          // with value 4 and three members.
          if (!bFirst) continue;
          auto* pSystem = dynamic_cast<CNX_AltrivonCombinerSystem*>(
              m_pDevices->FindDeviceByTypeAndNumber(kThreadCombinerSystemType, nSystemID));
          if (pSystem) pSystem->GetSystemName(entry.strText);
          else entry.strText = "New System";
          entry.nValue = nSystemID;
          entries.push_back(entry);
          continue;
        }
        // Reached only by frames outside a system, so a data-router matrix does not keep a system
        // member from being recorded.
        if (pFrame->HasMatrixType(kThreadDataRouterMatrix, FALSE)) continue;
        break;
      }
      case kThreadStravelType: break;
      case kThreadMorvessaType:
        if (pFrame->GetControlStyle() != kThreadAdvancedControlStyle) continue;
        break;
      default: continue;
    }
    // Only the cases that leave the switch with break arrive here; each continue above goes on to
    // the next device.
    pFrame->GetFrameName(entry.strText);
    entry.nValue = pFrame->GetFrameID();
    entries.push_back(entry);
  }
}

BOOL CNX_TieLineThreadBuilder::IsSystem(int nValue) const { return m_systems.FindBySystemID(nValue) != nullptr; }

int CNX_TieLineThreadBuilder::GetSystemLevel(int nSystemID) const {
  // Reads the system's own device rather than the recorded members, so this works without
  // CollectFrameEntries.
  auto* pSystem = m_pDevices ? dynamic_cast<CNX_AltrivonCombinerSystem*>(
                                   m_pDevices->FindDeviceByTypeAndNumber(kThreadCombinerSystemType, nSystemID))
                             : nullptr;
  return pSystem ? pSystem->GetCombLevel() : -1;
}

void CNX_TieLineThreadBuilder::CollectLevelEntries(int nValue, std::vector<Entry>& entries) const {
  entries.clear();
  if (IsSystem(nValue)) {
    const int nLevel = GetSystemLevel(nValue);
    if (nLevel >= 0) entries.push_back({LevelName(nLevel), nLevel});
    return;
  }
  const CNX_RouterFrame* pFrame = FindFrame(nValue);
  const CNX_MatrixManager* pMatrices = pFrame ? pFrame->GetMatrixManager() : nullptr;
  for (int m = 0; pMatrices && m < pMatrices->GetCount(); ++m) {
    const CNX_Matrix* pMatrix = pMatrices->GetMatrix(m);
    for (int c = 0; pMatrix && c < pMatrix->GetComponentCount(); ++c) {
      const CNX_Component* pComponent = pMatrix->GetComponent(c);
      if (!pComponent) continue;
      const int nLevel = pComponent->GetLevel();
      // Several components may share a level, and each level is offered once at its first place:
      // components on levels 1, 2, 1 give the entries 1, 2.
      const bool bHeld =
          std::any_of(entries.begin(), entries.end(), [nLevel](const Entry& e) { return e.nValue == nLevel; });
      if (!bHeld) entries.push_back({LevelName(nLevel), nLevel});
    }
  }
}

// Both the port lists and Expand pick their component here, so a port offered for a level is
// tested against the same component when the thread is made. A null frame gives null, which lets
// callers pass a failed FindFrame straight in.
CNX_Component* CNX_TieLineThreadBuilder::FindLevelComponent(const CNX_RouterFrame* pFrame, int nLevel) {
  const CNX_MatrixManager* pMatrices = pFrame ? pFrame->GetMatrixManager() : nullptr;
  for (int m = 0; pMatrices && m < pMatrices->GetCount(); ++m) {
    const CNX_Matrix* pMatrix = pMatrices->GetMatrix(m);
    for (int c = 0; pMatrix && c < pMatrix->GetComponentCount(); ++c) {
      CNX_Component* pComponent = pMatrix->GetComponent(c);
      if (pComponent && pComponent->GetLevel() == nLevel) return pComponent;
    }
  }
  return nullptr;
}

std::vector<CNX_TieLineThreadBuilder::Member> CNX_TieLineThreadBuilder::Members(int nSystemID) const {
  std::vector<Member> members;
  const CNX_TieLineCombinerSysID* pSystem = m_systems.FindBySystemID(nSystemID);
  for (int i = 0; pSystem && i < pSystem->GetCount(); ++i) {
    // A member whose device is no longer in the list is skipped, so the result can be shorter than
    // the system's count. Frame and role are read at the same index and stay paired.
    if (CNX_RouterFrame* pFrame = MemberOf(pSystem->GetFrameAt(i))) members.push_back({pFrame, pSystem->GetRoleAt(i)});
  }
  return members;
}

void CNX_TieLineThreadBuilder::AddPorts(const CNX_Component& component, int nLevel, BOOL bOutputs,
                                        std::vector<Entry>& entries, BOOL& bLeftOut) const {
  const int nCount = bOutputs ? component.GetOutputCount() : component.GetInputCount();
  for (int i = 0; i < nCount; ++i) {
    // The loop counts within the component, while the entry carries the matrix number, which is
    // the numbering that HasMatrixOutput and HasMatrixInput test in Expand.
    const int nPort = bOutputs ? component.ToMatrixOutput(i) : component.ToMatrixInput(i);
    CString text = bOutputs ? OutputName(nLevel, nPort) : InputName(nLevel, nPort);
    if (text.IsEmpty()) {
      // Only ever set, never cleared, so the flag adds up over the members of a system.
      bLeftOut = TRUE;
      continue;
    }
    entries.push_back({text, nPort});
  }
}

BOOL CNX_TieLineThreadBuilder::CollectPortEntries(int nValue, int nLevel, BOOL bOutputs, std::vector<Entry>& entries) {
  entries.clear();
  m_rememberedFirsts.clear();
  BOOL bLeftOut = FALSE;
  if (!IsSystem(nValue)) {
    if (const CNX_Component* pComponent = FindLevelComponent(FindFrame(nValue), nLevel))
      AddPorts(*pComponent, nLevel, bOutputs, entries, bLeftOut);
    return bLeftOut;
  }
  const CNX_TieLineCombinerSysID* pSystem = m_systems.FindBySystemID(nValue);
  const BOOL bAnyCombiner = pSystem && pSystem->HasCombinerRole();
  for (const Member& member : Members(nValue)) {
    // Outputs leave from the Combiner members (any member when none has
    // that role); inputs arrive at the Primary members only.
    if (bOutputs ? (bAnyCombiner && member.nRole != kThreadCombinerRole) : member.nRole != kThreadPrimaryRole) continue;
    const CNX_Component* pComponent = FindLevelComponent(member.pFrame, nLevel);
    if (!pComponent) continue;
    const int nFirst = bOutputs ? pComponent->GetFirstOutput() : pComponent->GetFirstInput();
    // Members that start at the same port are taken to offer the same range, which is listed once.
    // With first inputs 0, 0 and 128 the second member is skipped and the third adds its own
    // ports.
    if (std::find(m_rememberedFirsts.begin(), m_rememberedFirsts.end(), nFirst) != m_rememberedFirsts.end()) continue;
    if (static_cast<int>(m_rememberedFirsts.size()) < kMaxRemembered) m_rememberedFirsts.push_back(nFirst);
    AddPorts(*pComponent, nLevel, bOutputs, entries, bLeftOut);
  }
  return bLeftOut;
}

CNX_TieLineThreadBuilder::Classification CNX_TieLineThreadBuilder::Classify(
    const CNX_TieLineConnectionInfo& thread) const {
  // Tested before the loop backs, so a frame connected to itself from level 1 to level 2 is a
  // level mismatch, not a loop back.
  if (thread.GetSourceLevel() != thread.GetDestinationLevel()) return kLevelMismatch;
  const int nFrom = thread.GetSourceFrameID();
  const int nTo = thread.GetDestinationFrameID();
  const BOOL bFromSystem = IsSystem(nFrom);
  const BOOL bToSystem = IsSystem(nTo);
  if (bFromSystem && bToSystem) return nFrom == nTo ? kSystemLoopBack : kTwoSystems;
  if (!bFromSystem && !bToSystem && nFrom == nTo) return kFrameLoopBack;
  return kExpand;
}

// Output and input advance together: output 10, input 20 and a count of 3 give 10 to 20, 11 to 21
// and 12 to 22. A pair whose port is missing on either side is passed over and does not make the
// result FALSE; only a full table does. Two systems match no branch and make nothing, so Classify
// should be asked first.
BOOL CNX_TieLineThreadBuilder::Expand(const CNX_TieLineConnectionInfo& thread, int nCount, BOOL bMark, int nCapacity,
                                      std::vector<std::unique_ptr<CNX_TieLineConnectionInfo>>& out) const {
  const int nFromLevel = thread.GetSourceLevel();
  const int nToLevel = thread.GetDestinationLevel();
  const BOOL bFromSystem = IsSystem(thread.GetSourceFrameID());
  const BOOL bToSystem = IsSystem(thread.GetDestinationFrameID());
  CNX_RouterFrame* pFromFrame = bFromSystem ? nullptr : FindFrame(thread.GetSourceFrameID());
  CNX_RouterFrame* pToFrame = bToSystem ? nullptr : FindFrame(thread.GetDestinationFrameID());
  CNX_Component* pFromFrameComponent = FindLevelComponent(pFromFrame, nFromLevel);
  CNX_Component* pToFrameComponent = FindLevelComponent(pToFrame, nToLevel);
  const std::vector<Member> fromMembers = bFromSystem ? Members(thread.GetSourceFrameID()) : std::vector<Member>();
  const std::vector<Member> toMembers = bToSystem ? Members(thread.GetDestinationFrameID()) : std::vector<Member>();
  const CNX_TieLineCombinerSysID* pFromSystem = m_systems.FindBySystemID(thread.GetSourceFrameID());
  // True for a source system without a Combiner member; its members are then considered whatever
  // their role.
  const BOOL bAnyRole = pFromSystem && !pFromSystem->HasCombinerRole();

  BOOL bAllMade = TRUE;
  // Makes one connection; FALSE when the table is full.
  auto make = [&](CNX_RouterFrame* pFrom, CNX_Component* pFromComponent, int nOutput, CNX_RouterFrame* pTo,
                  CNX_Component* pToComponent, int nInput) {
    // Connections already in out count towards the capacity. The test comes before any port is
    // marked, so a refused connection leaves the port states alone. Into a system with two Primary
    // members, a count of 3 and a capacity of 4 fill an empty table in two passes, and the third
    // returns FALSE.
    if (static_cast<int>(out.size()) >= nCapacity) {
      bAllMade = FALSE;
      return FALSE;
    }
    auto p = std::make_unique<CNX_TieLineConnectionInfo>(-1);
    p->SetSourceFrameID(pFrom->GetFrameID());
    p->SetSourceLevel(nFromLevel);
    p->SetOutputNumber(nOutput);
    p->SetOutputSignalType(pFromComponent->GetSignalType());
    p->SetDestinationFrameID(pTo->GetFrameID());
    p->SetDestinationLevel(nToLevel);
    p->SetInputNumber(nInput);
    p->SetInputSignalType(pToComponent->GetSignalType());
    // Marking changes the components of the device list itself, although the method is const.
    if (bMark) {
      pToComponent->SetInputPortState(nInput, 1);
      pFromComponent->SetOutputPortState(nOutput, 1);
    }
    out.push_back(std::move(p));
    return TRUE;
  };

  for (int i = 0; i < nCount && bAllMade; ++i) {
    const int nOutput = thread.GetOutputNumber() + i;
    const int nInput = thread.GetInputNumber() + i;
    if (!bFromSystem && !bToSystem) {
      if (pFromFrameComponent && pToFrameComponent && pFromFrameComponent->HasMatrixOutput(nOutput) &&
          pToFrameComponent->HasMatrixInput(nInput))
        make(pFromFrame, pFromFrameComponent, nOutput, pToFrame, pToFrameComponent, nInput);
    } else if (!bFromSystem) {
      if (!pFromFrameComponent || !pFromFrameComponent->HasMatrixOutput(nOutput)) continue;
      for (const Member& member : toMembers) {
        if (member.nRole != kThreadPrimaryRole) continue;
        CNX_Component* pMemberComponent = FindLevelComponent(member.pFrame, nToLevel);
        if (!pMemberComponent || !pMemberComponent->HasMatrixInput(nInput)) continue;
        // This break leaves only the member loop; bAllMade, cleared by make, then ends the outer
        // loop.
        if (!make(pFromFrame, pFromFrameComponent, nOutput, member.pFrame, pMemberComponent, nInput)) break;
      }
    } else if (!bToSystem) {
      for (const Member& member : fromMembers) {
        if (!bAnyRole && member.nRole != kThreadCombinerRole) continue;
        CNX_Component* pMemberComponent = FindLevelComponent(member.pFrame, nFromLevel);
        if (!pMemberComponent || !pMemberComponent->HasMatrixOutput(nOutput)) continue;
        if (pToFrameComponent && pToFrameComponent->HasMatrixInput(nInput))
          make(member.pFrame, pMemberComponent, nOutput, pToFrame, pToFrameComponent, nInput);
        // The first member that has the output settles this pass, even when the destination lacks
        // the input, so an output is never connected from two members.
        break;
      }
    }
  }
  return bAllMade;
}

// Gives the value under which CollectFrameEntries lists the end: frame 12 in system 3 becomes 3.
// It asks the frame itself, not m_systems, and an unknown frame ID comes back unchanged.
int CNX_TieLineThreadBuilder::NormaliseEnd(int nFrameID) const {
  if (auto* pFrame = dynamic_cast<CNX_TieLineCapableFrame*>(FindFrame(nFrameID))) {
    if (pFrame->GetCombinerSystemID() != -1) return pFrame->GetCombinerSystemID();
  }
  return nFrameID;
}
