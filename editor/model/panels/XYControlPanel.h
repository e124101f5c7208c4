// CXYControlPanel: the XY family of hardware control panels (models 1-18
// and 48-57): a row of destination keys, a block of source keys and two
// auxiliary keys; the IDE models 53-57 also carry LCD legends. It adds a
// comment (at most 19 characters), the configuration CRC as last stored,
// the hardware code of the model, a reserved word and the wild-mapping
// switch (the keys then come from the wild panel file; never restored from
// the database). It is the base of the GPIO panel and of the placeholder
// for panels of an unknown model.
//
// Stored forms, after the hard panel's part (words read back unsigned):
//   body 1: 20-byte comment | w16 stored CRC | w16 hardware code | w16
//           reserved word | w16 version word A | w16 firmware version
//   body 2: 20-byte comment | w16 stored CRC | w16 hardware code | w16
//           reserved word
//   SerializeDevice: w16 2 | w16 low bits of the wild mapping (skipped on
//     load) | body 2; reads 1 (body 1) and 2; the wild mapping becomes 0,
//     then the keys are trimmed to the logical database when its counts
//     are known. Another version reads nothing more (an archive error in a
//     database file).
//   SerializePanel: the panel block, then the same XY part.
//   Serialize: the panel block, then body 1.
// A stored comment of 20 characters without a terminator leaves the
// comment unchanged.
#pragma once

#include "editor/model/panels/HardControlPanel.h"

class CNXPhysicalPanel;
class CPanelInterface;

class CXYControlPanel : public CHardControlPanel {
  DECLARE_SERIAL(CXYControlPanel)
 public:
  static constexpr WORD kXYVersion = 2;
  static constexpr int kCommentSize = 20;

  CXYControlPanel();
  CXYControlPanel(const CXYControlPanel& other);
  ~CXYControlPanel() override;

  void Serialize(CArchive& ar) override;
  // Copies only from a panel of the same runtime class; otherwise nothing.
  CNX_DownloadableDevice& operator=(const CNX_DownloadableDevice& other) override;
  CXYControlPanel& operator=(const CXYControlPanel& other);
  // Same runtime class, same XY members and equal control panels.
  BOOL operator==(const CNX_DownloadableDevice& other) const override;
  void SerializeDeviceID(CArchive& ar) override;
  void SerializeDevice(CArchive& ar) override;
  void SerializePanel(CArchive& ar) override;
  int GetPanelTraitA() const override { return 1; }
  // The panel's page of key caps (KeyCapLayouts.cpp).
  void PrintKeyCaps(CNX_KeyCapJob* pJob, CDC* pDC) override;
  int GetPanelTraitB() const override { return m_nWildMapping == 0 ? 1 : 0; }
  int GetWildMapping() const override { return m_nWildMapping; }
  // Trims the auxiliary keys and the keys the model has against the
  // logical database; nothing while its counts are not known.
  void TrimToDatabase() override;
  CControlPanel& CopyPanel(const CControlPanel& other) override;
  // The hard-panel key check (CHardPanelButtonValidator) of the keys held.
  BOOL CheckConfiguration(CNX_ErrorList& errors) override;
  // Each LCD page in turn until one fails, then page 0 again; one check
  // without pages.
  BOOL CheckAllPages(CNX_ErrorList& errors) override;
  // Whether the configuration fits the panel's memory: the estimate of
  // GetMemoryEstimate is below kPanelMemory.
  static constexpr int kPanelMemory = 25000;
  BOOL FitsPanelMemory() const;
  // What the download leaves in the panel: the name, the comment and a
  // fixed part, the distinct sources and destinations of the keys, the
  // entries of the salvos and the bytes of the command strings on source keys.
  int GetMemoryEstimate() const;

  // ---- the physical panel, its CRC and step counts
  // The panel's keys on the places of its model's hardware, its valid
  // levels, name, comment, model, alarms and rule sets.
  void FillPhysicalPanel(CNXPhysicalPanel& physical) const;
  // From the wild panel file when the panel is wild-mapped (the reader's
  // result), else FillPhysicalPanel (1).
  int LoadPhysicalPanel(CNXPhysicalPanel& physical) const;
  // The 16-bit configuration CRC the panel reports after a download; -2
  // when the wild panel file cannot be read.
  int ComputeConfigurationCRC() override;
  // The names the keys show: the physical numbers, level by level, of the
  // sources and destinations of the keys and of their alarms.
  WORD ComputeNamesCRC() override;
  // The steps of a download of the keys and the panel data; -2 when the
  // wild panel file cannot be read. The network and LCD steps of an IDE
  // panel come on top (GetNetworkStepCount, GetLcdStepCount).
  int GetDownloadStepCount() const override;
  // 4 for an IDE panel whose configured address, gateway and mask are all
  // set; else 0.
  int GetNetworkStepCount() const;
  // The steps of the LCD legends of a panel without pages (one page of its
  // current legends, counted by the installed LCD download); 0 with pages
  // (the download counts the pages' own) or without an LCD download.
  int GetLcdStepCount();
  // The steps an IDE panel's download shows in its progress: the LCD
  // legends (the installed LCD download's count of the panel's pages, or
  // GetLcdStepCount without pages) and, unless only the legends go (the
  // channel's last panel answer was in dip-switch mode, or its download
  // mode is 1), the configuration files' step and the key steps of
  // GetDownloadStepCount. Other models: GetDownloadStepCount.
  int GetProgressStepCount(const CNX_DownloadableDeviceInterface& channel);

