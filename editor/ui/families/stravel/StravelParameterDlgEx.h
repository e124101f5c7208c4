// CStravelParameterDlgEx: "Configure Module Parameters", the values that
// one or more configured cards of one module keep and send to the frame
// with its configuration. It edits a working copy of the first card's
// list and puts the rows that have a value back into it on OK; it sends
// nothing to the frame.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Collections.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"
#include "platform/ui/Dialog.h"

class CMultiColumnTreeCtrl;
class CParameterManager;
class CStravelModule;
class CStravelSubmodule;
class CStravelXML;

class CStravelParameterDlgEx : public CDialog {
  DECLARE_DYNAMIC(CStravelParameterDlgEx)
 public:
  static constexpr UINT IDD = 507;
  static constexpr UINT kHelpContext = 48;
  enum : UINT { ID_PARAM_CLEAR = 32945, ID_PARAM_CLEAR_ALL = 32946 };

  explicit CStravelParameterDlgEx(CWnd* pParent = nullptr);
  ~CStravelParameterDlgEx() override;

  // ---- what the caller sets before DoModal (none owned)
  void SetModule(const CStravelModule* pModule) { m_pModule = pModule; }
  // The first card's list, replaced on OK.
  void SetParameters(CParameterManager* pParameters) { m_pCardParameters = pParameters; }
  void SetSubmodules(const std::vector<const CStravelSubmodule*>& submodules) { m_submodules = submodules; }
  // The card's XML name: the parameter file read first.
  void SetParameterFile(LPCTSTR lpszFile) { m_strFile = lpszFile != nullptr ? lpszFile : ""; }
  // The cards' 0-based slots.
  void SetSlots(const CWordArray& slots) { m_slots.Copy(slots); }

  CMultiColumnTreeCtrl& GetList() { return *m_pList; }
  // The name the dialog shows and reads the parameter file by.
  CString GetModuleName() const { return m_strModule; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void OnSize(UINT nType, int cx, int cy) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;

 private:
  void LoadRows();
  void ShowValue(HTREEITEM hItem, int nValue);
  void ClearRow(HTREEITEM hItem);
  void OnClear();
  void OnClearAll();
  void OnEditRow();

  const CStravelModule* m_pModule = nullptr;
  CParameterManager* m_pCardParameters = nullptr;
  CWordArray m_slots;
  std::vector<const CStravelSubmodule*> m_submodules;
  CString m_strFile;
  CString m_strModule;
  std::unique_ptr<CStravelXML> m_pXml;
  std::unique_ptr<CParameterManager> m_pWorking;
  std::unique_ptr<CMultiColumnTreeCtrl> m_pList;
};
