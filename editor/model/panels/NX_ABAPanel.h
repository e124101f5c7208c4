// CNX_ABAPanel: the ABA family of hardware control panels (models 34-36 and
// 42-44; the two-rack-unit models 37-39 are CNX_2RUABAPanel): four fixed
// keys, four or five windows (each with a level mask, an optional
// destination and a pair of window keys), a keypad of category keys, the
// used source and destination sets, the pages of window definitions with
// the numbering of pages and windows, and the choice between alphabetical
// and logical name order.
//
// Style by model: XY (35, 37, 42: window 0 an XY destination window, the
// others source windows), single-bus (34, 38, 43: source windows) and
// multi-bus (36, 39, 44: single-bus windows).
//
// SerializeConfiguration: destination set | source set (CNXTag) | w16
// category key count, then per key w16 code, s16 arg 1, s16 arg 2 | w16 4
// and the four fixed keys | w16 window count and the level masks | w16
// window count and per window w16 2 and two keys | per window w16
// destination (0xFFFF is -1). More than 48 category keys, 5 windows or 2
// keys per window refuse the record.
//
// Device record, after the hard panel's: w16 4 | SerializeConfiguration |
// pages (CNX_PageManager) | w16 alphabetical | 20-byte comment | w16 names
// CRC | w16 stored panel CRC | w16 hardware code. Reads 1-4: version 1 has
// pages then w16 version word A and w16 firmware, and no alphabetical
// switch; versions 2 and 3 have pages, and 3 the alphabetical switch; the
// comment, both CRCs and the hardware code come with version 4 only (the
// older versions lost them). The alphabetical switch starts from the
// "PanelAlphaScrollView" preference; the page and window numbers are marked
// again from the pages, and the keys are trimmed to the logical database
// when its counts are known. Another version reads nothing more (an archive
// error in a database file).
//
// SerializePanel (panel lists, SerializeDeviceID), after the panel block:
// w16 3 | SerializeConfiguration | pages | w16 version word A | w16
// firmware. Reads 1 (the old form), 2 (configuration only) and 3.
#pragma once

#include <functional>

#include "common/NXBitFlag.h"
#include "common/NXTag.h"
#include "editor/model/logicaldb/NX_IDManager.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/model/panels/NX_PageManager.h"
#include "editor/model/panels/NX_SortedNamesManager.h"

class CNX_WindowDefinition;
class CNX_PageDefinition;
class CNX_DownloadNameManager;
class CPanelInterface;

class CNX_ABAPanel : public CHardControlPanel {
  DECLARE_SERIAL(CNX_ABAPanel)
 public:
  static constexpr WORD kDeviceVersion = 4;
  static constexpr WORD kPanelVersion = 3;
  static constexpr int kMaxCategoryKeys = 48;
  static constexpr int kMaxWindows = 5;
  static constexpr int kFixedKeys = 4;
  static constexpr int kSetBits = 16383;
  static constexpr int kCommentSize = 20;

  CNX_ABAPanel();
  CNX_ABAPanel(const CNX_ABAPanel& other);
  ~CNX_ABAPanel() override;

  // CopyFrom only from a panel of the same runtime class; otherwise nothing.
  CNX_DownloadableDevice& operator=(const CNX_DownloadableDevice& other) override;
  CNX_ABAPanel& operator=(const CNX_ABAPanel& other);
  // FALSE unless the runtime classes are the same; then IsEqual.
  BOOL operator==(const CNX_DownloadableDevice& other) const override;
  void SerializeDeviceID(CArchive& ar) override;
  void SerializeDevice(CArchive& ar) override;
  void SerializePanel(CArchive& ar) override;
  CControlPanel& CopySourceDefinitions(const CControlPanel& other) override;
  CControlPanel& CopyDestinationDefinitions(const CControlPanel& other) override;
  CControlPanel& CopyButtonDefinitions(const CControlPanel& other) override;
  int GetPanelTraitA() const override { return 1; }
  // The panel's page of key caps (KeyCapLayouts.cpp).
  void PrintKeyCaps(CNX_KeyCapJob* pJob, CDC* pDC) override;
  // A key's legend on its printed cap: its display text; a Window Select
  // key of window nWindow shows that window on the first two pages.
  CString GetKeyCapCaption(const ButtonFunctionTriple& key, int nWindow) const;
  int GetPanelTraitB() const override { return 1; }
  // Trims the keys and the used sets to the logical database; nothing while
  // its counts are not known.
  void TrimToDatabase() override;
  void SetDefaults() override;
  void SetPanelModel(int nModel) override;
  // The ABA key check (CPanelButtonValidator), both of them.
  BOOL CheckConfiguration(CNX_ErrorList& errors) override;
  BOOL CheckAllPages(CNX_ErrorList& errors) override;
  // Firmware 1.12 or later and at least one Page key.
  BOOL UsesPages() const;

