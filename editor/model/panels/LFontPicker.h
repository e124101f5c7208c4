// CLFontPicker: finds the largest font at which a set of texts fits a
// rectangle of a device context (the key caps and titles of printed pages).
// The height only ever goes down: fitting several texts in a row ends at a
// height at which every one of them fits, and one SelectFittedFont then
// serves them all.
#pragma once

#include <memory>

#include "platform/core/WinTypes.h"
#include "platform/ui/Geometry.h"

class CDC;
class CFont;

class CLFontPicker {
 public:
  static constexpr int kDefaultHeight = 500;

  explicit CLFontPicker(CDC* pDC);
  ~CLFontPicker();
  CLFontPicker(const CLFontPicker&) = delete;
  CLFontPicker& operator=(const CLFontPicker&) = delete;

  void SetFitRect(const CRect& rc) { m_rect = rc; }
  // Sets the start and the current height.
  void SetStartHeight(int nHeight);
  // Every field of the description; its height is replaced by the current height.
  void SetLogFont(const LOGFONT* pLogFont);
  // When on, every try first handles the waiting window messages.
  void SetPumpMessages(bool bPump) { m_bPump = bPump; }
  // A fitting in progress stops at its next try.
  void Abort() { m_bAbort = true; }
  // Lowers the current height until the text fits (never below 1).
  void FitText(LPCTSTR lpszText);
  // Makes the font at the current height and selects it.
  void SelectFittedFont();
  // Selects the previous font back, deletes the made one and goes back to
  // the start height.
  void Release();
  int GetHeight() const { return m_nHeight; }

 private:
  CDC* m_pDC;
  CRect m_rect{0, 0, 10, 10};
  int m_nStart = kDefaultHeight;
  int m_nHeight = kDefaultHeight;
  LOGFONT m_logFont{};
  std::unique_ptr<CFont> m_pFont;
  CFont* m_pPrevious = nullptr;
  bool m_bPump = false;
  bool m_bAbort = false;
};
