// CStravelDetectedPage: "Detected Matrices", the Stravel edit sheet's page
// of what the frame reported in its last hardware snapshot.
#pragma once

#include "platform/ui/PropertyPage.h"

class CStravelEditSheet;
class CStravelParameterDlg;

class CStravelDetectedPage : public CPropertyPage {
  DECLARE_DYNAMIC(CStravelDetectedPage)
 public:
  explicit CStravelDetectedPage(CStravelEditSheet* pSheet);
  ~CStravelDetectedPage() override;

  // The live parameter window tells the page it has closed.
  void OnDetailDialogClosed() { m_pParameterDlg = nullptr; }

 private:
  CStravelEditSheet* m_pSheet;
  CStravelParameterDlg* m_pParameterDlg = nullptr;
};
