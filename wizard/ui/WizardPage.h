// CWizardPage: what every page of the wizard and of its advanced options
// shares: no help button, F1 handed to the page's sheet, the wizard sheet
// whose values the page edits, and the pages' message boxes (always with
// the exclamation icon).
#pragma once

#include "platform/core/String.h"
#include "platform/ui/PropertyPage.h"

class CDataExchange;
class CLumbrixSheet;

class CWizardPage : public CPropertyPage {
  DECLARE_DYNAMIC(CWizardPage)
 public:
  explicit CWizardPage(UINT nIDTemplate);

  // The wizard sheet: the page's own sheet, or for an advanced page the
  // wizard behind its sheet.
  CLumbrixSheet* GetSheet() const;

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

  // A message of the wizard's string table with a caption of it; returns
  // the button pressed.
  int Report(UINT nIDText, UINT nIDCaption, UINT nType = MB_OK);
  int ReportText(const CString& text, UINT nIDCaption, UINT nType = MB_OK);
  void SetButtons(DWORD dwFlags);
  // The range of a spin control of the page.
  void SetSpinRange(int nSpinID, int nLower, int nUpper);
  // Posts the help command to the sheet.
  void ForwardHelp();
};

// The shown form of a path: unchanged up to limit characters; longer, its
// folder part is cut at separators until folder and file fit, and "..."
// stands for what was cut ("C:\Router\Panels\...\North.pan"). A file name
// too long to fit keeps only "..." before it.
CString AbbreviatePath(const CString& path, int limit);

// Moves a shown path between a member and a read-only edit; a long path is
// shown abbreviated, and that is what the next save reads back.
void DDX_ShownPath(CDataExchange* pDX, int nIDC, CString& shownPath);
