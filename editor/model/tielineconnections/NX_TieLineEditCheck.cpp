// The tie-line check a frame runs after its edit sheet was confirmed: the
// CNX_TieLineCapableFrame operations that work through a connections
// manager (declared with the frame, NX_TieLineCapableFrame.h).
#include <algorithm>
#include <memory>
#include <vector>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/tielineconnections/NX_TieLineConnectionsManager.h"
#include "editor/model/tielineconnections/NX_TieLineThreadBuilder.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformationManager.h"
#include "editor/model/tielines/NX_TieLineCapableFrame.h"
#include "editor/model/tielines/NX_TieLineRemoteInputs.h"
#include "platform/core/Collections.h"

namespace {

// The check's classification of an old tie-line matrix.
constexpr int kCheckNotFound = 1;
// Resized and moved are bits that can stand together: a matrix that shifted and also changed its
// size holds 2 | 4 = 6 and goes through both branches of the check. Not found and deleted are
// assigned alone, which is why they are compared with ==.
constexpr int kCheckResized = 2;
constexpr int kCheckMoved = 4;
constexpr int kCheckDeleted = 16;

// The device type under which BuildOverlapMessage looks up a combiner system by its ID.
constexpr int kCheckCombinerSystemType = 0x37;

// The frame name of a frame ID, "Frame %d" when the list has no such frame.
CString CheckFrameNameOf(const CNX_DeviceList& devices, int nFrameID) {
  return CNX_TieLineThreadBuilder::FrameName(&devices, nFrameID, "Frame %d");
}

CString CheckLevelNameOf(int nLevel) { return CNX_TieLineThreadBuilder::LevelName(nLevel); }

// Limits the overlap search to these device types; a device that casts to a tie-line capable frame
// but has another type is passed over.
BOOL IsCheckedFrameType(int nType) { return nType == 0x26 || nType == 0x41 || nType == 0x4B; }

// One old matrix with a partition on a tie-line level, and what the edit
// did to it.
struct CheckEntry {
  int nOldMatrix = -1;
  int nOldPartition = -1;
  int nLevel = -1;
  // 0 means that the partition kept its place and size; the check then skips the entry.
  int nFlags = 0;
  // Indexes into the frame's current matrices, unlike the old pair above. They are read only when
  // the moved or resized bit is set, because just then a counterpart is known to exist.
  int nNewMatrix = -1;
  int nNewPartition = -1;
  // New first number minus old first number: a partition whose inputs began at 0 and now begin at
  // 16 has an input shift of 16. A move downwards gives a negative shift.
  int nInputShift = 0;
  int nOutputShift = 0;
  // The input range before the edit, both ends included. The defaults 0 and -1 form an empty
  // range, so no input number falls into it.
  int nOldFirstInput = 0;
  int nOldLastInput = -1;
};

// Switches the Stravel frames into their card-based port numbering for the
// life of the scope.
class StravelNumbering {
 public:
  explicit StravelNumbering(CNX_DeviceList& devices) : m_devices(devices) { m_devices.ForEachStravelRouter(1); }
  // Tied to the scope so that the numbering is switched back on each way out of the check, a
  // refusal by the user included.
  ~StravelNumbering() { m_devices.ForEachStravelRouter(0); }
  // A copy would switch the numbering off when it is destroyed, while the first object still needs
  // it.
  StravelNumbering(const StravelNumbering&) = delete;
  StravelNumbering& operator=(const StravelNumbering&) = delete;

 private:
  CNX_DeviceList& m_devices;
};

}  // namespace

// Appends one row per matrix to three parallel arrays: the same position in each gives matrix,
// partition and level. The matrices come from the caller (the check passes the old ones), but
// whether a level carries tie lines is asked of this frame's information manager. The arrays are
// not emptied first, and the result counts only the rows added by this call.
int CNX_TieLineCapableFrame::CollectTieLineMatrices(const CNX_MatrixManager& matrices, CWordArray& matrixIndexes,
                                                    CWordArray& partitionIndexes, CWordArray& levels) const {
  int nAdded = 0;
  for (int m = 0; m < matrices.GetCount(); ++m) {
    const CNX_Matrix* pMatrix = matrices.GetMatrix(m);
    if (!pMatrix) continue;
    for (int p = 0; p < pMatrix->GetComponentCount(); ++p) {
      const CNX_Component* pComponent = pMatrix->GetComponent(p);
      if (!pComponent || !GetTieLineInformationManager()->FindByLevel(pComponent->GetLevel())) continue;
      matrixIndexes.Add(static_cast<WORD>(m));
      partitionIndexes.Add(static_cast<WORD>(p));
      levels.Add(static_cast<WORD>(pComponent->GetLevel()));
      ++nAdded;
      // The first partition on a tie-line level stands for the whole matrix; later partitions of
      // the same matrix get no row.
      break;
    }
  }
  return nAdded;
}

