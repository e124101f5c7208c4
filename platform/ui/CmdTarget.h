// CCmdTarget: the per-class command table. A window or application
// registers, in its constructor, which member handles which command,
// control notification, list notification or update request; commands are
// routed through OnCmdMsg. This takes the place of the class library's
// message-map macros:
//
//   CMyDialog::CMyDialog() : CDialog(IDD_MY) {
//     MapCommand(IDC_BROWSE, &CMyDialog::OnBrowse);              // ON_BN_CLICKED
//     MapControl(EN_CHANGE, IDC_NAME, &CMyDialog::OnNameChange); // ON_EN_CHANGE
//     MapNotify(LVN_ITEMCHANGED, IDC_LIST, &CMyDialog::OnItemChanged);
//     MapMessage(WM_APP + 1, &CMyDialog::OnMyMessage);           // ON_MESSAGE
//   }
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/ui/UiTypes.h"

class CCmdUI;

// OnCmdMsg codes beside the WM_COMMAND notification codes.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;
constexpr int CN_NOTIFY = static_cast<int>(WM_NOTIFY);

// pExtra of OnCmdMsg for CN_NOTIFY.
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  CCmdTarget();
  ~CCmdTarget() override;

  // Runs the handler of a command (nCode a WM_COMMAND notification code,
  // CN_UPDATE_COMMAND_UI with pExtra a CCmdUI*, or CN_NOTIFY with pExtra an
  // AFX_NOTIFY*). With pHandlerInfo non-null only tells whether a handler
  // exists. TRUE when handled.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

  // The handler of a registered message, if the table has one.
  bool FindMessageHandler(UINT message, std::function<LRESULT(WPARAM, LPARAM)>* handler) const;

 protected:
  // ON_COMMAND, ON_BN_CLICKED: a command or button click.
  void MapCommand(UINT nID, std::function<void()> fn);
  template <class T>
  void MapCommand(UINT nID, void (T::*fn)()) {
    T* self = static_cast<T*>(this);
    MapCommand(nID, std::function<void()>([self, fn] { (self->*fn)(); }));
  }
  // ON_COMMAND_RANGE: the handler gets the id.
  void MapCommandRange(UINT nFirst, UINT nLast, std::function<void(UINT)> fn);
  template <class T>
  void MapCommandRange(UINT nFirst, UINT nLast, void (T::*fn)(UINT)) {
    T* self = static_cast<T*>(this);
    MapCommandRange(nFirst, nLast, std::function<void(UINT)>([self, fn](UINT id) { (self->*fn)(id); }));
  }
  // ON_CONTROL and its shorthands (ON_EN_CHANGE, ON_CBN_SELCHANGE, ON_LBN_DBLCLK...).
  void MapControl(UINT nCode, UINT nID, std::function<void()> fn);
  template <class T>
  void MapControl(UINT nCode, UINT nID, void (T::*fn)()) {
    T* self = static_cast<T*>(this);
    MapControl(nCode, nID, std::function<void()>([self, fn] { (self->*fn)(); }));
  }
  void MapControlRange(UINT nCode, UINT nFirst, UINT nLast, std::function<void(UINT)> fn);
  template <class T>
  void MapControlRange(UINT nCode, UINT nFirst, UINT nLast, void (T::*fn)(UINT)) {
    T* self = static_cast<T*>(this);
    MapControlRange(nCode, nFirst, nLast, std::function<void(UINT)>([self, fn](UINT id) { (self->*fn)(id); }));
  }
  // ON_NOTIFY: WM_NOTIFY from a control.
  void MapNotify(UINT nCode, UINT nID, std::function<void(NMHDR*, LRESULT*)> fn);
  template <class T>
  void MapNotify(UINT nCode, UINT nID, void (T::*fn)(NMHDR*, LRESULT*)) {
    T* self = static_cast<T*>(this);
    MapNotify(nCode, nID, std::function<void(NMHDR*, LRESULT*)>([self, fn](NMHDR* h, LRESULT* r) { (self->*fn)(h, r); }));
  }
  void MapNotifyRange(UINT nCode, UINT nFirst, UINT nLast, std::function<void(UINT, NMHDR*, LRESULT*)> fn);
  template <class T>
  void MapNotifyRange(UINT nCode, UINT nFirst, UINT nLast, void (T::*fn)(UINT, NMHDR*, LRESULT*)) {
    T* self = static_cast<T*>(this);
    MapNotifyRange(nCode, nFirst, nLast,
                   std::function<void(UINT, NMHDR*, LRESULT*)>(
                       [self, fn](UINT id, NMHDR* h, LRESULT* r) { (self->*fn)(id, h, r); }));
  }
  // ON_UPDATE_COMMAND_UI: enabling and checking of menu items and tool buttons.
  void MapUpdateUI(UINT nID, std::function<void(CCmdUI*)> fn);
  template <class T>
  void MapUpdateUI(UINT nID, void (T::*fn)(CCmdUI*)) {
    T* self = static_cast<T*>(this);
    MapUpdateUI(nID, std::function<void(CCmdUI*)>([self, fn](CCmdUI* ui) { (self->*fn)(ui); }));
  }
  // ON_MESSAGE, ON_REGISTERED_MESSAGE: any window message by number.
  void MapMessage(UINT message, std::function<LRESULT(WPARAM, LPARAM)> fn);
  template <class T>
  void MapMessage(UINT message, LRESULT (T::*fn)(WPARAM, LPARAM)) {
    T* self = static_cast<T*>(this);
    MapMessage(message, std::function<LRESULT(WPARAM, LPARAM)>([self, fn](WPARAM w, LPARAM l) { return (self->*fn)(w, l); }));
  }

 private:
  enum class EntryKind { Command, Control, Notify, UpdateUI, Message };
  struct Entry {
    EntryKind kind;
    UINT code;
    UINT first;
    UINT last;
    std::function<void(UINT)> command;
    std::function<void(UINT, NMHDR*, LRESULT*)> notify;
    std::function<void(CCmdUI*)> update;
    std::function<LRESULT(WPARAM, LPARAM)> message;
  };
  std::vector<Entry> m_entries;
};

// Update request for one menu item, tool button or status pane: the
// handler enables, checks or renames it.
class CCmdUI {
 public:
  UINT m_nID = 0;
  UINT m_nIndex = 0;
  class CMenu* m_pMenu = nullptr;
  class CWnd* m_pOther = nullptr;  // tool bar or status bar
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;

  virtual ~CCmdUI() = default;
  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);
  virtual void SetRadio(BOOL bOn = TRUE) { SetCheck(bOn ? 1 : 0); }
  virtual void SetText(LPCSTR lpszText);
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Results, for the menu, tool bar or status bar that asked.
  BOOL m_bEnabled = TRUE;
  int m_nCheck = -1;  // -1: not set
  bool m_bTextSet = false;
  CString m_strText;

  // Asks the target (and reports whether anything answered).
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};
