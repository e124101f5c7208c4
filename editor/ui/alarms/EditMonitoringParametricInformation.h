// CEditMonitoringParametricInformation: the monitoring rule editor: the
// blink rule editor with conditions of type Read, and destination-side
// parameters of letter 'e' always on "PGM1" and "PGM2", whatever the frame.
#pragma once

#include "editor/ui/alarms/EditParametricInformation.h"

class CEditMonitoringParametricInformation : public CEditParametricInformation {
  DECLARE_DYNAMIC(CEditMonitoringParametricInformation)
 public:
  static constexpr UINT IDD = 384;

  explicit CEditMonitoringParametricInformation(CWnd* pParent = nullptr);
  ~CEditMonitoringParametricInformation() override;

 protected:
  bool ListsFrameOutputs(const CParameter& parameter) const override;
  bool FollowsFrame(char cLetter) const override;
};
