// CNX_AltrivonFrame: the router frame of the Altrivon family (type 0x26): a
// tie-line capable frame with its matrix cards, the time stamp and database
// name of its last download, the configuration flag, its membership in a
// combiner system as the frame reports it, and the results of the last
// hardware check.
//
// Device-list record, version 7 (reads 1-7):
//   w16 version | frame record | (2) download time as local 6 x w16: year,
//   month, day, hour, minute, second (0/0/0/-1/-1/-1 for no time) | (3) the
//   card manager | (4) w16 configuration flag, database name as w16 n +
//   n x w16 (100 characters kept) | (5) w16 tie-line role, w16 combiner
//   system ID (0xFFFF reads back -1), the tie-line information | (6) the
//   remote-input access, the ghost frames | (7) i32 start-up delay
// A stored time outside year 1900 and up, month 1-12, day 1-31, hour 0-23,
// minute 0-59, second 0-59 reads back as no time.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "editor/model/tielines/NX_TieLineCapableFrame.h"

class CArchive;
class CNX_AltrivonInterface;
class CNX_AltrivonMatrixCardManager;
class CNX_DownloadableDeviceInterface;

class CNX_AltrivonFrame : public CNX_TieLineCapableFrame {
  DECLARE_SERIAL(CNX_AltrivonFrame)
 public:
  static constexpr int kTypeCode = 0x26;
  static constexpr WORD kVersion = 7;
  static constexpr int kMaxText = 100;
  static constexpr int kMaxFrameIDs = 100;
  // No download time.
  static constexpr std::int64_t kNoTime = -1;

  CNX_AltrivonFrame();
  CNX_AltrivonFrame(const CNX_AltrivonFrame& other);
  ~CNX_AltrivonFrame() override;

  CNX_AltrivonFrame& operator=(const CNX_AltrivonFrame& other);
  // Another device type: nothing; otherwise Copy.
  CNX_DownloadableDevice& operator=(const CNX_DownloadableDevice& other) override;
  BOOL operator==(const CNX_DownloadableDevice& other) const override;
  BOOL operator!=(const CNX_DownloadableDevice& other) const override { return !operator==(other); }

  // The tie-line frame part, download time, database name, configuration
  // flag, cards, combiner system ID, system values, reported counts and the
  // reported frame IDs; the two ID counts, edit selection, change flags and
  // firmware text are not copied, and the system text is emptied.
  void Copy(const CNX_AltrivonFrame& other);
  BOOL IsEqual(const CNX_AltrivonFrame& other) const;

  void SerializeDevice(CArchive& ar) override;
  int GetDownloadStepCount() const override;
  DeviceInfo& GetDeviceInfo(DeviceInfo& info) const override;
  // Stores "Altrivon %d" with the frame ID first when the name is empty.
  int GetFrameName(CString& out) override;
  int GetCombinerSystemID() const override { return m_nCombinerSystemID; }
  void SetCombinerSystemID(int nID) { m_nCombinerSystemID = nID; }

