/*
 * Keeps an ordered tree of items as nodes linked to parent, children and siblings, beside an ID
 * pool and a table of expanded states. Insertions go through Link and removals through Unlink,
 * which keep the chain ends right; whole-tree work follows NextPreOrder. Placing or erasing a node
 * does not touch the ID pool: the subtree removals, Reset and loading mark or release IDs
 * themselves. The table is a vector for the order of keys plus an index into it, and the two must
 * change together.
 */
#include "editor/model/devices/DeviceTree.h"

#include <climits>

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

CDeviceTree::CDeviceTree() : m_ids(kIDCount, kIDCount) {}

CDeviceTree::CDeviceTree(const CDeviceTree& other) : m_ids(kIDCount, kIDCount) { Assign(other); }

CDeviceTree::~CDeviceTree() { Clear(); }

CDeviceTree& CDeviceTree::operator=(const CDeviceTree& other) {
  Assign(other);
  return *this;
}

void CDeviceTree::Assign(const CDeviceTree& other) {
  // Clear below would otherwise delete the very nodes about to be copied.
  if (this == &other) return;
  Clear();
  // Copy in pre-order, keeping a stack of the copies' ancestors.
  std::vector<Node*> ancestors;
  for (const Node* p = other.m_pFirst; p; p = NextPreOrder(p)) {
    const int nDepth = Depth(p);
    // The stack is cut to the node's depth, so its top is the copy of the node's parent. After a
    // node at depth 3 the stack holds four copies; a following node at depth 1 cuts it to one, the
    // top-level ancestor.
    ancestors.resize(nDepth);
    Node* parent = nDepth ? ancestors.back() : nullptr;
    ancestors.push_back(AppendChild(parent, p->item));
  }
  // The pool is copied whole, because AppendChild marks no IDs.
  m_ids = other.m_ids;
  m_expanded = other.m_expanded;
  m_expandedIndex = other.m_expandedIndex;
}

// ---------------------------------------------------------------- structure

void CDeviceTree::Link(Node* pNode, Node* parent, Node* before) {
  // References to the chain's own head and tail let one piece of code serve the top level and any
  // parent's children. A given before must be a child of that parent, and pNode must not be linked
  // anywhere yet.
  Node*& first = parent ? parent->firstChild : m_pFirst;
  Node*& last = parent ? parent->lastChild : m_pLast;
  pNode->parent = parent;
  pNode->next = before;
  pNode->prev = before ? before->prev : last;
  if (pNode->prev) {
    pNode->prev->next = pNode;
  } else {
    first = pNode;
  }
  if (before) {
    before->prev = pNode;
  } else {
    last = pNode;
  }
}

// The node's children stay attached to it, so the subtree leaves as one piece.
void CDeviceTree::Unlink(Node* pNode) {
  Node*& first = pNode->parent ? pNode->parent->firstChild : m_pFirst;
  Node*& last = pNode->parent ? pNode->parent->lastChild : m_pLast;
  if (pNode->prev) {
    pNode->prev->next = pNode->next;
  } else {
    first = pNode->next;
  }
  if (pNode->next) {
    pNode->next->prev = pNode->prev;
  } else {
    last = pNode->prev;
  }
  pNode->parent = pNode->prev = pNode->next = nullptr;
}

// Frees the children before the node and reads each sibling link before its owner is deleted.
// Links from outside are not repaired, so Erase unlinks the node first.
void CDeviceTree::DeleteNode(Node* pNode) {
  Node* pChild = pNode->firstChild;
  while (pChild) {
    Node* pNext = pChild->next;
    DeleteNode(pChild);
    pChild = pNext;
  }
  delete pNode;
}

CDeviceTree::Node* CDeviceTree::Insert(Node* pos, const CDeviceTreeItem& item) {
  Node* pNode = new Node;
  pNode->item = item;
  Link(pNode, pos ? pos->parent : nullptr, pos);
  return pNode;
}

CDeviceTree::Node* CDeviceTree::InsertAfter(Node* pos, const CDeviceTreeItem& item) {
  if (!pos) return AppendChild(nullptr, item);
  Node* pNode = new Node;
  pNode->item = item;
  Link(pNode, pos->parent, pos->next);
  return pNode;
}

