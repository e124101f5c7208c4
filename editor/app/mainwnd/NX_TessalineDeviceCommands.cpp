// The router window's device commands: adding devices of each kind (through
// the add flows their subsystems register), placing a new device in the
// device tree, editing (with the checks before it and the unknown-frame
// dialog), copying panel settings, deleting and removing links, and what a
// deletion takes with it: master-control partners, work folders and the
// frames' tie-line connections.
#include "editor/app/mainwnd/AddChosenPanels.h"
#include "editor/app/mainwnd/CopyChosenPanels.h"
#include "editor/app/mainwnd/NX_TessalineMainWnd.h"

#include <optional>

#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/frames/NX_UnknownRouterFrame.h"
#include "editor/model/mastercontrol/NX_MasterControl.h"
#include "editor/model/mastercontrol/NX_VestraMasterControlFrameSystem.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/model/pollresults/NX_DevicePollResultsList.h"
#include "editor/model/tielineconnections/NX_TieLineConnectionsManager.h"
#include "editor/model/tielines/NX_TieLineCapableFrame.h"
#include "editor/ui/devices/NXEditUnknownRouterFrame3.h"
#include "editor/ui/devices/NX_AddNewDevice.h"
#include "editor/ui/devices/RouterFrameSelDlg.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MultiColumnTreeCtrl.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr const char* kKmtAndGateways = "KMT and Gateway devices do not support configuration editing.";
// The placeholders take a verb, a count and a noun in that order, so a count of 3 reads "There
// were 3 Altrivons found" and a count of 1 reads "There was 1 Altrivon found".
constexpr const char* kOldAltrivon =
    "There %s %d %s found with a firmware version that does not support configuration. Please, contact your "
    "Norvex representative about getting updated firmware.";
constexpr const char* kMorvessaLite = "Morvessa Lite frames do not support configuration editing.";
// Shown for device status 5, but not for router frames, which CheckDeviceEditable lets through
// with that status.
constexpr const char* kSameID =
    "There are multiple devices of the same type on the same ID. You can have an Altrivon and a control panel on "
    "the same ID. But, you can't have two Altrivons on the same ID or two control panels on the same ID.\nYou must "
    "correct this situation before this device can be edited or downloaded. Give each device a unique ID, delete "
    "this device from the list and perform another Poll.";
// Shown for device status 7, again only when the device is not a router frame.
constexpr const char* kTypeMismatch =
    "The device in the database doesn't match the device with the same ID found on the control system. For "
    "example, the device in the database is a VPX32x32, but the device found on the control system is a "
    "VPX-ABA-XY.\nYou must correct this situation before this device can be edited or downloaded. Delete this "
    "device from the list and perform another Poll to add a device of the correct type to the list.";
constexpr const char* kNoFlash =
    "Flash is not installed on this frame's control card.\nYou must correct this situation before this device can "
    "be edited or downloaded. Please, contact Norvex Customer Support for help.";
constexpr const char* kOutOfMemory =
    "This frame's control card is out of memory.\nYou must correct this situation before this device can be "
    "edited or downloaded. Please, contact Norvex Customer Support for help.";
// The first number is the frame ID and the second the combiner system ID; OnEditDevice passes them
// in that order.
constexpr const char* kDiscoveredMember =
    "Device cannot be edited.  Altrivon %d is part of Combiner System %d.\nBecause this Altrivon was "
    "\"Discovered\" and not \"Polled\", information is missing.\nPlease do a \"Poll\" (not a \"Select Poll\") to "
    "retrieve Combiner System information.";
constexpr const char* kDeleteQuestion =
    "The selected items will be DELETED! Are you sure you want to to do this?";
constexpr const char* kDeleteLastLink = "This will DELETE the selected device.  Continue?";

// In effect the types 0x2F, 0x32 and 0x3A to 0x3F. CanEditDevice and CheckDeviceEditable both rely
// on this test: the first lets these types through so that the second can tell the user why they
// cannot be edited.
bool IsKmtOrGateway(int type) { return type == 0x2F || type == 0x32 || type == 0x3A || (type >= 0x3B && type <= 0x3F); }

}  // namespace

// A command whose work is done by a registered flow is available only while that flow is set; the
// window's own commands answer TRUE outright, and IDs without a case of their own are looked up in
// the command table.
BOOL CNX_TessalineMainWnd::IsCommandAvailable(UINT nID) {
  const CNX_RouterWindowFlows& flows = CNX_RouterWindowFlows::Get();
  switch (nID) {
    // Either flow is enough, because the frame selection dialog behind this command also leads to
    // the Stravel flow when model 0x4B is chosen.
    case ID_ADD_ROUTER_FRAME: return flows.addRouterFrame || flows.addStravelFrame ? TRUE : FALSE;
    case ID_ADD_PANEL: return flows.addControlPanels ? TRUE : FALSE;
    case ID_ADD_PINDRAL: return flows.addPindral ? TRUE : FALSE;
    case ID_ADD_MASTER_CONTROL: return flows.addMasterControl ? TRUE : FALSE;
    case ID_ADD_STRAVEL_FRAME: return flows.addStravelFrame ? TRUE : FALSE;
    case ID_COPY_PANEL: return flows.copyPanels ? TRUE : FALSE;
    // The kind question is the window's own; a kind whose flow is missing
    // adds nothing.
    case IDC_ADD: return TRUE;
    // The Morvessa frames' live settings and the key-cap print are the
    // window's own commands.
    case ID_PARAMETRIC:
    case ID_PRINT_KEY_CAPS:
    case ID_VIEW_HARDWARE:
    case ID_FIRMWARE_UPGRADE:
    case ID_TDM_AUDIO_MAPPING: return TRUE;
    case IDC_SOURCES: case IDC_DESTINATIONS: case IDC_MESHLINE: case 284: case 339:
      return IsLogicalDatabaseSheetAvailable();
    default: return CNX_RouterWindowFlows::FindCommand(nID) ? TRUE : FALSE;
  }
}

