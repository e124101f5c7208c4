// The salvo and preset side of CNXSoftPanel: execute or preset a salvo,
// take or drop the preset, edit, add and delete salvos in the engine's
// salvo-edit mode, the active-salvos box, and the exchange of the selected
// salvo with a second control program started as salvo editor.
#include <algorithm>
#include <cstdio>

#include "common/RouterImage.h"
#include "control/Preferences.h"
#include "control/ui/NXActiveSalvos.h"
#include "control/ui/NXPresetControl.h"
#include "control/ui/NXSalvoControl.h"
#include "control/ui/NXSalvoDlg.h"
#include "control/ui/NXSoftPanel.h"
#include "control/ui/RouterControlApp.h"
#include "editor/base/utilities/NXSalvoMap.h"
#include "editor/widgets/CustomButton.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr const char* kEditedElsewhere = "This Salvo is being edited by another panel.";
// How long the salvo editor waits for its caller to take message 1524.
constexpr UINT kCallerTimeoutMs = 5000;
constexpr const char* kAbortPreset = "Do you want to abort the currently Preset sources?";

CRouterControlApp* ControlApp() { return dynamic_cast<CRouterControlApp*>(AfxGetApp()); }

// Rectangle of a child in its parent's client coordinates (empty when none).
CRect ChildRect(CWnd* parent, CWnd* child) {
  CRect r(0, 0, 0, 0);
  if (!child || !child->GetSafeHwnd()) return r;
  child->GetWindowRect(&r);
  parent->ScreenToClient(&r);
  return r;
}

}  // namespace

void SoftPanelChildDeleter::operator()(CNXSalvoMap* p) const { delete p; }
void SoftPanelChildDeleter::operator()(CNXSalvoControl* p) const { delete p; }
void SoftPanelChildDeleter::operator()(CNXPresetControl* p) const { delete p; }
void SoftPanelChildDeleter::operator()(CNXActiveSalvos* p) const { delete p; }
void SoftPanelChildDeleter::operator()(CCustomButton* p) const { delete p; }

// ---- creation, database, status, close

void CNXSoftPanel::MapSalvoCommands() {
  MapCommand(ID_SALVO_EXECUTE, &CNXSoftPanel::OnSalvoExecute);
  MapCommand(ID_SALVO_EDIT, &CNXSoftPanel::OnSalvoEdit);
  MapCommand(ID_SALVO_ADD, &CNXSoftPanel::OnSalvoAdd);
  MapCommand(ID_SALVO_DELETE, &CNXSoftPanel::OnSalvoDelete);
  MapCommand(ID_SALVO_DONE, &CNXSoftPanel::OnSalvoDone);
  MapCommand(ID_SALVO_CANCEL, &CNXSoftPanel::OnSalvoCancel);
  MapCommand(ID_PRESET_TAKE, &CNXSoftPanel::OnPresetTake);
  MapCommand(ID_PRESET_CANCEL, &CNXSoftPanel::OnPresetCancel);
  MapCommand(IDC_SALVO_BUTTON, &CNXSoftPanel::OnSalvoButton);
  MapControl(1, IDC_SALVO_LIST, &CNXSoftPanel::OnSalvoListSelChange);
  MapMessage(WM_SALVO_SELECTED, &CNXSoftPanel::OnSalvoSelected);
  MapMessage(WM_BEGIN_EDITOR_SALVO, &CNXSoftPanel::OnBeginEditorSalvo);
}

void CNXSoftPanel::SetSalvoEditorRole(unsigned int callerWindow, int newSalvo, bool startsEdit) {
  m_salvoEditorMode = 1;
  m_salvoCaller = callerWindow;
  m_newSalvo = newSalvo ? 1 : 0;
  m_startsEditorSalvo = startsEdit;
}

void CNXSoftPanel::CreateSalvoChildren() {
  const CRouterControlApp* app = ControlApp();
  if (!m_salvoEditorMode && app && app->IsSalvoEditorMode())
    SetSalvoEditorRole(app->GetCallerWindow(), app->IsNewSalvo(), true);
  const CRect small(5, 5, 25, 25);
  m_pPresetControl.reset(new CNXPresetControl(this));
  m_pPresetControl->Create(small, this, IDC_PRESET_GROUP);
  m_pPresetControl->SetTakeColor(RGB(0, 128, 0));
  m_pPresetControl->SetCancelColor(RGB(128, 0, 0));
  m_pActiveSalvos.reset(new CNXActiveSalvos());
  m_pActiveSalvos->Create(small, this, IDC_ACTIVE_SALVOS);
  m_pSalvoButton.reset(new CCustomButton());
  m_pSalvoButton->Create(nullptr, "Salvo...", WS_CHILD, CRect(0, 0, 10, 10), this, IDC_SALVO_BUTTON);
  m_pSalvoButton->SetText("Salvo...");
}

