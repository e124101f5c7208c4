// CAddPanel: "Add Panels", the sheet in which the user picks the model,
// first panel ID, number, name, brand and (for the two frame-associated
// models) the frame of the hardware panels to add. It creates nothing: the
// opener reads the results after OK and creates the panels. The hard page
// (CAddPanel1) supplies every result; the soft page (CAddPanel2, "Soft
// Panel-Disabled") never becomes active.
#pragma once

#include <map>
#include <memory>

#include "platform/core/String.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"

class CComboBoxSuper;
class CNX_DeviceList;
class CNXPanelStyleListBox;
class CSpinButtonCtrl;
class CAddPanel;

class CAddPanel1 : public CPropertyPage {
  DECLARE_DYNAMIC(CAddPanel1)
 public:
  static constexpr UINT IDD = 105;
  static constexpr int IDC_STYLE_PLACE = 1001, IDC_STYLE_LIST = 1250, IDC_PANEL_ID = 1011, IDC_COUNT = 382,
                       IDC_SPIN = 383, IDC_NAME = 1009, IDC_BRAND_GROUP = 1268, IDC_TOLVAN = 228, IDC_NORVEX = 229,
                       IDC_FRAME_GROUP = 896, IDC_FRAME = 437;
  explicit CAddPanel1(CAddPanel* pSheet);
  ~CAddPanel1() override;

  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void OnOK() override;

  CNXPanelStyleListBox* GetStyleList() const { return m_pStyles.get(); }
  CComboBoxSuper* GetIdList() const { return m_pIds.get(); }
  int GetModel() const { return m_nModel; }
  int GetFirstPanelId() const { return m_nFirstId; }
  int GetPanelCount() const { return m_nCount; }
  const CString& GetName() const { return m_strName; }
  int GetBrand() const { return m_nBrand; }
  // The style-dependent controls after a style change.
  void OnStyleChange();
  void OnNameChange();
  void OnCountKillFocus();
  void OnTolvan();
  void OnNorvex();

 private:
  void FirstActivation();
  bool ValidateName();
  int SelectedModel() const;

  CAddPanel* m_pSheet;
  std::unique_ptr<CNXPanelStyleListBox> m_pStyles;
  std::unique_ptr<CComboBoxSuper> m_pIds;
  int m_nModel = 1;
  int m_nFirstId = 0;
  int m_nCount = 0;
  CString m_strName;
  int m_nBrand = 0;
  bool m_bFirst = true;
  bool m_bSettingName = false;
};

class CAddPanel2 : public CPropertyPage {
  DECLARE_DYNAMIC(CAddPanel2)
 public:
  static constexpr UINT IDD = 137;
  static constexpr int IDC_SINGLE_BUS = 610, IDC_MULTI_BUS = 611, IDC_MATRIX = 612, IDC_FILE_NAME = 1018;
  explicit CAddPanel2(CAddPanel* pSheet);
  BOOL OnInitDialog() override;
  // Refused every time: the sheet stays on the hard page.
  BOOL OnSetActive() override { return FALSE; }
  int GetModel() const { return m_nModel; }

 private:
  CAddPanel* m_pSheet;
  int m_nModel = 31;
};

class CAddPanel : public CPropertySheet {
  DECLARE_DYNAMIC(CAddPanel)
 public:
  explicit CAddPanel(CWnd* pParent = nullptr);
  ~CAddPanel() override;
  BOOL OnInitDialog() override;

  // The frames offered for models 50 and 51, by frame ID; adding one sets
  // the frames-present flag.
  void AddFrame(long nFrameID, const CString& name);
  // Every router frame of the device list.
  void AddFramesOf(const CNX_DeviceList& devices);
  bool HasFrames() const { return m_bFramesPresent; }
  const std::map<long, CString>& GetFrames() const { return m_frames; }
  // Called by a page's OK.
  virtual void CollectResults();
  void SetPageKind(int nKind) { m_nPageKind = nKind; }

  // Results.
  int m_nModel = 1;
  int m_nFirstPanelId = 0;
  int m_nPanelCount = 0;
  CString m_strName;
  int m_nBrand = 0;
  int m_nFrameID = -1;

  CAddPanel1& GetHardPage() { return m_hard; }

 private:
  std::map<long, CString> m_frames;
  bool m_bFramesPresent = false;
  int m_nPageKind = 0;
  CAddPanel1 m_hard;
  CAddPanel2 m_soft;
};

// Installs the sheet as the router windows' add-panel flow: "Add Control
// Panels" of the router window (with its frames) and the panel list's Add.
void InstallAddPanelSheet();