CDeviceTree::Node* CDeviceTree::AppendChild(Node* parent, const CDeviceTreeItem& item) {
  Node* pNode = new Node;
  pNode->item = item;
  Link(pNode, parent, nullptr);
  return pNode;
}

void CDeviceTree::Erase(Node* pNode) {
  if (!pNode) return;
  Unlink(pNode);
  DeleteNode(pNode);
}

void CDeviceTree::Clear() {
  while (m_pFirst) Erase(m_pFirst);
}

int CDeviceTree::Depth(const Node* pNode) {
  int nDepth = 0;
  for (const Node* p = pNode ? pNode->parent : nullptr; p; p = p->parent) ++nDepth;
  return nDepth;
}

// Goes to the first child, else to the nearest following sibling of the node or of an ancestor.
// The walk does not stop at the end of a subtree; a caller that wants only one must check the
// depth.
CDeviceTree::Node* CDeviceTree::NextPreOrder(const Node* pNode) {
  if (!pNode) return nullptr;
  if (pNode->firstChild) return pNode->firstChild;
  for (const Node* p = pNode; p; p = p->parent) {
    if (p->next) return p->next;
  }
  return nullptr;
}

CDeviceTree::Node* CDeviceTree::NextAtSameDepth(const Node* pNode) {
  if (!pNode) return nullptr;
  const int nDepth = Depth(pNode);
  // Past the subtree first: nothing inside it lies at the node's depth.
  Node* p = nullptr;
  // Climbs until a node has a next sibling. If pNode has one itself, that sibling is already the
  // answer.
  for (const Node* q = pNode; q && !p; q = q->parent) p = q->next;
  for (; p; p = NextPreOrder(p)) {
    if (Depth(p) == nDepth) return p;
  }
  return nullptr;
}

int CDeviceTree::GetNodeCount() const {
  int nCount = 0;
  for (const Node* p = m_pFirst; p; p = NextPreOrder(p)) ++nCount;
  return nCount;
}

CDeviceTree::Node* CDeviceTree::FindItem(int nID) const {
  for (Node* p = m_pFirst; p; p = NextPreOrder(p)) {
    if (p->item.m_nID == nID) return p;
  }
  return nullptr;
}

// Calls fn for the node and then its descendants. The walk reads a node's links after fn returns,
// so fn must not erase or move nodes.
template <class Fn>
void CDeviceTree::ForSubtree(const Node* pNode, Fn fn) {
  if (!pNode) return;
  fn(pNode);
  // The subtree ends where the walk leaves the node's descendants.
  const int nDepth = Depth(pNode);
  for (const Node* p = pNode->firstChild ? pNode->firstChild : nullptr; p && Depth(p) > nDepth;
       p = NextPreOrder(p)) {
    fn(p);
  }
}

// ---------------------------------------------------------------- subtrees

void CDeviceTree::RemoveSubtree(Node* pNode) {
  if (!pNode) return;
  // The IDs are released before Erase, since the items that hold them are deleted with the nodes.
  ForSubtree(pNode, [&](const Node* p) { m_ids.ReleaseID(p->item.m_nID); });
  Erase(pNode);
}

void CDeviceTree::RemoveSubtreeCollectDevices(Node* pNode, std::vector<CString>& labels) {
  labels.clear();
  if (!pNode) return;
  ForSubtree(pNode, [&](const Node* p) {
    m_ids.ReleaseID(p->item.m_nID);
    if (p->item.m_nKind == CDeviceTreeItem::kDevice) labels.push_back(p->item.m_strLabel);
  });
  Erase(pNode);
}

void CDeviceTree::CollectDevices(const Node* pNode, std::vector<CString>& labels) const {
  labels.clear();
  ForSubtree(pNode, [&](const Node* p) {
    if (p->item.m_nKind == CDeviceTreeItem::kDevice) labels.push_back(p->item.m_strLabel);
  });
}

// ---------------------------------------------------------------- state

int CDeviceTree::GetExpandedState(const CString& key, int nDefault) const {
  const auto it = m_expandedIndex.find(std::string(static_cast<LPCTSTR>(key)));
  return it == m_expandedIndex.end() ? nDefault : m_expanded[it->second].second;
}