  // ---- downloads and CRCs (ABAPanelDownload.cpp)
  // The configuration is sent line by line, or as "localpanel.txt" by FTP
  // to an IP panel of firmware 786 or later in transfer mode 2, framed by
  // "MP" and "MQ"; 0 when the panel reports the same configuration CRC,
  // else -2.
  int Download(CNX_DownloadableDeviceInterface* pInterface) override;
  // The panel commands a download sends (worked out on scratch copies).
  int GetDownloadStepCount() const override;
  // The sectioned CRC, in the panel's name order; writes "PanelCRC.txt"
  // beside the database, rebuilds the salvo and command-string sets and
  // adds the keys' sources and destinations to the panel's sets.
  int ComputeConfigurationCRC() override;
  // The logical form; 0xFFFE when its scratch name set cannot be sized.
  int ComputeConfigurationCRCLogical();
  // An alphabetical panel's download sends its category keys with the
  // sorted names' numbers, and checks the CRC of that form; the keys are
  // given back after.
  int ComputeDownloadedCRC() override;
  // The CRC of the used destinations' and sources' numbers, names and
  // physical numbers.
  WORD ComputeNamesCRC() override;
  int DownloadByCommands(CPanelInterface& channel, int nFirmware);
  int DownloadByFtp(CPanelInterface& channel, const char* pszAddress, const char* pszUser, const char* pszPassword,
                    int nFirmware);
  // The configuration lines (steps 1-15) in logical and alphabetical
  // order; bPace pauses after every 30 records of the long steps. 0 or -2.
  int SendConfigurationLogical(CPanelInterface& channel, CNX_DownloadNameManager& names, CNXTag& nameTag,
                               BOOL bPace);
  int SendConfigurationAlphabetical(CPanelInterface& channel, BOOL bPace);
  // The sorted names of an alphabetical download; the category keys then
  // carry sorted-name numbers (SaveCategoryKeys keeps the real ones).
  void BuildSortedNames();
  void SaveCategoryKeys();
  void RestoreCategoryKeys();
  CNX_SortedNamesManager& GetSortedNames() { return m_sortedNames; }
  CNXTag& GetSalvoSet() { return m_salvos; }
  CNXTag& GetCommandStringSet() { return m_commandStrings; }
  // The first name a name list refused during the last CRC computation or
  // sorted-names build; empty when none was.
  const CString& GetRefusedName() const { return m_refusedName; }

  // ---- ABA operations
  // Accepts the models of the class; returns the previous model.
  virtual int ChangePanelModel(int nModel);
  virtual void SerializeConfiguration(CArchive& ar);
  BOOL IsEqual(const CNX_ABAPanel& other) const;
  // IsEqual without the page number managers.
  virtual BOOL IsSameConfiguration(const CNX_ABAPanel& other) const;
  void CopyFrom(const CNX_ABAPanel& other);
  // SetDefaults keeping the panel ID.
  void ResetToDefaults();

  // ---- sets and keys
  CNXTag& GetDestinationSet() { return m_destinations; }
  CNXTag& GetSourceSet() { return m_sources; }
  int GetKeyCount() const { return m_nKeyCount; }
  int GetPairedKeyCount() const { return m_nWindowCount; }
  void SetKeyDefinition(int n, const ButtonFunctionTriple& t);
  ButtonFunctionTriple GetKeyDefinition(int n) const;
  void SetFixedKeyDefinition(int n, const ButtonFunctionTriple& t);
  ButtonFunctionTriple GetFixedKeyDefinition(int n) const;
  void SetPairedKeyDefinition(int nWindow, int nHalf, const ButtonFunctionTriple& t);
  ButtonFunctionTriple GetPairedKeyDefinition(int nWindow, int nHalf) const;
  int GetPairedKeyFunction(int nWindow, int nHalf) const { return GetPairedKeyDefinition(nWindow, nHalf).code; }
  void SetFixedKeyLevels(int nWindow, const CNXBitFlag& levels);
  const CNXBitFlag& GetFixedKeyLevels(int nWindow) const;
  // The lowest level below the level count in the window's mask that the
  // router system enables; 0xFFFF when none.
  int GetWindowFirstLevel(int nWindow) const;
  int GetWindowDestination(int nWindow) const;
  void SetWindowDestination(int nWindow, int nDestination);

  // ---- category keys
  int GetKeyCategory(int n) const;
  void SetKeyCategory(int n, int nCategory);
  int GetKeyIndex(int n) const;
  void SetKeyIndex(int n, int nIndex);
  int SetKeyIndexByName(int n, const char* pszName);
  // The default index name of a key position; nullptr when it has none.
  const char* GetDefaultIndexName(int n) const;
  int GetDefaultIndex(int n) const;
  void ClearKey(int n);
  // The document's index (category) name of category key n; empty when the
  // key has none.
  CString GetKeyIndexName(int n) const;
  CString GetKeyCategoryName(int n) const;
  // The first category, in the document's order, whose non-empty name
  // begins the name after its leading white space; -1 when none.
  static int FindCategoryOfName(const char* pszName);
  // Whether the name can be typed on the keypad: the text of some category
  // key (a source, destination or category name) starts it and index names
  // of category keys cover the rest.
  BOOL IsNameOnKey(const char* pszName) const;
  // Whether the names of the used sources (and, but for the single-bus and
  // multi-bus models, of the used destinations) can all be typed.
  BOOL AreUsedNamesOnKeys() const;

