// CNX_NamePrompt: what the two name prompts of the logical grids share: an
// explaining text, the caller's question, two check boxes that switch the
// check off or make it automatic (checking one clears and disables the
// other), and Yes, No and Help.
#pragma once

#include "editor/ui/logicaldb/NX_LogicalDbDialog.h"
#include "platform/core/String.h"

class CNX_NamePrompt : public CNX_LogicalDbDialog {
  DECLARE_DYNAMIC(CNX_NamePrompt)

 public:
  static constexpr int IDC_UPPER_TEXT = 343;
  static constexpr int IDC_LOWER_TEXT = 344;
  // The question holds at most this many characters.
  static constexpr int kMaxQuestion = 203;

  ~CNX_NamePrompt() override;

  // The question of the lower text, set before the dialog is shown.
  void SetQuestion(const char* lpszQuestion);
  const CString& GetQuestion() const { return m_strQuestion; }

  BOOL OnInitDialog() override;

 protected:
  CNX_NamePrompt(const DialogTemplate& tmpl, CWnd* pParent, const char* lpszExplanation, int nFirstBox,
                 int nSecondBox);
  // A box was clicked; the subclass takes its results from the boxes.
  virtual void OnBoxesChanged(bool bFirst, bool bSecond) = 0;

 private:
  void OnBoxClicked(int nClicked, int nPartner);

  CString m_strExplanation;
  CString m_strQuestion;
  int m_nFirstBox;
  int m_nSecondBox;
};

// The template of a name prompt: its id and title and the two boxes.
DialogTemplate MakeNamePromptTemplate(UINT nID, const char* lpszTitle, int nFirstBox, const char* lpszFirst,
                                      int nSecondBox, const char* lpszSecond);
