/*
 * Holds a router frame's tie-line data and turns it into the text of its configuration file. The
 * per-level information, the remote-input access data and the ghost frames are created together by
 * InitTieLineData, and are copied and compared along with the role and start-up delay.
 * WriteTieLineFile and WriteThreadTieLineFile settle the path, let WriteTieLineSections append the
 * records and add their own closing lines before the text goes to tielinefile::WriteText.
 * WriteTieLineSections rebuilds the access lists before it writes, because its later sections read
 * them. GetTieLineChecksum walks the records without rebuilding anything.
 */
#include "editor/model/tielines/NX_TieLineCapableFrame.h"

#include <array>
#include <cstdio>
#include <string>

#include "comms/Crc16.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/tielines/NX_FrameOffsetPositionList.h"
#include "editor/model/tielines/NX_TieLineSystemLookup.h"
#include "editor/model/tielines/TieLineFileText.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformation.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformationManager.h"
#include "editor/model/tielines/NX_GhostFramesList.h"
#include "editor/model/tielines/NX_TieLineInList.h"
#include "editor/model/tielines/NX_TieLineOutList.h"
#include "editor/model/tielines/NX_TieLinesRemoteInputsAccessManager.h"
#include "platform/core/LocalPath.h"

CNX_TieLineCapableFrame::CNX_TieLineCapableFrame() { InitTieLineData(); }

// Delegates to the default constructor first, so the three owned objects exist before Copy
// replaces them.
CNX_TieLineCapableFrame::CNX_TieLineCapableFrame(const CNX_TieLineCapableFrame& other) : CNX_TieLineCapableFrame() {
  Copy(other);
}

CNX_TieLineCapableFrame::~CNX_TieLineCapableFrame() = default;

// The other methods dereference the three pointers without a null check, so they must be set here
// before anything else runs. Calling it again drops the current tie-line data.
void CNX_TieLineCapableFrame::InitTieLineData() {
  m_nTieLineMode = 0;
  m_nStartupDelay = -1;
  m_pInformation = std::make_unique<CNX_AltrivonTieLineInformationManager>();
  m_pAccess = std::make_unique<CNX_TieLinesRemoteInputsAccessManager>();
  m_pGhosts = std::make_unique<CNX_GhostFramesList>();
}

CNX_DownloadableDevice& CNX_TieLineCapableFrame::operator=(const CNX_DownloadableDevice& other) {
  // The pointer form of dynamic_cast yields null for another kind of device instead of throwing,
  // so a foreign device leaves this frame unchanged.
  const auto* pFrame = dynamic_cast<const CNX_TieLineCapableFrame*>(&other);
  if (pFrame != nullptr && pFrame->GetDeviceType() == GetDeviceType()) Copy(*pFrame);
  return *this;
}

CNX_TieLineCapableFrame& CNX_TieLineCapableFrame::operator=(const CNX_TieLineCapableFrame& other) {
  if (other.GetDeviceType() == GetDeviceType()) Copy(other);
  return *this;
}

BOOL CNX_TieLineCapableFrame::operator==(const CNX_DownloadableDevice& other) const {
  const auto* pFrame = dynamic_cast<const CNX_TieLineCapableFrame*>(&other);
  return pFrame != nullptr && pFrame->GetDeviceType() == GetDeviceType() && IsEqual(*pFrame);
}

// The owned objects are replaced, not updated in place. Pointers obtained earlier from
// GetTieLineInformationManager, GetRemoteInputsAccessManager or GetGhostFramesList are dangling
// afterwards and must be fetched again.
void CNX_TieLineCapableFrame::Copy(const CNX_TieLineCapableFrame& other) {
  if (this == &other) return;
  CNX_RouterFrame::Copy(other);
  m_nTieLineMode = other.m_nTieLineMode;
  m_nStartupDelay = other.m_nStartupDelay;
  m_pInformation = std::make_unique<CNX_AltrivonTieLineInformationManager>(*other.m_pInformation);
  m_pAccess = std::make_unique<CNX_TieLinesRemoteInputsAccessManager>(*other.m_pAccess);
  m_pGhosts = std::make_unique<CNX_GhostFramesList>(*other.m_pGhosts);
}

BOOL CNX_TieLineCapableFrame::IsEqual(const CNX_TieLineCapableFrame& other) const {
  return CNX_RouterFrame::IsEqual(other) && m_nTieLineMode == other.m_nTieLineMode &&
         m_nStartupDelay == other.m_nStartupDelay && *m_pInformation == *other.m_pInformation &&
         *m_pAccess == *other.m_pAccess && *m_pGhosts == *other.m_pGhosts;
}

