// CNXLockError: the box the soft panel shows when a lock or protect stands
// in the way of what the operator asked. The caller fills in the text, the
// picture and which of the two extra buttons may be pressed; afterwards it
// reads the answer.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CNXLockError : public CDialog {
  DECLARE_DYNAMIC(CNXLockError)

 public:
  static constexpr UINT IDD = 150;
  enum : int { IDC_LOCK_TEXT = 1170, IDC_LOCK_ICON = 1171, IDC_OVERRIDE = 1172, IDC_UNLOCK = 1173 };
  // Answers read after the modal run (anything else is a cancel).
  enum : int { kAnswerCancel = 0, kAnswerOverride = 1, kAnswerUnlock = 2 };

  explicit CNXLockError(CWnd* pParent = nullptr);

  void SetMessage(const char* text) { m_text = text; }
  // 152 for a lock, 36 for a protect (the override button then reads
  // "OverRide" instead of "Ignore Lock").
  void SetIcon(unsigned icon) { m_icon = icon; }
  void EnableOverride(int on) { m_overrideEnabled = on; }
  void EnableUnlock(int on) { m_unlockEnabled = on; }
  int GetAnswer() const { return m_answer; }

  BOOL OnInitDialog() override;
  void OnCancel() override;

 private:
  void OnOverride();
  void OnUnlock();

  CString m_text;
  unsigned m_icon = 152;
  int m_overrideEnabled = 0;
  int m_unlockEnabled = 0;
  int m_answer = kAnswerCancel;
};
