// The router window's device tree: keeping the device list's folder tree in
// step with its devices, turning it into tree items with their columns,
// records, colours and fonts, the remembered expansion of every item, and
// the tree's notifications (label editing, expansion, selection, double
// click).
#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "editor/app/mainwnd/NX_TessalineMainWnd.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/base/utilities/NX_TreeItemDataList.h"
#include "editor/model/devicelist/FamilyDevices.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/mastercontrol/NX_VestraMasterControlFrameSystem.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/model/pollresults/NX_DevicePollResultsList.h"
#include "editor/model/pollresults/NX_RouterFramePollResult.h"
#include "editor/model/tielines/NX_TieLineCapableFrame.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MultiColumnTreeCtrl.h"

namespace {

using Node = CDeviceTree::Node;

// The device ID a link's label names; -1 when the label is no decimal
// number.
int LinkedDeviceID(const CString& label) {
  if (label.IsEmpty()) return -1;
  char* end = nullptr;
  const long v = std::strtol(label.GetString(), &end, 10);
  return *end == '\0' && v >= 0 && v < 100000 ? static_cast<int>(v) : -1;
}

// The folder slot of a device kind: 0 routers, 1 panels, 2 KMTs, 3 legacy
// devices, 4 unknown devices, 5 master-control frames, 6 gateways.
int KindSlot(int nKind) { return nKind >= 0 && nKind <= 6 ? nKind : 4; }

CString ComponentText(const CNX_Component& component) {
  CString text;
  text.Format("L%d: %dx%d", component.GetLevel(), component.GetInputCount(), component.GetOutputCount());
  return text;
}

// The frames that show their matrices, and how their partitioned size
// reads: 'A' Altrivon, 'B' the other frames, 'C' Pindral gateways.
char MatrixVariant(int nType) {
  switch (nType) {
    case 0x26: return 'A';
    case 0x29: case 0x2A: case 0x41: case 0x45: case 0x48: case 0x49: case 0x4B: return 'B';
    case 0x4A: return 'C';
    default: return 0;
  }
}

CString PartitionedSizeText(const CNX_MatrixSize& size, char variant) {
  CString text;
  if (size.GetSizeCode() == CUSTOM_MATRIX_SIZE && variant == 'B') {
    const int kind = size.GetMatrixKind();
    text.Format("[%dx%d]", kind >= 4 && kind <= 6 ? size.GetLogicalInputs() : size.GetInputs(), size.GetOutputs());
  } else {
    // A size reads as its counts; the catalogue and the custom code alike.
    text.Format("[%dx%d]", size.GetInputs(), size.GetOutputs());
  }
  return text;
}

bool ShowsThreadStatus(int nType) { return nType == 0x26 || nType == 0x4B || nType == 0x41; }

}  // namespace

CDeviceTree* CNX_TessalineMainWnd::Tree() const {
  CNX_DeviceList* devices = Devices();
  return devices ? &devices->GetDeviceTree() : nullptr;
}

CNX_DeviceList* CNX_TessalineMainWnd::Devices() const {
  CSadiraDoc* doc = GetSadiraDoc();
  return doc ? doc->GetDeviceList() : nullptr;
}

BOOL CNX_TessalineMainWnd::StatusColumnShown() const {
  if (m_pTree && m_pTree->GetSafeHwnd()) return m_pTree->GetColumnCount() > 3 ? TRUE : FALSE;
  const CSadiraApp* app = App();
  return app && app->m_bDisableStatus ? FALSE : TRUE;
}

// ---------------------------------------------------------------- rebuild

