// The router window's poll and discovery commands: which devices a poll
// takes, the poll run over a working copy of the device list (the
// master-control frames, then the router link), what the window does with
// the result, and the offer to delete the legacy frames a poll found.
#include "editor/app/mainwnd/NX_TessalineMainWnd.h"

#include <chrono>

#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/comm/poll/NX_DevicePoll.h"
#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_TieLineSysErrorManager.h"
#include "editor/ui/devicecomm/AboutToPoll.h"
#include "editor/ui/devicecomm/DiscoverDeviceDlg.h"
#include "editor/ui/devicecomm/NX_PollProgressWnd.h"
#include "platform/core/Profile.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MultiColumnTreeCtrl.h"
#include "platform/ui/WinApp.h"

namespace {

// Devices no poll over the router link looks at.
bool IsNeverPolled(int nType) {
  // AddForPoll asks this first and leaves such a device's bit clear. Type 0x31, which
  // OfferLegacyFrameDelete looks for, is among them.
  switch (nType) {
    case 0x1A: case 0x27: case 0x28: case 0x29: case 0x2A: case 0x2B: case 0x2F: case 0x30: case 0x31: case 0x32:
    case 0x34: case 0x36: case 0x3B: case 0x3C: case 0x3D: case 0x3E: case 0x3F: case 0x40: case 0x42: case 0x45:
    case 0x48: case 0x49:
      return true;
    default: return false;
  }
}

// The buttons the poll disables, and those it enables again (Download,
// Edit and Delete follow the selection).
constexpr int kEnabledAfter[] = {6, 5, 8, 170, 169, 139, 32825, 32826};
// 623, 7 and 9 stand in this list alone. SetControlsEnabled(TRUE) leaves them as
// UpdateButtonStates sets them.
constexpr int kDisabledDuring[] = {6, 5, 623, 7, 8, 9, 170, 169, 139, 32825, 32826};

// Disables the whole view for the life of a command and gives it back
// enabled, with the focus.
class CViewDisabled {
 public:
  // The destructor gives the view back on every way out of a command, early returns included. The
  // object must therefore be a named local, and the window must outlive it.
  explicit CViewDisabled(CWnd* pView) : m_pView(pView) { m_pView->EnableWindow(FALSE); }
  ~CViewDisabled() {
    m_pView->EnableWindow(TRUE);
    m_pView->SetFocus();
  }
  CViewDisabled(const CViewDisabled&) = delete;
  CViewDisabled& operator=(const CViewDisabled&) = delete;

 private:
  CWnd* m_pView;
};

}  // namespace

// TRUE means the command was refused and the user has been told. A missing document gives FALSE,
// so callers that need one still have to check for it.
BOOL CNX_TessalineMainWnd::RefuseInDemoMode() {
  const CSadiraDoc* doc = GetSadiraDoc();
  if (!doc || !doc->IsDemoMode()) return FALSE;
  MessageBox(kDemoText, kDemoCaption, MB_OK);
  return TRUE;
}

void CNX_TessalineMainWnd::OnPoll() {
  CViewDisabled disabled(this);
  if (RefuseInDemoMode()) return;
  CNXTag ids;
  ids.Create(kDeviceIDs);
  CSadiraApp* app = App();
  if (app && app->m_nTrvOperation > 0 && app->m_bHaveAction) {
    for (const auto& [key, value] : app->m_options.action) {
      if (key.CompareNoCase("poll") != 0) continue;
      // The workstation asks for a poll of everything, without a question.
      m_bPollSelected = FALSE;
      // ids is still empty here, which does no harm: with m_bPollSelected FALSE, PollDevices hands
      // the poll a null set instead.
      PollDevices(ids, TRUE);
      return;
    }
  }
  CollectSelectedDevices(ids);
  CAboutToPoll dlg(this);
  // The dialog gets the number of set bits, not of selected items: one selected folder with five
  // plain devices counts as 5.
  dlg.m_nSelected = ids.CountSet();
  if (dlg.DoModal() != IDOK) return;
  m_bPollSelected = dlg.m_nChoice == CAboutToPoll::kSelectedDevices ? TRUE : FALSE;
  PollDevices(ids, TRUE);
}

void CNX_TessalineMainWnd::OnPollSelected() {
  CViewDisabled disabled(this);
  if (RefuseInDemoMode()) return;
  m_nJustAdded = 0;
  // PollDevices reads this member as well as its arguments. If it were FALSE the collected ids
  // would be ignored and everything polled, so it has to be set before the call.
  m_bPollSelected = TRUE;
  CNXTag ids;
  ids.Create(kDeviceIDs);
  BOOL bRouterLink = CollectSelectedForPoll(ids, TRUE);
  if (m_bPollUnknownNext) {
    for (int id = 0; id < kDeviceIDs; ++id)
      if (m_unknownStatus.TestBit(id)) ids.SetBit(id);
    bRouterLink = m_bUnknownOtherThanMasterControl;
  }
  PollDevices(ids, bRouterLink);
  m_bPollSelected = FALSE;
}

