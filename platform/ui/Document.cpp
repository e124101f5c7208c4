/*
 * Keeps a document's path, title, modified flag and view list, and holds both ends of the
 * document-view link together: adding, removing or destroying here also sets the view's back
 * pointer. Reading and writing content is left to overrides.
 */
#include "platform/ui/Document.h"

#include <algorithm>

#include "platform/ui/DocTemplate.h"
#include "platform/ui/View.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::CDocument() = default;

CDocument::~CDocument() {
  // A view may outlive the document, so its back pointer is cleared.
  for (CView* v : std::vector<CView*>(m_views)) v->m_pDocument = nullptr;
}

void CDocument::SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU) {
  m_strPathName = lpszPathName ? lpszPathName : "";
  const int slash = m_strPathName.ReverseFind('/');
  // "/a/b.txt" gives the title "b.txt"; a path without a slash is used whole.
  SetTitle(slash >= 0 ? m_strPathName.Mid(slash + 1) : m_strPathName);
  if (bAddToMRU && !m_strPathName.IsEmpty() && m_pDocTemplate) m_pDocTemplate->AddToRecentFileList(m_strPathName);
}

void CDocument::SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }

void CDocument::SetModifiedFlag(BOOL bModified) { m_bModified = bModified ? TRUE : FALSE; }

void CDocument::AddView(CView* pView) {
  if (!pView || std::find(m_views.begin(), m_views.end(), pView) != m_views.end()) return;
  m_views.push_back(pView);
  pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView) {
  const auto it = std::find(m_views.begin(), m_views.end(), pView);
  if (it == m_views.end()) return;
  m_views.erase(it);
  pView->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  // Walks a copy, so an OnUpdate that adds or removes views does not upset the loop.
  for (CView* v : std::vector<CView*>(m_views)) {
    if (v != pSender) v->OnUpdate(pSender, lHint, pHint);
  }
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  m_strTitle = "Untitled";
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCSTR) {
  // Runs before the flag is cleared, so a DeleteContents that marks the document modified still
  // ends unmodified.
  DeleteContents();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCSTR) { return FALSE; }
