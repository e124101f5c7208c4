/*
 * Supplies the texts and box ids of the capitalization prompt and turns the box states into two
 * results. These follow each click, so they can be read after the dialog has closed, whether by
 * Yes or No.
 */
#include "editor/ui/logicaldb/NX_PromptForDifferentCase.h"

#include "platform/ui/DialogTemplate.h"

IMPLEMENT_DYNAMIC(CNX_PromptForDifferentCase, CNX_NamePrompt)

namespace {

const char kDifferentCaseExplanation[] =
    "   The Category name you have entered is already in the database but, it's spelled with different "
    "capitalization.\n\n\tIf you're not familiar with the terms Category\\Index and you have alpha-numeric panels in "
    "your system or plan to add them later, then please see the manual or help file before continuing. ";

// Built at the first prompt and shared by later ones.
const DialogTemplate& DifferentCaseTemplate() {
  static const DialogTemplate t = MakeNamePromptTemplate(
      CNX_PromptForDifferentCase::IDD, "Capitalization Error?", CNX_PromptForDifferentCase::IDC_DONT_CHECK_CASE,
      "Don't Check for Case", CNX_PromptForDifferentCase::IDC_CORRECT_AUTOMATICALLY,
      "Correct Capitalization Errors Automatically");
  return t;
}

}  // namespace

CNX_PromptForDifferentCase::CNX_PromptForDifferentCase(CWnd* pParent)
    : CNX_NamePrompt(DifferentCaseTemplate(), pParent, kDifferentCaseExplanation, IDC_DONT_CHECK_CASE,
                     IDC_CORRECT_AUTOMATICALLY) {}

CNX_PromptForDifferentCase::~CNX_PromptForDifferentCase() = default;

// Checking one box clears the other, so check-case 0 never comes with
// correct-automatically 1.
void CNX_PromptForDifferentCase::OnBoxesChanged(bool bFirst, bool bSecond) {
  // The first box is worded as a negative, hence the inversion: first box checked gives 0 and 0,
  // second box checked gives 1 and 1, neither gives 1 and 0.
  m_bCheckCase = bFirst ? 0 : 1;
  m_bCorrectAutomatically = bSecond ? 1 : 0;
}
