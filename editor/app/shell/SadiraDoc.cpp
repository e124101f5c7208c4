#include "editor/app/shell/SadiraDoc.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <netdb.h>
#include <netinet/in.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include <strings.h>

#include "common/EngineSettingsRecord.h"
#include "common/NX_DatabaseFile.h"
#include "common/NX_FilePath.h"
#include "common/NX_SaveSet.h"
#include "common/RouterDbFileResult.h"
#include "common/RouterImage.h"
#include "editor/comm/bridge/DefinedData.h"
#include "editor/base/utilities/ScanPath.h"
#include "editor/model/devicelist/DatabaseFiles.h"
#include "editor/model/alarms/ValidParametricInformation.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/pindral/NX_WebUserService.h"
#include "editor/model/logicaldb/NX_LogicalDatabaseErrors.h"
#include "editor/model/xylcd/CopyDataFile.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "editor/base/utilities/LogicalDefinitions.h"
#include "editor/base/utilities/NXSalvoMap.h"
#include "editor/base/utilities/Preferences.h"
#include "editor/model/panels/ControlPanelList.h"
#include "editor/model/panels/NX_ButtonColor.h"
#include "editor/model/panels/NX_CommandList.h"
#include "editor/model/panels/NX_DownloadNameManager.h"
#include "editor/model/panels/NX_UserIconTable.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/model/tielineconnections/NX_TieLineConnectionsManager.h"
#include "editor/ui/tielines/WarningDialogEx.h"
#include "editor/app/shell/LocalSalvoList.h"
#include "editor/app/shell/NX_DatabaseFileSet.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/VantrelLaunch.h"
#include "editor/widgets/NX_IconsManager.h"
#include "engine/EngineCodes.h"
#include "engine/OpenReason.h"
#include "engine/RouterEngine.h"
#include "platform/core/Clock.h"
#include "platform/core/FilePath.h"
#include "platform/core/KernelObjects.h"
#include "platform/core/LastError.h"
#include "platform/core/LocalPath.h"
#include "platform/core/Paths.h"
#include "platform/core/Profile.h"
#include "platform/core/SafeWrite.h"
#include "platform/core/Trace.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/RecentFileList.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"

namespace {

constexpr DWORD kCloseOthersWaitMs = 30000;
constexpr const char* kCannotOpen =
    "Tessaline cannot open the database\n\n%s\n\nDo you wish to select a different database ?";
constexpr const char* kCannotDetermine =
    "Tessaline cannot determine which database was used the last time it was shut down.\n\nDo you wish to select a "
    "database ?";
constexpr const char* kTokenHeld =
    "The database is being edited by another copy of Tessaline on the machine named %s. Only one copy of Tessaline "
    "can be running at a time. Click the OK button to terminate this copy. ";
constexpr const char* kWorkstationNoDatabase = "TE cannot determine which DB was used the last time it was shut down.";
constexpr const char* kOthersDidNotClose = "The other programs did not close. Nothing was changed.";
constexpr const char* kShortenName =
    "File names over %s characters will not download to hardware\nUse shortened file name:\"%s\" instead?";
constexpr const char* kCloseForNewName =
    "There are applications running that are using the current database. You will have to close those applications "
    "before you can save this database with a new name.\n\r\n\r          Do you want to close those applications now?";
constexpr const char* kSaveFailed = "An error occurred while trying to save the database\n\n%s\n\n%s";
constexpr const char* kSaveFailedOnDisk =
    "Not all of the data could be written to disk.\nPlease be sure that the disk is not full or write-protected.";
constexpr const char* kSaveLeftToTheNextOpen =
    "The router engine ended during the save, after it wrote the database file. Its other files are put in place "
    "when the database is next opened or saved; the changes are not saved.";
constexpr const char* kSaveKeptNothing = "The files are as they were before this save, and the changes are not saved.";
constexpr const char* kUpdatePanelFiles =
    "Tessaline can automatically update the necessary entries of Vantrel panel (.PAN) files to reference the current "
    "database path. ";
constexpr const char* kUpdatePanelFilesQuestion =
    "\n\nWould you like Tessaline to automatically update  the panel files? (Any open instances of Vantrel will need "
    "to be closed first)";
// The engine releases the write mutex before its save returns; this only
// bounds a host that died in between.
constexpr DWORD kWriteStateWaitMs = 30000;
constexpr const char* kWriteStateMutexName = "TEDBWriteStateAccess";
constexpr const char* kDeviceFileDamaged = "The device file %s could not be read. The database is opened without its devices.";
constexpr const char* kReplaceDeviceFile =
    "The device file %s could not be read. Replace it with the current device list?\n\nThe tie-line file %s and "
    "the frame list %s are written from the current device list too.";
constexpr UINT kFileNewCommand = 57600;
constexpr const char* kSaveChangesTo = "Save Changes to ";
constexpr const char* kSaveChangesUnnamed = "Do you want to save the changes";
constexpr const char* kFatalErrorCaption = "Fatal Error";
constexpr const char* kFatalErrorFormat = "%s Line %d:\nError: %lu (%8.8X)\nMessage: %s";
// Companion files larger than this are not read.
constexpr std::size_t kMaxCompanionFile = 64u * 1024u * 1024u;

bool FileExists(const CString& path) {
  struct stat st {};
  return !path.IsEmpty() && ::stat(path.GetString(), &st) == 0 && S_ISREG(st.st_mode);
}

// Copies a file over the target (making the target's folder) through a
// temporary file, so a kill leaves the old target whole; false when the
// source is missing or the copy fails.
bool CopyOver(const CString& from, const CString& to) {
  std::error_code ec;
  const std::filesystem::path target(to.GetString());
  std::filesystem::create_directories(target.parent_path(), ec);
  return CopyDataFile(from, to) == 1;
}

constexpr const char* kCannotOpenBecause = "Tessaline cannot open the database\n\n%s\n\n%s";

constexpr const char* kCannotSaveBecause = "Tessaline cannot save the database\n\n%s\n\n%s";

// Why a save of the database at the path would have to replace a file of
// its set that the user may not write, or empty: the save is refused by
// that file's name before anything of the set is written.
CString WhySetNotWritable(const CString& database) {
  CString why;
  for (int i = 0; i < CNX_DatabaseFileSet::kExtensionCount && why.IsEmpty(); ++i)
    why = WhyNotWritable(CompanionFile(database, CNX_DatabaseFileSet::Extension(i)));
  if (why.IsEmpty()) why = WhyNotWritable(CompanionFile(database, ".wld"));
  if (why.IsEmpty()) return why;
  why.SetAt(0, static_cast<char>(std::toupper(static_cast<unsigned char>(why[0]))));
  return why + ".";
}

// Why the engine did not open the database at the path.
CString WhyNotOpened(const CString& path) { return engine::WhyEngineDidNotOpen(path); }

// The fixed text of a database the engine did not load, then the file and why.
constexpr const char* kDatabaseNotLoaded = "Unable to open the database file\n\n%s\n%s";
constexpr const char* kSalvoFileUnread =
    "The salvo file\n\n%s\n\ncould not be read: %s. The database is open without its salvos.\n\n%s";
constexpr const char* kIconFileUnread =
    "The icon file\n\n%s\n\ncould not be read. The database is open with the default icons.\n\n%s";
constexpr const char* kSalvoFileKeptAs = "The file is kept as\n%s\nwhich a save leaves as it is.";
constexpr const char* kSalvoFileNotKept = "The file could not be copied aside: a save of the database replaces it.";

// A reason as a sentence: capital first, full stop last.
CString Sentence(CString text) {
  if (!text.IsEmpty()) text.SetAt(0, static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))));
  return text + ".";
}