void CNXSoftPanel::OpenSalvoChildren() {
  m_pSalvoControl.reset();
  m_pSalvoMap.reset(new CNXSalvoMap(GetSafeHwnd()));
  m_pSalvoMap->SetIniFile(GetPanelFilePath());
  m_pSalvoMap->Load();
  m_pSalvoControl.reset(new CNXSalvoControl(this, m_pSalvoMap.get()));
  m_pSalvoControl->Create(CRect(5, 5, 25, 25), this, IDC_SALVO_GROUP);
  m_pSalvoControl->SetAllowEdit(m_pPrefs->m_Preferences.allowEditingSalvos);
  m_pSalvoControl->SetAllowExecute(m_pPrefs->m_Preferences.allowFiringSalvos);
  // The box knows the salvos from the start; live status then marks them.
  if (m_pPrefs->m_Preferences.showActiveSalvos && m_pActiveSalvos) {
    RebuildActiveSalvos();
    m_pActiveSalvos->Repaint();
  }
}

void CNXSoftPanel::ReloadSalvoChildren() {
  if (m_pSalvoMap) m_pSalvoMap->Load();
  if (m_pSalvoControl) {
    m_pSalvoControl->ReloadList();
    if (m_pSalvoMap && m_pSalvoMap->GetLastSelectedSalvoID() >= 0)
      m_pSalvoControl->SelectSalvo(m_pSalvoMap->GetLastSelectedSalvoID());
  }
  if (m_pPrefs->m_Preferences.showActiveSalvos && !IsEditingSalvo() && m_pActiveSalvos) {
    RebuildActiveSalvos();
    m_pActiveSalvos->Repaint();
  }
}

void CNXSoftPanel::SalvoCrosspointChanged(int flags, int level, int destination, int source) {
  if (IsEditingSalvo()) {
    // A disconnect never lowers the count: only a recount after the salvo
    // gained a crosspoint again does.
    if (source >= 0 && m_salvoCrosspointCount == 0)
      m_salvoCrosspointCount = 1;
    else if (m_lastStatusSource < 0 && source >= 0)
      m_salvoCrosspointCount = CountSalvoCrosspoints(m_editedSalvo);
    if (m_pSalvoControl) m_pSalvoControl->SetHasCrosspoints(m_salvoCrosspointCount > 0 ? 1 : 0);
    return;
  }
  if (flags == 1 && m_pActiveSalvos && m_pActiveSalvos->MarkLive(level, source, destination))
    m_pActiveSalvos->Repaint();
}

void CNXSoftPanel::DestroySalvoChildren() {
  // The group points at the map: it goes first.
  m_pSalvoControl.reset();
  m_pSalvoMap.reset();
  m_pPresetControl.reset();
  m_pActiveSalvos.reset();
  m_pSalvoButton.reset();
}

// ---- helpers

void CNXSoftPanel::TellSalvoCaller(int salvoId, int flag) {
  if (!m_salvoEditorMode || m_salvoCaller == 0) return;
  // A caller that has gone answers at once; one that hangs must not hang
  // the editor with it.
  DWORD_PTR answer = 0;
  ::SendMessageTimeout(static_cast<HWND>(m_salvoCaller), WM_SALVO_SELECTED, static_cast<WPARAM>(salvoId),
                       static_cast<LPARAM>(flag), SMTO_NORMAL, kCallerTimeoutMs, &answer);
}

void CNXSoftPanel::CloseSalvoEditor() {
  ShowWindow(SW_HIDE);
  PostMessage(WM_CLOSE);
}

void CNXSoftPanel::RepaintSalvoArea() {
  // The edit rectangle extended down over the preset group and the box.
  CRect area = m_pSalvoControl ? m_pSalvoControl->GetEditRect() : CRect(0, 0, 0, 0);
  for (CWnd* w : {static_cast<CWnd*>(m_pPresetControl.get()), static_cast<CWnd*>(m_pActiveSalvos.get())}) {
    const CRect r = ChildRect(this, w);
    if (r.bottom > area.bottom) area.bottom = r.bottom;
  }
  if (area.IsRectEmpty())
    Invalidate();
  else
    InvalidateRect(&area);
  UpdateWindow();
}