// Runs a command from the registered table: it fills a context from the document and the tree
// selection, calls the command and, if that reports a change, pushes the definitions and refreshes
// the window. An unregistered ID or a missing document ends it before anything is touched.
void CNX_TessalineMainWnd::RunWindowCommand(UINT nID) {
  const CNX_RouterWindowFlows::Command* command = CNX_RouterWindowFlows::FindCommand(nID);
  CSadiraDoc* doc = GetSadiraDoc();
  if (!command || !doc) return;
  CNX_RouterWindowFlows::CommandContext context;
  context.pParent = this;
  context.pImage = doc->GetRouterImage();
  // The device list is handed over twice, once as the devices and once as the levels, so a command
  // that edits either works on the document's own data.
  context.pDevices = doc->GetDeviceList();
  context.pLevels = doc->GetDeviceList();
  context.pSelected = GetSelectedDevice();
  CollectSelectedDeviceIds(context.selectedIDs, &context.selectedFolders);
  // The control stays disabled while the command runs and is enabled again before the result is
  // looked at, so a command that changed nothing does not leave it disabled.
  EnableControl(static_cast<int>(nID), FALSE);
  const BOOL bChanged = (*command)(context);
  EnableControl(static_cast<int>(nID), TRUE);
  if (!bChanged) return;
  {
    // The level dialog's store is paced as the logical database sheet's,
    // the image mutex held until the document is marked.
    std::optional<CRouterImageEditLock> lock;
    // Only Define Levels takes the lock. The optional lives in this inner block, so the lock is
    // released at its closing brace, after the document is marked and before the buttons are
    // updated. Whether it is held also decides which push is used below.
    if (nID == IDC_DEFINE_LEVELS) lock.emplace();
    // What the command changed goes to the engine; panels drop what the
    // logical database no longer has.
    if (lock)
      doc->PushEditedDefinitions();
    else
      doc->PushDefinitions();
    RefreshLevelList();
    // New levels change what the devices hold: Define Levels marks those
    // that need a download.
    if (nID == IDC_DEFINE_LEVELS)
      RefreshDevices();
    else
      RebuildDeviceTree();
    TrimPanelsToDatabase();
    m_layout.Apply();
    doc->SetModifiedFlag(TRUE);
  }
  UpdateButtonStates();
}

// ---------------------------------------------------------------- placing

void CNX_TessalineMainWnd::LinkNewDevice(const CNX_DownloadableDevice& device, BOOL bSelect) {
  // The new link goes into the folder selected in the tree or, if a device is selected, into the
  // folder that holds it. Without a selection no link is made, though the caller has already put
  // the device in the list.
  CDeviceTree* tree = Tree();
  CDeviceTree::Node* node = NodeOfItem(m_pTree ? m_pTree->GetSelectedItem() : nullptr);
  if (!tree || !node) return;
  // A device node takes no children here, so the link becomes a sibling of the selected device. A
  // device node without a parent gives no place for it, and the function ends.
  if (node->item.m_nKind != CDeviceTreeItem::kFolder) node = node->parent;
  if (!node) return;
  // This is the ID of the tree node, not of the device; a negative result means that none could be
  // had.
  const int id = tree->GetIDManager().AllocateID(-1);
  if (id < 0) return;
  CString label;
  // The label is the device ID in decimal, so device 37 is linked as "37". The delete commands
  // find the device again from this text through DeviceOfLabel, so the format must not change on
  // one side alone.
  label.Format("%d", device.GetDeviceID());
  tree->AppendChild(node, CDeviceTreeItem(id, CDeviceTreeItem::kDevice, label));
  if (bSelect) m_nSelectNode = id;
}

// Common ending for changes that add or replace a frame or gateway. The tree and buttons are
// refreshed even without a document; the rest needs one. The router image is fitted to the device
// list before the level list is refreshed, so the device list must be final when this is called.
void CNX_TessalineMainWnd::AfterFrameChange() {
  CSadiraDoc* doc = GetSadiraDoc();
  RebuildDeviceTree();
  UpdateButtonStates();
  if (!doc) return;
  doc->FitRouterImageToDevices(*doc->GetDeviceList());
  RefreshLevelList();
  doc->SetModifiedFlag(TRUE);
}

// ---------------------------------------------------------------- adding

