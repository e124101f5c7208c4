/*
 * Supplies the texts and box ids of the missing space prompt and keeps the box states as two
 * flags, updated at each click and so still readable after Yes or No.
 */
#include "editor/ui/logicaldb/NX_PromptToAddSpace.h"

#include "platform/ui/DialogTemplate.h"

IMPLEMENT_DYNAMIC(CNX_PromptToAddSpace, CNX_NamePrompt)

namespace {

const char kAddSpaceExplanation[] =
    "   The name you have entered looks like a Category\\Index name, but it's missing a Space character. This "
    "software uses the Space character to determine which part of your name is the Category and which part is the "
    "Index.\n\n\tIf you're not familiar with the terms Category\\Index and you have alpha-numeric panels in your "
    "system or plan to add them later, then please see the manual or help file before continuing. ";

// Built once, at first use; the box order here must match the constructor's, which decides what
// bFirst and bSecond mean.
const DialogTemplate& AddSpaceTemplate() {
  static const DialogTemplate t =
      MakeNamePromptTemplate(CNX_PromptToAddSpace::IDD, "Add a Space?", CNX_PromptToAddSpace::IDC_DONT_CHECK,
                             "Don't Check for Spaces", CNX_PromptToAddSpace::IDC_ADD_AUTOMATICALLY,
                             "Add Spaces Automatically");
  return t;
}

}  // namespace

CNX_PromptToAddSpace::CNX_PromptToAddSpace(CWnd* pParent)
    : CNX_NamePrompt(AddSpaceTemplate(), pParent, kAddSpaceExplanation, IDC_DONT_CHECK, IDC_ADD_AUTOMATICALLY) {}

CNX_PromptToAddSpace::~CNX_PromptToAddSpace() = default;

void CNX_PromptToAddSpace::OnBoxesChanged(bool bFirst, bool bSecond) {
  // Both flags follow their boxes directly. The base clears one box when the other is checked, so
  // the pair is 1 and 0, 0 and 1, or 0 and 0.
  m_bDontCheck = bFirst ? 1 : 0;
  m_bAddAutomatically = bSecond ? 1 : 0;
}