BOOL CNX_TieLineCapableFrame::HasTieLines() const { return m_pInformation->HasEntries(); }

void CNX_TieLineCapableFrame::AddTieLineInformation(CNX_AltrivonTieLineInformation* pInfo) {
  m_pInformation->Add(pInfo);
}

void CNX_TieLineCapableFrame::ClearTieLineInformation() { m_pInformation->RemoveAll(); }

// Takes ownership and destroys the previous manager, so the pointer must come from new and must
// not be the one already held. Null is ignored, which keeps m_pInformation non-null.
void CNX_TieLineCapableFrame::SetTieLineInformationManager(CNX_AltrivonTieLineInformationManager* pManager) {
  if (pManager != nullptr) m_pInformation.reset(pManager);
}

int CNX_TieLineCapableFrame::GetTieLineInputCount(int nLevel) const {
  const CNX_AltrivonTieLineInformation* pInfo = m_pInformation->FindByLevel(nLevel);
  return pInfo != nullptr ? pInfo->GetInputCount() : 0;
}

int CNX_TieLineCapableFrame::GetTieLineOutputCount(int nLevel) const {
  const CNX_AltrivonTieLineInformation* pInfo = m_pInformation->FindByLevel(nLevel);
  return pInfo != nullptr ? pInfo->GetOutputCount() : 0;
}

// Null when the level has no information, so callers must check before using the list.
CNX_TieLineOutList* CNX_TieLineCapableFrame::GetTieLineOutList(int nLevel) const {
  const CNX_AltrivonTieLineInformation* pInfo = m_pInformation->FindByLevel(nLevel);
  return pInfo != nullptr ? pInfo->GetOutList() : nullptr;
}

void CNX_TieLineCapableFrame::ClearRemoteInputsLists() { m_pAccess->RemoveAllRemoteInputsLists(); }

// Must count exactly what the ghost branch of WriteTieLineSections writes, because the number
// stands in the "TO" header ahead of the entries. With one ghost frame represented by frame 18 and
// outputs to 18, 18 and 20, the first loop counts 2 and the second 1, giving 3.
int CNX_TieLineCapableFrame::CountOutputEntries(const CNX_TieLineOutList& outputs) const {
  if (m_pGhosts->GetCount() == 0) return 0;
  int nEntries = 0;
  for (int g = 0; g < m_pGhosts->GetCount(); ++g) {
    const CNX_GhostFrames* pGhost = m_pGhosts->GetAt(g);
    for (int i = 0; i < outputs.GetCount(); ++i) {
      if (pGhost->IsRepresentative(outputs.GetAt(i)->GetDestinationFrameID())) ++nEntries;
    }
  }
  for (int i = 0; i < outputs.GetCount(); ++i) {
    if (m_pGhosts->FindGhostOf(outputs.GetAt(i)->GetDestinationFrameID()) < 0) ++nEntries;
  }
  return nEntries;
}

// A missing manager counts as holding nothing, and empty matrix slots are skipped. The detected
// matrices are searched only when bDetected is set and no configured matrix matched.
BOOL CNX_TieLineCapableFrame::HasMatrixType(int nMatrixType, BOOL bDetected) const {
  auto holds = [nMatrixType](const CNX_MatrixManager* pManager) {
    for (int i = 0; pManager != nullptr && i < pManager->GetCount(); ++i) {
      const CNX_Matrix* pMatrix = pManager->GetMatrix(i);
      if (pMatrix != nullptr && pMatrix->GetMatrixType() == nMatrixType) return TRUE;
    }
    return FALSE;
  };
  return holds(GetConfiguredMatrixManager()) || (bDetected && holds(GetDetectedMatrixManager()));
}