// Looks in the frame's current matrices for the first one that is not in taken and has a partition
// on nLevel. The taken list keeps two old matrices of one level from being paired with the same
// new matrix: if matrices 0 and 1 both carry level 2, the first search yields 0 and, once 0 is
// taken, the second yields 1. Both outputs are -1 when nothing is found.
BOOL CNX_TieLineCapableFrame::FindTieLineMatrix(int nLevel, const std::vector<int>& taken, int& nMatrix,
                                                int& nPartition) const {
  nMatrix = -1;
  nPartition = -1;
  const CNX_MatrixManager* pMatrices = GetMatrixManager();
  for (int m = 0; pMatrices && m < pMatrices->GetCount(); ++m) {
    if (std::find(taken.begin(), taken.end(), m) != taken.end()) continue;
    const CNX_Matrix* pMatrix = pMatrices->GetMatrix(m);
    for (int p = 0; pMatrix && p < pMatrix->GetComponentCount(); ++p) {
      const CNX_Component* pComponent = pMatrix->GetComponent(p);
      if (pComponent && pComponent->GetLevel() == nLevel) {
        nMatrix = m;
        nPartition = p;
        return TRUE;
      }
    }
  }
  return FALSE;
}

// Files record when nValue lies in nFirst to nLast, both ends included. The frame goes to
// withTieLines only if both frames have tie lines on the side being compared, otherwise to
// withoutTieLines. The two lists are filled independently, so a frame can stand in both, for
// instance through its inputs in one and its outputs in the other.
void CNX_TieLineCapableFrame::AddOverlap(int nValue, int nFirst, int nLast, int nOwnCount, int nOtherCount,
                                         const TieLineOverlap& record, std::vector<TieLineOverlap>& withTieLines,
                                         std::vector<TieLineOverlap>& withoutTieLines) {
  // A partition without ports arrives with nLast = nFirst - 1, and no value passes this test.
  if (nValue < nFirst || nValue > nLast) return;
  std::vector<TieLineOverlap>& target = nOwnCount > 0 && nOtherCount > 0 ? withTieLines : withoutTieLines;
  // Several ends or partitions can hit the same frame; it is to be named once in the message built
  // from the list.
  for (const TieLineOverlap& held : target)
    if (held.nFrameID == record.nFrameID) return;
  target.push_back(record);
}

