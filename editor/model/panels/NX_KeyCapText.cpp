/*
 * Turns a key triple into a legend: the code picks the kind of name, and one of the two arguments
 * gives the index to look up. GetKeyCapText fetches the triple from the current panel and passes
 * it to the static TextOf, which needs no panel. A code without a case gives an empty legend.
 */
#include "editor/model/panels/NX_KeyCapText.h"

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/panels/NXPhysicalPanel.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/NX_CommandList.h"
#include "editor/model/panels/NX_CommandString.h"

CString CNX_KeyCapText::GetKeyCapText(int nBank, int nKey) const {
  if (!m_pPanel) return CString();
  const ButtonFunctionTriple key = m_pPanel->GetKey(nBank, nKey);
  return TextOf(key.code, key.arg1, key.arg2);
}

CString CNX_KeyCapText::TextOf(int nCode, int nArg1, int nArg2) {
  const CNX_EditorContext& ctx = GetEditorContext();
  CString text;
  switch (nCode) {
    // Crosspoint keys (3, 18, 20) also hold a destination in arg1, but their legend shows just the
    // source in arg2.
    case 1: case 3: case 17: case 18: case 19: case 20: ctx.GetSourceName(nArg2, text); break;
    case 2: ctx.GetDestinationName(nArg1, text); break;
    case 4:
      if (!ctx.FindLocalSalvoName(nArg1, text)) text = "Invalid";
      break;
    case 6:
      if (const CNX_CommandList* commands = ctx.GetCommandList())
        if (const CNX_CommandString* command = commands->GetCommand(nArg1)) text = command->GetText();
      break;
    case 7: case 8: case 9: case 10: case 11: case 12: case 13: case 15: case 39:
      text = CNX_ButtonDefinition::KeyCapName(nCode);
      break;
    // Here arg1 is a bit mask: 12 (bits 2 and 3) gives the name of level 2, and 0 leaves the
    // legend empty.
    case 14:
      // The lowest level whose bit is set, whether or not it is enabled.
      for (int level = 0; level < 16; ++level)
        if (nArg1 & (1 << level)) {
          ctx.GetLevelName(level, text);
          break;
        }
      break;
    case 16: text = "Error!"; break;
    default: break;
  }
  return text;
}
