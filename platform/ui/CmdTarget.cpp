/*
 * Keeps a table of handlers for commands, control notifications, update requests and window
 * messages, and finds the one that fits. The Map functions append entries; OnCmdMsg and
 * FindMessageHandler search from the newest back, so a later entry overrides an earlier one.
 * CCmdUI uses the same routing to ask a target how a menu item or button should look.
 */
#include "platform/ui/CmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

// Wrapped to take the ID it ignores, so that single commands and ranges share one field and one
// call in OnCmdMsg. A single command is a range whose first and last are equal.
void CCmdTarget::MapCommand(UINT nID, std::function<void()> fn) {
  Entry e{EntryKind::Command, 0, nID, nID, [f = std::move(fn)](UINT) { f(); }, {}, {}, {}};
  m_entries.push_back(std::move(e));
}

void CCmdTarget::MapCommandRange(UINT nFirst, UINT nLast, std::function<void(UINT)> fn) {
  Entry e{EntryKind::Command, 0, nFirst, nLast, std::move(fn), {}, {}, {}};
  m_entries.push_back(std::move(e));
}

void CCmdTarget::MapControl(UINT nCode, UINT nID, std::function<void()> fn) {
  Entry e{EntryKind::Control, nCode, nID, nID, [f = std::move(fn)](UINT) { f(); }, {}, {}, {}};
  m_entries.push_back(std::move(e));
}

// Both ends belong to the range, and the handler gets the ID that matched.
void CCmdTarget::MapControlRange(UINT nCode, UINT nFirst, UINT nLast, std::function<void(UINT)> fn) {
  Entry e{EntryKind::Control, nCode, nFirst, nLast, std::move(fn), {}, {}, {}};
  m_entries.push_back(std::move(e));
}

void CCmdTarget::MapNotify(UINT nCode, UINT nID, std::function<void(NMHDR*, LRESULT*)> fn) {
  Entry e{EntryKind::Notify, nCode, nID, nID, {},
          [f = std::move(fn)](UINT, NMHDR* h, LRESULT* r) { f(h, r); }, {}, {}};
  m_entries.push_back(std::move(e));
}

void CCmdTarget::MapNotifyRange(UINT nCode, UINT nFirst, UINT nLast, std::function<void(UINT, NMHDR*, LRESULT*)> fn) {
  Entry e{EntryKind::Notify, nCode, nFirst, nLast, {}, std::move(fn), {}, {}};
  m_entries.push_back(std::move(e));
}

void CCmdTarget::MapUpdateUI(UINT nID, std::function<void(CCmdUI*)> fn) {
  Entry e{EntryKind::UpdateUI, 0, nID, nID, {}, {}, std::move(fn), {}};
  m_entries.push_back(std::move(e));
}

// The message number goes in the code field and the ID range stays 0 to 0. OnCmdMsg passes over
// this kind; FindMessageHandler is what finds it.
void CCmdTarget::MapMessage(UINT message, std::function<LRESULT(WPARAM, LPARAM)> fn) {
  Entry e{EntryKind::Message, message, 0, 0, {}, {}, {}, std::move(fn)};
  m_entries.push_back(std::move(e));
}

bool CCmdTarget::FindMessageHandler(UINT message, std::function<LRESULT(WPARAM, LPARAM)>* handler) const {
  for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
    const Entry& e = *it;
    if (e.kind == EntryKind::Message && e.code == message) {
      // Hands out a copy, so the caller can run it even if the table changes meanwhile. A null
      // handler just asks whether one exists.
      if (handler) *handler = e.message;
      return true;
    }
  }
  return false;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  // Entries registered later (by derived classes) come first.
  for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
    // A break in the switch below leaves only the switch, so the search goes on with the next
    // older entry. A non-null pHandlerInfo turns the call into a question: a match returns TRUE
    // and runs nothing.
    const Entry& e = *it;
    if (nID < e.first || nID > e.last) continue;
    switch (e.kind) {
      case EntryKind::Command:
        // Menu commands and button clicks share code 0.
        if (nCode != CN_COMMAND) break;
        if (pHandlerInfo) return TRUE;
        {
          auto fn = e.command;  // the handler may change the table
          fn(nID);
        }
        return TRUE;
      case EntryKind::Control:
        // The two special codes are shut out first because the cast to UINT could make them equal
        // to an entry's code. Code 0 is let through, so a control entry for BN_CLICKED answers
        // clicks too.
        if (nCode == CN_UPDATE_COMMAND_UI || nCode == CN_NOTIFY || static_cast<UINT>(nCode) != e.code) break;
        if (pHandlerInfo) return TRUE;
        {
          auto fn = e.command;
          fn(nID);
        }
        return TRUE;
      case EntryKind::Notify: {
        if (nCode != CN_NOTIFY || !pExtra) break;
        auto* n = static_cast<AFX_NOTIFY*>(pExtra);
        // The notification code comes from the header; nCode only says that this is a
        // notification.
        if (!n->pNMHDR || n->pNMHDR->code != e.code) break;
        if (pHandlerInfo) return TRUE;
        auto fn = e.notify;
        fn(nID, n->pNMHDR, n->pResult);
        return TRUE;
      }
      case EntryKind::UpdateUI:
        if (nCode != CN_UPDATE_COMMAND_UI) break;
        if (pHandlerInfo) return TRUE;
        // Without a CCmdUI there is nothing to update, but the entry still counts as found.
        if (pExtra) {
          auto fn = e.update;
          fn(static_cast<CCmdUI*>(pExtra));
        }
        return TRUE;
      case EntryKind::Message: break;
    }
  }
  return FALSE;
}

// ---------------------------------------------------------------------------
// CCmdUI

void CCmdUI::Enable(BOOL bOn) {
  m_bEnabled = bOn;
  // Set even if the state stays the same, so DoUpdate knows the handler has decided and does not
  // override it.
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) { m_nCheck = nCheck; }

void CCmdUI::SetText(LPCSTR lpszText) {
  // Tells a text set to empty, which a null also gives, from one never set.
  m_bTextSet = true;
  m_strText = lpszText ? lpszText : "";
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  if (!pTarget) return FALSE;
  // Cleared before routing, so that a CCmdUI used for several items does not carry over the last
  // one's answer.
  m_bEnableChanged = FALSE;
  m_bContinueRouting = FALSE;
  BOOL handled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
  // An ID with only a MapCommand entry gets FALSE above, then TRUE from the question below, and is
  // enabled; with neither entry it is disabled. Passing &handled only makes the argument non-null,
  // so the command is not run. The return value still tells whether an update handler was found.
  if (!handled && bDisableIfNoHndler && !m_bEnableChanged) {
    // Items with a command handler stay enabled; the others go grey.
    BOOL hasHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &handled);
    Enable(hasHandler);
  }
  return handled;
}
