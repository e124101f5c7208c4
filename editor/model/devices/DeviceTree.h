// CDeviceTree: the folder tree of a device list: an ordered n-ary tree of
// CDeviceTreeItem (one root folder, further folders, device links), the ID
// pool its items take their IDs from, and the expanded state of items the
// main window keeps by item hash name.
//
// Nodes are reached through Node pointers, which stay valid until their
// node is erased. The top level is a sibling chain like any other (a
// stored tree has one top-level node, the root).
//
// Stored record, schema 2 (reads 1-2): w16 2 | i32 node count | per node in
// pre-order: i32 depth (0 at the top level), the item's record | i32
// number of expanded-state entries | per entry: key (counted string), i32
// state. Schema 1 ends after the nodes. Loading frees every ID, empties the
// tree and the table, then places each node by its depth relative to the
// node before it; an item whose ID is already used gets the lowest free
// one. A first node not at depth 0, a depth more than one below the node
// before, or more nodes than the ID pool holds refuse the record; another
// schema word reads nothing more and leaves the tree as it was.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "editor/model/devices/DeviceTreeItem.h"
#include "editor/model/logicaldb/NX_IDManager.h"

class CDeviceTree {
 public:
  static constexpr WORD kSchema = 2;
  static constexpr int kIDCount = 1000;

  struct Node {
    CDeviceTreeItem item;
    Node* parent = nullptr;
    Node* firstChild = nullptr;
    Node* lastChild = nullptr;
    Node* prev = nullptr;
    Node* next = nullptr;
  };

  CDeviceTree();
  CDeviceTree(const CDeviceTree& other);
  ~CDeviceTree();
  CDeviceTree& operator=(const CDeviceTree& other);
  // A deep copy of the other's items and shape, its ID pool and its
  // expanded-state table.
  void Assign(const CDeviceTree& other);

  void Serialize(CArchive& ar);

  // ---- the tree
  // The first top-level node (the root); nullptr when the tree is empty.
  Node* GetRoot() const { return m_pFirst; }
  // A new node before pos among pos's siblings; nullptr for pos appends at
  // the top level's end.
  Node* Insert(Node* pos, const CDeviceTreeItem& item);
  // A new node after pos, as its next sibling.
  Node* InsertAfter(Node* pos, const CDeviceTreeItem& item);
  // A new last child of the parent; nullptr parent: the top level.
  Node* AppendChild(Node* parent, const CDeviceTreeItem& item);
  // Removes the node with its subtree (their IDs stay marked).
  void Erase(Node* pNode);
  // Removes every node (the IDs stay marked).
  void Clear();
  static Node* Parent(const Node* pNode) { return pNode ? pNode->parent : nullptr; }
  // The number of ancestors.
  static int Depth(const Node* pNode);
  // The node after pNode in pre-order; nullptr at the end.
  static Node* NextPreOrder(const Node* pNode);
  // The next node in pre-order at pNode's depth (possibly under another
  // parent); nullptr when there is none.
  static Node* NextAtSameDepth(const Node* pNode);
  int GetNodeCount() const;
  // The first node in pre-order whose item has the ID; nullptr when none.
  Node* FindItem(int nID) const;

  // ---- subtree operations of the folder commands
  // Frees the ID of every item of the node's subtree and erases it.
  void RemoveSubtree(Node* pNode);
  // The same, giving the labels of the removed device links in pre-order.
  void RemoveSubtreeCollectDevices(Node* pNode, std::vector<CString>& labels);
  // The labels of the device links of the node's subtree, in pre-order.
  void CollectDevices(const Node* pNode, std::vector<CString>& labels) const;

  // ---- item IDs and expanded state
  CNX_IDManager& GetIDManager() { return m_ids; }
  const CNX_IDManager& GetIDManager() const { return m_ids; }
  // The state of the key; nDefault when the table has none.
  int GetExpandedState(const CString& key, int nDefault = 0) const;
  void SetExpandedState(const CString& key, int nState);
  const std::vector<std::pair<CString, int>>& GetExpandedStates() const { return m_expanded; }
  // Forgets a key (the others keep their order).
  void RemoveExpandedState(const CString& key);
  void ClearExpandedStates();

  // Empties the tree, frees every ID and puts the root folder ("Root", ID
  // 0, kind 1) back.
  void Reset();

 private:
  void Link(Node* pNode, Node* parent, Node* before);
  void Unlink(Node* pNode);
  static void DeleteNode(Node* pNode);
  // Calls fn for each node of pNode's subtree in pre-order.
  template <class Fn>
  static void ForSubtree(const Node* pNode, Fn fn);

  Node* m_pFirst = nullptr;
  Node* m_pLast = nullptr;
  CNX_IDManager m_ids;
  // In the order the keys came; the index finds a key's entry.
  std::vector<std::pair<CString, int>> m_expanded;
  std::unordered_map<std::string, std::size_t> m_expandedIndex;
};
