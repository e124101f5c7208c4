// The entries of a dialog's combo box, in list order.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/ComboBox.h"
#include "platform/ui/Wnd.h"

inline std::vector<std::string> Entries(CWnd& dlg, int id) {
  auto* box = static_cast<CComboBox*>(dlg.GetDlgItem(id));
  std::vector<std::string> out;
  for (int i = 0; i < box->GetCount(); ++i) {
    CString text;
    box->GetLBText(i, text);
    out.emplace_back(text.GetString());
  }
  return out;
}
