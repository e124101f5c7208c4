/*
 * Works out what a key button shows for a function triple and applies it to the widget. InitButton
 * calls GetButtonLook, which wraps the triple in a definition, has GetCaption turn it into text
 * and then picks the colours. The context and colour table are borrowed pointers, so they must
 * outlive their use here; without them the installed context and a default colour table serve.
 */
#include "editor/model/panels/NX_ButtonInitializer.h"

#include "editor/model/panels/NX_ButtonColor.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/NX_CommandList.h"
#include "editor/model/panels/NX_CommandString.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/widgets/CustomButton.h"

IMPLEMENT_SERIAL(CNX_ButtonInitializer, CObject, 1)

CNX_ButtonInitializer::CNX_ButtonInitializer() = default;
CNX_ButtonInitializer::~CNX_ButtonInitializer() = default;

const CNX_EditorContext& CNX_ButtonInitializer::Context() const {
  return m_pContext ? *m_pContext : GetEditorContext();
}

void CNX_ButtonInitializer::GetCaption(const CNX_ButtonDefinition& definition, CString& strCaption) const {
  const CNX_EditorContext& ctx = Context();
  int code = 0, arg1 = 0, arg2 = 0;
  definition.GetFunction(code, arg1, arg2);
  // Cleared first because several cases leave without writing, and an empty caption tells
  // InitButton to keep the button's text.
  strCaption.Empty();
  switch (code) {
    case 1: case 17: case 19: case 3: case 18: case 20: case 31:
      ctx.GetSourceName(arg2, strCaption);
      return;
    case 2: case 32:
      ctx.GetDestinationName(arg1, strCaption);
      return;
    case 4:
      if (!ctx.FindLocalSalvoName(arg1, strCaption)) strCaption = "Invalid";
      return;
    case 6: {
      const CNX_CommandList* list = ctx.GetCommandList();
      // A missing command leaves the caption empty, unlike a missing salvo, which reads "Invalid".
      if (const CNX_CommandString* command = list ? list->GetCommand(arg1) : nullptr) strCaption = command->GetText();
      return;
    }
    case 14: {
      const int level = CNX_ButtonDefinition::FirstCommonLevel(static_cast<DWORD>(arg1), ctx.GetLevelEnables());
      if (level < 0) {
        strCaption = "Breakaway";
      } else {
        ctx.GetLevelName(level, strCaption);
      }
      return;
    }
    case 16: {
      CString category, index;
      if (arg1 != -1) ctx.GetCategoryName(arg1, category);
      if (arg2 != -1) ctx.GetIndexName(arg2, index);
      // The line break is added even when both names are empty, so the caption of code 16 is never
      // empty and does replace the button's text.
      strCaption = category + "\n\r" + index;
      return;
    }
    case 26: strCaption.Format("Page %d", arg1 + 1); return;
    case 30: strCaption.Format("Alarm %d", arg1 + 1); return;
    case 33: strCaption.Format("Param %d", arg1 + 1); return;
    case 0: case 5: case 22: case 38:
      return;
    default:
      // The range test is needed because KeyCapName gives an empty string for unknown codes, which
      // is already the state of the caption.
      if (code >= 0 && code < CNX_ButtonDefinition::kFunctionCount) strCaption = CNX_ButtonDefinition::KeyCapName(code);
      return;
  }
}

CNX_ButtonInitializer::ButtonLook CNX_ButtonInitializer::GetButtonLook(int nCode, int nArg1, int nArg2) const {
  ButtonLook look;
  const CNX_ButtonDefinition definition(nCode, nArg1, nArg2);
  GetCaption(definition, look.caption);
  // Must stay in scope to the end of the function, since colors may refer to it.
  const CNX_ButtonColor defaults;
  const CNX_ButtonColor& colors = m_pColors ? *m_pColors : defaults;
  // A breakaway key with an enabled level takes that level's colour with text colour 0, bypassing
  // the table; with no such level it falls through to the table colours.
  if (nCode == CNX_ButtonDefinition::kBreakaway) {
    const int level = CNX_ButtonDefinition::FirstCommonLevel(static_cast<DWORD>(nArg1), Context().GetLevelEnables());
    if (level >= 0) {
      look.face = Context().GetLevelColor(level);
      look.text = 0;
      return look;
    }
  }
  look.face = colors.GetKeyColor(nCode);
  look.text = colors.GetTextColor(nCode);
  return look;
}

void CNX_ButtonInitializer::InitButton(CCustomButton* pButton, int nCode, int nArg1, int nArg2) const {
  if (!pButton) return;
  const ButtonLook look = GetButtonLook(nCode, nArg1, nArg2);
  if (!look.caption.IsEmpty()) pButton->SetText(look.caption);
  pButton->SetCheckedFaceColor(look.face);
  pButton->SetFaceColor(look.face);
  pButton->SetTextColor(look.text);
}