// Tests the ends of the changed partition's new ranges against partitions of the same level in the
// checked frames, this frame's other matrices included. With new inputs 16-47 and another frame
// holding 32-63, the end 47 falls inside and that frame is recorded. The result is TRUE only for
// overlaps in which both frames have tie lines; the others are handed back in withoutTieLines and
// serve as a warning.
BOOL CNX_TieLineCapableFrame::CheckOffsetOverlaps(const CNX_DeviceList& devices, const TieLineChange& change,
                                                  std::vector<TieLineOverlap>& withTieLines,
                                                  std::vector<TieLineOverlap>& withoutTieLines) const {
  const int nLevel = change.nLevel;
  const int nOwnInputs = GetTieLineInputCount(nLevel);
  const int nOwnOutputs = GetTieLineOutputCount(nLevel);
  POSITION pos = devices.GetFirstPositionOfKind(0);
  while (pos) {
    CNX_DownloadableDevice* pDevice = devices.GetNextDeviceOfKind(0, pos);
    if (!pDevice) break;
    auto* pFrame = dynamic_cast<CNX_TieLineCapableFrame*>(pDevice);
    if (!pFrame || !IsCheckedFrameType(pDevice->GetDeviceType())) continue;
    TieLineOverlap record;
    record.nCombinerSystemID = pFrame->GetCombinerSystemID();
    record.nFrameID = pFrame->GetFrameID();
    pFrame->GetFrameName(record.strName);
    // Compared by ID, which works during the check because the frame carries its old ID again at
    // that time.
    const BOOL bSelf = pFrame->GetFrameID() == GetFrameID();
    const CNX_MatrixManager* pMatrices = pFrame->GetMatrixManager();
    for (int m = 0; pMatrices && m < pMatrices->GetCount(); ++m) {
      const CNX_Matrix* pMatrix = pMatrices->GetMatrix(m);
      for (int p = 0; pMatrix && p < pMatrix->GetComponentCount(); ++p) {
        const CNX_Component* pComponent = pMatrix->GetComponent(p);
        if (!pComponent || pComponent->GetLevel() != nLevel) continue;
        // The changed partition itself, and the rest of its matrix, are
        // not compared with it.
        if (bSelf && m == change.nMatrix && p == change.nPartition) break;
        // The ends of the new input range, then of the new output range.
        const struct {
          // nOwn and nOther are the tie-line counts of this frame and of the compared frame for
          // the same side. Inputs are thus weighed only against inputs, and outputs only against
          // outputs.
          int nFirst, nCount, nOwn, nOther, nNewFirst, nNewLast;
        } sides[] = {{pComponent->GetFirstInput(), pComponent->GetInputCount(), nOwnInputs,
                      pFrame->GetTieLineInputCount(nLevel), change.nFirstInput, change.nLastInput},
                     {pComponent->GetFirstOutput(), pComponent->GetOutputCount(), nOwnOutputs,
                      pFrame->GetTieLineOutputCount(nLevel), change.nFirstOutput, change.nLastOutput}};
        for (const auto& side : sides) {
          // The last number is included: first 32 with a count of 16 ends at 47.
          const int nLast = side.nFirst + side.nCount - 1;
          for (int nValue : {side.nNewFirst, side.nNewLast})
            AddOverlap(nValue, side.nFirst, nLast, side.nOwn, side.nOther, record, withTieLines, withoutTieLines);
        }
      }
    }
  }
  return withTieLines.empty() ? FALSE : TRUE;
}

// Builds one text for either kind of overlap: bContaining chooses between "containing tielines"
// and "NOT containing tielines", so it must match the list that is passed. The ID printed for this
// frame is its current one, which during the check is the ID from before the edit.
CString CNX_TieLineCapableFrame::BuildOverlapMessage(BOOL bContaining, const std::vector<TieLineOverlap>& records,
                                                     const CNX_DeviceList& devices) const {
  CString own;
  const_cast<CNX_TieLineCapableFrame*>(this)->GetFrameName(own);
  CString text;
  text.Format("The offset changes made to frame, %s (ID %d), caused an overlap with the following ",
              static_cast<LPCTSTR>(own), GetFrameID());
  text += records.size() <= 1 ? "frame\r\n" : "frames\r\n";
  if (!bContaining) text += "NOT ";
  text += "containing tielines.\r\n\r\n";
  for (const TieLineOverlap& record : records) {
    CString line;
    line.Format(" - %s (ID %d)", static_cast<LPCTSTR>(record.strName), record.nFrameID);
    text += line;
    // -1 stands for a frame outside any combiner system. If the ID is set but no such system is in
    // the device list, the line simply goes without the bracketed part.
    if (record.nCombinerSystemID != -1) {
      auto* pSystem = dynamic_cast<CNX_AltrivonCombinerSystem*>(
          devices.FindDeviceByTypeAndNumber(kCheckCombinerSystemType, record.nCombinerSystemID));
      if (pSystem) {
        CString name;
        pSystem->GetSystemName(name);
        line.Format(" [ Combiner System, %s (ID %d) ] ", static_cast<LPCTSTR>(name), pSystem->GetSystemID());
        text += line;
      }
    }
    text += "\r\n";
  }
  return text;
}

// Gives the line shown to the user for one connection, or an empty string if the manager does not
// know the ID. Numbers are held from 0 and shown from 1, so output 0 reads "Output 1".
CString CNX_TieLineCapableFrame::DescribeConnection(const CNX_DeviceList& devices,
                                                    const CNX_TieLineConnectionsManager& manager, int nConnectionID) {
  const CNX_TieLineConnectionInfo* p = manager.FindConnectionByID(nConnectionID);
  if (!p) return CString();
  CString output;
  output.Format("Output %d", p->GetOutputNumber() + 1);
  CString input;
  input.Format("Input %d", p->GetInputNumber() + 1);
  CString text;
  text.Format(" - From <%s - %s - %s> to <%s : %s : %s>",
              static_cast<LPCTSTR>(CheckFrameNameOf(devices, p->GetSourceFrameID())),
              static_cast<LPCTSTR>(CheckLevelNameOf(p->GetSourceLevel())), static_cast<LPCTSTR>(output),
              static_cast<LPCTSTR>(CheckFrameNameOf(devices, p->GetDestinationFrameID())),
              static_cast<LPCTSTR>(CheckLevelNameOf(p->GetDestinationLevel())), static_cast<LPCTSTR>(input));
  return text;
}

