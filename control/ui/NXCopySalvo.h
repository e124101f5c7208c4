// CNXCopySalvo: the modal "Copy Salvo" dialog of the salvo group's Copy
// button. It lists every engine salvo but the target by name and answers
// with the chosen source salvo and the action: Overwrite (1), Merge (0) or
// Cancel (-1). The caller does the copy or merge.
#pragma once

#include <vector>

#include "platform/ui/Dialog.h"

class CNXCopySalvo : public CDialog {
  DECLARE_DYNAMIC(CNXCopySalvo)

 public:
  static constexpr UINT IDD = 148;
  enum : int { IDC_OVERWRITE = 158, IDC_MERGE = 159, IDC_SOURCE_LIST = 160, IDC_TARGET_NAME = 161 };
  enum : int { kActionMerge = 0, kActionOverwrite = 1, kActionCancel = -1 };

  explicit CNXCopySalvo(CWnd* pParent = nullptr);

  // Before DoModal: the window argument of the engine calls (the owner's
  // window handle) and the salvo copied or merged into.
  void SetEngineWindow(HWND hwnd) { m_engineWindow = hwnd; }
  void SetTargetSalvo(int salvoId) { m_target = salvoId; }
  // After DoModal.
  int GetSourceSalvo() const { return m_source; }
  int GetAction() const { return m_action; }
  // The ids listed, in list order.
  const std::vector<int>& GetListedSalvos() const { return m_ids; }

  BOOL OnInitDialog() override;
  void OnCancel() override;

 private:
  void OnOverwrite() { Close(kActionOverwrite); }
  void OnMerge() { Close(kActionMerge); }
  void Close(int action);

  HWND m_engineWindow = 0;
  int m_target = -1;
  int m_source = -1;
  int m_action = kActionCancel;
  std::vector<int> m_ids;
};
