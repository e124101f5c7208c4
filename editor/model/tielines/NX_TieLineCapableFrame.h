// CNX_TieLineCapableFrame: the router frame that carries tie lines, the
// base of the Altrivon (0x26), Morvessa (0x41) and Stravel (0x4B) frames. It
// owns the frame's tie-line data: per level the input and output records,
// the remote-inputs lists of the incoming tie lines, the ghost frames, the
// tie-line role (0 "Regular", 1 "Regular Thread", 2 "Primary", 3
// "Combiner") and the start-up delay (-1 none). It has no record of its
// own: each family stores the tie-line data in its own device record.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/model/frames/NX_RouterFrame.h"

class CNX_AltrivonTieLineInformation;
class CNX_DeviceList;
class CNX_MatrixManager;
class CNX_TieLineConnectionsManager;
class CWordArray;
class CNX_AltrivonTieLineInformationManager;
class CNX_GhostFramesList;
class CNX_TieLineOutList;
class CNX_TieLinesRemoteInputsAccessManager;
class CNX_TieLineSystemLookup;
struct CNX_TieLineFileSystem;

class CNX_TieLineCapableFrame : public CNX_RouterFrame {
 public:
  CNX_TieLineCapableFrame();
  CNX_TieLineCapableFrame(const CNX_TieLineCapableFrame& other);
  ~CNX_TieLineCapableFrame() override;

  // Copies another tie-line capable frame of the same type code; from any
  // other device nothing changes.
  CNX_DownloadableDevice& operator=(const CNX_DownloadableDevice& other) override;
  CNX_TieLineCapableFrame& operator=(const CNX_TieLineCapableFrame& other);
  // The same type code and IsEqual.
  BOOL operator==(const CNX_DownloadableDevice& other) const override;
  BOOL operator!=(const CNX_DownloadableDevice& other) const override { return !operator==(other); }

  // The combiner system the frame belongs to, -1 when none.
  virtual int GetCombinerSystemID() const = 0;
  // Non-zero when the frame carries threads; the families whose frames
  // report it give theirs.
  virtual int GetThreadSwitch() const { return 0; }

  // The router-frame part, role and start-up delay, then deep copies of the
  // tie-line information, remote-input access and ghost frames.
  void Copy(const CNX_TieLineCapableFrame& other);
  BOOL IsEqual(const CNX_TieLineCapableFrame& other) const;
  // Role 0, start-up delay -1, empty tie-line data.
  void InitTieLineData();

  BOOL HasTieLines() const;
  int GetTieLineMode() const { return m_nTieLineMode; }
  int SetTieLineMode(int nMode) { return m_nTieLineMode = nMode; }
  int GetStartupDelay() const { return m_nStartupDelay; }
  void SetStartupDelay(int nSeconds) { m_nStartupDelay = nSeconds; }
  CNX_AltrivonTieLineInformationManager* GetTieLineInformationManager() const { return m_pInformation.get(); }
  // Takes the information of one level over.
  void AddTieLineInformation(CNX_AltrivonTieLineInformation* pInfo);
  void ClearTieLineInformation();
  // The records of the level's information, 0 when the level has none.
  int GetTieLineInputCount(int nLevel) const;
  int GetTieLineOutputCount(int nLevel) const;
  CNX_TieLineOutList* GetTieLineOutList(int nLevel) const;
  CNX_TieLinesRemoteInputsAccessManager* GetRemoteInputsAccessManager() const { return m_pAccess.get(); }
  void ClearRemoteInputsLists();
  CNX_GhostFramesList* GetGhostFramesList() const { return m_pGhosts.get(); }
  // The entries of the output list's "TO" section when the frame has ghost
  // frames: per ghost frame the outputs to its representatives, plus the
  // outputs to frames of no ghost frame; 0 without ghost frames.
  int CountOutputEntries(const CNX_TieLineOutList& outputs) const;
  // A configured matrix of the type, or with the flag a detected one.
  BOOL HasMatrixType(int nMatrixType, BOOL bDetected) const;
  // CRC-16/ARC over the input and output records of every level, the
  // remote inputs and the start-up delay, each value as 32 bits, high byte
  // first.
  WORD GetTieLineChecksum() const;

  // ---- the tie-line configuration file (format "V1.3")
  // The 1 for role 2 "Primary", 0 for role 3 "Combiner", -1 otherwise.
  int GetTieLineRoleValue() const;
  // The frame's file beside the database: the database file name cut to 16
  // characters with the extension "T" (generated) or, with bFetched, "P"
  // (fetched from the frame) and the frame ID in upper-case hexadecimal.
  // Empty when no database is open.
  void GetTieLineFilePath(CString& strPath, BOOL bFetched) const;
  // The same name for any frame ID, for callers that hold only the number.
  static void GetTieLineFilePathForID(int nFrameID, BOOL bFetched, CString& strPath);
  // The full file. With bOwnName the file is the frame's "T" file; without
  // it strPath holds a file name, written in the folder of the "T" file.
  // strPath receives the path written. The combiner system's lines come
  // from pSystems (none found without it). FALSE when the file could not
  // be written (the path is still given).
  BOOL WriteTieLineFile(CString& strPath, BOOL bOwnName, const CNX_TieLineSystemLookup* pSystems);
  // The short form the connections manager writes for thread frames and
  // combiner-system members: header, sections, the "G:" line with pSystem's
  // lines (none: -1 values) and the end line, in the frame's "T" file.
  BOOL WriteThreadTieLineFile(CString& strPath, const CNX_TieLineFileSystem* pSystem);
  // "NO TIE LINE", an empty line and the end line in the frame's "T" file.
  BOOL WriteEmptyTieLineFile(CString& strPath);
  // The tie-line sections of the file (nothing for a frame without tie
  // lines); rebuilds the frame's access lists first.
  void WriteTieLineSections(std::string& out);

