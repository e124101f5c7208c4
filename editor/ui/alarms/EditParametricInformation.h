// CEditParametricInformation: the rule editor of the parametric rule
// dialogs: one rule of a parametric key chosen field by field (frame,
// parameter, level or matrix, input or output, group, condition, value
// and, where the rules have one, the logical operator), from the devices
// of the database, its levels and the valid parametric definitions read
// from "ParametricInfo.xml" when the editor opens.
//
// This class is the blink rule editor's design; the monitoring and control
// rule editors derive from it and change what they do their own way.
// The caller sets the public fields (all -1 for a new rule), runs the
// editor and reads them back after IDOK; m_nValue then holds the value as
// the rule stores it (a Duration doubled).
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "editor/model/alarms/ValidParametricInformation.h"
#include "platform/ui/Dialog.h"

class CComboBox;
class CNX_DeviceList;
class CNX_DownloadableDevice;

class CEditParametricInformation : public CDialog {
  DECLARE_DYNAMIC(CEditParametricInformation)
 public:
  using CParameter = CValidParametricInformation::CParameter;

  static constexpr int IDC_FRAME_ID = 415;
  static constexpr int IDC_PARAMETER = 416;
  static constexpr int IDC_MATRIX_LEVEL = 417;
  static constexpr int IDC_INPUT_OUTPUT = 418;
  static constexpr int IDC_CONDITION = 419;
  static constexpr int IDC_VALUE_LIST = 420;
  static constexpr int IDC_GROUP = 421;
  static constexpr int IDC_OPERATOR = 437;
  static constexpr int IDC_VALUE = 908;
  static constexpr int IDC_VALUE_SPIN = 909;
  static constexpr int IDC_UNITS = 913;
  static constexpr int IDC_NOTE = 914;
  static constexpr int IDC_PARAMETER_LABEL = 1186;
  static constexpr int IDC_LEVEL_LABEL = 477;
  static constexpr int IDC_MATRIX_LABEL = 905;
  static constexpr int IDC_INPUT_LABEL = 906;
  static constexpr int IDC_OUTPUT_LABEL = 907;
  static constexpr int IDC_VALUE_LABEL = 910;
  static constexpr int IDC_CONDITION_LABEL = 911;
  static constexpr int IDC_OPERATOR_LABEL = 912;
  static constexpr int IDC_GROUP_LABEL = 916;
  static constexpr UINT kHelpContext = 883;
  // Frame IDs offered, 0 to 511.
  static constexpr int kFrameIdCount = 512;

  ~CEditParametricInformation() override;

  // The database's devices (the frames offered); none: every ID is free.
  void SetDeviceList(CNX_DeviceList* pDevices) { m_pDevices = pDevices; }

  int m_nFrameID = -1;
  int m_nInputOutput = -1;
  int m_nMatrixLevel = -1;
  int m_nParameterID = -1;
  int m_nCondition = -1;
  int m_nValue = -1;
  int m_nLogicalOperator = -1;
  int m_nGroup = -1;
  // The rule is (or will be) the first of its set: its logical operator
  // is the one of value 1 and cannot be changed.
  BOOL m_bFirstRule = FALSE;

  BOOL OnInitDialog() override;

 protected:
  // nConditionType: the operator type the Condition list offers.
  CEditParametricInformation(UINT nIDTemplate, BOOL bLogicalOperator, int nConditionType, CWnd* pParent);

  void OnOK() override;
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

  // ---- what the editors do their own way
  // Which parameters the editor offers, by their access.
  virtual BOOL OffersAccess(int nAccess) const;
  virtual void SelectInitialFrame();
  // After the definitions loaded and the parameters are known.
  virtual void OnDefinitionsLoaded();
  // Everything that follows the chosen parameter.
  virtual void RefreshForParameter();
  virtual void OnFrameChanged();
  virtual void OnMatrixLevelChanged();
  // Whether a source-side (destination-side) parameter lists the frame's
  // own inputs (outputs).
  virtual bool ListsFrameInputs(const CParameter& parameter) const;
  virtual bool ListsFrameOutputs(const CParameter& parameter) const;
  // The letters whose Input/Output list follows the frame.
  virtual bool FollowsFrame(char cLetter) const;

  // ---- the shared steps
  void FillFrameList();
  void BuildTables();
  void FillParameterList();
  void ShowValueControls(const CParameter& parameter);
  void FillGroup(const CParameter& parameter);
  void FillConditions(const CParameter& parameter);
  void FillMatrixLevel(const CParameter& parameter);
  void FillInputOutput(const CParameter& parameter);
  void FillInputOutputFromFrame();
  // Selects the item carrying the field's value, else the first item, whose
  // value the field then takes (-1 when the list is empty).
  void SelectOrFirst(int nID, int& nField);
  // The definition of a parameter ID; nullptr for -1 or an unknown ID.
  const CParameter* FindDefinition(int nParameterID) const;
  CNX_DownloadableDevice* FindFrame(int nFrameID) const;
  // A Morvessa frame with a clean, quiet or clean-quiet switch matrix.
  static bool IsQualifyingFrame(const CNX_DownloadableDevice* pDevice);
  static bool HasSwitchMatrix(const CNX_DownloadableDevice* pDevice);
  CComboBox& Combo(int nID) const;
  void ShowItem(int nID, bool bShow);
  bool IsItemShown(int nID) const;
  // The value of the list's selection; -1 when nothing is selected.
  int SelectedValue(int nID) const;
  static int AddItem(CComboBox& combo, LPCTSTR lpszText, int nValue);
  static int FindValue(const CComboBox& combo, int nValue);
  // Only a list with parameters may be confirmed.
  void EnableOkForParameters();

  CValidParametricInformation m_validInfo;
  std::map<int, CString> m_levels;
  std::map<int, CString> m_matrices;
  // The parameters the editor offers, ascending by ID.
  std::vector<std::pair<DWORD, CString>> m_parameters;
  CNX_DeviceList* m_pDevices = nullptr;
  // The list position of the first qualifying frame; -1 when none.
  int m_nDefaultFrame = -1;
  BOOL m_bLogicalOperator;
  int m_nConditionType;

 private:
  void OnParameterChanged();
  void ReadValue();
  void OpenHelp();

  // A stored Duration is shown halved; confirmed untouched it stays as
  // stored instead of coming back doubled (an odd value would lose one).
  int m_nStoredValue = -1;
  int m_nOpenedParameter = -1;
  CString m_strShownValue;
};
