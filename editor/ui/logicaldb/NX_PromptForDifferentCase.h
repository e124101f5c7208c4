// CNX_PromptForDifferentCase: "Capitalization Error?": a new category
// matches an existing one except for capitalization. Yes takes the
// existing spelling; the boxes say whether the check should stop or
// correct the spelling without asking from now on.
#pragma once

#include "editor/ui/logicaldb/NX_NamePrompt.h"

class CNX_PromptForDifferentCase : public CNX_NamePrompt {
  DECLARE_DYNAMIC(CNX_PromptForDifferentCase)

 public:
  static constexpr UINT IDD = 225;
  static constexpr int IDC_DONT_CHECK_CASE = 345;
  static constexpr int IDC_CORRECT_AUTOMATICALLY = 346;

  explicit CNX_PromptForDifferentCase(CWnd* pParent = nullptr);
  ~CNX_PromptForDifferentCase() override;

  // 0 when "Don't Check for Case" was checked at closing, else 1.
  int GetCheckCase() const { return m_bCheckCase; }
  // 1 when "Correct Capitalization Errors Automatically" was checked.
  int GetCorrectAutomatically() const { return m_bCorrectAutomatically; }

 protected:
  void OnBoxesChanged(bool bFirst, bool bSecond) override;

 private:
  int m_bCheckCase = 1;
  int m_bCorrectAutomatically = 0;
};
