// The router window's folders and links: adding and renaming folders, the
// link clipboard (copy and cut of folder and device links), pasting it into,
// before or after a node, and moving a node by dragging it. A paste or a
// move takes a node's whole subtree along; a copy gets new ids, a move keeps
// them. The clipboard holds a node id: a paste whose id names no node any
// more does nothing and empties it.
#include <utility>
#include <vector>

#include "editor/app/mainwnd/NX_TessalineMainWnd.h"
#include "editor/app/shell/SadiraDoc.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MultiColumnTreeCtrl.h"

namespace {

using Node = CDeviceTree::Node;

constexpr const char* kNewFolder = "New Folder";
constexpr const char* kPasteIntoItself = "Cannot paste item to subitem of itself.";
constexpr const char* kSameDirectory = "Cannot have multiple instances of item in same directory.";
constexpr const char* kMoveIntoItself = "Cannot move item to subitem of itself.";
constexpr const char* kAlreadyInFolder = "Device is already in folder.";

void Warn(const char* text) { AfxMessageBox(text, MB_OK | MB_ICONWARNING); }

// Whether node lies in the subtree of top (top itself included).
bool InSubtree(const Node* node, const Node* top) {
  for (const Node* p = node; p; p = p->parent)
    if (p == top) return true;
  return false;
}

// A copy of the subtree of source, placed into (last child), before or
// after target; its top node.
Node* CopySubtree(CDeviceTree& tree, const Node* source, Node* target, CNX_TessalineMainWnd::PastePlace place) {
  std::vector<std::pair<int, CDeviceTreeItem>> items;
  const int base = CDeviceTree::Depth(source);
  items.emplace_back(0, source->item);
  for (const Node* p = source->firstChild ? CDeviceTree::NextPreOrder(source) : nullptr;
       p && InSubtree(p, source); p = CDeviceTree::NextPreOrder(p))
    items.emplace_back(CDeviceTree::Depth(p) - base, p->item);
  Node* top = nullptr;
  switch (place) {
    case CNX_TessalineMainWnd::PastePlace::kInto: top = tree.AppendChild(target, items[0].second); break;
    case CNX_TessalineMainWnd::PastePlace::kBefore: top = tree.Insert(target, items[0].second); break;
    case CNX_TessalineMainWnd::PastePlace::kAfter: top = tree.InsertAfter(target, items[0].second); break;
  }
  std::vector<Node*> chain{top};
  for (std::size_t i = 1; i < items.size(); ++i) {
    const int depth = items[i].first;
    chain.resize(static_cast<std::size_t>(depth));
    chain.push_back(tree.AppendChild(chain.back(), items[i].second));
  }
  return top;
}

}  // namespace

// ---------------------------------------------------------------- folders

void CNX_TessalineMainWnd::AddFolderUnder(CDeviceTree::Node* pParentNode, HTREEITEM hParentItem) {
  CDeviceTree* tree = Tree();
  CSadiraDoc* doc = GetSadiraDoc();
  if (!tree || !doc || !m_pTree || !pParentNode) return;
  const int id = tree->GetIDManager().AllocateID(-1);
  if (id < 0) return;
  tree->AppendChild(pParentNode, CDeviceTreeItem(id, CDeviceTreeItem::kFolder, kNewFolder));
  const HTREEITEM h = InsertFolderItem(kNewFolder, hParentItem, static_cast<DWORD_PTR>(id));
  if (h) {
    m_pTree->ClearSelection();
    m_pTree->EnsureVisible(h);
    m_pTree->SelectItem(h);
  }
  doc->SetModifiedFlag(TRUE);
}

void CNX_TessalineMainWnd::OnAddFolder() {
  CDeviceTree* tree = Tree();
  if (!tree) return;
  if (!tree->GetRoot()) tree->Reset();
  AddFolderUnder(tree->GetRoot(), TVI_ROOT);
}

void CNX_TessalineMainWnd::OnAddSubFolder() {
  if (!m_pTree) return;
  const HTREEITEM selected = m_pTree->GetSelectedItem();
  Node* node = NodeOfItem(selected);
  if (!node || node->item.m_nKind != CDeviceTreeItem::kFolder) return;
  AddFolderUnder(node, selected);
}

void CNX_TessalineMainWnd::OnRenameFolder() {
  if (!m_pTree) return;
  const HTREEITEM selected = m_pTree->GetSelectedItem();
  if (!selected) return;
  m_pTree->SetFocus();
  m_pTree->EditLabel(selected);
}

// ---------------------------------------------------------------- clipboard

void CNX_TessalineMainWnd::UngreyCutItem() {
  if (!m_hCutItem || !m_pTree) return;
  SetItemColumnsColor(m_hCutItem, RGB(0, 0, 0));
  // A folder keeps its own colour.
  const Node* node = NodeOfItem(m_hCutItem);
  if (node && node->item.m_nKind == CDeviceTreeItem::kFolder) m_pTree->SetItemColor(m_hCutItem, kFolderColor, 0);
}