CString ResultSentence(int result) { return Sentence(routerdb::FileResultText(result)); }

// Why the engine did not load the database at the path: the system's
// reason when it cannot be read, else what its reader finds in it.
CString WhyNotLoaded(const CString& path) {
  if (::access(path.GetString(), R_OK) != 0 || path.GetLength() > engine::kDatabasePathChars)
    return WhyNotOpened(path);
  CRouterImage image;
  CEngineSettingsRecord settings;
  const int r = CNX_DatabaseFile::Read(path.GetString(), image, settings);
  if (r != routerdb::kFileOk) return ResultSentence(r);
  return "The router engine could not load it.";
}

// Why the engine's part of a save failed (its answer: 1 saved, 0 not), and
// what that left of the database's files.
CString WhyEngineDidNotSave(const CString& target, int written) {
  CString why;
  const CString folder = PathFolder(target);
  if (target.GetLength() > engine::kDatabasePathChars) {
    why.Format("The path is longer than the %d characters the router engine keeps.", engine::kDatabasePathChars);
  } else if (GetEngineLastError() == engine::kEngineErrorNotDelivered || GetClientCount() == 0) {
    why = "The router engine ended during the save, before it wrote the database file.";
  } else if (written == 1) {
    why = "The router engine wrote another database file than this one.";
  } else if (::access(folder.IsEmpty() ? "." : folder.GetString(), W_OK) != 0) {
    why.Format("The router engine could not write the database file: %s.", std::strerror(errno));
  } else {
    why = "The router engine could not write the database file (its log says why).";
  }
  return why + "\n" + kSaveKeptNothing;
}

void SayNotLoaded(const CString& path) {
  CString text;
  text.Format(kDatabaseNotLoaded, path.GetString(), WhyNotLoaded(path).GetString());
  AfxMessageBox(text, MB_OK | MB_ICONSTOP);
}

// The engine opened the database without its salvo file, which it could
// not read: which file, why, and where the engine kept it.
void SayUnreadSalvoFile() {
  char path[MAX_PATH * 2] = "", kept[MAX_PATH * 2] = "";
  const int r = GetSalvoFileFault(path, sizeof path, kept, sizeof kept);
  if (r == routerdb::kFileOk) return;
  CString where, text;
  if (kept[0]) where.Format(kSalvoFileKeptAs, kept);
  else where = kSalvoFileNotKept;
  CString why = routerdb::FileResultText(r);
  text.Format(kSalvoFileUnread, path, why.GetString(), where.GetString());
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// The icon file is there but could not be read: which file, and where a
// copy of it is kept (beside it, as the engine keeps a salvo file).
void SayUnreadIconFile(const CString& path) {
  const CString aside = path + ".bad";
  std::error_code ec;
  std::filesystem::copy_file(path.GetString(), aside.GetString(), std::filesystem::copy_options::overwrite_existing,
                             ec);
  CString where, text;
  if (!ec) where.Format(kSalvoFileKeptAs, aside.GetString());
  else where = kSalvoFileNotKept;
  text.Format(kIconFileUnread, path.GetString(), where.GetString());
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// The start-up could not open the database: which path, and why.
void SayCannotOpen(const CString& path, const CString& why) {
  CString text;
  text.Format(kCannotOpenBecause, path.GetString(), why.GetString());
  AfxMessageBox(text, MB_OK | MB_ICONSTOP);
}

// A file of the database's set named from its old panel-list path: found
// as the database's own companion, so that another database of the folder
// whose name differs only in case keeps its files.
CString DatabaseCompanion(const char* cplPath, const char* extension) {
  return CompanionFile(PathReplaceExtension(cplPath, ".da4"), extension);
}

// A template shipped beside the program, whatever the case its file has.
CString ProgramTemplate(const char* name) { return MatchFileCase(GetProgramDir() + "/" + name); }

// A save killed beside this database is finished or dropped before the
// database is read, while the mutex keeps the engine from writing.
void FinishKilledSaveOf(const CString& database) {
  if (database.IsEmpty()) return;
  HANDLE mutex = CreateMutex(nullptr, FALSE, kWriteStateMutexName);
  const DWORD w = mutex ? WaitForSingleObject(mutex, kWriteStateWaitMs) : WAIT_FAILED;
  const bool own = w == WAIT_OBJECT_0 || w == WAIT_ABANDONED;
  if (own) {
    CNX_SaveSet::FinishKilledSave(database);
    ReleaseMutex(mutex);
  }
  if (mutex) CloseHandle(mutex);
}

CString EngineDatabasePath() {
  char path[MAX_PATH * 2] = "";
  GetDatabasePath(path);
  return CString(path);
}

// The pauses around the store of an edited logical database and after the
// release of the image mutex (program time).
constexpr DWORD kEditStorePauseMs = 1000;
constexpr DWORD kEditReleasePauseMs = 2000;

// Holds the named mutex "InitializeRouterImage" while the image is rebuilt
// from the engine or pushed to it, so two programs never do it at once.
class ImageLock {
 public:
  ImageLock() : m_h(CreateMutex(nullptr, FALSE, "InitializeRouterImage")) {
    if (m_h) WaitForSingleObject(m_h, INFINITE);
  }
  ~ImageLock() {
    if (m_h) {
      ReleaseMutex(m_h);
      CloseHandle(m_h);
    }
  }
  ImageLock(const ImageLock&) = delete;
  ImageLock& operator=(const ImageLock&) = delete;

 private:
  HANDLE m_h;
};

// The editor cannot go on without the document's dirty-state event: the
// system's text for the error, where it happened, and the process ends.
[[noreturn]] void EndOnFatalError(int nLine) {
  const DWORD code = GetLastError();
  CString text;
  text.Format(kFatalErrorFormat, "SadiraDoc.cpp", nLine, static_cast<unsigned long>(code),
              static_cast<unsigned>(code), FormatSystemMessage(code).GetString());
  ShowMessageBox(nullptr, text, kFatalErrorCaption, MB_OK | MB_ICONERROR);
  std::fflush(nullptr);
  _exit(-1);
}

}  // namespace

CSadiraDoc::CSadiraDoc()
    : m_pRouterImage(std::make_unique<CRouterImage>()),
      m_pErrors(std::make_unique<CNX_LogicalDatabaseErrors>()),
      m_pCommands(std::make_unique<CNX_CommandList>()),
      m_pDownloadNames(std::make_unique<CNX_DownloadNameManager>()),
      m_pUserIcons(std::make_unique<CNX_UserIconTable>()),
      m_pLocalSalvos(std::make_unique<CLocalSalvoList>()),
      m_pDeviceList(std::make_unique<CNX_DeviceList>()),
      m_pDefinedData(std::make_unique<CDefinedData>()) {
  CResourceTable::Get().AddStrings({
      {IDS_NEW_WITH_OTHER_CLIENTS,
       "There are applications running that are using the current database. You will have to close those "
       "applications before you can create a new database.\n\r\n\r          Do you want to close those applications "
       "now?"},
      {IDS_OTHER_DATABASE_IN_USE,
       "There are applications running that are using a database other than the one you just requested. You will "
       "have to close those applications to edit the requested database.\n\r\n\r          Do you want to close those "
       "applications now?"},
  });
  m_hDirtyEvent = CreateEvent(nullptr, TRUE, TRUE, "NTEDocIsDirty");
  if (!m_hDirtyEvent) EndOnFatalError(__LINE__);
  m_pPreviousContext = SetEditorContext(this);
}

CSadiraDoc::~CSadiraDoc() {
  SetEditorContext(m_pPreviousContext);
  if (m_hDirtyEvent) CloseHandle(m_hDirtyEvent);
}

// ---- the framework's document

void CSadiraDoc::SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU) {
  CDocument::SetPathName(lpszPathName, FALSE);
  if (GetPathName().IsEmpty()) SetTitle("untitled");
  if (!bAddToMRU || GetPathName().IsEmpty()) return;
  if (GetDocTemplate() && GetDocTemplate()->GetRecentFileList()) {
    GetDocTemplate()->AddToRecentFileList(GetPathName());
  } else {
    CRecentFileList list(4);
    list.Add(GetPathName());
  }
}

