#include "editor/base/utilities/NX_TreeItemData.h"

IMPLEMENT_SERIAL(CNX_TreeItemData, CObject, 1)

// The list's AddItem sets both pointers right after construction.
CNX_TreeItemData::CNX_TreeItemData() : m_hTreeItem(nullptr), m_pRecord(nullptr) {}

CNX_TreeItemData::~CNX_TreeItemData() = default;

void CNX_TreeItemData::Serialize(CArchive&) {}

CNX_TreeItemData& CNX_TreeItemData::operator=(const CNX_TreeItemData&) { return *this; }

BOOL CNX_TreeItemData::operator==(const CNX_TreeItemData&) const { return FALSE; }

BOOL CNX_TreeItemData::operator!=(const CNX_TreeItemData&) const { return TRUE; }
