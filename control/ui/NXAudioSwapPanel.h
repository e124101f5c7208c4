// CNXAudioSwapPanel: panel style 9, the multi-bus panel under its own
// style number; it reads the multi-bus sizes and behaves as that panel.
#pragma once

#include "control/ui/NXMultiBusPanel.h"

class CNXAudioSwapPanel : public CNXMultiBusPanel {
  DECLARE_DYNAMIC(CNXAudioSwapPanel)

 public:
  explicit CNXAudioSwapPanel(const char* panelFilePath = nullptr);
  ~CNXAudioSwapPanel() override;
};