  // ---- the download
  // Queries the panel for its firmware, then downloads by panel command
  // lines, or (IDE panels from firmware 786 on an IP link with a reachable
  // FTP server) by the files "lcddata.txt" and "localpanel.txt"; 0 when the
  // panel reports the CRC of what it was given, else -2.
  int Download(CNX_DownloadableDeviceInterface* pInterface) override;

  // For the models of the XY table: model, key counts, hardware code and
  // device type; any other model changes none of them. Then the keys are
  // trimmed. Returns the previous model.
  void SetPanelModel(int nModel) override;
  int ChangePanelModel(int nModel);
  // The model's default keys, then the valid levels as the router system
  // enables them.
  void SetDefaults() override;
  // The model's default layout made again on frame nFrame (a negative one
  // keeps the associated frame): the factory lays out a CQS or CQX panel's
  // alarm and transition keys before its frame is known, so the alarms and
  // rule sets they name are dropped and made anew on the frame.
  void LayOutOnFrame(int nFrame);
  // Alarm keys with new alarms for the source keys 0..sources-1 and the
  // destination keys 2..destinations-1 (first..destinations-1).
  virtual void SetUpAlarmKeys(int nFrame, int nSources, int nDestinations);
  virtual void SetUpAlarmKeysFrom(int nFrame, int nSources, int nFirst, int nDestinations);

  // ---- own members
  const char* GetComment() const { return m_szComment; }
  // Texts of 20 characters or more are ignored (their start returned);
  // otherwise the position after the text's terminator.
  const char* SetComment(const char* pszComment);
  WORD GetStoredCrc() const { return m_wStoredCrc; }
  WORD SetStoredCrc(WORD wCrc);
  int GetHardwareCode() const { return m_nHardwareCode; }
  int SetHardwareCode(int nCode);
  int GetReservedWord() const { return m_nReservedWord; }
  void SetReservedWord(int n) { m_nReservedWord = n; }
  void SetWildMapping(int n) { m_nWildMapping = n; }

 protected:
  void CopyXYMembers(const CXYControlPanel& other);
  BOOL IsSameXYMembers(const CXYControlPanel& other) const;
  // Sets the model's row without trimming; FALSE for a model of no row.
  BOOL ApplyModelRow(int nModel);

 protected:
  // The steps of Download after the query (firmware nFirmware).
  int DownloadByCommands(CPanelInterface& channel, int nFirmware);
  int DownloadByFtp(CPanelInterface& channel, const char* pszAddress, const char* pszUser, const char* pszPassword,
                    int nFirmware);
  // The keys of every LCD page and the panel data, with the CRC running
  // over all pages; bFramed adds the begin-programming line before and
  // the check of the CRC after (the download by commands).
  int SendPages(CPanelInterface& channel, CNXPhysicalPanel& physical, BOOL bFramed, DWORD& dwCrc);
  // An IDE panel's mode: 0 normal, 1 LCD legends only (the panel takes only
  // them, or runs in dip-switch mode and the user agreed); -2 when the user
  // cancels.
  int AskPanelMode(CPanelInterface& channel);
  // Whether only the legends go to an IDE panel: the panel answered in
  // dip-switch mode, or the channel downloads legends only.
  static bool LegendsOnly(const CNX_DownloadableDeviceInterface& channel);
  // The LCD lines of the pages (one page of the current legends when the
  // panel has none) through the installed LCD download.
  int SendLegends(CPanelInterface& channel);
  // An IDE panel's configuration files before its legends: the system
  // configuration, the name mapping file when the panel needs one, and the
  // DB-sync configuration from firmware 786 on; by FTP when pszHost is
  // given, else over the router link. 0, or -2 when one failed.
  int SendConfigurationFiles(CPanelInterface& channel, int nFirmware, const char* pszHost, const char* pszUser,
                             const char* pszPassword);

 private:
  // A page whose legends are the panel's current ones, for the LCD
  // download of a panel without pages.
  PanelLCDPageObject MakeLegendsPage() const;
  void StoreBody(CArchive& ar, BOOL bBody1);
  void LoadBody(CArchive& ar, BOOL bBody1);
  void SerializeXYPart(CArchive& ar);
  int NewSourceAlarm(int nFrame, int nKey, int nStyle);
  int NewDestinationAlarm(int nFrame, int nEntryCode, int nStyle);
  int NewTransition(const char* pszName, int nFrame);
  void StandardDefaults();

  char m_szComment[kCommentSize] = {};
  WORD m_wStoredCrc = 0;
  int m_nHardwareCode = 0;
  int m_nReservedWord = 0;
  int m_nWildMapping = 0;
};
