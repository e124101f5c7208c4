// CNX_EditRouterMatrix: "Configured Matrices", the page of the Altrivon and
// Morvessa frame sheets with a picture of the frame on the left, in which
// every configured matrix is a clickable area ("Matrix%d"; a Morvessa
// picture also has "Frame Settings"), and on the right the properties of
// the clicked matrix (type, size, level, first destination and source,
// signal type, name, colour, data router type, partitioning) or of the
// frame itself, with the frame's ID and name.
//
// The page edits the frame's configured matrices directly: every change is
// written into the matrix, its first component or the frame at once. The
// current matrix is the matrix manager's selection, shared with the
// partitioning and output monitoring pages. The page tells its sheet which
// of those pages to show (and, in the add-frame wizard, which buttons).
#pragma once

#include <memory>

#include "platform/ui/PropertyPage.h"

class CCustomButton;
class CColorStaticST;
class CComboBox;
class CComboBoxSuper;
class CNX_AltrivonFrameGUI;
class CNX_FramePageSheet;
class CNX_HotSpotManager;
class CNX_Matrix;
class CNX_MatrixManager;
class CNX_MorvessaFrameGUI;
class CNX_RouterFrame;

class CNX_EditRouterMatrix : public CPropertyPage {
  DECLARE_DYNCREATE(CNX_EditRouterMatrix)
 public:
  enum {
    IDD = 412,
    IDC_GROUP = 444,
    IDC_TYPE = 416,
    IDC_TYPE_LABEL = 835,
    IDC_SIZE = 417,
    IDC_SIZE_LABEL = 834,
    IDC_DATA_ROUTER = 419,
    IDC_DATA_ROUTER_LABEL = 429,
    IDC_PARTITIONED = 418,
    IDC_LEVEL = 411,
    IDC_LEVEL_LABEL = 422,
    IDC_FIRST_DESTINATION = 412,
    IDC_FIRST_DESTINATION_LABEL = 423,
    IDC_FIRST_SOURCE = 413,
    IDC_FIRST_SOURCE_LABEL = 424,
    IDC_SIGNAL_TYPE = 414,
    IDC_SIGNAL_LABEL = 425,
    IDC_EDIT_PORTS = 685,
    IDC_NAME = 605,
    IDC_NAME_LABEL = 428,
    IDC_COLOR = 339,
    IDC_EDIT_COMPONENTS = 426,
    IDC_COMPONENTS_TEXT = 427,
    IDC_FRAME_ID = 415,
    IDC_FRAME_ID_LABEL = 832,
    IDC_ID_WARNING = 1334,
    IDC_FRAME_NAME = 659,
    IDC_FRAME_NAME_LABEL = 833,
    IDC_COMBINER_ID = 607,
    IDC_COMBINER_LABEL = 606,
    IDC_FRAME_SIZE_TEXT = 467,
    IDC_PICTURE = 478,
  };
  static constexpr COLORREF kBlue = 0xFF0000;

  CNX_EditRouterMatrix();
  CNX_EditRouterMatrix(CNX_RouterFrame* pFrame, BOOL bFirstPortEditing);
  ~CNX_EditRouterMatrix() override;

  void SetFrame(CNX_RouterFrame* pFrame);
  CNX_Matrix* GetCurrentMatrix() const { return m_pMatrix; }
  // The frame picture of the frame's family.
  CNX_HotSpotManager* GetPicture() const;
  CComboBoxSuper* GetFrameIdBox() const { return m_pFrameIds.get(); }
  CCustomButton* GetColorButton() const { return m_pColor.get(); }
  CCustomButton* GetEditPortsButton() const { return m_pEditPorts.get(); }

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnWizardFinish() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CComboBox* Combo(int nId) const;
  void Show(int nId, bool bShow);
  void Enable(int nId, bool bEnable);
  bool IsAltrivon() const;
  bool IsLockedByTieLines() const;
  CNX_FramePageSheet* Sheet() const;
  CRect ControlRect(int nId) const;
  void PlacePicture();
  void FillChoiceLists();
  void FillFrameIds();
  bool IsIdShared(int nId) const;
  void ShowMatrixView();
  void ShowFrameSettingsView();
  void ShowViewEnd();
  void SetWizardPages();
  void SetGroupTitle();
  void UpdatePartitionEnable();

  LRESULT OnHotSpotClicked(WPARAM wParam, LPARAM lParam);
  LRESULT OnToolTip(WPARAM wParam, LPARAM lParam);
  void OnFrameIdChanged();
  void OnLevelChanged();
  void OnOffsetChanged(bool bInputs);
  void OnSignalChanged();
  void OnDataRouterChanged();
  void OnMatrixNameChanged();
  void OnFrameNameChanged();
  void OnPartitionedClicked();
  void OnColor();
  void OnEditComponents();
  void OnEditPorts();

  CNX_RouterFrame* m_pFrame = nullptr;
  std::unique_ptr<CNX_AltrivonFrameGUI> m_pAltrivonPicture;
  std::unique_ptr<CNX_MorvessaFrameGUI> m_pMorvessaPicture;
  CNX_MatrixManager* m_pMatrices = nullptr;
  CNX_Matrix* m_pMatrix = nullptr;
  int m_nLevelAdjust = 1;
  std::unique_ptr<CCustomButton> m_pColor;
  std::unique_ptr<CCustomButton> m_pEditPorts;
  BOOL m_bFirstPortEditing = FALSE;
  std::unique_ptr<CComboBoxSuper> m_pFrameIds;
  std::unique_ptr<CColorStaticST> m_pWarning;
  bool m_bFrameSettings = false;
  bool m_bRestoring = false;
};
