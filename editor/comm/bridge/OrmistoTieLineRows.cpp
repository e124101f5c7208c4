// The tie lines as the router service keeps them: one record per tie line
// naming the components whose ports it uses, and one per remote input
// (save step 57, which replaces them all); and the load, which rebuilds the
// frames' tie-line tables from those records.
#include <map>
#include <memory>
#include <vector>

#include "common/RouterServiceInterfaces.h"
#include "editor/comm/bridge/OrmistoDeviceListWrapper.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/tielineconnections/NX_TieLineConnectionsManager.h"
#include "editor/model/tielineconnections/NX_TieLineThreadBuilder.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformation.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformationManager.h"
#include "editor/model/tielines/NX_GhostFramesList.h"
#include "editor/model/tielines/NX_TieLineCapableFrame.h"
#include "editor/model/tielines/NX_TieLineConnectionInfo.h"
#include "editor/model/tielines/NX_TieLineIN.h"
#include "editor/model/tielines/NX_TieLineInList.h"
#include "editor/model/tielines/NX_TieLineOUT.h"
#include "editor/model/tielines/NX_TieLineOutList.h"
#include "editor/model/tielines/NX_TieLineRemoteInputs.h"
#include "editor/model/tielines/NX_TieLineRemoteInputsList.h"
#include "editor/model/tielines/NX_TieLinesRemoteInputsAccessManager.h"
#include "editor/model/tielines/TLM_PhysicalConnectors.h"

namespace {

// Remote inputs go in batches of at most this many.
constexpr int kRemoteInputBatch = 9999;
// Room made in advance for the tie-line rows; the save does not stop at this number.
constexpr int kTieLineReserve = 10000;

// Decides which devices ForEachTieLineFrame visits, and so which frames a load clears and refills.
bool IsTieLineFrameType(int nType) {
  return nType == CNX_AltrivonFrame::kTypeCode || nType == CStravelRouter::kTypeCode ||
         nType == CNX_MorvessaRouter::kTypeCode;
}

// The information of the frame's level, made when missing.
CNX_AltrivonTieLineInformation *LevelInformation(CNX_TieLineCapableFrame &frame, int nLevel) {
  CNX_AltrivonTieLineInformation *pInfo = frame.GetTieLineInformationManager()->FindByLevel(nLevel);
  if (pInfo != nullptr) return pInfo;
  // The frame owns the new object after AddTieLineInformation. The plain pointer is taken before
  // the release so that it can still be returned.
  auto pNew = std::make_unique<CNX_AltrivonTieLineInformation>();
  pNew->SetLevel(nLevel);
  pInfo = pNew.get();
  frame.AddTieLineInformation(pNew.release());
  return pInfo;
}

}  // namespace

// ---------------------------------------------------------------- the save

const CNX_Component *OrmistoDeviceListWrapper::FindTieLineComponent(const TieLineFrameTable &frames, int nFrameID,
                                                                    int nLevel, int nPort, bool bOutput) {
  // Finds the component by frame number, level and port, taking the first match in matrix order.
  // The result is null for a frame missing from the table or a port that no component of the level
  // carries; callers leave such an end out.
  const auto at = frames.find(nFrameID);
  if (at == frames.end()) return nullptr;
  const CNX_MatrixManager &matrices = *at->second;
  // A matrix of several components carries each port on one of them.
  for (int m = 0; m < matrices.GetCount(); ++m) {
    const CNX_Matrix *pMatrix = matrices.GetMatrix(m);
    for (int k = 0; pMatrix != nullptr && k < pMatrix->GetComponentCount(); ++k) {
      const CNX_Component *p = pMatrix->GetComponent(k);
      if (p == nullptr || p->GetLevel() != nLevel) continue;
      if (bOutput ? p->HasMatrixOutput(nPort) : p->HasMatrixInput(nPort)) return p;
    }
  }
  return nullptr;
}

