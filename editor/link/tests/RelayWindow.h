// The editor's main frame in small, for the channel's tests and benchmark:
// attached to the engine, it answers the engine's pings and relays every
// copy-data record to its target.
#pragma once

#include "editor/base/utilities/CopyDataRelay.h"
#include "platform/ui/Wnd.h"

class CRelayWindow : public CWnd, public CCopyDataRelay {
 public:
  CRelayWindow();
  ~CRelayWindow() override;
  CWnd* GetRelayWindow() override { return this; }
  void SetCopyDataTarget(CWnd* pTarget) override { m_pTarget = pTarget; }
  CWnd* Target() const { return m_pTarget; }

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  CWnd* m_pTarget = nullptr;
};