void CNX_TessalineMainWnd::LinkNewDevices(CDeviceTree& tree) {
  CNX_DeviceList* devices = Devices();
  if (!tree.GetRoot()) tree.Reset();
  Node* root = tree.GetRoot();
  Node* folders[7] = {};
  // "Routers" and "Panels" count only directly below the root; the other
  // kind folders anywhere.
  for (Node* child = root->firstChild; child; child = child->next) {
    if (child->item.m_nKind != CDeviceTreeItem::kFolder) continue;
    for (int slot : {0, 1})
      if (!folders[slot] && child->item.m_strLabel == KindFolderName(slot)) folders[slot] = child;
  }
  std::unordered_set<std::string> linked;
  for (Node* n = root; n; n = CDeviceTree::NextPreOrder(n)) {
    if (n->item.m_nKind == CDeviceTreeItem::kDevice) {
      linked.insert(static_cast<LPCTSTR>(n->item.m_strLabel));
      continue;
    }
    if (n->item.m_nKind != CDeviceTreeItem::kFolder) continue;
    for (int slot : {2, 3, 4, 5, 6})
      if (!folders[slot] && n->item.m_strLabel == KindFolderName(slot)) folders[slot] = n;
  }
  // A Vestra system shows its frame and panel below it: they get no link.
  std::unordered_set<int> shownBelowSystem;
  for (POSITION pos = devices->GetHeadPosition(); pos;) {
    const auto* system = dynamic_cast<const CNX_VestraMasterControlFrameSystem*>(devices->GetNextDevice(pos));
    if (!system) continue;
    shownBelowSystem.insert(system->GetFrameDeviceId());
    shownBelowSystem.insert(system->GetPanelDeviceId());
  }
  CNX_IDManager& ids = tree.GetIDManager();
  for (POSITION pos = devices->GetHeadPosition(); pos;) {
    CNX_DownloadableDevice* device = devices->GetNextDevice(pos);
    if (shownBelowSystem.count(device->GetDeviceID()) || IsCombinerMember(*device)) continue;
    CString label;
    label.Format("%d", device->GetDeviceID());
    if (linked.count(static_cast<LPCTSTR>(label))) continue;
    const int slot = KindSlot(device->GetDeviceKind());
    if (!folders[slot]) {
      const int folderID = ids.AllocateID(-1);
      if (folderID < 0) return;  // the tree's ids are used up
      folders[slot] = tree.AppendChild(root, CDeviceTreeItem(folderID, CDeviceTreeItem::kFolder, KindFolderName(slot)));
    }
    const int linkID = ids.AllocateID(-1);
    if (linkID < 0) return;
    tree.AppendChild(folders[slot], CDeviceTreeItem(linkID, CDeviceTreeItem::kDevice, label));
    linked.insert(static_cast<LPCTSTR>(label));
    m_nSelectNode = linkID;
  }
}

void CNX_TessalineMainWnd::ClearDeviceTree() {
  if (m_pItemData) m_pItemData->RemoveAll();
  m_records.clear();
  if (m_pTree && m_pTree->GetSafeHwnd()) m_pTree->DeleteAllItems();
  m_nJustAdded = 0;
  m_hCutItem = nullptr;
}

