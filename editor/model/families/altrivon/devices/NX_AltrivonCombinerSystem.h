// CNX_AltrivonCombinerSystem: a combiner system, the device (type 0x37)
// that joins Altrivon frames into one larger matrix on one level: primary
// frames take the sources in rows of 128, combiner frames drive the
// destinations over tie lines. It keeps the layout, the frame IDs of its
// members, a name and the error members a system poll found.
//
// Device-list record: the device record first, then version 7 (reads 1-7),
// every value a 16-bit word read back unsigned (a system ID or starting
// frame ID of -1 comes back as 65535):
//   7 | system ID, "MinCost", "CombLevel", "CombNumSources", "CombNumDests",
//   "CombFrameType", "CombSignalType", "CombHasDualOutput",
//   "CombHasOutputMon", "CombNumPrimRows", "CombNumPrimCols",
//   "CombNumPrimFrames", "CombNumCombFrames", "CombStartingSourceOffset",
//   "CombStartingFrameID" | (2) the primary and combiner frame IDs |
//   (3) "CombFirstSource", "CombFirstDest" | (4) "CombStartingDestOffset" |
//   (5) i32 name length + the name's bytes | (6) "CombInputSignalType" (51
//   reads back as 0) | (7) "CombHasGoldComb"
// Frame counts above 100 refuse the record; a name longer than 20 is cut.
// Error members, error status and the firmware flag are not stored.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "editor/model/devices/NX_DownloadableDevice.h"

class CArchive;
class CNX_AltrivonFrame;
class CNX_AltrivonTieLineInformation;
class CNX_AltrivonManager;
class CNX_CombinerDeviceLookup;
class CNX_FrameIDSource;
class CNX_TieLineSysErrorMember;

class CNX_AltrivonCombinerSystem : public CNX_DownloadableDevice {
  DECLARE_SERIAL(CNX_AltrivonCombinerSystem)
 public:
  static constexpr int kTypeCode = 0x37;
  static constexpr WORD kVersion = 7;
  static constexpr int kMaxFrames = 100;
  static constexpr int kMaxName = 20;
  static constexpr int kMaxSysErrors = 100;

  CNX_AltrivonCombinerSystem();
  CNX_AltrivonCombinerSystem(const CNX_AltrivonCombinerSystem& other);
  ~CNX_AltrivonCombinerSystem() override;

  // Through the device base: another combiner system as below; any other
  // device changes nothing and compares unequal.
  CNX_DownloadableDevice& operator=(const CNX_DownloadableDevice& other) override;
  BOOL operator==(const CNX_DownloadableDevice& other) const override;
  BOOL operator!=(const CNX_DownloadableDevice& other) const override { return !operator==(other); }
  // Copies every setting through the setters (the input signal type from
  // the other's effective type), the used frame IDs, the name and the error
  // members.
  virtual CNX_AltrivonCombinerSystem& operator=(const CNX_AltrivonCombinerSystem& other);
  // The device record, then every setting in order, this system's input
  // signal type against the other's effective type, the used frame IDs, the
  // names and "CombHasGoldComb". Error members are not compared.
  virtual BOOL operator==(const CNX_AltrivonCombinerSystem& other) const;
  virtual BOOL operator!=(const CNX_AltrivonCombinerSystem& other) const { return !operator==(other); }
  // Member-wise copy of every field as stored (error members included).
  CNX_AltrivonCombinerSystem& Copy(const CNX_AltrivonCombinerSystem& other);
  // operator== without the name and "CombHasGoldComb".
  BOOL IsSameLayout(const CNX_AltrivonCombinerSystem& other) const;

  void SerializeDevice(CArchive& ar) override;
  BOOL IsDownloadable() const override { return TRUE; }
  int Download(CNX_DownloadableDeviceInterface* pInterface) override;
  int GetDownloadStepCount() const override { return 1; }
  DeviceInfo& GetDeviceInfo(DeviceInfo& info) const override;

