// CNX_AddAltrivonFrameMain: the "Add Frame" wizard. It creates the new
// device for the chosen type code at once (a router frame, or an Altrivon
// combiner system), shows the pages that set it up and hands it to the
// caller after Finish: Altrivon and Morvessa frames get the frame-size,
// frame and matrix pages (the partitioning and control-card pages come and
// go as those pages ask), the smaller models the other-models page, a
// combiner system the combiner page alone.
//
// "addframe.ini" of the editor's data folder, section
// "PreviousFrameConfiguration", key "FrameSize": the size code a new
// Altrivon frame starts with (2 when missing; 0 and 1 read as 2), written
// back when the wizard closes.
//
// The wizard owns the new device until the caller takes it (ReleaseDevice,
// ReleaseCombinerSystem); whatever is not taken goes with the wizard. It
// reserves nothing in the device list: the caller's AddDevice does.
#pragma once

#include <memory>

#include "editor/ui/framepages/FramePageSheet.h"
#include "platform/ui/PropertySheet.h"

class CNX_AddAltrivonChooseSize;
class CNX_AltrivonCombinerSystem;
class CNX_DeviceList;
class CNX_DownloadableDevice;
class CNX_EditCombinerSystem;
class CNX_EditNonAltrivonFrames;
class CNX_EditRouterFirmware;
class CNX_EditRouterFrame;
class CNX_EditRouterMatrix;
class CNX_EditRouterMatrixPartitioning;
class CNX_RouterFrame;

class CNX_AddAltrivonFrameMain : public CPropertySheet, public CNX_FramePageSheet {
  DECLARE_DYNAMIC(CNX_AddAltrivonFrameMain)
 public:
  static constexpr const char* kCaption = "Add Frame";
  static constexpr const char* kSettingsFile = "addframe.ini";
  static constexpr const char* kSection = "PreviousFrameConfiguration";
  static constexpr const char* kSizeKey = "FrameSize";
  static constexpr int kFirstCombinerSystemID = 512;

  // nLayoutSet: the caller's dialog layout set (161 small screens, 202).
  CNX_AddAltrivonFrameMain(int nTypeCode, CNX_DeviceList* pDevices, CWnd* pParent, UINT nLayoutSet = 202);
  ~CNX_AddAltrivonFrameMain() override;

  CNX_DownloadableDevice* GetDevice() const { return m_pDevice.get(); }
  CNX_AltrivonCombinerSystem* GetCombinerSystem() const { return m_pSystem.get(); }
  CNX_DownloadableDevice* ReleaseDevice() { return m_pDevice.release(); }
  CNX_AltrivonCombinerSystem* ReleaseCombinerSystem() { return m_pSystem.release(); }
  int GetInitialFrameSize() const { return m_nInitialSize; }
  UINT GetLayoutSet() const { return m_nLayoutSet; }

  CNX_AddAltrivonChooseSize* GetSizePage() const { return m_pSizePage.get(); }
  CNX_EditRouterFrame* GetFramePage() const { return m_pFramePage.get(); }
  CNX_EditRouterMatrix* GetMatrixPage() const { return m_pMatrixPage.get(); }
  CNX_EditRouterMatrixPartitioning* GetPartitioningPage() const { return m_pPartitioningPage.get(); }
  CNX_EditRouterFirmware* GetFirmwarePage() const { return m_pFirmwarePage.get(); }
  CNX_EditNonAltrivonFrames* GetOtherModelsPage() const { return m_pOtherPage.get(); }
  CNX_EditCombinerSystem* GetCombinerPage() const { return m_pCombinerPage.get(); }

  // ---- the pages' sheet
  bool IsAddFrameWizard() const override { return true; }
  void ShowPartitioningPage(BOOL bShow) override;
  void ShowOutputMonitoringPage(BOOL) override {}
  void ShowFirmwarePage(BOOL bShow) override;
  void ActivatePartitioningPage() override;
  void EnableOK(BOOL) override {}

  void OnDestroy() override;

 private:
  void CreateDeviceForType();
  CNX_RouterFrame* Frame() const;
  void ShowPage(CPropertyPage* pPage, BOOL bShow);

  std::unique_ptr<CNX_EditRouterFrame> m_pFramePage;
  std::unique_ptr<CNX_EditRouterMatrixPartitioning> m_pPartitioningPage;
  std::unique_ptr<CNX_EditRouterMatrix> m_pMatrixPage;
  std::unique_ptr<CNX_EditRouterFirmware> m_pFirmwarePage;
  std::unique_ptr<CNX_AddAltrivonChooseSize> m_pSizePage;
  std::unique_ptr<CNX_EditNonAltrivonFrames> m_pOtherPage;
  std::unique_ptr<CNX_EditCombinerSystem> m_pCombinerPage;
  std::unique_ptr<CNX_DownloadableDevice> m_pDevice;
  std::unique_ptr<CNX_AltrivonCombinerSystem> m_pSystem;
  CNX_DeviceList* m_pDevices = nullptr;
  int m_nTypeCode = 0;
  int m_nInitialSize = 2;
  UINT m_nLayoutSet = 202;
  CString m_strSettingsPath;
  bool m_bSettingsWritten = false;
};
