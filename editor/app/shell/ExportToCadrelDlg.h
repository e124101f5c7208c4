// CExportToCadrelDlg: the export of the logical database as a sectioned
// text file ("Export Logical Database"). The export starts by itself as soon
// as the dialog opens; in automatic mode (device downloads) the dialog shows
// no button and closes itself. Callers read HasFailed() afterwards, never
// the modal result.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

struct CadrelExportData;

class CExportToCadrelDlg : public CDialog {
  DECLARE_DYNAMIC(CExportToCadrelDlg)

 public:
  static constexpr UINT IDD = 327;
  static constexpr int IDC_STATUS = 303;
  static constexpr int IDC_DESTINATION = 328;
  static constexpr int IDC_DATABASE = 329;
  static constexpr int IDC_BROWSE_DATABASE = 330;
  static constexpr int IDC_BROWSE_DESTINATION = 331;
  static constexpr int IDC_PROGRESS = 332;
  // The progress bar is repainted at most this often.
  static constexpr unsigned kRepaintMs = 30;

  CExportToCadrelDlg(CWnd* pParent, LPCSTR lpszDatabasePath, LPCSTR lpszDestinationPath, BOOL bAutomatic);
  ~CExportToCadrelDlg() override;

  // 1 (the default) adds one to exported numbers; other values write them
  // as held.
  void SetOneBased(int nOneBased) { m_nOneBased = nOneBased; }
  // The device downloads' name: 0 writes one-based numbers.
  void SetZeroBased(int nZeroBased) { m_nOneBased = nZeroBased == 0 ? 1 : 0; }
  void SetAsciiSort(int nSort) { m_nAsciiSort = nSort; }
  // 1 to 16 (others are brought into that range).
  void SetLevelCount(int nCount);
  int GetOneBased() const { return m_nOneBased; }
  int GetAsciiSort() const { return m_nAsciiSort; }
  int GetLevelCount() const { return m_nLevelCount; }

  // 1 from the start of an export until the file was written.
  BOOL HasFailed() const { return m_nFailed != 0; }
  int m_nFailed = 1;

  // Builds and writes the file: 0 when it did not start (a path is
  // empty), 1 when it ran to an end (written or failed).
  int ExportDatabase();
  void OnBrowseDatabase();
  void OnBrowseDestination();

  // A path longer than 20 characters cut back, one folder at a time, until
  // at most 20 remain, then "/..." and the last "/" with the file name.
  static CString ShortenPath(LPCSTR lpszPath);
  // What the export writes, read from the engine session of the window,
  // the active document's router image, device list and preferences; the
  // salvos when the document's preference or the caller (exportSalvos set
  // before) asks for them.
  static void CollectData(HWND hwnd, CadrelExportData& data);

  const CString& GetStatusText() const { return m_strStatus; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void SetStatus(LPCSTR lpszText);
  void SetProgress(int nPos, bool bForce);
  void EnableOkWhenReady();

  CString m_strDatabaseShown, m_strDestinationShown;
  CString m_strDatabasePath, m_strDestinationPath;
  CString m_strStatus;
  BOOL m_bAutomatic = FALSE;
  int m_nOneBased = 1;
  int m_nAsciiSort = 0;
  int m_nLevelCount = 16;
  unsigned long long m_lastRepaint = 0;
};