void CNX_TessalineMainWnd::OnAddDevice() {
  CNX_AddNewDevice dlg(this);
  if (dlg.DoModal() == IDOK) {
    // The case values are the kind codes the dialog returns; any other value adds nothing. Each
    // handler fetches its own flow and returns quietly when that is not registered.
    switch (dlg.GetSelectedKind()) {
      case 0: OnAddRouterFrame(); break;
      case 1: OnAddControlPanel(); break;
      case 5: OnAddMasterControl(); break;
      case 6: OnAddPindral(); break;
      case 19200: OnAddStravelFrame(); break;
      default: break;
    }
  }
  m_nJustAdded = 1;
}

// The dialog picks the model and the registered wizard builds the device. The wizard may hand back
// a frame or a second device instead; both go into the list and the tree, but only the second
// marks the tie lines as changed.
void CNX_TessalineMainWnd::OnAddRouterFrame() {
  CSadiraDoc* doc = GetSadiraDoc();
  CNX_DeviceList* devices = Devices();
  if (!doc || !devices) return;
  CRouterFrameSelDlg select(this);
  if (select.DoModal() != IDOK) return;
  const int model = select.GetSelectedType();
  // Tested before the wizard is looked up, so this model can be added even when only the Stravel
  // flow is registered.
  if (model == 0x4B) {
    OnAddStravelFrame();
    return;
  }
  const auto& wizard = CNX_RouterWindowFlows::Get().addRouterFrame;
  if (!wizard) return;
  // Screen size class 0 takes layout 161, every other class layout 202.
  const UINT layout = doc->GetScreenSizeClass() == 0 ? 161 : 202;
  CNX_RouterWindowFlows::AddedFrame added = wizard(this, model, *devices, layout);
  // Both raw pointers get an owner at once, so the early return below frees whatever the wizard
  // made. If both are set, the frame is used and the second device is destroyed when the function
  // ends.
  std::unique_ptr<CNX_DownloadableDevice> frame(added.pFrame), second(added.pSecond);
  if (!added.bOK || (!frame && !second)) return;
  if (frame) {
    // Only router frames have a frame ID to reserve, and it is reserved before the device enters
    // the list.
    if (const auto* router = dynamic_cast<const CNX_RouterFrame*>(frame.get()))
      devices->ReserveFrameID(router->GetFrameID());
    // Ownership passes to the list when AddNewDevice succeeds. A negative result means the list
    // did not take the device, so it is deleted here and no link is made.
    CNX_DownloadableDevice* device = frame.release();
    // Made anew: what an earlier frame of its ID left in the work folder goes.
    if (devices->AddNewDevice(device) < 0) {
      delete device;
      return;
    }
    LinkNewDevice(*device);
  } else {
    CNX_DownloadableDevice* device = second.release();
    if (devices->AddNewDevice(device) < 0) {
      delete device;
      return;
    }
    LinkNewDevice(*device);
    doc->SetTieLinesChanged(TRUE);
  }
  AfterFrameChange();
}

// The registered sheet fills in the choice and AddChosenPanels turns it into devices, calling back
// so that each added one gets its tree link. The tree control is rebuilt once, after all of them
// are in.
void CNX_TessalineMainWnd::OnAddControlPanel() {
  CSadiraDoc* doc = GetSadiraDoc();
  CNX_DeviceList* devices = Devices();
  const auto& sheet = CNX_RouterWindowFlows::Get().addControlPanels;
  if (!doc || !devices || !sheet) return;
  CNX_RouterWindowFlows::PanelChoice choice;
  choice.bOfferFrames = true;
  if (!sheet(this, *devices, choice)) return;
  {
    CWaitCursor wait;
    AddChosenPanels(*devices, choice, [this](CNX_DownloadableDevice& added) { LinkNewDevice(added); });
  }
  doc->SetModifiedFlag(TRUE);
  RebuildDeviceTree();
  UpdateButtonStates();
}

void CNX_TessalineMainWnd::OnAddPindral() {
  CNX_DeviceList* devices = Devices();
  const auto& flow = CNX_RouterWindowFlows::Get().addPindral;
  if (!devices || !flow) return;
  std::unique_ptr<CNX_DownloadableDevice> gateway(CNX_DownloadableDevice::CreateDevice(0x4A));
  if (!gateway) return;
  // Only a result of 1 accepts the gateway; on any other the unique_ptr destroys it. The Stravel
  // flow is read the other way round: there only a result of 2 gives up.
  if (flow(this, *gateway, devices->GetFreeGatewayFrameID(0)) != 1) return;
  CNX_DownloadableDevice* device = gateway.release();
  if (devices->AddNewDevice(device) < 0) {
    delete device;
    return;
  }
  // The status is stored under the device ID, so it is set after the list has accepted the device.
  devices->SetDeviceStatus(device->GetDeviceID(), CNX_DevicePollResult::NewDevice, 0);
  // FALSE leaves m_nSelectNode alone, so adding a gateway does not ask for its new node to be
  // selected.
  LinkNewDevice(*device, FALSE);
  AfterFrameChange();
}

