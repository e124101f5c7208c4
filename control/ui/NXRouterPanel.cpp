#include "control/ui/NXRouterPanel.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/NX_LogSourceStatusList.h"
#include "common/RouterImage.h"
#include "common/TakeCrosspoint.h"
#include "control/TakeOutcome.h"
#include "control/ui/ConnectRouter.h"
#include "control/ui/NX_DiagnosticModeDlg.h"
#include "editor/base/utilities/LogicalDefinitions.h"
#include "editor/base/utilities/MessageWindow.h"
#include "editor/widgets/NX_IconsManager.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "platform/core/File.h"
#include "platform/core/Clock.h"
#include "platform/core/KernelObjects.h"
#include "platform/core/LocalPath.h"
#include "platform/core/Profile.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "platform/win/MessageLoop.h"

IMPLEMENT_DYNAMIC(CNXRouterPanel, CFrameWnd)

namespace {

constexpr const char* kImageMutex = "InitializeRouterImage";
constexpr DWORD kConflictWaitMs = 5000;
// How often a panel whose engine died looks for a new one.
constexpr UINT kEngineBackTickMs = 500;
// Added to the title while the router link is down.
constexpr const char* kLinkDownSuffix = " - Router Not Connected";

constexpr const char* kConflictText =
    "Vantrel has detected that the panel you are trying to launch\nis based on a different database than the one "
    "currently in use by another\nNorvex Router Control Application.\n\nTo use this panel, you must first close all "
    "running instances of\nTessaline, Vantrel, Lumbrix and Meshline Manager.\n\nDo you wish to view the error "
    "details?";

CString g_createFailure;

// Why a database file could not be opened, as far as this process can tell:
// the system's reason when it cannot read the file, else what is left.
CString DatabaseOpenReason(const char* path) {
  errno = 0;
  if (FILE* f = OpenRegularStream(path, "rb")) {
    std::fclose(f);
    return "The file is there but is not a router database this program can read, or it is damaged.";
  }
  CString why;
  why.Format("%s.", std::strerror(errno));
  return why;
}

// Holds the named mutex that serialises image loads of every process.
class ImageLoadLock {
 public:
  ImageLoadLock() : m_h(CreateMutex(nullptr, FALSE, kImageMutex)) {
    if (m_h) WaitForSingleObject(m_h, INFINITE);
  }
  ~ImageLoadLock() {
    if (m_h) {
      ReleaseMutex(m_h);
      CloseHandle(m_h);
    }
  }
  ImageLoadLock(const ImageLoadLock&) = delete;
  ImageLoadLock& operator=(const ImageLoadLock&) = delete;

 private:
  HANDLE m_h;
};

}  // namespace

const PanelMessages& GetPanelMessages() {
  static const PanelMessages m = [] {
    PanelMessages r{};
    r.dbChanged = RegisterWindowMessage("RTTE_DBChanged");
    r.initError = RegisterWindowMessage("RTTE_InitError");
    r.statusChanged = RegisterWindowMessage("RTTE_StatusChanged");
    r.connectionChanged = RegisterWindowMessage("RTTE_ConnectionChanged");
    r.close = RegisterWindowMessage("RTTE_Close");
    r.watchDog = RegisterWindowMessage("WatchDog");
    r.gpiChanged = RegisterWindowMessage("GPI_Changed");
    r.pingClientApp = RegisterWindowMessage("PingClientApp");
    r.remoteInactive = RegisterWindowMessage("RemoteInactive");
    r.doDisconnect = RegisterWindowMessage("DoDisconnect");
    r.deviceReboot = RegisterWindowMessage("DeviceReboot");
    r.srcParamStatusChanged = RegisterWindowMessage("SrcParamStatusChanged");
    r.destParamStatusChanged = RegisterWindowMessage("DestParamStatusChanged");
    r.connectRouter = RegisterWindowMessage("ConnectRouter");
    r.lockStatus = RegisterWindowMessage("LockStatus");
    r.protStatus = RegisterWindowMessage("ProtStatus");
    r.dialing = RegisterWindowMessage("RTTE_Dialing");
    r.startDial = RegisterWindowMessage("StartDial");
    r.physNotify = RegisterWindowMessage("CPhysNotify");
    r.virloStatus = RegisterWindowMessage("Virlo_STATUS");
    r.alarmStatus = RegisterWindowMessage("AlarmStatus");
    r.userDebug = RegisterWindowMessage("WM_UserDebug");
    r.isDropRecipient = RegisterWindowMessage("RTTE_IsDropRecipient");
    r.dropObject = RegisterWindowMessage("RTTE_DropObject");
    r.describeDropObject = RegisterWindowMessage("RTTE_DescribeDropObject");
    r.acceptDropObject = RegisterWindowMessage("RTTE_AcceptDropObject");
    r.checkDropObject = RegisterWindowMessage("RTTE_CheckDropObject");
    return r;
  }();
  return m;
}

