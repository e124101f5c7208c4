// CNX_EditNonAltrivonFrames: "Edit Frame", the page on which the user
// describes a frame of the smaller models (Marl16, Sundral, Corda, Tornel,
// Kelvasta, Omenral, Vestra, Generic, Lumo, Morvessa Lite): the matrix it
// carries (type, size or, for Generic, typed counts; Lumo up to 12
// matrices), its level and first source and destination, and for Tornel
// (and a Corda SDI 32 x 32) the division into 2, 4 or 8 components.
//
// The page edits a working copy of one matrix; Finish (and, on Lumo, the
// choice of another matrix) hands it to the frame's matrix manager. The
// frame is not owned: the edit's copy or the add-frame wizard's new frame.
// One page in the sheet: Finish reads "OK"; more pages: Back and Finish.
#pragma once

#include <memory>

#include "platform/ui/PropertyPage.h"

class CNX_Matrix;
class CNX_MatrixManager;
class CNX_RouterFrame;
class CComboBox;

class CNX_EditNonAltrivonFrames : public CPropertyPage {
  DECLARE_DYNCREATE(CNX_EditNonAltrivonFrames)
 public:
  enum {
    IDD = 422,
    IDC_DESCRIPTION = 473,
    IDC_DIP_SWITCHES = 474,
    IDC_MATRIX_COUNT = 439,
    IDC_SELECT_MATRIX = 440,
    IDC_MATRIX_TYPE = 483,
    IDC_MATRIX_SIZE = 484,
    IDC_SOURCES = 798,
    IDC_DESTINATIONS = 799,
    IDC_SOURCES_LABEL = 800,
    IDC_DESTINATIONS_LABEL = 801,
    IDC_MATRIX_SIZE_LABEL = 485,
    IDC_PARTITIONED = 564,
    IDC_LEVEL = 411,
    IDC_FIRST_SOURCE = 471,
    IDC_FIRST_DESTINATION = 472,
    IDC_COMPONENTS_BOX = 556,
    IDC_COMPONENT_COUNT = 437,
    IDC_SELECT_COMPONENT = 558,
    IDC_COMPONENT_SIZE = 563,
    IDC_COMPONENT_LEVEL = 559,
    IDC_SOURCE_OFFSET = 565,
    IDC_DESTINATION_OFFSET = 567,
  };
  static constexpr int kHelpTopic = 708;
  static constexpr int kDipSwitchTopic = 788;

  CNX_EditNonAltrivonFrames();
  explicit CNX_EditNonAltrivonFrames(CNX_RouterFrame* pFrame);
  ~CNX_EditNonAltrivonFrames() override;

  // Before the page's window exists (the add-frame wizard).
  void SetFrame(CNX_RouterFrame* pFrame) { m_pFrame = pFrame; }
  // The matrix being edited (not yet in the frame).
  CNX_Matrix* GetWorkingMatrix() const { return m_pWorking.get(); }
  // The model name of a device type code ("" for a code the page does not serve).
  static const char* GetModelName(int nDeviceType);
  // A model of the page's table.
  struct Model;

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnWizardFinish() override;
  void OnCancel() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CComboBox* Combo(int nId) const;
  bool IsLumo() const;
  bool IsGeneric() const;
  int Position(int nIndex) const;
  int PositionIndex(int nValue) const;
  int SelectedData(int nId) const;
  void SelectData(int nId, int nData);
  std::unique_ptr<CNX_Matrix> NewMatrix(int nType, int nCode, int nInputs, int nOutputs) const;
  void FillSizeList();
  void FillPositions(int nId);
  void UpdatePartitionBox();
  void ApplyPartitionRule();
  void DivideComponents();
  void ShowComponentSettings();
  void ShowComponent(int nIndex);
  void ShowComponentControls(bool bShow);
  void FillSelectMatrix(int nCount);
  void LoadMatrix(int nIndex);
  void ShowMatrixSelections();
  void StoreUnpartitionedPosition();

  void OnMatrixTypeChanged();
  void OnMatrixSizeChanged();
  void OnPartitionedClicked();
  void OnComponentCountChanged();
  void OnSelectComponentChanged();
  void OnComponentLevelChanged();
  void OnOffsetChanged(bool bInputs);
  void OnFirstPositionChanged(bool bInputs);
  void OnMatrixCountChanged();
  void OnSelectMatrixChanged();

  int m_nDestinations = 32;
  int m_nSources = 32;
  CNX_RouterFrame* m_pFrame = nullptr;
  CNX_MatrixManager* m_pMatrices = nullptr;
  const Model* m_pModel = nullptr;
  std::unique_ptr<CNX_Matrix> m_pWorking;
};
