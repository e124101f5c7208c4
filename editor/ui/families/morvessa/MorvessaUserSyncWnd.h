// CMorvessaUserSyncWnd: the modeless "Vistrel User Synchronization" window
// shown while a Morvessa frame's fetched users are merged into the web-user
// server's during an upload. InstallMorvessaUserSyncWindow() makes the
// frames show it around every merge.
#pragma once

#include "platform/ui/Dialog.h"

class CMorvessaUserSyncWnd : public CDialog {
  DECLARE_DYNAMIC(CMorvessaUserSyncWnd)
 public:
  static constexpr UINT IDD = 389;
  static constexpr int IDC_TEXT = 1001;

  explicit CMorvessaUserSyncWnd(CWnd* pParent = nullptr);
  ~CMorvessaUserSyncWnd() override;
  // Creates and shows it over the parent (nullptr: the main window).
  BOOL Show(CWnd* pParent);

  // The window while a merge runs (nullptr otherwise).
  static CMorvessaUserSyncWnd* GetShown();
};

void InstallMorvessaUserSyncWindow();