void CNX_TessalineMainWnd::RebuildDeviceTree() {
  CDeviceTree* tree = Tree();
  CNX_DeviceList* devices = Devices();
  if (!tree || !devices || !m_pTree || !m_pTree->GetSafeHwnd()) return;
  LinkNewDevices(*tree);
  int select = m_nSelectNode;
  m_nSelectNode = -1;
  // The rows below a node's own (a system's members, a frame's matrices)
  // carry the node's id: the row selected before is found again by what it
  // shows, so that after an edit of a member the user is back on it, with
  // its Edit, not on its system's row.
  ItemRecord selectedRow;
  bool bSelectRow = false;
  if (select < 0) {
    if (HTREEITEM h = m_pTree->GetSelectedItem()) {
      select = static_cast<int>(m_pTree->GetItemData(h));
      if (const ItemRecord* record = GetItemRecord(h)) {
        selectedRow = *record;
        bSelectRow = true;
      }
    }
  }
  ClearDeviceTree();
  std::unordered_map<const Node*, HTREEITEM> items;
  HTREEITEM selectItem = nullptr;
  m_pTree->SetRedraw(FALSE);
  for (Node* n = tree->GetRoot(); n;) {
    CNX_DownloadableDevice* device = nullptr;
    if (n->item.m_nKind == CDeviceTreeItem::kDevice) {
      device = devices->FindDeviceByID(LinkedDeviceID(n->item.m_strLabel));
      if (!device) {
        // A link to a device that is gone goes with what hangs below it.
        Node* next = n;
        while (next && !next->next && next->parent) next = next->parent;
        next = next ? next->next : nullptr;
        for (Node* p = n; p && p != next; p = CDeviceTree::NextPreOrder(p))
          if (p->item.m_nID == m_nClipboardNode) m_nClipboardNode = -1;
        tree->RemoveSubtree(n);
        n = next;
        continue;
      }
    }
    if (!n->parent) {
      n = CDeviceTree::NextPreOrder(n);
      continue;
    }
    HTREEITEM parent = TVI_ROOT;
    for (const Node* up = n->parent; up && up->parent; up = up->parent) {
      const auto found = items.find(up);
      if (found != items.end()) {
        parent = found->second;
        break;
      }
    }
    const DWORD_PTR data = static_cast<DWORD_PTR>(n->item.m_nID);
    HTREEITEM h = nullptr;
    if (device) h = InsertDeviceItem(device, parent, data);
    else if (n->item.m_nKind == CDeviceTreeItem::kFolder) h = InsertFolderItem(n->item.m_strLabel, parent, data);
    if (h) {
      items[n] = h;
      if (n->item.m_nID == select) selectItem = h;
      if (m_bCut && n->item.m_nID == m_nClipboardNode) {
        SetItemColumnsColor(h, GetSysColor(COLOR_GRAYTEXT));
        m_hCutItem = h;
      }
    }
    n = CDeviceTree::NextPreOrder(n);
  }
  // The remembered states go back while the tree has not laid its rows out
  // yet (each expansion is cheap then); selecting the item opens the
  // folders above it, which the states saved next remember.
  ExpansionKeys keys;
  CollectExpansionKeys(m_pTree->GetRootItem(), keys);
  RestoreExpansion(keys);
  if (selectItem && bSelectRow) selectItem = FindRowBelow(selectItem, selectedRow);
  if (selectItem) {
    m_pTree->SelectItem(selectItem);
    m_pTree->EnsureVisible(selectItem);
  }
  tree->ClearExpandedStates();
  SaveExpansion(keys);
  // Folder names in their large font keep their whole text.
  m_pTree->WidenColumnToContents(0);
  m_pTree->SetRedraw(TRUE);
}

HTREEITEM CNX_TessalineMainWnd::FindRowBelow(HTREEITEM hItem, const ItemRecord& row) const {
  const auto same = [&row](const ItemRecord* r) {
    return r && r->pDevice == row.pDevice && r->nMatrix == row.nMatrix && r->nComponent == row.nComponent &&
           r->nOutputMonitor == row.nOutputMonitor;
  };
  if (same(GetItemRecord(hItem))) return hItem;
  for (HTREEITEM c = m_pTree->GetChildItem(hItem); c; c = m_pTree->GetNextSiblingItem(c)) {
    const HTREEITEM found = FindRowBelow(c, row);
    if (same(GetItemRecord(found))) return found;
  }
  return hItem;
}

HTREEITEM CNX_TessalineMainWnd::InsertFolderItem(const CString& label, HTREEITEM hParent, DWORD_PTR nodeId) {
  const HTREEITEM h =
      m_pTree->InsertItem(TVIF_TEXT | TVIF_PARAM, label, 0, 0, 0, 0, static_cast<LPARAM>(nodeId), hParent, TVI_LAST);
  if (!h) return nullptr;
  m_pTree->SetItemColor(h, kFolderColor, 0);
  if (m_folderFont.GetSafeHandle()) m_pTree->SetItemFont(h, &m_folderFont, 0);
  return h;
}

CNX_TessalineMainWnd::ItemRecord* CNX_TessalineMainWnd::AddRecord(HTREEITEM hItem, CNX_DownloadableDevice* pDevice,
                                                                   int nMatrix, int nComponent, int nOM) {
  auto record = std::make_unique<ItemRecord>();
  record->pDevice = pDevice;
  record->nMatrix = nMatrix;
  record->nComponent = nComponent;
  record->nOutputMonitor = nOM;
  ItemRecord* raw = record.get();
  m_records.push_back(std::move(record));
  if (m_pItemData) m_pItemData->AddItem(hItem, raw);
  return raw;
}

