// CNX_EditRouterSignalTypeGeneral: the "General" page of the I/O hardware
// module sheet: the module's take mode, timing mode (Auto, Standard with a
// time reference, Advance with a take delay in microseconds), its module
// option and its slot and matrix IDs. The module option list stays usable
// on a frame that cannot be edited, and is all that page then writes.
#pragma once

#include "editor/ui/framepages/HardwareModulePage.h"

class CNX_EditRouterSignalTypeGeneral : public CNX_HardwareModulePage {
  DECLARE_DYNCREATE(CNX_EditRouterSignalTypeGeneral)
 public:
  enum {
    IDD = 368,
    IDC_AUTO = 228,
    IDC_STANDARD = 845,
    IDC_ADVANCE = 846,
    IDC_TIME_REFERENCE = 437,
    IDC_TAKE_MODE = 438,
    IDC_RESTORE_SOURCE = 439,
    IDC_INTERRUPT = 440,
    IDC_TAKE_DELAY = 847,
    IDC_MODULE_OPTIONS = 1002,
    IDC_SLOT_ID = 848,
    IDC_MATRIX_ID = 849,
    IDC_MISC_GROUP = 850,
    IDC_INTERRUPT_LABEL = 851,
    IDC_RESTORE_LABEL = 852,
  };
  static constexpr int kMaxTakeDelay = 44999;

  CNX_EditRouterSignalTypeGeneral();
  CNX_EditRouterSignalTypeGeneral(CNX_Matrix* pMatrix, BOOL bEditable, int* pChanged);

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  void ShowTimingMode(int nMode);
  void OnTimeReferenceChanged();
  void OnRestoreSourceChanged();
  void OnTakeDelayChanged();

  int m_nInputs = 0;
  int m_nTimingMode = -1;
  int m_nShownMode = -1;
  int m_nTimeReference = 0;
  int m_nTakeDelay = 0;
  int m_nRestoreSource = -1;
  CString m_slotText;
  CString m_matrixText;
};