void CNX_TessalineMainWnd::OnPollFolder() {
  CViewDisabled disabled(this);
  if (RefuseInDemoMode()) return;
  CNXTag ids;
  ids.Create(kDeviceIDs);
  BOOL bRouterLink = FALSE;
  if (!CollectFolderDevices(ids, TRUE, bRouterLink)) return;
  m_bPollSelected = TRUE;
  PollDevices(ids, bRouterLink);
  m_bPollSelected = FALSE;
}

// FALSE means the selected item is not a folder, and then bRouterLink is untouched. An empty
// folder returns TRUE with no bits set. bRouterLink can become TRUE only when bForPoll is set.
BOOL CNX_TessalineMainWnd::CollectFolderDevices(CNXTag& ids, BOOL bForPoll, BOOL& bRouterLink) {
  const CDeviceTree::Node* node = NodeOfItem(m_pTree ? m_pTree->GetSelectedItem() : nullptr);
  CDeviceTree* tree = Tree();
  if (!node || !tree || node->item.m_nKind != CDeviceTreeItem::kFolder) return FALSE;
  std::vector<CString> labels;
  tree->CollectDevices(node, labels);
  bRouterLink = FALSE;
  for (const CString& label : labels) {
    CNX_DownloadableDevice* device = DeviceOfLabel(label);
    if (!device) continue;
    // AddForPoll has to stand left of the ||. On the right it would be skipped once bRouterLink is
    // TRUE, and the remaining devices of the folder would never get their bits.
    if (bForPoll) bRouterLink = AddForPoll(ids, device, FALSE) || bRouterLink;
    else AddDeviceToSelection(ids, device);
  }
  return TRUE;
}

// The whole label must read as a decimal number: "12" looks up device 12, while "12a" gives
// nullptr. The check for an empty label matters because strtol would turn it into 0 and stop at
// the terminator, which would look up device 0.
CNX_DownloadableDevice* CNX_TessalineMainWnd::DeviceOfLabel(const CString& label) const {
  CNX_DeviceList* devices = Devices();
  if (!devices || label.IsEmpty()) return nullptr;
  char* end = nullptr;
  const long id = std::strtol(label.GetString(), &end, 10);
  return *end == '\0' ? devices->FindDeviceByID(static_cast<int>(id)) : nullptr;
}

void CNX_TessalineMainWnd::OnDiscover() {
  if (RefuseInDemoMode()) return;
  CSadiraDoc* doc = GetSadiraDoc();
  if (!doc) return;
  DiscoverDeviceDlg dlg(this);
  dlg.SetDeviceList(doc->GetDeviceList());
  dlg.SetDocument(doc);
  dlg.SetConnectionKind(doc->GetDeviceInterfaceMode());
  dlg.DoModal();
  // The tree and buttons are refreshed however the dialog was closed, as its result is not looked
  // at.
  RebuildDeviceTree();
  UpdateButtonStates();
  SetFocus();
}

void CNX_TessalineMainWnd::SetControlsEnabled(BOOL bEnable) {
  if (bEnable) {
    // This comes first because the loop below then overrides the state of the buttons in
    // kEnabledAfter.
    UpdateButtonStates();
    const CSadiraApp* app = App();
    const bool pollsOff = app && app->m_bDisablePoll;
    for (int id : kEnabledAfter) {
      BOOL on = TRUE;
      // What nobody registered, and the polls that are switched off, stay
      // grey.
      if (id == 170 || id == 169 || id == 139 || id == 32825) on = IsCommandAvailable(static_cast<UINT>(id));
      if ((id == IDC_POLL || id == IDC_DISCOVERY) && pollsOff) on = FALSE;
      EnableControl(id, on);
    }
  } else {
    for (int id : kDisabledDuring) EnableControl(id, FALSE);
  }
  if (CWnd* main = AfxGetMainWnd()) main->EnableWindow(bEnable);
}