  // ---- fields
  std::int64_t GetDownloadTime() const { return m_nDownloadTime; }
  void SetDownloadTime(std::int64_t nTime) { m_nDownloadTime = nTime; }
  const CString& GetDatabaseName() const { return m_strDatabaseName; }
  void SetDatabaseName(LPCTSTR lpszName);
  int GetConfigurationFlag() const { return m_nConfigured; }
  void SetConfigurationFlag(int n) { m_nConfigured = n; }
  CNX_AltrivonMatrixCardManager* GetCardManager() const { return m_pCards.get(); }
  // Takes the manager over; the old one is deleted (a null one ignored).
  void SetCardManager(CNX_AltrivonMatrixCardManager* pManager);
  void SetEditSelection(int nMatrix, int nItem, int nOutputLevel);
  int GetEditSelectedMatrix() const { return m_nEditMatrix; }
  int GetEditSelectedItem() const { return m_nEditItem; }
  int GetEditSelectionExtra() const { return m_nEditExtra; }
  // 1 with the firmware text; 0 with an empty text when there is none.
  int GetFirmwareText(CString& out) const;
  void SetFirmwareText(LPCTSTR lpsz);
  void GetSystemText(CString& out) const { out = m_strSystemText; }
  // The combiner-system reply's values, kept as they came.
  void SetSystemValues(int nFirst, int nSecond, int nThird, int nFourth);
  int GetSystemValue(int nIndex) const;
  int GetCombinerLevel() const { return m_nCombinerLevel; }
  void SetCombinerLevel(int n) { m_nCombinerLevel = n; }
  void SetReportedCounts(int nPrimary, int nCombiner);
  int GetReportedPrimaryCount() const { return m_nReportedPrimary; }
  int GetReportedCombinerCount() const { return m_nReportedCombiner; }
  // Appends to the reported primary (combiner) frame IDs; -1 when full.
  int AddPrimaryFrameID(int nFrameID);
  int AddCombinerFrameID(int nFrameID);
  int GetPrimaryIDCount() const { return m_nPrimaryIDCount; }
  int GetCombinerIDCount() const { return m_nCombinerIDCount; }
  int GetPrimaryFrameID(int nIndex) const;
  int GetCombinerFrameID(int nIndex) const;
  int GetDetectedChange() const { return m_nDetectedChange; }
  int GetControlCardChange() const { return m_nControlCardChange; }
  int GetCardChange() const { return m_nCardChange; }

  BOOL IsInProgramMode() const;
  BOOL IsModelCombinerCapable() const;

  // ---- checksums the frame answers with (queries 53, 54 and 52)
  WORD CalculateDetectedCRC() const;
  WORD CalculateCardsCRC() const;
  WORD CalculateControlCardsCRC() const;

  // The time of 11 September 2001 08:45:00 local time, the default of a
  // frame without "UseDownloadTimeStamp".
  static std::int64_t DefaultDownloadTime();

  // ---- the frame over its command channel (NX_AltrivonFrameComm.cpp).
  // Every routine addresses the channel to this frame first. "which" is 0
  // for the configured side, 1 for the detected side. The readers and
  // writers give non-zero on success and 0 at the first failed command.
  int QueryFrameInfo(CNX_AltrivonInterface& c, int nWhich);
  // A matrix the rules of the frame's firmware do not know fails it.
  int UploadMatrices(CNX_AltrivonInterface& c, int nWhich);
  int UploadControlCards(CNX_AltrivonInterface& c);
  int UpdateControlCards(CNX_AltrivonInterface& c);
  int UploadCards(CNX_AltrivonInterface& c);
  // The system text, role, counts and member frame IDs (at most 100 of
  // each kind, IDs 0-512 of this frame's system only, sorted).
  int QueryCombinerSystem(CNX_AltrivonInterface& c);
  // 1 and the system ID when the frame reports a role of 1 or 2.
  int ReadCombinerSystemID(CNX_AltrivonInterface& c);
  int DownloadMatrices(CNX_AltrivonInterface& c);
  // Protocol and baud rate of every port of each present control card.
  int DownloadControlCardPorts(CNX_AltrivonInterface& c);
  int IsControlCardChanged(CNX_AltrivonInterface& c, BOOL& bChanged);
  // No data router, and a present card of firmware 820 (3.52) or more.
  BOOL IsFrameCombinerCapable(CNX_AltrivonInterface& c);
  // The same from the model's control cards.
  BOOL SupportsMeshline() const;
  // The poll steps: 0 success, -3 failure; a side whose reading fails or
  // whose CRC differs from the frame's is restored.
  int Poll(CNX_AltrivonInterface& c);
  int PollConfigured(CNX_AltrivonInterface& c);
  // Sets the three change flags; TRUE when one is 1 (changed).
  BOOL CheckHardwareChanges(CNX_AltrivonInterface& c);
  // Reads the sides the last check found changed; 0 or -3. When the
  // detected matrices changed on a frame in dip-switch mode they are
  // copied to the configured side, after the warning when the preference
  // "WarnOnMatrixCopy" asks for it (SetCopyWarning).
  int UploadHardwareChanges(CNX_AltrivonInterface& c);
  void SetChangeFlags(int nDetected, int nControlCards, int nCards);
  // The fixed configurations of built frames.
  void AddDefaultMatrices();
  void AddWidebandDefaultCards();

