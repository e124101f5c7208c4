// CRouterFrameSelDlg: "Select Router Type", the choice of a frame model for
// the router window's "Add Router Frame". The user clicks a model in the
// picture (a hot spot per model) and presses OK, or double-clicks it; the
// dialog gives back the model's device type code. The last choice is kept
// in "addframe.ini" (section "PreviousFrameConfiguration", key "FrameType")
// and the picture's layout in "choosetype.prf", both in the editor's data
// folder; the picture's background is "frametype.bmp".
#pragma once

#include <functional>
#include <memory>

#include "editor/ui/devices/FrameTypePicture.h"
#include "platform/ui/Dialog.h"

class CRouterFrameSelDlg : public CDialog {
  DECLARE_DYNAMIC(CRouterFrameSelDlg)
 public:
  static constexpr UINT IDD = 463;
  static constexpr UINT IDC_PICTURE = 1580;
  static constexpr UINT kHelpTopic = 703;
  // The picture's notifications.
  static constexpr UINT WM_HOTSPOT_OVER = 1524;
  static constexpr UINT WM_HOTSPOT_DOWN = 1525;
  static constexpr UINT WM_HOTSPOT_DOUBLE_CLICKED = 1526;
  static constexpr UINT WM_HOTSPOT_1527 = 1527;
  static constexpr UINT WM_HOTSPOT_1528 = 1528;
  static constexpr UINT WM_HOTSPOT_SELECTED = 1529;
  static constexpr UINT WM_HOTSPOT_TEXT = 1530;
  static constexpr UINT WM_HOTSPOT_1531 = 1531;
  // No choice yet.
  static constexpr int kNoChoice = 0x1A;
  static constexpr int kDefaultType = 0x26;
  static constexpr const char* kSettingsFile = "addframe.ini";
  static constexpr const char* kLayoutFile = "choosetype.prf";
  static constexpr const char* kBackgroundFile = "frametype.bmp";
  static constexpr const char* kSection = "PreviousFrameConfiguration";
  static constexpr const char* kKey = "FrameType";

  using PictureFactory = std::function<std::unique_ptr<IFrameTypePicture>()>;
  // The hot-spot window's library installs the picture at start-up.
  static void SetPictureFactory(PictureFactory fn);

  explicit CRouterFrameSelDlg(CWnd* pParent = nullptr);
  ~CRouterFrameSelDlg() override;

  // The chosen type code, read after OK.
  int GetSelectedType() const { return m_nType; }
  IFrameTypePicture* GetPicture() const { return m_pPicture.get(); }

  // The type a click on a hot spot chooses (0x26 for names not in the table).
  static int TypeOfClickedName(LPCTSTR lpszName);
  // The hot spot preselected for a stored type; nullptr for codes not in
  // the table.
  static LPCTSTR NameOfStoredType(int nType);
  static CString GetLayoutFilePath();
  static CString GetSettingsFilePath();

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void OnDestroy() override;
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  void LoadPicture();
  void SaveLayout();
  LRESULT OnHotSpotSelected(WPARAM, LPARAM lParam);
  LRESULT OnHotSpotDoubleClicked(WPARAM, LPARAM);
  LRESULT OnCopyHotSpotText(WPARAM, LPARAM lParam);

  std::unique_ptr<IFrameTypePicture> m_pPicture;
  int m_nType = kNoChoice;
};