CNXRouterPanel::CNXRouterPanel(const char* panelFilePath)
    : m_panelFile(panelFilePath ? panelFilePath : ""),
      m_pImage(std::make_unique<CRouterImage>()),
      m_pStatusList(std::make_unique<CNX_LogSourceStatusList>()),
      m_liveTable(static_cast<size_t>(kTableLevels) * kTableDestinations, -1),
      m_presetTable(static_cast<size_t>(kTableLevels) * kTableDestinations, -1) {
  for (int k = 0; k < 16; ++k)
    m_pImage->SetLevelColor(k, RGB(std::rand() % 256, std::rand() % 256, std::rand() % 256));
  LoadIconList();
  MapEngineMessages();
}

CNXRouterPanel::~CNXRouterPanel() = default;

void CNXRouterPanel::LoadIconList() {
  // The icon file sits beside the database: its name with ".ics".
  CString folder, fileName, database;
  ReadDatabaseKeys(m_panelFile, folder, fileName);
  if (!fileName.IsEmpty() && ResolveDatabasePath(m_panelFile, folder, fileName, database)) {
    if (CNX_IconsManager* icons = CNX_IconsManager::ReadIconFile(CompanionFile(database, ".ics"))) {
      m_pIcons.reset(icons);
      return;
    }
  }
  m_pIcons = std::make_unique<CNX_IconsManager>();
  m_pIcons->LoadDefaultIcons();
}

void CNXRouterPanel::ReadDatabaseKeys(const char* panelFile, CString& folder, CString& fileName) {
  folder = GetPrivateProfileString("DatabasePath", "Path", "", panelFile);
  folder.Trim();
  fileName = GetPrivateProfileString("DatabasePath", "FileName", "", panelFile);
  fileName.Trim();
}

bool CNXRouterPanel::ResolveDatabasePath(const char* panelFile, const char* folder, const char* fileName,
                                         CString& path, CString* why) {
  path.Empty();
  const CString base = AbsoluteFolderOf(panelFile);
  CString f = folder ? folder : "", n = fileName ? fileName : "";
  f.Trim();
  n.Trim();
  // A Windows folder is named as the file holds it, not joined to the name.
  if (IsWindowsDrivePath(f)) return ResolveStoredPath(f, base, path, why);
  if (!ResolveStoredPath(f.IsEmpty() ? n : JoinFolderAndName(f, n), base, path, why)) return false;
  // The engine keeps the database path in a field of 260 characters.
  if (path.GetLength() > engine::kDatabasePathChars) {
    if (why)
      why->Format("The path \"%s\" is longer than the %d characters the engine keeps for a database.",
                  path.GetString(), engine::kDatabasePathChars);
    path.Empty();
    return false;
  }
  return true;
}

const CString& CNXRouterPanel::GetCreateFailure() { return g_createFailure; }

CString CNXRouterPanel::JoinFolderAndName(const char* folder, const char* fileName) {
  CString f = folder ? folder : "";
  f.Trim();
  CString n = fileName ? fileName : "";
  n.Trim();
  if (f.IsEmpty()) return n;
  if (f[f.GetLength() - 1] != '/') f += "/";
  return f + n;
}

void CNXRouterPanel::MapEngineMessages() {
  const PanelMessages& m = GetPanelMessages();
  MapMessage(m.initError, &CNXRouterPanel::OnInitError);
  MapMessage(m.statusChanged, &CNXRouterPanel::OnStatusChanged);
  MapMessage(m.connectionChanged, &CNXRouterPanel::OnConnectionChangedMsg);
  MapMessage(m.dbChanged, &CNXRouterPanel::OnDBChanged);
  MapMessage(m.close, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               if (!m_closing) PostMessage(WM_CLOSE);
               return 1;
             }));
  // A refused panel has said why already: the link's silence and the
  // database it never loaded are not its news.
  MapMessage(m.watchDog, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM w, LPARAM) -> LRESULT {
               if (!m_closing && !m_refused) OnWatchDog(static_cast<int>(w));
               return 1;
             }));
  MapMessage(m.gpiChanged, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM w, LPARAM l) -> LRESULT {
               if (!m_closing) OnGpiChanged(static_cast<int>(w), LOWORD(l), HIWORD(l));
               return 1;
             }));
  MapMessage(m.pingClientApp, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               if (!m_closing) AnswerEnginePing(GetSafeHwnd());
               return 1;
             }));
  MapMessage(m.remoteInactive, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               if (!m_closing && !m_refused) OnRemoteInactive();
               return 1;
             }));
  MapMessage(m.doDisconnect, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               if (!m_closing) OnDoDisconnect();
               return 1;
             }));
  MapMessage(m.deviceReboot, &CNXRouterPanel::OnDeviceReboot);
  MapMessage(m.srcParamStatusChanged, &CNXRouterPanel::OnSrcParamStatusChanged);
  MapMessage(m.destParamStatusChanged, &CNXRouterPanel::OnDestParamStatusChanged);
}

// ---- the database

void CNXRouterPanel::GetPanelDatabaseFolder(CString&) {}

