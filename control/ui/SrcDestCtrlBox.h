// CSrcDestCtrlBox: a one-row category-and-index selector over two status
// push-buttons. It acts on nothing itself: a choice and either button
// reach its parent as WM_COMMAND with the box's id and a code (2 choice,
// 3 first button, 4 second button), and the parent decides.
#pragma once

#include <memory>

#include "platform/core/String.h"
#include "platform/ui/Wnd.h"

class CCatIndexStatusCtl;
class CStatusPushbutton;

class CSrcDestCtrlBox : public CWnd {
  DECLARE_DYNAMIC(CSrcDestCtrlBox)

 public:
  enum : UINT { IDC_FIRST_BUTTON = 100, IDC_SECOND_BUTTON = 101, IDC_SELECTOR = 102 };
  // Notification codes the parent hears.
  enum : UINT { kNotifySelection = 2, kNotifyFirstButton = 3, kNotifySecondButton = 4 };

  CSrcDestCtrlBox();
  ~CSrcDestCtrlBox() override;

  void SetFirstButtonText(const char* text);
  void SetSecondButtonText(const char* text);
  BOOL SetFirstButtonActive(BOOL active);
  BOOL SetSecondButtonActive(BOOL active);
  COLORREF SetFirstButtonActiveColour(COLORREF colour);
  COLORREF SetSecondButtonActiveColour(COLORREF colour);
  COLORREF SetFirstButtonActiveTextColour(COLORREF colour);
  COLORREF SetSecondButtonActiveTextColour(COLORREF colour);
  void SetSelectorMode(int mode);
  void SetSelectorLabel(const char* text);
  void AddSelectorItem(const char* name, int value);
  int GetSelectorValue() const;
  void SetSelectorText(const char* text);
  CString GetSelectorText() const;
  void ClearSelector();
  void EnableSelector(BOOL enable);
  void ShowSelector(BOOL show);

  BOOL IsSelectorEnabled() const { return m_enabled; }
  CCatIndexStatusCtl* GetSelector() const { return m_selector.get(); }
  CStatusPushbutton* GetFirstButton() const { return m_first.get(); }
  CStatusPushbutton* GetSecondButton() const { return m_second.get(); }

  // Each posts WM_COMMAND (box id, code) to the parent.
  virtual void NotifySelection();
  virtual void NotifySecondButton();
  virtual void NotifyFirstButton();

 protected:
  int OnCreate(LPCREATESTRUCT lpcs) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void Notify(UINT code);

  BOOL m_enabled = TRUE;
  std::unique_ptr<CCatIndexStatusCtl> m_selector;
  std::unique_ptr<CStatusPushbutton> m_first;
  std::unique_ptr<CStatusPushbutton> m_second;
};