// The result depends on the order of the feeds as well as on the values, so reordering them
// changes the checksum of unchanged data. The role and the ghost frames are not fed, so a change
// to those alone leaves it the same.
WORD CNX_TieLineCapableFrame::GetTieLineChecksum() const {
  CCrc16 crc;
  // The cast keeps the bit pattern of negative values: -1 is fed as 0xFFFFFFFF.
  auto feed = [&crc](int n) { crc.UpdateDword(static_cast<std::uint32_t>(n)); };
  for (POSITION pos = m_pInformation->GetHeadPosition(); pos != nullptr;) {
    const CNX_AltrivonTieLineInformation* pInfo = m_pInformation->GetNext(pos);
    const CNX_TieLineInList* pInputs = pInfo->GetInList();
    for (int i = 0; i < pInputs->GetCount(); ++i) {
      const CNX_TieLineIN* p = pInputs->GetAt(i);
      feed(p->GetInputNumber());
      feed(p->GetSourceLevel());
      feed(p->GetThreadTimeout());
      feed(p->GetSourceFrameID());
      feed(p->GetSignalType());
    }
    const CNX_TieLineOutList* pOutputs = pInfo->GetOutList();
    for (int i = 0; i < pOutputs->GetCount(); ++i) {
      const CNX_TieLineOUT* p = pOutputs->GetAt(i);
      feed(p->GetDestinationFrameID());
      feed(p->GetDestinationLevel());
      feed(p->GetOutputNumber());
      feed(p->GetSignalType());
    }
  }
  for (int l = 0; l < m_pAccess->GetRemoteInputsListCount(); ++l) {
    const CNX_TieLineRemoteInputsList* pList = m_pAccess->GetRemoteInputsList(l);
    for (int e = 0; e < pList->GetCount(); ++e) {
      const CNX_TieLineRemoteInputs* pEntry = pList->GetAt(e);
      feed(pEntry->GetFrameID());
      feed(pEntry->GetLevel());
      for (int k = 0; k < pEntry->GetInputCount(); ++k) feed(pEntry->GetInputAt(k));
    }
  }
  // Fed even when no delay is set, so "none" (-1) and a delay of 0 enter the CRC as different
  // values.
  feed(m_nStartupDelay);
  return static_cast<WORD>(crc.GetValue());
}

// ------------------------------------------------------------ tie-line file

namespace {

using tielinefile::AppendLine;

std::string Num(int n) { return std::to_string(n); }

// Guards the index into the 16-element run arrays, so kLevels must not exceed 16.
BOOL IsFileLevel(int nLevel) { return nLevel >= 0 && nLevel < CNX_TieLinesRemoteInputsAccessManager::kLevels; }

// The "FI"/"FO" part: the count line, then per level 0-15 with runs its
// section and two empty lines.
void AppendFrameIndex(std::string& out, const char* pszTag, int nCount,
                      const std::array<CNX_FrameOffsetPositionList, 16>& runs) {
  AppendLine(out, std::string(pszTag) + "X:" + Num(nCount));
  // Sections are numbered consecutively, independent of the level. Two runs on level 0 and one on
  // level 3 give the headers "FI0:2,0" and "FI1:1,3".
  int k = 0;
  for (int nLevel = 0; nLevel < 16; ++nLevel) {
    const CNX_FrameOffsetPositionList& list = runs[static_cast<std::size_t>(nLevel)];
    if (list.GetCount() == 0) continue;
    AppendLine(out, pszTag + Num(k++) + ":" + Num(list.GetCount()) + "," + Num(nLevel));
    for (int m = 0; m < list.GetCount(); ++m) {
      const CNX_FrameOffsetPosition* p = list.GetAt(m);
      AppendLine(out, Num(m) + ":" + Num(p->GetFrameID()) + "," + Num(p->GetLevel()) + "," + Num(p->GetFirstIndex()));
    }
    AppendLine(out, "");
    AppendLine(out, "");
  }
}

// nFirst is the number of the run's first entry within its level's "TI" or "TO" section. Levels
// outside the file's range are dropped without notice.
void AddRun(std::array<CNX_FrameOffsetPositionList, 16>& runs, int nFrameID, int nLevel, int nFirst) {
  if (IsFileLevel(nLevel)) runs[static_cast<std::size_t>(nLevel)].Add(new CNX_FrameOffsetPosition(nFrameID, nLevel, nFirst));
}

}  // namespace

int CNX_TieLineCapableFrame::GetTieLineRoleValue() const {
  if (m_nTieLineMode == 2) return 1;
  if (m_nTieLineMode == 3) return 0;
  return -1;
}

void CNX_TieLineCapableFrame::GetTieLineFilePath(CString& strPath, BOOL bFetched) const {
  GetTieLineFilePathForID(GetFrameID(), bFetched, strPath);
}

