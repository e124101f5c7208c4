// CNX_Edit2RUABAPanelButnAssignmentsTab: "Assignments", tab 2 of the
// two-unit ABA panel editor: the ABA assignments page with 48 keys (ids
// 201-248), block A of four rows of nine and block B of four rows of
// three, squares of 40 pixels. An SB panel (model 38) keeps only its
// lowest destination, and only while the database has it.
#pragma once

#include "editor/ui/paneledit/aba/NX_EditABAPanelButnAssignmentsTab.h"

class CNX_Edit2RUABAPanel;

class CNX_Edit2RUABAPanelButnAssignmentsTab : public CNX_EditABAPanelButnAssignmentsTab {
  DECLARE_DYNAMIC(CNX_Edit2RUABAPanelButnAssignmentsTab)
 public:
  static constexpr int kKeys = 48;
  explicit CNX_Edit2RUABAPanelButnAssignmentsTab(CNX_Edit2RUABAPanel* pSheet);

 protected:
  CRect KeyRect(int nKey) const override;
  CRect DestinationGroupRect(CRect rcPanelList) const override;
  bool TrimDestinations() override;
};
