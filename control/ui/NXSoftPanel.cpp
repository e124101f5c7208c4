#include "control/ui/NXSoftPanel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "common/NX_LogSourceStatusList.h"
#include "common/RouterImage.h"
#include "comms/NorvexLink.h"
#include "control/ControlMap.h"
#include "control/LockErrorPrompt.h"
#include "control/NXDestAttributes.h"
#include "control/Preferences.h"
#include "control/TakeOutcome.h"
#include "control/ui/AboutDlg.h"
#include "control/ui/CellBar.h"
#include "control/ui/MultDest.h"
#include "control/ui/NXLockError.h"
#include "control/ui/NXLockProtectControl.h"
#include "control/ui/NX_RemoteInactivity.h"
#include "control/ui/RouterControlApp.h"
#include "editor/base/utilities/NXSalvoMap.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "platform/core/Clock.h"
#include "platform/core/KernelObjects.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/win/MessageLoop.h"

IMPLEMENT_DYNAMIC(CNXSoftPanel, CNXRouterPanel)

namespace {

constexpr const char* kWatchDogText = "The router system has stopped responding. Check your serial cable!";

}  // namespace

CNXSoftPanel::CNXSoftPanel(const char* panelFilePath)
    : CNXRouterPanel(panelFilePath), m_pPrefs(std::make_unique<CPreferences>()) {
  AddControlStrings();
  if (panelFilePath && *panelFilePath) m_pPrefs->Read(panelFilePath);
  m_highlight = GetSysColor(COLOR_HIGHLIGHT);
  m_highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  m_buttonText = GetSysColor(COLOR_BTNTEXT);
  m_buttonFace = GetSysColor(COLOR_BTNFACE);
  m_useTake = m_pPrefs->m_Preferences.useTake ? 1 : 0;
  m_undo.Clear();
  m_undo.Enable(true);

  MapCommand(ID_PANEL_NOTHING, std::function<void()>([] {}));
  MapCommand(ID_LOCK_MULTIPLE, &CNXSoftPanel::OnLockMultiple);
  MapCommand(ID_PROTECT_MULTIPLE, &CNXSoftPanel::OnProtectMultiple);
  MapCommand(ID_UNDO_TAKE, &CNXSoftPanel::UndoLastTake);
  MapCommand(ID_PANEL_HELP_COMMAND, &CNXSoftPanel::OnHelpCommand);
  // F1 in a style without a topic of its own opens the soft panel's (the
  // single-bus and multi-bus panels map their own over it).
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               OnHelpCommand();
               return TRUE;
             }));
  MapUpdateUI(ID_LOCK_MULTIPLE, &CNXSoftPanel::OnUpdateMultiple);
  MapUpdateUI(ID_PROTECT_MULTIPLE, &CNXSoftPanel::OnUpdateMultiple);
  MapUpdateUI(ID_UNDO_TAKE, &CNXSoftPanel::OnUpdateUndo);
  MapSalvoCommands();
}

CNXSoftPanel::~CNXSoftPanel() = default;

// ---- the database

void CNXSoftPanel::GetPanelDatabaseFolder(CString& out) {
  CString name;
  ReadDatabaseKeys(GetPanelFilePath(), out, name);
}

void CNXSoftPanel::GetPanelDatabaseFileName(CString& out) {
  CString folder;
  ReadDatabaseKeys(GetPanelFilePath(), folder, out);
}

int CNXSoftPanel::CreatePanel(LPCREATESTRUCT lpcs) {
  if (CreateFrame(lpcs) == -1) return -1;
  if (CMenu* sys = GetSystemMenu(FALSE)) {
    sys->AppendMenu(MF_SEPARATOR);
    sys->AppendMenu(MF_STRING, IDM_PANEL_HELP, "Help...");
    sys->AppendMenu(MF_STRING, IDM_PANEL_ABOUT, "About...");
  }
  CreateSalvoChildren();
  return 0;
}

