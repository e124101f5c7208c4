// CNX_EditButtonFuncWnd: the base of the editor windows the button-function
// dialog embeds in its "Properties" box, one per function kind, and the
// factory that makes the editor of a function code.
//
// An editor window is never shown: it creates its controls on the dialog,
// places them from its section of "editbutn.ini" (a control whose keys are
// missing stays hidden) and receives their notifications from the dialog.
// Changes go straight into the working definition it is given.
#pragma once

#include <memory>
#include <vector>

#include "common/NXTag.h"
#include "platform/core/String.h"
#include "platform/ui/Wnd.h"

class CButton;
class CComboBox;
class CDialog;
class CEdit;
class CIconCombo;
class CIniControlLayout;
class CSpinButtonCtrl;
class CStatic;
class CNX_AlarmInfoList;
class CNX_ButtonDefinition;
class CNX_Parametric;

class CNX_EditButtonFuncWnd : public CWnd {
  DECLARE_DYNAMIC(CNX_EditButtonFuncWnd)
 public:
  // The editor window's own id.
  static constexpr UINT kEditorID = 500;
  // Makes the editor of the Parametric kind (given the kind index); the
  // program installs it at start-up.
  using EditorCreator = CNX_EditButtonFuncWnd* (*)(int nKind);
  // Installs the creator; returns the one installed before.
  static EditorCreator RegisterParametricEditor(EditorCreator creator);

  CNX_EditButtonFuncWnd();
  ~CNX_EditButtonFuncWnd() override;

  void SetTagSet(const CNXTag& allowed);
  // Adds the bits of the set below the destination count.
  void SetDestinationTagSet(const CNXTag& destinations);
  void SetKind(int nKind) { m_nKind = nKind; }
  int GetKind() const { return m_nKind; }
  void SetLevelCount(int nLevels) { m_nLevelCount = nLevels; }
  int GetLevelCount() const { return m_nLevelCount; }
  void SetIniFilePath(LPCTSTR lpszPath);
  void SetButtonDefinition(CNX_ButtonDefinition* pDefinition) { m_pDefinition = pDefinition; }
  void SetAlarmInfoList(CNX_AlarmInfoList* pList) { m_pAlarmList = pList; }
  void SetParametric(CNX_Parametric* pRules) { m_pRules = pRules; }
  const CNXTag& GetTagSet() const { return m_allowed; }
  const CNXTag& GetDestinationTagSet() const { return m_destinations; }

  // Called on a prototype that has the allowed set, destination set, kind
  // and level count: the editor of the working definition's code, created
  // as hidden child 500 of the dialog; null when the code has none.
  CNX_EditButtonFuncWnd* CreateButtonFunctionEditor(CDialog* pDialog, const RECT& rect,
                                                    CNX_ButtonDefinition* pDefinition, LPCTSTR lpszIniPath,
                                                    CNX_AlarmInfoList* pAlarms, CNX_Parametric* pRules,
                                                    BOOL bNew) const;

  // Places the editor's focusable controls after pAfter in its order and
  // pBefore after the last of them.
  virtual void SetTabOrder(CWnd* pAfter, CWnd* pBefore);
  // The dialog was activated.
  virtual void UpdateContents(UINT nState, CWnd* pOther, BOOL bMinimized);
  // Once after creation (and for Page after the dialog's page values).
  virtual void ShowControls();

  CDialog* GetParentDialog() const { return m_pDialog; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  // The section of "editbutn.ini" that places the controls.
  virtual const char* GetSection() const { return ""; }
  // Makes the controls (after the base create handler).
  virtual void CreateControls() {}
  // Loads the values of the working definition into the controls.
  virtual void LoadValues() {}
  // Places the controls without a layout key of their own (after the
  // keyed ones), through the layout of the parent dialog.
  virtual void PlaceMore(CIniControlLayout& /*layout*/) {}
  // Set before creation by the factory.
  virtual void SetNewFlag(BOOL /*bNew*/) {}

  // ---- control helpers: each makes a control on the dialog with the
  // provisional rectangle and the dialog's font, to be placed from the
  // layout key (sPosKey "Pos"/"Size") with or without the show flag;
  // bTab puts it in the tab order.
  template <class T>
  T* AddControl(std::unique_ptr<T> pControl, const char* lpszKey, bool bShow, bool bTab) {
    T* p = pControl.get();
    m_controls.push_back({std::move(pControl), lpszKey, bShow, bTab});
    ApplyFont(p);
    return p;
  }
  CComboBox* AddCombo(UINT nID, const char* lpszKey, DWORD dwStyle, bool bShow = true);
  CIconCombo* AddIconCombo(UINT nID, const char* lpszKey);
  CButton* AddButton(const char* lpszText, UINT nID, DWORD dwStyle, const char* lpszKey, bool bShow = true,
                           bool bTab = true);
  CStatic* AddStatic(const char* lpszText, UINT nID, const char* lpszKey, bool bShow = true, DWORD dwStyle = 0);
  CEdit* AddEdit(UINT nID, const char* lpszKey, int nLimit, DWORD dwStyle, bool bShow = true);
  CSpinButtonCtrl* AddSpin(UINT nID, const char* lpszKey, DWORD dwStyle, bool bShow = true);
  // Places every control from the layout file.
  void PlaceControls();
  // Shows the controls placed without the show flag (when their keys exist).
  void ShowPlacedControls();
  // Shows or hides a control; one the layout file did not place stays
  // hidden.
  void ShowControl(CWnd* pControl, bool bShow);
  // A control placed by the editor itself (PlaceMore).
  void MarkPlaced(CWnd* pControl);
  // Fills an icon list with the logical sources (destinations) by number.
  void FillSources(CIconCombo& list) const;
  void FillDestinations(CIconCombo& list) const;
  // Whether a name holds '~', '\\' or a code of 128 or above (and, with
  // bControls, one below 32).
  static bool HasForbiddenNameCharacter(const CString& text, bool bControls = false);
  // Selects entry nIndex, or none when it is outside the list.
  static void SelectEntry(CComboBox& list, int nIndex);

  CDialog* m_pDialog = nullptr;
  CString m_strIniPath;
  CNX_ButtonDefinition* m_pDefinition = nullptr;
  CNXTag m_allowed;
  CNXTag m_destinations;
  int m_nKind = 0;
  CNX_AlarmInfoList* m_pAlarmList = nullptr;
  CNX_Parametric* m_pRules = nullptr;
  int m_nLevelCount = 16;
  int m_nDestinationCount = 0;

 private:
  struct Placed {
    std::unique_ptr<CWnd> pControl;
    const char* lpszKey;
    bool bShow;
    bool bTab;
    bool bPlaced = false;
  };
  void ApplyFont(CWnd* pControl);
  std::vector<Placed> m_controls;
};
