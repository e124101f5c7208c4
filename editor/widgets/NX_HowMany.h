// CNX_HowMany: the modal dialog that asks how many rows to add to a grid,
// and whether after the current row or at the end.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CNX_HowMany : public CDialog {
  DECLARE_DYNAMIC(CNX_HowMany)
 public:
  static constexpr UINT IDD = 175;
  static constexpr int IDC_PROMPT = 347;
  static constexpr int IDC_COUNT = 348;
  static constexpr int IDC_SPIN = 349;
  static constexpr int IDC_INSERT_AFTER = 228;
  static constexpr int IDC_ADD_TO_END = 229;
  static constexpr int kMaxCaption = 50;
  static constexpr int kMaxPrompt = 52;
  static constexpr UINT kDefaultHelpContext = 148;
  // Placements.
  static constexpr int kInsertAfterCurrent = 0;
  static constexpr int kAddToEnd = 1;

  explicit CNX_HowMany(CWnd* pParent = nullptr);
  ~CNX_HowMany() override;

  // Empty texts keep the template's; longer texts are cut.
  void SetCaption(const char* lpszText);
  void SetPrompt(const char* lpszText);
  void SetMinimum(int nValue) { m_nMinimum = nValue; }
  void SetMaximum(int nValue) { m_nMaximum = nValue; }
  void SetInitialCount(int nValue) { m_nInitial = nValue; }
  void SetPlacement(int nPlacement) { m_nPlacement = nPlacement ? kAddToEnd : kInsertAfterCurrent; }
  void SetHelpContext(UINT nContext) { m_nHelpContext = nContext; }

  // The count chosen (0 until OK) and the placement after OK.
  int GetCount() const { return m_nCount; }
  int GetPlacement() const { return m_nPlacement; }
  UINT GetHelpContext() const { return m_nHelpContext; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  void OnCountKillFocus();
  LRESULT OnCommandHelp(WPARAM, LPARAM);

  CString m_strCaption;
  CString m_strPrompt;
  int m_nMinimum = 1;
  int m_nMaximum = 10;
  int m_nInitial = 1;
  int m_nCount = 0;
  int m_nPlacement = kAddToEnd;
  UINT m_nHelpContext = kDefaultHelpContext;
};