  // ---- settings
  int GetSystemID() const { return m_nSystemID; }
  void SetSystemID(int n) { m_nSystemID = n; }
  int GetMinCost() const { return m_nMinCost; }
  void SetMinCost(int n) { m_nMinCost = n; }
  int GetCombLevel() const { return m_nLevel; }
  void SetCombLevel(int n) { m_nLevel = n; }
  int GetCombNumSources() const { return m_nNumSources; }
  void SetCombNumSources(int n) { m_nNumSources = n; }
  int GetCombFirstSource() const { return m_nFirstSource; }
  void SetCombFirstSource(int n) { m_nFirstSource = n; }
  int GetCombNumDests() const { return m_nNumDests; }
  void SetCombNumDests(int n) { m_nNumDests = n; }
  int GetCombFirstDest() const { return m_nFirstDest; }
  void SetCombFirstDest(int n) { m_nFirstDest = n; }
  int GetCombFrameType() const { return m_nFrameType; }
  void SetCombFrameType(int n) { m_nFrameType = n; }
  int GetCombSignalType() const { return m_nSignalType; }
  void SetCombSignalType(int n) { m_nSignalType = n; }
  void SetCombInputSignalType(int n) { m_nInputSignalType = n; }
  // The input signal type for frame type 9, the output signal type else.
  int GetEffectiveSignalType() const { return m_nFrameType == 9 ? m_nInputSignalType : m_nSignalType; }
  int GetCombHasDualOutput() const { return m_nHasDualOutput; }
  void SetCombHasDualOutput(int n) { m_nHasDualOutput = n; }
  int GetCombHasGoldComb() const { return m_nHasGoldComb; }
  void SetCombHasGoldComb(int n) { m_nHasGoldComb = n; }
  int GetCombHasOutputMon() const { return m_nHasOutputMon; }
  void SetCombHasOutputMon(int n) { m_nHasOutputMon = n; }
  int GetCombNumPrimRows() const { return m_nNumPrimRows; }
  void SetCombNumPrimRows(int n) { m_nNumPrimRows = n; }
  int GetCombNumPrimCols() const { return m_nNumPrimCols; }
  void SetCombNumPrimCols(int n) { m_nNumPrimCols = n; }
  int GetCombNumPrimFrames() const { return m_nNumPrimFrames; }
  void SetCombNumPrimFrames(int n) { m_nNumPrimFrames = n; }
  int GetCombNumCombFrames() const { return m_nNumCombFrames; }
  void SetCombNumCombFrames(int n) { m_nNumCombFrames = n; }
  int GetCombStartingSourceOffset() const { return m_nStartingSourceOffset; }
  void SetCombStartingSourceOffset(int n) { m_nStartingSourceOffset = n; }
  int GetCombStartingDestOffset() const { return m_nStartingDestOffset; }
  void SetCombStartingDestOffset(int n) { m_nStartingDestOffset = n; }
  int GetCombStartingFrameID() const { return m_nStartingFrameID; }
  void SetCombStartingFrameID(int n) { m_nStartingFrameID = n; }
  int GetFirmwareSupported() const { return m_nFirmwareSupported; }
  void SetFirmwareSupported(int n) { m_nFirmwareSupported = n; }
  int GetSysErrorStatus() const { return m_nSysErrorStatus; }
  void SetSysErrorStatus(int n) { m_nSysErrorStatus = n; }

  // Entries 0..99 of the frame-ID lists (others are ignored, -1 read).
  void SetPrimFrameID(int nIndex, int nFrameID);
  int GetPrimFrameID(int nIndex) const;
  void SetCombFrameID(int nIndex, int nFrameID);
  int GetCombFrameID(int nIndex) const;
  BOOL IsPrimaryFrameID(int nFrameID) const;
  BOOL IsCombinerFrameID(int nFrameID) const;
  BOOL IsMemberFrame(int nFrameID) const { return IsPrimaryFrameID(nFrameID) || IsCombinerFrameID(nFrameID); }
  BOOL IsLayout576x120() const { return m_nFrameType == 9 && m_nNumSources == 576 && m_nNumDests == 120; }

