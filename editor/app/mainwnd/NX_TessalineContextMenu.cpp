// The router window's context menu: built anew from the selection on each
// right click in the device tree. An item whose flow or command no
// subsystem registered (CNX_RouterWindowFlows) is greyed, and so is Edit for
// a device whose family installed no editor.
#include "editor/app/mainwnd/NX_TessalineMainWnd.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/ui/families/morvessa/MorvessaParametricSettings.h"
#include "platform/core/Profile.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MultiColumnTreeCtrl.h"

namespace {

bool AnyMatrix(const CNX_DownloadableDevice& device, bool (*test)(int)) {
  const auto* frame = dynamic_cast<const CNX_RouterFrame*>(&device);
  const CNX_MatrixManager* matrices = frame ? frame->GetMatrixManager() : nullptr;
  for (int i = 0; matrices && i < matrices->GetCount(); ++i) {
    const CNX_Matrix* matrix = matrices->GetMatrix(i);
    if (matrix && matrix->GetMatrixSize() && test(matrix->GetMatrixSize()->GetMatrixKind())) return true;
  }
  return false;
}

int ControlStyle(const CNX_DownloadableDevice& device) {
  const auto* frame = dynamic_cast<const CNX_RouterFrame*>(&device);
  return frame ? frame->GetControlStyle() : -1;
}

int TransferMode(const CNX_DownloadableDevice& device) {
  const auto* panel = dynamic_cast<const CControlPanel*>(&device);
  return panel ? panel->GetTransferMode() : -1;
}

// What the menu is built from.
struct MenuFacts {
  bool folder = false;
  bool nothing = false;
  const CNX_DownloadableDevice* device = nullptr;
  bool combinerMember = false;
  bool stravel = false;
  bool parametric = false;
  bool firmware = false;
  bool synchronisation = false;
  bool clipboard = false;
};

}  // namespace

