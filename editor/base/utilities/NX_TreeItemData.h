// CNX_TreeItemData: one entry tying an item of the router window's device
// tree to the window's own record of what the item shows. Neither pointer
// is owned. The entry is run-time data only: it stores nothing, copies
// nothing and equals nothing.
#pragma once

#include "platform/core/Object.h"
#include "platform/ui/UiTypes.h"

class CNX_TreeItemData : public CObject {
  DECLARE_SERIAL(CNX_TreeItemData)

 public:
  // Both pointers are left unset; the list sets them at once.
  CNX_TreeItemData();
  ~CNX_TreeItemData() override;

  // Writes and reads no byte.
  void Serialize(CArchive& ar) override;
  // Copies nothing.
  virtual CNX_TreeItemData& operator=(const CNX_TreeItemData& other);
  // Always FALSE, and != always TRUE.
  virtual BOOL operator==(const CNX_TreeItemData& other) const;
  virtual BOOL operator!=(const CNX_TreeItemData& other) const;

  void SetTreeItem(HTREEITEM hItem) { m_hTreeItem = hItem; }
  HTREEITEM GetTreeItem() const { return m_hTreeItem; }
  void SetRecord(void* pRecord) { m_pRecord = pRecord; }
  void* GetRecord() const { return m_pRecord; }

 private:
  HTREEITEM m_hTreeItem;
  void* m_pRecord;
};
