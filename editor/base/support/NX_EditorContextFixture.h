// CNX_EditorContextFixture: an editor context with fixed, settable answers,
// for tests and for tools that run model classes without a document.
//
//   CNX_EditorContextFixture ctx;
//   ctx.SetSourceNames({"VTR 1", "VTR 2"});      // counts follow the names
//   ctx.SetLevels({"Video", "Audio"}, 0x0003);
//   CNX_EditorContextScope scope(ctx);            // installed until the scope ends
//
// Everything starts as the null context answers (nothing known, no names,
// no levels), except that the program folder, database name, host name and
// address are fixed values ("/opt/vantrel", "TESTDB", "testhost",
// 127.0.0.1) so that results never depend on the machine. Questions are
// answered with the value set (default "No") and recorded with every
// message, in order, for the test to inspect.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContext.h"

class CNX_EditorContextFixture : public CNX_EditorContext {
 public:
  CNX_EditorContextFixture();

  // ---- set-up
  // Names by number; the counts become the list sizes and are known.
  void SetSourceNames(std::vector<std::string> names);
  void SetDestinationNames(std::vector<std::string> names);
  // Counts without names (names then read as "S<n>" / "D<n>").
  void SetLogicalCounts(int nSources, int nDestinations, BOOL bKnown = TRUE);
  void SetLogicalCountsKnown(BOOL bKnown) { m_bCountsKnown = bKnown; }
  void SetSourceIconIndexes(std::vector<int> icons) { m_sourceIcons = std::move(icons); }
  // The icon list: each icon as 32 x 32 colours, row by row from the top.
  void SetIcons(std::vector<std::vector<COLORREF>> icons) { m_icons = std::move(icons); }
  void SetDestinationIconIndexes(std::vector<int> icons) { m_destinationIcons = std::move(icons); }
  // Names by number; an empty text counts as a number without a name.
  void SetCategoryNames(std::vector<std::string> names) { m_categories = std::move(names); }
  void SetIndexNames(std::vector<std::string> names) { m_indexes = std::move(names); }
  // Level names (their count is the level count) and the enable mask.
  void SetLevels(std::vector<std::string> names, DWORD dwEnables);
  void SetLevelColors(std::vector<COLORREF> colors) { m_levelColors = std::move(colors); }
  void AddLocalSalvo(int nSalvoID, const std::string& name, int nEntries = 0) {
    m_salvos.push_back({nSalvoID, name, nEntries});
  }
  // A crosspoint entry of the salvo at list position nPos (the salvo then
  // has as many entries as were added).
  void AddLocalSalvoEntry(int nPos, DWORD dwLevels, int nPhysicalDestination, int nPhysicalSource) {
    m_salvoEntries[nPos].push_back({dwLevels, nPhysicalDestination, nPhysicalSource});
  }
  // Physical numbers: a held source (destination) is its own physical
  // number on every level unless set here.
  void SetPhysicalSource(int nLevel, int nSource, int nPhysical) { m_physSources[{nLevel, nSource}] = nPhysical; }
  void SetPhysicalDestination(int nLevel, int nDestination, int nPhysical) {
    m_physDestinations[{nLevel, nDestination}] = nPhysical;
  }
  // Valid levels of a held source (destination), before the level enables
  // are applied; every level unless set here.
  void SetSourceValidLevels(int nSource, DWORD dwLevels) { m_sourceLevels[nSource] = dwLevels; }
  void SetDestinationValidLevels(int nDestination, DWORD dwLevels) { m_destinationLevels[nDestination] = dwLevels; }
  // Physical source counts by level (0 for a level not given) and the
  // status names of physical sources (empty unless set).
  void SetPhysicalSourceCounts(std::vector<int> counts) { m_physSourceCounts = std::move(counts); }
  void SetStatusName(int nLevel, int nPhysical, const std::string& name) { m_statusNames[{nLevel, nPhysical}] = name; }
  // The download names (the caller keeps them alive while they are set).
  void SetPanelDownloadNames(CNX_DownloadNameManager* pNames) { m_pDownloadNames = pNames; }
  void SetCommandList(const CNX_CommandList* pList) { m_pCommands = pList; }
  void SetValidParametrics(const CValidParametricInformation* p) { m_pParametrics = p; }
  void SetPreference(const std::string& key, int nValue) { m_intPrefs[key] = nValue; }
  void SetPreference(const std::string& key, const std::string& value) { m_textPrefs[key] = value; }
  void SetDeviceInterfaceMode(int nMode) { m_nInterfaceMode = nMode; }
  void SetDatabaseName(const std::string& name) { m_databaseName = name; }
  void SetWorkstationConfigName(const std::string& name) { m_workstationConfigName = name; }
  // An entry of a defined-data list of the router service.
  void SetDefinedDataId(int nList, const std::string& name, int nId) { m_definedData[{nList, name}] = nId; }
  void SetProgramFolder(const std::string& folder) { m_programFolder = folder; }
  void SetDatabasePath(const std::string& path) { m_databasePath = path; }
  // The four boot timing values in their order.
  void SetBootTiming(int nRestore, int nCombiner, int nPrimary, int nThreadRestore) {
    m_bootTiming = {nRestore, nCombiner, nPrimary, nThreadRestore};
  }
  void SetHost(const std::string& name, DWORD dwAddress) {
    m_hostName = name;
    m_hostAddress = dwAddress;
  }
  // The answer to every question: TRUE is Yes (or OK).
  void SetYesNoAnswer(BOOL bYes) { m_bAnswer = bYes; }

