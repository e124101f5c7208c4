/*
 * Registers the runtime class and hands the path to the base.
 */
#include "control/ui/NXAudioSwapPanel.h"

IMPLEMENT_DYNAMIC(CNXAudioSwapPanel, CNXMultiBusPanel)

CNXAudioSwapPanel::CNXAudioSwapPanel(const char* panelFilePath) : CNXMultiBusPanel(panelFilePath) {}

CNXAudioSwapPanel::~CNXAudioSwapPanel() = default;
