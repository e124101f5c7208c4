// CNX_DropListType: the drop-list cell type of the logical grids' level
// cells: a list of texts (the physical indexes of a level, or the numbers
// of a component) opened under the cell; the chosen text goes into the
// cell.
#pragma once

#include "editor/ui/logicaldb/NX_DropListTypeBase.h"
#include "editor/widgets/NX_ListBox.h"

class CNX_DropListType : public CNX_DropListTypeBase {
 public:
  CNX_DropListType();
  ~CNX_DropListType() override;

  void StartDropList() override;
  CNX_DropListBase* GetListWindow() override { return &m_list; }

 private:
  CNX_ListBox m_list;
};