// Sets ports from state 1 back to 0 when no connection uses them any more; ports in other states
// are left alone. It has to run after the marked connections were removed, or their ports would
// still count as used. It must also run before the manager changes the frame ID, because the
// lookups use the ID the frame holds now; with other IDs in the connections, ports still in use
// would be cleared too.
void CNX_TieLineCapableFrame::ClearFreedPortMarks(const CNX_TieLineConnectionsManager& manager) {
  CNX_MatrixManager* pMatrices = GetMatrixManager();
  const int nFrameID = GetFrameID();
  for (int m = 0; pMatrices && m < pMatrices->GetCount(); ++m) {
    CNX_Matrix* pMatrix = pMatrices->GetMatrix(m);
    for (int p = 0; pMatrix && p < pMatrix->GetComponentCount(); ++p) {
      CNX_Component* pComponent = pMatrix->GetComponent(p);
      if (!pComponent) continue;
      const int nLevel = pComponent->GetLevel();
      for (int i = 0; i < pComponent->GetInputCount(); ++i) {
        if (pComponent->GetInputPortStateAt(i) != 1) continue;
        // The port index counts from the start of the partition, while connections hold frame-wide
        // numbers: index 3 in a partition beginning at 32 is looked up as 35.
        if (manager.FindConnectionByInput(nFrameID, nLevel, pComponent->GetFirstInput() + i) < 0)
          pComponent->SetInputPortStateAt(i, 0);
      }
      for (int i = 0; i < pComponent->GetOutputCount(); ++i) {
        if (pComponent->GetOutputPortStateAt(i) != 1) continue;
        if (manager.FindConnectionByOutput(nFrameID, nLevel, pComponent->GetFirstOutput() + i) < 0)
          pComponent->SetOutputPortStateAt(i, 0);
      }
    }
  }
}

// Adds the shifts stored by the check to the connections' own numbers. Each end is changed only if
// it lies on this frame: with an output shift of 16, a connection from output 5 here to another
// frame becomes output 21 and keeps its input number. The frame must still hold the ID that the
// connections carry, or neither end matches.
void CNX_TieLineCapableFrame::ApplyNumberShifts(CNX_TieLineConnectionsManager& manager) const {
  const int nFrameID = GetFrameID();
  for (int i = 0; i < manager.GetConnectionCount(); ++i) {
    CNX_TieLineConnectionInfo* p = manager.GetConnection(i);
    if (!p->GetRelocated()) continue;
    const int nInputShift = p->GetRelocationValue(0);
    const int nOutputShift = p->GetRelocationValue(1);
    if (p->GetDestinationFrameID() == nFrameID && nInputShift != 0)
      p->SetInputNumber(p->GetInputNumber() + nInputShift);
    if (p->GetSourceFrameID() == nFrameID && nOutputShift != 0)
      p->SetOutputNumber(p->GetOutputNumber() + nOutputShift);
  }
}

// Lists the frames that relocated connections from this frame lead to. Each is entered once, and
// this matters: ShiftDownstreamRemoteInputs handles a frame's connections once per list entry, so
// a double entry could shift the same remote input twice.
void CNX_TieLineCapableFrame::CollectDestinationFrames(const CNX_TieLineConnectionsManager& manager,
                                                       std::vector<int>& frames) const {
  const int nFrameID = GetFrameID();
  for (int i = 0; i < manager.GetConnectionCount(); ++i) {
    const CNX_TieLineConnectionInfo* p = manager.GetConnection(i);
    if (!p->GetRelocated() || p->GetSourceFrameID() != nFrameID) continue;
    if (std::find(frames.begin(), frames.end(), p->GetDestinationFrameID()) == frames.end())
      frames.push_back(p->GetDestinationFrameID());
  }
}

