// CNX_EditPageButn: the editor of Page keys: the page the key goes to and
// the panel's page count, bounded by the dialog's maximum. Its controls
// show only once the dialog has given it the page values.
#pragma once

#include "editor/ui/paneledit/buttons/NX_EditButtonFuncWnd.h"

class CSpinButtonCtrl;

class CNX_EditPageButn : public CNX_EditButtonFuncWnd {
  DECLARE_DYNAMIC(CNX_EditPageButn)
 public:
  static constexpr UINT IDC_PAGE = 800;
  static constexpr UINT IDC_PAGE_COUNT = 810;
  static constexpr UINT IDC_PAGE_SPIN = 820;
  CNX_EditPageButn();

  void SetMaxPageCount(int nMax) { m_nMaxPages = nMax; }
  void SetPageCount(int nCount) { m_nPageCount = nCount; }
  int GetPageCount() const { return m_nPageCount; }
  void ShowControls() override;

 protected:
  const char* GetSection() const override { return "EditPagePositions"; }
  void CreateControls() override;

 private:
  void FillPages();
  void OnPageChanged();
  void OnCountKillFocus();
  void CheckCount();
  CComboBox* m_pPages = nullptr;
  CEdit* m_pCount = nullptr;
  CSpinButtonCtrl* m_pSpin = nullptr;
  int m_nPageCount = 0;
  int m_nMaxPages = 10;
  int m_nMinPages = 1;
  bool m_bChecking = false;
};