void CNXRouterPanel::GetPanelDatabaseFileName(CString& out) { out = "default.dat"; }

void CNXRouterPanel::LoadRouterImage() {
  ImageLoadLock lock;
  PullLogicalDatabaseFromEngine(GetSafeHwnd(), *m_pImage);
  ExchangeSourceStatusList(GetSafeHwnd(), *m_pImage);
}

void CNXRouterPanel::OnDatabaseOpened() { LoadRouterImage(); }

void CNXRouterPanel::OnDatabaseReload() {
  if (m_firstReload) {
    m_firstReload = 0;
    return;
  }
  LoadRouterImage();
}

// ---- creation and attach

int CNXRouterPanel::CreateFrame(LPCREATESTRUCT lpcs) {
  if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
  g_createFailure.Empty();
  CString folder, name, required, why;
  GetPanelDatabaseFolder(folder);
  GetPanelDatabaseFileName(name);
  if (!ResolveDatabasePath(m_panelFile, folder, name, required, &why)) {
    g_createFailure.Format("%s\n\n%s", CMessageWindow::ErrorText(engine::kInitDatabaseNotLoaded), why.GetString());
    return -1;
  }
  m_requiredDatabase = required;

  m_pMessageWindow = std::make_unique<CMessageWindow>();
  m_pMessageWindow->CreatePopup(this);
  m_connectionState = 0;

  if (IsAnyClientConnected()) {
    // Other windows of this process keep answering the engine (its pings)
    // while the panel waits for the engine to settle.
    WaitServingMessages([] { return false; }, kConflictWaitMs, WAIT_PUMP_ALL);
    char inUse[engine::kDatabasePathChars + 1] = "";
    GetDatabasePath(inUse);
    // One file, not one text: on this machine "a/demo.da4" and "A/demo.da4"
    // are two databases, while a link or a "./" step still names the same.
    if (!IsSameFile(required, inUse)) {
      if (ShowMessageBox(this, kConflictText, "Norvex Vantrel", MB_YESNO | MB_ICONWARNING) == IDYES) {
        // The paths as they are: lower-cased they would name other files.
        CString details;
        details.Format("Panel file:\t\t%s\n\nRequired database:\t%s\n\nDatabase in use:\t%s\n",
                       m_panelFile.GetString(), required.GetString(), inUse);
        ShowMessageBox(this, details, "Database Conflict", MB_OK | MB_ICONSTOP);
      }
      m_attached = 0;
      PostMessage(WM_CLOSE);
      return 0;
    }
  }
  m_attached = OpenEngineSession(required, GetSafeHwnd()) ? 1 : 0;
  if (!m_attached) {
    PostMessage(WM_CLOSE);
    return -1;
  }
  return 0;
}

// ---- engine messages

LRESULT CNXRouterPanel::OnInitError(WPARAM wParam, LPARAM lParam) {
  if (m_closing) return 0;
  // A refused panel is on its way out: what the link reports meanwhile
  // (its progress, or devices that do not answer) has nothing to show.
  if (m_refused) return 0;
  // The database was not loaded, or another one is in use: the panel is
  // refused before the box (which serves messages while it is up), and
  // closes after it, detaching, so that neither an empty panel nor an
  // engine it started stays behind.
  const bool refused = wParam == 4 || wParam == 6;
  if (refused) {
    m_attached = 0;
    m_refused = 1;
  }
  LRESULT r = 0;
  if (wParam == static_cast<WPARAM>(engine::kInitDatabaseNotLoaded) && !m_requiredDatabase.IsEmpty()) {
    // The fixed text, then which file and why: the window's box alone
    // names neither.
    if (m_pMessageWindow) m_pMessageWindow->ShowStatus(engine::kInitReady, 0);
    CString text;
    text.Format("%s\n\n%s\n%s", CMessageWindow::ErrorText(engine::kInitDatabaseNotLoaded),
                m_requiredDatabase.GetString(), DatabaseOpenReason(m_requiredDatabase).GetString());
    AfxMessageBox(text, MB_OK | MB_ICONSTOP);
    r = 1;
  } else if (m_pMessageWindow) {
    PlaceMessageWindow();
    r = m_pMessageWindow->ShowStatus(static_cast<int>(wParam), static_cast<int>(lParam));
  }
  if (refused) PostMessage(WM_CLOSE);
  return r;
}

LRESULT CNXRouterPanel::OnStatusChanged(WPARAM wParam, LPARAM lParam) {
  if (m_closing) return 0;
  const int destination = static_cast<int>(wParam);
  const int level = static_cast<int>(lParam & 0xFF);
  const int flags = static_cast<int>((lParam >> 8) & 0xFF);
  const int source = static_cast<std::int16_t>((lParam >> 16) & 0xFFFF);
  if (level < 8) OnCrosspointChanged(flags, level, destination, source);
  return 1;
}

