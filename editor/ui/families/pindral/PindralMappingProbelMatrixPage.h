// CPindralMappingProbelMatrixPage: the second page of the Probel mapping
// wizard: the gateway's mapped matrices as rows built from the Probel
// inputs and outputs of the first page, what is still unassigned, the map
// last detected on the gateway, and the Probel matrix ID. Finish writes
// the rows into the configured matrix manager; Cancel leaves it alone.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "editor/ui/devices/MatrixListCtrl.h"
#include "platform/core/String.h"
#include "platform/ui/PropertyPage.h"

class CMatrixDisplayInfo;
class CNX_IDManager;
class CNX_MatrixManager;
class CPindralMappingProbelSrcDestPage;

// What "Add Multiple Matrices..." asks of the user: in, how many Probel
// inputs and outputs are unassigned; out, the inputs and outputs of each
// matrix to make (one entry a matrix), the first matrix's level and
// whether all matrices take that level.
struct ProbelMultipleMatrices {
  int nInputs = 0;
  int nOutputs = 0;
  std::vector<int> inputs;
  std::vector<int> outputs;
  int nStartLevel = 0;
  BOOL bSameLevel = FALSE;

  // The most matrices the ports make: half the inputs, the outputs, 32.
  int MostMatrices() const;
  // Deals the ports out to n matrices: each the quotient, the last also
  // the remainders.
  void Deal(int nMatrices);
};

class CPindralMappingProbelMatrixPage : public CPropertyPage {
  DECLARE_DYNAMIC(CPindralMappingProbelMatrixPage)
 public:
  static constexpr UINT IDD = 535;
  static constexpr int IDC_MATRICES = 1001;
  static constexpr int IDC_ADD = 1002;
  static constexpr int IDC_EDIT = 1003;
  static constexpr int IDC_DELETE = 1004;
  static constexpr int IDC_DELETE_ALL = 1005;
  static constexpr int IDC_PROBEL_VIEW = 1006;
  static constexpr int IDC_UNASSIGNED_GROUP = 1007;
  static constexpr int IDC_UNASSIGNED_INPUTS = 1008;
  static constexpr int IDC_VIEW_INPUTS = 1009;
  static constexpr int IDC_CLEAR_INPUTS = 1010;
  static constexpr int IDC_UNASSIGNED_OUTPUTS = 1011;
  static constexpr int IDC_VIEW_OUTPUTS = 1012;
  static constexpr int IDC_CLEAR_OUTPUTS = 1013;
  static constexpr int IDC_DETECTED_GROUP = 1014;
  static constexpr int IDC_VIEW_DETECTED = 1015;
  static constexpr int IDC_COPY_DETECTED = 1016;
  static constexpr int IDC_MATRIX_ID_LABEL = 1017;
  static constexpr int IDC_MATRIX_ID = 1018;
  // The list's context menu item.
  static constexpr UINT ID_ADD_MULTIPLE = 32901;

  CPindralMappingProbelMatrixPage();
  ~CPindralMappingProbelMatrixPage() override;

  void SetProtocol(int nProtocol) { m_nProtocol = nProtocol; }
  void SetManagers(CNX_MatrixManager* pConfigured, const CNX_MatrixManager* pDetected) {
    m_pConfigured = pConfigured;
    m_pDetected = pDetected;
  }
  void SetPortsPage(CPindralMappingProbelSrcDestPage* pPage) { m_pPorts = pPage; }

  // The dialog that asks how to split the unassigned ports into matrices
  // (the Stravel family's "Add Multiple Matrices" with its one-per-matrix
  // flag cleared); FALSE: cancelled. None installed: the menu item says
  // nothing can be made.
  using MultipleMatricesPrompt = std::function<BOOL(CWnd* pParent, ProbelMultipleMatrices& request)>;
  static void SetMultipleMatricesPrompt(MultipleMatricesPrompt fn);

  CMatrixListCtrl& GetList() { return m_list; }

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  LRESULT OnWizardBack() override;
  BOOL OnWizardFinish() override;

 private:
  std::vector<CMatrixDisplayInfo*> Rows() const;
  CMatrixDisplayInfo* NewRow(const CString& name, int nLevel, const std::vector<WORD>& inputs,
                             const std::vector<WORD>& outputs);
  CMatrixDisplayInfo* RowFromMatrix(int nIndex, const CNX_MatrixManager& matrices, bool bKeepId);
  CString DefaultName(int nFrom = 0) const;
  void ComputeUnassigned();
  void RefreshUnassigned();
  void RefreshButtons();
  void RefreshRow(int nRow);
  void RefreshModified(const std::set<int>& rows);
  void SelectRow(int nRow);
  void OnAdd();
  void OnEdit();
  void OnDelete();
  void OnDeleteAll();
  void OnAddMultiple();
  void OnProbelView();
  void OnViewUnassigned(bool bInputs);
  void OnClearUnassigned(bool bInputs);
  void OnViewDetected();
  void OnCopyDetected();
  void OnListClick(NMHDR* pHdr, LRESULT* pResult);
  void OnListRightClick(NMHDR* pHdr, LRESULT* pResult);
  LRESULT OnGetChoices(WPARAM wParam, LPARAM lParam);
  LRESULT OnCellEdited(WPARAM wParam, LPARAM lParam);
  bool CheckRows();

  int m_nProtocol = 22;
  CNX_MatrixManager* m_pConfigured = nullptr;
  const CNX_MatrixManager* m_pDetected = nullptr;
  CPindralMappingProbelSrcDestPage* m_pPorts = nullptr;
  std::unique_ptr<CNX_IDManager> m_pIds;
  std::vector<WORD> m_probelIn, m_probelOut;
  std::vector<WORD> m_unassignedIn, m_unassignedOut;
  bool m_bBack = false;
  CMatrixListCtrl m_list;
};
