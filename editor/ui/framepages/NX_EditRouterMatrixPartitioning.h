// CNX_EditRouterMatrixPartitioning: "Partitioning", the page on which the
// user divides the frame's current matrix into components: the partition
// type, the number of components, and the properties of one component at a
// time, chosen in the partition editor of the type (RGB/Stereo, contiguous
// or wild) on the left. Every choice is written into the matrix or the
// component at once; a new type or count asks first, because the matrix
// then divides its ports anew and the components' settings are lost.
#pragma once

#include <map>
#include <memory>
#include <utility>

#include "platform/ui/PropertyPage.h"

class CCustomButton;
class CNX_Component;
class CNX_Matrix;
class CNX_MatrixManager;
class CNX_MatrixPartitionContiguousGui;
class CNX_MatrixPartitionRGBGui;
class CNX_MatrixPartitionWildGui;
class CNX_RouterFrame;
class CComboBox;

class CNX_EditRouterMatrixPartitioning : public CPropertyPage {
  DECLARE_DYNCREATE(CNX_EditRouterMatrixPartitioning)
 public:
  enum {
    IDD = 413,
    IDC_TYPE = 431,
    IDC_COUNT = 432,
    IDC_NONE_TEXT = 445,
    IDC_GROUP = 443,
    IDC_SIZE = 430,
    IDC_INPUTS = 543,
    IDC_OUTPUTS = 544,
    IDC_INPUTS_SPIN = 554,
    IDC_OUTPUTS_SPIN = 555,
    IDC_INPUTS_LABEL = 545,
    IDC_OUTPUTS_LABEL = 546,
    IDC_SIZE_LABEL = 547,
    IDC_LEVEL = 411,
    IDC_FIRST_DESTINATION = 412,
    IDC_FIRST_SOURCE = 413,
    IDC_SIGNAL_TYPE = 414,
    IDC_SIGNAL_LABEL = 425,
    IDC_NAME = 429,
    IDC_COLOR = 454,
    IDC_EDIT_PORTS = 685,
    IDC_RGB_EDITOR = 455,
    IDC_CONTIGUOUS_EDITOR = 456,
    IDC_WILD_EDITOR = 456,
  };
  static const char* const kTypeNames[7];

  CNX_EditRouterMatrixPartitioning();
  explicit CNX_EditRouterMatrixPartitioning(CNX_RouterFrame* pFrame);
  ~CNX_EditRouterMatrixPartitioning() override;

  void SetFrame(CNX_RouterFrame* pFrame);
  CNX_MatrixPartitionRGBGui& GetRGBEditor() { return *m_pRGB; }
  CNX_MatrixPartitionContiguousGui& GetContiguousEditor() { return *m_pContiguous; }
  CNX_MatrixPartitionWildGui& GetWildEditor() { return *m_pWild; }
  CNX_Component* GetCurrentComponent() const { return m_pComponent; }
  CCustomButton* GetColorButton() const { return m_pColor.get(); }
  CCustomButton* GetEditPortsButton() const { return m_pEditPorts.get(); }

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL OnWizardFinish() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CComboBox* Combo(int nId) const;
  bool IsAltrivon() const;
  bool IsMorvessa() const;
  int Halves() const;
  void RecordCounts();
  void TakeMatrix();
  void GiveEditorsTheMatrix();
  void SelectInEditors(int nIndex, BOOL bRedraw);
  void MakeCurrent(int nIndex);
  void SetGroupTitle();
  void FillTypeAndCount();
  void ShowTypeControls();
  void RefreshComponentFields();
  void RedrawEditors();
  void SetCountRanges();
  bool CheckCount(bool bInputs);
  void FixWildPortMaps();
  bool PrepareToLeave();

  LRESULT OnComponentChosen(WPARAM wParam, LPARAM lParam);
  LRESULT OnToolTip(WPARAM wParam, LPARAM lParam);
  void OnNameChanged();
  void OnLevelChanged();
  void OnOffsetChanged(bool bInputs);
  void OnSignalChanged();
  void OnCountChanged();
  void OnTypeChanged();
  void OnColor();
  void OnEditPorts();

  CNX_RouterFrame* m_pFrame = nullptr;
  std::unique_ptr<CNX_MatrixPartitionRGBGui> m_pRGB;
  std::unique_ptr<CNX_MatrixPartitionContiguousGui> m_pContiguous;
  std::unique_ptr<CNX_MatrixPartitionWildGui> m_pWild;
  int m_nCurrentIndex = 0;
  CNX_MatrixManager* m_pMatrices = nullptr;
  CNX_Matrix* m_pMatrix = nullptr;
  CNX_Component* m_pComponent = nullptr;
  std::unique_ptr<CCustomButton> m_pColor;
  std::unique_ptr<CCustomButton> m_pEditPorts;
  int m_bFirstActivation = 1;
  int m_nMaxComponents = 5;
  int m_nLevelAdjust = 1;
  int m_bSpinsReady = 0;
  int m_bMayLeave = 1;
  bool m_bRestoringName = false;
  // Input and output counts of every component when the page was made,
  // by matrix and component index.
  std::map<std::pair<int, int>, std::pair<int, int>> m_recorded;
  int m_bTypeChanged = 0;
};
