// CNX_AddNewCatIdx: "Add New Category\Index", which adds a new category and
// a new index taken from a source or destination name. The category and
// index pages open it with the name and the category part that
// CNX_CategoryIndexHelper::SplitName gives; after OK they add the non-empty
// texts to the lists.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CNX_AddNewCatIdx : public CDialog {
  DECLARE_DYNAMIC(CNX_AddNewCatIdx)
 public:
  static constexpr UINT IDD = 179;
  static constexpr int IDC_EXPLANATION = 347;
  static constexpr int IDC_NAME_LABEL = 363;
  static constexpr int IDC_NAME = 364;
  static constexpr int IDC_CATEGORY = 366;
  static constexpr int IDC_INDEX = 367;
  static constexpr int IDC_HELP_BUTTON = 3;
  static constexpr UINT kHelpTopic = 786;
  // The name and the two texts hold 20 characters.
  static constexpr int kMaxText = 20;

  explicit CNX_AddNewCatIdx(CWnd* pParent = nullptr);
  ~CNX_AddNewCatIdx() override;

  void SetSourceMode() { m_bSource = TRUE; }
  void SetDestinationMode() { m_bSource = FALSE; }
  void SetName(const char* lpszName) { m_strName = Cut(lpszName); }
  // Suggested texts; empty by default.
  void SetCategory(const char* lpszCategory) { m_strCategory = Cut(lpszCategory); }
  void SetIndex(const char* lpszIndex) { m_strIndex = Cut(lpszIndex); }
  // The texts entered, after OK.
  const CString& GetCategory() const { return m_strCategory; }
  const CString& GetIndex() const { return m_strIndex; }

  BOOL OnInitDialog() override;

 protected:
  void OnOK() override;
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  static CString Cut(const char* lpszText);
  void OnHelpButton();
  LRESULT OnCommandHelp(WPARAM, LPARAM);

  BOOL m_bSource = TRUE;
  CString m_strName;
  CString m_strCategory;
  CString m_strIndex;
};
