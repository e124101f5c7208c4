// CNX_EditRouterFrame: the "Router Frame" page with which the user fills an
// Altrivon (0x26) or Morvessa (0x41) frame with matrices. The left half
// configures the next matrix (type, maximum size, the size it is stuffed
// as or, on Morvessa frames, its module option, dual outputs, output
// monitoring); the right half is a picture of the frame in which every
// matrix is a hot spot. Add puts the matrix at the next free slot, Delete
// removes the chosen one, Hardware opens a Morvessa module's settings.
//
// Which types and sizes an Altrivon frame may hold the rules database of
// its firmware decides; a Morvessa frame supplies its own size and module
// choices. Matrices go straight into the frame's configured matrices; the
// sheet that owns the frame decides whether they are kept.
//
// "selectmatrix.ini" (the user's data folder, seeded from the copy beside
// the program), section "MatrixList": "MatrixSorted" (1: the Altrivon
// types in the rules' order, in a sorted list), "LastSelectedMatrix" (the
// only key the page writes) and "MatrixType0", "MatrixType1", ... (the
// types offered, up to the first missing key).
#pragma once

#include <memory>

#include "editor/model/families/altrivon/devices/NX_AltrivonRulesFactory.h"
#include "editor/ui/families/morvessa/NX_MorvessaFrameGUI.h"
#include "editor/ui/framepictures/NX_AltrivonFrameGUI.h"
#include "platform/ui/PropertyPage.h"

class CComboBox;
class CListBox;
class CNX_AltrivonAllowedMatrixSize;
class CNX_AltrivonAllowedMatrixSizeList;
class CNX_AltrivonAllowedMatrixType;
class CNX_AltrivonRulesDatabaseRev1;
class CNX_FramePageSheet;
class CNX_Matrix;
class CNX_MatrixManager;
class CNX_RouterFrame;

class CNX_EditRouterFrame : public CPropertyPage {
  DECLARE_DYNCREATE(CNX_EditRouterFrame)
 public:
  enum {
    IDD = 245,
    IDC_MATRIX_TYPE = 888,
    IDC_MAX_SIZE = 1001,
    IDC_MODULE_OPTIONS = 1002,
    IDC_STUFFED_GROUP = 830,
    IDC_STUFFED_AS = 405,
    IDC_DUAL_OUTPUTS = 410,
    IDC_OUTPUT_MONITORING = 407,
    IDC_ADD = 408,
    IDC_DELETE = 409,
    IDC_HARDWARE = 831,
    IDC_PICTURE = 477,
    IDC_FRAME_SIZE = 467,
  };
  static constexpr const char* kSettingsFile = "selectmatrix.ini";
  static constexpr const char* kNoMatrixMessage = "You must Add a Matrix size for the chosen frame before continuing!";
  static constexpr const char* kSelectMatrixMessage = "You must Select a Matrix before continuing!";
  static constexpr const char* kAesEbuWarning =
      "Warning: No Unbalanced AES/EBU Output Monitoring is allowed in this configuration. For further information "
      "contact your Norvex distributor.";

  CNX_EditRouterFrame();
  explicit CNX_EditRouterFrame(CNX_RouterFrame* pFrame);
  // With the rules database to use in place of the one of the frame's
  // firmware (taken over; null: none).
  CNX_EditRouterFrame(CNX_RouterFrame* pFrame, CNX_AltrivonRulesDatabaseRev1* pRules);
  ~CNX_EditRouterFrame() override;

  // Before the page's window exists (the add-frame wizard).
  void SetFrame(CNX_RouterFrame* pFrame);
  CNX_HotSpotManager& GetPicture();

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;

 private:
  bool IsMorvessa() const;
  bool IsLockedByTieLines() const;
  CNX_FramePageSheet* Sheet() const;
  CComboBox& TypeBox() const;
  CListBox* List(int nId) const;
  CNX_Matrix* SelectedMatrix() const;
  bool HasRoom() const;
  int NewMatrixSlot(int nType, int nSizeCode) const;
  int TypeCode() const;
  void ReadOfferedTypes(int& nRemembered);
  void LayOut();
  void RebuildPicture();
  void SelectHotSpot(const CString& name);
  void UpdateAddState();
  void FillTypeList();
  void EnableMatrixControls(BOOL bEnable);
  void FillModuleOptions(int nSizeCode);
  void ShowPagesFor(const CNX_Matrix* pMatrix);
  void AddAltrivonMatrix();
  void AddMorvessaMatrix();
  // Puts the new matrix into the frame and shows it chosen; the sheet hides
  // the partitioning page and shows (1), hides (0) or leaves (-1) the
  // output-monitoring page. False when the frame holds no more matrices.
  bool AppendMatrix(CNX_Matrix* pMatrix, int nMonitoringPage);

  void OnTypeSelected();
  void OnMaxSizeChanged();
  void OnStuffedAsChanged();
  void OnAddMatrix();
  void OnDeleteMatrix();
  void OnHardware();
  LRESULT OnHotSpotChosen(WPARAM wParam, LPARAM lParam);
  LRESULT OnToolTipText(WPARAM wParam, LPARAM lParam);
  LRESULT OnHelp(WPARAM wParam, LPARAM lParam);

  CNX_RouterFrame* m_pFrame = nullptr;
  CNX_MorvessaFrameGUI m_morvessaPicture;
  CNX_AltrivonFrameGUI m_altrivonPicture;
  CNX_MatrixManager* m_pMatrices = nullptr;
  CNX_AltrivonRulesFactory m_factory;
  std::unique_ptr<CNX_AltrivonRulesDatabaseRev1> m_pRules;
  CNX_AltrivonAllowedMatrixType* m_pType = nullptr;
  CNX_AltrivonAllowedMatrixSizeList* m_pSizes = nullptr;
  CNX_AltrivonAllowedMatrixSize* m_pMaxSize = nullptr;
  CNX_AltrivonAllowedMatrixSizeList* m_pStuffedSizes = nullptr;
  CNX_AltrivonAllowedMatrixSize* m_pStuffed = nullptr;
  CString m_settingsPath;
  BOOL m_bSorted = TRUE;
  int m_types[12] = {-1};
  std::unique_ptr<CComboBox> m_pTypeBox;
};