// Replaces the whole set: the old records are cleared, the connections are built anew from the
// device list, and the tie lines are written before their remote inputs, which refer to them by
// record ID.
int OrmistoDeviceListWrapper::SaveTieLineRows() {
  if (m_pDevice == nullptr || m_pDevices == nullptr) return 0;
  return Guard([&] {
    m_pDevice->ClearTieLines();
    CNX_TieLineConnectionsManager connections;
    connections.BuildConnections(m_pDevices, TRUE);
    TieLineFrameTable frames;
    for (int row = 0; row < m_deviceRows.GetRowCount(); ++row) {
      // Column 8 is the frame number that connections refer to. Rows with a negative number and
      // combiner systems are passed over, so no tie line can resolve to them.
      if (m_deviceRows.Int(4, row) != CNX_DownloadableDevice::kCategoryRouterFrame || m_deviceRows.Int(8, row) < 0 ||
          m_deviceRows.Int(5, row) == CNX_AltrivonCombinerSystem::kTypeCode)
        continue;
      auto *pFrame = dynamic_cast<CNX_RouterFrame *>(DeviceOfRow(row));
      // The table borrows the matrix managers from the frames. When two rows have the same frame
      // number, emplace keeps the first.
      if (pFrame != nullptr && pFrame->GetMatrixManager() != nullptr && pFrame->GetMatrixManager()->GetCount() > 0)
        frames.emplace(m_deviceRows.Int(8, row), pFrame->GetMatrixManager());
    }
    // Tie lines: connection indexes, source components and ports,
    // destination components and ports, thread timeouts, combiner systems.
    CServiceTable lines{"iiiiiiii"};
    lines.Reserve(kTieLineReserve);
    // Runs parallel to the rows of lines: written[t] is the connection behind row t. A connection
    // must be added to both or to neither, or remote inputs would be filed under another tie line.
    std::vector<const CNX_TieLineConnectionInfo *> written;
    for (int i = 0; i < connections.GetConnectionCount(); ++i) {
      const CNX_TieLineConnectionInfo *c = connections.GetConnection(i);
      if (c == nullptr) continue;
      const CNX_Component *pSource =
          FindTieLineComponent(frames, c->GetSourceFrameID(), c->GetSourceLevel(), c->GetOutputNumber(), true);
      const CNX_Component *pDestination = FindTieLineComponent(frames, c->GetDestinationFrameID(),
                                                               c->GetDestinationLevel(), c->GetInputNumber(), false);
      // A tie line whose ends no component carries cannot be described.
      if (pSource == nullptr || pDestination == nullptr) continue;
      // Ports are stored relative to their component: output 37 on a component that starts at 33
      // goes out as 4. The -1 holds the place of the record ID until the service has given one.
      lines.AddRow({-1, c->GetIndex(), pSource->GetServiceRecordID(), c->GetOutputNumber() - pSource->GetFirstOutput(),
                    pDestination->GetServiceRecordID(), c->GetInputNumber() - pDestination->GetFirstInput(),
                    c->GetThreadTimeout(), c->GetCombinerSystemID()});
      written.push_back(c);
    }
    VARIANT ids = lines.ToVariant(0);
    VARIANT columns[7];
    lines.ToVariants(columns, 1, 7);
    m_pDevice->WriteTieLines(&ids, columns[0], columns[1], columns[2], columns[3], columns[4], columns[5], columns[6]);
    // Puts the service's record IDs into column 0. The loop over written reads them from there, so
    // this has to come first.
    TakeRecordIds(lines, ids);
    CServiceTable remote{"iii"};
    // Sends the gathered rows and empties the table for the next batch.
    const auto send = [&] {
      m_pDevice->WriteTieLineRemoteInputs(remote.ToVariant(0), remote.ToVariant(1), remote.ToVariant(2));
      remote.Clear();
    };
    for (std::size_t t = 0; t < written.size(); ++t) {
      const int nTieLine = lines.Int(0, static_cast<int>(t));
      const CNX_TieLineRemoteInputsList &list = written[t]->GetRemoteInputsList();
      for (int e = 0; e < list.GetCount(); ++e) {
        const CNX_TieLineRemoteInputs *pEntry = list.GetAt(e);
        // An entry without inputs is skipped before its first input is read below.
        if (pEntry == nullptr || pEntry->GetInputCount() == 0) continue;
        // The component is looked up by the entry's first input and then serves for all inputs of
        // the entry. With a component that starts at 17, inputs 17 and 18 are stored as 0 and 1.
        const CNX_Component *p =
            FindTieLineComponent(frames, pEntry->GetFrameID(), pEntry->GetLevel(), pEntry->GetInputAt(0), false);
        if (p == nullptr) continue;
        for (int k = 0; k < pEntry->GetInputCount(); ++k) {
          remote.AddRow({nTieLine, p->GetServiceRecordID(), pEntry->GetInputAt(k) - p->GetFirstInput()});
          // A batch may end in the middle of an entry, which does no harm because each row names
          // its tie line and component. With 10000 rows, 9999 go out here and the last one after
          // the loops.
          if (remote.GetRowCount() >= kRemoteInputBatch) send();
        }
      }
    }
    if (remote.GetRowCount() > 0) send();
  });
}

// ---------------------------------------------------------------- the load

