// CPindralMappingProbelSrcDestPage: the first page of the Probel mapping
// wizard: the Probel inputs and outputs the gateway offers, typed as
// numbers and ranges ("1,3,5-12") with a Probel level for the protocols
// that have levels. Each list stays ascending without repeats; the second
// page reads them and may remove from or replace them.
#pragma once

#include <vector>

#include "platform/core/String.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PropertyPage.h"

class CNX_MatrixManager;

class CPindralMappingProbelSrcDestPage : public CPropertyPage {
  DECLARE_DYNAMIC(CPindralMappingProbelSrcDestPage)
 public:
  static constexpr UINT IDD = 532;
  static constexpr int IDC_INPUTS = 1001;
  static constexpr int IDC_INPUT_COUNT = 1002;
  static constexpr int IDC_INPUT_RANGE = 1003;
  static constexpr int IDC_INPUT_LEVEL = 1004;
  static constexpr int IDC_INPUT_ADD = 1005;
  static constexpr int IDC_INPUT_DELETE = 1006;
  static constexpr int IDC_INPUT_DELETE_ALL = 1007;
  static constexpr int IDC_OUTPUTS = 1011;
  static constexpr int IDC_OUTPUT_COUNT = 1012;
  static constexpr int IDC_OUTPUT_RANGE = 1013;
  static constexpr int IDC_OUTPUT_LEVEL = 1014;
  static constexpr int IDC_OUTPUT_ADD = 1015;
  static constexpr int IDC_OUTPUT_DELETE = 1016;
  static constexpr int IDC_OUTPUT_DELETE_ALL = 1017;

  CPindralMappingProbelSrcDestPage();

  void SetProtocol(int nProtocol) { m_nProtocol = nProtocol; }
  void SetConfigured(CNX_MatrixManager* pConfigured) { m_pConfigured = pConfigured; }

  // The stored values (list value - 1) in list order, and as many zeros.
  void GetInputs(std::vector<WORD>& values, std::vector<WORD>& zeros) const;
  void GetOutputs(std::vector<WORD>& values, std::vector<WORD>& zeros) const;
  // Removes the items of these stored values.
  void RemoveInputs(const std::vector<WORD>& values);
  void RemoveOutputs(const std::vector<WORD>& values);
  // Both lists anew from stored values (each with the level it carries).
  void ReplaceLists(const std::vector<WORD>& inputs, const std::vector<WORD>& outputs);
  // Selects the level in both level lists (with levels; -1 selects 0);
  // without levels both lists are cleared and disabled.
  void SelectLevel(int nLevel);

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;

 private:
  // One half of the page: inputs or outputs.
  struct Half {
    int list, count, range, level;
    const char* countFormat;
    std::vector<int> values;  // list values, ascending
    CString accepted;         // the range box's last text that passed
  };
  Half& HalfOf(bool bInputs) { return bInputs ? m_inputs : m_outputs; }
  CListBox& ListOf(const Half& half);
  void AddTyped(Half& half);
  // Adds a..b at the level (-1: none).
  void AddRange(Half& half, int nFirst, int nLast, int nLevel);
  void AddValue(Half& half, int nListValue);
  void DeleteSelected(Half& half);
  void DeleteAll(Half& half);
  void OnRangeChange(Half& half);
  void UpdateCount(Half& half);
  void Remove(Half& half, const std::vector<WORD>& values);
  void Get(const Half& half, std::vector<WORD>& values, std::vector<WORD>& zeros) const;
  int SelectedLevel(const Half& half);

  int m_nProtocol = 22;
  CNX_MatrixManager* m_pConfigured = nullptr;
  Half m_inputs{IDC_INPUTS, IDC_INPUT_COUNT, IDC_INPUT_RANGE, IDC_INPUT_LEVEL, "Number of inputs: %d ", {}, ""};
  Half m_outputs{IDC_OUTPUTS, IDC_OUTPUT_COUNT, IDC_OUTPUT_RANGE, IDC_OUTPUT_LEVEL, "Number of outputs: %d ", {}, ""};
  CListBox m_inputList, m_outputList;
  CComboBox m_inputLevel, m_outputLevel;
};
