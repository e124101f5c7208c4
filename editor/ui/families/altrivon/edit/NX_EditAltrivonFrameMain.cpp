/*
 * Builds the frame's pages up front and then decides which of them show as tabs, in what order and
 * which opens first. The sheet owns the pages for its whole life, so a page taken out keeps its
 * object and can come back. AddPage puts a page at the end, so a page is inserted by removing
 * those that belong behind it and adding them again in order. SetEditSelection and SetWebServer
 * only prepare the sheet and belong before DoModal, because OnInitDialog reads the selection once.
 */
#include "editor/ui/families/altrivon/edit/NX_EditAltrivonFrameMain.h"

#include <cstring>

#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/ui/families/pindral/PindralPanelConfiguration.h"
#include "editor/ui/families/pindral/PindralUserConfigurationDlg.h"
#include "editor/ui/framepages/FramePageSupport.h"
#include "editor/ui/framepages/NX_EditRouterDetectedCards.h"
#include "editor/ui/framepages/NX_EditRouterDetectedMatrix.h"
#include "editor/ui/framepages/NX_EditRouterFirmware.h"
#include "editor/ui/framepages/NX_EditRouterFrame.h"
#include "editor/ui/framepages/NX_EditRouterMatrix.h"
#include "editor/ui/framepages/NX_EditRouterMatrixOutputLevel.h"
#include "editor/ui/framepages/NX_EditRouterMatrixPartitioning.h"

namespace {

// One factory serves every sheet. As a function-local static it exists from the first call on,
// whichever code asks first.
CNX_EditAltrivonFrameMain::FrameSizePageFactory& SizePageFactory() {
  static CNX_EditAltrivonFrameMain::FrameSizePageFactory factory;
  return factory;
}

constexpr int kAdvancedStyle = 2;

}  // namespace

// An empty factory is allowed, since the constructor tests it before calling. A change reaches
// only sheets constructed later.
void CNX_EditAltrivonFrameMain::SetFrameSizePageFactory(FrameSizePageFactory factory) {
  SizePageFactory() = std::move(factory);
}

// The partitioning and output monitoring pages are created here but not added; OnInitDialog or
// another page brings them in. The web pages are created for every frame too, so SetWebServer can
// use them without asking whether they show.
CNX_EditAltrivonFrameMain::CNX_EditAltrivonFrameMain(CNX_RouterFrame* pFrame, int nLayout, CWnd* pParent)
    : CPropertySheet(kCaption, pParent), m_pFrame(pFrame), m_nLayout(nLayout) {
  // The new-device flag (the sixth word of the device record) asks for the
  // frame-size page first.
  if (pFrame && pFrame->GetNewDeviceFlag() != 0 && SizePageFactory()) m_pSizePage = SizePageFactory()(pFrame);
  m_pFramePage = std::make_unique<CNX_EditRouterFrame>(pFrame);
  m_pMatrixPage = std::make_unique<CNX_EditRouterMatrix>(pFrame, TRUE);
  m_pPartitioningPage = std::make_unique<CNX_EditRouterMatrixPartitioning>(pFrame);
  m_pFirmwarePage = std::make_unique<CNX_EditRouterFirmware>(pFrame);
  m_pOutputLevelPage = std::make_unique<CNX_EditRouterMatrixOutputLevel>(pFrame);
  m_pDetectedMatrixPage = std::make_unique<CNX_EditRouterDetectedMatrix>(pFrame);
  m_pDetectedMatrixPage->SetDeviceList(framepages::GetDeviceList());
  m_pDetectedCardsPage = std::make_unique<CNX_EditRouterDetectedCards>(pFrame);
  m_pWebPanels = std::make_unique<CPindralPanelConfiguration>();
  m_pWebUsers = std::make_unique<CPindralUserConfigurationDlg>();

  if (m_pSizePage) AddPage(m_pSizePage.get());
  AddPage(m_pFramePage.get());
  AddPage(m_pMatrixPage.get());
  AddPage(m_pDetectedMatrixPage.get());
  AddPage(m_pDetectedCardsPage.get());
  AddPage(m_pFirmwarePage.get());

  const char* type = pFrame ? pFrame->GetTypeName() : nullptr;
  if (type && std::strcmp(type, "Morvessa") == 0) {
    m_bMorvessa = TRUE;
    if (pFrame->GetControlStyle() == kAdvancedStyle) {
      // In this sheet the web pages give their own help.
      m_pWebPanels->SetHelpOnPage(TRUE);
      m_pWebUsers->SetHelpOnPage(TRUE);
      AddPage(m_pWebPanels.get());
      AddPage(m_pWebUsers.get());
    }
  }
}

// Members are destroyed only after this body, so a window still open closes while its page objects
// exist.
CNX_EditAltrivonFrameMain::~CNX_EditAltrivonFrameMain() {
  // The pages go before the sheet forgets them.
  if (GetSafeHwnd()) DestroyWindow();
}

void CNX_EditAltrivonFrameMain::SetEditSelection(int nMatrix, int nItem, int nOutputLevel) {
  m_nSelectedMatrix = nMatrix;
  m_nSelectedItem = nItem;
  m_nOutputLevel = nOutputLevel;
}