int CNXSoftPanel::SalvoMessageBox(const char* text, const char* caption, UINT type) {
  return ShowMessageBox(this, text, caption, type);
}

bool CNXSoftPanel::AbortPendingPreset() {
  if (!m_presetPending) return true;
  if (SalvoMessageBox(kAbortPreset, nullptr, MB_YESNO | MB_ICONINFORMATION) != IDYES) return false;
  m_presetPending = 0;
  ReleasePresetMode(GetSafeHwnd());
  if (m_pPresetControl) m_pPresetControl->Deactivate();
  return true;
}

// Hides the preset group and the box for the edit, remembering whether the
// style showed them, so that the end of the edit puts back only what was.
void CNXSoftPanel::HideForSalvoEdit() {
  // The child's own flag: the panel itself may be hidden or minimised.
  m_presetShownBeforeEdit = m_pPresetControl && (m_pPresetControl->GetStyle() & WS_VISIBLE);
  m_activeShownBeforeEdit = m_pActiveSalvos && (m_pActiveSalvos->GetStyle() & WS_VISIBLE);
  if (m_pPresetControl) m_pPresetControl->ShowWindow(SW_HIDE);
  if (m_pActiveSalvos) m_pActiveSalvos->ShowWindow(SW_HIDE);
}

void CNXSoftPanel::ShowAfterSalvoEdit() {
  if (m_pPresetControl && m_presetShownBeforeEdit) {
    m_pPresetControl->ShowWindow(SW_SHOW);
    m_pPresetControl->Invalidate();
  }
  if (m_pActiveSalvos && m_activeShownBeforeEdit) m_pActiveSalvos->ShowWindow(SW_SHOW);
  m_presetShownBeforeEdit = m_activeShownBeforeEdit = false;
}

// ---- results

int CNXSoftPanel::ExecuteSalvo(int salvoId) {
  int counts[2] = {0, 0};
  const int rc = FireSalvo(GetSafeHwnd(), salvoId, 1, 0, counts);
  return ReportSalvoResult(rc, counts);
}

int CNXSoftPanel::ReportSalvoResult(int rc, const int counts[2]) {
  if (rc == engine::kSalvoEdited)
    return SalvoMessageBox("Unable to execute the Salvo because application is editing the Salvo database.", nullptr,
                           MB_OK | MB_ICONSTOP);
  if (rc == engine::kBadSalvo) return SalvoMessageBox("Cannot find the Salvo record.", nullptr, MB_OK | MB_ICONSTOP);
  if (rc < 0)
    return SalvoMessageBox("The Router Failed to Respond. Check your Cables and Try Again.", nullptr,
                           MB_OK | MB_ICONSTOP);
  if (counts && counts[1] > 0)
    return SalvoMessageBox(
        "Unable to complete the crosspoint switch request(s) due to destination locked or communication error.",
        "Switch Error", MB_OK | MB_ICONWARNING);
  return 0;
}

// ---- the commands

void CNXSoftPanel::OnSalvoExecute() {
  if (m_closing || !m_pSalvoControl) return;
  const int id = m_pSalvoControl->GetCurrentSalvoID();
  if (m_useTake) {
    int counts[2] = {0, 0};
    m_presetPending = 1;
    if (SelectPresetMode(GetSafeHwnd(), id, 1, counts)) {
      if (m_pPresetControl) m_pPresetControl->Activate();
      if (counts[1] > 0) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "This salvo has Preset %d destinations. However, %d of them are Locked or Protected.", counts[0],
                      counts[1]);
        SalvoMessageBox(text, "Lock Error", MB_OK | MB_ICONWARNING);
      }
    } else {
      // No preset slot (or the salvo went): a lit Take would only fail
      // later, so say now what that Take would have said. A preset the
      // panel held before goes too, so that engine and panel agree.
      m_presetPending = 0;
      ReleasePresetMode(GetSafeHwnd());
      if (m_pPresetControl) m_pPresetControl->Deactivate();
      const int none[2] = {0, 0};
      ReportSalvoResult(engine::kNoRouterResponse, none);
    }
  } else {
    ExecuteSalvo(id);
  }
  m_salvoEdit = 0;
  OnLeaveSalvoEdit();
}