  // ---- the tie-line check after an edit of the frame
  // These are defined beside the connections manager they work through
  // (editor/model/tielineconnections, library editor_tieline_connections):
  // a caller links that library.
  //
  // A frame family's edit operation, once the user confirmed the frame's
  // edit sheet (the frame holds the edited matrices and its new frame ID):
  //   std::unique_ptr<CNX_MatrixManager> before = ...;  // copy taken before the edit
  //   if (frame.CheckTieLinesAfterEdit(&deviceList, nOldFrameID, *before) != 0)
  //     ...restore the frame (matrices and frame ID) from its copy...
  // Tie lines that no longer fit are listed in the "Tieline Change" warning
  // (asked through the editor context); moved ones are renumbered; a frame
  // ID change is carried into every connection. 0 when the edit may stand,
  // -1 when the user refused the removal (nothing was changed then).

  // A partition of an old matrix on one of the frame's tie-line levels.
  struct TieLineOverlap {
    int nCombinerSystemID = -1;
    int nFrameID = -1;
    CString strName;
  };
  // One changed partition: where it is now in the edited frame (matrix and
  // partition index), its new input and output ranges and its level.
  struct TieLineChange {
    int nPartition = -1;
    int nMatrix = -1;
    int nFirstInput = 0;
    int nLastInput = -1;
    int nFirstOutput = 0;
    int nLastOutput = -1;
    int nLevel = -1;
  };

  int CheckTieLinesAfterEdit(CNX_DeviceList* pDeviceList, int nOldFrameID, const CNX_MatrixManager& oldMatrices);
  // For each matrix of the manager, its first partition on a level of the
  // frame's tie-line information: matrix index, partition index and level
  // appended; the number appended.
  int CollectTieLineMatrices(const CNX_MatrixManager& matrices, CWordArray& matrixIndexes,
                             CWordArray& partitionIndexes, CWordArray& levels) const;
  // The first configured matrix not among the taken ones with a partition
  // on the level; FALSE with -1 and -1 when none.
  BOOL FindTieLineMatrix(int nLevel, const std::vector<int>& taken, int& nMatrix, int& nPartition) const;
  // Partitions on the change's level of every tie-line capable frame that
  // the ends of the new ranges fall into; TRUE when one of them belongs to
  // a frame that has tie lines on the level too.
  BOOL CheckOffsetOverlaps(const CNX_DeviceList& devices, const TieLineChange& change,
                           std::vector<TieLineOverlap>& withTieLines,
                           std::vector<TieLineOverlap>& withoutTieLines) const;
  // The record goes to the list with tie lines (both counts above 0) or
  // the other, once per frame, when first <= value <= last.
  static void AddOverlap(int nValue, int nFirst, int nLast, int nOwnCount, int nOtherCount,
                         const TieLineOverlap& record, std::vector<TieLineOverlap>& withTieLines,
                         std::vector<TieLineOverlap>& withoutTieLines);
  // The overlap text; with bContaining 0 it says "NOT containing".
  CString BuildOverlapMessage(BOOL bContaining, const std::vector<TieLineOverlap>& records,
                              const CNX_DeviceList& devices) const;
  // " - From <frame - level - Output n> to <frame : level : Input n>".
  static CString DescribeConnection(const CNX_DeviceList& devices, const CNX_TieLineConnectionsManager& manager,
                                    int nConnectionID);
  // Ports marked as carrying a tie line that no connection uses any more
  // become free.
  void ClearFreedPortMarks(const CNX_TieLineConnectionsManager& manager);
  // Adds the shifts to the input (output) numbers of this frame's relocated
  // connections.
  void ApplyNumberShifts(CNX_TieLineConnectionsManager& manager) const;
  // The destination frames of the relocated connections leaving this
  // frame, once each, in connection order.
  void CollectDestinationFrames(const CNX_TieLineConnectionsManager& manager, std::vector<int>& frames) const;
  // Shifts this frame's moved inputs in the remote-inputs lists of the
  // relocated connections that leave it.
  void ShiftDownstreamRemoteInputs(CNX_TieLineConnectionsManager& manager) const;

 protected:
  // For the families' records: the tie-line data in their own order.
  void SetTieLineInformationManager(CNX_AltrivonTieLineInformationManager* pManager);

 private:
  std::unique_ptr<CNX_AltrivonTieLineInformationManager> m_pInformation;
  std::unique_ptr<CNX_TieLinesRemoteInputsAccessManager> m_pAccess;
  int m_nTieLineMode = 0;
  std::unique_ptr<CNX_GhostFramesList> m_pGhosts;
  int m_nStartupDelay = -1;
};
