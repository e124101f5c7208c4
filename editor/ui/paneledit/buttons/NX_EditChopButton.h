// CNX_EditChopButton: the editor of Chop keys: the chop rate in frames,
// typed or picked from the predefined rates of "editbutn.ini". The key's
// duration is kept (within 1 to 65000) with its controls hidden.
#pragma once

#include <vector>

#include "editor/ui/paneledit/buttons/NX_EditButtonFuncWnd.h"

class CNX_EditChopButton : public CNX_EditButtonFuncWnd {
  DECLARE_DYNAMIC(CNX_EditChopButton)
 public:
  static constexpr UINT IDC_RATE = 602;
  static constexpr UINT IDC_RATE_SPIN = 603;
  static constexpr UINT IDC_HELPERS = 604;
  static constexpr UINT IDC_DURATION = 605;
  static constexpr UINT IDC_DURATION_SPIN = 606;
  static constexpr int kMinValue = 1;
  static constexpr int kMaxValue = 65000;
  // The most predefined rates read; the file's count sizes the lists.
  static constexpr int kMaxHelpers = 256;

  CNX_EditChopButton();

  // The predefined rates of the layout file's "EditChopHelpers" section,
  // their count limited to 0-256.
  struct Helper {
    CString name;
    int nSpeed;
  };
  static std::vector<Helper> ReadHelpers(LPCTSTR lpszIniPath);

 protected:
  const char* GetSection() const override { return "EditChopPositions"; }
  void CreateControls() override;
  void LoadValues() override;
  void PlaceMore(CIniControlLayout& layout) override;

 private:
  void SelectRateEntry(int nRate);
  void OnRateChanged();
  void OnDurationChanged();
  void OnHelperChanged();
  std::vector<Helper> m_helpers;
  CEdit* m_pRate = nullptr;
  CSpinButtonCtrl* m_pRateSpin = nullptr;
  CComboBox* m_pHelpers = nullptr;
  CEdit* m_pDuration = nullptr;
  CSpinButtonCtrl* m_pDurationSpin = nullptr;
  std::vector<CWnd*> m_rateControls;
  std::vector<CWnd*> m_durationControls;
  bool m_bLoading = false;
};
