// CShowProgress: the painted percentage bar that the device download
// dialogs place over a frame of their own. It draws at once on every step,
// so it shows while the download blocks the user-interface thread.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Wnd.h"

class CShowProgress : public CWnd {
  DECLARE_DYNAMIC(CShowProgress)
 public:
  CShowProgress();
  ~CShowProgress() override;

  // A child window (caption a single blank) over the caller's rectangle.
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // Position 0, without repainting.
  void Reset() { m_nPosition = 0; }
  // A negative range is ignored.
  void SetRange(int nRange);
  // Adds to the position, draws at once and handles every message waiting
  // before it returns; 0 only redraws.
  void Step(int nAmount);
  // The same, under the name the download pages use.
  void Advance(int nAmount) { Step(nAmount); }

  int GetPosition() const { return m_nPosition; }
  int GetRange() const { return m_nRange; }
  // position / range (the position itself for range 0), at most 1.
  double GetFraction() const;
  // The whole percentage as drawn: "%3d" and a percent sign.
  CString GetPercentText() const;

  COLORREF m_crBar;
  COLORREF m_crRest;
  COLORREF m_crText;

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;

 private:
  void Draw(CDC* pDC);

  int m_nPosition = 0;
  int m_nRange = 100;
};
