// CNXSalvoSequencer: the panel style that shows nothing of its own and
// fires the panel file's salvo events one after another, for ever, by
// sending the router "E <salvo>" when each event's wait has passed.
#pragma once

#include <memory>

#include "control/ui/NXSoftPanel.h"

class CEventList;

class CNXSalvoSequencer : public CNXSoftPanel {
  DECLARE_DYNAMIC(CNXSalvoSequencer)

 public:
  enum : UINT { kTimerEvents = 20, kTimerPeriodMs = 100 };

  explicit CNXSalvoSequencer(const char* panelFilePath = nullptr);
  ~CNXSalvoSequencer() override;

  const CEventList* GetEventList() const { return m_pEvents.get(); }
  ULONGLONG GetDueTime() const { return m_due; }

 protected:
  int OnCreate(LPCREATESTRUCT lpcs) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnClose() override;
  void OnSysColorChange() override;

 private:
  std::unique_ptr<CEventList> m_pEvents;
  ULONGLONG m_due = 0;
};
