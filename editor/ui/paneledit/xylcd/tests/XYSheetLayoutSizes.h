// The layout sizes of the XY sheets as the demo's profile holds them, for
// the sheet tests.
#pragma once

#include <string>

#include "platform/core/Profile.h"

// Fills the three profile sections from one table, whatever they held before. Buttons are square,
// so the width is written for the height too. List keys are joined from a prefix and a suffix, and
// both lists get the same values: the first row stores 250 under SourceListBoxWidth and
// DestListBoxWidth, and 13 under SourceListFontSize and DestListFontSize.
inline void WriteLayoutSizes() {
  const struct {
    const char* section;
    int width, list, font;
  } sections[] = {{"Edit32XPanelDialogVGA", 24, 250, 13},
                  {"Edit32XPanelDialogVGA800", 40, 300, 14},
                  {"Edit32XPanelDialogVGA1024", 40, 300, 14}};
  for (const auto& s : sections) {
    WriteProfileInt(s.section, "ButtonWidth", s.width);
    WriteProfileInt(s.section, "ButtonHeight", s.width);
    WriteProfileInt(s.section, "ButtonOffsetX", 2);
    WriteProfileInt(s.section, "ButtonOffsetY", 2);
    for (const char* list : {"SourceList", "DestList"}) {
      WriteProfileInt(s.section, (std::string(list) + "BoxWidth").c_str(), s.list);
      WriteProfileInt(s.section, (std::string(list) + "Margin").c_str(), 1);
      WriteProfileInt(s.section, (std::string(list) + "NameFieldSize").c_str(), 20);
      WriteProfileInt(s.section, (std::string(list) + "KeyFieldSize").c_str(), 6);
      WriteProfileInt(s.section, (std::string(list) + "FontSize").c_str(), s.font);
    }
  }
}