// Connections into other frames carry lists of remote inputs, some of which are inputs of this
// frame. When a partition moves, those numbers have to follow. With old inputs 0-15 and a shift of
// 16, remote input 3 becomes 19, while 40 lies outside the old range and stays.
void CNX_TieLineCapableFrame::ShiftDownstreamRemoteInputs(CNX_TieLineConnectionsManager& manager) const {
  const int nFrameID = GetFrameID();
  std::vector<int> destinations;
  CollectDestinationFrames(manager, destinations);
  for (int nDestination : destinations) {
    std::vector<CNX_TieLineConnectionInfo*> connections;
    manager.CollectFrameConnections(nDestination, connections);
    for (CNX_TieLineConnectionInfo* p : connections) {
      // The slots are filled by CheckTieLinesAfterEdit: 0 is the input shift, 1 the output shift,
      // 2 and 3 the first and last input before the edit, and 4 the level of the moved partition.
      const int nShift = p->GetRelocationValue(0);
      const int nFirst = p->GetRelocationValue(2);
      const int nLast = p->GetRelocationValue(3);
      // Leaves only relocated connections that run from this frame to the destination and arrive
      // on the moved level. A pure output move has an input shift of 0 and changes no remote
      // inputs.
      if (nShift == 0 || !p->GetRelocated() || p->GetDestinationLevel() != p->GetRelocationValue(4) ||
          p->GetDestinationFrameID() != nDestination || p->GetSourceFrameID() != nFrameID)
        continue;
      CNX_TieLineRemoteInputsList& list = p->GetRemoteInputsList();
      for (int e = 0; e < list.GetCount(); ++e) {
        CNX_TieLineRemoteInputs* pEntry = list.GetAt(e);
        // The inputs of other frames did not move.
        if (!pEntry || pEntry->GetFrameID() != nFrameID) continue;
        for (int k = 0; k < pEntry->GetInputCount(); ++k) {
          const int nInput = pEntry->GetInputAt(k);
          // Tested against the range from before the edit, because the lists still hold the old
          // numbers.
          if (nInput >= nFirst && nInput <= nLast) pEntry->SetInputAt(k, nInput + nShift);
        }
      }
    }
  }
}