void CNXSoftPanel::OnDatabaseOpened() {
  LoadRouterImage();
  CRouterImage& image = GetRouterImage();
  m_pControlMap = std::make_unique<CControlMap>();
  m_pControlMap->SetPanelFile(GetPanelFilePath());
  m_pControlMap->SetCounts(image.GetSourceCount(), image.GetDestinationCount());
  m_pControlMap->SetCellSize(16, 16);
  m_pControlMap->Build();
  m_selectedLevels = m_pControlMap->GetLevels();
  OpenSalvoChildren();

  GetSoftPanelFont(&m_softPanelFont, GetSafeHwnd());
  for (int k = 0; k < 8; ++k) m_levelColors[k] = image.GetLevelColor(k);

  SetOwnerId(m_pPrefs->m_Preferences.panelAddress);
  SetOwnerName(m_pPrefs->m_Preferences.panelName.Left(15));

  const bool salvoEditor = IsSalvoEditorMode();
  if (!salvoEditor) ConnectForStatus();

  m_sourceParameters.assign(static_cast<size_t>(std::max(0, GetLogicalSources(GetSafeHwnd()))) * 8,
                            SourceParameter());
  if (salvoEditor && GlobalFindAtom("RTRV_Tessaline")) WriteSalvoFile();
  // The style lays itself out first; the edit begins from the queue.
  if (salvoEditor && m_startsEditorSalvo) PostMessage(WM_BEGIN_EDITOR_SALVO);
}

void CNXSoftPanel::OnDatabaseReload() {
  const bool wasFirst = m_firstReload != 0;
  CNXRouterPanel::OnDatabaseReload();
  if (!wasFirst) ReloadSalvoChildren();
  if (!wasFirst && m_pControlMap) {
    const CRouterImage& image = GetRouterImage();
    const int sources = image.GetSourceCount();
    const int destinations = image.GetDestinationCount();
    if (sources != m_pControlMap->GetSourceCount() || destinations != m_pControlMap->GetDestinationCount()) {
      const bool grew = sources > m_pControlMap->GetSourceCount() || destinations > m_pControlMap->GetDestinationCount();
      m_pControlMap->SetCounts(sources, destinations);
      m_pControlMap->Reload();
      // New objects have no status yet: ask the router for every level.
      if (grew) StartStatusTimer(1);
    }
  }
  m_undo.Clear();
}

void CNXSoftPanel::OnCrosspointChanged(int flags, int level, int destination, int source) {
  CRouterImage& image = GetRouterImage();
  if (level < 0 || level > 15 || level >= image.GetLevelCount()) return;
  if (destination < 0 || destination > 16382 || destination >= image.GetDestinationCount()) return;
  if (source >= 16383 || source >= image.GetSourceCount()) return;
  CNXRouterPanel::OnCrosspointChanged(flags, level, destination, source);
  if (m_closing) return;
  // The salvo crosspoint count while editing, the active-salvos box else.
  SalvoCrosspointChanged(flags, level, destination, source);
  if (!IsEditingSalvo() && flags == 1) image.SetCrosspoint(level, destination, source);
  m_lastStatusSource = source;
  m_lastStatusFlags = flags;
}

void CNXSoftPanel::OnSourceParameter(int level, int source, int value) {
  if (level < 0 || level >= 8 || source < 0) return;
  const size_t at = static_cast<size_t>(source) * 8 + level;
  if (at >= m_sourceParameters.size()) return;
  m_sourceParameters[at].value = static_cast<unsigned short>(value);
  m_sourceParameters[at].known = 1;
}

int CNXSoftPanel::GetSourceParameter(int source, int level, int* known) const {
  const size_t at = static_cast<size_t>(source) * 8 + level;
  if (source < 0 || level < 0 || level >= 8 || at >= m_sourceParameters.size()) {
    if (known) *known = 0;
    return 0;
  }
  if (known) *known = m_sourceParameters[at].known;
  return m_sourceParameters[at].value;
}

void CNXSoftPanel::OnWatchDog(int state) {
  if ((state & 0xFFFF) != 0) return;
  if (std::strcmp(GetRuntimeClass()->m_lpszClassName, "CNXMatrixPanel") == 0) return;
  ShowMessageBox(this, kWatchDogText, "Warning", MB_OK | MB_ICONWARNING);
}

void CNXSoftPanel::OnRemoteInactive() {
  CNX_RemoteInactivity dlg(this);
  if (dlg.DoModal() == IDOK) DisconnectAllClients();
}

// ---- takes

int CNXSoftPanel::AskLockError(const LockErrorPrompt& prompt) {
  CNXLockError dlg(this);
  dlg.SetMessage(prompt.text);
  dlg.SetIcon(prompt.icon);
  dlg.EnableOverride(prompt.overrideEnabled);
  dlg.EnableUnlock(prompt.unlockEnabled);
  dlg.DoModal();
  return dlg.GetAnswer();
}