LRESULT CNXRouterPanel::OnConnectionChangedMsg(WPARAM wParam, LPARAM lParam) {
  if (m_closing) return 0;
  const int was = m_connectionState;
  m_connectionState = static_cast<int>(wParam);
  if (wParam == 0) m_polledOnLink = false;
  if (wParam == 0 && lParam == engine::kConnectionEngineLost) {
    ForgetLiveStatus();
    // Whichever panel's Yes starts the next engine, this one follows it.
    SetTimer(kTimerEngineBack, kEngineBackTickMs);
  }
  ShowLinkInTitle(wParam != 0);
  OnConnectionChanged(static_cast<int>(wParam));
  // The link is back (the engine reconnected by itself, or after the
  // operator's Yes): what the panel showed while it was down is read again
  // from the engine. The router is not asked again: the engine reads it
  // whole once after a loss (or the panel whose Yes it was polls), and
  // tells every window what it hears.
  if (wParam == 1 && was != 1 && m_seenDBChanged && m_attached) RequestAllRouterStatus(GetSafeHwnd());
  return 1;
}

// "Disconnect" in a status box says the destination has no source; while
// the link is down every box says so, so the title tells the two apart.
void CNXRouterPanel::ShowLinkInTitle(bool connected) {
  if (!GetSafeHwnd()) return;
  CString title;
  GetWindowText(title);
  const int suffix = static_cast<int>(std::strlen(kLinkDownSuffix));
  const bool marked = title.GetLength() >= suffix && title.Right(suffix) == kLinkDownSuffix;
  if (connected && marked)
    SetWindowText(title.Left(title.GetLength() - suffix));
  else if (!connected && !marked)
    SetWindowText(title + kLinkDownSuffix);
}

// The message window comes up while the panel is in use (a reconnect, a
// dial): beside the panel where the screen has room, so that it hides none
// of the panel's keys.
void CNXRouterPanel::PlaceMessageWindow() {
  if (!m_pMessageWindow || !m_pMessageWindow->GetSafeHwnd() || !GetSafeHwnd()) return;
  CRect panel;
  GetWindowRect(&panel);
  CRect box;
  m_pMessageWindow->GetWindowRect(&box);
  const int w = box.Width();
  const int h = box.Height();
  const CRect screen(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  const int midX = panel.left + (panel.Width() - w) / 2;
  const int midY = panel.top + (panel.Height() - h) / 2;
  const CPoint places[] = {{midX, panel.bottom}, {midX, panel.top - h}, {panel.right, midY}, {panel.left - w, midY}};
  for (const CPoint& p : places) {
    const int x = std::clamp(static_cast<int>(p.x), 0, std::max(0, screen.Width() - w));
    const int y = std::clamp(static_cast<int>(p.y), 0, std::max(0, screen.Height() - h));
    const CRect at(x, y, x + w, y + h);
    CRect overlap;
    if (!overlap.IntersectRect(&at, &panel)) {
      m_pMessageWindow->MoveWindow(x, y, w, h, TRUE);
      return;
    }
  }
  // A panel that fills the screen: its lowest right corner, over the
  // panel's edge rather than its middle.
  m_pMessageWindow->MoveWindow(std::max(0, screen.Width() - w), std::max(0, screen.Height() - h), w, h, TRUE);
}

// The engine that reported the live crosspoints is gone: none of them can
// be vouched for, so every one shows as unknown until a new engine says.
void CNXRouterPanel::ForgetLiveStatus() {
  const int levels = std::min(8, m_pImage->GetLevelCount());
  const int destinations = m_pImage->GetDestinationCount();
  for (int k = 0; k < levels; ++k)
    for (int d = 0; d < destinations; ++d)
      if (GetLiveCrosspoint(k, d) != -1) OnCrosspointChanged(1, k, d, -1);
}

LRESULT CNXRouterPanel::OnDBChanged(WPARAM wParam, LPARAM lParam) {
  // A refused panel loads nothing: the engine's empty image would make the
  // style say that its panel file does not match the database.
  if (m_closing || m_refused) return 0;
  if (!m_seenDBChanged) {
    m_seenDBChanged = true;
    OnDatabaseOpened();
  }
  switch (LOWORD(wParam)) {
    case 0:
      OnDatabaseReload();
      break;
    case 11:
      OnPartChanged11();
      break;
    case 12:
      OnPartChanged12();
      break;
    case 13:
      OnPartChanged13();
      break;
    case 14:
      OnPartChanged14();
      break;
    case 15:
      if (LOWORD(lParam) <= 254) OnSalvoChanged(LOWORD(lParam));
      break;
    case 16:
      OnSalvosChanged();
      break;
    default:
      break;
  }
  return 1;
}

LRESULT CNXRouterPanel::OnDeviceReboot(WPARAM wParam, LPARAM lParam) {
  if (static_cast<long long>(wParam) > 0) {
    KillTimer(kTimerRepoll);
    SetTimer(kTimerRepoll, lParam == 2 ? 1000 : 8000);
  }
  return 1;
}

LRESULT CNXRouterPanel::OnSrcParamStatusChanged(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(lParam) == 1) OnSourceParameter(HIWORD(wParam), LOWORD(wParam), LOWORD(lParam));
  return 0;
}

