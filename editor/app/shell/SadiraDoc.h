// CSadiraDoc: the editor's one document. The engine holds the live
// database and writes the ".da4" file; the document attaches the editor to
// the engine, opens, creates and closes databases through it, keeps the
// editor's copy of the logical database (the router image) and the
// editor-side objects of the database, and answers the stored model's
// questions (CNX_EditorContext).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "editor/base/support/NX_EditorContext.h"
#include "platform/core/String.h"
#include "platform/ui/Document.h"
#include "platform/ui/UiTypes.h"

class CRouterImage;
class CSaveProgressDialog;
class CLogicalRouterObject;
class CNXBitFlag;
class CNX_LogicalDatabaseErrors;
class CNX_MatrixManager;
class ILevelComponentSource;
class CNX_IconsManager;
class CPreferences;
class CNX_ButtonColor;
class CNX_CommandList;
class CDefinedData;
class CNX_DownloadNameManager;
class CNX_UserIconTable;
class CWnd;
class CLocalSalvoList;
class CNX_DeviceList;
class CNXSalvoMap;
struct SalvoPoint;
struct IRoutingView;
struct ISalvo;
struct IDevice;
struct IDefinedData;
struct IAlarm;

// The document's strings (string table ids).
enum : unsigned {
  IDS_NEW_WITH_OTHER_CLIENTS = 61207,
  IDS_OTHER_DATABASE_IN_USE = 61208,
};

// Held by the router window from before it stores an edited logical
// database in the engine until what follows the store has run: the named
// mutex "InitializeRouterImage", so no other program loads its image from
// a half-taken edit; two seconds pass after the release (the other
// programs load their images then).
class CRouterImageEditLock {
 public:
  CRouterImageEditLock();
  ~CRouterImageEditLock();
  CRouterImageEditLock(const CRouterImageEditLock&) = delete;
  CRouterImageEditLock& operator=(const CRouterImageEditLock&) = delete;

 private:
  HANDLE m_h;
};

class CSadiraDoc : public CDocument, public CNX_EditorContext {
 public:
  CSadiraDoc();
  ~CSadiraDoc() override;
  CSadiraDoc(const CSadiraDoc&) = delete;
  CSadiraDoc& operator=(const CSadiraDoc&) = delete;

