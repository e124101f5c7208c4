/*
 * Passes the two-unit sheet to the shared name page and leaves that page's methods as they are.
 */
#include "editor/ui/paneledit/aba/NX_Edit2RUABAPanelAddrNameTab.h"

#include "editor/ui/paneledit/aba/NX_Edit2RUABAPanel.h"

IMPLEMENT_DYNAMIC(CNX_Edit2RUABAPanelAddrNameTab, CNX_EditABAPanelAddrNameTab)

CNX_Edit2RUABAPanelAddrNameTab::CNX_Edit2RUABAPanelAddrNameTab(CNX_Edit2RUABAPanel* pSheet)
    : CNX_EditABAPanelAddrNameTab(pSheet) {}
