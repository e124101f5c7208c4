#include "control/ui/NX_VOZ96Panel.h"

#include "control/Preferences.h"

IMPLEMENT_DYNAMIC(CNX_VOZ96Panel, CNXDoctorPanel)

CNX_VOZ96Panel::CNX_VOZ96Panel(const char* panelFilePath) : CNXDoctorPanel(panelFilePath) {}

// The preference is read at each choice, so a changed setting takes effect with the next
// destination.
void CNX_VOZ96Panel::OnDestinationChosen() {
  if (GetPreferences().m_Preferences.resetSourceOnNewVenue) ClearSelectedSource();
}
