// CCopyDataRelay: the window that takes the engine's copy-data records for
// the editor (its main frame) and relays each one unchanged to its current
// copy-data target, the device command channel attached last. The frame
// installs itself while it exists; the channel finds it here without
// knowing the frame. Tests install a window that relays the same way.
#pragma once

class CWnd;

class CCopyDataRelay {
 public:
  virtual ~CCopyDataRelay() = default;
  // The window the engine knows as the editor's main window.
  virtual CWnd* GetRelayWindow() = 0;
  // The window every WM_COPYDATA goes on to (null: none, records dropped).
  virtual void SetCopyDataTarget(CWnd* pTarget) = 0;
};

// The relay of the running program (null when none is installed).
CCopyDataRelay* GetCopyDataRelay();
// Installs pRelay (null removes it); returns the one installed before.
CCopyDataRelay* SetCopyDataRelay(CCopyDataRelay* pRelay);
