// CNX_VestraABAPanel: the ABA panel of the Vestra master-control family
// (model 47, device type 0x38): four fixed keys, five pairs of window keys,
// 48 main keys (fourteen of them the keypad, two scroll keys) and sixteen
// single-bus windows, each controlling one logical destination; the used
// source and destination sets persist with the panel.
//
// Device record, after the hard panel's: w16 2 | 4 fixed keys | 10 window
// keys (window 0 half 0, window 0 half 1, ...) | 48 main keys | w16 window
// count | the windows' records (each read by the kind its base record
// names; single-bus unless the editor changed a window's type) | 20-byte comment | w16 model | source set
// | destination set | w16 alphabetical (version 2 only). The keys and
// windows are read into the panel's own objects and the window IDs marked
// again. Reads 1 and 2; another version reads nothing more (an archive
// error in a database file). A window count above 16 refuses the record.
// The panel and device-ID records are the hard panel's.
#pragma once

#include <memory>

#include "common/NXTag.h"
#include "common/NXTag2.h"
#include "editor/model/logicaldb/NX_IDManager.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/model/panels/NX_ButtonDefinition.h"

class CCrc16;
class CNX_SingleBusWindowDefinition;
class CNX_WindowDefinition;
class CPanelInterface;

class CNX_VestraABAPanel : public CHardControlPanel {
  DECLARE_SERIAL(CNX_VestraABAPanel)
 public:
  static constexpr WORD kDeviceVersion = 2;
  static constexpr int kFixedKeys = 4;
  static constexpr int kWindowKeyWindows = 5;
  static constexpr int kMainKeys = 48;
  static constexpr int kKeypadKeys = 14;
  static constexpr int kWindowRoom = 32;
  static constexpr int kWindowCount = 16;
  static constexpr int kCommentSize = 20;

  CNX_VestraABAPanel();
  CNX_VestraABAPanel(const CNX_VestraABAPanel& other);
  ~CNX_VestraABAPanel() override;

  // CopyFrom from another Vestra ABA panel; otherwise nothing.
  CNX_DownloadableDevice& operator=(const CNX_DownloadableDevice& other) override;
  CNX_VestraABAPanel& operator=(const CNX_VestraABAPanel& other);
  BOOL operator==(const CNX_DownloadableDevice& other) const override;
  void SerializeDevice(CArchive& ar) override;
  // Stores the model unchecked and sets device type 0x38.
  void SetPanelModel(int nModel) override;

  void CopyFrom(const CNX_VestraABAPanel& other);
  BOOL IsEqual(const CNX_VestraABAPanel& other) const;

  // ---- keys
  static int GetKeypadKeyCount() { return kKeypadKeys; }
  static int GetKeypadKeyPosition(int nEntry);
  static int GetKeypadGroupSize(int nGroup);
  static int GetKeypadGroupColumns(int nGroup);
  CNX_ButtonDefinition* GetKeypadKey(int nEntry);
  ButtonFunctionTriple GetKeypadKeyFunction(int nEntry) const;
  int GetKeypadKeyCategory(int nEntry) const;
  void ClearKeypadKeyCategory(int nEntry);
  void SetMainKeyCategory(int nKey, int nCategory);
  int GetMainKeyIndex(int nKey) const;
  void SetMainKey(int nKey, int nCode, int nArg1, int nArg2);
  ButtonFunctionTriple GetMainKey(int nKey) const;
  ButtonFunctionTriple GetFixedKey(int nKey) const;
  void SetFixedKey(int nKey, int nCode, int nArg1, int nArg2);
  ButtonFunctionTriple GetWindowKey(int nWindow, int nHalf) const;
  void SetWindowKey(int nWindow, int nHalf, int nCode, int nArg1, int nArg2);
  // The name of the keypad entry's category; an empty text and -1 when the
  // entry's key has none.
  int GetKeypadKeyCategoryName(int nEntry, CString& name) const;
  // The document's index name of a main key; an empty text and -1 when the
  // key has no index.
  int GetMainKeyIndexName(int nKey, CString& name) const;
  // The index name a keypad entry carries from the start: entries 0-8 "1"-"9",
  // entry 9 "0", entries 10-13 "A"-"D"; nullptr outside the keypad.
  static const char* GetKeypadDefaultIndexName(int nEntry);
  // A Category Index key whose index is named "0"-"9" or "A"-"D".
  static bool IsDigitIndexKey(const ButtonFunctionTriple& key);
  // Whether the name can be typed on the keypad: some keypad key's text
  // starts it and the index names of the main keys cover the rest.
  BOOL IsNameOnKeypad(const char* pszName) const;
  // The index name of a position (0 "A" ... 15 "0") found in or added to
  // the document's index names; -1 for a position without one.
  static int AddIndexNameForPosition(int nPosition);
  void SaveMainKeys();
  void RestoreMainKeys();

