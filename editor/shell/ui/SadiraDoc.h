// CSadiraDoc: the editor's one document. The engine holds the live
// database and writes the ".da4" file; the document attaches the editor to
// the engine, opens, creates and closes databases through it, keeps the
// editor's copy of the logical database (the router image) and the
// editor-side objects of the database, and answers the stored model's
// questions (CNX_EditorContext).
#pragma once

#include <memory>
#include <vector>

#include "editor/shell/support/NX_EditorContext.h"
#include "platform/core/String.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/UiTypes.h"

class CRouterImage;
class CNX_LogicalDatabaseErrors;
class CNX_IconsManager;
class CPreferences;
class CWnd;

// The document's strings (string table ids).
enum : unsigned {
  IDS_NEW_WITH_OTHER_CLIENTS = 61207,
  IDS_OTHER_DATABASE_IN_USE = 61208,
};

// A window that shows the document (the start view and the personalities'
// views): UpdateAllViews calls OnUpdate.
class CSadiraView {
 public:
  virtual ~CSadiraView() = default;
  virtual void OnUpdate(CSadiraView* pSender, LPARAM lHint) = 0;
};

class CSadiraDoc : public CCmdTarget, public CNX_EditorContext {
 public:
  CSadiraDoc();
  ~CSadiraDoc() override;
  CSadiraDoc(const CSadiraDoc&) = delete;
  CSadiraDoc& operator=(const CSadiraDoc&) = delete;

  // ---- the framework's document
  const CString& GetPathName() const { return m_strPathName; }
  void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE);
  CString GetTitle() const;
  BOOL IsModified() const { return m_bModified; }
  void SetModifiedFlag(BOOL bModified = TRUE);
  void AddView(CSadiraView* pView);
  void RemoveView(CSadiraView* pView);
  void UpdateAllViews(CSadiraView* pSender, LPARAM lHint = 0);

  // The first call records that it has run; the second attaches to the
  // engine and opens the start database; later calls make a new database.
  BOOL OnNewDocument();
  BOOL OnOpenDocument(LPCSTR lpszPathName);
  // Saving arrives with the companion files; until then it says so and
  // writes nothing.
  BOOL OnSaveDocument(LPCSTR lpszPathName);
  // The close check of the main frame; FALSE when the user cancels.
  BOOL QueryCloseDatabase();
  // Posts "RTTE_Close" to every program and waits (serving messages) until
  // at most one client is left or the wait runs out; the last count.
  int CloseOtherClients();
  BOOL ConfirmCloseOtherClients();
  // Re-attaches after the engine host died: opens the session again on the
  // document's path and pulls the definitions. TRUE when attached.
  BOOL ReattachAfterEngineLoss();

  // ---- engine settings the frame edits (the setters mark the document
  // modified; they refuse before the attach and while loading)
  BOOL GetSoftPanelFont(LOGFONT& lf) const;
  BOOL GetHardPanelFont(LOGFONT& lf) const;
  BOOL SetSoftPanelFont(const LOGFONT& lf);
  BOOL SetHardPanelFont(const LOGFONT& lf);

  // ---- accessors
  CRouterImage* GetRouterImage() const { return m_pRouterImage.get(); }
  CNX_LogicalDatabaseErrors* GetErrors() const { return m_pErrors.get(); }
  CNX_IconsManager* GetIconsManager() const { return m_pIconsManager.get(); }
  CPreferences* GetPreferences() const { return m_pPreferences.get(); }
  HWND GetMainWindowHandle() const { return m_hMainWnd; }
  int GetLinkState() const { return m_nLinkState; }
  BOOL IsLoading() const { return m_bLoading; }
  BOOL IsSessionOpen() const { return m_bSessionOpen; }
  BOOL IsWriteTokenHeld() const { return m_bWriteTokenHeld; }
  BOOL HaveTieLinesChanged() const { return m_bTieLinesChanged; }
  void SetTieLinesChanged(BOOL b) { m_bTieLinesChanged = b; }
  // The device list (CNX_DeviceList) joins the document with the stored
  // device model; until then the document owns none and reads no device
  // files.

  // The frame's window, given to every engine call.
  void SetMainWindow(CWnd* pFrame) { m_pFrame = pFrame; }

  // ---- CNX_EditorContext
  BOOL AreLogicalCountsKnown() const override;
  int GetSourceCount() const override;
  int GetDestinationCount() const override;
  BOOL GetSourceName(int nSource, CString& strName) const override;
  BOOL GetDestinationName(int nDestination, CString& strName) const override;
  int GetSourceIconIndex(int nSource) const override;
  int GetDestinationIconIndex(int nDestination) const override;
  BOOL GetCategoryName(int nCategory, CString& strName) const override;
  BOOL GetIndexName(int nIndex, CString& strName) const override;
  int GetLevelCount() const override;
  DWORD GetLevelEnables() const override;
  BOOL GetLevelName(int nLevel, CString& strName) const override;
  COLORREF GetLevelColor(int nLevel) const override;
  int GetLocalSalvoCount() const override { return 0; }
  BOOL GetLocalSalvo(int, int&, CString&) const override { return FALSE; }
  const CNX_CommandList* GetCommandList() const override { return nullptr; }
  const CValidParametricInformation* GetValidParametrics() const override { return nullptr; }
  int GetPreferenceInt(LPCTSTR lpszKey, int nDefault) const override;
  CString GetPreferenceString(LPCTSTR lpszKey, LPCTSTR lpszDefault) const override;
  CString GetDatabaseName() const override;
  CString GetProgramFolder() const override;
  CString GetHostName() const override;
  DWORD GetHostAddress() const override;
  BOOL AskYesNo(LPCTSTR lpszText, LPCTSTR lpszCaption) override;
  void ReportMessage(LPCTSTR lpszText, MessageKind nKind) override;

 private:
  void StartupAttach();
  void LoadFromEngine();
  void ReadIcons();
  void Validate();
  void MakeDefaultShape();
  void PostCloseToFrame();
  HWND Key() const { return m_hMainWnd; }

  CString m_strPathName;
  BOOL m_bModified = FALSE;
  std::vector<CSadiraView*> m_views;
  CWnd* m_pFrame = nullptr;

  int m_nLinkState = 0;
  BOOL m_bLoading = TRUE;
  HWND m_hMainWnd = 0;
  BOOL m_bSessionOpen = FALSE;
  BOOL m_bWriteTokenHeld = FALSE;
  HANDLE m_hDirtyEvent = nullptr;
  BOOL m_bTieLinesChanged = FALSE;
  std::unique_ptr<CRouterImage> m_pRouterImage;
  std::unique_ptr<CNX_LogicalDatabaseErrors> m_pErrors;
  std::unique_ptr<CNX_IconsManager> m_pIconsManager;
  std::unique_ptr<CPreferences> m_pPreferences;
  CNX_EditorContext* m_pPreviousContext = nullptr;
};