HTREEITEM CNX_TessalineMainWnd::InsertDeviceItem(CNX_DownloadableDevice* pDevice, HTREEITEM hParent,
                                                 DWORD_PTR nodeId) {
  DeviceInfo info;
  pDevice->GetDeviceInfo(info);
  if (!(info.nKind & 1)) return nullptr;
  const HTREEITEM h = m_pTree->InsertItem(TVIF_TEXT | TVIF_PARAM, info.strType, 0, 0, 0, 0,
                                          static_cast<LPARAM>(nodeId), hParent, TVI_LAST);
  if (!h) return nullptr;
  AddRecord(h, pDevice, -1, -1, 0);
  if (info.nKind & 2) m_pTree->SetSubItemText(h, 1, info.strSummary);
  if (info.nKind & 4) m_pTree->SetSubItemText(h, 2, info.strNumber);
  if ((info.nKind & 16) && StatusColumnShown()) {
    CNX_DeviceList* devices = Devices();
    CNX_DevicePollResult* result = devices->GetPollResults() ? devices->GetPollResults()->GetResult(pDevice->GetDeviceID())
                                                              : nullptr;
    // A device that discovery added and no poll confirmed reads so.
    if (pDevice->GetProvisional() && result) result->SetStatus(28);
    int status = devices->GetDeviceStatus(pDevice->GetDeviceID());
    if (ShowsThreadStatus(pDevice->GetDeviceType()) && status != 1) {
      if (const auto* frame = dynamic_cast<const CNX_RouterFramePollResult*>(result)) {
        const int thread = frame->GetThreadStatus();
        if (thread == 15 || thread == 16 || thread == 18 || thread == 19) status = thread;
      }
    }
    m_pTree->SetSubItemText(h, 3, CNX_DevicePollResult::StatusText(status));
  }
  if (info.nKind & 8) AddDeviceSubItems(pDevice, h);
  return h;
}

void CNX_TessalineMainWnd::AddDeviceSubItems(CNX_DownloadableDevice* pDevice, HTREEITEM hItem) {
  CNX_DeviceList* devices = Devices();
  const DWORD_PTR data = m_pTree->GetItemData(hItem);
  const int type = pDevice->GetDeviceType();
  if (const char variant = MatrixVariant(type)) {
    const CNX_MatrixManager* matrices = nullptr;
    if (variant == 'C') {
      matrices = family_devices::GatewayMatrices(*pDevice);
    } else if (const auto* frame = dynamic_cast<const CNX_RouterFrame*>(pDevice)) {
      matrices = frame->GetMatrixManager();
    }
    if (matrices) AddMatrixItems(pDevice, *matrices, hItem, variant);
  } else if (const auto* system = dynamic_cast<const CNX_AltrivonCombinerSystem*>(pDevice)) {
    for (int id : devices->GetSystemMemberDevices(system->GetSystemID())) {
      if (CNX_DownloadableDevice* member = devices->FindDeviceByID(id)) InsertDeviceItem(member, hItem, data);
    }
  } else if (const auto* vestra = dynamic_cast<const CNX_VestraMasterControlFrameSystem*>(pDevice)) {
    for (int id : {vestra->GetFrameDeviceId(), vestra->GetPanelDeviceId()}) {
      if (CNX_DownloadableDevice* member = id >= 0 ? devices->FindDeviceByID(id) : nullptr)
        InsertDeviceItem(member, hItem, data);
    }
  }
}