void CDeviceTree::SetExpandedState(const CString& key, int nState) {
  // The index stored for a new key is the table's size before the append, which is the place the
  // entry then takes. For a known key emplace changes nothing and only the state is replaced.
  const auto [it, bNew] = m_expandedIndex.emplace(std::string(static_cast<LPCTSTR>(key)), m_expanded.size());
  if (bNew) {
    m_expanded.emplace_back(key, nState);
  } else {
    m_expanded[it->second].second = nState;
  }
}

void CDeviceTree::RemoveExpandedState(const CString& key) {
  const auto it = m_expandedIndex.find(std::string(static_cast<LPCTSTR>(key)));
  if (it == m_expandedIndex.end()) return;
  const std::size_t index = it->second;
  m_expandedIndex.erase(it);
  m_expanded.erase(m_expanded.begin() + static_cast<std::ptrdiff_t>(index));
  // Entries behind the removed one moved up by one: taking out index 1 of four turns 2 and 3 into
  // 1 and 2.
  for (auto& entry : m_expandedIndex)
    if (entry.second > index) --entry.second;
}

void CDeviceTree::ClearExpandedStates() {
  m_expanded.clear();
  m_expandedIndex.clear();
}

void CDeviceTree::Reset() {
  Clear();
  m_ids.ReleaseAll();
  AppendChild(nullptr, CDeviceTreeItem(0, CDeviceTreeItem::kFolder, "Root"));
  // Marks the root's ID as used, so the pool does not give 0 to another item. The expanded-state
  // table is not touched by a reset.
  m_ids.ReserveID(0);
}

// ---------------------------------------------------------------- record

void CDeviceTree::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kSchema << GetNodeCount();
    for (Node* p = m_pFirst; p; p = NextPreOrder(p)) {
      ar << Depth(p);
      p->item.Serialize(ar);
    }
    ar << static_cast<int>(m_expanded.size());
    for (const auto& entry : m_expanded) ar << entry.first << entry.second;
    return;
  }
  WORD wSchema = 0;
  if (!ReadSchema16(ar, wSchema, 1, 2, "CDeviceTree")) return;
  m_ids.ReleaseAll();
  Clear();
  ClearExpandedStates();
  // Each node holds its depth and at least a 15-byte item record.
  const int nCount = ReadCount32(ar, kIDCount, "CDeviceTree", "node count", 15);
  Node* pPrev = nullptr;
  int nPrevDepth = 0;
  for (int n = 0; n < nCount; ++n) {
    // Taken before the depth is read, so an error gives the place of the depth itself.
    const LONGLONG nOffset = ar.GetOffset();
    int nDepth = 0;
    ar >> nDepth;
    // The first node starts the top level; every later one lies at most
    // one level below the node before it.
    if (pPrev ? (nDepth < 0 || nDepth > nPrevDepth + 1) : nDepth != 0)
      ThrowRecordError(ar, CArchiveException::badIndex, "CDeviceTree", "depth", nOffset);
    CDeviceTreeItem item;
    item.Serialize(ar);
    // An ID outside the pool is never marked used, so two such items would
    // share it and only the first be found: it takes a free one too.
    if (item.m_nID < 0 || item.m_nID >= kIDCount || m_ids.IsUsed(item.m_nID)) {
      item.m_nID = m_ids.AllocateID(-1);
    } else {
      m_ids.ReserveID(item.m_nID);
    }
    if (nDepth == 0) {
      // A top-level node goes before the first one (stored trees have one,
      // the root).
      pPrev = Insert(m_pFirst, item);
    } else if (nDepth == nPrevDepth) {
      pPrev = InsertAfter(pPrev, item);
    } else if (nDepth > nPrevDepth) {
      pPrev = AppendChild(pPrev, item);
    } else {
      Node* p = pPrev;
      // Climbs to the ancestor at the new node's depth: from depth 4 to depth 2 takes two steps,
      // and the new node follows that ancestor as its sibling.
      for (int up = nPrevDepth - nDepth; up > 0; --up) p = p->parent;
      pPrev = InsertAfter(p, item);
    }
    nPrevDepth = nDepth;
  }
  if (wSchema < 2) return;
  // Each entry holds at least a one-byte key length and its state.
  const int nEntries = ReadCount32(ar, INT_MAX, "CDeviceTree", "expanded-state count", 5);
  for (int n = 0; n < nEntries; ++n) {
    CString key;
    int nState = 0;
    ar >> key >> nState;
    SetExpandedState(key, nState);
  }
}