int OrmistoDeviceListWrapper::LoadTieLines() {
  // The tie lines are first gathered in a separate manager and reach the frames only through
  // ApplyTieLines, so a failed read leaves the frames' tables untouched.
  if (m_pDevice == nullptr) return 0;
  CNX_TieLineConnectionsManager connections;
  const int nRead = Guard([&] {
    // Record IDs, indexes, a text, source frame IDs, levels, output
    // numbers, output timeouts and connectors, the same of the
    // destinations, thread timeouts, combiner systems. The tie line's
    // signal types have no column: they are the components' of the two
    // levels, as the thread builder gives them. The model keeps no
    // per-end timeout, so those two columns are not applied.
    CServiceTable lines{"iitiiiiiiiiiiii"};
    VARIANT c[15];
    m_pDevice->ReadTieLines(c);
    lines.FromVariants(c, 0, 15);
    for (int row = 0; row < lines.GetRowCount(); ++row) {
      auto pConnection = std::make_unique<CNX_TieLineConnectionInfo>();
      pConnection->SetIndex(lines.Int(1, row));
      pConnection->SetSourceFrameID(lines.Int(3, row));
      pConnection->SetSourceLevel(lines.Int(4, row));
      pConnection->SetOutputNumber(lines.Int(5, row));
      pConnection->SetDestinationFrameID(lines.Int(8, row));
      pConnection->SetDestinationLevel(lines.Int(9, row));
      pConnection->SetInputNumber(lines.Int(10, row));
      // When the frame or level cannot be found, the connection is still kept and just gets no
      // signal type set here.
      if (const CNX_Component *p = LevelComponent(lines.Int(3, row), lines.Int(4, row)))
        pConnection->SetOutputSignalType(p->GetSignalType());
      if (const CNX_Component *p = LevelComponent(lines.Int(8, row), lines.Int(9, row)))
        pConnection->SetInputSignalType(p->GetSignalType());
      pConnection->SetThreadTimeout(lines.Int(13, row));
      pConnection->SetCombinerSystemID(lines.Int(14, row));
      TLM_PhysicalConnectors connectors;
      // A connector of -1 means that none is recorded for that end.
      if (lines.Int(7, row) != -1) connectors.AddOutputConnector(lines.Int(7, row));
      if (lines.Int(12, row) != -1) connectors.AddInputConnector(lines.Int(12, row));
      pConnection->SetPhysicalConnectors(&connectors);
      CServiceTable inputs{"iiiii"};
      VARIANT r[5];
      // Remote inputs are fetched with one call per tie line, by its record ID. Five columns come
      // back, of which the first three go into the list.
      m_pDevice->ReadTieLineRemoteInputs(lines.Int(0, row), &r[0], &r[1], &r[2], &r[3], &r[4]);
      inputs.FromVariants(r, 0, 5);
      CNX_TieLineRemoteInputsList list;
      for (int i = 0; i < inputs.GetRowCount(); ++i)
        list.AddInput(inputs.Int(0, i), inputs.Int(1, i), inputs.Int(2, i));
      pConnection->SetRemoteInputsList(&list);
      // The manager takes over the connection only if it returns an index; a refused one is freed
      // with the unique_ptr.
      if (connections.AddConnection(pConnection.get()) >= 0) pConnection.release();
    }
  });
  if (!nRead) return 0;
  return ApplyTieLines(connections);
}

// Gives null when there is no device list, when the number belongs to no router frame, or when the
// thread builder finds no component for the level.
const CNX_Component *OrmistoDeviceListWrapper::LevelComponent(int nFrameID, int nLevel) const {
  if (m_pDevices == nullptr) return nullptr;
  const auto *pFrame = dynamic_cast<const CNX_RouterFrame *>(
      m_pDevices->FindDeviceByNumber(CNX_DownloadableDevice::kCategoryRouterFrame, nFrameID));
  return pFrame != nullptr ? CNX_TieLineThreadBuilder::FindLevelComponent(pFrame, nLevel) : nullptr;
}

void OrmistoDeviceListWrapper::ForEachTieLineFrame(const std::function<void(CNX_TieLineCapableFrame &)> &fn) const {
  if (m_pDevices == nullptr) return;
  for (POSITION pos = m_pDevices->GetHeadPosition(); pos != nullptr;) {
    // GetNextDevice moves pos on before the device is looked at, so the continue below cannot
    // stall the loop.
    CNX_DownloadableDevice *pDevice = m_pDevices->GetNextDevice(pos);
    if (pDevice == nullptr || !IsTieLineFrameType(pDevice->GetDeviceType())) continue;
    if (auto *pFrame = dynamic_cast<CNX_TieLineCapableFrame *>(pDevice)) fn(*pFrame);
  }
}

