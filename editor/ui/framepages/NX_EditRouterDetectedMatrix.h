// CNX_EditRouterDetectedMatrix: the read-only "Detected Matrices" page of
// the frame edit sheet: a picture of the matrices an Altrivon or Morvessa
// frame reported at its last poll; a click on one shows its type, size,
// level, first destination and source, frame ID and signal type (a
// Morvessa frame's "Frame Settings" area its control style, size and
// first level and offsets). "<< Copy to Configured Matrix" puts the whole
// detected configuration over the configured one.
#pragma once

#include <memory>

#include "editor/ui/families/morvessa/NX_MorvessaFrameGUI.h"
#include "editor/ui/framepictures/NX_AltrivonFrameGUI.h"
#include "platform/ui/PropertyPage.h"

class CButton;
class CNX_DeviceList;
class CNX_FramePageSheet;
class CNX_Matrix;
class CNX_MatrixManager;
class CNX_RouterFrame;

class CNX_EditRouterDetectedMatrix : public CPropertyPage {
  DECLARE_DYNCREATE(CNX_EditRouterDetectedMatrix)
 public:
  enum {
    IDD = 425,
    IDC_GROUP = 444,
    IDC_TYPE = 416,
    IDC_SIZE = 417,
    IDC_PARTITIONED = 850,
    IDC_LEVEL = 411,
    IDC_FIRST_DESTINATION = 412,
    IDC_FIRST_SOURCE = 413,
    IDC_SIGNAL_TYPE = 414,
    IDC_FRAME_ID = 415,
    IDC_SIGNAL_LABEL = 425,
    IDC_FRAME_ID_LABEL = 832,
    IDC_SIZE_LABEL = 834,
    IDC_TYPE_LABEL = 835,
    IDC_COPY = 508,
    IDC_EDIT_PORTS = 685,
    IDC_FRAME_SIZE = 467,
    IDC_PICTURE = 747,
  };
  static constexpr int kHelpTopic = 736;
  static constexpr const char* kCopyQuestion =
      "Warning!  This will copy the Detected Frame to the User Configured Frame.  Continue?";

  CNX_EditRouterDetectedMatrix();
  explicit CNX_EditRouterDetectedMatrix(CNX_RouterFrame* pFrame);
  ~CNX_EditRouterDetectedMatrix() override;

  // The frame IDs other frames hold are left out of the Frame ID list.
  void SetDeviceList(const CNX_DeviceList* pDevices) { m_pDevices = pDevices; }
  CNX_HotSpotManager& GetPicture();

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;

 private:
  bool IsMorvessa() const;
  CNX_FramePageSheet* Sheet() const;
  void FillDetectedLists();
  void BuildPictureHotSpots();
  void ShowMatrix(int nIndex);
  void ShowDetectedItem(int nItem);
  void SelectData(int nId, int nData);
  void OnCopyToConfigured();
  void OnEditPorts();
  LRESULT OnMatrixHotSpotChosen(WPARAM wParam, LPARAM lParam);
  LRESULT OnMatrixToolTipText(WPARAM wParam, LPARAM lParam);

  CNX_RouterFrame* m_pFrame = nullptr;
  CNX_AltrivonFrameGUI m_altrivonPicture;
  CNX_MorvessaFrameGUI m_morvessaPicture;
  CNX_MatrixManager* m_pDetected = nullptr;
  CNX_Matrix* m_pMatrix = nullptr;
  std::unique_ptr<CButton> m_pEditPorts;
  const CNX_DeviceList* m_pDevices = nullptr;
};
