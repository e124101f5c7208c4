// CColorStaticST: a static text whose text colour its page sets, for the
// blue notes beside the identifier pickers of the editors' pages.
#pragma once

#include "platform/ui/GdiObject.h"
#include "platform/ui/Static.h"

class CColorStaticST : public CStatic {
  DECLARE_DYNAMIC(CColorStaticST)
 public:
  CColorStaticST();
  ~CColorStaticST() override;

  // -1 returns the text to the system's button-text colour.
  void SetTextColor(COLORREF crText);
  COLORREF GetTextColor() const { return m_crText; }
  COLORREF GetBkColor() const { return m_crBk; }

  HBRUSH CtlColor(CDC* pDC, UINT nCtlColor) override;

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnDestroy() override;

 private:
  COLORREF m_crText;
  COLORREF m_crBk;
  CBrush m_brBk;
};