  // ---- what the model asked and said
  struct Message {
    std::string text;
    MessageKind kind;
  };
  // The buttons a question was asked with.
  enum QuestionButtons { kYesNo, kOkCancel };
  const std::vector<std::string>& Questions() const { return m_questions; }
  const std::vector<QuestionButtons>& QuestionButtonSets() const { return m_questionButtons; }
  const std::vector<Message>& Messages() const { return m_messages; }

  // ---- CNX_EditorContext
  BOOL AreLogicalCountsKnown() const override { return m_bCountsKnown; }
  int GetSourceCount() const override { return m_nSources; }
  int GetDestinationCount() const override { return m_nDestinations; }
  BOOL GetSourceName(int nSource, CString& strName) const override;
  BOOL GetDestinationName(int nDestination, CString& strName) const override;
  int GetSourceIconIndex(int nSource) const override;
  int GetIconCount() const override { return static_cast<int>(m_icons.size()); }
  BOOL GetIconPixels(int nIcon, std::vector<COLORREF>& pixels) const override {
    if (nIcon < 0 || nIcon >= GetIconCount()) return FALSE;
    pixels = m_icons[static_cast<size_t>(nIcon)];
    return TRUE;
  }
  int GetDestinationIconIndex(int nDestination) const override;
  BOOL GetCategoryName(int nCategory, CString& strName) const override;
  BOOL GetIndexName(int nIndex, CString& strName) const override;
  int GetCategoryCount() const override { return static_cast<int>(m_categories.size()); }
  int GetIndexCount() const override { return static_cast<int>(m_indexes.size()); }
  // Finds the name, else appends it.
  int AddIndexName(LPCTSTR lpszName) override;
  int GetLevelCount() const override { return static_cast<int>(m_levels.size()); }
  DWORD GetLevelEnables() const override { return m_dwLevelEnables; }
  BOOL GetLevelName(int nLevel, CString& strName) const override;
  COLORREF GetLevelColor(int nLevel) const override;
  int GetLocalSalvoCount() const override { return static_cast<int>(m_salvos.size()); }
  BOOL GetLocalSalvo(int nPos, int& nSalvoID, CString& strName) const override;
  // The entries added with AddLocalSalvoEntry, else the count given to
  // AddLocalSalvo.
  int GetLocalSalvoEntryCount(int nPos) const override;
  BOOL GetLocalSalvoEntry(int nPos, int nEntry, DWORD& dwLevels, int& nPhysicalDestination,
                          int& nPhysicalSource) const override;
  int GetPhysicalSource(int nLevel, int nSource) const override;
  int GetPhysicalDestination(int nLevel, int nDestination) const override;
  BOOL GetSourceValidLevels(int nSource, CNXBitFlag& levels) const override;
  BOOL GetDestinationValidLevels(int nDestination, CNXBitFlag& levels) const override;
  int GetPhysicalSourceCount(int nLevel) const override;
  CString GetStatusName(int nLevel, int nPhysical) const override;
  CNX_DownloadNameManager* GetPanelDownloadNames() const override { return m_pDownloadNames; }
  const CNX_CommandList* GetCommandList() const override { return m_pCommands; }
  const CValidParametricInformation* GetValidParametrics() const override { return m_pParametrics; }
  int GetPreferenceInt(LPCTSTR lpszKey, int nDefault) const override;
  CString GetPreferenceString(LPCTSTR lpszKey, LPCTSTR lpszDefault) const override;
  int GetDeviceInterfaceMode() const override { return m_nInterfaceMode; }
  CString GetDatabaseName() const override { return CString(m_databaseName.c_str()); }
  CString GetWorkstationConfigName() const override { return CString(m_workstationConfigName.c_str()); }
  CString GetProgramFolder() const override { return CString(m_programFolder.c_str()); }
  CString GetDatabasePath() const override { return CString(m_databasePath.c_str()); }
  int GetBootTiming(int nWhich) const override {
    return nWhich >= 0 && nWhich < 4 ? m_bootTiming[static_cast<std::size_t>(nWhich)] : -1;
  }
  CString GetHostName() const override { return CString(m_hostName.c_str()); }
  DWORD GetHostAddress() const override { return m_hostAddress; }
  BOOL FindDefinedDataId(int nList, LPCTSTR lpszName, int& nId) const override;
  BOOL AskYesNo(LPCTSTR lpszText, LPCTSTR lpszCaption) override;
  BOOL AskOkCancel(LPCTSTR lpszText, LPCTSTR lpszCaption) override;
  void ReportMessage(LPCTSTR lpszText, MessageKind nKind) override;