void CNX_EditAltrivonFrameMain::SetWebServer(CNX_WebUserServer* pServer) {
  m_pServer = pServer;
  m_pWebPanels->SetServer(pServer);
  m_pWebUsers->SetServer(pServer);
}

bool CNX_EditAltrivonFrameMain::InSheet(CPropertyPage* pPage) const { return GetPageIndex(pPage) >= 0; }

void CNX_EditAltrivonFrameMain::RemoveIfShown(CPropertyPage* pPage) {
  if (InSheet(pPage)) RemovePage(pPage);
}

// Both flags are read before anything is removed, since afterwards neither page would be found. A
// sheet without web pages stays as it was.
void CNX_EditAltrivonFrameMain::MoveWebPagesLast() {
  const bool panels = InSheet(m_pWebPanels.get());
  const bool users = InSheet(m_pWebUsers.get());
  RemoveIfShown(m_pWebPanels.get());
  RemoveIfShown(m_pWebUsers.get());
  if (panels) AddPage(m_pWebPanels.get());
  if (users) AddPage(m_pWebUsers.get());
}

// From Matrices, Output, Detected Matrices, Detected Cards, Firmware, showing it leaves Matrices
// in front and appends Partitioning, Output and the other three again. Asking for a page already
// shown changes nothing but the web pages' place, so repeated calls add no duplicate.
void CNX_EditAltrivonFrameMain::ShowPartitioningPage(BOOL bShow) {
  if (bShow && !InSheet(m_pPartitioningPage.get())) {
    const bool output = InSheet(m_pOutputLevelPage.get());
    RemoveIfShown(m_pFirmwarePage.get());
    RemoveIfShown(m_pDetectedCardsPage.get());
    RemoveIfShown(m_pDetectedMatrixPage.get());
    if (output) RemovePage(m_pOutputLevelPage.get());
    AddPage(m_pPartitioningPage.get());
    if (output) AddPage(m_pOutputLevelPage.get());
    AddPage(m_pDetectedMatrixPage.get());
    AddPage(m_pDetectedCardsPage.get());
    AddPage(m_pFirmwarePage.get());
  } else if (!bShow) {
    RemoveIfShown(m_pPartitioningPage.get());
  }
  MoveWebPagesLast();
}

void CNX_EditAltrivonFrameMain::ShowOutputMonitoringPage(BOOL bShow) {
  if (bShow && !InSheet(m_pOutputLevelPage.get())) {
    RemoveIfShown(m_pFirmwarePage.get());
    RemoveIfShown(m_pDetectedCardsPage.get());
    RemoveIfShown(m_pDetectedMatrixPage.get());
    AddPage(m_pOutputLevelPage.get());
    AddPage(m_pDetectedMatrixPage.get());
    AddPage(m_pDetectedCardsPage.get());
    AddPage(m_pFirmwarePage.get());
    // The firmware page left and came back behind the web pages.
    MoveWebPagesLast();
  } else if (!bShow) {
    RemoveIfShown(m_pOutputLevelPage.get());
  }
}

// This only activates the page; it has to be in the sheet already, through
// ShowPartitioningPage(TRUE).
void CNX_EditAltrivonFrameMain::ActivatePartitioningPage() { SetActivePage(m_pPartitioningPage.get()); }

void CNX_EditAltrivonFrameMain::EnableOK(BOOL bEnable) {
  if (CWnd* pOk = GetDlgItem(IDOK)) pOk->EnableWindow(bEnable);
}

// Later choices override earlier ones: matrix page, frame-size page, partitioning for an item,
// output monitoring for a nonzero flag. With item 2 and flag 1 the sheet therefore opens on output
// monitoring. The start index is taken last, because each page added or removed in front shifts
// it.
BOOL CNX_EditAltrivonFrameMain::OnInitDialog() {
  const BOOL bResult = CPropertySheet::OnInitDialog();
  CPropertyPage* pFirst = m_pMatrixPage.get();
  if (m_pSizePage) {
    pFirst = m_pSizePage.get();
    // The selection steps below may pick another start page, but they do not enable OK again.
    EnableOK(FALSE);
  }
  if (m_nSelectedItem >= 0) {
    ShowPartitioningPage(TRUE);
    pFirst = m_pPartitioningPage.get();
  }
  if (m_nOutputLevel != 0) {
    CNX_MatrixManager* pMatrices = m_pFrame ? m_pFrame->GetMatrixManager() : nullptr;
    const CNX_Matrix* pMatrix = nullptr;
    if (pMatrices) {
      pMatrices->SetSelectedIndex(m_nSelectedMatrix);
      pMatrix = pMatrices->GetMatrix(m_nSelectedMatrix);
    }
    // A missing matrix counts as unpartitioned, and this can take out the page an item selection
    // has just brought in.
    ShowPartitioningPage(pMatrix && pMatrix->IsPartitioned() ? TRUE : FALSE);
    ShowOutputMonitoringPage(TRUE);
    pFirst = m_pOutputLevelPage.get();
  }
  // The sheet shows its start page once this returns.
  m_psh.nStartPage = static_cast<UINT>(GetPageIndex(pFirst));
  if (CWnd* pApply = GetDlgItem(ID_APPLY_NOW)) pApply->ShowWindow(SW_HIDE);
  return bResult;
}
