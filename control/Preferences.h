// CPreferences: the panel file values the control program needs from start-up
// on, read once through the panel file module with the control program's
// defaults and limits, and the window and last destination written back.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"
#include "wizard/PanelConfig.h"

// The editor's shell, which the control program links for the widgets they
// share, has a CPreferences of its own: this one lives in namespace control
// so that the two stay apart in one program, and is called by its own name.
namespace control {

// The panel file's start-up values. A panel file whose style is unknown
// leaves the style at -1 and nothing else read.
class CPreferences : public CObject {
  DECLARE_DYNCREATE(CPreferences)

 public:
  CPreferences();
  // Reads everything from the panel file (the caller has checked it exists).
  explicit CPreferences(const char* panelFilePath);

  void Read(const char* panelFilePath);

  // Writes [Window] when SaveWindowOnExit is set and [Preferences]
  // InitialDestination (the stored destination plus 1) when
  // RememberLastDest is set.
  void SaveWindowAndDestination() const;

  BOOL GetTakeSelectsAfv() const { return m_Preferences.takeSelectsAFV; }
  BOOL IsKnownStyle() const { return m_PanelStyle >= 0; }
  const CString& GetPanelFilePath() const { return m_panelFilePath; }

  // Members by key (the panels read them directly).
  int m_PanelStyle = PANEL_STYLE_NONE;
  CString m_PanelStyleName;
  RECT m_Window = {8, 8, 8, 8};
  PanelPreferences m_Preferences;
  // [Preferences] InitialDestination minus 1 (0-based; -1 for 0).
  int m_InitialDestination = 0;
  PanelSizes m_Sizes;
  // A second copy of SourceButtonWidth that the styles adjust for layout.
  int m_SourceButtonWidth2 = 50;
  PanelChop m_Chop;
  PanelLevelColors m_LevelColors;
  PanelCategoryIndex m_CategoryIndex;
  PanelAudioSwap m_AudioSwap;
  PanelVideoMonitor m_VideoMonitor;
  PanelBidirectionalRouting m_BidirectionalRouting;
  // NumberOfPorts after reading: the ports accepted when two or more were
  // asked for, else the value as written.
  int m_NumberOfPorts = 0;
  PanelSignalPresence m_SignalPresence;

 private:
  CString m_panelFilePath;
};

}  // namespace control

using control::CPreferences;