LRESULT CNXRouterPanel::OnDestParamStatusChanged(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(lParam) == 1) OnDestinationParameter(LOWORD(wParam), HIWORD(wParam), HIWORD(lParam));
  return 0;
}

BOOL CNXRouterPanel::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The records come from the engine host, a window of another process:
  // they are handled here without making a wrapper object for its handle.
  if (message == WM_COPYDATA) {
    *pResult = OnEngineCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    return TRUE;
  }
  return CFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CNXRouterPanel::OnEngineCopyData(const COPYDATASTRUCT* cds) {
  if (m_closing) return 1;
  if (!cds || cds->cbData < 4 * sizeof(int) || !cds->lpData) return 0;
  int v[4];
  std::memcpy(v, cds->lpData, sizeof v);
  if (cds->dwData == 1)
    OnLockChanged(v[0], v[1], v[2], v[3]);
  else if (cds->dwData == 2)
    OnProtectChanged(v[0], v[1], v[2], v[3]);
  return 0;
}

void CNXRouterPanel::OnCrosspointChanged(int flags, int level, int destination, int source) {
  if (m_closing) return;
  if (level < 0 || level > 15 || level >= m_pImage->GetLevelCount()) return;
  if (destination < 0 || destination > 16382 || destination >= m_pImage->GetDestinationCount()) return;
  if (source >= 16383 || source >= m_pImage->GetSourceCount()) return;
  const size_t at = static_cast<size_t>(level) * kTableDestinations + destination;
  if (flags & 3)
    m_liveTable[at] = source;
  else if (flags & 8)
    m_presetTable[at] = source;
}

int CNXRouterPanel::GetLiveCrosspoint(int level, int destination) const {
  if (level < 0 || level >= kTableLevels || destination < 0 || destination >= kTableDestinations) return -1;
  return m_liveTable[static_cast<size_t>(level) * kTableDestinations + destination];
}

int CNXRouterPanel::GetPresetCrosspoint(int level, int destination) const {
  if (level < 0 || level >= kTableLevels || destination < 0 || destination >= kTableDestinations) return -1;
  return m_presetTable[static_cast<size_t>(level) * kTableDestinations + destination];
}

void CNXRouterPanel::ClearPresetTable() { std::fill(m_presetTable.begin(), m_presetTable.end(), -1); }

void CNXRouterPanel::OnDoDisconnect() {
  if (m_attached) DisableStatusNotify(GetSafeHwnd());
}

// ---- owner and lookups

void CNXRouterPanel::SetOwnerName(const char* name) {
  if (!name || std::strlen(name) > 15) return;
  std::strcpy(m_ownerName, name);
}

void CNXRouterPanel::GetSourceLevels(int source, CNXBitFlag* out) const {
  if (!out) return;
  const CLogicalSource* s = m_pImage->GetLogicalSource(source);
  out->SetValue(s ? (s->GetStatusLevels().Value() & m_pImage->GetLevelEnableMask().Value()) : 0);
}

CNX_LogSourceStatusList* CNXRouterPanel::GetSourceStatusList(int level, int source) {
  return m_pImage->GetStatusListManager().GetList(level, source);
}

HICON CNXRouterPanel::SourceIconHandle(int source) const {
  const CLogicalSource* s = m_pImage->GetLogicalSource(source);
  return s && m_pIcons && s->GetIcon() >= 0 ? m_pIcons->ExtractIcon(s->GetIcon()) : nullptr;
}

HICON CNXRouterPanel::DestinationIconHandle(int destination) const {
  const CLogicalDestination* d = m_pImage->GetLogicalDestination(destination);
  return d && m_pIcons && d->GetIcon() >= 0 ? m_pIcons->ExtractIcon(d->GetIcon()) : nullptr;
}

// ---- status and takes

int CNXRouterPanel::ConnectForStatus() {
  if (GetConnectionType() == 1 && ::GetConnectionState() == -6) {
    CConnectRouter dlg(this);
    dlg.SetPanel(this, m_ownerId, m_ownerName);
    const INT_PTR r = dlg.DoModal();
    if (r == IDOK && !dlg.IsConnected()) {
      PostMessage(WM_CLOSE);
      return 0;
    }
    return 1;
  }
  if (EnableStatusNotify(GetSafeHwnd(), m_ownerId, m_ownerName)) {
    m_connectionState = 1;
    return 1;
  }
  return 0;
}

int CNXRouterPanel::PollForStatus() {
  // The panel's first poll on a link is how it learns the router's state;
  // a later one (a reload, coming back after the engine) would have the
  // engine read the router again for a state it keeps current.
  if (!m_polledOnLink) m_polledOnLink = PollRouter(GetSafeHwnd()) != 0;
  // The engine tells a window of changes only: what the router already
  // routed and held before this panel registered (another panel's takes
  // and locks, a router read before the link came back) is asked for
  // whole, so that the panel shows it from the start.
  RequestAllRouterStatus(GetSafeHwnd());
  return 1;
}