  // Stores "New System" first when the name is empty; copies the name.
  int GetSystemName(CString& strName);
  // The name as held.
  const CString& GetStoredName() const { return m_strName; }
  // 0 for a null text; otherwise the text cut to 20 characters, 1.
  int SetSystemName(LPCTSTR lpszName);

  // ---- error members of the last system poll
  void AddSysError(const CNX_TieLineSysErrorMember& member);
  int GetSysErrorCount() const { return static_cast<int>(m_sysErrors.size()); }
  CNX_TieLineSysErrorMember* GetSysError(int nIndex) const;
  void RemoveSysError(int nIndex);
  void RemoveAllSysErrors();

  // ---- layout
  // Rows and (poll's rule) columns; the frame counts stay.
  void CalculateLayout();
  // Rows, columns and both frame counts (the frame builders' rule).
  void CalculateLayoutAndCounts();
  // The logical size code of a member frame's matrix: a is the row of a
  // primary frame or the index of a combiner frame.
  int GetMemberSizeCode(int a, BOOL bPrimary, int nColumn) const;
  // The logical input and output board counts of a size code.
  void GetBoardCounts(int nSizeCode, int& nInputBoards, int& nOutputBoards) const;

  // ---- building the member frames (NX_AltrivonCombinerBuild.cpp)
  // Builds the primary and combiner frames of the layout into the two
  // collections (not into the device list), with their matrices, cards and
  // the tie lines between them, and stores their frame IDs. FALSE, with
  // nothing built and a line on the "altrivon" trace channel, when the
  // rules lack the frame type (type 4 too for type 9 without the gold
  // combiner), the type is 12 or too few frame IDs are free.
  BOOL BuildSystemFrames(CNX_FrameIDSource& ids, CNX_AltrivonManager& primary, CNX_AltrivonManager& combiner);
  // The tie lines of built frames (the managers must hold the counts).
  void BuildTieLines(CNX_AltrivonManager& primary, CNX_AltrivonManager& combiner);
  // One tie line from output i of the primary frame to input n of the
  // combiner frame's tie-line inputs.
  void AddTieLine(CNX_AltrivonFrame& primary, CNX_AltrivonFrame& combiner, CNX_AltrivonTieLineInformation& outputs,
                  CNX_AltrivonTieLineInformation& inputs, int i, int n) const;

  // ---- poll status
  // Derives the system's status from its members' and stores it (flag 0).
  int UpdateSystemStatus(CNX_CombinerDeviceLookup& devices) const;
  // Stores the status for every member and then for the system.
  void SetMemberStatus(CNX_CombinerDeviceLookup& devices, int nStatus) const;

 private:
  void InitDefaults();
  int CalculateRows() const;
  BOOL IsWideColumnGroup() const { return m_nFrameType == 1 || m_nFrameType == 2 || m_nFrameType == 9; }
  BOOL CompareSettings(const CNX_AltrivonCombinerSystem& other) const;
  void CopyErrorMembers(const CNX_AltrivonCombinerSystem& other);

  int m_nSystemID = -1;
  int m_nMinCost = 0;
  int m_nLevel = 0;
  int m_nNumSources = 256;
  int m_nFirstSource = 0;
  int m_nNumDests = 256;
  int m_nFirstDest = 0;
  int m_nFrameType = 12;
  int m_nSignalType = 51;
  int m_nInputSignalType = 0;
  int m_nHasDualOutput = 0;
  int m_nHasGoldComb = 1;
  int m_nHasOutputMon = 0;
  int m_nNumPrimRows = 0;
  int m_nNumPrimCols = 0;
  int m_nNumPrimFrames = 0;
  int m_nNumCombFrames = 0;
  int m_nStartingSourceOffset = 0;
  int m_nStartingDestOffset = 0;
  int m_nStartingFrameID = -1;
  std::array<int, kMaxFrames> m_primFrameIDs;
  std::array<int, kMaxFrames> m_combFrameIDs;
  CString m_strName;
  std::vector<std::unique_ptr<CNX_TieLineSysErrorMember>> m_sysErrors;
  int m_nSysErrorStatus = 0;
  int m_nFirmwareSupported = 0;
};