// Polls a copy of the device list and takes the copy over only when the run returns 1. ids counts
// only while m_bPollSelected is TRUE. Every early return stands before the busy flag is set and
// the controls are disabled; a return added further down would have to undo both.
void CNX_TessalineMainWnd::PollDevices(CNXTag& ids, BOOL bRouterLink) {
  if (RefuseInDemoMode()) return;
  CSadiraDoc* doc = GetSadiraDoc();
  CSadiraApp* app = App();
  if (!doc || !doc->GetDeviceList()) return;
  CWaitCursor wait;
  if (app) app->m_bBusy = TRUE;
  SetControlsEnabled(FALSE);
  m_nJustAdded = 0;
  if (m_pTree) m_pTree->EnableWindow(FALSE);

  CNX_DeviceList& devices = *doc->GetDeviceList();
  CNX_DeviceList working(devices);
  // Each copy of the list, here and after the poll, is followed by this call with the source first
  // and the target second. Keep the two together.
  KeepMasterControlMembers(devices, working);
  auto channel = std::make_unique<CNX_DownloadableDeviceInterface>(this);
  channel->SetConnectionKind(doc->GetDeviceInterfaceMode());
  channel->SetDeviceAddress(GetEditorContext().GetPreferenceInt("EditorAddress", 0));
  // System errors are gathered only for a poll of chosen devices with at least one bit set. The
  // old ones are removed first, so the report after the run shows this run's errors alone.
  const bool useErrors = m_bPollSelected && ids.CountSet() > 0;
  if (useErrors) m_pSysErrors->RemoveAll();
  CNX_DevicePoll poll(&working, useErrors ? m_pSysErrors.get() : nullptr);
  poll.SetChannel(channel.get());
  auto progress = std::make_unique<CNX_PollProgressWnd>(this);
  // The window needs the poll and the poll needs the window's handle, so both must exist and be
  // joined before RunPoll starts.
  progress->Start(this, &poll);
  poll.SetProgressWindow(progress->GetSafeHwnd());

  const auto started = std::chrono::steady_clock::now();
  // A null set stands for a poll of everything, which takes the router link whatever bRouterLink
  // says. For a selected poll with bRouterLink FALSE the arguments are &ids and false.
  const int result = poll.RunPoll(m_bPollSelected ? &ids : nullptr, !m_bPollSelected || bRouterLink);
  m_dLastDevicePollSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  progress->Close();

  if (result == 1) {
    // Only a real difference replaces the live list and marks the document modified. Otherwise
    // just the poll results are carried over, so polling an unchanged system does not ask for a
    // save.
    if (working.HasChangedFrom(devices)) {
      devices = working;
      KeepMasterControlMembers(working, devices);
      // This works on the list from Devices(), not on the working copy, so it has to follow the
      // assignment. It also comes before the router image is fitted, so that deleted frames are
      // already gone by then.
      OfferLegacyFrameDelete();
      doc->FitRouterImageToDevices(devices);
      RefreshLevelList();
      doc->SetModifiedFlag(TRUE);
    } else if (working.GetPollResults() && devices.GetPollResults()) {
      *devices.GetPollResults() = *working.GetPollResults();
    }
    m_nPolled = 1;
  }
  progress.reset();
  channel.reset();

  if (useErrors && m_pSysErrors->HasErrors()) {
    if (const auto& report = CNX_RouterWindowFlows::Get().systemErrorReport) report(this, *m_pSysErrors);
  }
  // The systems are gathered first and updated after the walk, so that UpdateSystemStatus, which
  // is handed the list, does not run in the middle of walking it. This happens after an
  // unsuccessful poll too.
  std::vector<CNX_AltrivonCombinerSystem*> systems;
  devices.WalkDevices([&](CNX_DownloadableDevice* device) {
    if (auto* system = dynamic_cast<CNX_AltrivonCombinerSystem*>(device)) systems.push_back(system);
    return true;
  });
  for (CNX_AltrivonCombinerSystem* system : systems) system->UpdateSystemStatus(devices);
  RebuildDeviceTree();
  UpdateButtonStates();
  if (m_pTree) {
    // Only the top-level items are expanded; this follows the rebuild because it acts on the new
    // items.
    for (HTREEITEM h = m_pTree->GetRootItem(); h; h = m_pTree->GetNextSiblingItem(h)) m_pTree->Expand(h, TVE_EXPAND);
  }
  if (app) app->m_bBusy = FALSE;
  SetControlsEnabled(TRUE);
  if (m_pTree) m_pTree->EnableWindow(TRUE);
}

