// The options dialog of one protocol on one port of a Pindral
// configuration ("Options"): which protocol runs there and the values of
// its options, edited in place in a CEditableListCtrl. The port pages open
// it on a copy of the port's protocol and take the result back after OK.
// For the Probel matrix protocols (22-25) it offers "Mappings..." and
// refuses OK until a matrix map exists.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "editor/model/families/pindral/PindralProtocol.h"
#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListCtrl.h"

class CNX_MatrixManager;
class CPindralGatewayConfigurationInformation;

// The choices of one enumeration row: names and values, index by index.
class CEnum {
 public:
  void AddChoice(int nValue, LPCTSTR lpszName);
  int GetCount() const { return static_cast<int>(m_values.GetSize()); }
  CStringArray& GetNames() { return m_names; }
  CDWordArray& GetValues() { return m_values; }
  const CStringArray& GetNames() const { return m_names; }
  const CDWordArray& GetValues() const { return m_values; }

 private:
  CStringArray m_names;
  CDWordArray m_values;
};

// A two-column report list whose value column is edited in place with an
// editor chosen per row; rows of kind 0 are drawn grey and not edited.
class CEditableListCtrl : public CListCtrl {
  DECLARE_DYNAMIC(CEditableListCtrl)
 public:
  enum RowKind { kReadOnly = 0, kText = 1, kNumber = 2, kEnumeration = 3, kIPAddress = 4 };
  // The control id of the in-place editors.
  static constexpr UINT kEditorId = 50000;
  // Sent to the parent after an in-place edit: control id, NMLVDISPINFO*.
  static constexpr UINT WM_VALUE_EDITED = 0x83FA;

  CEditableListCtrl();
  ~CEditableListCtrl() override;

  // Only the first call makes the columns (150 and 200 pixels wide).
  void SetColumns(LPCTSTR lpszFirst, LPCTSTR lpszSecond);
  // Appends a row; the list takes the choices.
  int AddRow(LPCTSTR lpszName, LPCTSTR lpszValue, int nOptionId, int nKind, int nEnumValue, CEnum* pChoices);
  void RemoveAllRows();
  // An invalid-argument error outside the list.
  int GetRowOptionId(int nRow) const;
  int GetRowEnumValue(int nRow) const;
  void SetRowEnumValue(int nRow, int nValue);
  int GetRowKind(int nRow) const;
  const CEnum* GetRowChoices(int nRow) const;

  // Opens the row's editor over its value cell (what a click on the value
  // of the selected row does); FALSE when the row has none.
  BOOL EditValue(int nRow);

 protected:
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnDestroy() override;

 private:
  struct Row {
    int nKind = kReadOnly;
    int nOptionId = 0;
    int nEnumValue = 0;
    std::unique_ptr<CEnum> pChoices;
  };
  const Row& RowAt(int nRow) const;
  bool CellAt(CPoint point, int& nRow, int& nColumn) const;
  CRect ValueCellRect(int nRow) const;
  void EndEdit(NMLVDISPINFO& info);

  std::vector<Row> m_rows;
  CString m_strFirst;
  CString m_strSecond;
  bool m_bColumns = false;
};

class CEditOptionsDlg : public CDialog {
  DECLARE_DYNAMIC(CEditOptionsDlg)
 public:
  static constexpr UINT IDD = 4502;
  static constexpr int IDC_INTERFACE = 4514;
  static constexpr int IDC_PROTOCOL = 4515;
  static constexpr int IDC_OPTIONS = 4516;
  static constexpr int IDC_MAPPINGS = 1248;
  enum PortKind { kSerialPort = 0, kEthernetPort = 1, kCoaxPort = 2 };

  explicit CEditOptionsDlg(CWnd* pParent = nullptr);
  ~CEditOptionsDlg() override;

  // ---- set by the page before the dialog runs
  int m_nPortKind = kSerialPort;
  CString m_strPortName;
  int m_nPortNumber = 0;
  CPindralProtocol m_protocol;
  const CPindralGatewayConfigurationInformation* m_pInfo = nullptr;
  CNX_MatrixManager* m_pConfigured = nullptr;
  CNX_MatrixManager* m_pDetected = nullptr;
  int m_bProtocolChoice = 1;

  // The Probel mapping sheet that "Mappings..." opens (protocol id, the
  // configured and detected matrices, this dialog); none: nothing opens.
  using MappingWizard =
      std::function<void(CWnd* pParent, int nProtocolId, CNX_MatrixManager* pConfigured, CNX_MatrixManager* pDetected)>;
  static void SetMappingWizard(MappingWizard fn);

  BOOL OnInitDialog() override;
  void OnOK() override;

  // The id of the chosen protocol; -1 when none is chosen.
  int GetChosenProtocolId();
  void FillOptions();
  void SaveOptions();
  CEditableListCtrl& GetOptionList() { return m_list; }
  bool AddressRowsTouched() const { return m_bAddressRows; }
  // The help topic of the port kind.
  UINT GetHelpTopic() const;

 private:
  void OnMappings();
  LRESULT OnValueEdited(WPARAM wParam, LPARAM lParam);
  void OnRowChanged(NMHDR* pHdr, LRESULT* pResult);

  CEditableListCtrl m_list;
  bool m_bAddressRows = false;
};