void CNXRouterPanel::LevelsToArray(const CNXBitFlag* levels, int out[16], bool eightOnly) {
  for (int k = 0; k < 16; ++k) out[k] = levels && (!eightOnly || k < 8) ? levels->TestBit(k) : 0;
}

int CNXRouterPanel::TryTake(const CNXBitFlag* levels, int source, int destination, int kind, int* outcome,
                            int reportSuccess) {
  int take[16];
  LevelsToArray(levels, take, false);
  int overrideFlag = 0;
  int dummy = 0;
  if (!outcome) outcome = &dummy;
  // A take that makes no crosspoint is never sent: the engine answers it as
  // it answers a router that did not respond, and the operator would look
  // for a cable fault. Objects the image lacks are the engine's to refuse.
  const CRouterImage* image = m_pImage.get();
  if (image && destination >= 0 && destination < image->GetDestinationCount() && source >= -1 &&
      source < image->GetSourceCount()) {
    int enables[16] = {};
    ::GetLevelEnables(enables);
    std::uint16_t asked = 0;
    for (int k = 0; k < 16; ++k)
      if (take[k] && enables[k]) asked = static_cast<std::uint16_t>(asked | (1u << k));
    if (TakeCrosspointLevels(*image, asked, destination, source) == 0) {
      *outcome = TAKE_NO_SHARED_LEVEL;
      return 0;
    }
  }
  if (kind == 2) {
    overrideFlag = 1;
  } else if (kind == 1) {
    const HWND me = GetSafeHwnd();
    if (IsLogDestLocked2(me, destination)) {
      *outcome = TAKE_LOCKED;
      return 0;
    }
    if (IsLogDestProtected2(me, destination) && GetLockProtOwner2(me, destination) != m_ownerId) {
      *outcome = TAKE_PROTECTED_BY_OTHER;
      return 0;
    }
  } else if (kind != 0) {
    *outcome = TAKE_FAILED;
    return 0;
  }
  const int rc = LogicalTake(take, destination, source, GetSafeHwnd(), overrideFlag);
  int accepted = 0;
  *outcome = TakeOutcomeFromResult(rc, reportSuccess, &accepted);
  return accepted;
}

void CNXRouterPanel::BeginWait() {
  if (CWinApp* app = AfxGetApp()) app->BeginWaitCursor();
  ++m_waitDepth;
}

void CNXRouterPanel::EndWait() {
  if (m_waitDepth <= 0) return;
  --m_waitDepth;
  if (CWinApp* app = AfxGetApp()) app->EndWaitCursor();
}

void CNXRouterPanel::DisconnectDestination(const CNXBitFlag* levels, int destination) {
  int take[16];
  LevelsToArray(levels, take, false);
  BeginWait();
  LogicalTake(take, destination, -1, GetSafeHwnd(), 0);
  EndWait();
}

void CNXRouterPanel::MoveSource(int oldSource, int newSource, const CNXBitFlag* levelsA, const CNXBitFlag* levelsB) {
  BeginWait();
  for (int d = 0; d < m_pImage->GetDestinationCount(); ++d) {
    // A destination that another owner holds keeps its source: moving
    // sources must not break through anybody's lock or protect.
    const bool held = IsLogDestLocked2(0, d) || IsLogDestProtected2(0, d);
    if (held && GetLockProtOwner2(0, d) != m_ownerId) continue;
    int take[16] = {};
    bool any = false;
    for (int j = 0; j < 8; ++j) {
      if (!(levelsA && levelsA->TestBit(j)) || !(levelsB && levelsB->TestBit(j))) continue;
      if (QueryDestination(0, j, d) != oldSource) continue;
      take[j] = 1;
      any = true;
    }
    if (!any) continue;
    LogicalTake(take, d, newSource, GetSafeHwnd(), 0);
    Sleep(75);
  }
  EndWait();
}

void CNXRouterPanel::QueryDestinationState(const CNXBitFlag* levels, int destination) {
  int valid[16] = {};
  GetDestinationValidLevels(destination, valid);
  for (int i = 0; i < 8; ++i) {
    if (!(levels && levels->TestBit(i)) || !valid[i]) continue;
    char command[32];
    std::snprintf(command, sizeof command, "X?%X%X", i, destination);
    SendRouterCommand(command, " ", 4);
    PumpMessages();
    std::snprintf(command, sizeof command, "W?%X%X", i, destination);
    SendRouterCommand(command, " ", 4);
    PumpMessages();
  }
}

void CNXRouterPanel::RequestLevelStatus(const CNXBitFlag* levels) {
  for (int i = 0; i < 8; ++i) {
    if (!(levels && levels->TestBit(i))) continue;
    char command[16];
    std::snprintf(command, sizeof command, "S?%X", i);
    SendRouterCommand(command, " ", 4);
  }
}

void CNXRouterPanel::StartStatusTimer(int milliseconds) { SetTimer(kTimerLevelStatus, milliseconds); }