void CNX_TessalineMainWnd::OnAddStravelFrame() {
  CSadiraDoc* doc = GetSadiraDoc();
  CNX_DeviceList* devices = Devices();
  const auto& flow = CNX_RouterWindowFlows::Get().addStravelFrame;
  if (!doc || !devices || !flow) return;
  std::unique_ptr<CNX_DownloadableDevice> device(CNX_DownloadableDevice::CreateDevice(0x4B));
  // A typed view of the same object. The unique_ptr stays the owner until the release below, so
  // leaving before that destroys the frame.
  auto* frame = dynamic_cast<CNX_RouterFrame*>(device.get());
  if (!frame) return;
  // The frame gets a free ID before the flow runs, so the flow starts from a usable number.
  frame->SetFrameID(devices->GetFreeFrameID(0));
  if (flow(this, *frame) == 2) return;
  device.release();
  if (devices->AddNewDevice(frame) < 0) {
    delete frame;
    return;
  }
  devices->SetDeviceStatus(frame->GetDeviceID(), CNX_DevicePollResult::NewDevice, 0);
  // Fits the image to this frame's matrices first; AfterFrameChange then fits it to the whole
  // device list.
  if (const CNX_MatrixManager* matrices = frame->GetMatrixManager()) doc->FitRouterImageToFrame(*matrices);
  LinkNewDevice(*frame);
  AfterFrameChange();
}

// Choice 1 creates type 0x34 and choice 3 type 0x39; a negative choice ends the command. If the
// new device is a Vestra frame system, a frame and a panel are created with it and tied to it by
// device ID.
void CNX_TessalineMainWnd::OnAddMasterControl() {
  CNX_DeviceList* devices = Devices();
  CSadiraDoc* doc = GetSadiraDoc();
  const auto& flow = CNX_RouterWindowFlows::Get().addMasterControl;
  if (!devices || !doc || !flow) return;
  const int choice = flow(this);
  if (choice < 0) return;
  // Runs for every choice that is not negative, before the choice is narrowed to 1 or 3, so
  // choices such as 0 or 2 do this and nothing more.
  EnsureMasterControlIndices();
  if (choice != 1 && choice != 3) return;
  std::unique_ptr<CNX_DownloadableDevice> device(CNX_DownloadableDevice::CreateDevice(choice == 1 ? 0x34 : 0x39));
  auto* mc = dynamic_cast<CNX_MasterControl*>(device.get());
  if (!mc) return;
  // Master control IDs are drawn from the free frame IDs, not from a numbering of their own.
  mc->SetMasterControlId(devices->GetFreeFrameID(0));
  device.release();
  if (devices->AddDevice(mc) < 0) {
    delete mc;
    return;
  }
  LinkNewDevice(*mc);
  // The system stores the device IDs of its two companions, and AddMasterControlPartners later
  // uses these to delete the three together. Only the system gets a link in the tree; the
  // companions are just added to the list.
  if (auto* system = dynamic_cast<CNX_VestraMasterControlFrameSystem*>(mc)) {
    std::unique_ptr<CNX_DownloadableDevice> frame(CNX_DownloadableDevice::CreateDevice(0x33));
    std::unique_ptr<CNX_DownloadableDevice> panel(CNX_DownloadableDevice::CreateDevice(0x38));
    if (auto* frameMc = dynamic_cast<CNX_MasterControl*>(frame.get())) {
      // A free ID is asked for again only now that the system itself is in the list.
      frameMc->SetMasterControlId(devices->GetFreeFrameID(0));
      CNX_DownloadableDevice* raw = frame.release();
      // The companion's device ID is recorded only if the list took it. Otherwise the companion is
      // deleted and the system stays without that partner.
      if (devices->AddDevice(raw) >= 0) system->SetFrameDeviceId(raw->GetDeviceID());
      else delete raw;
    }
    if (auto* abaPanel = dynamic_cast<CControlPanel*>(panel.get())) {
      abaPanel->SetPanelId(devices->GetFreePanelAddress(0));
      CNX_DownloadableDevice* raw = panel.release();
      if (devices->AddDevice(raw) >= 0) system->SetPanelDeviceId(raw->GetDeviceID());
      else delete raw;
    }
  }
  RebuildDeviceTree();
  UpdateButtonStates();
  doc->SetModifiedFlag(TRUE);
}

// ---------------------------------------------------------------- editing

BOOL CNX_TessalineMainWnd::CanEditDevice(const CNX_DownloadableDevice& device) {
  const int type = device.GetDeviceType();
  // Refused before the other tests, so a Vestra system is not editable even if it has an editor.
  if (device.IsVestraMasterControlSystem()) return FALSE;
  // Besides devices with an editor, this admits types that cannot be edited at all, so that
  // OnEditDevice gets as far as CheckDeviceEditable and its explanation. The unknown frame is
  // admitted because OnEditDevice has a dialog of its own for it.
  return device.HasEditor() || IsKmtOrGateway(type) || type == 0x30 || type == 0x48 || type == 0x49 ||
                 type == CNX_UnknownRouterFrame::kTypeCode
             ? TRUE
             : FALSE;
}

