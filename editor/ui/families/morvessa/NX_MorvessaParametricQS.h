// CNX_MorvessaParametricQS: "Quiet Switch", the page of the live settings
// that shows and sets, for a quiet-switch matrix of a running frame, which
// destinations switch quietly, the fade time and the frame's audio
// reference (status and frequency). "Set" writes the fade time and every
// listed destination's flag; nothing is stored.
#pragma once

#include "editor/ui/families/morvessa/NX_MorvessaLivePage.h"
#include "platform/ui/CheckListBox.h"

class CNX_MorvessaParametricQS : public CNX_MorvessaLivePage {
  DECLARE_DYNAMIC(CNX_MorvessaParametricQS)
 public:
  static constexpr UINT IDD = 374;
  enum : int {
    IDC_STATUS_GROUP = 859,
    IDC_STATUS = 860,
    IDC_DESTINATIONS = 1001,
    IDC_FADE = 862,
    IDC_FADE_VALUE = 864,
    IDC_REFERENCE_STATUS = 863,
    IDC_REFERENCE_FREQUENCY = 865,
    IDC_SET = 861,
    IDC_REFRESH = 858,
  };

  CNX_MorvessaParametricQS(CNX_MorvessaRouter* pFrame, CNX_MorvessaInterface* pChannel);

  void EnableControls(BOOL bEnable) override;
  UINT HelpContext() const override { return 972; }
  BOOL OnInitDialog() override;

  void Refresh();
  void OnSet();
  CCheckListBox& GetDestinations() { return m_destinations; }

  // The texts of a reference code (status, frequency) and the
  // milliseconds per fade unit of a frequency code.
  static LPCTSTR ReferenceStatusText(int nCode);
  static LPCTSTR ReferenceFrequencyText(int nCode);
  static double MillisecondsPerUnit(int nCode);
  // The fade value text at a slider position.
  static CString FadeText(int nPosition, double dMillisecondsPerUnit);

 protected:
  void OnSecondActivation() override { PostClick(IDC_REFRESH); }
  LPCTSTR BusyText() const override { return "Updating quiet switch parameter status.  Please wait..."; }
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

 private:
  void OnMatrixChosen();
  void ShowFadeValue();

  double m_dMsPerUnit = 0;
  CCheckListBox m_destinations;
};