void CNX_TessalineMainWnd::BuildContextMenu(CMenu& menu) {
  MenuFacts f;
  const HTREEITEM selected = m_pTree ? m_pTree->GetSelectedItem() : nullptr;
  f.nothing = selected == nullptr;
  if (const CDeviceTree::Node* node = NodeOfItem(selected)) {
    if (node->item.m_nKind == CDeviceTreeItem::kFolder) {
      f.folder = true;
    } else if (node->item.m_nKind == CDeviceTreeItem::kDevice && Devices()) {
      char* end = nullptr;
      const long id = std::strtol(node->item.m_strLabel.GetString(), &end, 10);
      const CNX_DownloadableDevice* linked =
          !node->item.m_strLabel.IsEmpty() && *end == '\0' ? Devices()->FindDeviceByID(static_cast<int>(id)) : nullptr;
      // The row's own device, as the buttons take it: a member shown below
      // its combiner or Vestra system sits on the system's node.
      const ItemRecord* record = linked ? GetItemRecord(selected) : nullptr;
      f.device = record && record->pDevice ? record->pDevice : linked;
    }
  }
  if (const CNX_DownloadableDevice* d = f.device) {
    const int type = d->GetDeviceType();
    const bool single = m_pTree->GetSelectedCount() == 1;
    const bool abaTransfer = d->IsABAPanel() && TransferMode(*d) == 2;
    const bool advancedMorvessa = type == 0x41 && ControlStyle(*d) == 2;
    f.combinerMember = IsCombinerMember(*d) != FALSE;
    f.stravel = type == 0x4B;
    // Offered exactly when the command has a switch matrix to open on.
    const auto* morvessa = type == 0x41 ? dynamic_cast<const CNX_MorvessaRouter*>(d) : nullptr;
    f.parametric = morvessa && HasMorvessaParametricSettings(*morvessa);
    f.firmware = d->IsIDEPanel() || abaTransfer || (single && (type == 0x4A || advancedMorvessa));
    f.synchronisation = d->IsIDEPanel() || abaTransfer || advancedMorvessa || f.stravel || type == 0x4A;
  }
  f.clipboard = m_nClipboardNode >= 0 && Tree() && Tree()->FindItem(m_nClipboardNode);
  const CSadiraApp* app = App();
  const bool disablePoll = app && app->m_bDisablePoll;
  const int anyFrameDownload = static_cast<int>(::GetProfileInt("Preferences", "AnyIndividualFrameDownload", 0));
  const int tdmMapping = static_cast<int>(::GetProfileInt("Preferences", "TDMAudioMapping", 0));

  menu.CreatePopupMenu();
  const UINT pollState = disablePoll ? MF_GRAYED : MF_ENABLED;
  menu.AppendMenu(MF_STRING | pollState, ID_POLL, "&Poll");
  menu.AppendMenu(MF_STRING | pollState, ID_POLL_SELECTED, "Poll &Selected Device(s)");
  menu.AppendMenu(MF_STRING | pollState, ID_DISCOVER, "&Discover");
  if (f.synchronisation) {
    menu.AppendMenu(MF_SEPARATOR);
    CMenu sync;
    sync.CreatePopupMenu();
    const bool automation = f.device->GetAutomation() != 0;
    sync.AppendMenu(MF_STRING | (automation ? MF_CHECKED : MF_UNCHECKED), ID_ENABLE_AUTOMATION, "Enable Automation");
    sync.AppendMenu(MF_STRING | (automation ? MF_UNCHECKED : MF_CHECKED), ID_DISABLE_AUTOMATION, "Disable Automation");
    // The name-synchronisation configuration of the selection's devices.
    sync.AppendMenu(MF_SEPARATOR);
    sync.AppendMenu(MF_STRING | (IsCommandAvailable(ID_NAME_SYNC_CONFIG) ? MF_ENABLED : MF_GRAYED), ID_NAME_SYNC_CONFIG,
                    "&Configure Name Servers...");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sync.Detach()), "Logical Database Synchronization");
  }
  if (!disablePoll) menu.AppendMenu(MF_SEPARATOR);
  if (f.device) {
    if (f.device->IsDownloadable()) {
      const bool grey = f.combinerMember && anyFrameDownload == 0;
      menu.AppendMenu(MF_STRING | (grey ? MF_GRAYED : MF_ENABLED), ID_DOWNLOAD, "&Download");
      menu.AppendMenu(MF_SEPARATOR);
    }
    menu.AppendMenu(MF_STRING, ID_REMOVE_FROM_FOLDER, "&Remove From Folder");
    menu.AppendMenu(MF_STRING, ID_COPY_DEVICE_LINK, "C&opy Device Link");
    menu.AppendMenu(MF_STRING, ID_CUT_DEVICE_LINK, "C&ut Device Link");
    if (f.clipboard) {
      menu.AppendMenu(MF_STRING, ID_PASTE_LINK_BEFORE, "Paste Link &Before");
      menu.AppendMenu(MF_STRING, ID_PASTE_LINK_AFTER, "Paste Link &After");
    }
  }
  if (f.nothing) {
    menu.AppendMenu(MF_STRING, ID_ADD_FOLDER, "&Add Folder");
    if (f.clipboard) menu.AppendMenu(MF_STRING, ID_PASTE_LINK, "&Paste Link");
  }
  if (f.folder) {
    menu.AppendMenu(MF_STRING | pollState, ID_POLL_FOLDER, "P&oll Devices In Folder");
    if (!disablePoll) menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_DOWNLOAD_FOLDER, "&Download Devices In Folder");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_RENAME_FOLDER, "&Rename Folder");
    menu.AppendMenu(MF_STRING, ID_COPY_FOLDER_LINK, "&Copy Folder Link");
    menu.AppendMenu(MF_STRING, ID_CUT_FOLDER_LINK, "C&ut Folder Link");
    if (f.clipboard) {
      menu.AppendMenu(MF_STRING, ID_PASTE_LINK_INTO, "&Paste Link Into");
      menu.AppendMenu(MF_STRING, ID_PASTE_FOLDER_BEFORE, "Paste Link &Before");
      menu.AppendMenu(MF_STRING, ID_PASTE_FOLDER_AFTER, "Paste Link &After");
    }
    menu.AppendMenu(MF_STRING, ID_ADD_SUB_FOLDER, "Add &Sub Folder");
    menu.AppendMenu(MF_STRING, ID_DELETE_FOLDER, "&Delete Folder");
  }
  menu.AppendMenu(MF_SEPARATOR);
  CMenu add;
  add.CreatePopupMenu();
  auto state = [](UINT id) -> UINT { return IsCommandAvailable(id) ? MF_ENABLED : MF_GRAYED; };
  add.AppendMenu(MF_STRING | state(ID_ADD_PINDRAL), ID_ADD_PINDRAL, "Add &Pindral");
  add.AppendMenu(MF_STRING | state(ID_ADD_PANEL), ID_ADD_PANEL, "Add Router Control &Panel");
  add.AppendMenu(MF_STRING | state(ID_ADD_ROUTER_FRAME), ID_ADD_ROUTER_FRAME, "Add &Router Frame");
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(add.Detach()), "&Add Device");
  if (const CNX_DownloadableDevice* d = f.device) {
    menu.AppendMenu(MF_STRING | (f.combinerMember ? MF_GRAYED : MF_ENABLED), ID_DELETE_DEVICE, "&Delete");
    if (!d->IsVestraMasterControlSystem())
      menu.AppendMenu(MF_STRING | (CanEditDevice(*d) ? MF_ENABLED : MF_GRAYED), ID_EDIT_DEVICE, "&Edit");
    if (f.stravel) {
      menu.AppendMenu(MF_SEPARATOR);
      menu.AppendMenu(MF_STRING | state(ID_VIEW_HARDWARE), ID_VIEW_HARDWARE, "&View Hardware Settings...");
    }
    if (d->IsControlPanel()) {
      menu.AppendMenu(MF_SEPARATOR);
      menu.AppendMenu(MF_STRING | state(ID_COPY_PANEL), ID_COPY_PANEL, "&Copy");
      if (!d->IsIDEPanel()) menu.AppendMenu(MF_STRING | state(ID_PRINT_KEY_CAPS), ID_PRINT_KEY_CAPS, "&Print Key Caps");
    }
    if (f.parametric) {
      menu.AppendMenu(MF_SEPARATOR);
      menu.AppendMenu(MF_STRING | state(ID_PARAMETRIC), ID_PARAMETRIC, "&Parametric Settings...");
    }
  }
  if (f.firmware) {
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | state(ID_FIRMWARE_UPGRADE), ID_FIRMWARE_UPGRADE, "&Firmware Upgrade...");
  }
  if (f.stravel && tdmMapping != 0 && AnyMatrix(*f.device, [](int kind) { return kind == 2; })) {
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | state(ID_TDM_AUDIO_MAPPING), ID_TDM_AUDIO_MAPPING, "&TDM Audio Mapping");
  }
}

void CNX_TessalineMainWnd::OnContextMenu(CWnd* pWnd, CPoint pos) {
  if (IsEditorOpen() || !m_pTree || !pWnd || pWnd->GetSafeHwnd() != m_pTree->GetSafeHwnd()) return;
  if (pos.x == -1 && pos.y == -1) {
    // From the keyboard: at the selected item, or the tree's corner.
    CRect rc(0, 0, 0, 0);
    if (const HTREEITEM h = m_pTree->GetSelectedItem()) m_pTree->GetItemRect(h, &rc, TRUE);
    pos = CPoint(rc.left, rc.bottom);
    m_pTree->ClientToScreen(&pos);
  }
  CMenu menu;
  BuildContextMenu(menu);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pos.x, pos.y, this);
  menu.DestroyMenu();
}
