// CSingleDocTemplate: the one document of a single-document program with its
// frame window and view. The program gives the resource id (menu,
// accelerators, icon and document string of the frame) and how to make the
// three; File New and Open go through OpenDocumentFile.
//
// The document string (string nIDResource) has its parts separated by "\n":
// window title, document name, new-file name, filter name, filter extension.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/String.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/RecentFileList.h"

class CDocument;
class CFrameWnd;
class CView;

class CSingleDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CSingleDocTemplate)
 public:
  enum DocStringIndex { windowTitle = 0, docName, fileNewName, filterName, filterExt };
  using DocumentMaker = std::function<CDocument*()>;
  // Creates the frame's window (LoadFrame of the template's id, or the
  // frame's own creation); the frame is the template's to delete (it does
  // not delete itself when its window goes).
  using FrameMaker = std::function<CFrameWnd*(UINT nIDResource, CDocument* pDocument)>;
  // Creates the view inside the frame, or none when the frame makes its own.
  using ViewMaker = std::function<CView*(CFrameWnd* pFrame, CDocument* pDocument)>;

  CSingleDocTemplate(UINT nIDResource, DocumentMaker makeDocument, FrameMaker makeFrame, ViewMaker makeView = {});
  ~CSingleDocTemplate() override;

  UINT GetResourceId() const { return m_nIDResource; }
  // The standard profile settings: a recent-file list of nMaxMRU entries
  // (none with 0), read from the profile.
  void LoadStdProfileSettings(int nMaxMRU = 4);
  CRecentFileList* GetRecentFileList() const { return m_pRecentFiles.get(); }
  // Puts the path first in the recent-file list, when there is one.
  void AddToRecentFileList(LPCSTR lpszPathName);
  CString GetDocString(DocStringIndex index) const;
  CDocument* GetDocument() const { return m_pDocument.get(); }
  CFrameWnd* GetFrame() const { return m_pFrame; }

  // The first call makes the document, the frame and the view. Then, with
  // no path, the document's OnNewDocument; with a path, OnOpenDocument and
  // the path becomes the document's. Null when that fails (the document
  // stays as it was).
  CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE);
  // Deletes the frame (when its window is gone or going) and the document.
  void CloseAll();

 private:
  UINT m_nIDResource;
  DocumentMaker m_makeDocument;
  FrameMaker m_makeFrame;
  ViewMaker m_makeView;
  std::unique_ptr<CRecentFileList> m_pRecentFiles;
  std::unique_ptr<CDocument> m_pDocument;
  CFrameWnd* m_pFrame = nullptr;
};