bool CNXSoftPanel::ReportTakeOutcome(int outcome) {
  const char* text = TakeOutcomeText(outcome);
  if (!text) return false;
  if (TakeOutcomeAsksToConnect(outcome)) {
    if (ShowMessageBox(this, text, nullptr, MB_YESNO | MB_ICONSTOP) == IDYES) {
      m_holdReadsBeforeConnect = ::GetHoldReadsEnded();
      const int attached = ConnectForStatus();
      PollForStatus();
      // The engine may still be connecting the router again. It tries at
      // most a longest pause apart, each try a connect long: a router that
      // is back when the operator says Yes is found within one whole try.
      if (attached && ::GetConnectionState() == engine::kNotConnected) {
        constexpr DWORD kConnectWaitMs = norvex::kReconnectPauseMaxMs + norvex::kConnectTimeoutMs + 1000;
        BeginWait();
        WaitServingMessages([] { return ::GetConnectionState() != engine::kNotConnected; }, kConnectWaitMs,
                            WAIT_SERVE_SENT);
        EndWait();
      }
      if (attached != 0 && ::GetConnectionState() != engine::kNotConnected) return true;
      // The take is not kept for a link that may come back minutes later,
      // when the operator has moved on: say it was dropped.
      ShowMessageBox(this, kTakeNotSentText, nullptr, MB_OK | MB_ICONSTOP);
    }
    return false;
  }
  ShowMessageBox(this, text, nullptr, MB_OK | MB_ICONSTOP);
  return false;
}

int CNXSoftPanel::TakeSource(const CNXBitFlag* levels, int source, int destination, int check) {
  if (m_takeInProgress) return 0;
  m_takeInProgress = 1;
  if (!m_undoing) RememberForUndo(levels, destination);
  // While a salvo is edited a take goes into the salvo, not to the router:
  // the router's locks and protects are not the salvo's business.
  if (IsEditingSalvo()) check = 0;
  int outcome = TAKE_DONE;
  int r = 0;
  // The operator's Yes to "not Connected" brought the link back: the take
  // pressed goes out then (once), rather than being dropped.
  bool retried = false;
  auto report = [&](int kind) {
    if (ReportTakeOutcome(outcome) && !retried) {
      retried = true;
      // The holds the engine knew are the old link's until the router has
      // answered the read the Yes started: a router restarted meanwhile
      // holds nothing, and the take must not be refused on its old holds.
      if (kind == kTakeChecked) WaitForHoldsRead(destination, HoldsReadTime());
      r = TryTake(levels, source, destination, kind, &outcome, 0);
      return true;
    }
    return false;
  };
  if (check == 0) {
    r = TryTake(levels, source, destination, kTakeUnchecked, &outcome, 0);
    if (!r && report(kTakeUnchecked) && !r) ReportTakeOutcome(outcome);
  } else {
    r = TryTake(levels, source, destination, kTakeChecked, &outcome, 0);
    // With the link down the holds the engine knows are the old link's, and
    // a router restarted meanwhile holds none: the operator is asked to
    // connect first, and the take is checked on what the router then says.
    if (!r && (outcome == TAKE_LOCKED || outcome == TAKE_PROTECTED_BY_OTHER) && GetConnectionState() == 0 &&
        ::GetConnectionState() == engine::kNotConnected)
      outcome = TAKE_NOT_CONNECTED;
    if (!r && outcome != TAKE_LOCKED && outcome != TAKE_PROTECTED_BY_OTHER) {
      if (report(kTakeChecked) && !r && outcome != TAKE_LOCKED && outcome != TAKE_PROTECTED_BY_OTHER)
        ReportTakeOutcome(outcome);
    }
    if (!r && (outcome == TAKE_LOCKED || outcome == TAKE_PROTECTED_BY_OTHER)) {
      const HWND me = GetSafeHwnd();
      const bool locked = outcome == TAKE_LOCKED;
      const bool allow = m_pPrefs->m_Preferences.allowLockOverRide != 0;
      const int owner = GetLockProtOwner2(me, destination);
      char ownerName[16] = "";
      LockErrorPrompt prompt;
      if (locked) {
        const bool own = owner == GetOwnerId();
        if (!own) GetLockOwnerName(owner, ownerName);
        prompt = TakeLockedPrompt(own, ownerName, allow);
      } else {
        GetLockOwnerName(owner, ownerName);
        prompt = TakeProtectedPrompt(ownerName, allow);
      }
      const int answer = AskLockError(prompt);
      if (answer == CNXLockError::kAnswerOverride) {
        r = TryTake(levels, source, destination, kTakeOverride, &outcome, 0);
        if (!r) ReportTakeOutcome(outcome);
      } else if (answer == CNXLockError::kAnswerUnlock) {
        const int all[16] = {1, 1, 1, 1, 1, 1, 1, 1};
        if (locked)
          LockDestination(me, all, destination, 0, 1);
        else
          ProtectDestination(me, all, destination, 0, 1);
        WaitForRelease(destination);
        r = TryTake(levels, source, destination, kTakeUnchecked, &outcome, 0);
        if (!r) ReportTakeOutcome(outcome);
      } else {
        r = 0;
      }
    }
  }
  m_takeInProgress = 0;
  return r;
}

