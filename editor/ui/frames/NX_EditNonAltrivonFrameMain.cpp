/*
 * Wraps one page in a property sheet; the page is a member, so it lives as long as the sheet that
 * shows it.
 */
#include "editor/ui/frames/NX_EditNonAltrivonFrameMain.h"

#include "editor/ui/frames/NX_EditNonAltrivonFrames.h"

IMPLEMENT_DYNAMIC(CNX_EditNonAltrivonFrameMain, CPropertySheet)

CNX_EditNonAltrivonFrameMain::CNX_EditNonAltrivonFrameMain(CNX_RouterFrame* pFrame, CWnd* pParent)
    : CPropertySheet("Edit Frame", pParent, 0), m_pPage(std::make_unique<CNX_EditNonAltrivonFrames>(pFrame)) {
  AddPage(m_pPage.get());
}

// Defined here, where the page's type is complete, as unique_ptr needs to delete it.
CNX_EditNonAltrivonFrameMain::~CNX_EditNonAltrivonFrameMain() = default;
