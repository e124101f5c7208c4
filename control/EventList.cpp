#include "control/EventList.h"

#include <cstdio>

#include "platform/core/Profile.h"

namespace {

constexpr const char* kSection = "EventList";
// Both the time (seconds) and the salvo number of a pair lie in 0..254.
constexpr int kLargestValue = 254;

}  // namespace

CEventList::CEventList(const char* panelFilePath) {
  if (panelFilePath) Read(panelFilePath);
}

void CEventList::Read(const char* panelFilePath) {
  m_count = 0;
  m_current = 0;
  if (!panelFilePath) return;
  for (int k = 1; k <= kMaxEvents; ++k) {
    char timeKey[32], salvoKey[32];
    std::snprintf(timeKey, sizeof timeKey, "EventTime%d", k);
    std::snprintf(salvoKey, sizeof salvoKey, "EventSalvo%d", k);
    // A missing key reads as -1 and so ends the list like any value out of range.
    const int seconds = static_cast<int>(GetPrivateProfileInt(kSection, timeKey, -1, panelFilePath));
    const int salvo = static_cast<int>(GetPrivateProfileInt(kSection, salvoKey, -1, panelFilePath));
    if (seconds < 0 || seconds > kLargestValue || salvo < 0 || salvo > kLargestValue) break;
    m_events[m_count++] = Event{seconds * 1000, salvo};
  }
}

int CEventList::GetTimeMs() const { return m_count > 0 ? m_events[m_current].timeMs : 0; }

int CEventList::GetSalvo() const { return m_count > 0 ? m_events[m_current].salvo : -1; }

void CEventList::Advance() {
  if (m_count == 0) return;
  m_current = (m_current + 1) % m_count;
}
