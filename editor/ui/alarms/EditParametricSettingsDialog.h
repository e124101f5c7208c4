// CEditParametricSettingsDialog: the rule list dialog of the parametric rule
// dialogs: every rule of the rule set it is given, one row each, with Add,
// Edit, Delete and Delete All, which change the set at once (the caller
// decides what to keep after OK or Cancel). Add and Edit run the dialog's
// rule editor (EditParametricInformation.h); texts come from the valid
// parametric definitions read when the dialog opens.
//
// This class is the blink rule list's design; the monitoring and control
// rule lists derive from it. Lists whose rules carry a logical operator
// keep the first rule of the set on the operator of value 1.
#pragma once

#include <memory>

#include "editor/model/alarms/ValidParametricInformation.h"
#include "editor/widgets/SortedListCtrl.h"
#include "platform/ui/Dialog.h"

class CEditParametricInformation;
class CNX_DeviceList;
class CNX_Parametric;
class CNX_ParametricInfo;

class CEditParametricSettingsDialog : public CDialog {
  DECLARE_DYNAMIC(CEditParametricSettingsDialog)
 public:
  static constexpr int IDC_RULES = 1001;
  static constexpr int IDC_ADD = 900;
  static constexpr int IDC_EDIT = 901;
  static constexpr int IDC_DELETE = 902;
  static constexpr int IDC_DELETE_ALL = 903;
  static constexpr int IDC_HELP_BUTTON = 904;
  static constexpr UINT kHelpContext = 885;

  ~CEditParametricSettingsDialog() override;

  // The rule set to edit (not owned); set before the dialog runs.
  void SetParametric(CNX_Parametric* pParametric) { m_pParametric = pParametric; }
  CNX_Parametric* GetParametric() const { return m_pParametric; }
  // The database's devices, for the rule editor's frames.
  void SetDeviceList(CNX_DeviceList* pDevices) { m_pDevices = pDevices; }

  CSortedListCtrl& GetList() { return m_list; }
  // The text a column shows for a rule.
  CString GetCellText(const CNX_ParametricInfo& rule, int nColumn) const;

  BOOL OnInitDialog() override;

 protected:
  // lpszCaptionFormat: the caption with the set's name for "%s".
  CEditParametricSettingsDialog(UINT nIDTemplate, const char* lpszTitle, const char* lpszCaptionFormat,
                                BOOL bLogicalOperators, CWnd* pParent);

  // A new rule editor of this dialog's kind.
  virtual std::unique_ptr<CEditParametricInformation> CreateRuleEditor() = 0;

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  void CreateColumns();
  void RefreshList();
  // The first selected row; -1 when none is.
  int GetFirstSelectedRow() const;
  void OnAdd();
  void OnEdit();
  void OnDelete();
  void OnDeleteAll();
  // The rule's fields from the editor's, by the parameter's definition.
  void FillRule(CNX_ParametricInfo& rule, const CEditParametricInformation& editor,
                const CValidParametricInformation::CParameter& definition) const;
  const CValidParametricInformation::CParameter* FindDefinition(int nParameterID) const;
  void OpenHelp();

  CSortedListCtrl m_list{FALSE, FALSE};
  CValidParametricInformation m_validInfo;
  CNX_Parametric* m_pParametric = nullptr;
  CNX_DeviceList* m_pDevices = nullptr;
  CString m_captionFormat;
  BOOL m_bLogicalOperators;
};
