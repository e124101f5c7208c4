/*
 * Sets the default icon name once, at construction.
 */
#include "editor/model/panels/NX_UserIconTable.h"

CNX_UserIconTable::CNX_UserIconTable() : m_strDefaultIcon(kDefaultIconName) {}
