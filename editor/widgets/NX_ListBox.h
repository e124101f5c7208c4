// CNX_ListBox: the drop list of text choices under a logical database grid
// cell. It destroys itself on losing the focus only once its cell type has
// armed it (message 0x616 after the list is shown).
#pragma once

#include "editor/widgets/NX_DropListBase.h"

class CNX_ListBox : public CNX_DropListBase {
  DECLARE_DYNAMIC(CNX_ListBox)
 public:
  CNX_ListBox();
  ~CNX_ListBox() override;

  // Clears the flag and destroys the window when the list was armed.
  void CloseList() override;
};