void CSadiraDoc::SetTitle(LPCSTR lpszTitle) {
  CDocument::SetTitle(lpszTitle);
  if (CSadiraApp* app = GetSadiraApp(); app && app->GetActiveDocument() == this) app->UpdateFrameTitle();
}

void CSadiraDoc::SetModifiedFlag(BOOL bModified) {
  CDocument::SetModifiedFlag(bModified);
  if (!m_hDirtyEvent) return;
  if (IsModified()) ResetEvent(m_hDirtyEvent);
  else SetEvent(m_hDirtyEvent);
}

// ---- New, Open, close

BOOL CSadiraDoc::OnNewDocument() {
  m_bLoading = TRUE;
  // The web users and panels of an unsaved database: this instance's own.
  const CString webTemp = GetWebUserTempFolder();
  if (!webTemp.IsEmpty()) DeleteFileOrFolder(webTemp, TRUE);
  if (m_nLinkState == 0 || m_nLinkState == 1) {
    SetPathName("", FALSE);
    SetModifiedFlag(FALSE);
  }
  if (m_nLinkState == 0) {
    m_nLinkState = 1;
    return TRUE;
  }
  if (m_nLinkState == 1) {
    StartupAttach();
    return TRUE;
  }

  // The New command: a new default database.
  if (!CloseOthersForNewDatabase()) {
    m_bLoading = FALSE;
    return FALSE;
  }
  SetPathName("", FALSE);
  SetModifiedFlag(FALSE);
  {
    CWaitCursor wait;
    ResetToDefaultDatabase();
    // The devices belong to the database that was open.
    m_pDeviceList->RemoveAll();
    m_strUnreadableDeviceFile.Empty();
    SetModifiedFlag(TRUE);
    CString folder = ::GetProfileString("Recent File List", "File1", "");
    const int slash = folder.ReverseFind('/');
    folder = slash >= 0 ? folder.Left(slash + 1) : CString();
    SetPathName(folder + "untitled.da4", FALSE);
  }
  m_bLoading = FALSE;
  SetModifiedFlag(FALSE);
  ReadIcons();
  ReloadLocalSalvos();
  Validate();
  UpdateAllViews(nullptr);
  return TRUE;
}

BOOL CSadiraDoc::CloseOthersForNewDatabase() {
  if (GetClientCount(Key()) <= 1) return TRUE;
  SetPathName(EngineDatabasePath(), FALSE);
  if (AfxMessageBox(IDS_NEW_WITH_OTHER_CLIENTS, MB_YESNO | MB_ICONQUESTION) != IDYES) return FALSE;
  if (CloseOtherClients() > 1) {
    AfxMessageBox(kOthersDidNotClose, MB_OK | MB_ICONWARNING);
    return FALSE;
  }
  return TRUE;
}

void CSadiraDoc::ResetToDefaultDatabase() {
  ResetSettings(Key());
  {
    ImageLock lock;
    PullLogicalDefinitions(Key(), *m_pRouterImage);
  }
  MakeDefaultShape();
  PushDefinitions();
}

BOOL CSadiraDoc::CreateDatabaseAt(LPCSTR lpszPathName) {
  if (m_nLinkState != 2) return TRUE;
  m_bLoading = TRUE;
  if (!CloseOthersForNewDatabase()) {
    m_bLoading = FALSE;
    return FALSE;
  }
  SetPathName("", FALSE);
  SetModifiedFlag(FALSE);
  const CString path = lpszPathName ? lpszPathName : "";
  {
    CWaitCursor wait;
    ResetToDefaultDatabase();
    SetPathName(path);
    SaveRouterStateAs(path, Key());
  }
  m_bLoading = FALSE;
  const CSadiraApp* app = GetSadiraApp();
  const bool saveOnClose = app && app->m_nTrvOperation == 1 && app->m_bActionSave && app->m_bCloseWhenDone;
  SetModifiedFlag(saveOnClose ? TRUE : FALSE);
  m_pDeviceList->RemoveAll();
  m_strUnreadableDeviceFile.Empty();
  SaveDeviceFiles(GetCplPath(path));
  if (app && app->m_nTrvOperation == 1) {
    CopyOver(ProgramTemplate("untitled.gpi"), CompanionFile(path, ".GPI"));
  }
  ReadIcons();
  ReloadLocalSalvos();
  Validate();
  UpdateAllViews(nullptr);
  return TRUE;
}

void CSadiraDoc::GetPathCheckReadOnly(CString& strPath, BOOL& bReadOnly) const {
  strPath = GetPathName();
  if (!GetPathName().IsEmpty() && ::access(GetPathName().GetString(), F_OK) == 0 &&
      ::access(GetPathName().GetString(), W_OK) != 0)
    bReadOnly = TRUE;
}

void CSadiraDoc::LoadButtonColors() {
  if (!m_pButtonColors) m_pButtonColors = std::make_unique<CNX_ButtonColor>();
  CNX_ButtonColor read;
  if (ReadStoredFile(GetButtonColorsPath(), [&](CArchive& ar) { read.Serialize(ar); }, 64 * 1024) == kStoredFileOk)
    *m_pButtonColors = read;
}

BOOL CSadiraDoc::SaveButtonColors() {
  if (!m_pButtonColors) return FALSE;
  return WriteStoredFile(GetButtonColorsPath(), [&](CArchive& ar) { m_pButtonColors->Serialize(ar); }) ==
                 kStoredFileOk
             ? TRUE
             : FALSE;
}

void CSadiraDoc::OnExportDatabase() { AfxMessageBox("TE no longer support exporting DB to XML file.", MB_OK); }

CString CSadiraDoc::CopyWorkstationTemplates() {
  const CString to = GetProgramDir() + "/../userdata/database/";
  // A template left there under another spelling is the one written over.
  for (const char* name : {"untitled.slv", "untitled.cpl", "untitled.gpi", "untitled.da4"})
    CopyOver(ProgramTemplate(name), MatchFileCase(to + name));
  return FindFileAnyCase(to + "untitled.da4");
}

