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

#include "editor/model/frames/NX_RouterFrame.h"

class CNX_AltrivonTieLineInformation;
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
