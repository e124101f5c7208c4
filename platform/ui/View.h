// CView: a child window that shows a document. The document tells it of
// changes through OnUpdate; it paints through OnDraw.
#pragma once

#include "platform/ui/Wnd.h"

class CDC;
class CDocument;

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)
 public:
  CView();
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  // The first update after the view and its document are set up; the base
  // updates the view.
  virtual void OnInitialUpdate();
  // The document changed (pSender the view that changed it, or none).
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
  virtual void OnDraw(CDC* pDC);

 protected:
  void OnPaint() override;

 private:
  friend class CDocument;
  CDocument* m_pDocument = nullptr;
};
