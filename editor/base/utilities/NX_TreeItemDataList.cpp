#include "editor/base/utilities/NX_TreeItemDataList.h"

#include "editor/base/utilities/NX_TreeItemData.h"

IMPLEMENT_SERIAL(CNX_TreeItemDataList, CObject, 1)

CNX_TreeItemDataList::CNX_TreeItemDataList() = default;

CNX_TreeItemDataList::~CNX_TreeItemDataList() { RemoveAll(); }

void CNX_TreeItemDataList::Serialize(CArchive&) {}

CNX_TreeItemDataList& CNX_TreeItemDataList::operator=(const CNX_TreeItemDataList&) { return *this; }

BOOL CNX_TreeItemDataList::operator==(const CNX_TreeItemDataList&) const { return FALSE; }

BOOL CNX_TreeItemDataList::operator!=(const CNX_TreeItemDataList&) const { return TRUE; }

POSITION CNX_TreeItemDataList::AddItem(HTREEITEM hItem, void* pRecord) {
  auto* entry = new CNX_TreeItemData;
  entry->SetTreeItem(hItem);
  entry->SetRecord(pRecord);
  return m_list.AddTail(entry);
}

void* CNX_TreeItemDataList::FindRecord(HTREEITEM hItem) const {
  for (POSITION pos = m_list.GetHeadPosition(); pos;) {
    const auto* entry = static_cast<const CNX_TreeItemData*>(m_list.GetNext(pos));
    if (entry->GetTreeItem() == hItem) return entry->GetRecord();
  }
  return nullptr;
}

void CNX_TreeItemDataList::RemoveItem(HTREEITEM hItem) {
  for (POSITION pos = m_list.GetHeadPosition(); pos;) {
    const POSITION at = pos;
    auto* entry = static_cast<CNX_TreeItemData*>(m_list.GetNext(pos));
    if (entry->GetTreeItem() == hItem) {
      m_list.RemoveAt(at);
      delete entry;
      return;
    }
  }
}

void CNX_TreeItemDataList::RemoveAll() {
  for (POSITION pos = m_list.GetHeadPosition(); pos;) delete m_list.GetNext(pos);
  m_list.RemoveAll();
}

void* CNX_TreeItemDataList::GetNextRecord(POSITION& pos) const {
  if (!pos) return nullptr;
  return static_cast<const CNX_TreeItemData*>(m_list.GetNext(pos))->GetRecord();
}
