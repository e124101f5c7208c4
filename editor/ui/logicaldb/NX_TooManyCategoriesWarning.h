// CNX_TooManyCategoriesWarning: the warning shown when the category or
// index list reaches the number of category or index keys that ABA panels
// have. MessageForCount gives the text for a new count of a list, or null
// when that count needs no warning; the logical database sheet shows the
// dialog with it.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CNX_TooManyCategoriesWarning : public CDialog {
  DECLARE_DYNAMIC(CNX_TooManyCategoriesWarning)
 public:
  static constexpr UINT IDD = 176;
  static constexpr int IDC_MESSAGE = 350;
  static constexpr int IDC_HELP_BUTTON = 3;
  static constexpr UINT kHelpTopic = 227;
  static constexpr int kMaxTitle = 50;

  explicit CNX_TooManyCategoriesWarning(CWnd* pParent = nullptr);
  ~CNX_TooManyCategoriesWarning() override;

  // Empty texts keep the resource's title and text.
  void SetTitle(const char* lpszTitle);
  void SetMessage(const char* lpszMessage) { m_strMessage = lpszMessage ? lpszMessage : ""; }

  // The warning for a list that now holds nCount entries (categories when
  // bCategories, else indexes); null when nothing is shown.
  static const char* MessageForCount(BOOL bCategories, int nCount);

  BOOL OnInitDialog() override;

 protected:
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  void OnHelpButton();
  LRESULT OnCommandHelp(WPARAM, LPARAM);

  CString m_strTitle;
  CString m_strMessage;
};