void CSadiraDoc::MakeDefaultShape() {
  CRouterImage& image = *m_pRouterImage;
  CNXBitFlag levels;
  levels.SetValue(0x7);
  image.SetLevelEnableMask(levels);
  image.SetLevelCount(16);
  image.SetLogicalSourceCount(0);
  image.SetLogicalDestinationCount(0);
  for (int level = 0; level < 16; ++level) {
    image.SetPhysicalSourceCount(level, 0);
    image.SetPhysicalDestinationCount(level, 0);
  }
  for (int level = 0; level < 16; ++level) {
    image.SetPhysicalSourceCount(level, 64);
    image.SetPhysicalDestinationCount(level, 64);
  }
  image.SetLogicalSourceCount(64);
  image.SetLogicalDestinationCount(64);
}

void CSadiraDoc::PostCloseToFrame() {
  if (m_pFrame && m_pFrame->GetSafeHwnd()) m_pFrame->PostMessage(WM_CLOSE);
}

void CSadiraDoc::StartupAttach() {
  m_hMainWnd = m_pFrame ? m_pFrame->GetSafeHwnd() : 0;
  m_nLinkState = 2;
  m_pButtonColors = std::make_unique<CNX_ButtonColor>();
  LoadButtonColors();
  m_pPreferences = std::make_unique<CPreferences>();
  CSadiraApp* app = GetSadiraApp();
  const CString requested = app ? app->m_strCommandLineDatabase : CString();
  if (app && !app->m_strCommandLineRefusal.IsEmpty()) {
    // A path that names nothing here opens nothing, not even the running
    // database in its place.
    SayCannotOpen(app->m_options.database, app->m_strCommandLineRefusal);
    app->m_bRequestedDatabaseFound = FALSE;
    app->SetStartupFailure(2);
    PostCloseToFrame();
    m_bLoading = FALSE;
    return;
  }

  m_bSessionOpen = OpenEngineSession("", Key());
  CString path;
  // Whether the database the command line's actions act on is open: one
  // the engine did not load (damaged, missing) or another in its place is
  // never saved over the file or into the router service.
  bool loaded = GetEngineLastError() != engine::kEngineErrorDatabaseNotLoaded;
  if (m_bSessionOpen) {
    path = EngineDatabasePath();
    FinishKilledSaveOf(path);
    // The same file reached through a link or a "./" step is the running one.
    if (!requested.IsEmpty() && !IsSameFile(requested, path)) {
      loaded = false;
      if (ConfirmCloseOtherClients()) {
        FinishKilledSaveOf(requested);
        loaded = OpenDatabase(requested, Key()) > 0;
        path = EngineDatabasePath();
      }
    }
  } else {
    path = requested;
    if (path.IsEmpty()) ReadLastDatabasePath(path);
    if (!FileExists(path) && app && app->IsWorkstationMode()) {
      path = CopyWorkstationTemplates();
      if (path.IsEmpty()) AfxMessageBox(kWorkstationNoDatabase, MB_OK | MB_ICONWARNING);
    } else if (!FileExists(path)) {
      CString question;
      if (path.IsEmpty()) question = kCannotDetermine;
      else question.Format(kCannotOpen, path.GetString());
      path.Empty();
      if (AfxMessageBox(question, MB_YESNO | MB_ICONWARNING) == IDYES) {
        CFileDialog dlg(TRUE, "da4", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                        "Tessaline Database (*.da4)|*.da4||", m_pFrame);
        if (dlg.DoModal() == IDOK) path = dlg.GetPathName();
      }
    }
    if (!path.IsEmpty()) {
      FinishKilledSaveOf(path);
      m_bSessionOpen = OpenEngineSession(path, Key());
      loaded = m_bSessionOpen && GetEngineLastError() != engine::kEngineErrorDatabaseNotLoaded &&
               (requested.IsEmpty() || path == requested);
    }
    if (!m_bSessionOpen) {
      // No path is the user's own choice; a path that did not open is said.
      if (!path.IsEmpty()) SayCannotOpen(path, WhyNotOpened(path));
      if (app) app->SetStartupFailure(2);
      PostCloseToFrame();
    }
  }
  if (m_bSessionOpen) {
    LoadFromEngine();
    if (QueryWriteToken(Key()) == -500) {
      char holder[256] = "";
      GetWriteTokenHolder(holder);
      CString text;
      text.Format(kTokenHeld, holder);
      AfxMessageBox(text, MB_OK);
      PostCloseToFrame();
    } else {
      m_bWriteTokenHeld = AcquireWriteToken(Key()) == 1 ? TRUE : FALSE;
      SetPathName(path);
    }
  }
  if (app) app->m_bRequestedDatabaseFound = m_bSessionOpen && loaded ? TRUE : FALSE;
  m_bLoading = FALSE;
  Validate();
  UpdateAllViews(nullptr);
}

void CSadiraDoc::LoadFromEngine() {
  {
    ImageLock lock;
    PullLogicalDefinitions(Key(), *m_pRouterImage);
  }
  ReadIcons();
  const CString path = GetPathName().IsEmpty() ? EngineDatabasePath() : CString(GetPathName());
  if (!path.IsEmpty()) LoadDeviceFiles(GetCplPath(path));
  else ReloadLocalSalvos();
  SayUnreadSalvoFile();
}

void CSadiraDoc::SayDatabaseNotLoaded() { SayNotLoaded(EngineDatabasePath()); }

void CSadiraDoc::CreateDefaultIcons() {
  m_pIconsManager = std::make_unique<CNX_IconsManager>();
  m_pIconsManager->LoadDefaultIcons();
}

BOOL CSadiraDoc::SwitchDatabase(LPCSTR lpszPathName) {
  if (m_nLinkState != 2) return TRUE;
  return OnOpenDocument(lpszPathName);
}

void CSadiraDoc::ReadIcons() {
  m_pIconsManager.reset();
  const CString path = GetPathName().IsEmpty() ? EngineDatabasePath() : CString(GetPathName());
  if (!path.IsEmpty()) {
    const CString icons = CompanionFile(path, ".ics");
    m_pIconsManager.reset(CNX_IconsManager::ReadIconFile(icons));
    struct stat st {};
    // One that is there but cannot be read is said, and kept from the save
    // that writes the default icons over it.
    if (!m_pIconsManager && ::lstat(icons.GetString(), &st) == 0) SayUnreadIconFile(icons);
  }
  if (!m_pIconsManager) CreateDefaultIcons();
}

void CSadiraDoc::Validate() {
  m_pErrors->SetRouterImage(m_pRouterImage.get());
  m_pErrors->CheckAll();
}

BOOL CSadiraDoc::OnOpenDocument(LPCSTR lpszPathName) {
  const CString requested = lpszPathName ? lpszPathName : "";
  const CString inUse = EngineDatabasePath();
  if (GetClientCount(Key()) > 1 && (inUse.IsEmpty() || !IsSameFile(requested, inUse))) {
    if (!ConfirmCloseOtherClients()) return FALSE;
  }
  {
    CWaitCursor wait;
    FinishKilledSaveOf(requested);
    // 0: the engine did not load it and keeps the database it had, which
    // must not take this file's name (a save would write it over the file).
    if (OpenDatabase(requested, Key()) <= 0) {
      SayNotLoaded(requested);
      return FALSE;
    }
    ImageLock lock;
    PullLogicalDefinitions(Key(), *m_pRouterImage);
  }
  SetPathName(requested);
  Validate();
  m_bTieLinesChanged = FALSE;
  ReadIcons();
  LoadDeviceFiles(GetCplPath(requested));
  SayUnreadSalvoFile();
  UpdateAllViews(nullptr);
  return TRUE;
}

