/*
 * Fills a set of layout sizes from one profile section, picked by screen width. Both the window
 * constructor and ForScreenWidth turn a width into a section name and pass it to the member Read,
 * which assigns the rectangles, points and list sizes in one pass. The file-local helpers do the
 * lookups, each with its own default, so a section may be partial or absent.
 */
#include "editor/ui/paneledit/base/Edit32Sizes.h"

#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "platform/core/Profile.h"
#include "platform/ui/Wnd.h"

IMPLEMENT_DYNCREATE(CEdit32Sizes, CObject)

namespace {

int Read(const char* pszSection, const char* pszKey, int nDefault) {
  return static_cast<int>(GetProfileInt(pszSection, pszKey, nDefault));
}

// The profile holds a width and height, while CRect wants right and bottom edges, so these are
// added up here. The source list defaults 10, 150, 100, 250 become the rectangle (10, 150, 110,
// 400).
CRect ReadRect(const char* pszSection, const char* pszPrefix, int nLeft, int nTop, int nWidth, int nHeight) {
  const CString prefix(pszPrefix);
  const int left = Read(pszSection, prefix + "Left", nLeft);
  const int top = Read(pszSection, prefix + "Top", nTop);
  const int width = Read(pszSection, prefix + "Width", nWidth);
  const int height = Read(pszSection, prefix + "Height", nHeight);
  return CRect(left, top, left + width, top + height);
}

}  // namespace

CEdit32Sizes::CEdit32Sizes() = default;

CEdit32Sizes::CEdit32Sizes(CWnd*) { Read(SectionForWidth(PanelEditorScreenWidth())); }

CEdit32Sizes CEdit32Sizes::ForScreenWidth(int nWidth) {
  CEdit32Sizes sizes;
  sizes.Read(SectionForWidth(nWidth));
  return sizes;
}

const char* CEdit32Sizes::SectionForWidth(int nWidth) {
  // Both bounds are inclusive and tested in ascending order: 800 gives the second section, 801 the
  // last.
  if (nWidth <= 640) return "Edit32XPanelDialogVGA";
  if (nWidth <= 800) return "Edit32XPanelDialogVGA800";
  return "Edit32XPanelDialogVGA1024";
}

void CEdit32Sizes::Read(const char* pszSection) {
  m_rcButton = ReadRect(pszSection, "Button", 10, 10, 50, 50);
  // Grows the rectangle by one pixel on every side, after the lookup: the default (10, 10, 60, 60)
  // ends as (9, 9, 61, 61), 52 pixels wide.
  m_rcButton.InflateRect(1, 1);
  // The :: is needed because the member Read hides the file-local function of the same name.
  m_ptButtonOffset = CPoint(::Read(pszSection, "ButtonOffsetX", 0), ::Read(pszSection, "ButtonOffsetY", 0));
  m_ptMargins = CPoint(::Read(pszSection, "MarginX", 10), ::Read(pszSection, "MarginY", 10));
  m_rcSourceList = ReadRect(pszSection, "SourceListBox", 10, 150, 100, 250);
  m_rcDestList = ReadRect(pszSection, "DestListBox", 10, 150, 100, 250);
  LegendFontSize = ::Read(pszSection, "LegendFontSize", 10);
  struct ListValues {
    const char* pszList;
    int* pMargin;
    int* pKey;
    int* pName;
    int* pFont;
  };
  // Each row ties a key prefix to the four members it fills. The loop appends the suffixes, so
  // "SalvoList" reads "SalvoListMargin" into SalvoListMargin; a new list needs just another row.
  const ListValues lists[] = {
      {"SourceList", &SourceListMargin, &SourceListKeyFieldSize, &SourceListNameFieldSize, &SourceListFontSize},
      {"SalvoList", &SalvoListMargin, &SalvoListKeyFieldSize, &SalvoListNameFieldSize, &SalvoListFontSize},
      {"CommandList", &CommandListMargin, &CommandListKeyFieldSize, &CommandListNameFieldSize, &CommandListFontSize},
      {"DestList", &DestListMargin, &DestListKeyFieldSize, &DestListNameFieldSize, &DestListFontSize},
  };
  for (const ListValues& list : lists) {
    const CString name(list.pszList);
    *list.pMargin = ::Read(pszSection, name + "Margin", 10);
    *list.pKey = ::Read(pszSection, name + "KeyFieldSize", 10);
    *list.pName = ::Read(pszSection, name + "NameFieldSize", 10);
    *list.pFont = ::Read(pszSection, name + "FontSize", 10);
  }
}