  // ---- the framework's document
  // The recent-file list is the program's (or, without one, the profile's
  // list of four).
  void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE) override;
  // Sets the event "NTEDocIsDirty" while not modified, resets it while
  // modified.
  void SetModifiedFlag(BOOL bModified = TRUE) override;
  // The main frame's caption follows the title.
  void SetTitle(LPCSTR lpszTitle) override;

  // The first call records that it has run; the second attaches to the
  // engine and opens the start database; later calls make a new database.
  BOOL OnNewDocument() override;
  BOOL OnOpenDocument(LPCSTR lpszPathName) override;
  // Saves the database under the path (".da4"; a name over 16 characters
  // is shortened on the user's word): the engine writes the router state,
  // the document the device files, the command list, the ".GPI" copy and
  // the icon list. TRUE when all was written (also while busy: nothing is
  // written then).
  BOOL OnSaveDocument(LPCSTR lpszPathName) override;
  // The same save for the backup: the path name stays, a missing ".GPI"
  // becomes "untitled.gpi", and the engine goes on with the working
  // database. FALSE while busy.
  BOOL SaveBackupCopy(LPCSTR lpszPathName);
  BOOL SaveDatabaseAs(LPCSTR lpszPathName) { return SaveBackupCopy(lpszPathName); }
  // Names longer than this do not download to hardware.
  static constexpr int kMaxDatabaseName = 16;
  // The name a database saved in the folder gets: the name itself when it
  // is short enough, else its first 16 characters, or, when such a ".da4"
  // exists, its first 16 - d followed by the first free counter of d digits.
  static CString ShortDatabaseName(LPCSTR lpszFolder, LPCSTR lpszName);
  // "_" and the workstation configuration name without blanks and without
  // bytes a file name cannot hold.
  static CString WorkstationCopyName(LPCSTR lpszConfigName);
  // The ".CPL" path beside a database.
  static CString GetCplPath(LPCSTR lpszDatabasePath);
  // The engine's database path with ".CMN".
  CString GetCommandListPath() const;
  // TRUE when the ".CMN" file could be opened (read or written).
  BOOL LoadCommandList();
  BOOL SaveCommandList(LPCSTR lpszDatabasePath);
  // ".dev" (the device list), ".ofx" and ".nms" beside the ".CPL" path.
  BOOL SaveDeviceFiles(LPCSTR lpszCplPath);
  // FALSE only when neither ".dev" nor ".CPL" opens; reloads the local
  // salvos, the command list and the download names too.
  BOOL LoadDeviceFiles(LPCSTR lpszCplPath);
  // Offers to write the database's folder and name into every writable
  // control-program panel file ("*.pan" of the user panels folder).
  void UpdatePanelFiles(LPCSTR lpszDatabasePath);
  // Copies every file of the database's folder tree whose name (without
  // extension, case ignored) is the database's, beside itself under the new
  // name with its own extension.
  void CopyCompanionFiles(LPCSTR lpszDatabasePath, LPCSTR lpszNewName);
  void AddFoundFile(LPCSTR lpszPath);
  // Edits a salvo (negative: a new one) in the salvo editor the map names
  // (the control program in its salvo-edit mode), waiting with the "Running
  // Salvo Editor" dialog until it ends. When it saved salvos
  // ("RTRV_VT_SalvoSaved" exists) the document is marked modified, the atom
  // deleted, and TRUE returned.
  BOOL EditSalvoInControlProgram(CWnd* pParent, const CNXSalvoMap& map, int nSalvoID);
  // Workstation mode: the outside router service is not on this system;
  // a trace line says so.
  // The whole database through the router service (a workstation launch's
  // operations 3 and 4, and every save in workstation mode); every outcome
  // is shown in a message box.
  void LoadDatabaseFromService();
  void SaveDatabaseToService();
  // Each status the save's progress window shows (tests watch it).
  virtual void OnServiceSaveStatus(CSaveProgressDialog& /*dialog*/) {}
  // The close check of the main frame; FALSE when the user cancels. A
  // modified document asks GetCloseQuestion (Yes saves); with other
  // programs on the engine the database is then opened again from disk for
  // them. The write token and the engine session are given back.
  BOOL QueryCloseDatabase();
  // "Save Changes to " with the path, or in workstation mode with the
  // configuration name, else the view name, and "?"; "Do you want to save
  // the changes?" when the workstation gave neither.
  CString GetCloseQuestion() const;
  // Posts "RTTE_Close" to every program and waits (serving messages) until
  // at most one client is left or the wait runs out; the last count.
  int CloseOtherClients();
  BOOL ConfirmCloseOtherClients();
  // Re-attaches after the engine host died: opens the session again on the
  // document's path and pulls the definitions. TRUE when attached.
  BOOL ReattachAfterEngineLoss();
  // The engine could not load its database ("RTTE_InitError" 4): the fixed
  // text with the engine's database path and why it was not loaded.
  void SayDatabaseNotLoaded();

  // ---- operations on the engine and the logical database
  // Setters refuse (0, nothing changed) before the start-up attach and while
  // a database loads; otherwise they call the engine with the frame's window
  // as the key, mark the document modified and answer 1 (the engine's own
  // answer is not looked at). Sources and destinations also keep the value
  // in the router image. Getters answer their default without a link.

  // Logical sources and destinations.
  BOOL SetSourceName(int nSource, LPCSTR lpszName);
  BOOL SetDestinationName(int nDestination, LPCSTR lpszName);
  BOOL SetPhysicalSource(int nLevel, int nSource, int nPhysical);
  BOOL SetPhysicalDestination(int nLevel, int nDestination, int nPhysical);
  // The image's physical index; -2 when the object is missing.
  int GetPhysicalSource(int nLevel, int nSource) const override;
  int GetPhysicalDestination(int nLevel, int nDestination) const override;
  // The engine's logical object on a physical port.
  int GetLogicalSource(int nLevel, int nPhysical) const;
  int GetLogicalDestination(int nLevel, int nPhysical) const override;
  BOOL SetSourceValidLevels(int nSource, const CNXBitFlag& levels);
  BOOL SetDestinationValidLevels(int nDestination, const CNXBitFlag& levels);
  // The object's valid levels that the engine has enabled; FALSE (and an
  // empty mask) when the object is missing.
  BOOL GetSourceValidLevels(int nSource, CNXBitFlag& levels) const override;
  BOOL GetDestinationValidLevels(int nDestination, CNXBitFlag& levels) const override;
  BOOL SetSourceIcon(int nSource, int nIcon);
  BOOL SetDestinationIcon(int nDestination, int nIcon);
  // The object's icon from the icon list; icon 158 of the program when the
  // list holds none there; null when the object is missing. The caller
  // destroys it.
  HICON GetSourceIcon(int nSource) const;
  HICON GetDestinationIcon(int nDestination) const;
  HICON GetIconByIndex(int nIcon) const;
  // The engine takes the count; the image follows up to 16383, new objects
  // taking the image's physical counts of the 16 levels.
  BOOL SetLogicalSources(int nCount);
  BOOL SetLogicalDestinations(int nCount);

  // Levels and physical sizes.
  BOOL GetLevelEnables(CNXBitFlag& levels) const;
  BOOL GetLevelEnableArray(int enables[16]) const;
  // 16 without a link.
  int GetPhysicalSources(int nLevel) const;
  int GetPhysicalDestinations(int nLevel) const;

  // Physical status names, categories and index names: always asked of the
  // engine.
  CString GetPhysSourceName(int nLevel, int nPhysical) const;
  // 0 and nothing marked when the name is the engine's already; else the
  // engine's answer.
  int SetPhysSourceName(int nLevel, int nPhysical, LPCSTR lpszName);
  BOOL IsPhysStatusNameDirty(int nLevel, int nPhysical) const;
  BOOL SetPhysStatusNameDirty(int nLevel, int nPhysical, BOOL bDirty);
  int GetCategoryNameCount() const;
  int RewindCategoryNames() const;
  int GetNextCategoryName(void* pRecord) const;
  int GetIndexNameCount() const;
  int RewindIndexNames() const;
  int GetNextIndexName(void* pRecord) const;
  // The id of the new or equal name, or the engine's negative error.
  int AddIndexName(LPCSTR lpszName);

  // Communication and engine settings (not kept in the image).
  BOOL SetCommPort(int nPortIndex);  // zero-based
  int GetCommPort() const;
  BOOL SetBaudRateCode(int nCode);
  int GetBaudRateCode() const;
  BOOL SetConnectionType(int nType);  // 0 serial, 1 modem, 2 IP
  int GetConnectionType() const;
  BOOL SetDialMode(BOOL bRotary);     // "P" rotary, "T" tone
  BOOL GetDialMode() const;
  BOOL SetMaxRetries(int n);
  int GetMaxRetries() const;
  BOOL SetWaitPeriod(int n);
  int GetWaitPeriod() const;
  BOOL SetPausePeriod(int n);
  int GetPausePeriod() const;
  BOOL SetWaitAfterConnect(int n);
  int GetWaitAfterConnect() const;
  BOOL SetDemoMode(BOOL bDemo);
  BOOL IsDemoMode() const;
  // Sends the name only when it differs from the engine's.
  BOOL SetSystemName(LPCSTR lpszName);
  BOOL GetSystemName(CString& strName) const;
  BOOL SetPhoneNumber(LPCSTR lpszNumber);
  BOOL GetPhoneNumber(CString& strNumber) const;
  BOOL SetModemInitString(LPCSTR lpszText);
  BOOL GetModemInitString(CString& strText) const;
  BOOL GetIpAddressCount(int& nCount) const;
  BOOL GetIpAddress(CString& strAddress, int nEntry) const;
  // These mark the document modified only when the engine takes them.
  BOOL AddIpAddress(LPCSTR lpszAddress);
  BOOL ClearIpAddresses();
  BOOL SetIpFailover(BOOL bFailover);
  BOOL SetIpRetries(int nRetries);
  // The same without marking the document modified.
  BOOL ApplyIpFailover(BOOL bFailover);
  BOOL ApplyIpRetries(int nRetries);
  BOOL GetIpFailover(int& nFailover) const;
  BOOL GetIpRetries(int& nRetries) const;
  // The panel fonts: no link test; a set always marks the document modified.
  BOOL GetSoftPanelFont(LOGFONT& lf) const;
  BOOL GetHardPanelFont(LOGFONT& lf) const;
  BOOL SetSoftPanelFont(const LOGFONT& lf);
  BOOL SetHardPanelFont(const LOGFONT& lf);
  // The engine's previous value; the document is not marked.
  int SetAutoSendSettings(BOOL bAutoSend);

  // Salvos of the engine (always asked).
  int GetSalvoCount() const;
  int GetSalvoID(int nIndex) const;
  BOOL GetSalvoName(int nSalvoID, CString& strName) const;
  int GetSalvoCrosspoint(int nSalvoID, int nLevel, int nDestination) const;
  // Every crosspoint the salvo stores, in one engine request (empty
  // without a link or for an unknown id).
  void GetSalvoCrosspoints(int nSalvoID, std::vector<SalvoPoint>& points) const;
  // Rebuilds the local salvos (the breakaway groups of every engine salvo).
  void ReloadLocalSalvos();

  // Whole-database operations.
  // Grows the logical database to every input and output the devices use
  // on each level (never smaller) and pushes it to the engine.
  void FitRouterImageToDevices(const ILevelComponentSource& devices);
  // Appends the logical destinations of a frame's picture-in-picture outputs
  // ("C1PIP 1" ...) and pushes the definitions.
  void AddMultiviewerDestinations(const CNX_MatrixManager& matrices);
  // Every physical source whose status name the user has not edited gets
  // the name of the logical source the engine reports on it.
  void DefaultPhysStatusNames();
  // The 16-bit sum of the CRC-16/ARC values of every physical index of the
  // image (destinations, then sources; each level 0-15).
  WORD ComputeMappingChecksum() const;

  // Small operations.
  int GetDeviceInterfaceMode() const override { return 0; }
  // "Preferences" "StatusButnInterval", default 10.
  int GetStatusButtonInterval() const;
  // The class of the display's width, by which dialogs choose their layout:
  // 0 up to 640 pixels, 1 up to 800, 2 up to 1024, 3 wider.
  int GetScreenSizeClass() const;
  // The outside router service is not on this system: the service bridge
  // answers as the engine does.
  int SaveSalvosToService(IRoutingView* pView, ISalvo* pSalvos);
  int LoadSalvosFromService(IRoutingView* pView, ISalvo* pSalvos);
  // The device list to and from the service through one bridge wrapper
  // (the launch's configuration ID, the database folder); FALSE on a
  // failure, and without the service's objects, the list then unchanged.
  BOOL SaveDevicesToService(IRoutingView* pView, IDevice* pDevice, IDefinedData* pDefinedData, IAlarm* pAlarm);
  BOOL LoadDevicesFromService(IRoutingView* pView, IDevice* pDevice, IDefinedData* pDefinedData);
  // Between the steps of a transfer through the service: serves the
  // waiting messages, so that the windows (and the engine host's pings)
  // are answered while it runs.
  virtual void PumpServiceTransfer();
  // The service's defined data (device types and categories).
  CDefinedData& GetDefinedData() { return *m_pDefinedData; }
  // The engine's connection settings as the service's connection entries,
  // and the modem's settings as the property rows of its entry; false when
  // the entries name no connection the engine can take. Failing calls of
  // the entries are thrown on; the modem rows' answer false.
  bool LoadConnectionSettingsFromService(IDevice* pDevice);
  bool LoadModemSettingsFromService(int nEntry, IDevice* pDevice);
  bool SaveConnectionSettingsToService(IDevice* pDevice);
  bool SaveModemSettingsToService(int nEntry, IDevice* pDevice);
  // The command list as property rows of the configuration; false on a
  // service error.
  // The router image with the icons of its objects, in the view of the
  // configuration; the save names the icon folder after both names. Service
  // errors of the icon calls are thrown to the caller.
  bool LoadRoutingViewFromService(IRoutingView* pView, int nConfiguration, int nView);
  bool SaveRoutingViewToService(IRoutingView* pView, int nConfiguration, int nView, LPCSTR lpszConfiguration,
                                LPCSTR lpszView);
  bool LoadCommandsFromService(IDevice* pDevice, int nConfiguration);
  bool SaveCommandsToService(IDevice* pDevice, int nConfiguration);
  // "Tessaline" or "Trevanor" in [QVSShared] of "QVSShared.ini" in the
  // install's share folder.
  static BOOL IsWorkstationInstalled();
  // The value of the first row whose name and id match; else "0".
  static CString LookupPropertyValue(const std::vector<CString>& names, const std::vector<int>& ids,
                                     const std::vector<CString>& values, LPCSTR lpszName, int nId);
  int ExportNamesConfiguration(LPCSTR) { return 0; }

  // Opens another database as Open does (asking with 61208 when other
  // programs use the engine); FALSE when declined, TRUE without a link.
  BOOL SwitchDatabase(LPCSTR lpszPathName);
  // Empties the icon list and fills it with the 43 built-in icons.
  void CreateDefaultIcons();

  // ---- the other names the editor's windows use for the same operations
  void FitRouterImageToFrame(const CNX_MatrixManager& m) { AddMultiviewerDestinations(m); }
  void UpdateLevelsForFrame(const CNX_MatrixManager& m) { AddMultiviewerDestinations(m); }
  void ResetIcons() { CreateDefaultIcons(); }
  HICON ExtractIconByIndex(int nIcon) const { return GetIconByIndex(nIcon); }
  CNX_LogicalDatabaseErrors* GetLogicalDatabaseErrors() const { return GetErrors(); }
  HWND GetEngineWindow() const { return GetMainWindowHandle(); }
  BOOL GetSourceLevels(int n, CNXBitFlag& levels) const { return GetSourceValidLevels(n, levels); }
  BOOL GetDestinationLevels(int n, CNXBitFlag& levels) const { return GetDestinationValidLevels(n, levels); }
  static BOOL IsSharedInstallation() { return IsWorkstationInstalled(); }

  // Replaces the open database by a new default database saved under the
  // path; FALSE only when the user keeps the other programs open.
  BOOL CreateDatabaseAt(LPCSTR lpszPathName);
  // The document's path, and whether that file is read-only (the flag is
  // left alone otherwise).
  void GetPathCheckReadOnly(CString& strPath, BOOL& bReadOnly) const;
  // The key colours of "butncolr.dat" (data folder); a file that cannot be
  // read leaves the colours as they are.
  void LoadButtonColors();
  BOOL SaveButtonColors();
  // The router-configuration export is gone: says so.
  void OnExportDatabase();

  // ---- accessors
  CNX_ButtonColor* GetButtonColors() const { return m_pButtonColors.get(); }
  CNX_CommandList* GetCommandList() { return m_pCommands.get(); }
  CNX_DownloadNameManager* GetDownloadNames() const { return m_pDownloadNames.get(); }
  CNX_UserIconTable* GetUserIconTable() const { return m_pUserIcons.get(); }
  CLocalSalvoList* GetLocalSalvoList() const { return m_pLocalSalvos.get(); }
  CRouterImage* GetRouterImage() const { return m_pRouterImage.get(); }
  CNX_LogicalDatabaseErrors* GetErrors() const { return m_pErrors.get(); }
  CNX_IconsManager* GetIconsManager() const { return m_pIconsManager.get(); }
  CPreferences* GetPreferences() const { return m_pPreferences.get(); }
  HWND GetMainWindowHandle() const { return m_hMainWnd; }
  int GetLinkState() const { return m_nLinkState; }
  BOOL IsLoading() const { return m_bLoading; }
  BOOL IsSessionOpen() const { return m_bSessionOpen; }
  BOOL IsWriteTokenHeld() const { return m_bWriteTokenHeld; }
  BOOL HaveTieLinesChanged() const { return m_bTieLinesChanged; }
  void SetTieLinesChanged(BOOL b) { m_bTieLinesChanged = b; }
  // Stores the router image's logical database in the engine, holding the
  // mutex "InitializeRouterImage" meanwhile.
  void PushDefinitions();
  // The store of a logical database the user edited in the router window:
  // as PushDefinitions, with a second's pause before and after it, for the
  // engine to take it in before the other programs load their images (the
  // caller holds a CRouterImageEditLock around it).
  void PushEditedDefinitions();
  // Refreshes the router image from the engine under the same mutex.
  void PullDefinitions();
  // The database's devices (".dev").
  CNX_DeviceList* GetDeviceList() const { return m_pDeviceList.get(); }

  // The frame's window, given to every engine call.
  void SetMainWindow(CWnd* pFrame) { m_pFrame = pFrame; }

  // ---- CNX_EditorContext
  BOOL AreLogicalCountsKnown() const override;
  int GetSourceCount() const override;
  int GetDestinationCount() const override;
  BOOL GetSourceName(int nSource, CString& strName) const override;
  BOOL GetDestinationName(int nDestination, CString& strName) const override;
  int GetSourceIconIndex(int nSource) const override;
  int GetIconCount() const override;
  BOOL GetIconPixels(int nIcon, std::vector<COLORREF>& pixels) const override;
  int GetDestinationIconIndex(int nDestination) const override;
  BOOL GetCategoryName(int nCategory, CString& strName) const override;
  BOOL GetIndexName(int nIndex, CString& strName) const override;
  // One past the highest id in use (ids may have gaps after deletions).
  int GetCategoryCount() const override;
  int GetIndexCount() const override;
  int GetLevelCount() const override;
  DWORD GetLevelEnables() const override;
  BOOL GetLevelName(int nLevel, CString& strName) const override;
  COLORREF GetLevelColor(int nLevel) const override;
  int GetLocalSalvoCount() const override;
  BOOL GetLocalSalvo(int nPos, int& nSalvoID, CString& strName) const override;
  // The breakaway groups of the local salvo at the position.
  int GetLocalSalvoEntryCount(int nPos) const override;
  BOOL GetLocalSalvoEntry(int nPos, int nEntry, DWORD& dwLevels, int& nPhysicalDestination,
                          int& nPhysicalSource) const override;
  const CNX_CommandList* GetCommandList() const override { return m_pCommands.get(); }
  int GetPhysicalSourceCount(int nLevel) const override { return GetPhysicalSources(nLevel); }
  // The engine's name; while a workstation save writes the devices, the
  // image's (pulled from the engine just before): the panels read every
  // status name of the database, one host request each otherwise.
  CString GetStatusName(int nLevel, int nPhysical) const override;
  CNX_DownloadNameManager* GetPanelDownloadNames() const override { return m_pDownloadNames.get(); }
  // "ParametricInfo.xml" beside the program, read at the first call;
  // nullptr when it could not be read.
  const CValidParametricInformation* GetValidParametrics() const override;
  int GetPreferenceInt(LPCTSTR lpszKey, int nDefault) const override;
  CString GetPreferenceString(LPCTSTR lpszKey, LPCTSTR lpszDefault) const override;
  CString GetDatabaseName() const override;
  CString GetWorkstationConfigName() const override;
  CString GetProgramFolder() const override;
  CString GetDatabasePath() const override;
  int GetBootTiming(int nWhich) const override;
  CString GetHostName() const override;
  DWORD GetHostAddress() const override;
  // From the document's defined data.
  BOOL FindDefinedDataId(int nList, LPCTSTR lpszName, int& nId) const override;
  BOOL AskYesNo(LPCTSTR lpszText, LPCTSTR lpszCaption) override;
  BOOL AskOkCancel(LPCTSTR lpszText, LPCTSTR lpszCaption) override;
  void ReportMessage(LPCTSTR lpszText, MessageKind nKind) override;
  // The "Tieline Change" warning (CWarningDialogEx) over the main frame.
  BOOL AskTieLineChange(const std::vector<CString>& lines) override;
  void NoteTieLinesChanged() override { m_bTieLinesChanged = TRUE; }

 protected:
  void StartupAttach();
  void LoadFromEngine();
  void ReadIcons();
  void Validate();
  void MakeDefaultShape();
  // Empties the engine's settings and gives it the default database.
  void ResetToDefaultDatabase();
  // Other programs on the engine: asks 61207 and closes them on Yes; FALSE
  // when they stay.
  BOOL CloseOthersForNewDatabase();
  // Workstation mode without a database: the templates beside the program
  // go to "../userdata/database/"; the copied "untitled.da4", or empty.
  CString CopyWorkstationTemplates();
  void PostCloseToFrame();
  // The engine reads the database from disk again and the device files are
  // read again, so that every program sees what is stored.
  void ReopenForOtherPrograms();
  HWND Key() const { return m_hMainWnd; }
  // The setters' common test: linked and not loading.
  bool CanSet() const { return m_nLinkState == 2 && !m_bLoading; }
  bool Linked() const { return m_nLinkState == 2; }
  // The common rule of the setters: refused before the attach and while
  // loading; otherwise the engine call, and the document marked modified.
  BOOL PassSetter(const std::function<void()>& call);
  // The same, keeping the value in the image's source (destination) too.
  BOOL SetSourceField(int n, const std::function<void()>& call,
                      const std::function<void(CLogicalRouterObject&)>& mirror);
  BOOL SetDestinationField(int n, const std::function<void()>& call,
                           const std::function<void(CLogicalRouterObject&)>& mirror);
  HICON IconAt(int nIcon) const;
  BOOL SaveDatabase(LPCSTR lpszPathName, BOOL bBackup);
  // Builds the tie-line connections of the device list's frames, writes
  // them back into the frames and saves "<database>.mln"; TRUE when saved.
  BOOL SaveTieLines(LPCSTR lpszDatabasePath);
  // The device list's own file steps (".dev" with ".ofx"; ".dev", else
  // ".CPL"), and the question before a ".dev" that could not be read is
  // written over (FALSE: the user keeps it).
  BOOL SaveDeviceListFile(LPCSTR lpszDevPath, LPCSTR lpszOfxPath);
  BOOL LoadDeviceListFile(LPCSTR lpszDevPath, LPCSTR lpszCplPath);
  BOOL ConfirmDeviceFileOverwrite(LPCSTR lpszDatabasePath);

  CWnd* m_pFrame = nullptr;

  int m_nLinkState = 0;
  BOOL m_bLoading = TRUE;
  // Set while a device file is read: the panels made to be read into take
  // their defaults then, and those must not add names to the database.
  BOOL m_bReadingDevices = FALSE;
  // While the devices go to or come from the service, nothing changes the
  // engine's status names and level enables, and the panels ask for them
  // once per source and destination of every key: the names come from the
  // image (pulled just before a save, pushed just before a load), the
  // enables from one read when the transfer began.
  class CKeptEngineAnswers;
  bool m_bStatusNamesFromImage = false;
  bool m_bLevelEnablesKept = false;
  int m_nKeptLevelEnables[16] = {};
  HWND m_hMainWnd = 0;
  BOOL m_bSessionOpen = FALSE;
  BOOL m_bWriteTokenHeld = FALSE;
  HANDLE m_hDirtyEvent = nullptr;
  BOOL m_bTieLinesChanged = FALSE;
  std::unique_ptr<CRouterImage> m_pRouterImage;
  std::unique_ptr<CNX_LogicalDatabaseErrors> m_pErrors;
  std::unique_ptr<CNX_IconsManager> m_pIconsManager;
  std::unique_ptr<CPreferences> m_pPreferences;
  std::unique_ptr<CNX_ButtonColor> m_pButtonColors;
  std::unique_ptr<CNX_CommandList> m_pCommands;
  std::unique_ptr<CNX_DownloadNameManager> m_pDownloadNames;
  mutable std::unique_ptr<CValidParametricInformation> m_pValidParametrics;
  std::unique_ptr<CNX_UserIconTable> m_pUserIcons;
  CNX_EditorContext* m_pPreviousContext = nullptr;
  std::unique_ptr<CLocalSalvoList> m_pLocalSalvos;
  std::vector<CString> m_foundFiles;
  std::unique_ptr<CNX_DeviceList> m_pDeviceList;
  std::unique_ptr<CDefinedData> m_pDefinedData;
  // A ".dev" that could not be read when the database was opened: the next
  // save asks before writing over it.
  CString m_strUnreadableDeviceFile;
};
