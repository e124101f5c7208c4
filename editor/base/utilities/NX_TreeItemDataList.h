// CNX_TreeItemDataList: the router window's entries of tree item and item
// record, in the order added. The list owns its entries. Like its entries
// it is run-time data only: it stores nothing, copies nothing and equals
// nothing.
#pragma once

#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "platform/ui/UiTypes.h"

class CNX_TreeItemData;

class CNX_TreeItemDataList : public CObject {
  DECLARE_SERIAL(CNX_TreeItemDataList)

 public:
  CNX_TreeItemDataList();
  ~CNX_TreeItemDataList() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_TreeItemDataList& operator=(const CNX_TreeItemDataList& other);
  virtual BOOL operator==(const CNX_TreeItemDataList& other) const;
  virtual BOOL operator!=(const CNX_TreeItemDataList& other) const;

  // Appends an entry; its position in the list.
  POSITION AddItem(HTREEITEM hItem, void* pRecord);
  // The record of the first entry of the item, or null.
  void* FindRecord(HTREEITEM hItem) const;
  // Deletes the first entry of the item; nothing when there is none.
  void RemoveItem(HTREEITEM hItem);
  // Deletes every entry.
  void RemoveAll();

  POSITION GetHeadPosition() const { return m_list.GetHeadPosition(); }
  // The record at the position, which moves on (null after the last). A null
  // position gives null and stays null.
  void* GetNextRecord(POSITION& pos) const;
  INT_PTR GetCount() const { return m_list.GetCount(); }

 private:
  CObList m_list;
};
