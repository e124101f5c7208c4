// CDocument: the data of a document/view program. It has a path name, a
// title (the file name of the path), a modified flag and the views that
// show it; the program's document derives from it and does its own reading
// and writing in the virtual operations.
#pragma once

#include <vector>

#include "platform/core/String.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/UiTypes.h"

class CView;
class CSingleDocTemplate;

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)
 public:
  CDocument();
  ~CDocument() override;
  CDocument(const CDocument&) = delete;
  CDocument& operator=(const CDocument&) = delete;

  const CString& GetPathName() const { return m_strPathName; }
  // Stores the path, takes its file name as the title and, with bAddToMRU,
  // puts it first in its template's recent-file list.
  virtual void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE);
  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCSTR lpszTitle);
  virtual BOOL IsModified() const { return m_bModified; }
  virtual void SetModifiedFlag(BOOL bModified = TRUE);

  // The views (the view calls these when it is given the document and
  // when it goes).
  void AddView(CView* pView);
  void RemoveView(CView* pView);
  const std::vector<CView*>& GetViews() const { return m_views; }
  CView* GetFirstView() const { return m_views.empty() ? nullptr : m_views.front(); }
  // Every view but the sender gets OnUpdate.
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

  // File New: the contents are emptied, the path too, not modified.
  virtual BOOL OnNewDocument();
  // File Open: the contents are emptied; the derived document reads.
  virtual BOOL OnOpenDocument(LPCSTR lpszPathName);
  // Saving is the derived document's: the base writes nothing and fails.
  virtual BOOL OnSaveDocument(LPCSTR lpszPathName);
  virtual void DeleteContents() {}

  CSingleDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

 private:
  friend class CSingleDocTemplate;
  CString m_strPathName;
  CString m_strTitle;
  BOOL m_bModified = FALSE;
  std::vector<CView*> m_views;
  CSingleDocTemplate* m_pDocTemplate = nullptr;
};