// Works in two passes. A destination frame also writes outputs into its source frames, so all
// frames must be cleared before any is filled. In a single pass, a frame visited later would wipe
// the outputs that an earlier destination had just given it.
int OrmistoDeviceListWrapper::ApplyTieLines(CNX_TieLineConnectionsManager &connections) {
  const bool bEmpty = connections.GetConnectionCount() == 0;
  ForEachTieLineFrame([&](CNX_TieLineCapableFrame &frame) {
    frame.ClearTieLineInformation();
    frame.GetGhostFramesList()->RemoveAll();
    if (bEmpty) {
      CNX_TieLinesRemoteInputsAccessManager *pAccess = frame.GetRemoteInputsAccessManager();
      pAccess->RemoveAllRemoteInputsLists();
      pAccess->RemoveAllAccessLists();
      pAccess->RemoveAllProperties();
    }
    // A combiner system ID of -1 means that the frame belongs to none. Only such frames have their
    // mode reset here, and set to 1 again once a tie line uses them; members of a combiner system
    // keep the mode they have.
    if (frame.GetCombinerSystemID() == -1) frame.SetTieLineMode(0);
  });
  // No tie lines is a valid outcome: the frames are now empty and the load counts as done.
  if (bEmpty) return 1;
  ForEachTieLineFrame([&](CNX_TieLineCapableFrame &frame) {
    std::vector<CNX_TieLineConnectionInfo *> selected;
    for (int i = 0; i < connections.GetConnectionCount(); ++i) {
      CNX_TieLineConnectionInfo *c = connections.GetConnection(i);
      // Connections are picked by destination, and that frame's turn handles both ends, so an
      // output is not added a second time when its source frame is visited. If the destination is
      // not among the visited frames, neither end is applied.
      if (c != nullptr && c->GetDestinationFrameID() == frame.GetFrameID()) selected.push_back(c);
    }
    if (selected.empty()) return;
    ApplyTieLineInputs(selected, frame);
    ApplyTieLineOutputs(selected, frame);
  });
  return 1;
}

void OrmistoDeviceListWrapper::ApplyTieLineInputs(const std::vector<CNX_TieLineConnectionInfo *> &selected,
                                                  CNX_TieLineCapableFrame &frame) {
  if (!selected.empty() && frame.GetCombinerSystemID() == -1) frame.SetTieLineMode(1);
  for (CNX_TieLineConnectionInfo *c : selected) {
    auto pInput = std::make_unique<CNX_TieLineIN>(c->GetInputRecord());
    // A tie line that reaches no remote input holds no list, as the
    // editor's own tie lines do.
    if (c->GetRemoteInputsList().GetCount() > 0) {
      // The frame needs a list of its own, because the connections are gone once LoadTieLines
      // returns. The input refers to the list by the number the access manager gives; if the
      // manager refuses it, the copy is freed and the negative result is stored as the ID.
      auto pList = std::make_unique<CNX_TieLineRemoteInputsList>(c->GetRemoteInputsList());
      const int nList = frame.GetRemoteInputsAccessManager()->AddRemoteInputsList(pList.get());
      if (nList >= 0) pList.release();
      pInput->SetRemoteInputsID(nList);
    }
    // The input is filed under the destination level, whose information is created on first use.
    if (LevelInformation(frame, c->GetDestinationLevel())->AddInput(pInput.get()) >= 0) pInput.release();
  }
}

// Files each output with the frame it comes from, not with the destination passed in. A source
// number that leads to no tie-line capable frame is passed over, though its input has already been
// added.
void OrmistoDeviceListWrapper::ApplyTieLineOutputs(const std::vector<CNX_TieLineConnectionInfo *> &selected,
                                                   CNX_TieLineCapableFrame &frame) {
  int nPreviousSource = -1;
  // Keeps the starting value of -1 from being taken for the source of an earlier tie line.
  bool bFirst = true;
  for (CNX_TieLineConnectionInfo *c : selected) {
    const int nSource = c->GetSourceFrameID();
    auto *pSource = m_pDevices != nullptr ? dynamic_cast<CNX_TieLineCapableFrame *>(m_pDevices->FindDeviceByNumber(
                                                CNX_DownloadableDevice::kCategoryRouterFrame, nSource))
                                          : nullptr;
    if (pSource != nullptr) {
      auto pOutput = std::make_unique<CNX_TieLineOUT>(c->GetOutputRecord());
      if (LevelInformation(*pSource, c->GetSourceLevel())->AddOutput(pOutput.get()) >= 0) pOutput.release();
      if (pSource->GetCombinerSystemID() == -1) pSource->SetTieLineMode(1);
      // The source learns of the destination as a ghost frame only when the destination is in mode
      // 2, and once per run of equal sources. Only the line directly before is compared: sources
      // 3, 3, 5, 3 add an entry at the first, third and fourth line. The first input recorded is
      // that of the level of the line which starts the run.
      if ((bFirst || nSource != nPreviousSource) && frame.GetTieLineMode() == 2) {
        pSource->GetGhostFramesList()->Add(
            frame.GetCombinerSystemID(), frame.GetFrameID(),
            CNX_TieLineConnectionsManager::FindFirstInputOfLevel(&frame, c->GetDestinationLevel()));
      }
    }
    // Updated for sources that were not found as well, so such a line also ends a run.
    nPreviousSource = nSource;
    bFirst = false;
  }
}
