// CNXEditButtonFunction: the modal "Edit Button Function" dialog in which
// the user decides what one key of a hardware panel does: a list of the
// function kinds the panel allows for the key, and the editor of the
// selected kind in the "Properties" box.
//
// It keeps one working definition per visited kind, so switching back shows
// what was entered before; only OK copies the selected kind's definition
// over the caller's. Alarm and Parametric keys without configuration are
// refused on OK.
#pragma once

#include <array>
#include <memory>

#include "common/NXTag.h"
#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CNX_Alarm;
class CNX_AlarmInfoList;
class CNX_ButtonDefinition;
class CNX_EditButtonFuncWnd;
class CNX_Parametric;

class CNXEditButtonFunction : public CDialog {
  DECLARE_DYNAMIC(CNXEditButtonFunction)
 public:
  static constexpr UINT IDD = 211;
  static constexpr int IDC_FUNCTION = 333;
  static constexpr int IDC_PROPERTIES = 334;
  static constexpr int IDC_HELP_BUTTON = 233;

  explicit CNXEditButtonFunction(CWnd* pParent = nullptr);

  // The "editbutn.ini" the editors are placed from: the data folder's copy,
  // made from the one shipped beside the program when there is none yet
  // (the shipped one when the copy cannot be made).
  static CString GetEditButtonIniPath();
  ~CNXEditButtonFunction() override;

  void SetLevelCount(int nLevels) { m_nLevelCount = nLevels; }
  // The definition to edit (the caller's copy); written only by OK.
  void SetButtonDefinition(CNX_ButtonDefinition* pDefinition) { m_pDefinition = pDefinition; }
  void SetTagSet(const CNXTag& allowed);
  void SetDestinationTagSet(const CNXTag& destinations);
  void SetIniFilePath(LPCTSTR lpszPath);
  void SetPageCount(int nCount) { m_nPageCount = nCount; }
  void SetPageButtonCount(int nCount) { m_nPageKeys = nCount; }
  void PreselectPage() { m_bPreselectPage = TRUE; }
  int GetPageCount() const { return m_nPageCount; }
  // The key's alarm (a new empty one for null) goes into the alarm list.
  void SetAlarm(const CNX_Alarm* pAlarm);
  void GetAlarm(CNX_Alarm* pAlarm) const;
  // A copy of the key's rule set (a new empty one for null).
  void SetParametric(const CNX_Parametric* pRules);
  void GetParametric(CNX_Parametric* pRules) const;

  // The selected kind (-1 for none) and its editor (null for none).
  int GetSelectedKind() const { return m_nKind; }
  CNX_EditButtonFuncWnd* GetEditor() const { return m_pEditor.get(); }
  CNX_AlarmInfoList* GetAlarmInfoList() const { return m_pAlarms.get(); }
  CNX_Parametric* GetRuleSet() const { return m_pRules.get(); }

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) override;
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  void OnSelchangeFunction();
  void SelectKind(int nKind);
  void OnCommandHelp();

  CNX_ButtonDefinition* m_pDefinition = nullptr;
  std::array<std::unique_ptr<CNX_ButtonDefinition>, 19> m_working;
  int m_nKind = -1;
  std::unique_ptr<CNX_EditButtonFuncWnd> m_pEditor;
  CNXTag m_allowed;
  CNXTag m_destinations;
  CString m_strIniPath;
  int m_nPageCount = 0;
  int m_nPageKeys = 0;
  BOOL m_bPreselectPage = FALSE;
  std::unique_ptr<CNX_AlarmInfoList> m_pAlarms;
  std::unique_ptr<CNX_Parametric> m_pRules;
  int m_nLevelCount = 16;
  CRect m_editorRect;
};
