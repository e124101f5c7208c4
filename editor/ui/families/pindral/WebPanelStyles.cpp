/*
 * One table, built on first use and kept for the whole run, serves the label lookup, while two
 * independent text helpers turn line-feed text into names and names into wrapped lines.
 */
#include "editor/ui/families/pindral/WebPanelStyles.h"

const std::vector<WebPanelStyle>& WebPanelStyles() {
  static const std::vector<WebPanelStyle> styles{{"16x1", 2}, {"16x4", 3},  {"16x8", 4},   {"16x16", 5},
                                                 {"32x1", 6}, {"32x4", 7},  {"32x8", 8},   {"32x16", 9},
                                                 {"32x32", 10}, {"Index", 1}};
  return styles;
}

int WebPanelKindOf(const CString& label) {
  for (const WebPanelStyle& style : WebPanelStyles())
    if (label == style.label) return style.kind;
  return 0;
}

std::vector<CString> SplitWebServerList(const CString& text) {
  std::vector<CString> names;
  if (text.IsEmpty() || text[0] == '\n') return names;
  int start = 0;
  // "a\n\nb" gives "a", "" and "b": an empty piece between two line feeds is kept.
  for (int at = text.Find('\n'); at >= 0; at = text.Find('\n', start)) {
    names.push_back(text.Mid(start, at - start));
    start = at + 1;
  }
  names.push_back(text.Mid(start));
  return names;
}

CString JoinNamesInLines(const std::vector<CString>& names) {
  CString all, line;
  for (const CString& name : names) {
    // The length is tested before the name is added, so a line may end well past 55, and the break
    // takes the place of the comma.
    if (line.GetLength() > 55) {
      all += line;
      all += "\n";
      line.Empty();
    } else if (!line.IsEmpty()) {
      line += ", ";
    }
    line += name;
  }
  all += line;
  return all;
}
