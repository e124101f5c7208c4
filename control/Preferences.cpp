#include "control/Preferences.h"

#include <algorithm>

#include "platform/core/Profile.h"
#include "platform/core/SafeWrite.h"
#include "wizard/PanelFile.h"

namespace control {

IMPLEMENT_DYNCREATE(CPreferences, CObject)

CPreferences::CPreferences() = default;

CPreferences::CPreferences(const char* panelFilePath) { Read(panelFilePath); }

void CPreferences::Read(const char* panelFilePath) {
  *this = CPreferences();
  m_panelFilePath = panelFilePath ? panelFilePath : "";
  const PanelFile file(m_panelFilePath);
  m_PanelStyleName = GetPrivateProfileString("Preferences", "PanelStyle", "SingleBus", m_panelFilePath);
  if (m_PanelStyleName.GetLength() > 19) m_PanelStyleName = m_PanelStyleName.Left(19);
  m_PanelStyle = file.ReadStyle();
  if (m_PanelStyle < 0) return;  // an unknown style reads nothing else

  m_Preferences = file.ReadPreferences(m_PanelStyle);
  m_InitialDestination = m_Preferences.initialDestination - 1;
  m_Sizes = file.ReadSizes(m_PanelStyle);
  m_SourceButtonWidth2 = m_Sizes.sourceButtonWidth;
  m_Window = file.ReadWindow();
  m_Chop = file.ReadChop();
  m_LevelColors = file.ReadLevelColors(m_PanelStyle);
  m_CategoryIndex = file.ReadCategoryIndex(m_PanelStyle);
  m_AudioSwap = file.ReadAudioSwap(m_PanelStyle);
  m_VideoMonitor = file.ReadVideoMonitor(m_PanelStyle);
  m_BidirectionalRouting = file.ReadBidirectionalRouting(m_PanelStyle);
  m_SignalPresence = file.ReadSignalPresence(m_PanelStyle);
  if (m_PanelStyle == PANEL_STYLE_MATRIX) {
    // The module keeps only the ports it accepted; a count of one (or
    // none) asked for stays as written, since no port is read for it.
    const int asked = std::clamp(
        static_cast<int>(GetPrivateProfileInt("BidirectionalRouting", "NumberOfPorts", 0, m_panelFilePath)), 0,
        kMaxPanelGroupEntries);
    m_NumberOfPorts = (m_BidirectionalRouting.enabled && asked >= 2)
                          ? static_cast<int>(m_BidirectionalRouting.ports.size())
                          : asked;
  }
}

void CPreferences::SaveWindowAndDestination() const {
  // A read-only panel file is not written, as the editor leaves it.
  if (m_PanelStyle < 0 || IsReadOnlyFile(m_panelFilePath)) return;
  const PanelFile file(m_panelFilePath);
  if (m_Preferences.saveWindowOnExit) file.WriteWindow(m_Window);
  if (m_Preferences.rememberLastDest) {
    const int oneBased = m_InitialDestination + 1;
    // The module refuses numbers below 1; the panel may still hold "none"
    // (-1), which is written back as the 0 it was read from.
    if (file.WriteInitialDestination(oneBased) == PANELFILE_BAD_VALUE) {
      CString text;
      text.Format("%d", oneBased);
      WritePrivateProfileString("Preferences", "InitialDestination", text, m_panelFilePath);
    }
  }
}

}  // namespace control
