// CNX_ComboBox: a combo box that keeps an integer value with each entry and
// selects by value (the panel editors' choice lists).
#pragma once

#include "platform/ui/ComboBox.h"

class CNX_ComboBox : public CComboBox {
  DECLARE_DYNAMIC(CNX_ComboBox)
 public:
  CNX_ComboBox();
  ~CNX_ComboBox() override;

  // Adds the text and stores the value with it; the index, or the negative
  // error of the add.
  int AddItem(const char* lpszText, int nValue);
  // Selects the first entry holding the value and returns its index; with
  // no such entry clears the selection and returns -1.
  int SelectItemData(int nValue);
  // The value of the selected entry (CB_ERR when none is selected).
  int GetSelectedItemData() const;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
};