void CNX_TessalineMainWnd::CopyOrCut(int nKind, BOOL bCut) {
  if (!m_pTree) return;
  if (m_nClipboardNode >= 0 && m_bCut) UngreyCutItem();
  const HTREEITEM selected = m_pTree->GetSelectedItem();
  const Node* node = NodeOfItem(selected);
  if (!node || node->item.m_nKind != nKind) return;
  m_nClipboardNode = node->item.m_nID;
  m_bCut = bCut;
  m_hCutItem = selected;
  if (bCut && nKind == CDeviceTreeItem::kDevice) {
    // The device's own item, not one of its matrices or members.
    const DWORD_PTR data = m_pTree->GetItemData(selected);
    for (HTREEITEM up = m_pTree->GetParentItem(selected); up && m_pTree->GetItemData(up) == data;
         up = m_pTree->GetParentItem(up))
      m_hCutItem = up;
  }
  if (bCut) SetItemColumnsColor(m_hCutItem, GetSysColor(COLOR_GRAYTEXT));
}

CDeviceTree::Node* CNX_TessalineMainWnd::ClipboardNode() {
  CDeviceTree* tree = Tree();
  if (m_nClipboardNode < 0 || !tree) return nullptr;
  Node* node = tree->FindItem(m_nClipboardNode);
  if (!node) {
    m_nClipboardNode = -1;
    m_bCut = FALSE;
    m_hCutItem = nullptr;
  }
  return node;
}

// ---------------------------------------------------------------- pasting

void CNX_TessalineMainWnd::PasteAtSelection(int nKind, PastePlace place) {
  if (m_nClipboardNode < 0 || !m_pTree) return;
  if (!ClipboardNode()) return;
  Node* target = NodeOfItem(m_pTree->GetSelectedItem());
  if (!target || target->item.m_nKind != nKind) return;
  PasteAt(target, place, place != PastePlace::kInto);
}

void CNX_TessalineMainWnd::OnPasteLink() {
  CDeviceTree* tree = Tree();
  if (m_nClipboardNode < 0 || !tree || !ClipboardNode()) return;
  if (!tree->GetRoot()) return;
  Node* root = tree->GetRoot();
  Node* clip = ClipboardNode();
  if (!m_bCut && clip->parent == root) {
    Warn(kSameDirectory);
    return;
  }
  PasteAt(root, PastePlace::kInto, false);
}

void CNX_TessalineMainWnd::PasteAt(CDeviceTree::Node* pTarget, PastePlace place, bool bSibling) {
  CDeviceTree* tree = Tree();
  Node* clip = ClipboardNode();
  if (!tree || !clip) return;
  const bool toRoot = pTarget == tree->GetRoot() && place == PastePlace::kInto;
  if (!toRoot && InSubtree(pTarget, clip) && !(bSibling && pTarget == clip)) {
    Warn(kPasteIntoItself);
    return;
  }
  if (m_bCut) {
    Node* moved = CopySubtree(*tree, clip, pTarget, place);
    m_nSelectNode = moved->item.m_nID;
    tree->Erase(clip);
    m_nClipboardNode = moved->item.m_nID;
    m_bCut = FALSE;
    m_hCutItem = nullptr;
  } else {
    const bool sameFolder = place == PastePlace::kInto
                                ? clip->parent == pTarget
                                : (clip == pTarget || clip->parent == pTarget->parent);
    if (sameFolder) {
      Warn(kSameDirectory);
      return;
    }
    Node* copy = CopySubtree(*tree, clip, pTarget, place);
    // Every node of the copy gets an id of its own.
    CNX_IDManager& ids = tree->GetIDManager();
    for (Node* p = copy; p && InSubtree(p, copy); p = CDeviceTree::NextPreOrder(p))
      p->item.m_nID = ids.AllocateID(-1);
    m_nSelectNode = copy->item.m_nID;
  }
  FinishTreeChange();
}

void CNX_TessalineMainWnd::FinishTreeChange() {
  if (CSadiraDoc* doc = GetSadiraDoc()) doc->SetModifiedFlag(TRUE);
  RebuildDeviceTree();
  UpdateButtonStates();
}

// ---------------------------------------------------------------- moving

void CNX_TessalineMainWnd::OnTreeDrop() {
  CDeviceTree* tree = Tree();
  if (!tree || !m_pTree) return;
  const HTREEITEM dragged = m_pTree->GetDraggedItem();
  const HTREEITEM target = m_pTree->GetDropTargetItem();
  if (!dragged || dragged == target) return;
  Node* source = NodeOfItem(dragged);
  Node* to = target ? NodeOfItem(target) : tree->GetRoot();
  if (!source || !to) return;
  if (InSubtree(to, source)) {
    Warn(kMoveIntoItself);
    return;
  }
  const bool toFolder = to->item.m_nKind == CDeviceTreeItem::kFolder || to == tree->GetRoot();
  if (source->item.m_nKind == CDeviceTreeItem::kDevice) {
    const Node* folder = toFolder ? to : to->parent;
    for (const Node* child = folder ? folder->firstChild : nullptr; child; child = child->next) {
      if (child != source && child->item.m_nKind == CDeviceTreeItem::kDevice &&
          child->item.m_strLabel == source->item.m_strLabel) {
        Warn(kAlreadyInFolder);
        return;
      }
    }
  }
  Node* moved = nullptr;
  if (toFolder) {
    moved = CopySubtree(*tree, source, to, PastePlace::kInto);
  } else {
    if (to->next == source) return;
    moved = CopySubtree(*tree, source, to, PastePlace::kAfter);
  }
  m_nSelectNode = moved->item.m_nID;
  tree->Erase(source);
  m_nClipboardNode = -1;
  m_bCut = FALSE;
  m_hCutItem = nullptr;
  FinishTreeChange();
}