void CNXSoftPanel::TakeToDestinations(const std::vector<int>& destinations, int source, const CNXBitFlag* levels) {
  int take[16] = {};
  for (int k = 0; k < 8; ++k) take[k] = levels ? levels->TestBit(k) : 0;
  BeginWait();
  for (int d : destinations) {
    LogicalTake(take, d, source, GetSafeHwnd(), 0);
    Sleep(75);
  }
  EndWait();
}

// ---- locks and protects

void CNXSoftPanel::WaitForRelease(int destination) {
  // The engine refuses a take while it still knows the hold, and it learns
  // of the release only from the router's answer: give it the time of a
  // few router round trips.
  const HWND me = GetSafeHwnd();
  const DWORD limit = static_cast<DWORD>(3 * std::max(100, GetResponseTime()) + 500);
  WaitServingMessages([&] { return !IsLogDestLocked2(me, destination) && !IsLogDestProtected2(me, destination); },
                      limit, WAIT_SERVE_SENT);
}

// The read carries every level's crosspoints before the holds: tens of
// thousands of lines on a large router, seconds on a slow machine.
DWORD CNXSoftPanel::HoldsReadTime() { return 30000; }

void CNXSoftPanel::WaitForHoldsRead(int destination, DWORD limit) {
  const HWND me = GetSafeHwnd();
  const unsigned before = m_holdReadsBeforeConnect;
  // Free of another's hold, or the engine has read the router's holds since
  // the connect (what it then reports is the router's).
  auto free = [&] {
    if (::GetHoldReadsEnded() != before) return true;
    if (IsLogDestLocked2(me, destination)) return false;
    return !IsLogDestProtected2(me, destination) || GetLockProtOwner2(me, destination) == GetOwnerId();
  };
  if (free()) return;
  BeginWait();
  WaitServingMessages(free, limit, WAIT_SERVE_SENT);
  EndWait();
}

void CNXSoftPanel::ShowDemoRefusal() {
  const CString text = AfxLoadString(IDS_LOCKS_DEMO_1) + AfxLoadString(IDS_LOCKS_DEMO_2);
  ShowMessageBox(this, text, "", MB_OK | MB_ICONINFORMATION);
}

CString CNXSoftPanel::DestinationName(int destination) const {
  const CLogicalDestination* d = const_cast<CNXSoftPanel*>(this)->GetRouterImage().GetLogicalDestination(destination);
  return d ? CString(d->GetName()) : CString();
}

void CNXSoftPanel::LockDestinationChecked(int destination, int on) {
  if (IsDemoMode(GetSafeHwnd())) {
    ShowDemoRefusal();
    return;
  }
  int levels[16] = {};
  for (int k = 0; k < 8; ++k) levels[k] = m_selectedLevels.TestBit(k);
  const HWND me = GetSafeHwnd();
  const bool held = IsLogDestLocked2(me, destination) || IsLogDestProtected2(me, destination);
  const int owner = GetLockProtOwner2(me, destination);
  if (held && owner != GetOwnerId()) {
    char ownerName[16] = "";
    const bool named = GetLockOwnerName(owner, ownerName) != 0;
    const LockErrorPrompt prompt = LockHeldPrompt(DestinationName(destination), named ? ownerName : nullptr,
                                                  m_pPrefs->m_Preferences.allowLockOverRide != 0);
    if (AskLockError(prompt) == CNXLockError::kAnswerUnlock) {
      LockDestination(me, levels, destination, 0, 1);
      LockDestination(me, levels, destination, on, 0);
    }
    return;
  }
  LockDestination(me, levels, destination, on, 0);
}