BOOL CSadiraDoc::OnSaveDocument(LPCSTR lpszPathName) { return SaveDatabase(lpszPathName, FALSE); }

BOOL CSadiraDoc::SaveBackupCopy(LPCSTR lpszPathName) { return SaveDatabase(lpszPathName, TRUE); }

CString CSadiraDoc::ShortDatabaseName(LPCSTR lpszFolder, LPCSTR lpszName) {
  const CString name = lpszName ? lpszName : "";
  if (name.GetLength() <= kMaxDatabaseName) return name;
  const CString folder = lpszFolder ? lpszFolder : "";
  auto taken = [&](const CString& candidate) {
    return !FindFileAnyCase(PathJoin(folder, candidate + ".da4")).IsEmpty();
  };
  const CString first = name.Left(kMaxDatabaseName);
  if (!taken(first)) return first;
  for (int n = 1;; ++n) {
    CString counter;
    counter.Format("%d", n);
    if (counter.GetLength() >= kMaxDatabaseName) return first;
    const CString candidate = name.Left(kMaxDatabaseName - counter.GetLength()) + counter;
    if (!taken(candidate)) return candidate;
  }
}

CString CSadiraDoc::WorkstationCopyName(LPCSTR lpszConfigName) {
  // Only bytes a file name can hold: a configuration name never reaches
  // outside the database's folder.
  CString out = "_";
  for (const char* p = lpszConfigName ? lpszConfigName : ""; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c == ' ' || c == '/' || c == '\\' || c < 0x20 || c == 0x7F) continue;
    out += static_cast<char>(c);
  }
  return out;
}

