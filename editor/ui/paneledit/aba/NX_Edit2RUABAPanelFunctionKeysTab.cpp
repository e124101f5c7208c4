/*
 * Adapts the shared auxiliary-key page to the two-unit panel: the base gets its template and first
 * key id, and one picture serves whichever model is asked for.
 */
#include "editor/ui/paneledit/aba/NX_Edit2RUABAPanelFunctionKeysTab.h"

#include "editor/ui/paneledit/aba/NX_Edit2RUABAPanel.h"
#include "editor/ui/paneledit/aba/TwoUnitABATemplates.h"

IMPLEMENT_DYNAMIC(CNX_Edit2RUABAPanelFunctionKeysTab, CNX_EditABAPanelFunctionKeysTab)

CNX_Edit2RUABAPanelFunctionKeysTab::CNX_Edit2RUABAPanelFunctionKeysTab(CNX_Edit2RUABAPanel* pSheet)
    : CNX_EditABAPanelFunctionKeysTab(pSheet, aba2rutemplates::FunctionKeysTemplate(pSheet->IsSmallSet()),
                                      kFirstKeyId) {}

CString CNX_Edit2RUABAPanelFunctionKeysTab::PictureOf(int) const { return kPicture; }

CRect CNX_Edit2RUABAPanelFunctionKeysTab::PictureRect(const CSize& size) const {
  return CRect(30, 20, 30 + size.cx, 20 + size.cy);
}