void CNXSoftPanel::ProtectDestinationChecked(int destination, int on) {
  if (IsDemoMode(GetSafeHwnd())) {
    ShowDemoRefusal();
    return;
  }
  int levels[16] = {};
  for (int k = 0; k < 8; ++k) levels[k] = m_selectedLevels.TestBit(k);
  const HWND me = GetSafeHwnd();
  const bool locked = IsLogDestLocked2(me, destination) != 0;
  const bool isProtected = IsLogDestProtected2(me, destination) != 0;
  const int owner = GetLockProtOwner2(me, destination);
  if ((!locked && !isProtected) || (!locked && owner == GetOwnerId())) {
    ProtectDestination(me, levels, destination, on, 0);
    return;
  }
  char ownerName[16] = "";
  const bool named = GetLockOwnerName(owner, ownerName) != 0;
  const LockErrorPrompt prompt = ProtectHeldPrompt(locked, DestinationName(destination), named ? ownerName : nullptr,
                                                   m_pPrefs->m_Preferences.allowLockOverRide != 0);
  if (AskLockError(prompt) == CNXLockError::kAnswerUnlock) {
    // Unlocking for all owners frees the destination of lock and protect.
    LockDestination(me, levels, destination, 0, 1);
    ProtectDestination(me, levels, destination, on, 0);
  }
}

void CNXSoftPanel::DoMultipleLocks(bool protect) {
  CMultDest dlg(this);
  dlg.SetTitle(protect ? "Protect/Unprotect Multiple Destinations" : "Lock/Unlock Multiple Destinations");
  dlg.SetCheckCaption(protect ? "Unprotect Selected Items" : "Unlock Selected Items");
  dlg.SetChecked(0);
  dlg.SetLockMode(protect ? 0 : 1);
  const CRouterImage& image = GetRouterImage();
  std::vector<CString> names;
  for (int d = 0; d < image.GetDestinationCount(); ++d) names.push_back(image.GetLogicalDestination(d)->GetName());
  dlg.AddEntries("", names);
  std::vector<int> salvoIds = {-1};
  const HWND me = GetSafeHwnd();
  // The salvos this panel was given, not every salvo of the engine: an
  // operator given a few must not hold the destinations of the others.
  const int count = m_pSalvoMap ? m_pSalvoMap->GetCount() : 0;
  for (int i = 0; i < count; ++i) {
    const int id = m_pSalvoMap->GetID(i);
    char name[32] = "";
    GetSalvoName(me, id, name, 1);
    dlg.AddEntries(name, {});
    salvoIds.push_back(id);
  }
  if (dlg.DoModal() != IDOK) return;
  const int on = dlg.GetChecked() == 0 ? 1 : 0;
  auto apply = [&](int destination) {
    protect ? ProtectDestinationChecked(destination, on) : LockDestinationChecked(destination, on);
  };
  BeginWait();
  std::vector<unsigned> chosen;
  dlg.GetChosenDestinations(chosen);
  for (unsigned d : chosen) {
    apply(static_cast<int>(d));
    Sleep(static_cast<DWORD>(GetResponseTime() / 3 + 180));
  }
  dlg.GetChosenSalvos(chosen);
  for (unsigned row : chosen) {
    if (row >= salvoIds.size() || salvoIds[row] < 0) continue;
    for (int d = 0; d < image.GetDestinationCount(); ++d) {
      bool inSalvo = false;
      for (int k = 0; k < 16 && !inSalvo; ++k) inSalvo = GetSalvoCrosspoint(me, salvoIds[row], k, d, 1) >= 0;
      if (!inSalvo) continue;
      apply(d);
      Sleep(static_cast<DWORD>(GetResponseTime() / 3 + 60));
    }
  }
  EndWait();
}