// ---- sweeps

void CNXRouterPanel::StartSweep(UINT timer, int limit) {
  // A sweep started while one runs (a diagnostic step shorter than its
  // sweep) takes its place: two sweeps would walk one counter, and the
  // hourglass of the first would stay up after the last had ended.
  if (m_sweepRunning) {
    KillTimer(m_sweepTimer);
    EndWait();
  }
  m_sweepTimer = timer;
  BeginWait();
  m_sweepRunning = 1;
  m_sweepCounter = 0;
  m_sweepBusy = 0;
  m_sweepLimit = limit;
  SetTimer(timer, kSweepTickMs);
}

void CNXRouterPanel::SweepTake(const CNXBitFlag* levels, int source) {
  LevelsToArray(levels, m_sweepTakeLevels, true);
  m_sweepSource = source;
  m_sweepDirection = 0;
  StartSweep(kTimerTakeSweep, m_pImage->GetDestinationCount());
}

void CNXRouterPanel::SweepDiagonal(const CNXBitFlag* levels) {
  LevelsToArray(levels, m_sweepTakeLevels, true);
  m_sweepSource = 0;
  m_sweepDirection = 1;
  StartSweep(kTimerTakeSweep, std::min(m_pImage->GetDestinationCount(), m_pImage->GetSourceCount()));
}

void CNXRouterPanel::SweepAntiDiagonal(const CNXBitFlag* levels) {
  LevelsToArray(levels, m_sweepTakeLevels, true);
  const int limit = std::min(m_pImage->GetDestinationCount(), m_pImage->GetSourceCount());
  m_sweepSource = limit - 1;
  m_sweepDirection = 2;
  StartSweep(kTimerTakeSweep, limit);
}

void CNXRouterPanel::SweepDisconnect(const CNXBitFlag* levels) {
  m_sweepLevels = levels ? *levels : CNXBitFlag();
  StartSweep(kTimerDisconnectSweep, m_pImage->GetDestinationCount());
}

void CNXRouterPanel::SweepQuery(const CNXBitFlag* levels) {
  m_sweepLevels = levels ? *levels : CNXBitFlag();
  StartSweep(kTimerQuerySweep, m_pImage->GetDestinationCount());
}

void CNXRouterPanel::OnTimer(UINT_PTR nIDEvent) {
  switch (nIDEvent) {
    case kTimerEngineBack:
      // A new engine runs (another panel attached it): register with it
      // again and read the router's status, as the panel's own Yes would.
      if (m_closing || !IsAnyClientConnected()) break;
      KillTimer(kTimerEngineBack);
      if (m_connectionState != 1 && ConnectForStatus()) PollForStatus();
      break;
    case kTimerRepoll:
      KillTimer(kTimerRepoll);
      RepollRouter(GetSafeHwnd());
      break;
    case kTimerTakeSweep:
    case kTimerDisconnectSweep:
      if (m_sweepBusy || !m_sweepRunning || nIDEvent != m_sweepTimer) break;
      if (CWinApp* app = AfxGetApp()) app->RestoreWaitCursor();
      m_sweepBusy = 1;
      if (nIDEvent == kTimerTakeSweep) {
        LogicalTake(m_sweepTakeLevels, m_sweepCounter, m_sweepSource, GetSafeHwnd(), 0);
        if (m_sweepDirection == 1) ++m_sweepSource;
        if (m_sweepDirection == 2) --m_sweepSource;
      } else {
        DisconnectDestination(&m_sweepLevels, m_sweepCounter);
      }
      if (++m_sweepCounter >= m_sweepLimit) {
        KillTimer(nIDEvent);
        EndWait();
        m_sweepRunning = 0;
      }
      m_sweepBusy = 0;
      break;
    case kTimerQuerySweep:
      if (m_sweepBusy || !m_sweepRunning || nIDEvent != m_sweepTimer) break;
      if (CWinApp* app = AfxGetApp()) app->RestoreWaitCursor();
      m_sweepBusy = 1;
      QueryDestinationState(&m_sweepLevels, m_sweepCounter);
      if (++m_sweepCounter >= m_sweepLimit) {
        KillTimer(kTimerQuerySweep);
        SendRouterCommand("Q?", " ", 4);
        EndWait();
        m_sweepRunning = 0;
      }
      m_sweepBusy = 0;
      break;
    case kTimerLevelStatus: {
      KillTimer(kTimerLevelStatus);
      const CNXBitFlag levels = m_pImage->GetLevelEnableMask();
      RequestLevelStatus(&levels);
      break;
    }
    case kTimerSequence:
      SequenceStep();
      break;
    default:
      break;
  }
  CFrameWnd::OnTimer(nIDEvent);
}

// ---- diagnostic sequence