// TRUE means that editing must stop, FALSE that it may go on; OnEditDevice returns on TRUE. The
// type decides first, and only for the remaining types does the device status count.
BOOL CNX_TessalineMainWnd::CheckDeviceEditable(const CNX_DownloadableDevice& device, BOOL bShowMessage) {
  CNX_DeviceList* devices = Devices();
  const int type = device.GetDeviceType();
  if (IsKmtOrGateway(type) || type == 0x30 || type == 0x48 || type == 0x49) {
    if (bShowMessage) {
      CString text;
      if (type == 0x30) {
        // The count comes from the stored poll result of this device and falls back to 0 when
        // there is no list or no result.
        const CNX_DevicePollResult* result =
            devices ? devices->GetPollResults()->GetResult(device.GetDeviceID()) : nullptr;
        const int count = result ? result->GetCount() : 0;
        text.Format(kOldAltrivon, count > 1 ? "were" : "was", count, count > 1 ? "Altrivons" : "Altrivon");
      } else {
        text = IsKmtOrGateway(type) ? kKmtAndGateways : kMorvessaLite;
      }
      MessageBox(text, nullptr, MB_OK | MB_ICONERROR);
    }
    return TRUE;
  }
  // Without a device list the status is taken as 1, which is one of those that allow editing.
  const int status = devices ? devices->GetDeviceStatus(device.GetDeviceID()) : 1;
  const char* message = nullptr;
  switch (status) {
    case 0: case 1: case 2: case 3: case 4: case 6: case 8: case 9: case 12: case 13: case 20: case 28: return FALSE;
    case 5:
      // Statuses 5 and 7 stop only devices that are not router frames; a frame can still be opened
      // with either of them.
      if (device.IsRouterFrame()) return FALSE;
      message = kSameID;
      break;
    case 7:
      if (device.IsRouterFrame()) return FALSE;
      message = kTypeMismatch;
      break;
    case 10: message = kNoFlash; break;
    case 11: message = kOutOfMemory; break;
    // A status not listed above, 14 for example, stops the edit without a message.
    default: return TRUE;
  }
  MessageBox(message, nullptr, MB_OK | MB_ICONERROR);
  return TRUE;
}

void CNX_TessalineMainWnd::OnEditDevice() {
  // The record holds the device and also which matrix, component or output monitor the selected
  // item stands for. An item without a device ends the command here.
  const ItemRecord* record = m_pTree ? GetItemRecord(m_pTree->GetSelectedItem()) : nullptr;
  CNX_DownloadableDevice* device = record ? record->pDevice : nullptr;
  if (!device || !CanEditDevice(*device)) return;
  if (CheckDeviceEditable(*device, TRUE)) return;
  const int type = device->GetDeviceType();
  if (auto* altrivon = dynamic_cast<CNX_AltrivonFrame*>(device); altrivon && type == 0x26) {
    // Both conditions are needed: a provisional frame outside a combiner system can be edited, and
    // so can a member that is not provisional.
    if (altrivon->GetProvisional() == 1 && altrivon->GetCombinerSystemID() > 0) {
      CString text;
      text.Format(kDiscoveredMember, altrivon->GetFrameID(), altrivon->GetCombinerSystemID());
      MessageBox(text, nullptr, MB_OK);
      return;
    }
    // Tells the frame which of its parts was selected in the tree before its editor is opened
    // below.
    altrivon->SetEditSelection(record->nMatrix, record->nComponent, record->nOutputMonitor);
  } else if (auto* unknown = dynamic_cast<CNX_UnknownRouterFrame*>(device)) {
    // Taken as a local copy because the values are needed again after the unknown frame has been
    // removed from the list.
    const CNX_UnknownRouterFrame::ReportedConfiguration r = unknown->GetReportedConfiguration();
    CNXEditUnknownRouterFrame3 dlg(this, r.nFrameID, r.nLevel, r.nInputs, r.nOutputs, r.nFirstInput, r.nFirstOutput);
    // Confirming the dialog with the type still unknown counts as no change, and the old entry
    // stays.
    if (dlg.DoModal() != IDOK || dlg.GetFrameType() == CNX_UnknownRouterFrame::kTypeCode) return;
    // The old entry goes first because its replacement is created with the same frame ID. From
    // here on the device pointer must not be used, which is why this branch returns instead of
    // reaching Edit below.
    if (CNX_DeviceList* devices = Devices()) devices->RemoveDevice(unknown->GetDeviceID());
    CreateFrameFromPollData(dlg.GetFrameType(), r.nFrameID, r.nLevel, r.nInputs, r.nOutputs, r.nFirstInput,
                            r.nFirstOutput, dlg.GetMatrixType());
    AfterFrameChange();
    return;
  }
  device->Edit(this);
  RebuildDeviceTree();
  UpdateButtonStates();
  // Frames, combiner systems and gateways can affect the levels; editing a panel leaves the level
  // list as it is.
  if (device->IsRouterFrame() || device->IsAltrivonCombinerSystem() || device->IsPindralGateway())
    RefreshLevelList();
}

// ---------------------------------------------------------------- copying

