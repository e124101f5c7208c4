// CNX_HardwareModulePage: what the pages of the "I/O Hardware Module" sheet
// share: the matrix they edit (not owned), whether editing is allowed, the
// sheet's changed flag (set by any page that finds a difference, never
// cleared), the format and size texts of the matrix and their help topic.
#pragma once

#include "platform/ui/PropertyPage.h"

#include <functional>

class CComboBox;
class CListCtrl;
class CNX_Matrix;
class CSortedListCtrl;
struct DialogTemplate;

class CNX_HardwareModulePage : public CPropertyPage {
 public:
  static constexpr int kHelpTopic = 870;
  // The two header texts of the Destinations and Sources pages.
  enum { IDC_FORMAT_TEXT = 862, IDC_SIZE_TEXT = 863 };

  CNX_HardwareModulePage(const DialogTemplate& tmpl, CNX_Matrix* pMatrix, BOOL bEditable, int* pChanged);

  CNX_Matrix* GetMatrix() const { return m_pMatrix; }
  BOOL IsEditable() const { return m_bEditable; }

 protected:
  void MarkChanged() {
    if (m_pChanged) *m_pChanged = 1;
  }
  // "Matrix format:  %s" and "Matrix size:  %s" of the matrix into the two
  // header texts (empty without a matrix).
  void ShowMatrixTexts();
  // The matrix's inputs or outputs by its size code.
  int PortCount(bool bInputs) const;

  // The value lists: rows whose item data points at the row's int in the
  // page's array. The columns and their widths (3W/8 and 5W/8 less a scroll
  // bar); owner-drawn only while editing is allowed.
  void SetUpValueList(CSortedListCtrl& list, const char* first, const char* second);
  int AddValueRow(CSortedListCtrl& list, const CString& label, int* pValue, const CString& text);
  // The box's choice into every selected row (value and text), then the
  // data exchange.
  void ApplyBoxToRows(int nBox, CListCtrl& list, const std::function<CString(int)>& text);
  // The box selects the last entry carrying the row's value, the first
  // when none does.
  void FollowSelectedRow(int nBox, CListCtrl& list);
  // Maps the box's change and the list's selection to the two above.
  void PairBoxWithList(int nBox, CListCtrl& list, int nList, std::function<CString(int)> text);

  CNX_Matrix* m_pMatrix;
  BOOL m_bEditable;
  int* m_pChanged;
};