  // ---- pages
  CNX_PageManager* GetPageManager() { return &m_pages; }
  int GetPageCount() const { return m_pages.GetCount(); }
  void SetPageCount(int nCount);
  void ResetPages();
  void RebuildIdManagers();
  // A new page of the panel's windows, the caller's.
  CNX_PageDefinition* CreatePage(int nPage);
  // A new window of the panel's style; nullptr for a window it has not.
  CNX_WindowDefinition* MakeWindowDefinition(int nPage, int nWindow);
  int GetSourceWindowLevel(int nPage, int nWindow) const;
  void TrimWindowLevels();
  // Drops what refers to levels 9-16 (valid levels, window level masks,
  // the source windows' levels), for a panel that runs 8 levels.
  void ReduceToEightLevels();
  const CNX_IDManager& GetWindowIdManager() const { return m_windowIds; }
  const CNX_IDManager& GetPageIdManager() const { return m_pageIds; }

  // ---- the rest
  int GetAlphaScrollView() const { return m_nAlphabetical; }
  void SetAlphaScrollView(int n) { m_nAlphabetical = n; }
  const char* GetPanelComment() const { return m_szComment; }
  // Texts of 20 characters or more are ignored.
  void SetPanelComment(const char* pszComment);
  WORD SetPanelCRC(WORD wCrc);
  WORD GetPanelCRC() const { return m_wPanelCRC; }
  int GetHardwareCode() const { return m_nHardwareCode; }
  void SetHardwareCode(int n) { m_nHardwareCode = n; }

 protected:
  void InitPanel();
  // Sets the category key and window counts.
  void SetCounts(int nKeys, int nWindows) {
    m_nKeyCount = nKeys;
    m_nWindowCount = nWindows;
  }
  // Whether the model belongs to this class.
  virtual BOOL AcceptsModel(int nModel) const;

 private:
  enum Style { kXYStyle, kSingleBusStyle, kMultiBusStyle };
  Style GetStyle() const;
  void ModelDefaults();
  void LoadKeys(CArchive& ar, ButtonFunctionTriple* pKeys, int nCount);
  void LoadOldForm(CArchive& ar);
  void LoadPages(CArchive& ar);
  // Downloads: the shared steps (ABAPanelDownload.cpp).
  int PrepareConfiguration(CNXTag& nameTag, CNX_DownloadNameManager*& pNames, int& nCrc);
  int SendConfiguration(CPanelInterface& channel, CNX_DownloadNameManager* pNames, CNXTag* pNameTag, BOOL bPace);
  void NoteRefusedName(int nNumber, const char* pszName);
  // Marks what a key names in the used sets.
  void MarkKey(const ButtonFunctionTriple& key);
  // Category key n as its line carries it: in logical order a Category
  // Index key names its category and index by download-name numbers.
  ButtonFunctionTriple CategoryKeyForLine(int n, CNX_DownloadNameManager* pNames, CNXTag* pTag);
  int NameNumber(CNX_DownloadNameManager& names, CNXTag* pTag, const char* pszName);
  using KeyVisitor = std::function<void(int nBank, int nIndex, const ButtonFunctionTriple& key)>;
  using WindowVisitor = std::function<void(const CNX_WindowDefinition& window)>;
  // Fixed keys, window keys, category keys, in the order of the lines.
  void ForEachKey(CNX_DownloadNameManager* pNames, CNXTag* pTag, const KeyVisitor& fn);
  // The windows of every page when the pages are in use, else of the first.
  void ForEachWindow(const WindowVisitor& fn) const;
  // The sections, logical (names given) or alphabetical; writes the report.
  int ComputeSections(CNX_DownloadNameManager* pNames, CNXTag* pTag);

  CNXTag m_destinations;
  CNXTag m_sources;
  CNXTag m_commandStrings;
  CNXTag m_salvos;
  int m_legacy[kMaxCategoryKeys] = {};
  ButtonFunctionTriple m_keys[kMaxCategoryKeys];
  ButtonFunctionTriple m_fixed[kFixedKeys];
  CNXBitFlag m_windowLevels[kMaxWindows];
  ButtonFunctionTriple m_windowKeys[kMaxWindows][2];
  int m_windowDestinations[kMaxWindows] = {-1, -1, -1, -1, -1};
  int m_nKeyCount = 16;
  int m_nWindowCount = 4;
  CNX_PageManager m_pages;
  CNX_IDManager m_windowIds{1000, 1000};
  CNX_IDManager m_pageIds{1000, 1000};
  int m_nAlphabetical = 1;
  char m_szComment[kCommentSize] = {};
  WORD m_wPanelCRC = 0;
  int m_nHardwareCode = 0;
  CNX_SortedNamesManager m_sortedNames;
  ButtonFunctionTriple m_savedKeys[kMaxCategoryKeys];
  CString m_refusedName;
};
