#include "editor/widgets/IniControlLayout.h"

#include <cstdio>

#include "editor/base/utilities/NX_IniFile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"

namespace {

// Characters read for one "%d,%d" value (the terminator included).
constexpr DWORD kValueChars = 100;

// Reads two integers "%d,%d" from a key; false when the key is missing or
// does not start with two numbers.
bool ReadPair(const CNX_IniFile& ini, LPCSTR lpszSection, LPCSTR lpszKey, int& a, int& b) {
  if (!lpszSection || !lpszKey) return false;
  char text[kValueChars] = {};
  if (ini.GetString(lpszSection, lpszKey, text, kValueChars) == 0) return false;
  return std::sscanf(text, "%d,%d", &a, &b) == 2;
}

}  // namespace

CIniControlLayout::CIniControlLayout(LPCSTR lpszPath, CDialog* pDialog)
    : m_pIniFile(new CNX_IniFile(lpszPath)), m_pDialog(pDialog) {
  if (!m_pDialog) {
    const LONG units = GetDialogBaseUnits();
    m_nBaseUnitX = LOWORD(units);
    m_nBaseUnitY = HIWORD(units);
  }
}

CIniControlLayout::~CIniControlLayout() { delete m_pIniFile; }

void CIniControlLayout::PlaceControl(LPCSTR lpszSection, LPCSTR lpszPosKey, LPCSTR lpszSizeKey, CWnd* pControl,
                                     int nShow) {
  if (!pControl || !pControl->IsWindowCreated()) return;
  int x = 0, y = 0, cx = 0, cy = 0;
  if (ReadPair(*m_pIniFile, lpszSection, lpszPosKey, x, y) && ReadPair(*m_pIniFile, lpszSection, lpszSizeKey, cx, cy)) {
    RECT rect{x, y, x + cx, y + cy};
    if (m_pDialog) m_pDialog->MapDialogRect(&rect);
    else DialogToPixels(rect);
    pControl->MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
  }
  if (nShow) pControl->ShowWindow(SW_SHOW);
}

void CIniControlLayout::DialogToPixels(RECT& rect) const {
  rect.left = ScaleX(rect.left);
  rect.right = ScaleX(rect.right);
  rect.top = ScaleY(rect.top);
  rect.bottom = ScaleY(rect.bottom);
}

// Dialog units to pixels: integer division truncates toward zero, for
// negative offsets too.
int CIniControlLayout::ScaleX(int nValue) const { return nValue * m_nBaseUnitX / 4; }

int CIniControlLayout::ScaleY(int nValue) const { return nValue * m_nBaseUnitY / 8; }

void CIniControlLayout::SetBaseUnits(int nHorizontal, int nVertical) {
  m_nBaseUnitX = nHorizontal;
  m_nBaseUnitY = nVertical;
}
