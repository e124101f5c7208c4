// The router window's name commands: the devices of the selection for the
// name-synchronisation configuration (each once, with the folder it was
// met in first), switching the automation of the devices that take it on
// or off, and a device's names-configuration file.
#include "editor/app/mainwnd/NX_TessalineMainWnd.h"

#include <algorithm>

#include "editor/app/shell/SadiraDoc.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/families/pindral/documents/DeviceXML.h"
#include "editor/ui/devicecomm/NameSyncConfigDlg.h"
#include "platform/core/FilePath.h"
#include "platform/ui/MultiColumnTreeCtrl.h"

namespace {

// Linear search, enough for the ids of one selection; the collector below uses it to keep its list
// free of duplicates.
bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

BOOL CNX_TessalineMainWnd::TakesAutomation(const CNX_DownloadableDevice& device) {
  return CNameSyncConfigDlg::KindOf(device) != CNameSyncConfigDlg::kNotListed ? TRUE : FALSE;
}

// Both outputs are cleared before the first check, so they are empty when there is no tree. When
// pFolders is given, it grows in step with ids: entry i is the folder recorded for ids[i].
void CNX_TessalineMainWnd::CollectSelectedDeviceIds(std::vector<int>& ids, std::vector<CString>* pFolders) {
  ids.clear();
  if (pFolders) pFolders->clear();
  CDeviceTree* tree = Tree();
  if (!tree) return;
  auto add = [&](const CString& label, const CString& folder) {
    const CNX_DownloadableDevice* device = DeviceOfLabel(label);
    // A device can be reached twice, by its own item and through a selected folder. The first
    // entry stays and the later one is dropped together with its folder, which keeps the two
    // vectors aligned.
    if (!device || Contains(ids, device->GetDeviceID())) return;
    ids.push_back(device->GetDeviceID());
    if (pFolders) pFolders->push_back(folder);
  };
  const std::vector<HTREEITEM> items = SelectedItems();
  // The walk runs from the last selected item to the first, so the folder "met first" is the one
  // nearest the end of the tree's selection order.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    const CDeviceTree::Node* node = NodeOfItem(*it);
    if (!node) continue;
    if (node->item.m_nKind == CDeviceTreeItem::kDevice) {
      const CDeviceTree::Node* parent = node->parent;
      const bool inFolder = parent && parent->item.m_nKind == CDeviceTreeItem::kFolder;
      // A device outside a folder still gets an entry, an empty string, because a skipped one
      // would shift the folders of all later devices.
      add(node->item.m_strLabel, inFolder ? parent->item.m_strLabel : CString());
    } else if (node->item.m_nKind == CDeviceTreeItem::kFolder) {
      std::vector<CString> labels;
      tree->CollectDevices(node, labels);
      for (const CString& label : labels) add(label, node->item.m_strLabel);
    }
  }
}

void CNX_TessalineMainWnd::SetAutomationOfSelection(int nOn) {
  CNX_DeviceList* devices = Devices();
  CSadiraDoc* doc = GetSadiraDoc();
  if (!devices || !doc) return;
  std::vector<int> ids;
  CollectSelectedDeviceIds(ids, nullptr);
  BOOL bChanged = FALSE;
  for (int id : ids) {
    CNX_DownloadableDevice* device = devices->FindDeviceByID(id);
    // Both values are compared as on or off, so a stored 1 and an nOn of 2 count as equal. Devices
    // already in the wanted state are skipped and so are not marked as needing a download.
    if (!device || !TakesAutomation(*device) || (device->GetAutomation() != 0) == (nOn != 0)) continue;
    device->SetAutomation(nOn);
    devices->SetDeviceStatus(id, kNeedsDownloadStatus, 0);
    bChanged = TRUE;
  }
  // Without a real change the tree is not rebuilt and the document does not become modified.
  if (!bChanged) return;
  RebuildDeviceTree();
  doc->SetModifiedFlag(TRUE);
}

BOOL CNX_TessalineMainWnd::OnWriteNamesConfig() {
  CNX_DownloadableDevice* device = GetSelectedDevice();
  CNX_DeviceList* devices = Devices();
  CSadiraDoc* doc = GetSadiraDoc();
  if (!device || !devices || !doc) return FALSE;
  CStringArray servers;
  CNameSyncConfigDlg::GetServers(*device, servers);
  CWordArray owners;
  if (servers.GetSize() > 0) {
    std::vector<CString> names;
    for (INT_PTR i = 0; i < servers.GetSize(); ++i) names.push_back(servers[i]);
    std::vector<int> numbers;
    devices->FindDevicesOwningNames(names, numbers, device->GetDeviceID());
    for (size_t i = 0; i < names.size(); ++i) {
      // A missing or negative number becomes kNoDevice, so owners has exactly one entry for each
      // server. Three servers with numbers {12, -1} give {12, kNoDevice, kNoDevice}.
      const int number = i < numbers.size() ? numbers[i] : -1;
      owners.Add(number < 0 ? CDeviceXML::kNoDevice : static_cast<WORD>(number));
    }
  }
  CDeviceXML xml;
  xml.ResetNamesConfig();
  xml.SetNamesConfigSettings(device->GetAutomation(), 1, 4);
  xml.SetNameServers(servers, owners);
  // The file goes beside the database under a fixed name, so the path is the same whichever device
  // is selected.
  const CString path = PathJoin(PathFolder(doc->GetDatabasePath()), "namescfg.xml");
  return xml.WriteNamesConfig(path) == 0 ? TRUE : FALSE;
}
