// CNX_EditPropertyPage: the base of the panel editor pages that show the
// panel's configuration errors. Each activation runs the panel's check;
// while it finds errors the page shows its hidden "Warning" frame (927)
// and "View Errors>>" button (335) and a red sentence with their number
// inside the frame; "View Errors>>" lists them in "Panel Errors".
// A template without the frame never shows the sentence; its "View
// Errors>>", where it has one, still follows the count.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/PropertyPage.h"

class CColorStaticST;
class CControlPanel;
class CNX_ErrorList;

// "This panel's configuration has %d error[s]." and, for the key pages,
// " You will not be able to download it with errors!"; empty for 0.
CString FormatPanelErrorText(int nCount, bool bDownloadSentence);

class CNX_EditPropertyPage : public CPropertyPage {
  DECLARE_DYNAMIC(CNX_EditPropertyPage)
 public:
  static constexpr int IDC_WARNING = 927;
  static constexpr int IDC_VIEW_ERRORS = 335;

  CNX_EditPropertyPage(CControlPanel* pPanel, const DialogTemplate& tmpl, void* pCaller = nullptr);
  ~CNX_EditPropertyPage() override;

  // Hides the template's hidden controls (the warning frame and button
  // among them) before the page is first shown.
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  // Runs the check again; shows or hides the warning when the count changed.
  void RefreshConfigurationErrors();
  int GetErrorCount() const { return m_nErrorCount; }
  CNX_ErrorList& GetErrorList() const { return *m_pErrors; }
  const CRect& GetErrorTextRect() const { return m_rcErrorText; }
  // The red sentence's window (null before the first error).
  CWnd* GetErrorTextWindow() const;
  CControlPanel* GetEditedPanel() const { return m_pPanel; }
  int GetScreenSizeClass() const { return m_nScreenSizeClass; }
  // Opens "Panel Errors" on the page's list.
  void OnViewErrors();

 protected:
  // Whether the red sentence ends with the download sentence.
  virtual bool ShowsDownloadSentence() const { return false; }
  // Sets the rectangle the sentence is drawn in (pages that place the frame
  // themselves).
  void SetErrorTextRect(const CRect& rc);
  void* GetCaller() const { return m_pCaller; }
  // The key pages' own message: a key click posts it with the key index,
  // so that fnEdit runs once the click is over; F1 goes on to the sheet.
  void MapKeyEditAndHelp(UINT nEditMessage, std::function<void(int)> fnEdit, CWnd* pSheet);

  CControlPanel* m_pPanel;

 private:
  UINT m_nTemplateId;
  void* m_pCaller;
  std::unique_ptr<CNX_ErrorList> m_pErrors;
  CRect m_rcErrorText;
  int m_nErrorCount = 0;
  int m_nScreenSizeClass = 0;
  CWnd* m_pErrorFrame = nullptr;
  // The red sentence, over the frame.
  std::unique_ptr<CColorStaticST> m_pErrorText;
  void ShowErrorText();
};

// True when the page's name box holds a name (or the page is hidden);
// otherwise the user is told the name cannot be empty and the box takes the
// focus.
bool CheckPanelNameGiven(CWnd& page, int nNameId);
