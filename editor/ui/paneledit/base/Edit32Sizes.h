// CEdit32Sizes: the pixel sizes the larger key-panel editor sheets (12x2,
// SBA, XY and XY LCD) lay their keys, labels, lists and legends out by. A
// sheet makes one when its dialog initialises; it reads the application
// profile section chosen by the screen's width ("Edit32XPanelDialogVGA" up
// to 640 pixels, "...VGA800" up to 800, "...VGA1024" wider) once, and then
// only answers. Nothing is written back; a missing key gives its default,
// and values are taken as they are.
#pragma once

#include "platform/core/Object.h"
#include "platform/ui/Geometry.h"

class CWnd;

class CEdit32Sizes : public CObject {
  DECLARE_DYNCREATE(CEdit32Sizes)
 public:
  // Leaves every value unset (dynamic creation only).
  CEdit32Sizes();
  // Reads the sizes for the width of the screen the sheet's window is on.
  explicit CEdit32Sizes(CWnd* pSheet);
  // Reads the sizes for a screen of that width.
  static CEdit32Sizes ForScreenWidth(int nWidth);
  // The profile section of a screen width.
  static const char* SectionForWidth(int nWidth);

  const CRect& GetButtonRect() const { return m_rcButton; }
  const CPoint& GetButtonOffset() const { return m_ptButtonOffset; }
  const CPoint& GetMargins() const { return m_ptMargins; }
  const CRect& GetSourceListRect() const { return m_rcSourceList; }
  const CRect& GetDestListRect() const { return m_rcDestList; }

  int LegendFontSize = 0;
  int SourceListMargin = 0;
  int SourceListKeyFieldSize = 0;
  int SourceListNameFieldSize = 0;
  int SourceListFontSize = 0;
  int SalvoListMargin = 0;
  int SalvoListKeyFieldSize = 0;
  int SalvoListNameFieldSize = 0;
  int SalvoListFontSize = 0;
  int CommandListMargin = 0;
  int CommandListKeyFieldSize = 0;
  int CommandListNameFieldSize = 0;
  int CommandListFontSize = 0;
  int DestListMargin = 0;
  int DestListKeyFieldSize = 0;
  int DestListNameFieldSize = 0;
  int DestListFontSize = 0;

 private:
  void Read(const char* pszSection);

  CRect m_rcButton;
  CPoint m_ptButtonOffset;
  CPoint m_ptMargins;
  CRect m_rcSourceList;
  CRect m_rcDestList;
};
