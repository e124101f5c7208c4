// What the web pages of a gateway share: the ten web panel styles in the
// order the pages show them, how a name list from the web-user server is
// split, and how a question lays out the names it is about.
#pragma once

#include <vector>

#include "platform/core/String.h"

struct WebPanelStyle {
  const char* label;
  int kind;
};

// "16x1" (kind 2) ... "32x32" (10), then "Index" (1).
const std::vector<WebPanelStyle>& WebPanelStyles();
// The kind of a style label (exact); 0 for none.
int WebPanelKindOf(const CString& label);

// The names of a server list: none for an empty text or one beginning with
// a line feed; else the pieces between line feeds, the last one after the
// last line feed (empty when the text ends with one).
std::vector<CString> SplitWebServerList(const CString& text);

// The names for a question, joined by ", " and broken onto a new line
// before a name once the current line has grown past 55 characters.
CString JoinNamesInLines(const std::vector<CString>& names);