// For the database "/data/STUDIO_MAIN_ROUTER.db" and frame 26, the name loses its extension, is
// cut to "STUDIO_MAIN_ROUT" and gives "/data/STUDIO_MAIN_ROUT.T1A", or ".P1A" when fetched.
void CNX_TieLineCapableFrame::GetTieLineFilePathForID(int nFrameID, BOOL bFetched, CString& strPath) {
  strPath.Empty();
  const std::string database = GetEditorContext().GetDatabasePath().GetString();
  if (database.empty()) return;
  // Without a slash the folder stays empty and the result is a bare file name.
  const std::size_t slash = database.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : database.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? database : database.substr(slash + 1);
  // The dot is searched in the name alone, so a dot in a folder name cannot cut the path. Only the
  // last extension goes: "a.b.db" becomes "a.b". This comes before the cut to 16, so the extension
  // does not use up any of those characters.
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.resize(dot);
  if (name.size() > 16) name.resize(16);
  // Large enough for the letter, eight hexadecimal digits and the terminator. A negative ID is
  // printed as its unsigned pattern, -1 as "FFFFFFFF".
  char ext[16];
  std::snprintf(ext, sizeof(ext), "%s%X", bFetched ? "P" : "T", static_cast<unsigned>(nFrameID));
  // The thread file of a Windows copy may be spelt "DEMO.T1A": one file whatever its case.
  strPath = MatchFileCase((folder + name + "." + ext).c_str());
}

