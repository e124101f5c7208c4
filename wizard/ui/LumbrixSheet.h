// CLumbrixSheet: the wizard. It owns its ten pages and every value they
// edit: the panel and database paths (full and as shown), the panel
// settings, and the three choices that Finish carries out.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/PropertySheet.h"
#include "wizard/PanelLauncher.h"
#include "wizard/PanelSettings.h"
#include "wizard/ui/Page1.h"
#include "wizard/ui/Page2.h"
#include "wizard/ui/Page3.h"
#include "wizard/ui/Page4.h"
#include "wizard/ui/Page4A.h"
#include "wizard/ui/Page5.h"
#include "wizard/ui/Page6.h"
#include "wizard/ui/Page7.h"
#include "wizard/ui/Page8.h"
#include "wizard/ui/Page9.h"

// The sheet's page numbers where the wizard may open.
constexpr UINT kWelcomePage = 0;
constexpr UINT kPanelLocationPage = 1;
constexpr UINT kDatabaseLocationPage = 2;

class CLumbrixSheet : public CPropertySheet {
  DECLARE_DYNAMIC(CLumbrixSheet)
 public:
  explicit CLumbrixSheet(LPCSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = kWelcomePage);
  ~CLumbrixSheet() override;

  // Reads a panel file into the settings; the database path and its shown
  // form become the file's. A database path that names nothing here is
  // reported and left empty.
  void ReadPanelFile(const char* path);
  // Writes the settings to the panel path; a PanelFileResult.
  int WritePanelFile();
  // One launcher for the panel at a place; a PanelLauncherResult.
  int CreatePanelShortcut(PanelLauncherPlace place, CString* pathOut = nullptr);
  // After Finish: the shortcuts and the start the user chose, each failure
  // reported. Returns the number of failures.
  int CarryOutFinishChoices();

  // Attaches a page's window to the engine with the database path; the
  // first failure for a path is reported once. TRUE when attached.
  BOOL AttachEngine(CWnd* pPage);
  void DetachEngine(CWnd* pPage);

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // ---- the values the pages edit
  CString m_strShownPanelPath;
  CString m_strPanelPath;
  CString m_strShownDatabasePath;  // the full path is m_settings.databasePath
  BOOL m_bPanelFileExists = FALSE;
  PanelSettings m_settings;
  BOOL m_bRunWhenComplete = TRUE;
  BOOL m_bDesktopShortcut = FALSE;
  BOOL m_bStartMenuShortcut = FALSE;

  CPage1 m_page1;
  CPage2 m_page2;
  CPage3 m_page3;
  CPage4 m_page4;
  CPage4A m_page4A;
  CPage5 m_page5;
  CPage6 m_page6;
  CPage7 m_page7;
  CPage8 m_page8;
  CPage9 m_page9;

 protected:
  void OnHelp();
  void OnDestroy() override;

 private:
  CString m_strEngineReported;
};