// Pairs each old tie-line matrix with a current one, then builds the connections under the old
// frame ID and decides for each affected one whether it is removed or renumbered. During that pass
// connections are only marked; the changes follow once the user has agreed, or at once if nothing
// needs removal. Returns -1 when the user refuses, otherwise 0, also when there was nothing to
// check.
int CNX_TieLineCapableFrame::CheckTieLinesAfterEdit(CNX_DeviceList* pDeviceList, int nOldFrameID,
                                                    const CNX_MatrixManager& oldMatrices) {
  if (GetTieLineMode() == 0 || !pDeviceList) return 0;
  CWordArray oldMatrixIndexes;
  CWordArray oldPartitionIndexes;
  CWordArray levels;
  if (CollectTieLineMatrices(oldMatrices, oldMatrixIndexes, oldPartitionIndexes, levels) == 0) return 0;

  // Classify every old tie-line matrix.
  std::vector<CheckEntry> entries;
  // Current matrices already paired with an old one.
  std::vector<int> taken;
  for (INT_PTR i = 0; i < levels.GetSize(); ++i) {
    CheckEntry entry;
    entry.nOldMatrix = oldMatrixIndexes[i];
    entry.nOldPartition = oldPartitionIndexes[i];
    entry.nLevel = levels[i];
    const CNX_Matrix* pOldMatrix = oldMatrices.GetMatrix(entry.nOldMatrix);
    const CNX_Component* pOld = pOldMatrix ? pOldMatrix->GetComponent(entry.nOldPartition) : nullptr;
    if (pOld) {
      entry.nOldFirstInput = pOld->GetFirstInput();
      entry.nOldLastInput = pOld->GetFirstInput() + pOld->GetInputCount() - 1;
    }
    // A removed matrix may get a match here too, but it is not put into taken. If old matrices 0
    // and 1 share a level and 0 was removed, the remaining matrix is thus still free for old
    // matrix 1.
    const BOOL bFound = FindTieLineMatrix(entry.nLevel, taken, entry.nNewMatrix, entry.nNewPartition);
    if (oldMatrices.IsRemovedMatrixIndex(entry.nOldMatrix)) {
      entry.nFlags = kCheckDeleted;
    } else if (bFound && pOld) {
      taken.push_back(entry.nNewMatrix);
      const CNX_Component* pNew = GetMatrixManager()->GetMatrix(entry.nNewMatrix)->GetComponent(entry.nNewPartition);
      entry.nInputShift = pNew->GetFirstInput() - pOld->GetFirstInput();
      entry.nOutputShift = pNew->GetFirstOutput() - pOld->GetFirstOutput();
      if (entry.nInputShift != 0 || entry.nOutputShift != 0) entry.nFlags |= kCheckMoved;
      if (pNew->GetInputCount() != pOld->GetInputCount() || pNew->GetOutputCount() != pOld->GetOutputCount())
        entry.nFlags |= kCheckResized;
    } else {
      entry.nFlags = kCheckNotFound;
    }
    entries.push_back(entry);
  }

  // Kept here because the frame gets its old ID back for the work on the connections, so that
  // GetFrameID in the helpers agrees with the nOldFrameID used to collect them.
  const int nNewFrameID = GetFrameID();
  int nResult = 0;
  StravelNumbering numbering(*pDeviceList);
  SetFrameID(nOldFrameID);
  {
    CNX_TieLineConnectionsManager manager;
    manager.BuildConnections(pDeviceList, TRUE);
    // These pointers are used only while marking, before RemoveMarkedConnections runs.
    std::vector<CNX_TieLineConnectionInfo*> collected;
    manager.CollectFrameConnections(nOldFrameID, collected);

    std::vector<CString> lines;
    int nRemovals = 0;
    BOOL bRenumber = FALSE;
    BOOL bCommit = FALSE;
    CString savedOverlap;
    int nSavedOverlaps = 0;
    // Marks and counts the connection but leaves it in the manager. The description is made now,
    // while the ID can still be found.
    auto remove = [&](CNX_TieLineConnectionInfo* p) {
      p->SetRemovalMark(1);
      ++nRemovals;
      lines.push_back(DescribeConnection(*pDeviceList, manager, p->GetConnectionID()));
    };

    for (const CheckEntry& entry : entries) {
      if (entry.nFlags == 0) continue;
      CString line;
      if (entry.nFlags == kCheckNotFound || entry.nFlags == kCheckDeleted) {
        line.Format(entry.nFlags == kCheckNotFound
                        ? "The changes made to matrix %d of this frame require the removal of the following tielines:"
                        : "The deletion of matrix %d requires the removal of the follow tielines:",
                    entry.nOldMatrix + 1);
        lines.push_back(line);
        lines.push_back(" ");
        for (CNX_TieLineConnectionInfo* p : collected)
          if (p->GetSourceLevel() == entry.nLevel) remove(p);
        continue;
      }
      // Both indexes are valid here: the moved and resized bits are set only after a counterpart
      // was found.
      const CNX_Component* pNew =
          GetMatrixManager()->GetMatrix(entry.nNewMatrix)->GetComponent(entry.nNewPartition);
      const int nFirstIn = pNew->GetFirstInput();
      const int nLastIn = nFirstIn + pNew->GetInputCount() - 1;
      const int nFirstOut = pNew->GetFirstOutput();
      const int nLastOut = nFirstOut + pNew->GetOutputCount() - 1;
      if (entry.nFlags & kCheckResized) {
        BOOL bHeading = FALSE;
        for (CNX_TieLineConnectionInfo* p : collected) {
          BOOL bConcerned = FALSE;
          BOOL bStays = FALSE;
          // A number moved with its partition is judged where it lands.
          if (p->GetSourceFrameID() == nOldFrameID && p->GetSourceLevel() == entry.nLevel) {
            bConcerned = TRUE;
            // If outputs 0-15 became 16-23, the shift is 16: old output 5 lands on 21 and stays,
            // while old output 10 lands on 26, outside the new range, and has to go.
            const int nOutput = p->GetOutputNumber() + entry.nOutputShift;
            bStays = nOutput >= nFirstOut && nOutput <= nLastOut;
          } else if (p->GetDestinationFrameID() == nOldFrameID && p->GetDestinationLevel() == entry.nLevel) {
            bConcerned = TRUE;
            const int nInput = p->GetInputNumber() + entry.nInputShift;
            bStays = nInput >= nFirstIn && nInput <= nLastIn;
          }
          // A connection marked for an earlier entry must not be counted and listed a second time.
          if (!bConcerned || bStays || p->GetRemovalMark()) continue;
          if (!bHeading) {
            lines.push_back("The size changes made to this frame require the removal of following tielines:");
            lines.push_back(" ");
            bHeading = TRUE;
          }
          remove(p);
        }
      }
      // Runs after the size check, so that connections which no longer fit are already marked and
      // are neither listed again nor renumbered.
      if (entry.nFlags & kCheckMoved) {
        TieLineChange change;
        change.nMatrix = entry.nNewMatrix;
        change.nPartition = entry.nNewPartition;
        change.nFirstInput = nFirstIn;
        change.nLastInput = nLastIn;
        change.nFirstOutput = nFirstOut;
        change.nLastOutput = nLastOut;
        change.nLevel = entry.nLevel;
        std::vector<TieLineOverlap> withTieLines;
        std::vector<TieLineOverlap> withoutTieLines;
        // An overlap with a frame that also has tie lines costs the connections of this level;
        // without one they are kept and renumbered.
        if (CheckOffsetOverlaps(*pDeviceList, change, withTieLines, withoutTieLines)) {
          BOOL bHeading = FALSE;
          for (CNX_TieLineConnectionInfo* p : collected) {
            if (p->GetSourceLevel() != entry.nLevel || p->GetRemovalMark()) continue;
            if (!bHeading) {
              lines.push_back(BuildOverlapMessage(TRUE, withTieLines, *pDeviceList));
              lines.push_back(" ");
              lines.push_back("Because of the above overlap, the following tielines require removal:");
              lines.push_back(" ");
              bHeading = TRUE;
            }
            remove(p);
          }
        } else {
          for (CNX_TieLineConnectionInfo* p : collected) {
            if (p->GetSourceLevel() != entry.nLevel || p->GetRemovalMark()) continue;
            // Only notes the move. The numbers themselves stay as they are until
            // ApplyNumberShifts, which is not reached if the user refuses.
            p->SetRelocated(1);
            p->SetRelocationValue(0, entry.nInputShift);
            p->SetRelocationValue(1, entry.nOutputShift);
            p->SetRelocationValue(2, entry.nOldFirstInput);
            p->SetRelocationValue(3, entry.nOldLastInput);
            p->SetRelocationValue(4, entry.nLevel);
            bRenumber = TRUE;
          }
        }
        nSavedOverlaps = static_cast<int>(withoutTieLines.size());
        if (nSavedOverlaps > 0) savedOverlap = BuildOverlapMessage(FALSE, withoutTieLines, *pDeviceList);
      }
    }

    if (nRemovals > 0) {
      // Overlaps without tie lines force no removal; they are added to the question for
      // information.
      if (nSavedOverlaps > 0) {
        lines.push_back(" ");
        lines.push_back(savedOverlap);
      }
      if (GetEditorContext().AskTieLineChange(lines)) {
        // The order counts: removal first, so that freed ports can be recognised, and the ID
        // change last, because the steps before it still work with the old ID.
        manager.RemoveMarkedConnections(nOldFrameID);
        ClearFreedPortMarks(manager);
        manager.PruneFrameRemoteInputs(nOldFrameID);
        if (nOldFrameID != nNewFrameID) manager.ChangeFrameID(nOldFrameID, nNewFrameID);
        bCommit = TRUE;
      } else {
        // Skips the renumbering and CommitConnections below; the port states have not been touched
        // either.
        nResult = -1;
      }
    }
    if (nResult == 0) {
      if (bRenumber) {
        ApplyNumberShifts(manager);
        ShiftDownstreamRemoteInputs(manager);
        bCommit = TRUE;
        // Shown separately only if no question was asked, since the question already contained
        // this text.
        if (nSavedOverlaps > 0 && nRemovals == 0)
          GetEditorContext().ReportMessage(savedOverlap, CNX_EditorContext::kWarning);
      }
      // Without removals the ID has not been changed yet. It comes after the shifts, which find
      // this frame's connections by the old ID.
      if (nOldFrameID != nNewFrameID && nRemovals == 0) {
        manager.ChangeFrameID(nOldFrameID, nNewFrameID);
        manager.CommitConnections();
      } else if (bCommit) {
        // Reached when the ID stayed the same or was already changed together with the removals.
        manager.CommitConnections();
      }
    }
  }
  // Needed on both outcomes: after a refusal, too, the frame leaves with the ID it came with.
  SetFrameID(nNewFrameID);
  // Also called when the check found nothing to change; a refusal or one of the early returns
  // leaves it out.
  if (nResult == 0) GetEditorContext().NoteTieLinesChanged();
  return nResult;
}
