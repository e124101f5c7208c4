// CEventList: the timed salvo events of a panel file ([EventList]), which
// the salvo sequencer fires one after another and then from the start
// again. Each event is a wait and the salvo to fire when it has passed.
#pragma once

class CEventList {
 public:
  static constexpr int kMaxEvents = 255;

  // Reads the panel file's events; a missing file holds none.
  explicit CEventList(const char* panelFilePath = nullptr);

  void Read(const char* panelFilePath);

  int GetCount() const { return m_count; }
  int GetCurrentIndex() const { return m_current; }
  // The wait before the current event, in milliseconds (0 without events).
  int GetTimeMs() const;
  // The current event's salvo (-1 without events).
  int GetSalvo() const;
  // To the next event; after the last back to the first.
  void Advance();

 private:
  struct Event {
    int timeMs;
    int salvo;
  };
  Event m_events[kMaxEvents] = {};
  int m_count = 0;
  int m_current = 0;
};