 private:
  struct Salvo {
    int id;
    std::string name;
    int entries;
  };

  BOOL m_bCountsKnown = FALSE;
  int m_nSources = 0;
  int m_nDestinations = 0;
  std::vector<std::string> m_sources, m_destinations, m_categories, m_indexes, m_levels;
  std::vector<int> m_sourceIcons, m_destinationIcons;
  std::vector<std::vector<COLORREF>> m_icons;
  std::vector<COLORREF> m_levelColors;
  DWORD m_dwLevelEnables = 0;
  std::vector<Salvo> m_salvos;
  struct SalvoEntry {
    DWORD levels;
    int destination;
    int source;
  };
  std::map<int, std::vector<SalvoEntry>> m_salvoEntries;
  std::map<std::pair<int, int>, int> m_physSources, m_physDestinations;
  std::map<int, DWORD> m_sourceLevels, m_destinationLevels;
  std::vector<int> m_physSourceCounts;
  std::map<std::pair<int, int>, std::string> m_statusNames;
  CNX_DownloadNameManager* m_pDownloadNames = nullptr;
  const CNX_CommandList* m_pCommands = nullptr;
  const CValidParametricInformation* m_pParametrics = nullptr;
  std::map<std::string, int> m_intPrefs;
  std::map<std::string, std::string> m_textPrefs;
  std::map<std::pair<int, std::string>, int> m_definedData;
  int m_nInterfaceMode = 0;
  std::string m_databaseName = "TESTDB";
  std::string m_workstationConfigName;
  std::string m_programFolder = "/opt/vantrel";
  std::string m_databasePath;
  std::array<int, 4> m_bootTiming{-1, -1, -1, -1};
  std::string m_hostName = "testhost";
  DWORD m_hostAddress = 0x0100007F;  // 127.0.0.1
  BOOL m_bAnswer = FALSE;
  std::vector<std::string> m_questions;
  std::vector<QuestionButtons> m_questionButtons;
  std::vector<Message> m_messages;
};
