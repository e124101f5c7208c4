// CNXSalvoMap: the [SalvoMap] section of a control-program panel file:
// which salvos a panel lists (every engine salvo or a chosen list), the
// salvo selected last, and the program and panel file that edit a salvo.
// The editor's salvo-button editor and the control program share it; the
// state lives in the panel file, never in an archive.
#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CNXSalvoMap : public CObject {
  DECLARE_DYNCREATE(CNXSalvoMap)

 public:
  // The engine holds at most 255 salvos (ids 0 to 254).
  static constexpr int kMaxSalvos = 255;

  // Without a window: no engine client, show all clear.
  CNXSalvoMap();
  // With the engine client window: show all set until Load reads the file.
  explicit CNXSalvoMap(HWND hwndClient);
  ~CNXSalvoMap() override;

  // The panel file whose [SalvoMap] is read and written; a path longer
  // than the system opens is ignored and the previous one stays.
  void SetIniFile(LPCTSTR lpszPath);
  void SetPanelFile(LPCTSTR lpszPath) { SetIniFile(lpszPath); }
  void SetIniFilePath(LPCTSTR lpszPath) { SetIniFile(lpszPath); }
  LPCTSTR GetIniFile() const { return m_strPanelFile; }
  // Folder against which a relative ("..") editor panel file is resolved
  // in place of the panel file's own folder; the same limit.
  void SetBaseFolder(LPCTSTR lpszPath);
  HWND GetClientWindow() const { return m_hwndClient; }
  void SetClientWindow(HWND hwnd) { m_hwndClient = hwnd; }

  // Reads the section again (a reload repeats the whole load) and writes
  // the engine's database path into the editor panel file.
  void Load();
  void LoadSettings() { Load(); }
  void Clear();
  // The list becomes every engine salvo in the engine's order.
  void LoadAllFromEngine();
  // The list becomes the ids under "Salvo1", "Salvo2", ... (see Load).
  void LoadFromIni();

  int GetCount() const { return m_nCount; }
  int GetListedSalvoCount() const { return GetCount(); }
  // -1 outside the list.
  int GetID(int nIndex) const;
  int GetSalvoIdAt(int nIndex) const { return GetID(nIndex); }
  BOOL Contains(int nId) const;
  int IndexOf(int nId) const;
  BOOL IsShowAll() const { return m_nShowAll != 0; }

  // 0 when the id is listed already or the list is full; else 1. The panel
  // file follows unless every salvo is shown.
  BOOL Add(int nId);
  // Nothing when the id is absent.
  void Remove(int nId);

  int GetLastSelectedSalvoID() const { return m_nLastSelected; }
  int GetLastSelected() const { return m_nLastSelected; }
  // Remembers the id and writes "LastSelectedSalvoID".
  void SetLastSelectedSalvoID(int nId);
  void SetLastSelected(int nId) { SetLastSelectedSalvoID(nId); }

  // The resolved editor panel file and the editor program (a single blank
  // when the panel file names none, or names a file that cannot be here:
  // GetEditorPanFileProblem then says why).
  LPCTSTR GetEditorPanFile() const { return m_strEditorPanFile; }
  LPCTSTR GetEditorExe() const { return m_strEditorExe; }
  // Empty, or why the stored editor panel file names nothing here
  // (a Windows drive path, a path too long).
  const CString& GetEditorPanFileProblem() const { return m_editorPanFileProblem; }
  LPCTSTR GetPanelFilePath() const { return GetEditorPanFile(); }
  LPCTSTR GetEditorPath() const { return GetEditorExe(); }

  // The argument vector that starts the salvo editor on a salvo (negative:
  // a new one) for the caller window: program, "/pt", editor panel file,
  // "ES", id or "N", the window as an unsigned number.
  void BuildEditorArguments(HWND hwndCaller, int nSalvoId, std::vector<CString>& args) const;
  // Starts the salvo editor without waiting. FALSE for a null caller
  // window, and when the program is not an existing executable file or did
  // not start; no shell is ever involved.
  BOOL LaunchEditor(HWND hwndCaller, int nSalvoId);

 private:
  void WriteKeyInt(LPCTSTR lpszKey, int nValue) const;
  // Salvo1 ... SalvoN from the list, then the key that ends it.
  void WriteList() const;
  void ResolveEditorPanFile(LPCTSTR lpszValue);
  void WriteDatabasePath() const;

  int m_ids[kMaxSalvos];
  int m_nCount = 0;
  CString m_strPanelFile;
  HWND m_hwndClient = 0;
  int m_nShowAll = 0;
  int m_nLastSelected = -1;
  CString m_strEditorPanFile;
  CString m_strEditorExe;
  CString m_strBaseFolder;
  CString m_editorPanFileProblem;
};