  // ---- the download (NX_AltrivonFrameDownload.cpp)
  // The configuration CRC: the stamp CRC, each configured matrix and its
  // components, each present control card.
  WORD CalculateCRC() override;
  WORD CalculateStampCRC() const;
  // Takes the stamp a download sends: the download time (now with
  // "UseDownloadTimeStamp", else the default) and, the configuration flag
  // cleared, the open database's name. CalculateCRC then gives the CRC the
  // download sends, as the demo's simulated frames must know it.
  void StampForDownload();
  // "%m-%d-%Y-%H:%M:%S" and "%H:%M:%S" of the download time; empty when
  // it cannot be converted.
  CString FormatStampTime() const;
  CString FormatStampClock() const;
  // Frame type, stamp time, frame name, database file name (set 0).
  bool SendStamp(CNX_AltrivonInterface& c);
  // 0, -2 failure, -3 tie lines on firmware without Meshline.
  int Download(CNX_DownloadableDeviceInterface* pInterface) override;
  // What asks before the detected matrices are copied to the configured
  // ones while "WarnOnMatrixCopy" is on (TRUE: copy). The warning window
  // installs it and keeps the preference when the user turns the warning
  // off; without one the copy goes ahead.
  using CopyWarning = BOOL (*)();
  static CopyWarning SetCopyWarning(CopyWarning fnWarn);
  // What sends the tie-line file to the frame: 1 sent, 2 cancelled, 3
  // failed, with what stopped it in strFailure (nEditorAddress -1: the
  // transfer's default). Installed by the transfer windows; without one
  // nothing is sent (0).
  using FileSender = int (*)(int nEditorAddress, int nFrameID, LPCTSTR lpszFrameName, LPCTSTR lpszPath,
                             CString& strFailure);
  static FileSender SetFileSender(FileSender fnSend);
  // The combiner systems the download writes into a member frame's
  // tie-line file (the poll checks the frame's file against one written
  // with them); the download window installs its device list's while it
  // runs. Without any, the file names no system. Returns the previous one.
  static const CNX_TieLineSystemLookup* SetTieLineSystems(const CNX_TieLineSystemLookup* pSystems);

 private:
  void InitDefaults();
  void StoreTime(CArchive& ar) const;
  void LoadTime(CArchive& ar);

  std::array<int, 3> m_systemValues{0, 0, 0};
  int m_nCombinerLevel = -1;
  int m_nFourthValue = -1;
  int m_nReportedPrimary = 0;
  int m_nReportedCombiner = 0;
  std::array<int, kMaxFrameIDs> m_primaryIDs;
  int m_nPrimaryIDCount = 0;
  std::array<int, kMaxFrameIDs> m_combinerIDs;
  int m_nCombinerIDCount = 0;
  std::int64_t m_nDownloadTime = kNoTime;
  int m_nEditMatrix = -1;
  int m_nEditItem = -1;
  int m_nEditExtra = 0;
  std::unique_ptr<CNX_AltrivonMatrixCardManager> m_pCards;
  int m_nDetectedChange = 0;
  int m_nControlCardChange = 0;
  int m_nCardChange = 0;
  CString m_strFirmwareText;
  CString m_strDatabaseName;
  int m_nConfigured = 0;
  int m_nCombinerSystemID = -1;
  CString m_strSystemText;
};

// Registers the Altrivon frame (0x26) and the combiner system (0x37) with
// the device factory. Calling it again does nothing.
void RegisterAltrivonDeviceClasses();