void CNX_TessalineMainWnd::OnCopyDevice() {
  CSadiraDoc* doc = GetSadiraDoc();
  CNX_DeviceList* devices = Devices();
  const auto& flow = CNX_RouterWindowFlows::Get().copyPanels;
  // The cast doubles as the check: with nothing selected, or a device that is not a control panel,
  // source is null and nothing is copied. The flow is only tested for presence here;
  // CopyChosenPanels does the work.
  const auto* source = dynamic_cast<const CControlPanel*>(GetSelectedDevice());
  if (!doc || !devices || !flow || !source) return;
  const BOOL bChanged = CopyChosenPanels(this, *devices, *source, [devices](CControlPanel& panel) {
    // Status 6 is one that CheckDeviceEditable lets through, so a panel that received settings can
    // still be opened.
    devices->SetDeviceStatus(panel.GetDeviceID(), 6, 0);
  });
  if (!bChanged) return;
  doc->SetModifiedFlag(TRUE);
  RebuildDeviceTree();
  UpdateButtonStates();
}

// ---------------------------------------------------------------- deleting

void CNX_TessalineMainWnd::OnDelete() {
  // Everything is collected before anything is removed, because the item and node pointers would
  // not survive the removals. Then the folders go, then the remaining links, then the devices
  // themselves.
  CDeviceTree* tree = Tree();
  CSadiraDoc* doc = GetSadiraDoc();
  if (!tree || !doc || !m_pTree) return;
  if (MessageBox(kDeleteQuestion, nullptr, MB_YESNO | MB_ICONWARNING) != IDYES) return;
  // One bit for each device ID, so a device selected directly and also through its folder is
  // counted once.
  CNXTag ids;
  ids.Create(kDeviceIDs);
  std::vector<int> folders;
  const std::vector<HTREEITEM> items = SelectedItems();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    const CDeviceTree::Node* node = NodeOfItem(*it);
    if (!node) continue;
    if (node->item.m_nKind == CDeviceTreeItem::kDevice) {
      AddDeviceToSelection(ids, DeviceOfLabel(node->item.m_strLabel));
    } else if (node->item.m_nKind == CDeviceTreeItem::kFolder) {
      std::vector<CString> labels;
      tree->CollectDevices(node, labels);
      for (const CString& label : labels) AddDeviceToSelection(ids, DeviceOfLabel(label));
      // The node's ID is kept, not its pointer: removing an outer folder destroys the nodes inside
      // it, and a lookup by ID then simply finds nothing.
      folders.push_back(node->item.m_nID);
    }
  }
  for (int id : folders) {
    // A folder inside another one that went first is gone already.
    if (CDeviceTree::Node* node = tree->FindItem(id); node && node->parent) tree->RemoveSubtree(node);
  }
  // A device may be linked from folders that were not selected, and those links go here. This must
  // come before DeleteDevices, since a label can be matched to its device only while the device is
  // in the list.
  RemoveDeviceLinks(ids);
  DeleteDevices(ids);
  // The node remembered for pasting may be among those just removed, so a pending cut or copy is
  // dropped.
  m_nClipboardNode = -1;
  m_bCut = FALSE;
  doc->SetModifiedFlag(TRUE);
  RebuildDeviceTree();
  UpdateButtonStates();
}

void CNX_TessalineMainWnd::OnRemoveFromFolder() {
  // Removes one link. With device 12 in two folders, links is 2 and only the selected link goes;
  // the device and its other link stay. With a single link left, the device itself would go, so
  // the user is asked first.
  CDeviceTree* tree = Tree();
  CSadiraDoc* doc = GetSadiraDoc();
  CDeviceTree::Node* node = NodeOfItem(m_pTree ? m_pTree->GetSelectedItem() : nullptr);
  if (!tree || !doc || !node || node->item.m_nKind != CDeviceTreeItem::kDevice) return;
  const CString label = node->item.m_strLabel;
  int links = 0;
  for (const CDeviceTree::Node* n = tree->GetRoot(); n; n = CDeviceTree::NextPreOrder(n))
    if (n->item.m_nKind == CDeviceTreeItem::kDevice && n->item.m_strLabel == label) ++links;
  const CDeviceTree::Node* parent = node->parent;
  // Read before the removal, as the node can no longer be asked for its parent afterwards. It
  // becomes the node to select, or -1 if there was no parent.
  const int parentID = parent ? parent->item.m_nID : -1;
  if (links == 1) {
    if (MessageBox(kDeleteLastLink, nullptr, MB_YESNO | MB_ICONERROR) == IDYES) {
      CNXTag ids;
      ids.Create(kDeviceIDs);
      AddDeviceToSelection(ids, DeviceOfLabel(label));
      tree->RemoveSubtree(node);
      DeleteDevices(ids);
    }
  } else {
    tree->RemoveSubtree(node);
  }
  m_nClipboardNode = -1;
  m_bCut = FALSE;
  m_nSelectNode = parentID;
  doc->SetModifiedFlag(TRUE);
  RebuildDeviceTree();
  UpdateButtonStates();
}

