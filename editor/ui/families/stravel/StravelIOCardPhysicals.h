// CStravelIOCardPhysicals: "I/O Card Physical Assignments - [Matrix Name]",
// eight node buttons for a card's physical ports (IN 65-68, OUT 69-72)
// that a click highlights. Nothing reads the selection: OK and Cancel
// both just close it.
#pragma once

#include <memory>

#include "platform/ui/Dialog.h"

class CRIONodeListContainer;

class CStravelIOCardPhysicals : public CDialog {
  DECLARE_DYNAMIC(CStravelIOCardPhysicals)
 public:
  static constexpr UINT IDD = 444;
  static constexpr int IDC_GROUP = 1029;
  static constexpr int IDC_STATIC_TEXT = 1030;
  static constexpr int IDC_TEST = 986;
  static constexpr int kFirstNode = 9400;
  static constexpr UINT WM_NODE_CLICKED = 3027;

  explicit CStravelIOCardPhysicals(CWnd* pParent = nullptr);
  ~CStravelIOCardPhysicals() override;

  CRIONodeListContainer& GetNodes() { return *m_pNodes; }
  int GetNodeCount() const { return m_nNodes; }

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  std::unique_ptr<CRIONodeListContainer> m_pNodes;
  int m_nNodes = 8;
};