BOOL CSadiraDoc::SaveDatabase(LPCSTR lpszPathName, BOOL bBackup) {
  const CSadiraApp* app = GetSadiraApp();
  // A poll or another long device operation runs: nothing is written. A
  // backup must not pack stale files, so it is told.
  if (app && app->m_bBusy) return bBackup ? FALSE : TRUE;
  if (!lpszPathName || !*lpszPathName) return FALSE;

  HANDLE mutex = CreateMutex(nullptr, TRUE, kWriteStateMutexName);
  auto release = [&] {
    if (!mutex) return;
    ReleaseMutex(mutex);
    CloseHandle(mutex);
    mutex = nullptr;
  };

  // The file that was opened keeps its name ("DEMO.DA4"); a name given
  // without the database's extension gets it. The name is taken as given:
  // one typed in Save As never lands on a file of another case (the dialog
  // asked about that one and answers with its name when it is to be
  // replaced).
  const CString asked = lpszPathName;
  const CString extension =
      PathExtension(asked).CompareNoCase(".da4") == 0 ? CString(PathExtension(asked)) : CString(".da4");
  CString target = PathReplaceExtension(asked, extension);
  const CString folder = PathFolder(target);
  const CString title = PathFileTitle(target);
  if (title.GetLength() > kMaxDatabaseName) {
    const CString shortName = ShortDatabaseName(folder, title);
    CString limit;
    limit.Format("%d", kMaxDatabaseName);
    CString question;
    question.Format(kShortenName, limit.GetString(), shortName.GetString());
    if (AfxMessageBox(question, MB_OKCANCEL | MB_ICONWARNING) != IDOK) {
      release();
      return FALSE;
    }
    target = PathJoin(folder, shortName + extension);
  }

  // A name the engine cannot keep, or a set holding a file the user may not
  // write, is refused before anything is written: the companions would be
  // written beside a database file that never is; the document keeps its
  // name and its edits.
  CString refusal = engine::WhyEngineCannotKeep(target);
  if (refusal.IsEmpty()) refusal = WhySetNotWritable(target);
  if (const CString why = refusal; !why.IsEmpty()) {
    CString message;
    message.Format(kCannotSaveBecause, target.GetString(), why.GetString());
    AfxMessageBox(message, MB_OK | MB_ICONSTOP);
    release();
    return FALSE;
  }

  const CString working = EngineDatabasePath();
  if (!bBackup && app && app->IsWorkstationMode()) SaveDatabaseToService();

  if (!ConfirmDeviceFileOverwrite(target)) {
    release();
    return FALSE;
  }
  // A save through a link or another spelling of the path is a save in place.
  const bool newPath = working.IsEmpty() || !IsSameFile(target, working);
  BOOL commandsWritten = FALSE;
  BOOL tieLinesSaved = FALSE;
  BOOL engineSaved = FALSE;
  bool released = false;
  CString failure;  // why the save failed, when more is known than the disk
  {
    if (newPath && GetClientCount(Key()) >= 2) {
      if (AfxMessageBox(kCloseForNewName, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        release();
        return FALSE;
      }
      if (CloseOtherClients() > 1) {
        AfxMessageBox(kOthersDidNotClose, MB_OK | MB_ICONWARNING);
        release();
        return FALSE;
      }
    }
    CWaitCursor wait;
    // What a killed save left beside the target is finished or dropped
    // before this one starts, while the mutex keeps the engine from writing.
    CNX_SaveSet::FinishKilledSave(target);
    // The database's files are saved as one set: the companions wait as
    // synced temporary files until the engine has replaced the database
    // file, then all are renamed at once; a kill at any point leaves the
    // old set or (once the journal is written) one the next open finishes.
    CNX_SaveSet set(target, CNX_SaveSet::kEditorJournal);
    // The new name takes what a backup of the old one would hold (the GPI
    // panels, the devices' files in the work folder, the web pages); the
    // files this save writes next replace theirs.
    if (newPath && !working.IsEmpty()) CNX_DatabaseFileSet::CopyForNewName(CNX_FilePath(working), CNX_FilePath(target));
    SaveDeviceFiles(GetCplPath(target));
    commandsWritten = SaveCommandList(target);
    if (newPath && !working.IsEmpty()) {
      const CString oldGpi = CompanionFile(working, ".GPI");
      if (FileExists(oldGpi)) CopyDataFile(oldGpi, CompanionFile(target, ".GPI"));
      // The wild panel file goes with the database as the GPI file does:
      // without it every wild-mapped panel of the new name reads no style.
      const CString oldWild = CompanionFile(working, ".wld");
      if (FileExists(oldWild)) CopyDataFile(oldWild, CompanionFile(target, ".wld"));
    }
    tieLinesSaved = SaveTieLines(target);
    if (bBackup) {
      const CString gpi = CompanionFile(target, ".GPI");
      if (!FileExists(gpi)) CopyDataFile(ProgramTemplate("untitled.gpi"), gpi);
    }
    // An icon file that cannot be made is skipped, not a failed save.
    if (m_pIconsManager) m_pIconsManager->WriteIconFile(CompanionFile(target, ".ics"));
    set.WatchReplacedElsewhere(target);
    CString why;
    if (!set.WriteJournal(&why)) {
      LogLine("sadira", why);
      failure = Sentence(why) + "\n" + kSaveKeptNothing;
    } else {
      // The engine takes the mutex for its write and gives it back before
      // its save returns: no pause is needed here.
      if (mutex) ReleaseMutex(mutex);
      released = true;
      // Only this call's own answer tells: the shared "last save" value is
      // set anew by a host started after this one died during the save.
      const int written = newPath ? SaveRouterStateAs(target, Key()) : SaveRouterState(Key());
      engineSaved = written == 1 && set.WasReplacedElsewhere() ? TRUE : FALSE;
      if (!engineSaved && set.WasReplacedElsewhere()) {
        // The engine wrote the database file and ended before it said so:
        // the set is finished as a killed save's is, by the next open or save.
        set.LeaveToTheNextOpen();
        failure = kSaveLeftToTheNextOpen;
      } else if (!engineSaved) {
        failure = WhyEngineDidNotSave(target, written);
      }
    }
    // Without the engine's new database file the companions stay old too.
    if (engineSaved && !set.Commit(&why)) {
      LogLine("sadira", why);
      failure = Sentence(why);
      engineSaved = FALSE;
    }
  }
  if (mutex && !released) ReleaseMutex(mutex);
  if (!engineSaved && newPath && m_pIconsManager) {
    // A failed Save As still keeps the icons, beside the engine's database;
    // a failed save in place leaves that database's files as they were.
    const CString current = EngineDatabasePath();
    if (!current.IsEmpty()) m_pIconsManager->WriteIconFile(CompanionFile(current, ".ics"));
  }

  // A host that died holding the mutex leaves it abandoned, and ours.
  const DWORD waited = mutex ? WaitForSingleObject(mutex, kWriteStateWaitMs) : WAIT_FAILED;
  const bool ownMutex = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
  const BOOL ok = tieLinesSaved && ownMutex && engineSaved && commandsWritten;
  if (ok) {
    SetModifiedFlag(FALSE);
    if (!bBackup) {
      SetPathName(target);
      if (newPath) UpdatePanelFiles(target);
    }
  } else {
    CString message;
    message.Format(kSaveFailed, target.GetString(), failure.IsEmpty() ? kSaveFailedOnDisk : failure.GetString());
    AfxMessageBox(message, MB_OK);
  }
  if (ownMutex) ReleaseMutex(mutex);
  if (mutex) CloseHandle(mutex);
  mutex = nullptr;

  if (bBackup) {
    // The engine goes on with the working database.
    if (newPath)
      SaveRouterStateAs(working, Key());
    else
      SaveRouterState(Key());
  }
  if (app && app->IsWorkstationMode()) CopyCompanionFiles(target, WorkstationCopyName(app->m_strTrvConfigName));
  return ok;
}

BOOL CSadiraDoc::SaveTieLines(LPCSTR lpszDatabasePath) {
  CWaitCursor wait;
  // Stravel frames number their ports by their configured cards while the
  // table is built.
  m_pDeviceList->ForEachStravelRouter(1);
  int saved = 0;
  {
    CNX_TieLineConnectionsManager manager;
    manager.BuildConnections(m_pDeviceList.get(), TRUE);
    manager.CommitConnections();
    saved = manager.SaveToFile(lpszDatabasePath);
  }
  m_bTieLinesChanged = FALSE;
  m_pDeviceList->ForEachStravelRouter(0);
  return saved == 1 ? TRUE : FALSE;
}

CString CSadiraDoc::GetCplPath(LPCSTR lpszDatabasePath) { return CompanionFile(lpszDatabasePath, ".CPL"); }

CString CSadiraDoc::GetCommandListPath() const {
  const CString database = EngineDatabasePath();
  return database.IsEmpty() ? CString() : CompanionFile(database, ".CMN");
}

BOOL CSadiraDoc::LoadCommandList() {
  const CString path = GetCommandListPath();
  if (path.IsEmpty()) return FALSE;
  std::unique_ptr<CNX_CommandList> read;
  const int rc = ReadCommandFile(path, read);
  if (rc == kStoredFileOpenFailed) return FALSE;
  // A damaged list is not taken over: the one held stays.
  if (read) m_pCommands = std::move(read);
  return TRUE;
}

BOOL CSadiraDoc::SaveCommandList(LPCSTR lpszDatabasePath) {
  // Beside the database being saved: the engine is told its new path only
  // after the companions are written.
  if (!lpszDatabasePath || !*lpszDatabasePath || !m_pCommands) return FALSE;
  return WriteCommandFile(CompanionFile(lpszDatabasePath, ".CMN"), *m_pCommands) == kStoredFileOk ? TRUE : FALSE;
}

BOOL CSadiraDoc::SaveDeviceFiles(LPCSTR lpszCplPath) {
  const CString cpl = lpszCplPath ? lpszCplPath : "";
  if (!SaveDeviceListFile(DatabaseCompanion(cpl, ".dev"), DatabaseCompanion(cpl, ".ofx"))) return FALSE;
  if (!m_pDownloadNames) return FALSE;
  return WriteDownloadNamesFile(DatabaseCompanion(cpl, ".nms"), *m_pDownloadNames) == kStoredFileOk ? TRUE : FALSE;
}

BOOL CSadiraDoc::LoadDeviceFiles(LPCSTR lpszCplPath) {
  const CString cpl = lpszCplPath ? lpszCplPath : "";
  const BOOL devices = LoadDeviceListFile(DatabaseCompanion(cpl, ".dev"), cpl);
  ReloadLocalSalvos();
  LoadCommandList();
  std::unique_ptr<CNX_DownloadNameManager> names;
  if (ReadDownloadNamesFile(DatabaseCompanion(cpl, ".nms"), names) == kStoredFileOk && names)
    m_pDownloadNames = std::move(names);
  return devices;
}

BOOL CSadiraDoc::SaveDeviceListFile(LPCSTR lpszDevPath, LPCSTR lpszOfxPath) {
  if (WriteDeviceFile(lpszDevPath, *m_pDeviceList) != kStoredFileOk) return FALSE;
  m_strUnreadableDeviceFile.Empty();
  m_pDeviceList->WriteFrameListText(lpszOfxPath);
  return TRUE;
}

BOOL CSadiraDoc::LoadDeviceListFile(LPCSTR lpszDevPath, LPCSTR lpszCplPath) {
  m_strUnreadableDeviceFile.Empty();
  std::unique_ptr<CNX_DeviceList> loaded;
  CString error;
  m_bReadingDevices = TRUE;
  const int rc = ReadDeviceFile(lpszDevPath, loaded, &error);
  m_bReadingDevices = FALSE;
  if (rc == kStoredFileOk && loaded) {
    m_pDeviceList = std::move(loaded);
    m_pDeviceList->RefreshPanelNamesCRC();
    return TRUE;
  }
  // The devices of the database that was open do not belong to this one.
  m_pDeviceList->RemoveAll();
  struct stat st {};
  if (rc != kStoredFileOpenFailed || ::lstat(lpszDevPath, &st) == 0) {
    // A ".dev" that is there but cannot be read (damaged, or no file at all
    // but a FIFO or a device): said, and not written over without asking.
    m_strUnreadableDeviceFile = lpszDevPath;
    CString text;
    text.Format(kDeviceFileDamaged, lpszDevPath);
    if (!error.IsEmpty()) text += "\n\n" + error;
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return TRUE;
  }
  std::unique_ptr<CControlPanelList> old;
  if (ReadOldPanelListFile(lpszCplPath, old) != kStoredFileOk || !old) return FALSE;
  if (!old->IsComplete()) {
    // The user stopped at an unrecognised panel: a new default database
    // takes the place of this one.
    if (m_pFrame && m_pFrame->GetSafeHwnd()) m_pFrame->PostMessage(WM_COMMAND, kFileNewCommand, 0);
    return TRUE;
  }
  AddOldPanelsToDeviceList(*old, *m_pDeviceList);
  return TRUE;
}

BOOL CSadiraDoc::ConfirmDeviceFileOverwrite(LPCSTR lpszDatabasePath) {
  if (m_strUnreadableDeviceFile.IsEmpty()) return TRUE;
  const CString dev = CompanionFile(lpszDatabasePath, ".dev");
  if (!IsSameFile(dev, m_strUnreadableDeviceFile)) return TRUE;
  // The files the device list makes go with it, and are named.
  const CString tieLines = CompanionFile(lpszDatabasePath, ".mln");
  const CString frames = CompanionFile(GetCplPath(lpszDatabasePath), ".ofx");
  CString question;
  question.Format(kReplaceDeviceFile, dev.GetString(), tieLines.GetString(), frames.GetString());
  return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES ? TRUE : FALSE;
}

void CSadiraDoc::UpdatePanelFiles(LPCSTR lpszDatabasePath) {
  const CSadiraApp* app = GetSadiraApp();
  if (app && app->m_nTrvOperation != 0) return;
  const CString question = CString(kUpdatePanelFiles) + kUpdatePanelFilesQuestion;
  if (ShowMessageBox(m_pFrame, question, AfxGetAppName(), MB_YESNO | MB_ICONINFORMATION) != IDYES) return;
  const CString path = lpszDatabasePath ? lpszDatabasePath : "";
  const CString folder = PathStripTrailingSeparators(PathFolder(path));
  const CString fileName = PathFileName(path);
  std::error_code ec;
  const std::string panels = GetUserPanelsFolder().GetString();
  for (std::filesystem::directory_iterator it(panels, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    // "*.pan" in any case ("singlbus.PAN").
    if (name.size() < 4 || strcasecmp(name.c_str() + name.size() - 4, ".pan") != 0) continue;
    const std::string file = it->path().string();
    // Read-only files (no write bit, or not writable for us) stay as they are.
    if (IsReadOnlyFile(file.c_str())) continue;
    WritePrivateProfileString("DatabasePath", "Path", folder, file.c_str());
    WritePrivateProfileString("DatabasePath", "FileName", fileName, file.c_str());
  }
}

void CSadiraDoc::CopyCompanionFiles(LPCSTR lpszDatabasePath, LPCSTR lpszNewName) {
  const CString path = lpszDatabasePath ? lpszDatabasePath : "";
  const CString newName = lpszNewName ? lpszNewName : "";
  if (path.IsEmpty() || newName.IsEmpty()) return;
  const CString folder = PathFolder(path);
  const CString title = PathFileTitle(path);
  m_foundFiles.clear();
  {
    std::mutex lock;
    CScanPath scan;
    scan.Start(folder, [&](const char* found) {
      std::lock_guard<std::mutex> guard(lock);
      AddFoundFile(found);
    }, TRUE);
  }
  for (const CString& found : m_foundFiles) {
    if (PathFileTitle(found).CompareNoCase(title) != 0) continue;
    const CString copy = MatchFileCase(PathJoin(PathFolder(found), newName + PathExtension(found)));
    if (IsSameFile(copy, found)) continue;
    CopyDataFile(found, copy);
  }
}

BOOL CSadiraDoc::EditSalvoInControlProgram(CWnd* pParent, const CNXSalvoMap& map, int nSalvoID) {
  // A salvo editor panel file that names nothing here (a Windows drive
  // path, a path too long) would start the control program on no panel:
  // the user is told which file and why instead.
  if (!map.GetEditorPanFileProblem().IsEmpty()) {
    AfxMessageBox(map.GetEditorPanFileProblem(), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  // The control program answers to the engine window it is given; without
  // one it would edit salvos of no engine.
  if (!GetEngineWindow()) return FALSE;
  CVantrelLaunch launch(pParent);
  launch.SetSalvoEdit(map, GetEngineWindow(), nSalvoID);
  launch.DoModal();
  const ATOM saved = GlobalFindAtom("RTRV_VT_SalvoSaved");
  if (!saved) return FALSE;
  SetModifiedFlag(TRUE);
  GlobalDeleteAtom(saved);
  return TRUE;
}

void CSadiraDoc::AddFoundFile(LPCSTR lpszPath) {
  if (lpszPath) m_foundFiles.emplace_back(lpszPath);
}

CString CSadiraDoc::GetCloseQuestion() const {
  CString name = GetPathName();
  const CSadiraApp* app = GetSadiraApp();
  if (app && app->IsWorkstationMode()) {
    // The workstation user knows the database by its configuration or view.
    name = !app->m_strTrvConfigName.IsEmpty() ? app->m_strTrvConfigName : app->m_strTrvViewName;
    if (name.IsEmpty()) return CString(kSaveChangesUnnamed) + "?";
  }
  return CString(kSaveChangesTo) + name + "?";
}

void CSadiraDoc::ReopenForOtherPrograms() {
  CWaitCursor wait;
  const CString path = EngineDatabasePath();
  if (path.IsEmpty()) return;
  OpenDatabase(path, Key());
  LoadDeviceFiles(GetCplPath(path));
}

BOOL CSadiraDoc::QueryCloseDatabase() {
  const CString inUse = EngineDatabasePath();
  if (!inUse.IsEmpty()) WriteLastDatabasePath(inUse);
  if (IsModified()) {
    const int answer = AfxMessageBox(GetCloseQuestion(), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return FALSE;
    // What the save reported changes nothing below: the other programs get
    // the database as it stands on disk either way.
    if (answer == IDYES) OnSaveDocument(GetPathName());
    if (m_bSessionOpen && GetClientCount(Key()) > 1) ReopenForOtherPrograms();
    SetModifiedFlag(FALSE);
  }
  if (m_bWriteTokenHeld) {
    ReleaseWriteToken(Key());
    m_bWriteTokenHeld = FALSE;
  }
  if (m_bSessionOpen) {
    CloseEngineSession(Key());
    m_bSessionOpen = FALSE;
  }
  return TRUE;
}

int CSadiraDoc::CloseOtherClients() {
  static const UINT close = RegisterWindowMessage("RTTE_Close");
  PostMessage(HWND_BROADCAST, close, 0, 0);
  int count = GetClientCount(Key());
  WaitServingMessages(
      [&] {
        count = GetClientCount(Key());
        return count <= 1;
      },
      kCloseOthersWaitMs, WAIT_PUMP_ALL);
  return count;
}

BOOL CSadiraDoc::ConfirmCloseOtherClients() {
  if (AfxMessageBox(IDS_OTHER_DATABASE_IN_USE, MB_YESNO | MB_ICONQUESTION) != IDYES) return FALSE;
  if (CloseOtherClients() > 1) {
    AfxMessageBox(kOthersDidNotClose, MB_OK | MB_ICONWARNING);
    return FALSE;
  }
  return TRUE;
}

BOOL CSadiraDoc::ReattachAfterEngineLoss() {
  m_bSessionOpen = FALSE;
  m_bWriteTokenHeld = FALSE;
  if (GetPathName().IsEmpty() || !FileExists(GetPathName())) return FALSE;
  m_bSessionOpen = OpenEngineSession(GetPathName(), Key());
  if (!m_bSessionOpen) return FALSE;
  m_bWriteTokenHeld = AcquireWriteToken(Key()) == 1 ? TRUE : FALSE;
  {
    ImageLock lock;
    // The new host has the file's database: unsaved edits (a save the old
    // host died in) are the document's, and go to the host, not away.
    if (IsModified() && m_bWriteTokenHeld)
      PushLogicalDefinitions(Key(), *m_pRouterImage);
    else
      PullLogicalDefinitions(Key(), *m_pRouterImage);
  }
  Validate();
  UpdateAllViews(nullptr);
  return TRUE;
}

void CSadiraDoc::PushDefinitions() {
  ImageLock lock;
  PushLogicalDefinitions(Key(), *m_pRouterImage);
}

void CSadiraDoc::PushEditedDefinitions() {
  Sleep(kEditStorePauseMs);
  PushDefinitions();
  Sleep(kEditStorePauseMs);
}

CRouterImageEditLock::CRouterImageEditLock() : m_h(CreateMutex(nullptr, FALSE, engine::kImageMutex)) {
  if (m_h) WaitForSingleObject(m_h, INFINITE);
}

CRouterImageEditLock::~CRouterImageEditLock() {
  if (!m_h) return;
  ReleaseMutex(m_h);
  CloseHandle(m_h);
  Sleep(kEditReleasePauseMs);
}

void CSadiraDoc::PullDefinitions() {
  ImageLock lock;
  PullLogicalDefinitions(Key(), *m_pRouterImage);
}

// ---- CNX_EditorContext

BOOL CSadiraDoc::AreLogicalCountsKnown() const { return m_nLinkState == 2 && !m_bLoading ? TRUE : FALSE; }
int CSadiraDoc::GetSourceCount() const { return m_pRouterImage->GetSourceCount(); }
int CSadiraDoc::GetDestinationCount() const { return m_pRouterImage->GetDestinationCount(); }

BOOL CSadiraDoc::GetSourceName(int n, CString& s) const {
  // Any number the database can hold answers TRUE, with an empty name when
  // the source is missing; destinations answer FALSE then.
  const auto* o = m_pRouterImage->GetLogicalSource(n);
  s = o ? o->GetName() : "";
  return n >= 0 && n <= 16382 ? TRUE : FALSE;
}

BOOL CSadiraDoc::GetDestinationName(int n, CString& s) const {
  const auto* o = m_pRouterImage->GetLogicalDestination(n);
  s = o ? o->GetName() : "";
  return o ? TRUE : FALSE;
}

int CSadiraDoc::GetIconCount() const { return m_pIconsManager ? m_pIconsManager->GetIconCount() : 0; }

BOOL CSadiraDoc::GetIconPixels(int nIcon, std::vector<COLORREF>& pixels) const {
  return m_pIconsManager ? m_pIconsManager->GetIconPixels(nIcon, pixels) : FALSE;
}

int CSadiraDoc::GetSourceIconIndex(int n) const {
  const auto* o = m_pRouterImage->GetLogicalSource(n);
  return o ? o->GetIcon() : -1;
}

int CSadiraDoc::GetDestinationIconIndex(int n) const {
  const auto* o = m_pRouterImage->GetLogicalDestination(n);
  return o ? o->GetIcon() : -1;
}



int CSadiraDoc::GetLevelCount() const { return m_pRouterImage->GetLevelCount(); }
DWORD CSadiraDoc::GetLevelEnables() const { return m_pRouterImage->GetLevelEnableMask().Value() & 0xFFFF; }


COLORREF CSadiraDoc::GetLevelColor(int n) const {
  return n >= 0 && n < 16 ? m_pRouterImage->GetLevelColor(n) : RGB(0, 0, 0);
}

int CSadiraDoc::GetPreferenceInt(LPCTSTR key, int def) const {
  return static_cast<int>(::GetProfileInt("Preferences", key, def));
}

CString CSadiraDoc::GetPreferenceString(LPCTSTR key, LPCTSTR def) const {
  return ::GetProfileString("Preferences", key, def);
}

CString CSadiraDoc::GetDatabaseName() const {
  if (GetPathName().IsEmpty()) return CString();
  CString title = GetTitle();  // the file name
  const int dot = title.ReverseFind('.');
  return dot > 0 ? title.Left(dot) : title;
}

CString CSadiraDoc::GetWorkstationConfigName() const {
  const CSadiraApp* app = GetSadiraApp();
  return app != nullptr && app->IsWorkstationMode() ? app->m_strTrvConfigName : CString();
}

CString CSadiraDoc::GetProgramFolder() const { return GetProgramDir(); }

const CValidParametricInformation* CSadiraDoc::GetValidParametrics() const {
  if (!m_pValidParametrics) {
    m_pValidParametrics = std::make_unique<CValidParametricInformation>();
    m_pValidParametrics->Load(GetParametricInfoPath());
  }
  return m_pValidParametrics->IsLoaded() ? m_pValidParametrics.get() : nullptr;
}

CString CSadiraDoc::GetDatabasePath() const { return EngineDatabasePath(); }

int CSadiraDoc::GetBootTiming(int nWhich) const {
  const CSadiraApp* app = GetSadiraApp();
  if (app == nullptr) return -1;
  switch (nWhich) {
    case 0: return app->m_nRestoreDelay;
    case 1: return app->m_nCombinerDelay;
    case 2: return app->m_nPrimaryDelay;
    case 3: return app->m_nThreadRestoreDelay;
    default: return -1;
  }
}

CString CSadiraDoc::GetHostName() const {
  char name[256] = "";
  if (gethostname(name, sizeof(name) - 1) != 0) return CString();
  return CString(name);
}

DWORD CSadiraDoc::GetHostAddress() const {
  const CString host = GetHostName();
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* res = nullptr;
  if (host.IsEmpty() || getaddrinfo(host.GetString(), nullptr, &hints, &res) != 0 || !res) return 0;
  DWORD addr = reinterpret_cast<sockaddr_in*>(res->ai_addr)->sin_addr.s_addr;  // network order: first octet low
  freeaddrinfo(res);
  return addr;
}

BOOL CSadiraDoc::AskYesNo(LPCTSTR text, LPCTSTR caption) {
  return ShowMessageBox(m_pFrame, text, caption, MB_YESNO | MB_ICONQUESTION) == IDYES ? TRUE : FALSE;
}

BOOL CSadiraDoc::AskOkCancel(LPCTSTR text, LPCTSTR caption) {
  return ShowMessageBox(m_pFrame, text, caption, MB_OKCANCEL | MB_ICONQUESTION) == IDOK ? TRUE : FALSE;
}

BOOL CSadiraDoc::AskTieLineChange(const std::vector<CString>& lines) {
  CWarningDialogEx dlg(m_pFrame);
  for (const CString& line : lines) dlg.m_lines.Add(line);
  return dlg.DoModal() == IDOK ? TRUE : FALSE;
}

void CSadiraDoc::ReportMessage(LPCTSTR text, MessageKind kind) {
  const UINT icon = kind == kError ? MB_ICONSTOP : kind == kWarning ? MB_ICONWARNING : MB_ICONINFORMATION;
  ShowMessageBox(m_pFrame, text, AfxGetAppName(), MB_OK | icon);
}
