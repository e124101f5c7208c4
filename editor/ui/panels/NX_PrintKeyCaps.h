// CNX_PrintKeyCaps: "Printing Key Caps", the print job of panel key caps and
// its progress window. It asks for the printer (landscape), prints one page
// per panel that takes a download, in increasing panel address, and closes
// itself; "Abort" ends it after the page being drawn. Each panel draws its
// own page (CControlPanel::PrintKeyCaps) with the job's services.
//
// The job is run modally; the window shows only while pages are printed
// (an empty set starts and ends the printer document without showing it).
#pragma once

#include <memory>

#include "common/NXTag.h"
#include "editor/model/panels/NX_KeyCapJob.h"
#include "platform/ui/Dialog.h"

class CControlPanel;
class CNX_DeviceList;
class CNX_KeyCapText;

class CNX_PrintKeyCaps : public CDialog, public CNX_KeyCapJob {
  DECLARE_DYNAMIC(CNX_PrintKeyCaps)
 public:
  static constexpr UINT IDD = 150;
  static constexpr int IDC_ABORT = 219;
  static constexpr int IDC_STATUS = 235;
  static constexpr int kAddresses = 512;
  static constexpr const char* kDocumentName = "Norvex Panel Editor";

  // The panels at the set's addresses (below 512) are the device list's.
  CNX_PrintKeyCaps(const CNXTag* pAddresses, CNX_DeviceList* pDevices, CWnd* pParent = nullptr);
  ~CNX_PrintKeyCaps() override;

  // Prints this panel object (an editor's working copy) instead of the set.
  void SetPanelSelection(CControlPanel* pPanel) { m_pPanel = pPanel; }
  // What the job takes from the document: the hard-panel font and the key colours.
  void SetHardPanelFont(const LOGFONT& lf);
  void SetButtonColors(const CNX_ButtonColor* pColors) { m_pColors = pColors; }
  // The PDF the printer writes (else the print dialog's default).
  void SetOutputPath(LPCTSTR lpszPath) { m_strOutput = lpszPath ? lpszPath : ""; }

  int GetPrintCount() const { return m_nPrintCount; }
  int GetPrintedCount() const { return m_nPrinted; }
  // The last status shown, and whether the window was shown at all.
  const CString& GetStatusText() const { return m_strStatus; }
  BOOL WasShown() const { return m_bShown; }

  // ---- CNX_KeyCapJob
  BOOL IsAborted() override;
  CNX_KeyCapText* GetKeyCapText() override { return m_pText.get(); }
  BOOL GetHardPanelFont(LOGFONT& lf) const override;
  const CNX_ButtonColor* GetButtonColors() const override { return m_pColors; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnCancel() override;

 private:
  // Runs the whole job; the dialog ends itself afterwards.
  void Print();
  void PrintPanel(CControlPanel& panel, CDC& dc);
  void ShowStatus();

  const CNXTag* m_pAddresses;
  CNX_DeviceList* m_pDevices;
  CControlPanel* m_pPanel = nullptr;
  int m_nPrintCount = 0;
  int m_nPrinted = 0;
  BOOL m_bAborted = FALSE;
  std::unique_ptr<CNX_KeyCapText> m_pText;
  LOGFONT m_font{};
  BOOL m_bHasFont = FALSE;
  const CNX_ButtonColor* m_pColors = nullptr;
  CString m_strOutput;
  CString m_strStatus;
  BOOL m_bShown = FALSE;
};

// The key-cap print of the panels at the addresses (the router window's and
// the panel list's "&Print Key Caps"): runs the job over the device list
// with the document's hard-panel font and key colours.
void PrintPanelKeyCaps(const CNXTag& addresses, CNX_DeviceList* pDevices, const LOGFONT* pHardPanelFont,
                       const CNX_ButtonColor* pColors, CWnd* pParent);
// The same for one panel object (a panel editor's copy).
void PrintPanelKeyCaps(CControlPanel* pPanel, const LOGFONT* pHardPanelFont, const CNX_ButtonColor* pColors,
                       CWnd* pParent);