void CNXSoftPanel::ShowLockState(int destination, const CNXDestAttributes& attributes,
                                 CNXLockProtectControl* control) const {
  if (!control) return;
  const bool locked = attributes.IsLocked(destination) != 0;
  const bool isProtected = attributes.IsProtected(destination) != 0;
  const int owner = attributes.GetOwner(destination);
  if (locked || (isProtected && owner != GetOwnerId()))
    control->SetState(CNXLockProtectControl::kLocked);
  else if (isProtected)
    control->SetState(CNXLockProtectControl::kProtected);
  else
    control->SetState(CNXLockProtectControl::kClear);
}

int CNXSoftPanel::FindControlPosition(int source, int first) const {
  if (!m_pControlMap || source < 0 || first < 0) return -1;
  const int end = m_pControlMap->GetSourceGroupSize();
  for (int position = first; position < end; ++position)
    if (m_pControlMap->GetSourceAt(position) == source) return position - first;
  return -1;
}

void CNXSoftPanel::HighlightSources(CCellBar* bar, CNX_LogSourceStatusList* sources, int first) const {
  if (!bar) return;
  CNXBitFlag lit;
  if (sources) {
    const int cells = bar->GetCellCount();
    sources->Rewind();
    for (int value = sources->GetNext(); value != CNX_LogSourceStatusList::kEndOfList; value = sources->GetNext()) {
      // A source shown by several keys lights each of their cells.
      for (int cell = FindControlPosition(value, first); cell >= 0 && cell < cells;) {
        lit.SetBit(cell);
        const int next = FindControlPosition(value, first + cell + 1);
        cell = next < 0 ? -1 : cell + 1 + next;
      }
    }
  }
  bar->SetLitCells(lit);
  bar->Repaint();
}

void CNXSoftPanel::ClearHighlight(CCellBar* bar) const {
  if (!bar) return;
  bar->SetLitCells(CNXBitFlag());
  bar->Repaint();
}

void CNXSoftPanel::SourceLabel(int level, int source, char* out) const {
  const CRouterImage& image = const_cast<CNXSoftPanel*>(this)->GetRouterImage();
  if (source < 0) {
    std::strcpy(out, "Disconnect");
    return;
  }
  if (source < image.GetSourceCount()) {
    const CLogicalSource* s = image.GetLogicalSource(source);
    const int physical = s ? s->GetPhysicalIndex(level) : -1;
    const char* name = physical >= 0 ? image.GetStatusNames().GetName(level, physical) : nullptr;
    std::snprintf(out, 21, "%s", name ? name : "");
    return;
  }
  std::sprintf(out, "IN %d", source + 1);
}

// ---- undo

void CNXSoftPanel::RememberForUndo(const CNXBitFlag* levels, int destination) {
  if (destination < 0) return;
  int before[CTakeUndoHistory::kLevels];
  for (int k = 0; k < CTakeUndoHistory::kLevels; ++k) before[k] = GetRouterImage().GetCrosspoint(k, destination);
  m_undo.Remember(levels ? *levels : CNXBitFlag(), destination, before);
}

void CNXSoftPanel::UndoLastTake() {
  if (!m_undo.IsEnabled() || !m_undo.HasEntries()) return;
  m_undoing = 1;
  const CTakeUndoHistory::Entry entry = m_undo.Top();
  for (int k = 0; k < CTakeUndoHistory::kLevels; ++k) {
    if (!entry.levels.TestBit(k)) continue;
    CNXBitFlag one;
    one.SetBit(k);
    if (entry.sources[k] >= 0) TakeSource(&one, entry.sources[k], entry.destination, 1);
    PumpMessages();
  }
  m_undo.DropTop();
  m_undoing = 0;
}

// ---- menus, help and close

void CNXSoftPanel::OnUpdateMultiple(CCmdUI* pCmdUI) { pCmdUI->Enable(!IsEditingSalvo()); }

void CNXSoftPanel::OnUpdateUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(m_undo.HasEntries()); }

