// CMultipleTakeDialog: chooses one source and any number of destinations
// for the panels' "Take Multiple Destinations" command.
#pragma once

#include <vector>

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CMultipleTakeDialog : public CDialog {
  DECLARE_DYNAMIC(CMultipleTakeDialog)

 public:
  static constexpr UINT IDD = 206;
  enum : int { IDC_DEST_LIST = 175, IDC_SOURCE_LIST = 176 };

  explicit CMultipleTakeDialog(CWnd* pParent = nullptr);

  // Filled by the caller before the dialog opens.
  std::vector<CString> m_destinationNames;
  std::vector<int> m_destinationNumbers;
  std::vector<CString> m_sourceNames;
  std::vector<int> m_sourceNumbers;
  CString m_sourceName;
  int m_sourceNumber = -1;
  // The rows chosen at OK, in list order.
  std::vector<CString> m_chosenNames;
  std::vector<int> m_chosenNumbers;
  CString m_title;

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  void OnSourceChanged();
  void FormatTitle();
};