// Walks the whole tree and removes every link whose device is in the set. A label that matches no
// device is left in place.
void CNX_TessalineMainWnd::RemoveDeviceLinks(const CNXTag& ids) {
  CDeviceTree* tree = Tree();
  if (!tree) return;
  for (CDeviceTree::Node* n = tree->GetRoot(); n;) {
    if (n->item.m_nKind == CDeviceTreeItem::kDevice) {
      const CNX_DownloadableDevice* device = DeviceOfLabel(n->item.m_strLabel);
      if (device && ids.TestBit(device->GetDeviceID())) {
        // The walk goes on after the removed subtree.
        CDeviceTree::Node* next = n;
        while (next && !next->next && next->parent) next = next->parent;
        // The loop above climbs to the nearest node with a following sibling: after the last link
        // in folder A, the walk goes on at the folder that follows A. At the root there is none,
        // so next becomes null and the walk ends. It must be worked out before the removal, while
        // the links of n are still valid.
        next = next ? next->next : nullptr;
        tree->RemoveSubtree(n);
        n = next;
        continue;
      }
    }
    n = CDeviceTree::NextPreOrder(n);
  }
}

// A Vestra system, its frame and its panel are deleted together. With system 20, frame 21 and
// panel 22, selecting only 22 also sets 20 and 21. The caller's set is extended in place.
void CNX_TessalineMainWnd::AddMasterControlPartners(CNXTag& ids) {
  CNX_DeviceList* devices = Devices();
  if (!devices) return;
  std::vector<const CNX_VestraMasterControlFrameSystem*> systems;
  devices->WalkDevices([&](CNX_DownloadableDevice* device) {
    if (const auto* s = dynamic_cast<const CNX_VestraMasterControlFrameSystem*>(device)) systems.push_back(s);
    return true;
  });
  for (const CNX_VestraMasterControlFrameSystem* s : systems) {
    const int members[] = {s->GetDeviceID(), s->GetFrameDeviceId(), s->GetPanelDeviceId()};
    bool bTaken = false;
    // A partner that was not recorded can have an ID outside the set, so the range is checked
    // before the bit is read.
    for (int id : members) bTaken = bTaken || (id >= 0 && id < kDeviceIDs && ids.TestBit(id));
    if (!bTaken) continue;
    for (int id : members)
      if (id >= 0 && id < kDeviceIDs) ids.SetBit(id);
  }
}

void CNX_TessalineMainWnd::RemoveFrameTieLines(const CNX_DownloadableDevice& device) {
  RemoveTieLinesOf({&device});
}

// Must run while the devices are still in the list, because the connection table is built from
// that list. DeleteDevices therefore calls it before its first removal.
void CNX_TessalineMainWnd::RemoveTieLinesOf(const std::vector<const CNX_DownloadableDevice*>& devicesGoing) {
  CSadiraDoc* doc = GetSadiraDoc();
  CNX_DeviceList* devices = Devices();
  if (!doc || !devices) return;
  // The frames with tie lines and the combiner systems among them; one
  // table of connections serves them all.
  std::vector<int> frames, systems;
  for (const CNX_DownloadableDevice* device : devicesGoing) {
    const int type = device->GetDeviceType();
    if (type == 0x26 || type == 0x41 || type == 0x4B) {
      const auto* frame = dynamic_cast<const CNX_TieLineCapableFrame*>(device);
      // Connections are removed by frame ID, and those of combiner systems by system ID; neither
      // is the device ID.
      if (frame && frame->HasTieLines()) frames.push_back(frame->GetFrameID());
    } else if (const auto* system = dynamic_cast<const CNX_AltrivonCombinerSystem*>(device)) {
      systems.push_back(system->GetSystemID());
    }
  }
  // With no frames or systems concerned, no table is built and the document is not marked as
  // changed.
  if (frames.empty() && systems.empty()) return;
  CNX_TieLineConnectionsManager manager;
  manager.BuildConnections(devices, TRUE);
  for (int id : frames) manager.RemoveFrameConnections(id);
  for (int id : systems) manager.RemoveSystemConnections(id);
  // All removals are made in the manager's table first and committed once, after the last of them.
  manager.CommitConnections();
  doc->SetModifiedFlag(TRUE);
  doc->SetTieLinesChanged(TRUE);
}

// The order matters: partners are added first so that they get the full treatment, then work
// folders and tie lines are handled while the devices still exist, and only then are the devices
// removed.
void CNX_TessalineMainWnd::DeleteDevices(CNXTag& ids) {
  CSadiraDoc* doc = GetSadiraDoc();
  CNX_DeviceList* devices = Devices();
  if (!doc || !devices) return;
  AddMasterControlPartners(ids);
  BOOL bFrames = FALSE;
  {
    CWaitCursor wait;
    const auto& deleters = CNX_RouterWindowFlows::Get().workFolderDeleters;
    std::vector<const CNX_DownloadableDevice*> going;
    ForEachID(ids, [&](int id) {
      CNX_DownloadableDevice* device = devices->FindDeviceByID(id);
      if (!device) return;
      going.push_back(device);
      // Work folders are deleted by a function registered for the device type; a type with no
      // entry, or an empty one, is passed over.
      if (const auto it = deleters.find(device->GetDeviceType()); it != deleters.end() && it->second)
        it->second(*device);
    });
    // The tie-line connections of every frame that goes, in one pass.
    RemoveTieLinesOf(going);
    // A combiner system takes its member frames with it: ids, not pointers.
    std::vector<int> goingIDs;
    for (const CNX_DownloadableDevice* device : going) {
      // Recorded now because the type can be asked only while the device exists; it is needed
      // after the removal.
      if (device->IsRouterFrame() || device->IsAltrivonCombinerSystem() || device->IsPindralGateway()) bFrames = TRUE;
      goingIDs.push_back(device->GetDeviceID());
    }
    for (int id : goingIDs) {
      devices->RemoveDevice(id);
      doc->SetModifiedFlag(TRUE);
    }
  }
  if (bFrames) {
    // Runs after the removals so that the image is fitted to the devices that remain. Deleting
    // only panels skips this.
    doc->FitRouterImageToDevices(*devices);
    RefreshLevelList();
  }
  // The tree's records pointed at the deleted devices.
  RebuildDeviceTree();
  UpdateButtonStates();
}