void CNXSoftPanel::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
  CNXRouterPanel::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
  if (!bSysMenu || !pPopupMenu) return;
  if (pPopupMenu->GetMenuState(ID_LOCK_MULTIPLE, MF_BYCOMMAND) == static_cast<UINT>(-1)) {
    pPopupMenu->AppendMenu(MF_SEPARATOR);
    pPopupMenu->AppendMenu(MF_STRING, ID_LOCK_MULTIPLE, "&Lock/Unlock Multiple...");
    pPopupMenu->AppendMenu(MF_STRING, ID_PROTECT_MULTIPLE, "&Protect/Unprotect Multiple...");
    pPopupMenu->AppendMenu(MF_SEPARATOR);
    pPopupMenu->AppendMenu(MF_STRING, ID_UNDO_TAKE, "&Undo Last Take\tCrtl+Z");
  }
  const UINT multiple = IsEditingSalvo() ? MF_GRAYED : MF_ENABLED;
  pPopupMenu->EnableMenuItem(ID_LOCK_MULTIPLE, MF_BYCOMMAND | multiple);
  pPopupMenu->EnableMenuItem(ID_PROTECT_MULTIPLE, MF_BYCOMMAND | multiple);
  pPopupMenu->EnableMenuItem(ID_UNDO_TAKE,
                             MF_BYCOMMAND | (!IsEditingSalvo() && m_undo.HasEntries() ? MF_ENABLED : MF_GRAYED));
}

void CNXSoftPanel::OnSysCommand(UINT nID, LPARAM lParam) {
  if (m_closing) return;
  if (nID == ID_LOCK_MULTIPLE || nID == ID_PROTECT_MULTIPLE || nID == ID_UNDO_TAKE) {
    PostMessage(WM_COMMAND, nID, 0);
  } else if ((nID & 0xFFF0) == IDM_PANEL_HELP) {
    PostMessage(WM_COMMAND, ID_PANEL_HELP_COMMAND, 0);
  } else if ((nID & 0xFFF0) == IDM_PANEL_ABOUT) {
    CAboutDlg about(this);
    about.DoModal();
  }
  CNXRouterPanel::OnSysCommand(nID, lParam);
}

void CNXSoftPanel::OnHelpCommand() {
  CWnd* main = AfxGetMainWnd();
  HtmlHelp(main ? main->GetSafeHwnd() : GetSafeHwnd(), "Pellum.chm", HH_HELP_CONTEXT, 100);
}

void CNXSoftPanel::ShowHelpContents() {
  CWnd* main = AfxGetMainWnd();
  HtmlHelp(main ? main->GetSafeHwnd() : GetSafeHwnd(), "Pellum.chm", HH_DISPLAY_TOC, 0);
}

// The place a panel file keeps is where the next run opens: a title bar
// above or beside the screen (a window that did not fit) would be out of
// reach then, so the rectangle moves, whole, to where its title shows.
CRect CNXSoftPanel::OnScreen(CRect r) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  if (width <= 0 || height <= 0) return r;
  const int reach = std::min(100, static_cast<int>(r.Width()));
  int dx = 0;
  int dy = 0;
  if (r.top < 0) dy = -r.top;
  else if (r.top > height - kTitleReach) dy = std::max(0, height - kTitleReach) - r.top;
  if (r.left + r.Width() < reach) dx = -r.left;
  else if (r.left > width - reach) dx = std::max(0, width - reach) - r.left;
  r.OffsetRect(dx, dy);
  return r;
}

// A saved size from a larger screen would open with its far side, or its
// title bar, out of reach; the operator resizes within the screen from there.
CRect CNXSoftPanel::InsideScreen(CRect r) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  if (width <= 0 || height <= 0) return r;
  const int w = std::min(static_cast<int>(r.Width()), width), h = std::min(static_cast<int>(r.Height()), height);
  const int x = std::clamp(static_cast<int>(r.left), 0, width - w), y = std::clamp(static_cast<int>(r.top), 0, height - h);
  return CRect(x, y, x + w, y + h);
}

void CNXSoftPanel::OnClose() {
  // A modem panel keeps hearing the engine (the hang-up progress) until
  // the frame's close.
  if (GetConnectionType() != 1) SetClosing();
  // The panel file remembers where the window was and what was selected.
  if (!IsIconic()) {
    CRect r;
    GetWindowRect(&r);
    m_pPrefs->m_Window = OnScreen(r);
  }
  const int last = GetLastDestination();
  if (last >= 0) m_pPrefs->m_InitialDestination = last;
  // A panel refused its database never ran: its file stays as it was.
  if (!IsRefused()) m_pPrefs->SaveWindowAndDestination();
  m_pControlMap.reset();
  DestroySalvoChildren();
  if (m_attached) DisableStatusNotify(GetSafeHwnd());
  CNXRouterPanel::OnClose();
}
