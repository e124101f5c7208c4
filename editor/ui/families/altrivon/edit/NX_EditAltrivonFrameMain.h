// CNX_EditAltrivonFrameMain: "Edit Frame", the property sheet on which a
// copy of an Altrivon frame (0x26) or of a Morvessa frame (0x41) is edited.
// It hosts the frame pages (configured matrices, partitioning, output
// monitoring, the router frame, detected matrices and cards, firmware),
// the frame-size page while the frame is new, and for Morvessa frames in
// the advanced control style the web panel and web user pages, last. The
// partitioning and output monitoring pages come and go as the other pages
// ask through CNX_FramePageSheet.
#pragma once

#include <functional>
#include <memory>

#include "editor/ui/framepages/FramePageSheet.h"
#include "platform/ui/PropertySheet.h"

class CNX_EditRouterDetectedCards;
class CNX_EditRouterDetectedMatrix;
class CNX_EditRouterFirmware;
class CNX_EditRouterFrame;
class CNX_EditRouterMatrix;
class CNX_EditRouterMatrixOutputLevel;
class CNX_EditRouterMatrixPartitioning;
class CNX_RouterFrame;
class CNX_WebUserServer;
class CPindralPanelConfiguration;
class CPindralUserConfigurationDlg;

class CNX_EditAltrivonFrameMain : public CPropertySheet, public CNX_FramePageSheet {
 public:
  static constexpr const char* kCaption = "Edit Frame";
  // The page layouts of the small screens (screen-size class 0) and of
  // every larger one.
  static constexpr int kSmallLayout = 161;
  static constexpr int kLargeLayout = 202;

  // The frame-size page belongs to the add-frame wizard's library, which
  // sits beside this one: the program installs how it is made. Without a
  // factory a new frame opens like one already edited.
  using FrameSizePageFactory = std::function<std::unique_ptr<CPropertyPage>(CNX_RouterFrame* pFrame)>;
  static void SetFrameSizePageFactory(FrameSizePageFactory factory);

  CNX_EditAltrivonFrameMain(CNX_RouterFrame* pFrame, int nLayout = kLargeLayout, CWnd* pParent = nullptr);
  ~CNX_EditAltrivonFrameMain() override;

  // The page to open with, as the frame pictures stored it: the matrix
  // (-1 none), the item (-1 none) and the output-level flag (0 none).
  void SetEditSelection(int nMatrix, int nItem, int nOutputLevel);
  // The web-user server the two web pages edit (not owned).
  void SetWebServer(CNX_WebUserServer* pServer);

  // ---- CNX_FramePageSheet
  bool IsAddFrameWizard() const override { return false; }
  // Puts the partitioning page right after the matrix page, or takes it
  // out; the web pages stay last either way.
  void ShowPartitioningPage(BOOL bShow) override;
  // Puts the output monitoring page before the detected pages, or takes it
  // out.
  void ShowOutputMonitoringPage(BOOL bShow) override;
  // The firmware page never leaves this sheet.
  void ShowFirmwarePage(BOOL) override {}
  void ActivatePartitioningPage() override;
  void EnableOK(BOOL bEnable) override;

  BOOL OnInitDialog() override;

  CNX_RouterFrame* GetFrame() const { return m_pFrame; }
  int GetLayout() const { return m_nLayout; }
  BOOL IsMorvessa() const { return m_bMorvessa; }
  CPropertyPage* GetFrameSizePage() const { return m_pSizePage.get(); }
  CNX_EditRouterFrame* GetFramePage() const { return m_pFramePage.get(); }
  CNX_EditRouterMatrix* GetMatrixPage() const { return m_pMatrixPage.get(); }
  CNX_EditRouterMatrixPartitioning* GetPartitioningPage() const { return m_pPartitioningPage.get(); }
  CNX_EditRouterFirmware* GetFirmwarePage() const { return m_pFirmwarePage.get(); }
  CNX_EditRouterMatrixOutputLevel* GetOutputLevelPage() const { return m_pOutputLevelPage.get(); }
  CNX_EditRouterDetectedMatrix* GetDetectedMatrixPage() const { return m_pDetectedMatrixPage.get(); }
  CNX_EditRouterDetectedCards* GetDetectedCardsPage() const { return m_pDetectedCardsPage.get(); }
  CPindralPanelConfiguration* GetWebPanelPage() const { return m_pWebPanels.get(); }
  CPindralUserConfigurationDlg* GetWebUserPage() const { return m_pWebUsers.get(); }

 private:
  bool InSheet(CPropertyPage* pPage) const;
  void RemoveIfShown(CPropertyPage* pPage);
  // Takes the web pages out and puts them back at the end.
  void MoveWebPagesLast();

  std::unique_ptr<CPropertyPage> m_pSizePage;
  std::unique_ptr<CNX_EditRouterFrame> m_pFramePage;
  std::unique_ptr<CNX_EditRouterMatrix> m_pMatrixPage;
  std::unique_ptr<CNX_EditRouterMatrixPartitioning> m_pPartitioningPage;
  std::unique_ptr<CNX_EditRouterFirmware> m_pFirmwarePage;
  std::unique_ptr<CNX_EditRouterMatrixOutputLevel> m_pOutputLevelPage;
  std::unique_ptr<CNX_EditRouterDetectedMatrix> m_pDetectedMatrixPage;
  std::unique_ptr<CNX_EditRouterDetectedCards> m_pDetectedCardsPage;
  CNX_RouterFrame* m_pFrame = nullptr;
  int m_nSelectedMatrix = -1;
  int m_nSelectedItem = -1;
  int m_nOutputLevel = 0;
  std::unique_ptr<CPindralPanelConfiguration> m_pWebPanels;
  std::unique_ptr<CPindralUserConfigurationDlg> m_pWebUsers;
  BOOL m_bMorvessa = FALSE;
  CNX_WebUserServer* m_pServer = nullptr;
  int m_nLayout = kLargeLayout;
};
