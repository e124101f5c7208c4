// What the XY and IDE sheet tests share: the layout sizes as the demo's
// profile holds them, and a drag of one control's object onto another.
#pragma once

#include <string>

#include "editor/widgets/DragDropControl.h"
#include "platform/core/Profile.h"
#include "platform/ui/UiStyles.h"

inline void WriteLayoutSizes() {
  const struct {
    const char* section;
    int width, list, font;
  } sections[] = {{"Edit32XPanelDialogVGA", 24, 250, 13},
                  {"Edit32XPanelDialogVGA800", 40, 300, 14},
                  {"Edit32XPanelDialogVGA1024", 40, 300, 14}};
  for (const auto& s : sections) {
    WriteProfileInt(s.section, "ButtonLeft", 20);
    WriteProfileInt(s.section, "ButtonTop", 30);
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

inline // Sends a drag of (source control, item, column) over a target of the page,
// and the drop when asked; the verdict's accept flag.
LONG DragOver(CWnd& page, int nSource, int nSourceItem, int nSourceColumn, int nTarget, int nTargetItem,
              int nTargetColumn, bool bCtrl, bool bDrop) {
  DropRecord record;
  record.Reset(static_cast<DWORD>(nTarget));
  record.info.nSourceID = nSource;
  record.info.nSourceItem = nSourceItem;
  record.info.nSourceColumn = nSourceColumn;
  record.info.nTargetItem = nTargetItem;
  record.info.nTargetColumn = nTargetColumn;
  record.info.nKeyState = bCtrl ? MK_CONTROL : 0;
  record.SendTo(&page, CheckDropObjectMessage());
  const LONG accepted = record.info.bAccept;
  if (bDrop) record.SendTo(&page, AcceptDropObjectMessage());
  return accepted;
}
