// The panel list's Download: the panels chosen in the question before a
// download, the checks that may stop it (the logical database, the ABA
// panels' category keys, the wild-panel definitions and the panels' own
// configuration), then the download dialog over a panel channel and the
// panel states from its poll table.
#include "editor/app/mainwnd/MainWindow.h"

#include "common/NXTag.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "editor/link/NX_CStringList.h"
#include "editor/link/NX_ErrorList.h"
#include "editor/link/PanelInterface.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/model/panels/NXPhysicalPanel.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_DownloadNameManager.h"
#include "editor/model/panels/NX_WildPanelReader.h"
#include "editor/model/panels/PanelPollTable.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/ui/devicecomm/AboutToDownload.h"
#include "editor/ui/devicecomm/DoDownload.h"
#include "editor/ui/panels/NXWildPanelErrors.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"

namespace {

// Shares the poll table's count, so each address visited here is also a valid index for its
// GetEntry.
constexpr int kPanelAddresses = CPanelPollTable::kAddressCount;

// Calls fn in ascending address order. The callback can't end the loop or return from the caller,
// so a check that stops at its first failure needs its own loop.
template <class Fn>
void ForEachAddress(const CNXTag& set, Fn fn) {
  for (int a = 0; a < kPanelAddresses; ++a)
    if (set.TestBit(a)) fn(a);
}

// Both ends belong to the range: models 34 and 39 count, 33 and 40 don't.
bool IsABAStyle(const CControlPanel& panel) { return panel.GetPanelModel() >= 34 && panel.GetPanelModel() <= 39; }

}  // namespace

const char* const CMainWindow::kDemoText = "This operation is not supported in demo mode.";
const char* const CMainWindow::kDemoCaption = "Demo Mode";
const char* const CMainWindow::kCategoryKeysQuestion =
    "   Some of the 'ABA style panels you've selected to download have sources and\\or destinations that can not be "
    "accessed by the set of Category keys you've assigned to the panel.\n\r\n\r   Do you still want to download the "
    "panels?";
const char* const CMainWindow::kPanelErrorsText =
    "One or more of the panels you have selected to download has errors. Double-click on the panel to view the "
    "errors. ";

// Clears the set but doesn't size it, so the caller must have created it. Without a device list it
// comes back empty.
void CMainWindow::GetPanelsNeedingDownload(CNXTag& set) const {
  set.ClearAll();
  CSadiraDoc* doc = GetSadiraDoc();
  const CNX_DeviceList* devices = doc ? doc->GetDeviceList() : nullptr;
  if (!devices) return;
  for (int a = 0; a < kPanelAddresses; ++a) {
    const int state = devices->GetPanelState(a);
    if (state == CNX_DeviceList::kPanelNew || state == CNX_DeviceList::kPanelNeedsDownload) set.SetBit(a);
  }
}

