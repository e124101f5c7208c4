// CNX_LogicalDbPage: the base of the pages of the "Edit Logical Database"
// sheet. It knows the sheet and its own page index, tells the sheet when it
// becomes active, and passes F1 and the Help command on to the sheet, which
// opens the topic of the active page.
#pragma once

#include "platform/ui/PropertyPage.h"

class CNX_EditLogicalDatabase;
struct DialogTemplate;

class CNX_LogicalDbPage : public CPropertyPage {
  DECLARE_DYNAMIC(CNX_LogicalDbPage)
 public:
  CNX_LogicalDbPage(const DialogTemplate& tmpl, CNX_EditLogicalDatabase* pSheet, int nPageIndex);
  ~CNX_LogicalDbPage() override;

  int GetPageIndex() const { return m_nPageIndex; }
  CNX_EditLogicalDatabase* GetSheet() const { return m_pSheet; }

  // Tells the sheet this page is active (the derived pages call it first).
  BOOL OnSetActive() override;

 protected:
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // TRUE once the sheet has run its OnInitDialog.
  BOOL SheetReady() const;

  CNX_EditLogicalDatabase* m_pSheet;

 private:
  int m_nPageIndex;
};
