/*
 * Makes the document, frame and view through three callbacks on the first open and reuses them
 * afterwards, so a later open refills the same document. The template owns the document and the
 * frame, and both end in CloseAll, which the destructor also runs. A path that loads is handed to
 * the document's SetPathName, whose base version passes it back here for the recent-file list.
 */
#include "platform/ui/DocTemplate.h"

#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CCmdTarget)

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, DocumentMaker makeDocument, FrameMaker makeFrame,
                                       ViewMaker makeView)
    : m_nIDResource(nIDResource),
      m_makeDocument(std::move(makeDocument)),
      m_makeFrame(std::move(makeFrame)),
      m_makeView(std::move(makeView)) {}

CSingleDocTemplate::~CSingleDocTemplate() { CloseAll(); }

// Skips index line breaks: for "A\nB\nC" and index 1, start moves from 0 to 2 and end is 3, giving
// "B". The last part needs no break after it; a missing part gives an empty string.
CString CSingleDocTemplate::GetDocString(DocStringIndex index) const {
  CString all;
  if (!CResourceTable::Get().LoadString(m_nIDResource, all)) return CString();
  int start = 0;
  for (int i = 0; i < static_cast<int>(index); ++i) {
    const int next = all.Find('\n', start);
    if (next < 0) return CString();
    start = next + 1;
  }
  const int end = all.Find('\n', start);
  return end < 0 ? all.Mid(start) : all.Mid(start, end - start);
}

void CSingleDocTemplate::LoadStdProfileSettings(int nMaxMRU) {
  if (nMaxMRU <= 0) {
    m_pRecentFiles.reset();
    return;
  }
  m_pRecentFiles = std::make_unique<CRecentFileList>(nMaxMRU);
  m_pRecentFiles->ReadList();
}

void CSingleDocTemplate::AddToRecentFileList(LPCSTR lpszPathName) {
  if (m_pRecentFiles) m_pRecentFiles->Add(lpszPathName);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible) {
  if (!m_pDocument) {
    m_pDocument.reset(m_makeDocument ? m_makeDocument() : nullptr);
    if (!m_pDocument) return nullptr;
    // Set before the frame maker runs, so code called from there can already reach the template.
    m_pDocument->m_pDocTemplate = this;
    m_pFrame = m_makeFrame ? m_makeFrame(m_nIDResource, m_pDocument.get()) : nullptr;
    if (!m_pFrame) {
      m_pDocument.reset();
      return nullptr;
    }
    m_pFrame->m_bAutoDelete = FALSE;  // the template deletes it
    if (m_makeView) {
      if (CView* view = m_makeView(m_pFrame, m_pDocument.get())) {
        // Skipped when the maker has already tied the view to a document.
        if (!view->GetDocument()) m_pDocument->AddView(view);
      }
    }
    if (CWinApp* app = AfxGetApp(); app && !app->m_pMainWnd) app->m_pMainWnd = m_pFrame;
  }
  CDocument* doc = m_pDocument.get();
  if (!lpszPathName) {
    if (!doc->OnNewDocument()) return nullptr;
  } else {
    // A failed load returns before SetPathName, so the failed path is not recorded here.
    if (!doc->OnOpenDocument(lpszPathName)) return nullptr;
    doc->SetPathName(lpszPathName);
  }
  if (bMakeVisible && m_pFrame->GetSafeHwnd() && !m_pFrame->IsWindowVisible()) m_pFrame->ShowWindow(SW_SHOW);
  return doc;
}

void CSingleDocTemplate::CloseAll() {
  if (m_pFrame) {
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == m_pFrame) app->m_pMainWnd = nullptr;
    if (m_pFrame->GetSafeHwnd()) m_pFrame->DestroyWindow();
    delete m_pFrame;
    m_pFrame = nullptr;
  }
  // Goes after the frame, so window teardown can still use the document.
  m_pDocument.reset();
}
