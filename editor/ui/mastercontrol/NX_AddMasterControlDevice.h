// CNX_AddMasterControlDevice: "Add Master Control Vestra", the choice of
// what to add to the master-control part of the router system, made on a
// picture of a Vestra master-control frame and a master-control panel with
// the hot spots "VestraFrame" and "VestraPanel". A click chooses (the frame
// gives 3, any other hot spot 1), a double click or "Add" ends with the
// choice. The hot-spot layout is read from "chooseVestra.prf" of the data
// folder (copied first from the one shipped beside the program; a file that
// cannot be read gives the shipped layout); closing the window with its
// close box writes it back.
#pragma once

#include "editor/ui/hotspots/NX_HotSpotManager.h"
#include "platform/ui/Dialog.h"

class CNX_AddMasterControlDevice : public CDialog {
  DECLARE_DYNAMIC(CNX_AddMasterControlDevice)
 public:
  static constexpr UINT IDD = 321;
  enum : int {
    IDC_ADD_FRAME = 651,
    IDC_ADD_PANEL = 652,
    IDC_ADD_ABA_PANEL = 653,
    IDC_ADD = 760,
    IDC_SEPARATOR = 761,
    IDC_PICTURE = 1689,
  };
  enum Choice { kPanel = 1, kAbaPanel = 2, kVestraFrame = 3 };
  static constexpr int kHelpTopic = 83;
  static constexpr const char* kLayoutFile = "chooseVestra.prf";
  static constexpr const char* kPictureFile = "FramePanel.bmp";

  explicit CNX_AddMasterControlDevice(CWnd* pParent = nullptr);

  int GetChoice() const { return m_nChoice; }
  CNX_HotSpotManager& GetHotSpots() { return m_hotSpots; }
  // Where the layout is read and written.
  static CString GetLayoutFilePath();
  // The add flow of the router window: the choice, -1 when cancelled.
  static int Run(CWnd* pParent);

  BOOL OnInitDialog() override;

 protected:
  void OnClose() override;

 private:
  // Reads the layout of the data folder, or when that cannot be read the
  // shipped one; FALSE when neither reads whole with its hot spots.
  BOOL LoadLayout();
  void SaveLayout();
  LRESULT OnHotSpotSelected(WPARAM wParam, LPARAM lParam);
  LRESULT OnHotSpotDoubleClick(WPARAM wParam, LPARAM lParam);
  LRESULT OnToolTipText(WPARAM wParam, LPARAM lParam);
  void Choose(int nChoice);

  CNX_HotSpotManager m_hotSpots;
  int m_nChoice = kVestraFrame;
};