// ---------------------------------------------------------------- wiring

void CNX_TessalineMainWnd::MapDeviceCommands() {
  // Several handlers are mapped under more than one ID, so a change of handler has to be made on
  // each of its lines.
  MapCommand(ID_POLL, &CNX_TessalineMainWnd::OnPoll);
  MapCommand(IDC_POLL, &CNX_TessalineMainWnd::OnPoll);
  MapCommand(ID_POLL_SELECTED, &CNX_TessalineMainWnd::OnPollSelected);
  MapCommand(ID_POLL_FOLDER, &CNX_TessalineMainWnd::OnPollFolder);
  MapCommand(ID_DISCOVER, &CNX_TessalineMainWnd::OnDiscover);
  MapCommand(IDC_DISCOVERY, &CNX_TessalineMainWnd::OnDiscover);
  MapCommand(ID_DOWNLOAD, &CNX_TessalineMainWnd::OnDownload);
  MapCommand(IDC_DOWNLOAD, &CNX_TessalineMainWnd::OnDownload);
  MapCommand(ID_DOWNLOAD_FOLDER, &CNX_TessalineMainWnd::OnDownloadFolder);
  MapCommand(IDC_ADD, &CNX_TessalineMainWnd::OnAddDevice);
  MapCommand(ID_ADD_ROUTER_FRAME, &CNX_TessalineMainWnd::OnAddRouterFrame);
  MapCommand(ID_ADD_PANEL, &CNX_TessalineMainWnd::OnAddControlPanel);
  MapCommand(ID_ADD_PINDRAL, &CNX_TessalineMainWnd::OnAddPindral);
  MapCommand(ID_ADD_MASTER_CONTROL, &CNX_TessalineMainWnd::OnAddMasterControl);
  MapCommand(ID_ADD_STRAVEL_FRAME, &CNX_TessalineMainWnd::OnAddStravelFrame);
  MapCommand(ID_EDIT_DEVICE, &CNX_TessalineMainWnd::OnEditDevice);
  MapCommand(IDC_EDIT, &CNX_TessalineMainWnd::OnEditDevice);
  MapCommand(ID_COPY_PANEL, &CNX_TessalineMainWnd::OnCopyDevice);
  // One handler serves devices and folders alike, because OnDelete checks the kind of each
  // selected node itself.
  MapCommand(ID_DELETE_DEVICE, &CNX_TessalineMainWnd::OnDelete);
  MapCommand(ID_DELETE_FOLDER, &CNX_TessalineMainWnd::OnDelete);
  MapCommand(IDC_DELETE, &CNX_TessalineMainWnd::OnDelete);
  MapCommand(ID_REMOVE_FROM_FOLDER, &CNX_TessalineMainWnd::OnRemoveFromFolder);
  // A lambda is used here because the shared function needs an argument: 1 to enable, 0 to
  // disable.
  MapCommand(ID_ENABLE_AUTOMATION, std::function<void()>([this] { SetAutomationOfSelection(1); }));
  MapCommand(ID_DISABLE_AUTOMATION, std::function<void()>([this] { SetAutomationOfSelection(0); }));
  MapCommand(ID_WRITE_NAMES_CONFIG, std::function<void()>([this] { OnWriteNamesConfig(); }));
  MapCommand(ID_FIRMWARE_UPGRADE, &CNX_TessalineMainWnd::OnFirmwareUpgrade);
  MapCommand(ID_VIEW_HARDWARE, &CNX_TessalineMainWnd::OnViewHardwareSettings);
  MapCommand(ID_TDM_AUDIO_MAPPING, &CNX_TessalineMainWnd::OnTdmAudioMapping);
  MapCommand(ID_USER_ADMIN_MENU, &CNX_TessalineMainWnd::OnUserAdministration);
  // The command is enabled only while a device of type 0x4B is selected and no editor is open.
  MapUpdateUI(ID_USER_ADMIN_MENU, std::function<void(CCmdUI*)>([this](CCmdUI* ui) {
                const CNX_DownloadableDevice* device = GetSelectedDevice();
                ui->Enable(device && device->GetDeviceType() == 0x4B && !IsEditorOpen());
              }));
}
