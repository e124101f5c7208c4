// CNX_IconDropListType: the drop-list cell type of the logical grids' icon
// cells: the cell shows the picture of its icon number (the "no icon"
// picture for a number the database's icon list does not hold), and its
// list offers that picture first and then every icon of the list.
#pragma once

#include "editor/ui/logicaldb/NX_DropListTypeBase.h"
#include "editor/widgets/NX_IconListBox.h"

class CImageList;

class CNX_IconDropListType : public CNX_DropListTypeBase {
 public:
  CNX_IconDropListType();
  ~CNX_IconDropListType() override;

  // The database's icons (not owned).
  void SetImageList(CImageList* pImageList) { m_pImageList = pImageList; }
  CImageList* GetImageList() const { return m_pImageList; }

  void StartDropList() override;
  CNX_DropListBase* GetListWindow() override { return &m_list; }

 protected:
  void DrawContent(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current) override;

 private:
  void ReleaseIcons();

  CNX_IconListBox m_list;
  CImageList* m_pImageList = nullptr;
  int m_nIconWidth;
  int m_nIconHeight;
};