  // ---- download (NX_VestraABAPanelDownload.cpp). The panel has no key
  // check: it always passes. The configuration CRC numbers the category
  // keys' names, the status names of the rows and the names of the used
  // sources and destinations by the document's download names; it leaves
  // the Category Index main keys holding those numbers (the download saves
  // and restores them; the device poll uses SaveMainKeys and
  // RestoreMainKeys).
  BOOL CheckConfiguration(CNX_ErrorList&) override { return TRUE; }
  BOOL CheckAllPages(CNX_ErrorList&) override { return TRUE; }
  int Download(CNX_DownloadableDeviceInterface* pInterface) override;
  int GetDownloadStepCount() const override;
  int ComputeConfigurationCRC() override;
  // The panel's page of key caps (KeyCapLayouts.cpp).
  void PrintKeyCaps(CNX_KeyCapJob* pJob, CDC* pDC) override;
  WORD ComputeNamesCRC() override;
  // Source kinds mark the source set, Destination the destination set,
  // crosspoint kinds both; Salvo and Command String their sets; Category
  // Index both arguments into the name set.
  void MarkKey(int nCode, int nArg1, int nArg2);
  // A Category Index main key takes the download-name numbers of its
  // category's and its index's names (an empty name for none).
  void ConvertCategoryKey(int nKey);
  // The configuration lines; the first that fails ends them (its result).
  int SendConfiguration(CPanelInterface& channel);
  int SendSalvo(CPanelInterface& channel, int nSalvoID);
  const CNXTag2& GetNameSet() const { return m_names; }
  const CNXTag& GetSalvoSet() const { return m_salvos; }
  const CNXTag& GetCommandStringSet() const { return m_commandStrings; }
  // The first name the last configuration CRC could not number; empty when none.
  const CString& GetRefusedName() const { return m_refusedName; }

  // ---- windows and sets
  int GetWindowCount() const { return m_nWindowCount; }
  // A window of any kind (single-bus unless its type was changed).
  CNX_WindowDefinition* GetWindow(int nWindow) const;
  // The window when it is a single-bus window; nullptr otherwise.
  CNX_SingleBusWindowDefinition* GetSingleBusWindow(int nWindow) const;
  // Puts a new definition in place of window nWindow and hands the old one
  // back, for the caller to let go of once nothing shows it any more.
  // Nullptr (the new one is deleted) outside the windows or without one.
  std::unique_ptr<CNX_WindowDefinition> SetWindow(int nWindow, std::unique_ptr<CNX_WindowDefinition> pWindow);
  int GetWindowDestination(int nWindow) const;
  void SetWindowDestination(int nWindow, int nDestination);
  // Each grows the set to the database's names first (FitSetsToDatabase).
  int SetDestinationUsed(int nDestination, int bOn);
  int SetSourceUsed(int nSource, int bOn);
  // A panel made or stored while the database had fewer names keeps sets
  // of that size: they grow to the database's source and destination
  // counts, keeping their bits, so that every name can be marked.
  void FitSetsToDatabase();
  CNXTag2& GetSourceSet() { return m_sources; }
  CNXTag2& GetDestinationSet() { return m_destinations; }
  int GetPageCount() const { return 0; }
  void SetPageCount(int) {}
  const CNX_IDManager& GetWindowIdManager() const { return m_windowIds; }

  const char* GetPanelComment() const { return m_szComment; }
  const char* SetPanelComment(const char* pszComment);
  int GetAlphaScrollView() const { return m_nAlphabetical; }
  void SetAlphaScrollView(int n) { m_nAlphabetical = n; }

 private:
  void InitPanel();
  void CreateDefaultKeys();
  void AssignKeypadIndexNames();
  void CreateDefaultWindows();

  char m_szComment[kCommentSize] = {};
  CNX_ButtonDefinition m_fixed[kFixedKeys];
  CNX_ButtonDefinition m_windowKeys[kWindowKeyWindows][2];
  CNX_ButtonDefinition m_main[kMainKeys];
  CNX_IDManager m_windowIds{32, 32};
  int m_nWindowCount = kWindowCount;
  std::unique_ptr<CNX_WindowDefinition> m_windows[kWindowRoom];
  CNXTag2 m_destinations;
  CNXTag2 m_sources;
  CNXTag2 m_names;
  CNXTag m_salvos;
  CNXTag m_commandStrings;
  CNX_ButtonDefinition m_savedMain[kMainKeys];
  int m_nAlphabetical = 1;
  CString m_refusedName;

  // The download-name number of a text (its number goes into the name set;
  // a refused name is noted).
  int NameNumber(const char* pszText);
  // Rows of status names: the largest physical source count among the
  // enabled levels 0-7.
  static int StatusRowCount();
  static CString StatusRowName(int nLevel, int nRow);
};
