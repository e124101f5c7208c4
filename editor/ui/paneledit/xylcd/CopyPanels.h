// CCopyPanels: "Copy Panels", copying key mappings from one control panel
// to others of the same group, in the opener's working copy of the device
// list: the source keys, the destination keys, the main key bank of ABA
// panels, or, for LCD panels, the whole configuration. The groups are
// "VPX-p" (XY panels of one brand, "Norvex" 0 or "Tolvan" 1), "VPX-LCD",
// "VPX-CQ" and "VPX-ABA"; only downloadable panels that take copied
// mappings are listed. The opener writes the changed panels back after OK.
#pragma once

#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/UiMessages.h"

class CControlPanel;
class CNX_DeviceList;

class CCopyPanels : public CDialog {
  DECLARE_DYNAMIC(CCopyPanels)
 public:
  static constexpr UINT IDD = 139;
  static constexpr int IDC_GROUP = 437, IDC_BRAND_GROUP = 1273, IDC_NORVEX = 228, IDC_TOLVAN = 229;
  static constexpr int IDC_COPY_FROM = 201, IDC_COPY_TO = 203;
  static constexpr int IDC_SOURCES = 214, IDC_DESTINATIONS = 215, IDC_CATEGORIES = 216, IDC_COMPLETE = 217;
  static constexpr int IDC_HELP_BUTTON = 3;
  static constexpr UINT kHelpContext = 711;
  static constexpr UINT kShowHintMessage = WM_APP + 139;
  enum Group { kXY = 0, kLCD = 1, kCQ = 2, kABA = 3, kNoGroup = 4 };
  static constexpr const char* kHint =
      "   This dialog will allow you to copy the Source and\\or Destination button mapping from one to any or all of "
      "your other panels. No other control panel attributes are copied.";
  static constexpr const char* kCompleteQuestion =
      "This will overwrite the style, size, and all the buttons of the \"Copy To\" panel.  Continue?";

  CCopyPanels(CNX_DeviceList* pDevices, CWnd* pParent = nullptr);

  void SetCopyFromPanel(int nAddress) { m_nCopyFrom = nAddress; }
  void SetGroupAndBrand(int nGroup, int nBrand) {
    m_nGroup = nGroup;
    m_nBrand = nBrand;
  }
  int GetGroup() const { return m_nGroup; }
  int GetBrand() const { return m_nBrand; }

  BOOL OnInitDialog() override;
  // The copy commands, as the buttons run them.
  void CopySources();
  void CopyDestinations();
  void CopyCategories();
  void CopyComplete();

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  void FillPanelLists();
  void OnCopyToSelChange();
  void OnGroupChange();
  void OnBrand(int nId);
  void SelectFirstSource();
  void ShowHint();
  // The "Copy From" panel and the selected "Copy To" panels in list order.
  CControlPanel* SourcePanel() const;
  std::vector<CControlPanel*> TargetPanels() const;
  bool Qualifies(const CControlPanel& panel) const;
  void CopyWith(CControlPanel& (CControlPanel::*fnCopy)(const CControlPanel&));
  void EnableCopyButtons(bool bSources, bool bDestinations, bool bCategories, bool bComplete);

  CNX_DeviceList* m_pDevices;
  int m_nCopyFrom = -1;
  int m_nGroup = 0;
  int m_nBrand = 0;
};

// Registers the dialog as the router window's and the panel list's Copy.
void InstallCopyPanelsDialog();