void CNXSoftPanel::OnPresetTake() {
  if (m_closing || !m_presetPending) return;
  m_presetPending = 0;
  int counts[2] = {0, 0};
  const int rc = TakePreset(GetSafeHwnd(), 0, counts);
  if (m_pPresetControl) m_pPresetControl->Deactivate();
  if (m_pPrefs->GetTakeSelectsAfv()) OnTakeSelectsAfv();
  ReportSalvoResult(rc, counts);
}

void CNXSoftPanel::OnPresetCancel() {
  if (m_closing || !m_presetPending) return;
  m_presetPending = 0;
  ReleasePresetMode(GetSafeHwnd());
  if (m_pPresetControl) m_pPresetControl->Deactivate();
}

void CNXSoftPanel::OnSalvoEdit() {
  if (m_closing || !m_pSalvoControl) return;
  const HWND hwnd = GetSafeHwnd();
  const int id = m_pSalvoControl->GetCurrentSalvoID();
  if (id < 0) return;  // nothing listed to edit
  if (IsSalvoBeingEdited(hwnd, id, 1)) {
    SalvoMessageBox(kEditedElsewhere, nullptr, MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (!AbortPendingPreset()) return;
  OnEnterSalvoEdit();
  m_salvoEdit = 1;
  m_editedSalvo = id;
  SetRedraw(FALSE);
  m_pSalvoControl->EnterEditMode();
  HideForSalvoEdit();
  SetRedraw(TRUE);
  RepaintSalvoArea();
  if (!BeginSalvoEdit(hwnd, id, 1)) {
    // Takes would go to the live router while the panel shows an edit:
    // back out (another window won the salvo meanwhile, or it went).
    LeaveSalvoEditState();
    SalvoMessageBox(kEditedElsewhere, nullptr, MB_OK | MB_ICONINFORMATION);
    return;
  }
}

void CNXSoftPanel::OnSalvoAdd() {
  if (m_closing || !m_pSalvoControl || !m_pSalvoMap) return;
  if (!AbortPendingPreset()) return;
  char text[64];
  std::snprintf(text, sizeof text, "Database can hold up to %d salvo settings.", kMaxSalvos);
  if (m_pSalvoMap->GetCount() >= kMaxSalvos) {
    SalvoMessageBox(text, nullptr, MB_OK | MB_ICONINFORMATION);
    return;
  }
  const HWND hwnd = GetSafeHwnd();
  // The engine's own notice of the new salvo must not reload the list
  // under the edit that begins here.
  m_salvoListBusy = 1;
  // The engine's store may be full although this panel lists fewer.
  const int id = NewSalvo(hwnd, 1);
  if (id < 0) {
    m_salvoListBusy = 0;
    SalvoMessageBox(text, nullptr, MB_OK | MB_ICONINFORMATION);
    return;
  }
  OnEnterSalvoEdit();
  m_salvoEdit = 1;
  m_pSalvoMap->Add(id);
  m_pSalvoMap->SetLastSelectedSalvoID(id);
  SetRedraw(FALSE);
  m_pSalvoControl->BeginEditNew(id);
  m_editedSalvo = m_pSalvoControl->GetCurrentSalvoID();
  HideForSalvoEdit();
  SetRedraw(TRUE);
  RepaintSalvoArea();
  BeginSalvoEdit(hwnd, m_editedSalvo, 1);
  m_salvoListBusy = 0;
  TellSalvoCaller(m_editedSalvo, 0);
  m_salvoCrosspointCount = 0;
  m_pSalvoControl->SetHasCrosspoints(0);
}

void CNXSoftPanel::OnSalvoDelete() {
  if (m_closing || !m_pSalvoControl || !m_pSalvoMap) return;
  const HWND hwnd = GetSafeHwnd();
  m_salvoListBusy = 1;
  const int id = m_pSalvoControl->GetCurrentSalvoID();
  char name[32] = "";
  GetSalvoName(hwnd, id, name, 1);
  char text[96];
  std::snprintf(text, sizeof text, "You are about to DELETE Salvo '%s'! Are you sure?", name);
  if (SalvoMessageBox(text, nullptr, MB_YESNO | MB_ICONINFORMATION) != IDYES) {
    m_salvoListBusy = 0;
    return;
  }
  DeleteSalvo(hwnd, id, 1);
  m_pSalvoMap->Remove(id);
  SetRedraw(FALSE);
  m_pSalvoControl->ReloadList();
  if (m_pSalvoMap->GetCount() > 0) {
    SetRedraw(TRUE);
    // The edit moves on to the salvo now shown.
    const int next = m_pSalvoControl->GetCurrentSalvoID();
    m_editedSalvo = next;
    BeginSalvoEdit(hwnd, next, 1);
    TellSalvoCaller(next, 0);
    m_salvoCrosspointCount = CountSalvoCrosspoints(next);
    m_pSalvoControl->SetHasCrosspoints(m_salvoCrosspointCount > 0 ? 1 : 0);
  } else {
    if (IsSalvoEditorMode()) {
      TellSalvoCaller(-1, 0);
      PostMessage(WM_CLOSE);
    }
    m_salvoEdit = 0;
    m_pSalvoControl->SaveSalvos();
    m_pSalvoControl->FinishEdit();
    ShowAfterSalvoEdit();
    SetRedraw(TRUE);
    // The engine ended the edit with the salvo; the panel follows.
    m_editedSalvo = -1;
    OnLeaveSalvoEdit();
    RequestAllRouterStatus(hwnd);
  }
  RepaintSalvoArea();
  m_salvoListBusy = 0;
  NotifySalvosChanged(hwnd, 1);
}

void CNXSoftPanel::OnSalvoDone() {
  if (m_closing || !IsEditingSalvo() || !m_pSalvoControl) return;
  LeaveSalvoEdit(true, 0);
}

void CNXSoftPanel::OnSalvoCancel() {
  if (m_closing || !IsEditingSalvo() || !m_pSalvoControl) return;
  if (m_salvoEditorMode && m_newSalvo) {
    OnSalvoDelete();
    m_newSalvo = 0;
    if (CRouterControlApp* app = ControlApp()) app->ClearNewSalvo();
    // Closed from the message queue: the salvo group that sent Cancel is
    // still on the stack and must not be destroyed under it.
    if (!m_closing) CloseSalvoEditor();
    return;
  }
  LeaveSalvoEdit(false, 0);
}

void CNXSoftPanel::EndSalvoEditForClose(int noPrompt) {
  if (!IsEditingSalvo() || !m_pSalvoControl) return;
  LeaveSalvoEdit(false, noPrompt);
}

// Done (keep) or Cancel (revert) of the edited salvo; the rest of leaving
// the edit is the same for both.
void CNXSoftPanel::LeaveSalvoEdit(bool keep, int noPrompt) {
  m_salvoEdit = 0;
  SetRedraw(FALSE);
  if (keep) {
    m_pSalvoControl->FinishEdit();
  } else {
    m_pSalvoControl->SetHasCrosspoints(m_salvoCrosspointCount > 0 ? 1 : 0);
    m_pSalvoControl->CancelEdit(noPrompt);
  }
  ShowAfterSalvoEdit();
  SetRedraw(TRUE);
  EndSalvoEdit(GetSafeHwnd(), m_editedSalvo, 1);
  m_editedSalvo = -1;
  OnLeaveSalvoEdit();
  Invalidate();
  UpdateWindow();
  if (IsSalvoEditorMode()) CloseSalvoEditor();
  NotifySalvosChanged(GetSafeHwnd(), 1);
}

// Puts the panel back in its normal state after an edit that did not
// begin in the engine.
void CNXSoftPanel::LeaveSalvoEditState() {
  m_salvoEdit = 0;
  m_editedSalvo = -1;
  SetRedraw(FALSE);
  if (m_pSalvoControl) m_pSalvoControl->SetMode(0);
  ShowAfterSalvoEdit();
  SetRedraw(TRUE);
  OnLeaveSalvoEdit();
  Invalidate();
}

void CNXSoftPanel::OnSalvoButton() {
  if (m_closing || !m_pSalvoMap) return;
  int id = m_pSalvoMap->GetLastSelectedSalvoID();
  const int action = RunSalvoDialog(id);
  m_pSalvoMap->SetLastSelectedSalvoID(id);
  switch (action) {
    case kSalvoDialogExecute:
      ExecuteSalvo(id);
      break;
    case kSalvoDialogEdit:
      LaunchSalvoEditor(id);
      break;
    case kSalvoDialogNew:
      LaunchSalvoEditor(-1);
      break;
    default:
      break;
  }
}

int CNXSoftPanel::RunSalvoDialog(int& salvoId) {
  CNXSalvoDlg dlg(this);
  dlg.SetSalvoID(salvoId);
  dlg.SetHelpTopic(114);
  dlg.SetPanelFile(GetPanelFilePath());
  dlg.DoModal();
  salvoId = dlg.GetSalvoID();
  return dlg.GetAction();
}

void CNXSoftPanel::LaunchSalvoEditor(int salvoId) {
  if (!m_pSalvoMap) return;
  CWaitCursor wait;
  m_pSalvoMap->LaunchEditor(GetSafeHwnd(), salvoId);
}

void CNXSoftPanel::OnSalvoListSelChange() {
  if (m_closing || !m_pSalvoControl || !m_pSalvoMap) return;
  const int id = m_pSalvoControl->GetCurrentSalvoID();
  m_pSalvoMap->SetLastSelectedSalvoID(id);
  TellSalvoCaller(id, 0);
}

LRESULT CNXSoftPanel::OnSalvoSelected(WPARAM wParam, LPARAM) {
  const int id = static_cast<int>(wParam);
  if (m_closing) return 1;
  if (m_pSalvoControl) m_pSalvoControl->SelectSalvo(id);
  if (m_pSalvoMap) m_pSalvoMap->SetLastSelectedSalvoID(id);
  return 1;
}

LRESULT CNXSoftPanel::OnBeginEditorSalvo(WPARAM, LPARAM) {
  if (m_closing || !m_startsEditorSalvo || IsEditingSalvo() || !m_pSalvoControl || !m_pSalvoMap) return 0;
  m_startsEditorSalvo = false;
  if (m_newSalvo) {
    OnSalvoAdd();
  } else {
    const int id = m_pSalvoMap->GetLastSelectedSalvoID();
    if (id < 0 || !IsSalvoIDValid(GetSafeHwnd(), 1, id)) {
      // Nothing to edit: the caller hears so, and the editor ends.
      TellSalvoCaller(-1, 0);
      CloseSalvoEditor();
      return 0;
    }
    m_pSalvoControl->SelectSalvo(id);
    OnSalvoEdit();
  }
  // An edit that could not begin leaves the editor nothing to do.
  if (!IsEditingSalvo() && !m_closing) CloseSalvoEditor();
  return 0;
}

// ---- engine notifications

void CNXSoftPanel::OnSalvoChanged(int salvoId) {
  if (m_closing) return;
  if (m_pSalvoControl) m_pSalvoControl->RefreshSalvoName(salvoId);
  TellSalvoCaller(salvoId, 1);
}

void CNXSoftPanel::OnSalvosChanged() {
  if (m_closing || m_salvoListBusy) return;
  if (m_pSalvoMap) m_pSalvoMap->Load();
  if (m_pSalvoControl) m_pSalvoControl->ReloadAfterChange();
  if (m_pPrefs->m_Preferences.showActiveSalvos && !IsEditingSalvo() && m_pActiveSalvos) {
    RebuildActiveSalvos();
    m_pActiveSalvos->Repaint();
  }
}

// ---- the active-salvos box and counts

void CNXSoftPanel::RebuildActiveSalvos() {
  if (!m_pActiveSalvos) return;
  const HWND hwnd = GetSafeHwnd();
  const CRouterImage& image = GetRouterImage();
  const int levels = std::min(8, image.GetLevelCount());
  const int destinations = image.GetDestinationCount();
  const int count = GetSalvoCount(hwnd, 1);
  m_pActiveSalvos->Empty();
  for (int i = 0; i < count; ++i) {
    const int id = GetSalvoID(hwnd, i, 1);
    if (id < 0) continue;
    char name[32] = "";
    GetSalvoName(hwnd, id, name, 1);
    m_pActiveSalvos->AddSalvo(id, name);
    for (int level = 0; level < levels; ++level)
      for (int d = 0; d < destinations; ++d) {
        const int s = GetSalvoCrosspoint(hwnd, id, level, d, 1);
        if (s >= 0) m_pActiveSalvos->AddCrosspoint(id, level, s, d);
      }
  }
  for (int level = 0; level < levels; ++level)
    for (int d = 0; d < destinations; ++d) {
      const int s = image.GetCrosspoint(level, d);
      if (s >= 0) m_pActiveSalvos->MarkLive(level, s, d);
    }
}

int CNXSoftPanel::CountSalvoCrosspoints(int salvoId) {
  if (salvoId < 0) return 0;
  const HWND hwnd = GetSafeHwnd();
  const CRouterImage& image = GetRouterImage();
  int n = 0;
  for (int level = 0; level < image.GetLevelCount(); ++level)
    for (int d = 0; d < image.GetDestinationCount(); ++d)
      if (GetSalvoCrosspoint(hwnd, salvoId, level, d, 1) >= 0) ++n;
  return n;
}