void CNX_TessalineMainWnd::AddMatrixItems(CNX_DownloadableDevice* pDevice, const CNX_MatrixManager& matrices,
                                          HTREEITEM hItem, char variant) {
  const DWORD_PTR data = m_pTree->GetItemData(hItem);
  const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
  for (int i = 0; i < matrices.GetCount(); ++i) {
    const CNX_Matrix* matrix = matrices.GetMatrix(i);
    if (!matrix) continue;
    const CNX_Component* first = matrix->GetComponent(0);
    const HTREEITEM hMatrix = m_pTree->InsertItem(TVIF_TEXT | TVIF_PARAM, first ? first->GetName() : CString(), 0, 0,
                                                  0, 0, static_cast<LPARAM>(data), hItem, TVI_LAST);
    if (!hMatrix) continue;
    AddRecord(hMatrix, pDevice, i, -1, 0);
    const int components = matrix->GetComponentCount();
    if (components == 1) {
      m_pTree->SetSubItemText(hMatrix, 1, ComponentText(*first));
    } else if (components > 1) {
      m_pTree->SetItemText(hMatrix, "[Partitioned]");
      m_pTree->SetSubItemText(hMatrix, 1, PartitionedSizeText(*matrix->GetMatrixSize(), variant));
      m_pTree->SetItemColor(hMatrix, grey, 0);
      m_pTree->SetItemColor(hMatrix, grey, 1);
      for (int c = 0; c < components; ++c) {
        const CNX_Component* component = matrix->GetComponent(c);
        if (!component) continue;
        const HTREEITEM hComponent = m_pTree->InsertItem(TVIF_TEXT | TVIF_PARAM, component->GetName(), 0, 0, 0, 0,
                                                         static_cast<LPARAM>(data), hMatrix, TVI_LAST);
        m_pTree->SetSubItemText(hComponent, 1, ComponentText(*component));
        AddRecord(hComponent, pDevice, i, c, 0);
      }
    }
    if (matrix->IsOutputMonitoring()) {
      const HTREEITEM hMonitor = m_pTree->InsertItem(TVIF_TEXT | TVIF_PARAM, "OM Matrix", 0, 0, 0, 0,
                                                     static_cast<LPARAM>(data), hMatrix, TVI_LAST);
      CString text;
      text.Format("L%d: %dx1", matrix->GetOutputMonitoringLevel(), matrix->GetMatrixSize()->GetLogicalOutputs());
      m_pTree->SetSubItemText(hMonitor, 1, text);
      AddRecord(hMonitor, pDevice, i, -1, 1);
    }
  }
}

void CNX_TessalineMainWnd::SetItemColumnsColor(HTREEITEM hItem, COLORREF color) {
  for (int column = 0; column < ColumnCount(); ++column) m_pTree->SetItemColor(hItem, color, column);
}

// ---------------------------------------------------------------- lookups

const CNX_TessalineMainWnd::ItemRecord* CNX_TessalineMainWnd::GetItemRecord(HTREEITEM hItem) const {
  return m_pItemData && hItem ? static_cast<const ItemRecord*>(m_pItemData->FindRecord(hItem)) : nullptr;
}

CDeviceTree::Node* CNX_TessalineMainWnd::NodeOfItem(HTREEITEM hItem) const {
  CDeviceTree* tree = Tree();
  if (!tree || !hItem || !m_pTree) return nullptr;
  return tree->FindItem(static_cast<int>(m_pTree->GetItemData(hItem)));
}

HTREEITEM CNX_TessalineMainWnd::FindItemOfNode(int nNodeID) const {
  if (!m_pTree) return nullptr;
  std::vector<HTREEITEM> stack;
  for (HTREEITEM h = m_pTree->GetRootItem(); h; h = m_pTree->GetNextSiblingItem(h)) stack.push_back(h);
  // Depth first, in tree order.
  std::vector<HTREEITEM> order(stack.rbegin(), stack.rend());
  while (!order.empty()) {
    const HTREEITEM h = order.back();
    order.pop_back();
    if (static_cast<int>(m_pTree->GetItemData(h)) == nNodeID) return h;
    std::vector<HTREEITEM> children;
    for (HTREEITEM c = m_pTree->GetChildItem(h); c; c = m_pTree->GetNextSiblingItem(c)) children.push_back(c);
    order.insert(order.end(), children.rbegin(), children.rend());
  }
  return nullptr;
}

CNX_DownloadableDevice* CNX_TessalineMainWnd::GetSelectedDevice() const {
  if (!m_pTree) return nullptr;
  const ItemRecord* record = GetItemRecord(m_pTree->GetSelectedItem());
  return record ? record->pDevice : nullptr;
}

CString CNX_TessalineMainWnd::ExpansionKey(HTREEITEM hItem) const {
  char id[16];
  const char* end = std::to_chars(id, id + sizeof id, static_cast<int>(m_pTree->GetItemData(hItem))).ptr;
  CString key(std::string_view(id, static_cast<std::size_t>(end - id)));
  for (int column = 0; column < 3; ++column) {
    key += '-';
    key += m_pTree->GetSubItemText(hItem, column);
  }
  return key;
}

// ---------------------------------------------------------------- expansion

