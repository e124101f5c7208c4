// The common dialogs: file open and save, folder choice, colour, font and
// printing (to a PDF file). Each runs as a modal loop that a test harness
// answers through the modal hook (the file path, the colour as "RRGGBB",
// the font as "Face,points").
#pragma once

#include <vector>

#include "platform/core/Collections.h"
#include "platform/core/String.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/UiTypes.h"

class CDC;

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
constexpr DWORD OFN_EXPLORER = 0x00080000;
constexpr DWORD OFN_ENABLESIZING = 0x00800000;

struct OPENFILENAME {
  DWORD lStructSize;
  HWND hwndOwner;
  LPCSTR lpstrFilter;
  DWORD nFilterIndex;
  LPSTR lpstrFile;
  DWORD nMaxFile;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  LPCSTR lpstrDefExt;
};

// File open / save. The filter is the system's form: pairs of description
// and patterns separated by '|', ending in "||". The name typed in a save
// dialog is taken whole (quotes and all); with OFN_OVERWRITEPROMPT a file
// that exists under that name, or under another spelling of it, is asked
// about ("<name> already exists.\nDo you want to replace it?"): Yes answers
// with the existing file's name, No leaves the user in the dialog.
class CFileDialog {
 public:
  explicit CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                       CWnd* pParentWnd = nullptr);
  virtual ~CFileDialog() = default;
  virtual INT_PTR DoModal();

  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  CString GetFolderPath() const;
  // Multiple selection.
  POSITION GetStartPosition() const;
  CString GetNextPathName(POSITION& pos) const;

  OPENFILENAME m_ofn{};

 private:
  BOOL m_bOpen;
  CString m_defExt, m_filter, m_initialDir, m_title;
  CWnd* m_pParent;
  std::vector<CString> m_paths;
  // One showing of the dialog; IDRETRY when it is to be shown again.
  INT_PTR RunOnce(const CString& title, const CString& defExt, bool confirm);
  // A path as long as the system takes, or several names of a multiple choice.
  char m_szFile[4096 * 4] = {};
};

// A folder chosen by the user; FALSE when cancelled.
BOOL AfxBrowseForFolder(CWnd* pParent, LPCSTR lpszTitle, LPCSTR lpszInitial, CString& rFolder);

constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_ANYCOLOR = 0x00000100;

struct CHOOSECOLOR {
  DWORD lStructSize;
  HWND hwndOwner;
  COLORREF rgbResult;
  COLORREF* lpCustColors;
  DWORD Flags;
};

class CColorDialog {
 public:
  explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
  virtual ~CColorDialog() = default;
  virtual INT_PTR DoModal();
  COLORREF GetColor() const { return m_cc.rgbResult; }
  void SetCurrentColor(COLORREF clr) { m_cc.rgbResult = clr; }
  CHOOSECOLOR m_cc{};

 private:
  CWnd* m_pParent;
  COLORREF m_custom[16] = {};
};

constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_PRINTERFONTS = 0x00000002;
constexpr DWORD CF_EFFECTS = 0x00000100;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_FIXEDPITCHONLY = 0x00004000;

struct CHOOSEFONT {
  DWORD lStructSize;
  HWND hwndOwner;
  LOGFONT* lpLogFont;
  INT iPointSize;  // tenths of a point
  DWORD Flags;
  COLORREF rgbColors;
};

class CFontDialog {
 public:
  explicit CFontDialog(LOGFONT* lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                       CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);
  virtual ~CFontDialog() = default;
  virtual INT_PTR DoModal();
  void GetCurrentFont(LOGFONT* lplf) const { *lplf = m_lf; }
  CString GetFaceName() const;
  int GetSize() const { return m_cf.iPointSize; }
  COLORREF GetColor() const { return m_cf.rgbColors; }
  int GetWeight() const { return m_lf.lfWeight; }
  BOOL IsBold() const { return m_lf.lfWeight >= FW_SEMIBOLD; }
  BOOL IsItalic() const { return m_lf.lfItalic; }
  BOOL IsUnderline() const { return m_lf.lfUnderline; }
  BOOL IsStrikeOut() const { return m_lf.lfStrikeOut; }
  CHOOSEFONT m_cf{};

 private:
  LOGFONT m_lf{};
  LOGFONT* m_plfUser = nullptr;
  CWnd* m_pParent;
};

constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_PRINTTOFILE = 0x00000020;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;

struct PRINTDLG {
  DWORD lStructSize;
  HWND hwndOwner;
  HDC hDC;
  DWORD Flags;
  WORD nFromPage;
  WORD nToPage;
  WORD nMinPage;
  WORD nMaxPage;
  WORD nCopies;
};

// Printing goes to a PDF file; the dialog names the file (default: the
// temporary folder's "print.pdf").
class CPrintDialog : public CDialog {
 public:
  explicit CPrintDialog(BOOL bPrintSetupOnly,
                        DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                        PD_NOSELECTION,
                        CWnd* pParentWnd = nullptr);
  INT_PTR DoModal() override;
  // The default printer without asking (FALSE when there is none).
  BOOL GetDefaults();
  // A printer context writing the PDF (the caller deletes it).
  HDC GetPrinterDC() const;
  HDC CreatePrinterDC();
  int GetCopies() const { return m_pd.nCopies; }
  BOOL PrintAll() const { return !(m_pd.Flags & (PD_PAGENUMS | PD_SELECTION)); }
  BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
  BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
  int GetFromPage() const { return m_pd.nFromPage; }
  int GetToPage() const { return m_pd.nToPage; }
  CString GetDeviceName() const { return "PDF"; }
  CString GetDriverName() const { return "PDF"; }
  CString GetPortName() const { return m_output; }
  // The PDF file the printer context will write.
  CString GetOutputPath() const { return m_output; }
  void SetOutputPath(LPCSTR lpszPath) { m_output = lpszPath ? lpszPath : ""; }
  // The printer settings the printer context is made with (its orientation;
  // portrait until changed).
  LPDEVMODE GetDevMode() { return &m_devMode; }

  PRINTDLG m_pd{};

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DescribeModal(ModalInfo& info) override;

 private:
  CString m_output;
  DEVMODE m_devMode;
};