// All questions and checks come before the channel is opened, so a refused or cancelled download
// makes no connection.
void CMainWindow::OnDownloadPanels() {
  CSadiraDoc* doc = GetSadiraDoc();
  CNX_DeviceList* devices = doc ? doc->GetDeviceList() : nullptr;
  if (!devices) return;
  if (doc->IsDemoMode()) {
    MessageBox(kDemoText, kDemoCaption, MB_OK);
    return;
  }
  CWaitCursor wait;
  // Reloaded ahead of the database check, which then runs with the current salvos.
  doc->ReloadLocalSalvos();
  if (!CheckDatabaseBeforeDownload(TRUE)) return;

  CNXTag selected, changed, downloadable;
  // Create reports failure as a negative number; nothing has been sent or changed in the panels at
  // this point.
  if (selected.Create(kPanelAddresses) < 0 || changed.Create(kPanelAddresses) < 0 || downloadable.Create(kPanelAddresses) < 0) {
    ShowMemoryErrorMessage();
    return;
  }
  GetSelectedPanels(selected);
  GetPanelsNeedingDownload(changed);
  devices->GetDownloadablePanelAddresses(downloadable);

  CNXTag targets;
  targets.Create(kPanelAddresses);
  {
    CAboutToDownload question(this);
    // Counts for the question: with 2 panels selected and 5 new or changed it receives 2 and 5.
    question.m_nSelected = selected.CountSet();
    question.m_nChanged = changed.CountSet();
    if (question.DoModal() != IDOK) return;
    switch (question.m_nChoice) {
      case CAboutToDownload::kSelectedDevices: targets.CopyBits(selected); break;
      case CAboutToDownload::kChangedDevices: targets.CopyBits(changed); break;
      default:
        // The remaining choice takes every downloadable panel, selected or not, and also empties
        // the stored download names.
        targets.CopyBits(downloadable);
        if (CNX_DownloadNameManager* names = doc->GetDownloadNames()) names->DeleteAll();
        break;
    }
  }
  if (!CheckPanelsToDownload(targets)) return;

  CPanelInterface channel(this);
  const int result = channel.Connect(nullptr);
  if (result < 0) {
    ShowPanelChannelError(result);
    return;
  }
  channel.SetDeviceAddress(GetEditorContext().GetPreferenceInt("EditorAddress", 0));
  CPanelPollTable table;
  // The table finds its panels through the callback, which holds the device list pointer, so the
  // list must outlive the table.
  table.Init(&targets, [devices](int nAddress) { return devices->FindPanelByAddress(nAddress); });
  {
    // The dialog holds pointers to the channel, the targets and the table. The block destroys it
    // before the channel is detached.
    CDoDownload dlg(&channel, &targets, &table, devices, nullptr, this);
    dlg.DoModal();
  }
  channel.DetachFromEngine();
  // The states are copied whatever way the dialog ended, as its result isn't used. Addresses
  // without a panel are skipped.
  ForEachAddress(targets, [&](int a) {
    if (devices->FindPanelByAddress(a)) devices->SetPanelState(a, table.GetEntry(a).nState);
  });
  FillPanelList();
}

// Three checks in turn: the first can be overridden by the user, the second stops at the first
// failing panel, and the third goes through all targets before it refuses.
BOOL CMainWindow::CheckPanelsToDownload(const CNXTag& targets) {
  CSadiraDoc* doc = GetSadiraDoc();
  CNX_DeviceList* devices = doc ? doc->GetDeviceList() : nullptr;
  if (!devices) return FALSE;
  // The ABA panels' category keys.
  int uncovered = 0;
  ForEachAddress(targets, [&](int a) {
    const auto* aba = dynamic_cast<const CNX_ABAPanel*>(devices->FindPanelByAddress(a));
    if (aba && IsABAStyle(*aba) && !aba->AreUsedNamesOnKeys()) ++uncovered;
  });
  // Asked once however many panels are uncovered; any answer but Yes ends the download.
  if (uncovered > 0 && AfxMessageBox(kCategoryKeysQuestion, MB_YESNO) != IDYES) return FALSE;
  // The wild-panel definitions, in address order: the first that fails
  // shows its errors and ends the download.
  for (int a = 0; a < kPanelAddresses; ++a) {
    if (!targets.TestBit(a)) continue;
    auto* xy = dynamic_cast<CXYControlPanel*>(devices->FindPanelByAddress(a));
    // A missing panel, another panel type or a mapping of 0 has no wild definition to read.
    if (!xy || xy->GetWildMapping() == 0) continue;
    CNXPhysicalPanel physical(GetEditorContext());
    physical.SetLevelCount(xy->GetLevelCount());
    CNX_CStringList errors;
    CNX_WildPanelReader reader(physical, a);
    reader.SetErrorList(&errors);
    // Only 1 counts as success; any other result opens the error dialog.
    if (reader.ReadPanel() == 1) continue;
    CNXWildPanelErrors dlg(this);
    dlg.SetPanel(xy);
    dlg.DoModal();
    return FALSE;
  }
  // The panels' own configuration.
  BOOL failed = FALSE;
  ForEachAddress(targets, [&](int a) {
    CControlPanel* panel = devices->FindPanelByAddress(a);
    CNX_ErrorList errors;
    if (!panel || panel->CheckConfiguration(errors)) return;
    // Each failing panel is marked and the loop goes on, so the refilled list shows all of them
    // together.
    devices->SetPanelState(a, CNX_DeviceList::kPanelHasErrors);
    failed = TRUE;
  });
  if (failed) {
    AfxMessageBox(kPanelErrorsText, MB_OK | MB_ICONERROR);
    FillPanelList();
    return FALSE;
  }
  return TRUE;
}
