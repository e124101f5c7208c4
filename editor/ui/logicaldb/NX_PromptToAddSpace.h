// CNX_PromptToAddSpace: "Add a Space?": a typed name looks like a category
// followed by an index but lacks the space between them. Yes takes the
// proposed name, No keeps the typed one; the boxes say whether the check
// should stop or add the space without asking from now on.
#pragma once

#include "editor/ui/logicaldb/NX_NamePrompt.h"

class CNX_PromptToAddSpace : public CNX_NamePrompt {
  DECLARE_DYNAMIC(CNX_PromptToAddSpace)

 public:
  static constexpr UINT IDD = 171;
  static constexpr int IDC_DONT_CHECK = 228;
  static constexpr int IDC_ADD_AUTOMATICALLY = 229;

  explicit CNX_PromptToAddSpace(CWnd* pParent = nullptr);
  ~CNX_PromptToAddSpace() override;

  // 1 when "Don't Check for Spaces" was checked at closing.
  int GetDontCheck() const { return m_bDontCheck; }
  // 1 when "Add Spaces Automatically" was checked at closing.
  int GetAddAutomatically() const { return m_bAddAutomatically; }

 protected:
  void OnBoxesChanged(bool bFirst, bool bSecond) override;

 private:
  int m_bDontCheck = 0;
  int m_bAddAutomatically = 0;
};