void CNX_TessalineMainWnd::OfferLegacyFrameDelete() {
  CNX_DeviceList* devices = Devices();
  const int mode = static_cast<int>(::GetProfileInt("Preferences", "DeleteLegacy", 0));
  // Only 2 asks and deletes; 1 leaves the legacy frames where they are.
  if (mode != 2 || !devices) return;
  CNXTag ids;
  ids.Create(kDeviceIDs);
  BOOL bAny = FALSE;
  devices->WalkDevices([&](CNX_DownloadableDevice* device) {
    if (device->GetDeviceType() == 0x31) {
      AddDeviceToSelection(ids, device);
      bAny = TRUE;
    }
    return true;
  });
  if (!bAny || MessageBox(kLegacyQuestion, nullptr, MB_YESNO | MB_ICONINFORMATION) != IDYES) return;
  // Links are removed while the devices that ids names are still in the list.
  RemoveDeviceLinks(ids);
  DeleteDevices(ids);
  RebuildDeviceTree();
  UpdateButtonStates();
}

// Selected folders contribute their devices, and a combiner system brings its members too. The
// result is a set of bits, so a device reached twice counts once and the order of the walk does
// not show.
void CNX_TessalineMainWnd::CollectSelectedDevices(CNXTag& ids) {
  ids.ClearAll();
  CDeviceTree* tree = Tree();
  if (!m_pTree || !tree) return;
  const std::vector<HTREEITEM> selected = SelectedItems();
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    const CDeviceTree::Node* node = NodeOfItem(*it);
    if (!node) continue;
    if (node->item.m_nKind == CDeviceTreeItem::kDevice) {
      AddDeviceToSelection(ids, DeviceOfLabel(node->item.m_strLabel));
    } else if (node->item.m_nKind == CDeviceTreeItem::kFolder) {
      std::vector<CString> labels;
      tree->CollectDevices(node, labels);
      for (const CString& label : labels) AddDeviceToSelection(ids, DeviceOfLabel(label));
    }
  }
}

// The return value says whether the router link is needed, not whether anything was collected: a
// selection of type 0x33 devices alone returns FALSE with their bits set.
BOOL CNX_TessalineMainWnd::CollectSelectedForPoll(CNXTag& ids, BOOL bExpandMembers) {
  ids.ClearAll();
  BOOL bAny = FALSE;
  if (!m_pTree) return FALSE;
  for (HTREEITEM h : SelectedItems()) {
    const ItemRecord* record = GetItemRecord(h);
    if (record && record->pDevice) bAny = AddForPoll(ids, record->pDevice, bExpandMembers) || bAny;
  }
  return bAny;
}

// Sets the bits a poll needs for one device and returns whether that device calls for the router
// link. Null and never-polled devices set nothing and return FALSE. CollectSelectedForPoll and
// CollectFolderDevices combine the answers of several devices with ||.
BOOL CNX_TessalineMainWnd::AddForPoll(CNXTag& ids, CNX_DownloadableDevice* pDevice, BOOL bExpandMembers) {
  if (!pDevice) return FALSE;
  const int type = pDevice->GetDeviceType();
  if (IsNeverPolled(type)) return FALSE;
  if (type == 0x26 || type == 0x41) {
    ids.SetBit(pDevice->GetDeviceID());
    return TRUE;
  }
  // When expanded, a system is replaced by its members: their bits are set, its own is not, and a
  // system without members returns FALSE. Without bExpandMembers it falls through and is polled
  // under its own ID.
  if (type == 0x37 && bExpandMembers) {
    const auto* system = dynamic_cast<const CNX_AltrivonCombinerSystem*>(pDevice);
    BOOL bAny = FALSE;
    if (system && Devices()) {
      for (int member : Devices()->GetSystemMemberDevices(system->GetSystemID())) {
        ids.SetBit(member);
        bAny = TRUE;
      }
    }
    return bAny;
  }
  ids.SetBit(pDevice->GetDeviceID());
  return type != 0x33;
}

std::vector<HTREEITEM> CNX_TessalineMainWnd::SelectedItems() const {
  std::vector<HTREEITEM> items;
  if (!m_pTree) return items;
  for (HTREEITEM h = m_pTree->GetFirstSelectedItem(); h; h = m_pTree->GetNextSelectedItem(h)) items.push_back(h);
  return items;
}

// Unlike AddForPoll, this sets a system's own bit along with those of its members and filters out
// no device type. Null is accepted because DeviceOfLabel returns it for labels that name no
// device.
void CNX_TessalineMainWnd::AddDeviceToSelection(CNXTag& ids, const CNX_DownloadableDevice* pDevice) {
  if (!pDevice) return;
  ids.SetBit(pDevice->GetDeviceID());
  const auto* system = dynamic_cast<const CNX_AltrivonCombinerSystem*>(pDevice);
  if (system && Devices())
    for (int member : Devices()->GetSystemMemberDevices(system->GetSystemID())) ids.SetBit(member);
}
