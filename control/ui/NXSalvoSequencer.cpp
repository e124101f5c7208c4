/*
 * Steps through the panel file's event list on a 100 ms timer and sends the router one salvo
 * command whenever the current event's wait has run out. OnCreate loads the list and sets m_due;
 * OnTimer fires, advances and sets the next due time; OnClose stops the timer.
 */
#include "control/ui/NXSalvoSequencer.h"

#include <cstdio>

#include "control/EventList.h"
#include "engine/RouterEngine.h"
#include "platform/core/Clock.h"

IMPLEMENT_DYNAMIC(CNXSalvoSequencer, CNXSoftPanel)

CNXSalvoSequencer::CNXSalvoSequencer(const char* panelFilePath) : CNXSoftPanel(panelFilePath) {}

CNXSalvoSequencer::~CNXSalvoSequencer() = default;

int CNXSalvoSequencer::OnCreate(LPCREATESTRUCT lpcs) {
  if (CreatePanel(lpcs) == -1) return -1;
  SetTimer(kTimerEvents, kTimerPeriodMs);
  m_pEvents = std::make_unique<CEventList>(GetPanelFilePath());
  // The 64-bit clock: a sequence that runs for weeks never sees it wrap.
  m_due = GetTickCount64() + static_cast<ULONGLONG>(m_pEvents->GetTimeMs());
  return 0;
}

void CNXSalvoSequencer::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kTimerEvents) {
    CNXSoftPanel::OnTimer(nIDEvent);
    return;
  }
  if (!m_pEvents || m_pEvents->GetCount() == 0) return;
  if (GetTickCount64() < m_due) return;
  char line[32];
  std::snprintf(line, sizeof line, "E %d", m_pEvents->GetSalvo());
  // A salvo the router refuses does not hold up the sequence.
  SendRouterCommand(line, " ", 0);
  m_pEvents->Advance();
  // Counted from now, not from the old due time: due at 1000 but fired at 1060 with a wait of 500
  // gives 1560, so delays add up and are not caught up in a burst.
  m_due = GetTickCount64() + static_cast<ULONGLONG>(m_pEvents->GetTimeMs());
}

void CNXSalvoSequencer::OnClose() {
  KillTimer(kTimerEvents);
  CNXSoftPanel::OnClose();
}

void CNXSalvoSequencer::OnSysColorChange() { CFrameWnd::OnSysColorChange(); }