void CNX_TessalineMainWnd::CollectExpansionKeys(HTREEITEM hFirst, ExpansionKeys& keys) const {
  for (HTREEITEM h = hFirst; h; h = m_pTree->GetNextSiblingItem(h)) {
    const HTREEITEM child = m_pTree->GetChildItem(h);
    keys.push_back(ExpansionEntry{h, ExpansionKey(h), child == nullptr, false});
    if (child) CollectExpansionKeys(child, keys);
  }
}

void CNX_TessalineMainWnd::ApplyRemembered(ExpansionEntry& entry) {
  CDeviceTree* tree = Tree();
  const int state = tree->GetExpandedState(entry.key, 0);
  if (state == 0) tree->SetExpandedState(entry.key, 32);
  entry.expanded = state == 0 || state == 32;
  if (!entry.leaf) m_pTree->Expand(entry.hItem, entry.expanded ? TVE_EXPAND : TVE_COLLAPSE);
}

// Children before their parents, as the rows are still to be laid out.
void CNX_TessalineMainWnd::RestoreExpansion(ExpansionKeys& keys) {
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) ApplyRemembered(*it);
}

void CNX_TessalineMainWnd::SaveExpansion(const ExpansionKeys& keys) {
  CDeviceTree* tree = Tree();
  for (const ExpansionEntry& entry : keys) {
    const bool expanded =
        entry.leaf ? entry.expanded : (m_pTree->GetItemState(entry.hItem, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    tree->SetExpandedState(entry.key, expanded ? 32 : 1);
  }
}

// ---------------------------------------------------------------- notifications

LRESULT CNX_TessalineMainWnd::OnTreeNotify(UINT nCode, NMHDR* pHdr) {
  switch (nCode) {
    case TVN_BEGINLABELEDIT:
      m_pTree->SetFocus();
      if (CEdit* edit = m_pTree->GetEditControl()) edit->LimitText(kFolderNameLength);
      return 0;
    case TVN_ENDLABELEDIT:
      OnEndLabelEdit(pHdr);
      return 0;
    case NM_DBLCLK:
      // Editing the device is the Edit button's command.
      PostMessage(WM_COMMAND, IDC_EDIT, 0);
      return 1;
    case TVN_SELCHANGED:
      if (!IsEditorOpen()) UpdateButtonStates();
      return 0;
    case TVN_ITEMEXPANDED:
      OnItemExpanded(pHdr);
      return 0;
    default: return 0;
  }
}

void CNX_TessalineMainWnd::OnItemExpanded(NMHDR* pHdr) {
  const auto* nm = reinterpret_cast<const NMTREEVIEW*>(pHdr);
  CDeviceTree* tree = Tree();
  if (!tree || !nm->itemNew.hItem) return;
  const bool expanded = (m_pTree->GetItemState(nm->itemNew.hItem, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
  tree->SetExpandedState(ExpansionKey(nm->itemNew.hItem), expanded ? 32 : 1);
}

void CNX_TessalineMainWnd::OnEndLabelEdit(NMHDR* pHdr) {
  const auto* di = reinterpret_cast<const NMTVDISPINFO*>(pHdr);
  CDeviceTree* tree = Tree();
  CSadiraDoc* doc = GetSadiraDoc();
  const HTREEITEM h = di->item.hItem;
  if (!tree || !doc || !di->item.pszText || !h) return;
  Node* node = NodeOfItem(h);
  if (!node || node->item.m_nKind != CDeviceTreeItem::kFolder) return;
  // Folder names hold no tilde and no backslash; an empty name keeps the
  // old one.
  CString label = di->item.pszText;
  label.Remove('~');
  label.Remove('\\');
  if (label.GetLength() > kFolderNameLength) label = label.Left(kFolderNameLength);
  const CString old = node->item.m_strLabel;
  if (label.IsEmpty()) label = old;
  m_pTree->SetItemText(h, label);
  if (label == old) return;
  CString oldKey, newKey;
  oldKey.Format("%d-%s--", node->item.m_nID, old.GetString());
  newKey.Format("%d-%s--", node->item.m_nID, label.GetString());
  const int state = tree->GetExpandedState(oldKey, 0);
  tree->RemoveExpandedState(oldKey);
  if (state) tree->SetExpandedState(newKey, state);
  node->item.m_strLabel = label;
  doc->SetModifiedFlag(TRUE);
}
