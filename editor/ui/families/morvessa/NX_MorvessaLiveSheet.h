// CNX_MorvessaLiveSheet: the modal sheet around live pages of a running
// Morvessa frame. It locks and unlocks every page around an exchange with
// the frame, shows only OK (where Apply would be), opens the help of the
// page shown, and aborts every page's waits when the user closes it.
#pragma once

#include <vector>

#include "platform/ui/PropertySheet.h"

class CNX_MorvessaLivePage;

class CNX_MorvessaLiveSheet : public CPropertySheet {
  DECLARE_DYNAMIC(CNX_MorvessaLiveSheet)
 public:
  CNX_MorvessaLiveSheet(LPCTSTR lpszCaption, CWnd* pParent, UINT nFirstPage);

  // Calls EnableControls of every page whose window exists.
  void EnableControls(BOOL bEnable);
  // The help context without an active page.
  virtual UINT DefaultHelpContext() const = 0;
  UINT HelpContext() const;

 protected:
  // Adds a live page (the sheet keeps the list of its own pages).
  void AddLivePage(CNX_MorvessaLivePage* pPage);
  // Activates the pages in the order given (every page's window exists
  // afterwards), then hides Cancel and Apply and puts OK where Apply was.
  void ActivateAndArrange(const std::vector<CNX_MorvessaLivePage*>& order);
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  std::vector<CNX_MorvessaLivePage*> m_livePages;
};
