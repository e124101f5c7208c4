// CNX_UserIconTable: the user icon table of the document. It holds the name
// of the icon a key shows when the user gave it none ("IDI_NoIcon"); the
// document creates it with itself and deletes it with itself.
#pragma once

#include "platform/core/String.h"

class CNX_UserIconTable {
 public:
  static constexpr const char* kDefaultIconName = "IDI_NoIcon";

  CNX_UserIconTable();

  const CString& GetDefaultIconName() const { return m_strDefaultIcon; }

 private:
  CString m_strDefaultIcon;
};
