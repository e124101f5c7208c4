// CNX_VOZ96Panel: panel style 7, "VOZ96Panel". The doctor panel's
// one-destination layout with the VOZ96 option [Preferences]
// ResetSourceOnNewVenue: when set, choosing another destination (venue)
// drops the source the operator last picked, so that a press is never
// mistaken for the previous venue's choice.
#pragma once

#include "control/ui/NXDoctorPanel.h"

class CNX_VOZ96Panel : public CNXDoctorPanel {
  DECLARE_DYNAMIC(CNX_VOZ96Panel)

 public:
  explicit CNX_VOZ96Panel(const char* panelFilePath = nullptr);

 protected:
  void OnDestinationChosen() override;
};