INT_PTR CNXRouterPanel::ConfigureSequence() {
  const int dests = m_pImage->GetDestinationCount();
  const int sources = m_pImage->GetSourceCount();
  if (!m_seqConfigured) {
    m_seqInterval = 1000;
    m_seqFirstDest = 0;
    m_seqLastDest = dests - 1;
    m_seqFirstSource = 0;
    m_seqLastSource = sources - 1;
    m_seqMode = 0;
  }
  CNX_DiagnosticModeDlg dlg(this);
  dlg.m_firstDestination = m_seqFirstDest + 1;
  dlg.m_lastDestination = m_seqLastDest + 1;
  dlg.m_firstSource = m_seqFirstSource + 1;
  dlg.m_lastSource = m_seqLastSource + 1;
  dlg.m_interval = m_seqInterval;
  dlg.m_mode = m_seqMode;
  const INT_PTR r = dlg.DoModal();
  if (r != IDOK) return r;
  m_seqConfigured = 1;
  m_seqInterval = dlg.m_interval;
  m_seqMode = dlg.m_mode;
  int fd = dlg.m_firstDestination, ld = dlg.m_lastDestination, fs = dlg.m_firstSource, ls = dlg.m_lastSource;
  if (fd > ld) std::swap(fd, ld);
  if (fs > ls) std::swap(fs, ls);
  m_seqFirstDest = std::max(0, fd - 1);
  m_seqLastDest = ld - 1;
  m_seqFirstSource = std::max(0, fs - 1);
  m_seqLastSource = ls - 1;
  if (ld == 0 || m_seqLastDest >= dests) m_seqLastDest = dests - 1;
  if (ls == 0 || m_seqLastSource >= sources) m_seqLastSource = sources - 1;
  if (m_seqRunning) {
    StartStopSequence(0, nullptr);
    const CNXBitFlag none;
    StartStopSequence(1, &none);
  } else {
    m_seqDest = m_seqFirstDest;
    m_seqSource = m_seqFirstSource;
  }
  return r;
}

int CNXRouterPanel::StartStopSequence(int start, const CNXBitFlag* levels) {
  if (m_seqRunning) {
    KillTimer(kTimerSequence);
    m_seqRunning = 0;
    return 1;
  }
  if (start != 1) return 1;
  if (!m_seqConfigured) {
    // Never configured: every destination and source.
    m_seqFirstDest = 0;
    m_seqLastDest = m_pImage->GetDestinationCount() - 1;
    m_seqFirstSource = 0;
    m_seqLastSource = m_pImage->GetSourceCount() - 1;
  }
  if (levels) m_seqLevels = *levels;
  m_seqSource = m_seqFirstSource;
  m_seqDest = m_seqFirstDest;
  m_seqToggle = 0;
  SetTimer(kTimerSequence, static_cast<UINT>(std::max(1, m_seqInterval)));
  m_seqRunning = 1;
  return 0;
}

void CNXRouterPanel::SequenceStep() {
  int take[16];
  LevelsToArray(&m_seqLevels, take, true);
  auto randomIn = [](int first, int last) {
    const int span = last - first;
    return span > 0 ? first + std::rand() % span : first;
  };
  switch (m_seqMode) {
    case 0:
      if (m_seqSource < m_seqFirstSource) m_seqSource = m_seqFirstSource;
      SweepTake(&m_seqLevels, m_seqSource);
      if (++m_seqSource > m_seqLastSource) m_seqSource = m_seqFirstSource;
      break;
    case 1:
    case 2:
      if (m_seqToggle == 0)
        m_seqMode == 1 ? SweepDiagonal(&m_seqLevels) : SweepAntiDiagonal(&m_seqLevels);
      else
        SweepDisconnect(&m_seqLevels);
      m_seqToggle = !m_seqToggle;
      break;
    case 3:
      if (m_seqSource < m_seqFirstSource) m_seqSource = m_seqFirstSource;
      LogicalTake(take, m_seqDest, m_seqSource, GetSafeHwnd(), 0);
      if (++m_seqSource > m_seqLastSource) {
        m_seqSource = m_seqFirstSource;
        if (++m_seqDest > m_seqLastDest) m_seqDest = m_seqFirstDest;
      }
      break;
    case 4:
      m_seqSource = randomIn(m_seqFirstSource, m_seqLastSource);
      LogicalTake(take, m_seqDest, m_seqSource, GetSafeHwnd(), 0);
      if (++m_seqDest > m_seqLastDest) m_seqDest = m_seqFirstDest;
      break;
    case 5:
      m_seqSource = randomIn(m_seqFirstSource, m_seqLastSource);
      LogicalTake(take, randomIn(m_seqFirstDest, m_seqLastDest), m_seqSource, GetSafeHwnd(), 0);
      break;
    default:
      break;
  }
}

// ---- close

void CNXRouterPanel::OnClose() {
  m_closing = 1;
  if (m_pMessageWindow) {
    if (m_pMessageWindow->GetSafeHwnd()) m_pMessageWindow->DestroyWindow();
    m_pMessageWindow.reset();
  }
  if (m_attached || m_refused) CloseEngineSession(GetSafeHwnd());
  m_attached = 0;
  m_refused = 0;
  CFrameWnd::OnClose();
}