void CNX_TieLineCapableFrame::WriteTieLineSections(std::string& out) {
  if (!m_pInformation->HasEntries()) return;
  // The "L" and "I" sections below read what this call builds, so it must run before them and
  // after the last change to the information.
  m_pAccess->BuildAccessLists(*m_pInformation);
  // Filled while the "TI" and "TO" entries are written, and written out only at the end as the
  // "FI" and "FO" index.
  std::array<CNX_FrameOffsetPositionList, 16> inRuns;
  std::array<CNX_FrameOffsetPositionList, 16> outRuns;

  // Inputs.
  const int nInputLevels = m_pInformation->CountLevelsWithInputs();
  AppendLine(out, "TIX:" + Num(nInputLevels));
  int k = 0;
  for (POSITION pos = m_pInformation->GetHeadPosition(); pos != nullptr;) {
    const CNX_AltrivonTieLineInformation* pInfo = m_pInformation->GetNext(pos);
    const CNX_TieLineInList* pInputs = pInfo->GetInList();
    // A level without inputs is skipped before k advances, so section numbers have no gaps.
    if (pInputs->GetCount() == 0) continue;
    const int nLevel = pInfo->GetLevel();
    AppendLine(out, "TI" + Num(k++) + ":" + Num(pInputs->GetCount()) + "," + Num(nLevel));
    // A run starts wherever the source frame differs from the previous record's. Sources 5, 5, 7,
    // 5 give runs starting at entries 0, 2 and 3, so a frame whose records are not adjacent gets
    // several runs.
    int nPrevious = -1;
    for (int j = 0; j < pInputs->GetCount(); ++j) {
      const CNX_TieLineIN* p = pInputs->GetAt(j);
      if (p->GetSourceFrameID() != nPrevious) {
        AddRun(inRuns, p->GetSourceFrameID(), nLevel, j);
        nPrevious = p->GetSourceFrameID();
      }
      AppendLine(out, Num(j) + ":" + Num(p->GetSourceFrameID()) + "," + Num(p->GetSourceLevel()) + "," +
                          Num(p->GetInputNumber()) + "," + Num(p->GetSignalType()) + "," + Num(p->GetThreadTimeout()));
    }
    AppendLine(out, "");
    AppendLine(out, "");
  }
  // The extra pair of empty lines closes the group only if a section was written; after "TIX:0"
  // the "TOX" line follows directly.
  if (k > 0) {
    AppendLine(out, "");
    AppendLine(out, "");
  }

  // Outputs; those to the representatives of a ghost frame go under the
  // ghost frame's ID first.
  const int nOutputLevels = m_pInformation->CountLevelsWithOutputs();
  AppendLine(out, "TOX:" + Num(nOutputLevels));
  k = 0;
  for (POSITION pos = m_pInformation->GetHeadPosition(); pos != nullptr;) {
    const CNX_AltrivonTieLineInformation* pInfo = m_pInformation->GetNext(pos);
    const CNX_TieLineOutList* pOutputs = pInfo->GetOutList();
    if (pOutputs->GetCount() == 0) continue;
    const int nLevel = pInfo->GetLevel();
    // The frame ID is passed separately because an output to a representative is written under the
    // ghost frame's ID, while its other fields still come from the record.
    auto entry = [&out](int e, int nFrameID, const CNX_TieLineOUT* p) {
      AppendLine(out, Num(e) + ":" + Num(nFrameID) + "," + Num(p->GetDestinationLevel()) + "," +
                          Num(p->GetOutputNumber()) + "," + Num(p->GetSignalType()));
    };
    // Without ghost frames the entry number equals the record's position, and CountOutputEntries
    // would return 0, so the list's own count goes into the header.
    if (m_pGhosts->GetCount() == 0) {
      AppendLine(out, "TO" + Num(k++) + ":" + Num(pOutputs->GetCount()) + "," + Num(nLevel));
      int nPrevious = -1;
      for (int j = 0; j < pOutputs->GetCount(); ++j) {
        const CNX_TieLineOUT* p = pOutputs->GetAt(j);
        if (p->GetDestinationFrameID() != nPrevious) {
          AddRun(outRuns, p->GetDestinationFrameID(), nLevel, j);
          nPrevious = p->GetDestinationFrameID();
        }
        entry(j, p->GetDestinationFrameID(), p);
      }
    } else {
      AppendLine(out, "TO" + Num(k++) + ":" + Num(CountOutputEntries(*pOutputs)) + "," + Num(nLevel));
      // Runs on through both passes below, so entry numbers and run starts refer to the written
      // order. With ghost frame 90 represented by 18 and outputs to 20, 18, 18, the entries are 0
      // and 1 for frame 90 and 2 for frame 20, and the runs start at 0 and 2.
      int e = 0;
      for (int g = 0; g < m_pGhosts->GetCount(); ++g) {
        const CNX_GhostFrames* pGhost = m_pGhosts->GetAt(g);
        // Recorded before the outputs are scanned, while e is still the number the ghost frame's
        // first entry will get.
        AddRun(outRuns, pGhost->GetGhostID(), nLevel, e);
        for (int j = 0; j < pOutputs->GetCount(); ++j) {
          const CNX_TieLineOUT* p = pOutputs->GetAt(j);
          if (pGhost->IsRepresentative(p->GetDestinationFrameID())) entry(e++, pGhost->GetGhostID(), p);
        }
      }
      int nPrevious = -1;
      for (int j = 0; j < pOutputs->GetCount(); ++j) {
        const CNX_TieLineOUT* p = pOutputs->GetAt(j);
        // These were written in the first pass. nPrevious is left alone, because the outputs
        // around a skipped one become neighbours in the file: destinations 20, 18, 20 with 18
        // represented by a ghost frame form one run for 20.
        if (m_pGhosts->FindGhostOf(p->GetDestinationFrameID()) >= 0) continue;
        if (p->GetDestinationFrameID() != nPrevious) {
          AddRun(outRuns, p->GetDestinationFrameID(), nLevel, e);
          nPrevious = p->GetDestinationFrameID();
        }
        entry(e++, p->GetDestinationFrameID(), p);
      }
    }
    AppendLine(out, "");
    AppendLine(out, "");
  }
  if (k > 0) {
    AppendLine(out, "");
    AppendLine(out, "");
  }

  // Access lists: each reference as its record's position in its level.
  AppendLine(out, "LX:" + Num(m_pAccess->GetAccessListCount()));
  for (int i = 0; i < m_pAccess->GetAccessListCount(); ++i) {
    const CNX_TieLineAccessList* pList = m_pAccess->GetAccessList(i);
    // A list with ID 3 and positions 0 and 4 becomes "L3:2,0,4". An empty list keeps the comma
    // after its count: "L3:0,".
    std::string line = 'L' + Num(pList->GetID()) + ":" + Num(pList->GetCount()) + ",";
    for (int r = 0; r < pList->GetCount(); ++r) {
      if (r > 0) line += ',';
      line += Num(pList->GetAt(r)->GetPosition());
    }
    AppendLine(out, line);
  }
  AppendLine(out, "");
  AppendLine(out, "");

  // Remote inputs of levels 0-15.
  int nPropertyLevels = 0;
  // Counted in a pass of its own because the "IX" line precedes the sections it announces.
  for (int nLevel = 0; nLevel < 16; ++nLevel) nPropertyLevels += m_pAccess->GetPropertyCount(nLevel) > 0 ? 1 : 0;
  AppendLine(out, "IX:" + Num(nPropertyLevels));
  k = 0;
  for (int nLevel = 0; nLevel < 16; ++nLevel) {
    const int nCount = m_pAccess->GetPropertyCount(nLevel);
    if (nCount <= 0) continue;
    // Unlike the "TI" and "TO" headers, this one has a space after the comma: three inputs on
    // level 2 in the first section give "I0:3, 2".
    AppendLine(out, 'I' + Num(k++) + ":" + Num(nCount) + ", " + Num(nLevel));
    for (int j = 0; j < nCount; ++j) {
      const CNX_RemoteInputProperty* p = m_pAccess->GetProperty(nLevel, j);
      AppendLine(out, Num(j) + ":" + Num(p->GetInputNumber()) + "," + Num(p->GetAccessListID()));
    }
  }
  AppendLine(out, "");
  AppendLine(out, "");

  // Must come after both record loops, since the runs are complete only then.
  AppendFrameIndex(out, "FI", nInputLevels, inRuns);
  AppendFrameIndex(out, "FO", nOutputLevels, outRuns);
}

// strPath is input and output: without bOwnName its file name is read before the full path
// replaces it. With no database open there is no folder to use and the path becomes empty.
BOOL CNX_TieLineCapableFrame::WriteTieLineFile(CString& strPath, BOOL bOwnName, const CNX_TieLineSystemLookup* pSystems) {
  CString strOwn;
  GetTieLineFilePath(strOwn, FALSE);
  if (!bOwnName && !strOwn.IsEmpty()) {
    // ReverseFind gives -1 when there is no slash, so Left(0) leaves an empty folder and the name
    // stands alone.
    const int nSlash = strOwn.ReverseFind('/');
    const CString strName = strPath;
    strOwn = strOwn.Left(nSlash + 1) + strName;
    if (strOwn.GetLength() > 260) strOwn.Empty();
  }
  // Assigned before any text is built, so the caller learns the path even when writing fails.
  strPath = strOwn;

  std::string text;
  tielinefile::AppendHeader(text);
  WriteTieLineSections(text);
  AppendLine(text, "");
  const int nSystemID = GetCombinerSystemID();
  CNX_TieLineFileSystem system;
  // The lookup runs only for a frame that belongs to a system and when pSystems is given.
  // Otherwise a null system is passed on, and the unfilled structure is never used.
  const BOOL bFound = nSystemID != -1 && pSystems != nullptr && pSystems->FindCombinerSystem(nSystemID, system);
  tielinefile::AppendSystemLines(text, nSystemID, GetTieLineRoleValue(), bFound ? &system : nullptr, TRUE);
  const CNX_EditorContext& ctx = GetEditorContext();
  // Four boot timings shared through the editor context, then this frame's own start-up delay,
  // which is written as -1 when none is set.
  AppendLine(text, "D:" + Num(ctx.GetBootTiming(0)) + "," + Num(ctx.GetBootTiming(1)) + "," + Num(ctx.GetBootTiming(2)) +
                       "," + Num(ctx.GetBootTiming(3)) + "," + Num(m_nStartupDelay));
  AppendLine(text, "");
  AppendLine(text, "");
  AppendLine(text, tielinefile::kEndLine);
  return tielinefile::WriteText(strPath, text);
}

// Differs from WriteTieLineFile in that the caller supplies the system instead of a lookup, the
// path is always the frame's own, and no "D:" line is written.
BOOL CNX_TieLineCapableFrame::WriteThreadTieLineFile(CString& strPath, const CNX_TieLineFileSystem* pSystem) {
  GetTieLineFilePath(strPath, FALSE);
  std::string text;
  tielinefile::AppendHeader(text);
  WriteTieLineSections(text);
  AppendLine(text, "");
  tielinefile::AppendSystemLines(text, GetCombinerSystemID(), GetTieLineRoleValue(), pSystem, FALSE);
  AppendLine(text, tielinefile::kEndLine);
  return tielinefile::WriteText(strPath, text);
}

// Does not look at the tie-line data, so the caller decides that the frame has none. The path is
// the same "T" file the other writers use.
BOOL CNX_TieLineCapableFrame::WriteEmptyTieLineFile(CString& strPath) {
  GetTieLineFilePath(strPath, FALSE);
  std::string text;
  AppendLine(text, "NO TIE LINE");
  AppendLine(text, "");
  AppendLine(text, tielinefile::kEndLine);
  return tielinefile::WriteText(strPath, text);
}
